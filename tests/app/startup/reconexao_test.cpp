// A server that stops under a live connection: the data layer tells a lost
// connection on every path, a reconnection leaves nothing of the dead
// attachment in use, and an action that meets a lost connection asks the
// person, reconnects on "Sim" and can be done again. The server is a private
// one of this test, stopped (SIGKILL) and started again at will.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "session/classe/erros.h"
#include "session/classe/sessao.h"
#include "session/orm/usuario.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/os/system.h"
#include "tests/support/fbserver.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/form.h"

namespace fs = std::filesystem;
using namespace orvane;
namespace db = orvane::platform::db;

namespace {

std::int64_t asInt(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  return -1;
}

class ServidorQueCai : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server().running()) server().start();
    file = testkit::freshCopy("reconexao");
  }
  // One server for the whole binary, ended with it.
  static testkit::PrivateFirebirdServer& server() {
    static testkit::PrivateFirebirdServer s;
    return s;
  }
  db::ConnectionSettings settings() const { return server().settingsFor(file); }
  // Counted through a connection of its own, after the server is back.
  std::int64_t count(const std::string& sql) {
    if (!server().running()) server().start();
    db::Connection c;
    c.open(settings());
    return asInt(c.scalar(sql));
  }

  fs::path file;
};

// Each path of the data layer meets the stopped server: the error is a lost
// connection, nothing of the transaction was written, and after a reconnection
// the connection works while the objects of the dead attachment refuse to be
// used (they never reach the new attachment). One connection per path, all
// meeting the same stop.
TEST_F(ServidorQueCai, EveryPathTellsALostConnectionAndAReconnectionReplacesTheAttachment) {
  struct State {
    db::Connection c;
    std::unique_ptr<db::Transaction> left;
    std::unique_ptr<db::Statement> st;
  };
  struct Path {
    const char* name;
    std::function<void(State&)> before;  // while the server runs
    std::function<void(State&)> after;   // once it stopped: must fail
  };
  const char* insert = "insert into versao (cdversao, nmversao) values (901, 'perdida')";
  auto write = [](State& s) { s.left = std::make_unique<db::Transaction>(s.c); };
  const Path paths[] = {
      {"start of a transaction", [](State&) {}, [](State& s) { db::Transaction tr(s.c); }},
      {"prepare", write, [&](State& s) { s.left->execute(insert); }},
      {"statement execute",
       [&](State& s) {
         write(s);
         s.st = std::make_unique<db::Statement>(*s.left, insert);
       },
       [](State& s) { s.st->execute(); }},
      {"fetch",
       [](State& s) {
         s.left = std::make_unique<db::Transaction>(s.c, db::Transaction::Mode::ReadOnly);
         // More rows than one network round trip brings.
         s.st = std::make_unique<db::Statement>(*s.left,
                                                "select a.rdb$field_name from rdb$fields a cross join rdb$fields b");
         s.st->execute();
         ASSERT_TRUE(s.st->fetch());
       },
       [](State& s) {
         while (s.st->fetch()) {
         }
       }},
      {"blob read",
       [](State& s) {
         s.left = std::make_unique<db::Transaction>(s.c, db::Transaction::Mode::ReadOnly);
         s.st = std::make_unique<db::Statement>(*s.left,
                                                "select cast('um texto' as blob sub_type text) from rdb$database");
         s.st->execute();
         ASSERT_TRUE(s.st->fetch());
       },
       [](State& s) { s.st->value(0); }},
      {"commit",
       [&](State& s) {
         write(s);
         s.left->execute(insert);
       },
       [](State& s) { s.left->commit(); }},
  };
  constexpr std::size_t n = std::size(paths);
  State states[n];
  for (std::size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(paths[i].name);
    states[i].c.open(settings());
    ASSERT_TRUE(states[i].c.alive());
    paths[i].before(states[i]);
  }
  server().stop();
  for (std::size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(paths[i].name);
    try {
      paths[i].after(states[i]);
      ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.what();
    }
    EXPECT_FALSE(states[i].c.alive());
  }

  // While the server is down a reconnection fails clearly and can be tried again.
  try {
    states[0].c.reconnect();
    ADD_FAILURE() << "reconnected to a stopped server";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.what();
    EXPECT_NE(std::string(e.what()).find(server().host()), std::string::npos) << e.what();
  }
  EXPECT_FALSE(states[0].c.isOpen());

  server().start();
  for (std::size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(paths[i].name);
    State& s = states[i];
    s.c.reconnect();
    EXPECT_TRUE(s.c.alive());
    // What was left of the dead attachment refuses to be used; destroying it is harmless.
    if (s.st) {
      EXPECT_THROW(s.st->fetch(), db::DbError);
    }
    if (s.left) {
      try {
        s.left->commit();
        ADD_FAILURE() << "a transaction of the dead attachment committed";
      } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.what();
      }
      EXPECT_THROW(s.left->execute(insert), db::DbError);
    }
    s.st.reset();
    s.left.reset();
  }
  db::Connection& c = states[0].c;
  EXPECT_EQ(asInt(c.scalar("select count(*) from versao where cdversao = 901")), 0) << "nothing half-done";
  c.execute(insert);
  EXPECT_EQ(asInt(c.scalar("select count(*) from versao where cdversao = 901")), 1);
}

// The person in front of the program restarts the server when the question
// comes (or does not), then answers.
struct Pessoa : testkit::ScriptedInteraction {
  std::function<void()> aoPerguntar;
  core::Button askWithDetails(core::MessageKind kind, std::string_view text, std::string_view details,
                              core::Buttons buttons, std::string_view caption) override {
    if (text == persistence::kTextoConexaoPerdida && aoPerguntar) aoPerguntar();
    return ScriptedInteraction::askWithDetails(kind, text, details, buttons, caption);
  }
};

class AcaoSemConexao : public ServidorQueCai {
 protected:
  void SetUp() override {
    ServidorQueCai::SetUp();
    logs = testkit::testDir() / ("reconexao-logs-" + std::to_string(::getpid()));
    fs::create_directories(logs);
    app::setPastaLogErros(logs);
    dtm = std::make_unique<persistence::Tdtmmain>();
    dtm->confire.open(settings());
    persistence::setDtmmain(dtm.get());
  }
  void TearDown() override {
    persistence::setDtmmain(nullptr);
    dtm.reset();
    app::setPastaLogErros({});
  }
  // The action: one row saved in one transaction; the server stops before
  // the commit while `cair` is set.
  std::function<void()> salvar(int codigo) {
    return [this, codigo] {
      db::Transaction tr(dtm->confire);
      tr.execute("insert into versao (cdversao, nmversao) values (:c, :n)",
                 {{"c", codigo}, {"n", "v" + std::to_string(codigo)}});
      if (cair) {
        cair = false;
        server().stop();
      }
      tr.commit();
    };
  }
  std::int64_t linhas(int codigo) { return count("select count(*) from versao where cdversao = " + std::to_string(codigo)); }

  fs::path logs;
  std::unique_ptr<persistence::Tdtmmain> dtm;
  bool cair = false;
};

TEST_F(AcaoSemConexao, SimReconnectsAndTheActionCanBeDoneAgain) {
  Pessoa person;
  person.aoPerguntar = [] { server().start(); };
  person.answer(core::ButtonYes);
  cair = true;
  app::ExecutarAcao(person, salvar(910));
  ASSERT_EQ(person.messages().size(), 2u);
  const auto& q = person.messages()[0];
  EXPECT_EQ(q.text, persistence::kTextoConexaoPerdida);
  EXPECT_EQ(q.caption, persistence::kCaptionBancoDados);
  EXPECT_EQ(q.kind, core::MessageKind::Error);
  EXPECT_EQ(q.buttons, core::ButtonYes | core::ButtonNo | core::ButtonCancel);
  EXPECT_EQ(person.messages()[1].text, app::kAvisoConexaoRestabelecida);
  EXPECT_TRUE(dtm->confire.alive());
  EXPECT_EQ(linhas(910), 0) << "the interrupted save was rolled back";

  // Done again, it is saved once.
  person.clear();
  app::ExecutarAcao(person, salvar(910));
  EXPECT_TRUE(person.messages().empty());
  EXPECT_EQ(linhas(910), 1);
}

TEST_F(AcaoSemConexao, NaoCancelarAndAReconnectionThatFails) {
  struct Caso {
    const char* nome;
    std::vector<core::Button> respostas;
    bool servidorVolta;
    std::vector<core::MessageKind> mensagens;  // after the question
    std::string mostra;                        // part of the error shown
  };
  const Caso casos[] = {
      // No: offline, the action ends without a word.
      {"Não", {core::ButtonNo}, false, {}, ""},
      // Cancel: the action fails, saying the connection was lost (never the engine's text).
      {"Cancelar", {core::ButtonCancel}, false, {core::MessageKind::Error},
       "A conexão com o banco de dados foi perdida e a operação não foi concluída."},
      // Yes with the server still down: the reason the reconnection failed, as the start tells it.
      {"Sim sem servidor", {core::ButtonYes}, false, {core::MessageKind::Error},
       "Não foi possível falar com o servidor de banco de dados de 127.0.0.1/"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (!server().running()) server().start();
    if (!dtm->confire.alive()) dtm->confire.reconnect();
    Pessoa person;
    for (core::Button b : c.respostas) person.answer(b);
    cair = true;
    app::ExecutarAcao(person, salvar(920));
    ASSERT_EQ(person.messages().size(), 1 + c.mensagens.size());
    EXPECT_EQ(person.messages()[0].text, persistence::kTextoConexaoPerdida);
    for (std::size_t i = 0; i < c.mensagens.size(); ++i) {
      EXPECT_EQ(person.messages()[1 + i].kind, c.mensagens[i]);
      EXPECT_NE(person.messages()[1 + i].text.find(c.mostra), std::string::npos) << person.messages()[1 + i].text;
    }
    EXPECT_FALSE(dtm->confire.alive());
    EXPECT_EQ(linhas(920), 0);

    // The next action meets the dead connection and asks again.
    person.clear();
    person.answer(core::ButtonYes);
    app::ExecutarAcao(person, salvar(920));
    ASSERT_EQ(person.messages().size(), 2u) << person.messages().at(0).text;
    EXPECT_EQ(person.messages()[0].text, persistence::kTextoConexaoPerdida);
    EXPECT_EQ(person.messages()[1].text, app::kAvisoConexaoRestabelecida);
    app::ExecutarAcao(person, salvar(920));
    EXPECT_EQ(linhas(920), 1);
    dtm->confire.execute("delete from versao where cdversao = 920");
  }
}

// A lost connection of another database (the web database's session) while the
// company database answers is an ordinary error: nothing about reconnecting,
// and said in the system's words, not the client library's.
TEST_F(AcaoSemConexao, OnlyTheCompanyDatabasesLossAsks) {
  Pessoa person;
  app::ExecutarAcao(person, [] {
    throw db::DbError(db::DbErrorKind::ConnectionLost, 2013, "Lost connection to server during query");
  });
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Error);
  EXPECT_EQ(person.messages()[0].text,
            "A conexão com o banco de dados foi perdida e a operação não foi concluída.\rVerifique a rede e o "
            "servidor de banco de dados e faça a operação de novo.");
  EXPECT_TRUE(dtm->confire.alive());
}

// A record form whose save or delete meets the stopped server: no database
// error comes before the question, the form's action (the same wrapper) asks
// it, the person's edits stay, and the action done again after "Sim" writes
// once. With cached updates and writing at once.
class RegistroSemConexao : public AcaoSemConexao {
 protected:
  void SetUp() override {
    AcaoSemConexao::SetUp();
    sessao = std::make_unique<app::TSessao>(dtm->confire, dtm->consite, "orvane_reconexao_test", person);
    sessao->Tabela.Ler("", false);
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
    sessao->cdcomputadorValue = 1;
    person.aoPerguntar = [] { server().start(); };
  }
  void TearDown() override {
    sessao.reset();
    AcaoSemConexao::TearDown();
  }
  struct Form {
    explicit Form(db::Connection& c, bool cache) : qry(c) {
      tela.add("edtcodigo", platform::widgets::ControlKind::Editor);
      tela.add("pnl", platform::widgets::ControlKind::Panel);
      for (const char* a : {"actnovo", "actabrir", "actsalvar", "acteditar", "actexcluir", "actcancelar"})
        tela.action(a);
      qry.setSql(ui::TControllerForm::ConfigurarSelect("condpagto"));
      qry.setUpdateTable("condpagto");
      reg = std::make_unique<ui::TRegistro>(&tela, "condpagto", "Condição de Pagamento", "a", qry, "edtcodigo", false);
      if (cache) reg->setSchemaAdapter({&qry});
    }
    uitest::FakeSurface tela;
    db::Query qry;
    std::unique_ptr<ui::TRegistro> reg;
  };
  // The form's action, as its toolbar runs it.
  void acao(const std::function<void()>& f) { ui::view::acao(nullptr, f); }
  std::vector<std::string> textos() const {
    std::vector<std::string> out;
    for (const auto& m : person.messages()) out.push_back(m.text);
    return out;
  }
  std::int64_t condicoes(const std::string& nome) {
    return count("select count(*) from condpagto where nmcondpagto = '" + nome + "'");
  }

  Pessoa person;
  std::unique_ptr<app::TSessao> sessao;
};

TEST_F(RegistroSemConexao, ASaveOrDeleteThatMeetsALostConnectionAsksAndCanBeDoneAgain) {
  const std::vector<std::string> perguntaEAviso{std::string(persistence::kTextoConexaoPerdida),
                                                std::string(app::kAvisoConexaoRestabelecida)};
  for (bool cache : {false, true}) {
    SCOPED_TRACE(cache ? "cached updates" : "writing at once");
    const std::string nome = cache ? "COM CACHE" : "DIRETO";
    Form f(dtm->confire, cache);
    ASSERT_TRUE(f.reg->Novo());
    f.qry.field("nmcondpagto").setString(nome);
    server().stop();
    person.clear();
    person.answer(core::ButtonYes);
    acao([&] { f.reg->Salvar(true); });
    EXPECT_EQ(textos(), perguntaEAviso);
    EXPECT_TRUE(f.qry.editing()) << "the edits stay";
    EXPECT_EQ(f.qry.field("nmcondpagto").asString(), nome);
    EXPECT_EQ(condicoes(nome), 0);

    person.clear();
    acao([&] { f.reg->Salvar(true); });
    EXPECT_EQ(textos(), std::vector<std::string>{});
    EXPECT_EQ(condicoes(nome), 1);

    // Deleting: the confirmation, then the stop before the row goes.
    person.clear();
    person.answer(core::ButtonYes);
    person.answer(core::ButtonYes);
    acao([&] {
      server().stop();
      f.reg->Excluir();
    });
    ASSERT_EQ(person.messages().size(), 3u);
    EXPECT_EQ(person.messages()[1].text, persistence::kTextoConexaoPerdida);
    EXPECT_EQ(person.messages()[2].text, app::kAvisoConexaoRestabelecida);
    EXPECT_EQ(condicoes(nome), 1) << "nothing deleted";
  }
}

}  // namespace
