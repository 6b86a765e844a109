#pragma once
#include <cstdint>
#include <string>

#include "accounting/costcentres/orm/cntcusto.h"
#include "platform/db/dataset.h"

namespace orvane::accounting {

// The rules of the cost centres: the active flag down a tree, the field
// validation of the purchase-request screen, the references (clearing,
// posting check) and the paste of a cost centre with its sub-tree below
// another. Lookups by level code are within the session company.
class TModelCntCusto {
 public:
  // From a root: its active flag and the synthetic flags down its tree; false
  // when the cost centre does not exist.
  static bool AplicarSubitemDuplicataAutpagto(std::int32_t codigo);
  // Fields `nucntcusto`, `cdcntcusto` (and `nmcntcusto` with `bonome`) +
  // `aAdicional`: fills them or refuses an unknown, deactivated or synthetic
  // cost centre.
  static void ValidarNucntcusto(platform::db::Field& sender, platform::db::Dataset& dataset,
                                const std::string& aAdicional = {}, bool bonome = false);
  static bool ConfigurarDataset(const std::string& anucntcusto, platform::db::Dataset& dataset);
  static std::string NomedoNivel(const std::string& value);
  // Reads the cost centre of that level code in the session company (the first one).
  static bool SelecionarNivel(TCntcusto& c, const std::string& nunivel);
  // "Código " … " inexistente na tabela Centro de Custo".
  static std::string MensagemInexistente(const std::string& nunivel);
  // Refuses a deactivated cost centre and, with `bloqueio`, a synthetic one
  // ("Não é possível usar o centro de custo " … ".\r" + `sintetico`).
  static void RecusarSinteticoOuDesativado(const TCntcusto& c, bool bloqueio, const std::string& sintetico,
                                           const std::string& foco);

  // Sets to null every reference marked for clearing (and every column found
  // in the catalogue), in one transaction; the sub-items become roots.
  static bool ExcluirTabelasRelacionadas(std::int32_t acdcntcusto);
  static bool ExisteLancamento(std::int32_t acdcntcusto, std::string& nmtabela);
  // Clears the references (the sub-items become roots) and removes the cost
  // centre in one transaction; nothing is done while any column still names
  // it. The DELETE text, empty when nothing was removed.
  static std::string Excluir(std::int32_t acdcntcusto);
  // The paste: `cdorigem` with its sub-tree becomes new cost centres below
  // `cddestino` (the parent's receivable and payable flags), every column
  // that named an old one names its copy, the old ones are removed and the
  // former parent turns analytic when left without sub-items; one transaction.
  // A destination whose level code is not shorter than the cut one raises
  // "Selecione somente um nível acima do copiado para colar.".
  static void Colar(std::int32_t cdorigem, std::int32_t cddestino);
};

}  // namespace orvane::accounting
