/*
 * Maps the IBS/CBS situation table to records and answers questions about a code from the list in
 * memory. Reads build their SELECT through the shared code helpers, and lookups go through them
 * too, so the list must be loaded first.
 */
#include "fiscal/taxrules/orm/cstibscbs.h"

#include "fiscal/taxrules/orm/codigos.h"

namespace orvane::fiscal {

using namespace persistence;

const RecordMeta& TCstIbsCbs::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCstIbsCbs::nucstibscbs, "nucstibscbs", Pk));
    c.push_back(col(&TCstIbsCbs::nmcstibscbs, "nmcstibscbs", AObrigatorio));
    c.push_back(col(&TCstIbsCbs::bocalcular, "bocalcular"));
    return RecordMeta("cstibscbs", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TCstIbsCbs>(); });
  }();
  return meta;
}

bool TcstibscbsList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(codigos::sqlWhere("cstibscbs", sqlwhere, sqlorderby, boselect));
}

bool TcstibscbsList::Ler(const std::string& nmcampo, const std::string& codigo) {
  // The parameter name must stay CODIGO, the placeholder that sqlCampo writes into the text.
  return LerSql(codigos::sqlCampo("cstibscbs", nmcampo), {{"CODIGO", codigo}});
}

int TcstibscbsList::indice(const std::string& nucstibscbs) const {
  return codigos::indice(*this, &TCstIbsCbs::nucstibscbs, nucstibscbs);
}

bool TcstibscbsList::bocalcular(const std::string& nucstibscbs) const {
  // The empty code is turned away before the search, so a record stored with an empty code could
  // not switch the calculation on.
  return !nucstibscbs.empty() &&
         codigos::flag(*this, &TCstIbsCbs::nucstibscbs, nucstibscbs, &TCstIbsCbs::bocalcular);
}

}  // namespace orvane::fiscal
