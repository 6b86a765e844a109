#pragma once
#include <cstdint>
#include <string>

#include "platform/db/connection.h"
#include "stock/products/orm/detalhes.h"
#include "stock/products/orm/material.h"
#include "stock/products/orm/produto_colunas.h"

namespace orvane::stock {

// A product of a company with its owned records and detail lists (empty until
// a caller loads them; creating a product reads nothing) and the product's own
// checks and bookkeeping. Every refusal raises core::ValidationError with the
// person's text and changes nothing.
class TProduto : public TProdutoColunas {
  ORVANE_RECORD(TProduto)
 public:
  TProdutoOrigcombList produtoorigcomb;
  TitprodutoList itproduto;
  TitgradevalorList itgradevalor;
  TprodutotpclienteList produtotpcliente;
  TitprodutorecursoList itprodutorecurso;
  TitprodutomaterialList itprodutomaterial;
  TitprodutocustoList itprodutocusto;
  TMaterial material;
  TNorma norma;
  TForma forma;
  TProdutoCombustivel produtocombustivel;

  // ---- checks
  TProduto& CheckBoAtivar();
  TProduto& checkTpItem();
  TProduto& ConsistirNuclfiscal();
  TProduto& ConsistirNmproduto();
  void CheckCest() const;
  // Whether the product may take part in a stock move: active, released for
  // moves, an item type the session's list releases for moves, and a product
  // type that controls stock (read from `tpproduto`).
  void CheckMovto() const;

  // ---- texts and defaults
  std::string msgdesativado() const;
  std::string xProd() const { return bodescricaonfe == "S" ? dsproduto : nmproduto; }
  // The default CFOP of an outgoing item: fuel 5656, ICMS substitution 5405,
  // item type "04" 5101, else 5102.
  std::int32_t getcfop() const;
  // `cdcclass` with seven digits when it has five or six.
  std::string cdcclassZero() const;
  void SeCodigoDiferenteSelect(std::int32_t value);
  // Whether products may be placed in the group (its `boproduto` is "S").
  static bool podeAdicionarProdutoGrupo(std::int32_t cdgrupo);
  // The factory code of product `codigo`, else its alternative code, else `codigo`.
  static std::string ObterCddigitado(const std::string& codigo);
  void ConfiguracaoPadraoInsercao();
  void AtivarProduto();
  // For a service type: clears the fields only goods have (a type the company
  // lacks raises the type list's text).
  void LimparCamposNaoServico();
  // The automatic code, name and description of a sheet or bar product of a
  // type with `bogerarnomeautomatico`.
  void GerarNomeAutomaticamente(bool bobeneficiado);

  // ---- weight of a sheet or bar product
  // The weight of the product's dimensions in its material (read by
  // `cdmaterial`) and the owned `forma` as the caller loaded it, to three
  // decimals; 0 without a material.
  double PesoTeorico() const;
  // With a material, the net and gross weights become the theoretical weight.
  void calcularPesoChapa();

  // ---- stock bookkeeping (the object only; the caller saves it)
  void AtualizarDtEstoque(core::Date adtemissao);
  void AtualizarQtEstoque(double aqtitem, bool abobaixa);
  void setRules();

  // ---- counters of sales orders and transport, written in the caller's
  // transaction as relative updates of the product's row (the pending
  // quantity is aqtitem - aqtatendida).
  static void AtualizarQtPedido(platform::db::Transaction& tr, std::int32_t acdproduto, double aqtitem,
                                double aqtatendida);
  static void AtualizarQtTransporte(platform::db::Transaction& tr, std::int32_t acdproduto, double aqtitem,
                                    double aqtatendida);
  static void AtualizarQtTransporteDisponivel(platform::db::Transaction& tr, std::int32_t acdproduto,
                                              double aqtitem, double aqtatendida);
  static void AdicionarTransporte(platform::db::Transaction& tr, std::int32_t acdproduto, double aqtitem,
                                  double aqtatendida);
  // `boauxiliar` := "N" when the product exists.
  static void DesativarBoAuxiliar(std::int32_t acdproduto);
  // The product's name, `boauxiliar` := "S"; empty and nothing written when it does not exist.
  static std::string AtivarBoAuxiliar(std::int32_t acdproduto);
};

}  // namespace orvane::stock
