#pragma once
// The test kit of the record forms: a real session on a private copy of the
// template database, the scripted person, a surface of named controls standing
// for a form, and the person's choices in the searches.
#include <gtest/gtest.h>

#include <filesystem>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/classe/sessao.h"
#include "session/orm/usuario.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/db/script.h"
#include "platform/db/webdb.h"
#include "platform/widgets/formsurface.h"
#include "tests/support/testkit.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::uitest {

namespace widgets = platform::widgets;

// A form as the controller sees it: named controls with kind, tag and state.
class FakeSurface : public widgets::FormSurface {
 public:
  struct Control {
    std::string name;
    widgets::ControlKind kind = widgets::ControlKind::Other;
    int tag = 0;
    bool enabled = true;
    bool visible = true;
    bool readOnly = false;
    std::string text;
    widgets::Color color;
  };

  Control& add(const std::string& name, widgets::ControlKind kind, int tag = 0) {
    Control c;
    c.name = name;
    c.kind = kind;
    c.tag = tag;
    controls_.push_back(std::move(c));
    return controls_.back();
  }
  Control& action(const std::string& name, int tag = 0) { return add(name, widgets::ControlKind::Action, tag); }
  Control& at(std::string_view name) {
    for (Control& c : controls_)
      if (core::equalsIgnoreCase(c.name, name)) return c;
    throw std::out_of_range("no control " + std::string(name));
  }
  const Control& at(std::string_view name) const { return const_cast<FakeSurface*>(this)->at(name); }
  std::string focused;

  std::vector<std::string> controls(std::optional<int> tag = {}) const override {
    std::vector<std::string> out;
    for (const Control& c : controls_)
      if (!tag || c.tag == *tag) out.push_back(c.name);
    return out;
  }
  bool has(std::string_view name) const override {
    for (const Control& c : controls_)
      if (core::equalsIgnoreCase(c.name, name)) return true;
    return false;
  }
  widgets::ControlKind kind(std::string_view name) const override { return at(name).kind; }
  int tag(std::string_view name) const override { return at(name).tag; }
  bool isEnabled(std::string_view name) const override { return at(name).enabled; }
  bool isVisible(std::string_view name) const override { return at(name).visible; }
  void setEnabled(std::string_view name, bool enabled) override { at(name).enabled = enabled; }
  void setVisible(std::string_view name, bool visible) override { at(name).visible = visible; }
  void setReadOnly(std::string_view name, bool readOnly) override { at(name).readOnly = readOnly; }
  void setFocus(std::string_view name) override { focused = at(name).name; }
  void setColor(std::string_view name, widgets::Color color) override { at(name).color = color; }
  std::string text(std::string_view name) const override { return at(name).text; }
  void setText(std::string_view name, std::string_view text) override { at(name).text = std::string(text); }

 private:
  std::deque<Control> controls_;
};

// The person's choices in the searches, in order; every call is kept.
class ScriptedPesquisas : public ui::Pesquisas {
 public:
  std::deque<std::int64_t> codigos;
  std::deque<std::string> textos;
  std::vector<std::string> chamadas;

  std::int64_t Localizar(const std::string& tabela, bool bonovo, const std::string& tblchamada) override {
    chamadas.push_back("Localizar " + tabela + " " + tblchamada);
    return proximo();
  }
  std::string LocalizarString(const std::string& tabela, bool, const std::string&) override {
    chamadas.push_back("LocalizarString " + tabela);
    return texto();
  }
  std::string LocalizarMultiSelect(const std::string& tabela, bool, const std::string&) override {
    chamadas.push_back("LocalizarMultiSelect " + tabela);
    return texto();
  }
  std::string Pesquisar(const std::string& tabela, int natureza) override {
    chamadas.push_back("Pesquisar " + tabela + " " + std::to_string(natureza));
    return texto();
  }
  std::string PesquisarSql(const std::string& tabela, const std::string& sql) override {
    chamadas.push_back("PesquisarSql " + tabela);
    return texto();
  }
  std::optional<std::int64_t> EscolherDocumento(const std::string& caption, const std::string& sql,
                                                const std::string& visao, const std::string& campo) override {
    chamadas.push_back("EscolherDocumento " + caption);
    ultimaLista = sql;
    std::int64_t c = proximo();
    if (c < 0) return std::nullopt;
    return c;
  }
  std::string ultimaLista;

 private:
  std::int64_t proximo() {
    if (codigos.empty()) return 0;
    std::int64_t c = codigos.front();
    codigos.pop_front();
    return c;
  }
  std::string texto() {
    if (textos.empty()) return {};
    std::string t = textos.front();
    textos.pop_front();
    return t;
  }
};

// A session (company 1, user 1, workstation 1) on a fresh copy of the template.
class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    file = origem.empty() ? testkit::freshCopy("ui") : testkit::copyOf(origem, "ui");
    conn.open(testkit::settingsFor(file));
    sessao = std::make_unique<app::TSessao>(conn, web, "orvane_ui_test", person);
    sessao->Tabela.Ler("", false);
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
    sessao->cdcomputadorValue = 1;
    ui::setPesquisas(&busca);
  }
  void TearDown() override {
    ui::setPesquisas(nullptr);
    testkit::conferirAoEncerrar();
    sessao.reset();
    conn.close();
    // A copy per test adds up to gigabytes over a program's tests: each goes with its test.
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  void exec(const std::string& sql, const platform::db::Params& p = {}) { conn.execute(sql, p); }
  void script(const std::string& sql) {
    platform::db::runScript(conn, sql);
    sessao->Tabela.Ler("", false);
  }
  // A script that sets products' stock as the data a test starts from: the
  // database lets only the stock module write those columns.
  void scriptComEstoque(const std::string& sql) {
    testkit::comMarcaDeEstoque(conn, sql);
    sessao->Tabela.Ler("", false);
  }
  std::int64_t getInt(const std::string& sql, const platform::db::Params& p = {}) {
    return persistence::TGetSQL::getInt(sql, p);
  }
  std::string getStr(const std::string& sql, const platform::db::Params& p = {}) {
    return persistence::TGetSQL::getStr(sql, p);
  }
  // The session user's component rights, as the login reads them: a role of
  // a group of the user with these entries (form, component, "Ativar",
  // "visivel"; a tree view's entry also names its node).
  struct Direito {
    std::string formulario, componente, ativar, visivel, descricao = {};
  };
  void direitos(const std::vector<Direito>& entradas) {
    const std::int64_t u = sessao->usuario.cdusuario;
    exec("insert into grupos (cdgrupos, nmgrupos) values (900, 'DIREITOS')");
    exec("insert into grpusu (cdusuario, cdgrupos) values (:u, 900)", {{"u", u}});
    exec("insert into papel (cdpapel, cdaplicacao, nmpapel) values (900, 1, 'DIREITOS')");
    exec("insert into grppapel (cdpapel, cdgrupos) values (900, 900)");
    std::int64_t cod = 900;
    for (const Direito& d : entradas) {
      exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values (:c, 1, :f, :n, :d)",
           {{"c", ++cod}, {"f", d.formulario}, {"n", d.componente},
            {"d", d.descricao.empty() ? d.componente : d.descricao}});
      exec("insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (:c, 900, :e, :v)",
           {{"c", cod}, {"e", d.ativar}, {"v", d.visivel}});
    }
    app::TModelUsuario::CarregarPermissoes(sessao->usuario);
  }

  // The database copied for the test: the template unless a fixture sets it before SetUp.
  std::filesystem::path origem;
  std::filesystem::path file;
  platform::db::Connection conn;
  platform::db::WebConnection web;
  testkit::ScriptedInteraction person;
  ScriptedPesquisas busca;
  std::unique_ptr<app::TSessao> sessao;
};

}  // namespace orvane::uitest
