// The crash log: a child process dies of a fatal signal and leaves its report in the data
// folder; a recorded exception writes one at once; nothing is written while collection
// is off.

#include <csignal>
#include <filesystem>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "SdkFixture.h"
#include "platform/sdk/CrashReporter.h"

namespace
{
using Platform::CrashReporter;

// Forks a child that installs the reporter and dies, then checks from the parent what the death
// left in a temporary folder. RunChild returns the wait status, CrashLogs picks out report files
// with the reporter's own name check, and ReadFile loads one for text searches. The reporter is
// static state, so a test that uses it in this process calls ResetForTests before Install; the
// child does the same to its own copy of memory.
std::vector<std::string> CrashLogs(const std::string& _folder)
{
  std::vector<std::string> logs;
  for (const auto& entry : std::filesystem::directory_iterator(_folder))
  {
    if (CrashReporter::IsCrashLogName(entry.path().filename().string()))
    {
      logs.push_back(entry.path().string());
    }
  }
  return logs;
}

std::string ReadFile(const std::string& _path)
{
  std::ifstream in(_path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The pointee is volatile so that the write through it counts as a side effect and is not dropped
// as a dead store.
volatile int* g_nowhere = nullptr;

// Runs _die in a child that reports into _folder; returns the child's wait status.
int RunChild(const std::string& _folder, bool _collecting, void (*_die)())
{
  const pid_t child = fork();
  if (child == 0)
  {
    CrashReporter::ResetForTests();
    CrashReporter::Install(_folder, true);
    CrashReporter::SetCollectionEnabled(_collecting);
    CrashReporter::AddLine("[INFO] the race starts");
    // The line break must come out as a space in the report, so that one added line stays one
    // report line.
    CrashReporter::AddLine("[ERR] [Cannon]: line\nwith a break");
    _die();
    // Reached when _die returns: the parent then sees a normal exit, not a signal. Without _exit
    // the child would carry on with the rest of the test program.
    _exit(0);
  }
  int status = 0;
  // Blocks until the child is gone, so the parent never reads a half-written report.
  waitpid(child, &status, 0);
  return status;
}

// A real invalid write, which the sanitizers must not turn into their own report.
__attribute__((no_sanitize_address, no_sanitize_undefined)) void NullWrite() { *g_nowhere = 1; }
void Abort() { std::abort(); }
void DivideByZero() { raise(SIGFPE); }

TEST(CrashReporterTest, FatalSignalsLeaveALogWithTheLastLinesAndABacktrace)
{
  struct Case
  {
    const char* name;
    void (*die)();
    int signal;
    const char* says;
  };
  const Case cases[] = {
      {"null write", &NullWrite, SIGSEGV, "SIGSEGV"},
      {"abort", &Abort, SIGABRT, "SIGABRT"},
      {"arithmetic", &DivideByZero, SIGFPE, "SIGFPE"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TestSupport::SdkFolder folder;
    const int status = RunChild(folder.Path(), true, c.die);
    // The reporter must let the signal take its course after writing; a child that exited normally
    // would fail here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child dies of the signal it got";
    EXPECT_EQ(WTERMSIG(status), c.signal);
    const std::vector<std::string> logs = CrashLogs(folder.Path());
    ASSERT_EQ(logs.size(), 1U);
    const std::string report = ReadFile(logs[0]);
    EXPECT_NE(report.find(c.says), std::string::npos) << report;
    EXPECT_NE(report.find("  [INFO] the race starts\n  [ERR] [Cannon]: line with a break\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("backtrace:\n"), std::string::npos);
    const std::string name = std::filesystem::path(logs[0]).filename().string();
    // The time in the name varies, so just the length is compared: 26 characters.
    EXPECT_EQ(name.size(), std::string("crash-20260101T000000Z.log").size()) << name;
  }
}

TEST(CrashReporterTest, NothingIsWrittenWhileCollectionIsOff)
{
  TestSupport::SdkFolder folder;
  const int status = RunChild(folder.Path(), false, &NullWrite);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_TRUE(CrashLogs(folder.Path()).empty());

  // The same rule without a crash: after the reset nothing turns collection on, so WriteReport
  // must return an empty path.
  CrashReporter::ResetForTests();
  CrashReporter::Install(folder.Path(), false);
  EXPECT_EQ(CrashReporter::WriteReport("std::runtime_error: off"), "");
  EXPECT_TRUE(CrashLogs(folder.Path()).empty());
}

TEST(CrashReporterTest, ExceptionsAreReportedAtOnceAndTheRingKeepsOnlyTheLastLines)
{
  TestSupport::SdkFolder folder;
  CrashReporter::ResetForTests();
  CrashReporter::Install(folder.Path(), false);
  CrashReporter::SetCollectionEnabled(true);
  for (int i = 0; i < CrashReporter::RING_LINES + 3; ++i)
  {
    CrashReporter::AddLine("line " + std::to_string(i));
  }
  CrashReporter::AddLine(std::string(500, 'x'));
  const std::string first = CrashReporter::WriteReport("std::runtime_error: bad file");
  const std::string second = CrashReporter::WriteReport("std::runtime_error: again");
  // Comes before the asserts, since a failed ASSERT leaves the test at once and would skip the
  // reset.
  CrashReporter::ResetForTests();
  ASSERT_NE(first, "");
  ASSERT_NE(second, "");
  EXPECT_NE(first, second) << "two reports in one second get two files";
  const std::string report = ReadFile(first);
  EXPECT_NE(report.find("exception: std::runtime_error: bad file"), std::string::npos);
  EXPECT_EQ(report.find("  line 3\n"), std::string::npos) << "pushed out of the ring";
  EXPECT_NE(report.find("  line 4\n"), std::string::npos);
  EXPECT_NE(report.find("  " + std::string(CrashReporter::LINE_CHARS - 1, 'x') + "\n"), std::string::npos)
      << "a long line is cut";
  EXPECT_EQ(CrashLogs(folder.Path()).size(), 2U);
}
}  // namespace
