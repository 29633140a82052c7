/*
 * Passes each call on to the tween by locking the weak pointer, which keeps the tween alive until
 * that call returns. The setters return the handle itself, so a chain of them also runs on an
 * empty handle.
 */
#include "platform/anim/TweenHandle.h"

namespace Platform
{
TweenHandle& TweenHandle::SetEase(Ease _ease)
{
  if (auto tween = m_tween.lock())
  {
    tween->SetEase(_ease);
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float _seconds)
{
  if (auto tween = m_tween.lock())
  {
    tween->SetDelay(_seconds);
  }
  return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool _ignore)
{
  if (auto tween = m_tween.lock())
  {
    tween->SetIgnoreTimeScale(_ignore);
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> _callback)
{
  if (auto tween = m_tween.lock())
  {
    tween->SetOnComplete(std::move(_callback));
  }
  return *this;
}

void TweenHandle::Kill(bool _complete)
{
  if (auto tween = m_tween.lock())
  {
    tween->Kill(_complete);
  }
}

bool TweenHandle::IsActive() const
{
  const auto tween = m_tween.lock();
  // A handle that was never given a tween gives false too.
  return tween && tween->IsActive();
}
}  // namespace Platform
