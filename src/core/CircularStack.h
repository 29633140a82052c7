#pragma once
// CircularStack<T>: a bounded stack that forgets its oldest entry when it runs out of
// room. With a capacity of n it keeps at most n - 1 entries (one slot always separates
// the newest from the oldest). Enumeration runs from the oldest to the newest entry.

#include <cstdint>
#include <vector>

#include "core/DebugUtils.h"

template <class T>
class CircularStack
{
 public:
  explicit CircularStack(int _maxElements) : m_stack(static_cast<size_t>(_maxElements > 1 ? _maxElements : 2))
  {
    // A capacity below 2 could hold nothing; it is a programmer's error.
    DebugUtils::Assert(_maxElements > 1, "A CircularStack needs a capacity of at least 2");
  }

  void Push(T _element)
  {
    m_stack[static_cast<size_t>(m_top)] = std::move(_element);
    m_top = Next(m_top);
    if (m_top == m_bottom)
    {
      m_bottom = Next(m_bottom);
    }
    else
    {
      ++m_count;
    }
  }

  T Pop()
  {
    if (IsEmpty())
    {
      DebugUtils::LogWarning("No element to pop!");
      return T{};
    }
    m_top = m_top == 0 ? Capacity() - 1 : m_top - 1;
    --m_count;
    T popped = std::move(m_stack[static_cast<size_t>(m_top)]);
    m_stack[static_cast<size_t>(m_top)] = T{};
    return popped;
  }

  void Clear()
  {
    while (!IsEmpty())
    {
      Pop();
    }
    m_count = 0;
    m_top = 0;
    m_bottom = 0;
  }

  bool IsEmpty() const { return m_count == 0; }
  // Whether no push can be made without forgetting the oldest entry (capacity - 1 held).
  bool IsFull() const { return m_count == Capacity() - 1; }
  int32_t Count() const { return m_count; }
  int32_t Capacity() const { return static_cast<int32_t>(m_stack.size()); }

  // Oldest to newest.
  std::vector<T> ToVector() const
  {
    std::vector<T> entries;
    if (IsEmpty())
    {
      return entries;
    }
    for (int32_t slot = m_bottom; slot != m_top; slot = Next(slot))
    {
      entries.push_back(m_stack[static_cast<size_t>(slot)]);
    }
    return entries;
  }

  class Iterator
  {
   public:
    Iterator(const CircularStack* _stack, int32_t _slot, bool _end) : m_owner(_stack), m_slot(_slot), m_end(_end) {}
    const T& operator*() const { return m_owner->m_stack[static_cast<size_t>(m_slot)]; }
    Iterator& operator++()
    {
      m_slot = m_owner->Next(m_slot);
      m_end = m_slot == m_owner->m_top;
      return *this;
    }
    bool operator==(const Iterator& _other) const
    {
      return m_end == _other.m_end && (m_end || m_slot == _other.m_slot);
    }

   private:
    const CircularStack* m_owner;
    int32_t m_slot;
    bool m_end;
  };
  Iterator begin() const { return Iterator(this, m_bottom, IsEmpty()); }
  Iterator end() const { return Iterator(this, m_top, true); }

 private:
  int32_t Next(int32_t _slot) const { return _slot + 1 == Capacity() ? 0 : _slot + 1; }

  std::vector<T> m_stack;
  int32_t m_count = 0;
  int32_t m_top = 0;
  int32_t m_bottom = 0;
};
