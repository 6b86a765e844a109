#pragma once
#include <functional>
#include <string>

namespace orvane::platform::db {
class Dataset;
class Field;
}  // namespace orvane::platform::db

namespace orvane::sales {

// The rules of the price-list form over its two datasets: the list
// (`listapreco`) and its price lines (`itlistapreco`). Installed on the
// datasets, they give new rows their codes and defaults, fill a line from the
// product code typed and check a line before it is posted. A refusal first
// puts the focus on the field (through `Foco`) and then raises the text the
// person reads. Qt-free: the form hands over its datasets and how a field is
// focused.
class TControllerFrmListaPreco {
 public:
  using Foco = std::function<void(platform::db::Dataset& ds, const std::string& campo)>;

  TControllerFrmListaPreco(platform::db::Dataset& qry, platform::db::Dataset& qrydetail, Foco foco);
  TControllerFrmListaPreco(const TControllerFrmListaPreco&) = delete;
  TControllerFrmListaPreco& operator=(const TControllerFrmListaPreco&) = delete;

  // A new list starts with the status marked for new lists.
  void qryNewRecord(platform::db::Dataset& ds);
  void qryBeforePost(platform::db::Dataset& ds);
  // A line inserted while the list is still being inserted posts the list
  // first (it goes on being edited).
  void qrydetailBeforeInsert(platform::db::Dataset& ds);
  // A new line: its code from the generator of "itlistapreco", the list's
  // code, sale price and maximum discount 0.
  void qrydetailNewRecord(platform::db::Dataset& ds);
  // A line before it is posted: the sale price given and not negative.
  void qrydetailBeforePost(platform::db::Dataset& ds);
  // `cddigitado` as typed: empty does nothing; a code that names no product
  // stops silently; otherwise the product is checked and its code, name and
  // sale price fill the line.
  void ValidarCodigo(platform::db::Field& field);
  // Appends one line per product code of the text (one a line), each filled
  // as a typed code is; the list must be being edited.
  void AdicionarProdutos(const std::string& codigos);

 private:
  [[noreturn]] void recusar(platform::db::Dataset& ds, const std::string& campo, const std::string& texto);

  platform::db::Dataset& qry_;
  platform::db::Dataset& qrydetail_;
  Foco foco_;
};

}  // namespace orvane::sales
