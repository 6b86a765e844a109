#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::app {

// One level of a hierarchical-code mask: `nunivel` is the level's run of "0"
// (its width), `nufaixa` that run with its first "0" changed to "9", as a number.
struct TMascaraNivel {
  std::string nunivel;
  std::int64_t nufaixa = 0;
};

// The levels of a hierarchical-code mask such as 0.00.000 (chart of accounts, cost
// centres), level 0 first; codes are the level numbers joined by ".".
class TListaMascaraNIvel {
 public:
  TListaMascaraNIvel() = default;

  // Appends one level per "."-separated segment. Throws std::invalid_argument for an
  // empty segment before a "." or a segment that is not made of digits.
  void CarregarLista(std::string_view sMascara);
  void AdicionarNivel(std::string_view segmento);
  const std::vector<TMascaraNivel>& Lista() const { return FLista; }

  // The number of "." in a code or mask: its level index.
  static std::size_t IndicedoNivel(std::string_view sMascara);
  // The number of the code's last level (1.02.003 gives 3). Throws
  // std::invalid_argument when that segment is not a number.
  std::int64_t ObterItemdoNivel(std::string_view nunivel) const;
  // The code of a child item of `nunivel` (empty: a top-level item), the item number
  // zero-filled to the width of its level. Throws std::out_of_range when the parent
  // already is at the deepest level of the mask.
  std::string FormatarNunivel(std::string_view nunivel, std::int64_t nuitem) const;
  static bool PodeColar(std::string_view anunivelorigem, std::string_view anuniveldestino,
                        std::string_view anunivelempresa);

 private:
  std::vector<TMascaraNivel> FLista;
};

}  // namespace orvane::app
