#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::stock {
class TProduto;
}

namespace orvane::receipts {
class TControllerEntradaImportarXML;
class TControllerImportarXML;
}  // namespace orvane::receipts

namespace orvane::receipts::view {

// "Importar Nota Fiscal Eletrônica (XML)": the receipt a supplier's document
// became, reviewed before it is saved. The person chooses the entry type,
// entry date, payment and carrier and maps every line of the document to a
// product and a CFOP; OK writes the choices into the receipt, and the links
// of the supplier's codes to the products go into the save's transaction.
class Tfrmentradaimportarxml : public QDialog {
 public:
  explicit Tfrmentradaimportarxml(TControllerEntradaImportarXML& importacao, QWidget* parent = nullptr);
  ~Tfrmentradaimportarxml() override;

  // The checks of the document before the review, the review; true when
  // closed by OK.
  static bool ImportarXML(TControllerEntradaImportarXML& importacao);

  platform::db::Dataset& mtb() { return *mtb_; }
  platform::db::Dataset& mtbdetail() { return *mtbdetail_; }
  platform::db::Dataset& mtblote() { return *mtblote_; }
  platform::db::Dataset& mtbautpagto() { return *mtbautpagto_; }

  void preencher();
  void cbxcdtpentradaExit();
  void cbxcdcondpagtoExit();
  void btnOKClick();
  // The header's cost centre and chart account: checked and given to every
  // item and payable row.
  void edtnucntcustoExit();
  void edtnuplcontaExit();
  // The carrier typed: a registered one, its name shown beside it.
  void edtcdtransportadoraExit();
  // "Imprimir": the DANFE of the NF-e read.
  void btnimprimirClick();

 private:
  void definirCampos();
  void preencherAutpagto();
  // The single row of a CT-e takes the type's freight product.
  void produtoFreteCTe();
  void aplicarVisibilidadeTipo();
  void validarCfop(std::int32_t cdcfop);
  void validarProduto(const std::string& texto);
  // The row of the product just chosen: the document's quantity in the
  // product's own unit, the unit price following so the total stays.
  void unidadeDoProduto(const stock::TProduto& produto);
  // F11 in the grids: the search of the current column.
  void pesquisarItem();
  void pesquisarAutpagto();

  TControllerEntradaImportarXML& importacao_;
  TControllerImportarXML& fcontroller;
  std::unique_ptr<platform::db::Dataset> mtb_, mtbdetail_, mtblote_, mtbautpagto_;
  QComboBox* cbxcdtpentrada_ = nullptr;
  QDateEdit* edtdtentrada_ = nullptr;
  QComboBox* cbxcdtpag_ = nullptr;
  QComboBox* cbxcdcondpagto_ = nullptr;
  QLineEdit* edtcdtransportadora_ = nullptr;
  QLineEdit* edtnucntcusto_ = nullptr;
  QLineEdit* edtnuplconta_ = nullptr;
  QLabel* lblnmcntcusto_ = nullptr;
  QLabel* lblnmplconta_ = nullptr;
  QLabel* lblnmtransportadora_ = nullptr;
  QList<QWidget*> cntcusto_, plconta_;
  QLabel* lblfornecedor_ = nullptr;
  QList<QWidget*> pagamento_, frete_;
  platform::widgets::DataGrid* tbv_ = nullptr;
  platform::widgets::DataGrid* tbvautpagto_ = nullptr;
  QWidget* navautpagto_ = nullptr;
  // The header row's values in the "Nota Fiscal" group, by field.
  std::vector<std::pair<std::string, QLabel*>> nota_;
};

}  // namespace orvane::receipts::view
