// A purchase by hand on the database the first day left: the real program
// started again, the login typed, and from there only key presses and clicks
// into the program's own widgets (no dataset writes, no SQL). Every setting
// the purchase needs is made where its refusal first meets the person
// ("Deseja cadastrar agora?"): the supplier's status, the purchase-order
// type, the cost centre with the company's cost-centre
// mask, and the account with the chart's mask; the order saves with what
// was typed. Its approval makes the user's employee and the approval type
// where they are refused, and "Gerar compra" the purchase type; the receipt
// then holds the order's item, its payable and the stock it brought in. The
// database is read only to check what the screens wrote.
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

class CompraAMao : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dia = testkit::testDir() / "primeiro-dia.fdb";
    ASSERT_TRUE(fs::exists(dia)) << "the first day by hand leaves its database for this road";
    pasta = testkit::testDir() / ("compra-a-mao-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    // The settings folder of the person's month, as the first day left it.
    configuracaoDoMes();
    banco = pasta / "dados" / "orvane.fdb";
    fs::copy_file(dia, banco);
    arquivoDeConexao(banco);
    robo = std::make_unique<Robo>(pasta / "fotos");
    platform::db::Connection con;
    con.open(testkit::settingsFor(banco));
    codigoProduto = QString::fromStdString(core::displayText(con.scalar("select min(cdproduto) from produto")));
    codigoUsuario = QString::fromStdString(
        core::displayText(con.scalar("select cdusuario from usuario where usulogin='ADMINISTRADOR'")));
    estoqueAntes = core::displayText(con.scalar("select cast(qtestoque as integer) from produto where cdproduto=" +
                                                codigoProduto.toStdString()));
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
  // refusal of the save (the cost centre and its mask, account and its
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
      // The terms the day made for its sale.
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cbxcdcondpagto"), "30 DIAS"));
      auto* grade = f->findChild<platform::widgets::DataGrid*>("tbv");
      ASSERT_NE(grade, nullptr);
      tecla(grade->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(grade, "cddigitado", codigoProduto));
      ASSERT_TRUE(digitarCelula(grade, "qtitem", "10"));
      ASSERT_TRUE(digitarCelula(grade, "vlunitario", "12,5"));
    });
    robo->retrato("c04-ordem");
    robo->entao("salvar a ordem", [] { ASSERT_TRUE(clicarAcao(formulario("frmordcompra"), "actsalvar")); });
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
    robo->depois(
        "o centro de custo FABRICA",
        [] { return !formularioEmJanela("frmempresa") && janela("Novo Centro de Custo"); },
        [] {
          QWidget* d = janela("Novo Centro de Custo");
          digitar(filho(d, "edtnmplconta"), "FABRICA");
          ASSERT_TRUE(clicarBotao(d, "Ok"));
        });
    robo->depois("o aviso do centro de custo", [] { return mensagem("Aplicado ativar aos subitens"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Aplicado ativar aos subitens"), "OK")); });
    robo->depois("salvar a ordem com o centro de custo", [] {
      auto* c = filho<QLineEdit>(formulario("frmordcompra"), "edtnucntcusto");
      return !janela("Novo Centro de Custo") && !modal() && c && c->text() == "1";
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
    robo->depois(
        "a conta COMPRAS, de despesa",
        [] { return !formularioEmJanela("frmempresa") && janela("Novo Plano de Contas"); },
        [] {
          QWidget* d = janela("Novo Plano de Contas");
          digitar(filho(d, "edtnmplconta"), "COMPRAS");
          ASSERT_TRUE(escolher(filho<QComboBox>(d, "cbxcdnatureza"), "DESPESA"));
          ASSERT_TRUE(clicarBotao(d, "Ok"));
        });
    robo->depois("o aviso da conta", [] { return mensagem("Aplicado natureza aos subitens"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Aplicado natureza aos subitens"), "OK")); });
    robo->depois("salvar a ordem com a conta", [] {
      auto* c = filho<QLineEdit>(formulario("frmordcompra"), "edtnuplconta");
      return !janela("Novo Plano de Contas") && !modal() && c && c->text() == "1";
    }, [] { ASSERT_TRUE(clicarAcao(formulario("frmordcompra"), "actsalvar")); });
    robo->depois("a ordem salva", [] { return salvo("frmordcompra"); },
                 [this] { codigoOrdem = filho<QLineEdit>(formulario("frmordcompra"), "edtcodigo")->text(); });
    robo->retrato("c05-ordem-salva");
  }

  // "Opções" > "Aprovação": the approver is the user's employee, made from
  // the refusal at its user box; then the approval type listing the user,
  // made from its refusal too; the third try approves.
  void aprovar() {
    auto aprovacao = [this](const std::string& passo) {
      robo->depois(passo, [] { return salvo("frmordcompra"); },
                   [] { ASSERT_TRUE(clicarAcao(formulario("frmordcompra"), "actopcoes")); });
      robo->depois(passo + ": Opções > Aprovação", [] { return menuComEntrada("Aprovação"); },
                   [] { ASSERT_TRUE(clicarEntrada("Aprovação")); });
    };
    aprovacao("aprovar a ordem");
    aceitarOferta(*robo, "cadastrar o funcionário do usuário", "Não existe um funcionário associado ao usuário");
    robo->depois("a compradora, funcionária do usuário", [] { return formularioEmJanela("frmfuncionario"); }, [] {
      QWidget* f = formularioEmJanela("frmfuncionario");
      digitar(filho(f, "nmfuncionario"), "ANA COMPRAS");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdusuario"), "Administrador"));
    });
    robo->retrato("c06-funcionario");
    robo->entao("salvar a funcionária", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmfuncionario"), "actsalvar")); });
    aprovacao("aprovar de novo");
    aceitarOferta(*robo, "cadastrar o tipo de aprovação", "Não há tipo de aprovação de ordem de compra cadastrado.");
    robo->depois("o tipo de aprovação do gerente com o usuário", [] { return formularioEmJanela("frmtpaprovacao"); },
                 [this] {
                   QWidget* t = formularioEmJanela("frmtpaprovacao");
                   digitar(filho(t, "edtnmtpaprovacao"), "APROVACAO DE COMPRA");
                   ASSERT_TRUE(escolher(filho<QComboBox>(t, "cbxcdtpprocessointerno"), "APROVAÇÃO DA ORDEM DE COMPRA PELO GERENTE"));
                   auto* usuarios = t->findChild<platform::widgets::DataGrid*>("grdtpaprovacaousuarios");
                   ASSERT_NE(usuarios, nullptr);
                   tecla(usuarios->view(), Qt::Key_Insert);
                   ASSERT_TRUE(digitarCelula(usuarios, "cdusuario", codigoUsuario));
                 });
    robo->retrato("c07-tipo-aprovacao");
    robo->entao("salvar o tipo de aprovação", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtpaprovacao"), "actsalvar")); });
    aprovacao("aprovar pela terceira vez");
    robo->depois("a ordem aprovada", [] {
      QWidget* f = formulario("frmordcompra");
      return f && !modal() && botaoHabilitado(f, "actGerarCompra");
    }, [] {});
    robo->retrato("c08-ordem-aprovada");
  }

  // "Gerar compra" on the approved order: the dialog's "Ok" refuses the
  // missing purchase type and makes it (payables, the order's items, the
  // CFOPs); the supplier's note typed, the receipt saved in its own form.
  void receber() {
    robo->entao("gerar a compra", [] { ASSERT_TRUE(clicarAcao(formulario("frmordcompra"), "actGerarCompra")); });
    robo->depois("a nota do fornecedor", [] { return janela("Gerar Compra"); }, [] {
      QWidget* d = janela("Gerar Compra");
      digitar(filho(d, "edtnuentrada"), "4521");
      digitar(filho(d, "edtnuserie"), "1");
      ASSERT_TRUE(escolher(filho<QComboBox>(d, "cbxnudocfiscalicms"), "01"));
      ASSERT_TRUE(clicarBotao(d, "Ok"));
    });
    aceitarOferta(*robo, "cadastrar o tipo de compra", "documento é um campo obrigatório.");
    robo->depois("o tipo COMPRA DE MATERIAL", [] { return formularioEmJanela("frmtpentrada"); }, [] {
      QWidget* t = formularioEmJanela("frmtpentrada");
      digitar(filho(t, "nmtpentrada"), "COMPRA DE MATERIAL");
      digitar(filho(t, "edtnmreduzido"), "COMPRA");
      ASSERT_TRUE(escolher(filho<QComboBox>(t, "cbxtpforncliente"), "Fornecedor"));
      auto* grade = t->findChild<platform::widgets::VerticalGrid*>("vgd");
      ASSERT_TRUE(digitarLinha(grade, "cdcfopduf", "1102"));
      ASSERT_TRUE(digitarLinha(grade, "cdcfopfuf", "2102"));
      for (const char* flag : {"boautpagto", "boordcompra"}) ASSERT_TRUE(marcarLinha(grade, flag)) << flag;
    });
    robo->retrato("c09-tipo-compra");
    robo->entao("salvar o tipo de compra", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtpentrada"), "actsalvar")); });
    robo->depois("o tipo feito e o seu CFOP na nota", [] {
      QWidget* d = janela("Gerar Compra");
      auto* tipo = d ? filho<QComboBox>(d, "cbxcdtpentrada") : nullptr;
      return !formularioEmJanela("frmtpentrada") && tipo && tipo->currentText() == "COMPRA - COMPRA DE MATERIAL" &&
             !filho<QLineEdit>(d, "cbxcdcfop")->text().isEmpty();
    }, [] {});
    robo->retrato("c10-gerar-compra");
    robo->entao("Ok com o tipo", [] { ASSERT_TRUE(clicarBotao(janela("Gerar Compra"), "Ok")); });
    robo->depois("a compra salva", [] { return !janela("Gerar Compra") && salvo("frmentrada"); }, [] {});
    robo->retrato("c11-compra");
  }

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  fs::path pasta, banco;
  QString codigoProduto, codigoUsuario, codigoFornecedor, codigoOrdem;
  std::string estoqueAntes;
  std::unique_ptr<Robo> robo;
};

TEST_F(CompraAMao, ASupplierAPurchaseOrderItsApprovalAndItsReceiptByHandWithEverySettingMadeFromItsRefusal) {
  robo->sempre("Serviço de consulta de CEP não configurado.", "OK");
  robo->sempre("A consulta de CNPJ não está configurada.", "OK");
  entrar();
  fornecedor();
  ordem();
  aprovar();
  receber();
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
  // Approved by the user's employee under the type made for it, then received.
  EXPECT_EQ(texto("select f.nmfuncionario || '|' || f.cdusuario || '|' || t.nmtpaprovacao || '|' || o.cdstordcompra "
                  "from ordcompra o join funcionario f on f.cdempresa=o.cdempresa and "
                  "f.cdfuncionario=o.cdfuncionarioaprovacao, tpaprovacao t"),
            "ANA COMPRAS|" + codigoUsuario.toStdString() + "|APROVACAO DE COMPRA|2")
      << "approved, then received whole";
  // The receipt of the order: the supplier's note, its item at the order's
  // price, its payable from the terms, and the stock ten units up.
  EXPECT_EQ(texto("select e.nuentrada || '|' || e.nuserie || '|' || e.cdfornecedor || '|' || "
                  "t.nmtpentrada || '|' || cast(e.vltotal * 100 as integer) from entrada e join tpentrada t on "
                  "t.cdempresa=e.cdempresa and t.cdtpentrada=e.cdtpentrada"),
            "4521|1|" + codigoFornecedor.toStdString() + "|COMPRA DE MATERIAL|12500")
      << "the receipt, shown by its note's number";
  EXPECT_EQ(texto("select list(i.cdproduto || ':' || cast(i.qtitem as integer) || ':' || i.cdcfop || ':' || "
                  "cast(i.vlunitario * 100 as integer) || ':' || cast(o.qtatendida as integer)) from itentrada i join "
                  "itordcompra o on o.cdempresa=i.cdempresa and o.cditordcompra=i.cditordcompra"),
            codigoProduto.toStdString() + ":10:1102:1250:10")
      << "the order's item, received whole";
  EXPECT_EQ(texto("select list(cast(a.vlautpagto * 100 as integer) || ':' || (a.dtvencimento - e.dtsaida)) from "
                  "autpagto a join entrada e on e.cdempresa=a.cdempresa and e.cdentrada=a.cdentrada"),
            "12500:30")
      << "one payable, due in the terms' 30 days";
  EXPECT_EQ(texto("select cast(qtestoque as integer) from produto where cdproduto=" + codigoProduto.toStdString()),
            std::to_string(std::stoi(estoqueAntes.empty() ? "0" : estoqueAntes) + 10));
  con.close();
  // The purchase's database is where the production by hand starts.
  std::error_code ec;
  fs::copy_file(banco, testkit::testDir() / "primeira-compra.fdb", fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << ec.message();
}

}  // namespace
}  // namespace orvane::roadtest
