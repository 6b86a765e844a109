#pragma once
// The authorisation protocol of a CT-e and the processed document (cteProc,
// cteOSProc, cteSimpProc, GTVeProc) built from the signed document and its protocol.
#include <string>
#include <vector>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::cte {

// Receives the processed document and the alerts of TProcCTe.
struct TGerador {
  std::vector<std::string> ListaDeAlertas;
  std::string ArquivoFormatoXML;
  std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
  // With indentation the declaration and the wrapper's tags end a line.
  bool IdentarXML = false;

  // Adds an alert line built from FormatoAlerta; nothing when the message is blank.
  void wAlerta(const std::string& id, const std::string& tag, const std::string& descricao, const std::string& msg);
};

class TProcCTe {
 public:
  TGerador Gerador;
  std::string PathCTe;
  std::string PathRetConsReciCTe;
  std::string PathRetConsSitCTe;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  std::string chCTe;
  core::DateTime dhRecbto;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  std::string Id;
  std::string Versao;
  int cMsg = 0;
  std::string xMsg;
  // The UTC offset of the reception time assembled from the fields.
  platform::dfe::TimeZoneConf TimeZone;
  std::string XML_CTe;
  std::string XML_prot;

  // Builds the processed document into Gerador.ArquivoFormatoXML; true when no alert
  // was raised. With both texts empty the document is loaded from PathCTe and the
  // protocol assembled from the fields or from an answer file.
  bool GerarXML();
};

}  // namespace orvane::dfe::cte
