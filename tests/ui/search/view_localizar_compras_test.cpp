// The purchase-request and material-order searches offscreen, on a seeded
// database, opened as the record forms open them: a request listed once
// whatever its items, the code typed taken literally, and the item picker (a
// request dropped twice adds its items once, an item already there nothing;
// each entry starts empty and a cancel hands nothing over); material orders
// found by an invited supplier, one row each, keeping the plain font without
// a status colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>

#include <functional>

#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gridmodel.h"
#include "ui/search/view/seletor_itens.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_pedidomaterial.h"
#include "ui/search/view/localizar_solicitacao.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarSolicitacao;

// The searches are registered under their table names, so the tests can open them through
// PesquisarTabela with the name alone, without naming the dialog class.
class BuscasCompras : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    ui::view::registrarPesquisaSolicitacao();
    ui::view::registrarPesquisaPedidoMaterial();
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 30, 'PARAFUSO')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 31, 'PORCA')");
  }
  // The registrations go first, so no search can be opened while the rest is taken down. The
  // dialogs are discarded before dtm is withdrawn, since they hold queries on its connection.
  void TearDown() override {
    ui::removerPesquisaTabela("solicitacao");
    ui::removerPesquisaTabela("pedidomaterial");
    ui::view::setExecucaoDialogo(nullptr);
    TfrmLocalizarBase::DescartarInstancias();
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Adds a request with its items. The issue date is built as "2026-12-0" plus the code, so cd
  // must be a single digit from 1 to 9: request 2 is issued on 2026-12-02.
  void solicitacao(int cd, std::vector<std::pair<int, const char*>> itens) {
    exec("insert into solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, "
         "dtemissao) values (1, " + std::to_string(cd) + ", 1, 1, 1, '2026-12-0" + std::to_string(cd) + "')");
    for (auto [produto, prevista] : itens)
      exec("insert into itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdproduto, cddigitado, qtitem, "
           "dtprevista) values (1, " + std::to_string(++item_) + ", " + std::to_string(cd) + ", " +
           std::to_string(produto) + ", '" + std::to_string(produto) + "', 2, '" + prevista + "')");
  }
  // Empty when nothing was said. Besides being compared, it is printed with failed checks, so a
  // search refused with a message explains itself.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // A missing edit ends only this helper, not the step that called it; the failure is recorded and
  // the step goes on.
  static void texto(QDialog& d, const char* nome, const QString& valor) {
    auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(nome));
    ASSERT_NE(e, nullptr) << nome;
    e->setText(valor);
  }
  persistence::Tdtmmain dtm;
  ConduzirDialogo conduzir;
  // Item codes run on across the requests of one test and start again with each new fixture: the
  // first request's two items are 1 and 2, the next request's item is 3.
  int item_ = 0;
};

// "Ord Prod" of the request search and "Req Material" of the material-order
// search refuse on exit a code no record of the company has, each naming its
// table as the dialog does; their buttons write the chosen code.
TEST_F(BuscasCompras, AProductionOrderOrRequisitionCodeMustNameARecord) {
  exec("insert into ordproducao (cdempresa, cdordproducao) values (1, 4)");
  // This record belongs to company 2, so code 6 exists in the table and must still be refused to
  // company 1.
  exec("insert into requisicao (cdempresa, cdrequisicao) values (2, 6)");
  ui::registrarPesquisaTabela("ordproducao", [] { return std::int64_t{4}; });
  // Takes the registration back however the test ends, including an early return from a failed
  // assertion; TearDown removes only the two searches that SetUp registers.
  struct Volta {
    ~Volta() { ui::removerPesquisaTabela("ordproducao"); }
  } volta;
  // Old messages are cleared first, so the text returned belongs to this exit alone and an empty
  // one means the code was accepted. The focus-out event is sent by hand, which runs the exit
  // check without needing another widget to take the focus.
  const auto sair = [&](QDialog& d, const char* edit, const char* valor) {
    person.clear();
    auto* e = d.findChild<QLineEdit*>(edit);
    // ASSERT can only be used where the function returns void, and this one returns a string;
    // hence the EXPECT followed by an explicit return.
    EXPECT_NE(e, nullptr) << edit;
    if (!e) return std::string("no edit");
    e->setFocus();
    e->setText(valor);
    QFocusEvent fora(QEvent::FocusOut);
    QApplication::sendEvent(e, &fora);
    return ultima();
  };
  auto& s = TfrmLocalizarBase::Instancia<TfrmLocalizarSolicitacao>();
  s.show();
  EXPECT_EQ(sair(s, "edtcdordproducao", "5"), "Código 5 inexistente na tabela Ordem Produção");
  EXPECT_EQ(sair(s, "edtcdordproducao", "4"), "");
  auto* op = s.findChild<ui::view::EdtCodigo*>("edtcdordproducao");
  // The edit still holds the 4 typed above. It is emptied so that the 4 checked next can come only
  // from the button.
  op->clear();
  op->botao()->trigger();
  EXPECT_EQ(op->text().toStdString(), "4");
  s.hide();
  auto& m = TfrmLocalizarBase::Instancia<ui::view::TfrmLocalizarPedidoMaterial>();
  m.show();
  EXPECT_EQ(sair(m, "edtcdrequisicao", "6"), "Código 6 inexistente na tabela Requisição Material") << "another company's";
  m.hide();
}

TEST_F(BuscasCompras, ARequestIsListedOnceAndItsCodeIsTakenLiterally) {
  // Both items of request 1 fall in January, so a search joined to the items would list it twice,
  // while the period case below expects one row.
  solicitacao(1, {{30, "2027-01-10"}, {31, "2027-01-12"}});
  solicitacao(2, {{30, "2027-03-01"}});
  // Another company names its status of the same code otherwise: the request
  // shows its own company's status, once.
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  exec("update stsolicitacao set nmstsolicitacao='ENCERRADO' where cdempresa=2 and cdstsolicitacao=1");
  struct Caso {
    const char* codigo;
    QDate de, ate;
    // Rows expected; -1 marks a search that must be refused with a message instead of run.
    int linhas;
  };
  for (const Caso& c : {Caso{"", QDate(2027, 1, 1), QDate(2027, 1, 31), 1}, Caso{"2", {}, {}, 1},
                        Caso{"3", {}, {}, 0}, Caso{"", {}, {}, -1}}) {
    SCOPED_TRACE(std::string(c.codigo) + "/" + std::to_string(c.linhas));
    conduzir.passo = [&](QDialog& d) {
      auto& f = dynamic_cast<TfrmLocalizarBase&>(d);
      // The dialog is kept from one case to the next, so the code or period of the case before
      // would otherwise narrow this one too.
      f.LimparCriterio();
      texto(d, "edtcdsolicitacao", c.codigo);
      // Cases without a period carry null dates, which are not valid, and leave both edits empty.
      if (c.de.isValid()) {
        d.findChild<QDateEdit*>("edtdtprevistaitemi")->setDate(c.de);
        d.findChild<QDateEdit*>("edtdtprevistaitemf")->setDate(c.ate);
      }
      f.btnFindClick();
      if (c.linhas < 0) {
        EXPECT_EQ(ultima(), "É obrigatório o preenchimento de algum critério para realizar a consulta.");
        return;
      }
      EXPECT_EQ(f.modelo().query().recordCount(), c.linhas) << ultima();
      if (c.linhas) {
        EXPECT_EQ(f.modelo().query().field("nmstsolicitacao").asString(), "Aberto");
        f.accept();
      }
    };
    const std::int64_t cd = ui::PesquisarTabela("solicitacao");
    // The January case must give request 1 and the typed code request 2. No rows, or a refused
    // search, leaves nothing accepted and gives 0.
    EXPECT_EQ(cd, c.linhas > 0 ? (c.de.isValid() ? 1 : 2) : 0);
  }
}

TEST_F(BuscasCompras, ThePickerAddsEachItemOnceAndKeepsACancelledChoice) {
  solicitacao(1, {{30, "2027-01-10"}, {31, "2027-01-12"}});
  std::vector<std::int64_t> itens;
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarSolicitacao&>(d);
    texto(d, "edtcdsolicitacao", "1");
    f.btnFindClick();
    ASSERT_TRUE(f.modeloSolicitacao().itens().active()) << ultima();
    // The first drop adds both items of the request, the second finds them there, and the single
    // item dropped afterwards is one of them too, so the count stays at 2.
    f.SoltarSolicitacao();
    f.SoltarSolicitacao();
    f.modeloSolicitacao().itens().first();
    f.SoltarItem();
    EXPECT_EQ(f.modeloSolicitacao().escolhidos().dataset().recordCount(), 2);
    EXPECT_FALSE(f.modeloSolicitacao().escolhidos().dataset().field("dtemissao").isNull()) << "the request's date";
    // The chosen items under the request, product and quantity bands.
    platform::widgets::DataGrid& escolhidos = *f.seletor().gradeEscolhidos();
    for (auto [campo, banda] : {std::pair{"cdsolicitacao", "Solicitação de Compras"}, {"nmproduto", "Produto"},
                                {"qtitem", "Quantidade"}}) {
      // columnOf gives a negative number for a field without a column, so this is asserted before
      // the number is used as an index.
      const int k = escolhidos.model().columnOf(campo);
      ASSERT_GE(k, 0) << campo;
      EXPECT_EQ(escolhidos.model().column(k).band, banda) << campo;
    }
    f.reject();
  };
  EXPECT_EQ(ui::view::LocalizarItensSolicitacao(itens), 0);
  EXPECT_TRUE(itens.empty()) << "a cancel hands nothing over";
  conduzir.passo = [&](QDialog& d) {
    auto& f = dynamic_cast<TfrmLocalizarSolicitacao&>(d);
    EXPECT_EQ(f.modeloSolicitacao().escolhidos().dataset().recordCount(), 2) << "the cancelled picks wait";
    // The last item was already chosen in the cancelled call, so dropping it must add nothing even
    // though the dialog has been closed in between.
    f.modeloSolicitacao().itens().last();
    f.SoltarItem();
    EXPECT_EQ(f.modeloSolicitacao().escolhidos().dataset().recordCount(), 2) << "each item once";
    f.accept();
  };
  EXPECT_EQ(ui::view::LocalizarItensSolicitacao(itens), 1);
  // On Ok the caller gets the item codes, here 1 and 2 as numbered by the fixture, while the
  // function itself returns the code of the request.
  EXPECT_EQ(itens, (std::vector<std::int64_t>{1, 2}));
  // Ok with nothing chosen (the list went with the last Ok): the request, the caller's list untouched.
  conduzir.passo = [&](QDialog& d) { dynamic_cast<TfrmLocalizarBase&>(d).accept(); };
  // This step searches for nothing: the 1 comes from the request still current in the kept dialog.
  EXPECT_EQ(ui::view::LocalizarItensSolicitacao(itens), 1);
  EXPECT_EQ(itens.size(), 2u);
}

TEST_F(BuscasCompras, AMaterialOrderIsFoundByAnInvitedSupplierOnce) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 20, 'BETA')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 21, 'GAMA')");
  exec("insert into stpedidomaterial (cdstpedidomaterial, nmstpedidomaterial, nucor) values (90, 'EM TESTE', 0)");
  for (int cd : {5, 6})
    exec("insert into pedidomaterial (cdempresa, cdpedidomaterial, cdstpedidomaterial, dtemissao, vltotal) values (1, " +
         std::to_string(cd) + ", 90, '2026-12-01', 100)");
  int i = 0;
  // Order 5 has both suppliers and order 6 only GAMA, so supplier 20 finds one order and supplier
  // 21 finds two.
  for (auto [pedido, fornecedor] : {std::pair{5, 20}, {5, 21}, {6, 21}})
    exec("insert into pedidomaterialfornecedor (cdempresa, cdpedidomaterialfornecedor, cdpedidomaterial, "
         "cdfornecedor) values (1, " + std::to_string(++i) + ", " + std::to_string(pedido) + ", " +
         std::to_string(fornecedor) + ")");
  // Two items and two suppliers on order 5 would make up to four rows in a plain join, and a
  // summed total of 400 instead of 100.
  for (int it : {1, 2})
    exec("insert into itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdproduto) values (1, " +
         std::to_string(it) + ", 5, 30)");
  struct Caso {
    const char* fornecedor;
    int linhas;
  };
  for (const Caso& c : {Caso{"20", 1}, Caso{"21", 2}}) {
    SCOPED_TRACE(c.fornecedor);
    conduzir.passo = [&](QDialog& d) {
      auto& f = dynamic_cast<TfrmLocalizarBase&>(d);
      // Clears the supplier of the case before, since the dialog is the same one.
      f.LimparCriterio();
      texto(d, "edtcdfornecedor", c.fornecedor);
      f.btnFindClick();
      auto& q = f.modelo().query();
      ASSERT_EQ(q.recordCount(), c.linhas) << ultima();
      EXPECT_DOUBLE_EQ(q.field("vltotal").asDouble(), 100) << "not multiplied by items or suppliers";
      const auto estilo = ui::TControllerCxGrid::AplicarNucor(q);
      EXPECT_FALSE(estilo.bold) << "status colour 0: the plain font";
      f.accept();
    };
    // Nothing moves the cursor after the search, so Ok takes the row it left current: order 5 when
    // it is alone, order 6 when supplier 21 finds both.
    EXPECT_EQ(ui::PesquisarTabela("pedidomaterial"), c.linhas == 1 ? 5 : 6);
  }
}

}  // namespace
}  // namespace orvane::uitest

namespace {

// A material order's status colour: red is bold and struck out, another colour
// bold; no colour, or the window-text colour, leaves the font plain.
TEST(CoresPedidoMaterial, TheWindowTextColourReadsAsNoColour) {
  namespace db = orvane::platform::db;
  db::Dataset ds;
  // Text rather than a number, so that one field can hold the empty case as well as the numeric
  // ones.
  ds.defineFields({db::FieldDef::text("nucor", 20)});
  ds.open();
  struct Caso {
    const char* cor;
    bool negrito, riscado;
  };
  // 255 is pure red and gets both marks; 16711680 is blue and only bold. -16777208 is hex FF000008
  // as a signed 32-bit number, the window-text colour, and must read like 0 and like an empty
  // field.
  for (const Caso& c : {Caso{"255", true, true}, Caso{"16711680", true, false}, Caso{"0", false, false},
                        Caso{"-16777208", false, false}, Caso{"", false, false}}) {
    SCOPED_TRACE(c.cor);
    // Each case adds a row and the earlier ones stay. The row just posted is the current one, and
    // that is the row EstiloLinha reads.
    ds.append();
    ds.field("nucor").setString(c.cor);
    ds.post();
    const auto s = orvane::ui::view::TfrmLocalizarPedidoMaterial::EstiloLinha(ds);
    EXPECT_EQ(s.bold, c.negrito);
    EXPECT_EQ(s.strikeOut, c.riscado);
  }
}

}  // namespace
