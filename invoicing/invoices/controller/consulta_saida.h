#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::persistence {
class TInstrucaoSQL;
}

namespace orvane::invoicing {

// The rules of the invoice report and function screen ("Consulta Nota
// Fiscal"), without widgets: the tree of reports and functions and what the
// company's settings prune from it, the filter tabs each node shows, the
// WHERE texts of the report families built from the code lists and the
// period, the report each node prints, and the maintenance functions of the
// "Função" branch with their messages. The screen is
// invoicing/invoices/view/consulta_saida.h.
class TControllerConsultaSaida {
 public:
  static constexpr const char* kForm = "frmconsultasaida";
  static constexpr const char* kRelatorio = "Relatório";
  static constexpr const char* kFuncao = "Função";

  // The code lists of the filter tabs (groups and cost centres as codes).
  struct Listas {
    std::vector<std::string> cdcliente, cdrepresentante, cduf, cdproduto, cdtpsaida, cdgrupo, cdrota, cdfornecedor,
        cdcondpagto, cdtpcobranca, cdmunicipio, cdcfop, nustdocumento, cdserie, cdcntcusto;
  };
  enum class Familia { A, B, C, D, E, F, G, H, H2, K, L, M, N, P, J, R, S, T, U, V, W, X };

  Listas listas;
  core::Date dti, dtf;
  bool boprodutoinversa = false;
  bool bonrecebido = false;  // "Somente Não Recebido"
  std::int64_t cdempresa = 0;

  // ---- WHERE texts
  // The company code, " and saida.dtemissao between ", the two quoted dates and a blank.
  std::string CabecalhoPeriodo() const;
  std::string Where(Familia f) const;
  std::string CurvaABC() const;
  // The three follow-up texts of report 308, in order.
  std::vector<std::string> Acompanhamento308() const;
  // The filter of the block rules of reports 257 and 258 (aliases "I" and "S").
  std::string FiltroBloco() const;

  // ---- the tree
  // The report nodes in tree order ("275 - Analítico Medicamento" only with a
  // medicine product type), and the function nodes.
  static std::vector<std::string> Relatorios(bool medicamento);
  static std::vector<std::string> Funcoes();
  // Every node of the tree, whatever the company uses (what the rights name).
  static std::vector<std::string> Nos();
  // The nodes the company's settings remove: `cdtpregime`, Simples Nacional,
  // `borepresentante`, `bolocacao`.
  static std::vector<std::string> NosPodados(std::int32_t cdtpregime, bool simples, bool representante,
                                             bool locacao);
  // The filter tabs a node shows (captions of the tabs).
  static std::vector<std::string> Abas(const std::string& no, bool cntcusto);
  // Whether "Gerar" runs the node (false for the roots and the two grouping nodes).
  static bool TemExecucao(const std::string& pai, const std::string& no);

  // ---- running a report node
  // What a report node prints: the number and the WHERE text, or a coded
  // run (report 249, 264, 257/258, 308, the cross-table reports).
  struct Impressao {
    std::int32_t cdreport = 0;
    std::string sqlwhere, sqlwhere2, sqlwhere3;
    std::string cdgrupo, cdproduto;  // report 249: one code per line
    bool bloco = false;              // 257, 258: block rules "where", "where2", "datainicial", "datafinal"
    std::string titulo;
    // Cross-table reports: the row dimension and the value column.
    std::string referenciaLinha, referenciaValor;
  };
  // A node the user's rights take is refused (as a function node is).
  std::optional<Impressao> ImpressaoDe(const std::string& no) const;
  // The block rules a node's print runs with (257, 258): "where" and
  // "where2" its filter, "datainicial" and "datafinal" the quoted period;
  // false, and nothing added, for the other nodes.
  bool RegrasBloco(const Impressao& impressao, persistence::TInstrucaoSQL& regras) const;

  // ---- running a function node: the message shown on success (none when
  // the function reports failure or shows none of its own)
  std::optional<std::string> ExecutarFuncao(const std::string& no);
  // Functions the screen calls that live above this library (the stored-XML
  // check, the items rebuilt from the stored XML): installed by the screens.
  struct Ganchos {
    std::function<bool(core::Date inicio, core::Date fim)> validarXml;
    std::function<bool(core::Date inicio, core::Date fim)> importarItensXml;
  };
  static Ganchos& ganchos();
};

}  // namespace orvane::invoicing
