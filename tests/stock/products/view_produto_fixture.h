#pragma once
// The product form offscreen: the stock screens' session with the main data
// module's lookup lists, the person's searches scripted, and helpers that
// type into the form's row and read what the form shows.
#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "core/text.h"

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "stock/products/controller/frm_produto.h"
#include "stock/products/view/produto.h"
#include "tests/stock/requisitions/view_fixture.h"
#include "tests/ui/fixture.h"

namespace orvane::stock::teste {

// A main window that runs the actions it has; the records its openers are
// asked to open are kept.
class JanelaProdutoTeste : public QWidget, public app::JanelaPrincipal {
 public:
  std::set<std::string> acoes;
  std::vector<std::string> abertos;
  bool acaoDisponivel(std::string_view a) const override { return acoes.count(core::lowerAscii(a)) > 0; }
  bool executarAcao(std::string_view) override { return true; }
  std::string formularioAtual() const override { return {}; }
  // Every word of `palavras` opens into `abertos` ("saida 7"); the openers
  // that stood before come back when the window goes.
  void abrirEm(const std::vector<std::string>& palavras) {
    for (const std::string& p : palavras) {
      const auto* o = app::ActionCatalogue::instance().opener(p);
      antigos_[p] = o ? *o : app::ActionCatalogue::Opener{};
      if (const auto w = app::PalavraDaTabela(p)) acoes.insert(core::lowerAscii(w->acao));
      app::registerOpener(p, [this, p](std::int64_t cd) { abertos.push_back(p + " " + std::to_string(cd)); });
    }
  }
  ~JanelaProdutoTeste() override {
    for (auto& [p, o] : antigos_) app::registerOpener(p, o);
  }

 private:
  std::map<std::string, app::ActionCatalogue::Opener> antigos_;
};

class TelaProduto : public TelaEstoque {
 protected:
  void SetUp() override {
    TelaEstoque::SetUp();
    dtm.confire.open(conn.settings());
    persistence::setDtmmain(&dtm);
    ui::setPesquisas(&busca);
    exec("update grupo set boproduto='S' where cdempresa=1 and cdgrupo=1");
  }
  void TearDown() override {
    form.reset();
    janela.reset();
    ui::setPesquisas(nullptr);
    persistence::setDtmmain(nullptr);
    TelaEstoque::TearDown();
  }
  view::TfrmProduto& abrirForm(QWidget* janela = nullptr) {
    form = std::make_unique<view::TfrmProduto>(janela);
    form->resize(1200, 800);
    form->show();
    return *form;
  }
  db::Dataset& qry() { return form->qry(); }
  void por(const char* campo, const std::string& v) { qry().field(campo).setAsString(v); }
  std::string campo(const char* c) {
    return qry().field(c).isNull() ? std::string() : qry().field(c).asString();
  }
  // A product type of its own code with these flags "S" and every other "N".
  std::int32_t tipo(const std::map<std::string, std::string>& flags) {
    const std::int32_t cd = ++ultimoTipo_;
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto) values (1, :c, 'TIPO')", {{"c", cd}});
    for (const LinhaTipoFlag& f : flagsTipo())
      exec("update tpproduto set " + f + "=:v where cdempresa=1 and cdtpproduto=:c",
           {{"v", flags.count(f) ? flags.at(f) : std::string("N")}, {"c", cd}});
    return cd;
  }
  using LinhaTipoFlag = std::string;
  static std::vector<std::string> flagsTipo() {
    std::vector<std::string> v;
    for (const persistence::Column* c : TTPProduto::Meta().columns())
      if (c->name().rfind("bo", 0) == 0) v.push_back(c->name());
    return v;
  }
  // Whether the form shows the control, page or action of that name.
  bool mostrado(const std::string& nome) {
    if (QAction* a = form->findChild<QAction*>(QString::fromStdString(nome))) return a->isVisible();
    QWidget* w = form->findChild<QWidget*>(QString::fromStdString(nome));
    if (!w) {
      ADD_FAILURE() << "no control " << nome;
      return false;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
      const int i = tabs->indexOf(w);
      if (i >= 0) return tabs->isTabVisible(i);
    }
    return !w->isHidden();
  }

  // The main window the form opens records through (made on first use).
  JanelaProdutoTeste& janelaTeste() {
    if (!janela) janela = std::make_unique<JanelaProdutoTeste>();
    return *janela;
  }

  persistence::Tdtmmain dtm;
  uitest::ScriptedPesquisas busca;
  std::unique_ptr<JanelaProdutoTeste> janela;
  std::unique_ptr<view::TfrmProduto> form;
  std::int32_t ultimoTipo_ = 100;
};

}  // namespace orvane::stock::teste
