#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

#include "printforms/cte/classe/dacte_class.h"
#include "printforms/cte/classe/dacte_dados.h"

namespace orvane::platform::report {
class Document;
}

// The DACTE print component on our report engine: the document form of a CT-e,
// the form of its events and the voiding of a number range, each from a template
// (a path ending in ".fr3", or the template text itself) and the datasets of
// dacte_dados.h; previewed, printed or written as PDF.
//
// Printing one CT-e: attach the component to the CT-e component
// (SetZAZiCTE), set FastFile (ModeloDACTE() is the shipped form) and call the
// document's Imprimir or ImprimirPDF, or the component's ImprimirDACTE /
// ImprimirDACTEPDF with the CT-e. A caller holding only the CT-e's XML uses
// DACTEPDFDoXML or VisualizarDACTEDoXML below.
namespace orvane::printforms {

class EZAZiCTeDACTEFR : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text given to print is no CT-e (DACTEPDFDoXML, VisualizarDACTEDoXML).
class EXMLNaoCTe : public EZAZiCTeDACTEFR {
 public:
  EXMLNaoCTe() : EZAZiCTeDACTEFR("O XML informado não é de um CT-e.") {}
};

class TZAZiCTeDACTEFR : public TZAZiCTeDACTEClass {
 public:
  TZAZiCTeDACTEFR();
  ~TZAZiCTeDACTEFR() override;
  std::string ClassName() const override { return "TZAZiCTeDACTEFR"; }

  std::string FastFile;
  std::string FastFileEvento;
  std::string FastFileInutilizacao;  // a path only
  int EspessuraBorda = 1;

  // What is being loaded (references into the CT-e component or the caller's CT-e).
  const dfe::cte::TCTe* CTE = nullptr;
  const dfe::cte::TEventoCTe* Evento = nullptr;
  const dfe::cte::TRetInutCTe* Inutilizacao = nullptr;

  DadosDACTE& Dados() { return *dados_; }

  // The pages prepared without a CT-e argument; null when the template property is
  // blank or nothing was prepared.
  const platform::report::Document* PreparedReport();
  const platform::report::Document* PreparedReportEvento();
  const platform::report::Document* PreparedReportInutilizacao();
  // The pages of the last preparation (null before any).
  const platform::report::Document* Paginas() const;

  // With a CT-e, that one; without, every CT-e of the linked component, in order,
  // as the pages of one report. True when pages were prepared.
  virtual bool PrepararDACTE(const dfe::cte::TCTe* cte);
  virtual bool PrepararEvento();
  virtual bool PrepararInutilizacao();

  void ImprimirDACTE(const dfe::cte::TCTe* cte) override;
  // One PDF per CT-e (every loaded one without an argument); ArquivoPDF names the last.
  void ImprimirDACTEPDF(const dfe::cte::TCTe* cte) override;
  // The PDF of the CT-e (every loaded one, combined, without an argument) into the stream.
  void ImprimirDACTEPDF(std::ostream& saida, const dfe::cte::TCTe* cte) override;
  void ImprimirEVENTO(const dfe::cte::TCTe* cte) override;
  // One PDF per event of the batch.
  void ImprimirEVENTOPDF(const dfe::cte::TCTe* cte) override;
  void ImprimirINUTILIZACAO(const dfe::cte::TCTe* cte) override;
  void ImprimirINUTILIZACAOPDF(const dfe::cte::TCTe* cte) override;

  // The files written by the last PDF operation, in order.
  const std::vector<std::string>& ArquivosPDF() const { return arquivos_; }

  struct Impl;

 private:
  std::string nomePDF(const std::string& padrao, int ordem);
  void gravarPDF(const platform::report::Document& paginas, const std::string& padrao, int ordem,
                 const std::string& titulo);
  std::unique_ptr<DadosDACTE> dados_;
  std::unique_ptr<Impl> impl_;
  std::vector<std::string> arquivos_;
};

// The shipped forms beside the program.
std::filesystem::path ModeloDACTE();
std::filesystem::path ModeloDACTEEventos();
std::filesystem::path ModeloDACTEInutilizacao();

// What a caller's settings give the print component before it prints (template,
// logo, margins); without one the shipped form, no logo and the form's margins.
using FormaDACTE = std::function<void(TZAZiCTeDACTEFR&)>;

// The DACTE of the CT-e in `xml` (a CTe or cteProc document) written as
// "<key>-cte.pdf" into `pasta` (created when missing); `cancelada` prints the
// cancelled mark. Returns the file written (empty when the form laid out no page).
// Raises the reader's error for a text that is not a CT-e.
std::string DACTEPDFDoXML(const std::string& xml, const std::filesystem::path& pasta, bool cancelada = false,
                          const FormaDACTE& forma = {});
// The same CT-e shown in the preview.
void VisualizarDACTEDoXML(const std::string& xml, bool cancelada = false, const FormaDACTE& forma = {});

}  // namespace orvane::printforms
