#pragma once
#include <cstdint>
#include <string>

namespace orvane::import {

// The migration from the legacy system Tarnel ("Utilitários > Importação >
// Tarnel"), one table group per entry, out of a database file chosen on the
// company's server and the postal-code database "db_cep.fdb" beside it. Every
// group is one transaction.
class TImportacaoTarnel {
 public:
  TImportacaoTarnel() = delete;
  // The group's steps ("cliente", "fornecedor", "plconta", "cntcusto", "autpagto",
  // "duplicata", "produto", "entrada", "saida"); an empty name runs the base
  // sequence (payment terms and their instalments, suppliers, customers).
  static void SequenciaImportacao(const std::string& tbl);
};

namespace tarnel {

// The ICMS situation of a Tarnel code ("060" gives "60"; a code the table
// lacks is kept; an empty one, "," or "'" gives "90").
std::string SituacaoIcms(const std::string& codigo);
// The CFOP of a purchase item (1104 gives 1401, 147 gives 1407) and of a
// purchase header (1335 gives 1353); any other is kept.
std::int32_t CfopItemCompra(std::int32_t cdcfop);
std::int32_t CfopCompra(std::int32_t cdcfop);
// The document status of an issued note ("A" "00", "C" "02", "I" "05", "G"
// "98"; any other empty).
std::string StatusNota(const std::string& ntf_status);

}  // namespace tarnel

}  // namespace orvane::import
