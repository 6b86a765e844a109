#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

// The list of chosen items of a search's item picker (requisitions, purchase
// requests, purchase orders): a memory table the person fills by dragging a
// header (all its items) or an item onto it, each item once by its key. The
// caller receives the keys on "&Ok"; the list is emptied on every entry.
namespace orvane::ui {

class TItensEscolhidos {
 public:
  // `campos` are the list's fields, `chave` the item key among them, `mestre`
  // the header key of the item rows; `emissao` names the field that takes the
  // header's issue date (empty: none).
  TItensEscolhidos(std::vector<platform::db::FieldDef> campos, std::string chave, std::string mestre,
                   std::string emissao = "dtemissao");
  ~TItensEscolhidos();

  platform::db::Dataset& dataset() { return *lista_; }
  // Items that may be chosen (all when unset): a purchase-order item only
  // while it is not fully received.
  std::function<bool(const platform::db::Dataset& item)> aceita;

  // The item row, unless it is in the list or not accepted; every field of the
  // list the item row also has is copied. True when added.
  bool Adicionar(const platform::db::Dataset& item, const core::Value& emissao = {});
  // Every item of `itens` under the header `cdmestre`; how many were added.
  int AdicionarDoMestre(platform::db::Dataset& itens, std::int64_t cdmestre, const core::Value& emissao = {});
  bool Contem(std::int64_t chave) const;
  void Limpar();
  // The chosen keys in list order.
  std::vector<std::int64_t> Codigos() const;

 private:
  std::unique_ptr<platform::db::Dataset> lista_;
  std::string chave_, mestre_, emissao_;
};

}  // namespace orvane::ui
