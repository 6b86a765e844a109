#pragma once
#include <memory>
#include <string>

#include "dfe/mdfe/model/mdfe.h"
#include "dfe/mdfe/xml/writer.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"

// MDF-e documents for the tests, filled with valid identifiers.
namespace orvane::testmdfe {

using namespace orvane::dfe;
using namespace orvane::dfe::mdfe;

// The identification, issuer and totals every fixture shares (SP to RJ, layout `versao`).
void fillBase(TMDFe& m, TModalMDFe modal, double versao = 3.00);
// A road manifest of a carrier: regulator group with CIOT, toll vouchers, contracting
// party and payment, traction vehicle with owner and driver, one trailer, seals, one
// CT-e with transport units and dangerous goods, insurance and predominant product.
void fillRodo(TMDFe& m, double versao = 3.00);
// An air manifest with a CT-e of partial delivery.
void fillAereo(TMDFe& m);
// A waterway manifest of an own-cargo carrier: NF-e, paper NF and an MDF-e carried along.
void fillAquav(TMDFe& m);
// A rail manifest with two wagons.
void fillFerrov(TMDFe& m);

// A valid access key of the test issuer of model `modelo`, numbered `n`.
std::string chaveValida(int modelo, int n);
// The document written with the writer's defaults; alerts into `alerts` when given.
std::string escrever(TMDFe& m, std::string* alerts = nullptr, TMDFeXmlWriter* writer = nullptr);
std::string pastaSchemas();
// A schema of the copied 3.00 folder, and the signer of the test issuer's certificate.
std::shared_ptr<const platform::dfe::XmlSchema> schema(const std::string& name);
const platform::dfe::XmlSigner& signer();
bool temElemento(const std::string& xml, const std::string& name);
std::string textoDe(const std::string& xml, const std::string& name);
int contar(const std::string& xml, const std::string& name);

}  // namespace orvane::testmdfe
