#pragma once
// Canvas: the root of a screen-interface tree. It lays its own RectTransform over the
// whole window: the rectangle measures window size / scale factor canvas units, and its
// Transform maps those units to window pixels (origin lower-left), so everything under it
// lives in pixel world space. The scale factor fits the game's reference layout of
// 1080 x 1920 units to the window.
//
// A canvas drawn "through a camera" is laid out the same way; the camera only says after
// which 3D view it is drawn (later cameras draw over it; overlay canvases draw over
// every camera). Without a camera, or with one that draws nothing, it draws as an overlay. Canvases draw in ascending
// sorting order (then in the order they were found), each after the 3D scene; later siblings draw on top of earlier
// ones.
//
// The window size arrives from the interface system each frame (SetScreenSize); a canvas
// that was never told assumes the reference resolution.

#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class CanvasRegistry;
class RectTransform;

class Canvas final : public Component
{
 public:
  enum class RenderMode
  {
    ScreenSpaceOverlay,
    ScreenSpaceCamera
  };
  enum class ScaleMode
  {
    ConstantPixelSize,  // one canvas unit is one pixel times m_constantScale
    ScaleWithScreenSize
  };
  enum class ScreenMatchMode
  {
    MatchWidthOrHeight,  // blend of the width and height ratios, by m_matchWidthOrHeight (log space)
    Expand,              // the whole reference layout fits inside the window
    Shrink               // the reference layout covers the window
  };

  static constexpr Vector2 REFERENCE_RESOLUTION{1080.0F, 1920.0F};

  static float ComputeScaleFactor(const Vector2& _screen, const Vector2& _reference, ScreenMatchMode _mode,
                                  float _matchWidthOrHeight);

  void Awake() override;
  // Joins and leaves the engine's CanvasRegistry.
  void OnEnable() override;
  void OnDisable() override;

  RenderMode renderMode() const { return m_renderMode; }
  void SetRenderMode(RenderMode _mode) { m_renderMode = _mode; }
  // The camera a ScreenSpaceCamera canvas is drawn after (none: overlay).
  Camera* worldCamera() const { return m_worldCamera.Get(); }
  void SetWorldCamera(Camera* _camera) { m_worldCamera = _camera; }
  // The camera this canvas draws after this frame: its world camera when it is drawn
  // through one that is active; none for an overlay.
  const Camera* DrawCamera() const;
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int _order) { m_sortingOrder = _order; }

  ScaleMode scaleMode() const { return m_scaleMode; }
  void SetScaleMode(ScaleMode _mode);
  ScreenMatchMode screenMatchMode() const { return m_matchMode; }
  void SetScreenMatchMode(ScreenMatchMode _mode, float _matchWidthOrHeight = 0.0F);
  void SetReferenceResolution(const Vector2& _reference);
  void SetConstantScale(float _scale);

  const Vector2& screenSize() const { return m_screenSize; }
  // Lays the canvas out for a window of this many pixels.
  void SetScreenSize(const Vector2& _pixels);
  float scaleFactor() const { return m_scaleFactor; }

  RectTransform& rectTransform() const;
  // The outermost canvas above (or at) _component's object, or none.
  static Canvas* RootCanvasOf(const Component& _component);

 private:
  void Apply();

  RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> m_worldCamera;
  int m_sortingOrder = 0;
  ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
  ScreenMatchMode m_matchMode = ScreenMatchMode::Expand;
  float m_matchWidthOrHeight = 0.0F;
  Vector2 m_referenceResolution = REFERENCE_RESOLUTION;
  float m_constantScale = 1.0F;
  Vector2 m_screenSize = REFERENCE_RESOLUTION;
  float m_scaleFactor = 1.0F;
  CanvasRegistry* m_registry = nullptr;  // the one it joined, while enabled
};
}  // namespace Platform
