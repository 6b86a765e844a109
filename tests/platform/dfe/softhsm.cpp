/*
 * Drives the SoftHSM2, openssl and p11tool commands to build real PKCS#11 tokens for tests. The
 * constructor writes a configuration into a scratch folder and points SOFTHSM2_CONF at it, so the
 * tools and the module loaded in this process see the same tokens. Creating a token then goes from
 * key to CA-signed certificate to PKCS#12 file, and last into the token itself. A tool that fails
 * raises std::runtime_error carrying its output.
 */
#include "tests/platform/dfe/softhsm.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/dfe/certificate.h"
#include "platform/dfe/token.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testdfe {

namespace {

void mustRunSofthsm(const std::string& command, std::string* output = nullptr) {
  std::string out;
  if (runCommand(command, &out) != 0) throw std::runtime_error("command failed: " + command + "\n" + out);
  if (output) *output = out;
}

// Strips carriage returns at the end only, and spaces at both ends. A blank string comes back
// empty.
std::string trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

// The serial number of the token labelled `label`, from the tool's slot list.
std::string serialOf(const std::string& label) {
  std::string out;
  mustRunSofthsm("softhsm2-util --show-slots", &out);
  std::istringstream in(out);
  std::string line, serial;
  while (std::getline(in, line)) {
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
    // The serial is held until the label of the same slot arrives, so this relies on the tool
    // printing "Serial number" before "Label".
    if (name == "Serial number") serial = value;
    if (name == "Label" && value == label) return serial;
  }
  throw std::runtime_error("token " + label + " not in the slot list:\n" + out);
}

}  // namespace

SoftHsm::SoftHsm() {
  folder_ = scratchFolder("softhsm");
  std::filesystem::create_directories(folder_ / "tokens");
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // tool reads it.
  std::ofstream(folder_ / "softhsm2.conf") << "directories.tokendir = " << (folder_ / "tokens").string()
                                           << "\nobjectstore.backend = file\nlog.level = ERROR\n";
  ::setenv("SOFTHSM2_CONF", (folder_ / "softhsm2.conf").c_str(), 1);
}

SoftHsm& softHsm() {
  static SoftHsm* hsm = new SoftHsm;
  return *hsm;
}

std::filesystem::path SoftHsm::module() const {
  for (const auto& m : platform::dfe::TokenStore::registeredModules())
    if (m.filename() == "libsofthsm2.so") return m;
  throw std::runtime_error("p11-kit does not register the SoftHSM2 module");
}

std::map<std::string, TestToken> SoftHsm::createTokens(const std::vector<TokenSpec>& specs) {
  std::map<std::string, TestToken> made;
  // Labels must differ within a run: the label names the folder, the token and the map entry.
  for (const TokenSpec& s : specs) made.emplace(s.label, createToken(s));
  return made;
}

TestToken SoftHsm::createToken(const TokenSpec& spec) {
  const std::string& label = spec.label;
  const std::string& subject = spec.subject;
  const std::string& pin = spec.pin;
  const TestCertificates& certs = testCertificates();
  const std::string dir = (folder_ / label).string();
  std::filesystem::create_directories(dir);
  std::ofstream(folder_ / label / "leaf.ext")
      << "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,nonRepudiation,keyEncipherment\n";
  mustRunSofthsm("cd '" + dir + "' && openssl req -newkey rsa:2048 -nodes -keyout chave.pem -out pedido.csr -subj '" +
          subject + "'");
  // The serial is 7000 plus the token count, followed by the process id: the first token of
  // process 4321 gets 70014321. Setting it here keeps openssl from writing a serial file beside
  // the CA, whose folder other processes may share.
  mustRunSofthsm("cd '" + dir + "' && openssl x509 -req -in pedido.csr -CA '" + certs.caPem.string() + "' -CAkey '" +
          (certs.folder / "ca.key").string() + "' -set_serial " + std::to_string(7000 + ++made_) +
          std::to_string(::getpid()) + " -days 3650 -extfile leaf.ext -out certificado.pem");
  mustRunSofthsm("cd '" + dir + "' && openssl pkcs12 -export -inkey chave.pem -in certificado.pem -out certificado.p12 " +
          "-passout pass:" + certs.password);
  const std::string so = "87654321";
  mustRunSofthsm("softhsm2-util --init-token --free --label '" + label + "' --so-pin " + so + " --pin " + pin);
  // The key and the certificate written next share id 01, by which PKCS#11 users pair them.
  mustRunSofthsm("softhsm2-util --import '" + dir + "/chave.pem' --token '" + label + "' --label chave --id 01 --pin " + pin);
  // GNUTLS_PIN answers the login without a prompt. The certificate is not marked private, so it
  // can be listed before any login.
  mustRunSofthsm("GNUTLS_PIN=" + pin + " p11tool --provider='" + module().string() +
          "' --login --write --no-mark-private --load-certificate='" + dir +
          "/certificado.pem' --label=certificado --id=01 'pkcs11:token=" + label + "'");
  TestToken t;
  t.label = label;
  t.serial = serialOf(label);
  t.pin = pin;
  t.p12 = folder_ / label / "certificado.p12";
  t.certificateSerial = platform::dfe::Certificate::fromPkcs12File(t.p12, certs.password).serialNumber();
  return t;
}

void SoftHsm::deleteToken(const TestToken& token) {
  mustRunSofthsm("softhsm2-util --delete-token --token '" + token.label + "'");
}

}  // namespace orvane::testdfe
