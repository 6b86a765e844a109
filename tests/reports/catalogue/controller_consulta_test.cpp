// The report catalogue without its form: the tree by company switches, the
// filters of the nodes, every kind of WHERE text exactly, the date checks,
// the maintenance functions with the scripted person and the spreadsheet of a
// user report read back.
#include <fstream>
#include <iterator>

#include "core/errors.h"
#include "core/text.h"
#include "reports/catalogue/controller/consulta.h"
#include "persistence/sessioncontext.h"
#include "masterdata/customers/view/funcoes_catalogo.h"
#include "reports/catalogue/controller/funcoes.h"
#include "tests/reports/fixture.h"

using namespace orvane;
using namespace orvane::reports;
using reportstest::recusa;
namespace fs = std::filesystem;

namespace {

#include "tests/reports/catalogue/arvore_esperada.inc"

// Columns of empresa that ligar rewrites one by one. A switch missing here would keep whatever
// value the row already had, so a tree compared with an expected text could then depend on
// leftover data. A new switch that hides or shows nodes belongs in this list.
const char* const kChaves[] = {"bocte", "boembarque", "bofornecedor", "bofornecedoriqf", "bofuncionario",
                               "bopontotrabalho", "borhhora", "bolocacao", "boorcamento", "boordcompra",
                               "boordcomprapesagem", "boordproducao", "boordserv", "borequisicao", "botarefa",
                               "borepresentante", "botransportadora", "bosaida", "borpa", "bocliente",
                               "bocodigocontabil", "boveiculo", "bocntcusto"};

// Arguments run year, month, day, so d(2024, 3, 5) is 5 March. The WHERE texts below write the
// same day month first, as '03/05/2024'.
core::Date d(int a, int m, int dia) { return core::Date::fromCivil(a, m, dia); }

// Shared ground of the catalogue tests: it sets the company's switches, renders the tree as text
// and stores user reports. The tests build their own TConsulta, so no filters pass from one to the
// next.
class Catalogo : public reportstest::ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    // Maintenance functions reach the catalogue by registration from other modules. SetUp runs
    // before each test, so this call repeats within one process and has to stand being repeated.
    masterdata::registrarFuncoesCatalogo();
  }
  // Every switch off but those named.
  void ligar(const std::vector<std::string>& chaves) {
    // The loop walks kChaves and not the argument, which is what turns the unnamed switches off. A
    // name passed in that kChaves lacks is dropped without a failure.
    for (const char* c : kChaves) {
      const bool on = std::find(chaves.begin(), chaves.end(), c) != chaves.end();
      // A column name cannot be a bound parameter, so it is joined into the statement from the
      // fixed list; the value is bound.
      exec(std::string("update empresa set ") + c + "=:v where cdempresa=1", {{"v", on ? "S" : "N"}});
    }
    // The session holds its own copy of the company, so the update has no effect on the tree until
    // it is loaded again. A failed ASSERT here leaves this helper only; the calling test goes on.
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  }
  // This includes bocntcusto, so a test that expects lists without the cost-centre tab has to
  // switch it off again afterwards.
  void todas() { ligar(std::vector<std::string>(std::begin(kChaves), std::end(kChaves))); }
  // Loads the tree on each call, so the text reflects the switches and user reports of that
  // moment. A line is the node's level, a bar and its text, such as "0|Exportar para Excel". The
  // method does not hide the namespace arvore, because a name before :: is looked up among
  // namespaces and types only.
  std::string arvore(TConsulta& c) { return core::join(arvore::Linhas(c.CarregarArvore()), "\n"); }
  void relatorioUsuario(std::int32_t cd, std::int32_t status, std::int32_t tipo, const std::string& titulo,
                        const std::string& sql = "select 1 from rdb$database", const std::string& opcoes = "") {
    // Several reports may share a kind, as reports 5 and 7 share kind 4 in the tree test. A plain
    // insert of the kind would collide the second time.
    exec("update or insert into tpreport (cdtpreport, nmtpreport) values (:t, 'TIPO') matching (cdtpreport)",
         {{"t", tipo}});
    // The report is a plain insert, so its code must be new within the test. The default statement
    // reads rdb$database, Firebird's table of one row; it serves the tests that look at the tree
    // without running the report.
    exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, dstitulo, dsrelatorio, dsopcoes) "
         "values (1, :c, :s, :t, :n, :r, :o)",
         {{"c", cd}, {"s", status}, {"t", tipo}, {"n", titulo}, {"r", sql}, {"o", opcoes}});
  }
};

TEST_F(Catalogo, TheTreeFollowsTheCompanySwitches) {
  struct Caso {
    std::vector<std::string> chaves;
    const char* esperada;
  };
  // The three cases take every switch, a single one and a pair. The expected trees are whole texts
  // from the included file, so a node added, renamed or moved in the catalogue needs the same
  // change there.
  const Caso casos[] = {
      {std::vector<std::string>(std::begin(kChaves), std::end(kChaves)), kTodas},
      {{"bofornecedor"}, kFornecedor},
      {{"boorcamento", "boordserv"}, kOrcamentoOrdServ},
  };
  for (const Caso& c : casos) {
    // Writes the whole set of switches again, so no case depends on the one before it.
    ligar(c.chaves);
    TConsulta consulta;
    EXPECT_EQ(arvore(consulta), c.esperada) << core::join(c.chaves, ",");
  }

  // Only a user report of status 1 and kind 4 makes "Exportar para Excel".
  relatorioUsuario(5, 2, 4, "INATIVO");
  // Each of these two reports misses one condition: 5 has kind 4 but status 2, 6 has status 1 but
  // kind 3. Either alone would wrongly bring the branch up if its condition were dropped.
  relatorioUsuario(6, 1, 3, "OUTRO TIPO");
  {
    TConsulta consulta;
    EXPECT_EQ(arvore(consulta).find("Exportar para Excel"), std::string::npos);
  }
  relatorioUsuario(7, 1, 4, "VENDAS DO MES");
  TConsulta consulta;
  // The text searched for spans the line break, so it also proves that the report stands directly
  // under its root. The node's text is the report's code, " - " and its title, and later tests
  // choose the node by exactly that text.
  EXPECT_NE(arvore(consulta).find("0|Exportar para Excel\n1|7 - VENDAS DO MES"), std::string::npos) << arvore(consulta);
}

TEST_F(Catalogo, EachNodeShowsItsPairsAndTabs) {
  todas();
  // todas() has just turned this switch on. Off, it keeps "cntcusto" out of the tab lists below;
  // the end of the test turns it on again to see the tab appear.
  exec("update empresa set bocntcusto='N' where cdempresa=1");
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  TConsulta c;
  c.CarregarArvore();
  using V = std::vector<std::string>;
  // One choice in the tree: the node texts from the root down, then the date pairs and tabs it
  // must show, in order, and whether "Gerar" is enabled.
  struct Caso {
    V caminho;
    V pares;
    V abas;  // the tabs whose tables this database has
    bool gerar;
  };
  const Caso casos[] = {
      {{"Relatório", "Fornecedor", "062 - Lista"}, {"data"}, {"fornecedor", "stfornecedor", "uf", "tpfornecedor"}, true},
      {{"Relatório", "174 - Curva ABC Qtd por Cliente"},
       {"dtemissao"},
       {"cliente", "representante", "condpagto", "tpcobranca", "tporcamento"},
       true},
      {{"Relatório", "Ordem Compra", "229 - Analítico"},
       {"dtemissao", "dtentrega"},
       {"stordcompra", "tpordcompra", "fornecedor", "transportadora", "tpaplicacao", "tpfrete"},
       true},
      {{"Relatório", "Funcionário", "196 - Analítico Hora Extra"}, {"data"}, {"tphoraextra", "tprhhora", "funcionario"}, true},
      {{"Relatório", "Ordem Serviço", "055 - Sintético Quebra"}, {"dtentrada", "dtsaida"}, {"cliente", "representante", "tpordserv", "prioridade", "atendente", "tecnico", "etapa", "tpcliente", "stordserv"},
       true},
      {{"Relatório", "Transportadora", "002 - Lista INSS"}, {}, {}, true},
      {{"Relatório", "Ordem Produção", "261 - Sintético - Lucro"},
       {"dtemissao", "dtentrega", "dtprventrega", "dtemissaosaida"},
       {"cliente", "produto", "stordproducao", "tpordproducao", "ordproducao"},
       true},
      {{"Função", "Cliente", "Importar Cliente de outro CNPJ"}, {}, {"empresa"}, true},
  };
  // One TConsulta serves all the cases, so each choice must replace the filters of the last. "002
  // - Lista INSS" shows this: it expects nothing right after report 055, which has two date pairs
  // and nine tabs.
  for (const Caso& k : casos) {
    const TConsulta::Escolha e = c.Escolher(k.caminho);
    EXPECT_EQ(e.visiveis.pares, k.pares) << k.caminho.back();
    EXPECT_EQ(e.visiveis.abas, k.abas) << k.caminho.back();
    EXPECT_EQ(e.gerar, k.gerar) << k.caminho.back();
  }
  // The sender and recipient tabs of the CT-e filters, the contacts, the states.
  EXPECT_EQ(c.Escolher({"Exportação de Dados", "CSV", "RPA Contábil"}).visiveis.abas,
            (V{"remetente", "destinatario", "itcontcliente", "ufinicio", "uftermino", "municipioinicio",
               "municipiotermino"}));
  // The break combo of report 55 only.
  EXPECT_TRUE(c.Escolher({"Relatório", "Ordem Serviço", "055 - Sintético Quebra"}).visiveis.quebra);
  // Chosen straight after report 055, so the flag has to go back to false and not merely start
  // that way.
  EXPECT_FALSE(c.Escolher({"Relatório", "Ordem Serviço", "338 - Analítico"}).visiveis.quebra);

  // Report 415 takes a single date: the first label is renamed and the second left blank. The next
  // check chooses an ordinary report to see that "Inicial" comes back.
  const TConsulta::Escolha iqf = c.Escolher({"Relatório", "Ordem Compra", "415 - Analítico IQF"});
  EXPECT_EQ(iqf.visiveis.rotuloInicial, "Avaliação IQF");
  EXPECT_EQ(iqf.visiveis.rotuloFinal, "");
  EXPECT_EQ(c.Escolher({"Relatório", "Fornecedor", "062 - Lista"}).visiveis.rotuloInicial, "Inicial");
  EXPECT_EQ(c.Escolher({"Relatório", "Fornecedor", "062 - Lista"}).cabecalho,
            "Consulta \\ Relatório \\ Fornecedor \\ 062 - Lista");

  // An area runs nothing and keeps the filters shown; so does a root, and
  // "Gerar" is off on both.
  const TConsulta::Escolha area = c.Escolher({"Relatório", "Fornecedor"});
  EXPECT_FALSE(area.gerar);
  // The pair "data" is left from report 062, the last report chosen above. Choosing another node
  // in between would change what is expected here.
  EXPECT_EQ(area.visiveis.pares, (V{"data"}));
  EXPECT_FALSE(c.Escolher({"Relatório"}).gerar);
  EXPECT_EQ(c.Escolher({"Relatório"}).cabecalho, "Consulta \\ Relatório");

  // The cost-centre tab follows bocntcusto.
  exec("update empresa set bocntcusto='S' where cdempresa=1");
  // No CarregarArvore follows this reload, yet the tab must appear. Escolher therefore has to look
  // at the switch when the node is chosen and not at a state kept from when the tree was loaded.
  ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
  // For these two nodes only the presence of the tab is checked; the exact list after the loop
  // also fixes its place, first among the tabs of report 196.
  for (const char* no : {"229 - Analítico", "416 - Sintético"}) {
    const V abas = c.Escolher({"Relatório", "Ordem Compra", no}).visiveis.abas;
    EXPECT_NE(std::find(abas.begin(), abas.end(), "cntcusto"), abas.end()) << no;
  }
  EXPECT_EQ(c.Escolher({"Relatório", "Funcionário", "196 - Analítico Hora Extra"}).visiveis.abas,
            (V{"cntcusto", "tphoraextra", "tprhhora", "funcionario"}));
}

TEST_F(Catalogo, EveryWhereTextExactlyEmptyAndFilled) {
  // Code and level differ on purpose: code 2 is level 1.01, while level 2 is code 4. Choosing
  // centre 1 must bring codes 2 and 3, whose levels begin with "1.", and leave 4 out. The expected
  // list "( 1, 1, 2, 3)" holds 1 twice, as the chosen code and again as part of its own branch,
  // which changes nothing in an IN.
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 1, '1', 'ADM')");
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 2, '1.01', 'RH')");
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 3, '1.02', 'TI')");
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 4, '2', 'FABRICA')");
  using L = std::map<std::string, std::vector<std::string>>;
  using D = std::map<std::string, Periodo>;
  const Periodo marco{d(2024, 3, 1), d(2024, 3, 31)};
  // A row gives the name of a WHERE text, the filled lists by their field name, the filled periods
  // by their date pair, and the complete text expected.
  struct Caso {
    const char* nome;
    L listas;
    D datas;
    const char* esperado;
  };
  // Texts are compared to the last blank, so the double blanks between clauses and the one at the
  // end count. Birthdays are compared without their year, as month times 100 plus day: 5 March
  // gives 3*100+5 = 305 and 20 April gives 4*100+20 = 420, hence "between 305 and 420".
  const Caso casos[] = {
      {"WhereOrcamento", {}, {}, "where orcamento.cdempresa=1 "},
      {"WhereOrcamento",
       {{"fcdcliente", {"10", "11"}}},
       {{"dtemissao", marco}},
       "where orcamento.cdempresa=1 and orcamento.dtemissao between '03/01/2024' and '03/31/2024'  and "
       "orcamento.cdcliente in ( 10,  11) "},
      // A start with no end, or the same end: one day.
      {"WhereOrcamento", {}, {{"dtemissao", {d(2024, 3, 5), std::nullopt}}},
       "where orcamento.cdempresa=1 and orcamento.dtemissao between '03/05/2024' and '03/05/2024' "},
      // An end alone adds nothing.
      {"WhereOrcamento", {}, {{"dtemissao", {std::nullopt, d(2024, 3, 5)}}},
       "where orcamento.cdempresa=1 "},
      // Every text starts with the session company; a code list follows with "and".
      {"WhereOrcamentoProduto", {{"fcdproduto", {"7"}}, {"fcdtporcamento", {"2"}}, {"fcdtpcobranca", {"3"}}}, {},
       "where orcamento.cdempresa=1  and orcamento.cdtpcobranca in ( 3)  and itorcamento.cdproduto in ( 7)  and "
       "orcamento.cdtporcamento in ( 2) "},
      // Report 623 continues its definition's own WHERE.
      {"WhereOrdProducaoContinuacao", {{"fcdcliente", {"5"}}}, {}, " and ordproducao.cdempresa=1  and pedido.cdcliente in ( 5) "},
      {"WhereOrdProducaoContinuacao", {}, {{"dtentrega", marco}},
       " and ordproducao.cdempresa=1 and ordproducao.dtentrega between '03/01/2024' and '03/31/2024' "},
      {"WhereEmpresa", {}, {}, "and cdempresa=1"},
      // The ABC curves count the session company's documents only.
      {"WhereOrcamentoCurvaABC", {}, {}, "where orcamento.cdempresa=1 "},
      {"WhereOrdCompraCurvaABC", {{"fcdfornecedor", {"3"}}}, {},
       "where ordcompra.cdempresa=1  and ordcompra.cdfornecedor in ( 3) "},
      {"WhereOrdServCurvaABC", {}, {{"dtentrada", marco}},
       "where ordserv.cdempresa=1 and ordserv.dtentrada between '03/01/2024' and '03/31/2024' "},
      {"WhereFornecedor", {}, {}, "where fornecedor.cdempresa=1 "},
      {"WhereFornecedor", {{"fcdfornecedor", {"3", "4"}}}, {{"data", marco}},
       "where fornecedor.cdempresa=1 and fornecedor.dtcadastro between '03/01/2024' and '03/31/2024'  and "
       "fornecedor.cdfornecedor in ( 3,  4) "},
      // Reports 100, 265, 266 and 440 without an equipment type: no equipment clause in any text.
      {"WhereRecursoApontamento", {{"fcdcliente", {"5"}}}, {}, "where ordproducao.cdempresa=1  and pedido.cdcliente in ( 5) "},
      {"WhereApontamentoTpEquipamento", {}, {}, ""},
      {"WhereRecursoPrevisto", {}, {}, ""},
      {"WhereRecursoApontamento", {{"fcdtpequipamento", {"9"}}}, {},
       "where ordproducao.cdempresa=1 AND (( tpequipamento.cdtpequipamento in ( 9) ) or "
       "( tpequipamentorecurso.cdtpequipamento in ( 9) ))"},
      {"WhereRecursoApontamentoSemTipo", {{"fcdtpequipamento", {"9"}}}, {}, "where ordproducao.cdempresa=1 "},
      {"WhereApontamentoTpEquipamento", {{"fcdtpequipamento", {"9"}}}, {}, " and tpequipamento.cdtpequipamento in ( 9) "},
      // A cost centre brings its sub-levels.
      {"WhereOrdCompra", {{"fcdcntcusto", {"1"}}}, {}, "where ordcompra.cdempresa=1  and itordcompra.cdcntcusto in ( 1, 1, 2, 3) "},
      // Tags and contacts are quoted, apostrophes doubled.
      {"WhereOrdProducaoTag", {{"fdstag", {"A'B", "C"}}}, {}, "where ordproducao.cdempresa=1  and ordproducao.dstag in ( 'A''B' ,  'C' ) "},
      {"WhereCTe", {{"fnmitcontcliente", {"JOÃO"}}}, {},
       "where cte.cdempresa=1  and itcontcliente.nmitcontcliente in ( 'JOÃO' ) "},
      {"WhereApontamentoFuncionario", {{"fcdtphrocorrencia", {"4"}}}, {},
       "where apontamento.cdempresa=1  and tprhocorrencia.cdtprhocorrencia in ( 4) "},
      {"WhereNaoApontamento", {}, {{"dtemissao", marco}},
       "where t.cdempresa=1 and T.dtemissao between '03/01/2024' and '03/31/2024' "},
      {"WherePontoTrabalho", {}, {{"data", marco}},
       "where pontotrabalho.cdempresa=1 and pontotrabalho.dtemissao between '03/01/2024' and '03/31/2024' "},
      {"WhereOrcamentoMensal", {{"fcduf", {"35"}}}, {{"dtemissao", marco}},
       "where orcamento.cdempresa=1 and orcamento.dtemissao between '03/01/2024' and '03/31/2024'  and "
       "cliente.cduf in ( 35) "},
      {"WhereAniversariante", {{"fcdfuncionario", {"8"}}}, {{"dtemissao", {d(2024, 3, 5), d(2024, 4, 20)}}},
       "where f.cdempresa=1 and ((EXTRACT(MONTH FROM f.dtnascimento)*100+EXTRACT(DAY FROM f.dtnascimento)) between "
       "305 and 420)  and F.cdfuncionario in ( 8) "},
      {"WhereIQFGlobal", {{"fcdclfornecedor", {"2"}}}, {{"data", marco}},
       "fornecedor.cdempresa=1 and hclfornecedor.tsavaliacao between '03/01/2024' and '03/31/2024'  and "
       "fornecedor.cdclfornecedor in ( 2) "},
      {"WhereEntregaAtrasada", {}, {},
       "where ORDPRODUCAO.cdempresa=1 and (ORDPRODUCAO.dtentrega IS NOT NULL AND "
       "ORDPRODUCAO.DTPRVENTREGA<ORDPRODUCAO.DTENTREGA) "},
      {"WhereEmAtraso", {{"fcdproduto", {"7"}}}, {},
       "where ORDPRODUCAO.cdempresa=1 and (ORDPRODUCAO.dtentrega IS NULL and STORDPRODUCAO.BOGERARINFO='S' AND "
       "ORDPRODUCAO.dtprventrega<'12/25/2024') "
       " and ordproducao.cdproduto in ( 7) "},
      {"WhereDataEmissao", {}, {{"dtemissao", marco}}, "and dtemissao between '03/01/2024' and '03/31/2024' "},
      {"WhereEquipamento", {{"fcdequipamento", {"1"}}}, {}, "where equipamento.cdempresa=1  and equipamento.cdequipamento in ( 1) "},
      // Overtime by cost centre brings the sub-levels too; the rented equipment stands on the rental's items.
      {"WhereHoraExtra", {{"fcdcntcusto", {"1"}}, {"fcdfuncionario", {"6"}}}, {{"data", marco}},
       "where rhhora.cdempresa=1 and rhhora.dtemissao between '03/01/2024' and '03/31/2024'  and "
       "itrhhora.cdfuncionario in ( 6)  and itrhhora.cdcntcusto in ( 1, 1, 2, 3) "},
      {"WhereLocacao", {{"fcdequipamento", {"4"}}, {"fcdcliente", {"2"}}}, {},
       "where saida.cdempresa=1  and saida.cdcliente in ( 2)  and itlocacao.cdequipamento in ( 4) "},
  };
  for (const Caso& k : casos) {
    // Each row gets a new state, so a list or period from an earlier row cannot add a clause to
    // this one.
    EstadoFiltros e;
    e.cdempresa = 1;
    e.listas = k.listas;
    e.datas = k.datas;
    // Today is supplied by the caller. A fixed day lets WhereEmAtraso be compared exactly, as
    // '12/25/2024', on whatever date the test runs.
    e.hojeBanco = [] { return d(2024, 12, 25); };
    EXPECT_EQ(criterios::Montar(k.nome, e), k.esperado) << k.nome;
  }

  // Report 55: "Seleção inversa" and the break.
  EstadoFiltros os;
  os.cdempresa = 1;
  os.listas["fcdcliente"] = {"7"};
  // The inverse selection puts "not" before the customer clause and leaves the list itself as it
  // is; the second build, with the flag off, shows the same list without it.
  os.clienteinversa = true;
  // The break chooses the first sort column: "Status" sorts by cdstordserv and "Etapa" by cdetapa,
  // with the order's number second in both.
  os.quebra = "Status";
  EXPECT_EQ(criterios::Montar("WhereOrdServQuebra", os),
            "where ordserv.cdempresa=1  and  not ordserv.cdcliente in ( 7)  order by ordserv.cdstordserv,nuordserv");
  os.clienteinversa = false;
  os.quebra = "Etapa";
  EXPECT_EQ(criterios::Montar("WhereOrdServQuebra", os),
            "where ordserv.cdempresa=1  and ordserv.cdcliente in ( 7)  order by ordserv.cdetapa,nuordserv");
  // 347 leaves the product out.
  os.listas["fcdproduto"] = {"3"};
  // The same state goes through both builders, so the missing product clause in the second comes
  // from the builder and not from an empty list. The first check proves that the product was there
  // to be left out.
  EXPECT_NE(criterios::Montar("WhereOrdServ", os).find("itordserv.cdproduto in ( 3)"), std::string::npos);
  EXPECT_EQ(criterios::Montar("WhereOrdServSemProduto", os).find("itordserv"), std::string::npos);

  // Every name of the table builds (no clause of an unknown kind).
  EstadoFiltros vazio;
  vazio.cdempresa = 1;
  // WhereIQFGlobal refuses to build without both dates of this pair, so an entirely empty state
  // would fail the loop for a reason unrelated to unknown clauses.
  vazio.datas["data"] = marco;
  vazio.hojeBanco = [] { return d(2024, 12, 25); };
  // Going through Nomes() covers names that have no row in the table above. This checks only that
  // they build; their text needs a row of its own.
  for (const std::string& n : criterios::Nomes()) EXPECT_NO_THROW(criterios::Montar(n, vazio)) << n;
}

TEST_F(Catalogo, ARefusedEntryNeverReachesTheText) {
  EstadoFiltros e;
  e.cdempresa = 1;
  // Codes enter the IN list without quotes, so each entry has to be checked as a code. The valid
  // 10 comes first to show that one bad entry refuses the whole text, and that the message names
  // the bad one.
  e.listas["fcdcliente"] = {"10", "1) or (1=1"};
  EXPECT_EQ(recusa([&] { criterios::Montar("WhereOrcamento", e); }),
            "Código inválido na aba Cliente: 1) or (1=1.");
  // Assigning the whole map drops the customer list; otherwise its bad entry could be what gets
  // refused here.
  e.listas = {{"fcdfornecedor", {"x"}}};
  EXPECT_EQ(recusa([&] { criterios::Montar("WhereFornecedorIQF", e); }), "Código inválido na aba Fornecedor: x.");
  // A company the person may not work in is refused before it reaches a user report's text.
  e.listas = {{"fcdempresa", {"77"}}};
  std::string sql = " ";
  // ClausulaLista appends to the string it is given. The string starts as one blank and must still
  // be that blank after the refusal, so the check has to come before anything is appended.
  EXPECT_EQ(recusa([&] { criterios::ClausulaLista(e.lista("fcdempresa"), "fcdempresa", "t", "cdempresa", sql, 1, false); }),
            "O usuário não tem acesso à empresa 77.");
  EXPECT_EQ(sql, " ");

  // WhereIQFGlobal asks for both general dates.
  e.listas.clear();
  EXPECT_EQ(recusa([&] { criterios::Montar("WhereIQFGlobal", e); }), "data inicial é um campo obrigatório.");
  // In the other texts a start without an end means a single day; here the same period is refused,
  // because this text requires both ends.
  e.datas["data"] = Periodo{d(2024, 3, 1), std::nullopt};
  EXPECT_EQ(recusa([&] { criterios::Montar("WhereIQFGlobal", e); }), "data final é um campo obrigatório.");
}

TEST_F(Catalogo, TheBasicBasketAsksForOneWholeMonth) {
  TConsulta c;
  std::vector<std::string> focos;
  // The callback receives the name of the control to be focused. Without a form, recording the
  // names is how the test sees which field a refusal points to.
  c.focar = [&](const std::string& controle) { focos.push_back(controle); };
  struct Caso {
    Periodo p;
    const char* mensagem;
    const char* foco;
  };
  // The rows follow the order of the checks, each passing those before it. 1 March to 30 April is
  // a first and a last day, so it gets as far as the month check; 1 March 2024 to 31 March 2025
  // has equal months and fails on the year. The last row is accepted because 2024 is a leap year
  // and February ends on the 29th.
  const Caso casos[] = {
      {{std::nullopt, d(2024, 3, 31)}, "data inicial é um campo obrigatório.", "edtdti"},
      {{d(2024, 3, 1), std::nullopt}, "data final é um campo obrigatório.", "edtdtf"},
      {{d(2024, 3, 2), d(2024, 3, 31)}, "A data inicial deve ser o primeiro dia do mês.", "edtdti"},
      {{d(2024, 3, 1), d(2024, 3, 30)}, "A data final deve ser o último dia do mês.", "edtdtf"},
      {{d(2024, 3, 1), d(2024, 4, 30)}, "Data inicial e data final devem ser do mesmo mês.", "edtdti"},
      {{d(2024, 3, 1), d(2025, 3, 31)}, "Data inicial e data final devem ser do mesmo ano.", "edtdti"},
      {{d(2024, 2, 1), d(2024, 2, 29)}, "", ""},
  };
  for (const Caso& k : casos) {
    focos.clear();
    c.estado.datas["data"] = k.p;
    // recusa gives the message of the refusal, or an empty text when nothing was refused, so the
    // accepted row goes through the same comparison.
    EXPECT_EQ(recusa([&] { c.ValidarCestaBasica(); }), k.mensagem);
    EXPECT_EQ(focos.empty() ? "" : focos.front(), std::string(k.foco)) << k.mensagem;
  }
}

TEST_F(Catalogo, TheGroupAndCostCentreTabsHoldLevelCodes) {
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 12, '3.07', 'LOJA')");
  TConsulta c;
  // The tab hands over levels, while the filter needs codes: "3.07" is looked up and kept as 12.
  // The customer tab already holds codes, so its 4 is kept unchanged. Both are stored under "fcd"
  // plus the tab's name.
  c.DefinirLista("cntcusto", {"3.07", "9.99"});
  c.DefinirLista("cliente", {"4"});
  EXPECT_EQ(c.estado.lista("fcdcntcusto"), (std::vector<std::string>{"12"})) << "an unknown level adds nothing";
  EXPECT_EQ(c.estado.lista("fcdcliente"), (std::vector<std::string>{"4"}));
  c.LimparListas();
  EXPECT_TRUE(c.estado.lista("fcdcliente").empty());
}

// ---- functions

class Funcoes : public Catalogo {
 protected:
  void SetUp() override {
    Catalogo::SetUp();
    // The switches must be on before CarregarArvore at the end of this method, since the tree
    // leaves out the nodes of the switches that are off.
    todas();
    // The copy between companies checks this login, so the tests of its other refusals need it set
    // to get that far.
    sessao->usuario.usulogin = "ADMINISTRADOR";
    exec("insert into empresa (cdempresa, nmempresa) values (2, 'FILIAL')");
    // The administrator works in company 2 as well.
    exec("insert into usuarioempresa (cdusuario, cdempresa, dsskin) values (:u, 2, 'Standard')",
         {{"u", persistence::session().cdusuario()}});
    consulta.CarregarArvore();
  }
  TConsulta consulta;
  // Node texts from the root down; they have to match the tree's texts, accents included.
  const TConsulta::Caminho importar{"Função", "Cliente", "Importar Cliente de outro CNPJ"};
};

TEST_F(Funcoes, TheCompanyCopyNeedsExactlyOneOtherCompany) {
  std::vector<std::string> focos;
  consulta.focar = [&](const std::string& c) { focos.push_back(c); };
  EXPECT_EQ(recusa([&] { consulta.Gerar(importar); }), "É obrigatório o preenchimento da empresa.");
  EXPECT_EQ(focos, (std::vector<std::string>{"empresa"}));
  // The list holds the session's own company as well, yet the message is about the number of
  // companies: the count is checked before which company it is.
  consulta.DefinirLista("empresa", {"1", "2"});
  EXPECT_EQ(recusa([&] { consulta.Gerar(importar); }), "Deve preencher somente uma empresa.");
  consulta.DefinirLista("empresa", {"1"});
  EXPECT_EQ(recusa([&] { consulta.Gerar(importar); }), "A empresa deve ser outra que a empresa logada.");
  consulta.DefinirLista("empresa", {"3"});
  EXPECT_EQ(recusa([&] { consulta.Gerar(importar); }), "Empresa 3 inexistente.");
  // These refusals need no scripted answer. If the question came first, a person could confirm a
  // copy that is then turned down.
  EXPECT_TRUE(person.messages().empty()) << "refused before the question";
}

TEST_F(Funcoes, CustomersAreCopiedFromCompanyTwoAfterAYes) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, nucnpj, tppessoa) values (2, 50, 'CLIENTE DA FILIAL', "
       "'11222333000181', 'J')");
  consulta.DefinirLista("empresa", {"2"});
  const std::int64_t antes = getInt("select count(*) from cliente where cdempresa=1");
  // Answers are scripted before the action that asks for them, one for each question. The No run
  // comes first so that its count can be compared with the untouched one.
  person.answer(core::ButtonNo);
  consulta.Gerar(importar);
  EXPECT_EQ(getInt("select count(*) from cliente where cdempresa=1"), antes) << "a No changes nothing";
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].kind, core::MessageKind::Confirmation);

  person.answer(core::ButtonYes);
  consulta.Gerar(importar);
  // Looks for the copy by name, so the test does not fix the code the customer receives in company
  // 1.
  EXPECT_EQ(getInt("select count(*) from cliente where cdempresa=1 and nmcliente='CLIENTE DA FILIAL'"), 1);

  // Only the administrator copies.
  sessao->usuario.usulogin = "MARIA";
  EXPECT_NE(recusa([&] { consulta.Gerar(importar); }).find("Somente o administrador"), std::string::npos);
}

TEST_F(Funcoes, TheShortCodeRenumbersTheSuppliersOfItsArea) {
  // The supplier's code is a number of 14 digits. Two counts then tell renumbering from deletion:
  // the old code must be gone while the name is still there once.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 11222333000181, 'LONGO')");
  person.answer(core::ButtonYes);
  consulta.Gerar({"Função", "Fornecedor", "Gerar código reduzido"});
  EXPECT_EQ(getInt("select count(*) from fornecedor where cdempresa=1 and cdfornecedor=11222333000181"), 0);
  EXPECT_EQ(getInt("select count(*) from fornecedor where cdempresa=1 and nmfornecedor='LONGO'"), 1);
  // The carriers' routine (registered by the carrier screens) runs in its own area only.
  EXPECT_TRUE(funcoes::disponivel("Transportadora", "Gerar código reduzido"));
  // The carrier gets the same long code as the supplier had, so a routine working on the wrong
  // table would show in the counts below.
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 11222333000181, "
       "'LONGA')");
  person.answer(core::ButtonYes);
  consulta.Gerar({"Função", "Transportadora", "Gerar código reduzido"});
  EXPECT_EQ(getInt("select count(*) from transportadora where cdempresa=1 and cdtransportadora=11222333000181"), 0);
  EXPECT_EQ(getInt("select count(*) from transportadora where cdempresa=1 and nmtransportadora='LONGA'"), 1);
  EXPECT_EQ(getInt("select count(*) from fornecedor where cdempresa=1 and nmfornecedor='LONGO'"), 1);
}

TEST_F(Funcoes, TheBankAccountImportTellsItsEndOnce) {
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, nuagencia) values (1, 5, 'CONTA', '1234')");
  person.answer(core::ButtonYes);
  consulta.Gerar({"Função", "Fornecedor", "Importar Conta"});
  EXPECT_EQ(getInt("select count(*) from itfornecedorconta where cdempresa=1 and cdfornecedor=5"), 1);
  int fim = 0;
  // Each comparison adds 0 or 1, so fim is the number of messages with exactly this text, and a
  // second announcement would make it 2.
  for (const auto& m : person.messages()) fim += m.text == "Importação Concluída!";
  EXPECT_EQ(fim, 1);
}

TEST_F(Funcoes, TheCarriersAccountCodeIsAppliedAndToldOnce) {
  // Written after SetUp loaded the company and not loaded again, so the routine must find the
  // current value and not the one from that earlier load.
  exec("update empresa set nucntcontabiltransportadora='2.1.1.05' where cdempresa=1");
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora) values (1, 5, 'UMA')");
  person.answer(core::ButtonYes);
  consulta.Gerar({"Função", "Transportadora", funcoes::kAplicarCodigoContabil});
  EXPECT_EQ(getStr("select nucntcontabil from transportadora where cdempresa=1 and cdtransportadora=5"), "2.1.1.05");
  int fim = 0;
  for (const auto& m : person.messages()) fim += m.text == "Aplicado código contábil.";
  EXPECT_EQ(fim, 1);
}

TEST_F(Funcoes, EachRunRecordsItsUses) {
  const std::int64_t antes = getInt("select count(*) from zvaction");
  // Even a refused question counts as use: the run answered with No must still add both records.
  person.answer(core::ButtonNo);
  consulta.Gerar({"Função", "Fornecedor", "Importar Conta"});
  EXPECT_EQ(getInt("select count(*) from zvaction"), antes + 2) << "the function step and the report step";
  consulta.Gerar({"Importação de Dados", "Excel", "Cliente"});
  // Compared with the first count and not with the last one: two records from the function plus
  // one from the import item make three.
  EXPECT_EQ(getInt("select count(*) from zvaction"), antes + 3) << "the import item once, nothing imported";
  EXPECT_EQ(getInt("select count(*) from zvaction z join formaction a on a.cdformaction=z.cdformaction "
                   "where a.nmformaction='EXCEL/CLIENTE'"),
            1);
}

TEST_F(Funcoes, TheBreakOfReport55GoesToTheSession) {
  consulta.estado.quebra = "Status";
  // No service order here: the print form refuses, after the break was stored.
  EXPECT_EQ(recusa([&] { consulta.Gerar({"Relatório", "Ordem Serviço", "055 - Sintético Quebra"}); }),
            "Não existem Registros para este Relatório.");
  // The break's field is kept with its quotes as part of the value. It has to be stored before
  // printing starts, since the refusal for lack of records ends the run.
  EXPECT_EQ(sessao->qreportvfieldquebra, "'nmstordserv'");
}

TEST_F(Funcoes, TheMonthlyQuotationReportsAndTheBasketCheckTheirDatesFirst) {
  const TConsulta::Caminho mensal{"Relatório", "Orçamento", "085 - Mensal por Produto (Quebra Mês)"};
  EXPECT_EQ(recusa([&] { consulta.Gerar(mensal); }), "Data emissão inicial deve ser preenchida.");
  // A start alone would mean one day in the ordinary texts; the monthly reports ask for both ends.
  consulta.estado.datas["dtemissao"] = Periodo{d(2024, 3, 1), std::nullopt};
  EXPECT_EQ(recusa([&] { consulta.Gerar(mensal); }), "Data emissao final deve ser preenchida.");
  consulta.estado.datas["dtemissao"] = Periodo{d(2024, 3, 1), d(2024, 3, 31)};
  // Then printed: the shipped definition runs and finds no quotation in that month.
  EXPECT_EQ(recusa([&] { consulta.Gerar(mensal); }).rfind("Não existem Registros para este Relatório.", 0), 0u);
  // The emission dates filled above do not help here: the basket reads the pair "data", which this
  // test never sets.
  EXPECT_EQ(recusa([&] { consulta.Gerar({"Relatório", "Funcionário", "001 - Lista de Cesta Básica"}); }),
            "data inicial é um campo obrigatório.");
}

TEST_F(Funcoes, TheRpaNodesWriteTheirReportAsCsv) {
  cliente(10, "ANA");
  // The CT-e condition starts with the company of "cte": the customers stand in for them.
  definir(105, "select nmcliente from cliente cte :where order by cdcliente", "band title T\n");
  // Scripted answer to the file dialog. It serves one export; the second one below finds no path,
  // which counts as cancelling.
  person.answerPath(pasta / "rpa.csv");
  const std::int64_t antes = getInt("select count(*) from zvaction");
  consulta.Gerar({"Exportação de Dados", "CSV", "RPA Contábil"});
  EXPECT_EQ(person.messages().back().text, "Exportação concluída.");
  EXPECT_NE(reportstest::run("cat '" + (pasta / "rpa.csv").string() + "'").find("ANA"), std::string::npos);
  EXPECT_EQ(getInt("select count(*) from zvaction"), antes + 2);
  // The file dialog cancelled: no message.
  const std::size_t mensagens = person.messages().size();
  consulta.Gerar({"Exportação de Dados", "CSV", "RPA Pessoa Jurídica"});
  EXPECT_EQ(person.messages().size(), mensagens);
}

// ---- the spreadsheet of a user report

std::string celulas(const fs::path& arquivo) {
  // Reads the workbook back with Python's standard library alone, an xlsx being a zip of XML
  // files. It prints the sheet names, then for each cell of the first sheet its reference, type
  // and value. A cell without a type attribute is printed as "date" if it has a style and as "n"
  // if not, so giving plain numbers a style would change the expected texts.
  const std::string py =
      "import sys, zipfile, re\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "print(re.findall(r'<sheet name=\"([^\"]+)\"', z.read('xl/workbook.xml').decode()))\n"
      "for c in re.findall(r'<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(.*?)</c>', z.read('xl/worksheets/sheet1.xml').decode()):\n"
      "    t = re.search(r't=\"(\\w+)\"', c[1])\n"
      "    v = re.search(r'<(?:v|t)[^>]*>(.*?)</(?:v|t)>', c[2])\n"
      "    print(c[0], t.group(1) if t else ('date' if ' s=' in ' ' + c[1] else 'n'), v.group(1) if v else '')\n";
  const fs::path script = arquivo.parent_path() / "ler.py";
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before Python starts.
  std::ofstream(script) << py;
  return reportstest::run("python3 '" + script.string() + "' '" + arquivo.string() + "'");
}

TEST_F(Catalogo, AUserReportGoesToTheSheetExportar) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, dtcadastro) values (1, 10, 'ANA', '2024-03-05')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, dtcadastro) values (1, 11, 'BRUNO', '2024-03-06')");
  // The options name one column per line. "c.cdcliente" becomes the customer tab and "c.dtemissao"
  // a date pair, and the alias in them is the one the WHERE text uses. The :where mark in the
  // statement is where that text goes.
  relatorioUsuario(7, 1, 4, "CLIENTES",
                   "select c.cdcliente, c.nmcliente, c.dtcadastro, cast(12.5 as numeric(18,4)) as vltotal "
                   "from cliente c :where order by c.cdcliente",
                   "c.cdcliente\r\nc.dtemissao");
  TConsulta c;
  c.CarregarArvore();
  const TConsulta::Escolha e = c.Escolher({"Exportar para Excel", "7 - CLIENTES"});
  EXPECT_TRUE(e.gerar);
  EXPECT_EQ(e.visiveis.abas, (std::vector<std::string>{"cliente"})) << "a cd column shows its tab";
  EXPECT_EQ(e.visiveis.pares, (std::vector<std::string>{"dtemissao"}));
  // With nothing filled the mark is replaced by a single blank, which leaves a statement without
  // WHERE.
  EXPECT_EQ(c.WhereReportUser(c.freportuser[0]), " ");

  // The desktop's opener is a program on the PATH that notes what it opens.
  const fs::path bin = pasta / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" >> '" << (pasta / "abertos").string() << "'\n";
  // The program is found through the PATH only if it may be executed.
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // Copied into a string before setenv, because the pointer getenv returned may no longer hold the
  // old value afterwards.
  const std::string path = std::getenv("PATH");
  // Placed in front of the old PATH, so this program is found before a real opener, while python3
  // and cat are still found.
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

  c.DefinirLista("cliente", {"10", "11"});
  EXPECT_EQ(c.WhereReportUser(c.freportuser[0]), "  where c.cdcliente in ( 10,  11) ");
  const fs::path arquivo = c.ExportarPlanilha(c.freportuser[0]);
  EXPECT_EQ(person.messages().back().text, "Dados Exportados");
  // Dates are stored as day numbers: 5 March 2024 is 45356 and the next day 45357. The
  // numeric(18,4) value is written as 12.5, without trailing zeros, and headers are the column
  // names in capitals.
  EXPECT_EQ(celulas(arquivo),
            "['exportar']\n"
            "A1 inlineStr CDCLIENTE\nB1 inlineStr NMCLIENTE\nC1 inlineStr DTCADASTRO\nD1 inlineStr VLTOTAL\n"
            "A2 n 10\nB2 inlineStr ANA\nC2 date 45356\nD2 n 12.5\n"
            "A3 n 11\nB3 inlineStr BRUNO\nC3 date 45357\nD3 n 12.5\n");
  // The opener runs on its own: wait (long enough for a loaded machine) until its
  // line is written whole, not only until the file exists.
  const auto abertos = [&] {
    std::ifstream in(pasta / "abertos");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // Waits at most 1000 times 20 ms, about 20 seconds, and reads the file afresh each time. The
  // line break is written last, so it marks a complete line.
  for (int i = 0; i < 1000 && (abertos().empty() || abertos().back() != '\n'); ++i) usleep(20000);
  EXPECT_EQ(reportstest::run("cat '" + (pasta / "abertos").string() + "'"), arquivo.string() + "\n");

  // "Gerar" on the user report's node runs the same export.
  person.clear();
  // Exports again, and the substitute opener is still in front of the PATH; this is why the PATH
  // is restored only after the last export that succeeds.
  c.Gerar({"Exportar para Excel", "7 - CLIENTES"});
  EXPECT_EQ(person.messages().back().text, "Dados Exportados");

  // No rows: the header only, and the message all the same.
  c.DefinirLista("cliente", {"99"});
  EXPECT_EQ(celulas(c.ExportarPlanilha(c.freportuser[0])),
            "['exportar']\n"
            "A1 inlineStr CDCLIENTE\nB1 inlineStr NMCLIENTE\nC1 inlineStr DTCADASTRO\nD1 inlineStr VLTOTAL\n");
  EXPECT_EQ(person.messages().back().text, "Dados Exportados");
  // The environment belongs to the whole process, so later tests would inherit the changed PATH. A
  // fatal check added before this line could skip it.
  setenv("PATH", path.c_str(), 1);

  // A stored statement that is not a query is refused before the database sees it.
  exec("update reportuser set dsrelatorio='delete from cliente' where cdreportuser=7");
  // freportuser holds the reports as they were when the tree was loaded. Without this call the
  // export would still use the old statement and the refusal would not be tested.
  c.CarregarArvore();
  EXPECT_NE(recusa([&] { c.ExportarPlanilha(c.freportuser[0]); }), "");
  // A message alone would not prove that nothing ran, so the two customers are counted as well.
  EXPECT_EQ(getInt("select count(*) from cliente where cdempresa=1 and cdcliente in (10, 11)"), 2);
}

}  // namespace
