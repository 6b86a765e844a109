#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::fiscal {

// The rows of the EFD ICMS/IPI registers a fiscal book prepares: stock at the
// end of the period (K200), production (K230) with its consumption (K235),
// transport services by starting municipality (1400) and receipts through
// payment institutions (1601). The SPED writer reads them from the stored book.

class TK200 : public persistence::TPersistentObject {
  ORVANE_RECORD(TK200)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdk200 = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdproduto = 0;
  std::string cdindest;
  double qtestoque = 0;
  std::int64_t cdparticipante = 0;
};
class Tk200List : public persistence::TRecordList<TK200> {};

class TK235 : public persistence::TPersistentObject {
  ORVANE_RECORD(TK235)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdk235 = 0;
  std::int32_t cdk230 = 0;
  std::int32_t cditmovto = 0;
  std::int32_t cdproduto = 0;
  core::Date dtemissao;
  double qtitem = 0;
};
class Tk235List : public persistence::TRecordList<TK235> {};

class TK230 : public persistence::TPersistentObject {
  ORVANE_RECORD(TK230)
 public:
  Tk235List k235;  // owned, not a column
  std::int64_t cdempresa = 0;
  std::int32_t cdk230 = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdproduto = 0;
  core::Date dtinicio;
  core::Date dtfinal;
  double qtproducao = 0;
};
class Tk230List : public persistence::TRecordList<TK230> {};

class TSped1400 : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSped1400)
 public:
  std::int32_t cdsped1400 = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdtpsped1400 = 0;
  std::int32_t cdmunicipio = 0;
  core::Currency vlmensal;
};
class Tsped1400List : public persistence::TRecordList<TSped1400> {
 public:
  // The position of the row with that code; -1 when the list lacks it.
  int indice(std::int32_t value) const;
};

class TR1601 : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TR1601)
 public:
  std::int32_t cdr1601 = 0;
  std::int32_t cdlp1a = 0;
  std::int64_t cdfornecedorinstituicao = 0;
  std::int64_t cdfornecedorintermediador = 0;
  core::Currency vlicms;
  core::Currency vliss;
  core::Currency vloutros;
};
class Tr1601List : public persistence::TRecordList<TR1601> {};

}  // namespace orvane::fiscal
