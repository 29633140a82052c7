#pragma once
// EventQueue: the analytics events waiting to be uploaded, in the services database. Each
// event has a random UUID (so a collector can drop the copy of a batch that was sent
// twice after a lost answer), its name, its parameters as a JSON object in the order they
// were given, the user id and the UTC time in milliseconds.
//
// The queue is bounded: past its limit the oldest events are dropped and the drops are
// counted ("events_dropped" in the meta table), so a player who never goes online keeps
// a small file.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Platform
{
class ServicesDatabase;

class EventQueue
{
 public:
  struct Event
  {
    int64_t id = 0;
    std::string uuid;
    std::string name;
    std::string params;  // JSON object text
    std::string userId;
    int64_t timeUtcMs = 0;
  };
  static constexpr const char* META_DROPPED = "events_dropped";

  EventQueue(ServicesDatabase& _db, int _maxEvents);

  bool Push(const std::string& _name, const std::string& _paramsJson, const std::string& _userId, int64_t _timeUtcMs);
  int64_t Count() const;
  int64_t Dropped() const;

  // Any connection (the upload thread has its own).
  static std::vector<Event> ReadOldest(const ServicesDatabase& _db, int _limit);
  static bool Remove(ServicesDatabase& _db, const std::vector<Event>& _events);
  static int64_t CountIn(const ServicesDatabase& _db);

 private:
  std::string NewUuid();
  void DropOldest();

  ServicesDatabase& m_db;
  int m_maxEvents;
  int64_t m_countEstimate;  // never below the real count: only this connection adds
  std::mt19937_64 m_uuidBits;
};
}  // namespace Platform
