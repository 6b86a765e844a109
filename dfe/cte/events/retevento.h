#pragma once
#include <cstdint>
#include <string>

#include "dfe/cte/events/evento.h"
#include "dfe/common/procdfe.h"

namespace orvane::dfe::cte {

struct TRetInfeventoCollectionItem {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TZAZiObjectList<TRetInfeventoCollectionItem>;

// Reads the authority's answer to an event request (retEventoCTe), a processed event
// (procEventoCTe) or a bare request (eventoCTe, evento) into the event model. The
// object is not cleared first: a second read appends its entries to the first's.
class TRetEventoCTe {
 public:
  TRetEventoCTe();

  std::int64_t idLote = 0;
  std::string verAplic;
  int cOrgao = 0;
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  int cStat = 0;
  std::string xMotivo;
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEventoCollection retEvento;
  std::string XML;
  std::string XmlRetorno;
  // Why LerXml refused the answer, and where.
  std::string erro;

  // False when XmlRetorno is empty or cannot be read; true otherwise, also for a root
  // of another name (nothing read then).
  bool LerXml();
};

struct TRetEventoCTeCollectionItem {
  TRetEventoCTe RetEventoCTe;
};
using TRetEventoCTeCollection = TZAZiObjectList<TRetEventoCTeCollectionItem>;

struct TRetCancCTe {
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string chCTe;
  core::DateTime dhRecbto;
  std::string nProt;
};

// Reads the answer to the situation query of one CT-e: its status, authorisation
// protocol, cancellation and processed events.
class TRetConsSitCTe {
 public:
  explicit TRetConsSitCTe(std::string versaoTexto);

  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  core::DateTime dhRecbto;
  std::string chCTe, nRec;
  TProcDFe protCTe;
  std::string XMLprotCTe;
  TRetCancCTe retCancCTe;
  // Replaced by each read.
  TRetEventoCTeCollection procEventoCTe;
  std::string XmlRetorno;
  // Why the last read failed, with the group where it stopped; empty after a
  // good read.
  std::string erro;

  bool LerXml();

 private:
  std::string versaoTexto_;
};

}  // namespace orvane::dfe::cte
