#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "finance/dashboards/classe/manager_autpagto.h"
#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::accounting::dashboards {

// The rules of the collection dashboard ("Gerenciador de Contas a Receber"):
// its tree of statuses, the lists of each node, the daily interest and fine of
// a receivable, placing receivables in collection and taking them out, and the
// collection contacts. The session company only.
class TControllerGerenciadorCobranca {
 public:
  struct Status {
    std::int32_t cdstregcobranca = 0;
    std::string nmstregcobranca;
  };
  // The company's collection statuses, in the order the database gives them.
  static std::vector<Status> Statuses();
  // The key of a node: a status name (in capitals) for a node with a parent
  // whose text is one; "ATRASADO"; or "ABERTA" for any other node.
  static std::string StatusSelecionado(const std::string& texto, bool temPai, const std::vector<Status>& statuses);
  // The last business day before `hoje`: back over holidays, Saturdays and Sundays.
  static core::Date DiaUtilAnterior(const core::Date& hoje);
  // The receivables of a node's key: open and not in collection ("ABERTA"),
  // also overdue up to the last business day ("ATRASADO"), or those of
  // customer `cdcliente` in a status.
  static Consulta Duplicatas(const std::string& chave, const core::Date& hoje, std::int64_t cdcliente,
                             const std::vector<Status>& statuses);
  // The customers with a receivable in the status.
  static Consulta Clientes(std::int32_t cdstregcobranca);
  static Consulta Contatos(std::int32_t cdduplicata);
  static Consulta Historico(std::int32_t cdduplicata);

  // Interest and fine of one day of a receivable due `dtprorrogacao`.
  static core::Currency JurosDia(const core::Date& hoje, const core::Date& dtprorrogacao, const core::Currency& prmoradiaria,
                                 const core::Currency& vlsaldo);
  static core::Currency MultaDia(const core::Date& hoje, const core::Date& dtprorrogacao, const core::Currency& vlsaldo,
                                 double prmulta);

  // The question asked before moving receivables (their numbers) from one
  // node to another.
  static std::string Pergunta(const std::vector<std::string>& numeros, const std::string& origem,
                              const std::string& destino);
  // The status named `destino`; 0 when none has that name.
  static std::int32_t CodigoStatus(const std::string& destino);
  // Places the receivables in status `cdstregcobranca`, in one transaction:
  // each move is a new record (the status, the day, the user) beside the
  // earlier ones, which the history lists, and the receivable takes the
  // status; one already in that status is left. `passo` advances a progress.
  // The number of receivables placed.
  static int RegistrarCobranca(const std::vector<std::int32_t>& cdduplicatas, std::int32_t cdstregcobranca,
                               const std::function<void()>& passo = {});
  // Takes the receivable out of collection: its status is cleared and its current
  // record goes unless contacts were written under it; the earlier records (its
  // history) and every contact stay. In one transaction.
  static void RetirarCobranca(std::int32_t cdduplicata);
  // The receivable's last collection record; 0 when it has none.
  static std::int32_t UltimaRegCobranca(std::int32_t cdduplicata);

  struct Contato {
    std::int32_t cditregcobranca = 0;  // 0: a new contact
    core::Date dtcontato, dtagendamento;
    std::string dscontato;
  };
  // Saves the contact of a receivable in the status (for a new one with
  // `todos`, the same contact for each receivable of `outras`, the customer's
  // listed in the status), each with its open balance; in one transaction.
  // An edit keeps its key. A receivable without collection record is refused.
  static void SalvarContato(const Contato& c, std::int32_t cdduplicata, std::int32_t cdstregcobranca, bool todos,
                            const std::vector<std::int32_t>& outras);
  static void ExcluirContato(std::int32_t cditregcobranca);
};

}  // namespace orvane::accounting::dashboards
