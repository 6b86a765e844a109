/*
 * Records what changed in a quotation as a revision, applies the price and quantity rules of the
 * edit datasets, and adds up the items for a summary row and two pie tables. A revision depends on
 * order: CopiarObjetoAuxiliar takes the snapshot, the quotation is changed, and only then can
 * GerarJsonRevisao store the differences between the snapshot and Ftela. A change of charge type
 * can reprice the detail rows. Atualizar_resumo ends by refilling the piece pie from its totals,
 * while the item pie is filled by its own call.
 */
#include "sales/quotations/controller/orcamento.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string_view>

#include "session/rotina/numbermask.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::sales {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

// The items are copied one by one into new objects, so later edits to the items of Fdados leave
// the snapshot as it was.
void TControllerOrcamento::CopiarObjetoAuxiliar() {
  Fauxiliar.CopiarObjeto(Fdados);
  Fauxiliar.itorcamento.Clear();
  for (const auto& i : Fdados.itorcamento.items) *Fauxiliar.itorcamento.New() = *i;
}

// Reads into a local list, so the items held in Ftela are neither replaced nor used for the check.
void TControllerOrcamento::checkExistePedido() {
  TitorcamentoList itens;
  itens.Ler(Ftela.cdorcamento);
  itens.checkExistePedido();
}

namespace {

// The key columns and the columns whose values differ, each with its value
// before; an empty object when nothing but the keys would be listed and
// `soMudancas` is set.
nlohmann::json diferenca(const persistence::TPersistentObject& antes, const persistence::TPersistentObject& depois,
                         bool soMudancas) {
  nlohmann::json o = nlohmann::json::object();
  bool mudou = false;
  for (const persistence::Column* c : antes.meta().columns()) {
    const bool chave = c->has(persistence::Pk);
    // The values themselves are compared, but the old one is written as display text. With key 7
    // and a quantity going from 5 to 8, the object holds the key and the old 5.
    const bool diferente = c->get(antes) != c->get(depois);
    if (!chave && !diferente) continue;
    mudou = mudou || diferente;
    o[c->name()] = antes.DisplayText(*c);
  }
  // A JSON null, not an empty object, marks "no change"; TextoRevisao tests for it with is_null.
  if (soMudancas && !mudou) return nlohmann::json();
  return o;
}

}  // namespace

// Items are matched by cditorcamento, and only those on both sides are compared. The "orcamento"
// part is written even without changes, then holding just the keys, while "itorcamento" appears
// only if some item differs.
std::string TControllerOrcamento::TextoRevisao() const {
  nlohmann::json texto = nlohmann::json::object();
  texto["orcamento"] = diferenca(Fauxiliar, Ftela, false);
  nlohmann::json itens = nlohmann::json::array();
  for (const auto& a : Fauxiliar.itorcamento.items) {
    const int k = Ftela.itorcamento.indice(a->cditorcamento);
    if (k < 0) continue;
    nlohmann::json d = diferenca(*a, Ftela.itorcamento[k], true);
    if (!d.is_null()) itens.push_back(std::move(d));
  }
  if (!itens.empty()) texto["itorcamento"] = std::move(itens);
  // The replace handler swaps invalid UTF-8 bytes for the replacement character; the default
  // handler would throw and stop the revision.
  return texto.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TOrcamentorevisao TControllerOrcamento::GerarJsonRevisao() {
  TOrcamentorevisao r;
  r.cdempresa = Ftela.cdempresa;
  r.cdorcamentorevisao = persistence::TGerar::GerarCodigo("orcamentorevisao");
  r.cdorcamento = Ftela.cdorcamento;
  r.cdusuario = Ftela.cdusuarioa;
  r.cdcomputador = Ftela.cdcomputadora;
  r.tsrevisao = Ftela.tsalteracao;
  // The text holds the values from before the change, so the row takes the number below the
  // current one: 3 in Ftela gives 2 here.
  r.nurevisao = Ftela.nurevisao - 1;
  r.dsrevisao = TextoRevisao();
  r.Insert();
  return r;
}

// ------------------------------------------------------------------ field rules

namespace {

bool aVista(std::int64_t cdtpcobranca) {
  return TGetSQL::getStr("select boavista from tpcobranca where cdempresa=:e and cdtpcobranca=:c",
                         {{"e", session().cdempresa()}, {"c", cdtpcobranca}}) == "S";
}

}  // namespace

void TControllerComercialOrcamento::qryCDTPCOBRANCAValidate(db::Dataset& qry, db::Dataset& qrydetail,
                                                            TOrcamento& orcamento) {
  if (orcamento.tporcamento.boitemvlunitariotpcobranca != "S") return;
  // Must be read before cdtpcobranca is overwritten, or both sides would describe the new type.
  // Prices are refilled only when this flag flips, so a move between two types that are both "S"
  // keeps the unit prices.
  const bool antes = aVista(orcamento.cdtpcobranca);
  db::Field campo = qry.field("cdtpcobranca");
  orcamento.cdtpcobranca = campo.isNull() ? 0 : campo.asInteger();
  const bool depois = aVista(orcamento.cdtpcobranca);
  const std::int64_t cdtpag = TGetSQL::getInt("select cdtpag from tpcobranca where cdempresa=:e and cdtpcobranca=:c",
                                              {{"e", session().cdempresa()}, {"c", orcamento.cdtpcobranca}});
  // Zero means the charge type names no payment type, and the one already in the record is kept.
  if (cdtpag != 0) qry.field("cdtpag").setInt64(cdtpag);
  if (antes != depois) AlterarVlUnitarioTpCobranca(qry, qrydetail, orcamento);
}

// Overwrites vlunitario in every detail row with the product's vlvenda or vlprazo, so prices typed
// by hand are lost.
void TControllerComercialOrcamento::AlterarVlUnitarioTpCobranca(db::Dataset& qry, db::Dataset& qrydetail,
                                                                TOrcamento& orcamento) {
  if (orcamento.tporcamento.boitemvlunitariotpcobranca != "S" || qry.field("cdtpcobranca").isNull()) return;
  const bool vista = aVista(qry.field("cdtpcobranca").asInt64());
  for (qrydetail.first(); !qrydetail.eof(); qrydetail.next()) {
    const std::string coluna = vista ? "vlvenda" : "vlprazo";
    const Currency preco = TGetSQL::getCurr("select " + coluna + " from produto where cdempresa=:e and cdproduto=:p",
                                            {{"e", session().cdempresa()}, {"p", qrydetail.field("cdproduto").asInt64()}});
    qrydetail.edit();
    qrydetail.field("vlunitario").setCurrency(preco);
    qrydetail.post();
  }
}

void TControllerComercialOrcamento::qryitorcamentoperiodicidadeNewRecord(db::Dataset& ds) {
  ds.field("qtitem").setDouble(1);
  ds.field("vlunitario").setCurrency(Currency());
  ds.field("vltotal").setCurrency(Currency());
}

// With width 2, length 3, height 1 and 4 pieces, M3 gives 24, ML gives 12 and M2 gives 24. The
// formula text includes the pieces only for ML. Any other unit leaves quantity and formula
// untouched.
void TControllerComercialOrcamento::setCalculo(db::Dataset& d) {
  const std::string unidade = d.field("nmunidade").asString();
  const double l = d.field("qtlargura1").asDouble(), c = d.field("qtcomprimento1").asDouble(),
               a = d.field("qtaltura1").asDouble(), p = d.field("qtpeca").asDouble();
  auto t = [](double v) { return core::formatDouble(v); };
  if (unidade == "M3") {
    d.field("qtitem").setDouble(l * c * a * p);
    d.field("dsformula").setString(t(l) + "x" + t(c) + "x" + t(a));
  } else if (unidade == "ML") {
    d.field("qtitem").setDouble(p * c);
    d.field("dsformula").setString(t(c) + "x" + t(p));
  } else if (unidade == "M2") {
    d.field("qtitem").setDouble(l * c * p);
    d.field("dsformula").setString(t(l) + "x" + t(c));
  }
}

// ------------------------------------------------------------------ pie tables

TModelComercialOrcamento::TModelComercialOrcamento() {
  dcpizzaitem.name = "dcpizzaitem";
  dcpizzapeca.name = "dcpizzapeca";
  dcresumo.name = "dcresumo";
  std::vector<db::FieldDef> defs;
  for (const auto& [campo, titulo] : LinhasResumo()) {
    db::FieldDef d = db::FieldDef::of(campo, db::FieldType::Numeric);
    d.displayName = titulo;
    defs.push_back(std::move(d));
  }
  dcresumo.defineFields(std::move(defs));
  dcresumo.open();
  // The summary is this single row; Atualizar_resumo edits it and never appends another.
  dcresumo.append();
  dcresumo.post();
}

// The order matters within this class: Atualizar_resumo keeps its sums by position in this list.
// Each name is both a summary column and the item field it is summed from, except prlucro, which
// is calculated.
const std::vector<std::pair<const char*, const char*>>& TModelComercialOrcamento::LinhasResumo() {
  static const std::vector<std::pair<const char*, const char*>> linhas = {
      {"vlproducaop", "Custo"},
      {"vlfreteitemp", "Frete"},
      {"vlmaterialp", "Matéria-Prima"},
      {"vlrecursop", "Recurso"},
      {"vlcustop", "Serviço Terceirizado"},
      {"qthorap", "Horas"},
      {"vlunitario", "Preço Venda Operacional"},
      {"vlimpostop", "Impostos"},
      {"vlvendaliquidap", "Preço Venda Líquida"},
      {"vllucrobrutop", "Lucro Bruto"},
      {"vldespesap", "Despesas"},
      {"vllucrop", "Lucro Liquido"},
      {"prlucro", "% Lucro Líquido sobre Preço Venda Operacional"}};
  return linhas;
}

// The unit price is always multiplied by the quantity, the other values only when bocaldeiraria is
// false. For quantity 3, price 100 and material 20, the sums are 300 and 60, or 300 and 20 when it
// is true.
void TModelComercialOrcamento::Atualizar_resumo(db::Dataset& itens, bool bocaldeiraria) {
  const auto& linhas = LinhasResumo();
  std::vector<Currency> somas(linhas.size());
  double horas = 0;
  if (itens.active() && !itens.isEmpty()) {
    db::DatasetPositionGuard g(itens);
    for (itens.first(); !itens.eof(); itens.next()) {
      const db::Field qt = itens.field("qtitem");
      const double q = qt.isNull() ? 0 : qt.asDouble();
      // The markup multiplier of the item.
      const double m = bocaldeiraria ? 1.0 : q;
      for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string_view campo = linhas[i].first;
        // An item table without one of the columns is accepted; that column just adds nothing.
        if (campo == "prlucro" || !itens.hasField(campo)) continue;
        const db::Field f = itens.field(campo);
        if (f.isNull()) continue;
        if (campo == "qthorap") horas += f.asDouble() * m;
        else somas[i] += f.asCurrency().times(campo == "vlunitario" ? q : m);
      }
    }
  }
  auto soma = [&](std::string_view campo) {
    for (std::size_t i = 0; i < linhas.size(); ++i)
      if (linhas[i].first == campo) return somas[i];
    return Currency();
  };
  if (!dcresumo.editing()) dcresumo.edit();
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const std::string_view campo = linhas[i].first;
    if (campo == "qthorap") dcresumo.field(campo).setDouble(horas);
    else if (campo != "prlucro") dcresumo.field(campo).setCurrency(somas[i]);
  }
  const Currency venda = soma("vlunitario");
  // No sales value means no division. Otherwise the share is rounded to two decimals: a profit of
  // 50 on 300 is 0.16667, becomes 1667 after scaling and rounding, and ends as 16.67.
  if (venda.isZero()) dcresumo.field("prlucro").setDouble(0);
  else dcresumo.field("prlucro").setDouble(std::round(soma("vllucrop").toDouble() / venda.toDouble() * 10000.0) / 100.0);
  dcresumo.post();
  // A temporary item carries the totals, so the piece pie can be filled by the same method for one
  // item or for the whole quotation.
  TITOrcamento total;
  total.vlrecursop = soma("vlrecursop");
  total.vlmaterialp = soma("vlmaterialp");
  total.vlfreteitemp = soma("vlfreteitemp");
  total.vlcustop = soma("vlcustop");
  Atualizar_pizza_peca(total);
}

// The fields are defined on first use only; later calls empty the table, so slices do not pile up.
void TModelComercialOrcamento::ConfigurarPizza(db::Dataset& t) {
  if (!t.active()) {
    t.defineFields({db::FieldDef::text("nome", 100), db::FieldDef::of("valor", db::FieldType::Numeric)});
    t.open();
  } else if (!t.isEmpty()) {
    t.emptyDataset();
  }
}

// Zero amounts get no row, which keeps empty slices and their labels out of the pie.
void TModelComercialOrcamento::adicionarValor(db::Dataset& t, const std::string& nome, Currency valor) {
  if (valor.isZero()) return;
  t.append();
  t.field("nome").setString(nome + " R$ " + app::formatNumber("###,###,##0.00", valor));
  t.field("valor").setCurrency(valor);
  t.post();
}

void TModelComercialOrcamento::Atualizar_pizza_item(const TITOrcamento& i, std::int32_t cdtpregime) {
  ConfigurarPizza(dcpizzaitem);
  adicionarValor(dcpizzaitem, "Despesa", i.vldespesap);
  adicionarValor(dcpizzaitem, "Lucro", i.vllucrop);
  adicionarValor(dcpizzaitem, "Recurso", i.vloperacaop + i.vlpreparacaop);
  adicionarValor(dcpizzaitem, "Material", i.vlmaterialp);
  adicionarValor(dcpizzaitem, "Frete", i.vlfreteitemp);
  adicionarValor(dcpizzaitem, "Serviço Terceiro", i.vlcustop);
  // Only for cdtpregime 4 is vlircsllp counted as tax: 100 and 24 make a slice of 124, for other
  // values 100.
  adicionarValor(dcpizzaitem, "Imposto", cdtpregime == 4 ? i.vlimpostop + i.vlircsllp : i.vlimpostop);
}

// Takes vlrecursop as it stands, whereas the item pie builds its "Recurso" slice from operation
// and preparation.
void TModelComercialOrcamento::Atualizar_pizza_peca(const TITOrcamento& i) {
  ConfigurarPizza(dcpizzapeca);
  adicionarValor(dcpizzapeca, "Recurso", i.vlrecursop);
  adicionarValor(dcpizzapeca, "Material", i.vlmaterialp);
  adicionarValor(dcpizzapeca, "Frete", i.vlfreteitemp);
  adicionarValor(dcpizzapeca, "Serviço Terceiro", i.vlcustop);
}

}  // namespace orvane::sales
