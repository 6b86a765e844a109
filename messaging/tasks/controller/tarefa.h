#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/datetime.h"

namespace orvane::platform::db {
class Connection;
class Dataset;
class Query;
}  // namespace orvane::platform::db

namespace orvane::messaging {

// Durations of the tasks: whole minutes between two moments, in hours with
// two decimals; and the time of day the minutes make (modulo 24 hours).
double HorasEntre(core::DateTime inicio, core::DateTime fim);
double HorasDe(core::Time t);
core::Time TempoDeMinutos(std::int64_t minutos);

// The rules of the task dialog (messaging/tasks/view/tarefa.h): the task row
// with its follow-ups, check list and the action of this opening, read and
// kept in cached updates and written together on OK. The person of the
// session is the user and the employee given.
class TControllerTarefa {
 public:
  struct Usuario {
    std::int32_t cdusuario = 0;
    std::int32_t cdfuncionario = 0;  // 0: the user has no employee
    std::int32_t cdsetor = 0;
  };
  // Defaults of a new task (empty texts: none).
  struct Padroes {
    std::string cdcliente, cditcontcliente, cdtptarefa, cdtptarefa1, cdlista;
    bool algum() const {
      return !cdcliente.empty() || !cdtptarefa.empty() || !cdtptarefa1.empty() || !cdlista.empty();
    }
  };

  TControllerTarefa(platform::db::Connection& conexao, Usuario usuario);
  ~TControllerTarefa();

  // Opens the task `cdtarefa` of the session's company, or starts a new one
  // with that code and the defaults.
  void Abrir(std::int32_t cdtarefa, const Padroes& padroes = {});

  platform::db::Query& tarefa() const { return *tarefa_; }
  platform::db::Query& acompanhamento() const { return *acompanhamento_; }
  platform::db::Query& checklist() const { return *checklist_; }
  platform::db::Query& acoes() const { return *acoes_; }
  platform::db::Query& emails() const { return *emails_; }
  std::int32_t cdtarefa() const { return cdtarefa_; }
  bool novo() const { return novo_; }
  // The task row is another sector's: its fields stay as they are, the
  // follow-ups, the check list and the new action do not.
  bool somenteLeitura() const { return somenteLeitura_; }
  const std::string& criador() const { return nmcriador_; }

  // The user's pending follow-up of the task ("Acompanhamento" box).
  std::int32_t cdtarefaacompanhamento() const { return cdtarefaacompanhamento_; }
  const std::string& mensagemAcompanhamento() const { return mensagem_; }
  const std::string& deQuem() const { return dequem_; }
  bool caixaAcompanhamento() const;
  bool resolverAcompanhamento = false;
  // What the user typed in "Ação Realizada": the text of this opening's action.
  std::string acaoRealizada;
  // When the dialog was shown: the start of this opening's action.
  core::Time hrinicio;

  bool ResolvidoVisivel() const;
  // Ticks the box's "Resolvido" when it is shown, else concludes the task
  // (status 2); then OK.
  void Resolvido();
  // Validates and writes the task, its follow-ups, check list and this
  // opening's action in one transaction (resolving the box's follow-up in it).
  void Ok();
  // The body of "Enviar Email".
  std::string CorpoEmail() const;

 private:
  void instalarRegras();
  void instalarRegrasDeCampo();
  void lerAcompanhamento();
  std::string nomeDe(const char* tabela, const std::string& codigo) const;

  platform::db::Connection& conexao_;
  Usuario usuario_;
  std::unique_ptr<platform::db::Query> tarefa_, acompanhamento_, checklist_, acao_, acoes_, emails_;
  std::int32_t cdtarefa_ = 0;
  bool novo_ = false;
  bool somenteLeitura_ = false;
  bool regrasDeCampo_ = false;
  std::string nmcriador_;
  std::int32_t cdtarefaacompanhamento_ = 0;
  std::string mensagem_, dequem_;
  // The task's time as read: an OK the database refused and then repeated
  // adds this opening's action to it once.
  std::int64_t minutosAntes_ = 0;
  double horasAntes_ = 0;
};

}  // namespace orvane::messaging
