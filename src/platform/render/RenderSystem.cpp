/*
 * Turns the registry's members into a RenderFrame and submits it to the backend. Prepare seeds the
 * registry, sorts a copy of the camera list, then fills, collects and orders one pass per camera.
 * Only after that does CollectScreen let the overlays add their drawing, and they may call back
 * into CollectInset for 3D views. The frame, the scratch lists and the order keepers are members
 * reused from frame to frame, so a frame returned by Prepare is overwritten by the next call.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/IScreenOverlay.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenTargets.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Screen.h"

namespace Platform
{
namespace
{
FrameLighting Lighting(const Light* _light, const RenderSettingsState& _settings)
{
  FrameLighting lighting;
  // With no light, the direction and colour keep FrameLighting's defaults and hasLight is false;
  // ambient and fog are filled in either way.
  lighting.hasLight = _light != nullptr;
  if (_light != nullptr)
  {
    lighting.lightDirection = glm::normalize(_light->transform().forward());
    lighting.lightColor = Vector3(_light->color) * _light->intensity;
  }
  lighting.ambient = Vector3(_settings.ambientLight);
  lighting.fog = _settings;
  lighting.fog.skybox.reset();  // the copy carries the fog values only
  return lighting;
}

void FillPass(CameraPass& _pass, const Camera& _camera, int _width, int _height, const RenderSettingsState& _settings)
{
  // The offset is applied after the world-to-camera matrix, so it shifts the picture along the
  // camera's own axes, not the world's.
  _pass.view = glm::translate(Matrix4(1.0F), -_camera.drawOffset) * _camera.worldToCameraMatrix();
  _pass.projection = _camera.projectionMatrix();
  _pass.position = _camera.transform().position();
  _pass.viewportX = static_cast<int>(_camera.rect.x * static_cast<float>(_width));
  // The views share the area above the screen's reserved bottom strip (a banner).
  const int reserved = std::clamp(Screen::reservedBottom(), 0, _height - 1);
  // With a height of 1080 and 80 reserved, 1000 rows remain: a rect with y 0.5 and height 0.5 gets
  // viewportY 80 + 500 = 580 and viewportHeight 500.
  const float viewHeight = static_cast<float>(_height - reserved);
  _pass.viewportY = reserved + static_cast<int>(_camera.rect.y * viewHeight);
  _pass.viewportWidth = std::max(static_cast<int>(_camera.rect.width * static_cast<float>(_width)), 1);
  _pass.viewportHeight = std::max(static_cast<int>(_camera.rect.height * viewHeight), 1);
  _pass.clear = _camera.clearFlags;
  _pass.clearColor = _camera.backgroundColor;
  if (_camera.clearFlags == Camera::eClearFlags::Skybox && _settings.skybox)
  {
    // A borrowed pointer: the settings keep the material alive, so replacing the skybox before the
    // frame is submitted could leave it dangling.
    _pass.sky = _settings.skybox.get();
  }
}

// Cameras by depth, equal depths in the order they joined. An insertion sort: a frame
// has a camera or two, and unlike std::stable_sort it takes no scratch memory.
void SortByDepth(std::vector<const Camera*>& _cameras)
{
  for (size_t i = 1; i < _cameras.size(); ++i)
  {
    const Camera* moving = _cameras[i];
    size_t j = i;
    // The strict comparison stops at an equal depth, which is what keeps ties in joining order.
    // Depths 1, 0, 1 become 0, 1, 1 with the two cameras of depth 1 unswapped.
    for (; j > 0 && moving->depth < _cameras[j - 1]->depth; --j)
    {
      _cameras[j] = _cameras[j - 1];
    }
    _cameras[j] = moving;
  }
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<IRenderBackend> _backend) : m_backend(std::move(_backend)) {}

RenderSystem* RenderSystem::Current()
{
  Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? engine->GetSystem<RenderSystem>() : nullptr;
}

const RenderFrame& RenderSystem::Prepare()
{
  // At least 1 in each direction, because FillPass clamps the reserved strip to the range 0 to
  // height - 1, which must not be inverted.
  m_frame.width = std::max(m_backend->width(), 1);
  m_frame.height = std::max(m_backend->height(), 1);
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr)
  {
    m_frame.Reset(0);
    return m_frame;
  }
  m_registry.Seed(*engine);
  // Sorting works on this copy, so the registry keeps its joining order.
  m_cameras = m_registry.cameras();
  SortByDepth(m_cameras);
  // Sizes the passes before the loop takes references to them. Pass i belongs to m_cameras[i], a
  // pairing CollectScreen relies on.
  m_frame.Reset(m_cameras.size());
  m_frame.lighting = Lighting(m_registry.light(), m_settings);
  for (size_t i = 0; i < m_cameras.size(); ++i)
  {
    const Camera* camera = m_cameras[i];
    CameraPass& pass = m_frame.passes[i];
    FillPass(pass, *camera, m_frame.width, m_frame.height, m_settings);
    const Transform& eye = camera->transform();
    DrawList list(m_frame, pass, {pass.position, eye.right(), eye.up(), eye.forward(), camera->viewProjectionMatrix()},
                  m_culling);
    for (const Renderer* renderer : m_registry.renderers())
    {
      // Tested per camera, so a renderer is collected once for each camera that draws its layer
      // and not at all when none does.
      if (camera->DrawsLayer(renderer->gameObject().GetLayer()))
      {
        renderer->Collect(list);
      }
    }
    for (const ParticleSystem* particles : m_registry.particles())
    {
      if (camera->DrawsLayer(particles->gameObject().GetLayer()))
      {
        particles->Collect(list);
      }
    }
    // Sorted only once renderers and particles are both in, so that they are ordered against each
    // other.
    OrderFor(m_passOrders, i).Sort(pass.items);
  }
  CollectScreen(*engine, m_cameras);
  return m_frame;
}

void RenderSystem::CollectScreen(Engine& _engine, const std::vector<const Camera*>& _cameras)
{
  _engine.GetSystems(m_overlays);
  if (m_overlays.empty())
  {
    return;
  }
  m_screenPasses.clear();
  for (size_t i = 0; i < _cameras.size(); ++i)
  {
    // The index is the camera's place in m_frame.passes, which matches because both follow the
    // same sorted list.
    m_screenPasses.emplace_back(_cameras[i], i);
  }
  ScreenTargets targets(m_frame, m_screenPasses, this);
  for (IScreenOverlay* overlay : m_overlays)
  {
    overlay->CollectScreen(targets);
  }
}

int RenderSystem::CollectInset(const InsetView& _view)
{
  // Taken before the append, so it is the new pass's own position. The caller stores it in
  // DrawItem::inset to say where the view is drawn.
  const int index = static_cast<int>(m_frame.insets.size());
  CameraPass& pass = m_frame.insets.emplace_back();
  pass.view = _view.View();
  pass.projection = _view.Projection();
  pass.position = _view.position;
  pass.viewportX = _view.x;
  pass.viewportY = _view.y;
  pass.viewportWidth = std::max(_view.width, 1);
  pass.viewportHeight = std::max(_view.height, 1);
  // Clearing depth alone keeps the interface already drawn under the rectangle, while the scene's
  // depth values cannot hide the preview.
  pass.clear = Camera::eClearFlags::Depth;
  const Matrix4 viewProjection = pass.projection * pass.view;
  const Quaternion& turn = _view.rotation;
  DrawList list(m_frame, pass,
                {_view.position, turn * Vector3(1.0F, 0.0F, 0.0F), turn * Vector3(0.0F, 1.0F, 0.0F),
                 turn * Vector3(0.0F, 0.0F, 1.0F), viewProjection},
                m_culling);
  for (const Renderer* renderer : m_registry.renderers())
  {
    const GameObject& object = renderer->gameObject();
    const int layer = object.GetLayer();
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 or
    // more is undefined. Layer 3 tests the bit with value 8.
    const bool onMask = layer >= 0 && layer < 32 && (_view.cullingMask & (1U << static_cast<uint32_t>(layer))) != 0;
    if (onMask && _view.Shows(object.transform()))
    {
      renderer->Collect(list);
    }
  }
  // A preview stands in the interface, not in the weather of the scene behind it.
  for (DrawItem& item : pass.items)
  {
    item.fog = false;
  }
  OrderFor(m_insetOrders, static_cast<size_t>(index)).Sort(pass.items);
  return index;
}

DrawOrder& RenderSystem::OrderFor(std::vector<DrawOrder>& _orders, size_t _pass)
{
  // Grows to fit and does not shrink, so a pass index finds the same keeper every frame. Growing
  // may move the elements, so use the returned reference before asking the same list for another.
  if (_orders.size() <= _pass)
  {
    _orders.resize(_pass + 1);
  }
  return _orders[_pass];
}

void RenderSystem::OnRender() { m_backend->Submit(Prepare()); }

RenderSettingsState& RenderSettings::State()
{
  // Looked up on every call, so the reference is good only as long as that render system; fetch it
  // again instead of keeping it.
  if (RenderSystem* system = RenderSystem::Current())
  {
    return system->settings();
  }
  static RenderSettingsState fallback;
  return fallback;
}
}  // namespace Platform
