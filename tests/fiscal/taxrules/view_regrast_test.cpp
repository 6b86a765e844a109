// The tax-rule form offscreen over a real database copy: the refusals as a
// line is typed and before rule and lines are posted, a new rule saved with
// its lines and ST rows in one go, a rule typed by clicks and keys, a save the
// database refuses, the copy of a rule, and the form's place in the main
// window.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "session/classe/catalogo.h"
#include "session/classe/formulario.h"
#include "session/view/formularios.h"
#include "database/schema.h"
#include "fiscal/taxrules/view/regrast.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/gridmodel.h"
#include "tests/support/qt_hands.h"
#include "tests/ui/fixture.h"

namespace {

namespace db = orvane::platform::db;
using orvane::fiscal::view::TfrmRegrast;
using State = db::Dataset::State;

// With ORVANE_SCREENSHOT_DIR set, the form is saved there as a picture.
void foto(QWidget& w, const char* nome) {
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + nome + ".png");
}

class FormularioRegrast : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // CFOP 5949 ended: the session's list carries it as deactivated.
    exec("update cfop set boativar='N' where cdcfop=5949");
    sessao->cfop.Ler("", false);
    sessao->stipi.Ler("");
    sessao->stpis.Ler("");
    sessao->stcofins.Ler("");
    // A company of ICMS regime 1 unless a case says otherwise.
    sessao->empresa.cdtpregimetributario = "3";
    // The main data module's lookup lists over this database.
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  void executar(TfrmRegrast& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // "Novo" with a name, and a line added through the grid's toolbar.
  void novaRegra(TfrmRegrast& f, const char* nome) {
    executar(f, "actnovo");
    ASSERT_EQ(f.qry().state(), State::Insert) << ultima();
    f.qry().field("nmregrast").setString(nome);
  }
  // A line the checks accept: ICMS 00 at 18; for an exit CFOP IPI 99, PIS
  // and COFINS 01, for an entry CFOP IPI 49, PIS and COFINS 50.
  void linhaValida(TfrmRegrast& f, int cfop = 5102) {
    const bool entrada = cfop < 5000;
    executar(f, "actitregrastinserir");
    db::Query& it = f.qrydetail();
    ASSERT_EQ(it.state(), State::Insert) << ultima();
    it.field("cdcfop").setInteger(cfop);
    it.field("nusticms").setString("00");
    it.field("alicms").setDouble(18);
    it.field("nustipi").setString(entrada ? "49" : "99");
    it.field("nustpis").setString(entrada ? "50" : "01");
    it.field("alpis").setDouble(1.65);
    it.field("nustcofins").setString(entrada ? "50" : "01");
    it.field("alcofins").setDouble(7.6);
  }
  void linhaST(TfrmRegrast& f, int cduf, double almva) {
    executar(f, "actitregrastmvainserir");
    db::Query& st = f.qryitregrastmva();
    ASSERT_EQ(st.state(), State::Insert) << ultima();
    st.field("cduf").setInteger(cduf);
    st.field("alicmssubtrib").setDouble(18);
    st.field("almva").setDouble(almva);
  }
  // Types a value into a cell of the lines grid as the person does.
  bool digitar(TfrmRegrast& f, const char* campo, const char* texto) {
    auto& m = f.tbv()->model();
    const int col = m.columnOf(campo);
    EXPECT_GE(col, 0) << campo;
    const int row = m.currentRow();
    EXPECT_GE(row, 0);
    return m.setData(m.index(row, col), QString::fromUtf8(texto), Qt::EditRole);
  }
  // Rule 12 "Venda SP": two lines, the first with two ST rows, the second with one.
  void regra12() {
    script("INSERT INTO regrast (cdempresa, cdregrast, nmregrast) VALUES (1, 12, 'Venda SP');"
           "INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, nustipi, nustpis, nustcofins, "
           "alicms, alipi, alpis, alcofins, borecuperaicms, borecuperaipi, borecuperapis, borecuperacofins) VALUES "
           "(1, 120, 12, 5102, '00', '99', '01', '01', 18, 0, 1.65, 7.6, 'N', 'N', 'N', 'N');"
           "INSERT INTO itregrast (cdempresa, cditregrast, cdregrast, cdcfop, nusticms, nustipi, nustpis, nustcofins, "
           "alicms, alipi, alpis, alcofins, borecuperaicms, borecuperaipi, borecuperapis, borecuperacofins, cduf) "
           "VALUES (1, 121, 12, 6102, '10', '99', '01', '01', 12, 0, 1.65, 7.6, 'N', 'N', 'N', 'N', 33);"
           "INSERT INTO itregrastmva (cdempresa, cditregrastmva, cditregrast, cduf, alicmssubtrib, almva) VALUES "
           "(1, 1200, 120, 35, 18, 40);"
           "INSERT INTO itregrastmva (cdempresa, cditregrastmva, cditregrast, cduf, alicmssubtrib, almva) VALUES "
           "(1, 1201, 120, 33, 20, 45);"
           "INSERT INTO itregrastmva (cdempresa, cditregrastmva, cditregrast, cduf, alicmssubtrib, almva) VALUES "
           "(1, 1210, 121, 33, 20, 50);");
  }
  std::string regraEmTexto(int cdregrast) {
    return getStr(
        "select list(i.cdcfop || ':' || i.nusticms || ':' || coalesce(m.cduf, 0) || ':' || coalesce(cast(m.almva as integer), 0), "
        "',') from (select * from itregrast where cdempresa=1 and cdregrast=:r order by cditregrast) i "
        "left join itregrastmva m on m.cdempresa=i.cdempresa and m.cditregrast=i.cditregrast",
        {{"r", cdregrast}});
  }

  orvane::persistence::Tdtmmain dtm;
};

// A new rule is refused without a name, when saved and when a line is added
// to it; with a name, the first line posts the rule (which stays in edit),
// the new line and ST row get their codes and defaults, and one "Salvar"
// writes rule, line and ST row, the line under the rule's new code.
TEST_F(FormularioRegrast, ANewRuleNeedsANameAndIsSavedWithItsLinesAndStRows) {
  TfrmRegrast form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "nome é um campo obrigatório.");
  EXPECT_EQ(form.qry().state(), State::Insert) << "the rule stays on screen";
  person.clear();
  executar(form, "actitregrastinserir");
  EXPECT_EQ(ultima(), "nome é um campo obrigatório.") << "the rule is posted before its first line";
  EXPECT_FALSE(form.qrydetail().editing());
  EXPECT_EQ(getInt("select count(*) from regrast"), 0);

  form.qry().field("nmregrast").setString("Venda SP");
  executar(form, "actitregrastmvainserir");
  EXPECT_FALSE(form.qryitregrastmva().editing()) << "no ST row without a line";
  linhaValida(form);
  db::Query& it = form.qrydetail();
  EXPECT_EQ(form.qry().state(), State::Edit) << "posted and still being edited";
  EXPECT_EQ(form.qry().pendingCount(), 1) << "the rule waits for the save";
  EXPECT_EQ(it.field("cdregrast").asInt64(), form.qry().field("cdregrast").asInt64());
  EXPECT_GT(it.field("cditregrast").asInt64(), 0);
  EXPECT_EQ(it.field("borecuperaicms").asString() + it.field("borecuperaipi").asString() +
                it.field("borecuperapis").asString() + it.field("borecuperacofins").asString(),
            "NNNN");
  EXPECT_EQ(it.field("alipi").asDouble(), 0);
  linhaST(form, 35, 40);
  EXPECT_EQ(it.state(), State::Browse) << "the line is posted before its ST row";
  EXPECT_EQ(form.qryitregrastmva().field("cditregrast").asInt64(), it.field("cditregrast").asInt64());
  EXPECT_GT(form.qryitregrastmva().field("cditregrastmva").asInt64(), 0);
  EXPECT_EQ(getInt("select count(*) from regrast"), 0) << "nothing is written before the save";
  // A second line with its own ST row: the rows typed under each line wait
  // together, the grid showing those of the line chosen.
  linhaValida(form, 6102);
  linhaST(form, 33, 45);
  form.qryitregrastmva().post();
  it.first();
  EXPECT_EQ(form.qryitregrastmva().recordCount(), 1);
  EXPECT_EQ(form.qryitregrastmva().field("cduf").asInteger(), 35);
  EXPECT_EQ(form.tbvitregrastmva()->model().rowCount(), 1);
  foto(form, "regrast-nova");
  // A line deleted goes with its ST rows.
  linhaValida(form, 6108);
  linhaST(form, 41, 30);
  form.qryitregrastmva().post();
  executar(form, "actitregrastexcluir");
  EXPECT_EQ(it.recordCount(), 2);

  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  const std::int64_t cd = form.qry().field("cdregrast").asInt64();
  EXPECT_GT(cd, 0);
  EXPECT_EQ(getStr("select nmregrast from regrast where cdempresa=1 and cdregrast=:r", {{"r", cd}}), "Venda SP");
  EXPECT_EQ(regraEmTexto(static_cast<int>(cd)), "5102:00:35:40,6102:00:33:45");
  EXPECT_EQ(getInt("select count(*) from itregrast where cdusuarioi=1 and tsinclusao is not null and "
                   "tsalteracao is not null"),
            2);
  EXPECT_EQ(form.qrydetail().recordCount(), 2) << "the saved rule shows its lines";
  EXPECT_EQ(form.qryitregrastmva().recordCount(), 1) << "and the current line its ST row";
}

// Values typed into the lines grid: the CFOP must exist and be active, and a
// situation code must go with the direction of the line's CFOP. A refused
// value leaves the field as it was and the person reads why.
// The lines grid: each column under its band with its caption, in the order the user
// reads them.
TEST_F(FormularioRegrast, TheLinesGridShowsItsColumnsUnderTheirBands) {
  TfrmRegrast form;
  const std::vector<std::array<std::string, 3>> esperadas = {
      {"cdcfop", "CFOP", "CFOP"},
      {"nusticms", "ICMS", "Situação Tributária"},
      {"alicms", "ICMS", "Alíquota"},
      {"borecuperaicms", "ICMS", "Recupera"},
      {"alicmsred", "ICMS", "% Redução"},
      {"nustipi", "IPI", "Situação Tributária"},
      {"alipi", "IPI", "Alíquota"},
      {"borecuperaipi", "IPI", "Recupera"},
      {"boipibcicms", "IPI", "IPI na Base ICMS"},
      {"nustpis", "PIS", "Situação Tributária"},
      {"alpis", "PIS", "Alíquota"},
      {"borecuperapis", "PIS", "Recupera"},
      {"nustcofins", "COFINS", "Situação Tributária"},
      {"alcofins", "COFINS", "Alíquota"},
      {"borecuperacofins", "COFINS", "Recupera"},
      {"cdtpregimeitregrast", "Tipo", "Regime"},
      {"cdbccalculocredito", "BC Crédito", "BC Crédito"},
      {"cduf", "UF", "UF"},
      {"alicmsdestino", "Difal", "% IICMS Destino"},
      {"alfcp", "Difal", "% FCP"},
  };
  const auto& cols = form.tbv()->columns();
  ASSERT_EQ(cols.size(), esperadas.size());
  for (std::size_t i = 0; i < cols.size(); ++i) {
    EXPECT_EQ(cols[i].field, esperadas[i][0]) << i;
    EXPECT_EQ(cols[i].band, esperadas[i][1]) << cols[i].field;
    EXPECT_EQ(cols[i].caption, esperadas[i][2]) << cols[i].field;
  }
}

TEST_F(FormularioRegrast, ACfopOrASituationCodeIsRefusedAsItIsTyped) {
  struct Caso {
    const char* cfop;  // typed first ("" none)
    const char* campo;
    const char* valor;
    const char* recusa;  // "" accepted
  };
  const Caso casos[] = {
      {"", "cdcfop", "9999", "CFOP inexistente."},
      {"", "cdcfop", "5949", "CFOP está desativado."},
      {"", "cdcfop", "1102", ""},
      {"1102", "nustipi", "50", "Situação tributária de ipi 50 é de saída.\rNão pode ser lançada em cfop de entrada."},
      {"1102", "nustpis", "01", "Situação tributária de pis 01 é de saída.\rNão pode ser lançada em cfop de entrada."},
      {"5102", "nustipi", "00", "Situação tributária de ipi 00 é de entrada.\rNão pode ser lançada em cfop de saída."},
      {"5102", "nustcofins", "50",
       "Situação tributária de cofins 50 é de entrada.\rNão pode ser lançada em cfop de saída."},
      {"1102", "nustipi", "00", ""},
      {"5102", "nustpis", "01", ""},
      {"", "nustipi", "50", ""},  // without a CFOP any code passes
  };
  TfrmRegrast form;
  form.show();
  novaRegra(form, "ENTRADAS");
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.campo) + "=" + c.valor + " cfop " + c.cfop);
    executar(form, "actitregrastinserir");
    db::Query& it = form.qrydetail();
    ASSERT_EQ(it.state(), State::Insert) << ultima();
    if (*c.cfop) {
      ASSERT_TRUE(digitar(form, "cdcfop", c.cfop)) << ultima();
    }
    person.clear();
    const bool aceito = digitar(form, c.campo, c.valor);
    EXPECT_EQ(aceito, !*c.recusa);
    EXPECT_EQ(ultima(), c.recusa);
    EXPECT_EQ(it.field(c.campo).asString(), *c.recusa ? "" : c.valor);
    if (*c.recusa) {
      const auto& cols = form.tbv()->columns();
      const int atual = form.tbv()->view()->currentIndex().column();
      ASSERT_GE(atual, 0);
      EXPECT_EQ(cols[static_cast<std::size_t>(atual)].field, c.campo) << "the refused field has the focus";
    }
    it.cancel();
  }
}

// A line before it is posted: the CFOP, then the ICMS, IPI, PIS and COFINS
// fields in that order, the rate against the PIS and COFINS codes and their
// pairing; for a company of ICMS regime 2 the empty IPI, PIS and COFINS codes
// are given first.
TEST_F(FormularioRegrast, ALineIsCheckedInOrderBeforeItIsPosted) {
  struct Caso {
    const char* nome;
    const char* regime;  // the company's tax regime ("1": ICMS regime 2)
    int cfop;
    std::vector<std::pair<const char*, const char*>> campos;  // set over a valid line ("" clears)
    const char* recusa;                                     // "" posted
    const char* codigos = "";                               // IPI, PIS and COFINS codes after the post
  };
  const Caso casos[] = {
      {"no CFOP", "3", 5102, {{"cdcfop", ""}}, "cfop é um campo obrigatório."},
      {"no ICMS code", "3", 5102, {{"nusticms", ""}}, "situação tributária icms é um campo obrigatório."},
      {"no IPI code, ICMS regime 1", "3", 5102, {{"nustipi", ""}}, "situação tributária ipi é um campo obrigatório."},
      {"no COFINS flag", "3", 5102, {{"borecuperacofins", ""}}, "recupera cofins é um campo obrigatório."},
      {"PIS rate missing", "3", 5102, {{"alpis", "0"}},
       "Alíquota do PIS é um campo obrigatório para a Situação Tributária 01."},
      {"PIS rate not due", "3", 5102, {{"nustpis", "04"}},
       "Alíquota do PIS não deve ser preenchida para a Situação Tributária 04."},
      {"COFINS rate missing", "3", 5102, {{"alcofins", "0"}},
       "Alíquota do COFINS é um campo obrigatório para a Situação Tributária 01."},
      {"PIS and COFINS apart", "3", 5102, {{"alcofins", "3"}, {"alpis", "1,65"}},
       "Alíquota do PIS está como 1,65 mas a alíquota do COFINS não está como 7,6."},
      {"ICMS regime 2, exit", "1", 5102, {{"nustipi", ""}, {"nustpis", ""}, {"nustcofins", ""}}, "", "99/49/49"},
      {"ICMS regime 2, entry", "1", 1102, {{"nustipi", ""}, {"nustpis", ""}, {"nustcofins", ""}, {"alpis", "0"},
                                      {"alcofins", "0"}},
       "Alíquota do PIS é um campo obrigatório para a Situação Tributária 98.", "49/98/98"},
      {"ICMS regime 2 keeps codes", "1", 5102, {{"nustipi", "50"}}, "", "50/01/01"},
      {"a valid line", "3", 5102, {}, "", "99/01/01"},
  };
  TfrmRegrast form;
  form.show();
  novaRegra(form, "SAIDAS");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    sessao->empresa.cdtpregimetributario = c.regime;
    linhaValida(form, c.cfop);
    db::Query& it = form.qrydetail();
    for (const auto& [campo, valor] : c.campos) it.field(campo).setAsString(valor);
    std::string recusa;
    try {
      it.post();
    } catch (const std::exception& e) {
      recusa = e.what();
    }
    EXPECT_EQ(recusa, c.recusa);
    if (*c.codigos) {
      EXPECT_EQ(it.field("nustipi").asString() + "/" + it.field("nustpis").asString() + "/" +
                    it.field("nustcofins").asString(),
                c.codigos);
    }
    if (it.editing()) it.cancel();
    else it.deleteRecord();
  }
}

// The database refuses an ST row as the save writes it: nothing of the rule
// is written, the person reads why, and rule, line and ST row stay pending
// for correction; corrected, the same save writes them all.
TEST_F(FormularioRegrast, ASaveTheDatabaseRefusesWritesNothingAndKeepsTheChanges) {
  script("CREATE EXCEPTION e_mva 'A margem de valor agregado passa de 100%.'");
  script("SET TERM ^ ;\nCREATE TRIGGER itregrastmva_mva FOR itregrastmva BEFORE INSERT OR UPDATE AS "
         "BEGIN IF (NEW.almva > 100) THEN EXCEPTION e_mva; END^\nSET TERM ; ^");
  TfrmRegrast form;
  form.show();
  novaRegra(form, "VENDA ST");
  linhaValida(form);
  linhaST(form, 35, 150);
  person.clear();
  executar(form, "actsalvar");
  EXPECT_NE(ultima().find("A margem de valor agregado passa de 100%."), std::string::npos) << ultima();
  EXPECT_TRUE(form.qry().editing()) << "the rule stays in edit";
  for (const char* t : {"regrast", "itregrast", "itregrastmva"})
    EXPECT_EQ(getInt(std::string("select count(*) from ") + t), 0) << t;
  EXPECT_EQ(form.qry().pendingCount(), 1);
  EXPECT_EQ(form.qrydetail().pendingCount(), 1);
  ASSERT_EQ(form.qryitregrastmva().pendingCount(), 1);

  db::Query& st = form.qryitregrastmva();
  st.edit();
  st.field("almva").setDouble(50);
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(regraEmTexto(static_cast<int>(form.qry().field("cdregrast").asInt64())), "5102:00:35:50");
}

// "Copiar" on an open rule opens the copy under its own code, named after the
// source with the new code, with every line and ST row under new codes; the
// source stays as it was. A copy the database refuses part-way leaves nothing.
TEST_F(FormularioRegrast, CopiarOpensTheCopyAndAFailedCopyLeavesNothing) {
  regra12();
  const std::string origem = regraEmTexto(12);
  ASSERT_EQ(origem, "5102:00:35:40,5102:00:33:45,6102:10:33:50");
  TfrmRegrast form;
  form.show();
  ASSERT_TRUE(form.Abrir(12));
  executar(form, "actcopiar");
  const std::int64_t cd = form.qry().field("cdregrast").asInt64();
  ASSERT_NE(cd, 12) << ultima();
  EXPECT_EQ(form.qry().field("nmregrast").asString(), "Venda SP" + std::to_string(cd));
  EXPECT_EQ(form.edtcodigo()->text().toStdString(), std::to_string(cd));
  EXPECT_EQ(form.qrydetail().recordCount(), 2);
  EXPECT_EQ(regraEmTexto(static_cast<int>(cd)), origem);
  EXPECT_EQ(getInt("select count(*) from itregrast where cdregrast=:r and cditregrast in (120, 121)", {{"r", cd}}), 0);
  EXPECT_EQ(getInt("select count(*) from itregrastmva where cditregrastmva in (1200, 1201, 1210)"), 3);
  EXPECT_EQ(regraEmTexto(12), origem) << "the source is unchanged";
  EXPECT_EQ(getStr("select nmregrast from regrast where cdregrast=12"), "Venda SP");

  // The second line of a copy is refused: no rule, line or ST row of it stays.
  script("CREATE EXCEPTION e_copia 'Linha recusada.'");
  script("SET TERM ^ ;\nCREATE TRIGGER itregrast_copia FOR itregrast BEFORE INSERT AS "
         "BEGIN IF (NEW.cdcfop = 6102 AND NEW.cdregrast <> 12) THEN EXCEPTION e_copia; END^\nSET TERM ; ^");
  const std::int64_t regras = getInt("select count(*) from regrast"), linhas = getInt("select count(*) from itregrast"),
                     st = getInt("select count(*) from itregrastmva");
  ASSERT_TRUE(form.Abrir(12));
  person.clear();
  person.answer(orvane::core::ButtonYes);  // "Deseja visualizar a instrução?"
  executar(form, "actcopiar");
  EXPECT_EQ(ultima().rfind("Erro na instrução SQL.", 0), 0u) << ultima();
  ASSERT_EQ(person.shownTexts().size(), 1u);
  EXPECT_NE(person.shownTexts()[0].find("Linha recusada."), std::string::npos) << person.shownTexts()[0];
  EXPECT_EQ(form.qry().field("cdregrast").asInt64(), 12) << "the source stays on screen";
  EXPECT_EQ(getInt("select count(*) from regrast"), regras);
  EXPECT_EQ(getInt("select count(*) from itregrast"), linhas);
  EXPECT_EQ(getInt("select count(*) from itregrastmva"), st);
}

// The code edit as the person uses it: digits only, Enter opens the code
// typed, an unknown code offers a new rule (the code typed stays when the
// person declines), F12 shows the rule's audit information.
TEST_F(FormularioRegrast, TheCodeEditOpensARuleOrOffersANewOne) {
  regra12();
  TfrmRegrast form;
  form.show();
  QLineEdit* e = form.edtcodigo();
  QTest::keyClicks(e, "1x2");
  EXPECT_EQ(e->text().toStdString(), "12") << "letters are dropped";
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(form.qry().field("nmregrast").asString(), "Venda SP") << ultima();
  QTest::keyClick(e, Qt::Key_F12);
  ASSERT_EQ(person.shownTexts().size(), 1u);
  EXPECT_NE(person.shownTexts()[0].find("Usuário"), std::string::npos) << person.shownTexts()[0];

  e->setText("99");
  person.clear();
  person.answer(orvane::core::ButtonNo);
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(ultima(), "Código 99 inexistente na tabela Regra Situação Tributária.\rDeseja inserí-lo?");
  EXPECT_EQ(e->text().toStdString(), "12") << "the rule open stays";
  EXPECT_EQ(form.qry().state(), State::Browse);
  e->setText("99");
  person.answer(orvane::core::ButtonYes);
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(form.qry().state(), State::Insert) << ultima();
}

// The main window opens the form from "Regra Situação Tributária" (Tabelas >
// Tributação) and a rule by code through the record opener; the code tables
// of the rules open in the table form.
TEST_F(FormularioRegrast, TheMenuEntryOpensTheFormAndTheOpenerOpensARuleByCode) {
  regra12();
  orvane::app::view::clearFormRegistrations();
  orvane::fiscal::view::registerForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  EXPECT_EQ(catalogo.menuPath("actregrast"), "Tabelas > Tributação");
  EXPECT_TRUE(catalogo.isBuilt("actregrast"));
  const auto* r = orvane::app::view::moduleForm("actregrast");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmregrast");
  auto* modulo = dynamic_cast<orvane::app::FormularioModulo*>(w.get());
  ASSERT_NE(modulo, nullptr);
  EXPECT_NE(modulo->registro(), nullptr);
  auto* form = dynamic_cast<TfrmRegrast*>(w.get());
  ASSERT_NE(form, nullptr);
  form->show();
  const auto* abrir = catalogo.opener("regrast");
  ASSERT_NE(abrir, nullptr);
  (*abrir)(12);
  EXPECT_EQ(form->qry().field("nmregrast").asString(), "Venda SP") << ultima();
  EXPECT_EQ(form->qrydetail().recordCount(), 2);
  form->tbv()->model();
  form->qrydetail().first();
  EXPECT_EQ(form->qryitregrastmva().recordCount(), 2) << "the ST rows of the first line";
  form->qrydetail().next();
  EXPECT_EQ(form->qryitregrastmva().recordCount(), 1) << "then those of the second";
  // Every action run goes to the usage log under the form's name.
  const std::int64_t uso = getInt("select count(*) from zvaction");
  executar(*form, "actproximo");
  EXPECT_EQ(getInt("select count(*) from zvaction"), uso + 1);
  EXPECT_EQ(getInt("select count(*) from zvaction z join form f on f.cdform=z.cdform join formaction a on "
                   "a.cdformaction=z.cdformaction where f.nmform='FRMREGRAST' and a.nmformaction='ACTPROXIMO'"),
            1);

  orvane::app::view::registerTableForm([](QWidget*, const std::string&) -> QWidget* { return nullptr; });
  for (const char* acao : {"actsticms", "actcstibscbs", "actbccalculocredito"}) {
    SCOPED_TRACE(acao);
    EXPECT_TRUE(catalogo.isBuilt(acao));
  }
  EXPECT_EQ(catalogo.menuPath("actsticms"), "Tabelas > Tributação > Situação Tributária");
  orvane::app::view::clearFormRegistrations();
}

// "Imprimir" lists the user reports of the form, printed with the rule shown.
TEST_F(FormularioRegrast, ThePrintMenuListsTheFormsUserReports) {
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  exec("insert into form (cdform, nmform, nmcomponente) values (39, 'FRMREGRAST', 'FRMREGRAST')");
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
       "nusequenciamenu, boimprimir, boemail, boimprimirdireto) values (1, 900, 1, 1, 39, 'R', 'REGRAS', 1, 'S', 'N', 'V')");
  TfrmRegrast f;
  f.show();
  QMenu* menu = f.findChild<QAction*>("actimprimir")->menu();
  ASSERT_EQ(menu->actions().size(), 2) << "a separator and the report";
  EXPECT_EQ(menu->actions().back()->text().toStdString(), "900 - REGRAS");
  EXPECT_EQ(reinterpret_cast<db::Dataset*>(menu->actions().back()->property("dados").value<quintptr>()), &f.qry());
}

}  // namespace

namespace {

void clicarAcao(QWidget& f, const char* acao) { EXPECT_TRUE(orvane::testkit::clickAction(f, acao)) << acao; }
using orvane::testkit::doubleClick;

// A rule typed as a person types it: the name, then "Inserir" clicked at once
// (no Tab) starts the first line; the line's cells filled by double clicks,
// one after the other, each taking its keys without a word about the cells
// still empty; "Salvar" clicked while the last cell is still being typed
// writes the rule with that value too.
TEST_F(FormularioRegrast, ARuleTypedByClicksIsTakenTheFirstTime) {
  sessao->empresa.cdtpregimetributario = "1";  // the IPI, PIS and COFINS codes follow the CFOP
  TfrmRegrast form;
  form.resize(1366, 768);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QApplication::setActiveWindow(&form);
  clicarAcao(form, "actnovo");
  QWidget* nome = form.findChild<QWidget*>("edtnome");
  QTest::mouseClick(nome, Qt::LeftButton);
  QTest::keyClicks(nome, "VENDA SP");
  clicarAcao(form, "actitregrastinserir");
  EXPECT_EQ(ultima(), "");
  ASSERT_EQ(form.qrydetail().state(), State::Insert);
  EXPECT_EQ(form.qry().field("nmregrast").asString(), "VENDA SP");

  auto* v = form.tbv()->view();
  for (auto [campo, texto] : {std::pair{"cdcfop", "5102"}, std::pair{"nusticms", "00"},
                              std::pair{"alicms", "18"}, std::pair{"alpis", "1,65"}, std::pair{"alcofins", "7,6"}}) {
    SCOPED_TRACE(campo);
    const QModelIndex celula = form.tbv()->rows().index(form.tbv()->rows().rowCount() - 1, form.tbv()->model().columnOf(campo));
    v->scrollTo(celula);
    doubleClick(v->viewport(), v->visualRect(celula).center());
    EXPECT_EQ(ultima(), "");
    EXPECT_EQ(v->currentIndex(), celula);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(texto));
  }
  foto(form, "regrast-digitada");
  clicarAcao(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_TRUE(person.messages().empty()) << ultima();
  // The rates saved read as money ("18,00", "7,60").
  for (auto [campo, texto] : {std::pair{"alicms", "18,00"}, {"alpis", "1,65"}, {"alcofins", "7,60"}})
    EXPECT_EQ(form.tbv()
                  ->rows()
                  .index(form.tbv()->rows().rowCount() - 1, form.tbv()->model().columnOf(campo))
                  .data(Qt::DisplayRole)
                  .toString()
                  .toStdString(),
              texto)
        << campo;
  const std::int64_t cd = form.qry().field("cdregrast").asInt64();
  EXPECT_EQ(getStr("select nmregrast from regrast where cdempresa=1 and cdregrast=:r", {{"r", cd}}), "VENDA SP");
  EXPECT_EQ(getStr("select i.cdcfop || ':' || i.nusticms || ':' || cast(i.alicms as integer) || ':' || i.nustipi || ':' || "
                   "i.nustpis || ':' || cast(i.alpis * 100 as integer) || ':' || cast(i.alcofins * 10 as integer) "
                   "from itregrast i where i.cdempresa=1 and i.cdregrast=:r",
                   {{"r", cd}}),
            "5102:00:18:99:49:165:76");
}

}  // namespace
