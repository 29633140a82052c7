/*
 * Keeps the frame-rate and vsync requests in variables that last for the whole process, takes
 * version and identifier from the build info, and hands a quit request to the current engine.
 */
#include "platform/runtime/Application.h"

#include "platform/runtime/BuildInfo.h"
#include "platform/runtime/Engine.h"

namespace Platform
{
namespace
{
int g_targetFrameRate = -1;
int g_vSyncCount = 1;
}  // namespace

std::string Application::version() { return Morvel::BuildInfo::VERSION; }
std::string Application::identifier() { return Morvel::BuildInfo::IDENTIFIER; }
int Application::targetFrameRate() { return g_targetFrameRate; }
void Application::SetTargetFrameRate(int _framesPerSecond) { g_targetFrameRate = _framesPerSecond; }
int Application::vSyncCount() { return g_vSyncCount; }
void Application::SetVSyncCount(int _count) { g_vSyncCount = _count; }

void Application::Quit()
{
  // Without a current engine the request is simply dropped.
  if (Engine* engine = Engine::TryCurrent())
  {
    engine->Quit();
  }
}
}  // namespace Platform
