#include "platform/render/MaterialPropertyBlock.h"

namespace Platform
{
namespace
{
template <class T>
void Put(std::vector<std::pair<std::string, T>>& _list, std::string_view _name, const T& _value)
{
  for (auto& entry : _list)
  {
    if (entry.first == _name)
    {
      entry.second = _value;
      return;
    }
  }
  _list.emplace_back(std::string(_name), _value);
}

template <class T>
std::optional<T> Get(const std::vector<std::pair<std::string, T>>& _list, std::string_view _name)
{
  for (const auto& entry : _list)
  {
    if (entry.first == _name)
    {
      return entry.second;
    }
  }
  return std::nullopt;
}
}  // namespace

void MaterialPropertyBlock::SetColor(std::string_view _name, const Vector4& _color) { Put(m_colors, _name, _color); }
void MaterialPropertyBlock::SetFloat(std::string_view _name, float _value) { Put(m_floats, _name, _value); }
std::optional<Vector4> MaterialPropertyBlock::GetColor(std::string_view _name) const { return Get(m_colors, _name); }
std::optional<float> MaterialPropertyBlock::GetFloat(std::string_view _name) const { return Get(m_floats, _name); }

bool MaterialPropertyBlock::HasProperty(std::string_view _name) const
{
  return GetColor(_name).has_value() || GetFloat(_name).has_value();
}

void MaterialPropertyBlock::Clear()
{
  m_colors.clear();
  m_floats.clear();
}
}  // namespace Platform
