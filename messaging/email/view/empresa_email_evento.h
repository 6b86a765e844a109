#pragma once
#include <cstdint>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orvane::messaging::view {

// "Configuração E-mail de Evento": a company's e-mail account for events
// (messaging/email/orm/empresaemailevento.h). The choice "Tipo Envio" enables
// what it uses and fills the preset host and port of the public providers
// (installation settings); "&Ok" updates or inserts the company's row.
class TfrmEmpresaEmailEvento : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmEmpresaEmailEvento(std::int64_t cdempresa, QWidget* parent = nullptr);
  QComboBox* cbxtpenvio() const { return tpenvio_; }
  QLineEdit* edit(const char* nome) const;
  QCheckBox* ckbbossl() const { return ssl_; }
  void escolherTipo(int indice);
  void actOkExecute();
  static bool Exibir(std::int64_t acdempresa);

 private:
  std::int64_t cdempresa_;
  QComboBox* tpenvio_ = nullptr;
  QLineEdit *host_ = nullptr, *porta_ = nullptr, *usuario_ = nullptr, *senha_ = nullptr, *caminho_ = nullptr;
  QCheckBox* ssl_ = nullptr;
};

}  // namespace orvane::messaging::view
