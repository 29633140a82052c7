/*
 * Answers global race signals with sound. While the component is enabled, Listen keeps four
 * handlers registered: some play a clip or change the music at once, while the countdown and the
 * coins only store game times. Update compares those times with the current game time and plays
 * what has fallen due, so beeps and coin ticks depend on it running each frame.
 */
#include "game/content/RaceSoundDirector.h"

#include <algorithm>

#include "game/content/RaceSoundClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Time.h"
#include "race/Player.h"
#include "race/SingletonGameManager.h"

namespace Morvel
{
namespace
{
// Looked up at each use and tested by the callers, so a run without an audio system stays silent
// instead of failing.
Platform::AudioSystem* Audio() { return Platform::AudioSystem::Current(); }

void Play2D(std::string_view _clip, float _volume, float _pitch = 1.0F)
{
  if (Platform::AudioSystem* audio = Audio())
  {
    audio->Play2D(_clip, _volume, _pitch);
  }
}

void Music(std::string_view _clip)
{
  if (Platform::AudioSystem* audio = Audio())
  {
    audio->PlayMusic(_clip, RaceSoundClips::MUSIC_CROSSFADE);
  }
}
}  // namespace

void RaceSoundDirector::Awake()
{
  // Decoded while the level loads (beside it, on the library's thread), so that no sound
  // costs a hitch in the race.
  if (Platform::AudioSystem* audio = Audio())
  {
    audio->Preload({RaceSoundClips::ALL.begin(), RaceSoundClips::ALL.end()});
  }
}

void RaceSoundDirector::OnEnable() { Listen(true); }

void RaceSoundDirector::OnDisable()
{
  Listen(false);
  // Coin times kept here would be overdue after a re-enable and all sound in the first Update.
  m_countingDown = false;
  m_coinTicks.clear();
}

void RaceSoundDirector::Listen(bool _on)
{
  // Built the same way for both directions, so what is unregistered matches what was registered.
  const auto state = SignalDelegate<eGameState>::Bind<&RaceSoundDirector::OnState>(this);
  const auto goal = SignalDelegate<Player*>::Bind<&RaceSoundDirector::OnReachedGoal>(this);
  const auto coins =
      SignalDelegate<GlobalEvents::OnSignalCoinCollected_Payload>::Bind<&RaceSoundDirector::OnCoins>(this);
  const auto chest = SignalDelegate<eCarModels>::Bind<&RaceSoundDirector::OnChest>(this);
  if (_on)
  {
    GlobalEvents::OnSignalGameStateChange.Register(state);
    GlobalEvents::OnSignalGamePlayerReachedGoal.Register(goal);
    GlobalEvents::OnSignalCoinCollected.Register(coins);
    GlobalEvents::OnSignalChestCarRevealed.Register(chest);
  }
  else
  {
    GlobalEvents::OnSignalGameStateChange.Unregister(state);
    GlobalEvents::OnSignalGamePlayerReachedGoal.Unregister(goal);
    GlobalEvents::OnSignalCoinCollected.Unregister(coins);
    GlobalEvents::OnSignalChestCarRevealed.Unregister(chest);
  }
}

void RaceSoundDirector::OnState(const eGameState& _state)
{
  switch (_state)
  {
    case eGameState::PressPlayToStart:
    case eGameState::End:
      Music(RaceSoundClips::MUSIC_MENU);
      break;
    case eGameState::Starting:
      Music(RaceSoundClips::MUSIC_RACE);
      break;
    case eGameState::ThreeTwoOne:
      m_countingDown = true;
      m_countdownStart = Platform::Time::time();
      // The first beep is due at 0 s, so the next Update plays it.
      m_beeps = 0;
      break;
    case eGameState::Playing:
      m_countingDown = false;
      Play2D(RaceSoundClips::COUNTDOWN_GO, 0.8F);
      break;
    case eGameState::Podium:
      Play2D(RaceSoundClips::PODIUM, 0.8F);
      break;
    default:
      break;
  }
}

void RaceSoundDirector::OnReachedGoal(Player* const& _player)
{
  const bool user = _player != nullptr && _player->IsUserControlled;
  Play2D(RaceSoundClips::GOAL, user ? 0.8F : 0.35F, user ? 1.0F : 0.84F);
}

void RaceSoundDirector::OnCoins(const GlobalEvents::OnSignalCoinCollected_Payload& _coins)
{
  // A negative count gives no ticks.
  const int ticks = std::clamp(_coins.Num, 0, MAX_COIN_TICKS);
  // New ticks start no earlier than the last one waiting, which keeps the list in time order for
  // Update's look at the front. Three coins at 10.0 s tick at 10.0, 10.07 and 10.14; two more in
  // the same frame go to 10.14 and 10.21.
  const double start = std::max(Platform::Time::time(), m_coinTicks.empty() ? 0.0 : m_coinTicks.back());
  for (int tick = 0; tick < ticks; ++tick)
  {
    m_coinTicks.push_back(start + COIN_TICK_GAP * tick);
  }
}

void RaceSoundDirector::OnChest(const eCarModels& /*_model*/) { Play2D(RaceSoundClips::CHEST_OPEN, 0.8F); }

void RaceSoundDirector::Update()
{
  const double now = Platform::Time::time();
  // Beeps fall due 0, 1 and 2 s after the start; a long frame that reaches 2.1 s with one played
  // sounds the other two together.
  if (m_countingDown)
  {
    // A beep on each second of the countdown: three, two, one.
    while (m_beeps < COUNTDOWN_BEEPS && now - m_countdownStart >= static_cast<double>(m_beeps))
    {
      Play2D(RaceSoundClips::COUNTDOWN_BEEP, 0.7F);
      ++m_beeps;
    }
  }
  // Ticks come in order; each rises a little in pitch, like coins piling up.
  int played = 0;
  while (!m_coinTicks.empty() && m_coinTicks.front() <= now)
  {
    m_coinTicks.erase(m_coinTicks.begin());
    Play2D(RaceSoundClips::COIN, 0.5F, 1.0F + 0.02F * static_cast<float>(played++));
  }
}
}  // namespace Morvel
