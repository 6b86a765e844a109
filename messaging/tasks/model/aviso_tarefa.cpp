/*
 * Runs the task reminders a record form asks for and builds the statement that lists their tasks.
 * The screens install one callback, kept for the whole process; VerificarAvisoTarefa reads the
 * task types configured for the record and calls it once for each row read. Until a callback is
 * installed the check returns without a query, so the model needs no link to the widgets.
 */
#include "messaging/tasks/model/aviso_tarefa.h"

#include <utility>
#include <vector>

#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"

namespace orvane::messaging {

namespace db = platform::db;

namespace {

ExibirAviso& exibidor() {
  static ExibirAviso e;
  return e;
}

std::string texto(const db::Field& f) { return f.isNull() ? std::string() : core::trimBlanks(f.asString()); }

}  // namespace

void instalarExibirAvisoTarefa(ExibirAviso exibir) { exibidor() = std::move(exibir); }

// The left joins keep a task whose customer, type or creator row is missing; that name then comes
// back null. With comTipo the caller must also bind :cdtptarefa.
std::string SqlAvisoTarefa(bool comTipo) {
  return std::string(
             "select cliente.nmcliente, tptarefa.nmtptarefa, tarefa.cdtarefa, tarefa.nmtarefa, tarefa.dtemissao, "
             "funcionario.nmfuncionario from tarefa "
             "left join cliente on cliente.cdempresa=tarefa.cdempresa and cliente.cdcliente=tarefa.cdcliente "
             "left join tptarefa on tptarefa.cdempresa=tarefa.cdempresa and tptarefa.cdtptarefa=tarefa.cdtptarefa "
             "left join funcionario on funcionario.cdempresa=tarefa.cdempresa and "
             "funcionario.cdfuncionario=tarefa.cdfuncionario "
             "where tarefa.cdempresa=:cdempresa and tarefa.cdcliente=:cdcliente") +
         (comTipo ? " and tarefa.cdtptarefa=:cdtptarefa" : "");
}

void VerificarAvisoTarefa(const std::string& tabela, db::Dataset& ds) {
  const std::string evento = ds.state() == db::Dataset::State::Insert ? "1"
                             : ds.state() == db::Dataset::State::Edit ? "2"
                                                                      : std::string();
  if (evento.empty() || !exibidor()) return;
  // The name becomes part of the SQL text, so it is checked first. For "Pedido", t is "pedido":
  // the type is read from cdtppedido and the notices from tppedidotarefa.
  const std::string t = core::checkSqlIdentifier(core::lowerAscii(tabela));
  const std::string cliente = texto(ds.field("cdcliente"));
  const std::string tipo = texto(ds.field("cdtp" + t));
  if (cliente.empty() || tipo.empty()) return;
  std::vector<std::string> tipos;
  {
    // The types are collected first, so this query is gone before a reminder opens its dialog.
    db::Query q(persistence::session().confire());
    const std::string ajustes = "tp" + t + "tarefa";
    const bool porEmpresa = persistence::session().tabelas().boempresa(ajustes);
    q.setSql("select cdtptarefa from " + ajustes + " where cdeventoregistro=:e and cdtp" + t + "=:t" +
             (porEmpresa ? " and cdempresa=:cdempresa" : "") + " order by cd" + ajustes);
    q.setParam("e", std::stoll(evento));
    q.setParam("t", std::stoll(tipo));
    if (porEmpresa) q.setParam("cdempresa", persistence::session().cdempresa());
    q.open();
    // A null cdtptarefa arrives as empty text, which the reminder takes as every type.
    for (q.first(); !q.eof(); q.next()) tipos.push_back(texto(q.field(0)));
  }
  for (const std::string& tt : tipos) exibidor()(cliente, tt);
}

}  // namespace orvane::messaging
