#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dfe/mdfe/damdfereport.h"
#include "printforms/mdfe/classe/damdfe_dados.h"

namespace orvane::platform::report {
class Document;
}

// The DAMDFE print component on our report engine: the manifest's form and the form
// of its events, each from a template (a path ending in ".fr3", or the template
// text itself) and the datasets of damdfe_dados.h; previewed, printed or written
// as PDF. Attach it to the MDF-e component (SetZAZiMDFe), set FastFile
// (ModeloDAMDFE() is the shipped form) and call the manifest's Imprimir or
// ImprimirPDF; a caller holding only the manifest's XML uses DAMDFEPDFDoXML.
namespace orvane::printforms {

class EZAZiMDFeDAMDFEFR : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TZAZiMDFeDAMDFEFR : public dfe::mdfe::TZAZiMDFeDAMDFeClass {
 public:
  TZAZiMDFeDAMDFEFR();
  ~TZAZiMDFeDAMDFEFR() override;
  std::string ClassName() const override { return "TZAZiMDFeDAMDFEFR"; }

  std::string FastFile;
  std::string FastFileEvento;
  bool SelecionaImpressora = false;
  int EspessuraBorda = 1;
  double TamanhoCanhoto = 0;
  double AlturaEstampaFiscal = 0;
  bool ExibirMunicipioDescarregamento = false;
  // The authority's public MDF-e query page printed on the form.
  std::string URLConsulta = "https://dfe-portal.svrs.rs.gov.br/mdfe/consulta";

  const dfe::mdfe::TMDFe* MDFe = nullptr;
  const dfe::mdfe::TEventoMDFe* Evento = nullptr;
  DadosDAMDFE& Dados() { return *dados_; }

  const platform::report::Document* PreparedReport();
  const platform::report::Document* PreparedReportEvento();
  const platform::report::Document* Paginas() const;

  // With a manifest, that one; without, every manifest of the linked component as
  // the pages of one report.
  virtual bool PrepararDAMDFe(const dfe::mdfe::TMDFe* mdfe);
  virtual bool PrepararEvento();

  void ImprimirDAMDFe(const dfe::mdfe::TMDFe* mdfe) override;
  // One PDF per manifest (every loaded one without an argument).
  void ImprimirDAMDFePDF(const dfe::mdfe::TMDFe* mdfe) override;
  void ImprimirDAMDFePDF(std::ostream& saida, const dfe::mdfe::TMDFe* mdfe) override;
  void ImprimirEVENTO(const dfe::mdfe::TMDFe* mdfe) override;
  // One PDF per event of the batch.
  void ImprimirEVENTOPDF(const dfe::mdfe::TMDFe* mdfe) override;

  const std::vector<std::string>& ArquivosPDF() const { return arquivos_; }
  // The PDF folder with the sub-folders of the MDF-e file settings (literal and model
  // "MDFe", issuer's CNPJ/CPF and IE, date) for the first manifest of the linked
  // component; the folder unchanged without one. Used when UsaSeparadorPathPDF is on.
  std::string AjustarPathPDF(const std::string& pasta) const;

  struct Impl;

 private:
  void gravar(const std::string& padrao, int ordem, const std::string& titulo);
  std::unique_ptr<DadosDAMDFE> dados_;
  std::unique_ptr<Impl> impl_;
  std::vector<std::string> arquivos_;
};

std::filesystem::path ModeloDAMDFE();
std::filesystem::path ModeloDAMDFEEventos();

// The DAMDFE of the manifest in `xml` (an MDFe or mdfeProc document) written as
// "<key>-mdfe.pdf" into `pasta` with the shipped form; the file written.
std::string DAMDFEPDFDoXML(const std::string& xml, const std::filesystem::path& pasta, bool cancelada = false,
                           bool encerrado = false);

}  // namespace orvane::printforms
