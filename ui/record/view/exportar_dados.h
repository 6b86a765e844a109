#pragma once
#include <QDialog>

#include <filesystem>

#include <memory>

class QPlainTextEdit;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class ActionList;
class DataGrid;
}  // namespace orvane::platform::widgets

namespace orvane::ui::view {

// "Exportar Dados para o Excel": a statement typed in the memo is loaded into
// the grid (a read-only query on the company database) and the grid written to
// a spreadsheet file, or the statement is run as one committed step.
class TfrmExporExcel : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmExporExcel(QWidget* parent = nullptr);
  ~TfrmExporExcel() override;
  // Shows the dialog through the dialogs' runner (the user's rights apply).
  static void AbrirExportarExcel(QWidget* parent = nullptr);

  void CarregarDados();
  void Executar();
  void Exportar();
  void ExportarDiretoAcao() { ExportarDireto(); }
  // The statement's rows straight into a new workbook (sheet "exportar": the field
  // names, then a row per record) opened with the spreadsheet program; its path.
  std::filesystem::path ExportarDireto();

  QPlainTextEdit* memsql() const { return memsql_; }
  platform::widgets::DataGrid* grd() const { return grd_; }
  platform::db::Query& qry() const;
  platform::widgets::ActionList* acoes() const { return acoes_; }

 private:
  std::unique_ptr<platform::db::Query> qry_;
  QPlainTextEdit* memsql_;
  platform::widgets::DataGrid* grd_;
  platform::widgets::ActionList* acoes_;
};

}  // namespace orvane::ui::view
