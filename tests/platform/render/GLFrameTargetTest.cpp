// Where the OpenGL backend draws a frame: straight into the window when no picture of it
// is wanted, into the framebuffer that screenshots read when one is (every frame, or the
// next one asked for), with the same picture either way and no stale picture handed out.

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/render/RenderSettings.h"
#include "support/ConsoleCapture.h"
#include "support/GLWindowFixture.h"

using namespace Platform;

namespace
{
class GLFrameTargetTest : public TestSupport::GLWindowFixture
{
 protected:
  GLFrameTargetTest() : GLWindowFixture(120, 90) {}

  void SetUp() override
  {
    GLWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
    {
      return;
    }
    RenderSettings::SetSkybox(Material::SkyGradient("Sky", {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 0.5F, 0, 1}));
    m_camera = &RenderTest::AddCamera();
    m_camera->transform().SetEulerAngles({10, 0, 0});
    RenderTest::AddBox({-1, 0, 5}, Material::Create("Red", {1, 0, 0, 1}));
    RenderTest::AddBox({1.5F, 1, 7}, Material::Create("Glass", {1, 1, 0, 0.5F}, Material::eShader::Unlit))
        .material()
        .blend = Material::eBlend::AlphaBlend;
  }

  Camera* m_camera = nullptr;
};

TEST_F(GLFrameTargetTest, AFrameKeptOnRequestIsTheFrameDrawnWhenEveryFrameIsKept)
{
  if (IsSkipped() || HasFatalFailure())
  {
    return;
  }
  const PixelImage everyFrameKept = Draw();
  ASSERT_FALSE(everyFrameKept.empty());

  render->KeepFrames(false);
  TestSupport::ConsoleCapture console;
  const uint64_t presented = window->presentedFrames();
  EXPECT_TRUE(Draw().empty()) << "a frame drawn straight to the window cannot be read back";
  EXPECT_EQ(window->presentedFrames(), presented + 1) << "but it was shown";
  EXPECT_TRUE(console.Contains("went straight to the window"));

  render->KeepNextFrame();
  const PixelImage asked = Draw();
  ASSERT_EQ(asked.width(), everyFrameKept.width());
  EXPECT_EQ(asked.bytes(), everyFrameKept.bytes());
  EXPECT_TRUE(Draw().empty()) << "only the frame asked for was kept: no stale picture later";
}

// The first camera's clear is the frame's only clear when it covers the frame; when it
// covers part of it, the rest is cleared to black before, kept frame or not.
TEST_F(GLFrameTargetTest, WhatNoCameraCoversIsBlackAndTheCameraKeepsItsSky)
{
  if (IsSkipped() || HasFatalFailure())
  {
    return;
  }
  m_camera->rect = {0.5F, 0.0F, 0.5F, 1.0F};
  for (const bool every : {true, false})
  {
    SCOPED_TRACE(every ? "every frame kept" : "straight to the window, this one kept");
    render->KeepFrames(every);
    if (!every)
    {
      render->KeepNextFrame();
    }
    const PixelImage image = Draw();
    ASSERT_FALSE(image.empty());
    const Rgba8 left = image.At(10, 10);
    EXPECT_EQ(left.r + left.g + left.b, 0) << "no camera draws the left half";
    const Rgba8 right = image.At(image.width() - 4, 4);
    EXPECT_GT(right.b, 100) << "the sky of the camera on the right";
  }
}
}  // namespace
