#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::app {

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

  TgrpusuList grpusu;
  TUsuarioVersaoList UsuarioVersao;
  TusuarioempresaList usuarioempresa;
  std::vector<std::string> Formulario;
  std::vector<std::string> Componente;
  std::vector<std::string> comdesc;
  std::vector<std::string> Ativar;
  std::vector<std::string> visivel;

  bool TemPermissaoEnabled(const std::string& anmformulario, const std::string& anmcomponente) const;
  bool TemPermissaoVisible(const std::string& anmformulario, const std::string& anmcomponente) const;
  // Empties login, password, name and code and the rights (at logoff).
  void ZerarVariaveisConexao();
};

class TUsuarioList : public persistence::TRecordList<TUsuario> {
 public:
  std::int32_t codigodoNome(const std::string& anome) const;
  std::string email(std::int32_t acdusuario) const;
  int indice(std::int32_t acdusuario) const;
};

void registerOrmRecords();

}  // namespace orvane::app
