#pragma once
// The session a benchmark of company rules runs in: company 1, user 1 and
// workstation 1 on one connection, nobody to answer, the server clock fixed.
#include <string>

#include "bench/db/benchsupport.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::bench {

class BenchSession : public persistence::SessionContext {
 public:
  BenchSession(const platform::db::ConnectionSettings& s, core::DateTime agora) : agora_(agora) {
    c_.open(s);
    persistence::setSession(this);
    tabelas_.Ler("", false);
  }
  ~BenchSession() override { persistence::setSession(nullptr); }
  platform::db::Connection& confire() override { return c_; }
  core::Interaction& interaction() override { return pessoa_; }
  std::int64_t cdempresa() const override { return 1; }
  std::string nucnpjEmpresa() const override { return "12345678000195"; }
  std::int32_t cdusuario() const override { return 1; }
  std::int32_t cdcomputador() const override { return 1; }
  const persistence::TTabelaList& tabelas() const override { return tabelas_; }
  core::DateTime serverTimestamp() override { return agora_; }

 private:
  platform::db::Connection c_;
  NobodyThere pessoa_;
  persistence::TTabelaList tabelas_;
  core::DateTime agora_;
};

}  // namespace orvane::bench
