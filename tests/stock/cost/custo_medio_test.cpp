// The average-cost replay over a fixture of receipts, invoices and moves,
// checked against figures computed by hand; the runs' refusals, the pending
// products' run and the choice of products and groups.
#include <chrono>
#include <thread>

#include "core/errors.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/moves/orm/valores.h"
#include "tests/stock/moves/estoque_fixture.h"

namespace orvane::stock::teste {
namespace {

using Run = TRecalculoCustoMedio;

class CustoMedio : public EstoqueFixture {
 protected:
  void SetUp() override {
    EstoqueFixture::SetUp();
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico, "
         "bocustomediomateriaprima) values (1, 2, 'ACABADO', 'S', 'N', 'S')");
    exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values "
         "(1, 3, 'SERVICO', 'N', 'S')");
    exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto, bovalor) values (1, 5, 'PERDA', 'S', 'N')");
  }

  // Item values: "code:value:..." by code.
  std::string itens(const std::string& tabela, const std::string& colunas) {
    return linhas("select cd" + tabela + ", " + colunas + " from " + tabela + " where cdempresa=1 order by 1");
  }
  // Stock, cost and value of the product, and whether it is pending.
  std::string produtoFinal(std::int32_t p) {
    return linhas("select qtestoque, vlcustomedio, vlsaldovalor, iif(dtestoque is null, 'limpo', 'pendente') from "
                  "produto where cdempresa=1 and cdproduto=:p",
                  {{"p", p}}, " ", " ");
  }

  // Products 10 and 20 (group 1), 40 (material) and 30 (finished, type 2) with
  // the documents of 2 to 8 March.
  void montar() {
    produto(10, "A");
    produto(20, "B");
    produto(40, "MATERIAL");
    TProduto acabado = novo(30, "ACABADO");
    acabado.cdtpproduto = 2;
    gravar(acabado);
    historico(20, dia(1), 5, 4, 20);
    historico(10, dia(9), 99, 1, 99);  // rewritten by the run

    entrada(1, dia(2), {{1, 10, 10, 100}});
    entrada(2, dia(3), {{2, 20, 5, 60}});
    entrada(3, dia(2), {{3, 40, 10, 50}});
    saida(1, "S", dia(2), {{1, 10, 4}});
    saida(2, "S", dia(5), {{2, 10, 2}});
    saida(3, "S", dia(4), {{3, 20, 5}});
    saida(4, "E", dia(5), {{4, 20, 4, 40}});
    saida(5, "S", dia(6), {{5, 20, 3}});
    saida(6, "E", dia(8), {{6, 20, 2, 100}});
    saida(7, "E", dia(8), {{7, 20, 5, 45, kCfopCusto}});
    saida(8, "S", dia(8), {{8, 20, 1, 0, kCfopSemEstoque}});           // moves no stock
    saida(9, "S", dia(8), {{9, 20, 1}}, "nustdocumento='02'");           // cancelled
    saida(10, "E", dia(8), {{10, 20, 1, 9}}, "cdnfefinalidade=2");       // complementary
    movto(1, 1, dia(3), {{1, 10, 6}});
    movto(2, 3, dia(4), {{2, 10, 2, 99, 0, 198}});
    movto(3, 3, dia(6), {{3, 10, 1, 5, 0, 5}});
    movto(4, 5, dia(2), {{4, 20, 8, 0, 0, 16}});
    movto(5, 2, dia(7), {{5, 20, 5, 6, 0, 30}});
    movto(6, 1, dia(3), {{6, 40, 4}}, 900);
    movto(7, 2, dia(3), {{7, 30, 2, 1, 0, 2}}, 900);
    movto(8, 2, dia(4), {{8, 30, 1, 3, 0, 3}}, 901);
  }
};

TEST_F(CustoMedio, ReplayDaOsValoresCalculadosAMao) {
  montar();
  EXPECT_TRUE(Run::Executar({}, {}, dia(2), false));

  // No earlier history; two rows of one day; an exit move to exactly 0 (cost
  // kept) and a valued entry after it; an exit invoice to exactly 0 (cost 0)
  // and a valued entry after it.
  EXPECT_EQ(historicoDe(10), "02/03 6 10 60 | 03/03 0 10 0 | 04/03 2 10 20 | 05/03 0 0 0 | 06/03 1 0 0");
  // From the history before the start: negative stock brought back by a
  // receipt (full cost), an entry invoice (prorated) and an entry move (the
  // quantity above zero); then entry invoices at the average cost and at their own.
  EXPECT_EQ(historicoDe(20),
            "01/03 5 4 20 | 02/03 -3 4 0 | 03/03 2 30 60 | 04/03 -3 0 0 | 05/03 1 10 10 | 06/03 -2 0 0 | "
            "07/03 3 6 18 | 08/03 10 7.5 75");
  EXPECT_EQ(historicoDe(40), "02/03 10 5 50 | 03/03 6 5 30");
  // Finished products: the output valued at the materials the general run has
  // just written (4 x 5), an order without exits at 0.
  EXPECT_EQ(historicoDe(30), "03/03 2 10 20 | 04/03 3 6.6667 20");

  EXPECT_EQ(itens("itentrada", "vlcustomedio, vlsaldovalor"), "1:10:100 2:30:60 3:5:50");
  EXPECT_EQ(itens("itsaida", "vlcustomedio, vlsaldovalor"),
            "1:10:60 2:0:0 3:0:0 4:10:10 5:0:0 6:6:30 7:7.5:75 8:0:0 9:0:0 10:0:0");
  EXPECT_EQ(itens("itmovto", "vlunitario, vltotal, vlcustomedio, vlsaldovalor"),
            "1:10:60:10:0 2:10:20:10:20 3:0:0:0:0 4:0:16:0:0 5:6:30:6:18 6:5:20:5:30 7:10:20:10:20 8:0:0:6.6667:20");
  EXPECT_EQ(produtoFinal(10), "1 0 0 limpo");
  EXPECT_EQ(produtoFinal(20), "10 7.5 75 limpo");
  EXPECT_EQ(produtoFinal(30), "3 6.6667 20 limpo");
  EXPECT_EQ(produtoFinal(40), "6 5 30 limpo");

  // The negative-stock report of the exit move of 8 that left product 20 at -3.
  ASSERT_EQ(person.shownTexts().size(), 1u);
  const std::string esperado = "Cd Produto Nome Produto" + std::string(88, ' ') +
                               " Qtd Estoque    Cd Movto   Dt Emissão Qt Movimentação\r" + "        20 B" +
                               std::string(99, ' ') + "             -3          4 02/03/2026              8\r" +
                               "\r" + "Produto\r" + std::string(30, '-') + "\r20\r";
  EXPECT_EQ(person.shownTexts()[0], esperado);
}

TEST_F(CustoMedio, ProdutoAuxiliarParaORecalculoSemMudarNada) {
  montar();
  produto(50, "AUX");
  exec("update produto set boauxiliar='S' where cdempresa=1 and cdproduto=50");
  entrada(9, dia(4), {{9, 50, 1, 1}});
  auto estado = [&] {
    return historicoDe(10) + "/" + historicoDe(20) + "/" + itens("itmovto", "vlunitario, vltotal") + "/" +
           itens("itsaida", "vlcustomedio") + "/" + produtoFinal(10) + "/" + produtoFinal(20);
  };
  const std::string antes = estado();
  EXPECT_EQ(recusa([&] { Run::Executar({}, {}, dia(2), false); }),
            "Produto 50 está configurado como auxiliar.\rLançado na compra 9.");
  EXPECT_EQ(estado(), antes);
  EXPECT_EQ(historicoDe(10), "09/03 99 1 99");
  EXPECT_TRUE(person.shownTexts().empty());
}

TEST_F(CustoMedio, ProdutoSemHistoricoNemDocumentosFicaZeradoENaoPendente) {
  produto(10, "A", 7);
  TProduto servico = novo(60, "SERVICO");
  servico.cdtpproduto = 3;
  servico.qtestoque = 2;
  gravar(servico);
  historico(60, dia(1), 2, 3, 6);
  exec("update produto set dtestoque='2026-03-01', vlcustomedio=9 where cdempresa=1");
  Run::Executar({}, {}, dia(2), false);
  EXPECT_EQ(produtoFinal(10), "0 0 0 limpo");
  EXPECT_EQ(produtoFinal(60), "2 3 6 limpo");  // a type that keeps no stock takes its earlier values
}

TEST_F(CustoMedio, GrupoTrazSeusSubgruposPeloNumeroDoNivel) {
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 2, 'SUB', '1.01')");
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 3, 'OUTRO', '2')");
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 4, 'NETO', '1.01.001')");
  for (int g = 1; g <= 4; ++g) {
    TProduto p = novo(g * 10, "P");
    p.cdgrupo = g;
    gravar(p);
    entrada(g, dia(3), {{g, g * 10, 1, 2}});
    historico(g * 10, dia(5), 50);
  }
  TProduto escolhido = novo(99, "ESCOLHIDO");
  escolhido.cdgrupo = 3;
  gravar(escolhido);
  entrada(9, dia(3), {{9, 99, 1, 2}});
  Run::Executar({"99"}, {"1"}, dia(2), false);
  EXPECT_EQ(historicoDe(10), "03/03 1 2 2");
  EXPECT_EQ(historicoDe(20), "03/03 1 2 2");
  EXPECT_EQ(historicoDe(40), "03/03 1 2 2");
  EXPECT_EQ(historicoDe(99), "03/03 1 2 2");
  EXPECT_EQ(historicoDe(30), "05/03 50 0 0");  // not chosen: left as it was

  const FiltroProduto f = filtroRecalculo({"99"}, {"2"});
  EXPECT_EQ(f.sql, "(produto.cdgrupo IN (:grupo0,:grupo1) OR produto.cdproduto IN (:produto0))");
  EXPECT_EQ(filtroRecalculo({}, {}).sql, "");
  // A deeper level brings only itself.
  exec("insert into grupo (cdempresa, cdgrupo, nmgrupo, nunivel) values (1, 5, 'BISNETO', '1.01.001.01')");
  EXPECT_EQ(filtroRecalculo({}, {"4"}).sql, "(produto.cdgrupo IN (:grupo0))");
  EXPECT_EQ(filtroRecalculo({}, {"2"}).sql, "(produto.cdgrupo IN (:grupo0,:grupo1,:grupo2))");
  EXPECT_EQ(recusa([] { filtroRecalculo({"1 or 1=1"}, {}); }), "Código 1 or 1=1 inválido.");
}

// ================================================================ refusals

TEST_F(CustoMedio, DiaSeguinteAoUltimoLivroPassaDepoisSoPendente) {
  produto(10, "A");
  empresa("bolivrofiscal='S'");
  EXPECT_TRUE(Run::Executar({}, {}, dia(2), false));  // no book at all
  livroFiscal(1, dia(5));
  livroFiscal(2, dia(10));
  EXPECT_TRUE(Run::Executar({}, {}, dia(11), false));
  EXPECT_EQ(recusa([] { Run::Executar({}, {}, dia(12), false); }),
            "Não pode rodar o recálculo do custo médio com data superior a 11/03/2026.\rAltere a data para poder "
            "continuar.");
  EXPECT_TRUE(Run::Executar({"10"}, {}, dia(12), true));
  empresa("bolivrofiscal='N'");
  EXPECT_TRUE(Run::Executar({}, {}, dia(12), false));
}

TEST_F(CustoMedio, DataNoUltimoLivroOuAntesRecusadaComSeusTextos) {
  produto(10, "ALFA");
  produto(20, "BETA");
  empresa("bolivrofiscal='S'");
  livroFiscal(1, dia(10));
  historico(10, dia(10), 3);
  EXPECT_EQ(recusa([] { Run::Executar({"10"}, {}, dia(10), false); }),
            "O produto 10\r precisa rodar o recálculo do custo médio \ra partir da data 10/03/2026 mas não é "
            "possívelpor causa da data do último livro fiscal 10/03/2026.\rExclua o livro para poder continuar.");
  const std::string retroativa =
      "Não pode rodar o recálculo do custo médio com data retroativa a 11/03/2026.\rAltere a data para poder "
      "continuar.";
  EXPECT_EQ(recusa([] { Run::Executar({"10", "20"}, {}, dia(3), false); }), retroativa);
  EXPECT_EQ(recusa([] { Run::Executar({}, {}, dia(3), true); }), retroativa);

  empresa("borecalculocustomedioslp1a='S'");
  EXPECT_EQ(recusa([] { Run::Executar({"10", "20"}, {}, dia(3), false); }),
            "Não pode rodar o recálculo do custo médio com data (03/03/2026) retroativa a 11/03/2026.\rAltere a "
            "data para poder continuar.\rProduto(s): \r10 - ALFA\r20 - BETA");
  EXPECT_EQ(str("select borecalculoretroativo from usuario where cdusuario=1"), "N");
  exec("update usuario set borecalculoretroativo='S' where cdusuario=1");
  EXPECT_TRUE(Run::Executar({"10"}, {}, dia(10), false));
  EXPECT_EQ(historicoDe(10), "");  // replayed from the 10th: nothing there
}

TEST_F(CustoMedio, InicioNaDataDoEstoqueInicialRecusado) {
  produto(10, "A");
  empresa("dtestoque='2026-03-10'");
  EXPECT_EQ(recusa([] { Run::Executar({}, {}, dia(10), false); }),
            "O recálculo do custo médio deve ser feito com data posterior a data do estoque inicial (10/03/2026) "
            "no Cadastro=>Empresa.\rFavor alterar a data.");
  EXPECT_EQ(recusa([] { TRecalculoCustoMedioProdutoAcabado::Executar({}, {}, dia(10)); }),
            "O recálculo do custo medio deve ser feito com data posterior a data do estoque inicial (10/03/2026) "
            "no Cadastro=>Empresa.\rFavor alterar a data.");
  EXPECT_TRUE(Run::Executar({}, {}, dia(11), false));
}

TEST_F(CustoMedio, ProdutoAcabadoRecusaNoUltimoLivro) {
  empresa("bolivrofiscal='S'");
  livroFiscal(1, dia(10));
  EXPECT_EQ(recusa([] { TRecalculoCustoMedioProdutoAcabado::Executar({}, {}, dia(10)); }),
            "Não pode rodar o recálculo do custo médio com data retroativa a 10/03/2026.\rAltere a data para poder "
            "continuar.");
  EXPECT_TRUE(TRecalculoCustoMedioProdutoAcabado::Executar({}, {}, dia(11)));
  // A company that lets booked periods be recalculated still asks the user's
  // right, also when this run is started by itself.
  empresa("borecalculocustomedioslp1a='S'");
  EXPECT_EQ(recusa([] { TRecalculoCustoMedioProdutoAcabado::Executar({}, {}, dia(10)); }),
            "Não pode rodar o recálculo do custo médio com data (10/03/2026) retroativa a 11/03/2026.\rAltere a "
            "data para poder continuar.\rProduto(s): ");
  exec("update usuario set borecalculoretroativo='S' where cdusuario=1");
  EXPECT_TRUE(TRecalculoCustoMedioProdutoAcabado::Executar({}, {}, dia(10)));
}

// ================================================================ pending products

TEST_F(CustoMedio, PendentesReplayDesdeSuaDataELimpa) {
  EXPECT_TRUE(Run::ExecutarDtEstoque());  // nothing pending
  produto(10, "A");
  produto(20, "B");
  TProduto servico = novo(60, "SERVICO");
  servico.cdtpproduto = 3;
  gravar(servico);
  entrada(1, dia(3), {{1, 10, 4, 8}});
  historico(10, dia(4), 4, 2, 8);
  movto(1, 2, dia(5), {{1, 10, 2, 3, 0, 6}});  // pending from the 5th
  movto(2, 1, dia(7), {{2, 20, 1}});
  exec("update produto set dtestoque='2026-03-01' where cdempresa=1 and cdproduto=60");
  EXPECT_EQ(str("select cast(dtestoque as varchar(10)) from produto where cdempresa=1 and cdproduto=10"),
            "2026-03-05");
  EXPECT_TRUE(Run::ExecutarDtEstoque());
  EXPECT_EQ(historicoDe(10), "04/03 4 2 8 | 05/03 6 2.3333 14");
  EXPECT_EQ(historicoDe(20), "07/03 -1 0 0");
  EXPECT_EQ(produtoFinal(10), "6 2.3333 14 limpo");
  EXPECT_EQ(produtoFinal(20), "-1 0 0 limpo");
  EXPECT_NE(str("select cast(dtestoque as varchar(10)) from produto where cdempresa=1 and cdproduto=60"), "");
}

TEST_F(CustoMedio, RecusaDeUmPendenteTerminaOLaco) {
  produto(10, "A");
  produto(20, "B");
  movto(1, 2, dia(5), {{1, 10, 2}});
  movto(2, 2, dia(7), {{2, 20, 1}});
  empresa("dtestoque='2026-03-06'");
  EXPECT_NE(recusa([] { Run::ExecutarDtEstoque(); }), "");
  EXPECT_EQ(produtoFinal(10), "2 0 0 pendente");
  EXPECT_EQ(produtoFinal(20), "1 0 0 pendente");
  EXPECT_EQ(historicoDe(20), "");
}

// What a saved document runs: its products only, each from its pending date
// or, when that lies before everything the product has (an opening stock
// dated by hand to 1917, before the company's initial stock date), from its
// first document or history row, a history row left by a deleted document
// included.
TEST_F(CustoMedio, ProdutosDeUmDocumentoReplayDesdeOPrimeiroMovimentoDepoisDaDataPendente) {
  produto(10, "A");
  produto(20, "B");
  historico(10, dia(1), 99, 1, 99);            // of a deleted document
  movto(1, 2, dia(2), {{1, 10, 10, 15, kCfopEstoque, 150}});  // the opening stock, 10 at 15,00
  entrada(1, dia(5), {{1, 10, 10, 180}});      // bought at 18,00
  movto(2, 2, dia(6), {{2, 20, 1, 4, kCfopEstoque, 4}});
  empresa("dtestoque='2000-01-01'");
  exec("update produto set dtestoque='1917-01-19' where cdempresa=1 and cdproduto=10");

  EXPECT_TRUE(Run::ExecutarProdutos({10, 10, 0}));
  EXPECT_EQ(historicoDe(10), "02/03 10 15 150 | 05/03 20 16.5 330");
  EXPECT_EQ(produtoFinal(10), "20 16.5 330 limpo");
  EXPECT_EQ(produtoFinal(20), "1 0 0 pendente") << "a product the document did not touch waits";
  EXPECT_TRUE(Run::ExecutarProdutos({}));

  // Pending on a day after its last document and history: only the product's
  // values are written again, from the history as it stands.
  exec("update produto set dtestoque='2026-03-20' where cdempresa=1 and cdproduto=10");
  EXPECT_TRUE(Run::ExecutarProdutos({10}));
  EXPECT_EQ(historicoDe(10), "02/03 10 15 150 | 05/03 20 16.5 330");
  EXPECT_EQ(produtoFinal(10), "20 16.5 330 limpo");
}

// Another workstation saving an entry of the product (its rows written, its
// transaction still open) as the replay of that product starts: the replay
// waits for it and, run again after the conflict its commit makes, counts it.
// The stock written is the sum of both moves, never the replay's reading
// without the other's; the person is told nothing.
TEST_F(CustoMedio, ReplayEsperaAEntradaDeOutraEstacaoEAConta) {
  produto(10, "A");
  movto(1, 2, dia(5), {{1, 10, 4, 2, 0, 8}});
  db::Connection outra;
  outra.open(conn.settings());
  db::Transaction tr(outra);
  tr.execute("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 2, 2, :d)", {{"d", dia(6)}});
  tr.execute("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, vlunitario, vltotal) values "
             "(1, 2, 2, 10, 3, 3, 9)");
  // The commit comes while the replay runs (or before it, which must end alike).
  std::thread estacao([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tr.commit();
  });
  bool feito = false;
  std::string erro;
  try {
    feito = Run::Executar({"10"}, {}, dia(5), false);
  } catch (const std::exception& e) {
    erro = e.what();
  }
  estacao.join();
  EXPECT_EQ(erro, "");
  EXPECT_TRUE(feito);
  EXPECT_EQ(produtoFinal(10), "7 2.4286 17 limpo");
  EXPECT_EQ(historicoDe(10), "05/03 4 2 8 | 06/03 7 2.4286 17");
  EXPECT_TRUE(person.messages().empty());
}

}  // namespace
}  // namespace orvane::stock::teste
