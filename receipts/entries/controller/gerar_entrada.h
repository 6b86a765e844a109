#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/datetime.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "receipts/entries/orm/entrada.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::receipts {

// The rules of "Gerar Compra" for a purchase order, without widgets: the
// order's items still to be delivered as rows to tick, the CFOP the entry
// type proposes for the order's supplier and its check against the
// supplier's state, the document data required and the access key checked
// against the issuer, the issue date, model, series and number; "OK" puts
// the data into the receipt (`fentrada`) and keeps in the order only the
// ticked items with the quantities typed. Every refusal raises a
// core::ValidationError whose field names the control to focus.
class TControllerGerarEntrada {
 public:
  TControllerGerarEntrada();
  ~TControllerGerarEntrada();
  TControllerGerarEntrada(const TControllerGerarEntrada&) = delete;
  TControllerGerarEntrada& operator=(const TControllerGerarEntrada&) = delete;

  purchasing::TOrdCompra fordcompra;
  TEntrada fentrada;
  // One row per item still to deliver: boativar ("S" ticked), cddigitado,
  // nmproduto, qtitem (what is left, editable), cditordcompra, cdproduto.
  platform::db::Dataset& mtb() { return *mtb_; }

  // The order with its type, supplier and items; false when there is none.
  bool CarregarOrdCompra(std::int32_t cdordcompra);
  // The order's type lets the supplier be changed here.
  bool AlterarFornecedor() const;
  // Another supplier for the order, which must exist.
  void DefinirFornecedor(std::int64_t cdfornecedor);
  std::string NomeFornecedor() const;
  // "Selecionar Tudo" (0), "Inverter Seleção" (1), "Desmarcar tudo" (2).
  void Marcar(int modo);
  // The CFOP the entry type gives for the supplier's state (0 for none).
  std::int32_t CfopProposto(std::int32_t cdtpentrada) const;
  // A CFOP the supplier's state does not allow is refused.
  void ConferirCfop(std::int32_t cdcfop) const;
  // The access key is asked for the electronic models only.
  static bool ModeloComChave(const std::string& nudocfiscalicms);

  struct Dados {
    std::int32_t cdtpentrada = 0;
    std::int32_t cdcfop = 0;
    std::string nuentrada;
    core::Date dtemissao;
    std::string nudocfiscalicms;
    std::string nuchave;
    std::string nuserie;
    bool boavulsa = false;
    core::Date dtentrada;
    std::int32_t cdcondpagto = 0;
  };
  // "OK": the required data, the key, the type's accounts and cost centres,
  // then the receipt's data and the ticked items.
  void Confirmar(const Dados& d);

 private:
  std::int64_t ufFornecedor() const;
  std::unique_ptr<platform::db::Dataset> mtb_;
};

}  // namespace orvane::receipts
