/*
 * Mirrors the race manager's state signals on screen. Awake resolves the widgets and adds the
 * countdown and leaderboard behaviours; Setup resets the view and subscribes; Dismiss drops the
 * subscriptions. In between, state changes start the countdown and open or close the inactivity
 * listening, while Update polls the race timer and rewrites the clock only when the whole second
 * changes.
 */
#include "race/screens/UI_PopupGameplay.h"

#include <cmath>

#include "core/GlobalEvents.h"
#include "core/TimeHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/SingletonGameManager.h"
#include "race/screens/UI_Leaderboard.h"
#include "race/screens/UI_ThreeTwoOne.h"

namespace Morvel
{
namespace
{
// Passes a missing widget through as null, so that Awake can wrap the lookup directly and still
// catch the gap in its own check.
Platform::GameObject* ObjectOf(Platform::Component* _component)
{
  return _component != nullptr ? &_component->gameObject() : nullptr;
}

// Rounds down and holds at zero: 12.9 gives 12, while -0.3 gives 0 where floor alone would give
// -1.
int WholeSeconds(float _seconds) { return _seconds > 0.0F ? static_cast<int>(std::floor(_seconds)) : 0; }
}  // namespace

void UI_PopupGameplay::Awake()
{
  Popup::Awake();
  m_timer = Widget<Platform::Text>("Timer");
  m_sectionFindingPlayers = ObjectOf(Widget<Platform::RectTransform>("FindingPlayers"));
  m_sectionHandMovement = ObjectOf(Widget<Platform::RectTransform>("SteeringHint"));
  DebugUtils::VerifyNotNull(m_timer.Get(), this);
  DebugUtils::VerifyNotNull(m_sectionFindingPlayers.Get(), this);
  DebugUtils::VerifyNotNull(m_sectionHandMovement.Get(), this);
  AddCountdown();
  AddLeaderboard();
}

// The countdown's pieces are laid out in the screen file; its animator and behaviour
// are added here, while its object is off, so that they wake with their references set.
void UI_PopupGameplay::AddCountdown()
{
  Platform::RectTransform* countdown = Widget<Platform::RectTransform>("Countdown");
  // Without the countdown piece m_sectionThreeTwoOne stays empty, and the ThreeTwoOne state then
  // skips the countdown.
  if (!DebugUtils::VerifyNotNull(countdown, this))
  {
    return;
  }
  Platform::GameObject& object = countdown->gameObject();
  // Kept so that a countdown laid out as off stays off until the ThreeTwoOne state switches it on.
  const bool active = object.activeSelf();
  object.SetActive(false);
  auto* animator = object.AddComponent<Platform::Animator>();
  animator->LoadController("anim/countdown");
  auto* threeTwoOne = object.AddComponent<UI_ThreeTwoOne>();
  threeTwoOne->m_animator = animator;
  m_sectionThreeTwoOne = threeTwoOne;
  object.SetActive(active);
}

void UI_PopupGameplay::AddLeaderboard()
{
  Platform::RectTransform* panel = Widget<Platform::RectTransform>("Leaderboard");
  Platform::RectTransform* rows = Widget<Platform::RectTransform>("LeaderboardRows");
  // Both pieces are needed; if either is missing, the screen simply runs without a leaderboard.
  if (panel == nullptr || rows == nullptr)
  {
    return;
  }
  // On the panel, so that hiding the rows until the first refresh keeps it listening.
  auto* leaderboard = panel->gameObject().AddComponent<UI_Leaderboard>();
  leaderboard->m_container = &rows->gameObject();
  // The rows are named Place1Name, Place1Score, ... for the leaderboard's slots.
  for (size_t place = 1; place <= RaceScoreTable<Player*>::LEADERBOARD_SLOTS; ++place)
  {
    // Names count from 1, indices from 0: Place2Name lands at index 1. An entry is added even when
    // its texts are missing, so the rows after it keep their index.
    leaderboard->m_leaderboardPlaces.push_back({Widget<Platform::Text>("Place" + std::to_string(place) + "Name"),
                                                Widget<Platform::Text>("Place" + std::to_string(place) + "Score")});
  }
}

void UI_PopupGameplay::Setup()
{
  if (Platform::GameObject* finding = m_sectionFindingPlayers.Get())
  {
    finding->SetActive(true);
  }
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  m_timeStarted = race != nullptr && race->TimerStarted();
  // Takes the current time over at once, because Update writes nothing until the timer has
  // started.
  m_currentTimer = race != nullptr ? WholeSeconds(race->CurrentTimer()) : 0;
  WriteClock();
  ShowHint(false);
  // The flag keeps a repeated Setup without a Dismiss from registering the handler twice.
  if (!m_listeningToStates)
  {
    GlobalEvents::OnSignalGameStateChange.Register(
        SignalDelegate<eGameState>::Bind<&UI_PopupGameplay::OnGameStateChange>(this));
    m_listeningToStates = true;
  }
}

void UI_PopupGameplay::Dismiss()
{
  if (m_listeningToStates)
  {
    // The delegate is built anew here, so it must bind the same method and object as in Setup to
    // match that registration.
    GlobalEvents::OnSignalGameStateChange.Unregister(
        SignalDelegate<eGameState>::Bind<&UI_PopupGameplay::OnGameStateChange>(this));
    m_listeningToStates = false;
  }
  // Needed when the screen goes between the countdown and the podium; after the podium it does
  // nothing.
  ListenToInactivity(false);
}

void UI_PopupGameplay::OnGameStateChange(const eGameState& _state)
{
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  switch (_state)
  {
    case eGameState::ThreeTwoOne:
      if (Platform::GameObject* finding = m_sectionFindingPlayers.Get())
      {
        finding->SetActive(false);
      }
      if (UI_ThreeTwoOne* countdown = m_sectionThreeTwoOne.Get())
      {
        // The object goes on before the start, so that the behaviour's OnEnable has found its
        // animator when the run flag is set.
        countdown->gameObject().SetActive(true);
        countdown->StartThreeTwoOne();
      }
      ListenToInactivity(true);
      break;
    case eGameState::Playing:
      m_currentTimer = race != nullptr ? WholeSeconds(race->CurrentTimer()) : m_currentTimer;
      WriteClock();
      break;
    case eGameState::Podium:
      m_currentTimer = 0;
      WriteClock();
      // Hidden by hand, because once the listening ends no signal would switch a visible hint off.
      ShowHint(false);
      ListenToInactivity(false);
      break;
    default:
      break;
  }
}

void UI_PopupGameplay::Update()
{
  Popup::Update();
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  if (race == nullptr || !race->TimerStarted())
  {
    return;
  }
  const int seconds = WholeSeconds(race->CurrentTimer());
  // Going from 12.9 to 12.1 leaves 12 and writes nothing; 11.98 gives 11 and rewrites the clock.
  if (seconds != m_currentTimer)
  {
    m_currentTimer = seconds;
    WriteClock();
  }
}

void UI_PopupGameplay::WriteClock()
{
  const std::string clock = TimeHelpers::GetSecondsAsString(static_cast<float>(m_currentTimer));
  if (clock == m_currentTimerString)
  {
    return;
  }
  // Stored even when the timer text is missing, since ClockText returns this string.
  m_currentTimerString = clock;
  if (Platform::Text* timer = m_timer.Get())
  {
    timer->SetText(clock);
  }
}

// Calls that ask for the present state return early, so each registration is paired with one
// removal.
void UI_PopupGameplay::ListenToInactivity(bool _listen)
{
  if (_listen == m_listeningToInactivity)
  {
    return;
  }
  const auto listener = SignalDelegate<bool>::Bind<&UI_PopupGameplay::OnPlayerInactive>(this);
  if (_listen)
  {
    GlobalEvents::OnSignalGamePlayerInactive.Register(listener);
  }
  else
  {
    GlobalEvents::OnSignalGamePlayerInactive.Unregister(listener);
  }
  m_listeningToInactivity = _listen;
}

void UI_PopupGameplay::OnPlayerInactive(const bool& _inactive) { ShowHint(_inactive); }

void UI_PopupGameplay::ShowHint(bool _show)
{
  if (Platform::GameObject* hint = m_sectionHandMovement.Get())
  {
    hint->SetActive(_show);
  }
}
}  // namespace Morvel
