/*
 * Turns screen data into a PopupScreen, or into a list of faults. Both entry points run the same
 * ScreenReader(), which fills the settings, then the layout, and then checks that the buttons the
 * settings name exist in that layout. The reader collects the faults along the way, and a screen
 * is returned only when it reports success.
 */
#include "flow/PopupScreen.h"

#include "platform/runtime/DataReader.h"

namespace Morvel
{
namespace
{
using Platform::DataNode;
using Platform::DataRange;
using Platform::LayoutNode;
using Platform::Presence;

// Searches depth first, the node itself before its children, so the first piece with a repeated
// name is the one found.
const LayoutNode* FindPiece(const LayoutNode& _node, std::string_view _name)
{
  if (_node.Name == _name)
  {
    return &_node;
  }
  for (const LayoutNode& child : _node.Children)
  {
    if (const LayoutNode* found = FindPiece(child, _name))
    {
      return found;
    }
  }
  return nullptr;
}

void ReadSettings(DataNode& _node, PopupScreen::Settings& _settings)
{
  _node.Bool("clone", _settings.Clone);
  _node.Enum("dismissable", _settings.Dismissable, Platform::EnumFromName<ePopupDismissableType>, "dismissable type",
             Platform::EnumNameList<ePopupDismissableType>());
  _node.Bool("modal", _settings.Modal);
  _node.Bool("darkened", _settings.Darkened);
  _node.Enum("show", _settings.Show, Platform::EnumFromName<Popup::PopupShowAnims>, "show style",
             Platform::EnumNameList<Popup::PopupShowAnims>());
  _node.Enum("hide", _settings.Hide, Platform::EnumFromName<Popup::PopupHideAnims>, "hide style",
             Platform::EnumNameList<Popup::PopupHideAnims>());
  // At speed zero a clip would never reach the event that ends a show or hide, so the range starts
  // above it.
  _node.Float("speed", _settings.AnimationSpeed, DataRange::Above(0.0));
  _node.String("closeButton", _settings.CloseButton);
  _node.String("backButton", _settings.BackButton);
  _node.Bool("backKeyCloses", _settings.BackKeyCloses);
}

void CheckButton(DataNode& _root, const LayoutNode& _layout, std::string_view _key, const std::string& _name)
{
  // An empty name means the screen asks for no such button, which is allowed.
  if (_name.empty())
  {
    return;
  }
  const LayoutNode* piece = FindPiece(_layout, _name);
  // The name must belong to a button, not just to any piece: a closeButton naming a label is
  // reported under popup.closeButton.
  if (piece == nullptr || piece->Kind != LayoutNode::eKind::Button)
  {
    _root.Fault("popup." + std::string(_key), "the layout has no button named \"" + _name + "\"");
  }
}

// The returned function keeps references to the theme and the screen, so both must live until the
// read is over.
Platform::DataNode::ReadValue ScreenReader(const Platform::UITheme& _theme, PopupScreen& _screen)
{
  return [&_theme, &_screen](DataNode& _root)
  {
    _root.Object("popup", [&](DataNode& _node) { ReadSettings(_node, _screen.Popup); });
    _root.Object(
        "layout", [&](DataNode& _node) { _screen.Layout = Platform::ScreenLayout::Read(_node, _theme); },
        Presence::Required);
    // Checked last because the names can only be looked up once the layout has been read.
    CheckButton(_root, _screen.Layout, "closeButton", _screen.Popup.CloseButton);
    CheckButton(_root, _screen.Layout, "backButton", _screen.Popup.BackButton);
  };
}
}  // namespace

std::optional<PopupScreen> PopupScreen::Read(std::string_view _resourcePath, const Platform::UITheme& _theme,
                                             std::vector<std::string>& _faults)
{
  PopupScreen screen;
  Platform::DataReader reader;
  reader.Load(_resourcePath, ScreenReader(_theme, screen));
  // Replaces whatever the caller's list held, also on success.
  _faults = reader.Faults();
  return reader.Ok() ? std::optional(std::move(screen)) : std::nullopt;
}

std::optional<PopupScreen> PopupScreen::FromJson(const nlohmann::ordered_json& _json, const Platform::UITheme& _theme,
                                                 std::vector<std::string>& _faults)
{
  PopupScreen screen;
  Platform::DataReader reader("screen.json");
  reader.Read(_json, ScreenReader(_theme, screen));
  _faults = reader.Faults();
  return reader.Ok() ? std::optional(std::move(screen)) : std::nullopt;
}
}  // namespace Morvel
