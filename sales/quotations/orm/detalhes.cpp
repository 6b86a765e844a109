/*
 * Maps the detail rows of a quotation item (resources, materials, other costs, drawings, files and
 * freight) to their tables, and does the money arithmetic and copying for them. Each Meta() ties
 * members to columns. The row methods work out amounts and store them in the row, and the list
 * methods add up those stored amounts without recomputing them, so prices and taxes must be
 * brought up to date before a total is read. The Copiar methods share one template that reads the
 * source item's rows, gives them new codes and puts their INSERTs in the caller's script.
 */
#include "sales/quotations/orm/detalhes.h"

#include <map>

#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/arredondamento.h"

namespace orvane::sales {

using namespace persistence;
using core::Currency;

// Built once, on the first call, and shared by every row of the type afterwards; the static local
// makes that first construction thread-safe and keeps the returned reference valid. The columns
// must be complete before the vector is moved into RecordMeta, which also takes the base record's
// Meta() and a factory that makes an empty row.
const RecordMeta& TItorcamentoRecurso::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItorcamentoRecurso::cditorcamentorecurso, "cditorcamentorecurso", Pk));
    c.push_back(col(&TItorcamentoRecurso::cditorcamento, "cditorcamento", FK | AObrigatorio));
    c.push_back(col(&TItorcamentoRecurso::cdtpequipamento, "cdtpequipamento", FK | AObrigatorio));
    c.push_back(col(&TItorcamentoRecurso::cdtpduracao, "cdtpduracao", FK | AObrigatorio));
    c.push_back(col(&TItorcamentoRecurso::qtpreparacao, "qtpreparacao", AObrigatorio));
    c.push_back(col(&TItorcamentoRecurso::qtoperacao, "qtoperacao", AObrigatorio));
    c.push_back(col(&TItorcamentoRecurso::vlpreparacao, "vlpreparacao", AObrigatorio));
    c.push_back(col(&TItorcamentoRecurso::vloperacao, "vloperacao", AObrigatorio));
    c.push_back(col(&TItorcamentoRecurso::vltotaloperacao, "vltotaloperacao", AObrigatorio));
    c.push_back(col(&TItorcamentoRecurso::vltotalpreparacao, "vltotalpreparacao"));
    c.push_back(col(&TItorcamentoRecurso::vltotal, "vltotal"));
    c.push_back(col(&TItorcamentoRecurso::dsobservacao, "dsobservacao"));
    c.push_back(col(&TItorcamentoRecurso::nusequencia, "nusequencia"));
    return RecordMeta("itorcamentorecurso", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItorcamentoRecurso>(); });
  }();
  return meta;
}

// The table name has no leading "t", unlike the class. TitorcamentomaterialList::Copiar passes the
// same table name when it asks for new codes, so the two strings have to change together.
const RecordMeta& titorcamentomaterial::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&titorcamentomaterial::cditorcamentomaterial, "cditorcamentomaterial", Pk));
    c.push_back(col(&titorcamentomaterial::cditorcamento, "cditorcamento", FK | AObrigatorio));
    c.push_back(col(&titorcamentomaterial::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&titorcamentomaterial::cdmaterial, "cdmaterial", FK));
    c.push_back(col(&titorcamentomaterial::cdforma, "cdforma", FK));
    c.push_back(col(&titorcamentomaterial::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&titorcamentomaterial::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&titorcamentomaterial::qtpeca, "qtpeca"));
    c.push_back(col(&titorcamentomaterial::vlunitario, "vlunitario", AObrigatorio));
    c.push_back(col(&titorcamentomaterial::vltotal, "vltotal", AObrigatorio));
    c.push_back(col(&titorcamentomaterial::cddigitado, "cddigitado"));
    c.push_back(col(&titorcamentomaterial::dsposicao, "dsposicao"));
    c.push_back(col(&titorcamentomaterial::alicms, "alicms"));
    c.push_back(col(&titorcamentomaterial::alipi, "alipi"));
    c.push_back(col(&titorcamentomaterial::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&titorcamentomaterial::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&titorcamentomaterial::vlicms, "vlicms"));
    c.push_back(col(&titorcamentomaterial::vlipi, "vlipi"));
    c.push_back(col(&titorcamentomaterial::vlfrete, "vlfrete"));
    c.push_back(col(&titorcamentomaterial::vlfinal, "vlfinal"));
    c.push_back(col(&titorcamentomaterial::alpis, "alpis"));
    c.push_back(col(&titorcamentomaterial::alcofins, "alcofins"));
    c.push_back(col(&titorcamentomaterial::vlpis, "vlpis"));
    c.push_back(col(&titorcamentomaterial::vlcofins, "vlcofins"));
    c.push_back(col(&titorcamentomaterial::borecuperapis, "borecuperapis"));
    c.push_back(col(&titorcamentomaterial::borecuperacofins, "borecuperacofins"));
    c.push_back(col(&titorcamentomaterial::dsformula, "dsformula"));
    c.push_back(col(&titorcamentomaterial::nufator, "nufator"));
    c.push_back(col(&titorcamentomaterial::dsobservacao, "dsobservacao"));
    c.push_back(col(&titorcamentomaterial::vlunitario1, "vlunitario1"));
    c.push_back(col(&titorcamentomaterial::vlunitario2, "vlunitario2"));
    c.push_back(col(&titorcamentomaterial::vltotal1, "vltotal1"));
    c.push_back(col(&titorcamentomaterial::vltotal2, "vltotal2"));
    c.push_back(col(&titorcamentomaterial::nuncm, "nuncm"));
    c.push_back(col(&titorcamentomaterial::vldiferencial, "vldiferencial"));
    c.push_back(col(&titorcamentomaterial::vlultimacompra, "vlultimacompra"));
    c.push_back(col(&titorcamentomaterial::dtultimacompra, "dtultimacompra"));
    c.push_back(col(&titorcamentomaterial::nusequencia, "nusequencia"));
    return RecordMeta("itorcamentomaterial", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<titorcamentomaterial>(); });
  }();
  return meta;
}

// Here cdproduto carries AObrigatorio, while the freight rows leave both cdproduto and
// cdfornecedor without it.
const RecordMeta& titorcamentocusto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&titorcamentocusto::cditorcamentocusto, "cditorcamentocusto", Pk));
    c.push_back(col(&titorcamentocusto::cditorcamento, "cditorcamento", FK | AObrigatorio));
    c.push_back(col(&titorcamentocusto::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&titorcamentocusto::cdunidade, "cdunidade", FK));
    c.push_back(col(&titorcamentocusto::vltotal, "vltotal", AObrigatorio));
    c.push_back(col(&titorcamentocusto::cddigitado, "cddigitado"));
    c.push_back(col(&titorcamentocusto::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&titorcamentocusto::vlunitario, "vlunitario", AObrigatorio));
    c.push_back(col(&titorcamentocusto::nufator, "nufator"));
    c.push_back(col(&titorcamentocusto::vlfinal, "vlfinal"));
    c.push_back(col(&titorcamentocusto::dsobservacao, "dsobservacao"));
    c.push_back(col(&titorcamentocusto::nusequencia, "nusequencia"));
    c.push_back(col(&titorcamentocusto::qtdias, "qtdias"));
    return RecordMeta("itorcamentocusto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<titorcamentocusto>(); });
  }();
  return meta;
}

// Both nurevisao and qtpeso carry AObrigatorio, as does dsdesenho; the position and the revision
// text do not.
const RecordMeta& TItOrcamentoDesenho::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItOrcamentoDesenho::cditorcamentodesenho, "cditorcamentodesenho", Pk));
    c.push_back(col(&TItOrcamentoDesenho::cditorcamento, "cditorcamento", FK | AObrigatorio));
    c.push_back(col(&TItOrcamentoDesenho::dsdesenho, "dsdesenho", AObrigatorio));
    c.push_back(col(&TItOrcamentoDesenho::dsdesenhoposicao, "dsdesenhoposicao"));
    c.push_back(col(&TItOrcamentoDesenho::dsdesenhorevisao, "dsdesenhorevisao"));
    c.push_back(col(&TItOrcamentoDesenho::nurevisao, "nurevisao", AObrigatorio));
    c.push_back(col(&TItOrcamentoDesenho::qtpeso, "qtpeso", AObrigatorio));
    return RecordMeta("itorcamentodesenho", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItOrcamentoDesenho>(); });
  }();
  return meta;
}

// Apart from the key and the owning item no column is AObrigatorio, so a row may exist with
// neither dsarquivo nor filename filled in.
const RecordMeta& TItorcamentoArquivo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItorcamentoArquivo::cditorcamentoarquivo, "cditorcamentoarquivo", Pk));
    c.push_back(col(&TItorcamentoArquivo::cditorcamento, "cditorcamento", FK | AObrigatorio));
    c.push_back(col(&TItorcamentoArquivo::dsarquivo, "dsarquivo"));
    c.push_back(col(&TItorcamentoArquivo::dsobservacao, "dsobservacao"));
    c.push_back(col(&TItorcamentoArquivo::filename, "filename"));
    return RecordMeta("itorcamentoarquivo", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItorcamentoArquivo>(); });
  }();
  return meta;
}

// The value columns use the same names as those of the other-cost rows, but there is no nufator or
// vlfinal here: a freight row counts with its vltotal alone.
const RecordMeta& TItorcamentoFrete::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItorcamentoFrete::cditorcamentofrete, "cditorcamentofrete", Pk));
    c.push_back(col(&TItorcamentoFrete::cditorcamento, "cditorcamento", FK | AObrigatorio));
    c.push_back(col(&TItorcamentoFrete::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TItorcamentoFrete::cdproduto, "cdproduto", FK));
    c.push_back(col(&TItorcamentoFrete::vltotal, "vltotal", AObrigatorio));
    c.push_back(col(&TItorcamentoFrete::cddigitado, "cddigitado"));
    c.push_back(col(&TItorcamentoFrete::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&TItorcamentoFrete::vlunitario, "vlunitario", AObrigatorio));
    c.push_back(col(&TItorcamentoFrete::dsobservacao, "dsobservacao"));
    c.push_back(col(&TItorcamentoFrete::nusequencia, "nusequencia"));
    c.push_back(col(&TItorcamentoFrete::dshistorico, "dshistorico"));
    return RecordMeta("itorcamentofrete", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItorcamentoFrete>(); });
  }();
  return meta;
}

// ------------------------------------------------------------------ resources

bool TItorcamentoRecurso::AtualizarPreparacao(Currency preco) {
  // The result tells AtualizarPreco whether the row needs writing. Only the price is compared, so
  // with an unchanged price the stored total stays as it is.
  if (preco == vlpreparacao) return false;
  vlpreparacao = preco;
  // Multiplied in long double and turned into Currency once, at the end: a price of 12.50 and a
  // quantity of 1.5 give 18.75.
  vltotalpreparacao = moeda(ld(vlpreparacao) * static_cast<long double>(qtpreparacao));
  return true;
}

bool TItorcamentoRecurso::AtualizarOperacao(Currency preco) {
  // Works as AtualizarPreparacao does, on the operation price and quantity; neither method touches
  // the amounts of the other.
  if (preco == vloperacao) return false;
  vloperacao = preco;
  vltotaloperacao = moeda(ld(vloperacao) * static_cast<long double>(qtoperacao));
  return true;
}

namespace {

// Adds up what `f` picks from each row. An empty list gives a default Currency, and the entries
// are dereferenced unchecked, so the list must hold no null rows.
template <class L, class F>
Currency somar(const L& lista, F f) {
  Currency s;
  for (const auto& r : lista.items) s += f(*r);
  return s;
}

// Appends to `lista` a copy of every row of the item `origem` for the item
// `destino`, each with a new code, and adds its INSERT to the script.
template <class L, class R>
void copiarLinhas(L& lista, const std::string& tabela, std::int32_t R::*codigo, std::int32_t origem,
                  std::int32_t destino, TCmdSQLList& script) {
  // The source rows go into a list of their own, so rows already in `lista` stay, and the loop
  // does not run over the rows it is adding even when `origem` equals `destino`.
  L fonte;
  fonte.LerItem(origem);
  for (const auto& f : fonte.items) {
    R* r = lista.New();
    // Must come first: it brings over the source's values, and the lines below then replace the
    // ones that may not be shared with the source row.
    r->CopiarObjeto(*f);
    r->cditorcamento = destino;
    // The member pointer names the key field of the row type, which lets one template serve types
    // whose keys have different names.
    r->*codigo = TGerar::GerarCodigo(tabela);
    r->tsinclusao = {};
    r->tsalteracao = {};
    // Generated last, because the new code, the new item and the cleared timestamps must already
    // be in the row when its INSERT is made.
    const std::string texto = r->Insert(true);
    script.Adicionar(SqlCommand{texto, r->SQLInsert(), r->AllParams()});
  }
}

}  // namespace

// Brings the rows to the current prices of their equipment types. With `alterados` the changed
// rows are only collected, for the caller to write; without it each one is updated at once. The
// collected pointers belong to this list and are valid only while it keeps those rows.
void TitorcamentorecursoList::AtualizarPreco(std::vector<TItorcamentoRecurso*>* alterados) {
  // Prices by equipment type, so ten rows of two types cost two queries.
  std::map<std::int32_t, std::pair<Currency, Currency>> precos;
  for (auto& r : items) {
    auto it = precos.find(r->cdtpequipamento);
    if (it == precos.end()) {
      // A type with no record in the company keeps this default pair, which is cached and applied
      // to its rows like any other price.
      std::pair<Currency, Currency> p;
      platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
      platform::db::Statement st(
          tr, "select vlpreparacao, vloperacao from tpequipamento where cdempresa=:e and cdtpequipamento=:t");
      st.set("e", session().cdempresa());
      st.set("t", r->cdtpequipamento);
      st.execute();
      if (st.fetch()) {
        persistence::detail::assignValue(p.first, st.value(0));
        persistence::detail::assignValue(p.second, st.value(1));
      }
      // The cursor is closed and the read-only transaction ended before any row is updated below.
      st.closeCursor();
      tr.commit();
      it = precos.emplace(r->cdtpequipamento, p).first;
    }
    // Two separate statements on purpose: written as one `||` expression, a changed preparation
    // price would skip the operation price.
    const bool a = r->AtualizarPreparacao(it->second.first);
    const bool b = r->AtualizarOperacao(it->second.second);
    if (!(a || b)) continue;
    if (alterados) alterados->push_back(r.get());
    else r->Update();
  }
}

// The copies are appended to this list as well as scripted, so afterwards it holds the new rows
// with their new codes.
void TitorcamentorecursoList::Copiar(std::int32_t origem, std::int32_t destino, TCmdSQLList& script) {
  copiarLinhas(*this, "itorcamentorecurso", &TItorcamentoRecurso::cditorcamentorecurso, origem, destino, script);
}
double TitorcamentorecursoList::qtoperacao() const {
  double s = 0;
  for (const auto& r : items) s += r->qtoperacao;
  return s;
}
double TitorcamentorecursoList::qtpreparacao() const {
  double s = 0;
  for (const auto& r : items) s += r->qtpreparacao;
  return s;
}
Currency TitorcamentorecursoList::vltotaloperacao() const {
  // Sums the totals stored in the rows; after a price change it is right only once AtualizarPreco
  // has run.
  return somar(*this, [](const TItorcamentoRecurso& r) { return r.vltotaloperacao; });
}
Currency TitorcamentorecursoList::vltotalpreparacao() const {
  return somar(*this, [](const TItorcamentoRecurso& r) { return r.vltotalpreparacao; });
}

// ------------------------------------------------------------------ materials

Currency titorcamentomaterial::ObterValorFinal(std::int32_t cdtpregime) {
  // Cost of the row after recoverable taxes, from the tax amounts already stored; nufator is not
  // applied here. It also changes the row, since the PIS and COFINS flags are made to follow the
  // regime.
  long double v = ld(vltotal) + ld(vlfrete) + ld(vldiferencial) + ld(vlipi);
  if (borecuperaicms == "S") v -= ld(vlicms);
  // IPI was added above, so a recoverable IPI cancels out, while ICMS was never added and its
  // deduction lowers the value below the total.
  if (borecuperaipi == "S") v -= ld(vlipi);
  // The regime alone decides the PIS and COFINS deduction, whatever the flags held. A flag that is
  // neither "S" nor "N", such as an empty one, is left untouched.
  if (cdtpregime == 4) {
    if (borecuperapis == "N") borecuperapis = "S";
    if (borecuperacofins == "N") borecuperacofins = "S";
    v -= ld(vlpis) + ld(vlcofins);
  } else {
    if (borecuperapis == "S") borecuperapis = "N";
    if (borecuperacofins == "S") borecuperacofins = "N";
  }
  return moeda(v);
}

void titorcamentomaterial::setvalorfinal(std::int32_t cdtpregime) {
  // PIS and COFINS are taken on total plus freight, ICMS and IPI on the total alone; vldiferencial
  // enters none of the bases.
  const long double base = ld(vltotal) + ld(vlfrete);
  vlpis = moeda(base * static_cast<long double>(alpis) / 100.0L);
  vlcofins = moeda(base * static_cast<long double>(alcofins) / 100.0L);
  vlicms = moeda(ld(vltotal) * static_cast<long double>(alicms) / 100.0L);
  vlipi = moeda(ld(vltotal) * static_cast<long double>(alipi) / 100.0L);
  // Needs the four taxes set above. Example for regime 4, with ICMS and IPI recoverable: total
  // 1000, freight 100, ICMS 18%, IPI 5%, PIS 1.65%, COFINS 7.6% give 1150 - 180 - 50 - 18.15 -
  // 83.60 = 818.25; another regime gives 920.00.
  vlfinal = ObterValorFinal(cdtpregime);
  // Zero or a negative factor means no factor. Calling the method again does not multiply twice,
  // because vlfinal is rebuilt from the total each time.
  if (nufator > 0) vlfinal = moeda(ld(vlfinal) * static_cast<long double>(nufator));
}

void TitorcamentomaterialList::Copiar(std::int32_t origem, std::int32_t destino, TCmdSQLList& script) {
  copiarLinhas(*this, "itorcamentomaterial", &titorcamentomaterial::cditorcamentomaterial, origem, destino, script);
}
Currency TitorcamentomaterialList::Vlbruto() const {
  // Before any recovery and without nufator: the row in the example of setvalorfinal counts 1150
  // here, but 818.25 in vlfinal().
  return somar(*this, [](const titorcamentomaterial& r) { return r.vltotal + r.vlfrete + r.vlipi + r.vldiferencial; });
}
Currency TitorcamentomaterialList::vldiferencial() const {
  return somar(*this, [](const titorcamentomaterial& r) { return r.vldiferencial; });
}
Currency TitorcamentomaterialList::vlfinal() const {
  // Each row's vlfinal already includes its nufator, so the sum must not be multiplied by it
  // again.
  return somar(*this, [](const titorcamentomaterial& r) { return r.vlfinal; });
}
Currency TitorcamentomaterialList::vlfrete() const {
  return somar(*this, [](const titorcamentomaterial& r) { return r.vlfrete; });
}
Currency TitorcamentomaterialList::vlipi() const {
  return somar(*this, [](const titorcamentomaterial& r) { return r.vlipi; });
}
Currency TitorcamentomaterialList::vltotal() const {
  return somar(*this, [](const titorcamentomaterial& r) { return r.vltotal; });
}

// ------------------------------------------------------------------ other costs, freight, drawings

void TitorcamentocustoList::Copiar(std::int32_t origem, std::int32_t destino, TCmdSQLList& script) {
  copiarLinhas(*this, "itorcamentocusto", &titorcamentocusto::cditorcamentocusto, origem, destino, script);
}
Currency TitorcamentocustoList::VlTotal() const {
  // Sums vltotal, not the vlfinal that these rows also carry.
  return somar(*this, [](const titorcamentocusto& r) { return r.vltotal; });
}
void TitorcamentofreteList::Copiar(std::int32_t origem, std::int32_t destino, TCmdSQLList& script) {
  copiarLinhas(*this, "itorcamentofrete", &TItorcamentoFrete::cditorcamentofrete, origem, destino, script);
}
Currency TitorcamentofreteList::VlTotal() const {
  return somar(*this, [](const TItorcamentoFrete& r) { return r.vltotal; });
}
double TitorcamentodesenhoList::qtpeso() const {
  // Adds the weights as stored, one per drawing row, with no quantity applied; 0 for an empty
  // list.
  double s = 0;
  for (const auto& r : items) s += r->qtpeso;
  return s;
}

}  // namespace orvane::sales
