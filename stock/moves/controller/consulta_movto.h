#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::stock {

// What a node of the stock movement query screen runs.
enum class ExecucaoMovto {
  Relatorio,            // a numbered report with the moves filter
  ResumoDiario,         // the daily product summary of the moves
  ResumoMensal,         // the monthly product summary
  ReferenciaCruzada,    // the month-by-month cross-reference by product
  AjustarPlanoContas,   // the maintenance function
};

struct NoConsultaMovto {
  std::string texto;
  ExecucaoMovto execucao = ExecucaoMovto::Relatorio;
  std::int32_t cdreport = 0;
  std::vector<std::string> abas;  // "produto", "grupo", "cntcusto", "tpmovto", "plconta"
  bool comGrupos = false;         // the moves filter with the groups
  bool quebraProduto = false;     // the summaries broken by product (else by day or month)
  std::string coluna;             // the cross-reference's value column
  // Tabs the node leaves as they were.
  std::vector<std::string> mantidas;
};

// The filters of the screen when "Gerar" runs: every list as it stands,
// whatever tab is shown (groups, cost centres and accounts as their level
// numbers), the two dates and the company.
struct FiltroMovto {
  std::vector<std::string> produto, grupo, cntcusto, tpmovto, plconta;
  std::optional<core::Date> dti, dtf;
  std::int64_t cdempresa = 0;
};

// A summary or cross-reference request of the movement query screen, handed
// to the report that builds it.
struct PedidoResumoMovto {
  std::string tabela = "movto";
  bool diario = false;
  bool porProduto = false;
  std::string caption = "Produto";
  std::string coluna;  // cross-reference: "vltotal" or "qtitem"
  core::Date dti, dtf;
  FiltroMovto filtro;
};

// The rules of "Consulta Movimentação de Estoque": its tree, the moves filter
// of the numbered reports and the requests of the product summaries. The
// screen is stock/moves/view/consulta_movto.h.
class TControllerConsultaMovto {
 public:
  TControllerConsultaMovto() = delete;
  static constexpr const char* kForm = "frmconsultamovto";
  static const std::vector<NoConsultaMovto>& Relatorios();
  static const NoConsultaMovto* No(const std::string& texto);
  static const char* Funcao() { return "Ajustar plano de contas"; }
  // The texts of every node, reports then the function (what the rights name).
  static std::vector<std::string> Nos();
  // The node "Gerar" runs; one the user's rights take is refused; null for a
  // text that is no node.
  static const NoConsultaMovto* Gerar(const std::string& texto);

  // The moves of the company in the period and the lists' conditions (cost
  // centres and accounts with their sub-entries, the groups with their
  // sub-groups when `comGrupos`). A code that is not a whole number is refused.
  static std::string Where(const FiltroMovto& f, bool comGrupos);
  // The summaries check both dates first.
  static PedidoResumoMovto Pedido(const NoConsultaMovto& no, const FiltroMovto& f);

  // The coded reports of the summaries and the cross-reference, installed by
  // the reports subsystem; without them their nodes do not run.
  using Resumo = std::function<bool(const PedidoResumoMovto&)>;
  static Resumo& resumo();
  static Resumo& referenciaCruzada();
  static bool Disponivel(const NoConsultaMovto& no);
};

}  // namespace orvane::stock
