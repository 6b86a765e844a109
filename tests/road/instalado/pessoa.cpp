// The person at the installed program. The package test loads this library
// into the program it unpacked (LD_PRELOAD): it links Qt alone, so nothing of
// the build tree's libraries comes in with it. From a timer of the program's
// own application object it answers the first start (the new database and the
// administrator's password), logs in and, once the main window shows, closes
// the program. It writes what it did, one line a step, to the file that
// ORVANE_PESSOA_RELATORIO names, and the files of the build folder
// (ORVANE_PESSOA_BUILD) that the program mapped, other than this library.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct Passo {
  std::string nome;
  std::function<bool()> pronto;
  std::function<void()> fazer;
  int esperaMs;
};

QString semE(QString t) { return t.remove(QLatin1Char('&')); }

QWidget* janela(const QString& titulo) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith(titulo)) return w;
  return nullptr;
}

QMessageBox* mensagem(const QString& trecho) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible() && m->text().contains(trecho)) return m;
  return nullptr;
}

QAbstractButton* botao(QWidget* dono, const QString& texto) {
  if (!dono) return nullptr;
  for (auto* b : dono->findChildren<QAbstractButton*>())
    if (b->isVisible() && semE(b->text()) == texto) return b;
  return nullptr;
}

// The question of one line of text whose label holds `trecho`, its box empty.
QWidget* pergunta(const QString& trecho) {
  QWidget* d = janela(QStringLiteral("Banco de dados novo"));
  if (!d) return nullptr;
  auto* e = d->findChild<QLineEdit*>(QStringLiteral("edttexto"));
  if (!e || !e->text().isEmpty()) return nullptr;
  for (auto* l : d->findChildren<QLabel*>())
    if (l->text().contains(trecho)) return d;
  return nullptr;
}

QMainWindow* principal() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<QMainWindow*>(w); j && j->isVisible() && j->objectName() == "frmmain") return j;
  return nullptr;
}

void digitar(QWidget* caixa, const QString& texto) {
  if (!caixa) throw std::runtime_error("caixa ausente");
  caixa->activateWindow();
  QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, caixa->rect().center());
  caixa->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(caixa, texto);
}

void clicar(QWidget* w) {
  if (!w) throw std::runtime_error("botão ausente");
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

class Pessoa : public QObject {
 public:
  Pessoa() {
    relatorio_ = std::getenv("ORVANE_PESSOA_RELATORIO") ? std::getenv("ORVANE_PESSOA_RELATORIO") : "";
    const char* s = std::getenv("ORVANE_PESSOA_SENHA");
    senha_ = QString::fromUtf8(s ? s : "senha-do-administrador");
    passos();
    connect(&timer_, &QTimer::timeout, this, [this] { tique(); });
    desde_ = std::chrono::steady_clock::now();
    timer_.start(50);
  }

 private:
  void depois(std::string nome, std::function<bool()> pronto, std::function<void()> fazer, int esperaMs = 30000) {
    fila_.push_back({std::move(nome), std::move(pronto), std::move(fazer), esperaMs});
  }

  void passos() {
    depois("a oferta de criar o banco de dados", [] { return mensagem("Deseja criar um banco de dados novo?"); },
           [] { clicar(mensagem("Deseja criar um banco de dados novo?")->button(QMessageBox::Yes)); });
    depois("a senha do administrador", [] { return pergunta("Escolha a senha"); }, [this] {
      QWidget* d = pergunta("Escolha a senha");
      digitar(d->findChild<QLineEdit*>("edttexto"), senha_);
      clicar(botao(d, "OK"));
    });
    depois("a senha confirmada", [] { return pergunta("Confirme a senha"); }, [this] {
      QWidget* d = pergunta("Confirme a senha");
      digitar(d->findChild<QLineEdit*>("edttexto"), senha_);
      clicar(botao(d, "OK"));
    });
    depois("o login do administrador", [] {
      QWidget* d = janela("Login");
      auto* empresas = d ? d->findChild<QComboBox*>("cbxempresa") : nullptr;
      return empresas && empresas->count() > 0;
    }, [this] {
      QWidget* d = janela("Login");
      const QString usuario = d->findChild<QLineEdit*>("edtusuario")->text();
      if (usuario != "ADMINISTRADOR") throw std::runtime_error("o login propõe " + usuario.toStdString());
      digitar(d->findChild<QLineEdit*>("edtsenha"), senha_);
      clicar(d->findChild<QAbstractButton*>("btnok"));
    }, 90000);
    depois("a janela principal", [] { return principal() != nullptr; }, [this] {
      anotar("BIBLIOTECAS " + bibliotecasDoBuild());
      principal()->close();
    }, 60000);
  }

  void tique() {
    // After the last step: the program's questions on closing are answered yes.
    if (fila_.empty()) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible() && m->button(QMessageBox::Yes))
          clicar(m->button(QMessageBox::Yes));
      return;
    }
    if (ocupado_) return;
    Passo& p = fila_.front();
    if (!p.pronto()) {
      if (std::chrono::steady_clock::now() - desde_ > std::chrono::milliseconds(p.esperaMs))
        falhar(p.nome + ": não apareceu");
      return;
    }
    Passo passo = std::move(p);
    fila_.pop_front();
    // From an event of its own: a click that opens a modal dialog keeps the
    // action waiting, and this timer goes on inside that dialog's loop.
    ocupado_ = true;
    QTimer::singleShot(0, this, [this, passo = std::move(passo)] {
      ocupado_ = false;
      anotar("PASSO " + passo.nome);
      try {
        passo.fazer();
      } catch (const std::exception& e) {
        falhar(passo.nome + ": " + e.what());
      }
      desde_ = std::chrono::steady_clock::now();
    });
  }

  void falhar(const std::string& motivo) {
    std::string tela;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      tela += "\n  janela \"" + w->windowTitle().toStdString() + "\" (" + w->metaObject()->className() + ")";
      if (auto* m = qobject_cast<QMessageBox*>(w)) tela += ": " + m->text().toStdString();
    }
    anotar("FALHA " + motivo + tela);
    std::_Exit(3);
  }

  // The files of the build folder the process has mapped, but this library.
  static std::string bibliotecasDoBuild() {
    const char* b = std::getenv("ORVANE_PESSOA_BUILD");
    if (!b || !*b) return "-";
    std::string build = b, achados;
    std::ifstream mapas("/proc/self/maps");
    for (std::string linha; std::getline(mapas, linha);) {
      auto i = linha.find(build);
      if (i == std::string::npos) continue;
      std::string arquivo = linha.substr(i);
      if (arquivo.find("orvane-pessoa") != std::string::npos || achados.find(arquivo) != std::string::npos) continue;
      achados += arquivo + " ";
    }
    return achados.empty() ? "-" : achados;
  }

  void anotar(const std::string& linha) {
    std::fprintf(stderr, "[ pessoa ] %s\n", linha.c_str());
    if (relatorio_.empty()) return;
    std::ofstream(relatorio_, std::ios::app) << linha << "\n";
  }

  std::deque<Passo> fila_;
  QTimer timer_;
  std::chrono::steady_clock::time_point desde_;
  bool ocupado_ = false;
  std::string relatorio_;
  QString senha_;
};

void comecar() {
  // Once the application object is whole; only in the program's own, with
  // widgets.
  QTimer::singleShot(0, [] {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) new Pessoa;
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(comecar)
