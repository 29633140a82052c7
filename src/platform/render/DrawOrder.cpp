#include "platform/render/DrawOrder.h"

#include <algorithm>
#include <bit>

namespace Platform
{
namespace
{
// An unsigned number that orders as the float does (-0 as +0, so that equal distances fall
// through to the next key as they compare equal as floats).
uint32_t OrderedBits(float _value)
{
  const auto bits = std::bit_cast<uint32_t>(_value + 0.0F);
  return (bits & 0x80000000U) != 0 ? ~bits : bits | 0x80000000U;
}
}  // namespace

DrawOrder::Key DrawOrder::KeyOf(const DrawItem& _item, uint32_t _index)
{
  const uint64_t distance = OrderedBits(_item.distance);
  if (!_item.transparent)
  {
    return {distance, _index};
  }
  const auto queue = static_cast<uint32_t>(_item.material->renderQueue) ^ 0x80000000U;
  const uint64_t farFirst = ~distance & 0xFFFFFFFFULL;
  return {(uint64_t{1} << 63U) | queue, (farFirst << 32U) | _index};
}

bool DrawOrder::MendSort(std::vector<Key>& _keys, size_t _budget)
{
  size_t moved = 0;
  for (size_t i = 1; i < _keys.size(); ++i)
  {
    if (!(_keys[i] < _keys[i - 1]))
    {
      continue;
    }
    const Key moving = _keys[i];
    size_t j = i;
    for (; j > 0 && moving < _keys[j - 1]; --j)
    {
      _keys[j] = _keys[j - 1];
    }
    _keys[j] = moving;
    moved += i - j;
    if (moved > _budget)
    {
      return false;
    }
  }
  return true;
}

void DrawOrder::Sort(std::vector<DrawItem>& _items)
{
  const size_t count = _items.size();
  m_keys.clear();
  m_lastReused = m_lastOrder.size() == count;
  if (m_lastReused)
  {
    for (const uint32_t index : m_lastOrder)
    {
      m_keys.push_back(KeyOf(_items[index], index));
    }
    // A turned camera reverses much of the list: past a few moves per item a full sort is cheaper.
    m_lastReused = MendSort(m_keys, 4 * count + 16);
  }
  if (!m_lastReused)
  {
    m_keys.clear();
    for (size_t i = 0; i < count; ++i)
    {
      m_keys.push_back(KeyOf(_items[i], static_cast<uint32_t>(i)));
    }
    std::sort(m_keys.begin(), m_keys.end());
  }
  m_lastOrder.resize(count);
  m_sorted.clear();
  bool moved = false;
  for (size_t i = 0; i < count; ++i)
  {
    const auto index = static_cast<uint32_t>(m_keys[i].secondary & 0xFFFFFFFFULL);
    m_lastOrder[i] = index;
    moved = moved || index != i;
  }
  if (!moved)
  {
    return;  // already in order: nothing to copy
  }
  for (const uint32_t index : m_lastOrder)
  {
    m_sorted.push_back(_items[index]);
  }
  _items.swap(m_sorted);
}
}  // namespace Platform
