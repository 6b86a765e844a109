#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/orm/registro.h"

namespace orvane::reports {

// Which table a print request's number belongs to.
enum class TipoTabela { ttReport, ttReportUser };

// A report definition shipped with the system (table report), shared by every
// company: the SQL commands (`dsrelatorio`, each ended by "+===+", an optional
// first line "campo conexao=" naming the link fields), the template
// (`dsscript`) and how it prints (`boimprimirdireto` "V" preview, "I" with the
// printer dialog, "S" at once).
class TReport : public persistence::TPersistentObject {
  ORVANE_RECORD(TReport)
 public:
  std::int32_t cdreport = 0;
  std::int32_t cdstreport = 0;
  std::int32_t cdtpreport = 0;
  std::int32_t cdform = 0;
  std::int32_t cdusuarioi = 0;
  std::int32_t cdusuarioa = 0;
  std::int32_t cdcomputadori = 0;
  std::int32_t cdcomputadora = 0;
  core::DateTime tsinclusao;
  core::DateTime tsalteracao;
  std::string nmreport;
  std::int32_t nusequenciamenu = 0;
  std::string dsrelatorio;
  std::string dsscript;
  std::string dstitulo;
  std::string dsopcoes;
  std::string boimprimirdireto;
  std::int32_t nucopia = 0;

  // The text before the first "+===+" (the whole text without one).
  static std::string getsql(const std::string& dsrelatorio);
  // The layouts of a template text that holds those of a number two screens
  // share, one after the other, split at its "+===+" lines (the whole text as
  // the only one without such a line).
  static std::vector<std::string> Modelos(const std::string& dsscript);
  // The instruction in upper case (its literals too) with every `Parametro`,
  // found without regard to case, replaced by `NovoTexto`.
  static std::string SubstituiParametrosSQL(const std::string& InstrucaoSQL, const std::string& Parametro,
                                            const std::string& NovoTexto);
};

// A company's own report, offered by the print and e-mail drop-downs of the
// record form `cdform`.
class TReportUser : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TReportUser)
 public:
  std::int32_t cdreportuser = 0;
  std::int32_t cdstreport = 0;
  std::int32_t cdtpreport = 0;
  std::int32_t cdform = 0;
  std::string nmreportuser;
  std::int32_t nusequenciamenu = 0;
  std::string dsrelatorio;
  std::string dsscript;
  std::string dstitulo;
  std::string dsopcoes;
  std::string boimprimirdireto;
  std::int32_t nucopia = 0;
  std::string boemail;
  std::string boimprimir;

  static std::string SubstituiParametrosSQL(const std::string& InstrucaoSQL, const std::string& Parametro,
                                            const std::string& NovoTexto) {
    return TReport::SubstituiParametrosSQL(InstrucaoSQL, Parametro, NovoTexto);
  }
  // The line after the last line equal to `nmopcao` (lower case), in lower case.
  std::string ObterDsopcoes(const std::string& nmopcao) const;
  // Every line after the first "[parametro]" line, each followed by a carriage return.
  std::string ObterDsopcoesParametro() const;
  // What follows the first point of a table-point-field text (the whole text without one).
  static std::string ObterNmfield(const std::string& nmfield);
  std::string ListaCampoFiltro() const;
  std::string ListaTabelaFiltro() const;
  // `dsrelatorio` in upper case with every ":WHERE" replaced by `asqlwhere`.
  std::string makesql(const std::string& asqlwhere) const;
};

class TreportuserList : public persistence::TRecordList<TReportUser> {
 public:
  using TRecordList::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(const std::string& cdfield, std::int64_t codigo);
  int indice(std::int32_t acdreportuser) const;
  std::string dsopcoes(std::int32_t acdreportuser) const;
};

class TStreport : public persistence::TPersistentObject {
  ORVANE_RECORD(TStreport)
 public:
  std::int32_t cdstreport = 0;
  std::string nmstreport;
};

class TTpreport : public persistence::TPersistentObject {
  ORVANE_RECORD(TTpreport)
 public:
  std::int32_t cdtpreport = 0;
  std::string nmtpreport;
};

void registerReportRecords();

}  // namespace orvane::reports
