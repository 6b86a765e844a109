#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace orvane::platform::db {

// One single-row INSERT, UPDATE or DELETE (with ":name" parameters) executed for
// many rows inside the caller's transaction. Over a server the rows travel many
// to a round trip, packed into EXECUTE BLOCK statements sized from the
// statement's parameters (a parameter holding the same value in every row is
// sent once per block); embedded, the prepared statement runs once per row.
// Either way the rows are written or, on any failure, the caller's transaction
// is left for the caller to roll back.
class ArrayWriter {
 public:
  ArrayWriter(Transaction& transaction, std::string_view sql);
  ~ArrayWriter();
  ArrayWriter(const ArrayWriter&) = delete;
  ArrayWriter& operator=(const ArrayWriter&) = delete;

  // Distinct parameter names, in the order of the values of each row.
  const std::vector<std::string>& paramNames() const;
  // Rows sent in one round trip over a server (1 when embedded); the first
  // execute of few rows may lower it, its block being cheaper to prepare.
  int rowsPerBlock() const;

  // Executes the statement for every row; returns the rows affected.
  std::int64_t execute(const std::vector<std::vector<Value>>& rows);

  // Limits of one EXECUTE BLOCK request, kept below what Firebird 3.0.11 accepts
  // (measured: 256 table contexts prepare and 300 fail; input messages of 4 MB
  // execute). The tests pin both.
  static constexpr int kMaxContexts = 250;
  static constexpr std::size_t kMaxMessageBytes = 1000000;
  static constexpr std::size_t kMaxStatementBytes = 2000000;
  static constexpr int kMaxRowsPerBlock = 250;
  // Firebird looks each block variable up by a linear search, so preparing a
  // block costs about the square of its parameters: a 500-item invoice row of
  // 40 columns went from 16 s in blocks of 250 rows to 0.1 s in blocks of 25.
  static constexpr std::size_t kMaxParamsPerBlock = 1000;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The same in a transaction of its own, committed when every row is written.
std::int64_t executeArray(Connection& connection, std::string_view sql, const std::vector<std::vector<Value>>& rows);

}  // namespace orvane::platform::db
