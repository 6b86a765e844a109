/*
 * Holds one record of the account or cost centre tree open in a query while its properties are
 * edited. The constructor selects by session company and code, then puts the query in insert state
 * for code 0 or in edit state for a record it found. Confirmar and Cancelar act on that state, so
 * both do nothing to a query that is not being edited.
 */
#include "accounting/manager/controller/propriedades.h"

#include "accounting/accounts/controller/plconta.h"
#include "accounting/accounts/model/plconta.h"
#include "accounting/costcentres/controller/cntcusto.h"
#include "accounting/costcentres/model/cntcusto.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"

namespace orvane::accounting {

using persistence::session;
namespace db = platform::db;

TPropriedadesPlconta::TPropriedadesPlconta(std::string atbl, std::int64_t acodigo) : tbl_(std::move(atbl)) {
  // The name is concatenated into the SQL and the column names below, where no parameter can
  // stand, so just these two trees are let through. The check reads tbl_ because atbl has already
  // been moved from.
  if (tbl_ != "plconta" && tbl_ != "cntcusto") throw std::invalid_argument("tree " + tbl_);
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql("select * from " + tbl_ + " where cdempresa=:e and cd" + tbl_ + "=:c");
  qry_->setParam("e", session().cdempresa());
  qry_->setParam("c", acodigo);
  qry_->setUpdateTable(tbl_);
  qry_->open();
  if (acodigo == 0) {
    qry_->append();
    qry_->field("cdempresa").setInt64(session().cdempresa());
    qry_->field("boativar").setString("S");
    if (contas()) qry_->field("bodre").setString("S");
  } else if (!qry_->isEmpty()) {
    // A code not found in the session company leaves the query out of edit state, and Confirmar
    // then returns before posting.
    qry_->edit();
  }
}

TPropriedadesPlconta::~TPropriedadesPlconta() = default;

bool TPropriedadesPlconta::raiz() const { return qry_->field("cd" + tbl_ + "pai").asInt64() == 0; }

std::string TPropriedadesPlconta::caption() const {
  // A new root has neither its level code nor its name yet: the window says
  // what it makes instead of "Propriedades de  - ".
  if (qry_->state() == db::Dataset::State::Insert) return contas() ? "Novo Plano de Contas" : "Novo Centro de Custo";
  return "Propriedades de " + qry_->field("nunivel").asString() + " - " + qry_->field("nm" + tbl_).asString();
}

std::int64_t TPropriedadesPlconta::codigo() const { return qry_->field("cd" + tbl_).asInt64(); }

std::int64_t TPropriedadesPlconta::Confirmar() {
  if (!qry_->editing()) return codigo();
  if (qry_->state() == db::Dataset::State::Insert) {
    // The level code first: a full root level refuses before a code is taken.
    const std::string nunivel =
        contas() ? TControllerplconta::ObterNuNivel(0) : TControllerCntcusto::ObterNuNivel(0);
    // The code is generated here rather than when the record is opened, so a cancelled new root
    // uses none up.
    qry_->field("cd" + tbl_).setInt64(persistence::TGerar::GerarCodigo(tbl_));
    qry_->field("nunivel").setString(nunivel);
  }
  ui::TRegistro::setUpdate(*qry_);
  qry_->post();
  const std::int64_t cd = codigo();
  // Only a root hands its settings down to its subitems, and this runs after the post; the person
  // is told only when the model returns true.
  if (raiz()) {
    const auto c = static_cast<std::int32_t>(cd);
    if (contas()) {
      if (TModelPlconta::AplicarSubitemDuplicataAutpagto(c))
        session().interaction().inform("Aplicado natureza aos subitens do plano de contas.");
    } else if (TModelCntCusto::AplicarSubitemDuplicataAutpagto(c)) {
      session().interaction().inform("Aplicado ativar aos subitens do Centro de Custo.");
    }
  }
  return cd;
}

void TPropriedadesPlconta::Cancelar() {
  if (qry_->editing()) qry_->cancel();
}

}  // namespace orvane::accounting
