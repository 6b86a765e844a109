/*
 * Reads and writes the tickets and version tables of a web database for the release dialog. The
 * constructor works out from the company and login in the context whether the user belongs to the
 * staff, and equipe_ then decides which tickets are listed, read or changed and whether the
 * version tables can be edited. Query results are read by column name through small helpers, where
 * a missing column counts as empty text and an empty code as 0. Saving turns 0 back into NULL for
 * a ticket's optional codes.
 */
#include "app/classe/dialogo_release.h"

#include <set>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/controller/ibpt_update.h"
#include "fiscal/taxrules/model/tabelaibttax.h"
#include "persistence/model/instalacao.h"

namespace orvane::app {

namespace db = platform::db;

namespace {

// The match ignores case, and the first column of that name wins; -1 when there is none.
int coluna(const db::WebResult& r, std::string_view nome) {
  for (std::size_t i = 0; i < r.columns.size(); ++i)
    if (core::equalsIgnoreCase(r.columns[i].name, nome)) return static_cast<int>(i);
  return -1;
}

// The row number is not checked, so callers must stay within r.rows. Only trailing blanks are cut;
// leading ones are kept.
std::string texto(const db::WebResult& r, std::size_t linha, std::string_view nome) {
  const int c = coluna(r, nome);
  if (c < 0) return {};
  return core::trimRight(core::displayText(r.rows[linha][static_cast<std::size_t>(c)]));
}

// Empty text, text that does not start with a number and a number out of range all give 0, which
// the callers take as no code. stoll stops at the first character that does not fit, so "12x"
// gives 12.
std::int64_t inteiro(const db::WebResult& r, std::size_t linha, std::string_view nome) {
  const std::string t = texto(r, linha, nome);
  if (t.empty()) return 0;
  try {
    return std::stoll(t);
  } catch (const std::exception&) {
    return 0;
  }
}

// Zero codes are stored as NULL (no screen, no version, no task).
core::Value codigo(std::int64_t v) { return v == 0 ? core::Value(core::Null{}) : core::Value(v); }

// The columns the staff edits in each grid.
const std::vector<std::string>* colunasDe(const std::string& tabela) {
  // The first name of each list is the table's key, which GravarLinha takes with front(). The
  // lists are static, so the returned pointers stay valid. Table and column names go into the SQL
  // as text, and only names listed here get there.
  static const std::vector<std::string> tela{"cdzvtela", "nmzvtela"}, status{"cdzvstchamado", "nmzvstchamado"},
      tipo{"cdzvtpchamado", "nmzvtpchamado"},
      versao{"cdzvversao", "nuversao", "cdzvstversao", "ts", "tsdisponivel", "boobrigatorio"};
  if (tabela == "zvtela") return &tela;
  if (tabela == "zvstchamado") return &status;
  if (tabela == "zvtpchamado") return &tipo;
  if (tabela == "zvversao") return &versao;
  return nullptr;
}

std::vector<std::string> logins(const std::string& lista) {
  std::vector<std::string> out;
  std::string atual;
  // The added ";" closes the last entry. "ana; bia,,Rui" gives ANA, BIA and RUI: blanks around a
  // name are cut and empty entries dropped.
  for (char c : lista + ";") {
    if (c == ';' || c == ',') {
      atual = core::trimBlanks(atual);
      if (!atual.empty()) out.push_back(core::upperAscii(atual));
      atual.clear();
    } else {
      atual += c;
    }
  }
  return out;
}

}  // namespace

// Staff mode needs both the supplier's company name and a login from the team's list. The
// parameter has been moved from by the time the body runs, so the body reads ctx_.
TControllerDialogoRelease::TControllerDialogoRelease(db::WebConnection& consite, ContextoRelease contexto)
    : consite_(consite), ctx_(std::move(contexto)) {
  const std::string fornecedor = core::trimBlanks(persistence::installationSetting(kSettingRazaoSocialFornecedor));
  // An empty setting is ruled out first, because a context without a company name, as
  // ContextoSessao returns when there is no session, would otherwise equal it.
  if (!fornecedor.empty() && core::equalsIgnoreCase(core::trimBlanks(ctx_.rzsocial), fornecedor)) {
    for (const std::string& l : logins(persistence::installationSetting(kSettingLoginsEquipe)))
      if (l == core::upperAscii(core::trimBlanks(ctx_.usulogin))) equipe_ = true;
  }
}

ContextoRelease TControllerDialogoRelease::ContextoSessao() {
  ContextoRelease c;
  if (TSessao* s = TSessao::instance()) {
    c.cnpj = s->empresa.nucnpj;
    c.rzsocial = s->empresa.rzsocial;
    c.nmempresa = s->empresa.nmempresa;
    c.usulogin = s->usuario.usulogin;
    c.cduf = s->empresa.cduf;
  }
  return c;
}

// Each label is the version number, " - " and the availability, or the status name while
// tsdisponivel is empty. VersaoDoNo takes the number back out, so the separator must stay the same
// in both.
std::vector<std::string> TControllerDialogoRelease::NosVersao() {
  const db::WebResult r = consite_.query(
      "SELECT zvversao.nuversao,zvversao.tsdisponivel,zvstversao.nmzvstversao FROM zvversao left join zvstversao on "
      "zvstversao.cdzvstversao=zvversao.cdzvstversao ORDER BY zvversao.NUVERSAO desc");
  std::vector<std::string> nos;
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const std::string disponivel = texto(r, i, "tsdisponivel");
    nos.push_back(texto(r, i, "nuversao") + " - " + (disponivel.empty() ? texto(r, i, "nmzvstversao") : disponivel));
  }
  return nos;
}

std::string TControllerDialogoRelease::VersaoDoNo(const std::string& t) {
  // Cuts at the first separator, so one inside the status name does no harm: "3.2 - Em teste -
  // interno" gives "3.2". Text without a separator is returned whole.
  const auto p = t.find(" - ");
  return p == std::string::npos ? t : t.substr(0, p);
}

// Completes a select with the company condition and the order, so the text passed in must end
// before any "order by" and must name zvchamado.
db::WebResult TControllerDialogoRelease::chamados(const std::string& sql, db::Params params) {
  // Outside staff mode a list holds the company's own tickets only.
  if (equipe_) return consite_.query(sql + " order by zvchamado.cdzvchamado", params);
  // Looks for a lower-case " where " with a blank on each side. A caller's condition with an "or"
  // at its top level would need parentheses, since the added "and" binds tighter.
  const std::string cond = sql.find(" where ") == std::string::npos ? " where " : " and ";
  params.add("cnpj", ctx_.cnpj);
  return consite_.query(sql + cond + "zvchamado.cnpj=:cnpj order by zvchamado.cdzvchamado", params);
}

db::WebResult TControllerDialogoRelease::ChamadosDaEmpresa() {
  // Keeps to the context's company in staff mode too, unlike the lists that go through chamados.
  return consite_.query("select * from zvchamado where cnpj=:cnpj order by cdzvchamado", {{"cnpj", ctx_.cnpj}});
}

db::WebResult TControllerDialogoRelease::ChamadosEmAberto() {
  return chamados("select zvchamado.* from zvchamado where not cdzvstchamado in (2,6)", {});
}

// A ticket without a version stays in the join with a NULL nuversao, which equals nothing, so the
// condition drops it.
db::WebResult TControllerDialogoRelease::ChamadosDaVersao(const std::string& nuversao) {
  return chamados(
      "select zvchamado.* from zvchamado left join zvversao on zvversao.cdzvversao=zvchamado.cdzvversao "
      "where zvversao.nuversao=:nuversao",
      {{"nuversao", nuversao}});
}

db::WebResult TControllerDialogoRelease::Tipos() { return consite_.query("SELECT * FROM zvtpchamado order by nmzvtpchamado"); }
db::WebResult TControllerDialogoRelease::Status() { return consite_.query("SELECT * FROM zvstchamado order by nmzvstchamado"); }
db::WebResult TControllerDialogoRelease::Telas() { return consite_.query("SELECT * FROM zvtela order by nmzvtela"); }
db::WebResult TControllerDialogoRelease::Versoes() { return consite_.query("SELECT * FROM zvversao order by nuversao desc"); }
db::WebResult TControllerDialogoRelease::StatusVersao() { return consite_.query("SELECT * FROM zvstversao"); }
db::WebResult TControllerDialogoRelease::Clientes() {
  // Outside staff mode the result has neither rows nor columns, and no query is made.
  if (!equipe_) return {};
  return consite_.query("SELECT cnpj,nome FROM clientes order by nome");
}

Chamado TControllerDialogoRelease::Novo() {
  Chamado c;
  c.cdzvtpchamado = 1;
  c.cdzvstchamado = 1;
  return c;
}

// A code that is not found and a ticket of another company both return the untouched Chamado, so
// the caller cannot tell them apart.
Chamado TControllerDialogoRelease::Ler(std::int64_t cd) {
  Chamado c;
  const db::WebResult r = consite_.query("select * from zvchamado where cdzvchamado=:cdzvchamado", {{"cdzvchamado", cd}});
  if (r.rows.empty()) return c;
  // Outside staff mode another company's ticket is not read.
  if (!equipe_ && texto(r, 0, "cnpj") != ctx_.cnpj) return c;
  c.cdzvchamado = inteiro(r, 0, "cdzvchamado");
  c.cdzvtpchamado = static_cast<std::int32_t>(inteiro(r, 0, "cdzvtpchamado"));
  c.cdzvstchamado = static_cast<std::int32_t>(inteiro(r, 0, "cdzvstchamado"));
  c.cdzvtela = static_cast<std::int32_t>(inteiro(r, 0, "cdzvtela"));
  c.cdzvversao = static_cast<std::int32_t>(inteiro(r, 0, "cdzvversao"));
  c.cdtarefa = static_cast<std::int32_t>(inteiro(r, 0, "cdtarefa"));
  c.cnpj = texto(r, 0, "cnpj");
  c.dszvchamado = texto(r, 0, "dszvchamado");
  return c;
}

// Inserts when cdzvchamado is 0 and updates otherwise. It changes the caller's object: cnpj may be
// replaced, and a new ticket receives its key.
std::int64_t TControllerDialogoRelease::Gravar(Chamado& c) {
  if (core::trimBlanks(c.dszvchamado).empty())
    throw core::ValidationError("Descrição do chamado é um campo obrigatório.", "memdszvchamado");
  // Staff may save a ticket for another company, and a blank cnpj falls back to their own. For
  // everyone else the value given is overwritten.
  if (!equipe_ || c.cnpj.empty()) c.cnpj = ctx_.cnpj;
  db::Params p{{"cdzvtpchamado", codigo(c.cdzvtpchamado)}, {"cdzvstchamado", codigo(c.cdzvstchamado)},
               {"cdzvtela", codigo(c.cdzvtela)},           {"cdzvversao", codigo(c.cdzvversao)},
               {"cdtarefa", codigo(c.cdtarefa)},           {"cnpj", c.cnpj},
               {"dszvchamado", c.dszvchamado}};
  if (c.cdzvchamado == 0) {
    consite_.execute(
        "insert into zvchamado (cdzvtpchamado, cdzvstchamado, cdzvtela, cdzvversao, cdtarefa, cnpj, dszvchamado) "
        "values (:cdzvtpchamado, :cdzvstchamado, :cdzvtela, :cdzvversao, :cdtarefa, :cnpj, :dszvchamado)",
        p);
    // Read straight after the insert, before another statement on this connection can change it.
    // With the key kept in c, a second save updates the same ticket.
    c.cdzvchamado = consite_.lastInsertId();
    return c.cdzvchamado;
  }
  p.add("cdzvchamado", c.cdzvchamado);
  std::string sql =
      "update zvchamado set cdzvtpchamado=:cdzvtpchamado, cdzvstchamado=:cdzvstchamado, cdzvtela=:cdzvtela, "
      "cdzvversao=:cdzvversao, cdtarefa=:cdtarefa, cnpj=:cnpj, dszvchamado=:dszvchamado where cdzvchamado=:cdzvchamado";
  // c.cnpj was set above and says nothing about who owns the stored row. The extra condition tests
  // the row itself, so an update aimed at another company's ticket matches nothing.
  if (!equipe_) {
    sql += " and cnpj=:proprio";
    p.add("proprio", ctx_.cnpj);
  }
  consite_.execute(sql, p);
  return c.cdzvchamado;
}

// Outside staff mode, statuses 2, 3 and 4 lock the ticket even while novoVisivel is true: status 1
// can then be edited, status 3 cannot.
bool TControllerDialogoRelease::PodeEditar(bool novoVisivel, std::int32_t st) const {
  if (equipe_) return true;
  return novoVisivel && st != 2 && st != 3 && st != 4;
}

// Updates the row whose key is given and exists; otherwise inserts one. Returns the row's key. The
// checks on user, table and columns all come before the first statement, so a refused call writes
// nothing.
std::int64_t TControllerDialogoRelease::GravarLinha(const std::string& tabela,
                                                    const std::vector<std::pair<std::string, core::Value>>& valores) {
  if (!equipe_) throw core::ValidationError("Somente a equipe do fornecedor altera os dados da versão.");
  const std::vector<std::string>* cols = colunasDe(tabela);
  if (!cols) throw std::invalid_argument("tabela desconhecida: " + tabela);
  const std::string& chave = cols->front();
  std::int64_t cd = 0;
  db::Params p;
  std::string nomes, marcas, sets;
  bool obrigatorio = false;
  // Builds the insert and update texts side by side. For nuversao and ts, nomes is "nuversao,ts",
  // marcas is ":nuversao,:ts" and sets is "nuversao=:nuversao,ts=:ts". The key stays out of all
  // three.
  for (const auto& [nome, valor] : valores) {
    const std::string n = core::lowerAscii(nome);
    bool conhecida = false;
    for (const std::string& c : *cols) conhecida = conhecida || c == n;
    if (!conhecida) throw std::invalid_argument("coluna desconhecida: " + nome);
    if (n == chave) {
      if (!core::isNull(valor)) cd = std::stoll(core::displayText(valor));
      continue;
    }
    obrigatorio = obrigatorio || n == "boobrigatorio";
    nomes += (nomes.empty() ? "" : ",") + n;
    marcas += (marcas.empty() ? ":" : ",:") + n;
    sets += (sets.empty() ? "" : ",") + n + "=:" + n;
    p.add(n, valor);
  }
  // With no column besides the key there is nothing to write, and the key comes back as given, or
  // 0.
  if (nomes.empty()) return cd;
  // A key of 0 skips the lookup. A key that is not in the table leads to an insert under that same
  // key.
  const bool existe =
      cd != 0 &&
      !consite_.query("select " + chave + " from " + tabela + " where " + chave + "=:cd", {{"cd", cd}}).rows.empty();
  if (existe) {
    p.add("cd", cd);
    consite_.execute("update " + tabela + " set " + sets + " where " + chave + "=:cd", p);
    return cd;
  }
  // Only an insert gets the default "N". A column that was passed, even with a null value, counts
  // as given and is left alone.
  if (tabela == "zvversao" && !obrigatorio) {
    nomes += ",boobrigatorio";
    marcas += ",:boobrigatorio";
    p.add("boobrigatorio", std::string("N"));
  }
  // A chosen key goes in front of both lists, giving "cdzvtela,nmzvtela" and ":cd,:nmzvtela".
  // Without one the column is left out, and the key is the one lastInsertId reports.
  if (cd != 0) {
    nomes = chave + "," + nomes;
    marcas = ":cd," + marcas;
    p.add("cd", cd);
  }
  consite_.execute("insert into " + tabela + " (" + nomes + ") values (" + marcas + ")", p);
  return cd != 0 ? cd : consite_.lastInsertId();
}

// False also when no version could be obtained from the web database, not only when the local
// table is behind.
bool TControllerDialogoRelease::VersaoIBTTaxAtualizada() {
  fiscal::TVersaoIbttax v;
  if (!fiscal::TModelversaoibttax::UltimaVersaoWeb(consite_, v)) return false;
  return fiscal::TModelversaoibttax::versaoatualizada(v.nmversaoibttax);
}

std::int32_t TControllerDialogoRelease::UltimaVersaoIBTTax() {
  fiscal::TVersaoIbttax v;
  // 0 stands for no version obtained.
  if (!fiscal::TModelversaoibttax::UltimaVersaoWeb(consite_, v)) return 0;
  return v.cdversaoibttax;
}

bool TControllerDialogoRelease::AtualizarTabelaIbttax(core::Interaction& person) {
  return fiscal::updateIbptTable(person, consite_, ctx_.cduf);
}

}  // namespace orvane::app
