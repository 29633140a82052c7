/*
 * Keeps analytics events in a database table, oldest first by id, and limits how many may pile up.
 * Push adds a row and, once a running estimate passes the limit, has DropOldest recount and trim.
 * ReadOldest and Remove work on the database they are given: a reader takes a batch and hands the
 * same batch to Remove when it is done with it. Events not removed are read again with the same
 * uuid.
 */
#include "platform/sdk/EventQueue.h"

#include <algorithm>
#include <cstdio>

#include "platform/sdk/ServicesDatabase.h"

namespace Platform
{
// A limit below 1 is raised to 1, and the estimate starts from the rows an earlier run left
// behind.
EventQueue::EventQueue(ServicesDatabase& _db, int _maxEvents)
    : m_db(_db), m_maxEvents(std::max(_maxEvents, 1)), m_countEstimate(CountIn(_db)), m_uuidBits(std::random_device{}())
{
}

std::string EventQueue::NewUuid()
{
  // Version 4, variant 1. The bits come from their own generator: the game's seeded
  // source decides races and must not be drawn from here.
  uint64_t high = m_uuidBits();
  uint64_t low = m_uuidBits();
  // Sets the version digit to 4; the next line sets the top two bits of low to 10, so the fourth
  // group starts with 8, 9, a or b. A low group of ffff, for example, becomes bfff.
  high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
  low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
  // 32 hex digits, four hyphens and the terminator.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
  return text;
}

// False means the event was not stored. A failed trim still returns true, since the event itself
// is in the table.
bool EventQueue::Push(const std::string& _name, const std::string& _paramsJson, const std::string& _userId,
                      int64_t _timeUtcMs)
{
  SqliteStatement insert =
      m_db.Prepare("INSERT INTO events(uuid, name, params, user_id, time_utc_ms) VALUES(?1, ?2, ?3, ?4, ?5)");
  insert.Bind(1, NewUuid()).Bind(2, _name).Bind(3, _paramsJson).Bind(4, _userId).Bind(5, _timeUtcMs);
  if (!insert.Run())
  {
    return false;
  }
  if (++m_countEstimate > m_maxEvents)
  {
    DropOldest();
  }
  return true;
}

void EventQueue::DropOldest()
{
  // Push only counts upwards, so rows taken out through Remove leave the estimate too high. The
  // recount corrects it, and often nothing needs to be dropped.
  m_countEstimate = CountIn(m_db);
  const int64_t excess = m_countEstimate - m_maxEvents;
  if (excess <= 0 || !m_db.BeginImmediate())
  {
    return;
  }
  SqliteStatement drop = m_db.Prepare("DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
  drop.Bind(1, excess);
  // The deletion and the count of dropped events share one transaction, so they change together or
  // not at all. After a rollback the estimate stays above the limit and the next stored event
  // tries again.
  if (drop.Run() && m_db.WriteMeta(META_DROPPED, m_db.ReadMeta(META_DROPPED, 0) + excess) && m_db.Commit())
  {
    m_countEstimate -= excess;
    return;
  }
  m_db.Rollback();
}

int64_t EventQueue::Count() const { return CountIn(m_db); }

int64_t EventQueue::Dropped() const { return m_db.ReadMeta(META_DROPPED, 0); }

int64_t EventQueue::CountIn(const ServicesDatabase& _db)
{
  SqliteStatement count = _db.Prepare("SELECT COUNT(*) FROM events");
  return count.Step() ? count.ColumnInt(0) : 0;
}

// Returns fewer than _limit events when the table holds fewer, and an empty list when there are
// none.
std::vector<EventQueue::Event> EventQueue::ReadOldest(const ServicesDatabase& _db, int _limit)
{
  SqliteStatement read =
      _db.Prepare("SELECT id, uuid, name, params, user_id, time_utc_ms FROM events ORDER BY id LIMIT ?1");
  read.Bind(1, int64_t{_limit});
  std::vector<Event> events;
  while (read.Step())
  {
    events.push_back({read.ColumnInt(0), read.ColumnText(1), read.ColumnText(2), read.ColumnText(3), read.ColumnText(4),
                      read.ColumnInt(5)});
  }
  return events;
}

// All or nothing: if one deletion fails, the rollback keeps the whole batch in the table.
bool EventQueue::Remove(ServicesDatabase& _db, const std::vector<Event>& _events)
{
  if (!_db.BeginImmediate())
  {
    return false;
  }
  SqliteStatement remove = _db.Prepare("DELETE FROM events WHERE id = ?1");
  for (const Event& event : _events)
  {
    remove.Bind(1, event.id);
    if (!remove.Run())
    {
      _db.Rollback();
      return false;
    }
  }
  return _db.Commit();
}
}  // namespace Platform
