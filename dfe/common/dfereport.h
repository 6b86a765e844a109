#pragma once
#include <string>

namespace orvane::dfe {

// Decimal places or display masks of the quantities, unit values and rates a printed
// form shows.
struct TCasasDecimais {
  enum class TFormato { tdetInteger, tdetMascara };
  TFormato Formato = TFormato::tdetInteger;
  int qCom = 2;
  int vUnCom = 2;
  std::string MaskqCom = ",0.00";
  std::string MaskvUnCom = ",0.00";
  int Aliquota = 2;
  std::string MaskAliquota = ",0.00";
};

// What every print component of an electronic fiscal document has: where and how it
// prints, where its PDF files go, the texts printed on every form, and which loaded
// document (and which event of the loaded batch) the next print takes.
class TZAZiDFeReport {
 public:
  TZAZiDFeReport() = default;
  virtual ~TZAZiDFeReport() = default;
  TZAZiDFeReport(const TZAZiDFeReport&) = delete;
  TZAZiDFeReport& operator=(const TZAZiDFeReport&) = delete;

  // The class of the print component, as its messages name it.
  virtual std::string ClassName() const = 0;

  std::string Impressora;  // empty: the system's default printer
  std::string NomeDocumento;
  int NumCopias = 1;
  bool MostraPreview = true;
  bool MostraSetup = false;
  bool MostraStatus = true;
  std::string PathPDF;
  bool UsaSeparadorPathPDF = false;
  std::string Logo;  // a file name, or the picture data itself
  std::string Sistema;
  std::string Usuario;
  std::string Site;
  std::string Email;
  // Millimetres; 0 or less leaves the template's margin.
  double MargemInferior = 8;
  double MargemSuperior = 8;
  double MargemEsquerda = 6;
  double MargemDireita = 5.1;
  bool ExpandeLogoMarca = false;
  TCasasDecimais CasasDecimais;
  bool AlterarEscalaPadrao = false;
  int NovaEscala = 96;

  // The full name of the last PDF file the component wrote.
  const std::string& ArquivoPDF() const { return FArquivoPDF; }

  // Below 1: every loaded document; n from 1: only the n-th (-2 while the events of a
  // batch are printed one after the other).
  int FIndexImpressaoIndividual = 0;
  // n from 1: the n-th event of the loaded batch; 0: none chosen.
  int FIndexImpressaoEventosIndividual = 0;

 protected:
  std::string FArquivoPDF;
};

}  // namespace orvane::dfe
