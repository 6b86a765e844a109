#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/db/dataset.h"

namespace orvane::masterdata {

// Document checks with the text to show: empty when the document is valid.
// Masks are accepted (punctuation is ignored); the CNPJ may be alphanumeric.
std::string ValidarCPF(std::string_view cpf);
std::string ValidarCNPJ(std::string_view cnpj);
// The state registration of a state abbreviation.
std::string ValidarIE(std::string_view inscricao, std::string_view uf);

// The stored forms: a CPF as its digits padded to 11, "999.999.999-99"; a CNPJ
// as its letters and digits padded to 14, "99.999.999/9999-99".
std::string FormatarCPF(std::string_view cpf);
std::string FormatarCNPJ(std::string_view cnpj);
// The zero CNPJ a foreign person may carry, with its mask or without.
bool CNPJZerado(std::string_view cnpj);

// The first other row of the session company's table `tabela` (key "cd" +
// table, name "nm" + table) holding `valor` in `coluna`, the dataset's own row
// left out: its code and name, or an empty code. A whole CNPJ ("nucnpj") is
// found with its mask or without, as older and newer rows keep it.
struct Repetido {
  std::string codigo;
  std::string nome;
};
Repetido procurarRepetido(platform::db::Dataset& ds, const std::string& tabela, const std::string& coluna,
                          const std::string& valor);
// The same leaving out the row whose key is `proprio` (none when null).
Repetido procurarRepetido(const std::string& tabela, const std::string& coluna, const std::string& valor,
                          const core::Value& proprio);

// The checks a person record runs before it is posted, on the dataset being
// posted. A failure raises core::ValidationError naming the field to focus; a
// declined repetition question stops with core::Abort. `tabela` is the table
// (its key is "cd" + table), `exibe` the name shown in the messages.
void ConsistirCPFDataSet(platform::db::Dataset& ds, const std::string& tabela, const std::string& exibe,
                         bool repeticaoPermitida);
void ConsistirCNPJDataSet(platform::db::Dataset& ds, const std::string& tabela, const std::string& exibe,
                          bool repeticaoPermitida);

// What the state-registration check asks of the form before it raises: show the
// first page of its page control, bring the legal-person group to the front.
struct FormularioIE {
  std::function<void()> primeiraPagina;
  std::function<void()> grupoPessoaJuridica;
};
void ConsistirIEDataSet(platform::db::Dataset& ds, const FormularioIE& form = {});

}  // namespace orvane::masterdata
