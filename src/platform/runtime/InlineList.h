#pragma once
// InlineList<T, N>: a list that keeps its first N items inside itself and only the rest
// on the heap. The runtime takes snapshots (an object's components, a Transform's
// children) before it calls out to code that may change the original; these snapshots
// are short and made every frame, so as a local InlineList they cost no allocation.
//
// Items are default-constructed in the inline part up front: T must be cheap to make
// (pointers, Ref).

#include <array>
#include <cstddef>
#include <vector>

namespace Platform
{
template <class T, size_t N>
class InlineList
{
 public:
  void Add(const T& _item)
  {
    if (m_count < N)
    {
      m_inline[m_count] = _item;
    }
    else
    {
      m_overflow.push_back(_item);
    }
    ++m_count;
  }

  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  const T& operator[](size_t _index) const { return _index < N ? m_inline[_index] : m_overflow[_index - N]; }
  const T& front() const { return (*this)[0]; }

  // Visits the items in order; the list must not change meanwhile.
  template <class F>
  void ForEach(F&& _visit) const
  {
    for (size_t i = 0; i < m_count; ++i)
    {
      _visit((*this)[i]);
    }
  }

 private:
  std::array<T, N> m_inline{};
  std::vector<T> m_overflow;
  size_t m_count = 0;
};
}  // namespace Platform
