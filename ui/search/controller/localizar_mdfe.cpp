/*
 * Builds the SQL of two searches, one over manifests (mdfe) and one over ciotdoc. Each constructor
 * declares criteria by name and Criterios later asks for them by the same names, so a name must
 * change in both places. Typed codes and plates are plain members that Criterios reads when it
 * runs. The manifest select multiplies its rows through detail joins and depends on the grouping
 * in OrderBy; the ciotdoc select has no grouping.
 */
#include "ui/search/controller/localizar_mdfe.h"

#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace {

// A plate that names no vehicle finds nothing rather than everything.
void filtroPlaca(const std::string& texto, const char* alias, const char* coluna, std::string& w) {
  const std::string p = core::trimBlanks(texto);
  if (p.empty()) return;
  // The plate is first resolved to a code because the condition is on a cdveiculo column. A code
  // of 57 filters on 57; a result of 0 or less becomes -1, so the condition is still added. A
  // blank plate has already returned without one.
  const std::int64_t cd = persistence::XRegistro::StrToCode("veiculo", p, "nuplaca");
  AdicionarFiltroValor(core::Value{cd > 0 ? cd : std::int64_t{-1}}, alias, coluna, w, 0, false);
}

}  // namespace

TLocalizarMDFE::TLocalizarMDFE(platform::db::Connection& connection) : TLocalizarBase(connection, "mdfe", "m") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("tpmdfe", {}, {}, "M");
  DeclararLookup("stmdfe", {}, {}, "M");
  DeclararLookup("uf", "cdufinicio", "cdufinicio", "M");
  DeclararLookup("uf", "cduffim", "cduffim", "M");
  // The second argument is the column and the third the criterion's name. Both places filter
  // cdmunicipio, on MC for loading and MD for unloading, so each needs its own name.
  DeclararLookup("municipio", "cdmunicipio", "cdmunicipiocarregamento", "MC");
  DeclararLookup("municipio", "cdmunicipio", "cdmunicipiodescarregamento", "MD");
  DeclararLookup("serie", {}, {}, "M");
  DeclararFaixaValor("vlcarga", {}, "M");
  DeclararFaixaValor("qtcarga", {}, "M");
  DeclararPeriodo("dtemissao", {}, "M");
}

std::string TLocalizarMDFE::SelectBase() const {
  // The joins to loading, unloading, CT-e, toll and trailer rows give no output column; they serve
  // the criteria, and are left joins so that a manifest without such rows is still listed. CT-e
  // rows hang on the unloading place, so a CT-e number and an unloading municipality given
  // together must meet in the same place.
  return "select m.cdmdfe,m.numdfe,m.dtemissao,v.nuplaca,s.nmstmdfe,t.nmtpmdfe,uc.sguf sgufc,ud.sguf sgufd,m.VLCARGA,"
         "m.QTCARGA,S.NUCOR,se.nmserie,m.vvaleped from mdfe m left join stmdfe s on s.cdstmdfe=m.cdstmdfe left join "
         "veiculo v on v.cdempresa=m.cdempresa and v.cdveiculo=m.cdveiculo left join tpmdfe t on t.cdempresa=m.cdempresa "
         "and t.cdtpmdfe=m.cdtpmdfe left join uf uc on uc.cduf=m.cdufinicio left join uf ud on ud.cduf=m.cduffim left "
         "join mdfecarregamento mdc on mdc.cdempresa=m.cdempresa and mdc.cdmdfe=m.cdmdfe left join municipio mc on "
         "mc.cdmunicipio=mdc.cdmunicipio left join mdfedescarregamento mdd on mdd.cdempresa=m.cdempresa and "
         "mdd.cdmdfe=m.cdmdfe left join mdfecte ct on ct.cdempresa=mdd.cdempresa and ct.cdmdfe=mdd.cdmdfe and "
         "ct.cdmunicipio=mdd.cdmunicipio left join municipio md on md.cdmunicipio=mdd.cdmunicipio left join serie se on "
         "se.cdempresa=m.cdempresa and se.cdserie=m.cdserie left join mdfepedagio mp on mp.cdempresa=m.cdempresa and "
         "mp.cdmdfe=m.cdmdfe left join mdfetransportadora mt on mt.cdempresa=m.cdempresa and mt.cdmdfe=m.cdmdfe left "
         "join mdfeveiculo mv on mv.cdempresa=m.cdempresa and mv.cdmdfe=m.cdmdfe ";
}

std::string TLocalizarMDFE::OrderBy() const {
  // SQL wants the grouping after the conditions, so it travels with the order. It must name every
  // plain column of SelectBase. A manifest with 2 loading places and 3 tolls joins to 6 rows,
  // which fold into one; m.cdmdfe keeps manifests that share a number apart.
  return "group by m.numdfe,m.dtemissao,v.nuplaca,s.nmstmdfe,t.nmtpmdfe,uc.sguf,ud.sguf,m.VLCARGA,m.QTCARGA,m.cdmdfe,"
         "S.NUCOR,se.nmserie,m.vvaleped order by m.numdfe desc";
}

void TLocalizarMDFE::Criterios(std::string& w) const {
  filtroPlaca(nuplacaveiculo, "V", "cdveiculo", w);
  // The trailer's plate is matched in the manifest's mdfeveiculo rows, while the first plate is
  // that of the vehicle on the manifest itself.
  filtroPlaca(nuplacareboque, "MV", "cdveiculo", w);
  for (const char* c : {"cdtpmdfe", "cdstmdfe", "cdufinicio", "cduffim", "cdmunicipiocarregamento",
                        "cdmunicipiodescarregamento"})
    AdicionarCriterio(c, w);
  AdicionarFiltroCodigo(core::trimBlanks(cdfornecedor), "mp", "cdfornecedor", w, 0);
  AdicionarCriterio("cdserie", w);
  AdicionarFiltroCodigo(core::trimBlanks(cdtransportadora), "MT", "cdtransportadora", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(nucte), "ct", "nucte", w, 0);
  for (const char* c : {"vlcarga", "qtcarga", "dtemissao"}) AdicionarCriterio(c, w);
}

TLocalizarCIOTDOC::TLocalizarCIOTDOC(platform::db::Connection& connection)
    : TLocalizarBase(connection, "ciotdoc", "ciotdoc") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararPeriodo("dtemissao", {}, "ciotdoc");
}

std::string TLocalizarCIOTDOC::SelectBase() const {
  // cliente is joined five times and transportadora twice, each under the alias of the part it
  // plays. The column cdciot holds cdretorno, not the key cdciotdoc.
  return "SELECT ciotdoc.cdciotdoc,ciotdoc.cdretorno cdciot,ciotdoc.DTEMISSAO,destinatario.NMCLIENTE NMDESTINATARIO,"
         "subcontratante.NMCLIENTE NMsubcontratante,consignatario.NMCLIENTE NMconsignatario,contratante.NMCLIENTE "
         "NMcontratante,tomador.NMCLIENTE NMTOMADOR,proprietario.NMtransportadora nmproprietario,motorista.NMtransportadora "
         "nmmotorista,veiculo.nuplaca FROM ciotdoc LEFT JOIN cliente destinatario ON "
         "destinatario.cdempresa=ciotdoc.cdempresa AND destinatario.cdcliente=ciotdoc.cddestinatario LEFT JOIN cliente "
         "subcontratante ON subcontratante.cdempresa=ciotdoc.cdempresa AND "
         "subcontratante.cdcliente=ciotdoc.cdsubcontratante LEFT JOIN cliente consignatario ON "
         "consignatario.cdempresa=ciotdoc.cdempresa AND consignatario.cdcliente=ciotdoc.cdconsignatario LEFT JOIN "
         "cliente contratante ON contratante.cdempresa=ciotdoc.cdempresa AND contratante.cdcliente=ciotdoc.cdcontratante "
         "LEFT JOIN cliente tomador ON tomador.cdempresa=ciotdoc.cdempresa AND tomador.cdcliente=ciotdoc.cdtomador LEFT "
         "JOIN transportadora proprietario ON proprietario.cdempresa=ciotdoc.cdempresa AND "
         "proprietario.cdtransportadora=ciotdoc.cdproprietario LEFT JOIN transportadora motorista ON "
         "motorista.cdempresa=ciotdoc.cdempresa AND motorista.cdtransportadora=ciotdoc.cdmotorista LEFT JOIN veiculo ON "
         "veiculo.cdempresa=ciotdoc.cdempresa AND veiculo.cdveiculo=ciotdoc.cdveiculo ";
}

void TLocalizarCIOTDOC::Criterios(std::string& w) const {
  filtroPlaca(nuplaca, "ciotdoc", "cdveiculo", w);
  // Pairs each typed member with its column, by pointer so that no text is copied. The first entry
  // names std::pair because the list's type is deduced from it; the braces after it convert to
  // that type.
  for (const auto& [v, c] : {std::pair{&cddestinatario, "cddestinatario"}, {&cdsubcontratante, "cdsubcontratante"},
                             {&cdconsignatario, "cdconsignatario"}, {&cdcontratante, "cdcontratante"},
                             {&cdtomador, "cdtomador"}, {&cdproprietario, "cdproprietario"},
                             {&cdmotorista, "cdmotorista"}})
    AdicionarFiltroCodigo(core::trimBlanks(*v), "ciotdoc", c, w, 0);
  AdicionarCriterio("dtemissao", w);
}

}  // namespace orvane::ui
