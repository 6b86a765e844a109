#pragma once
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "finance/bankslips/print/boletofc.h"
#include "printforms/common/rotina/campos.h"

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::report {
class Document;
class Previewer;
}  // namespace orvane::platform::report

// The print component of the bank-slip component on our report engine: the bank,
// the beneficiary and the titles go into the datasets `Banco`, `Cedente` and
// `Titulo` that the slip template reads; the template lays out the slip (bar
// code, digitable line, receipt, logos, PIX picture) and the component prints,
// previews or exports it as PDF (to a file or a stream), HTML or JPEG.
namespace orvane::printforms {

class EZAZiBoletoFCFR : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The contracts of the three datasets with the slip templates.
const TabelaCampos& CamposBanco();
const TabelaCampos& CamposCedente();
const TabelaCampos& CamposTitulo();

class TZAZiBoletoFCFR : public finance::bankslips::TZAZiBoletoFCClass {
 public:
  TZAZiBoletoFCFR();
  ~TZAZiBoletoFCFR() override;

  // The printer; empty means the system's default printer.
  std::string Impressora;
  // Runs without a user: no dialog, preview or progress; a template read from a
  // file is loaded once and kept.
  bool ModoThread = false;
  bool IncorporarBackgroundPdf = false;
  bool IncorporarFontesPdf = false;
  // The owner password of a protected PDF, apart from the user's `PdfSenha`;
  // empty gives each file a random one. Neither is ever logged.
  std::string PdfSenhaProprietario;
  // Shown instead of the standard preview window (not owned).
  platform::report::Previewer* CustomPreview = nullptr;

  // The datasets as last filled (Banco, Cedente, Titulo).
  platform::db::Dataset& Tabela(std::string_view nome);

  // Prints, previews or exports by `Filtro`.
  using TZAZiBoletoFCClass::Imprimir;
  void Imprimir() override;
  // The PDF into the stream.
  void Imprimir(std::ostream& saida) override;
  // The pages prepared with the current titles (null when nothing was prepared),
  // kept by the component until the next run.
  const platform::report::Document* PreparedReport();
  // Loads the template: true when it was read from a file, false from the text.
  bool CarregaFastReportFile();

  struct Impl;

 private:
  bool preparar();
  void exportarPdf(std::ostream* saida);
  std::unique_ptr<Impl> impl_;
  std::ostream* fluxo_ = nullptr;
};

// The built-in FEBRABAN layout of a template column of the bank-slip settings
// ("dsboleto", "dsboletocarne", "dsboletofatura"); empty for any other name.
std::string ModeloBoletoPadrao(std::string_view coluna);
// Whether the text is a template of our report engine (its first statement is
// "report"), as opposed to a report code or a layout of another program.
bool EhModeloRelatorio(std::string_view texto);

}  // namespace orvane::printforms
