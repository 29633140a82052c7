/*
 * Handles F11 at once at the frame's start, but spreads F12 over the frame: OnFrameStart raises a
 * flag and asks the renderer to keep the picture, and OnFrameEnd writes it. Both report through
 * ShowNotice, which sets a text and a deadline that CollectScreen checks each time it draws.
 * TakeScreenshot picks the folder, then a free name, then writes the file, and hands any failure
 * back as text for the notice.
 */
#include "game/desktop/DesktopKeys.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "data/DataFolder.h"
#include "data/DesktopSettingsSystem.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenTargets.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Window.h"

namespace Morvel
{
namespace
{
// An unset variable reads as an empty string, so callers treat unset and empty alike.
std::string Environment(const char* _name)
{
  const char* value = std::getenv(_name);
  return value != nullptr ? std::string(value) : std::string();
}

// XDG_PICTURES_DIR="$HOME/Pictures" as xdg-user-dirs writes it: a quoted path that is
// absolute or starts with $HOME; anything else is not used.
std::string PicturesFromUserDirs(const std::string& _file)
{
  // A file that cannot be opened yields no lines and so ends in the empty result.
  std::ifstream in(_file);
  const std::string key = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);)
  {
    // Only a line that begins with the key counts, which passes over comment lines; the first such
    // line decides the answer.
    if (line.rfind(key, 0) != 0)
    {
      continue;
    }
    std::string value = line.substr(key.size());
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    {
      value = value.substr(1, value.size() - 2);
    }
    // With HOME=/home/me, "$HOME/Pictures" loses its first 5 characters and becomes
    // /home/me/Pictures. Without HOME the value is emptied and so rejected below.
    if (value.rfind("$HOME", 0) == 0)
    {
      const std::string home = Environment("HOME");
      value = home.empty() ? std::string() : home + value.substr(5);
    }
    return !value.empty() && value.front() == '/' ? value : std::string();
  }
  return {};
}
}  // namespace

// Keeps references only, so the engine, window and renderer must outlive this object.
DesktopKeys::DesktopKeys(Platform::Engine& _engine, Platform::Window& _window, Platform::RenderSystem& _render)
    : m_engine(_engine), m_window(_window), m_render(_render)
{
}

void DesktopKeys::OnFrameStart()
{
  if (Platform::Input::GetKeyDown(Platform::KeyCode::F11))
  {
    const bool fullscreen = !Platform::Screen::fullScreen();
    // Through the settings when the run has them: the choice is kept for the next run.
    if (DesktopSettingsSystem* desktop = DesktopSettingsSystem::Current())
    {
      desktop->Change([fullscreen](DesktopSettings::Values& _values) { _values.fullscreen = fullscreen; });
    }
    // Switches the window directly when there are no settings, or when the change above has not
    // already switched it.
    if (Platform::Screen::fullScreen() != fullscreen)
    {
      m_window.SetFullscreen(fullscreen);
    }
    ShowNotice(fullscreen ? "Full screen (F11 for a window)" : "Window (F11 for full screen)");
  }
  if (Platform::Input::GetKeyDown(Platform::KeyCode::F12))
  {
    m_screenshotAsked = true;
    m_render.KeepNextFrame();  // this frame's picture is read back at its end
  }
}

void DesktopKeys::OnFrameEnd()
{
  if (!m_screenshotAsked)
  {
    return;
  }
  // Cleared before the attempt, so a failed screenshot is reported once and not tried again every
  // frame.
  m_screenshotAsked = false;
  std::string error;
  if (const std::optional<std::string> path = TakeScreenshot(error))
  {
    Platform::Console::Log("cannonhill: screenshot written to " + *path);
    ShowNotice("Screenshot saved: " + std::filesystem::path(*path).filename().string());
  }
  else
  {
    Platform::Console::Error("cannonhill: no screenshot written: " + error);
    ShowNotice("No screenshot: " + error);
  }
}

// A new notice replaces the one showing and starts the full time again.
void DesktopKeys::ShowNotice(std::string _text)
{
  m_notice = std::move(_text);
  m_noticeUntil = m_engine.RealtimeSinceStartup() + NOTICE_SECONDS;
}

void DesktopKeys::CollectScreen(Platform::ScreenTargets& _targets)
{
  // The text is not cleared when its time is up, so Notice() still returns the latest one.
  if (m_notice.empty() || m_engine.RealtimeSinceStartup() >= m_noticeUntil)
  {
    return;
  }
  const std::shared_ptr<Platform::Font> font = Platform::Font::Default();
  if (!font)
  {
    return;
  }
  // A dark band across the top, its text a little under a twentieth of the short side.
  const auto width = static_cast<float>(_targets.width());
  const auto height = static_cast<float>(_targets.height());
  // On a 1920 x 1080 target the text is 43.2 high and the band 86.4, from y = 993.6 up to 1080, as
  // y grows upwards. A short side under 350 gets the minimum of 14.
  const float textHeight = std::max(14.0F, std::min(width, height) * 0.04F);
  const float band = textHeight * 2.0F;
  const Platform::ScreenDrawList::Corners box = {
      {{0.0F, height - band}, {0.0F, height}, {width, height}, {width, height - band}}};
  Platform::ScreenDrawList overlay = _targets.Overlay();
  overlay.AddQuad(box, {0.0F, 0.0F, 0.0F, 0.65F});
  overlay.AddText(*font, m_notice, box, textHeight, {1.0F, 1.0F, 1.0F, 1.0F}, 0, 0, {false, true});
}

std::string DesktopKeys::PicturesFolder()
{
  const std::string fromEnvironment = Environment("XDG_PICTURES_DIR");
  if (!fromEnvironment.empty() && fromEnvironment.front() == '/')
  {
    return fromEnvironment;
  }
  std::string config = Environment("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored like an unset one. With no HOME either, config stays
  // empty and no file is read.
  if (config.empty() || config.front() != '/')
  {
    const std::string home = Environment("HOME");
    config = home.empty() ? std::string() : home + "/.config";
  }
  return config.empty() ? std::string() : PicturesFromUserDirs(config + "/user-dirs.dirs");
}

std::string DesktopKeys::ScreenshotFolder()
{
  const std::string pictures = PicturesFolder();
  return pictures.empty() ? DataFolder::Path() : pictures + "/Cannonhill";
}

std::string DesktopKeys::NewScreenshotPath(const std::string& _folder)
{
  // Cut to whole seconds, since %S would otherwise print the fraction too.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string stem = fmt::format("{}/Cannonhill-{:%Y-%m-%d-%H%M%S}", _folder, now);
  std::string path = stem + ".png";
  std::error_code error;
  // A second picture within the same second gets "-2", the next "-3". With the error code, a
  // failed lookup counts as not existing and ends the loop instead of throwing.
  for (int n = 2; std::filesystem::exists(path, error); ++n)
  {
    path = fmt::format("{}-{}.png", stem, n);
  }
  return path;
}

std::optional<std::string> DesktopKeys::TakeScreenshot(std::string& _error)
{
  const Platform::PixelImage image = m_render.CaptureScreenshot();
  if (image.empty())
  {
    _error = "nothing has been drawn";
    return std::nullopt;
  }
  const std::string folder = ScreenshotFolder();
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  // A folder that already exists sets no error here.
  if (made)
  {
    _error = "the folder " + folder + " cannot be made (" + made.message() + ")";
    return std::nullopt;
  }
  const std::string path = NewScreenshotPath(folder);
  // Written beside its name first, so that a half-written picture never shows up.
  const std::string partial = path + ".partial";
  std::error_code renamed;
  // The rename runs only after a successful write, and the comma makes its error code the tested
  // value. Both names share a folder, so the finished file simply takes its final name.
  if (!image.WritePng(partial) || (std::filesystem::rename(partial, path, renamed), renamed))
  {
    // Reusing the error code ignores a failed removal, for instance when no partial file was made.
    std::filesystem::remove(partial, renamed);
    _error = "the file " + path + " cannot be written";
    return std::nullopt;
  }
  return path;
}
}  // namespace Morvel
