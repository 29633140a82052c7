#pragma once
// RenderFrame: everything one frame draws, as plain records. The RenderSystem builds it
// from the scene's components on the CPU; a backend only turns it into GPU work (or, the
// null backend, counts it). Pointers in it are borrowed from the scene for the length
// of the submit call.

#include <cstdint>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace Platform
{
// One corner of camera-facing or flat geometry built each frame (particles, trails,
// text, decals), already in world space.
struct DynamicVertex
{
  Vector3 position{0.0F};
  Vector2 uv{0.0F};
  Vector4 color{1.0F};
};

// A quad as the two triangles (_a, _b, _c) and (_a, _c, _d) into _out[0..5]; the corners
// go round the quad in order.
inline void WriteQuad(DynamicVertex* _out, const DynamicVertex& _a, const DynamicVertex& _b, const DynamicVertex& _c,
                      const DynamicVertex& _d)
{
  _out[0] = _a;
  _out[1] = _b;
  _out[2] = _c;
  _out[3] = _a;
  _out[4] = _c;
  _out[5] = _d;
}

struct DrawItem
{
  const Mesh* mesh = nullptr;  // a mesh drawn with `model`; none for dynamic triangles
  uint32_t firstVertex = 0;    // dynamic triangles: a range of RenderFrame::dynamicVertices
  uint32_t vertexCount = 0;
  const Material* material = nullptr;
  const Texture* texture = nullptr;  // none: white
  Matrix4 model{1.0F};
  Vector4 color{1.0F};    // the base colour after the renderer's property block
  float distance = 0.0F;  // from the camera, for ordering
  bool lit = false;
  bool transparent = false;
  bool fog = true;
  uint32_t order = 0;  // place in its list as added: equal keys keep this order when sorted
  // Screen lists only: not a quad but the 3D view RenderFrame::insets[inset], drawn at
  // this place of the list (so the interface drawn after it covers it); -1 for none.
  int inset = -1;
};

struct CameraPass
{
  Matrix4 view{1.0F};
  Matrix4 projection{1.0F};
  Vector3 position{0.0F};
  int viewportX = 0;  // pixels from the bottom-left
  int viewportY = 0;
  int viewportWidth = 1;
  int viewportHeight = 1;
  Camera::eClearFlags clear = Camera::eClearFlags::Skybox;
  Vector4 clearColor{0.0F, 0.0F, 0.0F, 1.0F};
  const Material* sky = nullptr;  // drawn behind everything when set
  // Opaque surfaces first (nearest first), then transparent ones (farthest first).
  std::vector<DrawItem> items;
  // Flat drawing in frame pixels (origin lower-left) laid over this camera's view, in
  // list order: the interface canvases drawn through this camera.
  std::vector<DrawItem> screenItems;
  // Meshes left out of `items` because they lay wholly outside the view.
  uint32_t culled = 0;

  // Back to a new pass; the lists keep their storage.
  void Reset()
  {
    std::vector<DrawItem> keptItems = std::move(items);
    std::vector<DrawItem> keptScreenItems = std::move(screenItems);
    *this = CameraPass{};
    keptItems.clear();
    keptScreenItems.clear();
    items = std::move(keptItems);
    screenItems = std::move(keptScreenItems);
  }
};

struct FrameLighting
{
  bool hasLight = false;
  Vector3 lightDirection{0.0F, -1.0F, 0.0F};  // the way the light travels
  Vector3 lightColor{1.0F};                   // colour times intensity
  Vector3 ambient{0.35F};
  RenderSettingsState fog;  // only the fog fields are read
};

struct RenderFrame
{
  int width = 1;
  int height = 1;
  FrameLighting lighting;
  std::vector<CameraPass> passes;
  // Flat drawing in frame pixels over every camera's view, in list order: the screen
  // overlay canvases.
  std::vector<DrawItem> overlayItems;
  // 3D views inside the interface (a car preview in a screen's rectangle), each drawn
  // where a screen item names it: its viewport is the rectangle, it clears depth only.
  std::vector<CameraPass> insets;
  std::vector<DynamicVertex> dynamicVertices;

  void Clear()
  {
    passes.clear();
    overlayItems.clear();
    insets.clear();
    dynamicVertices.clear();
  }
  // A new frame of _passCount empty passes; every list keeps its storage, so a frame like
  // the last one allocates nothing.
  void Reset(size_t _passCount)
  {
    passes.resize(_passCount);
    for (CameraPass& pass : passes)
    {
      pass.Reset();
    }
    overlayItems.clear();
    insets.clear();
    dynamicVertices.clear();
  }
};

struct RenderStats
{
  int drawCalls = 0;  // every draw, the screen's included
  int triangles = 0;
  int passes = 0;
  int screenDrawCalls = 0;  // of which flat screen drawing (interface quads and texts)
};
}  // namespace Platform
