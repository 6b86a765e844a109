/*
 * Builds the SQL of four searches over staff records, each class pairing a SelectBase with the
 * conditions its Criterios adds. The constructors declare the lookups and periods that those
 * conditions refer to. Trainings and occurrences carry a :criterio marker ahead of their group by,
 * where the WHERE text must go; the other two statements end after their joins, so the text can
 * follow them.
 */
#include "ui/search/controller/localizar_rh.h"

#include "core/text.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarRhMaster::TLocalizarRhMaster(platform::db::Connection& connection)
    : TLocalizarBase(connection, "rhmaster", "rhmaster") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("tprhocorrencia");
  DeclararPeriodo("dtinicio");
  DeclararPeriodo("dttermino");
}

// The occurrence type is joined by company and code together; by code alone, a row would repeat
// for each company that uses the same code.
std::string TLocalizarRhMaster::SelectBase() const {
  return "SELECT RHMASTER.cdRHMASTER,RHMASTER.dtinicio,RHMASTER.dttermino,tprhocorrencia.nmtprhocorrencia FROM "
         "RHMASTER left join tprhocorrencia on tprhocorrencia.cdempresa=RHMASTER.cdempresa and "
         "tprhocorrencia.cdtprhocorrencia=RHMASTER.cdtprhocorrencia ";
}

void TLocalizarRhMaster::Criterios(std::string& where) const { AdicionarCriterios(where); }

TLocalizarTreinamento::TLocalizarTreinamento(platform::db::Connection& connection)
    : TLocalizarBase(connection, "treinamento", "treinamento") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("tptreinamento");
  DeclararPeriodo("dtinicio");
  DeclararPeriodo("dttermino");
}

// The participants' table is joined for the employee condition alone, and none of its columns is
// selected. A training with five participants gives five equal joined rows, which the group by
// folds into one; a column added to the select must be added there too.
std::string TLocalizarTreinamento::SelectBase() const {
  return "SELECT treinamento.cdtreinamento,treinamento.dtinicio,treinamento.dttermino,tptreinamento.nmtptreinamento,"
         "treinamento.qthoras,treinamento.nminstrutor FROM treinamento left join tptreinamento on "
         "tptreinamento.cdempresa=treinamento.cdempresa and tptreinamento.cdtptreinamento=treinamento.cdtptreinamento "
         "left join ittreinamento on ittreinamento.cdempresa=treinamento.cdempresa and "
         "ittreinamento.cdtreinamento=treinamento.cdtreinamento :criterio group by treinamento.cdtreinamento,"
         "treinamento.dtinicio,treinamento.dttermino,tptreinamento.nmtptreinamento,treinamento.qthoras,"
         "treinamento.nminstrutor";
}

void TLocalizarTreinamento::Criterios(std::string& where) const {
  AdicionarCriterios(where);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionario), "ittreinamento", "cdfuncionario", where, 0);
}

// The alias O given here must stay the one in SelectBase's from clause, since the employee
// condition and the order by name it.
TLocalizarRhOcorrencia::TLocalizarRhOcorrencia(platform::db::Connection& connection)
    : TLocalizarBase(connection, "rhocorrencia", "O") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("tprhocorrencia");
  DeclararPeriodo("dtemissao");
}

std::string TLocalizarRhOcorrencia::SelectBase() const {
  return "SELECT O.CDRHOCORRENCIA,O.DTEMISSAO,O.HREMISSAO,T.NMTPRHOCORRENCIA,FU.NMFUNCIONARIO,o.dsobservacao FROM "
         "RHOCORRENCIA O LEFT JOIN FUNCIONARIO FU ON FU.CDFUNCIONARIO=O.CDFUNCIONARIO and O.cdempresa=FU.cdempresa "
         "LEFT JOIN TPRHOCORRENCIA T ON T.CDTPRHOCORRENCIA=O.CDTPRHOCORRENCIA and O.cdempresa=T.cdempresa :criterio "
         "group by O.CDRHOCORRENCIA,O.DTEMISSAO,O.HREMISSAO,T.NMTPRHOCORRENCIA,FU.NMFUNCIONARIO,o.dsobservacao";
}

void TLocalizarRhOcorrencia::Criterios(std::string& where) const {
  AdicionarCriterio("cdtprhocorrencia", where);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionario), "O", "cdfuncionario", where, 0);
  AdicionarCriterio("dtemissao", where);
}

TLocalizarRhHora::TLocalizarRhHora(platform::db::Connection& connection)
    : TLocalizarBase(connection, "rhhora", "RHHORA") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("tprhhora");
  // The overtime type is a column of the item, not of the sheet, so this lookup names itrhhora.
  DeclararLookup("tphoraextra", "cdtphoraextra", "cdtphoraextra", "itrhhora");
  DeclararPeriodo("dtemissao");
}

// Nothing is grouped here: a sheet with three items gives three rows, each with its own employee,
// overtime type and quantity, and a sheet without items gives one row with those columns empty.
std::string TLocalizarRhHora::SelectBase() const {
  return "SELECT RHHORA.CDRHHORA,RHHORA.DTEMISSAO,TPRHHORA.NMTPRHHORA,TPHORAEXTRA.NMTPHORAEXTRA,"
         "FUNCIONARIO.NMFUNCIONARIO,ITRHHORA.QTITEM FROM RHHORA LEFT JOIN ITRHHORA ON "
         "ITRHHORA.CDEMPRESA=RHHORA.CDEMPRESA AND ITRHHORA.CDRHHORA=RHHORA.CDRHHORA LEFT JOIN FUNCIONARIO ON "
         "FUNCIONARIO.CDFUNCIONARIO=ITRHHORA.CDFUNCIONARIO and FUNCIONARIO.cdempresa=ITRHHORA.cdempresa LEFT JOIN "
         "TPHORAEXTRA ON TPHORAEXTRA.CDTPHORAEXTRA=ITRHHORA.CDTPHORAEXTRA and "
         "TPHORAEXTRA.cdempresa=ITRHHORA.cdempresa LEFT JOIN TPRHHORA ON TPRHHORA.CDTPRHHORA=RHHORA.CDTPRHHORA and "
         "TPRHHORA.cdempresa=RHHORA.cdempresa ";
}

void TLocalizarRhHora::Criterios(std::string& where) const {
  AdicionarCriterio("cdtprhhora", where);
  // The condition works on item rows, so a sheet found by employee shows that employee's rows and
  // not the others of the same sheet.
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionario), "itrhhora", "cdfuncionario", where, 0);
  AdicionarCriterio("cdtphoraextra", where);
  AdicionarCriterio("dtemissao", where);
}

}  // namespace orvane::ui
