#pragma once
// TweenManager: owns the running tweens of an engine and advances them at the start of
// every frame by that frame's game time (or real time, for tweens that ignore the time
// scale). A tween whose object was destroyed is dropped without completing; completion
// callbacks run inside the advance and may start or kill tweens. One manager per engine,
// added on first use.

#include <memory>
#include <vector>

#include "platform/anim/TweenHandle.h"
#include "platform/runtime/EngineSystem.h"
#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Engine;
class Object;
class RectTransform;
class Transform;

class TweenManager final : public EngineSystem
{
 public:
  static TweenManager& Of(Engine& _engine);
  static TweenManager& Current();

  // A float from _from to _to, reported to _onUpdate each frame; bound to _owner (may be none).
  TweenHandle Value(Object* _owner, float _from, float _to, float _duration, std::function<void(float)> _onUpdate);
  TweenHandle AnchoredPosition(RectTransform& _target, const Vector2& _to, float _duration);
  TweenHandle LocalPosition(Transform& _target, const Vector3& _to, float _duration);
  TweenHandle Scale(Transform& _target, const Vector3& _to, float _duration);
  TweenHandle Scale(Transform& _target, float _to, float _duration) { return Scale(_target, Vector3{_to}, _duration); }
  TweenHandle Add(std::shared_ptr<Tween> _tween);

  // Kills every tween bound to _owner (optionally completing them first).
  int KillTweensOf(const Object* _owner, bool _complete = false);
  int ActiveCount() const;

  void Advance(float _gameSeconds, float _realSeconds);
  void OnFrameStart() override;

 private:
  std::vector<std::shared_ptr<Tween>> m_tweens;
};
}  // namespace Platform
