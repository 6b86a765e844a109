#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::finance {

// The rules of the finance report screen ("Consulta Movimento Bancário")
// without widgets: the tree of numbered reports (less the nodes of the
// chart-of-accounts and cost-centre reports a company does not use), the
// filters each node shows, and what "Gerar" hands to the print form: a report
// number with its WHERE text, or a parameter record. Every text starts with
// the company condition of the logged-in company (the account-balance history
// too).
class TControllerConsultaMovBancario {
 public:
  static constexpr const char* kForm = "frmconsultamovbancario";
  struct Config {
    bool bocntcusto = false, boplconta = false, boplcontarateiofuncionario = false;
  };
  // The company's settings as they stand.
  static Config LerConfig();

  struct No {
    std::string texto;
    std::vector<No> filhos;
  };
  // The roots "Relatório", "Função" and "Exportar" (proper-cased as the tree shows them).
  static std::vector<No> Arvore(const Config& c);
  // Every node that runs, whatever the company uses (what the rights name).
  static std::vector<std::string> Nos();

  // The filters a node shows. Tabs by filter name: "conta", "movimentacao",
  // "plconta", "cliente", "fornecedor", "stadntcliente", "stadntfornecedor",
  // "cntcusto", "empresa", "funcionario". `gerar` is false for group nodes and
  // nodes whose run is not built here.
  struct Filtros {
    bool data = false, somentePrimeira = false, vencimento = false, entrada = false, conciliado = false,
         natureza = false, somenteTitulos = false;
    std::vector<std::string> abas;
    bool gerar = false;
  };
  static Filtros FiltrosDoNo(const std::vector<std::string>& caminho, const Config& c);
  // The number that starts a node's caption (0 for another node).
  static std::int32_t Relatorio(const std::string& no);

  // What the screen holds at "Gerar".
  struct Selecao {
    std::optional<core::Date> dti, dtf, vencimentoi, vencimentof, entradai, entradaf;
    bool conciliado = false, somenteTitulos = false, csv = false;
    int natureza = 2;  // 0 "Débito", 1 "Crédito", 2 "Ambos"
    bool clienteInverso = false, fornecedorInverso = false;
    std::vector<std::string> contas, movimentacoes, plcontas, clientes, fornecedores, stadntcliente, stadntfornecedor,
        cntcustos, empresas, funcionarios;
  };
  // A report by WHERE text (`porParametro` false) or by parameter record.
  struct Pedido {
    std::int32_t cdreport = 0;
    bool porParametro = false;
    std::string sqlwhere, sqlwhere2, sqlwhere3;
    // The table the WHERE text is written for (what its conditions name).
    std::string tabela;
    core::Date dti, dtf;
    bool boautpagtoduplicata = false;
    std::int32_t vlinteger = 0;
    std::string dssaida;
    std::string cdempresa, cdcntcusto, cdplconta, cdconta, cdcliente, cdfornecedor;
    std::int32_t acdnatureza = 0;
    core::Date adtvencimentoi, adtvencimentof, adtbaixai, adtbaixaf, adtemissaoi, adtemissaof, adtentradai,
        adtentradaf;
  };
  // The node's request; nullopt for nodes that print nothing (functions,
  // exports). The income-statement group refuses empty main dates. A node
  // the user's rights take is refused (here, in ExecutarFuncao and in
  // Exportacao).
  static std::optional<Pedido> Gerar(const std::vector<std::string>& caminho, const Selecao& s);
  // Runs the node's accounting process ("Função") for the screen's dates;
  // false for a node that is no such process.
  static bool ExecutarFuncao(const std::vector<std::string>& caminho, const Selecao& s);
  // An "Exportar" node: the accounting export's layout ("alterdata",
  // "mastermaq") once its dates are there; nothing for another node.
  static std::optional<std::string> Exportacao(const std::vector<std::string>& caminho, const Selecao& s);
};

}  // namespace orvane::finance
