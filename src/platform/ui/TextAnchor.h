#pragma once
// Where a text sits in its rectangle.

#include "platform/runtime/EnumNameTable.h"

namespace Platform
{
enum class TextAnchor
{
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The names screen files give the alignments.
constexpr auto NameTable(TextAnchor)
{
  using enum TextAnchor;
  return EnumNameTable<TextAnchor>::Of({{UpperLeft, "upperLeft"},
                                        {UpperCenter, "upperCenter"},
                                        {UpperRight, "upperRight"},
                                        {MiddleLeft, "left"},
                                        {MiddleCenter, "center"},
                                        {MiddleRight, "right"},
                                        {LowerLeft, "lowerLeft"},
                                        {LowerCenter, "lowerCenter"},
                                        {LowerRight, "lowerRight"}});
}

// -1, 0 or 1 along x (left..right) and y (lower..upper).
int HorizontalAlignment(TextAnchor _anchor);
int VerticalAlignment(TextAnchor _anchor);
}  // namespace Platform
