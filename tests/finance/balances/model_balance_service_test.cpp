// The balance service: titles, advances and accounts follow every settlement
// row and bank move written through it, the refusals of a settlement above a
// balance and of a move on a closed cash day, the database's refusal of a
// write outside the service, and BalanceCheck's report and repair.
#include <functional>
#include <thread>

#include "persistence/rotina/erro_banco.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

class Saldos : public SaldosFixture {
 protected:
  std::string titulo(std::int32_t cd) {
    return texto("select cdstduplicata || ' ' || vlbaixa || ' ' || vlsaldo || ' ' || vlrecebido from duplicata "
                 "where cdduplicata=:c",
                 {{"c", cd}});
  }
};

// ================================================================ titles

TEST_F(Saldos, ReceberParcialQuitadaReabertaEAbertaDeNovoComOsSaldosDasLinhas) {
  duplicata(1, 1000);
  TBaixa a = baixa(400, 1);
  EXPECT_EQ(titulo(1), "4 400.0000 600.0000 400.0000");
  semDiferencas();
  TBaixa b = baixa(600, 1);
  EXPECT_EQ(titulo(1), "2 1000.0000 0.0000 1000.0000");
  EXPECT_EQ(texto("select dtbaixa from duplicata where cdduplicata=1"), "15/03/2026");
  semDiferencas();
  BalanceService::emTransacao([&](BalanceService& sv) { EXPECT_TRUE(sv.excluirBaixa(1, b.cdbaixa)); });
  EXPECT_EQ(titulo(1), "4 400.0000 600.0000 400.0000");
  semDiferencas();
  BalanceService::emTransacao([&](BalanceService& sv) { EXPECT_TRUE(sv.excluirBaixa(1, a.cdbaixa)); });
  EXPECT_EQ(titulo(1), "1 0.0000 1000.0000 0.0000");
  EXPECT_EQ(num("select count(*) from duplicata where cdduplicata=1 and dtbaixa is null and cdusuariobaixa is null"), 1);
  semDiferencas();
}

TEST_F(Saldos, PagarSomaJurosMultaDescontoEDataEUsuarioDaLinhaDeMaiorCodigo) {
  autpagto(7, 300);
  TBaixa b;
  b.cdautpagto = 7;
  b.vlbaixa = reais(100);
  b.vljuro = reais(2);
  b.vlmulta = reais(3);
  b.vldesconto = reais(1);
  b.vlliquido = b.vlbaixa + b.vljuro + b.vlmulta - b.vldesconto;
  b.dtbaixa = dia(12);
  b.cdusuarioi = 5;
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
  EXPECT_EQ(texto("select cdstautpagto || ' ' || vlbaixa || ' ' || vlsaldo || ' ' || vlrecebido || ' ' || vljuros || "
                  "' ' || vlmulta || ' ' || vldesconto || ' ' || dtbaixa || ' ' || cdusuariobaixa from autpagto where "
                  "cdautpagto=7"),
            "4 100.0000 200.0000 104.0000 2.0000 3.0000 1.0000 2026-03-12 5");
  semDiferencas();
}

TEST_F(Saldos, UmTituloDevolvidoGuardaOStatus) {
  duplicata(3, 100);
  comMarca("update duplicata set cdstduplicata=3 where cdduplicata=3");
  baixa(100, 3);
  EXPECT_EQ(titulo(3), "3 100.0000 0.0000 100.0000");
  semDiferencas();
}

TEST_F(Saldos, BaixaAcimaDoSaldoERecusadaComOSaldoNaMensagem) {
  duplicata(1, 1000);
  baixa(400, 1);
  EXPECT_EQ(recusa([&] { baixa(600.01, 1); }),
            "Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a 600,00 para continuar.");
  EXPECT_EQ(num("select count(*) from baixa"), 1);
  // Changing a row counts the others only.
  TBaixa b;
  ASSERT_TRUE(b.Select(num("select cdbaixa from baixa")));
  b.vlbaixa = b.vlliquido = reais(1000);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.alterarBaixa(b); });
  EXPECT_EQ(titulo(1), "2 1000.0000 0.0000 1000.0000");
  // Nor does a row take money from its title: a net below zero is refused.
  b.vlliquido = reais(-5);
  EXPECT_EQ(recusa([&] { BalanceService::emTransacao([&](BalanceService& sv) { sv.alterarBaixa(b); }); }),
            "Valor liquido não pode ser menor do zero.");
  EXPECT_EQ(titulo(1), "2 1000.0000 0.0000 1000.0000");
  semDiferencas();
}

// Whatever road writes a title's settlement, no amount of it is below zero: a
// negative settled value gave the title balance back (here a settled receivable
// reopened by 50), a negative deduction raised the net; a negative net is
// refused on a new row as on a changed one.
TEST_F(Saldos, UmaBaixaDeTituloComValorNegativoERecusadaPorQualquerCaminho) {
  duplicata(1, 100);
  autpagto(2, 100);
  baixa(100, 1);
  const struct {
    const char* caso;
    std::function<void(TBaixa&)> valores;
    std::int32_t cdautpagto;
    const char* recusa;
  } casos[] = {
      {"a negative settled value with interest covering it",
       [](TBaixa& b) {
         b.vlbaixa = reais(-50);
         b.vljuro = reais(60);
         b.vlliquido = reais(10);
       },
       0, "Valor da baixa não pode ser menor do zero."},
      {"a negative discount", [](TBaixa& b) { b.vldesconto = reais(-5); }, 0,
       "Valor do desconto não pode ser menor do zero."},
      {"a negative fee of a payable", [](TBaixa& b) { b.vltarifa = reais(-1); }, 2,
       "Valor da Tarifa não pode ser menor do zero."},
      {"a negative net of a payable", [](TBaixa& b) { b.vlliquido = reais(-5); }, 2,
       "Valor liquido não pode ser menor do zero."},
  };
  for (const auto& c : casos) {
    TBaixa b;
    b.cdduplicata = c.cdautpagto ? 0 : 1;
    b.cdautpagto = c.cdautpagto;
    b.vlbaixa = b.vlliquido = reais(c.cdautpagto ? 40 : 0);
    b.dtbaixa = b.dtapuracao = dia(15);
    c.valores(b);
    EXPECT_EQ(recusa([&] { BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); }); }), c.recusa)
        << c.caso;
  }
  EXPECT_EQ(num("select count(*) from baixa"), 1);
  EXPECT_EQ(titulo(1), "2 100.0000 0.0000 100.0000");
  TBaixa b;
  ASSERT_TRUE(b.Select(num("select cdbaixa from baixa")));
  b.vlbaixa = reais(-100);
  b.vlliquido = reais(0);
  EXPECT_EQ(recusa([&] { BalanceService::emTransacao([&](BalanceService& sv) { sv.alterarBaixa(b); }); }),
            "Valor da baixa não pode ser menor do zero.");
  EXPECT_EQ(titulo(1), "2 100.0000 0.0000 100.0000");
  semDiferencas();
}

// ================================================================ guards

TEST_F(Saldos, OBancoRecusaBaixaEMovimentoGravadosForaDoServico) {
  duplicata(1, 100);
  EXPECT_THROW(exec("insert into baixa (cdempresa, cdbaixa, cdduplicata, vlbaixa) values (1, 99, 1, 10)"), db::DbError);
  EXPECT_THROW(exec("insert into movbancario (cdempresa, cdmovbancario, cdconta, cdmovimentacao, cdnatureza, dtemissao, "
                    "vllancamento) values (1, 99, 1, 201, 'C', '2026-03-10', 10)"),
               db::DbError);
  TBaixa b = baixa(50, 1);
  EXPECT_THROW(exec("update baixa set vlbaixa=1"), db::DbError);
  EXPECT_THROW(exec("delete from baixa"), db::DbError);
  // A title keeps its settlements, whoever deletes it.
  autpagto(2, 100);
  baixa(30, 0, 2);
  for (const auto& [sql, texto] :
       {std::pair{"delete from duplicata where cdduplicata=1", "Não é possível excluir contas a receber que possui baixa."},
        std::pair{"delete from autpagto where cdautpagto=2", "Não é possível excluir contas a pagar que possui baixa."}}) {
    std::string recusa;
    try {
      exec(sql);
    } catch (const db::DbError& e) {
      recusa = persistence::MensagemErroBanco(e);
    }
    EXPECT_EQ(recusa, texto) << sql;
  }
  // A title whose slip was printed keeps its value and due date, whoever writes it;
  // the slip setting cleared in the same write lets them go.
  exec("update duplicata set cdsetboleto=1, nuduplicata='77-1' where cdduplicata=1");
  for (const auto& [sql, texto] :
       {std::pair{"update duplicata set vlduplicata=90 where cdduplicata=1",
                  "Não é possível alterar o valor do contas a receber 77-1 que já foi impresso boleto."},
        std::pair{"update duplicata set dtvencimento=dtvencimento+1 where cdduplicata=1",
                  "Não é possível alterar a data de vencimento do contas a receber 77-1 que já foi impresso boleto."}}) {
    std::string recusa;
    try {
      exec(sql);
    } catch (const db::DbError& e) {
      recusa = persistence::MensagemErroBanco(e);
    }
    EXPECT_EQ(recusa, texto) << sql;
  }
  exec("update duplicata set dsobservacao='x' where cdduplicata=1");
  exec("update duplicata set cdsetboleto=null, dtvencimento=dtvencimento+1 where cdduplicata=1");
  exec("update duplicata set cdsetboleto=1 where cdduplicata=1");
  EXPECT_EQ(persistence::TGetSQL::getInt("select (select count(*) from duplicata) + (select count(*) from autpagto) "
                                         "from rdb$database"),
            2);
  // The column-only entry writes a commission, but not a balance column.
  BalanceService::emTransacao([&](BalanceService& sv) {
    sv.alterarColunasBaixa(1, b.cdbaixa, {{"vlcomissao", reais(2.5)}});
  });
  EXPECT_EQ(valor("select vlcomissao from baixa"), reais(2.5));
  EXPECT_THROW(BalanceService::emTransacao([&](BalanceService& sv) {
                 sv.alterarColunasBaixa(1, b.cdbaixa, {{"vlbaixa", reais(1)}});
               }),
               db::DbError);
  EXPECT_EQ(valor("select vlbaixa from baixa"), reais(50));
}

// A face value below what the settlements hold is refused by the database
// and by the service, naming the settled amount; a title is settled only at
// a balance of exactly zero.
TEST_F(Saldos, UmValorAbaixoDoBaixadoERecusadoEQuitadaSoNoZero) {
  duplicata(1, 300);
  baixa(200, 1);
  autpagto(2, 300);
  baixa(200, 0, 2);
  EXPECT_THROW(exec("update duplicata set vlduplicata=150 where cdduplicata=1"), db::DbError);
  EXPECT_THROW(exec("update autpagto set vlautpagto=150 where cdautpagto=2"), db::DbError);
  struct Caso {
    const char* tabela;
    std::int32_t cd;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"duplicata", 1, "O valor do contas a receber 1/1 não pode ser menor do que o valor já baixado (200,00)."},
      {"autpagto", 2, "O valor do contas a pagar 2 não pode ser menor do que o valor já baixado (200,00)."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    const std::string t = c.tabela;
    const std::string face = t == "duplicata" ? "vlduplicata" : "vlautpagto";
    EXPECT_EQ(recusa([&] {
                BalanceService::emTransacao([&](BalanceService& sv) {
                  sv.transacao().execute("execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', "
                                         "'S'); update " + t + " set " + face + "=150 where cd" + t + "=" +
                                         std::to_string(c.cd) + "; end");
                  if (t == "duplicata") sv.recalcularDuplicata(c.cd);
                  else sv.recalcularAutpagto(c.cd);
                });
              }),
              c.mensagem);
    EXPECT_EQ(texto("select " + face + " || ' ' || vlsaldo from " + t + " where cd" + t + "=" + std::to_string(c.cd)),
              "300.0000 100.0000")
        << "nothing written";
  }
  // Down to what is settled: settled, at zero.
  exec("update duplicata set vlduplicata=200 where cdduplicata=1");
  BalanceService::emTransacao([&](BalanceService& sv) { sv.recalcularDuplicata(1); });
  EXPECT_EQ(titulo(1), "2 200.0000 0.0000 200.0000");
  semDiferencas();
  // A title left below its settlements by hand is reported, never settled.
  comMarca("update duplicata set vlduplicata=150, vlsaldo=-50 where cdduplicata=1");
  const auto d = BalanceCheck::Verificar(1, BalanceCheck::Alcance::Duplicata, 1);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].coluna + " " + d[0].gravado + " -> " + d[0].recalculado, "vlduplicata 150 -> não menor que 200");
  EXPECT_EQ(d[1].coluna + " " + d[1].gravado + " -> " + d[1].recalculado, "cdstduplicata 2 -> 4");
}

// A face value changed outside the service (a form, an import, a repair) keeps
// the balance, the status and the open commission in step at once, as the
// service would write them, and leaves nothing for the check to repair.
TEST_F(Saldos, OValorMudadoPorOutroCaminhoLevaOSaldoJunto) {
  duplicata(1, 1000, 50);
  baixa(400, 1);
  duplicata(2, 100, 10);
  autpagto(3, 300);
  baixa(100, 0, 3);
  const std::string receber =
      "select cdstduplicata || ' ' || vlsaldo || ' ' || vlcomissaoaberta from duplicata where cdduplicata=";
  const std::string pagar = "select cdstautpagto || ' ' || vlsaldo from autpagto where cdautpagto=";
  struct Caso {
    const char* sql;
    std::string leitura;
    const char* esperado;
  };
  const Caso casos[] = {
      {"update duplicata set vlduplicata=1200 where cdduplicata=1", receber + "1", "4 800.0000 33.3333"},
      {"update duplicata set vlduplicata=400 where cdduplicata=1", receber + "1", "2 0.0000 0.0000"},
      {"update duplicata set vlduplicata=500, vlcomissao=20 where cdduplicata=1", receber + "1", "4 100.0000 4.0000"},
      {"update duplicata set vlduplicata=150 where cdduplicata=2", receber + "2", "1 150.0000 10.0000"},
      {"update autpagto set vlautpagto=100 where cdautpagto=3", pagar + "3", "2 0.0000"},
      {"update autpagto set vlautpagto=250 where cdautpagto=3", pagar + "3", "4 150.0000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    exec(c.sql);
    EXPECT_EQ(texto(c.leitura), c.esperado);
    semDiferencas();
  }
}

// The balance columns of titles, advances and accounts are the service's: the
// database refuses any other change of them; a new row starts as one without
// settlements or moves; the other columns are anyone's.
TEST_F(Saldos, OBancoRecusaOsSaldosDeTitulosAdiantamentosEContasMudadosForaDoServico) {
  duplicata(1, 100, 10);
  autpagto(2, 100);
  exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, vladntcliente, vlutilizado, "
       "vlsaldo, dtemissao) values (1, 1, 10, 1, 50, 0, 50, '2026-03-05')");
  exec("insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
       "vlutilizado, vlsaldo, dtemissao) values (1, 1, 20, 1, 50, 0, 50, '2026-03-05')");
  for (const char* sql :
       {"update duplicata set vlsaldo=1", "update duplicata set vlbaixa=1", "update duplicata set vlrecebido=1",
        "update duplicata set cdstduplicata=2", "update duplicata set vlcomissaoaberta=0",
        "update duplicata set dtbaixa='2026-03-10'", "update duplicata set vljuros=1", "update autpagto set vlsaldo=1",
        "update autpagto set cdstautpagto=2", "update autpagto set vldesconto=1", "update adntcliente set vlsaldo=1",
        "update adntcliente set vlutilizado=1", "update adntcliente set cdstadntcliente=2",
        "update adntfornecedor set vlsaldo=1", "update adntfornecedor set dtbaixa='2026-03-10'",
        "update conta set vlsaldo=1 where cdconta=1"}) {
    SCOPED_TRACE(sql);
    EXPECT_THROW(exec(sql), db::DbError);
  }
  exec("update duplicata set dshistorico='X', vlcomissao=12, vlduplicata=120 where cdduplicata=1");
  exec("update conta set nmconta='BANCO 1', vlsaldoinicial=1000 where cdconta=1");
  exec("update adntcliente set dshistorico='Y'");
  // A row written with balances of its own starts as the service would have it.
  exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, "
       "dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, vlcomissao, vlcomissaoaberta) values (1, 5, '5', 2, "
       "1, '2026-03-01', '2026-03-10', '2026-03-10', 80, 0, 80, 4, 0)");
  EXPECT_EQ(texto("select cdstduplicata || ' ' || vlbaixa || ' ' || vlsaldo || ' ' || vlcomissaoaberta from duplicata "
                  "where cdduplicata=5"),
            "1 0.0000 80.0000 4.0000");
  exec("insert into conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) values "
       "(1, 3, 1, 1, 'NOVA', '2026-02-28', 70, 0)");
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=3"), reais(70));
  // Face and commission changed by hand: the service brings the balances along.
  BalanceService::emTransacao([&](BalanceService& sv) { sv.recalcularDuplicata(1); });
  EXPECT_EQ(texto("select vlsaldo || ' ' || vlcomissaoaberta from duplicata where cdduplicata=1"), "120.0000 12.0000");
  semDiferencas();
}

// The open commission is the share of the commission on what is still owed:
// the check compares it with that rule and repairs it.
TEST_F(Saldos, AComissaoAbertaSegueARegraEOCheckARepara) {
  duplicata(1, 1000, 50);
  EXPECT_EQ(valor("select vlcomissaoaberta from duplicata where cdduplicata=1"), reais(50));
  baixa(400, 1);
  EXPECT_EQ(valor("select vlcomissaoaberta from duplicata where cdduplicata=1"), reais(30));
  comMarca("update duplicata set vlcomissaoaberta=0 where cdduplicata=1");
  const auto d = BalanceCheck::Verificar(1);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].coluna + " " + d[0].gravado + " -> " + d[0].recalculado, "vlcomissaoaberta 0 -> 30");
  BalanceService::emTransacao([&](BalanceService& sv) { EXPECT_EQ(BalanceCheck::Reparar(sv, 1), 1); });
  semDiferencas();
}

// With the company's log of the table on, a settlement written, changed and
// deleted, and each recomputation of its title, leave their trace in the
// title's log: who, when and the settlement's values.
TEST_F(Saldos, BaixasERecalculosDeixamRastroNoLogDoTitulo) {
  exec("update empresa set bologduplicata='S', bologautpagto='S' where cdempresa=1");
  duplicata(1, 100);
  TBaixa b = baixa(40, 1);
  b.vlbaixa = b.vlliquido = reais(60);
  BalanceService::emTransacao([&](BalanceService& sv) { sv.alterarBaixa(b); });
  BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirBaixa(1, b.cdbaixa); });
  autpagto(2, 90);
  baixa(90, 0, 2);
  const std::string cb = std::to_string(b.cdbaixa);
  auto rastro = [&](const char* t) {
    std::vector<std::string> r;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, std::string("select operacao, sql_script, usulogin, tslog from log") + t + " order by cdlog");
    st.execute();
    while (st.fetch()) {
      EXPECT_FALSE(st.isNull(2) || st.isNull(3)) << "who and when";
      r.push_back(st.asString(0) + ":" + st.asString(1));
    }
    st.closeCursor();
    tr.commit();
    return r;
  };
  const std::vector<std::string> d = rastro("duplicata");
  ASSERT_EQ(d.size(), 7u);
  EXPECT_EQ(d[0].substr(0, 16), "I:{\"duplicata\":{");
  EXPECT_EQ(d[1].rfind("I:{\"baixa\":{\"CDBAIXA\":\"" + cb + "\",\"CDDUPLICATA\":\"1\"", 0), 0u) << d[1];
  EXPECT_NE(d[1].find("\"VLBAIXA\":\"40.0000\""), std::string::npos) << d[1];
  EXPECT_NE(d[1].find("\"DTBAIXA\":\"2026-03-15\""), std::string::npos) << d[1];
  EXPECT_NE(d[2].find("U:{\"duplicata\":{\"CDDUPLICATA\":\"1\""), std::string::npos) << d[2];
  EXPECT_NE(d[2].find("\"VLSALDO\":\"60.0000\""), std::string::npos) << d[2];
  EXPECT_EQ(d[3], "U:{\"baixa\":{\"CDBAIXA\":\"" + cb + "\",\"CDUSUARIOA\":\"1\",\"VLBAIXA\":\"60.0000\","
                  "\"VLLIQUIDO\":\"60.0000\"}}");
  EXPECT_NE(d[4].find("\"VLSALDO\":\"40.0000\""), std::string::npos) << d[4];
  EXPECT_EQ(d[5].rfind("D:{\"baixa\":{\"CDBAIXA\":\"" + cb + "\",\"CDDUPLICATA\":\"1\"", 0), 0u) << d[5];
  EXPECT_NE(d[5].find("\"VLBAIXA\":\"60.0000\""), std::string::npos) << d[5];
  EXPECT_NE(d[6].find("\"VLSALDO\":\"100.0000\""), std::string::npos) << d[6];
  const std::vector<std::string> a = rastro("autpagto");
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[1].substr(0, 12), "I:{\"baixa\":{");
  EXPECT_NE(a[2].find("\"CDSTAUTPAGTO\":\"2\""), std::string::npos) << a[2];
}

// ================================================================ accounts

TEST_F(Saldos, MovimentosLevamOSaldoCorrenteEOHistoricoDoDiaDoMovimentoEmDiante) {
  TMovBancario a = movimento(1, dia(5), "C", 100);
  TMovBancario b = movimento(1, dia(10), "D", 30);
  EXPECT_EQ(b.vlsaldo, reais(1070));
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(1070));
  // A move dated before the others rewrites the later running balances.
  TMovBancario c = movimento(1, dia(3), "D", 500);
  EXPECT_EQ(valor("select vlsaldo from movbancario where cdmovbancario=:m", {{"m", b.cdmovbancario}}), reais(570));
  EXPECT_EQ(texto("select vlsaldo || ' ' || vlentrada || ' ' || vlsaida from hcontasaldo where cdconta=1 and "
                  "dthcontasaldo='2026-03-05'"),
            "600.0000 100.0000 0.0000");
  semDiferencas();
  // A move on the account's start day does not count.
  movimento(1, dia(28, 2), "C", 999);
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(570));
  semDiferencas();
  BalanceService::emTransacao([&](BalanceService& sv) { EXPECT_TRUE(sv.excluirMovimento(1, c.cdmovbancario)); });
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(1070));
  semDiferencas();
  // Moving a move to the other account recomputes both.
  a.cdconta = 2;
  BalanceService::emTransacao([&](BalanceService& sv) { sv.alterarMovimento(a); });
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=1"), reais(970));
  EXPECT_EQ(valor("select vlsaldo from conta where cdconta=2"), reais(100));
  semDiferencas();
}

TEST_F(Saldos, MovimentoEmDiaDeCaixaFechadoERecusado) {
  TMovBancario m = movimento(1, dia(10), "C", 100);
  exec("insert into contafechada (cdempresa, cdconta, dtemissao) values (1, 1, '2026-03-10')");
  EXPECT_EQ(recusa([&] { movimento(1, dia(10), "C", 5); }),
            "Caixa encontra-se fechado na data 10/03/2026.\rAltere a data para poder continuar.");
  EXPECT_EQ(recusa([&] {
              BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirMovimento(1, m.cdmovbancario); });
            }),
            "Caixa encontra-se fechado na data 10/03/2026.\rNão é possível excluir o registro.");
  EXPECT_EQ(num("select count(*) from movbancario"), 1);
  semDiferencas();
}

// An account with its users listed is moved only by them, by whatever road
// writes the move (a settlement, a transfer, an expense, a batch); an account
// without a list is open to every user.
TEST_F(Saldos, ContaComUsuariosListadosSoEMovimentadaPorEles) {
  TMovBancario m = movimento(1, dia(10), "C", 100);
  exec("insert into contausuario (cdempresa, cdcontausuario, cdconta, cdusuario) values (1, 1, 1, 99)");
  const std::string recusada = "Usuário sem permissão para movimentar a conta 1.";
  EXPECT_EQ(recusa([&] { movimento(1, dia(11), "C", 5); }), recusada);
  m.vllancamento = reais(90);
  EXPECT_EQ(recusa([&] { BalanceService::emTransacao([&](BalanceService& sv) { sv.alterarMovimento(m); }); }),
            recusada);
  EXPECT_EQ(recusa([&] {
              BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirMovimento(1, m.cdmovbancario); });
            }),
            recusada);
  movimento(2, dia(11), "C", 5);  // the other account has no list
  EXPECT_EQ(num("select count(*) from movbancario"), 2);
  exec("insert into contausuario (cdempresa, cdcontausuario, cdconta, cdusuario) values (1, 2, 1, :u)",
       {{"u", std::int64_t{orvane::persistence::session().cdusuario()}}});
  movimento(1, dia(11), "C", 5);
  EXPECT_EQ(num("select count(*) from movbancario"), 3);
  semDiferencas();
}

TEST_F(Saldos, ExcluirUmMovimentoExcluiSuasBaixasEReabreOsTitulos) {
  duplicata(1, 100);
  duplicata(2, 50);
  TMovBancario m = movimento(1, dia(15), "C", 150, 201);
  baixa(100, 1, 0, m.cdmovbancario);
  baixa(50, 2, 0, m.cdmovbancario);
  EXPECT_EQ(titulo(2), "2 50.0000 0.0000 50.0000");
  BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirMovimento(1, m.cdmovbancario); });
  EXPECT_EQ(num("select count(*) from baixa"), 0);
  EXPECT_EQ(titulo(1), "1 0.0000 100.0000 0.0000");
  EXPECT_EQ(titulo(2), "1 0.0000 50.0000 0.0000");
  semDiferencas();
}

// ================================================================ check and repair

TEST_F(Saldos, UmSaldoMudadoPorSqlEReportadoEReparado) {
  duplicata(1, 1000);
  baixa(400, 1);
  movimento(1, dia(5), "C", 100);
  comMarca("update duplicata set vlsaldo=10 where cdduplicata=1");
  comMarca("update conta set vlsaldo=0 where cdconta=1");
  auto d = BalanceCheck::Verificar(1);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].tabela, "duplicata");
  EXPECT_EQ(d[0].chave, "cdduplicata=1");
  EXPECT_EQ(d[0].coluna, "vlsaldo");
  EXPECT_EQ(d[0].gravado, "10");
  EXPECT_EQ(d[0].recalculado, "600");
  EXPECT_EQ(d[1].tabela + " " + d[1].chave + " " + d[1].coluna, "conta cdconta=1 vlsaldo");
  int n = 0;
  BalanceService::emTransacao([&](BalanceService& sv) { n = BalanceCheck::Reparar(sv, 1); });
  EXPECT_EQ(n, 2);
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
