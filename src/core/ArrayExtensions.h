#pragma once
// ArrayExtensions::GetSafe: the element at an index, or none when the array is absent or
// the index lies outside it.

#include <cstddef>
#include <vector>

class ArrayExtensions
{
 public:
  template <class T>
  static const T* GetSafe(const std::vector<T>* _array, int _index)
  {
    if (_array == nullptr || _index < 0 || static_cast<size_t>(_index) >= _array->size())
    {
      return nullptr;
    }
    return &(*_array)[static_cast<size_t>(_index)];
  }
  template <class T>
  static const T* GetSafe(const std::vector<T>& _array, int _index)
  {
    return GetSafe(&_array, _index);
  }
};
