#pragma once
// The steps every party code typed into a data-bound field goes through: the
// name beside the code, the refusal of unknown codes and of parties whose
// address the documents cannot use, and the hint text of the party. The
// parties' own records (customers, carriers) validate through it.
#include <cstdint>
#include <optional>
#include <string>

#include "core/errors.h"
#include "core/text.h"
#include "platform/db/dataset.h"

namespace orvane::platform::widgets {
class FormSurface;
}

namespace orvane::ui::validacao {

// The code a field holds: integer fields as they are, texts only when they are
// a plain decimal number within 64 bits.
std::optional<std::int64_t> codigoDoCampo(platform::db::Field& f);
// The name field is written by this even where the form made it read-only.
void escreverNome(platform::db::Dataset& ds, const std::string& nome, const std::optional<std::string>& valor);
// The focus on the field's control ("edt" + field when the form names it so).
void focar(platform::widgets::FormSurface* form, const std::string& campo);
// The name field: "nm" + `atbluse`, or `padrao` when it is empty.
std::string campoNome(const std::string& atbluse, const char* padrao);

// An empty field empties the name field and gives an empty text. Otherwise
// the company's `pessoa` of that code is loaded; none raises "Código %s
// inexistente na tabela " + `exibe`, an address the documents cannot use
// aborts silently after its message; `extra` runs its own checks; then the
// name field gets `nomeDe(pessoa)` and the result is the party's hint text.
// A refusal moves the focus to the field's control on `form`.
template <class Pessoa, class Nome, class Extra>
std::string validarPessoa(platform::db::Dataset& ds, platform::db::Field& sender, const std::string& campoNome,
                          Pessoa& pessoa, const char* exibe, platform::widgets::FormSurface* form, Nome nomeDe,
                          Extra extra) {
  const std::string texto = sender.isNull() ? std::string() : core::trimBlanks(sender.asString());
  if (texto.empty()) {
    escreverNome(ds, campoNome, std::nullopt);
    return {};
  }
  pessoa = Pessoa();
  const std::optional<std::int64_t> codigo = codigoDoCampo(sender);
  if (!codigo || !pessoa.Select(*codigo)) {
    focar(form, sender.name());
    throw core::ValidationError("Código " + texto + " inexistente na tabela " + exibe, sender.name());
  }
  // Each check tells the person what is missing; the refusal itself is silent.
  if (pessoa.ConsistirMunicipioPais("contratante") || pessoa.ConsistirNumero("contratante")) {
    focar(form, sender.name());
    throw core::Abort();
  }
  try {
    extra(pessoa);
  } catch (...) {
    focar(form, sender.name());
    throw;
  }
  escreverNome(ds, campoNome, nomeDe(pessoa));
  return pessoa.hint_rzsocial();
}

}  // namespace orvane::ui::validacao
