#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "masterdata/customers/controller/relatorio_cliente.h"

namespace orvane::finance {

// The rules of the receivables report screen ("Consulta Contas a Receber")
// without widgets: the tree of numbered reports and bulk functions, the
// filters each node shows, the WHERE texts "Gerar" hands to the print form,
// and the bulk functions over the titles of the logged-in company.
class TControllerConsultaDuplicata {
 public:
  static constexpr const char* kForm = "frmconsultaduplicata";
  struct Config {
    bool borepresentante = false, bofaturamento = false, bormatividade = false;
  };
  // The company's settings as they stand.
  static Config LerConfig();

  struct No {
    std::string texto;
    std::vector<No> filhos;
  };
  // The roots "Relatório" and "Função".
  static std::vector<No> Arvore(const Config& c);
  // Every node that runs, whatever the company uses (what the rights name).
  static std::vector<std::string> Nos();
  // The number that starts a node's caption (0 for another node).
  static std::int32_t Relatorio(const std::string& no);

  // The filters a node shows. Tabs by filter name: "cliente", "stduplicata",
  // "representante", "tpcobranca", "uf", "stcliente", "plconta", "tpcliente",
  // "tpfaturamento", "empresa", "produto". `limite`: "Inicial" is captioned
  // "Limite". `gerar` is false for the roots.
  struct Filtros {
    bool emissao = false, vencimento = false, baixa = false, inicial = false, final = false, tipoData = false,
         limite = false, ordenar = false, juros = false, gerar = false;
    std::vector<std::string> abas;
  };
  static Filtros FiltrosDoNo(const std::vector<std::string>& caminho, const Config& c);

  // The sort items of "Classificar" and the date types, in the order shown.
  static const std::vector<std::string>& ItensClassificar();
  static const std::vector<std::string>& TiposData();

  // What the screen holds at "Gerar" (also what hidden controls hold).
  struct Selecao {
    std::optional<core::Date> emissaoi, emissaof, vencimentoi, vencimentof, baixai, baixaf, inicial, final;
    int tipoData = 0;    // 0 "Emissão", 1 "Vencimento", 2 "Baixa"
    int classificar = 0;  // index in ItensClassificar()
    bool desc = false, juros = false;
    std::vector<std::string> clientes, stduplicatas, representantes, tpcobrancas, ufs, stclientes, plcontas,
        tpclientes, tpfaturamentos, empresas, produtos;
  };
  // What the print form receives: the report and its WHERE text, or
  // (`parametro`) the request with its other conditions and dates.
  using Pedido = masterdata::PedidoRelatorio;
  // The node's request; nullopt for function nodes. A node the user's
  // rights take and companies of "Empresa" the user may not work in are
  // refused (so are the functions' nodes); missing required dates raise a
  // ValidationError naming the date field.
  static std::optional<Pedido> Gerar(const std::vector<std::string>& caminho, const Selecao& s);
  // The entries of the filters the node shows: a date, a list, the date type,
  // "Juros" or the sort left on a filter an earlier node showed is dropped (the
  // date type and the sort go back to their first item), so it does not narrow
  // or change the report of a node that does not show it.
  static Selecao DoNo(const std::vector<std::string>& caminho, const Config& c, Selecao s);

  // The bulk functions. Mora/multa: the company's rate on every title of the
  // company that passes the filters, in one statement; returns the rows changed.
  static std::int64_t AplicarMoraDiaria(const Selecao& s);
  static std::int64_t AplicarMulta(const Selecao& s);
  // The WHERE text of those two.
  static std::string FiltroFuncao(const Selecao& s);
  // The nosso número of each title of the company issued in the range that
  // holds "-", without its last two characters, in one transaction; returns
  // the titles changed. An empty "Final" takes the "Inicial" day alone.
  static std::int64_t RemoverDigitoNossoNumero(const Selecao& s);
  // The customer tab's entry by document: the code of the company's customer
  // whose CNPJ (`modo` 1) or CPF (`modo` 2) is `documento` as typed in its
  // mask; empty when none.
  static std::string ClientePorDocumento(int modo, const std::string& documento);
  // A function node by its caption; false for another node.
  static bool ExecutarFuncao(const std::string& no, const Selecao& s);
};

}  // namespace orvane::finance
