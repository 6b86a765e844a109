/*
 * Maps the fiscal document models to records and answers, from the list in memory, what a model
 * code is called, how long its observation may be and which flags it has. The name and the limit
 * go through the position lookup, the flags through one shared helper. The list must be read
 * before it is asked, since no lookup goes to the database.
 */
#include "fiscal/taxrules/orm/docfiscalicms.h"

#include "fiscal/taxrules/orm/codigos.h"

namespace orvane::fiscal {

using namespace persistence;

// Built once, on first use, and then shared by all records. Each entry ties a member to its
// column, so a new member is neither read nor written through this metadata until it is added
// here.
const RecordMeta& TDocfiscalicms::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TDocfiscalicms::nudocfiscalicms, "nudocfiscalicms", Pk));
    c.push_back(col(&TDocfiscalicms::nmdocfiscalicms, "nmdocfiscalicms", AObrigatorio));
    c.push_back(col(&TDocfiscalicms::dsmodelo, "dsmodelo"));
    c.push_back(col(&TDocfiscalicms::boativar, "boativar"));
    c.push_back(col(&TDocfiscalicms::bodestinatario, "bodestinatario"));
    c.push_back(col(&TDocfiscalicms::nulimiteobservacao, "nulimiteobservacao", AObrigatorio));
    c.push_back(col(&TDocfiscalicms::boentrada, "boentrada"));
    c.push_back(col(&TDocfiscalicms::boservico, "boservico"));
    c.push_back(col(&TDocfiscalicms::bonuchavenfe, "bonuchavenfe"));
    c.push_back(col(&TDocfiscalicms::bocte, "bocte"));
    c.push_back(col(&TDocfiscalicms::boct, "boct"));
    c.push_back(col(&TDocfiscalicms::bonuserie, "bonuserie"));
    c.push_back(col(&TDocfiscalicms::boc600, "boc600"));
    return RecordMeta("docfiscalicms", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TDocfiscalicms>(); });
  }();
  return meta;
}

bool TdocfiscalicmsList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(codigos::sqlWhere("docfiscalicms", sqlwhere, sqlorderby, boselect));
}

bool TdocfiscalicmsList::Ler(const std::string& nmcampo, const std::string& codigo) {
  // The code is bound to the CODIGO placeholder of the text; only the column name becomes part of
  // the SQL.
  return LerSql(codigos::sqlCampo("docfiscalicms", nmcampo), {{"CODIGO", codigo}});
}

// The comparison is exact, so "055" or "55 " does not find "55". The position holds only while the
// list is unchanged.
int TdocfiscalicmsList::indice(const std::string& nudocfiscalicms) const {
  return codigos::indice(*this, &TDocfiscalicms::nudocfiscalicms, nudocfiscalicms);
}

std::string TdocfiscalicmsList::Nome(const std::string& nudocfiscalicms) const {
  int i = indice(nudocfiscalicms);
  return i < 0 ? std::string() : items[static_cast<std::size_t>(i)]->nmdocfiscalicms;
}

// An absent model gives 0, the same value as a model without a limit; a caller that must tell them
// apart asks indice first.
std::int32_t TdocfiscalicmsList::nulimiteobservacao(const std::string& nudocfiscalicms) const {
  int i = indice(nudocfiscalicms);
  return i < 0 ? 0 : items[static_cast<std::size_t>(i)]->nulimiteobservacao;
}

// Only an upper-case "S" counts as true; "s", "N", an empty flag and an absent model all give
// false.
bool TdocfiscalicmsList::flag(const std::string& nudocfiscalicms, std::string TDocfiscalicms::*campo) const {
  return codigos::flag(*this, &TDocfiscalicms::nudocfiscalicms, nudocfiscalicms, campo);
}

// These questions differ only in the member they hand to flag, so the rule for reading a flag is
// kept in one place.
bool TdocfiscalicmsList::boativar(const std::string& c) const { return flag(c, &TDocfiscalicms::boativar); }
bool TdocfiscalicmsList::bodestinatario(const std::string& c) const { return flag(c, &TDocfiscalicms::bodestinatario); }
bool TdocfiscalicmsList::boentrada(const std::string& c) const { return flag(c, &TDocfiscalicms::boentrada); }
bool TdocfiscalicmsList::bonuchavenfe(const std::string& c) const { return flag(c, &TDocfiscalicms::bonuchavenfe); }
bool TdocfiscalicmsList::bocte(const std::string& c) const { return flag(c, &TDocfiscalicms::bocte); }
bool TdocfiscalicmsList::boct(const std::string& c) const { return flag(c, &TDocfiscalicms::boct); }
bool TdocfiscalicmsList::bonuserie(const std::string& c) const { return flag(c, &TDocfiscalicms::bonuserie); }

}  // namespace orvane::fiscal
