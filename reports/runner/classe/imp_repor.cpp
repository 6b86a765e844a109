/*
 * Prepares the data of a report from its stored SQL commands. configurar loads the commands, fills
 * and opens the first one, and then either runs the others with the condition text or ties them to
 * the first query as details. In the unlinked case, columns of the first row can ask for blank
 * lines to complete pages or groups, and those rows are built in the memory table. Through all of
 * this `dbd1` is moved to the dataset that holds the final rows, so the first query has to be open
 * before any later step.
 */
#include "reports/runner/classe/imp_repor.h"

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/instrucaosql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/cancel.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sqltext.h"
#include "reports/definitions/orm/report.h"

namespace orvane::reports {

using platform::db::Dataset;
using platform::db::Query;

TImp_repor::TImp_repor(DadosRelatorio& dados, const std::string& dsrelatorio, std::int32_t cdreport,
                       const std::string& sqlwhere, const std::string& sqlwhere2, const std::string& sqlwhere3,
                       core::Date dti, core::Date dtf, persistence::TInstrucaoSQL* parBloco)
    : d_(dados),
      fdsrelatorio(dsrelatorio),
      fcdreport(cdreport),
      fsqlwhere(sqlwhere),
      fsqlwhere2(sqlwhere2),
      fsqlwhere3(sqlwhere3),
      fdti(dti),
      fdtf(dtf),
      fparBloco(parBloco) {}

// Runs the whole preparation on a temporary object. configurar returns true on all its paths, so
// failures reach the caller as exceptions and not as false.
bool TImp_repor::run(DadosRelatorio& dados, const std::string& dsrelatorio, std::int32_t cdreport,
                     const std::string& sqlwhere, const std::string& sqlwhere2, const std::string& sqlwhere3,
                     core::Date dti, core::Date dtf, persistence::TInstrucaoSQL* parBloco) {
  try {
    return TImp_repor(dados, dsrelatorio, cdreport, sqlwhere, sqlwhere2, sqlwhere3, dti, dtf, parBloco).configurar();
  } catch (const platform::db::DbError& e) {
    // A lost connection or a cancelled query keeps its own handling; a query
    // the database refuses is the definition's fault, told in the person's words.
    if (e.kind() == platform::db::DbErrorKind::ConnectionLost || platform::db::isCancelled(e)) throw;
    throw core::ValidationError("Não foi possível montar o relatório " + std::to_string(cdreport) +
                                ": o banco de dados recusou a consulta da sua definição com o filtro desta tela. "
                                "Revise a definição do relatório ou escolha outro.");
  }
}

// Splits `parametros` into at most four pieces, each ended by '#', and puts them at :where1 to
// :where4. With "where a=1#and b=2#", :where2 becomes "and b=2"; text after the last '#' read is
// dropped.
std::string TImp_repor::substituir(const std::string& texto, const std::string& parametros) {
  std::vector<std::string> pecas;
  std::size_t p = 0;
  for (std::size_t e = parametros.find('#'); e != std::string::npos && pecas.size() < 4; e = parametros.find('#', p)) {
    pecas.push_back(parametros.substr(p, e - p));
    p = e + 1;
  }
  // Missing pieces become empty, so the index below stays valid and a marker without a piece
  // disappears from the command.
  pecas.resize(4);
  if (pecas[0].empty()) return {};
  std::string out;
  const std::string baixo = core::lowerAscii(texto);
  for (std::size_t i = 0; i < texto.size();) {
    // The lowercased copy has the same length as the text, so one index serves both; ":where"
    // without a digit from 1 to 4 stays as it is.
    if (i + 7 <= texto.size() && baixo.compare(i, 6, ":where") == 0 && texto[i + 6] >= '1' && texto[i + 6] <= '4') {
      out += pecas[texto[i + 6] - '1'];
      i += 7;
    } else {
      out += texto[i++];
    }
  }
  return out;
}

// A '#' inside a quoted literal does not count: in "ds='A#1'" it is data. A doubled quote flips
// the flag twice and leaves it unchanged.
bool TImp_repor::pecasDeParametro(const std::string& sqlwhere) {
  bool literal = false;
  for (char c : sqlwhere) {
    if (c == '\'') literal = !literal;
    else if (c == '#' && !literal) return true;
  }
  return false;
}

std::string TImp_repor::preencherParametros(const std::string& comando, const std::string& dti,
                                            const std::string& dtf, const std::string& sqlwhere,
                                            const std::string& sqlwhere2, const std::string& sqlwhere3) {
  // The command is uppercased, literals included, so that markers match in either case; inserted
  // values keep their own case.
  const std::string texto = core::upperLatin(comando);
  // The longer names first, so that ":WHERE" does not take their prefix.
  const std::pair<const char*, const std::string*> marcas[] = {
      {":DTI", &dti}, {":DTF", &dtf}, {":WHERE3", &sqlwhere3}, {":WHERE2", &sqlwhere2}, {":WHERE", &sqlwhere}};
  std::string out;
  // One pass from left to right: what is inserted goes to `out` and is not scanned again, so a
  // colon inside a condition is not taken as a marker.
  for (std::size_t i = 0; i < texto.size();) {
    if (texto[i] != ':') {
      out += texto[i++];
      continue;
    }
    bool achou = false;
    for (const auto& [marca, valor] : marcas) {
      const std::size_t n = std::char_traits<char>::length(marca);
      if (texto.compare(i, n, marca) != 0) continue;
      out += *valor;
      i += n;
      achou = true;
      break;
    }
    if (achou) continue;
    // Any other parameter: the first condition, in place of the text up to the next blank or line break.
    std::size_t fim = texto.find_first_of(" \r", i + 1);
    out += sqlwhere;
    i = fim == std::string::npos ? texto.size() : fim;
  }
  return out;
}

void TImp_repor::checarConsulta(const std::string& sql) {
  const std::string palavra = platform::db::firstKeyword(sql);
  if (palavra != "SELECT" && palavra != "WITH")
    throw core::ValidationError("O relatório só pode executar consultas (SELECT ou WITH); comando recusado: " +
                                core::trimBlanks(sql.substr(0, 80)));
}

void TImp_repor::abrirConsulta(Query& q, const std::string& sql) {
  // Checked before closing, so a refused command leaves the query as it was.
  checarConsulta(sql);
  q.close();
  q.open(sql);
}

bool TImp_repor::configurar() {
  fnulinhas = fnulinha = fnugrupolinha = fnupagina = 0;
  fcdgrupolinha.clear();
  // Without a description or any command there is nothing to open, and the report goes on with no
  // dataset set here.
  if (fdsrelatorio.empty()) return true;
  persistence::XRegistro::obter_campo_conexao(fdsrelatorio, fcdfields);
  persistence::XRegistro::getsqlcommandText(fdsrelatorio, fsql);
  if (fsql.empty()) return true;
  primeiroComando(fsql[0]);
  if (fcdfields.empty()) {
    // Commands 2 to 5 go to qry[1] to qry[4]; later ones are not run.
    for (std::size_t k = 1; k < fsql.size() && k < 5; ++k)
      abrirConsulta(*d_.qry[k], app::TXStr::StringParametro(fsql[k], fsqlwhere, false));
    lerConfiguracaoLinhas();
    if (fnulinhas >= 1) completarPaginas();
    // Page and group completion both rebuild the memory table from the first query, so when both
    // apply the group's rows replace the page's. Report 480 comes afterwards because it works on
    // the dataset `dbd1` points to by then.
    if (fnugrupolinha != 0 && !fcdgrupolinha.empty()) completarGrupos();
    if (fcdreport == 480) inadimplencia();
    // The reports whose rows a coded step reworks in the memory table (the
    // ABC curves 161 to 188 and 285 among them).
    const bool retrabalho = fcdreport == 82 || (fcdreport >= 161 && fcdreport <= 188) || fcdreport == 285 ||
                            fcdreport == 250 || fcdreport == 251 || fcdreport == 259 || fcdreport == 260;
    if (retrabalho) {
      d_.mtbl->close();
      d_.mtbl->copyFrom(*d_.qry[0]);
      d_.dbd1 = d_.mtbl;
    }
    return true;
  }
  // Detail queries: their parameters, in order, take the link fields of the first query.
  std::vector<std::string> upper;
  for (const std::string& f : fcdfields) upper.push_back(core::upperAscii(core::trimBlanks(f)));
  for (std::size_t k = 1; k < fsql.size() && k < 5; ++k) {
    Query& q = *d_.qry[k];
    checarConsulta(fsql[k]);
    q.close();
    // The text is set without opening, because the parameters must be linked to the first query
    // before the detail query runs.
    q.setSql(fsql[k]);
    const std::vector<std::string> marcas = platform::db::parseNamedParams(fsql[k]).markers;
    std::vector<std::pair<std::string, std::string>> ligacao;
    // Markers and fields pair by position, not by name: the first marker takes the first link
    // field, and the shorter list ends the pairing.
    for (std::size_t i = 0; i < marcas.size() && i < upper.size(); ++i) ligacao.emplace_back(marcas[i], upper[i]);
    q.setMaster(d_.qry[0], ligacao);
    q.open();
  }
  return true;
}

// Opens the first query in one of three ways. A block, when given, rewrites the command and takes
// precedence over '#' pieces; its result still goes through preencherParametros. The pieces path
// returns early, so the refusal of an empty result applies to the other two.
void TImp_repor::primeiroComando(const std::string& comando) {
  Query& q1 = *d_.qry[0];
  std::string sql = comando;
  if (fparBloco) {
    fparBloco->setText(sql);
    fparBloco->applyRules();
    sql = fparBloco->newText();
  } else if (pecasDeParametro(fsqlwhere)) {
    abrirConsulta(q1, substituir(sql, fsqlwhere));
    d_.dbd1 = &q1;
    return;
  }
  // The dates go in as quoted SQL literals, so the command's :DTI and :DTF need no quotes around
  // them.
  sql = preencherParametros(sql, core::quoteSql(core::sqlDate(fdti)), core::quoteSql(core::sqlDate(fdtf)), fsqlwhere,
                            fsqlwhere2, fsqlwhere3);
  abrirConsulta(q1, sql);
  d_.dbd1 = &q1;
  if (q1.isEmpty()) throw core::ValidationError("Não existem Registros para este Relatório.");
}

// Reads the line settings from optional columns of the first row; a column the query lacks takes
// its default.
void TImp_repor::lerConfiguracaoLinhas() {
  Dataset& q1 = *d_.qry[0];
  q1.first();
  auto inteiro = [&](const char* nome, int padrao) {
    const int i = q1.fieldIndex(nome);
    return i < 0 ? padrao : q1.field(i).asInteger();
  };
  fnulinhas = inteiro("nulinhas", 0);
  fnulinha = inteiro("nulinha", 1);
  // completarPaginas divides by this number, so zero or a negative value counts as one line per
  // record.
  if (fnulinha < 1) fnulinha = 1;
  fnugrupolinha = inteiro("nugrupolinha", 0);
  fnupagina = inteiro("nupagina", 0);
  const int g = q1.fieldIndex("cdgrupolinha");
  fcdgrupolinha = g < 0 ? std::string() : core::trimBlanks(q1.field(g).asString());
}

namespace {

// A blank line made from `modelo`: the values of every column, except the
// columns whose name ends with "_" (and, when `respeitaObrigatorio`, that are
// not required), which stay empty.
std::vector<core::Value> linhaEmBranco(const std::vector<core::Value>& modelo, const Dataset& ds,
                                       bool respeitaObrigatorio) {
  std::vector<core::Value> v = modelo;
  for (int i = 0; i < ds.fieldCount(); ++i) {
    const auto& def = ds.fieldDef(i);
    if (!def.name.empty() && def.name.back() == '_' && !(respeitaObrigatorio && def.required)) v[i] = core::Null{};
  }
  return v;
}

// The current row in column order, the form appendValues takes.
std::vector<core::Value> valores(const Dataset& ds) {
  std::vector<core::Value> v;
  for (int i = 0; i < ds.fieldCount(); ++i) v.push_back(ds.field(i).value());
  return v;
}

}  // namespace

// Adds blank records until the page is filled. With 20 lines per page and 6 records of 2 lines, 12
// lines are used and (20 - 12) / 2 = 4 records are added. The caller's check that fnulinhas is at
// least 1 keeps the division below from dividing by zero.
void TImp_repor::completarPaginas() {
  Query& q1 = *d_.qry[0];
  const int linhas = q1.recordCount() * fnulinha;
  int adicionar;
  if (fnulinhas < linhas) {
    // More lines than one page holds raise the target to a later page end: 45 one-line records on
    // pages of 20 give 20 * (2 + 1) = 60, so 15 are added, plus fnupagina.
    fnulinhas = fnulinhas * (linhas / fnulinhas + 1);
    adicionar = fnupagina + fnulinhas - linhas;
  } else {
    adicionar = (fnulinhas - linhas) / fnulinha;
  }
  Dataset& m = *d_.mtbl;
  m.close();
  m.copyFrom(q1);
  d_.dbd1 = &m;
  // The last record is the model, so the blank lines keep its values in the columns that are not
  // cleared.
  q1.last();
  const std::vector<core::Value> branco = linhaEmBranco(valores(q1), q1, true);
  for (int i = 0; i < adicionar; ++i) m.appendValues(branco);
  m.first();
}

void TImp_repor::completarGrupos() {
  Query& q1 = *d_.qry[0];
  Dataset& m = *d_.mtbl;
  const int coluna = q1.fieldIndex(fcdgrupolinha);
  if (coluna < 0) throw platform::db::FieldNotFound(fcdgrupolinha, "frxDBDataset1");
  // Each group, in the order of the rows, completed to nugrupolinha rows.
  std::vector<std::vector<core::Value>> linhas;
  std::vector<core::Value> ultima;
  std::string grupo;
  int contagem = 0;
  // Completes the group just read: with nugrupolinha 5, a group of 3 rows gets 2 blank ones and a
  // group of 7 gets none.
  auto fechar = [&]() {
    if (contagem == 0) return;
    std::vector<core::Value> branco = linhaEmBranco(ultima, q1, false);
    // The group column is put back even if its name ends in "_", so the blank rows still belong to
    // the group.
    branco[coluna] = ultima[coluna];
    for (; contagem < fnugrupolinha; ++contagem) linhas.push_back(branco);
  };
  for (q1.first(); !q1.eof(); q1.next()) {
    std::vector<core::Value> v = valores(q1);
    const std::string g = core::displayText(v[coluna]);
    // Groups are runs of equal values, so a value that returns later opens a new group; the query
    // has to order its rows by this column.
    if (contagem > 0 && g != grupo) {
      fechar();
      contagem = 0;
    }
    grupo = g;
    ++contagem;
    linhas.push_back(v);
    ultima = std::move(v);
  }
  // The last group has no following change of value to close it.
  fechar();
  m.close();
  m.copyStructure(q1);
  m.open();
  for (const auto& l : linhas) m.appendValues(l);
  m.first();
  d_.dbd1 = &m;
}

namespace {

// A local static is built on first use, so installing works from start-up code in any order; it
// stays empty until instalarInadimplencia sets it.
TImp_repor::Inadimplencia& figurasInadimplencia() {
  static TImp_repor::Inadimplencia f;
  return f;
}

}  // namespace

void TImp_repor::instalarInadimplencia(Inadimplencia inadimplencia) {
  figurasInadimplencia() = std::move(inadimplencia);
}

void TImp_repor::inadimplencia() {
  Dataset& q1 = *d_.dbd1;
  Dataset& m = *d_.mtbl;
  // Rows are edited here, so a query result is copied first; a table already completed with blank
  // lines is used as it is.
  if (&q1 != &m) {
    m.close();
    m.copyFrom(q1);
    d_.dbd1 = &m;
  }
  const Inadimplencia& figuras = figurasInadimplencia();
  // One step per customer: each reads the customer's titles of the period.
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, m.recordCount());
  // With no function installed the loop does not run and the columns keep the query's values.
  for (m.first(); figuras && !m.eof(); m.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    const std::optional<AtrasoCliente> a = figuras(m.field("cdcliente").asInt64(), fdti, fdtf);
    // A customer without figures keeps the row as the query brought it.
    if (!a) continue;
    m.edit();
    m.field("vlmaioratraso").setCurrency(a->maiorAtraso);
    m.field("vlmediaatraso").setCurrency(a->medioAtraso);
    m.field("vlacumulo").setCurrency(a->maiorAcumulo);
    m.field("vlmaiorfatura").setCurrency(a->maiorFatura);
    m.post();
  }
  m.first();
}

}  // namespace orvane::reports
