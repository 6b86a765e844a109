#pragma once
// "PDV" (Movimentação > PDV): the counter-sale screen, one NFC-e sale at a
// time from the keyboard: F2 opens a sale, products typed into the product
// field ("2*" first sells two), F8 to F10 adjust the current item, Ctrl+Del
// removes it, F6 names the customer, F4 takes the payments (their buttons,
// the card brands, Esc drops a choice), F7 issues the NFC-e (a sale not
// issued stays, with F7 to try again and F3 to drop it); "Consulta" shows
// the series' daily totals and the totals per payment means. The rules are
// controller/faturamento_nfce.h; this form lays them out (faturamento_nfce.cpp)
// and forwards its keys and actions (faturamento_nfce_acoes.cpp).
#include <QDialog>

#include <memory>

#include "einvoice/pdv/controller/faturamento_nfce.h"

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QWidget;

namespace orvane::einvoice::view {

class Tfrmnfce : public QDialog {
  Q_OBJECT
 public:
  // The NFC-e invoice type is looked up first: without one the form raises
  // "Não está definido o tipo de nota fiscal para NFCE." and is not made.
  explicit Tfrmnfce(QWidget* parent = nullptr);
  ~Tfrmnfce() override;

  // The main window's "PDV": the form shown until the person closes it.
  static void Exibir();

  TControllerFaturamentoNFCE& controlador() { return *c_; }
  QAction* acao(const char* nome) const;
  QLabel* lbMensagem() const { return mensagem_; }
  QLineEdit* edProduto() const { return produto_; }
  QLineEdit* edtvalor() const { return valor_; }
  QTableWidget* grditem() const { return itens_; }
  QTableWidget* grdpagamento() const { return pagamentos_; }
  QTableWidget* grdconsulta() const { return consulta_; }
  QWidget* pnlproduto() const { return pnlproduto_; }
  QStackedWidget* nb1() const { return nb1_; }
  QStackedWidget* nb2() const { return nb2_; }
  QLabel* rotulo(const char* nome) const;
  QDateEdit* edtdtinicial() const { return dtinicial_; }
  QDateEdit* edtdtfinal() const { return dtfinal_; }

  // The screen shown again from the controller: message, tables, amounts,
  // pages and what is enabled.
  void atualizar();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void reject() override;

 private:
  void montar();
  QWidget* montarItens();
  QWidget* montarPagamento();
  QWidget* montarConsulta();
  QWidget* montarResumoItem();
  QWidget* montarResumoPagamento();
  QWidget* montarBotoes();
  QAction* criarAcao(const char* nome, const QString& texto, const QKeySequence& tecla, void (Tfrmnfce::*f)());
  void executar(const std::function<void()>& fazer);
  int linhaAtual() const;
  void mostrarItemAtual();
  void focarDinheiro();

  // ---- handlers (faturamento_nfce_acoes.cpp)
  void abrirVenda();
  void cancelarVenda();
  void pagamento();
  void localizarProduto();
  void localizarCliente();
  void finalizarVenda();
  void descontoItem();
  void acrescimoItem();
  void quantidadeItem();
  void excluirItem();
  void consulta();
  void mapaResumo();
  void movimentacaoFinanceira();
  void escolherPagamento(const AcaoPagamentoPDV& a);
  void escolherBandeira(const BandeiraPDV& b);
  void produtoDigitado();
  void valorDigitado();

  std::unique_ptr<TControllerFaturamentoNFCE> c_;
  QLabel* mensagem_ = nullptr;
  QLineEdit* produto_ = nullptr;
  QLineEdit* valor_ = nullptr;
  QTableWidget* itens_ = nullptr;
  QTableWidget* pagamentos_ = nullptr;
  QTableWidget* consulta_ = nullptr;
  QWidget* pnlproduto_ = nullptr;
  QWidget* pnlbandeira_ = nullptr;
  QStackedWidget* nb1_ = nullptr;
  QStackedWidget* nb2_ = nullptr;
  QDateEdit* dtinicial_ = nullptr;
  QDateEdit* dtfinal_ = nullptr;
};

// Registers "actpdv".
void registerPdvForms();

}  // namespace orvane::einvoice::view
