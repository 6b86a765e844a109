#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::masterdata {
class TEmpresa;
}

namespace orvane::stock {

// A row of a vertical grid of flags or values: its category, caption, column
// and, for a code chosen from a list, the list's table.
struct LinhaGrade {
  const char* categoria;
  const char* titulo;
  const char* campo;
  const char* lista = "";
};

// The rules of the group dialog (the defaults of one product group) and of
// the product type form (its flags). The dialogs are
// stock/products/view/grupo.h and tpproduto.h.
class TControllerFrmGrupo {
 public:
  TControllerFrmGrupo() = delete;
  static std::string Sql();
  static const std::vector<LinhaGrade>& Linhas();
  // The rows the company does not see: the PIS, COFINS, IPI and ICMS credit
  // rows in the Simples Nacional, "Gerar Livro Produção" without the
  // production book.
  static std::set<std::string> Escondidas(const masterdata::TEmpresa& empresa);
  // "&OK": CEST, NCM, the PIS and COFINS entry situations; the first that
  // fails raises its message naming its column.
  static void ChecarOK(const platform::db::Dataset& ds);
  // Before the row is written: a rate of 0 is stored empty.
  static void AntesGravar(platform::db::Dataset& ds);
};

class TControllerFrmTpProduto {
 public:
  TControllerFrmTpProduto() = delete;
  static std::string Sql();
  // The sixty flag rows by category.
  static const std::vector<LinhaGrade>& Linhas();
  // A type that keeps stock cannot be a service.
  static void ChecarSalvar(const platform::db::Dataset& ds);
  // A new type starts with what almost every product shows ticked: its
  // values (the sale price among them), its tax situations and its taxes;
  // every other flag starts clear. Without them the product form of the
  // type would have no price and no taxes to fill.
  static void PadroesNovo(platform::db::Dataset& ds);
  // A copy of the type with every column and a new code appended to its name;
  // the new code.
  static std::int32_t Copiar(std::int32_t cdtpproduto);
};

}  // namespace orvane::stock
