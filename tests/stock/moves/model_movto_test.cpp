// The moves other modules write: item deletion with its requisition and lot
// effects, the day's move of a type, zero stock by group, and the lots of an
// edited move.
#include <functional>
#include <string>
#include <vector>

#include "stock/moves/controller/movto.h"
#include "stock/moves/model/movto.h"
#include "stock/requisitions/model/requisicao.h"
#include "stock/requisitions/classe/requisicao_baixa.h"
#include "tests/stock/requisitions/requisicao_fixture.h"

namespace orvane::stock::teste {
namespace {

class ModelMovto : public RequisicaoFixture {
 protected:
  double lote(std::int32_t cditlote) {
    return persistence::TGetSQL::getDouble("select qtestoque from itlote where cdempresa=1 and cditlote=:l",
                                           {{"l", cditlote}});
  }
  void novoLote(std::int32_t cd, std::int32_t cdproduto, double qtestoque) {
    ::orvane::testkit::comMarcaDeEstoque(conn, "insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque, qtentrada, "
                                         "qtsaida) values (1, :c, :p, :n, :q, :q, 0)",
         {{"c", cd}, {"p", cdproduto}, {"n", "L" + core::formatInt(cd)}, {"q", qtestoque}});
  }
  std::int64_t movtos() { return num("select count(*) from movto where cdempresa=1"); }
};

TEST_F(ModelMovto, ExcluirItemGuardaOCabecalhoOuLevaOMovimentoDeUmItem) {
  comEstoque(11, 0);
  novoLote(5, 11, 10);
  movto(1, 1, antes(2), {{11, 11, 1}, {12, 11, 2}, {13, 11, 3}});
  movto(2, 1, antes(2), {{21, 11, 4, 0, kCfopEstoque, 0, 5}});
  exec(::orvane::testkit::comEstoque("update itlote set qtestoque=6, qtsaida=4 where cditlote=5"));
  EXPECT_FALSE(TModelMovto::ExcluirItem({}));

  EXPECT_TRUE(TModelMovto::ExcluirItem({11, 12, 13}));
  EXPECT_EQ(num("select count(*) from itmovto where cdempresa=1 and cdmovto=1"), 0);
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1 and cdmovto=1"), 1);

  EXPECT_TRUE(TModelMovto::ExcluirItem({21}));
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1 and cdmovto=2"), 0);
  EXPECT_EQ(lote(5), 10);
  EXPECT_EQ(qtestoque(11), 0);
}

TEST_F(ModelMovto, ExcluirSaidaDeRequisicaoDevolvidaParcialRecusada) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}});
  TRequisicao r = ler(1);
  TCclasseRequisicaoBaixa::pode_baixar(r);
  pessoa.resposta = [](TControllerGerarMovto& d) {
    d.linhas[0].qtitem = 2;
    return true;
  };
  TRequisicao de = ler(1);
  TControllerGerarMovto::GerarMovto(de, 2);
  EXPECT_EQ(estado(1), "3:5 status 5");
  const std::int64_t saida = num(
      "select i.cditmovto from itmovto i join movto m on m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto where "
      "m.cdempresa=1 and m.cditrequisicao=1 and m.cdtpmovto=1");
  const std::int64_t entrada = num(
      "select i.cditmovto from itmovto i join movto m on m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto where "
      "m.cdempresa=1 and m.cditrequisicao=1 and m.cdtpmovto=2");
  EXPECT_EQ(recusa([&] { TModelMovto::ExcluirItem({static_cast<std::int32_t>(saida)}); }),
            "Não pode excluir movimentação de estoque de consumo quando o status for \"Devolvido parcial\".");
  // Deleting the return gives the requisition back its served quantity.
  EXPECT_TRUE(TModelMovto::ExcluirItem({static_cast<std::int32_t>(entrada)}));
  EXPECT_EQ(estado(1), "5:5 status 2");
  EXPECT_EQ(qtestoque(11), 5);
}

TEST_F(ModelMovto, ZerarEstoqueDoGrupo) {
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 2, 'SUB', '1.01')");
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 3, 'OUTRO', '2')");
  comEstoque(11, 7);
  comEstoque(12, 0);
  produto(13);
  movto(50, 1, antes(3), {{50, 13, 4}});  // stock -4
  comEstoque(14, 5);
  exec("update produto set cdgrupo=2 where cdproduto=13");
  exec("update produto set cdgrupo=3 where cdproduto=14");
  const std::int64_t antes_ = movtos();
  EXPECT_TRUE(TModelMovto::zerarestoque(1, false));
  EXPECT_EQ(qtestoque(11), 0);
  EXPECT_EQ(qtestoque(13), 0);
  EXPECT_EQ(qtestoque(14), 5);  // another group
  EXPECT_EQ(movtos(), antes_ + 2);  // one entry and one exit of the day
  EXPECT_EQ(linhas("select m.cdtpmovto, i.cdproduto, i.qtitem from itmovto i join movto m on "
                   "m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto where m.cdempresa=1 and m.dtemissao=:d "
                   "order by i.cdproduto",
                   {{"d", hoje()}}),
            "1:11:7 2:13:4");
}

TEST_F(ModelMovto, DuasBaixasDoDiaNumMovimento) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 1}});
  TRequisicao r = ler(1);
  TCclasseRequisicaoBaixa::pode_baixar(r);  // a requisition's move of the day is not a manual one
  const std::int64_t antes_ = movtos();
  EXPECT_TRUE(TModelMovto::GerarBaixa(1, 0, 11, 2));
  EXPECT_TRUE(TModelMovto::GerarBaixa(1, 0, 11, 3));
  EXPECT_EQ(movtos(), antes_ + 1);
  EXPECT_EQ(qtestoque(11), 4);
  TModelMovto::GerarBaixa(2, 0, 11, 1);
  EXPECT_EQ(movtos(), antes_ + 2);
}

// The lot is part of its product's stock on every road of a move that names
// it: a requisition's material issued from the lot, part of it given back,
// and the return's move deleted; the edit of a move (below) moves the lot by the difference.
TEST_F(ModelMovto, OLoteAcompanhaOProdutoNaRequisicaoENaExclusao) {
  comEstoque(11, 10);
  novoLote(5, 11, 10);
  requisicao(1, {{1, 11, 5, 0, 5}});
  auto devolucao = [&] {
    return static_cast<std::int32_t>(
        num("select max(i.cditmovto) from itmovto i join movto m on m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto "
            "where m.cdempresa=1 and m.cditrequisicao=1 and m.cdtpmovto=2"));
  };
  struct Passo {
    const char* road;
    std::function<void()> fazer;
    double estoque;
  };
  const std::vector<Passo> passos = {
      {"the material issued",
       [&] {
         TRequisicao o = ler(1), r = ler(1);
         EXPECT_TRUE(TModelRequisicao::Baixar(o, r, 1, hoje()));
       },
       5},
      {"part of it given back",
       [&] {
         TRequisicao o = ler(1), r = ler(1);
         r.itrequisicao[0].qtitem = 2;
         EXPECT_TRUE(TModelRequisicao::Estornar(o, r, 2, hoje()));
       },
       7},
      {"the return's move deleted", [&] { EXPECT_TRUE(TModelMovto::ExcluirItem({devolucao()})); }, 5},
  };
  for (const Passo& k : passos) {
    SCOPED_TRACE(k.road);
    k.fazer();
    EXPECT_DOUBLE_EQ(qtestoque(11), k.estoque);
    EXPECT_DOUBLE_EQ(lote(5), k.estoque);
  }
}

TEST_F(ModelMovto, MovimentoEditadoMoveOLotePelaDiferenca) {
  comEstoque(11, 20);
  comEstoque(12, 20);
  novoLote(5, 11, 10);
  novoLote(6, 11, 10);
  movto(1, 1, antes(1), {{11, 11, 5, 0, kCfopEstoque, 0, 5}});
  exec(::orvane::testkit::comEstoque("update itlote set qtestoque=5, qtsaida=5 where cditlote=5"));

  auto salvar = [&](auto editar) {
    TControllerMovto c;
    c.dado.Select(1, 1);
    c.dado.ItMovto.Ler(1, "cdmovto");
    c.tela.Select(1, 1);
    c.tela.ItMovto.Ler(1, "cdmovto");
    editar(c.tela);
    persistence::TCmdSQLList sql;
    c.Salvar(sql);
    if (sql.Count() > 0) sql.ExecutaScript();
  };
  // The controller's statements stamp the lots; the lots move as the move
  // and its items are written (the database's rule), by the difference.
  salvar([](TMovto& t) { t.ItMovto[0].qtitem = 3; });
  EXPECT_EQ(lote(5), 5);
  exec("update itmovto set qtitem=3 where cditmovto=11");
  EXPECT_EQ(lote(5), 7);
  salvar([](TMovto& t) { t.ItMovto[0].cditlote = 6; });  // another lot
  exec("update itmovto set cditlote=6 where cditmovto=11");
  EXPECT_EQ(lote(5), 10);
  EXPECT_EQ(lote(6), 7);
  salvar([](TMovto& t) { t.cdtpmovto = 2; });  // now an entry
  exec("update movto set cdtpmovto=2 where cdmovto=1");
  EXPECT_EQ(lote(6), 13);
  salvar([](TMovto&) {});  // unchanged
  EXPECT_EQ(lote(6), 13);
}

TEST_F(ModelMovto, MovimentoDeRequisicaoNaoSeEditaNemExclui) {
  TMovto m;
  m.cdmovto = 1;
  m.dtemissao = hoje();
  m.cditrequisicao = 9;
  EXPECT_EQ(recusa([&] { TModelMovto::PodeEditar(m); }),
            "Não pode editar movimentação de estoque que faz parte de uma Requisição de Materiais.");
  EXPECT_EQ(recusa([&] { TModelMovto::PodeExcluir(m, true); }),
            "Não pode excluir movimentação de estoque que faz parte de uma Requisição de Materiais.");
  EXPECT_EQ(recusa([&] { TModelMovto::PodeExcluir(m, false); }), "");
}

TEST_F(ModelMovto, AjustarPlanoDeContasLevaOPlanoDoItemDaRequisicaoAosItensDoMovimento) {
  comEstoque(11, 10);
  requisicao(1, {{1, 11, 5}, {2, 11, 1}});
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) values (1, 7, '1.01', 'O''BRA', 1)");
  exec("update itrequisicao set cdplconta=7, nuplconta='1.01' where cdempresa=1 and cditrequisicao=1");
  movto(1, 1, antes(2), {{11, 11, 2}, {12, 11, 1}});  // served item 1: both items take its entry
  movto(2, 1, antes(2), {{21, 11, 1}});               // served item 2, which has no entry
  movto(3, 1, antes(2), {{31, 11, 1}});               // no requisition
  exec("update movto set cditrequisicao=1 where cdempresa=1 and cdmovto=1");
  exec("update movto set cditrequisicao=2 where cdempresa=1 and cdmovto=2");
  TModelMovto::AjustarPlContaRim();
  auto plano = [&](std::int32_t cditmovto) {
    return persistence::TGetSQL::getStr(
        "select coalesce(cdplconta, 0) || ':' || coalesce(nuplconta, '') from itmovto where cdempresa=1 and "
        "cditmovto=:i",
        {{"i", cditmovto}});
  };
  EXPECT_EQ(plano(11), "7:1.01");
  EXPECT_EQ(plano(12), "7:1.01");
  EXPECT_EQ(plano(21), "0:");
  EXPECT_EQ(plano(31), "0:");
}

// The consumption of a purchased item for a production order is replaced
// whole: the earlier move goes and the new one comes together; when the new
// move's date falls in a closed period nothing changes and the earlier move
// (with the stock it took) stays.
TEST_F(ModelMovto, BaixaDoItemCompradoTrocaOMovimentoOuNadaMuda) {
  comEstoque(11, 10);
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, dtsaida) values (1, 70, '70', :d, :d)",
       {{"d", antes(3)}});
  // The receipt item keeps the supplier's code as its NF-e brought it (up to
  // 60 characters); the move takes it whole.
  const std::string codigo = "FORN-" + std::string(55, '7');
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, cditordcompra) "
       "values (1, 70, 70, 11, :c, 4, 700)",
       {{"c", codigo}});
  movto(5, 1, antes(2), {{51, 11, 4}});
  exec("update movto set cditentrada=70 where cdempresa=1 and cdmovto=5");
  ASSERT_EQ(qtestoque(11), 6);

  livroFiscal(1, antes(3));  // the receipt's day is closed, the earlier move's is not
  EXPECT_NE(recusa([] { TModelMovto::GerarBaixa(0, 700, antes(4)); }), "");
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1 and cditentrada=70"), 1);
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1 and cdmovto=5"), 1) << "the earlier move stays";
  EXPECT_EQ(qtestoque(11), 6);

  TModelMovto::GerarBaixa(0, 700, antes(1));
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1 and cdmovto=5"), 0);
  EXPECT_EQ(num("select count(*) from movto m join itmovto i on i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto "
                "where m.cdempresa=1 and m.cditentrada=70 and m.dtemissao=:d and i.qtitem=4 and i.cddigitado=:c",
                {{"d", antes(1)}, {"c", codigo}}),
            1);
  EXPECT_EQ(qtestoque(11), 6);
}

TEST_F(ModelMovto, EntradaESaidaDeUmItem) {
  comEstoque(11, 5);
  TModelMovto::AdicionarEstoque(11, 3);
  TModelMovto::BaixarEstoque(11, 1);
  EXPECT_EQ(qtestoque(11), 7);
  livroFiscal(1, hoje());
  EXPECT_NE(recusa([] { TModelMovto::AdicionarEstoque(11, 3); }), "");
  EXPECT_EQ(qtestoque(11), 7);
}

}  // namespace
}  // namespace orvane::stock::teste
