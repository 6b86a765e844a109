#pragma once
// The events of an outgoing invoice's document that every model shares (NF-e, NFCom):
// the correction letter on the event road, recorded in `cartacorrecao` with the
// invoice's sequence, its e-mail; and the record of a recipient's manifestation.
// A model gives only the steps that talk to its component (`send`, `query`).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "einvoice/issue/controller/issue_road.h"

namespace orvane::invoicing {
class TSaida;
}

namespace orvane::einvoice {

class TCartaCorrecao;
struct TRecordManifestarDFE;

// The correction letter of an invoice's authorised document. Its sequence follows
// the letters recorded and the last one the invoice knows of; the registered letter,
// its text, protocol and time go into `cartacorrecao` with the invoice's sequence in
// one transaction. A refusal and an answer not known are raised in the letter's words.
class CartaCorrecaoSaida : public RoadEvent {
 public:
  CartaCorrecaoSaida(invoicing::TSaida& saida, std::string texto);

  MarcaEnvio mark() const override;
  std::string type() const override { return "110110"; }
  int nextSequence() override;
  void record(platform::db::Transaction& tr, const EventCopy& copia, const HeldEvent& h) override;
  void recorded(const EventCopy& copia, const HeldEvent& h, bool achada) override;
  void tellPending(const std::string& why) override;
  void tellNotRecorded(const HeldEvent& h, const std::string& erro) override;
  void tellRejection(const EventAnswer& a) override;

  // The code of the letter recorded.
  std::int32_t cdcarta() const { return cdcarta_; }

 protected:
  // The letter's text as the kept event carries it (a letter kept by an earlier
  // action is not the one typed now): its "xCorrecao", or the text typed.
  virtual std::string textoDaCopia(const EventCopy& copia) const;
  // The authority the letter goes to: 90 for a contingency series (900 and above),
  // else the company's state.
  int orgao() const;

  invoicing::TSaida& saida_;
  std::string texto_;
  std::int32_t cdcarta_ = 0;
};

// The sequence of the invoice's next letter: after the highest recorded and the last
// the invoice knows of.
int proximaSequenciaCarta(const invoicing::TSaida& saida);

inline constexpr const char* kExcedeuCartas = "Excedeu o número de carta de correção para esta nota.";

// Refuses a tenth correction letter for the invoice, and one whose sequence would pass
// `ultimaSequencia` (the layout's last, when it has one) whatever the letters held.
void conferirLimiteCartas(const invoicing::TSaida& saida, int ultimaSequencia = 0);

// Offers the letter `cdcarta` of the invoice by e-mail: asks whether to send it and
// the address, then mails the files `anexos` writes for it (`enviarEmailCartaCorrecao`).
// Nothing when the invoice has no letter.
void enviarEmailCarta(const invoicing::TSaida& saida, std::int32_t cdcarta,
                      const std::function<std::vector<std::string>(const TCartaCorrecao&)>& anexos);

// The letter's mail: the files to `email1`, titled with the invoice's number and the
// company, through the company's e-mail settings, sent at once; the files are
// deleted once it has left.
void enviarEmailCartaCorrecao(std::int64_t nusaida, const std::vector<std::string>& arquivos, const std::string& email1);

// The manifestation's event recorded with the service's answer (`resposta`), in `tr`;
// the key's status follows the event when the service registered it (`registrado`).
void gravarManifestacao(platform::db::Transaction& tr, const TRecordManifestarDFE& registro,
                        const std::string& resposta, bool registrado);

// The recipient's manifestation of a received document's key (awareness, operation not
// recognised, confirmed, not performed) on the event road, under the key's mark: the
// signed event kept before it goes, a lost answer settled by the kept event sent again
// (the national environment answers 573 for a manifestation it holds), the registered
// event and the key's status recorded in one transaction. A refusal is recorded with
// the service's answer, the key's status left as it was, and raised as "Evento não
// registrado."; an answer not known is raised too. A model gives only `send`, from `enviar`'s fields.
class ManifestacaoDestinatario : public RoadEvent {
 public:
  explicit ManifestacaoDestinatario(TRecordManifestarDFE& registro);

  MarcaEnvio mark() const override;
  std::string type() const override;
  // A manifestation of a type is one per key: the key and the type name it.
  bool confirms(const EventCopy& kept, const HeldEvent& held) override;
  EventAnswer query(const EventCopy& kept) override;
  void record(platform::db::Transaction& tr, const EventCopy& copia, const HeldEvent& h) override;
  void tellPending(const std::string& why) override;
  void tellRejection(const EventAnswer& a) override;

  // The row of the key manifested (`chavedfe`); raises when there is none.
  std::string chave() const;

 protected:
  // The event's type of a manifestation kind (1 awareness ... 4 not performed).
  static std::string tipoDoEvento(std::int32_t tipo);
  // The justification of the event as it was kept (empty for the kinds without one).
  static std::string justificativaDe(const EventCopy& copia);
  // The model's own sending of a manifestation of `tipo` ("210210"...) with its
  // justification; `keep` as the road's `send`. 135 and 136 are registered, 573 held.
  virtual EventAnswer enviar(const std::string& tipo, const std::string& justificativa,
                             const std::function<void(const std::string&)>& keep) = 0;

  EventAnswer send(int, const std::function<void(const std::string&)>& keep) override;

  TRecordManifestarDFE& registro_;
  std::string resposta_;  // the service's last answer, for the record of a refusal
};

}  // namespace orvane::einvoice
