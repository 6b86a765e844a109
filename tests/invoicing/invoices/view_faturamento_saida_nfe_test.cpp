// The electronic-document menus of the outgoing-invoice form offscreen: their
// entries, the settings dialog they open and the send, after which the
// invoice is open again also when the send failed.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>

#include <gtest/gtest.h>

#include "einvoice/settings/view/zazi.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "stock/products/model/listas_produtos_sessao.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

using orvane::invoicing::view::Tfrmsaida;

// Records the dialogs run and closes them.
struct Dialogos : orvane::ui::view::ExecucaoDialogo {
  std::vector<std::string> paginas;
  int executar(QDialog& d) override {
    if (auto* z = dynamic_cast<orvane::einvoice::view::Tfrmsetzazi*>(&d)) paginas.push_back(z->paginaAtual());
    return QDialog::Rejected;
  }
};

class MenuNFe : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    script(
        "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
        "(1, 1, '55', 'SERIE 1', 100, 'S');"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente) "
        "values (1, 1, 'VENDA', 1, 'S', 'C');"
        "insert into saida (cdempresa, cdsaida, nusaida, cdserie, cdtpsaida, nudocfiscalicms, nustdocumento, "
        "dtemissao, dtsaida, cdcfop, tpentsai, vltotal, vlliquido, vlproduto) values (1, 701, 71, 1, 1, '55', '98', "
        "current_date, current_date, 5102, 'S', 100, 100, 100);");
    orvane::fiscal::instalarListasFiscais(*sessao);
    orvane::stock::instalarListasProdutos(*sessao);
    orvane::invoicing::instalarListasNota(*sessao);
    for (const auto& c : sessao->codeLists()) c.load();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&dialogos);
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    orvane::fiscal::listasFiscais().Clear();
    orvane::stock::listasProdutos().Clear();
    SessionFixture::TearDown();
  }
  static std::vector<std::string> entradas(QAction* a) {
    std::vector<std::string> nomes;
    if (a && a->menu())
      for (QAction* e : a->menu()->actions()) nomes.push_back(e->objectName().toStdString() + " " + e->text().toStdString());
    return nomes;
  }
  orvane::persistence::Tdtmmain dtm;
  Dialogos dialogos;
};

TEST_F(MenuNFe, TheMenusHoldTheirEntriesAndConfigureOpensTheSettingsDialog) {
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(701));
  QAction* nfe = form.findChild<QAction*>("actnfemenu");
  ASSERT_NE(nfe, nullptr);
  EXPECT_TRUE(nfe->isEnabled());
  EXPECT_EQ(nfe->shortcut(), QKeySequence("Ctrl+M"));
  EXPECT_EQ(entradas(nfe), (std::vector<std::string>{"actnfeconfigurar Configurar", "actnfeenviar Enviar",
                                                    "actnfeinutilizar Inutilizar"}));
  EXPECT_EQ(entradas(form.findChild<QAction*>("actnfsemenu")),
            (std::vector<std::string>{"actnfseconfigurar Configurar"}));

  form.findChild<QAction*>("actnfeconfigurar")->trigger();
  form.findChild<QAction*>("actnfseconfigurar")->trigger();
  EXPECT_EQ(dialogos.paginas.size(), 2u);
}

TEST_F(MenuNFe, AFailedSendShowsItsReasonAndTheInvoiceIsOpenAgain) {
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(701));
  form.findChild<QAction*>("actnfeenviar")->trigger();
  bool disse = false;
  for (const auto& m : person.messages()) disse |= m.text == "cliente ou fornecedor é um campo obrigatório.";
  EXPECT_TRUE(disse);
  EXPECT_EQ(form.regras().qry().field("cdsaida").asInt64(), 701);
  EXPECT_EQ(getStr("select nustdocumento from saida where cdempresa = 1 and cdsaida = 701"), "98");
}

}  // namespace
