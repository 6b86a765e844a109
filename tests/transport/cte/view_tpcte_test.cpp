// The CT-e type form offscreen: the defaults of a new type, the header caption,
// the copy under the generator's next code, the menu entry, and the report
// catalogue's vehicle functions installed by the same registration.
#include <QAction>
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"
#include "platform/widgets/verticalgrid.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "transport/cte/view/registro.h"
#include "transport/cte/view/tpcte.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace db = orvane::platform::db;
using orvane::transport::view::Tfrmtpcte;
using State = db::Dataset::State;

// SetUp puts the addresses of the members dtm and roteiro into process-wide slots, where the forms
// under test find their data module and the script that answers dialogs. The slots hold plain
// pointers, so they must be filled before a form is created and emptied before the fixture goes
// away.
class FormularioTpCte : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The data module is opened on the settings of this test's own database file before setDtmmain
    // publishes it, so that it and the SQL helpers work on the same data.
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // Series 1 is the one the types of these tests refer to with cdserie 1.
    exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nusequencia) values (1, 1, 'CTE', '57', 0)");
  }
  // Both slots are emptied before the base class ends the session. Otherwise they would keep
  // pointing at members of a destroyed fixture when the next test starts.
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Gives the text of the last message shown to the person, or an empty string when there was
  // none. The assertions append it, so a refusal by the form explains the failure.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Triggers an action found by its object name. A fatal assertion here returns from this helper
  // only and the calling test goes on, which is why the tests assert the dataset's state or fields
  // afterwards.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // Reads the caption from the label named "pnl". A missing label gives an empty string, so the
  // comparison fails instead of the test crashing on a null pointer.
  std::string cabecalho(QWidget& f) {
    QLabel* l = f.findChild<QLabel*>("pnl");
    return l ? l->text().toStdString() : std::string();
  }
  orvane::persistence::Tdtmmain dtm;
  orvane::uitest::RoteiroDialogo roteiro;
};

TEST_F(FormularioTpCte, UmTipoNovoTemOsOitoPadroesEOCabecalhoAcompanhaONome) {
  Tfrmtpcte form;
  form.show();
  EXPECT_EQ(cabecalho(form), "Tipo CTE");
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  db::Dataset& q = form.qry();
  for (const char* campo : {"cdcteformaimpressao", "cdcteformaemissao", "cdcteformapagamento", "cdctetpservico",
                            "cdctemodal", "cdctetpprevisaoentrega", "cdctetpprevisaoentregah"})
    EXPECT_EQ(q.field(campo).asInt64(), 1) << campo;
  // The eighth default is the only one that is 0 and not 1, and it is compared as text.
  EXPECT_EQ(q.field("cdctefinalidadeemissao").asString(), "0");
  // The expected caption is built from whatever code the new record received, so the test does not
  // depend on a particular number.
  const std::string codigo = q.field("cdtpcte").asString();
  q.field("nmtpcte").setString("NORMAL");
  // Nothing has been saved yet: the caption has to follow the field while the record is still
  // being inserted.
  EXPECT_EQ(cabecalho(form), "Tipo CTE " + codigo + " - NORMAL");
  q.field("cdserie").setInt64(1);
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  // Asking the table and not the form's dataset shows that the row was really written.
  EXPECT_EQ(getStr("select nmtpcte from tpcte where cdempresa=1"), "NORMAL");
}

// The grid: the CT-e's settings in their order, then the taxes under their
// own category; the IBS/CBS situation is listed by number and name.
TEST_F(FormularioTpCte, AGradeMostraOsCamposNaOrdemEOsImpostosNaSuaCategoria) {
  Tfrmtpcte form;
  form.show();
  const orvane::platform::widgets::RecordModel& m = form.grade().model();
  std::vector<std::string> linhas;
  // Category rows get a "# " prefix, so one comparison checks the captions, their order and the
  // place of the category: "# Impostos" must be the fifteenth of the 21 rows.
  for (int r = 0; r < m.rowCount(); ++r)
    linhas.push_back((m.isCategory(r) ? "# " : "") + m.data(m.index(r, 0), Qt::DisplayRole).toString().toStdString());
  const std::vector<std::string> esperadas = {
      "Série", "Forma Impressão", "Forma Emissão", "Forma Pagamento", "Finalidade Emissão", "Tipo Serviço", "Modal",
      "Tipo Tomador", "Tipo de data de Previsao de Entrega", "Tipo de hora de Previsao de Entrega",
      "Produto Predominante", "Observação", "Adicionar informação do subcontratado", "Desconto Extra", "# Impostos",
      "Situação Tributário ICMS", "IBS/CBS", "Alíquota CBS", "Alíquota IBS", "C Class Trib", "CST IBS/CBS"};
  EXPECT_EQ(linhas, esperadas);
  // The row is found by field name, not by position. The lookup stores nucstibscbs but lists
  // nmcstibscbs1, so key and list differ here.
  const auto* cst = m.columnAt(m.rowOf("nucstibscbs"));
  ASSERT_NE(cst, nullptr);
  EXPECT_EQ(cst->lookupKey, "nucstibscbs");
  EXPECT_EQ(cst->lookupList, "nmcstibscbs1");
  // Unlike the lookup above, this one lists the code column itself.
  const auto* icms = m.columnAt(m.rowOf("nusticms"));
  ASSERT_NE(icms, nullptr);
  EXPECT_EQ(icms->lookupList, "nusticms");
  // The picture is optional output; no expectation depends on it.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    form.resize(1366, 700);
    form.grab().save(QString::fromUtf8(dir) + "/tipo-cte.png");
  }
}

TEST_F(FormularioTpCte, CopiarOTipoTresComOGeradorEmOitoDaOTipoOito) {
  // Codes 1 to 7 are taken before the form opens, so the copy of type 3 has to come out as type 8.
  for (int cd = 1; cd <= 7; ++cd)
    exec("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie, cdctemodal, dsobservacao) values (1, :c, :n, 1, "
         "1, 'OBS')",
         {{"c", cd}, {"n", "TIPO" + std::to_string(cd)}});
  Tfrmtpcte form;
  form.show();
  // The copy action works on the record open in the form, so type 3 is opened first.
  ASSERT_TRUE(form.Abrir(3));
  executar(form, "actcopiar");
  ASSERT_EQ(form.qry().field("cdtpcte").asInt64(), 8) << ultima();
  // The copy's name is the source's name followed by the new code: "TIPO3" and 8 give "TIPO38".
  EXPECT_EQ(form.qry().field("nmtpcte").asString(), "TIPO38");
  // The row is already in the table although actsalvar was not triggered: copying saves by itself.
  EXPECT_EQ(getStr("select dsobservacao from tpcte where cdempresa=1 and cdtpcte=8"), "OBS");
  EXPECT_EQ(cabecalho(form), "Tipo CTE 8 - TIPO38");
  // A name of the column's whole width gives way to the copy's code.
  exec("update tpcte set nmtpcte=:n where cdempresa=1 and cdtpcte=3", {{"n", std::string(100, 'T')}});
  // Type 3 has to be opened again, because the form now stands on copy 8 and the long name was
  // written by SQL behind its back.
  ASSERT_TRUE(form.Abrir(3));
  executar(form, "actcopiar");
  ASSERT_EQ(form.qry().field("cdtpcte").asInt64(), 9) << ultima();
  // The source name has 100 characters and the code 9 needs one, so 99 are kept and the result is
  // again 100 long.
  EXPECT_EQ(form.qry().field("nmtpcte").asString(), std::string(99, 'T') + "9");
}

// The report catalogue's "Veículo" functions copy another company's vehicles,
// then give them the owners that company gives them.
TEST_F(FormularioTpCte, OCatalogoImportaOsVeiculosDeOutraEmpresa) {
  namespace fn = orvane::reports::funcoes;
  // Registrations are global to the process. Clearing them first makes sure that what is found
  // below was installed by this registerForms call, even if an earlier test stopped before its own
  // clearing.
  orvane::app::view::clearFormRegistrations();
  orvane::transport::view::registerForms();
  const char* kCopia = "Importar Veículo de outro CNPJ";
  const char* kDonos = "Importar Veículo - transportadora de outro CNPJ";
  // These checks are fatal because the routines are dereferenced further down.
  ASSERT_TRUE(fn::disponivel("Veículo", kCopia));
  ASSERT_TRUE(fn::disponivel("Veículo", kDonos));
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'FILIAL')");
  exec("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (:u, 2, 'Standard')",
       {{"u", orvane::persistence::session().cdusuario()}});
  // The same owner exists in both companies under different codes, 70 in company 2 and 80 in
  // company 1. Only a routine that finds the local counterpart can end with 80; copying the code
  // would give 70.
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucpf) values "
       "(2, 70, 'DONO', 'F', '11122233344')");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, nucpf) values "
       "(1, 80, 'DONO', 'F', '11122233344')");
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, cdtransportadora) values (2, 1, 'AAA1111', 70)");
  orvane::reports::TConsulta c;
  // Company 2 is the source of the import; the session's company 1 receives the vehicles.
  c.DefinirLista("empresa", {"2"});
  EXPECT_EQ((*fn::rotina("Veículo", kCopia))(c), "1 veículo(s) importado(s).");
  // The first routine leaves the owner null on purpose of the split: source code 70 means nothing
  // in company 1, and the second routine fills it in.
  EXPECT_EQ(getInt("select count(*) from veiculo where cdempresa=1 and nuplaca='AAA1111' and cdtransportadora is null"),
            1);
  EXPECT_EQ((*fn::rotina("Veículo", kDonos))(c), "1 veículo(s) atualizado(s).");
  EXPECT_EQ(getInt("select cdtransportadora from veiculo where cdempresa=1 and nuplaca='AAA1111'"), 80);
  orvane::app::view::clearFormRegistrations();
}

TEST_F(FormularioTpCte, OMenuAbreOFormularioDeTipos) {
  orvane::app::view::clearFormRegistrations();
  orvane::transport::view::registerForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  EXPECT_TRUE(catalogo.isBuilt("acttpcte"));
  // rfind with position 0 is a "starts with" test: it returns 0 when the path begins with
  // "Tabelas" and npos otherwise.
  EXPECT_EQ(catalogo.menuPath("acttpcte").rfind("Tabelas", 0), 0u) << catalogo.menuPath("acttpcte");
  const auto* r = orvane::app::view::moduleForm("acttpcte");
  ASSERT_NE(r, nullptr);
  // The form is created without a parent, so no other widget deletes it and the unique_ptr has to
  // own it.
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmtpcte");
  orvane::app::view::clearFormRegistrations();
}

}  // namespace
