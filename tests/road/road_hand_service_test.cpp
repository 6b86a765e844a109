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
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
#include "tests/road/servico_a_mao.h"
#include "tests/support/national_interface.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

namespace {

namespace fs = std::filesystem;

// The database of the stage this one goes on from.
const char* const kBancoAnterior = "primeiro-manifesto.fdb";
const QString kSenha = QStringLiteral("Primeiro-Dia-1");

class ServicoAMao : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path anterior = testkit::testDir() / kBancoAnterior;
    ASSERT_TRUE(fs::exists(anterior)) << "the stage before leaves its database for this road";
    pasta = testkit::testDir() / ("servico-a-mao-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    fs::create_directories(pasta / "config");
    platform::os::setConfigDir(pasta / "config");
    banco = pasta / "dados" / "orvane.fdb";
    fs::copy_file(anterior, banco);
    arquivoDeConexao(banco);
    robo = std::make_unique<Robo>(pasta / "fotos");
    // The national interface checks the DPS with the schemas the program ships.
    servidor = std::make_unique<testkit::NationalInterface>(testkit::NationalInterfaceConfig{
        platform::os::executableDir() / "schemas/nfse/PadraoNacional/1.01", testdfe::testCertificates().caPem});
    const auto& certs = testdfe::testCertificates();
    passos.reset(new ServicoPassos{*robo, certs.issuerP12, certs.password, testkit::NationalInterface::caDoServidor(),
                                   servidor->url("/SefinNacional"), pasta});
    platform::db::Connection con;
    con.open(testkit::settingsFor(banco));
    passos->codigoCliente =
        QString::fromStdString(core::displayText(con.scalar("select min(cdcliente) from cliente")));
    passos->nivelGrupo =
        QString::fromStdString(core::trimRight(core::displayText(con.scalar("select min(nunivel) from grupo"))));
    con.close();
  }
  void TearDown() override {
    servidor.reset();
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

  void sair() {
    robo->entao("sair", [] { principal()->close(); });
    robo->depois("confirmar a saída", [] { return mensagem("Deseja realmente sair?"); },
                 [] { ASSERT_TRUE(clicarBotao(mensagem("Deseja realmente sair?"), "Sim")); });
  }

  fs::path pasta, banco;
  std::unique_ptr<Robo> robo;
  std::unique_ptr<ServicoPassos> passos;
  // The national NFS-e interface of the test environment on 127.0.0.1.
  std::unique_ptr<testkit::NationalInterface> servidor;
};

TEST_F(ServicoAMao, AServiceItsInvoiceTypeTheNFSeSettingsAndTheNationalNFSeByHand) {
  robo->sempre("Serviço de consulta de CEP não configurado.", "OK");
  robo->sempre("A consulta de CNPJ não está configurada.", "OK");
  robo->sempre("Está no ambiente de homologação.", "OK");
  entrar();
  passos->todos();
  sair();
  robo->comecar();
  const int rc = app::executarPrograma(*pessoaDoPrograma);
  ASSERT_EQ(robo->falha(), "");
  EXPECT_TRUE(robo->terminou()) << "passos feitos: " << robo->feitos().size();
  EXPECT_EQ(rc, 0);

  ASSERT_EQ(servidor->notas().size(), 1u) << ::testing::PrintToString(servidor->recusas());
  const testkit::NationalInterface::Nota nfse = servidor->notas().begin()->second;
  platform::db::Connection con;
  con.open(testkit::settingsFor(banco));
  auto texto = [&con](const std::string& sql) {
    const core::Value v = con.scalar(sql);
    return core::isNull(v) ? std::string() : core::trimRight(core::displayText(v));
  };
  // The one service invoice (model 98) of the database.
  const std::string nota = texto("select max(cdsaida) from saida where nudocfiscalicms='98'"),
                    servico = passos->codigoServico.toStdString();
  ASSERT_NE(nota, "");
  EXPECT_EQ(texto("select count(*) from saida where nudocfiscalicms='98'"), "1");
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
            "00|" + nfse.chave + "|" + passos->codigoCliente.toStdString() + "|25000|500")
      << "authorised with the interface's key; ISS of 2 % on 250.00";
  EXPECT_EQ(texto("select list(i.cdproduto || ':' || cast(i.qtitem as integer) || ':' || cast(i.aliss as integer)) "
                  "from itsaida i where i.cdsaida=" + nota),
            servico + ":1:2");
  // The settings the page wrote: the city's row keeps only the test address typed.
  EXPECT_EQ(texto("select nmprovedor || '|' || dsurlhomologacao from nfsecidade where cdmunicipio=3550308"),
            "PadraoNacional|" + servidor->url("/SefinNacional"));
  con.close();
  // What the interface issued: the provider's CNPJ, the national code, the value.
  for (const char* t : {"12345678000195", "<cTribNac>010101</cTribNac>", "<vServ>250.00</vServ>"})
    EXPECT_NE(nfse.nfse.find(t), std::string::npos) << t << "\n" << nfse.nfse;

  // The NFS-e kept in the folder of the XML files typed.
  bool guardada = false;
  ASSERT_TRUE(fs::is_directory(pasta / "nfse"));
  for (const auto& e : fs::recursive_directory_iterator(pasta / "nfse"))
    guardada = guardada || e.path().filename() == nfse.chave + "-nfse.xml";
  EXPECT_TRUE(guardada) << "in " << (pasta / "nfse");
  // The DANFSe as a reader sees it.
  const fs::path pdf = passos->pdf;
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

  // The service's database is where the month's books by hand start.
  if (HasFailure()) return;
  std::error_code ec;
  fs::copy_file(banco, testkit::testDir() / "primeiro-servico.fdb", fs::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << ec.message();
}

}  // namespace
}  // namespace orvane::roadtest
