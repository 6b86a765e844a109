#pragma once
#include <string>

// The refusals of a field whose value comes from a table that may still be
// empty on a new database (the product types, the order types, the series):
// while the table has no row the person could choose, the refusal names the
// table (core::MissingSetting), so the action wrapper offers to make one.
namespace orvane::ui {

// Whether the table has no row for the session's company (any company for a
// table not kept per company) that satisfies `condicao` (an SQL condition on
// its columns; empty: any row).
bool semCadastro(const std::string& tabela, const std::string& condicao = {});

// Refuses `texto` on `campo`: with a core::MissingSetting that names `tabela`
// and adds "Ainda não há cadastro de <its display name>." when the table has
// no such row, otherwise with a plain core::ValidationError.
[[noreturn]] void recusarCadastro(const std::string& texto, const std::string& campo, const std::string& tabela,
                                  const std::string& condicao = {});

}  // namespace orvane::ui
