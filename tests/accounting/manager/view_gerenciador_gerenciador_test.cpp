// The account and cost-centre tree manager and its dialogs, offscreen over a
// real database copy.
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "accounting/manager/controller/gerenciador.h"
#include "accounting/manager/controller/propriedades.h"
#include "accounting/manager/view/dialogo_transferencia_plconta.h"
#include "accounting/manager/view/financeiro_plconta.h"
#include "accounting/manager/view/gerenciador_gerenciador.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/treelist.h"
#include "tests/accounting/manager/fixture.h"
#include "tests/ui/foto.h"

namespace {

using namespace orvane::accountingtest;
namespace av = orvane::accounting::view;
using orvane::core::ButtonNo;
using orvane::core::ButtonYes;

class Gerenciador : public ManagerFixture {
 protected:
  // The form of a tree, shown (which loads the tree).
  std::unique_ptr<av::TfrmManager> abrir(const std::string& tbl) {
    auto f = std::make_unique<av::TfrmManager>(nullptr, tbl);
    f->show();
    return f;
  }
  bool visivel(av::TfrmManager& f, const char* acao) { return f.acao(acao)->isVisible(); }
  void disparar(av::TfrmManager& f, std::int64_t codigo, const char* acao) {
    ASSERT_TRUE(f.selecionar(codigo)) << codigo;
    f.acao(acao)->trigger();
  }
  // A chart 1 (revenue) > 1.01 > 1.01.001 and a root 2 (expense).
  void plano() {
    conta(1, 0, "1", "RECEITAS", 1, "S");
    conta(2, 1, "1.01", "VENDAS", 1, "S");
    conta(3, 2, "1.01.001", "BALCAO", 1);
    conta(4, 0, "2", "DESPESAS", 2);
  }
};

// Novo is offered on every node but those at the mask's last level; the
// actions on a record are not offered on the top node. Colar comes with
// Recortar, disabled until something is cut.
TEST_F(Gerenciador, NovoFollowsTheLevelOfTheSelectedNode) {
  plano();
  auto f = abrir("plconta");
  struct Caso {
    std::int64_t codigo;
    bool novo, excluir;
  } casos[] = {{0, true, false}, {1, true, true}, {2, true, true}, {3, false, true}};
  for (const Caso& c : casos) {
    ASSERT_TRUE(f->selecionar(c.codigo));
    EXPECT_EQ(visivel(*f, "actnovo"), c.novo) << c.codigo;
    for (const char* a : {"actexcluir", "actrenomear", "acttransferir", "actpropriedades", "actrecortar", "actcolar"})
      EXPECT_EQ(visivel(*f, a), c.excluir) << c.codigo << " " << a;
    EXPECT_FALSE(f->acao("actcolar")->isEnabled()) << c.codigo;
  }
  EXPECT_EQ(f->arvore().recordCount(), 5);
}

// The tree is shown from one query: roots by level code, sub-items by their
// own segment, every node below its parent.
TEST_F(Gerenciador, NodesShowTheirSegmentAndName) {
  plano();
  auto f = abrir("plconta");
  std::vector<std::string> textos;
  for (const auto& n : f->controller().nos()) textos.push_back(n.texto);
  EXPECT_EQ(textos, (std::vector<std::string>{f->controller().fexibe(), "1 - RECEITAS", "01 - VENDAS",
                                              "001 - BALCAO", "2 - DESPESAS"}));
  auto& m = f->trv().model();
  ASSERT_EQ(m.rowCount(), 1);                      // the top node
  EXPECT_EQ(m.rowCount(m.index(0, 0)), 2);         // 1 and 2
  EXPECT_EQ(m.rowCount(m.index(0, 0, m.index(0, 0))), 1);  // 1.01 below 1
  // Each account shows the picture of its nature, revenue and expense apart; the
  // top node has none.
  auto cor = [&](const QModelIndex& i) {
    const QVariant d = m.data(i, Qt::DecorationRole);
    if (!d.isValid()) return QColor();
    return d.value<QIcon>().pixmap(12, 12).toImage().pixelColor(6, 6);
  };
  const QModelIndex topo = m.index(0, 0), receitas = m.index(0, 0, topo), despesas = m.index(1, 0, topo);
  EXPECT_FALSE(m.data(topo, Qt::DecorationRole).isValid());
  ASSERT_TRUE(cor(receitas).isValid());
  ASSERT_TRUE(cor(despesas).isValid());
  EXPECT_NE(cor(receitas), cor(despesas));
  EXPECT_EQ(cor(m.index(0, 0, receitas)), cor(receitas));  // 1.01, revenue too
  orvane::uitest::fotografar(*f, "gerenciador-plconta");
}

// A company without a mask cannot open the tree: the refusal offers to set
// the mask in the company form.
TEST_F(Gerenciador, AMissingMaskIsRefusedWithTheOfferToSetIt) {
  exec("update empresa set dsmaskcntcusto=null where cdempresa=1");
  auto f = abrir("cntcusto");
  EXPECT_EQ(ultima(), "Não está definido a máscara do centro de custo no Cadastro=>Empresa.\rDeseja cadastrar agora?");
}

// Yes carries the receivables of the analytic account to its new sub-account,
// which the tree shows below it; the account becomes synthetic.
TEST_F(Gerenciador, NovoWithYesMovesThePostingsToTheNewSubAccount) {
  conta(1, 0, "1", "RECEITAS", 1, "S");
  conta(2, 1, "1.01", "VENDAS", 1);
  duplicata(10, 2);
  duplicata(11, 2);
  auto f = abrir("plconta");
  person.answer(ButtonYes);
  person.answerText("serviços ");
  disparar(*f, 2, "actnovo");
  const std::int64_t novo = getInt("select cdplconta from plconta where cdempresa=1 and nunivel='1.01.001'");
  ASSERT_GT(novo, 0) << ultima();
  EXPECT_EQ(getStr("select nmplconta from plconta where cdempresa=1 and cdplconta=:c", {{"c", novo}}), "SERVICOS");
  EXPECT_EQ(contaDaDuplicata(10), novo);
  EXPECT_EQ(contaDaDuplicata(11), novo);
  EXPECT_EQ(getStr("select bobloqueio from plconta where cdempresa=1 and cdplconta=2"), "S");
  EXPECT_NE(person.messages().front().text.find("Criar o novo subitem e transferir os lançamentos para ele?"),
            std::string::npos);
  const auto* n = f->controller().no(novo);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->pai, 2);
  EXPECT_EQ(n->texto, "001 - SERVICOS");
}

// The new sub-account and the move of its parent's postings are one write:
// when a posting cannot be moved, no sub-account stays and the parent keeps
// its postings and stays analytic.
TEST_F(Gerenciador, NovoWithYesWhoseTransferFailsCreatesNothing) {
  conta(1, 0, "1", "RECEITAS", 1, "S");
  conta(2, 1, "1.01", "VENDAS", 1);
  duplicata(10, 2);
  script("CREATE EXCEPTION ex_novo_teste 'posting refused';"
         "SET TERM ^ ;"
         "CREATE TRIGGER tg_novo_teste FOR duplicata BEFORE UPDATE AS BEGIN EXCEPTION ex_novo_teste; END^"
         "SET TERM ; ^");
  auto f = abrir("plconta");
  person.answer(ButtonYes);
  person.answerText("SERVICOS");
  disparar(*f, 2, "actnovo");
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1"), 2) << ultima();
  EXPECT_EQ(getStr("select bobloqueio from plconta where cdempresa=1 and cdplconta=2"), "N");
  EXPECT_EQ(contaDaDuplicata(10), 2);
  EXPECT_EQ(f->controller().nos().size(), 3u) << "the tree shows no new node";
}

// No to the question ends Novo: nothing is created, the receivables stay.
TEST_F(Gerenciador, NovoWithNoCreatesNothing) {
  conta(1, 0, "1", "RECEITAS", 1, "S");
  conta(2, 1, "1.01", "VENDAS", 1);
  duplicata(10, 2);
  auto f = abrir("plconta");
  person.answer(ButtonNo);
  person.answerText("SERVICOS");
  disparar(*f, 2, "actnovo");
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1"), 2);
  EXPECT_EQ(contaDaDuplicata(10), 2);
}

// A cost centre with postings takes no sub-item.
TEST_F(Gerenciador, ACostCentreWithPostingsRefusesASubItem) {
  centro(1, 0, "1", "ADMINISTRATIVO");
  duplicata(10, 0, 1);
  auto f = abrir("cntcusto");
  person.answerText("COMPRAS");
  disparar(*f, 1, "actnovo");
  EXPECT_NE(ultima().find("Favor retirar os lançamentos antes de criar um subnivel."), std::string::npos) << ultima();
  EXPECT_EQ(ultima().rfind("Existens lançamentos para este nível na tabela ", 0), 0u) << ultima();
  EXPECT_EQ(getInt("select count(*) from cntcusto where cdempresa=1"), 1);
  EXPECT_EQ(f->arvore().recordCount(), 2);
}

// Excluir names the tables that use the account; No keeps everything, Yes
// clears the receivable and removes the account from the database and the tree.
TEST_F(Gerenciador, ExcluirAsksAboutTheTablesThatUseTheAccount) {
  struct Caso {
    orvane::core::Button resposta;
    std::int64_t contas, contaDaDuplicata, nos;
  } casos[] = {{ButtonNo, 2, 2, 3}, {ButtonYes, 1, 0, 2}};
  for (const Caso& c : casos) {
    exec("delete from duplicata");
    exec("delete from plconta");
    conta(1, 0, "1", "RECEITAS", 1, "S");
    conta(2, 1, "1.01", "VENDAS", 1);
    duplicata(10, 2);
    person.clear();
    auto f = abrir("plconta");
    person.answer(c.resposta);
    disparar(*f, 2, "actexcluir");
    ASSERT_FALSE(person.messages().empty());
    const std::string pergunta = person.messages().front().text;
    EXPECT_EQ(pergunta.rfind("O plano de contas 1.01 - VENDAS\restá relacionada com as seguintes tabelas:\r", 0), 0u)
        << pergunta;
    EXPECT_NE(pergunta.find("Contas a Receber"), std::string::npos) << pergunta;
    EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1"), c.contas);
    EXPECT_EQ(contaDaDuplicata(10), c.contaDaDuplicata);
    EXPECT_EQ(f->arvore().recordCount(), c.nos);
    // The former parent is analytic again once its only sub-account is gone.
    EXPECT_EQ(getStr("select bobloqueio from plconta where cdempresa=1 and cdplconta=1"),
              c.resposta == ButtonYes ? "N" : "S");
  }
}

// Renomear offers the current name, stores the new one without accents in
// upper case and shows it.
TEST_F(Gerenciador, RenomearStoresThePlainUpperCaseName) {
  centro(1, 0, "1", "ADMINISTRATIVO", "S");
  centro(2, 1, "1.01", "VENDAS");
  auto f = abrir("cntcusto");
  person.answerText("ação");
  disparar(*f, 2, "actrenomear");
  EXPECT_EQ(person.textDefaults(), std::vector<std::string>{"VENDAS"});
  EXPECT_EQ(getStr("select nmcntcusto from cntcusto where cdempresa=1 and cdcntcusto=2"), "ACAO");
  EXPECT_EQ(f->controller().no(2)->texto, "01 - ACAO");
  ASSERT_TRUE(f->arvore().locate("codigo", orvane::core::Value(std::int64_t{2})));
  EXPECT_EQ(f->arvore().field("texto").asString(), "01 - ACAO");
}

// A transfer file is carried over whole or not at all: a line naming a
// missing origin or destination, or one the transfer refuses, leaves every
// posting where it was, the lines before it too; a good file moves them line
// after line, each seeing what the lines before it did.
TEST_F(Gerenciador, ATransferFileIsCarriedOverWholeOrNotAtAll) {
  conta(1, 0, "1", "RECEITAS", 1, "S");
  conta(2, 1, "1.01", "VENDAS", 1);
  conta(3, 1, "1.02", "SERVICOS", 1);
  conta(4, 1, "1.03", "OUTRAS", 1);
  conta(5, 1, "1.04", "DESPESAS", 2);
  duplicata(10, 2);
  duplicata(11, 4);
  const struct {
    const char* texto;
    const char* recusa;
  } ruins[] = {
      {"1.01;1.02\r\n1.03;1.09\r\n1.03;1.02\r\n", "Não foi encontrado o destino 1.09."},
      {"1.01;1.02\r\n1.99;1.02\r\n", "Não foi encontrado a origem 1.99."},
      {"1.01;1.02\r\n1.03;1.04\r\n", "A configuração de natureza estão diferentes entre a origem e o destino."},
      {"1.01;1.02\r\n1.03;1\r\n", "Plano de contas de destino 1 - RECEITAS\rpossui itens."},
  };
  for (const auto& c : ruins) {
    SCOPED_TRACE(c.texto);
    auto f = abrir("plconta");
    person.answerPath(arquivo("transf.csv", c.texto));
    disparar(*f, 0, "actTransferirCSV");
    EXPECT_EQ(ultima(), c.recusa);
    EXPECT_EQ(contaDaDuplicata(10), 2);
    EXPECT_EQ(contaDaDuplicata(11), 4);
  }
  auto f = abrir("plconta");
  person.answerPath(arquivo("transf.csv", "1.01;1.02\r\n1.02;1.03\r\n"));
  disparar(*f, 0, "actTransferirCSV");
  EXPECT_EQ(contaDaDuplicata(10), 4);
  EXPECT_EQ(contaDaDuplicata(11), 4);
}

// A file whose lines are not "origin;destination" is refused whole, naming
// the line, before any transfer of its earlier lines.
TEST_F(Gerenciador, ATransferFileOfAnotherLayoutIsRefusedBeforeAnyTransfer) {
  conta(1, 0, "1", "RECEITAS", 1, "S");
  conta(2, 1, "1.01", "VENDAS", 1);
  conta(3, 1, "1.02", "SERVICOS", 1);
  duplicata(10, 2);
  const struct {
    const char* segunda;
  } casos[] = {{"1.02"}, {"1.02;"}, {";1.02"}, {"1.01;1.02;1.03"}};
  for (const auto& c : casos) {
    auto f = abrir("plconta");
    person.answerPath(arquivo("transf.csv", std::string("1.01;1.02\r\n") + c.segunda + "\r\n"));
    disparar(*f, 0, "actTransferirCSV");
    EXPECT_EQ(ultima(), std::string("Linha 2 do arquivo sem a origem e o destino separados por \";\": ") + c.segunda)
        << c.segunda;
    EXPECT_EQ(contaDaDuplicata(10), 2) << c.segunda;
  }
}

// A root saved as an expense passes its nature to its whole sub-tree.
TEST_F(Gerenciador, ARootSavedAsExpenseTurnsItsSubTreeToExpense) {
  plano();
  auto f = abrir("plconta");
  roteiro.passos = [](QDialog& d) {
    auto& p = static_cast<av::Tfrmplconta&>(d);
    EXPECT_EQ(p.windowTitle().toStdString(), "Propriedades de 1 - RECEITAS");
    EXPECT_TRUE(p.findChild<QWidget*>("cbxcdnatureza")->isVisible());
    p.registro().qry().field("cdnatureza").setInteger(2);
    return int(QDialog::Accepted);
  };
  disparar(*f, 1, "actpropriedades");
  EXPECT_EQ(ultima(), "Aplicado natureza aos subitens do plano de contas.");
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1 and cdnatureza=2"), 4);
}

// The properties of a sub-account hide the nature; saving says nothing.
TEST_F(Gerenciador, ASubAccountsPropertiesHideTheNature) {
  plano();
  auto f = abrir("plconta");
  roteiro.passos = [](QDialog& d) {
    EXPECT_FALSE(d.findChild<QWidget*>("cbxcdnatureza")->isVisible());
    EXPECT_TRUE(d.findChild<QWidget*>("ckbbodre")->isVisible());
    // The editor that has the focus turns light yellow, white again when left.
    for (const char* nome : {"edtnmplconta", "memdsplconta"}) {
      QWidget* w = d.findChild<QWidget*>(nome);
      EXPECT_NE(w, nullptr) << nome;
      if (!w) continue;
      QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
      QApplication::sendEvent(w, &entra);
      EXPECT_EQ(w->palette().color(QPalette::Base), QColor(255, 255, 147)) << nome;
      QApplication::sendEvent(w, &sai);
      EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white)) << nome;
    }
    orvane::uitest::fotografar(d, "propriedades-plconta", false);
    static_cast<av::Tfrmplconta&>(d).registro().qry().field("nmplconta").setString("VENDAS A VISTA");
    return int(QDialog::Accepted);
  };
  disparar(*f, 2, "actpropriedades");
  EXPECT_TRUE(person.messages().empty()) << ultima();
  EXPECT_EQ(getStr("select nmplconta from plconta where cdempresa=1 and cdplconta=2"), "VENDAS A VISTA");
  EXPECT_EQ(f->controller().no(2)->texto, "01 - VENDAS A VISTA");
}

// Novo on the top node of the cost centres creates an active root with the
// next free root level code, without nature or income-statement flag; a
// cancelled dialog creates nothing.
TEST_F(Gerenciador, NovoOnTheTopNodeCreatesARootThroughTheProperties) {
  centro(1, 0, "1", "ADMINISTRATIVO");
  centro(2, 0, "3", "COMERCIAL");
  auto f = abrir("cntcusto");
  roteiro.passos = [](QDialog&) { return int(QDialog::Rejected); };
  disparar(*f, 0, "actnovo");
  EXPECT_EQ(getInt("select count(*) from cntcusto where cdempresa=1"), 2);
  roteiro.passos = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Novo Centro de Custo");
    EXPECT_EQ(d.findChild<QWidget*>("cbxcdnatureza"), nullptr);
    EXPECT_EQ(d.findChild<QWidget*>("ckbbodre"), nullptr);
    static_cast<av::Tfrmplconta&>(d).registro().qry().field("nmcntcusto").setString("PRODUCAO");
    return int(QDialog::Accepted);
  };
  disparar(*f, 0, "actnovo");
  EXPECT_EQ(getStr("select nunivel || boativar from cntcusto where cdempresa=1 and nmcntcusto='PRODUCAO'"), "2S");
  EXPECT_EQ(f->arvore().recordCount(), 4);
}

// A full root level refuses the new root before anything is written.
TEST_F(Gerenciador, ANewRootOnAFullLevelIsRefused) {
  for (int i = 1; i <= 9; ++i) centro(i, 0, std::to_string(i), "CENTRO " + std::to_string(i));
  auto f = abrir("cntcusto");
  roteiro.passos = [](QDialog& d) {
    static_cast<av::Tfrmplconta&>(d).registro().qry().field("nmcntcusto").setString("PRODUCAO");
    return int(QDialog::Accepted);
  };
  disparar(*f, 0, "actnovo");
  EXPECT_EQ(ultima(), "Limite atingido.");
  EXPECT_EQ(getInt("select count(*) from cntcusto where cdempresa=1"), 9);
  EXPECT_EQ(f->arvore().recordCount(), 10);
}

// The transfer dialog: OK waits for both level codes; the destination's
// search is limited to the origin's nature; OK gives both codes.
TEST_F(Gerenciador, TheTransferDialogGivesBothAccounts) {
  plano();
  conta(5, 4, "2.01", "ALUGUEL", 2);
  conta(6, 4, "2.02", "ENERGIA", 2);
  busca.textos.push_back("2.02");
  roteiro.passos = [](QDialog& d) {
    auto* ok = d.findChild<QPushButton*>("btnok");
    EXPECT_EQ(d.findChild<QLineEdit*>("edtnuplcontaorigem")->text().toStdString(), "2.01");
    EXPECT_FALSE(ok->isEnabled());
    d.findChild<QToolButton*>("btnplcontadestino")->click();
    EXPECT_EQ(d.findChild<QLineEdit*>("edtnuplcontadestino")->text().toStdString(), "2.02");
    EXPECT_EQ(d.findChild<QLabel*>("lblnmplcontadestino")->text().toStdString(), "ENERGIA");
    EXPECT_TRUE(ok->isEnabled());
    orvane::uitest::fotografar(d, "transferencia-plconta", false);
    return int(QDialog::Accepted);
  };
  std::int32_t origem = 5, destino = 0;
  ASSERT_TRUE(av::Tfrmdlgtransferenciaplconta::Transferir(origem, destino));
  EXPECT_EQ(origem, 5);
  EXPECT_EQ(destino, 6);
  ASSERT_EQ(busca.chamadas.size(), 1u);
  EXPECT_EQ(busca.chamadas[0], "Pesquisar plconta 2");
}

// Recortar offers Colar; a paste the move refuses keeps everything and the
// cut item, a paste that fits moves the sub-tree and reloads the tree.
TEST_F(Gerenciador, CutAndPasteMoveABranch) {
  struct Caso {
    const char* tbl;
    std::int64_t cortado, destino;
    const char* mensagem;  // empty: moved
  } casos[] = {
      {"plconta", 2, 2, "Não é possível colar o plano de contas 1.01 - VENDAS nele mesmo ou em um de seus subníveis."},
      {"cntcusto", 2, 4, "Selecione somente um nível acima do copiado para colar."},
      {"plconta", 2, 4, ""},
      {"cntcusto", 2, 4 + 100, ""},
  };
  for (const Caso& c : casos) {
    exec("delete from plconta");
    exec("delete from cntcusto");
    plano();
    centro(1, 0, "1", "ADMINISTRATIVO", "S");
    centro(2, 1, "1.01", "COMPRAS", "S");
    centro(3, 2, "1.01.001", "MATERIAIS");
    centro(4, 1, "1.02", "PESSOAL");
    centro(104, 0, "2", "COMERCIAL");
    person.clear();
    auto f = abrir(c.tbl);
    disparar(*f, c.cortado, "actrecortar");
    EXPECT_TRUE(f->acao("actcolar")->isEnabled());
    disparar(*f, c.destino, "actcolar");
    const std::string tbl = c.tbl;
    const std::int64_t restantes =
        getInt("select count(*) from " + tbl + " where cdempresa=1 and cd" + tbl + "=:c", {{"c", c.cortado}});
    if (*c.mensagem) {
      EXPECT_EQ(ultima(), c.mensagem) << tbl;
      EXPECT_EQ(restantes, 1) << tbl;
      EXPECT_EQ(f->controller().fvCodigoRecortar(), c.cortado) << tbl;
    } else {
      EXPECT_TRUE(person.messages().empty()) << tbl << " " << ultima();
      EXPECT_EQ(restantes, 0) << tbl;
      EXPECT_EQ(getInt("select count(*) from " + tbl + " where cdempresa=1 and nunivel='2.01.001'"), 1) << tbl;
      EXPECT_EQ(f->controller().fvCodigoRecortar(), 0) << tbl;
      EXPECT_FALSE(f->acao("actcolar")->isEnabled()) << tbl;
      EXPECT_EQ(f->controller().nos().size(), f->arvore().recordCount()) << tbl;
    }
  }
}

// A removal that something still refuses (a receivable of a sub-account)
// leaves the account and the references its clearing would have emptied; the
// refusal names the account by its code.
TEST_F(Gerenciador, ARefusedRemovalKeepsTheClearedReferences) {
  conta(7, 0, "1", "RECEITAS", 1, "S");
  conta(2, 7, "1.01", "VENDAS", 1);
  duplicata(10, 7);
  duplicata(11, 2);
  auto f = abrir("plconta");
  person.answer(ButtonYes);
  disparar(*f, 7, "actexcluir");
  EXPECT_EQ(ultima(), "Não foi possível excluir o " + f->controller().fexibe() + " 7 - RECEITAS");
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1"), 2);
  EXPECT_EQ(contaDaDuplicata(10), 7);
  EXPECT_EQ(f->arvore().recordCount(), 3);
}

// What the user's rights hide stays hidden whatever node is selected.
TEST_F(Gerenciador, TheRightsKeepAnActionHidden) {
  plano();
  direitos({{"frmmanagerplconta", "actexcluir", "N", "N"}});
  auto f = abrir("plconta");
  ASSERT_TRUE(f->selecionar(2));
  EXPECT_FALSE(visivel(*f, "actexcluir"));
  EXPECT_TRUE(visivel(*f, "actrenomear"));
}

// With a second company the user works in, Importar offers its chart: the
// copy is shown at once.
TEST_F(Gerenciador, ImportarCopiesTheChartOfTheChosenCompany) {
  exec("insert into empresa (cdempresa, dsmaskplconta) values (2, '0.00.000')");
  exec("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (:u, 2, 'Standard')",
       {{"u", orvane::persistence::session().cdusuario()}});
  conta(1, 0, "1", "RECEITAS", 1, "S", 2);
  conta(2, 1, "1.01", "VENDAS", 1, "N", 2);
  auto f = abrir("plconta");
  person.answer(ButtonYes);
  busca.codigos.push_back(2);
  disparar(*f, 0, "actimportar");
  EXPECT_EQ(ultima(), "Importação concluída.");
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Localizar empresa "}));
  EXPECT_EQ(getInt("select count(*) from plconta where cdempresa=1"), 2);
  EXPECT_EQ(f->arvore().recordCount(), 3);
}

}  // namespace
