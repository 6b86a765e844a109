#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/registro.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/stpedido.h"
#include "stock/products/orm/lista.h"

namespace orvane::masterdata {
class TCliente;
class TCondpagto;
class TRepresentante;
}  // namespace orvane::masterdata

namespace orvane::sales {

class TListaPreco;

// A payment line of an order: an amount by payment means (1 is cash) and due date.
class TPedidoTPag : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPedidoTPag)
 public:
  std::int32_t cdpedidotpag = 0;
  std::int32_t cdpedido = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdtband = 0;
  core::Currency vlpedidotpag;
  core::Date dtprorrogacao;
};

class TPedidoTPagList : public stock::TListaEstoque<TPedidoTPag> {
 public:
  using stock::TListaEstoque<TPedidoTPag>::Ler;
  bool Ler(std::int32_t cdpedido) { return LerMestre("cdpedido", cdpedido); }
  core::Currency vlpedidotpag() const;
  // The amount of the first cash line; 0 without one.
  core::Currency F_vldinheiro() const;
  // The change due on `vltotal`: what the lines pass it by, only with a cash line.
  core::Currency f_vltroco(core::Currency vltotal) const;
};

// The delivery address of an order.
class TPedidoEntrega : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPedidoEntrega)
 public:
  std::int32_t cdpedido = 0;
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

// A sales order. Its totals come from its items under the flags of its order
// type (`Calcular`, the type loaded in `tppedido`); its payment lines from its
// payment terms. Status 1 open, 2 settled, 3 partial, 4 cancelled, other
// codes the company's own. The owned objects are empty holders: the record
// loads none of them itself.
class TPedido : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPedido)
 public:
  TPedido();
  // A copy carries the columns, status, type, address, items and payment lines.
  TPedido(const TPedido& o);
  TPedido& operator=(const TPedido& o);
  ~TPedido() override;

  std::int32_t cdpedido = 0;
  std::int32_t cdcondpagto = 0;
  std::string cdtpfrete;
  std::int32_t cdrepresentante = 0;
  std::int32_t cdtppedido = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdfuncionario = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdpaciente = 0;
  std::int32_t cdusuariol = 0;
  std::int32_t cdcomputadorl = 0;
  std::int32_t cditcontcliente = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdorcamento = 0;
  std::int32_t cdprofissional = 0;
  std::int32_t cdfaturista = 0;
  std::int32_t cdfaturamento = 0;
  std::int32_t cdprofissionalcoordenador = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdorcamentoatravesde = 0;
  std::int32_t cdtppreco = 0;
  std::int32_t cdtppedidoorigem = 0;
  std::int32_t cdvendedoremissor = 0;
  std::int32_t cdlistapreco = 0;
  std::int32_t cdtpespecie = 0;
  std::int32_t cdtband = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t cdstpedido = 0;
  std::string nupedido;
  core::Date dtemissao;
  std::string nuplconta;
  std::string nucntcusto;
  double prcomissao = 0;
  std::string boconsumidorfinal;
  std::string dshistorico;
  std::string nupedidonuvem;
  core::Date dtfechamento;
  core::Time hremissao;
  core::Date dtprventrega;
  core::Currency vlliquido;
  core::Currency vltotal;
  core::Currency vlbaseipi;
  core::Currency vlipi;
  core::Currency vltotalcipi;
  core::Currency vldesconto;
  double prdesconto = 0;
  double psbruto = 0;
  double psliquido = 0;
  core::Currency vlproduto;
  std::string dsobservacao;
  std::string dsobsinterna;
  std::string nucotacao;
  std::string bocertificado;
  std::int32_t nudias = 0;
  core::Currency vlfrete;
  core::Currency vlicmssubtrib;
  double qtpedido = 0;
  core::Currency vlcomissao;
  core::Currency vlbaseicms;
  core::Currency vlicms;
  core::DateTime tsliberado;
  std::string nmredespacho;
  std::string nmcontato;
  std::string boapto;
  core::Currency vlacrescimo;
  core::Currency vliss;
  std::int32_t cdpedidomobile = 0;
  double pracrescimo = 0;
  double qtmetrocubico = 0;
  std::int32_t qtvolume = 0;
  std::string dsespecie;
  std::string bodescontoitem;
  core::Currency vltroco;
  std::string botpagmanual;
  std::string bofreteitem;
  std::string boacrescimocondpagto;
  std::string bodescontocondpagto;
  std::string boacrescimotpag;
  std::string bodescontotpag;
  std::int32_t cdpedidoapp = 0;
  std::int32_t nupedidoapp = 0;
  std::string nuimei;
  core::Currency vlprodutocdescacres;
  core::Currency vlprodutosdescacres;
  std::string dsobservacaoapp;
  std::string tpdesconto;
  double prjurosdescontocondpagto = 0;
  std::string dsmotivobloqueio;
  std::string dsmotivoliberacao;
  std::int32_t cdusuarioliberacao = 0;
  std::int32_t cdclienteid = 0;
  double prdescontosobredesconto = 0;
  double qtitem = 0;
  double qtatendida = 0;
  double qtcancelada = 0;
  std::string cddigitado;
  std::string nucotacaoorcamento;
  std::string dsendereco;
  std::string dsnumero;
  std::string dscomplemento;
  std::string nmbairro;
  std::string nucxpostal;
  std::string nucep;
  std::string dsreferencia;
  std::string nufax;
  std::string nufone;

  Tstpedido stpedido;
  TTPPedido tppedido;
  TITPedidoList itpedido;
  TPedidoTPagList pedidotpag;
  TPedidoEntrega pedidoentrega;
  TpedidohistoricoList pedidohistorico;
  TpedidodesenhoList pedidodesenho;
  masterdata::TCliente& cliente();
  masterdata::TRepresentante& Representante();
  masterdata::TCondpagto& condpagto();
  TListaPreco& listapreco();

  // A new order from outside the form: server date and time, the session's
  // company, user and workstation, new codes, cash, no freight, status 1.
  void ConfigurarPedido();
  // Prepares an item of this order (company, audit, codes, status 1, no ICMS).
  void ConfigurarItPedido(TITPedido& item);
  // The totals from the items; `simplesNacional` the company's regime.
  void Calcular(bool simplesNacional);
  // The same, the regime read from the session's company.
  void Calcular();
  void CalcularValores();
  // The payment lines from the payment terms (loaded in condpagto), dated
  // from the expected delivery date.
  void gerarparcelas();
  // Refuses payment lines that fall short of the total or pass it by more
  // than the change.
  void CheckTpag() const;
  // Refuses a customer other than the one of a quotation behind an item.
  void ConsistirClienteOrcamento(std::int64_t cdcliente) const;
  bool VisivelQtitem() const;
  bool statusAberto() const { return cdstpedido == 1; }
  bool statusLiquidado() const { return cdstpedido == 2; }
  bool statusParcial() const { return cdstpedido == 3; }
  std::string SQLAtualizarQtAtendida() const;

 private:
  std::unique_ptr<masterdata::TCliente> cliente_;
  std::unique_ptr<masterdata::TRepresentante> representante_;
  std::unique_ptr<masterdata::TCondpagto> condpagto_;
  std::unique_ptr<TListaPreco> listapreco_;
};

// A monthly-fee order to be added to a billing run's orders: the codes
// (taken by the caller), the run, the statuses, the customer, the order type,
// the fee and its date, and the fee product as loaded by the caller.
struct RGerarPedidoMensalidade {
  std::int32_t cdpedidogenerator = 0;
  std::int32_t nupedidogenerator = 0;
  std::int32_t cdfaturamento = 0;
  std::int32_t cdstpedido = 0;
  std::int32_t cditpedidogenerator = 0;
  std::int32_t cdstitpedido = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdtppedidomensalidade = 0;
  core::Currency vlmensalidade;
  core::DateTime tsinclusao;
  core::Date dtf;
  const stock::TProduto* produto = nullptr;
};

// The orders of a list; the status refresh after invoicing is
// AtualizarStatus (defined with the status update, sales/orders/model).
class TPedidoList : public stock::TListaEstoque<TPedido> {
 public:
  using stock::TListaEstoque<TPedido>::Ler;
  bool Ler(const std::string& sqlwhere) { return TListaEstoque<TPedido>::Ler(sqlwhere, "", false); }
  bool Select(const std::string& sql, const platform::db::Params& params = {}) { return LerSql(sql, params); }
  // Loads the item rows of one SELECT and gives each order its own.
  bool LerItems(const std::string& sql, const platform::db::Params& params = {});
  // The orders of a billing run with their items, by customer and order;
  // false when the run has none.
  bool LoadFaturamento(std::int32_t cdfaturamento);
  // Whether an order of the customer holds an item of the product, the items
  // as they are in memory.
  bool ExisteClienteProduto(std::int64_t cdcliente, std::int32_t cdproduto) const;
  // The same, reading first the items of the customer's orders that have none.
  bool pedido_campanha_ja_existe(std::int64_t cdcliente, std::int32_t cdproduto);
  // True when the code is listed; otherwise adds an order holding only the code.
  bool AdicionarCodigoSenaoExistir(std::int32_t cdpedido);
  // Every order and item of the list in status 2, in memory only.
  void AtualizarStatusPedido(std::int32_t cdtppedido = 0);
  // Adds the monthly-fee order with its one item; nothing is written.
  TPedido& GerarPedidoMensalidade(const RGerarPedidoMensalidade& r);
  // The INSERT of each order followed by those of its items.
  void GerarSQLInsert(persistence::TCmdSQLList& script);
  // Inserts every order (not its items), each at once.
  bool InserirRegistro();
  int Indice(std::int32_t cdpedido) const { return indiceDe(&TPedido::cdpedido, cdpedido); }
  int IndiceCliente(std::int64_t cdcliente) const { return indiceDe(&TPedido::cdcliente, cdcliente); }
  int ObterCdPedidoAtivado(std::int64_t cdcliente, std::int32_t cdtppedido) const;
  bool ExistePedido(std::int64_t cdcliente, std::int32_t cdtppedido) const {
    return ObterCdPedidoAtivado(cdcliente, cdtppedido) >= 0;
  }
  int AdicionarSeNaoExistir(std::int32_t cdpedido);
  TPedido& AdicionarSeNaoExistirPedido(std::int32_t cdpedido);
  void AtualizarStatus();
};

}  // namespace orvane::sales
