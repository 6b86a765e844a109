// The approval rule on approval types read from a database copy: the deciding
// type, value ranges (inclusive, zero bounds), groups, processes without
// types, the status-change lookups, and what the approval signature answers.
#include <gtest/gtest.h>

#include "session/classe/assinatura.h"
#include "core/errors.h"
#include "platform/db/script.h"
#include "purchasing/approval/controller/regra_aprovacao.h"
#include "purchasing/approval/model/tpaprovacao.h"
#include "purchasing/approval/orm/tpaprovacao.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
using orvane::purchasing::TModelTpAprovacao;
using core::Currency;

// Amounts are written as users type them, with a decimal comma: "1000,01" is one cent above a
// thousand.
Currency R(const char* v) { return Currency::parse(v); }

// Gives three users for three situations: 10 is listed by name in the tests, 11 is reached through
// group 30 alone, and 12 is listed nowhere. The session is a member, so each test starts from its
// own and adds the approval types it needs.
class AprovacaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db::runScript(s.confire(), R"(
      INSERT INTO usuario (cdusuario, usulogin, nmusuario) VALUES (10, 'COMPRADOR', 'COMPRADOR');
      INSERT INTO usuario (cdusuario, usulogin, nmusuario) VALUES (11, 'GERENTE', 'GERENTE');
      INSERT INTO usuario (cdusuario, usulogin, nmusuario) VALUES (12, 'ESTAGIARIO', 'ESTAGIARIO');
      INSERT INTO grupos (cdgrupos, nmgrupos) VALUES (30, 'GERENCIA');
      INSERT INTO grpusu (cdusuario, cdgrupos) VALUES (11, 30);
    )");
  }
  // Stores a type of company 1 through its ORM class. destino and origem matter only to the
  // status-change lookups; the other types leave them at 0.
  void tipo(int cd, int processo, const char* inicio, const char* fim, int destino = 0, int origem = 0) {
    orvane::purchasing::TTpAprovacao t;
    t.cdempresa = 1;
    t.cdtpaprovacao = cd;
    t.cdtpprocessointerno = processo;
    t.nmtpaprovacao = "TIPO " + std::to_string(cd);
    t.vlinicio = R(inicio);
    t.vlfim = R(fim);
    t.cdcodigo = destino;
    t.cdcodigoorigem = origem;
    t.Insert();
  }
  void usuario(int tipo, int u) {
    s.confire().execute("INSERT INTO tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) VALUES (1, :t, :u)",
                        {{"t", tipo}, {"u", u}});
  }
  void grupo(int tipo, int g) {
    s.confire().execute("INSERT INTO tpaprovacaogrupos (cdempresa, cdtpaprovacao, cdgrupos) VALUES (1, :t, :g)",
                        {{"t", tipo}, {"g", g}});
  }
  // true / false, or "faixa" when the range refusal is raised.
  std::string aprova(int processo, int u, const char* valor) {
    try {
      return TModelTpAprovacao::UsuarioPodeAprovar(processo, u, R(valor), 1) ? "true" : "false";
    } catch (const core::ValidationError& e) {
      // The wording is checked here for every case, so a ValidationError raised for another reason
      // fails the test even where "faixa" was expected.
      EXPECT_STREQ(e.what(), "Valor da ordem de compra excede a faixa de aprovação do usuário.");
      return "faixa";
    }
  }

  orvane::testkit::TestSession s{"aprovacao"};
};

TEST_F(AprovacaoTest, TheFirstTypeThatListsTheUserDecides) {
  // User 10 is listed in both types of process 1, whose ranges follow each other without a gap. A
  // value of 5000 fits the second, yet the first one found decides and refuses it.
  tipo(1, 1, "100", "1000");
  tipo(2, 1, "1000,01", "50000");
  usuario(1, 10);
  usuario(2, 10);
  tipo(3, 2, "0", "1000");  // a zero bound switches the range off
  usuario(3, 10);
  // The upper bound of 0 switches the range off although the lower one is 100, so the manager may
  // approve 999999.
  tipo(4, 1, "100", "0");
  grupo(4, 30);  // the manager only through the group
  tipo(5, 7, "100", "1000");  // process 7: the range plays no part
  usuario(5, 10);
  struct Caso {
    int processo, usuario;
    const char* valor;
    const char* esperado;
  } casos[] = {
      {1, 10, "5000", "faixa"},   // the second type is never consulted
      {1, 10, "99,99", "faixa"},  // below the range too
      {1, 10, "100", "true"},     // both bounds inclusive
      {1, 10, "1000", "true"},
      {2, 10, "999999", "true"},
      {1, 11, "999999", "true"},  // listed through a group; vlfim 0: no range
      {1, 12, "500", "false"},    // listed nowhere
      {7, 10, "5000", "true"},
      {5, 10, "1", "false"},      // no type for the process
  };
  for (const Caso& c : casos) {
    // The checks go on after a failure, and the trace tells which process, user and value it
    // belongs to.
    SCOPED_TRACE(std::to_string(c.processo) + "/" + std::to_string(c.usuario) + "/" + c.valor);
    EXPECT_EQ(aprova(c.processo, c.usuario, c.valor), c.esperado);
  }
  // The permission to see asks only whether the user is listed, directly or through a group; no
  // value is passed. The last argument is the company.
  EXPECT_TRUE(TModelTpAprovacao::UsuarioPodeExibir(1, 11, 1));
  EXPECT_FALSE(TModelTpAprovacao::UsuarioPodeExibir(1, 12, 1));
  EXPECT_FALSE(TModelTpAprovacao::UsuarioPodeExibir(5, 10, 1));
  EXPECT_FALSE(TModelTpAprovacao::UsuarioPodeExibir(1, 10, 2)) << "another company";
}

TEST_F(AprovacaoTest, ValueBandsAndTheStatusChangeTypes) {
  // Process 6 has two bands, 0 to 0 and 100 to 1000, and a value is accepted if either holds it: 0
  // fits the first, 1000 the second, 1000,01 neither.
  tipo(1, 6, "0", "0");
  tipo(2, 6, "100", "1000");
  tipo(3, 2, "100", "0");
  tipo(4, 16, "0", "0", 4, 0);
  tipo(5, 16, "0", "0", 5, 2);
  EXPECT_TRUE(TModelTpAprovacao::ValorAcima(6, R("0"), 1)) << "both bounds 0 match only 0";
  EXPECT_TRUE(TModelTpAprovacao::ValorAcima(6, R("1000"), 1));
  EXPECT_FALSE(TModelTpAprovacao::ValorAcima(6, R("1000,01"), 1));
  // Here a zero bound is an ordinary limit: 500 lies above the upper 0. That is the opposite of
  // UsuarioPodeAprovar, where a zero bound switches the range off.
  EXPECT_FALSE(TModelTpAprovacao::ValorAcima(2, R("500"), 1)) << "upper bound 0";
  EXPECT_FALSE(TModelTpAprovacao::ValorAcima(5, R("0"), 1));
  EXPECT_TRUE(TModelTpAprovacao::Existe_inteiro("cdtpaprovacao", 3, 1));
  EXPECT_TRUE(TModelTpAprovacao::Existe_inteiro("cdtpprocessointerno", 16, 1));
  EXPECT_FALSE(TModelTpAprovacao::Existe_inteiro("cdtpprocessointerno", 5, 1));
  // The column is chosen by name, and a text column looked up by number answers false instead of
  // raising an error.
  EXPECT_FALSE(TModelTpAprovacao::Existe_inteiro("nmtpaprovacao", 1, 1));
  // The lookup answers the destination status it found, or 0 when no type of the process leads
  // there.
  EXPECT_EQ(TModelTpAprovacao::ExisteStPedido(16, 4, 1), 4);
  EXPECT_EQ(TModelTpAprovacao::ExisteStPedido(16, 9, 1), 0);
  // Type 5 allows the change from status 2 to 5. With origin 3 the destination still exists, but
  // the pair does not, so the answer is 0.
  EXPECT_EQ(TModelTpAprovacao::ExisteStPedidoOrigemDestino(16, 2, 5, 1), 5);
  EXPECT_EQ(TModelTpAprovacao::ExisteStPedidoOrigemDestino(16, 3, 5, 1), 0);
  orvane::purchasing::TtpaprovacaoList l;
  EXPECT_TRUE(l.Ler("cdtpprocessointerno", 16, true));
  ASSERT_EQ(l.Count(), 2);
  // Types 4 and 5 both belong to process 16, and the list starts with the lower code.
  EXPECT_EQ(l[0].cdtpaprovacao, 4);
}

TEST_F(AprovacaoTest, TheApprovalSignatureAnswersTheSignerOrZero) {
  // Installs the approval rule the signature consults; it has to come before the calls to Decidir.
  orvane::purchasing::instalarRegraAprovacao();
  tipo(1, 7, "0", "0");
  usuario(1, 10);
  tipo(2, 1, "100", "1000");
  usuario(2, 10);
  using orvane::app::AprovacaoProcesso;
  EXPECT_EQ(AprovacaoProcesso::NomeProcesso(7), "ABERTURA DO CAIXA");
  EXPECT_EQ(AprovacaoProcesso::Decidir(s.person, 7, 10, R("10")), 10);
  EXPECT_TRUE(s.person.messages().empty());
  EXPECT_EQ(AprovacaoProcesso::Decidir(s.person, 7, 12, R("10")), 0);
  ASSERT_FALSE(s.person.messages().empty());
  EXPECT_EQ(s.person.messages().back().text, "Usuário não pode aprovar ABERTURA DO CAIXA.");
  // 5000 is above the type's 1000. The range refusal goes through to the caller as an exception,
  // while a user who is not listed gets a message and 0.
  EXPECT_THROW(AprovacaoProcesso::Decidir(s.person, 1, 10, R("5000")), core::ValidationError);
}

}  // namespace
