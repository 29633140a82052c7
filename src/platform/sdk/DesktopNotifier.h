#pragma once
// DesktopNotifier: hands a notification to the desktop's notification service through
// notify-send, when it is installed. The program is started directly with an argument
// list (no shell, so nothing in a text is interpreted) and never waits for the
// notification to close; finished children are reaped once a frame.

#include <string>
#include <vector>

#include <sys/types.h>

namespace Platform
{
class DesktopNotifier
{
 public:
  static constexpr const char* DEFAULT_PROGRAM = "notify-send";
  static constexpr int SHOW_MILLISECONDS = 4000;

  explicit DesktopNotifier(std::string _program = DEFAULT_PROGRAM);
  ~DesktopNotifier();

  // The program was found on the PATH (or is an existing path).
  bool IsAvailable() const { return !m_resolved.empty(); }
  // The argument list the notification is shown with (without the program).
  static std::vector<std::string> Arguments(const std::string& _appName, const std::string& _category,
                                            const std::string& _summary, const std::string& _body);
  bool Show(const std::string& _appName, const std::string& _category, const std::string& _summary,
            const std::string& _body);
  void Reap();
  int Running() const { return static_cast<int>(m_children.size()); }

 private:
  std::string m_resolved;
  std::vector<pid_t> m_children;
};
}  // namespace Platform
