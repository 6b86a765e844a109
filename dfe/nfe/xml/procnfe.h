#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::nfe {

// Receives the processed document and the alerts of TProcNFe.
struct TGerador {
  std::vector<std::string> ListaDeAlertas;
  std::string ArquivoFormatoXML;
  std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

  // Adds an alert line built from FormatoAlerta; nothing when the message is empty.
  void wAlerta(const std::string& id, const std::string& tag, const std::string& descricao, const std::string& msg);
};

// The protocol of one document and the writer of its processed document (nfeProc):
// the signed NFe element and the protNFe the authority returned, side by side.
class TProcNFe {
 public:
  TGerador Gerador;
  std::string PathNFe;
  std::string PathRetConsReciNFe;
  std::string PathRetConsSitNFe;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  std::string chNFe;
  core::DateTime dhRecbto;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  std::string Versao;
  int cMsg = 0;
  std::string xMsg;
  std::string XML_NFe;
  std::string XML_prot;
  // The UTC offset of dhRecbto as a read protocol wrote it (minutes east of UTC);
  // empty: the offset of the settings for the state is written.
  std::optional<int> dhRecbtoOffset;
  // The UTC offsets of the receipt time of a protocol assembled from fields.
  platform::dfe::TimeZoneConf TimeZone;

  // Copies every property except the generator.
  void Assign(const TProcNFe& source);
  // The protocol fields are equal (paths, texts and the generator are not compared).
  bool operator==(const TProcNFe& other) const;

  // Builds the processed document into Gerador.ArquivoFormatoXML; true when no alert
  // was raised. The two texts are joined only when both are well-formed XML under the
  // rules for outside XML and the protocol's key is the document's key; otherwise an
  // alert says why and nothing is written.
  bool GerarXML();
};

}  // namespace orvane::dfe::nfe
