#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::masterdata {
class TCliente;
}

namespace orvane::services {

// The rental records: a contract lends equipment to a customer; each of its
// items keeps its status, the units rented, still out and already invoiced, its
// values, accessories, billing periods, return lines, status history and the
// exchanges of its equipment. The contract keeps its own status history, its
// return documents and its revisions.
//
// Item statuses: 1 open, 2 closed, 3 manual, 4 in contract, 5 returned and
// not invoiced, 6 partly returned, 7 partly invoiced, 8 invoiced, 9 renewed.

class TTpLocacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpLocacao)
 public:
  std::int32_t cdtplocacao = 0;
  std::string nmtplocacao;
  std::int32_t cdproduto = 0;
  std::int32_t cdtpcliente = 0;
  std::int32_t nudias = 0;
  std::int32_t nudiainicial = 0;
  std::string dsobservacao;
  std::string bonmacessorio;
  std::string bodtprevista;
  std::string boentregaparcial;
  std::string borenovarcontrato;
  std::string boassociarfuncionariotroca;
  std::string bousuarioentregue;
  std::string boentregue;
  std::string borecebido;
  std::string booperador;
  std::string boacessorio;
  std::string bovlunitariozerado;
  std::string bodiaria;  // "S": the item's unit value is a daily value
  std::string bodiamenos;
  std::string borepresentante;
  std::string boperiodicidade;
  std::string bonurevisao;  // "S": saving offers a new revision number
};

class TStLocacao : public persistence::TPersistentObject {
  ORVANE_RECORD(TStLocacao)
 public:
  std::int32_t cdstlocacao = 0;
  std::string nmstlocacao;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::string bogerarsaida;
};

class TLocacaoPeriodo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TLocacaoPeriodo)
 public:
  std::int32_t cdlocacaoperiodo = 0;
  std::int32_t cditlocacao = 0;
  core::Date dtemissao;
  core::Date dtinicio;
  core::Date dtprevista;
  double nudias = 0;
  std::int32_t qtitem = 0;
  core::Currency vllocacao;
  core::Currency vlequipamento;
  // A new code from the table's generator when the key is 0, then the insert.
  std::string Insert(bool boscript = false);
};

class TLocacaoDevolucao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TLocacaoDevolucao)
 public:
  std::int32_t cdlocacaodevolucao = 0;
  std::int32_t cditlocacao = 0;
  std::int32_t cddevolucaolocacao = 0;
  std::int32_t qtitem = 0;
  double nudias = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  core::Date dtentrega;
  core::Time hrentrega;
  std::string dsobservacao;
  std::int32_t nfdevolucao = 0;
};

class Thstitlocacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(Thstitlocacao)
 public:
  std::int32_t cdhstitlocacao = 0;
  std::int32_t cditlocacao = 0;
  std::int32_t cdstitlocacao = 0;
  std::string dsjustificativa;
};

class THStLocacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(THStLocacao)
 public:
  std::int32_t cdhstlocacao = 0;
  std::int32_t cdlocacao = 0;
  std::int32_t cdstlocacao = 0;
  std::string dsjustificativa;
  // A new code from the table's generator when the key is 0, then the insert.
  std::string Insert(bool boscript = false);
};

class TItLocacaoAcessorio : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItLocacaoAcessorio)
 public:
  std::int32_t cditlocacaoacessorio = 0;
  std::int32_t cditlocacao = 0;
  std::int32_t cdlocacao = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdstitlocacaoacessorio = 0;  // 1 not issued from stock, 2 issued
  std::string cddigitado;
  std::string nmitlocacaoacessorio;
  std::int32_t qtitem = 0;
  core::Currency vlitlocacaoacessorio;

  // Movement kind 1 (stock issue) sets the accessory to 2, kind 2 (entry) back
  // to 1; any other kind leaves it. The row is updated.
  static void AlterarStatus(std::int32_t cditlocacaoacessorio, std::int32_t tpmovimento);
};

class Thlocacaoequipamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(Thlocacaoequipamento)
 public:
  std::int32_t cdhlocacaoequipamento = 0;
  std::int32_t cditlocacao = 0;
  std::int32_t cdequipamento = 0;  // the equipment taken back
  std::int32_t cdfuncionario = 0;
  core::Date dthistorico;
  core::Time hrhistorico;
  std::string dsobservacao;
};

// The revision log: no audit columns.
class Tlocacaorevisao : public persistence::TPersistentObject {
  ORVANE_RECORD(Tlocacaorevisao)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdlocacaorevisao = 0;
  std::int32_t cdlocacao = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  core::DateTime tsrevisao;
  std::int32_t nurevisao = 0;
  std::string dsrevisao;
};

// The price of one unit of an equipment type for a number of days (the row
// of 1 day is the daily price).
class TTpEquipamentoPreco : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpEquipamentoPreco)
 public:
  std::int32_t cdtpequipamento = 0;
  std::int32_t nudias = 0;
  core::Currency vlpreco;
};

class TlocacaoperiodoList : public persistence::TRecordList<TLocacaoPeriodo> {
 public:
  // The periods of an item (column `cditlocacao`), in creation order.
  bool Ler(const std::string& coluna, std::int64_t codigo);
  using persistence::TRecordList<TLocacaoPeriodo>::Ler;
  // The period with the latest start (among equal starts the one read last);
  // 0 for an empty list.
  std::int32_t cdlocacaoperiodoultimo() const;
  // The index of the period before the last (count − 2) with two or more
  // periods, otherwise count − 1.
  int IndiceAntePenultimo() const;
  // Deletes every period's row, then empties the list.
  bool Delete();
};

class TlocacaodevolucaoList : public persistence::TRecordList<TLocacaoDevolucao> {
 public:
  bool Ler(const std::string& coluna, std::int64_t codigo);
  // The item's return lines that no invoice item bills.
  bool LerAbertas(std::int32_t cditlocacao);
  using persistence::TRecordList<TLocacaoDevolucao>::Ler;
};

class TitlocacaoacessorioList : public persistence::TRecordList<TItLocacaoAcessorio> {
 public:
  bool Ler(std::int64_t codigo, const std::string& coluna);
  using persistence::TRecordList<TItLocacaoAcessorio>::Ler;
  core::Currency vlitlocacaoacessorio() const;
};

class ThstitlocacaoList : public persistence::TRecordList<Thstitlocacao> {
 public:
  bool Ler(const std::string& coluna, std::int64_t codigo);
  using persistence::TRecordList<Thstitlocacao>::Ler;
};

class ThstlocacaoList : public persistence::TRecordList<THStLocacao> {
 public:
  bool Ler(const std::string& coluna, std::int64_t codigo);
  using persistence::TRecordList<THStLocacao>::Ler;
};

class TDevolucaoLocacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TDevolucaoLocacao)
 public:
  std::int32_t cddevolucaolocacao = 0;
  std::int32_t cdlocacao = 0;
  core::Date dtentrega;
  core::Time hrentrega;
  std::string dsobservacao;
  std::int32_t nfdevolucao = 0;

  TlocacaodevolucaoList locacaodevolucao;  // not a column
};

class TdevolucaolocacaoList : public persistence::TRecordList<TDevolucaoLocacao> {
 public:
  bool Ler(const std::string& coluna, std::int64_t codigo);
  using persistence::TRecordList<TDevolucaoLocacao>::Ler;
};

class TstlocacaoList : public persistence::TRecordList<TStLocacao> {
 public:
  // The status's flag is "S"; false for a status not in the list.
  bool boalterar(std::int32_t cdstlocacao) const;
  bool boexcluir(std::int32_t cdstlocacao) const;
};

class TItLocacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItLocacao)
 public:
  std::int32_t cditlocacao = 0;
  std::int32_t cdlocacao = 0;
  std::int32_t cditlocacaoanterior = 0;
  std::int32_t cdstitlocacao = 0;
  std::int32_t cdequipamento = 0;
  std::string cddigitado;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdperiodicidade = 0;
  std::int32_t qtitem = 0;
  std::int32_t qtsaldo = 0;
  std::int32_t qtdevolvido = 0;
  std::int32_t qtsaida = 0;
  double nudias = 0;
  core::Date dtinicio;
  core::Time hrinicio;
  core::Date dtprevista;
  core::Date dtfinal;
  core::Time hrfinal;
  core::Currency vlunitario;
  core::Currency vltotal;
  core::Currency vlequipamento;
  core::Currency vlunitarioequipamento;
  core::Currency vlacessorio;
  core::Currency vlcaucao;
  core::Currency vlacrescimo;
  core::Currency vlfrete;
  core::Currency vldesconto;
  double prdesconto = 0;
  core::Currency vlrecebido;

  // Not columns.
  ThstitlocacaoList hstitlocacao;
  TlocacaodevolucaoList locacaodevolucao;
  TlocacaoperiodoList locacaoperiodo;
  TitlocacaoacessorioList itlocacaoacessorio;

  void CalcularVlAcessorio();
  void CalcularVlTotal();
  // Refuses an item without units (a division by zero).
  void CalcularVlunitarioEquipamento();
  // The server's date or time when the status is 2, otherwise empty.
  static core::Date ObterDtFinal(std::int32_t status);
  static core::Time ObterHrFinal(std::int32_t status);
  bool PodeDevolver() const;
  bool PodeExcluirDevolucao() const;
  // 3, 7 and 8; 4 too when the company renews contracts
  // (`bolocacaorenovarcontrato`).
  bool podeRenovar() const;
  static bool podeRenovar(std::int32_t status, bool renovarContrato);
};

class TitlocacaoList : public persistence::TRecordList<TItLocacao> {
 public:
  // The items of a contract.
  bool Ler(std::int64_t cdlocacao);
  bool Ler(platform::db::Transaction& tr, std::int64_t cdlocacao);
  using persistence::TRecordList<TItLocacao>::Ler;
  std::string cditlocacaowhere() const;
  bool dtprevistapreenchida() const;
  // Apportions the contract discount; raises "Não foi possível ratear o
  // desconto." when a discount is asked for over items that take none.
  void RatearPRDesconto(const std::string& bodescontoitem, double prdesconto, core::Currency vldesconto);
  void RecalcularVlEquipamento();
  bool StatusDiferente() const;
  bool todosstatusiguaisa(std::int32_t status) const;
  // Every item updated without touching its audit columns.
  void update();
  core::Currency vlacessorio() const;
  core::Currency vlacrescimo() const;
  core::Currency vlcaucao() const;
  core::Currency Vldesconto() const;
  core::Currency vlequipamento() const;
  core::Currency vltotal() const;
  core::Currency vlfrete() const;
  core::Currency vlrecebido() const;
};

class TLocacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TLocacao)
 public:
  std::int32_t cdlocacao = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdclientecoresponsavel = 0;
  std::int32_t cdstlocacao = 0;
  std::int32_t cdtplocacao = 0;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdfuncionarioentregue = 0;
  std::int32_t cdoperador = 0;
  std::int32_t cdlocacaoanterior = 0;
  std::int32_t cditcontcliente = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdrepresentante = 0;
  core::Date dtemissao;
  core::Date dtprevista;
  core::Date dtfinal;
  core::Time hrfinal;
  std::string dsendereco;
  std::string dsnumero;
  std::string dscomplemento;
  std::string nmbairro;
  std::string nucep;
  std::string nucxpostal;
  std::string nmcontato;
  std::string nufone1;
  std::string nufone2;
  std::string nufone3;
  std::string nufax;
  std::string dsobservacao;
  std::int32_t nunfsaida = 0;
  std::int32_t nunfdevolucao = 0;
  core::Currency vlequipamento;
  core::Currency vldesconto;
  double prdesconto = 0;
  std::string bodescontoitem;
  core::Currency vlrecebido;
  core::Currency vltotal;
  core::Currency vlbaixa;
  core::Currency vlsaldo;
  core::Currency vldevolucao;
  core::Currency vlabatimento;
  core::Currency vldeducao;
  std::int32_t cdantigo = 0;
  std::int32_t nurevisao = 0;

  // Not columns: the items (to invoice, or the contract's), the histories,
  // the return documents, the status and the type.
  TitlocacaoList ItLocacao;
  ThstlocacaoList hstlocacao;
  TdevolucaolocacaoList devolucaolocacao;
  TStLocacao stlocacao;
  TTpLocacao tplocacao;

  // The contract by key with its items and their accessories.
  bool LerTudo(std::int32_t codigo);
  bool LerTudo(platform::db::Transaction& tr, std::int32_t codigo);
  // The totals from the loaded items (the contract discount apportioned over
  // them unless discounts are typed per item).
  void CalcularTotal();
  // With a type that numbers revisions, asks "Gerar número de revisão?"; on
  // Yes the revision number grows by one and the row is updated.
  bool GerarNumeroRevisao();
  static core::Date ObterDtFinal(std::int32_t status) { return TItLocacao::ObterDtFinal(status); }
  static core::Time ObterHrFinal(std::int32_t status) { return TItLocacao::ObterHrFinal(status); }
  // The contract statuses under which an item's equipment may be exchanged.
  bool BoTrocar() const;
};

class TlocacaoList : public persistence::TRecordList<TLocacao> {
 public:
  bool StatusDiferente() const;
};

// Money helpers of the rental rules: a quotient rounded to four decimals,
// refusing a zero divisor with `mensagem`, and a value rounded to cents half to
// even.
core::Currency dividirValor(core::Currency valor, double divisor, const std::string& mensagem);
core::Currency arredondarCentavos(core::Currency valor);

// Registers the rental records (app::registerAllRecords).
void registerRentalRecords();

}  // namespace orvane::services
