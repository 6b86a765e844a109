#pragma once
#include <filesystem>
#include <memory>

#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "tests/support/testkit.h"

namespace orvane::testkit {

// A session for tests of the persistence core: a connection to a private copy
// of the template database, the scripted person, company 1, user 1 and
// workstation 1, and the table catalogue read from the database. It installs
// itself as the process-wide session while it lives.
class TestSession : public persistence::SessionContext {
 public:
  // A session on a private copy of the template, removed when the session ends.
  explicit TestSession(const std::string& name = "session");
  // A session on an existing file (the file is not copied).
  explicit TestSession(const std::filesystem::path& file, bool);
  ~TestSession() override;

  platform::db::Connection& confire() override { return connection_; }
  core::Interaction& interaction() override { return person; }
  std::int64_t cdempresa() const override { return company; }
  std::string nucnpjEmpresa() const override { return cnpj; }
  std::int32_t cdusuario() const override { return user; }
  std::int32_t cdcomputador() const override { return computer; }
  const persistence::TTabelaList& tabelas() const override { return tables; }
  core::DateTime serverTimestamp() override;

  // Reads the catalogue again (after a test adds tables).
  void reloadTables();
  const std::filesystem::path& file() const { return file_; }

  ScriptedInteraction person;
  std::int64_t company = 1;
  std::string cnpj = "12.345.678/0001-95";
  std::int32_t user = 1;
  std::int32_t computer = 1;
  persistence::TTabelaList tables;
  // When set, the server clock is replaced by this value (the clock double).
  core::DateTime fixedNow;

 private:
  std::filesystem::path file_;
  bool ownsFile_ = false;  // the copy made for this session, removed with it
  platform::db::Connection connection_;
  persistence::SessionContext* previous_ = nullptr;
};

}  // namespace orvane::testkit
