#pragma once
// IAnimatorQuery: what diagnostic code may ask an animator without driving it: does its
// first layer have a state of this name, does it have a parameter of this name and kind.
// The animator implements it; the logging checks use it to catch misspelt state and
// parameter names early.

#include <string>
#include <string_view>

#include "platform/runtime/EnumNameTable.h"

namespace Platform
{
enum class AnimatorParameterType
{
  Float,
  Int,
  Bool,
  Trigger
};

constexpr auto NameTable(AnimatorParameterType)
{
  using enum AnimatorParameterType;
  return EnumNameTable<AnimatorParameterType>::Of(
      {{Float, "Float"}, {Int, "Int"}, {Bool, "Bool"}, {Trigger, "Trigger"}});
}
inline const char* ToString(AnimatorParameterType _type) { return EnumName(_type, "Unknown"); }

class IAnimatorQuery
{
 public:
  virtual ~IAnimatorQuery() = default;
  // The animator's name in messages (its object's name).
  virtual std::string GetAnimatorName() const = 0;
  virtual bool HasStateInFirstLayer(std::string_view _stateName) const = 0;
  virtual bool HasParameter(std::string_view _parameterName, AnimatorParameterType _type) const = 0;
  // The number the animator identifies a state name by.
  virtual int StateNameToHash(std::string_view _stateName) const = 0;
};
}  // namespace Platform
