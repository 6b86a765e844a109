/*
 * Builds the five linked queries behind the CIOT form and hangs the entry rules on them. The
 * constructor ties the four details to the operation's query and narrows the documents to the trip
 * the cursor stands on. LigarCampos then installs the validations, status checks, row defaults and
 * code generation as dataset callbacks, so the rules run when the form edits, inserts, deletes or
 * posts. The callbacks capture this and read sibling datasets, so the struct must stay where it
 * was built while its queries live. NovoRegistro fills the operation's own row, whose code the
 * detail rows copy afterwards.
 */
#include "transport/ciot/controller/form_ciotdoc.h"

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/customers/controller/validar_pessoa.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/vehicles/model/veiculo.h"
#include "ui/record/classe/registro.h"

namespace orvane::transport {

namespace db = platform::db;
using namespace persistence;

ConsultasCiot::ConsultasCiot() {
  db::Connection& con = session().confire();
  qry = std::make_unique<db::Query>(con);
  // TRANSPORTADORA is joined three times (carrier, driver, owner) and CLIENTE five times, each
  // under its own alias and also by company, since a code is matched only within its company. They
  // are left joins: an operation without, say, a consignee still comes back, with a null name.
  qry->setSql(
      "SELECT C.*, T.NMTRANSPORTADORA, M.NMTRANSPORTADORA NMMOTORISTA, D.NMCLIENTE NMDESTINATARIO, "
      "TM.NMCLIENTE NMTOMADOR, CO.NMCLIENTE NMCONSIGNATARIO, SC.NMCLIENTE NMSUBCONTRATANTE, CT.NMCLIENTE "
      "NMCONTRATANTE, P.NMTRANSPORTADORA NMPROPRIETARIO, S.NMSTCIOTDOC "
      "FROM CIOTDOC C "
      "LEFT JOIN TRANSPORTADORA T ON T.CDEMPRESA=C.CDEMPRESA AND T.CDTRANSPORTADORA=C.CDTRANSPORTADORA "
      "LEFT JOIN TRANSPORTADORA M ON M.CDEMPRESA=C.CDEMPRESA AND M.CDTRANSPORTADORA=C.CDMOTORISTA "
      "LEFT JOIN CLIENTE D ON D.CDEMPRESA=C.CDEMPRESA AND D.CDCLIENTE=C.CDDESTINATARIO "
      "LEFT JOIN CLIENTE TM ON TM.CDEMPRESA=C.CDEMPRESA AND TM.CDCLIENTE=C.CDTOMADOR "
      "LEFT JOIN CLIENTE CO ON CO.CDEMPRESA=C.CDEMPRESA AND CO.CDCLIENTE=C.CDCONSIGNATARIO "
      "LEFT JOIN CLIENTE SC ON SC.CDEMPRESA=C.CDEMPRESA AND SC.CDCLIENTE=C.CDSUBCONTRATANTE "
      "LEFT JOIN CLIENTE CT ON CT.CDEMPRESA=C.CDEMPRESA AND CT.CDCLIENTE=C.CDCONTRATANTE "
      "LEFT JOIN TRANSPORTADORA P ON P.CDEMPRESA=C.CDEMPRESA AND P.CDTRANSPORTADORA=C.CDPROPRIETARIO "
      "LEFT JOIN STCIOTDOC S ON S.CDSTCIOTDOC=C.CDSTCIOTDOC "
      "WHERE C.CDEMPRESA=:CDEMPRESA AND C.CDCIOTDOC=:CDCIOTDOC");
  qry->setUpdateTable("ciotdoc");
  // The details' :CDEMPRESA and :CDCIOTDOC are named after columns of the master row, and no value
  // is set for them here: setMaster is what ties them to qry. A new detail query must keep those
  // parameter names.
  auto detalhe = [&](const std::string& tabela, const std::string& sql) {
    auto d = std::make_unique<db::Query>(con);
    d->setSql(sql);
    d->setUpdateTable(tabela);
    d->setMaster(qry.get());
    return d;
  };
  ciotviagem = detalhe("ciotviagem",
                       "SELECT * FROM CIOTVIAGEM WHERE CDEMPRESA=:CDEMPRESA AND CDCIOTDOC=:CDCIOTDOC ORDER BY "
                       "CDCIOTVIAGEM");
  // Documents have no operation column, so they are reached through the operation's trips. All
  // trips' documents are loaded at once, and the filter below picks those to show without another
  // read.
  ciotnota = detalhe("ciotnota",
                     "SELECT N.*, R.NMCLIENTE NMREMETENTE FROM CIOTNOTA N LEFT JOIN CLIENTE R ON R.CDEMPRESA=N.CDEMPRESA AND "
                     "R.CDCLIENTE=N.CDREMETENTE WHERE N.CDEMPRESA=:CDEMPRESA AND N.CDCIOTVIAGEM IN (SELECT "
                     "V.CDCIOTVIAGEM FROM CIOTVIAGEM V WHERE V.CDEMPRESA=:CDEMPRESA AND V.CDCIOTDOC=:CDCIOTDOC) "
                     "ORDER BY N.CDCIOTNOTA");
  ciotpagto = detalhe("ciotpagto",
                      "SELECT * FROM CIOTPAGTO WHERE CDEMPRESA=:CDEMPRESA AND CDCIOTDOC=:CDCIOTDOC ORDER BY "
                      "CDCIOTPAGTO");
  ciotparcela = detalhe("ciotparcela",
                        "SELECT * FROM CIOTPARCELA WHERE CDEMPRESA=:CDEMPRESA AND CDCIOTDOC=:CDCIOTDOC ORDER BY "
                        "CDCIOTPARCELA");
  // The documents of the current trip; those typed under another trip stay.
  ciotnota->setFilterPredicate([this](const db::Dataset& n) {
    const db::Dataset& v = *ciotviagem;
    return v.active() && !v.isEmpty() && !n.field("cdciotviagem").isNull() &&
           n.field("cdciotviagem").asInt64() == v.field("cdciotviagem").asInt64();
  });
  ciotnota->setFiltered(true);
  // A document still being edited belongs to the trip just left, so it is posted before the filter
  // changes. Switching the filter off and on makes the predicate run again against the new current
  // trip; it would otherwise keep the rows chosen for the previous one.
  ciotviagem->afterScroll = [this](db::Dataset&) {
    if (!ciotnota->active()) return;
    if (ciotnota->editing()) ciotnota->post();
    ciotnota->setFiltered(false);
    ciotnota->setFiltered(true);
  };
  qry->setParam("CDEMPRESA", session().cdempresa());
  // The form opens the query before an operation has been chosen; -1 stands in as the code until
  // then.
  qry->setParam("CDCIOTDOC", std::int64_t{-1});
}

ConsultasCiot::~ConsultasCiot() = default;

// The master comes first. Callers that want only the details skip it by comparing with qry. The
// pointers stay owned by this struct and must not be kept beyond it.
std::vector<db::Query*> ConsultasCiot::todas() const {
  return {qry.get(), ciotviagem.get(), ciotnota.get(), ciotpagto.get(), ciotparcela.get()};
}

// Runs from the form's afterOpen on the operation. A detail that is already active is skipped, so
// a later reopening of the operation does not open it twice.
void ConsultasCiot::abrirDetalhes() {
  for (db::Query* d : todas())
    if (d != qry.get() && !d->active()) d->open();
}

namespace {

// Copies the operation's key into a detail row, so q must already have its code; NovoRegistro
// gives it one for a new operation.
void vincularCiot(db::Dataset& x, db::Dataset& q) {
  x.field("cdempresa").setInt64(session().cdempresa());
  x.field("cdciotdoc").setInteger(q.field("cdciotdoc").asInteger());
}

}  // namespace

void ConsultasCiot::NovoRegistro() {
  db::Dataset& d = *qry;
  d.field("cdempresa").setInt64(session().cdempresa());
  d.field("cdciotdoc").setInteger(TGerar::GerarCodigo("ciotdoc"));
  d.field("cdstciotdoc").setInteger(static_cast<std::int32_t>(XRegistro::Codigo_status_novo("ciotdoc")));
  // The issue date is taken from the server's clock, so the workstation's date plays no part.
  d.field("dtemissao").setDate(core::Date(session().serverTimestamp()));
}

void ConsultasCiot::LigarCampos() {
  db::Dataset& d = *qry;
  const std::string g = "ciotdoc";
  // The vehicle of the plate, with its RNTRC and the pairing of its kind and wheels.
  d.onValidate("nuplaca", [this](db::Field&) { TModelVeiculo::ConsistirVeiculoPlaca(*qry, "nuplaca", 0, true); }, g);
  // Each entry gives the code field, the table it points to and the joined name field. The role is
  // the name without its "nm": "nmmotorista" gives "motorista", looked up in transportadora,
  // because drivers and owners are kept there too.
  for (auto [campo, tabela, nome] : {std::tuple{"cdtransportadora", "transportadora", "nmtransportadora"},
                                     {"cdmotorista", "transportadora", "nmmotorista"},
                                     {"cddestinatario", "cliente", "nmdestinatario"},
                                     {"cdtomador", "cliente", "nmtomador"},
                                     {"cdconsignatario", "cliente", "nmconsignatario"},
                                     {"cdsubcontratante", "cliente", "nmsubcontratante"},
                                     {"cdcontratante", "cliente", "nmcontratante"},
                                     {"cdproprietario", "transportadora", "nmproprietario"}}) {
    const std::string t = tabela, papel = std::string(nome).substr(2);
    // A party is one of the company's customers or carriers whose address the
    // operator can use, as in every document's party codes.
    d.onValidate(campo, [this, t, papel](db::Field& f) {
      // A typed 0 means no party: the name is cleared and nothing is looked up. A null code does
      // not stop here but goes on to the validation below.
      if (!f.isNull() && f.asInt64() == 0) {
        if (qry->fieldIndex("nm" + papel) >= 0) qry->field("nm" + papel).setNull();
        return;
      }
      if (t == "cliente") {
        masterdata::TCliente c;
        masterdata::CdClienteValidate(*qry, f, papel, c);
      } else {
        masterdata::TTransportadora c;
        masterdata::CdtransportadoraValidate(*qry, f, papel, c);
      }
    }, g);
  }
  // The status table itself says what is allowed: the given column of the operation's status row
  // must hold "S". Any other value throws, which stops the edit or delete before it begins. A new
  // status is therefore configured by its flags, not here.
  auto statusPermite = [](db::Dataset& x, const char* coluna, const char* acao) {
    const std::int64_t st = x.field("cdstciotdoc").asInt64();
    if (XRegistro::StrdoCodigo("stciotdoc", coluna, st) != "S")
      throw core::ValidationError("CIOT no status " + XRegistro::CodeToName("stciotdoc", st) + " não pode ser " + acao +
                                  ".");
  };
  d.beforeEdit = [statusPermite](db::Dataset& x) { statusPermite(x, "boalterar", "alterado"); };
  d.beforeDelete = [statusPermite](db::Dataset& x) { statusPermite(x, "boexcluir", "excluído"); };
  ciotviagem->onNewRecord = [this](db::Dataset& x) {
    vincularCiot(x, *qry);
    x.field("cdciotviagem").setInteger(TGerar::GerarCodigo("ciotviagem"));
  };
  // The new document copies the current trip's code, so a trip still being typed is posted first;
  // its beforePost fills in a missing code. With no trip at all the insert is refused.
  ciotnota->beforeInsert = [this](db::Dataset&) {
    if (ciotviagem->editing()) ciotviagem->post();
    if (!ciotviagem->active() || ciotviagem->isEmpty()) throw core::ValidationError("Viagem é um campo obrigatório.");
  };
  // The goods' NCM of a note is one of the operators' NCM list, or none.
  ciotnota->onValidate("nuncmciot", [](db::Field& f) {
    // Blank text is accepted as no NCM. The code goes into a condition built as text, hence
    // quoteSql around it.
    const std::string nu = core::trimControl(f.asString());
    if (nu.empty()) return;
    if (!XRegistro::RegistroExiste("ncmciot", "nuncmciot=" + core::quoteSql(nu)))
      throw core::ValidationError("Código NCM inexistente.");
  }, "ciotnota");
  // A document is linked to its trip and not directly to the operation, so vincularCiot does not
  // fit here.
  ciotnota->onNewRecord = [this](db::Dataset& x) {
    x.field("cdempresa").setInt64(session().cdempresa());
    x.field("cdciotnota").setInteger(TGerar::GerarCodigo("ciotnota"));
    x.field("cdciotviagem").setInteger(ciotviagem->field("cdciotviagem").asInteger());
  };
  ciotpagto->onNewRecord = [this](db::Dataset& x) {
    vincularCiot(x, *qry);
    x.field("cdciotpagto").setInteger(TGerar::GerarCodigo("ciotpagto"));
  };
  ciotparcela->onNewRecord = [this](db::Dataset& x) {
    vincularCiot(x, *qry);
    x.field("cdciotparcela").setInteger(TGerar::GerarCodigo("ciotparcela"));
    // TCiotParcela marks these two columns as mandatory, so a new instalment starts with both
    // filled.
    x.field("cdtpefetivacaociot").setInteger(1);
    x.field("cdtpfavorecidociot").setInteger(1);
  };
  // Every row of the record carries who made and last changed it; a detail
  // row still without its code takes one from its table's generator.
  for (db::Query* det : todas()) {
    if (det == qry.get()) continue;
    // The key's name follows from the table's: "ciotnota" gives "cdciotnota". Both strings are
    // captured by value because the callback outlives this loop.
    const std::string tabela = det->updateTable(), chave = "cd" + tabela;
    det->beforePost = [tabela, chave](db::Dataset& x) {
      if (x.field(chave).isNull() || x.field(chave).asInt64() == 0)
        x.field(chave).setInteger(TGerar::GerarCodigo(tabela));
      ui::TRegistro::set_update(x);
    };
  }
}

}  // namespace orvane::transport
