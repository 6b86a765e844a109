#pragma once

#include "persistence/lista/comandosql.h"
#include "stock/moves/orm/movto.h"

namespace orvane::stock {

// The two copies of the move on the stock move form: `dado` as stored when
// the form showed it, `tela` as edited.
class TControllerMovto {
 public:
  TMovto dado;
  TMovto tela;

  // Appends to the form's save what follows the edit of a move: the lots and
  // the produced quantity of a production order's output.
  void Salvar(persistence::TCmdSQLList& sql);
  // Deletes the move on screen with the undoing of its effects, in one transaction.
  void Excluir();
};

// The lot balances of a saved move: every stored item with a lot is undone
// on it by the stored type and every screen item with a lot applied by the
// screen type, as relative updates; an unchanged item therefore changes
// nothing, and product, lot, quantity and type changes and new moves count.
class TControllermovtoLote {
 public:
  static void Salvar(persistence::TCmdSQLList& sql, const TMovto& atela, const TMovto& adado);
};

}  // namespace orvane::stock
