/*
 * Builds the SQL texts behind the representative's queries of orders, invoices, receivables and
 * customers. A key picks a row of a constant table, and the statement pieces in that row are
 * joined with the company and representative codes. The same keys name the entries of Tipos(), so
 * both tables must be kept in step. Nothing here runs a statement; the callers receive text.
 */
#include "masterdata/representatives/controller/consulta_representante.h"

#include "core/text.h"

namespace orvane::masterdata {

namespace {

// The pieces of one query kind. Each statement stops right after "cdempresa=" and each filter
// right after "cdrepresentante=", so the numbers can be appended directly. itens and filtroItens
// are either both set or both null.
struct Instrucao {
  const char* chave;
  const char* mestre;
  const char* filtro;
  const char* itens;
  const char* filtroItens;
};

// The item statements join the parent table because the filters are on its columns. They return
// the items of all the representative's orders or invoices, not of one; the column in ligacao,
// selected by both statements, ties an item to its parent.
const Instrucao kInstrucoes[] = {
    {"pedido",
     "SELECT P.CDPEDIDO,P.NUPEDIDO,P.DTEMISSAO,C.NMCLIENTE,CP.NMCONDPAGTO,S.NMSTPEDIDO,P.VLTOTAL,P.CDREPRESENTANTE "
     "FROM PEDIDO P LEFT JOIN CLIENTE C ON C.CDCLIENTE=P.CDCLIENTE AND P.CDEMPRESA=C.CDEMPRESA LEFT JOIN CONDPAGTO "
     "CP ON CP.CDCONDPAGTO=P.CDCONDPAGTO AND P.CDEMPRESA=CP.CDEMPRESA LEFT JOIN STPEDIDO S ON "
     "S.CDSTPEDIDO=P.CDSTPEDIDO WHERE P.CDEMPRESA=",
     "and P.CDREPRESENTANTE=",
     "SELECT I.CDPEDIDO,I.CDDIGITADO,P.NMPRODUTO,I.QTITEM,I.QTATENDIDA,I.VLUNITARIO,I.VLTOTAL FROM PEDIDO PE INNER "
     "JOIN ITPEDIDO I ON I.CDPEDIDO=Pe.CDPEDIDO AND PE.CDEMPRESA=I.CDEMPRESA LEFT JOIN PRODUTO P ON "
     "P.CDPRODUTO=I.CDPRODUTO AND P.CDEMPRESA=I.CDEMPRESA where pe.cdempresa=",
     "and pE.cdrepresentante="},
    {"saida",
     "SELECT S.NUSAIDA,S.DTEMISSAO,C.NMCLIENTE,CP.NMCONDPAGTO,S.VLTOTAL,S.CDREPRESENTANTE,S.CDSAIDA FROM SAIDA S "
     "LEFT JOIN CLIENTE C ON C.CDCLIENTE=S.CDCLIENTE AND s.CDEMPRESA=C.CDEMPRESA LEFT JOIN CONDPAGTO CP ON "
     "CP.CDCONDPAGTO=S.CDCONDPAGTO AND s.CDEMPRESA=Cp.CDEMPRESA where s.cdempresa=",
     "and s.cdrepresentante=",
     "SELECT I.CDSAIDA,I.NUPEDIDO,I.CDDIGITADO,P.NMPRODUTO,I.QTITEM,I.VLUNITARIO,I.VLTOTAL FROM saida s inner join "
     "ITSAIDA I on i.cdsaida=s.cdsaida AND s.CDEMPRESA=i.CDEMPRESA LEFT JOIN PRODUTO P ON P.CDPRODUTO=I.CDPRODUTO "
     "AND P.CDEMPRESA=i.CDEMPRESA where s.cdempresa=",
     "and s.cdrepresentante="},
    {"duplicata",
     "SELECT D.NUDUPLICATA,C.NMCLIENTE,D.DTEMISSAO,D.DTVENCIMENTO,D.VLDUPLICATA,D.VLSALDO,D.VLRECEBIDO,"
     "D.CDREPRESENTANTE,D.cDDUPLICATA,S.NMSTDUPLICATA FROM DUPLICATA D LEFT JOIN STDUPLICATA S ON "
     "S.CDSTDUPLICATA=D.CDSTDUPLICATA LEFT JOIN CLIENTE C ON C.CDCLIENTE=D.CDCLIENTE AND d.CDEMPRESA=C.CDEMPRESA "
     "where d.cdempresa=",
     "and d.cdrepresentante=", nullptr, nullptr},
    {"cliente",
     "SELECT C.CDCLIENTE,C.NMCLIENTE,C.RZSOCIAL,C.DSENDERECO,C.NMBAIRRO,m.nmmunicipio ,C.NUCEP,C.TPPESSOA,"
     "C.DTCADASTRO,U.SGUF FROM CLIENTE C left join municipio M on m.cdmunicipio=c.cdmunicipio LEFT JOIN UF U ON "
     "U.CDUF=C.CDUF where c.cdempresa=",
     "and c.cdrepresentante=", nullptr, nullptr},
};

// The comparison is exact and case-sensitive; an unknown key gives null, which both callers test.
const Instrucao* instrucao(const std::string& chave) {
  for (const Instrucao& i : kInstrucoes)
    if (chave == i.chave) return &i;
  return nullptr;
}

// For company 1 and representative 7 the order query ends in "P.CDEMPRESA=1 and
// P.CDREPRESENTANTE=7". The blank added after the company code separates it from "and". Both texts
// must be non-null.
std::string montar(const char* inicio, const char* filtro, std::int64_t e, std::int64_t r) {
  return std::string(inicio) + core::formatInt(e) + " " + filtro + core::formatInt(r);
}

}  // namespace

// A kind with an empty ligacao is one whose row in kInstrucoes has no item statement.
const std::vector<TipoConsultaRepresentante>& TControllerRepresentanteConsulta::Tipos() {
  static const std::vector<TipoConsultaRepresentante> t = {{"pedido", "Pedido", "CDPEDIDO"},
                                                           {"saida", "Nota Fiscal", "CDSAIDA"},
                                                           {"duplicata", "Contas a Receber", ""},
                                                           {"cliente", "Cliente", ""}};
  return t;
}

// The pointer refers to an element of the static list, so it stays valid and must not be deleted.
const TipoConsultaRepresentante* TControllerRepresentanteConsulta::Tipo(const std::string& chave) {
  for (const auto& t : Tipos())
    if (t.chave == chave) return &t;
  return nullptr;
}

std::string TControllerRepresentanteConsulta::Sql(const std::string& chave, std::int64_t cdempresa,
                                                  std::int64_t cdrepresentante) {
  const Instrucao* i = instrucao(chave);
  return i ? montar(i->mestre, i->filtro, cdempresa, cdrepresentante) : std::string();
}

std::string TControllerRepresentanteConsulta::SqlItens(const std::string& chave, std::int64_t cdempresa,
                                                       std::int64_t cdrepresentante) {
  const Instrucao* i = instrucao(chave);
  // Both an unknown key and a kind without items end here as an empty string, so a caller cannot
  // tell them apart by the result.
  return i && i->itens ? montar(i->itens, i->filtroItens, cdempresa, cdrepresentante) : std::string();
}

// The text brings its own WHERE and uses the alias R, so the statement it is added to must name
// its table that way and have no WHERE yet.
std::string TControllerRepresentanteConsulta::WhereImpressao(std::int64_t cdempresa, std::int64_t cdrepresentante) {
  return "WHERE R.CDEMPRESA=" + core::formatInt(cdempresa) + " and r.cdrepresentante=" +
         core::formatInt(cdrepresentante);
}

}  // namespace orvane::masterdata
