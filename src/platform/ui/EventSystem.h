#pragma once
// EventSystem: routes pointers and typing to the interface. For a pointer going down it
// finds the topmost raycast target under it (see UIHierarchy for what is on top; graphics
// under a canvas group that does not block raycasts are passed through), then from that
// element upwards the objects that take the down, drag, up and click callbacks. Drags
// and the release go to the objects found at the press, so a finger that slides off a
// joystick keeps steering it; a click needs the release over the same click target as the
// press. Each pointer id is tracked on its own.
//
// The selection is the element with keyboard focus: pressing an interactable selectable
// selects it, pressing anything else clears it; typed text and editing keys go to a
// selected InputField.
//
// The interface system owns one and feeds it from the input layer every frame; tests
// feed it directly.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UIKey.h"

namespace Platform
{
class Engine;
class GameObject;
class Graphic;

class EventSystem
{
 public:
  explicit EventSystem(Engine& _engine) : m_engine(_engine) {}

  void Process(const PointerInput& _input);
  void ProcessText(std::string_view _utf8);
  void ProcessKey(UIKey _key);

  // The raycast targets under the window point, topmost first.
  std::vector<Graphic*> RaycastAll(const Vector2& _screen) const;
  GameObject* RaycastTopmost(const Vector2& _screen) const;
  // True while the pointer is held on an interface element, or for a point over one.
  bool IsPointerOverUI(std::int32_t _pointerId) const;
  bool IsPointOverUI(const Vector2& _screen) const { return RaycastTopmost(_screen) != nullptr; }

  GameObject* selected() const { return m_selected.Get(); }
  void SetSelected(GameObject* _object);

 private:
  struct PointerState
  {
    Ref<GameObject> press;  // took the down (and gets the up)
    Ref<GameObject> drag;   // takes the drags
    Ref<GameObject> click;  // click target at the press
    Ref<GameObject> raycastAtPress;
    Vector2 pressPosition{0.0F};
    Vector2 lastPosition{0.0F};
  };

  void Down(const PointerInput& _input);
  void Drag(const PointerInput& _input);
  void Up(const PointerInput& _input);
  void SelectFromPress(GameObject* _pressed);

  Engine& m_engine;
  std::map<std::int32_t, PointerState> m_pointers;
  Ref<GameObject> m_selected;
};
}  // namespace Platform
