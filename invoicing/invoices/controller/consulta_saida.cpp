/*
 * Turns a node of the invoice report and function tree into the SQL conditions and settings its
 * report prints with, or into the maintenance routine it runs. The node's text is the key
 * throughout: numero reads the report number from it, ImpressaoDe picks a filter family by that
 * number, and Where joins the family's fixed head with the code lists filtrosDe names. The lists,
 * period and company are read at the moment of the call, so they must be set before a text is
 * built. ExecutarFuncao matches function nodes by their whole text and reaches two of them through
 * hooks shared by the whole program.
 */
#include "invoicing/invoices/controller/consulta_saida.h"

#include "finance/titles/renegotiations/model/negociacao.h"

#include <algorithm>
#include <map>

#include "session/classe/permissao.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/renegotiations/model/negociacao.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/recalculo/comissao.h"
#include "invoicing/invoices/recalculo/saidabasepiscofins.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/instrucaosql.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/xregistro.h"
#include "services/rental/model/itlocacao.h"

namespace orvane::invoicing {

using persistence::TMontarSQL;
using persistence::XRegistro;
using Familia = TControllerConsultaSaida::Familia;

namespace {

// Quotes the date so that it stands as a literal in the SQL text; callers must not add quotes of
// their own.
std::string data(core::Date d) { return "'" + core::sqlDate(d) + "'"; }

// One list condition: the list of the screen, its table and column, and
// whether the product selection may be inverted.
struct Filtro {
  // A pointer to member lets the constants below name a list without having a controller; aplicar
  // binds it to the controller at hand.
  const std::vector<std::string> TControllerConsultaSaida::Listas::*lista;
  const char* tabela;
  const char* coluna;
  // Takes effect only while the controller's boprodutoinversa is also set, and not for a filter
  // marked as arvore.
  bool invertivel = false;
  bool arvore = false;  // listaGrupo: the group tree
};

using L = TControllerConsultaSaida::Listas;

// Some lists appear more than once with a different table: cdrota is matched on the invoice by
// kRota and on the customer by kRotaCliente. A report's query must contain the table its family's
// filters name, or the SQL fails.
const Filtro kCliente{&L::cdcliente, "saida", "cdcliente"};
const Filtro kTpSaida{&L::cdtpsaida, "saida", "cdtpsaida"};
const Filtro kStDoc{&L::nustdocumento, "saida", "nustdocumento"};
const Filtro kCondPagto{&L::cdcondpagto, "saida", "cdcondpagto"};
const Filtro kUf{&L::cduf, "cliente", "cduf"};
const Filtro kFornecedor{&L::cdfornecedor, "saida", "cdfornecedor"};
const Filtro kRota{&L::cdrota, "saida", "cdrota"};
const Filtro kRotaCliente{&L::cdrota, "cliente", "cdrota"};
const Filtro kRepresentante{&L::cdrepresentante, "saida", "cdrepresentante"};
// This is the one filter here that can be inverted. kProdutoFixo reads the same list and column as
// a plain selection, so families H, H2 and K ignore boprodutoinversa.
const Filtro kProduto{&L::cdproduto, "itsaida", "cdproduto", true};
const Filtro kProdutoFixo{&L::cdproduto, "itsaida", "cdproduto"};
const Filtro kTpCobranca{&L::cdtpcobranca, "saida", "cdtpcobranca"};
const Filtro kCfop{&L::cdcfop, "itsaida", "cdcfop"};
const Filtro kCfopSaida{&L::cdcfop, "saida", "cdcfop"};
const Filtro kGrupo{&L::cdgrupo, "produto", "cdgrupo"};
const Filtro kGrupoArvore{&L::cdgrupo, "produto", "cdgrupo", false, true};
const Filtro kCntCusto{&L::cdcntcusto, "itsaida", "cdcntcusto"};
const Filtro kSerie{&L::cdserie, "saida", "cdserie"};
const Filtro kMunicipio{&L::cdmunicipio, "cliente", "cdmunicipio"};
const Filtro kRepresentanteTabela{&L::cdrepresentante, "representante", "cdrepresentante"};

// Maps each family to its filters, in the order their conditions are appended. The table is built
// on the first call and lives until the program ends, so the returned reference stays valid.
const std::vector<Filtro>& filtrosDe(Familia f) {
  static const std::map<Familia, std::vector<Filtro>> m = {
    {Familia::A, {kCliente, kTpSaida, kStDoc, kCondPagto, kUf, kFornecedor, kRota, kRepresentante, kProduto}},
    {Familia::B, {kCliente, kTpSaida, kStDoc, kCondPagto, kUf, kFornecedor, kRepresentante}},
    {Familia::C, {kCliente, kTpSaida, kStDoc, kCondPagto, kUf, kFornecedor, kRota, kRepresentante}},
    {Familia::D,
     {kCliente, kTpSaida, kStDoc, kTpCobranca, kCondPagto, kUf, kFornecedor, kRota, kRepresentante, kProduto}},
    {Familia::E, {kCliente, kTpSaida, kStDoc, kCondPagto, kUf, kFornecedor, kRota, kRepresentante, kProduto, kCfop}},
    {Familia::F,
     {kCliente, kTpSaida, kStDoc, kCondPagto, kUf, kFornecedor, kRota, kRepresentante, kProduto, kCfop, kGrupo,
      kCntCusto}},
    {Familia::G, {kCliente, kSerie, kTpCobranca, kTpSaida, kStDoc, kCondPagto, kFornecedor, kRepresentante}},
    {Familia::H, {kCliente, kCondPagto, kProdutoFixo, kTpSaida, kStDoc, kTpCobranca, kRepresentante, kRotaCliente}},
    {Familia::H2, {kCliente, kCondPagto, kProdutoFixo, kTpSaida, kStDoc, kTpCobranca, kRepresentante, kRotaCliente}},
    {Familia::K, {kCliente, kProdutoFixo, kTpSaida, kStDoc}},
    {Familia::L, {kCliente, kTpSaida, kStDoc, kRepresentante, kProduto, kGrupo}},
    {Familia::M, {kCliente, kTpSaida, kStDoc, kRepresentante, kProduto, kCfop, kGrupo}},
    {Familia::N, {kRepresentante, kCliente, kTpSaida, kCondPagto, kRota}},
    {Familia::P, {kProduto, kRepresentante, kRota, kCliente, kFornecedor, kGrupoArvore, kTpSaida, kUf}},
    {Familia::J, {kRepresentante, kCliente, kFornecedor, kRota, kUf, kTpSaida, kCondPagto}},
    {Familia::R, {kTpSaida, kCondPagto, kRepresentante, kCliente, kRota, kUf}},
    {Familia::S, {kCliente, kTpSaida, kStDoc, kRepresentante}},
    {Familia::T, {kCliente, kTpSaida, kStDoc, kRepresentante}},
    // Report 354 is the held-stock history the product screen prints: its
    // customers and products, on that report's own aliases.
    {Familia::U, {{&L::cdcliente, "c", "cdcliente"}, {&L::cdproduto, "p", "cdproduto"}}},
    {Familia::V, {kCfopSaida, kTpSaida}},
    {Familia::W, {kCfopSaida, kTpSaida}},
    {Familia::X, {{&L::cdproduto, "produto", "cdproduto"}, kGrupo}},
  };
  // A new Familia value needs a row in the table above: at() throws std::out_of_range for a family
  // without one.
  return m.at(f);
}

}  // namespace

// Starts with the bare company number because callers have just written "saida.cdempresa=". For
// company 3 the text opens with "3 and saida.dtemissao between", and the closing blank lets the
// next condition follow directly.
std::string TControllerConsultaSaida::CabecalhoPeriodo() const {
  return core::formatInt(cdempresa) + " and saida.dtemissao between " + data(dti) + " and " + data(dtf) + " ";
}

namespace {
// Appends the conditions to w in place, so the caller must already have written the head of the
// text.
void aplicar(const TControllerConsultaSaida& c, const std::vector<Filtro>& filtros, std::string& w) {
  for (const Filtro& f : filtros) {
    // Picks the member the filter points to out of this controller's lists, without copying it.
    const std::vector<std::string>& l = c.listas.*(f.lista);
    if (f.arvore) TMontarSQL::listaGrupo(l, f.tabela, f.coluna, w, 0);
    else TMontarSQL::lista(l, f.tabela, f.coluna, w, 0, f.invertivel && c.boprodutoinversa);
  }
}
}  // namespace

// Works in two steps: the switch writes the head (company, period and fixed conditions), then
// aplicar adds the code lists of the same family. A family therefore needs its head here and its
// filters in filtrosDe to agree on tables and aliases.
std::string TControllerConsultaSaida::Where(Familia f) const {
  const std::string empresa = core::formatInt(cdempresa);
  const std::string a = "where saida.cdempresa=" + CabecalhoPeriodo();
  std::string w;
  switch (f) {
    // B and H open with "and" instead of "where", so their text can only continue a where clause
    // the report already has. H2 has the same filters as H but takes the default head, which opens
    // with "where".
    case Familia::B: w = "and saida.cdempresa=" + CabecalhoPeriodo(); break;
    case Familia::H: w = " and saida.cdempresa=" + CabecalhoPeriodo(); break;
    // Rows without a representative are dropped here, and M does the same for rows without a
    // customer.
    case Familia::L: w = "where representante.cdrepresentante is not null and saida.cdempresa=" + CabecalhoPeriodo(); break;
    case Familia::M: w = "where cliente.cdcliente is not null and saida.cdempresa=" + CabecalhoPeriodo(); break;
    // N and J keep only invoices whose type has boduplicata='S'.
    case Familia::N: w = a + "and tpsaida.boduplicata='S' "; break;
    case Familia::P:
      w = a;
      // Compares the number of all titles of the invoice with the number whose status is neither 1
      // nor 4, and keeps the invoice when they differ. With three titles, one of them in status 1,
      // 3 <> 2 keeps it; with none in status 1 or 4, 3 <> 3 drops it. An invoice without titles
      // gives 0 <> 0 and is dropped too.
      if (bonrecebido)
        w += "and (select count(*) from duplicata where cdempresa=saida.cdempresa and duplicata.cdsaida=saida.cdsaida)"
             "<>(select count(*) from duplicata where cdempresa=saida.cdempresa and cdsaida=saida.cdsaida and "
             "duplicata.cdstduplicata <> 1 and duplicata.cdstduplicata<>4) ";
      break;
    case Familia::J: w = a + " and tpsaida.boduplicata='S'"; break;
    // Customers without a state are left out.
    case Familia::R:
      w = "where saida.cdempresa=" + empresa + " and cliente.cduf is not null and saida.dtemissao between " +
          data(dti) + " and " + data(dtf) + " ";
      break;
    // The period applies to the titles' dtbaixa and not to the invoice's issue date: an invoice is
    // selected when at least one of its titles has that date in the period, even if it was issued
    // long before.
    case Familia::S:
      w = "where saida.cdempresa=" + empresa + " and saida.cdsaida in (select duplicata.cdsaida from duplicata "
          "where duplicata.cdempresa=" + empresa + " and duplicata.dtbaixa between " + data(dti) + " and " +
          data(dtf) + " group by cdsaida) ";
      break;
    // The head uses the aliases p and h and the filters add c and p, so no condition here may name
    // the saida table. The period is that of h.dthistorico.
    case Familia::U:
      w = "where p.cdempresa=" + empresa + " and h.dthistorico between " + data(dti) + " and " + data(dtf) +
          " and h.cdcliente is not null ";
      break;
    // Two dates are restricted: baixa.dtapuracao gets the chosen period, while saida.dtemissao
    // starts at a fixed 1 January 2020 and ends at dtf. This lets in invoices issued before dti.
    case Familia::V:
      w = " ";
      XRegistro::InsercaoDataSQl(w, "baixa.dtapuracao", dti, dtf, 1);
      XRegistro::InsercaoDataSQl(w, "saida.dtemissao", core::Date::fromCivil(2020, 1, 1), dtf, 1);
      // Every report text carries the company condition.
      w += "and saida.cdempresa=" + empresa + " ";
      break;
    case Familia::W:
      w = " ";
      XRegistro::InsercaoDataSQl(w, "saida.dtemissao", dti, dtf, 1);
      w += "and saida.cdempresa=" + empresa + " ";
      break;
    // There is no period in this text: it selects products by company, code and group, so dti and
    // dtf do not narrow it.
    case Familia::X: w = "where produto.cdempresa=" + empresa; break;
    // The families not named above (A, C, D, E, F, G, H2, K and T) share the plain company and
    // issue period head and differ only in their filters.
    default: w = a; break;
  }
  // Must come after the switch, because the cases assign w and would overwrite conditions added
  // earlier.
  aplicar(*this, filtrosDe(f), w);
  return w;
}

// Writes conditions only and no "where" of its own, unlike most heads in Where. The customer is
// matched on the cliente table and the product on produto, not on the invoice and its items.
std::string TControllerConsultaSaida::CurvaABC() const {
  std::string w;
  TMontarSQL::lista(listas.cdcliente, "cliente", "cdcliente", w, 0);
  TMontarSQL::lista(listas.cdtpsaida, "saida", "cdtpsaida", w, 0);
  TMontarSQL::lista(listas.cdtpcobranca, "saida", "cdtpcobranca", w, 0);
  TMontarSQL::lista(listas.cdcondpagto, "saida", "cdcondpagto", w, 0);
  TMontarSQL::lista(listas.cdrepresentante, "saida", "cdrepresentante", w, 0);
  // The product selection is the only one here that boprodutoinversa can invert.
  TMontarSQL::lista(listas.cdproduto, "produto", "cdproduto", w, 0, boprodutoinversa);
  TMontarSQL::lista(listas.cdgrupo, "produto", "cdgrupo", w, 0);
  TMontarSQL::lista(listas.cdcfop, "itsaida", "cdcfop", w, 0);
  XRegistro::InsercaoDataSQl(w, "saida.dtemissao", dti, dtf, 0);
  // Every report text carries the company condition.
  w += "and saida.cdempresa=" + core::formatInt(cdempresa) + " ";
  return w;
}

// Builds three similar texts that differ in scope. The first has the period and all ten filters;
// the second has the period but leaves out customer, state and municipality; the third has those
// shorter filters and no period at all.
std::vector<std::string> TControllerConsultaSaida::Acompanhamento308() const {
  std::string um = "where saida.cdempresa=" + CabecalhoPeriodo();
  TMontarSQL::lista(listas.cdcliente, "saida", "cdcliente", um, 0);
  TMontarSQL::lista(listas.cduf, "cliente", "cduf", um, 0);
  TMontarSQL::lista(listas.cdmunicipio, "cliente", "cdmunicipio", um, 0);
  TMontarSQL::lista(listas.cdtpsaida, "saida", "cdtpsaida", um, 0);
  TMontarSQL::lista(listas.nustdocumento, "saida", "nustdocumento", um, 0);
  TMontarSQL::lista(listas.cdcondpagto, "saida", "cdcondpagto", um, 0);
  TMontarSQL::lista(listas.cdtpcobranca, "saida", "cdtpcobranca", um, 0);
  TMontarSQL::lista(listas.cdproduto, "itsaida", "cdproduto", um, 0);
  TMontarSQL::lista(listas.cdrepresentante, "representante", "cdrepresentante", um, 0);
  TMontarSQL::listaGrupo(listas.cdgrupo, "produto", "cdgrupo", um, 0);
  std::string dois = "where saida.cdempresa=" + CabecalhoPeriodo();
  // The loop runs once, over the second text only; the third text gets its filters separately
  // below.
  for (std::string* w : {&dois}) {
    TMontarSQL::lista(listas.cdtpsaida, "saida", "cdtpsaida", *w, 0);
    TMontarSQL::lista(listas.nustdocumento, "saida", "nustdocumento", *w, 0);
    TMontarSQL::lista(listas.cdproduto, "itsaida", "cdproduto", *w, 0);
    TMontarSQL::lista(listas.cdcondpagto, "saida", "cdcondpagto", *w, 0);
    TMontarSQL::lista(listas.cdtpcobranca, "saida", "cdtpcobranca", *w, 0);
  }
  TMontarSQL::lista(listas.cdrepresentante, "representante", "cdrepresentante", dois, 0);
  TMontarSQL::listaGrupo(listas.cdgrupo, "produto", "cdgrupo", dois, 0);
  // Only the company is fixed here. Using CabecalhoPeriodo instead would limit this text to the
  // period and make it equal to the second one.
  std::string tres = "where saida.cdempresa=" + core::formatInt(cdempresa);
  TMontarSQL::lista(listas.cdtpsaida, "saida", "cdtpsaida", tres, 0);
  TMontarSQL::lista(listas.nustdocumento, "saida", "nustdocumento", tres, 0);
  TMontarSQL::lista(listas.cdcondpagto, "saida", "cdcondpagto", tres, 0);
  TMontarSQL::lista(listas.cdtpcobranca, "saida", "cdtpcobranca", tres, 0);
  TMontarSQL::lista(listas.cdproduto, "itsaida", "cdproduto", tres, 0);
  TMontarSQL::lista(listas.cdrepresentante, "representante", "cdrepresentante", tres, 0);
  TMontarSQL::listaGrupo(listas.cdgrupo, "produto", "cdgrupo", tres, 0);
  // The order matters: ImpressaoDe reads the texts by position.
  return {um, dois, tres};
}

// Works on the result of ImpressaoDe, which sets bloco for reports 257 and 258. Both where rules
// receive the same filter.
bool TControllerConsultaSaida::RegrasBloco(const Impressao& impressao, persistence::TInstrucaoSQL& regras) const {
  if (!impressao.bloco) return false;
  regras.addRule("where", impressao.sqlwhere);
  regras.addRule("where2", impressao.sqlwhere);
  // The period travels as two rules of its own because FiltroBloco puts no dates in the filter.
  // The values already carry their quotes.
  regras.addRule("datainicial", data(dti));
  regras.addRule("datafinal", data(dtf));
  return true;
}

// Returns conditions without a leading "where", for a query that names the invoice S and its items
// I.
std::string TControllerConsultaSaida::FiltroBloco() const {
  std::string w;
  TMontarSQL::lista(listas.cdproduto, "I", "cdproduto", w, 0, boprodutoinversa);
  TMontarSQL::lista(listas.cdrepresentante, "S", "cdrepresentante", w, 0);
  TMontarSQL::lista(listas.cdcliente, "S", "cdcliente", w, 0);
  TMontarSQL::lista(listas.cdtpsaida, "S", "cdtpsaida", w, 0);
  TMontarSQL::lista(listas.nustdocumento, "S", "nustdocumento", w, 0);
  TMontarSQL::lista(listas.cdcondpagto, "S", "cdcondpagto", w, 0);
  TMontarSQL::lista(listas.cdrota, "S", "cdrota", w, 0);
  TMontarSQL::lista(listas.cdfornecedor, "S", "cdfornecedor", w, 0);
  // The lower-case s is the same alias as the S above, since SQL does not tell case apart in
  // unquoted names.
  return w + "and s.cdempresa=" + core::formatInt(cdempresa) + " ";
}

// These texts are also keys: NosPodados, Abas and ImpressaoDe compare them or search words in
// them, so a changed accent, blank or word must be changed there as well. Three nodes share the
// number 308 and are told apart by their wording.
std::vector<std::string> TControllerConsultaSaida::Relatorios(bool medicamento) {
  std::vector<std::string> r = {
    "308 - Acompanhamento de Vendas", "308 - Acompanhamento de Vendas Anual", "308 - Acompanhamento de Vendas Mensal",
    "538 - Acumulado por Condição de Pagamento", "354 - Analítico", "099 - Analítico CFOP",
    "355 - Analítico Faturamento", "275 - Analítico Medicamento", "270 - Analítico NCM",
    "364 - Aproveitamento Crédito PIS e COFINS", "363 - Apuração de PIS e COFINS", "165 - Curva ABC Valor por Cliente",
    "166 - Curva ABC Valor por Produto", "167 - Curva ABC Quantidade por Cliente",
    "168 - Curva ABC Quantidade por Produto", "608 - Diário", "609 - Diário Faturamento",
    "257 - Diário Frete Porcentagem", "497 - Gerencial", "562 - Grupo de Produtos por Representante",
    "ICMS por Estado Mensal", "610 - Mensal", "612 - Mensal Faturamento",
    "264 - Mensal Faturamento, Compra e Baixa de Estoque", "611 - Mensal Faturamento por Representante",
    "263 - Mensal Faturamento por UF", "258 - Mensal Frete Porcentagem", "284 - Mensal Peso",
    "613 - Mensal por Cliente (Quebra Mês)", "614 - Mensal por Cliente (Quebra Cliente)",
    "615 - Mensal por Produto (Quebra Mês)", "616 - Mensal por Produto (Quebra Produto)",
    "632 - Mensal por Representante", "217 - Produtos por Cliente", "602 - Produtos por Representante",
    "617 - Quantidade Vendida Mensal (por Representante)", "618 - Quantidade Vendida Mensal (por Uf)",
    "412 - Sintético", "426 - Sintético CFOP", "220 - Sintético Controle de Devolução",
    "233 - Sintético Controle de Devolução Pendente", "033 - Sintético Documento Fiscal ICMS",
    "034 - Sintético Situação Tributária do PIS", "035 - Sintético Situação Tributária do ICMS",
    "413 - Sintético Condicao Pagamento", "619 - Sintético Faturamento", "620 - Sintético Faturamento por Representante",
    "205 - Sintético Faturamento por Pagamento", "206 - Sintético Faturamento por Pagamento (quebra produto)",
    "207 - Sintético Faturamento por Pagamento (quebra cliente)",
    "208 - Sintético Faturamento por Pagamento (data emissão)", "209 - Sintético Faturamento por Pagamento (produto)",
    "210 - Sintético Faturamento por Pagamento (cliente)", "446 - Sintético Faturamento por Tipo Cobrança",
    "448 - Sintético Faturamento por Tipo Cobrança (quebra produto)",
    "449 - Sintético Faturamento por Tipo Cobrança (quebra cliente)",
    "450 - Sintético Faturamento por Tipo Cobrança (data emissão)",
    "451 - Sintético Faturamento por Tipo Cobrança (produto)", "452 - Sintético Faturamento por Tipo Cobrança (cliente)",
    "Sintético ICMS", "311 - Sintético ISS", "573 - Sintético Lucro de Produto",
    "219 - Sintético Lucro de Produto por Grupo", "218 - Sintético Lucro de Produto pelo Custo de Compra",
    "601 - Sintético Lucro de Produto pelo Custo Médio", "199 - Sintético Lucro de Produto pelo Custo Médio por grupo",
    "496 - Sintético NCM", "348 - Sintético PIS e COFINS", "249 - Sintético por produto venda e produção",
    "146 - Sintético Retenção Baixa Contas a Receber", "287 - Sintético Retenção Nota Fiscal",
    "621 - Valor Frete Mensal", "622 - Valor Frete Mensal por Estado", "Valor Vendido Mensal (por Cliente)",
    "Valor Vendido Mensal (por Produto)", "Valor Vendido Mensal (por Representante)", "Valor Vendido Mensal (por Uf)",
    "Valor do ICMS Mensal (por Uf)", "Valor do IPI  Mensal (por Uf)", "Valor da base ICMS Mensal (por Uf)",
    "Valor da base IPI Mensal (por Uf)", "Valor do Frente Mensal (por Uf)", "Valor de Comissao Mensal (por Uf)",
    "Valor de Comissao Mensal (por Representante)"};
  // The text must match the list entry exactly: if find returned end(), erasing it would be
  // undefined behaviour.
  if (!medicamento) r.erase(std::find(r.begin(), r.end(), "275 - Analítico Medicamento"));
  return r;
}

// ExecutarFuncao compares against these exact texts, and Abas and NosPodados name some of them
// too.
std::vector<std::string> TControllerConsultaSaida::Funcoes() {
  return {"Ajustar controle de retorno",
          "Ajustar custo real",
          "Atualizar Status Faturado Ordem Produção",
          "Corrigir Valor Total e ICMS",
          "Distribuir Retenção",
          "Entrada Estoque Produto Acabado para Livro Produção",
          "Gerar contas a receber",
          "Importar Item da nota fiscal a partir do xml da nfe",
          "Importar XML do banco",
          "Recalcular base PIS e COFINS",
          "Recalcular Comissão",
          "Recalcular Comissão Faixa",
          "Ajustar Status da Locação",
          "Validar XML"};
}

// Passes true so that the medicine report is included whatever the company sells, then appends the
// functions after the reports.
std::vector<std::string> TControllerConsultaSaida::Nos() {
  std::vector<std::string> nos = Relatorios(true);
  for (std::string& f : Funcoes()) nos.push_back(std::move(f));
  return nos;
}

// Only names the nodes to remove and leaves the tree to the caller. The conditions are
// independent, so their nodes add up in one list.
std::vector<std::string> TControllerConsultaSaida::NosPodados(std::int32_t cdtpregime, bool simples,
                                                              bool representante, bool locacao) {
  std::vector<std::string> r;
  if (cdtpregime != 4) r.push_back("364 - Aproveitamento Crédito PIS e COFINS");
  // The two blanks in "Valor do IPI  Mensal (por Uf)" are part of the node's text in Relatorios
  // and must stay.
  if (simples)
    for (const char* n : {"363 - Apuração de PIS e COFINS", "348 - Sintético PIS e COFINS",
                          "Valor do ICMS Mensal (por Uf)", "Valor do IPI  Mensal (por Uf)",
                          "Valor da base ICMS Mensal (por Uf)", "Valor da base IPI Mensal (por Uf)"})
      r.push_back(n);
  // Takes out the commission functions as well as the reports split by representative.
  if (!representante)
    for (const char* n : {"617 - Quantidade Vendida Mensal (por Representante)",
                          "Valor Vendido Mensal (por Representante)", "Valor de Comissao Mensal (por Uf)",
                          "Valor de Comissao Mensal (por Representante)", "Recalcular Comissão Faixa",
                          "Recalcular Comissão"})
      r.push_back(n);
  if (!locacao) r.push_back("Ajustar Status da Locação");
  return r;
}

namespace {
// The number a report node starts with (0 for the nodes without one).
std::int32_t numero(const std::string& no) {
  // The length is tested first so that no[3] is always in range. A node counts as numbered only
  // with three digits followed by a blank; "Valor do ICMS Mensal (por Uf)" gives 0.
  if (no.size() < 4 || no[3] != ' ' || !std::all_of(no.begin(), no.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  // Reads in base ten, so "099 - Analítico CFOP" gives 99 and "033" gives 33. Lists of report
  // numbers must be written without the leading zero, because 033 in C++ is octal and means 27.
  return std::stoi(no.substr(0, 3));
}
// No list passed to it holds 0, so a node without a number never matches here.
bool em(std::int32_t n, std::initializer_list<std::int32_t> l) { return std::find(l.begin(), l.end(), n) != l.end(); }
}  // namespace

// The first matching line decides, so special cases must stand above general ones. This chooses
// only what is shown: Where passes every list of the family, with or without a tab. Report 621
// shows just the invoice type, yet family R also reads customer, state and others.
std::vector<std::string> TControllerConsultaSaida::Abas(const std::string& no, bool cntcusto) {
  const std::int32_t n = numero(no);
  const std::string cli = "Cliente", rep = "Representante", uf = "Unidade Federativa", prod = "Produto",
                    tipo = "Tipo Nota Fiscal", grupo = "Grupo", forn = "Fornecedor", cond = "Condição Pagamento",
                    cob = "Tipo Cobrança", cfop = "CFOP", serie = "Série", mun = "Município", cc = "Centro Custo";
  if (em(n, {165, 166, 167, 168})) return {cli, rep, prod, tipo, grupo, cond, cob, cfop};
  if (em(n, {146, 287})) return {tipo, cfop};
  if (em(n, {348, 363, 364})) return {cli, rep, tipo};
  if (em(n, {562, 602})) return {cli, rep, uf, prod, grupo};
  if (n == 217) return {cli, rep, uf, prod, grupo, cfop};
  if (em(n, {613, 614, 615, 616})) return {cli, rep, uf, prod, tipo, grupo, forn};
  // Must stay above the general test for "Valor " further down, which would match these two nodes
  // as well and give them fewer tabs.
  if (no == "Valor Vendido Mensal (por Produto)" || no == "Valor Vendido Mensal (por Cliente)")
    return {rep, uf, prod, tipo, grupo, cond};
  if (n == 311) return {cli, rep, uf, tipo, forn, cob};
  if (n == 249) return {prod, grupo};
  if (em(n, {573, 219, 601, 218, 199})) return {cli, prod, tipo};
  if (n == 308) return {cli, rep, uf, prod, tipo, grupo, cond, cob, mun};
  if (n == 354) return {cli, prod};
  if (em(n, {355, 275})) return {cli, rep, prod, tipo, cob};
  if (em(n, {426, 99, 33, 34, 35})) return {cli, rep, uf, prod, tipo, forn, cob, cfop};
  // These four reports print with family F, whose filters include the cost centre, so the extra
  // tab feeds cdcntcusto.
  if (em(n, {496, 270, 233, 220})) {
    std::vector<std::string> a{cli, rep, uf, prod, tipo, grupo, forn, cob};
    if (cntcusto) a.push_back(cc);
    return a;
  }
  if (em(n, {412, 497, 413, 538, 619, 620, 205, 206, 207, 208, 209, 210, 446, 448, 449, 450, 451, 452}))
    return {cli, rep, uf, prod, tipo, forn, cob};
  if (n == 632) return {serie, cli, rep, tipo, cob};
  if (em(n, {608, 609, 610, 612, 284, 264, 611, 263, 257, 258})) return {serie, cli, rep, tipo};
  if (n == 621) return {tipo};
  if (n == 622) return {tipo, uf};
  // rfind with position 0 tests only the start of the text. "621 - Valor Frete Mensal" therefore
  // does not match and has its own line above.
  if (no.rfind("Valor ", 0) == 0 || em(n, {617, 618})) return {rep, uf, prod, tipo};
  if (no == "Ajustar Status da Locação") return {tipo};
  if (no == "Recalcular Comissão" || no == "Recalcular Comissão Faixa") return {rep};
  // Nodes without filter tabs end here, such as "Validar XML" and the two grouping nodes.
  return {};
}

// An empty parent marks a root of the tree.
bool TControllerConsultaSaida::TemExecucao(const std::string& pai, const std::string& no) {
  if (pai.empty()) return false;
  return no != "ICMS por Estado Mensal" && no != "Sintético ICMS";
}

// Returns nothing for a node that has no report, which covers the function nodes and the two
// grouping nodes. Each other node fills only the fields its kind of run needs.
std::optional<TControllerConsultaSaida::Impressao> TControllerConsultaSaida::ImpressaoDe(const std::string& no) const {
  // Comes first so that a refused node stops here, before any text is built.
  app::ConferirNoDaArvore(kForm, no);
  Impressao p;
  const std::int32_t n = numero(no);
  p.cdreport = n;
  // Fills the filter text into the shared p and returns a copy, so fields set on p before the
  // call, such as cdreport or the codes of report 249, are kept.
  auto familia = [&](Familia f) {
    p.sqlwhere = Where(f);
    return p;
  };
  if (em(n, {538, 413})) return familia(Familia::D);
  if (em(n, {165, 166, 167, 168})) {
    p.sqlwhere = CurvaABC();
    // Nodes 166 and 167 print each other's report number: "166 - Curva ABC Valor por Produto" runs
    // report 167, and node 167 runs 166. Nodes 165 and 168 keep their own.
    if (n == 166) p.cdreport = 167;
    else if (n == 167) p.cdreport = 166;
    return p;
  }
  if (em(n, {573, 219, 601, 218, 199})) return familia(Familia::K);
  if (n == 354) return familia(Familia::U);
  if (n == 355) return familia(Familia::H);
  if (n == 275) return familia(Familia::H2);
  if (em(n, {562, 602})) return familia(Familia::L);
  if (n == 217) return familia(Familia::M);
  if (n == 364) return familia(Familia::S);
  if (em(n, {363, 348})) return familia(Familia::T);
  if (em(n, {608, 609, 610, 220, 233, 496, 270})) return familia(Familia::F);
  if (n == 632) return familia(Familia::G);
  if (em(n, {612, 284, 611, 263})) return familia(Familia::N);
  if (em(n, {613, 614, 615, 616, 617, 618})) return familia(Familia::P);
  if (n == 412) return familia(Familia::A);
  if (n == 497) return familia(Familia::C);
  if (em(n, {426, 99, 33, 34, 35})) return familia(Familia::E);
  if (em(n, {619, 620})) return familia(Familia::J);
  if (em(n, {205, 206, 207, 208, 209, 210, 446, 448, 449, 450, 451, 452})) return familia(Familia::D);
  if (n == 311) return familia(Familia::B);
  if (n == 146) return familia(Familia::V);
  if (n == 287) return familia(Familia::W);
  if (em(n, {621, 622})) return familia(Familia::R);
  if (n == 249) {
    // The codes go out a second time as plain lists beside the filter text. They must be set
    // before familia is called, because it returns a copy of p.
    p.cdgrupo = core::join(listas.cdgrupo, "\n");
    p.cdproduto = core::join(listas.cdproduto, "\n");
    return familia(Familia::X);
  }
  // Three texts with the same company and period but different tables and date columns:
  // saida.dtemissao, entrada.dtsaida and movto.dtemissao. None of the code lists is applied.
  if (n == 264) {
    const std::string e = core::formatInt(cdempresa);
    p.sqlwhere = "where saida.cdempresa=" + CabecalhoPeriodo();
    p.sqlwhere2 = "where entrada.cdempresa=" + e + " and entrada.dtsaida between " + data(dti) + " and " + data(dtf) + " ";
    p.sqlwhere3 = "where movto.cdempresa=" + e + " and movto.dtemissao between " + data(dti) + " and " + data(dtf) + " ";
    return p;
  }
  // The bloco mark makes RegrasBloco add its rules for these two reports.
  if (em(n, {257, 258})) {
    p.bloco = true;
    p.sqlwhere = FiltroBloco();
    p.titulo = no;
    return p;
  }
  if (n == 308) {
    const std::vector<std::string> t = Acompanhamento308();
    // The three nodes numbered 308 differ only in their last word. Without "Anual" or "Mensal" the
    // mode is "data".
    const char* modo = no.find("Anual") != std::string::npos    ? "anual"
                       : no.find("Mensal") != std::string::npos ? "mensal"
                                                                : "data";
    // Packs four parts into one string, divided by line breaks: the three texts in order, then the
    // mode. No part may contain a line break itself, or the positions would shift.
    p.sqlwhere = t[0] + "\n" + t[1] + "\n" + t[2] + "\n" + modo;
    return p;
  }
  // The cross-table reports: the row dimension and the value, as the node's words say.
  if (no.rfind("Valor ", 0) == 0) {
    // The filter text stays empty for these nodes; the result carries the row, the value column
    // and the title.
    p.cdreport = 0;
    p.referenciaLinha = no.find("(por Uf)") != std::string::npos              ? "uf"
                        : no.find("(por Representante)") != std::string::npos ? "representante"
                        : no.find("(por Cliente)") != std::string::npos       ? "cliente"
                                                                              : "produto";
    // The longer words come first because "Valor da base ICMS Mensal (por Uf)" contains both "base
    // ICMS" and "ICMS"; in the other order it would give vlicms. A node naming none of these
    // words, such as "Valor Vendido Mensal (por Uf)", gives vltotal.
    p.referenciaValor = no.find("base ICMS") != std::string::npos  ? "vlbaseicms"
                        : no.find("base IPI") != std::string::npos ? "vlbaseipi"
                        : no.find("ICMS") != std::string::npos     ? "vlicms"
                        : no.find("IPI") != std::string::npos      ? "vlipi"
                        : no.find("Frente") != std::string::npos   ? "vlfrete"
                        : no.find("Comissao") != std::string::npos ? "vlcomissao"
                                                                   : "vltotal";
    p.titulo = no;
    return p;
  }
  return std::nullopt;
}

// One set of hooks for the whole program, created on the first call. It is returned by reference
// so that an installer can assign into it; both hooks are empty until then.
TControllerConsultaSaida::Ganchos& TControllerConsultaSaida::ganchos() {
  static Ganchos g;
  return g;
}

// Each branch compares the node's whole text, so a function renamed in Funcoes falls through to
// the refusal at the end. Exceptions from the routines are not caught here.
std::optional<std::string> TControllerConsultaSaida::ExecutarFuncao(const std::string& no) {
  app::ConferirNoDaArvore(kForm, no);
  auto indisponivel = [&] { throw core::ValidationError("A função \"" + no + "\" ainda não está disponível."); };
  const std::optional<std::string> nada;
  // Turns a routine's success flag into the message to show, or into no message when it reports
  // failure.
  auto se = [](bool ok, const char* msg) { return ok ? std::optional<std::string>(msg) : std::nullopt; };
  // The order of the two dates varies between the routines called below: some get the end first,
  // others the start. Both have the same type, so the compiler will not catch a swap.
  if (no == "Ajustar controle de retorno") return se(TModelSaida::AjustarControleRetorno(dtf, dti), "Processo finalizado.");
  if (no == "Ajustar custo real") return se(TModelSaida::AjustarCustoReal(dtf, dti), "Processo finalizado.");
  if (no == "Atualizar Status Faturado Ordem Produção")
    return se(TControllerSaida::AtualizarStatusOrdProducaoFaturado(dtf, dti), "Status ajustado.");
  if (no == "Corrigir Valor Total e ICMS")
    return se(TModelSaida::CorrigirVltotalVlICMS(dtf, dti, cdempresa), "Correção efetuada.");
  if (no == "Distribuir Retenção") return se(TModelSaida::DistribuirRetencao(dtf, dti), "Processo finalizado.");
  // The number of days comes from the settings of the session's company, and no message is
  // returned.
  if (no == "Entrada Estoque Produto Acabado para Livro Produção") {
    TControllerSaidaServicos::EntradaProdutoData(dti, dtf, sessionLists().Empresa().qtdiaentradaestoquelivroprod);
    return nada;
  }
  if (no == "Gerar contas a receber") {
    TModelSaida::GerarContasAReceber(dtf, dti);
    return nada;
  }
  if (no == "Importar Item da nota fiscal a partir do xml da nfe") {
    // Tested before the call because an empty std::function would throw std::bad_function_call
    // instead of the readable validation message.
    if (!ganchos().importarItensXml) indisponivel();
    return se(ganchos().importarItensXml(dti, dtf), "Status ajustado.");
  }
  if (no == "Importar XML do banco") return se(TModelSaida::AtualizarXML(dtf, dti), "Importação concluída.");
  if (no == "Recalcular base PIS e COFINS")
    return se(TRecalculosaidabasepiscofins::Calcular(dtf, dti), "Processo finalizado.");
  // The || stops at the first failure, so the renegotiations are not touched when the commission
  // run fails. A failure of either one gives no message.
  if (no == "Recalcular Comissão") {
    // The renegotiations of the period follow the recomputed commissions of their titles.
    if (!TRecalcularComissao::Executar(dti, dtf) || !finance::negociacao::RecalcularComissaoPeriodo(dti, dtf))
      return nada;
    return std::string("Comissão recalculada!");
  }
  if (no == "Recalcular Comissão Faixa")
    return se(TRecalcularComissaoFaixa::Executar(dti, dtf), "Comissão recalculada!");
  if (no == "Ajustar Status da Locação") {
    // Refuses an empty list as well as one with several codes, before anything is changed; the
    // routine takes a single type, and cdtpsaida[0] would be invalid on an empty list.
    if (listas.cdtpsaida.size() != 1) throw core::ValidationError("Tipo de nota fiscal tem que ter somente um tipo.");
    return se(services::TModelItLocacao::AjustarStatus(static_cast<std::int32_t>(core::parseInt64(listas.cdtpsaida[0])),
                                                       dtf, dti),
              "Status ajustado.");
  }
  if (no == "Validar XML") {
    // The same guard as for the XML import, but this branch returns no message whatever the hook
    // answers.
    if (!ganchos().validarXml) indisponivel();
    ganchos().validarXml(dti, dtf);
    return nada;
  }
  // Reached by any node not matched above, report nodes included. It always throws, so the return
  // after it only completes the function for the compiler.
  indisponivel();
  return nada;
}

}  // namespace orvane::invoicing
