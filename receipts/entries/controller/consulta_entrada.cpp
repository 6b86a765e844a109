/*
 * Turns a node of the purchase query tree, identified by its caption, into the filters the screen
 * offers, the parameters of a report or the run of a maintenance routine. The caption is the key
 * throughout: a leading number selects a report, and nodes without one are matched by text.
 * CamposDe describes the inputs of a node, and ImpressaoDe and ExecutarFuncao later read the
 * periods and code lists held on the object. Both check the node against the tree before doing
 * anything else. ImpressaoDe assembles its conditions with the Filtro methods, which differ in the
 * tables and dates they restrict.
 */
#include "receipts/entries/controller/consulta_entrada.h"

#include <algorithm>

#include "session/classe/permissao.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/model/entrada.h"

namespace orvane::receipts {

using persistence::TMontarSQL;
using persistence::XRegistro;
using C = TControllerConsultaEntrada;

namespace {

// These two nodes have no number, so the tree list and the comparisons share one constant each; a
// caption that differed between them would no longer be recognised.
const char* const kCompraCentroCusto = "Compra Centro Custo";
const char* const kValorMensal = "Valor Compra Mensal (por Produto)";

// The number a report node starts with; 0 for the nodes without one.
std::int32_t numero(const std::string& no) {
  // Counts the leading digits only, so "372 - Analítico" gives 372 and "Mensal por Produto (Quebra
  // Mês)" gives 0.
  std::size_t i = 0;
  while (i < no.size() && no[i] >= '0' && no[i] <= '9') ++i;
  // Without leading digits there is nothing to parse, and 0 matches none of the report numbers
  // tested here.
  return i == 0 ? 0 : static_cast<std::int32_t>(core::parseInt64(no.substr(0, i)));
}

bool em(std::int32_t n, std::initializer_list<std::int32_t> l) { return std::find(l.begin(), l.end(), n) != l.end(); }

// The prefix must open the caption, so neither "374 - Mensal" nor "Valor Compra Mensal (por
// Produto)" counts as one of the monthly breakdowns.
bool mensal(const std::string& no) { return no.rfind("Mensal por ", 0) == 0; }

// A missing date becomes a default core::Date, so the text is still a quoted literal and a
// "between" built from it keeps both operands.
std::string data(const std::optional<core::Date>& d) { return "'" + core::sqlDate(d.value_or(core::Date())) + "'"; }

}  // namespace

// The captions are also lookup keys. Changing a number or an unnumbered text here means changing
// the tests in NosPodados, CamposDe and ImpressaoDe along with it.
std::vector<std::string> C::Relatorios() {
  return {"372 - Analítico",
          "344 - Analítico Centro Custo",
          "438 - Analítico Centro Custo com Contas a Pagar",
          "139 - Analítico Plano Contas com Contas a Pagar",
          "345 - Analítico Produto por Centro Custo",
          "162 - Curva ABC Quantidade por Fornecedor",
          "164 - Curva ABC Quantidade por Produto",
          "161 - Curva ABC Valor por Fornecedor",
          "285 - Curva ABC Valor por NCM",
          "163 - Curva ABC Valor por Produto",
          kCompraCentroCusto,
          "377 - Crédito ICMS",
          "378 - Crédito IPI",
          "369 - Crédito PIS/COFINS (Grupo)",
          "368 - Crédito PIS/COFINS (Centro Custo)",
          "370 - Crédito PIS/COFINS (Base Cálculo Crédito)",
          "373 - Diário",
          "394 - Imposto Notas Fiscais",
          "374 - Mensal",
          "Mensal por Centro Custo (Quebra Mês)",
          "Mensal por Centro Custo (Quebra Centro Custo)",
          "Mensal por Produto (Quebra Mês)",
          "Mensal por Produto (Quebra Produto)",
          "Mensal por Fornecedor (Quebra Mês)",
          "Mensal por Fornecedor (Quebra Fornecedor)",
          "375 - Sintético",
          "158 - Sintético Notas Serviços Retenção",
          "421 - Sintético Cliente",
          "144 - Sintético Controle de Devolução",
          "278 - Sintético Controle de Devolução Pendente",
          "365 - Sintético Crédito PIS/COFINS",
          "367 - Sintético Crédito PIS/COFINS (Centro Custo)",
          "366 - Sintético Crédito PIS/COFINS (Grupo)",
          "109 - Sintético Lançamento por data com Margem",
          "376 - Sintético Produto",
          kValorMensal};
}

// CamposDe and ExecutarFuncao compare these texts in full, accents and capitals included, so a new
// wording has to be carried to both.
std::vector<std::string> C::Funcoes() {
  return {"Ajustar controle de retorno",
          "Ajustar custo real",
          "Ajustar desconto/outras despesas/icms substituição tributária",
          "Ajustar Quantidade de Devolução",
          "Baixar Estoque",
          "Configurar Situação Tributária",
          "Importar o campo espécie do XML para a compra",
          "Recalcular base PIS e COFINS"};
}

std::vector<std::string> C::Nos() {
  // Reports come first and functions after them. The list returned by Funcoes lives until the loop
  // ends, which is why its strings can be moved out.
  std::vector<std::string> nos = Relatorios();
  for (std::string& f : Funcoes()) nos.push_back(std::move(f));
  return nos;
}

// Returns the nodes to take out of the tree, not those that stay. Only reports are considered, so
// the functions remain whatever the regime or the use of cost centres.
std::vector<std::string> C::NosPodados(std::int32_t cdtpregime, bool cntcusto) {
  std::vector<std::string> fora;
  for (const std::string& no : Relatorios()) {
    const std::int32_t n = numero(no);
    // The regime is tested first and the cost centre in the else, so 367 and 368, which are in
    // both groups, are listed once. With regime 4 and no cost centres they still go, through the
    // second test.
    if (cdtpregime != 4 && em(n, {369, 368, 370, 365, 367, 366})) fora.push_back(no);
    else if (!cntcusto && (em(n, {344, 438, 139, 345, 368, 367}) || no == kCompraCentroCusto ||
                           no == "Mensal por Centro Custo (Quebra Centro Custo)" ||
                           no == "Mensal por Centro Custo (Quebra Mês)"))
      fora.push_back(no);
  }
  return fora;
}

C::Campos C::CamposDe(const std::string& no, bool cntcusto) {
  const std::string forn = "Fornecedor", cli = "Cliente", tipo = "Tipo Compra", prod = "Produto", grupo = "Grupo",
                    cfop = "CFOP", tpprod = "Tipo Produto", cc = "Centro Custo", emp = "Empresa";
  const std::vector<std::string> ambos{"emissao", "entrada"}, emissao{"emissao"}, entrada{"entrada"};
  // Adds the cost centre tab at the end, and only where cost centres are in use; the other tabs
  // keep their order.
  auto comCc = [&](std::vector<std::string> a) {
    if (cntcusto) a.push_back(cc);
    return a;
  };
  const std::int32_t n = numero(no);
  Campos c;
  // Assumes the node can be run; only the final else, reached by a caption no branch knows, takes
  // this back.
  c.gerar = true;
  if (n == 158) {
    c.pares = ambos;
    c.abas = {forn, tipo, cfop, cli};
  } else if (em(n, {372, 344, 438, 139, 373, 374, 375, 376, 421, 144, 278, 369, 368, 345, 365, 109, 366, 367, 394,
                    370}) ||
             no == kCompraCentroCusto) {
    c.pares = ambos;
    c.abas = comCc({forn, prod, tipo, grupo, tpprod, cfop, cli});
    // Of the nodes sharing this branch, only the cost centre purchase report asks for a
    // periodicity, which ImpressaoDe uses to choose among three reports.
    c.periodicidade = no == kCompraCentroCusto;
  } else if (em(n, {161, 162, 163, 285, 164})) {
    c.pares = entrada;
    c.abas = {forn, emp, prod, tipo, grupo, tpprod, cfop};
  } else if (em(n, {377, 378})) {
    // No tabs here, in step with ImpressaoDe, which restricts 377 and 378 by issue period and the
    // object's own company alone.
    c.pares = emissao;
  } else if (mensal(no)) {
    c.pares = emissao;
    c.abas = comCc({forn, prod, grupo, cli});
  } else if (no == kValorMensal) {
    c.pares = emissao;
    c.abas = comCc({grupo, prod});
  } else if (no == "Ajustar Quantidade de Devolução") {
  } else if (no == "Ajustar controle de retorno" || no == "Ajustar custo real" ||
             no == "Ajustar desconto/outras despesas/icms substituição tributária") {
    // These three routines work on the entry period and those of the next branch on the issue
    // period. ExecutarFuncao picks its dates the same way, so the two must change together. The
    // empty branch above keeps its node runnable without asking for a period.
    c.pares = entrada;
  } else if (no == "Baixar Estoque" || no == "Importar o campo espécie do XML para a compra" ||
             no == "Recalcular base PIS e COFINS" || no == "Configurar Situação Tributária") {
    c.pares = emissao;
  } else {
    c.gerar = false;
  }
  return c;
}

// ---------------------------------------------------------------- WHERE texts

void C::periodosEPartes(std::string& w) const {
  // Appends to the condition already in w, so callers put their own opening part first. The entry
  // date is held in entrada.dtsaida, despite the column's name.
  XRegistro::InsercaoDataSQl(dtemissaoi, dtemissaof, w, "entrada.dtemissao", 0);
  XRegistro::InsercaoDataSQl(dtentradai, dtentradaf, w, "entrada.dtsaida", 0);
  TMontarSQL::lista(listas.cdempresa, "entrada", "cdempresa", w, 0);
  TMontarSQL::lista(listas.cdtpentrada, "entrada", "cdtpentrada", w, 0);
  TMontarSQL::lista(listas.cdfornecedor, "entrada", "cdfornecedor", w, 0);
  TMontarSQL::lista(listas.cdcliente, "entrada", "cdcliente", w, 0);
}

// The conditions name entrada, itentrada and produto, so a report query that receives this text
// needs all three tables when the matching lists are filled.
std::string C::FiltroCompra() const {
  // The object's company applies only while none is chosen. With companies chosen the text starts
  // empty and periodosEPartes adds their list instead.
  std::string w = listas.cdempresa.empty() ? "where entrada.cdempresa=" + core::formatInt(cdempresa) + " " : "";
  if (boretencao) w = XRegistro::getsqlwhereand(0, w) + " entrada.vlretencao>0 ";
  periodosEPartes(w);
  TMontarSQL::lista(listas.cdgrupo, "produto", "cdgrupo", w, 0);
  TMontarSQL::lista(listas.cdtpproduto, "produto", "cdtpproduto", w, 0);
  TMontarSQL::lista(listas.cdcfop, "itentrada", "cdcfop", w, 0);
  TMontarSQL::lista(listas.cdproduto, "itentrada", "cdproduto", w, 0, boprodutoinversa);
  TMontarSQL::lista(listas.cdcntcusto, "itentrada", "cdcntcusto", w, 0);
  TMontarSQL::lista(listas.cdplconta, "itentrada", "cdplconta", w, 0);
  return w;
}

// Restricts by entry date alone, since CamposDe offers no issue period for the ranking nodes; an
// issue date on the object has no effect here.
std::string C::FiltroRanking() const {
  // No company chosen: the session's, like the purchases' own condition (the
  // curves would otherwise rank the purchases of every company of the base).
  std::string w = listas.cdempresa.empty() ? "where entrada.cdempresa=" + core::formatInt(cdempresa) + " " : "";
  TMontarSQL::lista(listas.cdfornecedor, "entrada", "cdfornecedor", w, 0);
  TMontarSQL::lista(listas.cdempresa, "entrada", "cdempresa", w, 0);
  TMontarSQL::lista(listas.cdtpentrada, "entrada", "cdtpentrada", w, 0);
  TMontarSQL::lista(listas.cdproduto, "produto", "cdproduto", w, 0, boprodutoinversa);
  TMontarSQL::lista(listas.cdtpproduto, "produto", "cdtpproduto", w, 0);
  TMontarSQL::lista(listas.cdgrupo, "produto", "cdgrupo", w, 0);
  TMontarSQL::lista(listas.cdcfop, "itentrada", "cdcfop", w, 0);
  XRegistro::InsercaoDataSQl(dtentradai, dtentradaf, w, "entrada.dtsaida", 0);
  return w;
}

// Repeats the period, company and supplier choices on the payables, whose entry date column is
// dtentrada rather than dtsaida. The flag decides whether the cost centre or the account list
// applies, never both.
std::string C::FiltroPagar(bool cntcusto) const {
  // No company chosen: the session's, like the purchases' own condition.
  std::string w = listas.cdempresa.empty() ? "where autpagto.cdempresa=" + core::formatInt(cdempresa) + " " : "";
  XRegistro::InsercaoDataSQl(dtemissaoi, dtemissaof, w, "autpagto.dtemissao", 0);
  XRegistro::InsercaoDataSQl(dtentradai, dtentradaf, w, "autpagto.dtentrada", 0);
  TMontarSQL::lista(listas.cdempresa, "autpagto", "cdempresa", w, 0);
  TMontarSQL::lista(listas.cdfornecedor, "autpagto", "cdfornecedor", w, 0);
  if (cntcusto)
    TMontarSQL::lista(listas.cdcntcusto, "autpagto", "cdcntcusto", w, 0);
  else
    TMontarSQL::lista(listas.cdplconta, "autpagto", "cdplconta", w, 0);
  return w;
}

// Takes the CFOP from the header, unlike FiltroCompra, which tests it on the items, so this text
// names no table besides entrada.
std::string C::FiltroServico() const {
  std::string w = listas.cdempresa.empty() ? "where entrada.cdempresa=" + core::formatInt(cdempresa) + " " : "";
  periodosEPartes(w);
  TMontarSQL::lista(listas.cdcfop, "entrada", "cdcfop", w, 0);
  return w;
}

// ---------------------------------------------------------------- reports

C::Impressao C::ImpressaoDe(const std::string& no) const {
  app::ConferirNoDaArvore(kForm, no);
  persistence::ConferirEmpresas(listas.cdempresa);
  Impressao p;
  const std::int32_t n = numero(no);
  // Both issue dates are required before the monthly branch below, which dereferences them; the
  // other reports accept missing dates.
  if (mensal(no)) {
    if (!dtemissaoi) throw core::ValidationError("Data de emissão inicial é um campo obrigatório.");
    if (!dtemissaof) throw core::ValidationError("Data de emissão final é um campo obrigatório.");
  }
  if (mensal(no)) {
    // "Mensal por <entidade> (Quebra <Mês or the entity>)".
    const bool cc = no.find("Centro Custo (") != std::string::npos, forn = no.find("Fornecedor (") != std::string::npos;
    p.mensal = cc ? "cntcusto" : forn ? "fornecedor" : "produto";
    p.caption = cc ? "Centro Custo" : forn ? "Fornecedor" : "Produto";
    p.porEntidade = no.find("(Quebra Mês)") == std::string::npos;
    p.dti = *dtemissaoi;
    p.dtf = *dtemissaof;
    return p;
  }
  if (no == kValorMensal) {
    p.referencia = true;
    p.dti = dtemissaoi.value_or(core::Date());
    p.dtf = dtemissaof.value_or(core::Date());
    return p;
  }
  if (no == kCompraCentroCusto) {
    static const std::int32_t kReport[] = {300, 302, 301};
    static const std::int32_t kMeses[] = {6, 4, 3};
    static const char* const kNome[] = {"Semestral", "Quadrimestral", "Trimestral"};
    // The index is used without a range check, so periodicidade has to convert to 0, 1 or 2, in
    // the order of the three arrays above.
    const int i = static_cast<int>(periodicidade);
    p.cdreport = kReport[i];
    // Here sqlwhere2 carries a title such as "Compra Centro Custo Quadrimestral", not a condition
    // as it does for 438 and 139.
    p.sqlwhere2 = no + " " + kNome[i];
    p.sqlwhere = FiltroCompra();
    p.dti = dtemissaoi.value_or(core::Date());
    p.dtf = dtemissaof.value_or(core::Date());
    // Packs two choices into one integer: the units digit is the number of months and the rest is
    // por. Four months with por at 2 gives 4 + 20 = 24.
    p.vlinteger = kMeses[i] + 10 * por;
    return p;
  }
  // For the remaining nodes the caption's number is itself the report code.
  p.cdreport = n;
  if (em(n, {161, 162, 163, 285, 164}))
    p.sqlwhere = FiltroRanking();
  else if (n == 438 || n == 139) {
    p.sqlwhere = FiltroCompra();
    // 438 filters the payables by cost centre and 139 by account, while the purchases side uses
    // the same filter for both.
    p.sqlwhere2 = FiltroPagar(n == 438);
  } else if (n == 158)
    p.sqlwhere = FiltroServico();
  else if (n == 377 || n == 378)
    p.sqlwhere = "between " + data(dtemissaoi) + " and " + data(dtemissaof) +
                 " and empresa.cdempresa=" + core::formatInt(cdempresa) + " ";
  else
    p.sqlwhere = FiltroCompra();
  return p;
}

// ---------------------------------------------------------------- functions

std::optional<std::string> C::ExecutarFuncao(const std::string& no) {
  // The check comes before the dispatch, so a node it refuses with an exception changes no data.
  app::ConferirNoDaArvore(kForm, no);
  const core::Date emi = dtemissaoi.value_or(core::Date()), emf = dtemissaof.value_or(core::Date());
  const core::Date eni = dtentradai.value_or(core::Date()), enf = dtentradaf.value_or(core::Date());
  // Gives the closing message only when the routine returned true; otherwise the caller gets no
  // text. Each routine that takes a period receives the final date before the initial one.
  auto se = [](bool ok, std::string msg) { return ok ? std::optional<std::string>(std::move(msg)) : std::nullopt; };
  if (no == "Importar o campo espécie do XML para a compra")
    return se(TModelEntrada::AjustarDsEspecia(emf, emi), "Importação concluída!");
  if (no == "Baixar Estoque") {
    TControllerEntrada::BaixarProdutoData(qtdiasaidaestoquelivroproducao, emf, emi);
    return std::nullopt;
  }
  if (no == "Configurar Situação Tributária") {
    TModelEntrada::setst(emf, emi);
    return std::nullopt;
  }
  // Takes no dates, only the company, and answers with the adjusted count even when it is zero.
  if (no == "Ajustar Quantidade de Devolução")
    return "Ajustado(s) " + core::formatInt(TModelItentrada::AjustarQtSaida(cdempresa)) + " itens.";
  if (no == "Ajustar controle de retorno")
    return se(TModelEntrada::AjustarControleRetorno(enf, eni), "Controle de Retorno ajustado.");
  if (no == "Recalcular base PIS e COFINS")
    return se(TRecalculoEntradaBasePISCOFINS::Calcular(emf, emi), "Processo finalizado.");
  if (no == "Ajustar desconto/outras despesas/icms substituição tributária")
    return se(TModelEntrada::AjustarDesconto(enf, eni), "Desconto Ajustado.");
  if (no == "Ajustar custo real") return se(TModelEntrada::AjustarCustoReal(enf, eni), "Custo real Ajustado.");
  throw core::ValidationError("A função \"" + no + "\" não existe.");
}

}  // namespace orvane::receipts
