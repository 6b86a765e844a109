/*
 * Tells whether a payment term has day rows, and refuses payment means marked as withdrawn. Each
 * check exists in two forms: the one without a list takes the session's list and hands over to the
 * other, which finds the entry through meio and raises with the field's name.
 */
#include "masterdata/payment/model/condpagto.h"

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using persistence::TGetSQL;

bool TModelCondpagto::CondPagtoPossuiParcela(std::int32_t acdcondpagto) {
  if (acdcondpagto == 0) return false;
  return TGetSQL::getInt("select count(*) from itcondpagto where cdempresa=:cdempresa and cdcondpagto=:cdcondpagto",
                         {{"cdempresa", persistence::session().cdempresa()}, {"cdcondpagto", acdcondpagto}}) > 0;
}

namespace {
// Returns null for an empty field, code 0 or a code not in the list, so callers need a single null
// test. The result points into tpag and must not outlive it.
const TTpag* meio(const platform::db::Field& sender, const TtpagList& tpag) {
  if (sender.isNull() || sender.asString().empty()) return nullptr;
  std::int32_t codigo = sender.asInteger();
  if (codigo == 0) return nullptr;
  int i = tpag.indice(codigo);
  return i < 0 ? nullptr : &tpag[static_cast<std::size_t>(i)];
}

const TtpagList& listaDaSessao() {
  // Static because the function returns a reference; without a session this empty list is used and
  // no code is refused.
  static const TtpagList vazia;
  app::TSessao* s = app::TSessao::instance();
  return s ? s->tpag : vazia;
}
}  // namespace

void TControllerTpag::ConsistirBoAtivar(const platform::db::Field& sender, const TtpagList& tpag) {
  const TTpag* t = meio(sender, tpag);
  // Only "N" refuses; any other value of the flag, blank included, passes.
  if (t && t->boativar == "N")
    throw core::ValidationError("Tipo de pagamento " + t->nmtpag + " está desativado pela receita federal.",
                                sender.name());
}

void TControllerTpag::ConsistirBoApp(const platform::db::Field& sender, const TtpagList& tpag) {
  const TTpag* t = meio(sender, tpag);
  if (t && t->boapp == "N")
    throw core::ValidationError(
        "Tipo de pagamento " + t->nmtpag + " está desativado para integração com App de força de vendas.",
        sender.name());
}

void TControllerTpag::ConsistirBoAtivar(const platform::db::Field& sender) {
  ConsistirBoAtivar(sender, listaDaSessao());
}

void TControllerTpag::ConsistirBoApp(const platform::db::Field& sender) { ConsistirBoApp(sender, listaDaSessao()); }

}  // namespace orvane::masterdata
