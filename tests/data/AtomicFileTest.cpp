// Replacing the save file: every step that can fail leaves the previous file intact and
// no temporary file behind.

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/AtomicFile.h"

namespace
{
// Replaces and sweeps files in a real temporary folder, with file systems that spoil one step or
// let another reader in at an awkward moment. FailingFileSystem takes an eStep and returns an
// errno value for that step, passing the others on to the real calls. The fixture gives each test
// a fresh folder; Read and EntryCount then show whether the target holds the right bytes and
// whether anything else lies beside it. The last tests decide which leftover temporaries a sweep
// may delete and check that a write in progress is not among them.
enum class eStep
{
  None,
  MakeDirectories,
  CreateTemp,
  Write,
  ShortWrite,
  Sync,
  Close,
  Rename,
  SyncDirectory,
};

// The real file system with one step made to fail.
class FailingFileSystem : public PosixFileSystem
{
 public:
  explicit FailingFileSystem(eStep _failing) : m_failing(_failing) {}

  int MakeDirectories(const std::string& _d) override
  {
    return m_failing == eStep::MakeDirectories ? EACCES : PosixFileSystem::MakeDirectories(_d);
  }
  int CreateTemp(std::string& _t, int& _fd) override
  {
    // The error comes back before the real call, so no temporary file exists and neither output
    // argument is set.
    return m_failing == eStep::CreateTemp ? ENOSPC : PosixFileSystem::CreateTemp(_t, _fd);
  }
  int Write(int _fd, const char* _data, size_t _size, size_t& _written) override
  {
    if (m_failing == eStep::Write)
    {
      return ENOSPC;
    }
    if (m_failing == eStep::ShortWrite)
    {
      // Half a write, then a full disk: the old file must not see the half.
      if (m_wroteOnce)
      {
        return ENOSPC;
      }
      // The first call succeeds but reports only half the bytes, so the writer has to come back
      // for the rest and meets the error there. If the 30 bytes of the replacement text arrive in
      // one call, 15 of them reach the temporary file.
      m_wroteOnce = true;
      return PosixFileSystem::Write(_fd, _data, _size / 2, _written);
    }
    return PosixFileSystem::Write(_fd, _data, _size, _written);
  }
  int Sync(int _fd) override { return m_failing == eStep::Sync ? EIO : PosixFileSystem::Sync(_fd); }
  int Close(int _fd) override
  {
    // The real close runs even when a failure is reported; otherwise the descriptor would stay
    // open.
    const int real = PosixFileSystem::Close(_fd);
    return m_failing == eStep::Close ? EIO : real;
  }
  int Rename(const std::string& _from, const std::string& _to) override
  {
    // The real rename is skipped, so the complete temporary file is still there and AtomicFile has
    // to remove it.
    return m_failing == eStep::Rename ? EXDEV : PosixFileSystem::Rename(_from, _to);
  }
  int SyncDirectory(const std::string& _directory) override
  {
    return m_failing == eStep::SyncDirectory ? EIO : PosixFileSystem::SyncDirectory(_directory);
  }

 private:
  eStep m_failing;
  // Not reset, so one object can act out a single short write; the test builds a new one for each
  // case.
  bool m_wroteOnce = false;
};

class AtomicFileTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    // Process id and test name together keep parallel runs and neighbouring tests out of each
    // other's folders.
    m_dir = std::filesystem::temp_directory_path() / ("cannonhill-atomic-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left files under the same name, and they would
    // spoil EntryCount.
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    m_path = (m_dir / "info.dat").string();
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string Read() const
  {
    // A missing file reads as an empty string, which differs from each text the tests expect.
    std::ifstream in(m_path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }
  size_t EntryCount() const
  {
    // The target itself counts, so 1 means that no temporary is left. Subfolders are not entered.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir), {}));
  }

  std::filesystem::path m_dir;
  std::string m_path;
};

TEST_F(AtomicFileTest, ReplacesTheFile)
{
  PosixFileSystem fs;
  std::string error;
  ASSERT_TRUE(AtomicFile::Replace(fs, m_path, "first", error)) << error;
  ASSERT_TRUE(AtomicFile::Replace(fs, m_path, "second, longer", error)) << error;
  EXPECT_EQ(Read(), "second, longer");
  EXPECT_EQ(EntryCount(), 1U);
}

TEST_F(AtomicFileTest, CreatesAMissingFolder)
{
  PosixFileSystem fs;
  std::string error;
  const std::string nested = (m_dir / "a" / "b" / "info.dat").string();
  ASSERT_TRUE(AtomicFile::Replace(fs, nested, "x", error)) << error;
  EXPECT_TRUE(std::filesystem::exists(nested));
}

TEST_F(AtomicFileTest, AFailedStepLeavesThePreviousFile)
{
  struct Case
  {
    eStep step;
    const char* errorStart;
  };
  // Each text is only the start of the message. The part after the colon is the system's wording
  // for the errno that FailingFileSystem returns, so it has to change together with that value.
  const Case cases[] = {
      {eStep::MakeDirectories, "creating folder"},
      {eStep::CreateTemp, "creating a temporary file"},
      {eStep::Write, "write: No space left"},
      {eStep::ShortWrite, "write: No space left"},
      {eStep::Sync, "fsync: Input/output error"},
      {eStep::Close, "close: Input/output error"},
      {eStep::Rename, "rename: Invalid cross-device link"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.errorStart);
    PosixFileSystem real;
    std::string error;
    // Each case starts from a known file, written through the real file system.
    ASSERT_TRUE(AtomicFile::Replace(real, m_path, "the player's progress", error));
    FailingFileSystem failing(c.step);
    EXPECT_FALSE(AtomicFile::Replace(failing, m_path, "replacement that must not land", error));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind(c.errorStart, 0), 0U) << error;
    EXPECT_EQ(Read(), "the player's progress");
    EXPECT_EQ(EntryCount(), 1U) << "a temporary file was left behind";
  }
}

TEST_F(AtomicFileTest, AFailedFolderFlushAfterTheRenameStillCountsAsWritten)
{
  FailingFileSystem failing(eStep::SyncDirectory);
  std::string error;
  // Starts as true, so a false afterwards must have been set by Replace. The second Replace has to
  // turn it back to true.
  bool durable = true;
  // By now the rename has put the new bytes in place, so a false result would wrongly tell the
  // caller that the old file is still there. The weaker guarantee is reported through durable and
  // error instead.
  EXPECT_TRUE(AtomicFile::Replace(failing, m_path, "the new progress", error, &durable));
  EXPECT_FALSE(durable);
  EXPECT_EQ(error.rfind("fsync of folder '" + m_dir.string() + "': Input/output error", 0), 0U) << error;
  EXPECT_EQ(Read(), "the new progress");
  EXPECT_EQ(EntryCount(), 1U);

  PosixFileSystem real;
  EXPECT_TRUE(AtomicFile::Replace(real, m_path, "again", error, &durable));
  EXPECT_TRUE(durable);
}

TEST_F(AtomicFileTest, OnlyTemporariesThatNoLiveWriterOwnsAreSwept)
{
  using namespace std::chrono_literals;
  const std::string self = std::to_string(::getpid());
  // No process ever has this id: the largest pid_max is 2^22.
  const std::string gone = std::to_string(std::numeric_limits<int>::max());
  struct Case
  {
    std::string name;
    std::chrono::seconds age;
    bool kept;
  };
  // A name qualifies as the target's name, ".tmp-", an optional numeric process id with a dash,
  // and six characters. A dead writer's file goes at once, while a live writer's file and one
  // without an id go only by age. Names that do not fit stay, however old they are.
  const Case cases[] = {
      {"info.dat.tmp-" + self + "-Ab12Cd", 0s, true},     // a write in flight
      {"info.dat.tmp-" + self + "-Ab12Ce", 120s, false},  // far too old to be in flight
      {"info.dat.tmp-" + gone + "-zzzzzz", 0s, false},    // its writer died mid-write
      {"info.dat.tmp-Ab12Cd", 0s, true},                  // an older build's: only its age tells
      {"info.dat.tmp-Ab12Cf", 61s, false},
      {"info.dat.unreadable-20260101000000", 600s, true},
      {"info.dat.tmp-short", 600s, true},  // not one of ours
      {"info.dat.tmp-12x-abcdef", 600s, true},
      {"other.dat.tmp-" + gone + "-abcdef", 600s, true},
  };
  for (const Case& c : cases)
  {
    std::ofstream(m_dir / c.name) << "bytes";
    // The age is faked by moving the write time back. The file clock's own now() is used because
    // its epoch may differ from the system clock's.
    std::filesystem::last_write_time(m_dir / c.name, std::filesystem::file_time_type::clock::now() - c.age);
  }
  PosixFileSystem fs;
  const int removed = AtomicFile::RemoveStaleTemporaries(fs, m_path);
  int expectedRemoved = 0;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::filesystem::exists(m_dir / c.name), c.kept);
    expectedRemoved += c.kept ? 0 : 1;
  }
  // Three of the cases are to be removed: the live writer's old file, the dead writer's file and
  // the 61 s one without an id.
  EXPECT_EQ(removed, expectedRemoved);
}

// The real file system; a neighbour (the save tool's check, a second start) loads the
// same folder while the write is between its flush and its rename.
class NeighbourLoadsMidWrite : public PosixFileSystem
{
 public:
  explicit NeighbourLoadsMidWrite(std::string _path) : m_path(std::move(_path)) {}
  int Sync(int _fd) override
  {
    PosixFileSystem neighbour;
    // At this point the temporary is written but not yet renamed. It carries the id of this
    // running process and is new, so the sweep must pass over it; if it were deleted, the rename
    // would find no source.
    AtomicFile::RemoveStaleTemporaries(neighbour, m_path);
    return PosixFileSystem::Sync(_fd);
  }

 private:
  std::string m_path;
};

TEST_F(AtomicFileTest, AWriteInFlightSurvivesALoadNextDoor)
{
  NeighbourLoadsMidWrite fs(m_path);
  std::string error;
  // The first round creates the target and the later ones replace it, so both situations meet the
  // sweep.
  for (int round = 0; round < 3; ++round)
  {
    const std::string bytes = "round " + std::to_string(round);
    ASSERT_TRUE(AtomicFile::Replace(fs, m_path, bytes, error)) << error;
    EXPECT_EQ(Read(), bytes);
  }
  EXPECT_EQ(EntryCount(), 1U);
}
}  // namespace
