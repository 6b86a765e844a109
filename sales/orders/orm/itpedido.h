#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/registro.h"
#include "sales/orders/orm/stpedido.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {
class TProduto;
}

namespace orvane::sales {

// One item of a sales order: a quantity of a product at a unit price, with
// its share of the order's freight, surcharge and discount, its IPI, ICMS,
// ICMS substitution and commission. Status 1 open, 2 settled, 4 cancelled
// (3 counts as open); `qtatendida` is what invoicing has served.
class TITPedido : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TITPedido)
 public:
  TITPedido();
  TITPedido(const TITPedido& o);
  TITPedido& operator=(const TITPedido& o);
  ~TITPedido() override;

  std::int32_t cditpedido = 0;
  std::int32_t cdpedido = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdstitpedido = 0;
  std::int32_t cdtpgradevalor = 0;
  std::int32_t cditorcamento = 0;
  std::int32_t cdtprevisaocomercial = 0;
  std::int32_t cdtpitpedido = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdtpitordcompra = 0;
  std::int32_t cdtpcomissao = 0;
  std::int32_t cdunidade = 0;
  std::int32_t cdusuariodesconto = 0;
  std::int32_t cdcomputadordesconto = 0;
  std::int32_t cditlote = 0;
  double qtitem = 0;
  core::Currency vlunitario;
  double qtatendida = 0;
  std::string cddigitado;
  std::string nuplconta;
  std::string nucntcusto;
  core::Currency vltotal;
  core::Currency vlipi;
  core::Currency vlbaseipi;
  double alipi = 0;
  core::Currency vltotalcipi;
  core::Date dtprventrega;
  double qtlargura = 0;
  double qtaltura = 0;
  double qtcomprimento = 0;
  std::string dsformula;
  core::Currency vlquilo;
  std::string dsdesenho;
  double almva = 0;
  core::Currency vlicmssubtrib;
  core::Currency vlfrete;
  core::Currency vldesconto;
  double alicms = 0;
  double alicmsred = 0;
  double alicmssubtrib = 0;
  std::string nucotacao;
  std::string nuitem;
  core::Currency vlbaseicms;
  core::Currency vlicms;
  double qtpeca = 0;
  std::string dsobservacao;
  double aliss = 0;
  core::Currency vliss;
  std::string boipibcicms;
  std::int32_t nuitpedido = 0;
  double prdesconto = 0;
  double qtconferencia = 0;
  core::Date dtrevisao;
  std::int32_t nurevisao = 0;
  core::Currency vlacrescimo;
  core::Date dtemissao;
  double qtpecaatendida = 0;
  std::string dsobservacaointerna;
  std::string dsitpedido;
  double prcomissao = 0;
  core::Currency vlcomissao;
  core::Currency vlbasecomissao;
  std::string bocomissao;
  double pracrescimo = 0;
  double psbruto = 0;
  double psliquido = 0;
  double qtmetrocubico = 0;
  std::int32_t nucor = 0;
  double qtumidade = 0;
  std::string hmf;
  double prdescontomaximo = 0;
  core::DateTime tsdesconto;
  double prdescontoaprovado = 0;
  double qtpeso = 0;
  double pfcpst = 0;
  std::int32_t cditpedidoapp = 0;
  std::int32_t cdpedidoapp = 0;
  double qtcancelado = 0;
  core::Currency vfcpst;
  std::string nulote;

  TitlotepedidoList itlotepedido;
  // The item's product, loaded on demand (produtoCarregado).
  stock::TProduto& produto();
  // The product loaded when it is another than the item's.
  stock::TProduto& produtoCarregado();

  bool cancelado() const { return cdstitpedido == 4; }
  bool liquidado() const { return cdstitpedido == 2; }

  // vltotal := qtitem × vlunitario.
  void CalcularValores();
  void CalcularIPI();
  // `simplesNacional`: the company is under the simplified regime (no ICMS
  // amount, the base stays).
  void CalcularICMS(bool simplesNacional);
  void CalcularICMSSubTrib();
  void CalcularComissao(const std::string& bodescontocomissao);
  void ZerarComissao();
  // With the product's ICMS situation "00", its rate and the ICMS amount.
  void ConfigurarItPedidoProduto();
  // A discount above the item's maximum not yet approved at that rate.
  bool aprovarDesconto() const;
  bool Sedescontomaximoaprovado() const { return aprovarDesconto(); }
  bool SeRegistrarDesconto() const;
  bool ItemAberto() const;
  bool itemparcial() const;
  // For kind "S", a product whose type keeps stock must have the quantity.
  void check_estoque_produto(const std::string& tipo);
  // The production orders of the item, of the production-order type: none
  // when one was made for the item already (0); else one per unit when the
  // product is made one unit at a time (`cdtpqtitemordproducao` 2), the last
  // taking what remains (2.5 units: 1, 1 and 0.5), or one for the whole
  // quantity. The code of the last order made. Defined with the order rules
  // (sales/orders/model/producao.cpp), which reach the production orders.
  std::int32_t GerarOrdemProducao(std::int32_t cdtpordproducao);

 private:
  std::unique_ptr<stock::TProduto> produto_;
};

// The answer of the approver of a discount above an item's maximum.
struct AprovacaoDesconto {
  bool aprovado = false;
  std::int32_t cdusuario = 0;   // the user who signed
  std::string recusa;           // a refusal of its own; empty: the item's maximum is named
};
// Asked once per apportioning with the first item that needs it and the rate.
using AprovadorDesconto = std::function<AprovacaoDesconto(const TITPedido& item, double prdesconto)>;
// The program installs the signature dialog with the approval rule
// (sales/orders/model/aprovacao.h); without one every such discount is refused.
void setAprovadorDesconto(AprovadorDesconto aprovador);

class TITPedidoList : public stock::TListaEstoque<TITPedido> {
 public:
  using stock::TListaEstoque<TITPedido>::Ler;

  TITPedido* New();
  // New, coded from the generator and marked for insertion.
  TITPedido* Insert(std::int32_t cdpedido);
  bool Ler(std::int32_t cdpedido);

  void InserirDireto();
  int Indice(std::int32_t cdproduto, std::int32_t cdtpgradevalor) const;
  bool ExisteProduto(std::int32_t cdproduto) const;
  bool cntcustopreenchido() const;
  bool plcontapreenchido() const;
  bool TodosComStatusCanceladoLiquidado() const;
  bool TodosSemEstoque(bool bocheck);
  bool CheckQtitemQtAtendida() const;
  // One line per item whose open quantity exceeds its product's shipping availability.
  void CheckQtdDisponivel(std::string& msg);

  // Sums over the items that are not cancelled.
  core::Currency VlTotal() const;
  core::Currency VlDesconto() const;
  core::Currency VlAcrescimo() const;
  core::Currency VlFrete() const;
  core::Currency VlIPI() const;
  core::Currency VlTotalCIPI() const;
  core::Currency Vlicmssubtrib() const;
  core::Currency Vlicms() const;
  core::Currency vfcpst() const;
  core::Currency VlComissao() const;
  double Qtitem() const;
  double QtAtendida() const;
  double PsBruto() const;
  double PsLiquido() const;
  double QtMetroCubico() const;
  // Quantity of the cancelled items.
  double QtCancelada() const;

  void CalcularIPI();
  void CalcularICMS(bool simplesNacional);
  void CalcularICMSSubTrib();
  void CalcularComissao(const std::string& bodescontocomissao);
  void ZerarComissao();
  void ZerarVlTotalUnitario();

  // Apportioning of the header amounts over the items that are not
  // cancelled; the remainder goes to the last item that is not cancelled.
  void RatearFrete(core::Currency vlfrete, core::Currency vltotal);
  void RatearAcrescimo(core::Currency vltotal, core::Currency vlacrescimo);
  // Raises "Não foi possível ratear o desconto." when nothing could take a
  // share; an item above its maximum rate needs the approver (asked once).
  void RatearPRDesconto(core::Currency vldesconto, double prdesconto, const std::string& bodescontoitem);

 private:
  template <class F>
  core::Currency somaMoeda(F f) const;
  template <class F>
  double somaQt(F f) const;
  // The last item that is not cancelled; null when none.
  TITPedido* ultimoAtivo();
};

}  // namespace orvane::sales
