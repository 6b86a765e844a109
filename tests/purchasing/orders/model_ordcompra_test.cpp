// The purchase order's operations on a database copy: approvals with the
// scripted signature, status changes and their history, the source steps of a
// save (production orders, requisitions, requests), the approver notices, the
// creations and the copy, and failures that leave nothing written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "session/classe/senha.h"
#include "core/errors.h"
#include "platform/db/errors.h"
#include "platform/db/script.h"
#include "purchasing/orders/controller/ordcompra.h"
#include "purchasing/orders/controller/ordcompra_aviso.h"
#include "purchasing/orders/controller/ordcompra_status.h"
#include "purchasing/orders/model/ordcompra.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "purchasing/requests/orm/solicitacao.h"
#include "persistence/sessioncontext.h"
#include "reports/catalogue/controller/funcoes.h"
#include "tests/support/testsession.h"

namespace {

namespace core = orvane::core;
namespace db = orvane::platform::db;
using core::Currency;
using orvane::purchasing::TControllerOrdCompra;
using orvane::purchasing::TControllerStOrdproducao;
using orvane::purchasing::TITordcompra;
using orvane::purchasing::TModelOrdCompra;
using orvane::purchasing::TOrdCompra;

// Exercises purchase orders from the controller and model down to the rows they write, on a seeded
// database session. OrdCompraTest stores orders with ordem() and reloads them with ler(), so the
// checks look at stored state and not at an object left in memory. A test decides who may approve
// with tipoAprovacao() and queues the signer's answers with assina() before the call that asks for
// them. CotacaoTest adds a quotation on top of the same seed. The status numbers recur throughout:
// 1 is open, 3 partly received and 5 approved.
Currency R(const char* v) { return Currency::parse(v); }
core::Date dia(int a, int m, int d) { return core::Date::fromCivil(a, m, d); }

// Users 10, 11 and 12 are employees 100, 101 and 102, so an approval by user 11 is stored as 101.
// Users 13 and 14 have no employee row. Order type 1 asks for approval, type 2 does not, and type
// 3 takes the buyer from the user.
class OrdCompraTest : public ::testing::Test {
 protected:
  orvane::testkit::TestSession s{"ordcompra_model"};

  void SetUp() override {
    db::runScript(s.confire(), R"(
      INSERT INTO grupos (cdgrupos, nmgrupos) VALUES (30, 'DIRETORIA');
      INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario) VALUES (1, 100, 'COMPRADOR', 10);
      INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario) VALUES (1, 101, 'GERENTE', 11);
      INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario) VALUES (1, 102, 'FINANCEIRO', 12);
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor) VALUES (1, 500, 'FORNECEDOR A');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor) VALUES (1, 501, 'FORNECEDOR B');
      INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boaprovacao) VALUES (1, 1, 'APROVA', 'S');
      INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boaprovacao) VALUES (1, 2, 'LIVRE', 'N');
      INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, bofuncionariocontatousuario)
        VALUES (1, 3, 'COMPRADOR DO USUARIO', 'S');
      INSERT INTO mensagempadrao (cdmensagempadrao, nmmensagempadrao, dsobservacao)
        VALUES (1, 'Ordem <cdordcompra> de <dtemissao> no valor de <vltotal>', 'Aprovar a ordem <cdpedidomaterial>.');
    )");
    usuario(10, "COMPRADOR", "Compra-1");
    usuario(11, "GERENTE", "Gerente-1");
    usuario(12, "FINANCEIRO", "Financa-1");
    usuario(13, "SEMFUNCIONARIO", "Sem-1");
    usuario(14, "DIRETOR", "Diretor-1");
    // User 14 is reached through group 30, which lets a test tell approvers listed by group from
    // those listed by name.
    exec("insert into grpusu (cdusuario, cdgrupos) values (14, 30)");
    // The buyer is logged in unless a test says otherwise. An approval by somebody else therefore
    // needs a signature.
    s.user = 10;
  }

  void exec(const std::string& sql, const db::Params& p = {}) { s.confire().execute(sql, p); }
  // Null reads as 0, so an expected 0 for an optional code means it is unset. Quantities and money
  // have to be cast to integer in the SQL, because std::get throws on a type other than the two
  // integers.
  std::int64_t valor(const std::string& sql, const db::Params& p = {}) {
    const core::Value v = s.confire().scalar(sql, p);
    if (core::isNull(v)) return 0;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    return std::get<std::int32_t>(v);
  }
  void usuario(int cd, const std::string& login, const std::string& senha) {
    // The password is stored as TSenha encrypts it, so the plain text that assina() types can be
    // matched against it. The login doubles as the user's name.
    exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
         "(:c, :l, :s, 'A', :l, current_date)",
         {{"c", cd}, {"l", login}, {"s", orvane::app::TSenha::encriptarsenha(senha)}});
  }
  // An approval type of the process listing the user (0: nobody) with its range.
  void tipoAprovacao(int cd, int processo, int usuario, const char* inicio = "0", const char* fim = "0") {
    // The default range of 0 to 0 sets no limit: with it an order of 100 is approved. A test that
    // wants the range checked passes both ends.
    exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao, vlinicio, vlfim) "
         "values (1, :t, :p, 'TIPO', :i, :f)",
         {{"t", cd}, {"p", processo}, {"i", R(inicio)}, {"f", R(fim)}});
    if (usuario != 0)
      exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, :t, :u)",
           {{"t", cd}, {"u", usuario}});
  }
  void assina(const std::string& login, const std::string& senha) {
    // The dialog takes the login first and the password second, so the order of these two answers
    // matters. With nothing queued the dialog counts as cancelled.
    s.person.answerText(login);
    s.person.answerText(senha);
  }
  // A stored order with one item per quantity (unit value 10), type and status.
  std::int32_t ordem(int status, const char* vltotal = "100", int tipo = 1, std::vector<double> itens = {1}) {
    TOrdCompra o;
    o.cdempresa = 1;
    // Takes the next free code, 1 on an empty table, so a test can store several orders without
    // choosing numbers.
    o.cdordcompra = static_cast<std::int32_t>(valor("select coalesce(max(cdordcompra), 0) + 1 from ordcompra"));
    o.cdstordcompra = status;
    o.cdtpordcompra = tipo;
    o.cdfornecedor = 500;
    o.dtemissao = dia(2026, 1, 1);
    // The header total is set apart from the items. ordem(1, "5000") has a single item worth 10
    // and still counts as an order of 5000 when it is approved.
    o.vltotal = R(vltotal);
    for (double q : itens) {
      TITordcompra& i = *o.ItOrdCompra.New();
      i.cdempresa = 1;
      i.qtitem = q;
      i.vlunitario = 10;
    }
    o.salvar();
    return o.cdordcompra;
  }
  // Fills an object that already exists, which is what the controller's dado and tela need.
  // Sorting by item code gives both the same item at the same index, so an edit of
  // tela.ItOrdCompra[0] meets its stored counterpart in dado.
  void lerEm(TOrdCompra& o, std::int32_t cd) {
    EXPECT_TRUE(o.Select(1, cd));
    o.ItOrdCompra.LerSql("select * from itordcompra where cdempresa=1 and cdordcompra=:o order by cditordcompra",
                         {{"o", cd}});
  }
  TOrdCompra ler(std::int32_t cd) {
    TOrdCompra o;
    lerEm(o, cd);
    return o;
  }
  // Counts the status history of one order. The tests use it to show that a change wrote one row
  // and that a refusal wrote none.
  std::int64_t historicos(std::int32_t cd) {
    return valor("select count(*) from hstordcompra where cdempresa=1 and cdordcompra=:o", {{"o", cd}});
  }
  // Gives the refusal text and drops what f returns. A call that returns false without raising
  // also gives "", so the callers check the stored status as well.
  template <class F>
  std::string recusa(F&& f) {
    try {
      f();
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }
  // A trigger that raises at the n-th insert of a transaction into the tables
  // (n the session's context variable FALHA_EM).
  void instalarFalhas(const std::vector<std::string>& tabelas, const char* quando = "INSERT") {
    // The exception is created once and shared by the triggers, so this helper can run once per
    // database; a second CREATE EXCEPTION of the same name would fail.
    db::runScript(s.confire(), "CREATE EXCEPTION teste_falha 'falha de teste';\n");
    // The counter lives in the transaction's context, so the triggers of the listed tables share
    // it and it restarts with the next transaction. With ordcompra and itordcompra listed, a
    // header is write 1 and its two items are 2 and 3. While FALHA_EM is unset the comparison is
    // with null and nothing is raised. SET TERM is needed because the trigger body contains
    // semicolons.
    for (const std::string& t : tabelas)
      db::runScript(s.confire(), "SET TERM ^ ;\nCREATE TRIGGER teste_falha_" + t + " FOR " + t + " ACTIVE AFTER " +
                                     quando +
                                     " POSITION 99 AS\n"
                                     "DECLARE VARIABLE n INTEGER;\n"
                                     "BEGIN\n"
                                     "  n = COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FALHA_N') AS INTEGER), "
                                     "0) + 1;\n"
                                     "  RDB$SET_CONTEXT('USER_TRANSACTION', 'FALHA_N', n);\n"
                                     "  IF (n = CAST(RDB$GET_CONTEXT('USER_SESSION', 'FALHA_EM') AS INTEGER)) THEN\n"
                                     "    EXCEPTION teste_falha;\n"
                                     "END^\nSET TERM ; ^\n");
  }
  void falharNaEscrita(int n) {
    // The value belongs to the connection and outlives transactions, so it stays armed until
    // changed. The count starts at 1, which makes 0 the way to switch the failure off.
    s.confire().scalar("select rdb$set_context('USER_SESSION', 'FALHA_EM', " + std::to_string(n) +
                       ") from rdb$database");
  }
};

// ------------------------------------------------------------------ approvals

TEST_F(OrdCompraTest, OnlyAnOpenOrderIsApprovedAndAFinanceApproverNeedsNoPrompt) {
  // Process 2 is the finance approval: its signer goes to cdfuncionariofinanceiro, whereas process
  // 1 fills cdfuncionarioaprovacao, the manager's field.
  tipoAprovacao(1, 2, 12);
  const std::int32_t aprovada = ordem(5);
  EXPECT_EQ(recusa([&] { TModelOrdCompra::Aprovar(aprovada); }),
            "Não pode aprovar a ordem de compra " + std::to_string(aprovada) +
                " se status for diferente de \"Aberto\".");
  // The refusal has to come before anything is written: no approver and no history row.
  EXPECT_EQ(ler(aprovada).cdfuncionariofinanceiro, 0);
  EXPECT_EQ(historicos(aprovada), 0);

  // User 12 is listed in process 2, so being logged in is enough and the signature dialog is
  // skipped.
  s.user = 12;
  // A fixed clock lets the stored approval time be compared exactly.
  s.fixedNow = core::DateTime::fromCivil(2026, 3, 4, 10, 30, 0);
  const std::int32_t aberta = ordem(1);
  EXPECT_TRUE(TModelOrdCompra::Aprovar(aberta));
  EXPECT_TRUE(s.person.prompts().empty());
  const TOrdCompra o = ler(aberta);
  EXPECT_EQ(o.cdstordcompra, 5);
  EXPECT_EQ(o.cdfuncionariofinanceiro, 102);
  EXPECT_EQ(o.tsaprovacaofinanceiro, s.fixedNow);
  EXPECT_EQ(o.cdfuncionarioaprovacao, 0);
  EXPECT_EQ(historicos(aberta), 1);
}

// What the approval needs and is not made yet names the form that makes it:
// the user's employee (at its user box), then, before any signature is
// asked, an approval type of the order's processes.
TEST_F(OrdCompraTest, AnApprovalWithoutTheEmployeeOrAnyApprovalTypeNamesWhatToMake) {
  // No approval type exists yet in either case. User 13 stops earlier, at the missing employee;
  // user 11 has employee 101 and gets as far as the missing type.
  const std::int32_t cd = ordem(1);
  struct Caso {
    std::int32_t usuario;
    const char* cadastro;
    const char* campo;
    const char* texto;
  } casos[] = {
      {13, "funcionario", "cdusuario", "Não existe um funcionário associado ao usuário para realizar a aprovação."},
      {11, "tpaprovacao", "",
       "Não há tipo de aprovação de ordem de compra cadastrado.\rCrie um tipo de aprovação com os usuários que "
       "aprovam antes de continuar."},
  };
  for (const Caso& c : casos) {
    s.user = c.usuario;
    s.person.clear();
    try {
      TModelOrdCompra::Aprovar(cd);
      // Reached only if Aprovar raised nothing, which would otherwise let the case pass without a
      // check.
      ADD_FAILURE() << c.cadastro;
    } catch (const core::MissingSetting& e) {
      // The exception carries the form to open and the field to go to, apart from its text. For
      // the approval type the field is empty.
      EXPECT_EQ(e.cadastro(), c.cadastro);
      EXPECT_EQ(e.campoCadastro(), c.campo);
      EXPECT_EQ(std::string(e.what()), c.texto);
    }
    EXPECT_TRUE(s.person.prompts().empty()) << "no signature asked";
    EXPECT_EQ(ler(cd).cdstordcompra, 1);
  }
  // With a type that lists another user, the signature is asked as before.
  tipoAprovacao(1, 1, 12);
  // User 11 is logged in but the type lists user 12, so the dialog opens. No answer is queued,
  // hence the false.
  EXPECT_FALSE(TModelOrdCompra::Aprovar(cd));
  EXPECT_FALSE(s.person.prompts().empty());
}

TEST_F(OrdCompraTest, ASignerOutsideTheRangeOfTheDecidingTypeIsRefusedAndNothingChanges) {
  // The range ends at 1000 and the order is worth 5000, so the signer is listed and the password
  // is right, yet the value decides against him.
  tipoAprovacao(1, 1, 11, "100", "1000");
  const std::int32_t cd = ordem(1, "5000");
  assina("GERENTE", "Gerente-1");
  EXPECT_EQ(recusa([&] { TModelOrdCompra::Aprovar(cd); }),
            "Valor da ordem de compra excede a faixa de aprovação do usuário.");
  ASSERT_FALSE(s.person.prompts().empty());
  // The prompt tells the signer what is being approved: order, supplier and value, the value in
  // Brazilian format with lines parted by a carriage return.
  EXPECT_NE(s.person.prompts()[0].find("Aprovar a ordem de compra " + std::to_string(cd) +
                                       "\rpara o fornecedor 500 - FORNECEDOR A\rcom o valor de 5.000,00."),
            std::string::npos)
      << s.person.prompts()[0];
  EXPECT_EQ(ler(cd).cdstordcompra, 1);
  EXPECT_EQ(historicos(cd), 0);

  // Within the range the signer approves as manager; a cancelled signature changes nothing.
  const std::int32_t dentro = ordem(1, "500");
  // The earlier signature was used up by the refused order, so this call finds no answers and is
  // cancelled.
  EXPECT_FALSE(TModelOrdCompra::Aprovar(dentro));
  assina("GERENTE", "Gerente-1");
  EXPECT_TRUE(TModelOrdCompra::Aprovar(dentro));
  // The employee stored is that of the signer, 101, not that of the logged-in buyer, 100.
  EXPECT_EQ(ler(dentro).cdfuncionarioaprovacao, 101);
}

TEST_F(OrdCompraTest, TheListFormsTakeOneTransactionPerOrderAndTellEachOutcome) {
  tipoAprovacao(1, 1, 11);
  const std::int32_t a = ordem(1), b = ordem(5), c = ordem(1);
  // One signature serves the whole list; the two open orders below are approved with it.
  assina("GERENTE", "Gerente-1");
  // Codes may be parted by a carriage return with line feed or by a line feed alone; both are
  // mixed here on purpose.
  const auto r = TModelOrdCompra::Aprovar(std::to_string(a) + "\r\n" + std::to_string(b) + "\n" + std::to_string(c));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(r[0].alterada);
  // The refused order in the middle neither raises nor stops the list. Its message sits in its own
  // outcome, and the order after it is still approved.
  EXPECT_FALSE(r[1].alterada);
  EXPECT_EQ(r[1].mensagem, "Não pode aprovar a ordem de compra " + std::to_string(b) +
                               " se status for diferente de \"Aberto\".");
  EXPECT_TRUE(r[2].alterada);
  EXPECT_EQ(ler(c).cdstordcompra, 5);

  // A signer listed in neither process is refused before any order is read.
  assina("COMPRADOR", "Compra-1");
  // A signer without permission is different: the whole call raises, and no list of outcomes comes
  // back.
  EXPECT_EQ(recusa([&] { TModelOrdCompra::Aprovar(std::to_string(ordem(1))); }),
            "Usuario COMPRADOR não tem permissão para aprovar ordem de compra.");
}

// Production's answer to the budget check of a production order, as the
// production subsystem is to give it: the purchase-order value accumulated on
// the order against its quotation's raw-material value (here a fixed budget).
class OrcamentoProducao final : public orvane::purchasing::ProducaoCompras {
 public:
  std::int32_t cdordproducao = 0;
  Currency orcamento;
  std::string ValorItOrdcompraMaiorItOrcamentoMaterial(std::int32_t cd, const std::string& bosemipi) override {
    const Currency compras = orvane::purchasing::TItOrdCompraList::ValorOrdCompra(cd, bosemipi);
    // An empty text means there is nothing to object to: another production order, or purchases up
    // to and including the budget. With a budget of 15, purchases of 20 give the message.
    if (cd != cdordproducao || compras <= orcamento) return {};
    return "Ordem de produção " + std::to_string(cd) + " acima do orçamento.\r";
  }
};

TEST_F(OrdCompraTest, AnOverBudgetOrderIsToldFirstAndOnlyProcessElevenApprovesItAsManager) {
  // The buyer is listed in process 1: within budget the approval would need no prompt.
  tipoAprovacao(1, 1, 10);
  // User 12 may approve as finance in process 2 and user 11 is in process 11. Over budget, neither
  // the buyer's listing in process 1 nor the finance listing is enough.
  tipoAprovacao(2, 2, 12);
  tipoAprovacao(3, 11, 11);
  OrcamentoProducao producao;
  producao.cdordproducao = 40;
  producao.orcamento = R("15");
  orvane::purchasing::instalarProducaoCompras(&producao);
  // The installed pointer does not own the object. Declared after producao, this guard is
  // destroyed first and uninstalls it while it still exists, also when an ASSERT leaves the test
  // early.
  struct Limpa {
    ~Limpa() { orvane::purchasing::instalarProducaoCompras(nullptr); }
  } limpa;
  auto acimaDoOrcamento = [&] {
    const std::int32_t cd = ordem(1, "20", 1, {2});
    // ordem() sets neither the production order nor the item's total, and the budget check needs
    // both: quantity 2 at 10 gives 20, above the 15.
    exec("update itordcompra set cdordproducao=40, vltotal=20 where cdordcompra=:o", {{"o", cd}});
    return cd;
  };

  struct Caso {
    const char* nome;
    const char* login;  // nullptr: the signature is cancelled
    const char* senha;
    const char* recusa;
    int status, gerente;
  } casos[] = {
      {"assinatura cancelada", nullptr, nullptr, "", 1, 0},
      {"financeiro fora do processo 11", "FINANCEIRO", "Financa-1",
       "Usuario FINANCEIRO não tem permissão para aprovação de ordem de compra com valor acima do orçamento.", 1, 0},
      {"gerente do processo 11", "GERENTE", "Gerente-1", "", 5, 101},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    s.person.clear();
    const std::int32_t cd = acimaDoOrcamento();
    if (c.login) assina(c.login, c.senha);
    // A cancelled signature returns false without raising, so its expected text is "", just as for
    // the approval that succeeds. The status and the manager checked below tell the two apart.
    const std::string recusado = recusa([&] { TModelOrdCompra::Aprovar(cd); });
    EXPECT_EQ(recusado, c.recusa);
    // The budget warning is shown once in the three cases, including the one that ends in
    // approval: it informs the person, and the signature decides.
    ASSERT_EQ(s.person.shownTexts().size(), 1u);
    EXPECT_EQ(s.person.shownTexts()[0], "Ordem de produção 40 acima do orçamento.\r");
    EXPECT_FALSE(s.person.prompts().empty());
    const TOrdCompra o = ler(cd);
    EXPECT_EQ(o.cdstordcompra, c.status);
    EXPECT_EQ(o.cdfuncionarioaprovacao, c.gerente);
    // The approval over budget is recorded as the manager's, and the finance field stays empty.
    EXPECT_EQ(o.cdfuncionariofinanceiro, 0);
    EXPECT_EQ(historicos(cd), c.status == 5 ? 1 : 0);
  }

  // Within budget the buyer of process 1 approves without being asked.
  s.person.clear();
  // The orders of the earlier cases still point at production order 40. Four of them at 20 make at
  // most 80, so 1000 keeps the last one within budget.
  producao.orcamento = R("1000");
  const std::int32_t cd = acimaDoOrcamento();
  EXPECT_TRUE(TModelOrdCompra::Aprovar(cd));
  EXPECT_TRUE(s.person.shownTexts().empty());
  EXPECT_TRUE(s.person.prompts().empty());
  // Employee 100 is the logged-in buyer, recorded through his own listing in process 1.
  EXPECT_EQ(ler(cd).cdfuncionarioaprovacao, 100);
}

TEST_F(OrdCompraTest, PrintingOutsideEveryBandOfProcessSixNeedsNoSignature) {
  // The band starts at 10000. An order of 5000 falls below it and may be printed at once; one of
  // 15000 needs a signer listed in process 6.
  tipoAprovacao(1, 6, 11, "10000", "20000");
  EXPECT_TRUE(TModelOrdCompra::ImprimirAprovacao(ordem(1, "5000")));
  EXPECT_TRUE(s.person.prompts().empty());
  // In the band: the logged-in user is not listed; a cancelled signature refuses.
  EXPECT_FALSE(TModelOrdCompra::ImprimirAprovacao(ordem(1, "15000")));
  // Counts the prompts of the whole test, so it also shows that the first print added none.
  EXPECT_EQ(s.person.prompts().size(), 1u);
}

TEST_F(OrdCompraTest, ReopeningGivesThreeWithAReceivedItemAndEveryChangeWritesOneHistoryRow) {
  struct Caso {
    const char* nome;
    double qtatendida;
    int status;
  } casos[] = {{"recebido em parte", 2, 3}, {"nada recebido", 0, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::int32_t cd = ordem(5);
    // Both approvals are filled in so that the checks can show which one reopening clears: the
    // manager's goes and the finance one stays.
    exec("update ordcompra set cdfuncionarioaprovacao=101, cdfuncionariofinanceiro=102 where cdordcompra=:o",
         {{"o", cd}});
    // The received quantity on the item decides the new status: 2 leads to 3, and 0 leads to 1.
    exec("update itordcompra set qtatendida=:q where cdordcompra=:o", {{"q", c.qtatendida}, {"o", cd}});
    EXPECT_TRUE(TModelOrdCompra::Reabrir(cd));
    const TOrdCompra o = ler(cd);
    EXPECT_EQ(o.cdstordcompra, c.status);
    EXPECT_EQ(o.cdfuncionarioaprovacao, 0);
    EXPECT_EQ(o.cdfuncionariofinanceiro, 102);
    EXPECT_EQ(historicos(cd), 1);
    // The history row holds the status the order moves to, not the one it leaves.
    EXPECT_EQ(valor("select cdstordcompra from hstordcompra where cdordcompra=:o", {{"o", cd}}), c.status);
  }
  TOrdCompra o;
  lerEm(o, ordem(1));
  EXPECT_TRUE(TModelOrdCompra::SetStatus(o, 6));
  // Setting the status the order already has returns false and adds no history, so the count stays
  // at 1.
  EXPECT_FALSE(TModelOrdCompra::SetStatus(o, 6));
  EXPECT_EQ(historicos(o.cdordcompra), 1);
}

TEST_F(OrdCompraTest, DisapprovalTakesBackTheApprovalOfTheProcessThatAdmitsTheSigner) {
  // Each signer is listed in a single process, which is what decides the approval taken back:
  // process 1 clears the manager's field, process 2 the finance field.
  tipoAprovacao(1, 1, 11);
  tipoAprovacao(2, 2, 12);
  struct Caso {
    const char* nome;
    const char* login;
    const char* senha;
    int gerente, financeiro;
  } casos[] = {{"gerente", "GERENTE", "Gerente-1", 0, 102}, {"financeiro", "FINANCEIRO", "Financa-1", 101, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::int32_t cd = ordem(5);
    exec("update ordcompra set cdfuncionarioaprovacao=101, cdfuncionariofinanceiro=102 where cdordcompra=:o",
         {{"o", cd}});
    assina(c.login, c.senha);
    EXPECT_TRUE(TModelOrdCompra::Desaprovar(cd));
    const TOrdCompra o = ler(cd);
    // One approval taken back is enough to open the order again, although the other approver stays
    // recorded.
    EXPECT_EQ(o.cdstordcompra, 1);
    EXPECT_EQ(o.cdfuncionarioaprovacao, c.gerente);
    EXPECT_EQ(o.cdfuncionariofinanceiro, c.financeiro);
    EXPECT_EQ(historicos(cd), 1);
  }
  // An order that is not approved; the list form refuses an order that is not open.
  const std::int32_t aberta = ordem(1);
  EXPECT_EQ(recusa([&] { TModelOrdCompra::Desaprovar(aberta); }),
            "Não pode desaprovar a ordem de compra " + std::to_string(aberta) +
                " se status for diferente de \"Aprovado\".");
  const std::int32_t aprovada = ordem(5);
  assina("GERENTE", "Gerente-1");
  const auto r = TModelOrdCompra::Desaprovar(std::to_string(aprovada));
  ASSERT_EQ(r.size(), 1u);
  // In the list form a refusal comes back as the order's outcome, where the single form above
  // raises it.
  EXPECT_FALSE(r[0].alterada);
  EXPECT_EQ(r[0].mensagem, "Não pode desaprovar a ordem de compra " + std::to_string(aprovada) +
                               " se status for diferente de \"Aberto\".");
}

TEST_F(OrdCompraTest, WhetherAnOrderCountsAsApprovedAndItsEmail) {
  exec("update tpordcompra set boaprovacaomarcadagua='S' where cdtpordcompra=3");
  exec("update tpordcompra set boaprovacao='S', bogerarcompraaprovada='S' where cdtpordcompra=3");
  const std::string recusada = "Ordem de compra não está aprovada pelo Gestor ou pelo Financeiro.";
  // Three questions are put to the same order. EstaAprovada wants a type without approval or an
  // approver on record. AprovadaOuMarcaDagua also lets type 3 pass because of its watermark flag.
  // AprovadaParaCompra refuses the order of type 3 at status 1 and lets it pass at status 3; the
  // unapproved order of type 1, whose type lacks bogerarcompraaprovada, passes it too.
  struct Caso {
    const char* nome;
    int tipo, status, financeiro;
    const char* aprovada;  // "S", or the refusal
    bool marcaDagua;
    const char* compra;    // refusal of AprovadaParaCompra, "" when it passes
  } casos[] = {
      {"tipo sem aprovação", 2, 1, 0, "S", true, ""},
      {"sem aprovação dada", 1, 1, 0, "recusa", false, ""},
      {"aprovada pelo financeiro", 1, 1, 102, "S", true, ""},
      {"marca d'água, status aberto", 3, 1, 0, "recusa", true, "nao aprovada"},
      {"marca d'água, recebida em parte", 3, 3, 0, "recusa", true, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::int32_t cd = ordem(c.status, "10", c.tipo);
    exec("update ordcompra set cdfuncionariofinanceiro=:f where cdordcompra=:o", {{"f", c.financeiro}, {"o", cd}});
    if (std::string(c.aprovada) == "S") EXPECT_TRUE(TModelOrdCompra::EstaAprovada(cd));
    else EXPECT_EQ(recusa([&] { TModelOrdCompra::EstaAprovada(cd); }), recusada);
    if (c.marcaDagua) EXPECT_TRUE(TModelOrdCompra::AprovadaOuMarcaDagua(cd));
    else EXPECT_EQ(recusa([&] { TModelOrdCompra::AprovadaOuMarcaDagua(cd); }), recusada);
    // The compra column only says whether a refusal is expected. The text needs the order's
    // number, so it is built here.
    EXPECT_EQ(recusa([&] { TOrdCompra::AprovadaParaCompra(cd); }),
              std::string(c.compra).empty() ? "" : "Ordem de compra " + std::to_string(cd) + " não está aprovada.");
  }
  exec("update fornecedor set email='vendas@fornecedor.com.br' where cdfornecedor=500");
  exec("insert into itcontfornecedor (cdempresa, cditcontfornecedor, cdfornecedor, email) values (1, 5, 500, '')");
  TOrdCompra o;
  lerEm(o, ordem(1));
  o.cditcontfornecedor = 5;
  // The contact exists but its e-mail is empty, so the supplier's address is used. The contact
  // code is set on the object in memory and never saved.
  EXPECT_EQ(o.ObterEmail(), "vendas@fornecedor.com.br");
  exec("update itcontfornecedor set email='joao@fornecedor.com.br'");
  // The contact's address now wins. The same object gives the new answer, so the address is read
  // from the table at the time of the call.
  EXPECT_EQ(o.ObterEmail(), "joao@fornecedor.com.br");
}

// ------------------------------------------------------------------ sources

TEST(OrdCompraFontes, ProductionOrdersFollowTheItemsAsPaired) {
  using Item = TControllerStOrdproducao::Item;
  using Codigos = std::vector<std::string>;
  // The first two numbers of an Item are the item's code and its production order. In the first
  // case item 1 goes from order 10 to 11, so 11 advances and 10 goes back. An order that keeps an
  // item does not go back: with two items of 10 and one removed, nothing is returned. An unchanged
  // order is listed to advance when another item was removed, but not when one was added: the
  // fourth case gives 12 alone.
  struct Caso {
    const char* nome;
    std::vector<Item> tela, dado;
    char operacao;  // 'S' save, 'G' generated
    Codigos avancar, voltar;
  } casos[] = {
      {"ordem do item muda de 10 para 11", {{1, 11, 1}}, {{1, 10, 1}}, 'S', {"11"}, {"10"}},
      {"itens de 10 e 11, o de 11 removido", {{1, 10, 1}}, {{1, 10, 1}, {2, 11, 1}}, 'S', {"10"}, {"11"}},
      {"primeira gravação", {{1, 10, 1}, {2, 11, 1}}, {}, 'S', {"10", "11"}, {}},
      {"um item novo ao lado do guardado", {{1, 10, 1}, {2, 12, 1}}, {{1, 10, 1}}, 'S', {"12"}, {}},
      {"dois itens da mesma ordem, um removido", {{1, 10, 1}}, {{1, 10, 1}, {2, 10, 1}}, 'S', {"10"}, {}},
      {"todos os itens removidos", {}, {{1, 10, 1}, {2, 11, 1}}, 'S', {}, {"10", "11"}},
      {"gerada com três itens da ordem 10", {{1, 10, 1}, {2, 10, 1}, {3, 10, 1}}, {}, 'G', {"10"}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TControllerStOrdproducao st;
    // Salvar compares the edited items with the stored ones, while Gerar has no stored side and
    // takes the items as new. Three items of order 10 still give the code once.
    if (c.operacao == 'S') st.Salvar(c.tela, c.dado);
    else st.Gerar(c.tela);
    // These are vector comparisons, so the order of the codes counts as well as their presence.
    EXPECT_EQ(st.fincluir, c.avancar);
    EXPECT_EQ(st.fexcluir, c.voltar);
  }
}

TEST_F(OrdCompraTest, ASaveMovesRequisitionsAndTheServedQuantitiesOfRequests) {
  // Both request items ask for 10 and have 5 served, and the two requisitions start at 7, so a
  // movement in either direction is visible.
  db::runScript(s.confire(), R"(
    INSERT INTO requisicao (cdempresa, cdrequisicao, cdstrequisicao) VALUES (1, 77, 7);
    INSERT INTO requisicao (cdempresa, cdrequisicao, cdstrequisicao) VALUES (1, 78, 7);
    INSERT INTO solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, dtemissao)
      VALUES (1, 1, 1, 6, 100, '2026-01-01');
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdstitsolicitacao, cdproduto, cddigitado,
      qtitem, qtatendida) VALUES (1, 1, 1, 1, 7, '7', 10, 5);
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdstitsolicitacao, cdproduto, cddigitado,
      qtitem, qtatendida) VALUES (1, 2, 1, 1, 7, '7', 10, 5);
  )");
  // Another order still refers to requisition 77.
  const std::int32_t outra = ordem(1, "10", 2);
  // This reference has to keep requisition 77 at 7 even in the last case, where the edited order
  // lets go of it.
  exec("update itordcompra set cdrequisicao=77 where cdordcompra=:o", {{"o", outra}});

  struct Caso {
    const char* nome;
    std::function<void(TOrdCompra&)> editar;
    // The expected quantities come from taking the stored item's 5 back and adding the edited
    // item's own. From 5 to 3: 5-5+3=3. Moved to item 2: item 1 falls to 0 and item 2 rises to
    // 5+5=10, or to 5+3=8 with quantity 3. Removed and replaced by 8: 5-5+8=8.
    double item1, item2;
    int req77, req78;
  } casos[] = {
      {"quantidade de 5 para 3", [](TOrdCompra& t) { t.ItOrdCompra[0].qtitem = 3; }, 3, 5, 7, 7},
      {"movido para outro item com a mesma quantidade", [](TOrdCompra& t) { t.ItOrdCompra[0].cditsolicitacao = 2; },
       0, 10, 7, 7},
      {"movido para outro item com outra quantidade",
       [](TOrdCompra& t) {
         t.ItOrdCompra[0].cditsolicitacao = 2;
         t.ItOrdCompra[0].qtitem = 3;
       },
       0, 8, 7, 7},
      {"removido e outro incluído no mesmo item",
       [](TOrdCompra& t) {
         // Clearing also drops the item tied to requisition 78. No other order refers to that one,
         // so it returns to 1.
         t.ItOrdCompra.Clear();
         TITordcompra& i = *t.ItOrdCompra.New();
         i.cdempresa = 1;
         i.qtitem = 8;
         i.vlunitario = 10;
         i.cditsolicitacao = 1;
         i.cdsolicitacao = 1;
       },
       8, 5, 7, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Items left by the previous case would still refer to the requisitions and hide a release, so
    // they are deleted. The other order's items are kept, since they are the reason 77 stays put.
    exec("delete from itordcompra where cdordcompra<>:o", {{"o", outra}});
    exec("update itsolicitacao set qtatendida=5");
    exec("update requisicao set cdstrequisicao=7");
    const std::int32_t cd = ordem(1, "50", 2, {5, 1});
    // The two items are told apart by quantity: the item of 5 gets the request and requisition 77,
    // the item of 1 gets requisition 78.
    exec("update itordcompra set cdsolicitacao=1, cditsolicitacao=1, cdrequisicao=77 where cdordcompra=:o and "
         "qtitem=5",
         {{"o", cd}});
    exec("update itordcompra set cdrequisicao=78 where cdordcompra=:o and qtitem=1", {{"o", cd}});
    TControllerOrdCompra ctl;
    // dado holds the order as stored and tela the order as edited. Salvar works from the
    // difference, so both are loaded before the edit is applied to tela alone.
    lerEm(ctl.dado, cd);
    lerEm(ctl.tela, cd);
    c.editar(ctl.tela);
    ctl.Salvar();
    EXPECT_EQ(valor("select cast(qtatendida as integer) from itsolicitacao where cditsolicitacao=1"), c.item1);
    EXPECT_EQ(valor("select cast(qtatendida as integer) from itsolicitacao where cditsolicitacao=2"), c.item2);
    EXPECT_EQ(valor("select cdstrequisicao from requisicao where cdrequisicao=77"), c.req77);
    EXPECT_EQ(valor("select cdstrequisicao from requisicao where cdrequisicao=78"), c.req78);
    // The request asks for 10 of each item, and in no case are both served in full, so it stays at
    // 6.
    EXPECT_EQ(valor("select cdstsolicitacao from solicitacao where cdsolicitacao=1"), 6);
  }
}

TEST_F(OrdCompraTest, AFailingSourceStepLeavesTheSaveUnwritten) {
  db::runScript(s.confire(), R"(
    INSERT INTO requisicao (cdempresa, cdrequisicao, cdstrequisicao) VALUES (1, 77, 1);
    INSERT INTO solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, dtemissao)
      VALUES (1, 1, 1, 1, 100, '2026-01-01');
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdstitsolicitacao, cdproduto, cddigitado,
      qtitem, qtatendida) VALUES (1, 1, 1, 1, 7, '7', 10, 0);
  )");
  const std::int32_t cd = ordem(1, "50", 2, {5});
  exec("update itordcompra set cdsolicitacao=1, cditsolicitacao=1 where cdordcompra=:o", {{"o", cd}});
  // Serving a request is an update of itsolicitacao, so the trigger is put on updates, and the
  // first one in the transaction fails.
  instalarFalhas({"itsolicitacao"}, "UPDATE");
  falharNaEscrita(1);
  TControllerOrdCompra ctl;
  lerEm(ctl.dado, cd);
  lerEm(ctl.tela, cd);
  // The edit touches the header, the item's quantity, a requisition and the served quantity, so
  // that a part written outside the transaction would show up in the checks below.
  ctl.tela.dsobservacao = "editada";
  ctl.tela.ItOrdCompra[0].cdrequisicao = 77;
  ctl.tela.ItOrdCompra[0].qtitem = 4;
  EXPECT_THROW(ctl.Salvar(), db::DbError);
  EXPECT_EQ(ler(cd).dsobservacao, "");
  EXPECT_EQ(valor("select cast(qtitem as integer) from itordcompra where cdordcompra=:o", {{"o", cd}}), 5);
  // Even the requisition newly tied to the item keeps its status 1, and no revision is left
  // behind.
  EXPECT_EQ(valor("select cdstrequisicao from requisicao where cdrequisicao=77"), 1);
  EXPECT_EQ(valor("select count(*) from ordcomprarevisao"), 0);
  falharNaEscrita(0);
}

TEST_F(OrdCompraTest, TheRevisionOfAnEditedOrderIsJsonWithTheItemsAsANamedArray) {
  const std::int32_t cd = ordem(1, "20", 2, {1, 2});
  TControllerOrdCompra ctl;
  lerEm(ctl.dado, cd);
  lerEm(ctl.tela, cd);
  ctl.tela.dsobservacao = "urgente";
  ctl.tela.ItOrdCompra[1].qtitem = 3;
  s.fixedNow = core::DateTime::fromCivil(2030, 1, 2, 8, 0, 0);  // edited later than stored
  ctl.Salvar();
  const std::string texto = std::get<std::string>(s.confire().scalar("select dsrevisao from ordcomprarevisao"));
  SCOPED_TRACE(texto);
  const nlohmann::json j = nlohmann::json::parse(texto);
  // The revision keeps the value before the edit: the note was empty and is now "urgente".
  EXPECT_EQ(j["ordcompra"]["dsobservacao"], "");
  // Both items are kept (each stamped by the save); the second changed its quantity.
  ASSERT_EQ(j["itens"].size(), 2u);
  // The old quantity is 2, written as text in the JSON; the new value 3 is found in the order
  // itself.
  EXPECT_EQ(j["itens"][1]["itordcompra"]["qtitem"], "2");
  // A field that did not change is left out, so the first item has no quantity here.
  EXPECT_FALSE(j["itens"][0]["itordcompra"].contains("qtitem"));
  EXPECT_EQ(valor("select nurevisao from ordcomprarevisao"), 1);
}

TEST_F(OrdCompraTest, DeletingAnOrderHandsItsStoredItemsToTheSourceSteps) {
  tipoAprovacao(1, 1, 11);
  db::runScript(s.confire(), R"(
    INSERT INTO requisicao (cdempresa, cdrequisicao, cdstrequisicao) VALUES (1, 77, 7);
    INSERT INTO solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, dtemissao)
      VALUES (1, 1, 1, 5, 100, '2026-01-01');
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdstitsolicitacao, cdproduto, cddigitado,
      qtitem, qtatendida) VALUES (1, 1, 1, 1, 7, '7', 5, 5);
  )");
  // Type 1 asks for approval, so the save below writes a notice that the deletion then has to
  // remove.
  const std::int32_t cd = ordem(1, "50", 1, {5});
  exec("update itordcompra set cdrequisicao=77, cdsolicitacao=1, cditsolicitacao=1, cdordproducao=10 where "
       "cdordcompra=:o",
       {{"o", cd}});
  TControllerOrdCompra ctl;
  lerEm(ctl.dado, cd);
  lerEm(ctl.tela, cd);
  ctl.Salvar();  // the notice
  ASSERT_EQ(valor("select count(*) from mensagem"), 1);
  {
    // Excluir is called on its own here to look at the list it builds. The rollback undoes what
    // the step may have written, so that Delete below starts from the untouched order.
    db::Transaction tr(s.confire());
    const TControllerStOrdproducao st = orvane::purchasing::TControllerordcompraStOrdproducao::Excluir(
        tr, ctl.dado.ItOrdCompra);
    EXPECT_EQ(st.fexcluir, std::vector<std::string>{"10"});
    tr.rollback();
  }
  ctl.Delete();
  EXPECT_EQ(valor("select count(*) from ordcompra where cdordcompra=:o", {{"o", cd}}), 0);
  EXPECT_EQ(valor("select count(*) from itordcompra where cdordcompra=:o", {{"o", cd}}), 0);
  // The sources return to where they were before the order: the requisition goes from 7 to 1, the
  // served quantity from 5 to 0 and the request from 5 to 1.
  EXPECT_EQ(valor("select cdstrequisicao from requisicao"), 1);
  EXPECT_EQ(valor("select cast(qtatendida as integer) from itsolicitacao"), 0);
  EXPECT_EQ(valor("select cdstsolicitacao from solicitacao"), 1);
  EXPECT_EQ(valor("select count(*) from mensagem"), 0);
}

// ------------------------------------------------------------------ notices

TEST_F(OrdCompraTest, AnOpenOrderOfATypeWithApprovalNoticesItsApproversOnce) {
  tipoAprovacao(1, 1, 11);
  // The type lists user 11 directly and group 30, whose user is 14, so both ways of being an
  // approver take part.
  exec("insert into tpaprovacaogrupos (cdempresa, cdtpaprovacao, cdgrupos) values (1, 1, 30)");
  const std::int32_t cd = ordem(1, "1234.5");
  // The order is saved twice without an edit; the second save must find the first notice and not
  // add another.
  for (int vez = 0; vez < 2; ++vez) {
    TControllerOrdCompra ctl;
    lerEm(ctl.dado, cd);
    lerEm(ctl.tela, cd);
    ctl.Salvar();
  }
  EXPECT_EQ(valor("select count(*) from mensagem where cdordcompra=:o", {{"o", cd}}), 1);
  // The title is the stored template with its marks filled in: the date as day, month and year,
  // and 1234.5 as R$ 1.234,50.
  EXPECT_EQ(std::get<std::string>(s.confire().scalar("select nmmensagem from mensagem")),
            "Ordem " + std::to_string(cd) + " de 01/01/2026 no valor de R$ 1.234,50");
  // The body template uses the mark cdpedidomaterial, and in this notice it is filled with the
  // number of the purchase order.
  EXPECT_EQ(std::get<std::string>(s.confire().scalar("select dsmensagem from mensagem")),
            "Aprovar a ordem " + std::to_string(cd) + ".");
  // The type's user and the user of its group.
  EXPECT_EQ(valor("select count(*) from link where cdusuario in (11, 14) and cdstlink=1"), 2);

  // No notice for a type without approval; approving deletes the notice.
  TControllerOrdCompra livre;
  const std::int32_t semAprovacao = ordem(1, "10", 2);
  lerEm(livre.tela, semAprovacao);
  lerEm(livre.dado, semAprovacao);
  livre.Salvar();
  // The one notice counted is still that of the first order; the order of type 2 added none.
  EXPECT_EQ(valor("select count(*) from mensagem"), 1);
  // User 11 is listed in the type, so the approval goes through without a signature.
  s.user = 11;
  EXPECT_TRUE(TModelOrdCompra::Aprovar(cd));
  EXPECT_EQ(valor("select count(*) from mensagem"), 0);
  // The links that brought the notice to its two readers go away with it.
  EXPECT_EQ(valor("select count(*) from link"), 0);
}

// ------------------------------------------------------------------ creation

TEST_F(OrdCompraTest, ACopyKeepsTheLeadTimeAndLeavesTheQuotationAndTheSourcesBehind) {
  const std::int32_t cd = ordem(5, "100", 2, {4});
  // The order is issued on 1 January and delivered on the 11th, a lead time of 10 days. The copy
  // made on the 20th is therefore due on the 30th.
  exec("update ordcompra set dtentrega='2026-01-11', cdpedidomaterial=9, cdfuncionarioaprovacao=101 where "
       "cdordcompra=:o",
       {{"o", cd}});
  exec("update itordcompra set cdordproducao=10, cdrequisicao=77, qtatendida=2 where cdordcompra=:o", {{"o", cd}});
  s.fixedNow = core::DateTime::fromCivil(2026, 1, 20, 9, 0, 0);
  const std::int32_t copia = TModelOrdCompra::Copiar(cd);
  ASSERT_NE(copia, 0);
  const TOrdCompra o = ler(copia);
  EXPECT_EQ(o.dtemissao, dia(2026, 1, 20));
  EXPECT_EQ(o.dtentrega, dia(2026, 1, 30));
  EXPECT_EQ(o.cdpedidomaterial, 0);
  EXPECT_EQ(o.cdstordcompra, 1);
  EXPECT_EQ(o.cdfuncionarioaprovacao, 0);
  // The stored order has no buyer; the copy gets employee 100 from the logged-in user.
  EXPECT_EQ(o.cdfuncionariocontato, 100);
  ASSERT_EQ(o.ItOrdCompra.Count(), 1);
  EXPECT_EQ(o.ItOrdCompra[0].cdordproducao, 0);
  EXPECT_EQ(o.ItOrdCompra[0].cdrequisicao, 0);
  // What was already received belongs to the original order. The copy keeps the ordered quantity 4
  // and starts with nothing received.
  EXPECT_DOUBLE_EQ(o.ItOrdCompra[0].qtatendida, 0);
  EXPECT_DOUBLE_EQ(o.ItOrdCompra[0].qtitem, 4);
  // An order that does not exist gives 0 and no exception, so callers have to test the result
  // before using it.
  EXPECT_EQ(TModelOrdCompra::Copiar(9999), 0);
}

TEST_F(OrdCompraTest, AnOrderFromARequest) {
  db::runScript(s.confire(), R"(
    INSERT INTO solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, dtemissao,
      dtprevista, dsobservacao) VALUES (1, 1, 1, 1, 100, '2026-02-01', '2026-02-10', 'PARA A OBRA');
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdstitsolicitacao, cdproduto, cddigitado,
      qtitem, nusequencia) VALUES (1, 1, 1, 1, 7, '7', 3, 1);
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdstitsolicitacao, cdproduto, cddigitado,
      qtitem, nusequencia) VALUES (1, 2, 1, 1, 8, '8', 2, 2);
  )");
  // The type takes the buyer from the user, who is no employee: nothing is written.
  s.user = 13;
  // The form with four arguments starts from a request: request 1, order type 3, supplier 500. It
  // reports the missing buyer by returning 0, not by raising.
  EXPECT_EQ(TModelOrdCompra::Novo(1, 3, 500, 0), 0);
  EXPECT_EQ(valor("select count(*) from ordcompra"), 0);
  EXPECT_EQ(valor("select cdstsolicitacao from solicitacao"), 1);

  s.user = 10;
  const std::int32_t cd = TModelOrdCompra::Novo(1, 3, 500, 0);
  ASSERT_NE(cd, 0);
  const TOrdCompra o = ler(cd);
  EXPECT_EQ(o.cdtpfrete, "9");
  EXPECT_EQ(o.bofreteitem, "N");
  EXPECT_EQ(o.bodescontoitem, "N");
  EXPECT_EQ(o.cdfuncionariocontato, 100);
  // The requester comes from the request's own employee, the buyer above from the logged-in user.
  // Both happen to be 100 here.
  EXPECT_EQ(o.cdfuncionariosolicitante, 100);
  EXPECT_EQ(o.dtentrega, dia(2026, 2, 10));
  EXPECT_EQ(o.dsobservacao, "PARA A OBRA");
  ASSERT_EQ(o.ItOrdCompra.Count(), 2);
  EXPECT_EQ(o.ItOrdCompra[1].nusequencia, 2);
  EXPECT_EQ(o.ItOrdCompra[1].cditsolicitacao, 2);
  // The header quantity is the sum of the items: 3+2=5.
  EXPECT_DOUBLE_EQ(o.qtitem, 5);
  // The request was taken over whole and goes to 5; the next test, which takes part of one, ends
  // at 6.
  EXPECT_EQ(valor("select cdstsolicitacao from solicitacao"), 5);
}

TEST_F(OrdCompraTest, AnOrderFromTheChosenItemsOfARequestServesThem) {
  db::runScript(s.confire(), R"(
    INSERT INTO solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, dtemissao)
      VALUES (1, 1, 1, 1, 100, '2026-02-01');
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdstitsolicitacao, cdproduto, cddigitado,
      qtitem, qtatendida, nusequencia) VALUES (1, 1, 1, 1, 7, '7', 3, 0, 1);
    INSERT INTO itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdstitsolicitacao, cdproduto, cddigitado,
      qtitem, qtatendida, nusequencia) VALUES (1, 2, 1, 1, 8, '8', 2, 0, 2);
  )");
  orvane::purchasing::TSolicitacao escolhida;
  ASSERT_TRUE(escolhida.Select(1, 1));
  // Only item 2 is loaded into the request object, and the order is built from the items found
  // there. This is how a choice of items is passed on.
  escolhida.itsolicitacao.LerSql("select * from itsolicitacao where cditsolicitacao=2");
  const std::int32_t cd = TModelOrdCompra::GerarOrdCompra(2, 0, escolhida, 501);
  const TOrdCompra o = ler(cd);
  ASSERT_EQ(o.ItOrdCompra.Count(), 1);
  EXPECT_EQ(o.ItOrdCompra[0].cditsolicitacao, 2);
  EXPECT_EQ(o.cdfuncionariocontato, 100);
  // The request has no expected date, so the delivery falls on its issue date. With an expected
  // date, as in the test above, that date is used.
  EXPECT_EQ(o.dtentrega, dia(2026, 2, 1));
  EXPECT_EQ(valor("select cast(qtatendida as integer) from itsolicitacao where cditsolicitacao=2"), 2);
  // Item 1 remains unserved, so the request goes to 6 and not to 5.
  EXPECT_EQ(valor("select cdstsolicitacao from solicitacao"), 6);
}

class CotacaoTest : public OrdCompraTest {
 protected:
  void SetUp() override {
    // The base seed has to come first: the quotation refers to suppliers 500 and 501 and to
    // employees 100 and 101.
    OrdCompraTest::SetUp();
    // Item 1 won by supplier 500, item 2 asked for nothing, item 3 won by 501.
    db::runScript(s.confire(), R"(
      INSERT INTO tppedidomaterial (cdempresa, cdtppedidomaterial, nmtppedidomaterial, boordcompraaprovada)
        VALUES (1, 1, 'COTACAO', 'S');
      INSERT INTO pedidomaterial (cdempresa, cdpedidomaterial, cdtppedidomaterial, cdstpedidomaterial,
        cdfuncionariosolicitante, cdfuncionariocomprador) VALUES (1, 1, 1, 7, 101, 100);
      INSERT INTO itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdproduto, qtsolicitada)
        VALUES (1, 1, 1, 7, 5);
      INSERT INTO itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdproduto, qtsolicitada)
        VALUES (1, 2, 1, 8, 0);
      INSERT INTO itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdproduto, qtsolicitada)
        VALUES (1, 3, 1, 9, 3);
      INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto) VALUES (1, 1, '30/60');
      INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 1, 1, 30);
      INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 2, 1, 60);
      INSERT INTO pedidomaterialfornecedor (cdempresa, cdpedidomaterialfornecedor, cdpedidomaterial, cdfornecedor,
        dtprventrega, cdcondpagto) VALUES (1, 1, 1, 500, '2026-05-01', 1);
      INSERT INTO pedidomaterialfornecedor (cdempresa, cdpedidomaterialfornecedor, cdpedidomaterial, cdfornecedor)
        VALUES (1, 2, 1, 501);
      INSERT INTO itpedidomaterialfornecedor (cdempresa, cditpedidomaterial, cdfornecedor, bovencedor, qtitem,
        vlunitario, vltotal) VALUES (1, 1, 500, 'S', 5, 10, 50);
      INSERT INTO itpedidomaterialfornecedor (cdempresa, cditpedidomaterial, cdfornecedor, bovencedor, qtitem,
        vlunitario, vltotal) VALUES (1, 2, 500, 'S', 0, 10, 0);
      INSERT INTO itpedidomaterialfornecedor (cdempresa, cditpedidomaterial, cdfornecedor, bovencedor, qtitem,
        vlunitario, vltotal) VALUES (1, 3, 500, 'N', 3, 12, 36);
      INSERT INTO itpedidomaterialfornecedor (cdempresa, cditpedidomaterial, cdfornecedor, bovencedor, qtitem,
        vlunitario, vltotal) VALUES (1, 3, 501, 'S', 3, 11, 33);
    )");
  }
  std::string retrato() {
    std::string out;
    // A string of counts and states to compare before and after a call. The sum of cdordcompra
    // shows whether a supplier's row was tied to an order, and the last query whether the
    // quotation moved on. A difference in one place makes the strings differ.
    for (const char* sql : {"select count(*) from ordcompra", "select count(*) from itordcompra",
                            "select count(*) from mensagem", "select count(*) from hstpedidomaterial",
                            "select coalesce(sum(cdordcompra), 0) from pedidomaterialfornecedor",
                            "select cdstpedidomaterial from pedidomaterial"})
      out += std::to_string(valor(sql)) + " ";
    return out;
  }
};

TEST_F(CotacaoTest, OneOrderPerWinningSupplierAndTheQuotationIsDoneWhenNoWinnerIsLeft) {
  // The form with three arguments starts from a quotation: quotation 1, order type 2 and the
  // supplier whose winning items are wanted.
  const std::int32_t a = TModelOrdCompra::Novo(1, 2, 500);
  const TOrdCompra oa = ler(a);
  // The order is created already approved, without a signature: the quotation's type is seeded
  // with boordcompraaprovada set to 'S'.
  EXPECT_EQ(oa.cdstordcompra, 5);
  EXPECT_EQ(oa.cdpedidomaterial, 1);
  EXPECT_EQ(oa.cdfuncionariocontato, 100);
  EXPECT_EQ(oa.dtentrega, dia(2026, 5, 1));
  // Supplier 500 is also marked winner of item 2, but its quantity is 0, so no order item is made
  // for it.
  ASSERT_EQ(oa.ItOrdCompra.Count(), 1);
  EXPECT_EQ(oa.ItOrdCompra[0].cditpedidomaterial, 1);
  EXPECT_EQ(oa.ItOrdCompra[0].vltotal, R("50"));
  // The supplier's terms split the total from the delivery date.
  EXPECT_EQ(valor("select count(*) from ordcompraautpagto where cdordcompra=:o and vlordcompraautpagto=25 and "
                  "vlsaldo=25 and dtemissao='2026-05-01' and dtprorrogacao in ('2026-05-31', '2026-06-30')",
                  {{"o", a}}),
            2);
  // The supplier's row in the quotation keeps the code of the order made for it.
  EXPECT_EQ(valor("select cdordcompra from pedidomaterialfornecedor where cdfornecedor=500"), a);
  // Supplier 501 still has a winning item without an order, so the quotation stays at 7 until the
  // second call.
  EXPECT_EQ(valor("select cdstpedidomaterial from pedidomaterial"), 7);

  const std::int32_t b = TModelOrdCompra::Novo(1, 2, 501);
  const TOrdCompra ob = ler(b);
  ASSERT_EQ(ob.ItOrdCompra.Count(), 1);
  EXPECT_EQ(ob.ItOrdCompra[0].cditpedidomaterial, 3);
  // The last winner now has its order, so the quotation moves to 2 and one history row records it.
  EXPECT_EQ(valor("select cdstpedidomaterial from pedidomaterial"), 2);
  EXPECT_EQ(valor("select count(*) from hstpedidomaterial where cdstpedidomaterial=2"), 1);
}

TEST_F(CotacaoTest, AFailureAtTheThirdInsertOfAnOrderFromAQuotationWritesNothing) {
  // Supplier 500 wins two items: header, two items.
  exec("update itpedidomaterialfornecedor set bovencedor='S' where cditpedidomaterial=3 and cdfornecedor=500");
  // The six tables share one count within the transaction. The header is insert 1 and the items
  // are 2 and 3, so the failure strikes at the second item, with the header and one item already
  // written.
  instalarFalhas({"ordcompra", "itordcompra", "ordcompraautpagto", "mensagem", "link", "hstpedidomaterial"});
  const std::string antes = retrato();
  falharNaEscrita(3);
  EXPECT_THROW(TModelOrdCompra::Novo(1, 2, 500), db::DbError);
  // The comparison covers the quotation too: its status and the supplier's order code must be as
  // they were, not just the order tables.
  EXPECT_EQ(retrato(), antes);
  falharNaEscrita(0);
  // The same call succeeds once the failure is off, so the failed attempt left nothing in its way.
  EXPECT_NE(TModelOrdCompra::Novo(1, 2, 500), 0);
  EXPECT_NE(retrato(), antes);
}

// ------------------------------------------------------------------ maintenance

TEST_F(OrdCompraTest, TheMaintenanceTasksOfTheCatalogue) {
  orvane::purchasing::registrarFuncoesOrdCompra();
  // The tasks are looked up by the exact group and text, so changing a text in the catalogue also
  // breaks this lookup.
  for (const char* texto : {"Ajustar quantidade ordem de compra no produto", "Ajustar Qtd da ordem de compra",
                            "Importar transportadora da ordem de compra"})
    EXPECT_NE(orvane::reports::funcoes::rotina("Ordem Compra", texto), nullptr) << texto;

  // Header quantity of the orders of a type counting only priced items.
  exec("update tpordcompra set boqtitemvlunitario='S' where cdtpordcompra=2");
  const std::int32_t conta = ordem(1, "10", 2, {3, 4});
  const std::int32_t outra = ordem(1, "10", 1, {3, 4});
  // The item of 4 loses its price in both orders. For the order of type 2 the header becomes 3 and
  // not 7; the order of type 1 keeps the 0 it was stored with, as its type lacks the flag.
  exec("update itordcompra set vlunitario=0 where qtitem=4");
  // Another company's orders are set right only when the user may work in it.
  db::runScript(s.confire(), R"(
    INSERT INTO empresa (cdempresa, nmempresa) VALUES (2, 'FILIAL');
    INSERT INTO empresa (cdempresa, nmempresa) VALUES (3, 'ALHEIA');
    INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boqtitemvlunitario) VALUES (2, 2, 'LIVRE', 'S');
    INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boqtitemvlunitario) VALUES (3, 2, 'LIVRE', 'S');
    INSERT INTO ordcompra (cdempresa, cdordcompra, cdtpordcompra, qtitem) VALUES (2, 900, 2, 0);
    INSERT INTO ordcompra (cdempresa, cdordcompra, cdtpordcompra, qtitem) VALUES (3, 900, 2, 0);
    INSERT INTO itordcompra (cdempresa, cditordcompra, cdordcompra, qtitem, vlunitario) VALUES (2, 9001, 900, 6, 10);
    INSERT INTO itordcompra (cdempresa, cditordcompra, cdordcompra, qtitem, vlunitario) VALUES (3, 9001, 900, 6, 10);
  )");
  // Access is given to company 2 only. Companies 2 and 3 hold the same order 900, so the
  // difference in the result comes from the user's permission.
  exec("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (:u, 2, 'Standard')",
       {{"u", std::int64_t{orvane::persistence::session().cdusuario()}}});
  TModelOrdCompra::AjustarQtItem();
  EXPECT_EQ(valor("select cast(qtitem as integer) from ordcompra where cdordcompra=:o", {{"o", conta}}), 3);
  EXPECT_EQ(valor("select cast(qtitem as integer) from ordcompra where cdordcompra=:o", {{"o", outra}}), 0);
  EXPECT_EQ(valor("select cast(qtitem as integer) from ordcompra where cdempresa=2 and cdordcompra=900"), 6);
  EXPECT_EQ(valor("select cast(qtitem as integer) from ordcompra where cdempresa=3 and cdordcompra=900"), 0)
      << "a company the user may not work in";

  // Quantity on order of the products: what is not yet received of open and
  // partly received orders, never below 0 per item.
  db::runScript(s.confire(), R"(
    INSERT INTO produto (cdempresa, cdproduto, nmproduto, qtordcompra) VALUES (1, 7, 'PARAFUSO', 99);
    INSERT INTO produto (cdempresa, cdproduto, nmproduto, qtordcompra) VALUES (1, 8, 'PORCA', 99);
  )");
  // The item of 3 exists in both open orders: (3-1) twice makes the 4 expected for product 7. The
  // starting 99 is replaced, not added to.
  exec("update itordcompra set cdproduto=7, qtatendida=1 where qtitem=3");
  // More was received than ordered: 4-9 is -5, which counts as 0 for the item.
  exec("update itordcompra set cdproduto=8, qtatendida=9 where qtitem=4");
  // An approved order is not counted; with it, product 7 would show 54.
  exec("update itordcompra set cdproduto=7 where cdordcompra=:o", {{"o", ordem(5, "10", 1, {50})}});
  orvane::purchasing::TordcompraList::Ajustarqtordcompra(1);
  EXPECT_EQ(valor("select cast(qtordcompra as integer) from produto where cdproduto=7"), 4);
  EXPECT_EQ(valor("select cast(qtordcompra as integer) from produto where cdproduto=8"), 0);

  // Orders whose carrier is a supplier: one carrier found by CNPJ, one made.
  db::runScript(s.confire(), R"(
    UPDATE fornecedor SET tppessoa='J', nucnpj='11.222.333/0001-81' WHERE cdfornecedor=500;
    UPDATE fornecedor SET tppessoa='J', nucnpj='44.555.666/0001-20' WHERE cdfornecedor=501;
    INSERT INTO transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucnpj)
      VALUES (1, 900, 'JA TRANSPORTA', 'J', '11.222.333/0001-81');
  )");
  // The carrier made takes the generator's code even where codes are documents.
  exec("update empresa set botransportadoracdreduzido='N' where cdempresa=1");
  // Supplier 500 has the same CNPJ as carrier 900, so this order is tied to that carrier. Supplier
  // 501 has no match, and a carrier is made from it.
  exec("update ordcompra set cdfornecedortransportadora=500 where cdordcompra=:o", {{"o", conta}});
  exec("update ordcompra set cdfornecedortransportadora=501 where cdordcompra=:o", {{"o", outra}});
  // The result and the message count the carriers made, not the orders changed: two orders are
  // updated and the answer is 1.
  EXPECT_EQ(TModelOrdCompra::ImportarFornecedorTransportadora(), 1);
  EXPECT_EQ(s.person.messages().back().text, "Inseridos 1 transportadora(s)");
  EXPECT_EQ(valor("select cdtransportadorafornecedor from ordcompra where cdordcompra=:o", {{"o", conta}}), 900);
  const std::int64_t nova =
      valor("select cdtransportadorafornecedor from ordcompra where cdordcompra=:o", {{"o", outra}});
  EXPECT_EQ(std::get<std::string>(s.confire().scalar("select nmtransportadora from transportadora where "
                                                     "cdtransportadora=:t",
                                                     {{"t", nova}})),
            "FORNECEDOR B");
  // The number is supplier 501's CNPJ without punctuation, the code the carrier would have had if
  // documents were used as codes.
  EXPECT_NE(nova, 44555666000120);
  // The import empties the supplier field in the orders it handled, so a second run would not find
  // them again.
  EXPECT_EQ(valor("select count(*) from ordcompra where cdfornecedortransportadora is not null"), 0);
}

}  // namespace
