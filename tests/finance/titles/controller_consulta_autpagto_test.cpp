// The payables report screen's rules: the controls of each node and the WHERE
// texts "Gerar" hands to the print form (the history filter run on the titles).
#include "finance/titles/payables/controller/consulta_autpagto.h"

#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

using CP = TControllerConsultaAutpagto;

class ConsultaAutpagto : public SaldosFixture {};

// Tree, filters and WHERE texts are first checked as plain values. The history filter is then run
// on real rows, since a text can look right and still select the wrong titles.
TEST_F(ConsultaAutpagto, NosETextos) {
  const auto a = CP::Arvore();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].filhos.size(), 26u);
  EXPECT_EQ(a[1].filhos.front().texto, "Ajuste de Baixa");
  // The two ends of the configuration: every setting off, and both on.
  const CP::Config sem{}, com{true, true};
  const CP::Filtros grafico = CP::FiltrosDoNo({"Relatório", "522 - Gráfico Por Centro Custo"}, com);
  EXPECT_EQ(grafico.mostrar, (std::vector<std::string>{"fornecedor", "stautpagto", "cntcusto", "plconta"}));
  EXPECT_EQ(grafico.esconder, (std::vector<std::string>{"tpentrada", "tpcobranca"}));
  EXPECT_TRUE(grafico.historico && grafico.semNota && grafico.entrada && !grafico.ordenar);
  const CP::Filtros mensal = CP::FiltrosDoNo({"Relatório", "522 - Mensal Centro Custo"}, com);
  EXPECT_TRUE(mensal.mostrar.empty() && mensal.esconder.empty()) << "the tabs stay as they were";
  EXPECT_EQ(CP::FiltrosDoNo({"Relatório", "507 - Sintético por Fornecedor 2"}, sem).mostrar.size(), 4u);
  EXPECT_EQ(CP::AbasIniciais(sem).size(), 6u) << "no account tab without its setting";

  CP::Selecao vazia;
  CP::Selecao inversa;
  // One supplier with the inverse option on: the first text in the table turns this into "not ...
  // in ( 15)".
  inversa.fornecedores = {"15"};
  inversa.inversa = true;
  CP::Selecao historico;
  // The apostrophe has to be doubled inside the SQL literal, or it would end the text early. The
  // expected clause holds 'D''ÁVILA'.
  historico.historico = "D'ÁVILA";
  historico.emissaoi = dia(1);
  historico.emissaof = dia(31);
  CP::Selecao juridica;
  juridica.pessoa = 2;
  // Sort option 7 with `desc` gives "order by fornecedor.nmfornecedor desc", and the title's code
  // follows as the second key.
  juridica.classificar = 7;
  juridica.desc = true;
  CP::Selecao posicao;
  // The position report turns its one date into an upper limit on the chosen date column and into
  // a test that the title was still unpaid on that day. Dates are written month first, so 10 March
  // is '03/10/2026'.
  posicao.inicial = dia(10);
  posicao.tipoData = 1;
  struct Caso {
    const char* no;
    const CP::Selecao* s;
    std::string sqlwhere;
  } casos[] = {
      {"429 - Gráfico Por Fornecedor", &inversa, "where not autpagto.cdfornecedor in ( 15) and autpagto.cdempresa=1"},
      {"182 - Curva ABC Valor por Fornecedor", &historico,
       "where autpagto.dtemissao between '03/01/2026' and '03/31/2026' and autpagto.dshistorico starting with "
       "'D''ÁVILA' and autpagto.cdempresa=1"},
      {"561 - Sintético (Contas Prorrogadas)", &vazia, "where autpagto.cdempresa=1 and dtvencimento<>dtprorrogacao"},
      {"349 - Sintético Centro Custo", &inversa, " and not autpagto.cdfornecedor in ( 15) and autpagto.cdempresa=1"},
      {"507 - Sintético por Fornecedor 2", &juridica,
       "where autpagto.cdempresa=1 and fornecedor.tppessoa='J' and fornecedor.nucnpj like '%' order by "
       "fornecedor.nmfornecedor "
       "desc,autpagto.cdautpagto"},
      {"507 - Sintético por Fornecedor 2", &inversa,
       "where autpagto.cdfornecedor in ( 15) and autpagto.cdempresa=1 order by cdfornecedor asc,autpagto.cdautpagto"},
      {"342 - Sintético", &vazia, "where autpagto.cdempresa=1 order by autpagto.cdautpagto"},
      {"651 - Mensal Emissão", &vazia, "where autpagto.cdempresa=1"},
      {"558 - Posição das Despesas", &posicao,
       "where autpagto.dtprorrogacao<='03/10/2026' and (dtbaixa>'03/10/2026' or dtbaixa is null) and cdstautpagto in "
       "(1,2,4) and autpagto.cdempresa=1"},
  };
  // The texts are compared character by character, so spacing counts too, such as the blank that
  // opens the text of node 349.
  for (const Caso& k : casos) {
    const auto p = CP::Gerar({"Relatório", k.no}, *k.s);
    // An ASSERT, because the result may be empty and is dereferenced right after.
    ASSERT_TRUE(p) << k.no;
    EXPECT_EQ(p->cdreport, CP::Relatorio(k.no));
    EXPECT_EQ(p->sqlwhere, k.sqlwhere) << k.no;
  }
  // This report also takes its date as a parameter, so the date comes back twice besides the WHERE
  // text: quoted in `sqlwhere2` and as a value in `dti`.
  const auto pos = CP::Gerar({"Relatório", "559 - Posição das Despesas - Nota Fiscal (total)"}, posicao);
  EXPECT_TRUE(pos->parametro);
  EXPECT_EQ(pos->sqlwhere2, "'03/10/2026'");
  EXPECT_EQ(pos->dti, dia(10));
  // Without its date the position report cannot be built, and this is an error. A node under
  // "Função" is no report, and it gives an empty result instead of an error.
  EXPECT_THROW(CP::Gerar({"Relatório", "560 - Posição das Despesas (total)"}, vazia), core::ValidationError);
  EXPECT_FALSE(CP::Gerar({"Função", "Ajuste de Baixa"}, vazia));

  // The apostrophe stays a literal and matches the history that holds it.
  autpagto(1, 10);
  // Two titles with the same value, told apart by the history set below.
  autpagto(2, 10);
  exec("update autpagto set dshistorico='D''ÁVILA MATERIAIS' where cdautpagto=1");
  exec("update autpagto set dshistorico='OUTRO' where cdautpagto=2");
  const auto h = CP::Gerar({"Relatório", "350 - Sintético Vencimento"}, historico);
  EXPECT_EQ(num("select count(*) from autpagto " + h->sqlwhere), 1);
  // The count says that one title is selected and the maximum says which one: together they prove
  // that it is title 1.
  EXPECT_EQ(num("select max(cdautpagto) from autpagto " + h->sqlwhere), 1);
}


// Dates and options left on controls an earlier node showed: a node takes only
// those it shows.
TEST_F(ConsultaAutpagto, SoOsControlesQueONoMostraEntramNoTexto) {
  const CP::Config sem{};
  // Fills controls that no single node below shows together. `DoNo` returns a copy in which the
  // ones its node does not show are back at their defaults, and `deixada` itself serves all three
  // nodes.
  CP::Selecao deixada;
  deixada.historico = "ALUGUEL";
  deixada.semNota = true;
  deixada.entradai = dia(1);
  deixada.entradaf = dia(31);
  deixada.inicial = dia(10);
  deixada.tipoData = 2;
  deixada.classificar = 3;
  deixada.desc = true;
  const std::vector<std::string> prorrogadas = {"Relatório", "561 - Sintético (Contas Prorrogadas)"};
  const CP::Selecao s = CP::DoNo(prorrogadas, sem, deixada);
  // A cleared option goes back to the value of an untouched selection: empty text, false, no date
  // or zero.
  EXPECT_TRUE(s.historico.empty() && !s.semNota && !s.inicial && s.tipoData == 0 && s.classificar == 0 && !s.desc);
  EXPECT_EQ(s.entradai, deixada.entradai) << "the ranges it shows stay";
  const std::vector<std::string> grafico = {"Relatório", "429 - Gráfico Por Fornecedor"};
  const CP::Selecao g = CP::DoNo(grafico, sem, deixada);
  EXPECT_EQ(g.historico, "ALUGUEL");
  EXPECT_TRUE(g.semNota);
  const std::vector<std::string> posicao = {"Relatório", "558 - Posição das Despesas"};
  // The reverse of the first node: the single date and its type stay, and the ranges go.
  const CP::Selecao p = CP::DoNo(posicao, sem, deixada);
  EXPECT_EQ(p.tipoData, 2);
  EXPECT_EQ(p.inicial, deixada.inicial);
  EXPECT_FALSE(p.entradai) << "no ranges on this node";
}

}  // namespace
}  // namespace orvane::finance::teste
