/*
 * Maps the CIAP rows and their movement kinds to tables, and holds the arithmetic, texts and
 * checks on them. A row derives its taken and remaining amounts from the previous figures and this
 * book's instalment. The list adds rows up and refuses duplicates, building its message from the
 * row's own description. Callers set the previous amounts and vlajuste before Atualizar.
 */
#include "fiscal/books/orm/lp1aciapi.h"

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"

namespace orvane::fiscal {

using namespace persistence;

// The links cditsaida and cditentrada are FK without AObrigatorio, which fits nmtipo: it treats a
// link above zero as set and accepts a row with neither.
const RecordMeta& TLp1aCiapi::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLp1aCiapi::cdlp1aciapi, "cdlp1aciapi", Pk));
    c.push_back(col(&TLp1aCiapi::cdproduto, "cdproduto", FK));
    c.push_back(col(&TLp1aCiapi::cditsaida, "cditsaida", FK));
    c.push_back(col(&TLp1aCiapi::cditentrada, "cditentrada", FK));
    c.push_back(col(&TLp1aCiapi::cdtpciapi, "cdtpciapi", FK));
    c.push_back(col(&TLp1aCiapi::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TLp1aCiapi::cdcliente, "cdcliente", FK));
    c.push_back(col(&TLp1aCiapi::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TLp1aCiapi::cdtpmercadoriaativo, "cdtpmercadoriaativo", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::cdindicadoremitente, "cdindicadoremitente", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::nudocfiscalicms, "nudocfiscalicms", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::nuparcela, "nuparcela", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::vlajuste, "vlajuste", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::nudocumento, "nudocumento", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::cddigitado, "cddigitado", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::vlicmssubtrib, "vlicmssubtrib", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::vlicmsfrete, "vlicmsfrete", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::vlicmsdifaliquota, "vlicmsdifaliquota", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::nuitem, "nuitem", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::cdindividualbem, "cdindividualbem", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::nuserie, "nuserie", AObrigatorio));
    c.push_back(col(&TLp1aCiapi::dtemissao, "dtemissao"));
    c.push_back(col(&TLp1aCiapi::vlicms, "vlicms"));
    c.push_back(col(&TLp1aCiapi::vldeducao, "vldeducao"));
    c.push_back(col(&TLp1aCiapi::vlsaldo, "vlsaldo"));
    c.push_back(col(&TLp1aCiapi::boativado, "boativado"));
    c.push_back(col(&TLp1aCiapi::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&TLp1aCiapi::vlsaldoanterior, "vlsaldoanterior"));
    c.push_back(col(&TLp1aCiapi::vldeducaoanterior, "vldeducaoanterior"));
    c.push_back(col(&TLp1aCiapi::qtitem, "qtitem"));
    return RecordMeta("lp1aciapi", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TLp1aCiapi>(); });
  }();
  return meta;
}

// Its parent metadata is TPersistentObject and it declares no cdempresa, unlike the CIAP rows,
// which build on TRegistroOrvane.
const RecordMeta& TTpCiapi::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpCiapi::cdtpciapi, "cdtpciapi", Pk));
    c.push_back(col(&TTpCiapi::nmtpciapi, "nmtpciapi", AObrigatorio));
    c.push_back(col(&TTpCiapi::sgtpciapi, "sgtpciapi", AObrigatorio));
    return RecordMeta("tpciapi", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TTpCiapi>(); });
  }();
  return meta;
}

core::Currency TLp1aCiapi::ObterValorAjuste() const { return vlicms + vlicmssubtrib + vlicmsfrete + vlicmsdifaliquota; }

// Starts from the previous amounts, not from the current ones, so repeating it does not take the
// instalment twice. With 200 taken, 4600 left and an instalment of 100, it gives 300 and 4500; the
// sum stays 4800.
void TLp1aCiapi::Atualizar() {
  vldeducao = vldeducaoanterior + vlajuste;
  vlsaldo = vlsaldoanterior - vlajuste;
}

// The outgoing link wins when both are set; with neither the text is empty.
std::string TLp1aCiapi::nmtipo() const {
  if (cditsaida > 0) return "nota fiscal";
  if (cditentrada > 0) return "compra";
  return {};
}

std::string TLp1aCiapi::Descricao2() const {
  return nmtipo() + " " + core::formatInt(nudocumento) + " (data de emissão " +
         app::TXDataHora::FormatDateTime("dd/mm/yyyy", dtemissao.dateTime()) + ")";
}

// Reads like "O Produto 15 da compra 320 (data de emissão ...)". The fixed "da" agrees with both
// names nmtipo can return, so a new name there must be feminine too.
std::string TLp1aCiapi::Descricao() const { return "O Produto " + core::formatInt(cdproduto) + " da " + Descricao2(); }

core::Currency TLp1aCiapiList::vlajuste() const {
  core::Currency v;
  for (const auto& r : items) v += r->vlajuste;
  return v;
}

// Adds the four ICMS parts of each kind 1 row, not its vlsaldo; rows of other kinds are passed
// over, and a list without kind 1 gives the empty sum.
core::Currency TLp1aCiapiList::SaldoAnterior() const {
  core::Currency v;
  for (const auto& r : items)
    if (r->cdtpciapi == 1) v += r->ObterValorAjuste();
  return v;
}

// Stops at the first pair found. For product 7 with kinds 1, 2 and 2, the first row passes because
// its kind differs; the second meets the third, so the message names the third as repeated and the
// second as the one it repeats.
void TLp1aCiapiList::VerificarRepetido() const {
  for (std::size_t i = 0; i < items.size(); ++i)
    for (std::size_t j = 0; j < items.size(); ++j)
      if (j != i && items[i]->cdproduto == items[j]->cdproduto && items[i]->cdtpciapi == items[j]->cdtpciapi)
        throw core::ValidationError("Não é permitido produto repetido no CIAPI.\r" + items[j]->Descricao() +
                                    "\restá repetido na\r" + items[i]->Descricao2() + ".");
}

// Gives the zero-based position: with kinds 1 and 2 in that order, code 2 yields 1. An unknown
// code throws, so callers need no check for a negative result.
int TtpciapiList::indice(std::int32_t codigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpciapi == codigo) return static_cast<int>(i);
  throw core::ValidationError("Índice inválido para o código " + core::formatInt(codigo) + " do Tipo Ciapi.");
}

}  // namespace orvane::fiscal
