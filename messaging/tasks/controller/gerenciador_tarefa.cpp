/*
 * Builds the SQL text behind the task and list views and works out the colours, group labels and
 * deletions that go with their rows. The select pieces are shared constants, so each view returns
 * the same columns in the same order, whatever its joins. CondicaoPeriodo turns a period label
 * into a comparison without a column, and SqlTarefas puts the condition it is given where the
 * chosen view needs it. The query builders only return text; the two delete methods are the ones
 * that use the session and its connection.
 */
#include "messaging/tasks/controller/gerenciador_tarefa.h"

#include <algorithm>
#include <map>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::messaging {

namespace {

std::string data(core::DateTime d) { return core::quoteSql(core::sqlDate(core::Date(d))); }

// Weekday of a date, 0 Sunday to 6 Saturday (30/12/1899 was a Saturday).
int diaDaSemana(core::DateTime d) { return static_cast<int>(((d.dayNumber() + 6) % 7 + 7) % 7); }

// Runs from Sunday to Saturday around the date: a Wednesday goes back 3 days, then 6 forward. A
// Sunday starts its own week.
std::string semana(core::DateTime d) {
  const core::DateTime domingo = d.addDays(-diaDaSemana(d));
  return " between " + data(domingo) + " and " + data(domingo.addDays(6));
}

// Accepts a month one step outside the year, so callers may pass month - 1 or month + 1 unchecked:
// month 0 of 2024 becomes December 2023, month 13 becomes January 2025. The last day is found by
// stepping until the month changes, which gives February its 28 or 29 days without a table.
std::string mes(int ano, int m) {
  if (m < 1) {
    m += 12;
    --ano;
  } else if (m > 12) {
    m -= 12;
    ++ano;
  }
  const core::DateTime primeiro = core::DateTime::fromCivil(ano, m, 1);
  core::DateTime ultimo = primeiro;
  for (int i = 0; i < 31 && ultimo.addDays(1).civil().month == m; ++i) ultimo = ultimo.addDays(1);
  return " between " + data(primeiro) + " and " + data(ultimo);
}

// The task code must stay first, because some queries sort by column position. A column added here
// also has to go into the "group by" of the filter view and, at the same place, into SqlListas.
const char* const kColunas =
    "select t.cdtarefa, t.nmtarefa, c.nmcliente, s.nmsttarefa, tp.nmtptarefa, f.nmfuncionario, t.cdfuncionario, "
    "tp1.nmtptarefa1, t.dttermino, t.dtprevista, l.nmlista, p.nmprioridade, t.hremissao, t.dstag, ic.nmitcontcliente, "
    "s.nucor, t.dtemissao";

const char* const kJuncoes =
    " left join sttarefa s on s.cdempresa=t.cdempresa and s.cdsttarefa=t.cdsttarefa"
    " left join lista l on l.cdempresa=t.cdempresa and l.cdlista=t.cdlista"
    " left join prioridade p on p.cdempresa=t.cdempresa and p.cdprioridade=t.cdprioridade"
    " left join tptarefa tp on tp.cdempresa=t.cdempresa and tp.cdtptarefa=t.cdtptarefa"
    " left join funcionario f on f.cdempresa=t.cdempresa and f.cdfuncionario=t.cdfuncionario"
    " left join tptarefa1 tp1 on tp1.cdempresa=t.cdempresa and tp1.cdtptarefa1=t.cdtptarefa1"
    " left join cliente c on c.cdempresa=t.cdempresa and c.cdcliente=t.cdcliente"
    " left join itcontcliente ic on ic.cdempresa=t.cdempresa and ic.cditcontcliente=t.cditcontcliente";

// A task can have several follow-ups, and a subquery used as a column may return one row at most,
// hence "first 1".
const char* const kEncaminhado =
    ", (select first 1 fe.nmfuncionario from tarefaacompanhamento x left join funcionario fe on "
    "fe.cdempresa=x.cdempresa and fe.cdfuncionario=x.cdfuncionario where x.cdempresa=t.cdempresa and "
    "x.cdtarefa=t.cdtarefa) as nmfuncionarioencaminhado";

// The task's last follow-up (the highest code), as alias ta.
const char* const kUltimo =
    " left join tarefaacompanhamento ta on ta.cdempresa=t.cdempresa and ta.cdtarefa=t.cdtarefa and "
    "ta.cdtarefaacompanhamento=(select max(x.cdtarefaacompanhamento) from tarefaacompanhamento x where "
    "x.cdempresa=t.cdempresa and x.cdtarefa=t.cdtarefa)";

// Typed nulls that hold the places of the action columns in the views that show no action. Names
// and order match what the action view selects from acao.
const char* const kSemAcao =
    ", cast(null as varchar(2000)) as dsobservacao, cast(null as date) as dtemissao1, cast(null as time) as hrinicio, "
    "cast(null as time) as hrfim, cast(null as double precision) as qtduracao";

// Leaves out a task whose status has all four flags at 'N'. A null flag counts as 'N', so a task
// without a matching status row is left out too.
const char* const kAberta =
    " and not (coalesce(s.bonovo,'N')='N' and coalesce(s.boalterar,'N')='N' and coalesce(s.boexcluir,'N')='N' and "
    "coalesce(s.bogerarinfo,'N')='N')";

// A task moves between the two halves as it is forwarded: it is with its creator while it has no
// follow-up or the last one is resolved, and with the follow-up's employee while that one is
// unresolved. With setor, the sector of the creator or of that employee is compared instead of the
// person. The period must begin with a bare column name found in both tarefa and
// tarefaacompanhamento, since each half puts its own alias before it.
std::string caixa(bool setor, const std::string& periodo, const std::string& empresa, const std::string& eu,
                  const std::string& meuSetor) {
  const std::string proprias = std::string(kColunas) + kSemAcao + ", ta.boresolvido, ta.cdfuncionario as cdfuncionario1" +
                               kEncaminhado + " from tarefa t" + kJuncoes + kUltimo + " where t.cdempresa=" + empresa +
                               (setor ? " and f.cdsetor=" + meuSetor : " and t.cdfuncionario=" + eu) + kAberta +
                               " and (ta.cdtarefaacompanhamento is null or ta.boresolvido='S')" +
                               (periodo.empty() ? "" : " and t." + periodo);
  // Joins each unresolved follow-up, not just the last, and does not test the status flags.
  const std::string encaminhadas =
      std::string(kColunas) + kSemAcao + ", ta.boresolvido, ta.cdfuncionario as cdfuncionario1" + kEncaminhado +
      " from tarefa t" + kJuncoes +
      " inner join tarefaacompanhamento ta on ta.cdempresa=t.cdempresa and ta.cdtarefa=t.cdtarefa" +
      (setor ? " inner join funcionario fa on fa.cdempresa=ta.cdempresa and fa.cdfuncionario=ta.cdfuncionario" : "") +
      " where t.cdempresa=" + empresa + (setor ? " and fa.cdsetor=" + meuSetor : " and ta.cdfuncionario=" + eu) +
      " and ta.boresolvido='N'" + (periodo.empty() ? "" : " and ta." + periodo);
  // "union" drops equal rows, so two unresolved follow-ups of one task for the same employee show
  // it once. The sort is by position: column 1 is the task code.
  return proprias + " union " + encaminhadas + " order by 1 desc";
}

}  // namespace

// Returns only the operator and its values, for the caller to put after a date column; an unknown
// label gives an empty text. With today Wednesday the 15th, "semana passada" steps back to the 8th
// and yields Sunday the 5th to Saturday the 11th.
std::string TControllerGerenciadorTarefa::CondicaoPeriodo(const std::string& no, core::Date hoje) {
  const std::string n = core::foldCase(core::trimBlanks(no));
  const core::DateTime d = hoje.dateTime();
  const auto c = d.civil();
  if (n == core::foldCase("hoje")) return "=" + data(d);
  if (n == core::foldCase("amanhã")) return "=" + data(d.addDays(1));
  if (n == core::foldCase("ontem")) return "=" + data(d.addDays(-1));
  if (n == core::foldCase("atrasado")) return "<" + data(d);
  if (n == core::foldCase("semana")) return semana(d);
  if (n == core::foldCase("proxima semana")) return semana(d.addDays(7));
  if (n == core::foldCase("semana passada")) return semana(d.addDays(-7));
  if (n == core::foldCase("mês")) return mes(c.year, c.month);
  if (n == core::foldCase("próximo mês")) return mes(c.year, c.month + 1);
  if (n == core::foldCase("mês passado")) return mes(c.year, c.month - 1);
  return {};
}

// The form of condicao depends on the view. The work, sector and action views take a comparison
// that starts with a bare column name, or an empty text for no limit. The others insert it as it
// stands and go on with "and", so there it must bring its own "where".
std::string TControllerGerenciadorTarefa::SqlTarefas(Visao visao, const std::string& condicao, std::int64_t empresa,
                                                     std::int32_t eu, std::int32_t setor) {
  const std::string e = core::formatInt(empresa), me = core::formatInt(eu), st = core::formatInt(setor);
  switch (visao) {
    case Visao::Trabalho: return caixa(false, condicao, e, me, st);
    case Visao::Setor: return caixa(true, condicao, e, me, st);
    case Visao::Acompanhamento:
      return std::string(kColunas) + kSemAcao + ", ta.boresolvido, ta.cdfuncionario as cdfuncionario1" + kEncaminhado +
             " from tarefa t" + kJuncoes +
             " inner join tarefaacompanhamento ta on ta.cdempresa=t.cdempresa and ta.cdtarefa=t.cdtarefa " + condicao +
             " and t.cdempresa=" + e + " order by t.cdtarefa desc";
    // The inner join gives one row per action, so a task with three actions by this employee
    // appears three times. The condition applies to the action's columns, not the task's.
    case Visao::Acao:
      return std::string(kColunas) +
             ", a.dsobservacao, a.dtemissao as dtemissao1, a.hrinicio, a.hrfim, a.qtduracao, ta.boresolvido, "
             "ta.cdfuncionario as cdfuncionario1" +
             kEncaminhado + " from tarefa t" + kJuncoes +
             " inner join acao a on a.cdempresa=t.cdempresa and a.cdtarefa=t.cdtarefa" + kUltimo +
             " where t.cdempresa=" + e + " and a.cdfuncionario=" + me + (condicao.empty() ? "" : " and a." + condicao) +
             " order by a.dtemissao asc, a.hrinicio desc, t.cdtarefa desc";
    case Visao::Data:
      return std::string(kColunas) + kSemAcao + ", ta.boresolvido, ta.cdfuncionario as cdfuncionario1" + kEncaminhado +
             " from tarefa t" + kJuncoes + kUltimo + condicao + " and t.cdempresa=" + e + " order by t.cdtarefa desc";
    // Joins all actions and follow-ups so that the filter can test the aliases A and TA, which
    // multiplies the rows. The grouping folds them back to one row per task and follow-up
    // employee: 3 actions and follow-ups by 2 employees make 6 joined rows and 2 results.
    case Visao::Filtro: {
      const std::string colunas = std::string(kColunas) + kSemAcao +
                                  ", cast(null as char(1)) as boresolvido, cast(null as integer) as cdfuncionario1, "
                                  "fe.nmfuncionario as nmfuncionarioencaminhado";
      return colunas + " from tarefa t" + kJuncoes +
             " left join acao a on a.cdempresa=t.cdempresa and a.cdtarefa=t.cdtarefa"
             " left join tarefaacompanhamento ta on ta.cdempresa=t.cdempresa and ta.cdtarefa=t.cdtarefa"
             " left join funcionario fe on fe.cdempresa=ta.cdempresa and fe.cdfuncionario=ta.cdfuncionario" +
             condicao + " and t.cdempresa=" + e +
             " group by t.cdtarefa, t.nmtarefa, c.nmcliente, s.nmsttarefa, tp.nmtptarefa, f.nmfuncionario, "
             "t.cdfuncionario, tp1.nmtptarefa1, t.dttermino, t.dtprevista, l.nmlista, p.nmprioridade, t.hremissao, "
             "t.dstag, ic.nmitcontcliente, s.nucor, t.dtemissao, fe.nmfuncionario order by 1 desc";
    }
  }
  return {};
}

// List columns are renamed to their task counterparts, with nulls where a list has none, so a
// reader of SqlTarefas rows can read these too. The condition must bring its "where" and may use
// only the aliases joined here.
std::string TControllerGerenciadorTarefa::SqlListas(const std::string& condicao, std::int64_t empresa) {
  return "select t.cdlista as cdtarefa, t.nmlista as nmtarefa, c.nmcliente, s.nmstlista as nmsttarefa, "
         "tp.nmtplista as nmtptarefa, f.nmfuncionario, t.cdfuncionario, tp1.nmtplista1 as nmtptarefa1, t.dttermino, "
         "t.dtprevista, cast(null as varchar(100)) as nmlista, p.nmprioridade, t.hremissao, t.dstag, "
         "ic.nmitcontcliente, s.nucor, t.dtemissao" +
         std::string(kSemAcao) +
         ", cast(null as char(1)) as boresolvido, cast(null as integer) as cdfuncionario1, "
         "cast(null as varchar(100)) as nmfuncionarioencaminhado from lista t"
         " left join stlista s on s.cdempresa=t.cdempresa and s.cdstlista=t.cdstlista"
         " left join tplista tp on tp.cdempresa=t.cdempresa and tp.cdtplista=t.cdtplista"
         " left join tplista1 tp1 on tp1.cdempresa=t.cdempresa and tp1.cdtplista1=t.cdtplista1"
         " left join prioridade p on p.cdempresa=t.cdempresa and p.cdprioridade=t.cdprioridade"
         " left join funcionario f on f.cdempresa=t.cdempresa and f.cdfuncionario=t.cdfuncionario"
         " left join cliente c on c.cdempresa=t.cdempresa and c.cdcliente=t.cdcliente"
         " left join itcontcliente ic on ic.cdempresa=t.cdempresa and ic.cditcontcliente=t.cditcontcliente " +
         condicao + " and t.cdempresa=" + core::formatInt(empresa) + " order by t.cdlista desc";
}

// The names are upper-cased here except eu, which must arrive in upper case or no task counts as
// the user's own. No value means that no rule matched, as for a pending task the user created and
// forwarded to someone else who has not resolved it.
std::optional<std::int32_t> TControllerGerenciadorTarefa::CorTarefa(const std::string& nmsttarefa,
                                                                    const std::string& criador,
                                                                    const std::string& ultimo,
                                                                    const std::string& resolvido,
                                                                    const std::string& eu) {
  const std::string r = core::upperAscii(resolvido), u = core::upperAscii(ultimo), cr = core::upperAscii(criador);
  const bool meu = cr == eu;
  if (nmsttarefa == "PENDENTE") {
    if (meu && u.empty() && r.empty()) return 0x0000FF;
    if (meu && r == "S") return 0x008000;
    if (meu && u == eu && r == "N") return 0x0000B9;
    if (!meu && cr != u && r == "N") return 0xFF0000;
    return std::nullopt;
  }
  if (meu) return 0x000000;
  if (cr != u && r == "N") return 0xFF8000;
  return std::nullopt;
}

// Null and empty values share one group with an empty name. Counts have at least two digits: 3
// becomes "(03)", 120 stays "(120)".
std::vector<std::string> TControllerGerenciadorTarefa::Grupos(const std::vector<std::optional<std::string>>& valores) {
  std::map<std::string, int> contagem;  // ordered by the values' bytes
  for (const auto& v : valores) ++contagem[v ? *v : std::string()];
  std::vector<std::string> nos;
  for (const auto& [valor, n] : contagem) {
    std::string qt = core::formatInt(n);
    if (qt.size() < 2) qt = "0" + qt;
    nos.push_back(valor + " (" + qt + ")");
  }
  return nos;
}

// Undoes the label made by Grupos: "Suporte (03)" gives "Suporte". The nameless group gives no
// value, so the caller can tell it from a real one.
std::optional<std::string> TControllerGerenciadorTarefa::ValorDoGrupo(const std::string& no) {
  const std::string v = core::trimBlanks(no.substr(0, no.find('(')));
  if (v.empty()) return std::nullopt;
  return v;
}

void TControllerGerenciadorTarefa::ExcluirTarefa(std::int32_t cdtarefa) {
  const platform::db::Params p{{"e", persistence::session().cdempresa()}, {"t", static_cast<std::int64_t>(cdtarefa)}};
  platform::db::Transaction tr(persistence::session().confire());
  // Dependent rows go before the task itself, so none is left pointing at a deleted task. The
  // commit comes only after all four deletes.
  for (const char* t : {"acao", "tarefachecklist", "tarefaacompanhamento", "tarefa"})
    tr.execute(std::string("delete from ") + t + " where cdempresa=:e and cdtarefa=:t", p);
  tr.commit();
}

void TControllerGerenciadorTarefa::ExcluirLista(std::int32_t cdlista) {
  const platform::db::Params p{{"e", persistence::session().cdempresa()}, {"l", static_cast<std::int64_t>(cdlista)}};
  platform::db::Transaction tr(persistence::session().confire());
  // The tasks of the list are kept and only detached, before the list goes, so that none refers to
  // a missing list.
  tr.execute("update tarefa set cdlista=null where cdempresa=:e and cdlista=:l", p);
  tr.execute("delete from lista where cdempresa=:e and cdlista=:l", p);
  tr.commit();
}

}  // namespace orvane::messaging
