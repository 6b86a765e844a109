#pragma once
#include <string>
#include <string_view>

namespace orvane::import {

// The migration from the legacy system Brimsol ("Utilitários > Importação >
// Brimsol") out of one database file: the period and the source company asked,
// then "Configuração Importação" questions that replace the company's tables
// and bring master data and open titles in. The deletions and the tables of a
// run are one transaction, committed at its end: a source that fails on the way
// (a table or column it lacks, a value that does not convert) leaves the
// company as it was.
class TImportacaoBrimsol {
 public:
  TImportacaoBrimsol() = delete;
  static void SequenciaImportacao();
};

namespace brimsol {

// Installation setting: one more source supplier code (as `COD_FOR` holds it,
// 15 characters) that the supplier import leaves out with its contacts, like
// the codes made of zeros; empty leaves out none.
inline constexpr std::string_view kSettingFornecedorExcluido = "BrimsolFornecedorExcluido";

// The item type of a Brimsol product type ("2" and "4" give "01"; an unknown
// or empty type gives "07").
std::string TipoItemDoTipoProduto(std::string_view tipo_prod);
// The freight type of a sales order's `MG_CIF_FOB` (empty "9", "1" "0", "2"
// "2") and of a purchase order's `TIPO_FRETE` (empty "9", "CIF" "0", "FOB"
// "1"); any other value gives an empty type.
std::string FreteDoPedido(std::string_view mg_cif_fob);
std::string FreteDaOrdemCompra(std::string_view tipo_frete);
// The freight type of an outgoing invoice's `CIF_FOB` ("10" gives "9", any
// other value is kept) and its document status by its cancellation protocol
// (none: "00"; cancelled: "02").
std::string FreteDaNota(std::string_view cif_fob);
std::string SituacaoDaNota(std::string_view protocolo_cancelamento);

}  // namespace brimsol

}  // namespace orvane::import
