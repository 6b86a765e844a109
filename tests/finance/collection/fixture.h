#pragma once
// A private copy of the template database with a bank account, its slip
// setting, a customer with the address a slip needs and helpers that write
// receivables as the title code does. The clock is fixed at 20/03/2026.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_check.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace orvane::finance::cobrancateste {

namespace db = platform::db;
using core::Currency;

inline Currency reais(double v) { return Currency::fromDouble(v); }
inline core::Date dia(int d, int m = 3, int a = 2026) { return core::Date::fromCivil(a, m, d); }

// The company's slip data, account 1 of bank 237 with its slip setting 1
// (CNAB 400) and customer 10 with the address a slip needs.
inline const char* const kDadosCobranca = R"(
      UPDATE empresa SET rzsocial='METALURGICA EXEMPLO LTDA', nmempresa='EXEMPLO', nucnpj='11.222.333/0001-81',
        dsendereco='RUA DA INDUSTRIA', dsnumero='100', nmbairro='CENTRO', nucep='01310-100', nufone1='1133334444',
        cdmunicipio=3550308, cduf=35 WHERE cdempresa=1;
      INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, cdbanco, nmconta, nuagencia, nuconta, dtsaldo,
        vlsaldoinicial, vlsaldo, prmulta, prjuros)
        VALUES (1, 1, 1, 1, 237, 'BRADESCO', '1234-5', '45.678-9', '2026-02-28', 0, 0, 2, 3);
      INSERT INTO setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, nuboleta, nuremessa,
        tparquivocobranca, cdsetboletorespemissao, cdsetboletocaractitulo, cdtpcarteiraboleto, nucarteira,
        cdcedente, dsespecie, boaceite, dsinstrucao1, dsinstrucao2, dsboleto, dsboletocarne, dsboletofatura)
        VALUES (1, 1, 1, 'BRADESCO 09', 'S', 0, 0, '400', 1, 1, 1, '09', '1234567', 'DM', 'N', '9', '02',
        'modelo', 'modelo', 'modelo');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj, dsendereco, dsnumero,
        nmbairro, cdmunicipio, cduf, nucep)
        VALUES (1, 10, 'COMERCIO ACAO', 'COMERCIO ACAO LTDA', 'J', '11.444.777/0001-61', 'RUA DAS FLORES', '200',
        'JARDIM', 3550308, 35, '04567-000');
    )";

class CobrancaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<testkit::TestSession>(
        core::replaceAll(::testing::UnitTest::GetInstance()->current_test_info()->name(), "/", "-"));
    s->fixedNow = core::DateTime::fromCivil(2026, 3, 20, 10, 0, 0);
    db::runScript(s->confire(), kDadosCobranca);
  }
  void TearDown() override { s.reset(); }

  void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
  // `quanto` of receivable `cd` settled (all that is open when 0), through the balance service.
  void receberTitulo(std::int32_t cd, double quanto = 0) {
    TBaixa b;
    b.cdduplicata = cd;
    b.vlbaixa = b.vlliquido =
        quanto > 0 ? reais(quanto) : valor("select vlsaldo from duplicata where cdduplicata=:c", {{"c", cd}});
    b.dtbaixa = b.dtapuracao = dia(15);
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
  }
  void script(const std::string& sql) { db::runScript(s->confire(), sql); }
  std::int64_t num(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getInt(sql, p); }
  Currency valor(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getCurr(sql, p); }
  std::string texto(const std::string& sql, const db::Params& p = {}) {
    return core::trimRight(persistence::TGetSQL::getStr(sql, p));
  }

  // An open receivable of customer 10, due 10/04/2026.
  void duplicata(std::int32_t cd, double face, const std::string& numero = {}, std::int32_t setboleto = 0,
                 const std::string& nossonumero = {}) {
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, "
         "dtemissao, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, cdsetboleto, nunossonumero) values (1, :c, "
         ":n, 1, 1, 10, '2026-03-01', '2026-04-10', '2026-04-10', :v, :v, :b, :nn)",
         {{"c", cd},
          {"n", numero.empty() ? core::formatInt(cd) + "/1" : numero},
          {"v", reais(face)},
          {"b", setboleto ? core::Value(setboleto) : core::Value()},
          {"nn", nossonumero.empty() ? core::Value() : core::Value(nossonumero)}});
  }

  // The account's bank, agency and account, and the setting's portfolio,
  // beneficiary code, CNAB layout, agreement and modality.
  void banco(std::int32_t cdbanco, const std::string& agencia, const std::string& conta, const std::string& carteira,
             const std::string& cedente, const std::string& layout = "400", const std::string& convenio = {},
             const std::string& modalidade = {}) {
    exec("update conta set cdbanco=:b, nuagencia=:a, nuconta=:c where cdempresa=1 and cdconta=1",
         {{"b", cdbanco}, {"a", agencia}, {"c", conta}});
    exec("update setboleto set nucarteira=:k, cdcedente=:ce, tparquivocobranca=:l, nuconvenio=:cv, dsmodalidade=:m "
         "where cdempresa=1 and cdsetboleto=1",
         {{"k", carteira}, {"ce", cedente}, {"l", layout}, {"cv", convenio}, {"m", modalidade}});
  }

  // Every difference BalanceCheck finds, one a line ("" when none).
  std::string diferencas() {
    std::string out;
    for (const DiferencaSaldo& d : BalanceCheck::Verificar(1))
      out += d.tabela + " " + d.chave + " " + d.coluna + " " + d.gravado + " -> " + d.recalculado + "\n";
    return out;
  }

  // The refusal `f` raises; "" when it raises nothing.
  template <class F>
  static std::string recusa(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }

  std::unique_ptr<testkit::TestSession> s;
};

}  // namespace orvane::finance::cobrancateste
