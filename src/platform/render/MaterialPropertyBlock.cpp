/*
 * Stores named values in two separate lists, one for colours and one for floats, searched from the
 * front by name. The template bodies can stay here because Entries is private and used only by the
 * methods below.
 */
#include "platform/render/MaterialPropertyBlock.h"

namespace Platform
{
template <class T>
void MaterialPropertyBlock::Entries<T>::Put(std::string_view _name, const T& _value)
{
  // Overwriting a match keeps names unique within a list.
  for (size_t i = 0; i < count; ++i)
  {
    if (at(i).first == _name)
    {
      at(i).second = _value;
      return;
    }
  }
  // The third distinct name goes to rest[0]; count spans both parts and must grow with either.
  if (count < INLINE)
  {
    first[count].first.assign(_name);
    first[count].second = _value;
  }
  else
  {
    rest.emplace_back(std::string(_name), _value);
  }
  ++count;
}

template <class T>
std::optional<T> MaterialPropertyBlock::Entries<T>::Get(std::string_view _name) const
{
  for (size_t i = 0; i < count; ++i)
  {
    if (at(i).first == _name)
    {
      return at(i).second;
    }
  }
  return std::nullopt;
}

void MaterialPropertyBlock::SetColor(std::string_view _name, const Vector4& _color) { m_colors.Put(_name, _color); }
void MaterialPropertyBlock::SetFloat(std::string_view _name, float _value) { m_floats.Put(_name, _value); }
std::optional<Vector4> MaterialPropertyBlock::GetColor(std::string_view _name) const { return m_colors.Get(_name); }
std::optional<float> MaterialPropertyBlock::GetFloat(std::string_view _name) const { return m_floats.Get(_name); }

bool MaterialPropertyBlock::HasProperty(std::string_view _name) const
{
  return GetColor(_name).has_value() || GetFloat(_name).has_value();
}

// The inline slots keep their old contents, but a count of 0 hides them until Put overwrites them.
void MaterialPropertyBlock::Clear()
{
  m_colors.Clear();
  m_floats.Clear();
}
}  // namespace Platform
