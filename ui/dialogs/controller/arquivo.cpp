#include "ui/dialogs/controller/arquivo.h"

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

// The parent's code as the database compares it.
db::Value valorCodigo(const std::string& codigo) {
  const std::string t = core::trimBlanks(codigo);
  if (!t.empty() && t.size() <= 18 && t.find_first_not_of("0123456789") == std::string::npos)
    return core::parseInt64(t);
  return t;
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

std::string TArquivosRegistro::ColunaPasta(const std::string& t) {
  static const char* conhecidas[] = {
      "produto",       "funcionario",     "orcamento",          "itorcamento",     "ordcompra",
      "tarefa",        "saida",           "pedido",             "pedidomaterial",  "ordproducaodesenho",
      "ordproducaolaudo", "ordproducaocertifica", "ordproducao", "equipamento",     "metrologia",
      "ordserv",       "cliente",         "transportadora",     "fornecedor",      "locacao",
      "autpagto",      "duplicata",       "projeto"};
  for (const char* c : conhecidas)
    if (t == c) return "dspath" + t;
  return {};
}

fs::path TArquivosRegistro::pasta() const {
  const std::string coluna = ColunaPasta(ftbl + ftipo);
  if (coluna.empty()) return {};
  return core::trimBlanks(persistence::TGetSQL::getStr("select " + coluna + " from empresa where cdempresa=:e",
                                                       {{"e", persistence::session().cdempresa()}}));
}

std::string TArquivosRegistro::caption(std::size_t n) const {
  return n == 0 ? "Arquivo" : "Arquivos (" + core::formatInt(static_cast<std::int64_t>(n)) + ")";
}

std::string TArquivosRegistro::Extensao(const std::string& f) {
  const std::size_t n = f.size();
  if (n >= 4 && f[n - 4] == '.') return f.substr(n - 3);
  if (n >= 5 && f[n - 5] == '.') return f.substr(n - 4);
  return {};
}

fs::path TArquivosRegistro::arquivoGuardado(const Item& item) const {
  const std::string ext = Extensao(item.filename);
  return pasta() / (core::formatInt(item.codigo) + (ext.empty() ? "" : "." + ext));
}

std::vector<TArquivosRegistro::Item> TArquivosRegistro::Ler() const {
  db::Query q(persistence::session().confire());
  q.setSql("select " + campoChave() + ", filename, dsobservacao from " + core::upperAscii(ftabela) +
           " where cdempresa=:e and cd" + ftbl + "=:c order by " + campoChave());
  q.setParam("e", persistence::session().cdempresa());
  q.setParam("c", valorCodigo(fcodigo));
  q.open();
  std::vector<Item> out;
  for (q.first(); !q.eof(); q.next())
    out.push_back(Item{q.field("filename").asString(), q.field(campoChave()).asInt64(),
                       q.field("dsobservacao").isNull() ? std::string() : q.field("dsobservacao").asString()});
  return out;
}

int TArquivosRegistro::Adicionar(const std::vector<fs::path>& arquivos) {
  const fs::path destino = pasta();
  if (destino.empty()) throw core::ValidationError("Caminho não está definido no Cadastro=>Empresa.");
  int adicionados = 0;
  for (const fs::path& origem : arquivos) {
    const std::string nome = origem.filename().string();
    const std::int64_t chave = persistence::TGerar::GerarCodigo(ftabela, "", 1, "saida", "");
    const std::string ext = Extensao(nome);
    const fs::path alvo = destino / (core::formatInt(chave) + (ext.empty() ? "" : "." + ext));
    // The copy first: a row never points at a file that is not there.
    if (!copiar(origem, alvo)) {
      personArquivo().error(erroCopia(origem, alvo));
      continue;
    }
    try {
      db::Query q(persistence::session().confire());
      q.setSql("select * from " + core::upperAscii(ftabela) + " where cdempresa=:e and " + campoChave() + "=:k");
      q.setParam("e", persistence::session().cdempresa());
      q.setParam("k", chave);
      q.setUpdateTable(ftabela);
      q.open();
      q.append();
      q.field("cdempresa").setInt64(persistence::session().cdempresa());
      q.field("cd" + ftbl).setValue(valorCodigo(fcodigo));
      q.field(campoChave()).setInt64(chave);
      q.field("filename").setString(nome);
      persistence::AtribuirAuditoriaDataSet(q);
      q.post();
    } catch (...) {
      std::error_code ec;
      fs::remove(alvo, ec);
      throw;
    }
    ++adicionados;
  }
  return adicionados;
}

void TArquivosRegistro::Exportar(const std::vector<Item>& itens) {
  for (const Item& item : itens) {
    auto pastaDestino = personArquivo().chooseFolder("Exportar");
    if (!pastaDestino) continue;
    const fs::path origem = arquivoGuardado(item), alvo = *pastaDestino / item.filename;
    if (!copiar(origem, alvo)) personArquivo().error(erroCopia(origem, alvo));
  }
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
  const bool temPasta = !ColunaPasta(ftbl + ftipo).empty();
  for (const Item& item : itens) {
    persistence::session().confire().execute(
        "delete from " + ftabela + " where cdempresa=:e and " + campoChave() + "=:k",
        {{"e", persistence::session().cdempresa()}, {"k", item.codigo}});
    if (temPasta && !pasta().empty()) {
      std::error_code ec;
      fs::remove(arquivoGuardado(item), ec);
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
  db::Query q(persistence::session().confire());
  q.setSql("select cdempresa, cd" + ftbl + ", " + campoChave() +
           ", dsobservacao, tsalteracao, cdusuarioa, cdcomputadora, tsinclusao, cdusuarioi, cdcomputadori from " +
           ftabela + " where cdempresa=:e and cd" + ftbl + "=:c and " + campoChave() + "=:k");
  q.setParam("e", persistence::session().cdempresa());
  q.setParam("c", valorCodigo(fcodigo));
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
