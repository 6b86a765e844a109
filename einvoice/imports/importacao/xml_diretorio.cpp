#include "einvoice/imports/importacao/xml_diretorio.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "session/rotina/rotinas.h"
#include "core/interaction.h"
#include "core/text.h"
#include "einvoice/imports/importacao/xml_importador.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/init.h"

namespace orvane::einvoice {

namespace fs = std::filesystem;
using persistence::session;

namespace {

// The text-list dialog shows at most this many lines.
constexpr std::size_t kLinhasLista = 10000;

std::vector<fs::path> entradas(const fs::path& pasta) {
  std::vector<fs::path> r;
  for (const auto& e : fs::directory_iterator(pasta)) r.push_back(e.path());
  std::sort(r.begin(), r.end());
  return r;
}

// What the run does, in the order the walk meets it: a folder's listing
// begins (the progress strip's first row restarts), an entry is stepped past,
// a file is imported.
struct Passo {
  enum class Tipo { Pasta, Entrada, Arquivo };
  Tipo tipo;
  fs::path caminho;
  std::size_t entradas = 0;
};

// Walks the tree as the run meets it: each folder's entries in name order, a
// subfolder walked where it stands; only ".xml" files (any case) are imported.
// A folder reached again through a link (a link to a folder above it) is walked
// once: the walk would otherwise never end.
void percorrer(const fs::path& pasta, std::vector<Passo>& passos, std::vector<fs::path>& vistas) {
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(pasta, ec);
  if (!ec) {
    if (std::find(vistas.begin(), vistas.end(), real) != vistas.end()) return;
    vistas.push_back(real);
  }
  const std::vector<fs::path> lista = entradas(pasta);
  passos.push_back({Passo::Tipo::Pasta, pasta, lista.size()});
  for (const fs::path& e : lista) {
    passos.push_back({Passo::Tipo::Entrada, e, 0});
    if (fs::is_directory(e, ec)) {
      percorrer(e, passos, vistas);
      continue;
    }
    if (core::lowerAscii(e.extension().string()) != ".xml") continue;
    passos.push_back({Passo::Tipo::Arquivo, e, 0});
  }
}

// Reads and loads the files on threads of their own, at most kAdiante
// documents ahead of the run, which takes them in the files' order. Only the
// text of the file and the NF-e model are touched there. Whatever the reading
// of a file raises is raised again where the run takes it. A document the run
// is done with is freed by the thread that loaded it, so its memory goes back
// where it came from without the threads waiting on each other.
class LeituraAdiante {
 public:
  static constexpr std::size_t kAdiante = 16;
  static constexpr std::size_t kLeitores = 2;

  explicit LeituraAdiante(std::vector<fs::path> arquivos)
      : arquivos_(std::move(arquivos)), lidos_(arquivos_.size()), descartes_(kLeitores) {
    // libxml2 is set up here, on the run's thread, before any document is
    // parsed on another. When the signing library behind it fails to start,
    // libxml2 is set up all the same and each file's load fails as it would here.
    try {
      platform::dfe::initialize();
    } catch (const std::exception&) {
    }
    const std::size_t leitores = std::min(kLeitores, arquivos_.size());
    try {
      for (std::size_t i = 0; i < leitores; ++i) leitores_.emplace_back([this, i] { ler(i); });
    } catch (...) {
      parar();
      throw;
    }
  }
  ~LeituraAdiante() { parar(); }
  LeituraAdiante(const LeituraAdiante&) = delete;
  LeituraAdiante& operator=(const LeituraAdiante&) = delete;

  // The next file's document, once it is loaded.
  DocumentoCarregado proximo() {
    std::unique_lock<std::mutex> trava(mutex_);
    const std::size_t i = entregues_;
    cv_.wait(trava, [this, i] { return lidos_[i].pronto; });
    Lido lido = std::move(lidos_[i]);
    ++entregues_;
    trava.unlock();
    cv_.notify_all();
    if (lido.falha) std::rethrow_exception(lido.falha);
    ultimoLeitor_ = lido.leitor;
    return std::move(lido.documento);
  }
  // The document last taken, given back to be freed.
  void descartar(DocumentoCarregado documento) {
    {
      std::lock_guard<std::mutex> trava(mutex_);
      descartes_[ultimoLeitor_].push_back(std::move(documento));
    }
    cv_.notify_all();
  }

 private:
  struct Lido {
    DocumentoCarregado documento;
    std::exception_ptr falha;
    std::size_t leitor = 0;
    bool pronto = false;
  };

  void ler(std::size_t leitor) {
    std::vector<DocumentoCarregado> lixo;
    std::unique_lock<std::mutex> trava(mutex_);
    for (;;) {
      cv_.wait(trava, [this] { return parar_ || (aLer_ < arquivos_.size() && aLer_ < entregues_ + kAdiante); });
      if (parar_) return;
      const std::size_t i = aLer_++;
      lixo.swap(descartes_[leitor]);
      trava.unlock();
      lixo.clear();
      Lido lido;
      lido.leitor = leitor;
      try {
        lido.documento = carregarDocumento(lerArquivoTexto(arquivos_[i].string()));
      } catch (...) {
        lido.falha = std::current_exception();
      }
      lido.pronto = true;
      trava.lock();
      lidos_[i] = std::move(lido);
      cv_.notify_all();
      if (aLer_ >= arquivos_.size()) return;
    }
  }

  void parar() {
    {
      std::lock_guard<std::mutex> trava(mutex_);
      parar_ = true;
    }
    cv_.notify_all();
    for (std::thread& t : leitores_)
      if (t.joinable()) t.join();
  }

  const std::vector<fs::path> arquivos_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Lido> lidos_;
  std::vector<std::vector<DocumentoCarregado>> descartes_;
  std::size_t aLer_ = 0;
  std::size_t entregues_ = 0;
  std::size_t ultimoLeitor_ = 0;
  bool parar_ = false;
  std::vector<std::thread> leitores_;
};

}  // namespace

bool TImportacaoXMLDiretorio::Executar() {
  const std::string pasta = app::TXRotinas::SelecionarDiretorio({});
  if (pasta.empty()) return false;
  return Executar(fs::path(pasta));
}

bool TImportacaoXMLDiretorio::Executar(const fs::path& pasta) {
  // The tree is walked first and its files loaded ahead from then on, while
  // here each loaded document is checked, looked up and queued in turn.
  std::vector<Passo> passos;
  std::vector<fs::path> vistas;
  percorrer(pasta, passos, vistas);
  std::vector<fs::path> arquivos;
  for (const Passo& p : passos)
    if (p.tipo == Passo::Tipo::Arquivo) arquivos.push_back(p.caminho);
  auto leitura = std::make_unique<LeituraAdiante>(std::move(arquivos));

  OpcoesImportacaoXML opcoes;
  opcoes.interativo = false;
  opcoes.diretorio = true;
  opcoes.detectarDuplicata = persistence::XRegistro::RegistroExiste("saida");
  auto progresso = session().interaction().startProgress("Importando XML", 2);
  NFeXmlImporter importador(opcoes);
  importador.usarProgresso(progresso.get());
  if (!opcoes.detectarDuplicata) importador.carregarCatalogo();
  for (const Passo& p : passos) {
    switch (p.tipo) {
      case Passo::Tipo::Pasta:
        progresso->setMax(0, static_cast<double>(p.entradas == 0 ? 0 : p.entradas - 1));
        progresso->setPosition(0, 0);
        break;
      case Passo::Tipo::Entrada:
        progresso->step(0, p.caminho.filename().string());
        break;
      case Passo::Tipo::Arquivo: {
        DocumentoCarregado documento = leitura->proximo();
        importador.importar(documento, p.caminho.string());
        leitura->descartar(std::move(documento));
        break;
      }
    }
  }
  leitura.reset();
  importador.gravar();
  progresso.reset();
  std::vector<std::string> linhas = importador.erros();
  if (linhas.size() > kLinhasLista) linhas.resize(kLinhasLista);
  if (!linhas.empty()) session().interaction().showText(core::join(linhas, "\n"), "Erros");
  return true;
}

}  // namespace orvane::einvoice
