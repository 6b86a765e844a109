/*
 * Maps four report tables to their record classes and interprets the texts stored in them. Each
 * Meta() describes one table's columns, and registerReportRecords hands the four descriptions to
 * the persistence layer. The text functions cut commands and templates at "+===+", replace
 * parameters and read the option lines in dsopcoes. The list class loads a company's own reports
 * and finds them by number among the items already loaded.
 */
#include "reports/definitions/orm/report.h"

#include "session/rotina/detail.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::reports {

using namespace persistence;

const RecordMeta& TReport::Meta() {
  // A static local is built on the first call and then shared, so the reference returned stays
  // valid until the program ends.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // Each entry ties a member to its column name. A new column needs both the member in the class
    // and an entry here.
    c.push_back(col(&TReport::cdreport, "cdreport", Pk));
    c.push_back(col(&TReport::cdstreport, "cdstreport", FK));
    c.push_back(col(&TReport::cdtpreport, "cdtpreport", FK));
    c.push_back(col(&TReport::cdform, "cdform", FK));
    c.push_back(col(&TReport::cdusuarioi, "cdusuarioi", FK));
    c.push_back(col(&TReport::cdusuarioa, "cdusuarioa", FK));
    c.push_back(col(&TReport::cdcomputadori, "cdcomputadori", FK));
    c.push_back(col(&TReport::cdcomputadora, "cdcomputadora", FK));
    c.push_back(col(&TReport::tsinclusao, "tsinclusao", AObrigatorio));
    c.push_back(col(&TReport::tsalteracao, "tsalteracao", AObrigatorio));
    c.push_back(col(&TReport::nmreport, "nmreport"));
    c.push_back(col(&TReport::nusequenciamenu, "nusequenciamenu"));
    c.push_back(col(&TReport::dsrelatorio, "dsrelatorio"));
    c.push_back(col(&TReport::dsscript, "dsscript"));
    c.push_back(col(&TReport::dstitulo, "dstitulo"));
    c.push_back(col(&TReport::dsopcoes, "dsopcoes"));
    c.push_back(col(&TReport::boimprimirdireto, "boimprimirdireto"));
    c.push_back(col(&TReport::nucopia, "nucopia"));
    return RecordMeta("report", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TReport>(); });
  }();
  return meta;
}

const RecordMeta& TReportUser::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TReportUser::cdreportuser, "cdreportuser", Pk));
    c.push_back(col(&TReportUser::cdstreport, "cdstreport", FK));
    c.push_back(col(&TReportUser::cdtpreport, "cdtpreport", FK));
    c.push_back(col(&TReportUser::cdform, "cdform", FK));
    c.push_back(col(&TReportUser::nmreportuser, "nmreportuser"));
    c.push_back(col(&TReportUser::nusequenciamenu, "nusequenciamenu"));
    c.push_back(col(&TReportUser::dsrelatorio, "dsrelatorio"));
    c.push_back(col(&TReportUser::dsscript, "dsscript"));
    c.push_back(col(&TReportUser::dstitulo, "dstitulo"));
    c.push_back(col(&TReportUser::dsopcoes, "dsopcoes"));
    c.push_back(col(&TReportUser::boimprimirdireto, "boimprimirdireto"));
    c.push_back(col(&TReportUser::nucopia, "nucopia"));
    c.push_back(col(&TReportUser::boemail, "boemail"));
    c.push_back(col(&TReportUser::boimprimir, "boimprimir"));
    // The parent description has to match the C++ base class, which for this record is
    // TRegistroOrvane and not TPersistentObject.
    return RecordMeta("reportuser", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TReportUser>(); });
  }();
  return meta;
}

const RecordMeta& TStreport::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStreport::cdstreport, "cdstreport", Pk));
    c.push_back(col(&TStreport::nmstreport, "nmstreport", AObrigatorio));
    return RecordMeta("streport", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TStreport>(); });
  }();
  return meta;
}

const RecordMeta& TTpreport::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpreport::cdtpreport, "cdtpreport", Pk));
    c.push_back(col(&TTpreport::nmtpreport, "nmtpreport", AObrigatorio));
    return RecordMeta("tpreport", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TTpreport>(); });
  }();
  return meta;
}

std::string TReport::getsql(const std::string& dsrelatorio) {
  // The marker is found anywhere in the text, even inside a line. "select 1", a line break and
  // "+===+" give "select 1" with its line break kept.
  const std::size_t p = dsrelatorio.find("+===+");
  return p == std::string::npos ? dsrelatorio : dsrelatorio.substr(0, p);
}

std::vector<std::string> TReport::Modelos(const std::string& dsscript) {
  // Starting with one empty layout means that an empty text still returns one element and that
  // back() is valid from the first line on.
  std::vector<std::string> r(1);
  for (std::size_t p = 0; p < dsscript.size();) {
    std::size_t fim = dsscript.find('\n', p);
    if (fim == std::string::npos) fim = dsscript.size();
    const std::string linha = dsscript.substr(p, fim - p);
    // Only a line holding nothing but the marker and blanks splits. "A", "+===+", "B" on three
    // lines give "A\n" and "B\n"; a marker on the last line leaves an empty layout at the end.
    if (core::trimBlanks(linha) == "+===+") r.emplace_back();
    else r.back() += linha + "\n";
    // Steps over the line break. Without a final break this passes the size, which ends the loop.
    p = fim + 1;
  }
  return r;
}

std::string TReport::SubstituiParametrosSQL(const std::string& InstrucaoSQL, const std::string& Parametro,
                                            const std::string& NovoTexto) {
  // Both texts are put in upper case so that the search ignores case. NovoTexto goes in as given:
  // "select * from t :where" with "where a='x'" becomes "SELECT * FROM T where a='x'".
  const std::string texto = core::upperLatin(InstrucaoSQL);
  const std::string alvo = core::upperLatin(Parametro);
  // An empty target would be found at every position without moving p, and the loop would never
  // end.
  if (alvo.empty()) return texto;
  std::string out;
  std::size_t p = 0;
  // The search goes on in the source text, past the match, so a parameter name inside NovoTexto is
  // not replaced again.
  for (std::size_t f = texto.find(alvo); f != std::string::npos; f = texto.find(alvo, p)) {
    out.append(texto, p, f - p);
    out += NovoTexto;
    p = f + alvo.size();
  }
  out.append(texto, p, std::string::npos);
  return out;
}

namespace {

using app::detail::splitLines;

// The carriage return stands between the parts only: "a" and "b" give "a\rb", and no parts give an
// empty text.
std::string juntarCr(const std::vector<std::string>& partes) {
  std::string out;
  for (std::size_t i = 0; i < partes.size(); ++i) {
    if (i) out += '\r';
    out += partes[i];
  }
  return out;
}

}  // namespace

std::string TReportUser::ObterDsopcoes(const std::string& nmopcao) const {
  const std::vector<std::string> l = splitLines(dsopcoes);
  std::string valor;
  // The loop does not stop at a match, so a later one wins. Only the line is lowered, so a name
  // passed with capitals matches nothing. An option on the last line gives an empty text, the same
  // as an absent one.
  for (std::size_t i = 0; i < l.size(); ++i)
    if (core::lowerAscii(l[i]) == nmopcao) valor = i + 1 < l.size() ? core::lowerAscii(l[i + 1]) : std::string();
  return valor;
}

std::string TReportUser::ObterDsopcoesParametro() const {
  const std::vector<std::string> l = splitLines(dsopcoes);
  std::string out;
  bool depois = false;
  for (const std::string& s : l) {
    // Testing the flag first keeps the heading itself out of the result, while a second
    // "[parametro]" line is copied like any other.
    if (depois) out += s + '\r';
    else if (core::lowerAscii(s) == "[parametro]") depois = true;
  }
  return out;
}

// "cliente.nome" gives "nome", and "a.b.c" gives "b.c".
std::string TReportUser::ObterNmfield(const std::string& nmfield) {
  const std::size_t p = nmfield.find('.');
  return p == std::string::npos ? nmfield : nmfield.substr(p + 1);
}

// Gives one entry for each line of dsopcoes, in order, so entry i here belongs to entry i of
// ListaTabelaFiltro.
std::string TReportUser::ListaCampoFiltro() const {
  std::vector<std::string> out;
  for (const std::string& s : splitLines(dsopcoes)) out.push_back(ObterNmfield(s));
  return juntarCr(out);
}

std::string TReportUser::ListaTabelaFiltro() const {
  std::vector<std::string> out;
  // Without a point find returns npos and substr takes the whole line, so such a line appears
  // complete in both lists.
  for (const std::string& s : splitLines(dsopcoes)) out.push_back(s.substr(0, s.find('.')));
  return juntarCr(out);
}

std::string TReportUser::makesql(const std::string& asqlwhere) const {
  return TReport::SubstituiParametrosSQL(dsrelatorio, ":WHERE", asqlwhere);
}

bool TreportuserList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With boselect, sqlwhere is already the whole select and sqlorderby is ignored.
  const std::string sql = boselect ? sqlwhere : TGetSQL::selectWhere("reportuser", sqlwhere, sqlorderby, true);
  return LerSql(sql);
}

bool TreportuserList::Ler(const std::string& cdfield, std::int64_t codigo) {
  // A column name cannot be a bound parameter and has to be joined into the command, so it is
  // checked as an identifier first. The company and the code are bound.
  core::checkSqlIdentifier(cdfield);
  return LerSql("select * from reportuser where cdempresa=:e and " + cdfield + "=:c",
                {{"e", session().cdempresa()}, {"c", codigo}});
}

// Gives the position of the first item with that number, or -1; callers must test for -1 before
// indexing items.
int TreportuserList::indice(std::int32_t acdreportuser) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdreportuser == acdreportuser) return static_cast<int>(i);
  return -1;
}

std::string TreportuserList::dsopcoes(std::int32_t acdreportuser) const {
  const int i = indice(acdreportuser);
  // An unknown number and a report without options both give an empty text.
  return i < 0 ? std::string() : items[i]->dsopcoes;
}

void registerReportRecords() {
  registerRecord(TReport::Meta());
  registerRecord(TReportUser::Meta());
  registerRecord(TStreport::Meta());
  registerRecord(TTpreport::Meta());
}

}  // namespace orvane::reports
