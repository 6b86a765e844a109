/*
 * Keeps the main data module: the company connection `confire`, the web connection `consite` and a
 * cache of lookup queries shared by name. A request for a lookup goes through
 * RetornarDataSourceTabela, which takes its SELECT from TextoTabela, stores the query in
 * `lookups_` and opens or refreshes it. A table listener refreshes the open lookups that read a
 * changed table. The SQL is built as text, so names, operators and values pass through the checks
 * and quoting helpers at the top before they are joined to it.
 */
#include "persistence/model/main.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/os/secret.h"

namespace orvane::persistence {
namespace db = platform::db;

namespace {

// The module that dtmmain() hands out, not owned here. The constructor does not set it: setDtmmain
// must be called, and the destructor clears it if it still points to the module being destroyed.
Tdtmmain* current = nullptr;

// The stored text must be a positive whole number from end to end: "30" gives 30, while "30s",
// "0", "-5", an empty text or a number too large for an int gives the default.
int readLockTimeout() {
  std::string text = core::trimBlanks(installationSetting(kSettingLockTimeout));
  int seconds = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size() || seconds <= 0)
    return kDefaultLockTimeoutSeconds;
  return seconds;
}

// A column name, possibly qualified by its table ("t.cdempresa").
const std::string& checkField(const std::string& field) {
  // Splits at the first dot and checks both halves on their own, because the name is joined to the
  // SQL unquoted. The field comes back as it was given, qualifier included.
  std::size_t dot = field.find('.');
  if (dot == std::string::npos) return core::checkSqlIdentifier(field);
  std::string table = field.substr(0, dot), column = field.substr(dot + 1);
  if (!core::isSqlIdentifier(table) || !core::isSqlIdentifier(column))
    throw std::invalid_argument("Nome inválido para tabela ou campo: " + field);
  return field;
}

// The operator is joined to the SQL as it stands, so it must match one of these texts exactly; an
// empty one or one with blanks around it throws.
const std::string& checkOperator(const std::string& op) {
  for (const char* known : {"=", "<>", "!=", "<", ">", "<=", ">="})
    if (op == known) return op;
  throw std::invalid_argument("Operador inválido no filtro: " + op);
}

// Accepts a leading minus but no plus sign and no blanks. Digits beyond the 64-bit range fail
// here, though isDecimalNumber may still take them.
bool isWholeNumber(std::string_view s) {
  std::int64_t n = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// The fixed format stops at an exponent or a comma, so "1e5" and "1,5" are not numbers here and
// end up quoted. from_chars also reads "inf" and "nan", which the search for the letters n and i
// turns away.
bool isDecimalNumber(std::string_view s) {
  double d = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::fixed);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size() && s.find_first_of("nNiI") == s.npos;
}

// A single SQL string literal ('text', inner quotes doubled) and nothing else.
bool isQuotedLiteral(std::string_view s) {
  // The length test matters for a lone quote, which would otherwise count as both the opening and
  // the closing one.
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return false;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] != '\'') continue;
    // A doubled quote must lie wholly before the closing one. In ''' the second quote has only the
    // closing one after it, so the text is refused; in '''' the two inner quotes form a pair and
    // it is accepted.
    if (i + 2 < s.size() && s[i + 1] == '\'') {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

// A value written unquoted by the lookup texts: numbers go in as they are, an
// already quoted literal stays, anything else becomes a quoted text; an empty
// value is NULL.
std::string unquotedValue(const std::string& value) {
  // The text itself is returned, not the parsed number, so no digits are rounded: " 12.50 " gives
  // 12.50. A text with a single inner quote is no literal and is quoted as a whole.
  std::string v = core::trimBlanks(value);
  if (v.empty()) return "null";
  if (isWholeNumber(v) || isDecimalNumber(v) || isQuotedLiteral(v)) return v;
  return core::quoteSql(v);
}

// Fills the markers of a statement: {t} table, {c} company, {v} value, {x} filter clause. {x} goes
// in last, so nothing inside the clause is taken for a marker.
std::string expand(std::string text, const std::string& t, const std::string& c, const std::string& v,
                    const std::string& x) {
  text = core::replaceAll(std::move(text), "{t}", t);
  text = core::replaceAll(std::move(text), "{c}", c);
  text = core::replaceAll(std::move(text), "{v}", v);
  // With no clause the blank before the marker goes too, so a template must write {x} with one
  // blank in front: "cdempresa={c} {x} ORDER BY" becomes "cdempresa=1 ORDER BY" for company 1.
  if (x.empty()) return core::replaceAll(std::move(text), " {x}", "");
  return core::replaceAll(std::move(text), "{x}", x);
}

bool oneOf(const std::string& k, std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    if (k == key) return true;
  return false;
}

}  // namespace

// Throws when no module is registered, so code that may run before setDtmmain or after the
// module's end asks hasDtmmain first.
Tdtmmain& dtmmain() {
  if (!current) throw std::logic_error("O módulo de dados principal não foi criado.");
  return *current;
}
bool hasDtmmain() { return current != nullptr; }
void setDtmmain(Tdtmmain* module) { current = module; }

Tdtmmain::Tdtmmain() {
  consiteSettings_.user = std::string(kWebUser);
  consiteSettings_.database = std::string(kWebDatabase);
  consiteSettings_.host = core::trimBlanks(installationSetting(kSettingWebHost));
  try {
    consiteSettings_.password = installationSetting(kSettingWebPassword, true);
  } catch (const platform::os::SecretError&) {
    // A password that cannot be read leaves the web database not configured
    // rather than connecting with a wrong one.
    consiteSettings_.host.clear();
    // Host and password are cleared together, and the settings reach `consite` only after this
    // block, so it never receives the host without its password.
    consiteSettings_.password.clear();
  }
  consite.setSettings(consiteSettings_);
  lockTimeoutSeconds_ = readLockTimeout();
  // The listener calls back with the name of a table. Closed lookups are skipped, since they read
  // the rows anew when they are opened.
  ouvinte_ = std::make_unique<OuvinteDeTabelas>([this](const std::string& tabela) {
    for (auto& [id, q] : lookups_) {
      if (!q->active()) continue;
      // The tables are taken from the query's present SQL, because a rebuild may have replaced it.
      // The name is compared exactly, so its case must agree with what tabelasDoSql returns.
      const std::vector<std::string> lidas = tabelasDoSql(q->sql());
      if (std::find(lidas.begin(), lidas.end(), tabela) != lidas.end()) q->refresh();
    }
  });
}

// The order matters: the listener goes first, as its callback walks `lookups_`, and the queries go
// before the connection they were created on is closed.
Tdtmmain::~Tdtmmain() {
  ouvinte_.reset();
  lookups_.clear();
  try {
    // An exception leaving a destructor would end the program, so a failure to close is dropped.
    confire.close();
  } catch (...) {
  }
  if (current == this) current = nullptr;
}

// Zero or a negative number restores the default, the same rule readLockTimeout applies to the
// stored setting, which is not changed here.
void Tdtmmain::setLockTimeoutSeconds(int seconds) {
  lockTimeoutSeconds_ = seconds > 0 ? seconds : kDefaultLockTimeoutSeconds;
}

// Tells by address whether a dataset is one of the cached lookups, which other users of the module
// may be showing too; a null pointer gives false.
bool Tdtmmain::listaCompartilhada(const db::Dataset* dataset) const {
  for (const auto& [id, q] : lookups_)
    if (q.get() == dataset) return true;
  return false;
}

// Fills two queries of the caller, outside the `lookups_` cache, with either the general lists or
// the ones tied to the customer.
void Tdtmmain::ListasDoCliente(platform::db::Query& condpagto, platform::db::Query& tpcobranca, std::int64_t cdcliente,
                               bool restringeCondpagto, bool restringeTpcobranca) {
  const std::string cliente = std::to_string(cdcliente);
  auto abrir = [](platform::db::Query& lista, const std::string& sql) {
    // The text holds the company and, when restricted, the customer's code, so an equal text means
    // the same list and an open query is left alone, not read again. Going from customer 25 to 31
    // changes CDCLIENTE=25 to CDCLIENTE=31 and reopens it.
    if (lista.active() && lista.sql() == sql) return;
    lista.close();
    lista.setSql(sql);
    lista.open();
  };
  abrir(condpagto, TextoTabela(restringeCondpagto ? "clientecondpagto" : "condpagtos",
                               restringeCondpagto ? cliente : std::string(), {}, {}));
  // "tpcobranca" has no text of its own in TextoTabela and falls through to the general ones at
  // its end.
  abrir(tpcobranca, TextoTabela(restringeTpcobranca ? "clientetpcobranca" : "tpcobranca",
                                restringeTpcobranca ? cliente : std::string(), {}, {}));
}

// Returns the SELECT of a lookup key without running it. Keys with a special text are tested
// first, and many of them name no table, so they must stay ahead of the general texts at the end.
// `value` matters to the texts with {v} or {x}, `field` and `op` to those with {x}.
std::string Tdtmmain::TextoTabela(const std::string& key, const std::string& value, const std::string& field,
                                  const std::string& op) {
  const std::string k = core::lowerAscii(core::trimBlanks(key));
  auto& s = session();
  const std::string c = core::formatInt(s.cdempresa());

  // The filter clause of the keys that take one.
  auto filter = [&](const char* word) -> std::string {
    // A blank field means no filter, and then the operator is not even checked; with a field
    // given, an empty operator throws.
    if (core::trimBlanks(field).empty()) return {};
    const std::string f = core::trimBlanks(field);
    checkField(f);
    checkOperator(op);
    // Fields starting with "bo" are compared as text even when the value looks like a number: "1"
    // becomes '1' for them, but stays 1 for other fields. A qualified name such as "t.boativar"
    // does not start with "bo" and takes the other path.
    std::string v = core::startsWithIgnoreCase(f, "bo") ? core::quoteSql(value) : unquotedValue(value);
    return std::string(word) + " " + f + op + v;
  };
  // The key as a table name ({t}), for the texts that use it.
  auto table = [&]() -> const std::string& { return core::checkSqlIdentifier(k); };
  auto text = [&](const char* tmpl, const std::string& x = {}) {
    // The key is checked as an identifier only when the template uses it as a table name.
    std::string t = std::string(tmpl).find("{t}") != std::string::npos ? table() : k;
    return expand(tmpl, t, c, unquotedValue(value), x);
  };

  // The key supplies table and column names alike: "stipi" reads NUstipi and NMstipi from stipi.
  // Here the NM column holds code and name joined, and the one ending in 1 the bare name.
  if (oneOf(k, {"sticms", "stpis", "stcofins", "docfiscalicms", "stipi"}))
    return text("SELECT NU{t},NU{t}||' - '||NM{t} NM{t},NM{t} NM{t}1 FROM {t} ORDER BY NU{t}");
  // The other way round from the lists above: NM keeps the bare name and the column ending in 2
  // holds the joined text, so the two forms cannot be swapped without changing what a screen
  // shows.
  if (k == "stdocumento") return text("SELECT NU{t},NM{t},NU{t}||' - '||NM{t} NM{t}2 FROM {t} ORDER BY NU{t}");
  if (k == "tpcategoriaveiculo") return text("SELECT NU{t},NM{t} FROM {t} ORDER BY NU{t}");
  if (k == "naturezafrete")
    return "select cdnaturezafrete,nmnaturezafrete,cdnaturezafrete||' - '||nmnaturezafrete nmnaturezADMINIafrete2 "
           "from naturezafrete";
  if (k == "tppedidoorcamento")
    return text("SELECT CDTPPEDIDO,NMTPPEDIDO FROM TPPEDIDO WHERE CDEMPRESA={c} and boorcamento='S'");
  if (k == "tpclientecodigo")
    return text("SELECT CDTPCLIENTE,NMTPCLIENTE FROM TPCLIENTE WHERE cdempresa={c} order by cdtpcliente");
  if (k == "sticms1")
    return "SELECT NUSTICMS,NUSTICMS||' - '||NMSTICMS NMSTICMS FROM STICMS WHERE BOCTE='S' ORDER BY NUSTICMS";
  if (k == "cstibscbs")
    return "SELECT NUCSTIBSCBS,NMCSTIBSCBS,NUCSTIBSCBS||' - '||NMCSTIBSCBS NMCSTIBSCBS1 FROM CSTIBSCBS ORDER BY "
           "NUCSTIBSCBS";
  if (k == "cclasstrib")
    return "SELECT NUCCLASSTRIB,NMCCLASSTRIB,NUCCLASSTRIB||' - '||NMCCLASSTRIB NMCCLASSTRIB1 FROM CCLASSTRIB ORDER "
           "BY NUCCLASSTRIB";
  // Code 99 is kept whatever its TPENTSAI, next to the rows marked 'E'; the COFINS list below
  // follows the same rule.
  if (k == "stpisentrada")
    return "SELECT NUSTPIS,NUSTPIS||' - '||NMSTPIS NMSTPIS,NMSTPIS NMSTPIS1 FROM STPIS WHERE (TPENTSAI='E') OR "
           "(NUSTPIS = '99') ORDER BY NUSTPIS";
  if (k == "stcofinsentrada")
    return "SELECT NUSTCOFINS,NUSTCOFINS||' - '||NMSTCOFINS NMSTCOFINS,NMSTCOFINS NMSTCOFINS1 FROM STCOFINS WHERE "
           "(TPENTSAI='E') OR (NUSTCOFINS = '99') ORDER BY NUSTCOFINS";
  if (k == "ctetpdocumentoanterior") return text("SELECT * FROM {t} order by nm{t}");
  if (k == "cntcusto")
    return text("SELECT CD{t},NM{t},NM{t}||' - '||NUNIVEL NM{t}2 FROM {t} where cdempresa={c} ORDER BY NUNIVEL");
  if (k == "grupo")
    return text("SELECT CD{t},NM{t}||' - '||NUNIVEL NM{t} FROM {t} where cdempresa={c} ORDER BY NUNIVEL");
  if (k == "indiedest") return "SELECT * FROM INDIEDEST";
  if (k == "bccalculocreditoativo")
    return "SELECT CDBCCALCULOCREDITO,CDBCCALCULOCREDITO||' - '||NMBCCALCULOCREDITO NMBCCALCULOCREDITO FROM "
           "BCCALCULOCREDITO WHERE BOATIVOIMOBILIZADO='S' ORDER BY CDBCCALCULOCREDITO";
  if (k == "plconta")
    return text(
        "SELECT CDPLCONTA,NUNIVEL||' - '||NMPLCONTA NUPLCONTA,NMPLCONTA FROM PLCONTA where cdempresa={c} ORDER BY "
        "NUNIVEL");
  // Tables whose name is shown as "code - name" under the NM column itself, in the order of the
  // code.
  if (oneOf(k, {"banco2", "cfop", "piscofinsbemutilizacao", "piscofinsbemativo", "piscofinsbemorigem",
                "indicadorincidencia", "indicadorpessoajuridica", "indicadoratividade", "indicadorapropriacao",
                "indicadorcontribuicao", "ind_reg_cum", "ind_ativ", "ind_perfil", "tplayoutk010", "indescrituracao",
                "bccalculocredito"}))
    return text("SELECT CD{t},CD{t}||' - '||NM{t} NM{t} FROM {t} ORDER BY CD{t}");
  // The layouts' code lists, in the order of their codes.
  if (oneOf(k, {"categcombveic", "indescala", "naturezaconta", "indicadortpconta", "tppreco", "grauinstrucao"}))
    return text("SELECT CD{t},NM{t} FROM {t} ORDER BY CD{t}");
  // The limit keeps the outgoing operation codes: 5102 and 6102 stay, while 1102 is left out.
  if (k == "cfoppedido")
    return "SELECT CDCFOP,NMCFOP,CDCFOP||' - '||NMCFOP NMCFOP2 FROM CFOP where cdcfop>5000 ORDER BY CDCFOP";
  if (k == "projeto")
    return text("SELECT CDPROJETO,NMPROJETO FROM PROJETO where cdempresa={c} order by nmprojeto desc");
  if (k == "origem") return "SELECT CDORIGEM,NMORIGEM,CDORIGEM||' - '||NMORIGEM NMORIGEM2 FROM ORIGEM";
  if (k == "generoitem")
    return "SELECT CDGENEROITEM,NMGENEROITEM,CDGENEROITEM||' - '||NMGENEROITEM NMGENEROITEM2 FROM GENEROITEM";
  // The row is keyed by CDMODBCICMS but shows NUMODBCICMS in the joined text, and the two need not
  // be equal.
  if (k == "modbcicms")
    return "SELECT CDMODBCICMS,NMMODBCICMS,NUMODBCICMS||' - '||NMMODBCICMS NMMODBCICMS2 FROM MODBCICMS";
  if (k == "modbcsticms")
    return "SELECT CDmodbcsticms,NMmodbcsticms,NUmodbcsticms||' - '||NMmodbcsticms NMmodbcsticms2 FROM modbcsticms";
  // The inner join brings the series' NUDOCFISCALICMS with each row, so an output type without a
  // matching series in the same company does not appear.
  if (k == "tpsaida")
    return text(
        "SELECT T.CD{t},T.NM{t},T.BODUPLICATA,T.BOLOCACAO,T.BOAUTPAGTO,T.TPENTSAI,T.BOITEMUNIDADE,T.BOCNTCUSTO,"
        "T.BOPLCONTA,T.BOPEDIDO,T.TPFORNCLIENTE,t.boiss,S.NUDOCFISCALICMS,T.nmreduzido||' - '||T.nmtpsaida "
        "nmtpsaida2 FROM {t} T INNER JOIN SERIE S ON S.CDEMPRESA=T.CDEMPRESA AND S.CDSERIE=T.CDSERIE where "
        "T.cdempresa={c} ORDER BY T.nmreduzido");
  if (k == "tpentrada")
    return text(
        "SELECT CD{t},NM{t},BOautpagto,nmreduzido||' - '||nmtpentrada nmtpentrada2,nmtpentrada||' - '||nmreduzido "
        "nmtpentrada3 FROM {t} where cdempresa={c} ORDER BY NM{t}");
  if (k == "clienterzsocial")
    return text("SELECT CDCLIENTE,RZSOCIAL FROM CLIENTE where cdempresa={c} order by rzsocial");
  if (k == "movimentacaocaixa")
    return text(
        "SELECT CDMOVIMENTACAO,NMMOVIMENTACAO FROM MOVIMENTACAO WHERE cdempresa={c} and not (cdmovimentacao in "
        "(13,14)) order by nmmovimentacao");
  // The last letter of the key picks the nature: "movimentacaocaixae" filters on 'C' and
  // "movimentacaocaixas" on 'D'. Both leave out codes 11 and 12 as well, which the plain list
  // above keeps.
  if (k == "movimentacaocaixae" || k == "movimentacaocaixas") {
    std::string t =
        "SELECT CDMOVIMENTACAO,NMMOVIMENTACAO FROM MOVIMENTACAO inner join tpmodulo on "
        "tpmodulo.cdtpmodulo=movimentacao.cdtpmodulo WHERE MOVIMENTACAO.cdempresa={c} and "
        "tpmodulo.cdnatureza='" +
        std::string(k == "movimentacaocaixae" ? "C" : "D") +
        "' and not (cdmovimentacao in (11,12,13,14)) order by nmmovimentacao";
    return text(t.c_str());
  }
  if (k == "fornecedorrzsocial")
    return text("SELECT CDfornecedor,RZSOCIAL FROM fornecedor where cdempresa={c} order by rzsocial");
  if (oneOf(k, {"condpagtos", "condpagtoe", "condpagtoc"})) {
    // The key's last letter picks the flag column: s gives BOsaida, e gives BOentrada, c gives
    // BOcte. This `s` hides the session of the same name inside the block.
    const char* s = k == "condpagtos" ? "saida" : k == "condpagtoe" ? "entrada" : "cte";
    std::string t = "SELECT CDCONDPAGTO,NMCONDPAGTO FROM CONDPAGTO where cdempresa={c} and BO" + std::string(s) +
                    "='S' ORDER BY NMCONDPAGTO";
    return text(t.c_str());
  }
  if (k == "mdfeunidade")
    return text("SELECT CDUNIDADE,NMUNIDADE FROM UNIDADE where cdempresa={c} and BOMDFE='S' ORDER BY NMUNIDADE");
  // An account may have several SETBOLETO rows; the grouping leaves one line for each account, and
  // the join drops accounts with none.
  if (k == "contasetboleto")
    return text(
        "SELECT CONTA.CDCONTA,NMCONTA FROM CONTA INNER JOIN SETBOLETO ON SETBOLETO.CDEMPRESA=CONTA.CDEMPRESA AND "
        "SETBOLETO.CDCONTA=CONTA.CDCONTA WHERE CONTA.cdempresa={c} GROUP BY CONTA.CDCONTA,NMCONTA");
  if (k == "fornecedorseguradora")
    return text(
        "SELECT CDFORNECEDOR,NMFORNECEDOR FROM FORNECEDOR where cdempresa={c} and bocteseguradora='S' ORDER BY "
        "NMFORNECEDOR");
  if (k == "tpmovtoe") return text("SELECT CDTPMOVTO,NMTPMOVTO FROM TPMOVTO WHERE cdempresa={c} and tpmovto='E'");
  if (k == "tpmovtos") return text("SELECT CDTPMOVTO,NMTPMOVTO FROM TPMOVTO WHERE cdempresa={c} and tpmovto='S'");
  if (k == "clfornecedor")
    return text("SELECT CD{t},NM{t},NM{t}||' - '||LTCLASSIFICACAO NM{t}2 FROM {t} ORDER BY NM{t}");
  // Takes active series of document 65 too, despite the number in the key.
  if (k == "serie55")
    return text(
        "SELECT CDSERIE,NMSERIE||' - '||NUSERIE NMSERIE FROM SERIE where cdempresa={c} and "
        "((NUDOCFISCALICMS='55') or (NUDOCFISCALICMS='65')) AND BOATIVAR='S' ORDER BY NMSERIE");
  if (k == "serie57")
    return text(
        "SELECT CDSERIE,NMSERIE||' - '||NUSERIE NMSERIE FROM SERIE where cdempresa={c} and NUDOCFISCALICMS='57' "
        "AND BOATIVAR='S' ORDER BY NMSERIE");
  if (k == "tabela") return "SELECT CDTABELA,NMTABELA,NMEXIBE FROM TABELA ORDER BY NMTABELA";
  if (k == "usuario") return text("SELECT CD{t},NM{t} FROM {t} ORDER BY NM{t}");
  if (k == "funcionariousuario")
    return text(
        "SELECT CDFUNCIONARIO,NMFUNCIONARIO FROM FUNCIONARIO where cdempresa={c} and cdusuario is not null order by "
        "nmfuncionario");
  // Keeps the BOSAIDA='S' condition of "condpagtos", so the customer's list never offers a term
  // the general one lacks. An empty value turns {v} into null, and a comparison with null matches
  // no row.
  if (k == "clientecondpagto")
    return text(
        "SELECT CONDPAGTO.CDCONDPAGTO,CONDPAGTO.NMCONDPAGTO FROM CONDPAGTO INNER JOIN CLIENTECONDPAGTO ON "
        "CLIENTECONDPAGTO.CDCONDPAGTO=CONDPAGTO.CDCONDPAGTO and CONDPAGTO.cdempresa=CLIENTECONDPAGTO.cdempresa WHERE "
        "CONDPAGTO.cdempresa={c} and CONDPAGTO.BOSAIDA='S' AND CLIENTECONDPAGTO.CDCLIENTE={v} ORDER BY "
        "CONDPAGTO.NMCONDPAGTO");
  if (k == "clientetpcobranca")
    return text(
        "SELECT TPCOBRANCA.CDTPCOBRANCA,TPCOBRANCA.NMTPCOBRANCA FROM TPCOBRANCA INNER JOIN CLIENTETPCOBRANCA ON "
        "TPCOBRANCA.CDTPCOBRANCA=CLIENTETPCOBRANCA.CDTPCOBRANCA and TPCOBRANCA.cdempresa=CLIENTETPCOBRANCA.cdempresa "
        "WHERE CLIENTETPCOBRANCA.cdempresa={c} and CLIENTETPCOBRANCA.CDCLIENTE={v} ORDER BY TPCOBRANCA.NMTPCOBRANCA");
  if (k == "tpabonoabreviado") return text("SELECT CDTPABONO,NMABREVIADO FROM TPABONO WHERE CDEMPRESA={c}");
  if (k == "tpequipamentoapontamento")
    return text(
        "SELECT CDTPEQUIPAMENTO,NMTPEQUIPAMENTO FROM TPEQUIPAMENTO WHERE CDEMPRESA={c} AND BOAPONTAMENTO='S' order by "
        "nmtpequipamento");
  // The equipment type comes in through {v}, without field or operator, which is why
  // RetornarDataSourceTabela rebuilds this key by name.
  if (k == "equipamentoapontamento")
    return text("SELECT CDEQUIPAMENTO,NMEQUIPAMENTO FROM EQUIPAMENTO WHERE CDEMPRESA={c} and cdtpequipamento={v}");
  // The numbered keys share one text but are cached under different names, so a screen with two
  // state fields can give each its own query and position.
  if (oneOf(k, {"uf", "uf1", "uf2"})) return "SELECT CDUF,NMUF,SGUF FROM UF ORDER BY SGUF";
  // CDUF must stay among the columns, as Municipio_Filtro_ filters the opened list by it.
  if (oneOf(k, {"municipio", "municipio1", "municipio2"}))
    return "SELECT CDMUNICIPIO,NMMUNICIPIO,CDUF FROM MUNICIPIO ORDER BY NMMUNICIPIO";
  // This text has no condition of its own, so the clause opens with "where"; the texts that
  // already test the company take "and". Field "cduf", operator "=" and value "35" give "where
  // cduf=35".
  if (k == "municipiodescarregamento" || k == "municipiocarregamento")
    return text("SELECT CDMUNICIPIO,NMMUNICIPIO,CDUF FROM MUNICIPIO {x} ORDER BY NMMUNICIPIO", filter("where"));
  if (k == "municipiouf")
    return "select cdmunicipio,nmmunicipio||' - '||SGUF NMMUNICIPIOSGUF FROM MUNICIPIO INNER JOIN UF ON "
           "UF.CDUF=MUNICIPIO.CDUF ORDER BY NMMUNICIPIO";
  // The group column is there for Carta_correcao_cte_Filtro, which narrows the items by it.
  if (k == "cartacorrecaocteitem" || k == "cartacorrecaocteitem1")
    return "SELECT CDCARTACORRECAOCTEITEM,NMCARTACORRECAOCTEITEM,CDCARTACORRECAOCTEGRUPO FROM CARTACORRECAOCTEITEM "
           "ORDER BY NMCARTACORRECAOCTEITEM";
  if (k == "cteformaemissao") return text("SELECT CD{t},NM{t} FROM {t} where cd{t}<> 2 ORDER BY NM{t}");
  if (k == "produto")
    return text("SELECT CD{t},NM{t},qtestoque FROM {t} where cdempresa={c} {x} ORDER BY NM{t}", filter("and"));
  if (k == "empresa") return text("SELECT CDEMPRESA,NMEMPRESA FROM EMPRESA where cdempresa<>{c} ORDER BY NMEMPRESA");
  // Both joined tables have cdempresa and cdstrepresentante, so a filter on either must name its
  // table, as in "representante.cdstrepresentante"; checkField accepts that form.
  if (k == "representante")
    return text(
        "SELECT CDrepresentante,NMrepresentante FROM representante inner join strepresentante on "
        "strepresentante.cdempresa=representante.cdempresa and "
        "strepresentante.cdstrepresentante=representante.cdstrepresentante where representante.cdempresa={c} {x} "
        "ORDER BY NMrepresentante",
        filter("and"));
  // General text for a table that boempresa reports as kept by company. table() checks the key
  // first, so one that is no valid identifier is refused before it reaches the SQL.
  if (s.tabelas().boempresa(table()))
    return text("SELECT CD{t},NM{t} FROM {t} where cdempresa={c} {x} ORDER BY NM{t}", filter("and"));
  return text("SELECT * FROM {t} ORDER BY NM{t}");
}

// Returns the shared query of a key, open and freshly read. The suffix gives the same key a
// separate query. The map holds pointers, so the reference stays good when later lookups are
// added.
db::Query& Tdtmmain::RetornarDataSourceTabela(const std::string& key, const std::string& value,
                                               const std::string& field, const std::string& op,
                                               const std::string& suffix) {
  const std::string name = key + suffix;
  // The folded name makes "Produto" and "produto" the same lookup, while the query's own name
  // keeps the case of the first caller.
  const std::string id = core::foldCase("cds" + name);
  auto it = lookups_.find(id);
  bool created = false;
  if (it == lookups_.end()) {
    auto q = std::make_unique<db::Query>(confire);
    q->name = "cds" + name;
    // The text is built before the query enters the map, so a refused key or filter leaves no
    // entry behind. If only the opening fails, the entry stays closed and the next call opens it.
    q->setSql(TextoTabela(key, value, field, op));
    it = lookups_.emplace(id, std::move(q)).first;
    created = true;
  }
  db::Query& q = *it->second;
  // Without an operator an existing lookup keeps its SQL and new `value` and `field` are ignored.
  // The equipment key is the exception: asked for type 3 and then for type 7, it would otherwise
  // go on listing type 3.
  const bool rebuild = !created && (!op.empty() || core::equalsIgnoreCase(key, "equipamentoapontamento"));
  if (rebuild) {
    std::string sql = TextoTabela(key, value, field, op);  // before closing: a refused filter leaves it as it was
    q.close();
    q.setSql(std::move(sql));
    q.open();
  } else if (q.active()) {
    q.refresh();
  } else {
    q.open();
  }
  return q;
}

// Narrows an opened list of municipalities to one state without another query. State 0 stands for
// none chosen and filters on null instead of on the number 0.
void Tdtmmain::Municipio_Filtro_(std::int64_t cduf, db::Dataset& cds) {
  cds.setFiltered(false);
  cds.setFilter(cduf == 0 ? std::string("cduf is null") : "cduf=" + core::formatInt(cduf));
  cds.setFiltered(true);
}

void Tdtmmain::Carta_correcao_cte_Filtro(const std::string& acodigo, db::Dataset& cds) {
  const std::string code = core::trimBlanks(acodigo);
  cds.setFiltered(false);
  if (code.empty())
    cds.setFilter("cdcartacorrecaoctegrupo is null");
  else
    cds.setFilter("cdcartacorrecaoctegrupo=" + (isWholeNumber(code) ? code : core::quoteSql(code)));
  // The filter is switched on again only after its text is complete: "3" gives
  // cdcartacorrecaoctegrupo=3, while "A1" is quoted and a blank code tests for null.
  cds.setFiltered(true);
}

// Asks the person what to do about a lost connection; any other error is thrown on at once, with
// no question. A normal return means the reconnection went through, but the failed operation is
// not repeated here, so the caller must run it again.
void Tdtmmain::confireRecover(const db::DbError& error, core::Interaction& person) {
  if (error.kind() != db::DbErrorKind::ConnectionLost) throw error;
  core::Button b = person.ask(core::MessageKind::Error, kTextoConexaoPerdida,
                              core::ButtonYes | core::ButtonNo | core::ButtonCancel, kCaptionBancoDados);
  switch (b) {
    case core::ButtonYes:
      confire.reconnect();
      return;
    case core::ButtonNo:
      // No gives up through Abort in place of the database error, while Cancel passes the original
      // error on to the caller.
      throw core::Abort();
    default:
      throw error;
  }
}

void Tdtmmain::confireRecover(const db::DbError& error) { confireRecover(error, session().interaction()); }

}  // namespace orvane::persistence
