/*
 * Builds tweens over floats, positions and scales and drives them once per frame. The builders
 * wrap a getter and a setter in a Tween and end in Add, which stores the owning pointer and hands
 * back a weak handle. Advance is the only place that removes tweens, so one that ended in another
 * way stays in m_tweens until the next pass.
 */
#include "platform/anim/TweenManager.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Platform
{
TweenManager& TweenManager::Of(Engine& _engine)
{
  // Looking first keeps repeated calls on one engine from adding a second manager.
  if (TweenManager* existing = _engine.GetSystem<TweenManager>())
  {
    return *existing;
  }
  return _engine.AddSystem(std::make_unique<TweenManager>());
}

TweenManager& TweenManager::Current() { return Of(Engine::Current()); }

TweenHandle TweenManager::Add(std::shared_ptr<Tween> _tween)
{
  // Taken before the move, which leaves _tween empty.
  std::weak_ptr<Tween> weak = _tween;
  m_tweens.push_back(std::move(_tween));
  return TweenHandle(std::move(weak));
}

TweenHandle TweenManager::Value(Object* _owner, float _from, float _to, float _duration,
                                std::function<void(float)> _onUpdate)
{
  // Both lambdas share this float, as there is no object to read the value from: the setter writes
  // it and the getter returns it in x, so after an update to 2.5 the getter gives 2.5.
  auto current = std::make_shared<float>(_from);
  auto tween = std::make_shared<Tween>(
      _owner,
      [current]() {
        return Vector3{*current, 0.0F, 0.0F};
      },
      [current, onUpdate = std::move(_onUpdate)](const Vector3& _value)
      {
        *current = _value.x;
        if (onUpdate)
        {
          onUpdate(_value.x);
        }
      },
      Vector3{_to, 0.0F, 0.0F}, _duration);
  return Add(std::move(tween));
}

TweenHandle TweenManager::AnchoredPosition(RectTransform& _target, const Vector2& _to, float _duration)
{
  RectTransform* target = &_target;  // only used while the tween's owner (the target) lives
  return Add(std::make_shared<Tween>(
      target,
      [target]() {
        return Vector3{target->anchoredPosition(), 0.0F};
      },
      [target](const Vector3& _value) {
        target->SetAnchoredPosition(Vector2{_value.x, _value.y});
      },
      Vector3{_to, 0.0F}, _duration));
}

TweenHandle TweenManager::LocalPosition(Transform& _target, const Vector3& _to, float _duration)
{
  Transform* target = &_target;
  return Add(std::make_shared<Tween>(
      target, [target]() { return target->localPosition(); },
      [target](const Vector3& _value) { target->SetLocalPosition(_value); }, _to, _duration));
}

TweenHandle TweenManager::Scale(Transform& _target, const Vector3& _to, float _duration)
{
  Transform* target = &_target;
  return Add(std::make_shared<Tween>(
      target, [target]() { return target->localScale(); },
      [target](const Vector3& _value) { target->SetLocalScale(_value); }, _to, _duration));
}

int TweenManager::KillTweensOf(const Object* _owner, bool _complete)
{
  int killed = 0;
  // Completing may start new tweens: walk a copy.
  const std::vector<std::shared_ptr<Tween>> tweens = m_tweens;
  for (const auto& tween : tweens)
  {
    // A null _owner matches nothing, so tweens made without an owner are not swept up by it.
    // IsActive is asked at each tween's turn, since completing an earlier one may have ended it.
    if (_owner != nullptr && tween->owner() == _owner && tween->IsActive())
    {
      tween->Kill(_complete);
      ++killed;
    }
  }
  return killed;
}

int TweenManager::ActiveCount() const
{
  return static_cast<int>(
      std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& _tween) { return _tween->IsActive(); }));
}

void TweenManager::Advance(float _gameSeconds, float _realSeconds)
{
  // Tweens started by a callback join after this pass (they start moving next frame).
  const std::size_t count = m_tweens.size();
  for (std::size_t i = 0; i < count; ++i)
  {
    // A callback may call Add and make the vector reallocate, so the tween is reached by index and
    // held by its own pointer, not by a reference into m_tweens.
    const std::shared_ptr<Tween> tween = m_tweens[i];
    tween->Advance(tween->ignoresTimeScale() ? _realSeconds : _gameSeconds);
  }
  std::erase_if(m_tweens, [](const auto& _tween) { return !_tween->IsActive(); });
}

void TweenManager::OnFrameStart() { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }
}  // namespace Platform
