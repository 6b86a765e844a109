// The stock moves: the move types of every company, the period rules, the
// database's bookkeeping of the stock, the deletion that undoes a move's
// effects and the lots of a goods-receipt item.
#include <vector>

#include "core/errors.h"
#include "masterdata/company/model/empresa.h"
#include "persistence/rotina/erro_banco.h"
#include "stock/lots/orm/itlote.h"
#include "stock/moves/controller/movto.h"
#include "stock/moves/orm/movto.h"
#include "stock/moves/orm/saldo_documento.h"
#include "tests/stock/moves/estoque_fixture.h"

namespace orvane::stock::teste {
namespace {

class Movto : public EstoqueFixture {
 protected:
  TMovto movtoEm(core::Date d, std::int32_t cdordproducao = 0) {
    TMovto m;
    m.cdmovto = 7;
    m.dtemissao = d;
    m.cdordproducao = cdordproducao;
    return m;
  }
  double lote(const char* coluna, std::int32_t cditlote) {
    return persistence::TGetSQL::getDouble(std::string("select ") + coluna +
                                               " from itlote where cdempresa=1 and cditlote=:l",
                                           {{"l", cditlote}});
  }
  void novoLote(std::int32_t cd, double qtestoque, double qtsaida) {
    ::orvane::testkit::comMarcaDeEstoque(conn, "insert into itlote (cdempresa, cditlote, cdproduto, nulote, qtestoque, qtentrada, "
                                         "qtsaida) values (1, :c, 10, :n, :q, :e, :s)",
         {{"c", cd}, {"n", "L" + core::formatInt(cd)}, {"q", qtestoque}, {"e", qtestoque + qtsaida}, {"s", qtsaida}});
  }
};

// ================================================================ move types

TEST_F(Movto, TodaEmpresaRecebeOsQuatroTiposAoSerCriada) {
  const char* sql =
      "select cdtpmovto || ' ' || nmtpmovto || ' ' || tpmovto || ' ' || bovalor from tpmovto where cdempresa=:e "
      "order by cdtpmovto";
  auto tipos = [&](std::int64_t e) {
    std::string t;
    db::Transaction tr(conn, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.set("e", e);
    st.execute();
    while (st.fetch()) t += st.asString(0) + "\n";
    return t;
  };
  const std::string esperado =
      "1 BAIXA DE ESTOQUE S S\n2 ENTRADA DE ESTOQUE E N\n3 ENTRADA DE SUBPRODUTO E S\n4 BAIXA DE SUBPRODUTO S S\n";
  EXPECT_EQ(tipos(1), esperado);  // the first company of a new database
  exec("insert into empresa (cdempresa, nmempresa, rzsocial) values (3, 'OUTRA', 'OUTRA')");
  EXPECT_EQ(tipos(3), esperado);

  // The basic tables copied into it replace its types with the origin's.
  exec("update tpmovto set nmtpmovto='SAIDA' where cdempresa=1 and cdtpmovto=1");
  exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 9, 'PERDA', 'S')");
  masterdata::TModelEmpresa::CopiarTabelaBasica(1, 3);
  EXPECT_EQ(str("select nmtpmovto from tpmovto where cdempresa=3 and cdtpmovto=1"), "SAIDA");
  EXPECT_EQ(num("select count(*) from tpmovto where cdempresa=3"), 5);
}

TEST_F(Movto, DirecaoDoTipo) {
  EXPECT_EQ(TTpMovto::tpmovtoNormal(1), "S");
  EXPECT_EQ(TTpMovto::tpmovtoAocontrario(1), "E");
  EXPECT_EQ(TTpMovto::tpmovtoAocontrario(2), "S");
  EXPECT_EQ(TTpMovto::tpmovtoNormal(99), "");
  EXPECT_EQ(TTpMovto::tpmovtoAocontrario(99), "");
}

// ================================================================ period rules

TEST_F(Movto, SemDataInicialNemLivroQualquerDataPassa) {
  for (core::Date d : {dia(1, 1, 1990), dia(10), dia(31, 12, 2099)}) {
    EXPECT_EQ(recusa([&] { movtoEm(d).VerificarSepodeInserir(); }), "");
    EXPECT_EQ(recusa([&] { movtoEm(d).VerificarSepodeExcluir(); }), "");
  }
}

// A move item the production book holds stays as booked from every road:
// no delete, no other product or quantity; its costs may still be replayed.
TEST_F(Movto, ItemNoLivroDeProducaoSoEConsultado) {
  produto(10, "A", 0);
  movto(5, 2, dia(3), {{51, 10, 4, 2, 1, 8}});
  exec("insert into livro (cdempresa, cdlivro, dtinicio) values (1, 1, :d)", {{"d", dia(1)}});
  exec("insert into itlivro (cdempresa, cditlivro, cdlivro, cdproduto, cditmovto, dtsaida, qtestoque) "
       "values (1, 1, 1, 10, 51, :d, 4)",
       {{"d", dia(3)}});
  const auto mensagem = [&](const std::string& sql) {
    try {
      exec(sql);
    } catch (const std::exception& e) {
      return persistence::MensagemErro(e);
    }
    return std::string();
  };
  const std::string livro =
      "O movimento de estoque 5 está no livro de produção: só pode ser consultado.\rPara alterá-lo ou excluí-lo, "
      "exclua antes o livro.";
  for (const char* sql : {"delete from itmovto where cdempresa=1 and cditmovto=51",
                          "update itmovto set qtitem=5 where cdempresa=1 and cditmovto=51",
                          "delete from movto where cdempresa=1 and cdmovto=5",
                          "update movto set dtemissao='2026-03-04' where cdempresa=1 and cdmovto=5"})
    EXPECT_EQ(mensagem(sql), livro) << sql;
  EXPECT_EQ(num("select cast(qtitem as integer) from itmovto where cdempresa=1 and cditmovto=51"), 4);
  EXPECT_EQ(mensagem("update itmovto set vlunitario=3, vltotal=12 where cdempresa=1 and cditmovto=51"), "");
  exec("delete from itlivro where cdempresa=1 and cdlivro=1");
  EXPECT_EQ(mensagem("delete from itmovto where cdempresa=1 and cditmovto=51"), "");
}

TEST_F(Movto, DataInicialEUltimoLivroRecusamComSeusTextos) {
  empresa("dtestoque='2026-03-10'");
  livroFiscal(1, dia(15));
  livroFiscal(2, dia(20));
  const std::string inicial =
      "Só pode inserir, alterar ou excluir com data acima da Data Estoque Inicial (10/03/2026) em Cadastro=>Empresa";
  // The start date first, even where the book closes the day too.
  EXPECT_EQ(recusa([&] { movtoEm(dia(10)).VerificarSepodeInserir(); }), inicial);
  EXPECT_EQ(recusa([&] { movtoEm(dia(2)).VerificarSepodeExcluir(); }), inicial);
  EXPECT_EQ(recusa([&] { movtoEm(dia(10)).VerificarEmpresaDtCustomedio(); }), inicial);
  EXPECT_EQ(recusa([&] { movtoEm(dia(11)).VerificarEmpresaDtCustomedio(); }), "");

  const std::string fim = "não poderá ser realizada porque está abaixo ou igual a data do último livro fiscal (20/03/2026).";
  EXPECT_EQ(recusa([&] { movtoEm(dia(20)).VerificarSepodeInserir(); }),
            "Operação de inserção da movimentacao de estoque 7\r" + fim);
  EXPECT_EQ(recusa([&] { movtoEm(dia(11)).VerificarSepodeEditar(); }),
            "Operação de alteração da movimentacao de estoque 7\r" + fim);
  EXPECT_EQ(recusa([&] { movtoEm(dia(20), 55).VerificarSepodeExcluir(); }),
            "Operação de exclusão da movimentacao de estoque 7\rda ordem de produção 55\r" + fim);
  EXPECT_EQ(recusa([&] { movtoEm(dia(20)).VerificarLivroFiscal(); }),
            "Operação de inserir/alterar da movimentacao de estoque 7\r" + fim);
  EXPECT_EQ(recusa([&] { movtoEm(dia(21)).VerificarSepodeInserir(); }), "");
  EXPECT_EQ(recusa([&] { movtoEm(dia(21), 55).VerificarSepodeExcluir(); }), "");
}

TEST_F(Movto, AsRegrasLeemAEmpresaComoEstaNoBanco) {
  EXPECT_EQ(recusa([&] { movtoEm(dia(10)).VerificarSepodeInserir(); }), "");
  empresa("dtestoque='2026-03-10'");  // another workstation changed it after the login
  EXPECT_NE(recusa([&] { movtoEm(dia(10)).VerificarSepodeInserir(); }), "");
}

// ================================================================ the database's bookkeeping

TEST_F(Movto, QualquerCaminhoMoveOEstoqueEDeixaOProdutoPendente) {
  produto(10, "A", 100);
  estoqueAMao("update produto set qtdisponivel=90, qttransportedisponivel=80 where cdempresa=1 and cdproduto=10");
  auto valores = [&] {
    std::string v;
    for (const char* c : {"qtestoque", "qtdisponivel", "qttransportedisponivel"})
      v += core::formatDouble(persistence::TGetSQL::getDouble(
               std::string("select ") + c + " from produto where cdempresa=1 and cdproduto=10")) +
           " ";
    return v + str("select coalesce(cast(dtestoque as varchar(10)), '-') from produto where cdempresa=1 and "
                   "cdproduto=10");
  };
  EXPECT_EQ(valores(), "100 90 80 -");
  movto(1, 2, dia(12), {{1, 10, 5}});
  EXPECT_EQ(valores(), "105 95 85 2026-03-12");
  movto(2, 1, dia(14), {{2, 10, 2}, {3, 10, 1}});
  EXPECT_EQ(valores(), "102 92 82 2026-03-12");

  // The record's path too, and an earlier date lowers the pending day.
  TMovto m;
  m.cdmovto = 3;
  m.cdtpmovto = 1;
  m.dtemissao = dia(9);
  m.Insert();
  TItmovto i;
  i.cditmovto = 4;
  i.cdmovto = 3;
  i.cdproduto = 10;
  i.qtitem = 4;
  i.Insert();
  EXPECT_EQ(valores(), "98 88 78 2026-03-09");

  // The average-cost replay's write-back of item values marks nothing; a new
  // cost written by anyone else marks the product from the move's date.
  exec("update produto set dtestoque=null where cdempresa=1 and cdproduto=10");
  {
    db::Transaction tr(conn);
    EscritaDoRecalculo(tr, dia(1));
    tr.execute("update itmovto set vlcustomedio=3, vlsaldovalor=30, vlunitario=3, vltotal=12 where cdempresa=1");
    tr.commit();
  }
  EXPECT_EQ(valores(), "98 88 78 -");
  exec("update itmovto set vlunitario=4, vltotal=16 where cdempresa=1 and cditmovto=4");
  EXPECT_EQ(valores(), "98 88 78 2026-03-09");

  // A change of quantity, of date and of type; deleting an item and a move.
  exec("update itmovto set qtitem=6 where cdempresa=1 and cditmovto=4");
  EXPECT_EQ(valores(), "96 86 76 2026-03-09");
  exec("update movto set dtemissao='2026-03-05' where cdempresa=1 and cdmovto=2");
  EXPECT_EQ(valores(), "96 86 76 2026-03-05");
  exec("update movto set cdtpmovto=2 where cdempresa=1 and cdmovto=3");  // the exit of 6 becomes an entry
  EXPECT_EQ(valores(), "108 98 88 2026-03-05");
  exec("delete from itmovto where cdempresa=1 and cditmovto=2");
  EXPECT_EQ(valores(), "110 100 90 2026-03-05");
  exec("delete from itmovto where cdempresa=1 and cdmovto=1");
  exec("delete from movto where cdempresa=1 and cdmovto=1");
  EXPECT_EQ(valores(), "105 95 85 2026-03-05");
  // A move deleted before its items takes them back once.
  exec("delete from movto where cdempresa=1 and cdmovto=3");
  exec("delete from itmovto where cdempresa=1 and cdmovto=3");
  EXPECT_EQ(valores(), "99 89 79 2026-03-05");
}

TEST_F(Movto, ItemDeTipoSemDirecaoNaoMoveNada) {
  produto(10, "A", 10);
  exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 9, 'TRANSFERENCIA', 'T')");
  movto(1, 9, dia(12), {{1, 10, 5}});
  EXPECT_DOUBLE_EQ(qtestoque(10), 10);
}

// A type in use keeps its direction: the stock its moves applied is taken
// back by the same direction when they are changed or deleted.
TEST_F(Movto, UmTipoEmUsoNaoMudaDeDirecaoNemSaiDaTabela) {
  produto(10, "A", 10);
  exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 9, 'AJUSTE', 'E')");
  exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 8, 'SEM USO', 'E')");
  movto(1, 9, dia(12), {{1, 10, 5}});
  EXPECT_DOUBLE_EQ(qtestoque(10), 15);
  const std::string recusado = "O tipo de movimentação 9 - AJUSTE é usado em movimentações de estoque:";
  for (const char* sql : {"update tpmovto set tpmovto='S' where cdempresa=1 and cdtpmovto=9",
                          "update tpmovto set tpmovto=null where cdempresa=1 and cdtpmovto=9",
                          "update tpmovto set cdtpmovto=19 where cdempresa=1 and cdtpmovto=9",
                          "delete from tpmovto where cdempresa=1 and cdtpmovto=9"}) {
    try {
      exec(sql);
      ADD_FAILURE() << "accepted: " << sql;
    } catch (const db::DbError& e) {
      EXPECT_NE(std::string(e.what()).find(recusado), std::string::npos) << sql << ": " << e.what();
    }
  }
  exec("delete from movto where cdempresa=1 and cdmovto=1");
  EXPECT_DOUBLE_EQ(qtestoque(10), 10) << "the entry taken back as an entry";

  // Its name, the type of no move and the type whose moves are gone change freely.
  exec("update tpmovto set nmtpmovto='AJUSTE DE INVENTARIO', bovalor='S' where cdempresa=1 and cdtpmovto=9");
  exec("update tpmovto set tpmovto='S' where cdempresa=1 and cdtpmovto=8");
  exec("delete from tpmovto where cdempresa=1 and cdtpmovto=8");
  exec("delete from itmovto where cdempresa=1 and cdmovto=1");
  exec("update tpmovto set tpmovto='S' where cdempresa=1 and cdtpmovto=9");
  EXPECT_EQ(str("select tpmovto from tpmovto where cdempresa=1 and cdtpmovto=9"), "S");
}

// A move item's lot follows the item whoever writes it (an import, the table
// editor, a repair by statement), as its product does: its quantity, its lot,
// its move's type, and the move deleted before its items (as an invoice's
// cancellation deletes the moves made for it) take back what they applied.
TEST_F(Movto, QualquerCaminhoMoveOLoteDoItem) {
  produto(10, "A", 100);
  novoLote(1, 10, 0);
  novoLote(2, 10, 0);
  exec("insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 9, 'TRANSFERENCIA', 'T')");
  auto lotes = [&] {
    return core::formatDouble(lote("qtestoque", 1)) + "/" + core::formatDouble(lote("qtsaida", 1)) + " " +
           core::formatDouble(lote("qtestoque", 2)) + "/" + core::formatDouble(lote("qtsaida", 2));
  };
  struct Passo {
    const char* sql;
    const char* lotes;
  };
  for (const Passo& p : {
           Passo{"insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 1, 1, '2026-03-12')",
                 "10/0 10/0"},
           Passo{"insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, cditlote) values "
                 "(1, 1, 1, 10, 3, 1)",
                 "7/3 10/0"},
           Passo{"update itmovto set qtitem=4 where cdempresa=1 and cditmovto=1", "6/4 10/0"},
           Passo{"update itmovto set cditlote=2 where cdempresa=1 and cditmovto=1", "10/0 6/4"},
           Passo{"update movto set cdtpmovto=2 where cdempresa=1 and cdmovto=1", "10/0 14/-4"},
           Passo{"update movto set cdtpmovto=9 where cdempresa=1 and cdmovto=1", "10/0 10/0"},
           Passo{"update movto set cdtpmovto=1 where cdempresa=1 and cdmovto=1", "10/0 6/4"},
           Passo{"delete from movto where cdempresa=1 and cdmovto=1", "10/0 10/0"},
           Passo{"delete from itmovto where cdempresa=1 and cdmovto=1", "10/0 10/0"},
       }) {
    exec(p.sql);
    EXPECT_EQ(lotes(), p.lotes) << p.sql;
  }
  EXPECT_DOUBLE_EQ(qtestoque(10), 100);
}

// ================================================================ deletion

TEST_F(Movto, ExcluirSaidaComLoteDevolveAoLoteEEntradaOContrario) {
  produto(10, "A", 100);
  novoLote(1, 10, 0);
  novoLote(2, 8, 2);
  movto(1, 1, dia(12), {{1, 10, 3, 0, 0, 0, 1}, {2, 10, 1, 0, 0, 0, 1}});  // two items of one lot
  movto(2, 2, dia(12), {{3, 10, 2, 0, 0, 0, 2}});
  EXPECT_DOUBLE_EQ(qtestoque(10), 98);
  EXPECT_DOUBLE_EQ(lote("qtestoque", 1), 6);
  EXPECT_DOUBLE_EQ(lote("qtsaida", 1), 4);
  EXPECT_DOUBLE_EQ(lote("qtestoque", 2), 10);
  EXPECT_DOUBLE_EQ(lote("qtsaida", 2), 0);

  TmovtoList lista;
  lista.AdicionarSeNaoExistir(1);
  lista.AdicionarSeNaoExistir(2);
  EXPECT_EQ(lista.AdicionarSeNaoExistir(1), 0);
  ASSERT_EQ(lista.Count(), 2);
  lista.Excluir();
  EXPECT_DOUBLE_EQ(lote("qtestoque", 1), 10);
  EXPECT_DOUBLE_EQ(lote("qtsaida", 1), 0);
  EXPECT_DOUBLE_EQ(lote("qtestoque", 2), 8);
  EXPECT_DOUBLE_EQ(lote("qtsaida", 2), 2);
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), 0);
  EXPECT_EQ(num("select count(*) from itmovto where cdempresa=1"), 0);
  EXPECT_DOUBLE_EQ(qtestoque(10), 100);
  EXPECT_EQ(num("select cdusuarioa from itlote where cdempresa=1 and cditlote=1"), 1);
}

TEST_F(Movto, FalhaNaListaDeixaMovimentoItensELotesComoEstavam) {
  produto(10, "A", 100);
  novoLote(1, 9, 1);
  movto(1, 1, dia(12), {{1, 10, 3, 0, 0, 0, 1}});
  TMovto m;
  ASSERT_TRUE(m.Select(1, 1));
  persistence::TCmdSQLList lista;
  m.excluir(lista);
  EXPECT_EQ(num("select count(*) from itmovto where cdempresa=1"), 1);  // excluir runs nothing
  lista.Adicionar("update tabela_que_nao_existe set x=1");
  EXPECT_THROW(lista.ExecutaScript(), core::Abort);
  EXPECT_EQ(num("select count(*) from movto where cdempresa=1"), 1);
  EXPECT_EQ(num("select count(*) from itmovto where cdempresa=1"), 1);
  EXPECT_DOUBLE_EQ(lote("qtestoque", 1), 6);
  EXPECT_DOUBLE_EQ(lote("qtsaida", 1), 4);
  EXPECT_DOUBLE_EQ(qtestoque(10), 97);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text.rfind("Erro na instrução SQL.", 0), 0u);
}

// Without the production services installed, a deletion adds nothing for them; what the
// installed services do is the production orders' own test.
TEST_F(Movto, SemOsServicosDaProducaoAExclusaoNaoOsChama) {
  produto(10, "A", 100);
  movto(1, 2, dia(12), {{1, 10, 4}}, 30);  // the output of order 30
  TmovtoList l;
  l.AdicionarSeNaoExistir(1);
  persistence::TCmdSQLList sql;
  l[0].excluir(sql);
  EXPECT_EQ(sql.Count(), 2);
}

// The item list's sum counts only quantities, a material line is seen, a
// reading that finds nothing leaves the list empty, and a type is read once.
TEST_F(Movto, SomaDasQuantidadesLinhaDeMaterialELeituraVazia) {
  produto(10, "A", 100);
  movto(1, 1, dia(12), {{1, 10, 3}, {2, 10, 1.5}});
  TitmovtoList l;
  ASSERT_TRUE(l.Ler(1, "cdmovto"));
  EXPECT_DOUBLE_EQ(l.Sum("qtitem"), 4.5);
  EXPECT_DOUBLE_EQ(l.Sum("vltotal"), 0);
  EXPECT_FALSE(l.ExisteItordproducaoMaterial());
  l[1].cditordproducaomaterial = 77;
  EXPECT_TRUE(l.ExisteItordproducaoMaterial());
  EXPECT_FALSE(l.Ler("cdmovto=999", "", false));
  EXPECT_EQ(l.Count(), 0);
  // The types as a cache: one reading per code.
  TtpmovtoList tipos;
  TTpMovto& t = tipos.AdicionarSeNaoExistir(2);
  EXPECT_EQ(&tipos.AdicionarSeNaoExistir(2), &t);
  EXPECT_EQ(tipos.Count(), 1);
  EXPECT_EQ(t.cdtpmovto, 2) << "loaded by its code";
}

// ================================================================ lots of a receipt item

TEST_F(Movto, DuasLinhasDeUmNovoLoteFazemUmLote) {
  produto(10, "A");
  novoLote(5, 1, 0);  // lot "L5" exists
  exec("update itlote set vlcusto=3, dtvalidade='2026-06-30' where cdempresa=1 and cditlote=5");
  TitloteentradaList linhas;
  for (auto [numero, qt] : std::vector<std::pair<std::string, double>>{{"N1", 2}, {"N1", 3}, {"L5", 4}}) {
    TItLoteEntrada* r = linhas.New();
    r->cditentrada = 40;
    r->nulote = numero;
    r->qtitem = qt;
    r->dtvalidade = dia(1, 1, 2027);
  }
  {
    db::Transaction tr(conn);
    linhas.Insert(tr, 10, core::Currency::fromUnits(7));
    tr.commit();
  }
  EXPECT_EQ(num("select count(*) from itlote where cdempresa=1 and nulote='N1'"), 1);
  const std::int64_t lote = num("select cditlote from itlote where cdempresa=1 and nulote='N1'");
  EXPECT_DOUBLE_EQ(this->lote("qtestoque", static_cast<std::int32_t>(lote)), 5);
  EXPECT_DOUBLE_EQ(this->lote("qtentrada", static_cast<std::int32_t>(lote)), 5);
  EXPECT_DOUBLE_EQ(this->lote("vlcusto", static_cast<std::int32_t>(lote)), 7);
  EXPECT_EQ(str("select cast(dtvalidade as varchar(10)) from itlote where cdempresa=1 and nulote='N1'"), "2027-01-01");
  EXPECT_DOUBLE_EQ(this->lote("qtestoque", 5), 5);
  EXPECT_DOUBLE_EQ(this->lote("qtentrada", 5), 5);
  EXPECT_DOUBLE_EQ(this->lote("vlcusto", 5), 3) << "an existing lot keeps its cost";
  EXPECT_EQ(str("select cast(dtvalidade as varchar(10)) from itlote where cdempresa=1 and cditlote=5"), "2026-06-30");
  EXPECT_EQ(num("select count(*) from itloteentrada where cdempresa=1 and cditlote=:l", {{"l", lote}}), 2);
  EXPECT_EQ(num("select count(*) from itloteentrada where cdempresa=1 and cditlote=5"), 1);
  EXPECT_DOUBLE_EQ(linhas.qtitem(), 9);
}

TEST_F(Movto, LinhasDeLoteNaTransacaoDeQuemChama) {
  produto(10, "A");
  TitloteentradaList linhas;
  TItLoteEntrada* r = linhas.New();
  r->nulote = "X' or '1'='1";
  r->qtitem = 2;
  {
    db::Transaction tr(conn);
    linhas.Insert(tr, 10, core::Currency::fromUnits(1));
    // rolled back with the caller's transaction
  }
  EXPECT_EQ(num("select count(*) from itlote where cdempresa=1"), 0);
  EXPECT_EQ(num("select count(*) from itloteentrada where cdempresa=1"), 0);
}

}  // namespace
}  // namespace orvane::stock::teste
