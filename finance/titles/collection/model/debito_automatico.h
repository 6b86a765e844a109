#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

// The FEBRABAN automatic-debit file: 150-character records, one a line, each
// beginning with its record letter. A remittance holds header A, records C, D,
// E, I, J, K (layout 05 only), L and trailer Z; a return may also hold B, F, H,
// T and X. Layouts "04" and "05" differ in records E, F and K.
namespace orvane::finance {

enum TZAZiDebitoTipoArquivo { taRemessa, taRetorno };
enum TZAZiDebitoLayoutVersao { lv4, lv5 };
enum TZAZiDebitoMovimentoCadastro { mcExclusao, mcInclusao };
enum TZAZiDebitoMovimentoAlteracao { maAlteracao, maExclusao };
enum TZAZiDebitoMoeda { mUFIR, mREAL };
enum TZAZiDebitoUsoEmpresaXY { ueX, ueY, ueVazio };
enum TZAZiDebitoCPFCNPJ { cCNPJ, cCPF };
enum TZAZiDebitoMovimentoDebito { mdDebitoNormal, mdCancelamento };
enum TZAZiDebitoSituacaoAgencia { saAtiva, saRegimeEncerramento };
enum TZAZiDebitoRetorno {
  rDebitoEfetuado, rDebitoNaoEfetuadoInsuficienciaFundos, rDebitoNaoEfetuadoContaCorrenteNaoCadastrada,
  rDebitoNaoEfetuadoOutrasRestricoes, rDebitoNaoEfetuadoValorExcedeLimiteAprovado,
  rDebitoNaoEfetuadoAgenciaRegimeEncerramento, rDebitoNaoEfetuadoValorInvalido,
  rDebitoNaoEfetuadoDataLancamentoInvalida, rDebitoNaoEfetuadoAgenciaInvalida, rDebitoNaoEfetuadoContaInvalida,
  rDebitoNaoEfetuadoDataDebitoAnteriorProcessamento, rDebitoNaoEfetuadoAgenciaContaNaoPertenceCPFCNPJ,
  rDebitoNaoEfetuadoContaConjuntaNaoSolidaria, rDebitoNaoEfetuadoSemContratoDebitoAutomatico,
  rDebitoEfetuadoDataDiferenteDataInformada, rManutencaoCadastro, rCancelamentoNaoEncontrado,
  rCancelamentoNaoEfetuadoForaTempoHabil, rCancelamentoCanceladoConformeSolicitacao
};

struct TRegistroA {
  TZAZiDebitoTipoArquivo CodigoRemessa = taRemessa;
  std::string CodigoConvenio, NomeEmpresa;
  std::int32_t CodigoBanco = 0;
  std::string NomeBanco;
  core::DateTime Geracao;
  std::int32_t NSA = 0;
  TZAZiDebitoLayoutVersao LayoutVersao = lv4;
  std::string ReservadoFuturo;
};
struct TRegistroB {
  std::string IdentificacaoClienteEmpresa, AgenciaDebito, IdentificacaoClienteBanco;
  core::Date DataOpcaoExclusao;
  std::string ReservadoFuturo;
  TZAZiDebitoMovimentoCadastro CodigoMovimento = mcInclusao;
};
struct TRegistroC {
  std::string IdentificacaoClienteEmpresa, AgenciaDebito, IdentificacaoClienteBanco, Ocorrencia1, Ocorrencia2,
      ReservadoFuturo;
  TZAZiDebitoMovimentoCadastro CodigoMovimento = mcInclusao;
};
// D (remittance) and H (return) carry the same fields in other widths.
struct TRegistroD {
  std::string IdentificacaoClienteEmpresaAnterior, AgenciaDebito, IdentificacaoClienteBanco,
      IdentificacaoClienteEmpresaAtual, Ocorrencia, ReservadoFuturo;
  TZAZiDebitoMovimentoAlteracao CodigoMovimento = maAlteracao;
};
using TRegistroH = TRegistroD;
struct TRegistroE {
  std::string IdentificacaoClienteEmpresa, AgenciaDebito, IdentificacaoClienteBanco;
  core::Date Vencimento;
  core::Currency Valor;
  TZAZiDebitoMoeda DebitoMoeda = mREAL;
  std::string UsoEmpresa;
  core::Currency UsoEmpresaValorTotalTributos;  // layout 04
  TZAZiDebitoUsoEmpresaXY UsoEmpresaXY = ueVazio;
  TZAZiDebitoCPFCNPJ TipoIdentificacao = cCNPJ;  // layout 05
  std::string CPFCNPJ;                           // layout 05
  std::string ReservadoFuturo;
  TZAZiDebitoMovimentoDebito CodigoMovimento = mdDebitoNormal;
};
struct TRegistroF {
  std::string IdentificacaoClienteEmpresa, AgenciaDebito, IdentificacaoClienteBanco;
  core::Date Vencimento;
  core::Currency Valor;
  TZAZiDebitoRetorno CodigoRetorno = rDebitoEfetuado;
  std::string UsoEmpresa;
  TZAZiDebitoCPFCNPJ TipoIdentificacao = cCNPJ;
  std::string CPFCNPJ, ReservadoFuturo;
  TZAZiDebitoMovimentoDebito CodigoMovimento = mdDebitoNormal;
};
struct TRegistroI {
  std::string IdentificacaoClienteEmpresa;
  TZAZiDebitoCPFCNPJ TipoIdentificacao = cCNPJ;
  std::string CPFCNPJ, Nome, Cidade, UF, ReservadoFuturo;
};
struct TRegistroJ {
  std::int32_t NSA = 0;
  core::Date Geracao;
  std::int32_t TotalRegistros = 0;
  core::Currency ValorTotal;
  core::Date Processamento;
  std::string ReservadoFuturo;
};
struct TRegistroK {
  std::string IdentificacaoClienteEmpresa, AgenciaDebito, IdentificacaoClienteBanco;
  std::int32_t TipoTratamento = 1;
  core::Currency Valor;
  std::string CodigoReceita;
  TZAZiDebitoCPFCNPJ TipoIdentificacao = cCNPJ;
  std::string CPFCNPJ, ReservadoFuturo;
};
struct TRegistroL {
  core::Date FaturamentoContas, VencimentoFatura, RemessaArquivoBanco, RemessaContasFisicas;
  std::string ReservadoFuturo;
};
struct TRegistroT {
  std::int32_t Total = 0;
  core::Currency ValorTotal;
  std::string ReservadoFuturo;
};
struct TRegistroX {
  std::string CodigoAgencia, NomeAgencia, EnderecoAgencia, Numero, CEP, NomeCidade, UF;
  TZAZiDebitoSituacaoAgencia SituacaoAgencia = saAtiva;
  std::string ReservadoFuturo;
};
struct TRegistroZ {
  std::int32_t Total = 0;
  core::Currency ValorTotal;
  std::string ReservadoFuturo;
};

// An owning list of records in order; New appends an empty one.
template <class R>
class TRegistrosDebito {
 public:
  R& New() { return items_.emplace_back(); }
  int Count() const { return static_cast<int>(items_.size()); }
  R& operator[](int i) { return items_.at(static_cast<std::size_t>(i)); }
  const R& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
  void Clear() { items_.clear(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<R> items_;
};

class TZAZiDebitoAutomatico {
 public:
  TZAZiDebitoAutomatico();

  TRegistroA RegistroA;
  TRegistrosDebito<TRegistroB> RegistrosB;
  TRegistrosDebito<TRegistroC> RegistrosC;
  TRegistrosDebito<TRegistroD> RegistrosD;
  TRegistrosDebito<TRegistroE> RegistrosE;
  TRegistrosDebito<TRegistroF> RegistrosF;
  TRegistrosDebito<TRegistroH> RegistrosH;
  TRegistrosDebito<TRegistroI> RegistrosI;
  TRegistrosDebito<TRegistroJ> RegistrosJ;
  TRegistrosDebito<TRegistroK> RegistrosK;
  TRegistrosDebito<TRegistroL> RegistrosL;
  TRegistrosDebito<TRegistroT> RegistrosT;
  TRegistrosDebito<TRegistroX> RegistrosX;
  TRegistroZ RegistroZ;
  std::string NomeArqRemessa, DirArqRemessa, NomeArqRetorno, DirArqRetorno;

  // The local date and time (file names, the header's date after a clear);
  // the system clock unless replaced.
  using Relogio = std::function<core::DateTime()>;
  void setRelogio(Relogio r) { relogio_ = std::move(r); }
  core::DateTime Agora() const;

  // Writes the records in memory (A, C, D, E, I, J, K with layout 05 only, L,
  // Z) in Windows-1252 with CR LF into a file beside the final name, renamed
  // into place once complete, and returns the file's full name. A number or
  // amount that does not fit its field raises "Campo X do registro Y excede N
  // posições." and leaves no file, as does an identification (agreement,
  // customer at the company) longer than its field; other texts are cut. The
  // records are emptied afterwards, also after an error.
  std::string GerarRemessa();
  // Replaces the records with those of the return file `NomeArqRetorno`.
  void LerRetorno();
  void LimparRegistros();
  // C, D, E, I, J, K and L records plus 2, and the sum of the E amounts.
  int CalcTotalRegistros() const;
  core::Currency CalcValorTotalRegistros() const;

  // The codes of the file, and back ("Código ... não implementado" outside).
  static std::string GetTipoArquivo(TZAZiDebitoTipoArquivo v);
  static std::string GetLayoutVersao(TZAZiDebitoLayoutVersao v);
  static std::string GetMovimentoCadastro(TZAZiDebitoMovimentoCadastro v);
  static std::string GetMovimentoAlteracao(TZAZiDebitoMovimentoAlteracao v);
  static std::string GetDebitoMoeda(TZAZiDebitoMoeda v);
  static std::string GetUsoEmpresaXY(TZAZiDebitoUsoEmpresaXY v);
  static std::string GetMovimentoDebito(TZAZiDebitoMovimentoDebito v);
  static std::string GetSituacaoAgencia(TZAZiDebitoSituacaoAgencia v);
  static std::string GetRetorno(TZAZiDebitoRetorno v);
  static std::string GetTipoIdentificacao(TZAZiDebitoCPFCNPJ v);
  static TZAZiDebitoTipoArquivo SetTipoArquivo(const std::string& c);
  static TZAZiDebitoLayoutVersao SetLayoutVersao(const std::string& c);
  static TZAZiDebitoMovimentoCadastro SetMovimentoCadastro(const std::string& c);
  static TZAZiDebitoMovimentoAlteracao SetMovimentoAlteracao(const std::string& c);
  static TZAZiDebitoMoeda SetDebitoMoeda(const std::string& c);
  static TZAZiDebitoUsoEmpresaXY SetUsoEmpresaXY(const std::string& c);
  static TZAZiDebitoMovimentoDebito SetMovimentoDebito(const std::string& c);
  static TZAZiDebitoSituacaoAgencia SetSituacaoAgencia(const std::string& c);
  static TZAZiDebitoRetorno SetRetorno(const std::string& c);
  static TZAZiDebitoCPFCNPJ SetTipoIdentificacao(const std::string& c);

 private:
  Relogio relogio_;
};

}  // namespace orvane::finance
