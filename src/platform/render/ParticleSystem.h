#pragma once
// ParticleSystem: a burst or stream of small camera-facing quads (boost flames, sparks,
// fireworks, rain, snow). This header is the settings and play-state face that game code
// relies on; the simulation and drawing live with the renderer.
//
// Start lifetime, start delay, start speed and start size are MinMaxCurve values, as the
// effects are authored: a constant, or a random pick between two constants.

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct MinMaxCurve
{
  enum class Mode
  {
    Constant,
    Curve,
    TwoCurves,
    TwoConstants
  };

  Mode mode = Mode::Constant;
  float constant = 0.0F;
  float constantMin = 0.0F;
  float constantMax = 0.0F;

  static MinMaxCurve Of(float _constant) { return {Mode::Constant, _constant, _constant, _constant}; }
  static MinMaxCurve Between(float _min, float _max) { return {Mode::TwoConstants, _max, _min, _max}; }
  // The value drawn for one particle; curves are not authored in this game and read as their constant.
  float Evaluate(float _random01) const;
};

const char* ToString(MinMaxCurve::Mode _mode);

class ParticleSystem : public Component
{
 public:
  struct MainModule
  {
    float duration = 5.0F;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxCurve startDelay = MinMaxCurve::Of(0.0F);
    MinMaxCurve startLifetime = MinMaxCurve::Of(5.0F);
    MinMaxCurve startSpeed = MinMaxCurve::Of(5.0F);
    MinMaxCurve startSize = MinMaxCurve::Of(1.0F);
    Vector4 startColor{1.0F, 1.0F, 1.0F, 1.0F};
    float gravityModifier = 0.0F;
    int maxParticles = 1000;
    bool worldSpace = true;  // particles stay where they were emitted when the system moves
  };

  struct Burst
  {
    float time = 0.0F;
    int count = 0;
  };

  struct EmissionModule
  {
    bool enabled = true;
    float rateOverTime = 10.0F;
    std::vector<Burst> bursts;
  };

  MainModule& main() { return m_main; }
  const MainModule& main() const { return m_main; }
  EmissionModule& emission() { return m_emission; }
  const EmissionModule& emission() const { return m_emission; }

  void Play(bool _withChildren = true);
  void Stop(bool _withChildren = true);
  void Clear(bool _withChildren = true);
  bool isPlaying() const { return m_playing; }
  bool isStopped() const { return !m_playing && m_particleCount == 0; }
  // Playing, or still showing particles.
  bool IsAlive(bool _withChildren = true) const;
  int particleCount() const { return m_particleCount; }
  // Seconds since Play, including the start delay.
  float time() const { return m_time; }

  void Awake() override;

 protected:
  // The renderer's simulation reports how many particles are alive.
  void SetParticleCount(int _count) { m_particleCount = _count; }
  void SetPlaying(bool _playing) { m_playing = _playing; }
  void SetTime(float _time) { m_time = _time; }
  virtual void OnPlay() {}
  virtual void OnStop() {}
  virtual void OnClear() {}

 private:
  std::vector<ParticleSystem*> Tree(bool _withChildren) const;

  MainModule m_main;
  EmissionModule m_emission;
  bool m_playing = false;
  int m_particleCount = 0;
  float m_time = 0.0F;
};
}  // namespace Platform
