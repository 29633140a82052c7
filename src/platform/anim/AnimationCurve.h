#pragma once
// AnimationCurve: one float over a clip's time, given by keys. Between keys it moves in
// a straight line, holds the earlier key (constant: flags, steps), or eases in and out
// (smooth); before the first key and after the last it holds their values.

#include <vector>

#include "platform/runtime/EnumNameTable.h"

namespace Platform
{
class AnimationCurve
{
 public:
  enum class Interpolation
  {
    Linear,
    Constant,
    Smooth
  };
  struct Key
  {
    float time = 0.0F;
    float value = 0.0F;
  };

  AnimationCurve() = default;
  // Keys must be in ascending time (the loader checks it).
  AnimationCurve(std::vector<Key> _keys, Interpolation _interpolation)
      : m_keys(std::move(_keys)), m_interpolation(_interpolation)
  {
  }

  float Evaluate(float _time) const;
  const std::vector<Key>& keys() const { return m_keys; }
  Interpolation interpolation() const { return m_interpolation; }

 private:
  std::vector<Key> m_keys;
  Interpolation m_interpolation = Interpolation::Linear;
};

// The names are the controller files' spellings.
constexpr auto NameTable(AnimationCurve::Interpolation)
{
  using enum AnimationCurve::Interpolation;
  return EnumNameTable<AnimationCurve::Interpolation>::Of(
      {{Linear, "linear"}, {Constant, "constant"}, {Smooth, "smooth"}});
}
}  // namespace Platform
