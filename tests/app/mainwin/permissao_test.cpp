// The user's rights on a live form, one widget of each kind the rights
// know, and the saved checked state of a form's option actions.
#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/classe/permissao.h"
#include "app/orm/usuario.h"
#include "app/view/componentes.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gridheader.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "tests/app/mainwin/fixture.h"

using namespace orvane;
namespace db = orvane::platform::db;
namespace widgets = orvane::platform::widgets;

namespace {

void direito(app::TUsuario& u, const std::string& form, const std::string& componente, const std::string& ativar,
             const std::string& visivel, const std::string& desc = "") {
  u.Formulario.push_back(form);
  u.Componente.push_back(componente);
  u.comdesc.push_back(desc);
  u.Ativar.push_back(ativar);
  u.visivel.push_back(visivel);
}

// A customer form with one component of each kind the rights apply to.
struct FormCliente {
  FormCliente() {
    ds.defineFields({db::FieldDef::text("nmcliente", 100), db::FieldDef::of("dtcadastro", db::FieldType::Date),
                     db::FieldDef::of("cdcidade", db::FieldType::Integer),
                     db::FieldDef::numeric("vlcredito", 2), db::FieldDef::text("nucnpj", 20)});
    ds.open();
    ds.insert();
    ds.field("nmcliente").setString("ACME");
    ds.post();
    cidades.defineFields({db::FieldDef::of("cdcidade", db::FieldType::Integer), db::FieldDef::text("nmcidade", 60)});
    cidades.open();

    form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("frmcliente"));
    auto* l = new QVBoxLayout(form.get());
    actimprimir = new QAction(QStringLiteral("Imprimir"), form.get());
    actimprimir->setObjectName(QStringLiteral("actimprimir"));
    form->addAction(actimprimir);
    mnuopcoes = new QMenu(QStringLiteral("Opções"), form.get());
    mnuopcoes->setObjectName(QStringLiteral("mnuopcoes"));
    mniexportar = mnuopcoes->addAction(QStringLiteral("Exportar"));
    mniexportar->setObjectName(QStringLiteral("mniexportar"));
    sbmrelatorios = mnuopcoes->addMenu(QStringLiteral("Relatórios"));
    sbmrelatorios->setObjectName(QStringLiteral("sbmrelatorios"));
    sbmrelatorios->addAction(QStringLiteral("Ficha"));

    edtnome = new widgets::DbEdit(ds, "nmcliente", form.get());
    edtdtcadastro = new widgets::DbDateEdit(ds, "dtcadastro", false, form.get());
    edtvlcredito = new widgets::DbNumberEdit(ds, "vlcredito", form.get());
    edtnucnpj = new widgets::DbButtonEdit(ds, "nucnpj", form.get());
    cbxcidade = new widgets::DbLookupCombo(ds, "cdcidade", cidades, "cdcidade", "nmcidade", form.get());
    cbxcidade->setObjectName(QStringLiteral("cbxcidade"));
    lblnome = new QLabel(QStringLiteral("Nome"), form.get());
    lblnome->setObjectName(QStringLiteral("lblnome"));
    btnok = new QPushButton(QStringLiteral("Ok"), form.get());
    btnok->setObjectName(QStringLiteral("btnok"));
    sbtbusca = new QToolButton(form.get());
    sbtbusca->setObjectName(QStringLiteral("sbtbusca"));
    gbxendereco = new QGroupBox(QStringLiteral("Endereço"), form.get());
    gbxendereco->setObjectName(QStringLiteral("gbxendereco"));
    pnlrodape = new QFrame(form.get());
    pnlrodape->setObjectName(QStringLiteral("pnlrodape"));
    stbstatus = new QStatusBar(form.get());
    stbstatus->setObjectName(QStringLiteral("stbstatus"));

    pgc = new QTabWidget(form.get());
    pgc->setObjectName(QStringLiteral("pgc"));
    tbsgeral = new QWidget;
    tbsgeral->setObjectName(QStringLiteral("tbsgeral"));
    tbsfinanceiro = new QWidget;
    tbsfinanceiro->setObjectName(QStringLiteral("tbsfinanceiro"));
    pgc->addTab(tbsgeral, QStringLiteral("Geral"));
    pgc->addTab(tbsfinanceiro, QStringLiteral("Financeiro"));

    grd = new widgets::DataGrid(ds, tbsgeral);
    grd->setObjectName(QStringLiteral("grd"));
    widgets::Column nome, credito;
    nome.field = "nmcliente";
    nome.name = "tbvnmcliente";
    credito.field = "vlcredito";
    credito.name = "tbvvlcredito";
    grd->setColumns({nome, credito});

    trv = new QTreeWidget(form.get());
    trv->setObjectName(QStringLiteral("trv"));
    auto* vendas = new QTreeWidgetItem(trv, {QStringLiteral("Vendas")});
    new QTreeWidgetItem(vendas, {QStringLiteral("Vendas por Cliente")});
    new QTreeWidgetItem(vendas, {QStringLiteral("Títulos em Aberto")});

    for (QWidget* w : std::initializer_list<QWidget*>{edtnome, edtdtcadastro, edtvlcredito, edtnucnpj, cbxcidade,
                                                      lblnome, btnok, sbtbusca, gbxendereco, pnlrodape, pgc, trv,
                                                      stbstatus})
      l->addWidget(w);
  }

  bool coluna(const char* chave, bool editavel) const {
    const int c = grd->model().columnOf(chave);
    if (editavel) return grd->model().flags(grd->model().index(0, c)) & Qt::ItemIsEditable;
    return !grd->header()->isSectionHidden(c);
  }
  std::vector<std::string> nos() const {
    std::vector<std::string> out;
    for (QTreeWidgetItemIterator it(trv); *it; ++it) out.push_back((*it)->text(0).toStdString());
    return out;
  }

  db::Dataset ds, cidades;
  std::unique_ptr<QWidget> form;
  QAction *actimprimir, *mniexportar;
  QMenu *mnuopcoes, *sbmrelatorios;
  QLineEdit *edtnome, *edtvlcredito, *edtnucnpj;
  QDateTimeEdit* edtdtcadastro;
  QComboBox* cbxcidade;
  QLabel* lblnome;
  QPushButton* btnok;
  QToolButton* sbtbusca;
  QGroupBox* gbxendereco;
  QFrame* pnlrodape;
  QStatusBar* stbstatus;
  QTabWidget* pgc;
  QWidget *tbsgeral, *tbsfinanceiro;
  widgets::DataGrid* grd;
  QTreeWidget* trv;
};

// What the person sees of one component: whether it can be used and whether it
// is shown.
struct Componente {
  const char* nome;
  std::function<bool(const FormCliente&)> usavel;
  std::function<bool(const FormCliente&)> mostrado;
  bool ativarConta = true;  // labels only show and hide
};

Componente widget(const char* nome, std::function<QWidget*(const FormCliente&)> w, bool ativarConta = true) {
  return {nome, [w](const FormCliente& f) { return w(f)->isEnabled(); },
          [w](const FormCliente& f) { return w(f)->isVisibleTo(f.form.get()); }, ativarConta};
}

std::vector<Componente> componentes() {
  return {
      {"actimprimir", [](const FormCliente& f) { return f.actimprimir->isEnabled(); },
       [](const FormCliente& f) { return f.actimprimir->isVisible(); }},
      {"mniexportar", [](const FormCliente& f) { return f.mniexportar->isEnabled(); },
       [](const FormCliente& f) { return f.mniexportar->isVisible(); }},
      {"sbmrelatorios", [](const FormCliente& f) { return f.sbmrelatorios->menuAction()->isEnabled(); },
       [](const FormCliente& f) { return f.sbmrelatorios->menuAction()->isVisible(); }},
      {"tbsfinanceiro", [](const FormCliente& f) { return f.pgc->isTabEnabled(1); },
       [](const FormCliente& f) { return f.pgc->isTabVisible(1); }},
      {"tbvvlcredito", [](const FormCliente& f) { return f.coluna("tbvvlcredito", true); },
       [](const FormCliente& f) { return f.coluna("tbvvlcredito", false); }},
      widget("edtnmcliente", [](const FormCliente& f) { return f.edtnome; }),
      widget("edtdtcadastro", [](const FormCliente& f) { return f.edtdtcadastro; }),
      widget("edtvlcredito", [](const FormCliente& f) { return f.edtvlcredito; }),
      widget("edtnucnpj", [](const FormCliente& f) { return f.edtnucnpj; }),
      widget("cbxcidade", [](const FormCliente& f) { return f.cbxcidade; }),
      widget("lblnome", [](const FormCliente& f) { return f.lblnome; }, false),
      widget("btnok", [](const FormCliente& f) { return f.btnok; }),
      widget("sbtbusca", [](const FormCliente& f) { return f.sbtbusca; }),
      widget("gbxendereco", [](const FormCliente& f) { return f.gbxendereco; }),
      widget("pnlrodape", [](const FormCliente& f) { return f.pnlrodape; }),
      widget("stbstatus", [](const FormCliente& f) { return f.stbstatus; }),
  };
}

TEST(DireitosNoFormulario, AnNEntryRestrictsEachKindOfComponentAsThePersonSeesIt) {
  for (const bool antesDeMostrar : {false, true})
  for (const bool restringeAtivar : {true, false}) {
    SCOPED_TRACE(restringeAtivar ? "Ativar N" : "visivel N");
    SCOPED_TRACE(antesDeMostrar ? "before show" : "shown");
    FormCliente f;
    if (!antesDeMostrar) f.form->show();
    app::TUsuario u;
    for (const Componente& c : componentes())
      direito(u, "FRMCLIENTE", core::upperAscii(c.nome), restringeAtivar ? "N" : "S", restringeAtivar ? "S" : "N");
    direito(u, "FRMCLIENTE", "TRV", restringeAtivar ? "N" : "S", restringeAtivar ? "S" : "N", "TITULOS EM ABERTO ");
    direito(u, "frmOutro", "BTNOK", "N", "N");  // another form's entry changes nothing here
    app::view::QtFormComponents janela(f.form.get());
    app::AplicarPermissaoUsuario(janela, u);
    f.form->show();
    for (const Componente& c : componentes()) {
      if (restringeAtivar) {
        EXPECT_EQ(c.usavel(f), !c.ativarConta) << c.nome;
        EXPECT_TRUE(c.mostrado(f)) << c.nome;
      } else {
        EXPECT_FALSE(c.mostrado(f)) << c.nome;
      }
    }
    // The node whose text matches the entry goes, whichever flag restricts.
    EXPECT_EQ(f.nos(), (std::vector<std::string>{"Vendas", "Vendas por Cliente"}));
    // The grid's other column and the other page are untouched.
    EXPECT_TRUE(f.coluna("tbvnmcliente", true));
    EXPECT_TRUE(f.coluna("tbvnmcliente", false));
    EXPECT_TRUE(f.pgc->isTabVisible(0));
  }
}

}  // namespace
