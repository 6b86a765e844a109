/*
 * Turns print requests into temporary settings around the Imprimir overrides that do the
 * rendering. A request for PDF, HTML or JPEG saves the current settings in a local object,
 * switches filter and dialogs, calls Imprimir and lets the object's destructor put the old values
 * back. The linked boleto component supplies the bank and the titles, so it must be set before
 * printing. Logo and output paths are worked out on demand, and the output path is kept until a
 * new name is set.
 */
#include "finance/bankslips/print/boletofc.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/bancoclass.h"
#include "finance/bankslips/template/cnabfield.h"
#include "platform/os/system.h"

namespace orvane::finance::bankslips {

namespace fs = std::filesystem;

void TPicture::LoadFromFile(const std::string& arquivo) {
  std::ifstream in(fs::path(arquivo), std::ios::binary);
  if (!in) throw EZAZiBoleto("Não foi possível ler a imagem " + arquivo);
  Dados.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  Arquivo = arquivo;
}

TZAZiBoletoFCClass::TZAZiBoletoFCClass() = default;

TZAZiBoletoFCClass::~TZAZiBoletoFCClass() {
  // The component may already point to another printer, so its back pointer is cleared only while
  // it still names this object; left alone it would dangle.
  if (boleto_ && boleto_->fc_ == this) boleto_->fc_ = nullptr;
}

void TZAZiBoletoFCClass::setZAZiBoleto(TZAZiBoleto* boleto) {
  if (boleto == boleto_) return;
  if (boleto) {
    // Linking is handed to the boleto component, which as a friend can write both pointers; this
    // side does not set boleto_ itself.
    boleto->setZAZiBoletoFC(this);
    return;
  }
  if (boleto_ && boleto_->fc_ == this) boleto_->fc_ = nullptr;
  boleto_ = nullptr;
}

const std::string& TZAZiBoletoFCClass::DirLogo() {
  if (dirLogo_.empty()) dirLogo_ = (platform::os::executableDir() / "Logos").string();
  return dirLogo_;
}

std::string TZAZiBoletoFCClass::ArquivoLogo() {
  const int banco = boleto_ ? boleto_->Banco().Numero() : 0;
  const fs::path base = fs::path(DirLogo()) / zeroFillCut(core::formatInt(banco), 3);
  fs::path png = base;
  png += ".png";
  std::error_code ec;
  if (fs::exists(png, ec)) return png.string();
  fs::path bmp = base;
  bmp += ".bmp";
  return bmp.string();
}

const std::string& TZAZiBoletoFCClass::NomeArquivo() {
  // Computed once per name set. With "out/jan" the result is out/jan, with "jan" it is jan in the
  // program's folder, and with "out/" it is out/boleto.
  if (caminhoSaida_.empty()) {
    const fs::path nome(nomeArquivo_);
    fs::path pasta = nome.has_parent_path() ? nome.parent_path() : platform::os::executableDir();
    std::string arquivo = nome.has_filename() ? nome.filename().string() : std::string("boleto");
    caminhoSaida_ = core::trimBlanks((pasta / arquivo).string());
  }
  return caminhoSaida_;
}

void TZAZiBoletoFCClass::setNomeArquivo(std::string_view v) {
  nomeArquivo_ = core::trimBlanks(v);
  caminhoSaida_.clear();
}

void TZAZiBoletoFCClass::CarregaLogo(TPicture& pictureLogo, int numeroBanco) {
  if (OnObterLogo) {
    OnObterLogo(pictureLogo, numeroBanco);
    return;
  }
  const std::string arquivo = ArquivoLogo();
  std::error_code ec;
  if (fs::is_regular_file(fs::path(arquivo), ec)) pictureLogo.LoadFromFile(arquivo);
}

std::string TZAZiBoletoFCClass::TextoAceiteTitulo(const TZAZiTitulo& titulo) {
  if (!boleto_) throw EZAZiBoleto("Componente não está associado a ZAZiBoleto");
  return boleto_->Banco().BancoClass().DefineAceiteImpressao(titulo);
}

void TZAZiBoletoFCClass::Imprimir() {
  if (!boleto_) throw EZAZiBoleto("Componente não está associado a ZAZiBoleto");
  if (boleto_->ListadeBoletos().Count() == 0) throw EZAZiBoleto("Lista de Boletos está vazia");
}

void TZAZiBoletoFCClass::Imprimir(std::ostream&) {
  // The qualified call runs just the base checks, not the override that renders to a file.
  TZAZiBoletoFCClass::Imprimir();
}

// Needs a linked component, since boleto_ is used unchecked; GerarPDF tests it first. Base
// out/jan.pdf and document 12/3 give out/jan_123.pdf.
std::string TZAZiBoletoFCClass::nomeArquivoIndividual(const std::string& base, int indice) {
  const std::string digitos = digitsOnly(boleto_->ListadeBoletos().GetObject(indice).NumeroDocumento);
  if (base.empty()) return (platform::os::executableDir() / (digitos + ".pdf")).string();
  fs::path p(base);
  p.replace_extension();
  p += "_" + digitos + ".pdf";
  return p.string();
}

std::string TZAZiBoletoFCClass::GerarPDF() {
  if (NomeArquivo().empty()) throw EZAZiBoleto("NomeArquivo não especificado");
  if (!boleto_) throw EZAZiBoleto("Componente não está associado a ZAZiBoleto");

  // The output settings are changed for this call only, whatever happens in it.
  struct Restaurar {
    TZAZiBoletoFCClass& fc;
    TZAZiBoletoFCFiltro filtro;
    bool preview, setup;
    std::string impressora, nome;
    bool individual = false;
    // Runs on return and on exception alike. The name is put back only for an individual file; in
    // list mode the .pdf name set below stays.
    ~Restaurar() {
      fc.Filtro = filtro;
      fc.MostrarPreview = preview;
      fc.MostrarSetup = setup;
      fc.PrinterName = impressora;
      if (individual) fc.setNomeArquivo(nome);
    }
  } restaurar{*this, Filtro, MostrarPreview, MostrarSetup, PrinterName, NomeArquivo()};

  Filtro = fiPDF;
  MostrarPreview = false;
  MostrarSetup = false;
  PrinterName.clear();
  const bool individual = IndiceImprimirIndividual >= 0 && CalcularNomeArquivoPDFIndividual;
  // Tested here as well as in Imprimir, because the individual name reads a title from the list
  // first.
  if (boleto_->ListadeBoletos().Count() == 0) throw EZAZiBoleto("Lista de Boletos está vazia");
  if (individual) {
    // Set before the name changes, so a throw from here on still restores it.
    restaurar.individual = true;
    setNomeArquivo(nomeArquivoIndividual(restaurar.nome, IndiceImprimirIndividual));
  } else {
    fs::path p(restaurar.nome);
    p.replace_extension(".pdf");
    setNomeArquivo(p.string());
  }
  Imprimir();
  // The string is copied out before the destructor of restaurar resets an individual name, so the
  // caller gets the name of the file just written.
  return NomeArquivo();
}

std::string TZAZiBoletoFCClass::GerarPDF(int indice) {
  struct Restaurar {
    int& indice;
    int anterior;
    ~Restaurar() { indice = anterior; }
  } restaurar{IndiceImprimirIndividual, IndiceImprimirIndividual};
  // The index must be in place before GerarPDF reads it to pick the title and the file name; -1
  // prints the whole list.
  IndiceImprimirIndividual = indice;
  return GerarPDF();
}

void TZAZiBoletoFCClass::GerarPDF(std::ostream& saida) {
  if (!boleto_) throw EZAZiBoleto("Componente não está associado a ZAZiBoleto");
  // No file name or printer is involved when the output is a stream, so neither is saved or
  // changed.
  struct Restaurar {
    TZAZiBoletoFCClass& fc;
    TZAZiBoletoFCFiltro filtro;
    bool preview, setup;
    ~Restaurar() {
      fc.Filtro = filtro;
      fc.MostrarPreview = preview;
      fc.MostrarSetup = setup;
    }
  } restaurar{*this, Filtro, MostrarPreview, MostrarSetup};
  Filtro = fiPDF;
  MostrarPreview = false;
  MostrarSetup = false;
  Imprimir(saida);
}

void TZAZiBoletoFCClass::GerarPDF(int indice, std::ostream& saida) {
  struct Restaurar {
    int& indice;
    int anterior;
    ~Restaurar() { indice = anterior; }
  } restaurar{IndiceImprimirIndividual, IndiceImprimirIndividual};
  IndiceImprimirIndividual = indice;
  GerarPDF(saida);
}

// HTML and JPEG: the output file takes the export's extension and the other
// settings are changed for this call only.
void TZAZiBoletoFCClass::exportar(TZAZiBoletoFCFiltro filtro, const char* extensao) {
  if (NomeArquivo().empty()) throw EZAZiBoleto("NomeArquivo não especificado");
  struct Restaurar {
    TZAZiBoletoFCClass& fc;
    TZAZiBoletoFCFiltro filtro;
    bool preview, setup;
    std::string impressora;
    ~Restaurar() {
      fc.Filtro = filtro;
      fc.MostrarPreview = preview;
      fc.MostrarSetup = setup;
      fc.PrinterName = impressora;
    }
  } restaurar{*this, Filtro, MostrarPreview, MostrarSetup, PrinterName};
  fs::path p(NomeArquivo());
  p.replace_extension(extensao);
  setNomeArquivo(p.string());
  Filtro = filtro;
  MostrarPreview = false;
  MostrarSetup = false;
  PrinterName.clear();
  Imprimir();
}

void TZAZiBoletoFCClass::GerarHTML() { exportar(fiHTML, ".html"); }
void TZAZiBoletoFCClass::GerarJPG() { exportar(fiJPG, ".jpg"); }

}  // namespace orvane::finance::bankslips
