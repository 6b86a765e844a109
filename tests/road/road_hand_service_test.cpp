// The month's service by hand on the database the manifest by hand left:
// the real program started again, the login typed, and from there only key
// presses and clicks into the program's own widgets (no dataset writes, no
// SQL). The service is typed in the product form, its product type made by F2;
// the service invoice is typed in the invoice form, and its type (the NFS-e
// series, the ISS rate, the service-list item, the NBS and national taxation
// codes) is made where the invoice refuses the service on an NF-e type; the
// NFS-e settings of the company's city are typed in "NFSE" > "Configurar",
// their test address naming the local national interface, which checks every
// DPS against the schema, its signature, its Id and the issuer against the
// certificate; "NFSE" > "Enviar" has it authorised and "Gerar PDF" writes the
// DANFSe, read by pdftotext. The database is read only to check what the
// screens wrote.
#include <QClipboard>
#include <QGuiApplication>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/programa.h"
#include "core/text.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/verticalgrid.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/road/robo.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/autoridade_local.h"
#include "tests/support/national_interface.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

namespace {

namespace fs = std::filesystem;

// The database of the stage this one goes on from.
const char* const kBancoAnterior = "primeiro-manifesto.fdb";
const QString kSenha = QStringLiteral("Primeiro-Dia-1");

// The visible top-level window of that class (a dialog of Qt's own).
QWidget* janelaDaClasse(const char* classe) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits(classe)) return w;
  return nullptr;
}

class ServicoAMao : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path anterior = testkit::testDir() / kBancoAnterior;
    ASSERT_TRUE(fs::exists(anterior)) << "the stage before leaves its database for this road";
    pasta = testkit::testDir() / ("servico-a-mao-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    // The settings folder of the person's month, as the first day left it.
    configuracaoDoMes();
    banco = pasta / "dados" / "orvane.fdb";
    fs::copy_file(anterior, banco);
    arquivoDeConexao(banco);
    robo = std::make_unique<Robo>(pasta / "fotos");
    // scripts/autoridade-local, started by the person beside the program, in
    // the folder of the whole month.
    autoridade = std::make_unique<testkit::AutoridadeLocal>(testkit::testDir() / "autoridade-local");
    platform::db::Connection con;
    con.open(testkit::settingsFor(banco));
    codigoCliente = QString::fromStdString(core::displayText(con.scalar("select min(cdcliente) from cliente")));
    nivelGrupo = QString::fromStdString(core::trimRight(core::displayText(con.scalar("select min(nunivel) from grupo"))));
    con.close();
  }
  void TearDown() override {
    autoridade.reset();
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

  // Cadastro > Produto, "Novo": the service, of a product type SERVICO made
  // by F2 on "Tipo", in the group the first day made.
  void servico() {
    robo->entao("abrir Cadastro > Produto", [] { ASSERT_TRUE(menu(principal(), {"Cadastro", "Produto"})); });
    robo->depois("novo produto", [] { return formulario("frmproduto"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmproduto"), "actnovo")); });
    robo->entao("o nome do serviço e F2 no tipo", [] {
      QWidget* f = formulario("frmproduto");
      digitar(filho(f, "nmproduto"), "ANALISE DE SISTEMAS");
      tecla(filho(f, "cdtpproduto"), Qt::Key_F2);
    });
    robo->depois("o tipo SERVICO, que é serviço", [] { return formularioEmJanela("frmtpproduto"); }, [] {
      QWidget* t = formularioEmJanela("frmtpproduto");
      digitar(filho(t, "nmtpproduto"), "SERVICO");
      ASSERT_TRUE(marcarLinha(t->findChild<platform::widgets::VerticalGrid*>(), "boservico"));
    });
    robo->retrato("s01-tipo-servico");
    robo->entao("salvar o tipo", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtpproduto"), "actsalvar")); });
    robo->depois("o tipo escolhido e os dados do serviço", [] {
      auto* tipo = filho<QComboBox>(formulario("frmproduto"), "cdtpproduto");
      return !formularioEmJanela("frmtpproduto") && tipo && tipo->currentText() == "SERVICO";
    }, [this] {
      QWidget* f = formulario("frmproduto");
      digitar(filho(f, "nunivel"), nivelGrupo);
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdunidade"), "UN"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdorigem"), "Nacional"));
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cdtpitem"), "Serviços"));
      digitar(filho(f, "vlvenda"), "250");
    });
    robo->retrato("s02-servico");
    robo->entao("salvar o serviço", [] { ASSERT_TRUE(clicarAcao(formulario("frmproduto"), "actsalvar")); });
    robo->depois("o serviço salvo", [] { return salvo("frmproduto"); },
                 [this] { codigoServico = filho<QLineEdit>(formulario("frmproduto"), "edtcodigo")->text(); });
  }

  // Movimentação > Nota Fiscal, "Novo": the one type there is (the first
  // day's, of the NF-e), the customer and the service typed; the type refuses
  // a service and offers to make the service invoice type, whose NFS-e series
  // is made by F2 on its box.
  void nota() {
    robo->entao("abrir Movimentação > Nota Fiscal", [] { ASSERT_TRUE(menu(principal(), {"Movimentação", "Nota Fiscal"})); });
    robo->depois("nova nota", [] { return formulario("frmsaida"); },
                 [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actnovo")); });
    robo->depois("o cliente e o serviço", [] {
      QWidget* f = formulario("frmsaida");
      auto* tipo = f ? filho<QComboBox>(f, "cbxcdtpsaida") : nullptr;
      return tipo && !modal();
    }, [this] {
      QWidget* f = formulario("frmsaida");
      // The one type there is, the first day's, of the NF-e.
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cbxcdtpsaida"), "VENDA"));
      digitar(filho(f, "edtcdcliente"), codigoCliente);
      auto* grade = f->findChild<platform::widgets::DataGrid*>("tbv");
      ASSERT_NE(grade, nullptr);
      tecla(grade->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(grade, "cddigitado", codigoServico));
    });
    aceitarOferta(*robo, "cadastrar o tipo de nota de serviço", "Não pode lançar serviço em nota fiscal eletrônica");
    robo->depois("o tipo PRESTACAO DE SERVICO e F2 na série", [] { return formularioEmJanela("frmtpsaida"); }, [] {
      QWidget* t = formularioEmJanela("frmtpsaida");
      digitar(filho(t, "edtnmtpsaida"), "PRESTACAO DE SERVICO");
      digitar(filho(t, "edtnmreduzido"), "SERVICO");
      tecla(filho(t, "cbxcdserie"), Qt::Key_F2);
    });
    robo->depois("a série 1 das NFS-e", [] { return formularioEmJanela("frmTabela1"); }, [] {
      QWidget* t = formularioEmJanela("frmTabela1");
      // The table opens on a new row after the first day's series.
      auto* grade = t->findChild<platform::widgets::DataGrid*>();
      ASSERT_TRUE(digitarCelula(grade, "nmserie", "NFSE"));
      ASSERT_TRUE(digitarCelula(grade, "nuserie", "1"));
      ASSERT_TRUE(digitarCelula(grade, "nudocfiscalicms", "98"));
      ASSERT_TRUE(digitarCelula(grade, "nusequencia", "0"));
    });
    robo->retrato("s03-serie-nfse");
    robo->entao("gravar a série", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmTabela1"), "actgravar")); });
    robo->depois("o tipo de serviço: ISS de 2 %, lista 1.01, NBS e tributação nacional",
                 [] { return !formularioEmJanela("frmTabela1"); }, [] {
      QWidget* t = formularioEmJanela("frmtpsaida");
      auto* serie = filho<QComboBox>(t, "cbxcdserie");
      ASSERT_NE(serie, nullptr);
      EXPECT_EQ(serie->currentText(), QStringLiteral("NFSE")) << "the series made is the type's";
      auto* grade = t->findChild<platform::widgets::VerticalGrid*>("vgd");
      ASSERT_TRUE(digitarLinha(grade, "tpentsai", "Saída"));
      ASSERT_TRUE(digitarLinha(grade, "tpforncliente", "Cliente"));
      ASSERT_TRUE(digitarLinha(grade, "cdcfopduf", "5933"));
      ASSERT_TRUE(digitarLinha(grade, "cdcfopfuf", "6933"));
      ASSERT_TRUE(digitarLinha(grade, "dsnaturezaoperacao", "PRESTACAO DE SERVICO"));
      ASSERT_TRUE(marcarLinha(grade, "boiss"));
      ASSERT_TRUE(digitarLinha(grade, "aliss", "2"));
      ASSERT_TRUE(digitarLinha(grade, "cdlistaservico", "101"));
      ASSERT_TRUE(digitarLinha(grade, "cdnbs", "115011000"));
      ASSERT_TRUE(digitarLinha(grade, "cdnfsetribnac", "10101"));
    });
    robo->retrato("s04-tipo-nota-servico");
    robo->entao("salvar o tipo de nota", [] { ASSERT_TRUE(clicarAcao(formularioEmJanela("frmtpsaida"), "actsalvar")); });
    // The national taxation code typed is one of the table a new database ships.
    // The type made is the invoice's, and the service typed goes in with it.
    robo->depois("o tipo de serviço escolhido na nota, com o serviço digitado", [] {
      auto* tipo = filho<QComboBox>(formulario("frmsaida"), "cbxcdtpsaida");
      return !formularioEmJanela("frmtpsaida") && !modal() && tipo && tipo->currentText().contains("PRESTACAO");
    }, [this] {
      QWidget* f = formulario("frmsaida");
      auto* grade = f->findChild<platform::widgets::DataGrid*>("tbv");
      EXPECT_EQ(grade->dataset()->field("cddigitado").asString(), codigoServico.toStdString());
      EXPECT_EQ(grade->dataset()->field("nmproduto").asString(), "ANALISE DE SISTEMAS");
      ASSERT_TRUE(digitarCelula(grade, "qtitem", "1"));
    });
    robo->retrato("s05-nota-servico");
    robo->entao("salvar a nota", [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actsalvar")); });
    robo->depois("a nota salva", [] { return salvo("frmsaida"); },
                 [] {});
  }

  // "NFSE" > "Configurar": on the NFSE page the company's city on the
  // national standard, its test address the local national interface; the
  // folder of the XML files.
  void configuracao() {
    robo->entao("o menu NFSE", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE")); });
    robo->depois("NFSE > Configurar", [] { return menuComEntrada("Configurar"); },
                 [] { ASSERT_TRUE(clicarEntrada("Configurar")); });
    // The certificate and the roots are the ones typed on the first day.
    robo->depois("o certificado e as raízes do primeiro dia", [] { return janela("Configuração"); }, [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "Certificado"));
      EXPECT_EQ(filho<QLineEdit>(d, "edtcaminho")->text(),
                impresso(*autoridade, "NFS-e nacional", "Certificado > Caminho"));
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "WebService"));
      ASSERT_EQ(filho<QComboBox>(d, "rgcdambiente")->currentText(),
                impresso(*autoridade, "NFS-e nacional", "WebService > Ambiente"));
      EXPECT_EQ(filho<QLineEdit>(d, "edtcertificadosconfiaveis")->text(),
                impresso(*autoridade, "NFS-e nacional", "WebService > Certificados confiáveis"));
    });
    robo->entao("a página NFSE", [this] {
      QWidget* d = janela("Configuração");
      ASSERT_TRUE(clicarItem(filho(d, "trv"), "NFSE"));
      EXPECT_EQ(filho<QLabel>(d, "lblnfsemunicipio")->text(), QStringLiteral("SAO PAULO - SP (3550308)"));
      EXPECT_EQ(filho<QComboBox>(d, "cbxnfseprovedor")->currentText(),
                impresso(*autoridade, "NFS-e nacional", "NFSE > Provedor"));
      digitar(filho(d, "edtnfseurlhomologacao"), impresso(*autoridade, "NFS-e nacional", "NFSE > Endereço de homologação"));
      digitar(filho(d, "edtnfsepathsalvar"), QString::fromStdString((pasta / "nfse").string()));
      clicar(filho(d, "ckbnfseboarquivosalvar"));
    });
    robo->retrato("s06-configuracao-nfse");
    robo->entao("salvar a configuração", [] { clicar(filho(janela("Configuração"), "btnsalvar")); });
    robo->depois("a configuração salva", [] { return !janela("Configuração"); }, [] {});
  }

  // "NFSE" > "Enviar": the DPS signed with the company's certificate goes to
  // the national interface and comes back authorised, the DANFSe previewed;
  // then "Gerar PDF" writes it and says where.
  void enviar() {
    robo->entao("o menu NFSE da nota", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE")); });
    robo->depois("NFSE > Enviar", [] { return menuComEntrada("Enviar"); }, [] { ASSERT_TRUE(clicarEntrada("Enviar")); });
    robo->depois("a prévia do DANFSe", [] { return janelaDaClasse("QPrintPreviewDialog"); }, [this] {
      retratarTela(fotos() / "s07-danfse-previa.png");
      janelaDaClasse("QPrintPreviewDialog")->close();
    }, 60000);
    robo->depois("a NFS-e autorizada", [] {
      QWidget* f = formulario("frmsaida");
      auto* titulo = f ? f->findChild<QLabel*>("pnl") : nullptr;
      return titulo && titulo->text().contains("Documento regular") && !modal();
    }, [] {}, 60000);
    robo->retrato("s08-nfse-autorizada");
    robo->entao("o menu NFSE de novo", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE")); });
    robo->depois("NFSE > Gerar PDF", [] { return menuComEntrada("Gerar PDF"); },
                 [] { ASSERT_TRUE(clicarEntrada("Gerar PDF")); });
    // The folder asked for: the whole path pasted into the dialog's name box and Enter.
    robo->depois("a pasta do DANFSe", [] { return janela("Gerar PDF") && filho(janela("Gerar PDF"), "fileNameEdit"); },
                   [this] {
                     fs::create_directories(pasta / "danfse");
                     const QString texto = QString::fromStdString((pasta / "danfse").string());
                     QWidget* caixa = filho(janela("Gerar PDF"), "fileNameEdit");
                     QGuiApplication::clipboard()->setText(texto);
                     clicar(caixa);
                     tecla(caixa, Qt::Key_A, Qt::ControlModifier);
                     tecla(caixa, Qt::Key_V, Qt::ControlModifier);
                     tecla(caixa, Qt::Key_Return);
                   });
    robo->depois("o DANFSe gerado", [] { return mensagem("PDF gerado em "); }, [this] {
      QWidget* m = mensagem("PDF gerado em ");
      pdf = textoDa(m).mid(14).toStdString();
      ASSERT_TRUE(clicarBotao(m, "OK"));
    }, 30000);
  }

  // The folder of the road's pictures (ORVANE_ROAD_PICTURES), else the test's own.
  fs::path fotos() const {
    const char* p = std::getenv("ORVANE_ROAD_PICTURES");
    return p && *p ? fs::path(p) : pasta / "fotos";
  }

  // A municipality on its own system, as scripts/autoridade-local offers one:
  // a second service invoice, the company's city switched on the settings
  // page to the printed family, version, address and token; the NFS-e comes
  // back authorised by the local ABRASF 2 service; the city switched back to
  // the national standard, its address typed again.
  void prefeitura() {
    robo->entao("nova nota de serviço", [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actnovo")); });
    robo->depois("o tipo, o cliente e o serviço", [] {
      QWidget* f = formulario("frmsaida");
      return f && filho<QComboBox>(f, "cbxcdtpsaida") && !modal() && botaoHabilitado(f, "actsalvar");
    }, [this] {
      QWidget* f = formulario("frmsaida");
      ASSERT_TRUE(escolher(filho<QComboBox>(f, "cbxcdtpsaida"), "PRESTACAO DE SERVICO"));
      digitar(filho(f, "edtcdcliente"), codigoCliente);
      auto* grade = f->findChild<platform::widgets::DataGrid*>("tbv");
      ASSERT_NE(grade, nullptr);
      tecla(grade->view(), Qt::Key_Insert);
      ASSERT_TRUE(digitarCelula(grade, "cddigitado", codigoServico));
      ASSERT_TRUE(digitarCelula(grade, "qtitem", "1"));
    });
    robo->entao("salvar a nota da prefeitura", [] { ASSERT_TRUE(clicarAcao(formulario("frmsaida"), "actsalvar")); });
    auto configurar = [this](const std::string& passo, std::function<void(QWidget*)> pagina) {
      robo->depois(passo, [] { return salvo("frmsaida") && !modal(); },
                   [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE")); });
      robo->depois(passo + ": NFSE > Configurar", [] { return menuComEntrada("Configurar"); },
                   [] { ASSERT_TRUE(clicarEntrada("Configurar")); });
      robo->depois(passo + ": a página NFSE", [] { return janela("Configuração"); }, [pagina] {
        QWidget* d = janela("Configuração");
        ASSERT_TRUE(clicarItem(filho(d, "trv"), "NFSE"));
        pagina(d);
        clicar(filho(d, "btnsalvar"));
      });
      robo->depois(passo + ": salva", [] { return !janela("Configuração") && !modal(); }, [] {});
    };
    configurar("a prefeitura de testes", [this](QWidget* d) {
      ASSERT_TRUE(escolher(filho<QComboBox>(d, "cbxnfseprovedor"), impresso(*autoridade, "NFS-e municipal", "NFSE > Provedor")));
      ASSERT_TRUE(escolher(filho<QComboBox>(d, "cbxnfseversao"), impresso(*autoridade, "NFS-e municipal", "NFSE > Versão")));
      digitar(filho(d, "edtnfseurlhomologacao"),
              impresso(*autoridade, "NFS-e municipal", "NFSE > Endereço de homologação"));
      digitar(filho(d, "edtnfsewebchaveautoriz"), impresso(*autoridade, "NFS-e municipal", "NFSE > Token"));
    });
    robo->entao("o menu NFSE, para a prefeitura", [] { ASSERT_TRUE(clicarBotaoDeFerramenta(formulario("frmsaida"), "NFSE")); });
    robo->depois("NFSE > Enviar à prefeitura", [] { return menuComEntrada("Enviar"); }, [] { ASSERT_TRUE(clicarEntrada("Enviar")); });
    robo->depois("a NFS-e da prefeitura autorizada", [] {
      QWidget* f = formulario("frmsaida");
      auto* titulo = f ? f->findChild<QLabel*>("pnl") : nullptr;
      if (QWidget* p = janelaDaClasse("QPrintPreviewDialog")) p->close();
      return titulo && titulo->text().contains("Documento regular") && !modal();
    }, [] {}, 60000);
    robo->retrato("s09-nfse-prefeitura");
    configurar("de volta ao padrão nacional", [this](QWidget* d) {
      ASSERT_TRUE(escolher(filho<QComboBox>(d, "cbxnfseprovedor"), impresso(*autoridade, "NFS-e nacional", "NFSE > Provedor")));
      digitar(filho(d, "edtnfseurlhomologacao"),
              impresso(*autoridade, "NFS-e nacional", "NFSE > Endereço de homologação"));
    });
  }

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  fs::path pasta, banco, pdf;
  QString codigoCliente, nivelGrupo, codigoServico;
  std::unique_ptr<Robo> robo;
  // The local authorities of the test environment (scripts/autoridade-local),
  // the national NFS-e interface among them, on 127.0.0.1.
  std::unique_ptr<testkit::AutoridadeLocal> autoridade;
};

TEST_F(ServicoAMao, AServiceItsInvoiceTypeTheNFSeSettingsAndTheNationalNFSeByHand) {
  robo->sempre("Serviço de consulta de CEP não configurado.", "OK");
  robo->sempre("A consulta de CNPJ não está configurada.", "OK");
  robo->sempre("Está no ambiente de homologação.", "OK");
  entrar();
  servico();
  nota();
  configuracao();
  enviar();
  prefeitura();
  sair();
  robo->comecar();
  const int rc = app::executarPrograma(*pessoaDoPrograma);
  ASSERT_EQ(robo->falha(), "");
  EXPECT_TRUE(robo->terminou()) << "passos feitos: " << robo->feitos().size();
  EXPECT_EQ(rc, 0);

  ASSERT_EQ(autoridade->nfseNacional().notas().size(), 1u) << ::testing::PrintToString(autoridade->nfseNacional().recusas());
  const testkit::NationalInterface::Nota nfse = autoridade->nfseNacional().notas().begin()->second;
  platform::db::Connection con;
  con.open(testkit::settingsFor(banco));
  auto texto = [&con](const std::string& sql) {
    const core::Value v = con.scalar(sql);
    return core::isNull(v) ? std::string() : core::trimRight(core::displayText(v));
  };
  // The service invoices (model 98) of the database: the national one, then the municipality's.
  const std::string nota = texto("select min(cdsaida) from saida where nudocfiscalicms='98'"),
                    servico = codigoServico.toStdString();
  ASSERT_NE(nota, "");
  EXPECT_EQ(texto("select count(*) from saida where nudocfiscalicms='98'"), "2");
  // The municipality's: sent with the printed token, recorded as authorised.
  ASSERT_EQ(autoridade->nfseMunicipal().mensagens().size(), 1u)
      << ::testing::PrintToString(autoridade->nfseMunicipal().recusas());
  EXPECT_NE(autoridade->nfseMunicipal().mensagens().front().find("<Token>token-da-prefeitura-de-teste</Token>"),
            std::string::npos);
  EXPECT_EQ(texto("select nustdocumento from saida where nudocfiscalicms='98' and cdsaida<>" + nota), "00");
  EXPECT_EQ(texto("select p.nmproduto || '|' || t.nmtpproduto || '|' || t.boservico || '|' || p.cdtpitem from produto p "
                  "join tpproduto t on t.cdempresa=p.cdempresa and t.cdtpproduto=p.cdtpproduto where p.cdproduto=" +
                  servico),
            "ANALISE DE SISTEMAS|SERVICO|S|09");
  EXPECT_EQ(texto("select t.nmtpsaida || '|' || e.nmserie || '|' || e.nudocfiscalicms || '|' || t.boiss || '|' || "
                  "cast(t.aliss as integer) || '|' || t.cdlistaservico || '|' || t.cdnbs || '|' || t.cdnfsetribnac "
                  "from saida s join tpsaida t on t.cdempresa=s.cdempresa and t.cdtpsaida=s.cdtpsaida join serie e on "
                  "e.cdempresa=s.cdempresa and e.cdserie=s.cdserie where s.cdsaida=" + nota),
            "PRESTACAO DE SERVICO|NFSE|98|S|2|101|115011000|10101");
  EXPECT_EQ(texto("select s.nustdocumento || '|' || s.nuchavenfse || '|' || s.cdcliente || '|' || "
                  "cast(s.vltotal * 100 as integer) || '|' || cast(s.vliss * 100 as integer) from saida s where "
                  "s.cdsaida=" + nota),
            "00|" + nfse.chave + "|" + codigoCliente.toStdString() + "|25000|500")
      << "authorised with the interface's key; ISS of 2 % on 250.00";
  EXPECT_EQ(texto("select list(i.cdproduto || ':' || cast(i.qtitem as integer) || ':' || cast(i.aliss as integer)) "
                  "from itsaida i where i.cdsaida=" + nota),
            servico + ":1:2");
  // The settings the page wrote: the city's row keeps only the test address typed.
  EXPECT_EQ(texto("select nmprovedor || '|' || dsurlhomologacao from nfsecidade where cdmunicipio=3550308"),
            "PadraoNacional|" + autoridade->nfseNacional().url("/SefinNacional"));
  con.close();
  // What the interface issued: the provider's CNPJ, the national code, the value.
  // Its ISSQN, worked out by the interface as the national one does: 2 % of 250.00.
  for (const char* t : {"12345678000195", "<cTribNac>010101</cTribNac>", "<vServ>250.00</vServ>",
                        "<vISSQN>5.00</vISSQN>"})
    EXPECT_NE(nfse.nfse.find(t), std::string::npos) << t << "\n" << nfse.nfse;

  // The NFS-e kept in the folder of the XML files typed.
  bool guardada = false;
  ASSERT_TRUE(fs::is_directory(pasta / "nfse"));
  for (const auto& e : fs::recursive_directory_iterator(pasta / "nfse"))
    guardada = guardada || e.path().filename() == nfse.chave + "-nfse.xml";
  EXPECT_TRUE(guardada) << "in " << (pasta / "nfse");
  // The DANFSe as a reader sees it.
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  std::string lido;
  ASSERT_EQ(testdfe::runCommand("pdftotext -layout '" + pdf.string() + "' -", &lido), 0);
  std::string corrido;
  for (char c : lido)
    if (c != ' ' && c != '\n' && c != '.') corrido += c;
  EXPECT_NE(corrido.find(nfse.chave), std::string::npos) << lido;
  for (const char* t : {"ANALISE DE SISTEMAS", "EMPRESA TESTE LTDA", "12.345.678/0001-95", "CLIENTE TESTE SA",
                        "11.222.333/0001-81"})
    EXPECT_NE(lido.find(t), std::string::npos) << t << "\n" << lido;
  // The ISS the NFS-e holds, under its label: the amount of the next line
  // with text, at the label's column.
  {
    std::vector<std::string> linhas = core::split(lido, '\n');
    std::string iss;
    for (std::size_t i = 0; i < linhas.size() && iss.empty(); ++i) {
      const auto byte = linhas[i].find("VALOR DO ISS");
      if (byte == std::string::npos) continue;
      std::size_t k = 0;  // the label's column: characters, not bytes, before it
      for (std::size_t b = 0; b < byte; ++b) k += (static_cast<unsigned char>(linhas[i][b]) & 0xC0) != 0x80;
      std::size_t j = i + 1;
      while (j < linhas.size() && core::trimBlanks(linhas[j]).empty()) ++j;
      if (j < linhas.size() && linhas[j].size() > k) {
        const std::size_t a = linhas[j].find_first_not_of(' ', k);
        if (a != std::string::npos) iss = linhas[j].substr(a, linhas[j].find(' ', a) - a);
      }
    }
    EXPECT_EQ(iss, "5,00") << lido;
  }

  // The service's database is where the month's books by hand start.
  if (HasFailure()) return;
  std::error_code ec;
  fs::copy_file(banco, testkit::testDir() / "primeiro-servico.fdb", fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << ec.message();
}

}  // namespace
}  // namespace orvane::roadtest
