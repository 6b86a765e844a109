#pragma once
#include <string>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"
#include "dfe/nfe/codes/conversions.h"

namespace orvane::dfe::nfe {

// The NFC-e security code (CSC) administration request: query the active codes, ask
// for a new one or revoke one. The request and the answer carry the codes themselves:
// whatever is saved or logged of them goes through MascararCSC.
class TAdmCSCNFCe {
 public:
  std::string Versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  TpcnIndOperacao indOP = TpcnIndOperacao::ioConsultaCSC;
  std::string raizCNPJ;
  int idCsc = 0;
  std::string codigoCsc;

  // The request in one piece, without whitespace or declaration; the values go in as
  // character data.
  std::string GerarXML() const;
  // The request with the code masked: the form to save or log.
  std::string GerarXMLMascarado() const;
  // "yyyymmddhhnnss" of the given local time followed by "-ped-csc.xml".
  static std::string ObterNomeArquivo(core::DateTime agora);
};

struct TRetdadosCscCollectionItem {
  int idCsc = 0;
  std::string codigoCsc;
};
using TRetdadosCscCollection = TZAZiObjectList<TRetdadosCscCollectionItem>;

// The answer: the issuer's codes. LerXml raises nothing; an unreadable answer gives false.
class TRetAdmCSCNFCe {
 public:
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  TpcnIndOperacao indOP = TpcnIndOperacao::ioConsultaCSC;
  int cStat = 0;
  std::string xMotivo;
  TRetdadosCscCollection dadosCsc;
  std::string XmlRetorno;
  // Why the last LerXml gave false, naming the field.
  std::string Erro;

  bool LerXml();
  // The answer with every code masked: the form to save or log.
  std::string XmlRetornoMascarado() const { return MascararCSC(XmlRetorno); }
  static std::string MascararCSC(const std::string& xml);
};

}  // namespace orvane::dfe::nfe
