/*
 * Maps the purchase-quotation tables to C++ records and holds the arithmetic and queries that work
 * on them. A static Meta() in each record class ties member fields to column names, and the
 * inserts and the column check in existe_cotacao rely on those descriptions. Quote rows hang from
 * their item in memory, so TitpedidomaterialList::SQLInsert writes an item and then its quotes,
 * while Inserir writes the items alone. Calcular derives the money values of a quote, and
 * VlVencedor picks the price that VlUltimaCotacao reports for a product.
 * registerPurchaseQuotationRecords hands the descriptions to the persistence layer.
 */
#include "purchasing/quotations/orm/pedidomaterial.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/errors.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::purchasing {

using namespace persistence;
using core::Currency;

// The lambda runs once, on the first call, and the function-local static keeps the result for the
// rest of the program, so callers may hold the reference. The type and status records, the items
// and the supplier rows of the class have no entry here, so this description does not cover them.
const RecordMeta& TPedidoMaterial::Meta() {
  static const RecordMeta meta = [] {
    using T = TPedidoMaterial;
    // The columns are pushed one by one because unique_ptr cannot be copied out of an initializer
    // list; the vector is then moved into RecordMeta, which takes over the columns.
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdpedidomaterial, "cdpedidomaterial", Pk));
    c.push_back(col(&T::cdtppedidomaterial, "cdtppedidomaterial", FK));
    c.push_back(col(&T::cdstpedidomaterial, "cdstpedidomaterial", FK));
    c.push_back(col(&T::cdfuncionariosolicitante, "cdfuncionariosolicitante", FK));
    c.push_back(col(&T::cdtpaplicacao, "cdtpaplicacao", FK));
    c.push_back(col(&T::cdfinalidadeordcompra, "cdfinalidadeordcompra", FK));
    c.push_back(col(&T::cdtpfornecedor, "cdtpfornecedor", FK));
    c.push_back(col(&T::cdfuncionariocomprador, "cdfuncionariocomprador", FK));
    c.push_back(col(&T::cdorcamento, "cdorcamento", FK));
    c.push_back(col(&T::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&T::dtemprego, "dtemprego"));
    c.push_back(col(&T::vltotal, "vltotal"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    c.push_back(col(&T::dsaplicacao, "dsaplicacao"));
    c.push_back(col(&T::boexclusivo, "boexclusivo"));
    c.push_back(col(&T::bosemcotacao, "bosemcotacao"));
    c.push_back(col(&T::dsobservacaointerna, "dsobservacaointerna"));
    c.push_back(col(&T::cdusuarioaprovador, "cdusuarioaprovador"));
    return RecordMeta("pedidomaterial", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TPedidoMaterial>(); });
  }();
  return meta;
}

// Flags combine with |, as for the quotation and product codes. The list of quote rows is a plain
// member with no column, so inserting an item does not write its quotes;
// TitpedidomaterialList::SQLInsert adds them separately.
const RecordMeta& TItPedidoMaterial::Meta() {
  static const RecordMeta meta = [] {
    using T = TItPedidoMaterial;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cditpedidomaterial, "cditpedidomaterial", Pk));
    c.push_back(col(&T::cditordproducaomaterial, "cditordproducaomaterial", FK));
    c.push_back(col(&T::cdpedidomaterial, "cdpedidomaterial", FK | AObrigatorio));
    c.push_back(col(&T::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&T::cdsolicitacao, "cdsolicitacao", FK));
    c.push_back(col(&T::cditsolicitacao, "cditsolicitacao", FK));
    c.push_back(col(&T::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&T::cdplconta, "cdplconta", FK));
    c.push_back(col(&T::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&T::cdorcamento, "cdorcamento", FK));
    c.push_back(col(&T::cddigitado, "cddigitado"));
    c.push_back(col(&T::qtsolicitada, "qtsolicitada"));
    c.push_back(col(&T::qtestoque, "qtestoque"));
    c.push_back(col(&T::qtatendida, "qtatendida"));
    c.push_back(col(&T::qtpeca, "qtpeca"));
    c.push_back(col(&T::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&T::dsformula, "dsformula"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    c.push_back(col(&T::bocertificado, "bocertificado"));
    c.push_back(col(&T::nucntcusto, "nucntcusto"));
    c.push_back(col(&T::nuplconta, "nuplconta"));
    c.push_back(col(&T::vlultimacotacao, "vlultimacotacao"));
    c.push_back(col(&T::vlorcamento, "vlorcamento"));
    return RecordMeta("itpedidomaterial", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItPedidoMaterial>(); });
  }();
  return meta;
}

// Requests 7, 0, 7, 3 give "7\n3\n": 0 means the item came from no request, and the second 7 is
// already in vistos. Each code ends with a line break, the last one too, a form that
// codigosDaLista reads back. The linear search keeps first-seen order and suits the short lists of
// a quotation.
std::string TitpedidomaterialList::ListaCdsolicitacao() const {
  std::vector<std::int32_t> vistos;
  std::string out;
  for (const auto& i : items) {
    if (i->cdsolicitacao == 0 || std::find(vistos.begin(), vistos.end(), i->cdsolicitacao) != vistos.end()) continue;
    vistos.push_back(i->cdsolicitacao);
    out += std::to_string(i->cdsolicitacao) + "\n";
  }
  return out;
}

// The empty test is needed because all_of is true for an empty range, which would let a quotation
// without items pass as filled in.
bool TitpedidomaterialList::QuantidadePreenchida() const {
  return !items.empty() && std::all_of(items.begin(), items.end(), [](const auto& i) { return i->qtsolicitada > 0; });
}

// The key is a single code of the row's own, so it does not by itself keep a supplier from
// appearing twice in a quotation; IndiceFornecedor then finds the first of the two rows.
const RecordMeta& TPedidoMaterialFornecedor::Meta() {
  static const RecordMeta meta = [] {
    using T = TPedidoMaterialFornecedor;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdpedidomaterialfornecedor, "cdpedidomaterialfornecedor", Pk));
    c.push_back(col(&T::cdpedidomaterial, "cdpedidomaterial", FK));
    c.push_back(col(&T::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&T::cdordcompra, "cdordcompra", FK));
    c.push_back(col(&T::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&T::cditcontfornecedor, "cditcontfornecedor", FK));
    c.push_back(col(&T::cdclfornecedor, "cdclfornecedor", FK));
    c.push_back(col(&T::nucotacao, "nucotacao"));
    c.push_back(col(&T::dtcotacao, "dtcotacao"));
    c.push_back(col(&T::dtprventrega, "dtprventrega"));
    c.push_back(col(&T::nmitcontfornecedor, "nmitcontfornecedor"));
    return RecordMeta("pedidomaterialfornecedor", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TPedidoMaterialFornecedor>(); });
  }();
  return meta;
}

// A linear scan that returns the first match. Callers must test for -1 before using the result as
// an index into items.
int TPedidoMaterialFornecedorList::IndiceFornecedor(std::int64_t cdfornecedor) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdfornecedor == cdfornecedor) return static_cast<int>(i);
  return -1;
}

// Two key columns: the same supplier can quote many items and an item can have many quotes, but
// the pair identifies one row. Code that copies or moves quotes has to set both.
const RecordMeta& TItPedidoMaterialFornecedor::Meta() {
  static const RecordMeta meta = [] {
    using T = TItPedidoMaterialFornecedor;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cditpedidomaterial, "cditpedidomaterial", Pk));
    c.push_back(col(&T::cdfornecedor, "cdfornecedor", Pk));
    c.push_back(col(&T::cdtpaprovacaocotacao, "cdtpaprovacaocotacao", FK));
    c.push_back(col(&T::vlunitario, "vlunitario"));
    c.push_back(col(&T::vltotal, "vltotal"));
    c.push_back(col(&T::bovencedor, "bovencedor"));
    c.push_back(col(&T::qtitem, "qtitem"));
    c.push_back(col(&T::dtpreventrega, "dtpreventrega"));
    c.push_back(col(&T::alicms, "alicms"));
    c.push_back(col(&T::alipi, "alipi"));
    c.push_back(col(&T::vlfrete, "vlfrete"));
    c.push_back(col(&T::vlicmsdifaliquota, "vlicmsdifaliquota"));
    c.push_back(col(&T::vldesconto, "vldesconto"));
    c.push_back(col(&T::vlfinal, "vlfinal"));
    c.push_back(col(&T::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&T::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&T::alicmsdifaliquota, "alicmsdifaliquota"));
    c.push_back(col(&T::vlreal, "vlreal"));
    c.push_back(col(&T::vlicms, "vlicms"));
    c.push_back(col(&T::vlipi, "vlipi"));
    c.push_back(col(&T::vlicmssubtrib, "vlicmssubtrib"));
    return RecordMeta("itpedidomaterialfornecedor", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItPedidoMaterialFornecedor>(); });
  }();
  return meta;
}

// The parent description is that of TPersistentObject, not TRegistroOrvane, and no company column
// is listed, in keeping with statuses that all companies share.
const RecordMeta& TStPedidoMaterial::Meta() {
  static const RecordMeta meta = [] {
    using T = TStPedidoMaterial;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdstpedidomaterial, "cdstpedidomaterial", Pk));
    c.push_back(col(&T::nmstpedidomaterial, "nmstpedidomaterial"));
    c.push_back(col(&T::bonovo, "bonovo"));
    c.push_back(col(&T::boalterar, "boalterar"));
    c.push_back(col(&T::boexcluir, "boexcluir"));
    c.push_back(col(&T::nucor, "nucor"));
    return RecordMeta("stpedidomaterial", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TStPedidoMaterial>(); });
  }();
  return meta;
}

// Built on TPersistentObject, so the company is declared here as a field and forms the key
// together with the history code.
const RecordMeta& THStPedidoMaterial::Meta() {
  static const RecordMeta meta = [] {
    using T = THStPedidoMaterial;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdempresa, "cdempresa", Pk));
    c.push_back(col(&T::cdhstpedidomaterial, "cdhstpedidomaterial", Pk));
    c.push_back(col(&T::cdpedidomaterial, "cdpedidomaterial", FK));
    c.push_back(col(&T::cdstpedidomaterial, "cdstpedidomaterial", FK));
    c.push_back(col(&T::cdusuario, "cdusuario", FK));
    c.push_back(col(&T::cdcomputador, "cdcomputador", FK));
    c.push_back(col(&T::tshistorico, "tshistorico"));
    c.push_back(col(&T::dsjustificativa, "dsjustificativa"));
    return RecordMeta("hstpedidomaterial", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<THStPedidoMaterial>(); });
  }();
  return meta;
}

// The company is again part of the key. The supplier is kept as a name, with no supplier code
// column, so a row cannot be joined back to the supplier by key.
const RecordMeta& TItPedidoMaterialUltimaCompra::Meta() {
  static const RecordMeta meta = [] {
    using T = TItPedidoMaterialUltimaCompra;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdempresa, "cdempresa", Pk));
    c.push_back(col(&T::cditpedidomaterialultimacompra, "cditpedidomaterialultimacompra", Pk));
    c.push_back(col(&T::cditpedidomaterial, "cditpedidomaterial", FK));
    c.push_back(col(&T::cdproduto, "cdproduto", FK));
    c.push_back(col(&T::vlunitario, "vlunitario"));
    c.push_back(col(&T::dtemissao, "dtemissao"));
    c.push_back(col(&T::nmfornecedor, "nmfornecedor"));
    c.push_back(col(&T::nufone1, "nufone1"));
    c.push_back(col(&T::nuentrada, "nuentrada"));
    c.push_back(col(&T::nmcontato, "nmcontato"));
    return RecordMeta("itpedidomaterialultimacompra", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TItPedidoMaterialUltimaCompra>(); });
  }();
  return meta;
}

// The nucasadecimal() text is derived from nucasadecimalvlunitario when asked for and is not
// stored, so changing the number of places is enough to change the format.
const RecordMeta& TTpPedidoMaterial::Meta() {
  static const RecordMeta meta = [] {
    using T = TTpPedidoMaterial;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdtppedidomaterial, "cdtppedidomaterial", Pk));
    c.push_back(col(&T::cdeventoemail, "cdeventoemail", FK));
    c.push_back(col(&T::nmtppedidomaterial, "nmtppedidomaterial"));
    c.push_back(col(&T::vllimite, "vllimite"));
    c.push_back(col(&T::qtfornecedor, "qtfornecedor"));
    c.push_back(col(&T::bofornecedorexclusivo, "bofornecedorexclusivo"));
    c.push_back(col(&T::boaplicacaodigitar, "boaplicacaodigitar"));
    c.push_back(col(&T::dsmensagem, "dsmensagem"));
    c.push_back(col(&T::boqtitem, "boqtitem"));
    c.push_back(col(&T::bofinalidade, "bofinalidade"));
    c.push_back(col(&T::botpfornecedor, "botpfornecedor"));
    c.push_back(col(&T::bocomprador, "bocomprador"));
    c.push_back(col(&T::bovendedor, "bovendedor"));
    c.push_back(col(&T::bocntcustoobrigatorio, "bocntcustoobrigatorio"));
    c.push_back(col(&T::boitemqtpeca, "boitemqtpeca"));
    c.push_back(col(&T::boordproducao, "boordproducao"));
    c.push_back(col(&T::boemergencia, "boemergencia"));
    c.push_back(col(&T::bojustificarmudancastatus, "bojustificarmudancastatus"));
    c.push_back(col(&T::boordcompraaprovada, "boordcompraaprovada"));
    c.push_back(col(&T::boplconta, "boplconta"));
    c.push_back(col(&T::boorcamento, "boorcamento"));
    c.push_back(col(&T::boqtpecaobrigatoriodimensional, "boqtpecaobrigatoriodimensional"));
    c.push_back(col(&T::nucasadecimalvlunitario, "nucasadecimalvlunitario"));
    return RecordMeta("tppedidomaterial", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpPedidoMaterial>(); });
  }();
  return meta;
}

// With 2 places the result is "R$ ,0.00;-R$ ,0.00". A negative count is raised to 0 first, because
// converted to size_t it would become a huge length and the string constructor would throw.
std::string TTpPedidoMaterial::nucasadecimal() const {
  const std::string zeros(static_cast<std::size_t>(std::max(0, nucasadecimalvlunitario)), '0');
  return "R$ ,0." + zeros + ";-R$ ,0." + zeros;
}

namespace {

// The product of a value and a rate, rounded to four decimals with halves to
// the even ten-thousandth.
Currency multiplicarPar(Currency valor, double fator) {
  // raw() counts ten-thousandths, and multiplying it by a plain factor leaves the product in
  // ten-thousandths, so no rescaling follows.
  const long double exato = static_cast<long double>(valor.raw()) * static_cast<long double>(fator);
  long double inteiro = std::floor(exato);
  // floor rounds towards minus infinity, so the remainder lies between 0 and 1 for negative
  // products too: -2.5 gives -3 and 0.5, and the odd -3 then moves up to the even -2.
  const long double resto = exato - inteiro;
  constexpr long double eps = 1e-9L;
  // A raw 5 times 0.5 is 2.5 and stays at 2, while a raw 7 times 0.5 is 3.5 and goes to 4. The
  // tolerance treats a remainder that binary fractions leave a hair off one half as a true tie.
  if (resto > 0.5L + eps || (std::fabs(resto - 0.5L) <= eps && std::fmod(inteiro, 2.0L) != 0)) inteiro += 1;
  // A product the money type cannot hold (a quantity or price read from a
  // supplier's sheet) is refused rather than wrapped around.
  if (!(inteiro >= -9223372036854775807.0L && inteiro <= 9223372036854775807.0L))
    throw std::overflow_error("Valor monetário fora do intervalo.");
  // The range test has to come before this cast, since converting a floating value that does not
  // fit an integer is undefined. Being written as a negation, the test also refuses NaN, for which
  // both comparisons are false.
  return Currency::fromRaw(static_cast<std::int64_t>(inteiro));
}

}  // namespace

// The order matters, as each step reads the ones before it. Price 10.00, quantity 3, ICMS 18, IPI
// 5, freight 2.00, discount 1.00 and no DIFAL give a total of 30.00, ICMS 5.40, IPI 1.50 and a
// final value of 32.50. With both taxes recoverable the real value is 32.50 - 5.40 - 1.50 = 25.60.
// Call it again after changing any input, because the results are stored fields.
void TItPedidoMaterialFornecedor::Calcular() {
  vltotal = multiplicarPar(vlunitario, qtitem);
  // Rates are percentages, so 18 becomes 0.18. Each tax is rounded to four decimals by itself
  // before it enters a sum.
  vlicms = multiplicarPar(vltotal, alicms / 100.0);
  vlipi = multiplicarPar(vltotal, alipi / 100.0);
  // IPI is added on top of the goods, while ICMS is left out of this sum and affects the row
  // further down, as a deduction when it is recoverable.
  vlfinal = vltotal + vlipi + vlfrete - vldesconto;
  vlreal = vlfinal + vlicmsdifaliquota;
  // Just the exact text "S" deducts the tax; an empty flag counts the same as "N".
  if (borecuperaicms == "S") vlreal -= vlicms;
  if (borecuperaipi == "S") vlreal -= vlipi;
}

// The approval code and the delivery date are cleared as well. With bovencedor at "N" the copied
// row no longer counts as a winner in VlVencedor.
void TItPedidoMaterialFornecedor::Zerar() {
  cdtpaprovacaocotacao = 0;
  vlunitario = vltotal = vlicmsdifaliquota = vlfrete = vldesconto = vlfinal = vlreal = vlicms = vlipi = vlicmssubtrib =
      Currency();
  alicms = alipi = alicmsdifaliquota = qtitem = 0;
  dtpreventrega = core::Date();
  bovencedor = borecuperaicms = borecuperaipi = "N";
}

Currency TItPedidoMaterialFornecedorList::VlVencedor() const {
  for (const auto& r : items)
    if (r->bovencedor == "S") {
      if (!r->vlunitario.isZero()) return r->vlunitario;
      // The search ends at the first winner, so a second row marked "S" is not looked at, and the
      // order of the rows decides between them.
      break;
    }
  if (items.empty()) return {};
  // The minimum starts from the first row, not from 0, which would beat every positive price.
  // Without a winner, 12.00, 9.50 and 11.00 give 9.50. The empty check above protects front().
  Currency menor = items.front()->vlunitario;
  for (const auto& r : items)
    if (r->vlunitario < menor) menor = r->vlunitario;
  return menor;
}

// The supplier, its contact, the quotation number and its date are kept, as are the row's codes,
// which the caller has to replace for a new row.
void TPedidoMaterialFornecedor::Zerar() {
  cdordcompra = 0;
  cdcondpagto = 0;
  dtprventrega = core::Date();
}

// When two items ask for the same product, the position of the first is returned.
int TitpedidomaterialList::IndiceProduto(std::int32_t cdproduto) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdproduto == cdproduto) return static_cast<int>(i);
  return -1;
}

// Nothing here copies the item's code into its quote rows, so the caller must have set
// cditpedidomaterial in both before the call.
void TitpedidomaterialList::SQLInsert(TCmdSQLList& script) {
  for (auto& i : items) {
    // Braced initialization evaluates its parts from left to right, which guarantees that Insert
    // prepares the record before its SQL text and parameters are read. Parentheses would not give
    // that order.
    script.Adicionar(SqlCommand{i->Insert(true), i->SQLInsert(), i->AllParams()});
    for (auto& q : i->itpedidomaterialfornecedor)
      script.Adicionar(SqlCommand{q->Insert(true), q->SQLInsert(), q->AllParams()});
  }
}

// A column name cannot be a bound parameter, so it is joined into the SQL text; checking it
// against the item's Meta first confines it to known columns. The company and the code are bound
// as usual.
std::int32_t TitpedidomaterialList::existe_cotacao(const std::string& coluna, std::int64_t codigo) {
  if (TItPedidoMaterial::Meta().find(coluna) == nullptr)
    throw core::ValidationError("Coluna " + coluna + " não pertence ao item da cotação.");
  return static_cast<std::int32_t>(TGetSQL::getInt("select first 1 cdpedidomaterial from itpedidomaterial where "
                                                   "cdempresa=:e and " + coluna + "=:c",
                                                   {{"e", session().cdempresa()}, {"c", codigo}}));
}

// Relies on the same left-to-right evaluation as the item list, with Insert running ahead of the
// two reads.
void TPedidoMaterialFornecedorList::SQLInsert(TCmdSQLList& script) {
  for (auto& f : items) script.Adicionar(SqlCommand{f->Insert(true), f->SQLInsert(), f->AllParams()});
}

// Times already set on an item are kept, and empty ones share the single value of agora, so the
// items of one save carry the same moment. The quote rows are not written, and the commit is left
// to the owner of the transaction.
void TitpedidomaterialList::Inserir(platform::db::Transaction& tr, core::DateTime agora) {
  for (auto& i : items) {
    if (i->tsinclusao.isEmpty()) i->tsinclusao = agora;
    if (i->tsalteracao.isEmpty()) i->tsalteracao = agora;
    i->Insert(true);
    tr.execute(i->SQLInsert(), i->AllParams());
  }
}

// Works in two steps: the first query finds the item, the second loads its quotes so that
// VlVencedor can apply its own price rule. Newest means the highest item code: if item 52 has no
// winner and item 40 has one, the price comes from item 40.
Currency TModelItPedidoMaterial::VlUltimaCotacao(std::int32_t cdproduto, std::int64_t cdempresa) {
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr,
                             "select first 1 i.cditpedidomaterial from itpedidomaterial i where i.cdempresa=:e and "
                             "i.cdproduto=:p and exists (select 1 from itpedidomaterialfornecedor f where "
                             "f.cdempresa=i.cdempresa and f.cditpedidomaterial=i.cditpedidomaterial and "
                             "f.bovencedor='S') order by i.cditpedidomaterial desc");
  st.set("e", cdempresa);
  st.set("p", cdproduto);
  st.execute();
  if (!st.fetch()) return {};
  const std::int64_t item = st.asInt64(0);
  st.closeCursor();
  // Ordering by supplier makes the outcome repeatable when several rows are marked as winner,
  // because VlVencedor takes the first it meets.
  platform::db::Statement q(tr,
                            "select vlunitario, bovencedor from itpedidomaterialfornecedor where cdempresa=:e and "
                            "cditpedidomaterial=:i order by cdfornecedor");
  q.set("e", cdempresa);
  q.set("i", item);
  q.execute();
  TItPedidoMaterialFornecedorList linhas;
  while (q.fetch()) {
    // New both creates the row and adds it to the list, so r is a borrowed pointer and must not be
    // deleted.
    TItPedidoMaterialFornecedor* r = linhas.New();
    detail::assignValue(r->vlunitario, q.value(0));
    // A null flag becomes an empty string, which VlVencedor does not take for a winner.
    r->bovencedor = q.isNull(1) ? std::string() : q.asString(1);
  }
  tr.commit();
  return linhas.VlVencedor();
}

// A record class added to this group needs its own line here. Calling Meta() also builds each
// description at this point, if nothing has asked for it before.
void registerPurchaseQuotationRecords() {
  registerRecord(TPedidoMaterial::Meta());
  registerRecord(TTpPedidoMaterial::Meta());
  registerRecord(TItPedidoMaterial::Meta());
  registerRecord(TPedidoMaterialFornecedor::Meta());
  registerRecord(TItPedidoMaterialFornecedor::Meta());
  registerRecord(TStPedidoMaterial::Meta());
  registerRecord(THStPedidoMaterial::Meta());
  registerRecord(TItPedidoMaterialUltimaCompra::Meta());
}

}  // namespace orvane::purchasing
