#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/interaction.h"

namespace orvane::persistence {
class TConexaoClientServer;
}

namespace orvane::app {

class TSessao;

// What the login form shows as it opens: the workstation's code (kept in the
// session), the proposed login, the companies.
struct DadosLogin {
  struct Empresa {
    std::int64_t codigo = 0;
    std::string texto;  // code, " - " and name
  };
  std::string caption;
  std::string servidor;
  std::string usuarioInicial;
  bool focoSenha = false;          // the password edit gets the focus
  bool selecionarUsuario = false;  // the user edit's text is selected
  std::vector<Empresa> empresas;
  int empresaInicial = -1;

  // "Login - " and the executable's version: the form's caption.
  static std::string Titulo();
  // Where the database is, as the form shows it: the path of a local
  // database, "server:path" of one on a server.
  static std::string Servidor(const persistence::TConexaoClientServer& conexao);
  // Reads them (and the table catalogue when the session has none). Asks
  // nothing: it may run while the form is already on the screen, on another
  // thread than the person's.
  static DadosLogin Ler(TSessao& sessao);
};

// The rules of the login form ("Login"), without the screen: the form shows
// what `abrir` prepared, hands the typed values to the actions and acts on
// their results. Messages go through the person.
class LoginController : public DadosLogin {
 public:
  static constexpr const char* kNomeForm = "frmLogin";
  enum class Campo { Nenhum, Usuario, Senha, NovaSenha, Empresa };
  enum class Resultado {
    Ficar,        // the form stays open (a refusal was shown)
    Fechar,       // the form closes with Ok: the chosen company is in cdempresa()
    TrocarSenha,  // the password expired: the change layout starts
  };

  LoginController(TSessao& sessao, core::Interaction& person);

  // On display: the workstation code, the proposed login, the companies,
  // read now or as read before.
  void abrir();
  void abrir(const DadosLogin& dados);

  Resultado ok(const std::string& login, const std::string& senha, int indiceEmpresa);
  // "&Alterar Senha" in the plain layout: true when the change layout starts.
  bool iniciarTroca(const std::string& login, const std::string& senha);
  // "&Alterar Senha" in the change layout: true when the password changed
  // (the plain layout returns and the password edit takes the new password).
  bool trocarSenha(const std::string& login, const std::string& senha, const std::string& nova,
                   const std::string& confirma);
  // "&Cancelar": true when the form closes (plain layout); in the change
  // layout it returns to the plain layout.
  bool cancelar();
  // "Configurar" (Alt+Backspace, a double click on the picture): the form closes
  // asking for the connection settings.
  void configurar();

  bool modoTroca() const { return modoTroca_; }
  // -1 after "Configurar", the chosen company after Fechar, otherwise 0.
  std::int64_t cdempresa() const { return fcdempresa_; }
  // The edit to select, focus and paint red after the last refusal.
  Campo campoErro() const { return campoErro_; }

 private:
  // "&Ok" less its usage row.
  Resultado entrar(const std::string& login, const std::string& senha, int indiceEmpresa);
  bool ValidarUsuario(const std::string& login, const std::string& senha);
  void ErroLogin(const std::string& mensagem, Campo campo, const std::string& login);
  void ConectarUsuarioBanco(const std::string& login);
  void log(const char* action);

  TSessao& sessao_;
  core::Interaction& person_;
  bool modoTroca_ = false;
  std::int64_t fcdempresa_ = 0;
  Campo campoErro_ = Campo::Nenhum;
};


}  // namespace orvane::app
