#pragma once
// TweenHandle: what starting a tween gives back, to configure or stop it. It holds the
// tween weakly: once the tween has ended and been dropped, every call does nothing.

#include <functional>
#include <memory>

#include "platform/anim/Tween.h"

namespace Platform
{
class TweenHandle
{
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> _tween) : m_tween(std::move(_tween)) {}

  TweenHandle& SetEase(Ease _ease);
  TweenHandle& SetDelay(float _seconds);
  TweenHandle& SetIgnoreTimeScale(bool _ignore);
  TweenHandle& OnComplete(std::function<void()> _callback);
  void Kill(bool _complete = false);
  bool IsActive() const;

 private:
  std::weak_ptr<Tween> m_tween;
};
}  // namespace Platform
