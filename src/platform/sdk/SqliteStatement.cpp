/*
 * Owns one prepared statement. An error in preparing, binding or stepping sets m_failed, which
 * makes later Step() calls return false, so a caller can chain the binds and check once at the end
 * through Run().
 */
#include "platform/sdk/SqliteStatement.h"

#include <utility>

#include <sqlite3.h>

namespace Platform
{
SqliteStatement::SqliteStatement(sqlite3* _db, std::string_view _sql) : m_db(_db)
{
  if (_db == nullptr ||
      sqlite3_prepare_v2(_db, _sql.data(), static_cast<int>(_sql.size()), &m_statement, nullptr) != SQLITE_OK)
  {
    m_statement = nullptr;
    m_failed = true;
  }
}

SqliteStatement::SqliteStatement(SqliteStatement&& _other) noexcept
    : m_db(std::exchange(_other.m_db, nullptr)),
      m_statement(std::exchange(_other.m_statement, nullptr)),
      m_failed(_other.m_failed)
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& _other) noexcept
{
  if (this != &_other)
  {
    sqlite3_finalize(m_statement);
    m_db = std::exchange(_other.m_db, nullptr);
    m_statement = std::exchange(_other.m_statement, nullptr);
    m_failed = _other.m_failed;
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_statement); }

SqliteStatement& SqliteStatement::Bind(int _index, int64_t _value)
{
  if (m_statement == nullptr || sqlite3_bind_int64(m_statement, _index, _value) != SQLITE_OK)
  {
    m_failed = true;
  }
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int _index, std::string_view _value)
{
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Step().
  if (m_statement == nullptr || sqlite3_bind_text(m_statement, _index, _value.data(), static_cast<int>(_value.size()),
                                                  SQLITE_TRANSIENT) != SQLITE_OK)
  {
    m_failed = true;
  }
  return *this;
}

bool SqliteStatement::Step()
{
  if (m_statement == nullptr || m_failed)
  {
    return false;
  }
  const int result = sqlite3_step(m_statement);
  if (result == SQLITE_ROW)
  {
    return true;
  }
  // Step() returns false both at the end of the rows and on an error; m_failed tells the two
  // apart.
  if (result != SQLITE_DONE)
  {
    m_failed = true;
  }
  return false;
}

bool SqliteStatement::Run()
{
  while (Step())
  {
  }
  // Taken before Reset(), which clears the flag. Reset() also drops the bindings, so a further
  // Run() needs its values bound again.
  const bool ok = !m_failed;
  Reset();
  return ok;
}

void SqliteStatement::Reset()
{
  // A statement that could not be prepared has nothing to reset and stays failed.
  if (m_statement != nullptr)
  {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_failed = false;
  }
}

int64_t SqliteStatement::ColumnInt(int _column) const
{
  return m_statement != nullptr ? sqlite3_column_int64(m_statement, _column) : 0;
}

std::string SqliteStatement::ColumnText(int _column) const
{
  if (m_statement == nullptr)
  {
    return {};
  }
  // The text is fetched before its size: sqlite3_column_text() may convert the value, and the byte
  // count has to be that of the converted text. A NULL column gives an empty string.
  const unsigned char* text = sqlite3_column_text(m_statement, _column);
  const int size = sqlite3_column_bytes(m_statement, _column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}
}  // namespace Platform
