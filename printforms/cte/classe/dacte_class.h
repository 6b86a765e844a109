#pragma once
#include <string>

#include "dfe/common/conversions.h"
#include "dfe/cte/dactereport.h"

// The base of the DACTE print components: the print settings of the CT-e forms
// read by the datasets (protocol, cancelled mark, receipt stub), the line-break
// marker of the CT-e texts, and the link to the CT-e component (the report base
// of dfe/cte). No report engine is involved here.
namespace orvane::printforms {

enum class TpcnTamanhoPapel { tpA4, tpA4_2vias, tpA5 };

class TZAZiCTeDACTEClass : public dfe::cte::TZAZiDFeDACTeReport {
 public:
  TZAZiCTeDACTEClass();

  bool ImprimirHoraSaida = false;
  std::string ImprimirHoraSaida_Hora;
  TpcnTamanhoPapel TamanhoPapel = TpcnTamanhoPapel::tpA4;
  // The authorisation or EPEC protocol given by the caller.
  std::string Protocolo;
  // Prints the CT-e as cancelled.
  bool Cancelada = false;
  bool ExibeResumoCanhoto = false;
  bool EPECEnviado = false;
  dfe::TPosRecibo PosCanhoto = dfe::TPosRecibo::prCabecalho;
  dfe::TPosReciboLayout PosCanhotoLayout = dfe::TPosReciboLayout::prlPadrao;
  bool ImprimeDescPorc = false;

  // "|" without a CT-e component; else the line-break marker of its web-service settings.
  std::string CaractereQuebraDeLinha() const;

  // The PDF folder with the sub-folders of the CT-e file settings (CNPJ, IE, model
  // literal, date) for the first CT-e of the linked component; the folder unchanged
  // without a component or a CT-e. Used when UsaSeparadorPathPDF is on.
  virtual std::string AjustarPathPDF(const std::string& pasta) const;
};

}  // namespace orvane::printforms
