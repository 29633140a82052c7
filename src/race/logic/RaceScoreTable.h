#pragma once
// RaceScoreTable: the race's scores in the order the participants were entered (the
// player first, then the computer cars in spawn order) and the three-slot leaderboard.
// The leaderboard is a stable sort of that order by score, highest first, so on equal
// scores the player stands before every computer car and computer cars keep their spawn
// order. Slots beyond the number of participants keep what they held before.

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Morvel
{
template <class TParticipant>
class RaceScoreTable
{
 public:
  static constexpr size_t LEADERBOARD_SLOTS = 3;
  using Leaderboard = std::array<TParticipant, LEADERBOARD_SLOTS>;

  // A new table with every participant at 0, in the given order.
  void Reset(const std::vector<TParticipant>& _participants)
  {
    m_scores.clear();
    for (const TParticipant& participant : _participants)
    {
      m_scores.emplace_back(participant, 0);
    }
  }

  bool Contains(const TParticipant& _participant) const { return Find(_participant) != m_scores.end(); }
  // 0 for a participant that is not in the table.
  int GetScore(const TParticipant& _participant) const
  {
    const auto found = Find(_participant);
    return found == m_scores.end() ? 0 : found->second;
  }
  // False for a participant that is not in the table.
  bool AddScore(const TParticipant& _participant, int _points)
  {
    const auto found = std::find_if(m_scores.begin(), m_scores.end(),
                                    [&](const auto& _entry) { return _entry.first == _participant; });
    if (found == m_scores.end())
    {
      return false;
    }
    found->second += _points;
    return true;
  }
  // Hands a participant's place and score to another (a car replaced mid-race).
  void Replace(const TParticipant& _old, const TParticipant& _new)
  {
    for (auto& entry : m_scores)
    {
      entry.first = entry.first == _old ? _new : entry.first;
    }
    for (TParticipant& slot : m_leaderboard)
    {
      slot = slot == _old ? _new : slot;
    }
  }

  const Leaderboard& Refresh()
  {
    // Highest score first, equal scores in the order they joined: an insertion sort into a
    // list kept from call to call (a race has a handful of cars, refreshed every frame).
    m_ordered.assign(m_scores.begin(), m_scores.end());
    for (size_t i = 1; i < m_ordered.size(); ++i)
    {
      for (size_t j = i; j > 0 && m_ordered[j - 1].second < m_ordered[j].second; --j)
      {
        std::swap(m_ordered[j - 1], m_ordered[j]);
      }
    }
    for (size_t i = 0; i < std::min(m_ordered.size(), LEADERBOARD_SLOTS); ++i)
    {
      m_leaderboard[i] = m_ordered[i].first;
    }
    return m_leaderboard;
  }

  const Leaderboard& GetLeaderboard() const { return m_leaderboard; }
  const std::vector<std::pair<TParticipant, int>>& Scores() const { return m_scores; }

 private:
  auto Find(const TParticipant& _participant) const
  {
    return std::find_if(m_scores.begin(), m_scores.end(),
                        [&](const auto& _entry) { return _entry.first == _participant; });
  }

  std::vector<std::pair<TParticipant, int>> m_scores;
  std::vector<std::pair<TParticipant, int>> m_ordered;  // Refresh's sorting, kept for its storage
  Leaderboard m_leaderboard{};                          // allocated once, exactly three slots
};
}  // namespace Morvel
