#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::receipts {

// The rules of the goods-receipt report and function screen ("Consulta
// Compra"), without widgets: the tree of reports and functions and what the
// company's settings prune from it, the fields and filter tabs each node
// shows, the WHERE texts of the report families built from the code lists and
// the periods, the report each node prints, and the maintenance functions of
// the "Função" branch with their messages. The screen is
// receipts/entries/view/consulta_entrada.h.
class TControllerConsultaEntrada {
 public:
  static constexpr const char* kForm = "frmconsultaentrada";
  static constexpr const char* kRelatorio = "Relatório";
  static constexpr const char* kFuncao = "Função";

  // The code lists of the filter tabs.
  struct Listas {
    std::vector<std::string> cdfornecedor, cdcliente, cdtpentrada, cdproduto, cdgrupo, cdcfop, cdtpproduto, cdcntcusto,
        cdplconta, cdempresa;
  };
  enum class Periodicidade { Semestral = 0, Quadrimestral = 1, Trimestral = 2 };

  Listas listas;
  std::optional<core::Date> dtemissaoi, dtemissaof, dtentradai, dtentradaf;
  bool boretencao = false;
  bool boprodutoinversa = false;
  Periodicidade periodicidade = Periodicidade::Semestral;
  int por = 0;  // 0 "Fornecedor/Produto", 1 "Produto/Fornecedor"
  std::int64_t cdempresa = 0;
  std::int32_t qtdiasaidaestoquelivroproducao = 0;

  // ---- the tree
  static std::vector<std::string> Relatorios();
  static std::vector<std::string> Funcoes();
  // Every node that runs, reports then functions (what the rights name).
  static std::vector<std::string> Nos();
  // The nodes a company outside regime 4 (Lucro Real) or without cost centres
  // does not see.
  static std::vector<std::string> NosPodados(std::int32_t cdtpregime, bool cntcusto);

  // What a node shows: the date pairs ("emissao", "entrada"), the filter
  // tabs, and the periodicity with its "Por" combo. Nothing for the roots.
  struct Campos {
    bool gerar = false;
    std::vector<std::string> pares;
    std::vector<std::string> abas;
    bool periodicidade = false;
  };
  static Campos CamposDe(const std::string& no, bool cntcusto);

  // ---- WHERE texts
  std::string FiltroCompra() const;     // R: receipts and items
  std::string FiltroRanking() const;    // A: the ABC curves
  std::string FiltroPagar(bool cntcusto) const;  // P: payables, by cost centre or by account
  std::string FiltroServico() const;    // S: service receipts with retention

  // ---- running a report node
  struct Impressao {
    std::int32_t cdreport = 0;
    std::string sqlwhere, sqlwhere2, sqlwhere3;
    std::int32_t vlinteger = 0;
    core::Date dti, dtf;
    // The monthly reports by period or by entity first ("cntcusto",
    // "produto", "fornecedor", with its caption) and the cross-reference of
    // the purchased value by product, run over the screen's lists.
    std::string mensal, caption;
    bool porEntidade = false, referencia = false;
  };
  // Refuses a node the user's rights take and companies of the "Empresa"
  // list the user may not work in; raises for the monthly nodes without their
  // dates.
  Impressao ImpressaoDe(const std::string& no) const;

  // ---- running a function node (refused as a report is): the message shown on success
  std::optional<std::string> ExecutarFuncao(const std::string& no);

 private:
  // The emission and entry periods of the receipt and its company, type,
  // supplier and customer lists.
  void periodosEPartes(std::string& w) const;
};

}  // namespace orvane::receipts
