/*
 * Assembles a search statement from the parts a member supplies, runs it, and tracks the chosen
 * code and whether Ok is enabled. MontarConsulta combines SelectBase, the company condition, the
 * criteria and OrderBy; Localizar runs the result, while Mostrar takes in rows read elsewhere.
 * Both clear the code and the Ok flag before new rows arrive, so a failure on the way leaves
 * nothing to choose. Scrolling and opening the query refresh the code.
 */
#include "ui/search/controller/localizar_base.h"

#include "session/classe/sessao.h"
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/sessioncontext.h"
#include "ui/search/controller/consulta_paralela.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

TLocalizarBase::TLocalizarBase(db::Connection& connection, std::string tabela, std::string alias)
    : q_(std::make_unique<TListaParalela>(connection)),
      tabela_(core::lowerAscii(tabela)),
      alias_(std::move(alias)) {
  q_->afterScroll = [this](db::Dataset&) { AtualizarCodigo(); };
  q_->afterOpen = [this](db::Dataset&) { AtualizarCodigo(); };
  ConfigurarBusca(false);
}

TLocalizarBase::~TLocalizarBase() = default;

std::string TLocalizarBase::WhereEmpresa() const {
  return "where " + alias_ + ".cdempresa=" + core::formatInt(Empresa()) + " ";
}

std::int64_t TLocalizarBase::Empresa() const { return empresa_ != 0 ? empresa_ : persistence::session().cdempresa(); }

void TLocalizarBase::DefinirEmpresa(std::int64_t cdempresa) {
  // The session company is stored as 0, so the search goes on following the session if its company
  // changes.
  if (cdempresa == 0 || cdempresa == persistence::session().cdempresa()) {
    empresa_ = 0;
    return;
  }
  persistence::ConferirEmpresas(std::vector<std::int64_t>{cdempresa});
  empresa_ = cdempresa;
}

std::string TLocalizarBase::MontarCriterio() const {
  std::string where = WhereEmpresa() + CondicoesFixas();
  // The text so far is kept to tell whether Criterios appended anything; the company and fixed
  // conditions are already in it and so do not satisfy ExigeCriterio.
  const std::string inicio = where;
  Criterios(where);
  if (ExigeCriterio() && where == inicio)
    throw core::ValidationError("É obrigatório o preenchimento de algum critério para realizar a consulta.");
  return where;
}

std::string TLocalizarBase::MontarConsulta() const {
  const std::string base = SelectBase();
  const std::string criterio = MontarCriterio();
  const std::string com = SubstituirParametro(base, "criterio", criterio, false);
  // An unchanged text means SelectBase has no ":criterio", and the WHERE then goes at the end.
  std::string sql = com != base ? com : base + " " + criterio;
  const std::string ordem = OrderBy();
  if (!ordem.empty()) sql += " " + ordem;
  return sql;
}

void TLocalizarBase::Localizar() {
  q_->close();
  codigo_ = 0;
  okEnabled_ = false;
  const std::string sql = MontarConsulta();
  q_->setSql(sql);
  q_->open();
  okEnabled_ = !q_->isEmpty();
  AtualizarCodigo();
}

// The cast holds because the constructor creates q_ as a TListaParalela and nothing here replaces
// the object.
TListaParalela& TLocalizarBase::lista() { return static_cast<TListaParalela&>(*q_); }

std::unique_ptr<db::Query> TLocalizarBase::Mostrar(std::unique_ptr<db::Query> rows, int pagina) {
  codigo_ = 0;
  okEnabled_ = false;
  std::unique_ptr<db::Query> antiga = lista().Adotar(std::move(rows), pagina);
  okEnabled_ = !q_->isEmpty();
  AtualizarCodigo();
  return antiga;
}

std::unique_ptr<db::Query> TLocalizarBase::Fechar() {
  codigo_ = 0;
  okEnabled_ = false;
  return lista().Soltar();
}

void TLocalizarBase::AtualizarCodigo() {
  // The member's SELECT must return the key under this plain name, cdcheque for the table
  // "cheque"; without that field the code stays 0.
  const std::string k = "cd" + tabela_;
  codigo_ = q_->active() && !q_->isEmpty() && q_->hasField(k) ? q_->field(k).asInt64() : 0;
}

void TLocalizarBase::NovaEntrada() {
  // With the count back at zero, the next Enter asks for a search and not for Ok.
  enters_ = 0;
  AtualizarCodigo();
}

bool TLocalizarBase::Seta(int key) {
  if ((key != 38 && key != 40) || !q_->active() || q_->isEmpty()) return false;
  if (key == 40) q_->next();
  else q_->prior();
  return true;
}

// Arrow keys leave the count alone, so Enter, Down, Enter over a result with rows gives Localizar,
// Nenhuma, Ok. Any other key starts the count over, and so does the second Enter, even when Ok is
// disabled.
TLocalizarBase::AcaoEnter TLocalizarBase::ContarEnter(int key) {
  if (key == 38 || key == 40) return AcaoEnter::Nenhuma;
  if (key != 13) {
    enters_ = 0;
    return AcaoEnter::Nenhuma;
  }
  ++enters_;
  if (enters_ == 1) return AcaoEnter::Localizar;
  enters_ = 0;
  return okEnabled_ ? AcaoEnter::Ok : AcaoEnter::Nenhuma;
}

TRegistro::ModoBusca TLocalizarBase::ConfigurarBusca(bool todos) { return TRegistro::SetQueryLocalizar(*q_, !todos); }

void CriterioLocalizar::Adicionar(std::string& where) const {
  switch (tipo) {
    case Tipo::Periodo:
      AdicionarFiltroPeriodo(dataInicio, dataFim, alias, coluna, where, 0);
      break;
    case Tipo::FaixaValor:
      AdicionarFiltroFaixaValor(alias, coluna, where, valorInicio, valorFim, 0);
      break;
    case Tipo::Lookup:
      // Code 0 becomes an empty value, not the number 0, so that an unchosen lookup is not
      // searched as code 0.
      AdicionarFiltroValor(codigo == 0 ? core::Value{} : core::Value{codigo}, alias, coluna, where, 0, false);
      break;
  }
}

CriterioLocalizar& TLocalizarBase::declarar(CriterioLocalizar::Tipo tipo, std::string coluna, std::string nome,
                                            std::string alias, std::string tabela) {
  CriterioLocalizar c;
  c.tipo = tipo;
  c.coluna = std::move(coluna);
  c.nome = nome.empty() ? c.coluna : std::move(nome);
  c.alias = alias.empty() ? alias_ : std::move(alias);
  c.tabela = std::move(tabela);
  // Names are compared without regard to case, so two criteria on the same column need distinct
  // names.
  if (criterio(c.nome)) throw std::logic_error("criterion declared twice: " + c.nome);
  criterios_.push_back(std::move(c));
  // The reference points into the vector, and the next declaration may invalidate it; set its
  // fields before declaring another.
  return criterios_.back();
}

CriterioLocalizar& TLocalizarBase::DeclararPeriodo(const std::string& coluna, std::string nome, std::string alias) {
  return declarar(CriterioLocalizar::Tipo::Periodo, coluna, std::move(nome), std::move(alias), {});
}

CriterioLocalizar& TLocalizarBase::DeclararFaixaValor(const std::string& coluna, std::string nome, std::string alias) {
  return declarar(CriterioLocalizar::Tipo::FaixaValor, coluna, std::move(nome), std::move(alias), {});
}

CriterioLocalizar& TLocalizarBase::DeclararLookup(const std::string& tabela, std::string coluna, std::string nome,
                                                  std::string alias) {
  const std::string t = core::lowerAscii(tabela);
  return declarar(CriterioLocalizar::Tipo::Lookup, coluna.empty() ? "cd" + t : std::move(coluna), std::move(nome),
                  std::move(alias), t);
}

CriterioLocalizar* TLocalizarBase::criterio(const std::string& nome) {
  for (CriterioLocalizar& c : criterios_)
    if (core::equalsIgnoreCase(c.nome, nome)) return &c;
  return nullptr;
}

const CriterioLocalizar* TLocalizarBase::criterio(const std::string& nome) const {
  return const_cast<TLocalizarBase*>(this)->criterio(nome);
}

void TLocalizarBase::AdicionarCriterio(const std::string& nome, std::string& where) const {
  const CriterioLocalizar* c = criterio(nome);
  // A misspelt name raises here instead of silently dropping the condition and widening the
  // search.
  if (!c) throw std::logic_error("no criterion " + nome);
  c->Adicionar(where);
}

void TLocalizarBase::AdicionarCriterios(std::string& where) const {
  for (const CriterioLocalizar& c : criterios_) c.Adicionar(where);
}

bool TLocalizarBase::MostrarTodosRegistros() {
  const app::TSessao* s = app::TSessao::instance();
  // Without a session the box is not offered.
  return s && s->empresa.boallrecords != "S";
}

}  // namespace orvane::ui
