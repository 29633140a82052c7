#pragma once
// PopupTemplates: turns screen files into popups. A clone popup's template is registered
// under the screen's resource path ("screens/store"); a scene popup (the background) is
// built straight into the scene. Either way the popup's root is the full screen with a
// canvas group and the popup animator (assets/anim/popup.json, in real time so screens
// animate while the game is paused), the screen's Popup class configured from the file's
// "popup" settings, and the file's layout under it.
//
// A screen file with a fault is reported (every fault) and gives no template: the popup
// manager then reports its definition as missing, and the rest of the game goes on.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "flow/Popup.h"
#include "flow/PopupScreen.h"

namespace Platform
{
class GameObject;
class Prefab;
class RectTransform;
}  // namespace Platform

namespace Morvel
{
class PopupTemplates
{
 public:
  // Adds the screen's Popup class to the root object and returns it.
  using AddPopup = std::function<Popup&(Platform::GameObject&)>;

  template <class T>
  static const Platform::Prefab* Register(std::string_view _screen)
  {
    return Register(_screen, [](Platform::GameObject& _root) -> Popup& { return *_root.AddComponent<T>(); });
  }
  static const Platform::Prefab* Register(std::string_view _screen, AddPopup _add);

  // Builds the screen file _screen as an object under _canvas, in the scene being built.
  template <class T>
  static T* BuildInScene(Platform::RectTransform& _canvas, std::string_view _screen)
  {
    return dynamic_cast<T*>(
        BuildInScene(_canvas, _screen, [](Platform::GameObject& _root) -> Popup& { return *_root.AddComponent<T>(); }));
  }
  static Popup* BuildInScene(Platform::RectTransform& _canvas, std::string_view _screen, const AddPopup& _add);

  // The screen's whole tree on _root, which has no components yet.
  static Popup& Build(Platform::GameObject& _root, const PopupScreen& _screen, const AddPopup& _add);
  // The screen file read with the current theme; none with its faults reported.
  static std::shared_ptr<const PopupScreen> Load(std::string_view _screen);
};
}  // namespace Morvel
