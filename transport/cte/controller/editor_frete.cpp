/*
 * Keeps one carrier-freight row of a CT-e in an editable query and recomputes its derived values
 * as the boxes change. Abrir loads the row, hooks the field rules and starts the edit; a changed
 * value then reaches Calcular, which leaves the sums to TCTETransportadora and copies the results
 * back. Those writes run with the handler group suspended, so they start no further computation.
 * The issue date and the CT-e's freight given to Abrir serve the later calculations. Gravar posts
 * the edit and Cancelar drops it.
 */
#include "transport/cte/controller/editor_frete.h"

#include "core/errors.h"
#include "session/rotina/strings.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/carriers/orm/veiculo.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "transport/cte/orm/ctetransportadora.h"

namespace orvane::transport {

namespace db = platform::db;
using namespace persistence;
using core::Currency;

namespace {
const char* const kGrupoEditor = "editorfrete";
}

TControllerEditorFrete::TControllerEditorFrete() : qry_(std::make_unique<db::Query>(session().confire())) {
  // TRANSPORTADORA is joined twice: T gives the carrier's name, P the owner's person type that the
  // tax calculation needs. Left joins let a row without an owner still open.
  qry_->setSql(
      "SELECT C.*, T.NMTRANSPORTADORA, P.TPPESSOA FROM CTETRANSPORTADORA C LEFT JOIN TRANSPORTADORA T ON "
      "T.CDEMPRESA=C.CDEMPRESA AND T.CDTRANSPORTADORA=C.CDTRANSPORTADORA LEFT JOIN TRANSPORTADORA P ON "
      "P.CDEMPRESA=C.CDEMPRESA AND P.CDTRANSPORTADORA=C.CDPROPRIETARIO WHERE C.CDEMPRESA=:E AND C.CDCTE=:C AND "
      "C.CDTRANSPORTADORA=:T");
  // The select spans joined tables, so the table to write and its key are named here.
  qry_->setUpdateTable("ctetransportadora", "cdempresa;cdcte;cdtransportadora");
  // The two joined columns are opened for writing because the carrier's rule below fills or clears
  // them in the row.
  qry_->afterOpen = [](db::Dataset& ds) {
    for (const char* f : {"nmtransportadora", "tppessoa"}) ds.setReadOnly(f, false);
  };
}

void TControllerEditorFrete::ligar() {
  // Abrir may run again on the same object; without the flag each handler would be hooked twice.
  if (ligado_) return;
  ligado_ = true;
  db::Query& q = *qry_;
  q.onValidate("cdtransportadora", [this](db::Field& f) {
    db::Dataset& n = *qry_;
    // Clearing the carrier also clears what was derived from it, and no lookup is made.
    if (f.isNull() || f.asInt64() == 0) {
      for (const char* c : {"nmtransportadora", "cdproprietario", "tppessoa", "nudependentes", "cdveiculo",
                            "cdveiculocarreta", "cdveiculocarreta2"})
        n.field(c).setNull();
      return;
    }
    masterdata::TTransportadora m;
    if (!m.Select(f.asInt64()))
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Transportadora");
    m.ConsistirDtVencimentoCNH();
    n.field("nmtransportadora").setString(m.nmtransportadora);
    const std::pair<std::int32_t, const char*> placas[] = {
        {m.cdveiculo, "nuplaca"}, {m.cdveiculocarreta, "nuplacacarreta"}, {m.cdveiculocarreta2, "nuplacacarreta2"}};
    const char* codigos[] = {"cdveiculo", "cdveiculocarreta", "cdveiculocarreta2"};
    int i = 0;
    // The index keeps codes and plates in step and advances for a skipped vehicle too: codes 12, 0
    // and 30 fill the first and third pairs.
    for (const auto& [cd, campo] : placas) {
      masterdata::TVeiculo v;
      if (cd != 0 && v.Select(cd)) {
        n.field(codigos[i]).setInteger(cd);
        n.field(campo).setString(v.nuplaca);
      }
      ++i;
    }
  }, kGrupoEditor);
  for (const char* campo : {"vlfrete", "vlpedagio", "vladiantamento", "vldesconto", "vlacrescimo", "vlseguroambiental",
                            "vldescontoextra", "bocalcularimposto"}) {
    const std::string nome = campo;
    // The changed box's name goes along because CalcularIRRF receives it as an argument.
    q.onValidate(campo, [this, nome](db::Field&) { Calcular(nome); }, kGrupoEditor);
  }
  q.onValidate("prdesconto", [this](db::Field& f) {
    if (f.asDouble() < 0) throw core::ValidationError("% do desconto não pode ser negativo.");
    Calcular("prdesconto");
  }, kGrupoEditor);
  // The value used of the owner's advance: at most the line's balance and the advance's.
  q.onValidate("vlutilizado", [this](db::Field& f) {
    db::Dataset& n = *qry_;
    if (n.field("cdadntfornecedor").isNull() || n.field("cdadntfornecedor").asInt64() == 0) {
      if (!f.isNull()) {
        // Setting the field to null would run this same rule again, so the group is suspended for
        // the write.
        db::SuspendHandlers s(n, kGrupoEditor);
        f.setNull();
      }
      return;
    }
    // Both limits are inclusive. With a line balance of 500 and an advance balance of 300, 400
    // passes the first check and fails the second, while 300 is accepted. The advance's balance is
    // read from the database at each validation.
    const Currency v = f.asCurrency(), saldo = n.field("vlsaldo").asCurrency();
    auto rs = [](Currency c) { return app::TXStr::FormatarMoedaRs(c, 0, ""); };
    if (v > saldo)
      throw core::ValidationError("Valor utilizado (" + rs(v) + ") maior do que o saldo (" + rs(saldo) + ") do frete.");
    const Currency adiantamento =
        TGetSQL::getCurr("select vlsaldo from adntfornecedor where cdempresa=:e and cdadntfornecedor=:a",
                         {{"e", session().cdempresa()}, {"a", n.field("cdadntfornecedor").asInt64()}});
    if (v > adiantamento)
      throw core::ValidationError("Valor utilizado (" + rs(v) + ") maior do que o saldo (" + rs(adiantamento) +
                                  ") do adiantamento.");
  }, kGrupoEditor);
  // Runs within post, so an exception here keeps the row from being written. A balance of zero
  // passes; only a negative one is refused.
  q.beforePost = [](db::Dataset& n) {
    if (n.field("vlsaldo").asCurrency() < Currency())
      throw core::ValidationError("Valor do Saldo não pode ser negativo.\rAltere os valores parar poder continuar.");
    const std::int32_t usuario = session().cdusuario(), computador = session().cdcomputador();
    n.field("cdusuarioa").setInteger(usuario);
    n.field("cdcomputadora").setInteger(computador);
    n.field("tsalteracao").setValue(session().serverTimestamp());
  };
}

TControllerEditorFrete::~TControllerEditorFrete() = default;

bool TControllerEditorFrete::Abrir(std::int32_t cdcte, std::int64_t cdtransportadora, std::int32_t cdautpagto,
                                   core::Date dtemissao, Currency vlfretecte) {
  fdtemissao = dtemissao;
  fvlfrete = vlfretecte;
  qry_->close();
  qry_->setParam("E", session().cdempresa());
  qry_->setParam("C", std::int64_t{cdcte});
  qry_->setParam("T", cdtransportadora);
  qry_->open();
  ligar();
  if (qry_->isEmpty()) return false;
  // One settlement is enough to block. A payable number of 0 means there is none, and the count is
  // not even asked.
  bloqueado_ = cdautpagto != 0 &&
               TGetSQL::getInt("select count(*) from baixa where cdempresa=:e and cdautpagto=:a",
                               {{"e", session().cdempresa()}, {"a", cdautpagto}}) > 0;
  qry_->edit();
  return true;
}

// Loads the row's current values into a record, lets the record calculate, and writes back only
// the fields that differ.
void TControllerEditorFrete::Calcular(const std::string& campo) {
  if (calculando_) return;
  db::Dataset& n = *qry_;
  TCTETransportadora r;
  r.Select(n);
  // Without a freight on the line there is nothing to compare with the CT-e's.
  r.CalcularIRRF(fdtemissao, n.field("tppessoa").asString(), campo, r.vlfrete.isZero() ? Currency() : fvlfrete);
  calculando_ = true;
  db::SuspendHandlers s(n, kGrupoEditor);
  try {
    // A null field is written even when the result is zero, so the row ends with numbers in all of
    // these fields.
    for (const auto& [f, v] : {std::pair<const char*, Currency>{"vldesconto", r.vldesconto},
                               {"vlsestsenat", r.vlsestsenat},
                               {"vlinss", r.vlinss},
                               {"vlirrf", r.vlirrf},
                               {"vlbaseirpf", r.vlbaseirpf},
                               {"vldependente", r.vldependente},
                               {"vladiantamento", r.vladiantamento},
                               {"vlsaldo", r.vlsaldo}})
      if (n.field(f).isNull() || n.field(f).asCurrency() != v) n.field(f).setCurrency(v);
    if (n.field("prdesconto").asDouble() != r.prdesconto) n.field("prdesconto").setDouble(r.prdesconto);
  } catch (...) {
    // Without this reset a single failed write would make later calls return at the first line.
    calculando_ = false;
    throw;
  }
  calculando_ = false;
}

void TControllerEditorFrete::Gravar() {
  // After an Abrir that found no row the query is not in edit, and this does nothing.
  if (qry_->editing()) qry_->post();
}

void TControllerEditorFrete::Cancelar() {
  if (qry_->editing()) qry_->cancel();
}

}  // namespace orvane::transport
