#pragma once
// A company ready to issue NF-e against the local tax authority: a private copy
// of the template database with the test issuer (CNPJ 12.345.678/0001-95, SP,
// homologation), its PKCS#12 file and password in the certificate row, the
// authority's service addresses and trust root as installation settings, a
// customer, a product and a builder of saved invoices.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/currency.h"
#include "session/company/orm/empresa.h"
#include "platform/report/engine.h"
#include "tests/support/smtp_server.h"
#include "tests/support/tax_authority.h"
#include "tests/support/testsession.h"

namespace orvane::einvoicetest {

class IssueFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A saved NF-e (model 55, status "98") of one item of 2 x 50.00 with ICMS 18%,
  // PIS and COFINS, and `duplicatas` receivables (the first due on the issue
  // date, then 30 days apart) summing the total; its code.
  static std::int32_t nota(int duplicatas = 1);
  // A saved NFC-e (model 65, series 2 with two tries before going offline, no
  // customer) issued at `emissao`, one item as `nota` and one cash receivable.
  static std::int32_t nfce(core::DateTime emissao);
  // A service invoice (model 98, in the series and invoice type 9 the NFS-e tests set up)
  // of 100.00 at 2 % ISS for customer 1, under code and number `cd`; its code.
  static std::int32_t servico(std::int32_t cd);
  // A saved NF-e sent and authorised by the local authority; its code.
  std::int32_t autorizada();
  // A services address file of an authority that no longer listens: every call
  // to it fails on the connection.
  std::filesystem::path servicosFora();
  // Starts the local SMTP server (implicit TLS) and points the company's e-mail
  // settings at it: subject and message set, PDFs attached when `pdf`.
  void usarSmtp(bool pdf = true);
  // A services address file of the authority, NFC-e addresses included.
  static std::filesystem::path servicos(const testkit::TaxAuthority& a, const std::filesystem::path& pasta);
  // The authority's files (server identity, CA, schemas, event signer).
  static testkit::AuthorityFiles arquivos();
  // Points the installation at a services address file.
  static void usarServicos(const std::filesystem::path& arquivo);
  static void exec(const std::string& sql, const platform::db::Params& p = {});
  static std::string texto(const std::string& sql, const platform::db::Params& p = {});
  static std::int64_t numero(const std::string& sql, const platform::db::Params& p = {});
  // The invoice's column as text.
  static std::string coluna(std::int32_t cdsaida, const std::string& nome);

  static testkit::TestSession* s;
  static masterdata::TEmpresa* empresa;
  static std::filesystem::path pasta;
  std::unique_ptr<testkit::TaxAuthority> authority;
  std::unique_ptr<testkit::SmtpServer> smtp;
  // The previews shown (page counts), in place of the print-preview dialog.
  struct Previa : platform::report::Previewer {
    IssueFixture* dono;
    explicit Previa(IssueFixture* d) : dono(d) {}
    void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override;
  } previa{this};
  std::vector<int> previas;
  // With a folder set, every preview is also written there as a PDF (previa-N.pdf),
  // for a test that reads what the previewed document says.
  std::filesystem::path pastaPrevias;
};

}  // namespace orvane::einvoicetest
