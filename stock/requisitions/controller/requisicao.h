#pragma once
#include <cstdint>
#include <string>

#include "stock/requisitions/orm/requisicao.h"

namespace orvane::stock {

// The two copies of a requisition the form compares when it saves: `tela`
// as the form holds it, `dado` as it was stored before the edit. After a save
// it writes the revision row and moves the production orders of the items.
class TControllerRequisicao {
 public:
  TRequisicao tela;
  TRequisicao dado;

  // The production orders moved on or back (through the production services).
  void Salvar();
  void Excluir();
  // The revision text: one JSON object with the header's stored values that
  // changed (and its keys) under "requisicao", and under "itrequisicao" one
  // element per changed item that stands on both sides.
  std::string TextoRevisao() const;
  // Inserts the revision row of the save just made (the revision number the
  // requisition had before it).
  Trequisicaorevisao GerarJsonRevisao();
};

// Works out which production orders the items of a saved or deleted
// requisition move on and back.
class TControllerRequisicaoStOrdproducao {
 public:
  // Orders of added and changed items are moved on; those of removed items,
  // and the stored order of a changed one, back (an order moved on is not
  // moved back).
  static void Salvar(const TitrequisicaoList& atela, const TitrequisicaoList& adado);
  static void Excluir(const TitrequisicaoList& atela);
};

}  // namespace orvane::stock
