// The CIOT form offscreen: the menu entry, an operation typed with a trip, its
// document and a payment saved together, the CIOT menu by status and the copy.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "einvoice/events/view/cartacorrecao.h"
#include "einvoice/settings/view/zazi.h"
#include "platform/widgets/datagrid.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "transport/ciot/controller/form_ciotdoc.h"
#include "platform/widgets/editors.h"
#include "session/classe/abertura.h"
#include "transport/ciot/view/ciotdoc.h"
#include "transport/cte/view/registro.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"

namespace {

namespace db = orvane::platform::db;
using orvane::transport::view::TfrmCIOTDOC;
using State = db::Dataset::State;

// Runs the form on the session's test file: the fixture's own data module becomes the
// application's current one, and dialogs are answered by roteiro instead of a person.
class FormularioCiot : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // The connection is opened before the module is published, so code that reaches it through the
    // global pointer finds it open.
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    // Vehicle 1 has its RNTRC and vehicle 2 has none, which gives the plate check one row to
    // accept and one to refuse.
    exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, nurntrc) values (1, 1, 'ABC1D23', '12345678')");
    exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 2, 'SEM0001')");
    exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa, cduf, cdmunicipio, "
         "cdpais, dsnumero) values (1, 77, 'FRETES JOAO', 'J', 35, 3550308, 1058, '10')");
  }
  void TearDown() override {
    // Both globals point at members of this fixture, so they are cleared before it is destroyed;
    // otherwise the next test would start with dangling pointers.
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Gives an empty text when nothing was said, so it can be used in any failure message.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  orvane::persistence::Tdtmmain dtm;
  orvane::uitest::RoteiroDialogo roteiro;
};

TEST_F(FormularioCiot, MenuEntryOpensTheForm) {
  orvane::transport::view::registerForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  EXPECT_TRUE(catalogo.isBuilt("actciot"));
  // rfind with position 0 is a prefix test: only the start of the menu path is fixed here, and the
  // rest may change.
  EXPECT_EQ(catalogo.menuPath("actciot").rfind("Movimenta", 0), 0u) << catalogo.menuPath("actciot");
}

TEST_F(FormularioCiot, AnOperationIsTypedSavedAndCopied) {
  TfrmCIOTDOC form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.findChild<QAction*>("actnovo")->trigger();
  db::Dataset& q = *form.consultas().qry;
  // An ASSERT, because everything below writes to fields and needs the record in insertion.
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  EXPECT_EQ(q.field("cdstciotdoc").asInteger(), 1);
  // The plate: a vehicle that exists and has its RNTRC.
  for (const auto& [placa, erro] : {std::pair{"ZZZ9999", "Código ZZZ9999 inexistente na tabela Veículo"},
                                    {"SEM0001", "Veiculo SEM0001 não esta com o número RNTC preenchido."}}) {
    try {
      // The check runs on the assignment itself, before any post or save, so the exception comes
      // out of setString.
      q.field("nuplaca").setString(placa);
      ADD_FAILURE() << placa;
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), erro);
    }
  }
  q.field("nuplaca").setString("ABC1D23");
  // Only the plate was assigned; the vehicle's code is filled in by the plate's check.
  EXPECT_EQ(q.field("cdveiculo").asInteger(), 1);
  q.field("cdtransportadora").setInt64(77);
  EXPECT_EQ(q.field("nmtransportadora").asString(), "FRETES JOAO");
  // Every party is checked as it is typed, the one of the main operation and the owner too.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, nucnpj, cduf, cdmunicipio, cdpais, dsnumero, "
       "cdindiedest) values (1, 5, 'CONSIGNA LTDA', 'J', '11222333000181', 35, 3550308, 1058, '20', 1)");
  // A party whose address the operator cannot use is refused after its notice.
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, nucnpj, cdpais, dsnumero, cdindiedest) values "
       "(1, 6, 'SEM CIDADE LTDA', 'J', '11444777000161', 1058, '5', 1)");
  // Abort is expected rather than ValidationError because the person has already been told: the
  // reason is looked for in the last message, not in the exception.
  EXPECT_THROW(q.field("cdtomador").setInt64(6), orvane::core::Abort);
  EXPECT_NE(ultima().find("não está preenchido o Município."), std::string::npos) << ultima();
  EXPECT_TRUE(q.field("nmtomador").isNull() || q.field("nmtomador").asString().empty());
  // Code 404 is in neither table. The expected text also shows where each party is looked up: the
  // owner among the carriers, the other two among the customers.
  for (const auto& [campo, erro] : {std::pair{"cdconsignatario", "Código 404 inexistente na tabela Cliente"},
                                    {"cdsubcontratante", "Código 404 inexistente na tabela Cliente"},
                                    {"cdproprietario", "Código 404 inexistente na tabela Transportadora"}}) {
    try {
      q.field(campo).setInt64(404);
      ADD_FAILURE() << campo;
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), erro);
    }
  }
  q.field("cdconsignatario").setInt64(5);
  EXPECT_EQ(q.field("nmconsignatario").asString(), "CONSIGNA LTDA");
  // The name's hint tells the party's documents and address.
  EXPECT_NE(form.findChild<QWidget*>("edtnmconsignatario")->toolTip().toStdString().find("CNPJ: 11222333000181"),
            std::string::npos)
      << "[" << form.findChild<QWidget*>("edtnmconsignatario")->toolTip().toStdString() << "]";
  // Carrier 77 is now both the carrier and the owner; the same row may fill the two roles.
  q.field("cdproprietario").setInt64(77);
  EXPECT_EQ(q.field("nmproprietario").asString(), "FRETES JOAO");
  q.field("dtinicioviagem").setDate(orvane::core::Date::fromCivil(2026, 3, 12));
  db::Dataset& v = *form.consultas().ciotviagem;
  v.append();
  v.field("cdmunicipioorigem").setInteger(3550308);
  // The trip is posted before its document is appended. The test never gives the document a trip
  // code, yet the join after saving expects to find it under this trip.
  v.post();
  db::Dataset& n = *form.consultas().ciotnota;
  n.append();
  n.field("nunota").setInteger(501);
  // The goods' NCM is one of the operators' list; an empty one is taken.
  exec("insert into ncmciot (cdncmciot, nuncmciot, nmncmciot) values (1, '0101', 'CAVALOS')");
  try {
    n.field("nuncmciot").setString("9999");
    ADD_FAILURE() << "an NCM outside the list was taken";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Código NCM inexistente.");
  }
  // The empty value is tried between two valid ones, so clearing a filled code is covered and the
  // post still has 0101 to keep.
  n.field("nuncmciot").setString("0101");
  n.field("nuncmciot").setString("");
  n.field("nuncmciot").setString("0101");
  n.post();
  EXPECT_EQ(n.field("nuncmciot").asString(), "0101");
  // As with the trip, the payment is not given the operation's code; the count by cdciotdoc after
  // saving shows that it was filled in.
  db::Dataset& p = *form.consultas().ciotpagto;
  p.append();
  p.field("nuagencia").setString("1234");
  p.post();
  // A single save writes the operation, trip, document and payment; the counts below read the
  // tables themselves, not the form's datasets.
  form.actSalvarExecute();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  // The code is read only after saving, as the test never types one, and it keys the remaining
  // queries.
  const std::int64_t cd = q.field("cdciotdoc").asInt64();
  EXPECT_EQ(getInt("select count(*) from ciotviagem where cdciotdoc=:c", {{"c", cd}}), 1);
  EXPECT_EQ(getInt("select count(*) from ciotnota n join ciotviagem v on v.cdempresa=n.cdempresa and "
                   "v.cdciotviagem=n.cdciotviagem where v.cdciotdoc=:c",
                   {{"c", cd}}),
            1);
  EXPECT_EQ(getInt("select count(*) from ciotpagto where cdciotdoc=:c", {{"c", cd}}), 1);
  EXPECT_EQ(getInt("select count(*) from ciotviagem where cdciotdoc=:c and tsinclusao is not null and cdusuarioi is "
                   "not null",
                   {{"c", cd}}),
            1)
      << "the trip carries who made it";
  EXPECT_EQ(getInt("select count(*) from ciotpagto where cdciotdoc=:c and tsinclusao is not null", {{"c", cd}}), 1);
  // Typed: it may be sent, or the operator asked for it; not registered: nothing to cancel.
  EXPECT_TRUE(form.findChild<QAction*>("actenviarciot")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("actconsultarciot")->isEnabled());
  EXPECT_FALSE(form.findChild<QAction*>("actcancelarciot")->isEnabled());
  // Sent without an answer: sent again (which asks first) or asked for; not edited.
  exec("update ciotdoc set cdstciotdoc=99 where cdciotdoc=:c", {{"c", cd}});
  // The status was changed by SQL behind the form's back, so the record is opened again before its
  // actions are examined.
  form.Abrir(cd);
  EXPECT_TRUE(form.findChild<QAction*>("actenviarciot")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("actconsultarciot")->isEnabled());
  EXPECT_FALSE(form.findChild<QAction*>("actcancelarciot")->isEnabled());

  // Status 2 with an answer number reverses the first case: sending and asking are off, cancelling
  // is on.
  exec("update ciotdoc set cdstciotdoc=2, cdretorno='123456789012' where cdciotdoc=:c", {{"c", cd}});
  form.Abrir(cd);
  EXPECT_FALSE(form.findChild<QAction*>("actenviarciot")->isEnabled());
  EXPECT_FALSE(form.findChild<QAction*>("actconsultarciot")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("actcancelarciot")->isEnabled());
  form.findChild<QAction*>("actcopiar")->trigger();
  // After the copy the form stands on the new operation, so the same dataset now gives the copy's
  // code.
  const std::int64_t copia = q.field("cdciotdoc").asInt64();
  EXPECT_NE(copia, cd) << ultima();
  // The origin had status 2 and an answer number when it was copied; the copy is back at status 1
  // without one.
  EXPECT_EQ(q.field("cdstciotdoc").asInteger(), 1);
  EXPECT_TRUE(q.field("cdretorno").isNull() || q.field("cdretorno").asString().empty());
  EXPECT_EQ(getInt("select count(*) from ciotpagto where cdciotdoc=:c", {{"c", copia}}), 1);
}

// A main window that notes which record forms it was asked for.
class JanelaCiot : public QWidget, public orvane::app::JanelaPrincipal {
 public:
  // Every action is reported as available, so a request is not held back before it reaches
  // executarAcao.
  bool acaoDisponivel(std::string_view) const override { return true; }
  bool executarAcao(std::string_view acao) override {
    acoes.emplace_back(acao);
    // The request is only noted and no form is opened, so the result is false.
    return false;
  }
  std::string formularioAtual() const override { return {}; }
  std::vector<std::string> acoes;
};

TEST_F(FormularioCiot, ThePlatesButtonSearchesTheVehicleAndTheVehiclesCaptionOpensIt) {
  JanelaCiot janela;
  // The window is the form's parent: Qt deletes the form with it, and the form's requests for
  // other records arrive there.
  auto* form = new TfrmCIOTDOC(&janela);
  janela.show();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  form->findChild<QAction*>("actnovo")->trigger();
  db::Dataset& q = *form->consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  auto* placa = form->findChild<orvane::platform::widgets::DbButtonEdit*>("edtnuplaca");
  ASSERT_NE(placa, nullptr);
  int buscasVeiculo = 0;
  orvane::ui::registrarPesquisaTabela("veiculo", [&buscasVeiculo] {
    ++buscasVeiculo;
    return std::int64_t{1};
  });
  placa->button()->trigger();
  orvane::ui::removerPesquisaTabela("veiculo");
  EXPECT_EQ(buscasVeiculo, 1) << "the vehicles' own search";
  EXPECT_EQ(q.field("nuplaca").asString(), "ABC1D23");
  EXPECT_EQ(q.field("cdveiculo").asInteger(), 1) << "the plate's own check ran";
  // The picture is taken only when the variable is set. Events are processed first so that the new
  // size is laid out before the grab.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    janela.resize(1366, 768);
    form->resize(1366, 768);
    QApplication::processEvents();
    form->grab().save(QString::fromUtf8(dir) + "/ciot.png");
  }
  // Typed plates go in upper case.
  placa->setFocus();
  // The search left a plate in the editor; it is cleared so that the typed text stands alone.
  placa->clear();
  QTest::keyClicks(placa, "abc1d23");
  // Moving the focus away ends the typing, and the field is compared only after the events of that
  // move have run.
  form->findChild<QWidget*>("edtdtemissao")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(q.field("nuplaca").asString(), "ABC1D23") << ultima();
  form->actSalvarExecute();
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  QTest::mouseDClick(form->findChild<QWidget*>("lblnuplaca"), Qt::LeftButton);
  QApplication::processEvents();
  // Exactly one request is expected for one double click, and the ASSERT also guards the index
  // below.
  ASSERT_EQ(janela.acoes.size(), 1u) << ultima();
  EXPECT_EQ(orvane::core::lowerAscii(janela.acoes[0]), "actveiculo");
}

TEST_F(FormularioCiot, TheOperatorDecidesTheFieldsShownAndTheMenusReachPrintAndSettings) {
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  exec("insert into form (cdform, nmform, nmcomponente) values (156, 'CIOT', 'FRMCIOTDOC')");
  // The report is tied to the form by code 156, whose component name is FRMCIOTDOC in the row
  // above.
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
       "nusequenciamenu, boimprimir, boemail, boimprimirdireto) values (1, 300, 1, 1, 156, 'R', 'CONTRATO DE FRETE', "
       "1, 'S', 'N', 'V')");
  // Gives false for a hidden page and for a title that does not exist. The pass with operator 4
  // expects true for the same titles, which proves that they exist.
  auto paginaVisivel = [](TfrmCIOTDOC& f, const char* titulo) {
    auto* pgc = f.findChild<QTabWidget*>("pgc");
    for (int i = 0; pgc && i < pgc->count(); ++i)
      if (pgc->tabText(i) == QString::fromUtf8(titulo)) return pgc->isTabVisible(i);
    return false;
  };
  // A column is found by its field name, not its caption; as with the pages, an unknown field
  // counts as not visible.
  auto colunaVisivel = [](TfrmCIOTDOC& f, const char* grade, const char* campo) {
    auto* g = f.findChild<orvane::platform::widgets::DataGrid*>(grade);
    for (const auto& c : g->columns())
      if (c.field == campo) return c.visible;
    return false;
  };
  // Pamcard, Repom: the whole operation; eFrete: its own fields only.
  for (int operadora : {4, 2}) {
    // Matching on the company makes the second pass replace the operator instead of adding a row.
    // It comes before the form is built, and each pass builds a new form.
    exec("update or insert into empresaciot (cdempresa, cdciotintegradora) values (1, :o) matching (cdempresa)",
         {{"o", operadora}});
    TfrmCIOTDOC form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const bool outros = operadora != 2;
    EXPECT_EQ(paginaVisivel(form, "Operação Principal"), outros) << operadora;
    EXPECT_EQ(paginaVisivel(form, "Parcela"), outros) << operadora;
    EXPECT_TRUE(paginaVisivel(form, "Pagamento"));
    // isVisibleTo asks about visibility relative to the form, so the answer does not depend on the
    // form itself being on screen.
    EXPECT_EQ(form.findChild<QWidget*>("cbxcdtpentregadocumentacaociot")->isVisibleTo(&form), outros) << operadora;
    // The values' pairs shown stand side by side, none after an empty place.
    {
      auto* g = qobject_cast<QGridLayout*>(form.findChild<QWidget*>("gbxvalores")->layout());
      // Maps each grid row to the columns where a caption with a visible editor stands.
      std::map<int, std::set<int>> linhas;
      for (int i = 0; i < g->count(); ++i) {
        auto* l = qobject_cast<QLabel*>(g->itemAt(i)->widget());
        // A pair is recognised by its label, whose buddy is the editor; when the editor is hidden
        // the pair does not count as shown.
        if (!l || !l->buddy() || !l->buddy()->isVisibleTo(&form)) continue;
        int linha = 0, coluna = 0, n = 0, m = 0;
        g->getItemPosition(i, &linha, &coluna, &n, &m);
        linhas[linha].insert(coluna);
      }
      // Pairs begin at columns 0, 3, 6 and so on. A row with captions at 0 and 3 passes; one with
      // 0 and 6 has two pairs, so column 3 is looked for and the gap is reported.
      for (const auto& [linha, colunas] : linhas)
        for (int k = 0; k < int(colunas.size()); ++k)
          EXPECT_TRUE(colunas.count(k * 3)) << operadora << " linha " << linha << " par " << k;
    }
    EXPECT_EQ(colunaVisivel(form, "grdciotviagem", "vlcredito"), outros) << operadora;
    EXPECT_EQ(colunaVisivel(form, "grdciotnota", "cdtpdocpamcard"), outros) << operadora;
    EXPECT_EQ(colunaVisivel(form, "grdciotpagto", "nucnpj"), outros) << operadora;
    EXPECT_TRUE(colunaVisivel(form, "grdciotviagem", "vlviagem"));
    // The user reports of the form in its print menu.
    std::vector<std::string> relatorios;
    for (QAction* a : form.findChild<QAction*>("actimprimirciot")->menu()->actions())
      if (!a->isSeparator()) relatorios.push_back(a->text().toStdString());
    // The entry is made of the report's code and its dstitulo, not its nmreportuser 'R'. Comparing
    // whole lists also rules out other entries.
    EXPECT_EQ(relatorios, std::vector<std::string>{"300 - CONTRATO DE FRETE"});
    // "Configurar" opens the settings on the CIOT page.
    std::string pagina;
    // Stands in for the person at the dialog: notes the page shown and dismisses it. Another kind
    // of dialog would leave pagina empty and fail the comparison below.
    roteiro.passos = [&](QDialog& d) {
      if (auto* z = dynamic_cast<orvane::einvoice::view::Tfrmsetzazi*>(&d)) pagina = z->paginaAtual();
      return int(QDialog::Rejected);
    };
    form.findChild<QAction*>("actconfigurarciot")->trigger();
    EXPECT_EQ(orvane::core::lowerAscii(pagina), "ciot") << ultima();
    // The script refers to pagina, which ends with this pass, so it is removed first.
    roteiro.passos = nullptr;
  }
}

TEST_F(FormularioCiot, CancellingAsksFirstAndSendsNothingWhenDeclined) {
  // Status 2 with an answer number is the state in which the form offers cancelling.
  exec("insert into ciotdoc (cdempresa, cdciotdoc, cdstciotdoc, cdretorno, dtemissao) values (1, 40, 2, "
       "'123456789012', current_date)");
  TfrmCIOTDOC form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  // The answer is prepared before the trigger because the question is asked while the action runs.
  person.answer(orvane::core::ButtonNo);
  form.findChild<QAction*>("actcancelarciot")->trigger();
  EXPECT_EQ(ultima(), "Tem certeza que deseja cancelar o ciot 40?");
  EXPECT_EQ(getInt("select cdstciotdoc from ciotdoc where cdciotdoc=40"), 2);
  // Confirmed, the reason is asked in the event-text dialog; dismissing it sends nothing.
  int dialogos = 0;
  // Counts only the event-text dialog, and rejects whichever dialog appears.
  roteiro.passos = [&](QDialog& d) {
    if (qobject_cast<orvane::einvoice::view::Tfrmdlgcartacorrecao*>(&d)) ++dialogos;
    return static_cast<int>(QDialog::Rejected);
  };
  person.answer(orvane::core::ButtonYes);
  form.findChild<QAction*>("actcancelarciot")->trigger();
  // Shows that Yes did lead to the reason dialog, so the status left at 2 below is due to
  // dismissing it and not to the question.
  EXPECT_EQ(dialogos, 1) << ultima();
  EXPECT_EQ(getInt("select cdstciotdoc from ciotdoc where cdciotdoc=40"), 2);
}

// The header's first row keeps the grid's columns of the rows below: each
// caption of the first row stands over the caption beneath it at 1366x768
// (with ORVANE_SCREENSHOT_DIR set, the form as a picture there).
TEST_F(FormularioCiot, TheHeaderRowsShareTheGrid) {
  TfrmCIOTDOC form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.findChild<QAction*>("actnovo")->trigger();
  form.resize(1366, 768);
  // The positions read below are those of the new size only after the pending layout events have
  // run.
  QApplication::processEvents();
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) form.grab().save(QString::fromUtf8(dir) + "/ciot.png");
  // Positions are taken in the form's coordinates, since a widget's own x() is relative to its
  // parent. A name not found gives -1, so it cannot match a partner that was found.
  auto x = [&form](const char* nome) {
    auto* w = form.findChild<QWidget*>(QString::fromLatin1(nome));
    return w ? w->mapTo(&form, QPoint(0, 0)).x() : -1;
  };
  // Captions are compared with captions and editors with editors, as the two stand in different
  // grid columns. EXPECT lets every pair be reported in one run.
  for (auto [cima, baixo] : {std::pair{"lbldtemissao", "lblcdmotorista"}, {"edtdtemissao", "edtcdmotorista"},
                             {"lbldtinicioviagem", "lblcdtransportadora"},
                             {"edtdtinicioviagem", "edtcdtransportadora"}, {"edtcodigo", "edtnuplaca"}})
    EXPECT_EQ(x(cima), x(baixo)) << cima << " / " << baixo;
}

}  // namespace
