#pragma once
// PoolableComponent: the root component of every pooled object. It carries the pool's
// name and the object's status (Inactive -> Enabled when handed out -> Releasing ->
// Inactive when taken back) and is the one way game code gives an object back:
// ReleaseToGlobalPool, at once or after some seconds of game time.
//
// A component placed directly in a scene (not taken from the pool) hands itself out when
// the engine starts it, so it too starts Enabled.

#include <cstdint>
#include <string>

#include "core/IPoolableComponent.h"
#include "core/Signal.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/Runtime.h"

namespace Morvel
{
class GlobalPool;
class PoolInstances;

enum class eComponentStatus : int32_t
{
  Inactive = 0,
  Releasing = 1,
  Enabled = 2
};

constexpr auto NameTable(eComponentStatus)
{
  using enum eComponentStatus;
  return Platform::EnumNameTable<eComponentStatus>::Of(
      {{Inactive, "Inactive"}, {Releasing, "Releasing"}, {Enabled, "Enabled"}});
}
inline const char* ToString(eComponentStatus _value) { return Platform::EnumName(_value, "Unknown"); }

class PoolableComponent : public Platform::Component, public IPoolableComponent
{
 public:
  PoolableComponent() = default;

  // Shared by every instance of one template.
  std::string PoolName;

  eComponentStatus ComponentStatus() const { return m_componentStatus; }
  bool IsRequestedRelease() const { return m_isRequestedRelease; }
  bool IsStatusEnabled() const { return m_componentStatus == eComponentStatus::Enabled; }

  // Raised with this component after every change of status.
  Morvel::Signal<PoolableComponent*> Signal;
  // Raised when the component is taken back, before the release hooks run.
  Morvel::Signal<PoolableComponent*> SignalOnRelease;

  // Gives the object back to the pool, at once when _timer <= 0, else after _timer
  // seconds of game time (cancelled if the object is deactivated or destroyed first).
  void ReleaseToGlobalPool(float _timer, bool _destroyIfNotInPool);

  // Called by the pool.
  void OnStartedFromPool();
  void OnRelesasedToPool();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  friend class GlobalPool;
  friend class PoolInstances;

  void SetStatus(eComponentStatus _status);
  bool AssertEnabled() const;
  static Platform::Routine DelayedRelease(Platform::Ref<PoolableComponent> _self, float _timer,
                                          bool _destroyIfNotInPool);

  eComponentStatus m_componentStatus = eComponentStatus::Inactive;
  bool m_isRequestedRelease = false;
  bool m_started = false;
};
}  // namespace Morvel
