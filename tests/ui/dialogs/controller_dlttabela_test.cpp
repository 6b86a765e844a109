// The generic table editor on a real database: defaults of a new row, codes
// from the generator, the code columns' checks, the permissions, the rules of
// particular tables and the company's counters.
#include <gtest/gtest.h>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "persistence/rotina/interbase.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::uitest {
namespace {

using ui::TDltTabela;
using ui::TRecTabela;

// The tests describe a table in a TRecTabela, build a TDltTabela from it and call ConfigurarTabela
// before they touch dados(), the dataset whose field changes, posts and deletes set off the rules
// under test. The fixture supplies three customers and two small tables entered in the catalogue;
// tests that need other columns create and register a table of their own.
class TabelaEditor : public SessionFixture {
 protected:
  // The base SetUp goes first because the statements after it need the session it opens.
  void SetUp() override {
    SessionFixture::SetUp();
    // The customers below are stored with status 1, so that status is created before them.
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo, boalterar, boexcluir) "
         "values (1, 1, 'ATIVO', 'S', 'S', 'S')");
    for (auto [c, n] : {std::pair{10, "ALFA"}, {20, "BETA"}, {30, "GAMA"}})
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, :c, :n, 1)",
           {{"c", std::int64_t{c}}, {"n", std::string(n)}});
    // A detail table of customers with a flag, a price and a required date.
    script(
        "CREATE TABLE tstcontato (cdempresa BIGINT NOT NULL, cdtstcontato INTEGER NOT NULL, cdcliente BIGINT, "
        "nmcliente VARCHAR(100), boativo CHAR(1), vlpreco NUMERIC(18,4), dtinicio DATE NOT NULL, "
        "cdusuarioi INTEGER, cdusuarioa INTEGER, cdcomputadori INTEGER, cdcomputadora INTEGER, "
        "tsinclusao TIMESTAMP, tsalteracao TIMESTAMP, PRIMARY KEY (cdempresa, cdtstcontato));\n"
        "CREATE TABLE tstgeral (cdtstgeral INTEGER NOT NULL PRIMARY KEY, nmtstgeral VARCHAR(100));\n"
        "COMMIT;\n"
        "EXECUTE PROCEDURE catalogar_tabela (790, 'tstcontato', 'Contato de Teste');\n"
        "EXECUTE PROCEDURE catalogar_tabela (791, 'tstgeral', 'Tabela Geral');\n"
        "COMMIT;\n");
  }
  // codigo and nmcodigo name the parent: 20 with "cdcliente" restricts the editor to the rows of
  // customer 20 and gives new rows that value, while 0 with an empty name means no parent.
  // iniciar() runs ahead of the assignments so that they have the last word.
  static TRecTabela opcoes(const std::string& tabela, std::int64_t codigo, const std::string& nmcodigo) {
    TRecTabela r;
    r.iniciar();
    r.nmtabela = tabela;
    r.codigo = codigo;
    r.nmcodigo = nmcodigo;
    return r;
  }
};

TEST_F(TabelaEditor, ANewRowTakesItsDefaultsTheParentAndAGeneratorCode) {
  TDltTabela t(opcoes("tstcontato", 20, "cdcliente"));
  t.ConfigurarTabela();
  ASSERT_TRUE(t.editavel());
  auto& ds = t.dados();
  // The defaults are set by append itself: the parent's code, N for the flag, zero for the price
  // and the database's date for the required date.
  ds.append();
  EXPECT_EQ(ds.field("cdcliente").asInt64(), 20);
  EXPECT_EQ(ds.field("boativo").asString(), "N");
  EXPECT_EQ(ds.field("vlpreco").asCurrency(), core::Currency());
  EXPECT_EQ(ds.field("dtinicio").asDate(), app::TXDataHora::DtBanco());
  // The key is still empty while the row is being typed. It is filled by post, so the code can be
  // read back just after that.
  EXPECT_TRUE(ds.field("cdtstcontato").isNull());
  ds.post();
  const std::int64_t codigo = ds.field("cdtstcontato").asInt64();
  EXPECT_GT(codigo, 0);
  // The company, the user and the time of inclusion were not set by the test; the editor stamped
  // them while saving.
  EXPECT_EQ(getInt("select count(*) from tstcontato where cdempresa=1 and cdcliente=20 and cdtstcontato=:c "
                   "and tsinclusao is not null and cdusuarioi=1",
                   {{"c", codigo}}),
            1);

  // Only the parent's rows are listed.
  exec("insert into tstcontato (cdempresa, cdtstcontato, cdcliente, dtinicio) values (1, 900, 10, current_date)");
  // A second editor reads the table after the insert. It finds the row posted above for customer
  // 20 and leaves out row 900, which belongs to customer 10.
  TDltTabela outro(opcoes("tstcontato", 20, "cdcliente"));
  outro.ConfigurarTabela();
  EXPECT_EQ(outro.dados().recordCount(), 1);
}

TEST_F(TabelaEditor, ACustomerCodeIsCheckedAndFillsOrClearsTheName) {
  TDltTabela t(opcoes("tstcontato", 20, "cdcliente"));
  t.ConfigurarTabela();
  auto& ds = t.dados();
  ds.append();
  // The check runs as the value is set, without waiting for post, and copies the customer's name
  // into nmcliente.
  ds.field("cdcliente").setInt64(30);
  EXPECT_EQ(ds.field("nmcliente").asString(), "GAMA");
  try {
    ds.field("cdcliente").setInt64(999);
    FAIL() << "an unknown customer was accepted";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Código 999 inexistente na tabela Cliente");
  }
  // The refused 999 does not stay in the field; it goes back to 30, the last accepted code.
  EXPECT_EQ(ds.field("cdcliente").asInt64(), 30);
  // Null is accepted without a lookup error and takes the name away with the code.
  ds.field("cdcliente").setNull();
  EXPECT_TRUE(ds.field("nmcliente").isNull());
}

// On the table form a code chosen by its column's search brings the chosen
// row's name into the code's name column; a sender is a customer.
TEST_F(TabelaEditor, AChosenCodeBringsItsNameAndASenderIsACustomer) {
  // The name column is nmremetente and no table is called remetente, so both the search and the
  // name have to come from cliente.
  script(
      "CREATE TABLE tstfrete (cdempresa BIGINT NOT NULL, cdtstfrete INTEGER NOT NULL, cdremetente BIGINT, "
      "nmremetente VARCHAR(100), cdusuarioi INTEGER, cdusuarioa INTEGER, cdcomputadori INTEGER, "
      "cdcomputadora INTEGER, tsinclusao TIMESTAMP, tsalteracao TIMESTAMP, PRIMARY KEY (cdempresa, cdtstfrete));\n"
      "COMMIT;\n"
      "EXECUTE PROCEDURE catalogar_tabela (792, 'tstfrete', 'Frete de Teste');\n"
      "COMMIT;\n");
  std::vector<std::string> buscas;
  ui::registrarPesquisaTabela("cliente", [&buscas] {
    buscas.push_back("cliente");
    return std::int64_t{20};
  });
  TDltTabela t(opcoes("tstfrete", 0, ""));
  // The form mode is chosen before ConfigurarTabela, which prepares the columns.
  t.setFormularioTabela(true);
  t.ConfigurarTabela();
  auto& ds = t.dados();
  ds.append();
  EXPECT_TRUE(t.Localizar("cdremetente"));
  // The registered function holds a reference to the local list, so it is removed while that list
  // still exists. The expectation before it does not stop the test, so the removal also runs when
  // the search fails.
  ui::removerPesquisaTabela("cliente");
  EXPECT_EQ(buscas, std::vector<std::string>{"cliente"});
  EXPECT_EQ(ds.field("cdremetente").asInt64(), 20);
  EXPECT_EQ(ds.field("nmremetente").asString(), "BETA");
}

TEST_F(TabelaEditor, PermissionsRefuseSilentlyAndSomeTablesAreAlwaysReadOnly) {
  // This sets the catalogue's read-only mark that the itcontcliente case relies on.
  exec("update tabela set boreadonly='S' where cdtabela=886");
  // The three flags are what the caller grants; editavel is what the editor should report. The
  // second case shows they are separate: inserting and deleting are refused, yet the table stays
  // editable.
  struct Caso {
    const char* tabela;
    bool inserir, alterar, excluir;
    bool editavel;
  };
  const Caso casos[] = {
      {"tstcontato", true, true, true, true},
      {"tstcontato", false, true, false, true},
      {"tstgeral", true, true, true, false},      // no company column
      {"itcontcliente", true, true, true, false},  // the catalogue says read only
  };
  // One row each in tstcontato and tstgeral, since editing and deleting need a current row to be
  // tried on.
  exec("insert into tstcontato (cdempresa, cdtstcontato, cdcliente, dtinicio) values (1, 1, 20, current_date)");
  exec("insert into tstgeral (cdtstgeral, nmtstgeral) values (1, 'UM')");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    // tstgeral has no cdcliente column, so it is opened without a parent.
    TRecTabela r = opcoes(c.tabela, 20, std::string(c.tabela) == "tstgeral" ? "" : "cdcliente");
    r.boinserir = c.inserir;
    r.boalterar = c.alterar;
    r.boexcluir = c.excluir;
    TDltTabela t(r);
    t.ConfigurarTabela();
    EXPECT_EQ(t.editavel(), c.editavel);
    auto& ds = t.dados();
    // Either reason is enough: the table is read only, or the caller withheld the right to insert.
    if (!c.editavel || !c.inserir) {
      EXPECT_THROW(ds.append(), core::Abort);
    }
    // Nothing is inserted for itcontcliente, so the list may be empty and there would be no row to
    // delete.
    if (!ds.isEmpty()) {
      if (!c.editavel || !c.excluir) {
        EXPECT_THROW(ds.deleteRecord(), core::Abort);
      }
      // Opening the edit proves the permission, and cancel leaves the row unchanged for the next
      // case. A permitted delete is not tried, so row 1 of tstcontato is still there for the
      // second one.
      if (c.editavel && c.alterar) {
        ds.edit();
        ds.cancel();
      }
    }
  }
  // Abort ends the action without a message, so the person must have seen none after the whole
  // loop.
  EXPECT_TRUE(person.messages().empty());
}

TEST_F(TabelaEditor, ABranchBelongsToOneCustomerButItsOwnRowSavesAgain) {
  exec("insert into clientefilial (cdempresa, cdclientefilial, cdcliente) values (1, 30, 10)");
  {
    TDltTabela dono(opcoes("clientefilial", 10, "cdcliente"));
    dono.ConfigurarTabela();
    auto& ds = dono.dados();
    ASSERT_EQ(ds.recordCount(), 1);
    // Saving the row unchanged must pass: the search for another owner of branch 30 may not count
    // the row being saved.
    ds.edit();
    EXPECT_NO_THROW(ds.post());
  }
  TDltTabela outro(opcoes("clientefilial", 20, "cdcliente"));
  outro.ConfigurarTabela();
  auto& ds = outro.dados();
  ds.append();
  // Setting the branch is accepted; the rule is applied at post, when the row's customer and
  // branch are both known.
  ds.field("cdclientefilial").setInt64(30);
  try {
    ds.post();
    FAIL() << "a branch of another customer was accepted";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()),
              "O cliente 30 - GAMA\rjá faz parte como filial no \rcliente 10 - ALFA");
  }
  // The failed post leaves the row open, so the person can choose another branch without typing it
  // again.
  EXPECT_TRUE(ds.editing());
  EXPECT_EQ(getInt("select count(*) from clientefilial"), 1);
}

TEST_F(TabelaEditor, CountersShowTheirSequenceAndRestartOnlyARealOneWithAWholeNumber) {
  script("CREATE SEQUENCE tst_contador_gen;\nCOMMIT;\nALTER SEQUENCE tst_contador_gen RESTART WITH 41;\nCOMMIT;\n");
  exec("insert into empresagenerator (cdempresa, cdempresagenerator, nmempresagenerator, nmgenerator) "
       "values (1, 1, 'PEDIDO', 'TST_CONTADOR_GEN')");
  // The text is no sequence name. The row still has to be listed, and it is used at the end to
  // show that such a name is refused.
  exec("insert into empresagenerator (cdempresa, cdempresagenerator, nmempresagenerator, nmgenerator) "
       "values (1, 2, 'ESTRANHO', 'X; DROP TABLE cliente')");
  TRecTabela r = opcoes("empresagenerator", 0, "");
  // The rights to insert, change and delete are withdrawn, but AlterarContador still works: a
  // counter is changed through its own question and not by editing the row.
  r.boinserir = r.boalterar = r.boexcluir = false;
  TDltTabela t(r);
  t.ConfigurarTabela();
  ASSERT_TRUE(t.modoContador());
  auto& ds = t.dados();
  ASSERT_EQ(ds.recordCount(), 2);
  ds.first();
  // The starting value is read from the database instead of being taken as 41, and the later
  // comparisons use it.
  const std::int64_t atual = persistence::TInterbase::ObterValorGenerator("tst_contador_gen");
  EXPECT_EQ(ds.field("nucontador").asInt64(), atual);
  EXPECT_THROW(ds.edit(), core::Abort);

  t.AlterarContador();  // cancelled: nothing changes
  EXPECT_EQ(persistence::TInterbase::ObterValorGenerator("tst_contador_gen"), atual);
  ASSERT_EQ(person.textDefaults().size(), 1u);  // the box showed the current value
  EXPECT_EQ(person.textDefaults().front(), std::to_string(atual));
  // A fraction typed with a comma and a negative number are both refused, and the sequence is read
  // after each to show that it was not touched.
  for (const char* recusado : {"12,5", "-3"}) {
    person.answerText(recusado);
    EXPECT_THROW(t.AlterarContador(), core::ValidationError) << recusado;
    EXPECT_EQ(persistence::TInterbase::ObterValorGenerator("tst_contador_gen"), atual) << recusado;
  }
  person.answerText("100");
  t.AlterarContador();
  // The new value must appear in the listed row as well as in the sequence, without opening the
  // table again.
  EXPECT_EQ(ds.field("nucontador").asInt64(), 100);
  EXPECT_EQ(persistence::TInterbase::ObterValorGenerator("tst_contador_gen"), 100);
  // To show the 100 the editor had to change a field of a locked dataset; the lock must be back
  // afterwards.
  EXPECT_THROW(ds.edit(), core::Abort);

  ds.next();
  // 5 would be a valid answer, so the refusal that follows is due to the name of the generator.
  person.answerText("5");
  try {
    t.AlterarContador();
    FAIL() << "a name that is no sequence reached the database";
  } catch (const core::ValidationError& e) {
    EXPECT_NE(std::string(e.what()).find("inexistente"), std::string::npos);
  }
  // The customers are still there, so the text stored as a name was not run as a statement.
  EXPECT_GT(getInt("select count(*) from cliente"), 0);
}

TEST_F(TabelaEditor, SealsMustExistUnusedAndAdjustmentTypesOfTheDialogsNature) {
  script(
      "CREATE TABLE tstajuste (cdempresa BIGINT NOT NULL, cdtstajuste INTEGER NOT NULL, cdcliente BIGINT, "
      "cdselobalanca INTEGER, nutpe111ajuste VARCHAR(10), cdtpe111ajuste INTEGER, cdusuarioi INTEGER, "
      "cdusuarioa INTEGER, cdcomputadori INTEGER, cdcomputadora INTEGER, tsinclusao TIMESTAMP, "
      "tsalteracao TIMESTAMP, PRIMARY KEY (cdempresa, cdtstajuste));\n"
      "COMMIT;\nEXECUTE PROCEDURE catalogar_tabela (795, 'tstajuste', 'Ajuste de Teste');\nCOMMIT;\n");
  // Seal 1 has status 1 and is free; seal 2 has status 2, which the message below calls USADO.
  exec("insert into selobalanca (cdempresa, cdselobalanca, cdstselobalanca) values (1, '1', 1)");
  exec("insert into selobalanca (cdempresa, cdselobalanca, cdstselobalanca) values (1, '2', 2)");
  // Another company's seal is none of this company's.
  exec("insert into selobalanca (cdempresa, cdselobalanca, cdstselobalanca) values (2, '3', 1)");
  exec("insert into tpe111ajuste (cdempresa, cdtpe111ajuste, nutpe111ajuste, cdnatureza) values (1, 5, 'SP020', 'C')");
  exec("insert into tpe111ajuste (cdempresa, cdtpe111ajuste, nutpe111ajuste, cdnatureza) values (1, 6, 'SP030', 'D')");
  TRecTabela r = opcoes("tstajuste", 20, "cdcliente");
  // The nature belongs to the dialog's options: C admits credit types and D debit types.
  r.cdnatureza = "C";
  TDltTabela t(r);
  t.ConfigurarTabela();
  auto& ds = t.dados();
  ds.append();
  // Returns the message of the refusal, or an empty string when the value was accepted, so each
  // rule can be tested in one line on the same open row.
  auto recusa = [&](const char* campo, core::Value v) {
    try {
      ds.field(campo).setValue(v);
    } catch (const core::ValidationError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(recusa("cdselobalanca", std::int64_t{9}), "Selo 9 inexistente.");
  // Seal 3 exists in company 2 alone, so it gets the same answer as seal 9, which does not exist.
  EXPECT_EQ(recusa("cdselobalanca", std::int64_t{3}), "Selo 3 inexistente.");
  EXPECT_EQ(recusa("cdselobalanca", std::int64_t{2}), "Selo 2 está no status USADO.");
  EXPECT_EQ(recusa("cdselobalanca", std::int64_t{1}), "");
  EXPECT_EQ(recusa("nutpe111ajuste", std::string("XX")), "Código Tipo E111 XX inexistente.");
  EXPECT_EQ(recusa("nutpe111ajuste", std::string("SP030")), "Código Tipo E111 SP030 é de Débito.\rPermitido somente crédito.");
  EXPECT_EQ(recusa("nutpe111ajuste", std::string("SP020")), "");
  // An accepted number also brings the type's code: SP020 gives 5. Clearing the number below
  // clears the code too.
  EXPECT_EQ(ds.field("cdtpe111ajuste").asInt64(), 5);
  EXPECT_EQ(recusa("nutpe111ajuste", std::string("")), "");
  EXPECT_TRUE(ds.field("cdtpe111ajuste").isNull());
  // The row served just to try values, so it is dropped without being saved.
  ds.cancel();
  // A debit-reversal dialog refuses a credit type.
  r.cdnatureza = "D";
  TDltTabela debito(r);
  debito.ConfigurarTabela();
  debito.dados().append();
  try {
    debito.dados().field("nutpe111ajuste").setValue(core::Value{std::string("SP020")});
    ADD_FAILURE() << "a credit type in a debit dialog";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Código Tipo E111 SP020 é de Crébito.\rPermitido somente dédito.");
  }
  debito.dados().cancel();
}

// A row that refers to a receipt: by code it takes the receipt's issue date,
// total and number; by number the receipt's code (the person picks among
// receipts sharing the number, cancelling leaves the row alone), and a
// number no receipt has is refused.
TEST_F(TabelaEditor, AnOriginReceiptByCodeOrNumberBringsItsDateTotalAndNumber) {
  script(
      "CREATE TABLE tstorigem (cdempresa BIGINT NOT NULL, cdtstorigem INTEGER NOT NULL, cdentradaorigem INTEGER, "
      "nuentradaorigem VARCHAR(20), dtemissao DATE, vltotal NUMERIC(18,4), PRIMARY KEY (cdempresa, cdtstorigem));\n"
      "COMMIT;\nEXECUTE PROCEDURE catalogar_tabela (796, 'tstorigem', 'Origem de Teste');\nCOMMIT;\n");
  // The total is ten times the code, so receipts 5, 6 and 7 are worth 50, 60 and 70 and a wrong
  // pick shows in the total as well as in the date. 6 and 7 share the number 200.
  for (auto [cd, nu, dia] : {std::tuple{5, "100", 1}, {6, "200", 2}, {7, "200", 3}})
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, vltotal) values (1, :c, :n, :d, :t)",
         {{"c", std::int64_t{cd}}, {"n", std::string(nu)}, {"d", core::Date::fromCivil(2026, 3, dia)},
          {"t", std::int64_t{cd * 10}}});
  TDltTabela t(opcoes("tstorigem", 0, ""));
  t.ConfigurarTabela();
  auto& ds = t.dados();
  ds.append();
  // The four linked fields in one string, so a single comparison shows whether a refused entry
  // changed one of them.
  auto linha = [&] {
    return ds.field("cdentradaorigem").asString() + "|" + ds.field("nuentradaorigem").asString() + "|" +
           ds.field("dtemissao").asString() + "|" + ds.field("vltotal").asCurrency().toString();
  };
  ds.field("nuentradaorigem").setString("100");
  EXPECT_EQ(ds.field("cdentradaorigem").asInt64(), 5);
  EXPECT_EQ(ds.field("dtemissao").asDate(), core::Date::fromCivil(2026, 3, 1));
  EXPECT_EQ(ds.field("vltotal").asCurrency(), core::Currency::fromUnits(50));
  const std::string cinco = linha();
  busca.codigos = {7};
  ds.field("nuentradaorigem").setString("200");  // two receipts: the person picks the second
  EXPECT_EQ(ds.field("cdentradaorigem").asInt64(), 7);
  // The count covers both entries: number 100 has a single receipt and was resolved without
  // asking, so the one call is for 200.
  EXPECT_EQ(busca.chamadas.size(), 1u);
  busca.codigos = {-1};
  // Taken before the next two refusals, both of which must leave the row exactly like this.
  const std::string sete = linha();
  EXPECT_THROW(ds.field("nuentradaorigem").setString("200"), core::Abort);  // cancelled
  EXPECT_EQ(linha(), sete);
  try {
    ds.field("nuentradaorigem").setString("999");
    FAIL() << "an unknown receipt number was accepted";
  } catch (const core::ValidationError& e) {
    // rfind with position 0 tests for a prefix; the table's caption after it is left open.
    EXPECT_EQ(std::string(e.what()).rfind("Código 999 inexistente na tabela ", 0), 0u) << e.what();
  }
  EXPECT_EQ(linha(), sete);
  ds.field("cdentradaorigem").setInt64(5);
  // Setting the code gives the same four values as typing number 100 did, so both ways lead to the
  // same row.
  EXPECT_EQ(linha(), cinco);
}

// The quotation statuses the system itself works with stay; a sick note
// counts its days, both ends included, and ends no earlier than it starts.
TEST_F(TabelaEditor, SystemStatusesStayAndASickNoteCountsItsDays) {
  // The statuses may already be there, so they are updated or inserted. 1 and 4 belong to the
  // system and 5 does not.
  for (int c : {1, 4, 5})
    exec("update or insert into storcamento (cdempresa, cdstorcamento, nmstorcamento) values (1, :c, 'S') "
         "matching (cdempresa, cdstorcamento)",
         {{"c", std::int64_t{c}}});
  const std::int64_t antes = getInt("select count(*) from storcamento where cdempresa=1");
  {
    TDltTabela t(opcoes("storcamento", 0, ""));
    t.ConfigurarTabela();
    auto& ds = t.dados();
    for (int c : {1, 4}) {
      // deleteRecord works on the current row, so the test stops here if the status cannot be
      // found; otherwise another one would be deleted.
      ASSERT_TRUE(ds.locate("cdstorcamento", std::int64_t{c}));
      try {
        ds.deleteRecord();
        FAIL() << "status " << c << " was deleted";
      } catch (const core::ValidationError& e) {
        EXPECT_EQ(std::string(e.what()), "Este status não pode ser excluído.\rFaz parte da configuração do sistema.");
      }
    }
    ASSERT_TRUE(ds.locate("cdstorcamento", std::int64_t{5}));
    ds.deleteRecord();
  }
  // The count drops by one, for status 5; the two refused deletions removed nothing.
  EXPECT_EQ(getInt("select count(*) from storcamento where cdempresa=1"), antes - 1);

  TDltTabela t(opcoes("atestadomedico", 7, "cdfuncionario"));
  t.ConfigurarTabela();
  auto& ds = t.dados();
  ds.append();
  ds.field("dtinicio").setDate(core::Date::fromCivil(2026, 2, 27));
  ds.field("dtfinal").setDate(core::Date::fromCivil(2026, 3, 2));
  ds.post();
  // February 2026 has 28 days, so the note covers 27 and 28 February and 1 and 2 March: a
  // difference of three days plus one.
  EXPECT_EQ(ds.field("nudias").asInt64(), 4);
  ds.append();
  ds.field("dtinicio").setDate(core::Date::fromCivil(2026, 3, 3));
  // The end is one day before the start, the smallest step that breaks the rule.
  ds.field("dtfinal").setDate(core::Date::fromCivil(2026, 3, 2));
  try {
    ds.post();
    FAIL() << "a sick note ending before it starts was saved";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Data final não pode ser menor do que a data inicial.");
  }
  // Just the first note was stored.
  EXPECT_EQ(getInt("select count(*) from atestadomedico where cdfuncionario=7"), 1);
}

// The tree is built from the text alone, so these tests need neither the fixture nor a session.
TEST(TabelaLog, TheTreeListsTheDocumentsColumnsOrNothing) {
  // Gives the caption of a column, or an empty string when there is none; in that case the tree
  // shows the column's own name, as with vltotal below.
  auto exibir = [](const std::string& n) { return n == "nmcliente" ? std::string("Cliente") : std::string(); };
  const auto a = ui::MontarArvoreLog("logpedido", R"({"pedido":{"nmcliente":"D\"Ávila","vltotal":12.5}})", exibir);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->raiz, "pedido");
  // The JSON value is D"Ávila with an escaped quote; the quote is left out of the text shown.
  EXPECT_EQ(a->itens, (std::vector<std::string>{"Cliente: DÁvila", "vltotal: 12.5"}));
  // The root key must be the log table's name without "log", here saida, but the caption may
  // differ from it: nota fiscal.
  EXPECT_EQ(ui::MontarArvoreLog("logsaida", R"({"saida":{"a":"1"}})", exibir)->raiz, "nota fiscal");
  // Four ways to get no tree: text that is not JSON, a root key of another table, a root that
  // holds a string instead of columns, and an empty text.
  for (const char* texto : {"não é json", R"({"saida":{"a":1}})", R"({"pedido":"texto"})", ""})
    EXPECT_FALSE(ui::MontarArvoreLog("logpedido", texto, exibir)) << texto;
  // A damaged row nesting a column's value a hundred thousand levels deep
  // leaves the tree empty instead of taking the dialog down.
  const std::string fundo = R"({"pedido":{"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}}";
  EXPECT_FALSE(ui::MontarArvoreLog("logpedido", fundo, exibir));
  // A value holding a short list is still shown.
  EXPECT_EQ(ui::MontarArvoreLog("logpedido", R"({"pedido":{"a":[1,2]}})", exibir)->itens,
            (std::vector<std::string>{"a: [1,2]"}));
}

TEST(TabelaLog, RevisionAndLogTablesAreNamedExactly) {
  TRecTabela r;
  // logsaida counts as both a log and a revision table, while ordservrevisao is a revision table
  // without being a log. The names are compared with their case, so LOGSAIDA is neither.
  for (auto [nome, log, revisao] : {std::tuple{"logsaida", true, true}, {"ordservrevisao", false, true},
                                    {"LOGSAIDA", false, false}, {"itcontcliente", false, false}}) {
    r.nmtabela = nome;
    EXPECT_EQ(r.TabelasLog(), log) << nome;
    EXPECT_EQ(r.TabelasRevisao(), revisao) << nome;
  }
}

}  // namespace
}  // namespace orvane::uitest
