#include "finance/titles/instalments/view/campos_plano.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "reports/menu/view/menu_relat.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::finance::view::formplano {

namespace db = platform::db;
namespace widgets = platform::widgets;
using core::Currency;
using persistence::session;

bool nulo(const db::Dataset& ds, const char* c) { return db::campoVazio(ds, c); }
std::int64_t inteiro(const db::Dataset& ds, const char* c) { return nulo(ds, c) ? 0 : ds.field(c).asInt64(); }
Currency valor(const db::Dataset& ds, const char* c) { return nulo(ds, c) ? Currency() : ds.field(c).asCurrency(); }
std::string texto(const db::Dataset& ds, const char* c) {
  return nulo(ds, c) ? std::string() : core::trimRight(ds.field(c).asString());
}
Currency soma(db::Dataset& ds, const char* c) {
  Currency s;
  db::DatasetPositionGuard g(ds);
  for (ds.first(); !ds.eof(); ds.next()) s += valor(ds, c);
  return s;
}

QAction* acaoBarra(QWidget* form, QToolBar* tb, const char* nome, const char* texto, const char* atalho, int tag,
                   std::function<void()> fazer) {
  auto* a = new QAction(QString::fromUtf8(texto), form);
  a->setObjectName(nome);
  a->setProperty("tag", tag);
  if (atalho) a->setShortcut(QKeySequence(QString::fromLatin1(atalho)));
  form->addAction(a);
  tb->addAction(a);
  QObject::connect(a, &QAction::triggered, form, [form, fazer] { ui::view::acao(form, fazer); });
  return a;
}

QAction* botaoImprimir(QWidget* form, QToolBar* tb, std::vector<EntradaMenu> entradas, std::int32_t cdform,
                       const std::string& tabela, db::Query& dados) {
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(form, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  tb->addAction(imprimir);
  if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(imprimir))) b->setPopupMode(QToolButton::InstantPopup);
  for (EntradaMenu& e : entradas) {
    QAction* a = imprimir->menu()->addAction(QString::fromUtf8(e.texto));
    a->setObjectName(QString::fromLatin1(e.nome));
    QObject::connect(a, &QAction::triggered, form, [form, fazer = std::move(e.fazer)] { ui::view::acao(form, fazer); });
  }
  reports::view::TDTModuleMenuRelat::NomearDados(form, "qry", dados);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, cdform, tabela, &dados);
  return imprimir;
}

widgets::DataGrid* grade(QWidget* form, QWidget* pagina, QVBoxLayout* layout, db::Query& mestre, db::Query& q,
                         const char* nome, std::vector<widgets::Column> cols, const char* titulo) {
  auto* g = new widgets::DataGrid(q, pagina);
  g->setObjectName(nome);
  g->setInteraction(&session().interaction());
  g->setColumns(std::move(cols));
  g->setFooterVisible(true);
  auto* barra = new QHBoxLayout;
  if (titulo) {
    auto* rotulo = new QLabel(QString::fromUtf8(titulo), pagina);
    rotulo->setObjectName(QString::fromUtf8(nome) + "Titulo");
    barra->addWidget(rotulo);
  }
  QToolBar* nav = ui::view::Navegador(*g, pagina, QString::fromUtf8(nome) + "Navigator");
  ui::view::registro::acoesDetalhe(nav, (std::string("act") + nome).c_str(), mestre, q, form);
  barra->addWidget(nav);
  barra->addStretch();
  layout->addLayout(barra);
  layout->addWidget(g, 1);
  return g;
}

QWidget* nivelBusca(db::Dataset& ds, const char* nome, const std::string& tabela, int natureza, QWidget* pai) {
  auto* e = new widgets::DbButtonEdit(ds, nome, pai);
  e->setObjectName(nome);
  QObject::connect(e, &widgets::DbButtonEdit::searchRequested, e, [e, &ds, nome, tabela, natureza] {
    if (!ds.editing() || e->isReadOnly()) return;
    ui::view::acao(e->window(),
                   [&ds, nome, tabela, natureza] { ui::TRegistro::ButtonEdit(ds, tabela, nome, false, natureza); });
  });
  return e;
}

QWidget* comNome(QWidget* pai, QWidget* codigo, QWidget* nome) {
  auto* w = new QWidget(pai);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  codigo->setParent(w);
  nome->setParent(w);
  nome->setProperty("tag", 98);
  l->addWidget(codigo, 1);
  l->addWidget(nome, 2);
  return w;
}

void mostrarPar(QWidget* campo, bool visivel) {
  campo->setVisible(visivel);
  if (QWidget* pai = campo->parentWidget())
    for (QLabel* l : pai->findChildren<QLabel*>())
      if (l->buddy() == campo) l->setVisible(visivel);
}

widgets::Column somenteLeitura(widgets::Column c) {
  c.readOnly = true;
  return c;
}

widgets::Column somada(widgets::Column c) {
  c.footer = widgets::Summary::Sum;
  c.mask = "###,###,##0.00";
  return c;
}

void regraNivel(bool& validar, db::Dataset& ds, const std::string& campoNivel, const std::string& t,
                const std::string& cc, const std::string& cn, const std::string& ex) {
  ds.onValidate(campoNivel, [&validar, &ds, campoNivel, t, cc, cn, ex](db::Field& f) {
    if (!validar) return;
    const std::string n = f.isNull() ? std::string() : core::trimBlanks(f.asString());
    SemValidar s(validar);
    if (n.empty()) {
      ds.field(cc).setNull();
      if (ds.hasField(cn)) ds.field(cn).setNull();
      return;
    }
    const std::int64_t cd = persistence::XRegistro::StrToCode(t, n, "nunivel");
    if (cd <= 0) throw core::ValidationError("Código " + n + " inexistente na tabela " + ex, campoNivel);
    ds.field(cc).setInt64(cd);
    if (ds.hasField(cn))
      ds.field(cn).setString(core::trimRight(persistence::TGetSQL::getStr(
          "select nm" + t + " from " + t + " where cdempresa=:e and cd" + t + "=:c",
          {{"e", session().cdempresa()}, {"c", cd}})));
  });
}

void abrirDetalhes(const std::vector<db::Query*>& detalhes, const char* parametro, std::int64_t codigo) {
  for (db::Query* q : detalhes) {
    if (q->active() && q->hasPendingChanges()) continue;
    q->close();
    q->setCachedUpdates(true);
    q->setParam("CDEMPRESA", session().cdempresa());
    q->setParam(parametro, codigo);
    q->open();
  }
}

}  // namespace orvane::finance::view::formplano
