/*
 * Describes two tables to the persistence layer and enters them, with the records of two
 * neighbouring headers, in its registry. Each Meta() builds its description on the first call and
 * returns the same object afterwards. registerSpedRecords calls them all and also ties the C197
 * adjustment list to the company.
 */
#include "sped/records/orm/sped0460.h"

#include "fiscal/books/orm/entradaajusteicms.h"
#include "session/company/orm/empresa.h"
#include "sped/records/orm/plcontabil0500.h"
#include "sped/records/orm/saidaefd0450.h"

namespace orvane::sped {

using namespace persistence;

// The description names the table, its columns with the key marked Pk, the parent's description
// and a factory. The parent passed here must match the class's base, TRegistroOrvane.
const RecordMeta& TSped0460::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSped0460::cdsped0460, "cdsped0460", Pk));
    c.push_back(col(&TSped0460::nmsped0460, "nmsped0460"));
    return RecordMeta("sped0460", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TSped0460>(); });
  }();
  return meta;
}

const RecordMeta& TTpSped1400::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpSped1400::cdtpsped1400, "cdtpsped1400", Pk));
    c.push_back(col(&TTpSped1400::nmtpsped1400, "nmtpsped1400"));
    c.push_back(col(&TTpSped1400::dstpsped1400, "dstpsped1400"));
    return RecordMeta("tpsped1400", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TTpSped1400>(); });
  }();
  return meta;
}

void registerSpedRecords() {
  for (const RecordMeta* m : {&TSped0460::Meta(), &TTpSped1400::Meta(), &TPlcontabil0500::Meta(),
                              &TItplcontabil0500::Meta(), &TSaidaEFD0450::Meta(), &TSaidaC111::Meta()})
    registerRecord(*m);
  // The company's C197 adjustment codes load with the company.
  masterdata::registrarListaEmpresa<fiscal::Tspedc197AjusteList>("spedc197ajuste");
}

}  // namespace orvane::sped
