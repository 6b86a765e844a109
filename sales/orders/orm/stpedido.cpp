/*
 * Ties the stpedido, tppedido, pedidohistorico and pedidodesenho records to their columns and
 * answers questions about lists of statuses, order types and lots. Each Meta() builds its column
 * list once and returns the same object from then on; registerSalesRecords passes these to the
 * registry. Lookups by code go through an index that is negative when the code is absent, and each
 * method decides what absence means. The status and lot methods work on rows already in memory,
 * while TtppedidoList reads an order type from the database when its code is not yet listed.
 */
#include "sales/orders/orm/stpedido.h"

#include <stdexcept>

#include "core/errors.h"

namespace orvane::sales {

using namespace persistence;

// The function-local static is built on the first call, and the language makes that initialisation
// happen once even with several threads. The metadata is therefore ready whenever another source
// file asks for it, whatever order the program's globals start in, and its address stays the same
// between calls.
const RecordMeta& Tstpedido::Meta() {
  static const RecordMeta meta = [] {
    // Filled with push_back because a vector of unique_ptr cannot be built from an initialiser
    // list, which would have to copy its elements.
    std::vector<std::unique_ptr<Column>> c;
    // Each entry binds a member to a column name. The compiler checks the member pointer but not
    // the string, so a misspelt column still compiles. A new field needs both the member in the
    // header and an entry here.
    c.push_back(col(&Tstpedido::cdstpedido, "cdstpedido", Pk));
    c.push_back(col(&Tstpedido::nmstpedido, "nmstpedido"));
    c.push_back(col(&Tstpedido::nucor, "nucor"));
    c.push_back(col(&Tstpedido::bonovo, "bonovo"));
    c.push_back(col(&Tstpedido::boalterar, "boalterar"));
    c.push_back(col(&Tstpedido::boexcluir, "boexcluir"));
    // This flag, bogerarsaida and boestoquedisponivel are the ones TstpedidoList can also answer
    // from a status code alone, without the caller holding the record.
    c.push_back(col(&Tstpedido::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&Tstpedido::bogerarsaida, "bogerarsaida"));
    c.push_back(col(&Tstpedido::bogerartransporte, "bogerartransporte"));
    c.push_back(col(&Tstpedido::bogerarordproducao, "bogerarordproducao"));
    c.push_back(col(&Tstpedido::boestoquedisponivel, "boestoquedisponivel"));
    c.push_back(col(&Tstpedido::bobloquearqtitemqtatendida, "bobloquearqtitemqtatendida"));
    c.push_back(col(&Tstpedido::boexibir, "boexibir"));
    c.push_back(col(&Tstpedido::bocancelado, "bocancelado"));
    c.push_back(col(&Tstpedido::bolimitecredito, "bolimitecredito"));
    c.push_back(col(&Tstpedido::boativoapp, "boativoapp"));
    c.push_back(col(&Tstpedido::boinsercaoapp, "boinsercaoapp"));
    c.push_back(col(&Tstpedido::nuordem, "nuordem"));
    // The columns are moved in because their unique_ptrs cannot be copied. TRegistroOrvane::Meta()
    // is passed as the parent to match the C++ base class, so the two must change together. The
    // factory returns a record with the header's defaults, codes 0 and strings empty, owned by
    // whoever receives it.
    return RecordMeta("stpedido", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<Tstpedido>(); });
  }();
  return meta;
}

// Built the same way as Tstpedido::Meta(), with one entry for each member the header declares.
const RecordMeta& TTPPedido::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTPPedido::cdtppedido, "cdtppedido", Pk));
    // The keys from here to cdtpcobranca carry FK alone, without the AObrigatorio that the
    // cdpedido of the history and drawing records has.
    c.push_back(col(&TTPPedido::cdfaturista, "cdfaturista", FK));
    c.push_back(col(&TTPPedido::cdcliente, "cdcliente", FK));
    c.push_back(col(&TTPPedido::cdstpaciente, "cdstpaciente", FK));
    c.push_back(col(&TTPPedido::cdprofissional, "cdprofissional", FK));
    c.push_back(col(&TTPPedido::cdtpordproducao, "cdtpordproducao", FK));
    // This key is text while its neighbours are integers, and cdcliente is 64-bit. The member
    // pointer gives col the type, so changing a member's type in the header changes its column
    // here too.
    c.push_back(col(&TTPPedido::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&TTPPedido::cdplconta, "cdplconta", FK));
    c.push_back(col(&TTPPedido::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TTPPedido::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TTPPedido::nuplconta, "nuplconta"));
    c.push_back(col(&TTPPedido::nucntcusto, "nucntcusto"));
    // The bo members are strings, not bool, so code that tests one has to compare its text; a new
    // record starts with them empty.
    c.push_back(col(&TTPPedido::bopaciente, "bopaciente"));
    c.push_back(col(&TTPPedido::bopacientealterarprofissao, "bopacientealterarprofissao"));
    c.push_back(col(&TTPPedido::bopacientedtdemissao, "bopacientedtdemissao"));
    c.push_back(col(&TTPPedido::boitemtp, "boitemtp"));
    c.push_back(col(&TTPPedido::boitemprecoprazo, "boitemprecoprazo"));
    c.push_back(col(&TTPPedido::boitemdtemissao, "boitemdtemissao"));
    c.push_back(col(&TTPPedido::boitemacrescimo, "boitemacrescimo"));
    c.push_back(col(&TTPPedido::boitemvlunitariomaiorvenda, "boitemvlunitariomaiorvenda"));
    c.push_back(col(&TTPPedido::boitemvlminimo, "boitemvlminimo"));
    c.push_back(col(&TTPPedido::boitemdescontomaximo, "boitemdescontomaximo"));
    c.push_back(col(&TTPPedido::boitemchecknuclfiscal, "boitemchecknuclfiscal"));
    c.push_back(col(&TTPPedido::boitemvlunitarionegativo, "boitemvlunitarionegativo"));
    c.push_back(col(&TTPPedido::boitemvlunitariozerado, "boitemvlunitariozerado"));
    c.push_back(col(&TTPPedido::boitemobservacao, "boitemobservacao"));
    c.push_back(col(&TTPPedido::boitemobservacaoinfadicional, "boitemobservacaoinfadicional"));
    c.push_back(col(&TTPPedido::boitemprofissional, "boitemprofissional"));
    c.push_back(col(&TTPPedido::boitemtprevisaocomercial, "boitemtprevisaocomercial"));
    c.push_back(col(&TTPPedido::boitemformula, "boitemformula"));
    c.push_back(col(&TTPPedido::boitemobservacaointerna, "boitemobservacaointerna"));
    c.push_back(col(&TTPPedido::nmcditpedido, "nmcditpedido"));
    c.push_back(col(&TTPPedido::emailcopia, "emailcopia"));
    c.push_back(col(&TTPPedido::dsassuntoemail, "dsassuntoemail"));
    c.push_back(col(&TTPPedido::cdtpsaida, "cdtpsaida"));
    c.push_back(col(&TTPPedido::nmtppedido, "nmtppedido"));
    c.push_back(col(&TTPPedido::dstituloemail, "dstituloemail"));
    c.push_back(col(&TTPPedido::boinfadicionalordcompra, "boinfadicionalordcompra"));
    c.push_back(col(&TTPPedido::boacrescimo, "boacrescimo"));
    c.push_back(col(&TTPPedido::boinfadicionalformula, "boinfadicionalformula"));
    c.push_back(col(&TTPPedido::boobservacaocopiarsaida, "boobservacaocopiarsaida"));
    c.push_back(col(&TTPPedido::bofornecedor, "bofornecedor"));
    c.push_back(col(&TTPPedido::boordproducaogerarautomatico, "boordproducaogerarautomatico"));
    c.push_back(col(&TTPPedido::boorcamento, "boorcamento"));
    c.push_back(col(&TTPPedido::boredespacho, "boredespacho"));
    c.push_back(col(&TTPPedido::bocomissao, "bocomissao"));
    c.push_back(col(&TTPPedido::borepresentante, "borepresentante"));
    c.push_back(col(&TTPPedido::boavisotarefa, "boavisotarefa"));
    c.push_back(col(&TTPPedido::boordproducao, "boordproducao"));
    c.push_back(col(&TTPPedido::boordproducaoqtitem, "boordproducaoqtitem"));
    c.push_back(col(&TTPPedido::boalterarvaloritem, "boalterarvaloritem"));
    c.push_back(col(&TTPPedido::boreportmodotexto, "boreportmodotexto"));
    c.push_back(col(&TTPPedido::boreportmodotexto2, "boreportmodotexto2"));
    c.push_back(col(&TTPPedido::boreportorcamento, "boreportorcamento"));
    c.push_back(col(&TTPPedido::boreportvenda, "boreportvenda"));
    c.push_back(col(&TTPPedido::boreportvendasimples, "boreportvendasimples"));
    c.push_back(col(&TTPPedido::boclienteentrega, "boclienteentrega"));
    c.push_back(col(&TTPPedido::boicmssubtrib, "boicmssubtrib"));
    c.push_back(col(&TTPPedido::bomadeira, "bomadeira"));
    c.push_back(col(&TTPPedido::borepresentanteusuario, "borepresentanteusuario"));
    c.push_back(col(&TTPPedido::bofuncionariousuario, "bofuncionariousuario"));
    c.push_back(col(&TTPPedido::bofrete, "bofrete"));
    c.push_back(col(&TTPPedido::botransportadora, "botransportadora"));
    c.push_back(col(&TTPPedido::botransportadoraobrigatorio, "botransportadoraobrigatorio"));
    c.push_back(col(&TTPPedido::bofuncionario, "bofuncionario"));
    c.push_back(col(&TTPPedido::bonudias, "bonudias"));
    c.push_back(col(&TTPPedido::boicms, "boicms"));
    c.push_back(col(&TTPPedido::boipi, "boipi"));
    c.push_back(col(&TTPPedido::bodesconto, "bodesconto"));
    c.push_back(col(&TTPPedido::botpcobranca, "botpcobranca"));
    c.push_back(col(&TTPPedido::bodescontocomissao, "bodescontocomissao"));
    c.push_back(col(&TTPPedido::botpgrade, "botpgrade"));
    c.push_back(col(&TTPPedido::bodtprventregaitem, "bodtprventregaitem"));
    c.push_back(col(&TTPPedido::bocotacao, "bocotacao"));
    c.push_back(col(&TTPPedido::bocotacaoobrigatorio, "bocotacaoobrigatorio"));
    c.push_back(col(&TTPPedido::bonuitem, "bonuitem"));
    c.push_back(col(&TTPPedido::bocertificado, "bocertificado"));
    c.push_back(col(&TTPPedido::bocotacaoitem, "bocotacaoitem"));
    c.push_back(col(&TTPPedido::bocotacaoitemobrigatorio, "bocotacaoitemobrigatorio"));
    c.push_back(col(&TTPPedido::bodsdesenho, "bodsdesenho"));
    c.push_back(col(&TTPPedido::boclienteatraso, "boclienteatraso"));
    c.push_back(col(&TTPPedido::boitcontcliente, "boitcontcliente"));
    c.push_back(col(&TTPPedido::boreportordemproducao, "boreportordemproducao"));
    c.push_back(col(&TTPPedido::bodsobservacaocliente, "bodsobservacaocliente"));
    c.push_back(col(&TTPPedido::boclienteconsistir, "boclienteconsistir"));
    c.push_back(col(&TTPPedido::boprofissional, "boprofissional"));
    // An integer in the middle of text flags, with 0 as its default.
    c.push_back(col(&TTPPedido::nudiasentrega, "nudiasentrega"));
    c.push_back(col(&TTPPedido::bodsreferenciaobrigatorio, "bodsreferenciaobrigatorio"));
    c.push_back(col(&TTPPedido::boiss, "boiss"));
    c.push_back(col(&TTPPedido::botpfreteobrigatorio, "botpfreteobrigatorio"));
    c.push_back(col(&TTPPedido::boitemvlunitariotpcobranca, "boitemvlunitariotpcobranca"));
    c.push_back(col(&TTPPedido::bofretentotal, "bofretentotal"));
    c.push_back(col(&TTPPedido::borepresentanteobrigatorio, "borepresentanteobrigatorio"));
    c.push_back(col(&TTPPedido::bocondpagtoobrigatorio, "bocondpagtoobrigatorio"));
    c.push_back(col(&TTPPedido::botpcobrancaobrigatorio, "botpcobrancaobrigatorio"));
    c.push_back(col(&TTPPedido::bodtentregaobrigatorio, "bodtentregaobrigatorio"));
    c.push_back(col(&TTPPedido::bodtentregavazio, "bodtentregavazio"));
    c.push_back(col(&TTPPedido::bodtfechamentodigitar, "bodtfechamentodigitar"));
    c.push_back(col(&TTPPedido::bodigitardtemissao, "bodigitardtemissao"));
    c.push_back(col(&TTPPedido::boinfadicionalmadeira, "boinfadicionalmadeira"));
    c.push_back(col(&TTPPedido::boitemeditarqtatendida, "boitemeditarqtatendida"));
    c.push_back(col(&TTPPedido::bocntcusto, "bocntcusto"));
    c.push_back(col(&TTPPedido::boplconta, "boplconta"));
    c.push_back(col(&TTPPedido::boclienteobrigatorio, "boclienteobrigatorio"));
    c.push_back(col(&TTPPedido::boplcontaobrigatorio, "boplcontaobrigatorio"));
    c.push_back(col(&TTPPedido::bocntcustoobrigatorio, "bocntcustoobrigatorio"));
    c.push_back(col(&TTPPedido::bocomissaoexibir, "bocomissaoexibir"));
    c.push_back(col(&TTPPedido::bonfceenviarautomaticamente, "bonfceenviarautomaticamente"));
    c.push_back(col(&TTPPedido::bometrocubico, "bometrocubico"));
    c.push_back(col(&TTPPedido::bopsliquido, "bopsliquido"));
    c.push_back(col(&TTPPedido::bopsbruto, "bopsbruto"));
    c.push_back(col(&TTPPedido::bocor, "bocor"));
    c.push_back(col(&TTPPedido::bohmf, "bohmf"));
    c.push_back(col(&TTPPedido::botpitordcompra, "botpitordcompra"));
    c.push_back(col(&TTPPedido::boqtumidade, "boqtumidade"));
    c.push_back(col(&TTPPedido::boadntcliente, "boadntcliente"));
    c.push_back(col(&TTPPedido::borequisicaobaixada, "borequisicaobaixada"));
    c.push_back(col(&TTPPedido::boclientediferente, "boclientediferente"));
    c.push_back(col(&TTPPedido::boordcompraunico, "boordcompraunico"));
    c.push_back(col(&TTPPedido::boorcamentoobrigatorio, "boorcamentoobrigatorio"));
    c.push_back(col(&TTPPedido::boorcamentoatravesde, "boorcamentoatravesde"));
    c.push_back(col(&TTPPedido::botppreco, "botppreco"));
    c.push_back(col(&TTPPedido::boitemqtpecamultiplo, "boitemqtpecamultiplo"));
    c.push_back(col(&TTPPedido::boitemdesenhoinfadicional, "boitemdesenhoinfadicional"));
    c.push_back(col(&TTPPedido::bolistapreco, "bolistapreco"));
    c.push_back(col(&TTPPedido::boespecie, "boespecie"));
    c.push_back(col(&TTPPedido::bocondpagto, "bocondpagto"));
    c.push_back(col(&TTPPedido::bocotacaoncopiar, "bocotacaoncopiar"));
    c.push_back(col(&TTPPedido::bocotacaogerarordproducao, "bocotacaogerarordproducao"));
    c.push_back(col(&TTPPedido::bolote, "bolote"));
    c.push_back(col(&TTPPedido::botpband, "botpband"));
    c.push_back(col(&TTPPedido::boproduto, "boproduto"));
    c.push_back(col(&TTPPedido::bonucotacaoorcamento, "bonucotacaoorcamento"));
    c.push_back(col(&TTPPedido::boativar, "boativar"));
    return RecordMeta("tppedido", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTPPedido>(); });
  }();
  return meta;
}

// The history rows of an order, tied to it by cdpedido.
const RecordMeta& TPedidoHistorico::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPedidoHistorico::cdpedidohistorico, "cdpedidohistorico", Pk));
    // The flags are combined with a bitwise or, so the column is both FK and AObrigatorio. A new
    // record starts with cdpedido 0, so the order's code has to be set before the row can point to
    // its order.
    c.push_back(col(&TPedidoHistorico::cdpedido, "cdpedido", FK | AObrigatorio));
    c.push_back(col(&TPedidoHistorico::dsobservacao, "dsobservacao"));
    c.push_back(col(&TPedidoHistorico::tshistorico, "tshistorico", AObrigatorio));
    return RecordMeta("pedidohistorico", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TPedidoHistorico>(); });
  }();
  return meta;
}

// Follows the history record's pattern: its own key, then the order's code as FK and AObrigatorio.
// Here every column but the key is AObrigatorio.
const RecordMeta& TPedidoDesenho::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPedidoDesenho::cdpedidodesenho, "cdpedidodesenho", Pk));
    c.push_back(col(&TPedidoDesenho::cdpedido, "cdpedido", FK | AObrigatorio));
    c.push_back(col(&TPedidoDesenho::nmdesenho, "nmdesenho", AObrigatorio));
    c.push_back(col(&TPedidoDesenho::nurevisao, "nurevisao", AObrigatorio));
    return RecordMeta("pedidodesenho", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TPedidoDesenho>(); });
  }();
  return meta;
}

namespace {
// Shared by the three flag lookups below, which differ only in the member their lambda picks. It
// is a template so that each lambda is taken as it is, without a std::function.
template <class F>
bool flag(const TstpedidoList& l, std::int32_t cd, F campo) {
  // A linear search over the list on each call; nothing is cached, so a changed row or flag shows
  // at once.
  int i = l.indice(cd);
  // The index is tested first because -1 cast to size_t would become a huge subscript; && stops
  // before the access. The comparison is exact, so "S" gives true while "s", "N" and an empty
  // string give false.
  return i >= 0 && campo(l[static_cast<std::size_t>(i)]) == "S";
}
}  // namespace

// A code not in the list and a status with the flag off both answer false, so a caller that must
// tell them apart has to call indice itself.
bool TstpedidoList::boestoquedisponivel(std::int32_t cd) const {
  return flag(*this, cd, [](const Tstpedido& s) { return s.boestoquedisponivel; });
}
bool TstpedidoList::bogerarinfo(std::int32_t cd) const {
  return flag(*this, cd, [](const Tstpedido& s) { return s.bogerarinfo; });
}
bool TstpedidoList::bogerarsaida(std::int32_t cd) const {
  return flag(*this, cd, [](const Tstpedido& s) { return s.bogerarsaida; });
}

// Walks the whole list without stopping at a match, so each later match overwrites the earlier
// one. With codes 5 and 9 under the same name, in that order, the answer is 9; the result then
// depends on how the list was ordered.
std::int32_t TstpedidoList::Codigo(const std::string& nome) const {
  // Stays -1 for an empty list or an unknown name, so callers must test for it before using the
  // result as a code.
  std::int32_t r = -1;
  for (const auto& s : items)
    if (s->nmstpedido == nome) r = s->cdstpedido;
  return r;
}

// Since an unknown code leaves the text alone, a caller can put a fallback in nome first and
// learns of the miss only by finding it unchanged.
void TstpedidoList::Nome(std::int32_t cd, std::string& nome) const {
  int i = indice(cd);
  if (i >= 0) nome = (*this)[static_cast<std::size_t>(i)].nmstpedido;
}

// Works as a cache over the tppedido table. A type already listed is returned without a query, so
// later changes in the database are not seen through this list. New types go at the end, which
// keeps the indexes handed out earlier valid.
int TtppedidoList::AdicionarSeNaoExistir(std::int32_t cd) {
  int i = Indice(cd);
  if (i >= 0) return i;
  auto t = std::make_unique<TTPPedido>();
  // Reads by the session's company and the code. On failure the new record is destroyed on return
  // and the list is untouched; the miss is not remembered, so asking again queries again.
  if (!t->Select(session().cdempresa(), cd)) return -1;
  // The record is appended only after it was loaded, so no half-filled type can be found by Indice
  // later.
  items.push_back(std::move(t));
  // The new record is the last one: with 3 types listed before, Count() is now 4 and the index
  // returned is 3.
  return Count() - 1;
}

// Turns the -1 of AdicionarSeNaoExistir into an exception, so callers get a reference they can use
// without a test. Code 7, when absent, gives the message "Tipo de pedido 7 inexistente.".
TTPPedido& TtppedidoList::AdicionarSeNaoExistirTpPedido(std::int32_t cd) {
  int i = AdicionarSeNaoExistir(cd);
  // A refusal the person reads, not a fault of the program.
  if (i < 0) throw core::ValidationError("Tipo de pedido " + std::to_string(cd) + " inexistente.");
  // The reference is to the record held by the list, not to a copy, so changes made through it are
  // seen by later lookups.
  return (*this)[static_cast<std::size_t>(i)];
}

double TitlotepedidoList::qtitem() const {
  double s = 0;
  for (const auto& l : items) s += l->qtitem;
  return s;
}

}  // namespace orvane::sales
