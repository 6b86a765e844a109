// The electronic-document menus of the outgoing-invoice form offscreen: their
// entries, the settings dialog they open, the send, after which the invoice is
// open again also when the send failed, and the imports of XML files.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "dfe/nfe/component.h"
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
#include "tests/dfe/nfe_fixture.h"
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
                                                    "actnfeinutilizar Inutilizar",
                                                    "actImportarArquivoXML Importar XML do Arquivo",
                                                    "actImportarDiretorioXML Importar XML do diretorio",
                                                    "actImportarProdutoDiretorioXML Importar produto do XML do diretorio"}));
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

namespace fs = std::filesystem;

// An authorised NF-e of the company (CNPJ 12.345.678/0001-95) numbered `numero`
// with one item of product `produto`, written to `arquivo`; its access key.
std::string escreverNFe(const fs::path& arquivo, int numero, const std::string& produto) {
  namespace nfe = orvane::dfe::nfe;
  nfe::TZAZiNFe componente;
  nfe::NotaFiscal& nota = componente.NotasFiscais.Add();
  nfe::TNFe& n = nota.NFe();
  orvane::testdfe::fillBase(n, 55);
  n.Ide.tpAmb = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  n.Ide.nNF = numero;
  n.Ide.cNF = 40000000 + numero;
  n.Det[0].Prod.cProd = produto;
  std::string xml = nota.GerarXML();
  if (xml.rfind("<?xml", 0) == 0) xml = xml.substr(xml.find("?>") + 2);
  const std::string chave = n.infNFe.ID.substr(3);
  fs::create_directories(arquivo.parent_path());
  std::ofstream(arquivo, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
      << xml << "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>" << chave
      << "</chNFe><dhRecbto>2025-06-10T10:31:00-03:00</dhRecbto><nProt>135250000000" << numero
      << "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
  return chave;
}

TEST_F(MenuNFe, TheImportEntriesImportTheirFilesAndTellIt) {
  script(
      "update empresa set nucnpj = '12.345.678/0001-95', cduf = 35 where cdempresa = 1;"
      "update serie set nuserie = '1' where cdempresa = 1 and cdserie = 1;"
      "update tpsaida set cdcfopduf = 5102, cdcfopfuf = 6102 where cdempresa = 1 and cdtpsaida = 1;"
      "update or insert into produto (cdempresa, cdproduto, nmproduto, boativar, nuclfiscal, cdunidade, cdorigem) "
      "values (1, 1, 'PRODUTO DE TESTE', 'S', '84713012', 1, '0') matching (cdempresa, cdproduto);"
      "update or insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo) values (1, 9, 'NOVO', 'S') "
      "matching (cdempresa, cdstcliente);");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  const fs::path dir = orvane::testkit::testDir() / ("saida-importar-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  auto disse = [this](const std::string& texto) {
    for (const auto& m : person.messages())
      if (m.text == texto) return true;
    return false;
  };
  Tfrmsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(701));

  // One file: the new invoice is opened.
  const std::string chave = escreverNFe(dir / "um" / "901.xml", 901, "1");
  person.answerPath(dir / "um" / "901.xml");
  form.findChild<QAction*>("actImportarArquivoXML")->trigger();
  EXPECT_TRUE(disse("XML Importado."));
  EXPECT_EQ(form.regras().qry().field("nusaida").asInt64(), 901);
  EXPECT_EQ(getStr("select nuchavenfe from saida where cdempresa = 1 and nusaida = 901"), chave);

  // A folder of invoices, and a folder whose items name a product not yet known.
  escreverNFe(dir / "pasta" / "902.XML", 902, "1");
  person.answerPath(dir / "pasta");
  form.findChild<QAction*>("actImportarDiretorioXML")->trigger();
  EXPECT_TRUE(disse("XML´s Importado."));
  EXPECT_EQ(getStr("select count(*) from saida where cdempresa = 1 and nusaida = 902"), "1");
  escreverNFe(dir / "produtos" / "903.xml", 903, "77");
  person.answerPath(dir / "produtos");
  form.findChild<QAction*>("actImportarProdutoDiretorioXML")->trigger();
  EXPECT_TRUE(disse("Produtos Importados."));
  EXPECT_EQ(getStr("select count(*) from produto where cdempresa = 1 and cdproduto = 77"), "1");

  // The correction letter of the open invoice, from its event file.
  person.clear();
  form.Abrir(static_cast<std::int32_t>(
      std::stoll(getStr("select cdsaida from saida where cdempresa = 1 and nusaida = 901"))));
  std::ofstream(dir / "cce.xml", std::ios::binary)
      << "<procEventoNFe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\">"
         "<infEvento Id=\"ID110110" << chave << "01\"><chNFe>" << chave
      << "</chNFe><dhEvento>2024-05-10T14:30:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1"
         "</nSeqEvento><detEvento versao=\"1.00\"><xCorrecao>Peso bruto: 12 kg</xCorrecao></detEvento></infEvento>"
         "</evento><retEvento versao=\"1.00\"><infEvento><cStat>135</cStat><chNFe>" << chave
      << "</chNFe><tpEvento>110110</tpEvento><nProt>135240000000001</nProt></infEvento></retEvento></procEventoNFe>";
  person.answerPath(dir / "cce.xml");
  form.findChild<QAction*>("actimportarXMLCartaCorrecao")->trigger();
  EXPECT_TRUE(disse("XML Importado."));
  EXPECT_EQ(getStr("select dscartacorrecao from cartacorrecao c inner join saida s on s.cdsaida = c.cdsaida "
                   "where s.nusaida = 901"),
            "Peso bruto: 12 kg");
  EXPECT_EQ(form.regras().qrycartacorrecao().recordCount(), 1);
  fs::remove_all(dir);
}

}  // namespace
