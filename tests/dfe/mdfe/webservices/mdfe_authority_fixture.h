#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dfe/mdfe/component.h"
#include "dfe/mdfe/webservices/webservices.h"
#include "tests/support/mdfe_authority.h"

// An MDF-e component set up against the local MDF-e authority: the services override
// file sends the state to the shared environment's section, which sends every service
// there; the trust store holds the test server's CA; the company certificate goes as
// client certificate; files go to a fresh folder; the log and the pauses are recorded.
namespace orvane::testmdfe {

class MDFeAuthorityTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A road manifest of the test issuer numbered `n`, loaded into the component.
  dfe::mdfe::TManifesto& addManifest(int n);
  // Sends the manifest numbered `n` alone and returns its key.
  std::string authorise(int n);
  std::vector<std::string> savedFiles() const;
  std::string readSaved(const std::string& name) const;
  std::filesystem::path findSaved(const std::string& name) const;

  std::unique_ptr<testkit::MDFeAuthority> authority;
  std::unique_ptr<dfe::mdfe::TZAZiMDFe> comp;
  std::filesystem::path folder;
  std::vector<std::string> log;
  bool handleErrors = false;
};

}  // namespace orvane::testmdfe
