/*
 * Turns a company's level mask into per-level limits and uses them to build and number level
 * codes. The constructor parses the mask once into lista_ and maximos_, which stay index-aligned,
 * with index 0 for the roots. proximo picks an item number and hands it to formatar, which checks
 * the mask and the limit before writing the code.
 */
#include "accounting/accounts/orm/nivel.h"

#include <algorithm>
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::accounting {

MascaraNivel::MascaraNivel(std::string mascara, std::string tabela)
    : texto_(core::trimBlanks(mascara)), tabela_(std::move(tabela)) {
  lista_.CarregarLista(texto_);
  for (const auto& nivel : lista_.Lista()) {
    // The limit comes from the segment's own text: "0" gives 9, "00" gives 99 and "000" gives 999.
    std::string faixa = nivel.nunivel;
    std::replace(faixa.begin(), faixa.end(), '0', '9');
    maximos_.push_back(core::parseInt64(faixa));
  }
}

MascaraNivel MascaraNivel::daEmpresa(const std::string& tabela) {
  const std::string coluna = tabela == "cntcusto" ? "dsmaskcntcusto" : "dsmaskplconta";
  return MascaraNivel(persistence::TGetSQL::getStr("select " + coluna + " from empresa where cdempresa=:cdempresa",
                                                   {{"cdempresa", persistence::session().cdempresa()}}),
                      tabela);
}

void MascaraNivel::exigir() const {
  if (!maximos_.empty()) return;
  const bool centros = tabela_ == "cntcusto";
  throw core::MissingSetting(centros ? "Não está definido a máscara do centro de custo no Cadastro=>Empresa."
                                     : "Não está definido a máscara do plano de contas no Cadastro=>Empresa.",
                             "empresa", {}, persistence::session().cdempresa(),
                             centros ? "dsmaskcntcusto" : "dsmaskplconta");
}

int MascaraNivel::profundidade() const { return profundidadeDe(texto_); }

std::int64_t MascaraNivel::maximo(std::size_t nivel) const { return nivel < maximos_.size() ? maximos_[nivel] : 0; }

int MascaraNivel::profundidadeDe(const std::string& nunivel) {
  return static_cast<int>(app::TListaMascaraNIvel::IndicedoNivel(nunivel));
}

std::int64_t MascaraNivel::itemDe(const std::string& nunivel) {
  const auto ponto = nunivel.rfind('.');
  const std::string ultimo = ponto == std::string::npos ? nunivel : nunivel.substr(ponto + 1);
  const std::string t = core::trimBlanks(ultimo);
  // An empty or non-numeric last segment counts as item 0, which matches no position in proximo
  // because positions start at 1.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  return core::parseInt64(t);
}

std::string MascaraNivel::formatar(const std::string& pai, std::int64_t item) const {
  exigir();
  // A child stands one level below its parent: "1.02" has one dot, so its children use index 2.
  const std::size_t nivel = pai.empty() ? 0 : static_cast<std::size_t>(profundidadeDe(pai)) + 1;
  if (nivel < maximos_.size() && item > maximos_[nivel]) throw core::ValidationError("Limite atingido.");
  return lista_.FormatarNunivel(pai, item);
}

std::string MascaraNivel::proximo(const std::string& pai, const std::vector<std::string>& filhos, bool limite) const {
  const std::size_t nivel = pai.empty() ? 0 : static_cast<std::size_t>(profundidadeDe(pai)) + 1;
  std::int64_t p = 0;
  bool livre = false;
  // The children must come in ascending order, since the position is compared with the item
  // number. For items 1, 2 and 4, position 3 meets item 4, so 3 is free; for 1, 2 and 3 the loop
  // ends and 4 is used. Even without `limite`, formatar still refuses an item above the maximum.
  for (const std::string& filho : filhos) {
    ++p;
    if (limite && maximo(nivel) == p) throw core::ValidationError("Limite atingido.");
    if (itemDe(filho) != p) {
      livre = true;
      break;
    }
  }
  if (!livre) p = static_cast<std::int64_t>(filhos.size()) + 1;
  return formatar(pai, p);
}

}  // namespace orvane::accounting
