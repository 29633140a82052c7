/*
 * Looks the program up once, at construction, and then starts one child process for each
 * notification. Show keeps the child's id, and Reap drops it once the child has ended; until then
 * the child counts in Running(). A true from Show says only that the program was started, not that
 * a notification appeared.
 */
#include "platform/sdk/DesktopNotifier.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to the child so that it inherits the session's environment, which notify-send needs to
// find the desktop's message bus.
extern char** environ;

namespace Platform
{
namespace
{
// A name with a slash is taken as a path and not searched for. Otherwise the first match in PATH
// order wins, and an empty result means the program is not available.
std::string Resolve(const std::string& _program)
{
  std::error_code ec;
  if (_program.find('/') != std::string::npos)
  {
    return access(_program.c_str(), X_OK) == 0 ? _program : std::string();
  }
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':'))
  {
    // An empty entry in PATH stands for the current folder: "/usr/bin::/bin" is searched as
    // /usr/bin, "." and /bin.
    const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / _program;
    // Folders usually pass the X_OK test as well, so the file type is checked first; with ec an
    // unreadable entry is skipped instead of throwing.
    if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
    {
      return candidate.string();
    }
  }
  return {};
}
}  // namespace

DesktopNotifier::DesktopNotifier(std::string _program) : m_resolved(Resolve(_program)) {}

DesktopNotifier::~DesktopNotifier()
{
  for (pid_t child : m_children)
  {
    // WNOHANG keeps shutdown from waiting for a notifier that is still running.
    waitpid(child, nullptr, WNOHANG);
  }
}

std::vector<std::string> DesktopNotifier::Arguments(const std::string& _appName, const std::string& _category,
                                                    const std::string& _summary, const std::string& _body)
{
  // "--" ends the options: a summary that starts with '-' is still the summary.
  return {"-a", _appName, "-c", _category, "-t", std::to_string(SHOW_MILLISECONDS), "--", _summary, _body};
}

bool DesktopNotifier::Show(const std::string& _appName, const std::string& _category, const std::string& _summary,
                           const std::string& _body)
{
  if (m_resolved.empty())
  {
    return false;
  }
  std::vector<std::string> arguments = Arguments(_appName, _category, _summary, _body);
  arguments.insert(arguments.begin(), m_resolved);
  // These pointers lead into the strings of arguments, which must therefore not change or go away
  // before posix_spawn returns. That is why the program's name is inserted first.
  std::vector<char*> argv;
  for (std::string& argument : arguments)
  {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int result = posix_spawn(&child, m_resolved.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0)
  {
    return false;
  }
  m_children.push_back(child);
  return true;
}

void DesktopNotifier::Reap()
{
  // waitpid gives 0 for a child still running, which stays in the list. The child's id (it has
  // ended) or -1 (nothing to wait for) removes it.
  std::erase_if(m_children, [](pid_t _child) { return waitpid(_child, nullptr, WNOHANG) != 0; });
}
}  // namespace Platform
