#pragma once
// Where a text sits in its rectangle.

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

// -1, 0 or 1 along x (left..right) and y (lower..upper).
int HorizontalAlignment(TextAnchor _anchor);
int VerticalAlignment(TextAnchor _anchor);
}  // namespace Platform
