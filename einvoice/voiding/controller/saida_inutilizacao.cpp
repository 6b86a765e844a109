/*
 * Voids a range of skipped invoice numbers, from the dialog's field checks to the rows written.
 * Small helpers throw a ValidationError, most naming the field at fault, and are shared by the
 * dialog checks and by Processar, which repeats them on the final request. Processar then reserves
 * one invoice code per number and either writes the rows at once or hands an InutilizacaoNFe to
 * EventRoad, which sends, asks again and records through its overrides. Both ways end in the same
 * static gravarInutilizacao, inside a transaction that it does not commit itself.
 */
#include "einvoice/voiding/controller/saida_inutilizacao.h"

#include <cstdlib>
#include <functional>
#include <vector>

#include "session/classe/zvversao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "session/company/orm/serie.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/webservices/webservices.h"
#include "einvoice/issue/controller/issue_road.h"

namespace orvane::einvoice {

namespace db = platform::db;
using persistence::session;

namespace {

// A local static is built on first use, so a screen may install its dialog without depending on
// the initialisation order of source files. It starts empty, which Processar() tests for.
TControllerFaturamentoSaidaInutilizacao::Dialogo& dialogoInutilizacao() {
  static TControllerFaturamentoSaidaInutilizacao::Dialogo d;
  return d;
}

// Counts invoices of the session's company in one series. `condicao` is joined to the SQL as it
// stands, so it must start with " and" and carry its values as parameters in `extra`, whose names
// must differ from :e and :s.
std::int64_t contarNotas(std::int32_t cdserie, const std::string& condicao, const db::Params& extra) {
  db::Params p{{"e", session().cdempresa()}, {"s", cdserie}};
  for (const auto& [n, v] : extra.items()) p.add(n, v);
  return persistence::TGetSQL::getInt("select count(*) from saida where cdempresa = :e and cdserie = :s" + condicao, p);
}

// Zero is what the dialog's empty series entry carries as its data. The second argument of the
// error is the object name of the control concerned.
void exigirSerie(std::int32_t cdserie) {
  if (cdserie == 0) throw core::ValidationError("série é um campo obrigatório.", "cbxcdserie");
}

// An empty number box also reads as 0, so this covers a start not filled in.
void exigirInicio(std::int32_t inicio) {
  if (inicio == 0) throw core::ValidationError("Sequência tem que ser maior que zero.", "edtnusaidai");
}

// `campo` lets the same check serve both number boxes, with the error pointing to the one being
// left.
void semNotaNoNumero(std::int32_t cdserie, std::int32_t numero, const char* campo) {
  if (contarNotas(cdserie, " and nusaida = :n", {{"n", numero}}) > 0)
    throw core::ValidationError("Já existe nota com o número " + std::to_string(numero) + " lançada no sistema.",
                                campo);
}

// Both ends are included. A reversed range such as 15 to 12 matches no row and passes here, which
// is why emSequencia has to be called as well.
void semNotaNaFaixa(std::int32_t cdserie, std::int32_t inicio, std::int32_t termino, const char* campo) {
  if (contarNotas(cdserie, " and nusaida between :i and :f", {{"i", inicio}, {"f", termino}}) > 0)
    throw core::ValidationError(
        "Já existe nota lançada no sistema na faixa preenchida.\rAltere o número para poder continuar.", campo);
}

// Equal ends pass: 12 to 12 is a range of one number.
void emSequencia(std::int32_t inicio, std::int32_t termino, const char* campo) {
  if (inicio > termino)
    throw core::ValidationError(
        "Numeração tem que estar em sequência.\rAltere a faixa de valores para poder continuar.", campo);
}

}  // namespace

// Replaces any dialog installed before; an empty function turns Processar() back into a call that
// returns 0.
void TControllerFaturamentoSaidaInutilizacao::InstalarDialogo(Dialogo dialogo) {
  dialogoInutilizacao() = std::move(dialogo);
}

// `termino` is read and may be filled in; `emissao` is only written, and only when a dated invoice
// is found. A failed check leaves by exception before `emissao` is touched.
void TControllerFaturamentoSaidaInutilizacao::SairInicio(std::int32_t cdserie, std::int32_t inicio,
                                                         std::int32_t& termino, core::Date& emissao) {
  exigirInicio(inicio);
  exigirSerie(cdserie);
  semNotaNoNumero(cdserie, inicio, "edtnusaidai");
  // A skipped number must have a used one above it. With invoices 10 and 13 in the series, 11 and
  // 12 pass, while 14 is refused because nothing lies above it.
  if (contarNotas(cdserie, " and nusaida > :i", {{"i", inicio}}) == 0)
    throw core::ValidationError("Inutilização deve ser usada somente para pulo de número de nota fiscal.\rNão existe "
                                "nota acima do número " +
                                    std::to_string(inicio) + ".\rAltere o número para poder continuar.",
                                "edtnusaidai");
  // An end still at 0 needs no range check: it is about to become the start, whose number was
  // checked above.
  if (termino != 0) semNotaNaFaixa(cdserie, inicio, termino, "edtnusaidai");
  if (termino == 0) termino = inicio;
  emSequencia(inicio, termino, "edtnusaidai");
  // The lowest number above the start supplies the date: for a start of 11 with invoices 10, 13
  // and 14, it is the date of 13.
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select first 1 dtemissao from saida where cdempresa = :e and cdserie = :s and nusaida > :i "
                       "order by nusaida");
  st.setAll({{"e", session().cdempresa()}, {"s", cdserie}, {"i", inicio}});
  st.execute();
  if (st.fetch()) {
    const core::Value v = st.value(0);
    // A column that holds no date leaves the caller's value as it was.
    if (const auto* d = std::get_if<core::Date>(&v)) emissao = *d;
  }
}

void TControllerFaturamentoSaidaInutilizacao::SairTermino(std::int32_t cdserie, std::int32_t inicio,
                                                          std::int32_t termino) {
  // An end of 0 means the same number as the start, which Processar fills in later, so there is
  // nothing to check yet.
  if (termino == 0) return;
  exigirSerie(cdserie);
  exigirInicio(inicio);
  // Checked before the range so that, when the end itself is taken, the message can name that
  // number; the range check then catches used numbers below it.
  semNotaNoNumero(cdserie, termino, "edtnusaidaf");
  semNotaNaFaixa(cdserie, inicio, termino, "edtnusaidaf");
  emSequencia(inicio, termino, "edtnusaidaf");
}

// Tests only that the fields are filled. The numbers are compared with the database again in
// Processar, after the dialog closes.
void TControllerFaturamentoSaidaInutilizacao::Confirmar(const TTipoInutilizarNFE& p) {
  exigirSerie(p.cdserie);
  exigirInicio(p.nusaidai);
  if (p.dtemissao.isEmpty()) throw core::ValidationError("data de emissão é um campo obrigatório.", "edtdtemissao");
  // A justification made only of blanks counts as empty.
  if (core::trimBlanks(p.dsjustificativa).empty())
    throw core::ValidationError("justificativa é um campo obrigatório.", "memdsjustificativa");
}

// The request lives only for this call, so the protocol and XML written into it are lost on
// return. A caller that needs them uses the overload taking a request.
std::int32_t TControllerFaturamentoSaidaInutilizacao::Processar() {
  TTipoInutilizarNFE pedido;
  // The empty test must come first, as calling an empty std::function throws. A false result from
  // the dialog means it was cancelled.
  if (!dialogoInutilizacao() || !dialogoInutilizacao()(pedido)) return 0;
  return Processar(pedido);
}

namespace {

// XML that cannot be parsed and a tag that is absent give the same empty string, so callers need
// no error handling of their own.
std::string inutilizacaoNFeCampo(const std::string& xml, const char* tag) {
  try {
    platform::dfe::XmlDocument d = platform::dfe::XmlDocument::parseUntrusted(xml);
    platform::dfe::XmlElement e = d.root().find(tag);
    return e ? core::trimControl(e.text()) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// Leading zeros are dropped, so "000123" gives 123, and an absent tag gives 0.
int inutilizacaoNFeNumero(const std::string& xml, const char* tag) {
  return std::atoi(inutilizacaoNFeCampo(xml, tag).c_str());
}

// A range of NF-e numbers voided on the event road: the signed request kept before it
// goes, under the series' mark; a lost answer settled by the same request sent again
// (the service keeps no list of voidings to query: a range it holds answers 256 or
// 563), and the voided invoices with the voiding written in one transaction.
class InutilizacaoNFe : public RoadEvent {
 public:
  // Keeps references, so the three arguments must outlive the object. `record` writes the
  // protocol, the XML and the codes back through them.
  InutilizacaoNFe(TTipoInutilizarNFE& pedido, const masterdata::TSerie& serie, std::vector<std::int32_t>& codigos)
      : pedido_(pedido), serie_(serie), codigos_(codigos) {}

  // The mark carries the series code, so voidings in different series have different marks.
  MarcaEnvio mark() const override {
    return MarcaEnvio{"saidainutilizacao", pedido_.cdserie,
                      "Inutilização desta série sendo enviada por outra estação.\rAguarde o fim do envio e "
                      "inutilize a faixa de novo."};
  }
  std::string type() const override { return "inut"; }

  // A kept request settles this action only when both its ends match: one for 10 to 12 does not
  // settle a request for 10 to 11.
  bool settles(const EventCopy& kept) override { return mesmaFaixa(kept); }

  // Sends what the dialog gave. The series goes as a number made from its digits, and the year as
  // its last two: 2025 becomes 25. `keep` is passed on to run before transmission.
  EventAnswer send(int, const std::function<void(const std::string&)>& keep) override {
    return pedir(static_cast<int>(core::parseInt64(platform::dfe::onlyDigits(serie_.nuserie))), pedido_.nusaidai,
                 pedido_.nusaidaf, pedido_.dsjustificativa, pedido_.dtemissao.civil().year % 100, keep);
  }

  // The kept request sent again, as it was: a range held answers 256 or 563.
  EventAnswer query(const EventCopy& kept) override {
    // The series, range, justification and year come from the kept copy and not from the dialog,
    // which may now hold another range. The null `keep` stops the copy from being stored a second
    // time.
    EventAnswer a = pedir(inutilizacaoNFeNumero(kept.xml, "serie"), inutilizacaoNFeNumero(kept.xml, "nNFIni"),
                          inutilizacaoNFeNumero(kept.xml, "nNFFin"), inutilizacaoNFeCampo(kept.xml, "xJust"),
                          inutilizacaoNFeNumero(kept.xml, "ano"), nullptr);
    // A range already held means the earlier request got through, so it is turned into a success.
    // This answer brings no processed document, so the kept request stands in for it, and the
    // protocol stays unset.
    if (a.outcome == Outcome::Held) {
      a.outcome = Outcome::Authorised;
      a.event.processed = kept.xml;
      a.event.cStat = a.cStat;
      a.event.reason = a.reason;
    }
    // Without a `keep`, pedir does not set the key or the type, so both successes, 102 and a held
    // range, take them from here.
    if (a.outcome == Outcome::Authorised) {
      a.event.key = kept.key;
      a.event.type = "inut";
      a.event.sequence = 0;
    }
    return a;
  }

  // Works from the range in the copy, since the copy may come from an earlier action with other
  // numbers. The rows go into the caller's transaction, and the commit is left to the caller.
  void record(db::Transaction& tr, const EventCopy& copia, const HeldEvent& h) override {
    const std::int32_t inicio = inutilizacaoNFeNumero(copia.xml, "nNFIni"), fim = inutilizacaoNFeNumero(copia.xml, "nNFFin");
    const bool desta = mesmaFaixa(copia);
    // The codes taken before the request went, for this range; a range kept by an
    // earlier action takes codes now.
    std::vector<std::int32_t> codigos = desta ? codigos_ : std::vector<std::int32_t>();
    // Fills in only the codes that are lacking. For this action's range 10 to 12 three codes
    // exist, so the loop starts at 13 and does nothing; for an earlier range 20 to 22 the list is
    // empty and three codes are taken.
    for (std::int32_t n = inicio + static_cast<std::int32_t>(codigos.size()); n <= fim; ++n)
      codigos.push_back(persistence::TGerar::GerarCodigo(tr, "saida"));
    // For an earlier range the dialog's date and justification belong to other numbers, so the
    // server's date and the justification in the copy are used.
    const core::Date data = desta ? pedido_.dtemissao : core::Date(session().serverTimestamp());
    const std::string justificativa = desta ? pedido_.dsjustificativa : inutilizacaoNFeCampo(copia.xml, "xJust");
    gravarInutilizacao(tr, inicio, fim, codigos, data, justificativa, h.protocol, h.processed);
    // Written back only for the caller's own range; otherwise the request would end up with the
    // protocol and XML of different numbers.
    if (desta) {
      pedido_.nuprotocolo = h.protocol;
      pedido_.dsxml = h.processed;
      codigos_ = codigos;
    }
  }

  // An empty protocol is the sign of a range found already held, and the message then gives the
  // status code instead.
  void recorded(const EventCopy&, const HeldEvent& h, bool) override {
    session().interaction().inform(h.protocol.empty()
                                       ? "A SEFAZ já tem esta faixa inutilizada (código " + std::to_string(h.cStat) +
                                             "): a inutilização foi gravada sem o protocolo, que a SEFAZ não informa "
                                             "de novo."
                                       : std::string("Inutilização enviada com sucesso!"));
  }

  // The exception also ends Processar, so no code is returned while the result is unknown.
  void tellPending(const std::string& why) override {
    throw core::ValidationError("A inutilização não teve resposta da SEFAZ:\r" + why +
                                "\rO pedido assinado foi guardado: inutilize a mesma faixa de novo para gravar o que a "
                                "SEFAZ registrou.");
  }

  // pedir clears the failure text whenever a status came, so the first form appears when there was
  // none and the second gives the status and its reason.
  void tellRejection(const EventAnswer& a) override {
    throw core::ValidationError(!a.failure.empty() ? a.failure
                                                   : "Inutilização não foi registrada na SEFAZ: " +
                                                         std::to_string(a.cStat) + " - " + a.reason);
  }

  // The voided invoices ("05", one a number, each with the answer as kind 1) and the
  // voiding's row, in `tr`.
  static void gravarInutilizacao(db::Transaction& tr, std::int32_t inicio, std::int32_t fim,
                                 const std::vector<std::int32_t>& codigos, const core::Date& data,
                                 const std::string& justificativa, const std::string& protocolo, const std::string& xml,
                                 std::int32_t cdserie, const std::string& modelo);
  // Adds this action's series code and fiscal model. The static form takes them as arguments
  // because the system-only path of Processar has no object to ask.
  void gravarInutilizacao(db::Transaction& tr, std::int32_t inicio, std::int32_t fim,
                          const std::vector<std::int32_t>& codigos, const core::Date& data,
                          const std::string& justificativa, const std::string& protocolo, const std::string& xml) {
    gravarInutilizacao(tr, inicio, fim, codigos, data, justificativa, protocolo, xml, pedido_.cdserie,
                       serie_.nudocfiscalicms);
  }

 private:
  // Tags that cannot be read give 0, which never equals the start, as Processar refuses a start of
  // 0 before the object is built.
  bool mesmaFaixa(const EventCopy& kept) const {
    return inutilizacaoNFeNumero(kept.xml, "nNFIni") == pedido_.nusaidai &&
           inutilizacaoNFeNumero(kept.xml, "nNFFin") == pedido_.nusaidaf;
  }

  // The one place that calls the service, shared by `send` and `query`. It turns the status into
  // an outcome: 102 is Authorised, 256 and 563 are Held, and other non-zero values are Rejected.
  EventAnswer pedir(int serie, int inicio, int fim, const std::string& justificativa, int ano,
                    const std::function<void(const std::string&)>& keep) {
    dfe::nfe::TZAZiNFe& comp = *w_.fZAZiNFe;
    comp.BeforeTransmit = keep;
    // Clears the hook however the function is left, exceptions included, so the component does not
    // keep a callback whose captured objects may be gone.
    struct Solta {
      dfe::nfe::TZAZiNFe& c;
      ~Solta() { c.BeforeTransmit = nullptr; }
    } solta{comp};
    dfe::nfe::TWebServices& ws = comp.WebServices();
    const int modelo = static_cast<int>(core::parseInt64(platform::dfe::onlyDigits(serie_.nudocfiscalicms)));
    // Read from the company's record and reduced to digits, dropping any punctuation.
    const std::string cnpj = platform::dfe::onlyDigits(persistence::TGetSQL::getStr(
        "select nucnpj from empresa where cdempresa = :e", {{"e", session().cdempresa()}}));
    const ServiceAnswer r = callService([&] { ws.Inutiliza(cnpj, justificativa, ano, modelo, serie, inicio, fim); },
                                        [&] { return ws.Inutilizacao.InternalErrorCode; });
    const dfe::nfe::TNFeInutilizacao& inu = ws.Inutilizacao;
    EventAnswer a;
    a.failure = r.failure;
    a.connection = r.connection;
    a.cStat = inu.cStat;
    a.reason = inu.xMotivo;
    if (inu.cStat == 102) {
      a.outcome = Outcome::Authorised;
      // The status decides: an error text gathered during the call must not hide a voiding that
      // was registered.
      a.failure.clear();
      a.event.protocol = inu.Protocolo;
      a.event.registered = inu.dhRecbto;
      a.event.cStat = 102;
      // Falls back to the raw return when the processed document is empty, so the rows still store
      // what the service answered.
      a.event.processed = inu.XML_ProcInutNFe.empty() ? inu.RetWS : inu.XML_ProcInutNFe;
      if (keep) {
        // The answer names no Id of the request: it is the request kept.
        a.event.key = eventCopyOf(EventRoad::kept(mark())).key;
        a.event.type = "inut";
      }
    } else if (inu.cStat == 256 || inu.cStat == 563) {
      a.outcome = Outcome::Held;
      a.failure.clear();
    } else if (inu.cStat != 0) {
      // A status of 0 reaches none of these branches: the outcome keeps its default and the
      // failure text stays for the caller.
      a.outcome = Outcome::Rejected;
      a.failure.clear();
    }
    return a;
  }

  // Held as a member so that the component used by pedir lives as long as this object.
  TControllerFaturamentoNFE w_;
  TTipoInutilizarNFE& pedido_;
  const masterdata::TSerie& serie_;
  std::vector<std::int32_t>& codigos_;
};

// `codigos` must hold one code per number, in the same order. For 10 to 12 with codes 501, 502 and
// 503, number 11 takes index 1, code 502, and the range row gets 501 and 503 as its first and last
// codes.
void InutilizacaoNFe::gravarInutilizacao(db::Transaction& tr, std::int32_t inicio, std::int32_t fim,
                                         const std::vector<std::int32_t>& codigos, const core::Date& data,
                                         const std::string& justificativa, const std::string& protocolo,
                                         const std::string& xml, std::int32_t cdserie, const std::string& modelo) {
  const std::int64_t empresa = session().cdempresa();
  const std::string versao = app::TControllerZVVersao::NuVersao();
  // Read once, so all the rows of one voiding carry the same time, both as created and as changed.
  const core::DateTime agora = session().serverTimestamp();
  for (std::int32_t n = inicio; n <= fim; ++n) {
    const std::int32_t cd = codigos[static_cast<std::size_t>(n - inicio)];
    // An empty protocol is stored as null on the invoices, while the range row below receives the
    // text as it is.
    tr.execute("insert into saida (cdempresa, cdsaida, nusaida, cdserie, nudocfiscalicms, tpentsai, nustdocumento, "
               "dtemissao, verproc, nuprotocoloinutilizacao, tsinclusao, tsalteracao, cdusuarioi, cdusuarioa, "
               "cdcomputadori, cdcomputadora) values (:e, :c, :n, :s, :m, 'S', '05', :d, :v, :p, :t, :t, :u, :u, :w, "
               ":w)",
               {{"e", empresa},
                {"c", cd},
                {"n", n},
                {"s", cdserie},
                {"m", modelo},
                {"d", data},
                {"v", versao},
                {"p", protocolo.empty() ? core::Value() : core::Value(protocolo)},
                {"t", agora},
                {"u", session().cdusuario()},
                {"w", session().cdcomputador()}});
    // The same answer is attached to each number, in the same transaction, so no voided invoice is
    // committed without it.
    TModelSaidaXML::AdicionarEnviado(tr, cd, 1, xml, false);
  }
  tr.execute("insert into saidainutilizacao (cdempresa, cdsaidainutilizacao, nusaidainicial, nusaidafinal, "
             "cdsaidainicial, cdsaidafinal, dtemissao, dsjustificativa, nuprotocolo, dsxml, tsinclusao, tsalteracao, "
             "cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora) values (:e, :c, :ni, :nf, :ci, :cf, :d, :j, :p, "
             ":x, :t, :t, :u, :u, :w, :w)",
             {{"e", empresa},
              {"c", persistence::TGerar::GerarCodigo(tr, "saidainutilizacao")},
              {"ni", inicio},
              {"nf", fim},
              {"ci", codigos.front()},
              {"cf", codigos.back()},
              {"d", data},
              {"j", justificativa},
              {"p", protocolo},
              {"x", xml},
              {"t", agora},
              {"u", session().cdusuario()},
              {"w", session().cdcomputador()}});
}

}  // namespace

std::int32_t TControllerFaturamentoSaidaInutilizacao::Processar(TTipoInutilizarNFE& pedido) {
  // Must come before the order check, which would refuse a range such as 15 to 0. The change is
  // made in the caller's request.
  if (pedido.nusaidaf == 0) pedido.nusaidaf = pedido.nusaidai;
  exigirSerie(pedido.cdserie);
  exigirInicio(pedido.nusaidai);
  emSequencia(pedido.nusaidai, pedido.nusaidaf, "edtnusaidai");
  // Repeated here because an invoice may have been entered since the dialog's checks, and because
  // this overload can be called without the dialog.
  if (contarNotas(pedido.cdserie, " and nusaida between :i and :f", {{"i", pedido.nusaidai}, {"f", pedido.nusaidaf}}) >
      0)
    throw core::ValidationError(
        "Existe(m) número(s) da faixa que não podem ser inutilizados porque já existe na sua base de dados.");
  masterdata::TSerie serie;
  if (!serie.Select(session().cdempresa(), pedido.cdserie))
    throw core::ValidationError("Série " + std::to_string(pedido.cdserie) + " inexistente.");
  // One invoice code per voided number, taken before the request goes out, so that
  // no invoice another workstation creates meanwhile can take one of them.
  std::vector<std::int32_t> codigos;
  for (std::int32_t n = pedido.nusaidai; n <= pedido.nusaidaf; ++n)
    codigos.push_back(persistence::TGerar::GerarCodigo("saida"));
  if (pedido.boreprocessar) {
    // Voided at the authority already: recorded here only.
    db::Transaction tr(session().confire());
    // The protocol and XML are whatever the caller put in the request. The dialog fills neither,
    // so from there the rows are written without them.
    InutilizacaoNFe::gravarInutilizacao(tr, pedido.nusaidai, pedido.nusaidaf, codigos, pedido.dtemissao,
                                        pedido.dsjustificativa, pedido.nuprotocolo, pedido.dsxml, pedido.cdserie,
                                        serie.nudocfiscalicms);
    // The success message waits for the commit, so it is not shown for rows that were rolled back.
    tr.commit();
    session().interaction().inform("Inutilização enviada com sucesso!");
    return codigos.front();
  }
  InutilizacaoNFe inutilizacao(pedido, serie, codigos);
  // `serie` and `codigos` are declared before the object that refers to them and so outlive it. A
  // rejection or a lost answer leaves through the exceptions of tellRejection and tellPending.
  const EventEnd fim = EventRoad(inutilizacao).run();
  if (fim != EventEnd::Recorded && fim != EventEnd::Nothing) return 0;
  return codigos.front();
}

}  // namespace orvane::einvoice
