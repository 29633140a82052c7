#pragma once
// UISystem: the interface's engine hook. At the start of each frame it takes what the
// engine's InputSystem gathered (pointers, typed text, editing keys; see UIInputFeed),
// lays every root canvas out for the window size and hands everything queued since the
// last frame to its EventSystem, in the order it happened. When the RenderSystem builds
// a frame it asks this system (an IScreenOverlay) for its drawing, which goes through
// the renderer's flat screen path after the 3D views (UIRenderer). A draw sink, when set,
// also receives each frame's draw list (tests read it headless).
//
// The window size follows Screen (the window's drawable size) unless a size was fixed
// with SetScreenSize. Add it after the InputSystem, so input reaches the interface in the
// frame it happened; added before, it sees each frame's input one frame late. One per
// engine, added on first use.

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/render/IScreenOverlay.h"
#include "platform/runtime/EngineSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIDrawItem.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIEvent.h"

namespace Platform
{
class Canvas;
class Engine;
class Button;

class UISystem final : public EngineSystem, public IScreenOverlay
{
 public:
  using DrawSink = std::function<void(const std::vector<UIDrawItem>&)>;

  explicit UISystem(Engine& _engine) : m_engine(_engine), m_events(_engine) {}
  static UISystem& Of(Engine& _engine);

  EventSystem& events() { return m_events; }
  // Every press of any button of this engine's interface, just before the button's own
  // onClick (the game's click sound listens here rather than on each button).
  UIEvent<Button&> onButtonPressed;
  // Fixes the layout size (headless tests); the window's size is no longer followed.
  void SetScreenSize(const Vector2& _pixels) { m_fixedScreenSize = _pixels; }
  void FollowWindowSize() { m_fixedScreenSize.reset(); }
  Vector2 screenSize() const;
  void SetDrawSink(DrawSink _sink) { m_drawSink = std::move(_sink); }

  void QueuePointer(const PointerInput& _input) { m_queue.emplace_back(_input); }
  void QueueText(std::string _utf8) { m_queue.emplace_back(std::move(_utf8)); }
  void QueueKey(UIKey _key) { m_queue.emplace_back(_key); }

  void OnFrameStart() override;
  void OnRender() override;
  void CollectScreen(ScreenTargets& _targets) override;

 private:
  using Queued = std::variant<PointerInput, std::string, UIKey>;

  void LayOutCanvases();
  void Dispatch();

  Engine& m_engine;
  EventSystem m_events;
  std::optional<Vector2> m_fixedScreenSize;
  DrawSink m_drawSink;
  std::vector<Queued> m_queue;
  std::vector<Queued> m_dispatching;  // the queue being handed out, kept for its storage
  std::vector<Canvas*> m_roots;
  UIDrawList m_drawList;
};
}  // namespace Platform
