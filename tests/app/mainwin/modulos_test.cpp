// The company's module switches after the user's rights, on a live window
// holding the actions and submenus each case names: a switch never shows or
// enables what the rights hid or disabled.
#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "session/classe/modulos.h"
#include "session/classe/permissao.h"
#include "session/orm/usuario.h"
#include "session/view/componentes.h"
#include "core/text.h"
#include "session/company/orm/empresa.h"

using namespace orvane;

namespace {

// One entry of the user's rights: a component name in upper case and its two flags, "S" or "N".
// Every entry in the cases below sets just one of the flags to "N", so a case tests either hiding
// or disabling, not both at once.
struct Direito {
  const char* componente;
  const char* ativar;
  const char* visivel;
};

// What the person gets of a component after the rules: shown, and usable.
struct Estado {
  const char* componente;
  bool mostrado;
  // Checked against enabled and visible taken together, so a hidden component expects false here
  // even when its own enabled state was never changed.
  bool usavel;
};

// A case is one full run on a new window: direitos are applied first, chaves after them, and
// esperado is read at the end. Components that esperado does not list go unchecked.
struct Caso {
  const char* regra;
  std::vector<Direito> direitos;
  std::map<std::string, std::string> chaves;  // the switches with a value; the rest off
  std::vector<Estado> esperado;
  // Goes to DadosModulos.gradeValorAtivado and not to a column of the company record, so it cannot
  // be given through chaves.
  bool grade = false;
};

// Sets a switch of the company record by its column name.
void ligar(masterdata::TEmpresa& e, const std::string& chave, const std::string& valor) {
  // Walks the columns of the record's metadata, ignoring case, and sets the first match. FAIL is
  // reached when no column matched, so a mistyped switch fails the test instead of passing as one
  // that is off. It returns from this function alone; the caller goes on.
  for (const auto& c : masterdata::TEmpresa::Meta().columns())
    if (core::equalsIgnoreCase(c->name(), chave)) {
      c->set(e, core::Value(valor));
      return;
    }
  FAIL() << "no switch " << chave;
}

// Two rules can differ on the same input. With Ativar "N" and no switch, the basic rule leaves
// actCliente shown but unusable, while the V rule hides actfuncionario. The brands cases depend on
// order: with boveiculo alone, actmarca is shown although actequipamento ends hidden; once the
// rights hide actequipamento, actmarca is hidden too.
const std::vector<Caso>& casos() {
  static const std::vector<Caso> c = {
      {"basic, hidden by the rights",
       {{"ACTCLIENTE", "S", "N"}},
       {{"bocliente", "S"}},
       {{"actCliente", false, false}, {"actConsultaCliente", true, true}}},
      {"basic, disabled by the rights",
       {{"ACTCLIENTE", "N", "S"}},
       {{"bocliente", "S"}},
       {{"actCliente", true, false}, {"actConsultaCliente", true, true}}},
      {"basic, disabled by the rights, switch off",
       {{"ACTCLIENTE", "N", "S"}},
       {},
       {{"actCliente", true, false}, {"actConsultaCliente", false, false}}},
      {"basic, switch in lower case", {}, {{"bocliente", "s"}}, {{"actCliente", false, false}}},
      {"V, hidden by the rights", {{"ACTFUNCIONARIO", "S", "N"}}, {{"bofuncionario", "S"}},
       {{"actfuncionario", false, false}, {"actfuncao", true, true}}},
      {"V, disabled by the rights, switch off", {{"ACTFUNCIONARIO", "N", "S"}}, {},
       {{"actfuncionario", false, false}}},
      {"V, disabled by the rights, switch on", {{"ACTFUNCIONARIO", "N", "S"}}, {{"bofuncionario", "S"}},
       {{"actfuncionario", true, false}}},
      {"U, hidden by the rights", {{"ACTATIVOPISCOFINS", "S", "N"}}, {{"boativopiscofins", "S"}},
       {{"actativopiscofins", false, false}}},
      {"U, disabled by the rights", {{"ACTATIVOPISCOFINS", "N", "S"}}, {{"boativopiscofins", "S"}},
       {{"actativopiscofins", true, false}}},
      {"O, hidden by the rights", {{"ACTDUREZA", "S", "N"}}, {{"bodureza", "S"}}, {{"actdureza", false, false}}},
      {"shown, then enabled as shown", {{"ACTCTE", "S", "N"}}, {{"bocte", "S"}},
       {{"actcte", false, false}, {"actctetpvlprestacao", false, false}, {"actmdfe", false, false}}},
      {"copied from another action", {{"ACTTPCOMBUSTIVEL", "S", "N"}}, {{"boveiculo", "S"}},
       {{"acttpcombustivel", false, false}, {"actveiculo", true, true}}},
      {"by a group of actions", {{"ACTMODELO", "S", "N"}}, {{"boequipamento", "S"}},
       {{"actmodelo", false, false}, {"actequipamento", true, true}}},
      {"brands, first by transport documents", {{"ACTMARCA", "S", "N"}}, {{"bocte", "S"}},
       {{"actmarca", false, false}, {"actcte", true, true}}},
      {"brands, disabled by the rights", {{"ACTMARCA", "N", "S"}}, {{"bocte", "S"}, {"boequipamento", "S"}},
       {{"actmarca", true, false}}},
      {"brands, first by the equipment before its switch", {}, {{"boveiculo", "S"}},
       {{"actequipamento", false, false}, {"actmarca", true, true}}},
      {"brands, by the equipment as the rights left it", {{"ACTEQUIPAMENTO", "S", "N"}}, {{"boveiculo", "S"}},
       {{"actequipamento", false, false}, {"actmarca", false, false}}},
      {"by several switches", {{"ACTTPCOBRANCA", "S", "N"}}, {{"bosaida", "S"}}, {{"acttpcobranca", false, false}}},
      {"by several switches, all off", {}, {}, {{"acttpcobranca", false, false}}},
      {"grade values", {{"ACTGRADE", "S", "N"}}, {}, {{"actgrade", false, false}}, true},
      {"grade values, allowed", {}, {}, {{"actgrade", true, true}}, true},
      {"tax regime", {{"ACTPLCONTABIL0500", "S", "N"}}, {}, {{"actplcontabil0500", false, false}}},
      {"shipping status", {{"ACTSTEMBARQUE", "S", "N"}}, {{"bopedido", "S"}}, {{"actstembarque", false, false}}},
      {"application types", {{"ACTTPAPLICACAO", "S", "N"}}, {{"borequisicao", "S"}},
       {{"acttpaplicacao", false, false}, {"actrequisicao", true, true}}},
      // The purchase order's group follows the switch while the order action is
      // enabled, whether or not the rights show it.
      {"purchase order group, order hidden by the rights", {{"ACTORDCOMPRA", "S", "N"}}, {},
       {{"actOrdCompra", false, false}, {"actcertificacao", false, false}, {"acttpitordcompra", false, false}}},
      {"purchase order group, order hidden, switch on", {{"ACTORDCOMPRA", "S", "N"}}, {{"boordcompra", "S"}},
       {{"actOrdCompra", false, false}, {"actcertificacao", true, true}}},
      {"purchase order group, order disabled by the rights", {{"ACTORDCOMPRA", "N", "S"}}, {},
       {{"actOrdCompra", true, false}, {"actcertificacao", true, true}, {"acttpordcompra", false, false}}},
      {"submenu hidden by the rights", {{"SBMTABELASPRODUTO", "S", "N"}}, {{"boproduto", "S"}},
       {{"sbmTabelasProduto", false, false}, {"actProduto", true, true}}},
      {"submenu of the switch", {}, {{"boproduto", "S"}, {"boordproducao", ""}},
       {{"sbmTabelasProduto", true, true}, {"sbmTabelasProducao", false, false}}},
      {"submenu of two actions", {{"ACTENTRADA", "S", "N"}}, {{"boentrada", "S"}},
       {{"sbmTabelasTributacao", false, false}}},
  };
  return c;
}

// A window with every component a case names, each enabled and shown.
struct JanelaModulosTest {
  explicit JanelaModulosTest(const Caso& c) {
    // The rights entries are made for FRMMAIN and apply by form name, so the window has to carry
    // this name for them to take effect; case does not matter.
    w.setObjectName(QStringLiteral("frmmain"));
    // The prefix test is case sensitive: a name starting with "sbm" becomes a submenu, any other
    // an action. Both are children of the window, which lets acha find them and deletes them with
    // it.
    auto adicionar = [&](const std::string& nome) {
      if (nome.rfind("sbm", 0) == 0) {
        auto* m = new QMenu(QString::fromStdString(nome), &w);
        m->setObjectName(QString::fromStdString(nome));
        m->addAction(QStringLiteral("item"));
      } else {
        auto* a = new QAction(QString::fromStdString(nome), &w);
        a->setObjectName(QString::fromStdString(nome));
        w.addAction(a);
      }
    };
    // The actions the rules of these cases read besides the ones they check.
    for (const char* a : {"actCliente", "actConsultaCliente", "actcte", "actequipamento", "actveiculo", "actordserv",
                          "actentrada", "actsaida", "actOrdCompra", "actrequisicao", "actpedidomaterial"})
      adicionar(a);
    // Lowered before it is added, because SBMTABELASPRODUTO as written would miss the "sbm" prefix
    // and become a plain action. The check with acha avoids duplicates: ACTCLIENTE finds the
    // actCliente already there and adds nothing.
    for (const Direito& d : c.direitos)
      if (!acha(d.componente)) adicionar(core::lowerAscii(d.componente));
    // Adds what a case expects but neither its rights nor the fixed list name, such as actfuncao.
    for (const Estado& e : c.esperado)
      if (!acha(e.componente)) adicionar(e.componente);
  }
  // Searches everything below the window, ignoring case, and gives the first match, or nullptr
  // when there is none.
  QObject* acha(const std::string& nome) const {
    for (QObject* o : w.findChildren<QObject*>())
      if (o->objectName().compare(QString::fromStdString(nome), Qt::CaseInsensitive) == 0) return o;
    return nullptr;
  }
  // A submenu is shown, hidden and enabled through its menuAction, so that is the action to check.
  // A name without an object gives nullptr, since qobject_cast passes null through.
  QAction* acao(const std::string& nome) const {
    QObject* o = acha(nome);
    if (auto* m = qobject_cast<QMenu*>(o)) return m->menuAction();
    return qobject_cast<QAction*>(o);
  }
  QWidget w;
};

TEST(ChavesModulo, NeverShowOrEnableWhatTheRightsHidOrDisabled) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.regra);
    JanelaModulosTest j(c);
    app::TUsuario u;
    // The lists run in parallel: entry i is element i of each, so all five are pushed together,
    // even the description that no case here uses.
    for (const Direito& d : c.direitos) {
      u.Formulario.push_back("FRMMAIN");
      u.Componente.push_back(d.componente);
      u.comdesc.push_back("");
      u.Ativar.push_back(d.ativar);
      u.visivel.push_back(d.visivel);
    }
    masterdata::TEmpresa empresa;
    for (const auto& [chave, valor] : c.chaves) ligar(empresa, chave, valor);
    app::DadosModulos dados;
    dados.gradeValorAtivado = c.grade;

    app::view::QtFormComponents componentes(&j.w);
    // Rights come first and switches second, which is the order under test. In "basic, disabled by
    // the rights" the first call disables actCliente, and the second, with bocliente "S", must
    // leave it so.
    app::AplicarPermissaoUsuario(componentes, u);
    app::AplicarModulosEmpresa(componentes, empresa, dados);
    for (const Estado& e : c.esperado) {
      QAction* a = j.acao(e.componente);
      // Ends the whole test and not just this case, because the lines below read through the
      // pointer.
      ASSERT_NE(a, nullptr) << e.componente;
      EXPECT_EQ(a->isVisible(), e.mostrado) << e.componente;
      EXPECT_EQ(a->isEnabled() && a->isVisible(), e.usavel) << e.componente;
    }
  }
}

// Hiding keeps the enabled state an action was given, and showing it again
// gives it back; the checked state of option actions reads and writes.
TEST(ChavesModulo, AHiddenActionKeepsItsOwnEnabledState) {
  QWidget w;
  w.setObjectName(QStringLiteral("frmteste"));
  auto* a = new QAction(QStringLiteral("Colunas"), &w);
  a->setObjectName(QStringLiteral("actcolunas"));
  a->setCheckable(true);
  app::view::QtFormComponents c(&w);
  c.setVisible("actcolunas", false);
  // The wrapper answers with the state the action was given, which hiding does not change.
  EXPECT_TRUE(c.isEnabled("actcolunas"));
  EXPECT_FALSE(a->isEnabled());  // Qt's own view: not usable while hidden
  // Given while the action is hidden, so it has to be remembered: when the action is shown again
  // below, it must come back disabled.
  c.setEnabled("actcolunas", false);
  EXPECT_FALSE(c.isEnabled("actcolunas"));
  c.setVisible("ACTCOLUNAS", true);
  EXPECT_FALSE(a->isEnabled());
  c.setEnabled("actcolunas", true);
  EXPECT_TRUE(a->isEnabled());

  // Counts triggered, which setChecked does not emit. Setting a mark from code must not run the
  // action's command.
  int disparos = 0;
  QObject::connect(a, &QAction::triggered, [&] { ++disparos; });
  c.setChecked("actColunas", true);
  EXPECT_TRUE(a->isChecked());
  EXPECT_TRUE(c.isChecked("actcolunas"));
  EXPECT_EQ(disparos, 0);
}

}  // namespace
