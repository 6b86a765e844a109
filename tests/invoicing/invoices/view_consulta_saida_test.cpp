// "Consulta Nota Fiscal" offscreen from its menu entry: the tree pruned by the
// company's settings, the tabs a node shows, and a function run from "Gerar"
// telling its message.
#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "einvoice/issue/view/registro.h"
#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/view/consulta_saida.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "persistence/model/main.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/search/controller/localizar_saida.h"
#include "ui/search/view/localizar_saida.h"

namespace {

using orvane::invoicing::view::TfrmConsultaSaida;

// Each test gets a data module of its own, installed as the global one, on the database the
// session fixture prepares. Tests in one process share the module pointer, the invoice actions and
// the search instances, so what SetUp installs and a test fills in has to be undone in TearDown.
class TelaConsultaSaida : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
  }
  // The global pointer is cleared here because `dtm` is a member and dies with the fixture; left
  // set, it would point at a destroyed module. The invoice actions go back to an empty set, and
  // the search forms are discarded before the session they ran on is torn down.
  void TearDown() override {
    orvane::ui::acoesNotaFiscal() = orvane::ui::AcoesNotaFiscal();
    orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  orvane::persistence::Tdtmmain dtm;
};

// The invoice search's "Exportar XML" goes through the invoice screens' NF-e
// road: the stored document of each selected invoice lands in the folder
// chosen, named by its access key.
TEST_F(TelaConsultaSaida, TheSearchExportsTheStoredXmlOfTheSelectedInvoices) {
  const std::string chave = "35251012345678000195550010000000011000000011";
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial) values (1, 1, 'UM', 'UM LTDA')");
  // Both invoices belong to customer 1, so one filter finds them, but their keys differ: the long
  // one for invoice 1 and "2" for invoice 2. The parameter c fills both the code and the number.
  for (int n : {1, 2})
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, tpentsai, dtemissao, nuchavenfe) values (1, :c, :c, "
         "1, 'S', current_date, :k)",
         {{"c", n}, {"k", n == 1 ? chave : std::string("2")}});
  // Invoice 1 alone gets a stored document. Invoice 2 stays without one, which is what the file
  // count further down relies on.
  orvane::einvoice::TModelSaidaXML::AdicionarEnviado(1, 1, "<autorizada/>", false);
  orvane::invoicing::view::registerForms();
  orvane::einvoice::view::registerInvoiceOperations();
  using orvane::ui::view::TfrmLocalizarSaida;
  // The instance is held by the search base class and merely borrowed here by reference; TearDown
  // discards it.
  auto& f = orvane::ui::view::TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  f.show();
  f.edtcdcliente()->setText("1");
  f.btnFindClick();
  ASSERT_EQ(f.modeloSaida().query().recordCount(), 2);
  orvane::uitest::fotografar(f, "localizar-saida");
  f.grd()->view()->selectAll();
  // The process id keeps test processes running side by side out of one another's folder, where a
  // stray file would upset the count of exported files.
  const auto pasta = std::filesystem::temp_directory_path() / ("orvane-busca-xml-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  // The export asks for its folder while it runs, so the answer has to be waiting before the call.
  person.answerPath(pasta);
  f.exportarXml();
  std::ifstream in(pasta / (chave + ".xml"));
  std::stringstream lido;
  lido << in.rdbuf();
  EXPECT_EQ(lido.str(), "<autorizada/>");
  // Two invoices were selected and one file is there: the invoice without a stored document leaves
  // no file behind and does not stop the export from ending with its usual message.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), {}), 1);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Exportação concluída!");
  std::filesystem::remove_all(pasta);
}

TEST_F(TelaConsultaSaida, TheMenuEntryOpensTheScreenPrunedByTheCompany) {
  // The checks on the tree pair with these settings. With representatives off, the commission and
  // per-representative entries are gone; with rentals on, the rental status entry stays.
  exec("update empresa set borepresentante='N', bolocacao='S', cdtpregime=1 where cdempresa=1");
  orvane::invoicing::view::registerForms();
  orvane::einvoice::view::registerInvoiceOperations();
  EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt("actconsultasaida"));
  const auto* r = orvane::app::view::moduleForm("actconsultasaida");
  ASSERT_NE(r, nullptr);
  // The form is created without a parent, so the unique_ptr is its one owner and destroys it when
  // the test ends.
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  // The cast is unchecked and holds because the form registered under this action is a
  // TfrmConsultaSaida. The object name checked after show() is the visible sign of that.
  auto& f = static_cast<TfrmConsultaSaida&>(*w);
  f.show();
  EXPECT_EQ(f.objectName().toStdString(), "frmconsultasaida");
  EXPECT_TRUE(f.temNo("412 - Sintético"));
  EXPECT_TRUE(f.temNo("Ajustar Status da Locação"));
  for (const char* n : {"Recalcular Comissão", "617 - Quantidade Vendida Mensal (por Representante)",
                        "348 - Sintético PIS e COFINS", "364 - Aproveitamento Crédito PIS e COFINS"})
    EXPECT_FALSE(f.temNo(n)) << n;

  ASSERT_TRUE(f.escolher({"Relatório", "621 - Valor Frete Mensal"}));
  orvane::uitest::fotografar(f, "consulta-saida");
  // At the common screen size the longest report title reads whole, without
  // scrolling the tree sideways.
  f.resize(1366, 768);
  // The new size reaches the child widgets when the layout events are handled; measured before
  // that, the viewport could still have its former width.
  QApplication::processEvents();
  auto* trv = f.findChild<QTreeWidget*>("trv");
  ASSERT_NE(trv, nullptr);
  const QString longo = QString::fromUtf8("448 - Sintético Faturamento por Tipo Cobrança (quebra produto)");
  // The room needed is the title's width in the tree's own font plus two levels of indentation,
  // one for the branch and one for the leaf under it.
  EXPECT_GE(trv->viewport()->width(), trv->fontMetrics().horizontalAdvance(longo) + 2 * trv->indentation());
  // The period reads "Inicial" to "Final".
  std::vector<std::string> periodo;
  // The labels are found through their buddy edit. The outer loop goes over the edits, start
  // first, so the collected texts come out in period order whatever order findChildren returns.
  for (const char* d : {"edtdti", "edtdtf"})
    for (QLabel* l : f.findChildren<QLabel*>())
      if (l->buddy() && l->buddy()->objectName() == d) periodo.push_back(l->text().toStdString());
  EXPECT_EQ(periodo, (std::vector<std::string>{"Inicial", "Final"}));
  EXPECT_TRUE(f.actGerar()->isEnabled());
  EXPECT_EQ(f.abasVisiveis(), (std::vector<std::string>{"Tipo Nota Fiscal", "Situação Documento"}));
  // The same button was enabled on the previous report, so its state follows the chosen node.
  ASSERT_TRUE(f.escolher({"Relatório", "ICMS por Estado Mensal"}));
  EXPECT_FALSE(f.actGerar()->isEnabled());

  ASSERT_TRUE(f.escolher({"Função", "Importar XML do banco"}));
  f.actGerarExecute();
  EXPECT_EQ(person.messages().back().text, "Importação concluída.");
  // An NF-e of the period without a stored XML is passed over: the run ends well.
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
       "(1, 1, '55', 'SERIE 1', 100, 'S')");
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente) "
       "values (1, 1, 'VENDA', 1, 'S', 'C')");
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, nudocfiscalicms, nustdocumento, "
       "dtemissao, dtsaida, cdcfop, tpentsai) values (1, 701, 71, 1, 1, '55', '00', current_date, current_date, "
       "5102, 'S')");
  ASSERT_TRUE(f.escolher({"Função", "Importar Item da nota fiscal a partir do xml da nfe"}));
  f.actGerarExecute();
  EXPECT_EQ(person.messages().back().text, "Status ajustado.");
  // No invoice type was picked on the screen, and this function wants exactly one, so it ends in a
  // refusal instead of a run.
  ASSERT_TRUE(f.escolher({"Função", "Ajustar Status da Locação"}));
  f.actGerarExecute();
  EXPECT_EQ(person.messages().back().text, "Tipo de nota fiscal tem que ter somente um tipo.");
  // Form registrations outlive the test body and would otherwise still be there for the next test.
  orvane::app::view::clearFormRegistrations();
}

// "Gerar contas a receber" gives the period's invoices with payment terms and no
// receivable theirs, and "Validar XML" lists what differs from their stored XML.
TEST_F(TelaConsultaSaida, TheReceivablesAndTheXmlCheckOfThePeriodRunFromTheFunctionBranch) {
  // The terms have two instalments, at 30 and 60 days, so an invoice that uses them should end up
  // with two receivables.
  script("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
         "(1, 1, '55', 'SERIE 1', 100, 'S');"
         "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, boduplicata) "
         "values (1, 1, 'VENDA', 1, 'S', 'C', 'S');"
         "insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida) values (1, 1, '30/60', 'S');"
         "insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 1, 30);"
         "insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 2, 1, 60);");
  // 801 with terms and no titles; 802 with terms and its title; 803 without
  // terms; 804 cancelled.
  struct Nota {
    int cd, numero;
    // The terms are spliced into the statement as text, so "null" becomes an SQL NULL and "1" a
    // number. The status is bound as a parameter instead.
    const char* condicao;
    const char* status;
  } notas[] = {{801, 81, "1", "00"}, {802, 82, "1", "00"}, {803, 83, "null", "00"}, {804, 84, "1", "02"}};
  for (const Nota& n : notas)
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, nudocfiscalicms, nustdocumento, "
         "dtemissao, dtsaida, tpentsai, cdcondpagto, vltotal, vlliquido) values (1, :c, :n, 1, 1, '55', :s, "
         "current_date, current_date, 'S', " + std::string(n.condicao) + ", 100, 100)",
         {{"c", n.cd}, {"n", n.numero}, {"s", std::string(n.status)}});
  exec("insert into duplicata (cdempresa, cdduplicata, cdsaida, nuduplicata, dtemissao, dtvencimento, vlduplicata) "
       "values (1, 9000, 802, '82', current_date, current_date, 100)");
  orvane::invoicing::view::registerForms();
  orvane::einvoice::view::registerInvoiceOperations();
  const auto* r = orvane::app::view::moduleForm("actconsultasaida");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  auto& f = static_cast<TfrmConsultaSaida&>(*w);
  f.show();
  auto titulos = [this](int cd) {
    return getInt("select count(*) from duplicata where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  };

  ASSERT_TRUE(f.escolher({"Função", "Gerar contas a receber"}));
  f.actGerarExecute();
  EXPECT_EQ(titulos(801), 2) << (person.messages().empty() ? "" : person.messages().back().text);
  // The two receivables together must still make the invoice's 100, so splitting the value neither
  // loses nor adds anything.
  EXPECT_EQ(getStr("select cast(sum(vlduplicata) as integer) from duplicata where cdempresa = 1 and cdsaida = 801"),
            "100");
  EXPECT_EQ(titulos(802), 1) << "an invoice with its titles is left alone";
  EXPECT_EQ(titulos(803), 0) << "and one without payment terms";
  EXPECT_EQ(titulos(804), 0) << "and a cancelled one";

  ASSERT_TRUE(f.escolher({"Função", "Validar XML"}));
  f.actGerarExecute();
  ASSERT_FALSE(person.shownTexts().empty());
  const std::string linhas = person.shownTexts().back();
  // None of the invoices has a stored XML, so the three that are not cancelled are listed. Having
  // receivables (82) or lacking terms (83) plays no part in this check.
  for (int n : {81, 82, 83})
    EXPECT_NE(linhas.find("Nota " + std::to_string(n) + " Série SERIE 1 sem xml."), std::string::npos) << linhas;
  // The space after the number keeps the search from matching a longer number that starts with 84.
  EXPECT_EQ(linhas.find("Nota 84 "), std::string::npos) << "a cancelled invoice is not checked";
  orvane::app::view::clearFormRegistrations();
}

}  // namespace
