#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::reports::filtros {

// A filter tab of the catalogue: caption, filter name, list view, the code
// list it fills and the table its lookups search ("" for free text: contacts
// and tags).
struct Aba {
  const char* caption;
  const char* filtro;
  const char* lsv;
  const char* lista;
  const char* tabela;
};
const std::vector<Aba>& Abas();
const Aba* AbaDoFiltro(const std::string& filtro);
// The caption of the tab that fills a code list ("fcdcliente": "Cliente"),
// without its accelerator.
std::string RotuloDaLista(const std::string& lista);

// A date pair: filter name, label, start and end editors.
struct ParData {
  const char* filtro;
  const char* rotulo;
  const char* edti;
  const char* edtf;
};
const std::vector<ParData>& Pares();

// How a report runs.
enum class Chamada {
  Codigo,   // TfrmPrint::print(code, where)
  Param,    // a TParamReport with up to three WHERE texts and maybe a period
  PorTexto, // the Orçamento rule by node text (84 to 87)
};
enum class PeriodoParam { Nenhum, Geral, Emissao };

struct Execucao {
  Chamada chamada;
  const char* where;   // or "" (Param: sqlwhere)
  const char* where2;  // Param only
  const char* where3;
  PeriodoParam periodo;
};

// The filter lines of a report code (0 when none), in order; empty when the
// code has no row.
std::vector<std::string> FiltrosDoCodigo(std::int32_t codigo);
std::optional<Execucao> ExecucaoDoCodigo(std::int32_t codigo);

// What the filter lines show: the date pairs, the tabs, the break combo and
// the labels of the general pair.
struct Visiveis {
  std::vector<std::string> pares;  // filter names of the pairs shown
  std::vector<std::string> abas;   // filter names of the tabs shown, in page order
  bool quebra = false;
  std::string rotuloInicial = "Inicial", rotuloFinal = "Final";
};
// `cntcusto`: the company's `bocntcusto` switch; `existe`: whether a tab's
// lookup table is in the database. A user report's line "cd" + x shows tab
// x, and "dtemissaosaida" the invoice pair.
Visiveis MostrarFiltros(const std::vector<std::string>& flista, const std::string& no, bool cntcusto,
                        bool (*existe)(const std::string& tabela));

}  // namespace orvane::reports::filtros
