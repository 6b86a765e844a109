#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/fielddef.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db

namespace orvane::reports::estoque {

// The SQL commands of a stored report definition (table `report`),
// upper-cased and split at "+===+"; a definition that is missing or has fewer
// than `minimo` commands is refused naming the report.
std::vector<std::string> comandos(std::int32_t cdreport, std::size_t minimo);

// The memory table defined afresh with `campos`, empty and open.
void definir(platform::db::Dataset& m, std::vector<platform::db::FieldDef> campos);

// Opens a stored command (SELECT or WITH only) on the company database.
void abrir(platform::db::Query& q, const std::string& sql);

// The inventory criteria of the product query screen: line 1 the WHERE
// conditions, line 2 the stock situation, line 3 the order (lines split at
// carriage returns or line feeds).
struct CriterioInventario {
  std::string where, situacao, ordem;
};
CriterioInventario criterioInventario(const std::string& sqlwhere);

// The condition of a stock situation on `tabela`.qtestoque ("Completo"
// adds none); a situation not offered is refused.
std::string condicaoSituacao(const std::string& situacao, const std::string& tabela);

// The inventory command of report `cdreport` for the position date `data`
// ('mm/dd/yyyy' without quotes): command 1 on the server's date, command 2
// with the date in quotes otherwise, and the table the situation reads.
struct ComandoInventario {
  std::string sql;
  std::string tabela;  // "produto" or "hcustomedio"
};
ComandoInventario comandoInventario(std::int32_t cdreport, const std::string& data);

}  // namespace orvane::reports::estoque
