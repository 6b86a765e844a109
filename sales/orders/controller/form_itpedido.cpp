// The pricing of an item row of the sales-order form while it is typed: the
// product by its code with its price chain (multiple, price list, term price,
// grade price with the terms' surcharge, collection type, price type), the
// quantity with its multiple and dimensions, the unit price's floors, the
// total by the cents rounding, discounts with their approval above the
// product's maximum, surcharges and the tax rates that change the total.
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "session/classe/sessao.h"
#include "session/rotina/numbermask.h"
#include "session/rotina/rotinas.h"
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/model/regrast.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/representatives/model/representante.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "production/orders/model/ordproducao.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/pricelists/model/lista_preco.h"
#include "sales/pricelists/orm/listapreco.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/produto.h"

namespace orvane::sales {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

using campos::inteiro;
using campos::moeda;
using campos::num;
using campos::vazio;

namespace {


// A number as the system writes it in texts: no trailing zeros, '.' decimal.
std::string texto(double v) { return core::formatDouble(v); }

bool produtoDe(stock::TProduto& p, std::int64_t cd) {
  return cd != 0 && p.Select(session().cdempresa(), cd);
}

}  // namespace

// The state and tax-regime class of the header's customer, as the screen
// order holds it (read again when the header names another one); those of an
// empty customer when the header names none.
std::pair<std::int32_t, std::int32_t> TControllerFormPedido::ufRegimeDoCliente() {
  masterdata::TCliente& c = ftela.ftela.cliente();
  const std::int64_t cd = inteiro(ds_.qry, "cdcliente");
  if (cd != 0 && (c.cdcliente == cd || c.Select(session().cdempresa(), cd))) return {c.cduf, c.obtertpregime()};
  const masterdata::TCliente nenhum;
  return {nenhum.cduf, nenhum.obtertpregime()};
}

bool TControllerFormPedido::calado(const std::string& campo) const { return calados_.count(campo) > 0; }

namespace {

// Cents with a half cent going to the even neighbour.
double centavosPar(long double v) {
  const long double c = v * 100.0L;
  long double inteiro = std::floor(c);
  const long double resto = c - inteiro;
  constexpr long double eps = 1e-9L;
  if (resto > 0.5L + eps || (std::fabs(resto - 0.5L) <= eps && std::fmod(inteiro, 2.0L) != 0)) inteiro += 1;
  return static_cast<double>(inteiro / 100.0L);
}

std::string dataTexto(core::Date d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

}  // namespace

// The row as it is posted: its checks in order, the delivery date, IPI and ISS.
void TControllerFormPedido::itpedidoBeforePost(db::Dataset& i) {
  const TTPPedido& t = ftela.ftela.tppedido;
  auto obrigatorio = [this](const char* controle, const char* nome) {
    if (tela_.has("tbsProduto")) tela_.setFocus("tbsProduto");
    recusar(controle, std::string(nome) + " é um campo obrigatório.");
  };
  if (t.bocotacaoitem == "S" && t.bocotacaoitemobrigatorio == "S" && vazio(i, "nucotacao"))
    obrigatorio("tbv", "número da ordem de compra");
  if (i.field("cddigitado").isNull() || core::trimBlanks(i.field("cddigitado").asString()).empty())
    obrigatorio("tbv", "código do produto");
  if (moeda(i, "vlunitario").isZero() && t.boitemvlunitariozerado != "S")
    recusar("tbv", "Valor unitário não pode ser zero.\rAltere o valor para poder continuar.");
  if (i.hasField("cdorcamento") && vazio(i, "cdorcamento") && t.boorcamentoobrigatorio == "S" && t.boorcamento == "S")
    obrigatorio("tbv", "código do orçamento");
  stock::TProduto p;
  if (produtoDe(p, inteiro(i, "cdproduto")) && p.qtminimopedido > 0 && p.qtminimopedido > num(i, "qtitem"))
    recusar("tbv", "Quantidade abaixo da quantidade mínima para o pedido (" + texto(p.qtminimopedido) + ").");
  if (t.bodtprventregaitem == "S" && i.field("dtprventrega").isNull() && !ds_.qry.field("dtprventrega").isNull())
    i.field("dtprventrega").setDate(ds_.qry.field("dtprventrega").asDate());
  if (!i.field("dtprventrega").isNull() && !ds_.qry.field("dtemissao").isNull() &&
      ds_.qry.field("dtemissao").asDate() > i.field("dtprventrega").asDate()) {
    const std::string nome = i.hasField("nmproduto") ? i.field("nmproduto").asString() : p.nmproduto;
    recusar("tbv", "Data de previsão de entrega " + dataTexto(i.field("dtprventrega").asDate()) + " " + " do produto " +
                       i.field("cddigitado").asString() + " - " + nome + "\r" +
                       "não pode ser menor do que a data de emissão " +
                       dataTexto(ds_.qry.field("dtemissao").asDate()) + ".");
  }
  const long double total = static_cast<long double>(moeda(i, "vltotal").toDouble());
  const long double frete = static_cast<long double>(moeda(i, "vlfrete").toDouble());
  const long double aliquota = std::round(static_cast<long double>(num(i, "alipi")) * 10000.0L) / 10000.0L;
  const double ipi = centavosPar((total + frete) * aliquota / 100.0L);
  i.field("vlipi").setCurrency(Currency::fromDouble(ipi));
  i.field("vltotalcipi").setCurrency(Currency::fromDouble(static_cast<double>(total) + ipi));
  if (t.boiss == "S")
    i.field("vliss").setCurrency(
        Currency::fromDouble(std::round(static_cast<double>(total) * num(i, "aliss") / 100.0 * 10000.0) / 10000.0));
  ui::TRegistro::set_update(i);
}

void TControllerFormPedido::CalcularTotalItem() {
  db::Query& i = ds_.qryitpedido;
  const double v = app::TXRotinas::roundzv(num(i, "qtitem") * moeda(i, "vlunitario").toDouble(), true, false);
  i.field("vltotal").setCurrency(Currency::fromDouble(v));
}

void TControllerFormPedido::ConsistirMultiploItem() {
  db::Query& i = ds_.qryitpedido;
  stock::TProduto p;
  if (!produtoDe(p, inteiro(i, "cdproduto")) || p.qtmultiplo <= 0) return;
  const double qt = num(i, "qtitem");
  double quociente = qt / p.qtmultiplo;
  if (texto(quociente).find('.') != std::string::npos) quociente = std::trunc(quociente);
  if (texto(quociente * p.qtmultiplo) != texto(qt))
    recusar("tbv", "Prencher produto com quantidade de múltiplo de " + texto(p.qtmultiplo) + ".");
}

void TControllerFormPedido::CalcularDimensaoItem() {
  db::Query& i = ds_.qryitpedido;
  const TTPPedido& t = ftela.ftela.tppedido;
  Silencio s(*this, "qtitem");
  if (t.bometrocubico == "S") {
    i.field("qtmetrocubico")
        .setDouble(num(i, "qtlargura") * num(i, "qtitem") * num(i, "qtcomprimento") * num(i, "qtaltura"));
    return;
  }
  if (t.boitemqtpecamultiplo == "S") {
    i.field("qtitem").setDouble(num(i, "qtmultiplo") * num(i, "qtpeca"));
    // The quantity's own rule stays out; the total follows the new quantity.
    CalcularTotalItem();
    return;
  }
  if (t.bomadeira != "S") return;
  stock::TProduto p;
  if (!produtoDe(p, inteiro(i, "cdproduto"))) return;
  const std::string unidade = core::upperLatin(core::trimBlanks(
      TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u",
                      {{"e", session().cdempresa()}, {"u", p.cdunidade}})));
  const std::string l = texto(num(i, "qtlargura")), c = texto(num(i, "qtcomprimento")),
                    a = texto(num(i, "qtaltura")), pc = texto(num(i, "qtpeca"));
  if (unidade == "M3") {
    i.field("qtitem").setDouble(num(i, "qtlargura") * num(i, "qtcomprimento") * num(i, "qtaltura") * num(i, "qtpeca"));
    i.field("dsformula").setString(l + "x" + c + "x" + a);
  } else if (unidade == "ML") {
    i.field("qtitem").setDouble(num(i, "qtcomprimento") * num(i, "qtpeca"));
    i.field("dsformula").setString(c + "x" + pc);
  } else if (unidade == "M2") {
    i.field("qtitem").setDouble(num(i, "qtlargura") * num(i, "qtcomprimento") * num(i, "qtpeca"));
    i.field("dsformula").setString(l + "x" + c);
  } else {
    return;
  }
  CalcularTotalItem();
}

// The price chain's grade step: the grade price with the terms' surcharge,
// or the term price when the terms are on credit and the type asks for it.
Currency TControllerFormPedido::precoGrade(stock::TProduto& p) {
  db::Query& i = ds_.qryitpedido;
  TPedido& o = ftela.ftela;
  const TTPPedido& t = o.tppedido;
  if (t.boitemprecoprazo == "S" && inteiro(ds_.qry, "cdcondpagto") != 0 && o.condpagto().cdcondpagto != 0 &&
      o.condpagto().isaprazo()) {
    i.field("vlquilo").setCurrency(p.vlprazo);
    i.field("vlunitario").setCurrency(p.vlprazo);
    return p.vlvenda;
  }
  const Currency grade =
      stock::TControllerProduto::GetValorGrade(p, static_cast<std::int32_t>(inteiro(i, "cdtpgradevalor")),
                                               std::to_string(inteiro(ds_.qry, "cdcliente")), num(i, "qtitem"), 0);
  if (!grade.isZero()) {
    const double acrescimo = o.cdcondpagto != 0 ? o.condpagto().pracrescimo : 0;
    const Currency v = Currency::fromDouble(grade.toDouble() + grade.toDouble() * acrescimo / 100.0);
    i.field("vlquilo").setCurrency(v);
    i.field("vlunitario").setCurrency(v);
  }
  return grade;
}

// The sale unit of a row: one of the product's two units, priced for it
// (the wholesale price for the second one).
void TControllerFormPedido::itemUnidade(db::Field&) {
  db::Query& i = ds_.qryitpedido;
  if (!i.hasField("cdunidadeproduto") || !i.hasField("cdunidade2")) return;
  stock::TModelProduto::qrydetailCDUNIDADEValidate(i, "cdunidade");
}

void TControllerFormPedido::itemProduto(db::Field& f) {
  db::Query& i = ds_.qryitpedido;
  TPedido& o = ftela.ftela;
  const TTPPedido& t = o.tppedido;
  if (f.isNull() || core::trimBlanks(f.asString()).empty()) throw core::Abort();
  const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
  if (cd == 0) throw core::Abort();
  stock::TProduto p;
  if (!produtoDe(p, cd)) throw core::ValidationError("Código " + f.asString() + " inexistente na tabela PRODUTO");
  // 1.2 Another product for a row whose production order has entered its
  // product in stock is refused.
  if (p.cdproduto != inteiro(i, "cdproduto") && inteiro(i, "cditpedido") != 0) {
    const std::int64_t op = TGetSQL::getInt(
        "select first 1 cdordproducao from ordproducao where cdempresa=:e and cditpedido=:i order by cdordproducao",
        {{"e", session().cdempresa()}, {"i", inteiro(i, "cditpedido")}});
    if (op != 0 &&
        production::TModelOrdProducao::OrdemProducaoTemEntradaEstoque(static_cast<std::int32_t>(op),
                                                                      session().cdempresa()))
      recusar("tbv", "Não pode alterar o produto do item do pedido\rporque a ordem de produção " + std::to_string(op) +
                         " " + "possui entrada de estoque.");
  }
  // 1.3 Stock for a status that holds it.
  if (p.qtdisponivel <= 0 &&
      TGetSQL::getStr("select boestoquedisponivel from stpedido where cdempresa=:e and cdstpedido=:s",
                      {{"e", session().cdempresa()}, {"s", inteiro(ds_.qry, "cdstpedido")}}) == "S")
    recusar("tbv", "O produto " + f.asString() + " - " + p.nmproduto + "\r" + "não possui estoque disponível.");
  // 1.4 Goods or services.
  const bool servico = TGetSQL::getStr("select boservico from tpproduto where cdempresa=:e and cdtpproduto=:t",
                                       {{"e", session().cdempresa()}, {"t", p.cdtpproduto}}) == "S";
  if (!(t.boiss == "S" && t.boicms == "S")) {
    if (servico && (t.boicms == "S" || t.boipi == "S"))
      recusar("tbv", "Serviço não pode ser lançado em um Pedido que tem ICMS ou IPI.\rSelecione outro produto para "
                     "continuar.");
    if (t.boiss == "S" && !servico) recusar("tbv", "Para este tipo de pedido só é permitido lançar \"SERVIÇO\".");
    if (t.boiss != "S" && servico) recusar("tbv", "Para este tipo de pedido não é permitido lançar \"SERVIÇO\".");
  }
  // 1.5 The product's own checks for an order line.
  stock::TControllerProduto::CheckDados(p, "pedido", t.boitemchecknuclfiscal == "S");
  // 2. The price chain, for another product than the row's.
  if (p.cdproduto != inteiro(i, "cdproduto")) {
    if (p.qtmultiplo > 0) i.field("qtitem").setDouble(p.qtmultiplo);
    TParamAtribuir param;
    param.qry = &ds_.qry;
    param.qrydetail = &i;
    param.produto = &p;
    param.listapreco = &o.listapreco();
    const bool lista = inteiro(ds_.qry, "cdlistapreco") != 0 && TModelListaPreco::AtribuirListaPreco(param);
    if (!lista) {
      Currency venda = p.vlvenda;
      const Currency grade = precoGrade(p);
      if (!grade.isZero()) venda = grade;
      if (t.boitemvlunitariotpcobranca == "S" && !ds_.qry.field("cdtpcobranca").isNull()) {
        const bool avista =
            TGetSQL::getStr("select boavista from tpcobranca where cdempresa=:e and cdtpcobranca=:c",
                            {{"e", session().cdempresa()}, {"c", inteiro(ds_.qry, "cdtpcobranca")}}) == "S";
        i.field("vlunitario").setCurrency(avista ? venda : p.vlprazo);
      }
      if (!ds_.qry.field("cdtppreco").isNull()) {
        switch (inteiro(ds_.qry, "cdtppreco")) {
          case 1: i.field("vlunitario").setCurrency(venda); break;
          case 2: i.field("vlunitario").setCurrency(p.vlatacado); break;
          case 3: i.field("vlunitario").setCurrency(p.vlprazo); break;
          default: break;
        }
      }
    }
    i.field("cdproduto").setInt64(p.cdproduto);
    i.field("nulote").setNull();
    if (p.cdmodbcsticms == 5) i.field("almva").setDouble(p.almva);
  }
  // 3. Product data of the row.
  if (p.qtespessura > 0) {
    i.field("qtaltura").setDouble(p.qtespessura);
    i.field("qtlargura").setDouble(p.qtlargura);
    i.field("qtcomprimento").setDouble(p.qtcomprimento);
  }
  if (i.hasField("nmproduto")) i.field("nmproduto").setString(p.nmproduto);
  // What the row shows of its product, and the multiple its pieces count by.
  auto mostra = [&i](const char* c, auto&& definir) {
    if (i.hasField(c)) definir(i.field(c));
  };
  mostra("qtmultiplo", [&](db::Field c) { c.setDouble(p.qtmultiplo); });
  mostra("vlprazo", [&](db::Field c) { c.setCurrency(p.vlprazo); });
  mostra("nuclfiscal", [&](db::Field c) { c.setString(p.nuclfiscal); });
  mostra("nusticms", [&](db::Field c) { c.setString(p.nusticms); });
  mostra("dsproduto", [&](db::Field c) { c.setString(p.dsproduto); });
  mostra("dstag2", [&](db::Field c) { c.setString(p.dstag2); });
  mostra("qtestoque", [&](db::Field c) { c.setDouble(p.qtestoque); });
  mostra("qtdisponivel", [&](db::Field c) { c.setDouble(p.qtdisponivel); });
  mostra("qtminimopedido", [&](db::Field c) { c.setDouble(p.qtminimopedido); });
  // The product's two units, which the row's sale unit must be one of, and
  // their names.
  if (i.hasField("cdunidadeproduto")) i.field("cdunidadeproduto").setInt64(p.cdunidade);
  if (i.hasField("cdunidade2")) {
    if (p.cdunidade2 != 0)
      i.field("cdunidade2").setInt64(p.cdunidade2);
    else
      i.field("cdunidade2").setNull();
  }
  auto nomeUnidade = [](std::int64_t cd) {
    return TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u",
                           {{"e", session().cdempresa()}, {"u", cd}});
  };
  mostra("nmunidade", [&](db::Field c) { c.setString(nomeUnidade(p.cdunidade)); });
  mostra("nmunidade2", [&](db::Field c) {
    if (p.cdunidade2 != 0) c.setString(nomeUnidade(p.cdunidade2));
    else c.setNull();
  });
  // Lots and medicines by the product's type (the lot grid shows for a medicine).
  for (const char* marca : {"bolote", "bomedicamento"})
    mostra(marca, [&](db::Field c) {
      c.setString(TGetSQL::getStr(std::string("select ") + marca + " from tpproduto where cdempresa=:e and cdtpproduto=:t",
                                  {{"e", session().cdempresa()}, {"t", p.cdtpproduto}}));
    });
  i.field("prdescontomaximo").setDouble(p.prdescontomaximo);
  i.field("alicmsred").setDouble(p.alicmsred);
  i.field("psbruto").setDouble(num(i, "qtitem") * p.psbruto);
  i.field("psliquido").setDouble(num(i, "qtitem") * p.psliquido);
  // 4. Tax rates the order carries: the ICMS rate of the customer's state
  // (its internal rate in the company's state, else the interstate one), then
  // the rates and ST data of the product's tax rule for that state and the
  // customer's tax regime.
  const auto [uf, regime] = ufRegimeDoCliente();
  if (t.boicms == "S" && p.cdtpitem != "09") {
    const app::TSessao* s = app::TSessao::instance();
    i.field("alicms").setDouble(s ? s->empresa.get_aliquota_destino(uf, s->uf) : 0);
  }
  if (t.boipi == "S") i.field("alipi").setDouble(p.alipi);
  if (t.boiss != "S") fiscal::TModelRegraSt::GetRegraSTPedidoOrcamento(i, uf, regime);
  // 5. Commission of the row: without a commission class (the product's, or
  // its group's) the product's rate or the header's; with one, the commission
  // type the class has for the order's representative, at that type's rate.
  i.field("bocomissao").setString(p.bocomissao.empty() ? "N" : p.bocomissao);
  std::int64_t classe = p.cdtpcomissaoproduto;
  if (classe == 0 && p.cdgrupo != 0)
    classe = TGetSQL::getInt("select cdtpcomissaoproduto from grupo where cdempresa=:e and cdgrupo=:g",
                             {{"e", session().cdempresa()}, {"g", std::int64_t{p.cdgrupo}}});
  if (classe == 0) {
    i.field("prcomissao").setDouble(p.bocomissao != "S" ? 0 : p.prcomissao != 0 ? p.prcomissao : num(ds_.qry, "prcomissao"));
  } else {
    const std::int32_t tipo = masterdata::TModelRepresentante::ObterTpComissao(
        static_cast<std::int32_t>(classe), static_cast<std::int32_t>(inteiro(ds_.qry, "cdrepresentante")));
    if (i.hasField("cdtpcomissao")) {
      if (tipo != 0) i.field("cdtpcomissao").setInt64(tipo);
      else i.field("cdtpcomissao").setNull();
    }
    i.field("prcomissao").setDouble(
        tipo == 0 ? 0
                  : TGetSQL::getDouble("select prcomissao from tpcomissao where cdempresa=:e and cdtpcomissao=:t",
                                       {{"e", session().cdempresa()}, {"t", std::int64_t{tipo}}}));
  }
  // 6. The row's account plan and cost centre, where the type and the company
  // keep them per item: the product's sales ones, else the header's (the
  // number's own rule fills the name).
  auto conta = [&](const char* marca, const char* cd, const char* nu, std::int32_t cdProduto,
                   const std::string& nuProduto) {
    if ((std::string(marca) == "boplconta" ? t.boplconta : t.bocntcusto) != "S" ||
        masterdata::opcaoEmpresa(marca) != "S")
      return;
    const bool doProduto = cdProduto > 0;
    const std::int64_t codigo = doProduto ? cdProduto : inteiro(ds_.qry, cd);
    const std::string numero = doProduto ? nuProduto : vazio(ds_.qry, nu) ? "" : ds_.qry.field(nu).asString();
    if (codigo == 0 && numero.empty()) return;
    i.field(cd).setInt64(codigo);
    i.field(nu).setString(numero);
  };
  conta("boplconta", "cdplconta", "nuplconta", p.cdplcontasaida, p.nuplcontasaida);
  conta("bocntcusto", "cdcntcusto", "nucntcusto", p.cdcntcustosaida, p.nucntcustosaida);
  CalcularTotalItem();
}

void TControllerFormPedido::itemQuantidade(db::Field& f) {
  db::Query& i = ds_.qryitpedido;
  const TTPPedido& t = ftela.ftela.tppedido;
  const double qt = f.isNull() ? 0 : f.asDouble();
  if (qt < 0) recusar("tbsProduto", "Quantidade não pode ser NEGATIVO.");
  if (qt == 0 && t.bomadeira != "S") recusar("tbsProduto", "Quantidade não pode ser ZERO.");
  ConsistirMultiploItem();
  // Where the type keeps the unit price, the typed product is checked again
  // and, when it is not the row's product, priced anew for this quantity.
  if (t.boalterarvaloritem != "S" && !vazio(i, "cddigitado")) {
    std::int32_t digitado = 0;
    try {
      digitado = stock::TControllerProduto::CodigoProdutoDigitado(i.field("cddigitado").asString());
    } catch (const core::ValidationError&) {
      // A code that no longer names a product leaves the row's price alone.
    }
    stock::TProduto d;
    if (produtoDe(d, digitado)) {
      stock::TControllerProduto::CheckDados(d, "pedido", t.boitemchecknuclfiscal == "S");
      if (d.cdproduto != inteiro(i, "cdproduto")) precoGrade(d);
    }
  }
  stock::TProduto p;
  if (produtoDe(p, inteiro(i, "cdproduto"))) {
    i.field("psbruto").setDouble(qt * p.psbruto);
    i.field("psliquido").setDouble(qt * p.psliquido);
    if (inteiro(ds_.qry, "cdlistapreco") != 0) {
      TParamAtribuir param;
      param.qry = &ds_.qry;
      param.qrydetail = &i;
      param.produto = &p;
      param.listapreco = &ftela.ftela.listapreco();
      TModelListaPreco::AtribuirListaPreco(param);
    }
  }
  CalcularTotalItem();
  CalcularDimensaoItem();
}

void TControllerFormPedido::itemUnitario(db::Field& f) {
  db::Query& i = ds_.qryitpedido;
  const TTPPedido& t = ftela.ftela.tppedido;
  const Currency v = f.isNull() ? Currency() : f.asCurrency();
  if (v < Currency() && t.boitemvlunitarionegativo != "S")
    recusar("tbsProduto", "Valor unitário não pode ser negativo.\rFavor alterar o valor para poder continuar.");
  stock::TProduto p;
  if (produtoDe(p, inteiro(i, "cdproduto"))) {
    if (t.boitemvlminimo == "S" && p.vlminimo > Currency() && p.vlminimo > v)
      recusar("tbv", "Valor unitário não pode ser menor que o valor mínimo de venda do produto.");
    if (t.boalterarvaloritem == "S" && t.boitemvlunitariomaiorvenda == "S" && v < p.vlvenda)
      recusar("tbv", "Valor unitário não pode ser menor que o valor de venda do produto.");
  }
  CalcularTotalItem();
}

// The product's maximum: above it the discount needs the signature of an
// approver (internal process 9) and is recorded with the approved rate.
void TControllerFormPedido::ConsistirDescontoMaximoItem(double pr, const std::string& campo) {
  db::Query& i = ds_.qryitpedido;
  const TTPPedido& t = ftela.ftela.tppedido;
  const double maximo = num(i, "prdescontomaximo");
  if (t.boitemdescontomaximo != "S" || pr <= num(i, "prdescontoaprovado") || maximo <= 0 || pr <= maximo) return;
  // A product type on promotion: the promotion's rate of the issue date
  // bounds the discount instead, and none (0) falls back to the approval.
  stock::TProduto p;
  if (produtoDe(p, inteiro(i, "cdproduto")) &&
      TGetSQL::getStr("select bodescontopromocional from tpproduto where cdempresa=:e and cdtpproduto=:c",
                      {{"e", session().cdempresa()}, {"c", p.cdtpproduto}}) == "S") {
    const core::Date emissao =
        ds_.qry.field("dtemissao").isNull() ? app::TXDataHora::DtBanco() : ds_.qry.field("dtemissao").asDate();
    const double promo = stock::TModelProduto::PorcentagemDescontoPromocional(p.cdproduto, emissao);
    if (promo > 0) {
      if (promo < pr)
        recusar(campo,
                "Valor do desconto não pode ser maior que a porcentagem de desconto PROMOCIONAL permitido para o "
                "produto (" +
                    app::formatNumber("###,###,##0.000", promo) + " %).");
      return;
    }
  }
  TITPedido item;
  item.Select(i);
  const AprovacaoDesconto a = aprovarDesconto(item, pr);
  if (!a.aprovado) {
    if (!a.recusa.empty()) recusar(campo, a.recusa);
    recusar(campo, "Valor do desconto não pode ser maior que a porcentagem de desconto permitido para o produto (" +
                       app::formatNumber("###,###,##0.000", maximo) + " %).");
  }
  i.field("cdusuariodesconto").setInt64(a.cdusuario);
  i.field("cdcomputadordesconto").setInt64(session().cdcomputador());
  i.field("tsdesconto").setDateTime(app::TXDataHora::tsBanco());
  i.field("prdescontoaprovado").setDouble(pr);
}

void TControllerFormPedido::itemPrDesconto(db::Field& f) {
  db::Query& i = ds_.qryitpedido;
  const double pr = f.isNull() ? 0 : f.asDouble();
  ConsistirDescontoMaximoItem(pr, "tbv");
  Silencio s(*this, "vldesconto");
  i.field("vldesconto").setCurrency(Currency::fromDouble(moeda(i, "vltotal").toDouble() * pr / 100.0));
}

void TControllerFormPedido::itemVlDesconto(db::Field& f) {
  db::Query& i = ds_.qryitpedido;
  const TTPPedido& t = ftela.ftela.tppedido;
  const bool visivel = !colunas_ || colunas_->columnVisible("vldesconto");
  const Currency v = f.isNull() ? Currency() : f.asCurrency();
  const Currency total = moeda(i, "vltotal");
  if (visivel && v > total) {
    if (total < Currency() && t.boitemvlunitarionegativo == "S") return;
    recusar("tbv", "Valor do desconto não pode ser maior do que o valor total do item.\rAltere o valor para poder "
                   "continuar.");
  }
  Silencio s(*this, "prdesconto");
  if (total.isZero()) {
    if (num(i, "prdesconto") != 0) i.field("prdesconto").setDouble(0);
    return;
  }
  if (!visivel) return;
  const double pr = std::round(v.toDouble() * 100.0 / total.toDouble() * 10000.0) / 10000.0;
  ConsistirDescontoMaximoItem(pr, "tbv");
  if (pr != num(i, "prdesconto")) i.field("prdesconto").setDouble(pr);
}

void TControllerFormPedido::itemPrAcrescimo(db::Field& f) {
  db::Query& i = ds_.qryitpedido;
  const double pr = f.isNull() ? 0 : f.asDouble();
  i.field("vlacrescimo").setCurrency(Currency::fromDouble(moeda(i, "vltotal").toDouble() * pr / 100.0));
}

void TControllerFormPedido::itemVlAcrescimo(db::Field& f) {
  db::Query& i = ds_.qryitpedido;
  const TTPPedido& t = ftela.ftela.tppedido;
  const bool visivel = !colunas_ || colunas_->columnVisible("vlacrescimo");
  const Currency v = f.isNull() ? Currency() : f.asCurrency();
  const Currency total = moeda(i, "vltotal");
  if (visivel && v > total) {
    if (total < Currency() && t.boitemvlunitarionegativo == "S") return;
    recusar("tbv", "Valor do acrescimo não pode ser maior do que o valor total do item.\rAltere o valor para poder "
                   "continuar.");
  }
  Silencio s(*this, "pracrescimo");
  if (total.isZero()) {
    if (num(i, "pracrescimo") != 0) i.field("pracrescimo").setDouble(0);
    return;
  }
  if (!visivel) return;
  const double pr = std::round(v.toDouble() * 100.0 / total.toDouble() * 10000.0) / 10000.0;
  if (pr != num(i, "pracrescimo")) i.field("pracrescimo").setDouble(pr);
}

void TControllerFormPedido::instalarRegrasItem() {
  db::Query& i = ds_.qryitpedido;
  auto regra = [this, &i](const char* campo, void (TControllerFormPedido::*metodo)(db::Field&)) {
    const std::string nome(campo);
    i.onValidate(
        campo,
        [this, nome, metodo](db::Field& f) {
          if (!calado(nome)) (this->*metodo)(f);
        },
        kGrupoItem);
  };
  regra("cddigitado", &TControllerFormPedido::itemProduto);
  regra("qtitem", &TControllerFormPedido::itemQuantidade);
  regra("vlunitario", &TControllerFormPedido::itemUnitario);
  regra("prdesconto", &TControllerFormPedido::itemPrDesconto);
  regra("vldesconto", &TControllerFormPedido::itemVlDesconto);
  regra("pracrescimo", &TControllerFormPedido::itemPrAcrescimo);
  regra("cdunidade", &TControllerFormPedido::itemUnidade);
  regra("vlacrescimo", &TControllerFormPedido::itemVlAcrescimo);
  // The grade value type must exist; its price for the row's product, when
  // there is one, becomes the unit price.
  i.onValidate(
      "cdtpgradevalor",
      [this, &i](db::Field& f) {
        const std::string cd = f.isNull() ? std::string() : f.asString();
        if (cd.empty() || TGetSQL::getInt("select count(*) from tpgradevalor where cdempresa=:e and cdtpgradevalor=:c",
                                          {{"e", session().cdempresa()}, {"c", f.asInt64()}}) == 0)
          recusar("tbv", "Código " + cd + " inexistente na tabela Tipo Grade Valor");
        stock::TProduto p;
        if (!produtoDe(p, inteiro(i, "cdproduto"))) return;
        const Currency v = stock::TControllerProduto::GetValorGrade(
            p, static_cast<std::int32_t>(f.asInt64()), std::to_string(inteiro(ds_.qry, "cdcliente")),
            num(i, "qtitem"), 0);
        if (v > Currency()) i.field("vlunitario").setCurrency(v);
      },
      kGrupoItem);
  for (const char* c : {"qtaltura", "qtlargura", "qtcomprimento", "qtpeca", "vlquilo"})
    i.onValidate(
        c, [this](db::Field&) { CalcularDimensaoItem(); }, kGrupoItem);
  i.onValidate(
      "alipi", [this](db::Field&) { CalcularTotalItem(); }, kGrupoItem);
  i.onValidate(
      "aliss",
      [this, &i](db::Field& f) {
        if (ftela.ftela.tppedido.boiss == "S")
          i.field("vliss").setCurrency(
              Currency::fromDouble(moeda(i, "vltotal").toDouble() * (f.isNull() ? 0 : f.asDouble()) / 100.0));
      },
      kGrupoItem);
}

}  // namespace orvane::sales
