#pragma once
// DrawOrder: puts one pass's draw items in the order they are drawn: opaque surfaces
// nearest first (cheap depth rejection), then see-through ones by render queue and
// farthest first, so that they blend over what lies behind them; equal keys keep the order
// they were added in. That is a total order, so the result is the one a full sort gives.
//
// Each item is reduced to a small key (no material to chase while comparing) and the keys
// are sorted instead of the items. A pass looks much like the one a frame before: when it
// has as many items, its keys start out in last frame's order and an insertion sort only
// mends the few that swapped, which costs one pass over an already sorted list. Every
// buffer is kept, so a frame like the last allocates nothing. One DrawOrder per pass.

#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace Platform
{
class DrawOrder
{
 public:
  // Reorders _items into drawing order.
  void Sort(std::vector<DrawItem>& _items);
  // How the last Sort went, for benchmarks and tests.
  bool lastReusedOrder() const { return m_lastReused; }

 private:
  struct Key
  {
    uint64_t primary = 0;
    uint64_t secondary = 0;  // its low 32 bits: the item's place as added
    bool operator<(const Key& _other) const
    {
      return primary != _other.primary ? primary < _other.primary : secondary < _other.secondary;
    }
  };
  static Key KeyOf(const DrawItem& _item, uint32_t _index);
  // Insertion sort that gives up (false) once it has moved more than _budget keys.
  static bool MendSort(std::vector<Key>& _keys, size_t _budget);

  std::vector<Key> m_keys;
  std::vector<uint32_t> m_lastOrder;  // last frame's items, as places added, in drawing order
  std::vector<DrawItem> m_sorted;
  bool m_lastReused = false;
};
}  // namespace Platform
