#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::reports {

class TreportuserList;

// The catalogue tree: roots, areas, report nodes ("062 - Lista"), function
// nodes and the user reports exported to a spreadsheet.
namespace arvore {

struct No {
  std::string texto;
  std::vector<No> filhos;
};

// A company module switch by column name: true when it is "S".
using Chave = std::function<bool(std::string_view coluna)>;

// The captions of the roots, through TXStr::Maiuscula.
std::string RaizRelatorio();    // "Relatório"
std::string RaizFuncao();       // "Função"
std::string RaizImportacao();   // "Importação de Dados"
std::string RaizExportacao();   // "Exportação de Dados"
inline constexpr std::string_view kExportarExcel = "Exportar para Excel";

// The tree for a company (its switches). The function nodes are those whose
// routine is registered and available (funcoes::disponivel); "Exportar para
// Excel" holds the user reports of `usuarios` (status 1, kind 4, as read by
// the caller) and is left out when there is none.
std::vector<No> CarregarArvore(const Chave& ligada, const TreportuserList* usuarios);

// The report code of a node text: the integer of its first three characters,
// 0 when they are not one.
std::int32_t CodigoDoNo(std::string_view texto);
// The code of a user-report node: the integer before its first "-".
std::int32_t CodigoReportUser(std::string_view texto);

// Every node as "depth|text", depth-first, for checks and the view.
std::vector<std::string> Linhas(const std::vector<No>& raizes);

}  // namespace arvore
}  // namespace orvane::reports
