#pragma once
// A session on a copy of the template database with both masks of company 1
// set to three segments, small helpers to put accounts, cost centres and
// receivables into it, and dialogs driven by the test's own steps.
#include <QDialog>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "core/value.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::accountingtest {

namespace db = platform::db;

using Roteiro = orvane::uitest::RoteiroDialogo;

class ManagerFixture : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("update empresa set dsmaskplconta='0.00.000', dsmaskcntcusto='0.00.000' where cdempresa=1");
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    ui::view::setExecucaoDialogo(&roteiro);
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }

  static core::Value nulo(std::int64_t v) { return v ? core::Value(v) : core::Value(core::Null{}); }
  // An account of `empresa` (parent 0: a root; nature 0: none).
  void conta(std::int32_t cd, std::int32_t pai, const std::string& nu, const std::string& nome, int natureza,
             const std::string& bloqueio = "N", std::int64_t empresa = 1) {
    exec("insert into plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta, cdnatureza, bobloqueio, "
         "boativar, bodre) values (:e, :c, :p, :nu, :nm, :n, :b, 'S', 'S')",
         {{"e", empresa}, {"c", cd}, {"p", nulo(pai)}, {"nu", nu}, {"nm", nome}, {"n", nulo(natureza)},
          {"b", bloqueio}});
  }
  void centro(std::int32_t cd, std::int32_t pai, const std::string& nu, const std::string& nome,
              const std::string& bloqueio = "N") {
    exec("insert into cntcusto (cdempresa, cdcntcusto, cdcntcustopai, nunivel, nmcntcusto, bobloqueio, boativar) "
         "values (1, :c, :p, :nu, :nm, :b, 'S')",
         {{"c", cd}, {"p", nulo(pai)}, {"nu", nu}, {"nm", nome}, {"b", bloqueio}});
  }
  // A receivable of company 1 naming an account and a cost centre (0: none).
  void duplicata(std::int32_t cd, std::int32_t cdplconta, std::int32_t cdcntcusto = 0) {
    exec("insert into duplicata (cdempresa, cdduplicata, cdplconta, cdcntcusto) values (1, :d, :p, :c)",
         {{"d", cd}, {"p", nulo(cdplconta)}, {"c", nulo(cdcntcusto)}});
  }
  std::int64_t contaDaDuplicata(std::int32_t cd) {
    return getInt("select coalesce(cdplconta, 0) from duplicata where cdempresa=1 and cdduplicata=:d", {{"d", cd}});
  }
  // A file of the test's own folder with that text.
  std::string arquivo(const std::string& nome, const std::string& texto) {
    const std::string caminho = (testkit::testDir() / (file.stem().string() + "_" + nome)).string();
    std::ofstream(caminho, std::ios::binary) << texto;
    return caminho;
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  bool disse(const std::string& texto) const {
    for (const auto& m : person.messages())
      if (m.text == texto) return true;
    return false;
  }

  Roteiro roteiro;
};

}  // namespace orvane::accountingtest
