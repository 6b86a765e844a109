#include "app/classe/conectar.h"

#include "app/classe/erros.h"
#include "app/classe/sessao.h"
#include "app/classe/versao.h"
#include "app/classe/zvversao.h"
#include "persistence/model/main.h"
#include "platform/db/errors.h"
#include "platform/db/webdb.h"
#include "platform/os/instance.h"
#include "platform/os/trace.h"

namespace orvane::app {

bool VerificarInstancia(const std::vector<std::string>& argumentos, platform::os::SingleInstanceGuard& guarda,
                        const std::string& nome, core::Interaction& person) {
  if (!argumentos.empty() && argumentos.front() == "n") return true;
  if (guarda.acquire(nome)) return true;
  return person.confirm(kPerguntaInstancia);
}

void ApagarInstaladorAntigo(const std::filesystem::path& pasta) {
  std::error_code ec;
  std::filesystem::remove(pasta / "Setup.exe", ec);
}

Desfecho TentarConectar(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas) {
  TVersao versao(dtm.confire, person);
  if (!sessao.conexao.ConectarBancoDados(dtm)) {
    // Without a connection nothing of the attempt can run: declining to
    // correct the settings ends the run.
    AnotarLog("Conexão com o banco de dados: " + sessao.conexao.MotivoFalha());
    if (!person.confirm(kPerguntaCorrigirConexao, sessao.conexao.MotivoFalha())) return Desfecho::Abortar;
    if (!telas.configurar(sessao)) return Desfecho::Abortar;
  }
  platform::os::traceStep("conectado");
  if (!versao.VerificarVersao()) return Desfecho::Parar;
  sessao.LerParametro();
  const std::int64_t cdempresa = telas.login(sessao);
  if (cdempresa == -1) {
    telas.configurar(sessao);
    return Desfecho::Repetir;
  }
  if (cdempresa == 0) return Desfecho::Parar;
  const std::int32_t cdusuario = sessao.usuario.cdusuario;
  TModelUsuario::SetUser(cdusuario, sessao.usuario);
  TModelComputador::setcomputador(sessao.cdcomputador(), cdusuario);
  TModelUsuario::setempresa(cdempresa, cdusuario);
  sessao.set_registro_login();
  platform::os::traceStep("registros");
  return Desfecho::Conectado;
}

bool ConectarSistema(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas) {
  for (;;) {
    switch (TentarConectar(sessao, dtm, person, telas)) {
      case Desfecho::Repetir: continue;
      case Desfecho::Conectado: return true;
      case Desfecho::Parar: dtm.confire.close(); return false;
      case Desfecho::Abortar:
        dtm.confire.close();
        solicitarEncerramento();
        return false;
    }
  }
}

void VerificarAtualizacaoWeb(bool configurado, platform::db::WebConnection& consite, TSessao& sessao,
                             core::Interaction& person) {
  if (!configurado) {
    AnotarLog("Banco de dados web não configurado: a consulta de nova versão não foi feita.");
    return;
  }
  try {
    const std::string v = TControllerZVVersao::UltimaVersaoDisponivel(consite);
    if (!TControllerZVVersao::HaVersaoNova(v)) return;
    const std::int32_t u = sessao.usuario.cdusuario;
    if (TControllerZVVersao::JaAvisouUsuario(u, v)) return;
    person.inform("A versão " + v + " está disponível.");
    TControllerZVVersao::RegistroAvisoUsuario(u, v);
  } catch (const platform::db::DbError& e) {
    AnotarLog(std::string("Consulta de nova versão no banco de dados web: ") + e.what());
    person.warn(std::string("Não foi possível consultar a versão disponível no banco de dados web.\r") + e.what());
  }
}

bool EntrarNoSistema(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas) {
  if (!ConectarSistema(sessao, dtm, person, telas)) return false;
  sessao.LerDados();
  return true;
}

}  // namespace orvane::app
