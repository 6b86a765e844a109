#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "accounting/accounts/orm/nivel.h"
#include "accounting/accounts/orm/referencias.h"
#include "persistence/lista/comandosql.h"
#include "platform/db/errors.h"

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

// ---- pieces both trees' rules share

// The level codes of the children of `pai` (0: the roots), in order.
std::vector<std::string> niveisDosFilhos(const std::string& tabela, std::int64_t pai);
// Sets the synthetic flag of one item ("S" or "N").
persistence::SqlCommand marcarBloqueio(const std::string& tabela, std::int64_t codigo, const std::string& valor);
// The statement that inserts a record, its audit columns stamped.
template <class R>
persistence::SqlCommand insercao(R& registro) {
  const std::string texto = registro.Insert(true);
  return persistence::SqlCommand{texto, registro.SQLInsert(), registro.AllParams()};
}
// Runs the statements in one transaction; database errors reach the caller as they are.
void gravar(const std::vector<persistence::SqlCommand>& comandos);
// Another workstation took the level code (the unique index) or holds its row.
bool conflitoDeNivel(const platform::db::DbError& e);
// Runs `gravar`, which computes a level code from the committed rows and
// writes, again while another workstation takes that level code first.
std::int32_t comNovoNivel(const std::function<std::int32_t()>& gravar);
// The clearing statements of the rows marked (or, with `porEmpresa`, marked
// for the company variant) that name `codigo`.
std::vector<persistence::SqlCommand> limpeza(const TabelaReferencias& tabela, std::int64_t cdempresa,
                                             std::int64_t codigo, bool porEmpresa = false);
// The first table, in posting order, with a row on `codigo`.
bool primeiroLancamento(const TabelaReferencias& tabela, std::int64_t codigo, std::string& nmtabela);
// A planned move written in one transaction: the parent made synthetic, the
// copies inserted (`insercoes`, in plan order), every column moved from each
// old item to its copy, the old items removed and the former parent analytic
// again when the moved one was its last sub-item.
void gravarMovimento(const Arvore& arvore, const std::vector<CopiaItem>& plano, std::int64_t destino,
                     std::int64_t anterior, std::vector<persistence::SqlCommand> insercoes);

}  // namespace orvane::accounting
