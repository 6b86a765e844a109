/*
 * Reads the structure of tables from the Firebird system catalogue, through the caller's
 * transaction, and keeps it in memory. TTabelaList builds a TTabela, whose constructor loads
 * foreign keys when asked, then columns, triggers and the primary key; a TFK in turn loads the
 * table it references and its own columns. Names read from the catalogue are trimmed, so they can
 * be compared and put into statements as they are. The lists hold their items by unique_ptr, so a
 * reference returned by New stays valid while the list grows.
 */
#include "import/legacy/banco/classe/importacao_banco_tabela.h"

#include "core/text.h"

namespace orvane::import::banco {

namespace db = platform::db;

namespace {

// The names a statement gives, trimmed (the catalogue pads them).
std::vector<std::string> nomes(db::Transaction& tr, const std::string& sql, const db::Params& p) {
  // Reads column 0 alone and collects the whole result before returning, so a caller can run
  // further statements on the same transaction while it loops over the names.
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  std::vector<std::string> out;
  while (st.fetch()) out.push_back(core::trimBlanks(st.asString(0)));
  return out;
}

}  // namespace

TCampo& TCampoList::New(const std::string& anome) {
  items_.push_back(std::make_unique<TCampo>(anome));
  return *items_.back();
}

int TCampoList::Indice(const std::string& anmcampo) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (core::equalsIgnoreCase(items_[i]->nmcampo, anmcampo)) return static_cast<int>(i);
  return -1;
}

std::string TCampoList::Lista() const {
  std::string out;
  // The comma goes in front of a name once the text has content: columns A and B give "A,B", with
  // no trailing comma to remove.
  for (const auto& c : items_) out += (out.empty() ? "" : ",") + c->nmcampo;
  return out;
}

TFK::TFK(db::Transaction& tr, std::string anome) : nmfk(std::move(anome)) {
  // Both loads search by nmfk, which the initializer list has already set.
  CarregarTabela(tr);
  CarregarCampos(tr);
}

void TFK::CarregarTabela(db::Transaction& tr) {
  db::Statement st(tr,
                   "select c.rdb$relation_name, r.rdb$update_rule, r.rdb$delete_rule, c.rdb$index_name "
                   "from rdb$ref_constraints r "
                   "join rdb$relation_constraints c on c.rdb$constraint_name = r.rdb$const_name_uq "
                   "where r.rdb$constraint_name = :n");
  st.set("n", nmfk);
  st.execute();
  // Without a row for the constraint, nmtabela, regra and camposref stay empty.
  if (!st.fetch()) return;
  nmtabela = core::trimBlanks(st.asString(0));
  const std::string atualiza = core::trimBlanks(st.asString(1));
  const std::string exclui = core::trimBlanks(st.asString(2));
  // RESTRICT is what the catalogue holds when no rule was declared, so it adds nothing; CASCADE
  // gives " on update CASCADE", with the leading space that lets regra follow the reference
  // directly.
  if (!atualiza.empty() && atualiza != "RESTRICT") regra += " on update " + atualiza;
  if (!exclui.empty() && exclui != "RESTRICT") regra += " on delete " + exclui;
  const std::string indice = core::trimBlanks(st.asString(3));
  st.closeCursor();
  // Ordering by position keeps camposref parallel to campo: item i of one pairs with item i of the
  // other.
  for (const std::string& c : nomes(tr,
                                    "select rdb$field_name from rdb$index_segments where rdb$index_name = :i "
                                    "order by rdb$field_position",
                                    {{"i", indice}}))
    camposref.New(c);
}

void TFK::CarregarCampos(db::Transaction& tr) {
  for (const std::string& c : nomes(tr,
                                    "select s.rdb$field_name from rdb$relation_constraints c join rdb$index_segments s "
                                    "on s.rdb$index_name = c.rdb$index_name where c.rdb$constraint_name = :n "
                                    "order by s.rdb$field_position",
                                    {{"n", nmfk}}))
    campo.New(c);
}

TFK& TFKList::New(db::Transaction& tr, const std::string& anome) {
  items_.push_back(std::make_unique<TFK>(tr, anome));
  return *items_.back();
}

TTabela::TTabela(db::Transaction& tr, std::string anome, bool bofk) : nmtabela(std::move(anome)) {
  if (bofk) CarregarFK(tr);
  CarregarCampos(tr);
  CarregarTrigger(tr);
  // The key's name must be loaded first, because CarregarCamposPK searches by nmpk.
  CarregarPK(tr);
  CarregarCamposPK(tr);
}

void TTabela::CarregarFK(db::Transaction& tr) {
  for (const std::string& n : nomes(tr,
                                    "select rdb$constraint_name from rdb$relation_constraints where "
                                    "rdb$constraint_type = 'FOREIGN KEY' and rdb$relation_name = :t "
                                    "order by rdb$constraint_name",
                                    {{"t", nmtabela}}))
    fk.New(tr, n);
}

void TTabela::CarregarCampos(db::Transaction& tr) {
  db::Statement st(tr,
                   "select r.rdb$field_name, f.rdb$computed_blr from rdb$relation_fields r join rdb$fields f "
                   "on f.rdb$field_name = r.rdb$field_source where r.rdb$relation_name = :t order by r.rdb$field_position");
  st.set("t", nmtabela);
  st.execute();
  while (st.fetch()) {
    const std::string nome = core::trimBlanks(st.asString(0));
    campos.New(nome);
    // A computed column goes into both lists, so whoever writes rows has to take calculados out of
    // campos.
    if (!st.isNull(1)) calculados.New(nome);
  }
}

void TTabela::CarregarTrigger(db::Transaction& tr) {
  db::Statement st(tr,
                   "select rdb$trigger_name, coalesce(rdb$trigger_inactive, 0) from rdb$triggers where "
                   "rdb$relation_name = :t and coalesce(rdb$system_flag, 0) = 0 order by rdb$trigger_name");
  st.set("t", nmtabela);
  st.execute();
  while (st.fetch()) {
    const std::string nome = core::trimBlanks(st.asString(0));
    // Firebird generates CHECK_ triggers for check constraints; they belong to the constraint and
    // are not listed.
    if (core::startsWithIgnoreCase(nome, "CHECK_")) continue;
    // An inactive flag of 0, or null read as 0, means that the trigger is active.
    trigger.New(nome).boimportado = st.asInt64(1) == 0;
  }
}

void TTabela::CarregarPK(db::Transaction& tr) {
  const auto n = nomes(tr,
                       "select rdb$constraint_name from rdb$relation_constraints where "
                       "rdb$constraint_type = 'PRIMARY KEY' and rdb$relation_name = :t",
                       {{"t", nmtabela}});
  // An empty name marks a table without a primary key, and CarregarCamposPK then leaves pkfields
  // empty.
  nmpk = n.empty() ? std::string() : n.front();
}

void TTabela::CarregarCamposPK(db::Transaction& tr) {
  if (nmpk.empty()) return;
  for (const std::string& c : nomes(tr,
                                    "select s.rdb$field_name from rdb$relation_constraints c join rdb$index_segments s "
                                    "on s.rdb$index_name = c.rdb$index_name where c.rdb$constraint_name = :n "
                                    "order by s.rdb$field_position",
                                    {{"n", nmpk}}))
    pkfields.New(c);
}

TTabela& TTabelaList::New(db::Transaction& tr, const std::string& anome) {
  items.push_back(std::make_unique<TTabela>(tr, anome, true));
  return *items.back();
}

std::string TTabelaList::listafieldspk(const std::string& anmtabela) const {
  std::string out;
  for (const auto& t : items)
    if (t->nmtabela == anmtabela) out = t->pkfields.Lista();
  return out;
}

}  // namespace orvane::import::banco
