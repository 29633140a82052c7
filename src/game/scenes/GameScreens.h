#pragma once
// GameScreens: every screen of the game, each a screen file (assets/screens/) with the
// class that gives its buttons their meaning, registered with the popup manager under
// its ePopup value. The boot scene adds them once; the manager then shows copies of them
// over whatever scene is loaded.

namespace Morvel
{
class SingletonPopupManager;

class GameScreens
{
 public:
  // A screen whose file is refused is reported and left out; the rest still come.
  static void AddTo(SingletonPopupManager& _manager);
};
}  // namespace Morvel
