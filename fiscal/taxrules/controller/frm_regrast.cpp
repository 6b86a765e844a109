/*
 * Hooks three linked datasets so that creating, typing in and posting rows passes through the
 * rules here. The constructor stores the handlers, and the datasets call them back as their events
 * occur. New rows take their parent's key from the dataset above, so a rule must exist before its
 * line and a line before its ST row. The line checks are delegated to TControllerRegrast; the
 * company and the code lists come from the current session.
 */
#include "fiscal/taxrules/controller/frm_regrast.h"

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/controller/regrast.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/validacao.h"
#include "platform/db/dataset.h"
#include "ui/record/classe/registro.h"

namespace orvane::fiscal {

namespace db = platform::db;

namespace {

// Looked up at each call rather than kept, so a handler that runs with no session raises
// logic_error instead of using a null pointer.
app::TSessao& sessao() {
  app::TSessao* s = app::TSessao::instance();
  if (!s) throw std::logic_error("Não há sessão.");
  return *s;
}

std::string texto(const db::Dataset& ds, const char* campo) { return core::trimBlanks(ds.field(campo).asString()); }

std::string obrigatorio(const std::string& rotulo) { return rotulo + " é um campo obrigatório."; }

// Null and blank-only text both count as empty, so a name of three spaces is refused like a
// missing one.
bool vazio(const db::Dataset& ds, const char* campo) { return ds.field(campo).isNull() || texto(ds, campo).empty(); }

}  // namespace

TControllerFrmRegrast::TControllerFrmRegrast(db::Dataset& qry, db::Dataset& qrydetail, db::Dataset& qryitregrastmva,
                                             Foco foco)
    : qry_(qry), qrydetail_(qrydetail), qryitregrastmva_(qryitregrastmva), foco_(std::move(foco)) {
  // The handlers capture this, so the controller must live as long as the datasets can raise
  // events.
  qry_.beforePost = [this](db::Dataset& ds) { qryBeforePost(ds); };
  qrydetail_.beforeInsert = [this](db::Dataset& ds) { qrydetailBeforeInsert(ds); };
  qrydetail_.onNewRecord = [this](db::Dataset& ds) { qrydetailNewRecord(ds); };
  qrydetail_.beforePost = [this](db::Dataset& ds) { qrydetailBeforePost(ds); };
  qryitregrastmva_.onNewRecord = [this](db::Dataset& ds) { qryitregrastmvaNewRecord(ds); };
  qryitregrastmva_.beforePost = [this](db::Dataset& ds) { qryitregrastmvaBeforePost(ds); };
  qrydetail_.onValidate("cdcfop", [this](db::Field& f) { ValidarCFOP(f); });
  // Each lambda owns its copy of the tax name, because the loop variable is gone by the time the
  // event fires.
  for (const char* imposto : {"ipi", "pis", "cofins"})
    qrydetail_.onValidate(std::string("nust") + imposto,
                          [this, imposto = std::string(imposto)](db::Field& f) { ValidarSituacao(f, imposto); });
}

void TControllerFrmRegrast::recusar(db::Dataset& ds, const std::string& campo, const std::string& mensagem) {
  // The focus moves first because the throw ends the method. An empty Foco is skipped, since
  // calling an empty std::function would itself throw.
  if (foco_) foco_(ds, campo);
  throw core::ValidationError(mensagem, campo);
}

// ---------------------------------------------------------------- rule

void TControllerFrmRegrast::qryBeforePost(db::Dataset& ds) {
  if (vazio(ds, "nmregrast")) recusar(ds, "nmregrast", obrigatorio("nome"));
  ui::TRegistro::set_update(ds);
}

// ---------------------------------------------------------------- lines

void TControllerFrmRegrast::qrydetailBeforeInsert(db::Dataset&) {
  // A rule that is only being edited is stored already and needs no post. Posting goes through
  // qryBeforePost, so a rule without a name also stops the new line.
  if (qry_.state() != db::Dataset::State::Insert) return;
  qry_.post();
  qry_.edit();
}

void TControllerFrmRegrast::qrydetailNewRecord(db::Dataset& ds) {
  ds.field("cditregrast").setInt64(persistence::TGerar::GerarCodigo("itregrast"));
  ds.field("cdempresa").setInt64(sessao().cdempresa());
  // With no current rule row there is no code to take, and cdregrast is left alone.
  if (qry_.active() && (qry_.editing() || !qry_.isEmpty())) ds.field("cdregrast").setValue(qry_.field("cdregrast").value());
  for (const char* c : {"borecuperaicms", "borecuperaipi", "borecuperapis", "borecuperacofins"})
    ds.field(c).setString("N");
  for (const char* c : {"alicms", "alipi", "alpis", "alcofins"}) ds.field(c).setDouble(0);
  ui::TRegistro::set_insert(ds);
}

void TControllerFrmRegrast::qrydetailBeforePost(db::Dataset& ds) {
  // Kept outside the try because recusar has already moved the focus; the catch below would move
  // it again.
  if (vazio(ds, "cdcfop")) recusar(ds, "cdcfop", obrigatorio("cfop"));
  // The checks name the field they refuse: it takes the focus.
  try {
    TControllerRegrast::ConsistirICMS(ds);
    // Has to precede the IPI, PIS and COFINS checks, which refuse the blank codes it fills in. In
    // regime 2 an exit CFOP with an empty nustpis gets "49", and ConsistirPIS then tests the rate
    // against that code.
    TControllerRegrast::ConfigurarSituacaoParaSimplesNacional(ds);
    TControllerRegrast::ConsistirIPI(ds);
    TControllerRegrast::ConsistirPIS(ds);
    TControllerRegrast::ConsistirCofins(ds);
    persistence::ValidarAliquotaPisCofins(ds);
  } catch (const core::ValidationError& e) {
    if (foco_ && !e.field().empty()) foco_(ds, e.field());
    throw;
  }
  ui::TRegistro::set_update(ds);
}

void TControllerFrmRegrast::ValidarCFOP(db::Field& f) {
  // Blank is let through while typing; qrydetailBeforePost is where a missing CFOP is refused.
  if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
  masterdata::TcfopList& cfop = sessao().cfop;
  const int i = cfop.indice(f.asInteger());
  // This refusal also keeps a negative index from reaching the unsigned cast below.
  if (i < 0) recusar(qrydetail_, "cdcfop", "CFOP inexistente.");
  if (cfop[static_cast<std::size_t>(i)].boativar != "S") recusar(qrydetail_, "cdcfop", "CFOP está desativado.");
}

void TControllerFrmRegrast::ValidarSituacao(db::Field& f, const std::string& imposto) {
  const std::string codigo = core::trimBlanks(f.asString());
  // Without a CFOP the line has no direction to compare the code with.
  if (f.isNull() || codigo.empty() || vazio(qrydetail_, "cdcfop")) return;
  app::TSessao& s = sessao();
  const std::string tipo = imposto == "ipi"   ? s.stipi.tpentsai(codigo)
                           : imposto == "pis" ? s.stpis.tpentsai(codigo)
                                              : s.stcofins.tpentsai(codigo);
  const bool entrada = qrydetail_.field("cdcfop").asInteger() < 5000;
  const std::string inicio = "Situação tributária de " + imposto + " " + codigo;
  // Only the opposite direction is refused: a code of type "S" fails with CFOP 1102 and passes
  // with 5102. A type that is neither "E" nor "S" passes with both.
  if (entrada && tipo == "S")
    recusar(qrydetail_, f.name(), inicio + " é de saída.\rNão pode ser lançada em cfop de entrada.");
  if (!entrada && tipo == "E")
    recusar(qrydetail_, f.name(), inicio + " é de entrada.\rNão pode ser lançada em cfop de saída.");
}

// ---------------------------------------------------------------- ST rows

void TControllerFrmRegrast::qryitregrastmvaNewRecord(db::Dataset& ds) {
  ds.field("cditregrastmva").setInt64(persistence::TGerar::GerarCodigo("itregrastmva"));
  ds.field("cdempresa").setInt64(sessao().cdempresa());
  if (qrydetail_.active() && (qrydetail_.editing() || !qrydetail_.isEmpty()))
    ds.field("cditregrast").setValue(qrydetail_.field("cditregrast").value());
  for (const char* c : {"alicmssubtrib", "almva"}) ds.field(c).setDouble(0);
  ui::TRegistro::set_insert(ds);
}

void TControllerFrmRegrast::qryitregrastmvaBeforePost(db::Dataset& ds) { ui::TRegistro::set_update(ds); }

}  // namespace orvane::fiscal
