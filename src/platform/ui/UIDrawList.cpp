/*
 * Rebuilds the frame's draw items by walking the root canvases bottom first and letting each
 * visible graphic append its own. The three lists are members, so their storage is reused.
 */
#include "platform/ui/UIDrawList.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIHierarchy.h"

namespace Platform
{
const std::vector<UIDrawItem>& UIDrawList::Build(const Engine& _engine)
{
  m_items.clear();
  UIHierarchy::SortedRootCanvases(_engine, m_canvases);
  for (const Canvas* canvas : m_canvases)
  {
    // Marks where this canvas's items start, because a graphic may append none or several.
    const size_t first = m_items.size();
    UIHierarchy::GraphicsInDrawOrder(*canvas, m_graphics);
    for (const Graphic* graphic : m_graphics)
    {
      const float alpha = CanvasGroup::EffectiveAlpha(graphic->gameObject());
      if (alpha <= 0.0F)
      {
        continue;
      }
      graphic->Populate(m_items, alpha, canvas->sortingOrder());
    }
    const Camera* camera = canvas->DrawCamera();
    // Graphics are not told the camera, so it is stamped on this canvas's items afterwards.
    for (size_t i = first; i < m_items.size(); ++i)
    {
      m_items[i].camera = camera;
    }
  }
  return m_items;
}
}  // namespace Platform
