// The requisition model: the status rule, settlement and return through the
// move generation dialog's rules (the person answering), the settlement
// lists, the copy, the item deletion and the revision text.
#include <nlohmann/json.hpp>

#include "stock/requisitions/classe/requisicao_baixa.h"
#include "stock/requisitions/controller/requisicao.h"
#include "stock/requisitions/model/requisicao.h"
#include "tests/stock/requisitions/requisicao_fixture.h"

namespace orvane::stock::teste {
namespace {

using Requisicao = RequisicaoFixture;

// The cases run on requisitions built in memory, so the third number of a row is the status
// computed from the quantities and not one read from the database.
TEST_F(Requisicao, StatusPelosItens) {
  struct Caso {
    std::vector<std::pair<double, double>> itens;  // requested, served
    const char* tpmovto;
    std::int32_t status;
  };
  // With "S", nothing served gives 1, all served gives 2 and anything between gives 3. Served 6 of
  // 5 counts as full and -1 of 5 as nothing, and a list without items gives 1. With "E" both ends,
  // all served and none served, give 4 and a mixture gives 5.
  const Caso casos[] = {
      {{{5, 5}, {3, 3}}, "S", 2}, {{{5, 2}, {3, 3}}, "S", 3}, {{{5, 5}, {3, 0}}, "S", 3},
      {{{5, 0}, {3, 0}}, "S", 1}, {{{5, 6}}, "S", 2},         {{}, "S", 1},
      {{{5, 0}, {3, 0}}, "E", 4}, {{{5, 2}}, "E", 5},         {{{5, 5}, {3, 0}}, "E", 5},
      {{{5, 5}}, "E", 4},         {{{5, -1}}, "S", 1},
  };
  for (const Caso& c : casos) {
    TRequisicao r;
    for (auto [q, a] : c.itens) {
      TItRequisicao* i = r.itrequisicao.New();
      i->qtitem = q;
      i->qtatendida = a;
    }
    EXPECT_EQ(TModelRequisicao::ConfigurarStatus(r, c.tpmovto, false), c.status)
        << c.tpmovto << " " << c.itens.size();
  }
}

// The three requisitions draw on the same stock one after the other, so their order matters:
// product 11 goes from 10 to 5 with the first, and the third still finds enough of it.
TEST_F(Requisicao, BaixarTudoParteENadaDeUmItem) {
  comEstoque(11, 10);
  comEstoque(12, 10);
  comEstoque(13, 2);
  requisicao(1, {{1, 11, 5}, {2, 12, 3}});
  requisicao(2, {{3, 13, 5}});
  requisicao(3, {{4, 11, 1}, {5, 12, 1}});

  // pode_baixar reaches the dialog through the fixture's pessoa, whose default answer accepts the
  // proposed lines unchanged.
  TRequisicao r1 = ler(1);
  EXPECT_TRUE(TCclasseRequisicaoBaixa::pode_baixar(r1));
  EXPECT_EQ(estado(1), "5:5 3:3 status 2");
  EXPECT_EQ(qtestoque(11), 5);
  EXPECT_EQ(qtestoque(12), 7);
  // One exit move per item, linked to it and dated today.
  EXPECT_EQ(linhas("select m.cditrequisicao, m.cdtpmovto, i.cdproduto, i.qtitem from movto m join itmovto i on "
                   "i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto where m.cdempresa=1 and m.cditrequisicao is not "
                   "null order by m.cditrequisicao"),
            "1:1:11:5 2:1:12:3");
  // The filter on cditrequisicao keeps the entry moves written by comEstoque out of the count.
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1 and cditrequisicao is not null and dtemissao=:d",
                {{"d", hoje()}}),
            2);

  // Stock 2 of 5: the dialog proposes 2, which settles part of the item.
  TRequisicao r2 = ler(2);
  TCclasseRequisicaoBaixa::pode_baixar(r2);
  // vistas holds a copy of the lines taken before the answer may change them, so this reads what
  // the dialog proposed and not what was confirmed.
  ASSERT_EQ(pessoa.vistas.back().size(), 1u);
  EXPECT_EQ(pessoa.vistas.back()[0].qtitem, 2);
  EXPECT_EQ(estado(2), "2:5 status 3");

  // One line unticked: the other served in full beside an untouched one.
  pessoa.resposta = [](TControllerGerarMovto& d) {
    d.linhas[1].boativar = "N";
    return true;
  };
  TRequisicao r3 = ler(3);
  TCclasseRequisicaoBaixa::pode_baixar(r3);
  EXPECT_EQ(estado(3), "1:1 0:1 status 3");
}

// The balances run on from step to step. Product 11 starts at 10 and falls to 1 after the issues
// of 5 and 4, then returns of 5, 1 and 3 bring it to 6, 7 and back to 10.
TEST_F(Requisicao, DevolverTudoOuParte) {
  comEstoque(11, 10);
  comEstoque(12, 10);
  requisicao(1, {{1, 11, 5}, {2, 12, 3}});
  requisicao(2, {{3, 11, 4}});
  for (std::int32_t cd : {1, 2}) {
    TRequisicao r = ler(cd);
    TCclasseRequisicaoBaixa::pode_baixar(r);
  }
  EXPECT_EQ(qtestoque(11), 1);

  // The return proposes the served quantities.
  TRequisicao r1 = ler(1);
  // The second argument chooses the direction: 2 is a return, 1 an issue.
  EXPECT_TRUE(TControllerGerarMovto::GerarMovto(r1, 2));
  EXPECT_EQ(pessoa.vistas.back()[0].qtitem, 5);
  EXPECT_EQ(pessoa.vistas.back()[1].qtitem, 3);
  EXPECT_EQ(estado(1), "0:5 0:3 status 4");
  EXPECT_EQ(qtestoque(11), 6);
  EXPECT_EQ(qtestoque(12), 10);

  pessoa.resposta = [](TControllerGerarMovto& d) {
    // Returning 1 of the 4 served leaves "3:4", a partial return with status 5.
    d.linhas[0].qtitem = 1;
    return true;
  };
  TRequisicao r2 = ler(2);
  EXPECT_TRUE(TControllerGerarMovto::GerarMovto(r2, 2));
  EXPECT_EQ(estado(2), "3:4 status 5");
  EXPECT_EQ(qtestoque(11), 7);

  // No more comes back than was served.
  pessoa.resposta = [](TControllerGerarMovto& d) {
    d.linhas[0].qtitem = 4;
    return true;
  };
  // Read again so that the served quantity is the current 3. Asking for 4 makes Confirmar throw,
  // and pessoa keeps the text and ends the dialog as cancelled, which is why GerarMovto answers
  // false.
  TRequisicao demais = ler(2);
  EXPECT_FALSE(TControllerGerarMovto::GerarMovto(demais, 2));
  EXPECT_EQ(pessoa.recusas.back(), "Quantidade da devolução não pode ser maior do que a quantidade atendida (3) do produto.");
  EXPECT_EQ(estado(2), "3:4 status 5");
  EXPECT_EQ(qtestoque(11), 7);

  // Cancelled: nothing moves.
  pessoa.resposta = [](TControllerGerarMovto&) { return false; };
  TRequisicao outra = ler(2);
  EXPECT_FALSE(TControllerGerarMovto::GerarMovto(outra, 2));
  EXPECT_EQ(estado(2), "3:4 status 5");

  // Two stations read the item served 3; the first returns it all, the
  // second's return of the same 3 is refused below the dialog and moves
  // nothing.
  TRequisicao primeira = ler(2), segunda = ler(2);
  // All four objects are read before the first Estornar runs. That leaves segunda and copia2
  // holding a served quantity of 3 that is out of date by the time they are used.
  TRequisicao copia1 = ler(2), copia2 = ler(2);
  // The copy's qtitem carries the quantity to return, while the object read beside it keeps the
  // requested 4.
  copia1.itrequisicao[0].qtitem = 3;
  copia2.itrequisicao[0].qtitem = 3;
  EXPECT_TRUE(TModelRequisicao::Estornar(primeira, copia1, 2, hoje()));
  EXPECT_EQ(estado(2), "0:4 status 4");
  EXPECT_EQ(recusa([&] { TModelRequisicao::Estornar(segunda, copia2, 2, hoje()); }),
            "Quantidade da devolução não pode ser maior do que a quantidade atendida do produto 11 na requisição 2.");
  EXPECT_EQ(estado(2), "0:4 status 4");
  // 7 plus the 3 of the first return. Had the second also been written, the stock would be 13.
  EXPECT_EQ(qtestoque(11), 10);
}

TEST_F(Requisicao, DoisItensDoMesmoProdutoDividemUmSaldo) {
  comEstoque(11, 7, "PARAFUSO");
  requisicao(1, {{1, 11, 5}, {2, 11, 5}});

  // At a stock date the second item is cut to what the first left.
  TRequisicao r = ler(1);
  core::Date dt = hoje();
  std::string msg;
  // The list is changed in place. With 7 in stock the first item takes 5 and the second has its
  // qtitem rewritten from 5 to 2, and the cut is not reported in msg.
  TCclasseRequisicaoBaixa::ListaBaixaTelaDtEstoque(r.itrequisicao, dt, false, msg);
  ASSERT_EQ(r.itrequisicao.Count(), 2);
  EXPECT_EQ(r.itrequisicao[0].qtitem, 5);
  EXPECT_EQ(r.itrequisicao[1].qtitem, 2);
  EXPECT_EQ(msg, "");

  // By the current stock the second one is dropped.
  TRequisicao s = ler(1);
  msg.clear();
  // This variant does not cut: 2 left is less than the 5 wanted, so the item leaves the list. The
  // message names the 2 that the first item left over, not the 7 in stock.
  TCclasseRequisicaoBaixa::ListaBaixaTela(s.itrequisicao, msg);
  ASSERT_EQ(s.itrequisicao.Count(), 1);
  EXPECT_EQ(s.itrequisicao[0].cditrequisicao, 1);
  EXPECT_EQ(msg, "Não há estoque para os produtos:\r11 - PARAFUSO => Qtd em Estoque 2 => Qtd para baixa: 5");

  // An item of quantity 0 is named and dropped; an empty list is refused.
  TRequisicao z;
  TItRequisicao* i = z.itrequisicao.New();
  i->cdproduto = 11;
  i->cddigitado = "11";
  msg.clear();
  TCclasseRequisicaoBaixa::ListaBaixaTelaDtEstoque(z.itrequisicao, dt, false, msg);
  EXPECT_EQ(msg, "Produto 11 está com a quantidade zerada.");
  // The call before this one removed the single zero item, so the same list is now the empty one.
  // The two calls depend on this order.
  EXPECT_EQ(recusa([&] { TCclasseRequisicaoBaixa::ListaBaixaTelaDtEstoque(z.itrequisicao, dt, false, msg); }),
            "Não há produto na requisição de material.");

  // A product below zero: the first item names the balance, the later one what it would have left.
  comEstoque(13, -2, "PORCA");
  requisicao(2, {{3, 13, 4}, {4, 13, 3}});
  TRequisicao n = ler(2);
  msg.clear();
  TCclasseRequisicaoBaixa::ListaBaixaTelaDtEstoque(n.itrequisicao, dt, false, msg);
  EXPECT_EQ(n.itrequisicao.Count(), 0);
  EXPECT_EQ(msg, "Produto 13 - Estoque -2 Baixa: 4\rProduto 13 - Estoque 1 Bbaixa: 3");
}

TEST_F(Requisicao, ItemAtendidoNuncaChegaAoDialogo) {
  comEstoque(11, 10);
  comEstoque(12, 10);
  // Item 1 is stored as already served and the status 3 is set by hand to match it. No exit move
  // stands behind those 5.
  requisicao(1, {{1, 11, 5, 5}, {2, 12, 3}}, 3);
  TRequisicao r = ler(1);
  TCclasseRequisicaoBaixa::pode_baixar(r);
  ASSERT_EQ(pessoa.vistas.size(), 1u);
  ASSERT_EQ(pessoa.vistas[0].size(), 1u);
  // cdittabela of a dialog line holds the code of the requisition item it came from.
  EXPECT_EQ(pessoa.vistas[0][0].cdittabela, 2);
  EXPECT_EQ(estado(1), "5:5 3:3 status 2");

  // Everything served: the dialog of an issue is empty and "&OK" refuses.
  TRequisicao servida = ler(1);
  // With no line to offer, the person's "&OK" is refused by Confirmar, so the call ends like a
  // cancelled dialog.
  EXPECT_FALSE(TControllerGerarMovto::GerarMovto(servida, 1));
  EXPECT_TRUE(pessoa.vistas.back().empty());
  EXPECT_EQ(pessoa.recusas.back(), "Seleção de algum produto é obrigatório!");
}

TEST_F(Requisicao, FalhaNoMeioDaBaixaNaoMudaNada) {
  comEstoque(11, 10);
  comEstoque(12, 10);
  requisicao(1, {{1, 11, 5}, {2, 12, 3}});
  // The failure is planted on the second item, after the first has had its turn, so a settlement
  // that was not undone as a whole would show. The trigger must come after comEstoque, whose own
  // entry of product 12 would otherwise raise it. SET TERM lets the trigger's body contain
  // semicolons without ending the statement.
  db::runScript(conn, R"(
    CREATE EXCEPTION falha_teste 'falha no meio';
    SET TERM ^ ;
    CREATE TRIGGER tr_falha_teste FOR itmovto BEFORE INSERT AS
    BEGIN
      IF (NEW.cdproduto = 12) THEN EXCEPTION falha_teste;
    END^
    SET TERM ; ^
  )");
  TRequisicao r = ler(1);
  EXPECT_THROW(TCclasseRequisicaoBaixa::pode_baixar(r), core::Abort);
  EXPECT_EQ(estado(1), "0:5 0:3 status 1");
  // The move of item 1 has to be gone too, not just that of the item that failed.
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1 and cditrequisicao is not null"), 0);
  EXPECT_EQ(qtestoque(11), 10);
}

TEST_F(Requisicao, BaixaNumPeriodoFechadoRecusadaAntesDeEscrever) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}});
  // The book is dated today because a settlement dates its moves today, which puts the move inside
  // the closed period.
  livroFiscal(1, hoje());
  TRequisicao r = ler(1);
  EXPECT_NE(recusa([&] { TCclasseRequisicaoBaixa::pode_baixar(r); }), "");
  EXPECT_EQ(estado(1), "0:5 status 1");
}

TEST_F(Requisicao, CopiaGuardaOPrazo) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5, 5}, {2, 11, 2}}, 2, 5);
  exec("update requisicao set dtprevista=:d where cdrequisicao=1", {{"d", antes(-2)}});  // 7 days after issue
  exec("update itrequisicao set dtprevista=:d where cditrequisicao=1", {{"d", antes(1)}});  // 4 days after
  requisicao(2, {{3, 11, 1}});

  // Copying keeps the distance in days from the issue date, not the dates. The source was issued 5
  // days ago with a forecast 2 days ahead, 7 days in all, so a copy issued today is forecast for
  // today plus 7. Item 1, due 4 days after issue, becomes today plus 4.
  const std::int32_t c = TModelRequisicao::Copiar(1);
  // Codes 1 and 2 are taken, and 0 would mean that nothing was copied.
  ASSERT_GT(c, 2);
  TRequisicao copia = ler(c);
  EXPECT_EQ(copia.cdstrequisicao, 1);
  EXPECT_EQ(copia.dtemissao, hoje());
  EXPECT_EQ(copia.dtprevista, antes(-7));
  ASSERT_EQ(copia.itrequisicao.Count(), 2);
  EXPECT_EQ(copia.itrequisicao[0].dtprevista, antes(-4));
  EXPECT_TRUE(copia.itrequisicao[1].dtprevista.isEmpty());
  EXPECT_EQ(copia.itrequisicao[0].qtatendida, 0);
  EXPECT_NE(copia.itrequisicao[0].cditrequisicao, 1);
  EXPECT_EQ(estado(1), "5:5 0:2 status 2");  // the source stays as it was
  // Without a forecast date the copy has none; a missing code copies nothing.
  EXPECT_TRUE(ler(TModelRequisicao::Copiar(2)).dtprevista.isEmpty());
  EXPECT_EQ(TModelRequisicao::Copiar(99), 0);
}

TEST_F(Requisicao, ExcluirItemDeUmaMovimentacaoRecusadoSemPergunta) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}, {2, 11, 1}});
  TRequisicao r = ler(1);
  // Unticking the second line leaves item 1 with a move and item 2 without one, which is the
  // difference the two deletions below rely on.
  pessoa.resposta = [](TControllerGerarMovto& d) {
    d.linhas[1].boativar = "N";
    return true;
  };
  TCclasseRequisicaoBaixa::pode_baixar(r);
  const std::int64_t m = num("select cdmovto from movto where cdempresa=1 and cditrequisicao=1");
  // person collects the message boxes and pessoa answers the dialog. Clearing here makes the later
  // check cover the deletion alone.
  person.clear();
  EXPECT_EQ(recusa([] { TModelRequisicao::ExcluirItem(1); }),
            "A movimentação de estoque " + core::formatInt(m) + " está associada ao item 11 que está tentando excluir.");
  EXPECT_TRUE(person.messages().empty());
  EXPECT_TRUE(TModelRequisicao::ExcluirItem(2));
  EXPECT_EQ(num("select count(*) from itrequisicao where cdempresa=1 and cdrequisicao=1"), 1);
  EXPECT_EQ(recusa([] { TModelRequisicao::ExcluirItem(2); }), "O item não existe no banco de dados.");
}

TEST_F(Requisicao, AjustarStatusParcial) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5, 5}}, 3);
  requisicao(2, {{2, 11, 5, 1}}, 3);
  // Both requisitions are stored as partly served. The one whose quantities are complete moves to
  // 2, the one at 1 of 5 stays at 3.
  TModelRequisicao::AjustarStatusParcial();
  EXPECT_EQ(estado(1), "5:5 status 2");
  EXPECT_EQ(estado(2), "1:5 status 3");
}

TEST_F(Requisicao, RevisaoUmObjetoJsonComONumeroGuardado) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}, {2, 11, 2}});
  exec("update requisicao set nurevisao=3, dsobservacao='ANTES' where cdrequisicao=1");
  TControllerRequisicao c;
  // dado is the requisition as stored and tela the same one as edited on screen; the revision is
  // made from the difference between them.
  c.dado = ler(1);
  c.tela = ler(1);
  c.tela.dsobservacao = "DEPOIS";
  c.tela.itrequisicao[1].qtitem = 4;
  // The number must be raised before the revision is written: the requisition ends with 4, while
  // the revision row keeps 3, the number its old contents had.
  c.tela.GerarNumeroRevisao();
  c.tela.AtribuirEdicao();
  c.GerarJsonRevisao();
  EXPECT_EQ(str("select nurevisao from requisicao where cdrequisicao=1"), "4");
  ASSERT_EQ(num("select count(*) from requisicaorevisao where cdempresa=1 and cdrequisicao=1"), 1);
  const auto j = nlohmann::json::parse(str("select dsrevisao from requisicaorevisao where cdrequisicao=1"));
  EXPECT_EQ(str("select nurevisao from requisicaorevisao where cdrequisicao=1"), "3");
  EXPECT_EQ(j["requisicao"]["nurevisao"], "3");
  EXPECT_EQ(j["requisicao"]["dsobservacao"], "ANTES");
  EXPECT_EQ(j["requisicao"]["cdrequisicao"], "1");
  // Item 1 is equal on both sides and is left out. Item 2 is recorded with its old quantity 2, not
  // the new 4, and the values are written as text.
  ASSERT_EQ(j["itrequisicao"].size(), 1u);
  EXPECT_EQ(j["itrequisicao"][0]["cditrequisicao"], "2");
  EXPECT_EQ(j["itrequisicao"][0]["qtitem"], "2");
}

TEST_F(Requisicao, RegrasDaLista) {
  TRequisicao r;
  EXPECT_FALSE(r.itrequisicao.estaAtendida());
  for (std::int32_t st : {1, 3, 6, 7, 8}) {
    r.cdstrequisicao = st;
    EXPECT_TRUE(r.PodeBaixarEstoque()) << st;
  }
  for (std::int32_t st : {2, 4, 5}) {
    r.cdstrequisicao = st;
    EXPECT_FALSE(r.PodeBaixarEstoque()) << st;
  }
  TItRequisicao* i = r.itrequisicao.New();
  i->qtitem = 3;
  i->qtatendida = 4;
  i->cddigitado = "A1";
  // 3 requested less 4 served would be -1, but the quantity left to settle stops at 0.
  EXPECT_EQ(i->qtbaixa(), 0);
  EXPECT_TRUE(r.itrequisicao.estaAtendida());
  EXPECT_EQ(r.itrequisicao.msgqtd(), "Produto A1 Qtd 3");
  // Without production services no order has a delivery date.
  i->cdordproducao = 5;
  EXPECT_EQ(r.itrequisicao.MenorDtEntregaOrdproducao(), hoje());
}

}  // namespace
}  // namespace orvane::stock::teste
