// The manifest by hand on the database the freight by hand left: the real
// program started again, the login typed, and from there only key presses and
// clicks into the program's own widgets (no dataset writes, no SQL). The day's
// CT-e is opened and its "CT-e" > "Gerar MDFE" makes the MDF-e of the road
// modal; every setting it needs is made where it is first refused (the MDF-e
// type and its series of model 58, the truck, the driver and his status, the
// insurer); the person completes the cargo, the contractor and the freight's
// payment; "MDFE" > "Configurar" points the MDF-e at the local MDF-e
// authority, which checks schema, signature, key and duplicates as the real
// one does; the manifest is sent, authorised, its DAMDFE written and read by
// pdftotext, and at arrival "Encerrar" has the closing event registered. The
// database is read only to check what the screens wrote.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/programa.h"
#include "core/text.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/road/robo.h"
#include "tests/support/autoridade_local.h"
#include "tests/support/mdfe_authority.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

namespace {

namespace fs = std::filesystem;
using platform::widgets::DataGrid;

// The database of the stage before this one.
const char* const kBancoAnterior = "primeiro-frete.fdb";
const QString kSenha = QStringLiteral("Primeiro-Dia-1");

// The visible grid of a window over the main one (a table form opened from
// another) that has a column of `campo`: the nested table forms share their
// object name, their grids tell them apart.
DataGrid* gradeCom(const char* campo) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w == principal()) continue;
    for (DataGrid* g : w->findChildren<DataGrid*>())
      if (g->isVisible() && g->model().columnOf(campo) >= 0) return g;
  }
  return nullptr;
}

// The table form holding that grid.
QWidget* tabelaDe(DataGrid* g) {
  for (QWidget* w = g; w; w = w->parentWidget())
    if (w->objectName() == QStringLiteral("frmTabela1")) return w;
  return g ? g->window() : nullptr;
}

// The MDF-e form browsed, with no dialog over it, its status as shown
// starting with `status` (any when empty).
bool mdfeNaTela(const QString& status = {}) {
  QWidget* m = formulario("frmmdfe");
  auto* st = m ? filho<QLineEdit>(m, "edtnmstmdfe") : nullptr;
  return m && !modal() && st && st->text().startsWith(status);
}

// The MDF-e form's grid of that name.
DataGrid* gradeDoMdfe(const char* nome) { return filho<DataGrid>(formulario("frmmdfe"), nome); }

class ManifestoAMao : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path anterior = testkit::testDir() / kBancoAnterior;
    ASSERT_TRUE(fs::exists(anterior)) << "the stage before leaves its database for this road";
    pasta = testkit::testDir() / ("manifesto-a-mao-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    // The settings folder of the person's month, as the first day left it.
    configuracaoDoMes();
    banco = pasta / "dados" / "orvane.fdb";
    fs::copy_file(anterior, banco);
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

    // scripts/autoridade-local, started by the person beside the program, in
    // the folder of the whole month.
    autoridade = std::make_unique<testkit::AutoridadeLocal>(testkit::testDir() / "autoridade-local");

    platform::db::Connection con;
    con.open(testkit::settingsFor(banco));
    auto texto = [&con](const std::string& sql) {
      return QString::fromStdString(core::trimRight(core::displayText(con.scalar(sql))));
    };
    numeroCte = texto("select nucte from cte where cdcte=(select max(cdcte) from cte where cdempresa=1)");
    chaveCte = texto("select nuchavenfe from cte where cdcte=(select max(cdcte) from cte where cdempresa=1)");
    codigoTomador = texto("select cdcliente from cliente where nmcliente='CLIENTE TESTE'");
    con.close();
  }
  void TearDown() override {
    ::setenv("PATH", caminho.c_str(), 1);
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

  // "CT-e" > "Gerar MDFE" on the day's CT-e: refused while there is no MDF-e
  // type, which is made there with its series of model 58 by F2 in its cell.
  void gerar() {
    robo->entao("abrir Movimentação > CT-e", [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "CT-e"})); });
    robo->depois("o CT-e do dia", [] { return formulario("frmcte") && !modal(); }, [this] {
      QWidget* f = formulario("frmcte");
      digitarSemSair(filho(f, "edtcodigo"), numeroCte);
      tecla(filho(f, "edtcodigo"), Qt::Key_Return);
    });
    auto gerarMdfe = [this](const std::string& passo) {
      robo->depois(passo, [] { return salvo("frmcte"); },
                   [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmcte"), "CT-e")); });
      robo->depois(passo + ": CT-e > Gerar MDFE", [] { return menuComEntrada("Gerar MDFE"); },
                   [] { ASSERT_TRUE(clicarEntrada("Gerar MDFE")); });
    };
    gerarMdfe("gerar o MDF-e do CT-e");
    aceitarOferta(*robo, "cadastrar o tipo de MDF-e", "Não há tipo de MDF-e cadastrado.");
    robo->depois("o tipo MDFE RODOVIARIO e F2 na série", [] { return gradeCom("nmtpmdfe"); }, [] {
      DataGrid* g = gradeCom("nmtpmdfe");
      ASSERT_TRUE(digitarCelula(g, "nmtpmdfe", "MDFE RODOVIARIO"));
      ASSERT_TRUE(clicarCelula(g, "cdserie"));
      tecla(g->view(), Qt::Key_F2);
    });
    robo->depois("a série 1 dos MDF-e", [] { return gradeCom("nudocfiscalicms"); }, [] {
      DataGrid* g = gradeCom("nudocfiscalicms");
      ASSERT_TRUE(digitarCelula(g, "nmserie", "MDFE"));
      ASSERT_TRUE(digitarCelula(g, "nuserie", "1"));
      ASSERT_TRUE(digitarCelula(g, "nudocfiscalicms", "58"));
      ASSERT_TRUE(digitarCelula(g, "nusequencia", "0"));
    });
    robo->retrato("m01-serie-mdfe");
    robo->entao("gravar a série", [] { ASSERT_TRUE(clicarAcao(tabelaDe(gradeCom("nudocfiscalicms")), "actgravar")); });
    robo->depois("a série no tipo de MDF-e", [] { return !gradeCom("nudocfiscalicms") && !mensagem(); }, [] {
      DataGrid* g = gradeCom("nmtpmdfe");
      ASSERT_NE(g, nullptr);
      const int coluna = g->model().columnOf("cdserie");
      const QModelIndex i = g->view()->currentIndex();
      ASSERT_EQ(g->view()->model()->index(i.isValid() ? i.row() : 0, coluna).data().toString(), QStringLiteral("MDFE"))
          << "the series made is the type's";
    });
    robo->retrato("m02-tipo-mdfe");
    robo->entao("gravar o tipo", [] { ASSERT_TRUE(clicarAcao(tabelaDe(gradeCom("nmtpmdfe")), "actgravar")); });
    gerarMdfe("gerar o MDF-e, agora com o tipo");
    robo->depois("o MDF-e do CT-e", [] {
      QWidget* m = formulario("frmmdfe");
      return m && !modal() && botaoHabilitado(m, "acteditar");
    }, [] {});
  }

  // What the CT-e did not bring: the truck by its plate (made where the plate
  // is refused), the driver by F2 in his cell, the insurer by F2 on its box,
  // the contractor and the freight's payment.
  void completar() {
    robo->entao("editar o MDF-e", [] { ASSERT_TRUE(clicarAcao(formulario("frmmdfe"), "acteditar")); });
    robo->depois("a placa do caminhão", [] { return !modal() && filho(formulario("frmmdfe"), "edtnuplaca"); },
                 [] { digitar(filho(formulario("frmmdfe"), "edtnuplaca"), "ABC1D23"); });
    aceitarOferta(*robo, "cadastrar o veículo", "Placa ABC1D23 inexistente.");
    robo->depois("o caminhão ABC1D23", [] { return formularioEmJanela("frmveiculo"); }, [] {
      QWidget* v = formularioEmJanela("frmveiculo");
      auto* placa = filho<QLineEdit>(v, "nuplaca");
      ASSERT_NE(placa, nullptr);
      EXPECT_EQ(placa->text(), QStringLiteral("ABC1D23")) << "the plate typed into the manifest comes along";
      digitar(filho(v, "nurntrc"), "12345678");
      ASSERT_TRUE(escolher(filho<QComboBox>(v, "cduf"), "SÃO PAULO"));
      ASSERT_TRUE(escolher(filho<QComboBox>(v, "cdctetprodado"), "Truck"));
      ASSERT_TRUE(escolher(filho<QComboBox>(v, "cdctetpcarroceria"), "Fechada"));
      digitar(filho(v, "pstara"), "8000");
      digitar(filho(v, "pscapacidade"), "25000");
    });
    robo->retrato("m03-veiculo");
    robo->entao("salvar o veículo", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmveiculo"), "actsalvar")); });
    robo->depois("o condutor: F2 na sua célula", [] {
      auto* placa = filho<QLineEdit>(formulario("frmmdfe"), "edtnuplaca");
      return !formularioEmJanela("frmveiculo") && !modal() && placa && placa->text() == "ABC1D23";
    }, [] {
      ASSERT_TRUE(clicarAba(formulario("frmmdfe"), "Condutor"));
      DataGrid* g = gradeDoMdfe("grdmdfetransportadora");
      ASSERT_NE(g, nullptr);
      tecla(g->view(), Qt::Key_Insert);
      ASSERT_TRUE(clicarCelula(g, "cdtransportadora"));
      tecla(g->view(), Qt::Key_F2);
    });
    robo->depois("o motorista JOAO MOTORISTA", [] { return formularioEmJanela("frmtransportadora"); }, [] {
      QWidget* t = formularioEmJanela("frmtransportadora");
      ASSERT_TRUE(escolher(filho<QComboBox>(t, "tppessoa"), "Física"));
      digitar(filho(t, "nmtransportadora"), "JOAO MOTORISTA");
      digitar(filho(t, "rzsocial"), "JOAO MOTORISTA");
      digitar(filho(t, "nucpf"), "11144477735");
      ASSERT_TRUE(escolher(filho<QComboBox>(t, "cdmunicipio"), "SAO PAULO"));
    });
    robo->entao("salvar o motorista",
                [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtransportadora"), "actsalvar")); });
    aceitarOferta(*robo, "cadastrar o status das transportadoras", "Status é um campo obrigatório.");
    robo->depois("o status ATIVO", [] { return gradeCom("nmsttransportadora"); }, [] {
      ASSERT_TRUE(digitarCelula(gradeCom("nmsttransportadora"), "nmsttransportadora", "ATIVO"));
    });
    robo->entao("gravar o status",
                [] { ASSERT_TRUE(clicarAcao(tabelaDe(gradeCom("nmsttransportadora")), "actgravar")); });
    robo->retrato("m04-motorista");
    robo->depois("salvar o motorista com o status", [] {
      auto* st = filho<QComboBox>(formularioEmJanela("frmtransportadora"), "cdsttransportadora");
      return !gradeCom("nmsttransportadora") && !mensagem() && st && st->currentText() == "ATIVO";
    },
                 [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtransportadora"), "actsalvar")); });
    robo->depois("o motorista no MDF-e", [] {
      DataGrid* g = gradeDoMdfe("grdmdfetransportadora");
      if (formularioEmJanela("frmtransportadora") || modal() || !g) return false;
      const QModelIndex i = g->view()->currentIndex();
      return g->view()->model()->index(i.isValid() ? i.row() : 0, g->model().columnOf("nmtransportadora")).data()
                 .toString() == "JOAO MOTORISTA";
    }, [] {});

    // The insurer, a supplier made by F2 on "Seguradora", its policy and the
    // endorsement of the cargo.
    robo->entao("F2 na seguradora", [] {
      QWidget* m = formulario("frmmdfe");
      ASSERT_TRUE(clicarAba(m, "Seguradora"));
      tecla(filho(m, "edtcdfornecedor"), Qt::Key_F2);
    });
    robo->depois("a seguradora", [] { return formularioEmJanela("frmfornecedor"); }, [] {
      QWidget* f = formularioEmJanela("frmfornecedor");
      digitar(filho(f, "nmfornecedor"), "SEGURADORA BRASIL");
      digitar(filho(f, "rzsocial"), "SEGURADORA BRASIL SA");
      digitar(filho(f, "nucnpj"), "33444555000181");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdindiedest"), "3"));
      digitar(filho(f, "dsendereco"), "AVENIDA PAULISTA");
      digitar(filho(f, "dsnumero"), "1000");
      digitar(filho(f, "nmbairro"), "BELA VISTA");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cduf"), "SP"));
      tecla(filho(f, "cduf"), Qt::Key_Tab);
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdmunicipio"), "SAO PAULO"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdstfornecedor"), "ATIVO"));
    });
    robo->entao("salvar a seguradora",
                [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmfornecedor"), "actsalvar")); });
    robo->depois("a apólice e a averbação", [] {
      auto* nome = filho<QLineEdit>(formulario("frmmdfe"), "edtnmfornecedor");
      return !formularioEmJanela("frmfornecedor") && !modal() && nome && nome->text() == "SEGURADORA BRASIL";
    }, [] {
      QWidget* m = formulario("frmmdfe");
      digitar(filho(m, "edtnapol"), "AP-2026-1");
      DataGrid* g = gradeDoMdfe("grdmdfeaverbacao");
      ASSERT_NE(g, nullptr);
      tecla(g->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(g, "naver", "AV-0001"));
    });
    robo->retrato("m05-seguradora");

    // The freight's payment: the taker pays the contract in one instalment
    // in 30 days, into the company's bank.
    robo->entao("o pagamento do frete", [this] {
      QWidget* m = formulario("frmmdfe");
      ASSERT_TRUE(clicarAba(m, "Informação de pagamento"));
      digitar(filho(m, "edtcdcliente"), codigoTomador);
      ASSERT_TRUE(escolher(filho<QComboBox>(m, "cbxcdmdfetpindpag"), "Pagamento a prazo"));
      ASSERT_TRUE(escolher(filho<QComboBox>(m, "cbxcdbanco"), "BANCO DO BRASIL"));
      digitar(filho(m, "edtnuagencia"), "03728");
      digitar(filho(m, "edtvcontrato"), "150");
      ASSERT_TRUE(clicarAba(m, "Comprovante"));
      DataGrid* c = gradeDoMdfe("grdmdfecomp");
      ASSERT_NE(c, nullptr);
      tecla(c->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(c, "cdmdfetpcomp", "Frete"));
      ASSERT_TRUE(digitarCelula(c, "vcomp", "150"));
      ASSERT_TRUE(clicarAba(m, "Informação sobre prazo"));
      DataGrid* p = gradeDoMdfe("grdmdfeinfprazo");
      ASSERT_NE(p, nullptr);
      tecla(p->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(p, "nparcela", "1"));
      ASSERT_TRUE(digitarCelula(p, "dvenc", QDate::currentDate().addDays(30).toString("dd/MM/yyyy")));
      ASSERT_TRUE(digitarCelula(p, "vparcela", "150"));
    });
    robo->retrato("m06-pagamento");
    robo->entao("a carga predominante", [] {
      QWidget* m = formulario("frmmdfe");
      ASSERT_TRUE(clicarAba(m, "Produto Predominante"));
      ASSERT_TRUE(escolher(filho<QComboBox>(m, "cbxcdmdfetpcarga"), "Carga geral"));
    });
    robo->entao("salvar o MDF-e", [] { ASSERT_TRUE(clicarAcao(formulario("frmmdfe"), "actsalvar")); });
    robo->depois("o MDF-e salvo", [] { return salvo("frmmdfe"); }, [] {});
    robo->retrato("m07-mdfe");
  }

  // "MDFE" > "Configurar" before the first send: the local MDF-e authority's
  // address file; then "Enviar": authorised, its DAMDFE previewed (no
  // printer on this machine); "Gerar PDF" writes it into a folder chosen.
  void enviar() {
    auto menuMdfe = [this](const std::string& passo, const char* entrada) {
      robo->depois(passo, [] { return mdfeNaTela(); },
                   [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmmdfe"), "MDFE")); });
      robo->depois(passo + ": MDFE > " + entrada, [entrada] { return menuComEntrada(entrada); },
                   [entrada] { ASSERT_TRUE(clicarEntrada(entrada)); });
    };
    menuMdfe("configurar o MDF-e", "Configurar");
    // The certificate and the roots are the CT-e's, typed in the freight's stage.
    robo->depois("o certificado da empresa, o do CT-e", [] { return janela("Configuração"); }, [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "Certificado"));
      EXPECT_EQ(filho<QLineEdit>(d, "edtcaminho")->text(), impresso(*autoridade, "CT-e", "Certificado > Caminho"));
    });
    robo->entao("o arquivo de endereços do MDF-e", [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "WebService"));
      ASSERT_EQ(filho<QComboBox>(d, "rgcdambiente")->currentText(), impresso(*autoridade, "MDF-e", "WebService > Ambiente"));
      digitar(filho(d, "edtarquivoservicosmdfe"),
              impresso(*autoridade, "MDF-e", "WebService > Arquivo de endereços do MDF-e"));
      EXPECT_EQ(filho<QLineEdit>(d, "edtcertificadosconfiaveis")->text(),
                impresso(*autoridade, "CT-e", "WebService > Certificados confiáveis"));
    });
    robo->retrato("m08-configuracao-mdfe");
    robo->entao("salvar a configuração", [] { clicar(filho(janela("Configuração"), "btnsalvar")); });
    robo->depois("a configuração salva", [] { return !janela("Configuração") && !modal(); }, [] {});
    menuMdfe("enviar o MDF-e", "Enviar");
    robo->depois("a prévia do DAMDFE", [] { return janelaDaClasse("QPrintPreviewDialog"); }, [this] {
      QWidget* previa = janelaDaClasse("QPrintPreviewDialog");
      retratarTela(fotos() / "m09-damdfe-previa.png");
      previa->close();
    }, 60000);
    robo->depois("o MDF-e autorizado", [] { return mdfeNaTela("Autorizado"); }, [] {}, 30000);
    robo->retrato("m10-mdfe-autorizado");
    menuMdfe("o DAMDFE em PDF", "Gerar PDF");
    robo->depois("a pasta do DAMDFE", [] { return janela("Selecione o diretório") || janela("Gerar PDF"); }, [this] {
      QWidget* d = janela("Selecione o diretório") ? janela("Selecione o diretório") : janela("Gerar PDF");
      fs::create_directories(pasta / "damdfe");
      digitarSemSair(filho(d, "fileNameEdit"), QString::fromStdString((pasta / "damdfe").string()));
      tecla(filho(d, "fileNameEdit"), Qt::Key_Return);
    });
    robo->depois("o DAMDFE gerado", [] { return mensagem("Gerado PDF com sucesso."); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Gerado PDF com sucesso."), "OK")); }, 30000);
    // At arrival: "Encerrar", confirmed, the closing event registered.
    menuMdfe("encerrar o MDF-e", "Encerrar");
    robo->depois("confirmar o encerramento", [] { return mensagem("Tem certeza que deseja encerrar o MDFE"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Tem certeza que deseja encerrar o MDFE"), "Sim")); });
    robo->depois("o encerramento registrado", [] { return mensagem("Status: 135"); }, [this] {
      retratarTela(fotos() / "m11-encerramento.png");
      ASSERT_TRUE(clicarBotao(mensagem("Status: 135"), "OK"));
    }, 30000);
    robo->depois("o MDF-e encerrado", [] { return mdfeNaTela("Encerrado"); }, [] {}, 30000);
    robo->retrato("m12-mdfe-encerrado");
  }

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  // The folder of the road's pictures (ORVANE_ROAD_PICTURES), else the test's own.
  fs::path fotos() const { return pastaDosRetratos(pasta / "fotos"); }
  fs::path pasta, banco;
  std::string caminho;  // the PATH before the viewer's stand-in
  QString numeroCte, chaveCte, codigoTomador;
  std::unique_ptr<Robo> robo;
  // The local authorities of the test environment (scripts/autoridade-local),
  // the MDF-e one among them, on 127.0.0.1 over mutual TLS.
  std::unique_ptr<testkit::AutoridadeLocal> autoridade;
};

TEST_F(ManifestoAMao, TheMdfeOfTheDaysCteTypedAuthorisedPrintedAndClosedByHand) {
  robo->sempre("Serviço de consulta de CEP não configurado.", "OK");
  robo->sempre("A consulta de CNPJ não está configurada.", "OK");
  robo->sempre("Está no ambiente de homologação.", "OK");
  entrar();
  gerar();
  completar();
  enviar();
  sair();
  robo->comecar();
  const int rc = app::executarPrograma(*pessoaDoPrograma);
  ASSERT_EQ(robo->falha(), "");
  EXPECT_TRUE(robo->terminou()) << "passos feitos: " << robo->feitos().size();
  EXPECT_EQ(rc, 0);
  for (const auto& f : autoridade->mdfe().failures()) ADD_FAILURE() << f;

  // What the screens wrote, read back from the database the program closed.
  platform::db::Connection con;
  con.open(testkit::settingsFor(banco));
  auto texto = [&con](const std::string& sql) {
    const core::Value v = con.scalar(sql);
    return core::isNull(v) ? std::string() : core::trimRight(core::displayText(v));
  };
  const std::string mdfe = "(select max(cdmdfe) from mdfe where cdempresa=1)";
  const std::string chave = texto("select nuchavenfe from mdfe where cdmdfe=" + mdfe);
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(chave.substr(20, 2), "58") << "an MDF-e's key";
  EXPECT_EQ(texto("select s.nmstmdfe || '|' || t.nmtpmdfe || '|' || se.nudocfiscalicms || '|' || m.nuplaca || '|' || "
                  "u.nmunidade || '|' || f.nmfornecedor || '|' || m.napol || '|' || c.nmcliente || '|' || "
                  "cast(m.vcontrato as numeric(18,2)) from mdfe m join stmdfe s on s.cdstmdfe=m.cdstmdfe join tpmdfe t "
                  "on t.cdempresa=m.cdempresa and t.cdtpmdfe=m.cdtpmdfe join serie se on se.cdempresa=m.cdempresa and "
                  "se.cdserie=m.cdserie join unidade u on u.cdempresa=m.cdempresa and u.cdunidade=m.cdunidade join "
                  "fornecedor f on f.cdempresa=m.cdempresa and f.cdfornecedor=m.cdfornecedor join cliente c on "
                  "c.cdempresa=m.cdempresa and c.cdcliente=m.cdcliente where m.cdmdfe=" + mdfe),
            "Encerrado|MDFE RODOVIARIO|58|ABC1D23|KG|SEGURADORA BRASIL|AP-2026-1|CLIENTE TESTE|150.00")
      << "closed, its type, truck, cargo, insurer and contractor as typed";
  EXPECT_EQ(texto("select list(c.nuchavenfe) from mdfecte m join cte c on c.cdempresa=m.cdempresa and "
                  "c.cdcte=m.cdcte where m.cdmdfe=" + mdfe),
            chaveCte.toStdString())
      << "the day's CT-e carried";
  EXPECT_EQ(texto("select list(t.nmtransportadora || ' ' || t.nucpf) from mdfetransportadora m join transportadora t "
                  "on t.cdempresa=m.cdempresa and t.cdtransportadora=m.cdtransportadora where m.cdmdfe=" + mdfe),
            "JOAO MOTORISTA 111.444.777-35")
      << "its driver";
  EXPECT_FALSE(texto("select dsxmlencerramento from mdfe where cdmdfe=" + mdfe).empty())
      << "the closing event kept with the manifest";
  {
    std::string enviado;
    for (const auto& r : autoridade->mdfe().requests())
      if (r.root == "MDFe") enviado = r.message;
    for (const char* t : {"<modal>1</modal>", "<tpEmit>1</tpEmit>", "<placa>ABC1D23</placa>",
                          "<xNome>JOAO MOTORISTA</xNome>", "<CPF>11144477735</CPF>", "<nApol>AP-2026-1</nApol>",
                          "<nAver>AV-0001</nAver>", "<vContrato>150.00</vContrato>", "<RNTRC>12345678</RNTRC>"})
      EXPECT_NE(enviado.find(t), std::string::npos) << t << "\n" << enviado;
    EXPECT_NE(enviado.find("<chCTe>" + chaveCte.toStdString() + "</chCTe>"), std::string::npos) << enviado;
  }
  EXPECT_EQ(autoridade->mdfe().authorisations(chave), 1) << "authorised once, by the local MDF-e authority";
  EXPECT_EQ(texto("select nuprotocoloautorizacao from mdfe where cdmdfe=" + mdfe), autoridade->mdfe().protocolOf(chave));
  EXPECT_EQ(autoridade->mdfe().eventsOf(chave), (std::vector<std::string>{"110112/1"})) << "its closing registered";
  con.close();

  // The DAMDFE as a reader sees it.
  std::vector<fs::path> pdfs;
  for (const auto& e : fs::recursive_directory_iterator(pasta / "damdfe"))
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
  ASSERT_EQ(pdfs.size(), 1u);
  std::string lido;
  testdfe::runCommand("pdftotext -layout '" + pdfs.front().string() + "' -", &lido);
  std::string chaveEspacada, cteEspacada;
  for (std::size_t i = 0; i < chave.size(); i += 4) chaveEspacada += (i ? " " : "") + chave.substr(i, 4);
  const std::string cte = chaveCte.toStdString();
  for (std::size_t i = 0; i < cte.size(); i += 4) cteEspacada += (i ? " " : "") + cte.substr(i, 4);
  for (const std::string& t : {std::string("DAMDFE"), std::string("ABC-1D23 / SP"), std::string("JOAO MOTORISTA"),
                               chaveEspacada, cteEspacada, autoridade->mdfe().protocolOf(chave)})
    EXPECT_NE(lido.find(t), std::string::npos) << t << "\n" << lido;

  // The manifest's database is where the roads after it start.
  if (HasFailure()) return;
  std::error_code ec;
  fs::copy_file(banco, testkit::testDir() / "primeiro-manifesto.fdb", fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << ec.message();
}

}  // namespace
}  // namespace orvane::roadtest
