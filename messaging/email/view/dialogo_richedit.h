#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/classe/rtf.h"

class QAction;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace orvane::core {
class Interaction;
}

namespace orvane::messaging {
class TControllerRichEdit;
class TControllerTemplateEmail;
}

namespace orvane::messaging::view {

// "Formatar Texto": the e-mail composer ("Envio de email") and the editor of
// an e-mail event's body template, over one rich-text editor.
class Tfrmdlgrichedit : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgrichedit(core::Interaction& person, QWidget* parent = nullptr);
  ~Tfrmdlgrichedit() override;

  // The composer for the request: shown, or sent at once when `bodireto` (the
  // errors of a direct send reach the caller). Files of the request flagged
  // "sim" are deleted when a shown composer closes (unless handed to the
  // desktop's mail client). The result is true when the e-mail was sent, or
  // when the files must stay for the desktop's mail client (`manterArquivos`).
  static bool Formatar_Email(const TPFormatarEmail& aparamentro, core::Interaction& person,
                             QWidget* parent = nullptr, bool* manterArquivos = nullptr);
  // The template editor for the e-mail event `cdfield` of the session's
  // company: true when the person kept the changes and they were saved.
  static bool FormatarRichEdit(const std::string& cdfield, core::Interaction& person, QWidget* parent = nullptr);

  // Composer mode: the request into the controls.
  void prepararEmail(const TPFormatarEmail& p);
  // Template mode: the event's body into the editor; false when there is no such event.
  bool setdados(std::int32_t cdeventoemail);

  // "Enviar", "Sair e Salvar", "Sair".
  void actEnviarExecute();
  void actSairSalvarExecute();
  void actSairExecute();
  // After the dialog closed: the composer's clean-up, the template's save.
  bool finalizar(int resultado);

  // The editor's document and back.
  DocumentoRtf documento() const;
  void carregar(const DocumentoRtf& doc);

  QTextEdit* editor() const { return editor_; }
  QLineEdit* edtTitulo() const { return titulo_; }
  QLineEdit* edtDestinatario() const { return destinatario_; }
  QLineEdit* edtCc() const { return cc_; }
  QTreeWidget* lsvAnexo() const { return anexos_; }
  QTabWidget* paginas() const { return paginas_; }
  QWidget* painelEmail() const { return painelEmail_; }
  QAction* actEnviar() const { return enviar_; }
  QAction* actSairSalvar() const { return sairSalvar_; }
  QAction* actSair() const { return sair_; }
  QAction* actNovoAnexo() const { return novoAnexo_; }
  QAction* actExcluirAnexo() const { return excluirAnexo_; }
  QAction* actExcluirTodos() const { return excluirTodos_; }
  QAction* actNegrito() const { return negrito_; }
  // The largest file "&Abrir..." reads into the editor.
  static constexpr std::int64_t kMaxArquivo = 4 * 1024 * 1024;
  TControllerRichEdit* composer() const { return composer_.get(); }
  bool modificado() const { return modificado_; }

 protected:
  // Closing the window, or Esc, with the template changed asks "Deseja salvar
  // as alterações?": Yes saves, No closes leaving it as it was.
  void reject() override;

 private:
  void criarAcoes(QWidget* barra);
  void preencherAnexos();
  void lerAnexos();
  // "Deseja salvar as alterações?" when the template changed: true when
  // the person chose to save (the dialog accepted), false otherwise (the
  // changes given up).
  bool perguntarSalvar();
  // The text asked for last: found from the cursor (or the start), or
  // replaced everywhere; a text not found is said so.
  bool localizar(bool doInicio);
  int substituir(const std::string& por);
  std::string procurado_;

  core::Interaction& person_;
  std::unique_ptr<TControllerRichEdit> composer_;
  std::unique_ptr<TControllerTemplateEmail> modelo_;
  bool modificado_ = false;
  bool carregando_ = false;
  QWidget* painelEmail_;
  QLineEdit *titulo_, *destinatario_, *cc_;
  QPushButton* btnEnviar_;
  QTabWidget* paginas_;
  QWidget* paginaAnexo_;
  QTextEdit* editor_;
  QTreeWidget* anexos_;
  QFontComboBox* fonte_;
  QComboBox* tamanho_;
  QAction *enviar_, *sairSalvar_, *sair_, *novoAnexo_, *excluirAnexo_, *excluirTodos_;
  QAction *negrito_, *italico_, *sublinhado_, *tachado_, *esquerda_, *centro_, *direita_, *marcadores_, *cor_;
  QAction *abrir_, *salvarComo_;
};

// Installs the composer where other modules open it (the attached-files
// dialog's e-mail action).
void registerForms();

}  // namespace orvane::messaging::view
