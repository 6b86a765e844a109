#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/fielddef.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db

// What the coded finance reports share to lay out the print form's memory
// table and to read their rows.
namespace orvane::reports::memoria {

// A memory-table field of each kind the reports use.
platform::db::FieldDef texto(const char* nome, int tamanho = 100);
platform::db::FieldDef inteiro(const char* nome);
platform::db::FieldDef grande(const char* nome);
platform::db::FieldDef moeda(const char* nome);
platform::db::FieldDef data(const char* nome);

// Clears the memory table's fields, defines `campos` and opens it empty.
void Criar(platform::db::Dataset& m, std::vector<platform::db::FieldDef> campos);

// A query column, null as 0 (codes and amounts) or as the empty date.
std::int64_t inteiroDe(platform::db::Query& q, const char* coluna);
core::Currency moedaDe(platform::db::Query& q, const char* coluna);

// The date a date field holds for "no date" in the templates (day 0).
core::Date DataZero();

// The balance at the start of `dia` of one account, or of all the active
// accounts of the logged-in company (`cdconta` 0): each account's last
// balance-history value before the day, else its opening balance.
core::Currency SaldoContas(const core::Date& dia, std::int64_t cdconta);

}  // namespace orvane::reports::memoria
