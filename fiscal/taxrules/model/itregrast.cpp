/*
 * Tests a line's CFOP against the destination state, measured from the session company's own
 * state.
 */
#include "fiscal/taxrules/model/itregrast.h"

#include "session/classe/sessao.h"

namespace orvane::fiscal {

namespace {
std::int32_t ufEmpresaItregrast() {
  const app::TSessao* s = app::TSessao::instance();
  // With no session the company state is 0, so a destination of 0 counts as its own.
  return s ? s->empresa.cduf : 0;
}
}  // namespace

bool TModelItRegrast::check_uf_dentro_ou_fora(const TItRegraST& item, std::int32_t cduf) {
  const std::int32_t propria = ufEmpresaItregrast();
  if (cduf == propria && item.CFOPForaUF()) return true;
  if (cduf == 99 && item.CFOPExterior()) return true;
  if (cduf != propria && cduf != 99 && item.CFOPDentroUf()) return true;
  return false;
}

}  // namespace orvane::fiscal
