#pragma once
// The names the NFCom issuing sources (the filler, the controller, the print glue)
// take unqualified: the NFCom component's own and the few of the electronic-document
// layer they use.
#include "dfe/common/conversions.h"
#include "dfe/common/procdfe.h"
#include "dfe/nfcom/component.h"

namespace orvane::einvoice::nfcom {

using namespace ::orvane::dfe::nfcom;
using ::orvane::dfe::TCSTIBSCBS;
using ::orvane::dfe::TIndicadorEx;
using ::orvane::dfe::TProcDFe;
using ::orvane::dfe::TZAZiTipoAmbiente;
using ::orvane::dfe::TZAZiTipoEmissao;
using ::orvane::dfe::TZAZiTipoEvento;

}  // namespace orvane::einvoice::nfcom
