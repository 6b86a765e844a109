#pragma once
#include <cstdint>

#include "purchasing/rating/model/avaliacaoiqf.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db

namespace orvane::purchasing {

// The supplier quality rating of a purchase order or of one of its items: the
// rating and its answers as the dialog edits them, their save with the order's
// move to "Avaliado", the question of the e-mail of a rejection, and the
// direct approval of the purchase-order list.
class TControllerAvaliacaoIQF {
 public:
  TModelAvaliacaoIQF model;

  // Reads the order's rating (by its item when `cditordcompra` is above 0,
  // else by the order, the first one found) into the two queries, the answers
  // with their criterion's name; when there is none, a new rating of today's
  // server date and time without status, with one answer "S" per active
  // criterion, left pending (written only by Gravar). Then Abrir.
  void Carregar(platform::db::Query& avaliacao, platform::db::Query& respostas, std::int32_t cdordcompra,
                std::int32_t cditordcompra);
  // Loads `tela` and `dado` with their answers from the datasets' rows.
  void Abrir(platform::db::Dataset& avaliacao, platform::db::Dataset& respostas);
  // Writes the rating and its answers and moves the order to "Avaliado" by its
  // type's rule, in one transaction; then salvar. False (nothing written, the
  // changes kept) when the write fails.
  bool Gravar(platform::db::Query& avaliacao, platform::db::Query& respostas);
  // Reloads `tela` from the datasets and, when the rating was just rejected,
  // asks whether the supplier is to be told; Yes needs the order type's rating
  // e-mail event ("Não está configurado o evento de email no tipo de ordem de
  // compra." when it has none).
  void salvar(platform::db::Dataset& avaliacao, platform::db::Dataset& respostas);

  // The supplier's classification already took the order's rating in.
  static bool NoHistorico(std::int32_t cdordcompra);
  // Asks to rate again a rating the classification took in; on Yes the
  // classification row goes (the classification is to be recalculated). True
  // on Yes.
  static bool Reavaliar(std::int32_t cdordcompra);
  // A rating in status 1 with every active criterion answered "S", and the
  // order in status 4 with its history row, in one transaction. An order
  // already rated is refused.
  static void AprovarDireto(std::int32_t cdordcompra);
};

}  // namespace orvane::purchasing
