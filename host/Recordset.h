// host::Recordset — the rows a query gave, read whole when the query ran (so no statement
// stays open on the store), with a forward-only cursor as the host's default cursor.
//
// Values are typed as the store holds them: integer and real -> number, text (and blob) ->
// text, NULL -> null. A recordset of a failed query has no fields and no rows.
// Movable, not copyable. Not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"
#include "platform/ValueArray.h"

namespace host {

// One field of the current row.
class Field {
 public:
  Field(const std::string& name, const platform::Value& value) : name_(&name), value_(&value) {}
  const std::string& Name() const { return *name_; }
  const platform::Value& Value() const { return *value_; }

 private:
  const std::string* name_;
  const platform::Value* value_;
};

class Recordset {
 public:
  using Row = platform::ValueArray::Row;

  // An empty recordset: no fields, no rows, at its end and its beginning.
  Recordset() = default;
  // REQUIRES: every row has names.size() values.
  Recordset(std::vector<std::string> names, std::vector<Row> rows)
      : names_(std::move(names)), rows_(std::move(rows)), count_(rows_.size()) {}
  Recordset(Recordset&&) noexcept = default;
  Recordset& operator=(Recordset&&) noexcept = default;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // True when the cursor is past the last row (at once for a query without rows).
  bool IsEOF() const { return pos_ >= count_; }
  // True when there is no row before the cursor's first position: the query gave no rows.
  bool IsBOF() const { return count_ == 0; }
  // Number of rows the query gave.
  int32_t RecordCount() const { return static_cast<int32_t>(count_); }
  int32_t FieldCount() const { return static_cast<int32_t>(names_.size()); }
  // The name of field i (0-based). Throws std::out_of_range outside 0..FieldCount()-1.
  const std::string& FieldName(int32_t i) const;

  // Field i (0-based) or the field of that name (ASCII letters case-blind) of the current
  // row. Throws std::out_of_range for an unknown field or when the cursor is at the end.
  // The Field refers into the recordset: it is valid until the cursor moves.
  Field Fields(int32_t i) const;
  Field Fields(std::string_view name) const;

  // Moves to the next row; at the end it stays there.
  void MoveNext();

  // The rows from the current one on, at most count of them (count < 0: all), as a
  // column x row array with FieldCount() columns; the cursor moves past them. The rows
  // are handed over without copying a cell: they leave the recordset. At the end: an
  // array of FieldCount() columns and no rows.
  platform::ValueArray GetRows(int32_t count = -1);

  // Drops the rows; the recordset is then at its end.
  void Close();

 private:
  const Row& Current() const;

  std::vector<std::string> names_;
  std::vector<Row> rows_;
  std::size_t count_ = 0;
  std::size_t pos_ = 0;
};

}  // namespace host
