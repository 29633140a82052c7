#pragma once
// Ref<T>: a weak reference to a runtime object. It reads as none once its target has
// been destroyed, so holders that can outlive their target (singleton slots, camera
// targets, pool sets, listener owners) never see a dangling object.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/runtime/Object.h"

namespace Platform
{
template <class T>
class Ref
{
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* _target)         // NOLINT(google-explicit-constructor)
      : m_token(_target != nullptr ? static_cast<const Object*>(_target)->GetLifeToken() : nullptr), m_target(_target)
  {
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& _other) : Ref(static_cast<T*>(_other.Get()))  // NOLINT(google-explicit-constructor)
  {
  }

  // The target, or nullptr once it was destroyed.
  T* Get() const { return (m_token && m_token->object != nullptr) ? m_target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // True when this reference was ever set (even if the target is gone now).
  bool WasSet() const { return m_token != nullptr; }
  void Reset()
  {
    m_token.reset();
    m_target = nullptr;
  }

  friend bool operator==(const Ref& _a, const Ref& _b) { return _a.Get() == _b.Get(); }
  friend bool operator==(const Ref& _a, const T* _b) { return _a.Get() == _b; }
  friend bool operator==(const Ref& _a, std::nullptr_t) { return _a.Get() == nullptr; }

 private:
  std::shared_ptr<LifeToken> m_token;
  T* m_target = nullptr;
};
}  // namespace Platform
