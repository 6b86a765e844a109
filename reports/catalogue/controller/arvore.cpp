/*
 * Builds the catalogue tree from a fixed table of report captions, the function table and the user
 * reports, and reads report codes back out of node texts. CarregarArvore asks the caller's switch
 * function which entries the company gets and appends the roots in display order. A node carries
 * only its caption and children, so the caption is also the key: TConsulta compares root captions
 * and takes report numbers from the text through CodigoDoNo and CodigoReportUser. Changing a
 * caption or its leading digits can therefore change what a choice runs.
 */
#include "reports/catalogue/controller/arvore.h"

#include "session/rotina/strings.h"
#include "core/text.h"
#include "persistence/rotina/sqltexto.h"
#include "reports/catalogue/controller/funcoes.h"
#include "reports/definitions/orm/report.h"

namespace orvane::reports::arvore {

namespace {

// The report areas of the "Relatório" root, each with its switch and its
// nodes in display order. A node "text|switch" also needs that switch; a node
// beginning with "^" goes directly under the root. Nodes that run nothing
// ("Curva ABC", "Etiqueta", "Mensal por Vendedor", "Primeira Ordem Serviço",
// "541 - Sintético - Status para Entrega") are not offered.
struct AreaRelatorio {
  // Caption of the area node. Reports are run by the code in their own text, so this caption plays
  // no part in finding them.
  const char* nome;
  // Column name handed to the switch function. When it is off the whole area goes, including "^"
  // nodes that would have stood outside it.
  const char* chave;
  // Captions with their markers still in place; CarregarArvore strips them before making a node.
  // The three leading digits, zeros included, are what CodigoDoNo reads later.
  std::vector<const char*> nos;
};

// The table is a local static, built at the first call and returned by reference afterwards.
// Captions may repeat as long as the codes differ: 265, 266, 440 and 100 all read "Analítico -
// Recursos versus Apontamento".
const std::vector<AreaRelatorio>& areas() {
  static const std::vector<AreaRelatorio> a = {
    {"CTE", "bocte",
     {"472 - Por Comprador",
      "535 - Local de Prestação",
      "539 - INSS por Transportadora",
      "540 - Sintético Contas a Pagar RPA",
      "547 - Sintético Notas Fiscais",
      "650 - Sintético Notas Fiscais - Proprietário",
      "104 - Resumo Mensal PIS/COFINS RPA"}},
    {"Embarque", "boembarque",
     {"053 - Conferência de Frete de Venda"}},
    {"Fornecedor", "bofornecedor",
     {"424 - Acompanhamento Performance|bofornecedoriqf",
      "423 - IQF Global|bofornecedoriqf",
      "062 - Lista",
      "093 - Lista de Cadastro",
      "092 - Lista com Data Validade do Certificado",
      "498 - Lista de Fornecedores Críticos|bofornecedoriqf",
      "478 - Número Fornecedores Cadastrados"}},
    {"Funcionário", "bofuncionario",
     {"001 - Lista de Cesta Básica|bopontotrabalho",
      "151 - Atestado Médico por Funcionário",
      "506 - Lista de Aniversariante",
      "073 - Lista de Exame Periódico Realizado",
      "072 - Lista de Treinamento por Funcionário",
      "196 - Analítico Hora Extra|borhhora"}},
    {"Locação", "bolocacao",
     {"649 - Faturamento Equipamento por Locação"}},
    {"Orçamento", "boorcamento",
     {"383 - Analítico",
      "422 - Analítico Declinado",
      "140 - Analítico Itens com desconto acima do máximo",
      "597 - Analítico Itens Declinados",
      "060 - Analítico Ordem Produção",
      "^174 - Curva ABC Qtd por Cliente",
      "^176 - Curva ABC Qtd por Produto",
      "^173 - Curva ABC Valor por Cliente",
      "^175 - Curva ABC Valor por Produto",
      "384 - Diário",
      "385 - Diário por Representante",
      "386 - Diário por Vendedor",
      "097 - Indicador de Lucratividade Mensal",
      "387 - Mensal",
      "086 - Mensal por Cliente (Quebra Mês)",
      "087 - Mensal por Cliente (Quebra Cliente)",
      "085 - Mensal por Produto (Quebra Mês)",
      "084 - Mensal por Produto (Quebra Produto)",
      "273 - Performance Ano",
      "271 - Performance por cliente",
      "274 - Performance Geral",
      "272 - Performance Mensal",
      "389 - Sintético",
      "234 - Sintético indicação venda",
      "061 - Sintético - Matéria-Prima e Hora de Recurso",
      "390 - Sintético por Cliente",
      "391 - Sintético por Representante",
      "392 - Sintético por Status",
      "393 - Sintético por Vendedor"}},
    {"Ordem Compra", "boordcompra",
     {"229 - Analítico",
      "415 - Analítico IQF|bofornecedoriqf",
      "184 - Curva ABC Qtd por Fornecedor",
      "186 - Curva ABC Qtd por Produto",
      "183 - Curva ABC Valor por Fornecedor",
      "185 - Curva ABC Valor por Produto",
      "416 - Sintético",
      "145 - Sintético Transportadora",
      "414 - Sintético IQF|bofornecedoriqf",
      "133 - Mensal por Fornecedor (quebra mes)",
      "134 - Mensal por Fornecedor (quebra fornecedor)",
      "135 - Mensal por Produto (quebra mes)",
      "136 - Mensal por Produto (quebra produto)",
      "131 - Recebimento de mel|boordcomprapesagem",
      "132 - Recebimento de mel com observação|boordcomprapesagem"}},
    {"Ordem Produção", "boordproducao",
     {"083 - Acompanhamento de Ordem Produção",
      "226 - Acompanhamento de Faturamento de Produto",
      "156 - Analítico - Apontamento",
      "157 - Analítico - Não Apontamento",
      "435 - Analítico - Apontamento por Funcionário",
      "436 - Analítico - Apontamento por Recurso",
      "202 - Analítico - Apontamento por Recurso 2",
      "215 - Analítico - Apontamento por Recurso 3",
      "048 - Analítico - Data de Término do Recurso",
      "127 - Analítico - Consumo por grupo de produto",
      "441 - Analítico - Matéria-Prima versus Ordem Compra",
      "042 - Analítico - Produto",
      "049 - Analítico - Produto com erro de estrutura no Apontamento",
      "228 - Analítico - Produto com lote de saída",
      "043 - Analítico - Produto com Recurso",
      "044 - Analítico - Recurso por Etapa",
      "658 - Analítico - Quantidade Horas Vendidas por Equipamento",
      "265 - Analítico - Recursos versus Apontamento",
      "266 - Analítico - Recursos versus Apontamento",
      "440 - Analítico - Recursos versus Apontamento",
      "100 - Analítico - Recursos versus Apontamento",
      "024 - Cálculo de OEE Equipamento",
      "052 - Consumo Matéria-Prima pelo Produto da OP",
      "045 - Contador de Etapa por Produto",
      "047 - Contador de Etapa / Data de Término por Produto",
      "046 - Contador de Etapa / Produto por Data de Término",
      "419 - Diário Apontamento",
      "577 - Gráfico - Apontamento por Funcionário",
      "020 - Gráfico de Consumo Diário de Matéria-Prima",
      "262 - Gráfico Lucro",
      "011 - Gráfico Produção Diária",
      "021 - Gráfico Produção Diária de Produto Acabado",
      "019 - Gráfico Produçã Mensal de Itens",
      "023 - Gráfico Rendimento por Arranjo",
      "420 - Mensal Apontamento",
      "211 - Mensal Quantidade Horas Apontadas por Equipamento",
      "473 - Mensal Quantidade Horas Vendidas",
      "474 - Mensal Quantidade Horas Vendidas por Equipamento",
      "018 - Produçã Mensal de Itens por Tipo de Ordem de Produção",
      "396 - Sintético",
      "200 - Sintético 2",
      "286 - Sintético 3",
      "434 - Sintético - Apontamento por Funcionário",
      "437 - Sintético - Apontamento por Recurso",
      "095 - Sintético - Entrega Atrasada",
      "659 - Sintético - Em Atraso",
      "623 - Sintético - Hora Produzida acima do Orçado",
      "261 - Sintético - Lucro",
      "276 - Sintético - Lucro 2",
      "283 - Sintético - Lucro 3",
      "439 - Sintético - Matéria-Prima versus Ordem Compra",
      "227 - Sintético - Quantidade",
      "096 - Sintético - Retrabalho",
      "138 - Sintético - Serviço de Terceiro",
      "107 - Sintético - Valores",
      "153 - Sintético - Valores quebra por pedido do cliente",
      "154 - Sintético - Orçado versus realizado por pedido do cliente",
      "267 - Taxa de Ocupação",
      "268 - Taxa de Ocupação por grupo de tipo de equipamento",
      "269 - Taxa de Ocupação por grupo e tipo de equipamento"}},
    {"Ordem Serviço", "boordserv",
     {"338 - Analítico",
      "594 - Analítico Custo Equipamento Diário",
      "593 - Analítico Manutenção Equipamento Diário",
      "^178 - Curva ABC Qtd por Cliente",
      "^180 - Curva ABC Qtd por Produto",
      "^177 - Curva ABC Valor por Cliente",
      "^179 - Curva ABC Valor por Produto",
      "204 - Mensal por Produto (Quebra Mês)",
      "203 - Mensal por Produto (Quebra Produto)",
      "341 - Sintético",
      "347 - Sintético Etapa",
      "464 - Sintético por Produto",
      "055 - Sintético Quebra"}},
    {"Requisição Material", "borequisicao",
     {"443 - Analítico",
      "442 - Sintético"}},
    {"Tarefa", "botarefa",
     {"581 - Diário por Data de Emissão",
      "582 - Diário por Data de Término",
      "584 - Mensal por Data de Emissão",
      "589 - Mensal por Data de Emissão/Cliente",
      "592 - Mensal por Data de Emissão/Funcionário",
      "590 - Mensal por Data de Emissão/Tipo Tarefa",
      "591 - Mensal por Data de Emissão/Tipo Tarefa 1",
      "583 - Mensal por Data de Término",
      "216 - Sintético",
      "221 - Sintético por Representante|borepresentante",
      "580 - Quantidade de Horas por Cliente",
      "604 - Quantidade de Horas por Tipo",
      "605 - Quantidade de Horas por Tipo 1",
      "599 - Quantidade de Horas Diária",
      "596 - Quantidade de Horas Diária por Cliente",
      "595 - Quantidade de Horas Diária por Funcionário",
      "603 - Quantidade de Horas Diária por Tipo",
      "600 - Quantidade de Horas Mensal",
      "579 - Quantidade por Cliente",
      "585 - Quantidade por Funcionário",
      "586 - Quantidade por Tipo de Tarefa",
      "587 - Quantidade por Tipo de Tarefa 1",
      "588 - Quantidade por Cliente/Tipo Tarefa 1"}},
    {"Transportadora", "botransportadora",
     {"002 - Lista INSS",
      "003 - Clientes Atendidos na Nota Fiscal|bosaida",
      "471 - CTE - Imposto Renda|bocte",
      "009 - Mapa Frete Simples|borpa",
      "010 - RPA Diário|borpa",
      "006 - RPA por Transportadora|borpa",
      "007 - Mapa Frete Mensal|borpa",
      "008 - Valor INSS|borpa"}},
  };
  return a;
}

}  // namespace

// The four root captions come from functions because TConsulta tests the front of a path against
// the same calls. Building a root from a separate literal would break that comparison, and choices
// under it would run nothing.
std::string RaizRelatorio() { return app::TXStr::Maiuscula("relatório"); }
std::string RaizFuncao() { return app::TXStr::Maiuscula("função"); }
std::string RaizImportacao() { return app::TXStr::Maiuscula("importação de dados"); }
std::string RaizExportacao() { return app::TXStr::Maiuscula("exportação de dados"); }

// Returns four roots in a fixed order, plus the spreadsheet root when there are user reports.
// `ligada` must hold a callable, since it is asked for every report area; `usuarios` may be null,
// which counts as having no user reports.
std::vector<No> CarregarArvore(const Chave& ligada, const TreportuserList* usuarios) {
  std::vector<No> raizes;

  No relatorio{RaizRelatorio(), {}};
  for (const AreaRelatorio& a : areas()) {
    if (!ligada(a.chave)) continue;
    // The area is remembered by index, not by reference: a "^" node is pushed into this same
    // vector, which may reallocate and leave a reference dangling.
    std::size_t area = relatorio.filhos.size();
    // The area goes in before its nodes are looked at, so its "^" nodes follow it as siblings. It
    // also stays when the second switches remove all its nodes, unlike a function area, which is
    // dropped when empty.
    relatorio.filhos.push_back(No{a.nome, {}});
    for (const char* n : a.nos) {
      std::string texto = n;
      const bool naRaiz = !texto.empty() && texto[0] == '^';
      // The "^" must go from the text as well, because CodigoDoNo expects a digit in the first
      // position and would give 0 for "^174 - Curva ABC Qtd por Cliente".
      if (naRaiz) texto.erase(0, 1);
      // With "424 - Acompanhamento Performance|bofornecedoriqf", the part after the bar is the
      // switch to ask for, and the caption left is "424 - Acompanhamento Performance". An entry
      // without a bar depends on its area's switch alone.
      if (auto barra = texto.find('|'); barra != std::string::npos) {
        if (!ligada(texto.substr(barra + 1))) continue;
        texto.erase(barra);
      }
      // With "Orçamento" on, "174 - Curva ABC Qtd por Cliente" becomes a child of the root, giving
      // a path of two levels, while "383 - Analítico" goes inside the area with a path of three.
      // Both run alike, since the report step looks at the root and the code, not at the depth.
      if (naRaiz) relatorio.filhos.push_back(No{texto, {}});
      else relatorio.filhos[area].filhos.push_back(No{texto, {}});
    }
  }
  raizes.push_back(std::move(relatorio));

  No funcao{RaizFuncao(), {}};
  for (const funcoes::Area& a : funcoes::Areas()) {
    if (!ligada(a.chave)) continue;
    No area{a.nome, {}};
    // The function table is flat, so it is scanned once per enabled area and the nodes keep the
    // table's order. The string_view makes the area test compare characters instead of pointers.
    for (const funcoes::Funcao& f : funcoes::Tabela()) {
      if (std::string_view(f.area) != a.nome) continue;
      // An empty chave2 means no second switch. The test reads its first character, so a table row
      // must hold an empty string there, not a null pointer.
      if (*f.chave2 && !ligada(f.chave2)) continue;
      if (!funcoes::disponivel(f.area, f.texto)) continue;
      // The text is stored unchanged, because ExecutarFuncao looks the routine up again by area
      // caption and node text.
      area.filhos.push_back(No{f.texto, {}});
    }
    // An area whose functions are not built yet offers nothing.
    if (!area.filhos.empty()) funcao.filhos.push_back(std::move(area));
  }
  raizes.push_back(std::move(funcao));

  // Import and export do not depend on company switches. Their middle folder matters: TConsulta
  // treats a path here as runnable when it has exactly three levels, as in root, "Excel",
  // "Cliente".
  raizes.push_back(No{RaizImportacao(), {No{"Excel", {No{"Cliente", {}}}}}});
  // ExportarCSV compares these two leaf captions literally to choose what to export, so both
  // places must change together.
  raizes.push_back(No{RaizExportacao(), {No{"CSV", {No{"RPA Contábil", {}}, No{"RPA Pessoa Jurídica", {}}}}}});

  if (usuarios && usuarios->Count() > 0) {
    // User reports hang directly under this root, giving paths of two levels. Its caption is used
    // as the constant stands, without Maiuscula, and is compared that way in TConsulta.
    No exportar{std::string(kExportarExcel), {}};
    for (const auto& r : *usuarios)
      exportar.filhos.push_back(No{core::formatInt(r->cdreportuser) + " - " + r->dstitulo, {}});
    raizes.push_back(std::move(exportar));
  }
  return raizes;
}

// Reads "062 - Lista" as 0, then 6, then 62, so leading zeros do no harm. Area captions such as
// "Fornecedor" and texts shorter than three characters give 0, which callers take as no report.
// What follows the third character is not looked at: a four-digit code would be cut to its first
// three digits.
std::int32_t CodigoDoNo(std::string_view texto) {
  if (texto.size() < 3) return 0;
  std::int32_t v = 0;
  for (char c : texto.substr(0, 3)) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Undoes the "code - title" text made in CarregarArvore: "12 - Vendas - Mensal" is cut at the
// first dash, trimmed to "12" and read as 12, so dashes in the title do not matter. Without a dash
// the whole text is tried, and 0 is returned when it is not an integer.
std::int32_t CodigoReportUser(std::string_view texto) {
  std::string_view antes = texto.substr(0, texto.find('-'));
  std::string t = core::trimBlanks(std::string(antes));
  auto n = persistence::sqltexto::integerCode(t);
  return n ? static_cast<std::int32_t>(*n) : 0;
}

namespace {
// Writes the node before its children, so a parent line precedes its descendants, as in
// "1|Fornecedor" followed by "2|062 - Lista". The depth ends at the first bar; a later one belongs
// to the caption.
void linhas(const No& n, int nivel, std::vector<std::string>& out) {
  out.push_back(std::to_string(nivel) + "|" + n.texto);
  for (const No& f : n.filhos) linhas(f, nivel + 1, out);
}
}  // namespace

// Roots have depth 0, and all of them share one output vector, which keeps the tree's order.
std::vector<std::string> Linhas(const std::vector<No>& raizes) {
  std::vector<std::string> out;
  for (const No& r : raizes) linhas(r, 0, out);
  return out;
}

}  // namespace orvane::reports::arvore
