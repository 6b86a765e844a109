/*
 * Keeps a queue of reserved codes for each table, filled at the back by reservar and emptied from
 * the front by proximo.
 */
#include "production/orders/classe/codigoop.h"

#include "persistence/classe/gerar.h"

namespace orvane::production {

void TCodigoOP::reservar(const std::string& tabela, std::int32_t quantidade) {
  std::vector<std::int32_t> bloco = persistence::TGerar::GerarCodigos(tabela, quantidade);
  std::vector<std::int32_t>& livres = livres_[tabela];
  livres.insert(livres.end(), bloco.begin(), bloco.end());
}

std::int32_t TCodigoOP::proximo(const std::string& tabela) {
  std::vector<std::int32_t>& livres = livres_[tabela];
  // A table nobody reserved for starts empty, so each request costs a step.
  if (livres.empty()) reservar(tabela, 1);
  const std::int32_t codigo = livres.front();
  livres.erase(livres.begin());
  return codigo;
}

}  // namespace orvane::production
