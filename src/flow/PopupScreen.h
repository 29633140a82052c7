#pragma once
// PopupScreen: a screen file (assets/screens/<name>.json) as the game reads it: the
// popup's settings and the layout of its pieces. Read through the data reader: a fault
// anywhere refuses the file whole with every fault named ("screens/store.json:
// layout.children[2].style: unknown button style ...").
//
//   {
//     "popup": { "clone": true, "modal": false, "dismissable": "YES", "darkened": true,
//                "show": "SlideInFromBottom", "hide": "SlideOutToBottom", "speed": 1,
//                "closeButton": "Close", "backButton": "Back", "backKeyCloses": true },
//     "layout": { "type": "group", "anchor": "stretch", "children": [ ... ] }
//   }
//
// Every "popup" member may be left out (the defaults are a popup's own). A close or back
// button must name a button of the layout.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/Popup.h"
#include "flow/ePopup.h"
#include "platform/ui/kit/ScreenLayout.h"
#include "platform/ui/kit/UITheme.h"

namespace Morvel
{
struct PopupScreen
{
  struct Settings
  {
    bool Clone = true;
    ePopupDismissableType Dismissable = ePopupDismissableType::YES;
    bool Modal = false;
    bool Darkened = false;
    Popup::PopupShowAnims Show = Popup::PopupShowAnims::NONE;
    Popup::PopupHideAnims Hide = Popup::PopupHideAnims::NONE;
    float AnimationSpeed = 1.0F;
    std::string CloseButton;
    std::string BackButton;
    bool BackKeyCloses = false;
  };

  Settings Popup;
  Platform::LayoutNode Layout;

  static std::optional<PopupScreen> Read(std::string_view _resourcePath, const Platform::UITheme& _theme,
                                         std::vector<std::string>& _faults);
  static std::optional<PopupScreen> FromJson(const nlohmann::ordered_json& _json, const Platform::UITheme& _theme,
                                             std::vector<std::string>& _faults);
};
}  // namespace Morvel
