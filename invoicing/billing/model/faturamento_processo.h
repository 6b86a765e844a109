#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/model/instalacao.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/pedido.h"
#include "services/billing/orm/faturamento.h"
#include "services/billing/orm/listas.h"
#include "services/contracts/orm/contrato.h"

namespace orvane::stock {
class TProduto;
}

namespace orvane::core {
class Progress;
}

namespace orvane::services {

// The member the usage files always leave out (the association itself).
inline constexpr persistence::InstallationSetting kFaturamentoClienteIgnorado{"FaturamentoClienteIgnorado", "1000001"};

// A quantity written the Brazilian way: every "." separates thousands and ","
// separates the decimals ("1.234.567" is 1234567, "1,5" is 1.5); nothing when
// the text is not such a number.
std::optional<double> quantidadeBrasileira(std::string_view texto);

// A row of a usage file: the member's text, the product's description and
// the quantity as written.
struct TFaturamentoArquivoCSV {
  std::string associado;
  std::string produto;
  std::string quantidade;
  int linha = 0;
  // The member's code: the digits after "[Código: " (without the closing
  // bracket) or after " - "; empty when the text holds neither.
  std::string cdcliente() const;
};

class TFaturamentoArquivoCSVList {
 public:
  std::vector<TFaturamentoArquivoCSV> items;
  // Reads the file's lines after the header, skipping empty ones; fields are
  // split at every ";" (member; unused; quantity; product). Refuses a file
  // that cannot be read.
  // that cannot be read. `progresso` shows each line read.
  bool ImportarArquivo(const std::filesystem::path& arquivo, core::Progress* progresso = nullptr);
};

// An order of the run being built, with its items, and whether each is new
// or stored already.
struct ItemFaturamento {
  std::unique_ptr<sales::TITPedido> item = std::make_unique<sales::TITPedido>();
  bool novo = true;
};
struct PedidoFaturamento {
  std::unique_ptr<sales::TPedido> pedido = std::make_unique<sales::TPedido>();
  bool novo = true;
  std::vector<ItemFaturamento> itens;
  // The items' totals, cancelled items left out.
  core::Currency somaItens() const;
  bool temProduto(std::int32_t cdproduto) const;
};

// What both billing profiles share: the run with its type and stored orders,
// the customers of the monthly-fee types, the new orders and items, and the
// save of everything in one transaction. New orders and items take their
// codes from the generators when they are written.
class TFaturamentoProcesso {
 public:
  explicit TFaturamentoProcesso(std::int32_t cdfaturamento);
  virtual ~TFaturamentoProcesso();

  TFaturamento faturamento;
  std::vector<std::unique_ptr<PedidoFaturamento>> pedidos;
  masterdata::TclienteList clientes;
  masterdata::TtpclienteList tpclientes;
  std::vector<std::string> erros;

 protected:
  void CarregarClientes();
  PedidoFaturamento& NovoPedido(std::int64_t cdcliente, std::int32_t cdtppedido, core::Date dtemissao);
  sales::TITPedido& NovoItem(PedidoFaturamento& p, std::int32_t cdproduto, double quantidade, core::Currency valor);
  void IncluirPedidoMensalidade(std::int32_t cdproduto, core::Date data, core::Currency valor, std::int64_t cdcliente);
  void IncluirPedidosAbertos();
  // Asks about the collected errors (seeing them saves nothing), then writes
  // the updates and inserts in one transaction and says so.
  bool Gravar();
  // The product read once per run; one the company lacks keeps only its code.
  const stock::TProduto& produto(std::int32_t cdproduto);
  TContrato* contrato(std::int32_t cdcontrato);
  bool clienteCarregado(std::int64_t cdcliente) const { return clientes.Indice(cdcliente) >= 0; }
  // The run's progress window (opened at the first phase): a phase of
  // `total` steps, then each step with its text.
  void fase(std::size_t total);
  void passo(const std::string& texto);

  std::int32_t cdfaturamento_;
  core::DateTime tsinclusao_;
  std::int32_t cdstpedido_ = 0;
  std::int32_t cdstitpedido_ = 0;
  std::unique_ptr<core::Progress> pgb_;

 private:
  std::map<std::int32_t, std::unique_ptr<stock::TProduto>> produtos_;
  std::map<std::int32_t, std::unique_ptr<TContrato>> contratos_;
};

// Model 1, a members' association: the usage file priced by agreed prices,
// contracts and grades; the monthly fees of members with and without a
// contract; the package, excess and subtotal of the contracts.
class TFaturamentoMorvel : public TFaturamentoProcesso {
 public:
  using TFaturamentoProcesso::TFaturamentoProcesso;
  static bool Executar(std::int32_t cdfaturamento, const std::filesystem::path& arquivo);
  bool Processar(const std::filesystem::path& arquivo);

 private:
  void ImportarArquivo(const std::filesystem::path& arquivo);
  core::Currency ValorUnitario(std::int32_t cdproduto, double quantidade, const masterdata::TCliente& c,
                               std::int32_t cdtpgradevalor);
  void AtribuirValoresUnitarios();
  void RemoverPedidosCarencia();
  bool EmCarencia(const masterdata::TCliente& c);
  void GerarMensalidades();
  void CalcularValoresContrato();
  void IncluirItem(PedidoFaturamento& p, std::int32_t cdproduto, core::Currency valor);
  TtpclientemensalidadeList mensalidades_;
  TtpgradevalorList gradesvalor_;
};

// Model 2, an accounting office: each customer's monthly fee by a value or a
// share of the minimum wage, and the campaigns covering the whole period.
class TFaturamentoContabilidade : public TFaturamentoProcesso {
 public:
  using TFaturamentoProcesso::TFaturamentoProcesso;
  static bool Processar(std::int32_t cdfaturamento);
  bool Processar();

 private:
  void GerarCampanhas();
};

// Bills one product to the customers and quantities of a file, each line
// "customer;;quantity" or "customer - name;quantity"; the orders and items
// go in one transaction. True when orders were written.
class TFaturamentoImportarProduto {
 public:
  static bool Importar(std::int32_t cdfaturamento, const std::filesystem::path& arquivo, std::int32_t cdproduto);
};

// "Gerar Campanha": an order with one item for every customer campaign row
// active on the run's start date whose product none of the customer's orders
// in the run holds yet, dated the run's start, in one transaction. True when
// some order was written.
class TFaturamentoCampanha {
 public:
  static bool GerarCampanha(std::int32_t cdfaturamento);
};

// "Gerar Produto": a destination product billed in a run to the customers
// that had an origin product in the orders of another run.
class TFaturamentoGerarProduto {
 public:
  struct Linha {
    std::int64_t cdcliente = 0;
    std::string rzsocial;
    double qtitem = 1;
    core::Currency vlunitario;
  };
  // One row per order item of the origin product in run `cdfaturamento`,
  // quantity 1 at the origin product's sale price.
  static std::vector<Linha> Exibir(std::int32_t cdfaturamento, std::int32_t cdprodutoorigem);
  // One order and item of the destination product per row in run
  // `cdfaturamento`, dated the run's end, in one transaction; false for no row.
  static bool Gerar(std::int32_t cdfaturamento, std::int32_t cdprodutodestino, const std::vector<Linha>& linhas);
};

// The request of the monthly-fee product generation.
struct TFaturamentoProdutoMensalidadeR {
  std::int32_t cdfaturamento = 0;
  std::vector<std::int32_t> produto;
  std::vector<std::int32_t> cdtpcliente;
  std::vector<std::int32_t> cdtpclientemensalidade;
  std::vector<std::int32_t> cdcontrato;
  std::int64_t cdclientei = 0;  // 0: no range
  std::int64_t cdclientef = 0;
  core::Date dtcadastrosocio;  // null: no limit
};

// One order per selected customer with one item per chosen product at its
// sale price, in one transaction. True when orders were written.
class TFaturamentoProdutoMensalidade {
 public:
  static bool Gerar(const TFaturamentoProdutoMensalidadeR& r);
};

}  // namespace orvane::services
