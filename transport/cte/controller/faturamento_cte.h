#pragma once
// The CT-e issuing road: a stored CT-e filled, signed, validated and sent to
// the authority, its situation queried by key and every answer written back to
// the CT-e row. Each class operation makes a worker with its own component
// configured from the company's DF-e settings, runs one step and frees it.
//
// A document is never issued twice: the CT-e keeps one numeric code (`cct`),
// so it always gets the same key, and before anything goes out the row is put
// in "99" with the signed document in `dsxml`, in one statement. Only an answer
// that refuses the document itself takes it back to "98" with key, protocol and
// XML cleared. A send that ends without such an answer (no answer, a dropped
// connection, a batch still in process) leaves "99" with the signed document,
// and the next send or "Consultar" asks the authority for that key first and
// records the authorisation it holds. The authorisation (the cteProc, key,
// protocol and "00") is written in one statement before anything else; a
// failure to write it is shown and leaves "99" for the query. Printing and
// e-mail come after it, and their failures leave the authorisation recorded.
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace orvane::dfe::cte {
class TZAZiCTe;
class Conhecimento;
}  // namespace orvane::dfe::cte

namespace orvane::einvoice {
struct TRecordManifestarDFE;
struct EventAnswer;
}

namespace orvane::transport {

class TCte;

// One correction of a letter: the group and field of the layout corrected, the
// item within a repeated group (1 for single groups) and the new value.
struct TCorrecaoCte {
  std::int32_t cdcartacorrecaoctegrupo = 0;
  std::int32_t cdcartacorrecaocteitem = 0;
  std::int32_t nuitem = 1;
  std::string dsitcartacorrecaocte;
};

class TControllerFaturamentoCTe {
 public:
  // A worker with its own component configured from the company's settings; it
  // warns when the certificate is about to expire and in homologation.
  TControllerFaturamentoCTe();
  ~TControllerFaturamentoCTe();
  TControllerFaturamentoCTe(const TControllerFaturamentoCTe&) = delete;
  TControllerFaturamentoCTe& operator=(const TControllerFaturamentoCTe&) = delete;

  // Sends the CT-e; true when this call recorded an authorisation (also one
  // found by the query of a pending send).
  static bool Enviar(std::int32_t acdcte);
  // Fills, signs and validates; not silent: shows the key and previews it.
  static void Validar(std::int32_t acdcte, bool abosilencioso);
  // Whether the CT-e, issued in FS-DA, holds the copy its "Validar" kept and printed
  // (its key and contingency key) and has not gone yet: "Enviar" sends that copy.
  static bool CopiaContingencia(const TCte& t);
  // The signed document as generated now.
  static std::string ExibirXML(std::int32_t acdcte);
  // Asks for the key (pre-filled with the CT-e's) and records what the
  // authority holds; true when the CT-e was changed.
  static bool Consultar(std::int32_t acdcte);
  static void StatusServico();
  // One query of the distribution service with the company's component
  // (TControllerFaturamentoCTEDistribuicao); the DF-e manager runs it after the
  // NF-e query.
  static void DistribuicaoDFE();
  // The DF-e manager's manifestation on a CT-e key: this system performs none
  // for CT-e (the recipient's manifestation is an NF-e event); nothing is sent
  // or changed and the answer is false.
  static bool ManifestarDFE(einvoice::TRecordManifestarDFE& registro);
  // The cancellation event of an authorised CT-e: true when the authority
  // registered it and the CT-e was cancelled here ("02", the answer in
  // `dsxmlcancel`, written before the cancellation).
  static bool CancelarCte(std::int32_t acdcte);
  // An authorised CT-e of this one read from a file the person chooses (a lost
  // answer, or a CT-e issued by another program): only a cteProc authorised by
  // the authority (100 or 150), its signature verified, issued by the company
  // with this CT-e's number and series, whose protocol is that of the document.
  // True when it was stored ("00" with key, protocol and XML); false for an
  // empty file name.
  static bool ImportarXML(std::int32_t acdcte);
  // The stored CT-e by e-mail: to an address the person types, to the
  // recipient, to the sender (the XML, and the DACTE PDF when the company
  // attaches PDFs, the customer takes them and the DACTE is there).
  static bool EnviarEmail(std::int32_t acdcte);
  static void EnviarEmailDestinatario(std::int32_t acdcte);
  static void EnviarEmailRemetente(std::int32_t acdcte);
  // A correction letter: at most 99 per CT-e; the corrections come from the
  // letter form ("Carta Correção CTE"); the event sent, and the letter with its
  // items and the CT-e's sequence recorded in one transaction once the event's
  // own answer registered it (135 or 136); then offered by e-mail. True when
  // the letter was registered and the e-mail step did not end without address.
  static bool GerarCartaCorrecaoCTE(std::int32_t acdcte);
  // A stored letter with its event XML to one address.
  static void EnviarEmailCartaCorrecao(std::int32_t acdcte, std::int32_t acdcartacorrecaocte, const std::string& aemail);
  // The letter's event form printed with preview, or saved as PDF (the DACTE's).
  static void ImprimirCartaCorrecao(std::int32_t acdcte, const std::string& adsxml);
  static void ExportarCartaCorrecaoPDF(std::int32_t acdcte, const std::string& adsxml);
  // The service-disagreement event of the ctedesacordo row on the event road, sent
  // to the authority of the row's state (the component goes back to the company's
  // state afterwards): kept signed before it goes, under the row's mark; a lost
  // answer settled by the CT-e's events (or, where that authority lists none of the
  // key, by the kept event sent again); the event's time, protocol and processed
  // event stored in one transaction. An earlier request of the same key whose answer
  // was lost is settled on this row first.
  static bool Desacordo(std::int32_t acdctedesacordo);
  // What runs the letter form (installed by the screens): true with the rows
  // typed when the person pressed OK.
  using DialogoCarta = std::function<bool(std::int32_t cdcte, std::int32_t nucte, const std::string& chave,
                                          std::vector<TCorrecaoCte>& correcoes)>;
  static DialogoCarta& dialogoCarta();
  // The value of a correction as the event takes it: without accents, in upper case.
  static std::string ValorCorrecao(const std::string& valor);
  // The DACTE of the stored document, previewed.
  static void ImprimirCte(std::int32_t acdcte);
  // The DACTE of the stored document as PDF into a folder the person chooses:
  // the file written; empty when no folder was chosen.
  static std::string GerarPDF(std::int32_t acdcte);
  // The DACTE of the stored document as PDF into the folder given: the file written.
  static std::string GerarPDF(std::int32_t acdcte, const std::string& pasta);

  // The key of a duplicated-key text of the authority: the first run of 44
  // key characters (digits; upper-case letters in the twelve CNPJ positions).
  static std::string ChaveDoTexto(const std::string& texto);
  // The QR code group without its CDATA wrapper, its text escaped as XML.
  static std::string TratarXML(const std::string& xml);

  // The CT-e on the issuing road (faturamento_cte_estrada.h).
  class Estrada;
  // The correction letter on the event road (issue_road.h).
  class Carta;
  // The service disagreement on the event road.
  class EventoDesacordo;

  const std::string fexibe = "Conhecimento Transporte Eletrônico";
  std::unique_ptr<TCte> fcte;
  std::unique_ptr<dfe::cte::TZAZiCTe> FZAZiCTe;

 private:
  void carregar(std::int32_t acdcte);
  void recarregar();
  void carregarXML();
  void gerar(bool silencioso);
  bool enviar();
  // The authority's answer for the key: records an authorisation, a cancellation
  // or a denial; -1 when it has no record of the key (217), 1 when the CT-e was
  // changed, 0 otherwise.
  int consultarChave(const std::string& chave, bool mostrar);
  bool consultarComPergunta(const std::string& chave);
  void gravarAutorizacao(dfe::cte::Conhecimento& doc);
  bool registrarAutorizacao(dfe::cte::Conhecimento& doc);
  void posAutorizacao();
  void avisarPendente(const std::string& erro);
  void mostrarResposta();
  // The document the component holds by e-mail to the customer's addresses for
  // electronic documents (the first as recipient, the others and the company's
  // copy addresses in copy); nothing for customer 0.
  void enviarParaCliente(std::int64_t acdcliente);
  void carregarParaEmail(std::int32_t acdcte);
  void conferirChave() const;
  bool enviarCarta(const std::vector<TCorrecaoCte>& correcoes);
  // What the authority holds of the key, with its events (the event road's query).
  einvoice::EventAnswer consultarEventos(const std::string& chave);
  void enviarEmailCarta(const std::string& para, const std::string& xml, const std::string& usuario,
                        const std::string& senha);
  // The DACTE of the document the component holds (defined beside the print form's hook).
  void imprimirDACTE(bool cancelado);
  std::string gerarPDFDACTE(const std::string& pasta, bool cancelado);
  // The event form of the letter held in the component (beside the print form's hook).
  void imprimirEvento(bool pdf);
  // The stored letter into the component's event list; a text that is no CT-e
  // event is refused, naming the CT-e.
  void lerCartaCorrecao(const std::string& adsxml);
  // Runs `f` with the DACTE linked to the component, its PDFs in the user's
  // temporary folder (the e-mails attach them from there).
  void comDACTE(const std::function<void()>& f);
};

}  // namespace orvane::transport
