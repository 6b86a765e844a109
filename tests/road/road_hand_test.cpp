// A person's first day by hand: the real program started on an empty folder,
// the first-start questions answered, the login typed into the login form,
// and from there only key presses and clicks into the program's own widgets
// (no dataset writes, no SQL): every setting made from where it is first
// needed, a product, a customer, a sales order, its invoice from "Gerar Nota
// Fiscal" with the order's items and its receivable from the order's payment
// terms, its NF-e sent to the local tax authority chosen in the NF-e settings,
// and its DANFE written. The database is read only to check what the screens
// wrote.
#include <QApplication>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/programa.h"
#include "core/text.h"
#include "platform/db/query.h"
#include "app/view/aplicacao.h"
#include "platform/db/connection.h"
#include "platform/os/signals.h"
#include "platform/os/system.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/dialogs.h"
#include "platform/widgets/verticalgrid.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/road/robo.h"
#include "tests/support/autoridade_local.h"
#include "tests/support/tax_authority.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

namespace {

namespace fs = std::filesystem;

const QString kSenha = QStringLiteral("Primeiro-Dia-1");

class PrimeiroDia : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta = testkit::testDir() / ("primeiro-dia-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    // An empty settings folder, as on a new machine: the month goes on with it.
    configuracaoDoMes(true);
    banco = pasta / "dados" / "orvane.fdb";
    arquivoDeConexao(banco);
    robo = std::make_unique<Robo>(pasta / "fotos");
    // The desktop's viewer: a stand-in on the PATH that notes what it opens.
    fs::create_directories(pasta / "bin");
    {
      std::ofstream o(pasta / "bin" / "xdg-open");
      o << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (pasta / "abertos.txt").string() << "'\n";
    }
    fs::permissions(pasta / "bin" / "xdg-open", fs::perms::owner_all);
    caminho = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    ::setenv("PATH", ((pasta / "bin").string() + ":" + caminho).c_str(), 1);
    // scripts/autoridade-local, started by the person beside the program.
    // One folder for the whole month, as the person keeps it (the script's default).
    autoridade = std::make_unique<testkit::AutoridadeLocal>(testkit::testDir() / "autoridade-local");
  }
  void TearDown() override {
    ::setenv("PATH", caminho.c_str(), 1);
    std::error_code ec;
    fs::remove(platform::os::executableDir() / "orvane.ini", ec);
    if (!HasFailure()) fs::remove_all(pasta, ec);
  }

  // The first start: the new database and the administrator's password.
  void primeiroInicio() {
    robo->depois("a pergunta do primeiro início", [] { return mensagem("Deseja criar um banco de dados novo?"); }, [] {});
    robo->retrato("01-primeiro-inicio");
    robo->entao("criar o banco de dados", [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja criar"), "Sim")); });
    robo->depois("escolher a senha do administrador", [] { return janela("Banco de dados novo"); }, [] {
      QWidget* d = janela("Banco de dados novo");
      digitar(filho<QLineEdit>(d, "edttexto"), kSenha);
      ASSERT_TRUE(clicarBotao(d, "OK"));
    });
    robo->depois("confirmar a senha", [] {
      QWidget* d = janela("Banco de dados novo");
      auto* e = filho<QLineEdit>(d, "edttexto");
      return e && e->text().isEmpty();
    }, [] {
      QWidget* d = janela("Banco de dados novo");
      digitar(filho<QLineEdit>(d, "edttexto"), kSenha);
      ASSERT_TRUE(clicarBotao(d, "OK"));
    });
  }

  // The login form proposes the administrator on the new database: only the
  // password is typed, once the form shows what it read (the window comes up
  // while the database is still being opened).
  void entrar() {
    robo->depois("o login", [] {
      QWidget* d = janela("Login");
      auto* empresas = d ? filho<QComboBox>(d, "cbxempresa") : nullptr;
      return empresas && empresas->count() > 0;
    }, [] {
      QWidget* d = janela("Login");
      ASSERT_EQ(filho<QLineEdit>(d, "edtusuario")->text(), QStringLiteral("ADMINISTRADOR"));
      digitar(filho<QLineEdit>(d, "edtsenha"), kSenha);
    }, 60000);
    robo->retrato("02-login");
    robo->entao("entrar como administrador", [] { clicar(filho(janela("Login"), "btnok")); });
    robo->depois("a janela principal", [] { return principal() != nullptr; }, [] {}, 30000);
  }

  // Cadastro > Empresa: the issuer's data typed over the company the first
  // start made, in the normal regime under Lucro Presumido.
  void empresa() {
    robo->entao("abrir Cadastro > Empresa", [] { ASSERT_TRUE(menu(principal(), {"Cadastro", "Empresa"})); });
    robo->depois("editar a empresa", [] { return formulario("frmempresa"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmempresa"), "acteditar")); });
    robo->entao("digitar os dados da empresa", [] {
      QWidget* f = formulario("frmempresa");
      digitar(filho(f, "nmempresa"), "EMPRESA TESTE");
      digitar(filho(f, "rzsocial"), "EMPRESA TESTE LTDA");
      digitar(filho(f, "nucep"), "01001000");
      digitar(filho(f, "dsendereco"), "RUA DAS FLORES");
      digitar(filho(f, "dsnumero"), "100");
      digitar(filho(f, "nmbairro"), "CENTRO");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cduf"), "SÃO PAULO"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdmunicipio"), "SAO PAULO"));
      digitar(filho(f, "nufone1"), "1133334444");
      digitar(filho(f, "nucnpj"), "12345678000195");
      digitar(filho(f, "nuinscest"), "110042490114");
      digitar(filho(f, "nucnae"), "4751201");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdtpregimetributario"), "REGIME NORMAL"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdtpregime"), "LUCRO PRESUMIDO"));
    });
    robo->retrato("03-empresa");
    robo->entao("salvar a empresa", [] { ASSERT_TRUE(clicarAcao(formulario("frmempresa"), "actsalvar")); });
    robo->depois("a empresa salva", [] {
      QWidget* f = formulario("frmempresa");
      return f && botaoHabilitado(f, "acteditar");
    }, [] {});
  }

  // Movimentação > Nota Fiscal, "NFE" > "Configurar": the A1 certificate,
  // the state, the test environment (already chosen on a new company), the
  // local tax authority's addresses and roots, the folder of the XML files.
  void configuracaoNFe() {
    robo->entao("abrir Movimentação > Nota Fiscal", [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Nota Fiscal"})); });
    robo->depois("o menu NFE", [] { return formulario("frmsaida"); },
                 [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFE")); });
    robo->depois("NFE > Configurar", [] { return menuComEntrada("Configurar"); },
                 [] { ASSERT_TRUE(clicarEntrada("Configurar")); });
    robo->depois("o certificado", [] { return janela("Configuração"); }, [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "Certificado"));
      digitar(filho(d, "edtcaminho"), impresso(*autoridade, "NF-e", "Certificado > Caminho"));
      digitar(filho(d, "edtSenha"), impresso(*autoridade, "NF-e", "Certificado > Senha"));
    });
    robo->entao("o ambiente e a autoridade local", [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "WebService"));
      ASSERT_TRUE(escolher(filho<QComboBox>(d, "cbxcduf"), impresso(*autoridade, "NF-e", "WebService > UF do Emitente")));
      ASSERT_EQ(filho<QComboBox>(d, "rgcdambiente")->currentText(), impresso(*autoridade, "NF-e", "WebService > Ambiente"));
      digitar(filho(d, "edtarquivoservicos"), impresso(*autoridade, "NF-e", "WebService > Arquivo de endereços"));
      digitar(filho(d, "edtcertificadosconfiaveis"),
              impresso(*autoridade, "NF-e", "WebService > Certificados confiáveis"));
    });
    robo->retrato("04-configuracao-nfe");
    robo->entao("a pasta dos arquivos XML", [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "NFE"));
      digitar(filho(d, "edtnfedspathsalvar"), QString::fromStdString((pasta / "xml").string()));
      clicar(filho(d, "btnsalvar"));
    });
    robo->depois("a configuração salva", [] { return !janela("Configuração"); }, [] {});
  }

  // Cadastro > Produto, "Novo": what the product needs is made from its own
  // boxes: the product type by F2 on "Tipo", the group by the "Grupo" link,
  // which first asks for the company's group mask.
  void produto() {
    robo->entao("abrir Cadastro > Produto", [] { ASSERT_TRUE(menu(principal(), {"Cadastro", "Produto"})); });
    robo->depois("novo produto", [] { return formulario("frmproduto"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmproduto"), "actnovo")); });
    robo->entao("o nome do produto", [] { digitar(filho(formulario("frmproduto"), "nmproduto"), "PARAFUSO SEXTAVADO"); });
    robo->entao("F2 no tipo de produto", [] { tecla(filho(formulario("frmproduto"), "cdtpproduto"), Qt::Key_F2); });
    robo->depois("o tipo MERCADORIA, que controla estoque", [] { return formularioEmJanela("frmtpproduto"); }, [] {
      QWidget* t = formularioEmJanela("frmtpproduto");
      digitar(filho(t, "nmtpproduto"), "MERCADORIA");
      ASSERT_TRUE(marcarLinha(t->findChild<platform::widgets::VerticalGrid*>(), "boestoque"));
      ASSERT_TRUE(clicarAcao(t, "actsalvar"));
    });
    robo->depois("o tipo escolhido no produto", [] {
      auto* tipo = filho<QComboBox>(formulario("frmproduto"), "cdtpproduto");
      return !formularioEmJanela("frmtpproduto") && tipo && tipo->currentText() == "MERCADORIA";
    }, [] {});
    robo->retrato("05-produto-tipo");
    robo->entao("o grupo pelo link Grupo", [] { clicar(filho(formulario("frmproduto"), "lblgrupo")); });
    robo->depois("cadastrar a máscara do grupo", [] { return mensagem("A máscara do grupo não está definida"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("A máscara do grupo"), "Sim")); });
    robo->depois("a máscara 99.99 na empresa", [] { return formularioEmJanela("frmempresa"); }, [] {
      QWidget* e = formularioEmJanela("frmempresa");
      digitar(filho(e, "dsmaskgrupo"), "99.99");
      ASSERT_TRUE(clicarAcao(e, "actsalvar"));
    });
    // With the mask saved, the group's making goes on: its name is asked.
    robo->depois("o nome do grupo", [] { return !formularioEmJanela("frmempresa") && perguntaDeTexto(); }, [] {
      QWidget* d = perguntaDeTexto();
      digitar(filho(d, "edttexto"), "Mercadorias");
      ASSERT_TRUE(clicarBotao(d, "OK"));
    });
    robo->depois("os dados fiscais e o preço", [] { return !perguntaDeTexto(); }, [] {
      QWidget* f = formulario("frmproduto");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdunidade"), "UN"));
      digitar(filho(f, "nuclfiscal"), "84713012");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdorigem"), "Nacional"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdtpitem"), "Mercadoria para Revenda"));
      digitar(filho(f, "vlvenda"), "50");
      clicar(filho(f, "boicms"));
      digitar(filho(f, "alicms"), "18");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "nusticms"), "00"));
    });
    robo->retrato("06-produto");
    robo->entao("salvar o produto", [] { ASSERT_TRUE(clicarAcao(formulario("frmproduto"), "actsalvar")); });
    robo->depois("o produto salvo", [] {
      QWidget* f = formulario("frmproduto");
      return f && botaoHabilitado(f, "acteditar");
    }, [this] { codigoProduto = filho<QLineEdit>(formulario("frmproduto"), "edtcodigo")->text(); });
  }

  // Movimentação > Movimentação Estoque: the opening stock of the product, 100
  // at 10,00, an entry typed in the item grid.
  void estoque() {
    robo->entao("abrir Movimentação > Movimentação Estoque",
                [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Movimentação Estoque"})); });
    robo->depois("nova movimentação", [] { return formulario("frmmovto"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmmovto"), "actnovo")); });
    robo->entao("a entrada do estoque inicial", [this] {
      QWidget* f = formulario("frmmovto");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdtpmovto"), "ENTRADA DE ESTOQUE"));
      clicar(filho(f, "btnincluiritem"));
      QWidget* grade = filho(f, "grditmovto");
      ASSERT_TRUE(digitarCelula(grade, "cddigitado", codigoProduto));
      ASSERT_TRUE(digitarCelula(grade, "qtitem", "100"));
      ASSERT_TRUE(digitarCelula(grade, "vlunitario", "10"));
      ASSERT_TRUE(clicarAcao(f, "actsalvar"));
    });
    robo->depois("a entrada salva", [] {
      QWidget* f = formulario("frmmovto");
      return f && botaoHabilitado(f, "actnovo");
    }, [] {});
  }

  // Cadastro > Cliente, "Novo": a company customer in São Paulo; its status
  // is made from the save's refusal, in the status table.
  void cliente() {
    robo->entao("abrir Cadastro > Cliente", [] { ASSERT_TRUE(menu(principal(), {"Cadastro", "Cliente"})); });
    robo->depois("novo cliente", [] { return formulario("frmcliente"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmcliente"), "actnovo")); });
    robo->entao("os dados do cliente", [] {
      QWidget* f = formulario("frmcliente");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "tppessoa"), "Jurídica"));
      digitar(filho(f, "nmcliente"), "CLIENTE TESTE");
      digitar(filho(f, "rzsocial"), "CLIENTE TESTE SA");
      digitar(filho(f, "nucnpj"), "11222333000181");
      digitar(filho(f, "edtnuinscest"), "987654326001");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdindiedest"), "1 - CONTRIBUINTE"));
      digitar(filho(f, "nucep"), "01310100");
      digitar(filho(f, "dsendereco"), "AVENIDA BRASIL");
      digitar(filho(f, "dsnumero"), "2000");
      digitar(filho(f, "nmbairro"), "JARDIM");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cduf"), "SP"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdmunicipio"), "SAO PAULO"));
      ASSERT_TRUE(clicarAcao(f, "actsalvar"));
    });
    robo->depois("cadastrar o status do cliente", [] { return mensagem("status do cliente"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("status do cliente"), "Sim")); });
    robo->depois("o status ATIVO, que gera pedidos e notas", [] { return formularioEmJanela("frmTabela1"); }, [] {
      QWidget* t = formularioEmJanela("frmTabela1");
      auto* grade = t->findChild<platform::widgets::DataGrid*>();
      ASSERT_TRUE(digitarCelula(grade, "nmstcliente", "ATIVO"));
      for (const char* flag : {"bonovo", "boalterar", "bogerarinfo", "bogerarpedido", "bogerarsaida", "bogerarcomissao"})
        ASSERT_TRUE(marcarCelula(grade, flag)) << flag;
    });
    robo->retrato("07-status-cliente");
    robo->entao("gravar o status", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmTabela1"), "actgravar")); });
    robo->depois("salvar o cliente com o status", [] {
      auto* st = filho<QComboBox>(formulario("frmcliente"), "cdstcliente");
      return !formularioEmJanela("frmTabela1") && st && st->currentText() == "ATIVO";
    }, [] { ASSERT_TRUE(clicarAcao(formulario("frmcliente"), "actsalvar")); });
    robo->depois("o cliente salvo", [] {
      QWidget* f = formulario("frmcliente");
      return f && botaoHabilitado(f, "acteditar");
    }, [this] { codigoCliente = filho<QLineEdit>(formulario("frmcliente"), "edtcodigo")->text(); });
    robo->retrato("08-cliente");
  }

  // Movimentação > Pedido Venda, "Novo": the order type is made from the
  // refusal of the first "Novo"; the customer by its code, the item typed in
  // the item grid.
  void pedido() {
    robo->entao("abrir Movimentação > Pedido Venda", [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Pedido Venda"})); });
    robo->depois("novo pedido", [] { return formulario("frmpedido"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmpedido"), "actnovo")); });
    robo->depois("cadastrar o tipo de pedido", [] { return mensagem("Não há tipo de Pedido Venda cadastrado."); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Não há tipo de Pedido Venda"), "Sim")); });
    robo->depois("o tipo de pedido VENDA", [] { return formularioEmJanela("frmtppedido"); }, [] {
      QWidget* t = formularioEmJanela("frmtppedido");
      digitar(filho(t, "nmtppedido"), "VENDA");
      ASSERT_TRUE(clicarAcao(t, "actsalvar"));
    });
    robo->depois("novo pedido, agora com o tipo", [] { return !formularioEmJanela("frmtppedido"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmpedido"), "actnovo")); });
    robo->depois("o cliente e o item do pedido", [] {
      auto* tipo = filho<QComboBox>(formulario("frmpedido"), "cbxcdtppedido");
      return tipo && tipo->currentText() == "VENDA";
    }, [this] {
      QWidget* f = formulario("frmpedido");
      digitar(filho(f, "edtCDCLIENTE"), codigoCliente);
      auto* grade = f->findChild<platform::widgets::DataGrid*>("tbv");
      ASSERT_NE(grade, nullptr);
      tecla(grade->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(grade, "cddigitado", codigoProduto));
      ASSERT_TRUE(digitarCelula(grade, "qtitem", "2"));
    });
    // The type made for the order carries payment terms; the customer has
    // none, so they are made from the order's box by F2: 30 days.
    robo->entao("F2 na condição de pagamento", [] { tecla(filho(formulario("frmpedido"), "cbxcdcondpagto"), Qt::Key_F2); });
    robo->depois("a condição 30 DIAS", [] { return formularioEmJanela("frmcondpagto"); }, [] {
      QWidget* c = formularioEmJanela("frmcondpagto");
      digitar(filho(c, "nmcondpagto"), "30 DIAS");
      ASSERT_TRUE(clicarAcao(c, "actdetailinserir"));
      ASSERT_TRUE(digitarCelula(c->findChild<platform::widgets::DataGrid*>("grddetail"), "nudias", "30"));
      ASSERT_TRUE(clicarAcao(c, "actsalvar"));
    });
    robo->depois("a condição escolhida no pedido", [] {
      auto* condicao = filho<QComboBox>(formulario("frmpedido"), "cbxcdcondpagto");
      return !formularioEmJanela("frmcondpagto") && condicao && condicao->currentText() == "30 DIAS";
    }, [] {});
    robo->retrato("09-pedido");
    robo->entao("salvar o pedido", [] { ASSERT_TRUE(clicarAcao(formulario("frmpedido"), "actsalvar")); });
    robo->depois("o pedido salvo", [] {
      QWidget* f = formulario("frmpedido");
      return f && botaoHabilitado(f, "acteditar");
    }, [] {});
  }

  // "Gerar Nota" of the order: the dialog has no invoice type yet; its refusal
  // opens the invoice-type form, whose series is made by F2 on its box; the
  // type made is the dialog's, and the invoice is built with the order's item.
  void gerarNota() {
    robo->entao("Gerar Nota", [] { ASSERT_TRUE(clicarAcao(formulario("frmpedido"), "actGerarSaida")); });
    robo->depois("OK sem tipo de nota", [] { return janela("Gerar Nota Fiscal"); },
                 [] { ASSERT_TRUE(clicarBotao(janela("Gerar Nota Fiscal"), "OK")); });
    robo->depois("cadastrar o tipo de nota fiscal", [] { return mensagem("Ainda não há cadastro de Tipo de Nota Fiscal"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Ainda não há cadastro de Tipo de Nota Fiscal"), "Sim")); });
    robo->depois("o tipo VENDA e F2 na série", [] { return formularioEmJanela("frmtpsaida"); }, [] {
      QWidget* t = formularioEmJanela("frmtpsaida");
      digitar(filho(t, "edtnmtpsaida"), "VENDA");
      digitar(filho(t, "edtnmreduzido"), "VENDA");
      tecla(filho(t, "cbxcdserie"), Qt::Key_F2);
    });
    robo->depois("a série 1 das NF-e", [] { return formularioEmJanela("frmTabela1"); }, [] {
      QWidget* t = formularioEmJanela("frmTabela1");
      auto* grade = t->findChild<platform::widgets::DataGrid*>();
      ASSERT_TRUE(digitarCelula(grade, "nmserie", "NFE"));
      ASSERT_TRUE(digitarCelula(grade, "nuserie", "1"));
      ASSERT_TRUE(digitarCelula(grade, "nudocfiscalicms", "55"));
      ASSERT_TRUE(digitarCelula(grade, "nusequencia", "0"));
    });
    robo->retrato("10-serie");
    robo->entao("gravar a série", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmTabela1"), "actgravar")); });
    robo->depois("o tipo de nota: saída a clientes, CFOP 5102 e 6102", [] { return !formularioEmJanela("frmTabela1"); }, [] {
      QWidget* t = formularioEmJanela("frmtpsaida");
      auto* grade = t->findChild<platform::widgets::VerticalGrid*>("vgd");
      ASSERT_TRUE(digitarLinha(grade, "tpentsai", "Saída"));
      ASSERT_TRUE(digitarLinha(grade, "tpforncliente", "Cliente"));
      ASSERT_TRUE(digitarLinha(grade, "cdcfopduf", "5102"));
      ASSERT_TRUE(digitarLinha(grade, "cdcfopfuf", "6102"));
      ASSERT_TRUE(digitarLinha(grade, "dsnaturezaoperacao", "VENDA DE MERCADORIA"));
      // The IPI, PIS and COFINS situations shown in the invoice's items, where
      // the NF-e asks for them (the company has no tax rule).
      // "Visualizar Impressão" left unticked: without a printer the DANFE is previewed anyway.
      for (const char* flag :
           {"boicms", "bopedido", "boduplicata", "boexibirstipi", "boexibirstpis", "boexibirstcofins"})
        ASSERT_TRUE(marcarLinha(grade, flag)) << flag;
    });
    robo->retrato("11-tipo-nota");
    robo->entao("salvar o tipo de nota", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtpsaida"), "actsalvar")); });
    robo->depois("gerar a nota do pedido", [] {
      auto* tipo = filho<QComboBox>(janela("Gerar Nota Fiscal"), "cbxcdtpsaida");
      return !formularioEmJanela("frmtpsaida") && tipo && tipo->currentText().contains("VENDA");
    }, [] { ASSERT_TRUE(clicarBotao(janela("Gerar Nota Fiscal"), "OK")); });
    robo->depois("a nota fiscal com o item do pedido", [] {
      QWidget* f = formulario("frmsaida");
      return f && !janela("Gerar Nota Fiscal") && botaoHabilitado(f, "acteditar");
    }, [] {}, 30000);
    robo->retrato("12-nota");
  }

  // "NFE" > "Enviar": the NF-e signed with the company's certificate goes to
  // the local tax authority of the settings and comes back authorised, its
  // DANFE previewed on this machine without a printer; then "NFE" > "Gerar
  // PDF" writes the DANFE, opens it in the viewer and says where it is.
  void enviarNFe() {
    // The first send is refused: the item has no COFINS, PIS or IPI situation
    // (no tax rule gives them); they are typed in the item's row, shown by the
    // type, and the invoice saved before the send.
    robo->entao("o menu NFE da nota", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFE")); });
    robo->depois("NFE > Enviar sem as situações", [] { return menuComEntrada("Enviar"); },
                [] { ASSERT_TRUE(clicarEntrada("Enviar")); });
    robo->depois("a recusa pela situação do COFINS", [] {
      return mensagem("não está configurado a situação tributária do Cofins para o CFOP 5102");
    }, [] { ASSERT_TRUE(clicarBotao(mensagem("situação tributária do Cofins"), "OK")); });
    robo->depois("editar a nota", [] { return salvo("frmsaida"); },
                [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "acteditar")); });
    robo->depois("as situações do IPI, PIS e COFINS do item", [] {
      QWidget* f = formulario("frmsaida");
      return f && !modal() && botaoHabilitado(f, "actsalvar");
    }, [] {
      QWidget* itens = grade(formulario("frmsaida"), "tbv");
      ASSERT_NE(itens, nullptr);
      // IPI 99; PIS and COFINS 07, exempt, which takes no rate.
      for (auto [campo, situacao] :
           {std::pair{"nustipi", "99"}, std::pair{"nustpis", "07"}, std::pair{"nustcofins", "07"}})
        ASSERT_TRUE(digitarCelula(itens, campo, situacao)) << campo;
      ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actsalvar"));
    });
    robo->depois("o menu NFE da nota salva", [] { return salvo("frmsaida"); },
                [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFE")); });
    robo->depois("NFE > Enviar", [] { return menuComEntrada("Enviar"); }, [] { ASSERT_TRUE(clicarEntrada("Enviar")); });
    robo->depois("a prévia do DANFE", [] { return janelaDaClasse("QPrintPreviewDialog"); }, [this] {
      QWidget* previa = janelaDaClasse("QPrintPreviewDialog");
      retratarTela(fotos() / "13-danfe-previa.png");
      previa->close();
    }, 60000);
    robo->depois("sem e-mail ao destinatário agora", [] { return mensagem("Enviar email destinatário?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Enviar email destinatário?"), "Não")); });
    robo->depois("a nota autorizada", [] {
      QWidget* f = formulario("frmsaida");
      auto* titulo = f ? f->findChild<QLabel*>("pnl") : nullptr;
      return titulo && titulo->text().contains("Documento regular") && titulo->text().contains("Chave") && !modal();
    }, [] {}, 60000);
    robo->retrato("14-nfe-autorizada");
    robo->entao("o menu NFE de novo", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFE")); });
    robo->depois("NFE > Gerar PDF", [] { return menuComEntrada("Gerar PDF"); }, [] { ASSERT_TRUE(clicarEntrada("Gerar PDF")); });
    robo->depois("a pasta do DANFE", [] { return janela("Selecione o diretório"); }, [this] {
      QWidget* d = janela("Selecione o diretório");
      fs::create_directories(pasta / "danfe");
      digitarSemSair(filho(d, "fileNameEdit"), QString::fromStdString((pasta / "danfe").string()));
      tecla(filho(d, "fileNameEdit"), Qt::Key_Return);
    });
    robo->depois("o DANFE gerado", [] { return mensagem("Gerado PDF com sucesso."); }, [this] {
      QWidget* m = mensagem("Gerado PDF com sucesso.");
      EXPECT_TRUE(textoDa(m).contains(QString::fromStdString((pasta / "danfe").string()))) << textoDa(m).toStdString();
      ASSERT_TRUE(clicarBotao(m, "OK"));
    }, 30000);
  }

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  // The folder of the road's pictures, else the test's own.
  fs::path fotos() const { return pastaDosRetratos(pasta / "fotos"); }
  fs::path pasta, banco;
  std::string caminho;  // the PATH before the viewer's stand-in
  // What the person reads off the screens as the road goes (the codes the
  // forms gave their records).
  QString codigoProduto, codigoCliente;
  std::unique_ptr<Robo> robo;
  // The local authorities of the test environment (scripts/autoridade-local),
  // on 127.0.0.1 over mutual TLS, which check what they are sent as the real
  // ones do.
  std::unique_ptr<testkit::AutoridadeLocal> autoridade;
};

TEST_F(PrimeiroDia, FromTheFirstStartToTheDanfeByHand) {
  // The lookups of this installation that name no outside service say so.
  robo->sempre("Serviço de consulta de CEP não configurado.", "OK");
  robo->sempre("A consulta de CNPJ não está configurada.", "OK");
  // Every NF-e step in the authority's test environment says so first.
  robo->sempre("Está no ambiente de homologação.", "OK");
  primeiroInicio();
  entrar();
  empresa();
  configuracaoNFe();
  produto();
  estoque();
  cliente();
  pedido();
  gerarNota();
  enviarNFe();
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
    platform::db::Query q(con);
    q.setSql(sql);
    q.open();
    return q.isEmpty() || q.field(0).isNull() ? std::string() : core::trimRight(q.field(0).asString());
  };
  EXPECT_EQ(texto("select cdtpregimetributario || '|' || cdtpregime || '|' || dsmaskgrupo || '|' || cduf || '|' || "
                  "cdmunicipio from empresa where cdempresa=1"),
            "3|3|99.99|35|3550308");
  EXPECT_EQ(texto("select p.nmproduto || '|' || t.nmtpproduto || '|' || g.nmgrupo || '|' || cast(p.qtestoque as "
                  "integer) from produto p join tpproduto t on t.cdempresa=p.cdempresa and t.cdtpproduto=p.cdtpproduto "
                  "join grupo g on g.cdempresa=p.cdempresa and g.cdgrupo=p.cdgrupo"),
            "PARAFUSO SEXTAVADO|MERCADORIA|MERCADORIAS|98")
      << "100 in, 2 invoiced";
  EXPECT_EQ(texto("select c.nmcliente || '|' || s.nmstcliente || '|' || c.cdmunicipio from cliente c join stcliente s "
                  "on s.cdempresa=c.cdempresa and s.cdstcliente=c.cdstcliente"),
            "CLIENTE TESTE|ATIVO|3550308");
  const std::string chave = texto("select nuchavenfe from saida where cdempresa=1 and nusaida=1");
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(texto("select s.nustdocumento || '|' || s.cdcfop || '|' || t.nmtpsaida || '|' || e.nmserie || '|' || "
                  "e.nudocfiscalicms from saida s join tpsaida t on t.cdempresa=s.cdempresa and t.cdtpsaida=s.cdtpsaida "
                  "join serie e on e.cdempresa=s.cdempresa and e.cdserie=s.cdserie where s.nusaida=1"),
            "00|5102|VENDA|NFE|55");
  EXPECT_EQ(texto("select i.cdpedido || '|' || i.cdproduto || '|' || cast(i.qtitem as integer) || '|' || i.cdcfop || "
                  "'|' || i.nusticms from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida "
                  "where s.nusaida=1"),
            texto("select max(cdpedido) from pedido") + "|1|2|5102|00")
      << "the invoice carries the order's item";
  // The order's payment terms made the invoice's receivable, and the NF-e carries it.
  EXPECT_EQ(texto("select c.nmcondpagto || '|' || count(d.cdduplicata) || '|' || cast(sum(d.vlduplicata) as "
                  "numeric(18,2)) || '|' || datediff(day from s.dtemissao to max(d.dtvencimento)) from saida s join "
                  "condpagto c on c.cdempresa=s.cdempresa and c.cdcondpagto=s.cdcondpagto left join duplicata d on "
                  "d.cdempresa=s.cdempresa and d.cdsaida=s.cdsaida where s.nusaida=1 group by c.nmcondpagto, "
                  "s.dtemissao"),
            "30 DIAS|1|100.00|30");
  {
    std::string enviada;
    for (const auto& r : autoridade->nfe().requests())
      if (r.root == "enviNFe") enviada = r.message;
    EXPECT_NE(enviada.find("<vDup>100.00</vDup>"), std::string::npos) << enviada;
  }
  EXPECT_EQ(autoridade->nfe().authorisations(chave), 1) << "authorised once, by the local authority of the settings";
  EXPECT_EQ(texto("select nuprotocoloautorizacao from saida where nusaida=1"), autoridade->nfe().protocolOf(chave));
  con.close();
  // The day's database is where the roads of the days after start.
  std::error_code ec;
  fs::copy_file(banco, testkit::testDir() / "primeiro-dia.fdb", fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << ec.message();

  // The DANFE as a reader sees it: its text and its key's bar code.
  std::vector<fs::path> pdfs;
  for (const auto& e : fs::recursive_directory_iterator(pasta / "danfe"))
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
  ASSERT_EQ(pdfs.size(), 1u);
  // "Gerar PDF" opened it in the viewer.
  // The viewer runs on its own: wait for its whole line, not just for the file it creates first.
  std::string aberto;
  for (int i = 0; i < 200; ++i) {
    std::ifstream abertos(pasta / "abertos.txt");
    const std::string feito((std::istreambuf_iterator<char>(abertos)), std::istreambuf_iterator<char>());
    if (!feito.empty() && feito.back() == '\n') {
      aberto = feito.substr(0, feito.find('\n'));
      break;
    }
    platform::os::sleepMs(100);
  }
  EXPECT_EQ(fs::path(aberto), fs::absolute(pdfs.front()));
  std::string lido;
  testdfe::runCommand("pdftotext -layout '" + pdfs.front().string() + "' -", &lido);
  for (const char* t : {"DANFE", "EMPRESA TESTE LTDA", "PARAFUSO SEXTAVADO", "SEM VALOR FISCAL"})
    EXPECT_NE(lido.find(t), std::string::npos) << t;
  std::string chaveEspacada;
  for (std::size_t i = 0; i < chave.size(); i += 4) chaveEspacada += (i ? " " : "") + chave.substr(i, 4);
  EXPECT_NE(lido.find(chaveEspacada), std::string::npos) << lido;
  const std::string png = (pasta / "danfe" / "pagina").string();
  testdfe::runCommand("pdftoppm -r 300 -png -f 1 -l 1 -singlefile '" + pdfs.front().string() + "' '" + png + "'");
  std::string barras;
  testdfe::runCommand("zbarimg -q '" + png + ".png'", &barras);
  EXPECT_NE(barras.find(chave), std::string::npos) << barras;
}

}  // namespace
}  // namespace orvane::roadtest

