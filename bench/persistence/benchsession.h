#pragma once
// Shared by the benchmark programs over the persistence core: a session on one
// database, company 1, user 1 and workstation 1, with a person who is never
// asked anything and progress windows that show nothing.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bench/db/benchsupport.h"
#include "core/interaction.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::bench {

// Installs itself as the process-wide session while it lives.
class BenchSession : public persistence::SessionContext {
 public:
  explicit BenchSession(const platform::db::ConnectionSettings& settings) {
    connection_.open(settings);
    persistence::setSession(this);
  }
  ~BenchSession() override { persistence::setSession(nullptr); }
  platform::db::Connection& confire() override { return connection_; }
  core::Interaction& interaction() override { return person_; }
  std::int64_t cdempresa() const override { return 1; }
  std::string nucnpjEmpresa() const override { return {}; }
  std::int32_t cdusuario() const override { return 1; }
  std::int32_t cdcomputador() const override { return 1; }
  const persistence::TTabelaList& tabelas() const override { return tables_; }
  core::DateTime serverTimestamp() override { return core::DateTime::fromCivil(2026, 6, 1); }

 private:
  platform::db::Connection connection_;
  NobodyThere person_;
  persistence::TTabelaList tables_;
};

}  // namespace orvane::bench
