#include "race/drivers/LateralStretches.h"

#include <algorithm>
#include <cmath>

namespace Morvel
{
namespace
{
void Append(float _low, float _high, float _join, std::vector<LateralStretches::Stretch>& _out)
{
  if (_out.empty() || _low - _out.back().second > _join)
  {
    _out.emplace_back(_low, _high);
  }
  else
  {
    _out.back().second = _high;
  }
}
}  // namespace

void LateralStretches::Join(std::vector<float>& _values, float _join, std::vector<Stretch>& _out)
{
  _out.clear();
  if (_values.empty())
  {
    return;
  }
  const auto [lowest, highest] = std::minmax_element(_values.begin(), _values.end());
  const float low = *lowest;
  // Half the join, so that rounding in the bin index can never make a bin as wide as it.
  const float width = 0.5F * _join;
  const float span = (*highest - low) / width;
  if (!(width > 0.0F) || !std::isfinite(span) || span >= static_cast<float>(MAX_BINS - 1))
  {
    std::sort(_values.begin(), _values.end());
    for (const float value : _values)
    {
      Append(value, value, _join, _out);
    }
    return;
  }
  if (m_bins.capacity() < MAX_BINS + 1)
  {
    m_bins.reserve(MAX_BINS + 1);  // once: a wider spread later needs no new storage
  }
  m_bins.assign(static_cast<size_t>(span) + 2, Bin{});
  for (const float value : _values)
  {
    Bin& bin = m_bins[std::min(static_cast<size_t>((value - low) / width), m_bins.size() - 1)];
    bin.Low = bin.Used ? std::min(bin.Low, value) : value;
    bin.High = bin.Used ? std::max(bin.High, value) : value;
    bin.Used = true;
  }
  for (const Bin& bin : m_bins)
  {
    if (bin.Used)
    {
      Append(bin.Low, bin.High, _join, _out);
    }
  }
}
}  // namespace Morvel
