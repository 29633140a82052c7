#include <csignal>

#include "game/GameApp.h"
#include "game/LaunchOptions.h"

#if defined(__SANITIZE_ADDRESS__)
// libdbus, which SDL starts under X (its video, and its audio thread asking for a
// real-time priority), keeps a block it never frees: not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int _argc, char** _argv)
{
  // Under a file-size limit (ulimit -f) a write that goes past it fails with EFBIG, which
  // the save reports, instead of the signal killing the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  const Morvel::LaunchParse parse = Morvel::ParseLaunchOptions(_argc, _argv);
  if (parse.done)
  {
    return parse.exitCode;
  }
  return Morvel::RunGame(parse.options);
}
