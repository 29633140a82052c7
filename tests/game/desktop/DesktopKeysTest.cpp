// The desktop's keys in a real GL window: F12 writes what the window shows into the
// player's pictures folder (found as xdg-user-dirs says) and shows a notice over the
// screen that goes after a moment; F11 switches to full screen and back, and with the
// desktop settings in use keeps the choice. The window follows a size set in the settings
// and its size and place are kept at the end; the frame-rate counter shows in its corner
// only while switched on.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/DesktopSettingsSystem.h"
#include "data/MemoryFileSystem.h"
#include "game/desktop/DesktopKeys.h"
#include "game/desktop/FrameRateCounter.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Screen.h"
#include "support/GLWindowFixture.h"

namespace
{
namespace fs = std::filesystem;

// Sets (or, with nullptr, clears) an environment variable for the scope.
class ScopedEnvironment
{
 public:
  ScopedEnvironment(const char* _name, const char* _value) : m_name(_name)
  {
    if (const char* old = std::getenv(_name))
    {
      m_old = old;
    }
    _value != nullptr ? setenv(_name, _value, 1) : unsetenv(_name);
  }
  ~ScopedEnvironment() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

fs::path TempFolder(const std::string& _name)
{
  const fs::path folder = fs::temp_directory_path() / ("cannonhill-desktop-" + _name + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

struct PicturesCase
{
  const char* name;
  const char* environment;  // XDG_PICTURES_DIR, or none
  const char* userDirs;     // the line in user-dirs.dirs, or none
  std::string expected;     // relative to HOME when it starts with "~"
};

TEST(DesktopKeysFolderTest, ThePicturesFolderIsFoundAsTheDesktopSaysAndOnlyWhenAbsolute)
{
  const fs::path home = TempFolder("home");
  const std::vector<PicturesCase> cases = {
      {"the environment", "/srv/pictures", nullptr, "/srv/pictures"},
      {"the user-dirs file with $HOME", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", "~/Bilder"},
      {"the user-dirs file with a path", nullptr, "XDG_PICTURES_DIR=\"/data/shots\"", "/data/shots"},
      {"a relative environment value is not used", "pictures", "XDG_PICTURES_DIR=\"$HOME/P\"", "~/P"},
      {"a relative user-dirs value is not used", nullptr, "XDG_PICTURES_DIR=\"Pictures\"", ""},
      {"neither", nullptr, nullptr, ""},
  };
  ScopedEnvironment homeVariable("HOME", home.c_str());
  ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
  for (const PicturesCase& test : cases)
  {
    SCOPED_TRACE(test.name);
    ScopedEnvironment pictures("XDG_PICTURES_DIR", test.environment);
    fs::create_directories(home / ".config");
    fs::remove(home / ".config" / "user-dirs.dirs");
    if (test.userDirs != nullptr)
    {
      std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                         << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                         << test.userDirs << "\n";
    }
    const std::string expected =
        !test.expected.empty() && test.expected[0] == '~' ? home.string() + test.expected.substr(1) : test.expected;
    EXPECT_EQ(Morvel::DesktopKeys::PicturesFolder(), expected);
  }
  fs::remove_all(home);
}

// Pixels near white in the rows [_top, _bottom) of _image (rows counted from the top).
int BrightPixels(const Platform::PixelImage& _image, int _top, int _bottom)
{
  int bright = 0;
  for (int y = _top; y < std::min(_bottom, _image.height()); ++y)
  {
    for (int x = 0; x < _image.width(); ++x)
    {
      const Platform::Rgba8 pixel = _image.At(x, y);
      bright += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
    }
  }
  return bright;
}

class DesktopKeysTest : public TestSupport::GLWindowFixture
{
 protected:
  DesktopKeysTest() : GLWindowFixture(160, 120) {}

  void AddSystemsBeforeRender() override { input = &engine.AddSystem(std::make_unique<Platform::InputSystem>()); }

  void SetUp() override
  {
    GLWindowFixture::SetUp();
    if (IsSkipped())
    {
      return;
    }
    keys = &engine.AddSystem(std::make_unique<Morvel::DesktopKeys>(engine, *window, *render));
  }

  void Press(SDL_Scancode _key)
  {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = _key;
    input->QueueEvent(event);
    engine.StepFrame(1.0F / 60.0F);
    event.type = SDL_KEYUP;
    input->QueueEvent(event);
    engine.StepFrame(1.0F / 60.0F);
  }

  Platform::InputSystem* input = nullptr;
  Morvel::DesktopKeys* keys = nullptr;
};

TEST_F(DesktopKeysTest, F12WritesWhatTheWindowShowsAndSaysSoForAMoment)
{
  const fs::path pictures = TempFolder("pictures");
  ScopedEnvironment variable("XDG_PICTURES_DIR", pictures.c_str());
  engine.StepFrame(1.0F / 60.0F);
  const Platform::PixelImage before = Draw();
  Press(SDL_SCANCODE_F12);
  std::vector<fs::path> written;
  for (const auto& entry : fs::directory_iterator(pictures / "Cannonhill"))
  {
    written.push_back(entry.path());
  }
  ASSERT_EQ(written.size(), 1U);
  EXPECT_EQ(written[0].extension(), ".png");
  EXPECT_GT(fs::file_size(written[0]), 100U);
  EXPECT_NE(keys->Notice().find(written[0].filename().string()), std::string::npos) << keys->Notice();
  // The notice's white letters show along the top of the screen, and only there.
  const Platform::PixelImage shown = Draw();
  EXPECT_GT(BrightPixels(shown, 0, 30), 20);
  EXPECT_EQ(BrightPixels(before, 0, 30), 0);
  EXPECT_EQ(BrightPixels(shown, 40, 120), BrightPixels(before, 40, 120));
  // A second one a moment later is another file.
  Press(SDL_SCANCODE_F12);
  EXPECT_EQ(std::distance(fs::directory_iterator(pictures / "Cannonhill"), fs::directory_iterator()), 2);
  for (int i = 0; i < static_cast<int>(Morvel::DesktopKeys::NOTICE_SECONDS * 60.0) + 2; ++i)
  {
    engine.StepFrame(1.0F / 60.0F);
  }
  const Platform::PixelImage after = Draw();
  EXPECT_EQ(BrightPixels(after, 0, 30), 0) << "the notice is gone";
  fs::remove_all(pictures);
}

// The player's window draws straight into itself and keeps only the frame F12 asks for.
TEST_F(DesktopKeysTest, F12WritesAPictureAlsoWhenFramesGoStraightToTheWindow)
{
  const fs::path pictures = TempFolder("straight");
  ScopedEnvironment variable("XDG_PICTURES_DIR", pictures.c_str());
  render->KeepFrames(false);
  engine.StepFrame(1.0F / 60.0F);
  Press(SDL_SCANCODE_F12);
  ASSERT_EQ(std::distance(fs::directory_iterator(pictures / "Cannonhill"), fs::directory_iterator()), 1);
  EXPECT_NE(keys->Notice().find("Screenshot saved"), std::string::npos) << keys->Notice();
  fs::remove_all(pictures);
}

TEST_F(DesktopKeysTest, F11SwitchesToFullScreenAndBack)
{
  ASSERT_FALSE(Platform::Screen::fullScreen());
  Press(SDL_SCANCODE_F11);
  EXPECT_TRUE(Platform::Screen::fullScreen());
  EXPECT_NE(keys->Notice().find("Full screen"), std::string::npos);
  Press(SDL_SCANCODE_F11);
  EXPECT_FALSE(Platform::Screen::fullScreen());
}

class DesktopSettingsWindowTest : public DesktopKeysTest
{
 protected:
  void SetUp() override
  {
    DesktopKeysTest::SetUp();
    if (IsSkipped())
    {
      return;
    }
    desktop = &engine.AddSystem(std::make_unique<Morvel::DesktopSettingsSystem>(
        engine, Morvel::DesktopSettingsSystem::Overrides{}, files, FOLDER));
    desktop->Apply();
    counter = &engine.AddSystem(std::make_unique<Morvel::FrameRateCounter>(engine));
  }
  nlohmann::json File()
  {
    std::string text;
    files.ReadFile(std::string(FOLDER) + "/settings.json", text);
    return nlohmann::json::parse(text, nullptr, false);
  }
  // Pixels of the counter's pale yellow letters (small, so soft-edged) in the bottom-left corner.
  static int CornerLetters(const Platform::PixelImage& _image)
  {
    int letters = 0;
    for (int y = _image.height() - 20; y < _image.height(); ++y)
    {
      for (int x = 0; x < 60; ++x)
      {
        const Platform::Rgba8 pixel = _image.At(x, y);
        letters += pixel.r > 100 && pixel.g > 100 ? 1 : 0;
      }
    }
    return letters;
  }

  static constexpr const char* FOLDER = "/config/cannonhill";
  Morvel::MemoryFileSystem files;
  Morvel::DesktopSettingsSystem* desktop = nullptr;
  Morvel::FrameRateCounter* counter = nullptr;
};

TEST_F(DesktopSettingsWindowTest, F11KeepsTheChoiceForTheNextRun)
{
  Press(SDL_SCANCODE_F11);
  EXPECT_TRUE(Platform::Screen::fullScreen());
  EXPECT_TRUE(desktop->Saved().fullscreen);
  EXPECT_EQ(File()["display"]["fullscreen"], true);
  Press(SDL_SCANCODE_F11);
  EXPECT_FALSE(Platform::Screen::fullScreen());
  EXPECT_EQ(File()["display"]["fullscreen"], false);
}

TEST_F(DesktopSettingsWindowTest, TheWindowTakesASizeSetInTheSettingsAndKeepsItsPlacementAtTheEnd)
{
  desktop->Change(
      [](Morvel::DesktopSettings::Values& _v)
      {
        _v.windowWidth = 400;
        _v.windowHeight = 300;
      });
  engine.StepFrames(3, 1.0F / 60.0F);
  const Platform::Window::Placement placement = window->windowedPlacement();
  EXPECT_EQ(placement.width, 400);
  EXPECT_EQ(placement.height, 300);
  desktop->SaveWindowPlacement();
  const nlohmann::json file = File();
  EXPECT_EQ(file["window"]["width"], 400);
  EXPECT_EQ(file["window"]["height"], 300);
  // Where the desktop put it, or null where it does not say (SDL's offscreen driver).
  EXPECT_EQ(file["window"]["x"], placement.x ? nlohmann::json(*placement.x) : nlohmann::json());
  EXPECT_EQ(file["window"]["y"], placement.y ? nlohmann::json(*placement.y) : nlohmann::json());
  EXPECT_EQ(placement.x.has_value(), std::getenv("DISPLAY") != nullptr);
}

TEST_F(DesktopSettingsWindowTest, ASavedPlaceOnNoDisplayIsNotUsed)
{
  // A screen unplugged since the place was kept: the window would open out of reach.
  const struct
  {
    int x;
    int y;
    bool shows;
  } places[] = {{0, 0, true}, {40, 30, true}, {-90000, 0, false}, {0, -90000, false}, {90000, 90000, false}};
  for (const auto& place : places)
  {
    SCOPED_TRACE(testing::Message() << place.x << ", " << place.y);
    EXPECT_EQ(Platform::Window::OnSomeDisplay(place.x, place.y, 400), place.shows);
  }
}

TEST_F(DesktopSettingsWindowTest, TheFrameRateCounterShowsInItsCornerOnlyWhileSwitchedOn)
{
  engine.StepFrames(40, 1.0F / 60.0F);  // more than the counter's half second
  EXPECT_EQ(counter->Text(), "60 FPS");
  EXPECT_FALSE(counter->Visible());
  EXPECT_EQ(CornerLetters(Draw()), 0);
  desktop->Change([](Morvel::DesktopSettings::Values& _v) { _v.showFps = true; });
  EXPECT_GT(CornerLetters(Draw()), 10);
  desktop->Change([](Morvel::DesktopSettings::Values& _v) { _v.showFps = false; });
  EXPECT_EQ(CornerLetters(Draw()), 0);
}
}  // namespace
