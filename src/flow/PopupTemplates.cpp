/*
 * Reads a screen file into settings and a layout, then assembles a popup object from them.
 * Register and BuildInScene both begin with Load and lead to Build: Register wraps Build in a
 * function given to the prefab registry, while BuildInScene runs it at once on a new object under
 * the canvas. When Load yields no screen, both return null and nothing is registered or created.
 */
#include "flow/PopupTemplates.h"

#include "core/DebugUtils.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/kit/UIKit.h"

namespace Morvel
{
namespace
{
// Searches depth first, the root included. The first object of that name ends the search of its
// branch: if it carries no button, its children are skipped, but its siblings are still tried.
Platform::Button* FindButton(const Platform::Transform& _root, std::string_view _name)
{
  // An empty name in the settings means no such button; without this check it could match an
  // unnamed object.
  if (_name.empty())
  {
    return nullptr;
  }
  if (_root.gameObject().GetName() == _name)
  {
    return _root.gameObject().GetComponent<Platform::Button>();
  }
  for (const Platform::Transform* child : _root.children())
  {
    if (Platform::Button* found = FindButton(*child, _name))
    {
      return found;
    }
  }
  return nullptr;
}

void Configure(Popup& _popup, const PopupScreen::Settings& _settings)
{
  _popup.m_clone = _settings.Clone;
  _popup.m_dismissable = _settings.Dismissable;
  _popup.m_isModal = _settings.Modal;
  _popup.m_hasDarkeningPanel = _settings.Darkened;
  _popup.m_showAnimStyleDefault = _settings.Show;
  _popup.m_hideAnimStyleDefault = _settings.Hide;
  _popup.m_animationSpeed = _settings.AnimationSpeed;
  _popup.m_shouldDismissOnAndroidBackButton = _settings.BackKeyCloses;
}
}  // namespace

std::shared_ptr<const PopupScreen> PopupTemplates::Load(std::string_view _screen)
{
  std::vector<std::string> faults;
  std::optional<PopupScreen> screen = PopupScreen::Read(_screen, Platform::UITheme::Current(), faults);
  for (const std::string& fault : faults)
  {
    DebugUtils::LogError(fault, "PopupTemplates");
  }
  if (!screen)
  {
    DebugUtils::LogError("The screen '" + std::string(_screen) + "' was refused", "PopupTemplates");
    return nullptr;
  }
  return std::make_shared<const PopupScreen>(std::move(*screen));
}

Popup& PopupTemplates::Build(Platform::GameObject& _root, const PopupScreen& _screen, const AddPopup& _add)
{
  auto* rect = _root.AddComponent<Platform::RectTransform>();
  Platform::UIKit::SetInsets(*rect, 0.0F, 0.0F, 0.0F, 0.0F);
  _root.AddComponent<Platform::CanvasGroup>();
  auto* animator = _root.AddComponent<Platform::Animator>();
  animator->LoadController("anim/popup");
  animator->SetUpdateMode(Platform::Animator::UpdateMode::UnscaledTime);
  Popup& popup = _add(_root);
  Configure(popup, _screen.Popup);
  // The buttons exist only once the layout is built, so this must come before both searches below.
  Platform::ScreenLayout::Build(_screen.Layout, *rect);
  popup.m_closeButton = FindButton(_root.transform(), _screen.Popup.CloseButton);
  popup.m_UIBackButton = FindButton(_root.transform(), _screen.Popup.BackButton);
  return popup;
}

const Platform::Prefab* PopupTemplates::Register(std::string_view _screen, AddPopup _add)
{
  std::shared_ptr<const PopupScreen> screen = Load(_screen);
  if (!screen)
  {
    return nullptr;
  }
  // The function shares ownership of the screen, so the data outlives this call and the file is
  // not read again when the function runs.
  return &Platform::Resources::RegisterPrefab(std::string(_screen),
                                              [screen, add = std::move(_add)](Platform::GameObject& _root)
                                              { Build(_root, *screen, add); });
}

Popup* PopupTemplates::BuildInScene(Platform::RectTransform& _canvas, std::string_view _screen, const AddPopup& _add)
{
  std::shared_ptr<const PopupScreen> screen = Load(_screen);
  if (!screen)
  {
    return nullptr;
  }
  // The object is named after the last part of the path: "screens/store" gives "store", and a path
  // without a slash is used whole.
  const size_t slash = _screen.find_last_of('/');
  const std::string name(slash == std::string_view::npos ? _screen : _screen.substr(slash + 1));
  Platform::GameObject* root = Platform::GameObject::Create(name, &_canvas.transform());
  return &Build(*root, *screen, _add);
}
}  // namespace Morvel
