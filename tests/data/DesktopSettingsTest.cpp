// The desktop settings file: read with checks that name the member at fault; a bad file
// is reported, kept aside and replaced by the defaults; no file is made until a value
// changes; the player's notes survive a rewrite; a failed write is reported and loses
// nothing.

#include <cerrno>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/AtomicFile.h"
#include "data/DesktopSettings.h"
#include "data/MemoryFileSystem.h"
#include "support/LogRecorder.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;

constexpr const char* FOLDER = "/config/cannonhill";
constexpr const char* PATH = "/config/cannonhill/settings.json";

// A memory folder whose renames can be refused (a folder the game may not change).
class RefusingRenames final : public IFileSystem
{
 public:
  bool refuse = false;
  MemoryFileSystem files;

  int CreateTemp(std::string& _t, int& _fd) override { return files.CreateTemp(_t, _fd); }
  int Write(int _fd, const char* _d, size_t _n, size_t& _w) override { return files.Write(_fd, _d, _n, _w); }
  int Sync(int _fd) override { return files.Sync(_fd); }
  int Close(int _fd) override { return files.Close(_fd); }
  int Rename(const std::string& _from, const std::string& _to) override
  {
    return refuse ? EACCES : files.Rename(_from, _to);
  }
  int SyncDirectory(const std::string& _d) override { return files.SyncDirectory(_d); }
  int Unlink(const std::string& _p) override { return files.Unlink(_p); }
  int MakeDirectories(const std::string& _d) override { return files.MakeDirectories(_d); }
  int ReadFile(const std::string& _p, std::string& _c) override { return files.ReadFile(_p, _c); }
  bool Exists(const std::string& _p) override { return files.Exists(_p); }
  int ModificationTime(const std::string& _p, std::chrono::system_clock::time_point& _t) override
  {
    return files.ModificationTime(_p, _t);
  }
  std::vector<std::string> List(const std::string& _d) override { return files.List(_d); }
};

void Seed(IFileSystem& _fs, const std::string& _text)
{
  std::string error;
  ASSERT_TRUE(AtomicFile::Replace(_fs, PATH, _text, error)) << error;
}

std::string Read(IFileSystem& _fs, const std::string& _path)
{
  std::string text;
  _fs.ReadFile(_path, text);
  return text;
}

int CountAside(MemoryFileSystem& _fs)
{
  int aside = 0;
  for (const std::string& name : _fs.List(FOLDER))
  {
    aside += name.rfind("settings.json.unreadable-", 0) == 0 ? 1 : 0;
  }
  return aside;
}

TEST(DesktopSettingsTest, GoodFilesAreReadAndBadOnesNameTheirFault)
{
  struct Case
  {
    const char* file;
    bool good;
    float music;
    float effects;
    const char* fault;
  };
  const Case cases[] = {
      {R"({"version":1,"audio":{"music":0.25,"effects":0.5}})", true, 0.25F, 0.5F, ""},
      {R"({"audio":{"music":0}})", true, 0.0F, 1.0F, ""},
      {R"({})", true, 0.7F, 1.0F, ""},
      {R"({"audio":{"effects":1, "_note":"set on the laptop"}})", true, 0.7F, 1.0F, ""},
      {R"({"audio":{"music":1.5}})", false, 0, 0, "audio.music: must be between 0 and 1"},
      {R"({"audio":{"effects":-0.1}})", false, 0, 0, "audio.effects: must be between 0 and 1"},
      {R"({"audio":{"music":"loud"}})", false, 0, 0, "audio.music: expected a number"},
      {R"({"audio":[0.5, 1]})", false, 0, 0, "audio: expected an object"},
      {R"({"audio":{"musik":0.5}})", false, 0, 0, "audio.musik: unknown member"},
      {R"({"window":{"width":800}})", false, 0, 0, "window: unknown member"},
      {R"({"version":"one"})", false, 0, 0, "version: expected a 32-bit integer"},
      {R"({"version":0})", false, 0, 0, "version: must be at least 1"},
      {R"([1, 2])", false, 0, 0, "expected an object"},
      {R"({"audio":{"music":0.5)", false, 0, 0, "not JSON"},
      {"", false, 0, 0, "not JSON"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.file);
    TestSupport::ScopedLogRecorder log;
    MemoryFileSystem fs;
    Seed(fs, c.file);

    DesktopSettings settings(fs, FOLDER);
    const DesktopSettings::eLoad loaded = settings.Load();
    if (c.good)
    {
      EXPECT_EQ(loaded, DesktopSettings::eLoad::Read);
      EXPECT_FLOAT_EQ(settings.GetValues().musicVolume, c.music);
      EXPECT_FLOAT_EQ(settings.GetValues().effectsVolume, c.effects);
      EXPECT_EQ(Read(fs, PATH), c.file);  // reading never rewrites
      EXPECT_FALSE(log->Contains("Settings file"));
      continue;
    }
    EXPECT_EQ(loaded, DesktopSettings::eLoad::Replaced);
    EXPECT_EQ(log->Count(c.fault), 1) << (log->Texts().empty() ? "" : log->Texts().front());
    EXPECT_TRUE(log->Contains(PATH));
    EXPECT_EQ(CountAside(fs), 1);
    const Json replaced = Json::parse(Read(fs, PATH));
    EXPECT_EQ(replaced["audio"]["music"], 0.7);
    EXPECT_EQ(replaced["audio"]["effects"], 1.0);
    EXPECT_FLOAT_EQ(settings.GetValues().musicVolume, 0.7F);
  }
}

TEST(DesktopSettingsTest, NoFileIsMadeUntilAValueChanges)
{
  MemoryFileSystem fs;
  DesktopSettings settings(fs, FOLDER);
  EXPECT_EQ(settings.Load(), DesktopSettings::eLoad::Defaults);
  EXPECT_FALSE(fs.Exists(PATH));
  EXPECT_TRUE(settings.SetEffectsVolume(settings.GetValues().effectsVolume));  // no change, no file
  EXPECT_FALSE(fs.Exists(PATH));
  EXPECT_TRUE(settings.SetMusicVolume(0.333F));
  EXPECT_TRUE(settings.SetEffectsVolume(7.0F));  // clamped to the range
  const Json written = Json::parse(Read(fs, PATH));
  EXPECT_EQ(written["version"], DesktopSettings::VERSION);
  EXPECT_EQ(written["audio"]["music"], 0.33);
  EXPECT_EQ(written["audio"]["effects"], 1.0);

  DesktopSettings again(fs, FOLDER);
  EXPECT_EQ(again.Load(), DesktopSettings::eLoad::Read);
  EXPECT_FLOAT_EQ(again.GetValues().musicVolume, 0.33F);
}

TEST(DesktopSettingsTest, NotesInTheFileSurviveARewrite)
{
  MemoryFileSystem fs;
  Seed(fs, R"({"_note":"mine","audio":{"music":0.5,"_why":"late nights"}})");
  DesktopSettings settings(fs, FOLDER);
  ASSERT_EQ(settings.Load(), DesktopSettings::eLoad::Read);
  settings.SetEffectsVolume(0.25F);
  const Json rewritten = Json::parse(Read(fs, PATH));
  EXPECT_EQ(rewritten["_note"], "mine");
  EXPECT_EQ(rewritten["audio"]["_why"], "late nights");
  EXPECT_EQ(rewritten["audio"]["music"], 0.5);
  EXPECT_EQ(rewritten["audio"]["effects"], 0.25);
}

TEST(DesktopSettingsTest, ABadFileThatCannotBeKeptAsideIsLeftAlone)
{
  TestSupport::ScopedLogRecorder log;
  RefusingRenames fs;
  Seed(fs, "{oops");
  fs.refuse = true;

  DesktopSettings settings(fs, FOLDER);
  EXPECT_EQ(settings.Load(), DesktopSettings::eLoad::Replaced);
  EXPECT_EQ(Read(fs, PATH), "{oops");  // what the player wrote is still there
  EXPECT_TRUE(log->Contains("could not be kept aside"));
  // Setting a value cannot be written either: reported, and the value holds for the run.
  EXPECT_FALSE(settings.SetMusicVolume(0.1F));
  EXPECT_FLOAT_EQ(settings.GetValues().musicVolume, 0.1F);
  EXPECT_TRUE(log->Contains("Settings not written"));
  EXPECT_EQ(Read(fs, PATH), "{oops");
}

TEST(DesktopSettingsTest, TheDefaultFolderFollowsTheXdgRules)
{
  const char* previousXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string savedXdg = previousXdg != nullptr ? previousXdg : "";
  struct Case
  {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  for (const Case c :
       {Case{"/xdg", "/home/p", "/xdg/cannonhill"}, Case{"relative", "/home/p", "/home/p/.config/cannonhill"},
        Case{"", "/home/p", "/home/p/.config/cannonhill"}})
  {
    SCOPED_TRACE(c.xdg);
    setenv("XDG_CONFIG_HOME", c.xdg, 1);
    const char* previousHome = std::getenv("HOME");
    const std::string savedHome = previousHome != nullptr ? previousHome : "";
    setenv("HOME", c.home, 1);
    EXPECT_EQ(DesktopSettings::DefaultFolder(), c.folder);
    setenv("HOME", savedHome.c_str(), 1);
  }
  if (previousXdg != nullptr)
  {
    setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  }
  else
  {
    unsetenv("XDG_CONFIG_HOME");
  }
}
}  // namespace
