/*
 * Carries an import from a legacy database into the company database: asks for and opens the
 * source, reads queries from it, writes through one transaction begun on first use, and turns
 * failures into messages that name the record being read. Executar runs the steps, checks links
 * and undoes the work on a refusal, while Concluir is what commits. ExcluirDaEmpresa notes the
 * codes a register held before it is emptied, and ConferirVinculos later compares them with what
 * the import put back. The state behind the progress bars doubles as the place quoted in errors.
 */
#include <limits>
#include "import/legacy/shared/classe/importacao_legado.h"

#include <stdexcept>

#include "session/rotina/strings.h"
#include "core/text.h"
#include "core/text_choice.h"
#include "session/reference/orm/tabelas.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace {

// A function-local static is built on first use, so a setter called during static initialisation
// still finds a live object. While it is empty, the typed questions are asked instead.
PerguntaOrigem& perguntaInstalada() {
  static PerguntaOrigem p;
  return p;
}

PerguntaPeriodo& periodoInstalado() {
  static PerguntaPeriodo p;
  return p;
}
PerguntaData& dataInstalada() {
  static PerguntaData p;
  return p;
}

// A blank answer keeps the date offered and counts as accepted; only cancelling gives false. The
// date changes only once the text has parsed, so an invalid entry throws and leaves it as it was.
bool digitarData(core::Interaction& pessoa, core::Date& data, const std::string& titulo, const std::string& rotulo) {
  auto t = pessoa.askText(titulo, rotulo + " (" + core::displayDate(data) + ")", false);
  if (!t) return false;
  if (core::trimBlanks(*t).empty()) return true;
  core::Date d;
  if (!core::parseDateText(core::trimBlanks(*t), d)) throw std::runtime_error("'" + *t + "' não é uma data válida.");
  data = d;
  return true;
}

// Declared ahead because LoteRecusado compares key values with it before its definition further
// down; both stand in the same unnamed namespace.
std::string chaveDoValor(const core::Value& v);

}  // namespace

// Replaces both questions at once; passing empty functions brings the typed ones back.
void setPerguntasData(PerguntaPeriodo periodo, PerguntaData data) {
  periodoInstalado() = std::move(periodo);
  dataInstalada() = std::move(data);
}

// Cancelling the first date skips the second question. When the second is cancelled, inicio may
// already hold a new value, so the caller must use neither date after a false.
bool PerguntarPeriodo(core::Interaction& pessoa, core::Date& inicio, core::Date& fim, const std::string& titulo) {
  if (periodoInstalado()) return periodoInstalado()(inicio, fim, titulo);
  return digitarData(pessoa, inicio, titulo, "Data inicial") && digitarData(pessoa, fim, titulo, "Data final");
}

bool PerguntarData(core::Interaction& pessoa, core::Date& data, const std::string& titulo, const std::string& rotulo) {
  if (dataInstalada()) return dataInstalada()(data, titulo, rotulo);
  return digitarData(pessoa, data, titulo, rotulo);
}

void setPerguntaOrigem(PerguntaOrigem pergunta) { perguntaInstalada() = std::move(pergunta); }

// Gives nothing when the server or the database name is blank, or when the database or password
// question is cancelled.
std::optional<TOrigemServidor> PerguntarOrigemServidor(core::Interaction& pessoa) {
  if (perguntaInstalada()) return perguntaInstalada()(pessoa);
  TOrigemServidor o;
  // The box starts with the address offered, and cancelling it keeps that
  // address, as an input box does.
  if (auto s = core::askTextFrom(pessoa, "Servidor", "Digite o endereço do servidor", o.servidor)) o.servidor = *s;
  if (core::trimBlanks(o.servidor).empty()) return std::nullopt;
  auto b = pessoa.askText("Banco de Dados", "Digite o endereço do banco de dados", false);
  if (!b || core::trimBlanks(*b).empty()) return std::nullopt;
  o.banco = *b;
  // Cancelling here does not end the questions: the user that TOrigemServidor starts with is kept,
  // as for an empty answer.
  if (auto u = pessoa.askText("Usuário", "Digite o usuário do banco de dados", false); u && !u->empty())
    o.usuario = *u;
  // An empty password is accepted; only a cancelled question gives up.
  auto senha = pessoa.askText("Senha", "Digite a senha do usuário", true);
  if (!senha) return std::nullopt;
  o.senha = std::move(*senha);
  return o;
}

TImportacaoLegado::TImportacaoLegado(std::string titulo, int barras) : titulo_(std::move(titulo)), barras_(barras) {}

TImportacaoLegado::~TImportacaoLegado() {
  destino_.reset();  // rolled back unless Concluir committed it
  pgb_.reset();
  if (origem_.isOpen()) {
    // An exception leaving a destructor would end the program, so a failure to close the source is
    // dropped.
    try {
      origem_.close();
    } catch (...) {
    }
  }
}

core::Interaction& TImportacaoLegado::pessoa() { return session().interaction(); }

// False means the person gave up at the questions; a connection that fails comes out as an
// exception instead.
bool TImportacaoLegado::ConectarServidor(bool semGatilhos) {
  Passo("Conectar");
  std::optional<TOrigemServidor> o = PerguntarOrigemServidor(pessoa());
  if (!o) return false;
  db::ConnectionSettings s;
  s.embedded = false;
  // Blanks typed around either part are removed: " srv " and "/dados/loja.fdb" give
  // "srv:/dados/loja.fdb".
  s.database = core::trimBlanks(o->servidor) + ":" + core::trimBlanks(o->banco);
  s.user = o->usuario;
  s.password = std::move(o->senha);
  o->senha.assign(o->senha.size(), '\0');
  s.noneAsWin1252 = true;
  s.noDbTriggers = semGatilhos;
  origem_.open(s);
  return true;
}

// Three outcomes: no path at all is an error, an empty path means nothing was chosen and gives
// false, and a real path is opened.
bool TImportacaoLegado::ConectarArquivo() {
  std::optional<std::filesystem::path> arquivo = pessoa().chooseOpenFile("", "");
  if (!arquivo) throw std::runtime_error("Não foi possível realizar a leitura do arquivo.");
  if (arquivo->empty()) return false;
  AbrirArquivo(*arquivo);
  return true;
}

void TImportacaoLegado::AbrirArquivo(const std::filesystem::path& arquivo) {
  // The company connection's server and account, another file.
  db::ConnectionSettings s = session().confire().settings();
  // The current location is split only to reuse its host and port. With host "srv" and port "3050"
  // the result is "srv/3050:" followed by the chosen path; without a port it is "srv:" and the
  // path. An embedded or host-less connection takes the path alone.
  const db::DatabaseLocation onde = db::parseDatabaseLocation(s.database);
  if (s.embedded || onde.host.empty())
    s.database = arquivo.string();
  else
    s.database = onde.host + (onde.port.empty() ? "" : "/" + onde.port) + ":" + arquivo.string();
  // Older programs kept their texts in Windows-1252, often in columns without
  // a character set.
  s.noneAsWin1252 = true;
  // With the company's own account, a file that does not open is no database the
  // import can read (a folder, a truncated or damaged file, a file of another kind):
  // said so, not in the server's words.
  try {
    origem_.open(s);
  } catch (const platform::db::DbError&) {
    throw std::runtime_error("O arquivo escolhido não é um banco de dados que se possa ler: " + arquivo.string());
  }
}

// Walks to the last row and back, so the caller receives the query open and standing on the first
// row. The query is built on origem_, so it must be released before this object is.
std::unique_ptr<db::Query> TImportacaoLegado::Ler(const std::string& sql, const db::Params& params) {
  auto q = std::make_unique<db::Query>(origem_);
  q->setSql(sql);
  for (const auto& [n, v] : params.items()) q->setParam(n, v);
  q->open();
  q->last();
  q->first();
  return q;
}

// Every read and write on the company side of this class goes through this one transaction, so
// lookups see rows the import has written but not committed. After Concluir or Desfazer the next
// call begins a new one.
db::Transaction& TImportacaoLegado::destino() {
  if (!destino_) destino_ = std::make_unique<db::Transaction>(session().confire());
  return *destino_;
}

namespace {

// The registers whose records the company's documents name by their code
// (cd<table>), and how a refusal calls one of them.
struct CadastroVinculado {
  const char* tabela;
  const char* nome;
  // Also the ending of the participles in the refusal: "excluíd" and "vinculad" take "a" for "A
  // unidade" and "o" for "O cliente".
  const char* genero;  // "o" or "a"
};
// Only tables listed here have their codes noted by ExcluirDaEmpresa. An entry needs a lower-case
// name and a table with the columns cd<table> and cdempresa, since the queries are composed from
// them.
constexpr CadastroVinculado kCadastros[] = {
    {"cliente", "O cliente", "o"},
    {"fornecedor", "O fornecedor", "o"},
    {"produto", "O produto", "o"},
    {"unidade", "A unidade", "a"},
    {"representante", "O representante", "o"},
    {"condpagto", "A condição de pagamento", "a"},
    {"rmatividade", "O ramo de atividade", "o"},
    {"transportadora", "A transportadora", "a"},
};

// The comparison is exact, so callers pass the name in lower case. A null result means the table's
// links are not followed.
const CadastroVinculado* cadastroDe(const std::string& tabela) {
  for (const CadastroVinculado& c : kCadastros)
    if (tabela == c.tabela) return &c;
  return nullptr;
}

// A refusal of the run that names its own place (not the row read last).
class VinculoExcluido : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The statement must take the company as :e and give the code in its first column; null codes are
// left out.
std::set<std::int64_t> codigosDaEmpresa(db::Transaction& tr, const std::string& sql, std::int64_t empresa) {
  std::set<std::int64_t> v;
  db::Statement st(tr, sql);
  st.setAll({{"e", empresa}});
  st.execute();
  while (st.fetch())
    if (!st.isNull(0)) v.insert(st.asInt64(0));
  st.closeCursor();
  return v;
}

}  // namespace

// Deletions still unchecked are verified before the commit, because afterwards they could no
// longer be undone. After a successful Executar the list is empty and the check is not repeated.
void TImportacaoLegado::Concluir() {
  if (!excluidos_.empty()) try {
      ConferirVinculos();
    } catch (const VinculoExcluido& e) {
      Desfazer();
      throw std::runtime_error(std::string(e.what()) + "\rImportação interrompida; nada foi gravado.");
    }
  if (destino_ && destino_->active()) destino_->commit();
  destino_.reset();
}

// The noted codes are dropped along with the transaction: the rollback brings the deleted records
// back, so there is nothing left to compare.
void TImportacaoLegado::Desfazer() {
  excluidos_.clear();
  if (destino_ && destino_->active()) destino_->rollback();
  destino_.reset();
}

void TImportacaoLegado::Avancar(int barra, std::string texto) {
  barra_[barra].texto = std::move(texto);
  Avancar(barra);
}

// The bars appear at the first report of progress, and fonts chosen before that are applied then.
core::Progress& TImportacaoLegado::progresso() {
  if (!pgb_) {
    pgb_ = pessoa().startProgress(titulo_, barras_);
    for (const auto& [barra, familia] : fontes_) pgb_->setFixedPitch(barra, familia);
  }
  return *pgb_;
}

// Remembered as well as applied, so it may be called before the bars exist.
void TImportacaoLegado::FonteFixa(int barra, std::string familia) {
  fontes_.emplace_back(barra, familia);
  if (pgb_) pgb_->setFixedPitch(barra, familia);
}

void TImportacaoLegado::Iniciar(int total, std::string texto, int barra) {
  progresso();
  Barra& b = barra_[barra];
  b.total = total;
  b.posicao = 0;
  b.texto = std::move(texto);
  // Inner bars are forgotten when an outer one starts again; otherwise Onde would quote a row of a
  // loop that has already ended. Starting bar 0 clears bars 1 and 2.
  for (int i = barra + 1; i < 3; ++i) barra_[i] = Barra{};
  pgb_->setMax(barra, total);
  pgb_->setPosition(barra, 0);
}

// Call it before handling a record, so that an error raised meanwhile names that record and not
// the one before.
void TImportacaoLegado::Avancar(int barra) {
  progresso();
  Barra& b = barra_[barra];
  // More calls than announced start the count again: with a total of 5, the sixth call shows
  // "Registro 1 de 5".
  if (b.posicao >= b.total) b.posicao = 0;
  ++b.posicao;
  pgb_->setPosition(barra, b.posicao);
  pgb_->step(barra, "Registro " + std::to_string(b.posicao) + " de " + std::to_string(b.total) + " - " + b.texto);
}

// Changes only the text shown; the position stays, so Onde is not affected.
void TImportacaoLegado::Passo(std::string_view texto, int barra) {
  progresso();
  pgb_->step(barra, texto);
}

// Joins the bars from outer to inner, skipping those not yet advanced (position 0). Bar 0 at 2 of
// 3 with "Clientes" and bar 1 at 7 of 90 without text give "Registro 2 de 3 - Clientes / Registro
// 7 de 90".
std::string TImportacaoLegado::Onde() const {
  std::string onde;
  for (const Barra& b : barra_) {
    if (b.posicao == 0) continue;
    if (!onde.empty()) onde += " / ";
    onde += "Registro " + std::to_string(b.posicao) + " de " + std::to_string(b.total);
    const std::string t = core::trimBlanks(b.texto);
    if (!t.empty()) onde += " - " + t;
  }
  return onde;
}

namespace {

// A text of a record too long for its column, with the row the record was read at.
class TextoForaDaColuna : public std::invalid_argument {
 public:
  TextoForaDaColuna(const std::string& texto, std::string onde)
      : std::invalid_argument(texto), onde_(std::move(onde)) {}
  const std::string& onde() const { return onde_; }

 private:
  std::string onde_;
};

// The server's refusal of a batch, with the row its record was read at; out
// of a run (Executar) it is the server's error as it was.
class LoteRecusadoEm : public platform::db::DbError {
 public:
  // Kind, code and text are carried over, so a handler that knows only DbError can still decide by
  // them.
  LoteRecusadoEm(const platform::db::DbError& erro, std::string onde)
      : platform::db::DbError(erro.kind(), erro.code(), erro.what()), onde_(std::move(onde)) {}
  const std::string& onde() const { return onde_; }

 private:
  std::string onde_;
};

// The key a server's refusal names ('Problematic key value is ("COL" = 1,
// "NOME" = 'A')'), by column in lower case.
std::vector<std::pair<std::string, std::string>> chaveDaRecusa(const std::string& mensagem) {
  // An empty result means that no key was found or that its form was not understood; LoteRecusado
  // then falls back on the current place. The example above yields ("col", "1") and ("nome", "A").
  std::vector<std::pair<std::string, std::string>> chave;
  const std::string marca = "key value is (";
  std::size_t p = mensagem.find(marca);
  if (p == std::string::npos) return chave;
  p += marca.size();
  while (p < mensagem.size() && mensagem[p] == '"') {
    const std::size_t fimNome = mensagem.find('"', p + 1);
    if (fimNome == std::string::npos) return {};
    std::string nome = core::lowerAscii(mensagem.substr(p + 1, fimNome - p - 1));
    std::size_t v = mensagem.find(" = ", fimNome);
    if (v != std::string::npos) v += 3;
    // The " = " must follow the name's closing quote directly: found at fimNome + 1, it puts v at
    // fimNome + 4. A missing separator leaves npos and fails the same test.
    if (v != fimNome + 4) return {};
    std::string valor;
    if (v < mensagem.size() && mensagem[v] == '\'') {
      const std::size_t fim = mensagem.find('\'', v + 1);
      if (fim == std::string::npos) return {};
      valor = mensagem.substr(v + 1, fim - v - 1);
      p = fim + 1;
    } else {
      const std::size_t fim = mensagem.find_first_of(",)", v);
      if (fim == std::string::npos) return {};
      valor = mensagem.substr(v, fim - v);
      p = fim;
    }
    chave.emplace_back(std::move(nome), std::move(valor));
    // Steps over the comma and the blank to the next opening quote. At the closing parenthesis the
    // loop condition fails and the key is complete.
    if (p < mensagem.size() && mensagem[p] == ',') p += 2;
  }
  return chave;
}

}  // namespace

// Must be called from inside a catch block, because the bare throw passes on the exception being
// handled. It does not return: each path throws. The pointers must still lead to live records,
// whose key values are read here.
void TImportacaoLegado::LoteRecusado(const platform::db::DbError& erro,
                                     const std::vector<const persistence::TPersistentObject*>& registros) {
  // These two go on unchanged, since Executar treats them apart from a server's refusal.
  if (erro.code() == 0 || erro.kind() == db::DbErrorKind::ConnectionLost) throw;
  // The last record with the key: of two in the batch the later one is the
  // repeated one.
  const auto chave = chaveDaRecusa(erro.what());
  if (!chave.empty())
    for (auto i = registros.rbegin(); i != registros.rend(); ++i) {
      const persistence::TPersistentObject* r = *i;
      bool igual = true;
      for (const auto& [nome, valor] : chave) {
        const persistence::Column* col = nullptr;
        for (const persistence::Column* c : r->meta().columns())
          if (core::lowerAscii(c->name()) == nome) col = c;
        // Both sides are compared as text without outer blanks, so an integer 12 matches the "12"
        // of the message. A column the record lacks, or a value that is neither text nor integer,
        // cannot match a non-blank key value.
        if (!col || core::trimBlanks(chaveDoValor(col->get(*r))) != core::trimBlanks(valor)) {
          igual = false;
          break;
        }
      }
      if (!igual) continue;
      // The place is looked up by the record's address, so a record must not be moved between
      // being noted and being sent.
      auto it = lidoEm_.find(r);
      if (it != lidoEm_.end()) throw LoteRecusadoEm(erro, it->second);
      // The record was found but has no noted place, so looking at earlier ones would only name a
      // wrong row; the current place is used.
      break;
    }
  throw LoteRecusadoEm(erro, Onde());
}

// Checks a record that may have been read some rows ago, and attaches the row it came from instead
// of the current one.
void TImportacaoLegado::ConferirNaLinha(const persistence::TPersistentObject& registro) {
  try {
    ConferirTextos(registro);
  } catch (const std::invalid_argument& e) {
    auto it = lidoEm_.find(&registro);
    // Without a noted place the error goes on as it is, and Executar adds the current one.
    if (it == lidoEm_.end()) throw;
    throw TextoForaDaColuna(e.what(), it->second);
  }
}

// Runs the steps and the link check, and turns a refusal into one message with the reason, the
// place and desfeito, the closing words on what was undone. It does not commit. Exceptions of
// kinds not caught below pass through without a rollback here.
void TImportacaoLegado::Executar(const std::function<void()>& passos, const char* desfeito) {
  auto recusar = [this, desfeito](const char* erro, std::string onde = {}) {
    if (onde.empty()) onde = Onde();
    Desfazer();
    throw std::runtime_error(std::string(erro) + "\rImportação interrompida" + (onde.empty() ? "" : " em " + onde) +
                             "; " + desfeito);
  };
  // The server's refusal (a repeated legacy key, a rule of the database):
  // its text for the person, the place, and the server's text nested for the
  // error log.
  auto recusadoPeloServidor = [this, desfeito](const platform::db::DbError& erro, std::string onde) {
    if (onde.empty()) onde = Onde();
    Desfazer();
    // The nested exception is the one being handled, so this lambda may only be called from a
    // catch block.
    std::throw_with_nested(std::runtime_error(persistence::MensagemErroBanco(erro) + "\rImportação interrompida" +
                                              (onde.empty() ? "" : " em " + onde) + "; " + desfeito));
  };
  // Handlers are tried in order, so the derived types must stand before their bases:
  // LoteRecusadoEm before DbError, VinculoExcluido and TextoForaDaColuna before invalid_argument.
  // Otherwise the place they carry, or the lack of one, would be lost.
  try {
    passos();
    // Checked only after all steps, because a deleted code may be put back by a later one.
    ConferirVinculos();
  } catch (const VinculoExcluido& e) {
    Desfazer();
    throw std::runtime_error(std::string(e.what()) + "\rImportação interrompida; " + desfeito);
  } catch (const LoteRecusadoEm& e) {
    recusadoPeloServidor(e, e.onde());
  } catch (const platform::db::DbError& e) {
    // Code 0: the data layer's own refusal of what it read (a column the source
    // lacks, a value it cannot convert), not the server's. A lost connection
    // goes on as it is: the action asks what to do about it.
    if (e.kind() == db::DbErrorKind::ConnectionLost) throw;
    // recusadoPeloServidor always throws, so the line below is reached only with code 0.
    if (e.code() != 0) recusadoPeloServidor(e, {});
    recusar(e.what());
  } catch (const TextoForaDaColuna& e) {
    recusar(e.what(), e.onde());
  } catch (const std::invalid_argument& e) {
    // The temporary message lives until the call ends, and recusar copies it before throwing, so
    // the pointer stays valid.
    recusar(persistence::MensagemErro(e).c_str());
  } catch (const std::range_error& e) {
    recusar(persistence::MensagemErro(e).c_str());
  } catch (const std::overflow_error& e) {
    // An amount of the source that no money value holds.
    recusar(persistence::MensagemErro(e).c_str());
  }
}

// The condition goes into the statement as SQL text, so its values belong in params. Their names
// must not include cdempresa_importacao, which is added here for the company.
std::int64_t TImportacaoLegado::ExcluirDaEmpresa(const std::string& tabela, const std::string& condicao,
                                                 const db::Params& params) {
  db::Params p = params;
  p.add("cdempresa_importacao", session().cdempresa());
  const std::string nome = core::checkSqlIdentifier(tabela);
  // The codes are read before the delete, and only for the first full deletion of a register: a
  // second one would see codes the import itself had written. A deletion with a condition notes
  // nothing.
  if (condicao.empty() && cadastroDe(core::lowerAscii(nome)) && !excluidos_.count(core::lowerAscii(nome)))
    excluidos_[core::lowerAscii(nome)] =
        codigosDaEmpresa(destino(), "select cd" + nome + " from " + nome + " where cdempresa=:e", session().cdempresa());
  std::string sql = "delete from " + nome + " where cdempresa=:cdempresa_importacao";
  if (!condicao.empty()) sql += " and (" + condicao + ")";
  return destino().execute(sql, p);
}

// A register may be emptied and refilled freely as long as no code still in use disappears. With
// codes 1, 2, 3 before and 1, 3, 4 now, only 2 is missing, and a row of another table that names 2
// stops the import.
void TImportacaoLegado::ConferirVinculos() {
  const std::int64_t empresa = session().cdempresa();
  for (const auto& [tabela, antes] : excluidos_) {
    std::set<std::int64_t> faltam;
    {
      const std::set<std::int64_t> agora =
          codigosDaEmpresa(destino(), "select cd" + tabela + " from " + tabela + " where cdempresa=:e", empresa);
      for (std::int64_t c : antes)
        if (!agora.count(c)) faltam.insert(c);
    }
    if (faltam.empty()) continue;
    // Every table of the company that names a record of the register by its
    // code.
    std::vector<std::string> tabelas;
    {
      // Views and system tables are left out, and so is the register itself. A table must also
      // have CDEMPRESA, because the queries below filter by company.
      db::Statement st(destino(),
                       "select trim(f.rdb$relation_name) from rdb$relation_fields f join rdb$relations r on "
                       "r.rdb$relation_name=f.rdb$relation_name join rdb$fields d on d.rdb$field_name=f.rdb$field_source "
                       "where r.rdb$view_blr is null and d.rdb$field_type in (7, 8, 16) and "
                       "coalesce(r.rdb$system_flag, 0)=0 and f.rdb$field_name=:c and f.rdb$relation_name<>:t and "
                       "exists (select 1 from rdb$relation_fields g where g.rdb$relation_name=f.rdb$relation_name "
                       "and g.rdb$field_name='CDEMPRESA') order by 1");
      // Firebird keeps unquoted names in capitals, so they are looked up that way and turned back
      // to lower case when read.
      st.setAll({{"c", core::upperAscii("cd" + tabela)}, {"t", core::upperAscii(tabela)}});
      st.execute();
      while (st.fetch()) tabelas.push_back(core::lowerAscii(core::trimBlanks(st.asString(0))));
      st.closeCursor();
    }
    // Used below without a null test: ExcluirDaEmpresa adds a table only when cadastroDe knows it.
    const CadastroVinculado* cad = cadastroDe(tabela);
    // One statement per table: the codes gone, listed when they are few; else
    // the table's codes that name no record of the register now, read until
    // one of the codes gone comes.
    std::string lista;
    // With more than 1000 codes gone the list stays empty, and that is what selects the second
    // form of the query.
    if (faltam.size() <= 1000)
      for (std::int64_t c : faltam) lista += (lista.empty() ? "" : ",") + std::to_string(c);
    for (const std::string& outra : tabelas) {
      const std::string col = "cd" + tabela, t = core::checkSqlIdentifier(outra);
      const std::string sql =
          !lista.empty() ? "select first 1 " + col + " from " + t + " where cdempresa=:e and " + col + " in (" + lista + ")"
                         : "select distinct x." + col + " from " + t + " x where x.cdempresa=:e and x." + col +
                               " is not null and not exists (select 1 from " + tabela + " r where r.cdempresa=x.cdempresa and r." +
                               col + "=x." + col + ")";
      db::Statement st(destino(), sql);
      st.setAll({{"e", empresa}});
      st.execute();
      std::optional<std::int64_t> codigo;
      // The second form also returns codes that were already without a record before the import,
      // so each is tested against the missing ones; only a code this run removed is a refusal.
      while (!codigo && st.fetch())
        if (!st.isNull(0) && faltam.count(st.asInt64(0))) codigo = st.asInt64(0);
      st.closeCursor();
      if (codigo)
        throw VinculoExcluido(std::string(cad->nome) + " " + std::to_string(*codigo) + " não pode ser excluíd" +
                              cad->genero + " porque está vinculad" + cad->genero + " à tabela '" +
                              session().tabelas().nmexibe(outra) + "'.");
    }
  }
  // Reached only when no link is broken. Clearing lets a later step note its own codes afresh.
  excluidos_.clear();
}

// The code is drawn on the import's own transaction, which this call begins if none is open.
std::int32_t TImportacaoLegado::NovoCodigo(const std::string& tabela) {
  return persistence::TGerar::GerarCodigo(destino(), tabela);
}

// The server is asked once and the answer kept for the life of the object, so all records stamped
// through it share one moment.
core::DateTime TImportacaoLegado::Agora() {
  if (agora_.isEmpty()) agora_ = session().serverTimestamp();
  return agora_;
}

namespace {

// Any other content, null included, gives 0, which the lookups below use for "not found". A double
// loses its fraction: 2.9 becomes 2.
std::int32_t inteiroDe(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v)) return static_cast<std::int32_t>(*l);
  if (auto* d = std::get_if<double>(&v)) return static_cast<std::int32_t>(*d);
  return 0;
}

}  // namespace

// The abbreviation is compared trimmed and in capitals, so " sp " finds "SP". Blank or unknown
// gives 0.
std::int32_t TImportacaoLegado::Estado(const std::string& sguf) {
  const std::string s = core::upperAscii(core::trimBlanks(sguf));
  if (s.empty()) return 0;
  return inteiroDe(destino().scalar("select first 1 cduf from uf where upper(sguf)=:s order by cduf", {{"s", s}}));
}

// "São Paulo" is searched as "SAO PAULO". A blank or unknown name gives 0.
std::int32_t TImportacaoLegado::Municipio(std::int32_t cduf, const std::string& nome) {
  // The register writes the names in capitals without accents.
  const std::string n = core::upperAscii(app::TXStr::RetiraAcentos(core::upperLatin(core::trimBlanks(nome)), false));
  if (n.empty()) return 0;
  // Without a state the name is searched in the whole country, and of towns sharing it the one
  // with the lowest code is taken.
  if (cduf > 0)
    return inteiroDe(destino().scalar(
        "select first 1 cdmunicipio from municipio where cduf=:u and nmmunicipio=:n order by cdmunicipio",
        {{"u", cduf}, {"n", n}}));
  return inteiroDe(destino().scalar(
      "select first 1 cdmunicipio from municipio where nmmunicipio=:n order by cdmunicipio", {{"n", n}}));
}

// An empty type is returned without a lookup; one that is not registered is refused with
// invalid_argument, which Executar reports with the place.
std::string TImportacaoLegado::TipoItem(const std::string& texto) {
  std::string t = core::trimBlanks(texto);
  // The register's codes have two digits, so a lone "1" becomes "01".
  if (t.size() == 1 && t[0] >= '0' && t[0] <= '9') t = "0" + t;
  if (!t.empty() && core::isNull(destino().scalar("select cdtpitem from tpitem where cdtpitem=:t", {{"t", t}})))
    throw std::invalid_argument("O tipo de item " + t + " não está cadastrado.");
  return t;
}

bool TImportacaoLegado::MunicipioExiste(std::int32_t cdmunicipio) {
  return inteiroDe(destino().scalar("select count(*) from municipio where cdmunicipio=:m", {{"m", cdmunicipio}})) > 0;
}

// The name opens the message as given, so it should bring its article, as in "O cliente 15 não
// está cadastrado."
void TImportacaoLegado::Cadastrado(const std::string& tabela, const std::string& nome, std::int64_t codigo) {
  const std::string t = core::checkSqlIdentifier(tabela);
  if (inteiroDe(destino().scalar("select count(*) from " + t + " where cdempresa=:e and cd" + t + "=:c",
                                 {{"e", session().cdempresa()}, {"c", codigo}})) == 0)
    throw std::invalid_argument(nome + " " + std::to_string(codigo) + " não está cadastrado.");
}

namespace {

// Column widths count characters, not bytes. Continuation bytes (binary 10xxxxxx) are skipped, so
// "ação" counts 4 although it takes 6 bytes.
std::size_t caracteresUtf8(const std::string& texto) {
  std::size_t n = 0;
  for (unsigned char c : texto)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string chaveDoValor(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
  if (const auto* l = std::get_if<std::int64_t>(&v)) return std::to_string(*l);
  return {};
}

}  // namespace

// Finds an overlong text before the server does, so the message can name the column, the record
// and both lengths. The widths of a table are read from the database once and then kept.
void TImportacaoLegado::ConferirTextos(const persistence::TPersistentObject& registro) {
  const std::string& tabela = registro.tableName();
  auto it = larguras_.find(tabela);
  if (it == larguras_.end()) {
    std::map<std::string, std::size_t> l;
    db::Statement st(destino(),
                     "select trim(rf.rdb$field_name), f.rdb$character_length from rdb$relation_fields rf join "
                     "rdb$fields f on f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = :t and "
                     "f.rdb$character_length is not null");
    st.set("t", core::upperAscii(tabela));
    st.execute();
    while (st.fetch()) l[core::lowerAscii(st.asString(0))] = static_cast<std::size_t>(st.asInt64(1));
    st.closeCursor();
    it = larguras_.emplace(tabela, std::move(l)).first;
  }
  for (const persistence::Column* c : registro.meta().columns()) {
    if (c->kind() != persistence::ColumnKind::String || c->has(persistence::Ignore)) continue;
    auto w = it->second.find(core::lowerAscii(c->name()));
    // A column without a known width, such as one the database lacks, is not checked.
    if (w == it->second.end()) continue;
    const core::Value v = c->get(registro);
    const std::string* texto = std::get_if<std::string>(&v);
    if (!texto || caracteresUtf8(*texto) <= w->second) continue;
    std::string chave;
    // The key is put together only for the message, as in "(cdproduto 15)"; the company is left
    // out because it is the same throughout the import.
    for (const persistence::Column* k : registro.meta().columns())
      if (k->has(persistence::Pk) && k->name() != "cdempresa")
        chave += (chave.empty() ? "" : ", ") + k->name() + " " + chaveDoValor(k->get(registro));
    throw std::invalid_argument("O texto '" + *texto + "' de " + tabela + "." + c->name() +
                                (chave.empty() ? std::string() : " (" + chave + ")") + " tem " +
                                std::to_string(caracteresUtf8(*texto)) + " caracteres; a coluna aceita " +
                                std::to_string(w->second) + ".");
  }
}

// Returns the code of the unit with this name and creates the unit when the company has none. A
// blank name gives 0 and creates nothing.
std::int32_t TImportacaoLegado::Unidade(const std::string& nome) {
  const std::string n = core::upperLatin(core::trimBlanks(nome));
  if (n.empty()) return 0;
  if (unidades_.empty()) {
    // Read from the highest code down, each name overwriting the one before, so of two units
    // called "UN" with codes 9 and 4 the map keeps 4.
    db::Statement st(destino(), "select cdunidade, nmunidade from unidade where cdempresa=:e order by cdunidade desc");
    st.set("e", session().cdempresa());
    st.execute();
    while (st.fetch()) unidades_[core::upperLatin(core::trimBlanks(st.asString(1)))] = st.asInt64(0);
    // Keeps the map from staying empty when the company has no units, which would repeat the query
    // at each call. An existing blank name keeps its code, since emplace does not overwrite.
    unidades_.emplace("", 0);
  }
  auto it = unidades_.find(n);
  if (it != unidades_.end()) return static_cast<std::int32_t>(it->second);
  masterdata::TUnidade u;
  u.cdunidade = NovoCodigo("unidade");
  u.nmunidade = n;
  u.AtribuirInsercao(Agora());
  ConferirTextos(u);
  u.Insert(true);
  destino().execute(u.SQLInsert(), u.AllParams());
  // Remembered at once, so the next record with the same unit does not create it again.
  unidades_.emplace(n, u.cdunidade);
  return u.cdunidade;
}

// Refuses a value outside the 32-bit range instead of cutting it: 3000000000 throws range_error,
// which Executar reports with the place. The column name serves only the message.
std::int32_t Int32DaFonte(std::int64_t valor, std::string_view coluna) {
  if (valor < std::numeric_limits<std::int32_t>::min() || valor > std::numeric_limits<std::int32_t>::max())
    throw std::range_error("O valor " + std::to_string(valor) + " de " + std::string(coluna) +
                             " não cabe na coluna de destino.");
  return static_cast<std::int32_t>(valor);
}

}  // namespace orvane::import
