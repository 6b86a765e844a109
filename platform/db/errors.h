#pragma once
#include <stdexcept>
#include <string>

namespace orvane::platform::db {

enum class DbErrorKind { LockConflict, UniqueViolation, ForeignKey, Truncation, ConnectionLost, Other };

// An error of the database or of the data-access layer. `code` is the first
// Firebird status code (0 when the error comes from this layer itself, or the
// MariaDB error number for the web database).
class DbError : public std::runtime_error {
 public:
  DbError(DbErrorKind kind, long code, const std::string& message)
      : std::runtime_error(message), kind_(kind), code_(code) {}
  DbErrorKind kind() const { return kind_; }
  long code() const { return code_; }
  // True for the errors a writer retries: lock conflicts, update conflicts, lock timeouts, deadlocks.
  bool isConflict() const { return kind_ == DbErrorKind::LockConflict; }

 private:
  DbErrorKind kind_;
  long code_;
};

// A field that a dataset does not have.
class FieldNotFound : public DbError {
 public:
  explicit FieldNotFound(const std::string& field, const std::string& dataset = {})
      : DbError(DbErrorKind::Other, 0,
                dataset.empty() ? "Campo '" + field + "' não encontrado."
                                : dataset + ": campo '" + field + "' não encontrado."),
        field_(field) {}
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

}  // namespace orvane::platform::db
