#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

// The working record of the settlement form: the title being settled and the
// values of this settlement.
struct TDocumento {
  core::Currency vlmulta;
  core::Currency vlmultabaixa;    // fine already recorded on the title
  core::Currency vladiantamento;  // balance of the advance used (0 otherwise)
  core::Currency vlliquido;
  core::Currency vlbaixa;
  core::Currency vldesconto, vltarifa, vlabatimento, vldevolucao;
  core::Currency vlsaldojuros;
  core::Currency vljurosreduzido;
  core::Currency vljuros;
  core::Currency vltaxa, vljurosantecipacao;
  core::Currency vlsaldo;
  core::Currency vlcambialpositivo, vlcambialnegativo;
  core::Currency vloriginal;
  core::Date dtprorrogacao, dtemissao, dtbaixa;
  double prmulta = 0, prmoradiaria = 0;
  std::string cdsaida;
  std::string dshistorico, dsobservacao;
  std::string cdcliente, rzsocial;
  std::string tabela;  // "Cliente" or "Fornecedor"
  std::string numovbancario, dsnominal;
  std::int32_t cdconta = 0;
  std::int32_t cddocumento = 0;
  std::int32_t cddocumentorigem = 0;
  std::int32_t cdadiantamento = 0;
  std::int32_t cdmovimentacao = 0;
};

// The value edits of the form (and the columns of a list row).
enum class ValorBaixa {
  Baixa,
  Multa,
  Juros,
  Tarifa,
  Taxa,
  JurosAntecipacao,
  Desconto,
  Abatimento,
  Devolucao,
  CambialPositivo,
  CambialNegativo
};

// One title of a list settlement.
struct LinhaBaixa {
  core::Currency vlautpagto;  // face value, for both kinds
  core::Currency vlsaldo, vlbaixa, vlmulta, vljuros, vldesconto, vldevolucao, vlabatimento, vlrecebido;
  core::Date dtprorrogacao;
  double prmoradiaria = 0, prmulta = 0;
  core::Currency vlcambialpositivo, vlcambialnegativo, vltarifa;
  std::string NUDOCUMENTO;
  std::int32_t CDDOCUMENTO = 0;
  std::string NMCLIENTE, NMFORNECEDOR;
  core::Currency vltaxa, vljurosantecipacao;
};

// A row the caller's grid had selected: the fields the list is built from.
struct TituloSelecionado {
  std::string nudocumento;  // nuautpagto or nuduplicata
  std::int64_t cdpessoa = 0;  // cdfornecedor or cdcliente (0: empty)
  std::int32_t cddocumento = 0;
  core::Currency vlface;  // vlautpagto or vlduplicata
  core::Currency vlsaldo;
  core::Date dtprorrogacao;
  double prmoradiaria = 0;
  double prmulta = 0;
};

// The rules of the settlement form (`Tfrmbaixa`) without its widgets: loading
// the title, the initial values, the value edits with their caps, the net, the
// interest and fine, the "&Ok" checks and the writing. Every write goes
// through the balance service in one transaction: the bank move and its
// settlement rows together, or the netting or advance row alone. Refusals are
// core::ValidationError naming the control that takes the focus.
class TControllerBaixa {
 public:
  enum class Modo { Titulo, Lista, Encontro, Adiantamento };

  // ---- opening
  // One title, or a list: the open receivables of invoice `cdsaida`, or the
  // rows the caller's grid had selected. `vlsugerido` and `vlreferencia` are
  // the transport document's carrier advance and balance.
  void BaixarDocumento(const std::string& tabela, std::int32_t codigo, const std::vector<TituloSelecionado>* selecao = nullptr,
                       core::Currency vlsugerido = {}, core::Currency vlreferencia = {}, const std::string& cdsaida = {});
  // Netting, starting from the title `codigo` of `tabela`.
  void PrepararEncontroContas(const std::string& tabela, std::int32_t codigo);
  // Settlement of title `codigo` of `tabela` from advance `cdadiantamento`
  // (table `tbladnt`, empty: the title's kind's).
  void PrepararAdiantamento(std::int32_t codigo, const std::string& tabela, std::int32_t cdadiantamento,
                            const std::string& tbladnt = {});

  // ---- what the form shows
  Modo modo() const { return modo_; }
  bool receber() const { return ftbl == "duplicata"; }
  const std::string& tabela() const { return ftbl; }
  const std::string& caption() const { return caption_; }
  bool painelVisivel() const { return modo_ == Modo::Titulo || modo_ == Modo::Lista; }
  bool listaVisivel() const { return modo_ == Modo::Lista; }
  bool taxaVisivel() const { return !receber() || modo_ == Modo::Encontro || modo_ == Modo::Adiantamento; }
  bool jurosAntecipacaoVisivel() const {
    return receber() || modo_ == Modo::Encontro || modo_ == Modo::Adiantamento;
  }
  bool nominalVisivel() const { return !receber() && painelVisivel(); }
  bool numeroVisivel() const { return painelVisivel() && doc.cdmovimentacao == 7; }
  bool valoresHabilitados() const { return valoresHabilitados_; }
  bool okHabilitado() const { return ok_; }
  // "R$ " and the net.
  std::string textoLiquido() const;
  // The person code shown in "Código" and the name beside it; in netting the
  // counterpart's number and name.
  std::string codigo, nomePessoa;
  // The label beside the balance (advance or counterpart balance).
  std::string rotuloSaldo;
  core::Currency reducaoJuros, reducaoMulta;

  // The record; its account, movement type, number, history, payee,
  // observation and date are the bank-move panel.
  TDocumento doc;
  std::vector<LinhaBaixa> lista;

  core::Currency valor(ValorBaixa v) const;
  // A value set by the program: no rule runs.
  void definir(ValorBaixa v, core::Currency valor);

  // ---- the rules of the edits (each raises its refusal)
  // "Baixa" runs on every change, the others as the edit is left.
  void AlterarValor(ValorBaixa v, core::Currency valor);
  void AlterarData(core::Date dtbaixa);
  // Leaving the account lookup.
  void SairConta();
  // A list row's value.
  void AlterarLinha(std::size_t linha, ValorBaixa v, core::Currency valor);
  core::Currency vltotal() const;

  // ---- netting: the counterpart typed in "Código" (its number), or chosen
  // in the search (its code); clicking into "Código" disables the values.
  void EntrarCodigo();
  void SairCodigo(const std::string& numero);
  void EscolherContraparte(std::int32_t cddocumento);

  // ---- "&Ok" and the writing
  // The checks of "&Ok", in order; refusals name the control for the focus.
  void Confirmar();
  // After "&Ok": writes the rows in one transaction; false in netting with
  // nothing to settle.
  bool Gravar();
  // The code of the bank move written (0 without one).
  std::int32_t cdmovbancario() const { return cdmovbancario_; }

  // ---- pieces
  void CalcularLiquido();
  void CalcularJurosMulta(bool aplicar);
  void ValidarLiquido() const;

 private:
  void carregarTitulo(std::int32_t codigo);
  core::Currency multaDevida(core::Date dtbaixa) const;
  void preencher(core::Currency vlsugerido);
  void listaDaNota(const std::string& cdsaida);
  void listaDaSelecao(const std::vector<TituloSelecionado>& selecao);
  void recalcularLista();
  void reavaliarOk();
  void limitarAoSaldo();
  void SelecionarDocumentoEncontro(std::int32_t cd, core::Currency saldo);
  void zerarValores(bool habilitar);
  core::Date hoje() const;
  bool temValorPositivo() const;
  std::int32_t moduloDaMovimentacao(std::int32_t cd, std::string* natureza = nullptr) const;
  void gravarTitulo();
  void gravarEncontro();
  void gravarAdiantamento();

  Modo modo_ = Modo::Titulo;
  std::string ftbl;       // table of the titles being settled
  std::string ftbladnt;   // advance table
  std::string fnmexibe;   // kind chosen in netting
  std::int32_t fcdadiantamento = 0;
  std::string caption_;
  bool valoresHabilitados_ = true;
  bool ok_ = false;
  // Netting: the origin title and the number of the counterpart held.
  std::string tabelaOrigem_;
  core::Currency saldoOrigem_;
  std::string numeroContraparte_;
  core::Date dtemissaoAdiantamento_;
  std::int32_t cdmovbancario_ = 0;
  std::string nutitulo_;  // number of the title settled
};

}  // namespace orvane::finance
