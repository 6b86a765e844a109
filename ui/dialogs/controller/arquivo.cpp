#include "ui/dialogs/controller/arquivo.h"

#include "session/classe/arquivo.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/registro.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "ui/record/controller/exportar.h"

namespace orvane::ui {

namespace db = platform::db;
namespace fs = std::filesystem;

namespace {

core::Interaction& personArquivo() { return persistence::session().interaction(); }

std::string erroCopia(const fs::path& de, const fs::path& para) {
  return "Erro ao copiar " + de.string() + " para " + para.string();
}

// The parent's code; none when the record has no code yet.
std::optional<std::int64_t> codigoPai(const std::string& codigo) {
  const std::string t = core::trimBlanks(codigo);
  if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return core::parseInt64(t);
}

// Copies without ever overwriting; false when the copy did not happen.
bool copiar(const fs::path& de, const fs::path& para) {
  std::error_code ec;
  if (fs::exists(para, ec)) return false;
  return fs::copy_file(de, para, fs::copy_options::none, ec) && !ec;
}

}  // namespace

TArquivosRegistro::TArquivosRegistro(std::string tbl, std::string codigo, std::string afinal, std::string atipo)
    : ftbl(core::lowerAscii(tbl)), fcodigo(std::move(codigo)), ffinal(core::lowerAscii(afinal)),
      ftipo(core::lowerAscii(atipo)) {
  ftabela = ftbl + ftipo + ffinal;
  core::checkSqlIdentifier(ftabela);
  core::checkSqlIdentifier(ftbl);
}

fs::path TArquivosRegistro::pasta() const { return app::TArquivo::PastaAnexo(ftbl + ftipo); }

std::string TArquivosRegistro::caption(std::size_t n) const {
  return n == 0 ? "Arquivo" : "Arquivos (" + core::formatInt(static_cast<std::int64_t>(n)) + ")";
}

fs::path TArquivosRegistro::arquivoGuardado(const Item& item) const {
  return app::TArquivo::ArquivoAnexo(pasta(), item.codigo, item.filename);
}

std::vector<TArquivosRegistro::Item> TArquivosRegistro::Ler() const {
  const auto pai = codigoPai(fcodigo);
  if (!pai) return {};
  std::vector<app::TArquivoAnexo> anexos;
  app::TArquivo::CarregarArquivoBanco(ftabela, "cd" + ftbl + "=" + core::formatInt(*pai), anexos);
  std::vector<Item> out;
  for (const auto& a : anexos) out.push_back(Item{a.filename, core::parseInt64(a.chave), a.dsobservacao});
  return out;
}

int TArquivosRegistro::Adicionar(const std::vector<fs::path>& arquivos) {
  return app::TArquivo::AdicionarArquivos(fcodigo, ftabela, ftbl, ffinal.size(), arquivos);
}

bool TArquivosRegistro::Novo() {
  return app::TArquivo::AdicionarArquivoCaminho(fcodigo, ftabela, ftbl, ffinal.size());
}

void TArquivosRegistro::Exportar(const std::vector<Item>& itens) {
  for (const Item& item : itens)
    app::TArquivo::Exportar_Arquivo_Banco(ftbl, core::formatInt(item.codigo), ftipo, ffinal);
}

bool TArquivosRegistro::Visualizar(const Item& item) {
  const fs::path a = arquivoGuardado(item);
  std::error_code ec;
  if (pasta().empty() || !fs::exists(a, ec)) return false;
  return abridorArquivos().abrir(a);
}

bool TArquivosRegistro::Excluir(const std::vector<Item>& itens) {
  if (itens.empty()) return false;
  if (!personArquivo().confirm("Tem certeza que deseja excluir o arquivo?")) return false;
  const fs::path guardados = pasta();
  for (const Item& item : itens) {
    persistence::session().confire().execute(
        "delete from " + ftabela + " where cdempresa=:e and " + campoChave() + "=:k",
        {{"e", persistence::session().cdempresa()}, {"k", item.codigo}});
    if (!guardados.empty()) {
      std::error_code ec;
      fs::remove(app::TArquivo::ArquivoAnexo(guardados, item.codigo, item.filename), ec);
    }
  }
  return true;
}

std::optional<std::string> TArquivosRegistro::LerObservacao(std::int64_t codigo) const {
  for (const Item& i : Ler())
    if (i.codigo == codigo) return i.dsobservacao;
  return std::nullopt;
}

void TArquivosRegistro::GravarObservacao(std::int64_t codigo, const std::string& texto) {
  const auto pai = codigoPai(fcodigo);
  if (!pai) return;
  db::Query q(persistence::session().confire());
  q.setSql("select cdempresa, cd" + ftbl + ", " + campoChave() +
           ", dsobservacao, tsalteracao, cdusuarioa, cdcomputadora, tsinclusao, cdusuarioi, cdcomputadori from " +
           ftabela + " where cdempresa=:e and cd" + ftbl + "=:c and " + campoChave() + "=:k");
  q.setParam("e", persistence::session().cdempresa());
  q.setParam("c", *pai);
  q.setParam("k", codigo);
  q.setUpdateTable(ftabela, "cdempresa;" + campoChave());
  q.open();
  if (q.isEmpty()) return;
  q.edit();
  q.field("dsobservacao").setString(texto);
  persistence::AtribuirAuditoriaDataSet(q);
  q.post();
}

std::vector<fs::path> TArquivosRegistro::CopiarParaEmail(const std::vector<Item>& itens, fs::path& pastaEmail) const {
  const fs::path base = platform::os::userTempDir();
  std::error_code ec;
  for (int n = 0;; ++n) {
    pastaEmail = base / ("email-" + persistence::TCmdSQLList::NomeTemporario() + (n ? "-" + std::to_string(n) : ""));
    if (fs::create_directory(pastaEmail, ec)) break;
    if (ec || n > 100) throw core::ValidationError("Não foi possível criar a pasta temporária do e-mail.");
  }
  std::vector<fs::path> copias;
  for (const Item& item : itens) {
    const fs::path origem = arquivoGuardado(item), alvo = pastaEmail / fs::path(item.filename).filename();
    if (!copiar(origem, alvo)) {
      fs::remove_all(pastaEmail, ec);
      throw core::ValidationError(erroCopia(origem, alvo));
    }
    copias.push_back(alvo);
  }
  return copias;
}

namespace {
ComposerArquivos composerArquivos;
}  // namespace

void instalarComposerArquivos(ComposerArquivos composer) { composerArquivos = std::move(composer); }

void EnviarArquivosPorEmail(const TArquivosRegistro& registro, const std::vector<TArquivosRegistro::Item>& itens) {
  if (!composerArquivos) throw core::ValidationError("O envio de e-mail não está disponível.");
  fs::path pasta;
  const auto copias = registro.CopiarParaEmail(itens, pasta);
  bool manter = false;
  try {
    manter = composerArquivos(copias);
  } catch (...) {
    std::error_code ec;
    fs::remove_all(pasta, ec);
    throw;
  }
  if (!manter) {
    std::error_code ec;
    fs::remove_all(pasta, ec);
  }
}

}  // namespace orvane::ui
