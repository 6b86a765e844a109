#pragma once

#include "purchasing/rating/orm/avaliacaoiqf.h"

namespace orvane::purchasing {

// A rating as the dialog shows it (`tela`) and as it was stored when the
// dialog opened (`dado`).
class TModelAvaliacaoIQF {
 public:
  TAvaliacaoIQF tela;
  TAvaliacaoIQF dado;
  // The rating was turned into a rejection (status 3) now.
  bool FoiReprovado() const { return tela.cdstavaliacaoiqf == 3 && tela.cdstavaliacaoiqf != dado.cdstavaliacaoiqf; }
};

}  // namespace orvane::purchasing
