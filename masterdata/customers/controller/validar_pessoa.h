#pragma once
#include <functional>
#include <string>

namespace orvane::platform::db {
class Dataset;
class Field;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class FormSurface;
}

namespace orvane::masterdata {

class TCliente;
class TTransportadora;

// The state-registration indicator check of a customer, from the customer
// model; the customer forms install it when they register. Without one,
// customer codes are checked without it.
using VerificacaoCliente = std::function<void(const TCliente&)>;
void registrarVerificacaoIndicador(VerificacaoCliente verificacao);

// Validation of a customer code typed into a data-bound field (`sender` of
// `dataset`): an empty field empties the name field ("nm" + `atbluse`, or
// nmcliente) and gives an empty text. Otherwise the company's customer of
// that code is loaded into `acliente`; none raises "Código %s inexistente na
// tabela Cliente", an address the documents cannot use (municipality,
// country, number) aborts silently after its message; the indicator check
// runs; then the name field gets the name and the result is the customer's
// hint text. A refusal moves the focus to the field's control on `form`.
std::string CdClienteValidate(platform::db::Dataset& dataset, platform::db::Field& sender, const std::string& atbluse,
                              TCliente& acliente, platform::widgets::FormSurface* form = nullptr);
// The same for carriers ("Transportadora", nmtransportadora), without the indicator check.
std::string CdtransportadoraValidate(platform::db::Dataset& dataset, platform::db::Field& sender,
                                     const std::string& atbluse, TTransportadora& atransportadora,
                                     platform::widgets::FormSurface* form = nullptr);

}  // namespace orvane::masterdata
