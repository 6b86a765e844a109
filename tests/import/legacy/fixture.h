#pragma once
// The legacy imports' test kit: a session of the program on a copy of the
// template, and legacy databases that the tests build from the tables and
// columns the importers read, with the rows each case needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"

namespace orvane::importtest {

// A legacy Firebird database made by the test. On a server it is reached
// through 127.0.0.1 with the server's administrator, whatever the run; a file
// chosen on the company's server is built as the run reaches databases. The
// first statements a source is given (its tables) are run once per program:
// the next source given the same ones starts from a copy of that database, so
// each case still has a file of its own.
class FonteLegada {
 public:
  enum class Acesso { Servidor, ComoAEmpresa };
  explicit FonteLegada(const std::string& nome, Acesso acesso = Acesso::Servidor) : nome_(nome), acesso_(acesso) {}
  ~FonteLegada() {
    fechar();
    std::error_code ec;
    if (!arquivo_.empty()) std::filesystem::remove(arquivo_, ec);
  }
  const std::filesystem::path& arquivo() {
    if (arquivo_.empty()) arquivo_ = testkit::emptyDatabase(nome_);
    return arquivo_;
  }
  platform::db::ConnectionSettings settings() {
    if (acesso_ == Acesso::ComoAEmpresa) return testkit::settingsFor(arquivo());
    platform::db::ConnectionSettings s;
    s.embedded = false;
    s.database = "127.0.0.1:" + arquivo().string();
    s.password = testkit::serverPassword();
    return s;
  }
  // Statements separated by ';' (tables, then rows), each committed.
  void sql(const std::string& texto, const platform::db::Params& p = {}) {
    const bool primeiras = arquivo_.empty() && p.empty();
    auto& feitas = bancosFeitos();
    if (primeiras) {
      if (auto f = feitas.find(texto); f != feitas.end()) {
        arquivo_ = testkit::copyOf(f->second, nome_);
        return;
      }
    }
    if (!conn_.isOpen()) conn_.open(settings());
    for (const std::string& s : core::split(texto, ';'))
      if (!core::trimBlanks(s).empty()) conn_.execute(s, p);
    if (primeiras) {
      // Closed, so that the file copied is the database as committed.
      fechar();
      feitas.emplace(texto, testkit::copyOf(arquivo_, nome_ + "-tabelas"));
    }
  }
  // The importer opens the database alone.
  void fechar() {
    if (conn_.isOpen()) conn_.close();
  }

 private:
  // The databases the first statements of a source made, by their text.
  static std::map<std::string, std::filesystem::path>& bancosFeitos() {
    static std::map<std::string, std::filesystem::path> m;
    return m;
  }
  std::string nome_;
  std::filesystem::path arquivo_;
  Acesso acesso_;
  platform::db::Connection conn_;
};

class LegadoFixture : public uitest::SessionFixture {
 protected:
  // The company has its CNPJ: the company generators are named by it.
  void SetUp() override {
    SessionFixture::SetUp();
    exec("update empresa set nucnpj='98.765.432/0001-98' where cdempresa=1");
    // The company's goods type keeps stock; type 2 (services) keeps none.
    exec("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', 'S')");
    exec("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 2, 'SERVICO', 'N')");
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  }
  // The answers to the source questions: server, database, user, password.
  void responderServidor(FonteLegada& f) {
    f.fechar();
    person.answerText("127.0.0.1");
    person.answerText(f.arquivo().string());
    person.answerText("SYSDBA");
    person.answerText(testkit::serverPassword());
  }
  std::int64_t num(const std::string& sql, const platform::db::Params& p = {}) { return getInt(sql, p); }
  std::string txt(const std::string& sql, const platform::db::Params& p = {}) { return getStr(sql, p); }
  // The rows of a statement, columns joined by ':' and rows by ' '.
  std::string linhas(const std::string& sql, const platform::db::Params& p = {}) {
    platform::db::Query q(conn);
    q.setSql(sql);
    for (const auto& [n, v] : p.items()) q.setParam(n, v);
    q.open();
    std::string out;
    for (q.first(); !q.eof(); q.next()) {
      if (!out.empty()) out += ' ';
      for (int i = 0; i < q.fieldCount(); ++i) {
        if (i) out += ':';
        out += q.field(i).asString();
      }
    }
    return out;
  }
  std::vector<std::string> mensagens() const {
    std::vector<std::string> m;
    for (const auto& x : person.messages()) m.push_back(x.text);
    return m;
  }
};

}  // namespace orvane::importtest
