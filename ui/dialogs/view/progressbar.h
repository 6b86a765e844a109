#pragma once
#include <QPointer>
#include <QWidget>

#include <string>

class QLabel;
class QProgressBar;

namespace orvane::ui::view {

// The progress strip of long loops: up to three stacked bars (outer, inner,
// innermost loop), frameless and on top, 22, 43 or 62 pixels high as the bars
// come into use. Each step repaints the strip and lets pending window work
// run once; the person's input does not reach the window the loop belongs to
// until the strip is gone, so a click cannot start a second run of the loop
// in the middle of the first.
class Tfrmprogressbar : public QWidget {
  Q_OBJECT
 public:
  // `janela` is the window whose input waits (default: the active window).
  explicit Tfrmprogressbar(QWidget* janela = nullptr);
  ~Tfrmprogressbar() override;

  double max1() const;
  double max2() const;
  double max3() const;
  void setMax1(double v);
  void setMax2(double v);
  void setMax3(double v);
  double progress1() const;
  double progress2() const;
  double progress3() const;
  void setProgress1(double v);
  void setProgress2(double v);
  void setProgress3(double v);
  void setTexto1(const std::string& t);
  void setTexto2(const std::string& t);
  void setTexto3(const std::string& t);
  bool visible1() const { return fvisible1; }
  bool visible2() const { return fvisible2; }
  bool visible3() const { return fvisible3; }
  void setVisible1(bool v);
  void setVisible2(bool v);
  void setVisible3(bool v);

  void AdicionarRegistro(const std::string& mensagem = {});
  void AdicionarRegistrosSemAcumular(const std::string& mensagem = {});
  void AdicionarRegistro2(const std::string& mensagem = {});
  void AdicionarRegistro3(const std::string& mensagem = {});
  void AdicionarRegistroSilencioso();
  void AdicionarProgresso(const std::string& mensagem);

  QProgressBar* pgb(int i) const;
  QLabel* lbl() const { return lbl_; }
  // The caption over the first bar, and the texts of the others.
  QString legenda() const;
  QString texto(int barra) const;

 private:
  void altura(int h);
  void avancar(int barra);
  void processar();
  static std::string numero(double v);
  std::string registro(int barra, const std::string& mensagem) const;

  struct Barra {
    QProgressBar* pgb = nullptr;
    double max = 100;
    double pos = 0;
    std::string texto;
  };
  Barra b_[3];
  QLabel* lbl_ = nullptr;
  bool fvisible1 = true, fvisible2 = false, fvisible3 = false;
  QPointer<QWidget> janela_;
  bool janelaAtiva_ = false;
};

}  // namespace orvane::ui::view
