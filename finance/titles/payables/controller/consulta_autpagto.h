#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "masterdata/customers/controller/relatorio_cliente.h"

namespace orvane::finance {

// The rules of the payables report screen ("Consulta Contas a Pagar")
// without widgets: the tree of numbered reports, the controls each node
// shows, and the WHERE texts "Gerar" hands to the print form.
class TControllerConsultaAutpagto {
 public:
  static constexpr const char* kForm = "frmconsultaautpagto";
  struct Config {
    bool bocntcusto = false, boplconta = false;
  };
  static Config LerConfig();

  struct No {
    std::string texto;
    std::vector<No> filhos;
  };
  static std::vector<No> Arvore();
  // Every node that runs (what the rights name).
  static std::vector<std::string> Nos();
  static std::int32_t Relatorio(const std::string& no);

  // Tabs by filter name: "fornecedor", "stautpagto", "cntcusto", "plconta",
  // "tpentrada", "tpcobranca", "empresa". A node shows and hides some tabs;
  // the others keep what the previous node left. The function node shows
  // none (`semAbas`), and the next node finds them as they were.
  struct Filtros {
    bool emissao = false, vencimento = false, baixa = false, entrada = false, inicial = false, tipoData = false,
         historico = false, semNota = false, ordenar = false, gerar = false, semAbas = false;
    std::vector<std::string> mostrar, esconder;
  };
  static Filtros FiltrosDoNo(const std::vector<std::string>& caminho, const Config& c);
  // The tabs shown when the screen opens.
  static std::vector<std::string> AbasIniciais(const Config& c);
  static const std::vector<std::string>& ItensClassificar();
  static const std::vector<std::string>& TiposData();

  struct Selecao {
    std::optional<core::Date> emissaoi, emissaof, vencimentoi, vencimentof, baixai, baixaf, entradai, entradaf, inicial;
    int tipoData = 0;  // 0 "Emissão", 1 "Vencimento", 2 "Baixa", 3 "Entrada"
    int classificar = 0;
    bool desc = false, semNota = false, inversa = false;
    int pessoa = 0;  // 0 none, 1 "Física", 2 "Jurídica"
    std::string historico;
    std::vector<std::string> fornecedores, stautpagtos, cntcustos, plcontas, tpentradas, tpcobrancas, empresas;
  };
  // What the print form receives: the report and its WHERE text, or
  // (`parametro`) the request with its other conditions and dates.
  using Pedido = masterdata::PedidoRelatorio;
  // nullopt for the function node. A node the user's rights take and
  // companies of "Empresa" the user may not work in are refused; "Posição"
  // without "Inicial" raises a ValidationError.
  static std::optional<Pedido> Gerar(const std::vector<std::string>& caminho, const Selecao& s);
  // The dates and options the node shows: a range, "Inicial", the date type,
  // "Histórico", "s/ Nota Fiscal Compra" or the sort left on a control an
  // earlier node showed is dropped (the date type and the sort go back to their
  // first item), so it does not narrow or change the report of a node that does
  // not show it. The lists are the frame's (only the tabs shown give codes).
  static Selecao DoNo(const std::vector<std::string>& caminho, const Config& c, Selecao s);
  // "Ajuste de Baixa" (refused as a report is); false for another node.
  static bool ExecutarFuncao(const std::string& no);
};

}  // namespace orvane::finance
