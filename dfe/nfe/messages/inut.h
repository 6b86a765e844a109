#pragma once
#include <filesystem>
#include <string>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/nfe/model/nfe.h"

namespace orvane::dfe::nfe {

// The answer of a number voiding (retInutNFe), also read from a processed voiding
// (procInutNFe). LerXml raises nothing: an empty or unreadable text, or one without a
// root element, gives false.
class TRetInutNFe {
 public:
  std::string versao;
  std::string Id;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  std::string xJust;
  int cUF = 0;
  int ano = 0;
  std::string CNPJ;
  int Modelo = 0;
  int Serie = 0;
  int nNFIni = 0;
  int nNFFin = 0;
  core::DateTime dhRecbto;
  std::string nProt;
  std::string XmlRetorno;

  bool LerXml();
};

// The request to void a range of invoice numbers (inutNFe) and its identifier.
class TinutNFe {
 public:
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  int cUF = 0;
  // Four digits or two; writing the request reduces a value above 2000 by 2000.
  int ano = 0;
  // Only the digits count; with state code 51 an 11-digit CPF is taken as well.
  std::string CNPJ;
  int modelo = 0;
  int serie = 0;
  int nNFIni = 0;
  int nNFFin = 0;
  std::string xJust;
  std::string ID;
  std::string Versao;
  TRetInutNFe RetInutNFe;
  TSignature signature;
  std::string XML;

  // The request as one line without declaration; sets ID (43 characters for a CNPJ)
  // and reduces `ano`. Raises EZAZiException when a number does not fit its place in
  // the identifier (state 2 digits, year 2, model 2, series 3, numbers 9), when the
  // first number is above the last or when the issuer is neither a CNPJ nor (state 51)
  // a CPF: such an identifier would name other numbers than the ones asked.
  std::string GerarXML();
  // ID without its leading "ID" (the letters of an alphanumeric CNPJ kept), then "-ped-inu.xml".
  std::string ObterNomeArquivo() const;
  bool LerXMLFromString(const std::string& xml);
  bool LerXML(const std::filesystem::path& file);
};

}  // namespace orvane::dfe::nfe
