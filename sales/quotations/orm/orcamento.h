#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/registro.h"
#include "sales/quotations/orm/itorcamento.h"
#include "sales/quotations/orm/tporcamento.h"
#include "stock/products/orm/lista.h"

namespace orvane::platform::db {
class Transaction;
}
namespace orvane::masterdata {
class TCliente;
class TCondpagto;
}  // namespace orvane::masterdata

namespace orvane::sales {

// The delivery address of a quotation (one row per quotation).
class TOrcamentoEntrega : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrcamentoEntrega)
 public:
  std::int32_t cdorcamento = 0;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::string dsendereco;
  std::string dsnumero;
  std::string dscomplemento;
  std::string nmbairro;
  std::string nucxpostal;
  std::string nucep;
  std::string dsreferencia;
  std::string nufax;
  std::string nufone;
};

// One status change of a quotation, with who made it, from where, when and
// why (no audit columns of its own).
class THStOrcamento : public persistence::TPersistentObject {
  ORVANE_RECORD(THStOrcamento)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdhstorcamento = 0;
  std::int32_t cdorcamento = 0;
  std::int32_t cdstorcamento = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  core::DateTime tshistorico;
  std::string dsjustificativa;
};

// The revision text of a saved quotation: what changed in the header and in
// its items, as JSON, with the number of the revision it closes.
class TOrcamentorevisao : public persistence::TPersistentObject {
  ORVANE_RECORD(TOrcamentorevisao)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdorcamentorevisao = 0;
  std::int32_t cdorcamento = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  core::DateTime tsrevisao;
  std::int32_t nurevisao = 0;
  std::string dsrevisao;
};

// A quotation: header, items, payment-means rows and delivery address, with
// the rules that work on the whole quotation. Status codes the rules write:
// 1 open, 2 approved, 3 partly approved, 4 declined, 6 imported, 99 invoiced.
class TOrcamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrcamento)
 public:
  TOrcamento();
  // Copies hold the header, its type, status, items and payment rows.
  TOrcamento(const TOrcamento& o);
  TOrcamento& operator=(const TOrcamento& o);
  ~TOrcamento() override;

  std::int32_t cdorcamento = 0;
  std::int32_t cdproduto = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdcondpagto = 0;
  std::string cdtpfrete;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdfuncionariovendedor = 0;
  std::int32_t cdfuncionarioorcamentista = 0;
  std::int64_t cdclienteliberado = 0;
  std::int32_t cdtpcobranca = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cditcontcliente = 0;
  std::int32_t cdorcamentoatravesde = 0;
  std::int32_t cdprioridade = 0;
  std::int32_t cdperiodicidade = 0;
  std::int32_t cditcontclienteresponsavel = 0;
  std::int32_t cdperiodicidadeatendimento = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdtppreco = 0;
  std::int32_t cdlistapreco = 0;
  std::int32_t cdtpentrega = 0;
  std::int32_t cdtband = 0;
  std::int32_t cdtporcamento = 0;
  std::int32_t cdstorcamento = 0;
  core::Date dtemissao;
  core::Currency vltotal;
  core::Currency vlproduto;
  std::string cddigitado;
  core::Date dtprventrega;
  core::Date dtvalidade;
  core::Date dtprorrogacao;
  std::string nucotacao;
  core::Currency vlicms;
  double prdesconto = 0;
  core::Currency vldesconto;
  core::Currency vltotalsdesconto;
  std::string dsobservacao;
  std::string dsobsinterna;
  core::Currency vlfrete;
  double qtitem = 0;
  double qtaprovado = 0;
  double qtcancelada = 0;
  double qtfaturada = 0;
  core::Date dtfechamento;
  double alicms = 0;
  core::Currency vlipi;
  core::Currency vltotalcipi;
  double psbruto = 0;
  core::Currency vlicmssubtrib;
  core::Date dtresposta;
  core::Date dtemail;
  core::Currency vlpis;
  core::Currency vlcofins;
  core::Currency vlcsll;
  core::Currency vlirpj;
  core::Currency vlproducao;
  core::Currency vlmaterial;
  core::Currency vlcusto;
  core::Currency vlpreparacao;
  core::Currency vloperacao;
  double qtoperacao = 0;
  double qtpreparacao = 0;
  double qthora = 0;
  core::Currency vllucro;
  core::Currency vliss;
  core::Currency vlimposto;
  core::Currency vlvendaliquida;
  core::Currency vllucrobruto;
  core::Currency vldespesa;
  core::Currency vldespesaadministrativa;
  core::Currency vldespesafrete;
  core::Currency vldespesacomercial;
  core::Currency vldespesaembalagem;
  core::Currency vldespesaseguro;
  core::Currency vllucroir;
  core::Currency vlircsll;
  core::Currency vlcpp;
  core::Currency vlsimples;
  core::Currency vlrecurso;
  core::Currency vlcomissao;
  core::Time hrresposta;
  core::Time hrrespostafinal;
  std::string boitemdesconto;
  std::string nmcontato;
  std::string nucontrato;
  std::int32_t nuperiodicidade = 0;
  core::Currency vlacrescimo;
  double prmulta = 0;
  double prmoradiaria = 0;
  std::int32_t nudiasrescisao = 0;
  std::int32_t nudias = 0;
  std::string dstag;
  std::string dstag2;
  std::string dstag3;
  std::int32_t nudiasmedicao = 0;
  std::string dstag4;
  std::string dstag5;
  std::string boalmoco;
  core::Time hrinicio;
  core::Time hrfim;
  std::string bomanutencao;
  std::int32_t nuperiodicidadeatendimento = 0;
  core::Currency vlcustokg;
  core::Currency vldescontoimposto;
  std::string nuorcamento;
  std::string dsorcamento;
  core::Currency vlimpostoincluso;
  core::Currency vlimpostoexcluso;
  double prlucroliquido = 0;
  double prcontribuicao = 0;
  core::Currency vlcontribuicao;
  core::Currency vlkg;
  std::string dsreferencia;
  core::Date dtprazo;
  core::Time hrprazo;
  double pracrescimo = 0;
  std::string bodescontoitem;
  core::Currency vltroco;
  std::string nudiasentrega;
  std::int32_t nurevisao = 0;
  std::string bofreteitem;
  std::int32_t cdorcamentomobile = 0;
  std::string boentregue;
  std::int32_t nudiasgarantia = 0;
  std::int32_t nudiasexecucao = 0;

  TorcamentoTPagList orcamentotpag;
  TStOrcamento storcamento;
  TitorcamentoList itorcamento;
  TTPOrcamento tporcamento;
  TOrcamentoEntrega orcamentoentrega;
  masterdata::TCliente& cliente();
  masterdata::TCondpagto& condpagto();

  // Loads the type of `cdtporcamento`; false when there is none.
  bool LerTipo();
  bool LerTipo(platform::db::Transaction& tr);
  // The header, its items and its payment rows as stored.
  bool Ler(std::int32_t codigo);

  // The totals from the loaded items, type and payment rows; the company's
  // regime read from the session, or given.
  void Calcular();
  void Calcular(bool simplesNacional);
  // Items given status 4 or 1, the header's status derived, all written in
  // one transaction; false (nothing written) when no item changes.
  bool DeclinarItem(TitorcamentoList& itens);
  bool ReabrirItem(TitorcamentoList& itens);
  // A new ICMS rate on the given items, repriced when the type says so;
  // false (nothing written) when no item changes. This and the two above
  // read the header again, the items only when the quotation holds none of
  // its own (those it holds are taken as they stand in the database).
  bool AlterarAlicms(TitorcamentoList& itens, double alicms);
  // The steps of AlterarAlicms before its write: the items repriced, the
  // header and its items reloaded or taken as held (`lidos` gets them as read) with the given
  // ones in place, the totals computed. False when nothing changed.
  bool RecalcularAlicms(TitorcamentoList& itens, double alicms, TitorcamentoList& lidos);
  // The write of AlterarAlicms and of the item status changes, in one
  // transaction: the header, every item and payment row as held now, the
  // given items that are not in the quotation's list as well. The items set
  // only the columns that differ from `lidos` (the items as read).
  void GravarAlteracoes(const TitorcamentoList& alterados, const TitorcamentoList& lidos);
  // The header stamped and written in `tr`: only the columns that differ from
  // the header as the steps above last read it, the whole row when they have
  // not read it (a column another workstation changed meanwhile and this
  // one did not is left as it is).
  void GravarCabecalho(platform::db::Transaction& tr, core::DateTime agora);
  // Keeps the header as it stands (just read) for GravarCabecalho.
  void GuardarCabecalhoLido();
  // The status after invoicing: 2 while quantity remains, 99 when all is invoiced.
  void AtualizarStatus();
  // The same written in the caller's transaction.
  void AtualizarStatus(platform::db::Transaction& tr);
  // Raises the revision number when the type asks and the person confirms.
  bool GerarNumeroRevisao();
  // The contact's e-mail address, else the customer's.
  void ObterEmail(std::string& email);
  // The payment rows cover the total (when the type asks for them).
  bool CheckTpag();
  bool consistirDataPrevisao() const;

  // Class operations: each loads and saves the quotation, in one transaction.
  static void ItemExcluir(std::int32_t cdorcamento, std::int32_t cditorcamento);
  static void Recalcular(std::int32_t cdorcamento);
  static bool RecalcularDetalhamento(std::int32_t cdorcamento);

  // The company's regime (empresa.cdtpregime) and tax-regime code.
  static std::int32_t regimeEmpresa();
  static std::string regimeTributarioEmpresa();

 private:
  bool AlterarStatusItem(TitorcamentoList& itens, std::int32_t cdstitorcamento);

  std::unique_ptr<masterdata::TCliente> cliente_;
  std::unique_ptr<masterdata::TCondpagto> condpagto_;
  std::unique_ptr<TOrcamento> cabecalhoLido_;
};

// The markup settings of an item of the type: its product's service flag, the
// type's switches and the company's regime settings (read in a read-only
// transaction of its own or in the caller's).
MarkupOpcoes opcoesMarkup(const TTPOrcamento& tipo, std::int32_t cdproduto);
MarkupOpcoes opcoesMarkup(platform::db::Transaction& tr, const TTPOrcamento& tipo, std::int32_t cdproduto);

// Quotations in bulk: invoicing refreshes their statuses, importers insert them.
class TorcamentoList : public stock::TListaEstoque<TOrcamento> {
 public:
  using stock::TListaEstoque<TOrcamento>::Ler;
  bool Ler(const std::string& sqlwhere) { return TListaEstoque<TOrcamento>::Ler(sqlwhere, "", false); }
  bool Select(const std::string& sql) { return LerSql(sql); }
  // Runs the SELECT of item rows once and gives each quotation its own.
  bool LerItems(const std::string& sql);
  // Appends a quotation holding only the code when none has it; true when it was there.
  bool AdicionarCodigoSenaoExistir(std::int32_t cdorcamento);
  // -1 for 0 or a code that does not exist; otherwise its position (loaded when new).
  int AdicionarSeNaoExistir(std::int32_t cdorcamento);
  // Reloads each quotation and gives it its status after invoicing.
  void AtualizarStatus();
  // The same in the caller's transaction: the invoice's, whose invoiced
  // quantities it reads before they are committed.
  void AtualizarStatus(platform::db::Transaction& tr);
  int Indice(std::int32_t cdorcamento) const { return indiceDe(&TOrcamento::cdorcamento, cdorcamento); }
  int IndiceCliente(std::int64_t cdcliente) const { return indiceDe(&TOrcamento::cdcliente, cdcliente); }
  bool Existeorcamento(std::int64_t cdcliente, std::int32_t cdtporcamento) const;
  bool ExisteClienteProduto(std::int64_t cdcliente, std::int32_t cdproduto) const;
  bool InserirRegistro();
  // Every quotation inserted in the caller's transaction, stamped `agora`.
  bool InserirRegistro(platform::db::Transaction& tr, core::DateTime agora);
  // The INSERTs of every quotation and its loaded items, added to the script.
  void GerarSQLInsert(persistence::TCmdSQLList& script);
};

}  // namespace orvane::sales
