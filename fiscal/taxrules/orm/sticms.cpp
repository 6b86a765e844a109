/*
 * Loads the ICMS situation codes into a list and answers questions about one code from memory. The
 * codigos helpers build the queries and LerSql runs them; a lookup then finds the record by
 * nusticms and reads a flag or the length of the code. A list not yet loaded answers as if no code
 * existed.
 */
#include "fiscal/taxrules/orm/sticms.h"

#include "fiscal/taxrules/orm/codigos.h"

namespace orvane::fiscal {

using namespace persistence;

const RecordMeta& TSTICMS::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TSTICMS::nusticms, "nusticms", Pk));
    c.push_back(col(&TSTICMS::nmsticms, "nmsticms", AObrigatorio));
    c.push_back(col(&TSTICMS::boentrada, "boentrada"));
    c.push_back(col(&TSTICMS::bocte, "bocte"));
    c.push_back(col(&TSTICMS::boaliquota, "boaliquota"));
    c.push_back(col(&TSTICMS::boicmssubtrib, "boicmssubtrib"));
    c.push_back(col(&TSTICMS::dsmensagemcte, "dsmensagemcte"));
    c.push_back(col(&TSTICMS::bocfopsubtrib, "bocfopsubtrib"));
    c.push_back(col(&TSTICMS::boredicms, "boredicms"));
    c.push_back(col(&TSTICMS::boicmsaproveitamento, "boicmsaproveitamento"));
    return RecordMeta("sticms", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TSTICMS>(); });
  }();
  return meta;
}

bool TsticmsList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(codigos::sqlWhere("sticms", sqlwhere, sqlorderby, boselect));
}

bool TsticmsList::Ler(const std::string& nmcampo, const std::string& codigo) {
  // The code travels as the CODIGO parameter; only nmcampo shapes the SQL text.
  return LerSql(codigos::sqlCampo("sticms", nmcampo), {{"CODIGO", codigo}});
}

int TsticmsList::indice(const std::string& nusticms) const { return codigos::indice(*this, &TSTICMS::nusticms, nusticms); }

bool TsticmsList::debitocredito(const std::string& nusticms) const {
  int i = indice(nusticms);
  // The position is tested before it serves as an index. A listed "10" gives true, a listed "102"
  // false, and an unlisted "99" false despite its two characters.
  return i >= 0 && items[static_cast<std::size_t>(i)]->debitocredito();
}

bool TsticmsList::flag(const std::string& nusticms, std::string TSTICMS::*campo) const {
  // The pointer to member selects the flag, so one search serves the six lookups. The empty test
  // comes first and keeps a blank argument from matching a record with a blank code.
  return !nusticms.empty() && codigos::flag(*this, &TSTICMS::nusticms, nusticms, campo);
}

bool TsticmsList::boaliquota(const std::string& c) const { return flag(c, &TSTICMS::boaliquota); }
bool TsticmsList::bocfopsubtrib(const std::string& c) const { return flag(c, &TSTICMS::bocfopsubtrib); }
bool TsticmsList::boentrada(const std::string& c) const { return flag(c, &TSTICMS::boentrada); }
bool TsticmsList::boicmsaproveitamento(const std::string& c) const { return flag(c, &TSTICMS::boicmsaproveitamento); }
bool TsticmsList::boicmssubtrib(const std::string& c) const { return flag(c, &TSTICMS::boicmssubtrib); }
bool TsticmsList::boredicms(const std::string& c) const { return flag(c, &TSTICMS::boredicms); }

}  // namespace orvane::fiscal
