#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "dfe/nfcom/component.h"
#include "tests/dfe/nfcom/nfcom_fixture.h"
#include "tests/support/nfcom_authority.h"

// An NFCom component set up against the local NFCom authority: the services table
// sends the state's services there, the trust store holds the test server's CA, the
// company certificate goes as client certificate, files go to a fresh folder.
namespace orvane::testnfcom {

class NFComAuthorityTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The authority's files for the test CA and the official package.
  static testkit::NFComAuthorityFiles authorityFiles();
  // A residential document of the test issuer numbered `nNF`, loaded in the component.
  TNotaFiscal& adicionar(int nNF);
  // What the call raised (empty when nothing).
  static std::string erroDe(const std::function<void()>& f);

  std::unique_ptr<testkit::NFComAuthority> authority;
  std::unique_ptr<TZAZiNFCom> comp;
  std::filesystem::path folder;
};

}  // namespace orvane::testnfcom
