// The import menu's legacy entries, offscreen: every one is built and runs its
// importer, whose source is asked in the dialog "Banco de Dados de Origem"
// (server and user filled in, the password hidden); the copy between databases
// stays the administrator's.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/view/origem.h"
#include "tests/import/legacy/fixture.h"
#include "tests/ui/roteiro_dialogo.h"

namespace orvane::importtest {
namespace {

// Drives the legacy menu handlers through a real dialog with nobody at the screen. SetUp fills the
// action catalogue afresh and installs roteiro as what runs dialogs. A test then sets
// roteiro.passo, which works on the dialog's widgets by object name, queues the answer to the
// confirmation in person and calls the handler. The outcome is read from the messages and from the
// target database.
class MenuLegado : public LegadoFixture {
 protected:
  void SetUp() override {
    LegadoFixture::SetUp();
    // Both registries are emptied before registering, so an entry that isBuilt finds comes from
    // registerLegacyImports in this SetUp and not from an earlier test in the same process.
    app::view::clearFormRegistrations();
    app::ActionCatalogue::instance().clearRegistrations();
    import::view::registerLegacyImports();
    ui::view::setExecucaoDialogo(&roteiro);
  }
  void TearDown() override {
    // The dialog hook holds the address of roteiro, a member that dies with the fixture, so it is
    // unset here before a later test could open a dialog through it.
    ui::view::setExecucaoDialogo(nullptr);
    import::setPerguntaOrigem({});
    import::setPerguntasData({}, {});
    LegadoFixture::TearDown();
  }
  void digitar(QDialog& d, const char* nome, const QString& texto) {
    auto* e = d.findChild<QLineEdit*>(QString::fromUtf8(nome));
    ASSERT_NE(e, nullptr) << nome;
    e->setFocus();
    // Selecting first makes the typed keys replace a text already in the field instead of adding
    // to it.
    e->selectAll();
    QTest::keyClicks(e, texto);
  }
  uitest::ConduzirDialogo roteiro;
};

// EXPECT, with the action's name, lets one run report every missing entry instead of stopping at
// the first.
TEST_F(MenuLegado, CadaEntradaDoMenuEstaConstruida) {
  auto& catalogo = app::ActionCatalogue::instance();
  for (const char* a :
       {"actimportarbancoOrvane", "actimportarbancoOrvaneCliente", "actimportarbancoOrvaneFornecedor",
        "actimportarbancoOrvaneProduto", "actimportacaoWendtCliente", "actimportacaowendtfornecedor",
        "actimportacaowendtProduto", "actimportacaowendtInventarioProduto", "actimportacaowendtduplicata",
        "actimportacaowendtautpagto", "actimportacaoKestrum", "actimportacaomorlen", "actimportacaotalvoerp",
        "actimportacaosolvanecliente", "actimportacaosolvaneFornecedor", "actimportacaosolvaneproduto",
        "actimportacaoOskel", "actImportacaoBrimsol", "actimportacaotarnelcliente",
        "actimportacaotarnelfornecedor", "actimportacaotarnelCntcusto", "actimportacaotarnelplconta",
        "actimportacaotarnelduplicata", "actimportacaotarnelautpagto", "actimportacaotarnelProduto",
        "actImportacaoTarnelEntrada", "actimportacaotarnelsaida", "actimportacaotarnelestoque",
        "actimportacaotarnelequipamento", "actimportacaotarnellocacao", "actimportacaotarnelcdlocacao",
        "actimportacaotarnelordserv"})
    EXPECT_TRUE(catalogo.isBuilt(a)) << a;
}

TEST_F(MenuLegado, AOrigemEDigitadaNoDialogoComServidorEUsuarioJaPreenchidos) {
  FonteLegada fonte("menu_wendt");
  fonte.sql("create table FORNECEDOR (CODIGO integer, NOME varchar(60), ENDERECO varchar(60), BAIRRO varchar(40), "
            "CEP varchar(12), FONE varchar(30), FAX varchar(30), OBS varchar(200), PAGINA varchar(100), "
            "END_ELETRONICO varchar(100), CGC varchar(18), INSCEST varchar(20), UF char(2), NFE_CODMUNIC varchar(7), "
            "CONTATO varchar(40), AGENCIA varchar(10), CONTA varchar(20));"
            "insert into FORNECEDOR (CODIGO, NOME, UF) values (30, 'FORNECEDOR LEGADO', 'SP')");
  fonte.fechar();
  std::vector<std::string> vistos;
  // The step runs while the handler below waits on the dialog. It adds one entry to vistos per
  // dialog, so the one-element comparison further down also shows that the source was asked for
  // once.
  roteiro.passo = [&](QDialog& d) {
    auto* servidor = d.findChild<QLineEdit*>("edtservidor");
    auto* usuario = d.findChild<QLineEdit*>("edtusuario");
    auto* senha = d.findChild<QLineEdit*>("edtsenha");
    ASSERT_TRUE(servidor && usuario && senha);
    vistos.push_back(servidor->text().toStdString() + "|" + usuario->text().toStdString());
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    digitar(d, "edtbanco", QString::fromStdString(fonte.arquivo().string()));
    digitar(d, "edtsenha", QString::fromStdString(testkit::serverPassword()));
    d.findChild<QPushButton*>("btnok")->click();
  };
  // Queued ahead of the call, since the handler asks whether to replace the suppliers before it
  // returns.
  person.answer(core::ButtonYes);
  (*app::ActionCatalogue::instance().handler("actimportacaowendtfornecedor"))();
  EXPECT_EQ(vistos, (std::vector<std::string>{"127.0.0.1|SYSDBA"}));
  EXPECT_EQ(mensagens().back(), "Importação concluída!");
  EXPECT_EQ(txt("select nmfornecedor from fornecedor where cdempresa=1 and cdfornecedor=30"), "FORNECEDOR LEGADO");
  // Cancelled: nothing asked further, nothing said.
  person.clear();
  roteiro.passo = [](QDialog& d) { d.findChild<QPushButton*>("btncancelar")->click(); };
  (*app::ActionCatalogue::instance().handler("actimportacaowendtfornecedor"))();
  EXPECT_TRUE(person.messages().empty());
}

}  // namespace
}  // namespace orvane::importtest
