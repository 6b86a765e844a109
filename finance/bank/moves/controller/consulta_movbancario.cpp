/*
 * Offers a tree of finance reports, functions and exports, and turns the chosen node and filters
 * into a report request, an accounting process or an export key. Nodes are known by their text: a
 * report's leading digits are its number, while functions and exports are compared word for word.
 * Flags of the company decide which leaves and filter tabs appear. The path from root to node
 * selects the filters, and the same path, with the person's selection, goes to the method that
 * serves its root. Reports and exports are only described here; functions run at once.
 */
#include "finance/bank/moves/controller/consulta_movbancario.h"

#include <algorithm>
#include <set>

#include "accounting/apportionment/controller/rateio.h"
#include "accounting/indicators/model/hindicadorfinanceiro.h"
#include "accounting/spreads/controller/baixabaixa.h"
#include "accounting/spreads/controller/baixacaixa.h"
#include "session/classe/permissao.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using persistence::session;
using persistence::TMontarSQL;
using persistence::XRegistro;
using Config = TControllerConsultaMovBancario::Config;
using Filtros = TControllerConsultaMovBancario::Filtros;
using No = TControllerConsultaMovBancario::No;
using Pedido = TControllerConsultaMovBancario::Pedido;
using Selecao = TControllerConsultaMovBancario::Selecao;

namespace {

// The digits before " - " become the report code of the request, so changing them selects another
// report. The whole text is also what the node check receives.
const std::vector<std::string> kCentroCusto = {
    "568 - Centro Custo - Razão por Data de Baixa", "660 - Centro Custo - Razão por Data de Emissão",
    "192 - Centro Custo - Razão por Data de Emissão por Funcionário",
    "195 - Centro Custo - Razão por Data de Emissão por Funcionário",
    "661 - Centro Custo - Razão por Data de Vencimento"};
const std::vector<std::string> kFluxo = {"410 - Fluxo de Caixa", "280 - Fluxo de Caixa Previsto",
                                         "475 - Fluxo de Caixa Previsto com Saldo do Dia",
                                         "431 - Fluxo de Caixa Realizado", "230 - Fluxo de Caixa Extrato Previsto",
                                         "418 - Fluxo de Caixa Saldo Previsto"};
// Leading zeros are part of the text only: "080 - Regime de Baixa - Balancete" is report 80
// wherever numbers are compared.
const std::vector<std::string> kDre = {
    "080 - Regime de Baixa - Balancete",        "081 - Regime de Baixa - DRE",
    "082 - Regime de Baixa - DRE Analítico",    "079 - Regime de Caixa - Balancete",
    "077 - Regime de Caixa - DRE",              "078 - Regime de Caixa - DRE Analítico",
    "076 - Regime de Competência - Balancete",  "094 - Regime de Competência - Balancete + DRE",
    "074 - Regime de Competência - DRE",        "075 - Regime de Competência - DRE Analítico"};
const std::vector<std::string> kPlano = {
    "515 - Plano Contas - Razão por Data de Baixa",
    "129 - Plano Contas - Razão por Data de Baixa Valor Líquido",
    "514 - Plano Contas - Razão por Data de Emissão",
    "193 - Plano Contas - Razão por Data de Emissão por Funcionário",
    "194 - Plano Contas - Razão por Data de Emissão por Funcionário",
    "071 - Plano Contas - Razão por Data de Vencimento"};
const std::vector<std::string> kPlanoCentro = {"556 - Plano Contas X Centro Custo por Baixa",
                                               "555 - Plano Contas X Centro Custo por Emissão",
                                               "557 - Plano Contas X Centro Custo por Vencimento"};
// These texts are repeated literally in FiltrosDoNo and ExecutarFuncao; a wording changed here
// alone leaves the node without its action.
const std::vector<std::string> kFuncoes = {"Excluir Plano Contas Repetido", "Gerar registros de regime de baixa",
                                           "Gerar registros de regime de caixa",
                                           "Gerar registros de regime de competência", "Gerar Indicador Financeiro"};
const std::vector<std::string> kExportar = {"Movimentação Financeira Alterdata", "Movimentação Financeira Mastermaq"};
// Must match the group names given in Arvore. Leaves under these four groups share the same ledger
// filters; "Fluxo de Caixa" is left out because its leaves are filtered by report number.
const std::set<std::string> kGruposLivro = {"Centro Custo", "DRE", "Plano de Contas", "Plano Contas X Centro Custo"};

std::vector<No> folhasCm(const std::vector<std::string>& textos) {
  std::vector<No> r;
  for (const std::string& t : textos) r.push_back({t, {}});
  return r;
}

bool umDeCm(std::int32_t n, std::initializer_list<int> lista) {
  return std::find(lista.begin(), lista.end(), n) != lista.end();
}

std::string empresaCm() { return core::formatInt(session().cdempresa()); }
std::string juntarCm(const std::vector<std::string>& v) { return core::join(v, "\n"); }

// The main range on a column, as the date pickers give it.
void periodoCm(std::string& w, const std::string& coluna, const std::optional<core::Date>& i,
               const std::optional<core::Date>& f) {
  XRegistro::InsercaoDataSQl(i, f, w, coluna, 0);
}

// The ledgers over a regime table: only titles when asked, the period, then the lists.
std::string livroCm(const std::string& t, const Selecao& s, bool porVencimento) {
  // The name in t qualifies every column, so the report's query must expose the table under that
  // same name.
  std::string w = "where " + t + ".cdempresa=" + empresaCm();
  // A row counts as a title when it has a receivable or a payable code. The outer parentheses keep
  // the "or" inside the company condition; without them, rows of other companies with a payable
  // would match.
  if (s.somenteTitulos)
    w += " and ((" + t + ".cDDUPLICATA IS NOT NULL) or (" + t + ".cDAUTPAGTO IS NOT NULL)) ";
  periodoCm(w, t + ".dtbaixa", s.dti, s.dtf);
  // Only the order of the conditions differs between the two branches; the five lists and their
  // inverse flags are the same. A new filter has to go into both.
  if (porVencimento) {
    TMontarSQL::lista(s.cntcustos, t, "cdcntcusto", w, 0);
    TMontarSQL::lista(s.plcontas, t, "cdplconta", w, 0);
    TMontarSQL::lista(s.fornecedores, t, "cdfornecedor", w, 0, s.fornecedorInverso);
    TMontarSQL::lista(s.clientes, t, "cdcliente", w, 0, s.clienteInverso);
    TMontarSQL::lista(s.funcionarios, t, "cdfuncionario", w, 0);
    return w;
  }
  TMontarSQL::lista(s.plcontas, t, "cdplconta", w, 0);
  TMontarSQL::lista(s.cntcustos, t, "cdcntcusto", w, 0);
  TMontarSQL::lista(s.funcionarios, t, "cdfuncionario", w, 0);
  TMontarSQL::lista(s.clientes, t, "cdcliente", w, 0, s.clienteInverso);
  TMontarSQL::lista(s.fornecedores, t, "cdfornecedor", w, 0, s.fornecedorInverso);
  return w;
}

// The company's daily indicators for the range.
bool indicadorFinanceiroCm(const core::Date& i, const core::Date& f) {
  // Adds the session's company and reduces the call to two dates, so that it fits the same
  // function pointer as the regime processes in ExecutarFuncao.
  return accounting::TModelHIndicadorFinanceiro::Executar({session().cdempresa(), i, f});
}

}  // namespace

Config TControllerConsultaMovBancario::LerConfig() {
  // A column name cannot be a bound parameter, so it is joined into the text and must stay a
  // literal from this method. After trimming, only "S" counts as true; a blank or "N" is false.
  auto flag = [](const char* c) {
    return core::trimBlanks(persistence::TGetSQL::getStr(std::string("select ") + c + " from empresa where cdempresa=:e",
                                                         {{"e", session().cdempresa()}})) == "S";
  };
  Config c;
  c.bocntcusto = flag("bocntcusto");
  c.boplconta = flag("boplconta");
  c.boplcontarateiofuncionario = flag("boplcontarateiofuncionario");
  return c;
}

// Collects the numbers to hide first, then builds the groups without them. A group stays in the
// tree even when all its leaves are hidden: without boplconta, "DRE" has no children.
std::vector<No> TControllerConsultaMovBancario::Arvore(const Config& c) {
  std::set<int> fora;
  if (!c.bocntcusto) {
    fora.insert({660, 661});
    // The two employee reports stay visible if either flag is on, so apportionment by employee is
    // enough to offer them without cost centres.
    if (!c.boplcontarateiofuncionario) fora.insert({192, 195});
  }
  if (!c.boplconta) {
    // Written without the leading zeros of the texts, since Relatorio returns plain integers. In
    // C++ a literal 071 would be octal, that is 57, and would not hide report 71.
    fora.insert({80, 81, 82, 79, 77, 78, 76, 94, 74, 75, 514, 515, 129, 71});
    if (!c.boplcontarateiofuncionario) fora.insert({193, 194});
  }
  // Reads the hidden set by reference, so the set must be complete before the first group is
  // built. Leaves added outside a group are not filtered.
  auto grupo = [&](const char* nome, const std::vector<std::string>& itens) {
    No g{nome, {}};
    for (const std::string& t : itens)
      if (fora.count(Relatorio(t)) == 0) g.filhos.push_back({t, {}});
    return g;
  };
  No rel{"Relatório", {}};
  for (const char* t : {"305 - Adiantamento Cliente - Saldo Diário", "570 - Analítico",
                        "155 - Analítico Adiantamento Cliente", "137 - Analítico Adiantamento Fornecedor"})
    rel.filhos.push_back({t, {}});
  rel.filhos.push_back(grupo("Centro Custo", kCentroCusto));
  for (const char* t : {"397 - Cheques Emitidos", "571 - Cheques Emitidos Analítico",
                        "222 - Consulta Demonstrativo Fluxo de Caixa", "223 - Consulta DRE", "572 - Diário",
                        "159 - Diário Liquidez Corrente", "160 - Diário Liquidez Seca", "551 - Diário Movimentação",
                        "411 - Diário Saldo Conta"})
    rel.filhos.push_back({t, {}});
  rel.filhos.push_back(grupo("Fluxo de Caixa", kFluxo));
  for (const char* t : {"545 - Gráfico de Receita x Despesas Regime de Caixa",
                        "546 - Gráfico de Receita x Despesas Regime de Competência", "026 - Mensal",
                        "277 - Mensal por Movimentação"})
    rel.filhos.push_back({t, {}});
  rel.filhos.push_back(grupo("DRE", kDre));
  rel.filhos.push_back(grupo("Plano de Contas", kPlano));
  rel.filhos.push_back(grupo("Plano Contas X Centro Custo", kPlanoCentro));
  for (const char* t : {"307 - Posição de Saldo de Adiantamento de Cliente", "499 - Saldo Conta", "027 - Sintético",
                        "552 - Sintético Adiantamento Cliente", "554 - Sintético Adiantamento Fornecedor"})
    rel.filhos.push_back({t, {}});
  // The three root texts are what the other methods compare with the first element of a path.
  return {rel, {"Função", folhasCm(kFuncoes)}, {"Exportar", folhasCm(kExportar)}};
}

// With all three flags on nothing is hidden, so the result does not depend on the company's
// settings.
std::vector<std::string> TControllerConsultaMovBancario::Nos() {
  return app::FolhasDaArvore(Arvore(Config{true, true, true}));
}

// "026 - Mensal" gives 26; "Excluir Plano Contas Repetido" has no leading digits and gives 0,
// which callers read as "not a report".
std::int32_t TControllerConsultaMovBancario::Relatorio(const std::string& no) {
  std::size_t i = 0;
  while (i < no.size() && no[i] >= '0' && no[i] <= '9') ++i;
  // When the text is digits only, i equals its length; compare accepts that position and finds an
  // empty rest, so the answer is 0 and nothing is thrown.
  if (i == 0 || no.compare(i, 3, " - ") != 0) return 0;
  return static_cast<std::int32_t>(core::parseInt64(no.substr(0, i)));
}

// A path of one element is a root and gets no filters. Two elements are a group or a direct leaf,
// three a leaf inside a group.
Filtros TControllerConsultaMovBancario::FiltrosDoNo(const std::vector<std::string>& caminho, const Config& c) {
  Filtros f;
  if (caminho.size() < 2) return f;
  const std::string& raiz = caminho.front();
  const std::string& no = caminho.back();
  const bool folhaDeGrupo = caminho.size() == 3;
  // Drops the chart of accounts and cost centre tabs when the company does not use them. Report
  // 223 with both flags off keeps "empresa", "cliente" and "fornecedor".
  auto abas = [&](std::initializer_list<const char*> l) {
    for (const char* a : l) {
      const std::string s = a;
      if ((s == "plconta" && !c.boplconta) || (s == "cntcusto" && !c.bocntcusto)) continue;
      f.abas.push_back(s);
    }
  };
  if (raiz == "Função") {
    // The rebuilds and indicators of the accounting subsystem.
    f.data = no != "Excluir Plano Contas Repetido";
    // A function added to the tree must be listed here too, otherwise gerar stays false for it.
    f.gerar = no == "Excluir Plano Contas Repetido" || no == "Gerar registros de regime de baixa" || no == "Gerar registros de regime de caixa" ||
              no == "Gerar registros de regime de competência" || no == "Gerar Indicador Financeiro";
    return f;
  }
  if (raiz == "Exportar") {
    f.data = true;
    f.gerar = true;
    abas({"empresa", "conta", "movimentacao"});
    return f;
  }
  if (caminho.size() == 2 && kGruposLivro.count(no) + (no == "Fluxo de Caixa") > 0) return f;  // a group node
  const std::int32_t n = Relatorio(no);
  if (n == 0) return f;
  f.gerar = true;
  // The period applies to every numbered report and the branches below only add to it. The empty
  // branch is deliberate in effect: 305, 307, 159, 160, 431, 545 and 546 stop there with the
  // period alone.
  f.data = true;
  // Has to come before the tests by number, because it goes by the group: "081 - Regime de Baixa -
  // DRE" under "DRE" gets the five ledger tabs without its number being listed.
  if (folhaDeGrupo && kGruposLivro.count(caminho[1])) {
    abas({"plconta", "cntcusto", "cliente", "fornecedor", "funcionario"});
    f.somenteTitulos = true;
  } else if (umDeCm(n, {305, 307, 159, 160, 431, 545, 546})) {
  } else if (umDeCm(n, {570, 572, 551, 26, 277, 27})) {
    abas({"conta", "movimentacao"});
  } else if (umDeCm(n, {397, 571})) {
    f.conciliado = true;
    abas({"conta"});
  } else if (n == 411) {
    abas({"conta"});
  } else if (umDeCm(n, {410, 418, 230, 475, 280})) {
    abas({"empresa"});
  } else if (n == 499) {
    // The balance is taken as of a single day; Gerar uses the first date and clears the last.
    f.somentePrimeira = true;
  } else if (n == 222) {
    f.vencimento = f.natureza = true;
    abas({"plconta", "cntcusto", "conta", "empresa", "cliente", "fornecedor"});
  } else if (n == 223) {
    f.entrada = true;
    abas({"plconta", "cntcusto", "empresa", "cliente", "fornecedor"});
  } else if (umDeCm(n, {552, 155})) {
    abas({"stadntcliente", "cliente"});
  } else if (umDeCm(n, {554, 137})) {
    abas({"fornecedor", "stadntfornecedor"});
  }
  return f;
}

// True means that a function was recognised and called; the process's own result is not passed on.
// False means that the path is not a known function, and nothing has run.
bool TControllerConsultaMovBancario::ExecutarFuncao(const std::vector<std::string>& caminho, const Selecao& s) {
  if (caminho.size() < 2 || caminho.front() != "Função") return false;
  using Processo = bool (*)(const core::Date&, const core::Date&);
  const std::string& no = caminho.back();
  // Handled before the date checks because this deletion takes no period: it works on the whole
  // company.
  if (no == "Excluir Plano Contas Repetido") {
    app::ConferirNoDaArvore(kForm, no);
    accounting::ExcluirRateioRepetido(persistence::session().confire(), persistence::session().cdempresa());
    persistence::session().interaction().inform("Plano Contas Excluídos!");
    return true;
  }
  // The candidates share one signature, from first to last date. An unknown text ends as a null
  // pointer, which must be tested before the call.
  const Processo p = no == "Gerar registros de regime de baixa"           ? &accounting::TControllerBaixabaixa::Executar
                     : no == "Gerar registros de regime de caixa"         ? &accounting::TControllerBaixaCaixa::Executar
                     : no == "Gerar registros de regime de competência" ? &accounting::TControllerBaixaCompetencia::Executar
                     : no == "Gerar Indicador Financeiro"                 ? &indicadorFinanceiroCm
                                                                          : nullptr;
  if (!p) return false;
  // Its result is not used, so the check can stop the action only by throwing; it must stay ahead
  // of the call that changes data.
  app::ConferirNoDaArvore(kForm, no);
  // Both tests must precede the call below, which dereferences the dates: reading an empty
  // optional is undefined behaviour.
  if (!s.dti) throw core::ValidationError("Data de início é um campo obrigatório.", "edtdti");
  if (!s.dtf) throw core::ValidationError("Data final é um campo obrigatório.", "edtdtf");
  p(*s.dti, *s.dtf);
  return true;
}

// Returns only the key of the export, after checking the node and both dates; the caller does the
// exporting. Empty for a path that is not a leaf directly under "Exportar".
std::optional<std::string> TControllerConsultaMovBancario::Exportacao(const std::vector<std::string>& caminho,
                                                                      const Selecao& s) {
  if (caminho.size() != 2 || caminho.front() != "Exportar") return std::nullopt;
  const std::string& no = caminho.back();
  app::ConferirNoDaArvore(kForm, no);
  if (!s.dti) throw core::ValidationError("Data de início é um campo obrigatório.", "edtdti");
  if (!s.dtf) throw core::ValidationError("Data final é um campo obrigatório.", "edtdtf");
  // Every text but the first gives "mastermaq", so a third export would need its own case here.
  return no == "Movimentação Financeira Alterdata" ? "alterdata" : "mastermaq";
}

// Each branch fills the request in one of two ways: a where clause over the table named in tabela,
// or separate parameters with porParametro set. Empty when the path is not a numbered report.
std::optional<Pedido> TControllerConsultaMovBancario::Gerar(const std::vector<std::string>& caminho, const Selecao& s) {
  if (caminho.size() < 2 || caminho.front() != "Relatório") return std::nullopt;
  const std::int32_t n = Relatorio(caminho.back());
  if (n == 0) return std::nullopt;
  app::ConferirNoDaArvore(kForm, caminho.back());
  // The chosen companies are checked before any branch copies them into the request.
  persistence::ConferirEmpresas(s.empresas);
  Pedido p;
  p.cdreport = n;
  p.dssaida = s.csv ? "csv" : "";
  const std::string e = empresaCm();
  // One code per line; with none chosen, the session's company stands in.
  const std::string empresas = s.empresas.empty() ? e : juntarCm(s.empresas);
  // A missing date becomes a default core::Date here, whereas the where clauses receive the
  // optional itself.
  auto param = [&] {
    p.porParametro = true;
    p.dti = s.dti.value_or(core::Date());
    p.dtf = s.dtf.value_or(core::Date());
  };

  // The table follows the regime of the ledger. For company 3 with only titles, report 515 starts
  // "where baixabaixa.cdempresa=3 and ((baixabaixa.cDDUPLICATA IS NOT NULL) or ...", then come the
  // period and the lists.
  if (umDeCm(n, {556, 568, 515, 129})) {
    p.tabela = "baixabaixa";
    p.sqlwhere = livroCm(p.tabela, s, false);
  } else if (umDeCm(n, {555, 514, 660, 192, 195, 193, 194})) {
    p.tabela = "baixacompetencia";
    p.sqlwhere = livroCm(p.tabela, s, false);
  } else if (umDeCm(n, {71, 661})) {
    p.tabela = "baixacaixa";
    p.sqlwhere = livroCm(p.tabela, s, false);
  } else if (n == 557) {
    // By the range the screen shows ("Data"), in the order of its own lists.
    p.tabela = "baixacaixa";
    p.sqlwhere = livroCm(p.tabela, s, true);
  } else if (umDeCm(n, {570, 572, 551, 26, 277, 27})) {
    p.tabela = "movbancario";
    std::string w = "where movbancario.cdempresa=" + e;
    periodoCm(w, "movbancario.dtemissao", s.dti, s.dtf);
    TMontarSQL::lista(s.contas, "movbancario", "cdconta", w, 0);
    TMontarSQL::lista(s.movimentacoes, "movbancario", "cdmovimentacao", w, 0);
    p.sqlwhere = w;
  } else if (n == 397) {
    p.tabela = "movbancario";
    // The blank at the end keeps the "and" of the reconciled condition apart from the 7 when the
    // period adds no text.
    std::string w = "where movbancario.cdempresa=" + e + " and MOVBANCARIO.CDMOVIMENTACAO=7 ";
    periodoCm(w, "movbancario.dtemissao", s.dti, s.dtf);
    // There is no "both" choice: an unmarked filter selects the moves with 'N', not all of them.
    w += s.conciliado ? "and movbancario.boconciliado='S' " : "and movbancario.boconciliado='N' ";
    TMontarSQL::lista(s.contas, "conta", "cdconta", w, 0);
    p.sqlwhere = w;
  } else if (n == 571) {
    p.tabela = "movimentacao";
    // The clause mixes three names, movimentacao, movbancario and conta, so the report's query
    // must join them all, although tabela names only the first.
    std::string w = " WHERE movimentacao.cdempresa=" + e + " and MOVBANCARIO.CDMOVIMENTACAO=7 and movbancario.boconciliado=" +
                    (s.conciliado ? " 'S' " : " 'N' ");
    periodoCm(w, "movbancario.dtemissao", s.dti, s.dtf);
    TMontarSQL::lista(s.contas, "conta", "cdconta", w, 0);
    p.sqlwhere = w;
  } else if (umDeCm(n, {159, 160})) {
    p.tabela = "hindicadorfinanceiro";
    std::string w = "where hindicadorfinanceiro.cdempresa=" + e;
    periodoCm(w, "hindicadorfinanceiro.dtsaldo", s.dti, s.dtf);
    p.sqlwhere = w;
  } else if (n == 411) {
    // The company's own accounts only.
    p.tabela = "hcontasaldo";
    std::string w = "where hcontasaldo.cdempresa=" + e;
    periodoCm(w, "hcontasaldo.dthcontasaldo", s.dti, s.dtf);
    TMontarSQL::lista(s.contas, "hcontasaldo", "cdconta", w, 0);
    p.sqlwhere = w;
  } else if (n == 545 || n == 546) {
    p.tabela = "t";
    std::string w = "WHERE t.cdempresa=" + e;
    // The two charts differ only in the date they go by: 545 uses the extended due date, 546 the
    // issue date.
    periodoCm(w, n == 545 ? "t.dtprorrogacao" : "t.dtemissao", s.dti, s.dtf);
    p.sqlwhere = w;
  } else if (umDeCm(n, {552, 155, 554, 137})) {
    const bool cli = n == 552 || n == 155;
    p.tabela = cli ? "adntcliente" : "adntfornecedor";
    std::string w = "where " + p.tabela + ".cdempresa=" + e;
    if (cli) {
      TMontarSQL::lista(s.clientes, p.tabela, "cdcliente", w, 0, s.clienteInverso);
      TMontarSQL::lista(s.stadntcliente, p.tabela, "cdstadntcliente", w, 0);
    } else {
      TMontarSQL::lista(s.fornecedores, p.tabela, "cdfornecedor", w, 0, s.fornecedorInverso);
      TMontarSQL::lista(s.stadntfornecedor, p.tabela, "cdstadntfornecedor", w, 0);
    }
    periodoCm(w, p.tabela + ".dtemissao", s.dti, s.dtf);
    p.sqlwhere = w;
  } else if (n == 305 || n == 307) {
    param();
    // Passes the whole node text, number included, such as "305 - Adiantamento Cliente - Saldo
    // Diário".
    p.sqlwhere2 = caminho.back();
  } else if (umDeCm(n, {410, 418, 230, 475, 280, 431})) {
    param();
    // Despite the field's name this is the list of company codes, one per line, and not a where
    // clause.
    p.sqlwhere = empresas;
  } else if (n == 499) {
    // Must run before the clause is built, since the clause reads p.dti.
    param();
    p.tabela = "c";
    // Picks each account's latest balance up to the chosen day. With balances on days 1, 5 and 9
    // and day 7 chosen, the row of day 5 is used; an account with no balance by then gives no row.
    p.sqlwhere = "where c.cdempresa=" + e +
                 " and dthcontasaldo=(select max(dthcontasaldo) from hcontasaldo h1 where h1.cdempresa=c.cdempresa "
                 "and h1.cdconta=c.cdconta and dthcontasaldo<=" +
                 core::quoteSql(core::sqlDate(p.dti)) + ") ";
    p.dtf = {};
  } else if (umDeCm(n, {80, 81, 82, 77, 78, 76, 94, 74, 75, 79})) {
    // These are the only reports here that refuse to go on without both dates.
    if (!s.dti) throw core::ValidationError("Data de início é um campo obrigatório.", "edtdti");
    if (!s.dtf) throw core::ValidationError("Data final é um campo obrigatório.", "edtdtf");
    param();
    p.cdplconta = juntarCm(s.plcontas);
    p.cdcntcusto = juntarCm(s.cntcustos);
    // Report 79 gets accounts and cost centres but leaves the customer and supplier lists empty.
    if (n != 79) {
      p.cdcliente = juntarCm(s.clientes);
      p.cdfornecedor = juntarCm(s.fornecedores);
    }
    p.boautpagtoduplicata = s.somenteTitulos;
  } else if (n == 222 || n == 223) {
    // Does not use the shared period fields. The screen's main period becomes the settlement range
    // in 222 and the issue range in 223, each with a second range beside it: due dates in 222,
    // entry dates in 223.
    p.porParametro = true;
    p.acdnatureza = s.natureza;
    if (n == 222) {
      p.adtvencimentoi = s.vencimentoi.value_or(core::Date());
      p.adtvencimentof = s.vencimentof.value_or(core::Date());
      p.adtbaixai = s.dti.value_or(core::Date());
      p.adtbaixaf = s.dtf.value_or(core::Date());
      p.cdconta = juntarCm(s.contas);
    } else {
      p.adtemissaoi = s.dti.value_or(core::Date());
      p.adtemissaof = s.dtf.value_or(core::Date());
      p.adtentradai = s.entradai.value_or(core::Date());
      p.adtentradaf = s.entradaf.value_or(core::Date());
    }
    p.cdempresa = empresas;
    p.cdcliente = juntarCm(s.clientes);
    p.cdfornecedor = juntarCm(s.fornecedores);
    p.cdcntcusto = juntarCm(s.cntcustos);
    p.cdplconta = juntarCm(s.plcontas);
  } else {
    // A numbered leaf added to the tree without a branch above ends here and yields no request.
    return std::nullopt;
  }
  return p;
}

}  // namespace orvane::finance
