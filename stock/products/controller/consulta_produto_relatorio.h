#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <cstddef>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::stock {

// The dates a node of the product query screen shows.
enum class DatasProduto {
  Nenhuma,
  DataFinal,     // "Data" and "Final"
  InicialFinal,  // "Inicial" and "Final"
  Data,          // "Data" only
  Inicial,       // the initial date only
  SemRotulo,     // one date without caption
  Mantidas,      // the dates and tabs of the node chosen before stay
};

// What a node runs.
enum class ExecucaoProduto {
  Imprimir,       // a report number with its WHERE text
  Parametros,     // a report number with a parameter record
  Etiquetas,      // the labels of report 465
  EstoqueDiario,  // the daily stock report
  FichaTerceiro,  // the movement card of stock held by or for other parties
  Funcao,         // a stock utility
};

struct NoConsultaProduto {
  std::string texto;
  std::int32_t cdreport = 0;
  ExecucaoProduto execucao = ExecucaoProduto::Imprimir;
  std::vector<std::string> abas;    // "produto", "grupo", "tpitem", "fornecedor", "cliente", "tamanho", "cor"
  DatasProduto datas = DatasProduto::Nenhuma;
  std::vector<std::string> opcoes;  // "codigo", "quebrar", "negativo", "situacao", "alternativo", "classificar", "datanota"
  std::string where;                // the WHERE text by name ("W-list", ...)
};

// The filters when "Gerar" runs: every list (groups as level numbers), both
// dates, the options, the company.
struct FiltroConsultaProduto {
  std::vector<std::string> produto, grupo, tpitem, fornecedor, cliente, tamanho, cor;
  std::optional<core::Date> dti, dtf;
  std::string codigo = "Código Reduzido";
  std::string situacao = "Estoque";
  std::string datanota = "Saída";
  std::string classificar = "Código";
  bool alternativo = false, quebrarGrupo = false, estoqueNegativo = false;
  std::int64_t cdempresa = 0;
};

// What a report node hands to the print form: the number with its WHERE
// text, or the parameter record's fields.
struct PedidoRelatorioProduto {
  std::int32_t cdreport = 0;
  bool parametro = false;
  std::string sqlwhere, sqlwhere2;
  core::Date dti, dtf;
  std::string cdproduto, cdgrupo;  // codes one per line
  bool bogrupo = false, bonegativo = false;
};

// The request of a report coded by the reports subsystem (daily stock, the
// movement card of stock of other parties).
struct PedidoEstoqueProduto {
  std::string tipo;  // the card: "cliente" or "fornecedor"
  std::vector<std::string> produto, grupo, parte;
  std::string codigo;
  bool quebrarGrupo = false;
  core::Date dti, dtf;
};

// The rules of "Consulta Produto": its report tree with each node's filters,
// the WHERE texts and print requests of the report nodes and the stock
// utilities of "Função". The screen is stock/products/view/consulta_produto.h.
class TControllerConsultaProduto {
 public:
  TControllerConsultaProduto() = delete;
  static constexpr const char* kForm = "frmconsultaproduto";
  static const std::vector<NoConsultaProduto>& Relatorios();
  static const std::vector<NoConsultaProduto>& Funcoes();
  static const NoConsultaProduto* No(const std::string& texto);
  // The texts of every node, reports then functions (what the rights name).
  static std::vector<std::string> Nos();
  // The node "Gerar" runs; one the user's rights take is refused; null for a
  // text that is no node.
  static const NoConsultaProduto* Gerar(const std::string& texto);

  // The WHERE text of that name; a code that is not a whole number is refused.
  static std::string Where(const std::string& nome, const FiltroConsultaProduto& f);
  // The request of a report node (labels: report 465 with its WHERE text).
  // Refuses a node that needs a date without one.
  static PedidoRelatorioProduto Pedido(const NoConsultaProduto& no, const FiltroConsultaProduto& f);
  static PedidoEstoqueProduto PedidoEstoque(const NoConsultaProduto& no, const FiltroConsultaProduto& f);
  // The product codes of an "Inserir Lista" file, one per line (blank lines
  // skipped, a CR before the line end allowed). A line that is not a code, or a
  // file above kMaxLista bytes, refuses the whole file naming the line.
  static constexpr std::size_t kMaxLista = 1024 * 1024;
  static std::vector<std::string> CodigosDaLista(const std::string& conteudo);
  // Runs the utility of a "Função" node with the lists and dates it takes.
  static void ExecutarFuncao(const NoConsultaProduto& no, const FiltroConsultaProduto& f);

  // What other subsystems install: the coded reports and the spreadsheet
  // importers. A node whose piece is missing does not run.
  struct Servicos {
    std::function<bool(const PedidoEstoqueProduto&)> estoqueDiario;
    std::function<bool(const PedidoEstoqueProduto&)> fichaTerceiro;
    std::function<bool()> ajusteEstoque;
    std::function<bool(core::Date)> importarInventario;
  };
  static Servicos& servicos();
  static bool Disponivel(const NoConsultaProduto& no);

  // The accounts and cost centres of the products (every product of the
  // company for an empty list) re-applied to the purchase and invoice items of
  // the period, then "Aplicação realizada.".
  static bool AplicarCntCustoPlContaEntradaSaida(const std::vector<std::string>& cdproduto, core::Date dti,
                                                 core::Date dtf);
};

}  // namespace orvane::stock
