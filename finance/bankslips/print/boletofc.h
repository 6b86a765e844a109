#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "finance/bankslips/core/enums.h"

namespace orvane::finance::bankslips {

class TZAZiBoleto;
class TZAZiTitulo;

// A picture loaded from a file (the bank logo): its encoded bytes.
class TPicture {
 public:
  std::vector<unsigned char> Dados;
  std::string Arquivo;  // the file it was loaded from, when it was
  bool Vazio() const { return Dados.empty(); }
  // Throws EZAZiBoleto when the file cannot be read.
  void LoadFromFile(const std::string& arquivo);
  void Clear() {
    Dados.clear();
    Arquivo.clear();
  }
};

// The base of the component that turns the boleto component's titles into printed
// slips or PDF files: print settings, the link to one boleto component, the bank
// logo, the output file name and the PDF generation around `Imprimir`, which the
// rendering subclass overrides.
class TZAZiBoletoFCClass {
 public:
  using ObterLogo = std::function<void(TPicture& pictureLogo, int numeroBanco)>;

  TZAZiBoletoFCClass();
  virtual ~TZAZiBoletoFCClass();
  TZAZiBoletoFCClass(const TZAZiBoletoFCClass&) = delete;
  TZAZiBoletoFCClass& operator=(const TZAZiBoletoFCClass&) = delete;

  ObterLogo OnObterLogo;
  TZAZiBolLayOut LayOut = lPadrao;
  bool MostrarPreview = true;
  bool MostrarSetup = true;
  bool MostrarProgresso = true;
  int NumCopias = 1;
  TZAZiBoletoFCFiltro Filtro = fiNenhum;
  std::string SoftwareHouse;
  std::string PrinterName;
  bool CalcularNomeArquivoPDFIndividual = true;
  std::string PdfSenha;
  bool AlterarEscalaPadrao = false;
  int NovaEscala = 96;
  std::string TituloPreview;
  // The template the rendering subclass prints with: a template file (a path
  // containing ".fr3", any case) or the template text itself.
  std::string FastReportFile;
  double MargemInferior = 0, MargemSuperior = 0, MargemEsquerda = 0, MargemDireita = 0;
  // -1 prints every title; an index selects one title of the list.
  int IndiceImprimirIndividual = -1;

  // The linked boleto component (not owned); both sides always point to each other.
  TZAZiBoleto* ZAZiBoleto() const { return boleto_; }
  void setZAZiBoleto(TZAZiBoleto* boleto);

  // The logo folder: the program's "Logos" folder unless set.
  const std::string& DirLogo();
  void setDirLogo(std::string v) { dirLogo_ = std::move(v); }
  // The logo of the linked component's bank: <DirLogo>/<nnn>.png when it exists, else .bmp.
  std::string ArquivoLogo();
  // The output file: the folder of the value set (or the program's folder) and its
  // file name (or "boleto").
  const std::string& NomeArquivo();
  void setNomeArquivo(std::string_view v);

  // Fills the picture with the bank logo (through OnObterLogo when set); a missing
  // logo file leaves the picture as it was.
  void CarregaLogo(TPicture& pictureLogo, int numeroBanco);
  // "S" or "N", as the bank layout prints a title's acceptance.
  std::string TextoAceiteTitulo(const TZAZiTitulo& titulo);

  // Raises "Componente não está associado a ZAZiBoleto" or "Lista de Boletos está
  // vazia"; the rendering subclass calls it before it builds its report.
  virtual void Imprimir();
  virtual void Imprimir(std::ostream& saida);
  // Writes the titles to a PDF file and returns the name of the file written.
  virtual std::string GerarPDF();
  virtual std::string GerarPDF(int indice);
  virtual void GerarPDF(std::ostream& saida);
  virtual void GerarPDF(int indice, std::ostream& saida);
  virtual void GerarHTML();
  virtual void GerarJPG();

 protected:
  // The file name of the individual PDF of the title at `indice`.
  std::string nomeArquivoIndividual(const std::string& base, int indice);
  // Writes the HTML or JPEG export under NomeArquivo with the export's extension.
  void exportar(TZAZiBoletoFCFiltro filtro, const char* extensao);

 private:
  friend class TZAZiBoleto;
  TZAZiBoleto* boleto_ = nullptr;
  std::string dirLogo_;
  std::string nomeArquivo_;
  std::string caminhoSaida_;  // cached full output path; cleared when NomeArquivo is set
};

}  // namespace orvane::finance::bankslips
