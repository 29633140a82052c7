// One writer per data folder: the lock is exclusive, dies with its holder, and tells a
// folder in use from one that cannot be used at all.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/DataFolderLock.h"

namespace
{
// Takes a DataFolderLock on real folders and checks that Acquire tells its three results apart:
// Locked, Busy and Unusable. Each test works below m_dir, which SetUp empties and makes and
// TearDown removes. The holder is a unique_ptr filled by Acquire, so the lock lasts as long as
// that object.
class DataFolderLockTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    // The process id keeps test runs going on at the same time out of each other's folder. Tests
    // within one process share the path, so leftovers are removed first.
    m_dir = std::filesystem::temp_directory_path() / ("cannonhill-lock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::filesystem::path m_dir;
};

TEST_F(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
  // Neither "new" nor "cannonhill" exists yet, so Acquire has to make the parent as well.
  const std::string folder = (m_dir / "new" / "cannonhill").string();
  std::unique_ptr<DataFolderLock> first;
  std::unique_ptr<DataFolderLock> second;
  std::string error;
  ASSERT_EQ(DataFolderLock::Acquire(folder, first, error), DataFolderLock::eResult::Locked) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folder));  // made when missing
  EXPECT_EQ(DataFolderLock::Acquire(folder, second, error), DataFolderLock::eResult::Busy);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(error, "the data folder '" + folder + "' is in use by another Cannonhill (a game or the save tool)");
  // Destroying the holder is what releases the folder; without it the next Acquire would be Busy
  // again.
  first.reset();
  EXPECT_EQ(DataFolderLock::Acquire(folder, second, error), DataFolderLock::eResult::Locked) << error;
  EXPECT_EQ(second->Folder(), folder);
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeIsUnusableNotBusy)
{
  // The temporary stream closes at the end of the statement, leaving a regular file where the next
  // path needs a directory.
  std::ofstream(m_dir / "a-file") << "x";
  std::unique_ptr<DataFolderLock> lock;
  std::string error;
  EXPECT_EQ(DataFolderLock::Acquire((m_dir / "a-file" / "cannonhill").string(), lock, error),
            DataFolderLock::eResult::Unusable);
  EXPECT_EQ(lock, nullptr);
  EXPECT_NE(error.find("cannot be made"), std::string::npos) << error;
}
}  // namespace
