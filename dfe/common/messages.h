#pragma once
#include <string>
#include <vector>

#include "core/datetime.h"
#include "dfe/common/conversions.h"

// The small request and answer messages every electronic-document family shares: the
// service status (consStatServ and its answer), the receipt query request
// (consReciNFe, consReciCTe...), the batch receipt (retEnviNFe...) and the taxpayer
// register request (ConsCad). A family adapts them with its group name ("NFe" gives
// consReciNFe), its namespace attribute text and whether cUF is written. Answers are
// read by the local names of their elements, whatever their namespace prefix, through
// the parser for outside XML.
namespace orvane::dfe {

// Writes consStatServ + group name with tpAmb, cUF (when asked) and xServ STATUS.
class TConsStatServ {
 public:
  // `nameSpace` is the attribute text, e.g. xmlns="http://www.portalfiscal.inf.br/nfe".
  TConsStatServ(std::string versao, bool gerarcUF, std::string tagGrupoMsg, std::string nameSpace);

  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taHomologacao;
  int cUF = 0;

  // The request in one piece, without declaration and indentation.
  std::string GerarXML() const;
  // The time stamp "yyyymmddhhnnss" followed by "-ped-sta.xml".
  static std::string ObterNomeArquivo(core::DateTime agora);

 private:
  std::string versao_, tagGrupoMsg_, nameSpace_;
  bool gerarcUF_;
};

// The service-status answer. LerXml raises nothing: an empty or unreadable text gives
// false with the fields read so far; missing elements leave texts empty and numbers 0.
class TRetConsStatServ {
 public:
  explicit TRetConsStatServ(std::string tagGrupoMsg = {}) : tagGrupoMsg(std::move(tagGrupoMsg)) {}

  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  core::DateTime dhRecbto;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::string verAplic;
  int tMed = 0;
  core::DateTime dhRetorno;
  std::string xObs;
  std::string tagGrupoMsg;
  std::string XmlRetorno;
  // Why the last LerXml gave false, naming the field.
  std::string Erro;

  bool LerXml();
};

// Writes consReci + group name with tpAmb and nRec. A receipt number of another length
// than 15 is written all the same and recorded as an alert.
class TConsReciDFe {
 public:
  TConsReciDFe(std::string versao, std::string tagGrupoMsg, std::string nameSpace);

  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string nRec;

  // True when no alert was recorded; the text is in Xml().
  bool GerarXML();
  const std::string& Xml() const { return xml_; }
  const std::vector<std::string>& ListaDeAlertas() const { return alertas_; }
  // The digits of nRec followed by "-ped-rec.xml".
  std::string ObterNomeArquivo() const;

 private:
  std::string versao_, tagGrupoMsg_, nameSpace_;
  std::string xml_;
  std::vector<std::string> alertas_;
};

struct TInfRec {
  std::string nRec;
  core::DateTime dhRecbto;
  int tMed = 0;
};

// The batch-receipt answer (retEnviNFe and its kin). LerXml raises nothing.
class TretEnvDFe {
 public:
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  int cStat = 0;
  int cUF = 0;
  std::string verAplic;
  std::string xMotivo;
  TInfRec infRec;
  std::string XmlRetorno;
  // Why the last LerXml gave false, naming the field.
  std::string Erro;

  bool LerXml();
};

// Writes ConsCad with infCons: xServ CONS-CAD, UF and one of IE, CNPJ or CPF (the first
// one given, in that order).
class TConsCad {
 public:
  std::string UF, IE, CNPJ, CPF;
  std::string Versao;

  std::string GerarXML() const;
};

}  // namespace orvane::dfe
