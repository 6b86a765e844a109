/*
 * Sends an authorised CT-e or MDF-e to the insurer for endorsement and keeps the outcome in
 * averbacao. The static entries build a controller for one call, which reads the document,
 * reserves it under its sending mark and hands it to endossar wrapped in an Estrada. IssueRoad
 * then works through the Estrada's overrides, which store the row, call the component and turn its
 * replies into ServiceAnswers. Estrada and controller share the component in fZAZiANe, and
 * gravarResposta reads the insurer's answer from there, so it has to run before another document
 * is sent.
 */
#include "transport/insurance/controller/faturamento_averbacao.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/ane/component.h"
#include "dfe/common/json.h"
#include "einvoice/issue/controller/issue_road.h"
#include "session/classe/reserva_envio.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/dfe/certificate.h"
#include "transport/cte/orm/cte.h"
#include "transport/mdfe/orm/mdfe.h"

namespace orvane::transport {

namespace ane = ::orvane::dfe::ane;
namespace db = platform::db;
using persistence::session;

namespace {

// The reference under which the component reads the taker's insurer password.
constexpr const char* kReferenciaSenhaTomador = "cliente.dssenhaatm";

// An empty text becomes a Value without content, so a field the insurer left out is not stored as
// an empty string.
core::Value averbacaoTexto(const std::string& s) { return s.empty() ? core::Value() : core::Value(s); }

// A text of the insurer's answer that fits its column, or the answer is not
// recorded and the field is named (the database would only say "too long").
core::Value averbacaoTexto(const std::string& s, std::size_t largura, const char* campo) {
  // The width is counted in characters, not bytes: sixty accented letters take 120 bytes in UTF-8
  // and still fit a width of 60.
  if (core::utf8Length(s) > largura)
    throw core::ValidationError(std::string("A seguradora devolveu ") + campo + " com mais de " +
                                std::to_string(largura) + " caracteres: [" + s.substr(0, 80) +
                                (s.size() > 80 ? "..." : "") + "]");
  return averbacaoTexto(s);
}

// A number of the insurer's answer: the whole text, or the answer is not recorded
// and the field is named.
core::Value averbacaoNumero(const std::string& s, const char* campo) {
  if (s.empty()) return {};
  try {
    // Parsed as 64 bits so that a number too large for the column is noticed instead of wrapped.
    // 2147483648 parses, misses the range test and reaches the throw below, as does a text that
    // parseInt64 rejects with invalid_argument.
    const std::int64_t v = core::parseInt64(s);
    if (v >= INT32_MIN && v <= INT32_MAX) return core::Value(static_cast<int>(v));
  } catch (const std::invalid_argument&) {
  }
  throw core::ValidationError(std::string("A seguradora devolveu ") + campo + " que não é um número: [" + s + "]");
}

// The sending mark of a document's endorsement.
einvoice::MarcaEnvio marcaAverbacao(bool mdfe, std::int32_t codigo) {
  // Serves both the reservation taken in enviar and enviarMDFE and the mark the Estrada gives to
  // the road, so the two name the same document.
  return {mdfe ? "averbacaomdfe" : "averbacaocte", codigo,
          "Averbação sendo enviada por outra estação.\rAguarde o fim do envio e averbe de novo para ver a situação."};
}

}  // namespace

TControllerFaturamentoAverbacao::TControllerFaturamentoAverbacao()
    : fcte(std::make_unique<TCte>()), fZAZiANe(std::make_unique<ane::TZAZiANe>()) {
  // The settings object belongs to the session and is held by reference, so an expiry date filled
  // in below is still there for the next controller, which then need not open the certificate
  // again.
  einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*fZAZiANe);
  masterdata::TEmpresaCertificado& cert = dfe.certificado;
  if (cert.dtvencimento.isEmpty()) {
    try {
      if (auto c = fZAZiANe->Certificado()) {
        cert.dtvencimento = core::Date(c->summary().notAfter);
        cert.Update();
      }
    } catch (const std::exception&) {
      // the expiry date is only a reminder
    }
  }
  // Without a date, because there is no certificate or it could not be read, there is no reminder
  // and the endorsement goes on.
  if (!cert.dtvencimento.isEmpty()) cert.AvisoVencimento();
}

TControllerFaturamentoAverbacao::~TControllerFaturamentoAverbacao() = default;

// ------------------------------------------------------------------ the endorsement on the issuing road

// The endorsement row of one document (`averbacao`, created by the send): "99" with
// the document sent in `dsxml` before it goes, "00" with the insurer's answer; a refusal
// records nothing. A row in "99" is settled by what the insurer holds of the document's
// key before anything goes again: the Porto Seguro query; ATM and ELT have none, and
// their refusal of the document sent again as endorsed already ("Documento ja averbado")
// is what they hold.
class TControllerFaturamentoAverbacao::Estrada final : public einvoice::RoadDocument {
 public:
  Estrada(TControllerFaturamentoAverbacao& w, bool mdfe, std::int32_t codigo, std::string numero, std::string xml)
      : w_(w), mdfe_(mdfe), codigo_(codigo), numero_(std::move(numero)), documento_(std::move(xml)) {
    // Read at once, because endossar asks endossada() and cdaverbacao() before the road starts.
    reload();
  }
  std::int32_t cdaverbacao() const { return cdaverbacao_; }
  bool endossada() const { return situacao_ == "00"; }
  // The account of the document (the taker's, for a CT-e that has one).
  std::function<void(ane::TDocumento&)> conta;

  einvoice::MarcaEnvio mark() const override { return marcaAverbacao(mdfe_, codigo_); }
  void reload() override {
    const db::Params p{{"e", session().cdempresa()}, {"c", codigo_}};
    const std::string onde = std::string(" from averbacao where cdempresa = :e and ") + coluna() + " = :c";
    // If the document has several rows, the one with the lowest code is used. A code of 0 means
    // there is no row yet, which makes storePending insert one.
    cdaverbacao_ = static_cast<std::int32_t>(
        persistence::TGetSQL::getInt("select first 1 cdaverbacao" + onde + " order by cdaverbacao", p));
    const db::Params a{{"e", session().cdempresa()}, {"a", cdaverbacao_}};
    situacao_ = persistence::TGetSQL::getStr(
        "select nustdocumento from averbacao where cdempresa = :e and cdaverbacao = :a", a);
    copia_ = persistence::TGetSQL::getStr("select dsxml from averbacao where cdempresa = :e and cdaverbacao = :a", a);
  }
  bool pending() const override { return situacao_ == "99"; }
  std::string storedCopy() override { return copia_; }
  std::string_view idPrefix() const override { return mdfe_ ? "MDFe" : "CTe"; }
  // Two empty keys would compare as equal, so a copy without a key confirms nothing.
  bool confirms(const einvoice::SignedCopy& copy, const einvoice::ServiceAnswer& a) override {
    return !copy.key.empty() && a.key == copy.key;
  }
  // Nothing is composed here: what goes out is the authorised XML given to the constructor.
  std::string build() override { return documento_; }
  // Leaves the document on record before it is transmitted. There are three cases: no row yet
  // inserts one in '99', a row not endorsed goes back to '99' with the new XML, and an endorsed
  // row is not touched.
  void storePending(db::Transaction& tr, const std::string& xml) override {
    const std::int64_t e = session().cdempresa();
    if (cdaverbacao_ == 0) {
      // One server timestamp gives both the date and the time, so the two cannot fall on different
      // sides of midnight.
      const core::DateTime agora = session().serverTimestamp();
      tr.execute(std::string("insert into averbacao (cdempresa, cdaverbacao, ") + coluna() + ", " +
                     (mdfe_ ? "numdfe" : "nucte") +
                     ", dtemissao, hremissao, nustdocumento, dsxml) values (:e, :a, :c, :n, :d, :h, '99', :x)",
                 {{"e", e},
                  {"a", persistence::TGerar::GerarCodigo(tr, "averbacao")},
                  {"c", codigo_},
                  {"n", numero_},
                  {"d", core::Date(agora)},
                  {"h", core::Time(agora)},
                  {"x", xml}});
    } else if (!endossada()) {
      tr.execute("update averbacao set nustdocumento = '99', dsxml = :x where cdempresa = :e and cdaverbacao = :a",
                 {{"x", xml}, {"e", e}, {"a", cdaverbacao_}});
    }
    // An endorsed row keeps its answer until a new one is recorded.
    reendosso_ = endossada();
  }

  einvoice::ServiceAnswer send(const einvoice::SignedCopy& copy) override {
    // When reenvio_ already holds a refusal of this copy, that refusal is the answer and nothing
    // is transmitted again.
    if (const einvoice::ServiceAnswer* recusa = reenvio_.refusal(copy)) return *recusa;
    ane::TZAZiANe& c = *w_.fZAZiANe;
    // The list must hold this document alone: gravarResposta and endossar take the result from
    // Documentos[0].
    c.Documentos.Clear();
    ane::TDocumento& doc = c.Documentos.New();
    auto& g = c.Configuracoes.Geral;
    // gravarResposta reads this type back to choose the column for the date.
    g.TipoDoc = mdfe_ ? ane::TTipoDoc::tdMDFe : ane::TTipoDoc::tdCTe;
    // Has to run before the lines below, which copy the user and the ATM code from the settings
    // that conta replaces. The CNPJ remains the issuer's in both cases.
    if (conta) conta(doc);
    doc.ANe.usuario = g.Usuario;
    doc.ANe.codatm = g.CodATM;
    doc.ANe.CNPJ = g.CNPJEmitente;
    doc.ANe.xmlDFe = copy.xml;
    doc.LerXML(copy.xml);
    bool ok = false;
    // ok stays false unless Enviar returns true, so an exception inside the call is handled below
    // together with an ordinary refusal.
    einvoice::ServiceAnswer a = einvoice::callService([&] { ok = c.Enviar(); }, [] { return 0; });
    a.key = copy.key;
    const ane::TANeEnviarResponse& r = c.WebService.Enviar;
    if (ok) {
      a.outcome = einvoice::Outcome::Authorised;
      a.protocol = r.Protocolo;
      // Tells recordAuthorisation that the component holds a full answer to this send, with all
      // the fields to store.
      respondida_ = true;
      return a;
    }
    // Cleared because one Estrada can send more than once, and an earlier answer must not be
    // recorded for this attempt.
    respondida_ = false;
    const Erros erros = errosDe(r);
    a.reason = erros.texto.empty() ? a.failure : erros.texto;
    // An insurer's code proves that the document arrived and was judged, so framework codes beside
    // it no longer matter. With "X801" alone the document never left and the send is rejected;
    // with another X code alone the result stays open.
    if (erros.daSeguradora.empty()) {
      // Only the framework's: what failed before anything went is a refusal; a
      // transmission whose answer is lost, empty or unreadable is not known.
      if (!erros.antesDeEnviar) {
        // The outcome is left as callService gave it; only the text is filled in, so that the
        // person is told something.
        if (a.failure.empty()) a.failure = erros.texto.empty() ? "Sem resposta da seguradora." : erros.texto;
        return a;
      }
      a.outcome = einvoice::Outcome::Rejected;
      return a;
    }
    // In a repeated endorsement the insurer is already known to hold the document, so finding it
    // there would not show that this send was taken. The refusal then stands as it is.
    if (!reendosso_) {
      // Whether the insurer holds this document endorsed (an earlier send whose answer
      // was lost): its query says so where it has one, its refusal as endorsed already
      // where it has none.
      if (temConsulta()) {
        einvoice::ServiceAnswer q = consultar(copy);
        // The insurer does not hold the document, so its refusal of this send is final. The answer
        // returned is a, which carries the reasons of the refusal, and not q.
        if (q.outcome == einvoice::Outcome::NotFound) {
          a.outcome = einvoice::Outcome::Rejected;
          return a;
        }
        // The send was refused and the query gave nothing, so the text joins both and the matter
        // stays undecided.
        if (q.outcome == einvoice::Outcome::None) q.failure = a.reason + "\rA consulta da seguradora não teve resposta: " + q.failure;
        return q;
      }
      if (jaAverbado(erros.daSeguradora)) {
        // respondida_ is still false here, so recordAuthorisation writes only the short form and
        // does not look for a protocol in the refusal.
        a.outcome = einvoice::Outcome::Authorised;
        return a;
      }
    }
    a.outcome = einvoice::Outcome::Rejected;
    return a;
  }

  einvoice::ServiceAnswer query(const einvoice::SignedCopy& copy) override {
    if (temConsulta()) return consultar(copy);
    // No query at this insurer: the document sent again is taken once, or refused as
    // endorsed already.
    return reenvio_.ask(copy, [&] { return send(copy); });
  }

  void recordAuthorisation(db::Transaction& tr, const einvoice::SignedCopy&, const einvoice::ServiceAnswer& a) override {
    // storePending inserts a row without keeping its new code, so the code is looked up if it is
    // still 0.
    if (cdaverbacao_ == 0) reload();
    if (respondida_) {
      w_.gravarResposta(tr, cdaverbacao_);
      return;
    }
    // Held by the insurer, found by its query or refused again as endorsed: the row
    // says so, with what the insurer said.
    tr.execute("update averbacao set nustdocumento = '00', dsstatus = :st, dsresultado = :r, dsxml = null where "
               "cdempresa = :e and cdaverbacao = :a",
               {{"st", std::string("AVERBADO")},
                {"r", a.reason.substr(0, 250)},
                {"e", session().cdempresa()},
                {"a", cdaverbacao_}});
  }
  void recordDenial(db::Transaction& tr, const einvoice::SignedCopy&, const einvoice::ServiceAnswer& a) override {
    recordRejection(tr, a);
  }
  // Refused: the row of this send goes (an endorsed row keeps its answer).
  void recordRejection(db::Transaction& tr, const einvoice::ServiceAnswer&) override {
    // The condition on '99' is what spares an endorsed row: in a repeated endorsement the status
    // is still '00' and the delete matches nothing.
    tr.execute("delete from averbacao where cdempresa = :e and cdaverbacao = :a and nustdocumento = '99'",
               {{"e", session().cdempresa()}, {"a", cdaverbacao_}});
  }
  void tellPending(const std::string& why) override {
    session().interaction().ask(
        core::MessageKind::Warning,
        "A averbação " + documento() + " não foi concluída:\r" + why +
            "\rA seguradora pode ter averbado o documento: a averbação fica na situação 99 e a próxima averbação "
            "busca na seguradora o que ela registrou antes de qualquer novo envio.",
        core::ButtonOk);
  }
  void tellRejection(const einvoice::ServiceAnswer& a) override {
    session().interaction().inform(!a.reason.empty() ? a.reason
                                   : mdfe_          ? std::string("A seguradora não averbou o MDF-e.")
                                                    : std::string("A seguradora não averbou o CT-e."));
  }
  void tellNotFound() override { session().interaction().inform("A seguradora não tem averbação " + documento() + "."); }
  bool askAgain(const std::string&, const char*) override { return false; }

 private:
  struct Erros {
    std::string texto;
    std::vector<std::string> daSeguradora;  // the insurer's own codes
    bool antesDeEnviar = false;             // a framework failure before the transmission
  };
  static Erros errosDe(const ane::TANeWebserviceResponse& r) {
    Erros e;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) {
      // The trimmed code serves only to classify; the text for the person shows the code as it
      // came.
      const std::string codigo = core::trimControl(r.Erros[i].Codigo);
      e.texto += (e.texto.empty() ? "" : "\r") + r.Erros[i].Codigo + " - " + r.Erros[i].Descricao;
      // An entry without a code counts as the insurer's. From "0035" and "X801" the list gets
      // "0035" and antesDeEnviar is set, but send looks at the list first, so the flag has no
      // effect there.
      if (codigo.empty() || codigo[0] != 'X') e.daSeguradora.push_back(codigo);
      // Not implemented, validation and signing stop before the request goes.
      else if (codigo == "X001" || codigo == "X800" || codigo == "X801" || codigo == "X126") e.antesDeEnviar = true;
    }
    return e;
  }
  // The insurer's query of what it holds under the key (Porto Seguro).
  einvoice::ServiceAnswer consultar(const einvoice::SignedCopy& copy) {
    ane::TZAZiANe& c = *w_.fZAZiANe;
    bool ok = false;
    einvoice::ServiceAnswer a = einvoice::callService([&] { ok = c.Consultar(copy.key); }, [] { return 0; });
    a.key = copy.key;
    // An answer found by the query must not be recorded from the response of a send, which may
    // still be in the component from before.
    respondida_ = false;
    const ane::TANeConsultarResponse& r = c.WebService.Consultar;
    // A failed call, an answer without success and an answer with errors all end the same way: a
    // failure text and no decision on whether the document is endorsed.
    if (!ok || !r.Sucesso || r.Erros.Count() > 0) {
      if (a.failure.empty()) a.failure = errosDe(r).texto.empty() ? "Sem resposta da seguradora." : errosDe(r).texto;
      return a;
    }
    // A list of what the insurer holds, each with its key and status: the document is
    // endorsed only when its own entry says "AVERBADO" ("NAO AVERBADO", a cancelled
    // status or another key's entry endorse nothing).
    const std::string lista = core::trimControl(r.ArquivoRetorno);
    // Sets only the failure text. An answer that cannot be read must not pass for NotFound, since
    // send would turn that into a rejection and the pending row would be deleted.
    const auto naoReconhecida = [&] {
      a.failure = "Resposta da consulta da seguradora não reconhecida: " + lista.substr(0, 200);
    };
    nlohmann::json j;
    try {
      j = dfe::leitura::Json(lista);
    } catch (const std::exception&) {
      naoReconhecida();
      return a;
    }
    if (!j.is_array()) {
      naoReconhecida();
      return a;
    }
    std::vector<std::string> situacoes;
    try {
      // Entries of other keys are skipped. The status is trimmed and put in upper case before it
      // is compared, so " averbado" counts as "AVERBADO". An entry that cannot be read discards
      // the whole answer, not just itself.
      for (const nlohmann::json& e : j)
        if (dfe::leitura::TextoDoMembro(e, "chave") == copy.key)
          situacoes.push_back(core::upperAscii(core::trimControl(dfe::leitura::TextoDoMembro(e, "status"))));
    } catch (const std::exception&) {
      naoReconhecida();
      return a;
    }
    // An empty list, or one with other keys only, means the insurer does not hold the document.
    // One entry decides by its status. Two entries for the key are left undecided even if both say
    // "AVERBADO", and the text quotes the start of the list.
    if (situacoes.empty()) {
      a.outcome = einvoice::Outcome::NotFound;
    } else if (situacoes.size() == 1 && situacoes.front() == "AVERBADO") {
      a.outcome = einvoice::Outcome::Authorised;
      a.reason = "AVERBADO";
    } else if (situacoes.size() > 1) {
      a.failure = "A consulta da seguradora traz o documento " + copy.key + " mais de uma vez: " + lista.substr(0, 200);
    } else {
      a.failure = "A seguradora não dá o documento como averbado (situação " + situacoes.front() + ").";
    }
    return a;
  }
  // The insurer's refusal of a document it holds endorsed already.
  bool jaAverbado(const std::vector<std::string>& codigos) const {
    const ane::TSeguradora s = w_.fZAZiANe->Configuracoes.Geral.Seguradora();
    // The codes belong to each insurer, so they are compared together with it: "7" counts at ELT
    // and means nothing here at ATM.
    for (const std::string& c : codigos)
      if ((s == ane::TSeguradora::segATM && c == "0035") || (s == ane::TSeguradora::segELT && c == "7")) return true;
    return false;
  }
  bool temConsulta() const {
    // Decides in both send and query whether a doubt is settled by asking the insurer or by
    // sending the document again.
    return w_.fZAZiANe->Configuracoes.Geral.Seguradora() == ane::TSeguradora::segPortoSeguro;
  }
  // Gives one of two fixed column names, which is why it can be joined into the SQL while the
  // values go as parameters.
  const char* coluna() const { return mdfe_ ? "cdmdfe" : "cdcte"; }
  std::string documento() const { return (mdfe_ ? "do MDF-e " : "do CT-e ") + numero_; }

  // The controller that owns the component. An Estrada must not outlive it; both places that
  // create one keep it as a local of a controller method.
  TControllerFaturamentoAverbacao& w_;
  bool mdfe_;
  std::int32_t codigo_;
  std::string numero_, documento_;
  std::int32_t cdaverbacao_ = 0;
  // The row's status and XML as reload last read them; storePending writes the row without
  // changing these two.
  std::string situacao_, copia_;
  // reendosso_ is set by storePending and read by send, so the pending state has to be stored
  // before the document goes. respondida_ follows the latest send or query.
  bool reendosso_ = false, respondida_ = false;
  einvoice::ResendQuery reenvio_;
};

bool TControllerFaturamentoAverbacao::Enviar(std::int32_t acdcte) {
  // A new controller for each call, so a taker's account put into its settings is gone before the
  // next document.
  TControllerFaturamentoAverbacao w;
  return w.enviar(acdcte);
}

bool TControllerFaturamentoAverbacao::enviar(std::int32_t acdcte) {
  TCte& t = *fcte;
  if (!t.Select(acdcte)) throw core::ValidationError("CTE Inexistente no banco de dados.");
  // Held until the method returns, so it covers the whole conversation with the insurer and the
  // recording of its answer.
  einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), marcaAverbacao(false, acdcte),
                                  session().cdcomputador());
  // Read again under the reservation, because another station may have changed the CT-e between
  // the first read and this point.
  t.Select(acdcte);
  t.AtualizarCliente();
  // The stored XML is what gets endorsed, so authorisation alone is not enough: a CT-e without its
  // XML is refused as well.
  if (t.dsxml.empty() || t.nustdocumento != stcte::autorizado)
    throw core::ValidationError("O CT-e " + std::to_string(t.nucte) + " não está autorizado: não há o que averbar.");
  Estrada estrada(*this, false, acdcte, std::to_string(t.nucte), t.dsxml);
  std::string usuario, senha, codatm;
  if (t.usuarioSenhaAverbacao(usuario, senha, codatm)) {
    // The taker's own account; its password reaches the component only as a
    // reference resolved when the request is written.
    estrada.conta = [this, usuario, senha, codatm](ane::TDocumento&) {
      auto& g = fZAZiANe->Configuracoes.Geral;
      g.Usuario = usuario;
      g.CodATM = codatm;
      g.Senha = kReferenciaSenhaTomador;
      const platform::dfe::SecretResolver anterior = fZAZiANe->Configuracoes.Segredos;
      // Wraps the resolver already in place instead of replacing it: the taker's reference yields
      // this password, and any other reference still goes to the earlier resolver.
      fZAZiANe->Configuracoes.Segredos = [anterior, senha](std::string_view referencia) {
        if (referencia == kReferenciaSenhaTomador) return senha;
        return anterior(referencia);
      };
    };
  }
  return endossar(estrada, "O CT-e " + std::to_string(t.nucte));
}

bool TControllerFaturamentoAverbacao::EnviarMDFE(std::int32_t acdmdfe) {
  TControllerFaturamentoAverbacao w;
  return w.enviarMDFE(acdmdfe);
}

bool TControllerFaturamentoAverbacao::enviarMDFE(std::int32_t acdmdfe) {
  TMDFE m;
  if (!m.Select(acdmdfe)) throw core::ValidationError("MDFE Inexistente no banco de dados.");
  einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), marcaAverbacao(true, acdmdfe),
                                  session().cdcomputador());
  // Read again under the reservation, as for the CT-e, so that the status tested below is the
  // current one.
  m.Select(acdmdfe);
  if (m.dsxml.empty() || m.cdstmdfe != stmdfe::autorizado)
    throw core::ValidationError("O MDF-e " + std::to_string(m.numdfe) + " não está autorizado: não há o que averbar.");
  // No account is set on this Estrada, so an MDF-e goes with the user and code of the loaded
  // settings.
  Estrada estrada(*this, true, acdmdfe, std::to_string(m.numdfe), m.dsxml);
  return endossar(estrada, "O MDF-e " + std::to_string(m.numdfe));
}

bool TControllerFaturamentoAverbacao::endossar(Estrada& estrada, const std::string& documento) {
  core::Interaction& pessoa = session().interaction();
  // Tested before the road starts, so that without an insurer no row is left in '99'.
  if (!fZAZiANe->Provider()) throw core::ValidationError("Nenhuma seguradora selecionada");
  if (estrada.endossada()) {
    // Endorsed already: a new endorsement is the person's choice.
    const std::string protocolo = persistence::TGetSQL::getStr(
        "select nuprotocolo from averbacao where cdempresa = :e and cdaverbacao = :a",
        {{"e", session().cdempresa()}, {"a", estrada.cdaverbacao()}});
    // Declining returns false before anything is stored or sent, and the earlier endorsement stays
    // as recorded.
    if (!pessoa.confirm(documento + " já foi averbado (protocolo " + protocolo + ").\rDeseja averbar novamente?"))
      return false;
  }
  einvoice::IssueRoad road(estrada);
  // Any other end counts as not endorsed for the caller, including a send whose result is still
  // unknown.
  if (road.send(false) != einvoice::RoadEnd::Authorised) return false;
  // The file is made from the answer to a send. When the insurer was found to hold the document
  // already there is no such answer, and the endorsement still counts as done.
  if (road.foundByQuery() || fZAZiANe->Documentos.Count() == 0 || !fZAZiANe->WebService.Enviar.Sucesso) return true;
  try {
    fZAZiANe->Documentos.GerarANe();
    ane::TDocumento& doc = fZAZiANe->Documentos[0];
    if (doc.GravarXML()) pessoa.inform("Arquivo gerado em: " + doc.NomeArq);
  } catch (const std::exception& erro) {
    // The endorsement is already recorded by now, so a file that cannot be written is reported but
    // does not change the result.
    pessoa.ask(core::MessageKind::Error, persistence::MensagemErro(erro), core::ButtonOk);
  }
  return true;
}

// Writes the insurer's full answer through the caller's transaction, without committing or rolling
// back. A text too wide for its column can throw after earlier statements have run, so undoing
// them is up to the caller.
void TControllerFaturamentoAverbacao::gravarResposta(db::Transaction& tr, std::int32_t cdaverbacao) {
  const std::int64_t e = session().cdempresa();
  const ane::TANeEnviarResponse& r = fZAZiANe->WebService.Enviar;
  const bool elt = fZAZiANe->Configuracoes.Geral.Seguradora() == ane::TSeguradora::segELT;
  const bool mdfe = fZAZiANe->Configuracoes.Geral.TipoDoc == ane::TTipoDoc::tdMDFe;
  const std::string xml = fZAZiANe->Documentos.Count() > 0 ? fZAZiANe->Documentos[0].Xml : std::string();
  // A code that is no number stops the record: nothing of the answer is written and
  // the row stays "99" until the insurer is asked again.
  const core::Value codigo = averbacaoNumero(r.CodigoVerificacao, "o código de verificação");
  const core::Value tipo = averbacaoNumero(r.tpDoc, "o tipo de documento");
  const core::Value data = r.DataHora.isEmpty() ? core::Value() : core::Value(core::Date(r.DataHora));
  // ELT fills a single row and keeps the full date and time. The other insurers get just the date,
  // and their insurance data, notes and errors go to tables of their own.
  if (elt) {
    tr.execute("update averbacao set nucnpj = :cnpj, nucte = :cte, tsemissao = :ts, dsarquivo = :arq, nudocumento = :n, "
               "nucodigo = :cod, nuprotocolo = :p, dsstatus = :st, dsxml = :x, nustdocumento = '00' where cdempresa = "
               ":e and cdaverbacao = :a",
               {{"cnpj", averbacaoTexto(r.CNPJCliente, 20, "o CNPJ do cliente")},
                {"cte", averbacaoTexto(r.CTe, 44, "o CT-e")},
                {"ts", r.DataHora.isEmpty() ? core::Value() : core::Value(r.DataHora)},
                {"arq", averbacaoTexto(r.NomeArq, 250, "o nome do arquivo")},
                {"n", averbacaoTexto(r.Numero, 60, "o número do documento")},
                {"cod", codigo},
                {"p", averbacaoTexto(r.Protocolo, 60, "o protocolo")},
                {"st", averbacaoTexto(r.Status, 100, "a situação")},
                {"x", averbacaoTexto(xml)},
                {"e", e},
                {"a", cdaverbacao}});
  } else {
    // The one difference between the documents is the column for the date: dtchancela for an
    // MDF-e, dtaverbado for a CT-e.
    tr.execute(std::string("update averbacao set nudocumento = :n, nuserie = :s, dsfilial = :f, nucnpj = :cnpj, "
                           "cdtpdocumento = :tp, ") +
                   (mdfe ? "dtchancela" : "dtaverbado") +
                   " = :d, nuprotocolo = :p, dsxml = :x, nustdocumento = '00' where cdempresa = :e and cdaverbacao = :a",
               {{"n", averbacaoTexto(r.Numero, 60, "o número do documento")},
                {"s", averbacaoTexto(r.Serie, 10, "a série")},
                {"f", averbacaoTexto(r.Filial, 60, "a filial")},
                {"cnpj", averbacaoTexto(r.CNPJCliente, 20, "o CNPJ do cliente")},
                {"tp", tipo},
                {"d", data},
                {"p", averbacaoTexto(r.Protocolo, 60, "o protocolo")},
                {"x", averbacaoTexto(xml)},
                {"e", e},
                {"a", cdaverbacao}});
    // Each policy becomes a row linked by cdaverbacao, with a code generated on the same
    // transaction. An answer without policies adds none.
    for (std::size_t i = 0; i < r.DadosSeguro.Count(); ++i) {
      const auto& s = r.DadosSeguro[i];
      tr.execute("insert into averbacaoseguro (cdempresa, cdaverbacaoseguro, cdaverbacao, nmaverbacao, nucnpjseguradora, "
                 "nmseguradora, nuapolice, dstpmov, dstpddr, vlaverbado, nmrmaverbado) values (:e, :c, :a, :n, :cnpj, "
                 ":nm, :ap, :mov, :ddr, :v, :ramo)",
                 {{"e", e},
                  {"c", persistence::TGerar::GerarCodigo(tr, "averbacaoseguro")},
                  {"a", cdaverbacao},
                  {"n", averbacaoTexto(s.NumeroAverbacao, 60, "o número da averbação")},
                  {"cnpj", averbacaoTexto(s.CNPJSeguradora, 20, "o CNPJ da seguradora")},
                  {"nm", averbacaoTexto(s.NomeSeguradora, 100, "o nome da seguradora")},
                  {"ap", averbacaoTexto(s.NumApolice, 60, "o número da apólice")},
                  {"mov", averbacaoTexto(s.TpMov, 20, "o tipo de movimento")},
                  {"ddr", averbacaoTexto(s.TpDDR, 20, "o tipo de DDR")},
                  {"v", core::Currency::fromDouble(s.ValorAverbado)},
                  {"ramo", averbacaoTexto(s.RamoAverbado, 60, "o ramo averbado")}});
    }
    for (std::size_t i = 0; i < r.Info.Count(); ++i)
      tr.execute("insert into averbacaoinformacao (cdempresa, cdaverbacaoinformacao, cdaverbacao, nucodigo, dsdescricao) "
                 "values (:e, :c, :a, :n, :d)",
                 {{"e", e},
                  {"c", persistence::TGerar::GerarCodigo(tr, "averbacaoinformacao")},
                  {"a", cdaverbacao},
                  {"n", averbacaoTexto(r.Info[i].Codigo, 20, "o código de uma informação")},
                  {"d", averbacaoTexto(r.Info[i].Descricao, 500, "a descrição de uma informação")}});
    // Recorded only after a send the component reported as done, so these entries came along with
    // an accepted endorsement. They keep the expected and the informed value of each.
    for (std::size_t i = 0; i < r.Erros.Count(); ++i)
      tr.execute("insert into averbacaoerro (cdempresa, cdaverbacaoerro, cdaverbacao, nucodigo, dsdescricao, vlesperado, "
                 "vlinformado) values (:e, :c, :a, :n, :d, :ve, :vi)",
                 {{"e", e},
                  {"c", persistence::TGerar::GerarCodigo(tr, "averbacaoerro")},
                  {"a", cdaverbacao},
                  {"n", averbacaoTexto(r.Erros[i].Codigo, 20, "o código de um erro")},
                  {"d", averbacaoTexto(r.Erros[i].Descricao, 500, "a descrição de um erro")},
                  {"ve", averbacaoTexto(r.Erros[i].ValorEsperado, 100, "o valor esperado de um erro")},
                  {"vi", averbacaoTexto(r.Erros[i].ValorInformado, 100, "o valor informado de um erro")}});
  }
}

}  // namespace orvane::transport
