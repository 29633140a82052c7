#pragma once
// SingletonTimeManager: the time steps gameplay reads (DeltaTime, FixedDeltaTime,
// UnscaledDeltaTime) and the game's time scale, which it can change smoothly: each frame
// the engine's scale covers a share of the remaining difference (m_changeSpeed per
// unscaled second) and snaps to the target once it is within EPSILON.

#include "core/Signal.h"
#include "core/Singleton.h"

namespace Morvel
{
class SingletonTimeManager : public Singleton<SingletonTimeManager>
{
 public:
  static constexpr float EPSILON = 0.1F;

  static float DeltaTime();
  static float FixedDeltaTime();
  static float UnscaledDeltaTime();

  float TimeScale() const { return m_targetTimeScale; }
  bool ReachedTimeScaleTarget() const;
  void SetGameTimeScale(float _timeScale, bool _smooth);

  void SetChangeSpeed(float _changeSpeed) { m_changeSpeed = _changeSpeed; }
  void SetSmoothDeltaTime(bool _smooth) { m_smoothDeltaTime = _smooth; }
  static bool IsUsingSmoothDeltaTime() { return ms_smoothDeltaTime; }

  // Raised with the new target whenever SetGameTimeScale is called.
  Signal<float> OnSignalGameTimeScaleChanged;

  void Update() override;

  // Tests only: back to the plain frame duration.
  static void ResetForTests() { ms_smoothDeltaTime = false; }

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  static inline bool ms_smoothDeltaTime = false;

  float m_changeSpeed = 1.0F;
  float m_targetTimeScale = 1.0F;
  bool m_smoothDeltaTime = false;
  float m_tmpDelta = 0.0F;
  float m_tmpMultiplier = 0.0F;
};
}  // namespace Morvel
