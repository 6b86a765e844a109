#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Connection;
}

namespace orvane::stock {

// A node of the product manager's group tree: the group (code 0 for the root,
// which stands for the products without a group), its place and its products.
struct NoGrupo {
  std::int32_t cdgrupo = 0;
  std::int32_t cdgrupopai = 0;
  std::string nmgrupo;
  std::string nunivel;
  std::string boproduto;
  std::int64_t qtproduto = 0;
  double qtestoque = 0;
  int profundidade = 0;        // 0 for the root
  std::vector<int> filhos;     // indexes into the tree, in level-number order
  std::string caption;
};

// The rules of the product manager ("Gerenciador de Produto"): the group
// tree from one query, new groups numbered under the company's mask, renames,
// deletions the database allows, products moved between groups in one
// transaction, and the edits of the product grid. The screen is
// stock/products/view/manager_produto.h.
class TControllerManagerProduto {
 public:
  TControllerManagerProduto() = delete;

  // The tree, the root first; each node's children in level-number order. A
  // group whose parent is missing hangs under the root.
  static std::vector<NoGrupo> Arvore(platform::db::Connection& con, std::int64_t cdempresa);
  static std::vector<NoGrupo> Arvore();
  // The statement the tree is read with (for the raw fetch it is compared with).
  static std::string SqlArvore();
  // A node's caption: its own segment (the whole level number at the top),
  // " - " and the name, with " (" count " - " stock ")" when it has products;
  // the root: "Grupo" with the count of products without a group.
  static std::string Caption(const NoGrupo& no);
  // The count and stock suffix recomputed after a change: " (count-stock)",
  // empty without products.
  static std::string Contagem(std::int32_t cdgrupo);

  // The mask's levels for "grupo": the width of each segment.
  static std::vector<std::int32_t> Larguras();
  // Refuses while the company has no group mask: the refusal names the
  // company form's field `dsmaskgrupo` (Cadastro > Empresa), where it is made.
  static void ExigirMascara();
  // The level number of a new group under `nivelPai` (empty at the top)
  // among the siblings' level numbers; a number that no longer fits its
  // segment takes the first free one, and none free is refused.
  static std::string NovoNivel(const std::string& nivelPai, const std::vector<std::string>& irmaos,
                               const std::vector<std::int32_t>& larguras);
  // A new group under `cdgrupopai` (0: at the top) named `nome` (upper-cased,
  // without accents, trimmed; empty adds nothing and gives 0): the new code.
  // The group table is announced as changed.
  static std::int32_t NovoGrupo(std::int32_t cdgrupopai, const std::string& nome);
  // Empty names change nothing; false when nothing changed.
  static bool Renomear(std::int32_t cdgrupo, const std::string& nome);
  // Deletes the group, or refuses "Não foi possível excluir o Grupo code - name".
  static void Excluir(std::int32_t cdgrupo);
  // The products into the group, in one transaction; refuses a group that
  // takes no products.
  static void MoverProdutos(const std::vector<std::int32_t>& produtos, std::int32_t cdgrupo);
  // The product grid's statement for a group (0: the products without a group).
  static std::string SqlProdutos();
};

}  // namespace orvane::stock
