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
#include "tests/einvoice/issue/emitente.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/road/primeiro_dia.h"
#include "tests/road/robo.h"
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
    fs::create_directories(pasta / "config");
    platform::os::setConfigDir(pasta / "config");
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
    autoridade = std::make_unique<testkit::TaxAuthority>(einvoicetest::arquivosAutoridade());
    fs::create_directories(pasta / "autoridade");
    servicos = einvoicetest::servicosAutoridade(*autoridade, pasta / "autoridade");
    const auto& certs = testdfe::testCertificates();
    dia.reset(new PrimeiroDiaPassos{*robo, kSenha, certs.issuerP12, certs.password, servicos, nettest::pki().caCert,
                                    pasta});
  }
  void TearDown() override {
    ::setenv("PATH", caminho.c_str(), 1);
    std::error_code ec;
    fs::remove(platform::os::executableDir() / "orvane.ini", ec);
    if (!HasFailure()) fs::remove_all(pasta, ec);
  }

  fs::path pasta, banco, servicos;
  std::string caminho;  // the PATH before the viewer's stand-in
  std::unique_ptr<Robo> robo;
  std::unique_ptr<PrimeiroDiaPassos> dia;
  // The local tax authority of the test environment, on 127.0.0.1 over
  // mutual TLS, which checks what it is sent as the real one does.
  std::unique_ptr<testkit::TaxAuthority> autoridade;
};

TEST_F(PrimeiroDia, FromTheFirstStartToTheDanfeByHand) {
  dia->todos();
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
    for (const auto& r : autoridade->requests())
      if (r.root == "enviNFe") enviada = r.message;
    EXPECT_NE(enviada.find("<vDup>100.00</vDup>"), std::string::npos) << enviada;
  }
  EXPECT_EQ(autoridade->authorisations(chave), 1) << "authorised once, by the local authority of the settings";
  EXPECT_EQ(texto("select nuprotocoloautorizacao from saida where nusaida=1"), autoridade->protocolOf(chave));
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
  for (int i = 0; i < 200 && !fs::exists(pasta / "abertos.txt"); ++i) platform::os::sleepMs(100);
  std::ifstream abertos(pasta / "abertos.txt");
  std::string aberto;
  std::getline(abertos, aberto);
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

