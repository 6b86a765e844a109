/*
 * Builds the SQL of the customer and supplier searches and runs their quick list. For the quick
 * list, ConsultarSimples takes a statement from SqlSimples, which fills the condition into a fixed
 * SELECT, and opens simples_ with it. The criteria search is given in pieces: SelectBase hands out
 * SelectNormal, and Criterios appends conditions to the WHERE text it receives. Lookups and
 * periods are declared in the constructors and added by name in Criterios, so the two lists must
 * agree. Joins to optional tables go through montar, which asks the database catalogue once and
 * shares the remembered answer between all searches.
 */
#include "ui/search/controller/localizar_cliente.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "core/text.h"
#include "persistence/rotina/interbase.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

namespace {

// A telephone filter is added only when the typed text holds a digit.
bool temDigito(const std::string& texto) {
  // An input mask left unfilled, such as "(  ) -", gives false just as an empty text does; "(11"
  // gives true.
  return std::any_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The company code as digits, ready to be joined into a statement without quotes.
std::string empresa() { return std::to_string(persistence::session().cdempresa()); }

// The condition in place of the place holder, as plain text (never a format).
std::string colocar(std::string sql, const std::string& marca, const std::string& condicao) {
  // Just the first marker is replaced and the inserted text is not scanned again, so a "%" typed
  // in a name stays as it is. The search is case-sensitive: "%S" and "%s" are different markers.
  // Without the marker the statement comes back unchanged, that is, without the condition.
  const std::size_t p = sql.find(marca);
  return p == std::string::npos ? sql : sql.replace(p, marca.size(), condicao);
}

// The right side of a LIKE, with the typed text as a literal. D'AVILA gives " like '%D''AVILA%'"
// with `contem` and " like 'D''AVILA%'" without. An empty text with `contem` gives '%%', which
// matches any name that is not null.
std::string like(const std::string& nome, bool contem) {
  std::string q = core::quoteSql(nome);  // 'text' with quotes doubled
  // The outer quotes come off so that the wildcards can go inside the literal; the doubled quotes
  // within the text stay.
  q = q.substr(1, q.size() - 2);
  return (contem ? " like '%" : " like '") + q + "%'";
}

// A SELECT whose joins to tables this database does not have yet are left out,
// their columns read as NULL under the same names.
struct Coluna {
  // Copied into the SELECT as written, so it may carry its own alias or even several columns
  // separated by commas.
  const char* expressao;
  const char* nome;    // the result name when the table is missing
  const char* tabela;  // null: the main table
};
// A join and the table that decides whether it is used. `tabela` must name the same table as the
// columns that read from it, so that join and columns are kept or dropped together.
struct Juncao {
  const char* tabela;
  const char* texto;
};
// Which of these tables the database has, in one look at its catalogue,
// remembered per database: the statements are built again at every requery of
// the type-ahead, on the screen thread.
std::set<std::string> existentes(const std::vector<Coluna>& colunas, const std::vector<Juncao>& juncoes) {
  // The catalogue holds unquoted names in upper case, so the names are raised before comparing.
  // The set also removes repeats: a table that feeds two columns and a join is asked for once.
  std::set<std::string> pedidas;
  for (const Coluna& c : colunas)
    if (c.tabela) pedidas.insert(core::upperLatin(c.tabela));
  for (const Juncao& j : juncoes) pedidas.insert(core::upperLatin(j.tabela));
  std::set<std::string> out;
  // Without names the statement below would end in "in ()", which is not valid SQL.
  if (pedidas.empty()) return out;
  // Shared by all callers for the life of the process. Entries are never dropped, so a table
  // created while the program runs is noticed only after a restart.
  static std::mutex mutex;
  static std::map<std::string, std::set<std::string>> vistas;
  // The set is sorted, so the same tables give the same key in whatever order they were listed,
  // for example the database followed by "|INDIEDEST|MUNICIPIO|STCLIENTE|TPCLIENTE|UF".
  std::string chave = persistence::session().confire().settings().database;
  for (const std::string& t : pedidas) chave += "|" + t;
  {
    // The lock covers the map and not the query below, so a slow catalogue read does not hold up
    // other threads. Two threads may then both miss and both ask; the later one simply stores its
    // answer over the first.
    std::lock_guard<std::mutex> l(mutex);
    if (auto it = vistas.find(chave); it != vistas.end()) return it->second;
  }
  std::string sql = "select rdb$relation_name from rdb$relations where rdb$relation_name in (";
  db::Params p;
  int i = 0;
  // One named parameter per table. `i` is already raised when the comma is chosen, so the first
  // round adds ":t0" and the second ",:t1".
  for (const std::string& t : pedidas) {
    const std::string n = "t" + std::to_string(i++);
    sql += (i > 1 ? ",:" : ":") + n;
    p.add(n, t);
  }
  sql += ")";
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  // The catalogue's name column is fixed width and padded with blanks; untrimmed, its names would
  // never equal the ones looked up in montar.
  st.execute();
  while (st.fetch()) out.insert(core::trimBlanks(st.asString(0)));
  st.closeCursor();
  tr.commit();
  // Reached only after the read succeeded: an exception above leaves nothing remembered, and the
  // next call asks again.
  std::lock_guard<std::mutex> l(mutex);
  vistas[chave] = out;
  return out;
}

// Puts together "SELECT columns FROM table joins" and stops there, so that the caller can add its
// condition and order. Columns keep their position and result name whether or not their table
// exists, so readers of the list need no second case.
std::string montar(const std::vector<Coluna>& colunas, const char* de, const std::vector<Juncao>& juncoes) {
  const std::set<std::string> tem = existentes(colunas, juncoes);
  auto existe = [&tem](const char* t) { return tem.count(core::upperLatin(t)) > 0; };
  std::string sql = "SELECT ";
  bool primeira = true;
  for (const Coluna& c : colunas) {
    if (!primeira) sql += ",";
    primeira = false;
    // Without the table stcliente, "STCLIENTE.NUCOR" becomes "cast(null as varchar(100)) NUCOR"
    // and the loop below leaves out its join.
    if (c.tabela && !existe(c.tabela))
      sql += std::string("cast(null as varchar(100)) ") + c.nome;
    else
      sql += c.expressao;
  }
  sql += std::string(" FROM ") + de;
  // The joins keep the order of the list, so one that refers to another joined table would have to
  // come after it, and would fail where that table is missing. The lists here refer to the main
  // table alone.
  for (const Juncao& j : juncoes)
    if (existe(j.tabela)) sql += std::string(" ") + j.texto;
  return sql;
}

}  // namespace

// The marker stands between the joins and the ORDER BY, where the WHERE belongs. Both document
// numbers are read through coalesce because in SQL a null joined to a text gives null: a customer
// with just one of them would otherwise show none.
std::string TLocalizarClienteSql::MontarConsultaSimples() {
  return montar({{"CLIENTE.CDCLIENTE", "", nullptr},
                 {"CLIENTE.NMCLIENTE", "", nullptr},
                 {"CLIENTE.RZSOCIAL", "", nullptr},
                 {"cliente.email", "", nullptr},
                 {"TPCLIENTE.NMTPCLIENTE", "NMTPCLIENTE", "tpcliente"},
                 {"coalesce(CLIENTE.NUCPF,'')||coalesce(CLIENTE.NUCNPJ,'') NUCNPJCPF", "", nullptr},
                 {"CLIENTE.NUFONE1", "", nullptr},
                 {"STCLIENTE.NUCOR", "NUCOR", "stcliente"},
                 {"iif(CLIENTE.tppessoa = 'J', 'JURIDICA', 'FISICA') nmtppessoa", "", nullptr},
                 {"INDIEDEST.NMINDIEDEST", "NMINDIEDEST", "indiedest"},
                 {"MUNICIPIO.NMMUNICIPIO", "NMMUNICIPIO", "municipio"},
                 {"UF.SGUF", "SGUF", "uf"},
                 {"STCLIENTE.NMSTCLIENTE", "NMSTCLIENTE", "stcliente"}},
                "CLIENTE",
                {{"indiedest", "LEFT JOIN INDIEDEST ON INDIEDEST.CDINDIEDEST=CLIENTE.CDINDIEDEST"},
                 {"tpcliente", "LEFT JOIN TPCLIENTE ON TPCLIENTE.CDTPCLIENTE=CLIENTE.CDTPCLIENTE and "
                               "TPCLIENTE.cdempresa=CLIENTE.cdempresa"},
                 {"stcliente", "LEFT JOIN STCLIENTE ON STCLIENTE.CDSTCLIENTE=CLIENTE.CDSTCLIENTE and "
                               "STCLIENTE.cdempresa=CLIENTE.cdempresa"},
                 {"municipio", "LEFT JOIN MUNICIPIO ON MUNICIPIO.CDMUNICIPIO=CLIENTE.CDMUNICIPIO"},
                 {"uf", "LEFT JOIN UF ON UF.CDUF=CLIENTE.CDUF"}}) +
         " %S ORDER BY CLIENTE.NMCLIENTE";
}

std::string TLocalizarClienteSql::CondicaoSimples(const std::string& coluna, const std::string& nome, bool contem) {
  // Anything other than exactly "rzsocial" means the trade name, so the caller's text never enters
  // the statement as a column name. For company 3, "ANA" as a prefix gives "where
  // cliente.cdempresa=3 and CLIENTE.nmcliente like 'ANA%'".
  const std::string c = coluna == "rzsocial" ? "rzsocial" : "nmcliente";
  return "where cliente.cdempresa=" + empresa() + " and CLIENTE." + c + like(nome, contem);
}

// The list is always ordered by the trade name. A prefix of the legal name
// reads its rows through the legal name's index; ordering by the bare trade
// name column would make Firebird walk the trade name's index instead and test
// every row of the company, so the order is written as an expression of the
// same text and collation (the same order, sorted after the lookup).
static std::string ordemSimples(std::string sql, const std::string& ordem, const std::string& coluna, bool contem) {
  // The trade name's own prefix search gains from that index, and a text searched anywhere cannot
  // be looked up by its beginning, so both keep the plain order. `ordem` must repeat the
  // statement's ORDER BY letter for letter, or colocar finds nothing to change.
  if (coluna != "rzsocial" || contem) return sql;
  return colocar(std::move(sql), ordem, ordem + "||''");
}

std::string TLocalizarClienteSql::ConsultaSimples(const std::string& coluna, const std::string& nome, bool contem) {
  // With `contem` an empty name does go on, and lists the company's customers that have a name in
  // that column.
  if (!contem && nome.empty()) return {};
  return ordemSimples(colocar(MontarConsultaSimples(), "%S", CondicaoSimples(coluna, nome, contem)),
                      "ORDER BY CLIENTE.NMCLIENTE", coluna, contem);
}

// Has no marker, unlike the quick list's SELECT: the condition and the order follow after its end.
// The left joins keep a customer whose lookup codes are empty or match nothing.
std::string TLocalizarClienteSql::SelectNormal() {
  return montar({{"CLIENTE.CDCLIENTE", "", nullptr},
                 {"CLIENTE.NMCLIENTE", "", nullptr},
                 {"CLIENTE.RZSOCIAL", "", nullptr},
                 {"CLIENTE.DSENDERECO", "", nullptr},
                 {"RMATIVIDADE.NMRMATIVIDADE", "NMRMATIVIDADE", "rmatividade"},
                 {"CLIENTE.DSNUMERO", "", nullptr},
                 {"CLIENTE.NMBAIRRO", "", nullptr},
                 {"MUNICIPIO.NMMUNICIPIO", "NMMUNICIPIO", "municipio"},
                 {"UF.SGUF", "SGUF", "uf"},
                 {"CLIENTE.NUCEP", "", nullptr},
                 {"CLIENTE.nufone1", "", nullptr},
                 {"CLIENTE.TPPESSOA", "", nullptr},
                 {"CLIENTE.NUCXPOSTAL", "", nullptr},
                 {"CLIENTE.NUCNPJ", "", nullptr},
                 {"CLIENTE.NUCPF", "", nullptr},
                 {"CLIENTE.NUINSCEST", "", nullptr},
                 {"CLIENTE.NUCNTCONTABIL", "", nullptr},
                 {"cliente.email", "", nullptr},
                 {"CONTRATO.NMCONTRATO", "NMCONTRATO", "contrato"},
                 {"TPCLIENTE.NMTPCLIENTE", "NMTPCLIENTE", "tpcliente"},
                 {"TPCLIENTEMENSALIDADE.NMTPCLIENTEMENSALIDADE", "NMTPCLIENTEMENSALIDADE", "tpclientemensalidade"},
                 {"TPCLIENTECOMPRA.NMTPCLIENTECOMPRA", "NMTPCLIENTECOMPRA", "tpclientecompra"},
                 {"STCLIENTE.NUCOR", "NUCOR", "stcliente"},
                 {"STCLIENTE.NMSTCLIENTE", "NMSTCLIENTE", "stcliente"}},
                "CLIENTE",
                {{"uf", "LEFT JOIN UF ON UF.CDUF=CLIENTE.CDUF"},
                 {"municipio", "LEFT JOIN MUNICIPIO ON MUNICIPIO.CDMUNICIPIO=CLIENTE.CDMUNICIPIO"},
                 {"rmatividade", "LEFT JOIN RMATIVIDADE ON RMATIVIDADE.CDRMATIVIDADE=CLIENTE.CDRMATIVIDADE and "
                                 "RMATIVIDADE.cdempresa=CLIENTE.cdempresa"},
                 {"tpcliente", "LEFT JOIN TPCLIENTE ON TPCLIENTE.CDTPCLIENTE=CLIENTE.CDTPCLIENTE and "
                               "TPCLIENTE.cdempresa=CLIENTE.cdempresa"},
                 {"tpclientecompra", "LEFT JOIN TPCLIENTECOMPRA ON "
                                     "TPCLIENTECOMPRA.CDTPCLIENTECOMPRA=CLIENTE.CDTPCLIENTECOMPRA and "
                                     "TPCLIENTECOMPRA.cdempresa=CLIENTE.cdempresa"},
                 {"tpclientemensalidade", "LEFT JOIN TPCLIENTEMENSALIDADE ON "
                                          "TPCLIENTEMENSALIDADE.CDTPCLIENTEMENSALIDADE=CLIENTE.CDTPCLIENTEMENSALIDADE "
                                          "and TPCLIENTEMENSALIDADE.cdempresa=CLIENTE.cdempresa"},
                 {"contrato", "LEFT JOIN CONTRATO ON CONTRATO.CDCONTRATO=CLIENTE.CDCONTRATO and "
                              "CONTRATO.cdempresa=CLIENTE.cdempresa"},
                 {"stcliente", "LEFT JOIN STCLIENTE ON STCLIENTE.CDSTCLIENTE=CLIENTE.CDSTCLIENTE and "
                               "STCLIENTE.cdempresa=CLIENTE.cdempresa"}});
}

// A fixed text that does not pass through montar, so MUNICIPIO and UF must exist in the database.
// Its marker is the lower-case "%s", the spelling ConsultaSimples looks for.
std::string TLocalizarFornecedorSql::MontarConsultaSimples() {
  return "SELECT CDFORNECEDOR,NMFORNECEDOR,RZSOCIAL,coalesce(NUCPF,'')||coalesce(NUCNPJ,'') NUCNPJCPF,NUFONE1,"
         "MUNICIPIO.NMMUNICIPIO,UF.SGUF FROM FORNECEDOR LEFT JOIN MUNICIPIO ON "
         "MUNICIPIO.CDMUNICIPIO=FORNECEDOR.CDMUNICIPIO LEFT JOIN UF ON UF.CDUF=FORNECEDOR.CDUF %s ORDER BY NMFORNECEDOR";
}

std::string TLocalizarFornecedorSql::ConsultaSimples(const std::string& coluna, const std::string& nome, bool contem) {
  if (!contem && nome.empty()) return {};
  // The reduced name is used both in the condition and for the choice of the order, so the two
  // cannot disagree on an unknown `coluna`.
  const std::string c = coluna == "rzsocial" ? "rzsocial" : "nmfornecedor";
  return ordemSimples(
      colocar(MontarConsultaSimples(), "%s", "where cdempresa=" + empresa() + " and " + c + like(nome, contem)),
      "ORDER BY NMFORNECEDOR", c, contem);
}

// The join to fornecedortpfornecimento feeds no column: it is there so that the supply type
// criterion has a table to test.
std::string TLocalizarFornecedorSql::SelectNormal() {
  return montar({{"FORNECEDOR.CDFORNECEDOR,FORNECEDOR.NMFORNECEDOR,FORNECEDOR.RZSOCIAL,FORNECEDOR.DSENDERECO,"
                  "FORNECEDOR.DSNUMERO,FORNECEDOR.NMBAIRRO,FORNECEDOR.NUINSCEST,MUNICIPIO.NMMUNICIPIO,UF.SGUF,"
                  "FORNECEDOR.NUCEP,FORNECEDOR.NUCNPJ,FORNECEDOR.NUCPF,FORNECEDOR.TPPESSOA,FORNECEDOR.DTCADASTRO,"
                  "fornecedor.NUCNTCONTABIL",
                  "", nullptr}},
                "FORNECEDOR",
                {{"municipio", "LEFT JOIN MUNICIPIO ON MUNICIPIO.CDMUNICIPIO=FORNECEDOR.CDMUNICIPIO"},
                 {"fornecedortpfornecimento",
                  "left join fornecedortpfornecimento on fornecedortpfornecimento.cdempresa=FORNECEDOR.cdempresa and "
                  "fornecedortpfornecimento.cdfornecedor=FORNECEDOR.cdfornecedor"},
                 {"uf", "LEFT JOIN UF ON UF.CDUF=FORNECEDOR.CDUF"}});
}

// ---------------------------------------------------------------- the models

TLocalizarPessoaBase::TLocalizarPessoaBase(db::Connection& connection, const std::string& tabela)
    : TLocalizarBase(connection, tabela, core::lowerAscii(tabela)), simples_(std::make_unique<TListaParalela>(connection)) {
  TRegistro::SetQueryLocalizar(*simples_, true);
}

TLocalizarPessoaBase::~TLocalizarPessoaBase() = default;

// Builds the text and runs nothing. Any table other than "cliente" takes the supplier's
// statements, so a third kind of partner would need a branch here.
std::string TLocalizarPessoaBase::SqlSimples(const std::string& coluna, const std::string& nome, bool contem) const {
  return cliente() ? TLocalizarClienteSql::ConsultaSimples(coluna, nome, contem)
                   : TLocalizarFornecedorSql::ConsultaSimples(coluna, nome, contem);
}

TPalavrasBusca TLocalizarPessoaBase::PalavrasSimples(const std::string& coluna) const {
  TPalavrasBusca b;
  b.tabela = tabela();
  // Chooses prefix and folding together: for a customer's trade name the result is "nm" with
  // folding on and "FROM CLIENTE", for the legal name "rz" with folding off.
  const bool legal = coluna == "rzsocial";
  b.prefixo = legal ? "rz" : "nm";
  b.dobra = !legal;  // the legal name is compared as written
  b.alias = cliente() ? "CLIENTE" : "FORNECEDOR";
  b.de = "FROM " + b.alias;
  return b;
}

bool TLocalizarPessoaBase::ConsultarSimples(const std::string& coluna, const std::string& nome, bool contem) {
  const std::string sql = SqlSimples(coluna, nome, contem);
  // Tested before the list is closed, so that an empty prefix leaves the rows on screen as they
  // are.
  if (sql.empty()) return false;
  simples_->close();
  simples_->setSql(sql);
  simples_->open();
  return true;
}

void TLocalizarPessoaBase::AtualizarSimples() {
  if (!simples_->active()) return;
  // Copied before the list is closed and its statement set again. It is the last statement run,
  // not one built from what is typed now.
  const std::string sql = simples_->sql();
  simples_->close();
  simples_->setSql(sql);
  simples_->open();
}

// The field name follows from the table: "cdcliente" or "cdfornecedor". The tests run from left to
// right, so a closed list is not asked for its rows, and a list without that field also gives 0.
std::int64_t TLocalizarPessoaBase::CodigoDe(db::Query& lista) const {
  const std::string k = "cd" + tabela();
  if (!lista.active() || lista.isEmpty() || !lista.hasField(k)) return 0;
  return lista.field(k).asInt64();
}

// A new lookup or period needs two entries: its declaration here and its name in Criterios, where
// the lookup of table "uf" is called "cduf".
TLocalizarCliente::TLocalizarCliente(db::Connection& connection) : TLocalizarPessoaBase(connection, "cliente") {
  for (const char* t : {"uf", "stcliente", "contrato", "tpclientemensalidade", "tpcliente", "tpclientecompra",
                        "rmatividade", "representante", "municipio", "indiedest"})
    DeclararLookup(t);
  for (const char* c : {"dtconsultaspc", "dtcadastro", "dtcadastrosocio", "dtnascimento", "dtdesfiliacao"})
    DeclararPeriodo(c);
}

void TLocalizarCliente::Criterios(std::string& w) const {
  const Textos& c = textos;
  const std::string& a = alias();
  // The lookups, then the names, the address, the phone, the state
  // registration, the periods and the person, as the dialog has always asked.
  for (const char* n : {"cduf", "cdstcliente", "cdcontrato", "cdtpclientemensalidade", "cdtpcliente",
                        "cdtpclientecompra", "cdrmatividade", "cdrepresentante", "cdmunicipio", "cdindiedest"})
    AdicionarCriterio(n, w);
  // The two names follow their own `Contem` flags; address and district have no such choice.
  AdicionarFiltroLike(c.nmcliente, a, "nmcliente", w, 0, c.nmclienteContem);
  AdicionarFiltroLike(c.rzsocial, a, "rzsocial", w, 0, c.rzsocialContem);
  AdicionarFiltroLike(c.dsendereco, a, "dsendereco", w, 0, true);
  AdicionarFiltroLike(c.nmbairro, a, "nmbairro", w, 0, true);
  // One typed number is tried on three columns, handed over as a list separated by line breaks.
  if (temDigito(c.fone)) AdicionarFiltroTelefone(c.fone, a, "nufone1\nnufone2\nnufone3", w, 0);
  AdicionarFiltroTextoIgual(c.nuinscest, a, "nuinscest", w, 0);
  for (const char* n : {"dtconsultaspc", "dtcadastro", "dtcadastrosocio", "dtnascimento", "dtdesfiliacao"})
    AdicionarCriterio(n, w);
  AdicionarFiltroPessoa(c.tppessoa, c.documento, a, w, 0);
  // A start alone means that one customer: 10 and 0 give "between 10 and 10", 10 and 20 give the
  // range. Without a start above 0 the end is ignored.
  if (c.cdclientei > 0)
    w += "and cliente.cdcliente between " + std::to_string(c.cdclientei) + " and " +
         std::to_string(c.cdclientef == 0 ? c.cdclientei : c.cdclientef) + " ";
}

TLocalizarFornecedor::TLocalizarFornecedor(db::Connection& connection)
    : TLocalizarPessoaBase(connection, "fornecedor") {
  // The supply type is not a column of the supplier but of the joined table, hence the alias given
  // as last argument.
  DeclararLookup("tpfornecimento", "cdtpfornecimento", "cdtpfornecimento", "fornecedortpfornecimento");
  for (const char* t : {"tpfornecedor", "clfornecedor", "municipio", "uf"}) DeclararLookup(t);
  DeclararPeriodo("dtcadastro");
}

// The code comes first, so the remaining columns matter only between rows with the same code.
// MUNICIPIO and UF are named here too and rely on the joins of SelectNormal.
std::string TLocalizarFornecedor::OrderBy() const {
  return "Order by FORNECEDOR.CDFORNECEDOR,FORNECEDOR.NMFORNECEDOR,FORNECEDOR.RZSOCIAL,FORNECEDOR.DSENDERECO,"
         "FORNECEDOR.DSNUMERO,FORNECEDOR.NMBAIRRO,FORNECEDOR.NUINSCEST,MUNICIPIO.NMMUNICIPIO,UF.SGUF,"
         "FORNECEDOR.NUCEP,FORNECEDOR.NUCNPJ,FORNECEDOR.NUCPF,FORNECEDOR.TPPESSOA,FORNECEDOR.DTCADASTRO";
}

void TLocalizarFornecedor::Criterios(std::string& w) const {
  const Textos& c = textos;
  const std::string& a = alias();
  // Names and address go through another filter than in the customer search, and there are no
  // flags to choose between beginning and anywhere.
  AdicionarFiltroComeco(c.nmfornecedor, a, "nmfornecedor", w, 0);
  AdicionarFiltroComeco(c.rzsocial, a, "rzsocial", w, 0);
  AdicionarFiltroComeco(c.dsendereco, a, "dsendereco", w, 0);
  AdicionarFiltroComeco(c.nmbairro, a, "nmbairro", w, 0);
  // The supply types join only where this database has them.
  if (persistence::TInterbase::ExisteTabela("fornecedortpfornecimento")) AdicionarCriterio("cdtpfornecimento", w);
  for (const char* n : {"cdtpfornecedor", "cdclfornecedor", "cdmunicipio", "cduf", "dtcadastro"})
    AdicionarCriterio(n, w);
  AdicionarFiltroPessoa(c.tppessoa, c.documento, a, w, 0);
  if (temDigito(c.fone)) AdicionarFiltroTelefone(c.fone, a, "nufone1\nnufone2\nnufone3", w, 0);
  // Any value other than 0 or 1 adds no condition. A supplier whose bocritico is null matches
  // neither 'S' nor 'N', so it is listed only in that case.
  if (c.critico == 0) w += " and FORNECEDOR.bocritico='S' ";
  else if (c.critico == 1) w += " and fORNECEDOR.bocritico='N' ";
}

}  // namespace orvane::ui
