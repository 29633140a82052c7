#pragma once
// ServicesDatabase: one connection to the services' SQLite database in the player's data
// folder ("services.db"): the analytics event queue, the user properties, the scheduled
// reminders and the store-review limits. Each user (the main thread's back ends, the
// upload thread) opens its own connection; SQLite connections are not shared between
// threads.
//
// Opening migrates the schema (PRAGMA user_version) inside one immediate transaction, so
// two connections opening at once cannot both migrate. The file runs in WAL mode with
// synchronous=NORMAL: a commit costs microseconds and a killed process loses no commit.
// Write transactions start IMMEDIATE with a busy timeout, so two connections never
// fail on each other's locks.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sdk/SqliteStatement.h"

struct sqlite3;

namespace Platform
{
class ServicesDatabase
{
 public:
  static constexpr const char* FILENAME = "services.db";
  static constexpr int SCHEMA_VERSION = 1;
  static constexpr int BUSY_TIMEOUT_MS = 2000;

  ServicesDatabase() = default;
  ServicesDatabase(ServicesDatabase&& _other) noexcept;
  ServicesDatabase& operator=(ServicesDatabase&& _other) noexcept;
  ServicesDatabase(const ServicesDatabase&) = delete;
  ServicesDatabase& operator=(const ServicesDatabase&) = delete;
  ~ServicesDatabase();

  // Opens (creating the folder and the file when missing) and migrates. False with the
  // reason in _error when the file cannot be opened, is not a database, or was written
  // by a newer build (its schema version is above ours).
  bool Open(const std::string& _path, std::string& _error);
  // Opens an existing file for reading only (the maintainer tool); no migration.
  bool OpenReadOnly(const std::string& _path, std::string& _error);
  bool IsOpen() const { return m_db != nullptr; }
  void Close();

  SqliteStatement Prepare(std::string_view _sql) const { return SqliteStatement(m_db, _sql); }
  bool Execute(std::string_view _sql);
  bool BeginImmediate() { return Execute("BEGIN IMMEDIATE"); }
  bool Commit() { return Execute("COMMIT"); }
  void Rollback() { Execute("ROLLBACK"); }
  std::string LastError() const;
  int64_t LastInsertId() const;

  // The small key/number table (drop counts, store-review limits).
  int64_t ReadMeta(std::string_view _key, int64_t _default) const;
  bool WriteMeta(std::string_view _key, int64_t _value);

  // <folder>/services.db
  static std::string PathIn(const std::string& _folder);

 private:
  bool Migrate(std::string& _error);

  sqlite3* m_db = nullptr;
};
}  // namespace Platform
