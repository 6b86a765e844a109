#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/currency.h"
#include "transport/cte/controller/controller_cte.h"

namespace orvane::platform::db {
class Dataset;
class Field;
class Query;
class Transaction;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class FormSurface;
}
namespace orvane::masterdata {
class TTransportadora;
}
namespace orvane::ui {
class TRegistro;
}

namespace orvane::transport {

// The datasets of the CT-e form: the CT-e row with the names it shows, and its
// detail rows (cached updates, saved with the row).
struct ConsultasCte {
  ConsultasCte();
  ~ConsultasCte();
  std::unique_ptr<platform::db::Query> qry;
  std::unique_ptr<platform::db::Query> cteinfdocnfe;
  std::unique_ptr<platform::db::Query> cteinfdocnota;
  std::unique_ptr<platform::db::Query> cteinfdocoutro;
  std::unique_ptr<platform::db::Query> cteqtdcarga;
  std::unique_ptr<platform::db::Query> cteinformacaoseguro;
  std::unique_ptr<platform::db::Query> ctetransportadora;
  std::unique_ptr<platform::db::Query> duplicata;
  std::unique_ptr<platform::db::Query> ctedocumentoanterior;
  std::unique_ptr<platform::db::Query> itctedocumentoanterior;  // follows its previous document
  std::unique_ptr<platform::db::Query> cartacorrecaocte;        // read only
  std::unique_ptr<platform::db::Query> averbacao;               // the insurer's answers, read only
  std::unique_ptr<platform::db::Query> itcontcliente;           // the taker's buyers, read only
  // Opens every detail dataset not open yet.
  void abrirDetalhes();
  // Every dataset the save writes, the row first.
  std::vector<platform::db::Query*> todas() const;
};

// What the rules ask of the screen beyond the named controls: a page shown
// (made current) or hidden, and the text a lookup box of a field shows.
struct TelaFormCte {
  std::function<void(const std::string& pagina)> mostrarPagina;
  std::function<void(const std::string& pagina, bool visivel)> paginaVisivel;
  std::function<std::string(const std::string& campo)> textoCampo;
  // The hint of a control (the party names carry the corporate-name hint).
  std::function<void(const std::string& controle, const std::string& dica)> dica;
  // A column of a grid shown or hidden.
  std::function<void(const std::string& grade, const std::string& coluna, bool visivel)> colunaVisivel;
};

// What an NF-e file gives the CT-e (the summary the NF-e reader makes of it).
struct NotaXmlCte {
  std::string nuchavenfe, nuserie, nunota, cdtpfrete, dsxml, nuplaca;
  std::string rzsocialemitente, rzsocialdestinatario;
  std::int64_t cdemitente = 0, cddestinatario = 0;
  core::Date dtemissao;
  core::Currency vltotal, vlfrete;
  double psliquido = 0, psbruto = 0;
};

// What the status of a stored CT-e offers while it is browsed.
struct AcoesStatusCte {
  bool validar = false, enviar = false, importarxml = false, exportarxml = false;
  bool autorizado = false;  // PDF, correction letter, e-mails, MDF-e, document cancel, RPA
  bool editar = false, copiar = false, excluir = false, imprimir = false;
};

// The rules of the CT-e form ("Conhecimento Transporte Eletrônico") that do not
// need its widgets: the defaults of a new CT-e, the field validators (they run
// alike typed, chosen in a search or set by code), the record refresh with the
// status and model rules, the save's checks and numbering, and the fill mask.
// Every refusal focuses its control and raises core::ValidationError.
class TControllerFormCte {
 public:
  static constexpr const char* fexibe = "Conhecimento Transporte Eletrônico";

  TControllerFormCte(ConsultasCte& c, platform::widgets::FormSurface& tela, TelaFormCte hooks);
  ~TControllerFormCte();

  TControllerCTE ftela;

  // The main row's statement and those of the details.
  static std::string SqlCte();

  void LigarCampos();
  // Refuses, naming the book, when the CT-e shown is stored and the month of
  // its stored date is in a generated fiscal book (edits and deletes go
  // through it); false when the CT-e is not stored yet.
  bool RecusarSeNoLivro() const;
  void NovoRegistro();
  // After a move to another CT-e: the images, the type, the status rules.
  void AtualizarRegistro();
  static AcoesStatusCte acoesStatus(const std::string& nustdocumento, bool bocteexcluir);
  void AplicarStatus();
  void AplicarModelo();
  std::string Legenda() const;

  // ---- the save
  // The record controller's part of the form: every dataset saved together
  // (the row first) and, inside the save's transaction, the owners' month
  // followed by `passoDaTela` when the screen adds a step of its own.
  void LigarRegistro(ui::TRegistro& reg, std::function<void(platform::db::Transaction&)> passoDaTela = {});
  // "Salvar" of the CT-e in edit: the checks, a stored CT-e's document kept,
  // the number, the stored observation, the record controller's save and its
  // notices. On a refusal or failure the observation goes back as typed.
  // True when the CT-e was stored.
  bool Salvar(ui::TRegistro& reg);
  // Steps 2 to 13 of the save: the observation's subcontracting lines, the
  // checks and the automatic insurance line; the stored observation is
  // returned (the memo keeps what was typed until the save has stored).
  std::string Consistir();
  // The next free number of the type's series (never one another CT-e of the
  // company holds in it); the row and the receivables take it.
  void Numerar();
  // The owners' month recomputation inside the save's transaction.
  void PassoGravacao(platform::db::Transaction& tr);
  static std::string RemoverSubcontratada(const std::string& observacao);
  // A stored CT-e keeps its key, protocol, XML, number, series and status
  // whatever its edit wrote (they change only through the issuing road).
  void PreservarDocumento();

  // ---- values
  void set_vlservico();
  void calcularReceber();
  void calcularReducao();
  void BuscarFretePedagio();
  void CalcularFretePedagio();
  // A weight in kilograms in the unit of the freight-and-toll entry (TN/TON: / 1000).
  static double pesoNaUnidade(double kg, const std::string& unidade);
  // The company's fill mask applied to an answer (ABC000000 with 123 gives ABC000123).
  static std::string AplicarMascara(const std::string& mascara, const std::string& resposta);
  // The observation with `linha` written at line `indice` (lines split at
  // CR/LF, joined with CR LF): an empty text changes nothing, the index just
  // past the last line appends it; beyond the last line empty lines are added
  // (at least one) until the line exists, then it is replaced.
  static std::string EscreverLinha(const std::string& texto, int indice, const std::string& linha);

  // ---- type, purpose and forecast
  // The referenced-CT-e and annulment groups (and their boxes) of the purpose of issue.
  void AplicarFinalidade();
  // The forecast boxes of a date kind (`hora` false) or an hour kind: kinds
  // 2 to 5 show the first box, 5 (a period) the second with both labels.
  void MostrarPrevisao(bool hora, std::int32_t tipo);
  void MostrarContingencia(int forma);
  void MostrarContingencia();
  // The kind named `nome` in the session's list of date (or hour) kinds; -1 when none.
  static std::int32_t TipoPrevisao(bool hora, const std::string& nome);

  // ---- documents carried
  // Adds one NF-e read from its file: its parties become sender and recipient,
  // its freight mode the taker, its row is posted (weights in the unit of the
  // freight-and-toll entry); on a full load without carrier lines the driver
  // of its vehicle's plate becomes the first line.
  void AdicionarNotaXML(const NotaXmlCte& nota);
  // Whether the NF-e's parties let it be added to this CT-e (raises the refusal).
  void ConferirNotaXML(const NotaXmlCte& nota);

  // ---- parties
  void validarParte(const std::string& campo);
  // The buyers of the customer the taker type designates ("Comprador").
  void AbrirContatosTomador();
  // The name of each party that is set gets the party's corporate-name hint.
  void AtualizarDicasPartes();

  // ---- carriers (the "Rodoviário" grid)
  // The carrier lines' rules: defaults, required columns, the driver, plates
  // and owner with their checks, the supplier advance and the recalculation.
  void LigarFretes();
  // The focused line recomputed after `campo` changed (discount, taxes of the
  // owner's month, advance, balance and its checks).
  void CalcularTransportadora(const std::string& campo);
  // The axles of the lines' vehicles into the CT-e (which recomputes the toll).
  void AtualizarEixos();
  struct AcoesFrete {
    bool gerar = false;   // "Gerar Contas a Pagar"
    bool baixar = false;  // "Baixar"
  };
  AcoesFrete acoesFrete() const;
  void AplicarAcoesFrete();
  // A CT-e of a full load ("Indicador Lotação"): its carrier lines may be added and removed.
  bool lotacao() const;
  // The supplier of a vehicle owner (by CPF or CNPJ); 0 when none.
  std::int64_t fornecedorDoDono(std::int64_t cdproprietario) const;
  // The payable of the focused line; true when made ("Contas a Pagar gerado!").
  bool GerarContasPagar();
  // "326 - RPA": the checks before the receipt of the focused line is printed
  // (the owner's INSS number, the insurer number, the access key); true when
  // it was printed before and the company asks an approval to print again.
  bool ConsistirRPA();

  // ---- documents carried
  // The cargo quantity in the company's cargo unit (TN/TON and KG converted).
  double QtCargaUnidadeEmpresa() const;
  // The cargo row of the company's unit and measure "peso" (or "peso bruto")
  // takes the gross weight of the NF-e and note rows; added when missing.
  void AtualizarPesoCarga();
  // The goods value as the total of every document carried (NF-e, notes and
  // other documents); the CT-e row is put in edit.
  void ValorMercadoriaDosDocumentos();
  // The repeated-note question of a row of `tabela` ("cteinfdocnfe" or
  // "cteinfdocnota") of the same sender; No aborts silently.
  void ChecarNotaRepetida(platform::db::Dataset& linha, const std::string& tabela);
  // A document dated after the CT-e is refused.
  void ChecarDataNota(platform::db::Dataset& linha);
  void LigarCarga();

  // ---- receivables
  // The taker's CT-e payment settings into the CT-e once there is a value to
  // receive; true when one was copied (the payment-terms rules then ran).
  bool AplicarPagtoTomador();
  // The payment-terms rules: no value, no instalment days, the titles
  // rebuilt, or cleared when the terms are.
  void ValidarCondpagto();
  // The titles of the grid rebuilt from the payment terms (refused when any
  // title of the CT-e is settled, has a slip or is in a remittance).
  void GerarContasReceber();
  // Raises when a title of the grid may not be rebuilt, naming its number.
  void ConsistirRefazerContasReceber() const;
  // "Gerar parcelas" of an authorised CT-e: the titles written at once.
  void GerarParcelas();
  // The title grid's rules: a new title's zeros, the extension following the
  // due date, the account and cost centre by their level number.
  void LigarReceber();

 private:
  platform::db::Dataset& q() const;
  void falhar(const std::string& controle, const std::string& mensagem, const std::string& pagina = {});
  masterdata::TCliente& parte(const std::string& campo);
  void seguroDaParte(const std::string& responsavel, const masterdata::TCliente& p, bool postar);
  void validarLocal(const std::string& sufixo, bool municipio);
  void setSeDiferente(const std::string& campo, core::Currency v);
  // After an NF-e row is posted: the goods value and the freight.
  void aposNfe();

  ConsultasCte& c_;
  platform::widgets::FormSurface& tela_;
  TelaFormCte hooks_;
  bool emSeguro_ = false;
  bool emFrete_ = false;
  bool semCondpagto_ = false;
  bool nfeNova_ = false;  // the NF-e row being posted is new
  void validarPlaca(const char* campo, const char* cdcampo, bool cavalo);
  void validarProprietario();
  void mostrarDono(const masterdata::TTransportadora* dono);
};

}  // namespace orvane::transport
