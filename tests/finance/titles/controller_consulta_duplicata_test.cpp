// The receivables report screen's rules on the database: the tree by the
// company's settings, the filters of each node, the WHERE texts "Gerar" hands
// to the print form (run against the titles where they select rows), and the
// bulk functions.
#include "finance/titles/receivables/controller/consulta_duplicata.h"

#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

using CD = TControllerConsultaDuplicata;

// Takes day, month and year in the order they are spoken and turns them round for fromCivil, which
// wants the year first.
core::Date diaCd(int d, int m, int a) { return core::Date::fromCivil(a, m, d); }

// Looks for a report by the number that `Relatorio` reads from a node's text, so the wording of
// the label does not matter. It compares the nodes under the roots, not the roots themselves.
bool temNoCd(const std::vector<CD::No>& arvore, int numero) {
  for (const CD::No& r : arvore)
    for (const CD::No& f : r.filhos)
      if (CD::Relatorio(f.texto) == numero) return true;
  return false;
}

// Adds to the shared fixture a way to run a generated text on the database, so that tests can
// check the rows it selects as well as its wording.
class ConsultaDuplicata : public SaldosFixture {
 protected:
  // The titles a WHERE text selects, through the joins the stored reports use.
  std::string selecionados(const std::string& where) {
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    // Left joins keep titles that have no customer row or no settlement, which matters to texts
    // that test `baixa` columns for null. A title with two settlements would come out twice, hence
    // the distinct. The text is appended as it stands, so it must bring its own "where".
    db::Statement st(tr,
                     "select distinct duplicata.cdduplicata from duplicata left join cliente on "
                     "cliente.cdempresa=duplicata.cdempresa and cliente.cdcliente=duplicata.cdcliente left join baixa "
                     "on baixa.cdempresa=duplicata.cdempresa and baixa.cdduplicata=duplicata.cdduplicata left join "
                     "empresa on empresa.cdempresa=duplicata.cdempresa " +
                         where);
    st.execute();
    std::string r;
    while (st.fetch()) r += (r.empty() ? "" : ",") + core::formatInt(st.asInt64(0));
    // The cursor is closed before the transaction that it belongs to ends.
    st.closeCursor();
    tr.commit();
    return r;
  }
};

TEST_F(ConsultaDuplicata, ArvoreEFiltrosSeguemAConfiguracao) {
  const CD::Config sem{}, com{true, true, true};
  const auto a = CD::Arvore(sem);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].texto, "Relatório");
  EXPECT_EQ(a[1].texto, "Função");
  EXPECT_EQ(a[0].filhos.front().texto, "212 - Aberta");
  EXPECT_EQ(a[0].filhos.back().texto, "543 - Sintético quebra Empresa");
  EXPECT_EQ(a[1].filhos.size(), 4u);
  // Reports 531, 187 and 188 exist only when the company's settings are on, while 532 and 51 are
  // there either way. Report 51 is written "051" in the tree, so the comparison is by number.
  struct Caso {
    int numero;
    bool semConfig, comConfig;
  } casos[] = {{531, false, true}, {187, false, true}, {188, false, true}, {532, true, true}, {51, true, true}};
  for (const Caso& k : casos) {
    EXPECT_EQ(temNoCd(a, k.numero), k.semConfig) << k.numero;
    EXPECT_EQ(temNoCd(CD::Arvore(com), k.numero), k.comConfig) << k.numero;
  }
  const CD::Filtros aberta = CD::FiltrosDoNo({"Relatório", "212 - Aberta"}, sem);
  // An open title has no settlement yet, and the node offers the issue and due ranges but not the
  // settlement one.
  EXPECT_TRUE(aberta.gerar && aberta.emissao && aberta.vencimento && !aberta.baixa && aberta.ordenar);
  EXPECT_EQ(aberta.abas, (std::vector<std::string>{"cliente", "tpcobranca", "stcliente", "plconta", "tpcliente", "empresa"}))
      << "no representative or billing-type tab without their settings";
  const CD::Filtros abertaCom = CD::FiltrosDoNo({"Relatório", "212 - Aberta"}, com);
  // The six tabs above plus the two that depend on settings.
  EXPECT_EQ(abertaCom.abas.size(), 8u);
  const CD::Filtros atrasada = CD::FiltrosDoNo({"Relatório", "526 - Atrasada"}, sem);
  // The overdue report works from a single date, shown as a limit, so it offers neither a final
  // date nor an issue range. The monthly report below takes both ends and no limit.
  EXPECT_TRUE(atrasada.tipoData && atrasada.inicial && atrasada.limite && !atrasada.final && !atrasada.emissao);
  const CD::Filtros mensal = CD::FiltrosDoNo({"Relatório", "529 - Mensal"}, com);
  EXPECT_TRUE(mensal.inicial && mensal.final && mensal.tipoData && !mensal.limite);
  EXPECT_EQ(CD::FiltrosDoNo({"Relatório", "598 - Sintético por Produto"}, sem).abas.back(), "produto");
  const CD::Filtros digito = CD::FiltrosDoNo({"Função", "Remover dígito de nosso número"}, sem);
  EXPECT_TRUE(digito.gerar && digito.inicial && digito.final && digito.abas.empty());
  // A path that stops at the root names no report, so there is nothing to generate.
  EXPECT_FALSE(CD::FiltrosDoNo({"Relatório"}, sem).gerar) << "a root";
}

TEST_F(ConsultaDuplicata, TextosDosRelatorios) {
  CD::Selecao vazia;
  CD::Selecao soEmissao;
  // Only the first date of the range is filled. The expected texts then cover that single day,
  // between '01/05/2025' and '01/05/2025'; dates are written month first, so this is 5 January.
  soEmissao.emissaoi = diaCd(5, 1, 2025);
  // Several filters at once: a full range, a company list that takes the place of the current
  // company, the interest condition and a sort. In the report grouped by company, the company's
  // name stays the first sort key and option 7, the customer's name, comes after it.
  CD::Selecao varias = soEmissao;
  varias.emissaof = diaCd(31, 1, 2025);
  varias.juros = true;
  varias.empresas = {"1"};
  varias.classificar = 7;
  varias.desc = true;
  CD::Selecao limite;
  limite.inicial = diaCd(10, 3, 2026);
  // Date type 2 is the settlement date: the texts of 521, 526 and 530 put their date condition on
  // dtbaixa.
  limite.tipoData = 2;
  struct Caso {
    const char* no;
    const CD::Selecao* s;
    bool parametro;
    std::string sqlwhere, sqlwhere2;
  } casos[] = {
      {"212 - Aberta", &vazia, false, "where duplicata.cdempresa=1 and duplicata.vlsaldo>0 order by duplicata.nuduplicata",
       ""},
      {"433 - Sintético", &soEmissao, false,
       "where duplicata.dtemissao between '01/05/2025' and '01/05/2025' and duplicata.cdempresa=1 order by "
       "duplicata.nuduplicata",
       ""},
      {"051 - Sintético Aberto do PIS/COFINS", &vazia, false, "where duplicata.cdempresa=1", ""},
      {"543 - Sintético quebra Empresa", &varias, false,
       "where duplicata.dtemissao between '01/05/2025' and '01/31/2025' and duplicata.cdempresa in ( 1) and "
       "duplicata.vljuros>0 order by empresa.nmempresa,cliente.nmcliente desc",
       ""},
      {"544 - Sintético por vencimento quebra Empresa", &vazia, false,
       "where duplicata.cdempresa=1 order by duplicata.dtprorrogacao,empresa.nmempresa,duplicata.nuduplicata", ""},
      {"254 - Recebida", &vazia, false,
       "where baixa.cdnegociacaoentrada is null and duplicata.cdempresa=1 order by CLIENTE.nmcliente", ""},
      {"254 - Recebida", &soEmissao, false,
       "where baixa.cdnegociacaoentrada is null and duplicata.dtemissao between '01/05/2025' and '01/05/2025' and "
       "duplicata.cdempresa=1 order by CLIENTE.nmcliente",
       ""},
      {"669 - Sintético Devolução", &vazia, false,
       "where baixa.vldevolucao>0 and duplicata.cdempresa=1 order by duplicata.nuduplicata", ""},
      {"252 - Juros Não Recebidos", &soEmissao, false,
       "where  Duplicata.cdstduplicata=2 and Duplicata.vljurosnrecebido >0 and duplicata.dtemissao between "
       "'01/05/2025' and '01/05/2025' and duplicata.cdempresa=1",
       ""},
      {"535 - Sintético Contas Prorrogadas", &vazia, false,
       "where duplicata.dtvencimento<>duplicata.dtprorrogacao and duplicata.cdempresa=1", ""},
      {"102 - Analítico Produto", &vazia, false, "where duplicata.cdempresa=1", ""},
      {"521 - Diário", &limite, true,
       "where duplicata.dtbaixa between '03/10/2026' and '03/10/2026' and duplicata.cdempresa=1", "dtbaixa"},
      {"526 - Atrasada", &limite, true,
       "where duplicata.dtbaixa<='03/10/2026' and duplicata.dtprorrogacao<'03/10/2026' and duplicata.cdempresa=1 and "
       "duplicata.dtbaixa is null",
       "'03/10/2026'"},
      {"530 - Posição das Receitas", &limite, true,
       "where dtbaixa<='03/10/2026' and (duplicata.dtbaixa>'03/10/2026' or duplicata.dtbaixa is null) and "
       "duplicata.cdempresa=1",
       "'03/10/2026'"},
  };
  // `sqlwhere2` means different things by report. For "521 - Diário" it is the name of the date
  // column; for 526 and 530 it is the date itself, quoted for SQL. For reports without a parameter
  // it stays empty.
  for (const Caso& k : casos) {
    const auto p = CD::Gerar({"Relatório", k.no}, *k.s);
    ASSERT_TRUE(p) << k.no;
    EXPECT_EQ(p->cdreport, CD::Relatorio(k.no));
    EXPECT_EQ(p->parametro, k.parametro) << k.no;
    EXPECT_EQ(p->sqlwhere, k.sqlwhere) << k.no;
    EXPECT_EQ(p->sqlwhere2, k.sqlwhere2) << k.no;
  }
  EXPECT_EQ(CD::Gerar({"Relatório", "526 - Atrasada"}, limite)->dti, diaCd(10, 3, 2026));
  // Required dates: "Mensal" needs both, "Diário" only the first.
  CD::Selecao soInicial;
  soInicial.inicial = diaCd(1, 3, 2026);
  for (const char* no : {"526 - Atrasada", "521 - Diário", "530 - Posição das Receitas", "529 - Mensal"})
    EXPECT_THROW(CD::Gerar({"Relatório", no}, vazia), core::ValidationError) << no;
  // One date of two is still an error for the monthly report. The daily one accepts it and, as its
  // text above shows, uses it for both ends of the range.
  EXPECT_THROW(CD::Gerar({"Relatório", "529 - Mensal"}, soInicial), core::ValidationError);
  EXPECT_NO_THROW(CD::Gerar({"Relatório", "521 - Diário"}, soInicial));
  CD::Selecao ambas = soInicial;
  ambas.final = diaCd(31, 3, 2026);
  const auto mensal = CD::Gerar({"Relatório", "529 - Mensal"}, ambas);
  // The date type was left at its default, and the condition falls on the issue date.
  EXPECT_EQ(mensal->sqlwhere,
            "where duplicata.dtemissao between '03/01/2026' and '03/31/2026' and duplicata.cdempresa=1");
  EXPECT_EQ(mensal->dti, core::Date()) << "the monthly report takes its dates from the text";
  EXPECT_FALSE(CD::Gerar({"Função", "Corrigir nosso número"}, vazia));
}

// Entries left on filters an earlier node showed: a node takes only those it
// shows, so a status, a settlement range, "Juros" or a date type chosen for
// another report neither empties nor changes its report.
TEST_F(ConsultaDuplicata, SoOsFiltrosQueONoMostraEntramNoTexto) {
  // Every filter set here is one that some of the nodes below show and others do not. The status
  // list, the settlement range and the interest option must leave no trace in the texts of the
  // table.
  CD::Selecao deixada;
  deixada.stduplicatas = {"2"};
  deixada.baixai = diaCd(1, 3, 2026);
  deixada.baixaf = diaCd(31, 3, 2026);
  deixada.juros = true;
  deixada.tipoData = 2;
  deixada.inicial = diaCd(10, 3, 2026);
  deixada.final = diaCd(20, 3, 2026);
  deixada.classificar = 7;
  deixada.desc = true;
  const CD::Config sem{};
  struct Caso {
    const char* no;
    std::string sqlwhere;
  } casos[] = {
      {"212 - Aberta", "where duplicata.cdempresa=1 and duplicata.vlsaldo>0 order by cliente.nmcliente desc"},
      {"250 - Encontro de contas", "where duplicata.dtemissao<='03/10/2026' and duplicata.dtprorrogacao<'03/10/2026' "
                                   "and duplicata.cdempresa=1"},
      {"526 - Atrasada", "where duplicata.dtbaixa<='03/10/2026' and duplicata.dtprorrogacao<'03/10/2026' and "
                         "duplicata.cdempresa=1 and duplicata.dtbaixa is null"},
  };
  for (const Caso& k : casos) {
    const std::vector<std::string> no = {"Relatório", k.no};
    // The selection goes through `DoNo` before `Gerar`. Node 212 shows the sort, so the order by
    // customer survives. Node 250 does not show the date type, so its condition falls back to the
    // issue date, while 526 shows it and keeps dtbaixa.
    const auto p = CD::Gerar(no, CD::DoNo(no, sem, deixada));
    ASSERT_TRUE(p) << k.no;
    EXPECT_EQ(p->sqlwhere, k.sqlwhere) << k.no;
  }
  // A node that shows every one of them keeps them all.
  const std::vector<std::string> sintetico = {"Relatório", "433 - Sintético"};
  EXPECT_EQ(CD::Gerar(sintetico, CD::DoNo(sintetico, sem, deixada))->sqlwhere, CD::Gerar(sintetico, deixada)->sqlwhere);
  // Guards the check above, which would also hold if both texts had lost the filters.
  EXPECT_NE(CD::Gerar(sintetico, deixada)->sqlwhere.find("duplicata.vljuros>0"), std::string::npos);
}

TEST_F(ConsultaDuplicata, ListasTrazemFiliaisESubcontasESelecionamNoBanco) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 20, 'MATRIZ')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 21, 'FILIAL')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 22, 'OUTRO')");
  // Customer 21 becomes a branch of 20, while 22 stays unrelated. Among the accounts below, 8 is a
  // child of 7 and 9 stands apart.
  exec("insert into clientefilial (cdempresa, cdclientefilial, cdcliente) values (1, 21, 20)");
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 7, '1.01', 'RECEITAS')");
  exec("insert into plconta (cdempresa, cdplconta, cdplcontapai, nunivel, nmplconta) values (1, 8, 7, '1.01.001', 'VENDAS')");
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 9, '1.02', 'OUTRAS')");
  // Title, customer and account. Choosing customer 20 must bring title 1 and, through the branch,
  // title 2. Choosing account 7 must bring title 3 and, through its child account 8, title 2.
  for (auto [cd, cliente, conta] : {std::tuple{1, 20, 9}, {2, 21, 8}, {3, 22, 7}, {4, 22, 9}}) {
    duplicata(cd, 100);
    exec("update duplicata set cdcliente=:k, cdplconta=:p where cdduplicata=:c", {{"k", cliente}, {"p", conta}, {"c", cd}});
  }
  // Title 4 is settled by a renegotiation, title 3 by money.
  baixa(100, 3);
  TBaixa renegociada;
  renegociada.cdduplicata = 4;
  // This field is what marks the settlement as a renegotiation, and the text of report 254 asks
  // for it to be null.
  renegociada.cdnegociacaoentrada = 1;
  renegociada.vlbaixa = renegociada.vlliquido = reais(100);
  renegociada.dtbaixa = renegociada.dtapuracao = dia(15);
  // Goes through the service, in its own transaction, and not through a plain insert, so that the
  // title's balance follows the settlement. Title 4 is then missing from the open titles, "1,2".
  BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(renegociada); });
  CD::Selecao clientes;
  clientes.clientes = {"20"};
  CD::Selecao contas;
  contas.plcontas = {"7"};
  CD::Selecao nada;
  struct Caso {
    const char* no;
    const CD::Selecao* s;
    const char* esperado;
  } casos[] = {
      {"433 - Sintético", &clientes, "1,2"},
      {"433 - Sintético", &contas, "2,3"},
      {"212 - Aberta", &nada, "1,2"},
      {"254 - Recebida", &nada, "1,2,3"},  // without settlements, the join leaves them in
  };
  for (const Caso& k : casos) {
    std::string w = CD::Gerar({"Relatório", k.no}, *k.s)->sqlwhere;
    // Drops the sort, as only the set of titles matters here. When a text has no "order by",
    // `find` returns npos and the whole text is kept.
    w = w.substr(0, w.find(" order by "));
    EXPECT_EQ(selecionados(w), k.esperado) << k.no << ": " << w;
  }
  // Only settled titles: the renegotiation settlement of title 4 never shows.
  std::string recebida = CD::Gerar({"Relatório", "254 - Recebida"}, nada)->sqlwhere;
  // Here the cut is required: the extra condition is appended to the text and has to come before
  // any "order by".
  recebida = recebida.substr(0, recebida.find(" order by "));
  // Titles 1 and 2 passed the null test merely because they have no settlement row. Asking for a
  // settlement removes them and leaves title 3.
  EXPECT_EQ(selecionados(recebida + " and baixa.cdbaixa is not null"), "3");
}

TEST_F(ConsultaDuplicata, FuncoesEmLote) {
  exec("update empresa set prmoradiaria=0.33, prmulta=2 where cdempresa=1");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdtpcliente) values (1, 30, 'A', 5)");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, cdtpcliente) values (1, 31, 'B', 6)");
  // Title, customer, bank number and issue date. Title 2 belongs to the customer of type 6, title
  // 3 has a number without a digit, and title 4 is issued in April. Each is the exception in one
  // of the checks below.
  for (auto [cd, cliente, nosso, emissao] :
       {std::tuple{1, 30, "40917-3", dia(1)}, {2, 31, "40918-4", dia(1)}, {3, 30, "40919", dia(1)},
        {4, 30, "40920-5", dia(1, 4)}}) {
    duplicata(cd, 100);
    // The rates start at zero, so any other value found later was put there by the function under
    // test and not by the fixture.
    exec("update duplicata set cdcliente=:k, nunossonumero=:n, dtemissao=:d, prmoradiaria=0, prmulta=0 where "
         "cdduplicata=:c",
         {{"k", cliente}, {"n", std::string(nosso)}, {"d", emissao}, {"c", cd}});
  }
  CD::Selecao tipo;
  tipo.tpclientes = {"5"};
  EXPECT_EQ(CD::FiltroFuncao(tipo), "where duplicata.cdempresa=1 and cliente.cdtpcliente in ( 5)");
  // The result is the number of titles changed. Customer 30, of type 5, has titles 1, 3 and 4.
  EXPECT_EQ(CD::AplicarMoraDiaria(tipo), 3);
  // Looks for the company's 0.33 within a narrow range, so that a rounded stored value does not
  // decide the test. The inner select is ordered so that the list comes out by title.
  EXPECT_EQ(texto("select list(cdduplicata, ' ') from (select cdduplicata from duplicata where prmoradiaria>0.32 "
                  "and prmoradiaria<0.34 order by cdduplicata)"),
            "1 3 4")
      << "the titles of customer type 5 only";
  CD::Selecao ate;
  ate.vencimentoi = dia(10);
  // There is no customer type in this selection, so title 2 is changed as well and the count is
  // four.
  EXPECT_EQ(CD::AplicarMulta(ate), 4);
  EXPECT_EQ(num("select count(*) from duplicata where prmulta=2"), 4);

  CD::Selecao marco;
  marco.inicial = dia(1);
  marco.final = dia(31);
  // Titles 1, 2 and 3 are issued within March, but 3 has no digit to remove, so two are changed:
  // "40917-3" becomes "40917". Title 4 has a digit and keeps it, being issued in April.
  EXPECT_EQ(CD::RemoverDigitoNossoNumero(marco), 2);
  EXPECT_EQ(texto("select list(nunossonumero, ' ') from (select * from duplicata order by cdduplicata)"),
            "40917 40918 40919 40920-5")
      << "only the titles issued in the range that hold a digit";
  // Without dates the function refuses to run, instead of changing the numbers of every title.
  EXPECT_THROW(CD::RemoverDigitoNossoNumero(CD::Selecao{}), core::ValidationError);
}

}  // namespace
}  // namespace orvane::finance::teste
