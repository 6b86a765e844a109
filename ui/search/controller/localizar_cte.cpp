/*
 * Supplies the SELECTs and conditions of two searches, the CT-e and the transport. Each
 * constructor declares lookups, periods and value ranges, and Criterios adds them by name together
 * with the texts typed in the dialog. For the CT-e, plates are first turned into vehicle codes,
 * and several conditions test the carrier table that SelectBase joins, so that join must stay even
 * if its columns go. Distintos reduces a list of codes to one of each.
 */
#include "ui/search/controller/localizar_cte.h"

#include <algorithm>

#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarCTE::TLocalizarCTE(platform::db::Connection& connection) : TLocalizarBase(connection, "cte", "cte") {
  TRegistro::SetQueryLocalizar(query(), true);
  for (const char* l : {"condpagto", "tpcte", "ctefinalidadeemissao", "ctetpservico", "ctetptomador"}) DeclararLookup(l);
  // The payment terms the company offers on CT-e.
  criterio("cdcondpagto")->lista = "condpagtoc";
  DeclararPeriodo("dtemissao");
  DeclararFaixaValor("vlservico");
  DeclararFaixaValor("vlfrete");
  // The carrier's freight has the same column name as the CT-e's own, so it is declared under a
  // second name, on the joined carrier table.
  DeclararFaixaValor("vlfrete", "vlfretetransportadora", "ctetransportadora");
}

std::string TLocalizarCTE::SelectBase() const {
  // CLIENTE is joined five times and MUNICIPIO twice, each under its own alias, because one CT-e
  // points to several of them. The join to CTETRANSPORTADORA gives one row per carrier, so a CT-e
  // with two carriers comes out twice. The totals are subqueries for that reason: each row shows
  // the whole sum, and the cargo quantity is not multiplied by the carriers.
  return "SELECT cTE.cdcte,CTE.DTEMISSAO,CTE.NUCTE,TPCTE.NMTPCTE,SERIE.NUSERIE,CD.NMCLIENTE NMDESTINATARIO,CE.NMCLIENTE "
         "NMEXPEDIDOR,CR.NMCLIENTE NMRECEBEDOR,CM.NMCLIENTE NMREMETENTE,CO.NMCLIENTE NMTOMADOR,"
         "STDOCUMENTO.NMSTDOCUMENTO,STDOCUMENTO.NUCOR,NMCTETPTOMADOR,CONDPAGTO.NMCONDPAGTO,"
         "CTEFINALIDADEEMISSAO.NMCTEFINALIDADEEMISSAO,cTE.nusticms,CTE.CDCFOP,CTE.VLBASEICMS,CTE.VLICMS,CTE.ALICMS,"
         "CTE.VLSERVICO,cte.vlfrete,veiculo.nuplaca,MUNICIPIOTERMINO.NMMUNICIPIO NMMUNICIPIOTERMINO,"
         "MUNICIPIOINICIO.NMMUNICIPIO NMMUNICIPIOINICIO,(SELECT SUM(CTEQTDCARGA.QTITEM) FROM CTEQTDCARGA WHERE "
         "CTEQTDCARGA.CDEMPRESA=CTE.CDEMPRESA AND CTEQTDCARGA.CDCTE=CTE.CDCTE) QTITEM,(SELECT "
         "SUM(ctetransportadora.vlfrete) FROM ctetransportadora WHERE ctetransportadora.CDEMPRESA=CTE.CDEMPRESA AND "
         "ctetransportadora.CDCTE=CTE.CDCTE) vlfretetransportadora,(SELECT SUM(ctetransportadora.VLINSS) FROM "
         "ctetransportadora WHERE ctetransportadora.CDEMPRESA=CTE.CDEMPRESA AND ctetransportadora.CDCTE=CTE.CDCTE) "
         "VLINSS FROM CTE LEFT JOIN MUNICIPIO MUNICIPIOINICIO ON MUNICIPIOINICIO.CDMUNICIPIO=CTE.CDMUNICIPIOINICIO LEFT "
         "JOIN MUNICIPIO MUNICIPIOTERMINO ON MUNICIPIOTERMINO.CDMUNICIPIO=CTE.CDMUNICIPIOTERMINO LEFT JOIN STDOCUMENTO ON "
         "STDOCUMENTO.NUSTDOCUMENTO=CTE.NUSTDOCUMENTO LEFT JOIN SERIE ON SERIE.CDSERIE=CTE.CDSERIE AND "
         "SERIE.CDEMPRESA=CTE.CDEMPRESA LEFT JOIN TPCTE ON TPCTE.CDEMPRESA=CTE.CDEMPRESA AND TPCTE.CDTPCTE=CTE.CDTPCTE "
         "LEFT JOIN CTEFINALIDADEEMISSAO ON CTEFINALIDADEEMISSAO.CDCTEFINALIDADEEMISSAO=CTE.CDCTEFINALIDADEEMISSAO LEFT "
         "JOIN CONDPAGTO ON CONDPAGTO.CDCONDPAGTO=CTE.CDCONDPAGTO AND CONDPAGTO.CDEMPRESA=CTE.CDEMPRESA LEFT JOIN CLIENTE "
         "CD ON CD.CDCLIENTE=CTE.CDDESTINATARIO AND CD.CDEMPRESA=CTE.CDEMPRESA LEFT JOIN CLIENTE CE ON "
         "CE.CDCLIENTE=CTE.CDEXPEDIDOR AND CE.CDEMPRESA=CTE.CDEMPRESA LEFT JOIN CLIENTE CO ON CO.CDCLIENTE=CTE.CDTOMADOR "
         "AND CO.CDEMPRESA=CTE.CDEMPRESA LEFT JOIN CTETRANSPORTADORA ON CTETRANSPORTADORA.CDCTE=CTE.CDCTE AND "
         "CTETRANSPORTADORA.CDEMPRESA=CTE.CDEMPRESA LEFT JOIN VEICULO ON VEICULO.CDVEICULO=CTETRANSPORTADORA.CDVEICULO "
         "AND VEICULO.CDEMPRESA=CTE.CDEMPRESA LEFT JOIN CTETPTOMADOR ON "
         "CTETPTOMADOR.CDCTETPTOMADOR=CTE.CDCTETPTOMADOR LEFT JOIN CLIENTE CR ON CR.CDCLIENTE=CTE.CDRECEBEDOR AND "
         "CR.CDEMPRESA=CTE.CDEMPRESA LEFT JOIN CLIENTE CM ON CM.CDCLIENTE=CTE.CDREMETENTE AND "
         "CM.CDEMPRESA=CTE.CDEMPRESA ";
}

void TLocalizarCTE::Criterios(std::string& w) const {
  // A plate that names no vehicle finds nothing rather than everything.
  auto placa = [&w](const std::string& texto, const char* coluna) {
    // A blank plate is no criterion at all, which is different from an unknown one.
    const std::string p = core::trimBlanks(texto);
    if (p.empty()) return;
    const std::int64_t cd = persistence::XRegistro::StrToCode("veiculo", p, "nuplaca");
    // A plate found as code 42 filters on 42; any result not above 0 is turned into -1, so the
    // condition is still added and matches no vehicle.
    AdicionarFiltroValor(core::Value{cd > 0 ? cd : std::int64_t{-1}}, "ctetransportadora", coluna, w, 0, false);
  };
  placa(nuplaca, "cdveiculo");
  // Looked up among the same vehicles as the first plate, but compared with another column of the
  // carrier row.
  placa(nucarreta, "cdveiculocarreta");
  AdicionarFiltroLike(dsobservacao, "cte", "dsobservacao", w, 0, true);
  AdicionarCriterio("cdcondpagto", w);
  auto codigo = [&w](const std::string& v, const char* alias, const char* coluna) {
    AdicionarFiltroCodigo(core::trimBlanks(v), alias, coluna, w, 0);
  };
  codigo(cddestinatario, "cte", "cddestinatario");
  codigo(cdexpedidor, "cte", "cdexpedidor");
  codigo(cdrecebedor, "cte", "cdrecebedor");
  codigo(cdremetente, "cte", "cdremetente");
  codigo(cdtomador, "cte", "cdtomador");
  codigo(cdmunicipiotermino, "cte", "cdmunicipiotermino");
  // This condition and the next test the joined carrier row, so a CT-e without a carrier drops out
  // once one of them is filled.
  codigo(cdtransportadora, "ctetransportadora", "cdtransportadora");
  codigo(cdproprietario, "ctetransportadora", "cdproprietario");
  AdicionarFiltroTextoIgualSimples(core::trimBlanks(nustdocumento), "cte", "nustdocumento", w, 0);
  for (const char* l : {"cdtpcte", "cdctefinalidadeemissao", "cdctetpservico", "cdctetptomador"}) AdicionarCriterio(l, w);
  // Handed on as text and not as a number, so leading zeros are kept.
  if (const std::string st = core::trimBlanks(nusticms); !st.empty())
    AdicionarFiltroValor(core::Value{st}, "cte", "nusticms", w, 0, true);
  // The note number must match in full, with its quotes doubled for the literal. Being a subquery
  // and not a join, it adds no further rows when a CT-e has several notes.
  if (const std::string nota = core::trimBlanks(nunota); !nota.empty())
    w += " and cte.cdcte in (select n.cdcte from cteinfdocnfe n where n.cdempresa=cte.cdempresa and n.nunota='" +
         core::replaceAll(nota, "'", "''") + "')";
  // When not set, nothing is added: CT-e with and without a correction letter are both listed.
  if (cartaCorrecao)
    w += " and ((select count(*) from cartacorrecaocte where cartacorrecaocte.cdempresa=cte.cdempresa and "
         "cartacorrecaocte.cdcte=cte.cdcte) >0) ";
  codigo(cdcfop, "cte", "cdcfop");
  for (const char* c : {"dtemissao", "vlservico", "vlfrete", "vlfretetransportadora"}) AdicionarCriterio(c, w);
}

// Keeps the first of each code and the order in which they came: 5, 3, 5, 7, 3 gives 5, 3, 7. Each
// code is searched for in the result so far, so the time grows with the square of the number of
// different codes.
std::vector<std::int64_t> TLocalizarCTE::Distintos(const std::vector<std::int64_t>& codigos) {
  std::vector<std::int64_t> v;
  for (std::int64_t c : codigos)
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
  return v;
}

// The alias "T" is given to each declared criterion to match the "t" of the SELECT; SQL does not
// tell the two apart.
TLocalizarTransporte::TLocalizarTransporte(platform::db::Connection& connection)
    : TLocalizarBase(connection, "transporte", "t") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("sttransporte", {}, {}, "T");
  DeclararPeriodo("dtemissao", {}, "T");
  DeclararPeriodo("dtsaida", {}, "T");
}

std::string TLocalizarTransporte::SelectBase() const {
  // The columns carry no alias, which works while each name occurs in just one of the joined
  // tables. CDTRANSPORTADORA, for one, is in two of them and would have to be written with its
  // alias.
  return "SELECT CDTRANSPORTE,DTEMISSAO,DTSAIDA,NMTRANSPORTADORA,NMSTTRANSPORTE FROM TRANSPORTE t LEFT JOIN TRANSPORTADORA "
         "ta ON Ta.CDTRANSPORTADORA=T.CDTRANSPORTADORA and t.cdempresa=ta.cdempresa LEFT JOIN STTRANSPORTE s ON "
         "S.CDSTTRANSPORTE=T.CDSTTRANSPORTE ";
}

// The names added here must be the ones declared in the constructor; the carrier's code is typed
// text and needs no declaration.
void TLocalizarTransporte::Criterios(std::string& w) const {
  AdicionarFiltroCodigo(core::trimBlanks(cdtransportadora), "T", "cdtransportadora", w, 0);
  AdicionarCriterio("cdsttransporte", w);
  AdicionarCriterio("dtemissao", w);
  AdicionarCriterio("dtsaida", w);
}

}  // namespace orvane::ui
