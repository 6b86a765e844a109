#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "session/rotina/classe_interna.h"

namespace orvane::accounting {

// The level codes of one tree (chart of accounts or cost centres) under the
// company's mask ("0.00.000"): one segment per level, each written with the
// width of its mask segment, zero-filled on the left. A level allows as many
// items as its segment read with every "0" turned into "9" (two digits: 99).
class MascaraNivel {
 public:
  // `tabela` names the tree in the message of an empty mask.
  explicit MascaraNivel(std::string mascara, std::string tabela = "plconta");
  // The mask of tree `tabela` ("plconta" or "cntcusto") of the session company
  // (`dsmaskplconta`, `dsmaskcntcusto`).
  static MascaraNivel daEmpresa(const std::string& tabela);

  const std::string& texto() const { return texto_; }
  // Refuses a company that has no mask for the tree (core::MissingSetting
  // naming the company's mask column, so the person may set it there).
  void exigir() const;
  // The number of "." in the mask: the deepest level an item may have.
  int profundidade() const;
  std::size_t segmentos() const { return lista_.Lista().size(); }
  // The largest item number of level `nivel` (0 for the roots); 0 past the mask.
  std::int64_t maximo(std::size_t nivel) const;

  // The number of "." in a level code (0 for a root).
  static int profundidadeDe(const std::string& nunivel);
  // The integer value of the code's last segment.
  static std::int64_t itemDe(const std::string& nunivel);

  // The level code of item `item` below `pai` (empty: a root). Raises
  // "Limite atingido." when the item does not fit the level's segment, the
  // company form's message when the company has no mask, and the mask's range
  // error (std::out_of_range) when `pai` stands at the mask's last level.
  std::string formatar(const std::string& pai, std::int64_t item) const;

  // The next free level code below `pai` (empty: a root) among its children's
  // level codes in `nunivel` order: the first position p = 1, 2 … whose child
  // does not carry item p, else one past the last child. With `limite`, a
  // position that reaches the level's largest item raises "Limite atingido."
  std::string proximo(const std::string& pai, const std::vector<std::string>& filhos, bool limite = true) const;

 private:
  std::string texto_;
  std::string tabela_;
  app::TListaMascaraNIvel lista_;
  std::vector<std::int64_t> maximos_;
};

}  // namespace orvane::accounting
