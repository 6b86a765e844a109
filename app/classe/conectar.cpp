#include "app/classe/conectar.h"

#include "session/classe/erros.h"
#include "session/classe/sessao.h"
#include "session/classe/versao.h"
#include "session/classe/zvversao.h"
#include "app/classe/inicio.h"
#include "app/registro.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/lista/comandosql.h"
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

PreparoLogin::PreparoLogin(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas,
                           TVersao& versao)
    : sessao_(sessao), dtm_(dtm), person_(person), telas_(telas), versao_(versao) {
  sessao_.DescartarListasLidas();
}

void PreparoLogin::fundo() noexcept {
  TSessao::SemPessoa semPessoa;
  try {
    registerAllRecords();
    conectado_ = sessao_.conexao.ConectarBancoDados(dtm_);
    if (!conectado_) return;
    platform::os::traceStep("conectado");
    versaoConfere_ = versao_.VersaoConfere();
    if (!versaoConfere_) return;
    sessao_.LerParametro();
    parametroLido_ = true;
    dados_ = DadosLogin::Ler(sessao_);
    // The proposed company's row (some four hundred columns) read once here,
    // so that the login's read of the chosen one finds the engine and the
    // statement ready.
    if (dados_->empresaInicial >= 0) {
      masterdata::TEmpresa empresa;
      empresa.CarregarEmpresa(dados_->empresas[static_cast<std::size_t>(dados_->empresaInicial)].codigo);
    }
    sessao_.LerListas();
    platform::os::traceStep("listas");
  } catch (...) {
    // Done again where the person sees what fails.
  }
}

std::optional<Desfecho> PreparoLogin::concluir() {
  concluido_ = true;
  registerAllRecords();
  if (!conectado_) {
    // Without a connection nothing of the attempt can run: declining to
    // correct the settings ends the run.
    // What no setting mends (the computer refuses a folder, another program
    // holds the database, the engine is missing) is told and ends the start;
    // otherwise the person may correct the settings, the reason in words
    // behind the question.
    const persistence::TConexaoClientServer& c = sessao_.conexao;
    const std::string banco = c.embedded() ? c.Caminho() : c.Servidor() + ":" + c.Caminho();
    const persistence::FalhaAbertura falha = persistence::MensagemFalhaAbertura(banco, c.MotivoFalha());
    const std::string texto = AnotarFalhaAbertura(banco, c.MotivoFalha());
    if (falha.motor) {
      person_.error(texto);
      return desfecho_ = Desfecho::Abortar;
    }
    if (!person_.confirm(kPerguntaCorrigirConexao, texto) || !telas_.configurar(sessao_))
      return desfecho_ = Desfecho::Abortar;
  }
  if (!versao_.VerificarVersao()) return desfecho_ = Desfecho::Parar;
  if (!parametroLido_) sessao_.LerParametro();
  return std::nullopt;
}

std::optional<Desfecho> PreparoLogin::executar() {
  fundo();
  return concluir();
}

std::int64_t TelasInicio::entrar(TSessao& sessao, PreparoLogin& preparo) {
  if (preparo.executar()) return 0;
  return login(sessao);
}

Desfecho TentarConectar(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas) {
  TVersao versao(dtm.confire, person);
  PreparoLogin preparo(sessao, dtm, person, telas, versao);
  const std::int64_t cdempresa = telas.entrar(sessao, preparo);
  if (preparo.desfecho()) return *preparo.desfecho();
  if (cdempresa == -1) {
    telas.configurar(sessao);
    return Desfecho::Repetir;
  }
  if (cdempresa == 0) return Desfecho::Parar;
  const std::int32_t cdusuario = sessao.usuario.cdusuario;
  TModelUsuario::SetUser(cdusuario, sessao.usuario);
  // The workstation's last user, the user's last company and the login row, in
  // one transaction: one write through to the disk instead of three.
  persistence::TCmdSQLList registros;
  for (persistence::SqlCommand& c : sessao.RetirarRegistrosAdiados()) registros.Adicionar(std::move(c));
  registros.Adicionar(TModelComputador::ComandoSetComputador(sessao.cdcomputador(), cdusuario));
  registros.Adicionar(TModelUsuario::ComandoSetEmpresa(cdempresa, cdusuario));
  registros.Adicionar(sessao.ComandoRegistroLogin());
  registros.ExecutaScript(false, true);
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
    // The web server's own text (its client library's, in English) stays in the log.
    person.warn("Não foi possível consultar a versão disponível no banco de dados web.\r" +
                (e.code() == 0 ? std::string(e.what())
                               : "O motivo técnico ficou anotado em " + (pastaLogErros() / kArquivoLog).string() + "."));
  }
}

bool EntrarNoSistema(TSessao& sessao, persistence::Tdtmmain& dtm, core::Interaction& person, TelasInicio& telas) {
  if (!ConectarSistema(sessao, dtm, person, telas)) return false;
  sessao.LerDadosAposLogin();
  return true;
}

}  // namespace orvane::app
