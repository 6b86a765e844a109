/*
 * Voids a range of unused CT-e numbers at the tax authority and records it. Executar lets the
 * dialog callback fill a TInutilizarCte, and SairInicio, SairTermino and Confirmar hold the checks
 * for its fields. Inutilizar checks the range against the database again and hands an
 * InutilizacaoCte to the event road, which calls back into it to send, to ask again after a lost
 * answer and to record. Sending and asking both end in pedir, which drives the web service
 * component and turns its status into an outcome.
 */
#include "transport/cte/controller/inutilizacao_cte.h"

#include <cstdlib>
#include <functional>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "session/company/orm/empresa.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/xml.h"
#include "einvoice/issue/controller/issue_road.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace db = platform::db;
using persistence::session;

namespace {

// Counts the CT-e of one series in the current company. The condition is appended to the where
// clause, so it must start with " and", and its values come in as extra parameters.
std::int64_t inutilizacaoContar(std::int32_t cdserie, const std::string& condicao, const db::Params& extra) {
  db::Params p{{"e", session().cdempresa()}, {"s", cdserie}};
  for (const auto& [n, v] : extra.items()) p.add(n, v);
  return persistence::TGetSQL::getInt("select count(*) from cte where cdempresa = :e and cdserie = :s" + condicao, p);
}

void inutilizacaoInicio(std::int32_t inicio) {
  if (inicio == 0) throw core::ValidationError("Sequência tem que ser maior que zero.", "edtnuctei");
}

void inutilizacaoSemNumero(std::int32_t cdserie, std::int32_t numero, const char* campo) {
  if (inutilizacaoContar(cdserie, " and nucte = :n", {{"n", numero}}) > 0)
    throw core::ValidationError("Já existe cte com o número " + std::to_string(numero) + " lançada no sistema.",
                                campo);
}

// With the ends swapped, "between" matches nothing: 20 to 10 counts zero rows. The callers
// therefore follow this with inutilizacaoSequencia, which refuses such a range.
void inutilizacaoSemFaixa(std::int32_t cdserie, std::int32_t inicio, std::int32_t termino, const char* campo) {
  if (inutilizacaoContar(cdserie, " and nucte between :i and :f", {{"i", inicio}, {"f", termino}}) > 0)
    throw core::ValidationError("Já existe cte lançada no sistema na faixa preenchida.", campo);
}

void inutilizacaoSequencia(std::int32_t inicio, std::int32_t termino, const char* campo) {
  if (inicio > termino) throw core::ValidationError("Numeração tem que estar em sequência.", campo);
}

}  // namespace

// One callback shared by the whole process. It stays empty until somebody assigns it, and Executar
// then returns false.
TControllerInutilizacaoCte::Dialogo& TControllerInutilizacaoCte::dialogo() {
  static Dialogo d;
  return d;
}

// Checks the first number when its field is left, and completes the request: an empty last number
// becomes the first one, and the issue date is proposed.
void TControllerInutilizacaoCte::SairInicio(TInutilizarCte& p) {
  inutilizacaoInicio(p.nuinicio);
  inutilizacaoSemNumero(p.cdserie, p.nuinicio, "edtnuctei");
  // Only a gap can be voided, so the series needs at least one CT-e above the first number. If the
  // highest is 120, starting at a free 100 is accepted and starting at 125 is refused.
  if (inutilizacaoContar(p.cdserie, " and nucte > :i", {{"i", p.nuinicio}}) == 0)
    throw core::ValidationError("Inutilização deve ser usada somente para pulo de número de cte.\rNão existe cte acima "
                                "do número " +
                                    std::to_string(p.nuinicio) + ".",
                                "edtnuctei");
  if (p.nutermino != 0) inutilizacaoSemFaixa(p.cdserie, p.nuinicio, p.nutermino, "edtnuctei");
  // Filled in after the range check, since a single number has already been checked by
  // inutilizacaoSemNumero.
  if (p.nutermino == 0) p.nutermino = p.nuinicio;
  inutilizacaoSequencia(p.nuinicio, p.nutermino, "edtnuctei");
  // Takes the issue date of the nearest CT-e above the gap: for a gap starting at 101 with 105 as
  // the next number, the date of 105. If no date comes back, the one in the request is kept.
  const core::Value v = persistence::TGetSQL::scalar(
      "select first 1 dtemissao from cte where cdserie = :s and cdempresa = :e and nucte > :i order by nucte",
      {{"s", p.cdserie}, {"e", session().cdempresa()}, {"i", p.nuinicio}});
  if (const auto* d = std::get_if<core::Date>(&v)) p.dtemissao = *d;
}

// Checks the last number when its field is left. Zero means it was not filled in and passes, since
// Inutilizar then takes the first number as the last. The request is not changed here.
void TControllerInutilizacaoCte::SairTermino(const TInutilizarCte& p) {
  if (p.nutermino == 0) return;
  inutilizacaoInicio(p.nuinicio);
  inutilizacaoSemNumero(p.cdserie, p.nutermino, "edtnuctef");
  inutilizacaoSemFaixa(p.cdserie, p.nuinicio, p.nutermino, "edtnuctef");
  inutilizacaoSequencia(p.nuinicio, p.nutermino, "edtnuctef");
}

// The required fields. A justification made of blanks counts as empty.
void TControllerInutilizacaoCte::Confirmar(const TInutilizarCte& p) {
  inutilizacaoInicio(p.nuinicio);
  if (p.dtemissao.isEmpty()) throw core::ValidationError("data de emissão é um campo obrigatório.", "edtdtemissao");
  if (core::trimBlanks(p.dsjustificativa).empty())
    throw core::ValidationError("justificativa é um campo obrigatório.", "memdsjustificativa");
}

bool TControllerInutilizacaoCte::Executar() {
  TInutilizarCte p;
  if (!dialogo() || !dialogo()(p)) return false;
  return Inutilizar(p);
}

namespace {

// Reads the text of one tag. XML that does not parse and a tag that is absent both give an empty
// string, so callers need no error handling of their own.
std::string inutilizacaoCampo(const std::string& xml, const char* tag) {
  try {
    platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(xml);
    platform::dfe::XmlElement e = d.root().find(tag);
    return e ? core::trimControl(e.text()) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// An empty or non-numeric text gives 0 here, so a missing tag matches no real range, whose first
// number is never zero.
int inutilizacaoNumero(const std::string& xml, const char* tag) { return std::atoi(inutilizacaoCampo(xml, tag).c_str()); }

// A range of CT-e numbers voided on the event road: the signed request kept before it
// goes, under the series' mark; a lost answer settled by the same request sent again
// (the service keeps no list of voidings to query: a range it holds answers 682), and
// the voiding with its CT-e rows recorded in one transaction.
class InutilizacaoCte : public einvoice::RoadEvent {
 public:
  InutilizacaoCte(TControllerFaturamentoCTe& w, const TInutilizarCte& p, std::int32_t termino, std::string nuserie,
                  std::string modelo)
      : w_(w), p_(p), termino_(termino), nuserie_(std::move(nuserie)), modelo_(std::move(modelo)) {}

  // The mark is keyed by series, so two ranges of one series cannot be sent at the same time,
  // while different series do not block each other.
  einvoice::MarcaEnvio mark() const override {
    return einvoice::MarcaEnvio{"cteinutilizacao", p_.cdserie,
                                "Inutilização de CT-e desta série sendo enviada por outra estação.\rAguarde o fim do "
                                "envio e inutilize a faixa de novo."};
  }
  std::string type() const override { return "inut"; }

  // Tells whether a kept request is for the range now asked for. Both ends must match: a kept 10
  // to 12 does not settle a request for 10 to 11.
  bool settles(const einvoice::EventCopy& kept) override {
    return inutilizacaoNumero(kept.xml, "nCTIni") == p_.nuinicio && inutilizacaoNumero(kept.xml, "nCTFin") == termino_;
  }

  einvoice::EventAnswer send(int, const std::function<void(const std::string&)>& keep) override {
    return pedir(std::atoi(nuserie_.c_str()), p_.nuinicio, termino_, core::trimBlanks(p_.dsjustificativa), keep);
  }

  // The kept request sent again, as it was: the voiding held answers 682.
  einvoice::EventAnswer query(const einvoice::EventCopy& kept) override {
    // Series, range and justification come from the kept XML and not from the dialog, whose range
    // may be another one. The null callback means that this request is not stored again.
    einvoice::EventAnswer a =
        pedir(inutilizacaoNumero(kept.xml, "serie"), inutilizacaoNumero(kept.xml, "nCTIni"),
              inutilizacaoNumero(kept.xml, "nCTFin"), inutilizacaoCampo(kept.xml, "xJust"), nullptr);
    // The service already holds the range, so the voiding did take place and is treated as
    // authorised. That answer brings no processed document, so the kept request stands in for it.
    if (a.outcome == einvoice::Outcome::Held) {
      a.outcome = einvoice::Outcome::Authorised;
      a.event.processed = kept.xml;
      a.event.cStat = a.cStat;
      a.event.reason = a.reason;
    }
    if (a.outcome == einvoice::Outcome::Authorised) {
      a.event.key = kept.key;
      a.event.type = "inut";
      a.event.sequence = 0;
    }
    return a;
  }

  // Writes the voiding and one CT-e row per number through the transaction it is given. The
  // numbers and the justification are read from the request that was sent, so the rows match what
  // the tax authority holds even if the dialog now shows another range.
  void record(db::Transaction& tr, const einvoice::EventCopy& copia, const einvoice::HeldEvent& h) override {
    const std::int64_t e = session().cdempresa();
    const std::string justificativa = inutilizacaoCampo(copia.xml, "xJust");
    const std::int32_t inicio = inutilizacaoNumero(copia.xml, "nCTIni"), fim = inutilizacaoNumero(copia.xml, "nCTFin");
    // The dialog's date belongs to the dialog's range. When an older kept request for another
    // range is being settled, the server's date is used.
    const core::Date data = settles(copia) ? p_.dtemissao : core::Date(session().serverTimestamp());
    const std::int32_t cdinutilizacao = persistence::TGerar::GerarCodigo(tr, "cteinutilizacao");
    tr.execute("insert into cteinutilizacao (cdempresa, cdcteinutilizacao, dtemissao, dsjustificativa, dsxml, nuprotocolo) "
               "values (:e, :c, :d, :j, :x, :p)",
               {{"e", e}, {"c", cdinutilizacao}, {"d", data}, {"j", justificativa}, {"x", h.processed},
                {"p", h.protocol.empty() ? core::Value() : core::Value(h.protocol)}});
    // The first CT-e type of the series; null is stored when the series has none.
    const std::int64_t cdtpcte = persistence::TGetSQL::getInt(
        "select first 1 cdtpcte from tpcte where cdempresa = :e and cdserie = :s order by cdtpcte",
        {{"e", e}, {"s", p_.cdserie}});
    std::int32_t primeiro = 0, ultimo = 0;
    // Both ends are included: 10 to 12 writes three rows, each with a code of its own. They take
    // the numbers, so later checks on the range find them.
    for (std::int32_t n = inicio; n <= fim; ++n) {
      const std::int32_t cd = persistence::TGerar::GerarCodigo(tr, "cte");
      if (primeiro == 0) primeiro = cd;
      ultimo = cd;
      tr.execute("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, cdtpcte, cdctefinalidadeemissao, "
                 "dtemissao, nustdocumento, cdtpfrete, boremetente, dsjustificativa, dsxml) values (:e, :c, :n, :s, "
                 ":m, :t, '0', :d, '05', '9', 'N', :j, :x)",
                 {{"e", e},
                  {"c", cd},
                  {"n", n},
                  {"s", p_.cdserie},
                  {"m", modelo_},
                  {"t", cdtpcte == 0 ? core::Value() : core::Value(cdtpcte)},
                  {"d", data},
                  {"j", justificativa},
                  {"x", h.processed}});
    }
    // The codes of the first and last rows are known only after the loop, so the voiding is
    // completed with them here.
    tr.execute("update cteinutilizacao set cdcteinicial = :i, cdctefinal = :f where cdempresa = :e and "
               "cdcteinutilizacao = :c",
               {{"i", primeiro}, {"f", ultimo}, {"e", e}, {"c", cdinutilizacao}});
  }

  // An empty protocol marks a voiding that was settled by the "already held" answer, and the user
  // is told that the number is not coming.
  void recorded(const einvoice::EventCopy&, const einvoice::HeldEvent& h, bool) override {
    persistence::avisarTabela("cte");
    session().interaction().inform(h.protocol.empty()
                                       ? std::string("A SEFAZ já tem esta faixa inutilizada (código " +
                                                     std::to_string(h.cStat) +
                                                     "): a inutilização foi gravada sem o protocolo, que a SEFAZ "
                                                     "não informa de novo.")
                                       : std::string("Inutilização enviada com sucesso!"));
  }

  void tellPending(const std::string& why) override {
    session().interaction().warn("A inutilização não teve resposta da SEFAZ:\r" + why +
                                 "\rO pedido assinado foi guardado: inutilize a mesma faixa de novo para gravar o que "
                                 "a SEFAZ registrou.");
  }

  // A failure text, when there is one, takes precedence over the status and reason, which may then
  // be empty.
  void tellRejection(const einvoice::EventAnswer& a) override {
    session().interaction().ask(core::MessageKind::Error,
                                !a.failure.empty() ? a.failure
                                                   : "Inutilização não foi registrada na SEFAZ: " +
                                                         std::to_string(a.cStat) + " - " + a.reason,
                                core::ButtonOk, "Inutilizar");
  }

 private:
  // Sends one voiding request and translates the answer. keep is set as BeforeTransmit, the
  // component's hook for the signed request; query passes null.
  einvoice::EventAnswer pedir(int serie, int inicio, int fim, const std::string& justificativa,
                              const std::function<void(const std::string&)>& keep) {
    c::TZAZiCTe& comp = *w_.FZAZiCTe;
    comp.BeforeTransmit = keep;
    // Clears the hook on every way out, exceptions included, so the component does not hold on to
    // the caller's callback.
    struct Solta {
      c::TZAZiCTe& c;
      ~Solta() { c.BeforeTransmit = nullptr; }
    } solta{comp};
    c::TCTeInutilizacao& inu = comp.WebServices().Inutilizacao;
    const int ano = session().serverTimestamp().civil().year;
    const einvoice::ServiceAnswer r = einvoice::callService(
        [&] { comp.Inutilizar(sessaoCte().Empresa().nucnpj, justificativa, ano, serie, inicio, fim); },
        [&] { return inu.InternalErrorCode; });
    einvoice::EventAnswer a;
    a.failure = r.failure;
    a.connection = r.connection;
    a.cStat = inu.cStat;
    a.reason = inu.xMotivo;
    // 102 is the success status, and any failure text is dropped because the status decides. 682
    // becomes Held, and another non-zero status is a rejection. With status 0 the outcome is not
    // set here, and failure and connection tell what happened.
    if (inu.cStat == 102) {
      a.outcome = einvoice::Outcome::Authorised;
      a.failure.clear();
      a.event.protocol = inu.Protocolo;
      a.event.registered = inu.dhRecbto;
      a.event.cStat = 102;
      // The complete processed document is preferred; the raw answer is stored when the component
      // built none.
      a.event.processed = inu.XML_procInutCTe.empty() ? inu.RetWS : inu.XML_procInutCTe;
      if (keep) {
        // The answer names no Id of the request: it is the request kept.
        const std::string guardado = einvoice::EventRoad::kept(mark());
        a.event.key = einvoice::eventCopyOf(guardado).key;
        a.event.type = "inut";
      }
    } else if (inu.cStat == 682) {
      a.outcome = einvoice::Outcome::Held;
      a.failure.clear();
    } else if (inu.cStat != 0) {
      a.outcome = einvoice::Outcome::Rejected;
    }
    return a;
  }

  TControllerFaturamentoCTe& w_;
  // Held by reference, as is the controller, so both must outlive the object. In Inutilizar they
  // do: the object is a local there and run() finishes before it returns.
  const TInutilizarCte& p_;
  std::int32_t termino_;
  std::string nuserie_, modelo_;
};

}  // namespace

// Repeats the range check right before sending, since other stations may have used numbers since
// the dialog checked them. A free range then goes on the event road.
bool TControllerInutilizacaoCte::Inutilizar(const TInutilizarCte& p) {
  TControllerFaturamentoCTe w;
  core::Interaction& pessoa = session().interaction();
  const std::int64_t e = session().cdempresa();
  const std::int32_t termino = p.nutermino == 0 ? p.nuinicio : p.nutermino;
  // Statuses 98, 02 and 00, and 05 with its XML, are answered with a message and false. Rows in
  // other statuses pass this count but are caught by the next query, which throws and names the
  // lowest number found.
  if (inutilizacaoContar(p.cdserie,
                         " and nucte between :i and :f and ((nustdocumento = '98' or nustdocumento = '02' or "
                         "nustdocumento = '00') or (nustdocumento = '05' and dsxml is not null))",
                         {{"i", p.nuinicio}, {"f", termino}}) != 0) {
    pessoa.inform("Existe(m) número(s) da faixa que não podem ser inutilizados.\rAltere a faixa para poder continuar.");
    return false;
  }
  // The lowest number of the range the series holds in any status, in one query: a wide
  // range is never walked number by number.
  const std::int64_t ocupado = persistence::TGetSQL::getInt(
      "select coalesce(min(nucte), 0) from cte where cdempresa = :e and cdserie = :s and nucte between :i and :f",
      {{"e", e}, {"s", p.cdserie}, {"i", p.nuinicio}, {"f", termino}});
  if (ocupado != 0)
    throw core::ValidationError("Já existe o cte " + std::to_string(ocupado) + " que não pode ser inutilizado.");
  // The series code is internal; the request carries the series number, and the rows written later
  // also need the document model.
  const std::string nuserie =
      persistence::TGetSQL::getStr("select nuserie from serie where cdempresa = :e and cdserie = :s",
                                   {{"e", e}, {"s", p.cdserie}});
  const std::string modelo =
      persistence::TGetSQL::getStr("select nudocfiscalicms from serie where cdempresa = :e and cdserie = :s",
                                   {{"e", e}, {"s", p.cdserie}});
  InutilizacaoCte inutilizacao(w, p, termino, nuserie, modelo);
  const einvoice::EventEnd fim = einvoice::EventRoad(inutilizacao).run();
  return fim == einvoice::EventEnd::Recorded || fim == einvoice::EventEnd::Nothing;
}

}  // namespace orvane::transport
