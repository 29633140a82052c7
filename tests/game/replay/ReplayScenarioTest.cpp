// Whole races recorded and played again headless, as --record and --replay run them: the
// replay ends with the recorded result line and the same final positions, byte for byte,
// whatever the lengths of the recorded frames and whatever the window told the game on
// the way; and a replay whose inputs were changed says that it no longer ends as recorded.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/ExitCodes.h"
#include "game/GameApp.h"
#include "game/RaceRun.h"
#include "game/replay/ReplayFile.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/ReplayClock.h"
#include "support/ScopedStaticState.h"

namespace
{
using Morvel::ReplayFile;

// Sends the application messages a window would, at the start of the frames given.
class WindowMessages final : public Platform::EngineSystem
{
 public:
  WindowMessages(Platform::Engine& _engine, std::map<int64_t, ReplayFile::Message> _messages)
      : m_engine(_engine), m_messages(std::move(_messages))
  {
  }
  void OnFrameStart() override
  {
    const auto found = m_messages.find(m_engine.GetTimeState().frameCount);
    if (found == m_messages.end())
    {
      return;
    }
    if (found->second.kind == ReplayFile::Message::eKind::Pause)
    {
      m_engine.SendApplicationPause(found->second.value);
    }
    else
    {
      m_engine.SendApplicationFocus(found->second.value);
    }
  }

 private:
  Platform::Engine& m_engine;
  std::map<int64_t, ReplayFile::Message> m_messages;
};

struct Played
{
  ReplayFile recording;
  int exitCode = -1;
};

// One headless race run: recorded with the frame lengths given (cycled), or played from
// _replay's clock.
Played Play(const ReplayFile* _replay, const std::vector<float>& _frameLengths = {1.0F / 60.0F},
            std::map<int64_t, ReplayFile::Message> _messages = {})
{
  TestSupport::ScopedStaticState<> state;
  Morvel::LaunchOptions options;
  options.headless = true;
  options.race = true;
  options.level = 4;
  options.seed = 99;
  std::unique_ptr<Platform::IClock> clock;
  if (_replay != nullptr)
  {
    clock = std::make_unique<Platform::ReplayClock>(_replay->clockReadings);
  }
  else
  {
    clock = std::make_unique<Platform::ManualClock>();
  }
  Played played;
  {
    Platform::Engine engine(std::move(clock));
    Morvel::AddHeadlessSystems(engine);
    if (!_messages.empty())
    {
      engine.AddSystem(std::make_unique<WindowMessages>(engine, std::move(_messages)));
    }
    Morvel::RaceRun run(options, true, _replay);
    if (run.Start(engine) != Morvel::ExitCodes::OK)
    {
      return played;
    }
    for (size_t frame = 0; run.KeepRunning(engine); ++frame)
    {
      engine.StepFrame(_frameLengths[frame % _frameLengths.size()]);
    }
    played.exitCode = run.Finish();
    engine.Quit();
    played.recording = run.Recording();
  }
  return played;
}

struct RecordedCase
{
  const char* name;
  std::vector<float> frameLengths;
  std::map<int64_t, ReplayFile::Message> messages;
};

TEST(ReplayScenarioTest, AReplayEndsAsItsRaceWasRecordedByteForByte)
{
  using eKind = ReplayFile::Message::eKind;
  const std::vector<RecordedCase> cases = {
      {"even frames", {1.0F / 60.0F}, {}},
      // A window's frames: uneven, some far apart (a stall longer than the longest frame
      // the game counts).
      {"uneven frames", {1.0F / 60.0F, 1.0F / 37.0F, 1.0F / 144.0F, 0.05F, 0.02F, 0.4F, 1.0F / 90.0F}, {}},
      {"focus lost and the window minimised on the way",
       {1.0F / 60.0F, 1.0F / 50.0F},
       {{200, {200, eKind::Focus, false}},
        {201, {201, eKind::Pause, true}},
        {900, {900, eKind::Pause, false}},
        {901, {901, eKind::Focus, true}}}},
  };
  for (const RecordedCase& recorded : cases)
  {
    SCOPED_TRACE(recorded.name);
    const Played original = Play(nullptr, recorded.frameLengths, recorded.messages);
    ASSERT_EQ(original.exitCode, Morvel::ExitCodes::OK);
    ASSERT_TRUE(original.recording.end) << "the recorded race did not end";
    ASSERT_FALSE(original.recording.end->positions.empty());
    // Through the file's text, as a replay is played.
    std::string error;
    const std::optional<ReplayFile> file =
        ReplayFile::Parse(original.recording.ToText(), original.recording.gameVersion, error);
    ASSERT_TRUE(file) << error;
    const Played replayed = Play(&*file);
    EXPECT_EQ(replayed.exitCode, Morvel::ExitCodes::OK);
    ASSERT_TRUE(replayed.recording.end);
    EXPECT_EQ(replayed.recording.end->line, original.recording.end->line);
    EXPECT_EQ(replayed.recording.end->positions, original.recording.end->positions);
    EXPECT_EQ(replayed.recording.messages, original.recording.messages);
    EXPECT_EQ(replayed.recording.inputs->Samples(), original.recording.inputs->Samples());
    EXPECT_EQ(replayed.recording.FrameCount(), original.recording.FrameCount());
  }
}

TEST(ReplayScenarioTest, AReplayWhoseSteeringWasChangedSaysItNoLongerEndsAsRecorded)
{
  const Played original = Play(nullptr);
  ASSERT_TRUE(original.recording.end);
  ReplayFile changed = original.recording;
  auto inputs = std::make_shared<Morvel::RaceInputLog>();
  for (Morvel::RaceInputLog::Sample sample : original.recording.inputs->Samples())
  {
    sample.horizontal = -1.0F;  // hard left all the way down
    inputs->Add(sample);
  }
  changed.inputs = inputs;
  const Played replayed = Play(&changed);
  EXPECT_EQ(replayed.exitCode, Morvel::ExitCodes::RUN_FAILED);
  ASSERT_TRUE(replayed.recording.end);
  EXPECT_NE(replayed.recording.end->positions, original.recording.end->positions);
}
}  // namespace
