#pragma once
// MaterialPropertyBlock: per-renderer overrides of a material's named colours and
// numbers ("_BaseColor" above all). A renderer keeps its own copy of the block it was
// given; the shared material is never copied or changed, so a thousand splats can share
// one material and each show its own colour.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
class MaterialPropertyBlock
{
 public:
  void SetColor(std::string_view _name, const Vector4& _color);
  void SetFloat(std::string_view _name, float _value);
  std::optional<Vector4> GetColor(std::string_view _name) const;
  std::optional<float> GetFloat(std::string_view _name) const;
  bool HasProperty(std::string_view _name) const;
  bool isEmpty() const { return m_colors.count == 0 && m_floats.count == 0; }
  void Clear();

 private:
  // A handful of entries at most: a flat list beats a map here. The first few live in the
  // block itself, so the blocks made and handed over as a shot or a splat changes colour
  // cost no allocation (names of up to 15 characters need none either).
  template <class T>
  struct Entries
  {
    static constexpr size_t INLINE = 2;
    std::array<std::pair<std::string, T>, INLINE> first{};
    std::vector<std::pair<std::string, T>> rest;
    size_t count = 0;

    std::pair<std::string, T>& at(size_t _index) { return _index < INLINE ? first[_index] : rest[_index - INLINE]; }
    const std::pair<std::string, T>& at(size_t _index) const
    {
      return _index < INLINE ? first[_index] : rest[_index - INLINE];
    }
    void Put(std::string_view _name, const T& _value);
    std::optional<T> Get(std::string_view _name) const;
    void Clear()
    {
      rest.clear();
      count = 0;
    }
  };
  Entries<Vector4> m_colors;
  Entries<float> m_floats;
};
}  // namespace Platform
