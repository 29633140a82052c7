// Log line format, level filtering, logger registration and the checks.

#include <stdexcept>

#include <gtest/gtest.h>

#include "core/DebugUtils.h"
#include "core/ShowFPS.h"
#include "core/SingletonConsoleLogger.h"
#include "platform/anim/IAnimatorQuery.h"
#include "platform/ui/ITextLabel.h"
#include "support/ConsoleCapture.h"
#include "support/LogRecorder.h"

namespace Morvel
{
// Follows log calls from the helper to the logger: each line gets a prefix and an optional
// context, passes the global minimum level and reaches the registered loggers, whose records are
// compared with the expected text. The level, the breadcrumb switch and the logger list are shared
// by the whole process, so tests that register loggers by hand or read the level from the
// environment reset them first. Further tests cover animator checks against a fake, the console
// logger component and the frame rate label, the last two driven by engine steps.
class PlayerSave
{
};
}  // namespace Morvel

namespace
{
using Level = DebugUtils::eLogLevel;

struct FormatCase
{
  // Used as the suffix of the test's name, so it must be unique in the list and contain only
  // letters, digits and underscores.
  const char* name;
  // Wrapped in a function because the case list is built before the recorder exists; the call has
  // to run inside the test body.
  std::function<void()> emit;
  std::string entry;
  std::string text;
};

class LineFormatTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(LineFormatTest, ReachesTheLoggerWithPrefixAndContext)
{
  // Info lets the informational cases through as well; at a stricter level they would record
  // nothing.
  TestSupport::ScopedLogRecorder log(Level::Info);
  GetParam().emit();
  // Stops the test before the first line is indexed if nothing arrived, and also catches a call
  // that logs twice.
  ASSERT_EQ(log->Lines().size(), 1U);
  EXPECT_EQ(log->Lines()[0].entry, GetParam().entry);
  EXPECT_EQ(log->Lines()[0].text, GetParam().text);
}

// Has static storage, so the lambdas below can take its address without capturing it.
const Morvel::PlayerSave g_save;

// The entry column names the logger method that was reached, which may differ from the prefix: a
// breadcrumb arrives as Info yet carries its own tag. A context object contributes its declared
// class, and a null one contributes nothing, whereas VerifyNotNull can still name the class of a
// null pointer because it comes from the static type.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineFormatTest,
    ::testing::Values(
        FormatCase{"InfoWithoutContext", [] { DebugUtils::Log("done"); }, "Info", "[INFO] done"},
        FormatCase{"ErrorWithContext",
                   [] { DebugUtils::LogError("Scene 'TOS' not registered!", "SingletonSceneLoader"); }, "Error",
                   "[ERR] [SingletonSceneLoader]: Scene 'TOS' not registered!"},
        FormatCase{"Warning", [] { DebugUtils::LogWarning("careful", "X"); }, "Warning", "[WARN] [X]: careful"},
        FormatCase{"Exception", [] { DebugUtils::LogException(std::runtime_error("bad file"), "Y"); }, "Exception",
                   "[EXC] [Y]: bad file"},
        FormatCase{"BreadcrumbThroughInfo", [] { DebugUtils::LogBreadcrumb("step"); }, "Info", "[Breadcrumb] step"},
        FormatCase{"ContextObjectGivesDeclaredClass", [] { DebugUtils::LogError("saved", &g_save); }, "Error",
                   "[ERR] [PlayerSave]: saved"},
        FormatCase{"AbsentContextObjectGivesNoContext",
                   [] { DebugUtils::LogError("saved", static_cast<const Morvel::PlayerSave*>(nullptr)); }, "Error",
                   "[ERR] saved"},
        FormatCase{"VerifyNotNullNamesTheDeclaredClass",
                   [] { DebugUtils::VerifyNotNull(static_cast<const Morvel::PlayerSave*>(nullptr), "Z"); }, "Error",
                   "[ERR] [Z]: The Object Morvel.PlayerSave is null!"},
        FormatCase{"VerifyNotEmpty", [] { DebugUtils::VerifyNotEmpty(std::string_view{}); }, "Error",
                   "[ERR] The string is empty!"},
        FormatCase{"WarnIfTrue", [] { DebugUtils::WarnIf(true, "odd"); }, "Warning", "[WARN] odd"},
        FormatCase{"AssertFalse", [] { DebugUtils::Assert(false, "broken"); }, "Error", "[ERR] broken"},
        FormatCase{"LogVector3",
                   [] {
                     // Components are printed with two decimals, so -3.126 becomes -3.13 and 2.5
                     // becomes 2.50.
                     DebugUtils::LogVector3("pos", {1.0F, 2.5F, -3.126F});
                   },
                   "Info", "[INFO] pos: (1.00, 2.50, -3.13)"}),
    [](const ::testing::TestParamInfo<FormatCase>& _info) { return std::string(_info.param.name); });

struct LevelCase
{
  Level level;
  bool breadcrumbs;
  // The texts that get through, in the order in which the test emits them.
  std::vector<std::string> expected;
};

class LevelFilterTest : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(LevelFilterTest, LetsThroughWhatTheGlobalLevelAllows)
{
  TestSupport::ScopedLogRecorder log(GetParam().level);
  DebugUtils::BreadcrumbsEnabled = GetParam().breadcrumbs;
  DebugUtils::Log("i");
  DebugUtils::LogWarning("w");
  DebugUtils::LogError("e");
  DebugUtils::LogException(std::runtime_error("x"));
  DebugUtils::LogBreadcrumb("b");
  EXPECT_EQ(log->Texts(), GetParam().expected);
}

// Breadcrumbs depend on their own switch and not on the level: None with the switch on still lets
// the breadcrumb through, and None with it off leaves nothing. Exception passes one line, Error
// adds the error line to it, and Info passes all five.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFilterTest,
    ::testing::Values(LevelCase{Level::Error, true, {"[ERR] e", "[EXC] x", "[Breadcrumb] b"}},
                      LevelCase{Level::None, true, {"[Breadcrumb] b"}}, LevelCase{Level::None, false, {}},
                      LevelCase{Level::Exception, false, {"[EXC] x"}},
                      LevelCase{Level::Info, true, {"[INFO] i", "[WARN] w", "[ERR] e", "[EXC] x", "[Breadcrumb] b"}}));

TEST(DebugUtilsTest, ShippedDefaultIsError)
{
  // Tests run earlier in the same process may have changed the shared settings, so the defaults
  // can be read only after a reset.
  DebugUtils::ResetForTests();
  EXPECT_EQ(DebugUtils::GlobalMinLogLevel, Level::Error);
  EXPECT_TRUE(DebugUtils::BreadcrumbsEnabled);
}

TEST(DebugUtilsTest, LoggerRegisteredWithErrorStillGetsInfoLines)
{
  DebugUtils::ResetForTests();
  TestSupport::LogRecorder recorder;
  // Must come before AddLogger: under the default level, Error, the "added" line would be filtered
  // out and the test would see nothing.
  DebugUtils::GlobalMinLogLevel = Level::Info;
  DebugUtils::AddLogger(&recorder, Level::Error);
  // The recorder receives the line about its own registration, which shows that it joins the list
  // before the line is sent and that its Error argument does not hold back Info lines.
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"[INFO] Logger 'LogRecorder' added"}));
  DebugUtils::AddLogger(&recorder, Level::Error);
  EXPECT_TRUE(recorder.Contains("[ERR] Logger 'LogRecorder' already registered!"));
  // The recorder is a local registered by pointer, so the reset has to happen before it goes out
  // of scope.
  DebugUtils::ResetForTests();
}

TEST(DebugUtilsTest, WithoutLoggersNothingIsWritten)
{
  DebugUtils::ResetForTests();
  // Shows that there is no fallback to the console when the logger list is empty.
  TestSupport::ConsoleCapture console;
  DebugUtils::LogError("nobody hears this");
  EXPECT_TRUE(console.Lines().empty());
}

TEST(DebugUtilsTest, ParsesLogLevelNamesAndNumbers)
{
  // Names are matched regardless of case and numbers are accepted too. Unknown words and numbers
  // out of range give an empty optional, not a default level.
  EXPECT_EQ(DebugUtils::ParseLogLevel("info"), Level::Info);
  EXPECT_EQ(DebugUtils::ParseLogLevel("WARNING"), Level::Warning);
  EXPECT_EQ(DebugUtils::ParseLogLevel("0"), Level::None);
  EXPECT_EQ(DebugUtils::ParseLogLevel("verbose"), std::nullopt);
  EXPECT_EQ(DebugUtils::ParseLogLevel("5"), std::nullopt);
}

TEST(DebugUtilsTest, EnvironmentVariableSetsTheLevelAndBadValuesAreReported)
{
  DebugUtils::ResetForTests();
  TestSupport::ConsoleCapture console;
  setenv("CANNONHILL_LOG_LEVEL", "Info", 1);
  DebugUtils::ApplyLogLevelFromEnvironment();
  EXPECT_EQ(DebugUtils::GlobalMinLogLevel, Level::Info);
  setenv("CANNONHILL_LOG_LEVEL", "loud", 1);
  DebugUtils::ApplyLogLevelFromEnvironment();
  // A bad value leaves the current level alone: Info, set by the first call, stays and does not
  // drop back to the default.
  EXPECT_EQ(DebugUtils::GlobalMinLogLevel, Level::Info);
  EXPECT_TRUE(console.Contains("CANNONHILL_LOG_LEVEL='loud' is not a log level"));
  // The environment outlives the test, so the variable is removed before later tests in this
  // process can read it.
  unsetenv("CANNONHILL_LOG_LEVEL");
  DebugUtils::ResetForTests();
}

// Knows one state, Open, and one Bool parameter, Shown. Its hash is the length of the name, which
// is why the message expected for Close mentions hash 5.
class FakeAnimator : public Platform::IAnimatorQuery
{
 public:
  std::string GetAnimatorName() const override { return "Chest"; }
  bool HasStateInFirstLayer(std::string_view _name) const override { return _name == "Open"; }
  bool HasParameter(std::string_view _name, Platform::AnimatorParameterType _type) const override
  {
    // The type has to match as well, so Shown asked for as a Trigger counts as missing.
    return _name == "Shown" && _type == Platform::AnimatorParameterType::Bool;
  }
  int StateNameToHash(std::string_view _name) const override { return static_cast<int>(_name.size()); }
};

TEST(DebugUtilsTest, AnimatorChecksNameTheAnimatorAndWhatIsMissing)
{
  TestSupport::ScopedLogRecorder log;
  const FakeAnimator animator;
  EXPECT_TRUE(DebugUtils::VerifyAnimationExists(&animator, "Open"));
  EXPECT_FALSE(DebugUtils::VerifyAnimationExists(&animator, "Close"));
  EXPECT_TRUE(log->Contains("[ERR] Animator [Chest] has no state [Close] (hash 5) in its first layer"));
  EXPECT_TRUE(DebugUtils::VerifyAnimationParameterExists(&animator, "Shown", Platform::AnimatorParameterType::Bool));
  EXPECT_FALSE(
      DebugUtils::VerifyAnimationParameterExists(&animator, "Shown", Platform::AnimatorParameterType::Trigger));
  EXPECT_TRUE(log->Contains("Animator [Chest] has no parameter [Shown] of type Trigger"));
  // An empty name fails the string check, which has its own message.
  EXPECT_FALSE(DebugUtils::VerifyAnimationExists(&animator, ""));
  EXPECT_TRUE(log->Contains("[ERR] The string is empty!"));
}

TEST(ConsoleLoggerTest, WritesLinesToTheConsoleAndWithdrawsWhenDestroyed)
{
  DebugUtils::ResetForTests();
  Platform::Engine engine;
  TestSupport::ConsoleCapture console;
  Platform::GameObject* object = Platform::GameObject::Create("Logger");
  auto* logger = object->AddComponent<Morvel::SingletonConsoleLogger>();
  // Adding the component is enough to register it; no engine step is needed.
  EXPECT_TRUE(DebugUtils::HasLogger(logger));
  DebugUtils::LogError("broken", "Ctx");
  DebugUtils::LogException(std::runtime_error("bad"));
  ASSERT_GE(console.Lines().size(), 2U);
  // An error keeps its prefix and ends in a line break, while an exception is written with its
  // type name, dots in place of colons, and no line break.
  EXPECT_EQ(console.Lines()[0].text, "[ERR] [Ctx]: broken\n");
  EXPECT_EQ(console.Lines()[0].level, Platform::ConsoleLevel::Error);
  EXPECT_EQ(console.Lines()[1].text, "std.runtime_error: bad");
  Platform::Object::Destroy(object);
  // Destroy takes effect during a step, so the withdrawal can be checked only after this one.
  engine.StepFrame(0.1F);
  EXPECT_FALSE(DebugUtils::HasLogger(logger));
  DebugUtils::ResetForTests();
}

TEST(ShowFPSTest, RoundsHalvesToEven)
{
  // 59.5 goes up to 60 but 58.5 goes down to 58, since a half goes to the even neighbour.
  EXPECT_EQ(Morvel::ShowFPS::FormatFPS(59.5F), "60");
  EXPECT_EQ(Morvel::ShowFPS::FormatFPS(58.5F), "58");
  EXPECT_EQ(Morvel::ShowFPS::FormatFPS(58.6F), "59");
  EXPECT_EQ(Morvel::ShowFPS::FormatFPS(0.4F), "0");
}

// Counts the calls to SetText, so the test can check how often the label is refreshed and not just
// what it shows last.
class Label : public Platform::Component, public Platform::ITextLabel
{
 public:
  void SetText(const std::string& _text) override
  {
    m_text = _text;
    ++refreshes;
  }
  const std::string& GetText() const override { return m_text; }
  int refreshes = 0;

 private:
  std::string m_text;
};

TEST(ShowFPSTest, RefreshesAboutFourTimesASecondOnItsLabel)
{
  Platform::Engine engine;
  Platform::GameObject* object = Platform::GameObject::Create("FPS");
  auto* label = object->AddComponent<Label>();
  object->AddComponent<Morvel::ShowFPS>();
  // Sixty steps add up to about one second. The fourth refresh falls right at its end, where float
  // rounding decides whether it still counts, so three or four are accepted.
  for (int i = 0; i < 60; ++i)
  {
    engine.StepFrame(1.0F / 60.0F);
  }
  EXPECT_GE(label->refreshes, 3);
  EXPECT_LE(label->refreshes, 4);
  // The remainder of each interval carries over while the frame count starts again, so
  // after the first refresh a steady 60 fps reads as 15 frames in 0.2667 s.
  EXPECT_EQ(label->GetText(), "56");
}
}  // namespace
