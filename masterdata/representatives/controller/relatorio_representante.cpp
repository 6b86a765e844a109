/*
 * Decides, for each report node of the representative query screen, which filters are shown and
 * which WHERE text its print gets. The three digits at the start of a node's text are the key:
 * Codigo extracts them, and Abas, Datas and Pedido each branch on the result. Those three must
 * agree, since Pedido ignores a filter that its branch does not use, even when the caller filled
 * it. Adding a report means placing its code in the node list and in the branches that suit it.
 */
#include "masterdata/representatives/controller/relatorio_representante.h"

#include <set>

#include "session/classe/permissao.h"
#include "core/text.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/xregistro.h"

namespace orvane::masterdata {

using persistence::TMontarSQL;
using persistence::XRegistro;

namespace {

using Filtro = TControllerRelatorioRepresentante::Filtro;

// Reports filtered on duplicata, including its own dtbaixa column. 242, 248 and 462 also start
// from duplicata but take the settlement date from baixa, so they stay out of this set.
const std::set<std::int32_t> kTitulos = {455, 457, 459, 461, 463, 236, 237, 238, 239, 240, 241};
const std::set<std::int32_t> kPedidos = {250, 251, 260, 259};
// 25 is the node "025"; written with its leading zero it would be an octal literal, 21.
const std::set<std::int32_t> kNotas = {460, 642, 25};

// One "in" condition joined by " and " (district names quoted by the helper).
void em(const std::vector<std::string>& l, const char* tabela, const char* coluna, std::string& sql) {
  TMontarSQL::lista(l, tabela, coluna, sql, 0);
}

void data(std::optional<core::Date> i, std::optional<core::Date> f, const char* coluna, std::string& sql) {
  XRegistro::InsercaoDataSQl(i, f, sql, coluna, 0);
}

}  // namespace

// The texts are keys as well as captions: Codigo compares the whole string and reads its first
// three characters. A new entry must therefore start with exactly three digits, padded with zeros
// if needed.
const std::vector<std::string>& TControllerRelatorioRepresentante::Relatorios() {
  static const std::vector<std::string> r = {
      "455 - Comissão",
      "456 - Comissão Analítica",
      "457 - Comissão Diária",
      "458 - Comissão (faturamento)",
      "459 - Comissão (faturamento) Cliente",
      "461 - Comissão Mensal",
      "110 - Comissão Pedido",
      "460 - Comissão Produtos",
      "242 - Comissão (recebimento)",
      "462 - Comissão (recebimento) com adiantamento de cliente",
      "248 - Comissão líquida (recebimento)",
      "454 - Lista de Clientes",
      "463 - Maiores Consumidores",
      "025 - Venda Produto",
      "642 - Venda Grupo Produto",
      "240 - Referência Cruzada - Valor de Venda por Dia",
      "238 - Referência Cruzada - Valor de Venda por Mês",
      "236 - Referência Cruzada - Valor de Venda por Ano",
      "241 - Referência Cruzada - Valor Comissão por Dia",
      "239 - Referência Cruzada - Valor Comissão por Mês",
      "237 - Referência Cruzada - Valor Comissão por Ano",
      "250 - Sintético Pedido por Tipo de Cliente",
      "251 - Total do pedido por Tipo de Cliente do Representante",
      "260 - Total do pedido por Tipo de Cliente do Fornecedor",
      "259 - Total do pedido por Fornecedor",
  };
  return r;
}

// "455 - Comissão" gives 455 and "025 - Venda Produto" gives 25, while "455" alone matches no node
// and gives 0. The text is cut only after a match, so substr always has three characters to take.
std::int32_t TControllerRelatorioRepresentante::Codigo(const std::string& no) {
  for (const std::string& r : Relatorios())
    if (r == no) return static_cast<std::int32_t>(core::parseInt64(no.substr(0, 3)));
  return 0;
}

// The tabs mirror the lists that Pedido applies: all seven for the order reports, the
// representative alone for 458, the first four for the others.
std::vector<std::string> TControllerRelatorioRepresentante::Abas(const std::string& no) {
  const std::int32_t c = Codigo(no);
  if (c == 0) return {};
  if (kPedidos.count(c)) return {"representante", "stcliente", "municipio", "bairro", "tpcliente", "fornecedor", "produto"};
  if (c == 458) return {"representante"};
  return {"representante", "stcliente", "municipio", "bairro"};
}

// 454 lists customers and has no period. 462 and 248 leave out the due date, which Pedido applies
// to 242 but not to them.
std::vector<std::string> TControllerRelatorioRepresentante::Datas(const std::string& no) {
  const std::int32_t c = Codigo(no);
  if (c == 0 || c == 454) return {};
  if (c == 242 || kTitulos.count(c)) return {"emissao", "vencimento", "baixa"};
  if (c == 462 || c == 248) return {"emissao", "baixa"};
  return {"emissao"};
}

PedidoRelatorio TControllerRelatorioRepresentante::Pedido(const std::string& no, const Filtro& f,
                                                          std::int64_t cdempresa) {
  // Runs before anything is built, so a refused node yields no request.
  app::ConferirNoDaArvore(kForm, no);
  PedidoRelatorio p;
  p.cdreport = Codigo(no);
  const std::string e = core::formatInt(cdempresa);
  // A reference into the result: each condition added to w goes straight into p.sqlwhere.
  std::string& w = p.sqlwhere;
  const std::int32_t c = p.cdreport;
  // The branches cover every code in the node list. Each opens with the company condition, so the
  // ones added later can all be joined with "and". Code 0 matches no branch and would leave the
  // text empty.
  if (kTitulos.count(c)) {
    w = "where duplicata.cdempresa=" + e + " ";
    data(f.emissaoi, f.emissaof, "duplicata.dtemissao", w);
    // The due date range is tested against dtprorrogacao, here and for 242.
    data(f.vencimentoi, f.vencimentof, "duplicata.dtprorrogacao", w);
    data(f.baixai, f.baixaf, "duplicata.dtbaixa", w);
    em(f.bairro, "cliente", "nmbairro", w);
    em(f.municipio, "cliente", "cdmunicipio", w);
    em(f.stcliente, "cliente", "cdstcliente", w);
    em(f.representante, "duplicata", "cdrepresentante", w);
  } else if (c == 462 || c == 248 || c == 242) {
    w = "where duplicata.cdempresa=" + e + " ";
    data(f.emissaoi, f.emissaof, "duplicata.dtemissao", w);
    // This condition needs the table baixa in the report's statement, unlike the branch above,
    // which stays on duplicata.
    data(f.baixai, f.baixaf, "baixa.dtbaixa", w);
    if (c == 242) data(f.vencimentoi, f.vencimentof, "duplicata.dtprorrogacao", w);
    em(f.representante, "duplicata", "cdrepresentante", w);
    em(f.stcliente, "cliente", "cdstcliente", w);
    em(f.bairro, "cliente", "nmbairro", w);
    em(f.municipio, "cliente", "cdmunicipio", w);
  } else if (c == 454) {
    w = "where cliente.cdempresa=" + e + " ";
    em(f.representante, "cliente", "cdrepresentante", w);
    em(f.stcliente, "cliente", "cdstcliente", w);
    em(f.municipio, "cliente", "cdmunicipio", w);
    em(f.bairro, "cliente", "nmbairro", w);
  } else if (kPedidos.count(c)) {
    w = "where pedido.cdempresa=" + e + " ";
    data(f.emissaoi, f.emissaof, "pedido.dtemissao", w);
    em(f.bairro, "cliente", "nmbairro", w);
    em(f.municipio, "cliente", "cdmunicipio", w);
    em(f.stcliente, "cliente", "cdstcliente", w);
    em(f.tpcliente, "cliente", "cdtpcliente", w);
    em(f.representante, "pedido", "cdrepresentante", w);
    em(f.produto, "itpedido", "cdproduto", w);
    em(f.fornecedor, "produto", "cdfornecedor", w);
    // These two reports also receive the period as parameters, besides the condition already in
    // the text. With a start and no end, dtf repeats dti, so a start of 1 March gives 1 March to 1
    // March. With no start, dti is a default Date.
    if (c == 251 || c == 260) {
      p.parametro = true;
      p.dti = f.emissaoi.value_or(core::Date());
      p.dtf = f.emissaof.value_or(p.dti);
    }
  } else if (c == 110) {
    // The comparison leaves out orders whose commission is zero, and null ones too, since in SQL
    // null > 0 is not true.
    w = "where pedido.cdempresa=" + e + " and pedido.vlcomissao>0 ";
    data(f.emissaoi, f.emissaof, "pedido.dtemissao", w);
    em(f.representante, "pedido", "cdrepresentante", w);
    em(f.stcliente, "cliente", "cdstcliente", w);
    em(f.bairro, "cliente", "nmbairro", w);
    em(f.municipio, "cliente", "cdmunicipio", w);
  } else if (kNotas.count(c) || c == 458) {
    w = "where saida.cdempresa=" + e + " and saida.vlcomissao>0 ";
    data(f.emissaoi, f.emissaof, "saida.dtemissao", w);
    em(f.representante, "saida", "cdrepresentante", w);
    // 458 offers only the representative tab, so the customer lists are skipped even if the filter
    // carries values for them.
    if (c != 458) {
      em(f.stcliente, "cliente", "cdstcliente", w);
      em(f.bairro, "cliente", "nmbairro", w);
      em(f.municipio, "cliente", "cdmunicipio", w);
    }
  } else if (c == 456) {
    // The blank after the company keeps the date condition a word of its own.
    w = "where saida.cdempresa=" + e + " ";
    // This branch sets no condition on vlcomissao, so invoices with a commission of zero are kept,
    // unlike in the branch above.
    data(f.emissaoi, f.emissaof, "saida.dtemissao", w);
    em(f.representante, "saida", "cdrepresentante", w);
    em(f.stcliente, "cliente", "cdstcliente", w);
    em(f.bairro, "cliente", "nmbairro", w);
    em(f.municipio, "cliente", "cdmunicipio", w);
    // The ordering has to come after the last condition. With representatives chosen the text ends
    // in "order by saida.cdrepresentante,saida.nusaida", otherwise in "order by saida.nusaida".
    w += "order by ";
    if (!f.representante.empty()) w += "saida.cdrepresentante,";
    w += "saida.nusaida";
  }
  return p;
}

}  // namespace orvane::masterdata
