// The chart of accounts: level codes under the company's mask, creation of
// sub-accounts (also by two workstations at once), the field validations in
// the order they refuse, and the balance roll-up of the statements.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "accounting/accounts/controller/plconta.h"
#include "accounting/accounts/model/plconta.h"
#include "accounting/accounts/model/servicos.h"
#include "accounting/accounts/orm/nivel.h"
#include "tests/accounting/fixture.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/record/controller/form.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::accountingtest {
namespace {

using accounting::MascaraNivel;
using accounting::TControllerplconta;
using accounting::TModelPlconta;
using accounting::TPlConta;
using accounting::TPlContaList;

class Contas : public ArvoreFixture {};

TEST_F(Contas, TheFirstRootAndItsFirstChildUnderAMaskWithAOneDigitFirstSegment) {
  // Parent 0 stands for the top level. With no account there yet the first code is "1", without a
  // leading zero.
  EXPECT_EQ(TControllerplconta::ObterNuNivel(0), "1");
  // The arguments are the code, the parent's code, the level code, the name and the nature; the
  // synthetic and active flags may follow.
  conta(1, 0, "1", "RECEITAS", 1);
  const std::int32_t cd = TModelPlconta::Inserir("VENDAS", 1);
  TPlConta nova;
  ASSERT_TRUE(nova.Select(std::int64_t{cd}));
  EXPECT_EQ(nova.nunivel, "1.01");
  EXPECT_EQ(nova.cdplcontapai, 1);
  EXPECT_EQ(nova.cdnatureza, 1) << "the parent's nature";
  // Three flags joined into one text: not synthetic, active, and bodre on.
  EXPECT_EQ(nova.bobloqueio + nova.boativar + nova.bodre, "NSS");
  // Inserting the child also changed the parent, which now has something below it and becomes
  // synthetic.
  EXPECT_EQ(str("select bobloqueio from plconta where cdempresa=1 and cdplconta=1"), "S");
}

// Gaps left by removed accounts are taken from the lowest; a one-digit level
// holds nine items.
TEST_F(Contas, TheNextLevelCodeTakesTheLowestGapAndAFullLevelIsRefused) {
  struct Case {
    std::vector<int> filhos;
    std::string esperado;
  };
  // The first row leaves 3 free between 2 and 4, the second has no gap and continues with 4, and
  // the last has no children and starts at 1.
  const Case casos[] = {{{1, 2, 4}, "3"}, {{1, 2, 3}, "4"}, {{}, "1"}};
  std::int32_t cd = 100;
  int raiz = 0;
  for (const Case& c : casos) {
    // Each case gets its own root, so the children of one cannot fill gaps of another. The first
    // case saves 1.01, 1.02 and 1.04 and expects 1.03.
    const std::string nu = std::to_string(++raiz);
    const std::int32_t pai = ++cd;
    conta(pai, 0, nu, "RAIZ " + nu, 1, c.filhos.empty() ? "N" : "S");
    TPlContaList lista;
    for (int f : c.filhos) {
      const std::string filho = nu + ".0" + std::to_string(f);
      conta(++cd, pai, filho, "FILHO", 1);
      lista.New()->nunivel = filho;
    }
    // The same answer is asked of two sources: the saved accounts, by the parent's code, and the
    // list in memory, by the parent's level code.
    EXPECT_EQ(TControllerplconta::ObterNuNivel(pai), nu + ".0" + c.esperado) << nu;
    EXPECT_EQ(lista.ProximoNivelDisponivel(nu), nu + ".0" + c.esperado) << nu;
  }
  // Roots, the one-digit level: 1 to 8 taken gives 9; 1 to 9 is full.
  for (int r = raiz + 1; r <= 8; ++r) conta(++cd, 0, std::to_string(r), "RAIZ", 1);
  // The three cases already used roots 1 to 3, so the loop added 4 to 8 and 9 is the one left.
  EXPECT_EQ(TControllerplconta::ObterNuNivel(0), "9");
  conta(++cd, 0, "9", "RAIZ", 1);
  // A tenth root would need two digits, which the first segment does not have, so the request is
  // refused and not widened to "10".
  EXPECT_EQ(recusa([] { TControllerplconta::ObterNuNivel(0); }), "Limite atingido.");
}

TEST_F(Contas, AFullLevelAndAParentWithoutNatureSaveNothing) {
  // With one digit in the second segment, the nine children added below fill account 1 completely.
  exec("update empresa set dsmaskplconta='0.0' where cdempresa=1");
  conta(1, 0, "1", "CHEIA", 1, "S");
  for (int i = 1; i <= 9; ++i) conta(10 + i, 1, "1." + std::to_string(i), "ITEM", 1);
  // Nature 0 means neither revenue nor expense, so a child would have no nature to inherit.
  conta(2, 0, "2", "SEM NATUREZA", 0);
  const auto antes = num("select count(*) from plconta");
  EXPECT_EQ(recusa([] { TModelPlconta::Inserir("NOVA", 1); }), "Limite atingido.");
  EXPECT_EQ(recusa([] { TModelPlconta::Inserir("NOVA", 2); }),
            "Não está definido o código da natureza na conta \r2 - SEM NATUREZA.");
  EXPECT_EQ(num("select count(*) from plconta"), antes);
  // A successful insert marks the parent as synthetic; after a refusal the parent must still carry
  // its old flag.
  EXPECT_EQ(str("select bobloqueio from plconta where cdempresa=1 and cdplconta=2"), "N");
}

// A second workstation saves the level code this one computed first; the
// unique level code makes this one take the next.
TEST_F(Contas, TwoConnectionsAddingAChildToOneParentGetTwoLevelCodes) {
  conta(1, 0, "1", "RECEITAS", 1);
  db::Connection outra;
  outra.open(testkit::settingsFor(s->file()));
  // Held by pointer so that the transaction can be destroyed before its connection is closed at
  // the end of the test.
  auto tr = std::make_unique<db::Transaction>(outra);
  // Stays uncommitted for now, so this workstation cannot see that 1.01 is taken and will choose
  // the same code.
  tr->execute("insert into plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta, cdnatureza) "
              "values (1, 900, 1, '1.01', 'DA OUTRA', 1)");
  const std::int64_t esta = testkit::anexoDe(s->confire());
  // The other commits once this workstation's insert waits on its uncommitted row.
  std::thread confirma([&] {
    // An EXPECT and not an ASSERT: a failed wait must still reach the commit below, or the insert
    // on the main thread could stay waiting on the uncommitted row.
    EXPECT_TRUE(testkit::esperarEscritaPendente(testkit::settingsFor(s->file()), esta))
        << "this workstation never met the other's row";
    tr->commit();
  });
  // Started after the thread, because this call blocks on the other's row until the thread
  // commits. It then has to give up 1.01 and save under 1.02.
  const std::int32_t cd = TModelPlconta::Inserir("DESTA", 1);
  // The thread uses tr, so it must have ended before tr is released.
  confirma.join();
  tr.reset();
  outra.close();
  EXPECT_EQ(str("select nunivel from plconta where cdempresa=1 and cdplconta=:c", {{"c", std::int64_t{cd}}}), "1.02");
  EXPECT_EQ(num("select count(*) from plconta where cdempresa=1 and cdplcontapai=1"), 2);
}

// The accounts every validation below looks up.
class Validacoes : public ArvoreFixture {
 protected:
  // One account for each outcome: 1 is synthetic, 2 and 5 are usable accounts of revenue and
  // expense, 3 is inactive and 6 has no nature. Account 3 is flagged synthetic as well, which lets
  // a test see which of the two checks speaks first. The base set-up runs first because conta()
  // needs its database.
  void SetUp() override {
    ArvoreFixture::SetUp();
    conta(1, 0, "1", "RECEITAS", 1, "S");
    conta(2, 1, "1.01", "VENDAS", 1);
    conta(3, 1, "1.02", "ANTIGA", 1, "S", "N");
    conta(4, 0, "2", "DESPESAS", 2, "S");
    conta(5, 4, "2.01", "ALUGUEL", 2);
    conta(6, 0, "3", "SEM NATUREZA", 0);
  }
};

TEST_F(Validacoes, ATypedAccountIsRefusedInTheOrderOfTheChecks) {
  // natureza is the nature the entry asks for: 1 for revenue, 2 for expense, and 0 to accept
  // either. cd is the account code expected in the record afterwards, 0 for none.
  struct Case {
    std::string digitado;
    int natureza;
    std::string erro;
    std::int32_t cd;
  };
  // The order shows in rows that break two rules. "1.02" is both inactive and synthetic, and the
  // expected text is the one about being inactive. "3" is refused even though the entry asks for
  // no particular nature.
  const Case casos[] = {
      {"", 0, "", 0},
      {"9.99", 0, "Código 9.99 inexistente na tabela Plano Contas", 0},
      {"1.02", 0, "O plano de conta 1.02 - ANTIGA.\restá desativado.", 0},
      {"1", 0, "Não é possível usar o plano de conta 1 - RECEITAS.\rÉ uma conta sintética porque possui subitens.", 0},
      {"3", 0, "O plano de contas 3 - SEM NATUREZA\rnão está definido a receita e a despesa.", 0},
      {"1.01", 2,
       "O plano de contas de receita 1.01 - VENDAS\rnão permitido para este lançamento.\rDigite um plano de contas de "
       "despesa.",
       0},
      {"2.01", 1,
       "O plano de contas de despesa 2.01 - ALUGUEL\rnão permitido para este lançamento.\rDigite um plano de contas de "
       "receita.",
       0},
      {"1.01", 1, "", 2},
      {"2.01", 0, "", 5},
  };
  for (const Case& c : casos) {
    // A new record for each case, so nothing written by one row can make the next one pass.
    db::Dataset ds;
    ds.defineFields({db::FieldDef::text("nuplcontasaida", 100), db::FieldDef::of("cdplcontasaida", db::FieldType::Integer),
                     db::FieldDef::text("nmplcontasaida", 100), db::FieldDef::of("cdnatureza", db::FieldType::Integer)});
    ds.open();
    ds.append();
    // Old values put there on purpose: 77 and "ANTES" must be gone once the check has cleared or
    // replaced them.
    ds.field("cdplcontasaida").setInteger(77);
    ds.field("nmplcontasaida").setString("ANTES");
    ds.field("nuplcontasaida").setString(c.digitado);
    db::Field f = ds.field("nuplcontasaida");
    try {
      // "saida" is the suffix of the level, code and name fields; cdnatureza is written without
      // it.
      TModelPlconta::ValidarNuplconta(f, ds, c.natureza, "saida", true);
      // Reached when nothing was refused, so a row that expects an error fails here if the error
      // does not come.
      EXPECT_EQ(c.erro, "") << c.digitado;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(e.what(), c.erro) << c.digitado;
      EXPECT_EQ(e.field(), "nuplcontasaida");
      // Searching with rfind from position 0 matches at the start only. An unknown account goes on
      // to the field checks below and expects code 0 and an empty name.
      if (c.erro.rfind("Código", 0) != 0) continue;  // only the unknown account clears the fields
    }
    EXPECT_EQ(ds.field("cdplcontasaida").asInteger(), c.cd) << c.digitado;
    EXPECT_EQ(ds.field("nmplcontasaida").asString(), c.cd == 2 ? "VENDAS" : c.cd == 5 ? "ALUGUEL" : "") << c.digitado;
    // The nature is checked for accepted accounts: account 2 writes 1 and account 5 writes 2.
    if (c.cd) {
      EXPECT_EQ(ds.field("cdnatureza").asInteger(), c.cd == 2 ? 1 : 2);
    }
  }
}

TEST_F(Validacoes, TheOtherAccountChecksRefuseWithTheirOwnTexts) {
  uitest::FakeSurface tela;
  tela.add("edtnuplconta", platform::widgets::ControlKind::Editor);
  // Types the level code into the fake screen and returns the refusal's text, or an empty one when
  // the account is accepted.
  auto consistir = [&](const std::string& nu, int natureza) {
    tela.setText("edtnuplconta", nu);
    return recusa([&] { TModelPlconta::Consistir(tela, "edtnuplconta", natureza); });
  };
  EXPECT_EQ(consistir("9", 0), "Código 9 inexistente na tabela Plano Contas");
  // A refusal also takes the person back to the box that caused it.
  EXPECT_EQ(tela.focused, "edtnuplconta");
  EXPECT_EQ(consistir("1", 0),
            "Não é possível usar o plano de conta \r1 - RECEITAS.\rÉ uma conta sintética porque possui subitens.");
  // These texts break their lines in other places than those of ValidarNuplconta(), so they are
  // compared whole.
  EXPECT_EQ(consistir("3", 0), "O plano de contas \r3 - SEM NATUREZA\r não está definido a receita e a despesa.");
  EXPECT_EQ(consistir("1.01", 2), "O plano de contas de receita \r1.01 - VENDAS\r não permitido para este lançamento.");
  EXPECT_EQ(consistir("2.01", 1), "O plano de contas de despesa \r2.01 - ALUGUEL\r não permitido para este lançamento.");
  EXPECT_EQ(consistir("2.01", 2), "");

  // An account configured in a record of another table names that record.
  const std::string empresa = str("select nmempresa from empresa where cdempresa=1");
  const std::string lugar = "que está configurado no 'Empresa' ";
  // An unknown code is reported without naming the record; the refusals that follow do name it.
  EXPECT_EQ(recusa([] { TModelPlconta::Consistir("5.5", "empresa", 1, 0); }), "Código 5.5 inexistente na tabela Plano Contas");
  EXPECT_EQ(recusa([] { TModelPlconta::Consistir("1", "empresa", 1, 0); }),
            "Não é possível usar o plano de conta 1 - RECEITAS\r" + lugar + "1 - " + empresa +
                ".\rÉ uma conta sintética porque possui subitens.");
  EXPECT_EQ(recusa([] { TModelPlconta::Consistir("3", "empresa", 1, 0); }),
            "O plano de contas 3 - SEM NATUREZA\r" + lugar + "não está definido a receita e a despesa.");
  EXPECT_EQ(recusa([] { TModelPlconta::Consistir("1.01", "empresa", 1, 2); }),
            "O plano de contas de receita 1.01 - VENDAS\r" + lugar + "não permitido para este lançamento.");
  EXPECT_EQ(recusa([] { TModelPlconta::Consistir("2.01", "empresa", 1, 1); }),
            "O plano de contas de despesa 2.01 - ALUGUEL\r" + lugar + "não permitido para este lançamento.");
  EXPECT_EQ(recusa([] { TModelPlconta::Consistir("2.01", "empresa", 1, 2); }), "");

  // VerificarNatureza() judges an account that is already loaded, so p is selected again for each
  // situation: 6 has no nature, 2 is revenue, 5 is expense.
  TPlConta p;
  p.Select(std::int64_t{6});
  EXPECT_EQ(recusa([&] { TModelPlconta::VerificarNatureza(p, 1); }),
            "Não está definido a natureza (Receita ou Despesa) do plano de contas.");
  p.Select(std::int64_t{2});
  EXPECT_EQ(recusa([&] { TModelPlconta::VerificarNatureza(p, 2); }), "Plano de contas 1.01-VENDAS\r não é de despesa.");
  p.Select(std::int64_t{5});
  EXPECT_EQ(recusa([&] { TModelPlconta::VerificarNatureza(p, 1); }), "Plano de contas 2.01-ALUGUEL\r não é de receita.");
  // Nature 3 does not refuse the expense account that nature 1 refused just before.
  EXPECT_EQ(recusa([&] { TModelPlconta::VerificarNatureza(p, 3); }), "");

  db::Dataset ds;
  ds.defineFields({db::FieldDef::text("nuplconta", 100), db::FieldDef::of("cdplconta", db::FieldType::Integer),
                   db::FieldDef::text("nmplconta", 100)});
  ds.open();
  ds.append();
  EXPECT_EQ(recusa([&] { TModelPlconta::ConfigurarDataset("7.7", ds, 1); }), "Plano de contas 7.7 inexistente.");
  TModelPlconta::ConfigurarDataset("1", ds, 1);  // synthetic accounts pass here
  EXPECT_EQ(ds.field("cdplconta").asInteger(), 1);
  EXPECT_EQ(TModelPlconta::NomedoNivel("2.01"), "ALUGUEL");
  // A level that does not exist gives an empty name, not an error.
  EXPECT_EQ(TModelPlconta::NomedoNivel("8"), "");

  // The controller's check: neither the active flag nor the nature; synthetic only when asked.
  ds.field("nuplconta").setString("1");
  EXPECT_EQ(recusa([&] { TControllerplconta::ValidarNuplconta(ds, "", true, true); }),
            "Não é possível usar o plano de contas 1 - RECEITAS.\rÉ um plano de contas sintético porque possui "
            "subitens.");
  ds.field("nuplconta").setString("1.02");
  // Account 3 is inactive and flagged synthetic; with the third argument false both are let
  // through, and its code and name are filled in.
  TControllerplconta::ValidarNuplconta(ds, "", false, true);
  EXPECT_EQ(ds.field("cdplconta").asInteger(), 3);
  EXPECT_EQ(ds.field("nmplconta").asString(), "ANTIGA");
}

// What start-up installs for the record forms of modules below accounting.
TEST_F(Validacoes, TheRecordFormsReachTheChecksThroughTheInstalledService) {
  // Connects the functions of the ui layer to accounting's checks; the ui:: calls below go through
  // it.
  accounting::instalarServicos();
  db::Dataset ds;
  ds.defineFields({db::FieldDef::text("nuplconta", 100), db::FieldDef::of("cdplconta", db::FieldType::Integer),
                   db::FieldDef::text("nucntcusto", 100), db::FieldDef::of("cdcntcusto", db::FieldType::Integer)});
  ds.open();
  ds.append();
  ds.field("nuplconta").setString("2.01");
  db::Field f = ds.field("nuplconta");
  ui::ValidarNuplconta(f, ds, 2);
  EXPECT_EQ(ds.field("cdplconta").asInteger(), 5);
  // The first 28 characters are exactly "O plano de contas de despesa", enough to tell which check
  // refused.
  EXPECT_EQ(recusa([&] { ui::ValidarNuplconta(f, ds, 1); }).substr(0, 28), "O plano de contas de despesa");
  centro(8, 0, "1", "ADM");
  ds.field("nucntcusto").setString("1");
  ui::ValidarNucntcusto(ds, "", true);
  EXPECT_EQ(ds.field("cdcntcusto").asInteger(), 8);
  EXPECT_EQ(ui::servicosContabeis().NomedoNivelPlconta("1.01"), "VENDAS");
  EXPECT_EQ(ui::servicosContabeis().NomedoNivelCntcusto("1"), "ADM");
}

// The account and cost-centre buttons and checks of item grids: the first
// cost-centre button writes only the level, the second also the code; the
// account button gives the tree the line's nature and the account's check
// refuses another; an emptied cell clears level and code and is refused.
TEST_F(Validacoes, TheItemGridButtonsAndChecksWriteTheLevelAndTheCodeOfTheChosenAccount) {
  accounting::instalarServicos();
  // Stands in for the person at the search window: textos holds the answers in order and chamadas
  // records the searches made.
  uitest::ScriptedPesquisas busca;
  ui::setPesquisas(&busca);
  centro(8, 0, "1", "ADM");
  using Form = ui::TControllerForm;
  db::Dataset ds;
  ds.defineFields({db::FieldDef::text("nuplconta", 100), db::FieldDef::of("cdplconta", db::FieldType::Integer),
                   db::FieldDef::text("nucntcusto", 100), db::FieldDef::of("cdcntcusto", db::FieldType::Integer),
                   db::FieldDef::text("nucntcustoitem", 100),
                   db::FieldDef::of("cdcntcustoitem", db::FieldType::Integer)});
  ds.open();
  ds.append();
  // Leaves the record in browsing state, so the editing() check further down proves that the
  // button itself started the edit.
  ds.post();
  // Two answers for the two clicks that really search. The click without permission and the one
  // while browsing must use up neither.
  busca.textos = {"1", "1"};
  Form::edtnucntcustoPropertiesButtonClick(false, ds, "item");  // the form may not save
  EXPECT_TRUE(busca.chamadas.empty());
  Form::edtnucntcustoPropertiesButtonClick(true, ds, "item");
  EXPECT_TRUE(ds.editing());
  EXPECT_EQ(ds.field("nucntcustoitem").asString(), "1");
  // This button fills in the level and leaves the code empty, unlike the one without the flag,
  // tested below.
  EXPECT_TRUE(ds.field("cdcntcustoitem").isNull());
  ds.post();
  Form::edtnucntcustoPropertiesButtonClick(ds, "item");  // browsing: no search
  // Still a single search in the record, so the click while browsing did not open another.
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"PesquisarSql cntcusto"}));
  ds.edit();
  Form::edtnucntcustoPropertiesButtonClick(ds, "item");
  EXPECT_EQ(ds.field("cdcntcustoitem").asInteger(), 8);

  // The first answer is an expense account and fits the nature asked for, 2; the second is a
  // revenue account and must be refused.
  busca.textos = {"2.01", "1.01"};
  Form::edtnuplcontaPropertiesButtonClick(true, ds, 2);
  EXPECT_EQ(busca.chamadas.back(), "Pesquisar plconta 2");
  EXPECT_EQ(ds.field("nuplconta").asString() + "/" + ds.field("cdplconta").asString(), "2.01/5");
  EXPECT_NE(recusa([&] { Form::edtnuplcontaPropertiesButtonClick(true, ds, 2); }), "") << "a revenue account";
  // The refused choice has not replaced the code of the account accepted before it.
  EXPECT_EQ(ds.field("cdplconta").asInteger(), 5);

  struct Caso {
    bool plconta;
    std::string digitado;
    std::string erro;
    std::string codigo;
  };
  // The rows share one record and depend on their order. Cost centre 9 does not exist, so the 8
  // stored by the first row stays, while an empty text removes it. The double blank in two
  // messages is where the empty text is quoted.
  const Caso casos[] = {
      {false, "1", "", "8"},
      {false, "9", "Centro de Custo 9 inexistente.", "8"},
      {false, "", "Centro de Custo  inexistente.", ""},
      {true, "2.01", "", "5"},
      {true, "", "Plano de contas  inexistente.", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    std::string texto = c.digitado;
    // Starts as true so that an accepted cost centre has to set it to false.
    bool naoAchou = true;
    EXPECT_EQ(recusa([&] {
                if (c.plconta)
                  Form::edrnuplcontaEditPropertiesValidate(ds, texto, 2);
                else
                  Form::edrnucntcustoEditPropertiesValidate(ds, texto, naoAchou);
              }),
              c.erro);
    EXPECT_EQ(ds.field(c.plconta ? "cdplconta" : "cdcntcusto").asString(), c.codigo);
    if (!c.plconta && c.erro.empty()) {
      EXPECT_FALSE(naoAchou);
    }
  }
  // busca is local to this test, so the global pointer to it is removed before it goes out of
  // scope; the installed services are reset as well.
  ui::setPesquisas(nullptr);
  ui::servicosContabeis() = ui::ServicosContabeis();
}

// Saving a root re-applies its nature and active flag down its tree, and the
// synthetic flags from what each account has below it.
TEST_F(Contas, ARootAppliesItsNatureAndActiveFlagToItsWholeTree) {
  // The flags start out wrong on purpose: the root and its child have accounts below them but say
  // "N", and the leaf says "S".
  conta(1, 0, "1", "RAIZ", 2, "N", "N");
  conta(2, 1, "1.01", "PAI", 1, "N");
  conta(3, 2, "1.01.001", "FOLHA", 1, "S");
  conta(4, 0, "2", "OUTRA", 1);
  EXPECT_TRUE(TModelPlconta::AplicarSubitemDuplicataAutpagto(1));
  // Each group is code, nature, synthetic and active flag. "32NN" is account 3 with the root's
  // nature 2, no longer synthetic and now inactive like the root; "41NS" shows that the other tree
  // was not touched.
  EXPECT_EQ(str("select list(cdplconta||cdnatureza||bobloqueio||boativar, ' ') from (select * from plconta "
                "order by cdplconta)"),
            "12SN 22SN 32NN 41NS");
  EXPECT_TRUE(TModelPlconta::AplicarSubitemDuplicataAutpagto(3)) << "not a root: nothing changes";
  // No account has this code, which is the case that returns false.
  EXPECT_FALSE(TModelPlconta::AplicarSubitemDuplicataAutpagto(99));
  TModelPlconta::DesativarBloqueio(1);
  EXPECT_EQ(str("select bobloqueio from plconta where cdplconta=1"), "S") << "it has sub-accounts";
}

// Each posting counts once in every ancestor, whatever the order of the list.
TEST_F(Contas, TheBalanceRollUpCountsEachPostingOnceInEveryAncestor) {
  conta(1, 0, "1", "RAIZ", 2, "S");
  conta(2, 1, "1.01", "PAI", 2, "S");
  conta(3, 2, "1.01.001", "A", 2);
  conta(4, 2, "1.01.002", "B", 2);
  // Fills in just the code, the parent and the balance, which is what the roll-up works with.
  auto item = [](TPlContaList& l, std::int32_t cd, std::int32_t pai, double saldo) {
    TPlConta* c = l.New();
    c->cdplconta = cd;
    c->cdplcontapai = pai;
    c->vlsaldo = core::Currency::fromDouble(saldo);
  };
  TPlContaList analiticas;
  item(analiticas, 3, 2, 100);
  item(analiticas, 4, 2, 50);
  analiticas.GerarRegistrosAscendentes();
  // The list began with two leaves; their parent 2 and the root 1 were added from the chart. Both
  // must show 100 + 50 = 150; a root of 300 would mean the postings were counted twice.
  ASSERT_EQ(analiticas.Count(), 4);
  EXPECT_EQ(analiticas[analiticas.indice(2)].vlsaldo, core::Currency::fromDouble(150));
  EXPECT_EQ(analiticas[analiticas.indice(1)].vlsaldo, core::Currency::fromDouble(150));

  TPlContaList listadas;
  item(listadas, 3, 2, 100);  // the child before its parent
  // Here the parent has a posting of its own, so it must end at 10 + 100 = 110, and the root,
  // which starts at 0, also at 110.
  item(listadas, 2, 1, 10);
  item(listadas, 1, 0, 0);
  listadas.GerarRegistrosAscendentes();
  EXPECT_EQ(listadas[listadas.indice(2)].vlsaldo, core::Currency::fromDouble(110));
  EXPECT_EQ(listadas[listadas.indice(1)].vlsaldo, core::Currency::fromDouble(110));
  // The list's total is the plain sum of its lines, 100 + 110 + 110, so amounts rolled up are
  // included more than once.
  EXPECT_EQ(listadas.vlsaldo(), core::Currency::fromDouble(320));

  // A share of the balances, to four places with halves to the even place.
  TPlContaList parte;
  // Half of 0.0001 is 0.00005, a tie that goes to the even 0; half of 0.0003 is 0.00015, which
  // goes to 0.0002. The negative tie also ends at 0, without a sign.
  for (const char* v : {"0.0001", "0.0003", "-0.0001", "100"}) parte.New()->vlsaldo = core::Currency::parse(v);
  parte.ReduzirSaldoPelaPorcentagem(0.5);
  std::vector<std::string> metades;
  for (const auto& c : parte) metades.push_back(c->vlsaldo.toString());
  EXPECT_EQ(metades, (std::vector<std::string>{"0", "0.0002", "0", "50"}));

  // The statements' export of the list.
  const auto pasta = std::filesystem::path(testkit::testDir()) / "contas_csv";
  std::filesystem::create_directories(pasta);
  // The empty list is refused before the missing file name is noticed; the filled list on the next
  // line reaches that second refusal.
  EXPECT_EQ(recusa([] { TPlContaList().ToCSV(); }), "Não existem registros para serem exportados.");
  EXPECT_EQ(recusa([&] { listadas.ToCSV(); }), "Não foi informado o nome do arquivo.") << "cancelled";
  // The answer has no extension; the file read back below is "saldos.csv", so the export adds it.
  s->person.answerPath(pasta / "saldos");
  // Position 1 holds account 2. Its 110 is replaced by a value with a fraction, to show the
  // decimal comma in the file.
  listadas[1].vlsaldo = core::Currency::parse("10.5");
  listadas.ToCSV();
  // Binary mode keeps the line ends as written, so the comparison below covers the carriage
  // returns too.
  std::ifstream in(pasta / "saldos.csv", std::ios::binary);
  const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The lines keep the order of the list, not that of the codes. Level and name are empty and the
  // nature is 0 because item() did not set them, and each data line ends with a semicolon that the
  // header line does not have.
  EXPECT_EQ(texto,
            "cdplconta;cdplcontapai;cdnatureza;nunivel;nmplconta;vlsaldo\r\n"
            "3;2;0;;;100;\r\n2;1;0;;;10,5;\r\n1;0;0;;;110;\r\n");
  EXPECT_EQ(s->person.messages().back().text, "Exportação concluída.");
}

}  // namespace
}  // namespace orvane::accountingtest
