#pragma once
#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;

// The small modal dialogs that ask one value or show one text. Each entry
// builds its dialog, runs it through executarDialogo (tests drive it there)
// and reads the answer; "&Ok" handlers are public so tests reach them.
namespace orvane::ui::view {

// A justification (or a notice) typed into a memo; with the timer on, a
// prefilled text confirms itself every two seconds until the person clicks
// the dialog's background.
class Tfrmdlgjustificativa : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgjustificativa(QWidget* parent = nullptr);
  static bool DialogoJustificativa(const std::string& dstitulo, std::string& dsjustificativa, bool abotime);
  static void Informacao(const std::string& dstitulo, const std::string& dsinformacao);

  void btnokClick();
  // What the timer does when it fires.
  void tmrTimer();
  QPlainTextEdit* memjustificativa() const { return mem_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancelar() const { return cancelar_; }
  QTimer* tmr() const { return tmr_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPlainTextEdit* mem_;
  QPushButton* ok_;
  QPushButton* cancelar_;
  QTimer* tmr_;
};

// One number or key; with a table, "&Ok" checks the number against it.
class TfrmdlginfNumIntervencao : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlginfNumIntervencao(QWidget* parent = nullptr);
  static std::string InformeChaveNFE();
  static std::string InformeNumeroNota();
  // A new number for an invoice: the same dialog without the check that the
  // number already exists.
  static std::string InformeNovoNumeroNota();
  // The item of a rental of customer `acdcliente`, asked by the rental's
  // number: the rental must exist, be that customer's and have at most one
  // item. 0 when cancelled (or the rental has no item).
  static std::int32_t InformeCodigoLocacao(std::int64_t acdcliente);
  static double InformeNumeroDias();
  // -1 when cancelled, so a typed -1 cannot be told from a cancel: callers
  // that accept negative values ask through the two below.
  static double PorcentagemReajuste();
  static double ValorDouble(const std::string& acaption, const std::string& alabel);
  // The value typed, nothing when cancelled.
  static std::optional<double> PorcentagemReajusteDigitada();
  static std::optional<double> ValorDigitado(const std::string& acaption, const std::string& alabel);
  static void Exibir_chave_nfe(const std::string& exibe, std::int64_t nusaida, const std::string& chave);
  static void Exibir_chave_nfe_consulta(const std::string& exibe, std::int64_t nusaida, std::string& chave);

  void btnokClick();
  void configurar(const std::string& caption, const std::string& rotulo, const std::string& tbl,
                  const std::string& exibe, bool numero);
  QLabel* lbl() const { return lbl_; }
  QLineEdit* edtcdintervencao() const { return edt_; }
  QDoubleSpinBox* edtdouble() const { return dbl_; }
  QPushButton* btnok() const { return ok_; }
  QPushButton* btncancelar() const { return cancelar_; }

 private:
  QLabel* lbl_;
  QLineEdit* edt_;
  QDoubleSpinBox* dbl_;
  QPushButton* ok_;
  QPushButton* cancelar_;
  std::string ftbl, fexibe;
  std::int64_t fcdcliente_ = 0;
  std::int32_t fcodigo_ = 0;
};

// A date, a period (with an optional range of codes) or a stock entry (date,
// quantity, observation and value).
class Tfrmdlgdatabalanco : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgdatabalanco(QWidget* parent = nullptr);
  static bool dlgDataBalanco(core::Date& dtbalanco, const std::string& acaption, const std::string& albldti);
  static bool dlgDataInicioFinal(core::Date& dti, core::Date& dtf, bool boatual, const std::string& titulo = {});
  static bool dlgDataInicioFinal(core::Date& dti, core::Date& dtf, std::string& codigoi, std::string& codigof,
                                 const std::string& tabela, bool boatual);
  static bool dlgdataqtitem(core::Date& dtdata, double& qtitem, std::string& dsobservacao, core::Currency& avlunitaro);

  void btnokClick();
  QDateEdit* edtdti() const { return dti_; }
  QDateEdit* edtdtf() const { return dtf_; }
  QSpinBox* edtcodigoi() const { return cdi_; }
  QSpinBox* edtcodigof() const { return cdf_; }
  QDoubleSpinBox* edtqtitem() const { return qt_; }
  QDoubleSpinBox* edtvalor() const { return vl_; }
  QPlainTextEdit* memdsobservacao() const { return obs_; }
  QLabel* lbldti() const { return lbldti_; }
  QLabel* lblcodigo() const { return lblcodigo_; }
  QPushButton* btnok() const { return ok_; }

 private:
  QLabel *lbldti_, *lbldtf_, *lblcodigo_, *lblvalor_;
  QDateEdit *dti_, *dtf_;
  QSpinBox *cdi_, *cdf_;
  QDoubleSpinBox *qt_, *vl_;
  QPlainTextEdit* obs_;
  QWidget* grupoObs_;
  QPushButton *ok_, *cancelar_;
  bool fboqtitem = false;
};

// One row of a type table; the chosen code, 0 when cancelled.
class TfrmdlgTipo : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlgTipo(const std::string& tbl, QWidget* parent = nullptr);
  void btnokClick();
  QComboBox* cbxcdtppedido() const { return cbx_; }
  QLabel* lbldocumento() const { return lbl_; }
  QPushButton* btnok() const { return ok_; }
  std::int64_t codigo() const;

 private:
  std::string ftbl;
  QComboBox* cbx_;
  QLabel* lbl_;
  QPushButton* ok_;
};
std::int64_t SelecionarTipo(const std::string& tabela);

class Tfrmviewdialogoquantidade : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmviewdialogoquantidade(QWidget* parent = nullptr);
  static bool AlterarQuantidade(const std::string& atitulo, int& aqtd);
  QSpinBox* edtqtd() const { return qtd_; }
  QPushButton* btnok() const { return ok_; }

 private:
  QSpinBox* qtd_;
  QPushButton* ok_;
};

struct TParametroCompararChave {
  std::string titulo, texto1, texto2, campo1, campo2;
};

class TfrmdlgCompararChave : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlgCompararChave(const TParametroCompararChave& p, QWidget* parent = nullptr);
  static bool Mensagem(const TParametroCompararChave& parametro);
  QPushButton* btnok() const { return ok_; }
  QLineEdit* campo(int i) const { return i == 1 ? c1_ : c2_; }
  QLabel* texto(int i) const { return i == 1 ? t1_ : t2_; }

 private:
  QLabel *t1_, *t2_;
  QLineEdit *c1_, *c2_;
  QPushButton* ok_;
};

// A long read-only text (import errors and the like), with "Salvar".
class TfrmRichEdit : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmRichEdit(QWidget* parent = nullptr);
  static constexpr int kMaxLinhas = 10000;
  void actSalvarExecute();
  QPlainTextEdit* rce() const { return rce_; }

 private:
  QPlainTextEdit* rce_;
};
bool ExibirListaRichEdit(const std::vector<std::string>& lista, bool maximizado = true, bool textoPlano = true);
bool ExibirTextoRichEdit(const std::string& texto, bool maximizado = true, bool textoPlano = true);

}  // namespace orvane::ui::view
