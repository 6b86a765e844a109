/*
 * Splits a mask such as 0.00.000 into levels and uses their widths to build hierarchical codes.
 * CarregarLista passes each segment to AdicionarNivel, which appends to FLista, and
 * FormatarNunivel reads the widths there, so the mask has to be loaded first.
 */
#include "session/rotina/classe_interna.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "session/rotina/strings.h"
#include "core/text.h"

namespace orvane::app {

// Existing levels are kept, so loading a second mask adds its levels after the first.
void TListaMascaraNIvel::CarregarLista(std::string_view sMascara) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < sMascara.size(); ++i) {
    if (sMascara[i] == '.') {
      AdicionarNivel(sMascara.substr(start, i - start));
      start = i + 1;
    }
  }
  // A final "." adds no level: "0.00." gives two, and an empty mask gives none.
  if (start < sMascara.size()) AdicionarNivel(sMascara.substr(start));
}

void TListaMascaraNIvel::AdicionarNivel(std::string_view segmento) {
  std::string faixa(segmento);
  std::size_t zero = faixa.find('0');
  // Just the first zero changes: "000" becomes "900".
  if (zero != std::string::npos) faixa[zero] = '9';
  TMascaraNivel nivel;
  auto r = std::from_chars(faixa.data(), faixa.data() + faixa.size(), nivel.nufaixa);
  // The end pointer is checked because from_chars stops quietly at the first non-digit: "0A" would
  // pass as 9.
  if (faixa.empty() || r.ec != std::errc() || r.ptr != faixa.data() + faixa.size())
    throw std::invalid_argument("Máscara de nível inválida: '" + std::string(segmento) + "'.");
  nivel.nunivel = std::string(segmento);
  FLista.push_back(std::move(nivel));
}

std::size_t TListaMascaraNIvel::IndicedoNivel(std::string_view sMascara) {
  return static_cast<std::size_t>(std::count(sMascara.begin(), sMascara.end(), '.'));
}

std::int64_t TListaMascaraNIvel::ObterItemdoNivel(std::string_view nunivel) const {
  std::vector<std::string> parts = core::split(nunivel, '.');
  return core::parseInt64(parts[IndicedoNivel(nunivel)]);
}

std::string TListaMascaraNIvel::FormatarNunivel(std::string_view nunivel, std::int64_t nuitem) const {
  // Parent "1.02" has one dot, so its child is at level 2; with mask 0.00.000 and item 7 the
  // result is "1.02.007".
  std::size_t level = nunivel.empty() ? 0 : IndicedoNivel(nunivel) + 1;
  if (level >= FLista.size())
    throw std::out_of_range("O código " + std::string(nunivel) + " já está no último nível da máscara.");
  int width = static_cast<int>(core::utf8Length(FLista[level].nunivel));
  std::string item = TXStr::FormatarTextoEsquerda(core::formatInt(nuitem), width, "0");
  return nunivel.empty() ? item : std::string(nunivel) + "." + item;
}

bool TListaMascaraNIvel::PodeColar(std::string_view, std::string_view, std::string_view) { return false; }

}  // namespace orvane::app
