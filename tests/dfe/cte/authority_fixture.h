#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "tests/support/cte_authority.h"

// A CT-e component set up against the local CT-e authority: the services override file
// sends every service there, the trust store holds the test server's CA, the company
// certificate goes as client certificate, the save folder is a fresh one, and the log
// and the clock's pauses are recorded.
namespace orvane::testcte {

// The authority's clock in these tests: a few minutes after the fixture's documents
// were issued.
core::DateTime horaDaAutoridade();

class CteAuthorityTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds a road CT-e of the test issuer with that number (layout `versao`).
  dfe::cte::Conhecimento& addCTe(int nCT, double versao = 4.00);
  // The files under the save folder, names only, sorted.
  std::vector<std::string> savedFiles() const;
  std::string readSaved(const std::string& name) const;
  bool logHas(const std::string& text) const;
  // The requests of a root element.
  std::vector<testkit::CteRequest> requestsOf(const std::string& root) const;

  std::unique_ptr<testkit::CteAuthority> authority;
  std::unique_ptr<dfe::cte::TZAZiCTe> comp;
  std::filesystem::path folder;
  std::vector<std::string> log;
  std::vector<int> pauses;
  bool handleErrors = false;
};

}  // namespace orvane::testcte
