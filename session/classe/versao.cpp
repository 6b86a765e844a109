/*
 * Compares the company database's release with the executable's and, when the database is behind,
 * runs the SQL scripts of the releases in between. Both versions become positions in one ordered
 * release list, and the checks work on those two numbers. VerificarVersao leads: it asks the user,
 * makes sure that nothing blocks an update, and hands the scripts to AtualizarBanco, which passes
 * them one at a time and in order to ExecutarScript. The title and the end request are shared by
 * the whole program; the caller must read the end request after a false result, since a refused
 * question returns false without setting it.
 */
#include "session/classe/versao.h"

#include <algorithm>

#include "session/classe/arquivo.h"
#include "session/classe/erros.h"
#include "session/classe/zvversao.h"
#include "core/errors.h"
#include "database/schema.h"
#include "core/text.h"
#include "platform/db/errors.h"
#include "platform/os/system.h"

namespace orvane::app {

namespace db = platform::db;

namespace {
bool encerrar = false;
// Kept inside a function so that it exists on first use, even when another unit's start-up code
// asks for the title.
std::string& titulo() {
  static std::string t = "orvane";
  return t;
}

// Brings a version column to plain text whether it is stored as text or as a number. Null and
// other kinds give an empty string, which posicoes turns into ".sql", a name that is not in the
// release list.
std::string textoVersao(const core::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return core::trimBlanks(*s);
  if (auto* i = std::get_if<std::int64_t>(&v)) return core::formatInt(*i);
  if (auto* i = std::get_if<std::int32_t>(&v)) return core::formatInt(*i);
  return {};
}

// Reads a count that may arrive in either integer width; null or another kind counts as 0.
std::int64_t inteiro(const core::Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

bool contem(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

int posicao(const std::vector<std::string>& v, const std::string& s) {
  auto it = std::find(v.begin(), v.end(), s);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// The name without ".sql" (and without ".0.sql" for the three-number form).
std::string semSufixo(const std::string& s, std::size_t n) { return s.size() >= n ? s.substr(0, s.size() - n) : s; }

}  // namespace

// The functions inside may be unset, so callers test each one before calling it.
GanchosVersao& ganchosVersao() {
  static GanchosVersao g;
  return g;
}

bool encerramentoSolicitado() { return encerrar; }
void solicitarEncerramento(bool sim) { encerrar = sim; }
const std::string& tituloAplicacao() { return titulo(); }
void setTituloAplicacao(std::string t) { titulo() = std::move(t); }

// Holds references to the connection and the dialogs, so both must outlive the object.
TVersao::TVersao(db::Connection& confire, core::Interaction& person, std::filesystem::path pasta)
    : confire_(confire), person_(person),
      pasta_(pasta.empty() ? platform::os::executableDir() / "atualizacao" : std::move(pasta)) {}

const std::vector<std::string>& TVersao::ListaVersoes() {
  static const std::vector<std::string> lista = [] {
    struct Grupo {
      int ano, mes, ultimo;
    };
    // Year, month and last revision of each month's releases: {24, 1, 9} yields ten names,
    // "24.1.0.0.sql" to "24.1.9.0.sql". The rows must stay in release order, because positions are
    // compared as ages; sorting by text would put 24.10 before 24.2. A new release needs its row
    // or a higher last number here, or its executable gets position -1 and is treated as not
    // matching the database.
    const Grupo grupos[] = {{24, 1, 9},  {24, 2, 12}, {24, 3, 8},  {24, 4, 8},  {24, 5, 9},  {24, 6, 4},
                            {24, 7, 19}, {24, 8, 8},  {24, 9, 9},  {24, 10, 6}, {24, 11, 2}, {24, 12, 4},
                            {25, 1, 2},  {25, 2, 3},  {25, 3, 6},  {25, 4, 3},  {25, 5, 7},  {25, 6, 4},
                            {25, 7, 6},  {25, 8, 7},  {25, 9, 10}, {25, 10, 17}, {25, 11, 8}, {25, 12, 9},
                            {26, 1, 13}, {26, 2, 7},  {26, 3, 23}, {26, 4, 5},  {26, 5, 13}, {26, 6, 10},
                            {26, 7, 0}};
    std::vector<std::string> v;
    for (const Grupo& g : grupos)
      for (int r = 0; r <= g.ultimo; ++r)
        v.push_back(core::formatInt(g.ano) + "." + core::formatInt(g.mes) + "." + core::formatInt(r) + ".0.sql");
    return v;
  }();
  return lista;
}

std::string TVersao::NomeVersao(const std::string& script) { return semSufixo(script, 4); }

// Appends bare file names without clearing the list, so callers empty it first. A folder that is
// missing or cannot be read ends the walk without an error and adds nothing. Subfolders are never
// listed themselves; with `recursivo` their files are added, again without their path.
void TVersao::ListarArquivos(std::vector<std::string>& lista, const std::filesystem::path& pasta, bool recursivo) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(pasta, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) {
      if (recursivo) ListarArquivos(lista, it->path(), true);
      continue;
    }
    lista.push_back(it->path().filename().string());
  }
}

bool TVersao::TabelasNoLimite() {
  db::Transaction tr(confire_, db::Transaction::Mode::ReadOnly);
  // Firebird numbers a table's layouts as it is altered and stops at 255 until a backup and
  // restore. Tables from 220 up are reported with what is left: one at format 220 shows 35.
  db::Statement st(tr,
                   "select trim(r.rdb$relation_name) as Tabela, max(f.rdb$format) as Alteracoes, "
                   "255 - max(f.rdb$format) as qtitem from rdb$relations r join rdb$formats f on "
                   "f.rdb$relation_id = r.rdb$relation_id where f.rdb$format >= 220 group by r.rdb$relation_name");
  st.execute();
  std::string lista;
  while (st.fetch()) lista += st.asString(0) + " - " + core::formatInt(st.asInt64(2)) + "\r";
  tr.commit();
  if (lista.empty()) return false;
  person_.inform("Tabela(s) com alterações restantes:\r" + lista);
  return true;
}

// Firebird 3 can list its own cache writer and garbage collector among the attachments, so three
// rows may be this connection alone. Any other count returns before the server is asked.
bool TVersao::ServidorVersao3(int conectados) {
  if (conectados != 3) return false;
  std::string v = textoVersao(confire_.scalar("SELECT RDB$GET_CONTEXT('SYSTEM','ENGINE_VERSION') FROM RDB$DATABASE"));
  return core::startsWith(v, "3.");
}

std::pair<int, int> TVersao::posicoes() {
  fversaobanco = textoVersao(confire_.scalar("select first 1 nuversao from empresa")) + ".sql";
  fversaoprojeto = TControllerZVVersao::GetBuildInfo(3) + ".0.sql";
  const std::vector<std::string>& versoes = ListaVersoes();
  return {posicao(versoes, fversaobanco), posicao(versoes, fversaoprojeto)};
}

bool TVersao::VersaoConfere() {
  const auto [b, p] = posicoes();
  // Two unlisted versions would both be -1 and look equal, hence the test for b.
  return b >= 0 && b == p;
}

bool TVersao::VerificarVersao() {
  const auto [b, p] = posicoes();
  const std::vector<std::string>& versoes = ListaVersoes();
  // Cuts the title at its first blank before adding the version, so repeated calls replace the
  // version instead of piling it up.
  auto tituloComVersao = [] {
    std::string t = tituloAplicacao();
    std::size_t blank = t.find(' ');
    if (blank != std::string::npos) t.resize(blank);
    setTituloAplicacao(t + " " + TControllerZVVersao::GetBuildInfo(4));
  };

  // Covers a database release that is not in the list, a database newer than the executable, and
  // an executable that is not in the list. Past this branch both positions are valid and b <= p,
  // which the index arithmetic below relies on.
  if (b < 0 || b > p) {
    const std::string banco = semSufixo(fversaobanco, 6), projeto = semSufixo(fversaoprojeto, 6);
    if (TControllerZVVersao::CompararVersoes(banco, "2.8.0") < 0)
      throw core::ValidationError("Banco de dados muito antigo (" + banco + ").\rFavor entrar em contato com a Orvane");
    if (person_.confirm("A versão do seu executável (" + projeto + ") está desatualizada em relação ao Banco de Dados (" +
                        banco + ").\rBaixar a última versão do site?")) {
      if (ganchosVersao().abrirDownload) ganchosVersao().abrirDownload();
    } else if (person_.confirm("Você gostaria de executar o Suporte Remoto?")) {
      if (ganchosVersao().suporteRemoto) ganchosVersao().suporteRemoto();
    }
    tituloComVersao();
    return false;
  }
  if (b == p) {
    AcrescentarRelatoriosNovos();
    tituloComVersao();
    return true;
  }

  // From here on b < p. Answering no leaves the database as it is and does not ask the program to
  // end.
  if (!person_.confirm("Deseja Atualizar o Banco de dados \rda versão       " + NomeVersao(fversaobanco) +
                       "\rpara a versao " + NomeVersao(fversaoprojeto) + "?"))
    return false;
  // The second question appears only if tables were reported, and here yes means stop.
  if (TabelasNoLimite() &&
      person_.confirm("É recomendável fazer um backup e restore do banco antes de atualizar.\rDeseja finalizar a "
                      "atualização?"))
    return false;
  // The table's existence is tested first because a select on a table that does not exist fails;
  // the order of the two conditions matters.
  if (inteiro(confire_.scalar("select count(*) from rdb$relations where rdb$relation_name = 'REPL_CHANGES'")) > 0 &&
      inteiro(confire_.scalar("select count(*) from REPL_CHANGES where book is null")) > 0) {
    person_.inform(
        "Atualização não é possível porque existem dados que ainda não foram replicados.\rReplique os dados para "
        "poder continuar.");
    return false;
  }
  {
    std::vector<std::string> conexoes;
    db::Transaction tr(confire_, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select mon$user, mon$remote_address, mon$remote_process from mon$attachments");
    st.execute();
    while (st.fetch())
      conexoes.push_back(core::trimRight(st.asString(0)) + " - " + st.asString(1) + " - " + st.asString(2));
    tr.commit();
    const int n = static_cast<int>(conexoes.size());
    // One or two attachments pass on any server, three only on version 3, and four or more always
    // block the update.
    if (!(n < 3 || (n == 3 && ServidorVersao3(n)))) {
      std::string linhas;
      for (const auto& l : conexoes) linhas += l + "\r";
      person_.inform("Não será possível atualizar porque existe(m) " + core::formatInt(n) +
                     " usuário(s) conectado ao seu banco.\r" + linhas +
                     "Feche as aplicações que estão conectadas ao seu banco para atualizar.");
      return false;
    }
  }
  std::vector<std::string> arquivos;
  for (;;) {
    arquivos.clear();
    ListarArquivos(arquivos, pasta_, false);
    std::string faltando;
    // The database's own release is already applied, so its script is not required: with b = 3 and
    // p = 5 the files at 4 and 5 must exist. The search stops at the first one missing.
    for (std::size_t i = static_cast<std::size_t>(b) + 1; i <= static_cast<std::size_t>(p) && faltando.empty(); ++i)
      if (!contem(arquivos, versoes[i])) faltando = versoes[i];
    if (faltando.empty()) break;
    if (!person_.confirm("Arquivo " + faltando + " não encontrado\rdeseja selecionar outro Diretório?")) return false;
  }
  arquivos.clear();
  ListarArquivos(arquivos, pasta_, false);
  // The scripts up to this executable's own release.
  std::vector<std::string> ate(versoes.begin(), versoes.begin() + p + 1);
  if (AtualizarBanco(arquivos, ate, fversaobanco, pasta_)) {
    // The link in /proc is resolved to the real path of the running program. The restart is handed
    // over before the end request is set, and the result is false even after a good update,
    // because this process must not go on.
    if (ganchosVersao().reiniciar)
      ganchosVersao().reiniciar(std::filesystem::canonical("/proc/self/exe"), {"n"});
    solicitarEncerramento();
    return false;
  }
  tituloComVersao();
  solicitarEncerramento();
  return false;
}

void TVersao::AcrescentarRelatoriosNovos() {
  // The report definitions this program ships that the database has not got
  // yet; one the company keeps under the same code stays as it is. A failure
  // leaves the start-up going: the report says it is missing when asked for.
  try {
    const int n = database::storeShippedReports(confire_);
    // A start that adds nothing leaves no line in the log.
    if (n > 0) AnotarLog("Relatórios acrescentados ao banco de dados: " + core::formatInt(n) + ".");
  } catch (const std::exception& e) {
    AnotarLog(std::string("Relatórios novos não acrescentados ao banco de dados: ") + e.what());
  }
}

bool TVersao::AtualizarBanco(const std::vector<std::string>& arquivos, const std::vector<std::string>& versoes,
                             const std::string& versaobanco, const std::filesystem::path& pasta) {
  // `versoes` must contain the database's version and end at the target release; otherwise nothing
  // runs.
  const int inicio = posicao(versoes, versaobanco);
  if (inicio < 0 || versoes.empty()) return false;
  std::unique_ptr<core::Progress> progresso = person_.startProgress("Atualização", 2);
  progresso_ = progresso.get();
  // Clears the shared pointer on every way out, exceptions included. Declared after `progresso`,
  // it is destroyed first, so the pointer never refers to a window already gone.
  struct Limpar {
    core::Progress*& p;
    ~Limpar() { p = nullptr; }
  } limpar{progresso_};
  // One step per release, counting the starting one: six names with the database at position 3
  // give a maximum of 3, reached by steps for 3, 4 and 5.
  progresso->setMax(0, static_cast<double>(versoes.size()) - inicio);
  const std::string ultimo = NomeVersao(versoes.back());
  bool iniciado = false;
  for (std::size_t i = static_cast<std::size_t>(inicio); i < versoes.size(); ++i) {
    const std::string& nome = versoes[i];
    setTituloAplicacao(NomeVersao(nome));
    progresso->setText(0, "Atualizando da versão " + NomeVersao(nome) + " até " + ultimo);
    // Still false on the first pass, which is the database's own release; its script is skipped
    // and the following ones run.
    if (iniciado) {
      if (!contem(arquivos, nome)) {
        // A missing script would leave the database between versions: stop.
        person_.inform("Arquivo " + (pasta / nome).string() + " não encontrado");
        AnotarLog("Atualização interrompida: arquivo " + (pasta / nome).string() + " não encontrado.");
        return false;
      }
      if (!ExecutarScript(pasta / nome, nome)) return false;
    }
    if (core::upperAscii(nome) == core::upperAscii(versaobanco)) iniciado = true;
    if (iniciado) progresso->step(0, "Atualizando da versão " + NomeVersao(nome) + " até " + ultimo);
  }
  setTituloAplicacao("Orvane");
  return true;
}

namespace {
// The line without the comment that ends it ("--" outside a quoted text).
std::string semComentario(const std::string& linha) {
  // Holds the quote character that is open, or 0. In `'a--b'; -- note` the first pair of dashes is
  // inside quotes and stays, and the text is cut at the second.
  char aspas = 0;
  for (std::size_t i = 0; i < linha.size(); ++i) {
    const char c = linha[i];
    if (aspas) {
      if (c == aspas) aspas = 0;
    } else if (c == '\'' || c == '"') {
      aspas = c;
    } else if (c == '-' && i + 1 < linha.size() && linha[i + 1] == '-') {
      return linha.substr(0, i);
    }
  }
  return linha;
}
// The line (from 1) where a script stops fitting its layout: a block opened
// inside another or closed without being opened, a block still open at the end,
// or a last statement without its ";"; 0 when the script is whole.
std::size_t linhaIncompleta(const std::vector<std::string>& linhas) {
  bool bloco = false;
  std::size_t inicioBloco = 0, inicioInstrucao = 0;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const std::string& linha = linhas[i];
    if (core::upperLatin(linha) == "COMMIT WORK;") continue;
    if (linha == "SET TERM ^ ;" || linha == "SET TERM ^;") {
      if (bloco) return i + 1;
      if (inicioInstrucao) return inicioInstrucao;
      bloco = true;
      inicioBloco = i + 1;
    } else if (linha == "SET TERM ; ^") {
      if (!bloco) return i + 1;
      bloco = false;
    } else if (!bloco) {
      // Blank and comment lines neither open nor end a statement.
      const std::string codigo = core::trimBlanks(semComentario(linha));
      if (codigo.empty()) continue;
      if (!inicioInstrucao) inicioInstrucao = i + 1;
      if (codigo.back() == ';') inicioInstrucao = 0;
    }
  }
  return bloco ? inicioBloco : inicioInstrucao;
}
}  // namespace

bool TVersao::ExecutarScript(const std::filesystem::path& arquivo, const std::string& nome) {
  // Through the shared reader, so that a file past its limit is refused
  // before it is taken whole into memory.
  std::string conteudo;
  bool lido = true;
  try {
    conteudo = TArquivo::ConteudoDoArquivo(arquivo);
  } catch (const std::exception&) {
    lido = false;
  }
  if (!lido || !core::isValidUtf8(conteudo)) {
    person_.error("Não foi possível ler o arquivo " + arquivo.string() + ".\rA atualização foi interrompida.");
    AnotarLog("Atualização interrompida: arquivo " + arquivo.string() + " ilegível.");
    return false;
  }
  // A final line break yields an empty last piece, which is dropped so the line count is right.
  // Carriage returns go too, since the SET TERM lines are compared exactly.
  std::vector<std::string> linhas = core::split(conteudo, '\n');
  if (!linhas.empty() && linhas.back().empty()) linhas.pop_back();
  for (auto& l : linhas)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  // A cut or damaged script runs nothing at all.
  if (const std::size_t n = linhaIncompleta(linhas)) {
    person_.error("O arquivo " + arquivo.string() + " está incompleto: a instrução da linha " +
                  core::formatInt(static_cast<std::int64_t>(n)) + " não termina.\rA atualização foi interrompida.");
    AnotarLog("Atualização interrompida: arquivo " + arquivo.string() + " incompleto na linha " +
              core::formatInt(static_cast<std::int64_t>(n)) + ".");
    return false;
  }

  // Inside AtualizarBanco the update's window is shared; called alone, the method opens its own,
  // which lives until it returns.
  std::unique_ptr<core::Progress> proprio;
  core::Progress* progresso = progresso_;
  if (!progresso) progresso = (proprio = person_.startProgress("Atualização", 2)).get();
  const std::string total = core::formatInt(static_cast<std::int64_t>(linhas.size()));
  progresso->setMax(1, static_cast<double>(linhas.size()));
  // `bloco` is true between the SET TERM lines, `pendente` while a statement waits for its ";".
  // The buffer grows as long as either holds.
  bool bloco = false, pendente = false;
  std::vector<std::string> buffer;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const std::string& linha = linhas[i];
    progresso->setPosition(1, static_cast<double>(i + 1));
    progresso->setText(1, "Linha " + core::formatInt(static_cast<std::int64_t>(i + 1)) + " de " + total);
    progresso->setDetail("Comando SQL", linha);
    if (core::upperLatin(linha) == "COMMIT WORK;") continue;
    if (linha == "SET TERM ^ ;" || linha == "SET TERM ^;") {
      // Blank and comment lines before a block are not part of it.
      const bool soComentarios = std::all_of(buffer.begin(), buffer.end(), [](const std::string& b) {
        const std::string t = core::trimBlanks(semComentario(b));
        return t.empty();
      });
      // Leaves the SET TERM line at the front of the buffer, which is how the block is recognised
      // further down.
      if (soComentarios) buffer.clear();
      bloco = true;
      pendente = false;
    } else if (linha == "SET TERM ; ^") {
      bloco = false;
    } else if (!bloco) {
      // A line's comment does not end its statement, nor does a ';' written in
      // it; a line that is only a comment goes with the statement after it.
      const std::string codigo = core::trimBlanks(semComentario(linha));
      pendente = codigo.empty() || codigo.back() != ';';
    }
    buffer.push_back(linha);
    if (bloco || pendente) continue;

    std::vector<std::string> instrucao = buffer;
    buffer.clear();
    const bool ehBloco = instrucao.front() == "SET TERM ^ ;" || instrucao.front() == "SET TERM ^;";
    if (ehBloco) {
      instrucao.erase(instrucao.begin());
      // Removes the closing "SET TERM ; ^" and the line before it, which holds the "^". The lines
      // SET TERM, CREATE PROCEDURE..., END, ^, SET TERM thus leave CREATE PROCEDURE... to END,
      // sent as one statement.
      for (int k = 0; k < 2 && !instrucao.empty(); ++k) instrucao.pop_back();
    } else if (!instrucao.empty()) {
      // Without this, a comment after the last ";" would hide that ";" from the removal below.
      instrucao.back() = semComentario(instrucao.back());
    }
    // Joined with line breaks because comments on earlier lines are kept; on a single line, "--"
    // would swallow the rest of the statement.
    std::string sql = core::join(instrucao, "\n");
    std::string executar = core::trimBlanks(sql);
    // The ";" is script punctuation and not part of the SQL sent to the server. A block keeps its
    // text, as its inner ";" belong to the procedure body.
    if (!ehBloco && !executar.empty() && executar.back() == ';') executar.pop_back();
    if (core::trimBlanks(executar).empty()) continue;
    try {
      confire_.execute(executar);
    } catch (const db::DbError& e) {
      // The plain commit line was skipped above, so this matches variants such as one with
      // trailing blanks. It is the one database error that stops the update.
      if (core::startsWith(core::lowerAscii(sql), "commit work;")) {
        person_.error("Erro no arquivo " + nome + " na instrução (" + core::formatInt(static_cast<std::int64_t>(i + 1)) +
                      "): \r" + sql + sql + "\rA aplicação será finalizada.\rFavor entrar em contato com a Orvane.");
        return false;
      }
      // A failing statement is passed over; the log keeps it with its error.
      AnotarLog("Atualização " + nome + ", instrução que falhou (linha " +
                core::formatInt(static_cast<std::int64_t>(i + 1)) + "):\r" + sql + "\rErro: " + e.what());
    }
  }
  // The next script starts on a connection opened after this one's changes.
  confire_.reconnect();
  return true;
}

}  // namespace orvane::app
