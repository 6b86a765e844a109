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
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Passo {
  std::string nome;
  std::function<bool()> pronto;
  std::function<void()> fazer;
  int esperaMs;
};

const QString kAvisoHomologacao = QStringLiteral("Está no ambiente de homologação");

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

void ativar(QWidget* w) {
  QWidget* j = w->window();
  if (QApplication::activeWindow() != j) {
    j->activateWindow();
    QApplication::setActiveWindow(j);
  }
}

// Keys for every character, accented ones included.
void teclas(QWidget* w, const QString& texto) {
  for (const QChar c : texto) {
    if (c.unicode() < 128) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// Into a box of a form, its text replaced, then Tab as a person moves on.
void preencher(QWidget* caixa, const QString& texto) {
  if (!caixa) throw std::runtime_error("caixa ausente para \"" + texto.toStdString() + "\"");
  ativar(caixa);
  QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, caixa->rect().center());
  if (!caixa->hasFocus()) caixa->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(caixa, Qt::Key_Delete);
  teclas(caixa, texto);
  QTest::keyClick(caixa, Qt::Key_Tab);
}

QWidget* controle(QWidget* dono, const char* nome) {
  QWidget* w = dono ? dono->findChild<QWidget*>(QString::fromUtf8(nome)) : nullptr;
  if (!w || !w->isVisible()) throw std::runtime_error(std::string("controle ausente: ") + nome);
  return w;
}

void escolher(QComboBox* caixa, const QString& texto) {
  if (!caixa) throw std::runtime_error("lista ausente para " + texto.toStdString());
  int i = -1;
  for (int k = 0; k < caixa->count() && i < 0; ++k)
    if (caixa->itemText(k).startsWith(texto, Qt::CaseInsensitive)) i = k;
  if (i < 0) throw std::runtime_error("a lista não tem " + texto.toStdString());
  ativar(caixa);
  caixa->setFocus(Qt::MouseFocusReason);
  caixa->showPopup();
  QAbstractItemView* lista = caixa->view();
  const QModelIndex idx = lista->model()->index(i, caixa->modelColumn());
  lista->scrollTo(idx);
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, lista->visualRect(idx).center());
  if (caixa->currentIndex() != i) QTest::keyClick(lista, Qt::Key_Return);
  if (caixa->currentIndex() != i) throw std::runtime_error("não escolheu " + texto.toStdString());
}

// The main window's menu path, by clicks on the bar and its menus.
void menu(QMainWindow* j, const std::vector<QString>& caminho) {
  QMenuBar* barra = j->menuBar();
  QMenu* atual = nullptr;
  for (QAction* a : barra->actions())
    if (semE(a->text()) == caminho.front() && a->menu()) {
      QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->actionGeometry(a).center());
      atual = a->menu();
      break;
    }
  for (std::size_t k = 1; atual && k < caminho.size(); ++k) {
    QAction* achada = nullptr;
    for (QAction* a : atual->actions())
      if (a->isVisible() && a->isEnabled() && semE(a->text()) == caminho[k]) achada = a;
    if (!achada) break;
    const QPoint ponto = atual->actionGeometry(achada).center();
    QTest::mouseMove(atual, ponto);
    QTest::mouseClick(atual, Qt::LeftButton, Qt::NoModifier, ponto);
    if (!achada->menu()) return;
    atual = achada->menu();
  }
  throw std::runtime_error("o menu não tem " + caminho.back().toStdString());
}

QWidget* formulario(const char* nome) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (w->objectName() == QString::fromUtf8(nome)) return w;
    for (QWidget* f : w->findChildren<QWidget*>(QString::fromUtf8(nome)))
      if (f->isVisible()) return f;
  }
  return nullptr;
}

void clicarBotaoDeFerramenta(QWidget* form, const QString& texto) {
  for (QToolButton* b : form->findChildren<QToolButton*>())
    if (b->isVisible() && b->isEnabled() && semE(b->text()).trimmed() == texto) return clicar(b);
  throw std::runtime_error("sem o botão " + texto.toStdString());
}

QMenu* menuComEntrada(const QString& texto) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
      for (QAction* a : m->actions())
        if (a->isVisible() && semE(a->text()) == texto) return m;
  return nullptr;
}

void clicarEntrada(const QString& texto) {
  QMenu* m = menuComEntrada(texto);
  for (QAction* a : m ? m->actions() : QList<QAction*>())
    if (a->isVisible() && a->isEnabled() && semE(a->text()) == texto)
      return QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(a).center());
  throw std::runtime_error("sem a entrada " + texto.toStdString());
}

void clicarItem(QWidget* arvore, const QString& texto) {
  auto* t = qobject_cast<QTreeWidget*>(arvore);
  const auto achados = t ? t->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
  if (achados.isEmpty()) throw std::runtime_error("sem a página " + texto.toStdString());
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualItemRect(achados.front()).center());
}

QString env(const char* nome) {
  const char* v = std::getenv(nome);
  return QString::fromUtf8(v ? v : "");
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
      if (env("ORVANE_PESSOA_SERVICOS").isEmpty()) principal()->close();
    }, 60000);
    if (!env("ORVANE_PESSOA_SERVICOS").isEmpty()) autoridade();
  }

  // Movimentação > Nota Fiscal, "NFE" > "Configurar": the A1 certificate, the
  // state, the local authority's addresses and roots, as a person types them;
  // then "NFE" > "Status Serviço" asks the authority.
  void autoridade() {
    depois("abrir Movimentação > Nota Fiscal", [] { return true; },
           [] { menu(principal(), {"Movimentação", "Nota Fiscal"}); });
    depois("o menu NFE", [] { return formulario("frmsaida"); },
           [] { clicarBotaoDeFerramenta(formulario("frmsaida"), "NFE"); });
    depois("NFE > Configurar", [] { return menuComEntrada("Configurar"); }, [] { clicarEntrada("Configurar"); });
    depois("o certificado", [] { return janela("Configuração"); }, [] {
      QWidget* d = janela("Configuração");
      clicarItem(controle(d, "trv"), "Certificado");
      preencher(controle(d, "edtcaminho"), env("ORVANE_PESSOA_CERTIFICADO"));
      preencher(controle(d, "edtSenha"), env("ORVANE_PESSOA_SENHA_CERTIFICADO"));
    });
    depois("o estado e a autoridade local", [] { return janela("Configuração"); }, [] {
      QWidget* d = janela("Configuração");
      clicarItem(controle(d, "trv"), "WebService");
      escolher(qobject_cast<QComboBox*>(controle(d, "cbxcduf")), "SÃO PAULO");
      auto* ambiente = qobject_cast<QComboBox*>(controle(d, "rgcdambiente"));
      if (!ambiente || ambiente->currentText() != "Homologação") throw std::runtime_error("o ambiente não é Homologação");
      preencher(controle(d, "edtarquivoservicos"), env("ORVANE_PESSOA_SERVICOS"));
      preencher(controle(d, "edtcertificadosconfiaveis"), env("ORVANE_PESSOA_CONFIAVEIS"));
      clicar(controle(d, "btnsalvar"));
    });
    depois("NFE > Status Serviço", [] { return !janela("Configuração") && formulario("frmsaida"); },
           [] { clicarBotaoDeFerramenta(formulario("frmsaida"), "NFE"); });
    depois("a consulta do status", [] { return menuComEntrada("Status Serviço"); },
           [] { clicarEntrada("Status Serviço"); });
    // The notice of the test environment comes first; the authority's answer after it.
    depois("a resposta da autoridade", [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible() && !m->text().contains(kAvisoHomologacao))
          return true;
      if (QMessageBox* aviso = mensagem(kAvisoHomologacao)) clicar(aviso->buttons().front());
      return false;
    }, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
          anotar("RESPOSTA " + m->text().toStdString());
          clicar(m->buttons().front());
          break;
        }
    }, 60000);
    // Once the action that showed the answer has returned.
    depois("fechar o programa", [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMessageBox*>(w)) return false;
      return principal() != nullptr && QApplication::activeModalWidget() == nullptr;
    }, [] { principal()->close(); });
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
