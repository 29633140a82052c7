// The in-memory save folder: files replaced again and again (as a race's saves replace
// the save), renamed, removed and listed, with descriptors that come and go.

#include <gtest/gtest.h>

#include "data/AtomicFile.h"
#include "data/MemoryFileSystem.h"

namespace
{
using namespace Morvel;

// The sizes shrink and grow on purpose: 5000 bytes, then none, then 700. A replace that kept the
// old length or appended would leave a stale tail, and the second and third rounds also replace
// "end" with "short".
TEST(MemoryFileSystemTest, AFileReplacedAgainAndAgainHoldsTheLastBytesAndNothingElseIsLeft)
{
  MemoryFileSystem fs;
  AtomicFile::Scratch scratch;
  const std::string sizes[] = {"short", std::string(5000, 'a'), "", std::string(700, 'b'), "end"};
  for (int round = 0; round < 3; ++round)
  {
    for (const std::string& bytes : sizes)
    {
      SCOPED_TRACE(testing::Message() << "round " << round << ", " << bytes.size() << " bytes");
      std::string error;
      bool durable = false;
      ASSERT_TRUE(AtomicFile::Replace(fs, "save/info.dat", bytes, error, &durable, scratch)) << error;
      EXPECT_TRUE(durable);
      std::string read;
      ASSERT_EQ(fs.ReadFile("save/info.dat", read), 0);
      EXPECT_EQ(read, bytes);
      // The exact list, rather than a check that info.dat exists, is what shows that the temporary
      // file is gone after each replace.
      EXPECT_EQ(fs.List("save"), std::vector<std::string>{"info.dat"});
    }
  }
  // The same scratch, another file in another folder.
  std::string error;
  // The durable flag is optional, so null is passed here. The scratch still carries state from the
  // "save" folder, and none of it may leak into this path.
  ASSERT_TRUE(AtomicFile::Replace(fs, "other/settings.dat", "x", error, nullptr, scratch));
  EXPECT_EQ(fs.List("other"), std::vector<std::string>{"settings.dat"});
  EXPECT_EQ(fs.List("save"), std::vector<std::string>{"info.dat"});
}

TEST(MemoryFileSystemTest, RenamesRemovalsAndDescriptorsBehaveAsOnDisk)
{
  MemoryFileSystem fs;
  std::string first = "d/a.tmp-XXXXXX";
  std::string second = "d/b.tmp-XXXXXX";
  int a = -1;
  int b = -1;
  // CreateTemp rewrites the string it is given, putting a running number in place of the six X's.
  // The number is shared by both names, hence 000000 and then 000001.
  ASSERT_EQ(fs.CreateTemp(first, a), 0);
  ASSERT_EQ(fs.CreateTemp(second, b), 0);
  EXPECT_EQ(first, "d/a.tmp-000000");
  EXPECT_EQ(second, "d/b.tmp-000001");
  EXPECT_NE(a, b);
  size_t written = 0;
  EXPECT_EQ(fs.Write(a, "one", 3, written), 0);
  EXPECT_EQ(fs.Write(b, "two", 3, written), 0);
  EXPECT_EQ(fs.Close(a), 0);
  // Closing ends the descriptor but not the file: a second close or a late write gets EBADF, while
  // the renames below still find the contents.
  EXPECT_EQ(fs.Close(a), EBADF);
  EXPECT_EQ(fs.Write(a, "x", 1, written), EBADF);
  EXPECT_EQ(fs.Sync(b), 0);
  EXPECT_EQ(fs.Close(b), 0);
  EXPECT_EQ(fs.Rename(first, "d/target"), 0);
  EXPECT_EQ(fs.Rename(second, "d/target"), 0);  // over an existing file
  // Renaming a file onto itself must succeed and keep it. Code that first removed the target would
  // lose "two", which is read back below.
  EXPECT_EQ(fs.Rename("d/target", "d/target"), 0);
  EXPECT_EQ(fs.Rename("d/missing", "d/target"), ENOENT);
  std::string read;
  ASSERT_EQ(fs.ReadFile("d/target", read), 0);
  EXPECT_EQ(read, "two");
  EXPECT_EQ(fs.List("d"), std::vector<std::string>{"target"});
  EXPECT_EQ(fs.Unlink("d/target"), 0);
  EXPECT_EQ(fs.Unlink("d/target"), ENOENT);
  EXPECT_FALSE(fs.Exists("d/target"));
  // A file made after a removal starts empty.
  std::string third = "d/c.tmp-XXXXXX";
  int c = -1;
  ASSERT_EQ(fs.CreateTemp(third, c), 0);
  ASSERT_EQ(fs.ReadFile(third, read), 0);
  EXPECT_EQ(read, "");
  // Without the XXXXXX ending there is nowhere to put the number, so the call reports EINVAL.
  std::string bad = "d/no-suffix";
  EXPECT_EQ(fs.CreateTemp(bad, c), EINVAL);
}

TEST(MemoryFileSystemTest, ClearEmptiesTheFolderAndTheNextFilesStartEmpty)
{
  MemoryFileSystem fs;
  std::string error;
  for (const char* name : {"d/a", "d/b", "d/c", "d/e", "d/f", "d/g"})
  {
    ASSERT_TRUE(AtomicFile::Replace(fs, name, std::string(100, 'z'), error));
  }
  // This descriptor stays open across Clear, to show that clearing also ends descriptors and not
  // just names: the write below must get EBADF rather than reach a file that is gone.
  std::string open = "d/h.tmp-XXXXXX";
  int fd = -1;
  ASSERT_EQ(fs.CreateTemp(open, fd), 0);
  fs.Clear();
  EXPECT_TRUE(fs.List("d").empty());
  size_t written = 0;
  EXPECT_EQ(fs.Write(fd, "x", 1, written), EBADF);
  std::string read;
  EXPECT_EQ(fs.ReadFile("d/a", read), ENOENT);
  // Reusing a cleared name must give just "new", with nothing left of the 100 bytes it held
  // before.
  ASSERT_TRUE(AtomicFile::Replace(fs, "d/a", "new", error));
  ASSERT_EQ(fs.ReadFile("d/a", read), 0);
  EXPECT_EQ(read, "new");
  EXPECT_EQ(fs.List("d"), std::vector<std::string>{"a"});
}
}  // namespace
