// The representative query screen: the WHERE text of every report node, the
// filters per node, and report 455 printed from our template file with only
// the chosen representative's titles.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/representatives/controller/relatorio_representante.h"
#include "masterdata/representatives/view/consulta_representante.h"
#include "platform/report/engine.h"
#include "tests/masterdata/view_fixture.h"
#include "tests/platform/report/reading.h"
#include "ui/record/view/lista_codigos.h"

namespace consultarepresentante {

namespace fs = std::filesystem;
using orvane::core::Date;
using orvane::masterdata::PedidoRelatorio;
using R = orvane::masterdata::TControllerRelatorioRepresentante;

// Finds a node's caption by the number R::Codigo reads from it, so the tests can name reports by
// code while the screen and controller get the full text. An unknown code records a failure
// without stopping the test, and the empty string goes on to the caller.
std::string no(int codigo) {
  for (const std::string& r : R::Relatorios())
    if (R::Codigo(r) == codigo) return r;
  ADD_FAILURE() << "no node " << codigo;
  return {};
}

// A filter with a value in each kind of condition the nodes can use. A node that ignores one of
// them must leave it out of its text, so an extra condition shows up as clearly as a missing one.
R::Filtro cheio() {
  R::Filtro f;
  f.emissaoi = Date::fromCivil(2024, 3, 1);
  f.emissaof = Date::fromCivil(2024, 3, 31);
  f.vencimentoi = Date::fromCivil(2024, 3, 10);
  f.vencimentof = Date::fromCivil(2024, 4, 10);
  // The settlement range gets a start and no end here. The expected text then has 15 March at both
  // ends, a range of one day.
  f.baixai = Date::fromCivil(2024, 3, 15);
  f.representante = {"3", "5"};
  f.stcliente = {"1"};
  f.municipio = {"3550308"};
  // The apostrophe is deliberate: it has to come out doubled inside the SQL literal, as kBairro
  // expects.
  f.bairro = {"D'AVILA"};
  f.tpcliente = {"2"};
  f.fornecedor = {"7"};
  f.produto = {"9"};
  return f;
}

// The pieces below are compared character by character, so their leading and trailing spaces
// count. Dates are written month first: 31 March 2024 becomes '03/31/2024'.
const std::string kEmissaoDup = "and duplicata.dtemissao between '03/01/2024' and '03/31/2024' ";
const std::string kVencimento = "and duplicata.dtprorrogacao between '03/10/2024' and '04/10/2024' ";
const std::string kBaixaDup = "and duplicata.dtbaixa between '03/15/2024' and '03/15/2024' ";
// The same day as kBaixaDup, but tested on the baixa table's own date instead of the one kept in
// duplicata.
const std::string kBaixa = "and baixa.dtbaixa between '03/15/2024' and '03/15/2024' ";
const std::string kBairro = " and cliente.nmbairro in ( 'D''AVILA' ) ";
const std::string kMunicipio = " and cliente.cdmunicipio in ( 3550308) ";
const std::string kStatus = " and cliente.cdstcliente in ( 1) ";
// The representative condition for table t. Two codes are joined by a comma and two spaces, giving
// "( 3,  5)", while a single code gives "( 3)".
std::string rep(const std::string& t) { return " and " + t + ".cdrepresentante in ( 3,  5) "; }

// Sets nothing but the WHERE text. The other members keep their defaults and still take part in
// the comparison, so a node that wrongly sets dates or the parameter flag fails too.
PedidoRelatorio texto(const std::string& w) {
  PedidoRelatorio p;
  p.sqlwhere = w;
  return p;
}

TEST(ConsultaRepresentanteTexto, EveryNodeGivesItsExactWhereText) {
  const std::string titulos = "where duplicata.cdempresa=1 " + kEmissaoDup + kVencimento + kBaixaDup + kBairro +
                              kMunicipio + kStatus + rep("duplicata");
  const std::string baixas = "where duplicata.cdempresa=1 " + kEmissaoDup + kBaixa;
  // The same conditions as in titulos but in another order, with representative and status ahead
  // of district and city. The order makes no difference to the database, yet it does to this exact
  // comparison.
  const std::string depoisBaixa = rep("duplicata") + kStatus + kBairro + kMunicipio;
  const std::string pedidos = "where pedido.cdempresa=1 and pedido.dtemissao between '03/01/2024' and '03/31/2024' " +
                              kBairro + kMunicipio + kStatus + " and cliente.cdtpcliente in ( 2) " + rep("pedido") +
                              " and itpedido.cdproduto in ( 9)  and produto.cdfornecedor in ( 7) ";
  const std::string notas = "where saida.cdempresa=1 and saida.vlcomissao>0 "
                            "and saida.dtemissao between '03/01/2024' and '03/31/2024' " + rep("saida");
  // Nodes 251 and 260 share the order text of 250 and 259, and also carry the issue dates as
  // report parameters.
  PedidoRelatorio comDatas = texto(pedidos);
  comDatas.parametro = true;
  comDatas.dti = Date::fromCivil(2024, 3, 1);
  comDatas.dtf = Date::fromCivil(2024, 3, 31);
  // Nodes that must give the same request share a row. The report code is left out here and filled
  // in by the loop, since it differs within a row.
  const std::vector<std::pair<std::vector<int>, PedidoRelatorio>> casos = {
      {{455, 457, 459, 461, 463, 236, 237, 238, 239, 240, 241}, texto(titulos)},
      {{462, 248}, texto(baixas + depoisBaixa)},
      {{242}, texto(baixas + kVencimento + depoisBaixa)},
      {{454}, texto("where cliente.cdempresa=1 " + rep("cliente") + kStatus + kMunicipio + kBairro)},
      {{250, 259}, texto(pedidos)},
      {{251, 260}, comDatas},
      {{110}, texto("where pedido.cdempresa=1 and pedido.vlcomissao>0 "
                    "and pedido.dtemissao between '03/01/2024' and '03/31/2024' " +
                    rep("pedido") + kStatus + kBairro + kMunicipio)},
      {{460, 642, 25}, texto(notas + kStatus + kBairro + kMunicipio)},
      {{458}, texto(notas)},
      {{456}, texto("where saida.cdempresa=1 and saida.dtemissao between '03/01/2024' and '03/31/2024' " +
                    rep("saida") + kStatus + kBairro + kMunicipio + "order by saida.cdrepresentante,saida.nusaida")},
  };
  std::size_t n = 0;
  for (const auto& [codigos, esperado] : casos)
    for (int codigo : codigos) {
      PedidoRelatorio e = esperado;
      e.cdreport = codigo;
      EXPECT_EQ(R::Pedido(no(codigo), cheio(), 1), e) << codigo << "\n"
                                                       << R::Pedido(no(codigo), cheio(), 1).sqlwhere << "\n"
                                                       << e.sqlwhere;
      ++n;
    }
  // The rows hold 25 codes. A node added to the controller without a row here makes the two counts
  // differ.
  EXPECT_EQ(n, R::Relatorios().size()) << "every report node has its case";

  // Nothing chosen: 455 with the company alone; 456 orders by the invoice only.
  const R::Filtro vazio;
  EXPECT_EQ(R::Pedido(no(455), vazio, 1).sqlwhere, "where duplicata.cdempresa=1 ");
  // With the full filter the same node sorts by representative and then invoice; here the
  // representative drops out of the sort as well as out of the conditions.
  EXPECT_EQ(R::Pedido(no(456), vazio, 1).sqlwhere, "where saida.cdempresa=1 order by saida.nusaida");
  // The root caption carries no number and reads as 0, which marks it as no report.
  EXPECT_EQ(R::Codigo("Relatório"), 0);
}

// Runs the screen with the print preview replaced by one that writes a PDF, so a test can read the
// printed text without a window. Tests call abrir themselves, after inserting the rows they need.
class TelaConsultaRepresentante : public FormulariosPessoa {
 protected:
  class Leitor : public orvane::platform::report::Previewer {
   public:
    explicit Leitor(fs::path arquivo) : arquivo_(std::move(arquivo)) {}
    void preview(const orvane::platform::report::Document& d,
                 const orvane::platform::report::PreviewOptions&) override {
      // Each preview writes to the same path, so texto gives the latest document; vezes tells
      // whether one was produced at all.
      d.writePdf(arquivo_, {});
      ++vezes;
    }
    std::string texto() const { return orvane::testreport::pdfText(arquivo_); }
    int vezes = 0;

   private:
    fs::path arquivo_;
  };

  void SetUp() override {
    FormulariosPessoa::SetUp();
    // The process id and the test name keep runs going on at the same time from sharing a folder.
    pasta = fs::path(std::getenv("ORVANE_TEST_DIR") ? std::getenv("ORVANE_TEST_DIR") : "/tmp") /
            ("consultarep-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(pasta);
    leitor = std::make_unique<Leitor>(pasta / "previa.pdf");
    // The engine gets a plain pointer while the fixture keeps ownership, so TearDown has to
    // withdraw it before leitor is destroyed.
    orvane::platform::report::setPreviewer(leitor.get());
  }
  void TearDown() override {
    orvane::platform::report::setPreviewer(nullptr);
    // The form goes before the base fixture is torn down, because member destructors would
    // otherwise run after that.
    form.reset();
    orvane::app::view::clearFormRegistrations();
    FormulariosPessoa::TearDown();
    std::error_code ec;
    // With the error_code overload, a folder that can't be removed doesn't throw out of the
    // teardown.
    fs::remove_all(pasta, ec);
  }
  // Builds the form through its menu action, as the program does, so a missing registration fails
  // here. The registrations are cleared first to start from a known set.
  void abrir() {
    orvane::app::view::clearFormRegistrations();
    mv::registerForms();
    const auto* r = orvane::app::view::moduleForm("actConsultaRepresentante");
    ASSERT_NE(r, nullptr);
    form.reset(dynamic_cast<mv::TfrmConsultaRepresentante*>(r->criar(nullptr)));
    ASSERT_NE(form, nullptr);
    // The unique_ptr owns the form; if Qt also deleted it on close, it would be freed twice.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
  }
  static std::string arquivo(const std::string& relativo) {
    const char* raiz = std::getenv("ORVANE_SOURCE_DIR");
    std::ifstream in(fs::path(raiz ? raiz : ".") / relativo, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path pasta;
  std::unique_ptr<Leitor> leitor;
  std::unique_ptr<mv::TfrmConsultaRepresentante> form;
};

TEST_F(TelaConsultaRepresentante, FromTheMenuEachNodeShowsItsFilters) {
  abrir();
  EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt("actConsultaRepresentante"));
  QTreeWidget* t = form->trv();
  ASSERT_EQ(t->topLevelItemCount(), 1);
  EXPECT_EQ(t->topLevelItem(0)->childCount(), 25);
  EXPECT_TRUE(t->topLevelItem(0)->isExpanded());
  EXPECT_FALSE(form->actGerar()->isEnabled());
  ASSERT_TRUE(form->escolher({"Relatório", no(250)}));
  EXPECT_TRUE(form->actGerar()->isEnabled());
  // The order report offers all seven lists but just the issue dates, matching the conditions in
  // its expected text.
  EXPECT_EQ(form->abasVisiveis(), (std::vector<std::string>{"representante", "stcliente", "municipio", "bairro",
                                                            "tpcliente", "fornecedor", "produto"}));
  EXPECT_EQ(form->paresVisiveis(), (std::vector<std::string>{"emissao"}));
  ASSERT_TRUE(form->escolher({"Relatório", no(458)}));
  EXPECT_EQ(form->abasVisiveis(), (std::vector<std::string>{"representante"}));
  ASSERT_TRUE(form->escolher({"Relatório", no(454)}));
  // Report 454 selects customers, whose WHERE text has no date condition, so no date pair is
  // shown.
  EXPECT_TRUE(form->paresVisiveis().empty());
  ASSERT_TRUE(form->escolher({"Relatório", no(242)}));
  EXPECT_EQ(form->paresVisiveis(), (std::vector<std::string>{"emissao", "vencimento", "baixa"}));
  EXPECT_EQ(form->pnl()->text(), QString::fromUtf8("Consulta Representante \\ Relatório \\ 242 - Comissão (recebimento)"));
  // Going back to the root must undo the earlier choice: the button is disabled again and the
  // filter tabs disappear.
  ASSERT_TRUE(form->escolher({"Relatório"}));
  EXPECT_FALSE(form->actGerar()->isEnabled());
  EXPECT_TRUE(form->abasVisiveis().empty());
}

// Report 455 from our template: the titles of the chosen representative only,
// with the representative's commission total.
TEST_F(TelaConsultaRepresentante, ComissaoPrintsOnlyTheChosenRepresentative) {
  // The definition a new database is created with.
  exec("insert into strepresentante (cdempresa, cdstrepresentante, nmstrepresentante, nucor, bonovo, boalterar, "
       "boexcluir, bogerarinfo, bogerarcliente, bogerarpedido, bogerarsaida) "
       "values (1, 1, 'ATIVO', 0, 'S', 'S', 'S', 'S', 'S', 'S', 'S')");
  exec("insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) "
       "values (1, 3, 'NORTE', 1)");
  exec("insert into representante (cdempresa, cdrepresentante, nmrepresentante, cdstrepresentante) "
       "values (1, 5, 'SUL', 1)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'ANA')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 2, 'BRUNO')");
  // Amounts travel as text and are cast to numeric in the statement, so no binary rounding touches
  // the cents. The dates are the same for all titles, which leaves the representative to tell them
  // apart.
  auto titulo = [&](int cd, int cliente, int representante, const char* valor, const char* comissao) {
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdrepresentante, dtemissao, "
         "dtprorrogacao, vlduplicata, vlcomissao) values (1, :d, :n, :c, :r, '2024-03-05', '2024-04-05', "
         "cast(:v as numeric(18,2)), cast(:m as numeric(18,2)))",
         {{"d", cd}, {"n", "DP" + std::to_string(cd)}, {"c", cliente}, {"r", representante}, {"v", std::string(valor)},
          {"m", std::string(comissao)}});
  };
  titulo(1, 1, 3, "1000.00", "50.00");
  titulo(2, 2, 3, "200.00", "10.00");
  // BRUNO has a title with both representatives, so a report that filtered by customer instead
  // would let DP3 through.
  titulo(3, 2, 5, "700.00", "35.00");
  abrir();
  ASSERT_TRUE(form->escolher({"Relatório", no(455)}));
  QLineEdit* e = form->aba("representante")->edtcd();
  e->setText("3");
  // Return commits the typed code, as a user would do it; the WHERE text checked below shows that
  // it reached the filter.
  QTest::keyClick(e, Qt::Key_Return);
  form->actGerar()->trigger();
  ASSERT_EQ(leitor->vezes, 1) << ultima();
  // The two spaces after the company come from joining a piece that ends in a space with one that
  // starts with a space.
  EXPECT_EQ(form->ultimo().sqlwhere, "where duplicata.cdempresa=1  and duplicata.cdrepresentante in ( 3) ");
  const std::string texto = leitor->texto();
  EXPECT_NE(texto.find("Representante 3 - NORTE"), std::string::npos) << texto;
  EXPECT_NE(texto.find("DP1"), std::string::npos) << texto;
  EXPECT_NE(texto.find("DP2"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("DP3"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("SUL"), std::string::npos) << texto;
  // 50.00 from DP1 plus 10.00 from DP2. Had the 35.00 of representative 5 been added, the total
  // would read 95,00.
  EXPECT_NE(texto.find("Comissão total: 60,00"), std::string::npos) << texto;
}

}  // namespace consultarepresentante
