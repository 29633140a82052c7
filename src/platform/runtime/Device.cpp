/*
 * Buzzes the current gamepad and hands addresses to a desktop program started as a separate
 * process. OpenURL first checks the address's form, then Spawn forks twice and waits only until
 * the opener has started or failed to, not until it ends. The opener's name is a process-wide
 * variable, so a change affects every later call.
 */
#include "platform/runtime/Device.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/Console.h"
#include "platform/runtime/InputSystem.h"

namespace Platform
{
namespace
{
constexpr float VIBRATION_STRENGTH = 0.75F;
constexpr float VIBRATION_SECONDS = 0.4F;
std::string g_urlOpener = "xdg-open";

// Runs the opener in a grandchild so no zombie is left behind; the pipe (closed on exec)
// carries back the errno of a failed exec.
bool Spawn(const std::string& _opener, const std::string& _url)
{
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0)
  {
    return false;
  }
  // The child exits as soon as it has forked, so the waitpid below is brief and the orphaned
  // opener is reaped by the system instead of the game.
  const pid_t child = fork();
  if (child < 0)
  {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0)
  {
    // Only async-signal-safe calls from here on.
    close(report[0]);
    // A session of its own detaches the opener from the game's terminal, so a Ctrl+C there does
    // not reach it.
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0)
    {
      const int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0)
      {
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
      }
      char* const argv[] = {const_cast<char*>(_opener.c_str()), const_cast<char*>(_url.c_str()), nullptr};
      execvp(_opener.c_str(), argv);
      // Reached only when execvp fails, as a successful call does not return.
      const int error = errno;
      (void)!write(report[1], &error, sizeof error);
      // _exit skips the exit handlers and stdio buffers copied from the game, which exit would run
      // and flush a second time.
      _exit(127);
    }
    if (grandchild < 0)
    {
      const int error = errno;
      (void)!write(report[1], &error, sizeof error);
    }
    _exit(0);
  }
  // The parent's write end must go before the read below, or the pipe would never report its end
  // and the read would block.
  close(report[1]);
  int status = 0;
  waitpid(child, &status, 0);
  int error = 0;
  const ssize_t got = read(report[0], &error, sizeof error);
  close(report[0]);
  // A successful exec closes the last write end, so read returns 0 bytes; a whole int means that
  // the second fork or the exec failed.
  if (got == static_cast<ssize_t>(sizeof error))
  {
    Console::Error("Device: could not start " + _opener + ": " + std::strerror(error));
    return false;
  }
  return true;
}
}  // namespace

void Device::Vibrate()
{
  if (InputSystem* input = InputSystem::Current())
  {
    input->Rumble(VIBRATION_STRENGTH, VIBRATION_SECONDS);
  }
}

void Device::SetUrlOpener(std::string _program) { g_urlOpener = std::move(_program); }

bool Device::IsOpenableUrl(const std::string& _url)
{
  const size_t colon = _url.find(':');
  // Something must stand on both sides of the first colon: "mailto:" has it at 6 and a size of 7,
  // so 6 + 1 >= 7 refuses it.
  if (colon == std::string::npos || colon == 0 || colon + 1 >= _url.size() ||
      std::isalpha(static_cast<unsigned char>(_url[0])) == 0)
  {
    return false;
  }
  for (size_t i = 0; i < colon; ++i)
  {
    const auto c = static_cast<unsigned char>(_url[i]);
    if (std::isalnum(c) == 0 && c != '+' && c != '-' && c != '.')
    {
      return false;
    }
  }
  for (const char c : _url)
  {
    // The cast matters because the cctype functions are undefined for negative values, which bytes
    // of UTF-8 text can be where char is signed.
    if (std::iscntrl(static_cast<unsigned char>(c)) != 0)
    {
      return false;
    }
  }
  return true;
}

bool Device::OpenURL(const std::string& _url)
{
  if (!IsOpenableUrl(_url))
  {
    Console::Error("Device: refusing to open '" + _url + "': not an address with a scheme");
    return false;
  }
  if (!Spawn(g_urlOpener, _url))
  {
    Console::Error("Device: could not open " + _url);
    return false;
  }
  return true;
}
}  // namespace Platform
