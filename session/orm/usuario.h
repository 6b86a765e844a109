#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/interaction.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::app {

class TParametro;

class TGrupos : public persistence::TPersistentObject {
  ORVANE_RECORD(TGrupos)
 public:
  std::int32_t cdgrupos = 0;
  std::string nmgrupos;
};

// The user belongs to the group.
class TGrpusu : public persistence::TPersistentObject {
  ORVANE_RECORD(TGrpusu)
 public:
  std::int32_t cdusuario = 0;
  std::int32_t cdgrupos = 0;
};
using TgrpusuList = persistence::TRecordList<TGrpusu>;

// The main-window skin a user chose in a company.
class TUsuarioEmpresa : public persistence::TPersistentObject {
  ORVANE_RECORD(TUsuarioEmpresa)
 public:
  std::int32_t cdusuario = 0;
  std::int64_t cdempresa = 0;
  std::string dsskin;
};

class TusuarioempresaList : public persistence::TRecordList<TUsuarioEmpresa> {
 public:
  std::string dsskin(std::int64_t acdempresa) const;
  TUsuarioEmpresa* RegistroEmpresa(std::int64_t acdempresa);
};

// A version notice the user has seen.
class TUsuarioVersao : public persistence::TPersistentObject {
  ORVANE_RECORD(TUsuarioVersao)
 public:
  std::int32_t cdusuario = 0;
  std::int32_t cdversao = 0;
};
using TUsuarioVersaoList = persistence::TRecordList<TUsuarioVersao>;

// A password a user has given up.
class THUsuarioSenha : public persistence::TPersistentObject {
  ORVANE_RECORD(THUsuarioSenha)
 public:
  std::int32_t cdhusuariosenha = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  std::string ususenha;
  core::DateTime tsinclusao;
};

class THUsuarioSenhaList : public persistence::TRecordList<THUsuarioSenha> {
 public:
  // True when the typed password matches the stored value of any row.
  bool SenhaRepetida(const std::string& aususenha) const;
};

// A workstation, and the last user who logged in on it.
class TComputador : public persistence::TPersistentObject {
  ORVANE_RECORD(TComputador)
 public:
  std::int32_t cdcomputador = 0;
  std::int32_t cdusuario = 0;
  std::string nmcomputador;
  std::string nmporta;
};

// A component of a form registered for rights, and what a role allows of it.
class TComreg : public persistence::TPersistentObject {
  ORVANE_RECORD(TComreg)
 public:
  std::int32_t comcod = 0;
  std::int32_t cdaplicacao = 0;
  std::string comform;
  std::string comnome;
  std::string comdesc;
};

class TComAtrib : public persistence::TPersistentObject {
  ORVANE_RECORD(TComAtrib)
 public:
  std::int32_t comcod = 0;
  std::int32_t cdpapel = 0;
  std::string comenabled;
  std::string comvisible;
  std::string comexceto;
  std::string comatributo;
  std::string comopt;
};

// A user's mail settings: the SMTP login and password come from the user row,
// the rest from the caller that sends.
struct TEmail_ {
  std::int32_t tpenvio = 0;
  std::string SmtpHost;
  std::string SmtpPort;
  std::string SmtpUser;
  std::string SmtpPass;
  std::string Assunto;
  std::string msg;
  bool bopdf = false;
  bool boSSL = false;
};

// The employee linked to a user (`funcionario.cdusuario`), as the session
// keeps it: code 0 when the user is no employee.
struct TFuncionarioUsuario {
  std::int32_t cdfuncionario = 0;
  std::string nmfuncionario;
  std::string nucpf;
  std::string email;
  std::int32_t cdsetor = 0;
  std::int32_t cdfuncao = 0;
};

// Fills the employee of a user in the session's company; master data installs
// it at start-up (the employee record lives there). Without one the user has no
// employee.
using CarregarFuncionarioUsuario = void (*)(std::int32_t cdusuario, TFuncionarioUsuario& funcionario);
void instalarCarregadorFuncionario(CarregarFuncionarioUsuario carregador);

// The logged-in user (and any row of `usuario`), with the rights that apply to
// the running program in five parallel lists.
class TUsuario : public persistence::TPersistentObject {
  ORVANE_RECORD(TUsuario)
 public:
  std::int32_t cdusuario = 0;
  std::int64_t cdempresaconta = 0;
  std::int32_t cdconta = 0;
  std::int64_t cdempresa = 0;
  std::string usulogin;
  std::string ususenha;
  std::string usustatus;
  std::string nmusuario;
  std::string tppermissao;
  std::string bocancelamento;
  std::string email;
  std::string emailsenha;
  std::string emailpadraotarefa;
  core::Date dtsenha;
  // Consecutive wrong passwords typed for this login; reset by a successful login.
  std::int32_t qtsenhaerrada = 0;

  TgrpusuList grpusu;
  TFuncionarioUsuario funcionario;
  TEmail_ email_;
  TUsuarioVersaoList UsuarioVersao;
  TusuarioempresaList usuarioempresa;
  std::vector<std::string> Formulario;
  std::vector<std::string> Componente;
  std::vector<std::string> comdesc;
  std::vector<std::string> Ativar;
  std::vector<std::string> visivel;

  // The mail password as the mail sender needs it: a value protected with the
  // installation's key is read back, the plain value of an older row as it is.
  std::string SenhaEmail() const;
  // Keeps a new mail password in `emailsenha`, protected with the
  // installation's key (never in plain text); the row is saved by the caller.
  void setSenhaEmail(const std::string& senha);

  bool TemPermissaoEnabled(const std::string& anmformulario, const std::string& anmcomponente) const;
  bool TemPermissaoVisible(const std::string& anmformulario, const std::string& anmcomponente) const;
  // Empties login, password, name and code, the employee, the mail settings
  // and the rights (at logoff).
  void ZerarVariaveisConexao();
  // Raises "Usuário <login> não tem um funcionário associado para aprovação."
  // when no employee is linked to the user.
  void VerificarSeTemFuncionarioAssociadoParaAprovacao() const;
};

class TUsuarioList : public persistence::TRecordList<TUsuario> {
 public:
  std::int32_t codigodoNome(const std::string& anome) const;
  std::string email(std::int32_t acdusuario) const;
  int indice(std::int32_t acdusuario) const;
  // Every user's name, in ascending order, each line ended by CR LF.
  std::string listaPeloNome() const;
};

// The name of the program in the rights tables (`aplicacao.aplexe`).
inline constexpr const char* kAplicacaoOrvane = "ORVANE.EXE";

// How a typed password compares with a stored value.
enum class ConferenciaSenha {
  Confere,
  NaoConfere,
  // A value enciphered by an earlier version in a form this program cannot
  // check: the administrator must give the user a new password.
  FormaAntiga,
};

// The class-level user operations: application access, rights, password checks
// and changes, and the small lookups of the login. Statements run on the
// session's company connection with bound parameters; database errors reach the
// caller unchanged.
class TModelUsuario {
 public:
  static ConferenciaSenha ConferirSenha(const std::string& digitada, const std::string& armazenada);
  // The message for a stored value of an earlier version that cannot be checked.
  static std::string MensagemSenhaAntiga(const std::string& usulogin);

  // Loads the user row, its employee in the session's company, its groups and
  // companies, its SMTP login and password (`email_`), and the rights
  // (CarregarPermissoes).
  static void SetUser(std::int32_t codigo, TUsuario& usuario);
  // Replaces the five rights lists: roles of the user's groups for this program,
  // a grant ("S") winning over a refusal; tree-view rows ("TRV") never merged.
  static void CarregarPermissoes(TUsuario& usuario, const std::string& aplexe = kAplicacaoOrvane);
  // Appends one rights entry per row of the roles of the user's groups, without merging.
  static void Permissao_(TUsuario& usuario, const std::string& aplexe);
  // Whether the user may use the application: granted to the user, to one of
  // the user's groups, or through a role of the user or of one of the groups.
  static bool AcessaAplicacao(const std::string& usuario, const std::string& dsAplicacao);
  // Raises the refusal's text (ValidationError) before anything is written;
  // otherwise stores the new hash and the history row in one transaction.
  static void AlterarSenha(const std::string& usulogin, const std::string& senha, const std::string& novasenha,
                           const std::string& confirmasenha);
  static bool SenhaCorreta(const std::string& ausulogin, const std::string& aususenha);
  static bool Ativado(const std::string& usuario);
  static std::int32_t CodigoUsuario(const std::string& ausulogin);
  static std::string CodigoUsuarioLogin(const std::string& login);
  static bool ExisteUsuario(const std::string& usuario);
  static std::string getcdempresa(const std::string& login);
  static std::string getlogincomputador(std::int32_t cdcomputador);
  static void setempresa(std::int64_t cdempresa, std::int32_t cdusuario);
  // The same as a statement of a list (the login writes its rows together).
  static persistence::SqlCommand ComandoSetEmpresa(std::int64_t cdempresa, std::int32_t cdusuario);
  static void AdicionarUsuarioAoOrvane(std::int32_t acdusuario);
  // The code (as text) and the CPF of the session company's employee named
  // exactly `anmusuario`; empty when there is none.
  static std::string UsuarioConectado(const std::string& anmusuario);
  static std::string Nucpffuncionariologado(const std::string& anmusuario);

  // Whether the password set on `dtsenha` has expired on `hoje` with a validity
  // of `nudias` days (0 or less: never). Exactly `nudias` days is still valid;
  // an empty date has expired.
  static bool SenhaExpirada(core::Date dtsenha, std::int32_t nudias, core::Date hoje);

  // The wrong-password counter of a user, kept in the database: one more wrong
  // password (the new count), the reset after a good login, and the block
  // (status "D"; the counter starts again for when the user is reactivated).
  static std::int32_t ContarSenhaErrada(std::int32_t cdusuario);
  static void ZerarSenhaErrada(std::int32_t cdusuario);
  static void BloquearUsuario(std::int32_t cdusuario);
  // A wrong password typed for user `cdusuario` (login `usulogin`) wherever a
  // password is checked: the login and the signature of approvals alike, so
  // that no dialog offers endless guesses. With the parameter's lock on, one
  // more is counted; at the second the person is warned, at the parameter's
  // count the user is blocked and the person told so. The administrator is
  // never counted. True when the user was blocked now.
  static bool SenhaErrada(core::Interaction& person, const TParametro& parametro, std::int32_t cdusuario,
                          const std::string& usulogin);
};

inline constexpr const char* kAvisoBloqueio = "A conta do usuário será bloqueada na terceira tentativa errada.";

// The workstation register.
class TModelComputador {
 public:
  // The code of the workstation of that name; a new row when there is none.
  static std::int32_t Codigo_Computador(const std::string& anmcomputador);
  // Records the last user who logged in on the workstation.
  static void setcomputador(std::int32_t cdcomputador, std::int32_t cdusuario);
  static persistence::SqlCommand ComandoSetComputador(std::int32_t cdcomputador, std::int32_t cdusuario);
};

void registerOrmRecords();

}  // namespace orvane::app
