#pragma once
// A company ready to issue CT-e against the local CT-e authority: a private copy
// of the template database with the test issuer (CNPJ 12.345.678/0001-95, SP,
// homologation, CT-e layout 4.00), its PKCS#12 file and password in the
// certificate row, the authority's service addresses and trust root as
// installation settings, a sender in SP and a recipient in RJ, and a builder of
// saved road CT-e (model 57) carrying one NF-e.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/uf.h"
#include "platform/report/engine.h"
#include "tests/support/cte_authority.h"
#include "tests/support/testsession.h"

namespace orvane::transporttest {

// The issuer's rows in the session's database (its company, certificate and web
// services too when `comEmpresa`); `pasta` receives its XML folder.
void prepararEmissorCte(const std::filesystem::path& pasta, bool comEmpresa = true);
// A saved CT-e as EmissaoCteFixture::cte makes it, on the session's database.
std::int32_t salvarCteEmissao(std::int32_t cd, std::int32_t nucte = 0);
// A local CT-e authority the installation's settings point at (its services
// file written into `pasta`).
std::unique_ptr<testkit::CteAuthority> autoridadeCte(const std::filesystem::path& pasta);

// The previews of the printed forms, read as text (each written to `arquivo`).
struct PreviasPdf : platform::report::Previewer {
  std::vector<std::string> textos;
  std::filesystem::path arquivo;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override;
};

class EmissaoCteFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A saved CT-e (status "98") of code `cd` and number `nucte` (the code when 0):
  // road, SP to RJ, sender taker, 1,500.00 of freight with ICMS 00 at 12%.
  static std::int32_t cte(std::int32_t cd, std::int32_t nucte = 0);
  // The CT-e's column as text.
  static std::string coluna(std::int32_t cdcte, const std::string& nome);
  static void exec(const std::string& sql, const platform::db::Params& p = {});
  static std::int64_t numero(const std::string& sql, const platform::db::Params& p = {});
  // Whether the person was shown a message containing the text.
  static bool disse(const std::string& texto);
  // The requests of a root element the authority received.
  int pedidos(const std::string& raiz) const;

  PreviasPdf previas;

  static testkit::TestSession* s;
  static masterdata::TEmpresa* empresa;
  static masterdata::TufList* ufs;
  static masterdata::TcfopList* cfops;
  static std::filesystem::path pasta;
  std::unique_ptr<testkit::CteAuthority> authority;
};

}  // namespace orvane::transporttest
