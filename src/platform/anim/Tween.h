#pragma once
// Tween: one value (up to three channels) moving from where it is when the tween starts
// to a target over a duration, along an easing curve (tweeny eases the progress).
// It belongs to a target object: when that object is destroyed the tween is dropped
// without completing. The TweenManager owns every tween and advances it once a frame.

#include <functional>
#include <memory>
#include <optional>

#include <tweeny/tweeny.h>

#include "platform/anim/Ease.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Tween
{
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(const Vector3&)>;

  // _owner may be none (a tween that lives until it ends or is killed).
  Tween(Object* _owner, Getter _getter, Setter _setter, const Vector3& _target, float _duration);

  void SetEase(Ease _ease) { m_ease = _ease; }
  Ease ease() const { return m_ease; }
  void SetDelay(float _seconds) { m_delay = std::max(_seconds, 0.0F); }
  // Real time instead of game time.
  void SetIgnoreTimeScale(bool _ignore) { m_ignoreTimeScale = _ignore; }
  bool ignoresTimeScale() const { return m_ignoreTimeScale; }
  void SetOnComplete(std::function<void()> _callback) { m_onComplete = std::move(_callback); }
  // Stops it where it is; with _complete it jumps to the target and runs the callback first.
  void Kill(bool _complete = false);

  // Live: neither finished nor killed, and its owner (if it had one) still exists.
  bool IsActive() const;
  bool IsComplete() const { return m_complete; }
  float duration() const { return m_duration; }
  float elapsed() const { return static_cast<float>(m_elapsed); }
  const Object* owner() const { return m_owner.Get(); }

  // Moves the tween on by _seconds; false once it is finished or dropped.
  bool Advance(float _seconds);

 private:
  void Start();
  void Finish();

  Ref<Object> m_owner;
  bool m_hadOwner;
  Getter m_getter;
  Setter m_setter;
  Vector3 m_target;
  float m_duration;
  float m_delay = 0.0F;
  Ease m_ease = Ease::OutQuad;
  bool m_ignoreTimeScale = false;
  std::function<void()> m_onComplete;
  double m_elapsed = 0.0;
  Vector3 m_from{0.0F};
  std::optional<tweeny::tween<float>> m_curve;
  bool m_complete = false;
  bool m_killed = false;
};
}  // namespace Platform
