#pragma once
#include <filesystem>
#include <string>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/cte/model/cte.h"

namespace orvane::dfe::cte {

// The answer to a number voiding (retInutCTe), also read from a processed voiding.
// LerXml raises nothing: a text without the answer, or one with a damaged value, gives
// false and leaves every field as it was.
class TRetInutCTe {
 public:
  std::string versao, Id;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo, xJust;
  int cUF = 0, ano = 0;
  std::string CNPJ;
  int Modelo = 0, Serie = 0, nCTIni = 0, nCTFin = 0;
  core::DateTime dhRecbto;
  std::string nProt;
  // The text LerXml reads.
  std::string Arquivo;
  // Why LerXml refused the text, and where.
  std::string erro;

  bool LerXml();

 private:
  bool lerTexto();
};

// The request to void a range of CT-e numbers (inutCTe). Content problems never stop
// the writer: they become alert lines (ListaDeAlertas) and the element is written.
class TinutCTe : public ZERUdOveRuzize {
 public:
  TinutCTe();

  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  int cUF = 0;
  // Two digits; a value above 2000 is reduced by 2000 when written.
  int ano = 0;
  std::string CNPJ;
  int modelo = 57;
  int serie = 0;
  int nCTIni = 0, nCTFin = 0;
  std::string xJust;
  std::string ID;
  std::string Versao = "3.00";
  ZERUdOveRuzizeOptions Opcoes;
  TRetInutCTe RetInutCTe;
  TSignature signature;

  // "ID" + cUF (2) + the CNPJ digits + model (2) + series (3) + first (9) + last (9).
  std::string MontarID() const;
  // Writes the request (Document()); true when no alert was recorded.
  bool GerarXML();
  // The request as one line, without declaration.
  std::string XmlTexto() const;
  bool LerXMLFromString(const std::string& xml);
  bool LerXML(const std::filesystem::path& file);

 private:
  bool lerTexto(const std::string& xml);
};

// The request of the status query by access key (consSitCTe).
class TConsSitCTe {
 public:
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string chCTe;
  std::string Versao;

  std::string GerarXML() const;
  // The 44 digits of the key followed by "-ped-sit.xml".
  std::string ObterNomeArquivo() const;
};

}  // namespace orvane::dfe::cte
