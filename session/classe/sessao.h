#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "session/orm/login.h"
#include "session/orm/registros.h"
#include "session/orm/usuario.h"
#include "core/interaction.h"
#include "session/company/orm/empresa.h"
#include "session/payment/orm/condpagto.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/situacao.h"
#include "session/reference/orm/tabelas.h"
#include "session/reference/orm/uf.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/conexaoclientserver.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/webdb.h"

namespace orvane::app {

// The idle timer of the session; the program installs one (the screen layer
// owns timers). Its expiry does nothing in this system.
class IdleTimer {
 public:
  virtual ~IdleTimer() = default;
  virtual void configure(bool enabled, std::int64_t intervalMs) = 0;
  virtual void restart() = 0;
  virtual bool enabled() const = 0;
  virtual std::int64_t intervalMs() const = 0;
};

// The one session of the process: the connections, the logged-in user, the
// chosen company, the parameter record, the table catalogue and the code lists
// read once after login. It is the persistence core's session context. A code
// list (and the company's row) is read again when its table is announced as
// changed (persistence/classe/aviso_tabela.h).
class TSessao : public persistence::SessionContext {
 public:
  // Raises "Já existe uma instância de Sessão." when a session exists already.
  TSessao(platform::db::Connection& aconfire, platform::db::WebConnection& aconsite, std::string chave,
          core::Interaction& interaction);
  ~TSessao() override;
  TSessao(const TSessao&) = delete;
  TSessao& operator=(const TSessao&) = delete;

  // The process-wide session (null when there is none).
  static TSessao* instance();

  std::string qreportvfieldquebra;
  std::int32_t cdcomputadorValue = 0;
  TUsuario usuario;
  masterdata::TEmpresa empresa;
  std::string zv_nmcomputador;
  persistence::TTabelaList Tabela;
  TUsuarioList usuarios;
  TParametro parametro;
  // Registries of the usage log, filled on demand.
  TversaoList versao;
  TformList form;
  TformactionList formaction;
  // Code lists of master data, read by LerDados (cfopstipi and tband fill per
  // code on demand).
  masterdata::TstipiList stipi;
  masterdata::TstcofinsList stcofins;
  masterdata::TstpisList stpis;
  masterdata::TbancoList banco;
  masterdata::TcfopList cfop;
  masterdata::TufList uf;
  masterdata::TmunicipioList Municipio;
  masterdata::TFeriadoList feriado;
  masterdata::TorigemList origem;
  masterdata::TpaisList pais;
  masterdata::TtpregimeList tpregime;
  masterdata::TmodbcicmsList modbcicms;
  masterdata::TmodbcsticmsList modbcsticms;
  masterdata::TtpagList tpag;
  masterdata::TcfopstipiList cfopstipi;
  masterdata::TtbandList tband;
  const std::string chave;
  // The connection settings of the connection file named by `chave`.
  persistence::TConexaoClientServer conexao;

  platform::db::WebConnection& consite() { return consite_; }
  void setIdleTimer(IdleTimer* timer) { timer_ = timer; }
  IdleTimer* tmruso() { return timer_; }

  // A code list read by LerDados: each subsystem installs its own at start-up.
  // A list named as one of the session's lists loads at that list's place in the
  // login order; others load after them, in the order they were added.
  struct CodeList {
    std::string name;
    std::function<void()> load;
    // Read from the chosen company's rows: loaded only once the login chose it.
    bool daEmpresa = false;
  };
  void addCodeList(CodeList list);
  const std::vector<CodeList>& codeLists() const { return codeLists_; }

  // The company connection's settings from the connection file (not opened).
  platform::db::ConnectionSettings ConfiguraBancoDados();
  // The value of the first parameter line that begins with `nome` (lower case).
  std::string get_param_firedac(const std::string& nome) const;
  void LerParametro();
  // The parameter record and the idle timer, every code list in its login
  // order, then the company and the user again.
  void LerDados();
  // The code lists that depend on no company, in their login order: what a
  // login may read while its form is on the screen, on another thread than
  // the person's.
  void LerListas();
  // After a login: LerDados, less the lists LerListas read for this login.
  void LerDadosAposLogin();
  // A new login attempt: the lists LerListas read for an earlier one count
  // no more.
  void DescartarListasLidas() { listasLidas_ = false; }

  // Work done on another thread than the person's (the login's preparation)
  // speaks to nobody: while one of these lives on a thread, the session's
  // interaction there shows no progress and refuses every question with
  // PrecisaDaPessoa, so what needs the person is left to the person's thread.
  class SemPessoa {
   public:
    SemPessoa();
    ~SemPessoa();
    SemPessoa(const SemPessoa&) = delete;
    SemPessoa& operator=(const SemPessoa&) = delete;
  };
  struct PrecisaDaPessoa : std::runtime_error {
    PrecisaDaPessoa() : std::runtime_error("a pergunta espera a pessoa") {}
  };
  void set_registro_login();
  // Its row as a statement of a list (the login writes its rows together).
  persistence::SqlCommand ComandoRegistroLogin();
  // Rows a login that goes on writes with its own (the usage row of its "&Ok"):
  // kept here until the login's rows are written.
  void AdiarRegistro(persistence::SqlCommand comando) { registrosAdiados_.push_back(std::move(comando)); }
  std::vector<persistence::SqlCommand> RetirarRegistrosAdiados() { return std::exchange(registrosAdiados_, {}); }
  TSessao& AtivarDesativarTimerUso();
  bool maisdeumaempresa();
  std::string nomeGenerator(int t, const std::string& anucnpj) const;

  // SessionContext
  platform::db::Connection& confire() override { return confire_; }
  core::Interaction& interaction() override;
  std::int64_t cdempresa() const override { return empresa.cdempresa; }
  std::string nucnpjEmpresa() const override { return empresa.nucnpj; }
  std::int32_t cdusuario() const override { return usuario.cdusuario; }
  std::int32_t cdcomputador() const override { return cdcomputadorValue; }
  const persistence::TTabelaList& tabelas() const override { return Tabela; }
  core::DateTime serverTimestamp() override;

 private:
  std::vector<std::pair<const char*, std::function<void()>>> listasProprias();
  void lerListas(bool gerais, bool daEmpresa);
  void tabelaMudou(const std::string& tabela);

  platform::db::Connection& confire_;
  platform::db::WebConnection& consite_;
  core::Interaction& interaction_;
  IdleTimer* timer_ = nullptr;
  std::vector<CodeList> codeLists_;
  // LerListas read the lists since the last login's data.
  bool listasLidas_ = false;
  std::vector<persistence::SqlCommand> registrosAdiados_;
  // The server's clock as last read and the workstation's steady clock then
  // (in milliseconds); -1: not read yet.
  core::DateTime relogioServidor_;
  std::int64_t relogioLido_ = -1;
  std::unique_ptr<persistence::OuvinteDeTabelas> ouvinte_;
};

}  // namespace orvane::app
