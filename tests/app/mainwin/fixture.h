#pragma once
// The main window on a private copy of the template database, after a real
// login through the start-up's connection and login loop. The person is
// scripted; the forms of modules that are not built yet are test forms
// registered as those modules will register theirs.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "session/classe/catalogo.h"
#include "app/classe/conectar.h"
#include "app/modulos.h"
#include "session/classe/formulario.h"
#include "app/classe/login.h"
#include "session/classe/sessao.h"
#include "session/classe/versao.h"
#include "app/registro.h"
#include "session/view/formularios.h"
#include "app/view/mainwindow.h"
#include "persistence/classe/conexaoclientserver.h"
#include "persistence/model/main.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "platform/widgets/actionlist.h"
#include "platform/widgets/panelbar.h"
#include "tests/support/testkit.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::mainwintest {

inline const std::string kChave = "orvane_mainwin_test_" + std::to_string(::getpid());
inline constexpr const char* kSenhaAdmin = "teste-admin";

// The idle timer counts its restarts (the clock).
struct ContadorTimer : app::IdleTimer {
  int reinicios = 0;
  void configure(bool, std::int64_t) override {}
  void restart() override { ++reinicios; }
  bool enabled() const override { return true; }
  std::int64_t intervalMs() const override { return 0; }
};

// What the person types into the login form, one attempt after the other.
struct Telas : app::TelasInicio {
  std::deque<std::function<std::int64_t(app::TSessao&)>> logins;
  std::int64_t login(app::TSessao& s) override {
    if (logins.empty()) return 0;  // the person cancels
    auto f = logins.front();
    logins.pop_front();
    return f(s);
  }
  bool configurar(app::TSessao&) override { return false; }
};

// A record controller over a memory table: the state of its row, cancelled on request.
class RegistroMemoria : public app::RegistroFormulario {
 public:
  explicit RegistroMemoria(platform::db::Dataset& ds) : ds_(ds) {}
  platform::db::Dataset::State Status_cds() const override { return ds_.state(); }
  bool Cancelar(bool) override {
    ++cancelamentos;
    ds_.cancel();
    return true;
  }
  // Posts the row, or shows `recusa` and keeps it when one is set.
  bool Salvar() override {
    ++salvamentos;
    if (!recusa.empty()) {
      if (person) person->error(recusa);
      return false;
    }
    ds_.post();
    return true;
  }
  int cancelamentos = 0;
  int salvamentos = 0;
  std::string recusa;
  core::Interaction* person = nullptr;

 private:
  platform::db::Dataset& ds_;
};

// A module form: named "frm" + word, with a record controller over a memory
// table when it edits records, and the codes it was asked to open.
class FormTeste : public QWidget, public app::FormularioModulo {
 public:
  FormTeste(QWidget* owner, const std::string& nome, bool edita) : QWidget(owner), registro_(ds), edita_(edita) {
    setObjectName(QString::fromStdString(nome));
    setWindowTitle(QString::fromStdString(nome));
    ds.defineFields({platform::db::FieldDef::of("codigo", platform::db::FieldType::BigInt)});
    ds.open();
  }
  app::RegistroFormulario* registro() override { return edita_ ? &registro_ : nullptr; }
  void Abrir(std::int64_t codigo) { abertos.push_back(codigo); }

  platform::db::Dataset ds;
  RegistroMemoria registro_;
  std::vector<std::int64_t> abertos;

 private:
  bool edita_;
};

// The main-window entries that open no window of the program, and why.
inline const std::map<std::string, const char*> kSemJanela = {
    {"actfechar", "closes the form in front"},
    {"actlogoff", "ends the session"},
    {"actlogin", "the login after a logoff"},
    {"actsair", "closes the program"},
    {"actsetcomando", "puts the focus in the command box"},
    {"actatualizardadossessao", "reads the session's data again"},
    {"actsuporteremotot", "starts the remote support program"},
    {"actanydesk", "starts the remote support program"},
    {"acthoptodesk", "starts the remote support program"},
    {"actchat", "opens the support chat in the browser"},
    {"actdownload", "downloads the new version from the site"},
    {"actverificarversao", "asks the site for the newest version"},
    // Processes that show something only when there is something to do.
    {"actprocessarapontamentonuvem", "syncs the shop-floor app's appointments when the company uses it"},
    {"actimportacaopavo", "imports the orders waiting in the sales app's table, when there are any"},
    {"actgerartriggerupdate", "writes the audit trigger scripts into the folder the person chooses"},
};

// A report the forms would show in the preview is noted instead, by its title.
class SemVisualizacao : public platform::report::Previewer {
 public:
  std::vector<std::string> vistos;
  void preview(const platform::report::Document&, const platform::report::PreviewOptions& o) override {
    vistos.push_back(o.title.empty() ? "(sem título)" : o.title);
  }
};

std::filesystem::path pastaConfiguracao();

class JanelaFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Logs in with the loop (ADMINISTRADOR unless another login is given) and
  // creates and shows the main window.
  void abrirJanela(const std::string& login = "ADMINISTRADOR", const std::string& senha = kSenhaAdmin);
  void entrarComo(const std::string& login, const std::string& senha);
  // Registers a test form for the module action; `edita`: it has a record controller.
  void registrarForm(const std::string& acao, bool edita = true);
  FormTeste* form(const std::string& acao) const;
  int criados(const std::string& acao) const;
  // Every company module switch on (or off) in the database, read at the next login.
  void chaves(bool ligadas);
  std::int64_t count(const std::string& sql);
  std::int64_t linhasUso() { return count("select count(*) from zvaction"); }
  // The buttons on the toolbar of open forms.
  std::vector<QToolButton*> botoes() const;
  void executar(const char* acao) { janela->acao(acao)->trigger(); }

  std::filesystem::path file;
  std::string ini;
  testkit::ScriptedInteraction person;
  ContadorTimer timer;
  Telas telas;
  std::unique_ptr<persistence::Tdtmmain> dtm;
  std::unique_ptr<app::TSessao> sessao;
  std::unique_ptr<app::view::Tfrmmain> janela;
  std::map<std::string, int> criados_;
};

// The sweeps over the main window's entries: every company switch on, the
// program's own forms registered, the dialogs run through `D` (which notes and
// closes them), the reports noted instead of shown.
template <class D>
class VarreduraFixture : public JanelaFixture {
 protected:
  void SetUp() override {
    JanelaFixture::SetUp();
    chaves(true);
    app::registerAllForms();
    ui::view::setExecucaoDialogo(&dialogos);
    platform::report::setPreviewer(&relatorios);
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    platform::report::setPreviewer(nullptr);
    JanelaFixture::TearDown();
  }

  // Closes the windows an entry opened beside the main window, then its forms.
  void fecharAbertas(std::vector<QPointer<QWidget>>& novas) {
    for (QPointer<QWidget>& w : novas)
      if (w) {
        w->close();
        if (w) delete w.data();
      }
    janela->main.FecharTodosForms();
    QApplication::processEvents();
  }

  D dialogos;
  SemVisualizacao relatorios;
};

}  // namespace orvane::mainwintest
