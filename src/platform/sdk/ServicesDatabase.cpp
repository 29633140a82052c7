/*
 * Manages one SQLite connection. Open() sets the lock timeout, switches the journal mode and lets
 * Migrate() bring the schema up to SCHEMA_VERSION; a failure on the way closes the handle again,
 * so a connection that stays open has passed every step. The other calls work on that handle, and
 * on a closed database they fail or return a default.
 */
#include "platform/sdk/ServicesDatabase.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include <sqlite3.h>

namespace Platform
{
namespace
{
// Version 1: the first schema. A later version adds its statements as a new step and
// leaves these as they are, so every older file walks the same way up.
constexpr const char* SCHEMA_V1 = R"sql(
CREATE TABLE events(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uuid TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  params TEXT NOT NULL,
  user_id TEXT NOT NULL,
  time_utc_ms INTEGER NOT NULL);
CREATE TABLE user_properties(name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE notifications(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  trigger_local INTEGER NOT NULL,
  title TEXT NOT NULL,
  subtitle TEXT NOT NULL,
  body TEXT NOT NULL,
  category TEXT NOT NULL,
  small_icon TEXT NOT NULL,
  large_icon TEXT NOT NULL,
  delivered INTEGER NOT NULL DEFAULT 0);
CREATE INDEX notifications_by_trigger ON notifications(delivered, trigger_local);
CREATE TABLE meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);
)sql";
}  // namespace

ServicesDatabase::ServicesDatabase(ServicesDatabase&& _other) noexcept : m_db(std::exchange(_other.m_db, nullptr)) {}

ServicesDatabase& ServicesDatabase::operator=(ServicesDatabase&& _other) noexcept
{
  if (this != &_other)
  {
    Close();
    m_db = std::exchange(_other.m_db, nullptr);
  }
  return *this;
}

ServicesDatabase::~ServicesDatabase() { Close(); }

void ServicesDatabase::Close()
{
  if (m_db != nullptr)
  {
    // Unlike sqlite3_close(), the v2 call accepts statements that are still open; the connection
    // is then freed when the last of them is finalized.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
  }
}

std::string ServicesDatabase::PathIn(const std::string& _folder) { return _folder + "/" + FILENAME; }

bool ServicesDatabase::Open(const std::string& _path, std::string& _error)
{
  Close();
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(_path).parent_path();
  if (!parent.empty())
  {
    std::filesystem::create_directories(parent, ec);
  }
  // NOMUTEX turns off SQLite's lock on the connection, so two threads must not use the same one at
  // the same time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(_path.c_str(), &m_db, flags, nullptr) != SQLITE_OK)
  {
    // A failed open usually still yields a handle, which holds the message and has to be closed.
    _error = "cannot open " + _path + ": " + (m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory");
    Close();
    return false;
  }
  sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
  // WAL persists in the file; synchronous must be set on every connection.
  if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=NORMAL") || !Migrate(_error))
  {
    if (_error.empty())
    {
      _error = _path + ": " + LastError();
    }
    Close();
    return false;
  }
  return true;
}

bool ServicesDatabase::OpenReadOnly(const std::string& _path, std::string& _error)
{
  Close();
  if (!std::filesystem::exists(_path))
  {
    _error = _path + " does not exist";
    return false;
  }
  if (sqlite3_open_v2(_path.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
  {
    _error = "cannot open " + _path + ": " + (m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory");
    Close();
    return false;
  }
  sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
  // SQLite reads the file lazily. Asking for the version makes it look at the header, so a file of
  // another kind is refused here and not at the first real query. The version number itself is not
  // compared.
  SqliteStatement version = Prepare("PRAGMA user_version");
  if (!version.Step())
  {
    _error = _path + " is not a services database: " + LastError();
    Close();
    return false;
  }
  return true;
}

bool ServicesDatabase::Migrate(std::string& _error)
{
  // The write lock is taken before the version is read, so a second opener waits and then sees the
  // finished schema. A new file reads 0, gets the tables and ends at 1; a file at 1 commits with
  // nothing changed; a file at 2 is refused.
  if (!BeginImmediate())
  {
    _error = "cannot lock the database: " + LastError();
    return false;
  }
  SqliteStatement read = Prepare("PRAGMA user_version");
  const int64_t version = read.Step() ? read.ColumnInt(0) : -1;
  // Finalizes the query, so no read is open when the schema changes and the transaction ends.
  read = SqliteStatement();
  bool ok = version >= 0;
  if (version > SCHEMA_VERSION)
  {
    _error = "the database was written by a newer version of the game (schema " + std::to_string(version) + ")";
    ok = false;
  }
  if (ok && version < 1)
  {
    ok = Execute(SCHEMA_V1);
  }
  if (ok && version < SCHEMA_VERSION)
  {
    // Part of the same transaction as the tables, so a crash cannot leave one without the other.
    ok = Execute("PRAGMA user_version=" + std::to_string(SCHEMA_VERSION));
  }
  if (!ok)
  {
    if (_error.empty())
    {
      _error = "cannot migrate the database: " + LastError();
    }
    Rollback();
    return false;
  }
  return Commit();
}

bool ServicesDatabase::Execute(std::string_view _sql)
{
  if (m_db == nullptr)
  {
    return false;
  }
  // sqlite3_exec() needs a terminated string, which a string_view does not promise.
  const std::string sql(_sql);
  return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string ServicesDatabase::LastError() const { return m_db != nullptr ? sqlite3_errmsg(m_db) : "not open"; }

int64_t ServicesDatabase::LastInsertId() const { return m_db != nullptr ? sqlite3_last_insert_rowid(m_db) : 0; }

// A failed query gives _default as well, so the caller cannot tell it from a missing key.
int64_t ServicesDatabase::ReadMeta(std::string_view _key, int64_t _default) const
{
  SqliteStatement read = Prepare("SELECT value FROM meta WHERE key = ?1");
  read.Bind(1, _key);
  return read.Step() ? read.ColumnInt(0) : _default;
}

bool ServicesDatabase::WriteMeta(std::string_view _key, int64_t _value)
{
  SqliteStatement write =
      Prepare("INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
  write.Bind(1, _key).Bind(2, _value);
  return write.Run();
}
}  // namespace Platform
