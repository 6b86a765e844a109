#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// One supplier's quote for one item (key: item and supplier).
class TItPedidoMaterialFornecedor : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItPedidoMaterialFornecedor)
 public:
  std::int32_t cditpedidomaterial = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdtpaprovacaocotacao = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  std::string bovencedor;
  double qtitem = 0;
  core::Date dtpreventrega;
  double alicms = 0;
  double alipi = 0;
  core::Currency vlfrete;
  core::Currency vlicmsdifaliquota;
  core::Currency vldesconto;
  core::Currency vlfinal;
  std::string borecuperaicms;
  std::string borecuperaipi;
  double alicmsdifaliquota = 0;
  core::Currency vlreal;
  core::Currency vlicms;
  core::Currency vlipi;
  core::Currency vlicmssubtrib;

  // The row's values from its quantity, price, rates, freight and discount
  // (DIFAL and ST values are kept as they are).
  void Calcular();
  // A row for a copied quotation: prices, taxes and quantity 0, flags "N";
  // the keys stay.
  void Zerar();
};

class TItPedidoMaterialFornecedorList : public persistence::TRecordList<TItPedidoMaterialFornecedor> {
 public:
  // The unit price the product was bought for in this item: the first
  // winner's, or the lowest of every row when none wins or the winner's is 0
  // (0 for no rows).
  core::Currency VlVencedor() const;
};

// The material-order type: the e-mail event of the quotation, what the form
// shows and requires, and the decimal places of unit prices.
class TTpPedidoMaterial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpPedidoMaterial)
 public:
  std::int32_t cdtppedidomaterial = 0;
  std::int32_t cdeventoemail = 0;
  std::string nmtppedidomaterial;
  core::Currency vllimite;
  std::int32_t qtfornecedor = 0;
  std::string bofornecedorexclusivo, boaplicacaodigitar;
  std::string dsmensagem;
  std::string boqtitem, bofinalidade, botpfornecedor, bocomprador, bovendedor, bocntcustoobrigatorio, boitemqtpeca,
      boordproducao, boemergencia, bojustificarmudancastatus, boordcompraaprovada, boplconta, boorcamento,
      boqtpecaobrigatoriodimensional;
  std::int32_t nucasadecimalvlunitario = 0;

  // The display format of unit prices: "R$ ,0." and as many zeros as the
  // decimal places, then ";-R$ ,0." and the same zeros.
  std::string nucasadecimal() const;
};

// A product asked for in a purchase quotation.
class TItPedidoMaterial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItPedidoMaterial)
 public:
  std::int32_t cditpedidomaterial = 0;
  std::int32_t cditordproducaomaterial = 0;
  std::int32_t cdpedidomaterial = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdsolicitacao = 0;
  std::int32_t cditsolicitacao = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdorcamento = 0;
  std::string cddigitado;
  double qtsolicitada = 0;
  double qtestoque = 0;
  double qtatendida = 0;
  double qtpeca = 0;
  double qtpesounitario = 0;
  std::string dsformula;
  std::string dsobservacao;
  std::string bocertificado;
  std::string nucntcusto;
  std::string nuplconta;
  core::Currency vlultimacotacao;
  core::Currency vlorcamento;

  // Not a column: the item's quote rows.
  TItPedidoMaterialFornecedorList itpedidomaterialfornecedor;
};

class TitpedidomaterialList : public persistence::TRecordList<TItPedidoMaterial> {
 public:
  // The position of the item of the product; -1 when none.
  int IndiceProduto(std::int32_t cdproduto) const;
  // Inserts every item within the transaction.
  void Inserir(platform::db::Transaction& tr, core::DateTime agora);
  // The distinct non-zero requests of the items, one a line, in first-seen order.
  std::string ListaCdsolicitacao() const;
  // Some item, and every item with a quantity above 0.
  bool QuantidadePreenchida() const;
  // The INSERT of each item followed by those of its quote rows, added to the script.
  void SQLInsert(persistence::TCmdSQLList& script);
  // The material order of the first item of the session's company whose
  // column holds the code; 0 when none (the request form finds a request's
  // quotation with "cdsolicitacao").
  static std::int32_t existe_cotacao(const std::string& coluna, std::int64_t codigo);
  static std::int32_t getcdpedidomaterial(const std::string& coluna, std::int64_t codigo) {
    return existe_cotacao(coluna, codigo);
  }
};

// A supplier asked for a price; cdordcompra is the purchase order generated
// for it, 0 until then.
class TPedidoMaterialFornecedor : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPedidoMaterialFornecedor)
 public:
  std::int32_t cdpedidomaterialfornecedor = 0;
  std::int32_t cdpedidomaterial = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdordcompra = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cditcontfornecedor = 0;
  std::int32_t cdclfornecedor = 0;
  std::int32_t nucotacao = 0;
  core::Date dtcotacao;
  core::Date dtprventrega;
  std::string nmitcontfornecedor;

  // No purchase order, payment terms or delivery forecast (a copied quotation).
  void Zerar();
};

class TPedidoMaterialFornecedorList : public persistence::TRecordList<TPedidoMaterialFornecedor> {
 public:
  int IndiceFornecedor(std::int64_t cdfornecedor) const;
  // The INSERT of every row, added to the script.
  void SQLInsert(persistence::TCmdSQLList& script);
};

// Material-order statuses, shared by every company.
class TStPedidoMaterial : public persistence::TPersistentObject {
  ORVANE_RECORD(TStPedidoMaterial)
 public:
  std::int32_t cdstpedidomaterial = 0;
  std::string nmstpedidomaterial;
  std::string bonovo, boalterar, boexcluir;
  std::int32_t nucor = 0;
};

class TstpedidomaterialList : public persistence::TRecordList<TStPedidoMaterial> {};

// One status change of a material order.
class THStPedidoMaterial : public persistence::TPersistentObject {
  ORVANE_RECORD(THStPedidoMaterial)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdhstpedidomaterial = 0;
  std::int32_t cdpedidomaterial = 0;
  std::int32_t cdstpedidomaterial = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  core::DateTime tshistorico;
  std::string dsjustificativa;
};

// The last purchase of an item's product.
class TItPedidoMaterialUltimaCompra : public persistence::TPersistentObject {
  ORVANE_RECORD(TItPedidoMaterialUltimaCompra)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cditpedidomaterialultimacompra = 0;
  std::int32_t cditpedidomaterial = 0;
  std::int32_t cdproduto = 0;
  core::Currency vlunitario;
  core::Date dtemissao;
  std::string nmfornecedor;
  std::string nufone1;
  std::int32_t nuentrada = 0;
  std::string nmcontato;
};

// A purchase quotation (material order, shown as "Cotação"): the products to
// buy, the suppliers asked, and the type and status (1 open, 2 every winner
// has its purchase order, 7 approved).
class TPedidoMaterial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPedidoMaterial)
 public:
  std::int32_t cdpedidomaterial = 0;
  std::int32_t cdtppedidomaterial = 0;
  std::int32_t cdstpedidomaterial = 0;
  std::int32_t cdfuncionariosolicitante = 0;
  std::int32_t cdtpaplicacao = 0;
  std::int32_t cdfinalidadeordcompra = 0;
  std::int32_t cdtpfornecedor = 0;
  std::int32_t cdfuncionariocomprador = 0;
  std::int32_t cdorcamento = 0;
  core::Date dtemissao;
  core::Date dtemprego;
  core::Currency vltotal;
  std::string dsobservacao;
  std::string dsaplicacao;
  std::string boexclusivo;
  std::string bosemcotacao;
  std::string dsobservacaointerna;
  std::int32_t cdusuarioaprovador = 0;

  // Not columns: the type and status records, the items and the supplier rows.
  TTpPedidoMaterial tppedidomaterial;
  TStPedidoMaterial stpedidomaterial;
  TitpedidomaterialList ItPedidoMaterial;
  TPedidoMaterialFornecedorList PedidoMaterialFornecedor;
};

class TModelItPedidoMaterial {
 public:
  // The winning supplier's unit price in the product's newest purchase-
  // quotation item that has a winner (the lowest quote when the winner's
  // price is 0); 0 when the product never won a quotation.
  static core::Currency VlUltimaCotacao(std::int32_t cdproduto, std::int64_t cdempresa);
};

void registerPurchaseQuotationRecords();

}  // namespace orvane::purchasing
