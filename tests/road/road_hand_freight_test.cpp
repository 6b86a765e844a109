// The freight by hand on the database the bank by hand left: the real
// program started again, the login typed, and from there only key presses and
// clicks into the program's own widgets (no dataset writes, no SQL). A CT-e
// of the road modal carries the day's NF-e: every setting it needs is made
// where it is first refused (the company's RNTRC, the taker's line of
// business, the CT-e type and its series, the cargo's measure), the sender is
// made from the customer search, the values and the ICMS are typed; "CT-e" >
// "Configurar" points the CT-e at the local CT-e authority, which checks
// schema, signature, key and duplicates as the real one does; the CT-e is
// sent, authorised and its DACTE written. The database is read only to check
// what the screens wrote.
#include <QApplication>
#include <QComboBox>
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
#include "platform/widgets/verticalgrid.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/road/robo.h"
#include "tests/support/autoridade_local.h"
#include "tests/support/cte_authority.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

namespace {

namespace fs = std::filesystem;

// The database of the stage before this one.
const char* const kBancoAnterior = "primeiro-banco.fdb";
const QString kSenha = QStringLiteral("Primeiro-Dia-1");

// The visible top-level window of that class (a dialog of Qt's own).
QWidget* janelaDaClasse(const char* classe) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits(classe)) return w;
  return nullptr;
}

// The visible search window (the one with its "Novo"), or null.
QWidget* busca() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->findChild<QWidget*>("btnnovo") && w->findChild<QWidget*>("btnok")) return w;
  return nullptr;
}

class FreteAMao : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path anterior = testkit::testDir() / kBancoAnterior;
    ASSERT_TRUE(fs::exists(anterior)) << "the stage before leaves its database for this road";
    pasta = testkit::testDir() / ("frete-a-mao-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    // The folder the person chooses for the CT-e's XML files.
    fs::create_directories(pasta / "xml-cte");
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

    // scripts/autoridade-local, started by the person beside the program.
    // One folder for the whole month, as the person keeps it (the script's default).
    autoridade = std::make_unique<testkit::AutoridadeLocal>(testkit::testDir() / "autoridade-local");

    platform::db::Connection con;
    con.open(testkit::settingsFor(banco));
    auto texto = [&con](const std::string& sql) {
      return QString::fromStdString(core::trimRight(core::displayText(con.scalar(sql))));
    };
    chaveNFe = texto("select nuchavenfe from saida where cdempresa=1 and nusaida=1");
    codigoCliente = texto("select min(cdcliente) from cliente");
    codigoProduto = texto("select min(cdproduto) from produto");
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

  // Movimentação > CT-e, "Novo": the company's RNTRC made where the new CT-e
  // asks for it.
  void novoCte() {
    robo->entao("abrir Movimentação > CT-e", [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "CT-e"})); });
    robo->depois("novo CT-e", [] { return formulario("frmcte"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmcte"), "actnovo")); });
    aceitarOferta(*robo, "cadastrar o RNTRC da empresa", "Número do RNTRC");
    robo->depois("o RNTRC nas opções da empresa", [] { return formularioEmJanela("frmempresa"); }, [] {
      QWidget* e = formularioEmJanela("frmempresa");
      digitar(filho(e, "nurntrc"), "12345678");
    });
    robo->retrato("t01-rntrc");
    robo->entao("salvar a empresa", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmempresa"), "actsalvar")); });
    robo->depois("novo CT-e, agora com o RNTRC", [] {
      return !formularioEmJanela("frmempresa") && !modal() && botaoHabilitado(formulario("frmcte"), "actnovo");
    },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmcte"), "actnovo")); });
    robo->depois("o CT-e novo", [] {
      auto* modal = filho<QComboBox>(formulario("frmcte"), "cbxcdctemodal");
      return modal && modal->currentText() == "Rodoviário";
    }, [] {});
  }

  // The sender is the company that issued the NF-e: a customer made from the
  // "Novo" of the customer search on "Remetente"; the recipient is the day's
  // customer, typed by its code, and the taker the recipient.
  void participantes() {
    robo->entao("a busca do remetente", [] { tecla(filho(formulario("frmcte"), "edtcdremetente"), Qt::Key_F11); });
    robo->depois("Novo na busca de clientes", [] { return busca(); }, [] { ASSERT_TRUE(clicarBotao(busca(), "Novo")); });
    robo->depois("o remetente EMPRESA TESTE", [] { return formularioEmJanela("frmcliente"); }, [] {
      QWidget* f = formularioEmJanela("frmcliente");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "tppessoa"), "Jurídica"));
      digitar(filho(f, "nmcliente"), "EMPRESA TESTE");
      digitar(filho(f, "rzsocial"), "EMPRESA TESTE LTDA");
      digitar(filho(f, "nucnpj"), "12345678000195");
      digitar(filho(f, "edtnuinscest"), "110042490114");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdindiedest"), "1 - CONTRIBUINTE"));
      digitar(filho(f, "nucep"), "01001000");
      digitar(filho(f, "dsendereco"), "RUA DAS FLORES");
      digitar(filho(f, "dsnumero"), "100");
      digitar(filho(f, "nmbairro"), "CENTRO");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cduf"), "SP"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdmunicipio"), "SAO PAULO"));
    });
    robo->retrato("t02-remetente");
    robo->entao("salvar o remetente", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmcliente"), "actsalvar")); });
    robo->depois("o remetente escolhido e o destinatário", [] {
      auto* nome = filho<QLineEdit>(formulario("frmcte"), "edtnmremetente");
      return !busca() && !formularioEmJanela("frmcliente") && !modal() && nome && nome->text() == "EMPRESA TESTE";
    }, [this] { digitar(filho(formulario("frmcte"), "edtcddestinatario"), codigoCliente); });
    // The taker (the recipient) has no line of business, from which the
    // transport's CFOP follows: it is made in the customer, by F2 on its box.
    aceitarOferta(*robo, "cadastrar o ramo de atividade do tomador", "O ramo de atividade não está definido");
    robo->depois("F2 no ramo de atividade do cliente", [] { return formularioEmJanela("frmcliente"); },
                 [] { tecla(filho(formularioEmJanela("frmcliente"), "cdrmatividade"), Qt::Key_F2); });
    robo->depois("o ramo COMERCIO", [] { return formularioEmJanela("frmTabela1"); }, [] {
      QWidget* t = formularioEmJanela("frmTabela1");
      ASSERT_TRUE(digitarCelula(t->findChild<platform::widgets::DataGrid*>(), "nmrmatividade", "COMERCIO"));
    });
    robo->retrato("t04-ramo-atividade");
    robo->entao("gravar o ramo", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmTabela1"), "actgravar")); });
    robo->depois("salvar o cliente com o ramo", [] {
      auto* ramo = filho<QLineEdit>(formularioEmJanela("frmcliente"), "cdrmatividade");
      return !formularioEmJanela("frmTabela1") && ramo && !ramo->text().isEmpty();
    },
                 [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmcliente"), "actsalvar")); });
    robo->depois("o destinatário de novo", [] { return !formularioEmJanela("frmcliente") && !modal(); },
                 [this] { digitar(filho(formulario("frmcte"), "edtcddestinatario"), codigoCliente); });
    robo->depois("o destinatário escolhido", [] {
      auto* nome = filho<QLineEdit>(formulario("frmcte"), "edtnmdestinatario");
      return !modal() && nome && nome->text() == "CLIENTE TESTE";
    }, [] {});
    robo->retrato("t03-participantes");
  }

  // "Informação/Carga": the product carried, the day's NF-e by its key and its
  // value (the goods' value), the cargo's weight, its measure made by F2 in its cell;
  // "Serviços": the freight and the payment terms; "Impostos": the ICMS.
  void carga() {
    robo->entao("a carga", [this] {
      QWidget* f = formulario("frmcte");
      ASSERT_TRUE(clicarAba(f, "Informação/Carga"));
      digitar(filho(f, "edtcdproduto"), codigoProduto);
      auto* nfe = filho<platform::widgets::DataGrid>(f, "grdcteinfdocnfe");
      ASSERT_NE(nfe, nullptr);
      tecla(nfe->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(nfe, "nuchavenfe", chaveNFe));
      ASSERT_TRUE(digitarCelula(nfe, "vltotal", "100"));
      auto* quantidade = filho<platform::widgets::DataGrid>(f, "grdcteqtdcarga");
      ASSERT_NE(quantidade, nullptr);
      tecla(quantidade->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(quantidade, "cdunidade", "KG"));
      ASSERT_TRUE(clicarCelula(quantidade, "cdctetpmedida"));
      tecla(quantidade->view(), Qt::Key_F2);
    });
    robo->depois("a medida PESO BRUTO", [] { return formularioEmJanela("frmTabela1"); }, [] {
      QWidget* t = formularioEmJanela("frmTabela1");
      ASSERT_TRUE(digitarCelula(t->findChild<platform::widgets::DataGrid*>(), "nmctetpmedida", "PESO BRUTO"));
      ASSERT_TRUE(clicarAcao(t, "actgravar"));
    });
    robo->depois("o peso da carga", [] { return !formularioEmJanela("frmTabela1") && !modal(); }, [] {
      ASSERT_TRUE(digitarCelula(filho(formulario("frmcte"), "grdcteqtdcarga"), "qtitem", "20"));
    });
    robo->retrato("t05-carga");
    robo->entao("o frete e a condição de pagamento", [] {
      QWidget* f = formulario("frmcte");
      ASSERT_TRUE(clicarAba(f, "Serviços"));
      digitar(filho(f, "edtvlfrete"), "150");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cbxcdcondpagto"), "30 DIAS"));
    });
    robo->retrato("t06-servicos");
    robo->entao("o ICMS", [] {
      QWidget* f = formulario("frmcte");
      ASSERT_TRUE(clicarAba(f, "Impostos"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cbxnusticms"), "00"));
      digitar(filho(f, "edtalicms"), "12");
    });
    robo->retrato("t07-icms");
  }

  // The save asks for the CT-e's type, made where it refuses; the type's
  // series of model 57 is made where the type's save asks for it.
  void salvarCte() {
    robo->entao("salvar o CT-e", [] { ASSERT_TRUE(clicarAcao(formulario("frmcte"), "actsalvar")); });
    aceitarOferta(*robo, "cadastrar o tipo de CT-e", "Tipo de CT-e é um campo obrigatório.");
    robo->depois("o tipo NORMAL", [] { return formularioEmJanela("frmtpcte"); }, [] {
      QWidget* t = formularioEmJanela("frmtpcte");
      digitar(filho(t, "nmtpcte"), "NORMAL");
      ASSERT_TRUE(clicarAcao(t, "actsalvar"));
    });
    aceitarOferta(*robo, "cadastrar a série do CT-e", "Série é um campo obrigatório.");
    robo->depois("a série 1 dos CT-e", [] { return formularioEmJanela("frmTabela1"); }, [] {
      QWidget* t = formularioEmJanela("frmTabela1");
      auto* grade = t->findChild<platform::widgets::DataGrid*>();
      ASSERT_TRUE(digitarCelula(grade, "nmserie", "CTE"));
      ASSERT_TRUE(digitarCelula(grade, "nuserie", "1"));
      ASSERT_TRUE(digitarCelula(grade, "nudocfiscalicms", "57"));
      ASSERT_TRUE(digitarCelula(grade, "nusequencia", "0"));
    });
    robo->retrato("t08-serie-cte");
    robo->entao("gravar a série", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmTabela1"), "actgravar")); });
    robo->depois("a série no tipo de CT-e", [] { return !formularioEmJanela("frmTabela1") && !mensagem(); }, [] {
      QWidget* t = formularioEmJanela("frmtpcte");
      ASSERT_TRUE(digitarLinha(t->findChild<platform::widgets::VerticalGrid*>("vgd"), "cdserie", "CTE"));
    });
    robo->retrato("t09-tipo-cte");
    robo->entao("salvar o tipo de CT-e", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtpcte"), "actsalvar")); });
    robo->depois("o tipo no CT-e", [] {
      auto* tipo = filho<QComboBox>(formulario("frmcte"), "cbxcdtpcte");
      return !formularioEmJanela("frmtpcte") && !modal() && tipo && tipo->currentText() == "NORMAL";
    }, [] {});
    robo->entao("salvar o CT-e com o tipo", [] { ASSERT_TRUE(clicarAcao(formulario("frmcte"), "actsalvar")); });
    robo->depois("o CT-e salvo", [] { return salvo("frmcte"); }, [this] {
      codigoCte = filho<QLineEdit>(formulario("frmcte"), "edtcodigo")->text();
    });
  }

  // "CT-e" > "Configurar" before the first send: the local CT-e authority's
  // addresses and roots, the test environment, the layout in force and the
  // folder of the XML files. Then "CT-e" > "Enviar": the
  // CT-e goes to the authority and comes back authorised; its DACTE is
  // previewed (no printer on this machine) and no endorsement is asked for.
  void enviarCte() {
    auto enviar = [this](const std::string& passo) {
      robo->depois(passo, [] { return salvo("frmcte"); },
                   [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmcte"), "CT-e")); });
      robo->depois(passo + ": CT-e > Enviar", [] { return menuComEntrada("Enviar"); },
                   [] { ASSERT_TRUE(clicarEntrada("Enviar")); });
    };
    robo->entao("o menu CT-e", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmcte"), "CT-e")); });
    robo->depois("CT-e > Configurar", [] { return menuComEntrada("Configurar"); },
                 [] { ASSERT_TRUE(clicarEntrada("Configurar")); });
    robo->depois("o certificado da empresa", [] { return janela("Configuração"); }, [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "Certificado"));
      digitar(filho(d, "edtcaminho"), impresso(*autoridade, "CT-e", "Certificado > Caminho"));
      digitar(filho(d, "edtSenha"), impresso(*autoridade, "CT-e", "Certificado > Senha"));
    });
    robo->entao("os endereços da autoridade do CT-e", [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "WebService"));
      ASSERT_EQ(filho<QComboBox>(d, "rgcdambiente")->currentText(), impresso(*autoridade, "CT-e", "WebService > Ambiente"));
      digitar(filho(d, "edtarquivoservicoscte"), impresso(*autoridade, "CT-e", "WebService > Arquivo de endereços do CT-e"));
      digitar(filho(d, "edtcertificadosconfiaveis"),
              impresso(*autoridade, "CT-e", "WebService > Certificados confiáveis"));
    });
    robo->retrato("t10-configuracao-cte");
    robo->entao("a versão e a pasta dos CT-e", [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "CTE"));
      EXPECT_EQ(filho<QComboBox>(d, "cbxcdVERSAODFCTE")->currentText(), QStringLiteral("4.00"));
      digitar(filho(d, "edtctedspathsalvar"), QString::fromStdString((pasta / "xml-cte").string()));
    });
    robo->retrato("t11-configuracao-cte-pastas");
    robo->entao("salvar a configuração", [] { clicar(filho(janela("Configuração"), "btnsalvar")); });
    robo->depois("a configuração salva", [] { return !janela("Configuração") && !modal(); }, [] {});
    enviar("enviar o CT-e");
    robo->depois("a prévia do DACTE", [] { return janelaDaClasse("QPrintPreviewDialog"); }, [this] {
      QWidget* previa = janelaDaClasse("QPrintPreviewDialog");
      retratarTela(fotos() / "t12-dacte-previa.png");
      previa->close();
    }, 60000);
    for (const char* pergunta : {"Enviar email remetente?", "Enviar email destinatário?", "Deseja gerar Averbação do CTE?"})
      robo->depois(std::string("não: ") + pergunta, [pergunta] { return mensagem(QString::fromUtf8(pergunta)); },
                   [pergunta] { ASSERT_TRUE(clicarBotao(mensagem(QString::fromUtf8(pergunta)), "Não")); });
    robo->depois("o CT-e autorizado", [] {
      return salvo("frmcte") && !botaoHabilitado(formulario("frmcte"), "actenviar");
    }, [] {}, 30000);
    robo->retrato("t13-cte-autorizado");
    // "CT-e" > "Gerar PDF": the DACTE written into the folder chosen.
    robo->entao("o menu CT-e de novo", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmcte"), "CT-e")); });
    robo->depois("CT-e > Gerar PDF", [] { return menuComEntrada("Gerar PDF"); },
                 [] { ASSERT_TRUE(clicarEntrada("Gerar PDF")); });
    robo->depois("a pasta do DACTE", [] { return janela("Selecione o diretório") || janela("Gerar PDF"); }, [this] {
      QWidget* d = janela("Selecione o diretório") ? janela("Selecione o diretório") : janela("Gerar PDF");
      fs::create_directories(pasta / "dacte");
      digitarSemSair(filho(d, "fileNameEdit"), QString::fromStdString((pasta / "dacte").string()));
      tecla(filho(d, "fileNameEdit"), Qt::Key_Return);
    });
    robo->depois("o DACTE gerado", [] { return mensagem("Gerado PDF com sucesso."); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Gerado PDF com sucesso."), "OK")); }, 30000);
  }

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  // The folder of the road's pictures (ORVANE_ROAD_PICTURES), else the test's own.
  fs::path fotos() const {
    const char* p = std::getenv("ORVANE_ROAD_PICTURES");
    return p && *p ? fs::path(p) : pasta / "fotos";
  }
  fs::path pasta, banco;
  std::string caminho;  // the PATH before the viewer's stand-in
  QString chaveNFe, codigoCliente, codigoProduto, codigoCte;
  std::unique_ptr<Robo> robo;
  // The local authorities of the test environment (scripts/autoridade-local),
  // the CT-e one among them, on 127.0.0.1 over mutual TLS.
  std::unique_ptr<testkit::AutoridadeLocal> autoridade;
};

TEST_F(FreteAMao, ACteOfTheDaysNfeTypedSentAuthorisedAndItsDactePrintedByHand) {
  robo->sempre("Serviço de consulta de CEP não configurado.", "OK");
  robo->sempre("A consulta de CNPJ não está configurada.", "OK");
  robo->sempre("Está no ambiente de homologação.", "OK");
  entrar();
  novoCte();
  participantes();
  carga();
  salvarCte();
  enviarCte();
  sair();
  robo->comecar();
  const int rc = app::executarPrograma(*pessoaDoPrograma);
  ASSERT_EQ(robo->falha(), "");
  EXPECT_TRUE(robo->terminou()) << "passos feitos: " << robo->feitos().size();
  EXPECT_EQ(rc, 0);
  for (const auto& f : autoridade->cte().failures()) ADD_FAILURE() << f;

  // What the screens wrote, read back from the database the program closed.
  platform::db::Connection con;
  con.open(testkit::settingsFor(banco));
  auto texto = [&con](const std::string& sql) {
    const core::Value v = con.scalar(sql);
    return core::isNull(v) ? std::string() : core::trimRight(core::displayText(v));
  };
  const std::string cte = "(select max(cdcte) from cte where cdempresa=1)";
  const std::string chave = texto("select nuchavenfe from cte where cdcte=" + cte);
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(chave.substr(20, 2), "57") << "a CT-e's key";
  EXPECT_EQ(texto("select c.nustdocumento || '|' || c.cdctemodal || '|' || c.cdcfop || '|' || r.nmcliente || '|' || "
                  "d.nmcliente || '|' || c.cdctetptomador || '|' || t.nmtpcte || '|' || s.nudocfiscalicms || '|' || "
                  "cast(c.vlfrete as numeric(18,2)) || '|' || cast(c.vlreceber as numeric(18,2)) || '|' || c.nusticms "
                  "|| '|' || cast(c.vlicms as numeric(18,2)) || '|' || cast(c.vlmercadoria as numeric(18,2)) || '|' || "
                  "e.nurntrc from cte c join cliente r on "
                  "r.cdempresa=c.cdempresa and r.cdcliente=c.cdremetente join cliente d on d.cdempresa=c.cdempresa and "
                  "d.cdcliente=c.cddestinatario join tpcte t on t.cdempresa=c.cdempresa and t.cdtpcte=c.cdtpcte join "
                  "serie s on s.cdempresa=c.cdempresa and s.cdserie=c.cdserie join empresa e on "
                  "e.cdempresa=c.cdempresa where c.cdcte=" + cte),
            "00|1|5353|EMPRESA TESTE|CLIENTE TESTE|4|NORMAL|57|150.00|150.00|00|18.00|100.00|12345678")
      << "authorised, road modal, the parties, type, values and ICMS typed";
  EXPECT_EQ(texto("select list(nuchavenfe) from cteinfdocnfe where cdcte=" + cte), chaveNFe.toStdString())
      << "the day's NF-e carried";
  EXPECT_EQ(texto("select count(*) || '|' || cast(sum(vlduplicata) as numeric(18,2)) from duplicata where cdcte=" + cte),
            "1|150.00")
      << "its receivable from the payment terms";
  {
    std::string enviado;
    for (const auto& r : autoridade->cte().requests())
      if (r.root == "CTe") enviado = r.message;
    for (const char* t : {"<modal>01</modal>", "<CFOP>5353</CFOP>", "<vTPrest>150.00</vTPrest>", "<CST>00</CST>",
                          "<pICMS>12.00</pICMS>", "<vCarga>100.00</vCarga>", "<RNTRC>12345678</RNTRC>"})
      EXPECT_NE(enviado.find(t), std::string::npos) << t << "\n" << enviado;
    EXPECT_NE(enviado.find("<chave>" + chaveNFe.toStdString() + "</chave>"), std::string::npos) << enviado;
  }
  EXPECT_EQ(autoridade->cte().authorisations(chave), 1) << "authorised once, by the local CT-e authority";
  EXPECT_EQ(texto("select nuprotocolo from cte where cdcte=" + cte), autoridade->cte().protocolOf(chave));
  con.close();

  // The DACTE as a reader sees it.
  std::vector<fs::path> pdfs;
  for (const auto& e : fs::recursive_directory_iterator(pasta / "dacte"))
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
  ASSERT_EQ(pdfs.size(), 1u);
  std::string lido;
  testdfe::runCommand("pdftotext -layout '" + pdfs.front().string() + "' -", &lido);
  std::string chaveEspacada;
  for (std::size_t i = 0; i < chave.size(); i += 4) chaveEspacada += (i ? " " : "") + chave.substr(i, 4);
  // In the test environment the parties' names are the authority's phrase; their numbers are theirs.
  for (const std::string& t : {std::string("DACTE"), std::string("RODOVIÁRIO"), std::string("EMPRESA TESTE LTDA"),
                               std::string("CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO"), std::string("11.222.333/0001-81"),
                               std::string("5353"), chaveEspacada, autoridade->cte().protocolOf(chave)})
    EXPECT_NE(lido.find(t), std::string::npos) << t << "\n" << lido;

  // The freight's database is where the roads after it start.
  if (HasFailure()) return;
  std::error_code ec;
  fs::copy_file(banco, testkit::testDir() / "primeiro-frete.fdb", fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << ec.message();
}

}  // namespace
}  // namespace orvane::roadtest
