#pragma once
// The status-query and not-closed-query requests of the MDF-e, and the readers of the
// authority's answers and of event documents. Every LerXml returns false, without
// raising, for an empty or refused text, a missing required group or an environment
// other than "1" or "2"; the not-closed answer listing more MDF-e than one answer may
// hold raises instead, naming the group.
#include <cstdint>
#include <memory>
#include <string>

#include "dfe/common/procdfe.h"
#include "dfe/mdfe/events/evento.h"

namespace orvane::dfe::mdfe {

class TConsSitMDFe {
 public:
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string chMDFe;
  std::string Versao = "3.00";
  std::string GerarXML() const;
  // The digits of the key followed by "-ped-sit.xml".
  std::string ObterNomeArquivo() const;
};

class TConsMDFeNaoEnc {
 public:
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string CNPJCPF;
  std::string Versao = "3.00";
  std::string GerarXML() const;
};

using TRetInfEventoCollection = TList<TRetInfEvento>;

// The reader of an event reply (retEventoMDFe), a processed event (procEventoMDFe) or
// a bare event (eventoMDFe); each read starts from empty lists.
class TRetEventoMDFe {
 public:
  std::int64_t idLote = 0;
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo;
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEventoCollection retEvento;
  std::string XML;
  std::string XmlRetorno;
  bool LerXml();
};

struct TRetEventoMDFeCollectionItem {
  TRetEventoMDFe RetEventoMDFe;
};
using TRetEventoMDFeCollection = TList<TRetEventoMDFeCollectionItem>;

class TRetConsSitMDFe {
 public:
  explicit TRetConsSitMDFe(const std::string& versao = "3.00");

  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string chMDFe;
  TProcDFe protMDFe;
  TRetEventoMDFeCollection procEventoMDFe;
  std::string XMLprotMDFe;
  TProcInfraSA procInfraSA;
  std::string XmlRetorno;
  bool LerXml();
};

struct TRetInfMDFeCollectionItem {
  std::string chMDFe, nProt;
};
using TRetInfMDFeCollection = TList<TRetInfMDFeCollectionItem>;

class TRetConsMDFeNaoEnc {
 public:
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  TRetInfMDFeCollection InfMDFe;
  std::string XmlRetorno;
  bool LerXml();
};

}  // namespace orvane::dfe::mdfe
