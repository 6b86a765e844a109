/*
 * Maps the catalogue tables tabela, campo and tabelacampopropriedade onto record classes and
 * answers lookups by table or column name. The Meta() functions tie members to columns, and
 * registerCatalogRecords registers the three descriptions. TTabelaList looks names up only among
 * its loaded items, so it must be filled before it is asked about a table. TCampo::ObterDisplay
 * and TcampoList::AdicionarSeNaoExistir can query the database themselves.
 */
#include "persistence/orm/tabela.h"

#include <stdexcept>

#include "core/text.h"
#include "platform/db/fielddef.h"

namespace orvane::persistence {

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// lambda lets the column list be filled before the static is initialised, which C++ does once even
// with several threads.
const RecordMeta& TTabela::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTabela::cdtabela, "cdtabela", Pk));
    c.push_back(col(&TTabela::nmtabela, "nmtabela"));
    c.push_back(col(&TTabela::nmexibe, "nmexibe"));
    c.push_back(col(&TTabela::dssql, "dssql"));
    c.push_back(col(&TTabela::dssql2, "dssql2"));
    c.push_back(col(&TTabela::boreadonly, "boreadonly"));
    c.push_back(col(&TTabela::boempresa, "boempresa"));
    c.push_back(col(&TTabela::boupdate, "boupdate"));
    c.push_back(col(&TTabela::boinsert, "boinsert"));
    c.push_back(col(&TTabela::bodelete, "bodelete"));
    return RecordMeta("tabela", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TTabela>(); });
  }();
  return meta;
}

const RecordMeta& TCampo::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCampo::cdcampo, "cdcampo", Pk));
    c.push_back(col(&TCampo::nmcampo, "nmcampo"));
    c.push_back(col(&TCampo::nmdisplay, "nmdisplay"));
    c.push_back(col(&TCampo::nmdisplayabrev, "nmdisplayabrev"));
    c.push_back(col(&TCampo::bovisible, "bovisible"));
    c.push_back(col(&TCampo::bofocus, "bofocus"));
    c.push_back(col(&TCampo::displayformat, "displayformat"));
    c.push_back(col(&TCampo::listsource, "listsource"));
    c.push_back(col(&TCampo::listfieldnames, "listfieldnames"));
    c.push_back(col(&TCampo::propriedade, "propriedade"));
    c.push_back(col(&TCampo::buttonedit, "buttonedit"));
    c.push_back(col(&TCampo::colindex, "colindex"));
    c.push_back(col(&TCampo::width, "width"));
    c.push_back(col(&TCampo::bouppercase, "bouppercase"));
    c.push_back(col(&TCampo::boreadonly, "boreadonly"));
    return RecordMeta("campo", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TCampo>(); });
  }();
  return meta;
}

const RecordMeta& TTabelaCampoPropriedade::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTabelaCampoPropriedade::cdtabelacampopropriedade, "cdtabelacampopropriedade", Pk));
    c.push_back(col(&TTabelaCampoPropriedade::cdtabela, "cdtabela", FK | AObrigatorio));
    c.push_back(col(&TTabelaCampoPropriedade::cdcampo, "cdcampo", FK | AObrigatorio));
    c.push_back(col(&TTabelaCampoPropriedade::cdpropriedadecampo, "cdpropriedadecampo", FK | AObrigatorio));
    c.push_back(col(&TTabelaCampoPropriedade::vlpropriedadecampo, "vlpropriedadecampo", AObrigatorio));
    return RecordMeta("tabelacampopropriedade", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TTabelaCampoPropriedade>(); });
  }();
  return meta;
}

void registerCatalogRecords() {
  registerRecord(TTabela::Meta());
  registerRecord(TCampo::Meta());
  registerRecord(TTabelaCampoPropriedade::Meta());
}

std::string tabelaNaoCadastrada(const std::string& nome) {
  return "Tabela " + nome + " não cadastrada.\r" + "Favor entrar em contato com a Orvane.";
}

// ---------------------------------------------------------------- TCampo

std::string TCampo::ObterDisplay(const std::string& name) {
  TCampo c;
  if (c.SelectWhere("nmcampo=" + core::upperAscii(core::quoteSql(name))) && !c.nmdisplay.empty()) return c.nmdisplay;
  // Reached when no row matches and also when the row has an empty nmdisplay. The search above
  // used the name in upper case; the caption is made from it in lower case.
  return platform::db::columnCaption(platform::db::FieldDef::of(core::lowerAscii(name), platform::db::FieldType::Text));
}

std::string TCampo::ObterDisplay(const platform::db::Field& field) {
  // A caption set on the field wins, and then no query is run.
  const std::string& given = field.def().displayName;
  return given.empty() ? ObterDisplay(field.name()) : given;
}

// ---------------------------------------------------------------- TTabelaList

bool TTabelaList::LerCodigo(const std::string& codigo) {
  return LerSql(TGetSQL::selectFrom("tabela", codigo, ""));
}

int TTabelaList::indice(std::int32_t codigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtabela == codigo) return static_cast<int>(i);
  return -1;
}

// Only the argument is upper-cased, so a match relies on nmtabela being held in upper case.
// Returns the first match, or -1, which must be tested before indexing.
int TTabelaList::indiceNome(const std::string& nome) const {
  std::string up = core::upperLatin(nome);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->nmtabela == up) return static_cast<int>(i);
  return -1;
}

std::int32_t TTabelaList::CodigoNome(const std::string& nome) const {
  int i = indiceNome(nome);
  return i < 0 ? -1 : items[static_cast<std::size_t>(i)]->cdtabela;
}

bool TTabelaList::boempresa(const std::string& nome) const {
  int i = indiceNome(nome);
  // An unknown table gives false, just like one whose flag is anything but "S".
  return i >= 0 && items[static_cast<std::size_t>(i)]->boempresa == "S";
}

void TTabelaList::CheckSeExiste(const std::string& nome) const {
  std::int32_t c = CodigoNome(nome);
  // -1 means that no item has the name; 0 is the initial value of cdtabela, so an item that never
  // got a code is refused too.
  if (c == 0 || c == -1) throw std::runtime_error(tabelaNaoCadastrada(nome));
}

// The loop runs to the end, so among duplicate names the last wins, whereas indiceNome takes the
// first. An unknown name comes back as given, but a table found with an empty nmexibe gives an
// empty text.
std::string TTabelaList::nmexibe(const std::string& nome) const {
  std::string up = core::upperLatin(nome);
  std::string found = nome;
  for (const auto& t : items)
    if (core::upperLatin(t->nmtabela) == up) found = t->nmexibe;
  return found;
}

// ---------------------------------------------------------------- TcampoList

bool TcampoList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With boselect true, sqlwhere is the whole statement and sqlorderby is ignored.
  std::string sql = boselect ? sqlwhere : TGetSQL::selectWhere("campo", sqlwhere, sqlorderby, true);
  return LerSql(sql);
}

bool TcampoList::LerChave(const std::string& nmcodigo, std::int64_t codigo) {
  return LerSql(TGetSQL::selectFrom("campo", codigo, nmcodigo.empty() ? "cdcampo" : nmcodigo, ""));
}

// The comparison is case-sensitive. An item already in the list is returned unchanged, even if its
// nmdisplay is empty, and the list keeps ownership of it.
TCampo* TcampoList::AdicionarSeNaoExistir(const std::string& nome) {
  TCampo* last = nullptr;
  for (auto& c : items)
    if (c->nmcampo == nome) last = c.get();
  if (last) return last;
  TCampo* c = New();
  // When the database has no such row, the record gets just the name, which then also serves as
  // its display name. Nothing is written to the database here.
  if (!c->SelectWhere("nmcampo=" + core::quoteSql(nome))) c->nmcampo = nome;
  if (c->nmdisplay.empty()) c->nmdisplay = nome;
  return c;
}

bool TTabelaCampoPropriedadeList::LerCodigo(const std::string& codigo) {
  return LerSql(TGetSQL::selectFrom("tabelacampopropriedade", codigo, ""));
}

}  // namespace orvane::persistence
