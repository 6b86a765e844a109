// Creates a database file with the whole schema. Used by the test runs to build
// their template database once per run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "database/schema.h"
#include "platform/db/connection.h"

// Returns 2 for a wrong command line, 1 when a step throws and 0 otherwise. For a path such as
// out/t.fdb it makes the folder, deletes an old file, creates the database and fills it.
int main(int argc, char** argv) {
  namespace db = orvane::platform::db;
  if (argc != 3 || std::string(argv[1]) != "--template") {
    std::fprintf(stderr, "usage: orvane-dbinit --template <file.fdb>\n");
    return 2;
  }
  std::filesystem::path file = argv[2];
  int rc = 0;
  try {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    db::ConnectionSettings s;
    s.database = file.string();
    db::Connection::createDatabase(s, false);
    {
      // This block destroys the connection before the file's permissions change and before
      // db::shutdown runs.
      db::Connection c;
      c.open(s);
      orvane::database::applySchema(c);
    }
    std::filesystem::permissions(file, std::filesystem::perms::all & ~std::filesystem::perms::owner_exec &
                                           ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::replace);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvane-dbinit: %s\n", e.what());
    rc = 1;
  }
  // Reached after a caught failure too, since the handler only sets rc.
  db::shutdown();
  return rc;
}
