#pragma once
#include <memory>
#include <string>

#include "dfe/nfcom/model/nfcom.h"
#include "dfe/nfcom/xml/writer.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"

// NFCom documents for the tests, filled with valid identifiers.
namespace orvane::testnfcom {

using namespace orvane::dfe;
using namespace orvane::dfe::nfcom;
// The NFCom's own types of the names the shared code table also has.
using nfcom::TCSTCofins;
using nfcom::TCSTIcms;
using nfcom::TCSTPis;
using nfcom::TIndicador;
using nfcom::TindIEDest;

// Identification, issuer (SP, normal regime), subscriber and totals every fixture shares.
void fillBase(TNFCom& n);
// A residential subscriber with a CPF: internet access, ICMS 00 with FCP, PIS, COFINS,
// FUST, a bill with period of use, automatic debit, mailing address and PIX.
void fillResidencial(TNFCom& n);
// A business subscriber with a CNPJ of an issuer under the simplified regime: ICMS SN,
// FUNTTEL, a second item with a process reference and a reimbursement, loyalty points.
void fillEmpresarial(TNFCom& n);
// An item with ICMS 20 and IBS/CBS of CST 000 (deferral, returned tax, regular taxation).
void fillIBSCBS(TNFCom& n);
// Centralised billing: ICMS 40 relieved, the centralising establishment, co-billing.
void fillCentral(TNFCom& n);
// A government purchase with referenced documents and linked payments (a later layout:
// no schema on hand).
void fillPgtoVinc(TNFCom& n);

// A valid NFCom access key of the test issuer numbered `n`.
std::string chaveValida(int n);
// The document written with the writer's defaults; alerts into `alerts` when given.
std::string escrever(TNFCom& n, std::string* alerts = nullptr, TNFComXmlWriter* writer = nullptr);
std::shared_ptr<const platform::dfe::XmlSchema> schema(const std::string& name);
const platform::dfe::XmlSigner& signer();
bool temElemento(const std::string& xml, const std::string& name);
std::string textoDe(const std::string& xml, const std::string& name);
int contar(const std::string& xml, const std::string& name);

}  // namespace orvane::testnfcom
