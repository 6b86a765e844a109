// The security manager window, offscreen over a real database copy with the
// person scripted: the tree's levels, the list, drops of list items onto tree
// nodes and the deletions.
#include <QAction>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QListView>
#include <QStackedWidget>
#include <QTreeView>
#include <QTest>

#include <algorithm>

#include "app/classe/manageruser.h"
#include "session/classe/permissao.h"
#include "session/classe/catalogo.h"
#include "app/view/dialogo_release.h"
#include "session/view/formularios.h"
#include "app/view/dialogos_seguranca.h"
#include "app/view/manageruser.h"
#include "core/errors.h"
#include "tests/app/security/fixture.h"

namespace {

using namespace orvane;
using namespace orvane::securitytest;
using app::view::TfrmManagerUser;

class Gerenciador : public SegurancaFixture {
 protected:
  std::unique_ptr<TfrmManagerUser> abrir() {
    auto f = std::make_unique<TfrmManagerUser>(nullptr);
    f->show();
    return f;
  }
  QTreeWidgetItem* clicar(TfrmManagerUser& f, const std::vector<std::string>& caminho) {
    QTreeWidgetItem* n = f.no(caminho);
    EXPECT_NE(n, nullptr) << (caminho.empty() ? "Software" : caminho.back());
    f.clicar(n);
    return n;
  }
  static std::vector<std::string> linha(TfrmManagerUser& f, int r) {
    std::vector<std::string> t;
    for (int c = 0; c < f.lista()->columnCount(); ++c) t.push_back(f.lista()->index(r, c).data().toString().toStdString());
    return t;
  }
  static std::vector<std::string> captions(TfrmManagerUser& f) {
    std::vector<std::string> t;
    for (int r = 0; r < f.lista()->rowCount(); ++r) t.push_back(f.lista()->index(r, 0).data().toString().toStdString());
    return t;
  }
  static std::vector<std::string> filhos(QTreeWidgetItem* n) {
    std::vector<std::string> t;
    for (int i = 0; n && i < n->childCount(); ++i) t.push_back(n->child(i)->text(0).toStdString());
    return t;
  }
  static bool ativa(TfrmManagerUser& f, const char* a) { return f.acao(a)->isEnabled(); }
  // A real drop of the selected list items on the node, as the tree receives it.
  static bool soltar(TfrmManagerUser& f, QTreeWidgetItem* alvo) {
    QModelIndexList linhas = f.lvw()->selectionModel()->selectedIndexes();
    std::unique_ptr<QMimeData> mime(f.lista()->mimeData(linhas));
    f.trv()->scrollToItem(alvo);
    const QPoint p = f.trv()->visualItemRect(alvo).center();
    // As a drag arrives: it enters the tree (which becomes the drop site),
    // moves over the node, and is dropped there.
    QDragEnterEvent entrar(p, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.trv()->viewport(), &entrar);
    if (!entrar.isAccepted()) return false;
    QDragMoveEvent mover(p, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.trv()->viewport(), &mover);
    if (!mover.isAccepted()) return false;
    QDropEvent soltar(QPointF(p), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.trv()->viewport(), &soltar);
    return soltar.isAccepted();
  }
};

// The main window reaches both: Gerenciador > Usuários creates the manager,
// Ajuda > Log de Alterações runs the release dialog.
TEST_F(Gerenciador, TheMainWindowsActionsOpenTheManagerAndTheReleaseDialog) {
  app::view::registerSecurityForms();
  app::view::registerReleaseForms();
  const app::view::RegistroModulo* r = app::view::moduleForm("actmanageruser");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_NE(dynamic_cast<TfrmManagerUser*>(w.get()), nullptr);
  EXPECT_EQ(w->objectName().toStdString(), "frmmanageruser");
  EXPECT_TRUE(app::ActionCatalogue::instance().isBuilt("actlogalteracao"));
  EXPECT_NE(app::ActionCatalogue::instance().handler("actlogalteracao"), nullptr);
  app::view::clearFormRegistrations();
  app::ActionCatalogue::instance().clearRegistrations();
}

// Software disables Novo and the view styles and keeps the list; an
// application node shows its four children, keeps the list and enables
// nothing; a deleted user is listed with "Excluído".
TEST_F(Gerenciador, TheTreeLevelsFillTheListAndTheActions) {
  usuario(5, "JOSE", "E");
  usuario(6, "MARIA", "D");
  auto f = abrir();
  for (const char* a : {"actNovo", "acticon", "actSmallIcon", "actlist", "actreport", "actPropriedades", "actExcluir"})
    EXPECT_FALSE(ativa(*f, a)) << a;

  clicar(*f, {"Usuários"});
  EXPECT_TRUE(ativa(*f, "actNovo"));
  EXPECT_TRUE(ativa(*f, "actreport"));
  ASSERT_EQ(f->lista()->rowCount(), 3);
  EXPECT_EQ(linha(*f, 0), (std::vector<std::string>{"ADMINISTRADOR", "Administrador", "Ativado"}));
  EXPECT_EQ(linha(*f, 1), (std::vector<std::string>{"JOSE", "JOSE", "Excluído"}));
  EXPECT_EQ(linha(*f, 2), (std::vector<std::string>{"MARIA", "MARIA", "Desativado"}));
  EXPECT_EQ(f->lista()->headerData(2, Qt::Horizontal).toString().toStdString(), "Status");
  EXPECT_EQ(f->lista()->index(0, 0).data(Qt::UserRole + 1).toInt(), app::kImgUsuario);

  clicar(*f, {});
  EXPECT_FALSE(ativa(*f, "actNovo"));
  for (const char* a : {"acticon", "actSmallIcon", "actlist", "actreport"}) EXPECT_FALSE(ativa(*f, a)) << a;
  EXPECT_EQ(captions(*f), (std::vector<std::string>{"ADMINISTRADOR", "JOSE", "MARIA"}));

  clicar(*f, {"Aplicação"});
  EXPECT_EQ(filhos(f->no({"Aplicação"})), (std::vector<std::string>{"ORVANE.EXE"}));
  clicar(*f, {"Aplicação", "ORVANE.EXE"});
  EXPECT_EQ(filhos(f->no({"Aplicação", "ORVANE.EXE"})),
            (std::vector<std::string>{"Grupos", "Usuários", "Papel", "Permissão"}));
  EXPECT_EQ(captions(*f), (std::vector<std::string>{"ORVANE.EXE"}));
  EXPECT_FALSE(ativa(*f, "actNovo"));
  EXPECT_FALSE(ativa(*f, "actreport"));

  clicar(*f, {"Aplicação", "ORVANE.EXE", "Usuários"});
  EXPECT_EQ(captions(*f), (std::vector<std::string>{"ADMINISTRADOR"}));
  EXPECT_FALSE(ativa(*f, "actNovo"));
  clicar(*f, {"Aplicação", "ORVANE.EXE", "Permissão"});
  EXPECT_TRUE(ativa(*f, "actNovo"));
  EXPECT_EQ(f->lista()->columnCount(), 3);
  // The view styles: the three list styles on one view, details on the other;
  // each is logged as the form's action (the tree's clicks are no actions).
  f->acao("acticon")->trigger();
  EXPECT_EQ(f->vistas()->currentWidget(), f->lvw());
  EXPECT_EQ(f->lvw()->viewMode(), QListView::IconMode);
  f->acao("actlist")->trigger();
  EXPECT_EQ(f->lvw()->viewMode(), QListView::ListMode);
  EXPECT_EQ(f->lvw()->flow(), QListView::TopToBottom);
  f->acao("actreport")->trigger();
  EXPECT_EQ(f->vistas()->currentWidget(), static_cast<QWidget*>(f->lvwReport()));
  EXPECT_EQ(count("select count(*) from zvaction"), 3);
}

// Users dropped on an application get one link each, a second drop of one
// of them is refused; a user dropped again on a group is refused without a
// second row; groups are not taken by a group, users are taken by a role.
TEST_F(Gerenciador, DroppedItemsAreLinkedOnceAndOnlyWhereTheRuleAllows) {
  usuario(5, "JOSE");
  usuario(6, "MARIA");
  grupo(1, "VENDAS");
  grupo(2, "COMPRAS");
  exec("insert into grpusu (cdusuario, cdgrupos) values (5, 1)");
  exec("insert into papel (cdpapel, cdaplicacao, nmpapel) values (7, 1, 'CAIXA')");
  auto f = abrir();
  clicar(*f, {"Grupos"});
  clicar(*f, {"Aplicação"});
  clicar(*f, {"Aplicação", "ORVANE.EXE"});
  clicar(*f, {"Aplicação", "ORVANE.EXE", "Papel"});

  clicar(*f, {"Usuários"});
  f->selecionar({"JOSE", "MARIA"});
  ASSERT_TRUE(soltar(*f, f->no({"Aplicação", "ORVANE.EXE"}))) << ultima();
  EXPECT_EQ(count("select count(*) from aplusu where cdaplicacao=1 and cdusuario in (5, 6)"), 2);
  EXPECT_TRUE(person.messages().empty()) << ultima();

  f->selecionar({"MARIA"});
  soltar(*f, f->no({"Aplicação", "ORVANE.EXE"}));
  EXPECT_EQ(ultima(), "Usuário já foi adicionado à aplicação.");
  EXPECT_EQ(count("select count(*) from aplusu where cdusuario=6"), 1);

  f->selecionar({"JOSE"});
  soltar(*f, f->no({"Grupos", "VENDAS"}));
  EXPECT_EQ(ultima(), "Usuário já foi adicionado ao grupo.");
  EXPECT_EQ(count("select count(*) from grpusu where cdusuario=5"), 1);

  f->selecionar({"MARIA"});
  ASSERT_TRUE(soltar(*f, f->no({"Aplicação", "ORVANE.EXE", "Papel", "CAIXA"})));
  EXPECT_EQ(count("select count(*) from usupapel where cdpapel=7 and cdusuario=6"), 1);

  clicar(*f, {"Grupos"});
  f->selecionar({"COMPRAS"});
  EXPECT_FALSE(soltar(*f, f->no({"Grupos", "VENDAS"})));
  EXPECT_EQ(count("select count(*) from grpusu where cdgrupos=1"), 1);
  ASSERT_TRUE(soltar(*f, f->no({"Aplicação", "ORVANE.EXE"})));
  EXPECT_EQ(count("select count(*) from aplgr where cdgrupos=2 and cdaplicacao=1"), 1);

  clicar(*f, {"Aplicação"});
  f->selecionar({"ORVANE.EXE"});
  EXPECT_FALSE(soltar(*f, f->no({"Aplicação", "ORVANE.EXE", "Papel", "CAIXA"})));
  EXPECT_FALSE(soltar(*f, f->no({"Aplicação", "ORVANE.EXE"})));
}

// A role of the application is deleted after the question, with its rights;
// No keeps it.
TEST_F(Gerenciador, DeletingARoleAsksAndRemovesItsRow) {
  exec("insert into papel (cdpapel, cdaplicacao, nmpapel) values (7, 1, 'CAIXA')");
  exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values (1, 1, 'FRMCLIENTE', 'ACTEXCLUIR', 'X')");
  exec("insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (1, 7, 'N', 'N')");
  auto f = abrir();
  clicar(*f, {"Aplicação"});
  clicar(*f, {"Aplicação", "ORVANE.EXE"});
  clicar(*f, {"Aplicação", "ORVANE.EXE", "Papel"});
  f->selecionar({"CAIXA"});
  ASSERT_TRUE(ativa(*f, "actExcluir"));
  person.answer(core::ButtonNo);
  f->acao("actExcluir")->trigger();
  EXPECT_EQ(count("select count(*) from papel where cdpapel=7"), 1);
  // The Delete key in the list does the same.
  f->selecionar({"CAIXA"});
  person.answer(core::ButtonYes);
  QTest::keyClick(f->lvwReport(), Qt::Key_Delete);
  EXPECT_EQ(textos().back(), "Tem certeza que deseja excluir o papel CAIXA da aplicação ORVANE.EXE?");
  EXPECT_EQ(count("select count(*) from papel where cdpapel=7"), 0);
  EXPECT_EQ(count("select count(*) from comatrib where cdpapel=7"), 0);
  EXPECT_TRUE(captions(*f).empty());
  EXPECT_TRUE(filhos(f->no({"Aplicação", "ORVANE.EXE", "Papel"})).empty());

  // An application goes with its roles, permissions and their rights.
  exec("insert into aplicacao (cdaplicacao, aplexe) values (2, 'OUTRO.EXE')");
  exec("insert into papel (cdpapel, cdaplicacao, nmpapel) values (8, 2, 'GERAL')");
  exec("insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values (2, 2, 'FRMX', 'ACTX', 'X')");
  exec("insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (2, 8, 'S', 'S')");
  clicar(*f, {"Aplicação"});
  f->selecionar({"OUTRO.EXE"});
  person.answer(core::ButtonYes);
  f->acao("actExcluir")->trigger();
  EXPECT_EQ(textos().back(), "Tem certeza que deseja excluir a aplicação OUTRO.EXE?");
  EXPECT_EQ(count("select count(*) from aplicacao where cdaplicacao=2"), 0);
  EXPECT_EQ(count("select count(*) from papel where cdpapel=8"), 0);
  EXPECT_EQ(count("select count(*) from comreg where comcod=2"), 0);
  EXPECT_EQ(count("select count(*) from comatrib where comcod=2"), 0);
  EXPECT_EQ(filhos(f->no({"Aplicação"})), (std::vector<std::string>{"ORVANE.EXE"}));
}

// The query screens' trees as permissions of the program: opening the
// program's node makes one of each node per screen, once however often it is
// opened (a node of two screens is two permissions, each reached again by its
// screen), and the roles there are keep them allowed.
TEST_F(Gerenciador, TheQueryScreensTreesBecomePermissionsOfTheProgramUnderTheirScreens) {
  exec("insert into papel (cdpapel, cdaplicacao, nmpapel) values (7, 1, 'CAIXA')");
  exec("insert into aplicacao (cdaplicacao, aplexe) values (2, 'OUTRO.EXE')");
  app::RegistrarArvoreDireitos("frmconsultaa", [] { return std::vector<std::string>{"Baixar Estoque", "101 - Diário"}; });
  app::RegistrarArvoreDireitos("frmconsultab", [] { return std::vector<std::string>{"Baixar Estoque", " "}; });
  struct Fora {
    ~Fora() {
      app::RegistrarArvoreDireitos("frmconsultaa", {});
      app::RegistrarArvoreDireitos("frmconsultab", {});
    }
  } fora;
  auto f = abrir();
  clicar(*f, {"Aplicação"});
  clicar(*f, {"Aplicação", "OUTRO.EXE"});
  EXPECT_EQ(count("select count(*) from comreg"), 0) << "another application takes none";
  for (int vez = 0; vez < 2; ++vez) clicar(*f, {"Aplicação", "ORVANE.EXE"});
  clicar(*f, {"Aplicação", "ORVANE.EXE", "Permissão"});
  std::vector<std::string> linhas;
  for (int r = 0; r < f->lista()->rowCount(); ++r) {
    const std::vector<std::string> l = linha(*f, r);
    linhas.push_back(l[0] + "|" + l[1] + "|" + l[2]);
  }
  std::sort(linhas.begin(), linhas.end());
  EXPECT_EQ(linhas, (std::vector<std::string>{"101 - Diário|FRMCONSULTAA|TRV", "Baixar Estoque|FRMCONSULTAA|TRV",
                                              "Baixar Estoque|FRMCONSULTAB|TRV"}));
  EXPECT_EQ(count("select count(*) from comatrib where cdpapel=7 and comenabled='S' and comvisible='S'"), 3);

  // The second screen's node: its properties, then its deletion.
  auto escolher = [&](const char* form) {
    QItemSelectionModel* sel = f->lvw()->selectionModel();
    sel->clearSelection();
    for (int r = 0; r < f->lista()->rowCount(); ++r)
      if (linha(*f, r)[0] == "Baixar Estoque" && linha(*f, r)[1] == form)
        sel->select(f->lista()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  };
  escolher("FRMCONSULTAB");
  std::string aberta;
  roteiro.passos.push_back([&](QDialog& d) {
    aberta = static_cast<app::view::TfrmPermissao&>(d).edtcomform->text().toStdString();
    return int(QDialog::Rejected);
  });
  f->acao("actPropriedades")->trigger();
  EXPECT_EQ(aberta, "FRMCONSULTAB");
  escolher("FRMCONSULTAB");
  person.answer(core::ButtonYes);
  f->acao("actExcluir")->trigger();
  EXPECT_EQ(count("select count(*) from comreg where comform='FRMCONSULTAB'"), 0);
  EXPECT_EQ(count("select count(*) from comreg where comform='FRMCONSULTAA'"), 2);
}

// Nobody locks everyone out: the logged-in user and the last active user who
// may open the program are refused before any question; another user goes
// with the rows that hang on it.
TEST_F(Gerenciador, DeletingUsersKeepsTheLoggedInAndTheLastAdministrator) {
  usuario(5, "JOSE");
  usuario(6, "MARIA");
  grupo(1, "VENDAS");
  exec("insert into grpusu (cdusuario, cdgrupos) values (6, 1)");
  // The session's user is JOSE now; ADMINISTRADOR alone may open the program.
  sessao->usuario.cdusuario = 5;
  auto f = abrir();
  clicar(*f, {"Usuários"});
  struct Caso {
    const char* login;
    const char* mensagem;
  } casos[] = {{"JOSE", "O usuário JOSE está conectado e não pode ser excluído."},
               {"ADMINISTRADOR", "O usuário ADMINISTRADOR é o último usuário ativo com acesso a ORVANE.EXE e não pode "
                                 "ser excluído."}};
  for (const Caso& c : casos) {
    person.clear();
    f->selecionar({c.login});
    f->acao("actExcluir")->trigger();
    EXPECT_EQ(textos(), (std::vector<std::string>{c.mensagem})) << c.login;
  }
  EXPECT_EQ(count("select count(*) from usuario where cdusuario in (1, 5)"), 2);

  person.clear();
  person.answer(core::ButtonYes);
  f->selecionar({"MARIA"});
  f->acao("actExcluir")->trigger();
  EXPECT_EQ(textos(), (std::vector<std::string>{"Tem certeza que deseja excluir o usuário MARIA?"}));
  EXPECT_EQ(count("select count(*) from usuario where cdusuario=6"), 0);
  EXPECT_EQ(count("select count(*) from grpusu where cdusuario=6"), 0);

  // With a second active user who may open the program, the administrator may go.
  exec("insert into aplusu (cdusuario, cdaplicacao) values (5, 1)");
  sessao->usuario.cdusuario = 1;
  const auto e = app::TModelManagerUser::ComandoExclusao({"Usuários"}, "JOSE");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->comando.text, "delete from usuario where usulogin='JOSE'");
}

}  // namespace
