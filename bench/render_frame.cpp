// Preparing and submitting one race-sized frame (300 mesh renderers, 500 particles,
// 20 name labels): main-thread CPU time with the OpenGL backend as a ratio to the same
// frame with the null backend, draw calls per frame, and frames per second at 540 x 960
// with whatever GL the machine has (Mesa's software renderer under Xvfb in CI); then the
// same frames drawn straight into the window, as the player's window draws them, against
// frames kept in a framebuffer and copied to the window (what screenshots need).
// Run: SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" ./build/bench/bench_render_frame

#include <chrono>
#include <cstdio>
#include <memory>

#include <time.h>

#include "platform/render/Camera.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Window.h"

using namespace Platform;

namespace
{
constexpr int FRAMES = 200;
constexpr int MESHES = 300;
constexpr int PARTICLE_SYSTEMS = 10;
constexpr int PARTICLES_EACH = 50;
constexpr int LABELS = 20;

double ThreadSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BuildRaceScene()
{
  RenderSettings::SetSkybox(
      Material::SkyGradient("Sky", {0.2F, 0.4F, 0.9F, 1}, {0.8F, 0.9F, 1, 1}, {0.5F, 0.5F, 0.5F, 1}));
  RenderSettings::SetFog(true);
  GameObject* camera = GameObject::Create("Camera");
  camera->transform().SetPosition({0, 8, -10});
  camera->transform().LookAt({0, 0, 30});
  camera->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>();
  auto box = MeshBuilder::Box(Vector3(1.0F));
  auto sphere = MeshBuilder::Sphere(0.5F);
  const std::shared_ptr<Material> materials[] = {Material::Create("Red", {1, 0, 0, 1}),
                                                 Material::Create("Road", {0.3F, 0.3F, 0.3F, 1}),
                                                 Material::Create("Gold", {1, 0.8F, 0.1F, 1})};
  for (int i = 0; i < MESHES; ++i)
  {
    GameObject* object = GameObject::Create("Prop");
    object->transform().SetPosition(
        {static_cast<float>(i % 10) * 2.0F - 9.0F, 0.5F, static_cast<float>(i / 10) * 3.0F});
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(i % 3 == 0 ? sphere : box);
    renderer->SetSharedMaterial(materials[i % 3]);
  }
  for (int i = 0; i < PARTICLE_SYSTEMS; ++i)
  {
    GameObject* object = GameObject::Create("Effect");
    object->transform().SetPosition({static_cast<float>(i) * 2.0F - 9.0F, 1.0F, 10.0F});
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->main().playOnAwake = false;
    particles->main().startLifetime = MinMaxCurve::Of(1000.0F);
    particles->main().startSpeed = MinMaxCurve::Of(0.0F);
    particles->main().startSize = MinMaxCurve::Of(0.2F);
    particles->shape().radius = 1.0F;
    particles->Emit(PARTICLES_EACH);
  }
  for (int i = 0; i < LABELS; ++i)
  {
    GameObject* object = GameObject::Create("Name");
    object->transform().SetPosition({static_cast<float>(i % 5) * 4.0F - 8.0F, 2.0F, static_cast<float>(i) * 4.0F});
    object->AddComponent<TextLabel>()->text = "Driver " + std::to_string(i + 1);
  }
}

struct Measure
{
  double cpuPerFrame = 0.0;
  double wallPerFrame = 0.0;
  RenderStats stats;
};

Measure Run(RenderSystem& _render)
{
  for (int i = 0; i < 10; ++i)
  {
    _render.OnRender();  // warm caches and GPU copies
  }
  const double cpuStart = ThreadSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  for (int i = 0; i < FRAMES; ++i)
  {
    _render.OnRender();
  }
  Measure measure;
  measure.cpuPerFrame = (ThreadSeconds() - cpuStart) / FRAMES;
  measure.wallPerFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count() / FRAMES;
  measure.stats = _render.lastStats();
  return measure;
}
}  // namespace

int main()
{
  Measure null;
  {
    Engine engine;
    auto& render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    BuildRaceScene();
    null = Run(render);
  }
  std::printf("null backend: %.3f ms CPU per frame, %d draw calls, %d triangles\n", null.cpuPerFrame * 1e3,
              null.stats.drawCalls, null.stats.triangles);

  std::string why;
  WindowSettings settings;
  settings.vsync = false;
  std::unique_ptr<Window> window = Window::Open(settings, why);
  if (!window)
  {
    settings.offscreen = true;
    window = Window::Open(settings, why);
  }
  if (!window)
  {
    std::printf("opengl backend: not measured, no GL context (%s)\n", why.c_str());
    return 0;
  }
  const std::string version = window->glVersion();
  Engine engine;
  Window& opened = engine.AddSystem(std::move(window));
  auto& render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<GLRenderBackend>(opened)));
  BuildRaceScene();
  const Measure gl = Run(render);
  std::printf("opengl backend (%s): %.3f ms CPU per frame on the main thread, %d draw calls\n", version.c_str(),
              gl.cpuPerFrame * 1e3, gl.stats.drawCalls);
  std::printf("ratio opengl/null CPU per frame: %.2f\n", gl.cpuPerFrame / null.cpuPerFrame);
  std::printf("frames per second at %dx%d (reported, not a pass/fail): %.1f\n", opened.drawableWidth(),
              opened.drawableHeight(), 1.0 / gl.wallPerFrame);
  // The player's window: frames drawn straight into it, none kept for a screenshot.
  render.KeepFrames(false);
  const Measure straight = Run(render);
  std::printf(
      "opengl backend, frames straight to the window: %.3f ms CPU per frame (kept and copied / straight: %.2f)\n",
      straight.cpuPerFrame * 1e3, gl.cpuPerFrame / straight.cpuPerFrame);
  return 0;
}
