// The finance report screen's rules: the tree by the company's settings, the
// filters of each node, and what "Gerar" hands to the print form; every WHERE
// text runs on the database.
#include "finance/bank/moves/controller/consulta_movbancario.h"
#include <map>

#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

using C = TControllerConsultaMovBancario;

// Walks the tree depth first and returns one text for each leaf, its ancestors' texts joined by
// backslashes, such as "Relatório\DRE\080 - Regime de Baixa - Balancete". The prefix is passed by
// value, so siblings don't see each other's path; an empty list of nodes gives an empty result.
std::vector<std::string> folhasCmt(const std::vector<C::No>& nos, std::vector<std::string> caminho = {}) {
  std::vector<std::string> r;
  for (const C::No& n : nos) {
    std::vector<std::string> c = caminho;
    c.push_back(n.texto);
    if (n.filhos.empty()) {
      std::string s;
      // The separator goes in once something has been written, so a path has no leading backslash.
      for (const std::string& p : c) s += (s.empty() ? "" : "\\") + p;
      r.push_back(s);
    }
    // For a leaf this call gets an empty list and adds nothing, which is why no else is needed.
    for (const std::string& f : folhasCmt(n.filhos, c)) r.push_back(f);
  }
  return r;
}
// The backslash before the number and the " - " after it tie the match to the start of a node's
// text: "68" does not find "568 - Centro Custo". A leaf at the top level has no backslash before
// it and would not be found.
bool temNo(const std::vector<C::No>& arvore, const std::string& numero) {
  for (const std::string& f : folhasCmt(arvore))
    if (f.find("\\" + numero + " - ") != std::string::npos) return true;
  return false;
}
// Undoes the joining of folhasCmt, giving back the path that Gerar takes. It holds as long as no
// node's text has a backslash of its own.
std::vector<std::string> caminhoCmt(const std::string& s) { return core::split(s, '\\'); }

class ConsultaMovBancario : public SaldosFixture {};

TEST_F(ConsultaMovBancario, NosSeguemAConfiguracao) {
  struct Caso {
    C::Config config;
    std::vector<const char*> presentes, ausentes;
  };
  // The three settings are filled by position. 660 appears just in the cases with the first one
  // set and 193 in those with the second, while 192 needs either of them. A number left out of
  // both lists is not checked for that case.
  const Caso casos[] = {
      {{false, false, false}, {"568", "570", "556"}, {"660", "661", "192", "195", "080", "514", "193", "194"}},
      {{false, true, true}, {"192", "195", "193", "194", "080"}, {"660", "661"}},
      {{true, false, false}, {"660", "661", "568", "192", "195"}, {"193", "194", "071", "094"}},
      {{true, true, false}, {"660", "192", "193", "075"}, {}},
  };
  for (const Caso& k : casos) {
    const auto arvore = C::Arvore(k.config);
    // An ASSERT, because the next line indexes the second root and would read past the end of a
    // shorter tree.
    ASSERT_EQ(arvore.size(), 3u);
    EXPECT_EQ(arvore[1].texto, "Função");
    for (const char* n : k.presentes) EXPECT_TRUE(temNo(arvore, n)) << n;
    for (const char* n : k.ausentes) EXPECT_FALSE(temNo(arvore, n)) << n;
  }
  const C::Config sem{false, false, false};
  EXPECT_FALSE(C::FiltrosDoNo({"Relatório", "DRE"}, sem).gerar) << "a group node";
  EXPECT_FALSE(C::FiltrosDoNo({"Relatório", "Fluxo de Caixa"}, sem).gerar);
  // A path holds the full text of each node from the root down, number included, as the tree shows
  // it.
  const C::Filtros saldo = C::FiltrosDoNo({"Relatório", "499 - Saldo Conta"}, sem);
  EXPECT_TRUE(saldo.gerar && saldo.data && saldo.somentePrimeira);
  EXPECT_TRUE(saldo.abas.empty());
  const C::Filtros livro = C::FiltrosDoNo({"Relatório", "Centro Custo", "568 - Centro Custo - Razão por Data de Baixa"}, sem);
  EXPECT_TRUE(livro.somenteTitulos);
  EXPECT_EQ(livro.abas, (std::vector<std::string>{"cliente", "fornecedor", "funcionario"}))
      << "no chart-of-accounts or cost-centre tab without their settings";
  // The first two settings are on here, and the tabs plconta and cntcusto come with them. The
  // comparison also fixes the order of the tabs.
  const C::Filtros todos = C::FiltrosDoNo({"Relatório", "222 - Consulta Demonstrativo Fluxo de Caixa"}, {true, true, false});
  EXPECT_TRUE(todos.vencimento && todos.natureza && !todos.entrada);
  EXPECT_EQ(todos.abas, (std::vector<std::string>{"plconta", "cntcusto", "conta", "empresa", "cliente", "fornecedor"}));
  EXPECT_TRUE(C::FiltrosDoNo({"Relatório", "397 - Cheques Emitidos"}, sem).conciliado);
}

TEST_F(ConsultaMovBancario, PedidosDosNos) {
  C::Selecao s;
  s.dti = dia(1);
  s.dtf = dia(31);
  // No company is selected yet, so the request falls back to the session's. For these nodes
  // sqlwhere holds company codes, one to a line, and not a condition.
  for (const char* no : {"410 - Fluxo de Caixa", "431 - Fluxo de Caixa Realizado"}) {
    const auto p = C::Gerar({"Relatório", "Fluxo de Caixa", no}, s);
    ASSERT_TRUE(p && p->porParametro);
    EXPECT_EQ(p->sqlwhere, "1") << "the logged-in company alone";
    EXPECT_EQ(p->dti, dia(1));
  }
  // Only the companies the user works in: the session's and those of `usuarioempresa`.
  db::runScript(SaldosFixture::s->confire(), R"(
    INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'FILIAL NORTE', '98.765.432/0001-10');
    INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (3, 'OUTRO GRUPO', '11.444.777/0001-61');
    INSERT INTO usuarioempresa (cdusuario, cdempresa, dsskin) VALUES (1, 2, 'Standard');
  )");
  s.empresas = {"1", "2"};
  EXPECT_EQ(C::Gerar({"Relatório", "Fluxo de Caixa", "410 - Fluxo de Caixa"}, s)->sqlwhere, "1\n2");
  // Company 2 was granted above and 3 was not, so a single foreign company refuses the whole
  // request instead of being dropped from it.
  s.empresas = {"2", "3"};
  for (const char* no : {"410 - Fluxo de Caixa", "222 - Consulta Demonstrativo Fluxo de Caixa"}) {
    // A starts-with test: node 222 hangs directly under "Relatório", while 410 sits one level
    // deeper, in its group.
    const std::vector<std::string> caminho = std::string(no).rfind("222", 0) == 0
                                                 ? std::vector<std::string>{"Relatório", no}
                                                 : std::vector<std::string>{"Relatório", "Fluxo de Caixa", no};
    EXPECT_EQ(recusa([&] { C::Gerar(caminho, s); }), "O usuário não tem acesso à empresa 3.") << no;
  }
  // Back to the fallback on company 1, which the conditions below expect.
  s.empresas.clear();

  // Writes into the shared selection, so the flag of the last call, false, stays set for the
  // requests that follow.
  auto cheques = [&](bool conciliado) {
    s.conciliado = conciliado;
    return C::Gerar({"Relatório", "397 - Cheques Emitidos"}, s)->sqlwhere;
  };
  EXPECT_NE(cheques(true).find("movbancario.boconciliado='S'"), std::string::npos);
  EXPECT_NE(cheques(false).find("movbancario.boconciliado='N'"), std::string::npos);
  // rfind from position 0 matches at the very start or not at all, so this fixes how the text
  // begins, letter case included.
  EXPECT_EQ(cheques(false).rfind("where movbancario.cdempresa=1 and MOVBANCARIO.CDMOVIMENTACAO=7 ", 0), 0u);

  const auto saldo = C::Gerar({"Relatório", "411 - Diário Saldo Conta"}, s);
  EXPECT_EQ(saldo->sqlwhere.rfind("where hcontasaldo.cdempresa=1", 0), 0u) << "the company condition added";

  const auto diario = C::Gerar({"Relatório", "305 - Adiantamento Cliente - Saldo Diário"}, s);
  EXPECT_EQ(diario->sqlwhere2, "305 - Adiantamento Cliente - Saldo Diário");

  // A copy, so that the selection used further down keeps both dates.
  C::Selecao semFim = s;
  semFim.dtf.reset();
  EXPECT_EQ(recusa([&] { C::Gerar({"Relatório", "DRE", "080 - Regime de Baixa - Balancete"}, semFim); }),
            "Data final é um campo obrigatório.");
  // Now both dates are missing and the message names the start: it is reported ahead of the end.
  semFim.dti.reset();
  EXPECT_EQ(recusa([&] { C::Gerar({"Relatório", "DRE", "079 - Regime de Caixa - Balancete"}, semFim); }),
            "Data de início é um campo obrigatório.");
  EXPECT_FALSE(C::Gerar({"Função", "Gerar Indicador Financeiro"}, s)) << "runs of the accounting subsystem";

  s.clientes = {"10"};
  s.funcionarios = {"7"};
  const std::string w557 =
      C::Gerar({"Relatório", "Plano Contas X Centro Custo", "557 - Plano Contas X Centro Custo por Vencimento"}, s)->sqlwhere;
  EXPECT_NE(w557.find("baixacaixa.cdcliente"), std::string::npos) << w557;
  EXPECT_NE(w557.find("baixacaixa.cdfuncionario"), std::string::npos) << w557;
  // The dates enter the text month first: dia(1) and dia(31) are 1 and 31 March 2026.
  EXPECT_NE(w557.find("baixacaixa.dtbaixa between '03/01/2026' and '03/31/2026'"), std::string::npos) << w557;
}

TEST_F(ConsultaMovBancario, SelecaoInversaDeClientesNoAdiantamento) {
  db::runScript(s->confire(), R"(
    INSERT INTO cliente (cdempresa, cdcliente, nmcliente, tppessoa) VALUES (1, 10, 'A', 'J');
    INSERT INTO cliente (cdempresa, cdcliente, nmcliente, tppessoa) VALUES (1, 11, 'B', 'J');
    INSERT INTO cliente (cdempresa, cdcliente, nmcliente, tppessoa) VALUES (1, 12, 'C', 'J');
  )");
  // Each client gets one advance under the client's own number, so the counts below are counts of
  // clients.
  for (std::int64_t c : {10, 11, 12})
    exec("insert into adntcliente (cdempresa, cdadntcliente, cdcliente, cdstadntcliente, vladntcliente, vlutilizado, "
         "vlsaldo, dtemissao) values (1, :a, :c, 1, 10, 0, 10, '2026-03-05')",
         {{"a", c}, {"c", c}});
  C::Selecao s;
  s.clientes = {"10", "11"};
  // With 10 and 11 selected, the inverse selection leaves the advance of client 12, a count of 1;
  // the plain one gives 2.
  s.clienteInverso = true;
  const auto p = C::Gerar({"Relatório", "552 - Sintético Adiantamento Cliente"}, s);
  EXPECT_EQ(num("select count(*) from adntcliente " + p->sqlwhere), 1);
  s.clienteInverso = false;
  EXPECT_EQ(num("select count(*) from adntcliente " + C::Gerar({"Relatório", "552 - Sintético Adiantamento Cliente"}, s)->sqlwhere),
            2);
}

// "Excluir Plano Contas Repetido": of the rows that repeat one another on one
// document the oldest stays; rows that differ in any column stay, and so do
// another company's.
TEST_F(ConsultaMovBancario, ExcluirPlanoContasRepetidoDeixaUmDeCada) {
  // The values are spliced into the statement as they stand, which lets "null" be the SQL null.
  // Rows 7 and 8 repeat each other and still both stay, as the cleaning keeps to the session's
  // company.
  const char* linhas[][6] = {
      // cdempresa, cdrateio, cdduplicata, cdautpagto, cdplconta, vlrateio
      {"1", "1", "5", "null", "3", "60"},    {"1", "2", "5", "null", "3", "60"},  // repeated: 2 goes
      {"1", "3", "5", "null", "3", "60"},                                         // a third: goes
      {"1", "4", "5", "null", "4", "40"},    {"1", "5", "5", "null", "3", "61"},  // another account, value
      {"1", "6", "null", "5", "3", "60"},                                         // a payable, not the receivable
      {"2", "7", "5", "null", "3", "60"},    {"2", "8", "5", "null", "3", "60"},  // another company
  };
  for (const auto& l : linhas)
    exec(std::string("insert into rateio (cdempresa, cdrateio, cdduplicata, cdautpagto, cdplconta, vlrateio) values (") +
         l[0] + ", " + l[1] + ", " + l[2] + ", " + l[3] + ", " + l[4] + ", " + l[5] + ")");
  EXPECT_TRUE(C::FiltrosDoNo({"Função", "Excluir Plano Contas Repetido"}, C::Config{true, true, true}).gerar);
  EXPECT_TRUE(C::ExecutarFuncao({"Função", "Excluir Plano Contas Repetido"}, C::Selecao{})) << "no dates asked";
  std::string ficam;
  // Begun after the function has run, so it reads what was committed.
  db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdrateio from rateio order by cdrateio");
  st.execute();
  while (st.fetch()) ficam += core::formatInt(st.asInt64(0)) + " ";
  st.closeCursor();
  tr.commit();
  EXPECT_EQ(ficam, "1 4 5 6 7 8 ");
  // Guards the call to back(), which is undefined on an empty list.
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().back().text, "Plano Contas Excluídos!");
}

// Every report node with every list filled: its WHERE text (or the 499
// balance condition) runs against the tables it is written for.
TEST_F(ConsultaMovBancario, TodoTextoRodaNoBanco) {
  C::Selecao s;
  s.dti = dia(1);
  s.dtf = dia(31);
  s.vencimentoi = dia(1);
  s.vencimentof = dia(31);
  s.entradai = dia(1);
  s.entradaf = dia(31);
  s.somenteTitulos = true;
  // Makes the client and supplier lists exclude their codes, so it is the inverse form of those
  // conditions that runs here.
  s.clienteInverso = s.fornecedorInverso = true;
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 1, '1', 'RECEITAS')");
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 1, '1', 'GERAL')");
  s.contas = s.movimentacoes = s.plcontas = s.clientes = s.fornecedores = s.stadntcliente = s.stadntfornecedor =
      s.cntcustos = s.empresas = s.funcionarios = {"1"};
  // From the table a request names to the FROM text its WHERE can run on. Some entries bring joins
  // because the conditions may reach the joined tables; "t" and "c" are aliases, so the FROM has
  // to declare them.
  const std::map<std::string, std::string> origem = {
      {"baixabaixa", "baixabaixa"},
      {"baixacaixa", "baixacaixa"},
      {"baixacompetencia", "baixacompetencia"},
      {"movbancario", "movbancario join conta on conta.cdempresa=movbancario.cdempresa and conta.cdconta=movbancario.cdconta"},
      {"movimentacao", "movbancario join movimentacao on movimentacao.cdempresa=movbancario.cdempresa and "
                       "movimentacao.cdmovimentacao=movbancario.cdmovimentacao join conta on "
                       "conta.cdempresa=movbancario.cdempresa and conta.cdconta=movbancario.cdconta"},
      {"hindicadorfinanceiro", "hindicadorfinanceiro"},
      {"hcontasaldo", "hcontasaldo"},
      {"t", "duplicata t"},
      {"adntcliente", "adntcliente"},
      {"adntfornecedor", "adntfornecedor"},
      {"c", "conta c join hcontasaldo hs on hs.cdempresa=c.cdempresa and hs.cdconta=c.cdconta"},
  };
  int textos = 0;
  for (const std::string& f : folhasCmt(C::Arvore({true, true, true}))) {
    SCOPED_TRACE(f);
    const auto p = C::Gerar(caminhoCmt(f), s);
    // Functions give no request, and some requests name no table; neither has a WHERE text to run.
    if (!p || p->tabela.empty()) continue;
    // Stops with the table's name before at() would throw on an unknown one.
    ASSERT_TRUE(origem.count(p->tabela)) << p->tabela;
    // The count itself is ignored: what matters is that the database accepts and runs the text,
    // which leaves the refusal empty.
    EXPECT_EQ(recusa([&] { num("select count(*) from " + origem.at(p->tabela) + " " + p->sqlwhere); }), "")
        << p->sqlwhere;
    ++textos;
  }
  // Without this total, a node that stopped giving a text would be skipped above unnoticed. It
  // changes whenever a report with a WHERE text is added or removed.
  EXPECT_EQ(textos, 32) << "every report node read by a WHERE text";
}

}  // namespace
}  // namespace orvane::finance::teste
