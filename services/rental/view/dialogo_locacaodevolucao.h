#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <QDialog>

class QDateEdit;
class QTimeEdit;
class QPlainTextEdit;
class QLineEdit;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::services {
class TlocacaodevolucaoList;
}

namespace orvane::services::view {

// "Devolução": the return of the selected rental items. One row per item with
// the units out, the days to charge and their value; "&Ok" records the return
// document, its lines and their effect on the items in one transaction.
class TfrmdlglocacaoDevolucao : public QDialog {
  Q_OBJECT
 public:
  TfrmdlglocacaoDevolucao(bool bodiaria, bool bovlunitariozerado, bool bodiamenos,
                          const std::vector<std::int32_t>& itens, QWidget* parent = nullptr);
  ~TfrmdlglocacaoDevolucao() override;

  // Shows the dialog; true when the return was recorded (`devolucoes` holds
  // its lines in the items' order).
  static bool DialogoDevolucao(bool bodiaria, bool bovlunitariozerado, bool bodiamenos,
                               TlocacaodevolucaoList& devolucoes, const std::vector<std::int32_t>& itens,
                               QWidget* parent = nullptr);

  platform::db::Dataset& linhas() const { return *mtb_; }
  QDateEdit* dtentrega() const { return edtdtentrega_; }
  // "&Ok": the rows checked and the return recorded.
  void btnokClick();
  const TlocacaodevolucaoList& devolucoes() const { return *devolucoes_; }

 private:
  void recalcularDias();

  bool bodiaria_, bovlunitariozerado_, bodiamenos_;
  std::unique_ptr<platform::db::Dataset> mtb_;
  std::unique_ptr<TlocacaodevolucaoList> devolucoes_;
  platform::widgets::DataGrid* grade_ = nullptr;
  QDateEdit* edtdtentrega_ = nullptr;
  QTimeEdit* edthrentrega_ = nullptr;
  QPlainTextEdit* memdsobservacao_ = nullptr;
  QLineEdit* edtNFDEVOLUCAO_ = nullptr;
};

}  // namespace orvane::services::view
