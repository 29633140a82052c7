/*
 * Fills a fixed set of rows with names and scores whenever the leaderboard event fires. OnEnable
 * hides and blanks the board and starts listening; the first event fills the rows and then shows
 * the container. OnDisable stops listening and clears m_initialised, so the board stays hidden
 * after the next enable until a new event arrives.
 */
#include "race/screens/UI_Leaderboard.h"

#include <fmt/format.h>

#include "core/DebugUtils.h"
#include "core/GlobalEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "race/SingletonGameManager.h"
#include "race/drivers/CarPlayerName.h"

namespace Morvel
{
namespace
{
void Write(Platform::Text* _text, const std::string& _value, const Platform::Vector4& _colour)
{
  if (_text == nullptr)
  {
    return;
  }
  // Unchanged text is not set again; the colour is written regardless, since a row can pass to a
  // VIP with the same score.
  if (_text->text() != _value)
  {
    _text->SetText(_value);
  }
  _text->SetColor(_colour);
}
}  // namespace

void UI_Leaderboard::OnEnable()
{
  ShowContainer(false);
  Blank();
  GlobalEvents::OnLeaderboardRefreshed.Register(
      SignalDelegate<std::vector<Player*>>::Bind<&UI_Leaderboard::OnLeaderboardRefreshed>(this));
}

void UI_Leaderboard::OnDisable()
{
  m_initialised = false;
  Blank();
  // Bound to the same method and object as in OnEnable, so that it matches the delegate registered
  // there.
  GlobalEvents::OnLeaderboardRefreshed.Unregister(
      SignalDelegate<std::vector<Player*>>::Bind<&UI_Leaderboard::OnLeaderboardRefreshed>(this));
}

void UI_Leaderboard::Start()
{
  m_started = true;
  // An event may have come in before Start; the rows are then filled again from the current
  // standings.
  if (m_initialised)
  {
    Refresh();
  }
}

void UI_Leaderboard::OnLeaderboardRefreshed(const std::vector<Player*>& /*_slots*/)
{
  // The rows are filled before the container is shown, so the first view already has the
  // standings. The event's own list is ignored, as Refresh asks the game manager for the order.
  Refresh();
  if (!m_initialised)
  {
    ShowContainer(true);
    m_initialised = true;
  }
}

void UI_Leaderboard::Refresh()
{
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  if (race == nullptr)
  {
    return;
  }
  // Counted apart from the participants, so a null entry leaves no empty row: for A, null, B, B
  // gets row 1.
  int row = 0;
  for (const Player* participant : race->Leaderboard())
  {
    if (participant == nullptr)
    {
      continue;
    }
    if (row >= static_cast<int>(m_leaderboardPlaces.size()))
    {
      // Participants beyond the last row are left out.
      break;
    }
    SetLeaderboardPlace(row++, participant->Settings.PlayerName, fmt::format("{0}", race->GetCarScore(participant)),
                        participant->Settings.IsVIP);
  }
}

bool UI_Leaderboard::SetLeaderboardPlace(int _positionFrom0, const std::string& _name, const std::string& _score,
                                         bool _isVIP)
{
  const int rows = static_cast<int>(m_leaderboardPlaces.size());
  DebugUtils::Assert(_positionFrom0 < rows, "Not enough positions", this);
  DebugUtils::Assert(_positionFrom0 >= 0, "Position must be >= 0", this);
  // Separate from the asserts, so a bad index does not reach the array even if execution carries
  // on past them.
  if (_positionFrom0 < 0 || _positionFrom0 >= rows)
  {
    return false;
  }
  const Platform::Vector4& colour = _isVIP ? CarPlayerName::COLOR_VIP : CarPlayerName::COLOR_NORMAL;
  const LeaderboardEntry& entry = m_leaderboardPlaces[static_cast<size_t>(_positionFrom0)];
  Write(entry.Name.Get(), _name, colour);
  Write(entry.Score.Get(), _score, colour);
  return true;
}

void UI_Leaderboard::Blank()
{
  for (const LeaderboardEntry& entry : m_leaderboardPlaces)
  {
    Write(entry.Name.Get(), "", CarPlayerName::COLOR_NORMAL);
    Write(entry.Score.Get(), "", CarPlayerName::COLOR_NORMAL);
  }
}

void UI_Leaderboard::ShowContainer(bool _show)
{
  if (Platform::GameObject* container = m_container.Get())
  {
    container->SetActive(_show);
  }
}
}  // namespace Morvel
