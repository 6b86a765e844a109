// The CT-e form offscreen: a new CT-e typed with its parties, an NF-e, its
// values and payment terms, saved with the series' next free number; the menu
// entry; the status and model rules on screen.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/search/controller/pesquisas.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "tests/ui/rodape.h"
#include "tests/ui/roteiro_dialogo.h"
#include "transport/cte/controller/form_cte.h"
#include "transport/cte/orm/tpcte.h"
#include "transport/cte/view/cte.h"
#include "transport/cte/view/registro.h"
#include "transport/cte/view/tpcte.h"
#include "ui/record/classe/registro.h"
#include "session/classe/abertura.h"
#include "core/text.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/view/pesquisas_qt.h"

namespace {

namespace db = orvane::platform::db;
using orvane::core::Currency;
using orvane::transport::view::TfrmCTE;
using State = db::Dataset::State;

// Gives each test a fresh session and database holding the smallest set of records a CT-e needs,
// then drives the real form through its actions, boxes and grids. Tests act on the form, read the
// outcome from its datasets, and confirm with SQL what was stored. Questions, file choices and
// searches are answered from queues filled beforehand, so an answer has to be queued before the
// action that asks for it. The global hooks set here point into the fixture, which is why TearDown
// clears them first.
class FormularioCte : public orvane::uitest::SessionFixture {
 protected:
  // The base SetUp runs first because the session, the database and the exec helper used below
  // come from it. The company row is changed before CarregarEmpresa, so that the loaded company
  // already carries these values.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    exec("update empresa set nurntrc='12345678', cduf=35, cdtpregime=3 where cdempresa=1");
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    sessao->uf.LerTudo();
    // The CFOP is added to the list in memory. It is the source of the defaults the tests rely on:
    // code 5353 on a new CT-e, ICMS situation 00 and a 12% rate, which on a service of 1050 gives
    // the 126 expected later.
    auto* f = sessao->cfop.New();
    f->cdcfop = 5353;
    f->nusticms = "00";
    f->alicms = 12;
    f->bocte = "S";
    // The CT-e session holds plain pointers to the company, CFOP and state lists owned by the
    // fixture's session. They are valid only while that session lives, so TearDown empties this
    // structure before the base class takes the session down.
    auto& sc = orvane::transport::sessaoCte();
    sc.empresa = &sessao->empresa;
    sc.cfop = &sessao->cfop;
    sc.uf = &sessao->uf;
    // The series counter starts at 0 although numbers 1 and 2 are stored further down. The next
    // number therefore cannot be just counter plus one: drawing has to step over the taken ones
    // and arrive at 3.
    exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nusequencia, boativar) values (1, 1, 'CTE', "
         "'57', 0, 'S')");
    exec("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 1, 'NORMAL', 1)");
    exec("insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 1, 'COMERCIO')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 4, 'SOJA')");
    // One term with a single instalment at 30 days: a CT-e using it must produce exactly one
    // duplicata, carrying the whole value to receive.
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 1, '30 DIAS')");
    exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, 1, 1, 30)");
    // Two customers, so that sender and recipient can differ. Both are complete enough to pass the
    // checks of a save, and tests that need more, such as a tax number or a customer status, add
    // it by update.
    for (int cd : {1, 2})
      exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio, cdpais, dsnumero, "
           "cdindiedest, cdrmatividade) values (1, :c, :n, 'J', 35, 3550308, 1058, '10', 1, 1)",
           {{"c", cd}, {"n", "CLIENTE " + std::to_string(cd)}});
    // Numbers 1 and 2 of the series are taken by CT-e stored elsewhere.
    for (int nu : {1, 2})
      exec("insert into cte (cdempresa, cdcte, cdserie, nucte, nudocfiscalicms, nustdocumento) values (1, :c, 1, :n, "
           "'57', '00')",
           {{"c", 900 + nu}, {"n", nu}});
  }
  // Undoes the hooks in the reverse order of SetUp, before the base class tears down the session.
  // The dialog script and the data module are members of this fixture, so a global pointer left
  // behind would dangle once the test object is destroyed.
  void TearDown() override {
    orvane::transport::sessaoCte() = {};
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The last message shown to the person, or an empty text when there was none. Besides being
  // compared directly, it is streamed into assertions so that a refused action reports the form's
  // own reason.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Finds an action by object name and triggers it as the menu or toolbar would. The ASSERT leaves
  // only this helper, not the calling test, and a refusal by the action is not noticed here; that
  // is why callers check the dataset state straight afterwards.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  orvane::persistence::Tdtmmain dtm;
  orvane::uitest::RoteiroDialogo roteiro;
};

TEST_F(FormularioCte, UmCteNovoComPartesNotaEValoresGravaComONumeroLivre) {
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The new CT-e must reach Insert before any field is set. The later steps write through the same
  // dataset that the form's boxes show, so the form's field rules run as the values arrive.
  executar(form, "actnovo");
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  q.field("cdremetente").setInt64(1);
  q.field("cddestinatario").setInt64(2);
  EXPECT_EQ(q.field("cdcfop").asInteger(), 5353);
  db::Dataset& nfe = *form.consultas().cteinfdocnfe;
  nfe.append();
  nfe.field("nuchavenfe").setString("35240112345678000195550010000012341000012345");
  nfe.field("nunota").setString("1234");
  nfe.field("vltotal").setCurrency(Currency::fromUnits(8000));
  nfe.post();
  // Posting the NF-e row is what carries its total up to the CT-e: one note of 8000 gives a cargo
  // value of 8000 without that field being touched here.
  EXPECT_EQ(q.field("vlmercadoria").asCurrency(), Currency::fromUnits(8000));
  q.field("cdproduto").setInt64(4);
  // Freight and toll typed into their boxes, then the payment terms of the value to receive.
  form.mostrarPagina("&Serviços");
  QApplication::processEvents();
  // Typed through the keyboard rather than set on the dataset, so that the boxes' own parsing and
  // commit are exercised. Freight 1000 and toll 50 add up to the service value of 1050.
  for (auto [nome, texto] : {std::pair{"edtvlfrete", "1000"}, {"edtvlpedagio", "50"}}) {
    auto* w = form.findChild<QWidget*>(nome);
    ASSERT_NE(w, nullptr) << nome;
    QTest::mouseClick(w, Qt::LeftButton);
    QApplication::processEvents();
    // Keys go to whichever widget has the focus, because the named box may hand the focus to an
    // inner editor. Ctrl+A selects what is there so the digits replace it, and the closing Tab
    // leaves the box, which commits the value.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    for (const char* c = texto; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  }
  // The payment term is chosen after the values, since its instalments are computed from the value
  // to receive. With 1050 and one instalment there is one duplicata of 1050.
  q.field("cdcondpagto").setInt64(1);
  EXPECT_EQ(q.field("vlservico").asCurrency(), Currency::fromUnits(1050));
  EXPECT_EQ(q.field("vlreceber").asCurrency(), Currency::fromUnits(1050));
  EXPECT_EQ(q.field("vlicms").asCurrency(), Currency::fromUnits(126));
  EXPECT_EQ(form.consultas().duplicata->recordCount(), 1);

  // Leaving an empty ad valorem rate on the way to the save changes nothing.
  q.field("pradvalorem").setNull();
  EXPECT_EQ(form.consultas().duplicata->field("vlduplicata").asCurrency(), Currency::fromUnits(1050));
  executar(form, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  // Numbers 1 and 2 exist in the series, so the save takes 3. The code box shows this number and
  // not the internal key cdcte, which the queries below use to find the rows.
  EXPECT_EQ(q.field("nucte").asInteger(), 3);
  EXPECT_EQ(form.edtcodigo()->text().toStdString(), "3");
  EXPECT_EQ(getInt("select count(*) from cteinfdocnfe where cdcte=:c", {{"c", q.field("cdcte").asInt64()}}), 1);
  // The duplicata takes its number from the CT-e, which exists only once the save has drawn it.
  // The stored row must therefore show 3 as well.
  EXPECT_EQ(getStr("select nuduplicata from duplicata where cdcte=:c", {{"c", q.field("cdcte").asInt64()}}), "3");
  EXPECT_EQ(getStr("select cast(vlduplicata as integer) from duplicata where cdcte=:c",
                   {{"c", q.field("cdcte").asInt64()}}),
            "1050");
  // Looked at again after the save, in the dataset as well as in the table above: neither clearing
  // the ad valorem rate nor saving may have recalculated the instalment.
  EXPECT_EQ(form.consultas().duplicata->field("vlduplicata").asCurrency(), Currency::fromUnits(1050));
  EXPECT_EQ(getStr("select nustdocumento from cte where nucte=3"), "98");
  // Browsing a stored "98": Validar, Enviar and Exportar XML show; Editar and Excluir are offered.
  for (const char* a : {"actvalidar", "actenviar", "actimportaxml", "actexportarxml"})
    EXPECT_TRUE(form.tela().isVisible(a)) << a;
  EXPECT_TRUE(form.acao("actexcluir")->isEnabled());
}

// F11 on the product box opens the product search (no presets, no "Novo")
// while the CT-e is edited; the chosen product and its name go into the row.
TEST_F(FormularioCte, F11NaCaixaProdutoAbreAPesquisaDeProdutoEGravaOEscolhido) {
  // Records each request the product search receives, so the test can tell that no search was
  // opened as well as check the parameters of the one that was.
  std::vector<orvane::ui::TParametroLocalizarProduto> pedidos;
  // Stands in for the search dialog: it notes the request and answers with product 4, the one
  // SetUp stored under the name SOJA.
  orvane::ui::instalarPesquisaProdutoParametros([&](const orvane::ui::TParametroLocalizarProduto& p) {
    pedidos.push_back(p);
    return std::int64_t{4};
  });
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* edt = form.findChild<QWidget*>("edtcdproduto");
  ASSERT_NE(edt, nullptr);
  QTest::keyClick(edt, Qt::Key_F11);  // browsing: no search
  EXPECT_TRUE(pedidos.empty());
  executar(form, "actnovo");
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  form.mostrarPagina("&Informação/Carga");
  QApplication::processEvents();
  // The same key on the same box now opens the search, because the CT-e is in Insert. The count
  // must be exactly 1, which also proves that the press made while browsing left nothing pending.
  QTest::keyClick(edt, Qt::Key_F11);
  ASSERT_EQ(pedidos.size(), 1u) << ultima();
  EXPECT_FALSE(pedidos[0].novo);
  EXPECT_EQ(pedidos[0].tblorigem, "");
  // The search returns only a code. The name in the row has to be looked up by the form, so
  // checking both fields shows that the code was applied through the field rules.
  EXPECT_EQ(q.field("cdproduto").asInt64(), 4);
  EXPECT_EQ(q.field("nmproduto").asString(), "SOJA");
  // The installed function refers to the local list of requests, so it is taken out before that
  // list goes out of scope and a later test could call it.
  orvane::ui::instalarPesquisaProdutoParametros(nullptr);
}

TEST_F(FormularioCte, OCabecalhoTemAHoraDeEmissaoEOGlobalizadoSemSobreposicao) {
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Fixes the window size before the geometry is measured. The checks below compare positions with
  // the form's rectangle, so their result depends on this size.
  form.resize(1366, 768);
  executar(form, "actnovo");
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  QApplication::processEvents();
  // The issue time of the server, beside the date; "Globalizado" in the header whatever the tab.
  auto* hora = form.findChild<QLineEdit*>("edthremissao");
  ASSERT_NE(hora, nullptr);
  EXPECT_FALSE(q.field("hremissao").isNull());
  EXPECT_FALSE(hora->text().isEmpty());
  auto* global = form.findChild<QCheckBox*>("indglobalizado");
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->text().toStdString(), "Globalizado");
  ASSERT_TRUE(global->isVisible() && hora->isVisible()) << "on the first tab too";
  // Clicks 8 pixels from the left edge, on the check mark. A check box reacts only over its mark
  // and text, so a click in the middle of a wide one could land on empty space and change nothing.
  QTest::mouseClick(global, Qt::LeftButton, {}, QPoint(8, global->height() / 2));
  EXPECT_EQ(q.field("indglobalizado").asString(), "S");
  // A picture is written only when the environment variable names a folder; an ordinary run leaves
  // no file behind.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) form.grab().save(QString::fromUtf8(dir) + "/cte.png");
  // The header's boxes and captions stand apart and inside the window.
  std::vector<QWidget*> caixas;
  // Captions are listed along with their boxes, because a caption running under the neighbouring
  // box is one of the overlaps to catch. A control added to the header has to be added here to be
  // covered.
  for (const char* n : {"edtcodigo", "lbldtemissao", "edtdtemissao", "lblhremissao", "edthremissao", "lblcdtpcte",
                        "cbxcdtpcte", "lblcdctemodal", "cbxcdctemodal", "lblcdctetpservico", "cbxcdctetpservico",
                        "lblcdctetptomador", "cbxcdctetptomador", "lblcdcteformapagamento", "cbxcdcteformapagamento",
                        "lblcdcfop", "edtcdcfop", "indglobalizado", "lblnumdfe", "edtnumdfe"}) {
    auto* w = form.findChild<QWidget*>(n);
    ASSERT_NE(w, nullptr) << n;
    caixas.push_back(w);
  }
  const QRect janela = form.rect();
  for (std::size_t i = 0; i < caixas.size(); ++i) {
    // Positions are converted to the form's coordinates, since widgets with different parents
    // report positions that cannot be compared directly.
    const QRect a(caixas[i]->mapTo(&form, QPoint()), caixas[i]->size());
    EXPECT_TRUE(janela.contains(a)) << caixas[i]->objectName().toStdString();
    // Starting at i + 1 compares each pair once and never a widget with itself. The 20 names give
    // 190 pairs.
    for (std::size_t j = i + 1; j < caixas.size(); ++j)
      EXPECT_FALSE(a.intersects(QRect(caixas[j]->mapTo(&form, QPoint()), caixas[j]->size())))
          << caixas[i]->objectName().toStdString() << " " << caixas[j]->objectName().toStdString();
  }
  // The buyer's extension reads under its own caption.
  auto* ramal = form.findChild<QLabel*>("lblnuramal");
  ASSERT_NE(ramal, nullptr);
  EXPECT_EQ(ramal->text().toStdString(), "Ramal");
  // The buddy link ties the caption to its box for the keyboard mnemonic, so the caption must
  // point to the extension's box and not merely stand near it.
  EXPECT_EQ(ramal->buddy(), form.findChild<QWidget*>("edtnuramal"));
  executar(form, "actcancelar");
}

TEST_F(FormularioCte, ACondicaoListaAsDoCteEAsListasSeRefazemAoEntrar) {
  // Term 1 is marked for CT-e and term 2 for sales only, so the list has one entry to keep and one
  // to leave out. This is done before the form is created, because its first lists are read then.
  exec("update condpagto set bocte='S' where cdcondpagto=1");
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bosaida, bocte) values (1, 2, 'SO VENDA', 'S', "
       "'N')");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Collects the visible texts of a combo box, skipping the blank entry that stands for no choice.
  // A missing box yields an empty list, so the comparison fails instead of the test crashing.
  auto nomes = [&](const char* caixa) {
    auto* c = form.findChild<QComboBox*>(caixa);
    std::vector<std::string> r;
    if (c)
      for (int i = 0; i < c->count(); ++i)
        if (!c->itemText(i).isEmpty()) r.push_back(c->itemText(i).toStdString());
    return r;
  };
  EXPECT_EQ(nomes("cbxcdcondpagto"), std::vector<std::string>{"30 DIAS"});
  // Terms and types made while the form is open show once their box is entered.
  exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto, bocte) values (1, 3, 'A VISTA', 'S')");
  exec("insert into tpcte (cdempresa, cdtpcte, nmtpcte, cdserie) values (1, 2, 'COMPLEMENTO', 1)");
  for (const char* caixa : {"cbxcdcondpagto", "cbxcdtpcte"}) {
    // Sends the focus event straight to the box instead of moving the focus, so the refresh is
    // exercised even when the box is on a page that is not showing.
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(form.findChild<QComboBox*>(caixa), &entrada);
  }
  EXPECT_EQ(nomes("cbxcdcondpagto"), (std::vector<std::string>{"30 DIAS", "A VISTA"}));
  // COMPLEMENTO has code 2 and NORMAL has code 1, so this order shows that the list is sorted by
  // name and not by code.
  EXPECT_EQ(nomes("cbxcdtpcte"), (std::vector<std::string>{"COMPLEMENTO", "NORMAL"}));
}

TEST_F(FormularioCte, UmaFalhaAoGravarNaoGuardaNadaEOMemoFicaComoDigitado) {
  TfrmCTE form;
  form.show();
  executar(form, "actnovo");
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  q.field("cdremetente").setInt64(1);
  q.field("cddestinatario").setInt64(2);
  q.field("cdproduto").setInt64(4);
  q.field("vlfrete").setCurrency(Currency::fromUnits(500));
  q.field("cdcondpagto").setInt64(1);
  db::Dataset& nfe = *form.consultas().cteinfdocnfe;
  nfe.append();
  nfe.field("nunota").setString("77");
  nfe.field("vltotal").setCurrency(Currency::fromUnits(900));
  nfe.post();
  // Four lines, two of them starting with the subcontracting word. The save is expected to drop
  // those two from the stored text, and the test watches when that happens: not in the memo after
  // a failure, only in the row after a success.
  const std::string digitado = "PRIMEIRA\r\nSubcontratada com JOAO\r\nSubcontratada outra\r\nULTIMA";
  q.field("dsobservacao").setString(digitado);
  // The key is already assigned while the CT-e is being typed. Keeping it lets the queries below
  // look for rows of a save that failed.
  const std::int64_t cdcte = q.field("cdcte").asInt64();
  // The NF-e row cannot be written: nothing is stored, the memo keeps what was typed.
  exec("create exception ex_nfe_teste 'falha injetada'");
  // The failure is injected at a child row, not at the CT-e itself. Finding neither the CT-e nor
  // its duplicata afterwards proves that the whole save is one transaction, undone together.
  exec("create trigger tr_nfe_teste for cteinfdocnfe before insert as begin exception ex_nfe_teste; end");
  executar(form, "actsalvar");
  // After the failure the dataset must still be in editing, so the person can correct and save
  // again without retyping.
  EXPECT_NE(q.state(), State::Browse);
  EXPECT_EQ(getInt("select count(*) from cte where cdcte=:c", {{"c", cdcte}}), 0);
  EXPECT_EQ(getInt("select count(*) from duplicata where cdcte=:c", {{"c", cdcte}}), 0);
  EXPECT_EQ(q.field("dsobservacao").asString(), digitado);
  // The trigger goes first: the database refuses to drop an exception that a trigger still uses.
  exec("drop trigger tr_nfe_teste");
  exec("drop exception ex_nfe_teste");
  // Saved at last: only the stored observation loses the subcontracting lines.
  executar(form, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select dsobservacao from cte where cdcte=:c", {{"c", cdcte}}), "PRIMEIRA\r\nULTIMA");
  // Exactly one NF-e row after the second attempt: the failed save neither lost the typed note nor
  // left a copy of it.
  EXPECT_EQ(getInt("select count(*) from cteinfdocnfe where cdcte=:c", {{"c", cdcte}}), 1);
}

// A CT-e saved without its ICMS situation shows the page that holds its box;
// the situation chosen in that box (a list keyed by its own number) is the one
// written.
TEST_F(FormularioCte, SemSituacaoTributariaMostraAPaginaImpostosEACaixaGravaAEscolhida) {
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  executar(form, "actnovo");
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  q.field("cdremetente").setInt64(1);
  q.field("cddestinatario").setInt64(2);
  // The CFOP fills the situation with 00 on a new CT-e, so it has to be emptied to provoke the
  // refusal.
  q.field("nusticms").setNull();
  // Moves to another page first. Otherwise finding the tax page visible after the refusal would
  // not prove that the save brought it up.
  form.mostrarPagina("&Serviços");
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Situação Tributária do ICMS é um campo obrigatório.");
  EXPECT_TRUE(form.findChild<QWidget*>("tbsimposto")->isVisible());
  auto* cst = form.findChild<QComboBox*>("cbxnusticms");
  ASSERT_NE(cst, nullptr);
  // The situations a CT-e may carry, each code with its name.
  QStringList itens;
  for (int k = 0; k < cst->count(); ++k) itens << cst->itemText(k);
  EXPECT_EQ(itens.join('|'), QString::fromUtf8("00 - Tributada integralmente|20 - Com redução de base de cálculo|"
                                               "40 - Isenta|41 - Não tributada|51 - Diferimento|"
                                               "60 - ICMS cobrado anteriormente por substituição tributária|"
                                               "90 - Outras"));
  const int i = cst->findText(QString::fromUtf8("00 - Tributada integralmente"));
  ASSERT_GE(i, 0);
  cst->setCurrentIndex(i);
  // Setting the index from code does not emit activated, which Qt reserves for a choice made by
  // the person. It is emitted by hand so that the form's handler writes the choice to the field.
  emit cst->activated(i);
  EXPECT_EQ(q.field("nusticms").asString(), "00");
  // Checked after the write as well, because the box is refreshed from the field: the stored code
  // 00 has to lead back to the same entry of a list that is keyed by another number.
  EXPECT_EQ(cst->currentText(), QString::fromUtf8("00 - Tributada integralmente"));
}

TEST_F(FormularioCte, FecharUmCteNovoCujaGravacaoFalhouDevolveONumeroEEditarPreservaTipoENumero) {
  // Reads the series counter from the database at each call, so the same expression can be
  // compared before the close and after it.
  auto sequencia = [&] { return getInt("select nusequencia from serie where cdempresa=1 and cdserie=1"); };
  std::int64_t tirado = 0;
  {
    // The block ends the first form's life before the counter is read again and a second form is
    // opened.
    TfrmCTE form;
    form.show();
    executar(form, "actnovo");
    db::Dataset& q = *form.consultas().qry;
    ASSERT_EQ(q.state(), State::Insert) << ultima();
    q.field("cdremetente").setInt64(1);
    q.field("cddestinatario").setInt64(2);
    q.field("cdproduto").setInt64(4);
    q.field("vlfrete").setCurrency(Currency::fromUnits(500));
    q.field("cdcondpagto").setInt64(1);
    exec("create exception ex_cte_teste 'falha injetada'");
    // This time the CT-e row itself is refused, after the number has been drawn. The counter has
    // moved from 0 to 3 while no CT-e carries the number 3.
    exec("create trigger tr_cte_teste for cte before insert as begin exception ex_cte_teste; end");
    executar(form, "actsalvar");
    exec("drop trigger tr_cte_teste");
    exec("drop exception ex_cte_teste");
    ASSERT_TRUE(q.editing()) << "the save failed";
    // The drawn number stays in the field after the failure, since the form needs it to know what
    // to give back when the CT-e is abandoned.
    ASSERT_FALSE(q.field("nucte").isNull());
    tirado = q.field("nucte").asInteger();
    EXPECT_EQ(tirado, 3) << "1 and 2 are taken";
    EXPECT_EQ(sequencia(), tirado) << "the save drew the number";
    // "Fechar" asks whether to save: no, and yes, cancel it.
    person.answer(orvane::core::ButtonNo);
    person.answer(orvane::core::ButtonYes);
    form.close();
    EXPECT_FALSE(form.isVisible()) << ultima();
  }
  // The counter goes from 3 to 2, so the next CT-e will draw 3 again and the series keeps no gap.
  EXPECT_EQ(sequencia(), tirado - 1) << "closing gives the number back";

  // Editing a stored CT-e leaves its type and number alone.
  TfrmCTE form;
  form.show();
  // Abrir takes the internal key: 901 is the CT-e stored with number 1.
  ASSERT_TRUE(form.Abrir(901));
  executar(form, "acteditar");
  ASSERT_EQ(form.consultas().qry->state(), State::Edit) << ultima();
  EXPECT_FALSE(form.findChild<QWidget*>("cbxcdtpcte")->isEnabled());
  EXPECT_FALSE(form.edtcodigo()->isEnabled());
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
  // The type box is locked only for the duration of the edit; back in browsing it is enabled
  // again.
  EXPECT_TRUE(form.findChild<QWidget*>("cbxcdtpcte")->isEnabled());
}

TEST_F(FormularioCte, UmCteAutorizadoEditadoGuardaChaveProtocoloNumeroSerieEStatus) {
  // A second series has to exist so that the attempt to move the CT-e to it, further down, cannot
  // fail merely for pointing at a missing row.
  exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nusequencia, boativar) values (1, 2, 'CTE 2', "
       "'57', 0, 'S')");
  // Besides the authorisation data, this fills the fields a save requires, so that the save goes
  // through and its outcome shows what was kept. The status stays at the 00 given by SetUp.
  exec("update cte set nuchavenfe='35240112345678000195570010000000011000000011', nuprotocolo='135240000000001', "
       "dsxml='<cteProc/>', cdtpcte=1, nusticms='40', cdcteformaemissao=1, cdcteformaimpressao=1, "
       "cdctefinalidadeemissao='1', cdctetptomador=4, cdtpfrete='2', boremetente='N', dsobservacao='ANTES' "
       "where cdcte=901");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(form.Abrir(901));
  executar(form, "acteditar");
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), State::Edit) << ultima();
  // One legitimate change followed by changes to protected fields, made directly on the dataset
  // because the form locks such boxes. The save must accept the first and bring back the stored
  // values of the others, without refusing the whole record.
  q.field("dsobservacao").setString("DEPOIS");
  q.field("nucte").setInteger(77);
  q.field("cdserie").setInteger(2);
  q.field("nustdocumento").setString("98");
  q.field("nuchavenfe").setString("");
  executar(form, "actsalvar");
  ASSERT_EQ(q.state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select dsobservacao from cte where cdcte=901"), "DEPOIS");
  // Joining the fields into one text compares them at once: number 1, series 1, status 00, the key
  // and the protocol. In SQL a null part would make the whole result null, so an emptied field
  // cannot go unnoticed.
  EXPECT_EQ(getStr("select nucte || '/' || cdserie || '/' || nustdocumento || '/' || nuchavenfe || '/' || nuprotocolo "
                   "from cte where cdcte=901"),
            "1/1/00/35240112345678000195570010000000011000000011/135240000000001");
  EXPECT_EQ(getStr("select dsxml from cte where cdcte=901"), "<cteProc/>");
}

// A CT-e whose month is in a generated fiscal book is only viewed: editing and
// deleting it tell which book holds it; an edit begun before the book was
// generated is not saved under it.
TEST_F(FormularioCte, UmCteNoMesDeUmLivroFiscalGeradoSoPodeSerConsultado) {
  exec("update empresa set bolivrofiscal='S' where cdempresa=1");
  // An issue date of 20 January falls inside the book's period, 1 to 31 January. The status 98
  // leaves editing open, so a refusal can come only from the book.
  exec("update cte set nustdocumento='98', dtemissao='2024-01-20', dsobservacao='ANTES', cdtpcte=1 where cdcte=901");
  // Kept as text because the book is generated twice: before the edit is tried, and again in the
  // middle of an edit.
  const std::string livro =
      "insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (1, 202401, '2024-01-01', '2024-01-31')";
  const std::string recusa =
      "O documento está no livro fiscal 202401 (01/01/2024 a 31/01/2024): só pode ser consultado.\rPara alterá-lo "
      "ou excluí-lo, exclua antes o livro fiscal.";
  exec(livro);
  TfrmCTE form;
  form.show();
  db::Dataset& q = *form.consultas().qry;
  ASSERT_TRUE(form.Abrir(901));
  // The action stays enabled in a closed month; the refusal comes when it is triggered, so that
  // the person is told which book is in the way.
  EXPECT_TRUE(form.acao("acteditar")->isEnabled());
  person.clear();
  executar(form, "acteditar");
  EXPECT_EQ(q.state(), State::Browse);
  EXPECT_EQ(ultima(), recusa);
  person.clear();
  // A Yes is queued although no question is expected. If deleting did ask, it would be confirmed
  // and the row would go, and the count below would show it.
  person.answer(orvane::core::ButtonYes);
  executar(form, "actexcluir");
  ASSERT_EQ(person.messages().size(), 1u) << "refused before any question";
  EXPECT_EQ(ultima(), recusa);
  EXPECT_EQ(getInt("select count(*) from cte where cdcte=901"), 1);

  // Without the book the same CT-e can be edited. It is opened again so that the form works from
  // the current state.
  exec("delete from lp1a");
  ASSERT_TRUE(form.Abrir(901));
  executar(form, "acteditar");
  ASSERT_EQ(q.state(), State::Edit) << ultima();
  q.field("dsobservacao").setString("DEPOIS");
  // The book appears while the edit is open, so the check made when editing began is no longer
  // enough: the save has to look again, and the stored text must remain ANTES.
  exec(livro);
  person.clear();
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), recusa);
  EXPECT_EQ(getStr("select dsobservacao from cte where cdcte=901"), "ANTES");
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
}

TEST_F(FormularioCte, OStatusEOModeloDecidemOQueAparece) {
  // CT-e 901 gets status 99 and CT-e 902 gets status 05 with model 67, which lets one form show
  // the status rules and the model rules one after the other.
  exec("update cte set nustdocumento='99' where cdcte=901");
  exec("update cte set nustdocumento='05', nudocfiscalicms='67' where cdcte=902");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(form.Abrir(901));
  EXPECT_TRUE(form.tela().isVisible("actenviar"));
  EXPECT_TRUE(form.tela().isVisible("actimportaxml"));
  EXPECT_FALSE(form.tela().isVisible("actvalidar"));
  EXPECT_FALSE(form.tela().isVisible("actexportarxml"));
  EXPECT_FALSE(form.acao("acteditar")->isEnabled());
  ASSERT_TRUE(form.Abrir(902));
  // Actions the form does not have are passed over; those it has must be disabled for this status.
  for (const char* a : {"acteditar", "actexcluir", "actcopiar"})
    if (form.acao(a)) {
      EXPECT_FALSE(form.acao(a)->isEnabled()) << a;
    }
  QTabWidget* pgc = form.paginas();
  // Finds a page by its exact title, including the & of the mnemonic. A title that no tab carries
  // reads as not visible, so these texts must follow the form's titles.
  auto visivel = [&](const char* titulo) {
    for (int i = 0; i < pgc->count(); ++i)
      if (pgc->tabText(i) == QString::fromUtf8(titulo)) return pgc->isTabVisible(i);
    return false;
  };
  EXPECT_TRUE(visivel("CTE-OS"));
  EXPECT_FALSE(visivel("&Informação/Carga"));
  EXPECT_FALSE(visivel("Rodo&viário"));
  // "Adicionar Nota" only while the CT-e is typed.
  EXPECT_FALSE(form.tela().isVisible("actadicionarnota"));
  // Back to a CT-e that can be edited, model 57 with status 98. The form has to open it again,
  // since the change was made behind its back in the database.
  exec("update cte set nustdocumento='98', nudocfiscalicms='57' where cdcte=902");
  ASSERT_TRUE(form.Abrir(902));
  EXPECT_FALSE(form.tela().isVisible("actadicionarnota"));
  executar(form, "acteditar");
  ASSERT_EQ(form.consultas().qry->state(), State::Edit) << ultima();
  EXPECT_TRUE(form.tela().isVisible("actadicionarnota"));
  executar(form, "actcancelar");
  EXPECT_FALSE(form.tela().isVisible("actadicionarnota"));
}

TEST_F(FormularioCte, AFinalidadeEOsTiposDePrevisaoMostramSeusGruposECaixas) {
  // The forecast kinds as the login loads them.
  auto& listas = orvane::transport::listasCte();
  listas.ctetpprevisaoentrega.Ler("", "cdctetpprevisaoentrega", false);
  listas.ctetpprevisaoentregah.Ler("", "cdctetpprevisaoentregah", false);
  // Gives CT-e 901, which has number 1, a recognisable key of 44 fives and an issue date, the two
  // values that typing its number is later expected to bring.
  exec("update cte set nuchavenfe=:k, dtemissao='2024-02-01' where cdcte=901", {{"k", std::string(44, '5')}});
  exec("update tpcte set bodescontoextra='S' where cdtpcte=1");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  executar(form, "actnovo");
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  auto* fretes = form.findChild<orvane::platform::widgets::DataGrid*>("grdctetransportadora");
  ASSERT_NE(fretes, nullptr);
  for (const auto& c : fretes->columns()) {
    if (c.field == "vldescontoextra") {
      EXPECT_TRUE(c.visible) << "the type grants the extra discount";
    }
  }
  // Chooses an entry the way a person does: the box gets the focus, the index changes, and
  // activated is emitted by hand because Qt does not emit it for a change made from code.
  auto escolher = [&](const char* caixa, const char* texto) {
    auto* c = form.findChild<QComboBox*>(caixa);
    ASSERT_NE(c, nullptr) << caixa;
    const int i = c->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << texto;
    c->setFocus();
    c->setCurrentIndex(i);
    emit c->activated(i);
    QApplication::processEvents();
  };
  // A widget counts as visible only if its page is showing too. The right page must therefore be
  // brought up before asking, or a shown group would still read as hidden.
  auto visivel = [&](const char* nome) {
    auto* w = form.findChild<QWidget*>(nome);
    return w && w->isVisible();
  };
  form.mostrarPagina("Outro");
  QApplication::processEvents();
  EXPECT_FALSE(visivel("gbxctereferenciado"));
  EXPECT_FALSE(visivel("gbxanulacao"));
  escolher("cbxcdctefinalidadeemissao", "Anulação");
  EXPECT_TRUE(visivel("gbxctereferenciado"));
  EXPECT_TRUE(visivel("gbxanulacao"));
  EXPECT_TRUE(visivel("edtdtemissaocteanulacao"));
  EXPECT_FALSE(visivel("edtnuchavenfereferenciado"));
  EXPECT_FALSE(visivel("rdgtptomadoricms"));
  // The annulled CT-e's number typed into its box brings its key and date.
  auto* numero = form.findChild<QWidget*>("edtnuctereferenciado");
  ASSERT_NE(numero, nullptr);
  QTest::mouseClick(numero, Qt::LeftButton);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  // The number typed is 1, the number of CT-e 901 and not its key. Leaving the box with Tab starts
  // the lookup that fills the key and the date.
  QTest::keyClicks(QApplication::focusWidget(), "1");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(q.field("nuchavecteanulacao").asString(), std::string(44, '5')) << ultima();
  EXPECT_EQ(q.field("dtemissaocteanulacao").asDate(), orvane::core::Date::fromCivil(2024, 2, 1));
  // F11 on the box opens the CT-e search; the chosen CT-e (code 902) gives its number.
  int buscas = 0;
  // The function counts its calls in a local variable, so it is registered just for this key press
  // and removed straight after it.
  orvane::ui::registrarPesquisaTabela("cte", [&] {
    ++buscas;
    return std::int64_t{902};
  });
  QTest::keyClick(numero, Qt::Key_F11);
  orvane::ui::removerPesquisaTabela("cte");
  EXPECT_EQ(buscas, 1);
  // The search answers with key 902, but the field holds a CT-e number. The form has to translate
  // one into the other, giving 2.
  EXPECT_EQ(q.field("nuctereferenciado").asInteger(), 2) << ultima();
  escolher("cbxcdctefinalidadeemissao", "Substituto");
  EXPECT_TRUE(visivel("rdgtptomadoricms"));
  EXPECT_TRUE(visivel("chkboindalteratoma"));
  // Returning to the normal purpose hides the group and also clears the referenced number, so that
  // no hidden value is saved.
  escolher("cbxcdctefinalidadeemissao", "Normal");
  EXPECT_FALSE(visivel("gbxctereferenciado"));
  EXPECT_TRUE(q.field("nuctereferenciado").isNull());
  escolher("cbxcdcteformaemissao", "Contingência FS-DA");
  EXPECT_EQ(q.field("cdcteformaemissao").asInteger(), 5);

  form.mostrarPagina("&Dados");
  QApplication::processEvents();
  EXPECT_TRUE(visivel("gbxcontingencia"));
  EXPECT_FALSE(visivel("edtdtprevisaoi"));
  // A period needs a start and an end, so both boxes and the caption appear. A single limit, as in
  // the next choice, uses just the first box and needs no such caption.
  escolher("cbxcdctetpprevisaoentrega", "No período");
  EXPECT_TRUE(visivel("edtdtprevisaoi"));
  EXPECT_TRUE(visivel("edtdtprevisaof"));
  EXPECT_TRUE(visivel("lbldtprevisaoi"));
  escolher("cbxcdctetpprevisaoentrega", "Até a data");
  EXPECT_TRUE(visivel("edtdtprevisaoi"));
  EXPECT_FALSE(visivel("edtdtprevisaof"));
  EXPECT_FALSE(visivel("lbldtprevisaoi"));
  escolher("cbxcdctetpprevisaoentregah", "No horário");
  EXPECT_TRUE(visivel("edthrprevisaoi"));
  EXPECT_FALSE(visivel("edthrprevisaof"));
  person.answer(orvane::core::ButtonYes);
  executar(form, "actcancelar");
  // Empties the global lists loaded at the start of the test.
  listas = {};
}

TEST_F(FormularioCte, ONumeroDigitadoAbreOCteDoNumeroEscolhidoEntreSeriesOuPerguntaPorUmNovo) {
  // The real choice list of the searches, answered by the person at the dialog.
  orvane::ui::view::InstalarPesquisas();
  exec("insert into serie (cdempresa, cdserie, nmserie, nudocfiscalicms, nusequencia, boativar) values (1, 2, 'CTE 2', "
       "'57', 0, 'S')");
  // Number 1 also in series 2, issued later; number 7 once, under key 5 (number 5 is no CT-e).
  exec("update cte set dtemissao='2024-03-01' where cdcte=901");
  // Number 1 now exists in two series, as keys 901 and 903. The later date of 903 decides which of
  // them comes first in the choice list.
  exec("insert into cte (cdempresa, cdcte, cdserie, nucte, nudocfiscalicms, nustdocumento, dtemissao) values "
       "(1, 903, 2, 1, '57', '00', '2024-03-09')");
  // Key 5 carries number 7, and no CT-e has number 5. Typing 7 can thus find this row only if the
  // box searches by number.
  exec("insert into cte (cdempresa, cdcte, cdserie, nucte, nudocfiscalicms, nustdocumento) values "
       "(1, 5, 1, 7, '57', '98')");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  db::Dataset& q = *form.consultas().qry;
  // Replaces the content of the code box and confirms it with Return. Selecting first matters
  // because the box still shows the number of the CT-e on screen.
  auto digitar = [&](const char* numero) {
    QLineEdit* e = form.edtcodigo();
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromUtf8(numero));
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
  };
  digitar("7");
  EXPECT_EQ(q.field("cdcte").asInt64(), 5) << "the number, not the key";
  // A number held by one CT-e opens it directly, without showing the choice list.
  EXPECT_EQ(roteiro.mostrados, 0);
  // F12 in the box shows the CT-e's audit information.
  person.clear();
  QTest::keyClick(form.edtcodigo(), Qt::Key_F12);
  ASSERT_EQ(person.shownTexts().size(), 1u);
  EXPECT_NE(person.shownTexts()[0].find("Usuário"), std::string::npos) << person.shownTexts()[0];

  // Two series hold number 1: the list, newest first; the person takes the first row.
  std::string titulo;
  // Runs in place of the person at the dialog: it keeps the title for the check and accepts with
  // the row already current. That this gives 903 proves the newest CT-e is listed first.
  roteiro.passos = [&](QDialog& d) {
    titulo = d.windowTitle().toStdString();
    d.accept();
    return d.result();
  };
  digitar("1");
  EXPECT_EQ(titulo, "Selecionar CTE");
  EXPECT_EQ(q.field("cdcte").asInt64(), 903);
  EXPECT_EQ(form.edtcodigo()->text().toStdString(), "1");
  // Cancelling the list clears the box and keeps the CT-e shown.
  roteiro.passos = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
  digitar("1");
  // Two dialogs so far, one accepted and one cancelled; the search for 7 did not add to the count.
  EXPECT_EQ(roteiro.mostrados, 2);
  EXPECT_EQ(form.edtcodigo()->text().toStdString(), "");
  EXPECT_EQ(q.field("cdcte").asInt64(), 903);

  // A number no CT-e has: the question; No puts the shown number back, Yes starts a new CT-e.
  person.answer(orvane::core::ButtonNo);
  digitar("55");
  EXPECT_EQ(ultima(), "Código 55 inexistente na tabela Conhecimento Transporte Eletrônico.\rDeseja inserí-lo?");
  EXPECT_EQ(form.edtcodigo()->text().toStdString(), "1");
  EXPECT_EQ(q.field("cdcte").asInt64(), 903);
  person.answer(orvane::core::ButtonYes);
  digitar("55");
  EXPECT_EQ(q.state(), State::Insert) << ultima();
  // Puts the fixture's scripted searches back in place of the real ones installed at the start.
  orvane::ui::setPesquisas(&busca);
}

TEST_F(FormularioCte, OMenuImprimirEAsDicasDasPartes) {
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  // The report is tied to the form through this row: the component name matches the CT-e form, and
  // the report points to code 23.
  exec("insert into form (cdform, nmform, nmcomponente) values (23, 'FRMCTE', 'FRMCTE')");
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
       "nusequenciamenu, boimprimir, boemail, boimprimirdireto) values (1, 100, 1, 1, 23, 'R', 'ROMANEIO CTE', 1, "
       "'S', 'N', 'V')");
  exec("update cliente set rzsocial='REMETENTE LTDA', nucnpj='11.222.333/0001-81', nuinscest='ISENTO' where cdcliente=1");
  exec("update cte set cdremetente=1 where cdcte=901");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QAction* imprimir = form.findChild<QAction*>("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  ASSERT_NE(imprimir->menu(), nullptr);
  std::vector<std::string> entradas;
  for (QAction* a : imprimir->menu()->actions())
    if (!a->isSeparator()) entradas.push_back(a->text().toStdString());
  // The DACTE and the RPA belong to the form itself; the third entry is built from the report row,
  // as its code 100 followed by its title and not by its name R.
  EXPECT_EQ(entradas, (std::vector<std::string>{"DACTE", "326 - RPA", "100 - ROMANEIO CTE"}));

  // Opening a CT-e gives the set parties their corporate-name hint.
  ASSERT_TRUE(form.Abrir(901));
  EXPECT_TRUE(imprimir->isEnabled());
  // The carrier's receipt is corrected on an authorised CT-e only.
  EXPECT_TRUE(form.tela().isVisible("acteditarrpa"));
  EXPECT_TRUE(form.findChild<QAction*>("acteditarrpa")->isEnabled());
  const std::string dica = form.findChild<QWidget*>("edtnmremetente")->toolTip().toStdString();
  // Searching backwards from position 0 tests for a prefix: the hint must begin with this text and
  // may go on after it.
  EXPECT_EQ(dica.rfind("CNPJ: 11.222.333/0001-81 Inscrição Estadual: ISENTO", 0), 0u) << dica;
  // CT-e 901 has no recipient, so that box must carry no hint.
  EXPECT_TRUE(form.findChild<QWidget*>("edtnmdestinatario")->toolTip().isEmpty());
  // A party without a person kind shows no hint while browsing, and no notice stops the browsing.
  exec("update cliente set tppessoa=null where cdcliente=1");
  {
    // A second form is used so that the customer is read again after the change, while the first
    // form keeps its own state for the checks that follow.
    TfrmCTE outro;
    outro.show();
    person.clear();
    ASSERT_TRUE(outro.Abrir(901));
    EXPECT_TRUE(outro.findChild<QWidget*>("edtnmremetente")->toolTip().isEmpty());
    EXPECT_TRUE(person.messages().empty()) << ultima();
  }
  exec("update cliente set tppessoa='J' where cdcliente=1");
  // The DACTE of a CT-e without its stored document is refused with the reason.
  exec("update cte set nustdocumento='98' where cdcte=901");
  ASSERT_TRUE(form.Abrir(901));
  EXPECT_FALSE(form.tela().isVisible("acteditarrpa"));
  executar(form, "actimprimirDACTE");
  EXPECT_EQ(ultima(), "XML não é um documento válido.");
  // While editing, the chosen party's hint follows it; printing waits for the save.
  executar(form, "acteditar");
  ASSERT_EQ(form.consultas().qry->state(), State::Edit) << ultima();
  EXPECT_FALSE(imprimir->isEnabled());
  // Changing the recipient on the dataset, without saving, is enough to refresh its hint: the hint
  // follows the field and not the stored row.
  form.consultas().qry->field("cddestinatario").setInt64(2);
  EXPECT_NE(form.findChild<QWidget*>("edtnmdestinatario")->toolTip().toStdString().find("CNPJ: "), std::string::npos);
}

// The main window as far as opening a record needs it: each action runs by
// creating its module form inside this window.
class JanelaCte : public QWidget, public orvane::app::JanelaPrincipal {
 public:
  bool acaoDisponivel(std::string_view) const override { return true; }
  // Notes the request before looking for a form, so an action without a registered form is counted
  // too, although the result is false. A form that is created gets this window as parent and is
  // destroyed with it.
  bool executarAcao(std::string_view acao) override {
    acoes.emplace_back(acao);
    const auto* r = orvane::app::view::moduleForm(acao);
    QWidget* f = r ? r->criar(this) : nullptr;
    if (!f) return false;
    f->show();
    // The current form is known by its object name in lower case, which is what formularioAtual
    // hands back.
    atual = f->objectName().toLower().toStdString();
    return true;
  }
  std::string formularioAtual() const override { return atual; }
  std::vector<std::string> acoes;
  std::string atual;
};

TEST_F(FormularioCte, UmDuploCliqueAbreOTipoEAsPartesEmSeusFormularios) {
  // Registrations are global. Clearing them first leaves just the transport forms for this window
  // to find, and clearing them again at the end keeps them from the next test.
  orvane::app::view::clearFormRegistrations();
  orvane::transport::view::registerForms();
  exec("update cte set cdtpcte=1, cdremetente=1 where cdcte=901");
  JanelaCte janela;
  // Created with new and given the window as parent, which owns it from then on; the test must not
  // delete it.
  auto* form = new TfrmCTE(&janela);
  janela.show();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  ASSERT_TRUE(form->Abrir(901));
  // The type's caption opens the CT-e type in its form, on that type.
  QTest::mouseDClick(form->findChild<QWidget*>("lblcdtpcte"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(janela.acoes, std::vector<std::string>{"acttpcte"}) << ultima();
  auto* tipo = orvane::transport::view::Tfrmtpcte::ativo();
  ASSERT_NE(tipo, nullptr);
  // Opening the form is not enough: it has to stand on type 1, the type of the CT-e shown.
  EXPECT_EQ(tipo->controlador().query().field("cdtpcte").asInt64(), 1);
  // The sender's name (a box the person cannot type into) asks for the customer.
  QTest::mouseDClick(form->findChild<QWidget*>("edtnmremetente"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(janela.acoes.size(), 2u);
  // The EXPECT above does not stop the test, so the size is checked again before the element is
  // read. Names are compared in lower case, which makes their spelling in capitals irrelevant.
  if (janela.acoes.size() == 2u) {
    EXPECT_EQ(orvane::core::lowerAscii(janela.acoes[1]), "actcliente");
  }
  EXPECT_EQ(form->findChild<QAction*>("actabrirremetente")->toolTip().toStdString(), "cliente");
  // No recipient: nothing to open.
  form->findChild<QAction*>("actabrirdestinatario")->trigger();
  // The count stays at 2: with no recipient set, the action must not even ask the window for a
  // form.
  EXPECT_EQ(janela.acoes.size(), 2u);
  // The carrier grid: the driver's column opens the carrier, the plate's the vehicle.
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, rzsocial, tppessoa) values "
       "(1, 5, 'MOTORISTA', 'MOTORISTA', 'F')");
  exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, 8, 'ABC1D23')");
  exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdveiculo, nuplaca, vlfrete) values "
       "(1, 901, 5, 8, 'ABC1D23', 1250.5)");
  // The carrier row was inserted directly in the database, so the CT-e is opened again to bring it
  // into the grid.
  ASSERT_TRUE(form->Abrir(901));
  form->mostrarPagina("Rodo&viário");
  QApplication::processEvents();
  auto* g = form->findChild<orvane::platform::widgets::DataGrid*>("grdctetransportadora");
  ASSERT_NE(g, nullptr);
  orvane::uitest::fotografar(*form, "cte-rodoviario");
  // The freight summed under its column.
  EXPECT_TRUE(g->footer()->isVisible());
  // The sum of the single row, 1250.5, written in Brazilian format with two decimals.
  EXPECT_EQ(g->footerText("vlfrete").toStdString(), "1.250,50");
  // The documents' grids of the cargo page show their sums whole as well.
  form->mostrarPagina("&Informação/Carga");
  QApplication::processEvents();
  orvane::uitest::fotografar(*form, "cte-carga");
  for (auto* d : form->findChildren<orvane::platform::widgets::DataGrid*>())
    if (d->isVisible() && d->footerVisible()) orvane::uitest::somasInteiras(*d);
  for (const char* coluna : {"cdtransportadora", "nuplaca"}) {
    int c = -1;
    // Looks the column up by its key, so that a change in the order of the columns does not break
    // the test. The index stays at -1 if the column is gone, which the next check reports.
    for (std::size_t i = 0; i < g->columns().size(); ++i)
      if (g->columns()[i].key() == coluna) c = static_cast<int>(i);
    ASSERT_GE(c, 0) << coluna;
    QTableView* v = g->view();
    // The column may lie beyond the visible part of the grid; it is scrolled into view so that the
    // click positions fall inside the viewport.
    v->scrollTo(v->model()->index(0, c));
    const QRect r = v->visualRect(v->model()->index(0, c));
    ASSERT_TRUE(r.isValid()) << coluna;
    // A plain click first makes the cell current, and the double click then acts on it.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
  }
  // Two requests from before plus one for each of the two columns, in the order in which they were
  // clicked.
  ASSERT_EQ(janela.acoes.size(), 4u) << ultima();
  EXPECT_EQ(orvane::core::lowerAscii(janela.acoes[2]), "acttransportadora");
  EXPECT_EQ(orvane::core::lowerAscii(janela.acoes[3]), "actveiculo");
  // The insurer of an insurance line opens the supplier.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, bocteseguradora) values (1, 70, 'SEGURA', 'S')");
  exec("insert into cteinformacaoseguro (cdempresa, cdcteinformacaoseguro, cdcte, cdtpcteresponsavelseguro, "
       "cdfornecedor, nuapolice, vlcarga) values (1, 1, 901, '4', 70, 'AP1', 10)");
  ASSERT_TRUE(form->Abrir(901));
  form->mostrarPagina("Seguro &Carga");
  QApplication::processEvents();
  auto* seguro = form->findChild<orvane::platform::widgets::DataGrid*>("grdcteinformacaoseguro");
  ASSERT_NE(seguro, nullptr);
  {
    QTableView* v = seguro->view();
    // Row 0, column 1 is the insurer's cell of the insurance line just loaded.
    const QRect r = v->visualRect(v->model()->index(0, 1));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
  }
  ASSERT_EQ(janela.acoes.size(), 5u) << ultima();
  EXPECT_EQ(orvane::core::lowerAscii(janela.acoes[4]), "actfornecedor");
  orvane::app::view::clearFormRegistrations();
}

TEST_F(FormularioCte, AChaveASerieEONumeroDaNfeAceitamSoDigitos) {
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  executar(form, "actnovo");
  ASSERT_EQ(form.consultas().qry->state(), State::Insert) << ultima();
  form.mostrarPagina("&Informação/Carga");
  QApplication::processEvents();
  auto* g = form.findChild<orvane::platform::widgets::DataGrid*>("grdcteinfdocnfe");
  ASSERT_NE(g, nullptr);
  form.consultas().cteinfdocnfe->append();
  QTableView* v = g->view();
  // For each of the three columns the cell is put in editing and its line edit is fetched from the
  // view. Typing 12a-3 must leave 123: the letter and the hyphen are ignored one by one, and the
  // digits after them still count.
  for (int coluna : {0, 1, 2}) {
    const QModelIndex i = v->model()->index(0, coluna);
    v->setCurrentIndex(i);
    v->edit(i);
    auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(i));
    ASSERT_NE(editor, nullptr) << coluna;
    editor->clear();
    QTest::keyClicks(editor, "12a-3");
    EXPECT_EQ(editor->text().toStdString(), "123") << coluna;
  }
  // A measure made meanwhile is offered once the measure cell is reached.
  exec("insert into ctetpmedida (cdempresa, cdctetpmedida, nmctetpmedida) values (1, 77, 'PESO CUBADO')");
  auto* carga = form.findChild<orvane::platform::widgets::DataGrid*>("grdcteqtdcarga");
  ASSERT_NE(carga, nullptr);
  form.consultas().cteqtdcarga->append();
  // Reads the choices of the measure column afresh at each call, so the list can be compared
  // before and after the cell is reached.
  auto medidas = [&] {
    std::vector<std::string> nomes;
    for (const auto& [codigo, nome] : orvane::platform::widgets::lookupItems(carga->columns()[1])) nomes.push_back(nome);
    return nomes;
  };
  auto tem = [](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), "PESO CUBADO") != v.end(); };
  EXPECT_FALSE(tem(medidas()));
  // Goes to the neighbouring cell first, so that reaching the measure column is a real change of
  // cell; that change is what reloads the choices.
  carga->view()->setCurrentIndex(carga->view()->model()->index(0, 0));
  carga->view()->setCurrentIndex(carga->view()->model()->index(0, 1));
  EXPECT_TRUE(tem(medidas()));
  executar(form, "actcancelar");
}

TEST_F(FormularioCte, OBotaoDaSeguradoraEODoEmitenteAnteriorBuscamParaALinha) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, bocteseguradora) values (1, 70, 'SEGURA', 'S')");
  exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) values (1, 91, 'ATIVO', 'S')");
  exec("update cliente set cdstcliente=91, rzsocial='CLIENTE DOIS LTDA' where cdcliente=2");
  TfrmCTE form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The cell's button of a grid column, as the person clicks it.
  auto botao = [&](const char* grade, int coluna, const char* campo) {
    auto* g = form.findChild<orvane::platform::widgets::DataGrid*>(grade);
    if (!g) return false;
    QTableView* v = g->view();
    const QModelIndex i = v->model()->index(0, coluna);
    v->setCurrentIndex(i);
    v->edit(i);
    auto* editor = qobject_cast<QLineEdit*>(v->indexWidget(i));
    auto* b = editor ? editor->findChild<QAction*>(QString("btnsearch_") + campo) : nullptr;
    if (!b) return false;
    b->trigger();
    return true;
  };
  executar(form, "actnovo");
  db::Dataset& q = *form.consultas().qry;
  ASSERT_EQ(q.state(), State::Insert) << ultima();
  form.mostrarPagina("Seguro &Carga");
  QApplication::processEvents();
  db::Dataset& seguro = *form.consultas().cteinformacaoseguro;
  seguro.append();
  // Queues the code the scripted search will answer with; it has to be there before the button is
  // triggered.
  busca.codigos = {70};
  ASSERT_TRUE(botao("grdcteinformacaoseguro", 1, "cdfornecedor"));
  EXPECT_EQ(busca.chamadas, std::vector<std::string>{"Localizar fornecedor cte"});
  EXPECT_EQ(seguro.field("cdfornecedor").asInt64(), 70);
  // The search gives only code 70, so the name beside it shows that the line was completed from
  // the supplier's record.
  EXPECT_EQ(seguro.field("nmfornecedor").asString(), "SEGURA");
  // Drops the unfinished insurance line before moving to the next page, so it cannot interfere
  // with the second half of the test.
  seguro.cancel();
  form.mostrarPagina("Documento &Anterior");
  QApplication::processEvents();
  db::Dataset& anterior = *form.consultas().ctedocumentoanterior;
  anterior.append();
  busca.codigos = {2};
  ASSERT_TRUE(botao("grdctedocumentoanterior", 0, "cdcliente"));
  EXPECT_EQ(busca.chamadas.size(), 2u);
  EXPECT_EQ(anterior.field("cdcliente").asInt64(), 2) << ultima();
  // For the previous issuer the corporate name is brought, not the short name CLIENTE 2 that SetUp
  // stored.
  EXPECT_EQ(anterior.field("rzsocial").asString(), "CLIENTE DOIS LTDA");
  executar(form, "actcancelar");
}

// "Adicionar XML´s": a chosen file that is no NF-e is refused naming the file,
// and adds no row.
TEST_F(FormularioCte, UmArquivoQueNaoEhNfeEhRecusadoPeloNome) {
  TfrmCTE form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.consultas().qry->state(), State::Insert) << ultima();
  const std::filesystem::path arquivo = orvane::testkit::testDir() / "danificada.xml";
  // Two kinds of bad content: XML cut off in the middle of a tag, and plain text. Both must end in
  // the same message.
  for (const std::string& conteudo : {std::string("<NFe><infNFe"), std::string("isto não é xml")}) {
    // The stream is a temporary, closed at the end of this statement, so the content is on disk
    // before the form reads the file.
    std::ofstream(arquivo, std::ios::binary) << conteudo;
    person.answerPaths({arquivo});
    executar(form, "actadicionarxml");
    EXPECT_EQ(ultima(), "danificada.xml: XML não é de uma nfe.") << conteudo;
    EXPECT_TRUE(form.consultas().cteinfdocnfe->isEmpty());
  }
  // A file larger than any NF-e is refused unread, and so is the rest of the choice.
  const std::filesystem::path grande = orvane::testkit::testDir() / "grande.xml";
  { std::ofstream(grande, std::ios::binary) << ""; }
  // Grows the empty file to 2 to the power of 30, that is 1073741824 bytes, without writing any
  // content. The size alone has to cause the refusal.
  std::filesystem::resize_file(grande, 1ull << 30);
  person.answerPaths({grande, arquivo});
  executar(form, "actadicionarxml");
  // The large file comes first in the choice. Had the second one been read, its own message would
  // be the last; finding this one shows that the reading stopped.
  EXPECT_EQ(ultima(), "grande.xml: o arquivo tem 1073741824 bytes, mais do que uma NF-e.");
  EXPECT_TRUE(form.consultas().cteinfdocnfe->isEmpty());
  std::filesystem::remove(grande);
}

TEST_F(FormularioCte, OMenuAbreOFormularioDoCte) {
  orvane::app::view::clearFormRegistrations();
  orvane::transport::view::registerForms();
  auto& catalogo = orvane::app::ActionCatalogue::instance();
  EXPECT_TRUE(catalogo.isBuilt("actcte"));
  EXPECT_EQ(catalogo.menuPath("actcte").rfind("Movimentação", 0), 0u) << catalogo.menuPath("actcte");
  const auto* r = orvane::app::view::moduleForm("actcte");
  ASSERT_NE(r, nullptr);
  // Created without a parent, so the test owns the form and the smart pointer destroys it.
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmcte");
  orvane::app::view::clearFormRegistrations();
}

}  // namespace
