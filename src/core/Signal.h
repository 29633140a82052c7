#pragma once
// Signal<T>: a typed event. A sender raises it with one payload and every registered
// listener is called with it, in table order. Listeners may register and unregister at
// any time, also from inside a listener while this signal is being raised: such changes
// wait in pending lists until the outermost raise has finished (registrations first), so
// the table is never changed while it is walked.
//
// The table keeps registration order; a removed listener frees its place and the next
// registration takes the most recently freed place.
//
// A listener that throws does not leave the signal stuck "in progress": the raise is
// settled (count and pending changes) before the exception goes on to the caller.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/DebugUtils.h"
#include "core/SignalDelegate.h"
#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class eSignalRegistrationType : int32_t
{
  Normal = 0,             // stays until unregistered
  ClearOnInvocation = 1,  // called on the next raise, then removed
};

constexpr auto NameTable(eSignalRegistrationType)
{
  using enum eSignalRegistrationType;
  return Platform::EnumNameTable<eSignalRegistrationType>::Of(
      {{Normal, "Normal"}, {ClearOnInvocation, "ClearOnInvocation"}});
}
inline const char* ToString(eSignalRegistrationType _value) { return Platform::EnumName(_value, "Unknown"); }

template <class T>
class Signal
{
 public:
  using SignalDelegate = Morvel::SignalDelegate<T>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  void Register(const SignalDelegate& _listener,
                eSignalRegistrationType _registrationType = eSignalRegistrationType::Normal);
  void Unregister(const SignalDelegate& _listener);
  // Registered, or waiting to be registered when the raise ends. A listener waiting to
  // be unregistered still counts.
  bool IsRegistered(const SignalDelegate& _listener) const;
  void Invoke(const T& _payload);
  void Clear();
  bool IsCallInProgress() const { return m_numCallsInProgress > 0; }

  int NumListeners() const { return static_cast<int>(m_listeners.size() - m_freeSlots.size()); }
  // Tests only: back to the state of a new signal.
  void ResetForTests();

 private:
  struct Entry
  {
    SignalDelegate listener;
    eSignalRegistrationType type;
  };

  std::optional<size_t> FindSlot(const SignalDelegate& _listener) const;
  void AddToTable(const SignalDelegate& _listener, eSignalRegistrationType _type);
  void RemoveSlot(size_t _slot);
  bool IsPendingUnregister(const SignalDelegate& _listener) const;
  void Walk(const T& _payload);
  void EndRaise();

  std::vector<std::optional<Entry>> m_listeners;  // slots in table order; empty = freed place
  std::vector<size_t> m_freeSlots;                // freed places, most recent last
  std::vector<Entry> m_pendingRegisters;
  std::vector<SignalDelegate> m_pendingUnregisters;
  int32_t m_numCallsInProgress = 0;
  bool m_clearAfterInvoke = false;
};

template <class T>
std::optional<size_t> Signal<T>::FindSlot(const SignalDelegate& _listener) const
{
  for (size_t slot = 0; slot < m_listeners.size(); ++slot)
  {
    if (m_listeners[slot] && m_listeners[slot]->listener == _listener)
    {
      return slot;
    }
  }
  return std::nullopt;
}

template <class T>
void Signal<T>::AddToTable(const SignalDelegate& _listener, eSignalRegistrationType _type)
{
  if (const std::optional<size_t> existing = FindSlot(_listener))
  {
    // Only a stale entry of a destroyed owner whose address was reused can be here.
    m_listeners[*existing] = Entry{_listener, _type};
    return;
  }
  if (!m_freeSlots.empty())
  {
    const size_t slot = m_freeSlots.back();
    m_freeSlots.pop_back();
    m_listeners[slot] = Entry{_listener, _type};
    return;
  }
  m_listeners.push_back(Entry{_listener, _type});
}

template <class T>
void Signal<T>::RemoveSlot(size_t _slot)
{
  m_listeners[_slot].reset();
  m_freeSlots.push_back(_slot);
}

template <class T>
bool Signal<T>::IsPendingUnregister(const SignalDelegate& _listener) const
{
  return std::find(m_pendingUnregisters.begin(), m_pendingUnregisters.end(), _listener) != m_pendingUnregisters.end();
}

template <class T>
void Signal<T>::Register(const SignalDelegate& _listener, eSignalRegistrationType _registrationType)
{
  if (const std::optional<size_t> slot = FindSlot(_listener))
  {
    if (m_listeners[*slot]->listener.IsOwnerAlive() || IsCallInProgress())
    {
      DebugUtils::LogError("listener " + _listener.OperationName() + " [SignalDelegate] already registered!");
      return;
    }
    // The registered one belonged to a destroyed object at the same address: drop it.
    RemoveSlot(*slot);
  }
  if (IsCallInProgress())
  {
    const bool pending = std::any_of(m_pendingRegisters.begin(), m_pendingRegisters.end(),
                                     [&](const Entry& _entry) { return _entry.listener == _listener; });
    if (pending)
    {
      DebugUtils::LogError("listener already pending registeration");
      return;
    }
    m_pendingRegisters.push_back(Entry{_listener, _registrationType});
    return;
  }
  AddToTable(_listener, _registrationType);
}

template <class T>
void Signal<T>::Unregister(const SignalDelegate& _listener)
{
  const std::optional<size_t> slot = FindSlot(_listener);
  if (!slot)
  {
    DebugUtils::LogError("listener " + _listener.OperationName() + " [" + _listener.OwnerTypeName() +
                         "] not registered!");
    return;
  }
  if (IsCallInProgress())
  {
    if (IsPendingUnregister(_listener))
    {
      DebugUtils::LogError("listener already pending unregisteration");
      return;
    }
    m_pendingUnregisters.push_back(_listener);
    return;
  }
  RemoveSlot(*slot);
}

template <class T>
bool Signal<T>::IsRegistered(const SignalDelegate& _listener) const
{
  if (FindSlot(_listener))
  {
    return true;
  }
  return std::any_of(m_pendingRegisters.begin(), m_pendingRegisters.end(),
                     [&](const Entry& _entry) { return _entry.listener == _listener; });
}

template <class T>
void Signal<T>::Invoke(const T& _payload)
{
  if (m_numCallsInProgress > 0)
  {
    DebugUtils::LogWarning(fmt::format("Already [{0}] signal call(s) in progress!", m_numCallsInProgress));
  }
  ++m_numCallsInProgress;
  try
  {
    Walk(_payload);
  }
  catch (...)
  {
    EndRaise();
    throw;
  }
  EndRaise();
}

template <class T>
void Signal<T>::Walk(const T& _payload)
{
  // Slots are only added at the end of the outermost raise, so the size is fixed here.
  const size_t count = m_listeners.size();
  for (size_t slot = 0; slot < count; ++slot)
  {
    if (!m_listeners[slot])
    {
      continue;
    }
    const Entry& entry = *m_listeners[slot];
    if (!entry.listener.IsOwnerAlive())
    {
      // Its object was destroyed without unregistering: never call into it again.
      if (!IsPendingUnregister(entry.listener))
      {
        DebugUtils::LogWarning("listener " + entry.listener.OperationName() +
                               " removed: its object was destroyed while registered");
        m_pendingUnregisters.push_back(entry.listener);
      }
      continue;
    }
    if (entry.type == eSignalRegistrationType::ClearOnInvocation && !IsPendingUnregister(entry.listener))
    {
      m_pendingUnregisters.push_back(entry.listener);
    }
    // The slot stays put during the call: every change made meanwhile goes to the
    // pending lists, which are applied only when the outermost raise ends.
    entry.listener(_payload);
  }
}

template <class T>
void Signal<T>::EndRaise()
{
  --m_numCallsInProgress;
  if (m_numCallsInProgress == 0)
  {
    if (!m_pendingRegisters.empty())
    {
      std::vector<Entry> registers;
      registers.swap(m_pendingRegisters);
      for (const Entry& entry : registers)
      {
        AddToTable(entry.listener, entry.type);
      }
    }
    if (!m_pendingUnregisters.empty())
    {
      std::vector<SignalDelegate> unregisters;
      unregisters.swap(m_pendingUnregisters);
      for (const SignalDelegate& listener : unregisters)
      {
        if (const std::optional<size_t> slot = FindSlot(listener))
        {
          RemoveSlot(*slot);
        }
      }
    }
  }
  if (m_clearAfterInvoke && m_numCallsInProgress == 0)
  {
    Clear();
  }
}

template <class T>
void Signal<T>::Clear()
{
  if (IsCallInProgress())
  {
    m_clearAfterInvoke = true;
    return;
  }
  std::vector<SignalDelegate> listeners;
  for (const std::optional<Entry>& entry : m_listeners)
  {
    if (entry)
    {
      listeners.push_back(entry->listener);
    }
  }
  for (const SignalDelegate& listener : listeners)
  {
    Unregister(listener);
  }
  if (NumListeners() > 0)
  {
    DebugUtils::LogError(fmt::format("There are still listeners after clear [{0}]", NumListeners()));
  }
  if (!m_pendingUnregisters.empty())
  {
    DebugUtils::LogError(
        fmt::format("There are still pending unregistration listeners after clear [{0}]", m_pendingUnregisters.size()));
  }
}

template <class T>
void Signal<T>::ResetForTests()
{
  m_listeners.clear();
  m_freeSlots.clear();
  m_pendingRegisters.clear();
  m_pendingUnregisters.clear();
  m_numCallsInProgress = 0;
  m_clearAfterInvoke = false;
}
}  // namespace Morvel
