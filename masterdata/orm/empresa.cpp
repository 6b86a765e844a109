/*
 * Maps the company record to the table "empresa" and registers that mapping, so loading by code
 * works through the inherited Select.
 */
#include "masterdata/orm/empresa.h"

namespace orvane::masterdata {

using namespace persistence;

const RecordMeta& TEmpresa::Meta() {
  // Built once, on the first call; later calls return the same object, so references to it stay
  // valid. A new persisted field needs its own line here.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEmpresa::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresa::nmempresa, "nmempresa"));
    c.push_back(col(&TEmpresa::rzsocial, "rzsocial"));
    c.push_back(col(&TEmpresa::nucnpj, "nucnpj"));
    c.push_back(col(&TEmpresa::cdtpregime, "cdtpregime"));
    c.push_back(col(&TEmpresa::nuversao, "nuversao"));
    c.push_back(col(&TEmpresa::nudiasvalidadesenha, "nudiasvalidadesenha", AObrigatorio));
    return RecordMeta("empresa", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TEmpresa>(); });
  }();
  return meta;
}

bool TEmpresa::CarregarEmpresa(std::int64_t codigo) { return Select(codigo); }

void registerOrmRecords() { registerRecord(TEmpresa::Meta()); }

}  // namespace orvane::masterdata
