#pragma once
#include <QDialog>

#include <memory>
#include <string>

namespace orvane::invoicing::view {

// "Alterar profissão e setor": a profession and a sector chosen from their
// lists, both required. The order form asks them while saving an order
// whose order type says so.
class Tfrmdglgerardevolucaosaida : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdglgerardevolucaosaida(QWidget* parent = nullptr);
  ~Tfrmdglgerardevolucaosaida() override;

  // The profession's and the sector's codes as text after OK; both left as
  // they were after Cancel. True on OK.
  static bool Executar(std::string& cdprofissao, std::string& cdsetor, QWidget* parent = nullptr);

  void btnOkClick();
  std::string profissao() const;
  std::string setor() const;

 private:
  struct Caixas;
  std::unique_ptr<Caixas> caixas_;
};

}  // namespace orvane::invoicing::view
