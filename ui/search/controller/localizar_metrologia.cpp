/*
 * Reads which equipment criteria a company uses and builds the SQL of the metrology search.
 * DaEmpresa stands apart from the model: it runs its own queries and returns a plain value. The
 * model declares its lookups and periods in the constructor, and Criterios asks for them by the
 * same names, filtering partly on the record (M) and partly on its equipment (E).
 */
#include "ui/search/controller/localizar_metrologia.h"

#include "core/text.h"
#include "platform/db/query.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

EquipamentoMetrologia EquipamentoMetrologia::DaEmpresa(db::Connection& connection, std::int64_t cdempresa) {
  EquipamentoMetrologia e;
  db::Query empresa(connection);
  empresa.setSql(
      "select boequipamento, equipamentonuserienome, equipamentonupatrimonionome from empresa where cdempresa=:cd");
  empresa.setParam("cd", cdempresa);
  empresa.open();
  // Without a company row the defaults stand: every flag false and the standard captions.
  if (empresa.isEmpty()) return e;
  const std::string serie = core::trimBlanks(empresa.field("equipamentonuserienome").asString());
  const std::string patrimonio = core::trimBlanks(empresa.field("equipamentonupatrimonionome").asString());
  // A blank caption keeps the default. Both captions are set before the equipment test, so they
  // hold even when the company does not use equipment.
  if (!serie.empty()) e.nomeSerie = serie;
  if (!patrimonio.empty()) e.nomePatrimonio = patrimonio;
  e.equipamento = empresa.field("boequipamento").asString() == "S";
  if (!e.equipamento) return e;
  // The column name is joined into the SQL because it cannot be a bound parameter; only the
  // literals below are passed. A count without a group by returns exactly one row, so field 0 is
  // read without an empty test.
  auto usa = [&](const char* coluna) {
    db::Query q(connection);
    q.setSql(std::string("select count(*) from tpequipamento where cdempresa=:cd and ") + coluna + "='S'");
    q.setParam("cd", cdempresa);
    q.open();
    return q.field(0).asInt64() > 0;
  };
  e.serie = usa("bonuserie");
  e.patrimonio = usa("bonupatrimonio");
  e.cor = usa("bocor");
  return e;
}

TLocalizarMetrologia::TLocalizarMetrologia(db::Connection& connection)
    : TLocalizarBase(connection, "metrologia", "M") {
  // Type, brand, model and colour belong to the equipment, hence alias E. Once one of them is a
  // criterion, a record with no equipment row drops out.
  DeclararLookup("tpequipamento", {}, {}, "E");
  DeclararLookup("marca", {}, {}, "E");
  DeclararLookup("modelo", {}, {}, "E");
  DeclararLookup("cor", {}, {}, "E");
  DeclararLookup("stmetrologia");
  for (const char* p : {"dtemissao", "dtprevisao", "dtcalibracao", "dtultimamanutencao", "dtultimacalibracao",
                        "dtproximamanutencao", "dtproximacalibracao"})
    DeclararPeriodo(p);
}

// The :criterio mark stands before the group by, where SQL wants the conditions. A column added to
// the select must be added to the group by too.
std::string TLocalizarMetrologia::SelectBase() const {
  // The metrology statuses are the same for every company (their table has no
  // company column), so they are joined by code alone.
  return "SELECT M.CDMETROLOGIA,M.DTEMISSAO,M.DTCALIBRACAO,M.DTPREVISAO,S.NMSTMETROLOGIA,F.NMFORNECEDOR,"
         "FU.NMFUNCIONARIO,M.CDEQUIPAMENTO,m.DTULTIMACALIBRACAO,m.DTPROXIMACALIBRACAO,m.DTULTIMAmanutencao,"
         "m.DTPROXIMAmanutencao,e.NUSERIE,e.NUPATRIMONIO,NMTPEQUIPAMENTO,NMMARCA,NMMODELO FROM METROLOGIA M LEFT JOIN "
         "EQUIPAMENTO E ON M.CDEQUIPAMENTO=E.CDEQUIPAMENTO and M.cdempresa=e.cdempresa LEFT JOIN FORNECEDOR F ON "
         "F.CDFORNECEDOR=M.CDFORNECEDOR and M.cdempresa=F.cdempresa LEFT JOIN FUNCIONARIO FU ON "
         "FU.CDFUNCIONARIO=M.CDFUNCIONARIO and M.cdempresa=FU.cdempresa LEFT JOIN STMETROLOGIA S ON "
         "S.CDSTMETROLOGIA=M.CDSTMETROLOGIA LEFT JOIN TPEQUIPAMENTO TP ON TP.CDTPEQUIPAMENTO=E.CDTPEQUIPAMENTO and "
         "tp.cdempresa=e.cdempresa LEFT JOIN MARCA mA ON MA.CDMARCA=E.CDMARCA and mA.cdempresa=e.cdempresa left join "
         "modelo mo on mo.cdmodelo=e.cdmodelo and mo.cdempresa=e.cdempresa :criterio group by M.CDMETROLOGIA,"
         "M.DTEMISSAO,M.DTCALIBRACAO,M.DTPREVISAO,S.NMSTMETROLOGIA,F.NMFORNECEDOR,FU.NMFUNCIONARIO,M.CDEQUIPAMENTO,"
         "m.DTULTIMACALIBRACAO,m.DTPROXIMACALIBRACAO,m.DTULTIMAmanutencao,m.DTPROXIMAmanutencao,e.NUSERIE,"
         "e.NUPATRIMONIO,NMTPEQUIPAMENTO,NMMARCA,NMMODELO";
}

void TLocalizarMetrologia::Criterios(std::string& w) const {
  AdicionarFiltroLike(nuserie, "E", "nuserie", w, 0, true);
  AdicionarFiltroLike(nupatrimonio, "E", "nupatrimonio", w, 0, true);
  for (const char* l : {"cdtpequipamento", "cdmarca", "cdmodelo", "cdcor"}) AdicionarCriterio(l, w);
  AdicionarFiltroCodigo(core::trimBlanks(cdfornecedor), "M", "cdfornecedor", w, 0);
  AdicionarCriterio("cdstmetrologia", w);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionario), "M", "cdfuncionario", w, 0);
  for (const char* p : {"dtemissao", "dtprevisao", "dtcalibracao", "dtultimamanutencao", "dtultimacalibracao",
                        "dtproximamanutencao", "dtproximacalibracao"})
    AdicionarCriterio(p, w);
}

}  // namespace orvane::ui
