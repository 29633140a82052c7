#pragma once
// A small GL window for pixel tests, with the OpenGL renderer on it: under Xvfb (or any X
// display) when DISPLAY is set, else through SDL's offscreen driver. When neither gives a
// 3.3 context the test is skipped with the reason; a derived SetUp checks IsSkipped()
// after calling this one.
//
// The systems go in the game's order: the window first, then what a test adds in
// AddSystemsBeforeRender (input, the interface), the renderer last, so the window's
// events reach the input in the same frame and the renderer goes before the window's
// context at shutdown.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/PixelImage.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Window.h"

namespace TestSupport
{
class GLWindowFixture : public testing::Test
{
 protected:
  GLWindowFixture(int _width, int _height) : m_width(_width), m_height(_height) {}

  void SetUp() override;
  // The screen size goes back to the default for the next test.
  void TearDown() override;

  // Systems that go between the window and the renderer.
  virtual void AddSystemsBeforeRender() {}

  // One frame drawn and read back.
  Platform::PixelImage Draw();

  // The window under Xvfb when a display is set, else SDL's offscreen driver; none (with
  // the reason in _why) when neither opens.
  static std::unique_ptr<Platform::Window> OpenTestWindow(int _width, int _height, std::string& _why);

  Platform::Engine engine;
  Platform::Window* window = nullptr;
  Platform::RenderSystem* render = nullptr;

 private:
  int m_width;
  int m_height;
};
}  // namespace TestSupport
