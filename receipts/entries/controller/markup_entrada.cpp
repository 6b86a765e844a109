/*
 * Works out the sale price markup of a purchased item and carries it to the product. The
 * constructor loads or creates the markup row from the purchase's values per unit; Editar changes
 * one field by name and recalculates; Gravar writes the row and the product in one transaction. A
 * single field table drives the lines shown, the reading and the editing. The bulk adjustments
 * skip the object and run each stored markup through the same steps of change, recalculation and
 * writing.
 */
#include "receipts/entries/controller/markup_entrada.h"

#include <functional>

#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "receipts/entries/orm/arredondamento.h"
#include "receipts/entries/orm/entrada.h"
#include "stock/products/orm/produto.h"

namespace orvane::receipts {

using core::Currency;
using persistence::session;

namespace {

// One line of the markup sheet, tied to its member of TItEntradaMarkup. Exactly one of the two
// member pointers must be set: valor() and Editar() test the money pointer and, when it is null,
// use the percentage one unchecked.
struct Campo {
  const char* nome;
  const char* titulo;
  bool editavel;
  Currency TItEntradaMarkup::*valor = nullptr;
  double TItEntradaMarkup::*percentual = nullptr;
};

// The order of the entries is the order of the lines on screen, and the names are the keys that
// valor() and Editar() accept. A field added here needs no other change in this code to be shown,
// read and edited.
const std::vector<Campo>& camposMarkup() {
  using M = TItEntradaMarkup;
  // Built once and kept, so the pointers that campo() hands out stay valid.
  static const std::vector<Campo> c = {
      {"vlcusto", "Custo", false, &M::vlcusto},
      {"vlunitario", "Valor Unitário", true, &M::vlunitario},
      {"prreajuste", "% de Reajuste", true, nullptr, &M::prreajuste},
      {"vlicmsdifaliquotaitem", "Diferencial Alíquota", true, &M::vlicmsdifaliquotaitem},
      {"vlipiitem", "IPI", true, &M::vlipiitem},
      {"vlfreteitem", "Frete", true, &M::vlfreteitem},
      {"vloutdespesaitem", "Outras Despesas", true, &M::vloutdespesaitem},
      {"vlicmssubtribitem", "Sub Trib", true, &M::vlicmssubtribitem},
      {"vldescontoitem", "Desconto", true, &M::vldescontoitem},
      {"vlcustoextra", "Custo Extra", false, &M::vlcustoextra},
      {"pricmsdifaliquota", "% ICMS Diferencial de Alíquota", true, nullptr, &M::pricmsdifaliquota},
      {"vlicmsdifaliquota", "ICMS Diferencial de Alíquota", false, &M::vlicmsdifaliquota},
      {"pricmssubtrib", "% ICMS Sub Tributária", true, nullptr, &M::pricmssubtrib},
      {"vlicmssubtrib", "ICMS Sub Tributária", false, &M::vlicmssubtrib},
      {"prfrete", "% Frete FOB", true, nullptr, &M::prfrete},
      {"vlfrete", "Frete FOB", false, &M::vlfrete},
      {"vlimposto", "Imposto", false, &M::vlimposto},
      {"alsimples", "% Simples", true, nullptr, &M::alsimples},
      {"vlsimples", "Simples", false, &M::vlsimples},
      {"vlvendaliquida", "Preço Venda Líquida", false, &M::vlvendaliquida},
      {"vllucrobruto", "Lucro Bruto", false, &M::vllucrobruto},
      {"vldespesa", "Despesas", false, &M::vldespesa},
      {"prdespesaadministrativa", "% Administrativa", true, nullptr, &M::prdespesaadministrativa},
      {"vldespesaadministrativa", "Administrativa", false, &M::vldespesaadministrativa},
      {"prdespesafrete", "% Frete", true, nullptr, &M::prdespesafrete},
      {"vldespesafrete", "Frete", false, &M::vldespesafrete},
      {"prdespesacomercial", "% Comercial", true, nullptr, &M::prdespesacomercial},
      {"vldespesacomercial", "Comercial", false, &M::vldespesacomercial},
      {"prdespesaembalagem", "% Embalagem", true, nullptr, &M::prdespesaembalagem},
      {"vldespesaembalagem", "Embalagem", false, &M::vldespesaembalagem},
      {"prdespesaseguro", "% Seguro", true, nullptr, &M::prdespesaseguro},
      {"vldespesaseguro", "Seguro", false, &M::vldespesaseguro},
      {"vlprecovenda", "Preço de Venda", true, &M::vlprecovenda},
      {"vlprecoanterior", "Preço Venda Anterior", false, &M::vlprecoanterior},
      {"prlucro", "% Lucro", true, nullptr, &M::prlucro},
      {"vllucro", "Lucro Liquido", false, &M::vllucro},
  };
  return c;
}

const Campo* campo(const std::string& nome) {
  for (const Campo& c : camposMarkup())
    if (nome == c.nome) return &c;
  return nullptr;
}

// The purchase holds totals per item line, the markup works per unit: 30.00 over 12 units gives
// 2.50. A quantity of 0 gives 0 instead of a division by zero.
Currency porUnidade(Currency v, double qt) { return qt == 0 ? Currency{} : moeda(v.toDouble() / qt); }

}  // namespace

TControllerMarkupEntrada::TControllerMarkupEntrada(std::int32_t acditentrada) {
  const std::int64_t empresa = session().cdempresa();
  TITentrada item;
  // Without the purchase item there is nothing to derive from, so construction fails before any
  // row is created.
  if (!item.Select(empresa, std::int64_t{acditentrada}))
    throw core::ValidationError("Item da compra " + std::to_string(acditentrada) + " não existe.");
  stock::TProduto produto;
  produto.Select(empresa, std::int64_t{item.cdproduto});
  cddigitado = item.cddigitado;
  nmproduto = produto.nmproduto;
  cdproduto = item.cdproduto;
  // Remembered now, because the values below are set either way and the insert at the end depends
  // on it.
  const bool existe = markup.SelectWhere("cditentrada=" + std::to_string(acditentrada));
  // The purchase's values per unit, whether the row existed or not.
  const double qt = item.qtitem;
  markup.vlunitario = moeda(item.vlunitario);
  // Freight is taken from the purchase only while it is zero, so an amount already saved in the
  // markup survives. The other values are refreshed from the purchase at every opening.
  if (markup.vlfreteitem == Currency{}) markup.vlfreteitem = porUnidade(item.vlfrete, qt);
  markup.vlicmsdifaliquotaitem = porUnidade(item.vlicmsdifaliquota, qt);
  markup.vlipiitem = porUnidade(item.vlipi, qt);
  markup.vlicmssubtribitem = porUnidade(item.vlicmssubtrib, qt);
  markup.vldescontoitem = porUnidade(item.vldesconto, qt);
  markup.vloutdespesaitem = porUnidade(item.vloutdespesa, qt);
  // Comes after the values per unit are in place, so that the cost is worked out from them.
  markup.CalcularCusto();
  // The product's current price becomes the previous one to compare with, and its profit
  // percentage replaces the one saved in the row.
  markup.vlprecoanterior = produto.vlvenda;
  markup.prlucro = produto.prlucro;
  markup.cditentrada = acditentrada;
  markup.alipi = item.alipi;
  markup.prfreteitem = item.prfrete;
  markup.prdesconto = item.prdesconto;
  // An adjustment is meant for one calculation; without the reset a saved percentage would enter
  // the calculation below again.
  markup.prreajuste = 0;
  // The first opening creates the row at once, so Gravar can always be an update.
  if (!existe) {
    markup.cdempresa = empresa;
    markup.cditentradamarkup = persistence::TGerar::GerarCodigo("itentradamarkup");
    markup.prlucro = arredondarTerceira(markup.prlucro).toDouble();
    markup.Insert();
  }
  // The result stays in memory; the table gets it when Gravar runs.
  markup.calcularmarkup();
}

const std::vector<TControllerMarkupEntrada::Linha>& TControllerMarkupEntrada::Linhas() {
  // Made once from the field table, without the member pointers, so callers see names, titles and
  // which lines can be edited.
  static const std::vector<Linha> l = [] {
    std::vector<Linha> v;
    for (const Campo& c : camposMarkup()) v.push_back({c.nome, c.titulo, c.editavel});
    return v;
  }();
  return l;
}

double TControllerMarkupEntrada::valor(const std::string& nome) const {
  const Campo* c = campo(nome);
  // An unknown name reads as 0, not as an error.
  if (!c) return 0;
  return c->valor ? (markup.*(c->valor)).toDouble() : markup.*(c->percentual);
}

void TControllerMarkupEntrada::Editar(const std::string& nome, double v) {
  const Campo* c = campo(nome);
  // Unknown names and calculated lines are ignored without a message.
  if (!c || !c->editavel) return;
  // A full copy, because the recalculation changes many fields and not just the one edited.
  const TItEntradaMarkup antes = markup;
  // Money is rounded by moeda on the way in; a percentage is kept exactly as typed.
  if (c->valor) markup.*(c->valor) = moeda(v);
  else markup.*(c->percentual) = v;
  // The price counts as typed only if it differs after rounding, so leaving the cell with the same
  // price does not set the flag.
  if (nome == "vlprecovenda" && markup.vlprecovenda != antes.vlprecovenda) markup.boprecovendadigitado = true;
  try {
    markup.calcularmarkup();
  } catch (...) {
    // Puts back every field, the typed-price flag included, so a value the calculation refuses
    // leaves the sheet as it was.
    markup = antes;
    throw;
  }
}

std::vector<std::pair<std::string, double>> TControllerMarkupEntrada::Composicao() const {
  std::vector<std::pair<std::string, double>> f;
  // Parts of 0 or less are left out: a sale at a loss of 5.00 gives no profit slice rather than a
  // negative one.
  for (auto [nome, v] : {std::pair{"Custo", markup.vlcusto}, std::pair{"Despesa", markup.vldespesa},
                         std::pair{"Imposto", markup.vlimposto}, std::pair{"Lucro", markup.vllucro}})
    if (v > Currency{}) f.emplace_back(nome, v.toDouble());
  return f;
}

// The sale prices set for this product over its purchases, oldest issue date first; rows without a
// price above 0 do not count.
std::vector<std::pair<core::Date, double>> TControllerMarkupEntrada::Historico() const {
  std::vector<std::pair<core::Date, double>> h;
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement s(tr,
                            "SELECT E.DTEMISSAO, ITENTRADAMARKUP.VLPRECOVENDA FROM ENTRADA E "
                            "INNER JOIN ITENTRADA I ON I.CDEMPRESA=E.CDEMPRESA AND I.CDENTRADA=E.CDENTRADA "
                            "INNER JOIN ITENTRADAMARKUP ON ITENTRADAMARKUP.CDEMPRESA=I.CDEMPRESA AND "
                            "ITENTRADAMARKUP.CDITENTRADA=I.CDITENTRADA "
                            "WHERE ITENTRADAMARKUP.VLPRECOVENDA>0 AND I.CDEMPRESA=:CDEMPRESA AND I.CDPRODUTO=:CDPRODUTO "
                            "ORDER BY E.DTEMISSAO");
  s.setAll({{"CDEMPRESA", session().cdempresa()}, {"CDPRODUTO", cdproduto}});
  s.execute();
  while (s.fetch()) {
    // The issue date may arrive as a date or as a date with time, depending on the column; the
    // time is dropped. A null date is neither, and its row is skipped.
    const core::Value d = s.value(0);
    if (const auto* dia = std::get_if<core::Date>(&d)) h.emplace_back(*dia, s.asDouble(1));
    else if (const auto* ts = std::get_if<core::DateTime>(&d)) h.emplace_back(core::Date(*ts), s.asDouble(1));
  }
  // The cursor is closed before the transaction it was opened in ends.
  s.closeCursor();
  tr.commit();
  return h;
}

// Runs in the caller's transaction, so price and markup are committed together. The product is
// found through the purchase item, not passed in. A commercial percentage above 0 becomes the
// commission and switches bocomissao to 'S'; at 0 the commission is written as 0 but the switch
// keeps its value.
void TControllerMarkupEntrada::AtualizarProduto(platform::db::Transaction& tr, const TItEntradaMarkup& m) {
  tr.execute(
      "update produto set vlvenda=:v, vlcusto=:c, prlucro=:l, prcomissao=:p, bocomissao=case when :p > 0 then 'S' "
      "else bocomissao end where cdempresa=:e and cdproduto=(select cdproduto from itentrada where cdempresa=:e and "
      "cditentrada=:i)",
      {{"v", m.vlprecovenda}, {"c", m.vlcusto}, {"l", m.prlucro}, {"p", m.prdespesacomercial},
       {"e", m.cdempresa != 0 ? m.cdempresa : session().cdempresa()}, {"i", m.cditentrada}});
}

// One commit covers the markup row and the product, so the product's price does not get ahead of
// the markup it came from.
void TControllerMarkupEntrada::Gravar() {
  platform::db::Transaction tr(session().confire());
  markup.Update(true);
  tr.execute(markup.SQLUpdate(), markup.AllParams());
  AtualizarProduto(tr, markup);
  tr.commit();
}

namespace {

// Each markup of the codes, changed by `mudar`, worked out again and written
// with its product's price; one transaction, the progress shown per row.
void reajustarMarkups(const std::vector<std::int32_t>& codigos, const std::function<void(TItEntradaMarkup&)>& mudar) {
  const std::int64_t empresa = session().cdempresa();
  auto progresso = session().interaction().startProgress("Reajustando markup...", 1);
  // The bar counts the codes given; step comes before the Select, so a code without a row still
  // advances it.
  progresso->setMax(0, static_cast<int>(codigos.size()));
  platform::db::Transaction tr(session().confire());
  for (const std::int32_t cd : codigos) {
    progresso->step(0, "Reajustando markup...");
    TItEntradaMarkup m;
    // A markup deleted since the list was made is passed over and the rest go on.
    if (!m.Select(empresa, std::int64_t{cd})) continue;
    // The change has to come before the calculation, which works the new percentage into the
    // price.
    mudar(m);
    m.calcularmarkup();
    m.Update(true);
    tr.execute(m.SQLUpdate(), m.AllParams());
    TControllerMarkupEntrada::AtualizarProduto(tr, m);
  }
  // Committed once after the last row, so a run that stops halfway does not commit part of the
  // prices.
  tr.commit();
}

}  // namespace

// The percentage replaces the one stored in each markup; it is not added to it.
void TControllerMarkupEntrada::Reajustar(const std::vector<std::int32_t>& cditentradamarkup, double prreajuste) {
  reajustarMarkups(cditentradamarkup, [prreajuste](TItEntradaMarkup& m) { m.prreajuste = prreajuste; });
}

// Brings the company's current rate into the markups of products that have stock. Returns false,
// with nothing changed, when no such markup exists.
bool TControllerMarkupEntrada::ReajustarAlSimples() {
  const std::int64_t empresa = session().cdempresa();
  std::vector<std::int32_t> codigos;
  {
    // The codes are collected first and this transaction ends before the writing one starts, so
    // the updates do not run under an open cursor on the same table.
    platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
    // A product with several purchases appears once for each markup. They are worked in code order
    // and each writes the product, so with markups 12 and 30 the price of 30 is the one that
    // stays.
    platform::db::Statement st(
        tr,
        "select itentradamarkup.cditentradamarkup from itentradamarkup inner join itentrada on "
        "itentrada.cdempresa=itentradamarkup.cdempresa and itentrada.cditentrada=itentradamarkup.cditentrada inner "
        "join produto on itentrada.cdempresa=produto.cdempresa and itentrada.cdproduto=produto.cdproduto where "
        "produto.qtestoque>0 and itentradamarkup.cdempresa=:e order by itentradamarkup.cditentradamarkup");
    st.set("e", empresa);
    st.execute();
    while (st.fetch()) codigos.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    tr.commit();
  }
  if (codigos.empty()) return false;
  const double aliquota = persistence::TGetSQL::getDouble("select prsupersimples from empresa where cdempresa=:e",
                                                          {{"e", empresa}});
  // The rate is read once and held by value, so all the markups of the run get the same one.
  reajustarMarkups(codigos, [aliquota](TItEntradaMarkup& m) { m.alsimples = aliquota; });
  return true;
}

}  // namespace orvane::receipts
