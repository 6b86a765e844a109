/*
 * Binds the hour document and its items to their tables and reads the items of the session's
 * company by a chosen column. A document's row and its items are loaded separately: the caller
 * selects the document first and then has its item list read by the document's code.
 */
#include "hr/hourbank/orm/rhhora.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"

namespace orvane::hr {

using namespace persistence;

const RecordMeta& TItRhHora::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItRhHora::cditrhhora, "cditrhhora", Pk));
    c.push_back(col(&TItRhHora::cdrhhora, "cdrhhora", FK | AObrigatorio));
    c.push_back(col(&TItRhHora::cdfuncionario, "cdfuncionario", FK | AObrigatorio));
    c.push_back(col(&TItRhHora::cdtphoraextra, "cdtphoraextra", FK | AObrigatorio));
    c.push_back(col(&TItRhHora::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TItRhHora::cdcliente, "cdcliente", FK));
    c.push_back(col(&TItRhHora::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&TItRhHora::nucntcusto, "nucntcusto"));
    c.push_back(col(&TItRhHora::hrinicio1, "hrinicio1"));
    c.push_back(col(&TItRhHora::hrtermino1, "hrtermino1"));
    c.push_back(col(&TItRhHora::hrinicio2, "hrinicio2"));
    c.push_back(col(&TItRhHora::hrtermino2, "hrtermino2"));
    c.push_back(col(&TItRhHora::dsobservacao, "dsobservacao"));
    return RecordMeta("itrhhora", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TItRhHora>(); });
  }();
  return meta;
}

const RecordMeta& TRhHora::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TRhHora::cdrhhora, "cdrhhora", Pk));
    c.push_back(col(&TRhHora::cdtprhhora, "cdtprhhora", FK | AObrigatorio));
    c.push_back(col(&TRhHora::dtemissao, "dtemissao", AObrigatorio));
    // `ItRhHora` has no column here, so selecting a document does not fill it; callers follow the
    // Select with `ItRhHora.Ler`.
    return RecordMeta("rhhora", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TRhHora>(); });
  }();
  return meta;
}

// A column name cannot be a query parameter, so it is joined into the text after passing
// checkSqlIdentifier, while the company and the code go as parameters. Ler("cdrhhora", 12) filters
// on "cdrhhora=:codigo" with 12 as `codigo`.
bool TitrhhoraList::Ler(const std::string& nmcampo, std::int64_t codigo) {
  return LerSql("select * from itrhhora where cdempresa=:cdempresa and " + core::checkSqlIdentifier(nmcampo) +
                    "=:codigo order by cditrhhora",
                {{"cdempresa", session().cdempresa()}, {"codigo", codigo}});
}

}  // namespace orvane::hr
