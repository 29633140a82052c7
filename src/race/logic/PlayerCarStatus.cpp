/*
 * Answers questions about a car status from one table, whose rows must stay in the order of the
 * enum's values.
 */
#include "race/logic/PlayerCarStatus.h"

#include <array>

namespace Morvel
{
namespace
{
struct StatusRow
{
  std::string_view name;
  bool kinematic;
};

// Indexed by the status value.
constexpr std::array<StatusRow, 7> STATUS_TABLE{{
    {"None", true},
    {"Ready", true},
    {"Invincible", false},
    {"Playing", false},
    {"Cannon", true},
    {"Podium", true},
    {"Hit", false},
}};

const StatusRow* Row(ePlayerCarStatus _status)
{
  // A negative value becomes a huge index here, so the single bounds check rejects it as well.
  const auto index = static_cast<size_t>(_status);
  return index < STATUS_TABLE.size() ? &STATUS_TABLE[index] : nullptr;
}
}  // namespace

bool PlayerCarStatusTable::IsKinematic(ePlayerCarStatus _status)
{
  const StatusRow* row = Row(_status);
  // An unknown status counts as kinematic, so physics does not move the car.
  return row == nullptr || row->kinematic;
}

std::string_view PlayerCarStatusTable::Name(ePlayerCarStatus _status)
{
  const StatusRow* row = Row(_status);
  return row == nullptr ? "Unknown" : row->name;
}
}  // namespace Morvel
