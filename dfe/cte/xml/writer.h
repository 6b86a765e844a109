#pragma once
#include <string>

#include "dfe/common/settings.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/cte/model/cte.h"
#include "platform/dfe/secrets.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::cte {

struct TCTeXmlWriterOptions : ZERUdOveRuzizeOptions {};

// Writes one TCTe as the XML of its model (CT-e, CT-e OS, simplified CT-e, GTV-e) in
// layout 2.00, 3.00 or 4.00, inside its processed wrapper when the document holds an
// authorisation protocol. Content problems never stop it: they become alert lines and
// the XML is written anyway. Each run rewrites infCTe.Id, ide.cDV and ide.cCT (a
// document with cCT 0 gets a drawn code) and gives an address of country 0 the
// country 1058.
class TCTeXmlWriter : public ZERUdOveRuzize {
 public:
  explicit TCTeXmlWriter(TCTe& cte);
  ~TCTeXmlWriter() override;

  TCTe& CTe;
  TCTeXmlWriterOptions Opcoes;
  TVersaoCTe VersaoDF = TVersaoCTe::ve400;
  TModeloCTe ModeloDF = TModeloCTe::moCTe;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  TZAZiTipoEmissao tpEmis = TZAZiTipoEmissao::teNormal;
  // The technical responsible's security code and its identifier, as the caller
  // resolved them from its settings; the code is used for the hash only and never
  // reaches the XML or an alert.
  int IdCSRT = 0;
  std::string CSRT;
  // The UTC offsets of the date-times with zone.
  platform::dfe::TimeZoneConf TimeZone;

  // Takes the technical responsible's settings: the identifier, and the code behind the
  // settings' reference through `segredos` (only when an identifier is set). An
  // unresolvable reference raises EZAZiException naming what was asked for.
  void UsarRespTec(const TRespTecConf& conf, const platform::dfe::SecretResolver& segredos);

  // Clears the document and the alerts and writes the whole document.
  bool GerarXml();
  // The text of the document (declaration included; indented only with IdentarXML).
  std::string XmlText() const;
  // The access key of infCTe.Id followed by "-cte.xml".
  std::string ObterNomeArquivo() const;
  // The access key of the last run.
  const std::string& Chave() const { return chave_; }

 private:
  friend class CTeWriterImpl;
  std::string chave_;
};

}  // namespace orvane::dfe::cte
