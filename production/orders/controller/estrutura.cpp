/*
 * Builds the three cached queries under an order's header (drawings, parts and steps) and attaches
 * the handlers that keep them consistent. Parts and steps are read for the whole order and
 * narrowed by a filter to the drawing on screen, so the filter must be applied again whenever that
 * drawing changes. Inserting works from the top down: a new order is posted before its first
 * drawing, and a drawing before its parts and steps. The field rules are attached separately by
 * ligarCampos.
 */
#include "production/orders/controller/estrutura.h"

#include <memory>
#include <optional>
#include <string>

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;

namespace {

// A null column counts as zero, so the products in ligarCampos can be computed on a row that is
// only partly filled.
double numero(db::Dataset& d, const char* campo) {
  const db::Field f = d.field(campo);
  return f.isNull() ? 0.0 : f.asDouble();
}

// Weights and hours are never negative.
void naoNegativo(db::Dataset& d, const char* campo) {
  // Null and zero pass. The handler keeps the pointer `campo`, not a copy of the text, so callers
  // must pass a string that outlives the dataset, as the literals here do.
  d.onValidate(campo, [campo](db::Field& f) {
    if (!f.isNull() && f.asDouble() < 0) throw core::ValidationError("Campo não pode ser negativo.", campo);
  });
}

}  // namespace

TControllerEstrutura::TControllerEstrutura(db::Connection& con, db::Query& ordem) : ordem_(ordem) {
  estrutura_ = std::make_unique<db::Query>(con);
  estrutura_->setSql("SELECT * FROM ORDPRODUCAOESTRUTURA WHERE CDEMPRESA=:CDEMPRESA AND CDORDPRODUCAO=:CDORDPRODUCAO "
                     "ORDER BY CDORDPRODUCAOESTRUTURA");
  // The two lists below also select a name from a joined table; naming the update table sends
  // their writes to the list's own table.
  estrutura_->setUpdateTable("ordproducaoestrutura");
  estrutura_->setMaster(&ordem_);
  detalhe_ = std::make_unique<db::Query>(con);
  detalhe_->setSql(
      "SELECT D.*, U.NMUNIDADE FROM OPESTRUTURADETALHE D "
      "JOIN ORDPRODUCAOESTRUTURA E ON E.CDEMPRESA=D.CDEMPRESA AND E.CDORDPRODUCAOESTRUTURA=D.CDORDPRODUCAOESTRUTURA "
      "LEFT JOIN UNIDADE U ON U.CDEMPRESA=D.CDEMPRESA AND U.CDUNIDADE=D.CDUNIDADE "
      "WHERE E.CDEMPRESA=:CDEMPRESA AND E.CDORDPRODUCAO=:CDORDPRODUCAO "
      "ORDER BY D.CDORDPRODUCAOESTRUTURA, D.NUITEM, D.CDOPESTRUTURADETALHE");
  detalhe_->setUpdateTable("opestruturadetalhe");
  detalhe_->setMaster(&ordem_);
  recurso_ = std::make_unique<db::Query>(con);
  recurso_->setSql(
      "SELECT R.*, T.NMTPEQUIPAMENTO FROM OPESTRUTURARECURSO R "
      "JOIN ORDPRODUCAOESTRUTURA E ON E.CDEMPRESA=R.CDEMPRESA AND E.CDORDPRODUCAOESTRUTURA=R.CDORDPRODUCAOESTRUTURA "
      "LEFT JOIN TPEQUIPAMENTO T ON T.CDEMPRESA=R.CDEMPRESA AND T.CDTPEQUIPAMENTO=R.CDTPEQUIPAMENTO "
      "WHERE E.CDEMPRESA=:CDEMPRESA AND E.CDORDPRODUCAO=:CDORDPRODUCAO "
      "ORDER BY R.CDORDPRODUCAOESTRUTURA, R.CDOPESTRUTURARECURSO");
  recurso_->setUpdateTable("opestruturarecurso");
  recurso_->setMaster(&ordem_);

  // The drawings.
  estrutura_->beforeInsert = [this](db::Dataset&) {
    // An order still being inserted is posted first, so that the drawing hangs from an order row
    // that exists. Reopening it in edit lets the user go on typing in the header.
    if (ordem_.state() != db::Dataset::State::Insert) return;
    ordem_.post();
    ordem_.edit();
  };
  estrutura_->onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    // The code is drawn at insertion and not at saving, because parts and steps typed under this
    // drawing copy it at once.
    d.field("cdordproducaoestrutura").setInt64(persistence::TGerar::GerarCodigo("ordproducaoestrutura"));
    d.field("cdordproducao").setValue(ordem_.field("cdordproducao").value());
    ui::TRegistro::set_insert(d);
  };
  estrutura_->beforePost = [](db::Dataset& d) {
    if (d.field("nurevisao").isNull())
      throw core::ValidationError("Nº Revisão é um campo obrigatório.", "nurevisao");
    ui::TRegistro::set_update(d);
  };

  // A drawing goes with its parts and steps (the grids hold the drawing's own).
  estrutura_->beforeDelete = [this](db::Dataset&) {
    // The filter leaves just this drawing's rows visible, so deleting until the list is empty does
    // not reach the rows of other drawings. A row being edited is cancelled first, so that the
    // loop starts from a settled list.
    for (db::Query* q : {detalhe_.get(), recurso_.get()}) {
      if (!q->active()) continue;
      if (q->editing()) q->cancel();
      for (q->first(); !q->isEmpty();) q->deleteRecord();
    }
  };

  // Parts and steps belong to the drawing on screen, posted first.
  for (db::Query* q : {detalhe_.get(), recurso_.get()}) {
    // The drawing must be posted, and have a code, before a row can point to it. The exception
    // stops the insertion when the order has no drawing yet.
    q->beforeInsert = [this](db::Dataset&) {
      if (estrutura_->editing()) estrutura_->post();
      if (estrutura_->isEmpty() || estrutura_->field("cdordproducaoestrutura").isNull())
        throw core::ValidationError("Informe o desenho da estrutura antes.", "nmdesenho");
    };
  }
  detalhe_->onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdopestruturadetalhe").setInt64(persistence::TGerar::GerarCodigo("opestruturadetalhe"));
    d.field("cdordproducaoestrutura").setValue(estrutura_->field("cdordproducaoestrutura").value());
    ui::TRegistro::set_insert(d);
  };
  detalhe_->beforePost = [](db::Dataset& d) {
    if (d.field("nuitem").isNull()) throw core::ValidationError("Nº item é um campo obrigatório.", "nuitem");
    ui::TRegistro::set_update(d);
  };

  recurso_->onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdopestruturarecurso").setInt64(persistence::TGerar::GerarCodigo("opestruturarecurso"));
    d.field("cdordproducaoestrutura").setValue(estrutura_->field("cdordproducaoestrutura").value());
    ui::TRegistro::set_insert(d);
  };
  recurso_->beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };

  // Both lists hold the rows of every drawing of the order; the grids show
  // those of the drawing on screen.
  for (db::Query* q : {detalhe_.get(), recurso_.get()}) {
    // A first drawing still being typed leaves the dataset empty but editing, and it counts as on
    // screen. A null code on either side matches nothing, so a row without a drawing stays hidden.
    q->setFilterPredicate([this](const db::Dataset& d) {
      if (!estrutura_->active() || (estrutura_->isEmpty() && !estrutura_->editing())) return false;
      const db::Field atual = estrutura_->field("cdordproducaoestrutura");
      const db::Field linha = d.field("cdordproducaoestrutura");
      return !atual.isNull() && !linha.isNull() && linha.asInt64() == atual.asInt64();
    });
    q->setFiltered(true);
  }
  // Shown again whenever another drawing (or a new one) is on screen.
  auto mostrado = std::make_shared<std::optional<std::int64_t>>();
  // `mostrado` is shared by the two copies of this lambda held by the listener, so both compare
  // with the same last drawing. No drawing at all is the empty optional.
  auto mostrarDoDesenho = [this, mostrado] {
    std::optional<std::int64_t> atual;
    if (estrutura_->active() && (!estrutura_->isEmpty() || estrutura_->editing())) {
      const db::Field f = estrutura_->field("cdordproducaoestrutura");
      if (!f.isNull()) atual = f.asInt64();
    }
    // Without this test each edit of a drawing's field would filter both lists again.
    if (atual == *mostrado) return;
    *mostrado = atual;
    for (db::Query* q : {detalhe_.get(), recurso_.get()}) {
      if (!q->active()) continue;
      // The predicate object stays the same when the drawing changes, so the filter is switched
      // off and on to have it evaluated again.
      q->setFiltered(false);
      q->setFiltered(true);
    }
  };
  db::Dataset::Listener l;
  l.afterScroll = mostrarDoDesenho;
  l.changed = mostrarDoDesenho;
  estrutura_->addListener(std::move(l));
}

// Defined here, where Query is a complete type, because the unique_ptr members need that to
// destroy it and the header only declares it.
TControllerEstrutura::~TControllerEstrutura() = default;

// The handlers below hold plain pointers to queries this object owns.
void TControllerEstrutura::ligarCampos() {
  for (const char* c : {"qtpeso", "qthoraorcada", "qthoraplanejada"}) naoNegativo(*estrutura_, c);
  // The quantity feeds both totals: 4 pieces of 2.5 weight and 0.3 painting give qtpesototal 10
  // and qtpinturam2total 1.2. The two rules after this one renew just the total their own column
  // enters.
  detalhe_->onChange("qtitem", [q = detalhe_.get()](db::Field&) {
    db::Dataset& d = *q;
    d.field("qtpinturam2total").setDouble(numero(d, "qtitem") * numero(d, "qtpinturam2"));
    d.field("qtpesototal").setDouble(numero(d, "qtitem") * numero(d, "qtpesounitario"));
  });
  detalhe_->onChange("qtpesounitario", [q = detalhe_.get()](db::Field&) {
    db::Dataset& d = *q;
    d.field("qtpesototal").setDouble(numero(d, "qtitem") * numero(d, "qtpesounitario"));
  });
  detalhe_->onChange("qtpinturam2", [q = detalhe_.get()](db::Field&) {
    db::Dataset& d = *q;
    d.field("qtpinturam2total").setDouble(numero(d, "qtitem") * numero(d, "qtpinturam2"));
  });
  // The weight is checked on the computed total, where a negative quantity shows up as well: -2
  // pieces of 3 make -6, which is refused.
  naoNegativo(*detalhe_, "qtpesototal");
}

std::vector<db::Query*> TControllerEstrutura::datasets() const {
  return {estrutura_.get(), detalhe_.get(), recurso_.get()};
}

}  // namespace orvane::production
