// The replay file: what is written reads back bit for bit, and every file that is not a
// whole replay of this game version is refused with a reason a player can act on.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/MemoryFileSystem.h"
#include "game/replay/ReplayFile.h"

namespace
{
using Morvel::ReplayFile;
using Json = ReplayFile::Json;

// RefusedCases() looks for this text in the written file and replaces the first match, so no other
// member written before the game version may contain it.
const std::string VERSION = "1.2.3";

// The other tests lean on the exact values here. Six clock readings make five frames, because the
// first reading only marks the start, so frames run from 1 to 5 and the last input sits on the
// last frame. Inputs and messages are in rising frame order; changing a frame number or a reading
// can turn a refused case into a valid file, or the reverse.
ReplayFile SampleReplay()
{
  ReplayFile replay;
  replay.gameVersion = VERSION;
  replay.level = 7;
  // Above 2147483647, so a seed read back through a signed 32-bit integer would not compare equal.
  replay.seed = 4000000000U;
  replay.screenWidth = 540;
  replay.screenHeight = 960;
  replay.save = Json{{"PROGRESS", {{"v", 3}, {"d", {{"l", 7}}}}}};
  // Readings whose decimal forms are long: they must come back exactly.
  replay.clockReadings = {1e-7, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 12345.678901234567, 12345.7};
  replay.inputs->Add({1, true, 0.1F, -1.0F});
  replay.inputs->Add({3, false, -0.33333334F, 1.0F});
  replay.inputs->Add({5, true, 1.0F / 7.0F, 0.0F});
  replay.messages = {{2, ReplayFile::Message::eKind::Focus, false}, {4, ReplayFile::Message::eKind::Pause, true}};
  // The line is itself JSON, so its quotes must survive being written as a string inside the
  // file's JSON. The positions stay text and are compared as such.
  replay.end = ReplayFile::End{R"({"level":7,"seed":1})", "Player 0.1 2.5e-07 305.04382"};
  return replay;
}

// The file's text with _edit made to its JSON, checksum made anew: only the member
// checks can refuse it.
std::string Edited(const std::function<void(Json&)>& _edit)
{
  Json document = SampleReplay().ToJson();
  _edit(document);
  // The right side of an assignment is evaluated first, so the sum is taken before operator[] adds
  // the "checksum" member to the document.
  document["checksum"] = ReplayFile::Checksum(document);
  return document.dump();
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackBitForBit)
{
  const ReplayFile written = SampleReplay();
  std::string error;
  const std::optional<ReplayFile> read = ReplayFile::Parse(written.ToText(), VERSION, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->level, written.level);
  EXPECT_EQ(read->seed, written.seed);
  EXPECT_EQ(read->screenWidth, 540);
  EXPECT_EQ(read->screenHeight, 960);
  EXPECT_EQ(read->save, written.save);
  // Fatal on a mismatch, since the loop below indexes both lists by the written size.
  ASSERT_EQ(read->clockReadings.size(), written.clockReadings.size());
  for (size_t i = 0; i < written.clockReadings.size(); ++i)
  {
    EXPECT_EQ(read->clockReadings[i], written.clockReadings[i]) << "reading " << i;  // exact, not near
  }
  EXPECT_EQ(read->inputs->Samples(), written.inputs->Samples());
  EXPECT_EQ(read->messages, written.messages);
  ASSERT_TRUE(read->end);
  EXPECT_EQ(read->end->line, written.end->line);
  EXPECT_EQ(read->end->positions, written.end->positions);
  EXPECT_EQ(read->FrameCount(), 5);
  // Written again, the same bytes.
  EXPECT_EQ(read->ToText(), written.ToText());
}

TEST(ReplayFileTest, ANewPlayerAndARaceLeftBeforeItsEndReadBackAsNone)
{
  ReplayFile written = SampleReplay();
  written.save.reset();
  written.end.reset();
  std::string error;
  const std::optional<ReplayFile> read = ReplayFile::Parse(written.ToText(), VERSION, error);
  ASSERT_TRUE(read) << error;
  EXPECT_FALSE(read->save);
  EXPECT_FALSE(read->end);
}

TEST(ReplayFileTest, AFileCutShortAnywhereIsRefused)
{
  const std::string text = SampleReplay().ToText();
  // The lengths go from an empty file, through cuts in the middle of the JSON, to a text that
  // lacks only its last two characters.
  for (size_t length : {size_t{0}, size_t{1}, text.size() / 3, text.size() / 2, text.size() - 3, text.size() - 2})
  {
    SCOPED_TRACE(length);
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(text.substr(0, length), VERSION, error));
    EXPECT_NE(error.find("damaged or cut short"), std::string::npos) << error;
  }
}

struct RefusedCase
{
  const char* name;
  std::string text;
  const char* reason;  // a part of the error
};

// Two ways of spoiling a file are used. The first cases change the text or the whole document and
// leave the checksum stale or absent; those made by Edited() carry a matching checksum, so the
// reason must come from the member itself.
std::vector<RefusedCase> RefusedCases()
{
  const std::string text = SampleReplay().ToText();
  std::string changedDigit = text;
  // Turns 12345.7 into 92345.7, which is still valid JSON and still later than the reading before
  // it, so only the checksum gives it away. The search passes over 12345.678901234567, and the
  // sample must keep a reading written as 12345.7 or the index is invalid.
  changedDigit[changedDigit.find("12345.7")] = '9';
  std::string otherVersion = text;
  // The checksum is not renewed here, and the reason expected is still the version, which tells
  // the player more.
  otherVersion.replace(otherVersion.find(VERSION), VERSION.size(), "1.2.4");
  // The edits sit close to the limits. Input 1 is moved to frame 1, the frame of input 0, so equal
  // frames count as out of order; input 2 goes to frame 6 when there are 5; clock reading 3 drops
  // to 0.0, below the 1/3 before it. A single clock reading marks a start and no frame after it.
  return {
      {"a changed digit", changedDigit, "checksum does not match"},
      {"another game version", otherVersion, "recorded by Cannonhill 1.2.4, and this is Cannonhill 1.2.3"},
      {"no checksum", SampleReplay().ToJson().dump(), "no \"checksum\""},
      {"not a replay", R"({"level": 3})", "not a Cannonhill replay"},
      {"a list", "[1, 2]", "not a Cannonhill replay"},
      {"a later format", Edited([](Json& _j) { _j["version"] = 2; }), "format 2"},
      {"a level out of range", Edited([](Json& _j) { _j["level"] = 0; }), "\"level\" is out of its range"},
      {"a seed out of range", Edited([](Json& _j) { _j["seed"] = -1; }), "\"seed\" is out of its range"},
      {"no screen", Edited([](Json& _j) { _j.erase("screen"); }), "no \"screen\""},
      {"a save that is text", Edited([](Json& _j) { _j["save"] = "x"; }), "\"save\""},
      {"no frame", Edited([](Json& _j) { _j["clock"] = Json::array({0.0}); }), "holds no frame"},
      {"time going back", Edited([](Json& _j) { _j["clock"][3] = 0.0; }), "\"clock\"[3]"},
      {"inputs out of order", Edited([](Json& _j) { _j["inputs"][1][0] = 1; }), "\"inputs\"[1]"},
      {"an input past the last frame", Edited([](Json& _j) { _j["inputs"][2][0] = 6; }), "\"inputs\"[2]"},
      {"steering past full lock", Edited([](Json& _j) { _j["inputs"][0][2] = 1.5; }), "\"inputs\"[0]"},
      {"a throttle of 2", Edited([](Json& _j) { _j["inputs"][0][1] = 2; }), "\"inputs\"[0]"},
      {"an unknown message", Edited([](Json& _j) { _j["messages"][0][1] = "quit"; }), "\"messages\"[0]"},
      {"an end without positions", Edited([](Json& _j) { _j["end"].erase("positions"); }), "\"end\""},
  };
}

TEST(ReplayFileTest, AFileThatIsNotAWholeReplayOfThisVersionIsRefusedWithItsReason)
{
  for (const RefusedCase& refused : RefusedCases())
  {
    SCOPED_TRACE(refused.name);
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(refused.text, VERSION, error));
    EXPECT_NE(error.find(refused.reason), std::string::npos) << error;
  }
}

TEST(ReplayFileTest, WrittenToAFolderAndReadBack)
{
  Morvel::MemoryFileSystem folder;
  std::string error;
  ASSERT_TRUE(SampleReplay().Write(folder, "/replays/race.json", error)) << error;
  EXPECT_TRUE(ReplayFile::Read(folder, "/replays/race.json", VERSION, error)) << error;
  // The same error string is reused after the successful calls, so the text checked next has to
  // come from this failed read.
  EXPECT_FALSE(ReplayFile::Read(folder, "/replays/none.json", VERSION, error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}
}  // namespace
