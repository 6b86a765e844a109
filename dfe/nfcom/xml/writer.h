#pragma once
#include <string>

#include "dfe/common/settings.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfcom/model/nfcom.h"
#include "platform/dfe/secrets.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::nfcom {

struct TNFComXmlWriterOptions : ZERUdOveRuzizeOptions {
  bool GerarTagIPIparaNaoTributado = true;
  bool ValidarListaServicos = false;
  bool CamposFatObrigatorios = true;
};

// Writes one TNFCom as the XML of layout 1.00, inside nfcomProc when the document holds
// an authorisation protocol. Content problems never stop it: they become alert lines and
// the XML is written anyway. Each run rewrites infNFCom.ID, Ide.cDV and Ide.cNF (a code
// of 0 or -1 is drawn once and kept, so a second run keeps the key).
class TNFComXmlWriter : public ZERUdOveRuzize {
 public:
  explicit TNFComXmlWriter(TNFCom& nfcom);
  ~TNFComXmlWriter() override;

  TNFCom& NFCom;
  TNFComXmlWriterOptions Opcoes;
  TVersaoNFCom VersaoDF = TVersaoNFCom::ve100;
  int ModeloDF = 62;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  TZAZiTipoEmissao tpEmis = TZAZiTipoEmissao::teNormal;
  // The technical contact's security code and its identifier; the code is used for the
  // hash only and never reaches the XML or an alert.
  int IdCSRT = 0;
  std::string CSRT;
  // The UTC offsets of the date-times.
  platform::dfe::TimeZoneConf TimeZone;

  // Takes the identifier of the settings and, only when one is set, the code behind the
  // settings' reference through `segredos`; an unresolvable reference raises.
  void UsarRespTec(const TRespTecConf& conf, const platform::dfe::SecretResolver& segredos);

  bool GerarXml();
  // The text of the document (declaration included).
  std::string XmlText() const;
  // The digits of infNFCom.ID followed by "-NFCom.xml".
  std::string ObterNomeArquivo() const;
  const std::string& Chave() const { return chave_; }

 private:
  friend class NFComWriterImpl;
  std::string chave_;
  bool gerouIBSCBS_ = false;
};

// A seven-digit numeric code for the key drawn from the system's secure random source:
// never `nNF` and never one of the codes the layout refuses (a digit repeated, a run of
// ascending digits).
int SortearCodigoNFCom(int nNF);
// Whether a seven-digit code may stand in a key of document number `nNF`.
bool codigoNumericoNFComValido(int cNF, int nNF);

}  // namespace orvane::dfe::nfcom
