#pragma once
// CrashReporter: the crash log of the desktop back end. It keeps a ring of the last log
// lines (pre-allocated, so nothing needs memory when the game is dying) and writes it,
// with what went wrong and a backtrace, to "crash-<UTC yyyyMMddTHHmmssZ>.log" in the data
// folder:
//   - for a recorded exception, at once (the game goes on);
//   - for a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL), from the signal
//     handler, with async-signal-safe calls only (open, write, backtrace into the open
//     file), on its own stack so that a stack overflow still reports; then the process
//     dies of the same signal.
// Nothing is written while collection is switched off. There is one reporter per process:
// the signal handler can only reach process-wide state. Resolve the "(+0x...)" offsets of
// a backtrace with addr2line -e cannonhill -f -C -p.

#include <string>

namespace Platform
{
class CrashReporter
{
 public:
  static constexpr int RING_LINES = 64;
  static constexpr int LINE_CHARS = 160;

  // Sets the folder the logs go to; with _handleSignals also installs the fatal-signal
  // handlers (once per process).
  static void Install(const std::string& _folder, bool _handleSignals);
  static void SetCollectionEnabled(bool _enabled);
  static bool IsCollectionEnabled();
  // Main thread: a log line into the ring (cut to LINE_CHARS - 1 bytes).
  static void AddLine(const std::string& _line);
  // Writes a report now; returns the file's path, empty when nothing was written.
  static std::string WriteReport(const std::string& _what);
  // Tests only: empty ring, collection off.
  static void ResetForTests();
  // "crash-" + the time + ".log", the name every report has.
  static bool IsCrashLogName(const std::string& _fileName);
};
}  // namespace Platform
