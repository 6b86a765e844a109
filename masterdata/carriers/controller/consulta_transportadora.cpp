/*
 * Supplies the SQL text and grid columns for a carrier's history of purchases and invoices; it
 * runs no query itself. A key from Tipos() selects the branch in the statement builders, and the
 * two branches return matching column names so that one set of grid columns serves both.
 * First-level and item statements share the CDENTRADA column, by which items can be matched to
 * their document. A new history needs an entry in Tipos() and a branch in both builders.
 */
#include "masterdata/carriers/controller/consulta_transportadora.h"

#include "core/text.h"

namespace orvane::masterdata {

namespace {

// The leading blank separates the clause from the join text before it: alias E, company 1 and
// carrier 25 give " WHERE E.CDEMPRESA=1 AND E.CDTRANSPORTADORA=25".
std::string filtro(const char* alias, std::int64_t e, std::int64_t t) {
  return std::string(" WHERE ") + alias + ".CDEMPRESA=" + core::formatInt(e) + " AND " + alias +
         ".CDTRANSPORTADORA=" + core::formatInt(t);
}

}  // namespace

const std::vector<TipoConsultaTransportadora>& TControllerTransportadoraConsulta::Tipos() {
  static const std::vector<TipoConsultaTransportadora> t = {{"compra", "Compra", "entrada"},
                                                            {"notafiscal", "Nota Fiscal", "saida"}};
  return t;
}

const TipoConsultaTransportadora* TControllerTransportadoraConsulta::Tipo(const std::string& chave) {
  // The match is exact, case included. The pointer returned refers to the static list, so it stays
  // valid and must not be deleted.
  for (const auto& t : Tipos())
    if (t.chave == chave) return &t;
  return nullptr;
}

std::string TControllerTransportadoraConsulta::Sql(const std::string& chave, std::int64_t cdempresa,
                                                   std::int64_t cdtransportadora) {
  // The payment term is a left join, so a purchase without one is still listed. Joining on company
  // as well as code keeps another company's term with the same code out.
  if (chave == "compra")
    return "SELECT E.CDENTRADA,E.NUENTRADA,E.DTEMISSAO,E.NUDOCFISCALICMS,E.DTSAIDA,C.NMCONDPAGTO,E.VLPRODUTO,"
           "E.VLTOTAL,E.VLFRETE,E.VLBASEICMS,E.VLICMS,E.VLICMSSUBTRIB,E.VLBASEICMSSUBTRIB,E.VLIPI,E.VLISS "
           "FROM ENTRADA E LEFT JOIN CONDPAGTO C ON C.CDCONDPAGTO=E.CDCONDPAGTO AND C.CDEMPRESA=E.CDEMPRESA" +
           filtro("E", cdempresa, cdtransportadora);
  if (chave == "notafiscal")
    return "SELECT S.CDSAIDA CDENTRADA,S.NUSAIDA NUENTRADA,S.DTEMISSAO,S.NUDOCFISCALICMS,S.DTSAIDA,C.NMCONDPAGTO,"
           "S.VLPRODUTO,S.VLTOTAL,S.VLFRETE,S.VLBASEICMS,S.VLICMS,S.VLICMSSUBTRIB,S.VLBASEICMSSUBTRIB,S.VLIPI,"
           "S.VLISS FROM SAIDA S LEFT JOIN CONDPAGTO C ON C.CDCONDPAGTO=S.CDCONDPAGTO AND C.CDEMPRESA=S.CDEMPRESA" +
           filtro("S", cdempresa, cdtransportadora);
  return {};
}

std::string TControllerTransportadoraConsulta::SqlItens(const std::string& chave, std::int64_t cdempresa,
                                                        std::int64_t cdtransportadora) {
  // Items of the carrier's purchases come back together, not one purchase at a time. The carrier
  // is a column of the header, hence the inner join to ENTRADA; an item whose product is missing
  // stays, with a null name.
  if (chave == "compra")
    return "SELECT I.CDENTRADA,I.CDDIGITADO,P.NMPRODUTO,I.QTITEM,I.VLUNITARIO,I.VLTOTAL,I.VLBASEICMS,I.ALICMS,"
           "I.VLICMS,I.VLIPI FROM ITENTRADA I INNER JOIN ENTRADA E ON E.CDENTRADA=I.CDENTRADA AND "
           "E.CDEMPRESA=I.CDEMPRESA LEFT JOIN PRODUTO P ON P.CDPRODUTO=I.CDPRODUTO AND P.CDEMPRESA=I.CDEMPRESA" +
           filtro("E", cdempresa, cdtransportadora);
  if (chave == "notafiscal")
    return "SELECT I.CDSAIDA CDENTRADA,I.CDDIGITADO,P.NMPRODUTO,I.QTITEM,I.VLUNITARIO,I.VLTOTAL,I.VLBASEICMS,"
           "I.ALICMS,I.VLICMS,I.VLIPI,I.VLISS FROM ITSAIDA I INNER JOIN SAIDA S ON S.CDSAIDA=I.CDSAIDA AND "
           "S.CDEMPRESA=I.CDEMPRESA LEFT JOIN PRODUTO P ON P.CDPRODUTO=I.CDPRODUTO AND P.CDEMPRESA=I.CDEMPRESA" +
           filtro("S", cdempresa, cdtransportadora);
  return {};
}

const std::vector<ColunaConsultaTransportadora>& TControllerTransportadoraConsulta::Colunas() {
  // Each first text must be a column name returned by both branches of Sql. CDENTRADA is selected
  // there but has no grid column.
  static const std::vector<ColunaConsultaTransportadora> c = {
      {"NUENTRADA", "Número", "Compra"},
      {"NUDOCFISCALICMS", "Doc Fisc ICMS", "Compra"},
      {"DTEMISSAO", "Emissão", "Compra"},
      {"VLTOTAL", "Total", "Valores"},
      {"DTSAIDA", "Entrada", "Compra"},
      {"NMCONDPAGTO", "Condição Pagamento", "Compra"},
      {"VLPRODUTO", "Produto", "Valores"},
      {"VLFRETE", "Frete", "Valores"},
      {"VLBASEICMS", "Base ICMS", "Valores"},
      {"VLICMS", "ICMS", "Valores"},
      {"VLICMSSUBTRIB", "ICMS ST", "Valores"},
      {"VLBASEICMSSUBTRIB", "Base ICMS ST", "Valores"},
      {"VLIPI", "IPI", "Valores"},
      {"VLISS", "ISS", "Valores"},
  };
  return c;
}

std::vector<ColunaConsultaTransportadora> TControllerTransportadoraConsulta::ColunasItens(const std::string& chave) {
  // Built anew on each call because the list depends on the key; an unknown key gets these common
  // columns.
  std::vector<ColunaConsultaTransportadora> c = {
      {"CDDIGITADO", "Código", ""},   {"NMPRODUTO", "Produto", ""}, {"QTITEM", "Quantidade", ""},
      {"VLUNITARIO", "Unitário", ""}, {"VLTOTAL", "Total", ""},     {"VLBASEICMS", "Base ICMS", ""},
      {"ALICMS", "Aliquota", ""},     {"VLICMS", " ", ""},          {"VLIPI", "IPI", ""},
  };
  // Only the invoice item statement selects VLISS, so the column must not be added for purchases.
  if (chave == "notafiscal") c.push_back({"VLISS", "ISS", ""});
  return c;
}

std::string TControllerTransportadoraConsulta::WhereImpressao(std::int64_t cdempresa, std::int64_t cdtransportadora) {
  // The alias T is fixed here, so the statement that receives this text must give the carrier
  // table that alias.
  return "WHERE T.CDEMPRESA=" + core::formatInt(cdempresa) + " and t.cdtransportadora=" +
         core::formatInt(cdtransportadora);
}

}  // namespace orvane::masterdata
