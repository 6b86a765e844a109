#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::masterdata {

// The seals of the company's scales.
class TModelLacreBalanca {
 public:
  // Creates the seals numbered from `ainicio` to `atermino` (status 1), leaving
  // out the numbers the company has already. Refused before anything is
  // written: an end below the start, a zero end or start, equal numbers.
  static void GerarNumero(std::int32_t ainicio, std::int32_t atermino);
};

// The rules the simple-table form applies to the table it shows: the editing
// rights, what a new row receives, the checks before a post and before a
// delete. A deleted collection type takes its references with it: they are
// cleared in the transaction that deletes the row (AntesGravar).
class TRegrasTabela1 {
 public:
  explicit TRegrasTabela1(std::string tabela);

  // From whether the rows are kept per company and the catalogue's rights
  // ("S", "N" or empty for not set).
  void Direitos(bool temEmpresa, const std::string& boinsert, const std::string& boupdate, const std::string& bodelete,
                bool& inserir, bool& alterar, bool& excluir) const;
  void NovoRegistro(platform::db::Dataset& ds) const;
  // A series takes the model typed: one of the service invoice ("98") is a
  // service series until the person unticks it.
  void ModeloAlterado(platform::db::Dataset& ds) const;
  // Raises core::ValidationError naming the field to focus.
  void AntesPostar(platform::db::Dataset& ds) const;
  // May ask the person; a No stops the delete (core::Abort).
  void AntesExcluir(platform::db::Dataset& ds);
  // Inside the delete's transaction: the references confirmed by AntesExcluir.
  void AntesGravar(platform::db::Transaction& tr, platform::db::RowStatus status);

  // The series rule of the fiscal document model: true when the model asks
  // for a whole-number series and the text is none. Taken at construction from
  // regraSerieDoModelo().
  using RegraSerie = std::function<bool(const std::string& nudocfiscalicms, const std::string& nuserie)>;
  RegraSerie nuserieInvalida;
  // The rule the fiscal document models give (the invoicing library's), which
  // the invoicing screens' registration installs; while empty no series is
  // refused for its number.
  static RegraSerie& regraSerieDoModelo();

  // The tables that refer to a collection type, in the order they are checked.
  static const std::vector<std::string>& ReferenciasTpCobranca();

 private:
  std::string tabela_;
  std::vector<std::string> limpar_;
  std::int64_t cdtpcobranca_ = 0;
};

}  // namespace orvane::masterdata
