#pragma once
#include <memory>
#include <string>

#include <QDialog>

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::messaging::view {

// "Aviso de Tarefa": the customer's tasks of a type, concluded ones too.
class Tfrmdlgavisotarefa : public QDialog {
  Q_OBJECT
 public:
  Tfrmdlgavisotarefa(const std::string& cdcliente, const std::string& cdtptarefa, QWidget* parent = nullptr);
  ~Tfrmdlgavisotarefa() override;
  platform::db::Query& qry() const { return *qry_; }

 private:
  std::unique_ptr<platform::db::Query> qry_;
};

// "Configuração de Aviso de Tarefa": the notices of one type record (pairs of
// a record event and a task type), kept on "&OK".
class Tfrmdlgsetavisotarefa : public QDialog {
  Q_OBJECT
 public:
  Tfrmdlgsetavisotarefa(const std::string& tabela, const std::string& codigo, QWidget* parent = nullptr);
  ~Tfrmdlgsetavisotarefa() override;
  platform::db::Query& qry() const { return *qry_; }
  void btnOkClick();

 private:
  std::string ftabela, fcodigo;
  std::unique_ptr<platform::db::Query> qry_;
  platform::widgets::DataGrid* grd_ = nullptr;
};

// The reminder, shown when the customer has such tasks: true when shown.
bool ExibirAvisoTarefa(const std::string& cdcliente, const std::string& cdtptarefa);
// The settings of a type table's record ("tppedido" and its code): true on "&OK".
bool ExibirSetAvisoTarefa(const std::string& tabela, const std::string& codigo);
// Installs the reminder for the record forms' check.
void registrarAvisoTarefa();

}  // namespace orvane::messaging::view
