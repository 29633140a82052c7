#pragma once
// GenericSelector<T>: a component holding a configured list of values of any kind
// (templates, names, settings records) that hands out one at random or the first one.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/MathHelpers.h"
#include "platform/runtime/Runtime.h"

namespace Morvel
{
template <class T>
class GenericSelector : public Platform::Component
{
 public:
  void SetEntries(std::vector<T> _entries) { m_entries = std::move(_entries); }
  void AddEntry(T _entry) { m_entries.push_back(std::move(_entry)); }

  std::optional<T> GetRandomEntry() const
  {
    if (m_entries.empty())
    {
      return std::nullopt;
    }
    return m_entries[static_cast<size_t>(MathHelpers::GetRandomInt(GetNumEntries()))];
  }
  std::optional<T> GetFirstEntry() const
  {
    return m_entries.empty() ? std::nullopt : std::optional<T>(m_entries.front());
  }
  int32_t GetNumEntries() const { return static_cast<int32_t>(m_entries.size()); }

 private:
  std::vector<T> m_entries;
};
}  // namespace Morvel
