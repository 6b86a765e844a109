/*
 * Keeps one record query positioned on one row and moves it between browsing, inserting and
 * editing. A typed code, a search result or a navigation step is first turned into a key, and
 * RegistroAbrir then closes the query, sets the key and opens it again. Fields start locked; Novo
 * and Editar lift the lock before they touch the row, and Cancelar puts it back. SetState comes
 * after the query has changed, so the screen rules run against the new situation. A failed opening
 * returns false with the typed text still in the code edit, and the caller decides what the person
 * is told.
 */
#include "ui/record/classe/registro.h"

#include <algorithm>
#include <limits>
#include <map>

#include "session/classe/sessao.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::TGetSQL;
using persistence::XRegistro;

// Built on the first call and shared by all callers, so a hook set through the returned reference
// stays in force for later forms.
ServicosRegistro& servicosRegistro() {
  static ServicosRegistro s;
  return s;
}

namespace {

bool inRegistro(const std::string& t, std::initializer_list<const char*> list) {
  for (const char* s : list)
    if (t == s) return true;
  return false;
}

core::Interaction& personRegistro() { return persistence::session().interaction(); }

// The text has no final full stop, so a caller that continues the sentence adds its own.
std::string formatar(const std::string& codigo, const std::string& tabela) {
  return "Código " + codigo + " inexistente na tabela " + tabela;
}

// Digits only, and within 64 bits.
std::optional<std::int64_t> numero(const std::string& texto) {
  // Eighteen digits at most: 999999999999999999 still fits in 64 bits, so the parse below cannot
  // overflow. Signs, inner blanks and an empty text give no number.
  if (texto.empty() || texto.size() > 18 || texto.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return core::parseInt64(texto);
}

}  // namespace

std::string TRegistro::lower(const std::string& s) { return core::lowerAscii(s); }

// The table name is lowercased first because column names, SQL and the table lists below are built
// on it. With `bonu` on "Saida" the edit shows nusaida, while rows are still opened by the key
// cdsaida. The query and the form are borrowed, not owned.
TRegistro::TRegistro(widgets::FormSurface* form, std::string tabela, std::string exibe, std::string artigoI,
                     db::Query& qry, std::string edtcodigo, bool bonu)
    : form_(form),
      qry_(qry),
      ftbl(lower(tabela)),
      fexibe(std::move(exibe)),
      fartigoI(std::move(artigoI)),
      fcd(bonu ? "nu" : "cd"),
      edtcodigo_(std::move(edtcodigo)) {
  controleNome_ = "edtnm" + ftbl;
  fboempresa = persistence::session().tabelas().boempresa(ftbl);
  if (!qry_.onNewRecord)
    qry_.onNewRecord = [this](db::Dataset& ds) {
      // codigoinsercao is read when the row is inserted, not now, so Novo has to set it before it
      // calls insert().
      NewRecord(ftbl, fexibe, fcd, form_, edtcodigo_, ds, codigoinsercao, controleNome_);
    };
  if (!qry_.beforePost) qry_.beforePost = [](db::Dataset& ds) { set_update(ds); };
  addDataset(qry_);
  set_grade_item(form_, false);
  set_readonly_dados(true);
}

TRegistro::~TRegistro() {
  // datasets_ and listeners_ run in parallel: index i in one belongs to index i in the other. The
  // datasets must still exist at this point.
  for (std::size_t i = 0; i < datasets_.size(); ++i) datasets_[i]->removeListener(listeners_[i]);
}

void TRegistro::setSchemaAdapter(std::vector<db::Query*> queries) {
  adapter_ = std::move(queries);
  for (db::Query* q : adapter_) {
    q->setCachedUpdates(true);
    // The record query is already registered by the constructor; adding it again would give it a
    // second listener.
    if (std::find(datasets_.begin(), datasets_.end(), q) == datasets_.end()) addDataset(*q);
  }
}

void TRegistro::addDataset(db::Dataset& dataset) {
  datasets_.push_back(&dataset);
  db::Dataset::Listener l;
  // A change of one dataset re-applies the lock to that dataset only.
  l.changed = [this, ds = &dataset] { aplicarReadOnly(ds); };
  // Pushed in the same order as the dataset, which the destructor relies on.
  listeners_.push_back(dataset.addListener(std::move(l)));
  // A dataset that is already open gets the lock now; a closed one is skipped and gets it through
  // its change listener.
  aplicarReadOnly(&dataset);
}

// Read-only datasets: every data field the controller locked stays locked
// across re-opens (the dataset keeps the flags of the fields it had); fields
// the form made read-only itself are never unlocked here.
void TRegistro::aplicarReadOnly(db::Dataset* so) {
  // With `so` null the lock goes over all registered datasets, otherwise over that one.
  for (db::Dataset* ds : datasets_) {
    if (so && ds != so) continue;
    if (!ds->active()) continue;
    // The names locked here, kept per dataset. If the form itself locked A and B was free, locking
    // records B alone, and unlocking later frees B and leaves A as it was.
    std::set<std::string>& meus = travados_[ds];
    for (int i = 0; i < ds->fieldCount(); ++i) {
      const db::FieldDef& d = ds->fieldDef(i);
      if (d.kind != db::FieldKind::Data) continue;
      if (readOnly_ && !d.readOnly) {
        ds->setReadOnly(d.name, true);
        meus.insert(lower(d.name));
      } else if (!readOnly_ && d.readOnly) {
        const auto m = meus.find(lower(d.name));
        if (m == meus.end()) continue;
        ds->setReadOnly(d.name, false);
        meus.erase(m);
      }
    }
  }
}

void TRegistro::set_readonly_dados(bool ativar) {
  // Remembered as well as applied, so a dataset that is closed now takes the same lock state when
  // it opens.
  readOnly_ = ativar;
  aplicarReadOnly();
}

bool TRegistro::existe_campo(const db::Dataset& dataset, const std::string& nmfield) {
  return dataset.hasField(core::upperAscii(nmfield));
}

void TRegistro::desativar_actions() {
  if (!form_) return;
  for (const char* a : {"acteditar", "actexcluir", "actsalvar", "actcancelar"})
    if (form_->has(a)) form_->setEnabled(a, false);
}

// ---------------------------------------------------------------- code edit

bool TRegistro::temEdit() const { return form_ && !edtcodigo_.empty() && form_->has(edtcodigo_); }
// Gives an empty text when there is no code edit, so callers treat a missing edit like a blank
// one.
std::string TRegistro::textoEdit() const { return temEdit() ? core::trimBlanks(form_->text(edtcodigo_)) : ""; }
void TRegistro::setTextoEdit(const std::string& texto) {
  if (temEdit()) form_->setText(edtcodigo_, texto);
}

std::string TRegistro::valorAberto() const {
  if (!qry_.active() || qry_.isEmpty() || !qry_.hasField(campoCodigo())) return {};
  return qry_.field(campoCodigo()).asString();
}

// 0 stands for no open row, a closed query or a missing key column, and cannot be told from a row
// whose key is 0.
std::int64_t TRegistro::chaveAberta() const {
  if (!qry_.active() || qry_.isEmpty() || !qry_.hasField(campoChave())) return 0;
  return qry_.field(campoChave()).asInt64();
}

// Says whether the record query takes a company parameter. The listed tables open by key alone
// even when they are kept per company.
bool TRegistro::empresaNaAbertura() const {
  return fboempresa && ftbl != "empresa" &&
         !inRegistro(ftbl, {"autpagto", "duplicata", "oplinhaleve", "opmontagem", "documento", "opchecklist", "opinspecaoe",
                    "opinspecaof", "opacabamento", "ophidraulica", "tpdocumento", "listaresposta"});
}

// A shorter list than for opening: "duplicata" and "autpagto" open by key alone, yet next and
// previous stay within the session's company.
bool TRegistro::empresaNaNavegacao() const {
  return fboempresa && !inRegistro(ftbl, {"documento", "opchecklist", "oplinhaleve", "opmontagem", "opinspecaoe",
                                  "opinspecaof", "opacabamento", "ophidraulica", "tpdocumento", "listaresposta"});
}

// Judges the row just opened, so it needs an open query with a row. Where the company was already
// a parameter there is nothing left to check; otherwise the row's company must be the session's or
// one the user is permitted.
bool TRegistro::empresaPermitida() const {
  if (!fboempresa || empresaNaAbertura() || !qry_.hasField("cdempresa")) return true;
  const std::int64_t e = qry_.field("cdempresa").asInt64();
  return e == persistence::session().cdempresa() || persistence::EmpresasDoUsuario().permite(e);
}

// Call it while the query is closed, just before open(). The cast for products relies on the range
// check in RegistroAbrir.
void TRegistro::abrirParametros(std::int64_t codigo) {
  if (ftbl == "produto")
    qry_.setParam(campoChave(), static_cast<std::int32_t>(codigo));
  else
    qry_.setParam(campoChave(), codigo);
  if (empresaNaAbertura()) qry_.setParam("cdempresa", persistence::session().cdempresa());
}

// ---------------------------------------------------------------- opening

bool TRegistro::RegistroAbrir(std::int64_t codigo) {
  // Product codes are 32-bit: a larger one names no product (and must not
  // wrap round to another product's code).
  if (ftbl == "produto" &&
      (codigo < std::numeric_limits<std::int32_t>::min() || codigo > std::numeric_limits<std::int32_t>::max()))
    return false;
  // Noted before the close, which loses the row. A row being inserted or edited does not count as
  // one to go back to.
  const bool havia = qry_.active() && !qry_.isEmpty() && !qry_.editing();
  const std::int64_t anterior = havia ? chaveAberta() : 0;
  // Opening discards unsaved work: pending edits and cached updates are dropped before the close.
  // With an adapter the record query is closed as a member of it, so it has to be in that list.
  if (!adapter_.empty()) {
    for (db::Query* q : adapter_) {
      if (q->editing()) q->cancel();
      q->cancelUpdates();
      q->close();
    }
  } else if (qry_.active()) {
    if (qry_.editing()) qry_.cancel();
    qry_.close();
  }
  abrirParametros(codigo);
  qry_.open();
  // Receivables and payables open by their code alone (their codes are unique
  // across companies); a row of a company the user may not work in is not
  // found, as a code of no row.
  if (qry_.isEmpty() || !empresaPermitida()) {
    // The form keeps showing the row it had (none: no row at all).
    if (havia || !qry_.isEmpty()) {
      // With 12 open and 99 asked for but not found, the query is closed, given 12 again and
      // reopened, and the result is still false. With no earlier row, -1 takes the place of the
      // key.
      qry_.close();
      abrirParametros(havia ? anterior : -1);
      qry_.open();
    }
    return false;
  }
  // Rewrites the edit from the row itself, so a typed 007 becomes the stored form of the code.
  setTextoEdit(valorAberto());
  SetState(DsState::Browse);
  festado = srnavegar;
  return true;
}

bool TRegistro::Abrir() {
  // RegistroAbrir would cancel an edit in progress, so the search is refused before it starts.
  if (qry_.editing()) return false;
  // Customers and suppliers are chosen here, never created: their searches
  // open without the new-record button.
  const std::int64_t codigo =
      ftbl == "cliente" || ftbl == "fornecedor" ? PesquisarTabelaSemNovo(ftbl) : PesquisarTabela(ftbl);
  if (codigo == 0) return false;
  if (RegistroAbrir(codigo)) {
    festado = srnavegar;
    return true;
  }
  personRegistro().error(formatar(core::formatInt(codigo), app::TXStr::Maiuscula(fexibe)));
  setTextoEdit(valorAberto());
  return false;
}

// Turns a document number into the record's key. The caller reads -1 as a choice the person
// dropped; 0 means that no single record was settled on.
std::int64_t TRegistro::codigoDoNumero(const std::string& numero) {
  if (ftbl == "saida" || ftbl == "entrada" || ftbl == "mdfe") {
    std::int64_t nu = 0;
    try {
      // The key filter lets letters through for number edits, so the text may not parse; it then
      // counts as no record.
      nu = core::parseInt64(numero);
    } catch (const std::invalid_argument&) {
      return 0;
    }
    // Several manifests of one number (another series): the person chooses.
    if (ftbl == "mdfe") return TfrmSelecionarEntrada::GetCdmdfe(nu);
    return ftbl == "saida" ? TfrmSelecionarEntrada::GetCdSaida(nu) : TfrmSelecionarEntrada::GetCdEntrada(nu);
  }
  if (ftbl == "duplicata") return TfrmSelecionarEntrada::GetcdDuplicata(numero, false);
  if (ftbl == "autpagto") return TfrmSelecionarEntrada::GetCdAutpagto(numero);
  // For "pedido" kept per company the condition becomes nupedido=:numero and cdempresa=:cdempresa.
  // The typed number is bound as a parameter and not joined into the SQL.
  const std::string col = "nu" + ftbl;
  std::string where = " where " + col + "=:numero";
  db::Params p{{"numero", numero}};
  if (fboempresa) {
    where += " and cdempresa=:cdempresa";
    p.add("cdempresa", persistence::session().cdempresa());
  }
  const std::int64_t n = TGetSQL::getInt("select count(*) from " + ftbl + where, p);
  if (n == 0) {
    const std::string nome = ftbl == "pedido" ? "Pedido" : persistence::session().tabelas().nmexibe(ftbl);
    // An unknown number raises here instead of returning, so CodigoKeyPress does not go on to its
    // own not-found answers.
    throw core::ValidationError("código " + numero + " inexistente na tabela " + nome + ".");
  }
  // Several rows share the number: none is picked, and the caller gets 0.
  if (n > 1) return 0;
  return TGetSQL::getInt("select " + campoChave() + " from " + ftbl + where, p);
}

void TRegistro::CodigoKeyPress(char32_t& key, bool novoEnabled) {
  if (fcd == "cd") {
    // Besides digits, the codes 8, 13 and 22 pass. This looks at one key at a time, so the whole
    // text is checked again on Enter.
    if (!(key == 8 || key == 13 || key == 22 || (key >= U'0' && key <= U'9'))) key = 0;
  } else {
    app::TXStr::ApenasCaracteresAlfaNumericos(key);
  }
  // Enter on a blank edit is left unconsumed for the form to handle.
  if (key != 13 || textoEdit().empty()) return;
  const std::string digitado = textoEdit();
  std::int64_t codigo = 0;
  if (fcd == "cd") {
    auto n = numero(digitado);
    if (!n) {
      // Text that is not a usable number swallows Enter without a message and stays in the edit.
      key = 0;
      return;
    }
    codigo = *n;
  } else {
    codigo = codigoDoNumero(digitado);
    // The choice among several records of the number was dropped.
    if (codigo == -1) {
      setTextoEdit("");
      key = 0;
      return;
    }
  }
  if (!RegistroAbrir(codigo)) {
    if (novoEnabled) {
      if (personRegistro().confirm("Código " + digitado + " inexistente na tabela " + fexibe + ".\rDeseja inserí-lo?")) {
        // Novo(true) reads the code from the edit again, so the typed text must not be reset
        // before this call.
        Novo(true);
      } else if (qry_.active() && !qry_.isEmpty()) {
        setTextoEdit(valorAberto());
      }
    } else if (fpedirOutroNumero) {
      personRegistro().ask(core::MessageKind::Information,
                           formatar(digitado, fexibe) + ".\rDigite outro número para continuar.", core::ButtonOk);
      setTextoEdit(valorAberto());
    } else {
      personRegistro().error(formatar(digitado, app::TXStr::Maiuscula(fexibe)));
      setTextoEdit(valorAberto());
    }
  }
  // Enter is consumed after a lookup whether or not a row was found.
  key = 0;
}

void TRegistro::CodigoExit(bool novoEnabled) {
  const std::string digitado = textoEdit();
  // While a row is inserted or edited, the edit may hold the code of a new record, so leaving it
  // looks nothing up.
  if (digitado.empty() || qry_.editing()) return;
  // Makes leaving the edit after a successful Enter do nothing, since the edit then shows the open
  // row. The comparison is by text.
  if (digitado == valorAberto()) return;
  std::int64_t codigo = 0;
  if (fcd == "cd") {
    // Unlike on Enter, unreadable text becomes 0 and goes through the normal lookup.
    codigo = numero(digitado).value_or(0);
  } else {
    codigo = XRegistro::StrToCode(ftbl, digitado, campoCodigo());
  }
  if (RegistroAbrir(codigo)) return;
  if (novoEnabled) {
    if (personRegistro().confirm("Código " + digitado + " inexistente na tabela " + fexibe + ".\rDeseja inserí-lo?")) {
      Novo(true);
      return;
    }
  } else {
    personRegistro().error(formatar(digitado, app::TXStr::Maiuscula(fexibe)));
  }
  setTextoEdit(valorAberto());
}

bool TRegistro::Novo(bool doCodigo) {
  if (doCodigo) {
    // A typed code is carried into the insert; 0 means that none was given. It is set before
    // insert() because the new-record handler receives it.
    codigoinsercao = numero(textoEdit()).value_or(0);
  } else {
    codigoinsercao = 0;
    setTextoEdit("");
  }
  // Comes before the insert so the new row's fields accept values. If the query is still closed,
  // the change listener applies the unlocked state when it opens.
  set_readonly_dados(false);
  if (!qry_.active()) {
    // The query must be open before it can insert; key 0 serves just to open it.
    abrirParametros(0);
    qry_.open();
  }
  qry_.insert();
  set_grade_item(form_, true);
  SetState(DsState::Insert);
  ftstateregistro = festado = srnovo;
  return true;
}

// ---------------------------------------------------------------- navigation

bool TRegistro::Primeiro() {
  const std::int64_t c = TGetSQL::SQLMinInt(ftbl, campoChave());
  // 0 may be a real key or the answer for a table without rows, so it is accepted only if a row
  // with key 0 exists.
  if (c == 0 && !XRegistro::CodigoExiste(ftbl, std::int64_t{0})) return false;
  ftstateregistro = festado = srnavegar;
  return RegistroAbrir(c);
}

bool TRegistro::Ultimo() {
  const std::int64_t c = TGetSQL::SQLMaxInt(ftbl, campoChave());
  if (c == 0 && !XRegistro::CodigoExiste(ftbl, std::int64_t{0})) return false;
  ftstateregistro = festado = srnavegar;
  return RegistroAbrir(c);
}

bool TRegistro::Proximo() {
  if (!qry_.active() || qry_.isEmpty()) return false;
  std::string sql = "select first 1 " + campoChave() + " from " + ftbl + " where ";
  if (empresaNaNavegacao()) sql += "cdempresa=" + core::formatInt(persistence::session().cdempresa()) + " and ";
  // The smallest key above the open one: with keys 3, 7 and 9 and 7 open, this finds 9. Gaps
  // between codes do not matter.
  sql += campoChave() + ">" + core::formatInt(chaveAberta()) + " order by " + campoChave();
  core::Value v = TGetSQL::scalar(sql);
  // Null means there is no further row, which a plain integer could not tell from key 0. The open
  // row and the state stay as they are.
  if (core::isNull(v)) return false;
  ftstateregistro = festado = srnavegar;
  return RegistroAbrir(TGetSQL::getInt(sql));
}

bool TRegistro::Anterior() {
  if (!qry_.active() || qry_.isEmpty()) return false;
  std::string sql = "select first 1 " + campoChave() + " from " + ftbl + " where ";
  if (empresaNaNavegacao()) sql += "cdempresa=" + core::formatInt(persistence::session().cdempresa()) + " and ";
  // The descending order matters: with keys 3, 7 and 9 and 9 open, ascending order would return 3
  // instead of 7.
  sql += campoChave() + "<" + core::formatInt(chaveAberta()) + " order by " + campoChave() + " desc";
  core::Value v = TGetSQL::scalar(sql);
  if (core::isNull(v)) return false;
  ftstateregistro = festado = srnavegar;
  return RegistroAbrir(TGetSQL::getInt(sql));
}

bool TRegistro::Editar() {
  // The edit may name another record than the one shown, so the person confirms before that one is
  // opened; declining restores the shown code.
  if (temEdit() && textoEdit() != valorAberto()) {
    const std::string aberto = valorAberto();
    if (!personRegistro().confirm("No momento está aberto o registro " + aberto + "\rvocê gostaria de abrir registro " +
                          textoEdit() + " para edição?")) {
      setTextoEdit(aberto);
      set_grade_item(form_, false);
      return false;
    }
    if (!RegistroAbrir(XRegistro::StrToCode(ftbl, textoEdit(), campoCodigo()))) {
      set_grade_item(form_, false);
      return false;
    }
  }
  // The row is read again before editing, so the status check judges the stored data and not an
  // old display. Both refusals raise before the lock is lifted, leaving the fields read-only.
  if (!temEdit() || form_->isVisible(edtcodigo_)) {
    const std::int64_t chave = chaveAberta();
    if (!RegistroAbrir(chave))
      throw core::ValidationError(formatar(core::formatInt(chave), app::TXStr::Maiuscula(fexibe)));
    if (!Editar_esta_ativo())
      throw core::ValidationError("Status do registro não permite edição.\rRegistro foi alterado depois da exibição atual.");
  } else {
    qry_.refresh();
  }
  set_readonly_dados(false);
  qry_.edit();
  set_grade_item(form_, true);
  SetState(DsState::Edit);
  ftstateregistro = festado = sreditar;
  return true;
}

bool TRegistro::Cancelar(bool abocancelamento) {
  if (abocancelamento) {
    auto* s = app::TSessao::instance();
    // The question depends on the user's own setting; without a session object nothing is asked.
    // Returning false means nothing was cancelled.
    if (s && s->usuario.bocancelamento == "S" && !personRegistro().confirm("Deseja realmente cancelar?")) return false;
  }
  qry_.cancel();
  // The record query is cancelled first, then the adapter's queries also drop changes that were
  // posted but are still cached.
  for (db::Query* q : adapter_) {
    if (q->editing()) q->cancel();
    q->cancelUpdates();
  }
  set_readonly_dados(true);
  dados_atual();
  set_grade_item(form_, false);
  const std::int64_t chave = chaveAberta();
  // Reads the surviving row again so the form shows stored values. After a cancelled insert with
  // no earlier row there is no key to reopen.
  if (chave != 0 && chave != -1) RegistroAbrir(chave);
  // Taken from the query and not assumed to be Browse, because the reopening may have been skipped
  // or have failed.
  SetState(qry_.state());
  festado = srnavegar;
  return true;
}

// Records the state and applies the screen rules again; it does not move the query. Callers
// therefore open, insert, edit or cancel first and call this afterwards.
void TRegistro::SetState(DsState value) {
  fState = value;
  StateChange();
  setStatus(ftbl);
  ConfigurarAction2();
  if (regrasForm_) regrasForm_();
}

}  // namespace orvane::ui
