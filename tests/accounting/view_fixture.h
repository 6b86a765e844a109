#pragma once
// The fixture of the accounting screen tests: a session over a copy of the
// template database with the company's masks, a few accounts of each nature
// and a cost centre, and dialogs driven by the test's own steps.
#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/value.h"
#include "persistence/model/main.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::accountingtest {

namespace db = platform::db;

using Roteiro = orvane::uitest::RoteiroDialogo;

class TelasContabeis : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    exec("update empresa set dsmaskplconta='0.00.000', dsmaskcntcusto='0.00.000' where cdempresa=1");
    // Revenue 1 with 1.01 and 1.02 below it, expense 2 with 2.01 and 2.02.
    conta(1, 0, "1", "RECEITAS", 1, "S");
    conta(2, 1, "1.01", "VENDAS", 1);
    conta(3, 1, "1.02", "JUROS RECEBIDOS", 1);
    conta(4, 0, "2", "DESPESAS", 2, "S");
    conta(5, 4, "2.01", "ALUGUEL", 2);
    conta(6, 4, "2.02", "ENERGIA", 2);
    centro(1, "1", "ADMINISTRATIVO");
    centro(2, "2", "COMERCIAL");
    ui::view::setExecucaoDialogo(&roteiro);
    // The main lists, so the forms' drop-downs are the lists a person picks from.
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
  }
  void TearDown() override {
    persistence::setDtmmain(nullptr);
    ui::view::setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }

  void conta(std::int32_t cd, std::int32_t pai, const std::string& nu, const std::string& nome, int natureza,
             const std::string& bloqueio = "N") {
    exec("insert into plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta, cdnatureza, bobloqueio, "
         "boativar, bodre) values (1, :c, :p, :nu, :nm, :n, :b, 'S', 'S')",
         {{"c", cd}, {"p", pai ? core::Value(std::int64_t{pai}) : core::Value(core::Null{})}, {"nu", nu},
          {"nm", nome}, {"n", natureza}, {"b", bloqueio}});
  }
  void centro(std::int32_t cd, const std::string& nu, const std::string& nome) {
    exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto, bobloqueio, boativar) "
         "values (1, :c, :nu, :nm, 'N', 'S')",
         {{"c", cd}, {"nu", nu}, {"nm", nome}});
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  bool disse(const std::string& texto) const {
    for (const auto& m : person.messages())
      if (m.text == texto) return true;
    return false;
  }

  Roteiro roteiro;
  persistence::Tdtmmain dtm;
};

}  // namespace orvane::accountingtest
