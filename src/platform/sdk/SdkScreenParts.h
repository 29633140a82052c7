#pragma once
// SdkScreenParts: the building blocks of the back ends' own screens (adverts, banner,
// review question): an overlay canvas above every game screen, panels, labels and buttons
// laid out in the canvas's reference units (1080 x 1920).

#include <functional>
#include <string>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
class GameObject;
class RectTransform;
class Button;
class Text;

class SdkScreenParts
{
 public:
  // Above the game's screens and popups.
  static constexpr int SORTING_ORDER = 30000;

  // A persistent root object with an overlay canvas; the canvas's rectangle is returned.
  static RectTransform& CreateCanvas(const std::string& _name, int _sortingOrder);
  // A coloured rectangle anchored between _anchorMin and _anchorMax of the parent.
  static RectTransform& Panel(RectTransform& _parent, const std::string& _name, const Vector2& _anchorMin,
                              const Vector2& _anchorMax, const Vector4& _color);
  static Text& Label(RectTransform& _parent, const std::string& _name, const std::string& _text, float _size);
  static Button& ButtonWithLabel(RectTransform& _parent, const std::string& _name, const std::string& _text,
                                 const Vector2& _anchorMin, const Vector2& _anchorMax, const Vector4& _color,
                                 std::function<void()> _onClick);
};
}  // namespace Platform
