/*
 * Builds a new goods receipt from a stored one. The constructor loads the origin and proposes
 * values in public fields, the dialog edits those fields, and Gravar validates and stores them.
 * The state set by the constructor steers the later calls: the day difference drives SairEmissao,
 * and the enabled flag decides whether Consistir looks at the due date. Payables follow one of two
 * routes, generated from payment terms or copied from the origin's first payable.
 */
#include "receipts/entries/controller/copiar_entrada.h"

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/orm/listas_compra.h"

namespace orvane::receipts {

using core::ValidationError;
using persistence::session;
using persistence::TGerar;
using persistence::TGetSQL;

namespace {
constexpr std::int64_t kMsDia = 86400000;
// Whole days from de to ate, negative when ate is earlier: 1,296,000,000 ms gives 15.
std::int64_t dias(core::Date de, core::Date ate) { return (ate.dateTime().ms() - de.dateTime().ms()) / kMsDia; }
core::Date somar(core::Date d, std::int64_t n) { return core::Date(d.dateTime().addDays(n)); }
}  // namespace

// Throws when the origin cannot be loaded, so an existing object always has one. The number is not
// proposed, and Consistir refuses the copy until one is given.
TControllerCopiarEntrada::TControllerCopiarEntrada(std::int32_t acdentrada) {
  if (!forigem.LerTudo(acdentrada)) throw ValidationError("Não foi encontrada a nota de compra!");
  nuserie = forigem.nuserie;
  dtemissao = app::TXDataHora::DtBanco();
  const bool pagar = forigem.tpentrada.boautpagto == "S";
  vencimentoVisivel = condpagtoVisivel = vencimentoHabilitado = pagar;
  // Without payables the terms stay 0 and the due date empty; Gravar tests the same type flag and
  // creates none.
  if (!pagar) return;
  if (forigem.autpagto.Count() == 1) {
    // An origin issued on 10 March and due on 25 March gives 15 days, so a copy issued on 2 April
    // is proposed as due on 17 April.
    fdiferencadias = dias(forigem.dtemissao, forigem.autpagto[0].dtvencimento);
    dtvencimento = somar(dtemissao, fdiferencadias);
    condpagtoVisivel = false;
  } else {
    cdcondpagto = forigem.cdcondpagto;
    vencimentoHabilitado = false;
  }
}

void TControllerCopiarEntrada::SairEmissao() {
  // The difference stays 0 when the origin has no single payable, and the due date is then left
  // untouched.
  if (fdiferencadias > 0 && !dtemissao.isEmpty()) dtvencimento = somar(dtemissao, fdiferencadias);
}

void TControllerCopiarEntrada::Consistir() const {
  if (core::trimBlanks(nuentrada).empty())
    throw ValidationError("Número da nota fiscal de compra é obrigatório.", "edtnuentrada");
  if (core::trimBlanks(nuserie).empty())
    throw ValidationError("Número da série da nota fiscal de compra é obrigatório.", "edtnuserie");
  if (dtemissao.isEmpty()) throw ValidationError("Data de emissão é obrigatório.", "edtdtemissao");
  // Enabled only for an origin with one payable; with payment terms the due date is not typed, so
  // it is not checked. A due date equal to the issue date passes.
  if (vencimentoHabilitado) {
    if (dtvencimento.isEmpty()) throw ValidationError("Data de vencimento é obrigatório.", "edtdtvencimento");
    if (dtvencimento < dtemissao)
      throw ValidationError("Data de vencimento não pode ser menor do que a data de emissão.", "edtdtvencimento");
  }
  // Numbers compared as integers: receipts typed on the form keep their leading
  // zeros, and "0700" there is the number 700.
  std::string sql =
      "select count(*) from entrada where cdempresa=:e and trim(leading '0' from trim(nuentrada))=:n and nuserie=:s";
  // Both sides lose their leading zeros: a stored "000700" becomes 700 in the query and a typed
  // "0700" becomes 700 here, so they collide.
  platform::db::Params p{{"e", forigem.cdempresa}, {"n", core::formatInt(core::parseInt64(core::trimBlanks(nuentrada)))},
                         {"s", core::trimBlanks(nuserie)}};
  // The origin's partners narrow the search, so the same number and series under another supplier
  // is not a duplicate.
  if (forigem.cdfornecedor > 0) {
    sql += " and cdfornecedor=:f";
    p.add("f", forigem.cdfornecedor);
  }
  if (forigem.cdcliente > 0) {
    sql += " and cdcliente=:c";
    p.add("c", forigem.cdcliente);
  }
  if (TGetSQL::getInt(sql, p) > 0) throw ValidationError("Número de nota fiscal e série repetida.", "edtnuentrada");
}

std::int32_t TControllerCopiarEntrada::Gravar() {
  // Runs before any code is generated, so a refused copy uses up none.
  Consistir();
  TEntrada copia;
  copia.CopiarObjeto(forigem);
  copia.tpentrada = forigem.tpentrada;
  // When the origin carries both partners, the type decides which one the copy keeps: "F" drops
  // the customer, "C" the supplier.
  if (forigem.cdfornecedor != 0 && forigem.cdcliente != 0) {
    if (forigem.tpentrada.tpforncliente == "F") copia.cdcliente = 0;
    if (forigem.tpentrada.tpforncliente == "C") copia.cdfornecedor = 0;
  }
  copia.cdentrada = TGerar::GerarCodigo("entrada");
  copia.dtemissao = dtemissao;
  copia.nuentrada = core::trimBlanks(nuentrada);
  copia.nuserie = core::trimBlanks(nuserie);
  copia.dtsaida = app::TXDataHora::DtBanco();
  copia.nustdocumento = "00";
  copia.nuchavenfe.clear();
  for (const auto& o : forigem.itentrada) {
    TITentrada& it = *copia.itentrada.New();
    it.CopiarObjeto(*o);
    // Taken afresh from the item's CFOP instead of the origin's item; any answer other than "S" is
    // stored as "N".
    it.bogerafinanceiro = listasCompra().Cfop().bogerafinanceiro(it.cdcfop) == "S" ? "S" : "N";
    it.cdentrada = copia.cdentrada;
    it.cditentrada = TGerar::GerarCodigo("itentrada");
    // What tied the origin's item to other documents stays with it: the
    // purchase order and production order it received, the invoice it was
    // returned on, its lot and fiscal book line.
    it.qtsaida = 0;
    it.cditsaida = it.cdsaida = it.nusaida = 0;
    it.cdordcompra = it.cditordcompra = 0;
    it.cdordproducao = 0;
    it.cditlote = 0;
    it.cdlp1a = 0;
  }
  copia.Calcular();
  // Emptied first, so the insert loop at the end stores just the payables built below.
  copia.autpagto.Clear();
  if (forigem.tpentrada.boautpagto == "S") {
    // Terms take precedence. With no terms, the origin's first payable is the model and the typed
    // due date applies; with neither, the copy has no payables.
    if (cdcondpagto != 0) {
      copia.cdcondpagto = cdcondpagto;
      copia.GerarAutpagto();
    } else if (forigem.autpagto.Count() > 0) {
      finance::TAutPagto& a = *copia.autpagto.New();
      a.CopiarObjeto(forigem.autpagto[0]);
      a.cdentrada = copia.cdentrada;
      a.Inicializar();
      // Code, number and dates are assigned after CopiarObjeto and Inicializar, so neither call
      // can overwrite them.
      a.cdautpagto = TGerar::GerarCodigo("autpagto");
      a.nuautpagto = copia.nuentrada;
      a.dtemissao = copia.dtemissao;
      a.dtentrada = copia.dtsaida;
      a.dtvencimento = a.dtprorrogacao = dtvencimento;
    }
  }
  const core::DateTime agora = session().serverTimestamp();
  platform::db::Transaction tr(session().confire());
  // Must be set before Salvar, and the payables below take their company from it.
  copia.cdempresa = session().cdempresa();
  // A new receipt like any other: its items move stock as they are stored.
  TControllerEntrada::Salvar(tr, copia, TEntrada());
  for (auto& a : copia.autpagto) {
    a->cdempresa = copia.cdempresa;
    a->AtribuirInsercao(agora);
    tr.execute(a->SQLInsert(), a->AllParams());
  }
  tr.commit();
  return copia.cdentrada;
}

}  // namespace orvane::receipts
