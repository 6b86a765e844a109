// The record-form controller over real tables: customers (company-bound, codes
// from the CNPJ), payment terms (late numbering), their statuses (a foreign key
// that refuses deletes) and a fixture table opened by number; the form is a
// surface of named controls.
#include <gtest/gtest.h>

#include <chrono>

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/interbase.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/form.h"
#include "ui/search/controller/localizar_equipamento.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/controller/pesquisas.h"

namespace {

namespace db = orvane::platform::db;
namespace widgets = orvane::platform::widgets;
namespace core = orvane::core;
namespace persistence = orvane::persistence;
using orvane::uitest::FakeSurface;
using orvane::uitest::SessionFixture;
using orvane::ui::TControllerForm;
using orvane::ui::TRegistro;
using widgets::ControlKind;

// A record form: its code edit, name edit, panel, tabs and the usual actions.
struct Form {
  // Builds the surface completely before the controller, then configures the query, and creates
  // the controller last because its constructor receives both. Tests that need more actions add
  // them afterwards, before opening a record.
  Form(db::Connection& c, const std::string& tabela, const std::string& exibe, bool porEmpresa, bool bonu = false,
       const std::string& artigo = "o")
      : qry(c) {
    tela.add("edtcodigo", ControlKind::Editor);
    tela.add("edtnm" + tabela, ControlKind::Editor);
    tela.add("pnl", ControlKind::Panel);
    tela.add("tbscadastro", ControlKind::TabSheet);
    tela.add("tbsconsulta", ControlKind::TabSheet);
    tela.add("lblnmstcliente", ControlKind::Label, 1);
    // Tag 1 marks controls that follow editing: the tests expect this panel enabled in edit and
    // disabled while browsing.
    tela.add("pnldados", ControlKind::Panel, 1);
    for (const char* a : {"actnovo", "actabrir", "actsalvar", "acteditar", "actexcluir", "actcancelar", "actprimeiro",
                          "actanterior", "actproximo", "actultimo", "actimprimir"})
      tela.action(a);
    // Tags 2 and 3 are opposites: the tag 2 action is hidden during a new record and visible while
    // browsing, the tag 3 action the other way round.
    tela.action("actgerarboleto", 2);
    tela.action("actconfirmar", 3);
    // Tables whose rows open by code alone use the general select; the others use the select that
    // binds the company too.
    qry.setSql(porEmpresa ? TControllerForm::ConfigurarSelect(tabela) : TControllerForm::ConfigurarSelectGeral(tabela));
    qry.setUpdateTable(tabela);
    reg = std::make_unique<TRegistro>(&tela, tabela, exibe, artigo, qry, "edtcodigo", bonu);
  }
  bool enabled(const std::string& n) const { return tela.at(n).enabled; }
  std::string campo(const std::string& n) { return qry.field(n).asString(); }
  void set(const std::string& n, const std::string& v) { qry.field(n).setString(v); }

  // Declaration order matters: the controller is given the address of the surface and the query,
  // so it comes last and is destroyed first.
  FakeSurface tela;
  db::Query qry;
  std::unique_ptr<TRegistro> reg;
};

class Registro : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Status 1 allows new, change and delete. Customers made by the helper carry it, so their edit
    // and delete actions are not withheld by a status rule.
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo, boalterar, boexcluir) "
         "values (1, 1, 'ATIVO', 'S', 'S', 'S')");
  }
  // Writes straight to the table, bypassing the controller, so it can also play another
  // workstation inserting a row while a form is open.
  void cliente(std::int64_t empresa, std::int64_t codigo, const std::string& nome) {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (:e, :c, :n, 1)",
         {{"e", empresa}, {"c", codigo}, {"n", nome}});
  }
  // Calling back() on an empty list is undefined, so no message reads as an empty string and the
  // comparison simply fails.
  std::string ultimaMensagem() const {
    return person.messages().empty() ? std::string() : person.messages().back().text;
  }
};

TEST_F(Registro, ANewCustomerTakesItsCnpjDigitsAndASecondOneWithTheSameCnpjAGeneratorCode) {
  Form f(conn, "cliente", "Cliente", true);
  ASSERT_TRUE(f.reg->Novo());
  EXPECT_EQ(f.reg->festado, orvane::ui::srnovo);
  EXPECT_EQ(f.qry.state(), db::Dataset::State::Insert);
  EXPECT_FALSE(f.enabled("actnovo"));
  EXPECT_TRUE(f.enabled("actsalvar"));
  // The code is not typed for a new record; saving decides it, so the edit is locked and the focus
  // goes to the name.
  EXPECT_FALSE(f.enabled("edtcodigo"));
  EXPECT_FALSE(f.tela.at("actgerarboleto").visible);
  EXPECT_TRUE(f.tela.at("actconfirmar").visible);
  EXPECT_EQ(f.tela.focused, "edtnmcliente");
  f.set("nmcliente", "  D'ÁVILA COMÉRCIO  ");
  f.set("nucnpj", "12.345.678/0001-95");
  // The reference time comes from the server, in seconds since a fixed instant, because the audit
  // column is compared with it below. Using the test machine's clock would mix two clocks.
  const std::int64_t antes = getInt("select datediff(second from timestamp '2000-01-01 00:00:00' to current_timestamp) "
                                    "from rdb$database");
  ASSERT_TRUE(f.reg->Salvar(true));

  // The code is the CNPJ without punctuation: 12.345.678/0001-95 becomes 12345678000195, which
  // needs a 64-bit field.
  EXPECT_EQ(f.qry.field("cdcliente").asInt64(), 12345678000195);
  EXPECT_EQ(f.reg->festado, orvane::ui::srnavegar);
  EXPECT_EQ(f.qry.state(), db::Dataset::State::Browse);
  EXPECT_EQ(f.tela.text("edtcodigo"), "12345678000195");
  // Trimmed and without accents, apostrophe kept; the values were bound.
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=12345678000195"), "D'AVILA COMERCIO");
  EXPECT_EQ(f.tela.text("pnl"), "Cliente 12345678000195 - D'AVILA COMERCIO - ATIVO");
  // The audit columns carry the server's time, the user and the workstation.
  const std::int64_t gravado = getInt("select datediff(second from timestamp '2000-01-01 00:00:00' to tsinclusao) "
                                      "from cliente where cdcliente=12345678000195");
  // Five seconds allow for the time that passes between reading the clock and saving.
  EXPECT_LE(std::abs(gravado - antes), 5);
  EXPECT_EQ(getInt("select cdusuarioi from cliente where cdcliente=12345678000195"), 1);
  EXPECT_EQ(getInt("select cdcomputadora from cliente where cdcliente=12345678000195"), 1);
  EXPECT_EQ(getInt("select cdempresa from cliente where cdcliente=12345678000195"), 1);
  // Browsing: the record's actions are on, the editing ones off.
  EXPECT_TRUE(f.enabled("actnovo"));
  EXPECT_TRUE(f.enabled("acteditar"));
  EXPECT_TRUE(f.enabled("actexcluir"));
  EXPECT_FALSE(f.enabled("actsalvar"));
  EXPECT_FALSE(f.enabled("actcancelar"));
  EXPECT_TRUE(f.tela.at("actgerarboleto").visible);
  EXPECT_FALSE(f.tela.at("actconfirmar").visible);
  EXPECT_FALSE(f.enabled("pnldados"));
  // Browsing leaves the fields read-only.
  f.qry.edit();
  // The dataset itself does enter edit when called directly, so the protection lies in the fields:
  // assigning one throws until the controller's own Editar is used.
  EXPECT_THROW(f.set("nmcliente", "X"), std::exception);
  // Returns the dataset to browse before the next Novo, since the direct edit above went around
  // the controller.
  f.qry.cancel();

  ASSERT_TRUE(f.reg->Novo());
  f.set("nmcliente", "FILIAL");
  // The digits of this CNPJ are already the first customer's code, so saving must fall back to the
  // generator rather than fail on the key. Both rows stay stored with the same CNPJ.
  f.set("nucnpj", "12.345.678/0001-95");
  ASSERT_TRUE(f.reg->Salvar(true));
  const std::int64_t segundo = f.qry.field("cdcliente").asInt64();
  EXPECT_NE(segundo, 12345678000195);
  EXPECT_GT(segundo, 0);
  EXPECT_EQ(getInt("select count(*) from cliente"), 2);

  // A customer without documents gets a generator code; with short codes on, the
  // CNPJ is not used.
  sessao->empresa.boclientecdreduzido = "S";
  ASSERT_TRUE(f.reg->Novo());
  f.set("nmcliente", "REDUZIDO");
  f.set("nucnpj", "98.765.432/0001-98");
  ASSERT_TRUE(f.reg->Salvar(true));
  // The CNPJ would have given 98765432000198, so a code below one million can only have come from
  // the generator.
  EXPECT_LT(f.qry.field("cdcliente").asInt64(), 1000000);
}

TEST_F(Registro, RecordsOpenByCodeWithTheCompanyBoundAndNavigateWithinIt) {
  cliente(1, 10, "DEZ");
  cliente(1, 20, "VINTE");
  cliente(2, 15, "OUTRA EMPRESA");
  cliente(1, 30, "TRINTA");
  Form f(conn, "cliente", "Cliente", true);

  // Code 15 exists, but in company 2. It is tried first with nothing open and again over an open
  // row, because a failed open must neither show the row nor disturb the one on screen.
  EXPECT_FALSE(f.reg->RegistroAbrir(15));  // another company's row
  ASSERT_TRUE(f.reg->RegistroAbrir(20));
  EXPECT_EQ(f.campo("nmcliente"), "VINTE");
  EXPECT_EQ(f.reg->festado, orvane::ui::srnavegar);
  EXPECT_FALSE(f.reg->RegistroAbrir(15));
  EXPECT_EQ(f.campo("nmcliente"), "VINTE");  // the form keeps its row

  ASSERT_TRUE(f.reg->Proximo());
  EXPECT_EQ(f.campo("cdcliente"), "30");
  // Moving past the last row reports false and stays on 30 instead of leaving the form without a
  // record; Anterior on the first row below reports false as well.
  EXPECT_FALSE(f.reg->Proximo());
  EXPECT_EQ(f.campo("cdcliente"), "30");
  ASSERT_TRUE(f.reg->Anterior());
  EXPECT_EQ(f.campo("cdcliente"), "20");
  ASSERT_TRUE(f.reg->Primeiro());
  EXPECT_EQ(f.campo("cdcliente"), "10");
  EXPECT_FALSE(f.reg->Anterior());
  ASSERT_TRUE(f.reg->Ultimo());
  EXPECT_EQ(f.campo("cdcliente"), "30");
  EXPECT_EQ(f.tela.text("edtcodigo"), "30");

  // The search of "Abrir": a chosen code that does not exist keeps the open row.
  // The customer search opens without its new-record button.
  busca.codigos = {10, 999};
  orvane::ui::registrarPesquisaTabela("cliente", [] { return std::int64_t{30}; });
  // Two searches are registered for the same table with different answers: the plain one gives 30,
  // the one without the new-record button takes 10 from the queue. Opening record 10 proves which
  // one Abrir uses.
  orvane::ui::registrarPesquisaTabelaNovo("cliente", false, [this] { return busca.Localizar("cliente", false, ""); });
  ASSERT_TRUE(f.reg->Abrir());
  EXPECT_EQ(f.campo("cdcliente"), "10");
  // The second queued answer, 999, has no row: Abrir reports it, returns false and puts the open
  // code 10 back into the edit.
  EXPECT_FALSE(f.reg->Abrir());
  EXPECT_EQ(ultimaMensagem(), "Código 999 inexistente na tabela Cliente");
  EXPECT_EQ(f.tela.text("edtcodigo"), "10");
  orvane::ui::removerPesquisaTabela("cliente");
  // A table whose own search is not installed says so.
  EXPECT_THROW(f.reg->Abrir(), core::ValidationError);
}

// Receivables and payables open by their code alone; a row of a company the
// user may not work in is never shown.
TEST_F(Registro, TitlesOpenInTheCompaniesTheUserWorksInOnly) {
  exec("INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'FILIAL', '98.765.432/0001-10')");
  exec("INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (3, 'OUTRO GRUPO', '11.444.777/0001-61')");
  // Gives user 1 access to company 2 and none to company 3; this row alone separates title 102,
  // which opens, from 103, which does not.
  exec("INSERT INTO usuarioempresa (cdusuario, cdempresa, dsskin) VALUES (1, 2, 'Standard')");
  for (const auto& [empresa, codigo] : {std::pair{1, 101}, {2, 102}, {3, 103}})
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata) values (:e, :c, :n)",
         {{"e", std::int64_t{empresa}}, {"c", codigo}, {"n", std::to_string(codigo)}});
  // Runs once with nothing open and once with 101 open, because a refused title must leave the
  // form as it was: empty in the first pass, still on 101 in the second.
  for (const auto& [antes, esperado] : {std::pair{std::int64_t{0}, std::string()}, {std::int64_t{101}, std::string("101")}}) {
    Form f(conn, "duplicata", "Contas a Receber", false);
    if (antes != 0) {
      ASSERT_TRUE(f.reg->RegistroAbrir(antes));
    }
    EXPECT_FALSE(f.reg->RegistroAbrir(103)) << "a company the user has no access to";
    // The state is checked before the field is read, and an empty string stands for no open row,
    // so one comparison serves both passes.
    EXPECT_EQ(f.qry.active() && !f.qry.isEmpty() ? f.campo("cdduplicata") : std::string(), esperado);
    ASSERT_TRUE(f.reg->RegistroAbrir(102));
    // The title belongs to company 2 while the session works in company 1, so access is decided by
    // the user's companies and not by the current one.
    EXPECT_EQ(f.campo("cdempresa"), "2");
  }
}

// Product codes are 32-bit: a typed code beyond that names no product, never
// the product its low 32 bits would give.
TEST_F(Registro, AProductCodeBeyondThirtyTwoBitsOpensNoProduct) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 1, 'UM')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 2, 'DOIS')");
  Form f(conn, "produto", "Produto", true);
  ASSERT_TRUE(f.reg->RegistroAbrir(2));
  // Both values have 1 as their low 32 bits: 4294967297 is 2^32 + 1 and -4294967295 is -2^32 + 1.
  // Narrowed to 32 bits, either would open product 1, "UM"; product 2 is open beforehand so that
  // such a mistake would show in the name.
  for (std::int64_t codigo : {std::int64_t{4294967297}, std::int64_t{-4294967295}}) {
    EXPECT_FALSE(f.reg->RegistroAbrir(codigo)) << codigo;
    EXPECT_EQ(f.campo("nmproduto"), "DOIS") << codigo;
  }
  f.tela.setText("edtcodigo", "4294967297");
  char32_t key = 13;
  // Repeats the check through the typed path, where the code arrives as text. The message must
  // show the full number typed, and the edit goes back to 2.
  f.reg->CodigoKeyPress(key, false);
  EXPECT_EQ(ultimaMensagem(), "Código 4294967297 inexistente na tabela Produto");
  EXPECT_EQ(f.campo("nmproduto"), "DOIS");
  EXPECT_EQ(f.tela.text("edtcodigo"), "2");
}

TEST_F(Registro, TypedCodesOpenOrOfferANewRecordWithThatCode) {
  cliente(1, 10, "DEZ");
  Form f(conn, "cliente", "Cliente", true);
  char32_t key = U'x';
  f.reg->CodigoKeyPress(key, true);
  EXPECT_EQ(key, 0u);  // letters are refused in a code edit

  f.tela.setText("edtcodigo", "10");
  key = 13;
  f.reg->CodigoKeyPress(key, true);
  EXPECT_EQ(key, 0u);
  EXPECT_EQ(f.campo("nmcliente"), "DEZ");

  // Not found with Novo disabled: the error and the open code back.
  f.tela.setText("edtcodigo", "77");
  key = 13;
  // The flag tells whether a new record may be offered. With false, an unknown code ends in an
  // error message and no question.
  f.reg->CodigoKeyPress(key, false);
  EXPECT_EQ(ultimaMensagem(), "Código 77 inexistente na tabela Cliente");
  EXPECT_EQ(f.tela.text("edtcodigo"), "10");

  // Not found with Novo enabled and Yes: a new record with exactly that code.
  f.tela.setText("edtcodigo", "77");
  // Answers are queued before the call because the question is asked and answered inside
  // CodigoKeyPress.
  person.answer(core::ButtonYes);
  key = 13;
  f.reg->CodigoKeyPress(key, true);
  EXPECT_EQ(ultimaMensagem(), "Código 77 inexistente na tabela Cliente.\rDeseja inserí-lo?");
  ASSERT_EQ(f.qry.state(), db::Dataset::State::Insert);
  // The typed code is already in the field before saving, unlike a record started by Novo, whose
  // code is decided on saving.
  EXPECT_EQ(f.qry.field("cdcliente").asInt64(), 77);
  f.set("nmcliente", "SETENTA E SETE");
  f.set("nucnpj", "12.345.678/0001-95");
  ASSERT_TRUE(f.reg->Salvar(true));
  EXPECT_EQ(f.qry.field("cdcliente").asInt64(), 77);  // the typed code wins over the CNPJ

  // A typed code already taken meanwhile is replaced by a generator code.
  f.tela.setText("edtcodigo", "88");
  person.answer(core::ButtonYes);
  key = 13;
  f.reg->CodigoKeyPress(key, true);
  // The row with code 88 appears after the form reserved that code and before it saves. Saving
  // must therefore check the code again instead of relying on the check made when it was typed.
  cliente(1, 88, "OUTRA ESTACAO");
  f.set("nmcliente", "OITENTA E OITO");
  ASSERT_TRUE(f.reg->Salvar(true));
  EXPECT_NE(f.qry.field("cdcliente").asInt64(), 88);
}

TEST_F(Registro, EditAndCancelFollowTheUsersCancellationSetting) {
  cliente(1, 10, "DEZ");
  exec("update usuario set bocancelamento='S' where cdusuario=1");
  // The setting was changed in the table, so the session's user is loaded again; Cancelar is
  // expected to ask because of it.
  ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
  Form f(conn, "cliente", "Cliente", true);
  ASSERT_TRUE(f.reg->RegistroAbrir(10));
  ASSERT_TRUE(f.reg->Editar());
  EXPECT_EQ(f.reg->festado, orvane::ui::sreditar);
  // The consultation page is hidden while editing, which keeps the person on the record, and
  // returns after the cancel below.
  EXPECT_FALSE(f.tela.at("tbsconsulta").visible);
  EXPECT_EQ(f.tela.focused, "edtnmcliente");
  EXPECT_TRUE(f.enabled("pnldados"));
  f.set("nmcliente", "ALTERADO");

  person.answer(core::ButtonNo);
  // Answering No returns false and leaves the dataset in edit, so the caller must not treat the
  // cancel as done. Yes restores the stored name, "DEZ".
  EXPECT_FALSE(f.reg->Cancelar(true));
  EXPECT_EQ(ultimaMensagem(), "Deseja realmente cancelar?");
  EXPECT_EQ(f.qry.state(), db::Dataset::State::Edit);
  person.answer(core::ButtonYes);
  ASSERT_TRUE(f.reg->Cancelar(true));
  EXPECT_EQ(f.campo("nmcliente"), "DEZ");
  EXPECT_EQ(f.qry.state(), db::Dataset::State::Browse);
  EXPECT_TRUE(f.tela.at("tbsconsulta").visible);

  // The edit names another record: asked first; No keeps the open one.
  cliente(1, 20, "VINTE");
  f.tela.setText("edtcodigo", "20");
  person.answer(core::ButtonNo);
  // The code edit says 20 while record 10 is open, so Editar cannot tell which one is meant and
  // asks. No puts 10 back into the edit; Yes opens 20 and starts editing it in the same call.
  EXPECT_FALSE(f.reg->Editar());
  EXPECT_EQ(ultimaMensagem(), "No momento está aberto o registro 10\rvocê gostaria de abrir registro 20 para edição?");
  EXPECT_EQ(f.tela.text("edtcodigo"), "10");
  f.tela.setText("edtcodigo", "20");
  person.answer(core::ButtonYes);
  ASSERT_TRUE(f.reg->Editar());
  EXPECT_EQ(f.campo("nmcliente"), "VINTE");
  f.set("nmcliente", "VINTE E UM");
  ASSERT_TRUE(f.reg->Salvar(true));
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=20"), "VINTE E UM");
  // Saving an edit fills the change columns, time and user. The count is compared with zero since
  // both conditions sit in the where clause.
  EXPECT_GT(getInt("select count(*) from cliente where cdcliente=20 and tsalteracao is not null and cdusuarioa=1"), 0);

  // A record deleted by another workstation cannot be edited.
  exec("delete from cliente where cdcliente=20");
  // The form still holds record 20 in memory, so Editar has to look at the table again to notice
  // that the row is gone.
  EXPECT_THROW(f.reg->Editar(), core::ValidationError);
}

TEST_F(Registro, StatusRowsDecideEditAndDeleteAndNewRecordsTakeTheNewStatus) {
  // Status 2 forbids change but allows delete, so the two actions must be decided separately.
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo, boalterar, boexcluir) "
       "values (1, 2, 'BLOQUEADO', 'N', 'N', 'S')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 5, 'BLOQ', 2)");
  // Status 9 has no row in the status table. A status that cannot be found withholds both edit and
  // delete instead of allowing them.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdstcliente) values (1, 6, 'SEM STATUS', 9)");
  Form f(conn, "cliente", "Cliente", true);
  ASSERT_TRUE(f.reg->RegistroAbrir(5));
  EXPECT_FALSE(f.enabled("acteditar"));
  EXPECT_TRUE(f.enabled("actexcluir"));
  EXPECT_EQ(f.tela.text("lblnmstcliente"), "BLOQUEADO");
  EXPECT_EQ(f.tela.text("pnl"), "Cliente 5 - BLOQ - BLOQUEADO");
  // Editar refuses by itself as well: disabling the action is not enough, since other code can
  // call the method directly.
  EXPECT_THROW(f.reg->Editar(), core::ValidationError);
  ASSERT_TRUE(f.reg->RegistroAbrir(6));
  EXPECT_FALSE(f.enabled("acteditar"));
  EXPECT_FALSE(f.enabled("actexcluir"));

  ASSERT_TRUE(f.reg->Novo());
  // Status 1 is chosen because its row has bonovo 'S', while status 2 has 'N'.
  EXPECT_EQ(f.qry.field("cdstcliente").asInt64(), 1);
  EXPECT_EQ(f.qry.field("boprospeccao").asString(), "N");
}

// The electronic-document status of invoices and CT-e: cancelled, voided and
// unanswered documents can no longer be changed, copied or mailed, a voided
// number not even printed; a CT-e the authority answered is never deleted.
TEST_F(Registro, TheDocumentStatusOfInvoicesAndCteWithholdsTheirActions) {
  // One row of the decision table: a document kind, its status and which actions stay enabled. The
  // copying flag also gives the expected state of the mail action, as both follow the same rule in
  // these cases.
  struct Caso {
    std::string tabela;
    std::string status;
    bool editar, excluir, imprimir, copiar;
  };
  // The two kinds differ in deleting: with status "04" an invoice may still be deleted and a CT-e
  // may not, although both can be edited. A CT-e with no status at all keeps all the checked
  // actions.
  const Caso casos[] = {
      {"cte", "", true, true, true, true},       {"cte", "00", true, false, true, true},
      {"cte", "02", false, false, true, false},  {"cte", "04", true, false, true, true},
      {"cte", "05", false, false, false, false}, {"cte", "96", false, false, true, false},
      {"cte", "97", false, false, true, false},  {"cte", "99", false, false, true, false},
      {"saida", "00", true, true, true, true},   {"saida", "04", true, true, true, true},
      {"saida", "02", false, false, true, false}, {"saida", "05", false, false, false, false},
  };
  int codigo = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela + " " + c.status);
    ++codigo;
    // An empty status in the table above is stored as null, which is how a document without any
    // status looks to the controller.
    exec("insert into " + c.tabela + " (cdempresa, cd" + c.tabela + ", nustdocumento) values (1, :c, :s)",
         {{"c", std::int64_t{codigo}}, {"s", c.status.empty() ? core::Value{} : core::Value{c.status}}});
    Form f(conn, c.tabela, c.tabela == "cte" ? "CT-e" : "Nota Fiscal", true);
    // Copy and mail are not among the form's usual actions. They must exist before the record
    // opens, because opening is what sets their state.
    f.tela.action("actcopiar");
    f.tela.action("actemail");
    ASSERT_TRUE(f.reg->RegistroAbrir(codigo));
    EXPECT_EQ(f.enabled("acteditar"), c.editar);
    EXPECT_EQ(f.enabled("actexcluir"), c.excluir);
    EXPECT_EQ(f.enabled("actimprimir"), c.imprimir);
    EXPECT_EQ(f.enabled("actcopiar"), c.copiar);
    EXPECT_EQ(f.enabled("actemail"), c.copiar);
  }
}

// A product chosen for an item row enters its typed code as its reference
// code when it has one (the typed code is looked up by reference first), else
// as its code; the search gets the calling document's flag and presets.
TEST_F(Registro, AChosenProductEntersTheTypedCodeAsItsReferenceWhenItHasOne) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdcodfornecedor) values (1, 5, 'COM REFERENCIA', 'REF-5')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 6, 'SEM REFERENCIA')");
  std::vector<orvane::ui::TParametroLocalizarProduto> pedidos;
  // Each search takes the next choice from the front: 5 has a reference, 6 has none, and 0 means
  // nothing was chosen. The last call of the test throws before it reaches this list.
  std::vector<std::int64_t> escolhas{5, 6, 0};
  orvane::ui::instalarPesquisaProdutoParametros([&](const orvane::ui::TParametroLocalizarProduto& p) {
    pedidos.push_back(p);
    const std::int64_t c = escolhas.front();
    escolhas.erase(escolhas.begin());
    return c;
  });
  db::Dataset itens;
  itens.defineFields({db::FieldDef::text("cddigitado", 30)});
  itens.open();
  itens.append();
  EXPECT_EQ(TRegistro::ButtonEditProduto("saida", itens, true, "N"), "REF-5");
  EXPECT_EQ(itens.field("cddigitado").asString(), "REF-5");
  ASSERT_EQ(pedidos.size(), 1u);
  // The document name becomes the flag's name with "bo" in front: "saida" gives "bosaida" and
  // "movto" gives "bomovto".
  EXPECT_EQ(pedidos[0].tblorigem, "bosaida");
  EXPECT_TRUE(pedidos[0].novo);
  EXPECT_EQ(pedidos[0].boservico, "N");
  EXPECT_EQ(TRegistro::ButtonEditProduto("movto", itens, false), "6");
  EXPECT_EQ(itens.field("cddigitado").asString(), "6");
  EXPECT_EQ(pedidos[1].tblorigem, "bomovto");
  EXPECT_FALSE(pedidos[1].novo);
  // Nothing chosen leaves the row alone.
  EXPECT_EQ(TRegistro::ButtonEditProduto("movto", itens, false), "");
  EXPECT_EQ(itens.field("cddigitado").asString(), "6");
  // The installed callback captures this test's local variables by reference, so it has to go
  // before they do. Its absence must then raise an error rather than pass for an empty choice.
  orvane::ui::instalarPesquisaProdutoParametros(nullptr);
  EXPECT_THROW(TRegistro::ButtonEditProduto("movto", itens, false), core::ValidationError);
}

// Several products chosen at once fill the current row and a new row each;
// each row's typed code is the one its lookup reads back as that product: the
// reference, else the alternative code, else the code (the code first where
// the company returns it), never a text another product claims first.
TEST_F(Registro, SeveralChosenProductsFillARowEachWithATypedCodeThatNamesThem) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdcodfornecedor, cdalternativo) values "
       "(1, 5, 'A', 'REF-5', 'ALT-5')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo) values (1, 6, 'B', 'ALT-6')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 7, 'C')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo) values (1, 9, 'D', 'ALT-9')");
  // Product 10 has the text "9" as its reference, so typing 9 would find product 10. Product 9 can
  // therefore not be entered by its own code and needs its alternative one.
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdcodfornecedor) values (1, 10, 'E', '9')");
  struct Caso {
    std::int64_t produto;
    bool multiplos;
    const char* reduzido;
    const char* digitado;
  };
  // Product 6 shows the difference between the two modes: a single choice skips its alternative
  // code and gives "6", while the multiple choice gives "ALT-6". With the company's setting at "S"
  // the code comes first, so 5 gives "5", but 9 still gives "ALT-9" because its code is claimed by
  // product 10.
  for (const Caso& c : {Caso{5, false, "N", "REF-5"}, Caso{6, false, "N", "6"}, Caso{9, false, "N", "ALT-9"},
                        Caso{5, true, "N", "REF-5"}, Caso{6, true, "N", "ALT-6"}, Caso{7, true, "N", "7"},
                        Caso{5, true, "S", "5"}, Caso{9, true, "S", "ALT-9"}}) {
    sessao->empresa.boprodutocdreduzidosearch = c.reduzido;
    EXPECT_EQ(TRegistro::CodigoDigitadoDoProduto(c.produto, c.multiplos), c.digitado)
        << c.produto << " " << c.multiplos << " " << c.reduzido;
  }
  sessao->empresa.boprodutocdreduzidosearch = "N";
  db::Dataset itens;
  itens.defineFields({db::FieldDef::text("cddigitado", 30)});
  itens.open();
  std::string pedido;
  orvane::ui::instalarPesquisaProdutosMultiplos([&](const std::string& tblorigem, bool bonovo) {
    pedido = tblorigem + (bonovo ? "+novo" : "");
    // The answer mixes two line endings, and neither may leave a stray character in a code or
    // produce an empty row.
    return std::string("5\r\n6\n7");
  });
  TRegistro::ButtonEditProdutoMultiSelect("pedidomaterial", itens, true);
  EXPECT_EQ(pedido, "bopedidomaterial+novo");
  // The dataset is left on the last product, still unposted: checkBrowseMode below posts it before
  // the three rows are counted. The first code also had to create its own row, as the dataset
  // started empty.
  EXPECT_EQ(itens.field("cddigitado").asString(), "7");
  itens.checkBrowseMode();
  ASSERT_EQ(itens.recordCount(), 3);
  itens.first();
  EXPECT_EQ(itens.field("cddigitado").asString(), "REF-5");
  orvane::ui::instalarPesquisaProdutosMultiplos(nullptr);
}

// An item row's equipment lookup writes the chosen code as its typed code; the
// multi-select one fills the current row and a new row for each further code
// (the dialog separates them by carriage returns), and gives the codes back.
TEST_F(Registro, ChosenEquipmentsGoIntoTheTypedCodeOfARowEach) {
  db::Dataset itens;
  itens.defineFields({db::FieldDef::text("cddigitado", 30)});
  itens.open();
  itens.append();
  itens.field("cddigitado").setString("X");
  itens.post();
  std::int64_t escolhido = 0;
  // The callback reads the local variable by reference, so assigning it later changes what the
  // next search returns.
  orvane::ui::registrarPesquisaTabela("equipamento", [&] { return escolhido; });
  EXPECT_EQ(TRegistro::ButtonEditEquipamento(itens), "");  // nothing chosen: the row is left alone
  EXPECT_EQ(itens.state(), db::Dataset::State::Browse);
  EXPECT_EQ(itens.field("cddigitado").asString(), "X");
  escolhido = 42;
  EXPECT_EQ(TRegistro::ButtonEditEquipamento(itens), "42");
  // The row was posted and browsing, so the lookup put it into edit itself; it leaves the posting
  // to the caller.
  EXPECT_EQ(itens.state(), db::Dataset::State::Edit);
  EXPECT_EQ(itens.field("cddigitado").asString(), "42");
  itens.post();
  orvane::ui::removerPesquisaTabela("equipamento");

  EXPECT_THROW(TRegistro::ButtonEditEquipamentoMultiSelect(itens), core::ValidationError);  // none installed
  // The codes are separated once by a bare carriage return and once by a pair. All come back
  // joined by line feeds alone, the first one replacing the 42 of the current row and the other
  // two adding rows.
  std::string resposta = "7\r8\r\n9";
  orvane::ui::instalarPesquisaEquipamentosMultiplos([&] { return resposta; });
  EXPECT_EQ(TRegistro::ButtonEditEquipamentoMultiSelect(itens), "7\n8\n9");
  itens.checkBrowseMode();
  std::vector<std::string> linhas;
  for (itens.first(); !itens.eof(); itens.next()) linhas.push_back(itens.field("cddigitado").asString());
  EXPECT_EQ(linhas, (std::vector<std::string>{"7", "8", "9"}));
  resposta = "";
  // An empty answer must add no blank row, so the count stays at 3.
  EXPECT_EQ(TRegistro::ButtonEditEquipamentoMultiSelect(itens), "");
  EXPECT_EQ(itens.recordCount(), 3);
  orvane::ui::instalarPesquisaEquipamentosMultiplos(nullptr);
}

// The item grids' product buttons search only while the row inserts or
// edits: the chosen product into a named field, or into the typed code as
// its alternative code, its code when it has none or when that text would
// name another product.
TEST_F(Registro, TheItemGridProductButtonsWriteTheChosenProductWhileTheRowIsEdited) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo) values (1, 5, 'A', 'ALT-5')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 6, 'B')");
  // Product 7's alternative code is "6", which is the code of product 6. Entering that text would
  // name the wrong product, so the expected typed code is "7".
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdalternativo) values (1, 7, 'C', '6')");
  std::vector<std::int64_t> escolhas;
  // Counts the searches opened. The two clicks while browsing must add nothing; the five expected
  // at the end are three typed codes and two choices for the named field.
  int pedidos = 0;
  orvane::ui::instalarPesquisaProdutoParametros([&](const orvane::ui::TParametroLocalizarProduto& p) {
    ++pedidos;
    EXPECT_EQ(p.tblorigem, "");
    const std::int64_t c = escolhas.front();
    escolhas.erase(escolhas.begin());
    return c;
  });
  db::Dataset itens;
  itens.defineFields(
      {db::FieldDef::text("cddigitado", 30), db::FieldDef::of("cdprodutoauxiliar", db::FieldType::BigInt)});
  itens.open();
  itens.append();
  itens.post();
  TControllerForm::edtcddigitadoPropertiesButtonClick(itens);  // browsing: no search
  TControllerForm::edtcdprodutoPropertiesButtonClick(itens, "cdprodutoauxiliar");
  EXPECT_EQ(pedidos, 0);
  itens.edit();
  for (auto [escolhido, digitado] : {std::pair{5, "ALT-5"}, {6, "6"}, {7, "7"}}) {
    escolhas = {escolhido};
    TControllerForm::edtcddigitadoPropertiesButtonClick(itens);
    EXPECT_EQ(itens.field("cddigitado").asString(), digitado) << escolhido;
  }
  escolhas = {0, 6};
  TControllerForm::edtcdprodutoPropertiesButtonClick(itens, "cdprodutoauxiliar");  // nothing chosen
  // A search that chose nothing leaves the field null; writing the returned 0 would look like a
  // product code.
  EXPECT_TRUE(itens.field("cdprodutoauxiliar").isNull());
  TControllerForm::edtcdprodutoPropertiesButtonClick(itens, "cdprodutoauxiliar");
  EXPECT_EQ(itens.field("cdprodutoauxiliar").asInt64(), 6);
  EXPECT_EQ(pedidos, 5);
  orvane::ui::instalarPesquisaProdutoParametros(nullptr);
}

// A data-bound field's lookup: suppliers and carriers through their searches
// without the new-record buttons, accounts as their level number, any other
// table through the generic search; a browsing row goes into edit, and a
// search that chooses nothing leaves the row alone.
TEST_F(Registro, AFieldsLookupWritesTheChosenCodeOrTheAccountsLevelAndCreatesNoPartner) {
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 77, '1.01', 'CAIXA')");
  db::Dataset ds;
  ds.defineFields({db::FieldDef::of("cdfornecedor", db::FieldType::BigInt),
                   db::FieldDef::of("cdtransportadora", db::FieldType::BigInt), db::FieldDef::text("nuplconta", 20),
                   db::FieldDef::of("cdcondpagto", db::FieldType::Integer)});
  ds.open();
  ds.append();
  ds.post();
  std::vector<std::string> abertas;
  // Each table gets two searches with different answers: the one with the new-record button gives
  // 99, the one without gives 20. The 20 found in both fields proves the choice, even where the
  // caller passes true. The name is copied into the callbacks because they run after the loop
  // variable is gone.
  for (const std::string t : {"fornecedor", "transportadora"}) {
    orvane::ui::registrarPesquisaTabela(t, [&abertas, t] {
      abertas.push_back(t + " com Novo");
      return std::int64_t{99};
    });
    orvane::ui::registrarPesquisaTabelaNovo(t, false, [&abertas, t] {
      abertas.push_back(t);
      return std::int64_t{20};
    });
  }
  EXPECT_TRUE(TRegistro::ButtonEdit(ds, "fornecedor", "cdfornecedor", true));
  EXPECT_EQ(ds.state(), db::Dataset::State::Edit);
  EXPECT_TRUE(TRegistro::ButtonEdit(ds, "Transportadora", "cdtransportadora", false));
  EXPECT_EQ(abertas, (std::vector<std::string>{"fornecedor", "transportadora"}));
  EXPECT_EQ(ds.field("cdfornecedor").asInt64(), 20);
  EXPECT_EQ(ds.field("cdtransportadora").asInt64(), 20);
  busca.textos = {"1.01"};
  // The field receives the level number "1.01" and not the account's code 77.
  EXPECT_TRUE(TRegistro::ButtonEdit(ds, "plconta", "nuplconta", false, 2));
  EXPECT_EQ(ds.field("nuplconta").asString(), "1.01");
  busca.codigos = {3, 0};
  EXPECT_TRUE(TRegistro::ButtonEdit(ds, "condpagto", "cdcondpagto", true));
  // The second queued answer is 0, so the call returns false and the field keeps the 3 of the
  // previous choice.
  EXPECT_FALSE(TRegistro::ButtonEdit(ds, "condpagto", "cdcondpagto", true));
  EXPECT_EQ(ds.field("cdcondpagto").asInt64(), 3);
  // Suppliers and carriers do not appear here: their registered searches answered them, and the
  // generic one was never asked.
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar plconta 2", "Localizar condpagto ", "Localizar condpagto "}));
  for (const char* t : {"fornecedor", "transportadora"}) orvane::ui::removerPesquisaTabela(t);
}

TEST_F(Registro, LateNumberingShowsNoCodeUntilSavedAndDeletedCodesGoBackOnlyWhileTheGeneratorStandsAtThem) {
  // The same steps must give the same codes whether each change is written at once or held in a
  // cache until applied.
  for (bool cache : {false, true}) {
    SCOPED_TRACE(cache ? "cached updates" : "writing at once");
    // The second pass would otherwise find the rows of the first. The codes go on from where the
    // generator stands, so the checks compare them with each other and not with fixed numbers.
    exec("delete from condpagto");
    Form f(conn, "condpagto", "Condição de Pagamento", true, false, "a");
    if (cache) f.reg->setSchemaAdapter({&f.qry});
    std::vector<std::int64_t> codigos;
    for (const char* nome : {"A VISTA", "30 DIAS", "60 DIAS"}) {
      ASSERT_TRUE(f.reg->Novo());
      // Until the record is saved, -1 holds the place of the code. The edit shows nothing instead
      // of -1, and the check after the loop makes sure that value never reached the table.
      EXPECT_EQ(f.qry.field("cdcondpagto").asInt64(), -1);
      EXPECT_EQ(f.tela.text("edtcodigo"), "");
      EXPECT_EQ(f.tela.text("pnl"), "Condição de Pagamento - ATIVO") << "no dash before a name not typed yet";
      EXPECT_EQ(f.qry.field("cdstcondpagto").asInt64(), 1);
      f.set("nmcondpagto", nome);
      ASSERT_TRUE(f.reg->Salvar(true));
      codigos.push_back(f.qry.field("cdcondpagto").asInt64());
      EXPECT_GT(codigos.back(), 0);
    }
    EXPECT_EQ(getInt("select count(*) from condpagto where cdcondpagto=-1"), 0);
    EXPECT_EQ(codigos[1], codigos[0] + 1);
    EXPECT_EQ(codigos[2], codigos[1] + 1);

    // The last code goes back to the generator: the next record reuses it.
    person.answer(core::ButtonYes);
    ASSERT_TRUE(f.reg->Excluir());
    // The "a" before the title is the article given to the form, since this title is feminine in
    // Portuguese.
    EXPECT_EQ(ultimaMensagem(), "Tem certeza que deseja excluir\ra Condição de Pagamento " +
                                    std::to_string(codigos[2]) + "?");
    EXPECT_EQ(f.reg->festado, orvane::ui::srvazio);
    EXPECT_FALSE(f.qry.active());
    EXPECT_EQ(f.tela.text("edtcodigo"), "");
    ASSERT_TRUE(f.reg->Novo());
    f.set("nmcondpagto", "DE NOVO");
    ASSERT_TRUE(f.reg->Salvar(true));
    // With codes 1, 2 and 3 for example, 3 is the generator's current value: deleting it steps the
    // generator back, and the next record is 3 again.
    EXPECT_EQ(f.qry.field("cdcondpagto").asInt64(), codigos[2]);

    // A code in the middle is not given back: the generator moved past it.
    ASSERT_TRUE(f.reg->RegistroAbrir(codigos[1]));
    person.answer(core::ButtonYes);
    ASSERT_TRUE(f.reg->Excluir());
    ASSERT_TRUE(f.reg->Novo());
    f.set("nmcondpagto", "OUTRA");
    ASSERT_TRUE(f.reg->Salvar(true));
    // Continuing that example, the generator stands at 3 when 2 is deleted, so 2 stays unused and
    // the new record gets 4. Stepping back here would hand out 3 a second time.
    EXPECT_EQ(f.qry.field("cdcondpagto").asInt64(), codigos[2] + 1);

    // Answering No deletes nothing.
    person.answer(core::ButtonNo);
    EXPECT_FALSE(f.reg->Excluir());
    // Rows 1, 3 and 4 of the example remain after the refused delete.
    EXPECT_EQ(getInt("select count(*) from condpagto"), 3);
  }
}

// Customers are the opposite case to payment terms: the deleted code stays used. Without documents
// the code comes from the generator, so the next customer gets the deleted code plus one even
// though that code was the last one given.
TEST_F(Registro, DeletingACustomerNeverTouchesTheSequence) {
  Form f(conn, "cliente", "Cliente", true);
  ASSERT_TRUE(f.reg->Novo());
  f.set("nmcliente", "UM");
  ASSERT_TRUE(f.reg->Salvar(true));
  const std::int64_t codigo = f.qry.field("cdcliente").asInt64();
  person.answer(core::ButtonYes);
  ASSERT_TRUE(f.reg->Excluir());
  ASSERT_TRUE(f.reg->Novo());
  f.set("nmcliente", "DOIS");
  ASSERT_TRUE(f.reg->Salvar(true));
  EXPECT_EQ(f.qry.field("cdcliente").asInt64(), codigo + 1);
}

TEST_F(Registro, ADeleteRefusedByAForeignKeyNamesTheReferencingTable) {
  exec("insert into stcondpagto (cdstcondpagto, nmstcondpagto) values (7, 'EM USO')");
  // The payment term points at status 7, and this reference is what makes the database refuse the
  // delete. The message names the table by its catalogued title, not by its name in the database.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, cdstcondpagto) values (1, 1, 'A VISTA', 7)");
  for (bool cache : {false, true}) {
    SCOPED_TRACE(cache ? "cached updates" : "writing at once");
    Form f(conn, "stcondpagto", "Status da Condição de Pagamento", false);
    if (cache) f.reg->setSchemaAdapter({&f.qry});
    ASSERT_TRUE(f.reg->RegistroAbrir(7));
    person.clear();
    person.answer(core::ButtonYes);
    EXPECT_FALSE(f.reg->Excluir());
    EXPECT_EQ(ultimaMensagem(),
              "Não é possível excluir o registro porque está vinculado a tabela \r'Condição de Pagamento'");
    EXPECT_EQ(getInt("select count(*) from stcondpagto where cdstcondpagto=7"), 1);
    EXPECT_EQ(f.campo("nmstcondpagto"), "EM USO");
    EXPECT_EQ(f.qry.state(), db::Dataset::State::Browse);
    // With cached updates the delete is first recorded in memory. After the refusal it must be
    // undone there too, or a later save would try it again.
    EXPECT_FALSE(f.qry.hasPendingChanges());
  }
}

// Adds a second connection to the same database, which plays the other workstation, and a retry
// policy whose pauses are recorded instead of waited for. A test can thus hold a row, count the
// attempts and release the row at a chosen pause.
class RegistroBloqueio : public Registro {
 protected:
  void SetUp() override {
    Registro::SetUp();
    cliente(1, 500, "ORIGINAL");
    outra.open(orvane::testkit::settingsFor(file));
    // Replaces the real wait, so the tests do not sleep. It runs between attempts, which makes it
    // the place where the other workstation can finish its change.
    retry.pause = [this](std::chrono::milliseconds d) {
      pausas.push_back(d);
      // The count is compared after adding the current pause, so it is at least 1 and the default
      // 0 never releases the row.
      if (liberarNaPausa == pausas.size() && bloqueio) bloqueio->commit();
    };
  }
  void TearDown() override {
    // The transaction belongs to the second connection, so it ends before that connection closes,
    // and both go before the base class takes the database down.
    bloqueio.reset();
    outra.close();
    Registro::TearDown();
  }
  void bloquear() {
    // The update stays uncommitted, which keeps the row locked. It touches the telephone while the
    // tests change the name, so the conflict is about the row and not about a column.
    bloqueio = std::make_unique<db::Transaction>(outra);
    bloqueio->execute("update cliente set nufone1='(11)1111-1111' where cdcliente=500");
  }
  db::Connection outra;
  std::unique_ptr<db::Transaction> bloqueio;
  db::RetryPolicy retry;
  std::vector<std::chrono::milliseconds> pausas;
  std::size_t liberarNaPausa = 0;
};

TEST_F(RegistroBloqueio, ALockConflictIsRetriedThreeTimesFiveHundredMillisecondsApart) {
  for (bool cache : {true, false}) {
    SCOPED_TRACE(cache ? "cached updates" : "writing at once");
    pausas.clear();
    // Releasing at the second pause lets the third attempt succeed: attempt, pause, attempt,
    // pause, attempt.
    liberarNaPausa = 2;
    Form f(conn, "cliente", "Cliente", true);
    if (cache) f.reg->setSchemaAdapter({&f.qry});
    f.reg->setRetryPolicy(retry);
    ASSERT_TRUE(f.reg->RegistroAbrir(500));
    ASSERT_TRUE(f.reg->Editar());
    f.set("nmcliente", "NOVO NOME");
    // The row is locked after editing has begun, so the conflict meets Salvar and not the opening
    // or Editar.
    bloquear();
    ASSERT_TRUE(f.reg->Salvar(true));
    ASSERT_EQ(pausas.size(), 2u);
    EXPECT_EQ(pausas[0], std::chrono::milliseconds(500));
    EXPECT_EQ(pausas[1], std::chrono::milliseconds(500));
    EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=500"), "NOVO NOME");
    bloqueio.reset();
  }
}

TEST_F(RegistroBloqueio, AFailedApplyKeepsTheEditsAndShowsTheErrorOnce) {
  Form f(conn, "cliente", "Cliente", true);
  f.reg->setSchemaAdapter({&f.qry});
  f.reg->setRetryPolicy(retry);
  ASSERT_TRUE(f.reg->RegistroAbrir(500));
  ASSERT_TRUE(f.reg->Editar());
  f.set("nmcliente", "MINHA EDICAO");
  bloquear();
  // Drops earlier messages so that the count below covers this save alone.
  person.clear();
  // Nobody releases the row here, so the attempts run out after two pauses. Abort means that the
  // person has already seen the error; the single message checked below shows that nothing reports
  // it twice.
  EXPECT_THROW(f.reg->Salvar(true), core::Abort);
  EXPECT_EQ(pausas.size(), 2u);
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Error);
  EXPECT_EQ(person.messages()[0].text,
            "O registro está sendo alterado em outra estação ou janela.\rAguarde a outra alteração terminar e tente "
            "de novo.");
  // Still editing, with the person's value and the change pending.
  EXPECT_EQ(f.qry.state(), db::Dataset::State::Edit);
  EXPECT_EQ(f.campo("nmcliente"), "MINHA EDICAO");
  EXPECT_TRUE(f.qry.hasPendingChanges());
  EXPECT_TRUE(f.enabled("actsalvar"));
  // Once the other workstation is done, saving again writes the edit.
  bloqueio->rollback();
  pausas.clear();
  ASSERT_TRUE(f.reg->Salvar(true));
  // No pause means that the first attempt went through: the earlier failure left nothing behind
  // that blocks the new one.
  EXPECT_TRUE(pausas.empty());
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente=500"), "MINHA EDICAO");
}

TEST_F(Registro, DocumentsOpenByTheirNumberWithinTheCompany) {
  // The doubled quote in the inserts is SQL's way of writing one apostrophe, so the stored number
  // is B'2. Two documents share it, and C-3 belongs to company 2. The table is entered in the
  // catalogue with its title so the form can treat it like the others.
  script(R"(
    CREATE TABLE documentofix (cdempresa BIGINT NOT NULL, cddocumentofix INTEGER NOT NULL,
      nudocumentofix VARCHAR(20), nmdocumentofix VARCHAR(100),
      cdusuarioi INTEGER, cdusuarioa INTEGER, cdcomputadori INTEGER, cdcomputadora INTEGER,
      tsinclusao TIMESTAMP, tsalteracao TIMESTAMP, PRIMARY KEY (cdempresa, cddocumentofix));
    EXECUTE PROCEDURE catalogar_tabela(9991, 'documentofix', 'Documento Fixo');
    INSERT INTO documentofix (cdempresa, cddocumentofix, nudocumentofix, nmdocumentofix) VALUES (1, 1, 'A-1', 'PRIMEIRO');
    INSERT INTO documentofix (cdempresa, cddocumentofix, nudocumentofix, nmdocumentofix) VALUES (1, 2, 'B''2', 'DUPLO 1');
    INSERT INTO documentofix (cdempresa, cddocumentofix, nudocumentofix, nmdocumentofix) VALUES (1, 3, 'B''2', 'DUPLO 2');
    INSERT INTO documentofix (cdempresa, cddocumentofix, nudocumentofix, nmdocumentofix) VALUES (2, 4, 'C-3', 'OUTRA');
  )");
  // The last argument makes the code edit hold the document's number instead of its code.
  Form f(conn, "documentofix", "Documento Fixo", true, true);
  char32_t key = U'-';
  f.reg->CodigoKeyPress(key, false);
  EXPECT_EQ(key, U'-');  // number edits take letters, "-", "." and "/"
  f.tela.setText("edtcodigo", "A-1");
  key = 13;
  f.reg->CodigoKeyPress(key, false);
  EXPECT_EQ(f.campo("nmdocumentofix"), "PRIMEIRO");
  EXPECT_EQ(f.tela.text("edtcodigo"), "A-1");
  // The edit stays enabled with a document open, so the next number can be typed over it.
  EXPECT_TRUE(f.enabled("edtcodigo"));
  EXPECT_EQ(f.tela.text("pnl"), "Documento Fixo A-1 - PRIMEIRO");

  // A number of two documents opens nothing; one of another company is unknown.
  f.tela.setText("edtcodigo", "B'2");
  key = 13;
  f.reg->CodigoKeyPress(key, false);
  // The number typed with a single apostrophe reaches the query intact. Being ambiguous it ends in
  // a message and leaves the open document, whereas the unknown number below ends in an exception
  // with a different text.
  EXPECT_EQ(ultimaMensagem(), "Código B'2 inexistente na tabela Documento Fixo");
  EXPECT_EQ(f.campo("nmdocumentofix"), "PRIMEIRO");
  f.tela.setText("edtcodigo", "C-3");
  key = 13;
  try {
    f.reg->CodigoKeyPress(key, false);
    ADD_FAILURE() << "no error";
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "código C-3 inexistente na tabela Documento Fixo.");
  }
}

TEST_F(Registro, TheRecordInformationBoxShowsWhoInsertedAndChanged) {
  cliente(1, 10, "DEZ");
  // Fixes the insertion time so the text can be compared, and clears the change time. The box must
  // still show the heading for changes, without any heading for a release.
  exec("update cliente set tsinclusao='2026-12-15 09:30:05', cdusuarioi=1, tsalteracao=null where cdcliente=10");
  Form f(conn, "cliente", "Cliente", true);
  ASSERT_TRUE(f.reg->RegistroAbrir(10));
  const std::string nome = getStr("select nmusuario from usuario where cdusuario=1");
  const std::string texto = TRegistro::TextoInformacaoRegistro(f.qry, "cliente");
  // The heading is the first line, centred by 36 blanks on each side; lines are separated by
  // carriage returns alone.
  EXPECT_EQ(texto.substr(0, texto.find('\r')), std::string(36, ' ') + "Inclusão" + std::string(36, ' '));
  EXPECT_NE(texto.find("09:30     " + nome), std::string::npos);
  EXPECT_NE(texto.find("\r\rData            Hora        Usuário               Computador\r15/12/2026 09:30     "),
            std::string::npos);
  EXPECT_NE(texto.find("Alteração"), std::string::npos);
  EXPECT_EQ(texto.find("Liberação"), std::string::npos);
  // The key decides whether the box opens: 122 shows nothing, 123 shows exactly the text built
  // above.
  TRegistro::ExibirInformacaoRegistro(f.qry, 122, "cliente");
  EXPECT_TRUE(person.shownTexts().empty());
  TRegistro::ExibirInformacaoRegistro(f.qry, 123, "cliente");
  ASSERT_EQ(person.shownTexts().size(), 1u);
  EXPECT_EQ(person.shownTexts()[0], texto);
}

TEST(RegistroVerificacoes, PhoneBirthDateAndIntegerChecks) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::text("nufone1", 20), db::FieldDef::of("dtnascimento", db::FieldType::Date),
                   db::FieldDef::of("qtdias", db::FieldType::Integer)});
  ds.open();
  ds.append();
  // A number needs its area code in brackets and four digits on each side of the dash, with an
  // optional blank after the bracket. An empty edit mask counts as no telephone and passes, with
  // or without its trailing blanks.
  const std::vector<std::pair<std::string, bool>> fones = {
      {"(11)3333-4444", true}, {"(11) 3333-4444", true}, {"(  )    -    ", true}, {"(  )    -", true},
      {"", true},              {"(11)3333-444", false}, {"3333-4444", false}, {"(11)33334444", false}};
  for (const auto& [fone, ok] : fones) {
    ds.field("nufone1").setString(fone);
    db::Field f = ds.field("nufone1");
    if (ok) {
      EXPECT_NO_THROW(TRegistro::check_numero_telefone(f)) << fone;
    } else {
      // Caught by hand rather than with EXPECT_THROW because the exception also carries the
      // field's name, which tells the form where to send the person.
      try {
        TRegistro::check_numero_telefone(f);
        ADD_FAILURE() << fone;
      } catch (const core::ValidationError& e) {
        EXPECT_STREQ(e.what(), "Número do telefone preenchido incorretamente.\rFavor corrigir para continuar.");
        EXPECT_EQ(e.field(), "nufone1");
      }
    }
  }
  db::Field nascimento = ds.field("dtnascimento");
  EXPECT_NO_THROW(TRegistro::consistir_data_nascimento(nascimento));  // empty
  // The limit itself is accepted: 1 January 1900 passes and the day before is refused.
  nascimento.setDate(core::Date::fromCivil(1900, 1, 1));
  EXPECT_NO_THROW(TRegistro::consistir_data_nascimento(nascimento));
  nascimento.setDate(core::Date::fromCivil(1899, 12, 31));
  EXPECT_THROW(TRegistro::consistir_data_nascimento(nascimento), core::ValidationError);

  db::Field dias = ds.field("qtdias");
  // Ten digits are accepted and written into the field by the check itself; eleven are refused
  // before anything could overflow a 32-bit integer.
  EXPECT_TRUE(TRegistro::consistir_numero_integer(dias, "1234567890"));
  EXPECT_EQ(dias.asInt64(), 1234567890);
  EXPECT_THROW(TRegistro::consistir_numero_integer(dias, "12345678901"), core::ValidationError);
}

TEST(RegistroVerificacoes, ADuplicateCheckNeverCountsTheRowBeingEdited) {
  db::Dataset ds;
  ds.defineFields({db::FieldDef::text("cddigitado", 20)});
  ds.open();
  for (const char* v : {"A", "B", "C"}) {
    ds.append();
    ds.field("cddigitado").setString(v);
    ds.post();
  }
  ds.first();
  ds.next();  // "B"
  ds.edit();
  // The row being edited holds "B" itself and must not count as its own duplicate, while "C" is
  // found in another row.
  EXPECT_FALSE(TRegistro::existe_campo_repetido(ds, "cddigitado", "B"));
  EXPECT_TRUE(TRegistro::existe_campo_repetido(ds, "cddigitado", "C"));
  // The search has to visit other rows, so this makes sure the dataset is back on the row being
  // edited.
  EXPECT_EQ(ds.field("cddigitado").asString(), "B");
  ds.cancel();
  ds.append();  // a new row: every stored row counts
  EXPECT_TRUE(TRegistro::existe_campo_repetido(ds, "cddigitado", "B"));
  EXPECT_FALSE(TRegistro::existe_campo_repetido(ds, "cddigitado", "D"));
  // The new row is still being inserted after two checks: looking for duplicates must neither post
  // nor discard it.
  EXPECT_EQ(ds.state(), db::Dataset::State::Insert);
}

TEST(RegistroListas, LateNumberingAndKeptCodes) {
  EXPECT_TRUE(TRegistro::Lista_Tabela_menos_um("condpagto"));
  // Table names are compared in any case.
  EXPECT_TRUE(TRegistro::Lista_Tabela_menos_um("PRODUTO"));
  EXPECT_FALSE(TRegistro::Lista_Tabela_menos_um("cliente"));
  EXPECT_TRUE(TRegistro::MantemCodigoExcluido("cliente"));
  EXPECT_FALSE(TRegistro::MantemCodigoExcluido("condpagto"));
  // The flag's name is not always built from the document's own name: "solicitacao" shares the one
  // of "pedidomaterial". A table that is no such document gives an empty text.
  EXPECT_EQ(TRegistro::get_tbl_origem("solicitacao"), "bopedidomaterial");
  EXPECT_EQ(TRegistro::get_tbl_origem("cliente"), "");
}

TEST_F(Registro, SearchQueriesFetchInStepsUnlessTheCompanyAsksForEveryRow) {
  db::Query q(conn);
  sessao->empresa.boallrecords = "N";
  sessao->empresa.nuallrecords = 50;
  // Fetching in steps needs both the caller's request and the company's "N". The step is the
  // company's 50 rows, and the footer and the button to the last row are off, as both would need
  // the complete result.
  TRegistro::ModoBusca m = TRegistro::SetQueryLocalizar(q, true);
  EXPECT_TRUE(m.paginado);
  EXPECT_EQ(m.linhas, 50);
  EXPECT_FALSE(m.rodape);
  EXPECT_FALSE(m.botaoUltimo);
  EXPECT_EQ(q.fetchMode(), db::FetchMode::OnDemand);
  // Without the caller's request the query reads everything at once, and the footer returns.
  m = TRegistro::SetQueryLocalizar(q, false);
  EXPECT_FALSE(m.paginado);
  EXPECT_TRUE(m.rodape);
  EXPECT_EQ(q.fetchMode(), db::FetchMode::All);
  sessao->empresa.boallrecords = "S";
  // The company's "S" wins over the caller: the same request as the first one now fetches every
  // row.
  m = TRegistro::SetQueryLocalizar(q, true);
  EXPECT_FALSE(m.paginado);
  EXPECT_EQ(q.fetchMode(), db::FetchMode::All);
}

}  // namespace
