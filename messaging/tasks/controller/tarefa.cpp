/*
 * Runs one opening of the task dialog: it loads the task with its dependent rows, applies the
 * field rules while the user types, and saves everything together. The constructor prepares the
 * queries and their row hooks, Abrir() opens them and adds the field rules, and Ok() has to come
 * after it. Edits stay in cached updates until Ok() posts the open rows, adds an action for the
 * time spent and applies the whole set. The task's earlier time, kept from Abrir(), is the base to
 * which that action is added.
 */
#include "messaging/tasks/controller/tarefa.h"

#include <cmath>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace orvane::messaging {

namespace db = platform::db;
using persistence::session;

namespace {

constexpr std::int64_t kMsMinuto = 60000;
constexpr std::int64_t kMinutosDia = 1440;

double duasCasas(double v) { return std::round(v * 100.0) / 100.0; }

std::string textoDe(const db::Dataset& d, const char* campo) {
  const db::Field f = d.field(campo);
  return f.isNull() ? std::string() : core::trimBlanks(f.asString());
}

bool vazio(const db::Dataset& d, const char* campo) { return textoDe(d, campo).empty(); }

// Null reads as 0, the value that also stands for no employee in Usuario, so callers test one
// value for both.
std::int64_t inteiro(const db::Dataset& d, const char* campo) {
  const db::Field f = d.field(campo);
  return f.isNull() ? 0 : f.asInt64();
}

void obrigatorio(const db::Dataset& d, const char* campo, const char* nome) {
  if (vazio(d, campo)) throw core::ValidationError(std::string(nome) + " é um campo obrigatório.", campo);
}

// The audit columns of a row about to be written.
void carimbar(db::Dataset& d) {
  const core::DateTime agora = session().serverTimestamp();
  if (d.hasField("cdempresa") && d.field("cdempresa").isNull()) d.field("cdempresa").setInt64(session().cdempresa());
  // An empty cdusuarioi is the mark of a first write. A new task can be posted twice, by the
  // master hook and again by Ok(), and the second post keeps the inclusion stamp of the first.
  if (d.field("cdusuarioi").isNull()) {
    d.field("tsinclusao").setDateTime(agora);
    d.field("cdusuarioi").setInteger(session().cdusuario());
    d.field("cdcomputadori").setInteger(session().cdcomputador());
  }
  d.field("tsalteracao").setDateTime(agora);
  d.field("cdusuarioa").setInteger(session().cdusuario());
  d.field("cdcomputadora").setInteger(session().cdcomputador());
}

// Without a table name the query gets neither an update table nor cached updates and serves for
// reading, as the lists of actions and e-mails do.
std::unique_ptr<db::Query> consulta(db::Connection& c, const std::string& sql, const char* tabela) {
  auto q = std::make_unique<db::Query>(c);
  q->setSql(sql);
  if (tabela) {
    q->setUpdateTable(tabela);
    q->setCachedUpdates(true);
  }
  return q;
}

}  // namespace

// Each moment is cut to its whole minute before the subtraction, so clock minutes count and not
// elapsed seconds: 10:00:59 to 10:01:00 is 1 minute, and 1 / 60 gives 0.02 hours.
double HorasEntre(core::DateTime inicio, core::DateTime fim) {
  const std::int64_t minutos = (fim.ms() / kMsMinuto) - (inicio.ms() / kMsMinuto);
  return duasCasas(static_cast<double>(minutos) / 60.0);
}

double HorasDe(core::Time t) {
  const auto c = t.civil();
  return duasCasas(static_cast<double>(c.hour * 60 + c.minute) / 60.0);
}

core::Time TempoDeMinutos(std::int64_t minutos) {
  // In C++ the remainder keeps the sign, so the second step brings a negative count into the day:
  // -30 becomes 1410, or 23:30. A count of 1500 becomes 60, or 01:00.
  const std::int64_t m = ((minutos % kMinutosDia) + kMinutosDia) % kMinutosDia;
  return core::Time::fromCivil(static_cast<int>(m / 60), static_cast<int>(m % 60), 0);
}

TControllerTarefa::TControllerTarefa(db::Connection& conexao, Usuario usuario)
    : conexao_(conexao), usuario_(usuario) {
  tarefa_ = consulta(conexao_, "select * from tarefa where cdempresa=:cdempresa and cdtarefa=:cdtarefa", "tarefa");
  acompanhamento_ = consulta(conexao_,
                             "select * from tarefaacompanhamento where cdempresa=:cdempresa and cdtarefa=:cdtarefa "
                             "order by cdtarefaacompanhamento",
                             "tarefaacompanhamento");
  checklist_ = consulta(conexao_,
                        "select * from tarefachecklist where cdempresa=:cdempresa and cdtarefa=:cdtarefa order by "
                        "nusequencia",
                        "tarefachecklist");
  // Serves for the new action that Ok() appends; the task's recorded actions are read apart,
  // through acoes_.
  acao_ = consulta(conexao_, "select * from acao where cdempresa=:cdempresa and cdacao=-1", "acao");
  acoes_ = consulta(conexao_,
                    "select a.*, f.nmfuncionario from acao a left join funcionario f on f.cdempresa=a.cdempresa and "
                    "f.cdfuncionario=a.cdfuncionario where a.cdempresa=:cdempresa and a.cdtarefa=:cdtarefa order by "
                    "a.dtemissao, a.hrinicio",
                    nullptr);
  emails_ = consulta(conexao_,
                     "select l.*, u.nmusuario from logemail l left join usuario u on u.cdusuario=l.cdusuario where "
                     "l.cdempresa=:cdempresa and l.cdtarefa=:cdtarefa order by l.cdlogemail",
                     nullptr);
  instalarRegras();
}

TControllerTarefa::~TControllerTarefa() = default;

void TControllerTarefa::instalarRegras() {
  // A detail typed while the task itself is new gives it its master row first.
  auto mestre = [this](db::Dataset&) {
    // The post puts the new task in the cache, and the edit reopens it so that the user can go on
    // typing. A task in any other state passes untouched.
    if (tarefa_->state() == db::Dataset::State::Insert) {
      tarefa_->post();
      tarefa_->edit();
    }
  };
  for (db::Query* d : {acompanhamento_.get(), checklist_.get(), acao_.get()}) d->beforeInsert = mestre;
  // The stamping hook has to be in place before the follow-up rule below copies it; in the other
  // order this loop would replace that rule.
  for (db::Query* d : {tarefa_.get(), acompanhamento_.get(), checklist_.get(), acao_.get()})
    d->beforePost = [](db::Dataset& ds) { carimbar(ds); };

  acompanhamento_->onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdtarefaacompanhamento").setInteger(persistence::TGerar::GerarCodigo("tarefaacompanhamento"));
    d.field("cdtarefa").setInteger(cdtarefa_);
    d.field("boresolvido").setString("N");
    if (usuario_.cdfuncionario != 0) d.field("cdfuncionarioorigem").setInteger(usuario_.cdfuncionario);
    d.field("hrestimada").setValue(tarefa_->field("hrestimada").value());
    // The task's due date is copied only when it is later than today; otherwise the follow-up
    // starts without it.
    const db::Field prevista = tarefa_->field("dtprevista");
    if (!prevista.isNull() && prevista.asDate() > app::TXDataHora::DtBanco()) d.field("dtprevista").setDate(prevista.asDate());
  };
  auto antesDoAcompanhamento = acompanhamento_->beforePost;
  // Wraps the stamping hook: the check runs first, so a refused row gets no stamps. A follow-up
  // with no employee passes.
  acompanhamento_->beforePost = [antesDoAcompanhamento](db::Dataset& d) {
    if (!d.field("cdfuncionario").isNull() &&
        d.field("cdfuncionario").asInt64() == d.field("cdfuncionarioorigem").asInt64())
      throw core::ValidationError("Não pode encaminhar uma tarefa para si mesmo.", "cdfuncionario");
    antesDoAcompanhamento(d);
  };

  checklist_->onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdtarefachecklist").setInteger(persistence::TGerar::GerarCodigo("tarefachecklist"));
    d.field("cdtarefa").setInteger(cdtarefa_);
    d.field("boinicio").setString("N");
    d.field("boconclusao").setString("N");
    d.field("nusequencia").setInteger(checklist_->recordCount() + 1);
  };
}

// The field rules, once the queries have their fields.
void TControllerTarefa::instalarRegrasDeCampo() {
  // A code with no matching employee passes this rule. An employee whose status is null counts as
  // status 0 and is refused, since only 1 and 2 are accepted.
  acompanhamento_->onValidate("cdfuncionario", [this](db::Field& f) {
    if (f.isNull()) return;
    db::Query q(conexao_);
    q.setSql(
        "select f.cdstfuncionario, s.nmstfuncionario from funcionario f left join stfuncionario s on "
        "s.cdstfuncionario=f.cdstfuncionario where f.cdempresa=:e and f.cdfuncionario=:f");
    q.setParam("e", session().cdempresa());
    q.setParam("f", f.asInt64());
    q.open();
    if (q.isEmpty()) return;
    const std::int64_t st = q.field(0).isNull() ? 0 : q.field(0).asInt64();
    if (st != 1 && st != 2)
      throw core::ValidationError(
          "Funcionáio está no status " + (q.field(1).isNull() ? std::string() : q.field(1).asString()) + ".",
          "cdfuncionario");
  });
  acompanhamento_->onChange("boresolvido", [this](db::Field& f) {
    db::Dataset& d = *acompanhamento_;
    if (f.asString() == "S") {
      const core::DateTime agora = session().serverTimestamp();
      d.field("tstermino").setDateTime(agora);
      d.field("dttermino").setDate(core::Date(agora));
    } else {
      d.field("tstermino").setNull();
      d.field("dttermino").setNull();
    }
  });
  checklist_->onChange("boinicio", [this](db::Field& f) {
    if (f.asString() == "S") checklist_->field("tsinicio").setDateTime(session().serverTimestamp());
    else checklist_->field("tsinicio").setNull();
  });
  checklist_->onChange("boconclusao", [this](db::Field& f) {
    db::Dataset& d = *checklist_;
    if (f.asString() == "S") {
      const core::DateTime agora = session().serverTimestamp();
      d.field("tsconclusao").setDateTime(agora);
      // The duration needs a start; an item concluded without one gets only its conclusion time.
      // From 09:00 to 10:30 it is 90 / 60 = 1.5 hours.
      if (!d.field("tsinicio").isNull()) d.field("qtduracao").setDouble(HorasEntre(d.field("tsinicio").asDateTime(), agora));
    } else {
      d.field("tsconclusao").setNull();
      d.field("qtduracao").setNull();
    }
  });
}

void TControllerTarefa::Abrir(std::int32_t cdtarefa, const Padroes& padroes) {
  cdtarefa_ = cdtarefa;
  const std::int64_t empresa = session().cdempresa();
  for (db::Query* q : {tarefa_.get(), acompanhamento_.get(), checklist_.get(), acoes_.get(), emails_.get()}) {
    q->close();
    q->setParam("cdempresa", empresa);
    q->setParam("cdtarefa", static_cast<std::int64_t>(cdtarefa));
    q->open();
  }
  acao_->close();
  acao_->setParam("cdempresa", empresa);
  acao_->open();
  // The flag keeps a later Abrir() from registering the same field rules twice.
  if (!regrasDeCampo_) {
    instalarRegrasDeCampo();
    regrasDeCampo_ = true;
  }
  novo_ = tarefa_->isEmpty();
  if (!novo_) {
    tarefa_->edit();
    const std::int64_t criador = inteiro(*tarefa_, "cdfuncionario");
    const std::int64_t setorCriador =
        criador == 0 ? 0
                     : persistence::TGetSQL::getInt("select cdsetor from funcionario where cdempresa=" +
                                                    std::to_string(empresa) + " and cdfuncionario=" +
                                                    std::to_string(criador));
    // Read-only needs both differences, another employee and another sector. With creator 7 of
    // sector 3, employee 9 of sector 3 gets false and employee 9 of sector 4 gets true. A task
    // with no creator counts as employee 0 of sector 0.
    somenteLeitura_ = criador != usuario_.cdfuncionario && setorCriador != usuario_.cdsetor;
    lerAcompanhamento();
  } else {
    tarefa_->append();
    db::Dataset& t = *tarefa_;
    const core::Date hoje = app::TXDataHora::DtBanco();
    t.field("cdempresa").setInt64(empresa);
    t.field("cdtarefa").setInteger(cdtarefa);
    t.field("dtemissao").setDate(hoje);
    t.field("hremissao").setValue(app::TXDataHora::HrBanco());
    t.field("dttermino").setDate(hoje);
    t.field("hrduracao").setValue(core::Time::fromCivil(0, 0, 0));
    t.field("hrestimada").setValue(core::Time::fromCivil(0, 0, 0));
    t.field("qtduracao").setDouble(0);
    if (const std::int64_t st = persistence::XRegistro::Codigo_status_novo("tarefa")) t.field("cdsttarefa").setInt64(st);
    if (const std::int64_t tp = persistence::TGetSQL::SQLMinInt("tptarefa", "cdtptarefa")) t.field("cdtptarefa").setInt64(tp);
    t.field("prexecucao").setDouble(0);
    t.field("cdprioridade").setInteger(1);
    t.field("cdgraudificuldade").setInteger(1);
    if (usuario_.cdfuncionario != 0) t.field("cdfuncionario").setInteger(usuario_.cdfuncionario);
    // Once one default is given, an empty one clears its field, except for cdtptarefa, which keeps
    // the value set above.
    if (padroes.algum()) {
      auto por = [&t](const char* campo, const std::string& v) {
        if (v.empty()) t.field(campo).setNull();
        else t.field(campo).setAsString(v);
      };
      por("cdcliente", padroes.cdcliente);
      por("cditcontcliente", padroes.cditcontcliente);
      if (!padroes.cdtptarefa.empty()) por("cdtptarefa", padroes.cdtptarefa);
      por("cdtptarefa1", padroes.cdtptarefa1);
      por("cdlista", padroes.cdlista);
    }
  }
  const std::int64_t criador = inteiro(*tarefa_, "cdfuncionario");
  nmcriador_ = criador == 0 ? std::string() : nomeDe("funcionario", std::to_string(criador));
  const db::Field duracao = tarefa_->field("hrduracao"), horas = tarefa_->field("qtduracao");
  // The time already on the task, in two forms: hrduracao gives whole minutes within one day,
  // qtduracao the hours as a decimal that can pass 24. Ok() adds to both; a new task starts at 0.
  minutosAntes_ = duracao.isNull() ? 0 : duracao.asTime().msOfDay() / kMsMinuto;
  horasAntes_ = horas.isNull() ? 0.0 : horas.asDouble();
  hrinicio = app::TXDataHora::HrBanco();
}

std::string TControllerTarefa::nomeDe(const char* tabela, const std::string& codigo) const {
  // Relies on the naming of the tables: the name column is "nm" plus the table name, so "cliente"
  // is looked up in nmcliente.
  return persistence::XRegistro::CodeToName(tabela, codigo, std::string("nm") + tabela);
}

void TControllerTarefa::lerAcompanhamento() {
  cdtarefaacompanhamento_ = 0;
  mensagem_.clear();
  dequem_.clear();
  if (usuario_.cdfuncionario == 0) return;
  db::Query q(conexao_);
  q.setSql(
      "select a.cdtarefaacompanhamento, a.dsobservacao, f.nmfuncionario from tarefaacompanhamento a left join "
      "funcionario f on f.cdempresa=a.cdempresa and f.cdfuncionario=a.cdfuncionarioorigem where a.cdempresa=:e and "
      "a.cdtarefa=:t and a.cdfuncionario=:f and a.boresolvido='N' order by a.cdtarefaacompanhamento");
  q.setParam("e", session().cdempresa());
  q.setParam("t", static_cast<std::int64_t>(cdtarefa_));
  q.setParam("f", static_cast<std::int64_t>(usuario_.cdfuncionario));
  q.open();
  if (q.isEmpty()) return;
  // Only the first row is taken, the pending follow-up with the lowest code among those addressed
  // to this employee: with 12 and 15 pending, 12 is shown.
  cdtarefaacompanhamento_ = static_cast<std::int32_t>(q.field(0).asInt64());
  mensagem_ = q.field(1).isNull() ? std::string() : q.field(1).asString();
  dequem_ = q.field(2).isNull() ? std::string() : q.field(2).asString();
}

// The box depends on the text and not on the code, so a pending follow-up with a blank observation
// does not show it.
bool TControllerTarefa::caixaAcompanhamento() const { return !core::trimBlanks(mensagem_).empty(); }

// With status 1, being the creator, not being read-only or having a follow-up message is each
// enough. With any other status only the message counts, so a concluded task can still have its
// follow-up resolved.
bool TControllerTarefa::ResolvidoVisivel() const {
  if (inteiro(*tarefa_, "cdsttarefa") == 1) {
    const std::int64_t criador = inteiro(*tarefa_, "cdfuncionario");
    return criador == usuario_.cdfuncionario || !somenteLeitura_ || caixaAcompanhamento();
  }
  return caixaAcompanhamento();
}

// The box takes precedence: when it is shown, this leaves the task's status alone and only marks
// the follow-up for Ok() to resolve.
void TControllerTarefa::Resolvido() {
  if (caixaAcompanhamento()) resolverAcompanhamento = true;
  else {
    if (!tarefa_->editing()) tarefa_->edit();
    tarefa_->field("cdsttarefa").setInteger(2);
  }
  Ok();
}

// Works in a fixed order: checks, open detail rows, end date, the action, the task's totals, then
// one write. An error before applyUpdates() leaves the cached edits unwritten.
void TControllerTarefa::Ok() {
  db::Query& t = *tarefa_;
  if (!t.editing()) t.edit();
  obrigatorio(t, "cdsttarefa", "status");
  obrigatorio(t, "cdtptarefa", "tipo");
  obrigatorio(t, "nmtarefa", "descricao");
  obrigatorio(t, "cdfuncionario", "criador");
  if (usuario_.cdfuncionario == 0)
    throw core::ValidationError(
        "Não há funcionário associado ao usuário.\nDefina um usuário no cadastro do funcionário antes de continuar.");
  // A row still being typed is posted here so that it joins the cached updates. Its own rules can
  // still refuse it, before an action exists.
  for (db::Query* d : {acompanhamento_.get(), checklist_.get()})
    if (d->editing()) d->post();
  const core::DateTime agora = session().serverTimestamp();
  // The end date Abrir() gives a new task survives only with status 2. One already there is kept,
  // so another OK on a concluded task leaves its conclusion and nudias as they are.
  if (inteiro(t, "cdsttarefa") != 2) {
    t.field("dttermino").setNull();
    t.field("hrtermino").setNull();
  } else if (t.field("dttermino").isNull()) {
    t.field("dttermino").setDate(core::Date(agora));
    t.field("hrtermino").setValue(core::Time(agora));
    t.field("nudias").setInt64(app::TXDataHora::DiferencaDias(agora.datePart(), t.field("dtemissao").asDateTime()));
  }
  // This opening's action: from the dialog's start to now, in whole minutes.
  const core::Time fim(agora);
  // Both times are cut to whole minutes of the day, and a negative result means midnight passed:
  // 23:50 to 00:10 gives 10 - 1430 = -1420, and adding 1440 gives 20. The count therefore stays
  // below one day.
  std::int64_t minutos = fim.msOfDay() / kMsMinuto - hrinicio.msOfDay() / kMsMinuto;
  if (minutos < 0) minutos += kMinutosDia;
  db::Query& a = *acao_;
  // The action of an OK the database refused is this one again, not another.
  if (a.hasPendingChanges()) a.cancelUpdates();
  // The append fires the master hook, so a task still in insert state is posted and reopened
  // before its totals are set below.
  a.append();
  a.field("cdempresa").setInt64(session().cdempresa());
  a.field("cdacao").setInteger(persistence::TGerar::GerarCodigo("acao"));
  a.field("cdtarefa").setInteger(cdtarefa_);
  a.field("dtemissao").setDate(core::Date(agora));
  a.field("cdfuncionario").setInteger(usuario_.cdfuncionario);
  a.field("hrinicio").setValue(hrinicio);
  a.field("hrfim").setValue(fim);
  a.field("hrduracao").setValue(TempoDeMinutos(minutos));
  a.field("qtduracao").setDouble(duasCasas(static_cast<double>(minutos) / 60.0));
  if (!core::trimBlanks(acaoRealizada).empty()) a.field("dsobservacao").setString(acaoRealizada);
  a.post();
  // hrduracao wraps at 24 hours while qtduracao keeps the full sum: 1430 minutes and 23.83 hours
  // before, plus 20 minutes, give 00:10 and 24.16. The sums start from the kept base and not from
  // the fields, which may already hold the result of a refused OK.
  t.field("hrduracao").setValue(TempoDeMinutos(minutosAntes_ + minutos));
  t.field("qtduracao").setDouble(duasCasas(horasAntes_ + static_cast<double>(minutos) / 60.0));
  t.post();
  const std::int32_t resolver = resolverAcompanhamento ? cdtarefaacompanhamento_ : 0;
  db::applyUpdates(conexao_, {tarefa_.get(), acompanhamento_.get(), checklist_.get(), acao_.get()},
                   [&](db::Transaction& tr) {
                     // Runs within the transaction of the cached updates, so the follow-up is
                     // marked resolved only if the rest is saved too. Zero means the flag is off
                     // or the user has no pending follow-up.
                     if (resolver == 0) return;
                     tr.execute(
                         "update tarefaacompanhamento set boresolvido='S', tstermino=:ts where cdempresa=:e and "
                         "cdtarefaacompanhamento=:a",
                         {{"ts", agora}, {"e", session().cdempresa()}, {"a", static_cast<std::int64_t>(resolver)}});
                   });
  // Reached only when the write succeeded. With 30 minutes read, a refused OK at 12 minutes and a
  // repeat at 15 write 45 and not 57.
  minutosAntes_ += minutos;
  horasAntes_ = t.field("qtduracao").asDouble();
  novo_ = false;
}

// Lines are separated by a carriage return alone. Names are looked up from the codes in the row
// being edited, so a choice not yet saved shows in the text. Walking the actions and follow-ups
// moves the cursors of those datasets.
std::string TControllerTarefa::CorpoEmail() const {
  const db::Dataset& t = *tarefa_;
  const std::string cd = std::to_string(cdtarefa_);
  std::string s = "Tarefa " + cd + "\r";
  const std::string cliente = vazio(t, "cdcliente") ? std::string() : nomeDe("cliente", textoDe(t, "cdcliente"));
  if (!cliente.empty()) {
    s += "\r Cliente: " + cliente;
    if (!vazio(t, "cditcontcliente")) {
      s += "\r Contato: " + nomeDe("itcontcliente", textoDe(t, "cditcontcliente"));
      const std::string email =
          persistence::XRegistro::CodeToName("itcontcliente", textoDe(t, "cditcontcliente"), "email");
      if (!core::trimBlanks(email).empty()) s += " email " + email;
    }
  }
  if (!vazio(t, "cdtptarefa")) s += "\r Tipo: " + nomeDe("tptarefa", textoDe(t, "cdtptarefa"));
  if (!vazio(t, "cdtptarefa1")) s += "\r Tipo 1: " + nomeDe("tptarefa1", textoDe(t, "cdtptarefa1"));
  const std::string status = vazio(t, "cdsttarefa") ? std::string() : nomeDe("sttarefa", textoDe(t, "cdsttarefa"));
  s += "\r Status: " + status + "\r Emissão: " + textoDe(t, "dtemissao") + " Hora: " + textoDe(t, "hremissao") +
       "\r\rDescrição\r   " + textoDe(t, "nmtarefa");
  db::Query& acoes = *acoes_;
  if (!acoes.isEmpty()) {
    s += "\r\rAção";
    // These are the rows read in Abrir(); Ok() appends its action to another dataset and does not
    // read this one again.
    for (acoes.first(); !acoes.eof(); acoes.next()) {
      s += "\r   Emissão: " + textoDe(acoes, "dtemissao") + " Início: " + textoDe(acoes, "hrinicio") +
           " Fim: " + textoDe(acoes, "hrfim") + " Duração: " + textoDe(acoes, "hrduracao") +
           " Funcionário: " + textoDe(acoes, "nmfuncionario");
      if (!vazio(acoes, "dsobservacao")) s += " Ação: " + textoDe(acoes, "dsobservacao");
    }
  }
  db::Query& ac = *acompanhamento_;
  if (!ac.isEmpty()) {
    s += "\r\rEncaminhamento";
    for (ac.first(); !ac.eof(); ac.next()) {
      const core::DateTime inc = ac.field("tsinclusao").asDateTime();
      const auto c = inc.civil();
      auto dd = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
      s += "\r   De quem: " + nomeDe("funcionario", textoDe(ac, "cdfuncionarioorigem")) + " Emissão: " +
           dd(c.day) + "/" + dd(c.month) + "/" + std::to_string(c.year) + " " + dd(c.hour) + ":" + dd(c.minute);
      if (!vazio(ac, "cdfuncionario")) s += " Para: " + nomeDe("funcionario", textoDe(ac, "cdfuncionario"));
      if (!vazio(ac, "cdsetor")) s += " Setor: " + nomeDe("setor", textoDe(ac, "cdsetor"));
      // Any value but "S", a null included, prints as not resolved.
      s += std::string(" OK? ") + (textoDe(ac, "boresolvido") == "S" ? " Sim " : " Não ");
      if (!vazio(ac, "dsobservacao")) s += " Observação: " + textoDe(ac, "dsobservacao");
    }
  }
  return s;
}

}  // namespace orvane::messaging
