// NFS-e in an installed program. This test runs from the program's folder as
// `cmake --install` lays it out (the data component in the run's folder, the test
// program copied beside it by the fixture; started elsewhere it runs that copy), so
// the city table, the national addresses, the schemas and the DANFSe template it
// issues with are the ones the program ships. Each test starts a new database, types
// the NFS-e settings in "Configuração" of the invoice form (the certificate, the test
// environment and, on the NFSE page, the municipality's family and test address) and
// makes one service invoice in the invoice form: on the national standard against the
// local national interface it is sent, queried, printed, written as PDF and cancelled;
// switched to an ABRASF 2 family (Asten 2.02), its token asked for under its own name
// before anything is sent, then sent, recorded and cancelled against the local ABRASF 2
// service.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "session/classe/novobanco.h"
#include "session/classe/sessao.h"
#include "app/modulos.h"
#include "core/errors.h"
#include "einvoice/settings/controller/configuracao_nfse.h"
#include "einvoice/settings/view/zazi.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "persistence/model/main.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"
#include "platform/os/system.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/road/estrada.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/national_interface.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::roadtest {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
using State = db::Dataset::State;

// The program's folder of the installation the fixture made.
fs::path pastaInstalada() { return testkit::testDir() / "instalacao" / ORVANE_INSTALL_DIR; }

std::string lerArquivo(const fs::path& p) {
  std::ifstream i(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
}

class NFSeInstalada : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::equivalent(platform::os::executableDir(), pastaInstalada()));
    pasta = testkit::testDir() / ("nfse-instalada-" + std::to_string(::getpid())) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(pasta);
    fs::create_directories(pasta / "config");
    platform::os::setConfigDir(pasta / "config");
    banco = pasta / "orvane.fdb";
    app::criarBancoDados(testkit::settingsFor(banco), "Senha-Do-Primeiro-Dia-1");
    dtm = std::make_unique<persistence::Tdtmmain>();
    dtm->confire.open(testkit::settingsFor(banco));
    sessao = std::make_unique<app::TSessao>(dtm->confire, web, "orvane_road_nfse_install_test", person);
    sessao->Tabela.Ler("", false);
    ui::setPesquisas(&busca);
    ui::view::setExecucaoDialogo(&roteiro);
    platform::report::setPreviewer(&previas);
    persistence::setDtmmain(dtm.get());
    static const bool formularios = (app::registerAllForms(), true);
    (void)formularios;
    ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
    emitente();
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    sessao->cdcomputadorValue = 1;
    sessao->cfop.Ler("", false);
    app::registerAllCodeLists(*sessao);
    for (const auto& c : sessao->codeLists()) c.load();
    invoicing::sessionLists().cfop = &sessao->cfop;
  }
  void TearDown() override {
    invoicing::sessionLists() = invoicing::SessionLists();
    fiscal::listasFiscais().Clear();
    stock::listasProdutos().Clear();
    persistence::setDtmmain(nullptr);
    platform::report::setPreviewer(nullptr);
    ui::view::setExecucaoDialogo(nullptr);
    ui::setPesquisas(nullptr);
    sessao.reset();
    dtm.reset();
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(pasta, ec);
  }

  void exec(const std::string& sql, const db::Params& p = {}) { dtm->confire.execute(sql, p); }

  // The issuer in São Paulo, a customer, one service and the service invoice's series
  // (model 98), national taxation code and type: the rows their forms would write.
  void emitente() {
    exec("update empresa set rzsocial = 'EMPRESA TESTE LTDA', nmempresa = 'EMPRESA TESTE', "
         "nucnpj = '12.345.678/0001-95', dsendereco = 'RUA DAS FLORES', dsnumero = '100', nmbairro = 'CENTRO', "
         "nucep = '01001-000', cduf = 35, cdmunicipio = 3550308, nufone1 = '(11) 3333-4444', "
         "nuinscest = '110.042.490.114', nuinscmunicipal = '12345', cdtpregimetributario = '3', "
         "nucnae = '6201-5/01' where cdempresa = 1");
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo, boalterar, bogerarsaida, bogerarpedido) "
         "values (1, 1, 'ATIVO', 'S', 'S', 'S', 'S')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj, dsendereco, dsnumero, "
         "nmbairro, cdmunicipio, cduf, cdpais, nucep, cdindiedest, email, cdstcliente) values (1, 1, 'CLIENTE TESTE', "
         "'CLIENTE TESTE SA', 'J', '11.222.333/0001-81', 'AVENIDA BRASIL', '2000', 'JARDIM', 3550308, 35, 1058, "
         "'01310-100', 9, 'cliente@teste.test', 1)");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) "
         "values (1, 1, 'SERVICO', 'N', 'S')");
    exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel, boproduto) values (1, 1, 'SERVICOS', '01', 'S')");
    exec("insert into produto (cdempresa, cdproduto, cdtpproduto, cdgrupo, nmproduto, boativar, bosaida, nuclfiscal, "
         "cdunidade, cdorigem, cdtpitem, vlvenda) values (1, 1, 1, 1, 'ANALISE DE SISTEMAS', 'S', 'S', '00000000', 1, "
         "'0', '09', 250)");
    exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
         "values (1, 9, '98', 'NFSE', '1', 0)");
    // The national taxation code 10101 ships with a new database.
    exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nmreduzido, tpentsai, tpforncliente, cdcfopduf, "
         "cdcfopfuf, dsnaturezaoperacao, cdserie, boduplicata, bovlduplicatadiferentevltotal, boiss, aliss, cdnbs, "
         "cdnfsetribnac, cdlistaservico) values (1, 9, 'PRESTACAO DE SERVICO', 'SERVICO', 'S', 'C', 5933, 6933, "
         "'PRESTACAO DE SERVICO', 9, 'N', 'N', 'S', 2, 115011000, 10101, 101)");
  }

  // The NFS-e settings typed in "Configuração" of the invoice form's NFSE menu: the
  // company's certificate, the test environment and the roots of the local services,
  // the folders of the files, and on the NFSE page what `municipio` types there.
  void configurar(invoicing::view::Tfrmsaida& f, const fs::path& raiz,
                  const std::function<void(einvoice::view::Tfrmsetzazi&)>& municipio) {
    roteiro.passos.push_back([&](QDialog& d) {
      auto& z = dynamic_cast<einvoice::view::Tfrmsetzazi&>(d);
      const auto& certs = testdfe::testCertificates();
      z.mostrarPagina("Certificado");
      z.edtcaminho()->setText(QString::fromStdString(certs.issuerP12.string()));
      z.edtSenha()->setText(QString::fromStdString(certs.password));
      z.mostrarPagina("WebService");
      z.controle<QComboBox>("rgcdambiente")->setCurrentIndex(1);
      z.controle<QLineEdit>("edtcertificadosconfiaveis")->setText(QString::fromStdString(raiz.string()));
      z.mostrarPagina("NFSE");
      z.controle<QLineEdit>("edtnfsepathsalvar")->setText(QString::fromStdString((pasta / "nfse").string()));
      z.controle<QCheckBox>("ckbnfseboarquivosalvar")->setChecked(true);
      z.controle<QLineEdit>("edtnfsepathpdf")->setText(QString::fromStdString((pasta / "pdf").string()));
      municipio(z);
      retrato(z, std::string("nfse-configuracao-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
      z.actsalvar()->trigger();
      return z.result();
    });
    acionar(f, "actnfseconfigurar");
    ASSERT_EQ(roteiro.vistos.size(), 1u) << "the settings dialog";
  }

  // One service invoice made in the invoice form: the service type, the customer and
  // one service of 250.00, saved; its code.
  std::int32_t notaDeServico(invoicing::view::Tfrmsaida& f) {
    acionar(f, "actnovo");
    db::Query& q = f.regras().qry();
    EXPECT_EQ(q.state(), State::Insert) << falas();
    EXPECT_EQ(digitar(q, {{"cdtpsaida", "9"}, {"cdcliente", "1"}}), "");
    db::Query& it = f.regras().qryitsaida();
    it.append();
    EXPECT_EQ(digitar(it, {{"cddigitado", "1"}, {"qtitem", "1"}, {"vlunitario", "250"}}), "");
    it.post();
    acionar(f, "actsalvar");
    EXPECT_EQ(q.state(), State::Browse) << falas();
    return static_cast<std::int32_t>(q.field("cdsaida").asInt64());
  }

  std::string coluna(std::int32_t cdsaida, const char* nome) {
    return texto(std::string("select ") + nome + " from saida where cdempresa = 1 and cdsaida = :s", {{"s", cdsaida}});
  }
  std::string falas() const {
    std::string t;
    for (const auto& m : person.messages()) t += m.text + "\n";
    return t;
  }
  // The PDF the form's "Gerar PDF" reported; empty when none.
  fs::path pdfGerado() const {
    fs::path pdf;
    for (const auto& m : person.messages())
      if (m.text.rfind("PDF gerado em ", 0) == 0) pdf = m.text.substr(14);
    return pdf;
  }

  fs::path pasta, banco;
  std::unique_ptr<persistence::Tdtmmain> dtm;
  db::WebConnection web;
  testkit::ScriptedInteraction person;
  uitest::ScriptedPesquisas busca;
  std::unique_ptr<app::TSessao> sessao;
  Roteiro roteiro;
  Previas previas;
};

// What the install tree holds: the city table with every municipality on the national
// standard and the national addresses, the schemas the families validate with, the
// DANFSe template; nothing of it written by a test.
TEST_F(NFSeInstalada, TheInstallTreeHoldsTheCityTableTheSchemasAndTheTemplates) {
  const fs::path p = platform::os::executableDir();
  const std::string tabela = lerArquivo(p / "ZAZiNFSeXServicos.ini");
  for (const char* linha : {"[PadraoNacional]\r\nVersao=1.01\r\n",
                            "ProRecepcionar=https://sefin.nfse.gov.br/SefinNacional\r\n",
                            "HomRecepcionar=https://sefin.producaorestrita.nfse.gov.br/SefinNacional\r\n",
                            "ProObterDANFSE=https://adn.nfse.gov.br\r\n",
                            "HomObterDANFSE=https://adn.producaorestrita.nfse.gov.br\r\n",
                            "[3550308]\r\nNome=SAO PAULO\r\nUF=SP\r\nProvedor=PadraoNacional\r\n",
                            "[5300108]\r\nNome=BRASILIA\r\nUF=DF\r\nProvedor=PadraoNacional\r\n"})
    EXPECT_NE(tabela.find(linha), std::string::npos) << linha;
  std::size_t cidades = 0;
  for (std::size_t i = tabela.find("\r\n[", 0); i != std::string::npos; i = tabela.find("\r\n[", i + 1))
    if (std::isdigit(static_cast<unsigned char>(tabela[i + 3]))) ++cidades;
  // Every municipality of the IBGE list, and Boa Esperança do Norte (MT), installed after
  // that list was published, which its city's family names.
  EXPECT_EQ(cidades, 5571u) << "every municipality of the IBGE list";
  EXPECT_NE(tabela.find("[5101837]\r\nNome=BOA ESPERANCA DO NORTE\r\nUF=MT\r\n"), std::string::npos);
  for (const char* f : {"schemas/nfse/PadraoNacional/1.01/DPS_v1.01.xsd",
                        "schemas/nfse/PadraoNacional/1.01/pedRegEvento_v1.01.xsd", "schemas/nfse/Asten/2.02/nfse.xsd",
                        "schemas/nfse/IPM/2.04/nfse_rt.xsd", "DANFSEPadrao.fr3"})
    EXPECT_TRUE(fs::is_regular_file(p / f)) << f;
  // The families' shipped schema is the one the local ABRASF 2 service checks their
  // messages with.
  const fs::path escrito = pasta / "abrasf2.xsd";
  testkit::Abrasf2Service::escreverSchema(escrito, "http://www.abrasf.org.br/nfse.xsd");
  EXPECT_EQ(lerArquivo(p / "schemas/nfse/Asten/2.02/nfse.xsd"), lerArquivo(escrito));
}

// The national standard from a new database: the settings' test address points the
// national services at the local interface; the invoice is sent, queried, printed,
// written as PDF and cancelled from the invoice form, with the program's own schemas
// and DANFSe template.
TEST_F(NFSeInstalada, ANationalStandardServiceInvoiceFromANewDatabase) {
  testkit::NationalInterface servidor({platform::os::executableDir() / "schemas/nfse/PadraoNacional/1.01",
                                       testdfe::testCertificates().caPem});
  invoicing::view::Tfrmsaida f;
  f.show();
  configurar(f, testkit::NationalInterface::caDoServidor(), [&](einvoice::view::Tfrmsetzazi& z) {
    // The company's municipality comes on the national standard, the program's table.
    EXPECT_EQ(z.controle<QLabel>("lblnfsemunicipio")->text().toStdString(), "SAO PAULO - SP (3550308)");
    EXPECT_EQ(z.controle<QComboBox>("cbxnfseprovedor")->currentText().toStdString(), "PadraoNacional");
    EXPECT_EQ(z.controle<QComboBox>("cbxnfseversao")->currentText().toStdString(), "1.01");
    EXPECT_FALSE(z.controle<QGroupBox>("grpnfse_acesso ao serviço")->isVisibleTo(&z)) << "the certificate alone";
    z.controle<QLineEdit>("edtnfseurlhomologacao")->setText(QString::fromStdString(servidor.url("/SefinNacional")));
  });
  // Nothing of the program's folder is named in the settings: its table, schemas and
  // template serve.
  EXPECT_EQ(texto("select coalesce(pathschemas, '') || coalesce(patharquivodanfse, '') from empresanfse"), "");
  EXPECT_EQ(texto("select nmprovedor || '|' || dsurlhomologacao from nfsecidade where cdmunicipio = 3550308"),
            "PadraoNacional|" + servidor.url("/SefinNacional"));

  const std::int32_t cd = notaDeServico(f);
  ASSERT_GT(cd, 0) << falas();
  ASSERT_TRUE(f.Abrir(cd)) << falas();
  acionar(f, "actnfseGerarEnviarSincrono");
  ASSERT_EQ(servidor.notas().size(), 1u) << falas() << ::testing::PrintToString(servidor.recusas());
  const testkit::NationalInterface::Nota nota = servidor.notas().begin()->second;
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00") << falas();
  EXPECT_EQ(coluna(cd, "nuchavenfse"), nota.chave);
  EXPECT_NE(nota.nfse.find("<vServ>250.00</vServ>"), std::string::npos) << nota.nfse;
  ASSERT_EQ(previas.paginas.size(), 1u) << "printed once authorised";

  // Asked for by its RPS, the note found is the one recorded: nothing issued again.
  acionar(f, "actnfseConsultarNFSeRPS");
  EXPECT_EQ(servidor.notas().size(), 1u);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00") << falas();

  person.clear();
  // "Gerar PDF" asks for the folder: the DANFSe goes into the one chosen.
  fs::create_directories(pasta / "danfse");
  person.answerPath(pasta / "danfse");
  acionar(f, "actnfsegerarpdf");
  const fs::path pdf = pdfGerado();
  ASSERT_TRUE(fs::exists(pdf)) << falas();
  EXPECT_EQ(pdf.parent_path(), pasta / "danfse");
  std::string lido;
  ASSERT_EQ(testdfe::runCommand("pdftotext -layout '" + pdf.string() + "' -", &lido), 0);
  EXPECT_NE(lido.find("ANALISE DE SISTEMAS"), std::string::npos) << lido;

  acionar(f, "actnfseCancNFSe");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02") << falas();
  EXPECT_EQ(servidor.notas().begin()->second.eventos.size(), 1u);
  // Every call went to the local interface: the national services of the test
  // environment follow the one address typed.
  for (const std::string& c : servidor.caminhos()) EXPECT_NE(c.find(" /SefinNacional/"), std::string::npos) << c;
}

// São Paulo switched on the settings page to Asten 2.02: the page asks for the token
// under the family's own name and hides the credentials it does not read; a send
// without it is refused naming it, nothing sent; typed, it is stored protected, the
// invoice is sent with it to the local ABRASF 2 service, recorded and cancelled, its
// messages checked against the schema the program ships.
TEST_F(NFSeInstalada, AMunicipalitySwitchedToAnAbrasf2FamilyOnTheSettingsPage) {
  testkit::Abrasf2ServiceConfig sc;
  sc.familia = testkit::FamiliaAbrasf2::Asten;
  sc.schemaRps = pasta / "servico.xsd";
  testkit::Abrasf2Service::escreverSchema(sc.schemaRps, "http://www.abrasf.org.br/nfse.xsd");
  sc.signerCa = testdfe::testCertificates().caPem;
  testkit::Abrasf2Service servico(sc);
  invoicing::view::Tfrmsaida f;
  f.show();
  const auto escolherAsten = [&](einvoice::view::Tfrmsetzazi& z) {
    z.controle<QComboBox>("cbxnfseprovedor")->setCurrentText("Asten");
    EXPECT_EQ(z.controle<QComboBox>("cbxnfseversao")->currentText().toStdString(), "2.02");
    z.controle<QLineEdit>("edtnfseurlhomologacao")->setText(QString::fromStdString(servico.url()));
    auto* token = z.controle<QLineEdit>("edtnfsewebchaveautoriz");
    auto* form = qobject_cast<QFormLayout*>(token->parentWidget()->layout());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(form->labelForField(token))->text().toStdString(), "Token");
    EXPECT_TRUE(token->isVisibleTo(&z));
    for (const char* outro : {"edtnfseuserweb", "edtnfsesenhaweb", "edtnfsewebfrasesecr", "edtnfsewebchaveacesso"})
      EXPECT_FALSE(z.controle<QWidget>(outro)->isVisibleTo(&z)) << outro;
    EXPECT_EQ(token->echoMode(), QLineEdit::Password);
  };
  configurar(f, testkit::Abrasf2Service::caDoServidor(), escolherAsten);
  EXPECT_EQ(texto("select nmprovedor || '|' || dsversao || '|' || dsurlhomologacao from nfsecidade"),
            "Asten|2.02|" + servico.url());

  const std::int32_t cd = notaDeServico(f);
  ASSERT_GT(cd, 0) << falas();
  ASSERT_TRUE(f.Abrir(cd)) << falas();
  person.clear();
  acionar(f, "actnfseGerarEnviarSincrono");
  EXPECT_NE(falas().find("O provedor Asten pede \"Token\""), std::string::npos) << falas();
  EXPECT_TRUE(servico.mensagens().empty()) << "nothing sent without the token";
  EXPECT_EQ(coluna(cd, "coalesce(nunfse, 0)"), "0");

  roteiro.vistos.clear();
  configurar(f, testkit::Abrasf2Service::caDoServidor(), [](einvoice::view::Tfrmsetzazi& z) {
    EXPECT_EQ(z.controle<QComboBox>("cbxnfseprovedor")->currentText().toStdString(), "Asten") << "kept";
    z.controle<QLineEdit>("edtnfsewebchaveautoriz")->setText("token-da-prefeitura-7");
  });
  const std::string guardado = texto("select webchaveautoriz from empresanfse where cdempresa = 1");
  EXPECT_EQ(guardado.rfind("INST1:", 0), 0u) << "stored protected with the installation's key, as the certificate's "
                                               "password";
  EXPECT_EQ(guardado.find("token-da-prefeitura-7"), std::string::npos);

  acionar(f, "actnfseGerarEnviarSincrono");
  ASSERT_EQ(servico.mensagens().size(), 1u) << falas() << ::testing::PrintToString(servico.recusas());
  EXPECT_NE(servico.mensagens().front().find("<Token>token-da-prefeitura-7</Token>"), std::string::npos)
      << servico.mensagens().front();
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00") << falas();
  EXPECT_EQ(coluna(cd, "nurps"), std::to_string(cd));

  acionar(f, "actnfseCancNFSe");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "02") << falas();
  EXPECT_EQ(::testing::PrintToString(servico.recusas()), "{}");
}

// A family whose schema the program does not ship (Actcon, with its own namespace)
// sends from the installed program: the RPS carries what every layout requires and
// goes, here to an address where nothing listens, so it is not sent.
TEST_F(NFSeInstalada, AFamilyWithoutAShippedSchemaSends) {
  invoicing::view::Tfrmsaida f;
  f.show();
  configurar(f, testkit::Abrasf2Service::caDoServidor(), [](einvoice::view::Tfrmsetzazi& z) {
    z.controle<QComboBox>("cbxnfseprovedor")->setCurrentText("Actcon");
    z.controle<QComboBox>("cbxnfseversao")->setCurrentText("2.01");
    z.controle<QLineEdit>("edtnfseurlhomologacao")->setText("https://127.0.0.1:9/actcon");
  });
  const std::int32_t cd = notaDeServico(f);
  ASSERT_TRUE(f.Abrir(cd)) << falas();
  person.clear();
  acionar(f, "actnfseGerarEnviarSincrono");
  const std::string t = falas();
  EXPECT_EQ(t.find("Erro de Validação"), std::string::npos) << t;
  EXPECT_NE(t.find("Não foi possível conectar ao servidor"), std::string::npos) << "it went for the address: " << t;
  EXPECT_EQ(coluna(cd, "coalesce(nunfse, 0)"), "0");
}

// The credentials the NFS-e page shows for the family chosen for the company's
// municipality, with the shipped table: the names its municipality gives them (an
// optional one marked "?"), the variant on the national layout by the city's switches,
// none where the certificate alone identifies the company.
TEST_F(NFSeInstalada, TheSettingsNameTheCredentialsEachFamilyReads) {
  struct Caso {
    const char* provedor;
    const char* versao;
    const char* params;
    const char* esperado;
  };
  const Caso casos[] = {
      {"PadraoNacional", "1.01", "", ""},
      {"Citta", "2.03", "", ""},
      {"IPM", "1.00", "", "Chave de autorização"},
      {"IPM", "1.01", "", "Usuário|Senha"},
      {"EL", "1.00", "", "Senha"},
      {"EL", "1.00", "APIPropria:", "Token"},
      {"NFSeBrasil", "1.00", "", "Chave hash"},
      {"NFEletronica", "1.00", "", "Token (nick)|Token (senha)"},
      {"Prescon", "1.00", "", "Senha"},
      {"SoftPlan", "1.00", "", "Usuário|Senha|Client ID|Client Secret|Número da AEDF?"},
      {"Sigep", "2.00", "", "Usuário|Senha|Chave privada?"},
      {"Elmar", "2.02", "", "Usuário|Token"},
  };
  for (const Caso& k : casos) {
    einvoice::CidadeNFSe c;
    c.cdmunicipio = 3550308;
    c.provedor = k.provedor;
    c.versao = k.versao;
    c.params = k.params;
    std::string lidas;
    for (const auto& cr : einvoice::TControllerConfiguracaoNFSe::Credenciais(c))
      lidas += (lidas.empty() ? "" : "|") + cr.Rotulo + (cr.Obrigatoria ? "" : "?");
    EXPECT_EQ(lidas, k.esperado) << k.provedor << " " << k.versao << " " << k.params;
  }
}

// The page's row of the municipality: refused where the program cannot issue by it,
// written where it differs from the shipped table, removed where it says what the
// table says.
TEST_F(NFSeInstalada, TheMunicipalitysRowIsKeptOnlyWhereItDiffersFromTheTable) {
  using einvoice::TControllerConfiguracaoNFSe;
  einvoice::CidadeNFSe c = TControllerConfiguracaoNFSe::Ler(1);
  EXPECT_EQ(c.provedor + "|" + c.versao + "|" + c.nmmunicipio + "|" + c.sguf, "PadraoNacional|1.01|SAO PAULO|SP");
  const auto recusa = [](const einvoice::CidadeNFSe& x) {
    try {
      TControllerConfiguracaoNFSe::Gravar(x);
    } catch (const core::ValidationError& e) {
      return std::string(e.what()) + " [" + e.field() + "]";
    }
    return std::string();
  };
  einvoice::CidadeNFSe x = c;
  x.provedor = "IPM";
  x.versao = "2.00";
  EXPECT_EQ(recusa(x), "O provedor IPM não emite na versão 2.00. [cbxnfseversao]");
  x.provedor = "Nenhum";
  EXPECT_EQ(recusa(x), "O provedor \"Nenhum\" não é um provedor de NFS-e que o programa emite. [cbxnfseprovedor]");
  x.provedor = "Asten";
  x.versao = "2.02";
  x.urlproducao = "http://nfse.cidade.test/asten";
  EXPECT_EQ(recusa(x), "O endereço de produção da NFS-e deve começar por https://. [edtnfseurlproducao]");
  EXPECT_EQ(numero("select count(*) from nfsecidade"), 0) << "nothing written by a refusal";

  x.urlproducao = "https://nfse.cidade.test/asten";
  EXPECT_EQ(recusa(x), "");
  EXPECT_EQ(texto("select nmprovedor || '|' || dsversao || '|' || dsurlproducao from nfsecidade"),
            "Asten|2.02|https://nfse.cidade.test/asten");
  const einvoice::CidadeNFSe lida = TControllerConfiguracaoNFSe::Ler(1);
  EXPECT_EQ(lida.provedor + "|" + lida.urlproducao, "Asten|https://nfse.cidade.test/asten");
  // Back to what the table says: the row goes, the table serves again.
  EXPECT_EQ(recusa(c), "");
  EXPECT_EQ(numero("select count(*) from nfsecidade"), 0);
}

}  // namespace
}  // namespace orvane::roadtest

// Started outside the installation (by CTest, in the build folder), the program runs
// the copy the fixture put in the program's installed folder, where everything it
// reads beside itself is the installation's.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path instalada = orvane::roadtest::pastaInstalada();
  std::error_code ec;
  if (!fs::equivalent(orvane::platform::os::executableDir(), instalada, ec)) {
    const fs::path copia = instalada / fs::read_symlink("/proc/self/exe").filename();
    if (!fs::is_regular_file(copia)) {
      std::fprintf(stderr, "No installed copy at %s: run the fixture road_nfse_install_tree first.\n",
                   copia.c_str());
      return 1;
    }
    ::execv(copia.c_str(), argv);
    std::perror("execv");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int rc = 0;
  {
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    rc = RUN_ALL_TESTS();
  }
  orvane::platform::db::shutdown();
  return rc;
}
