#include "platform/ui/CanvasRegistry.h"

#include <algorithm>
#include <memory>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Platform
{
CanvasRegistry& CanvasRegistry::Of(Engine& _engine)
{
  if (CanvasRegistry* existing = _engine.GetSystem<CanvasRegistry>())
  {
    return *existing;
  }
  return _engine.AddSystem(std::make_unique<CanvasRegistry>(_engine));
}

const CanvasRegistry* CanvasRegistry::Find(const Engine& _engine) { return _engine.GetSystem<CanvasRegistry>(); }

void CanvasRegistry::Join(Canvas& _canvas)
{
  // OnEnable and OnDisable alternate, so a canvas is listed at most once.
  m_canvases.push_back(&_canvas);
}

void CanvasRegistry::Leave(Canvas& _canvas) { std::erase(m_canvases, &_canvas); }

int CanvasRegistry::SceneRank(const Canvas& _canvas) const
{
  const SceneManager& scenes = m_engine.Scenes();
  const Scene* scene = &_canvas.gameObject().scene();
  for (int i = 0; i < scenes.sceneCount(); ++i)
  {
    if (scenes.GetSceneAt(i) == scene)
    {
      return i;
    }
  }
  return scenes.sceneCount();  // the persistent scene comes after every loaded one
}

void CanvasRegistry::SortedRoots(std::vector<Canvas*>& _out) const
{
  _out.clear();
  for (Canvas* canvas : m_canvases)
  {
    // A scene's objects are switched on once it is loaded; one being unloaded is skipped.
    if (canvas->gameObject().scene().isLoaded() && Canvas::RootCanvasOf(*canvas) == canvas)
    {
      _out.push_back(canvas);
    }
  }
  // A handful of canvases: an insertion sort keeps equal keys in joining order and, unlike
  // std::stable_sort, needs no scratch memory from the heap every frame.
  const auto below = [this](const Canvas* _a, const Canvas* _b)
  {
    if (_a->sortingOrder() != _b->sortingOrder())
    {
      return _a->sortingOrder() < _b->sortingOrder();
    }
    return SceneRank(*_a) < SceneRank(*_b);
  };
  for (size_t i = 1; i < _out.size(); ++i)
  {
    Canvas* moving = _out[i];
    size_t j = i;
    for (; j > 0 && below(moving, _out[j - 1]); --j)
    {
      _out[j] = _out[j - 1];
    }
    _out[j] = moving;
  }
}
}  // namespace Platform
