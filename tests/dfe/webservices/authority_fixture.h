#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfe/component.h"
#include "tests/platform/dfe/softhsm.h"
#include "tests/support/tax_authority.h"

// An NF-e component set up against the local tax authority: the services override file
// sends every service there, the trust store holds the test server's CA, the company
// certificate goes as client certificate, the save folder is a fresh one, and the log
// and the clock's pauses are recorded.
namespace orvane::testdfe {

namespace nfe = orvane::dfe::nfe;

// The SoftHSM2 tokens of this binary by label, all made at the first call (SoftHSM2
// sees only the tokens made before the module is first loaded): "TLS" and "ASSINA".
const TestToken& authorityToken(const std::string& label);

// Whether the text is an nfeProc the official schema accepts; `why` gets the reason.
bool validNFeProc(const std::string& xml, std::string* why = nullptr);

class AuthorityTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds an invoice of the test issuer with that number (model of the component) and
  // signs it; its key differs by number.
  nfe::NotaFiscal& addInvoice(int nNF);
  // The files of the save folder, names only, sorted.
  std::vector<std::string> savedFiles() const;
  std::string readSaved(const std::string& name) const;
  bool logHas(const std::string& text) const;
  // Makes the component a NFC-e one.
  void useNFCe();
  // The files of the authority SetUp starts (server identity, CA, schemas, signer).
  static testkit::AuthorityFiles authorityFiles();
  // Starts an authority on these files in place of the running one and points
  // the component's services at it (a new address file under `name`).
  void startAuthority(const testkit::AuthorityFiles& files, const std::string& name);

  std::unique_ptr<testkit::TaxAuthority> authority;
  std::unique_ptr<nfe::TZAZiNFe> comp;
  std::filesystem::path folder;
  std::vector<std::string> log;
  std::vector<int> pauses;
  bool handleErrors = false;
};

}  // namespace orvane::testdfe
