#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::production {

class TOrdProducao;

// What other documents ask of production orders.
class TControllerOrdProducao {
 public:
  TControllerOrdProducao() = delete;

  // Whether a production order of the session's company was made for the
  // item: `tabela` "pedido" looks at `cditpedido`, "requisicaoproducao" at
  // `cditrequisicaoproducao`.
  static bool JaExisteOrdproducao(const std::string& tabela, std::int32_t codigo);
  // Whether a requisition item of the session's company names the order.
  static bool existeRequisicao(std::int32_t cdordproducao);

  // Creates one production order of `quantidade` units for the sales-order
  // item: the item's product, delivery date, drawing, pieces, weight, formula
  // and value grid; the order's issue date and carrier; the customer's days;
  // the type's responsible employee; the status marked new. Its material,
  // resource and cost lines come from the quotation item the order item was
  // made from or, when that has none, from the product's process method. The
  // order and its lines are written in one transaction. Returns its code.
  static std::int32_t GerarOrdProducaoPedido(std::int32_t cdproduto, std::int32_t cditpedido,
                                             std::int32_t cdtpordproducao, double quantidade);
  // One order per quantity, as above, their codes reserved at once; every
  // order and every line in one transaction, so a failure leaves none.
  // Their codes in order.
  static std::vector<std::int32_t> GerarOrdensProducaoPedido(std::int32_t cdproduto, std::int32_t cditpedido,
                                                             std::int32_t cdtpordproducao,
                                                             const std::vector<double>& quantidades);

  // Replaces the resource, material and cost lines of the order (loaded) by
  // those of the quotation item and writes the budgeted hours and cost days
  // they give, all in one transaction. Answers true.
  static bool gerarMetodoProcessoItOrcamento(TOrdProducao& ordem, std::int32_t cditorcamento);

  // ---- deleting an order (its form's delete)
  // Refuses an order that has appointments: the work recorded on it stays.
  static void PodeExcluir(std::int32_t cdordproducao);
  // What goes with a deleted order, in the transaction that deletes its row:
  // its stock moves (each through the period rules, their effects on stock
  // and lots undone), every line, checklist, structure and history row of
  // the order, and the purchase-order items its lots out took, freed (their
  // rows' removal gives them back in the database). The
  // refusal of PodeExcluir first; a refusal leaves everything as it was.
  static void Excluir(platform::db::Transaction& tr, std::int32_t cdordproducao);
};

// One list of the order form's "Consulta" tab: the documents other modules
// made for the order. Its query text is the stored definition of its report
// (`report.dsrelatorio`), which reads the order through the parameters
// `cdempresa` and `cdordproducao`; an absent report gives an empty text.
class iAbaConsultaTabela {
 public:
  virtual ~iAbaConsultaTabela() = default;
  virtual std::string Makesql() const = 0;
  // The document table the list shows ("saida", "movto", ...).
  virtual std::string Tabela() const = 0;
  virtual std::int32_t Codigo() const = 0;
};

// Makes the tab's lists; lives as long as the form, each list one refresh.
class iAbaConsulta {
 public:
  virtual ~iAbaConsulta() = default;
  virtual std::shared_ptr<iAbaConsultaTabela> Saida() const = 0;
  virtual std::shared_ptr<iAbaConsultaTabela> Movto() const = 0;
  virtual std::shared_ptr<iAbaConsultaTabela> OrdCompra() const = 0;
  virtual std::shared_ptr<iAbaConsultaTabela> Requisicao() const = 0;
  virtual std::shared_ptr<iAbaConsultaTabela> Solicitacao() const = 0;
  virtual std::shared_ptr<iAbaConsultaTabela> Entrada() const = 0;
  virtual std::shared_ptr<iAbaConsultaTabela> Hstordproducao() const = 0;
  // The list of a table name, null for any other name.
  std::shared_ptr<iAbaConsultaTabela> DaTabela(const std::string& tabela) const;
};

class TAbaConsulta : public iAbaConsulta {
 public:
  static std::shared_ptr<iAbaConsulta> New();
  std::shared_ptr<iAbaConsultaTabela> Saida() const override;
  std::shared_ptr<iAbaConsultaTabela> Movto() const override;
  std::shared_ptr<iAbaConsultaTabela> OrdCompra() const override;
  std::shared_ptr<iAbaConsultaTabela> Requisicao() const override;
  std::shared_ptr<iAbaConsultaTabela> Solicitacao() const override;
  std::shared_ptr<iAbaConsultaTabela> Entrada() const override;
  std::shared_ptr<iAbaConsultaTabela> Hstordproducao() const override;
};

// A list over the stored text of its report.
class TAbaConsultaRelatorio : public iAbaConsultaTabela {
 public:
  TAbaConsultaRelatorio(std::int32_t cdreport, std::string tabela) : cdreport_(cdreport), tabela_(std::move(tabela)) {}
  std::string Makesql() const override;
  std::string Tabela() const override { return tabela_; }
  std::int32_t Codigo() const override { return cdreport_; }

 private:
  std::int32_t cdreport_;
  std::string tabela_;
};

// The outgoing invoices (report 1000), stock moves (1001), purchase orders
// (1002), material requisitions (1003), purchase requests (1004), goods
// receipts (1005) and the status history (1014) of the order.
class TAbaConsultaSaida : public TAbaConsultaRelatorio {
 public:
  TAbaConsultaSaida() : TAbaConsultaRelatorio(1000, "saida") {}
  static std::shared_ptr<iAbaConsultaTabela> New() { return std::make_shared<TAbaConsultaSaida>(); }
};
class TAbaConsultaMovto : public TAbaConsultaRelatorio {
 public:
  TAbaConsultaMovto() : TAbaConsultaRelatorio(1001, "movto") {}
  static std::shared_ptr<iAbaConsultaTabela> New() { return std::make_shared<TAbaConsultaMovto>(); }
};
class TAbaConsultaOrdCompra : public TAbaConsultaRelatorio {
 public:
  TAbaConsultaOrdCompra() : TAbaConsultaRelatorio(1002, "ordcompra") {}
  static std::shared_ptr<iAbaConsultaTabela> New() { return std::make_shared<TAbaConsultaOrdCompra>(); }
};
class TAbaConsultaRequisicao : public TAbaConsultaRelatorio {
 public:
  TAbaConsultaRequisicao() : TAbaConsultaRelatorio(1003, "requisicao") {}
  static std::shared_ptr<iAbaConsultaTabela> New() { return std::make_shared<TAbaConsultaRequisicao>(); }
};
class TAbaConsultaSolicitacao : public TAbaConsultaRelatorio {
 public:
  TAbaConsultaSolicitacao() : TAbaConsultaRelatorio(1004, "solicitacao") {}
  static std::shared_ptr<iAbaConsultaTabela> New() { return std::make_shared<TAbaConsultaSolicitacao>(); }
};
class TAbaConsultaEntrada : public TAbaConsultaRelatorio {
 public:
  TAbaConsultaEntrada() : TAbaConsultaRelatorio(1005, "entrada") {}
  static std::shared_ptr<iAbaConsultaTabela> New() { return std::make_shared<TAbaConsultaEntrada>(); }
};
class TAbaConsultaHstordproducao : public TAbaConsultaRelatorio {
 public:
  TAbaConsultaHstordproducao() : TAbaConsultaRelatorio(1014, "hstordproducao") {}
  static std::shared_ptr<iAbaConsultaTabela> New() { return std::make_shared<TAbaConsultaHstordproducao>(); }
};

}  // namespace orvane::production
