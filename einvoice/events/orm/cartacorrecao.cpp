#include "einvoice/events/orm/cartacorrecao.h"

#include "core/text.h"

namespace orvane::einvoice {

using namespace persistence;

const RecordMeta& TCartaCorrecao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCartaCorrecao::cdcartacorrecao, "cdcartacorrecao", Pk));
    c.push_back(col(&TCartaCorrecao::cdsaida, "cdsaida", FK));
    c.push_back(col(&TCartaCorrecao::dscartacorrecao, "dscartacorrecao"));
    c.push_back(col(&TCartaCorrecao::nseqevento, "nseqevento"));
    c.push_back(col(&TCartaCorrecao::tsemissao, "tsemissao"));
    c.push_back(col(&TCartaCorrecao::nuprotocolo, "nuprotocolo"));
    c.push_back(col(&TCartaCorrecao::dsxml, "dsxml"));
    return RecordMeta("cartacorrecao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TCartaCorrecao>(); });
  }();
  return meta;
}

bool TcartacorrecaoList::LerPor(const std::string& cdfield, std::int64_t codigo) {
  return LerSql("select * from cartacorrecao where cdempresa = :e and " + core::checkSqlIdentifier(cdfield) +
                    " = :c order by nseqevento, cdcartacorrecao",
                {{"e", session().cdempresa()}, {"c", codigo}});
}

}  // namespace orvane::einvoice
