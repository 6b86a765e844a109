// Creates a new database as the program does at its first start. The test runs
// build their template database with it (forced writes off; the administrator's
// password from ORVANE_ADMIN_PASSWORD).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "session/classe/novobanco.h"
#include "platform/db/connection.h"

int main(int argc, char** argv) {
  namespace db = orvane::platform::db;
  if (argc != 3 || std::string(argv[1]) != "--template") {
    std::fprintf(stderr, "usage: orvane-dbinit --template <file.fdb>\n");
    return 2;
  }
  std::filesystem::path file = argv[2];
  const char* password = std::getenv("ORVANE_ADMIN_PASSWORD");
  if (!password || !*password) {
    std::fprintf(stderr, "orvane-dbinit: ORVANE_ADMIN_PASSWORD is not set\n");
    return 2;
  }
  int rc = 0;
  try {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    db::ConnectionSettings s;
    s.database = file.string();
    orvane::app::criarBancoDados(s, password, false);
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_read | std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::replace);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvane-dbinit: %s\n", e.what());
    rc = 1;
  }
  db::shutdown();
  return rc;
}
