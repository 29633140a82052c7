// What the save owner does when the player's file cannot be used: a file that was not
// read (refused, an I/O error, gone between look and read) or a run without the cipher
// leaves the file alone and stops saving; a file that was read whole and is not a save
// (nested far too deep among others) is kept aside; a write whose folder flush failed is
// still a write.

#include <cerrno>

#include "SaveFixture.h"
#include "data/SecurityHelpers.h"
#include "data/TextEncoding.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;

class SaveLoadFailuresTest : public TestSupport::SaveFixture
{
 protected:
  ~SaveLoadFailuresTest() override { SecurityHelpers::SimulateMissingSettingForTests(false); }

  // A save of 99 coins at level 7, as a player would have it on disk.
  std::string WritePlayersSave()
  {
    WriteSave(Json::parse(R"({"PROGRESS":{"v":1,"d":{"cl":7,"co":99}}})"));
    return ReadFileBytes(SavePath());
  }
  // The names in the data folder other than the save itself.
  std::vector<std::string> OtherEntries() const
  {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir()))
    {
      if (entry.path().filename() != "info.dat")
      {
        names.push_back(entry.path().filename().string());
      }
    }
    return names;
  }
};

// The real file system, except that reading the save fails with one error.
class FailingRead : public PosixFileSystem
{
 public:
  int error = 0;
  int ReadFile(const std::string& _path, std::string& _contents) override
  {
    return error != 0 ? error : PosixFileSystem::ReadFile(_path, _contents);
  }
};

TEST_F(SaveLoadFailuresTest, AFileThatWasNotReadIsLeftAloneAndTheRunStopsSaving)
{
  struct Case
  {
    int error;
    const char* text;
  };
  const Case cases[] = {
      {EACCES, "Permission denied"},          // left owned by root by one sudo run
      {EIO, "Input/output error"},            // a failing disk
      {ENOENT, "No such file or directory"},  // gone between the look and the read
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    RestartGame();
    const std::string players = WritePlayersSave();
    FailingRead fs;
    fs.error = c.error;
    PlayerSave* save = BootSave(&fs);
    EXPECT_TRUE(save->IsSavingStopped());
    EXPECT_TRUE(m_log->Contains("Failed to load: '" + SavePath() + "' - [read: " + c.text + "]"));
    EXPECT_TRUE(m_log->Contains("[ERR] [PlayerSave]: Saving is stopped for this run, and '" + SavePath() +
                                "' is left as it is: the save file could not be read (" + c.text + ")"));

    Progress().CollectCoins(5, "");
    Progress().IncreaseLevel();
    save->SaveAll(true);
    EXPECT_EQ(ReadFileBytes(SavePath()), players);
    EXPECT_TRUE(OtherEntries().empty()) << OtherEntries().front();
    EXPECT_EQ(save->LastWriteResult(), PlayerSave::eWriteResult::NotWritten);
    EXPECT_FALSE(m_log->Contains("Unreadable save file kept as"));

    // Once the file reads again, the next load takes it and saving resumes.
    fs.error = 0;
    save->LoadAll();
    EXPECT_FALSE(save->IsSavingStopped());
    EXPECT_EQ(Progress().Coins(), 99);
    Progress().CollectCoins(1, "");
    EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("co"), 100);
  }
}

TEST_F(SaveLoadFailuresTest, WithoutTheCipherNoFileIsMovedOrWritten)
{
  const std::string players = WritePlayersSave();
  SecurityHelpers::SimulateMissingSettingForTests(true);
  PlayerSave* save = BootSave();
  EXPECT_TRUE(save->IsSavingStopped());
  EXPECT_TRUE(m_log->Contains("the save cipher is unavailable: save cipher setting 'settings/save_cipher'"));
  EXPECT_FALSE(m_log->Contains("game's key"));
  Progress().SetVibration(false);
  save->SaveAll(true);
  EXPECT_EQ(ReadFileBytes(SavePath()), players);
  EXPECT_TRUE(OtherEntries().empty());

  // The same run with no file at all: still nothing written.
  RestartGame();
  std::filesystem::remove(SavePath());
  BootSave();
  Progress().SetVibration(false);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_TRUE(OtherEntries().empty());
}

TEST_F(SaveLoadFailuresTest, WithoutTheCipherDecodingNeverBlamesTheFile)
{
  const std::string players = WritePlayersSave();
  SecurityHelpers::SimulateMissingSettingForTests(true);
  for (const std::string& bytes : {players, std::string("not base64 at all!")})
  {
    const SaveFileCodec::Decoded decoded = SaveFileCodec::Decode(bytes);
    EXPECT_EQ(decoded.status, SaveFileCodec::eDecodeStatus::NoCipher);
    EXPECT_EQ(decoded.error.rfind("the save cipher is unavailable", 0), 0U) << decoded.error;
  }
}

// A foreign section nested _depth levels below the save object.
Json NestedSave(int _depth)
{
  std::string text = R"({"PROGRESS":{"v":1,"d":{"co":42}},"EXTRA":)";
  text += std::string(static_cast<size_t>(_depth - 1), '[') + std::string(static_cast<size_t>(_depth - 1), ']');
  text += "}";
  return Json::parse(text);
}

TEST_F(SaveLoadFailuresTest, NestingBeyondTheLimitIsUnreadableAndKeptAside)
{
  // Encrypted as text: building the 100,000-deep value itself would take the stack.
  std::string text = R"({"PROGRESS":{"v":1,"d":{"co":42}},"EXTRA":)";
  text += std::string(100'000, '[') + std::string(100'000, ']') + "}";
  std::string encrypted;
  ASSERT_TRUE(SecurityHelpers::Encrypt(text, encrypted));
  WriteFileBytes(std::string(TextEncoding::UTF8_BOM) + encrypted);
  PlayerSave* save = BootSave();
  EXPECT_TRUE(m_log->Contains("the save nests deeper than 64 levels"));
  EXPECT_EQ(Progress().Coins(), 10);
  Progress().CollectCoins(5, "");
  EXPECT_EQ(save->LastWriteResult(), PlayerSave::eWriteResult::Written);
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("co"), 15);
  ASSERT_EQ(OtherEntries().size(), 1U);
  EXPECT_EQ(OtherEntries().front().rfind("info.dat.unreadable-", 0), 0U);
}

TEST_F(SaveLoadFailuresTest, NestingUpToTheLimitLoadsAndSurvivesSaves)
{
  const Json save = NestedSave(SaveFileCodec::MAX_NESTING);
  WriteSave(save);
  BootSave();
  EXPECT_EQ(Progress().Coins(), 42);
  Progress().CollectCoins(1, "");
  Progress().IncreaseLevel();
  EXPECT_EQ(ReadSave().at("EXTRA"), save.at("EXTRA"));
  EXPECT_TRUE(OtherEntries().empty());

  // Brackets inside strings are text, not nesting.
  WriteSave(Json{{"PROGRESS", {{"v", 1}, {"d", {{"n", std::string(1000, '[')}}}}}});
  Singleton<PlayerSave>::Get(false)->LoadAll();
  EXPECT_EQ(Progress().Name(), std::string(1000, '['));
}

// The real file system, except that the folder cannot be flushed.
class FailingFolderFlush : public PosixFileSystem
{
 public:
  int SyncDirectory(const std::string&) override { return EIO; }
};

TEST_F(SaveLoadFailuresTest, AFailedFolderFlushIsWrittenButNotConfirmedDurable)
{
  FailingFolderFlush fs;
  PlayerSave* save = BootSave(&fs);
  Progress().IncreaseLevel();
  EXPECT_EQ(save->LastWriteResult(), PlayerSave::eWriteResult::WrittenNotDurable);
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("cl"), 2);
  EXPECT_FALSE(m_log->Contains("Failed to save to disk"));
  EXPECT_TRUE(m_log->Contains("[WARN] [PlayerSave]: Saved to '" + SavePath() +
                              "', but a power cut may still undo it - [fsync of folder '" + Dir().string() +
                              "': Input/output error]"));
}
}  // namespace
