// The signature of a frame: the same records give the same signature (placements to far
// below a pixel), and a change to
// anything a backend draws from (a record, a mesh or texture edited in place, a
// material's blend, a sky's colour, the lighting) gives another.

#include <functional>

#include <gtest/gtest.h>

#include "platform/render/FrameSignature.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Texture.h"

namespace
{
using namespace Platform;

struct Scene
{
  Mesh mesh{"cube"};
  Texture texture{PixelImage(2, 2), "tile"};
  Material material{"surface"};
  Material sky{"sky", Material::eShader::SkyGradient};
  RenderFrame frame;

  Scene()
  {
    mesh.SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    sky.SetColor(Material::TOP_COLOR, {0.2F, 0.4F, 0.9F, 1.0F});
    frame.width = 540;
    frame.height = 960;
    frame.passes.resize(1);
    CameraPass& pass = frame.passes[0];
    pass.sky = &sky;
    pass.items.push_back({&mesh, 0, 0, &material, &texture});
    DrawItem text;
    text.material = &material;
    text.vertexCount = 3;
    pass.screenItems.push_back(text);
    frame.dynamicVertices.resize(3);
  }
};

TEST(FrameSignatureTest, TheSameFrameGivesTheSameSignatureAndNeitherOrderingKeysNorUlpsCount)
{
  Scene scene;
  const uint64_t first = FrameSignature::Of(scene.frame);
  EXPECT_EQ(FrameSignature::Of(scene.frame), first);
  scene.frame.passes[0].items[0].distance = 12.0F;  // how it was sorted, not what is drawn
  scene.frame.passes[0].items[0].order = 7;
  EXPECT_EQ(FrameSignature::Of(scene.frame), first);
  // A camera settling moves by a few ulps a frame: far below a pixel, the same picture.
  scene.frame.passes[0].view[3].x = 0.25F + 2e-7F;
  const uint64_t settling = FrameSignature::Of(scene.frame);
  scene.frame.passes[0].view[3].x = 0.25F + 4e-7F;
  EXPECT_EQ(FrameSignature::Of(scene.frame), settling);
}

TEST(FrameSignatureTest, AChangeToAnythingDrawnChangesTheSignature)
{
  const std::pair<const char*, std::function<void(Scene&)>> changes[] = {
      {"the frame's size", [](Scene& _s) { _s.frame.height = 961; }},
      {"a model moved", [](Scene& _s) { _s.frame.passes[0].items[0].model[3].x = 0.001F; }},
      {"a colour", [](Scene& _s) { _s.frame.passes[0].items[0].color.a = 0.5F; }},
      {"an item added", [](Scene& _s) { _s.frame.passes[0].items.push_back(_s.frame.passes[0].items[0]); }},
      {"an item lit", [](Scene& _s) { _s.frame.passes[0].items[0].lit = true; }},
      {"the mesh edited in place",
       [](Scene& _s) {
         _s.mesh.SetGeometry({{0, 0, 0}, {2, 0, 0}, {0, 1, 0}}, {0, 1, 2});
       }},
      {"the texture's image replaced", [](Scene& _s) { _s.texture.SetImage(PixelImage(2, 2)); }},
      {"another texture", [](Scene& _s) { _s.frame.passes[0].items[0].texture = nullptr; }},
      {"the material's blend", [](Scene& _s) { _s.material.blend = Material::eBlend::Additive; }},
      {"the sky's colour",
       [](Scene& _s) {
         _s.sky.SetColor(Material::TOP_COLOR, {1, 0, 0, 1});
       }},
      {"the camera", [](Scene& _s) { _s.frame.passes[0].view[3].z = -1.0F; }},
      {"the viewport", [](Scene& _s) { _s.frame.passes[0].viewportWidth = 2; }},
      {"the fog", [](Scene& _s) { _s.frame.lighting.fog.fogEndDistance = 200.0F; }},
      {"the light", [](Scene& _s) { _s.frame.lighting.hasLight = true; }},
      {"a text vertex", [](Scene& _s) { _s.frame.dynamicVertices[2].uv.y = 0.25F; }},
      {"an interface item's range", [](Scene& _s) { _s.frame.passes[0].screenItems[0].firstVertex = 1; }},
      {"an overlay item", [](Scene& _s) { _s.frame.overlayItems.push_back(_s.frame.passes[0].screenItems[0]); }},
      {"an inset view", [](Scene& _s) { _s.frame.insets.emplace_back(); }},
  };
  for (const auto& [name, change] : changes)
  {
    SCOPED_TRACE(name);
    Scene scene;
    const uint64_t before = FrameSignature::Of(scene.frame);
    change(scene);
    EXPECT_NE(FrameSignature::Of(scene.frame), before);
  }
}
}  // namespace
