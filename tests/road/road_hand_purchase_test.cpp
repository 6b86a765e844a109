// A purchase by hand on the database the first day left: the real program
// started again, the login typed, and from there only key presses and clicks
// into the program's own widgets (no dataset writes, no SQL). Every setting
// the purchase needs is made where its refusal first meets the person
// ("Deseja cadastrar agora?"): the supplier's status, the purchase-order
// type, the payment terms, the cost centre with the company's cost-centre
// mask, and the account with the chart's mask; the order saves with what
// was typed. The database is read only to check what the screens wrote.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/programa.h"
#include "app/view/aplicacao.h"
#include "core/text.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/signals.h"
#include "platform/os/system.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/verticalgrid.h"
#include "tests/road/robo.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

namespace {

namespace fs = std::filesystem;

// The administrator's password of the first day's database.
const QString kSenha = QStringLiteral("Primeiro-Dia-1");

void arquivoDeConexao(const fs::path& banco) {
  std::ofstream f(platform::os::executableDir() / "orvane.ini", std::ios::binary | std::ios::trunc);
  f << "Servidor\r\n127.0.0.1\r\nCaminho\r\n" << banco.string() << "\r\nProtocolo\r\nLocal\r\nUsuario\r\nSYSDBA\r\n"
    << "Senha\r\n\r\n";
}

bool botaoHabilitado(QWidget* form, const char* acao) {
  for (QToolButton* b : form->findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->objectName() == QString::fromUtf8(acao)) return b->isEnabled();
  return false;
}

QMainWindow* principal() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<QMainWindow*>(w); j && j->isVisible() && j->objectName() == "frmmain") return j;
  return nullptr;
}

// The form being browsed again after a save (its "Editar" enabled).
bool salvo(const char* nome) {
  QWidget* f = formulario(nome);
  return f && !modal() && botaoHabilitado(f, "acteditar");
}

// Answers "Sim" to the offer whose text holds `trecho`.
void aceitarOferta(Robo& robo, const std::string& passo, const QString& trecho) {
  robo.depois(passo, [trecho] {
    QWidget* m = mensagem(trecho);
    return m && textoDa(m).contains("Deseja cadastrar agora?");
  }, [trecho] { ASSERT_TRUE(clicarBotao(mensagem(trecho), "Sim")); });
}

class CompraAMao : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dia = testkit::testDir() / "primeiro-dia.fdb";
    ASSERT_TRUE(fs::exists(dia)) << "the first day by hand leaves its database for this road";
    pasta = testkit::testDir() / ("compra-a-mao-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    fs::create_directories(pasta / "config");
    platform::os::setConfigDir(pasta / "config");
    banco = pasta / "dados" / "orvane.fdb";
    fs::copy_file(dia, banco);
    arquivoDeConexao(banco);
    robo = std::make_unique<Robo>(pasta / "fotos");
    platform::db::Connection con;
    con.open(testkit::settingsFor(banco));
    codigoProduto = QString::fromStdString(core::displayText(con.scalar("select min(cdproduto) from produto")));
    con.close();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove(platform::os::executableDir() / "orvane.ini", ec);
    if (!HasFailure()) fs::remove_all(pasta, ec);
  }

  void entrar() {
    robo->depois("o login", [] { return janela("Login"); }, [] {
      QWidget* d = janela("Login");
      digitar(filho<QLineEdit>(d, "edtusuario"), "ADMINISTRADOR");
      digitar(filho<QLineEdit>(d, "edtsenha"), kSenha);
      clicar(filho(d, "btnok"));
    }, 60000);
    robo->depois("a janela principal", [] { return principal() != nullptr; }, [] {}, 30000);
  }

  // Cadastro > Fornecedor: the supplier typed; its save refuses the missing
  // status and makes it from there, with the status's flags ticked.
  void fornecedor() {
    robo->entao("abrir Cadastro > Fornecedor", [] { ASSERT_TRUE(menu(principal(), {"Cadastro", "Fornecedor"})); });
    robo->depois("novo fornecedor", [] { return formulario("frmfornecedor"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmfornecedor"), "actnovo")); });
    robo->entao("digitar o fornecedor", [] {
      QWidget* f = formulario("frmfornecedor");
      digitar(filho(f, "nmfornecedor"), "ACOS PAULISTA");
      digitar(filho(f, "rzsocial"), "ACOS PAULISTA LTDA");
      digitar(filho(f, "nucnpj"), "22333444000181");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdindiedest"), "1 - CONTRIBUINTE"));
      digitar(filho(f, "nuinscest"), "222333440015");
      digitar(filho(f, "dsendereco"), "AVENIDA DO ACO");
      digitar(filho(f, "dsnumero"), "500");
      digitar(filho(f, "nmbairro"), "INDUSTRIAL");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cduf"), "SP"));
      tecla(filho(f, "cduf"), Qt::Key_Tab);  // leaving the state lists its cities
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdmunicipio"), "SAO PAULO"));
    });
    robo->entao("salvar o fornecedor sem status", [] { ASSERT_TRUE(clicarAcao(formulario("frmfornecedor"), "actsalvar")); });
    aceitarOferta(*robo, "cadastrar o status do fornecedor", "status do fornecedor é um campo obrigatório.");
    robo->depois("o status ATIVO", [] { return formularioEmJanela("frmTabela1"); }, [] {
      auto* grade = formularioEmJanela("frmTabela1")->findChild<platform::widgets::DataGrid*>();
      ASSERT_TRUE(digitarCelula(grade, "nmstfornecedor", "ATIVO"));
      for (const char* flag : {"bonovo", "boalterar", "bogerarinfo", "bogerarentrada", "bogerarsaida"})
        ASSERT_TRUE(marcarCelula(grade, flag)) << flag;
    });
    robo->retrato("c01-status-fornecedor");
    robo->entao("gravar o status", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmTabela1"), "actgravar")); });
    robo->depois("salvar o fornecedor com o status", [] {
      auto* st = filho<QComboBox>(formulario("frmfornecedor"), "cdstfornecedor");
      return !formularioEmJanela("frmTabela1") && st && st->currentText() == "ATIVO";
    }, [] { ASSERT_TRUE(clicarAcao(formulario("frmfornecedor"), "actsalvar")); });
    robo->depois("o fornecedor salvo", [] { return salvo("frmfornecedor"); },
                 [this] { codigoFornecedor = filho<QLineEdit>(formulario("frmfornecedor"), "edtcodigo")->text(); });
    robo->retrato("c02-fornecedor");
  }

  // Movimentação > Ordem Compra, "Novo": the type is made from the refusal
  // and the order starts with it; the supplier and the item typed; each
  // refusal of the save (terms, cost centre and its mask, account and its
  // mask) makes what it names, and the next save goes on with what was typed.
  void ordem() {
    robo->entao("abrir Movimentação > Ordem Compra", [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Ordem Compra"})); });
    robo->depois("nova ordem", [] { return formulario("frmordcompra"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmordcompra"), "actnovo")); });
    aceitarOferta(*robo, "cadastrar o tipo de ordem de compra", "Não há tipo de Ordem de Compra cadastrado.");
    robo->depois("o tipo COMPRA com aprovação", [] { return formularioEmJanela("frmtpordcompra"); }, [] {
      QWidget* t = formularioEmJanela("frmtpordcompra");
      digitar(filho(t, "nmtpordcompra"), "COMPRA");
      auto* grade = t->findChild<platform::widgets::VerticalGrid*>("vgd");
      ASSERT_TRUE(marcarLinha(grade, "boaprovacao"));
    });
    robo->retrato("c03-tipo-ordem");
    robo->entao("salvar o tipo", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtpordcompra"), "actsalvar")); });
    robo->depois("nova ordem, agora com o tipo", [] { return !formularioEmJanela("frmtpordcompra") && !modal(); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmordcompra"), "actnovo")); });
    robo->depois("o fornecedor e o item da ordem", [] {
      auto* tipo = filho<QComboBox>(formulario("frmordcompra"), "cbxcdtpordcompra");
      return !modal() && tipo && tipo->currentText() == "COMPRA";
    }, [this] {
      QWidget* f = formulario("frmordcompra");
      digitar(filho(f, "edtcdfornecedor"), codigoFornecedor);
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cbxcdtpag"), "BOLETO"));
      auto* grade = f->findChild<platform::widgets::DataGrid*>("tbv");
      ASSERT_NE(grade, nullptr);
      tecla(grade->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(grade, "cddigitado", codigoProduto));
      ASSERT_TRUE(digitarCelula(grade, "qtitem", "10"));
      ASSERT_TRUE(digitarCelula(grade, "vlunitario", "12,5"));
    });
    robo->retrato("c04-ordem");
    robo->entao("salvar a ordem", [] { ASSERT_TRUE(clicarAcao(formulario("frmordcompra"), "actsalvar")); });
    aceitarOferta(*robo, "cadastrar a condição de pagamento", "Condição de pagamento é um campo obrigatório.");
    robo->depois("a condição 30 DIAS", [] { return formularioEmJanela("frmcondpagto"); }, [] {
      QWidget* c = formularioEmJanela("frmcondpagto");
      digitar(filho(c, "nmcondpagto"), "30 DIAS");
      auto* dias = c->findChild<platform::widgets::DataGrid*>("grddetail");
      ASSERT_NE(dias, nullptr);
      tecla(dias->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(dias, "nudias", "30"));
    });
    robo->retrato("c05-condicao");
    robo->entao("salvar a condição", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmcondpagto"), "actsalvar")); });
    robo->depois("salvar a ordem com a condição", [] {
      auto* c = filho<QComboBox>(formulario("frmordcompra"), "cbxcdcondpagto");
      return !formularioEmJanela("frmcondpagto") && !modal() && c && c->currentText() == "30 DIAS";
    }, [] { ASSERT_TRUE(clicarAcao(formulario("frmordcompra"), "actsalvar")); });
    // The cost centre: none yet, and the company has no cost-centre mask; the
    // mask is set in the company form, then the centre is made, a root of
    // the tree, and the order's header takes it.
    aceitarOferta(*robo, "cadastrar o centro de custo", "Centro de Custo é um campo obrigatório.");
    aceitarOferta(*robo, "cadastrar a máscara do centro de custo", "máscara do centro de custo");
    robo->depois("a máscara 9.99 dos centros de custo", [] { return formularioEmJanela("frmempresa"); }, [] {
      QWidget* e = formularioEmJanela("frmempresa");
      digitar(filho(e, "dsmaskcntcusto"), "9.99");
      ASSERT_TRUE(clicarAcao(e, "actsalvar"));
    });
    robo->depois("o centro de custo FABRICA", [] { return !formularioEmJanela("frmempresa") && janela("Propriedades"); },
                 [] {
                   QWidget* d = janela("Propriedades");
                   digitar(filho(d, "edtnmplconta"), "FABRICA");
                   ASSERT_TRUE(clicarBotao(d, "Ok"));
                 });
    robo->depois("o aviso do centro de custo", [] { return mensagem("Aplicado ativar aos subitens"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Aplicado ativar aos subitens"), "OK")); });
    robo->depois("salvar a ordem com o centro de custo", [] {
      auto* c = filho<QLineEdit>(formulario("frmordcompra"), "edtnucntcusto");
      return !janela("Propriedades") && !modal() && c && c->text() == "1";
    }, [] { ASSERT_TRUE(clicarAcao(formulario("frmordcompra"), "actsalvar")); });
    // The account: the same road through the chart's mask; a root account of
    // expenses.
    aceitarOferta(*robo, "cadastrar o plano de contas", "Plano de contas é um campo obrigatório.");
    aceitarOferta(*robo, "cadastrar a máscara do plano de contas", "máscara do plano de contas");
    robo->depois("a máscara 9.99 do plano de contas", [] { return formularioEmJanela("frmempresa"); }, [] {
      QWidget* e = formularioEmJanela("frmempresa");
      digitar(filho(e, "dsmaskplconta"), "9.99");
      ASSERT_TRUE(clicarAcao(e, "actsalvar"));
    });
    robo->depois("a conta COMPRAS, de despesa", [] { return !formularioEmJanela("frmempresa") && janela("Propriedades"); },
                 [] {
                   QWidget* d = janela("Propriedades");
                   digitar(filho(d, "edtnmplconta"), "COMPRAS");
                   ASSERT_TRUE(escolher(filho<QComboBox>(d, "cbxcdnatureza"), "DESPESA"));
                   ASSERT_TRUE(clicarBotao(d, "Ok"));
                 });
    robo->depois("o aviso da conta", [] { return mensagem("Aplicado natureza aos subitens"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Aplicado natureza aos subitens"), "OK")); });
    robo->depois("salvar a ordem com a conta", [] {
      auto* c = filho<QLineEdit>(formulario("frmordcompra"), "edtnuplconta");
      return !janela("Propriedades") && !modal() && c && c->text() == "1";
    }, [] { ASSERT_TRUE(clicarAcao(formulario("frmordcompra"), "actsalvar")); });
    robo->depois("a ordem salva", [] { return salvo("frmordcompra"); },
                 [this] { codigoOrdem = filho<QLineEdit>(formulario("frmordcompra"), "edtcodigo")->text(); });
    robo->retrato("c06-ordem-salva");
  }

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  fs::path pasta, banco;
  QString codigoProduto, codigoFornecedor, codigoOrdem;
  std::unique_ptr<Robo> robo;
};

TEST_F(CompraAMao, ASupplierAndAPurchaseOrderSavedByHandWithEverySettingMadeFromItsRefusal) {
  robo->sempre("Serviço de consulta de CEP não configurado.", "OK");
  robo->sempre("A consulta de CNPJ não está configurada.", "OK");
  entrar();
  fornecedor();
  ordem();
  sair();
  robo->comecar();
  const int rc = app::executarPrograma(*pessoaDoPrograma);
  ASSERT_EQ(robo->falha(), "");
  EXPECT_TRUE(robo->terminou()) << "passos feitos: " << robo->feitos().size();
  EXPECT_EQ(rc, 0);

  // What the screens wrote, read back from the database the program closed.
  platform::db::Connection con;
  con.open(testkit::settingsFor(banco));
  auto texto = [&con](const std::string& sql) {
    const core::Value v = con.scalar(sql);
    return core::isNull(v) ? std::string() : core::trimRight(core::displayText(v));
  };
  EXPECT_EQ(texto("select f.nmfornecedor || '|' || s.nmstfornecedor || '|' || s.bogerarinfo || s.bogerarentrada from "
                  "fornecedor f join stfornecedor s on s.cdempresa=f.cdempresa and s.cdstfornecedor=f.cdstfornecedor"),
            "ACOS PAULISTA|ATIVO|SS");
  EXPECT_EQ(texto("select dsmaskcntcusto || '|' || dsmaskplconta from empresa where cdempresa=1"), "9.99|9.99");
  EXPECT_EQ(texto("select list(nunivel || ' ' || nmcntcusto) from cntcusto"), "1 FABRICA")
      << "one centre, with its level code";
  EXPECT_EQ(texto("select list(nunivel || ' ' || nmplconta || ' ' || cdnatureza) from plconta"), "1 COMPRAS 2");
  EXPECT_EQ(texto("select o.cdordcompra || '|' || t.nmtpordcompra || '|' || o.cdfornecedor || '|' || c.nmcondpagto || "
                  "'|' || o.cdtpag || '|' || cast(o.vltotal * 100 as integer) from ordcompra o join tpordcompra t on "
                  "t.cdempresa=o.cdempresa and t.cdtpordcompra=o.cdtpordcompra join condpagto c on "
                  "c.cdempresa=o.cdempresa and c.cdcondpagto=o.cdcondpagto"),
            codigoOrdem.toStdString() + "|COMPRA|" + codigoFornecedor.toStdString() + "|30 DIAS|15|12500");
  EXPECT_EQ(texto("select i.cdproduto || '|' || cast(i.qtitem as integer) || '|' || c.nunivel || '|' || p.nunivel from "
                  "itordcompra i join cntcusto c on c.cdempresa=i.cdempresa and c.cdcntcusto=i.cdcntcusto join plconta "
                  "p on p.cdempresa=i.cdempresa and p.cdplconta=i.cdplconta"),
            codigoProduto.toStdString() + "|10|1|1")
      << "the item took the header's cost centre and account";
  EXPECT_EQ(texto("select list(cast(vlordcompraautpagto * 100 as integer)) from ordcompraautpagto"), "12500")
      << "the payable of the terms";
  con.close();
}

}  // namespace
}  // namespace orvane::roadtest
