/*
 * Maps the SPED register rows of a fiscal book to their tables. Rows reach their book through
 * cdlp1a, except K235, which hangs on a K230 row and reaches the book through that. The K tables
 * declare the company as part of their own key, while 1400 and 1601 build on the metadata of
 * TRegistroOrvane. Each column list is built once, on the first call of its Meta().
 */
#include "fiscal/books/orm/registros_sped.h"

namespace orvane::fiscal {

using namespace persistence;

// Both cdempresa and cdk200 are marked Pk, so a cdk200 alone does not identify a row; the company
// has to go with it.
const RecordMeta& TK200::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TK200::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TK200::cdk200, "cdk200", Pk));
    c.push_back(col(&TK200::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TK200::cdproduto, "cdproduto", FK));
    c.push_back(col(&TK200::cdindest, "cdindest"));
    c.push_back(col(&TK200::qtestoque, "qtestoque"));
    c.push_back(col(&TK200::cdparticipante, "cdparticipante", FK));
    return RecordMeta("k200", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TK200>(); });
  }();
  return meta;
}

// There is no cdlp1a here: the book is found by following cdk230 to the production row, so a K235
// row needs its parent's code before it can be stored.
const RecordMeta& TK235::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TK235::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TK235::cdk235, "cdk235", Pk));
    c.push_back(col(&TK235::cdk230, "cdk230", FK | AObrigatorio));
    c.push_back(col(&TK235::cditmovto, "cditmovto", FK));
    c.push_back(col(&TK235::cdproduto, "cdproduto", FK));
    c.push_back(col(&TK235::dtemissao, "dtemissao"));
    c.push_back(col(&TK235::qtitem, "qtitem"));
    return RecordMeta("k235", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TK235>(); });
  }();
  return meta;
}

// The k235 list of the class is left out because it is not a column; its rows belong to table
// k235.
const RecordMeta& TK230::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TK230::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TK230::cdk230, "cdk230", Pk));
    c.push_back(col(&TK230::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TK230::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&TK230::cdproduto, "cdproduto", FK));
    c.push_back(col(&TK230::dtinicio, "dtinicio"));
    c.push_back(col(&TK230::dtfinal, "dtfinal"));
    c.push_back(col(&TK230::qtproducao, "qtproducao"));
    return RecordMeta("k230", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TK230>(); });
  }();
  return meta;
}

const RecordMeta& TSped1400::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSped1400::cdsped1400, "cdsped1400", Pk));
    c.push_back(col(&TSped1400::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TSped1400::cdtpsped1400, "cdtpsped1400", FK));
    c.push_back(col(&TSped1400::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TSped1400::vlmensal, "vlmensal"));
    return RecordMeta("sped1400", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TSped1400>(); });
  }();
  return meta;
}

// Compares the row's own key cdsped1400, not its kind cdtpsped1400. The result is zero-based and
// -1 means absent, so callers must test it before indexing; TtpciapiList::indice throws instead.
int Tsped1400List::indice(std::int32_t value) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdsped1400 == value) return static_cast<int>(i);
  return -1;
}

// The two institution links are FK without AObrigatorio, while the link to the book carries both
// flags.
const RecordMeta& TR1601::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TR1601::cdr1601, "cdr1601", Pk));
    c.push_back(col(&TR1601::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TR1601::cdfornecedorinstituicao, "cdfornecedorinstituicao", FK));
    c.push_back(col(&TR1601::cdfornecedorintermediador, "cdfornecedorintermediador", FK));
    c.push_back(col(&TR1601::vlicms, "vlicms"));
    c.push_back(col(&TR1601::vliss, "vliss"));
    c.push_back(col(&TR1601::vloutros, "vloutros"));
    return RecordMeta("r1601", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TR1601>(); });
  }();
  return meta;
}

}  // namespace orvane::fiscal
