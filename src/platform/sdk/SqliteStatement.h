#pragma once
// SqliteStatement: one prepared statement of a SqliteDatabase, finalised when it goes.
// Parameters are bound by 1-based index; Step walks the result rows. Errors are kept in
// the statement's database (LastError), never thrown.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform
{
class SqliteStatement
{
 public:
  SqliteStatement() = default;
  SqliteStatement(sqlite3* _db, std::string_view _sql);
  SqliteStatement(SqliteStatement&& _other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& _other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  bool IsValid() const { return m_statement != nullptr; }

  SqliteStatement& Bind(int _index, int64_t _value);
  SqliteStatement& Bind(int _index, std::string_view _value);
  // True while a row is ready to read; false when done or on an error (see Failed).
  bool Step();
  // Runs to the end; true when it finished without an error.
  bool Run();
  void Reset();
  bool Failed() const { return m_failed; }

  int64_t ColumnInt(int _column) const;
  std::string ColumnText(int _column) const;

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_statement = nullptr;
  bool m_failed = false;
};
}  // namespace Platform
