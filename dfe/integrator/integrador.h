#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/datetime.h"

// The client of the fiscal integrator, a separate program on the same machine through
// which a point of sale reaches the fiscal web services and the payment validator. The
// two exchange XML files through two folders: the client writes a request into the
// input folder, waits for the answer file of its session in the output folder, reads
// it and hands the answer back.
namespace orvane::dfe::integrator {

class EIntegradorException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EComandoIntegradorException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text of the first element named `tag` (any letter case) that holds text only,
// trimmed; empty when there is none. Read in one pass over the answer, however long.
std::string TextoDoElemento(const std::string& xml, const std::string& tag);

class TZAZiIntegrador;
class TEnviarPagamento;
class TStatusPagamento;
class TVerificarStatusValidador;
class TRespostaFiscal;
class TRespostaPagamento;
class TRespostaStatusPagamento;
class TRespostaVerificarStatusValidador;
class TRetornoRespostaFiscal;

// The clock of the exchange: the local time (file names, deadlines) and the pauses
// between polls. Tests replace both.
struct TRelogioIntegrador {
  std::function<core::DateTime()> Agora;
  std::function<void(int ms)> Aguardar;
  core::DateTime agora() const;
  void aguardar(int ms) const;
};

// The common part of every answer (group IntegradorResposta).
struct TIntegradorResposta {
  int Identificador = 0;
  std::string Codigo;
  std::string Valor;
  void Clear() { *this = {}; }
  void LerResposta(const std::string& xml);
};

// The file exchange with the integrator.
class TComandoIntegrador {
 public:
  explicit TComandoIntegrador(TZAZiIntegrador& owner) : owner_(owner) {}

  // Empty folders mean no integrator.
  std::filesystem::path PastaInput;
  std::filesystem::path PastaOutput;
  std::filesystem::path PastaBackup;
  // Seconds; any value of 25 or less waits 25 seconds.
  int Timeout = 30;

  bool ErroTimeout() const { return erroTimeout_; }
  const std::string& Erro() const { return erro_; }
  const std::string& Resposta() const { return resposta_; }
  TIntegradorResposta& IntegradorResposta() { return integradorResposta_; }

  void Clear();
  // Writes the request as "<input>/<name in lower case>-<session>.xml" (through a
  // ".tmp" file renamed when complete), waits for the answer of the session (writing
  // the request again every 5 s under "-HHNNSS" while the integrator has not taken it)
  // and returns the answer's result (the whole answer when its code is "EE").
  std::string EnviaComando(int numeroSessao, const std::string& nomeComando, int timeoutComando,
                           const std::string& comando);

 private:
  std::filesystem::path criarArquivo(const std::filesystem::path& base, const std::string& comando);
  bool aguardaArqResposta(int numeroSessao, std::string& resposta);
  void copiaBackup(const std::string& nome, const std::string& texto);

  TZAZiIntegrador& owner_;
  bool erroTimeout_ = false;
  std::string erro_;
  std::string resposta_;
  TIntegradorResposta integradorResposta_;
};

// The client: generic calls (a component, a method and named parameters) and the
// VFP-e payment messages.
class TZAZiIntegrador {
 public:
  TZAZiIntegrador();
  ~TZAZiIntegrador();
  TZAZiIntegrador(const TZAZiIntegrador&) = delete;
  TZAZiIntegrador& operator=(const TZAZiIntegrador&) = delete;

  std::filesystem::path ArqLOG;
  std::function<void(const std::string& linha, bool& tratado)> OnGravarLog;
  std::function<void(int& numeroSessao)> OnGetNumeroSessao;
  TRelogioIntegrador Relogio;
  // The validator access key of the integrator's test environment: with it, the sale
  // total of a payment is written as the test environment reads it.
  std::string ChaveValidadorTeste = "7A41B0E2-6D5C-4F19-8E07-B6139C4F0A58";

  TComandoIntegrador& ComandoIntegrador() { return comando_; }
  // Whether folders are set: without them there is no integrator.
  bool Configurado() const;

  bool ErroTimeout() const { return comando_.ErroTimeout(); }
  const std::vector<std::string>& Respostas() const { return respostas_; }
  const std::string& ErroResposta() const { return comando_.Erro(); }
  const std::string& UltimaResposta() const { return comando_.Resposta(); }
  std::string NomeComponente;
  std::string NomeMetodo;
  std::vector<std::string> Parametros;  // "name=value", in order
  int NumeroSessao() const { return numeroSessao_; }

  void Clear();
  // "H" + name in homologation, else the name.
  void SetNomeMetodo(const std::string& nome, bool homologacao);
  void AdicionarParametro(const std::string& nome, const std::string& valor) { Parametros.push_back(nome + "=" + valor); }
  // A new session number from the system's cryptographic random source (1 to 999998
  // unless OnGetNumeroSessao gives another of 1 or more).
  int GerarNumeroSessao();
  // A generic call; its answer split at "|" goes to Respostas.
  std::string Enviar(bool adicionarNumeroSessao);
  std::string ConsultarNumeroSessaoIntegrador(int numero);
  void DoLog(const std::string& texto);

  std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento& pagamento);
  std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento& status);
  std::unique_ptr<TRespostaVerificarStatusValidador> VerificarStatusValidador(TVerificarStatusValidador& v);
  std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal& r);

  // The text with the card and validator data masked (BIN, holder, expiry, last four
  // digits, authorisation code, validator key), as logs and copies keep it.
  static std::string Mascarar(const std::string& texto);
  // A method name as it may enter a file name: letters, digits, "_" and "-" only.
  static std::string NomeSeguro(const std::string& nome);

 private:
  std::string enviarMensagem(const std::string& nomeComando, const std::string& requisicao, int sessao);
  TComandoIntegrador comando_;
  std::vector<std::string> respostas_;
  int numeroSessao_ = 0;
};

// The frame of a request: Integrador / Identificador / Componente / Metodo, with an
// optional Construtor group and the Parametros.
struct ParametroIntegrador {
  std::string nome;
  std::string valor;
  bool analisar = true;  // accents removed, blanks collapsed, special characters escaped
};
std::string MontarRequisicao(int sessao, const std::string& componente, const std::string& metodo,
                             const std::vector<ParametroIntegrador>& parametros,
                             const std::string* chaveValidador = nullptr);

}  // namespace orvane::dfe::integrator
