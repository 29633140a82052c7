#pragma once
// UIHelpers: small colour changes screens make on their images and buttons.

#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Image;
class Button;
}  // namespace Platform

namespace Morvel
{
class UIHelpers
{
 public:
  // The colour's red, green and blue with the given alpha.
  static void SetImageColour(Platform::Image* _image, const Platform::Vector4& _colour, float _alpha);
  // Keeps the colour, changes the alpha.
  static void SetImageAlpha(Platform::Image* _image, float _alpha);
  // The same on the image of the button's object.
  static void SetButtonAlpha(Platform::Button* _button, float _alpha);
};
}  // namespace Morvel
