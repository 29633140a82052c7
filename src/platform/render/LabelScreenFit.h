#pragma once
// LabelScreenFit: where and how large a world label is drawn so that it reads on any
// screen. A label placed in the world shrinks with distance until it cannot be read, grows
// to fill half the screen up close, and is cut by the screen's edges. Fitting keeps its
// height on screen within a readable range (fractions of the viewport's height, so a
// portrait phone and a landscape monitor read alike), moves it just inside the screen's
// edges with a margin, shrinks a label too wide for the screen until it fits whole, and
// fades it out with distance. A label the screen's edge would cut is pulled inside; one
// wholly off the screen, or behind the camera, is not drawn.
//
// Pure geometry on the camera's view-projection: the caller draws at the answer.

#include <optional>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
class LabelScreenFit
{
 public:
  struct Settings
  {
    float minLineHeight = 0.022F;  // of the viewport's height, the least a line is drawn at
    float maxLineHeight = 0.045F;  // and the most
    float margin = 0.015F;         // kept free at each edge, of the viewport's height
    float fadeStart = 70.0F;       // metres from the camera where fading begins
    float fadeEnd = 130.0F;        // and where the label is gone
  };

  struct Label
  {
    Vector3 centre{0.0F};     // where the label stands in the world
    float lineHeight = 1.0F;  // one line's height in metres
    float width = 1.0F;       // the whole block's width, in line heights
    float height = 1.0F;      // the whole block's height, in line heights
  };

  struct Placement
  {
    Vector3 centre{0.0F};     // where to draw it (same distance from the camera)
    float lineHeight = 1.0F;  // one line's height in metres, there
    float alpha = 1.0F;       // the fade, 1 near, 0 gone
  };

  // None when the label is not drawn (behind the camera, or faded out).
  static std::optional<Placement> Fit(const Label& _label, const Settings& _settings, const Matrix4& _viewProjection,
                                      const Vector3& _cameraPosition, const Vector3& _cameraUp,
                                      const Vector2& _viewportPixels);
};
}  // namespace Platform
