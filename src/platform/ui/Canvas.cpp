/*
 * Works out a canvas's scale factor and writes it, with the matching size and position, into the
 * canvas's own transform. The setters that affect the layout store their value and call Apply,
 * which recomputes everything from the stored fields, so they can be called in any order. Before
 * Awake has added a RectTransform, Apply updates only the scale factor. Enabling and disabling
 * join and leave the registry separately from the layout.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Platform
{
namespace
{
constexpr float MIN_SCALE = 1e-4F;
}

float Canvas::ComputeScaleFactor(const Vector2& _screen, const Vector2& _reference, ScreenMatchMode _mode,
                                 float _matchWidthOrHeight)
{
  // A size with no area has no usable ratio or logarithm, so the scale stays neutral.
  if (_screen.x <= 0.0F || _screen.y <= 0.0F || _reference.x <= 0.0F || _reference.y <= 0.0F)
  {
    return 1.0F;
  }
  const float widthRatio = _screen.x / _reference.x;
  const float heightRatio = _screen.y / _reference.y;
  switch (_mode)
  {
    case ScreenMatchMode::Expand:
      return std::min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
      return std::max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
    default:
    {
      const float match = std::clamp(_matchWidthOrHeight, 0.0F, 1.0F);
      // Blending logarithms makes doubling and halving cancel: ratios 2 and 0.5 at match 0.5 give
      // 1, where a plain average would give 1.25.
      const float logScale = std::log2(widthRatio) * (1.0F - match) + std::log2(heightRatio) * match;
      return std::exp2(logScale);
    }
  }
}

void Canvas::Awake()
{
  if (GetComponent<RectTransform>() == nullptr)
  {
    gameObject().AddComponent<RectTransform>();
  }
  Apply();
}

void Canvas::OnEnable()
{
  // The registry is remembered so that OnDisable leaves the very one joined here, without asking
  // for the current engine again.
  m_registry = &CanvasRegistry::Of(Engine::Current());
  m_registry->Join(*this);
}

void Canvas::OnDisable()
{
  if (m_registry != nullptr)
  {
    m_registry->Leave(*this);
    m_registry = nullptr;
  }
}

void Canvas::SetScaleMode(ScaleMode _mode)
{
  m_scaleMode = _mode;
  Apply();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode _mode, float _matchWidthOrHeight)
{
  m_matchMode = _mode;
  m_matchWidthOrHeight = _matchWidthOrHeight;
  Apply();
}

void Canvas::SetReferenceResolution(const Vector2& _reference)
{
  if (_reference.x <= 0.0F || _reference.y <= 0.0F)
  {
    Console::Error("Canvas reference resolution must be positive; keeping the previous one");
    return;
  }
  m_referenceResolution = _reference;
  Apply();
}

void Canvas::SetConstantScale(float _scale)
{
  m_constantScale = std::max(_scale, MIN_SCALE);
  Apply();
}

void Canvas::SetScreenSize(const Vector2& _pixels)
{
  // At least one pixel each way, so a window reported as zero-sized still gives a positive scale.
  m_screenSize = glm::max(_pixels, Vector2{1.0F});
  Apply();
}

RectTransform& Canvas::rectTransform() const
{
  RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr)
  {
    rect = gameObject().AddComponent<RectTransform>();
  }
  return *rect;
}

const Camera* Canvas::DrawCamera() const
{
  if (m_renderMode != RenderMode::ScreenSpaceCamera)
  {
    return nullptr;
  }
  const Camera* camera = m_worldCamera.Get();
  return camera != nullptr && camera->IsActiveAndEnabled() ? camera : nullptr;
}

Canvas* Canvas::RootCanvasOf(const Component& _component)
{
  Canvas* root = nullptr;
  // The walk goes on to the top instead of stopping at the first canvas, so the last one found is
  // the outermost.
  for (const Transform* current = &_component.transform(); current != nullptr; current = current->parent())
  {
    if (Canvas* canvas = current->gameObject().GetComponent<Canvas>())
    {
      root = canvas;
    }
  }
  return root;
}

void Canvas::Apply()
{
  m_scaleFactor = m_scaleMode == ScaleMode::ConstantPixelSize
                      ? m_constantScale
                      : ComputeScaleFactor(m_screenSize, m_referenceResolution, m_matchMode, m_matchWidthOrHeight);
  m_scaleFactor = std::max(m_scaleFactor, MIN_SCALE);
  RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr)
  {
    return;  // before Awake
  }
  // A nested canvas is an ordinary element of its parent's layout.
  if (rect->parentRect() != nullptr)
  {
    return;
  }
  // With both anchors at one corner the size delta is the whole size, and the centred pivot goes
  // to the middle of the window. A 540 x 960 window with the default reference gives scale 0.5, a
  // size of 1080 x 1920 units and position (270, 480).
  rect->SetAnchors(Vector2{0.0F}, Vector2{0.0F});
  rect->SetPivot(Vector2{0.5F});
  rect->SetSizeDelta(m_screenSize / m_scaleFactor);
  rect->SetAnchoredPosition(m_screenSize * 0.5F);
  transform().SetLocalScale(Vector3{m_scaleFactor, m_scaleFactor, 1.0F});
  transform().SetLocalRotation(IdentityRotation());
  rect->SyncLocal();
}
}  // namespace Platform
