// The update download against a local HTTP server, and its signature check.
#include "session/classe/download.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/net/local_server.h"
#include "tests/support/testkit.h"

namespace fs = std::filesystem;
using namespace orvane;
using app::UpdateDownload;

namespace {

// The tests here build an installer, sign it with a freshly made RSA key through the openssl
// command line, and serve both files from a local server. They drive UpdateDownload in two steps:
// baixar transfers the installer and its signature, then concluir asks the person and verifies
// what arrived. A bad signature therefore shows only in the second step, while a failed transfer
// already ends the first. The served bytes are fixture members, so a test changes them to make the
// server answer wrongly.
std::string ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DownloadFixture : public ::testing::Test {
 protected:
  // The process id and the test name keep runs at the same time apart, and remove_all clears what
  // an earlier process with the same id may have left. A failed ASSERT here makes googletest skip
  // the test body.
  void SetUp() override {
    dir = testkit::testDir() / ("download-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "destino");
    // The file has 200003 bytes. The temporary stream closes at the end of this statement, so
    // openssl below reads a complete file.
    std::ofstream(dir / "Setup.exe", std::ios::binary) << std::string(200000, 'x') << "fim";
    const std::string d = dir.string();
    // The && chain returns 0 only if key generation, public key export and signing all succeed.
    ASSERT_EQ(std::system(("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out " + d +
                           "/vendor.key 2>/dev/null && openssl pkey -in " + d + "/vendor.key -pubout -out " + d +
                           "/vendor.pub && openssl dgst -sha256 -sign " + d + "/vendor.key -out " + d +
                           "/Setup.exe.sig " + d + "/Setup.exe")
                              .c_str()),
              0);
    chave = ler(dir / "vendor.pub");
    instalador = ler(dir / "Setup.exe");
    assinatura = ler(dir / "Setup.exe.sig");
  }
  // The handler captures the fixture and reads the members at each request, so it serves their
  // current bytes; the server must not outlive the fixture.
  nettest::Handler servir() {
    return [this](const nettest::ReceivedRequest& r) {
      if (r.target == "/downloads/cli/Setup.exe") return nettest::respond(200, instalador);
      if (r.target == "/downloads/cli/Setup.exe.sig") return nettest::respond(200, assinatura);
      return nettest::respond(404, "não");
    };
  }
  fs::path dir;
  std::string chave, instalador, assinatura;
  testkit::ScriptedInteraction person;
};

TEST_F(DownloadFixture, AnInstallerSignedByTheVendorIsKept) {
  nettest::LocalServer server(servir());
  UpdateDownload d(server.url(""), chave, dir / "destino");
  // The transfer tells its size and what arrived, growing to the whole file.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> partes;
  // The text of erro() is printed only if the comparison fails.
  ASSERT_EQ(d.baixar([&](std::uint64_t total, std::uint64_t recebidos) { partes.emplace_back(total, recebidos); }),
            UpdateDownload::Estado::Finalizado)
      << d.erro();
  ASSERT_FALSE(partes.empty());
  EXPECT_EQ(partes.back(), std::make_pair(std::uint64_t{instalador.size()}, std::uint64_t{instalador.size()}));
  // The comparison is strict: two reports in a row with the same received count would fail.
  for (std::size_t i = 1; i < partes.size(); ++i) EXPECT_GT(partes[i].second, partes[i - 1].second);
  EXPECT_EQ(ler(d.instalador()), instalador);
  // The answer is queued first because concluir asks its question during the call.
  person.answer(core::ButtonYes);
  EXPECT_TRUE(d.concluir(person));
  EXPECT_EQ(person.messages()[0].text, "Download concluído com sucesso!\rRealizar a atualização agora?");
  EXPECT_TRUE(fs::exists(d.instalador()));
}

TEST_F(DownloadFixture, AnInstallerWithoutTheVendorsSignatureIsDeleted) {
  // One flipped bit keeps the signature at its 256 bytes (2048 bits), so its length cannot give it
  // away and only the verification can refuse it.
  assinatura[10] ^= 1;
  nettest::LocalServer server(servir());
  UpdateDownload d(server.url("/"), chave, dir / "destino");
  // The transfer itself succeeds, since baixar does not judge the signature.
  ASSERT_EQ(d.baixar(), UpdateDownload::Estado::Finalizado);
  person.answer(core::ButtonYes);
  EXPECT_FALSE(d.concluir(person));
  EXPECT_FALSE(fs::exists(d.instalador()));
  EXPECT_EQ(person.messages().back().kind, core::MessageKind::Error);

  // A key that is not a key verifies nothing.
  EXPECT_FALSE(UpdateDownload::assinaturaValida(dir / "Setup.exe", dir / "Setup.exe.sig", "não é uma chave"));
}

TEST_F(DownloadFixture, AStoppedTransferLeavesNothingAndAnEmptyAddressMeansNotConfigured) {
  nettest::LocalServer server([](const nettest::ReceivedRequest&) { return nettest::respond(404, "não"); });
  UpdateDownload d(server.url(""), chave, dir / "destino");
  EXPECT_EQ(d.baixar(), UpdateDownload::Estado::Encerrado);
  EXPECT_FALSE(d.erro().empty());
  EXPECT_FALSE(fs::exists(d.instalador()));
  EXPECT_EQ(UpdateDownload("", chave, dir / "destino").baixar(), UpdateDownload::Estado::NaoConfigurado);
  EXPECT_EQ(UpdateDownload(server.url(""), "", dir / "destino").baixar(), UpdateDownload::Estado::NaoConfigurado);
  // The one connection belongs to the first download; the two calls without an address or a key
  // ended before connecting.
  EXPECT_EQ(server.connections(), 1);

  // A listener that fails stops the transfer, and nothing is left.
  nettest::LocalServer bom(servir());
  UpdateDownload parado(bom.url(""), chave, dir / "destino");
  // The listener's exception does not leave baixar; it becomes the Encerrado state.
  EXPECT_EQ(parado.baixar([](std::uint64_t, std::uint64_t) { throw std::runtime_error("parar"); }),
            UpdateDownload::Estado::Encerrado);
  EXPECT_FALSE(fs::exists(parado.instalador()));

  // An answer for the signature far larger than a signature stops the transfer.
  assinatura = std::string(100 * 1024, 's');
  // The signature answer is now 102400 bytes against the real 256, while the installer served is
  // still the good one. Both files must be gone afterwards.
  nettest::LocalServer grande(servir());
  UpdateDownload recusado(grande.url(""), chave, dir / "destino");
  EXPECT_EQ(recusado.baixar(), UpdateDownload::Estado::Encerrado);
  EXPECT_FALSE(fs::exists(recusado.instalador()));
  EXPECT_FALSE(fs::exists(dir / "destino" / "Setup.exe.sig"));
}

}  // namespace
