/*
 * Fills and checks the tax side of an invoice item: situations and rates from a tax rule, required
 * fields, the order number, and the ICMS, INSS, IPI and ISS amounts. The calculations overwrite
 * the item in place from its quantity, price and charges, so those have to be set first. IPI has
 * to be worked out before ICMS, whose base can include `vlipi`. A tax that does not apply gets its
 * rate, base and value set to zero, so no old amounts remain.
 */
#include "invoicing/invoices/model/itsaida.h"

#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"
#include "fiscal/taxrules/model/regrast.h"
#include "persistence/rotina/retornasql.h"
#include "session/classe/sessao.h"
#include "persistence/sessioncontext.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

// Works on the total less the discount: 100 less 10 at an ICMS rate of 18 gives a base of 90 and a
// value of 16.20. A rate of 0 zeroes the ICMS base too, while the PIS and COFINS bases keep the
// 90.
void TModelItSaida::ConfigurarRegraST(TITSaida& item) {
  const stock::TProduto& p = item.Lerproduto();
  const core::Currency base = item.vltotal - item.vldesconto;
  auto valor = [&](double aliquota) { return moeda(base.toDouble() * aliquota / 100); };
  fiscal::TRegrastRecord regra;
  if (!fiscal::TModelRegraSt::get_cdregrast(item.cdproduto).empty() &&
      fiscal::TModelRegraSt::Set_RegraST(item.cdproduto, item.cdcfop, regra)) {
    item.nusticms = regra.nusticms;
    item.alicms = regra.alicms;
    item.vlbaseicms = item.alicms != 0 ? base : core::Currency();
    item.vlicms = item.alicms != 0 ? valor(item.alicms) : core::Currency();
    item.nustpis = regra.nustpis;
    item.alpis = regra.alpis;
    item.vlbasepis = base;
    item.vlpis = valor(item.alpis);
    item.nustcofins = regra.nustcofins;
    item.alcofins = regra.alcofins;
    item.vlbasecofins = base;
    item.vlcofins = valor(item.alcofins);
    return;
  }
  // Reached when the product has no rule code or the rule gives nothing for this CFOP. Only the
  // ICMS situation is then derived from the product; the ICMS rate and amounts stay as they are.
  app::TSessao* sessao = app::TSessao::instance();
  if (!sessao) throw std::logic_error("the item's tax situations need a session");
  item.nusticms = fiscal::getsticms(*sessao, p.nusticms);
  item.nustpis = item.nustcofins = "99";
  item.alpis = item.alcofins = 0;
  item.vlbasepis = item.vlpis = item.vlbasecofins = item.vlcofins = core::Currency();
}

// Reports through the session's messages and `nmcampo` instead of throwing; an empty `nmcampo` on
// return means that no check failed.
void TModelItSaida::consistir(TITSaida& item, const std::string& bolocacao, std::string& nmcampo,
                              std::int32_t cdnfefinalidade) {
  item.Lerproduto();
  core::Interaction& pessoa = persistence::session().interaction();
  auto falha = [&](const std::string& texto, const char* campo) {
    pessoa.inform(texto);
    nmcampo = campo;
  };
  auto obrigatorio = [&](const char* nome, const char* campo) {
    falha(std::string(nome) + " é um campo obrigatório.", campo);
  };
  nmcampo.clear();
  // This chain reports just the first missing field, but the three checks after it run regardless,
  // and each failure overwrites `nmcampo`. An item with no CFOP and different PIS and COFINS
  // situations gives two messages and ends with "nustpis".
  if (bolocacao == "S" && item.cdlocacao == 0)
    obrigatorio("código da locação", "cdlocacao");
  else if (item.cdcfop == 0)
    obrigatorio("código do cfop", "cdcfop");
  else if (item.cddigitado.empty())
    obrigatorio("código do produto", "cddigitado");
  else if (item.qtitem == 0 && cdnfefinalidade != 3)
    obrigatorio("quantidade", "qtitem");
  if (item.vlunitario < 0) falha("Valor unitário negativo!", "vlunitario");
  if (item.vipidevol > core::Currency() && item.pdevol <= 0)
    falha("% de IPI Devolução não poder ser zero quando o valor do IPI Devolução estiver preenchido!", "vipidevol");
  if (item.nustpis != item.nustcofins) falha("Situação Tributária do PIS e COFINS estão diferentes.", "nustpis");
}

double TModelItSaida::ObterPrTotalTributo(TITSaida& item) {
  const stock::TProduto& p = item.Lerproduto();
  return stock::TControllerProduto::ObterPrtotaltributo(item.cdcfop, p.nuclfiscal, p.cdorigem);
}

}  // namespace orvane::invoicing

namespace orvane::invoicing {

// The checks go from existence to status to customer, and the first failure throws. Both status
// flags have to be "S", so one alone refuses the order. The result is the order's `cdpedido`, not
// the number that was typed.
std::int32_t TModelItSaida::ConsistirNuPedido(const std::string& nupedido, std::int64_t cdcliente) {
  const std::int64_t empresa = persistence::session().cdempresa();
  const platform::db::Params p{{"e", empresa}, {"n", nupedido}};
  const std::int64_t cdpedido =
      persistence::TGetSQL::getInt("select cdpedido from pedido where cdempresa = :e and nupedido = :n", p);
  if (cdpedido == 0) throw core::ValidationError("Código " + nupedido + " inexistente na tabela PEDIDO");
  const platform::db::Params q{{"e", empresa}, {"c", cdpedido}};
  const std::string geraInfo = persistence::TGetSQL::getStr(
      "select st.bogerarinfo from pedido p join stpedido st on st.cdempresa = p.cdempresa and "
      "st.cdstpedido = p.cdstpedido where p.cdempresa = :e and p.cdpedido = :c", q);
  const std::string geraSaida = persistence::TGetSQL::getStr(
      "select st.bogerarsaida from pedido p join stpedido st on st.cdempresa = p.cdempresa and "
      "st.cdstpedido = p.cdstpedido where p.cdempresa = :e and p.cdpedido = :c", q);
  if (geraInfo != "S" || geraSaida != "S") {
    const std::string status = persistence::TGetSQL::getStr(
        "select st.nmstpedido from pedido p join stpedido st on st.cdempresa = p.cdempresa and "
        "st.cdstpedido = p.cdstpedido where p.cdempresa = :e and p.cdpedido = :c", q);
    throw core::ValidationError("Pedido " + nupedido + " não pode ser utilizado na Nota Fiscal.\rPedido se encontra no "
                                "status " + status + ".\rDigite outro número de pedido.");
  }
  if (persistence::TGetSQL::getInt("select cdcliente from pedido where cdempresa = :e and cdpedido = :c", q) !=
      cdcliente)
    throw core::ValidationError("Pedido " + nupedido +
                                " não pertence ao cliente da nota fiscal.\rDigite outro número de pedido.");
  return static_cast<std::int32_t>(cdpedido);
}

namespace {

using core::Currency;

// `base` × `taxa` / 100 at four decimals.
Currency percentual(Currency base, double taxa) { return moeda(base.toDouble() * taxa / 100); }
// `qtitem` × `vlunitario` at four decimals.
Currency valorItem(const TITSaida& item) { return moeda(item.qtitem * item.vlunitario); }
bool servico(TITSaida& item) { return stock::listasProdutos().tpproduto.boservico(item.Lerproduto().cdtpproduto); }

}  // namespace

// With a total of 100, a discount of 10, freight of 5 and no other charges the base is 95. A
// reduction of 10 takes off 9.50 and leaves 85.50; at a rate of 18 the value is 15.39, and the
// untaxed part is 9.50.
void TModelItSaida::CalcularICMS(TITSaida& item, const std::string& boicms, std::int32_t regime,
                                 const std::string& boarredondar, const std::string& boicmsoutdespesareembolso) {
  if (!sim(boicms) || item.alicms <= 0 || regime == 2) {
    item.alicms = 0;
    item.vlicms = item.vlbaseicms = item.vlbaseicmsoriginal = item.vlbaseicmsntributavel = kZero;
    return;
  }
  Currency a = item.vltotal - item.vldesconto + item.vlseguro + item.vlfrete;
  if (!sim(boicmsoutdespesareembolso)) a += item.vloutdespesa;
  if (sim(item.boipibcicms)) a += item.vlipi;
  // An adjusted base is kept as it stands, with no charges added and no reduction; the untaxed
  // part and the value are still worked out from it.
  if (!sim(item.bobaseicmsajuste)) {
    a = arredondar(a, boarredondar);
    item.vlbaseicmsoriginal = a;
    if (item.alicmsred > 0) {
      item.vlbaseicmsred = a - arredondar(percentual(a, item.alicmsred), boarredondar);
      a = item.vlbaseicmsred;
    }
    item.vlbaseicms = a;
  } else {
    a = item.vlbaseicms;
  }
  item.vlbaseicmsntributavel = item.vlbaseicmsoriginal - item.vlbaseicms;
  // A value typed on the item does not hold here: it is always worked out.
  item.vlicms = arredondar(percentual(a, item.alicms), boarredondar);
}

// Either the flag or a service product is enough. The discount plays no part: 3 × 100 at a rate of
// 11 gives a base of 300 and a value of 33.
void TModelItSaida::CalcularINSS(TITSaida& item, const std::string& boinss, const std::string& boarredondar) {
  if (sim(boinss) || servico(item)) {
    if (item.alinss != 0) {
      item.vlinss = arredondar(moeda(item.alinss * item.qtitem * item.vlunitario / 100), boarredondar);
      item.vlbaseinss = valorItem(item);
    } else {
      item.vlinss = item.vlbaseinss = kZero;
    }
    return;
  }
  item.alinss = 0;
  item.vlinss = item.vlbaseinss = kZero;
}

void TModelItSaida::CalcularIPI(TITSaida& item, const std::string& boipi, core::Date dtemissao,
                                core::Date dtvalidadesuframa, const std::string& cdsuframa, const std::string& tppessoa,
                                const std::string& boarredondar, const std::string& boipicliente) {
  if (!sim(boipi) || servico(item)) {
    item.alipi = 0;
    item.vlipi = item.vlbaseipi = kZero;
    return;
  }
  // An adjusted base skips the exemption tests as well, so the rate stays and the value at the end
  // comes from the kept base.
  if (!sim(item.bobaseipiajuste)) {
    const std::string suframa = core::trimBlanks(cdsuframa);
    // All the conditions have to hold together. A blank or "0" registration does not exempt, and
    // one that expires on the issue date still does.
    const bool isento = tppessoa == "CLIENTE" && !suframa.empty() && suframa != "0" &&
                        !(dtvalidadesuframa < dtemissao) && sim(boipicliente);
    if (item.alipi <= 0) {
      item.vlipi = item.vlbaseipi = kZero;
    } else if (isento || (!item.nustipi.empty() && !sessionLists().Stipi().boaliquota(item.nustipi))) {
      item.alipi = 0;
      item.vlipi = item.vlbaseipi = kZero;
    } else {
      // The discount is not taken off: 2 × 50 with 10 of freight and a discount of 20 still gives
      // 110, and 5.50 of IPI at a rate of 5.
      item.vlbaseipi =
          arredondar(valorItem(item) + item.vlfrete + item.vloutdespesa + item.vlseguro, boarredondar);
    }
  }
  item.vlipi = arredondar(percentual(item.vlbaseipi, item.alipi), boarredondar);
}

// Unlike INSS, this needs both the flag and a service product. The value is taken straight from
// quantity, price and rate, so the rounding of `vlbaseiss` to four decimals does not enter it.
void TModelItSaida::CalcularISS(TITSaida& item, const std::string& boarredondar, const std::string& boiss) {
  if (sim(boiss) && servico(item)) {
    if (item.aliss != 0) {
      item.vliss = arredondar(moeda(item.aliss * item.qtitem * item.vlunitario / 100), boarredondar);
      item.vlbaseiss = valorItem(item);
    } else {
      item.vliss = item.vlbaseiss = kZero;
    }
    return;
  }
  item.aliss = 0;
  item.vliss = item.vlbaseiss = kZero;
}

}  // namespace orvane::invoicing
