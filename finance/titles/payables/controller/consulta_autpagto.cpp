/*
 * Turns the node picked in the report tree into a report request. The number taken from the node's
 * caption drives two parallel choices: FiltrosDoNo decides which controls apply, and Gerar decides
 * which conditions go into the WHERE text. DoNo sits between them and clears selections the node
 * does not show. The function node takes a separate path through ExecutarFuncao. Nothing is kept
 * between calls, so a new report needs its caption in Arvore and its number in both FiltrosDoNo
 * and Gerar.
 */
#include "finance/titles/payables/controller/consulta_autpagto.h"

#include <algorithm>

#include "session/classe/permissao.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/receivables/controller/condicoes_relatorio.h"
#include "finance/titles/payables/model/autpagto.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using persistence::session;
using C = TControllerConsultaAutpagto;

namespace {

const char* const kAjuste = "Ajuste de Baixa";
const char* const kGrafico522 = "522 - Gráfico Por Centro Custo";
const char* const kMensal522 = "522 - Mensal Centro Custo";

bool umDeCp(std::int32_t n, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), n) != l.end(); }

// An absent date would be quoted as a default Date, so Gerar checks that the date is present
// before calling this.
std::string dataCp(const std::optional<core::Date>& d) { return core::quoteSql(core::sqlDate(d.value_or(core::Date()))); }


// The history begins with the typed text, taken as a literal.
void historicoCp(CondicoesRelatorio& k, const C::Selecao& s) {
  if (!s.historico.empty()) k.add("autpagto.dshistorico starting with " + core::quoteSql(s.historico));
}
void semNotaCp(CondicoesRelatorio& k, const C::Selecao& s) {
  if (s.semNota) k.add("autpagto.cdentrada is null");
}
// The like '%' test matches any value except null, so choosing a person type also leaves out
// suppliers whose CPF or CNPJ is null. Any value other than 1 or 2 adds no condition.
void pessoaCp(CondicoesRelatorio& k, const C::Selecao& s) {
  if (s.pessoa == 1) {
    k.add("fornecedor.tppessoa='F'");
    k.add("fornecedor.nucpf like '%'");
  } else if (s.pessoa == 2) {
    k.add("fornecedor.tppessoa='J'");
    k.add("fornecedor.nucnpj like '%'");
  }
}

// Conditions shared by most reports. The caller names the settlement date column, since some
// reports filter on the date of each settlement and others on the date held by the title. The due
// date range tests dtprorrogacao, so a postponed title is found by its new date.
CondicoesRelatorio despCp(const C::Selecao& s, const std::string& baixa) {
  CondicoesRelatorio k;
  k.periodo(s.emissaoi, s.emissaof, "autpagto.dtemissao");
  k.periodo(s.entradai, s.entradaf, "autpagto.dtentrada");
  k.periodo(s.baixai, s.baixaf, baixa);
  k.periodo(s.vencimentoi, s.vencimentof, "autpagto.dtprorrogacao");
  historicoCp(k, s);
  semNotaCp(k, s);
  k.lista(s.fornecedores, "autpagto", "cdfornecedor", s.inversa);
  k.lista(s.stautpagtos, "autpagto", "cdstautpagto");
  k.lista(s.tpcobrancas, "autpagto", "cdtpcobranca");
  k.lista(s.cntcustos, "autpagto", "cdcntcusto");
  k.lista(s.plcontas, "autpagto", "cdplconta");
  k.empresas(s.empresas, "autpagto");
  pessoaCp(k, s);
  return k;
}

// Indexed by the position chosen in ItensClassificar, so both lists must keep the same order: item
// 5, "Valor", sorts by autpagto.vlautpagto.
const char* const kOrdem342[] = {"autpagto.cdautpagto",    "autpagto.DTEMISSAO",  "autpagto.dtvencimento",
                                  "autpagto.dtprorrogacao", "autpagto.dtbaixa",    "autpagto.vlautpagto",
                                  "autpagto.cdfornecedor",  "fornecedor.nmfornecedor"};
// Same positions as above, but item 0 sorts by supplier instead of by title code; Gerar adds the
// title code as the last key.
const char* const kOrdem507[] = {"cdfornecedor",           "autpagto.dtemissao", "autpagto.dtvencimento",
                                  "autpagto.dtprorrogacao", "autpagto.dtbaixa",   "autpagto.vlautpagto",
                                  "cdfornecedor",           "fornecedor.nmfornecedor"};

// Keeps the index inside the eight-entry sort arrays: -1 becomes 0 and 9 becomes 7.
int itemCp(const C::Selecao& s) { return std::clamp(s.classificar, 0, 7); }

// The numbers follow the order of TiposData. "Vencimento" reads the extended due date, and an
// unknown number falls back to the issue date.
std::string colunaCp(int tipo) {
  switch (tipo) {
    case 1: return "dtprorrogacao";
    case 2: return "dtbaixa";
    case 3: return "dtentrada";
    default: return "dtemissao";
  }
}

}  // namespace

C::Config C::LerConfig() {
  // The column name is joined into the SQL because an identifier cannot be a bound parameter; both
  // names passed are literals from this function. Only "S" turns an option on.
  auto flag = [](const char* c) {
    return core::trimBlanks(persistence::TGetSQL::getStr(std::string("select ") + c + " from empresa where cdempresa=:e",
                                                         {{"e", session().cdempresa()}})) == "S";
  };
  return {flag("bocntcusto"), flag("boplconta")};
}

// A caption is more than display text: the report number is taken from it, and Gerar hands the
// whole caption to the rights check. Rewording one therefore changes the name under which rights
// are looked up. Two captions carry the number 522, so that number alone cannot tell them apart.
std::vector<C::No> C::Arvore() {
  No rel{"Relatório", {}};
  for (const char* t :
       {"182 - Curva ABC Valor por Fornecedor", "655 - Diário Baixa", "353 - Diário Emissão", "654 - Diário Vencimento",
        "523 - Diário Centro Custo", "427 - Gráfico Diário por Data de Emissão",
        "428 - Gráfico Diário por Data de Vencimento", kGrafico522, "429 - Gráfico Por Fornecedor",
        "430 - Gráfico Por Tipo Cobrança", "653 - Mensal Baixa", "651 - Mensal Emissão", "652 - Mensal Vencimento",
        kMensal522, "558 - Posição das Despesas", "560 - Posição das Despesas (total)",
        "559 - Posição das Despesas - Nota Fiscal (total)", "235 - Referência Cruzada - Fornecedor versus Mês",
        "342 - Sintético", "561 - Sintético (Contas Prorrogadas)", "343 - Sintético Baixa (histórico)",
        "349 - Sintético Centro Custo", "507 - Sintético por Fornecedor 2", "350 - Sintético Vencimento",
        "352 - Sintético Histórico", "351 - Sintético Tipo Cobrança"})
    rel.filhos.push_back({t, {}});
  return {rel, {"Função", {{kAjuste, {}}}}};
}

std::int32_t C::Relatorio(const std::string& no) { return NumeroDoRelatorio(no); }

const std::vector<std::string>& C::ItensClassificar() {
  static const std::vector<std::string> v = {"Código",     "Data Emissão", "Data Vencimento",   "Data Prorrogação",
                                             "Data Baixa", "Valor",        "Código Fornecedor", "Nome Fornecedor"};
  return v;
}

const std::vector<std::string>& C::TiposData() {
  static const std::vector<std::string> v = {"Emissão", "Vencimento", "Baixa", "Entrada"};
  return v;
}

std::vector<std::string> C::AbasIniciais(const Config& c) {
  std::vector<std::string> v = {"fornecedor", "stautpagto", "cntcusto", "tpentrada", "tpcobranca", "empresa"};
  // Position 3 puts the chart of accounts tab right after "cntcusto" and before "tpentrada";
  // inserting an earlier tab in the list would shift it.
  if (c.boplconta) v.insert(v.begin() + 3, "plconta");
  return v;
}

C::Filtros C::FiltrosDoNo(const std::vector<std::string>& caminho, const Config& c) {
  Filtros f;
  // A path with only the root is a heading, so everything stays off, including gerar.
  if (caminho.size() < 2) return f;
  const std::string& no = caminho.back();
  f.gerar = true;
  if (caminho.front() == "Função") {
    f.gerar = no == kAjuste;
    f.semAbas = true;
    return f;
  }
  const std::int32_t n = Relatorio(no);
  // Appends to mostrar, so it must run after a branch has assigned that list; the assignment would
  // otherwise wipe what it added.
  auto porConfig = [&] {
    if (c.bocntcusto) f.mostrar.push_back("cntcusto");
    if (c.boplconta) f.mostrar.push_back("plconta");
  };
  auto quatro = [&] { f.emissao = f.vencimento = f.baixa = f.entrada = true; };
  // The 522 nodes are matched by their whole caption before any number is considered, because the
  // chart shows tabs, history and the no-invoice option while the monthly one shows only the date
  // ranges.
  if (no == kGrafico522 || umDeCp(n, {427, 428, 429, 430, 235})) {
    f.mostrar = {"fornecedor", "stautpagto"};
    porConfig();
    f.esconder = {"tpentrada", "tpcobranca"};
    quatro();
    f.semNota = f.historico = true;
  } else if (no == kMensal522 || umDeCp(n, {182, 523, 350, 351, 352, 343, 561, 349, 651, 652, 653})) {
    // Both tab lists stay empty here, which leaves the tabs as the previous node had them.
    quatro();
  } else if (umDeCp(n, {353, 655, 654})) {
    quatro();
    f.historico = true;
  } else if (n == 342) {
    quatro();
    f.mostrar = {"stautpagto", "fornecedor", "empresa", "tpcobranca"};
    porConfig();
    f.historico = f.semNota = f.ordenar = true;
  } else if (n == 507) {
    // No entry date range is offered, in step with Gerar, whose conditions for 507 do not use one.
    f.emissao = f.baixa = f.vencimento = f.ordenar = true;
    f.mostrar = {"fornecedor", "stautpagto", "tpcobranca", "empresa"};
    if (c.boplconta) f.mostrar.push_back("plconta");
  } else if (umDeCp(n, {558, 559, 560})) {
    f.inicial = f.tipoData = true;
    // The status tab is hidden because Gerar fixes the statuses of these reports itself.
    f.esconder = {"stautpagto"};
  } else {
    f.gerar = false;
  }
  return f;
}

// Works on its own copy, so the caller's selection keeps its values for the next node. Moving from
// 342 sorted by item 5 to 427, for example, yields item 0 ascending. The code lists, the person
// type and the inversion flag pass through unchanged.
C::Selecao C::DoNo(const std::vector<std::string>& caminho, const Config& c, Selecao s) {
  const Filtros f = FiltrosDoNo(caminho, c);
  if (!f.emissao) s.emissaoi = s.emissaof = std::nullopt;
  if (!f.vencimento) s.vencimentoi = s.vencimentof = std::nullopt;
  if (!f.baixa) s.baixai = s.baixaf = std::nullopt;
  if (!f.entrada) s.entradai = s.entradaf = std::nullopt;
  if (!f.inicial) s.inicial = std::nullopt;
  if (!f.tipoData) s.tipoData = 0;
  if (!f.historico) s.historico.clear();
  if (!f.semNota) s.semNota = false;
  if (!f.ordenar) {
    s.classificar = 0;
    s.desc = false;
  }
  return s;
}

std::vector<std::string> C::Nos() { return app::FolhasDaArvore(Arvore()); }

// Uses the selection exactly as given and does not call DoNo, so a caller who wants hidden
// controls ignored must pass the result of DoNo.
std::optional<C::Pedido> C::Gerar(const std::vector<std::string>& caminho, const Selecao& s) {
  if (caminho.size() < 2 || caminho.front() != "Relatório") return std::nullopt;
  const std::int32_t n = Relatorio(caminho.back());
  if (n == 0) return std::nullopt;
  // Rights and companies are checked before any condition is built, so a refused request produces
  // no text.
  app::ConferirNoDaArvore(kForm, caminho.back());
  persistence::ConferirEmpresas(s.empresas);
  Pedido p;
  p.cdreport = n;
  const std::string empresa = core::formatInt(session().cdempresa());
  // These two filter by the date of the settlement itself, so a title settled in several parts is
  // matched by each part's own date.
  if (umDeCp(n, {353, 655})) {
    p.sqlwhere = despCp(s, "baixa.dtbaixa").texto();
  } else if (n == 561) {
    CondicoesRelatorio k = despCp(s, "autpagto.dtbaixa");
    // Keeps only titles whose due date was moved; if either date is null the comparison is not
    // true and the title is left out.
    k.add("dtvencimento<>dtprorrogacao");
    p.sqlwhere = k.texto();
  } else if (n == 349) {
    p.sqlwhere = despCp(s, "autpagto.dtbaixa").texto(" ");
  } else if (n == 342) {
    CondicoesRelatorio k = despCp(s, "autpagto.dtbaixa");
    // The entry type belongs to the purchase, so this condition names the entrada table, which the
    // report's own query has to include.
    k.lista(s.tpentradas, "entrada", "cdtpentrada");
    p.sqlwhere = k.texto() + " order by " + kOrdem342[itemCp(s)] + (s.desc ? " desc" : "");
  } else if (n == 507) {
    CondicoesRelatorio k;
    k.periodo(s.emissaoi, s.emissaof, "autpagto.dtemissao");
    k.periodo(s.baixai, s.baixaf, "autpagto.dtbaixa");
    k.periodo(s.vencimentoi, s.vencimentof, "autpagto.dtprorrogacao");
    k.lista(s.fornecedores, "autpagto", "cdfornecedor");
    k.lista(s.stautpagtos, "autpagto", "cdstautpagto");
    k.lista(s.tpcobrancas, "autpagto", "cdtpcobranca");
    k.lista(s.plcontas, "autpagto", "cdplconta");
    k.empresas(s.empresas, "autpagto");
    pessoaCp(k, s);
    // The title code breaks ties and stays ascending even when the main key descends: item 5 with
    // desc ends in "order by autpagto.vlautpagto desc,autpagto.cdautpagto".
    p.sqlwhere = k.texto() + " order by " + kOrdem507[itemCp(s)] + (s.desc ? " desc" : " asc") + ",autpagto.cdautpagto";
  } else if (umDeCp(n, {651, 652, 653})) {
    // The monthly reports are bound to the session's company, so the conditions are built here
    // rather than by despCp, which would add the company list.
    CondicoesRelatorio k;
    k.periodo(s.emissaoi, s.emissaof, "autpagto.dtemissao");
    k.periodo(s.baixai, s.baixaf, n == 651 ? "autpagto.dtbaixa" : "baixa.dtbaixa");
    k.periodo(s.vencimentoi, s.vencimentof, "autpagto.dtprorrogacao");
    k.periodo(s.entradai, s.entradaf, "autpagto.dtentrada");
    historicoCp(k, s);
    semNotaCp(k, s);
    k.lista(s.fornecedores, "autpagto", "cdfornecedor", s.inversa);
    k.lista(s.stautpagtos, "autpagto", "cdstautpagto");
    k.lista(s.tpcobrancas, "autpagto", "cdtpcobranca");
    k.lista(s.cntcustos, "autpagto", "cdcntcusto");
    k.lista(s.plcontas, "autpagto", "cdplconta");
    pessoaCp(k, s);
    p.sqlwhere = k.texto("where autpagto.cdempresa=" + empresa);
  } else if (umDeCp(n, {558, 559, 560})) {
    // Must come before the date is quoted and before it is dereferenced for 559.
    if (!s.inicial) throw core::ValidationError("Data é um campo obrigatório.", "edtinicial");
    const std::string d = dataCp(s.inicial);
    CondicoesRelatorio k;
    historicoCp(k, s);
    semNotaCp(k, s);
    k.lista(s.fornecedores, "autpagto", "cdfornecedor", s.inversa);
    k.lista(s.cntcustos, "autpagto", "cdcntcusto");
    k.lista(s.plcontas, "autpagto", "cdplconta");
    k.empresas(s.empresas, "autpagto");
    k.lista(s.tpcobrancas, "autpagto", "cdtpcobranca");
    pessoaCp(k, s);
    p.parametro = true;
    // Rebuilds what was open on the chosen day. With "Vencimento" and 31 March, a title due 10
    // March and settled 5 April counts, and so does one never settled; one settled on 31 March
    // does not, because the settlement must be later than the day.
    p.sqlwhere = k.texto("where autpagto." + colunaCp(s.tipoData) + "<=" + d + " and (dtbaixa>" + d +
                         " or dtbaixa is null) and cdstautpagto in (1,2,4) ");
    p.sqlwhere2 = d;
    if (n == 559) p.dti = *s.inicial;
  } else if (umDeCp(n, {427, 428, 429, 430, 235, 522, 182, 523, 350, 351, 352, 654, 343})) {
    p.sqlwhere = despCp(s, "autpagto.dtbaixa").texto();
  } else {
    return std::nullopt;
  }
  return p;
}

bool C::ExecutarFuncao(const std::string& no) {
  // Compared first, so any other node returns false without a rights check.
  if (no != kAjuste) return false;
  app::ConferirNoDaArvore(kForm, no);
  TModelAutpagto::AjusteBaixa(0);
  return true;
}

}  // namespace orvane::finance
