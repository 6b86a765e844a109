#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/itens_escolhidos.h"
#include "ui/search/controller/localizar_base.h"

// The purchase-request search's model: the requests by code, type, status,
// application, product, requester, production order and three periods, one
// row per request; the items of "Requisição+Itens"; and the item picker's
// list of chosen items (a request dragged adds its items, an item itself,
// each once). The dialog is ui/search/view/localizar_solicitacao.h.
namespace orvane::ui {

class TLocalizarSolicitacao : public TLocalizarBase {
 public:
  explicit TLocalizarSolicitacao(platform::db::Connection& connection);
  ~TLocalizarSolicitacao() override;

  std::string SelectBase() const override;
  void Criterios(std::string& where) const override;

  std::string ConsultaItens() const;
  void LocalizarItens();
  platform::db::Query& itens() { return *itens_; }

  TItensEscolhidos& escolhidos() { return escolhidos_; }
  // A request dropped (its items) or the item row shown.
  bool AdicionarSolicitacao(std::int64_t cdsolicitacao);
  bool AdicionarItemAtual();

  std::string cdsolicitacao, cdproduto, cdfuncionario, cdordproducao;

 private:
  core::Value emissaoDe(std::int64_t cdsolicitacao);
  std::unique_ptr<platform::db::Query> itens_;
  TItensEscolhidos escolhidos_;
};

}  // namespace orvane::ui
