/*
 * Describes the storage of materials, standards, shapes and the fuel data of products. Each
 * description is built once, on first use, and names its parent's metadata so that inherited
 * columns are included. TProduto reads materials and standards when it generates a product name.
 */
#include "stock/products/orm/material.h"

namespace orvane::stock {

using namespace persistence;

// The texts are column names and the member pointers say where each value lives, so renaming a
// member does not rename its column.
const RecordMeta& TMaterial::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMaterial::cdmaterial, "cdmaterial", Pk));
    c.push_back(col(&TMaterial::nmmaterial, "nmmaterial"));
    c.push_back(col(&TMaterial::qtpesoespecifico, "qtpesoespecifico"));
    c.push_back(col(&TMaterial::numultiplicar, "numultiplicar"));
    return RecordMeta("material", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TMaterial>(); });
  }();
  return meta;
}

const RecordMeta& TNorma::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TNorma::cdnorma, "cdnorma", Pk));
    c.push_back(col(&TNorma::nmnorma, "nmnorma"));
    return RecordMeta("norma", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TNorma>(); });
  }();
  return meta;
}

// The parent here is TPersistentObject, in line with the class's base; the other three records use
// TRegistroOrvane. Base class and parent metadata must be changed together.
const RecordMeta& TForma::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TForma::cdforma, "cdforma", Pk));
    c.push_back(col(&TForma::nmforma, "nmforma"));
    return RecordMeta("forma", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TForma>(); });
  }();
  return meta;
}

const RecordMeta& TProdutoCombustivel::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The product's own code is the key, so this record has no separate code, and cdproduto must
    // be filled before the row can be identified.
    c.push_back(col(&TProdutoCombustivel::cdproduto, "cdproduto", Pk));
    c.push_back(col(&TProdutoCombustivel::cduf, "cduf", FK));
    c.push_back(col(&TProdutoCombustivel::cdanp, "cdanp"));
    c.push_back(col(&TProdutoCombustivel::descanp, "descanp"));
    c.push_back(col(&TProdutoCombustivel::pmixgn, "pmixgn"));
    c.push_back(col(&TProdutoCombustivel::pglp, "pglp"));
    c.push_back(col(&TProdutoCombustivel::pgnn, "pgnn"));
    c.push_back(col(&TProdutoCombustivel::pgni, "pgni"));
    c.push_back(col(&TProdutoCombustivel::vpart, "vpart"));
    return RecordMeta("produtocombustivel", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TProdutoCombustivel>(); });
  }();
  return meta;
}
}  // namespace orvane::stock
