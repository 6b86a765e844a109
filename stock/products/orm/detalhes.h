#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// A process-method material of a product: what goes into one unit of it.
class TItProdutoMaterial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItProdutoMaterial)
 public:
  std::int32_t cditprodutomaterial = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdmaterial = 0;
  std::int32_t cdprodutomaterial = 0;
  std::int32_t cdtpequipamento = 0;
  std::int32_t cdforma = 0;
  double qtitem = 0;
  double qtpesounitario = 0;
  double qtpeca = 0;
  std::string cddigitado;
  std::string dsposicao;
  double alicms = 0;
  double alipi = 0;
  double alpis = 0;
  double alcofins = 0;
  std::string borecuperaicms;
  std::string borecuperaipi;
  std::string borecuperapis;
  std::string borecuperacofins;
  std::string dsformula;
  std::string dsobservacao;
  double qtfaixai = 0;
  double qtfaixaf = 0;
  std::string boconsumoautomatico;
  double qtitem2 = 0;
};

// A process-method resource (an equipment step) of a product.
class TItProdutoRecurso : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItProdutoRecurso)
 public:
  std::int32_t cditprodutorecurso = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdtpequipamento = 0;
  std::int32_t cdtpduracao = 0;
  std::int32_t cdtpduracaoliberacao = 0;
  double qtpreparacao = 0;
  double qtoperacao = 0;
  std::string dsobservacao;
  std::int32_t nusequencia = 0;
  std::string boativado;
  double qtliberacao = 0;
};

// A process-method cost of a product: another product taken as a cost.
class titprodutocusto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(titprodutocusto)
 public:
  std::int32_t cditprodutocusto = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdprodutocusto = 0;
  double qtitem = 0;
  std::string cddigitado;
};

// The price of a product for one customer type.
class TProdutoTpCliente : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TProdutoTpCliente)
 public:
  std::int32_t cdprodutotpcliente = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdtpcliente = 0;
  core::Currency vlvenda;
  double prlucro = 0;
  double prcomissao = 0;
};

// A price band of a product by grade-value type (both ends included).
class TItGradeValor : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItGradeValor)
 public:
  std::int32_t cditgradevalor = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdtpgradevalor = 0;
  double nufaixainicial = 0;
  double nufaixafinal = 0;
  core::Currency vlgradevalor;
};

// A component (sub-product) line of a composed product.
class TItProduto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItProduto)
 public:
  std::int32_t cdproduto = 0;
  std::int32_t cdsubproduto = 0;
  double qtitem = 0;
};

// The share of a fuel product that comes from one state.
class TProdutoOrigcomb : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TProdutoOrigcomb)
 public:
  std::int32_t cdprodutoorigcomb = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cduf = 0;
  double porig = 0;
};

// The share of the fuel of an outgoing invoice item that comes from one state.
class TOrigComb : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrigComb)
 public:
  std::int32_t cdorigcomb = 0;
  std::int32_t cditsaida = 0;
  std::int32_t cduf = 0;
  double porig = 0;
};

// The detail lists of a product; each owns its records. `Ler(codigo,
// "cdproduto")` reads one product's rows of the logged-in company.
class TitprodutomaterialList : public TListaEstoque<TItProdutoMaterial> {
 public:
  // Deletes every record of the list from the database (one statement each) and empties the list.
  void Excluir();
};
class TitprodutorecursoList : public TListaEstoque<TItProdutoRecurso> {
 public:
  void Excluir();
};
class TitprodutocustoList : public TListaEstoque<titprodutocusto> {
 public:
  void Excluir();
};
class TprodutotpclienteList : public TListaEstoque<TProdutoTpCliente> {
 public:
  // The cdprodutotpcliente values joined by "," in list order ("3,7,12").
  std::string CodigoIn() const;
};
class TitgradevalorList : public TListaEstoque<TItGradeValor> {
 public:
  // The price of the first row of the product whose band holds the quantity; 0 when none.
  core::Currency Valor(std::int32_t cdproduto, double qtitem) const;
};
class TitprodutoList : public TListaEstoque<TItProduto> {
 public:
  using TListaEstoque::Ler;
  // The component lines of the product.
  bool Ler(std::int32_t codigo) { return TListaEstoque::Ler(codigo, "cdproduto"); }
};
class TProdutoOrigcombList : public TListaEstoque<TProdutoOrigcomb> {};
class TorigcombList : public TListaEstoque<TOrigComb> {};

}  // namespace orvane::stock
