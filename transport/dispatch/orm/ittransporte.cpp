/*
 * Maps the two row types of a dispatch, its orders and the products loaded of each, to their
 * tables, and gives the product list its two ways to load. Each mapping is built once and shared
 * by whoever asks for it later; registerDispatchRecords passes both to the registry and thereby
 * builds them if nothing has yet.
 */
#include "transport/dispatch/orm/ittransporte.h"

namespace orvane::transport {

using namespace persistence;

const RecordMeta& TItItTransporte::Meta() {
  // The lambda runs on the first call only, and C++ guards the initialisation of a local static
  // against concurrent threads. The reference returned stays valid until the program ends.
  static const RecordMeta m = [] {
    using T = TItItTransporte;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cditittransporte, "cditittransporte", Pk));
    c.push_back(col(&T::cdittransporte, "cdittransporte", FK | AObrigatorio));
    // The one foreign key of this table declared without AObrigatorio.
    c.push_back(col(&T::cditpedido, "cditpedido", FK));
    c.push_back(col(&T::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&T::cddigitado, "cddigitado", AObrigatorio));
    c.push_back(col(&T::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&T::vlunitario, "vlunitario", AObrigatorio));
    c.push_back(col(&T::vltotal, "vltotal", AObrigatorio));
    c.push_back(col(&T::vldesconto, "vldesconto", AObrigatorio));
    c.push_back(col(&T::vlfrete, "vlfrete", AObrigatorio));
    c.push_back(col(&T::vlicmssubtrib, "vlicmssubtrib", AObrigatorio));
    c.push_back(col(&T::psbruto, "psbruto", AObrigatorio));
    return RecordMeta("itittransporte", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

const RecordMeta& TItTransporte::Meta() {
  static const RecordMeta m = [] {
    using T = TItTransporte;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdittransporte, "cdittransporte", Pk));
    c.push_back(col(&T::cdtransporte, "cdtransporte", FK | AObrigatorio));
    c.push_back(col(&T::cdpedido, "cdpedido", FK | AObrigatorio));
    c.push_back(col(&T::nupedido, "nupedido"));
    c.push_back(col(&T::psbruto, "psbruto", AObrigatorio));
    c.push_back(col(&T::vltotal, "vltotal", AObrigatorio));
    return RecordMeta("ittransporte", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<T>(); });
  }();
  return m;
}

bool TitittransporteList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With boselect true, sqlwhere has to be a whole statement: it runs as given and sqlorderby is
  // ignored. Otherwise it is only the condition from which the select on itittransporte is built.
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("itittransporte", sqlwhere, sqlorderby, true));
}

bool TitittransporteList::Ler(std::int64_t codigo, const std::string& cdfield) {
  return LerSql(TGetSQL::selectFrom("itittransporte", codigo, cdfield, ""));
}

void registerDispatchRecords() {
  registerRecord(TItItTransporte::Meta());
  registerRecord(TItTransporte::Meta());
}

}  // namespace orvane::transport
