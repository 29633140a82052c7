/*
 * Writes crash reports by two routes that share one format: WriteReport for an exception the
 * program survives, OnFatalSignal for a signal it does not. Both open a file with OpenLog and end
 * it with PutRingAndBacktrace, which prints the lines AddLine has gathered in a fixed ring. Their
 * shared state is process-wide and of fixed size. A report needs both a folder from Install and
 * collection switched on, and without either no file appears. Lines enter the ring even while
 * collection is off, so a report written later still shows what came before.
 */
#include "platform/sdk/CrashReporter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace Platform
{
namespace
{
constexpr int MAX_FOLDER = 1024;
constexpr int MAX_FRAMES = 128;
constexpr size_t ALT_STACK_SIZE = 64 * 1024;

// Process-wide: the signal handler can reach nothing else.
char g_folder[MAX_FOLDER] = {0};
char g_ring[CrashReporter::RING_LINES][CrashReporter::LINE_CHARS] = {};
// Counts the lines added, not a slot: the next slot is this modulo RING_LINES, and a value below
// RING_LINES means the ring is not full yet.
std::atomic<unsigned> g_next{0};
// Off at the start, so no report is written until SetCollectionEnabled(true).
std::atomic<bool> g_collecting{false};
bool g_handlersInstalled = false;
alignas(16) char g_altStack[ALT_STACK_SIZE];

// Writers that only use write(2): safe inside a signal handler.
void Put(int _fd, const char* _text)
{
  size_t left = std::strlen(_text);
  while (left > 0)
  {
    // write may take only part of the text, so the loop goes on from where it stopped. An
    // interrupted call is tried again; any other failure drops the rest, as there is nobody to
    // tell in a dying process.
    const ssize_t wrote = write(_fd, _text, left);
    if (wrote < 0 && errno == EINTR)
    {
      continue;
    }
    if (wrote <= 0)
    {
      return;
    }
    _text += wrote;
    left -= static_cast<size_t>(wrote);
  }
}

// Fills exactly _digits characters from the right, with leading zeros and no terminator: 7 in two
// digits gives '7', then '0' before it, so "07". Digits that do not fit on the left are lost.
void PutNumber(char* _out, long long _value, int _digits)
{
  for (int i = _digits - 1; i >= 0; --i)
  {
    _out[i] = static_cast<char>('0' + (_value % 10));
    _value /= 10;
  }
}

// "yyyyMMddTHHmmssZ" of a UTC instant, without the C library's time functions.
void FormatUtc(time_t _seconds, char _out[17])
{
  long long days = _seconds / 86400;
  long long rest = _seconds % 86400;
  // Civil from days (proleptic Gregorian), after H. Hinnant's algorithm.
  days += 719468;
  // Years are counted from 1 March, which puts the leap day last, in eras of 400 years or 146097
  // days. For second 0, days is 719468, era 4, doe 135080, yoe 369 and doy 306. That makes mp 10,
  // day 1 and month 1; January and February belong to the next calendar year, so year is 369 +
  // 1600 + 1 = 1970 and the stamp reads 19700101T000000Z.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  PutNumber(_out, year, 4);
  PutNumber(_out + 4, month, 2);
  PutNumber(_out + 6, day, 2);
  _out[8] = 'T';
  PutNumber(_out + 9, rest / 3600, 2);
  PutNumber(_out + 11, (rest / 60) % 60, 2);
  PutNumber(_out + 13, rest % 60, 2);
  _out[15] = 'Z';
  _out[16] = '\0';
}

// Opens a new log file, with "-2", "-3", ... when a report of the same second exists.
int OpenLog()
{
  // No folder has been set, so there is nowhere to write; both report routes take -1 as "no
  // report".
  if (g_folder[0] == '\0')
  {
    return -1;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  char stamp[17];
  FormatUtc(now.tv_sec, stamp);
  // The 64 extra bytes hold "/crash-", the 16-character stamp, a suffix of up to three characters
  // such as "-99", and ".log" with its terminator.
  char path[MAX_FOLDER + 64];
  for (int attempt = 1; attempt < 100; ++attempt)
  {
    size_t at = 0;
    for (const char* part : {static_cast<const char*>(g_folder), "/crash-", static_cast<const char*>(stamp)})
    {
      const size_t length = std::strlen(part);
      std::memcpy(path + at, part, length);
      at += length;
    }
    if (attempt > 1)
    {
      path[at++] = '-';
      if (attempt >= 10)
      {
        path[at++] = static_cast<char>('0' + attempt / 10);
      }
      path[at++] = static_cast<char>('0' + attempt % 10);
    }
    // Five bytes, so that the terminating zero is copied too.
    std::memcpy(path + at, ".log", 5);
    // O_EXCL makes open fail when the name is taken, so an earlier report is never overwritten.
    // Only EEXIST leads to the next suffix; any other error, such as a missing folder, would be
    // the same for every name and ends the search.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST)
    {
      return fd;
    }
  }
  return -1;
}

void PutRingAndBacktrace(int _fd)
{
  Put(_fd, "\nlast log lines (oldest first):\n");
  const unsigned next = g_next.load();
  const unsigned count = next < CrashReporter::RING_LINES ? next : CrashReporter::RING_LINES;
  // Starts at the oldest line still held. With 70 lines added, count is 64 and i runs from 6 to
  // 69, which reads slots 6 to 63 and then 0 to 5.
  for (unsigned i = next - count; i != next; ++i)
  {
    const char* line = g_ring[i % CrashReporter::RING_LINES];
    Put(_fd, "  ");
    Put(_fd, line);
    Put(_fd, "\n");
  }
  Put(_fd, "\nbacktrace:\n");
  void* frames[MAX_FRAMES];
  const int depth = backtrace(frames, MAX_FRAMES);
  // Writes straight to the descriptor; backtrace_symbols would allocate its result with malloc,
  // which may be unusable after a crash.
  backtrace_symbols_fd(frames, depth, _fd);
}

const char* SignalName(int _signal)
{
  switch (_signal)
  {
    case SIGSEGV:
      return "SIGSEGV (invalid memory access)";
    case SIGABRT:
      return "SIGABRT (abort)";
    case SIGFPE:
      return "SIGFPE (arithmetic error)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
  }
  return "fatal signal";
}

// The signal stays blocked while its own handler runs, so the raise at the end is left pending and
// takes effect when the handler returns, by then with the default action.
void OnFatalSignal(int _signal, siginfo_t* /*_info*/, void* /*_context*/)
{
  if (g_collecting.load())
  {
    const int fd = OpenLog();
    if (fd >= 0)
    {
      Put(fd, "Cannonhill crash report\nsignal: ");
      Put(fd, SignalName(_signal));
      Put(fd, "\n");
      PutRingAndBacktrace(fd);
      fsync(fd);
      close(fd);
    }
  }
  // SA_RESETHAND put the default action back: the process dies of the same signal.
  raise(_signal);
}

void InstallHandlers()
{
  // The first backtrace loads its unwinder (and allocates): do it now, not when dying.
  void* warmUp[1];
  backtrace(warmUp, 1);
  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof g_altStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action
  {
  };
  action.sa_sigaction = &OnFatalSignal;
  // SA_ONSTACK moves the handler to the stack registered above, without which a stack overflow
  // would leave it no room to run. SA_RESETHAND also means that a second fault of the same kind
  // inside the handler ends the process instead of looping.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
  {
    sigaction(signal, &action, nullptr);
  }
}
}  // namespace

// May be called again to change the folder; the handlers stay as first installed. A path longer
// than MAX_FOLDER - 1 bytes is cut.
void CrashReporter::Install(const std::string& _folder, bool _handleSignals)
{
  const size_t length = std::min(_folder.size(), static_cast<size_t>(MAX_FOLDER - 1));
  std::memcpy(g_folder, _folder.data(), length);
  g_folder[length] = '\0';
  if (_handleSignals && !g_handlersInstalled)
  {
    g_handlersInstalled = true;
    InstallHandlers();
  }
}

void CrashReporter::SetCollectionEnabled(bool _enabled) { g_collecting = _enabled; }

bool CrashReporter::IsCollectionEnabled() { return g_collecting.load(); }

void CrashReporter::AddLine(const std::string& _line)
{
  const unsigned slot = g_next.load() % RING_LINES;
  // At most LINE_CHARS - 1 bytes are copied, so the last byte of a slot is never anything but zero
  // and the text stays terminated even while it is being replaced.
  const size_t length = std::min(_line.size(), static_cast<size_t>(LINE_CHARS - 1));
  std::memcpy(g_ring[slot], _line.data(), length);
  // A line break would break the report's layout: one log line is one report line.
  for (size_t i = 0; i < length; ++i)
  {
    if (g_ring[slot][i] == '\n' || g_ring[slot][i] == '\r')
    {
      g_ring[slot][i] = ' ';
    }
  }
  g_ring[slot][length] = '\0';
  // Moved on only after the text is complete: until the ring has filled up, a signal that strikes
  // in the middle of a line leaves that line out of the report.
  g_next.fetch_add(1);
}

std::string CrashReporter::WriteReport(const std::string& _what)
{
  if (!g_collecting.load())
  {
    return {};
  }
  const int fd = OpenLog();
  if (fd < 0)
  {
    return {};
  }
  Put(fd, "Cannonhill crash report\nexception: ");
  Put(fd, _what.c_str());
  Put(fd, "\n");
  PutRingAndBacktrace(fd);
  fsync(fd);
  char link[64];
  // OpenLog returns only a descriptor and may have added a suffix, so the file's real path is read
  // back from /proc. This has to happen before close, and readlink adds no terminator, hence the
  // explicit length below.
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[MAX_FOLDER + 64] = {0};
  const ssize_t got = readlink(link, path, sizeof path - 1);
  close(fd);
  return got > 0 ? std::string(path, static_cast<size_t>(got)) : std::string();
}

void CrashReporter::ResetForTests()
{
  g_next = 0;
  g_collecting = false;
  std::memset(g_ring, 0, sizeof g_ring);
}

bool CrashReporter::IsCrashLogName(const std::string& _fileName)
{
  // "crash-" and ".log" take 10 characters together, so more than 10 asks for at least one between
  // them: "crash-.log" is refused.
  return _fileName.rfind("crash-", 0) == 0 && _fileName.size() > 10 &&
         _fileName.compare(_fileName.size() - 4, 4, ".log") == 0;
}
}  // namespace Platform
