#pragma once
#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvane::ui::view {

// The column chooser: the captions of a grid's columns in a ticked list, the
// visible ones ticked, with a type-ahead box that finds and ticks them.
class Tfrmexibircampos : public QDialog {
  Q_OBJECT
 public:
  Tfrmexibircampos(std::vector<std::string> nomes, std::vector<std::string> titulos,
                   const std::vector<std::string>& escolhidos, QWidget* parent = nullptr);
  ~Tfrmexibircampos() override;

  QListWidget* lista() const { return lista_; }
  QLineEdit* edtpesquisa() const { return edt_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancel() const { return cancel_; }
  // The names of the ticked items, in list order.
  std::vector<std::string> marcados() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void completar(const QString& texto);
  void marcarDigitado();
  std::vector<std::string> nomes_;
  QListWidget* lista_;
  QLineEdit* edt_;
  QPushButton *ok_, *cancel_;
  bool apagando_ = false;
  bool completando_ = false;
};

// Shows the chooser; true on OK, with the ticked names left in `escolhidos`
// (which Cancel leaves as it was).
bool ExibirCampos(const std::vector<std::string>& nomes, const std::vector<std::string>& titulos,
                  std::vector<std::string>& escolhidos);

}  // namespace orvane::ui::view
