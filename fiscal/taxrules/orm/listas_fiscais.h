#pragma once

#include "fiscal/taxrules/orm/aliquotas.h"
#include "fiscal/taxrules/orm/cstibscbs.h"
#include "fiscal/taxrules/orm/docfiscalicms.h"
#include "fiscal/taxrules/orm/sticms.h"

namespace orvane::fiscal {

// The fiscal code lists of the session, named as the session names them: one
// instance for the process, which every module reads
// (`listasFiscais().sticms.boicmssubtrib("10")`). The session loads each of
// them whole once after login, at its place in the login order
// (model/listas_fiscais_sessao.h); nothing reloads them while the session
// lasts, so a code added meanwhile is seen after the next login.
struct TListasFiscais {
  TsticmsList sticms;
  TcstibscbsList cstibscbs;
  TdocfiscalicmsList DocFiscalICMS;
  TsysalpisList sysalpis;
  TsysalcofinsList sysalcofins;
  Talicms2019List alicms2019;

  void Clear();
};

TListasFiscais& listasFiscais();

}  // namespace orvane::fiscal
