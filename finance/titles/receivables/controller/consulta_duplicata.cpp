/*
 * Turns a leaf of the receivables report tree and the screen's selection into a report number with
 * its WHERE and ORDER BY text, or into updates of the titles. Captions are the keys: reports are
 * told apart by their leading number, functions by their full text, so Arvore, FiltrosDoNo, Gerar
 * and ExecutarFuncao have to agree on them. FiltrosDoNo decides which filters a leaf offers and
 * DoNo empties the rest of the selection. Gerar and the functions do not call DoNo, so they act on
 * the selection exactly as they receive it.
 */
#include "finance/titles/receivables/controller/consulta_duplicata.h"

#include <algorithm>
#include <utility>

#include "session/classe/permissao.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/receivables/controller/condicoes_relatorio.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/retornasql.h"
#include "core/interaction.h"
#include "finance/titles/receivables/model/duplicata.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::finance {

namespace db = platform::db;
using persistence::session;
using C = TControllerConsultaDuplicata;

namespace {

// These captions are both the text of the tree leaves and the keys compared in FiltrosDoNo and
// ExecutarFuncao. Sharing the constants keeps a changed wording from breaking the match.
const char* const kFuncMora = "Aplicar configuração de Mora Diária Cadastro Empresa";
const char* const kFuncMulta = "Aplicar configuração de Multa do Cadastro Empresa";
const char* const kFuncCorrigir = "Corrigir nosso número";
const char* const kFuncDigito = "Remover dígito de nosso número";

// Every tab, in the order the screen shows them.
const std::vector<std::string> kAbas = {"cliente", "stduplicata", "representante", "tpcobranca", "uf", "stcliente",
                                        "plconta", "tpcliente", "tpfaturamento", "empresa", "produto"};

bool umDeCd(std::int32_t n, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), n) != l.end(); }

// A missing date becomes the quoted default Date instead of an error, so reports that depend on
// the date call exigirCd first.
std::string dataCd(const std::optional<core::Date>& d) { return core::quoteSql(core::sqlDate(d.value_or(core::Date()))); }

std::string empresaCd() { return core::formatInt(session().cdempresa()); }


// The lists every general text carries, in its order.
void listasGeraisCd(CondicoesRelatorio& c, const C::Selecao& s) {
  // The conditions on faturamento and cliente name tables other than duplicata, so the statement
  // that receives this text must join them whenever those lists are filled. An empty company list
  // still adds a condition, the session's company.
  c.lista(s.representantes, "duplicata", "cdrepresentante");
  c.clientes(s.clientes, "duplicata", "cdcliente");
  c.empresas(s.empresas, "duplicata");
  c.lista(s.stduplicatas, "duplicata", "cdstduplicata");
  c.lista(s.tpcobrancas, "duplicata", "cdtpcobranca");
  c.lista(s.plcontas, "duplicata", "cdplconta");
  c.lista(s.tpfaturamentos, "faturamento", "cdtpfaturamento");
  c.lista(s.stclientes, "cliente", "cdstcliente");
  c.lista(s.tpclientes, "cliente", "cdtpcliente");
  c.lista(s.ufs, "cliente", "cduf");
}

// Builds the conditions shared by most reports. The number n matters only for the exceptions
// below; callers pass 0 when they want none of them.
CondicoesRelatorio geralCd(std::int32_t n, const C::Selecao& s) {
  CondicoesRelatorio c;
  c.periodo(s.emissaoi, s.emissaof, "duplicata.dtemissao");
  // Reports 50, 624 and 669 filter on the date of the baixa row, the others on the date kept in
  // the title itself.
  c.periodo(s.baixai, s.baixaf, umDeCd(n, {50, 624, 669}) ? "baixa.dtbaixa" : "duplicata.dtbaixa");
  // The due date filter works on dtprorrogacao, not on dtvencimento.
  c.periodo(s.vencimentoi, s.vencimentof, "duplicata.dtprorrogacao");
  listasGeraisCd(c, s);
  if (s.juros) c.add("duplicata.vljuros>0");
  if (n == 212) c.add("duplicata.vlsaldo>0");
  return c;
}

// Reports 254 and 669 start from a fixed condition. Since that head already holds "where", texto
// links the collected conditions to it with "and".
std::string geralTextoCd(std::int32_t n, const C::Selecao& s) {
  const CondicoesRelatorio c = geralCd(n, s);
  if (n == 254) return c.texto("where baixa.cdnegociacaoentrada is null ");
  if (n == 669) return c.texto("where baixa.vldevolucao>0 ");
  return c.texto();
}

// Indexed by Selecao::classificar, so the order must match ItensClassificar entry by entry: index
// 0 is "Código" and nuduplicata, index 5 is "Valor" and vlduplicata.
const char* const kColunasOrdem[] = {"duplicata.nuduplicata",   "duplicata.dtemissao", "duplicata.dtvencimento",
                                     "duplicata.dtprorrogacao", "duplicata.dtbaixa",   "duplicata.vlduplicata",
                                     "duplicata.cdcliente",     "cliente.nmcliente",   "cliente.rzsocial"};

// Reports 543 and 544 break by company, so their grouping columns come before the chosen one. For
// 544 with classificar 1 and desc the text is " order by
// duplicata.dtprorrogacao,empresa.nmempresa,duplicata.dtemissao desc", where desc affects only the
// last column.
std::string ordemCd(std::int32_t n, const C::Selecao& s) {
  std::string o = " order by ";
  if (n == 543) o += "empresa.nmempresa,";
  if (n == 544) o += "duplicata.dtprorrogacao,empresa.nmempresa,";
  // An index outside the table is pulled to its nearest end: -1 sorts by the first column and 20
  // by the last.
  const int i = std::clamp(s.classificar, 0, static_cast<int>(std::size(kColunasOrdem)) - 1);
  o += kColunasOrdem[i];
  if (s.desc) o += " desc";
  return o;
}

// The cases follow the order of TiposData: 0 "Emissão", 1 "Vencimento", 2 "Baixa". Any other value
// falls back to the emission date. The name comes without its table, which the caller adds where
// needed.
std::string colunaDataCd(const C::Selecao& s) {
  switch (s.tipoData) {
    case 1: return "dtprorrogacao";
    case 2: return "dtbaixa";
    default: return "dtemissao";
  }
}

// Names the screen field in the error beside the message, so callers pass the control's name and
// not the column.
void exigirCd(const std::optional<core::Date>& d, const char* campo) {
  if (!d) throw core::ValidationError("data é um campo obrigatório.", campo);
}

}  // namespace

// Reads each flag from the session company's row. Only "S" counts as on, after blanks are trimmed;
// any other value, an empty one included, is off.
C::Config C::LerConfig() {
  auto flag = [](const char* c) {
    return core::trimBlanks(persistence::TGetSQL::getStr(std::string("select ") + c + " from empresa where cdempresa=:e",
                                                         {{"e", session().cdempresa()}})) == "S";
  };
  Config c;
  c.borepresentante = flag("borepresentante");
  c.bofaturamento = flag("bofaturamento");
  c.bormatividade = flag("bormatividade");
  return c;
}

// Builds two roots, the reports and the functions, with their leaves in display order. The
// configuration only removes leaves, so Nos can obtain the full set by turning every flag on.
std::vector<C::No> C::Arvore(const Config& c) {
  No rel{"Relatório", {}};
  auto folha = [&](const char* t) { rel.filhos.push_back({t, {}}); };
  for (const char* t : {"212 - Aberta", "102 - Analítico Produto", "526 - Atrasada", "181 - Curva ABC Valor por Cliente"})
    folha(t);
  if (c.bormatividade) {
    folha("187 - Curva ABC Valor por Ramo de Atividade");
    folha("188 - Curva ABC Valor por Ramo de Atividade Analítico");
  }
  for (const char* t :
       {"521 - Diário", "250 - Encontro de contas", "252 - Juros Não Recebidos", "529 - Mensal",
        "530 - Posição das Receitas", "531 - Posição das Receitas Representante", "532 - Posição das Receitas Totais",
        "254 - Recebida", "433 - Sintético", "051 - Sintético Aberto do PIS/COFINS", "624 - Sintético Baixa",
        "050 - Sintético Baixa do PIS/COFINS", "533 - Sintético Comissão", "535 - Sintético Contas Prorrogadas",
        "534 - Sintético Detalhado", "669 - Sintético Devolução", "120 - Sintético Negociado",
        "527 - Sintético por cliente", "528 - Sintético por cliente 2", "598 - Sintético por Produto",
        "256 - Sintético por vencimento", "544 - Sintético por vencimento quebra Empresa",
        "543 - Sintético quebra Empresa"}) {
    // Report 531 is recognised by its number rather than by its text and is left out when
    // borepresentante is off.
    if (!c.borepresentante && Relatorio(t) == 531) continue;
    folha(t);
  }
  No fun{"Função", {}};
  for (const char* t : {kFuncMora, kFuncMulta, kFuncCorrigir, kFuncDigito}) fun.filhos.push_back({t, {}});
  return {rel, fun};
}

std::int32_t C::Relatorio(const std::string& no) { return NumeroDoRelatorio(no); }

const std::vector<std::string>& C::ItensClassificar() {
  static const std::vector<std::string> v = {"Código",     "Data Emissão", "Data Vencimento",
                                             "Data Prorrogação", "Data Baixa", "Valor",
                                             "Código Cliente", "Nome Cliente", "Razão Social"};
  return v;
}

const std::vector<std::string>& C::TiposData() {
  static const std::vector<std::string> v = {"Emissão", "Vencimento", "Baixa"};
  return v;
}

// Maps a leaf to the tabs, date ranges and options it offers. Each report number handled in Gerar
// needs its place here too, since a number matching no branch gets gerar false.
C::Filtros C::FiltrosDoNo(const std::vector<std::string>& caminho, const Config& c) {
  Filtros f;
  // A path needs a root and a leaf. For a root alone the default Filtros is returned.
  if (caminho.size() < 2) return f;
  const std::string& no = caminho.back();
  std::vector<std::string> abas;
  auto tres = [&] { f.emissao = f.vencimento = f.baixa = true; };
  const std::vector<std::string> t212 = {"cliente",   "empresa",   "plconta",  "representante",
                                         "tpcobranca", "stcliente", "tpcliente", "tpfaturamento"};
  const std::vector<std::string> tTodas = {"cliente",   "stduplicata", "representante", "tpcobranca", "stcliente",
                                           "plconta",   "tpcliente",   "tpfaturamento", "empresa"};
  const std::vector<std::string> t521 = {"cliente",    "empresa",     "plconta",      "representante",
                                         "tpcobranca", "stduplicata", "tpfaturamento"};
  std::vector<std::string> t535 = t212;
  t535.push_back("stduplicata");
  // Set before the dispatch and cleared again in the two final else branches, so an unknown
  // caption ends up with nothing to generate.
  f.gerar = true;
  if (caminho.front() == "Função") {
    if (no == kFuncMora || no == kFuncMulta) {
      abas = {"cliente", "plconta", "representante", "tpcobranca", "stcliente", "tpcliente", "stduplicata"};
      tres();
    } else if (no == kFuncDigito) {
      // This function works on a range of emission days and takes no lists, so abas stays empty
      // and DoNo clears every list. kFuncCorrigir gets neither dates nor tabs.
      f.inicial = f.final = true;
    } else if (no != kFuncCorrigir) {
      f.gerar = false;
    }
  } else {
    const std::int32_t n = Relatorio(no);
    if (n == 212) {
      abas = t212;
      f.emissao = f.vencimento = f.ordenar = true;
    } else if (n == 102) {
      abas = t212;
      abas.insert(abas.end(), {"stduplicata", "uf", "produto"});
      tres();
    } else if (umDeCd(n, {526, 530, 531, 532})) {
      abas = t212;
      // These reports look at the position on one day, so they take a date type and a single date
      // instead of ranges.
      f.tipoData = f.inicial = true;
      f.limite = n == 526 || n == 530;
    } else if (umDeCd(n, {181, 187, 188, 252, 254, 51, 50})) {
      abas = tTodas;
      tres();
      f.juros = true;
    } else if (umDeCd(n, {433, 120, 624, 669, 543})) {
      abas = tTodas;
      tres();
      f.juros = f.ordenar = true;
    } else if (umDeCd(n, {533, 534, 528})) {
      abas = tTodas;
      tres();
      f.ordenar = true;
    } else if (n == 521 || n == 529) {
      abas = t521;
      f.tipoData = f.inicial = f.final = true;
    } else if (n == 250) {
      abas = {"tpfaturamento"};
      f.inicial = f.final = true;
    } else if (n == 535 || n == 527) {
      abas = t535;
      tres();
      f.ordenar = n == 527;
    } else if (n == 598) {
      abas = tTodas;
      abas.push_back("produto");
      tres();
      f.juros = true;
    } else if (n == 256 || n == 544) {
      abas = t535;
      abas.push_back("uf");
      tres();
      f.juros = true;
      f.ordenar = n == 544;
    } else {
      f.gerar = false;
    }
  }
  // Walking kAbas instead of abas puts the tabs in screen order and keeps each one single, however
  // the branch listed them. Report 102 names eleven tabs; with borepresentante and bofaturamento
  // both off, nine remain.
  for (const std::string& a : kAbas) {
    if (std::find(abas.begin(), abas.end(), a) == abas.end()) continue;
    if ((a == "representante" && !c.borepresentante) || (a == "tpfaturamento" && !c.bofaturamento)) continue;
    f.abas.push_back(a);
  }
  return f;
}

// The screen can keep values from a node chosen earlier. Whatever this node does not offer is
// reset here, so a hidden filter cannot narrow the report unseen. The selection is taken by value,
// which leaves the caller's own copy as it was.
C::Selecao C::DoNo(const std::vector<std::string>& caminho, const Config& c, Selecao s) {
  const Filtros f = FiltrosDoNo(caminho, c);
  if (!f.emissao) s.emissaoi = s.emissaof = std::nullopt;
  if (!f.vencimento) s.vencimentoi = s.vencimentof = std::nullopt;
  if (!f.baixa) s.baixai = s.baixaf = std::nullopt;
  if (!f.inicial) s.inicial = std::nullopt;
  if (!f.final) s.final = std::nullopt;
  if (!f.tipoData) s.tipoData = 0;
  if (!f.ordenar) {
    s.classificar = 0;
    s.desc = false;
  }
  if (!f.juros) s.juros = false;
  // Pairs each tab name with its list. A new tab needs an entry here as well as in kAbas, or its
  // list would survive on nodes that do not show it.
  const std::pair<const char*, std::vector<std::string>*> listas[] = {
      {"cliente", &s.clientes},     {"stduplicata", &s.stduplicatas}, {"representante", &s.representantes},
      {"tpcobranca", &s.tpcobrancas}, {"uf", &s.ufs},                 {"stcliente", &s.stclientes},
      {"plconta", &s.plcontas},     {"tpcliente", &s.tpclientes},     {"tpfaturamento", &s.tpfaturamentos},
      {"empresa", &s.empresas},     {"produto", &s.produtos}};
  for (const auto& [aba, lista] : listas)
    if (std::find(f.abas.begin(), f.abas.end(), aba) == f.abas.end()) lista->clear();
  return s;
}

// Lists the leaves with every flag on, so the result does not depend on the company's
// configuration.
std::vector<std::string> C::Nos() { return app::FolhasDaArvore(Arvore(Config{true, true, true})); }

// Builds the request for a report leaf. The result is empty for a function, for a path without a
// leaf and for a number that no branch handles; a missing required date throws instead.
std::optional<C::Pedido> C::Gerar(const std::vector<std::string>& caminho, const Selecao& s) {
  if (caminho.size() < 2 || caminho.front() != "Relatório") return std::nullopt;
  const std::int32_t n = Relatorio(caminho.back());
  if (n == 0) return std::nullopt;
  // The node and the companies are checked before any text is built.
  app::ConferirNoDaArvore(kForm, caminho.back());
  persistence::ConferirEmpresas(s.empresas);
  // The branches for these reports dereference s.inicial or write d1 into their text, so the date
  // must be present before they run. Only 529 also insists on the last date.
  if (umDeCd(n, {526, 521, 530, 531, 532, 529, 250})) exigirCd(s.inicial, "edtinicial");
  if (n == 529) exigirCd(s.final, "edtfinal");
  Pedido p;
  p.cdreport = n;
  const std::string c = colunaDataCd(s);
  const std::string d1 = dataCd(s.inicial);
  // Shared by 526 and 250: with the emission date type and day D it selects titles issued up to
  // and including D whose dtprorrogacao is before D. A title due on D itself is not yet included.
  auto vencidas = [&] {
    CondicoesRelatorio k;
    listasGeraisCd(k, s);
    std::string w = k.texto("where duplicata." + c + "<=" + d1 + " and duplicata.dtprorrogacao<" + d1);
    if (c == "dtbaixa") w += " and duplicata.dtbaixa is null";
    return w;
  };
  // These reports pass their own number because the helpers react to it: 212 asks for an open
  // balance, 624 and 669 filter on the baixa row, and 543 and 544 sort by company.
  if (n == 212 || umDeCd(n, {624, 669, 543, 544})) {
    p.sqlwhere = geralTextoCd(n, s) + ordemCd(n, s);
  } else if (umDeCd(n, {433, 120, 533, 534, 528, 527})) {
    // Passing 0 gives the plain general text and the plain order, without the exceptions tied to a
    // number.
    p.sqlwhere = geralTextoCd(0, s) + ordemCd(0, s);
  } else if (umDeCd(n, {181, 187, 188, 51, 50})) {
    // The number still counts here, since 50 filters on baixa.dtbaixa. No order is added to the
    // text.
    p.sqlwhere = geralTextoCd(n, s);
  } else if (n == 256) {
    p.sqlwhere = geralTextoCd(0, s);
  } else if (n == 254) {
    p.sqlwhere = geralTextoCd(254, s) + " order by CLIENTE.nmcliente";
  } else if (n == 252) {
    p.sqlwhere = geralCd(0, s).texto("where  Duplicata.cdstduplicata=2 and Duplicata.vljurosnrecebido >0 ");
  } else if (n == 535) {
    // Keeps only titles whose extended due date differs from the original one.
    p.sqlwhere = geralCd(0, s).texto("where duplicata.dtvencimento<>duplicata.dtprorrogacao ");
  } else if (n == 102) {
    // This report has its own condition set: it adds the products of itsaida and leaves out the
    // interest condition.
    CondicoesRelatorio k;
    k.empresas(s.empresas, "duplicata");
    k.lista(s.representantes, "duplicata", "cdrepresentante");
    k.clientes(s.clientes, "duplicata", "cdcliente");
    k.lista(s.tpclientes, "cliente", "cdtpcliente");
    k.lista(s.stclientes, "cliente", "cdstcliente");
    k.lista(s.ufs, "cliente", "cduf");
    k.lista(s.stduplicatas, "duplicata", "cdstduplicata");
    k.lista(s.tpcobrancas, "duplicata", "cdtpcobranca");
    k.lista(s.plcontas, "duplicata", "cdplconta");
    k.lista(s.produtos, "itsaida", "cdproduto");
    k.periodo(s.emissaoi, s.emissaof, "duplicata.dtemissao");
    k.periodo(s.baixai, s.baixaf, "duplicata.dtbaixa");
    k.periodo(s.vencimentoi, s.vencimentof, "duplicata.dtprorrogacao");
    p.sqlwhere = k.texto();
  } else if (n == 598) {
    // Carries the general conditions plus the products, which geralCd does not know, so a
    // condition added there has to be added here too if this report needs it.
    CondicoesRelatorio k;
    k.periodo(s.emissaoi, s.emissaof, "duplicata.dtemissao");
    k.periodo(s.baixai, s.baixaf, "duplicata.dtbaixa");
    k.periodo(s.vencimentoi, s.vencimentof, "duplicata.dtprorrogacao");
    k.lista(s.representantes, "duplicata", "cdrepresentante");
    k.clientes(s.clientes, "duplicata", "cdcliente");
    k.lista(s.produtos, "itsaida", "cdproduto");
    k.empresas(s.empresas, "duplicata");
    k.lista(s.stduplicatas, "duplicata", "cdstduplicata");
    k.lista(s.tpcobrancas, "duplicata", "cdtpcobranca");
    k.lista(s.plcontas, "duplicata", "cdplconta");
    k.lista(s.tpfaturamentos, "faturamento", "cdtpfaturamento");
    k.lista(s.stclientes, "cliente", "cdstcliente");
    k.lista(s.tpclientes, "cliente", "cdtpcliente");
    k.lista(s.ufs, "cliente", "cduf");
    if (s.juros) k.add("duplicata.vljuros>0");
    p.sqlwhere = k.texto();
  } else if (n == 526) {
    p.parametro = true;
    p.sqlwhere = vencidas();
    // The reference day also travels on its own, as quoted SQL text here and as a date in dti.
    p.sqlwhere2 = d1;
    p.dti = *s.inicial;
  } else if (n == 250) {
    p.parametro = true;
    p.sqlwhere = vencidas();
    p.dti = *s.inicial;
    // Without a last date dtf holds the default Date; unlike 521, this report does not fall back
    // on the first day.
    p.dtf = s.final.value_or(core::Date());
  } else if (n == 521 || n == 529) {
    // An empty "Final" (521 only) takes the "Inicial" day alone.
    CondicoesRelatorio k;
    k.lista(s.representantes, "duplicata", "cdrepresentante");
    k.clientes(s.clientes, "duplicata", "cdcliente");
    k.empresas(s.empresas, "duplicata");
    k.lista(s.stduplicatas, "duplicata", "cdstduplicata");
    k.lista(s.tpcobrancas, "duplicata", "cdtpcobranca");
    k.lista(s.plcontas, "duplicata", "cdplconta");
    k.lista(s.tpfaturamentos, "faturamento", "cdtpfaturamento");
    p.parametro = true;
    p.sqlwhere = k.texto("where duplicata." + c + " between " + d1 + " and " + dataCd(s.final ? s.final : s.inicial));
    // The second text is the name of the date column here, not a date as in 526 and 530.
    p.sqlwhere2 = c;
  } else if (umDeCd(n, {530, 531, 532})) {
    CondicoesRelatorio k;
    listasGeraisCd(k, s);
    p.parametro = true;
    // Selects what was still unsettled at the end of the day. By emission date, a title issued on
    // day 5 and settled on day 20 is included for day 10 but not for day 20, since the settlement
    // must be later than the day asked for. A title never settled stays in.
    p.sqlwhere = k.texto("where " + c + "<=" + d1 + " and (duplicata.dtbaixa>" + d1 + " or duplicata.dtbaixa is null) ");
    p.sqlwhere2 = d1;
    p.dti = *s.inicial;
  } else {
    return std::nullopt;
  }
  return p;
}

std::string C::FiltroFuncao(const Selecao& s) {
  CondicoesRelatorio k;
  k.periodo(s.emissaoi, s.emissaof, "duplicata.dtemissao");
  k.periodo(s.baixai, s.baixaf, "duplicata.dtbaixa");
  k.periodo(s.vencimentoi, s.vencimentof, "duplicata.dtprorrogacao");
  k.lista(s.representantes, "duplicata", "cdrepresentante");
  k.clientes(s.clientes, "duplicata", "cdcliente");
  k.lista(s.stclientes, "cliente", "cdstcliente");
  k.lista(s.tpclientes, "cliente", "cdtpcliente");
  k.lista(s.stduplicatas, "duplicata", "cdstduplicata");
  k.lista(s.tpcobrancas, "duplicata", "cdtpcobranca");
  k.lista(s.plcontas, "duplicata", "cdplconta");
  return k.texto("where duplicata.cdempresa=" + empresaCd());
}

namespace {

// The company's own rate on the filtered titles, in one statement (the
// customer conditions reach the titles through their customers).
std::int64_t aplicarTaxaCd(const char* coluna, const C::Selecao& s) {
  // The column name is joined into the SQL because a parameter cannot stand for a column; it comes
  // from the two fixed literals below. The left join keeps titles without a matching customer as
  // long as no customer condition is set. With an empty selection, all titles of the session's
  // company get the rate.
  const std::string sql = std::string("update duplicata set ") + coluna + "=(select e." + coluna +
                          " from empresa e where e.cdempresa=:e) where duplicata.cdempresa=:e and "
                          "duplicata.cdduplicata in (select duplicata.cdduplicata from duplicata left join cliente on "
                          "cliente.cdempresa=duplicata.cdempresa and cliente.cdcliente=duplicata.cdcliente " +
                          C::FiltroFuncao(s) + ")";
  db::Transaction tr(session().confire());
  const std::int64_t n = tr.execute(sql, {{"e", session().cdempresa()}});
  tr.commit();
  // The count is what execute reports for the update, returned after the commit.
  return n;
}

}  // namespace

std::int64_t C::AplicarMoraDiaria(const Selecao& s) { return aplicarTaxaCd("prmoradiaria", s); }
std::int64_t C::AplicarMulta(const Selecao& s) { return aplicarTaxaCd("prmulta", s); }

// Cuts the last two characters, the hyphen and its digit, from the numbers of titles issued in the
// range: "12345-6" becomes "12345". An empty last date means the first day alone. A number left
// without a hyphen is not picked up by a second run.
std::int64_t C::RemoverDigitoNossoNumero(const Selecao& s) {
  exigirCd(s.inicial, "edtinicial");
  const core::Date i = *s.inicial, f = s.final.value_or(*s.inicial);
  struct Titulo {
    std::int64_t cd;
    std::string numero;
  };
  // The titles are read in full and the cursor closed before the first update, because the updates
  // change the very column the query filters on. Reading and writing share one transaction, so the
  // commit covers all titles together.
  std::vector<Titulo> titulos;
  db::Transaction tr(session().confire());
  {
    db::Statement st(tr,
                     "select cdduplicata, nunossonumero from duplicata where cdempresa=:e and dtemissao between :i "
                     "and :f and nunossonumero like '%-%' order by cdduplicata");
    st.set("e", session().cdempresa());
    st.set("i", i);
    st.set("f", f);
    st.execute();
    while (st.fetch()) titulos.push_back({st.asInt64(0), st.asString(1)});
    st.closeCursor();
  }
  db::Statement up(tr, "update duplicata set nunossonumero=:n where cdempresa=:e and cdduplicata=:c");
  for (const Titulo& t : titulos) {
    // Trimming comes first, or trailing blanks would be cut in place of the digit. A value shorter
    // than two characters becomes empty, which also keeps the subtraction from wrapping around.
    const std::string numero = core::trimBlanks(t.numero);
    up.set("n", numero.size() >= 2 ? numero.substr(0, numero.size() - 2) : std::string());
    up.set("e", session().cdempresa());
    up.set("c", t.cd);
    up.execute();
  }
  tr.commit();
  return static_cast<std::int64_t>(titulos.size());
}

std::string C::ClientePorDocumento(int modo, const std::string& documento) {
  // Mode 1 searches by CNPJ and mode 2 by CPF. Any other mode or a blank document gives an empty
  // result without a query.
  if ((modo != 1 && modo != 2) || core::trimBlanks(documento).empty()) return {};
  const std::string coluna = modo == 1 ? "nucnpj" : "nucpf";
  // When several customers share the document, the lowest code wins. The document is compared as
  // typed apart from outer blanks, so its punctuation has to match the stored form.
  const std::int64_t cd = persistence::TGetSQL::getInt(
      "select first 1 cdcliente from cliente where cdempresa=:e and " + coluna + "=:d order by cdcliente",
      {{"e", session().cdempresa()}, {"d", core::trimBlanks(documento)}});
  return cd > 0 ? core::formatInt(cd) : std::string();
}

// Runs the function whose caption matches and returns false for any other caption. The node check
// comes first, before anything is changed.
bool C::ExecutarFuncao(const std::string& no, const Selecao& s) {
  app::ConferirNoDaArvore(kForm, no);
  if (no == kFuncMora) {
    AplicarMoraDiaria(s);
  } else if (no == kFuncMulta) {
    AplicarMulta(s);
  } else if (no == kFuncCorrigir) {
    // This function takes no selection, so filters set on the screen have no effect on it.
    TModelDuplicata::CorrigirNossonumero();
  } else if (no == kFuncDigito) {
    RemoverDigitoNossoNumero(s);
    session().interaction().inform("Sistema atualizado!");
  } else {
    return false;
  }
  return true;
}

}  // namespace orvane::finance
