#pragma once
// MaterialPropertyBlock: per-renderer overrides of a material's named colours and
// numbers ("_BaseColor" above all). A renderer keeps its own copy of the block it was
// given; the shared material is never copied or changed, so a thousand splats can share
// one material and each show its own colour.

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
  bool isEmpty() const { return m_colors.empty() && m_floats.empty(); }
  void Clear();

 private:
  // A handful of entries at most: a flat list beats a map here.
  std::vector<std::pair<std::string, Vector4>> m_colors;
  std::vector<std::pair<std::string, float>> m_floats;
};
}  // namespace Platform
