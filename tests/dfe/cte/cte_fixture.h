#pragma once
#include <string>
#include <vector>

#include "dfe/cte/model/cte.h"
#include "dfe/cte/xml/writer.h"
#include "platform/dfe/signer.h"

// Road CT-e documents of model 57 for the tests, filled with valid identifiers.
namespace orvane::testcte {

using namespace orvane::dfe;
using namespace orvane::dfe::cte;

// Which documents a fixture carries.
enum class Docs { NF, NFe, Outros };

// A normal road CT-e of layout 4.00 (SP to RJ) with its parties, values, ICMS 00,
// IBS/CBS (CST 000), linked payments, billing, earlier documents, new vehicles and a
// globalised remark; `docs` chooses the documents carried, `substituto` makes it a
// substitute CT-e.
void fillRoad(TCTe& cte, Docs docs = Docs::NFe, bool substituto = false, double versao = 4.00);

// A valid access key of model 55 or 57 of the test issuer, numbered `n`.
std::string chaveValida(int modelo, int n);

// The document written with the writer's defaults; alerts into `alerts` when given.
std::string escrever(TCTe& cte, std::string* alerts = nullptr, TCTeXmlWriter* writer = nullptr);

// The schema folder of the source tree.
std::string pastaSchemas();

// Every element name of the text in document order, "/"-joined paths for the
// elements under `under` ("infCTeNorm/infCarga/vCarga").
bool temElemento(const std::string& xml, const std::string& name);
std::string textoDe(const std::string& xml, const std::string& name);
int contar(const std::string& xml, const std::string& name);
// The value as a model amount.
core::Currency moeda(double v);
// The signer of the test issuer's certificate.
const platform::dfe::XmlSigner& assinador();
// The document read into `into` (a new one when not given) and written again.
std::string lerEEscrever(const std::string& xml, TCTe* into = nullptr);
// The names of the child elements of the first element `name`, in order.
std::vector<std::string> filhos(const std::string& xml, const std::string& name);

}  // namespace orvane::testcte
