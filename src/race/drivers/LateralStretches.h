#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Morvel
{
// Joins lateral offsets into the stretches they cover: sorted, two neighbours further
// apart than the join start a new stretch. The same stretches as sorting the values and
// walking them, in one pass: values in a bin narrower than the join can never be split,
// so each bin needs only its lowest and highest value, and the stretches are the bins
// walked in order. The planner joins thousands of offsets a frame for each timed hazard.
class LateralStretches
{
 public:
  using Stretch = std::pair<float, float>;

  // The stretches of _values (which may be reordered) into _out, lowest first.
  void Join(std::vector<float>& _values, float _join, std::vector<Stretch>& _out);

 private:
  // Bins wider than this many would cost more than the sort they replace.
  static constexpr std::size_t MAX_BINS = 4096;

  struct Bin
  {
    float Low = 0.0F;
    float High = 0.0F;
    bool Used = false;
  };
  std::vector<Bin> m_bins;  // kept from call to call: their storage is reused
};
}  // namespace Morvel
