#include "platform/ui/UISystem.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIHierarchy.h"

namespace Platform
{
UISystem& UISystem::Of(Engine& _engine)
{
  if (UISystem* existing = _engine.GetSystem<UISystem>())
  {
    return *existing;
  }
  return _engine.AddSystem(std::make_unique<UISystem>(_engine));
}

void UISystem::OnFrameStart()
{
  for (Canvas* canvas : UIHierarchy::SortedRootCanvases(m_engine))
  {
    if (canvas->screenSize() != m_screenSize)
    {
      canvas->SetScreenSize(m_screenSize);
    }
  }
  // Handlers may queue more (a click that types): those wait for the next frame.
  std::vector<Queued> queue;
  queue.swap(m_queue);
  for (const Queued& item : queue)
  {
    if (const auto* pointer = std::get_if<PointerInput>(&item))
    {
      m_events.Process(*pointer);
    }
    else if (const auto* text = std::get_if<std::string>(&item))
    {
      m_events.ProcessText(*text);
    }
    else
    {
      m_events.ProcessKey(std::get<UIKey>(item));
    }
  }
}

void UISystem::OnRender()
{
  if (m_drawSink)
  {
    m_drawSink(UIDrawList::Build(m_engine));
  }
}
}  // namespace Platform
