#pragma once
// UISystem: the interface's engine hook. At the start of each frame it lays every root
// canvas out for the current window size and hands the pointers, typed text and editing
// keys queued since the last frame to its EventSystem (in the order they happened); when
// the frame renders it builds the interface's draw list and passes it to the draw sink
// (the renderer's 2D path, after the 3D scene). The input layer queues into it; tests
// queue directly. One per engine, added on first use.

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/EngineSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIDrawItem.h"

namespace Platform
{
class Engine;

class UISystem final : public EngineSystem
{
 public:
  using DrawSink = std::function<void(const std::vector<UIDrawItem>&)>;

  explicit UISystem(Engine& _engine) : m_engine(_engine), m_events(_engine) {}
  static UISystem& Of(Engine& _engine);

  EventSystem& events() { return m_events; }
  void SetScreenSize(const Vector2& _pixels) { m_screenSize = _pixels; }
  const Vector2& screenSize() const { return m_screenSize; }
  void SetDrawSink(DrawSink _sink) { m_drawSink = std::move(_sink); }

  void QueuePointer(const PointerInput& _input) { m_queue.emplace_back(_input); }
  void QueueText(std::string _utf8) { m_queue.emplace_back(std::move(_utf8)); }
  void QueueKey(UIKey _key) { m_queue.emplace_back(_key); }

  void OnFrameStart() override;
  void OnRender() override;

 private:
  using Queued = std::variant<PointerInput, std::string, UIKey>;

  Engine& m_engine;
  EventSystem m_events;
  Vector2 m_screenSize{1080.0F, 1920.0F};
  DrawSink m_drawSink;
  std::vector<Queued> m_queue;
};
}  // namespace Platform
