#pragma once
// Selector<T>: a component holding a configured list of components (templates on scene
// objects) that hands out one at random or the first one.

#include <cstdint>
#include <vector>

#include "core/MathHelpers.h"
#include "platform/runtime/Runtime.h"

namespace Morvel
{
template <class T>
class Selector : public Platform::Component
{
 public:
  void SetEntries(std::vector<Platform::Ref<T>> _entries) { m_entries = std::move(_entries); }
  void AddEntry(T* _entry) { m_entries.emplace_back(_entry); }

  // A uniformly random entry; none for an empty list (or a destroyed entry).
  T* GetRandomEntry() const
  {
    if (m_entries.empty())
    {
      return nullptr;
    }
    return m_entries[static_cast<size_t>(MathHelpers::GetRandomInt(GetNumEntries()))].Get();
  }
  T* GetFirstEntry() const { return m_entries.empty() ? nullptr : m_entries.front().Get(); }
  int32_t GetNumEntries() const { return static_cast<int32_t>(m_entries.size()); }

 private:
  std::vector<Platform::Ref<T>> m_entries;
};
}  // namespace Morvel
