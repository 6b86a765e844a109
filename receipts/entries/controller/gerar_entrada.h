#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/datetime.h"
#include "invoicing/invoices/orm/saida.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "receipts/entries/orm/entrada.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::receipts {

class TControllerImportarXML;

// The rules of "Gerar Compra", without widgets, for a purchase order (the
// items still to be delivered) or for the return of an outgoing invoice (the
// quantities not yet returned): the rows to tick, the CFOP the entry type
// proposes for the other party and its check against that party's state,
// the supplier's XML file filling the document data, the data required and
// the access key checked against the issuer, the issue date, model, series
// and number; "OK" puts the data into the receipt (`fentrada`) and keeps in
// the source document only the ticked items with the quantities typed.
// Every refusal raises a core::ValidationError whose field names the control
// to focus.
class TControllerGerarEntrada {
 public:
  TControllerGerarEntrada();
  ~TControllerGerarEntrada();
  TControllerGerarEntrada(const TControllerGerarEntrada&) = delete;
  TControllerGerarEntrada& operator=(const TControllerGerarEntrada&) = delete;

  // Only one of the two source documents is loaded (the other keeps code 0).
  purchasing::TOrdCompra fordcompra;
  invoicing::TSaida fsaida;
  TEntrada fentrada;
  // One row per item still to deliver or to return: boativar ("S" ticked),
  // cddigitado, nmproduto, qtitem (what is left, editable), cditordcompra,
  // cdproduto; for a return also vlunitario, vltotal, nusticms, nuclfiscal,
  // cditsaida and qtentrada (what may still come back).
  platform::db::Dataset& mtb() { return *mtb_; }

  // The order with its type, supplier and items; false when there is none.
  bool CarregarOrdCompra(std::int32_t cdordcompra);
  // The invoice with its type and the items not yet returned in full; false
  // when there is none.
  bool CarregarSaida(std::int32_t cdsaida);
  bool Devolucao() const { return fsaida.cdsaida != 0; }
  // The other party is the invoice's customer (the invoice has no supplier).
  bool ParteCliente() const { return Devolucao() && fsaida.cdfornecedor == 0 && fsaida.cdcliente != 0; }
  std::int64_t CodigoParte() const;
  // The order's type lets the supplier be changed here (never on a return).
  bool AlterarFornecedor() const;
  // Another supplier for the order, which must exist.
  void DefinirFornecedor(std::int64_t cdfornecedor);
  // The other party's legal name.
  std::string NomeFornecedor() const;
  // "Selecionar Tudo" (0), "Inverter Seleção" (1), "Desmarcar tudo" (2).
  void Marcar(int modo);
  // The CFOP the entry type gives for the supplier's state (0 for none).
  std::int32_t CfopProposto(std::int32_t cdtpentrada) const;
  // A CFOP the supplier's state does not allow is refused.
  void ConferirCfop(std::int32_t cdcfop) const;
  // The access key is asked for the electronic models only.
  static bool ModeloComChave(const std::string& nudocfiscalicms);

  // The supplier's XML file: its document through the import controller
  // (the registration of an issuer not known is offered there), whose
  // number, series, issue date, key and terms fill the dialog's fields; the
  // issuer must be the source document's party. 0 for an empty name.
  int CarregarArquivo(std::int32_t cdtpentrada, const std::filesystem::path& arquivo);
  // The document loaded from the file (null before) and its text.
  const TControllerImportarXML* importacao() const { return fcontroler_.get(); }
  std::string dsxml() const;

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
  std::string cnpjParte() const;
  std::unique_ptr<platform::db::Dataset> mtb_;
  std::unique_ptr<TControllerImportarXML> fcontroler_;
};

}  // namespace orvane::receipts
