#pragma once
// RenderSystem: the EngineSystem that draws the world after the late updates. Each frame
// it takes the active cameras, the light and every enabled renderer and particle system
// from its RenderRegistry (which they join and leave themselves), asks each to add its drawing for each camera whose
// culling mask holds its layer, and hands the finished RenderFrame to its backend. The engine's screen overlay (the
// interface, an IScreenOverlay system) then adds its flat drawing over the cameras' views. It owns the backend and the
// scene's RenderSettings values; the backend never sees a component. Views the interface
// asks for inside its rectangles (InsetView) are gathered the same way, as the frame's insets.

#include <memory>
#include <utility>
#include <vector>

#include "platform/render/DrawOrder.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/InsetView.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/EngineSystem.h"

namespace Platform
{
class Camera;
class Engine;
class IScreenOverlay;

class RenderSystem final : public EngineSystem, public IInsetCollector
{
 public:
  explicit RenderSystem(std::unique_ptr<IRenderBackend> _backend);
  // The current engine's render system, or none.
  static RenderSystem* Current();

  void OnRender() override;
  // Builds the frame without submitting it (benchmarks time the two halves apart).
  const RenderFrame& Prepare();

  IRenderBackend& backend() { return *m_backend; }
  RenderSettingsState& settings() { return m_settings; }
  RenderRegistry& registry() { return m_registry; }
  const RenderFrame& lastFrame() const { return m_frame; }
  RenderStats lastStats() const { return m_backend->lastStats(); }
  // Whether meshes wholly outside a view are left out of the frame (on unless a test or a
  // benchmark compares the picture without it).
  bool culling() const { return m_culling; }
  void SetCulling(bool _culling) { m_culling = _culling; }
  // The last drawn frame's pixels; empty (reported) with the null backend, or when that
  // frame went straight to the window (see IRenderBackend::KeepFrames).
  PixelImage CaptureScreenshot() { return m_backend->Capture(); }
  // Keep every frame readable for CaptureScreenshot, or let frames go straight to the window.
  void KeepFrames(bool _every) { m_backend->KeepFrames(_every); }
  // Keep the next frame readable: a screenshot asked for before that frame is drawn.
  void KeepNextFrame() { m_backend->KeepNextFrame(); }
  // The interface's 3D views (InsetView), collected while the screen is gathered.
  int CollectInset(const InsetView& _view) override;

 private:
  void CollectScreen(Engine& _engine, const std::vector<const Camera*>& _cameras);
  // The order keeper of pass _pass (a camera's by depth, or an inset's), made when missing.
  static DrawOrder& OrderFor(std::vector<DrawOrder>& _orders, size_t _pass);

  std::unique_ptr<IRenderBackend> m_backend;
  RenderSettingsState m_settings;
  RenderRegistry m_registry;
  bool m_culling = true;
  std::vector<const Camera*> m_cameras;  // this frame's, by depth
  std::vector<std::pair<const Camera*, size_t>> m_screenPasses;
  std::vector<IScreenOverlay*> m_overlays;  // this frame's, in the engine's order
  RenderFrame m_frame;                      // reused every frame to keep its storage
  std::vector<DrawOrder> m_passOrders;      // one per camera pass, by depth
  std::vector<DrawOrder> m_insetOrders;     // one per inset, in the order asked
};
}  // namespace Platform
