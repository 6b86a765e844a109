#include "platform/os/secret.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "fixture.h"

namespace os = orvane::platform::os;
namespace fs = std::filesystem;

namespace {

class SecretTest : public os::testing::TempDirTest {
 protected:
  fs::path keyFile() const { return config_ / "secret.key"; }
  std::string keyBytes() const {
    std::ifstream in(keyFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

void expectUndecipherable(const std::string& stored) {
  try {
    std::string plain = os::unprotectSecret(stored);
    ADD_FAILURE() << "accepted " << stored << " as \"" << plain << '"';
  } catch (const os::SecretError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Não foi possível decifrar a senha armazenada.", 0), 0u) << e.what();
  }
}

TEST_F(SecretTest, RoundTripsAnyText) {
  const std::string texts[] = {"", "masterkey", "Senha çãõ éü ñ — 😀", std::string("a\0b\n", 4),
                               "ENC1:not protected", std::string(1000, 'x')};
  for (const std::string& plain : texts) {
    std::string stored = os::protectSecret(plain);
    ASSERT_TRUE(os::isProtectedSecret(stored)) << stored;
    // base64 of nonce (12) + ciphertext (same length as the text) + tag (16)
    EXPECT_EQ(stored.size(), 5 + (12 + plain.size() + 16 + 2) / 3 * 4);
    if (!plain.empty()) {
      EXPECT_EQ(stored.find(plain), std::string::npos);
    }
    EXPECT_EQ(os::unprotectSecret(stored), plain);
    // A fresh nonce every time: the same text never gives the same stored value.
    EXPECT_NE(os::protectSecret(plain), stored);
  }
  // The reader of the connection file may leave the line break on.
  EXPECT_EQ(os::unprotectSecret(os::protectSecret("abc") + "\r\n"), "abc");
}

TEST_F(SecretTest, UnmarkedValuesArePlainValuesOfOlderFiles) {
  for (const char* plain : {"masterkey", "", "enc1:lower case marker", " ENC1:leading blank", "çã"})
    EXPECT_EQ(os::unprotectSecret(plain), plain);
  // Reading plain values needs no key and makes none.
  EXPECT_FALSE(fs::exists(keyFile()));
}

TEST_F(SecretTest, DamagedValuesRaise) {
  const std::string good = os::protectSecret("masterkey");
  const std::string body = good.substr(5);
  std::vector<std::string> bad = {"ENC1:", "ENC1:====", "ENC1:" + body.substr(0, body.size() - 4),
                                  "ENC1:" + body.substr(4), "ENC1:" + body + "AAAA", "ENC1:" + body.substr(1),
                                  "ENC1:*" + body.substr(1), "ENC1:" + std::string(40, 'A'),
                                  "ENC1:" + body.substr(0, 10) + " " + body.substr(10)};
  // One changed character in the nonce, the ciphertext, the tag and the last group.
  for (std::size_t pos : {std::size_t{0}, std::size_t{10}, std::size_t{20}, body.size() - 6, body.size() - 2}) {
    std::string changed = body;
    changed[pos] = changed[pos] == 'A' ? 'B' : 'A';
    bad.push_back("ENC1:" + changed);
  }
  for (const std::string& s : bad) expectUndecipherable(s);
  EXPECT_EQ(os::unprotectSecret(good), "masterkey");
  // A damaged marker (a character changed, a bit flipped, one lost or added) never
  // makes the protected text itself the password.
  for (const char* marca : {"ENC2:", "EMC1:", "ENC1;", "eNC1:", "ENC:", "NC1:", "ENC11:", "INST2:", "INS1:"}) {
    try {
      const std::string lido = os::unprotectSecret(std::string(marca) + body);
      ADD_FAILURE() << marca << " read as the password " << lido;
    } catch (const os::SecretError& e) {
      EXPECT_STREQ(e.what(), "Não foi possível decifrar a senha armazenada: a sua marca de proteção está danificada.")
          << marca;
    }
  }
}

TEST_F(SecretTest, ValueOfAnotherKeyRaises) {
  const std::string stored = os::protectSecret("masterkey");
  // Another user (another folder) without any key yet: refused, and no key is made for it.
  os::setConfigDir(dir_ / "other");
  expectUndecipherable(stored);
  EXPECT_FALSE(fs::exists(dir_ / "other" / "secret.key"));
  // With a key of its own.
  os::protectSecret("x");
  expectUndecipherable(stored);
  os::setConfigDir(config_);
  EXPECT_EQ(os::unprotectSecret(stored), "masterkey");
}

TEST_F(SecretTest, KeyFileIsPrivateAndCreatedOnce) {
  os::protectSecret("a");
  struct stat st;
  ASSERT_EQ(::stat(keyFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  struct stat dirSt;
  ASSERT_EQ(::stat(config_.c_str(), &dirSt), 0);
  EXPECT_EQ(dirSt.st_mode & 07777, 0700u);
  EXPECT_EQ(os::secretKeyPath(), keyFile().string());

  const std::string key = keyBytes();
  const std::string stored = os::protectSecret("b");
  EXPECT_EQ(os::unprotectSecret(stored), "b");
  struct stat again;
  ASSERT_EQ(::stat(keyFile().c_str(), &again), 0);
  EXPECT_EQ(again.st_ino, st.st_ino);
  EXPECT_EQ(keyBytes(), key);
  // Only the key is left in the folder (no temporary files).
  EXPECT_EQ(std::distance(fs::directory_iterator(config_), fs::directory_iterator()), 1);
}

TEST_F(SecretTest, ExistingKeyIsUsedAndNeverReplaced) {
  fs::create_directories(config_);
  const std::string key(32, '\x5a');
  { std::ofstream(keyFile(), std::ios::binary) << key; }
  fs::permissions(keyFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::others_read);
  const std::string stored = os::protectSecret("segredo");
  EXPECT_EQ(keyBytes(), key);
  EXPECT_EQ(fs::status(keyFile()).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  // A key file of the wrong size is an error, and it stays as it was.
  { std::ofstream(keyFile(), std::ios::binary | std::ios::app) << "x"; }
  EXPECT_THROW(os::protectSecret("x"), os::SecretError);
  EXPECT_THROW(os::unprotectSecret(stored), os::SecretError);
  EXPECT_EQ(keyBytes(), key + "x");
}

TEST_F(SecretTest, ConcurrentFirstUseAgreesOnOneKey) {
  constexpr int kThreads = 8;
  std::vector<std::string> stored(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] { stored[i] = os::protectSecret("valor " + std::to_string(i)); });
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(os::unprotectSecret(stored[i]), "valor " + std::to_string(i));
  EXPECT_EQ(std::distance(fs::directory_iterator(config_), fs::directory_iterator()), 1);
}

}  // namespace

namespace {

// Secrets of the shared database take the installation's key, which every
// workstation holds: a copy of the key file reads them in another user's folder.
TEST_F(SecretTest, InstallationSecretsReadWhereverTheInstallationKeyIs) {
  std::string stored = os::protectInstallationSecret("senha do certificado");
  EXPECT_TRUE(os::isInstallationProtected(stored));
  EXPECT_FALSE(os::isProtectedSecret(stored));
  EXPECT_EQ(os::unprotectInstallationSecret(stored), "senha do certificado");
  EXPECT_EQ(os::unprotectInstallationSecret("valor antigo"), "valor antigo");
  std::string user = os::protectSecret("por usuário");
  EXPECT_EQ(os::unprotectInstallationSecret(user), "por usuário");
  std::string mac = os::installationHmac("JOSE");
  EXPECT_EQ(mac.size(), 64u);
  EXPECT_EQ(mac, os::installationHmac("JOSE"));
  EXPECT_NE(mac, os::installationHmac("MARIA"));

  fs::path other = config_ / "outra-estacao";
  fs::create_directories(other);
  fs::copy_file(config_ / "installation.key", other / "installation.key");
  os::setConfigDir(other);
  EXPECT_EQ(os::unprotectInstallationSecret(stored), "senha do certificado");
  EXPECT_EQ(os::installationHmac("JOSE"), mac);
  EXPECT_THROW(os::unprotectInstallationSecret(user), os::SecretError);  // the user's key stays behind
  os::setConfigDir(config_);
}

}  // namespace
