#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "invoicing/invoices/controller/tela_nota.h"
#include "ui/record/view/record_form_window.h"

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}
namespace orvane::ui {
class TControllerCxGrid;
}
namespace orvane::invoicing {
class TControllerFrmSaida;
}
namespace orvane::sales {
class TPedido;
}

namespace orvane::invoicing::view {

// The outgoing-invoice form ("Nota Fiscal", Movimentação > Nota Fiscal,
// Ctrl+Alt+N): the header with the recipient, type, dates and payment, the
// items with their lots and fuel origins, the receivable or payable titles,
// the taxes, the referenced documents, the commission rates per type, the EFD
// notes and the stored XML. The code edit takes the invoice number. Every
// rule is the Qt-free TControllerFrmSaida's; the form lays the controls out.
class Tfrmsaida : public ui::view::registro::RecordFormWindow, public TelaNota {
  Q_OBJECT
 public:
  explicit Tfrmsaida(QWidget* owner = nullptr);
  ~Tfrmsaida() override;

  bool Abrir(std::int32_t cdsaida) override;
  TControllerFrmSaida& regras() const { return *regras_; }
  // What the invoice builders drive (invoicing/invoices/controller/tela_nota.h).
  TControllerFrmSaida& regras() override { return *regras_; }
  void LimparCodigo() override;
  void AplicarGradeItem() override;
  bool Visivel(const std::string& controle) override;
  // The invoice shown made again as a new invoice of that type, CFOP and number.
  bool Novo(const std::string& cdtpsaida, const std::string& cdcfop, const std::string& nusaida);
  platform::widgets::DataGrid* tbv() const { return tbv_; }

  // "Devolução" > "Nota Fiscal" (`actGerarDevolucaoSaida`): a return of the
  // invoice shown through the generate-invoice dialog, opened here.
  void actGerarDevolucaoSaidaExecute();
  // "Devolução" > "Compra" (`actGerarDevolucaoEntrada`): the goods coming
  // back as a goods receipt, through the generate-entry dialog the goods
  // receipt installs here (the action shows once it is installed); the stored
  // receipt opens on the goods-receipt form.
  void actGerarDevolucaoEntradaExecute();
  static std::function<std::int32_t(std::int32_t cdsaida)>& gerarEntradaDevolucao();
  // NFE > "Gerar MDFE" (`actGerarMDFE`): the cargo manifest of the saved
  // invoice's NF-e, made and opened by the transport module, which installs it
  // here (the entry exists once it is installed).
  void actGerarMDFEExecute();
  static std::function<void(QWidget* origem, std::int32_t cdsaida, const std::string& nuchavenfe)>& gerarMdfe();
  // The invoice of a sales order of that type, built on this form with the
  // order's items and stored (the main window's opening of the form for an
  // order); its NFC-e goes at once when the order type says so. A refusal is
  // shown and leaves the new invoice on the form.
  void NovoPedido(sales::TPedido& pedido, std::int32_t cdtpsaida);

  // The form open now (null when none).
  static Tfrmsaida*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void criarCampos();
  QWidget* criarItens();
  QWidget* criarTitulos();
  QWidget* criarTributacao();
  // A page of many fields scrolls inside its tab: its height never makes the
  // form's other pages taller than the screen.
  static QWidget* rolavel(QWidget* conteudo, const char* nome, QWidget* pai);
  QWidget* criarConsulta();
  // faturamento_saida_nfe.cpp: the electronic-document, print, e-mail,
  // export and option actions.
  void criarAcoesDocumento();
  std::int32_t codigoNota() const;  // 0 when no invoice is shown
  std::string modeloNota() const;
  // An NFCom (model "62"): its operations go to the NFCom controller, the
  // others' to the NF-e controller.
  static bool nfcom(const std::string& modelo) { return modelo == "62"; }
  // Runs an operation on the invoice shown, then opens it again (also when
  // the operation failed).
  void reabrindo(const std::function<void(std::int32_t cdsaida)>& fazer);
  QAction* novaAcao(QMenu* menu, QAction* antes, const char* nome, const char* texto, std::function<void()> fazer,
                    int tag = 0);
  QMenu* menuSuspenso(QToolBar* barra, const char* nome, const char* texto, const char* atalho, int tag = 0);
  QWidget* criarGrade(platform::db::Dataset& ds, const char* nome, const char* acoes,
                      std::vector<std::string> campos, QWidget* pai, platform::widgets::DataGrid** grade = nullptr);
  void focar(platform::db::Dataset& ds, const std::string& campo);
  void colunaItem(const std::string& campo, bool visivel);
  void travarItens(bool somenteTag1);
  void criarExibir(QToolBar* tb);
  // "Exibir Campos (F8)" and "Altura automática" of the item bar.
  void criarCamposItem(QToolBar* tb);
  void exibirCampos();
  // F11 in the item grid: the search of the focused column.
  void buscarColunaItem();
  // The columns of an "Exibir" action follow its tick; `guardar` keeps the
  // tick for the user.
  void exibir(const QAction& a, bool guardar);
  void ligar();
  // faturamento_saida_vinculos.cpp: the return and link actions.
  void criarVinculos();
  // The "Informações Adicionais" and "Exportação" tabs.
  void criarComplemento(QTabWidget* pgc);
  // "pedido", "-pedido", "entrada", "-entrada", "ordproducao": the link (or
  // unlink) of the focused item, then the invoice opened again.
  void vincular(const std::string& qual);
  // "Itens do Pedido": the order items chosen for the customer, each a new row.
  void ligarAberturas();
  void itensPedido();
  // The "Compra" column's button: the received items chosen for the invoice's
  // party (customer or supplier, as the type says), each a new row.
  void itensCompra();
  void itensOrdServ();

  std::unique_ptr<TControllerFrmSaida> regras_;
  std::unique_ptr<ui::TControllerCxGrid> layouts_;
  platform::widgets::DataGrid* tbv_ = nullptr;
  bool observacaoAcima_ = false;  // the observation typed is past the model's limit
  platform::widgets::DataGrid* grditlotesaida_ = nullptr;
  platform::widgets::DataGrid* grdorigcomb_ = nullptr;
  platform::widgets::DataGrid* grdduplicata_ = nullptr;
  platform::widgets::DataGrid* grdautpagto_ = nullptr;
  platform::widgets::DataGrid* grdsaidac111_ = nullptr;
  platform::widgets::DataGrid* grdreferenciada_ = nullptr;
  // The related-documents grids (`tbvconsultaentrada`, `tbvconsultasaida`).
  std::vector<platform::widgets::DataGrid*> grdconsulta_;
  // Item fields made read-only while an authorised invoice is edited.
  std::set<std::string> travadas_;
};

// The form's action, its record opener and its shortcut, for the main window.
void registerForms();

}  // namespace orvane::invoicing::view
