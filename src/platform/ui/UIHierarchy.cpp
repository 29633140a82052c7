/*
 * Produces the bottom-first order of canvases and graphics, and updates element positions during
 * the same walk.
 */
#include "platform/ui/UIHierarchy.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Platform
{
namespace
{
// Appends a node's graphics before visiting its children. An inactive object drops its whole
// subtree, while a disabled graphic drops only itself and the children are still visited.
void Collect(const Transform& _node, std::vector<Graphic*>& _out)
{
  const GameObject& object = _node.gameObject();
  if (!object.activeInHierarchy())
  {
    return;
  }
  if (const RectTransform* rect = object.GetComponent<RectTransform>())
  {
    // Writing only the local position is enough here, since the walk has already synced the
    // parents it passed below the canvas.
    rect->SyncLocal();
  }
  for (const auto& component : object.GetAllComponents())
  {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic != nullptr && graphic->IsActiveAndEnabled())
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

void UIHierarchy::SortedRootCanvases(const Engine& _engine, std::vector<Canvas*>& _out)
{
  if (const CanvasRegistry* registry = CanvasRegistry::Find(_engine))
  {
    registry->SortedRoots(_out);
    return;
  }
  // The caller reuses this list, so canvases from an earlier call must not stay in it.
  _out.clear();  // no canvas was ever switched on
}

void UIHierarchy::GraphicsInDrawOrder(const Canvas& _canvas, std::vector<Graphic*>& _out)
{
  _out.clear();
  Collect(_canvas.transform(), _out);
}
}  // namespace Platform
