/*
 * Holds the state that a logged-in user works with and keeps its code lists current. The
 * constructor publishes the object as the process's session and starts listening for table
 * changes; a login then reads the parameters, the lists, the company and the user, and later
 * notices reload only what they touch. The general lists may be read ahead on another thread,
 * where a silent interaction stands in for the person, and a flag tells the login not to read them
 * twice.
 */
#include "session/classe/sessao.h"
#include "session/classe/turno.h"

#include <chrono>
#include <stdexcept>

#include "session/rotina/datahora.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "platform/os/system.h"

namespace orvane::app {

namespace {
TSessao* current = nullptr;
}

TSessao::TSessao(platform::db::Connection& aconfire, platform::db::WebConnection& aconsite, std::string achave,
                 core::Interaction& interaction)
    : chave(std::move(achave)), conexao(chave), confire_(aconfire), consite_(aconsite), interaction_(interaction) {
  // Thrown before anything is registered. Since the destructor does not run for a half-built
  // object, the existing session stays in place.
  if (current) throw std::logic_error("Já existe uma instância de Sessão.");
  current = this;
  persistence::setSession(this);
  zv_nmcomputador = platform::os::computerName();
  // Created last, because its callback uses the lists and the company, which must be ready by
  // then.
  ouvinte_ = std::make_unique<persistence::OuvinteDeTabelas>([this](const std::string& t) { tabelaMudou(t); });
}

TSessao::~TSessao() {
  // The listener goes first, while the lists that its callback reloads still exist.
  ouvinte_.reset();
  if (current == this) {
    current = nullptr;
    persistence::setSession(nullptr);
  }
}

namespace {

std::vector<std::pair<std::string, std::function<void()>>>& turnoDaSessao() {
  static std::vector<std::pair<std::string, std::function<void()>>> t;
  return t;
}

}  // namespace

// A name registers once: a second call with the same name replaces the callback instead of adding
// one, so it runs a single time per turn.
void aoEncerrarTurno(const std::string& nome, std::function<void()> descartar) {
  for (auto& [n, f] : turnoDaSessao())
    if (n == nome) {
      f = std::move(descartar);
      return;
    }
  turnoDaSessao().emplace_back(nome, std::move(descartar));
}

void EncerrarTurno() {
  // The next user, or the same one in another company, hears the notices again.
  if (persistence::hasSession()) persistence::session().esquecerAvisos();
  // Runs over a copy, so a callback may register another without disturbing the loop; one added
  // meanwhile waits for the next end of turn.
  const auto copia = turnoDaSessao();
  for (const auto& [n, f] : copia)
    if (f) f();
}

TSessao* TSessao::instance() { return current; }

namespace {

// The interaction of a thread that works without the person.
class Ninguem final : public core::Interaction {
 public:
  core::Button ask(core::MessageKind, std::string_view, core::Buttons, std::string_view) override {
    throw TSessao::PrecisaDaPessoa();
  }
  core::Button askWithDetails(core::MessageKind, std::string_view, std::string_view, core::Buttons,
                              std::string_view) override {
    throw TSessao::PrecisaDaPessoa();
  }
  void showText(std::string_view, std::string_view) override { throw TSessao::PrecisaDaPessoa(); }
  std::optional<std::filesystem::path> chooseOpenFile(std::string_view, std::string_view) override {
    throw TSessao::PrecisaDaPessoa();
  }
  std::optional<std::filesystem::path> chooseSaveFile(std::string_view, std::string_view, std::string_view) override {
    throw TSessao::PrecisaDaPessoa();
  }
  std::optional<std::filesystem::path> chooseFolder(std::string_view) override { throw TSessao::PrecisaDaPessoa(); }
  std::optional<std::string> askText(std::string_view, std::string_view, bool) override {
    throw TSessao::PrecisaDaPessoa();
  }
  // Progress needs no answer, so it is silenced rather than refused and long work can go on.
  std::unique_ptr<core::Progress> startProgress(std::string_view, int) override {
    return std::make_unique<core::SilentProgress>();
  }
};

// One count per thread, so the person's own thread keeps the real interaction. It is a count and
// not a flag so that nested `SemPessoa` objects work: the silence ends with the outermost one.
thread_local int semPessoa = 0;

}  // namespace

TSessao::SemPessoa::SemPessoa() { ++semPessoa; }
TSessao::SemPessoa::~SemPessoa() { --semPessoa; }

core::Interaction& TSessao::interaction() {
  static Ninguem ninguem;
  return semPessoa > 0 ? ninguem : interaction_;
}

// The server's clock is read once a minute; in between it advances with the
// workstation's steady clock (which no setting of the local time moves), so
// stamping a row costs no round trip.
core::DateTime TSessao::serverTimestamp() {
  using namespace std::chrono;
  const std::int64_t agora = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // With a reading taken at 1,000 ms, a call at 31,000 returns the server's time plus 30,000 ms,
  // and a call at 61,000 asks the server again.
  if (relogioLido_ < 0 || agora - relogioLido_ >= 60000 || agora < relogioLido_) {
    // Read before `relogioLido_` is set: if the query throws, the old mark stays and the next call
    // tries again.
    relogioServidor_ = TXDataHora::tsBanco();
    relogioLido_ = agora;
    return relogioServidor_;
  }
  return relogioServidor_.addMs(agora - relogioLido_);
}

platform::db::ConnectionSettings TSessao::ConfiguraBancoDados() {
  conexao.LerArquivoINI();
  return conexao.connectionSettings();
}

// Only the line is lowered, so `nome` must already be in lower case. For "Server=abc" and "server"
// the value starts at position 7, past the separator; a line with the bare name gives an empty
// text.
std::string TSessao::get_param_firedac(const std::string& nome) const {
  for (const std::string& line : core::split(conexao.ParamsDireto(), '\r')) {
    std::string t = core::trimControl(line);
    if (!t.empty() && core::startsWith(core::lowerAscii(t), nome)) return t.substr(std::min(t.size(), nome.size() + 1));
  }
  return {};
}

void TSessao::addCodeList(CodeList list) { codeLists_.push_back(std::move(list)); }

void TSessao::LerParametro() { parametro.Select(std::int64_t{1}); }

// The session's own code lists in their login order, by the session's name
// for each; null where only another subsystem's list (added with addCodeList)
// takes that place.
std::vector<std::pair<const char*, std::function<void()>>> TSessao::listasProprias() {
  // The entries capture `this` and read nothing until they are called, so building the table is
  // cheap. The order of the rows is the loading order.
  return {
      {"ctetpdocumentoanterior", nullptr},
      {"modbcicms", [this] { modbcicms.Ler("", false); }},
      {"modbcsticms", [this] { modbcsticms.Ler("", false); }},
      {"tpitem", nullptr},
      {"tpitcobrancaexclusao", nullptr},
      {"tpciapi", nullptr},
      {"tpregime", [this] { tpregime.Ler("", false); }},
      {"usuarios", [this] { usuarios.LerSql("SELECT * FROM USUARIO"); }},
      {"feriado", [this] { feriado.Ler("", false); }},
      {"ctetpprevisaoentregah", nullptr},
      {"ctetpprevisaoentrega", nullptr},
      {"pais", [this] { pais.Ler("", false); }},
      {"stdocumento", nullptr},
      {"stitordcompra", nullptr},
      {"stordproducao", nullptr},
      {"origem", [this] { origem.Ler(""); }},
      {"stipi", [this] { stipi.Ler(""); }},
      {"stpis", [this] { stpis.Ler(""); }},
      {"stcofins", [this] { stcofins.Ler(""); }},
      {"sysalpis", nullptr},
      {"sysalcofins", nullptr},
      {"DocFiscalICMS", nullptr},
      {"banco", [this] { banco.Ler("", false); }},
      {"sticms", nullptr},
      {"cstibscbs", nullptr},
      {"cfop", [this] { cfop.Ler("", false); }},
      {"uf", [this] { uf.LerTudo(); }},
      {"Municipio", [this] { Municipio.Ler("SELECT * FROM MUNICIPIO", true); }},
      {"alicms2019", nullptr},
      {"tpag", [this] { tpag.Ler("", false); }},
      {"stlocacao", nullptr},
      {"stpedido", nullptr},
      {"tpfrete", nullptr},
  };
}

// `gerais` selects the session's own lists and the added ones that depend on no company;
// `daEmpresa` selects the added lists marked as the company's. A login prepared ahead calls this
// with (true, false) and later with (false, true).
void TSessao::lerListas(bool gerais, bool daEmpresa) {
  // The code lists in their login order; the lists of other subsystems (added
  // with addCodeList) load at their own place, those of the chosen company
  // after the others.
  auto ler = [&](const CodeList& c) {
    if (c.daEmpresa ? daEmpresa : gerais) c.load();
  };
  std::vector<bool> loaded(codeLists_.size(), false);
  for (const auto& [name, own] : listasProprias()) {
    if (own && gerais) own();
    // The search does not stop at the first match, so several lists added under one name all load
    // at this place, after the session's own. A list is ticked off even when the flags skipped it,
    // which keeps the last loop from taking it up again.
    for (std::size_t i = 0; i < codeLists_.size(); ++i)
      if (!loaded[i] && codeLists_[i].name == name) {
        ler(codeLists_[i]);
        loaded[i] = true;
      }
  }
  for (std::size_t i = 0; i < codeLists_.size(); ++i)
    if (!loaded[i]) ler(codeLists_[i]);
  // These two fill per code on demand, so emptying them is enough to have fresh rows read at the
  // next use.
  if (gerais) {
    cfopstipi.Clear();
    tband.Clear();
  }
}

void TSessao::LerListas() {
  lerListas(true, false);
  // Set only after every list was read: if one throws, the flag stays false and the login reads
  // them all again.
  listasLidas_ = true;
}

void TSessao::LerDados() {
  // Clearing the flag forces a full read, even when the lists were read ahead.
  listasLidas_ = false;
  LerDadosAposLogin();
}

void TSessao::LerDadosAposLogin() {
  // The stored server time may belong to an earlier login, so the next stamp must ask the server.
  relogioLido_ = -1;
  LerParametro();
  bool enabled = parametro.bodesativaporfaltauso == "S";
  // The record holds minutes and the timer takes milliseconds: 5 becomes 300,000. The widening
  // comes before the product, which keeps it from overflowing.
  if (timer_) timer_->configure(enabled, static_cast<std::int64_t>(parametro.qttempominutos) * 60000);
  lerListas(!listasLidas_, true);
  // The lists read ahead serve one login only; the next one reads them again unless `LerListas`
  // ran for it.
  listasLidas_ = false;
  // Code 0 means that no company, or below no user, has been chosen yet, so there is nothing to
  // load again.
  if (empresa.cdempresa != 0) empresa.CarregarEmpresa(empresa.cdempresa);
  if (usuario.cdusuario != 0) TModelUsuario::SetUser(usuario.cdusuario, usuario);
}

// A code list is named after its table (the users' list excepted); the
// company's row and the lists filled on demand follow their tables too.
void TSessao::tabelaMudou(const std::string& tabela) {
  auto daTabela = [&tabela](const std::string& nome) {
    const std::string n = core::lowerAscii(nome);
    return n == tabela || (n == "usuarios" && tabela == "usuario");
  };
  for (const auto& [name, own] : listasProprias())
    if (own && daTabela(name)) own();
  for (const CodeList& c : codeLists_)
    if (daTabela(c.name)) c.load();
  if (tabela == "cfopstipi") cfopstipi.Clear();
  if (tabela == "tband") tband.Clear();
  if (tabela == "empresa" && empresa.cdempresa != 0) empresa.CarregarEmpresa(empresa.cdempresa);
}

// Prepares the row without inserting it, so the caller can run it alone or together with others.
// The new code is already drawn here, and the time comes from the server's clock.
persistence::SqlCommand TSessao::ComandoRegistroLogin() {
  TLogin l;
  l.cdlogin = persistence::TGerar::Gerar_Codigo("Login");
  l.cdusuario = usuario.cdusuario;
  l.cdcomputador = cdcomputadorValue;
  l.tslogin = serverTimestamp();
  std::string texto = l.Insert(true);
  return {std::move(texto), l.SQLInsert(), l.AllParams()};
}

void TSessao::set_registro_login() { persistence::TCmdSQLList::Exec(ComandoRegistroLogin()); }

TSessao& TSessao::AtivarDesativarTimerUso() {
  // The timer is optional: with none installed the call does nothing and still returns the session
  // for chaining.
  if (timer_) timer_->restart();
  return *this;
}

bool TSessao::maisdeumaempresa() { return persistence::TGetSQL::getInt("select count(*) from empresa") > 1; }

// `t` is a position in the table catalogue, from which the table's own code is taken, and must not
// be negative because it is cast to an unsigned index.
std::string TSessao::nomeGenerator(int t, const std::string& anucnpj) const {
  return persistence::nomeGenerator(Tabela[static_cast<std::size_t>(t)].cdtabela, anucnpj);
}

}  // namespace orvane::app
