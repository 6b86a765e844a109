#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/datetime.h"
#include "core/errors.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::services {

class TTPOrdserv;

// The service-order rules at SQL level, in the session company: the stage
// move, the entry and exit check-lists, the counts per stage and the last
// odometer and hour-meter readings of an equipment.
class TModelEtapa {
 public:
  // The stage with the greatest `nuordem` below the stage's; 0 when none.
  static std::int32_t Anterior(std::int32_t cdetapa);
  // The stage with the smallest `nuordem` above the stage's (the nearest
  // one, the lowest code among equals); 0 when none.
  static std::int32_t Proxima(std::int32_t cdetapa);
};

class TModelOrdserv {
 public:
  // `AlterarEtapaOrdserv` with the justification.
  static bool AlterarEtapa(std::int32_t cdordserv, std::int32_t cdetapaatual, const std::string& dsjustificativa,
                           std::int32_t cdetapa);
  // Asks "Deseja realmente mudar a \rOrdem de Servivo : …" when the company
  // wants moves confirmed (No: nothing written, false), then `MudarEtapa`.
  static bool AlterarEtapaOrdserv(std::int32_t cdordserv, std::int32_t cdetapaatual,
                                  const std::string& dsjustificativa, std::int32_t cdetapa);
  // The stage move as one transaction: the order's stage (with the exit date
  // and hour the stage asks for, the exit date always for "ENTREGUE"), its
  // latest stage entry closed only when still open, one new entry without a
  // holder carrying the justification, and the status named exactly like the
  // stage when there is one. A move that meets another user's shows
  // "Registro sendo atualizado por outro usuário.…" and writes nothing; other
  // failures show their own cause. False when nothing was written.
  // With `cdetapaatual` (not -1) the order must still stand in that stage.
  static bool MudarEtapa(std::int32_t cdordserv, std::int32_t cdetapa, const std::string& dsjustificativa,
                         std::int32_t cdetapaatual = -1);
  // The same writes in the caller's transaction; another workstation's move
  // of the order met on the way is a `Conflito`.
  class Conflito : public core::ValidationError {
   public:
    Conflito();
  };
  static void MudarEtapa(platform::db::Transaction& tr, std::int32_t cdordserv, std::int32_t cdetapa,
                         const std::string& dsjustificativa, std::int32_t cdetapaatual = -1);

  static bool ExisteStatusMesmoNomeEtapa(std::int32_t cdetapa);
  // Orders whose current stage is the stage (closed ones included).
  static std::int64_t QtdItensEtapa(std::int32_t cdetapa);
  // Open entries of the stage held by the employee.
  static std::int64_t QtdItensEtapaFuncionario(std::int32_t cdetapa, std::int32_t cdfuncionario);

  // The check-list of `tipo` ("entrada" or "saida") of the order: nothing when
  // the order's type has none; its answer rows made when missing; the
  // check-list dialog when it is not complete yet; a silent abort when it
  // stays incomplete.
  static bool checkList(const TTPOrdserv& tpordserv, std::int32_t cdordserv, const std::string& tipo);
  // The answer rows of the active questions of the order's equipment type, in
  // their sequence, unless the order has rows already; an order without an
  // equipment type gets none.
  static void inserirRegistroCheckList(std::int32_t cdordserv, const std::string& tipo);
  // True, and the order's flag set, when no question is left unanswered.
  static bool setCheckList(std::int32_t cdordserv, const std::string& tipo);
  // Both check-lists of the order removed and both flags cleared.
  static void limparCheckList(std::int32_t cdordserv);

  // The final readings of the latest order of the equipment entered on or
  // before the date whose type counts readings; 0 when none.
  static double NuKmFinal(std::int32_t cdequipamento, core::Date data);
  static double NuHorimetroFinal(std::int32_t cdequipamento, core::Date data);

  // The check-list dialog over "ordserventrada" / "ordservsaida" of the order,
  // answers editable when `editar`; installed by the screen library.
  using DialogoCheckListFn = std::function<void(const std::string& tabela, std::int32_t cdordserv, bool editar)>;
  static DialogoCheckListFn& dialogoCheckListHook();
};

}  // namespace orvane::services
