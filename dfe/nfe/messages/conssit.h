#pragma once
#include <memory>
#include <string>

#include "core/datetime.h"
#include "dfe/common/procdfe.h"
#include "dfe/nfe/events/retevento.h"

namespace orvane::dfe::nfe {

// The situation query of one NF-e or NFC-e by its access key.
class TConsSitNFe {
 public:
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string chNFe;
  std::string Versao;

  // The request as one line without declaration; the values go in as character data.
  std::string GerarXML() const;
  // The letters and digits of chNFe (an alphanumeric CNPJ inside the key kept), then "-ped-sit.xml".
  std::string ObterNomeArquivo() const;
};

struct TRetCancNFe {
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string chNFE;
  core::DateTime dhRecbto;
  std::string nProt;
};

struct TRetEventoNFeCollectionItem {
  TRetEventoNFe RetEventoNFe;
};
using TRetEventoNFeCollection = TZAZiObjectList<TRetEventoNFeCollectionItem>;

// The answer of the situation query: the root fields, the authorisation protocol (also
// of a denied document), the cancellation result and every event registered for the
// document. LerXml raises nothing; a failure gives false and keeps what was read.
class TRetConsSitNFe {
 public:
  explicit TRetConsSitNFe(const std::string& versaoServico);

  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  core::DateTime dhRecbto;
  std::string chNfe;
  TProcDFe protNFe;
  TRetCancNFe retCancNFe;
  std::string nRec;
  std::string XMLprotNFe;
  // Absent until the first reading.
  std::unique_ptr<TRetEventoNFeCollection> procEventoNFe;
  std::string XmlRetorno;
  // Why the last LerXml gave false, naming the field.
  std::string Erro;

  bool LerXml();
};

}  // namespace orvane::dfe::nfe
