// Customer and carrier codes typed into data-bound fields, through the shared
// steps of the record forms' party codes.
#include "masterdata/customers/controller/validar_pessoa.h"

#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/customers/orm/cliente.h"
#include "ui/record/classe/validar_pessoa.h"

namespace orvane::masterdata {

namespace db = platform::db;
using ui::validacao::campoNome;
using ui::validacao::validarPessoa;

namespace {

// A static inside the function is built on first use, so a registration made during start-up still
// finds it constructed.
VerificacaoCliente& verificacaoIndicador() {
  static VerificacaoCliente v;
  return v;
}

}  // namespace

// Replaces the check held before, so the last registration counts; an empty function turns the
// check off.
void registrarVerificacaoIndicador(VerificacaoCliente verificacao) { verificacaoIndicador() = std::move(verificacao); }

std::string CdClienteValidate(db::Dataset& dataset, db::Field& sender, const std::string& atbluse, TCliente& acliente,
                              platform::widgets::FormSurface* form) {
  return validarPessoa(
      dataset, sender, campoNome(atbluse, "nmcliente"), acliente, "Cliente", form,
      [](const TCliente& c) { return c.nmcliente; },
      [](const TCliente& c) {
        // Read at each validation, so a check installed later also applies. Calling an empty
        // std::function would throw, hence the test.
        if (const VerificacaoCliente& v = verificacaoIndicador()) v(c);
      });
}

std::string CdtransportadoraValidate(db::Dataset& dataset, db::Field& sender, const std::string& atbluse,
                                     TTransportadora& atransportadora, platform::widgets::FormSurface* form) {
  // Carriers have no extra check, so an empty function fills that argument of the shared
  // validation.
  return validarPessoa(
      dataset, sender, campoNome(atbluse, "nmtransportadora"), atransportadora, "Transportadora", form,
      [](const TTransportadora& t) { return t.nmtransportadora; }, [](const TTransportadora&) {});
}

}  // namespace orvane::masterdata
