#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/interaction.h"
#include "core/folder_choice.h"
#include "core/text_choice.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"

namespace orvane::testkit {

// The per-run folder of test databases (readable and writable by the server).
std::filesystem::path testDir();
// A new empty folder under the temporary folder (under CTest the test's own, in
// its run's folder), removed with the object, pass or fail.
class PastaTemporaria {
 public:
  explicit PastaTemporaria(const std::string& prefixo = "orvane-");
  ~PastaTemporaria();
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;
  const std::filesystem::path& caminho() const { return caminho_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return caminho_ / p; }

 private:
  std::filesystem::path caminho_;
};
// The folder of what lives as long as this process (a local service's state, a
// schema written once for many checks): made on first use, removed as the
// process ends.
const std::filesystem::path& pastaDoProcesso();

// The tests' certificates (the local servers' CA and leaves, the issuers' PKCS#12
// files, the dated, forged and authorities' ones) are made once per ctest run, by a
// setup of the run folder's fixture (`orvane-certificados-teste`), in
// <ORVANE_TEST_DIR>/certificados: one folder per set, the whole folder renamed into
// place when every set is made. Each set's accessor reads its folder there; a test
// program started by hand (no such folder) makes its own once per process.
struct ConjuntoDeCertificados {
  std::filesystem::path pasta;  // empty: the caller makes the set in a folder of its process
  bool feito = false;           // the set is in `pasta` already: read it, write nothing there
};
// The folder of the set `nome`: the run's, made; else, in the fixture's program, the
// folder to make it in; else none.
ConjuntoDeCertificados conjuntoDeCertificados(const std::string& nome);
// The fixture's program: from now on the sets are made in <pasta>/<set>.
void fazerCertificadosEm(const std::filesystem::path& pasta);

// The database's number of an open attachment (CURRENT_CONNECTION).
std::int64_t anexoDe(platform::db::Connection& c);
// Waits until the attachment `anexo` of the database `banco` is in the middle
// of a write (a statement other than a plain query, or a query WITH LOCK, that
// has not ended: one waiting for a row another transaction holds), instead of
// guessing how long another thread takes to get there. False only after
// `segundos` (a hung test).
bool esperarEscritaPendente(const platform::db::ConnectionSettings& banco, std::int64_t anexo, int segundos = 120);
// Waits until `condicao` holds, looking again every few milliseconds; false only
// after `segundos` (a hung test).
bool esperarAte(const std::function<bool()>& condicao, int segundos = 120);

// The template database built once per run from the schema scripts.
std::filesystem::path templatePath();
// True when the tests run against the Firebird server (ORVANE_TEST_DB=server).
bool useServer();
// A private copy of the template, for a test that writes.
std::filesystem::path freshCopy(const std::string& name);
// A private copy of another database of the run (one a fixture filled once).
std::filesystem::path copyOf(const std::filesystem::path& source, const std::string& name);
// Removes a copy now, once its test has closed it: a program's tests otherwise
// keep one file of the template's size each until the program ends.
void discardCopy(const std::filesystem::path& copy);
// An empty database file (no schema).
std::filesystem::path emptyDatabase(const std::string& name);
// Settings that reach `file` embedded or through the server, as the run asks.
platform::db::ConnectionSettings settingsFor(const std::filesystem::path& file);
// As settingsFor, for another workstation a test watches with
// esperarEscritaPendente: its transactions wait for a held row as long as the
// watcher looks (settingsFor's second would end the wait, with a conflict,
// before a loaded machine's watcher sees it).
platform::db::ConnectionSettings settingsQueEsperam(const std::filesystem::path& file);
// The server's SYSDBA password (from /etc/firebird/3.0/SYSDBA.password).
std::string serverPassword();
// A port of 127.0.0.1 nobody listens on at this moment (for a server to take).
int freeLocalPort();
// A port of 127.0.0.1 where a connection is refused for as long as this process
// runs: this process holds it bound and never listens, so no other test program
// running alongside can take it meanwhile.
int closedLocalPort();
// The MariaDB test account that scripts/services creates on 127.0.0.1:3306
// (its password from the services folder), on `database` ("" for none). The
// account may create and drop the databases named orvane_test*.
platform::db::WebConnectionSettings webTestSettings(const std::string& database);
// Gives an existing table the columns a fixture needs that it lacks: each
// definition ("nmproduto VARCHAR(100)") whose column the table does not have
// is added. For tables the schema creates with only some of their columns.
void addMissingColumns(platform::db::Connection& c, const std::string& table,
                       const std::vector<std::string>& definitions);

// The company's accountant with the accounting firm's e-mail and the codes
// of the SPED openings (IND_PERFIL "A", IND_ATIV "1" and the EFD-Contribuições
// indicator "2"): what the SPED files refuse to go without, for a test whose
// company does not set its own.
void contadorDaEmpresa(platform::db::Connection& c, std::int64_t cdempresa = 1);

// Runs the statements (";"-separated, none of them a PSQL block) in one
// transaction under the balance service's mark: rows with balances the
// database refuses from anyone but the service (database/12_titles.sql,
// 15_bank.sql), for a test of what reads them. The test is then one whose
// balances were made by hand (saldosFeitosAMao).
void comMarcaDeSaldos(platform::db::Connection& c, const std::string& statements, const platform::db::Params& p = {});
// The same under the stock writers' mark: products with a stock, available
// quantities or stock value, or lots with balances, set by hand, which the
// database refuses from anyone but the stock module
// (database/05_stock_moves.sql), for a fixture that needs a balance without
// the moves that made it.
void comMarcaDeEstoque(platform::db::Connection& c, const std::string& statements,
                       const platform::db::Params& p = {});
// One statement without parameters wrapped to run under that mark, for the
// fixtures that write through their own helpers.
std::string comEstoque(const std::string& sql);

// Checks run on a test's database as its session ends, while it is still the
// process's session (TestSession's destructor, the screens' SessionFixture
// before it closes its session): a test binary installs them once, at start
// (the finance tests check the balances there).
void aoEncerrarSessao(std::function<void()> conferencia);
void conferirAoEncerrar();
// Whether the session's test wrote balances by hand (comMarcaDeSaldos): its
// database holds on purpose what the balance check would report. Cleared as
// the session ends.
bool saldosFeitosAMao();

// The person, scripted: answers are taken in order; every message is kept.
class ScriptedInteraction : public core::Interaction, public core::TextWithDefault, public core::FolderFromStart {
 public:
  struct Message {
    core::MessageKind kind;
    std::string text;
    core::Buttons buttons;
    std::string caption;
    std::string details;  // what the "Detalhes" button shows; empty: no button
  };

  void answer(core::Button b) { answers_.push_back(b); }
  // Runs `step` once, before the answer, when a message containing `fragment` is
  // shown: what happens elsewhere (another workstation) while the person reads it.
  void onMessage(std::string fragment, std::function<void()> step) {
    steps_.emplace_back(std::move(fragment), std::move(step));
  }
  // As onMessage, for the text of a progress step: what happens elsewhere while
  // the person watches a run go row by row.
  void onProgressStep(std::string fragment, std::function<void()> step) {
    progressSteps_.emplace_back(std::move(fragment), std::move(step));
  }
  void answerText(std::string s) { texts_.push_back(std::move(s)); }
  void answerPath(std::filesystem::path p) { paths_.push_back(std::move(p)); }
  // The files chosen together in the next dialog of several files.
  void answerPaths(std::vector<std::filesystem::path> p) { pathGroups_.push_back(std::move(p)); }
  const std::vector<Message>& messages() const { return messages_; }
  const std::vector<std::string>& shownTexts() const { return shown_; }
  // The prompts of the texts asked, in order.
  const std::vector<std::string>& prompts() const { return prompts_; }
  // The texts the boxes started with, in order (askTextFrom).
  const std::vector<std::string>& textDefaults() const { return defaults_; }
  // The names the save dialogs offered, in order.
  const std::vector<std::string>& suggestedNames() const { return suggested_; }
  // The folders the folder dialogs opened at, in order (empty: the dialog's own).
  const std::vector<std::filesystem::path>& folderStarts() const { return folderStarts_; }
  void clear() {
    messages_.clear();
    shown_.clear();
    prompts_.clear();
    defaults_.clear();
    folderStarts_.clear();
  }
  // Drops the answers, texts and paths scripted and not yet asked for.
  void forgetAnswers() {
    answers_.clear();
    texts_.clear();
    paths_.clear();
    pathGroups_.clear();
  }
  // Drops the steps of `onMessage` whose message never came.
  void forgetSteps() { steps_.clear(), progressSteps_.clear(); }

  core::Button ask(core::MessageKind kind, std::string_view text, core::Buttons buttons,
                   std::string_view caption) override;
  core::Button askWithDetails(core::MessageKind kind, std::string_view text, std::string_view details,
                              core::Buttons buttons, std::string_view caption) override;
  void showText(std::string_view text, std::string_view title) override { shown_.emplace_back(text); }
  std::optional<std::filesystem::path> chooseOpenFile(std::string_view, std::string_view) override { return nextPath(); }
  std::vector<std::filesystem::path> chooseOpenFiles(std::string_view title, std::string_view filter) override {
    if (pathGroups_.empty()) return Interaction::chooseOpenFiles(title, filter);
    std::vector<std::filesystem::path> r = std::move(pathGroups_.front());
    pathGroups_.pop_front();
    return r;
  }
  std::optional<std::filesystem::path> chooseSaveFile(std::string_view, std::string_view,
                                                      std::string_view suggestedName) override {
    suggested_.emplace_back(suggestedName);
    return nextPath();
  }
  std::optional<std::filesystem::path> chooseFolder(std::string_view title) override { return chooseFolderFrom(title, {}); }
  std::optional<std::filesystem::path> chooseFolderFrom(std::string_view, const std::filesystem::path& start) override {
    folderStarts_.push_back(start);
    return nextPath();
  }
  std::optional<std::string> askText(std::string_view, std::string_view, bool) override;
  // As askText; the text the box started with is kept (textDefaults).
  std::optional<std::string> askTextFrom(std::string_view title, std::string_view prompt,
                                         std::string_view initial) override {
    defaults_.emplace_back(initial);
    return askText(title, prompt, false);
  }
  // A progress window as the person saw it: its title, how often its bars
  // moved or changed text, the texts its steps showed, and whether it was closed.
  struct ProgressSeen {
    std::string title;
    int updates = 0;
    std::vector<std::string> texts;
    bool closed = false;
    std::vector<std::pair<int, std::string>> fixedPitch;  // bar and font asked for
  };
  std::unique_ptr<core::Progress> startProgress(std::string_view title, int) override {
    ++progressWindows_;
    auto seen = std::make_shared<ProgressSeen>();
    seen->title = std::string(title);
    progresses_.push_back(seen);
    return std::make_unique<RecordedProgress>(std::move(seen), this);
  }
  int progressWindows() const { return progressWindows_; }
  // Every progress window opened, in order.
  std::vector<ProgressSeen> progresses() const {
    std::vector<ProgressSeen> r;
    for (const auto& p : progresses_) r.push_back(*p);
    return r;
  }

 private:
  std::optional<std::filesystem::path> nextPath();
  std::deque<core::Button> answers_;
  std::vector<std::pair<std::string, std::function<void()>>> steps_;
  std::vector<std::pair<std::string, std::function<void()>>> progressSteps_;
  void runProgressStep(std::string_view text) {
    for (auto it = progressSteps_.begin(); it != progressSteps_.end(); ++it)
      if (text.find(it->first) != std::string_view::npos) {
        std::function<void()> step = std::move(it->second);
        progressSteps_.erase(it);
        step();
        return;
      }
  }
  std::deque<std::string> texts_;
  std::deque<std::filesystem::path> paths_;
  std::deque<std::vector<std::filesystem::path>> pathGroups_;
  std::vector<Message> messages_;
  std::vector<std::string> shown_;
  std::vector<std::string> prompts_;
  std::vector<std::string> defaults_;
  std::vector<std::string> suggested_;
  std::vector<std::filesystem::path> folderStarts_;
  int progressWindows_ = 0;
  struct RecordedProgress final : core::Progress {
    RecordedProgress(std::shared_ptr<ProgressSeen> s, ScriptedInteraction* p) : seen(std::move(s)), person(p) {}
    ~RecordedProgress() override { seen->closed = true; }
    void setMax(int, double) override {}
    void setPosition(int, double) override { ++seen->updates; }
    void setText(int, std::string_view t) override { ++seen->updates, seen->texts.emplace_back(t); }
    void step(int, std::string_view t) override {
      ++seen->updates, seen->texts.emplace_back(t);
      person->runProgressStep(t);
    }
    void setFixedPitch(int bar, std::string_view family) override { seen->fixedPitch.emplace_back(bar, family); }
    std::shared_ptr<ProgressSeen> seen;
    ScriptedInteraction* person;
  };
  std::vector<std::shared_ptr<ProgressSeen>> progresses_;
};

}  // namespace orvane::testkit
