/*
 * Runs the interface's frame: at the start it queues input, sizes the root canvases and dispatches
 * the queue to the event handling; at render time it builds the draw list for a sink or for the
 * screen targets.
 */
#include "platform/ui/UISystem.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIHierarchy.h"
#include "platform/ui/UIInputFeed.h"
#include "platform/ui/UIRenderer.h"

namespace Platform
{
UISystem& UISystem::Of(Engine& _engine)
{
  // Creates the system on first use, so later calls for the same engine return the same one.
  if (UISystem* existing = _engine.GetSystem<UISystem>())
  {
    return *existing;
  }
  return _engine.AddSystem(std::make_unique<UISystem>(_engine));
}

Vector2 UISystem::screenSize() const
{
  if (m_fixedScreenSize)
  {
    return *m_fixedScreenSize;
  }
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UISystem::OnFrameStart()
{
  if (const InputSystem* input = m_engine.GetSystem<InputSystem>())
  {
    UIInputFeed::Read(*input, *this);
  }
  // Canvases take the current screen size before dispatch, so that pointer events meet this
  // frame's layout.
  LayOutCanvases();
  Dispatch();
}

void UISystem::LayOutCanvases()
{
  const Vector2 size = screenSize();
  UIHierarchy::SortedRootCanvases(m_engine, m_roots);
  for (Canvas* canvas : m_roots)
  {
    if (canvas->screenSize() != size)
    {
      canvas->SetScreenSize(size);
    }
  }
}

void UISystem::Dispatch()
{
  // Handlers may queue more (a click that types): those wait for the next frame.
  m_dispatching.clear();
  // The swap leaves the queue empty and keeps the storage of both lists, and the loop walks a list
  // that newly queued input does not touch.
  m_dispatching.swap(m_queue);
  for (const Queued& item : m_dispatching)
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
    // The sink receives the shared list, which the next Build overwrites.
    m_drawSink(m_drawList.Build(m_engine));
  }
}

void UISystem::CollectScreen(ScreenTargets& _targets) { UIRenderer::Draw(m_drawList.Build(m_engine), _targets); }
}  // namespace Platform
