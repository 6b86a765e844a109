#pragma once
// The fixture of the apportionment dialog tests: an invoice with two items and
// its receivable, a receivable of its own, a goods receipt with an item and
// its payable, a payable of its own, and helpers that put apportionment rows
// and types beside them and drive the dialog.
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/apportionment/view/rateio.h"
#include "core/currency.h"
#include "platform/db/query.h"
#include "tests/accounting/view_fixture.h"

namespace orvane::accountingtest {

using accounting::TrateioParametro;
using accounting::view::Tfrmrateio;
using core::Currency;

inline Currency reais(const char* texto) { return Currency::parse(texto); }

class DialogoRateio : public TelasContabeis {
 protected:
  void SetUp() override {
    TelasContabeis::SetUp();
    // An invoice 10 with two items and a receivable, a receivable of its own;
    // a goods receipt 30 with an item and a payable, a payable of its own.
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 7, 'PARAFUSO')");
    exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao, vltotal, cdplconta, nuplconta, cdcntcusto, "
         "nucntcusto) values (1, 10, '100', '2026-03-05', 0.25, 2, '1.01', 1, '1')");
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdplconta, nuplconta) "
         "values (1, 11, 10, 7, 'P-7', 3, '1.02')");
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdplconta, nuplconta) "
         "values (1, 12, 10, 7, 3, '1.02')");
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, dtemissao, cdsaida, vlduplicata, cdplconta, "
         "nuplconta) values (1, 20, '100-1', '2026-03-05', 10, 0.25, 2, '1.01')");
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, dtemissao, vlduplicata, cdplconta, nuplconta, "
         "cdcntcusto, nucntcusto) values (1, 21, '77', '2026-03-06', 0.10, 2, '1.01', 1, '1')");
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, vltotal, cdplconta, nuplconta, "
         "cdcntcusto, nucntcusto) values (1, 30, '300', '2026-04-01', 10, 5, '2.01', 2, '2')");
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdplconta, nuplconta, "
         "cdcntcusto, nucntcusto) values (1, 31, 30, 7, 'P-7', 6, '2.02', 2, '2')");
    exec("insert into autpagto (cdempresa, cdautpagto, nuautpagto, dtemissao, cdentrada, vlautpagto) "
         "values (1, 40, '300-1', '2026-04-01', 30, 10)");
    exec("insert into autpagto (cdempresa, cdautpagto, nuautpagto, dtemissao, vlautpagto) "
         "values (1, 41, '88', '2026-04-02', 10)");
  }

  // A stored apportionment row of a source column.
  void rateio(std::int32_t cd, const std::string& coluna, std::int32_t codigo, const char* valor,
              std::int32_t cdplconta = 2, const char* nuplconta = "1.01") {
    exec("insert into rateio (cdempresa, cdrateio, " + coluna +
             ", cdplconta, nuplconta, vlrateio) values (1, :r, :c, :p, :nu, :v)",
         {{"r", cd}, {"c", codigo}, {"p", cdplconta}, {"nu", std::string(nuplconta)}, {"v", reais(valor)}});
  }
  // An apportionment type of nature `natureza` with items of these percentages on `nuplconta`.
  void tipo(std::int32_t cd, int natureza, const std::vector<double>& percentuais, std::int32_t cdplconta,
            const std::string& nuplconta) {
    exec("insert into tprateio (cdempresa, cdtprateio, nmtprateio, cdnatureza) values (1, :c, 'TIPO', :n)",
         {{"c", cd}, {"n", natureza}});
    std::int32_t item = cd * 100;
    for (double p : percentuais)
      exec("insert into ittprateio (cdempresa, cdittprateio, cdtprateio, cdplconta, nuplconta, prrateio) "
           "values (1, :i, :t, :p, :nu, :pr)",
           {{"i", ++item}, {"t", cd}, {"p", cdplconta}, {"nu", nuplconta}, {"pr", p}});
  }
  static TrateioParametro pedido(const std::string& tabela, std::int32_t codigo, const char* valor, int natureza) {
    TrateioParametro p;
    p.tabela = tabela;
    p.codigo = codigo;
    p.valor = reais(valor);
    p.cdnatureza = natureza;
    return p;
  }
  static Tfrmrateio& dialogo(QDialog& d) { return dynamic_cast<Tfrmrateio&>(d); }
  static void clicar(QDialog& d, const char* botao) {
    auto* b = d.findChild<QPushButton*>(botao);
    ASSERT_NE(b, nullptr) << botao;
    b->click();
  }
  static void linha(db::Dataset& q, const char* nuplconta, const char* valor) {
    q.append();
    q.field("nuplconta").setString(nuplconta);
    q.field("vlrateio").setCurrency(reais(valor));
    q.post();
  }
  // The stored values of the source's rows, in key order.
  std::vector<std::string> valores(const std::string& coluna, std::int32_t codigo) {
    db::Query q(conn);
    q.open("select vlrateio from rateio where cdempresa=1 and " + coluna + "=" + std::to_string(codigo) +
           " order by cdrateio");
    std::vector<std::string> v;
    for (q.first(); !q.eof(); q.next()) v.push_back(q.field("vlrateio").asCurrency().toString());
    return v;
  }
  std::string coluna(const std::string& sql) { return getStr(sql); }
};

}  // namespace orvane::accountingtest
