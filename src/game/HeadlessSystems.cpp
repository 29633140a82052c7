/*
 * Registers rendering, input and the interface with an engine, in that order, and returns the
 * render system that the engine now holds.
 */
#include "game/HeadlessSystems.h"

#include <memory>

#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InputSystem.h"
#include "platform/ui/UISystem.h"

namespace Morvel
{
Platform::RenderSystem& HeadlessSystems::AddTo(Platform::Engine& _engine)
{
  auto& render =
      _engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::make_unique<Platform::NullRenderBackend>()));
  _engine.AddSystem(std::make_unique<Platform::InputSystem>());
  // The result is dropped: the call itself brings the interface system in.
  Platform::UISystem::Of(_engine);
  return render;
}
}  // namespace Morvel
