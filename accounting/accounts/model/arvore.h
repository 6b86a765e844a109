#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "accounting/accounts/orm/nivel.h"
#include "accounting/accounts/orm/referencias.h"
#include "persistence/lista/comandosql.h"

namespace orvane::accounting {

// One tree of the session company ("plconta" or "cntcusto"), read in one
// query: codes, parents, level codes and names.
class Arvore {
 public:
  struct Item {
    std::int64_t codigo = 0;
    std::int64_t pai = 0;
    std::string nunivel;
    std::string nome;
  };
  explicit Arvore(const std::string& tabela);

  const std::string& tabela() const { return tabela_; }
  const Item* item(std::int64_t codigo) const;
  // The children of `codigo` (0: the roots) in level-code order.
  std::vector<const Item*> filhos(std::int64_t codigo) const;
  // The levels below `codigo`: 0 for an item without children.
  int altura(std::int64_t codigo) const;
  // Whether `codigo` is `ancestral` or lies in its sub-tree.
  bool naSubarvore(std::int64_t codigo, std::int64_t ancestral) const;

 private:
  std::string tabela_;
  std::vector<Item> itens_;
};

// A move of an item with its sub-tree below a new parent, planned before
// anything is written: each copy takes a new code and level code (the moved
// item the next free one below the new parent, its sub-items 1, 2 … below
// their copied parent, in their old order).
struct CopiaItem {
  std::int64_t antigo = 0;
  std::int64_t novo = 0;
  std::int64_t paiNovo = 0;
  std::string nunivel;
  std::string nome;
  bool temFilhos = false;
};

// Refuses a destination that is the item or lies below it, and a sub-tree
// that does not fit below the destination (the mask's last level, or more
// sub-items than a level allows), with the tree's words ("plano de contas",
// "centro de custo"); then plans the copies, taking the new codes.
std::vector<CopiaItem> planejarMovimento(const Arvore& arvore, const MascaraNivel& mascara, std::int64_t origem,
                                         std::int64_t destino);

// The statements that point every reference of `antigo` to `novo` (level code
// `nunivel`): the rows marked for transfer or, with `todas`, every column of
// the reference table but the tree's own parent column.
void adicionarTransferencia(std::vector<persistence::SqlCommand>& comandos, const TabelaReferencias& tabela,
                            std::int64_t cdempresa, std::int64_t antigo, std::int64_t novo, const std::string& nunivel,
                            bool todas);

}  // namespace orvane::accounting
