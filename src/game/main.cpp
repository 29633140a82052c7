#include "game/GameApp.h"
#include "game/LaunchOptions.h"

int main(int _argc, char** _argv)
{
  const Morvel::LaunchParse parse = Morvel::ParseLaunchOptions(_argc, _argv);
  if (parse.done)
  {
    return parse.exitCode;
  }
  return Morvel::RunGame(parse.options);
}
