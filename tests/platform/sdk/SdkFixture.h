#pragma once
// A fresh run for the SDK back ends: an empty data folder of its own, a headless engine
// (manual clock at 2026-01-01 00:00 UTC) with the screen interface, local time = UTC, and
// a loopback HTTP server that a test can give handlers to.

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UISystem.h"

namespace TestSupport
{
class SdkFolder
{
 public:
  SdkFolder()
  {
    static int counter = 0;
    m_dir = std::filesystem::temp_directory_path() /
            ("cannonhill-sdk-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  ~SdkFolder() { std::filesystem::remove_all(m_dir); }
  std::string Path() const { return m_dir.string(); }
  std::string File(const std::string& _name) const { return (m_dir / _name).string(); }
  std::string Read(const std::string& _name) const
  {
    std::ifstream in(File(_name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path m_dir;
};

// A collector or configuration server on 127.0.0.1, stopped when the test ends.
class LoopbackServer
{
 public:
  LoopbackServer()
  {
    m_server.set_keep_alive_timeout(1);
    m_port = m_server.bind_to_any_port("127.0.0.1");
  }
  ~LoopbackServer() { Stop(); }
  httplib::Server& server() { return m_server; }
  void Start()
  {
    m_thread = std::thread([this]() { m_server.listen_after_bind(); });
    // A stop before the server runs is lost, and the listen would never end.
    for (int i = 0; i < 2000 && !m_server.is_running(); ++i)
    {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void Stop()
  {
    if (m_thread.joinable())
    {
      m_server.stop();
      m_thread.join();
    }
  }
  std::string Url(const std::string& _path) const { return "http://127.0.0.1:" + std::to_string(m_port) + _path; }

 private:
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
};

// Waits (bounded) for a condition another thread makes true; never a timing assertion.
inline bool WaitFor(const std::function<bool()>& _condition, double _seconds = 20.0)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(_seconds);
  while (!_condition())
  {
    if (std::chrono::steady_clock::now() > end)
    {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class SdkFixture : public ::testing::Test
{
 protected:
  SdkFixture()
  {
    setenv("TZ", "UTC0", 1);
    tzset();
    m_engine = std::make_unique<Platform::Engine>();
    Platform::UISystem::Of(*m_engine);
    Platform::Screen::SetReservedBottom(0);
  }
  ~SdkFixture() override
  {
    m_engine.reset();
    Platform::Screen::SetReservedBottom(0);
  }
  Platform::Engine& Engine() { return *m_engine; }
  Platform::ManualClock& Clock() { return dynamic_cast<Platform::ManualClock&>(m_engine->Clock()); }
  void Frames(int _count, float _seconds = 1.0F / 60.0F) { m_engine->StepFrames(_count, _seconds); }
  // Runs frames until the condition holds (bounded).
  bool FramesUntil(const std::function<bool()>& _condition, int _maxFrames = 2000)
  {
    for (int i = 0; i < _maxFrames && !_condition(); ++i)
    {
      m_engine->StepFrame(1.0F / 60.0F);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return _condition();
  }

  SdkFolder m_folder;
  std::unique_ptr<Platform::Engine> m_engine;
};
}  // namespace TestSupport
