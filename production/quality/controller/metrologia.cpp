/*
 * Fills in a metrology row as it is typed: handlers hung on the dataset give a new row its
 * company, status and date, look up the names behind three typed codes, and work out the next
 * maintenance and calibration dates. The constructor installs all of them, and proximaManutencao
 * serves the three maintenance inputs. Handlers that write a field others listen to share one
 * change group, which is suspended during such a write so that they do not set each other off.
 */
#include "production/quality/controller/metrologia.h"

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "ui/record/classe/registro.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {
constexpr const char* kDatas = "datas";

// An empty number counts as 0, which proximaManutencao takes as not given.
int inteiro(const db::Field& f) { return f.isNull() ? 0 : f.asInteger(); }

core::Date somarDias(core::Date d, int dias) { return core::Date(d.dateTime().addDays(dias)); }

// Writes only a value that differs, so reading the row back writes nothing.
void definir(db::Dataset& d, const char* campo, const core::Value& v) {
  // A field the dataset's query does not bring is skipped without an error.
  if (!d.hasField(campo) || d.field(campo).value() == v) return;
  d.field(campo).setValue(v);
}
}  // namespace

TControllerMetrologia::TControllerMetrologia(db::Dataset& metrologia) : q_(metrologia) {
  // The handler already installed is copied first, since the assignment below replaces it; it then
  // runs before these defaults.
  auto antes = q_.onNewRecord;
  q_.onNewRecord = [antes](db::Dataset& d) {
    if (antes) antes(d);
    d.field("cdempresa").setInt64(session().cdempresa());
    // A status code of 0 means there is none to give, and the field stays as it was.
    if (const std::int64_t st = persistence::XRegistro::Codigo_status_novo("metrologia"); st != 0)
      d.field("cdstmetrologia").setInt64(st);
    // The date comes from the database server, not from the workstation's clock.
    d.field("dtemissao").setValue(TGetSQL::scalar("SELECT CURRENT_DATE FROM RDB$DATABASE"));
    ui::TRegistro::set_insert(d);
  };
  // The names of the codes typed; the refusals name the tables as this form
  // always has ("Funcionario" unaccented).
  struct Nome {
    const char* codigo;
    const char* nome;
    const char* tabela;
    const char* exibe;
  };
  for (const Nome& n : {Nome{"cdfornecedor", "nmfornecedor", "FORNECEDOR", "Fornecedor"},
                        Nome{"cdfuncionario", "nmfuncionario", "FUNCIONARIO", "Funcionario"},
                        Nome{"cdequipamento", "nmequipamento", "EQUIPAMENTO", "Equipamento"}})
    q_.onChange(n.codigo, [this, n](db::Field& f) {
      if (f.isNull() || f.asString().empty()) {
        definir(q_, n.nome, core::Null{});
        return;
      }
      const std::string t = n.tabela;
      // The table and column names come from the fixed list above, as in NMFORNECEDOR and
      // CDFORNECEDOR; the typed code goes in as a parameter.
      const core::Value nome = TGetSQL::scalar("SELECT NM" + t + " FROM " + t + " WHERE CDEMPRESA=:E AND CD" + t + "=:C",
                                               {{"E", session().cdempresa()}, {"C", f.asInt64()}});
      if (std::holds_alternative<core::Null>(nome))
        throw core::ValidationError("Código " + f.asString() + " inexistente na tabela " + n.exibe, n.codigo);
      definir(q_, n.nome, nome);
    });
  q_.onChange(
      "nudiasfrequenciamanutencao",
      [this](db::Field&) {
        // Without the suspension, emptying the periodicity would run its own handler, and the next
        // date would be worked out twice.
        q_.suspendGroup(kDatas);
        definir(q_, "cdperiodicidade", core::Null{});
        q_.resumeGroup(kDatas);
        proximaManutencao();
      },
      kDatas);
  for (const char* c : {"cdperiodicidade", "dtultimamanutencao"})
    q_.onChange(c, [this](db::Field&) { proximaManutencao(); }, kDatas);
  for (const char* c : {"dtultimacalibracao", "nudiasfrequenciacalibracao"})
    q_.onChange(c, [this](db::Field&) {
      // Both values are needed, otherwise the next date stays as it is. A last calibration on 10
      // June with 90 days gives 8 September.
      const db::Field ultima = q_.field("dtultimacalibracao"), dias = q_.field("nudiasfrequenciacalibracao");
      if (ultima.isNull() || dias.isNull()) return;
      definir(q_, "dtproximacalibracao", somarDias(ultima.asDate(), dias.asInteger()));
    });
}

void TControllerMetrologia::proximaManutencao() {
  const db::Field ultima = q_.field("dtultimamanutencao");
  if (ultima.isNull()) return;
  const int periodicidade = inteiro(q_.field("cdperiodicidade"));
  // Without a periodicity the typed days decide: 10 March plus 30 days gives 9 April.
  if (periodicidade < 1) {
    const int dias = inteiro(q_.field("nudiasfrequenciamanutencao"));
    if (dias > 0) definir(q_, "dtproximamanutencao", somarDias(ultima.asDate(), dias));
    return;
  }
  // The periodicity wins, so the typed days are emptied. The group must be suspended here, because
  // the handler of the days would empty the periodicity just chosen.
  q_.suspendGroup(kDatas);
  definir(q_, "nudiasfrequenciamanutencao", core::Null{});
  q_.resumeGroup(kDatas);
  const std::int64_t dias = TGetSQL::getInt(
      "SELECT COALESCE(NUDIAS, 0) FROM PERIODICIDADE WHERE CDEMPRESA=:E AND CDPERIODICIDADE=:P",
      {{"E", session().cdempresa()}, {"P", periodicidade}});
  // A periodicity without days leaves the earlier next date standing.
  if (dias > 0) definir(q_, "dtproximamanutencao", somarDias(ultima.asDate(), static_cast<int>(dias)));
}

}  // namespace orvane::production
