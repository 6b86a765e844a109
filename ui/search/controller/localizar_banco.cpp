/*
 * Supplies the SQL text of four searches: bank moves, cheques, collections and stock moves. The
 * constructors declare the period, range and lookup criteria, SelectBase gives the SELECT up to
 * the WHERE, and Criterios appends the conditions for what was filled in; the base class joins the
 * pieces and runs the statement. A name passed to AdicionarCriterio must have been declared in the
 * constructor, and an alias used in a condition must appear in the SELECT.
 */
#include "ui/search/controller/localizar_banco.h"

#include <tuple>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

namespace {

// "and {alias}.{coluna}='{texto}' " with the quotes of the text doubled.
void igualTextoBanco(const std::string& valor, const std::string& alias, const std::string& coluna,
                     const char* conector, std::string& where) {
  // An empty text adds no condition. The connector brings its own leading space: "123" on
  // numovbancario appends " and movbancario.numovbancario='123' ".
  if (valor.empty()) return;
  where += std::string(conector) + alias + "." + coluna + "=" + core::quoteSql(valor) + " ";
}

// LEFT JOINs keep a move that has no customer, supplier or destination account. CONTA is joined
// twice, the second time as CONTAD for the destination account, and each join also matches the
// company, so a code does not pick up another company's row.
const char* kJuntasMovBancario =
    "LEFT JOIN MOVIMENTACAO ON MOVIMENTACAO.CDMOVIMENTACAO=MOVBANCARIO.CDMOVIMENTACAO AND "
    "MOVBANCARIO.CDEMPRESA=MOVIMENTACAO.CDEMPRESA LEFT JOIN CLIENTE ON CLIENTE.CDCLIENTE=MOVBANCARIO.CDCLIENTE AND "
    "CLIENTE.CDEMPRESA=MOVBANCARIO.CDEMPRESA LEFT JOIN FORNECEDOR ON FORNECEDOR.CDFORNECEDOR=MOVBANCARIO.CDFORNECEDOR AND "
    "FORNECEDOR.CDEMPRESA=MOVBANCARIO.CDEMPRESA LEFT JOIN CONTA ON CONTA.CDCONTA=MOVBANCARIO.CDCONTA AND "
    "CONTA.CDEMPRESA=MOVBANCARIO.CDEMPRESA LEFT JOIN CONTA CONTAD ON CONTAD.CDCONTA=MOVBANCARIO.CDCONTADESTINO AND "
    "CONTAD.CDEMPRESA=MOVBANCARIO.CDEMPRESA ";
// Both forms of the SELECT use this list, so these columns stay the same whatever the origin. The
// trailing space keeps the last column apart from the FROM that follows.
const char* kColunasMovBancario =
    "MOVBANCARIO.boconciliado,MOVBANCARIO.DSHISTORICO,MOVIMENTACAO.NMMOVIMENTACAO,MOVBANCARIO.NUMOVBANCARIO,"
    "CONTA.CDCONTA,CONTA.NMCONTA,CONTAD.NMCONTA NMCONTADESTINO,FORNECEDOR.CDFORNECEDOR,FORNECEDOR.NMFORNECEDOR,"
    "CLIENTE.CDCLIENTE,CLIENTE.NMCLIENTE ";

}  // namespace

// ---------------------------------------------------------------- bank moves

TLocalizarMovBancario::TLocalizarMovBancario(db::Connection& connection)
    : TLocalizarBase(connection, "movbancario", "movbancario") {
  DeclararFaixaValor("vllancamento");
  DeclararPeriodo("dtemissao");
  DeclararLookup("movimentacao");
  DeclararLookup("conta");
}

std::string TLocalizarMovBancario::tabelaOrigem() const {
  switch (textos.origem) {
    case Origem::ContasAPagar: return "autpagto";
    case Origem::ContasAReceber: return "duplicata";
    default: return "movbancario";
  }
}

std::string TLocalizarMovBancario::SelectBase() const {
  const std::string origem = tabelaOrigem();
  if (origem == "movbancario")
    return std::string("SELECT MOVBANCARIO.CDMOVBANCARIO,MOVBANCARIO.DTEMISSAO,MOVBANCARIO.VLLANCAMENTO,") +
           kColunasMovBancario + "FROM MOVBANCARIO " + kJuntasMovBancario;
  // The table name also forms the column names: "autpagto" gives AUTPAGTO.NUAUTPAGTO, joined on
  // BAIXA.CDAUTPAGTO. The amount shown becomes that of the settlement, under the same VLLANCAMENTO
  // name, and a move with three settlements gives three rows.
  const std::string T = core::upperAscii(origem);
  // The settlements and their titles join on the company too.
  return "SELECT MOVBANCARIO.CDMOVBANCARIO,MOVBANCARIO.DTEMISSAO," + T + ".NU" + T + ",BAIXA.VLBAIXA VLLANCAMENTO," +
         kColunasMovBancario + "FROM MOVBANCARIO LEFT JOIN BAIXA ON BAIXA.CDMOVBANCARIO=MOVBANCARIO.CDMOVBANCARIO AND "
         "BAIXA.CDEMPRESA=MOVBANCARIO.CDEMPRESA LEFT JOIN " + T + " ON " + T + ".CD" + T + "=BAIXA.CD" + T + " AND " + T +
         ".CDEMPRESA=BAIXA.CDEMPRESA " + kJuntasMovBancario;
}

void TLocalizarMovBancario::Criterios(std::string& w) const {
  const Textos& c = textos;
  const std::string a = "movbancario";
  AdicionarCriterio("vllancamento", w);
  AdicionarCriterio("dtemissao", w);
  AdicionarFiltroLike(c.dshistorico, a, "dshistorico", w, 0, true);
  AdicionarFiltroLike(c.dsobservacao, a, "dsobservacao", w, 0, true);
  AdicionarCriterio("cdmovimentacao", w);
  AdicionarFiltroCodigo(c.cdcliente, a, "cdcliente", w, 0);
  AdicionarFiltroCodigo(c.cdfornecedor, a, "cdfornecedor", w, 0);
  AdicionarCriterio("cdconta", w);
  const std::string origem = tabelaOrigem();
  // The alias here is the origin's table, which SelectBase joins for that same origin; the other
  // criteria stay on movbancario.
  for (auto [nivel, tabela, coluna] : {std::tuple{c.nuplconta, "plconta", "cdplconta"},
                                       std::tuple{c.nucntcusto, "cntcusto", "cdcntcusto"}}) {
    const std::string n = core::trimBlanks(nivel);
    if (n.empty()) continue;
    AdicionarFiltroValor(core::Value(persistence::XRegistro::StrToCode(tabela, n, "nunivel")), origem, coluna, w, 0,
                         false);
  }
  igualTextoBanco(c.numovbancario, a, "numovbancario", " and ", w);
  igualTextoBanco(c.cdmovbancario, a, "cdmovbancario", " and ", w);
  // Only the first letter is compared: "CREDITO" gives cdnatureza='C' and "DEBITO" gives
  // cdnatureza='D'.
  if (!c.natureza.empty()) igualTextoBanco(c.natureza.substr(0, 1), a, "cdnatureza", " AND ", w);
}

// ---------------------------------------------------------------- cheques

TLocalizarCheque::TLocalizarCheque(db::Connection& connection) : TLocalizarBase(connection, "cheque", "c") {
  DeclararLookup("banco", {}, {}, "c");
  DeclararLookup("stcheque", {}, {}, "c");
  // The column is also the criterion's name, which Criterios repeats in its own loop; a date added
  // here filters nothing until it is added there too.
  for (const char* d : {"dtemissao", "dtprorrogacao", "dtentrada", "dtvencimento"}) DeclararPeriodo(d, {}, "c");
  DeclararFaixaValor("vlcheque", {}, "c");
  DeclararFaixaValor("vlsaldo", {}, "c");
}

// BANCO is joined by code alone, while STCHEQUE and CLIENTE also match the company. Only NUAGENCIA
// is selected with an alias, so a new join that brings in another column of a selected name would
// make the statement ambiguous.
std::string TLocalizarCheque::SelectBase() const {
  return "SELECT CDCHEQUE,NUCHEQUE,NMCLIENTE,DTEMISSAO,DTENTRADA,DTPRORROGACAO,DTVENCIMENTO,VLCHEQUE,NMBANCO,"
         "C.NUAGENCIA,NUCONTACORRENTE,NMSTCHEQUE FROM CHEQUE c LEFT JOIN STCHEQUE s ON S.CDSTCHEQUE=C.CDSTCHEQUE and "
         "s.cdempresa=c.cdempresa LEFT JOIN BANCO b ON B.CDBANCO=C.CDBANCO LEFT JOIN CLIENTE cl ON "
         "Cl.CDCLIENTE=C.CDCLIENTE and cl.cdempresa=c.cdempresa ";
}

void TLocalizarCheque::Criterios(std::string& w) const {
  const Textos& t = textos;
  AdicionarFiltroLike(t.nucheque, "C", "nucheque", w, 0, true);
  AdicionarFiltroLike(t.nucontacorrente, "C", "nucontacorrente", w, 0, true);
  AdicionarFiltroLike(t.nuagencia, "C", "nuagencia", w, 0, true);
  AdicionarFiltroLike(t.nucpfcnpj, "C", "nucpfcnpj", w, 0, true);
  AdicionarFiltroLike(t.nmemitente, "C", "nmemitente", w, 0, true);
  AdicionarCriterio("cdbanco", w);
  AdicionarCriterio("cdstcheque", w);
  AdicionarFiltroCodigo(t.cdcliente, "C", "cdcliente", w, 0);
  for (const char* d : {"dtemissao", "dtprorrogacao", "dtentrada", "dtvencimento", "vlcheque", "vlsaldo"})
    AdicionarCriterio(d, w);
}

// ---------------------------------------------------------------- collections

TLocalizarCobranca::TLocalizarCobranca(db::Connection& connection)
    : TLocalizarBase(connection, "cobranca", "COBRANCA") {
  DeclararLookup("setboleto", {}, {}, "cobranca");
  DeclararPeriodo("dtemissao", {}, "cobranca");
}

// No column of itcobranca is selected; it is joined so that Criterios can filter by nuduplicata.
// The join repeats a collection once per item, and the GROUP BY in OrderBy folds those rows back
// into one.
std::string TLocalizarCobranca::SelectBase() const {
  return "SELECT COBRANCA.CDCOBRANCA,COBRANCA.DTEMISSAO,setboleto.nmsetboleto,COBRANCA.NUREMESSA FROM COBRANCA LEFT "
         "JOIN setboleto ON setboleto.cdsetboleto=COBRANCA.CDsetboleto and setboleto.cdempresa=COBRANCA.cdempresa left "
         "join itcobranca on itcobranca.cdempresa=cobranca.cdempresa and itcobranca.cdcobranca=cobranca.cdcobranca ";
}

// The GROUP BY is returned here because this text lands after the WHERE. A column added to
// SelectBase has to be added to it too, or the database may reject the statement.
std::string TLocalizarCobranca::OrderBy() const {
  return " group by COBRANCA.CDCOBRANCA,COBRANCA.DTEMISSAO,setboleto.nmsetboleto,COBRANCA.NUREMESSA order by "
         "COBRANCA.dtemissao desc";
}

void TLocalizarCobranca::Criterios(std::string& w) const {
  AdicionarCriterio("cdsetboleto", w);
  AdicionarFiltroLike(core::upperLatin(textos.nuduplicata), "itcobranca", "nuduplicata", w, 0, true);
  AdicionarCriterio("dtemissao", w);
  igualTextoBanco(textos.nuremessa, "COBRANCA", "nuremessa", " and ", w);
}

// ---------------------------------------------------------------- stock moves

TLocalizarMovto::TLocalizarMovto(db::Connection& connection) : TLocalizarBase(connection, "movto", "m") {
  DeclararLookup("tpmovto", {}, {}, "M");
  DeclararLookup("cntcusto", {}, {}, "I");
  DeclararPeriodo("dtemissao", {}, "M");
}

// The flag is read from the database at each call, and one statement asks for it twice, in
// SelectBase and in OrderBy. Both answers must agree, since the extra columns are selected and
// grouped together.
bool TLocalizarMovto::SubProduto() {
  return core::trimBlanks(persistence::TGetSQL::getStr("select bomovtosubproduto from empresa where cdempresa=:e",
                                                       {{"e", persistence::session().cdempresa()}})) == "S";
}

std::string TLocalizarMovto::SelectBase() const {
  const bool s = SubProduto();
  std::string sql = "SELECT m.CDMOVTO,M.DTEMISSAO,t.tpmovto,NMTPMOVTO";
  if (s) sql += ",S.NUSAIDA,IT.CDPRODUTO,p.nmproduto";
  sql += ",sum(I.VLTOTAL) VLTOTAL,sum(I.qtitem) qtitem FROM MOVTO M LEFT JOIN TPMOVTO T ON T.CDTPMOVTO=M.CDTPMOVTO and "
         "m.cdempresa=t.cdempresa left join itmovto I on i.cdmovto=m.cdmovto and m.cdempresa=i.cdempresa ";
  if (s)
    sql += "LEFT JOIN ITSAIDA IT ON IT.CDEMPRESA=M.CDEMPRESA AND IT.CDITSAIDA=M.CDITSAIDA left join produto p on "
           "p.cdempresa=it.cdempresa and it.cdproduto=p.cdproduto LEFT JOIN SAIDA S ON S.CDEMPRESA=IT.CDEMPRESA AND "
           "S.CDSAIDA=IT.CDSAIDA ";
  return sql;
}

// Every selected column outside the two sums has to be listed here, including the three that
// depend on SubProduto.
std::string TLocalizarMovto::OrderBy() const {
  std::string g = " group by m.CDMOVTO,M.DTEMISSAO,t.tpmovto,NMTPMOVTO";
  if (SubProduto()) g += ",S.NUSAIDA,IT.CDPRODUTO,p.nmproduto";
  return g;
}

void TLocalizarMovto::Criterios(std::string& w) const {
  AdicionarCriterio("cdtpmovto", w);
  // The condition acts on the item rows before they are summed: for a move with items of 10.00 and
  // 5.00 where only the first matches, VLTOTAL shows 10.00.
  AdicionarFiltroCodigo(textos.cdproduto, "I", "cdproduto", w, 0);
  AdicionarCriterio("cdcntcusto", w);
  AdicionarCriterio("dtemissao", w);
}

}  // namespace orvane::ui
