// The catalogue of the main window: every action with its caption and
// shortcut, the menus and the toolbar, and what is not built yet.
#include <QMenu>
#include "platform/widgets/qtext.h"
#include <QMenuBar>

#include <set>

#include "session/classe/abertura.h"
#include "core/text.h"
#include "database/schema.h"
#include "platform/widgets/actionlist.h"
#include "tests/app/mainwin/fixture.h"

using namespace orvane;
using namespace orvane::mainwintest;
using app::ActionCatalogue;
using app::ActionKind;

namespace {

using orvane::platform::widgets::qs;

// Every action bound under a menu, with the submenu captions leading to it.
void coletar(QMenu* m, const QString& caminho, std::map<std::string, QString>& acoes) {
  // An entry that opens a submenu is descended into and not recorded itself. emplace keeps the
  // first path met, so an action that sits in two submenus gets the path of the earlier one and
  // does not overwrite it.
  for (QAction* a : m->actions()) {
    if (a->isSeparator()) continue;
    if (QMenu* sub = a->menu()) coletar(sub, caminho + " > " + sub->title(), acoes);
    else acoes.emplace(a->objectName().toStdString(), caminho);
  }
}

class CatalogoFixture : public JanelaFixture {};

// Compares the window with the catalogue entry by entry, then pins a few entries to literal texts.
// The loop alone would pass if a caption were changed in the catalogue, since the window would
// change with it; the table of cases catches that.
TEST_F(CatalogoFixture, EveryActionIsInTheWindowWithItsCaptionAndShortcut) {
  abrirJanela();
  const ActionCatalogue& cat = ActionCatalogue::instance();
  // The total is that of both action lists together: the 371 of act() and the 3 of act1() checked
  // below. Adding an action means changing this number and that of its list.
  ASSERT_EQ(cat.actions().size(), 374u);
  for (const app::ActionEntry& e : cat.actions()) {
    QAction* a = janela->acao(e.name);
    ASSERT_NE(a, nullptr) << e.name;
    EXPECT_EQ(a->objectName().toStdString(), e.name);
    if (e.name != "actmensagem") {
      EXPECT_EQ(a->text().toStdString(), e.caption) << e.name;
    }
    // Both sides are compared as key sequences, not as strings. An empty shortcut parses to an
    // empty sequence, which equals that of an action with none.
    EXPECT_EQ(a->shortcut(), QKeySequence::fromString(qs(e.shortcut), QKeySequence::PortableText)) << e.name;
  }
  // The second list holds three actions; the notices button's caption is the count.
  std::set<std::string> act1;
  for (QAction* a : janela->act1().actions()) act1.insert(a->objectName().toStdString());
  EXPECT_EQ(act1, (std::set<std::string>{"actpaciente", "actprofissao", "actcstibscbs"}));
  EXPECT_EQ(janela->act().actions().size(), 371u);
  // The catalogue keeps its own caption while the action in the window shows the count, which is
  // why the loop above leaves this name out.
  EXPECT_EQ(cat.find("actmensagem")->caption, "Aviso");
  EXPECT_EQ(janela->acao("actmensagem")->text(), QStringLiteral("Mensagens: 0"));

  struct Caso {
    const char* acao;
    const char* caption;
    const char* atalho;
  };
  // Captions are compared letter for letter, accents and double blanks included. An empty shortcut
  // states that the action must have none.
  const Caso casos[] = {
      {"actCliente", "Cliente", "Ctrl+Alt+C"},        {"actordproducao", "Ordem Produção", "Ctrl+Alt+D"},
      {"actentrada", "Compra", "Ctrl+Alt+E"},         {"actFornecedor", "Fornecedor", "Ctrl+Alt+F"},
      {"actnegociacao", "Negociação", "Ctrl+Alt+G"},  {"actLocacao", "Locação", "Ctrl+Alt+L"},
      {"actMovto", "Movimentação Estoque", "Ctrl+Alt+M"}, {"actsaida", "Nota Fiscal", "Ctrl+Alt+N"},
      {"actorcamento", "Orçamento", "Ctrl+Alt+O"},    {"actPedido", "Pedido Venda", "Ctrl+Alt+P"},
      {"actProduto", "Produto", "Ctrl+Alt+Q"},        {"actDuplicata", "Contas a Receber", "Ctrl+Alt+R"},
      {"actworkbox", "Caixa Trabalho", "Ctrl+Alt+W"}, {"actcaixafinanceiro", "Caixa Financeiro", "Ctrl+Alt+X"},
      {"actordserv", "Ordem Serviço", "Ctrl+Alt+Y"},  {"actFechar", "Fechar", "Ctrl+F4"},
      {"actsetcomando", "", "Ctrl+F11"},              {"actLogin", "Login", "Alt+Backspace"},
      {"actLogoff", "Logoff", "Shift+Alt+Backspace"}, {"actSair", "Sair", ""},
      {"acttpsaida", "Nota Fiscal", ""},              {"actspedc197ajuste", "Ajuste C197 - Sped ICMS/IPI", ""},
      {"actimportarbancoOrvane", "Todas a tabelas", ""}, {"acthoptodesk", "Hoptodesk", ""},
      {"actParametro", "Pârametro", ""},              {"actDownload", "Baixar nova versão (Download)", ""},
      {"actimportacaoostrelbaixaautpagto", "Baixa de Contas a Pagar", ""},
      {"actlivrop3", "Livro Producão", ""},
      {"actsped0460", "0460  - Observaçao de Lançamento Fiscal", ""},
      {"actorgaoemissaocnh", "Orgão Emissor CNH", ""},
      {"actconsultainutilizacaomg", "Consultar Inutilizacao MG", ""},
      {"actconsultarinutilizacao", "Consultar Inutilizacao", ""},
      {"actconsultardisponibilidadenfe", "Consulta disponibilidade do servico NFE", ""},
      {"actstatusservicomg", "Status Servico MG", ""},
  };
  for (const Caso& c : casos) {
    QAction* a = janela->acao(c.acao);
    ASSERT_NE(a, nullptr) << c.acao;
    EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.acao;
    EXPECT_EQ(a->shortcut(), QKeySequence::fromString(QString::fromUtf8(c.atalho), QKeySequence::PortableText)) << c.acao;
  }
}

TEST_F(CatalogoFixture, TheMenusAndTheToolbarAreTheCatalogues) {
  abrirJanela();
  QStringList titulos;
  std::map<std::string, QString> noMenu;
  // Only entries with a menu are followed, so a plain action placed directly on the menu bar would
  // not be collected.
  for (QAction* a : janela->dxbrmenu()->actions())
    if (QMenu* m = a->menu()) {
      titulos << m->title();
      coletar(m, m->title(), noMenu);
    }
  EXPECT_EQ(titulos, (QStringList{"Operacional", "Cadastro", "Movimentação", "Consultas", "Gerenciador", "Tabelas",
                                  "Utilitários", "Ajuda"}));
  // The size is checked before the lookups below because operator[] on a map adds an empty path
  // for a name it lacks. Such a name then fails its comparison with an empty text.
  EXPECT_EQ(noMenu.size(), 352u);  // every menu action once (Tamanho is in two submenus)
  EXPECT_EQ(noMenu["actstCliente"], QStringLiteral("Tabelas > Status"));
  EXPECT_EQ(noMenu["acttabirpf"], QStringLiteral("Tabelas > Tipo"));
  EXPECT_EQ(noMenu["actstcofins"], QStringLiteral("Tabelas > Tributação > Situação Tributária"));
  EXPECT_EQ(noMenu["actnfsetribnac"], QStringLiteral("Tabelas > Tributação"));
  // The code tables whose codes the person types: the service list, NBS, C Class.
  for (const char* t : {"actlistaservico", "actnbs", "actcclass"})
    EXPECT_EQ(noMenu[t], QStringLiteral("Tabelas > Tributação")) << t;
  EXPECT_EQ(noMenu["actimportacaotarnelcdlocacao"], QStringLiteral("Utilitários > Importação > Tarnel"));
  EXPECT_EQ(noMenu["actConsultaCliente"], QStringLiteral("Consultas"));
  // count is used here so that asking for the absent name does not add it.
  EXPECT_EQ(noMenu.count("actLogin"), 0u);
  // The catalogue's own path must agree with the one gathered from the live menus, with the same "
  // > " between captions.
  EXPECT_EQ(ActionCatalogue::instance().menuPath("actstCliente"), "Tabelas > Status");

  QStringList barra;
  // A button that drops down a menu is listed by the menu's title, the others by action name; that
  // is how "Suporte" stands among the action names.
  for (QAction* a : janela->dxbrtoolbar()->actions())
    barra << (a->menu() ? a->menu()->title() : a->objectName());
  EXPECT_EQ(barra, (QStringList{"actordserv", "actworkbox", "actCliente", "actFornecedor", "actLocacao",
                                "actorcamento", "actPedido", "actordproducao", "actcte", "actmdfe", "actFaturamento",
                                "actsaida", "actsolicitacao", "actOrdCompra", "actentrada", "actProduto",
                                "Actmanagertarefa", "Suporte", "actLogin", "actLogoff"}));
  EXPECT_EQ(janela->btnaviso()->defaultAction(), janela->acao("actmensagem"));
  EXPECT_EQ(janela->stb()->panelCount(), 8);
  EXPECT_EQ(janela->stb()->panelText(1), QStringLiteral("Usuário: ADMINISTRADOR"));
  EXPECT_EQ(janela->stb()->panelText(3), QStringLiteral("Estilo"));
}

TEST_F(CatalogoFixture, AnActionNotBuiltIsPresentDisabledAndListedWhateverAllows) {
  chaves(true);
  abrirJanela();
  const ActionCatalogue& cat = ActionCatalogue::instance();
  std::set<std::string> pendentes;
  for (const app::ActionEntry* e : cat.pending()) pendentes.insert(e->name);
  int tabelas = 0;
  // No table form is registered until the end of this test, so every table entry must be pending
  // here. The test depends on starting without that registration.
  for (const app::ActionEntry& e : cat.actions()) {
    if (e.kind == ActionKind::TableForm) {
      ++tabelas;
      EXPECT_TRUE(pendentes.count(e.name)) << e.name;
    }
    if (e.builtIn) {
      EXPECT_FALSE(pendentes.count(e.name)) << e.name;
    }
  }
  EXPECT_EQ(tabelas, 163);
  EXPECT_TRUE(pendentes.count("actCliente"));
  EXPECT_FALSE(pendentes.count("actpaciente"));  // runs nothing by design: not listed
  EXPECT_FALSE(pendentes.count("actLogoff"));

  // Switch on, rights allowing (the administrator), logged in: still disabled.
  QAction* cliente = janela->acao("actCliente");
  EXPECT_TRUE(cliente->isVisible());
  EXPECT_FALSE(cliente->isEnabled());
  EXPECT_FALSE(janela->acaoDisponivel("actCliente"));
  // The usage rows are counted first so that both ways of running the action, by name and by
  // trigger, are shown to leave no row. Qt emits nothing when a disabled action is triggered.
  const std::int64_t antes = linhasUso();
  EXPECT_FALSE(janela->executarAcao("actCliente"));
  cliente->trigger();
  EXPECT_EQ(linhasUso(), antes);
  // A rights entry that enables it does not either.
  sessao->usuario.Formulario.push_back("FRMMAIN");
  // The rights are parallel lists: one entry is the same position in all five. Each list must get
  // its value, even an empty one, or the entries after it would no longer line up.
  sessao->usuario.Componente.push_back("ACTCLIENTE");
  sessao->usuario.comdesc.push_back("");
  sessao->usuario.Ativar.push_back("S");
  sessao->usuario.visivel.push_back("S");
  // Showing the window again applies the new entry; without it the check would only repeat the
  // state seen before.
  janela->FormShow();
  EXPECT_FALSE(cliente->isEnabled());

  // Once its module registers the form, it is built.
  registrarForm("actCliente");
  // The catalogue answers as soon as the form is registered, while the window's availability is
  // asked after the next FormShow.
  EXPECT_TRUE(cat.isBuilt("actCliente"));
  janela->FormShow();
  EXPECT_TRUE(janela->acaoDisponivel("actCliente"));
  // A name outside the catalogue is refused with an exception, so a misspelt registration cannot
  // go unnoticed.
  EXPECT_THROW(app::registerAction("actNaoExiste", [] {}), std::invalid_argument);

  // The table form builds the table actions whose table the schema creates.
  app::view::registerTableForm([](QWidget*, const std::string&) -> QWidget* { return nullptr; });
  // The factory above returns no widget: registering it is enough to count as built, and no form
  // is opened here.
  EXPECT_TRUE(cat.isBuilt("actferiado"));
  EXPECT_TRUE(cat.isBuilt("actstCliente"));
  EXPECT_TRUE(cat.isBuilt("actCor"));
  EXPECT_TRUE(cat.isBuilt("actstmetrologia"));
  EXPECT_TRUE(cat.isBuilt("acttpordproducaotratamento"));
  EXPECT_TRUE(cat.isBuilt("acttpordproducaoinspecao"));
  EXPECT_TRUE(cat.isBuilt("actdureza"));
  for (const app::ActionEntry& e : cat.actions())
    if (e.kind == ActionKind::TableForm) {
      // The equality works both ways: a table action whose table the schema lacks must stay
      // unbuilt even with the table form registered.
      EXPECT_EQ(cat.isBuilt(e.name), database::schemaCreatesTable(e.table)) << e.name;
    }
}

TEST(MenuText, NestsByBlanksAndBindsSubmenus) {
  // Leading blanks give the depth. actB, with two blanks, falls inside Sub, and actC, back at one
  // blank, closes Sub and becomes the fourth item of Topo after actA, the separator and Sub.
  auto m = app::parseMenuText("\n>Topo|mnuTopo\n actA\n -\n >Sub|sbmSub|actS\n  actB\n actC\n>Outro|mnuOutro\n");
  ASSERT_EQ(m.size(), 2u);
  ASSERT_EQ(m[0].items.size(), 4u);
  EXPECT_EQ(m[0].items[1].kind, app::MenuEntry::Kind::Separator);
  EXPECT_EQ(m[0].items[2].action, "actS");
  EXPECT_EQ(m[0].items[2].items.at(0).action, "actB");
  EXPECT_EQ(m[0].items[3].action, "actC");
  // Three blanks straight under a top-level menu skip a level, which is an error and not a deeper
  // nesting.
  EXPECT_THROW(app::parseMenuText(">A|a\n   actX\n"), std::invalid_argument);
}

TEST(CommandBox, ReadsTheCommandAndTheCode) {
  struct Caso {
    const char* texto;
    const char* acao;  // "" : not a command
    // May be empty although the action is found, as for "caixa financeiro 3".
    const char* palavra;
    std::int64_t codigo;
  };
  // Case, accents, extra blanks, quotes and bars do not matter: "cli'ente|" reads as "cliente". A
  // missing number and a typed 0 both give code 0. 3000000000 does not fit 32 bits and must arrive
  // whole, while twenty nines exceed 64 bits and make the text no command at all. "tipo nota
  // fiscal 2" must not be taken for "nota fiscal".
  const Caso casos[] = {
      {"cliente 15", "actCliente", "cliente", 15},
      {"  Cliente   15 ", "actCliente", "cliente", 15},
      {"ORÇAMENTO", "actorcamento", "orcamento", 0},
      {"nota fiscal", "actsaida", "saida", 0},
      {"nota fiscal 7", "actsaida", "saida", 7},
      {"tipo nota fiscal 2", "acttpsaida", "tpsaida", 2},
      {"caixa financeiro 3", "actcaixafinanceiro", "", 3},
      {"cliente 0", "actCliente", "cliente", 0},
      {"cli'ente|", "actCliente", "cliente", 0},
      {"cliente 3000000000", "actCliente", "cliente", 3000000000},
      {"cliente x15", "", "", 0},
      {"pedidos", "", "", 0},
      {"cliente 99999999999999999999", "", "", 0},
      {"", "", "", 0},
  };
  for (const Caso& c : casos) {
    std::optional<app::Comando> r = app::InterpretarComando(c.texto);
    if (!*c.acao) {
      EXPECT_FALSE(r.has_value()) << c.texto;
      continue;
    }
    // An ASSERT, since the lines below dereference the optional; a failure ends the test with the
    // remaining cases not run.
    ASSERT_TRUE(r.has_value()) << c.texto;
    EXPECT_EQ(r->acao, c.acao) << c.texto;
    EXPECT_EQ(r->palavra, c.palavra) << c.texto;
    EXPECT_EQ(r->codigo, c.codigo) << c.texto;
  }
}

TEST(TableWords, NameTheActionAndTheFormOfEachWord) {
  int palavras = 0;
  for (const char* w : {"cliente", "tarefa", "movbancario", "regrast", "cfop", "tpsaida", "pedido", "rpa"}) {
    auto p = app::PalavraDaTabela(w);
    ASSERT_TRUE(p) << w;
    ++palavras;
    // A word may be known and yet have no action, as "rpa" is, so there is nothing to look up in
    // the catalogue.
    if (p->acao.empty()) continue;
    EXPECT_NE(ActionCatalogue::instance().find(p->acao), nullptr) << w;
  }
  EXPECT_EQ(palavras, 8);
  EXPECT_EQ(app::PalavraDaTabela("Cliente")->acao, "actCliente");
  EXPECT_TRUE(app::PalavraDaTabela("cliente")->codigo64);
  // Whether a code may be 64 bits wide is told per word: yes for "cliente", no for "pedido".
  EXPECT_FALSE(app::PalavraDaTabela("pedido")->codigo64);
  EXPECT_EQ(app::PalavraDaTabela("tarefa")->acao, "Actmanagertarefa");
  // The action and the form need not carry the word's own name.
  EXPECT_EQ(app::PalavraDaTabela("movbancario")->acao, "actcaixafinanceiro");
  EXPECT_EQ(app::PalavraDaTabela("movbancario")->formulario, "frmcaixafinanceiro");
  EXPECT_EQ(app::PalavraDaTabela("rpa")->acao, "");
  // Words match whole, not by their beginning. An unknown word gives no result, unlike "rpa",
  // which gives one with an empty action.
  EXPECT_FALSE(app::PalavraDaTabela("clientes"));
}

}  // namespace
