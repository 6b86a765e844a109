#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "invoicing/invoices/controller/saida.h"
#include "platform/db/query.h"

namespace orvane::platform::widgets {
class FormSurface;
}
namespace orvane::ui {
class TRegistro;
}

namespace orvane::invoicing {

class TControllerFrmSaidaNFe;

// A number as the form's messages show it: thousands with ".", `casas`
// decimals after "," ("###,###,##0.00" for 2), rounded half away from zero.
std::string textoValor(double v, int casas = 2);
inline std::string textoValor(core::Currency v, int casas = 2) { return textoValor(v.toDouble(), casas); }

// What the rules of the invoice form need of its screen beyond the named
// controls of the surface: the focus in a grid cell, a page brought forward,
// the columns of the item grid.
struct TelaSaida {
  // Focus the field of the dataset (a header box or a grid cell).
  std::function<void(platform::db::Dataset& ds, const std::string& campo)> focar;
  // The page with that caption becomes the current one.
  std::function<void(const std::string& pagina)> mostrarPagina;
  // Shows or hides the item-grid column over the field.
  std::function<void(const std::string& campo, bool visivel)> colunaItem;
  // Shows or hides the column over the field in the receivables' and the
  // payables' grids.
  std::function<void(const std::string& campo, bool visivel)> colunaTitulo;
  // Shows or hides the column over the field in the referenced documents' grid.
  std::function<void(const std::string& campo, bool visivel)> colunaReferenciada;
  // The display format of the item-grid column over the field.
  std::function<void(const std::string& campo, const std::string& formato)> formatoItem;
  // Item columns stay editable on an authorised invoice (their tag 1) or
  // every column is editable again.
  std::function<void(bool somenteTag1)> travarItens;
};

// The rules of the outgoing-invoice form (`Tfrmsaida`), without widgets: the
// fourteen queries of the form on one set of cached updates, the record-form
// controller in number mode, the invoice controller with the invoice as read
// and as shown, and every rule of the form written as a validation handler of
// its dataset fields (code writing a field runs its rule, so rules chain).
// The handlers belong to groups that Calcular, AtualizarDuplicata and the
// builders suspend and resume in a guard, whatever the outcome.
class TControllerFrmSaida {
 public:
  static constexpr const char* kExibe = "Nota Fiscal";

  explicit TControllerFrmSaida(TelaSaida tela);
  ~TControllerFrmSaida();
  TControllerFrmSaida(const TControllerFrmSaida&) = delete;
  TControllerFrmSaida& operator=(const TControllerFrmSaida&) = delete;

  // The record-form controller over qry(), made by the form; the rules
  // install themselves on the queries and on it.
  void ligar(ui::TRegistro& registro, platform::widgets::FormSurface& surface);

  // ---- the queries
  platform::db::Query& qry() { return *qry_; }
  platform::db::Query& qryitsaida() { return *qryitsaida_; }
  platform::db::Query& qryduplicata() { return *qryduplicata_; }
  platform::db::Query& qryautpagto() { return *qryautpagto_; }
  platform::db::Query& qrycartacorrecao() { return *qrycartacorrecao_; }
  platform::db::Query& qrysaidatpcomissao() { return *qrysaidatpcomissao_; }
  platform::db::Query& qrysaidareferenciada() { return *qrysaidareferenciada_; }
  platform::db::Query& qrysaidaefd0450() { return *qrysaidaefd0450_; }
  platform::db::Query& qrysaidac111() { return *qrysaidac111_; }
  platform::db::Query& qrysaidaxml() { return *qrysaidaxml_; }
  platform::db::Query& qryorigcomb() { return *qryorigcomb_; }
  platform::db::Query& qryitlotesaida() { return *qryitlotesaida_; }
  platform::db::Query& qryitlote() { return *qryitlote_; }
  platform::db::Query& qryconsulta() { return *qryconsulta_; }
  TControllerSaida& ftela() { return *ftela_; }
  // The record-form controller and the form's surface (null before ligar).
  ui::TRegistro* registro() { return reg_; }
  platform::widgets::FormSurface* surface() { return surface_; }
  // The electronic-document actions of the form.
  TControllerFrmSaidaNFe& nfe() { return *nfe_; }

  // ---- life cycle
  bool Abrir(std::int32_t cdsaida);
  void actNovoExecute();
  void actEditarExecute();
  void actCancelarExecute();
  void actExcluirExecute();
  void actSalvarExecute();
  // The observation within the model's limit when the company keeps one:
  // refused with the limit in the message (the save and the memo as typed).
  void ConferirObservacao(const std::string& texto, const std::string& modelo) const;
  void actcopiarExecute();
  // "Gerar Contas a Receber" / "Gerar Contas a Pagar"; `doAcao` shows the
  // message of the action itself.
  void actGerarDuplicataExecute(bool doAcao = true);
  // "Alterar Nº Nota Fiscal" of a stored service invoice of model "01": the
  // number the person gives (empty or not digits: nothing), refused when the
  // series holds it; the receivables written again with it.
  void AlterarNumero(const std::function<std::string()>& perguntarNumero);
  // Appends every item of service order `cdordserv` (product code, quantity
  // to four decimals, unit price) as typed rows; the item rules fill the rest.
  void ImportarOrdServ(std::int64_t cdordserv);
  // Leaving the number box (`edtcodigo`) on a new invoice: a number another
  // invoice of the series holds is refused, the focus back in the box; on a
  // model "02" invoice (the only one whose box takes a number while new) the
  // number typed becomes the invoice's. A text that is not a number puts the
  // box back as it was. The save runs it first as well, for a number typed
  // and saved without leaving the box.
  void edtcodigoExit();
  void actGerarAutpagtoExecute(bool doAcao = true);
  // "Contas a Receber" / "Contas a Pagar" (`actbaixa`): the current title
  // settled, an advance of its customer or supplier offered first.
  void actbaixaExecute();
  // "Todas as Contas a Receber" (`actbaixatodas`): every title of the
  // invoice in one settlement; refused while the invoice is an electronic
  // document not sent yet.
  void actbaixatodasExecute();
  // Whether the settlement actions apply to the current title (status 1 or
  // 4, the invoice not in edit).
  bool baixaDisponivel();
  // Enables the settlement actions by baixaDisponivel().
  void estadoBaixa();
  // The item links of the focused row: linked or unlinked, by the type.
  void estadoVinculos();
  // The ICMS adjustment typed on each item (its columns) or on the invoice (its fields).
  void mostrarAjusteIcms(bool porItem);

  // The related-documents view ("Consulta"), on qryconsulta(): "entrada" the
  // goods-receipt items that point to the invoice shown, "saida" the invoice
  // items that return it; the grid of that kind shown and the other hidden.
  // It is read again every time an invoice is shown.
  void AbrirConsulta(const std::string& tabela);
  std::string ftbl_consulta;

  // ---- computations other steps call
  void Calcular();
  // The form's own action rules, after the controller's (also for the empty
  // form, before any invoice is shown).
  void regrasAcoes();
  void GerarNumeroNotaFiscal();
  // The tax rule of the product of the item row in edit, for the invoice's
  // final-consumer flag, recipient state and regime: the rule picks the CFOP
  // and writes its situations, rates and substitution data into the row.
  // Without a rule the row takes the situations of its product and CFOP and
  // then the type's CFOP for its ICMS situation. True when a rule applied.
  bool AplicarRegraItemNovo();
  void AtualizarDuplicata();
  void Atualizarautpagto();

  // ---- form state
  std::int64_t fcodigoinsercao = 0;
  std::int64_t fcodigooriginal = 0;
  std::int32_t fcdserieoriginal = 0;
  bool fbonovo = false;
  // A step a builder adds to the transaction of the next save, after the
  // invoice controller's own (cleared once that save ran).
  std::function<void(platform::db::Transaction& tr)> passoAdicional;

  // Field-rule suspension, resumed when the guard ends (also on failure).
  class Suspensao {
   public:
    explicit Suspensao(TControllerFrmSaida& f);
    ~Suspensao();
    Suspensao(const Suspensao&) = delete;
    Suspensao& operator=(const Suspensao&) = delete;

   private:
    TControllerFrmSaida& f_;
  };
  bool suspenso() const { return suspensao_ > 0; }
  // The rule groups of the header, items, titles and side grids.
  static const std::vector<std::string>& grupos();

  // ---- the lot choice of the item shown (qryitlote), re-read on item scroll
  void AtualizarLotes();
  // The lots' grid shown for a medicine item only; whether it is one.
  bool MostrarLotes();

 private:
  friend class Suspensao;
  // frm_saida.cpp: queries, life cycle, saving and deleting
  void criarConsultas();
  void abrirDetalhes();
  void aoMostrar();           // the invoice shown (qryAfterScroll)
  void aplicarTipo(std::int32_t cdtpsaida);
  void rotuloDestinatario();
  // The header fields and the item and title columns of the cost centre and
  // of the account (with the items' apportionment mark).
  void mostrarContas(bool cntcusto, bool plconta);
  void destravarIdentidade();
  // Reads the invoice on the form into a record; with `reaproveitarItens`
  // (the computation's walk) an item row unchanged since the last walk is
  // copied from the record read then instead of being read again.
  void carregarTela(TSaida& s, bool reaproveitarItens = false);
  void lerItensTela(TSaida& t, platform::db::Dataset& itens);
  // A second cursor over the item rows, in the same order, when no item is
  // being typed (null otherwise): walks that must not move the grid.
  std::unique_ptr<platform::db::Dataset> cursorItens();
  void novoRegistro(platform::db::Dataset& ds);
  void antesDePostar(platform::db::Dataset& ds);
  void passoGravacao(platform::db::Transaction& tr);
  void passoExclusao(platform::db::Transaction& tr);
  // Refuses, naming the book, when the invoice shown is stored and the month
  // of its stored issue date is in a generated fiscal book; false when the
  // invoice is not stored yet.
  bool recusarSeNoLivro();
  void verificarNFEStatus();
  void consistirAntesDeNumerar();
  void conciliarTitulos();
  bool notaEnviadaProducao();
  void devolverNumero();
  // frm_saida_cabecalho.cpp: the header field rules
  void ligarCabecalho();
  void qryCDTPSAIDAValidate(platform::db::Field& f);
  void qryCDCLIENTEValidate(platform::db::Field& f);
  void qryCDFORNECEDORValidate(platform::db::Field& f);
  void qryCDCONDPAGTOValidate(platform::db::Field& f);
  void qryCDREPRESENTANTEValidate(platform::db::Field& f);
  void qryCDTRANSPORTADORAValidate(platform::db::Field& f);
  void qryDTEMISSAOValidate(platform::db::Field& f);
  void qryDTSAIDAValidate(platform::db::Field& f);
  void qryCDNFEFINALIDADEValidate(platform::db::Field& f);
  void qryCDCFOPValidate(platform::db::Field& f);
  void qryCDTPCOBRANCAValidate(platform::db::Field& f);
  void qryCDNFSETRIBNACValidate(platform::db::Field& f);
  void qryPRDESCONTOValidate(platform::db::Field& f);
  void qryVLDESCONTOValidate(platform::db::Field& f);
  void consumidorFinalItens();
  void espelharDuplicatas(const std::string& campo, const core::Value& v, bool soAbertas = false);
  void reaplicarImpostosItens();
  int naturezaConta();
  void contaNosDetalhes(const std::string& tipo);
  core::Currency baseDesconto();
  void recusarDescontoComBoleto(const std::string& campo);
  // frm_saida_itens.cpp: the item rules, the post and the side grids
  void ligarItens();
  void ligarLados();
  void ligarTitulos();
  void qryitsaidaNewRecord(platform::db::Dataset& ds);
  void qryitsaidaBeforePost(platform::db::Dataset& ds);
  void qryitsaidaCDDIGITADOValidate(platform::db::Field& f);
  void qryitsaidaQTITEMValidate(platform::db::Field& f);
  void qryitsaidaVLUNITARIOValidate(platform::db::Field& f);
  void qryitsaidaCDCFOPValidate(platform::db::Field& f);
  void qryitsaidaNUSTICMSValidate(platform::db::Field& f);
  void situacaoDirecao(platform::db::Field& f, const char* imposto);
  void aplicarImpostosProduto();
  void creditoSimples();
  // Checks the item row before its post; `lido` keeps the row as read, with
  // its product, for the computation that follows.
  void consistirPost(TITSaida& lido);
  std::int32_t ufDestino();
  void ajusteIcmsItem();
  // frm_saida_totais.cpp: totals, numbering, titles
  void escreverItem(TITSaida& item);
  void escreverTitulos(platform::db::Query& q, const std::vector<const persistence::TPersistentObject*>& titulos);
  void regerarDuplicata(platform::db::Transaction* tr);
  // The receivables and payables in their grids numbered after the invoice.
  void numerarTitulos(std::int64_t numero);

  // Whether the form has the named control; the form's controls are fixed
  // once it is built, so each name is looked up once (a lookup walks every
  // widget of the form).
  bool tem(std::string_view nome);
  std::map<std::string, bool, std::less<>> temControle_;
  // The settlement actions' state as last set.
  std::optional<bool> baixaLigada_;

  TelaSaida tela_;
  ui::TRegistro* reg_ = nullptr;
  platform::widgets::FormSurface* surface_ = nullptr;
  std::unique_ptr<TControllerSaida> ftela_;
  std::unique_ptr<TControllerFrmSaidaNFe> nfe_;
  std::unique_ptr<platform::db::Query> qry_, qryitsaida_, qryduplicata_, qryautpagto_, qrycartacorrecao_,
      qrysaidatpcomissao_, qrysaidareferenciada_, qrysaidaefd0450_, qrysaidac111_, qrysaidaxml_, qryorigcomb_,
      qryitlotesaida_, qryitlote_, qryconsulta_;
  int suspensao_ = 0;
  // The server's time taken once for the rows a suspended computation
  // rewrites (one query per walk, not per row).
  std::optional<core::DateTime> carimbo_;
  std::vector<int> mapaItens_;  // item columns -> item query fields
  // The item rows as the computation's walk last read them, by position: the
  // row's packed cells, the record read from them, and whether a walk found
  // that record, left as it was by the computation, equal to its row.
  struct ItemLido {
    std::string linha;
    std::unique_ptr<TITSaida> lido;
    bool conferido = false;
  };
  std::vector<ItemLido> itensLidos_;
  const void* layoutItensLidos_ = nullptr;
  std::vector<int> mapaLeitura_;  // item columns -> item row fields, for that layout
  bool itensDesligados_ = false;  // before/after post of the items detached
  bool identidadeTravada_ = false;
  // The number taken from the series for the new invoice in hand, given back
  // when that invoice is abandoned unsaved.
  std::int64_t numeroReservado_ = 0;
  std::int32_t serieReservada_ = 0;
  // The invoice being deleted, for the delete's in-transaction step.
  std::int32_t serieExclusao_ = 0;
  std::int64_t numeroExclusao_ = -1;
};

}  // namespace orvane::invoicing
