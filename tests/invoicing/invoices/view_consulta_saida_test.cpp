// "Consulta Nota Fiscal" offscreen from its menu entry: the tree pruned by the
// company's settings, the tabs a node shows, and a function run from "Gerar"
// telling its message.
#include <QAction>
#include <QApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "invoicing/invoices/view/consulta_saida.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "persistence/model/main.h"
#include "tests/ui/fixture.h"

namespace {

using orvane::invoicing::view::TfrmConsultaSaida;

class TelaConsultaSaida : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(TelaConsultaSaida, TheMenuEntryOpensTheScreenPrunedByTheCompany) {
  exec("update empresa set borepresentante='N', bolocacao='S', cdtpregime=1 where cdempresa=1");
  orvane::invoicing::view::registerForms();
  EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt("actconsultasaida"));
  const auto* r = orvane::app::view::moduleForm("actconsultasaida");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  auto& f = static_cast<TfrmConsultaSaida&>(*w);
  f.show();
  EXPECT_EQ(f.objectName().toStdString(), "frmconsultasaida");
  EXPECT_TRUE(f.temNo("412 - Sintético"));
  EXPECT_TRUE(f.temNo("Ajustar Status da Locação"));
  for (const char* n : {"Recalcular Comissão", "617 - Quantidade Vendida Mensal (por Representante)",
                        "348 - Sintético PIS e COFINS", "364 - Aproveitamento Crédito PIS e COFINS"})
    EXPECT_FALSE(f.temNo(n)) << n;

  ASSERT_TRUE(f.escolher({"Relatório", "621 - Valor Frete Mensal"}));
  EXPECT_TRUE(f.actGerar()->isEnabled());
  EXPECT_EQ(f.abasVisiveis(), (std::vector<std::string>{"Tipo Nota Fiscal", "Situação Documento"}));
  ASSERT_TRUE(f.escolher({"Relatório", "ICMS por Estado Mensal"}));
  EXPECT_FALSE(f.actGerar()->isEnabled());

  ASSERT_TRUE(f.escolher({"Função", "Importar XML do banco"}));
  f.actGerarExecute();
  EXPECT_EQ(person.messages().back().text, "Importação concluída.");
  ASSERT_TRUE(f.escolher({"Função", "Ajustar Status da Locação"}));
  f.actGerarExecute();
  EXPECT_EQ(person.messages().back().text, "Tipo de nota fiscal tem que ter somente um tipo.");
  orvane::app::view::clearFormRegistrations();
}

}  // namespace
