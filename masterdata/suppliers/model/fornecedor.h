#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "masterdata/customers/model/referencias.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "platform/db/dataset.h"

namespace orvane::masterdata {

// The supplier operations on the database: the IQF rating of critical
// suppliers, the evaluations rebuilt from the rating history, code changes and
// renumbering, the document and NF-e recipient checks, e-mail addresses and the
// export of received NF-e files.
class TModelFornecedor {
 public:
  TModelFornecedor() = delete;

  // Recomputes the rating of every critical supplier from the evaluations since
  // the company's `dtinicioiqf`, in one script; true when it ran.
  static bool CalcularIQF();
  // An evaluation, with one "S" answer per criterion, for every rated purchase
  // order of the company that has none.
  static bool GerarAvaliacaoHistorico();
  // Every column of this database that holds a supplier code.
  static std::vector<ColunaReferencia> ColunasReferencia();
  // One transaction: the copy under the new code, the moves, the old row's delete.
  static bool AlterarCodigo(std::int64_t codigoantigo, std::int64_t codigonovo);
  // Generator codes for the suppliers whose codes are their documents or have 7
  // digits or more, in one transaction.
  static bool GerarCodigoReduzido();
  // The legacy bank columns of a supplier as a bank-account row.
  static void ImportarITFORNECEDORCONTA();

  // The document check when a supplier is chosen on a document (`sender` is
  // the field to focus) and when a supplier row is saved.
  static void CheckCNPJCPF(const TFornecedor& afornecedor, const std::string& sender);
  static void CheckCNPJCPF(platform::db::Dataset& adataset);
  // The supplier as the recipient of an NF-e; an empty country is stored as 1058 first.
  static void ConsistirNFE(TFornecedor& afornecedor);

  static void Listaemail(std::int64_t acdfornecedor, std::vector<std::string>& lstemail);
  static void get_email_fornecedor(std::int64_t acdfornecedor, bool& bonenviarpdf, std::string& email1,
                                   std::vector<std::string>& lstemail);
  static void BuscarListaEmail(std::int64_t acdfornecedor, std::vector<std::string>& lstemail, std::string& email1);
  static std::string nuemitente(const TFornecedor& fornecedor);
  // The oldest advance to the supplier with an open balance; empty when none.
  static std::string CodigoAdiantamentoAberto(const std::string& cdfornecedor);
  // Writes the stored XML of the receipts dated in the period (of one supplier
  // when `bofornecedor`) into the folder; true when a file was written.
  static bool ExportarNFE(std::int64_t acdfornecedor, const std::filesystem::path& path, core::Date dti,
                          core::Date dtf, bool bofornecedor);

  // The classification of a score: 1 from 80, 2 from 60, else 3.
  static int Classificacao(double score);
};

}  // namespace orvane::masterdata
