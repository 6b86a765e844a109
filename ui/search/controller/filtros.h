#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/currency.h"
#include "core/value.h"

// The filter builders of the search dialogs: each takes one criterion, and when
// it is filled appends one condition, after the right connector, to a WHERE text
// the caller passes in. A criterion that is not filled appends nothing, so a
// caller can call every builder and compare the text afterwards.
//
// The start mark: 0 means the text already holds its "where" (the connector is
// always "and"); otherwise it is the length of the text before the first
// criterion, and the connector is "where" while the text is no longer than it.
//
// Typed text reaches the statement only as a quoted literal (single quotes
// doubled, core::quoteSql); a "%" typed into a LIKE criterion stays a wildcard
// inside its literal. Aliases and columns come from code.
namespace orvane::ui {

std::string ConectorFiltro(std::size_t marca, const std::string& where);
void ConectorFiltroWhere(std::size_t marca, std::string& where);

// 0: column = 'S', 1: column = 'N', anything else (2, "Ambos"): nothing. Writes
// "and" straight after the text, never "where".
void AdicionarFiltroSimNao(int escolha, const std::string& alias, const std::string& coluna, std::string& where);
// Prefix search; a value of blanks only adds nothing.
void AdicionarFiltroComeco(const std::string& valor, const std::string& alias, const std::string& coluna,
                           std::string& where, std::size_t marca);
void AdicionarFiltroTextoIgual(const std::string& valor, const std::string& alias, const std::string& coluna,
                               std::string& where, std::size_t marca);
void AdicionarFiltroTextoIgualSimples(const std::string& valor, const std::string& alias, const std::string& coluna,
                                      std::string& where, std::size_t marca);
// An empty value or "0" adds nothing; digits are written as they are, any other
// value quoted. No blank at the end.
void AdicionarFiltroCodigo(const std::string& valor, const std::string& alias, const std::string& coluna,
                           std::string& where, std::size_t marca);
// NULL, or 0 (the text "0" with `texto`), adds nothing. With `texto` the value is
// quoted; without it a number is written as a number text and anything else
// quoted. No blank at the end.
void AdicionarFiltroValor(const core::Value& valor, const std::string& alias, const std::string& coluna,
                          std::string& where, std::size_t marca, bool texto);
// The customer and every customer registered as its branch (reads
// `clientefilial`). A code that is not a whole number raises
// std::invalid_argument before the text is touched.
void AdicionarFiltroClienteFilial(const core::Value& cdcliente, const std::string& alias, const std::string& coluna,
                                  std::string& where, std::size_t marca);
// Ranges: both 0 add nothing; a second value not above 0 is an equality on the
// first; otherwise "between" with the smaller value first.
void AdicionarFiltroFaixaValor(const std::string& alias, const std::string& coluna, std::string& where,
                               core::Currency valor1, core::Currency valor2, std::size_t marca);
void AdicionarFiltroFaixaInteiro(std::int64_t valor1, std::int64_t valor2, const std::string& alias,
                                 const std::string& coluna, std::string& where, std::size_t marca);
// LIKE with the value as prefix, or anywhere with `contem`; only the empty text
// adds nothing (blanks are content).
void AdicionarFiltroLike(const std::string& valor, const std::string& alias, const std::string& coluna,
                         std::string& where, std::size_t marca, bool contem);
void AdicionarFiltroLikeDuplo(const std::string& valor, const std::string& alias1, const std::string& alias2,
                              const std::string& coluna, std::string& where, std::size_t marca, bool contem);
// tppessoa = the first character of the person type ("Física", "Jurídica").
void AdicionarFiltroTipoPessoa(const std::string& tppessoa, const std::string& alias, std::string& where,
                               std::size_t marca);
// The person type, then the CPF ("Física") or CNPJ prefix typed so far (the
// masked text cut before its first blank).
void AdicionarFiltroPessoa(const std::string& tppessoa, const std::string& documento, const std::string& alias,
                           std::string& where, std::size_t marca);
// One LIKE per column (one column name per line), joined by "or" in brackets;
// the untouched empty mask "(  )    -    " adds nothing.
void AdicionarFiltroTelefone(const std::string& fone, const std::string& alias, const std::string& colunas,
                             std::string& where, std::size_t marca);
// A period (or one day when the second date is empty) of dates typed day first;
// an empty first date adds nothing.
void AdicionarFiltroPeriodo(const std::string& data1, const std::string& data2, const std::string& alias,
                            const std::string& coluna, std::string& where, std::size_t marca);

// A date typed day first (d/m/yyyy, dd/mm/yyyy, d/mm/yyyy, dd/m/yyyy) as
// month/day/year; any other text gives the empty text. The content is not checked.
std::string DataFiltroSQL(const std::string& data);

// Replaces the first placeholder ":" + `nome` (a whole name, outside string
// literals and comments) by `valor`, quoted when `quoted`, exactly once: the
// value is never scanned again, so a ":" or "%" inside it changes nothing else.
std::string SubstituirParametro(const std::string& sql, std::string_view nome, const std::string& valor,
                                bool quoted);

}  // namespace orvane::ui
