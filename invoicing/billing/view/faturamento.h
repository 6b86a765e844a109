#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}

namespace orvane::services::view {

// "Faturamento": a billing run with its type, slip setting, dates and period,
// the products and customers typed under the run ("Produto", "Cliente"), the
// run's orders ("Pedido") and, once generated, its invoices ("Nota Fiscal")
// and receivables ("Contas a Receber"), with their "Imprimir" and "Email". "Opções > &Gerar notas
// fiscais" turns the run's orders into invoices, receivables and slip numbers;
// "Excluir Nota Fiscal" deletes them again.
// What shows and what is enabled follows the run's type and status.
class TfrmFaturamento : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit TfrmFaturamento(QWidget* owner = nullptr);
  ~TfrmFaturamento() override;

  bool Abrir(std::int64_t codigo);
  void actSalvarExecute();
  void actGerarNotaFiscalExecute();
  // "Excluir Nota Fiscal": the run's invoices never sent and without
  // settlements go, with their items and receivables.
  void actexcluirsaidaExecute();
  // "Excluir Pedido por Tipo": the run's orders of the chosen order type, after
  // the person confirms.
  void actexcluirtppedidoExecute();
  // "I&mportar pedidos": the billing profile of the type's model fills the
  // run's orders (the association profile from a usage file the person
  // chooses); the run then stands at status 2 and shows its orders.
  void actImportarPedidoExecute();
  // "Email > Boleto (todos)": the slips of the run's receivables whose
  // customers have slip addresses, through "Envio de Email".
  void actemailboletotodosExecute();
  // "Importar Faturamento recebido": orders of this run for the paid invoices
  // of the run and with the product the person chooses.
  void actimportarFaturamentoRecebidoExecute();
  // "Enviar NFSE": the run's service invoices waiting to be sent.
  void actEnviarNFSEExecute();
  // "Gerar Cobrança": the bank collection of the selected receivables, or of
  // the whole run when one or none is selected.
  void actgerarcobrancaExecute();
  // "Gerar Produto": a product billed to the customers of another run's product.
  void actgerarprodutoExecute();
  // "Gerar Campanha": the campaign orders of the run's customers.
  void actgerarcampanhaExecute();
  // "Importar Serasa": the credit bureau's usage sheet the person chooses.
  void actImportarSerasaExecute();
  // "Importar Produto": the quantities of a file for a product the person
  // chooses.
  void actimportarprodutoExecute();
  // "Gerar Produto/Mensalidade": the chosen products for the customers of the
  // chosen kinds, contracts, types and range.
  void actgerarprodutomensalidadeExecute();
  // "Gerar Notas Fiscais": invoices from the run's product list, to the
  // customers listed on the run (types that bill listed customers) or to the
  // customers of type 3.
  void actgerarfaturamentoExecute();
  // "Excluir Nota Fiscal selecionada(s)": the selected invoices, under the
  // rules of "Excluir Nota Fiscal".
  void actexcluirsaidaselecionadoExecute();
  // "Imprimir": the run's slips (report 643: all, the selected receivables,
  // in route order), the selected receivables as invoices with slip, and the
  // contract check (report 516).
  void actImprimirBoletasExecute();
  void actImprimirSelecaoBoletasExecute();
  void actimprimirboletorotaExecute();
  void actimprimirfaturaExecute();
  void actverificacaocontratoExecute();
  // "Email > Boleto": the current receivable's slip to its customer's slip
  // addresses.
  void actemailboletoExecute();
  // "Email > Fatura": the invoice with its slip of each selected receivable
  // (the current one when none is selected) to its customer's slip addresses
  // through the composer; receivables of one slip setting only.
  void actemailfaturaExecute();
  // "Email > Fatura (todos)": the e-mail sending form with the run's
  // receivables whose customer has slip addresses and whose invoice has no
  // access key, each sent as its invoice with its slip.
  void actemailfaturatodosExecute();
  // "Email > NFS-e + Fatura": the e-mail sending form with the selected
  // receivables (all of the run when none of them qualifies) that have a slip
  // setting, a customer with slip addresses and an authorised invoice, each
  // sent as the invoice's NFS-e with its invoices and slips.
  void actemailnfsefaturaExecute();
  // Shows the parts of the form the billing type asks for; nothing for type 0.
  void ConfigurarTpFaturamento(std::int64_t cdtpfaturamento);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qrypedido() const { return *qrypedido_; }
  platform::db::Query& qryitfatproduto() const { return *qryitfatproduto_; }
  platform::db::Query& qryitfatcliente() const { return *qryitfatcliente_; }
  platform::db::Query& qrysaida() const { return *qrysaida_; }
  platform::db::Query& qryduplicata() const { return *qryduplicata_; }
  static TfrmFaturamento*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void registroMudou();
  std::int32_t codigoAberto() const;
  // "Boleto (todos)" (kind 1) and "Fatura (todos)" (kind 3).
  void EnviarEmailDuplicatas(int tipo);
  // The selected receivables' codes, the current one when none is selected.
  std::vector<std::int64_t> duplicatasEscolhidas() const;
  void regrasNFSE();
  bool nfse_ = false;
  // The invoice tab's "Enviar", "Consultar NFSE" and "Consultar NFSE e Enviar"
  // on the selected invoices of the status each takes.
  enum class NFSeDasNotas { Enviar, Consultar, ConsultarEnviar };
  void nfseDasNotas(NFSeDasNotas modo);
  void permitir(const char* acao, bool permitida);
  // The codes of `campo` of the rows selected in grid `grade`.
  std::vector<std::int64_t> selecionados(const char* grade, platform::db::Query& q, const char* campo) const;
  // The slips' filter of the run for report 643, in the order the person
  // sorted the receivables' grid by.
  std::string whereBoleto(std::int32_t cdfaturamento, const std::string& duplicatas, std::int32_t cdrota) const;
  void buscarProduto();
  void buscarClientes();
  void adicionarCliente(std::int64_t cdcliente);
  std::unique_ptr<platform::db::Query> qry_;
  std::unique_ptr<platform::db::Query> qrypedido_;
  std::unique_ptr<platform::db::Query> qryitfatproduto_;
  std::unique_ptr<platform::db::Query> qryitfatcliente_;
  std::unique_ptr<platform::db::Query> qrysaida_;
  std::unique_ptr<platform::db::Query> qryduplicata_;
  QWidget* inicio_ = nullptr;
  QWidget* termino_ = nullptr;
  QWidget* periodo_ = nullptr;
};

}  // namespace orvane::services::view
