/*
 * Recolours or fades an image, directly or through a button's object, and does nothing when handed
 * a null pointer.
 */
#include "flow/UIHelpers.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Morvel
{
void UIHelpers::SetImageColour(Platform::Image* _image, const Platform::Vector4& _colour, float _alpha)
{
  if (_image != nullptr)
  {
    _image->SetColor({_colour.r, _colour.g, _colour.b, _alpha});
  }
}

void UIHelpers::SetImageAlpha(Platform::Image* _image, float _alpha)
{
  if (_image != nullptr)
  {
    _image->SetAlpha(_alpha);
  }
}

void UIHelpers::SetButtonAlpha(Platform::Button* _button, float _alpha)
{
  if (_button != nullptr)
  {
    // If the lookup yields null, SetImageAlpha's own check makes the call a no-op.
    SetImageAlpha(_button->GetComponent<Platform::Image>(), _alpha);
  }
}
}  // namespace Morvel
