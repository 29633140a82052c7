/*
 * Keeps scheduled notifications as database rows with a delivered mark. Reading goes through one
 * query for undelivered rows up to a given local time; ListPending passes the largest time to get
 * them all, and TakeDue passes the present and marks what it found.
 */
#include "platform/sdk/NotificationStore.h"

#include <limits>

#include "platform/sdk/ServicesDatabase.h"

namespace Platform
{
int64_t NotificationStore::Add(int64_t _triggerLocalSeconds, const IMobileServicesSdk::NotificationContent& _content)
{
  SqliteStatement insert = m_db.Prepare(
      "INSERT INTO notifications(trigger_local, title, subtitle, body, category, small_icon, large_icon) "
      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  insert.Bind(1, _triggerLocalSeconds)
      .Bind(2, _content.title)
      .Bind(3, _content.subtitle)
      .Bind(4, _content.body)
      .Bind(5, _content.categoryId)
      .Bind(6, _content.smallIcon)
      .Bind(7, _content.largeIcon);
  return insert.Run() ? m_db.LastInsertId() : 0;
}

// Removes delivered rows along with the pending ones.
bool NotificationStore::CancelAll() { return m_db.Execute("DELETE FROM notifications"); }

// The limit is inclusive and equal times come out in order of id: with triggers at 100, 200 and
// 300, a limit of 200 finds the first two.
std::vector<NotificationStore::Pending> NotificationStore::Read(int64_t _upTo) const
{
  SqliteStatement read = m_db.Prepare(
      "SELECT id, trigger_local, title, subtitle, body, category, small_icon, large_icon FROM notifications "
      "WHERE delivered = 0 AND trigger_local <= ?1 ORDER BY trigger_local, id");
  read.Bind(1, _upTo);
  std::vector<Pending> found;
  while (read.Step())
  {
    Pending& pending = found.emplace_back();
    pending.id = read.ColumnInt(0);
    pending.triggerLocalSeconds = read.ColumnInt(1);
    // The values are matched by position, so the SELECT list and this list must change together.
    pending.content = {read.ColumnText(2), read.ColumnText(3), read.ColumnText(4),
                       read.ColumnText(5), read.ColumnText(6), read.ColumnText(7)};
  }
  return found;
}

std::vector<NotificationStore::Pending> NotificationStore::ListPending() const
{
  return Read(std::numeric_limits<int64_t>::max());
}

std::vector<NotificationStore::Pending> NotificationStore::TakeDue(int64_t _nowLocalSeconds)
{
  std::vector<Pending> due = Read(_nowLocalSeconds);
  // One prepared statement serves all rows, rebound to each id. Marked rows drop out of later
  // reads, so the next call does not return them again.
  SqliteStatement mark = m_db.Prepare("UPDATE notifications SET delivered = 1 WHERE id = ?1");
  for (const Pending& pending : due)
  {
    mark.Bind(1, pending.id);
    mark.Run();
  }
  return due;
}
}  // namespace Platform
