#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/xmlwriter.h"
#include "dfe/nfe/model/nfe.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfe {

struct TNFeXmlWriterOptions : ZERUdOveRuzizeOptions {
  bool GerarTagIPIparaNaoTributado = true;
  bool ValidarListaServicos = false;
  bool CamposFatObrigatorios = true;
  TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
  TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;
};

// Writes one document as NF-e/NFC-e layout 4.00 XML (layouts 2.00 to 3.10 where they
// differ). Content problems never stop it: they become alert lines and the XML is
// written anyway. Each run rewrites the access key, infNFe.ID, Ide.cDV and Ide.cNF of
// the document (a document with cNF 0 gets a random code on its first run).
class TNFeXmlWriter : public ZERUdOveRuzize {
 public:
  explicit TNFeXmlWriter(TNFe& nfe);
  ~TNFeXmlWriter();
  TNFeXmlWriter(const TNFeXmlWriter&) = delete;
  TNFeXmlWriter& operator=(const TNFeXmlWriter&) = delete;

  TNFe& NFe;
  TNFeXmlWriterOptions Opcoes;
  // Identifier and (resolved) code of the software house's security code.
  int IdCSRT = 0;
  std::string CSRT;
  // The UTC offsets of the date-times with zone.
  platform::dfe::TimeZoneConf TimeZone;
  TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
  TpcnModeloDF ModeloDF = TpcnModeloDF::moNFe;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  TZAZiTipoEmissao tpEmis = TZAZiTipoEmissao::teNormal;

  // Clears the document and the alerts and writes the whole document.
  bool GerarXml();
  // The text of the document (declaration included; indented only with IdentarXML).
  std::string XmlText() const;
  // The digits of infNFe.ID followed by "-nfe.xml".
  std::string ObterNomeArquivo() const;

 private:
  friend class NFeWriterImpl;
};

}  // namespace orvane::dfe::nfe
