#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "ui/search/controller/localizar.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::ui::view {

// The generic name search ("Localizar"): the code and name of a table's rows,
// filtered while a name is typed (its beginning or any part of it), the chosen
// code returned. Built and freed on every call.
class TfrmLocalizar : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmLocalizar(QWidget* parent = nullptr);
  ~TfrmLocalizar() override;

  static std::int64_t Localizar(const std::string& tabela, bool bonovo, const std::string& tblchamada);
  static std::string LocalizarMultiSelect(const std::string& tabela, bool bonovo, const std::string& tblchamada);
  static std::string LocalizarString(const std::string& tabela, bool bonovo, const std::string& tblchamada);
  static std::string Pesquisar(const std::string& tabela, int acdnatureza);
  static std::string Pesquisar(const std::string& tabela, const std::string& sql);

  // Opens the list and shows the dialog; QDialog::Accepted when a row was chosen.
  int ExibirBusca(const std::string& tabela, const std::string& tblchamada, bool bonovo, const std::string& sql,
                  int acdnatureza, bool multi = false);
  // The chosen code as text.
  const std::string& codigo() const { return fcodigo; }
  // The codes of the selected rows, one per line; the current row's without a selection.
  std::string codigosSelecionados();

  // Closes with the current row, unless the rights take "&Ok" away.
  void accept() override;

  // Handlers.
  void edtnomePropertiesChange();
  void rdgopcoesClick();
  void btnNovoClick();

  QLineEdit* edtnome() const { return edtnome_; }
  QRadioButton* opcaoInicio() const { return inicio_; }
  QRadioButton* opcaoQualquer() const { return qualquer_; }
  QPushButton* btnok() const { return btnok_; }
  QPushButton* btncancelar() const { return btncancelar_; }
  QPushButton* btnnovo() const { return btnnovo_; }
  QCheckBox* ckballrecords() const { return ckballrecords_; }
  platform::widgets::DataGrid* grd() const { return grd_; }
  platform::db::Query& query() const { return *fq_; }
  const TLocalizarGenerico& busca() const { return *fbusca; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void abrir(const std::string& sql);
  void AtualizarCodigo();
  void atualizarOk();

  std::unique_ptr<TLocalizarGenerico> fbusca;
  std::unique_ptr<platform::db::Query> fq_;
  std::string fcodigo;
  QLineEdit* edtnome_ = nullptr;
  QRadioButton* inicio_ = nullptr;
  QRadioButton* qualquer_ = nullptr;
  QPushButton* btnok_ = nullptr;
  QPushButton* btncancelar_ = nullptr;
  QPushButton* btnnovo_ = nullptr;
  QCheckBox* ckballrecords_ = nullptr;
  platform::widgets::DataGrid* grd_ = nullptr;
};

}  // namespace orvane::ui::view
