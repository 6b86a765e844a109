#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "platform/db/connection.h"

namespace orvane::production {

class TApontamento;
class TApontamentoList;

// What an appointment does to its order and routing, and the repairs of
// appointments over a period.
class TControllerApontamento {
 public:
  TControllerApontamento() = delete;

  // The appointment's step concluded with the appointment's date and times,
  // the next step released and the order concluded when nothing before is
  // left open (ativarProximaEtapa), all in one transaction of the
  // appointment's company. False without a step.
  static bool ConcluirEtapa(const TApontamento& apontamento);
  // The same in the caller's transaction (the order form's save of a new
  // appointment).
  static bool ConcluirEtapa(platform::db::Transaction& tr, const TApontamento& apontamento);
  // Once every step up to the appointment's sequence is concluded: the open
  // steps of the next open sequence released (status 2), or, with no step
  // left open, the order concluded with its history row. Nothing while a step of the
  // same or an earlier sequence is open. In the caller's transaction, in the
  // appointment's company; true when something changed.
  static bool ativarProximaEtapa(platform::db::Transaction& tr, const TApontamento& apontamento);

  // The value of the appointments of the company dated in the period that
  // have an overtime type and an equipment: the hour of the equipment's type
  // with the overtime surcharge, times the hours. One transaction; false when
  // no appointment was valued.
  static bool AjustarValorApontamento(core::Date inicio, core::Date fim);
  // The same over the period the person gives in the date-range dialog;
  // false, with nothing changed, when the dialog is cancelled.
  static bool AjustarValorApontamento();
  // The date-range dialog that asks that period (installed at start-up).
  using PedirPeriodo = std::function<bool(core::Date& inicio, core::Date& fim)>;
  static void instalarPedirPeriodo(PedirPeriodo pedir);

  // The hours of the company's appointments of at least a minute that carry
  // none, in one transaction. An appointment of a step without equipment is
  // listed to the person (no equipment is guessed). False when none was found.
  static bool AjustarDuracao();

  // The appointments of the logged-in company dated in the period whose step
  // belongs to another order take the step of their own order done by their
  // equipment's type (none when it has no such step), in one transaction;
  // the person is told how many.
  static void CorrigirRecurso3(core::Date adti, core::Date adtf);

  // A material of an appointment's stock issue.
  struct MaterialBaixa {
    std::int32_t cdproduto = 0;
    std::string nmproduto;
    double qtitem = 0;
    double qtfaixai = 0, qtfaixaf = 0;
    std::int32_t cditordproducaomaterial = 0;
  };
  // Appends to `sqlbaixa` (emptied first) the issue of each material divided
  // in `qtrateio` parts: one move of the appointment's order and step with
  // one item, and the material line's consumption raised by what the move
  // issues. Refuses a product without that much stock and, with `bofaixa`, a
  // quantity outside the material's range (when it has one).
  static bool gerarBaixaEstoque(const TApontamento& apontamento, persistence::TCmdSQLList& sqlbaixa,
                                const std::vector<MaterialBaixa>& materiais, int qtrateio, bool bofaixa);
  // The entry of what the appointment produced of its order's product, in
  // one transaction; false when nothing was written.
  static bool gerarEntradaProducao(const TApontamento& apontamento);
  // The appointments taken off their order: each step reopened (no dates,
  // status 1), the order back at the equipment type of the latest concluded
  // step before it when it stood at this one, the appointment without order
  // and step; all in one transaction.
  static bool removerCodigoOrdproducao(TApontamentoList& apontamentos);

  // Refuses an employee whose function may not record appointments.
  static void checkFuncionarioApontamento(const std::string& codigo);
};

}  // namespace orvane::production
