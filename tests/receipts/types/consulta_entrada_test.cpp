// "Consulta Compra" offscreen from its menu entry: the tree pruned by the
// company's tax regime and cost centres, the fields a node shows, the
// request a report node hands to the print form, and a function run from
// "Gerar" telling its message; the WHERE texts of the report families.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/report/engine.h"
#include "receipts/entries/controller/consulta_entrada.h"
#include "receipts/entries/view/consulta_entrada.h"
#include "receipts/entries/view/registro.h"
#include "reports/finance/impressao/dfc222.h"
#include "reports/sales/impressao/relatorios_vendas.h"
#include "tests/platform/report/reading.h"
#include "ui/record/view/lista_codigos.h"
#include "tests/ui/fixture.h"

namespace {

using orvane::receipts::TControllerConsultaEntrada;
using orvane::receipts::view::TfrmConsultaEntrada;

// The pages the print preview gets, written to a PDF.
class PaginaPdf : public orvane::platform::report::Previewer {
 public:
  explicit PaginaPdf(std::filesystem::path pdf) : pdf_(std::move(pdf)) {}
  ~PaginaPdf() override {
    std::error_code ec;
    std::filesystem::remove(pdf_, ec);
  }
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(pdf_, {});
  }
  std::string texto() const { return orvane::testreport::pdfText(pdf_); }

 private:
  std::filesystem::path pdf_;
};

class TelaConsultaEntrada : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
  }
  void TearDown() override {
    orvane::app::view::clearFormRegistrations();
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  std::unique_ptr<QWidget> abrir() {
    orvane::receipts::view::registerForms();
    const auto* r = orvane::app::view::moduleForm("actconsultaentrada");
    if (!r) return nullptr;
    std::unique_ptr<QWidget> w(r->criar(nullptr));
    w->show();
    return w;
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(TelaConsultaEntrada, TheMenuEntryOpensTheTreePrunedByTheCompany) {
  exec("update empresa set cdtpregime=1, bocntcusto='N' where cdempresa=1");
  {
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt("actconsultaentrada"));
    auto& f = static_cast<TfrmConsultaEntrada&>(*w);
    EXPECT_EQ(f.objectName().toStdString(), "frmconsultaentrada");
    EXPECT_TRUE(f.temNo("372 - Analítico"));
    EXPECT_TRUE(f.temNo("Baixar Estoque"));
    for (const char* n : {"369 - Crédito PIS/COFINS (Grupo)", "365 - Sintético Crédito PIS/COFINS",
                          "139 - Analítico Plano Contas com Contas a Pagar", "Compra Centro Custo",
                          "Mensal por Centro Custo (Quebra Mês)"})
      EXPECT_FALSE(f.temNo(n)) << n;
    orvane::app::view::clearFormRegistrations();
  }
  exec("update empresa set cdtpregime=4, bocntcusto='S' where cdempresa=1");
  auto w = abrir();
  auto& f = static_cast<TfrmConsultaEntrada&>(*w);
  for (const char* n : {"369 - Crédito PIS/COFINS (Grupo)", "Compra Centro Custo", "139 - Analítico Plano Contas com Contas a Pagar"})
    EXPECT_TRUE(f.temNo(n)) << n;

  // A supplier code typed twice with Enter is listed once; an unknown one not at all.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 7, 'ACME')");
  ASSERT_TRUE(f.escolher({"Relatório", "372 - Analítico"}));
  orvane::ui::view::CriterioLista* fornecedores = f.aba("Fornecedor");
  ASSERT_NE(fornecedores, nullptr);
  for (const char* codigo : {"7", "7", "8"}) {
    fornecedores->edtcd()->setText(codigo);
    QTest::keyClick(fornecedores->edtcd(), Qt::Key_Return);
  }
  EXPECT_EQ(f.codigos("Fornecedor"), (std::vector<std::string>{"7"}));
  fornecedores->limpar();

  // The fields of a node.
  ASSERT_TRUE(f.escolher({"Relatório", "161 - Curva ABC Valor por Fornecedor"}));
  EXPECT_TRUE(f.actGerar()->isEnabled());
  EXPECT_EQ(f.paresVisiveis(), (std::vector<std::string>{"entrada"}));
  EXPECT_EQ(f.abasVisiveis(), (std::vector<std::string>{"Fornecedor", "Empresa", "Produto", "Tipo Compra", "Grupo",
                                                        "Tipo Produto", "CFOP"}));
  ASSERT_TRUE(f.escolher({"Relatório"}));
  EXPECT_FALSE(f.actGerar()->isEnabled());

  // "Compra Centro Custo", quarterly, product first: report 301 with 13,
  // printed by its shipped definition with the text handed to it.
  orvane::reports::registrarRelatoriosFinanceiros();
  exec("insert into entrada (cdempresa, cdentrada, nuentrada) values (1, 1, '1')");
  PaginaPdf pagina(std::filesystem::temp_directory_path() / ("compra301-" + std::to_string(::getpid()) + ".pdf"));
  orvane::platform::report::setPreviewer(&pagina);
  struct Limpar {
    ~Limpar() { orvane::platform::report::setPreviewer(nullptr); }
  } limpar;
  ASSERT_TRUE(f.escolher({"Relatório", "Compra Centro Custo"}));
  EXPECT_TRUE(f.rdgPeriodicidade()->isVisible());
  f.rdgPeriodicidade()->findChildren<QRadioButton*>()[2]->setChecked(true);
  f.cbxpor()->setCurrentIndex(1);
  f.actGerarExecute();
  EXPECT_EQ(f.ultimoPedido().cdreport, 301);
  EXPECT_EQ(f.ultimoPedido().vlinteger, 13);
  EXPECT_EQ(f.ultimoPedido().sqlwhere2, "Compra Centro Custo Trimestral");
  EXPECT_EQ(f.ultimoPedido().sqlwhere.rfind("where entrada.cdempresa=1 ", 0), 0u) << f.ultimoPedido().sqlwhere;
  const std::string lido = pagina.texto();
  EXPECT_NE(lido.find("Compra Centro Custo Trimestral"), std::string::npos)
      << lido << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_NE(lido.find("Compras por Centro de Custo Trimestral"), std::string::npos) << lido;

  // A group is listed by its level number and filtered by its code.
  exec("insert into grupo (cdempresa, cdgrupo, nunivel, nmgrupo) values (1, 55, '01.02', 'FERRAGENS')");
  ASSERT_TRUE(f.escolher({"Relatório", "372 - Analítico"}));
  orvane::ui::view::CriterioLista* grupos = f.aba("Grupo");
  ASSERT_NE(grupos, nullptr);
  grupos->edtcd()->setText("01.02");
  QTest::keyClick(grupos->edtcd(), Qt::Key_Return);
  ASSERT_EQ(f.codigos("Grupo"), (std::vector<std::string>{"01.02"}));
  f.actGerarExecute();
  EXPECT_NE(f.ultimoPedido().sqlwhere.find("produto.cdgrupo in ( 55"), std::string::npos) << f.ultimoPedido().sqlwhere;
  EXPECT_EQ(f.ultimoPedido().sqlwhere.find("01.02"), std::string::npos) << f.ultimoPedido().sqlwhere;
  grupos->limpar();

  // A list left on a tab that the chosen node hides does not filter its report.
  ASSERT_TRUE(f.escolher({"Relatório", "161 - Curva ABC Valor por Fornecedor"}));
  orvane::ui::view::CriterioLista* empresas = f.aba("Empresa");
  ASSERT_NE(empresas, nullptr);
  empresas->edtcd()->setText("1");
  QTest::keyClick(empresas->edtcd(), Qt::Key_Return);
  ASSERT_EQ(f.codigos("Empresa"), (std::vector<std::string>{"1"}));
  ASSERT_TRUE(f.escolher({"Relatório", "372 - Analítico"}));
  f.actGerarExecute();
  EXPECT_EQ(f.ultimoPedido().sqlwhere.rfind("where entrada.cdempresa=1 ", 0), 0u) << f.ultimoPedido().sqlwhere;
  EXPECT_EQ(f.ultimoPedido().sqlwhere.find("entrada.cdempresa in"), std::string::npos) << f.ultimoPedido().sqlwhere;
  empresas->limpar();

  // A function of the period tells its message.
  ASSERT_TRUE(f.escolher({"Função", "Ajustar controle de retorno"}));
  EXPECT_EQ(f.paresVisiveis(), (std::vector<std::string>{"entrada"}));
  f.actGerarExecute();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, "Controle de Retorno ajustado.");
  ASSERT_TRUE(f.escolher({"Função", "Ajustar Quantidade de Devolução"}));
  f.actGerarExecute();
  EXPECT_EQ(person.messages().back().text, "Ajustado(s) 0 itens.");
}

TEST(FiltrosConsultaEntrada, TheReportFamiliesBuildTheirConditions) {
  TControllerConsultaEntrada c;
  c.cdempresa = 1;
  c.dtemissaoi = orvane::core::Date::fromCivil(2026, 1, 1);
  c.dtemissaof = orvane::core::Date::fromCivil(2026, 1, 31);
  c.boretencao = true;
  c.listas.cdfornecedor = {"7"};
  EXPECT_EQ(c.FiltroCompra(),
            "where entrada.cdempresa=1 and  entrada.vlretencao>0 and entrada.dtemissao between '01/01/2026' and "
            "'01/31/2026'  and entrada.cdfornecedor in ( 7) ");
  // One company listed: no condition on the logged-in company.
  c.listas.cdempresa = {"2"};
  const std::string w = c.FiltroCompra();
  EXPECT_EQ(w.find("where entrada.cdempresa=1"), std::string::npos) << w;
  EXPECT_EQ(w.rfind("where  entrada.vlretencao>0 ", 0), 0u) << w;
  EXPECT_NE(w.find("entrada.cdempresa in ( 2)"), std::string::npos) << w;
  // The payables beside the purchases and the service notes: the listed
  // company alone, or the logged-in one when none is listed.
  for (const std::string& w : {c.FiltroPagar(true), c.FiltroPagar(false), c.FiltroServico()}) {
    EXPECT_EQ(w.find("cdempresa=1"), std::string::npos) << w;
    EXPECT_NE(w.find(".cdempresa in ( 2)"), std::string::npos) << w;
  }
  // (Running a node checks the listed companies against the user's; the
  // runs below take none.)
  c.listas.cdempresa.clear();
  EXPECT_EQ(c.FiltroPagar(true).rfind("where autpagto.cdempresa=1 and autpagto.dtemissao between '01/01/2026' ", 0),
            0u)
      << c.FiltroPagar(true);
  EXPECT_EQ(c.ImpressaoDe("139 - Analítico Plano Contas com Contas a Pagar").sqlwhere2, c.FiltroPagar(false));
  // The ABC curves rank the logged-in company's purchases too.
  for (const char* no : {"161 - Curva ABC Valor por Fornecedor", "164 - Curva ABC Quantidade por Produto",
                         "285 - Curva ABC Valor por NCM"})
    EXPECT_EQ(c.ImpressaoDe(no).sqlwhere.rfind("where entrada.cdempresa=1 ", 0), 0u) << no << ": "
                                                                                      << c.ImpressaoDe(no).sqlwhere;
  EXPECT_EQ(c.ImpressaoDe("158 - Sintético Notas Serviços Retenção").sqlwhere.rfind(
                "where entrada.cdempresa=1 and entrada.dtemissao between '01/01/2026' ", 0),
            0u)
      << c.FiltroServico();
  // The tax credit reports take the emission period of the company.
  EXPECT_EQ(c.ImpressaoDe("377 - Crédito ICMS").sqlwhere,
            "between '01/01/2026' and '01/31/2026' and empresa.cdempresa=1 ");
  // The monthly reports: the entity of the node's words, period first for
  // "(Quebra Mês)", entity first otherwise; the cross-reference by product.
  struct Mensal {
    const char* no;
    const char* entidade;
    bool porEntidade;
  };
  for (const Mensal& m : {Mensal{"Mensal por Centro Custo (Quebra Mês)", "cntcusto", false},
                          Mensal{"Mensal por Centro Custo (Quebra Centro Custo)", "cntcusto", true},
                          Mensal{"Mensal por Produto (Quebra Produto)", "produto", true},
                          Mensal{"Mensal por Fornecedor (Quebra Mês)", "fornecedor", false}}) {
    const auto imp = c.ImpressaoDe(m.no);
    EXPECT_EQ(imp.mensal, m.entidade) << m.no;
    EXPECT_EQ(imp.porEntidade, m.porEntidade) << m.no;
    EXPECT_EQ(imp.dti, *c.dtemissaoi) << m.no;
  }
  EXPECT_TRUE(c.ImpressaoDe("Valor Compra Mensal (por Produto)").referencia);
  // The cost-centre purchases: the report of the periodicity, its months plus
  // ten for product first.
  c.periodicidade = TControllerConsultaEntrada::Periodicidade::Trimestral;
  c.por = 1;
  const auto cc = c.ImpressaoDe("Compra Centro Custo");
  EXPECT_EQ(cc.cdreport, 301);
  EXPECT_EQ(cc.vlinteger, 13);
  EXPECT_EQ(cc.sqlwhere2, "Compra Centro Custo Trimestral");
  // The monthly reports want both emission dates.
  c.dtemissaof.reset();
  EXPECT_THROW(c.ImpressaoDe("Mensal por Produto (Quebra Mês)"), orvane::core::ValidationError);
}

// "285 - Curva ABC Valor por NCM" of the screen, over this month's purchases:
// the shipped definition ranks each NCM by its purchased value.
TEST_F(TelaConsultaEntrada, TheNcmCurvePrintsEachNcmRanked) {
  orvane::reports::registrarRelatoriosVendas();
  script(
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 1, 'FORN');"
      "insert into produto (cdempresa, cdproduto, nmproduto, nuclfiscal) values (1, 1, 'PARAFUSO', '73181500');"
      "insert into produto (cdempresa, cdproduto, nmproduto, nuclfiscal) values (1, 2, 'ARRUELA', '73181500');"
      "insert into produto (cdempresa, cdproduto, nmproduto, nuclfiscal) values (1, 3, 'CABO', '85444900');"
      "insert into entrada (cdempresa, cdentrada, cdfornecedor, dtsaida) values (1, 1, 1, current_date);"
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vltotal) values (1, 1, 1, 1, 4, 30);"
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vltotal) values (1, 2, 1, 2, 6, 20);"
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vltotal) values (1, 3, 1, 3, 1, 150);"
      // Another company's purchase of this month stays out of this company's curve.
      "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (2, 1, 'FORN');"
      "insert into produto (cdempresa, cdproduto, nmproduto, nuclfiscal) values (2, 1, 'TINTA', '32091000');"
      "insert into entrada (cdempresa, cdentrada, cdfornecedor, dtsaida) values (2, 1, 1, current_date);"
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, qtitem, vltotal) values (2, 1, 1, 1, 9, 900);");
  auto w = abrir();
  auto& f = static_cast<TfrmConsultaEntrada&>(*w);
  PaginaPdf pagina(std::filesystem::temp_directory_path() / ("compra285-" + std::to_string(::getpid()) + ".pdf"));
  orvane::platform::report::setPreviewer(&pagina);
  struct Limpar {
    ~Limpar() { orvane::platform::report::setPreviewer(nullptr); }
  } limpar;
  ASSERT_TRUE(f.escolher({"Relatório", "285 - Curva ABC Valor por NCM"}));
  f.actGerarExecute();
  EXPECT_EQ(f.ultimoPedido().cdreport, 285);
  const std::vector<std::string> l = orvane::testreport::lines(pagina.texto());
  const std::string t = orvane::testreport::joinLines(l);
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Curva ABC Valor por NCM Página 1 de 1")) << t;
  // Two products of one NCM are one line; 150 of 200 is 75 %.
  EXPECT_TRUE(orvane::testreport::hasLine(l, "1 85444900 1,00 150,00 75,00 B")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "2 73181500 10,00 50,00 25,00 C")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Total geral 11,00 200,00 100,00")) << t;
  EXPECT_EQ(t.find("32091000"), std::string::npos) << t;
  for (const auto& m : person.messages()) ADD_FAILURE() << m.text;
}

}  // namespace
