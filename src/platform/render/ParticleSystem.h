#pragma once
// ParticleSystem: a burst or stream of small camera-facing quads (boost flames, sparks,
// fireworks, rain, snow). Game code sets the modules and plays or stops it; the system
// simulates its particles in Update (game time) and the RenderSystem asks it for its
// quads each frame. Playing ends by itself after `duration` unless it loops; particles
// already out live their lifetime after the play ends or Stop is called.
//
// Each system draws from its own random sequence (seeded in creation order), so effects
// never shift the game's seeded draws.
//
// Start lifetime, start delay, start speed and start size are MinMaxCurve values, as the
// effects are authored: a constant, or a random pick between two constants.

#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/InlineList.h"
#include "platform/runtime/MathTypes.h"

namespace Platform
{
class DrawList;
struct CameraView;
struct DynamicVertex;
class Material;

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

constexpr auto NameTable(MinMaxCurve::Mode)
{
  using enum MinMaxCurve::Mode;
  return EnumNameTable<MinMaxCurve::Mode>::Of(
      {{Constant, "Constant"}, {Curve, "Curve"}, {TwoCurves, "TwoCurves"}, {TwoConstants, "TwoConstants"}});
}
inline const char* ToString(MinMaxCurve::Mode _mode) { return EnumName(_mode, "Unknown"); }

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

  // Where particles start and which way they fly, relative to the system's transform.
  struct ShapeModule
  {
    enum class eShape
    {
      Cone,    // along forward, spread up to `angle` degrees, from a disc of `radius`
      Sphere,  // every direction, from a ball of `radius`
      Box      // straight along forward, from a box of `boxSize`
    };
    eShape shape = eShape::Cone;
    float angle = 25.0F;
    float radius = 1.0F;
    Vector3 boxSize{1.0F};
  };

  // How each particle is drawn: a square facing the camera, or a streak along its flight
  // (rain), as long as the way it travels in velocityScale seconds plus lengthScale times
  // its size, and as wide as its size.
  struct RendererModule
  {
    enum class eRenderMode
    {
      Billboard,
      Stretch
    };
    eRenderMode renderMode = eRenderMode::Billboard;
    float velocityScale = 0.0F;
    float lengthScale = 2.0F;
  };

  struct Particle
  {
    Vector3 position{0.0F};  // world space, or local space without main().worldSpace
    Vector3 velocity{0.0F};
    float age = 0.0F;
    float lifetime = 1.0F;
    float size = 1.0F;
    Vector4 color{1.0F};
  };

  ParticleSystem();

  MainModule& main() { return m_main; }
  const MainModule& main() const { return m_main; }
  EmissionModule& emission() { return m_emission; }
  const EmissionModule& emission() const { return m_emission; }
  ShapeModule& shape() { return m_shape; }
  const ShapeModule& shape() const { return m_shape; }
  RendererModule& renderer() { return m_renderer; }
  const RendererModule& renderer() const { return m_renderer; }
  // The material the quads are drawn with; none: a soft white spot, alpha blended.
  const std::shared_ptr<Material>& material() const { return m_material; }
  void SetMaterial(std::shared_ptr<Material> _material) { m_material = std::move(_material); }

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

  // Emits _count particles at once (up to maxParticles), playing or not.
  void Emit(int _count);
  // Advances the play and the particles by _seconds; Update calls it with the frame's time.
  void Simulate(float _seconds);
  const std::vector<Particle>& particles() const { return m_particles; }
  // Adds this frame's quads for one camera.
  void Collect(DrawList& _list) const;

  void Awake() override;
  void Update() override;
  // Join and leave the render system's registry.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The renderer's simulation reports how many particles are alive.
  void SetParticleCount(int _count) { m_particleCount = _count; }
  void SetPlaying(bool _playing) { m_playing = _playing; }
  void SetTime(float _time) { m_time = _time; }
  virtual void OnPlay();
  virtual void OnStop() {}
  virtual void OnClear();

 private:
  using TreeList = InlineList<ParticleSystem*, 8>;
  TreeList Tree(bool _withChildren) const;
  void EmitDuring(float _from, float _to);
  void EmitOne();
  void AgeParticles(float _seconds);
  float Random01();
  void WriteStreak(std::span<DynamicVertex> _out, size_t _at, const CameraView& _camera, const Vector3& _head,
                   const Vector3& _velocity, const Particle& _particle) const;

  MainModule m_main;
  EmissionModule m_emission;
  ShapeModule m_shape;
  RendererModule m_renderer;
  std::shared_ptr<Material> m_material;
  std::vector<Particle> m_particles;
  std::minstd_rand m_random;
  float m_delay = 0.0F;      // start delay drawn at Play
  float m_cycleTime = 0.0F;  // time into the current loop, after the delay
  float m_emitCarry = 0.0F;  // fraction of a particle owed by the emission rate
  bool m_playing = false;
  int m_particleCount = 0;
  float m_time = 0.0F;
};
}  // namespace Platform
