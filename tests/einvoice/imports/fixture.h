#pragma once
// A company that imports the NF-e it issued: a private copy of the template
// database with the test issuer (CNPJ 12.345.678/0001-95, SP), its NF-e series
// 1 and NFC-e series 2, an invoice type for CFOP 5102 in each, product 1, a new
// customer status, and documents of that issuer written by the NF-e writer as
// files, with the authority's protocol or without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "dfe/nfe/model/nfe.h"
#include "session/company/orm/empresa.h"
#include "tests/support/testsession.h"

namespace orvane::einvoicetest {

class ImportFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // A one-item NF-e (model 55) of the company, number `numero`, for the
  // customer CNPJ 11.222.333/0001-81; `ajuste` changes it before it is written.
  static std::string documento(int numero, const std::function<void(dfe::nfe::TNFe&)>& ajuste = {},
                               bool protocolo = true);
  // The text written to a file of the test's folder; its path.
  std::filesystem::path arquivo(const std::string& nome, const std::string& texto);
  // The access key the writer gave the last document.
  static std::string ultimaChave;

  static void exec(const std::string& sql, const platform::db::Params& p = {});
  static std::string texto(const std::string& sql, const platform::db::Params& p = {});
  static std::int64_t numero(const std::string& sql, const platform::db::Params& p = {});

  static testkit::TestSession* s;
  static masterdata::TEmpresa* empresa;
  static std::filesystem::path pasta;
  std::filesystem::path dir;
};

}  // namespace orvane::einvoicetest
