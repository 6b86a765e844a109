/*
 * Maps the import declarations of invoice items and their additions to their tables, and reads
 * lists of either by one chosen column. Each Meta ties the record's members to column names for
 * the persistence layer, and both Ler overloads get their SQL from one helper and hand it to
 * LerSql with the session's company and the code as bound values. An addition points to its
 * declaration through cditsaidaimportacao, and a declaration to its item through cditsaida.
 */
#include "invoicing/invoices/orm/importacao.h"

#include "core/text.h"

namespace orvane::invoicing {

using namespace persistence;

const RecordMeta& TAdicaoImportacao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TAdicaoImportacao::cdadicaoimportacao, "cdadicaoimportacao", Pk));
    c.push_back(col(&TAdicaoImportacao::cditsaidaimportacao, "cditsaidaimportacao", FK));
    c.push_back(col(&TAdicaoImportacao::nuadicao, "nuadicao"));
    c.push_back(col(&TAdicaoImportacao::nusequencia, "nusequencia"));
    c.push_back(col(&TAdicaoImportacao::cdfabricante, "cdfabricante"));
    c.push_back(col(&TAdicaoImportacao::vldesconto, "vldesconto"));
    return RecordMeta("adicaoimportacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TAdicaoImportacao>(); });
  }();
  return meta;
}

// The AdicaoImportacao list of the record has no column here, so this mapping does not cover the
// additions; they live in their own table under the same cditsaidaimportacao.
const RecordMeta& TItSaidaImportacao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItSaidaImportacao::cditsaidaimportacao, "cditsaidaimportacao", Pk));
    c.push_back(col(&TItSaidaImportacao::cditsaida, "cditsaida", FK));
    c.push_back(col(&TItSaidaImportacao::cduf, "cduf", FK));
    c.push_back(col(&TItSaidaImportacao::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&TItSaidaImportacao::nudocimportacao, "nudocimportacao"));
    c.push_back(col(&TItSaidaImportacao::dtdocimportacao, "dtdocimportacao"));
    c.push_back(col(&TItSaidaImportacao::dtdesembaraco, "dtdesembaraco"));
    c.push_back(col(&TItSaidaImportacao::cdexportador, "cdexportador"));
    c.push_back(col(&TItSaidaImportacao::vlbaseii, "vlbaseii"));
    c.push_back(col(&TItSaidaImportacao::vlii, "vlii"));
    c.push_back(col(&TItSaidaImportacao::vliof, "vliof"));
    c.push_back(col(&TItSaidaImportacao::vldespesaaduaneira, "vldespesaaduaneira"));
    c.push_back(col(&TItSaidaImportacao::vafrmm, "vafrmm"));
    return RecordMeta("itsaidaimportacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItSaidaImportacao>(); });
  }();
  return meta;
}

namespace {
// The column name is joined into the text and so goes through checkSqlIdentifier first, while
// company and code are bound. Rows come in the order of the table's second column.
std::string porCampo(const std::string& tabela, const std::string& nmcampo) {
  return "select * from " + tabela + " where cdempresa = :e and " + core::checkSqlIdentifier(nmcampo) +
         " = :c order by 2";
}
}  // namespace

bool TAdicaoImportacaoList::Ler(const std::string& nmcampo, std::int64_t codigo) {
  return LerSql(porCampo("adicaoimportacao", nmcampo), {{"e", session().cdempresa()}, {"c", codigo}});
}

bool TitsaidaimportacaoList::Ler(const std::string& nmcampo, std::int64_t codigo) {
  return LerSql(porCampo("itsaidaimportacao", nmcampo), {{"e", session().cdempresa()}, {"c", codigo}});
}

}  // namespace orvane::invoicing
