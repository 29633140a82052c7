/*
 * Moves a pooled object through its statuses and tells its listeners and hooks.
 * ReleaseToGlobalPool passes the request to the global pool, at once or through the DelayedRelease
 * coroutine, and PoolInstances calls back into OnRelesasedToPool, which runs the release steps.
 * OnStartedFromPool begins the next use. m_isRequestedRelease links the two ends: it is set by the
 * request, checked during the release and cleared on the next start.
 */
#include "core/PoolableComponent.h"

#include <fmt/format.h>

#include "core/DebugUtils.h"
#include "core/GlobalPool.h"

namespace Morvel
{
namespace
{
const char* TrueFalse(bool _value) { return _value ? "True" : "False"; }
}  // namespace

void PoolableComponent::Awake()
{
  DebugUtils::Log(
      [&]
      {
        return fmt::format("[{0}] Awake {1}: activeSelf: {2}", GetName(), GetInstanceID(),
                           TrueFalse(gameObject().activeSelf()));
      });
}

void PoolableComponent::OnEnable()
{
  DebugUtils::Log(
      [&]
      {
        return fmt::format("[{0}] OnEnable {1}: activeSelf: {2}", GetName(), GetInstanceID(),
                           TrueFalse(gameObject().activeSelf()));
      });
}

void PoolableComponent::OnDisable()
{
  DebugUtils::Log(
      [&]
      {
        return fmt::format("[{0}] OnDisable {1}:activeSelf:  {2}", GetName(), GetInstanceID(),
                           TrueFalse(gameObject().activeSelf()));
      });
}

void PoolableComponent::Start()
{
  DebugUtils::Log(
      [&]
      {
        return fmt::format("[{0}] Start {1}: activeSelf: {2}", GetName(), GetInstanceID(),
                           TrueFalse(gameObject().activeSelf()));
      });
  // The pool sets m_started by calling OnStartedFromPool itself, so an object it has already
  // handed out does not run its start hooks a second time here.
  if (!m_started)
  {
    OnStartedFromPool();
  }
}

void PoolableComponent::OnStartedFromPool()
{
  DebugUtils::Log([&] { return "[" + GetName() + "] OnStartedFromPool"; });
  m_isRequestedRelease = false;
  m_started = true;
  Platform::InlineList<IPoolableComponent*, 8> hooks;
  gameObject().GetComponentsInChildren(hooks);
  // The hooks run before the status becomes Enabled, so a hook that calls ReleaseToGlobalPool is
  // turned down.
  hooks.ForEach([](IPoolableComponent* _hook) { _hook->OnStartedFromPoolImpl(); });
  SetStatus(eComponentStatus::Enabled);
}

void PoolableComponent::OnRelesasedToPool()
{
  DebugUtils::Log([&] { return "[" + GetName() + "] OnRelesasedToPool"; });
  DebugUtils::Assert(m_isRequestedRelease,
                     [&] { return "[" + GetName() + "] RelesasedToPool received but no release was requested!"; });
  // PoolInstances queues the instance before it makes this call, so a release through the pool is
  // expected to be found here. A direct call gets the warning, but the steps below still run.
  const GlobalPool* pool = GlobalPool::Get(false);
  if (pool == nullptr || !pool->HasInstance(this))
  {
    DebugUtils::LogWarning(
        [&]
        {
          return "[" + GetName() +
                 "] Release the PoolableComponent through the GlobalPool and not directly calling "
                 "RelesasedToPool";
        });
  }
  // Leaving Enabled first makes further release requests from listeners or hooks fail the status
  // check. Signal is raised twice per release, for Releasing and for Inactive, with
  // SignalOnRelease and the hooks in between.
  SetStatus(eComponentStatus::Releasing);
  SignalOnRelease.Invoke(this);
  Platform::InlineList<IPoolableComponent*, 8> hooks;
  gameObject().GetComponentsInChildren(hooks);
  hooks.ForEach([](IPoolableComponent* _hook) { _hook->OnRelesasedToPoolImpl(); });
  m_started = false;
  SetStatus(eComponentStatus::Inactive);
}

void PoolableComponent::SetStatus(eComponentStatus _status)
{
  DebugUtils::Log([&] { return "[" + GetName() + "] SetStatus '" + ToString(_status) + "'"; });
  if (!DebugUtils::Assert(_status != m_componentStatus,
                          [&] { return fmt::format("Status unchanged [{0}]", ToString(m_componentStatus)); }))
  {
    return;
  }
  // Stored before the signal is raised, so listeners that read ComponentStatus get the new value.
  m_componentStatus = _status;
  Signal.Invoke(this);
}

bool PoolableComponent::AssertEnabled() const
{
  return DebugUtils::Assert(IsStatusEnabled(),
                            [&] {
                              return fmt::format("Requested release for [{0}] but status is '{1}'", GetName(),
                                                 ToString(m_componentStatus));
                            });
}

void PoolableComponent::ReleaseToGlobalPool(float _timer, bool _destroyIfNotInPool)
{
  DebugUtils::Log([&] { return fmt::format("[{0}] ReleaseToGlobalPool [Delay: {1}]", GetName(), _timer); });
  DebugUtils::Assert(!m_isRequestedRelease,
                     [&] { return "[" + GetName() + "] Requested to release to pool multiple times"; });
  AssertEnabled();
  if (!IsStatusEnabled())
  {
    DebugUtils::LogWarning([&] { return "[" + GetName() + "] Instance " + GetName() + " already released?!?!"; });
    return;
  }
  // Must be set before the pool is called, since OnRelesasedToPool asserts on it.
  m_isRequestedRelease = true;
  if (_timer <= 0.0F)
  {
    DebugUtils::Log([&] { return "[" + GetName() + "] ReleaseToGlobalPool - releasing"; });
    if (GlobalPool* pool = GlobalPool::Get(false))
    {
      pool->ReleaseInstance(this, _destroyIfNotInPool);
    }
    return;
  }
  StartCoroutine(DelayedRelease(Platform::Ref<PoolableComponent>(this), _timer, _destroyIfNotInPool));
}

// Static, with a Ref to the component, so that after the wait the coroutine can tell whether the
// component still exists before touching it. The parameters are taken by value because a coroutine
// keeps its own copies of those, while a reference could dangle once the caller returns.
Platform::Routine PoolableComponent::DelayedRelease(Platform::Ref<PoolableComponent> _self, float _timer,
                                                    bool _destroyIfNotInPool)
{
  DebugUtils::Log(
      [&]
      { return fmt::format("[{0}] Releasing instance {1} in {2} sec", _self->GetName(), _self->GetName(), _timer); });
  co_await Platform::WaitForSeconds(_timer);
  PoolableComponent* self = _self.Get();
  if (self == nullptr)
  {
    co_return;
  }
  DebugUtils::Log(
      [&] {
        return fmt::format("[{0}] Releasing instance {1} ({2} sec elapsed)", self->GetName(), self->GetName(), _timer);
      });
  self->AssertEnabled();
  // Another call may have released the object during the wait.
  if (!self->IsStatusEnabled())
  {
    DebugUtils::LogWarning(
        [&]
        { return "[" + self->GetName() + "] Instance " + self->GetName() + " already released in the meantime?!?!"; });
    co_return;
  }
  if (GlobalPool* pool = GlobalPool::Get(false))
  {
    pool->ReleaseInstance(self, _destroyIfNotInPool);
  }
}
}  // namespace Morvel
