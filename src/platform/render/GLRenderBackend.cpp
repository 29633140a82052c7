/*
 * Turns one RenderFrame at a time into OpenGL calls and presents the result in the window. Submit
 * picks the target, uploads the frame's loose vertices, sets the uniforms shared by the frame,
 * then runs the camera passes in order and the overlay last. Passes and flat interface lists call
 * each other, because a list entry can stand for a whole 3D view, so each sets up the GL state it
 * needs again. Draws find their GPU copies through caches that upload on first use or on a changed
 * version. The frame number stamps those copies so that idle ones can be released.
 */
#include "platform/render/GLRenderBackend.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GLShaderSources.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Window.h"

namespace Platform
{
namespace
{
// GPU copies unused for this many frames are released.
constexpr uint64_t EVICT_AFTER_FRAMES = 300;
// 12 floats make 48 bytes. MeshFor's interleaving and its attribute sizes (3 + 3 + 2 + 4) must add
// up to the same 12, or each vertex after the first is read from the wrong place.
constexpr GLsizei MESH_STRIDE = 12 * sizeof(float);  // position, normal, uv, colour
constexpr GLsizei DYNAMIC_STRIDE = sizeof(DynamicVertex);

// Returns 0 on failure and leaves the driver's message in _log, cut to what fits in 1024 bytes. On
// success the caller owns the shader and _log is untouched.
GLuint Compile(GLenum _stage, const char* _source, std::string& _log)
{
  const GLuint shader = glCreateShader(_stage);
  glShaderSource(shader, 1, &_source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0)
  {
    char text[1024] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    _log = text;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* _vertex, const char* _fragment, const char* _name)
{
  std::string log;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, _vertex, log);
  // The fragment stage is skipped once the vertex stage has failed, so the log holds the message
  // of the stage that broke.
  const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, _fragment, log) : 0;
  if (vertex == 0 || fragment == 0)
  {
    Console::Error(std::string("Renderer: the ") + _name + " shader did not compile: " + log);
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // A shader attached to a program is only marked for deletion here; GL frees it when the program
  // goes, so no handles need to be kept.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0)
  {
    char text[1024] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    Console::Error(std::string("Renderer: the ") + _name + " shader did not link: " + text);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void ClearColor(const Vector4& _color) { glClearColor(_color.r, _color.g, _color.b, _color.a); }
}  // namespace

// Needs the window's GL context to be current. The vertex arrays, the buffer and the white texture
// are made even if the programs fail, while the offscreen target waits until a frame is first
// kept.
GLRenderBackend::GLRenderBackend(Window& _window) : m_window(_window)
{
  m_ready = BuildPrograms();
  glGenVertexArrays(1, &m_emptyVao);
  glGenVertexArrays(1, &m_dynamicVao);
  glGenBuffers(1, &m_dynamicVbo);
  glBindVertexArray(m_dynamicVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_dynamicVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, DYNAMIC_STRIDE,
                        reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
  // Dynamic vertices carry no normal, so attribute 1 reads one constant, straight up, instead of
  // an array.
  glDisableVertexAttribArray(1);
  glVertexAttrib3f(1, 0.0F, 1.0F, 0.0F);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, DYNAMIC_STRIDE, reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, DYNAMIC_STRIDE,
                        reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_whiteTexture);
  glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and with this single level the texture would
  // count as incomplete; a filter without mipmaps is therefore required.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// GL ignores the name 0 in these deletes, so a target that was never created or a program that
// failed to link needs no check.
GLRenderBackend::~GLRenderBackend()
{
  for (auto& [id, mesh] : m_meshes)
  {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ebo);
  }
  for (auto& [id, texture] : m_textures)
  {
    glDeleteTextures(1, &texture.name);
  }
  glDeleteTextures(1, &m_whiteTexture);
  glDeleteBuffers(1, &m_dynamicVbo);
  glDeleteVertexArrays(1, &m_dynamicVao);
  glDeleteVertexArrays(1, &m_emptyVao);
  glDeleteRenderbuffers(1, &m_colorBuffer);
  glDeleteRenderbuffers(1, &m_depthBuffer);
  glDeleteFramebuffers(1, &m_framebuffer);
  glDeleteProgram(m_surfaceProgram);
  glDeleteProgram(m_skyProgram);
}

// Succeeds only if both programs link. After a failure the one that did link stays in its member
// and is released by the destructor.
bool GLRenderBackend::BuildPrograms()
{
  m_surfaceProgram = Link(GLShaderSources::SURFACE_VERTEX, GLShaderSources::SURFACE_FRAGMENT, "surface");
  m_skyProgram = Link(GLShaderSources::SKY_VERTEX, GLShaderSources::SKY_FRAGMENT, "sky");
  if (m_surfaceProgram == 0 || m_skyProgram == 0)
  {
    return false;
  }
  const auto at = [this](const char* _name) { return glGetUniformLocation(m_surfaceProgram, _name); };
  // Filled by position: the names must stand in the same order as the fields of SurfaceUniforms.
  // Two swapped entries would still compile and send values to the wrong uniform. A name the
  // linked program doesn't use gives -1, which the glUniform calls ignore.
  m_surface = {at("uModel"),   at("uView"),     at("uViewProjection"), at("uNormalMatrix"), at("uBaseColor"),
               at("uTexture"), at("uLit"),      at("uLightDirection"), at("uLightColor"),   at("uAmbient"),
               at("uFogMode"), at("uFogColor"), at("uFogParams")};
  const auto sky = [this](const char* _name) { return glGetUniformLocation(m_skyProgram, _name); };
  m_sky = {sky("uInverseViewProjection"), sky("uCameraPosition"), sky("uTop"), sky("uHorizon"), sky("uBottom")};
  return true;
}

int GLRenderBackend::width() const { return m_window.drawableWidth(); }
int GLRenderBackend::height() const { return m_window.drawableHeight(); }

// Creates the three objects once and afterwards only gives the renderbuffers new storage when the
// size changes. The new storage has undefined contents, so the frame must be cleared or fully
// covered before it is copied or read.
void GLRenderBackend::EnsureTarget(int _width, int _height)
{
  if (m_framebuffer != 0 && _width == m_targetWidth && _height == m_targetHeight)
  {
    return;
  }
  if (m_framebuffer == 0)
  {
    glGenFramebuffers(1, &m_framebuffer);
    glGenRenderbuffers(1, &m_colorBuffer);
    glGenRenderbuffers(1, &m_depthBuffer);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, m_colorBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
  glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
  glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
  {
    Console::Error("Renderer: the frame target is incomplete");
  }
  // Recorded even after an incomplete result, so the error is reported once per size and not on
  // every frame.
  m_targetWidth = _width;
  m_targetHeight = _height;
}

void GLRenderBackend::BeginFrame(const RenderFrame& _frame, bool _keep)
{
  // At least one pixel each way: BeginScreen divides by these sizes through glm::ortho, and a zero
  // would give an unusable matrix.
  m_frameWidth = std::max(_frame.width, 1);
  m_frameHeight = std::max(_frame.height, 1);
  if (_keep)
  {
    EnsureTarget(m_frameWidth, m_frameHeight);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _keep ? m_framebuffer : 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, m_frameWidth, m_frameHeight);
  // glClear obeys the depth mask and the scissor box, so both are reset before any clearing.
  glDepthMask(GL_TRUE);
  // A first camera that clears colour and depth over the whole frame leaves nothing of the
  // last frame: a clear before it would only be done twice.
  const CameraPass* first = _frame.passes.empty() ? nullptr : &_frame.passes.front();
  // In a 1280x720 frame, a first camera at 0,0 with 1280x720 passes the test and the clear below
  // is skipped. One 640 wide fails it, as 0 + 640 < 1280, and the rest of the frame would
  // otherwise keep old pixels. m_ready is part of the test because without programs no pass runs
  // to do the clearing.
  const bool firstClearsAll =
      first != nullptr && m_ready &&
      (first->clear == Camera::eClearFlags::Skybox || first->clear == Camera::eClearFlags::SolidColor) &&
      first->viewportX <= 0 && first->viewportY <= 0 && first->viewportX + first->viewportWidth >= m_frameWidth &&
      first->viewportY + first->viewportHeight >= m_frameHeight;
  if (!firstClearsAll)
  {
    ClearColor(Vector4(0.0F, 0.0F, 0.0F, 1.0F));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

// The frame must stay alive and unchanged until this returns, since the passes read its lists and
// insets directly. Without programs the frame is still cleared, presented and counted.
void GLRenderBackend::Submit(const RenderFrame& _frame)
{
  ++m_frameNumber;
  m_stats = NullRenderBackend::Count(_frame);
  // The one-frame request is used up here whether or not every frame is kept, so it never carries
  // over to a later frame.
  const bool keep = m_keepEvery || m_keepNext;
  m_keepNext = false;
  BeginFrame(_frame, keep);
  if (m_ready)
  {
    m_submitted = &_frame;
    UploadDynamic(_frame);
    // Uniform values belong to the program, so those set here hold for every pass and inset of the
    // frame, even after DrawSky has switched programs in between.
    glUseProgram(m_surfaceProgram);
    const FrameLighting& light = _frame.lighting;
    glUniform3fv(m_surface.lightDirection, 1, glm::value_ptr(light.lightDirection));
    const Vector3 lightColor = light.hasLight ? light.lightColor : Vector3(0.0F);
    glUniform3fv(m_surface.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(m_surface.ambient, 1, glm::value_ptr(light.ambient));
    glUniform3fv(m_surface.fogColor, 1, glm::value_ptr(Vector3(light.fog.fogColor)));
    glUniform3f(m_surface.fogParams, light.fog.fogStartDistance, light.fog.fogEndDistance, light.fog.fogDensity);
    glUniform1i(m_surface.texture, 0);
    // Shifted by one so that 0 can mean no fog: a fogMode whose value is 1 is sent as 2. DrawItem
    // sends 0 for items that opt out.
    m_fogMode = light.fog.fog ? static_cast<int>(light.fog.fogMode) + 1 : 0;
    for (const CameraPass& pass : _frame.passes)
    {
      DrawPass(pass);
    }
    DrawScreen(_frame.overlayItems);
    m_submitted = nullptr;
  }
  // The scissor box also clips blits, and the last pass may have left its own viewport there; the
  // copy to the window would then be cut to that area.
  glDisable(GL_SCISSOR_TEST);
  if (keep)
  {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_frameWidth, m_frameHeight, 0, 0, m_frameWidth, m_frameHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  m_lastKept = keep;
  m_window.Present();
  if (const GLenum error = glGetError(); error != GL_NO_ERROR && !m_reportedError)
  {
    m_reportedError = true;  // once: a broken driver would otherwise fill the log
    Console::Error("Renderer: OpenGL error " + std::to_string(error));
  }
  // Sweeping every 60th frame means a copy can outlive the limit a little. One last used in frame
  // 10 is 290 frames old at frame 300 and stays, then 350 old at frame 360 and goes.
  if (m_frameNumber % 60 == 0)
  {
    EvictUnused();
  }
}

// Must run before any item without a mesh is drawn, because such items index into this buffer. An
// empty list leaves the old storage alone.
void GLRenderBackend::UploadDynamic(const RenderFrame& _frame)
{
  if (_frame.dynamicVertices.empty())
  {
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, m_dynamicVbo);
  const size_t bytes = _frame.dynamicVertices.size() * sizeof(DynamicVertex);
  // Grows at least twofold and never shrinks. With 36,000 bytes of capacity, a frame needing
  // 39,600 gets 72,000, so a slowly growing frame doesn't raise the size each time. The buffer
  // keeps its name, so the pointers stored in m_dynamicVao stay valid.
  if (bytes > m_dynamicCapacity)
  {
    m_dynamicCapacity = std::max(bytes, m_dynamicCapacity * 2);
  }
  // Orphan the old storage so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_dynamicCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _frame.dynamicVertices.data());
}

// Draws one camera's view: clear, sky, items in list order, then its flat items. Also used for
// insets, so it can run in the middle of a DrawScreen list and must not count on the state it
// finds.
void GLRenderBackend::DrawPass(const CameraPass& _pass)
{
  glViewport(_pass.viewportX, _pass.viewportY, _pass.viewportWidth, _pass.viewportHeight);
  glEnable(GL_SCISSOR_TEST);
  // The viewport alone doesn't limit glClear; the scissor box keeps this camera's clear off the
  // pixels of the others.
  glScissor(_pass.viewportX, _pass.viewportY, _pass.viewportWidth, _pass.viewportHeight);
  glDepthMask(GL_TRUE);
  switch (_pass.clear)
  {
    case Camera::eClearFlags::Skybox:
    case Camera::eClearFlags::SolidColor:
      ClearColor(_pass.clearColor);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::eClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::eClearFlags::Nothing:
      break;
  }
  if (_pass.sky != nullptr)
  {
    DrawSky(_pass);
  }
  // DrawSky leaves its own program bound and the depth test off, so both are set again before the
  // items.
  glUseProgram(m_surfaceProgram);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  const Matrix4 viewProjection = _pass.projection * _pass.view;
  glUniformMatrix4fv(m_surface.view, 1, GL_FALSE, glm::value_ptr(_pass.view));
  glUniformMatrix4fv(m_surface.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  for (const Platform::DrawItem& item : _pass.items)
  {
    DrawItem(item);
  }
  // The last item may have been a blended one, which turns depth writes off; the next depth clear
  // would then do nothing.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawScreen(_pass.screenItems);
}

void GLRenderBackend::BeginScreen()
{
  // Frame pixels, origin lower-left, over the whole frame; later items cover earlier ones.
  glViewport(0, 0, m_frameWidth, m_frameHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(m_surfaceProgram);
  // Maps frame pixels to clip space: in a frame 1280 wide, x = 640 lands on 0 and x = 1280 on 1.
  const Matrix4 pixels =
      glm::ortho(0.0F, static_cast<float>(m_frameWidth), 0.0F, static_cast<float>(m_frameHeight), -1.0F, 1.0F);
  glUniformMatrix4fv(m_surface.view, 1, GL_FALSE, glm::value_ptr(Matrix4(1.0F)));
  glUniformMatrix4fv(m_surface.viewProjection, 1, GL_FALSE, glm::value_ptr(pixels));
}

// Draws a flat list in order, with no depth test, so order alone decides what covers what. An
// inset index outside the frame's list is skipped.
void GLRenderBackend::DrawScreen(const std::vector<Platform::DrawItem>& _items)
{
  if (_items.empty())
  {
    return;
  }
  BeginScreen();
  for (const Platform::DrawItem& item : _items)
  {
    if (item.inset < 0)
    {
      DrawItem(item);
      continue;
    }
    // A 3D view inside the interface: drawn here in the list's order, then back to flat.
    if (m_submitted != nullptr && static_cast<size_t>(item.inset) < m_submitted->insets.size())
    {
      glDisable(GL_BLEND);
      DrawPass(m_submitted->insets[static_cast<size_t>(item.inset)]);
      // The inset's pass left its own viewport, matrices, scissor box and depth test behind; the
      // flat items after it need the pixel set-up again.
      BeginScreen();
    }
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// The caller must have checked that _pass.sky is set. Runs before the items and neither tests nor
// writes depth, so everything drawn later in the pass can cover it.
void GLRenderBackend::DrawSky(const CameraPass& _pass)
{
  glUseProgram(m_skyProgram);
  const Matrix4 inverse = glm::inverse(_pass.projection * _pass.view);
  glUniformMatrix4fv(m_sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(m_sky.cameraPosition, 1, glm::value_ptr(_pass.position));
  glUniform4fv(m_sky.top, 1, glm::value_ptr(_pass.sky->GetColor(Material::TOP_COLOR)));
  glUniform4fv(m_sky.horizon, 1, glm::value_ptr(_pass.sky->GetColor(Material::HORIZON_COLOR)));
  glUniform4fv(m_sky.bottom, 1, glm::value_ptr(_pass.sky->GetColor(Material::BOTTOM_COLOR)));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  // The draw reads no vertex arrays, but a core profile still demands a bound vertex array object.
  glBindVertexArray(m_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// Sets blending and depth writes together. Blended surfaces are still tested against depth but
// don't write it, so one drawn first doesn't hide another drawn later behind it.
void GLRenderBackend::SetBlend(const Material& _material)
{
  switch (_material.blend)
  {
    case Material::eBlend::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case Material::eBlend::AlphaBlend:
      glEnable(GL_BLEND);
      // The frame stays opaque: blending never lowers the target's alpha.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
    case Material::eBlend::Additive:
      glEnable(GL_BLEND);
      // The source is scaled by its alpha and added on top: at alpha 0.5 half of its colour is
      // added, and what was there is not dimmed.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

// Expects the surface program bound and the view matrices set by DrawPass or BeginScreen. The item
// must have a material. With a mesh it draws that mesh's indexed triangles, otherwise a range of
// the vertices uploaded by UploadDynamic.
void GLRenderBackend::DrawItem(const Platform::DrawItem& _item)
{
  SetBlend(*_item.material);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureFor(_item.texture));
  glUniform4fv(m_surface.baseColor, 1, glm::value_ptr(_item.color));
  glUniform1i(m_surface.lit, _item.lit ? 1 : 0);
  glUniform1i(m_surface.fogMode, _item.fog ? m_fogMode : 0);
  glUniformMatrix4fv(m_surface.model, 1, GL_FALSE, glm::value_ptr(_item.model));
  if (_item.mesh != nullptr)
  {
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale:
    // stretching x by 2 must shrink a normal's x to a half, where the model matrix itself would
    // double it.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(_item.model)));
    glUniformMatrix3fv(m_surface.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    GpuMesh& mesh = MeshFor(*_item.mesh);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  else
  {
    glUniformMatrix3fv(m_surface.normalMatrix, 1, GL_FALSE, glm::value_ptr(glm::mat3(1.0F)));
    glBindVertexArray(m_dynamicVao);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(_item.firstVertex), static_cast<GLsizei>(_item.vertexCount));
  }
}

// Returns an up-to-date GPU copy, uploading when the mesh is new or its version has moved on. The
// reference stays good while other meshes are added, as unordered_map doesn't move its elements,
// but not past the copy's eviction.
GLRenderBackend::GpuMesh& GLRenderBackend::MeshFor(const Mesh& _mesh)
{
  GpuMesh& gpu = m_meshes[_mesh.id()];
  gpu.lastFrame = m_frameNumber;
  // The vao check matters for a fresh entry: its version starts at 0 and could match a mesh that
  // is also at 0 before anything was uploaded.
  if (gpu.vao != 0 && gpu.version == _mesh.version())
  {
    return gpu;
  }
  if (gpu.vao == 0)
  {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
  }
  const size_t count = _mesh.vertices().size();
  std::vector<float> interleaved;
  interleaved.reserve(count * 12);
  for (size_t i = 0; i < count; ++i)
  {
    const Vector3& p = _mesh.vertices()[i];
    // Each attribute list may be shorter than the positions or empty; the vertices beyond its end
    // get an upward normal, uv 0,0 and opaque white.
    const Vector3 n = i < _mesh.normals().size() ? _mesh.normals()[i] : Axis::UP;
    const Vector2 uv = i < _mesh.uv().size() ? _mesh.uv()[i] : Vector2(0.0F);
    const Vector4 c = i < _mesh.colors().size() ? _mesh.colors()[i] : Vector4(1.0F);
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  // The index buffer binding is stored in the bound vertex array, which is why DrawItem only has
  // to bind the vao. Binding it before gpu.vao would attach it to some other array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_mesh.triangles().size() * sizeof(uint32_t)),
               _mesh.triangles().data(), GL_STATIC_DRAW);
  const GLint sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint attribute = 0; attribute < 4; ++attribute)
  {
    // The offsets come to 0, 3, 6 and 8 floats, that is 0, 12, 24 and 32 bytes into each 48-byte
    // vertex.
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, MESH_STRIDE,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(sizes[attribute]);
  }
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(_mesh.triangles().size());
  gpu.version = _mesh.version();
  return gpu;
}

// Gives a texture name that can be bound at once: the white texel when there is no image,
// otherwise the cached copy, uploaded again if its version differs. An upload binds to the active
// unit, which DrawItem has set to 0.
GLuint GLRenderBackend::TextureFor(const Texture* _texture)
{
  if (_texture == nullptr || _texture->image().empty())
  {
    return m_whiteTexture;
  }
  GpuTexture& gpu = m_textures[_texture->id()];
  gpu.lastFrame = m_frameNumber;
  if (gpu.name != 0 && gpu.version == _texture->version())
  {
    return gpu.name;
  }
  if (gpu.name == 0)
  {
    glGenTextures(1, &gpu.name);
  }
  glBindTexture(GL_TEXTURE_2D, gpu.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // PixelImage rows run from the top; texture v = 0 is the bottom row, so the rows go up
  // one by one from the last: no flipped copy of a large image (the font's atlas is 4 MB).
  const PixelImage& image = _texture->image();
  // A null pointer only reserves storage, whose contents are undefined until the loop below has
  // filled every row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  const size_t stride = static_cast<size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y)
  {
    // With a height of 4, y = 0 takes image row 3 and y = 3 takes row 0.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, image.width(), 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    &image.bytes()[static_cast<size_t>(image.height() - 1 - y) * stride]);
  }
  const bool bilinear = _texture->filter == Texture::Filter::Bilinear;
  // Must follow the last row, since the smaller levels are computed from the full image. Filter
  // and wrap are likewise applied only during an upload, not on each draw.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = _texture->wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gpu.version = _texture->version();
  return gpu.name;
}

// Called after the frame is presented, when no draw still holds a reference from MeshFor. An
// evicted mesh or texture that is used again is simply uploaded anew under its id.
void GLRenderBackend::EvictUnused()
{
  for (auto it = m_meshes.begin(); it != m_meshes.end();)
  {
    if (m_frameNumber - it->second.lastFrame > EVICT_AFTER_FRAMES)
    {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      // erase hands back the next entry; stepping the erased iterator forward would be undefined.
      it = m_meshes.erase(it);
    }
    else
    {
      ++it;
    }
  }
  for (auto it = m_textures.begin(); it != m_textures.end();)
  {
    if (m_frameNumber - it->second.lastFrame > EVICT_AFTER_FRAMES)
    {
      glDeleteTextures(1, &it->second.name);
      it = m_textures.erase(it);
    }
    else
    {
      ++it;
    }
  }
}

// Reads back the last submitted frame, and only if that frame was kept. Otherwise it reports the
// reason and returns an empty image.
PixelImage GLRenderBackend::Capture()
{
  if (m_framebuffer == 0 || !m_lastKept)
  {
    Console::Error(m_frameNumber == 0 ? "Screenshot: no frame has been drawn yet"
                                      : "Screenshot: the last frame went straight to the window and was not kept");
    return {};
  }
  // Four bytes per pixel, so 1280x720 takes 3,686,400 bytes. The target's size is used because it
  // is the size of the stored picture, whatever the window measures by now.
  std::vector<uint8_t> pixels(static_cast<size_t>(m_targetWidth) * static_cast<size_t>(m_targetHeight) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_targetWidth, m_targetHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  for (size_t i = 3; i < pixels.size(); i += 4)
  {
    pixels[i] = 255;  // a screenshot is what the window showed: opaque
  }
  // glReadPixels delivers the bottom row first, hence the bottom-up constructor.
  return PixelImage::FromBottomUpRows(m_targetWidth, m_targetHeight, pixels);
}
}  // namespace Platform
