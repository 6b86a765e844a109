#pragma once
// A session on a fresh copy of the template database with helpers to store
// report definitions, customers and titles, and to read printed files back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "reports/print/classe/print.h"
#include "tests/platform/report/reading.h"
#include "tests/ui/fixture.h"

namespace orvane::reportstest {

namespace fs = std::filesystem;

using testreport::count;
using testreport::pdfText;
using testreport::run;

// The message of the refusal `f` raises; "" when it raises none.
template <class F>
std::string recusa(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

class ReportsFixture : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    uitest::SessionFixture::SetUp();
    pasta = fs::path(std::getenv("ORVANE_TEST_DIR") ? std::getenv("ORVANE_TEST_DIR") : "/tmp") /
            ("reports-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(pasta);
  }
  void TearDown() override {
    uitest::SessionFixture::TearDown();
    std::error_code ec;
    fs::remove_all(pasta, ec);
  }

  void definir(std::int32_t cd, const std::string& dsrelatorio, const std::string& dsscript,
               const std::string& modo = "V", std::int32_t copias = 0, std::int32_t status = 1) {
    // In place of a definition the program ships under the same code.
    exec("update or insert into report (cdreport, cdstreport, nmreport, dsrelatorio, dsscript, boimprimirdireto, "
         "nucopia) values (:c, :s, :n, :r, :t, :m, :k) matching (cdreport)",
         {{"c", cd}, {"s", status}, {"n", "RELATORIO " + std::to_string(cd)}, {"r", dsrelatorio}, {"t", dsscript},
          {"m", modo}, {"k", copias}});
  }
  // Report `cd` printed to a PDF through the print form with the conditions a
  // screen gives it; the PDF's lines.
  std::vector<std::string> impresso(int cd, const std::string& sqlwhere, const std::string& sqlwhere2 = {}) {
    reports::TParamReport r;
    r.inicializar();
    r.cdreport = cd;
    r.sqlwhere = sqlwhere;
    r.sqlwhere2 = sqlwhere2;
    r.dssaida = "pdf";
    r.dspath = pasta.string();
    r.nucodigo = "relatorio" + std::to_string(cd);
    EXPECT_TRUE(reports::TfrmPrint::print(r));
    return testreport::lines(pdfText(pasta / (r.nucodigo + ".pdf")));
  }
  void cliente(std::int64_t cd, const std::string& nome) {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, :c, :n)", {{"c", cd}, {"n", nome}});
  }
  void titulo(std::int32_t cd, std::int64_t cliente, const std::string& valor) {
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, vlduplicata) values (1, :d, :n, :c, "
         "cast(:v as numeric(18,4)))",
         {{"d", cd}, {"n", "DP" + std::to_string(cd)}, {"c", cliente}, {"v", valor}});
  }

  fs::path pasta;
};

}  // namespace orvane::reportstest
