#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::services {

// Contracts: a customer bound to a contract type, a package product with its
// value, an excess product, grace rules, items with agreed unit prices and any
// number of negotiations. A negotiation turns a balance into monthly
// instalments by the French (constant-payment) table; each instalment is
// backed by one receivable.

class TTpContrato : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpContrato)
 public:
  std::int32_t cdtpcontrato = 0;
  std::string nmtpcontrato;
  // "S"/"N" switches of the contract form.
  std::string boproduto;
  std::string bocliente;
  std::string bovlcontrato;
  std::string bodtiniciofinal;
  std::string boordserv;
  std::string bovlexcedente;
  std::string bocondpagto;
  std::string bopaciente;
  std::string bomensalidade;
  std::string bonegociacao;
};

class TStContrato : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStContrato)
 public:
  std::int32_t cdstcontrato = 0;
  std::string nmstcontrato;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
};

class TItContrato : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItContrato)
 public:
  std::int32_t cditcontrato = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdcontrato = 0;
  std::string cddigitado;
  double qtitem = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  core::Currency vlexcedente;
};

class TItContratoParcela : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItContratoParcela)
 public:
  TItContratoParcela();
  TItContratoParcela(const TItContratoParcela& o);
  TItContratoParcela& operator=(const TItContratoParcela& o);
  ~TItContratoParcela() override;

  std::int32_t cditcontratoparcela = 0;
  std::int32_t cditcontratonegociacao = 0;
  std::int32_t nuparcela = 0;
  core::Date dtparcela;
  core::Currency vlsaldo;             // balance before this instalment
  core::Currency vljuros;             // interest of the month on vlsaldo
  core::Currency vljurosadicional;
  core::Currency vlsaldocorrigido;    // vlsaldo + vljuros
  core::Currency vlamortizacao;       // vlparcela − vljuros: what this instalment pays off
  core::Currency vlsaldodevedor;      // vlsaldocorrigido − vlparcela
  core::Currency vlparcela;
  double prcorrecao = 0;
  std::int32_t cdittpcorrecao = 0;
  core::Currency vlsaldodevedorreajustado;
  core::Currency vlreajuste;

  // The receivable backing the instalment (not a column).
  finance::TDuplicata& duplicata() { return *duplicata_; }

 private:
  std::unique_ptr<finance::TDuplicata> duplicata_;
};

class TitcontratoparcelaList : public persistence::TRecordList<TItContratoParcela> {
 public:
  using TRecordList::Ler;
  // The rows whose `coluna` holds the code, by instalment number.
  bool Ler(const std::string& coluna, std::int64_t codigo);
  // A new instalment of the negotiation (its code is given as it is saved).
  TItContratoParcela* Insert(std::int32_t cditcontratonegociacao);
  // The first position among all but the last whose due date is after `data`;
  // 0 when none (so position 0 and "none" read alike).
  int indice_parcela_data_superitor(core::Date data) const;
};

class TItContratoNegociacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItContratoNegociacao)
 public:
  std::int32_t cditcontratonegociacao = 0;
  std::int32_t cdcontrato = 0;
  std::int32_t cdtpcorrecao = 0;
  std::int32_t cdperiodicidade = 0;
  core::Currency vlsaldo;
  std::int32_t nudia = 0;
  core::Currency vlparcela;
  double prjuro = 0;  // percent a month
  core::Date dtemissao;
  std::string nmitcontratonegociacao;
  std::int32_t nuparcelas = 0;
  core::Date dttermino;
  std::string boativo;

  TitcontratoparcelaList ItContratoParcela;  // not a column

  // The instalment value, then `nuparcelas` instalments appended to the list,
  // then `dttermino`. The rate must not be zero and there must be at least one
  // instalment (refused otherwise).
  void gerar_parcelas();
  // Fills the receivable of every instalment (customer read from the
  // contract); codes come from the generator in `tr`.
  void Gerar_duplicatas(platform::db::Transaction& tr);
  // The negotiation (a new code when it has none), its instalments and their
  // receivables in one transaction: all of them or nothing. Errors propagate.
  void Salvar();
};

class TitcontratonegociacaoList : public persistence::TRecordList<TItContratoNegociacao> {
 public:
  using TRecordList::Ler;
  bool Ler(const std::string& coluna, std::int64_t codigo);
  // A new negotiation of the contract with a code from the generator.
  TItContratoNegociacao* Insert(std::int32_t cdcontrato);
};

class TitcontratoList : public persistence::TRecordList<TItContrato> {
 public:
  using TRecordList::Ler;
  bool Ler(const std::string& coluna, std::int64_t codigo);
  // A new item of the contract with a code from the generator.
  TItContrato* Insert(std::int32_t cdcontrato);
  // The agreed price of the last item of the product; 0 when none.
  core::Currency VlUnitario(std::int32_t cdproduto) const;
};

class TContrato : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TContrato)
 public:
  std::int32_t cdcontrato = 0;
  std::int32_t cdstcontrato = 0;
  std::int32_t cdtpcontrato = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdperiodicidade = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdprodutoexcedente = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdprodutocarencia = 0;
  std::string nmcontrato;
  core::Date dtinicio;
  core::Date dtfinal;
  std::int32_t nudiapreventiva = 0;
  core::Time hratendimento;
  core::Time hrresolucao;
  core::Currency vlcontrato;
  std::int32_t nuparcelas = 0;
  core::Currency vlparcela;
  double prcomissao = 0;
  core::Date dtemissao;
  core::Date dtrefinanciamento;
  core::Date dtpagamento;
  std::string bomensalidade;
  std::int32_t nudiascarencia = 0;
  double qtitemcarencia = 0;

  // Not columns: the type, the items and the negotiations, loaded on demand.
  TTpContrato tpcontrato;
  TitcontratoList ItContrato;
  TitcontratonegociacaoList ItContratoNegociacao;

  // The contract with its type, items and negotiations.
  bool LerTudo(std::int32_t codigo);
  // Grace days set and the member registered no more than that many days
  // before the period's end.
  bool PeriodoCarencia(core::Date dtfim, core::Date dtcadastro) const;
  bool ProdutoCarente(std::int32_t cdproduto, core::Date dtfim, core::Date dtcadastro, double quantidade) const;
  // The contract value due for the period `inicio`..`fim` by a member
  // registered on `cadastro`.
  core::Currency vlcontratoProporcional(core::Date cadastro, core::Date inicio, core::Date fim) const;
};

class TcontratoList : public persistence::TRecordList<TContrato> {
 public:
  using TRecordList::Ler;
  bool Ler(const std::string& coluna, std::int64_t codigo);
  int Indice(std::int32_t cdcontrato) const;
  bool Existe(std::int32_t cdcontrato) const { return Indice(cdcontrato) >= 0; }
  // −1 for code 0 (or a contract that does not exist), else the position of
  // the contract, read and appended when absent.
  int AdicionarSeNaoExistir(std::int32_t cdcontrato);
  TContrato* AdicionarSeNaoExistirContrato(std::int32_t cdcontrato);
};

// Money and calendar steps of the contract rules: a value rounded to four
// decimals half to even; an amount as a number of reais; whole days from `a` up to `b` (0 when `b` is not
// later); the date `meses` months on with `dia` as its day, lowered to the
// month's last day where the month is shorter.
core::Currency arredondarContrato(long double valor);
long double emReais(core::Currency valor);
std::int64_t diasEntre(core::Date a, core::Date b);
core::Date somarMeses(core::Date data, int meses, int dia);

// Registers the contract records (app::registerAllRecords).
void registerContractRecords();

}  // namespace orvane::services
