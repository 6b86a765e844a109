#pragma once
// The product-rules session with the stock documents a test writes by hand:
// CFOPs, goods receipts, invoices of both kinds, moves with their items,
// history rows, fiscal books and the company's stock settings.
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/text.h"
#include "stock/moves/orm/valores.h"
#include "tests/stock/products/regras_fixture.h"

namespace orvane::stock::teste {

// CFOPs of the fixture: 1 moves stock, 2 moves stock and carries its cost,
// 3 does not move stock, 4 moves stock of other parties.
inline constexpr std::int32_t kCfopEstoque = 1, kCfopCusto = 2, kCfopSemEstoque = 3, kCfopTerceiro = 4;

class EstoqueFixture : public RegrasFixture {
 protected:
  void preparar(db::Connection& c) override {
    db::runScript(c, R"(
      INSERT INTO cfop (cdcfop, boestoque, bocustomedio, boestoqueterceiro) VALUES (1, 'S', 'N', 'N');
      INSERT INTO cfop (cdcfop, boestoque, bocustomedio, boestoqueterceiro) VALUES (2, 'S', 'S', 'N');
      INSERT INTO cfop (cdcfop, boestoque, bocustomedio, boestoqueterceiro) VALUES (3, 'N', 'N', 'N');
      INSERT INTO cfop (cdcfop, boestoque, bocustomedio, boestoqueterceiro) VALUES (4, 'N', 'N', 'S');
      INSERT INTO tpentrada (cdempresa, cdtpentrada) VALUES (1, 1);
      INSERT INTO tpsaida (cdempresa, cdtpsaida, tpentsai) VALUES (1, 1, 'S');
      INSERT INTO tpsaida (cdempresa, cdtpsaida, tpentsai) VALUES (1, 2, 'E');
    )");
  }

  static core::Date dia(int d, int m = 3, int a = 2026) { return core::Date::fromCivil(a, m, d); }

  // A stock product of type 1 (keeps stock) with the given stock.
  void produto(std::int32_t cd, const std::string& nome = "PRODUTO", double qtestoque = 0) {
    TProduto p = novo(cd, nome);
    p.qtestoque = qtestoque;
    gravar(p);
  }
  double qtestoque(std::int32_t cd) {
    return persistence::TGetSQL::getDouble("select qtestoque from produto where cdempresa=1 and cdproduto=:p",
                                           {{"p", cd}});
  }

  struct Item {
    std::int32_t codigo;
    std::int32_t cdproduto;
    double qtitem;
    double valor = 0;  // receipt: real cost; invoice: real cost; move: unit value
    std::int32_t cdcfop = kCfopEstoque;
    double vltotal = 0;  // moves only
    std::int32_t cditlote = 0;
  };

  void entrada(std::int32_t cd, core::Date d, const std::vector<Item>& itens, std::int64_t fornecedor = 0,
               std::int64_t cliente = 0) {
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdtpentrada, dtemissao, dtsaida, cdfornecedor, "
         "cdcliente) values (1, :c, :n, 1, :d, :d, :f, :cl)",
         {{"c", cd}, {"n", core::formatInt(cd)}, {"d", d}, {"f", fornecedor}, {"cl", cliente}});
    for (const Item& i : itens)
      exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vlunitario, "
           "vlcustoreal) values (1, :i, :c, :p, :f, :q, :u, :v)",
           {{"i", i.codigo}, {"c", cd}, {"p", i.cdproduto}, {"f", i.cdcfop}, {"q", i.qtitem},
            {"u", i.qtitem != 0 ? i.valor / i.qtitem : 0.0}, {"v", i.valor}});
  }

  // An invoice of the kind "E" or "S" (its type 1 is an exit, 2 an entry).
  void saida(std::int32_t cd, const std::string& tpentsai, core::Date d, const std::vector<Item>& itens,
             const std::string& extra = "", std::int64_t cliente = 0, std::int64_t fornecedor = 0,
             std::int32_t cdtpsaida = 0) {
    if (cdtpsaida == 0) cdtpsaida = tpentsai == "E" ? 2 : 1;
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdtpsaida, tpentsai, dtemissao, dtsaida, cdcliente, "
         "cdfornecedor) values (1, :c, :n, :t, :k, :d, :d, :cl, :f)",
         {{"c", cd}, {"n", core::formatInt(cd)}, {"t", cdtpsaida}, {"k", tpentsai}, {"d", d}, {"cl", cliente},
          {"f", fornecedor}});
    if (!extra.empty()) exec("update saida set " + extra + " where cdempresa=1 and cdsaida=:c", {{"c", cd}});
    for (const Item& i : itens)
      exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, vlunitario, "
           "vlcustoreal) values (1, :i, :c, :p, :f, :q, :u, :v)",
           {{"i", i.codigo}, {"c", cd}, {"p", i.cdproduto}, {"f", i.cdcfop}, {"q", i.qtitem},
            {"u", i.qtitem != 0 ? i.valor / i.qtitem : 0.0}, {"v", i.valor}});
  }

  // A move of the type written straight into the tables (the triggers keep the stock).
  void movto(std::int32_t cd, std::int32_t cdtpmovto, core::Date d, const std::vector<Item>& itens,
             std::int32_t cdordproducao = 0) {
    exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao) values (1, :c, :t, :d, :o)",
         {{"c", cd}, {"t", cdtpmovto}, {"d", d}, {"o", cdordproducao}});
    for (const Item& i : itens)
      exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, vlunitario, vltotal, cditlote) "
           "values (1, :i, :c, :p, :q, :u, :t, :l)",
           {{"i", i.codigo}, {"c", cd}, {"p", i.cdproduto}, {"q", i.qtitem}, {"u", i.valor}, {"t", i.vltotal},
            {"l", i.cditlote}});
  }

  void historico(std::int32_t cd, core::Date d, double qt, double custo = 0, double saldo = 0) {
    exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) "
         "values (1, :p, :d, :q, :c, :s)",
         {{"p", cd}, {"d", d}, {"q", qt}, {"c", custo}, {"s", saldo}});
  }

  // The rows of a query in its order, the columns of a row joined by `coluna`
  // and the rows by `linha`: dates as dd/mm, numbers in their shortest form
  // (NULL as 0), texts as they are.
  std::string linhas(const std::string& sql, const db::Params& p = {}, const std::string& linha = " ",
                     const std::string& coluna = ":") {
    std::string t;
    db::Transaction tr(conn, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.setAll(p);
    st.execute();
    const int n = static_cast<int>(st.columns().size());
    for (bool primeira = true; st.fetch(); primeira = false) {
      if (!primeira) t += linha;
      for (int i = 0; i < n; ++i) t += (i ? coluna : std::string()) + texto(st.value(i));
    }
    return t;
  }
  static std::string texto(const core::Value& v) {
    if (auto* d = std::get_if<core::Date>(&v)) return core::displayDate(*d).substr(0, 5);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return core::formatDouble(numero(v));
  }
  // The product's average-cost history: "dd/mm quantity cost value" a day.
  std::string historicoDe(std::int32_t p) {
    return linhas("select dthistorico, qtestoque, vlcustomedio, vlsaldovalor from hcustomedio where cdempresa=1 "
                  "and cdproduto=:p order by dthistorico",
                  {{"p", p}}, " | ", " ");
  }

  // The texts of the messages shown so far, each followed by "|".
  std::string mensagens() {
    std::string t;
    for (const auto& m : person.messages()) t += m.text + "|";
    return t;
  }

  void livroFiscal(std::int32_t cd, core::Date fim) {
    exec("insert into lp1a (cdempresa, cdlp1a, dtfinal) values (1, :c, :d)", {{"c", cd}, {"d", fim}});
  }
  void empresa(const std::string& atribuicoes) { exec("update empresa set " + atribuicoes + " where cdempresa=1"); }
};

}  // namespace orvane::stock::teste
