/*
 * Checks the field values of a dataset, fills in columns that depend on them, and refuses by
 * throwing a ValidationError that may name the field to focus. The validators read a code with
 * codeOf and look up municipalities, CFOPs, statuses, batches and products through
 * fieldValidationSources(), while customer and supplier names come from XRegistro. That call
 * returns the installed source or, without one, the database source, which caches some tables per
 * session company and queries the others each time. Dependent columns are mostly written after the
 * checks, so the order of steps inside a validator matters.
 */
#include "persistence/rotina/validacao.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/sqltexto.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::persistence {

namespace db = platform::db;

// The name is lower-cased before the search, so the keys of flags must be lower case; statusOf
// gets them so from rows. A flag that is absent reads as false.
bool StatusValidacao::flag(const std::string& name) const {
  auto it = flags.find(core::lowerAscii(name));
  return it != flags.end() && it->second == "S";
}

// ---------------------------------------------------------------- database sources

namespace {

using Row = std::map<std::string, core::Value>;

// Trailing blanks go because CHAR columns are padded, and comparisons such as == "S" would fail on
// them. NULL and types other than text and integers give an empty text.
std::string text(const core::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return core::trimRight(*s);
  if (auto* i = std::get_if<std::int32_t>(&v)) return core::formatInt(*i);
  if (auto* i = std::get_if<std::int64_t>(&v)) return core::formatInt(*i);
  return {};
}

// Currency is cut toward zero. NULL, and text that is not a whole number, read as 0 without an
// error.
std::int64_t integer(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto* c = std::get_if<core::Currency>(&v)) return c->raw() / core::Currency::kScale;
  if (auto* s = std::get_if<std::string>(&v)) return sqltexto::integerCode(core::trimBlanks(*s)).value_or(0);
  return 0;
}

double real(const core::Value& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* c = std::get_if<core::Currency>(&v)) return c->toDouble();
  return static_cast<double>(integer(v));
}

// Every row of a statement, by lower-case column name.
std::vector<Row> rows(const std::string& sql, const db::Params& params = {}) {
  std::vector<Row> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  const auto& cols = st.columns();
  while (st.fetch()) {
    Row r;
    // Lower-casing makes lookups independent of how the database reports names; of two columns
    // with the same name the later one wins.
    for (std::size_t i = 0; i < cols.size(); ++i) r[core::lowerAscii(cols[i].name)] = st.value(static_cast<int>(i));
    out.push_back(std::move(r));
  }
  tr.commit();
  return out;
}

// Reads the whole result and keeps its first row, so it suits statements that select by key.
std::optional<Row> firstRow(const std::string& sql, const db::Params& params) {
  std::vector<Row> r = rows(sql, params);
  if (r.empty()) return std::nullopt;
  return std::move(r.front());
}

// " and cdempresa=:cdempresa" with its parameter when the table is company-bound.
std::string companyOf(const std::string& t, db::Params& params) {
  // Returns a text that starts with " and", so the statement must already have a where. The
  // parameter is added to params at the same time, which means this must run before the statement
  // is executed.
  if (!sqltexto::companyBound(t)) return {};
  params.add("cdempresa", session().cdempresa());
  return " and cdempresa=:cdempresa";
}

// A negative index means the catalogue does not list the table.
bool catalogada(const std::string& tabela) { return session().tabelas().indiceNome(tabela) >= 0; }

// Collects each column whose name starts with "bo" as a flag, so a flag column added to a status
// table is picked up without a change here.
StatusValidacao statusOf(const Row& r, const std::string& nameColumn) {
  StatusValidacao s;
  auto n = r.find(nameColumn);
  if (n != r.end()) s.nome = text(n->second);
  for (const auto& [col, v] : r)
    if (core::startsWith(col, "bo")) s.flags[col] = text(v);
  return s;
}

}  // namespace

void DatabaseValidationSources::reload() {
  loaded_ = false;
  municipios_.clear();
  cfops_.clear();
  stordproducao_.clear();
  storcamento_.clear();
}

// Fills the four caches on first use and again when the session company changes. Within one
// company, changed rows show up only after reload().
void DatabaseValidationSources::load() {
  if (loaded_ && company_ == session().cdempresa()) return;
  // Clears the maps first, so rows of the previous company cannot remain among the new ones.
  reload();
  company_ = session().cdempresa();
  for (const Row& r : rows("select cdmunicipio, nmmunicipio, cduf from municipio"))
    municipios_[integer(r.at("cdmunicipio"))] = {text(r.at("nmmunicipio")), integer(r.at("cduf"))};
  // Positions count from 0 in code order and include inactive CFOPs: codes 1101, 1102 and 5102
  // alone get 0, 1 and 2. ValidarCFOP returns this number.
  int position = 0;
  for (const Row& r : rows("select cdcfop, boativar, bocte from cfop order by cdcfop"))
    cfops_[integer(r.at("cdcfop"))] = {position++, text(r.at("boativar")), text(r.at("bocte"))};
  // The status tables of production and quotations stand only once their
  // modules' scripts have run; until then no status is known.
  if (catalogada("stordproducao"))
    for (const Row& r : rows("select * from stordproducao"))
      stordproducao_[integer(r.at("cdstordproducao"))] = statusOf(r, "nmstordproducao");
  if (catalogada("storcamento")) {
    db::Params p;
    // companyOf fills p here, and the 1=1 below gives its " and" a where to attach to, also when
    // it returns nothing.
    std::string where = companyOf("storcamento", p);
    for (const Row& r : rows("select * from storcamento where 1=1" + where, p))
      storcamento_[integer(r.at("cdstorcamento"))] = statusOf(r, "nmstorcamento");
  }
  // Set last, so a read that throws leaves the cache marked as not loaded and the next call starts
  // over.
  loaded_ = true;
}

std::optional<MunicipioValidacao> DatabaseValidationSources::municipio(std::int64_t code) {
  load();
  auto it = municipios_.find(code);
  if (it == municipios_.end()) return std::nullopt;
  return it->second;
}

std::optional<CfopValidacao> DatabaseValidationSources::cfop(std::int64_t code) {
  load();
  auto it = cfops_.find(code);
  if (it == cfops_.end()) return std::nullopt;
  return it->second;
}

// An unknown code gives a status with no name and no flags, which the status validators then
// refuse.
StatusValidacao DatabaseValidationSources::stordproducao(std::int64_t code) {
  load();
  auto it = stordproducao_.find(code);
  return it == stordproducao_.end() ? StatusValidacao{} : it->second;
}

StatusValidacao DatabaseValidationSources::storcamento(std::int64_t code) {
  load();
  auto it = storcamento_.find(code);
  return it == storcamento_.end() ? StatusValidacao{} : it->second;
}

// No value means the order does not exist; an order whose status is NULL comes back as status 0.
std::optional<std::int64_t> DatabaseValidationSources::statusOrdProducao(std::int64_t code) {
  db::Params p{{"c", code}};
  std::string sql = "select cdstordproducao from ordproducao where cdordproducao=:c";
  sql += companyOf("ordproducao", p);
  auto r = firstRow(sql, p);
  if (!r) return std::nullopt;
  return integer(r->at("cdstordproducao"));
}

// This source changes no orders and throws on each call, so ValidarOrdProducao with kind "entrada"
// completes only with another source installed.
void DatabaseValidationSources::mudarOrdProducaoParaStatusCompra(std::int64_t) {
  throw std::logic_error("A mudança de status da ordem de produção pertence ao módulo de produção.");
}

// Read from the database on each call, unlike the two cached status tables.
StatusValidacao DatabaseValidationSources::stcliente(std::int64_t code) {
  db::Params p{{"c", code}};
  std::string sql = "select * from stcliente where cdstcliente=:c";
  sql += companyOf("stcliente", p);
  auto r = firstRow(sql, p);
  return r ? statusOf(*r, "nmstcliente") : StatusValidacao{};
}

namespace {
// p is taken by value because companyOf adds its parameter to it. A NULL qtestoque reads as 0,
// which checkStock treats as no stock.
std::optional<LoteValidacao> loteOf(const std::string& where, db::Params p) {
  std::string sql = "select cditlote, qtestoque from itlote where " + where;
  sql += companyOf("itlote", p);
  auto r = firstRow(sql, p);
  if (!r) return std::nullopt;
  return LoteValidacao{integer(r->at("cditlote")), real(r->at("qtestoque"))};
}
}  // namespace

std::optional<LoteValidacao> DatabaseValidationSources::lote(std::int64_t cdproduto, const std::string& nulote) {
  return loteOf("cdproduto=:p and nulote=:n", {{"p", cdproduto}, {"n", nulote}});
}

std::optional<LoteValidacao> DatabaseValidationSources::lotePorCodigo(std::int64_t cditlote) {
  return loteOf("cditlote=:c", {{"c", cditlote}});
}

// Tries the typed text as supplier code, then as product code, then as alternative code, and the
// first match wins. So "123" finds a product whose cdcodfornecedor is 123 before the product
// numbered 123. Empty input gives 0; text that matches nothing throws.
std::int64_t DatabaseValidationSources::codigoProdutoDigitado(const std::string& typed) {
  if (typed.empty()) return 0;
  auto codeWhere = [&](const std::string& where, const core::Value& v) -> std::optional<std::int64_t> {
    db::Params p{{"v", v}};
    std::string sql = "select cdproduto from produto where " + where;
    sql += companyOf("produto", p);
    auto r = firstRow(sql, p);
    if (!r) return std::nullopt;
    return integer(r->at("cdproduto"));
  };
  if (auto c = codeWhere("cdcodfornecedor=:v", typed)) return *c;
  // Only plain digits are tried as a product code, so "A12" goes straight on to the alternative
  // code. Digits too long for 64 bits do the same, as integerCode returns nothing for them.
  if (typed.find_first_not_of("0123456789") == std::string::npos) {
    if (auto n = sqltexto::integerCode(typed))
      if (auto c = codeWhere("cdproduto=:v", *n)) return *c;
  }
  if (auto c = codeWhere("cdalternativo=:v", typed)) return *c;
  throw core::ValidationError("Código " + typed + " inexistente na tabela Produto");
}

std::optional<ProdutoValidacao> DatabaseValidationSources::produto(std::int64_t code) {
  db::Params p{{"c", code}};
  std::string sql = "select cdproduto, nmproduto, boativar, cdtpitem from produto where cdproduto=:c";
  sql += companyOf("produto", p);
  auto r = firstRow(sql, p);
  if (!r) return std::nullopt;
  return ProdutoValidacao{integer(r->at("cdproduto")), text(r->at("nmproduto")), text(r->at("boativar")),
                          text(r->at("cdtpitem"))};
}

// This source holds no such check and throws on each call; ValidarProdutoImobilizado reaches it
// once the product has passed the other tests.
void DatabaseValidationSources::checkContaAtivo(const ProdutoValidacao&) {
  throw std::logic_error("A verificação da conta do ativo pertence ao módulo de produtos.");
}

namespace {
// Not owned: whoever installs a source must keep it alive until another one, or null, replaces it.
FieldValidationSources* installed = nullptr;
}

// The database source is created at the first call made with nothing installed and then lives,
// with its caches, until the program ends.
FieldValidationSources& fieldValidationSources() {
  if (installed) return *installed;
  static DatabaseValidationSources fallback;
  return fallback;
}

// Passing null brings the database source back.
void setFieldValidationSources(FieldValidationSources* sources) { installed = sources; }

// ---------------------------------------------------------------- helpers

namespace {

std::string valueText(db::Field f) { return f.isNull() ? std::string() : f.asString(); }

// The code a field holds: its integer value, or an integer text.
std::optional<std::int64_t> codeOf(db::Field f) {
  // No value covers both NULL and text that is not a whole number; callers treat the two alike
  // unless they test for an empty field first.
  if (f.isNull()) return std::nullopt;
  if (db::isIntegerType(f.type())) return f.asInt64();
  return sqltexto::integerCode(core::trimBlanks(f.asString()));
}

// focus is the field the error points to; callers pass an empty one when no single field is meant.
[[noreturn]] void refuse(const std::string& message, const std::string& focus) {
  throw core::ValidationError(message, focus);
}

std::string notFound(const std::string& code, const std::string& tableName) {
  return "Código " + code + " inexistente na tabela " + tableName;
}

// Accepts an empty name or a column the dataset lacks, so optional name columns need no test by
// the caller.
void clearIfPresent(db::Dataset& ds, const std::string& column) {
  if (!column.empty() && ds.hasField(column)) ds.field(column).setNull();
}

// Characters pos..pos+count-1 (1-based) of a UTF-8 text.
std::string chars(const std::string& s, std::size_t pos, std::size_t count) {
  // n is the number of the character that starts at byte i. In "açb", where ç takes two bytes,
  // position 2 with count 1 returns the whole ç. A text that ends early gives what there is:
  // position 5, count 4 of "abcdef" returns "ef", and a position past the end returns an empty
  // text.
  std::size_t i = 0, n = 1, begin = s.size(), end = s.size();
  // The loop also visits i == s.size(), so a range that ends exactly at the end of the text still
  // finds its end.
  for (; i <= s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted.
    if (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (n == pos) begin = i;
    if (n == pos + count) {
      end = i;
      break;
    }
    ++n;
  }
  return begin >= s.size() ? std::string() : s.substr(begin, end - begin);
}

// The rows of another cursor over `rows` other than the row `ds` is editing.
template <class F>
bool anyOtherStoredRow(db::Dataset& ds, db::Dataset& rows, F&& matches) {
  if (!rows.active()) return false;
  // The row being edited would match itself, so it is skipped, but only when both arguments are
  // the same dataset in Edit state. In other cases every row is compared.
  const db::Bookmark editing = &rows == &ds && ds.state() == db::Dataset::State::Edit ? ds.bookmark() : db::kNoBookmark;
  // Walking a clone leaves the current row of the caller's dataset where it is.
  std::unique_ptr<db::Dataset> clone = rows.cloneCursor();
  for (clone->first(); !clone->eof(); clone->next()) {
    if (editing != db::kNoBookmark && clone->bookmark() == editing) continue;
    if (matches(*clone)) return true;
  }
  return false;
}

std::string stockText(double q) { return core::formatDouble(q, ','); }

}  // namespace

// ---------------------------------------------------------------- municipality, CFOP, other tables

void ValidarCodigoMunicipio(db::Dataset& ds, const std::string& field, const std::string& ufColumn,
                            const std::string& nameColumn) {
  // An empty field clears the name and passes, leaving the state column alone. Otherwise the name
  // is written straight into nameColumn, which must exist here, unlike in ValidarMunicipio.
  db::Field f = ds.field(field);
  if (valueText(f).empty()) {
    clearIfPresent(ds, nameColumn);
    return;
  }
  auto code = codeOf(f);
  // Text that is not a number skips the lookup and gets the same refusal as an unknown code.
  auto m = code ? fieldValidationSources().municipio(*code) : std::nullopt;
  if (!m) refuse("Registro inexistente.", field);
  ds.field(nameColumn).setString(m->nmmunicipio);
  if (!ufColumn.empty()) {
    db::Field uf = ds.field(ufColumn);
    // Written only when the state differs, so an equal value leaves the field untouched.
    if (uf.isNull() || uf.asInt64() != m->cduf) uf.setInt64(m->cduf);
  }
}

void ValidarMunicipio(db::Dataset& ds, const std::string& field, const std::string& nameColumn) {
  db::Field f = ds.field(field);
  if (valueText(f).empty()) {
    clearIfPresent(ds, nameColumn);
    return;
  }
  auto code = codeOf(f);
  auto m = code ? fieldValidationSources().municipio(*code) : std::nullopt;
  if (!m) refuse("Registro inexistente.", field);
  if (ds.hasField(nameColumn)) ds.field(nameColumn).setString(m->nmmunicipio);
}

// Returns the position of the CFOP in code order, or -1 for a NULL field. With clearName the
// column nmcfop is emptied on NULL and before each refusal, so no name stays beside a code that
// was turned down.
int ValidarCFOP(db::Dataset& ds, const std::string& field, bool clearName) {
  db::Field f = ds.field(field);
  auto clear = [&] {
    if (clearName) ds.field("nmcfop").setNull();
  };
  // Tests for NULL only: an empty text that is not NULL goes on and is refused as nonexistent.
  if (f.isNull()) {
    clear();
    return -1;
  }
  auto code = codeOf(f);
  auto c = code ? fieldValidationSources().cfop(*code) : std::nullopt;
  if (!c) {
    clear();
    refuse("CFOP " + valueText(f) + " inexistente.", field);
  }
  if (c->boativar != "S") {
    clear();
    refuse("CFOP está desativado.", field);
  }
  return c->posicao;
}

// Stricter than ValidarCFOP: a NULL field is refused as well, and so is a CFOP marked for CTE.
void ValidarCFOPNota(db::Dataset& ds, const std::string& field) {
  db::Field f = ds.field(field);
  auto code = codeOf(f);
  auto c = code ? fieldValidationSources().cfop(*code) : std::nullopt;
  if (!c) refuse("CFOP " + valueText(f) + " inexistente.", field);
  if (c->boativar != "S") refuse("CFOP está desativado.\rSelecione outro para poder continuar.", field);
  if (c->bocte == "S") refuse("CFOP " + valueText(f) + " está configurado para emissão de CTE.", field);
}

namespace {
// Shared by the customer and supplier checks. t is the table to search and shown the name used in
// the message. A record whose name is empty counts as nonexistent, because an empty name is the
// sign of no match.
void validarNome(db::Dataset& ds, const std::string& field, const std::string& t, const std::string& shown,
                 const std::string& nameColumn) {
  db::Field f = ds.field(field);
  if (valueText(f).empty()) {
    ds.field(nameColumn).setNull();
    return;
  }
  auto code = codeOf(f);
  std::string name = code ? XRegistro::CodeToName(t, *code) : std::string();
  if (name.empty()) refuse(notFound(valueText(f), shown), field);
  ds.field(nameColumn).setString(name);
}
}  // namespace

// suffix picks the name column, so "2" writes to nmcliente2 and one dataset can hold several
// customers.
void ValidarCliente(db::Dataset& ds, const std::string& field, const std::string& suffix) {
  validarNome(ds, field, "cliente", "Cliente", "nmcliente" + suffix);
}

void ValidarFornecedor(db::Dataset& ds, const std::string& field, const std::string& suffix) {
  validarNome(ds, field, "fornecedor", "Fornecedor", "nmfornecedor" + suffix);
}

void ValidarProdutoImobilizado(db::Dataset& ds, const std::string& field) {
  FieldValidationSources& src = fieldValidationSources();
  const std::string typed = core::trimBlanks(valueText(ds.field(field)));
  std::int64_t code = src.codigoProdutoDigitado(typed);
  // Empty input resolves to code 0 and ends in core::Abort instead of a ValidationError.
  if (code == 0) throw core::Abort();
  auto p = src.produto(code);
  if (!p) refuse(notFound(typed, "Produto"), {});
  db::Field cd = ds.field("cdproduto");
  // The code is stored before the active and type checks, so a refusal below leaves it in
  // cdproduto, while nmproduto is written only after all checks pass.
  if (cd.isNull() || cd.asInt64() != code) cd.setInt64(code);
  if (p->boativar != "S") refuse("Produto " + typed + " - " + p->nmproduto + "\restá desativado.", {});
  if (p->cdtpitem != "08") refuse("O tipo do item do produto deve ser ATIVO IMOBILIARIO.", {});
  src.checkContaAtivo(*p);
  ds.field("nmproduto").setString(p->nmproduto);
}

// ---------------------------------------------------------------- by status

void ValidarOrdProducao(db::Dataset& ds, const std::string& field, const std::string& kind) {
  // An empty field passes unchecked. The order must exist, and its status must allow the given
  // kind.
  db::Field f = ds.field(field);
  if (valueText(f).empty()) return;
  FieldValidationSources& src = fieldValidationSources();
  auto code = codeOf(f);
  auto status = code ? src.statusOrdProducao(*code) : std::nullopt;
  if (!status) refuse(notFound(valueText(f), "Ordem Produção"), field);
  // Must come before the status change below, since it throws when the current status does not
  // allow the kind.
  ValidarStatusOrdProducao(ds, field, *status, kind);
  if (kind == "entrada") src.mudarOrdProducaoParaStatusCompra(*code);
}

namespace {
std::string refusedInto(const std::string& what, const std::string& code, const std::string& status,
                        const std::string& kind) {
  return what + " " + code + " " + "está no status " + status + ".\r" + "Não permite ser inserido em " +
         session().tabelas().nmexibe(kind) + ".";
}
}  // namespace

void ValidarStatusOrdProducao(db::Dataset& ds, const std::string& field, std::int64_t status,
                              const std::string& kind) {
  // Maps each kind of document to the status flag that permits it. A kind missing from this table
  // is refused whatever the status, so a new kind needs a row here.
  static const char* const pairs[][2] = {
      {"requisicao", "borequisicao"}, {"solicitacao", "bosolicitacao"}, {"pedidomaterial", "bopedidomaterial"},
      {"ordcompra", "boordcompra"},   {"entrada", "boentrada"},         {"saida", "bosaida"},
      {"corridaquimica", "bocorridaquimica"},
  };
  StatusValidacao st = fieldValidationSources().stordproducao(status);
  for (const auto& p : pairs)
    if (kind == p[0] && st.flag(p[1])) return;
  // Reached when no pair matched; an unknown status ends here too, with an empty name in the
  // message.
  refuse(refusedInto("Ordem de Produção", valueText(ds.field(field)), st.nome, kind), field);
}

// One flag decides for every kind; kind only supplies the document name in the message.
void ValidarStatusOrcamento(db::Dataset& ds, const std::string& field, std::int64_t status, const std::string& kind) {
  StatusValidacao st = fieldValidationSources().storcamento(status);
  if (st.flag("bogerarinfo")) return;
  refuse(refusedInto("Orçamento", valueText(ds.field(field)), st.nome, kind), field);
}

void ValidarStatusCliente(db::Dataset& ds, const std::string& field, const std::string& targetText,
                          const std::string& kind, std::int64_t cdstcliente) {
  StatusValidacao st = fieldValidationSources().stcliente(cdstcliente);
  // bogerarinfo is required for each kind, and three kinds need a second flag: "pedido" passes
  // only with both bogerarinfo and bogerarpedido, while a kind not listed needs bogerarinfo alone.
  bool refused = !st.flag("bogerarinfo") || (kind == "entrada" && !st.flag("bogerarentrada")) ||
                 (kind == "pedido" && !st.flag("bogerarpedido")) || (kind == "saida" && !st.flag("bogerarsaida"));
  if (refused)
    refuse("Cliente está no status " + st.nome + "\rque não permite ser inserido na " + targetText + ".", field);
}

// ---------------------------------------------------------------- batches

namespace {
// Stock of zero or less is refused first, even for a quantity of 0. A quantity equal to the stock
// passes: with 10 in stock, 10 is accepted and 10.5 is refused.
void checkStock(const LoteValidacao& lote, double quantity, const std::string& field) {
  if (lote.qtestoque <= 0) refuse("Nº Lote não possui estoque disponível.", field);
  if (lote.qtestoque < quantity) refuse("A quantidade do Lote (" + stockText(lote.qtestoque) + ") é insuficiente.", field);
}

const char* const kProdutoAntes = "Informe o produto antes de informar o número do lote.";
}  // namespace

// The checks run in order: product present, product kept by batch, batch known for that product,
// stock enough for qtitem. cditlote receives the batch code only after the last one; a NULL number
// clears it.
void ValidarNumeroLote(db::Dataset& ds, const std::string& field) {
  db::Field f = ds.field(field);
  if (f.isNull()) {
    ds.field("cditlote").setNull();
    return;
  }
  db::Field product = ds.field("cdproduto");
  if (product.isNull() || product.asInt64() == 0) {
    // The number is removed because a batch can be looked up only within a product.
    f.setNull();
    refuse(kProdutoAntes, {});
  }
  if (core::trimRight(valueText(ds.field("bolote"))) != "S")
    refuse("Não é permitido o preenchimento do nº lote\rquando o produto não está configurado como lote.", field);
  auto lote = fieldValidationSources().lote(product.asInt64(), valueText(f));
  if (!lote)
    refuse("Nº Lote inexistente para o produto\r" + valueText(ds.field("cddigitado")) + " - " +
               valueText(ds.field("nmproduto")) + ".",
           field);
  checkStock(*lote, ds.field("qtitem").asDouble(), field);
  ds.field("cditlote").setInt64(lote->cditlote);
}

// Takes the product from the caller instead of the dataset and does not test bolote; otherwise it
// follows ValidarNumeroLote.
void ValidarLoteQuantidade(db::Dataset& ds, const std::string& field, std::int64_t cdproduto) {
  db::Field f = ds.field(field);
  if (f.isNull()) {
    ds.field("cditlote").setNull();
    return;
  }
  if (cdproduto == 0) {
    f.setNull();
    refuse(kProdutoAntes, {});
  }
  auto lote = fieldValidationSources().lote(cdproduto, valueText(f));
  if (!lote) refuse("Nº Lote inexistente para o produto " + core::formatInt(cdproduto) + ".", field);
  checkStock(*lote, ds.field("qtitem").asDouble(), field);
  ds.field("cditlote").setInt64(lote->cditlote);
}

// field is the quantity here, and the batch comes from cditlote. A missing batch or an unknown
// batch code passes without a check.
void ValidarSaldoLote(db::Dataset& ds, const std::string& field) {
  db::Field batch = ds.field("cditlote");
  if (batch.isNull()) return;
  auto lote = fieldValidationSources().lotePorCodigo(batch.asInt64());
  if (!lote) return;
  checkStock(*lote, ds.field(field).asDouble(), field);
}

// A batch number may repeat across products: L1 in products 5 and 6 passes, L1 twice in product 5
// is refused. Values are compared as text, and an empty number is not checked.
void ValidarLoteDuplicado(db::Dataset& ds, const std::string& field, db::Dataset& batches) {
  const std::string value = valueText(ds.field(field));
  if (value.empty()) return;
  const std::string product = valueText(ds.field("cdproduto"));
  std::string other;
  bool dup = anyOtherStoredRow(ds, batches, [&](db::Dataset& row) {
    if (valueText(row.field(field)) != value || valueText(row.field("cdproduto")) != product) return false;
    other = valueText(row.field("cdproduto"));
    return true;
  });
  if (dup) refuse("Lote " + value + " " + "duplicado no produto " + other + ".", field);
}

// ---------------------------------------------------------------- values and required fields

void ValidarValorDuplicado(db::Dataset& ds, const std::string& field, db::Dataset& rows) {
  // Compares as text over the stored rows of the given dataset; empty values may repeat.
  const std::string value = valueText(ds.field(field));
  if (value.empty()) return;
  bool dup = anyOtherStoredRow(ds, rows, [&](db::Dataset& row) { return valueText(row.field(field)) == value; });
  if (dup) refuse(TCampo::ObterDisplay(ds.field(field)) + " duplicado.", field);
}

// Exactly 100 passes. The field is returned so the caller can go on using it.
db::Field ValidarMaximo100(db::Dataset& ds, const std::string& field) {
  db::Field f = ds.field(field);
  if (f.asDouble() > 100) refuse(TCampo::ObterDisplay(f) + " não pode ser maior do que 100.", field);
  return f;
}

db::Field ValidarNaoNegativo(db::Dataset& ds, const std::string& field) {
  db::Field f = ds.field(field);
  if (f.asDouble() < 0) refuse(TCampo::ObterDisplay(f) + " não pode ser negativo.", field);
  return f;
}

db::Field ValidarDiferenteZero(db::Dataset& ds, const std::string& field) {
  db::Field f = ds.field(field);
  if (f.asDouble() == 0) refuse(TCampo::ObterDisplay(f) + " não pode ser igual a zero.", field);
  return f;
}

// Only NULL counts as missing, so an empty text that is not NULL passes. The refusal carries no
// focus field.
void ValidarObrigatorio(db::Dataset& ds, const std::string& field) {
  db::Field f = ds.field(field);
  if (f.def().required && f.isNull()) refuse(f.displayName() + " é um campo obrigatório.", {});
}

// Goes through the fields in dataset order and stops at the first missing one, since the refusal
// throws.
void ValidarCamposObrigatorios(db::Dataset& ds) {
  for (int i = 0; i < ds.fieldCount(); ++i) ValidarObrigatorio(ds, ds.fieldDef(i).name);
}

void RemoverValidacaoCampos(db::Dataset& ds) { ds.removeValidateHandlers(); }

// ---------------------------------------------------------------- access key

void ValidarChaveObrigatoria(db::Dataset& ds, const std::string& field) {
  if (valueText(ds.field(field)).empty()) refuse("número da chave eletrônica é um campo obrigatório.", field);
}

void ValidarTamanhoChave(db::Dataset& ds, const std::string& field) {
  // An empty key passes; ValidarChaveObrigatoria is the check that demands one. Length is counted
  // in characters, and whether they are digits is not looked at.
  const std::string key = valueText(ds.field(field));
  if (key.empty()) return;
  const std::size_t n = core::utf8Length(key);
  if (n < 44) refuse("Tamanho do Número da Chave Eletrônica está menor que 44 dígitos.", field);
  if (n > 44) refuse("Tamanho do Número da Chave Eletrônica está maior que 44 dígitos.", field);
}

// Compares parts of the key with the document: positions 3 to 6 with year and month of issue, 7 to
// 20 with the issuer's CNPJ, 21 and 22 with the model, 23 to 25 with the series. The first
// difference throws. A key that is too short gives shorter parts, which then do not match.
void ValidarChaveDocumento(db::Dataset& ds, const std::string& field, const std::string& cnpj) {
  const std::string key = valueText(ds.field(field));
  const std::string invalid = "Número da Chave Eletrônica inválido.\r";

  const core::CivilDateTime d = ds.field("dtemissao").asDate().civil();
  // Adding 100 and dropping the first digit pads to two digits: March 2024 gives 124 and 103,
  // hence "2403".
  std::string yymm = core::formatInt(100 + d.year % 100).substr(1) + core::formatInt(100 + d.month).substr(1);
  if (chars(key, 3, 4) != yymm)
    refuse(invalid + "O ano e mês da data de emissão (" + yymm + ") da nota não confere com a posição 3 até a 6 (" +
               chars(key, 3, 4) + ").",
           field);

  // For nustdocumento "08" the CNPJ comparison is skipped; the other parts are still checked.
  if (core::trimBlanks(valueText(ds.field("nustdocumento"))) != "08") {
    // Punctuation is dropped, since the key holds the CNPJ without it.
    std::string digits;
    for (char c : cnpj)
      if (c >= '0' && c <= '9') digits += c;
    if (chars(key, 7, 14) != digits)
      refuse(invalid + "O CNPJ (" + digits + ") do emitente da nota não confere com a posição 7 até a 20 (" +
                 chars(key, 7, 14) + ").",
             field);
  }

  const std::string model = core::trimBlanks(valueText(ds.field("nudocfiscalicms")));
  if (chars(key, 21, 2) != model)
    refuse(invalid + "O modelo (" + model + ") da nota não confere com a posição 21 e 22 (" + chars(key, 21, 2) + ").",
           field);

  // Padded with zeros on the left, so series "1" is compared as "001". A series longer than three
  // characters stays as it is and cannot match.
  std::string series = core::trimBlanks(valueText(ds.field("nuserie")));
  while (core::utf8Length(series) < 3) series = "0" + series;
  if (chars(key, 23, 3) != series)
    refuse(invalid + "A série (" + series + ") da nota não confere com a posição 23 até a 25 (" + chars(key, 23, 3) +
               ").",
           field);
}

// ---------------------------------------------------------------- PIS and COFINS rates

void ValidarAliquotaPisCofins(db::Dataset& ds) {
  // Scaling to whole numbers makes the comparison exact: 1.65 becomes 16500 and 7.6 becomes 76000,
  // where doubles could differ in the last bits.
  const long long pis = std::llround(ds.field("alpis").asDouble() * 10000);
  const long long cofins = std::llround(ds.field("alcofins").asDouble() * 10000);
  if (pis == 0 && cofins == 0) return;
  // The non-cumulative pair goes together both ways; every other pair passes
  // (the invoice, receipt and tax-rule items all pair their rates so).
  if (cofins == 76000 && pis != 16500)
    refuse("Alíquota do COFINS está como 7,6 mas a alíquota do PIS não está como 1,65.", "alpis");
  // The reverse direction: PIS 1.65 with COFINS 3 is refused with the focus on alcofins, while PIS
  // 0.65 with COFINS 3 passes both tests.
  if (pis == 16500 && cofins != 76000)
    refuse("Alíquota do PIS está como 1,65 mas a alíquota do COFINS não está como 7,6.", "alcofins");
}

}  // namespace orvane::persistence
