// The finance report screen offscreen, opened from the main window's
// registry: the filters a node shows and "Gerar" reaching the print form.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "accounting/statements/relatorio/demonstracoes.h"
#include "app/view/formularios.h"
#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/moves/view/consulta_movbancario.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "persistence/model/main.h"
#include "platform/report/engine.h"
#include "tests/platform/report/reading.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"

namespace {

namespace fv = orvane::finance::view;

class TelaConsultaMov : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    script("UPDATE empresa SET bocntcusto='N', boplconta='S', boplcontarateiofuncionario='N' WHERE cdempresa=1;");
    dtm = std::make_unique<orvane::persistence::Tdtmmain>();
    dtm->confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(dtm.get());
    orvane::app::view::clearFormRegistrations();
    fv::registerBankForms();
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    dtm.reset();
    orvane::finance::entradasBaixa() = {};
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  std::unique_ptr<orvane::persistence::Tdtmmain> dtm;
};

TEST_F(TelaConsultaMov, FiltrosDoNoEGerar) {
  const auto* r = orvane::app::view::moduleForm("actconsultaMovBancario");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<fv::TfrmConsultaMovBancario> f(dynamic_cast<fv::TfrmConsultaMovBancario*>(r->criar(nullptr)));
  ASSERT_NE(f, nullptr);
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  EXPECT_TRUE(f->trv()->findItems(QStringLiteral("660 - Centro Custo - Razão por Data de Emissão"),
                                  Qt::MatchRecursive).isEmpty())
      << "a company without cost centres";
  EXPECT_FALSE(f->trv()->findItems(QStringLiteral("568 - Centro Custo - Razão por Data de Baixa"),
                                   Qt::MatchRecursive).isEmpty());

  ASSERT_TRUE(f->escolher({"Relatório", "DRE"}));
  EXPECT_FALSE(f->actGerar()->isEnabled());
  ASSERT_TRUE(f->escolher({"Relatório", "DRE", "081 - Regime de Baixa - DRE"}));
  EXPECT_TRUE(f->actGerar()->isEnabled());
  EXPECT_EQ(f->abasVisiveis(), (std::vector<std::string>{"plconta", "cliente", "fornecedor", "funcionario"}));
  EXPECT_TRUE(f->ckbtitulos()->isVisible());
  f->actGerarExecute();
  EXPECT_EQ(ultima(), "Data de início é um campo obrigatório.");

  ASSERT_TRUE(f->escolher({"Relatório", "499 - Saldo Conta"}));
  EXPECT_EQ(f->pnl()->text(), QStringLiteral("Consulta Movimento Bancário \\ Relatório \\ 499 - Saldo Conta"));
  EXPECT_TRUE(f->data("edtdti")->isVisible());
  EXPECT_FALSE(f->data("edtdtf")->isVisible()) << "the first date only";
  EXPECT_TRUE(f->abasVisiveis().empty());
  EXPECT_FALSE(f->ckbtitulos()->isVisible());

  // "Gerar" hands the request to the print form, which reads the stored definition.
  ASSERT_TRUE(f->escolher({"Relatório", "397 - Cheques Emitidos"}));
  EXPECT_TRUE(f->ckbconciliado()->isVisible());
  EXPECT_EQ(f->abasVisiveis(), (std::vector<std::string>{"conta"}));
  f->data("edtdti")->setDate(QDate(2026, 3, 1));
  f->data("edtdtf")->setDate(QDate(2026, 3, 31));
  f->ckbconciliado()->setChecked(true);
  f->actGerarExecute();
  ASSERT_TRUE(f->ultimoPedido());
  EXPECT_EQ(f->ultimoPedido()->cdreport, 397);
  EXPECT_EQ(f->ultimoPedido()->sqlwhere,
            "where movbancario.cdempresa=1 and MOVBANCARIO.CDMOVIMENTACAO=7 and movbancario.dtemissao between "
            "'03/01/2026' and '03/31/2026' and movbancario.boconciliado='S' ");
  EXPECT_EQ(ultima().rfind("Relatório não encontrado no banco de dados (Código 397", 0), 0u) << ultima();
}

// What the preview shows, as text.
struct Previa : orvane::platform::report::Previewer {
  std::string texto;
  std::filesystem::path arquivo;
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo, {});
    texto = orvane::testreport::pdfText(arquivo);
  }
};

// "Função": the run by settlement date for the screen's dates, which books a
// settlement of the month and says "Finalizado."; the statement over that
// basis then shows it in the preview.
TEST_F(TelaConsultaMov, ARegimeFunctionRunsForTheScreensDates) {
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, bodre) values (1, 10, '3.01.001', 'VENDAS', "
       "'S')");
  orvane::testkit::comMarcaDeSaldos(
      conn,
      "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdplconta, nuplconta, vlduplicata) values "
      "(1, 1, '1', 10, '3.01.001', 100);"
      "insert into baixa (cdempresa, cdbaixa, nubaixa, cdduplicata, dtbaixa, vlbaixa, vlliquido) values "
      "(1, 1, '1-1', 1, '2026-03-10', 100, 100)");
  const auto* r = orvane::app::view::moduleForm("actconsultaMovBancario");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<fv::TfrmConsultaMovBancario> f(dynamic_cast<fv::TfrmConsultaMovBancario*>(r->criar(nullptr)));
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  f->show();
  ASSERT_TRUE(f->escolher({"Função", "Gerar registros de regime de baixa"}));
  EXPECT_TRUE(f->actGerar()->isEnabled());
  EXPECT_TRUE(f->abasVisiveis().empty()) << "the dates only";
  f->data("edtdti")->setDate(QDate(2026, 3, 1));
  f->data("edtdtf")->setDate(QDate(2026, 3, 31));
  f->actGerarExecute();
  EXPECT_EQ(ultima(), "Finalizado.");
  EXPECT_EQ(getInt("select count(*) from baixabaixa where cdempresa=1 and cdbaixa=1 and vlbaixa=100"), 1);

  orvane::accounting::registrarRelatoriosDemonstracao();
  Previa previa;
  previa.arquivo = std::filesystem::path(file).parent_path() / "previa-dre.pdf";
  orvane::platform::report::setPreviewer(&previa);
  ASSERT_TRUE(f->escolher({"Relatório", "DRE", "081 - Regime de Baixa - DRE"}));
  f->actGerarExecute();
  orvane::platform::report::setPreviewer(nullptr);
  EXPECT_NE(previa.texto.find("Regime de Baixa - DRE"), std::string::npos) << ultima();
  EXPECT_NE(previa.texto.find("Período: 01/03/2026 a 31/03/2026"), std::string::npos) << previa.texto;
  std::string linha = previa.texto.substr(previa.texto.find("3.01.001"));
  linha = linha.substr(0, linha.find('\n'));
  EXPECT_NE(linha.find("VENDAS"), std::string::npos) << previa.texto;
  EXPECT_NE(linha.find("100,00"), std::string::npos) << previa.texto;
  ASSERT_TRUE(f->escolher({"Função", "Gerar Indicador Financeiro"}));
  EXPECT_FALSE(f->actGerar()->isEnabled());
}

}  // namespace
