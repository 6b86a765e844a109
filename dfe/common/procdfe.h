#pragma once
#include <stdexcept>
#include <string>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe {

// The processed document of any family (nfeProc, cteProc, mdfeProc...): the signed
// document and its protocol side by side; also the holder of a protocol's fields.
// Failures raise std::runtime_error.
class TProcDFe {
 public:
  // The version written, the namespace attribute text (xmlns="..."), the processed
  // element ("nfeProc") and the document element ("NFe").
  TProcDFe(std::string versao, std::string nameSpace, std::string tagGrupo, std::string tagDFe);

  std::string PathDFe;
  std::string PathRetConsReciDFe;
  std::string PathRetConsSitDFe;
  std::string Id;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  std::string chDFe;
  core::DateTime dhRecbto;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  int cMsg = 0;
  std::string xMsg;
  std::string XML_DFe;
  std::string XML_prot;
  platform::dfe::TimeZoneConf TimeZone;

  // Copies the protocol fields and texts, not the four construction settings.
  void Assign(const TProcDFe& source);
  // The processed document without XML declaration, or an empty text. Both texts are
  // checked as outside XML first; a protocol whose key is not the document's is
  // refused with an exception.
  std::string GerarXML();

 private:
  std::string versao_, nameSpace_, tagGrupo_, tagDFe_;
};

}  // namespace orvane::dfe
