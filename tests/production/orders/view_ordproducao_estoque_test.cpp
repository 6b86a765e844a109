// The production-order form's stock and routing under the stock rules:
// the material issue asks its stock date, a product that entered stock stays
// the order's, the delete refuses appointments or takes everything of the
// order, and a new appointment concludes its routing step.
#include <QDateEdit>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "purchasing/requests/view/dialogo_gerar_solicitacao.h"
#include "stock/products/orm/listas_produtos.h"
#include "tests/production/orders/tela_ordproducao.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::production::telatest {
namespace {

// The stock of an order's material and product under the stock rules: both
// products keep stock, the material holds 10.
class TelaOrdProducaoEstoque : public TelaOrdProducao {
 protected:
  void SetUp() override {
    TelaOrdProducao::SetUp();
    exec("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque) values (1, 1, 'MERCADORIA', 'S')");
    exec("update produto set cdtpproduto=1 where cdproduto in (500, 501)");
    exec("update tpordproducao set bomaterialbaixarestoque='S' where cdempresa=1 and cdtpordproducao=3");
    exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 800, 2, '2027-02-01')");
    exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 800, 800, 501, 10)");
    exec("insert into itordproducaomaterial (cdempresa, cditordproducaomaterial, cdordproducao, cdproduto, cddigitado, "
         "qtitem, qtconsumo) values (1, 410, 40, 501, '501', 3, 0)");
    // The item types the stock rules read, as the session holds them.
    orvane::stock::listasProdutos().tpitem.Ler("", "cdtpitem", false);
  }
  void TearDown() override {
    orvane::stock::listasProdutos().Clear();
    TelaOrdProducao::TearDown();
  }
  std::string estoques() {
    return getStr("select list(p, ' ') from (select cdproduto || ':' || cast(coalesce(qtestoque, 0) as integer) as p "
                  "from produto where cdproduto in (500, 501) order by cdproduto)");
  }
};

// "Gerar baixa de estoque de Matéria-Prima" asks the stock date, the order's
// issue date proposed; the material leaves on the date given, and nothing
// leaves when the question is cancelled.
TEST_F(TelaOrdProducaoEstoque, TheMaterialIssueAsksItsStockDate) {
  orvane::uitest::ConduzirDialogo d;
  orvane::ui::view::setExecucaoDialogo(&d);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  std::string titulo, rotulo;
  QDate proposta;
  bool aceitar = false;
  d.passo = [&](QDialog& dlg) {
    titulo = dlg.windowTitle().toStdString();
    if (auto* l = dlg.findChild<QLabel*>("lbldti")) rotulo = l->text().toStdString();
    auto* data = dlg.findChild<QDateEdit*>("edtdti");
    ASSERT_NE(data, nullptr);
    proposta = data->date();
    data->setDate(QDate(2027, 3, 5));
    if (aceitar) dlg.accept();
  };
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "actgerarbaixaMateriaPrima");
  EXPECT_EQ(titulo, "Estoque");
  EXPECT_EQ(rotulo, "Informe a data do Estoque");
  EXPECT_EQ(proposta, QDate(2027, 3, 1));
  EXPECT_EQ(estoques(), "500:0 501:10") << "cancelled";
  aceitar = true;
  acionar(form, "actgerarbaixaMateriaPrima");
  EXPECT_EQ(estoques(), "500:0 501:7") << (person.messages().empty() ? "" : person.messages().back().text);
  EXPECT_EQ(getStr("select cast(dtemissao as varchar(10)) from movto where cdordproducao=40"), "2027-03-05");
}

// "Gerar Solicitação de Compra" of the form: its dialog lists the order's
// material no request holds, and its "&OK" stores the request of it; a second
// run finds nothing left and says so.
TEST_F(TelaOrdProducaoEstoque, ThePurchaseRequestActionRequestsTheFreeMaterials) {
  exec("insert into tpsolicitacao (cdempresa, cdtpsolicitacao, nmtpsolicitacao) values (1, 2, 'COMPRA')");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario) values (1, 1, 'ANA')");
  orvane::uitest::ConduzirDialogo d;
  orvane::ui::view::setExecucaoDialogo(&d);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  std::string titulo;
  int linhas = -1;
  d.passo = [&](QDialog& dlg) {
    titulo = dlg.windowTitle().toStdString();
    auto* g = dynamic_cast<orvane::purchasing::view::TfrmdlgGerarSolicitacao*>(&dlg);
    ASSERT_NE(g, nullptr);
    linhas = g->linhas().recordCount();
    g->cabecalho().field("cdtpsolicitacao").setInt64(2);
    g->cabecalho().field("cdfuncionario").setInt64(1);
    auto* ok = dlg.findChild<QPushButton*>("btnok");
    ASSERT_NE(ok, nullptr);
    ok->click();
  };
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "actgerarSolicitacao");
  EXPECT_EQ(titulo, "Gerar Solicitação de Compra");
  EXPECT_EQ(linhas, 1);
  EXPECT_EQ(getStr("select list(cditordproducaomaterial || ':' || cast(qtitem as integer)) from itsolicitacao"), "410:3")
      << (person.messages().empty() ? "" : person.messages().back().text);
  titulo.clear();
  acionar(form, "actgerarSolicitacao");
  EXPECT_EQ(titulo, "") << "no dialog without materials";
  EXPECT_TRUE(mensagem("Não existem itens com quantidade disponível para gerar a Solicitação de Compra."));
}

// "Gerar baixa de estoque da ordem de compra" asks the delivery period: for
// each order delivered in it the material issues go and what was bought for
// the order leaves stock again, dated the later of its delivery and its
// receipt; an order delivered outside the period keeps its moves.
TEST_F(TelaOrdProducaoEstoque, ThePurchaseOrderIssueOfTheOrdersDeliveredInThePeriodIsMadeAgain) {
  exec("update ordproducao set dtentrega='2027-03-10' where cdordproducao=40");
  exec("insert into ordproducao (cdempresa, cdordproducao, cdtpordproducao, cdstordproducao, cdproduto, cddigitado, "
       "qtitem, dtemissao, dtentrega) values (1, 41, 3, 1, 500, '500', 1, '2027-03-01', '2027-05-10')");
  // Order 40 issued 3 of its material; 4 units were bought for it (received on 12/03) and issued once.
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao, cditordproducaomaterial) values "
       "(1, 802, 1, '2027-03-02', 40, 410)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, cditordproducaomaterial) values (1, "
       "802, 802, 501, 3, 410)");
  exec("insert into ordcompra (cdempresa, cdordcompra, dtemissao) values (1, 70, '2027-03-01')");
  for (auto [item, ordem] : {std::pair{700, 40}, {701, 41}}) {
    exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, cdproduto, cddigitado, qtitem, cdordproducao) "
         "values (1, :i, 70, 501, '501', 4, :o)",
         {{"i", item}, {"o", ordem}});
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, dtsaida) values (1, :i, :n, '2027-03-12', "
         "'2027-03-12')",
         {{"i", item}, {"n", std::to_string(item)}});
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, cditordcompra, "
         "cdordproducao) values (1, :i, :i, 501, '501', 4, :i, :o)",
         {{"i", item}, {"o", ordem}});
    exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao, cditentrada) values (1, :i, 1, "
         "'2027-03-13', :o, :i)",
         {{"i", item}, {"o", ordem}});
    exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, :i, :i, 501, 4)",
         {{"i", item}});
  }
  ASSERT_EQ(estoques(), "500:0 501:-1");
  orvane::uitest::ConduzirDialogo d;
  orvane::ui::view::setExecucaoDialogo(&d);
  struct Volta {
    ~Volta() { orvane::ui::view::setExecucaoDialogo(nullptr); }
  } volta;
  std::string titulo;
  d.passo = [&](QDialog& dlg) {
    titulo = dlg.windowTitle().toStdString();
    dlg.findChild<QDateEdit*>("edtdti")->setDate(QDate(2027, 3, 1));
    dlg.findChild<QDateEdit*>("edtdtf")->setDate(QDate(2027, 3, 31));
    dlg.accept();
  };
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(41));
  // It works on the period, not on the order shown: offered also while an order is typed.
  acionar(form, "acteditar");
  QAction* baixa = form.acao("actGerarBaixaEstoqueItordcompra");
  ASSERT_NE(baixa, nullptr);
  EXPECT_TRUE(baixa->isVisible() && baixa->isEnabled());
  person.answer(orvane::core::ButtonYes);
  acionar(form, "actcancelar");
  person.clear();
  acionar(form, "actGerarBaixaEstoqueItordcompra");
  EXPECT_EQ(titulo, "Data Entrega da ordem de produção");
  EXPECT_TRUE(mensagem("Baixa de estoque realizada."));
  EXPECT_EQ(getInt("select count(*) from movto where cditordproducaomaterial=410"), 0) << "the material issue went";
  EXPECT_EQ(getStr("select list(cast(m.dtemissao as varchar(10)) || ' ' || cast(i.qtitem as integer), ';') from movto m join itmovto i on "
                   "i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto where m.cditentrada=700 and m.cdordproducao=40 and "
                   "m.cdtpmovto=1"),
            "2027-03-12 4");
  EXPECT_EQ(getInt("select count(*) from movto where cdmovto=700"), 0) << "the earlier issue was replaced";
  EXPECT_EQ(getInt("select count(*) from movto where cdmovto=701"), 1) << "order 41 is delivered in May";
  EXPECT_EQ(estoques(), "500:0 501:2");
}

// The product of an order whose finished product entered stock cannot be
// changed; before its first entry it can.
TEST_F(TelaOrdProducaoEstoque, AnOrderWhoseProductEnteredStockKeepsItsProduct) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, bomovto, cdtpitem, cdunidade, cdtpproduto, "
       "cdgrupo, cdorigem) values (1, 503, 'CADEIRA', 'S', 'S', '04', 901, 1, 1, '0')");
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  EXPECT_NO_THROW(form.qry().field("cddigitado").setString("503"));
  EXPECT_EQ(form.qry().field("cdproduto").asInteger(), 503);
  person.answer(orvane::core::ButtonYes);
  acionar(form, "actcancelar");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao) values (1, 801, 2, '2027-03-02', "
       "40)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 801, 801, 500, 2)");
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  std::string recusa;
  try {
    form.qry().field("cddigitado").setString("503");
  } catch (const orvane::core::ValidationError& e) {
    recusa = e.what();
  }
  EXPECT_EQ(recusa,
            "Não é possível alterar o código do produto porque já existe entrada de estoque para esta ordem de produção.");
  EXPECT_EQ(form.qry().field("cdproduto").asInteger(), 500);
}

// "Excluir": an order with appointments is refused before the question; one
// without goes with its lines, history and stock moves in one transaction,
// the stock it entered and issued given back.
TEST_F(TelaOrdProducaoEstoque, DeletingAnOrderIsRefusedWithAppointmentsAndOtherwiseTakesEverythingOfIt) {
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao) values (1, 801, 2, '2027-03-02', "
       "40)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem) values (1, 801, 801, 500, 2)");
  exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao, cdordproducao, cditordproducaomaterial) values "
       "(1, 802, 1, '2027-03-02', 40, 410)");
  exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, cditordproducaomaterial) values (1, "
       "802, 802, 501, 3, 410)");
  exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
       "nusequencia) values (1, 401, 40, 1, 1)");
  exec("insert into hstordproducao (cdempresa, cdhstordproducao, cdordproducao, cdstordproducao) values (1, 1, 40, 1)");
  exec("insert into apontamento (cdempresa, cdapontamento, cdordproducao, cdtpapontamento, dtemissao) values (1, 900, "
       "40, 1, '2027-03-02')");
  ASSERT_EQ(estoques(), "500:2 501:7");
  auto linhas = [&] {
    std::string v;
    for (const char* t : {"ordproducao", "itordproducaomaterial", "itordproducaorecurso", "hstordproducao", "movto"})
      v += std::to_string(getInt(std::string("select count(*) from ") + t + " where cdordproducao=40")) + " ";
    return v + std::to_string(getInt("select count(*) from itmovto where cdmovto in (801, 802)"));
  };
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  person.clear();
  acionar(form, "actexcluir");
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Não pode excluir ordem de produção porque ela possui apontamento realizado.");
  EXPECT_EQ(linhas(), "1 1 1 1 2 2");

  exec("delete from apontamento");
  ASSERT_TRUE(form.Abrir(40));
  person.answer(orvane::core::ButtonYes);
  acionar(form, "actexcluir");
  EXPECT_EQ(linhas(), "0 0 0 0 0 0");
  EXPECT_EQ(estoques(), "500:0 501:10");
}

// An appointment saved with the order records work on the step its
// equipment's type does: that step is concluded on the appointment's date
// and times and the next sequence released, in the save's transaction.
TEST_F(TelaOrdProducaoLinhas, ANewAppointmentConcludesItsStepAndReleasesTheNext) {
  exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento, boativar, vloperacao) values (1, 2, "
       "'SOLDA', 'S', 30)");
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, cdtpequipamento) values (1, 8, 'SERRA', 1)");
  exec("insert into tphoraextra (cdempresa, cdtphoraextra, nmtphoraextra, prhoraextra) values (1, 1, 'NORMAL', 0)");
  exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
       "nusequencia, cdstitordproducaorecurso) values (1, 401, 40, 1, 1, 2)");
  exec("insert into itordproducaorecurso (cdempresa, cditordproducaorecurso, cdordproducao, cdtpequipamento, "
       "nusequencia, cdstitordproducaorecurso) values (1, 402, 40, 2, 2, 1)");
  auto etapas = [&] {
    return getStr("select list(p, ' ') from (select cditordproducaorecurso || ':' || cdstitordproducaorecurso || ':' "
                  "|| coalesce(cast(dttermino as varchar(10)), '-') || ' ' || coalesce(substring(cast(hrtermino as "
                  "varchar(13)) from 1 for 5), '-') as p from itordproducaorecurso where cdordproducao=40 order by nusequencia)");
  };
  TfrmOrdProducao form;
  form.show();
  ASSERT_TRUE(form.Abrir(40));
  acionar(form, "acteditar");
  widgets::DataGrid& g = grade(form, "grdapontamento");
  acionar(form, "actapontamentoinserir");
  celula(g, "dtemissao", QDate(2027, 3, 2));
  celula(g, "hrinicio", hora("08:00"));
  celula(g, "hrfim", hora("09:30"));
  celula(g, "cdequipamento", 8);
  form.qryapontamento().post();
  EXPECT_EQ(etapas(), "401:2:- - 402:1:- -") << "nothing before the save";
  acionar(form, "actsalvar");
  EXPECT_EQ(etapas(), "401:4:2027-03-02 09:30 402:2:- -") << person.messages().size();
  EXPECT_EQ(getInt("select cditordproducaorecurso from apontamento where cdordproducao=40"), 401);
  // Saved again, the stored appointment concludes nothing more.
  exec("update itordproducaorecurso set cdstitordproducaorecurso=3 where cditordproducaorecurso=402");
  acionar(form, "acteditar");
  acionar(form, "actsalvar");
  EXPECT_EQ(etapas(), "401:4:2027-03-02 09:30 402:3:- -");
}

}  // namespace
}  // namespace orvane::production::telatest
