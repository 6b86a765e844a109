#pragma once
#include <string>

#include "dfe/common/settings.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/mdfe/model/mdfe.h"
#include "platform/dfe/secrets.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::mdfe {

struct TMDFeXmlWriterOptions : ZERUdOveRuzizeOptions {};

// Writes one TMDFe as the XML of layout 1.00 or 3.00, inside mdfeProc when the document
// holds an authorisation protocol. Content problems never stop it: they become alert
// lines and the XML is written anyway. Each run rewrites infMDFe.Id, ide.cDV and
// ide.cMDF (a code of 0 or -1 is drawn afresh, so a second run keeps the key).
class TMDFeXmlWriter : public ZERUdOveRuzize {
 public:
  explicit TMDFeXmlWriter(TMDFe& mdfe);
  ~TMDFeXmlWriter() override;

  TMDFe& MDFe;
  TMDFeXmlWriterOptions Opcoes;
  TVersaoMDFe VersaoDF = TVersaoMDFe::ve300;
  // The technical responsible's security code and its identifier; the code is used for
  // the hash only and never reaches the XML or an alert.
  int IdCSRT = 0;
  std::string CSRT;
  // The UTC offsets of the date-times with zone.
  platform::dfe::TimeZoneConf TimeZone;

  // Takes the identifier of the settings and, only when one is set, the code behind
  // the settings' reference through `segredos`; an unresolvable reference raises
  // EZAZiException naming what was asked for.
  void UsarRespTec(const TRespTecConf& conf, const platform::dfe::SecretResolver& segredos);

  bool GerarXml();
  // The text of the document (declaration included).
  std::string XmlText() const;
  // The digits of infMDFe.Id followed by "-MDFe.xml".
  std::string ObterNomeArquivo() const;
  const std::string& Chave() const { return chave_; }

 private:
  friend class MDFeWriterImpl;
  std::string chave_;
};

// A numeric code for the key drawn from the system's secure random source: never
// `nMDF` and never one of the codes the layout refuses.
int SortearCodigoMDFe(int nMDF);

}  // namespace orvane::dfe::mdfe
