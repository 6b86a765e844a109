#pragma once
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dfe/nfse/core/danfse.h"

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::report {
class Document;
}

// The DANFSe on our report engine: each NFS-e document is copied into ten tables the
// template reads by fixed names (Identificacao, Prestador, Tomador, Intermediario,
// Servicos, ItensServico, Parametros, Transportadora, CondicaoPagamento,
// CondicaoPagamentoParcelas), then printed, previewed or written as PDF. Attach one to
// the NFS-e component with SetZAZiNFSe, then print through the component's notes.
namespace orvane::printforms {

class EZAZiNFSeXDANFSeFR : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TZAZiNFSeXDANFSeFR : public dfe::nfse::TZAZiNFSeXDANFSeClass {
 public:
  TZAZiNFSeXDANFSeFR();
  ~TZAZiNFSeXDANFSeFR() override;
  std::string ClassName() const override { return "TZAZiNFSeXDANFSeFR"; }

  // The template: a path ending in ".fr3" (any case), or the template text itself.
  std::string FastFile;
  bool FastEmbutido = false;
  int EspessuraBorda = 1;
  bool IncorporarFontesPdf = false;
  bool IncorporarBackgroundPdf = false;

  void ImprimirDANFSe(const dfe::nfse::TNFSe* nfse) override;
  // Without a document, one PDF per note of the component; ArquivoPDF names the last.
  // With NomeDocumento set the second and later files take "-2", "-3"... before the
  // extension, so no note's file replaces another's.
  void ImprimirDANFSePDF(const dfe::nfse::TNFSe* nfse) override;
  void ImprimirDANFSePDF(std::ostream& saida, const dfe::nfse::TNFSe* nfse) override;

  // Loads the template, fills the tables and lays out the pages: one document, or the
  // component's notes (all, or the one FIndexImpressaoIndividual names).
  bool PrepararDANFSe(const dfe::nfse::TNFSe* nfse);
  // The pages of a preparation without a given document; null when FastFile is blank
  // or the preparation fails.
  const platform::report::Document* PreparedReport();
  // The PDF folder with the sub-folders of the NFS-e file settings (literal "NFSe",
  // provider's CNPJ and IE, date) for the first note of the linked component; the
  // folder unchanged without a component or a note. Used when UsaSeparadorPathPDF is on.
  std::string AjustarPathPDF(const std::string& pasta) const;
  // A table by its name, for those who read it back.
  platform::db::Dataset& Tabela(std::string_view nome);

  struct Impl;

 private:
  void Carregar(const dfe::nfse::TNFSe& n);
  std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::printforms
