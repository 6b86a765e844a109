#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sales/orders/controller/documentos_pedido.h"

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::sales {
class TPedido;
}
namespace orvane::services {
class TLocacao;
class TOrdServ;
}
namespace orvane::core {
class Date;
}
namespace orvane::purchasing {
class TOrdCompra;
}

namespace orvane::invoicing {

struct EntradaDevolucao;

class TSaida;
class TTpSaida;

// The invoice request of a sales order.
// The invoice request of a sales order (the order form's own record).
using sales::TparamPedido;

// The rules of the generate-invoice dialog ("Gerar Nota Fiscal"), without
// widgets: the source loaded, the item rows with their quantities (the
// memory table `mtb`), the invoice types offered, the choice of a type and
// what it shows, the checks of "OK" and the hand-over to the invoice builders.
// The dialog writes nothing itself. The Qt dialog is
// invoicing/invoices/view/dialogo_gerar_saida.h.
class TControllerGerarSaida {
 public:
  enum class Fonte {
    Nenhuma,
    Pedido,
    OrdServ,
    Locacao,
    OrdCompra,
    Transporte,
    TransporteLista,
    DevolucaoSaida,
    DevolucaoEntrada
  };

  TControllerGerarSaida();
  ~TControllerGerarSaida();
  TControllerGerarSaida(const TControllerGerarSaida&) = delete;
  TControllerGerarSaida& operator=(const TControllerGerarSaida&) = delete;

  // ---- the sources; each raises its refusal before anything is shown
  void PrepararPedido(const TparamPedido& param);
  // A service order's items, each with its whole quantity; the party and
  // the payment terms are the order's own.
  void PrepararOrdServ(std::int32_t codigo, const std::string& cdcliente, std::int32_t cdcondpagto,
                       std::int32_t acdtpcobranca, std::int32_t acdtpag);
  void PrepararLocacao(std::int32_t cdlocacao);
  // A purchase order's open items for an invoice to its supplier.
  void PrepararOrdCompra(std::int32_t cdordcompra);
  // One dispatch item: its order's items shown read-only, the party and the
  // terms locked; the invoice is built from the dispatch item.
  void PrepararTransporte(std::int32_t cdittransporte, const std::string& cdcliente, std::int32_t cdcondpagto);
  // Several dispatch items: only the type is asked.
  void PrepararTransporte(const std::vector<std::int32_t>& cdittransporte);
  void PrepararDevolucaoSaida(std::int32_t cdsaida);
  void PrepararDevolucaoEntrada(std::int32_t cdentrada);

  // The rows: boativar, cddigitado, nmproduto, qtitem, qtestoque, cdittabela,
  // boservico, qtpeca, nmunidade, qtlargura, qtcomprimento, qtaltura,
  // VLUNITARIO, VLTOTAL, qtentrada, nuserie, nupatrimonio, nmstatus,
  // dtprevista, dtinicio, nudias, NUSTICMS, NUCLFISCAL, nmtpitpedido, nmtpitem,
  // boestoque.
  platform::db::Dataset& mtb() { return *mtb_; }
  // The information shown after a sales order was loaded (lists of items
  // left out), in order.
  const std::vector<std::string>& avisos() const { return avisos_; }

  // The invoice types offered: the whole list of the company first, then the
  // source's own filter (code and name).
  std::vector<std::pair<std::int32_t, std::string>> Tipos() const;
  const std::string& filtroTipo() const { return filtro_; }

  // ---- what the person chooses
  struct Campos {
    std::int32_t cdtpsaida = 0, cdcondpagto = 0, cdtpag = 0, cdtpcobranca = 0;
    // The order-item type whose rows alone are offered (0: every row).
    std::int32_t cdtpitpedido = 0;
    std::string cdcliente, dshistorico;
  };
  Campos campos;
  // What the dialog shows and locks.
  struct Estado {
    bool tipoTravado = false;
    bool pessoaTravada = true;
    bool pagamentoVisivel = false;
    bool pagamentoTravado = false;
    bool quantidadeEditavel = true;
    bool grade = true;
    bool gradeSomenteLeitura = false;
    bool selecao = true;   // "Selecionar tudo", "Inverter seleção", "Desmarcar tudo"
    bool pessoaVisivel = true;
    // Some order item carries an order-item type: its column and its choice show.
    bool tipoItem = false;
    std::string rotuloPessoa = "Cliente";
    std::string tabelaPessoa = "cliente";
  };
  Estado estado;
  // Leaving the type: loads it, filters the rows by service, checks the
  // direction of a return, shows or clears the payment fields.
  void EscolherTipo(std::int32_t cdtpsaida);
  // Leaving the order-item type: only the rows of that type are offered.
  void EscolherTipoItem(std::int32_t cdtpitpedido);
  const TTpSaida& tipo() const;
  // Leaving the party edit: the name of the party typed (empty for an empty
  // edit); a code the party's table does not hold is refused.
  std::string NomePessoa(const std::string& codigo) const;
  // "OK": the checks in order (each raises its message with the field).
  void Ok();
  // The hand-over after "OK": the new invoice's code (0 when the invoice
  // form was opened with a new unsaved invoice, or nothing was generated).
  std::int32_t Concluir();

  Fonte fonte() const { return fonte_; }
  sales::TPedido& pedido() { return *pedido_; }
  bool fboestoquecfop = false;

  // The main window's openings of the invoice form with a new invoice from a
  // source (installed by the invoice screens); without one the source's
  // invoice is built and stored directly where a builder can.
  struct Aberturas {
    std::function<void(sales::TPedido& pedido, std::int32_t cdtpsaida)> novaVendaPedido;
    std::function<void(std::int32_t cdsaida)> abrirNota;
    // The purchase order holds the items to invoice and the status decided.
    std::function<void(purchasing::TOrdCompra& ordcompra, std::int32_t cdtpsaida)> novaVendaOrdCompra;
    // The service order holds the items chosen and the payment terms.
    std::function<void(services::TOrdServ& ordserv, std::int32_t cdtpsaida, const std::string& dshistorico,
                       std::int32_t cdtpcobranca, std::int32_t cdtpag)>
        novaVendaOrdServ;
    // The dispatch items with the type and the server's date.
    std::function<void(const std::vector<std::int32_t>& cdittransporte, std::int32_t cdtpsaida, core::Date data)>
        novaVendaTransporte;
  };
  static Aberturas& aberturas();

 private:
  void novaLinha();
  void filtrarServico();
  void linhasItens(const char* tabela, std::int32_t codigo, bool atendida);
  void regraQuantidade();
  double outrasLinhasDoProduto(platform::db::Dataset& d) const;
  Fonte fonte_ = Fonte::Nenhuma;
  std::unique_ptr<platform::db::Dataset> mtb_;
  std::unique_ptr<TSaida> saida_;
  std::unique_ptr<sales::TPedido> pedido_;
  std::unique_ptr<services::TLocacao> locacao_;
  std::unique_ptr<EntradaDevolucao> entrada_;
  std::unique_ptr<purchasing::TOrdCompra> ordcompra_;
  std::unique_ptr<services::TOrdServ> ordserv_;
  std::vector<std::int32_t> transportes_;
  std::vector<std::string> avisos_;
  std::string filtro_;
  bool carregando_ = false;
};

}  // namespace orvane::invoicing
