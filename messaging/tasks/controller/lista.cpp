/*
 * Edits one task list, shows the tasks it holds and moves tasks between lists. Abrir() has to run
 * first: it fixes the list code that later reads of the tasks use and puts the row in edit or
 * insert state. Changes made through lista() stay in cached updates until Ok() checks, stamps and
 * writes them. Mover() goes around that cache, with direct updates in a transaction of its own,
 * and then reads the tasks again.
 */
#include "messaging/tasks/controller/lista.h"

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace orvane::messaging {

namespace db = platform::db;
using persistence::session;

namespace {

// A null and a text of blanks alone both count as empty, so a description of three spaces fails
// the required check in Ok().
bool vazioLista(const db::Dataset& d, const char* campo) {
  const db::Field f = d.field(campo);
  return f.isNull() || core::trimBlanks(f.asString()).empty();
}

}  // namespace

// Prepares both queries without opening them. Only lista_ gets an update table and cached updates;
// tarefas_ is a joined list for display, and its left joins keep a task that has no customer, type
// or priority.
TControllerLista::TControllerLista(db::Connection& conexao, std::int32_t cdfuncionario)
    : conexao_(conexao), cdfuncionario_(cdfuncionario) {
  lista_ = std::make_unique<db::Query>(conexao_);
  lista_->setSql("select * from lista where cdempresa=:cdempresa and cdlista=:cdlista");
  lista_->setUpdateTable("lista");
  lista_->setCachedUpdates(true);
  tarefas_ = std::make_unique<db::Query>(conexao_);
  tarefas_->setSql(
      "select t.cdtarefa, t.nmtarefa, t.cdsttarefa, t.dtemissao, t.dtprevista, t.dttermino, t.hrduracao, s.nucor, "
      "s.nmsttarefa, c.nmcliente, ic.nmitcontcliente, tp.nmtptarefa, tp1.nmtptarefa1, f.nmfuncionario, "
      "p.nmprioridade from tarefa t"
      " left join sttarefa s on s.cdempresa=t.cdempresa and s.cdsttarefa=t.cdsttarefa"
      " left join cliente c on c.cdempresa=t.cdempresa and c.cdcliente=t.cdcliente"
      " left join itcontcliente ic on ic.cdempresa=t.cdempresa and ic.cditcontcliente=t.cditcontcliente"
      " left join tptarefa tp on tp.cdempresa=t.cdempresa and tp.cdtptarefa=t.cdtptarefa"
      " left join tptarefa1 tp1 on tp1.cdempresa=t.cdempresa and tp1.cdtptarefa1=t.cdtptarefa1"
      " left join funcionario f on f.cdempresa=t.cdempresa and f.cdfuncionario=t.cdfuncionario"
      " left join prioridade p on p.cdempresa=t.cdempresa and p.cdprioridade=t.cdprioridade"
      " where t.cdempresa=:cdempresa and t.cdlista=:cdlista order by t.cdtarefa");
}

TControllerLista::~TControllerLista() = default;

void TControllerLista::lerTarefas() {
  tarefas_->close();
  tarefas_->setParam("cdempresa", session().cdempresa());
  tarefas_->setParam("cdlista", static_cast<std::int64_t>(cdlista_));
  tarefas_->open();
}

void TControllerLista::Abrir(std::int32_t cdlista) {
  cdlista_ = cdlista;
  lista_->close();
  lista_->setParam("cdempresa", session().cdempresa());
  lista_->setParam("cdlista", static_cast<std::int64_t>(cdlista));
  lista_->open();
  lerTarefas();
  novo_ = lista_->isEmpty();
  if (!novo_) {
    lista_->edit();
    return;
  }
  lista_->append();
  db::Dataset& l = *lista_;
  // One timestamp feeds each date and time pair, so a list opened around midnight cannot get the
  // date of one day with the hour of the next.
  const core::DateTime agora = session().serverTimestamp();
  l.field("cdempresa").setInt64(session().cdempresa());
  l.field("cdlista").setInteger(cdlista);
  l.field("dtemissao").setDate(core::Date(agora));
  l.field("hremissao").setValue(core::Time(agora));
  l.field("dttermino").setDate(core::Date(agora));
  l.field("hrtermino").setValue(core::Time(agora));
  l.field("hrduracao").setValue(core::Time::fromCivil(0, 0, 0));
  l.field("hrestimada").setValue(core::Time::fromCivil(0, 0, 0));
  // A zero from either lookup leaves its field null, and Ok() then refuses the list until a status
  // and a type are chosen.
  if (const std::int64_t st = persistence::XRegistro::Codigo_status_novo("lista")) l.field("cdstlista").setInt64(st);
  if (const std::int64_t tp = persistence::TGetSQL::SQLMinInt("tplista", "cdtplista")) l.field("cdtplista").setInt64(tp);
  l.field("prexecucao").setDouble(0);
  l.field("cdprioridade").setInteger(1);
  l.field("cdgraudificuldade").setInteger(1);
  if (cdfuncionario_ != 0) l.field("cdfuncionario").setInteger(cdfuncionario_);
}

void TControllerLista::Ok() {
  db::Query& l = *lista_;
  if (!l.editing()) l.edit();
  // The first empty field in this order stops the save, and the error carries the field name
  // beside the message.
  for (const auto& [campo, nome] : {std::pair{"cdstlista", "status"}, std::pair{"cdtplista", "tipo"},
                                    std::pair{"nmlista", "descrição"}, std::pair{"cdfuncionario", "criador"}})
    if (vazioLista(l, campo)) throw core::ValidationError(std::string(nome) + " é um campo obrigatório.", campo);
  if (cdfuncionario_ == 0)
    throw core::ValidationError(
        "Não há funcionário associado ao usuário.\nDefina um usuário no cadastro do funcionário antes de continuar.");
  const core::DateTime agora = session().serverTimestamp();
  // Status 2 stands for concluded: any other clears the end date and time, including those Abrir()
  // put in a new list. An end date already present is kept, so saving a concluded list again does
  // not move its conclusion or recount nudias.
  if (l.field("cdstlista").asInt64() != 2) {
    l.field("dttermino").setNull();
    l.field("hrtermino").setNull();
  } else if (l.field("dttermino").isNull()) {
    l.field("dttermino").setDate(core::Date(agora));
    l.field("hrtermino").setValue(core::Time(agora));
    l.field("nudias").setInt64(app::TXDataHora::DiferencaDias(agora.datePart(), l.field("dtemissao").asDateTime()));
  }
  if (l.field("hrestimada").isNull()) l.field("hrestimada").setValue(core::Time::fromCivil(0, 0, 0));
  // An empty cdusuarioi marks a row not yet stamped; later saves change only the alteration
  // columns.
  if (l.field("cdusuarioi").isNull()) {
    l.field("tsinclusao").setDateTime(agora);
    l.field("cdusuarioi").setInteger(session().cdusuario());
    l.field("cdcomputadori").setInteger(session().cdcomputador());
  }
  l.field("tsalteracao").setDateTime(agora);
  l.field("cdusuarioa").setInteger(session().cdusuario());
  l.field("cdcomputadora").setInteger(session().cdcomputador());
  l.post();
  db::applyUpdates(conexao_, {lista_.get()});
  novo_ = false;
}

// The filter text is joined directly after the alias T and followed by an "and", so it has to
// start with a blank and contain a WHERE. In company 5, " where T.cdstlista=1" becomes "select
// first 1 T.cdlista from lista T where T.cdstlista=1 and T.cdempresa=5".
std::optional<std::int32_t> TControllerLista::ListaDoFiltro(const std::string& filtro) {
  if (filtro == " " || core::trimBlanks(filtro).empty()) return std::nullopt;
  db::Query q(session().confire());
  q.open("select first 1 T.cdlista from lista T" + filtro + " and T.cdempresa=" + core::formatInt(session().cdempresa()));
  if (q.isEmpty()) return std::nullopt;
  return static_cast<std::int32_t>(q.field(0).asInt64());
}

bool TControllerLista::Mover(const std::vector<std::int32_t>& tarefas, std::optional<std::int32_t> destino) {
  if (tarefas.empty()) return false;
  {
    db::Transaction tr(conexao_);
    for (std::int32_t t : tarefas) {
      db::Params p{{"e", session().cdempresa()}, {"t", static_cast<std::int64_t>(t)}};
      if (destino) p.add("l", static_cast<std::int64_t>(*destino));
      tr.execute(destino ? "update tarefa set cdlista=:l where cdempresa=:e and cdtarefa=:t"
                         : "update tarefa set cdlista=null where cdempresa=:e and cdtarefa=:t",
                 p);
    }
    tr.commit();
  }
  // A failed update leaves by exception before the commit and before this read, so tarefas_ then
  // keeps the rows it had.
  lerTarefas();
  return true;
}

}  // namespace orvane::messaging
