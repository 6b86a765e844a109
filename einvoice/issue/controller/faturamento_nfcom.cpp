/*
 * Runs the electronic life of an NFCom invoice: building, sending, querying, cancelling,
 * correcting, printing, exporting and mailing it. Most public entries are given an invoice code,
 * create a worker of their own, load the invoice row into `fsaida` and work on that worker's
 * component `fZAZiNFCOM`. Sending and cancelling go through the nested `Estrada`, and correction
 * letters and manifestations through an event road; these classes turn raw service codes into an
 * `Outcome` that the road then acts on. `CarregarXML` and the other loaders empty the component's
 * document list before filling it, so whatever was loaded before is gone after any of them. The
 * invoice status `nustdocumento` and the stored documents steer nearly every branch, which is why
 * the row is read again after anything that may have written to it.
 */
#include "einvoice/issue/controller/faturamento_nfcom.h"
#include "einvoice/issue/controller/nota_impressao.h"

#include <algorithm>
#include <fstream>
#include <functional>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfcom/component.h"
#include "dfe/nfcom/danfcomreport.h"
#include "einvoice/issue/zazi/nfcom_gerar.h"
#include "einvoice/issue/zazi/nfcom_nomes.h"
#include "einvoice/issue/zazi/nfcom_report.h"
#include "dfe/nfcom/webservices/webservices.h"
#include "einvoice/distribution/orm/chavedfe.h"
#include "einvoice/events/orm/cartacorrecao.h"
#include "einvoice/issue/controller/carta_saida.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/controller/estrada_saida.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "invoicing/invoices/model/saida.h"
#include "session/company/orm/empresa_detalhe.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/os/system.h"

namespace orvane::einvoice::nfcom {

namespace db = platform::db;
namespace fs = std::filesystem;
using einvoice::TDfeZazi;
using einvoice::TModelSaidaXML;
using persistence::session;

namespace {

// The kinds under which `TModelSaidaXML` keeps an invoice's texts: 1 the authorised document, 2
// the cancellation, 3 the signed copy that went out or was issued offline. They are stored values,
// so renumbering them would cut existing rows off from this code.
constexpr int kNFComAutorizado = 1;
constexpr int kNFComCancelamento = 2;
constexpr int kNFComEnviado = 3;
// The largest number of invoice codes bound in one `in (...)` list; `emBlocos` splits longer
// selections by it.
constexpr std::size_t kBlocoNFCom = 1500;

// Denial is 110 or the range 301 to 303, both ends included: 303 is a denial, 304 an ordinary
// refusal. Sending and querying share this test, so the two cannot disagree about a code.
bool denegacaoNFCom(int cStat) { return cStat == 110 || (cStat >= 301 && cStat <= 303); }
// The codes that say nothing of the document itself (no answer, the authorisation
// itself): a failure with one of them leaves the invoice as it was.
bool semDesfechoNFCom(int cStat) { return cStat == 0 || cStat == 100 || cStat == 150; }

// A null list means a person is waiting and gets a message box; with a list, the text is collected
// for the caller and nothing interrupts a run over many invoices.
void avisarNFCom(std::vector<std::string>* lista, const std::string& texto) {
  if (lista) lista->push_back(texto);
  else session().interaction().inform(texto);
}

bool simNFCom(const std::string& texto) {
  return session().interaction().ask(core::MessageKind::Confirmation, texto, core::ButtonYes | core::ButtonNo) ==
         core::ButtonYes;
}

std::string cnpjEmpresaNFCom() {
  // Punctuation is stripped because the events carry the CNPJ as bare digits, however the company
  // row has it written.
  return platform::dfe::onlyDigits(persistence::TGetSQL::getStr("select nucnpj from empresa where cdempresa = :e",
                                                                {{"e", session().cdempresa()}}));
}

// The characters 36-43 of a key (the site digit and the numeric code): the value
// kept as the invoice's numeric code.
std::int32_t codigoDaChave(const std::string& chave) {
  // The argument must already be a checked 44-digit key, since `substr` throws on a text shorter
  // than 35 characters. Eight digits reach 99,999,999 at most, which fits 32 bits.
  return static_cast<std::int32_t>(core::parseInt64(chave.substr(35, 8)));
}

// The length is tested first, so the check of the key's digits runs on exactly 44 characters and
// an empty key is simply not valid.
bool chaveValidaNFCom(const std::string& chave) {
  return chave.size() == 44 && platform::dfe::validarChaveAcesso(chave);
}

// Accepts both integer widths a database column may arrive in. Anything else, a null included,
// becomes 0, so a caller cannot tell a null from a stored zero.
std::int64_t inteiroValorNFCom(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

void gravarArquivoNFCom(const fs::path& arquivo, const std::string& texto) {
  // An existing file of the same name is emptied and replaced. Binary mode keeps the bytes as they
  // were stored, with no line-end translation that would alter a signed XML. If the file cannot be
  // opened, the stream is already failed, the write does nothing, and the test below raises the
  // error.
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out << texto;
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
}

// Sends the component's loaded event in batch `lote`, `keep` seeing the message
// before it goes, and reads the event's own answer in the road's terms (not the
// failure the component raises for it): 135/136 registered, 573 held already,
// any other code refused, no answer a failure.
EventAnswer enviarEventoNFCom(TZAZiNFCom& c, std::int32_t lote, const std::function<void(const std::string&)>& keep,
                              std::string* resposta = nullptr) {
  c.BeforeTransmit = keep;
  // Takes the hook off the component on every way out, exceptions included. `keep` may refer to
  // objects of the caller, and the component can outlive this call; a hook left behind would be
  // run by a later event.
  struct Solta {
    TZAZiNFCom& c;
    ~Solta() { c.BeforeTransmit = nullptr; }
  } solta{c};
  TNFComEnvEvento& servico = c.WebServices().EnvEvento;
  // The raised error is caught into `r` rather than passed on, because the component also raises
  // for an event that was answered and refused, and that answer is still to be read below.
  const ServiceAnswer r = callService([&] { c.EnviarEvento(lote); }, [&] { return servico.InternalErrorCode; });
  EventAnswer a;
  a.failure = r.failure;
  a.connection = r.connection;
  if (resposta) *resposta = servico.RetornoWS;
  const TRetEventoNFCom* ret = servico.EventoRetorno.get();
  // Without an answer, or with code 0, the outcome stays unset and only the failure text travels
  // back, so the road can tell "unknown" from "refused".
  if (!ret || ret->cStat == 0) return a;
  // Both callers put exactly one event in the list before calling, so index 0 is the event just
  // sent.
  const TRetInfEvento& ri = c.EventoNFCom.Evento[0].RetInfEvento;
  // The event's own code wins over the one of the envelope around it: an envelope with 128 holding
  // an event with 573 gives 573. The envelope's code serves only when the event has none. The
  // reason is chosen in the same way.
  a.cStat = ret->retInfEvento.cStat != 0 ? ret->retInfEvento.cStat : ret->cStat;
  a.reason = !ret->retInfEvento.xMotivo.empty() ? ret->retInfEvento.xMotivo : ret->xMotivo;
  // From here on there is an answer, so the error raised for it is dropped; otherwise a plain
  // refusal would look like a failed connection.
  a.failure.clear();
  // The registered event's XML is required along with the code, because the copy to be recorded is
  // built from it and then completed with protocol, time, code and reason.
  if ((a.cStat == 135 || a.cStat == 136) && !ri.XML.empty()) {
    a.outcome = Outcome::Authorised;
    a.event = heldEventOf(ri.XML);
    a.event.protocol = ri.nProt;
    a.event.registered = ri.dhRegEvento;
    a.event.cStat = a.cStat;
    a.event.reason = a.reason;
  } else if (a.cStat == 573 || a.cStat == 631) {
    a.outcome = Outcome::Held;
  } else {
    a.outcome = Outcome::Rejected;
  }
  return a;
}

}  // namespace

// Pulls the key out of a refusal's text. Reading starts 8 characters after the tag is found, the
// length of "chNFCom:", skips whatever stands before the first digit, and stops at the first
// non-digit after it or at 44 digits. So "chNFCom: 35..." works despite the blank. A short or
// invalid key gives an empty string, which callers take as "no key named".
std::string ChaveNFComDoMotivo(const std::string& motivo) {
  std::size_t p = motivo.find("chNFCom:");
  if (p == std::string::npos) return {};
  std::string d;
  for (std::size_t i = p + 8; i < motivo.size() && d.size() < 44; ++i) {
    if (motivo[i] >= '0' && motivo[i] <= '9') d += motivo[i];
    else if (!d.empty()) break;
  }
  return chaveValidaNFCom(d) ? d : std::string();
}

// ---------------------------------------------------------------- the worker

TControllerFaturamentoNFCOM::TControllerFaturamentoNFCOM()
    : fexibe("Nota Fiscal"), fsaida(std::make_unique<invoicing::TSaida>()), fZAZiNFCOM(std::make_unique<TZAZiNFCom>()) {
  // The session's settings are read and applied before any use of the component, so a worker is
  // ready as soon as it exists and picks up the configuration current at that moment.
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*fZAZiNFCOM);
  dfe.AvisarEmissao(*fZAZiNFCOM, true);
}

// Defined here rather than in the class, since destroying the `unique_ptr` members needs their
// types to be complete.
TControllerFaturamentoNFCOM::~TControllerFaturamentoNFCOM() = default;

// Every path that starts from an invoice code goes through this check, so later code can rely on
// `fsaida` holding a row that exists.
void TControllerFaturamentoNFCOM::carregar(std::int32_t acdsaida) {
  if (!fsaida->LerDados(acdsaida))
    throw core::ValidationError("Nota fiscal " + std::to_string(acdsaida) + " não encontrada.");
}

void TControllerFaturamentoNFCOM::recarregar() { fsaida->LerDados(fsaida->cdsaida); }

// ---------------------------------------------------------------- preparing

void TControllerFaturamentoNFCOM::prepararNFCom(bool automatico, bool ensaio) {
  // Fills the component with one unsigned document. The receivables are settled before the build,
  // so that the document is made from amounts that agree with the invoice. With `ensaio` that step
  // is skipped, because it could rewrite them in the database.
  invoicing::TSaida& s = *fsaida;
  if (s.cdcliente == 0) throw core::ValidationError("cliente é um campo obrigatório.");
  fZAZiNFCOM->NotasFiscais.Clear();
  // An invoice type marked "S" allows receivables that do not add up to the invoice, so no
  // adjustment is offered for it.
  if (!ensaio && s.tpsaida.bovlduplicatadiferentevltotal != "S") conferirDuplicatas(automatico);
  TNFComGerar::Executar(s.cdsaida, *fZAZiNFCOM, ensaio);
  // The build may have changed the invoice row; without this reload, the code that follows would
  // work with the old values.
  recarregar();
}

void TControllerFaturamentoNFCOM::regerarNFCom(bool automatico, bool ensaio) {
  prepararNFCom(automatico, ensaio);
  // Signing comes before validation, so what is validated is the signed text that would go out.
  fZAZiNFCOM->NotasFiscais.Assinar();
  fZAZiNFCOM->NotasFiscais.Validar();
}

void TControllerFaturamentoNFCOM::conferirDuplicatas(bool automatico) {
  invoicing::TSaida& s = *fsaida;
  // Compares exact currency amounts, with no tolerance: receivables of 100.00 and 49.99 against a
  // net value of 150.00 already lead to the adjustment. An automatic run adjusts without asking. A
  // person who answers no keeps the difference, and the caller goes on.
  const core::Currency soma = s.duplicata.vlduplicata();
  if (soma == s.vlliquido) return;
  const std::string pergunta = "O valor líquido da nota (" + app::TXStr::FormatarMoeda(s.vlliquido, 0, "") +
                               ") difere do valor total das duplicatas (" + app::TXStr::FormatarMoeda(soma, 0, "") +
                               ")\rO sistema vai ajustar o valor das duplicatas de acordo com o valor da nota.\r"
                               "Ajustar?";
  if (automatico || session().interaction().ask(core::MessageKind::Confirmation, pergunta,
                                                core::ButtonYes | core::ButtonNo) == core::ButtonYes)
    refazerDuplicatas();
}

void TControllerFaturamentoNFCOM::refazerDuplicatas() {
  // Replaces all receivables of the invoice with newly generated ones. Every check runs before the
  // first statement is collected, so a refusal leaves both the list and the database untouched.
  invoicing::TSaida& s = *fsaida;
  // A receivable that moved on (settled, in a collection, on a bank slip) is not
  // rewritten behind its back: nothing is deleted.
  for (const auto& d : s.duplicata) {
    std::int32_t cobranca = 0;
    std::string numero;
    // A settlement date, a settled amount or a received amount is each enough to block the change,
    // so a partly received receivable is protected too.
    if (!d->dtbaixa.isEmpty() || !d->vlbaixa.isZero() || !d->vlrecebido.isZero())
      throw core::ValidationError("A duplicata " + d->nuduplicata +
                                  " já tem baixa: as duplicatas da nota não podem ser ajustadas.");
    if (!core::trimBlanks(d->nunossonumero).empty())
      throw core::ValidationError("A duplicata " + d->nuduplicata +
                                  " já tem boleto emitido: as duplicatas da nota não podem ser ajustadas.");
    // Asks about the list as a whole and fills `cobranca` and `numero`, which name the receivable
    // in the message; it need not be the one the loop is at.
    if (s.duplicata.checkcobrancaviculada(cobranca, numero))
      throw core::ValidationError("A duplicata " + numero + " está na cobrança " + std::to_string(cobranca) +
                                  ": as duplicatas da nota não podem ser ajustadas.");
  }
  persistence::TCmdSQLList sql;
  // The deletes are collected while the list still holds the old receivables; after `Clear` there
  // would be nothing left to derive them from. The inserts are collected after generation, and
  // both sets run in one transaction, so the invoice is never left without receivables halfway.
  s.duplicata.Excluir(sql, false);
  s.duplicata.Clear();
  invoicing::TModelSaida::GerarDuplicata(s);
  s.duplicata.SQLInsert(sql, false);
  db::Transaction tr(session().confire());
  sql.Executar(tr);
  tr.commit();
  recarregar();
}

// ---------------------------------------------------------------- the invoice's NFCom on the issuing road

// The invoice row, kind 3 as the copy (EstradaSaida), and the worker's NFCom
// component: the copy sent and queried as it was signed, never signed again.
class TControllerFaturamentoNFCOM::Estrada final : public EstradaSaida {
 public:
  // Holds references to the worker and gives the base a callback to reload it, so the worker must
  // outlive the road. The callers in this unit create the road as a local beside or inside the
  // worker.
  Estrada(TControllerFaturamentoNFCOM& w, bool automatico)
      : EstradaSaida(*w.fsaida, [&w] { w.recarregar(); }, w.fexibe), w_(w), automatico_(automatico) {}

  std::string_view idPrefix() const override { return "NFCom"; }

  // Yields the signed text of the first document, or an empty string when the build produced none;
  // the road is thus told without an exception.
  std::string build() override {
    w_.regerarNFCom(automatico_);
    return w_.fZAZiNFCOM->NotasFiscais.Count() == 0 ? std::string() : w_.fZAZiNFCOM->NotasFiscais[0].XMLAssinado();
  }

  // Sends the copy and reads the result in a fixed order: first the protocol attached to the
  // document, then the service's own code. A document with a protocol of 100 or 150 counts as
  // authorised whatever the service code says.
  ServiceAnswer send(const SignedCopy& copy) override {
    carregar(copy.xml);
    TWebServices& ws = w_.fZAZiNFCOM->WebServices();
    ServiceAnswer a = callService([&] { ws.Envia(); }, [&] { return ws.Enviar.InternalErrorCode; });
    a.cStat = ws.Enviar.cStat;
    a.reason = ws.Enviar.xMotivo;
    TNotaFiscal& nota = w_.fZAZiNFCOM->NotasFiscais[0];
    const int situacao = nota.NFCom().procNFCom.cStat;
    if (situacao == 100 || situacao == 150) return protocolo(a, Outcome::Authorised, nota.NFCom().procNFCom);
    // Here the document has no authorising protocol, so a service code of 100 does not prove
    // authorisation. The outcome stays unset, and a failure text is supplied if there is none,
    // which makes the road treat the result as unknown rather than as a refusal.
    if (semDesfechoNFCom(a.cStat)) {
      if (a.failure.empty()) a.failure = ws.Enviar.Msg.empty() ? std::string("Sem resposta da SEFAZ.") : ws.Enviar.Msg;
      return a;
    }
    if (denegacaoNFCom(a.cStat)) return protocolo(a, Outcome::Denied, nota.NFCom().procNFCom);
    // With 204 the authority already has this document, so the outcome is `Held`. With 539 it has
    // the same invoice number under a different key, which is read from the reason and may come
    // back empty if no valid key is named there.
    if (a.cStat == 204) {
      a.outcome = Outcome::Held;
    } else if (a.cStat == 539) {
      a.outcome = Outcome::OtherKey;
      a.otherKey = ChaveNFComDoMotivo(a.reason);
    } else {
      a.outcome = Outcome::Rejected;
    }
    return a;
  }

  // Asks the authority about the key of the copy. The copy is loaded first because the component
  // ties the answer to the loaded document, and the authorised case below reads the protocol from
  // there.
  ServiceAnswer query(const SignedCopy& copy) override {
    carregar(copy.xml);
    TNFComConsulta& q = w_.fZAZiNFCOM->WebServices().Consulta;
    ServiceAnswer a = callService([&] { q.SetNFComChave(copy.key); q.Executar(); }, [&] { return q.InternalErrorCode; });
    // No code is read after a failed call, because `q` would not hold an answer to this question.
    if (!a.failure.empty()) return a;
    a.cStat = q.cStat;
    a.reason = q.XMotivo;
    // The answer tree is for a person at the screen. Codes 217 and 562 are left out, as their
    // outcome says all there is to tell.
    if (interativo() && q.cStat != 217 && q.cStat != 562) einvoice::ExibirXMLEmArvore("Consulta NFe na SEFAZ", q.RetWS);
    TNotaFiscal& nota = w_.fZAZiNFCOM->NotasFiscais[0];
    // Stands in for a missing protocol. Its empty key makes `protocolo` fall back to the protocol
    // attached to the document.
    const TProcDFe vazio("", "", "", "");
    const TProcDFe& lido = q.protNFCom ? *q.protNFCom : vazio;
    if (q.cStat == 101) {
      // Cancelled: the cancellation event the answer carries, with its protocol.
      a = protocolo(a, Outcome::Cancelled, lido);
      // The signed copy's key serves when neither protocol names one, so the cancellation can
      // still be tied to its document.
      if (a.key.empty()) a.key = copy.key;
      if (q.Retorno)
        for (const auto& item : q.Retorno->procEventoNFCom) {
          const TRetEventoNFCom& e = item.RetEventoNFCom;
          // Correction letters and other events may be in the same list and are passed over. If
          // there were several cancellation events, the last one would remain.
          if (e.infEvento.tpEvento != TZAZiTipoEvento::teCancelamento) continue;
          a.event = e.XML;
          a.eventProtocol = e.retInfEvento.nProt;
        }
      return a;
    }
    // Both the answer and the document's own protocol must say 100. An answer of 100 that left no
    // protocol on the document falls through to the last branch and is reported as a failure, so
    // nothing is recorded as authorised without its proof.
    if (q.cStat == 100 && nota.NFCom().procNFCom.cStat == 100) return protocolo(a, Outcome::Authorised, lido);
    if (denegacaoNFCom(q.cStat)) return protocolo(a, Outcome::Denied, lido);
    if (q.cStat == 217) {
      a.outcome = Outcome::NotFound;
    } else if (q.cStat == 562) {
      a.outcome = Outcome::OtherKey;
      a.otherKey = ChaveNFComDoMotivo(q.XMotivo);
    } else {
      a.failure = "Código de retorno: " + std::to_string(q.cStat) + "\rMotivo: " + q.Msg;
    }
    return a;
  }

  ServiceAnswer sendCancellation(const SignedCopy& autorizado, const std::string& justificativa) override {
    invoicing::TSaida& s = saida();
    // Loads the stored authorised document, which the event refers to, and then empties the event
    // list, so that an event from earlier work is not sent along.
    CarregarXML(s, *w_.fZAZiNFCOM);
    w_.fZAZiNFCOM->EventoNFCom.Evento.Clear();
    TInfEvento& ev = w_.fZAZiNFCOM->EventoNFCom.Evento.New().InfEvento;
    ev.chNFCom = autorizado.key;
    ev.CNPJ = cnpjEmpresaNFCom();
    ev.dhEvento = session().serverTimestamp();
    ev.tpEvento = TZAZiTipoEvento::teCancelamento;
    ev.detEvento.xJust = justificativa;
    // The event must quote the authorisation protocol, and it comes from the invoice row rather
    // than from the copy. The row therefore has to be current when the cancellation is sent.
    ev.detEvento.nProt = s.nuprotocoloautorizacao;
    TNFComEnvEvento& servico = w_.fZAZiNFCOM->WebServices().EnvEvento;
    ServiceAnswer a = callService([&] { w_.fZAZiNFCOM->EnviarEvento(1); }, [&] { return servico.InternalErrorCode; });
    const TRetEventoNFCom* r = servico.EventoRetorno.get();
    // With no answer at all, the outcome stays unset and only the failure from `callService` is
    // returned.
    if (r) {
      const TRetInfEvento& ret = r->retInfEvento;
      a.cStat = ret.cStat != 0 ? ret.cStat : r->cStat;
      a.reason = !ret.xMotivo.empty() ? ret.xMotivo : r->xMotivo;
      // A registered cancellation takes its key, event and protocol from the event's answer. Codes
      // 631 and 218 mean the authority already has a cancellation, so `Held` sends the road to the
      // query for the protocol. Any other code except 0 is a refusal.
      if (ret.cStat == 135) {
        // The processed event (procEventoNFCom), never the service's envelope.
        a.outcome = Outcome::Cancelled;
        a.key = platform::dfe::onlyDigits(ret.chNFCom);
        a.event = ret.XML;
        a.eventProtocol = ret.nProt;
      } else if (a.cStat == 631 || a.cStat == 218) {
        a.outcome = Outcome::Held;
      } else if (a.cStat != 0) {
        a.outcome = Outcome::Rejected;
      }
    }
    // Runs for every outcome, refusals and missing answers included, before the road decides what
    // to do.
    status(a);
    return a;
  }

 private:
  // Loads a text only if it is not the one already in place. A query that follows a send thus
  // keeps the same document object with whatever the send attached to it. The count is tested too,
  // because other code may have emptied the component meanwhile.
  void carregar(const std::string& xml) {
    if (carregada_ == xml && w_.fZAZiNFCOM->NotasFiscais.Count() > 0) return;
    w_.fZAZiNFCOM->NotasFiscais.Clear();
    w_.fZAZiNFCOM->NotasFiscais.LoadFromString(xml);
    carregada_ = xml;
  }
  // Completes an answer with the protocol data. The protocol passed in wins if it names a key;
  // otherwise the one attached to the document is used for all four fields, so values of two
  // protocols are never mixed.
  ServiceAnswer protocolo(ServiceAnswer a, Outcome o, const TProcDFe& p) {
    TNotaFiscal& nota = w_.fZAZiNFCOM->NotasFiscais[0];
    const TProcDFe& anexado = nota.NFCom().procNFCom;
    const TProcDFe& usado = !p.chDFe.empty() ? p : anexado;
    a.outcome = o;
    a.key = platform::dfe::onlyDigits(usado.chDFe);
    a.digest = usado.digVal;
    a.protocol = usado.nProt;
    a.received = usado.dhRecbto;
    // The processed text is filled in only if the loaded document carries a protocol number.
    // Without one, its XML would be the bare signed document, which must not be stored as proof of
    // authorisation.
    if (!anexado.nProt.empty()) a.processed = nota.XMLOriginal();
    return a;
  }

  TControllerFaturamentoNFCOM& w_;
  bool automatico_;
  // The text last loaded by `carregar`, compared whole with the next one to skip a needless
  // reload.
  std::string carregada_;
};

// ---------------------------------------------------------------- recording

void TControllerFaturamentoNFCOM::gravarAutorizacao(TNotaFiscal& nota) {
  // Records an authorisation found by a query, using the road's own recording so that it ends in
  // the same state as one obtained by sending. The key is checked before the transaction opens; a
  // protocol with a bad key changes nothing.
  const TProcDFe& p = nota.NFCom().procNFCom;
  ServiceAnswer a;
  a.key = platform::dfe::onlyDigits(p.chDFe);
  if (!chaveValidaNFCom(a.key)) throw core::ValidationError("Chave de acesso inválida no protocolo: " + p.chDFe);
  a.protocol = p.nProt;
  a.received = p.dhRecbto;
  a.processed = nota.XMLOriginal();
  Estrada estrada(*this, false);
  db::Transaction tr(session().confire());
  // The signed copy is passed empty because key, protocol and processed text all come from the
  // answer.
  estrada.recordAuthorisation(tr, SignedCopy{}, a);
  tr.commit();
  recarregar();
}

void TControllerFaturamentoNFCOM::gravarDenegacao(TNotaFiscal& nota) {
  // Records a denial found by a query. Unlike an authorisation, a missing or invalid key in the
  // protocol does not stop it: the key of the document itself is used instead.
  const TProcDFe& p = nota.NFCom().procNFCom;
  SignedCopy copia;
  copia.key = platform::dfe::onlyDigits(p.chDFe);
  if (!chaveValidaNFCom(copia.key)) copia.key = nota.NumID();
  ServiceAnswer a;
  a.protocol = p.nProt;
  a.received = p.dhRecbto;
  a.processed = nota.XMLOriginal();
  Estrada estrada(*this, false);
  db::Transaction tr(session().confire());
  estrada.recordDenial(tr, copia, a);
  tr.commit();
  recarregar();
}

// ---------------------------------------------------------------- the issue road

void TControllerFaturamentoNFCOM::Validar(std::int32_t acdsaida) {
  // Shows what the invoice would look like if it were sent: builds it as a trial, reports its
  // number and key, and opens the print preview.
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  // Filled, signed and validated as the invoice stands: nothing written.
  w.regerarNFCom(false, true);
  invoicing::TSaida& s = *w.fsaida;
  TNotaFiscal& nota = w.fZAZiNFCOM->NotasFiscais[0];
  session().interaction().ask(core::MessageKind::Information,
                              "Nota " + std::to_string(s.nusaida) + "\rChave: " + nota.NumID(), core::ButtonOk,
                              w.fexibe);
  // When an authorised document is stored, it replaces the trial one in the component, so the
  // preview shows what was really issued.
  if (!TModelSaidaXML::dsxml(s.cdsaida, kNFComAutorizado).empty()) {
    if (!CarregarXML(s, *w.fZAZiNFCOM) || w.fZAZiNFCOM->NotasFiscais.Count() == 0) return;
  }
  TNFCOMReport::NFCOMImprimir(s.tpsaida.nucasadecimalquantidade, s.tpsaida.nucasadecimalvlunitario, *w.fZAZiNFCOM,
                              s.nustdocumento == "02", {}, true, true);
}

bool TControllerFaturamentoNFCOM::Enviar(std::int32_t acdsaida, bool aboautomatico) {
  TControllerFaturamentoNFCOM w;
  // The sending mark is taken before the invoice is read. In the other order, the status tested
  // below could date from before another workstation's send, and the same invoice could go out
  // twice. The mark is held until the method returns.
  einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), acdsaida, session().cdcomputador());
  w.carregar(acdsaida);
  // A document the authority has decided on is never sent again.
  const invoicing::TSaida& s = *w.fsaida;
  // Statuses that end the matter for sending. Both "02" and "03" count as cancelled. Statuses
  // "96", "98" and "99" are absent, so those invoices go on to the road.
  static const std::pair<const char*, const char*> kDecididas[] = {
      {"00", "autorizada"}, {"02", "cancelada"}, {"03", "cancelada"}, {"04", "denegada"},
      {"97", "emitida na SEFAZ com outra chave"}};
  for (const auto& [st, descricao] : kDecididas)
    if (s.nustdocumento == st) {
      // An automatic run passes over the invoice quietly and can go on with the next one; a person
      // is told why nothing was sent.
      if (aboautomatico) return false;
      throw core::ValidationError("A nota " + std::to_string(s.nusaida) + " está " + descricao + " (situação " + st +
                                  "): nada foi enviado." +
                                  (s.nustdocumento == "97" ? "\rUse \"Consultar\" para registrar a nota que a SEFAZ tem."
                                                           : ""));
    }
  Estrada estrada(w, aboautomatico);
  IssueRoad road(estrada);
  if (road.send(true) != RoadEnd::Authorised) return false;
  // When the road learned of the authorisation by asking rather than by sending, printing and
  // mailing are not started again. The method still returns true, since the invoice is authorised.
  if (!road.foundByQuery()) w.posEnvio(aboautomatico);
  return true;
}

void TControllerFaturamentoNFCOM::imprimir(bool previa) {
  // The component must already hold the document. Status "02" tells the report that the invoice is
  // cancelled.
  invoicing::TSaida& s = *fsaida;
  TNFCOMReport::NFCOMImprimir(s.tpsaida.nucasadecimalquantidade, s.tpsaida.nucasadecimalvlunitario, *fZAZiNFCOM,
                              s.nustdocumento == "02", {}, true, previa);
}

void TControllerFaturamentoNFCOM::posEnvio(bool automatico) {
  // An automatic run ends here, because what follows opens previews and asks questions.
  if (automatico) return;
  invoicing::TSaida& s = *fsaida;
  core::Interaction& pessoa = session().interaction();
  // Each step has its own guard. The authorisation is already recorded, so an error in printing is
  // shown and the mailing steps still run, and none of them can make `Enviar` look as if it had
  // failed.
  auto protegido = [&](const std::function<void()>& passo) {
    try {
      passo();
    } catch (const std::exception& e) {
      pessoa.ask(core::MessageKind::Error, persistence::MensagemErro(e), core::ButtonOk);
    }
  };
  protegido([&] { imprimir(s.tpsaida.bovisualizarimpressao == "S"); });
  protegido([&] {
    if (simNFCom("Enviar email destinatário?")) emailDestinatario();
  });
  // Independent of the answer to the question above: if the invoice type names automatic
  // addresses, they get the mail in any case. Blanks alone count as no address.
  const std::string automaticoEmail = core::trimBlanks(s.tpsaida.emailenvioautomatico);
  if (!automaticoEmail.empty())
    protegido([&] {
      if (!CarregarXML(s, *fZAZiNFCOM) || fZAZiNFCOM->NotasFiscais.Count() == 0)
        throw core::ValidationError("Nota Fiscal eletrônica inexistente.\rNão é possível enviar e-mail.");
      TNFCOMReport::EnviarEmailNFcom(s, *fZAZiNFCOM, false, automaticoEmail, {});
    });
}

// ---------------------------------------------------------------- query

void TControllerFaturamentoNFCOM::Consulta(std::int32_t acdsaida, std::vector<std::string>* amensagem,
                                           bool aboexibirchave) {
  TControllerFaturamentoNFCOM w;
  // Held by pointer so that it can be created inside the `try` and still live to the end of the
  // method; a plain local would release the mark as the block ended.
  std::unique_ptr<einvoice::TReservaEnvio> reserva;
  try {
    reserva = std::make_unique<einvoice::TReservaEnvio>(session().confire(), session().cdempresa(), acdsaida,
                                                        session().cdcomputador());
  } catch (const core::ValidationError& e) {
    // With a message list, an invoice busy elsewhere becomes one more line in the list and the
    // caller can continue; without one, the error goes up to the person who asked.
    if (!amensagem) throw;
    amensagem->push_back(e.what());
    return;
  }
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  core::Interaction& pessoa = session().interaction();
  // A send whose outcome is not known: the authority is asked for the very document
  // that went out, never for one built again from today's data.
  if (s.nustdocumento == "99") {
    // Status "99" with a stored copy is handed to the issuing road, which asks for that copy and
    // records the outcome. If the copy is missing, the method goes on and builds the document
    // further down.
    const std::string copia = TModelSaidaXML::dsxml(s.cdsaida, kNFComEnviado);
    if (!copia.empty()) {
      if (aboexibirchave)
        pessoa.ask(core::MessageKind::Information, "Chave: " + signedCopyOf(copia, "NFCom").key, core::ButtonOk,
                   w.fexibe);
      Estrada estrada(w, aboexibirchave);
      estrada.modoConsulta(amensagem, aboexibirchave);
      IssueRoad(estrada).settle(aboexibirchave);
      return;
    }
  }
  // An authorised document is used as it stands, provided the status is neither "99" nor "97": in
  // those two cases the stored document is not known to be the one the authority has.
  if (!TModelSaidaXML::dsxml(s.cdsaida, kNFComAutorizado).empty() && CarregarXML(s, *w.fZAZiNFCOM) &&
      w.fZAZiNFCOM->NotasFiscais.Count() > 0 && s.nustdocumento != "99" && s.nustdocumento != "97") {
    const std::string chave = platform::dfe::lettersAndDigits(s.nuchavenfe);
    if (aboexibirchave) pessoa.ask(core::MessageKind::Information, "Chave: " + chave, core::ButtonOk, w.fexibe);
    // `consultarNota` takes the key to ask for from the document, so the invoice row's key is put
    // there first. An empty key in the row leaves the document's own identity alone.
    if (!chave.empty()) w.fZAZiNFCOM->NotasFiscais[0].NFCom().infNFCom.ID = "NFCom" + chave;
    w.consultarNota(true, amensagem);
    return;
  }
  if (s.cdcliente == 0) throw core::ValidationError("cliente é um campo obrigatório.");
  // No copy kept: the document is built from the invoice to be asked for, writing
  // nothing (neither the receivables nor a bank-slip number for the bill's bar code).
  w.fZAZiNFCOM->NotasFiscais.Clear();
  // Calls the build directly instead of `prepararNFCom`, so the receivables are not even compared.
  // The customer check that `prepararNFCom` would make is therefore done just above.
  TNFComGerar::Executar(s.cdsaida, *w.fZAZiNFCOM, true);
  w.recarregar();
  w.fZAZiNFCOM->NotasFiscais.Assinar();
  w.fZAZiNFCOM->NotasFiscais.Validar();
  TNotaFiscal& nota = w.fZAZiNFCOM->NotasFiscais[0];
  // An invoice at "98" that still has a key is asked for under that key. A fresh build may come to
  // another key, and the authority would then be asked about the wrong document.
  std::string chave = s.nustdocumento == "98" && !s.nuchavenfe.empty() ? s.nuchavenfe : nota.NumID();
  if (aboexibirchave) {
    // The person may correct the key. Cancelling the box, or leaving no digits in it, keeps the
    // proposed key.
    if (auto r = pessoa.askText(w.fexibe,
                                "Chave da nota " + std::to_string(s.nusaida) + ": " + platform::dfe::onlyDigits(chave),
                                false);
        r && !platform::dfe::onlyDigits(*r).empty())
      chave = *r;
  }
  chave = platform::dfe::onlyDigits(chave);
  // A key that fails validation is quietly set aside and the document is asked for under its own
  // key.
  if (chaveValidaNFCom(chave) && chave != nota.NumID()) {
    // The document is asked for under the key the invoice holds.
    nota.NFCom().Ide.cNF = static_cast<int>(core::parseInt64(chave.substr(36, 7)));
    nota.Assinar();
    nota.Validar();
  }
  w.consultarNota(aboexibirchave, amensagem);
}

// Asks the authority about the loaded document and brings the invoice into line with the answer.
// The tests run from the clearest codes to the vaguest and each one returns, so a later test can
// rely on the earlier codes being ruled out. Texts go to `mensagens` when it is given, but the
// yes/no questions still appear.
void TControllerFaturamentoNFCOM::consultarNota(bool interativo, std::vector<std::string>* mensagens) {
  invoicing::TSaida& s = *fsaida;
  if (fZAZiNFCOM->NotasFiscais.Count() == 0) return;
  TNotaFiscal& nota = fZAZiNFCOM->NotasFiscais[0];
  const std::string chave = nota.NumID();
  if (chave.empty()) return;
  TNFComConsulta& q = fZAZiNFCOM->WebServices().Consulta;
  try {
    q.SetNFComChave(chave);
    q.Executar();
  } catch (const std::exception& e) {
    // Only a connection failure offers another try, which calls the method again from the start.
    // Any other error belongs to the caller. Answering no ends the query with the invoice
    // unchanged.
    if (!einvoice::FalhaDeConexao(e, q.InternalErrorCode)) throw;
    if (session().interaction().ask(core::MessageKind::Confirmation, std::string(e.what()) + "\rEnviar novamente?",
                                    core::ButtonYes | core::ButtonNo, "Consultar") == core::ButtonYes)
      consultarNota(interativo, mensagens);
    return;
  }
  const std::string numero = std::to_string(s.nusaida);
  // Not known to the authority. Only an invoice whose send was open ("99") or that was issued
  // offline ("96") changes, to "98"; for any other status the answer is passed over in silence.
  if (q.cStat == 217) {
    if (s.nustdocumento == "99" || s.nustdocumento == "96") {
      db::Transaction tr(session().confire());
      tr.execute("update saida set nustdocumento = '98' where cdempresa = :e and cdsaida = :s",
                 {{"e", s.cdempresa}, {"s", s.cdsaida}});
      // The outgoing copy is removed in the same transaction as the status change, so no invoice
      // stands at "98" with a copy still waiting for its outcome. The status in memory follows
      // only after the commit.
      TModelSaidaXML::ExcluirEnviado(tr, s.cdsaida, kNFComEnviado);
      tr.commit();
      s.nustdocumento = "98";
      avisarNFCom(mensagens, "Nota " + numero + " não consta na base de dados da Sefaz.");
    }
    return;
  }
  if (q.cStat == 562) {
    // The authority holds this invoice's number under another key, named in a
    // structured field of the reason; only a valid key is kept.
    const std::string outra = ChaveNFComDoMotivo(q.XMotivo);
    // The status becomes "97" even if the reason names no valid key; the other key and the numeric
    // code are then left as they were. With a key whose characters 36 to 43 are 20001234, `cnf`
    // becomes 20001234.
    s.nustdocumento = "97";
    if (!outra.empty()) {
      s.nuchavenfeauxiliar = outra;
      s.cnf = codigoDaChave(outra);
    }
    s.Update();
    avisarNFCom(mensagens, "Nota " + numero + " está EMITIDA na SEFAZ com uma chave diferente do sistema.");
    return;
  }
  if (interativo) einvoice::ExibirXMLEmArvore("Consulta NFe na SEFAZ", q.RetWS);
  if (denegacaoNFCom(q.cStat)) {
    // An invoice already marked as denied needs nothing more. Otherwise the denial is recorded
    // only after a yes.
    if (s.nustdocumento != "04" &&
        simNFCom("Nota está denegada na SEFAZ mas não está denegada no sistema.\rProcessar no sistema?"))
      gravarDenegacao(nota);
    return;
  }
  // The authorisation the authority holds is recorded only for the very document
  // the invoice signed: the answer's digest must be the stored document's.
  auto mesmoDocumento = [&]() {
    // An answer without a protocol, or with an empty digest, counts as different, so a missing
    // proof never passes for a match. The mismatch is reported here, and callers need only test
    // the result.
    const std::string digest = q.protNFCom ? q.protNFCom->digVal : std::string();
    const bool igual = !digest.empty() && digest == nota.NFCom().Signature.DigestValue;
    if (!igual)
      avisarNFCom(mensagens, "A SEFAZ tem a nota " + numero +
                                 " autorizada com um conteúdo diferente do documento guardado no sistema (DigestValue "
                                 "não confere): a nota não foi alterada.");
    return igual;
  };
  if (q.cStat == 100 && s.nustdocumento != "00") {
    // A denial on record is not overturned by an answer of 100.
    if (s.nustdocumento == "04") return;
    if (interativo && !simNFCom("Nota está EMITIDA na SEFAZ mas não está no sistema.\rProcessar no sistema?")) return;
    // The digest is compared before `Confirmada` is asked, so a differing document is reported and
    // the second test is not made. In a run that is not interactive, these two tests are all that
    // stands before recording.
    if (mesmoDocumento() && nota.Confirmada()) gravarAutorizacao(nota);
    return;
  }
  if (q.cStat == 101) {
    if (s.nustdocumento != "02" && s.nustdocumento != "03" &&
        simNFCom("Nota está cancelada na SEFAZ mas não está cancelada no sistema.\rProcessar cancelamento no "
                 "sistema?")) {
      // The invoice cancelled and the authority's answer kept in one transaction.
      db::Transaction tr(session().confire());
      // The commit depends on `CancelarNF` returning true. The whole service answer is kept as
      // kind 2, in contrast to a cancellation sent from here, where the event's own XML is kept.
      if (invoicing::TModelSaida::CancelarNF(tr, s.cdsaida, "02")) {
        TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kNFComCancelamento, q.RetWS, true);
        tr.commit();
      }
    }
    return;
  }
  // What arrives here is 100 for an invoice already at "00", or some other code. The raw text is
  // searched because a protocol with 100 can sit inside an answer whose main code is different.
  if (q.RetWS.find("<cStat>100</cStat>") == std::string::npos) return;
  // The authority holds an authorised protocol the invoice never kept: an invoice
  // marked authorised without key or document, or one whose send went unanswered.
  auto salvar = [&]() {
    if (simNFCom("Salvar xml da nota no banco de dados?") && mesmoDocumento() && nota.Confirmada())
      gravarAutorizacao(nota);
  };
  // Repairs an invoice marked as authorised that has neither key nor stored document. If it has
  // either one, there is nothing to offer.
  if (s.nustdocumento == "00" && s.nuchavenfe.empty() && TModelSaidaXML::dsxml(s.cdsaida, kNFComAutorizado).empty())
    salvar();
  // A main code of 100 was already dealt with above for these two statuses, so this offer is made
  // when the 100 stands only inside the answer.
  if (s.nustdocumento == "99" || s.nustdocumento == "96") salvar();
}

// ---------------------------------------------------------------- the rest of the road

std::string TControllerFaturamentoNFCOM::ExibirXML(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  // A document stored (sent, or offline) is shown as it is; otherwise it is made as
  // the invoice stands, writing nothing.
  if (w.fsaida->nustdocumento == "99" || w.fsaida->nustdocumento == "96") {
    const std::string copia = TModelSaidaXML::dsxml(w.fsaida->cdsaida, kNFComEnviado);
    if (!copia.empty()) return copia;
  }
  w.regerarNFCom(false, true);
  if (w.fZAZiNFCOM->NotasFiscais.Count() == 0) return {};
  return w.fZAZiNFCOM->NotasFiscais[0].XMLOriginal();
}

void TControllerFaturamentoNFCOM::StatusServico() {
  TControllerFaturamentoNFCOM w;
  TNFComStatusServico& st = w.fZAZiNFCOM->WebServices().StatusServico;
  // Needs no invoice: the worker is used just for its configured component, and `fsaida` stays
  // unloaded.
  st.Executar();
  session().interaction().inform(st.xMotivo);
}

// Guards the deletion of an invoice. It throws only when a stored document exists and was issued
// in the production environment; an invoice without key or document, or one with a test document,
// passes.
void TControllerFaturamentoNFCOM::verificarSeNotaJaFoiEnviada(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  if (s.nuchavenfe.empty()) return;
  if (!CarregarXML(s, *w.fZAZiNFCOM) || w.fZAZiNFCOM->NotasFiscais.Count() == 0) return;
  if (w.fZAZiNFCOM->NotasFiscais[0].NFCom().Ide.tpAmb == TZAZiTipoAmbiente::taProducao)
    throw core::ValidationError("A nota " + std::to_string(s.nusaida) +
                                " já foi enviada para a Sefaz.\rNáo é possível ser excluída.");
}

// Loads the authorised document, kind 1. For status "99" with nothing stored, the result is true
// although the component is empty. A true result alone does not prove a document is there, so
// callers that go on to use one also test `Count`.
bool TControllerFaturamentoNFCOM::CarregarXML(invoicing::TSaida& asaida, TZAZiNFCom& anfcom) {
  anfcom.NotasFiscais.Clear();
  const std::string xml = TModelSaidaXML::dsxml(asaida.cdsaida, kNFComAutorizado);
  if (xml.empty()) return asaida.nustdocumento == "99";
  anfcom.NotasFiscais.LoadFromString(xml);
  return anfcom.NotasFiscais.Count() > 0;
}

// Loads the outgoing copy of an offline invoice. Any other status returns false before the
// component is touched, so what it held stays. An offline invoice without its copy is an error,
// since there is then nothing to stand for it.
bool TControllerFaturamentoNFCOM::CarregarXMLofflINE(invoicing::TSaida& asaida, TZAZiNFCom& anfcom) {
  if (asaida.nustdocumento != "96") return false;
  const std::string xml = TModelSaidaXML::dsxml(asaida.cdsaida, kNFComEnviado);
  if (xml.empty()) throw core::ValidationError("Não xml offline para a nota " + std::to_string(asaida.nusaida));
  anfcom.NotasFiscais.Clear();
  anfcom.NotasFiscais.LoadFromString(xml);
  return true;
}

// The result is true even if the text held no document; whether something was loaded has to be
// read from `Count`.
bool TControllerFaturamentoNFCOM::carregarxml(TZAZiNFCom& anfcom, const std::string& xml) {
  anfcom.NotasFiscais.Clear();
  anfcom.NotasFiscais.LoadFromString(xml);
  return true;
}

// ---------------------------------------------------------------- cancellation

bool TControllerFaturamentoNFCOM::cancelar_nfcom(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  return w.cancelar();
}

bool TControllerFaturamentoNFCOM::cancelar() {
  invoicing::TSaida& s = *fsaida;
  std::string justificativa;
  // The cancellation event's justification takes 15 to 255 characters.
  if (!einvoice::GerarTextoEvento(justificativa, 255)) return false;
  // The key comes from the authorised document itself; the invoice row's key steps in only when no
  // key can be read there.
  SignedCopy copia = signedCopyOf(TModelSaidaXML::dsxml(s.cdsaida, kNFComAutorizado), "NFCom");
  if (copia.key.empty()) copia.key = platform::dfe::lettersAndDigits(s.nuchavenfe);
  // Under the invoice's sending mark: two workstations never cancel it at once.
  einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), s.cdsaida, session().cdcomputador());
  Estrada estrada(*this, false);
  // The road gets the justification beforehand because it is recorded along with the cancellation.
  estrada.justificativa(justificativa);
  // The processed event (kind 2), the protocol, the justification and "02" in one
  // transaction; a lost answer or an event held already is settled by the query.
  if (IssueRoad(estrada).cancel(copia, justificativa) != RoadEnd::Cancelled) return false;
  session().interaction().inform(estrada.statusCancelamento());
  return true;
}

// ---------------------------------------------------------------- prints and exports

void TControllerFaturamentoNFCOM::ImprimirSaida(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  // Looks for a printable document in two places: the authorised one, or else the offline copy.
  // The offline copy is tried only when no authorised text is stored, so an issued document has
  // precedence.
  bool carregado = false;
  if (!TModelSaidaXML::dsxml(s.cdsaida, kNFComAutorizado).empty())
    carregado = CarregarXML(s, *w.fZAZiNFCOM) && w.fZAZiNFCOM->NotasFiscais.Count() > 0;
  else
    carregado = CarregarXMLofflINE(s, *w.fZAZiNFCOM) && w.fZAZiNFCOM->NotasFiscais.Count() > 0;
  // With neither document, the plain service invoice is printed instead. Before that the
  // receivables are compared, and a yes to the question rewrites them, so this print can change
  // data.
  if (!carregado) {
    if (s.tpsaida.bovlduplicatadiferentevltotal != "S") w.conferirDuplicatas(false);
    invoicing::TControllerSaidaServicos::Imprimir(s.cdsaida);
    return;
  }
  w.imprimir(true);
}

void TControllerFaturamentoNFCOM::GerarPDF(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  // Without a stored document the method ends silently; likewise, the success message depends on
  // the report returning a file name.
  if (!CarregarXML(s, *w.fZAZiNFCOM) || w.fZAZiNFCOM->NotasFiscais.Count() == 0) return;
  if (!TNFCOMReport::NFCOMGerarPDF(s.tpsaida.nucasadecimalquantidade, s.tpsaida.nucasadecimalvlunitario,
                                   *w.fZAZiNFCOM, {})
           .empty())
    session().interaction().inform("Gerado PDF com sucesso.");
}

void TControllerFaturamentoNFCOM::ExportarXML(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  const std::string texto = TModelSaidaXML::dsxml(s.cdsaida, kNFComAutorizado);
  if (texto.empty()) throw core::ValidationError("Não há nota fiscal para ser exportada.");
  auto pasta = session().interaction().chooseFolder("Exportar xml");
  if (!pasta) return;
  const std::string chave = platform::dfe::lettersAndDigits(s.nuchavenfe);
  // The file is named after the key, or after the invoice number when the row has no key. Closing
  // the folder dialog ends the export without a message.
  gravarArquivoNFCom(*pasta / ((chave.empty() ? std::to_string(s.nusaida) : chave) + ".xml"), texto);
  session().interaction().inform("Exportação concluída!");
}

void TControllerFaturamentoNFCOM::ExportarXMLCancel(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  // Kind 2 holds the cancellation. Its absence is an ordinary situation here and brings a notice,
  // whereas the export of the authorised XML throws.
  const std::string texto = TModelSaidaXML::dsxml(s.cdsaida, kNFComCancelamento);
  if (texto.empty()) {
    session().interaction().inform("Não há nota fiscal cancelada para ser exportada.");
    return;
  }
  auto pasta = session().interaction().chooseFolder("Exportar XML Cancelado");
  if (!pasta) return;
  const std::string chave = platform::dfe::lettersAndDigits(s.nuchavenfe);
  gravarArquivoNFCom(*pasta / ((chave.empty() ? std::to_string(s.nusaida) : chave) + "_cancelada.xml"), texto);
  session().interaction().inform("Exportação concluída!");
}

namespace {

// The codes in blocks of at most 1,500, each handed to `fazer`; the sizes appended
// to `blocos` when given.
template <class F>
void emBlocos(const std::vector<std::int64_t>& lista, std::vector<std::size_t>* blocos, F fazer) {
  // For 3,200 codes this runs three times, with 1,500, 1,500 and 200. An empty list never calls
  // `fazer`, and `blocos` then gets nothing.
  for (std::size_t i = 0; i < lista.size(); i += kBlocoNFCom) {
    const std::size_t n = std::min(kBlocoNFCom, lista.size() - i);
    if (blocos) blocos->push_back(n);
    std::string marcas;
    db::Params p{{"e", session().cdempresa()}};
    for (std::size_t k = 0; k < n; ++k) {
      // Names restart at c0 in each block, which works because the parameters are created anew for
      // it. Three codes give the markers ":c0, :c1, :c2"; the codes are bound and never written
      // into the SQL text. The statement must also use ":e" for the company.
      const std::string nome = "c" + std::to_string(k);
      marcas += (k ? ", :" : ":") + nome;
      p.add(nome, lista[i + k]);
    }
    fazer(marcas, p);
  }
}

}  // namespace

bool TControllerFaturamentoNFCOM::Exportarxml(const fs::path& path, const std::vector<std::int64_t>& lista,
                                              std::vector<std::size_t>* blocos) {
  bool algum = false;
  emBlocos(lista, blocos, [&](const std::string& marcas, const db::Params& p) {
    auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
    // The rows are read to the end and the transaction closed before the first file is written, so
    // slow disk work does not keep it open.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdsaida, nuchavenfe, nusaida, dtemissao from saida where cdempresa = :e and cdsaida in (" +
                             marcas + ")");
    st.setAll(p);
    st.execute();
    struct Linha {
      std::int64_t cd = 0, numero = 0;
      std::string chave;
      core::Date emissao;
    };
    std::vector<Linha> linhas;
    while (st.fetch()) {
      Linha l;
      l.cd = inteiroValorNFCom(st.value(0));
      const core::Value chave = st.value(1), emissao = st.value(3);
      if (const auto* c = std::get_if<std::string>(&chave)) l.chave = platform::dfe::onlyDigits(*c);
      l.numero = inteiroValorNFCom(st.value(2));
      if (const auto* d = std::get_if<core::Date>(&emissao)) l.emissao = *d;
      linhas.push_back(l);
    }
    tr.commit();
    progresso->setMax(0, static_cast<int>(linhas.size()));
    for (const Linha& l : linhas) {
      // The cancellation text is preferred to the authorised one, so a cancelled invoice is
      // exported as its cancellation. Invoices with neither are skipped.
      std::string texto = TModelSaidaXML::dsxml(l.cd, kNFComCancelamento);
      if (texto.empty()) texto = TModelSaidaXML::dsxml(l.cd, kNFComAutorizado);
      if (texto.empty()) continue;
      std::string nome;
      if (!l.chave.empty()) {
        nome = l.chave + ".xml";
      } else {
        // Without a key the name is made of number and issue date. Dashes separate day, month and
        // year, since a slash would be taken as a folder. The ten characters and the terminator
        // fit the 16-byte buffer.
        const core::CivilDateTime c = l.emissao.civil();
        char data[16];
        std::snprintf(data, sizeof data, "%02d-%02d-%04d", c.day, c.month, c.year);
        nome = "NF " + std::to_string(l.numero) + " - Emissao " + data + ".xml";
      }
      gravarArquivoNFCom(path / nome, texto);
      // The result is true as soon as one file has been written, even if other invoices were
      // skipped; a write error ends the export with an exception and leaves the earlier files in
      // place.
      algum = true;
      progresso->step(0, nome);
    }
  });
  return algum;
}

bool TControllerFaturamentoNFCOM::exportarpdf(const fs::path& path, const std::vector<std::int64_t>& lista,
                                              std::vector<std::size_t>* blocos) {
  bool algum = false;
  emBlocos(lista, blocos, [&](const std::string& marcas, const db::Params& p) {
    auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
    std::vector<std::int64_t> codigos;
    {
      // The inner block closes the read transaction before the PDFs are made, which takes far
      // longer than reading the codes.
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      db::Statement st(tr, "select cdsaida from saida where cdempresa = :e and nustdocumento = '00' and "
                           "(dsxml is not null or nudocfiscalicms = '98') and cdsaida in (" +
                               marcas + ") order by cdsaida");
      st.setAll(p);
      st.execute();
      while (st.fetch()) codigos.push_back(inteiroValorNFCom(st.value(0)));
      tr.commit();
    }
    // One component serves the whole block: it is configured once, and `CarregarXML` empties it
    // for each invoice, so no document carries over to the next PDF.
    TZAZiNFCom componente;
    TDfeZazi::sessao().AplicarConfiguracao(componente);
    for (std::int64_t cd : codigos) {
      invoicing::TSaida s;
      // An invoice that can no longer be read since the codes were listed is passed over, as is
      // one without a stored document; neither stops the block.
      if (!s.LerDados(static_cast<std::int32_t>(cd))) continue;
      if (!CarregarXML(s, componente) || componente.NotasFiscais.Count() == 0) continue;
      if (!TNFCOMReport::NFCOMGerarPDF(s.tpsaida.nucasadecimalquantidade, s.tpsaida.nucasadecimalvlunitario,
                                       componente, path)
               .empty())
        algum = true;
      progresso->step(0, std::to_string(s.nusaida));
    }
  });
  return algum;
}

// ---------------------------------------------------------------- correction letters

// The correction letter of an authorised NFCom on the event road: what it sends and
// asks of the NFCom component; the rest is every invoice's letter.
class TControllerFaturamentoNFCOM::Carta final : public CartaCorrecaoSaida {
 public:
  // Keeps a reference to the worker, which must outlive the letter. The text is moved to the base
  // and becomes the event's description in `send`.
  Carta(TControllerFaturamentoNFCOM& w, std::string texto) : CartaCorrecaoSaida(*w.fsaida, std::move(texto)), w_(w) {}

  EventAnswer send(int sequencia, const std::function<void(const std::string&)>& keep) override {
    invoicing::TSaida& s = *w_.fsaida;
    TZAZiNFCom& c = *w_.fZAZiNFCOM;
    CarregarXML(s, c);
    // A new number is drawn for each send and used both as the event batch's id and in the
    // transmission, so the two agree.
    const std::int32_t lote = persistence::TGerar::GerarCodigo("cartacorrecao");
    c.EventoNFCom.Evento.Clear();
    c.EventoNFCom.idLote = lote;
    TInfEvento& ev = c.EventoNFCom.Evento.New().InfEvento;
    ev.chNFCom = s.nuchavenfe;
    ev.CNPJ = cnpjEmpresaNFCom();
    ev.dhEvento = session().serverTimestamp();
    ev.cOrgao = orgao();
    ev.tpEvento = TZAZiTipoEvento::teCCe;
    // The sequence comes from the road, which settles any open letter first; numbering letters
    // here would risk using a number twice.
    ev.nSeqEvento = sequencia;
    ev.detEvento.descEvento = texto_;
    return enviarEventoNFCom(c, lote, keep);
  }

  // Fetches the events the authority has for the invoice, so the road can find out whether a
  // letter whose answer was lost was registered.
  EventAnswer query(const EventCopy& guardada) override {
    CarregarXML(*w_.fsaida, *w_.fZAZiNFCOM);
    TNFComConsulta& q = w_.fZAZiNFCOM->WebServices().Consulta;
    EventAnswer a;
    const ServiceAnswer r =
        callService([&] { q.SetNFComChave(guardada.key); q.Executar(); }, [&] { return q.InternalErrorCode; });
    a.failure = r.failure;
    a.connection = r.connection;
    if (!a.failure.empty()) return a;
    a.cStat = q.cStat;
    a.reason = q.XMotivo;
    // The NFCom's situation with the events the authority holds of it.
    if (q.cStat == 100 || q.cStat == 101 || q.cStat == 150 || q.cStat == 110 || q.cStat == 217) {
      a.outcome = Outcome::Held;
      if (q.Retorno)
        for (const auto& item : q.Retorno->procEventoNFCom) a.events.push_back(heldEventOf(item.RetEventoNFCom.XML));
    } else {
      a.failure = "Código de retorno: " + std::to_string(q.cStat) + "\rMotivo: " + q.XMotivo;
    }
    return a;
  }

 private:
  TControllerFaturamentoNFCOM& w_;
};

void TControllerFaturamentoNFCOM::CartaCorrecao(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  w.cartaCorrecao();
}

void TControllerFaturamentoNFCOM::cartaCorrecao() {
  invoicing::TSaida& s = *fsaida;
  // The limit is checked before the text is asked for, so nobody writes a letter that could not be
  // sent.
  conferirLimiteCartas(s);
  std::string texto;
  if (!einvoice::GerarTextoEvento(texto)) return;
  Carta carta(*this, texto);
  // A letter whose answer was lost is settled by the query before a new sequence is used.
  if (EventRoad(carta).run() != EventEnd::Recorded) return;
  // The letter is registered and recorded: printing and mailing it cannot undo that.
  try {
    recarregar();
    // The letter is printed from the text recorded in the database, not from what is left in
    // memory, so the print shows what was kept.
    carregarCarta(persistence::TGetSQL::getStr(
        "select dsxml from cartacorrecao where cdempresa = :e and cdcartacorrecao = :c",
        {{"e", session().cdempresa()}, {"c", carta.cdcarta()}}));
    TNFCOMReport::NFcomImprimirCartaCorrecao(*fZAZiNFCOM, true, true);
  } catch (const std::exception& e) {
    session().interaction().error(persistence::MensagemErro(e));
  }
  // Stands outside the guard above: an error while printing is shown and the mail is still
  // attempted.
  emailCartaCorrecao(carta.cdcarta());
}

void TControllerFaturamentoNFCOM::carregarCarta(const std::string& dsxml) {
  // The invoice's document is loaded next to the event because a letter is printed from the
  // component that holds both.
  CarregarXML(*fsaida, *fZAZiNFCOM);
  // The stored event read whole: a text that does not read as an event of a document is
  // never printed from what part of it held.
  auto& eventos = fZAZiNFCOM->EventoNFCom;
  // Emptied before reading, so an earlier event cannot be printed in place of this one, and
  // emptied again on failure, so a half-read event does not stay behind in the component.
  eventos.Evento.Clear();
  if (!eventos.LerXMLFromString(dsxml) || eventos.Evento.Count() == 0 ||
      core::trimBlanks(eventos.Evento[0].InfEvento.chNFCom).empty()) {
    eventos.Evento.Clear();
    throw core::ValidationError("O evento gravado da nota " + std::to_string(fsaida->nusaida) +
                                " não é um XML de evento válido.\rO evento não pode ser impresso.");
  }
}

void TControllerFaturamentoNFCOM::ImprimirCartaCorrecao(std::int32_t acdsaida, const std::string& dsxml) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  w.carregarCarta(dsxml);
  TNFCOMReport::NFcomImprimirCartaCorrecao(*w.fZAZiNFCOM, true, true);
}

void TControllerFaturamentoNFCOM::GerarPDFCartaCorrecao(std::int32_t acdsaida, const std::string& adsxml) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  w.carregarCarta(adsxml);
  // The PDF path comes back as the result; an empty one means no file, and no success message is
  // shown.
  if (!TNFCOMReport::gerarPDFCartaCorrecao(*w.fZAZiNFCOM, {}, true, true).empty())
    session().interaction().inform("Gerado PDF com sucesso.");
}

void TControllerFaturamentoNFCOM::EnviarEmailCartaCorrecao(std::int32_t acdsaida, std::int32_t acdcartacorrecao) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  w.emailCartaCorrecao(acdcartacorrecao);
}

void TControllerFaturamentoNFCOM::emailCartaCorrecao(std::int32_t acdcartacorrecao) {
  invoicing::TSaida& s = *fsaida;
  // The callback prepares what the mail needs once the letter is known: it writes the letter's
  // XML, loads the same letter into the component and returns the path to attach.
  enviarEmailCarta(s, acdcartacorrecao, [&](const TCartaCorrecao& c) {
    // The processed letter as a file in the component's save folder, deleted once mailed.
    fs::path pasta = fZAZiNFCOM->Configuracoes.Arquivos.PathSalvar;
    if (pasta.empty()) pasta = platform::os::userTempDir();
    std::error_code ec;
    // With the error code given, a folder that cannot be created does not throw here; the write
    // that follows fails and raises a message naming the file.
    fs::create_directories(pasta, ec);
    // The letter's code is part of the name, so two letters of one invoice do not overwrite each
    // other: letter 42 gives the key followed by "-42ProcEventoNFe.xml".
    const fs::path xml = pasta / (platform::dfe::lettersAndDigits(s.nuchavenfe) + "-" +
                                  std::to_string(c.cdcartacorrecao) + "ProcEventoNFe.xml");
    gravarArquivoNFCom(xml, c.dsxml);
    carregarCarta(c.dsxml);
    return std::vector<std::string>{xml.string()};
  });
}

void TControllerFaturamentoNFCOM::Enviar_emailcartacorrecao(std::int64_t anusaida,
                                                            const std::vector<std::string>& filename,
                                                            const std::string& email1) {
  enviarEmailCartaCorrecao(anusaida, filename, email1);
}

// ---------------------------------------------------------------- the portal and the manifestation

void TControllerFaturamentoNFCOM::ConsultarReceita(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  std::string chave;
  // The row's key is trusted only when an authorised document is stored and the send is not open.
  // The status is tested as well because `CarregarXML` accepts "99".
  if (CarregarXML(s, *w.fZAZiNFCOM) && w.fZAZiNFCOM->NotasFiscais.Count() > 0 && s.nustdocumento != "99") {
    chave = s.nuchavenfe;
  } else {
    // The document as the invoice stands, signed and validated; nothing written.
    w.regerarNFCom(false, true);
    if (w.fZAZiNFCOM->NotasFiscais.Count() > 0) chave = w.fZAZiNFCOM->NotasFiscais[0].NumID();
  }
  // Removes a leading "nfe" in any letter case, so "NFe35..." is left as "35...". Keys without
  // that prefix, and empty ones, pass unchanged.
  if (core::lowerAscii(chave.substr(0, std::min<std::size_t>(3, chave.size()))) == "nfe") chave = chave.substr(3);
  // The key is copied or shown before the page is opened, so the person has it even if the address
  // is missing and the error below is raised.
  if (einvoice::dialogosNFe().copiar) einvoice::dialogosNFe().copiar(chave);
  else session().interaction().inform("Chave: " + chave);
  const std::string pagina = persistence::installationSetting(einvoice::kSettingPaginaNFeNacional);
  if (pagina.empty() || !platform::os::openUrl(pagina))
    throw core::ValidationError("O endereço da consulta pública não está configurado nesta instalação (" +
                                std::string(einvoice::kSettingPaginaNFeNacional) + ").");
}

namespace {

// A recipient's manifestation sent by the NFCom component: one event to the national
// environment (cOrgao 91) from the company.
class ManifestacaoNFCom final : public ManifestacaoDestinatario {
 public:
  // Calling `chave()` here is sound because the base is constructed before the members.
  explicit ManifestacaoNFCom(TRecordManifestarDFE& registro) : ManifestacaoDestinatario(registro), chave_(chave()) {}

 protected:
  EventAnswer enviar(const std::string& tipo, const std::string& justificativa,
                     const std::function<void(const std::string&)>& keep) override {
    TZAZiNFCom& c = *w_.fZAZiNFCOM;
    c.EventoNFCom.Evento.Clear();
    TInfEvento& ev = c.EventoNFCom.Evento.New().InfEvento;
    ev.cOrgao = 91;
    ev.chNFCom = chave_;
    ev.CNPJ = cnpjEmpresaNFCom();
    ev.dhEvento = c.Relogio.agora();
    // The sequence is fixed at 1, so a repeated manifestation of the same type for the same key
    // carries the same number.
    ev.nSeqEvento = 1;
    ev.detEvento.xJust = justificativa;
    // Three codes are matched by name; every other value, a mistyped one included, is sent as
    // "operation not carried out". New codes must be added before that last case.
    ev.tpEvento = tipo == "210210"   ? TZAZiTipoEvento::teManifDestCiencia
                  : tipo == "210220" ? TZAZiTipoEvento::teManifDestDesconhecimento
                  : tipo == "210200" ? TZAZiTipoEvento::teManifDestConfirmacao
                                     : TZAZiTipoEvento::teManifDestOperNaoRealizada;
    // The batch number comes from the record instead of a generator, and the raw answer goes to
    // `resposta_` even when the event is refused, since it is copied before the codes are read.
    return enviarEventoNFCom(c, registro_.nulote, keep, &resposta_);
  }

 private:
  // A worker of its own, used for its configured component; no invoice is loaded, as the document
  // belongs to another issuer.
  TControllerFaturamentoNFCOM w_;
  std::string chave_;
};

}  // namespace

bool TControllerFaturamentoNFCOM::ManifestarDFE(TRecordManifestarDFE& registro) {
  ManifestacaoNFCom manifestacao(registro);
  const EventEnd fim = EventRoad(manifestacao).run();
  // `Nothing` counts as success next to `Recorded`, so a run with nothing left to send is not
  // reported as a failure.
  return fim == EventEnd::Recorded || fim == EventEnd::Nothing;
}

// ---------------------------------------------------------------- printing and PDF without a worker

bool TControllerFaturamentoNFCOM::ImprimirDanfe(const std::string& cdsaida, bool boshowdialog, bool bomostrarview) {
  // Prints from the few values read for printing, without loading the whole invoice. Every path
  // returns true, also when the invoice or its document is not found, so the result does not tell
  // whether something was printed.
  const std::optional<NotaParaImpressao> nota = LerNotaParaImpressao(cdsaida);
  if (!nota) return true;
  TZAZiNFCom componente;
  TDfeZazi::sessao().AplicarConfiguracao(componente);
  carregarxml(componente, TModelSaidaXML::dsxml(nota->cdsaida, kNFComAutorizado));
  if (componente.NotasFiscais.Count() == 0) return true;
  TNFCOMReport::NFCOMImprimir(nota->casasQuantidade, nota->casasValor, componente, nota->status == "02", "saida",
                              boshowdialog, bomostrarview);
  return true;
}

bool TControllerFaturamentoNFCOM::exportarpdf(const fs::path& path, const std::string& adsxml) {
  TZAZiNFCom componente;
  TDfeZazi::sessao().AplicarConfiguracao(componente);
  carregarxml(componente, adsxml);
  // Only the XML is given, with no invoice type to take the decimals from, so they are fixed: 3
  // for quantities and 2 for unit values. A text without a document makes no PDF, and the result
  // is true all the same.
  if (componente.NotasFiscais.Count() > 0) TNFCOMReport::NFCOMGerarPDF(3, 2, componente, path);
  return true;
}

bool TControllerFaturamentoNFCOM::exportarpdfNFE(const fs::path& path, core::Date dti, core::Date dtf,
                                                 const std::string& cdcliente) {
  struct Linha {
    std::string xml;
    int casasQuantidade = 0, casasValor = 0;
  };
  std::vector<Linha> linhas;
  {
    // Both dates are part of the period, because `between` includes its ends.
    db::Params p{{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}};
    std::string sql =
        "select s.dsxml, t.nucasadecimalquantidade, t.nucasadecimalvlunitario from saida s left join tpsaida t on "
        "t.cdempresa = s.cdempresa and t.cdtpsaida = s.cdtpsaida where s.cdempresa = :e and s.dsxml is not null and "
        "s.nustdocumento = '00' and s.nudocfiscalicms = '62' and s.dtemissao between :i and :f";
    // A blank customer means all customers. The code is bound as a number and the condition added
    // only when needed, so the statement never mentions a parameter that was not supplied.
    if (!core::trimBlanks(cdcliente).empty()) {
      sql += " and s.cdcliente = :c";
      p.add("c", core::parseInt64(core::trimBlanks(cdcliente)));
    }
    sql += " order by s.cdsaida";
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.setAll(p);
    st.execute();
    while (st.fetch()) {
      Linha l;
      const core::Value xml = st.value(0);
      if (const auto* t = std::get_if<std::string>(&xml)) l.xml = *t;
      // The invoice type is joined with a left join and may be missing; its null decimals then
      // become 0 and the invoice is still exported.
      l.casasQuantidade = static_cast<int>(inteiroValorNFCom(st.value(1)));
      l.casasValor = static_cast<int>(inteiroValorNFCom(st.value(2)));
      linhas.push_back(std::move(l));
    }
    tr.commit();
  }
  TZAZiNFCom componente;
  TDfeZazi::sessao().AplicarConfiguracao(componente);
  auto progresso = session().interaction().startProgress("Exportando", 1);
  progresso->setMax(0, static_cast<int>(linhas.size()));
  for (const Linha& l : linhas) {
    // The step comes before the document is loaded, so texts that hold no document count too and
    // the bar reaches its end.
    progresso->step(0, "Exportando");
    carregarxml(componente, l.xml);
    if (componente.NotasFiscais.Count() == 0) continue;
    TNFCOMReport::NFCOMGerarPDF(l.casasQuantidade, l.casasValor, componente, path);
  }
  return true;
}

// ---------------------------------------------------------------- e-mail

std::string TControllerFaturamentoNFCOM::CaminhaoArquivoPDF(invoicing::TSaida& asaida, TZAZiNFCom& anfcom,
                                                            bool boquebra) {
  // An empty result means the mail goes without a PDF. That happens when the setting is not "S"
  // and also when the invoice's own check answers true.
  if (TDfeZazi::sessao().email.bopdf != "S" || asaida.VerificarEnviarPDFDestinatario()) return {};
  std::string arquivo;
  try {
    arquivo = TNFCOMReport::NFCOMGerarPDF(asaida.tpsaida.nucasadecimalquantidade,
                                          asaida.tpsaida.nucasadecimalvlunitario, anfcom, platform::os::userTempDir());
  } catch (const ::orvane::dfe::EZAZiException&) {
    // No DANFCom to print with: the mail goes with the XML only.
    return {};
  }
  if (arquivo.empty()) return {};
  // With `boquebra` the path ends in "\r", the separator of the mail's file list, so that the
  // caller can append further files directly.
  return boquebra ? arquivo + "\r" : arquivo;
}

void TControllerFaturamentoNFCOM::EnviarEmail(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  CarregarXML(*w.fsaida, *w.fZAZiNFCOM);
  // Model 62 sends nothing here; its e-mail goes to the recipient (EnviarEmailDestinatario)
  // or through the composer (EnviarEmailNFE).
}

void TControllerFaturamentoNFCOM::EnviarEmailDestinatario(std::int32_t acdsaida) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  w.emailDestinatario();
}

void TControllerFaturamentoNFCOM::emailDestinatario() {
  invoicing::TSaida& s = *fsaida;
  // `Count` is tested besides the result because an invoice at "99" without a stored document
  // loads as true and would be mailed with nothing attached.
  if (!CarregarXML(s, *fZAZiNFCOM) || fZAZiNFCOM->NotasFiscais.Count() == 0)
    throw core::ValidationError("Nota Fiscal eletrônica inexistente.\rNão é possível enviar e-mail.");
  TNFCOMReport::NFcomEnviarDestinatario(s, *fZAZiNFCOM);
}

void TControllerFaturamentoNFCOM::EnviarEmailNFE(std::int32_t acdsaida, const platform::db::Dataset& qry) {
  emailNFE(acdsaida, qry, false);
}

void TControllerFaturamentoNFCOM::EnviarEmailNFEBoleto(std::int32_t acdsaida, const platform::db::Dataset& qry) {
  emailNFE(acdsaida, qry, true);
}

void TControllerFaturamentoNFCOM::emailNFE(std::int32_t acdsaida, const platform::db::Dataset& qry, bool boletos) {
  TControllerFaturamentoNFCOM w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  // The mail settings are checked before any file is written or document loaded, so a wrong
  // setting leaves nothing behind.
  s.tpsaida.verificarConfiguracaoEmail();
  const std::string texto = TModelSaidaXML::dsxml(s.cdsaida, kNFComAutorizado);
  if (texto.empty() || !CarregarXML(s, *w.fZAZiNFCOM) || w.fZAZiNFCOM->NotasFiscais.Count() == 0)
    throw core::ValidationError("Nota Fiscal eletrônica inexistente.\rNão é possível enviar e-mail.");
  messaging::TPFormatarEmail pedido;
  pedido.inicializarNota();
  invoicing::TModelSaida::set_lista_cco(s, pedido.email, pedido.listaemail);
  pedido.dstitulo = messaging::TModelEventoEmail::TratarTitulo(s.tpsaida.dstituloemail, qry);
  pedido.dsassunto = messaging::TModelEventoEmail::TratarAssunto(s.tpsaida.dsassuntoemail, qry);
  const std::string chave = platform::dfe::lettersAndDigits(s.nuchavenfe);
  const fs::path xml = platform::os::userTempDir() / ((chave.empty() ? std::to_string(s.nusaida) : chave) + ".xml");
  // The attachment is the stored text itself, byte for byte, and not one written again by the
  // component, which keeps its signature intact.
  gravarArquivoNFCom(xml, texto);
  // The list is one text with "\r" between paths: the XML, then the PDF with its own "\r", then
  // any bank slips. Without a PDF it ends after the first "\r", and bank slips can still follow.
  pedido.listfile = xml.string() + "\r" + CaminhaoArquivoPDF(s, *w.fZAZiNFCOM, true);
  if (boletos) {
    finance::TduplicataList duplicatas;
    duplicatas.LerSql("select * from duplicata where cdempresa=:e and cdsaida=:s order by cdduplicata",
                      {{"e", session().cdempresa()}, {"s", s.cdsaida}});
    pedido.listfile += finance::TBoletoDuplicatas::GerarListaPDFBoleto(duplicatas, 0, "dsboleto");
    // The company's way of sending is set only for mail with bank slips; the plain invoice mail
    // keeps what `inicializarNota` put there.
    pedido.tpenvio = core::formatInt(persistence::TGetSQL::getInt(
        "select tpenvio from empresaemail where cdempresa=:e", {{"e", session().cdempresa()}}));
  }
  messaging::Formatar_Email(pedido);
}

}  // namespace orvane::einvoice::nfcom
