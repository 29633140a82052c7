#pragma once
// RingQueue<T>: a first-in first-out queue on one ring of storage that grows (doubling)
// only when it is full. Pools cycle their idle instances through a queue every frame; a
// ring keeps that free of allocations, where a deque takes and returns a block of
// storage every few dozen turns.

#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class RingQueue
{
 public:
  void PushBack(T _item)
  {
    if (m_count == m_ring.size())
    {
      Grow();
    }
    m_ring[(m_first + m_count) % m_ring.size()] = std::move(_item);
    ++m_count;
  }
  // The queue must not be empty.
  T& Front() { return m_ring[m_first]; }
  void PopFront()
  {
    m_ring[m_first] = T{};  // a held reference is let go at once
    m_first = (m_first + 1) % m_ring.size();
    --m_count;
  }

  size_t Size() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }
  // _index counts from the front.
  const T& operator[](size_t _index) const { return m_ring[(m_first + _index) % m_ring.size()]; }

 private:
  void Grow()
  {
    std::vector<T> larger(m_ring.empty() ? 8 : m_ring.size() * 2);
    for (size_t i = 0; i < m_count; ++i)
    {
      larger[i] = std::move(m_ring[(m_first + i) % m_ring.size()]);
    }
    m_ring = std::move(larger);
    m_first = 0;
  }

  std::vector<T> m_ring;
  size_t m_first = 0;
  size_t m_count = 0;
};
