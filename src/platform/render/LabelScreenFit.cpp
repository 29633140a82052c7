#include "platform/render/LabelScreenFit.h"

#include <algorithm>

namespace Platform
{
namespace
{
// Nearer than this (metres along the view) a label counts as behind the camera.
constexpr float NEAREST_DEPTH = 0.05F;

float Fade(float _distance, const LabelScreenFit::Settings& _settings)
{
  if (_settings.fadeEnd <= _settings.fadeStart)
  {
    return _distance < _settings.fadeEnd ? 1.0F : 0.0F;
  }
  const float t = std::clamp((_distance - _settings.fadeStart) / (_settings.fadeEnd - _settings.fadeStart), 0.0F, 1.0F);
  return 1.0F - t * t * (3.0F - 2.0F * t);
}

// Keeps a half extent _half (NDC) within [-1 + _margin, 1 - _margin]; a block wider than
// that stands in the middle.
float ClampInside(float _value, float _half, float _margin)
{
  const float limit = 1.0F - _margin - _half;
  return limit <= 0.0F ? 0.0F : std::clamp(_value, -limit, limit);
}
}  // namespace

std::optional<LabelScreenFit::Placement> LabelScreenFit::Fit(const Label& _label, const Settings& _settings,
                                                             const Matrix4& _viewProjection,
                                                             const Vector3& _cameraPosition, const Vector3& _cameraUp,
                                                             const Vector2& _viewportPixels)
{
  const float alpha = Fade(glm::length(_label.centre - _cameraPosition), _settings);
  const Vector4 clip = _viewProjection * Vector4(_label.centre, 1.0F);
  const Vector4 clipUp = _viewProjection * Vector4(_label.centre + _cameraUp * _label.lineHeight, 1.0F);
  if (alpha <= 0.0F || clip.w < NEAREST_DEPTH || clipUp.w < NEAREST_DEPTH || _label.lineHeight <= 0.0F)
  {
    return std::nullopt;
  }
  const float pixelsWide = std::max(_viewportPixels.x, 1.0F);
  const float pixelsHigh = std::max(_viewportPixels.y, 1.0F);
  // One line's height on screen, as a fraction of the viewport's height (NDC spans 2).
  const float drawn = std::abs(clipUp.y / clipUp.w - clip.y / clip.w) * 0.5F;
  if (drawn <= 1e-6F)
  {
    return std::nullopt;
  }
  float fitted = std::clamp(drawn, _settings.minLineHeight, _settings.maxLineHeight);
  // A block wider than the screen between its margins shrinks until it fits whole.
  const float room = pixelsWide - 2.0F * _settings.margin * pixelsHigh;
  const float widthPixels = _label.width * fitted * pixelsHigh;
  if (room > 0.0F && widthPixels > room)
  {
    fitted *= room / widthPixels;
  }
  const float halfX = _label.width * fitted * pixelsHigh / pixelsWide;
  const float halfY = _label.height * fitted;
  const float rawX = clip.x / clip.w;
  const float rawY = clip.y / clip.w;
  // A label wholly off the screen stays off it (its car is not in view); one the edge
  // would cut is pulled inside.
  if (std::abs(rawX) > 1.0F + halfX || std::abs(rawY) > 1.0F + halfY)
  {
    return std::nullopt;
  }
  const float ndcX = ClampInside(rawX, halfX, 2.0F * _settings.margin * pixelsHigh / pixelsWide);
  const float ndcY = ClampInside(rawY, halfY, 2.0F * _settings.margin);
  const Vector4 world = glm::inverse(_viewProjection) * Vector4(ndcX * clip.w, ndcY * clip.w, clip.z, clip.w);
  Placement placement;
  placement.centre = Vector3(world) / world.w;
  placement.lineHeight = _label.lineHeight * fitted / drawn;
  placement.alpha = alpha;
  return placement;
}
}  // namespace Platform
