#pragma once
#include <QDialog>

#include <string>
#include <vector>

#include "ui/dialogs/controller/arquivo.h"

class QAction;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace orvane::ui::view {

// The files attached to a record: "Novo", "Exportar", "Excluir",
// "Visualizar", "Observação" and the e-mail action over the list of files.
class Tfrmdlgarquivo : public QDialog {
  Q_OBJECT
 public:
  Tfrmdlgarquivo(const std::string& tbl, const std::string& codigo, const std::string& afinal,
                 const std::string& atipo, QWidget* parent = nullptr);
  static void Executar(const std::string& tbl, const std::string& codigo, const std::string& afinal,
                       const std::string& atipo = {});

  void Preencher();
  void actnovoExecute();
  void actexportarExecute();
  void actexcluirExecute();
  void actvisualizarExecute();
  void actobservacaoExecute();
  // The selected files e-mailed through the composer (copies in a folder of
  // their own, removed when the composer closes).
  void actenviaremailExecute();

  TArquivosRegistro& modelo() { return modelo_; }
  QTreeWidget* lsvarquivo() const { return lsv_; }
  QAction* actnovo() const { return novo_; }
  QAction* actexportar() const { return exportar_; }
  QAction* actexcluir() const { return excluir_; }
  QAction* actvisualizar() const { return visualizar_; }
  QAction* actobservacao() const { return observacao_; }
  QAction* actenviaremail() const { return enviaremail_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  std::vector<TArquivosRegistro::Item> selecionados() const;
  void habilitar();
  TArquivosRegistro modelo_;
  QTreeWidget* lsv_;
  QAction *novo_, *exportar_, *excluir_, *visualizar_, *observacao_, *enviaremail_;
  QPushButton* fechar_;
};

// The note of one attachment row in a memo; OK writes it.
class TfrmdbMemo : public QDialog {
  Q_OBJECT
 public:
  TfrmdbMemo(const std::string& caption, const std::string& texto, QWidget* parent = nullptr);
  QPlainTextEdit* mem() const { return mem_; }
  QPushButton* btnOk() const { return ok_; }
  QPushButton* btnCancel() const { return cancel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPlainTextEdit* mem_;
  QPushButton *ok_, *cancel_;
};

}  // namespace orvane::ui::view
