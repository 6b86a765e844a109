#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <QDialog>

class QAction;
class QLineEdit;
class QTextEdit;
class QTreeWidget;
class QListWidget;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;

namespace orvane::messaging::view {

// The new-message dialog (plain-text editor with its file, edit and format
// actions): writing, where "Enviar" checks the recipients by user name, or
// reading, with the subject shown and the recipients and "Enviar" hidden.
// Character formatting is never stored: what is sent is the editor's plain
// text. The rules are messaging/messages/model/mensagem.h.
class TfrmNovaMensagem : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmNovaMensagem(bool leitura, QWidget* parent = nullptr);
  QLineEdit* edtpara() const { return edtpara_; }
  QLineEdit* edtassunto() const { return edtassunto_; }
  QTextEdit* editor() const { return editor_; }
  QAction* acao(const char* nome) const;
  // The recipients found by "Enviar".
  const std::vector<std::int32_t>& destinatarios() const { return destinatarios_; }
  void actEnviarExecute();
  void actParaExecute();
  // "Imprimir": the subject, the recipients and the text laid out by the
  // template mensagem.rpt beside the program, shown in the print preview.
  void actImprimirExecute();
  void atualizarTitulo();
  // The largest file "&Abrir..." or a drop opens: a message is short text.
  static constexpr qint64 kMaxArquivo = 4 * 1024 * 1024;

 protected:
  // A file dropped on the dialog (the editor included) opens as "&Abrir..."
  // opens one; text dragged inside the editor moves as before.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The local file a drag carries, empty when it carries none.
  static QString arquivoSolto(const QMimeData* dados);
  void abrirSolto(const QString& arquivo);
  QAction* novaAcao(const char* nome, const char* texto, QWidget* barra);
  bool salvarAlteracoes();
  void abrirArquivo(const QString& arquivo);
  bool salvarEm(const QString& arquivo);

  QLineEdit* edtpara_ = nullptr;
  QLineEdit* edtassunto_ = nullptr;
  QTextEdit* editor_ = nullptr;
  QString arquivo_;
  std::vector<std::int32_t> destinatarios_;
};

// The recipient picker "Lista de Usuários": every user's name checked or not,
// a name edit that completes a typed prefix with the first user's name (the
// prefix a bound parameter), "Seleção inversa". OK rebuilds the recipient text.
class Tfrmpara : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmpara(QWidget* parent = nullptr);
  QListWidget* lista() const { return lista_; }
  QLineEdit* edtnome() const { return edtnome_; }
  void inverter();
  void completar(const QString& digitado);
  // The checked names other than the edit's, in list order, then the edit's.
  std::string destinatarios() const;
  static bool Exibir(std::string& para, QWidget* parent);

 private:
  QListWidget* lista_ = nullptr;
  QLineEdit* edtnome_ = nullptr;
};

// The message window "Mensagem": the logged-in user's received messages,
// newest first, with the actions to open (also by double click), delete,
// write and reload. The main window's "Aviso" opens it.
class Tfrmmensagem : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmmensagem(QWidget* parent = nullptr);
  QTreeWidget* lsv() const { return lsv_; }
  QAction* acao(const char* nome) const;
  void Carregar();
  void Abrir();
  void Excluir();
  void Novo();
  static void Exibir();

 private:
  void habilitar(bool ligado);
  QTreeWidget* lsv_ = nullptr;
  std::vector<std::int32_t> cdlink_;
};

// Registers the message window on "Aviso" and the unread count.
void registrarMensagens();

}  // namespace orvane::messaging::view
