// The settings screen's rows for this computer: each − or + and each switch changes the
// desktop settings in use, which save and apply the change at once; the rows then show
// what is in use (an override from the command line included).

#include "data/DesktopSettingsSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/DesktopSettingsRows.h"
#include "progression/UI_PopupStore.h"

namespace Morvel
{
namespace
{
using Values = DesktopSettings::Values;
using Rows = DesktopSettingsRows;
}  // namespace

// Builds the three widget names of a row from one prefix: "Music" looks up MusicDown, MusicUp and
// MusicValue. The widgets on the screen have to keep these suffixes, and each of the three is
// checked, so a renamed one is reported here.
UI_PopupStore::Stepper UI_PopupStore::FindStepper(const char* _row) const
{
  const std::string row(_row);
  Stepper stepper{Widget<Platform::Button>(row + "Down"), Widget<Platform::Button>(row + "Up"),
                  Widget<Platform::Text>(row + "Value")};
  DebugUtils::VerifyNotNull(stepper.down.Get(), this);
  DebugUtils::VerifyNotNull(stepper.up.Get(), this);
  DebugUtils::VerifyNotNull(stepper.value.Get(), this);
  return stepper;
}

// Has to run before DeclareDesktopActions and RefreshDesktopRows, which work on the references
// stored here.
void UI_PopupStore::FindDesktopRows()
{
  m_music = FindStepper("Music");
  m_effects = FindStepper("Effects");
  m_windowSize = FindStepper("WindowSize");
  m_frameRate = FindStepper("FrameRate");
  m_deadZone = FindStepper("DeadZone");
  m_fullscreen = Widget<Platform::Toggle>("Fullscreen");
  m_vsync = Widget<Platform::Toggle>("VSync");
  m_showFps = Widget<Platform::Toggle>("ShowFps");
  DebugUtils::VerifyNotNull(m_fullscreen.Get(), this);
  DebugUtils::VerifyNotNull(m_vsync.Get(), this);
  DebugUtils::VerifyNotNull(m_showFps.Get(), this);
}

// Gives both buttons of a row the same step function, with direction -1 for down and +1 for up, so
// a row's rule for the next value is written once.
void UI_PopupStore::DeclareStepper(const Stepper& _stepper, const std::function<void(Values&, int)>& _step)
{
  for (const auto& [button, direction] : {std::pair{_stepper.down, -1}, std::pair{_stepper.up, 1}})
  {
    // _step is captured by value because the caller's function object is a temporary that ends
    // with DeclareStepper, while the action lives on with the button. direction is copied through
    // an init-capture, as C++17 lets no lambda capture a structured binding by name.
    RegisterButtonAction(
        button.Get(),
        [this, _step, direction = direction] { ChangeDesktop([&](Values& _values) { _step(_values, direction); }); },
        false);
  }
}

void UI_PopupStore::DeclareDesktopActions()
{
  DeclareStepper(m_music, [](Values& _v, int _d) { _v.musicVolume = Rows::StepVolume(_v.musicVolume, _d); });
  DeclareStepper(m_effects, [](Values& _v, int _d) { _v.effectsVolume = Rows::StepVolume(_v.effectsVolume, _d); });
  DeclareStepper(m_windowSize,
                 [](Values& _v, int _d)
                 {
                   // Width and height are stepped as one size and written back together, so a
                   // press moves between whole window sizes.
                   const Rows::Size size = Rows::StepWindowSize({_v.windowWidth, _v.windowHeight}, _d);
                   _v.windowWidth = size.width;
                   _v.windowHeight = size.height;
                 });
  DeclareStepper(m_frameRate, [](Values& _v, int _d) { _v.frameRateCap = Rows::StepFrameRate(_v.frameRateCap, _d); });
  DeclareStepper(m_deadZone, [](Values& _v, int _d) { _v.stickDeadZone = Rows::StepDeadZone(_v.stickDeadZone, _d); });
  // The switch's own new state is ignored: the edit flips the value held in the settings, and the
  // refresh that follows sets the switch to what is in use.
  RegisterToggleAction(m_fullscreen.Get(),
                       [this](bool) { ChangeDesktop([](Values& _v) { _v.fullscreen = !_v.fullscreen; }); });
  RegisterToggleAction(m_vsync.Get(), [this](bool) { ChangeDesktop([](Values& _v) { _v.vsync = !_v.vsync; }); });
  RegisterToggleAction(m_showFps.Get(), [this](bool) { ChangeDesktop([](Values& _v) { _v.showFps = !_v.showFps; }); });
}

// The refresh runs even when no desktop settings are in use, so a switch that changed on its own
// is put back.
void UI_PopupStore::ChangeDesktop(const std::function<void(Values&)>& _edit)
{
  if (DesktopSettingsSystem* desktop = DesktopSettingsSystem::Current())
  {
    desktop->Change(_edit);
  }
  RefreshDesktopRows();
}

// The rows say what is in use, whatever a press did to a switch on its own.
void UI_PopupStore::RefreshDesktopRows()
{
  const DesktopSettingsSystem* desktop = DesktopSettingsSystem::Current();
  // Effective is read afresh on each refresh. Without desktop settings the rows show the defaults
  // of Values and their controls are disabled.
  const Values values = desktop != nullptr ? desktop->Effective() : Values{};
  const auto show = [desktop](const Stepper& _stepper, const std::string& _text)
  {
    if (Platform::Text* value = _stepper.value.Get())
    {
      value->SetText(_text);
    }
    for (const auto& button : {_stepper.down, _stepper.up})
    {
      if (Platform::Button* pressed = button.Get())
      {
        pressed->SetInteractable(desktop != nullptr);
      }
    }
  };
  show(m_music, Rows::PercentText(values.musicVolume));
  show(m_effects, Rows::PercentText(values.effectsVolume));
  show(m_windowSize, Rows::SizeText({values.windowWidth, values.windowHeight}));
  show(m_frameRate, Rows::FrameRateText(values.frameRateCap));
  show(m_deadZone, Rows::PercentText(values.stickDeadZone));
  for (const auto& [toggle, on] : {std::pair{m_fullscreen, values.fullscreen}, std::pair{m_vsync, values.vsync},
                                   std::pair{m_showFps, values.showFps}})
  {
    if (Platform::Toggle* shown = toggle.Get())
    {
      // Set without notifying, as a notification would run the toggle's action, which flips the
      // setting again and comes back to this refresh.
      shown->SetIsOnWithoutNotify(on);
      shown->SetInteractable(desktop != nullptr);
    }
  }
}
}  // namespace Morvel
