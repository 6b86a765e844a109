#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "sales/quotations/controller/orcamento.h"

namespace orvane::ui {
class TRegistro;
}
namespace orvane::stock {
class TProduto;
}

namespace orvane::sales {

class TListaPreco;

// The datasets of the quotation form: the header and every row below it,
// applied together by the record-form controller in one transaction. The
// contact list is read only.
struct DatasetsOrcamento {
  platform::db::Query& qry;
  platform::db::Query& qrydetail;
  platform::db::Query& qryitorcamentorecurso;
  platform::db::Query& qryitorcamentomaterial;
  platform::db::Query& qryitorcamentocusto;
  platform::db::Query& qryitorcamentofrete;
  platform::db::Query& qryitorcamentodesenho;
  platform::db::Query& qryitorcamentoperiodicidade;
  platform::db::Query& qryhstorcamento;
  platform::db::Query& qryorcamentotpag;
  platform::db::Query& qryorcamentoentrega;
  platform::db::Query& qryitcontcliente;
  // The representative list of the header's choice: while the header is
  // inserted or edited it shows only representatives who may be given
  // documents. Optional.
  platform::db::Query* qryrepresentante = nullptr;
};

// The decline dialog of a quotation (editable, or only to show the reasons);
// true when a decline was recorded. The screen library installs it.
using DeclinarOrcamento = std::function<bool(std::int32_t cdorcamento, std::int32_t cdstorcamento, bool editar)>;
void setDeclinarOrcamento(DeclinarOrcamento dialogo);
// The drawing dialog: the other quotation items with the same drawing; the
// chosen item's code, 0 when none. The screen library installs it.
using DesenhoOrcamento = std::function<std::int32_t(std::int32_t cditorcamento, const std::string& dsdesenho, bool copiar)>;
void setDesenhoOrcamento(DesenhoOrcamento dialogo);
// Another item with the same drawing, chosen in the drawing dialog and
// confirmed for copying (the questions asked as they come), or 0.
std::int32_t ItemDoDesenho(std::int32_t cditorcamento, const std::string& desenho, std::int64_t cdproduto);
// The item the drawing dialog picks among the other items with the drawing (0: none).
std::int32_t EscolherDesenhoOrcamento(std::int32_t cditorcamento, const std::string& dsdesenho, bool copiar);
// The materials, outsourced services and resources of the item `cdorigem`
// appended to the three datasets; false when that item does not exist.
bool CopiarLinhasDesenho(std::int32_t cdorigem, platform::db::Query& material, platform::db::Query& custo,
                         platform::db::Query& recurso);
// The customer's delivery-address chooser: the chosen address's code, 0 when
// cancelled. The customer screens install it.
using EnderecoEntregaCliente = std::function<std::int32_t(std::int64_t cdcliente)>;
void setEnderecoEntregaCliente(EnderecoEntregaCliente dialogo);

// The rules of the quotation form over its datasets, without widgets: the
// lifecycle with the save and its checks in order, the status menu, the
// header rules (customer, terms, billing type, type, dates, discount and
// surcharge, the whole-quotation computation, payment lines) and the item
// rules (product, quantity and multiple, unit price, discounts with their
// approval, taxes, delivery date, production cost with the markup). It sees
// the form only through its FormSurface, the person through the session's
// Interaction. The form is sales/quotations/view/orcamento.h.
class TControllerFormOrcamento {
 public:
  TControllerFormOrcamento(platform::widgets::FormSurface& tela, ui::TRegistro& registro, DatasetsOrcamento ds);
  ~TControllerFormOrcamento();
  TControllerFormOrcamento(const TControllerFormOrcamento&) = delete;
  TControllerFormOrcamento& operator=(const TControllerFormOrcamento&) = delete;

  const std::string fexibe = "Orçamento";
  // The quotation as loaded (Fdados), as on screen (Ftela) and before saving (Fauxiliar).
  TControllerOrcamento ftela;

  // ---- lifecycle
  bool Abrir(std::int64_t cdorcamento);
  bool Novo();
  bool Editar();
  bool Cancelar();
  bool Excluir();
  // Every check in its order, the apply of all datasets in one transaction,
  // the payment lines checked again, the revision; false when a step stopped.
  bool Salvar();
  // A status of the "Status" menu; "CANCELADO" goes through the decline dialog.
  void MudarStatus(std::int32_t cdstorcamento, const std::string& nmstorcamento);
  void ExibirMotivoDeclinar();
  void Recalcular();
  // "Gerar Pedido" may run: the status allows it and the header is not edited.
  bool GerarPedidoHabilitado() const;
  // Edit and delete stay off while every item's quantity is approved.
  void aprovados();

  // The item grid's columns as the quotation type sets them: shown, read-only,
  // taking the cursor; and whether the user's rights hide a column (the type
  // then leaves it hidden). The form sets them; unset, the type touches no column.
  struct ColunasItem {
    std::function<void(const std::string& coluna, bool visivel)> mostrar;
    std::function<void(const std::string& coluna, bool somenteLeitura)> somenteLeitura;
    std::function<void(const std::string& coluna, bool focavel)> focavel;
    std::function<bool(const std::string& coluna)> ocultaPeloDireito;
    // Whether the user's column toggle of that name is checked.
    std::function<bool(const std::string& acao)> marcada;
  };
  ColunasItem colunasItem;
  // The header's lists of payment terms and collection types: the customer's
  // own where he has them (restricted), else all that sell.
  std::function<void(std::int64_t cdcliente, bool condpagto, bool tpcobranca)> listasCliente;
  // The "Consulta" tab lists again, for the quotation shown, the kind of
  // documents whose button is down (nothing when none is).
  std::function<void()> consultaAtual;

  // ---- header (form_orcamento_cabecalho.cpp)
  void ConfigurarTipoOrcamento(std::int32_t cdtporcamento);
  // Discounts per item: the header's discount edits off, the item's discount
  // columns shown (unless the user shows them anyway).
  void ConfigurarDescontoItem();
  // The header customer's description (company name and its details), for
  // the hint of the customer's name.
  std::string HintCliente();
  // The whole quotation from the rows, written back into them with every rule suspended.
  void RecalcularOrcamento();
  void GerarParcelasTela();
  // After the save: stored payment lines whose sum differs from total + change
  // are rebuilt in one transaction; true when they were.
  bool ConferirParcelas();
  void CarregarObjetosTela();
  // One item per raw material of the product's structure (the product typed
  // on the header), each typed and posted as a person would.
  void InserirItensEstruturaProduto(std::int32_t cdproduto);
  // The header's price list with its lines, as loaded for the rules.
  TListaPreco& listapreco();
  // Only the representatives who may be given documents (editing), or all.
  void FiltrarRepresentantes(bool somenteAtivos);
  // The contact just added to the customer becomes the quotation's.
  void ContatoInserido(std::int64_t cditcontcliente);
  // "Localizar Endereço de Entrega do Cliente": a delivery address of the
  // header's customer copied into the quotation's; false when none was chosen.
  bool LocalizarEnderecoEntrega();
  // "Buscar endereço CEP no Site dos Correios": the address of the postal code.
  bool BuscarEnderecoCep();
  // The periodicity rows shown are those of the focused item.
  void FiltrarPeriodicidade();
  // The record a double-click on a header field opens: the table and the code
  // of its "cd" column, only while the quotation is browsed (empty otherwise).
  std::pair<std::string, std::int64_t> AbrirDoCabecalho(const std::string& tabela) const;

  // ---- items (form_itorcamento.cpp)
  void CalcularTotaisItem();
  void CalcularVlicmsItem();
  void CalcularMarkupItem(const std::string& campo);
  void setvlproducao();
  bool PodeDetalharItem() const;
  void ConfigurarAcoesItem();
  void ValidarListaPreco();
  void ValidarListaPrecoRepresentante();
  // The source item's materials, costs and resources inserted below the
  // focused item; false when the source does not exist.
  bool CopiarDesenhoDataset(std::int32_t cditorcamentoorigem);

  // ---- actions on the saved quotation (form_orcamento_acoes.cpp); each
  // writes through the quotation records and opens the quotation again.
  struct EstadoItem {
    bool declinar = false, reabrir = false;
  };
  // What the focused item row offers.
  EstadoItem AcoesItem() const;
  void aplicarAcoesItem();
  // The new quotation's code (0: none); it is opened.
  std::int32_t Copiar();
  // Copies of other quotations' items (with their rows) at the end of this one.
  int CopiarItens(const std::vector<std::int64_t>& cditorcamentos);
  bool DuplicarItem();
  bool SubstituirProduto(std::int64_t cdproduto);
  bool ExcluirItem();
  // The selected items whose status differs get 4 ("Declinar") or 1 ("Reabrir").
  bool MudarStatusItens(const std::vector<std::int64_t>& selecionados, std::int32_t alvo);
  // Asks the new rate; the selected items whose rate differs take it.
  bool AlterarAliquotaIcms(const std::vector<std::int64_t>& selecionados);
  void CriarMetodoProcessoItem();
  void CriarMetodoProcesso();
  // The production orders made from the focused item, or from every item,
  // take the items' process method; true when all were updated.
  bool AtualizarMetodoProcessoItem();
  bool AtualizarMetodoProcessoTodos();
  void GerarCotacao();
  // The purchase quotation of the items' materials, made once; `existente`
  // tells whether it was there already.
  std::int32_t GerarCotacaoItem(bool& existente);
  std::int32_t GerarRequisicao();
  bool AnaliseCritica();

  static constexpr const char* kGrupoCabecalho = "orcamento";
  static constexpr const char* kGrupoItem = "itorcamento";
  void DesligarValidacao();
  void LigarValidacao();

 private:
  // A field assigned without running its own rule, for one assignment.
  class Silencio {
   public:
    Silencio(TControllerFormOrcamento& c, std::string campo) : c_(c), campo_(std::move(campo)) {
      c_.calados_.insert(campo_);
    }
    ~Silencio() { c_.calados_.erase(campo_); }

   private:
    TControllerFormOrcamento& c_;
    std::string campo_;
  };
  bool calado(const std::string& campo) const;
  void mostrar(const std::string& controle, bool visivel);
  void habilitar(const std::string& controle, bool habilitado);
  [[noreturn]] void recusar(const std::string& controle, const std::string& mensagem);
  const TTPOrcamento& tipo() const { return ftela.Ftela.tporcamento; }
  bool ligado(std::string_view campo) const;
  void carregarTela(TOrcamento& o);
  void escreverResultado(TOrcamento& o, bool quantidades);
  void atualizarContatos();

  void instalarEventos();
  void instalarRegrasCabecalho();
  void instalarRegrasItem();
  void qryNewRecord(platform::db::Dataset& ds);
  void qryBeforePost(platform::db::Dataset& ds);
  void qryAfterScroll();
  void cabecalhoCliente(platform::db::Field& f);
  void cabecalhoCondpagto(platform::db::Field& f);
  void cabecalhoTpcobranca(platform::db::Field& f);
  void cabecalhoStatus(platform::db::Field& f);
  void cabecalhoRepresentante(platform::db::Field& f);
  void cabecalhoTipo(platform::db::Field& f);
  void cabecalhoEmissao(platform::db::Field& f);
  void cabecalhoEntrega(platform::db::Field& f);
  void cabecalhoNudias(platform::db::Field& f);
  void cabecalhoPrDesconto(platform::db::Field& f);
  void cabecalhoVlDesconto(platform::db::Field& f);
  void cabecalhoPrAcrescimo(platform::db::Field& f);
  void cabecalhoVlAcrescimo(platform::db::Field& f);
  void cabecalhoTpPreco(platform::db::Field& f);
  void cabecalhoListaPreco(platform::db::Field& f);
  void cabecalhoProduto(platform::db::Field& f);
  void carregarListaPreco(std::int64_t cdlistapreco);
  void AtribuirOrcamentista();
  void tpagBeforePost(platform::db::Dataset& d);

  void itemNewRecord(platform::db::Dataset& d);
  void itemBeforePost(platform::db::Dataset& d);
  void itemProduto(platform::db::Field& f);
  void itemQuantidade(platform::db::Field& f);
  void itemUnitario(platform::db::Field& f);
  void itemPrDesconto(platform::db::Field& f);
  void itemVlDesconto(platform::db::Field& f);
  void itemVlAcrescimo(platform::db::Field& f);
  void itemEntrega(platform::db::Field& f);
  void itemPrazo(platform::db::Field& f);
  void itemDesenho(platform::db::Field& f);
  void itemUnidade(platform::db::Field& f);
  void AprovarDescontoItem();
  // The unit price (and automatic discount) of the focused item from the
  // header's price list; false without a list.
  bool precoDaLista(stock::TProduto& p);
  void CarregarEstruturaProdutoItem();
  void pesoDesenhos();

  platform::widgets::FormSurface& tela_;
  ui::TRegistro& registro_;
  DatasetsOrcamento ds_;
  int desligado_ = 0;
  std::set<std::string> calados_;
  std::unique_ptr<TListaPreco> listapreco_;
};

}  // namespace orvane::sales
