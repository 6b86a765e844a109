/*
 * Maps the record of a voided range to its table, building the description once and sharing it.
 */
#include "einvoice/voiding/orm/saidainutilizacao.h"

namespace orvane::einvoice {

using namespace persistence;

// Built by the first call and then reused; the base record's description is passed in along with
// these columns.
const RecordMeta& TSaidaInutilizacao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The controller inserts into this table with SQL of its own, so a renamed column has to
    // change there too.
    c.push_back(col(&TSaidaInutilizacao::cdsaidainutilizacao, "cdsaidainutilizacao", Pk));
    c.push_back(col(&TSaidaInutilizacao::nusaidainicial, "nusaidainicial"));
    c.push_back(col(&TSaidaInutilizacao::nusaidafinal, "nusaidafinal"));
    c.push_back(col(&TSaidaInutilizacao::cdsaidainicial, "cdsaidainicial"));
    c.push_back(col(&TSaidaInutilizacao::cdsaidafinal, "cdsaidafinal"));
    c.push_back(col(&TSaidaInutilizacao::dtemissao, "dtemissao"));
    c.push_back(col(&TSaidaInutilizacao::dsjustificativa, "dsjustificativa"));
    c.push_back(col(&TSaidaInutilizacao::nuprotocolo, "nuprotocolo"));
    c.push_back(col(&TSaidaInutilizacao::dsxml, "dsxml"));
    return RecordMeta("saidainutilizacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TSaidaInutilizacao>(); });
  }();
  return meta;
}

}  // namespace orvane::einvoice
