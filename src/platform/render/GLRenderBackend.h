#pragma once
// GLRenderBackend: draws RenderFrames with OpenGL 3.3 core (through libepoxy) into the
// game window. A frame to be kept for a screenshot is drawn into an offscreen framebuffer
// of the window's drawable size and copied to the window, so that it can be read back
// later; every frame is, unless KeepFrames(false) lets frames go straight into the
// window's own buffer (the player's window: no copy of every frame), when only a frame
// asked for by KeepNextFrame is kept. The frame is cleared once, by its first camera when
// that one clears the whole frame, else before it. GPU copies of meshes and textures are
// kept by their ids and dropped when no frame has used them for a while. The window owns
// the GL context and outlives this.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/IRenderBackend.h"

namespace Platform
{
class Window;

class GLRenderBackend final : public IRenderBackend
{
 public:
  explicit GLRenderBackend(Window& _window);
  ~GLRenderBackend() override;
  GLRenderBackend(const GLRenderBackend&) = delete;
  GLRenderBackend& operator=(const GLRenderBackend&) = delete;

  // False when a program failed to build (reported); Submit then draws nothing.
  bool ready() const { return m_ready; }
  const char* name() const override { return "opengl"; }
  int width() const override;
  int height() const override;
  void Submit(const RenderFrame& _frame) override;
  PixelImage Capture() override;
  RenderStats lastStats() const override { return m_stats; }
  void KeepFrames(bool _every) override { m_keepEvery = _every; }
  void KeepNextFrame() override { m_keepNext = true; }
  // Whether the last frame was drawn into the framebuffer that Capture reads.
  bool lastFrameKept() const { return m_lastKept; }

 private:
  struct GpuMesh
  {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
  };
  struct GpuTexture
  {
    GLuint name = 0;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
  };
  struct SurfaceUniforms
  {
    GLint model, view, viewProjection, normalMatrix, baseColor, texture, lit;
    GLint lightDirection, lightColor, ambient, fogMode, fogColor, fogParams;
  };
  struct SkyUniforms
  {
    GLint inverseViewProjection, cameraPosition, top, horizon, bottom;
  };

  bool BuildPrograms();
  void EnsureTarget(int _width, int _height);
  // Binds where this frame is drawn (the kept framebuffer or the window's) and clears it
  // unless the first camera clears all of it.
  void BeginFrame(const RenderFrame& _frame, bool _keep);
  void DrawPass(const CameraPass& _pass);
  void DrawSky(const CameraPass& _pass);
  void DrawScreen(const std::vector<Platform::DrawItem>& _items);
  void BeginScreen();
  void DrawItem(const Platform::DrawItem& _item);
  void SetBlend(const Material& _material);
  void UploadDynamic(const RenderFrame& _frame);
  GpuMesh& MeshFor(const Mesh& _mesh);
  GLuint TextureFor(const Texture* _texture);
  void EvictUnused();

  Window& m_window;
  bool m_ready = false;
  GLuint m_surfaceProgram = 0;
  GLuint m_skyProgram = 0;
  SurfaceUniforms m_surface{};
  SkyUniforms m_sky{};
  GLuint m_emptyVao = 0;
  GLuint m_dynamicVao = 0;
  GLuint m_dynamicVbo = 0;
  size_t m_dynamicCapacity = 0;
  GLuint m_whiteTexture = 0;
  GLuint m_framebuffer = 0;
  GLuint m_colorBuffer = 0;
  GLuint m_depthBuffer = 0;
  int m_targetWidth = 0;
  const RenderFrame* m_submitted = nullptr;  // the frame being drawn, during Submit only
  int m_targetHeight = 0;
  int m_frameWidth = 1;  // of the frame being drawn
  int m_frameHeight = 1;
  bool m_keepEvery = true;
  bool m_keepNext = false;
  bool m_lastKept = false;
  uint64_t m_frameNumber = 0;
  std::unordered_map<uint64_t, GpuMesh> m_meshes;
  std::unordered_map<uint64_t, GpuTexture> m_textures;
  RenderStats m_stats;
  int m_fogMode = 0;  // 0 off, else the fog mode + 1, for this frame
  bool m_reportedError = false;
};
}  // namespace Platform
