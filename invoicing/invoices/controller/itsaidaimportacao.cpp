// The import declaration of an invoice item with its additions.
#include "invoicing/invoices/controller/itsaidaimportacao.h"

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/registro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

// Only prepares the two queries; no row is read until Abrir opens them. The handlers below capture
// `this` and so depend on this object staying in place while the queries live.
TControllerItsaidaImportacao::TControllerItsaidaImportacao(std::int32_t cditsaida, std::int64_t cdempresa)
    : cditsaida_(cditsaida), cdempresa_(cdempresa) {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->name = "qry";
  qry_->setSql("SELECT * FROM ITSAIDAIMPORTACAO WHERE CDEMPRESA=:CDEMPRESA AND CDITSAIDA=:CDITSAIDA");
  qry_->setUpdateTable("itsaidaimportacao", "cdempresa;cditsaidaimportacao");
  qry_->setCachedUpdates(true);
  qry_->setParam("CDEMPRESA", cdempresa_);
  qry_->setParam("CDITSAIDA", std::int64_t{cditsaida_});
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->name = "qrydetail";
  qrydetail_->setSql(
      "select * from ADICAOIMPORTACAO WHERE CDEMPRESA=:CDEMPRESA AND CDITSAIDAIMPORTACAO=:CDITSAIDAIMPORTACAO "
      "ORDER BY CDADICAOIMPORTACAO");
  qrydetail_->setUpdateTable("adicaoimportacao", "cdempresa;cdadicaoimportacao");
  qrydetail_->setCachedUpdates(true);
  for (db::Query* q : {qry_.get(), qrydetail_.get()})
    q->beforePost = [](db::Dataset& d) { persistence::AtribuirAuditoriaDataSet(d); };
  qry_->onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(cdempresa_);
    d.field("cditsaida").setInt64(cditsaida_);
    // The code is drawn when the row is created, not when it is written, so the additions can
    // point to a declaration that is still only in the cache.
    d.field("cditsaidaimportacao").setInt64(persistence::TGerar::GerarCodigo("itsaidaimportacao"));
  };
  // A new addition belongs to the declaration, which is posted first when it
  // is still being typed (and taken back into edit).
  qrydetail_->beforeInsert = [this](db::Dataset&) {
    // Only a row in Insert state needs this: posting makes it a row of the cache the addition can
    // belong to, and edit lets the typing go on.
    if (qry_->state() == db::Dataset::State::Insert) {
      qry_->post();
      qry_->edit();
    }
  };
  qrydetail_->onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(cdempresa_);
    d.field("cditsaidaimportacao").setInt64(qry_->field("cditsaidaimportacao").asInt64());
    d.field("cdadicaoimportacao").setInt64(persistence::TGerar::GerarCodigo("adicaoimportacao"));
  };
}

TControllerItsaidaImportacao::~TControllerItsaidaImportacao() = default;

void TControllerItsaidaImportacao::Abrir() {
  qry_->open();
  // An item without a declaration gets its row posted at once, because the additions are selected
  // below by the code onNewRecord gives it.
  if (qry_->isEmpty()) {
    qry_->append();
    qry_->post();
  }
  qrydetail_->setParam("CDEMPRESA", cdempresa_);
  qrydetail_->setParam("CDITSAIDAIMPORTACAO", qry_->field("cditsaidaimportacao").asInt64());
  qrydetail_->open();
}

void TControllerItsaidaImportacao::Consistir(core::Date hoje) {
  // Posted before the checks, so that they see the values still being typed and count an addition
  // not yet posted.
  for (db::Query* q : {qrydetail_.get(), qry_.get()})
    if (q->editing()) q->post();
  // A date exactly 365 days before `hoje` still passes and one 366 days before is refused; there
  // is no upper limit, so a later date passes too.
  const core::Date limite(hoje.dateTime().addDays(-365));
  auto recente = [&](const char* campo) {
    const db::Field& f = qry_->field(campo);
    return !f.isNull() && f.asDate() >= limite;
  };
  if (!recente("dtdocimportacao"))
    throw core::ValidationError("Data do documento não pode ser menor que um ano.", "dtdocimportacao");
  if (!recente("dtdesembaraco"))
    throw core::ValidationError("Data do desembaraço não pode ser menor que um ano.", "dtdesembaraco");
  if (qrydetail_->isEmpty())
    throw core::ValidationError("Tem que ser informado pelo menos um registro de adição de importação.", "tbv");
}

void TControllerItsaidaImportacao::Aplicar() {
  // Consistir is not called from here, so the caller has to run it first.
  for (db::Query* q : {qrydetail_.get(), qry_.get()})
    if (q->editing()) q->post();
  // The declaration is listed ahead of the additions that refer to it.
  db::applyUpdates(session().confire(), {qry_.get(), qrydetail_.get()});
}

}  // namespace orvane::invoicing
