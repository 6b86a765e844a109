#pragma once
#include <cstdint>
#include <memory>

#include "stock/products/orm/tpproduto.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::stock {

// The process method of one product: its drawing and multiplying factor, the
// resources it passes through, the raw materials it consumes, the outsourced
// services and the packaging, edited together and written in one transaction.
class TControllerMetodoProcesso {
 public:
  explicit TControllerMetodoProcesso(std::int32_t cdproduto);
  ~TControllerMetodoProcesso();

  // Reads the product and its lists; false, after the information box, when
  // the product's type has no process method.
  bool Abrir();
  platform::db::Query& produto() { return *produto_; }
  platform::db::Query& recurso() { return *recurso_; }
  platform::db::Query& material() { return *material_; }
  platform::db::Query& custo() { return *custo_; }
  platform::db::Query& embalagem() { return *embalagem_; }
  const TTPProduto& tipo() const { return tipo_; }
  // Posts what is being typed and writes the header and the four lists in
  // one transaction; a refusal writes nothing and keeps every change.
  void Salvar();

 private:
  void regras();
  void produtoDigitado(platform::db::Query& q, const char* coluna);
  std::int32_t cdproduto_;
  std::int64_t cdempresa_;
  std::string bodividir_;
  TTPProduto tipo_;
  bool convertendo_ = false;
  std::unique_ptr<platform::db::Query> produto_, recurso_, material_, custo_, embalagem_;
};

}  // namespace orvane::stock
