/*
 * Gives title forms their common behaviour over one dataset: reading fields leniently, refusing
 * input, locking fields, recalculating a balance on save and filling tax defaults. What differs
 * between forms comes in through the constructor: key field, account nature, screen callbacks and
 * the balance routine to run. LigarCamposComuns attaches the field handlers, which then keep
 * codes, names and PIS/COFINS amounts in step as the user types.
 */
#include "finance/titles/shared/controller/frm_titulo.h"

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/tpcobranca.h"
#include "finance/titles/payables/orm/valores.h"
#include "session/company/orm/empresa_detalhe.h"
#include "masterdata/payment/model/condpagto.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/dataset.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/servicos_contabeis.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using persistence::session;

// The dataset and the surface are held by reference and the handlers capture this, so the dataset
// and surface must outlive the controller, and the controller must outlive any use of those
// handlers.
TControllerFrmTitulo::TControllerFrmTitulo(db::Dataset& qry, platform::widgets::FormSurface& tela,
                                           TelaTitulo telaTitulo, const char* chave, int natureza,
                                           void (BalanceService::*recalcular)(std::int32_t))
    : qry_(qry), tela_(tela), telaTitulo_(std::move(telaTitulo)), chave_(chave), natureza_(natureza),
      recalcular_(recalcular) {}

TControllerFrmTitulo::~TControllerFrmTitulo() = default;

bool TControllerFrmTitulo::nulo(const db::Dataset& ds, const char* c) { return db::campoVazio(ds, c); }

// A field the dataset lacks reads like a null one, so forms with different field sets can share
// the readers. Callers cannot tell either case from a stored 0.
std::int64_t TControllerFrmTitulo::inteiro(const db::Dataset& ds, const char* c) {
  if (!ds.hasField(c) || ds.field(c).isNull()) return 0;
  return ds.field(c).asInt64();
}

std::string TControllerFrmTitulo::texto(const db::Dataset& ds, const char* c) {
  return nulo(ds, c) ? std::string() : core::trimRight(ds.field(c).asString());
}

Currency TControllerFrmTitulo::dinheiro(const db::Dataset& ds, const char* c) {
  if (!ds.hasField(c) || ds.field(c).isNull()) return {};
  return ds.field(c).asCurrency();
}

core::Date TControllerFrmTitulo::data(const db::Dataset& ds, const char* c) {
  if (!ds.hasField(c) || ds.field(c).isNull()) return {};
  return ds.field(c).asDate();
}

// For "Cliente" the result is "Cliente é um campo obrigatório."
std::string TControllerFrmTitulo::obrigatorio(const std::string& nome) {
  return core::replaceAll("%s é um campo obrigatório.", "%s", nome);
}

// Does not return: it ends in a throw, so focus has to be set first. An empty campo leaves the
// focus where it is.
void TControllerFrmTitulo::recusar(const std::string& campo, const std::string& mensagem) {
  if (!campo.empty() && tela_.has(campo)) tela_.setFocus(campo);
  throw core::ValidationError(mensagem, campo);
}

// The form's own callback takes precedence; without one the surface is changed directly, if it has
// that control.
void TControllerFrmTitulo::mostrar(const std::string& nome, bool visivel) {
  if (telaTitulo_.mostrar) telaTitulo_.mostrar(nome, visivel);
  else if (tela_.has(nome)) tela_.setVisible(nome, visivel);
}

// Unlike mostrar there is no fallback: without a callback nothing happens.
void TControllerFrmTitulo::pagina(const std::string& nome, bool visivel) {
  if (telaTitulo_.pagina) telaTitulo_.pagina(nome, visivel);
}

// Records only the fields it locks itself. One that was read-only already is passed over, so
// Liberar will not open it, and locking the same field twice records it once.
void TControllerFrmTitulo::travar(const std::vector<std::string>& campos) {
  for (const std::string& c : campos) {
    if (!qry_.hasField(c) || qry_.field(c).def().readOnly) continue;
    qry_.setReadOnly(c, true);
    travados_.push_back(c);
  }
}

// Undoes travar. Clearing the list matters, or a later call would unlock fields that had since
// been made read-only for another reason.
void TControllerFrmTitulo::Liberar() {
  for (const std::string& c : travados_)
    if (qry_.hasField(c)) qry_.setReadOnly(c, false);
  travados_.clear();
}

// A first record being typed into an empty dataset counts too, which is why editing is tested
// before isEmpty.
bool TControllerFrmTitulo::temRegistro() const { return qry_.active() && (qry_.editing() || !qry_.isEmpty()); }

std::int32_t TControllerFrmTitulo::codigoAtual() const {
  return temRegistro() ? static_cast<std::int32_t>(inteiro(qry_, chave_)) : 0;
}

// Recalculates the title's balance inside the caller's transaction and commits nothing itself. The
// routine is the member function given to the constructor; a key of 0 or less means there is no
// title to recalculate.
void TControllerFrmTitulo::Gravar(db::Transaction& tr) {
  const std::int32_t cd = static_cast<std::int32_t>(inteiro(qry_, chave_));
  if (cd <= 0) return;
  BalanceService servico(tr);
  (servico.*recalcular_)(cd);
}

void TControllerFrmTitulo::LigarCamposComuns() {
  qry_.onValidate("nuplconta", [this](db::Field& f) {
    // Text made only of blanks counts as empty. Code and name are cleared along with it, so no
    // account stays behind a number that was erased.
    if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
      qry_.field("cdplconta").setNull();
      if (qry_.hasField("nmplconta")) qry_.field("nmplconta").setNull();
      return;
    }
    ui::ValidarNuplconta(f, qry_, natureza_, {}, qry_.hasField("nmplconta"));
  });
  qry_.onValidate("nucntcusto", [this](db::Field& f) {
    if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
      qry_.field("cdcntcusto").setNull();
      if (qry_.hasField("nmcntcusto")) qry_.field("nmcntcusto").setNull();
      return;
    }
    ui::ValidarNucntcusto(qry_, {}, true, qry_.hasField("nmcntcusto"));
  });
  qry_.onValidate("cdtpcobranca", [this](db::Field& f) {
    if (f.isNull()) return;
    TtpcobrancaList lista;
    lista.Ler("", "", false);
    std::int32_t tpag = 0, tband = 0;
    lista.PreencherTpag(static_cast<std::int32_t>(f.asInt64()), tpag, tband);
    // A collection type that yields no payment type or card brand leaves the values already in the
    // record.
    if (tpag != 0) qry_.field("cdtpag").setInt64(tpag);
    if (tband != 0 && qry_.hasField("cdtband")) qry_.field("cdtband").setInt64(tband);
  });
  qry_.onValidate("cdtpag", [](db::Field& f) { masterdata::TControllerTpag::ConsistirBoAtivar(f); });
  // The PIS and COFINS amounts follow the base and the rate typed, whichever
  // of the two changed: the edited field's new value and the other's stored one.
  auto contribuicao = [this](const char* base, const char* aliquota, bool editouBase, db::Field& f,
                             TValorContribuicao& v) {
    // A null base or rate counts as zero, so clearing either field still leads to a recalculation.
    v.vlbase = editouBase ? (f.isNull() ? Currency() : f.asCurrency()) : dinheiro(qry_, base);
    if (editouBase) v.aliquota = qry_.field(aliquota).isNull() ? 0 : qry_.field(aliquota).asDouble();
    else v.aliquota = f.isNull() ? 0 : f.asDouble();
  };
  // Returns a handler with editouBase fixed. The helper is captured by copy because it is a local
  // here, while the handlers run long after this method has returned.
  auto pis = [this, contribuicao](bool editouBase) {
    return [this, contribuicao, editouBase](db::Field& f) {
      TPis v;
      contribuicao("vlbasepis", "alpis", editouBase, f, v);
      v.CalcularValorPis();
      qry_.field("vlpis").setCurrency(v.valor);
    };
  };
  auto cofins = [this, contribuicao](bool editouBase) {
    return [this, contribuicao, editouBase](db::Field& f) {
      TCofins v;
      contribuicao("vlbasecofins", "alcofins", editouBase, f, v);
      v.CalcularValorCofins();
      qry_.field("vlcofins").setCurrency(v.valor);
    };
  };
  // With false the rate is the edited field: typing alpis takes the rate from the field and the
  // base from vlbasepis. With true it is the other way round.
  qry_.onValidate("alpis", pis(false));
  qry_.onValidate("vlbasepis", pis(true));
  qry_.onValidate("alcofins", cofins(false));
  qry_.onValidate("vlbasecofins", cofins(true));
}

// Loads the company's tax defaults from the given table and copies them into the title. The table
// name is joined into the SQL text, so it must be a fixed name; the company goes in as a
// parameter.
template <class F100>
void TControllerFrmTitulo::ConfigurarF100(const char* tabela, const char* valor) {
  F100 f;
  carregarRegistro(f, std::string("select * from ") + tabela + " where cdempresa=:e", {{"e", session().cdempresa()}});
  db::Dataset& d = qry_;
  const Currency v = dinheiro(d, valor);
  // Both bases are set from the title amount even if the company has no defaults row.
  d.field("vlbasepis").setCurrency(v);
  d.field("vlbasecofins").setCurrency(v);
  // Blank or zero defaults are skipped, so they do not wipe out what the title already has.
  if (!f.nustpis.empty()) d.field("nustpis").setString(f.nustpis);
  if (!f.nustcofins.empty()) d.field("nustcofins").setString(f.nustcofins);
  if (!f.cdnat_bc_cred.empty()) d.field("cdnat_bc_cred").setString(f.cdnat_bc_cred);
  if (!f.cdind_orig_cred.empty()) d.field("cdind_orig_cred").setString(f.cdind_orig_cred);
  if (f.cdplcontabil0500 != 0) d.field("cdplcontabil0500").setInt64(f.cdplcontabil0500);
  if (f.alpis != 0) d.field("alpis").setDouble(f.alpis);
  if (f.alcofins != 0) d.field("alcofins").setDouble(f.alcofins);
}

// The template body lives in this source file, so the record types used elsewhere need an explicit
// instantiation here; a new type needs its own line.
template void TControllerFrmTitulo::ConfigurarF100<masterdata::TEmpresaF100>(const char*, const char*);
template void TControllerFrmTitulo::ConfigurarF100<masterdata::TEmpresaF100Duplicata>(const char*, const char*);

}  // namespace orvane::finance
