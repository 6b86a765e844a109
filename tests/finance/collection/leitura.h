#pragma once
// What a reader gets of the files the collection writes: a PDF's text
// (pdftotext), the bar codes on its first page (pdftoppm and zbarimg), the
// files the desktop opener was asked to show, and the slips the print
// component previewed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/report/engine.h"

namespace orvane::finance::cobrancateste {

inline std::string saidaDoComando(const std::string& comando) {
  std::string out;
  FILE* f = ::popen(comando.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  ::pclose(f);
  return out;
}

inline std::string textoDoPdf(const std::string& pdf, int pagina = 0) {
  const std::string paginas = pagina > 0 ? " -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) : "";
  return saidaDoComando("pdftotext -layout" + paginas + " '" + pdf + "' -");
}

inline int paginasDoPdf(const std::string& pdf) {
  const std::string info = saidaDoComando("pdfinfo '" + pdf + "'");
  const auto i = info.find("Pages:");
  return i == std::string::npos ? 0 : std::atoi(info.c_str() + i + 6);
}

// "I2/5:<digits>" lines zbarimg reads on page 1.
inline std::string codigosDoPdf(const std::string& pdf) {
  const std::string png = pdf + "-pagina";
  saidaDoComando("pdftoppm -r 150 -png -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'");
  const std::string lido = saidaDoComando("zbarimg -q '" + png + ".png'");
  std::error_code ec;
  std::filesystem::remove(png + ".png", ec);
  return lido;
}

// The files the desktop opener was asked to show so far (waits up to 120 s
// for at least `minimo` of them: the opener runs apart from the program).
inline std::vector<std::string> arquivosAbertos(std::size_t minimo = 0) {
  const char* log = std::getenv("ORVANE_ABERTOS");
  std::vector<std::string> linhas;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (;;) {
    linhas.clear();
    if (log) {
      std::ifstream in(log);
      for (std::string l; std::getline(in, l);)
        if (!l.empty()) linhas.push_back(l);
    }
    if (linhas.size() >= minimo || std::chrono::steady_clock::now() > limite) return linhas;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The previewer while it lives, in place of the preview window: each document
// shown is written to its own PDF of `pasta` (removed with it) for the
// readers above.
class PreviasDeBoletos : public platform::report::Previewer {
 public:
  explicit PreviasDeBoletos(std::filesystem::path pasta) : pasta_(std::move(pasta)) {
    std::filesystem::create_directories(pasta_);
    platform::report::setPreviewer(this);
  }
  ~PreviasDeBoletos() override {
    platform::report::setPreviewer(nullptr);
    std::error_code ec;
    for (const std::string& a : arquivos) std::filesystem::remove(a, ec);
  }
  PreviasDeBoletos(const PreviasDeBoletos&) = delete;
  PreviasDeBoletos& operator=(const PreviasDeBoletos&) = delete;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions& o) override {
    const std::filesystem::path f = pasta_ / ("previa-" + std::to_string(arquivos.size() + 1) + ".pdf");
    d.writePdf(f, {});
    arquivos.push_back(f.string());
    titulos.push_back(o.title);
  }
  // The PDFs of the documents shown, in order, and the windows' titles.
  std::vector<std::string> arquivos;
  std::vector<std::string> titulos;

 private:
  std::filesystem::path pasta_;
};

}  // namespace orvane::finance::cobrancateste
