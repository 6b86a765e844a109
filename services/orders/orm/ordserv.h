#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::services {

// The service-order records: the order (`ordserv`), the job done for a
// customer or a supplier, with its product and service items (`itordserv`)
// and its type (`tpordserv`). Only the columns the invoices made of an order
// and the generate-invoice dialog use are here so far; the service-order
// screens add the rest.

class TTPOrdserv : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTPOrdserv)
 public:
  std::int32_t cdtpordserv = 0;
  std::string nmtpordserv;
  std::string tpforncliente;      // "C" orders for customers, "F" for suppliers
  std::string bopessoa;           // the order names its customer or supplier
  std::string boentrada;          // entry check-list
  std::string bosaida;            // exit check-list
  std::string boobservacaosaida;  // the invoice takes the order's remark
  std::string boativar;

  // "Cliente" for "C", "Fornecedor" for "F", empty otherwise.
  std::string DescricaoPessoa() const;
};

class TItOrdserv : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrdserv)
 public:
  std::int32_t cditordserv = 0;
  std::int32_t cdordserv = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdunidade = 0;
  std::string cddigitado;
  std::string nmitordserv;
  std::string dsobservacao;
  double qtitem = 0;
  core::Currency vlunitario;
  double prdesconto = 0;
  core::Currency vldesconto;
  core::Currency vltotal;  // quantity × unit value, before the discount
  double alicms = 0;
  core::Currency vlicms;
  double alipi = 0;
  core::Currency vlipi;
};

class TitordservList : public persistence::TRecordList<TItOrdserv> {
 public:
  // Every item of the order, in code order; whether any was read.
  bool Ler(std::int32_t cdordserv);
  using persistence::TRecordList<TItOrdserv>::Ler;
};

class TOrdServ : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdServ)
 public:
  std::int32_t cdordserv = 0;
  std::int32_t nuordserv = 0;
  std::int32_t cdtpordserv = 0;
  std::int32_t cdstordserv = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdfuncionariovendedor = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  std::string cdtpfrete;
  std::int32_t cdsaida = 0;  // the invoice made from the order, cleared when it is cancelled
  core::Date dtentrada;
  std::string dsobservacao;
  std::string boitemdesconto;  // "S": the discounts are typed per item
  double prdesconto = 0;
  core::Currency vldesconto;
  core::Currency vlproduto;
  core::Currency vlservico;
  core::Currency vltotal;

  // Not columns: the items (loaded by the caller) and the type.
  TitordservList itordserv;
  TTPOrdserv tpordserv;
};

// Registers the service-order records with the record registry.
void registerServiceOrderRecords();

}  // namespace orvane::services
