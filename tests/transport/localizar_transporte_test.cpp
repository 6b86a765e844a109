// The CT-e and load-dispatch searches offscreen, opened as their forms open
// them: a CT-e listed once per carrier row and a driver criterion keeping the
// matching row; the chosen rows' codes each once; a dispatch found by its
// carrier; the required criterion.
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QRect>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>
#include <QCheckBox>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "persistence/model/main.h"
#include "platform/report/engine.h"
#include "tests/platform/report/reading.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/rodape.h"
#include "transport/cte/view/registro.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_cte.h"
#include "ui/search/view/localizar_mdfe.h"

namespace {

namespace ui = orvane::ui;

// Replaces the modal loop of a dialog. The step runs synchronously right after show(), and the
// caller gets whatever result() the step left, so a step that wants its choice taken must call
// accept() itself.
class PassoBusca : public ui::view::ExecucaoDialogo {
 public:
  // Set by a test before it opens a search. It captures test locals by reference, so the search
  // has to open while those locals are alive. Left empty, the dialog is only shown.
  std::function<void(QDialog&)> passo;
  int executar(QDialog& d) override {
    d.show();
    if (passo) passo(d);
    return d.result();
  }
};

// Opens the searches over a small set of seeded rows. The global data module and dialog runner
// point at members of this fixture, so TearDown must clear them before the members are destroyed.
class BuscasTransporte : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&roteiro);
    orvane::transport::view::registerForms();
    for (auto [cd, nome] : {std::pair{70, "JOAO"}, {71, "PEDRO"}})
      exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, :c, :n)",
           {{"c", cd}, {"n", nome}});
    // The CT-e's own freight (300 and 200) differs from the sum of its carriers' freight (150 and
    // 80), so an expectation on one cannot be met by the other.
    exec("insert into cte (cdempresa, cdcte, nucte, dtemissao, vlfrete) values (1, 5, 105, '2026-12-10', 300)");
    exec("insert into cte (cdempresa, cdcte, nucte, dtemissao, vlfrete) values (1, 6, 106, '2026-12-11', 200)");
    // CT-e 5 has two carrier rows and CT-e 6 has one, so an unfiltered listing has three rows for
    // two documents. Carrier 70 is on both, carrier 71 only on CT-e 5.
    for (auto [cte, motorista, frete] : {std::tuple{5, 70, 100}, {5, 71, 50}, {6, 70, 80}})
      exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, vlfrete) values (1, :c, :m, :f)",
           {{"c", cte}, {"m", motorista}, {"f", frete}});
    // Dispatch code 9 matches no seeded carrier or CT-e code, so returning the wrong column would
    // show.
    exec("insert into transporte (cdempresa, cdtransporte, cdtransportadora, dtemissao) values (1, 9, 71, "
         "'2026-12-12')");
  }
  void TearDown() override {
    // The kept search forms go first, while the dialog runner and the data module are still
    // registered. The next test then builds its forms afresh.
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Gives the last message told, or empty text when there was none, so comparing with "" checks
  // that nothing was said.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  PassoBusca roteiro;
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(BuscasTransporte, ACteIsListedPerCarrierRowAndChosenOnce) {
  roteiro.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarCTE&>(d);
    f.btnFindClick();
    EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
    d.findChild<QLineEdit*>("edtnunota")->clear();
    d.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 12, 1));
    d.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2026, 12, 31));
    f.btnFindClick();
    // This reference is read again after the later searches, so it relies on the form running them
    // all on the same query object.
    auto& q = f.modelo().query();
    // A failed ASSERT leaves only this lambda, before accept() is reached; the test body then goes
    // on with a search that was not accepted.
    ASSERT_EQ(q.recordCount(), 3) << ultima();
    int linhas5 = 0;
    for (q.first(); !q.eof(); q.next())
      if (q.field("cdcte").asInt64() == 5) {
        ++linhas5;
        // Both rows of CT-e 5 must show 100 + 50 = 150: neither the row's own share nor the
        // document's 300.
        EXPECT_DOUBLE_EQ(q.field("vlfretetransportadora").asDouble(), 150) << "the carriers' freight, summed once";
      }
    EXPECT_EQ(linhas5, 2) << "once per carrier row";
    // The driver keeps only the matching carrier rows.
    d.findChild<QLineEdit*>("edtcdtransportadora")->setText("71");
    f.btnFindClick();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("cdcte").asInt64(), 5);
    // Without the driver criterion the three rows come back, so selecting them all includes CT-e 5
    // twice.
    d.findChild<QLineEdit*>("edtcdtransportadora")->clear();
    f.btnFindClick();
    // Every row chosen: the two CT-e, each once.
    f.grd()->view()->selectAll();
    f.accept();
  };
  // Three selected rows (one of CT-e 6, two of CT-e 5) give two codes joined by a carriage return,
  // with 6 first.
  EXPECT_EQ(ui::view::LocalizarcteMulti(), "6\r5");
  // The record form's search.
  roteiro.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarCTE&>(d);
    // Checked before this step presses find, so the active query can only come from the opening of
    // the form itself.
    EXPECT_TRUE(f.modelo().query().active()) << "the earlier search run again";
    f.accept();
  };
  // The step accepts without selecting a row, and the code returned is 6, the one that headed the
  // earlier choice.
  EXPECT_EQ(ui::PesquisarTabela("cte"), 6);
}

// The CT-e search offers the payment terms and the ICMS situations allowed on CT-e.
TEST_F(BuscasTransporte, TheCteSearchListsWhatCteAllows) {
  // Each list gets one allowed and one disallowed entry. They are inserted before the form is
  // built, because its combos are read right after construction, with no search in between.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bocte) values (1, 501, 'PRAZO CTE', 'S')");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bocte) values (1, 502, 'PRAZO NOTA', 'N')");
  exec("insert into sticms (nusticms, nmsticms, bocte) values ('Z1', 'SITUACAO CTE', 'S')");
  exec("insert into sticms (nusticms, nmsticms, bocte) values ('Z2', 'SITUACAO NOTA', 'N')");
  ui::view::TfrmLocalizarCTE f;
  // A combo that is not found gives an empty list. The "not listed" checks would pass on that, so
  // each is paired with a "listed" check that fails.
  auto itens = [&f](const char* combo) {
    std::vector<std::string> v;
    auto* c = f.findChild<QComboBox*>(combo);
    if (c)
      for (int i = 0; i < c->count(); ++i) v.push_back(c->itemText(i).toStdString());
    return v;
  };
  const auto condicoes = itens("cbxcdcondpagto");
  EXPECT_NE(std::find(condicoes.begin(), condicoes.end(), "PRAZO CTE"), condicoes.end());
  EXPECT_EQ(std::find(condicoes.begin(), condicoes.end(), "PRAZO NOTA"), condicoes.end());
  const auto situacoes = itens("cbxnusticms");
  EXPECT_NE(std::find(situacoes.begin(), situacoes.end(), "Z1 - SITUACAO CTE"), situacoes.end());
  EXPECT_EQ(std::find(situacoes.begin(), situacoes.end(), "Z2 - SITUACAO NOTA"), situacoes.end());
}

// The plate edits of the CT-e, MDF-e and CIOT searches open the vehicle search and,
// left with a plate no vehicle has, take the focus back with the refusal; the MDF-e
// search's CT-e and invoice numbers are shown to a company that issues them, looked up
// and checked the same way.
TEST_F(BuscasTransporte, PlatesAndDocumentNumbersAreLookedUpAndCheckedOnLeaving) {
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 3, 'ABC1D23')");
  exec("insert into saida (cdempresa, cdsaida, nusaida) values (1, 40, 940)");
  // These stand in for the search dialogs and return codes, not the text shown: vehicle 3 becomes
  // plate ABC1D23, CT-e 6 becomes number 106 and invoice 40 becomes number 940. The registrations
  // are global and are removed at the end of the test.
  ui::registrarPesquisaTabela("veiculo", [] { return std::int64_t{3}; });
  ui::registrarPesquisaTabela("cte", [] { return std::int64_t{6}; });
  ui::registrarPesquisaTabela("saida", [] { return std::int64_t{40}; });
  // Types a text, leaves the edit and returns the message this caused. The log is cleared first so
  // that an older message is not taken for a new one, and a missing edit returns a text that no
  // expectation matches.
  const auto sair = [&](QDialog& d, const char* edit, const char* texto) {
    person.clear();
    auto* e = d.findChild<QLineEdit*>(edit);
    EXPECT_NE(e, nullptr) << edit;
    if (!e) return std::string("no edit");
    e->setFocus();
    e->setText(QString::fromUtf8(texto));
    // The event is sent by hand, so the check made on leaving runs at once and does not depend on
    // the focus really moving offscreen.
    QFocusEvent fora(QEvent::FocusOut);
    QApplication::sendEvent(e, &fora);
    return ultima();
  };
  // Asks for the lookup as the edit's own signal does and returns the text it filled in. The edit
  // is emptied first, so the text cannot be left over from an earlier step.
  const auto pesquisar = [&](QDialog& d, const char* edit) {
    auto* e = d.findChild<ui::view::EdtCodigo*>(edit);
    EXPECT_NE(e, nullptr) << edit;
    if (!e) return std::string();
    e->clear();
    emit e->pesquisar();
    return e->text().toStdString();
  };
  for (const char* bocte : {"S", "N"}) {
    sessao->empresa.bocte = bocte;
    sessao->empresa.bosaida = bocte;
    // The kept instance was built under the previous company flags. Discarding it makes the next
    // Instancia call build the form under the new ones.
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    auto& m = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarMDFE>();
    m.show();
    for (const char* edit : {"edtnucte", "edtnusaida"})
      EXPECT_EQ(m.findChild<QLineEdit*>(edit)->isVisible(), std::string(bocte) == "S") << edit;
    // A company that issues neither document only has the hidden edits to check; the lookups below
    // need them shown.
    if (std::string(bocte) != "S") continue;
    // With ORVANE_SCREENSHOT_DIR set, the search as a picture there.
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
      m.resize(1366, 700);
      m.grab().save(QString::fromUtf8(dir) + "/localizar-mdfe.png");
    }
    // The emission period's second date stands clear of the right-hand criteria.
    m.resize(1366, 700);
    // Layouts settle through posted events, so these are processed before any position is read.
    QApplication::processEvents();
    auto* ate = m.findChild<QWidget*>("edtdtemissaof");
    auto* uf = m.findChild<QWidget*>("cbxcdufinicio");
    ASSERT_TRUE(ate && uf);
    // The two edits may have different parents. Mapping each corner to the form puts both
    // rectangles in the same coordinates, without which the intersection would mean nothing.
    EXPECT_FALSE(QRect(ate->mapTo(&m, QPoint()), ate->size()).intersects(QRect(uf->mapTo(&m, QPoint()), uf->size())));
    EXPECT_EQ(m.findChild<QLabel*>("lblnuplacaveiculo")->text().toStdString(), "Veiculo");
    // The sums under the value and the weight are read whole, before any search too.
    orvane::uitest::somasInteiras(*m.grd());
    for (const char* edit : {"edtnuplacaveiculo", "edtnuplacareboque"}) {
      EXPECT_EQ(pesquisar(m, edit), "ABC1D23") << edit;
      // A plate typed in lower case still matches the stored ABC1D23, so leaving the edit says
      // nothing.
      EXPECT_EQ(sair(m, edit, "abc1d23"), "") << edit;
      EXPECT_EQ(sair(m, edit, "ZZZ9Z99"), "Código ZZZ9Z99 inexistente na tabela Veículo") << edit;
      // Emptied because focusing the next edit leaves this one, and a refused plate still in it
      // could add its own message to the log.
      m.findChild<QLineEdit*>(edit)->clear();
    }
    EXPECT_EQ(pesquisar(m, "edtnucte"), "106");
    EXPECT_EQ(sair(m, "edtnucte", "105"), "");
    EXPECT_EQ(sair(m, "edtnucte", "999"), "Código 999 inexistente na tabela Cte");
    m.findChild<QLineEdit*>("edtnucte")->clear();
    EXPECT_EQ(pesquisar(m, "edtnusaida"), "940");
    EXPECT_EQ(sair(m, "edtnusaida", "941"), "Código 941 inexistente na tabela Nota Fiscal");
    m.findChild<QLineEdit*>("edtnusaida")->clear();
  }
  auto& c = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarCTE>();
  c.show();
  // The captions are the system's own.
  std::vector<std::string> rotulos;
  for (const QLabel* l : c.findChildren<QLabel*>()) rotulos.push_back(l->text().toStdString());
  for (const char* r : {"Tomador Servico", "Munícipio Término"})
    EXPECT_NE(std::find(rotulos.begin(), rotulos.end(), r), rotulos.end()) << r;
  orvane::uitest::somasInteiras(*c.grd());
  orvane::uitest::fotografar(c, "localizar-cte");
  // Turns to the page holding this caption, so the second picture shows the criteria placed there.
  for (QLabel* l : c.findChildren<QLabel*>())
    if (l->text() == QString::fromUtf8("Munícipio Término")) orvane::uitest::mostrarPaginaDe(l);
  orvane::uitest::fotografar(c, "localizar-cte-partes");
  // Both edits look up the same vehicle table, but the refusal for the second one names "Carreta".
  for (auto [edit, tabela] : {std::pair{"edtnuplaca", "Veículo"}, std::pair{"edtnucarreta", "Carreta"}}) {
    EXPECT_EQ(pesquisar(c, edit), "ABC1D23") << edit;
    EXPECT_EQ(sair(c, edit, "ZZZ9Z99"), std::string("Código ZZZ9Z99 inexistente na tabela ") + tabela) << edit;
    c.findChild<QLineEdit*>(edit)->clear();
  }
  // The CIOT search offers "Todos os registros" whatever the company fetches.
  sessao->empresa.boallrecords = "S";
  auto& ciot = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarCIOTDOC>();
  ciot.show();
  EXPECT_TRUE(ciot.ckballrecords()->isVisible());
  sessao->empresa.boallrecords = "N";
  EXPECT_EQ(pesquisar(ciot, "edtnuplaca"), "ABC1D23");
  EXPECT_EQ(sair(ciot, "edtnuplaca", "ZZZ9Z99"), "Código ZZZ9Z99 inexistente na tabela Veículo");
  for (const char* t : {"veiculo", "cte", "saida"}) ui::removerPesquisaTabela(t);
}

// The previews of a run, as PDF texts.
class LeitorRpa : public orvane::platform::report::Previewer {
 public:
  std::vector<std::string> textos;
  // Writes each previewed document to a temporary PDF, keeps its text and removes the file, so
  // textos has one entry per preview, in order. The process id in the name keeps parallel runs
  // apart.
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    const auto arquivo = std::filesystem::temp_directory_path() / ("rpa_" + std::to_string(::getpid()) + ".pdf");
    d.writePdf(arquivo, {});
    textos.push_back(orvane::testreport::pdfText(arquivo));
    std::filesystem::remove(arquivo);
  }
};

// "RPA": the receipt of each chosen CT-e once, however many carrier rows list
// it, previewed or written as "<number>.pdf" into the folder chosen; an owner
// without the INSS number stops it, and as PDF nothing is written then.
// The manifest's CT-e and invoice numbers follow the company: the ones shown
// stand on the lines under "Reboque", CT-e first, with no empty line between.
TEST_F(BuscasTransporte, TheManifestsDocumentNumbersLeaveNoEmptyLine) {
  const struct {
    const char *cte, *saida;
    std::vector<std::string> mostrados;
  } casos[] = {{"S", "S", {"edtnucte", "edtnusaida"}}, {"N", "S", {"edtnusaida"}}, {"S", "N", {"edtnucte"}}};
  for (const auto& c : casos) {
    sessao->empresa.bocte = c.cte;
    sessao->empresa.bosaida = c.saida;
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    auto& m = ui::view::TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarMDFE>();
    // Returns the grid row a widget stands on, or -1. The edit may sit inside a container, so for
    // each grid the walk climbs from the widget through its parents until one of them is an item
    // of that grid.
    auto linha = [&m](const std::string& nome) {
      QWidget* w = m.findChild<QWidget*>(QString::fromStdString(nome));
      for (QGridLayout* g : m.findChildren<QGridLayout*>())
        for (QWidget* x = w; x && x != &m; x = x->parentWidget())
          if (const int i = g->indexOf(x); i >= 0) {
            int l = 0, col = 0, ls = 0, cs = 0;
            g->getItemPosition(i, &l, &col, &ls, &cs);
            return l;
          }
      return -1;
    };
    const int reboque = linha("edtnuplacareboque");
    ASSERT_GE(reboque, 0);
    for (std::size_t i = 0; i < c.mostrados.size(); ++i) {
      // The form is not shown in this test, so isVisible() would be false for every edit;
      // isHidden() tells only whether the edit itself was hidden.
      EXPECT_FALSE(m.findChild<QWidget*>(QString::fromStdString(c.mostrados[i]))->isHidden()) << c.mostrados[i];
      // With both shown, the CT-e edit is on the row after "Reboque" and the invoice edit on the
      // second one; with only invoices, the invoice edit moves up to the first.
      EXPECT_EQ(linha(c.mostrados[i]), reboque + 1 + int(i)) << c.cte << c.saida << " " << c.mostrados[i];
    }
  }
}

TEST_F(BuscasTransporte, TheRpaOfEachChosenCteIsPrintedOnceOrWrittenAsItsPdf) {
  exec("update ctetransportadora set nuplaca='ABC1D23' where cdempresa=1");
  const auto pasta = std::filesystem::temp_directory_path() / ("rpa_pasta_" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  struct Caso {
    const char* acao;
    bool semInss;
    std::vector<std::string> arquivos;
    int previas;
  };
  // Order matters: the cases without INSS change carrier rows that are not restored, so they come
  // last. The final case expects one preview because CT-e 106 passes before 105 stops the run,
  // whereas the PDF action writes nothing at all, not even 106.
  for (const Caso& c : {Caso{"actimprimirrpa", false, {}, 2}, Caso{"actpdfrpa", false, {"105.pdf", "106.pdf"}, 0},
                        Caso{"actpdfrpa", true, {}, 0}, Caso{"actimprimirrpa", true, {}, 1}}) {
    SCOPED_TRACE(std::string(c.acao) + (c.semInss ? " sem INSS" : ""));
    // The folder is shared by all cases, so files of the previous one are removed before the next
    // is counted.
    for (const auto& e : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(e.path());
    if (c.semInss) {
      exec("update transportadora set tppessoa='F', nuinss=null where cdempresa=1 and cdtransportadora=71");
      exec("update ctetransportadora set cdproprietario=71 where cdempresa=1 and cdcte=5");
    }
    person.clear();
    person.answerPath(pasta);
    LeitorRpa leitor;
    orvane::platform::report::setPreviewer(&leitor);
    roteiro.passo = [&](QDialog& d) {
      auto& f = dynamic_cast<ui::view::TfrmLocalizarCTE&>(d);
      d.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 12, 1));
      d.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2026, 12, 31));
      f.btnFindClick();
      ASSERT_EQ(f.modelo().query().recordCount(), 3) << ultima();
      f.grd()->view()->selectAll();
      QAction* a = d.findChild<QAction*>(c.acao);
      ASSERT_NE(a, nullptr);
      // A disabled action can ignore trigger() silently, and the cases expecting no files would
      // then pass without having run anything.
      ASSERT_TRUE(a->isEnabled());
      a->trigger();
    };
    // The step never accepts: the receipts are produced while the search is open, so what it
    // returns is not used.
    ui::view::Localizarcte();
    // The reader is local to this iteration, so it is unregistered before it goes out of scope.
    orvane::platform::report::setPreviewer(nullptr);
    std::vector<std::string> escritos;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) escritos.push_back(e.path().filename().string());
    // Directory iteration has no guaranteed order, so the names are sorted before they are
    // compared.
    std::sort(escritos.begin(), escritos.end());
    EXPECT_EQ(escritos, c.arquivos);
    ASSERT_EQ(static_cast<int>(leitor.textos.size()), c.previas) << ultima();
    if (c.semInss) {
      EXPECT_EQ(ultima(), "Número do INSS não está preenchido no Proprietário do cte 105.");
    }
    if (!c.arquivos.empty()) {
      const std::string texto = orvane::testreport::pdfText(pasta / "105.pdf");
      EXPECT_EQ(orvane::testreport::count(texto, "CT-e 105"), 2) << "one receipt per carrier row\n" << texto;
      EXPECT_NE(texto.find("Placa: ABC1D23"), std::string::npos) << texto;
    }
    if (c.previas == 2) {
      for (const std::string& t : leitor.textos) EXPECT_EQ(orvane::testreport::count(t, "Recibo de Pagamento"), 1) << t;
    }
  }
  std::filesystem::remove_all(pasta);
}

TEST_F(BuscasTransporte, ADispatchIsFoundByItsCarrier) {
  roteiro.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarTransporte&>(d);
    d.findChild<QLineEdit*>("edtcdtransportadora")->setText("71");
    f.btnFindClick();
    ASSERT_EQ(f.modelo().query().recordCount(), 1) << ultima();
    // Nothing is selected here; with a single row found, accepting returns that dispatch's code.
    f.accept();
  };
  EXPECT_EQ(ui::PesquisarTabela("transporte"), 9);
}

// The manifest rows take their status colour; only red (struck out) and blue are bold.
// The export button's hint names what it does.
TEST_F(BuscasTransporte, TheManifestRowsTakeTheirStatusColourAndTheExportItsHint) {
  // The stored colour keeps blue in its high byte: 16711680 is 255 x 65536, which must come out as
  // QColor(0, 0, 255).
  exec("insert into stmdfe (cdstmdfe, nmstmdfe, nucor) values (50, 'AZUL', 16711680)");
  // The code doubles as the manifest number. Descending, row 0 is 34 (status 1), row 1 is 33
  // (status 50), row 2 is 32 (status 3) and row 3 is 31 (status 2).
  for (auto [cd, st] : {std::pair{31, 2}, {32, 3}, {33, 50}, {34, 1}})
    exec("insert into mdfe (cdempresa, cdmdfe, numdfe, cdstmdfe, dtemissao) values (1, :c, :c, :s, '2026-12-10')",
         {{"c", cd}, {"s", st}});
  ui::view::TfrmLocalizarMDFE f;
  // The document searches name their export "Exportar para Excel"; the dispatch search "Excel".
  EXPECT_EQ(f.actexcel()->toolTip(), "Exportar para Excel");
  // The temporary form lives until the end of the full expression, so the action pointer is still
  // valid when its hint is read.
  EXPECT_EQ(ui::view::TfrmLocalizarCTE().actexcel()->toolTip(), "Exportar para Excel");
  EXPECT_EQ(ui::view::TfrmLocalizarCIOTDOC().actexcel()->toolTip(), "Exportar para Excel");
  EXPECT_EQ(ui::view::TfrmLocalizarTransporte().actexcel()->toolTip(), "Excel");
  f.findChild<QDateEdit*>("edtdtemissaoi")->setDate(QDate(2026, 12, 1));
  f.findChild<QDateEdit*>("edtdtemissaof")->setDate(QDate(2026, 12, 31));
  f.btnFindClick();
  auto& q = f.modelo().query();
  ASSERT_EQ(q.recordCount(), 4) << ultima();
  QAbstractItemModel* m = f.grd()->view()->model();
  // In number order, descending: none, blue, red, green.
  const struct { int linha; QColor cor; bool negrito, riscado; } casos[] = {
      {1, QColor(0, 0, 255), true, false}, {2, QColor(255, 0, 0), true, true}, {3, QColor(0, 128, 0), false, false}};
  for (const auto& c : casos) {
    const QModelIndex i = m->index(c.linha, 0);
    EXPECT_EQ(m->data(i, Qt::ForegroundRole).value<QBrush>().color(), c.cor) << c.linha;
    const QFont fonte = m->data(i, Qt::FontRole).value<QFont>();
    EXPECT_EQ(fonte.bold(), c.negrito) << c.linha;
    EXPECT_EQ(fonte.strikeOut(), c.riscado) << c.linha;
  }
  // Status 1 gives no colour at all: an invalid value, not black, leaves the row in the view's
  // default text colour.
  EXPECT_FALSE(m->data(m->index(0, 0), Qt::ForegroundRole).isValid());
}

}  // namespace
