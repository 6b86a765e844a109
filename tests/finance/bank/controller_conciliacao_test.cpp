// Reconciliation of statement lines with bank moves: the comparison of a
// selection, the three paths and their links, undoing and deleting; the
// pre-reconciliation proposals and their approval in one transaction; the
// medicine-lot rows of the same dialog.
#include "finance/bank/statements/controller/aprovar_conciliado.h"
#include "finance/bank/statements/controller/conciliacao.h"
#include "finance/bank/statements/controller/lote_medicamento.h"
#include <map>

#include "stock/moves/orm/movto.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

using Item = TControllerConciliacao::Item;
using Cor = TControllerConciliacao::Cor;

// Lines are inserted directly, while moves go through BalanceService. The tests read both back as
// Item copies, as the grids would hold them, pass these to the controllers, and compare the stored
// marks and links as one string.
class Conciliacao : public SaldosFixture {
 protected:
  // A statement line of account 1: negative for a payment.
  std::int32_t linha(std::int32_t cd, double v, core::Date d = dia(10), const std::string& doc = "") {
    // The sign picks the nature and which amount column is filled: -300 gives D, vlpagamento 300
    // and vldeposito null, while vlextrato keeps -300. The type and category are fixed at 1, which
    // the link test relies on.
    exec("insert into extrato (cdempresa, cdextrato, cdconta, dtemissao, cdnatureza, vlextrato, vlpagamento, "
         "vldeposito, boconciliado, nuextrato, cdtpextrato, cdcatextrato) values (1, :x, 1, :d, :n, :v, :p, :q, 'N', "
         ":doc, 1, 1)",
         {{"x", cd}, {"d", d}, {"n", std::string(v < 0 ? "D" : "C")}, {"v", reais(v)},
          {"p", v < 0 ? core::Value(reais(-v)) : core::Value(core::Null{})},
          {"q", v > 0 ? core::Value(reais(v)) : core::Value(core::Null{})}, {"doc", doc}});
    return cd;
  }
  std::int32_t mov(double v, core::Date d = dia(10), const std::string& cheque = "") {
    // The move takes the amount without its sign, the direction being in the nature: -100 becomes
    // a D move of 100.
    TMovBancario m = novoMovimento(1, d, v < 0 ? "D" : "C", v < 0 ? -v : v, v < 0 ? 200 : 201);
    m.numovbancario = cheque;
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirMovimento(m); });
    return m.cdmovbancario;
  }
  // Takes a snapshot of the stored line; later updates do not reach it. The unused amount side is
  // null in the table and becomes 0 here.
  Item itemLinha(std::int32_t cd) {
    Item i;
    i.codigo = cd;
    i.boconciliado = texto("select boconciliado from extrato where cdextrato=:x", {{"x", cd}});
    i.vlpagamento = valor("select coalesce(vlpagamento, 0) from extrato where cdextrato=:x", {{"x", cd}});
    i.vldeposito = valor("select coalesce(vldeposito, 0) from extrato where cdextrato=:x", {{"x", cd}});
    return i;
  }
  // The same snapshot for a move, so that both sides can be compared as Items.
  Item itemMov(std::int32_t cd) {
    Item i;
    i.codigo = cd;
    i.boconciliado = texto("select boconciliado from movbancario where cdmovbancario=:m", {{"m", cd}});
    i.vlpagamento = valor("select coalesce(vlpagamento, 0) from movbancario where cdmovbancario=:m", {{"m", cd}});
    i.vldeposito = valor("select coalesce(vldeposito, 0) from movbancario where cdmovbancario=:m", {{"m", cd}});
    return i;
  }
  // "flag link" of every line and every move, in code order; moves are
  // written by the names given (their codes otherwise).
  std::string marcas(const std::map<std::int64_t, std::string>& nomes = {}) {
    // Lets the expected strings say M1 or M2 instead of the codes the moves happen to get.
    auto nome = [&](std::int64_t cd) {
      auto it = nomes.find(cd);
      return it == nomes.end() ? std::to_string(cd) : it->second;
    };
    std::string out;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    {
      db::Statement st(tr, "select cdextrato, boconciliado, coalesce(cdmovbancario, 0) from extrato order by cdextrato");
      st.execute();
      while (st.fetch())
        out += "L" + std::to_string(st.asInt64(0)) + core::trimBlanks(st.asString(1)) +
               (st.asInt64(2) ? nome(st.asInt64(2)) : "0") + " ";
    }
    out += "|";
    {
      db::Statement st(tr, "select cdmovbancario, boconciliado, coalesce(cdextrato, 0) from movbancario order by 1");
      st.execute();
      while (st.fetch())
        out += " " + nome(st.asInt64(0)) + core::trimBlanks(st.asString(1)) + std::to_string(st.asInt64(2));
    }
    tr.commit();
    return out;
  }
  void montarTabelas() {
    // These rows match the type 1 and category 1 that linha writes and that the link row of the
    // "lk" test names.
    exec("insert into tpextrato (cdempresa, cdtpextrato, nmtpextrato) values (1, 1, 'DEBIT')");
    exec("insert into catextrato (cdempresa, cdcatextrato, nmcatextrato, boativar) values (1, 1, 'TARIFA', 'N')");
  }
};

TEST_F(Conciliacao, UmaLinhaPagaComTresChequesConciliaAsQuatro) {
  const Item l = itemLinha(linha(1, -300));
  std::vector<Item> cheques;
  for (int k = 0; k < 3; ++k) cheques.push_back(itemMov(mov(-100)));
  // With false as first argument the selection holds moves, summed against the focused line, and
  // the text puts the statement first. With true the selection holds lines, summed against the
  // focused move, and the system comes first.
  auto c = TControllerConciliacao::Comparar(false, &l, &cheques[0], cheques);
  EXPECT_EQ(c.texto, "Pagamento: R$ 300,00 (Extrato) = R$ 300,00 (Sistema)");
  EXPECT_EQ(c.cor, Cor::Azul);
  EXPECT_TRUE(c.conciliar);
  // Two of the three cheques give 200 against 300, so the colour turns green and reconciling is
  // not offered.
  c = TControllerConciliacao::Comparar(false, &l, &cheques[0], {cheques[0], cheques[1]});
  EXPECT_EQ(c.texto, "Pagamento: R$ 300,00 (Extrato) > R$ 200,00 (Sistema)");
  EXPECT_EQ(c.cor, Cor::Verde);
  EXPECT_FALSE(c.conciliar);
  EXPECT_EQ(recusa([&] { TControllerConciliacao::Conciliar({l}, {cheques[0], cheques[1]}, &l, &cheques[0], "N"); }),
            "Não é possível conciliar.")
      << "the sums are checked again";
  // A line has room for one move code only, so with three moves the link is kept on the moves and
  // the line's own stays 0.
  ASSERT_TRUE(TControllerConciliacao::Conciliar({l}, cheques, &l, &cheques[0], "N"));
  EXPECT_EQ(marcas({{cheques[0].codigo, "M1"}, {cheques[1].codigo, "M2"}, {cheques[2].codigo, "M3"}}),
            "L1S0 | M1S1 M2S1 M3S1")
      << "each move points to the line";
  semDiferencas();
}

TEST_F(Conciliacao, UmDepositoComDuasLinhas) {
  const Item m = itemMov(mov(500));
  // The mirrored case: lines of 200 and 300 together match the deposit of 500.
  const std::vector<Item> linhas{itemLinha(linha(1, 200)), itemLinha(linha(2, 300))};
  const auto c = TControllerConciliacao::Comparar(true, &linhas[0], &m, linhas);
  EXPECT_EQ(c.texto, "Depósito: R$ 500,00 (Sistema) = R$ 500,00 (Extrato)");
  EXPECT_TRUE(c.conciliar);
  const auto menor = TControllerConciliacao::Comparar(true, &linhas[0], &m, {linhas[0]});
  EXPECT_EQ(menor.cor, Cor::Verde);
  // The empty list of moves leads to the path where the selected lines are tied to the focused
  // move. The link is now on the lines, and the move's own stays 0.
  ASSERT_TRUE(TControllerConciliacao::Conciliar(linhas, {}, &linhas[0], &m, "N"));
  EXPECT_EQ(marcas({{m.codigo, "M1"}}), "L1SM1 L2SM1 | M1S0") << "both lines point to the move";
}

TEST_F(Conciliacao, LadosMisturadosEConciliadosNaoComparam) {
  // Both amounts are 80, but one is a deposit and the other a payment; equal figures on opposite
  // sides must not match.
  const Item deposito = itemLinha(linha(1, 80));
  const Item pagamento = itemMov(mov(-80));
  auto c = TControllerConciliacao::Comparar(false, &deposito, &pagamento, {pagamento});
  EXPECT_TRUE(c.altera);
  EXPECT_EQ(c.texto, "Não é possível conciliar.");
  EXPECT_FALSE(c.alteraConciliar);
  EXPECT_EQ(recusa([&] { TControllerConciliacao::Conciliar({deposito}, {pagamento}, &deposito, &pagamento, "N"); }),
            "Não é possível conciliar.");
  Item conciliada = deposito;
  // Only the copy is marked, the stored line remains open; the comparison follows the copy.
  conciliada.boconciliado = "S";
  c = TControllerConciliacao::Comparar(false, &conciliada, &pagamento, {pagamento});
  EXPECT_TRUE(c.altera);
  EXPECT_EQ(c.texto, "") << "a reconciled focus clears the text";
  // Both are deposits now, so the amounts are compared: 80 is below 120, which gives red and also
  // rules out the one-to-one match.
  const Item maior = itemMov(mov(120));
  c = TControllerConciliacao::Comparar(false, &deposito, &maior, {maior});
  EXPECT_EQ(c.texto, "Depósito: R$ 80,00 (Extrato) < R$ 120,00 (Sistema)");
  EXPECT_EQ(c.cor, Cor::Vermelho);
  EXPECT_FALSE(TControllerConciliacao::UmParaUm(&deposito, &maior));
}

// The grids are copies: what another workstation stored since (a reconciliation,
// a changed amount) decides, on each path, and nothing is written.
TEST_F(Conciliacao, OQueFoiGravadoDepoisDaLeituraDecide) {
  struct Caso {
    const char* nome;
    const char* depois;  // run after the copies were read, on the first line (:x) or the move (:m)
    int caminho;         // 0 one line with its move, 1 the focused pair, 2 two lines with the focused move
  };
  // The last case changes one of two lines: the copies still add up to 50 + 50 = 100, the amount
  // of the move, while the stored lines give 60 + 50 = 110.
  const Caso casos[] = {
      {"line reconciled elsewhere", "update extrato set boconciliado='S' where cdextrato=:x", 0},
      {"line deleted", "delete from extrato where cdextrato=:x", 0},
      {"move reconciled elsewhere", "update movbancario set boconciliado='S' where cdmovbancario=:m", 1},
      {"a line's amount changed", "update extrato set vlpagamento=60 where cdextrato=:x", 2},
  };
  // The counter runs on across the cases because the lines of earlier cases stay in the table; the
  // first line gets code 11.
  std::int32_t x = 10;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Copies that agree: one line of 100 (or two of 50) and a move of 100.
    std::vector<Item> linhas{itemLinha(linha(++x, c.caminho == 2 ? -50 : -100))};
    if (c.caminho == 2) linhas.push_back(itemLinha(linha(++x, -50)));
    const Item m = itemMov(mov(-100));
    const std::string sql = c.depois;
    // Each statement has one placeholder, and only the parameter it names is bound.
    exec(sql, sql.find(":m") != std::string::npos ? db::Params{{"m", m.codigo}} : db::Params{{"x", linhas[0].codigo}});
    // Taken after the outside change, so that any difference found later comes from Conciliar.
    const std::string antes = marcas();
    EXPECT_EQ(recusa([&] {
                // The lists choose the path: lines and moves together, both empty for the focused
                // pair, or lines alone for the focused move.
                if (c.caminho == 0) TControllerConciliacao::Conciliar(linhas, {m}, &linhas[0], &m, "N");
                else if (c.caminho == 1) TControllerConciliacao::Conciliar({}, {}, &linhas[0], &m, "N");
                else TControllerConciliacao::Conciliar(linhas, {}, &linhas[0], &m, "N");
              }),
              "Não é possível conciliar.");
    EXPECT_EQ(marcas(), antes) << "nothing written";
  }
}

// Every path, then undone or deleted: what each leaves of the marks and links.
TEST_F(Conciliacao, CaminhosDesfeitosOuExcluidos) {
  struct Caso {
    const char* caminho;
    bool excluir;
    const char* conciliado;
    const char* depois;
  };
  const Caso casos[] = {
      {"linha com movimentos", false, "L1S0 L2N0 | M1S1 M2S1", "L1N0 L2N0 | M1N0 M2N0"},
      {"linha com movimentos", true, "L1S0 L2N0 | M1S1 M2S1", "L2N0 | M1N0 M2N0"},
      {"um para um", false, "L1SM1 L2N0 | M1S0 M2N0", "L1N0 L2N0 | M1N0 M2N0"},
      {"um para um", true, "L1SM1 L2N0 | M1S0 M2N0", "L2N0 | M1N0 M2N0"},
      {"movimento com linhas", false, "L1SM1 L2SM1 | M1S0 M2N0", "L1N0 L2N0 | M1N0 M2N0"},
      {"movimento com linhas", true, "L1SM1 L2SM1 | M1S0 M2N0", "L2N0 | M1N0 M2N0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.caminho) + (c.excluir ? " / excluir" : " / desconciliar"));
    // Each case starts without lines or moves, which lets it use line codes 1 and 2 again.
    exec("delete from extrato");
    std::vector<std::int32_t> antigos;
    {
      // The codes are collected first and this transaction is closed before the service starts its
      // own. The moves are then removed through the service, the way they were added.
      db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
      db::Statement st(tr, "select cdmovbancario from movbancario");
      st.execute();
      while (st.fetch()) antigos.push_back(static_cast<std::int32_t>(st.asInt64(0)));
      tr.commit();
    }
    BalanceService::emTransacao([&](BalanceService& sv) {
      for (std::int32_t m : antigos) sv.excluirMovimento(1, m);
    });
    const std::string caminho = c.caminho;
    std::int32_t m1 = 0, m2 = 0;
    if (caminho == "movimento com linhas") {
      // 60 + 40 match the first move of 100. The second move, of 7, takes no part and must stay
      // unmarked.
      linha(1, 60);
      linha(2, 40);
      m1 = mov(100);
      m2 = mov(7);
      const Item m = itemMov(m1);
      // No line is focused here; the selected lines and the focused move are enough for this path.
      ASSERT_TRUE(TControllerConciliacao::Conciliar({itemLinha(1), itemLinha(2)}, {}, nullptr, &m, "N"));
    } else {
      linha(1, caminho == "um para um" ? 100 : 150);
      linha(2, 5);
      m1 = mov(100);
      m2 = mov(50);
      const Item i1 = itemMov(m1), i2 = itemMov(m2), l = itemLinha(1);
      if (caminho == "um para um") ASSERT_TRUE(TControllerConciliacao::Conciliar({}, {}, &l, &i1, "N"));
      else ASSERT_TRUE(TControllerConciliacao::Conciliar({l}, {i1, i2}, &l, &i1, "N"));
    }
    const std::map<std::int64_t, std::string> nomes{{m1, "M1"}, {m2, "M2"}};
    ASSERT_EQ(marcas(nomes), c.conciliado);
    // The answer has to be ready beforehand, as the question is asked inside the call. The text of
    // the last message then shows that the right question was put.
    s->person.answer(core::ButtonYes);
    if (c.excluir) ASSERT_TRUE(TControllerConciliacao::ExcluirLinhas({1}));
    else ASSERT_TRUE(TControllerConciliacao::Desconciliar({1}));
    EXPECT_EQ(s->person.messages().back().text,
              c.excluir ? "Tem certeza que deseja excluir?" : "Tem certeza que deseja desconciliar?");
    EXPECT_EQ(marcas(nomes), c.depois);
  }
  s->person.answer(core::ButtonNo);
  EXPECT_FALSE(TControllerConciliacao::ExcluirLinhas({2}));
  EXPECT_EQ(num("select count(*) from extrato"), 1);
}

TEST_F(Conciliacao, FiltrosDaPagina) {
  // The first argument chooses the state: 0 reconciled, 1 open, 2 either. The second chooses the
  // side: 0 payments, 1 deposits, 2 both. With 2 and 2 there is no condition at all.
  EXPECT_EQ(TControllerConciliacao::Filtro(0, 2), "BOCONCILIADO='S'");
  EXPECT_EQ(TControllerConciliacao::Filtro(1, 1), "BOCONCILIADO='N' and VLDEPOSITO>0");
  EXPECT_EQ(TControllerConciliacao::Filtro(2, 0), "VLPAGAMENTO>0");
  EXPECT_EQ(TControllerConciliacao::Filtro(2, 2), "");
}

TEST_F(Conciliacao, PreConciliacaoChequeEDataValor) {
  linha(1, -100, dia(10), "55");  // the cheque's debit
  linha(2, 100, dia(10), "55");   // a credit with the same number and amount
  linha(3, -100, dia(10), "55");  // a second debit the one move cannot serve twice
  // Inserted by hand because linha writes the flag 'N'; this line has 'P', and neither amount
  // column is filled.
  exec("insert into extrato (cdempresa, cdextrato, cdconta, dtemissao, cdnatureza, vlextrato, boconciliado) "
       "values (1, 4, 1, '2026-03-10', 'C', 0, 'P')");
  // The cheque's move is two days older than the lines but has their number, and the deposit has
  // the lines' date but no number. Each can therefore be found by one kind of proposal only.
  const std::int32_t cheque = mov(-100, dia(8), "55");
  const std::int32_t deposito = mov(100, dia(10));
  TControllerAprovarConciliado cp;
  const auto& pcp = cp.Propor({1, 2, 3, 4}, "cp");
  ASSERT_EQ(pcp.size(), 1u) << "no credit, and the move only once";
  EXPECT_EQ(pcp[0].linha.cdextrato, 1);
  EXPECT_EQ(pcp[0].cdmovbancario, cheque);

  TControllerAprovarConciliado dv;
  const auto& pdv = dv.Propor({1, 2, 3, 4}, "dv");
  ASSERT_EQ(pdv.size(), 1u) << "the debit moves are of another day; the zero line proposes nothing";
  EXPECT_EQ(pdv[0].linha.cdextrato, 2);
  EXPECT_EQ(pdv[0].cdmovbancario, deposito);
  ASSERT_TRUE(cp.Aplicar("S"));
  EXPECT_EQ(marcas({{cheque, "M1"}, {deposito, "M2"}}), "L1S0 L2N0 L3N0 L4P0 | M1S1 M2N0");
  EXPECT_EQ(texto("select dtemissao from movbancario where cdmovbancario=:m", {{"m", cheque}}), "10/03/2026")
      << "the line's date with bodtconciliacao";
  semDiferencas();
  TControllerAprovarConciliado de_novo;
  EXPECT_TRUE(de_novo.Propor({1, 2, 3, 4}, "cp").empty()) << "reconciled lines and moves are not proposed";
}

TEST_F(Conciliacao, PreConciliacaoPorLinkGravaTudoOuNada) {
  montarTabelas();
  // No move exists yet. The link row gives lines of type 1 and category 1 the code 200 and the
  // history text from which the missing move is created.
  exec("insert into linkextrato (cdempresa, cdlinkextrato, cdmovimentacao, cdtpextrato, cdcatextrato, dshistorico) "
       "values (1, 1, 200, 1, 1, 'TARIFA BANCARIA')");
  linha(1, -12.5);
  linha(2, -3);
  TControllerAprovarConciliado lk;
  ASSERT_EQ(lk.Propor({1, 2}, "lk").size(), 2u);
  lk.propostas()[1].aprovado = false;
  instalarFalhas(s->confire());
  // The count must be above zero, otherwise the checks below would only describe an undisturbed
  // run. After the failed attempts there has to be exactly one move, with nothing left over from
  // them.
  const int falhas = falharCadaEscrita(s->confire(), [&] { lk.Aplicar("N"); });
  EXPECT_GT(falhas, 0);
  // The move did not exist when it was proposed, so its code is read from the proposal after
  // Aplicar; the name M appears only if that code is the stored one.
  EXPECT_EQ(marcas({{lk.propostas()[0].cdmovbancario, "M"}}), "L1S0 L2N0 | MS1");
  EXPECT_EQ(texto("select dshistorico || ' ' || vlpagamento || ' ' || cdmovimentacao from movbancario"),
            "TARIFA BANCARIA 12.5000 200");
  semDiferencas();
}

TEST_F(Conciliacao, LotesDeMedicamento) {
  // Type 1 is a medicine with stock and type 2 is not a medicine, so product 2 serves for a
  // refusal. Lot L0 is stored beforehand for the duplicate check, and its code 900 keeps it out of
  // the later list.
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, bomedicamento, boestoque) values (1, 1, "
       "'MEDICAMENTO', 'S', 'S')");
  exec("insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, bomedicamento) values (1, 2, 'OUTRO', 'N')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto) values (1, 1, 'DIPIRONA', 1)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto) values (1, 2, 'PARAFUSO', 2)");
  exec("insert into itlote (cdempresa, cditlote, cdproduto, nulote) values (1, 900, 1, 'L0')");
  TControllerInserirLote c;
  c.linhas.resize(2);
  EXPECT_EQ(c.linhas[0].quantidade, 1.0) << "a new row starts with 1";
  // A lot number belongs to a product, so leaving the cell without one is refused and the number
  // is cleared.
  c.linhas[0].nulote = "L1";
  EXPECT_EQ(recusa([&] { c.SairLote(0); }), "Preencha o código do produto antes de preencher o número do lote.");
  EXPECT_EQ(c.linhas[0].nulote, "");
  struct Caso {
    std::int32_t produto;
    const char* mensagem;
  };
  // An empty message means the code was accepted. The valid product comes last because the
  // following steps need it to stay in row 0.
  for (const Caso& k : {Caso{99, "Código do produto inexistente."},
                        Caso{2, "Produto não está configurado como medicamento."}, Caso{1, ""}}) {
    c.linhas[0].cdproduto = k.produto;
    EXPECT_EQ(recusa([&] { c.SairProduto(0); }), k.mensagem);
  }
  EXPECT_EQ(c.linhas[0].nmproduto, "DIPIRONA");
  // Duplicates are looked for in two places: L0 is already stored, while L1 below clashes with the
  // other unsaved row.
  c.linhas[0].nulote = "L0";
  EXPECT_EQ(recusa([&] { c.SairLote(0); }), "Número do Lote já existe.");
  c.linhas[0].nulote = "L1";
  c.linhas[1].cdproduto = 1;
  c.linhas[1].nulote = "L1";
  EXPECT_EQ(recusa([&] { c.SairLote(1); }), "Lote L1 duplicado no produto 1.");
  c.linhas[1].nulote = "L2";
  // The optional keeps a missing quantity apart from zero, and each of the three cases has its own
  // message.
  for (auto [q, m] : {std::pair<std::optional<double>, const char*>{std::nullopt, "Quantidade é campo obrigatório."},
                      {0.0, "Quantidade não pode ser igual a zero."},
                      {-1.0, "Quantidade não pode ser negativo."}}) {
    c.linhas[1].quantidade = q;
    EXPECT_EQ(recusa([&] { c.SairQuantidade(1); }), m);
  }
  c.linhas[1].quantidade = 4;
  // This refusal depends on a current date earlier than day 21.
  c.linhas[1].dtfabricacao = dia(21);
  EXPECT_EQ(recusa([&] { c.SairFabricacao(1); }), "Data de Fabricação não pode ser maior do que a data atual.");
  // The manufacture date is emptied on purpose: an expiry date cannot be checked without it, so it
  // is refused and cleared as well.
  c.linhas[1].dtfabricacao = {};
  c.linhas[1].dtvalidade = dia(30, 12);
  EXPECT_EQ(recusa([&] { c.SairValidade(1); }), "Preencha a data de fabricação antes de preencher a data de validade.");
  EXPECT_TRUE(c.linhas[1].dtvalidade.isEmpty());
  c.linhas[1].dtfabricacao = dia(1);
  // The last day of February lies before the manufacture on the first of March.
  c.linhas[1].dtvalidade = dia(28, 2);
  EXPECT_EQ(recusa([&] { c.SairValidade(1); }), "Data de validade não pode ser menor do que a data de fabricação.");
  c.linhas[1].dtvalidade = dia(30, 12);
  // Row 0 was never given a quantity and is saved with its initial 1, row 1 with 4. The figures
  // listed for each lot are stock, entered and issued.
  EXPECT_EQ(c.Gravar(), 2u);
  EXPECT_EQ(texto("select list(nulote || ' ' || cast(qtestoque as integer) || ' ' || cast(qtentrada as integer) || ' ' "
                  "|| cast(qtsaida as integer), '; ') from (select * from itlote where cditlote<>900 order by nulote)"),
            "L1 1 1 0; L2 4 4 0");
  // The lots' quantity is the product's stock too, brought in by the day's
  // stock entry whose items name the lots; deleting the entry takes it back.
  EXPECT_EQ(texto("select cast(qtestoque as integer) from produto where cdempresa=1 and cdproduto=1"), "5");
  // One item per lot carries the quantities 1 and 4, which make up the product's stock of 5.
  EXPECT_EQ(texto("select list(i.nulote || ' ' || cast(i.qtitem as integer), '; ') from (select i.* from itmovto i "
                  "join movto m on m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto where m.cdtpmovto=2 and "
                  "i.cdproduto=1 order by i.nulote) i"),
            "L1 1; L2 4");
  stock::TMovto m;
  // The highest code is the entry Gravar has just made, as nothing else was stored since.
  ASSERT_TRUE(m.Select(1, static_cast<std::int32_t>(persistence::TGetSQL::getInt("select max(cdmovto) from movto where cdempresa=1"))));
  // The items are loaded by a separate call before the deletion, because they name the lots and
  // quantities to be taken back.
  m.ItMovto.Ler(m.cdmovto, "cdmovto");
  persistence::TCmdSQLList sql;
  // excluir only collects its statements in sql; the stock changes when ExecutaScript runs them.
  m.excluir(sql);
  sql.ExecutaScript();
  // The product's stock and the sum over its lots must return to 0 together, so neither can drift
  // from the other.
  EXPECT_EQ(texto("select cast(qtestoque as integer) || ' ' || (select cast(sum(qtestoque) as integer) from itlote "
                  "where cdempresa=1 and cdproduto=1) from produto where cdempresa=1 and cdproduto=1"),
            "0 0");
}

}  // namespace
}  // namespace orvane::finance::teste
