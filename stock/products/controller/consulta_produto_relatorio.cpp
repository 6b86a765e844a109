/*
 * Describes the tree of product reports and maintenance functions, and turns the chosen node and
 * the user's filter into a report request or a direct run. A node is found by its exact text,
 * through No or through Gerar, which adds the session's check. Pedido then fills a report request,
 * with the SQL conditions that Where writes as text, and PedidoEstoque fills the request for the
 * stock screens. ExecutarFuncao runs the functions by comparing the node's text. Work that belongs
 * to other parts is reached through the callbacks kept in servicos, and Disponivel tells whether a
 * node's callback has been set.
 */
#include "stock/products/controller/consulta_produto_relatorio.h"

#include "session/classe/permissao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/cost/recalculo/custo_medio_livro_producao.h"
#include "stock/cost/recalculo/estoque_terceiro.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/lots/classe/calcular_itlote.h"
#include "stock/moves/classe/baixa_subproduto.h"
#include "stock/moves/classe/zerar_estoque.h"
#include "stock/products/classe/produto_ean.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/produto_tpcliente.h"
#include "stock/products/orm/produto.h"

namespace orvane::stock {

namespace {

using D = DatasProduto;
using X = ExecucaoProduto;
using persistence::TMontarSQL;

// These sets are copied into the nodes when Relatorios and Funcoes are first called. As they are
// initialised at program start, neither method may be called from the initialiser of a global in
// another source file, which could run earlier.
const std::vector<std::string> kPG = {"produto", "grupo"};
const std::vector<std::string> kPGT = {"produto", "grupo", "tpitem"};
const std::vector<std::string> kInventario = {"produto", "grupo", "fornecedor", "tamanho", "cor", "tpitem"};
// The same as kInventario without "tpitem", for the inventory reports that do not offer the item
// type.
const std::vector<std::string> kInventario2 = {"produto", "grupo", "fornecedor", "tamanho", "cor"};
const std::vector<std::string> kOpcoesInventario = {"codigo", "quebrar", "situacao", "alternativo", "classificar"};

// Lets a node be written on one line. The values go to NoConsultaProduto by position, so this
// order must follow its members; the two vectors are taken by value and moved in.
NoConsultaProduto noProduto(const char* texto, std::int32_t cd, X x, std::vector<std::string> abas, D datas,
                            std::vector<std::string> opcoes, const char* where) {
  return {texto, cd, x, std::move(abas), datas, std::move(opcoes), where};
}

// Writes a date as a quoted SQL literal. A missing date becomes the default core::Date, so the
// clause around it stays complete SQL; callers that want no clause at all must test the date
// first, as periodoProduto does.
std::string dataProduto(const std::optional<core::Date>& d) { return "'" + core::sqlDate(d ? *d : core::Date()) + "'"; }

// The filter holds groups by level number ("nunivel"), while the SQL and the functions compare
// codes. The result has one code per entry, in the same order, with repeated entries kept.
std::vector<std::string> gruposProduto(const std::vector<std::string>& niveis) {
  std::vector<std::string> v;
  for (const std::string& n : niveis)
    v.push_back(std::to_string(persistence::XRegistro::StrToCode("grupo", n, "nunivel")));
  return v;
}

// Joins the codes with line breaks and puts none at the end: {"12", "15"} gives "12\n15" and an
// empty list gives an empty text. The separator depends on the text so far, so empty entries at
// the start leave no blank line.
std::string linhas(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& c : v) s += (s.empty() ? "" : "\n") + c;
  return s;
}

// A date range clause: nothing without the initial date, the final one taken
// as the initial when empty.
void periodoProduto(const FiltroConsultaProduto& f, const std::string& coluna, std::string& sql) {
  if (!f.dti) return;
  // With 10 March and no final date the clause runs from 10 March to 10 March, a single day. The
  // column comes from the code of Where, never from the user.
  sql += " and " + coluna + " between " + dataProduto(f.dti) + " and " + dataProduto(f.dtf ? f.dtf : f.dti);
}

}  // namespace

// The caption is more than a label: No searches by it, and Pedido reads "Cliente" in it to tell
// the two nodes of report 354 apart, so the number alone does not identify a node. The last value
// names a WHERE for Where; for the inventory reports it is a template name that Pedido adds to the
// request. A node with X::Imprimir needs a name that Where knows, because an empty one makes Where
// throw.
const std::vector<NoConsultaProduto>& TControllerConsultaProduto::Relatorios() {
  static const std::vector<NoConsultaProduto> r = {
      noProduto("657 - Apuração de Estoque", 657, X::Imprimir, kPG, D::Nenhuma, {"codigo", "quebrar"}, "W-stock"),
      noProduto("637 - Balancete de Compra e Venda por Grupo de Produto", 637, X::Imprimir, {"grupo"}, D::DataFinal,
                {}, "W-groupbalance"),
      noProduto("638 - Balancete Mensal de Compra e Venda por Grupo de Produto", 638, X::Imprimir, {"grupo"},
                D::DataFinal, {}, "W-groupbalance"),
      noProduto("068 - Consumo", 68, X::Imprimir, kPG, D::DataFinal, {"codigo", "quebrar"}, "W-consumption"),
      noProduto("065 - Consumo Médio Mensal", 65, X::Imprimir, kPG, D::DataFinal, {"codigo", "quebrar"},
                "W-monthly"),
      noProduto("Estoque Diário", 0, X::EstoqueDiario, kPG, D::InicialFinal, {"codigo", "quebrar", "datanota"}, ""),
      noProduto("465 - Etiqueta", 465, X::Etiquetas, kPG, D::Nenhuma, {}, "W-label"),
      noProduto("245 - Ficha de Movimentação", 245, X::Parametros, kPG, D::InicialFinal, {"quebrar", "negativo"}, ""),
      noProduto("246 - Ficha de Movimentação 2", 246, X::Parametros, kPG, D::InicialFinal, {"quebrar", "negativo"},
                ""),
      noProduto("Ficha de Movimentação - Estoque Terceiro (cliente)", 0, X::FichaTerceiro, {"produto", "cliente"},
                D::DataFinal, {}, ""),
      noProduto("Ficha de Movimentação - Estoque Terceiro (fornecedor)", 0, X::FichaTerceiro,
                {"produto", "fornecedor"}, D::DataFinal, {}, ""),
      noProduto("354 - Histórico Estoque Cliente", 354, X::Imprimir, {"produto", "cliente"}, D::DataFinal, {},
                "W-history"),
      noProduto("354 - Histórico Estoque Fornecedor", 354, X::Imprimir, {"produto", "fornecedor"}, D::DataFinal, {},
                "W-history"),
      noProduto("575 - Inventário de Estoque", 575, X::Parametros, kInventario, D::Data, kOpcoesInventario, "575"),
      noProduto("281 - Inventário de Estoque unidade 2", 281, X::Parametros, kInventario, D::Data, kOpcoesInventario,
                "575"),
      noProduto("191 - Inventário de Estoque com ICMS da Última compra", 191, X::Parametros, kInventario2, D::Data,
                kOpcoesInventario, "575"),
      noProduto("672 - Inventário de Estoque com Mínimo, Máximo e Gatilho", 672, X::Parametros, kInventario2,
                D::Data, kOpcoesInventario, "672"),
      noProduto("141 - Inventário de Estoque com Última compra", 141, X::Parametros, kInventario2, D::Data,
                kOpcoesInventario, "575"),
      noProduto("119 - Inventário de Estoque Lote de Revenda", 119, X::Imprimir, kPG, D::Nenhuma, {"codigo"},
                "W-resale"),
      noProduto("231 - Inventário de Estoque por Unidade", 231, X::Parametros, kInventario, D::Data,
                kOpcoesInventario, "575"),
      noProduto("232 - Inventário de Estoque de Unidade", 232, X::Parametros, kInventario, D::Data, kOpcoesInventario,
                "575"),
      noProduto("576 - Inventário de Estoque sem quebra de grupo", 576, X::Parametros, kInventario2, D::Data,
                kOpcoesInventario, "576"),
      noProduto("089 - Lista Data Última Venda", 89, X::Imprimir, kPGT, D::Nenhuma, {}, "W-list"),
      noProduto("189 - Lista ICMS Última Compra", 189, X::Imprimir, kPGT, D::Nenhuma, {}, "W-list"),
      // The list by validity keeps its caption; it prints a report of its own,
      // as 22 is the production order's weighing list.
      noProduto("022 - Lista por Data de Validade", 673, X::Imprimir, kPG, D::DataFinal, {}, "W-validity"),
      noProduto("453 - Lista Preço Venda", 453, X::Imprimir, kPGT, D::Nenhuma, {}, "W-list"),
      noProduto("578 - Lista Preço Venda/Atacado/Especial", 578, X::Imprimir, kPGT, D::Nenhuma, {}, "W-list"),
      noProduto("501 - Lista Produto Crítico", 501, X::Imprimir, kPGT, D::Nenhuma, {}, "W-critical"),
      noProduto("090 - Lista Produtos não Vendidos", 90, X::Parametros, kPG, D::Data, {}, "W-list"),
      noProduto("282 - Lista Produtos última compra", 282, X::Parametros, kPG, D::Nenhuma, {}, "W-list"),
      noProduto("067 - Movimentações de Saída", 67, X::Imprimir, kPG, D::InicialFinal, {"codigo", "quebrar"},
                "W-moves"),
      noProduto("244 - Movimento Analítico de Entrada", 244, X::Imprimir, {"produto", "grupo", "fornecedor"},
                D::InicialFinal, {"codigo", "quebrar", "datanota"}, "W-analytic"),
      noProduto("066 - Movimento Analítico de Entrada - NF", 66, X::Parametros, {"produto", "grupo", "fornecedor"},
                D::InicialFinal, {}, ""),
      noProduto("243 - Movimento Analítico de Saída", 243, X::Imprimir, {"produto", "grupo", "fornecedor"},
                D::InicialFinal, {"codigo", "quebrar", "datanota"}, "W-analytic"),
      noProduto("549 - Movimentação por Totais de Produtos", 549, X::Imprimir, kPG, D::InicialFinal,
                {"codigo", "quebrar", "datanota"}, "W-totals"),
      noProduto("190 - Produto nome diferente XML Nota Fiscal", 190, X::Parametros, {}, D::InicialFinal, {}, ""),
      noProduto("225 - Produto com nome repetido", 225, X::Imprimir, kPGT, D::Nenhuma, {}, "W-list"),
  };
  return r;
}

// ExecutarFuncao compares these captions literally, accents included. A caption changed here must
// be changed there too, and in Disponivel for the two nodes it tests by text; otherwise the
// function is chosen and nothing runs.
const std::vector<NoConsultaProduto>& TControllerConsultaProduto::Funcoes() {
  static const std::vector<NoConsultaProduto> f = {
      noProduto("Adicionar Tipo de Cliente ao produto", 0, X::Funcao, {}, D::Mantidas, {}, ""),
      noProduto("Ajuste de Estoque dos Produtos da Planilha", 0, X::Funcao, {}, D::Nenhuma, {}, ""),
      noProduto("Aplicar Centro de Custo e Plano de Conta nas Notas de entrada e saída", 0, X::Funcao, {"produto"},
                D::InicialFinal, {}, ""),
      noProduto("Zerar Estoque", 0, X::Funcao, {"produto"}, D::SemRotulo, {}, ""),
      noProduto("Calcular Lote de Revenda", 0, X::Funcao, {"produto"}, D::SemRotulo, {}, ""),
      noProduto("Gerar baixa estoque de subproduto", 0, X::Funcao, kPG, D::InicialFinal, {}, ""),
      noProduto("Gerar Histórico de Custo Médio Livro Produção", 0, X::Funcao, kPG, D::InicialFinal, {}, ""),
      noProduto("Importar CEAN e CEANTRIB do xml de compra para o produto", 0, X::Funcao, {}, D::Nenhuma, {}, ""),
      noProduto("Importar Inventário de Estoque", 0, X::Funcao, {}, D::Inicial, {}, ""),
      noProduto("Recalcular Custo Médio", 0, X::Funcao, kPG, D::Inicial, {"datanota"}, ""),
      noProduto("Recalcular Custo Médio Data Estoque", 0, X::Funcao, {}, D::Nenhuma, {}, ""),
      noProduto("Recalcular Estoque Terceiro (fornecedor)", 0, X::Funcao, {"produto", "fornecedor"}, D::DataFinal, {},
                ""),
      noProduto("Recalcular Estoque Terceiro (cliente)", 0, X::Funcao, {"produto", "cliente"}, D::DataFinal, {}, ""),
  };
  return f;
}

// Reads one product code per line and returns them all or throws: one bad line discards the whole
// list, so the caller never adds part of a file. Leading zeros and repeated codes are kept as
// typed.
std::vector<std::string> TControllerConsultaProduto::CodigosDaLista(const std::string& conteudo) {
  // Tested before any parsing, so a large file chosen by mistake costs no work. A file of exactly
  // kMaxLista bytes still passes.
  if (conteudo.size() > kMaxLista)
    throw core::ValidationError("O arquivo passa de 1 MB: não é uma lista de códigos de produto.");
  std::vector<std::string> codigos;
  std::size_t inicio = 0;
  // Blank lines are counted too, so the number in the message is the one a text editor shows.
  for (int numero = 1; inicio < conteudo.size(); ++numero) {
    std::size_t fim = conteudo.find('\n', inicio);
    // The last line may lack a line break. After it, inicio is past the end and the loop stops; a
    // file that does end in a break yields no extra line.
    if (fim == std::string::npos) fim = conteudo.size();
    std::string linha = conteudo.substr(inicio, fim - inicio);
    inicio = fim + 1;
    // Files with Windows line ends leave a carriage return here, which would fail the digit test
    // below.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    const std::string t = core::trimBlanks(linha);
    if (t.empty()) continue;
    // A product code is a positive whole number of up to nine digits.
    bool codigo = t.size() < 10 && t.find_first_not_of("0123456789") == std::string::npos &&
                  t.find_first_not_of('0') != std::string::npos;
    // "007" passes and stays "007"; "000", "12a" and "1234567890" are refused. Nine digits reach
    // 999999999 at most, which fits a 32-bit integer.
    if (!codigo) {
      // Keeps the message short when the file holds long lines of something else: the first 30
      // bytes and an ellipsis.
      const std::string mostrado = t.size() > 30 ? t.substr(0, 30) + "..." : t;
      throw core::ValidationError("Linha " + std::to_string(numero) + ": \"" + mostrado +
                                  "\" não é um código de produto.\rNenhum produto da lista foi adicionado.");
    }
    codigos.push_back(t);
  }
  return codigos;
}

// Searches the reports and then the functions. The pointer refers to a static list that never
// changes, so it stays valid and must not be freed; an unknown text gives nullptr.
const NoConsultaProduto* TControllerConsultaProduto::No(const std::string& texto) {
  for (const auto* l : {&Relatorios(), &Funcoes()})
    for (const NoConsultaProduto& n : *l)
      if (n.texto == texto) return &n;
  return nullptr;
}

std::vector<std::string> TControllerConsultaProduto::Nos() {
  std::vector<std::string> nos;
  for (const auto* l : {&Relatorios(), &Funcoes()})
    for (const NoConsultaProduto& n : *l) nos.push_back(n.texto);
  return nos;
}

// The entry for a node the user has chosen. An unknown text returns nullptr without a check. The
// result of ConferirNoDaArvore is not read, so a refusal can reach the caller only as an
// exception; code that calls No directly gets the node unchecked.
const NoConsultaProduto* TControllerConsultaProduto::Gerar(const std::string& texto) {
  const NoConsultaProduto* no = No(texto);
  if (no) app::ConferirNoDaArvore(kForm, texto);
  return no;
}

// Builds the condition text a report receives, chosen by name. The pieces are appended to one
// string, so their order and the blanks around them matter. Besides the names in the nodes, Pedido
// asks for some of its own: "W-inventory", "W-history-cliente", "W-nf-out" and "W-nf-in".
std::string TControllerConsultaProduto::Where(const std::string& nome, const FiltroConsultaProduto& f) {
  const std::string e = std::to_string(f.cdempresa);
  // Looked up for every name, even those that do not filter by group, and outside the try, so an
  // error from the lookup passes on unchanged.
  const std::vector<std::string> grupos = gruposProduto(f.grupo);
  std::string sql;
  auto lista = [&sql](const std::vector<std::string>& v, const char* tabela, const char* coluna) {
    TMontarSQL::lista(v, tabela, coluna, sql, 0);
  };
  auto produtos = [&] { lista(f.produto, "produto", "cdproduto"); };
  auto dosGrupos = [&] { lista(grupos, "produto", "cdgrupo"); };
  // Unlike periodoProduto, this range is always complete: a missing date is written as the default
  // one, and the clause is not dropped.
  const std::string periodo = " between " + dataProduto(f.dti) + " and " + dataProduto(f.dtf);
  try {
    if (nome == "W-list" || nome == "W-label" || nome == "W-critical") {
      // Three names share this start. "W-critical" adds the critical flag, and only "W-list" also
      // filters by item type.
      sql = "where produto.cdempresa=" + e + (nome == "W-critical" ? " and produto.bocritico='S' " : " ");
      produtos();
      dosGrupos();
      if (nome == "W-list") lista(f.tpitem, "produto", "cdtpitem");
    } else if (nome == "W-validity") {
      sql = "where produto.cdempresa=" + e + " ";
      periodoProduto(f, "itlote.dtvalidade", sql);
      produtos();
      dosGrupos();
    } else if (nome == "W-stock") {
      sql = "where produto.cdempresa=" + e + " and tpproduto.boestoque='S' ";
      dosGrupos();
      produtos();
    } else if (nome == "W-resale" || nome == "W-inventory") {
      // The null test is needed because a comparison with null is not true in SQL, so products
      // without a value would disappear. The outer parentheses keep the OR from taking in the
      // conditions that follow.
      sql = "where ((produto.boauxiliar='N') or (produto.boauxiliar is null)) and produto.cdempresa=" + e +
            " and tpproduto.boestoque='S' ";
      dosGrupos();
      if (nome == "W-inventory") {
        lista(f.tpitem, "produto", "cdtpitem");
        produtos();
        lista(f.cor, "produto", "cdcor");
        lista(f.tamanho, "produto", "cdtamanho");
        lista(f.fornecedor, "produto", "cdfornecedor");
        // The inventory text is a WHERE followed by two more fields, separated by carriage
        // returns: the situation and the sort order. Pedido adds the template as a fourth, so the
        // reader must split the text before using it as SQL.
        sql += "\r" + f.situacao + "\r" + f.classificar;
      } else {
        produtos();
      }
    } else if (nome == "W-consumption" || nome == "W-monthly") {
      sql = "where produto.cdempresa=" + e + (nome == "W-monthly" ? " and tpmovto.tpmovto = 'S' " : " and tpmovto.tpmovto='S' ") +
            "and movto.dtemissao" + periodo + " ";
      dosGrupos();
      produtos();
    } else if (nome == "W-moves") {
      sql = "where produto.cdempresa=" + e + " and movto.dtemissao" + periodo + " ";
      produtos();
      dosGrupos();
    } else if (nome == "W-analytic") {
      // Starts with "and", not "where": it continues a condition already present in the report's
      // own statement and cannot stand alone.
      sql = " and produto.cdempresa=" + e + " ";
      dosGrupos();
      produtos();
      periodoProduto(f, "documento.dtemissao", sql);
    } else if (nome == "W-groupbalance") {
      sql = "where grupo.cdempresa=" + e + " ";
      periodoProduto(f, "documento.dtsaida", sql);
      TMontarSQL::listaGrupo(grupos, "grupo", "cdgrupo", sql, 0);
    } else if (nome == "W-history" || nome == "W-history-cliente") {
      // One history report holds both kinds of party: each node keeps to its own.
      sql = "where p.cdempresa=" + e + " and h.dthistorico" + periodo +
            (nome == "W-history-cliente" ? " and h.cdcliente is not null" : " and h.cdfornecedor is not null");
      // The history statement uses the short aliases p, h, c and f, so the lists are written with
      // those and not with table names. The plain name "W-history" means the supplier.
      lista(f.produto, "p", "cdproduto");
      if (nome == "W-history-cliente") lista(f.cliente, "c", "cdcliente");
      else lista(f.fornecedor, "f", "cdfornecedor");
    } else if (nome == "W-nf-out" || nome == "W-nf-in") {
      // The two halves of report 66 take different dates: the outgoing one filters by dtsaida, the
      // incoming one by dtemissao and type 'E'.
      sql = nome == "W-nf-out" ? "where cfop.boestoque='S' and documento.cdempresa=" + e + " and documento.dtsaida" +
                                     periodo + " "
                               : "where documento.tpentsai='E' and cfop.boestoque='S' and documento.cdempresa=" + e +
                                     " and documento.dtemissao" + periodo + " ";
      lista(f.fornecedor, "documento", "cdfornecedor");
      dosGrupos();
      produtos();
    } else if (nome == "W-totals") {
      sql = "where produto.cdempresa=" + e + " ";
      dosGrupos();
      produtos();
      // "Emissão" and "Referência" choose their own columns; any other text, an empty one
      // included, falls back to dtsaida.
      const std::string coluna = f.datanota == "Emissão" ? "dtemissao" : f.datanota == "Referência" ? "dtreferencia"
                                                                                                  : "dtsaida";
      // The day before the period starts: for 10 to 20 March it is 9 March.
      const core::Date antes = f.dti ? core::Date(f.dti->dateTime().addDays(-1)) : core::Date();
      // After the WHERE come three fields between "#" marks: the range with its column, the same
      // range without it, and the day before. For 10 to 20 March by dtsaida they are "dtsaida
      // between" the 10th and the 20th, the two dates joined by "and", then the 9th.
      sql += "#" + coluna + " between " + dataProduto(f.dti) + " and " + dataProduto(f.dtf) + "#" + dataProduto(f.dti) +
             " and " + dataProduto(f.dtf) + "#" + dataProduto(antes) + "#";
    } else {
      // A name no branch knows is a programming error. It is thrown as logic_error, the base class
      // of invalid_argument, so the catch below does not turn it into a message for the user.
      throw std::logic_error("WHERE desconhecido: " + nome);
    }
  } catch (const std::invalid_argument& ex) {
    // A filter value refused while a list is written reaches the user as a validation message.
    throw core::ValidationError(persistence::MensagemErro(ex));
  }
  return sql;
}

// Reports take one of two forms. Those that are not X::Parametros receive just the WHERE and
// return early; the others receive dates, lists or several texts, according to the report number.
PedidoRelatorioProduto TControllerConsultaProduto::Pedido(const NoConsultaProduto& no, const FiltroConsultaProduto& f) {
  PedidoRelatorioProduto p;
  p.cdreport = no.cdreport;
  p.parametro = no.execucao == X::Parametros;
  if (!p.parametro) {
    // The customer's stock history filters by customer.
    const std::string w = no.where == "W-history" && no.texto.find("Cliente") != std::string::npos
                              ? "W-history-cliente"
                              : no.where;
    p.sqlwhere = Where(w, f);
    return p;
  }
  // Reached by parameter reports alone. A missing date leaves the request's own default in place.
  if (f.dti) p.dti = *f.dti;
  if (f.dtf) p.dtf = *f.dtf;
  switch (no.cdreport) {
    case 245:
    case 246:
      // The movement sheets take lists of codes, one per line, instead of SQL. Groups are
      // converted from level numbers to codes first.
      p.cdproduto = linhas(f.produto);
      p.cdgrupo = linhas(gruposProduto(f.grupo));
      p.bogrupo = f.quebrarGrupo;
      p.bonegativo = f.estoqueNegativo;
      break;
    case 575: case 281: case 231: case 232: case 141: case 191: case 576: case 672:
      // Completes the text of "W-inventory" with the node's template, such as "575" or "672", as
      // the last field after a carriage return. The date goes separately in sqlwhere2, without
      // quotes, and is empty when none was given.
      p.sqlwhere = Where("W-inventory", f) + "\r" + no.where;
      p.sqlwhere2 = f.dti ? core::sqlDate(*f.dti) : std::string();
      break;
    case 90:
    case 282:
      // The date is required before any SQL is built. Both reports carry it in dti, and 90 also
      // receives it quoted in sqlwhere2.
      if (!f.dti) throw core::ValidationError("Data é um campo obrigatório.", "edtdti");
      p.sqlwhere = Where("W-list", f);
      if (no.cdreport == 90) p.sqlwhere2 = dataProduto(f.dti);
      break;
    case 66:
      // Report 66 joins two sources, so it takes one WHERE for the outgoing documents and another
      // for the incoming ones.
      p.sqlwhere = Where("W-nf-out", f);
      p.sqlwhere2 = Where("W-nf-in", f);
      break;
    default:
      // A parameter report without a case, such as 190, works with the dates alone.
      break;
  }
  return p;
}

// Used for the nodes that open a stock screen instead of a report. The party type and its codes
// are set only for the third-party sheet; the daily stock leaves them at their defaults.
PedidoEstoqueProduto TControllerConsultaProduto::PedidoEstoque(const NoConsultaProduto& no, const FiltroConsultaProduto& f) {
  PedidoEstoqueProduto p;
  p.produto = f.produto;
  p.grupo = gruposProduto(f.grupo);
  p.codigo = f.codigo;
  p.quebrarGrupo = f.quebrarGrupo;
  if (f.dti) p.dti = *f.dti;
  if (f.dtf) p.dtf = *f.dtf;
  if (no.execucao == X::FichaTerceiro) {
    // The caption decides the party. The search is case-sensitive and includes the parentheses,
    // and anything without "(cliente)" is treated as a supplier.
    p.tipo = no.texto.find("(cliente)") != std::string::npos ? "cliente" : "fornecedor";
    p.parte = p.tipo == "cliente" ? f.cliente : f.fornecedor;
  }
  return p;
}

// One set of callbacks shared by the whole program. Whoever provides a service assigns it here
// before its node is used; there is no lock, so this belongs in the start-up.
TControllerConsultaProduto::Servicos& TControllerConsultaProduto::servicos() {
  static Servicos s;
  return s;
}

// An empty callback means that nobody has provided the service. The nodes not tested here do not
// depend on a callback and are reported as available.
bool TControllerConsultaProduto::Disponivel(const NoConsultaProduto& no) {
  const Servicos& s = servicos();
  if (no.execucao == X::EstoqueDiario) return static_cast<bool>(s.estoqueDiario);
  if (no.execucao == X::FichaTerceiro) return static_cast<bool>(s.fichaTerceiro);
  if (no.texto == "Ajuste de Estoque dos Produtos da Planilha") return static_cast<bool>(s.ajusteEstoque);
  if (no.texto == "Importar Inventário de Estoque") return static_cast<bool>(s.importarInventario);
  return true;
}

// Runs the function whose caption matches. There is no final else: a text that matches none, or a
// callback that is not set, ends without an error, so callers should ask Disponivel first.
void TControllerConsultaProduto::ExecutarFuncao(const NoConsultaProduto& no, const FiltroConsultaProduto& f) {
  const std::string& t = no.texto;
  const core::Date dti = f.dti ? *f.dti : core::Date();
  // Without a final date the period is the initial day alone: 5 May becomes 5 May to 5 May.
  const core::Date dtf = f.dtf ? *f.dtf : dti;
  const std::vector<std::string> grupos = gruposProduto(f.grupo);
  if (t == "Adicionar Tipo de Cliente ao produto") {
    TModelProdutoTpCliente::InserirProdutoTpCliente();
  } else if (t == "Ajuste de Estoque dos Produtos da Planilha") {
    if (servicos().ajusteEstoque) servicos().ajusteEstoque();
  } else if (t == "Aplicar Centro de Custo e Plano de Conta nas Notas de entrada e saída") {
    AplicarCntCustoPlContaEntradaSaida(f.produto, dti, dtf);
  } else if (t == "Zerar Estoque") {
    TZerarEstoque::Executar(f.produto, dti);
  } else if (t == "Calcular Lote de Revenda") {
    TCalcularItLote::Calcular(f.produto, dti);
  } else if (t == "Gerar baixa estoque de subproduto") {
    TGerarBaixaEstoqueSubProduto::Gerar(f.produto, grupos, dti, dtf);
  } else if (t == "Gerar Histórico de Custo Médio Livro Produção") {
    TCustoMedioLivroProducao::Executar(f.produto, grupos, dti, dtf);
  } else if (t == "Importar CEAN e CEANTRIB do xml de compra para o produto") {
    TClasseProdutoEAN::Executar();
  } else if (t == "Importar Inventário de Estoque") {
    if (servicos().importarInventario) servicos().importarInventario(dti);
  } else if (t == "Recalcular Custo Médio") {
    TRecalculoCustoMedio::Executar(f.produto, grupos, dti, false);
  } else if (t == "Recalcular Custo Médio Data Estoque") {
    TRecalculoCustoMedio::ExecutarDtEstoque();
  } else if (t == "Recalcular Estoque Terceiro (fornecedor)" || t == "Recalcular Estoque Terceiro (cliente)") {
    const bool cliente = t.find("(cliente)") != std::string::npos;
    const std::vector<std::string>& partes = cliente ? f.cliente : f.fornecedor;
    // One party and one product: an empty list is refused.
    if (f.produto.empty()) throw core::ValidationError("produto é um campo obrigatório.");
    if (partes.empty()) throw core::ValidationError(std::string(cliente ? "cliente" : "fornecedor") +
                                                    " é um campo obrigatório.");
    // The two checks above make front() valid. Only the first entry of each list is used: with
    // products 10 and 11 selected, 10 is recalculated.
    TRecalculoEstoqueTerceiro::Processar(cliente ? "cliente" : "fornecedor", partes.front(), f.produto.front(), dti,
                                         dtf, false);
  }
}

// Copies the accounts and cost centres of the chosen products onto their purchase and invoice
// items for the period. It works in two stages, reading the codes and then applying them product
// by product. Errors leave as exceptions, so the return value is always true.
bool TControllerConsultaProduto::AplicarCntCustoPlContaEntradaSaida(const std::vector<std::string>& cdproduto,
                                                                   core::Date dti, core::Date dtf) {
  namespace db = platform::db;
  using persistence::session;
  std::string sql = "select cdproduto from produto where cdempresa=:e";
  try {
    // The company is bound as :e, but the product list is appended as text, so a value refused
    // there becomes a validation message.
    TMontarSQL::lista(cdproduto, "", "cdproduto", sql, 0);
  } catch (const std::invalid_argument& ex) {
    throw core::ValidationError(persistence::MensagemErro(ex));
  }
  // The codes are collected first, inside a block of their own. The statement and the read-only
  // transaction end with that block, so no cursor stays open while the products are changed.
  std::vector<std::int64_t> codigos;
  {
    auto lendo = session().interaction().startProgress("Lendo Produtos", 1);
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql + " order by cdproduto");
    st.set("e", session().cdempresa());
    st.execute();
    while (st.fetch()) {
      const core::Value v = st.value(0);
      // Anything but a 32-bit integer, null included, is stored as 0.
      codigos.push_back(std::holds_alternative<std::int32_t>(v) ? std::get<std::int32_t>(v) : 0);
      lendo->step(0, "Lendo Produtos");
    }
  }
  auto progresso = session().interaction().startProgress("Aplicação", 1);
  progresso->setMax(0, static_cast<double>(codigos.size()));
  for (std::int64_t c : codigos) {
    TProduto p;
    // A product that can no longer be loaded, for example one deleted since the first stage, is
    // skipped and the rest continue.
    if (!p.Select(session().cdempresa(), c)) continue;
    // Zero means that the product has no such code, and existing documents are then left alone.
    // The four tests are independent: a product with cdplconta 12, cdcntcustosaida 3 and zeros
    // elsewhere changes the account on purchases and the cost centre on invoices, nothing more.
    if (p.cdplconta != 0) {
      progresso->step(0, "Plano contas em compra");
      TControllerProduto::AplicarPlContaEntrada(p, dti, dtf);
    }
    if (p.cdplcontasaida != 0) {
      progresso->step(0, "Plano contas em nota fiscal");
      TControllerProduto::AplicarPlContaSaida(p, dti, dtf);
    }
    if (p.cdcntcusto != 0) {
      progresso->step(0, "Centro de custo em compra");
      TControllerProduto::AplicarCntCustoEntrada(p, dti, dtf);
    }
    if (p.cdcntcustosaida != 0) {
      progresso->step(0, "Centro de custo em nota fiscal");
      TControllerProduto::AplicarCntCustoSaida(p, dti, dtf);
    }
  }
  // Shown after the loop ends normally, also when the filter found no product.
  session().interaction().inform("Aplicação realizada.");
  return true;
}

}  // namespace orvane::stock
