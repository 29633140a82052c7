#include "platform/ui/UIHierarchy.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Platform
{
namespace
{
void Collect(const Transform& _node, std::vector<Graphic*>& _out)
{
  const GameObject& object = _node.gameObject();
  if (!object.activeInHierarchy())
  {
    return;
  }
  if (const RectTransform* rect = object.GetComponent<RectTransform>())
  {
    rect->SyncLocal();
  }
  for (Graphic* graphic : object.GetComponents<Graphic>())
  {
    if (graphic->IsActiveAndEnabled())
    {
      _out.push_back(graphic);
    }
  }
  for (const Transform* child : _node.children())
  {
    Collect(*child, _out);
  }
}
}  // namespace

std::vector<Canvas*> UIHierarchy::SortedRootCanvases(const Engine& _engine)
{
  std::vector<Canvas*> roots;
  for (Canvas* canvas : _engine.FindObjectsOfType<Canvas>())
  {
    if (canvas->IsActiveAndEnabled() && Canvas::RootCanvasOf(*canvas) == canvas)
    {
      roots.push_back(canvas);
    }
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* _a, const Canvas* _b) { return _a->sortingOrder() < _b->sortingOrder(); });
  return roots;
}

std::vector<Graphic*> UIHierarchy::GraphicsInDrawOrder(const Canvas& _canvas)
{
  std::vector<Graphic*> graphics;
  Collect(_canvas.transform(), graphics);
  return graphics;
}
}  // namespace Platform
