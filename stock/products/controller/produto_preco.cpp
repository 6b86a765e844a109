// The price of a document line: customer type, customer, contracts, grades.
#include <cmath>

#include "persistence/rotina/retornasql.h"
#include "stock/products/controller/produto.h"
#include "stock/products/controller/produto_impl.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::stock {

namespace db = platform::db;
using persistence::TGetSQL;
using namespace produto_impl;

namespace {

// The currency value of price × (1 + markup / 100), four decimals, ties to even.
core::Currency comMarkup(core::Currency preco, double markup) {
  // The sum is done on the raw integer, whose unit is 0.0001. A price of 10.00 (raw 100000) with a
  // markup of 12.5 gives 112500, that is 11.25.
  const long double v = static_cast<long double>(preco.raw()) * (1.0L + static_cast<long double>(markup) / 100.0L);
  long double inteiro = std::floor(v);
  const long double resto = v - inteiro;
  constexpr long double eps = 1e-9L;
  // The tolerance lets a half that binary arithmetic leaves slightly off still count as a tie. Raw
  // 5 with 10% is 5.5 and goes to 6; raw 15 with 10% is 16.5 and stays at 16. As floor rounds
  // down, resto is never negative, so negative values follow the same rule.
  if (resto > 0.5L + eps || (std::fabs(resto - 0.5L) <= eps && std::fmod(inteiro, 2.0L) != 0)) inteiro += 1;
  return core::Currency::fromRaw(static_cast<std::int64_t>(inteiro));
}

// The value of the first band holding the quantity, or null when none does.
core::Value faixa(const std::string& tabela, const std::string& chave, std::int64_t codigo,
                  std::int32_t cdtpgradevalor, double qtitem) {
  // Both ends of a band belong to it. Where bands overlap, the one that starts lowest wins, then
  // the one that ends lowest: with bands 1-10 and 10-20, a quantity of 10 takes the first. A
  // cdtpgradevalor of 0 adds no filter, so bands of every type compete.
  std::string sql = "select first 1 vlgradevalor from " + tabela + " where cdempresa=:e and " + chave +
                    "=:c and nufaixainicial<=:q and nufaixafinal>=:q";
  db::Params p{{"e", E()}, {"c", codigo}, {"q", qtitem}};
  if (cdtpgradevalor != 0) {
    sql += " and cdtpgradevalor=:t";
    p.add("t", std::int64_t{cdtpgradevalor});
  }
  sql += " order by nufaixainicial, nufaixafinal";
  return TGetSQL::scalar(sql, p);
}

// The driver's value may arrive as a currency, a double or an integer. Null, meaning no band, and
// any other type become zero.
core::Currency valor(const core::Value& v) {
  if (core::isNull(v)) return {};
  if (const auto* c = std::get_if<core::Currency>(&v)) return *c;
  if (const auto* d = std::get_if<double>(&v)) return core::Currency::fromDouble(*d);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return core::Currency::fromUnits(*i);
  return {};
}

// A grade type, or a grade on the product, makes the band's answer final: with no band for the
// quantity the price is zero, not the sale price. Only a product with neither falls back from its
// own bands to the wholesale or sale price.
core::Currency precoTabela(TProduto& p, std::int32_t cdtpgradevalor, double qtitem, std::int32_t acdunidade) {
  if (cdtpgradevalor != 0) {
    if (p.cdgrade != 0) return valor(faixa("itgrade", "cdgrade", p.cdgrade, cdtpgradevalor, qtitem));
    return valor(faixa("itgradevalor", "cdproduto", p.cdproduto, cdtpgradevalor, qtitem));
  }
  if (p.cdgrade != 0) return valor(faixa("itgrade", "cdgrade", p.cdgrade, 0, qtitem));
  const core::Currency proprio = valor(faixa("itgradevalor", "cdproduto", p.cdproduto, 0, qtitem));
  if (proprio > core::Currency()) return proprio;
  // The test against 0 keeps a line without a unit from matching a product without a second unit
  // and so taking the wholesale price.
  if (acdunidade != 0 && acdunidade == p.cdunidade2) return p.vlatacado;
  return p.vlvenda;
}

// Step 2: the customer-type prices.
core::Currency precoTipoCliente(TProduto& p, std::int64_t cliente) {
  // The sources go from the most specific to the most general: the product's price for the
  // customer's type, the group's markup for that type, the type's own markup, then the type's
  // choice between wholesale and sale price.
  const db::Params pc{{"e", E()}, {"p", std::int64_t{p.cdproduto}}, {"c", cliente}};
  const core::Currency proprio = TGetSQL::getCurr(
      "select first 1 produtotpcliente.vlvenda from produtotpcliente inner join cliente on "
      "cliente.cdempresa=produtotpcliente.cdempresa and cliente.cdtpcliente=produtotpcliente.cdtpcliente where "
      "produtotpcliente.cdempresa=:e and produtotpcliente.cdproduto=:p and cliente.cdcliente=:c "
      "order by produtotpcliente.cdprodutotpcliente",
      pc);
  if (proprio > core::Currency()) return proprio;
  double markup = TGetSQL::getDouble(
      "select first 1 grupotpcliente.prvenda from grupotpcliente inner join cliente on "
      "cliente.cdempresa=grupotpcliente.cdempresa and cliente.cdtpcliente=grupotpcliente.cdtpcliente where "
      "grupotpcliente.cdempresa=:e and grupotpcliente.cdgrupo=:g and cliente.cdcliente=:c",
      {{"e", E()}, {"g", std::int64_t{p.cdgrupo}}, {"c", cliente}});
  const db::Params tc{{"e", E()}, {"c", cliente}};
  const std::string tipo =
      " from tpcliente inner join cliente on cliente.cdempresa=tpcliente.cdempresa and "
      "cliente.cdtpcliente=tpcliente.cdtpcliente where cliente.cdempresa=:e and cliente.cdcliente=:c";
  // A markup of 0 counts as not set and passes on to the next source. A negative one is set and
  // lowers the sale price.
  if (markup == 0) markup = TGetSQL::getDouble("select first 1 tpcliente.prvenda" + tipo, tc);
  if (markup != 0) return comMarkup(p.vlvenda, markup);
  if (TGetSQL::getStr("select first 1 tpcliente.bovlatacado" + tipo, tc) == "S") return p.vlatacado;
  return p.vlvenda;
}

}  // namespace

core::Currency TControllerProduto::GetValorGrade(TProduto& aproduto, std::int32_t cdtpgradevalor,
                                                 const std::string& cdcliente, double qtitem,
                                                 std::int32_t acdunidade) {
  if (aproduto.cdproduto == 0) return {};
  // Text that is not all digits gives -1, so it is priced as a line without a customer, just like
  // code 0.
  const std::int64_t cliente = codigoInteiro(cdcliente);
  const bool temCliente = cliente > 0;
  const auto& tipos = listasProdutos().tpproduto;
  // For these product types the customer type settles the price alone: the customer's own prices,
  // the contracts, the grade type and the quantity are not looked at.
  if (temCliente && !tipos.bogradevalor(aproduto.cdtpproduto) && tipos.botpcliente(aproduto.cdtpproduto))
    return precoTipoCliente(aproduto, cliente);
  if (temCliente) {
    const db::Params pc{{"e", E()}, {"p", std::int64_t{aproduto.cdproduto}}, {"c", cliente}};
    // The two queries built on this tail must read the same row, so they share its order; the
    // fixed price and the grade then belong to the same entry.
    const std::string doCliente =
        " from itclienteproduto where cdempresa=:e and cdproduto=:p and cdcliente=:c order by cditclienteproduto";
    const core::Currency fixo = TGetSQL::getCurr("select first 1 vlvenda" + doCliente, pc);
    if (!fixo.isZero()) return fixo;
    const std::int64_t grade = TGetSQL::getInt("select first 1 cdgrade" + doCliente, pc);
    // The customer's grade is final too: a quantity outside its bands gives zero and the contracts
    // are not tried.
    if (grade != 0) return valor(faixa("itgrade", "cdgrade", grade, 0, qtitem));
    const core::Currency contrato = TGetSQL::getCurr(
        "select first 1 itcontrato.vlunitario from itcontrato inner join contrato on "
        "contrato.cdempresa=itcontrato.cdempresa and contrato.cdcontrato=itcontrato.cdcontrato inner join "
        "stcontrato on stcontrato.cdempresa=contrato.cdempresa and stcontrato.cdstcontrato=contrato.cdstcontrato "
        "where itcontrato.cdempresa=:e and itcontrato.cdproduto=:p and contrato.cdcliente=:c and "
        "stcontrato.bogerarinfo='S' order by contrato.cdcontrato, itcontrato.cditcontrato",
        pc);
    if (!contrato.isZero()) return contrato;
    // Tried after the customer's own contracts: the contract named on the customer's record,
    // whoever it was made out to. A zero price here falls through to the price table.
    const core::Currency vinculado = TGetSQL::getCurr(
        "select first 1 itcontrato.vlunitario from itcontrato inner join cliente on "
        "cliente.cdempresa=itcontrato.cdempresa and cliente.cdcontrato=itcontrato.cdcontrato "
        "where itcontrato.cdempresa=:e and itcontrato.cdproduto=:p and cliente.cdcliente=:c "
        "order by itcontrato.cditcontrato",
        pc);
    if (!vinculado.isZero()) return vinculado;
  }
  return precoTabela(aproduto, cdtpgradevalor, qtitem, acdunidade);
}

}  // namespace orvane::stock
