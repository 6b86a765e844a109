#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/fielddef.h"

namespace orvane::platform::db {

// Where the vendor's web database (MySQL protocol) is. An empty host means the
// installation has not configured it.
struct WebConnectionSettings {
  std::string host;
  unsigned port = 3306;
  std::string user;
  std::string password;
  std::string database;
  int connectTimeoutSeconds = 10;
  int readTimeoutSeconds = 30;
  int writeTimeoutSeconds = 30;
};

// All rows of a query, fetched at once.
struct WebResult {
  std::vector<FieldDef> columns;
  std::vector<std::vector<core::Value>> rows;
};

// One session with the web database. It opens with the first query or execute;
// every statement is prepared and its ":name" parameters are bound typed.
// A session the server dropped is opened again once and the statement retried
// when nothing of it can have run (or it only reads). Errors are DbError with
// the MariaDB error number as code. Use one object from one thread at a time.
class WebConnection {
 public:
  WebConnection();
  ~WebConnection();
  WebConnection(const WebConnection&) = delete;
  WebConnection& operator=(const WebConnection&) = delete;

  // Closes an open session; the next statement connects with the new settings.
  void setSettings(WebConnectionSettings settings);
  bool isOpen() const;
  void close();

  WebResult query(std::string_view sql, const Params& params = {});
  // Rows affected.
  std::int64_t execute(std::string_view sql, const Params& params = {});
  // AUTO_INCREMENT value the last statement generated (0 when none).
  std::int64_t lastInsertId() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace orvane::platform::db
