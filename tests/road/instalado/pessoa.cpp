// The person at the installed program. The package test loads this library
// into the program it unpacked (LD_PRELOAD): it needs Qt alone, and what it
// uses of the program (its widgets' classes) is the installed program's own,
// so nothing of the build tree's libraries comes in with it. From a timer of
// the program's own application object it walks the first day by hand: the
// first start (the new database and the administrator's password), the login
// and, when the local tax authority's files are given, the company, its NF-e
// settings naming that authority, a product, a customer, a sales order and
// its invoice, whose NF-e is sent and printed; with the national NFS-e
// interface's address, a service, its invoice and invoice type, the NFS-e
// settings naming that interface, the NFS-e sent and printed; then it closes
// the program.
// With ORVANE_PESSOA_FALHA it expects instead the first start to fail: the
// box holding that text, noted as "ERRO <its text>", ends the program.
// It writes to the file ORVANE_PESSOA_RELATORIO names the files of the build
// folder (ORVANE_PESSOA_BUILD) the program mapped, other than this library
// ("BIBLIOTECAS -" for none), then where the DANFSe was written ("DANFSE
// <file>") and "FEITO" once every step was done, or "FALHA" and why.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/road/primeiro_dia.h"
#include "tests/road/robo.h"
#include "tests/road/servico_a_mao.h"

namespace {

using orvane::roadtest::PrimeiroDiaPassos;
using orvane::roadtest::Robo;
using orvane::roadtest::ServicoPassos;
using orvane::roadtest::clicarBotao;
using orvane::roadtest::mensagem;
using orvane::roadtest::textoDa;

std::string env(const char* nome) {
  const char* v = std::getenv(nome);
  return v ? v : "";
}

class Pessoa : public QObject {
 public:
  Pessoa()
      : pasta_(env("ORVANE_PESSOA_PASTA").empty() ? std::filesystem::temp_directory_path()
                                                   : std::filesystem::path(env("ORVANE_PESSOA_PASTA"))),
        robo_(pasta_ / "fotos"),
        dia_{robo_,
             QString::fromStdString(env("ORVANE_PESSOA_SENHA")),
             env("ORVANE_PESSOA_CERTIFICADO"),
             env("ORVANE_PESSOA_SENHA_CERTIFICADO"),
             env("ORVANE_PESSOA_SERVICOS"),
             env("ORVANE_PESSOA_CONFIAVEIS"),
             pasta_},
        servico_{robo_,
                 env("ORVANE_PESSOA_CERTIFICADO"),
                 env("ORVANE_PESSOA_SENHA_CERTIFICADO"),
                 env("ORVANE_PESSOA_CONFIAVEIS_NACIONAL"),
                 env("ORVANE_PESSOA_NACIONAL"),
                 pasta_} {
    relatorio_ = env("ORVANE_PESSOA_RELATORIO");
    dia_.avisos();
    dia_.primeiroInicio();
    if (!env("ORVANE_PESSOA_FALHA").empty()) {
      // The engine cannot make the database: the person reads why, notes it
      // and closes the box, which ends the program.
      const QString trecho = QString::fromStdString(env("ORVANE_PESSOA_FALHA"));
      robo_.depois("o motivo de o banco de dados não ter sido criado", [trecho] { return mensagem(trecho); },
                   [this, trecho] {
                     QWidget* caixa = mensagem(trecho);
                     anotar("ERRO " + textoDa(caixa).toStdString());
                     ASSERT_TRUE(clicarBotao(caixa, "OK"));
                   }, 60000);
      iniciarVigia();
      return;
    }
    dia_.entrar();
    robo_.entao("as bibliotecas do programa", [this] { anotar("BIBLIOTECAS " + bibliotecasDoBuild()); });
    if (!dia_.servicos.empty()) {
      dia_.empresa();
      dia_.configuracaoNFe();
      dia_.produto();
      dia_.estoque();
      dia_.cliente();
      dia_.pedido();
      dia_.gerarNota();
      dia_.enviarNFe();
    }
    if (!servico_.urlNacional.empty()) {
      // The service of the customer the day made, in the group it made.
      robo_.entao("o cliente e o grupo do dia", [this] {
        servico_.codigoCliente = dia_.codigoCliente;
        servico_.nivelGrupo = dia_.nivelGrupo;
      });
      servico_.todos();
    }
    dia_.sair();
    iniciarVigia();
  }

 private:
  void iniciarVigia() {
    connect(&vigia_, &QTimer::timeout, this, [this] { vigiar(); });
    vigia_.start(100);
    // The last step closes the program: its end is looked at too, unless the watch has
    // told it already (the report says it once).
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
      if (!vigia_.isActive()) return;
      vigiar();
      if (vigia_.isActive()) anotar("FALHA o programa terminou antes do fim: " + Robo::descreverTela());
    });
    robo_.comecar();
  }

  void vigiar() {
    if (!robo_.falha().empty()) {
      anotar("FALHA " + robo_.falha());
      vigia_.stop();
    } else if (robo_.terminou()) {
      if (!servico_.pdf.empty()) anotar("DANFSE " + servico_.pdf);
      anotar("FEITO");
      vigia_.stop();
    }
  }

  // The files of the build folder the process has mapped, but this library.
  static std::string bibliotecasDoBuild() {
    const std::string build = env("ORVANE_PESSOA_BUILD");
    if (build.empty()) return "-";
    std::string achados;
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
    if (!relatorio_.empty()) std::ofstream(relatorio_, std::ios::app) << linha << "\n";
  }

  std::filesystem::path pasta_;
  Robo robo_;
  PrimeiroDiaPassos dia_;
  ServicoPassos servico_;
  QTimer vigia_;
  std::string relatorio_;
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
