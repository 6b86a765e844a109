// The company form offscreen over a real database copy.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "session/view/formularios.h"
#include "session/company/orm/segredo.h"
#include "masterdata/company/view/empresa.h"
#include "masterdata/company/view/empresa_opcoes.h"
#include "masterdata/customers/view/cliente.h"
#include "persistence/model/main.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "ui/search/controller/localizar_produto.h"
#include "tests/masterdata/view_fixture.h"
#include "tests/ui/foto.h"

namespace {

using State = db::Dataset::State;

class FormularioEmpresa : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    exec("update empresa set nuinscest='ISENTO' where cdempresa=1");
    sessao->empresa.CarregarEmpresa(1);
  }
  std::unique_ptr<mv::TfrmEmpresa> doMenu() {
    orvane::app::view::clearFormRegistrations();
    mv::registerForms();
    const auto* r = orvane::app::view::moduleForm("actempresa");
    if (!r) return nullptr;
    auto* f = dynamic_cast<mv::TfrmEmpresa*>(r->criar(nullptr));
    if (f) f->show();
    return std::unique_ptr<mv::TfrmEmpresa>(f);
  }
  // Edits the company shown, sets the columns, saves; the message shown last
  // (empty when none) and whether the row was saved.
  struct Resultado {
    std::string mensagem;
    bool salvo;
  };
  Resultado salvar(mv::TfrmEmpresa& f, const std::vector<std::pair<std::string, std::string>>& valores) {
    person.clear();
    f.acao("acteditar")->trigger();
    EXPECT_EQ(f.qry().state(), State::Edit) << ultima();
    for (const auto& [c, v] : valores) {
      if (v.empty()) f.qry().field(c).setNull();
      else f.qry().field(c).setString(v);
    }
    f.acao("actsalvar")->trigger();
    const bool salvo = f.qry().state() == State::Browse;
    if (!salvo) f.acao("actcancelar")->trigger();
    return {ultima(), salvo};
  }
  std::string empresa(const std::string& coluna, std::int64_t cd = 1) {
    return getStr("select " + coluna + " from empresa where cdempresa=" + std::to_string(cd));
  }
};

// The city box of the company's address: only the chosen state's cities,
// found by their first letters whatever the accents, and a city the new state
// lacks emptied as the state changes.
TEST_F(FormularioEmpresa, TheCityBoxListsTheStatesCitiesAndFindsThemAsTyped) {
  script("UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (33, 'RIO DE JANEIRO', 'RJ', 20, 0) "
         "MATCHING (cduf);"
         "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3509502, 35, 'CAMPINAS') "
         "MATCHING (cdmunicipio);"
         "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3550407, 35, 'SAO PEDRO') "
         "MATCHING (cdmunicipio);"
         "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3304557, 33, 'RIO DE JANEIRO') "
         "MATCHING (cdmunicipio);"
         "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3303302, 33, 'NITEROI') "
         "MATCHING (cdmunicipio);");
  orvane::persistence::Tdtmmain dtm;
  dtm.confire.open(conn.settings());
  orvane::persistence::setDtmmain(&dtm);
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  QApplication::setActiveWindow(f.get());
  auto* cidade = f->findChild<orvane::platform::widgets::DbLookupCombo*>("cdmunicipio");
  ASSERT_NE(cidade, nullptr);
  // The states of the cities the box lists.
  auto estados = [cidade] {
    std::set<std::int64_t> out;
    const auto& m = cidade->listModel();
    for (int r = 0; r < m.rowCount(); ++r)
      for (const auto& [campo, v] : m.rowValues(r))
        if (!orvane::core::equalsIgnoreCase(campo, "cduf")) continue;
        else if (auto* i = std::get_if<std::int32_t>(&v)) out.insert(*i);
        else if (auto* j = std::get_if<std::int64_t>(&v)) out.insert(*j);
    return out;
  };
  f->acao("acteditar")->trigger();
  f->qry().field("cduf").setInteger(35);
  EXPECT_EQ(estados(), (std::set<std::int64_t>{35}));
  const QStringList achadas = cidade->completions(QString::fromUtf8("São P"));
  EXPECT_TRUE(achadas.contains("SAO PAULO") && achadas.contains("SAO PEDRO")) << achadas.join(", ").toStdString();
  for (const QString& c : achadas) EXPECT_TRUE(c.startsWith("SAO P")) << c.toStdString();

  cidade->setFocus(Qt::TabFocusReason);
  QTest::keyClick(cidade->lineEdit(), Qt::Key_S);
  QTest::sendKeyEvent(QTest::KeyAction::Click, cidade->lineEdit(), Qt::Key_unknown, QString::fromUtf8("ã"), {});
  QTest::keyClicks(cidade->lineEdit(), "o pa");
  EXPECT_EQ(cidade->lineEdit()->text(), QString::fromUtf8("são pa"));
  QAbstractItemView* lista = cidade->findChild<QCompleter*>()->popup();
  ASSERT_TRUE(lista->isVisible()) << "the cities that begin so drop down";
  const QModelIndexList sp = lista->model()->match(lista->model()->index(0, cidade->modelColumn()), Qt::DisplayRole, "SAO PAULO", 1,
                                                    Qt::MatchExactly);
  ASSERT_EQ(sp.size(), 1);
  for (int i = 0; i <= sp.front().row(); ++i) QTest::keyClick(lista, Qt::Key_Down);
  QTest::keyClick(lista, Qt::Key_Return);
  EXPECT_EQ(f->qry().field("cdmunicipio").asInt64(), 3550308);
  EXPECT_EQ(cidade->currentText(), "SAO PAULO");

  f->qry().field("cduf").setInteger(33);
  EXPECT_TRUE(f->qry().field("cdmunicipio").isNull()) << "Sao Paulo is no city of RJ";
  EXPECT_EQ(estados(), (std::set<std::int64_t>{33}));
  EXPECT_TRUE(cidade->completions("NIT").contains("NITEROI"));
  f->acao("actcancelar")->trigger();
  f.reset();
  orvane::persistence::setDtmmain(nullptr);
}

// From the menu the form shows the logged-in company; the refusals of the save
// leave the row unsaved and show their texts; the accepted cases are written
// and the session's company carries them at once.
TEST_F(FormularioEmpresa, TheSaveRulesOfTheCompany) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->registro(), nullptr);
  EXPECT_EQ(f->qry().field("cdempresa").asInt64(), 1);

  // The state registration, on the page "Cadastro" whatever page was open.
  f->paginas()->setCurrentIndex(2);
  Resultado r = salvar(*f, {{"nuinscest", ""}});
  EXPECT_FALSE(r.salvo);
  EXPECT_EQ(r.mensagem, "inscrição estadual é um campo obrigatório.");
  EXPECT_EQ(f->paginas()->tabText(f->paginas()->currentIndex()).toStdString(), "Cadastro");

  // The tax-regime types against the assessment regimes are walked with the
  // invoices and NF-e they lead to (tests/einvoice/issue/zazi_nfe_gerar_regime_test.cpp).

  // PDV with customer codes from their documents; never set is not "N".
  r = salvar(*f, {{"boclientecdreduzido", "N"}, {"bopdv", "S"}});
  EXPECT_FALSE(r.salvo);
  EXPECT_EQ(r.mensagem, "Se a empresa é Emissor de PDV não pode ter gerar o código do cliente como CPF/CNPJ.");
  r = salvar(*f, {{"boclientecdreduzido", ""}, {"bopdv", "S"}});
  EXPECT_TRUE(r.salvo) << r.mensagem;
  EXPECT_EQ(sessao->empresa.bopdv, "S") << "the session read the company again";

  // The public providers' presets win over a typed host; "Outro" keeps it.
  r = salvar(*f, {{"tpenvioemail", "G"}, {"emailsmtp", "mail.exemplo.com.br"}, {"emailporta", "25"}});
  ASSERT_TRUE(r.salvo) << r.mensagem;
  EXPECT_EQ(empresa("emailsmtp"), "smtp.gmail.com");
  EXPECT_EQ(empresa("emailporta"), "465");
  r = salvar(*f, {{"tpenvioemail", "Z"}, {"emailsmtp", "mail.exemplo.com.br"}, {"emailporta", "25"}});
  ASSERT_TRUE(r.salvo) << r.mensagem;
  EXPECT_EQ(empresa("emailsmtp"), "mail.exemplo.com.br");

  // Quotations need the users' approval.
  r = salvar(*f, {{"bopedidomaterial", "S"}, {"boaprovacao", "N"}});
  ASSERT_TRUE(r.salvo) << r.mensagem;
  EXPECT_EQ(empresa("boaprovacao"), "S");

  // The stock date: free while no product has one, then refused.
  r = salvar(*f, {{"dtestoque", "2026-01-01"}});
  ASSERT_TRUE(r.salvo) << r.mensagem;
  exec("update empresa set dtestoque='2026-01-01' where cdempresa=1");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, dtestoque) values (1, 77, 'PRODUTO', '2026-01-01')");
  r = salvar(*f, {{"dtestoque", "2026-02-01"}});
  EXPECT_FALSE(r.salvo);
  EXPECT_EQ(r.mensagem, "Não pode alterar a Data Estoque Inicial sem rodar antes executar o Recálculo do Custo Médio.");
  r = salvar(*f, {{"nmresponsavel", "OUTRO"}});
  EXPECT_TRUE(r.salvo) << "an unchanged stock date is no change: " << r.mensagem;

  // An unknown RPA account and an unknown predominant product.
  r = salvar(*f, {{"nuplcontarpa", "9.99"}});
  EXPECT_EQ(r.mensagem, "Plano de Contas 9.99 inexistente.");
  r = salvar(*f, {{"cdprodutocte", "4242"}});
  EXPECT_EQ(r.mensagem, "Código 4242 inexistente na tabela Produto");
}

// "Produto Predominante" of the options takes the product chosen in the
// product search, without presets, while the company is being edited.
TEST_F(FormularioEmpresa, ThePredominantProductComesFromTheProductSearch) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 4, 'CARGA GERAL')");
  std::vector<orvane::ui::TParametroLocalizarProduto> pedidos;
  orvane::ui::instalarPesquisaProdutoParametros([&](const orvane::ui::TParametroLocalizarProduto& p) {
    pedidos.push_back(p);
    return std::int64_t{4};
  });
  struct Volta {
    ~Volta() { orvane::ui::instalarPesquisaProdutoParametros(nullptr); }
  } volta;
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  auto* botao = f->findChild<orvane::platform::widgets::DbButtonEdit*>("cdprodutocte");
  ASSERT_NE(botao, nullptr);
  emit botao->searchRequested();
  EXPECT_TRUE(pedidos.empty()) << "not while browsing";
  f->acao("acteditar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Edit) << ultima();
  emit botao->searchRequested();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].tblorigem, "");
  EXPECT_EQ(f->qry().field("cdprodutocte").asInt64(), 4);
  if (auto* trv = f->findChild<QTreeWidget*>("trvopcoes")) {
    for (QWidget* p = trv->parentWidget(); p; p = p->parentWidget())
      if (auto* abas = qobject_cast<QTabWidget*>(p)) {
        abas->setCurrentWidget(abas->widget(abas->indexOf(trv->parentWidget())) ? trv->parentWidget() : abas->currentWidget());
        break;
      }
    trv->scrollToItem(trv->findItems(QStringLiteral("Produto Predominante"), Qt::MatchRecursive).value(0));
  }
  foto(*f, "empresa-produto-predominante");
  f->acao("actsalvar")->trigger();
  EXPECT_EQ(f->qry().state(), State::Browse) << ultima();
  EXPECT_EQ(empresa("cdprodutocte"), "4");
}

// The NF-e secrets are written protected; a plain value of an older row is
// protected on the next save; the session's record reads them plain.
TEST_F(FormularioEmpresa, TheServiceSecretsAreStoredProtected) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  Resultado r = salvar(*f, {{"dsnfsesenha", "senha-em-claro"}});
  ASSERT_TRUE(r.salvo) << r.mensagem;
  const std::string guardada = empresa("dsnfsesenha");
  EXPECT_NE(guardada, "senha-em-claro");
  EXPECT_TRUE(orvane::masterdata::codificadorSegredo().protegido(guardada));
  EXPECT_EQ(sessao->empresa.dsnfsesenha.texto(), "senha-em-claro");
  // The tree edits it masked.
  auto* trv = f->findChild<QTreeWidget*>("trvopcoes");
  ASSERT_NE(trv, nullptr);
  auto* senha = f->findChild<QLineEdit*>("dsnfsesenha");
  ASSERT_NE(senha, nullptr);
  EXPECT_NE(senha->echoMode(), QLineEdit::Normal);
}

// The logo: the extension is kept upper-cased in three letters; a file that
// is no picture is refused and leaves no logo.
TEST_F(FormularioEmpresa, TheLogoKeepsItsExtension) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  const std::filesystem::path dir = file.parent_path();
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  for (const char* nome : {"logo.jpeg", "logo.png"})
    ASSERT_TRUE(img.save(QString::fromStdString((dir / nome).string()), "PNG"));
  std::ofstream(dir / "logo.gif") << "isto nao e imagem";
  // A real picture padded past the bound: refused before it is read.
  std::filesystem::copy_file(dir / "logo.png", dir / "grande.png", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(dir / "grande.png", 10u * 1024u * 1024u + 1u);
  // A picture cut short after its header.
  std::filesystem::copy_file(dir / "logo.png", dir / "cortado.png", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(dir / "cortado.png", 40);

  struct Caso {
    const char* arquivo;
    const char* extensao;
    bool aceito;
  };
  for (const Caso& c : {Caso{"logo.jpeg", "JPE", true}, Caso{"logo.png", "PNG", true}, Caso{"logo.gif", "", false},
                        Caso{"grande.png", "", false}, Caso{"cortado.png", "", false}}) {
    person.clear();
    f->acao("acteditar")->trigger();
    ASSERT_EQ(f->qry().state(), State::Edit);
    person.answerPath(dir / c.arquivo);
    f->btnAdicionarLogoClick();
    if (!c.aceito) {
      EXPECT_EQ(ultima(), "Arquivo inválido! Selecione outro arquivo para continuar.");
      EXPECT_TRUE(f->qry().field("logomarca").isNull());
      f->acao("actcancelar")->trigger();
      continue;
    }
    f->acao("actsalvar")->trigger();
    ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
    EXPECT_EQ(empresa("nmextensaologomarca"), c.extensao) << c.arquivo;
    EXPECT_GT(getInt("select octet_length(logomarca) from empresa where cdempresa=1"), 0);
  }
}

// A new company typed while the session is in company 2 is written with the
// basic tables of company 1; when the copy fails, neither the company nor any
// of its tables is left.
TEST_F(FormularioEmpresa, ANewCompanyGetsTheBasicTablesOfCompanyOne) {
  exec("insert into empresa (cdempresa, nmempresa, rzsocial, nuinscest) values (2, 'SEGUNDA', 'SEGUNDA', 'ISENTO')");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 41, 'A VISTA')");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 42, '30 DIAS')");
  exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 42, 30)");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (2, 43, 'SO DA SEGUNDA')");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(2));
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->qry().field("cdempresa").asInt64(), 2);

  auto nova = [&](const char* nome) {
    person.clear();
    f->acao("actnovo")->trigger();
    EXPECT_EQ(f->qry().state(), State::Insert) << ultima();
    EXPECT_EQ(f->qry().field("qtmdfecte").asInt64(), 2000);
    EXPECT_EQ(f->qry().field("qtmdfedescarregamento").asInt64(), 100);
    f->qry().field("nmempresa").setString(nome);
    f->qry().field("rzsocial").setString(nome);
    f->qry().field("nuinscest").setString("ISENTO");
    f->acao("actsalvar")->trigger();
  };
  // A copy refused by the database: nothing of the new company stays.
  exec("CREATE EXCEPTION copia_recusada 'copia recusada'");
  exec("CREATE TRIGGER itcondpagto_recusa FOR itcondpagto BEFORE INSERT AS BEGIN "
       "IF (NEW.cdempresa > 2) THEN EXCEPTION copia_recusada; END");
  const std::int64_t antes = getInt("select count(*) from empresa");
  nova("RECUSADA");
  EXPECT_NE(f->qry().state(), State::Browse);
  EXPECT_EQ(getInt("select count(*) from empresa"), antes);
  EXPECT_EQ(getInt("select count(*) from condpagto where cdempresa > 2"), 0);
  f->acao("actcancelar")->trigger();

  exec("DROP TRIGGER itcondpagto_recusa");
  nova("TERCEIRA");
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  const std::int64_t cd = f->qry().field("cdempresa").asInt64();
  EXPECT_GT(cd, 2);
  EXPECT_EQ(empresa("nmempresa", cd), "TERCEIRA");
  const std::string c = std::to_string(cd);
  EXPECT_EQ(getInt("select count(*) from condpagto where cdempresa=" + c + " and cdcondpagto in (41, 42)"), 2);
  EXPECT_EQ(getInt("select count(*) from condpagto where cdempresa=" + c + " and cdcondpagto=43"), 0);
  EXPECT_EQ(getInt("select count(*) from itcondpagto where cdempresa=" + c + " and cdcondpagto=42"), 1);
  EXPECT_EQ(sessao->empresa.cdempresa, 2) << "the session stays in its company";
}

// The coded fields of the SPED openings are chosen from lists of their
// published layouts' codes (none of them a bare text box to guess a code in),
// and the one chosen by the keyboard is the code the company keeps.
TEST_F(FormularioEmpresa, TheSpedOpeningCodesAreChosenFromTheirLayoutsCodes) {
  orvane::persistence::Tdtmmain dtm;
  dtm.confire.open(conn.settings());
  orvane::persistence::setDtmmain(&dtm);
  struct Caso {
    const char* coluna;
    std::vector<std::string> codigos;  // in the list's order
  };
  const Caso casos[] = {
      {"cdind_perfil", {"A", "B", "C"}},
      {"cdind_ativ", {"0", "1"}},
      {"cdindicadoratividade", {"0", "1", "2", "3", "4", "9"}},
      {"cdindicadorpessoajuridica", {"00", "01", "02", "03", "04", "05"}},
      {"cdindicadorincidencia", {"1", "2", "3"}},
      {"cdindicadorapropriacao", {"1", "2"}},
      {"cdindicadorcontribuicao", {"1", "2"}},
      {"cdind_reg_cum", {"1", "2", "9"}},
      {"cdindescrituracao", {"1", "2"}},
  };
  {
    auto f = doMenu();
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f.get());
    f->acao("acteditar")->trigger();
    ASSERT_EQ(f->qry().state(), State::Edit) << ultima();
    for (const Caso& c : casos) {
      auto* lista = f->findChild<orvane::platform::widgets::DbLookupCombo*>(c.coluna);
      ASSERT_NE(lista, nullptr) << c.coluna << " is no list";
      std::vector<std::string> codigos;
      for (int r = 0; r < lista->listModel().rowCount(); ++r) {
        const orvane::core::Value v = lista->listModel().value(r, 0);
        if (auto* t = std::get_if<std::string>(&v)) codigos.push_back(*t);
      }
      EXPECT_EQ(codigos, c.codigos) << c.coluna;
      lista->setFocus(Qt::TabFocusReason);
      QTest::keyClick(lista, Qt::Key_End);
    }
    f->acao("actsalvar")->trigger();
    ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  }
  for (const Caso& c : casos) EXPECT_EQ(empresa(c.coluna), c.codigos.back()) << c.coluna;
  orvane::persistence::setDtmmain(nullptr);
}

// Every option of the tree edits a column of the company table, and the tree
// shows them all.
TEST_F(FormularioEmpresa, TheOptionsTreeCoversTheCompanyTable) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  int colunas = 0;
  for (const auto& o : mv::opcoesEmpresa()) {
    if (!*o.coluna) continue;
    ++colunas;
    EXPECT_TRUE(f->qry().hasField(o.coluna)) << o.coluna;
    EXPECT_NE(f->findChild<QWidget*>(o.coluna), nullptr) << o.coluna;
  }
  EXPECT_GT(colunas, 350);
  // The carrier option keeps the caption the company has always read, as written.
  auto* trv = f->findChild<QTreeWidget*>("trvopcoes");
  ASSERT_NE(trv, nullptr);
  EXPECT_EQ(trv->findItems(QString::fromUtf8("Obrigatório preenchiemtno completo do cadastro"),
                           Qt::MatchExactly | Qt::MatchRecursive)
                .size(),
            1);
  // A spin-bounded row takes its bound.
  Resultado r = salvar(*f, {{"qtmdfecte", "0"}});
  ASSERT_TRUE(r.salvo) << r.mensagem;
  EXPECT_EQ(empresa("qtmdfecte"), "1");
}

// The electricity supplier's CNPJ is typed under "Compra" as a CNPJ and
// kept as typed, for the goods receipt to compare with its supplier.
TEST_F(FormularioEmpresa, TheElectricitySupplierIsTypedUnderThePurchaseOptions) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  auto* trv = f->findChild<QTreeWidget*>("trvopcoes");
  ASSERT_NE(trv, nullptr);
  const auto achados = trv->findItems(QString::fromUtf8("CNPJ do Fornecedor de Energia Elétrica"),
                                      Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(achados.size(), 1);
  ASSERT_NE(achados[0]->parent(), nullptr);
  EXPECT_EQ(achados[0]->parent()->text(0).toStdString(), "Compra");
  for (QTreeWidgetItem* i : trv->findItems(QString::fromUtf8("Obrigatório preenchiemtno completo do cadastro"),
                                           Qt::MatchExactly | Qt::MatchRecursive)) {
    for (QTreeWidgetItem* p = i->parent(); p; p = p->parent()) p->setExpanded(true);
    trv->scrollToItem(i);
  }
  orvane::uitest::mostrarPaginaDe(trv);
  orvane::uitest::fotografar(*f, "empresa-opcoes");
  f->acao("acteditar")->trigger();
  auto* cnpj = f->findChild<QLineEdit*>("nucnpjfornecedorenergia");
  ASSERT_NE(cnpj, nullptr);
  cnpj->setFocus();
  QTest::keyClicks(cnpj, QStringLiteral("11222333000181"));
  QTest::keyClick(cnpj, Qt::Key_Return);
  f->acao("actsalvar")->trigger();
  ASSERT_EQ(f->qry().state(), State::Browse) << ultima();
  std::string guardado = empresa("nucnpjfornecedorenergia");
  std::erase_if(guardado, [](char c) { return c < '0' || c > '9'; });
  EXPECT_EQ(guardado, "11222333000181");
}

// The company form keeps the session's company: no search of another, no
// moving to another, and no delete of the company, by button or by Ctrl+X.
// Every box of the address names itself beside it, the three phones apart.
TEST_F(FormularioEmpresa, EachAddressBoxHasItsCaption) {
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  auto* grupo = f->findChild<QWidget*>("gbxendereco");
  ASSERT_NE(grupo, nullptr);
  std::map<QWidget*, QString> rotulos;
  for (QLabel* l : grupo->findChildren<QLabel*>())
    if (l->buddy()) rotulos[l->buddy()] = l->text();
  for (QWidget* w : grupo->findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) continue;
    if (qobject_cast<QComboBox*>(w->parentWidget())) continue;  // the edit inside a box
    EXPECT_FALSE(rotulos[w].isEmpty()) << w->objectName().toStdString();
  }
  for (auto [campo, texto] : {std::pair{"nufone1", "Fone"}, {"nufone2", "Fone 2"}, {"nufone3", "Fone 3"}}) {
    auto* e = grupo->findChild<QWidget*>(campo);
    ASSERT_NE(e, nullptr) << campo;
    EXPECT_EQ(rotulos[e], QString::fromUtf8(texto)) << campo;
  }
}

TEST_F(FormularioEmpresa, TheFormNeitherLeavesNorDeletesTheCompany) {
  exec("insert into empresa (cdempresa, nmempresa, rzsocial, nuinscest) values (2, 'SEGUNDA', 'SEGUNDA', 'ISENTO')");
  auto f = doMenu();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(f->qry().field("cdempresa").asInt64(), 1);
  for (const char* nome : {"actabrir", "actexcluir", "actprimeiro", "actanterior", "actproximo", "actultimo"}) {
    QAction* a = f->acao(nome);
    ASSERT_NE(a, nullptr) << nome;
    EXPECT_FALSE(a->isVisible()) << nome;
    a->trigger();
  }
  QTest::keyClick(f.get(), Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(f.get(), Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(f->qry().field("cdempresa").asInt64(), 1);
  EXPECT_EQ(getInt("select count(*) from empresa where cdempresa=1"), 1);
  EXPECT_TRUE(f->acao("acteditar")->isEnabled());
  // The "&Registro" menu holds what is left of the record actions.
  auto* barra = f->findChild<QMenuBar*>("mnuempresa");
  ASSERT_NE(barra, nullptr);
  ASSERT_EQ(barra->actions().size(), 1);
  QStringList nomes;
  for (QAction* a : barra->actions().front()->menu()->actions()) nomes << a->objectName();
  EXPECT_EQ(nomes, (QStringList{"acteditar", "actsalvar", "actcancelar", "actfechar"}));
  f->resize(1366, 768);
  foto(*f, "empresa-registro");
}

}  // namespace
