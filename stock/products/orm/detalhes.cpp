/*
 * Binds the product's detail records to their tables and gives their lists a few bulk operations.
 * Each `Meta` describes one table, and the SQL texts and parameters used further down are asked of
 * the records themselves. The deleting lists share one template that turns their entries into a
 * single script, while the other list methods work purely on entries already loaded, without a
 * query.
 */
#include "stock/products/orm/detalhes.h"

#include "core/text.h"
#include "persistence/lista/comandosql.h"

namespace orvane::stock {

using namespace persistence;

// The lambda runs on the first call only and its result stays in a function-local static, which
// C++ initialises once even under concurrent calls; later calls answer the same object. Each `col`
// pairs a member with its column name, so a new persistent field needs a line here besides its
// declaration. The other `Meta` methods below follow the same pattern.
const RecordMeta& TItProdutoMaterial::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItProdutoMaterial::cditprodutomaterial, "cditprodutomaterial", Pk));
    c.push_back(col(&TItProdutoMaterial::cdproduto, "cdproduto", FK));
    c.push_back(col(&TItProdutoMaterial::cdmaterial, "cdmaterial", FK));
    c.push_back(col(&TItProdutoMaterial::cdprodutomaterial, "cdprodutomaterial", FK));
    c.push_back(col(&TItProdutoMaterial::cdtpequipamento, "cdtpequipamento", FK));
    c.push_back(col(&TItProdutoMaterial::cdforma, "cdforma", FK));
    c.push_back(col(&TItProdutoMaterial::qtitem, "qtitem", FK));
    c.push_back(col(&TItProdutoMaterial::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&TItProdutoMaterial::qtpeca, "qtpeca"));
    c.push_back(col(&TItProdutoMaterial::cddigitado, "cddigitado"));
    c.push_back(col(&TItProdutoMaterial::dsposicao, "dsposicao"));
    c.push_back(col(&TItProdutoMaterial::alicms, "alicms"));
    c.push_back(col(&TItProdutoMaterial::alipi, "alipi"));
    c.push_back(col(&TItProdutoMaterial::alpis, "alpis"));
    c.push_back(col(&TItProdutoMaterial::alcofins, "alcofins"));
    c.push_back(col(&TItProdutoMaterial::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&TItProdutoMaterial::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&TItProdutoMaterial::borecuperapis, "borecuperapis"));
    c.push_back(col(&TItProdutoMaterial::borecuperacofins, "borecuperacofins"));
    c.push_back(col(&TItProdutoMaterial::dsformula, "dsformula"));
    c.push_back(col(&TItProdutoMaterial::dsobservacao, "dsobservacao"));
    c.push_back(col(&TItProdutoMaterial::qtfaixai, "qtfaixai"));
    c.push_back(col(&TItProdutoMaterial::qtfaixaf, "qtfaixaf"));
    c.push_back(col(&TItProdutoMaterial::boconsumoautomatico, "boconsumoautomatico"));
    c.push_back(col(&TItProdutoMaterial::qtitem2, "qtitem2"));
    // The last argument is a factory that makes an empty record of this very type; when copying
    // the block for another class, change it together with the table name and the member pointers.
    return RecordMeta("itprodutomaterial", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItProdutoMaterial>(); });
  }();
  return meta;
}

const RecordMeta& TItProdutoRecurso::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItProdutoRecurso::cditprodutorecurso, "cditprodutorecurso", Pk));
    c.push_back(col(&TItProdutoRecurso::cdproduto, "cdproduto", FK));
    c.push_back(col(&TItProdutoRecurso::cdtpequipamento, "cdtpequipamento", FK));
    c.push_back(col(&TItProdutoRecurso::cdtpduracao, "cdtpduracao", FK));
    c.push_back(col(&TItProdutoRecurso::cdtpduracaoliberacao, "cdtpduracaoliberacao", FK));
    c.push_back(col(&TItProdutoRecurso::qtpreparacao, "qtpreparacao", FK));
    c.push_back(col(&TItProdutoRecurso::qtoperacao, "qtoperacao"));
    c.push_back(col(&TItProdutoRecurso::dsobservacao, "dsobservacao"));
    c.push_back(col(&TItProdutoRecurso::nusequencia, "nusequencia"));
    c.push_back(col(&TItProdutoRecurso::boativado, "boativado"));
    c.push_back(col(&TItProdutoRecurso::qtliberacao, "qtliberacao"));
    return RecordMeta("itprodutorecurso", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItProdutoRecurso>(); });
  }();
  return meta;
}

const RecordMeta& titprodutocusto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&titprodutocusto::cditprodutocusto, "cditprodutocusto", Pk));
    // Flags are combined with a bitwise or, so one column can be both `FK` and `AObrigatorio`.
    c.push_back(col(&titprodutocusto::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&titprodutocusto::cdprodutocusto, "cdprodutocusto", FK | AObrigatorio));
    c.push_back(col(&titprodutocusto::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&titprodutocusto::cddigitado, "cddigitado"));
    return RecordMeta("itprodutocusto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<titprodutocusto>(); });
  }();
  return meta;
}

const RecordMeta& TProdutoTpCliente::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TProdutoTpCliente::cdprodutotpcliente, "cdprodutotpcliente", Pk));
    c.push_back(col(&TProdutoTpCliente::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&TProdutoTpCliente::cdtpcliente, "cdtpcliente", FK | AObrigatorio));
    // The price and the two percentages carry no `AObrigatorio`, unlike the two codes above;
    // `InserirProdutoTpCliente` relies on this when it creates rows with only the codes and
    // timestamps set.
    c.push_back(col(&TProdutoTpCliente::vlvenda, "vlvenda"));
    c.push_back(col(&TProdutoTpCliente::prlucro, "prlucro"));
    c.push_back(col(&TProdutoTpCliente::prcomissao, "prcomissao"));
    return RecordMeta("produtotpcliente", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TProdutoTpCliente>(); });
  }();
  return meta;
}

const RecordMeta& TItGradeValor::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItGradeValor::cditgradevalor, "cditgradevalor", Pk));
    c.push_back(col(&TItGradeValor::cdproduto, "cdproduto", FK));
    c.push_back(col(&TItGradeValor::cdtpgradevalor, "cdtpgradevalor", FK));
    c.push_back(col(&TItGradeValor::nufaixainicial, "nufaixainicial"));
    c.push_back(col(&TItGradeValor::nufaixafinal, "nufaixafinal"));
    c.push_back(col(&TItGradeValor::vlgradevalor, "vlgradevalor"));
    return RecordMeta("itgradevalor", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItGradeValor>(); });
  }();
  return meta;
}

const RecordMeta& TItProduto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItProduto::cdproduto, "cdproduto", Pk));
    // A second `Pk` makes the key a pair: a product may have many rows here, one for each
    // subproduct, and there is no code of its own to generate as in the other tables.
    c.push_back(col(&TItProduto::cdsubproduto, "cdsubproduto", Pk));
    c.push_back(col(&TItProduto::qtitem, "qtitem"));
    return RecordMeta("itproduto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItProduto>(); });
  }();
  return meta;
}

const RecordMeta& TProdutoOrigcomb::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TProdutoOrigcomb::cdprodutoorigcomb, "cdprodutoorigcomb", Pk));
    c.push_back(col(&TProdutoOrigcomb::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&TProdutoOrigcomb::cduf, "cduf", FK | AObrigatorio));
    c.push_back(col(&TProdutoOrigcomb::porig, "porig", AObrigatorio));
    return RecordMeta("produtoorigcomb", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TProdutoOrigcomb>(); });
  }();
  return meta;
}

const RecordMeta& TOrigComb::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TOrigComb::cdorigcomb, "cdorigcomb", Pk));
    // Same state and percentage columns as `TProdutoOrigcomb`, but hung on `cditsaida` instead of
    // the product.
    c.push_back(col(&TOrigComb::cditsaida, "cditsaida", FK | AObrigatorio));
    c.push_back(col(&TOrigComb::cduf, "cduf", FK | AObrigatorio));
    c.push_back(col(&TOrigComb::porig, "porig", AObrigatorio));
    return RecordMeta("origcomb", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TOrigComb>(); });
  }();
  return meta;
}

namespace {
// Deletes the rows of all listed entries in one script and then empties the list. It is a template
// because the three lists hold different record types; each needs `SQLDelete`, `Delete(true)` and
// `KeyParams`.
template <class List>
void excluirTodos(List& lista) {
  if (lista.items.empty()) return;
  TCmdSQLList cmds;
  for (auto& r : lista.items) {
    std::string sql = r->SQLDelete();
    // Drops exactly one character without looking at it, so `SQLDelete` must answer a text that
    // ends in the semicolon: "delete ...;" becomes "delete ...".
    sql.pop_back();  // the runner takes statements without their semicolon
    cmds.Adicionar(SqlCommand{r->Delete(true), sql, r->KeyParams()});
  }
  cmds.ExecutaScript();
  // Cleared only after the script has returned: if it throws, the entries remain in memory and the
  // caller still knows what was to be deleted.
  lista.items.clear();
}
}  // namespace

void TitprodutomaterialList::Excluir() { excluirTodos(*this); }
void TitprodutorecursoList::Excluir() { excluirTodos(*this); }
void TitprodutocustoList::Excluir() { excluirTodos(*this); }

// Joins the row codes with commas for use inside an SQL IN: codes 4, 9 and 12 give "4,9,12". An
// empty list gives an empty text, and "in ()" is not valid in standard SQL, so callers need to
// handle that case themselves.
std::string TprodutotpclienteList::CodigoIn() const {
  std::string out;
  for (const auto& r : items) {
    if (!out.empty()) out += ",";
    out += core::formatInt(r->cdprodutotpcliente);
  }
  return out;
}

// Finds the value of the band that holds the quantity, scanning in list order and stopping at the
// first match.
core::Currency TitgradevalorList::Valor(std::int32_t cdproduto, double qtitem) const {
  for (const auto& r : items)
    if (r->cdproduto == cdproduto && r->nufaixainicial <= qtitem && qtitem <= r->nufaixafinal) return r->vlgradevalor;
  // No matching band gives a default amount, which a caller cannot tell from a band whose stored
  // value is the same.
  return {};
}

}  // namespace orvane::stock
