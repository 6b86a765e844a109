#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
class Field;
}  // namespace orvane::platform::db
namespace orvane::masterdata {
class TfornecedorList;
}

namespace orvane::stock {

class TProduto;

// The SQL-level operations on products that screens and other subsystems
// call. Every query keeps to the session company unless an operation names
// another one; codes and texts reach the database as bound values.
class TModelProduto {
 public:
  // The copy of sheet product `cdproduto1` with new dimensions, loaded into
  // `produto`: a new code, no stock or average cost, the automatic name of a
  // processed product and both weights the theoretical one. Answers the INSERT
  // of the copy, not run: the caller runs it with its own statements.
  static std::string copiarPlaca(TProduto& produto, std::int32_t cdproduto1, double qtespessura1, double qtlargura1,
                                 double qtcomprimento1);
  // True when exactly one product has the code and its type is no service
  // and controls stock; false for a text that is not a code.
  static bool AceitaBaixa(const std::string& cdproduto);
  static bool SeProdutoServico(std::int32_t value);
  // Every supplier of a goods receipt with an item of the product, once each.
  static void AddFornecedorEntrada(std::int32_t acdproduto, masterdata::TfornecedorList& afornecedor);

  // The product's account or cost centre on every purchase or invoice item
  // of the product, one UPDATE in one transaction, then "Aplicado."; nothing
  // (and no message) for a product without it.
  static void aplicarplcontaentrada(std::int32_t acdproduto);
  static void aplicarcntcustoentrada(std::int32_t acdproduto);
  static void aplicarplcontasaida(std::int32_t acdproduto);
  static void aplicarcntcustosaida(std::int32_t acdproduto);

  static void CheckCestPreenchidoSubstituicaoTributaria(TProduto& aproduto);
  // The substitution consistency of a line between the product's ICMS
  // situation and the line's CFOP; refuses unless `bosilencioso`.
  static bool CheckCFOPSTICMS(std::int32_t cdcfop, const std::string& nusticms, bool bosilencioso);
  static bool ConfigurarDataset(std::int32_t acdproduto, platform::db::Dataset& dataset);
  // The latest goods receipt (of a type that creates payables) with an item
  // of the product: its issue date and the item's unit price.
  static core::Date DTUltimaCompra(std::int32_t value);
  static core::Currency VlUltimaCompra(std::int32_t value);

  // Stock from the average-cost history.
  static double EstoqueNaData(std::int64_t acdempresa, std::int32_t acdproduto, core::Date adtestoque);
  // The lowest stock from the date on: every row counts, a zero or negative
  // day included. With a quantity the date moves to the lowest day only when
  // some row holds less than `aqtitem`; without one it always does. No row
  // from the date on: the latest stock, the date unchanged.
  static double MenorEstoqueAPartirdaData(std::int64_t acdempresa, std::int32_t acdproduto, double aqtitem,
                                          core::Date& adtestoque);
  static double MenorEstoqueAPartirdaData(std::int64_t acdempresa, std::int32_t acdproduto,
                                          core::Date& adtestoque);
  static double PorcentagemDescontoPromocional(std::int32_t acdproduto, core::Date adtemissao);

  // The price of an order or quotation line for the unit in field `campo`;
  // the dataset holds "cdproduto", "cdunidade2" and "cdunidadeproduto".
  // Refusals name `campo` as the field to focus.
  static core::Currency ValorVendaUnidade(platform::db::Dataset& dataset, const std::string& campo = "cdunidade");
  // While the line is edited: refuses a unit that is neither of the
  // product's, else writes the line's "vlunitario".
  static void qrydetailCDUNIDADEValidate(platform::db::Dataset& dataset, const std::string& campo = "cdunidade");

  // Defaults of a product created by an importer.
  static void TratarInsert(TProduto& produto);
};

}  // namespace orvane::stock
