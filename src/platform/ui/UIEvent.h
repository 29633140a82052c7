#pragma once
// UIEvent<Args...>: the event a button click or a toggle change raises. Listeners set up
// with the element (persistent) stay for its life; listeners added at run time can be
// removed one by one through their id or all at once, which leaves the persistent ones.
// Listeners added or removed while the event runs take effect from the next run.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform
{
using UIListenerId = std::uint64_t;

template <class... Args>
class UIEvent
{
 public:
  using Listener = std::function<void(Args...)>;

  UIListenerId AddListener(Listener _listener) { return Add(std::move(_listener), false); }
  UIListenerId AddPersistentListener(Listener _listener) { return Add(std::move(_listener), true); }
  // True when a listener with that id was there.
  bool RemoveListener(UIListenerId _id)
  {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
      if (it->id == _id)
      {
        m_entries.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners()
  {
    std::erase_if(m_entries, [](const Entry& _entry) { return !_entry.persistent; });
  }
  int ListenerCount() const { return static_cast<int>(m_entries.size()); }
  int RuntimeListenerCount() const
  {
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& _entry) { return !_entry.persistent; }));
  }

  void Invoke(Args... _args) const
  {
    // A copy: a listener may add or remove listeners (or destroy the element) while we run.
    const std::vector<Entry> entries = m_entries;
    for (const Entry& entry : entries)
    {
      entry.listener(_args...);
    }
  }

 private:
  struct Entry
  {
    UIListenerId id;
    Listener listener;
    bool persistent;
  };

  UIListenerId Add(Listener _listener, bool _persistent)
  {
    const UIListenerId id = ++m_nextId;
    m_entries.push_back(Entry{id, std::move(_listener), _persistent});
    return id;
  }

  std::vector<Entry> m_entries;
  UIListenerId m_nextId = 0;
};
}  // namespace Platform
