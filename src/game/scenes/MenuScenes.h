#pragma once
// MenuScenes: the 3D scenes behind the menus. The garage (Inventory) is a lit stand with
// the browsed car turning on it (its manager, SingletonInventoryManager, puts the car
// there) and a camera that keeps the stand framed in any window shape; the store (Store) and the terms
// (TOS) are backdrops the screens sit on. Their looks come from assets/scenes/menus.json.

#include <string_view>

namespace Platform
{
class Scene;
class GameObject;
}  // namespace Platform

namespace Morvel
{
struct MenuSceneLook;

class MenuScenes
{
 public:
  static void BuildInventory(Platform::Scene& _scene);
  static void BuildStore(Platform::Scene& _scene);
  static void BuildTOS(Platform::Scene& _scene);

  // The turning stand of the garage scene: the browsed car stands on its spawn point.
  static constexpr std::string_view CAR_STAND = "CarStand";

 private:
  static Platform::GameObject& BuildBackdrop(Platform::Scene& _scene, const MenuSceneLook& _look);
  static Platform::GameObject* BuildStand(Platform::Scene& _scene, const MenuSceneLook& _look);
};
}  // namespace Morvel
