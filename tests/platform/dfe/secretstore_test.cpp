/*
 * Secrets are written through SecretStore, then read back through the store, through its resolver
 * and as raw file text, to show that what reaches the disk is protected and what comes back is
 * exact. The fixture points the process at a scratch configuration folder before each test and
 * clears that setting afterwards, so SetUp must run before any store is used. Where a test needs
 * an entry the store would not write itself, it goes through SettingsStore to the same file and
 * section.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/dfe/secretstore.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "tests/platform/dfe/testcert.h"

namespace pd = orvane::platform::dfe;
namespace os = orvane::platform::os;

namespace {

// Every test here works on a configuration folder of its own.
class SecretStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the name of the running test, so entries left by one test cannot be seen
    // by another.
    dir_ = orvane::testdfe::scratchFolder("secretstore-" +
                                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    os::setConfigDir(dir_);
  }
  void TearDown() override { os::setConfigDir({}); }
  // Returns the raw bytes of the file. A missing file reads as empty text, which would satisfy a
  // check that something is absent, so a test should also look for something that must be present.
  std::string storeFile() const {
    std::ifstream in(dir_ / "segredos.conf", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;
};

TEST_F(SecretStoreTest, KeepsSecretsProtectedUnderTheirReferenceAndResolvesThem) {
  pd::SecretStore store;
  store.store("nfce.csc:empresa-1", "CSC-Ç-123456");
  // The value holds an equals sign, brackets and a line break, which would upset a file of
  // key=value lines if written as they are.
  store.store("certificado.senha", "s3nh@ = [x]\n2");
  std::string file = storeFile();
  EXPECT_NE(file.find("nfce.csc:empresa-1=INST1:"), std::string::npos) << file;
  EXPECT_EQ(file.find("CSC-"), std::string::npos) << file;
  EXPECT_EQ(file.find("s3nh@"), std::string::npos) << file;

  // The resolver comes from the class and not from the object above, so callers can look up
  // secrets without being handed a store.
  pd::SecretResolver resolve = pd::SecretStore::resolver();
  EXPECT_EQ(resolve("nfce.csc:empresa-1"), "CSC-Ç-123456");
  EXPECT_EQ(pd::resolveSecret(resolve, "certificado.senha", "a senha"), "s3nh@ = [x]\n2");
  EXPECT_EQ(pd::resolveSecret(resolve, "", "a senha"), "");  // no reference, no secret

  store.store("nfce.csc:empresa-1", "NOVO");
  EXPECT_EQ(store.secret("nfce.csc:empresa-1"), "NOVO");
  store.remove("nfce.csc:empresa-1");
  EXPECT_FALSE(store.contains("nfce.csc:empresa-1"));
}

TEST_F(SecretStoreTest, MissingClearTamperedAndMalformedEntriesAreErrors) {
  pd::SecretStore store;
  // Returns the text of the DfeError, or a marker when nothing was thrown, so a missing error
  // fails the comparison. Any other exception type escapes and fails the test.
  auto message = [&](auto&& f) {
    try {
      f();
    } catch (const pd::DfeError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The second argument only names the secret for the reader of the message; the reference is what
  // is looked up.
  EXPECT_EQ(message([&] { store.secret("ref:csc", "o CSC da NFC-e"); }),
            "O repositório de segredos não guarda o CSC da NFC-e (referência \"ref:csc\").");
  // A value written in clear into the file by hand is not taken as a secret.
  os::SettingsStore("segredos").setValue("Software/Orvane/DFe", "manual", "senha-em-claro");
  EXPECT_NE(message([&] { store.secret("manual"); }).find("não está protegido"), std::string::npos);
  // A damaged protected value is refused, never returned as garbage.
  store.store("danificado", "segredo");
  std::string v = os::SettingsStore("segredos").value("Software/Orvane/DFe", "danificado");
  // The replacement always differs from the character it replaces, whatever the protected text
  // happens to be. The entry stored just before guarantees that there is text to index.
  v[v.size() - 3] = v[v.size() - 3] == 'A' ? 'B' : 'A';
  os::SettingsStore("segredos").setValue("Software/Orvane/DFe", "danificado", v);
  EXPECT_NE(message([&] { store.secret("danificado", "a senha"); }).find("Não foi possível ler a senha"),
            std::string::npos);
  // Each of these would be ambiguous as the key of a key=value line, so the reference is refused
  // before anything is stored.
  for (std::string_view bad : {"", "com espaço", "a=b", "[x]", "linha\nquebrada"})
    EXPECT_NE(message([&] { store.store(bad, "x"); }).find("Referência de segredo inválida"), std::string::npos)
        << bad;
}

}  // namespace
