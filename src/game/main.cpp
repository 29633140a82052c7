#include <csignal>

#include "game/GameApp.h"
#include "game/LaunchOptions.h"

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
