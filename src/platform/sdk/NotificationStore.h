#pragma once
// NotificationStore: the scheduled local notifications, kept in the services database
// with their trigger times (local wall-clock seconds), so they outlive the process that
// scheduled them. Delivered ones stay marked as delivered until cancelled, so a reminder
// is never shown twice.

#include <cstdint>
#include <vector>

#include "platform/sdk/IMobileServicesSdk.h"

namespace Platform
{
class ServicesDatabase;

class NotificationStore
{
 public:
  using Pending = IMobileServicesSdk::PendingNotification;

  explicit NotificationStore(ServicesDatabase& _db) : m_db(_db) {}

  // The new row's id; 0 on a database error.
  int64_t Add(int64_t _triggerLocalSeconds, const IMobileServicesSdk::NotificationContent& _content);
  // Removes every notification not yet delivered, and the delivered ones with them.
  bool CancelAll();
  // Not yet delivered, soonest first.
  std::vector<Pending> ListPending() const;
  // Not yet delivered and due at _nowLocalSeconds; each is marked delivered.
  std::vector<Pending> TakeDue(int64_t _nowLocalSeconds);

 private:
  std::vector<Pending> Read(int64_t _upTo) const;

  ServicesDatabase& m_db;
};
}  // namespace Platform
