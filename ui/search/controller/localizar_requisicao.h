#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/itens_escolhidos.h"
#include "ui/search/controller/localizar_base.h"

// The material requisition search's model: the requisitions with their item
// counts and sums, the items of the view "Requisição+Itens", and the list of
// chosen items the item picker fills (a requisition dragged adds its items,
// an item dragged adds itself, each item once). The dialog is
// ui/search/view/localizar_requisicao.h.
namespace orvane::ui {

class TLocalizarRequisicao : public TLocalizarBase {
 public:
  explicit TLocalizarRequisicao(platform::db::Connection& connection);
  ~TLocalizarRequisicao() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by requisicao.CDrequisicao desc"; }
  void Criterios(std::string& where) const override;

  // The item query of "Requisição+Itens" over the same criteria.
  std::string ConsultaItens() const;
  void LocalizarItens();
  platform::db::Query& itens() { return *itens_; }

  // ---- the item picker
  platform::db::Dataset& escolhidos() { return escolhidos_.dataset(); }
  // Every item of the requisition, from the item query; false when the query is closed.
  bool AdicionarRequisicao(std::int64_t cdrequisicao);
  // The item query's current row.
  bool AdicionarItemAtual();
  void LimparEscolhidos();
  std::vector<std::int64_t> CodigosEscolhidos();

  // ---- typed criteria
  std::string cdrequisicao, cdproduto, cdfuncionario, cdordproducao;

 private:
  // The issue date of the requisition row shown, when it is the item's.
  core::Value emissaoDe(std::int64_t cdrequisicao);
  std::unique_ptr<platform::db::Query> itens_;
  TItensEscolhidos escolhidos_;
};

}  // namespace orvane::ui
