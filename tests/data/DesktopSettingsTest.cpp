// The desktop settings file: read member by member, each one at fault named and given its
// default while the rest are kept; a file that is no settings at all is reported, kept
// aside and replaced by the defaults; every value round-trips; no file is made until a value
// changes; the player's notes survive a rewrite; a failed write is reported and loses
// nothing.

#include <cerrno>
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/AtomicFile.h"
#include "data/DesktopSettings.h"
#include "data/MemoryFileSystem.h"
#include "support/ConsoleCapture.h"
#include "support/LogRecorder.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;

// Runs DesktopSettings on an in-memory file system: Seed puts a text at PATH, Load reads it, and
// the checks compare the values, the warnings and the file left behind. Load answers Read,
// Replaced or Defaults, and a setter writes the file when a value changes. A second
// DesktopSettings on the same files plays the next start of the game. The last test works on the
// process environment instead and has to put it back.
constexpr const char* FOLDER = "/config/cannonhill";
constexpr const char* PATH = "/config/cannonhill/settings.json";

// A memory folder whose renames can be refused (a folder the game may not change).
class RefusingRenames final : public IFileSystem
{
 public:
  // Off at first, because Seed needs a working rename to put its file in place; a test turns it on
  // afterwards.
  bool refuse = false;
  MemoryFileSystem files;

  // Everything but Rename goes straight to the memory files, so reading still works while
  // replacing and moving aside fail.
  int CreateTemp(std::string& _t, int& _fd) override { return files.CreateTemp(_t, _fd); }
  int Write(int _fd, const char* _d, size_t _n, size_t& _w) override { return files.Write(_fd, _d, _n, _w); }
  int Sync(int _fd) override { return files.Sync(_fd); }
  int Close(int _fd) override { return files.Close(_fd); }
  int Rename(const std::string& _from, const std::string& _to) override
  {
    // The interface reports failure as an errno value, here the one for permission denied.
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

// A failed ASSERT in a helper only leaves the helper, so the test calling it would carry on with
// no file seeded.
void Seed(IFileSystem& _fs, const std::string& _text)
{
  std::string error;
  ASSERT_TRUE(AtomicFile::Replace(_fs, PATH, _text, error)) << error;
}

// The status of the read is dropped; a test that must know whether a file is there asks Exists.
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
    // rfind with position 0 can only match at the start of the name. What follows the dash is left
    // open, so several kept files would each be counted.
    aside += name.rfind("settings.json.unreadable-", 0) == 0 ? 1 : 0;
  }
  return aside;
}

TEST(DesktopSettingsTest, EachMemberAtFaultIsNamedAndTakesItsDefaultWhileTheOthersAreKept)
{
  using Values = DesktopSettings::Values;
  struct Case
  {
    const char* file;
    // Members that a row does not name keep their defaults, so each row states only what differs
    // from them.
    Values expected;
    const char* fault;  // the one warning, or none
  };
  // A fault costs only the member it is in: a width of 100 falls back while the height of 700
  // beside it is kept. If a whole group has the wrong kind, as in "audio":[0.5, 1], that group
  // falls back and "display" is still read. A name with a leading underscore is a note and gives
  // no warning, while "musik" is reported as unknown.
  const Case cases[] = {
      {R"({"version":1,"audio":{"music":0.25,"effects":0.5}})", {.musicVolume = 0.25F, .effectsVolume = 0.5F}, nullptr},
      {R"({"audio":{"music":0}})", {.musicVolume = 0.0F}, nullptr},
      {R"({})", {}, nullptr},
      {R"({"audio":{"effects":1, "_note":"set on the laptop"}})", {}, nullptr},
      {R"({"window":{"width":1280,"height":720,"x":-1200,"y":40},"display":{"fullscreen":true,"vsync":false,)"
       R"("frameRateCap":0,"showFps":true},"gamepad":{"deadZone":0.3}})",
       {.windowWidth = 1280,
        .windowHeight = 720,
        .windowX = -1200,
        .windowY = 40,
        .fullscreen = true,
        .vsync = false,
        .frameRateCap = 0,
        .showFps = true,
        .stickDeadZone = 0.3F},
       nullptr},
      {R"({"window":{"x":null,"y":null}})", {}, nullptr},
      {R"({"audio":{"music":1.5,"effects":0.5}})", {.effectsVolume = 0.5F}, "audio.music: must be between 0 and 1"},
      {R"({"audio":{"effects":-0.1,"music":0.2}})", {.musicVolume = 0.2F}, "audio.effects: must be between 0 and 1"},
      {R"({"audio":{"music":"loud"}})", {}, "audio.music: expected a number"},
      {R"({"audio":[0.5, 1],"display":{"vsync":false}})", {.vsync = false}, "audio: expected an object"},
      {R"({"audio":{"musik":0.5,"music":0.1}})", {.musicVolume = 0.1F}, "audio.musik: unknown member"},
      {R"({"windw":{"width":800}})", {}, "windw: unknown member"},
      {R"({"version":"one","audio":{"music":0.1}})", {.musicVolume = 0.1F}, "version: expected a 32-bit integer"},
      {R"({"version":0})", {}, "version: must be at least 1"},
      {R"({"window":{"width":100,"height":700}})", {.windowHeight = 700}, "window.width: must be between 320 and"},
      {R"({"window":{"x":"left"}})", {}, "window.x: expected a 32-bit integer"},
      {R"({"display":{"frameRateCap":5,"showFps":true}})",
       {.showFps = true},
       "display.frameRateCap: must be 0 (no cap) or at least 15"},
      {R"({"display":{"fullscreen":"yes"}})", {}, "display.fullscreen: expected true or false"},
      {R"({"gamepad":{"deadZone":0.95}})", {}, "gamepad.deadZone: must be between 0 and 0.9"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.file);
    TestSupport::ScopedLogRecorder log;
    TestSupport::ConsoleCapture console;
    MemoryFileSystem fs;
    Seed(fs, c.file);

    DesktopSettings settings(fs, FOLDER);
    // A file with faulty members still counts as Read; Replaced is for files that are no settings
    // at all.
    EXPECT_EQ(settings.Load(), DesktopSettings::eLoad::Read);
    EXPECT_TRUE(settings.GetValues() == c.expected);
    EXPECT_EQ(Read(fs, PATH), c.file);  // reading never rewrites: the player's file stays as written
    EXPECT_EQ(CountAside(fs), 0);
    if (c.fault == nullptr)
    {
      EXPECT_TRUE(settings.Warnings().empty());
      EXPECT_TRUE(console.Lines().empty());
      EXPECT_EQ(log->Count("[ERR]"), 0);
      continue;
    }
    // ASSERT rather than EXPECT, because front() on an empty list is undefined.
    ASSERT_EQ(settings.Warnings().size(), 1U);
    EXPECT_NE(settings.Warnings().front().find(c.fault), std::string::npos) << settings.Warnings().front();
    // Said on the console, past the log's filter, with the file, the member and what holds.
    ASSERT_EQ(console.Lines().size(), 1U);
    const std::string& said = console.Lines().front().text;
    EXPECT_EQ(console.Lines().front().level, Platform::ConsoleLevel::Warning);
    EXPECT_NE(said.find(c.fault), std::string::npos) << said;
    EXPECT_NE(said.find(PATH), std::string::npos) << said;
    EXPECT_NE(said.find("the others are kept"), std::string::npos) << said;
  }
}

TEST(DesktopSettingsTest, AFileThatIsNoSettingsAtAllIsKeptAsideAndReplacedByTheDefaults)
{
  // Valid JSON of the wrong kind, JSON cut short, and an empty file: three ways for Load to find
  // nothing to keep.
  const struct
  {
    const char* file;
    const char* fault;
  } cases[] = {{R"([1, 2])", "expected an object"}, {R"({"audio":{"music":0.5)", "not JSON"}, {"", "not JSON"}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.file);
    TestSupport::ScopedLogRecorder log;
    MemoryFileSystem fs;
    Seed(fs, c.file);
    DesktopSettings settings(fs, FOLDER);
    EXPECT_EQ(settings.Load(), DesktopSettings::eLoad::Replaced);
    // The message may be built when nothing was logged, so front() is guarded.
    EXPECT_EQ(log->Count(c.fault), 1) << (log->Texts().empty() ? "" : log->Texts().front());
    EXPECT_TRUE(log->Contains(PATH));
    // The bad file was moved to a name of its own before the defaults were written, so the
    // player's text is not lost.
    EXPECT_EQ(CountAside(fs), 1);
    const Json replaced = Json::parse(Read(fs, PATH));
    // Equal to the double 0.7, which a float widened as it stands would not be: 0.7F becomes about
    // 0.69999999. The volume is therefore brought to a short decimal before it is written.
    EXPECT_EQ(replaced["audio"]["music"], 0.7);
    EXPECT_EQ(replaced["audio"]["effects"], 1.0);
    EXPECT_EQ(replaced["window"]["width"], 540);
    // Null stands for no stored position, so it cannot be confused with 0, which is a real one.
    EXPECT_TRUE(replaced["window"]["x"].is_null());
    EXPECT_EQ(replaced["display"]["frameRateCap"], 60);
    EXPECT_TRUE(settings.GetValues() == DesktopSettings::Values{});
  }
}

TEST(DesktopSettingsTest, EveryValueRoundTripsThroughTheFileAndIsBroughtIntoItsRange)
{
  MemoryFileSystem fs;
  DesktopSettings settings(fs, FOLDER);
  settings.Load();
  DesktopSettings::Values wanted;
  wanted.windowWidth = 1920;
  wanted.windowHeight = 1080;
  // Zero has to come back as zero and not as an unset position; the negative y below must survive
  // as well.
  wanted.windowX = 0;
  wanted.windowY = -20;
  wanted.fullscreen = true;
  wanted.vsync = false;
  wanted.frameRateCap = 144;
  wanted.showFps = true;
  wanted.stickDeadZone = 0.25F;
  ASSERT_TRUE(settings.SetValues(wanted));
  // A fresh object has only the file to go by, so equality here shows that the values were really
  // written and read.
  DesktopSettings again(fs, FOLDER);
  ASSERT_EQ(again.Load(), DesktopSettings::eLoad::Read);
  EXPECT_TRUE(again.GetValues() == wanted);
  EXPECT_TRUE(again.Warnings().empty());

  // Values outside a range go to its nearest end: a width of 10 to the minimum, a height of
  // 1000000 to the maximum, a volume of -2 to 0. A cap of 3 goes up to the lowest allowed cap, not
  // down to 0, which would mean no cap. NaN has no nearest end and takes the default.
  DesktopSettings::Values wild = wanted;
  wild.windowWidth = 10;
  wild.windowHeight = 1000000;
  wild.frameRateCap = 3;
  wild.stickDeadZone = std::nanf("");
  wild.musicVolume = -2.0F;
  const DesktopSettings::Values clamped = DesktopSettings::Clamped(wild);
  EXPECT_EQ(clamped.windowWidth, DesktopSettings::MIN_WINDOW_WIDTH);
  EXPECT_EQ(clamped.windowHeight, DesktopSettings::MAX_WINDOW_SIDE);
  EXPECT_EQ(clamped.frameRateCap, DesktopSettings::MIN_FRAME_RATE_CAP);
  EXPECT_FLOAT_EQ(clamped.stickDeadZone, DesktopSettings::Values{}.stickDeadZone);
  EXPECT_FLOAT_EQ(clamped.musicVolume, 0.0F);
}

TEST(DesktopSettingsTest, NoFileIsMadeUntilAValueChanges)
{
  MemoryFileSystem fs;
  DesktopSettings settings(fs, FOLDER);
  EXPECT_EQ(settings.Load(), DesktopSettings::eLoad::Defaults);
  EXPECT_FALSE(fs.Exists(PATH));
  // True means that nothing went wrong, not that a file was written.
  EXPECT_TRUE(settings.SetEffectsVolume(settings.GetValues().effectsVolume));  // no change, no file
  EXPECT_FALSE(fs.Exists(PATH));
  EXPECT_TRUE(settings.SetMusicVolume(0.333F));
  // 7 is clamped to 1, which is also the default, so the file checked below exists because of the
  // music volume set before.
  EXPECT_TRUE(settings.SetEffectsVolume(7.0F));  // clamped to the range
  const Json written = Json::parse(Read(fs, PATH));
  EXPECT_EQ(written["version"], DesktopSettings::VERSION);
  // Volumes are written with two decimals, so 0.333 is stored as 0.33, and that is what the next
  // start reads.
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
  // Changing one value rewrites the whole file, so the notes must be carried over both at the top
  // level and inside "audio".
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
  // Must come after Seed, which could not write its file with renames refused.
  fs.refuse = true;

  DesktopSettings settings(fs, FOLDER);
  // The result is Replaced although the file on disk was not: moving it aside failed, and
  // overwriting it would have destroyed the only copy.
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
  // Copied into a string because the setenv calls below may invalidate the pointer that getenv
  // returned.
  const std::string savedXdg = previousXdg != nullptr ? previousXdg : "";
  struct Case
  {
    const char* xdg;
    const char* home;
    const char* folder;
  };
  // Only an absolute XDG_CONFIG_HOME counts. "relative" and the empty string are both passed over
  // for .config below HOME, giving /home/p/.config/cannonhill.
  for (const Case c :
       {Case{"/xdg", "/home/p", "/xdg/cannonhill"}, Case{"relative", "/home/p", "/home/p/.config/cannonhill"},
        Case{"", "/home/p", "/home/p/.config/cannonhill"}})
  {
    SCOPED_TRACE(c.xdg);
    setenv("XDG_CONFIG_HOME", c.xdg, 1);
    const char* previousHome = std::getenv("HOME");
    const std::string savedHome = previousHome != nullptr ? previousHome : "";
    setenv("HOME", c.home, 1);
    // EXPECT rather than ASSERT, so that a failure still reaches the lines that put the
    // environment back.
    EXPECT_EQ(DesktopSettings::DefaultFolder(), c.folder);
    setenv("HOME", savedHome.c_str(), 1);
  }
  // The old pointer is only tested for null, which tells a variable that was unset from one that
  // was empty; an unset one is removed again rather than left empty.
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
