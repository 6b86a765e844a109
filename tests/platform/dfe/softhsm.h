#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// SoftHSM2, a real PKCS#11 module, with its tokens in a folder of this test process.
// The module reads its configuration, and sees the tokens made by its tool, when a
// process first loads it: make every token a test binary needs (createTokens) before
// any token code of that binary runs.
namespace orvane::testdfe {

// A token with one key pair and its certificate (CKA_ID 01), and the same key and
// certificate as files: a PKCS#12 file with the test password, for comparing with
// signing from a file.
struct TokenSpec {
  std::string label;
  std::string subject;  // "/CN=NAME:CNPJ"...
  std::string pin = "1234";
};

struct TestToken {
  std::string label;
  std::string serial;  // the token's serial number, as the module reports it
  std::string pin;
  std::string certificateSerial;
  std::filesystem::path p12;
};

class SoftHsm {
 public:
  // The module's path as p11-kit registers it.
  std::filesystem::path module() const;
  // New tokens, each holding a new key and a certificate of the test CA for its
  // subject, by label. The key is imported as a real token keeps it: sensitive, never
  // extractable. Throws std::runtime_error when a tool fails.
  std::map<std::string, TestToken> createTokens(const std::vector<TokenSpec>& specs);
  // Removes the token, as pulling it out of the machine would.
  void deleteToken(const TestToken& token);

 private:
  TestToken createToken(const TokenSpec& spec);
  friend SoftHsm& softHsm();
  SoftHsm();
  std::filesystem::path folder_;
  int made_ = 0;
};

SoftHsm& softHsm();

}  // namespace orvane::testdfe
