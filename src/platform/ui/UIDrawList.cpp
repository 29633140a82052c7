#include "platform/ui/UIDrawList.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIHierarchy.h"

namespace Platform
{
std::vector<UIDrawItem> UIDrawList::Build(const Engine& _engine)
{
  std::vector<UIDrawItem> items;
  for (const Canvas* canvas : UIHierarchy::SortedRootCanvases(_engine))
  {
    const size_t first = items.size();
    for (const Graphic* graphic : UIHierarchy::GraphicsInDrawOrder(*canvas))
    {
      const float alpha = CanvasGroup::EffectiveAlpha(graphic->gameObject());
      if (alpha <= 0.0F)
      {
        continue;
      }
      graphic->Populate(items, alpha, canvas->sortingOrder());
    }
    const Camera* camera = canvas->DrawCamera();
    for (size_t i = first; i < items.size(); ++i)
    {
      items[i].camera = camera;
    }
  }
  return items;
}
}  // namespace Platform
