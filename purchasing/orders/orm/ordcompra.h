#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"
#include "purchasing/orders/orm/tpordcompra.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// A purchase-order item: product, quantity ordered and received, pieces, unit
// value, taxes, its share of the header's discount, freight, insurance and other
// expenses, the documents it came from and the lot and weighing columns.
class TITordcompra : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TITordcompra)
 public:
  std::int32_t cditordcompra = 0;
  std::int32_t cdordcompra = 0;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::int32_t cdproduto = 0;
  std::string cddigitado;
  std::int32_t cdtpaplicacao = 0;
  std::int32_t cditpedido = 0;
  std::int32_t cdpedido = 0;
  std::string nupedido;
  std::int32_t cdordproducao = 0;
  std::int32_t cditordproducaomaterial = 0;
  std::int32_t cditordproducaofrete = 0;
  std::int32_t cditordproducaocusto = 0;
  std::int32_t cdorcamento = 0;
  std::int32_t cdtpitordcompra = 0;
  std::int32_t cdstitordcompra = 1;
  std::int32_t cdrequisicao = 0;
  std::int32_t cditrequisicao = 0;
  std::int32_t cdsolicitacao = 0;
  std::int32_t cditsolicitacao = 0;
  std::int32_t cditpedidomaterial = 0;
  std::int32_t cdfuncionario = 0;
  double qtitem = 0;
  double qtatendida = 0;
  double qtpeca = 0;
  core::Currency vlpeca;
  double qtpesounitario = 0;
  double vlunitario = 0;
  core::Currency vltotal;
  double alicms = 0;
  core::Currency vlicms;
  double alicmsred = 0;
  double alipi = 0;
  core::Currency vlipi;
  std::string boipibcicms;
  core::Currency vldesconto;
  core::Currency vlfrete;
  core::Currency vlseguro;
  core::Currency vloutdespesa;
  core::Currency vlicmssubtrib;
  core::Date dtpreventrega;
  std::string dsformula;
  std::string dsobservacao;
  std::string bocertificado;
  std::int32_t nuitordcompra = 0;
  std::int32_t nusequencia = 0;
  std::string borateio;
  std::int32_t nunf = 0;
  std::string nucr;
  std::int32_t cdcertificacao = 0;
  double psbruto = 0;
  double pstara = 0;
  double qtumidade = 0;
  double qtumidadecorrigida = 0;
  double nucor = 0;
  double nucorcorrigida = 0;
  std::string nulote;
  double qthmf = 0;
  double qtglifosato = 0;
  double qtcarbono = 0;
  std::string nuetiquetarevisada;
  std::int32_t cdtpflorada = 0;
  std::int32_t cdtpitordcompraestado = 0;
  std::int32_t cdtpestadomel = 0;
  std::int32_t cdtppreestufa = 0;

  // Pieces times unit weight give the quantity (and the piece value the unit
  // value); then the item value, the piece value, ICMS and IPI. A negative
  // quantity raises "Quantidade do item não pode ser negativo.".
  void Calcular();
  // What is still to be received. The received quantity is a running sum of
  // receipt quantities kept as a real, so a residue below a millionth is
  // nothing: ten receipts of 0.1 receive an item of 1 in full.
  double qtareceber() const;
  bool recebido() const { return qtareceber() == 0; }
  bool algoRecebido() const { return qtatendida > 1e-6; }
  // Deletes the item of that code at once when it exists.
  static void DeleteDireto(std::int32_t cditordcompra);
};

class TItOrdCompraList : public persistence::TRecordList<TITordcompra> {
 public:
  void Calcular();
  // Sum of the quantities; with "S" only items with a unit value count.
  double qtitem(const std::string& boqtitemvlunitario = "N") const;
  core::Currency vltotal() const;
  core::Currency vldesconto() const;
  core::Currency vlfrete() const;
  core::Currency vlicmssubtrib() const;
  core::Currency vlipi() const;
  core::Currency vloutdespesa() const;
  core::Currency vlseguro() const;
  // Items less discount, plus ICMS substitution, freight and IPI.
  core::Currency vlbruto() const;
  void zerarfrete();
  void ExcluirItem(std::int32_t cditordcompra);
  void ExcluirItensJaAtendidos();
  int indice(std::int32_t cditordcompra) const;
  // The distinct non-zero codes, one a line, in first-seen order.
  std::string ListaCdRequisicao() const;
  std::string Listacditsolicitacao() const;
  std::string ListaCdOrdproducao() const;
  bool AlgumItemComDesconto() const;
  bool AlgumUmidadeZerada() const;
  bool AlgumValorUnitarioZerado() const;
  bool AlgumaCorVazio() const;
  bool CntCustoNaoPreenchido() const;
  bool CentroCustoPreenchido() const;
  bool PlanoContasPreenchido() const;
  // Gives each item without a code a new one and inserts every item in `tr`.
  void Inserir(platform::db::Transaction& tr);
  // The gross value (vlbruto) of the stored items of the production order of
  // the session's company, less their IPI with "S".
  static core::Currency ValorOrdCompra(std::int32_t cdordproducao, const std::string& bosemipi);
  // True when every stored item of the order has its supplier rating row.
  static bool TodosItensAvaliados(std::int32_t cdordcompra);
  static bool TodosItensAvaliados(platform::db::Transaction& tr, std::int32_t cdordcompra);
};
// The name the invoicing callers use.
using TitordcompraList = TItOrdCompraList;

// An approval given to an order; bofinanceiro "S" for a finance approval.
class TOrdcompraAprovacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdcompraAprovacao)
 public:
  std::int32_t cdordcompraaprovacao = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdordcompra = 0;
  std::string boaprovado;
  std::string dsobservacao;
  std::string bofinanceiro;
};

class TordcompraaprovacaoList : public persistence::TRecordList<TOrdcompraAprovacao> {
 public:
  bool bofinanceiro() const;
};

// A planned payable of an order: one instalment of its payment terms.
class TOrdCompraAutpagto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdCompraAutpagto)
 public:
  std::int32_t cdordcompraautpagto = 0;
  std::int32_t cdordcompra = 0;
  core::Currency vlordcompraautpagto;
  core::Date dtprorrogacao;
  core::Date dtemissao;
  core::Currency vlsaldo;
};

class TordcompraautpagtoList : public persistence::TRecordList<TOrdCompraAutpagto> {
 public:
  core::Currency vlordcompraautpagto() const;
  // Gives each instalment without a code a new one and inserts every one in `tr`.
  void Inserir(platform::db::Transaction& tr);
};

// One status an order entered; the audit columns tell who and when.
class THstordcompra : public persistence::TRegistroOrvane {
  ORVANE_RECORD(THstordcompra)
 public:
  std::int32_t cdhstordcompra = 0;
  std::int32_t cdordcompra = 0;
  std::int32_t cdstordcompra = 0;
  std::string dsjustificativa;
};

// A purchase order: one supplier, its terms, freight, approvals and totals,
// with its items, planned payables and approvals. Status codes: 1 open, 2
// fulfilled, 3 partly received, 4 supplier rated, 5 approved, 6 declined.
class TOrdCompra : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdCompra)
 public:
  std::int32_t cdordcompra = 0;
  std::int32_t cdstordcompra = 0;
  std::int32_t cdpedidomaterial = 0;
  std::int64_t cdfornecedortransportadora = 0;
  std::int32_t cdtpordcompra = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdfuncionariosolicitante = 0;
  std::int32_t cdfuncionarioaprovacao = 0;
  std::int32_t cdfuncionariofinanceiro = 0;
  std::string cdtpfrete;
  std::int32_t cdfuncionariocontato = 0;
  std::int32_t cdtpaplicacao = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdfinalidadeordcompra = 0;
  std::int32_t cdtpfornecedor = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdtpipi = 0;
  std::int32_t cditcontfornecedor = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdcomputadoraprovacao = 0;
  std::int32_t cdcomputadorfinanceiro = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdtpag = 0;
  std::int64_t cdtransportadorafornecedor = 0;
  core::Date dtemissao;
  core::Date dtentrega;
  std::int32_t nudias = 0;
  std::string nusolicitacao;
  core::Currency vltotal;
  std::string prentrega;
  double alipi = 0;
  double alicms = 0;
  std::string dsobservacao;
  core::Currency vlfrete;
  std::string dsaplicacao;
  std::string dslocal;
  std::string dssolicitante;
  core::Currency vldesconto;
  core::Date dtfechamento;
  core::Currency vlicmssubtrib;
  std::string bocertificado;
  double psfrete = 0;
  std::string bofinanceiro;
  std::string bocontrolerecebimento;
  std::string bofreteitem;
  std::string bodescontoitem;
  std::string nucntcusto;
  core::DateTime tsaprovacao;
  core::DateTime tsaprovacaofinanceiro;
  std::string nulote;
  std::string nuplconta;
  double qtitem = 0;
  std::int32_t nurevisao = 0;
  core::Currency vlseguro;
  core::Currency vloutdespesa;
  std::string booutdespesaitem;
  std::string boseguroitem;

  // Not columns: the items, payables, approvals and the type (loaded by its
  // code when an operation needs it).
  TItOrdCompraList ItOrdCompra;
  TordcompraautpagtoList OrdCompraAutpagto;
  TordcompraaprovacaoList ordcompraaprovacao;
  TTpOrdCompra tpordcompra;

  // Recomputes the items, then freight, discount, other expenses and
  // insurance (typed per item or apportioned from the header), the total and
  // the header quantity.
  void gravartotais();
  // The header amount spread over the items by quantity; the last item takes
  // the remainder so the shares add up to the amount. Items whose quantities
  // add up to 0 cannot take a share of an amount other than 0.
  void DistribuicaoDescontoItem();
  void DistribuicaoFreteItem();
  void DistribuicaoseguroItem();
  void DistribuicaooutdespesaItem();
  // 3 when some item was received, else 1.
  std::int32_t statusAtendimento() const;
  bool ordcompraNaoAtendidoCompletamente() const;
  // Raises unless the order is open.
  void VerificarSePodeAprovar() const;
  // The type of the order, read when it is not the one in memory.
  TTpOrdCompra& tipo();

  // Rebuilds the planned payables from the payment terms: issue date the
  // delivery date, one entry per instalment (none without terms, without
  // total or for terms without instalment rows). Nothing is written.
  void gerarparcelas();
  // Inserts the header and every item in one transaction (payables and
  // approvals are not written); a failure writes nothing.
  bool salvar();
  // The header, its items and its planned payables, in the caller's transaction.
  void Inserir(platform::db::Transaction& tr);
  // True when the type needs no approval or a manager or finance approval is
  // given; otherwise raises "Ordem de compra não está aprovada pelo Gestor ou
  // pelo Financeiro.". With the watermark form an unapproved order of a type
  // that prints with a watermark answers true.
  bool EstaAprovada();
  bool EstaAprovadaOuMarcaDagua();
  // Raises "Ordem de compra <n> não está aprovada." when the order's type
  // receives only approved orders and the order is neither approved (5) nor
  // partly received (3); an order not found passes.
  static void AprovadaParaCompra(std::int32_t cdordcompra);
  // Writes the order's code into the quotation's supplier row of its supplier.
  void AtualizarPedidoMaterialFornecedor(platform::db::Transaction& tr);
  // Raises the revision number by one and updates the row.
  void GerarNumeroRevisao();
  // The e-mail of the supplier's contact person; when that is empty, the
  // supplier's own.
  std::string ObterEmail() const;
};

class TordcompraList : public persistence::TRecordList<TOrdCompra> {
 public:
  // Recomputes the quantity on order (qtordcompra) of every product of the
  // company from its open and partly received orders (what is not yet
  // received, never below 0 per item), in one transaction.
  static void Ajustarqtordcompra(std::int64_t cdempresa);
};

// The differences one save from the form made to an order (JSON text).
class Tordcomprarevisao : public persistence::TPersistentObject {
  ORVANE_RECORD(Tordcomprarevisao)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdordcomprarevisao = 0;
  std::int32_t cdordcompra = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  core::DateTime tsrevisao;
  std::int32_t nurevisao = 0;
  std::string dsrevisao;
};

void registerPurchaseOrderRecords();

}  // namespace orvane::purchasing
