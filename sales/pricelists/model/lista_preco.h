#pragma once
#include <cstdint>

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::stock {
class TProduto;
}

namespace orvane::sales {

class TListaPreco;

// The request with which a document form applies its price list to a line:
// the header (`cdlistapreco`, `dtemissao`, `bodescontoitem`), the line
// (`qtitem`, `vlunitario`, `prdesconto`), the line's product and the loaded
// list with its lines.
struct TParamAtribuir {
  platform::db::Dataset* qry = nullptr;
  platform::db::Dataset* qrydetail = nullptr;
  stock::TProduto* produto = nullptr;
  TListaPreco* listapreco = nullptr;
};

// The operations on price lists.
class TModelListaPreco {
 public:
  TModelListaPreco() = delete;

  // The line's unit price from the header's list at the line's quantity and
  // the issue date, and its automatic discount (which switches the document
  // to per-item discounts); without an automatic discount a list that says
  // so clears the typed one. False (nothing changed) without a list.
  static bool AtribuirListaPreco(const TParamAtribuir& param);
  // The list's `dscondpagto` from its payment-terms rows (only while it has some).
  static void Atualizarcondpagto(std::int32_t cdlistapreco);
  // A copy of the list with its lines, new codes and the copier as creator,
  // written in one transaction; 0 when the list does not exist.
  static std::int32_t Copiar(std::int32_t cdlistapreco);
};

}  // namespace orvane::sales
