#include "einvoice/issue/controller/faturamento_nfse_estrada.h"

#include <algorithm>
#include <optional>

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/webservice.h"
#include "einvoice/issue/zazi/nfse_gerar.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/xml.h"

namespace orvane::einvoice {

namespace nfse = ::orvane::dfe::nfse;
namespace db = platform::db;
using persistence::session;
using Estrada = TControllerFaturamentoNFSE::Estrada;

namespace {

constexpr int kNFSeAutorizada = 1;
constexpr int kNFSeCancelamento = 2;
constexpr int kRpsEnviado = 3;

const char* const kMotivoCancelamento = "Erro na emissão da nota fiscal de serviço";

std::string digitosNFSe(const std::string& t) {
  std::string d;
  for (char c : t)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// A number as the municipalities compare it: its digits without the zeros before them.
std::string semZerosNFSe(const std::string& t) {
  const std::string d = digitosNFSe(t);
  const std::size_t i = d.find_first_not_of('0');
  return i == std::string::npos ? d.empty() ? std::string() : std::string("0") : d.substr(i);
}

bool contem(const std::vector<std::string>& codigos, const std::string& c) {
  return std::find(codigos.begin(), codigos.end(), c) != codigos.end();
}

// The DPS Id ("DPS" and 42 digits) a text carries; empty when none.
std::string idDps(const std::string& xml) {
  const std::size_t p = xml.find("Id=\"DPS");
  if (p == std::string::npos || p + 4 + 45 > xml.size()) return {};
  return xml.substr(p + 4, 45);
}

// The verification code an answer gives in its own field (each kind of answer keeps
// its own).
std::string codigoDaResposta(const nfse::TNFSeWebserviceResponse& r) {
  std::string c;
  if (const auto* e = dynamic_cast<const nfse::TNFSeEmiteResponse*>(&r)) c = e->CodigoVerificacao;
  else if (const auto* l = dynamic_cast<const nfse::TNFSeConsultaLoteRpsResponse*>(&r)) c = l->CodigoVerificacao;
  else if (const auto* q = dynamic_cast<const nfse::TNFSeConsultaNFSeporRpsResponse*>(&r)) c = q->CodigoVerificacao;
  if (core::trimControl(c).empty()) c = r.CodigoVerificacao;
  return core::trimControl(c);
}

// The NFS-e of an RPS as a family that answers it in the answer's fields or summaries
// (not as a document among the notes) gives it: its number, code and date.
struct NotaDaResposta {
  std::string numero, codigo;
  core::DateTime data;
};

std::optional<NotaDaResposta> notaDaResposta(const nfse::TNFSeWebserviceResponse& r, const std::string& rps) {
  if (r.Erros.Count() > 0) return std::nullopt;
  const nfse::TNFSeResumoCollectionItem* achado = nullptr;
  const nfse::TNFSeResumoCollectionItem* semRps = nullptr;
  int semRpsContados = 0;
  bool deOutroRps = false;
  for (std::size_t i = 0; i < r.Resumos.Count(); ++i) {
    const nfse::TNFSeResumoCollectionItem& s = r.Resumos[i];
    if (digitosNFSe(s.NumeroNota).empty()) continue;
    const std::string seu = semZerosNFSe(s.NumeroRps);
    if (seu == rps) {
      achado = &s;
      break;
    }
    if (seu.empty()) {
      semRps = &s;
      ++semRpsContados;
    } else {
      deOutroRps = true;
    }
  }
  if (!achado && semRpsContados == 1 && !deOutroRps) achado = semRps;
  if (achado) {
    NotaDaResposta n{core::trimControl(achado->NumeroNota), core::trimControl(achado->CodigoVerificacao), achado->Data};
    if (n.codigo.empty()) n.codigo = codigoDaResposta(r);
    if (n.data.isEmpty()) n.data = r.Data;
    return n;
  }
  // The answer's own fields, when they name this RPS or none (and no summary names another).
  const std::string seu = semZerosNFSe(r.NumeroRps);
  if (deOutroRps || digitosNFSe(r.NumeroNota).empty() || (!seu.empty() && seu != rps)) return std::nullopt;
  return NotaDaResposta{core::trimControl(r.NumeroNota), codigoDaResposta(r), r.Data};
}

// Whether the answer names RPS and none of them is `rps`: the city's message of another
// send (an earlier answer given back), of which nothing is this RPS's. The NFS-e the
// answer gave (the notes it loaded) count with the answer's own fields.
bool deOutroRps(const nfse::TNFSeWebserviceResponse& r, nfse::TNotasFiscais& notas, const std::string& rps) {
  bool outro = false;
  auto ver = [&](const std::string& numero) {
    const std::string seu = semZerosNFSe(numero);
    if (seu.empty()) return false;
    if (seu == rps) return true;
    outro = true;
    return false;
  };
  if (ver(r.NumeroRps)) return false;
  for (std::size_t i = 0; i < r.Resumos.Count(); ++i)
    if (ver(r.Resumos[i].NumeroRps)) return false;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    nfse::TNotaFiscal& n = notas[i];
    if (!n.Confirmada || core::trimControl(n.XmlNfse).empty() || digitosNFSe(n.NFSe().Numero).empty()) continue;
    if (ver(n.NFSe().IdentificacaoRps.Numero)) return false;
  }
  return outro;
}

// A web server's page (a portal's, a gateway's) in place of the service's answer. Some
// families read its text as a message, but nothing on it says whether the city took
// the RPS.
bool paginaWeb(const std::string& resposta) {
  std::size_t i = resposta.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return false;
  if (resposta.compare(i, 3, "\xEF\xBB\xBF") == 0) i = resposta.find_first_not_of(" \t\r\n", i + 3);
  const std::string inicio = core::lowerAscii(resposta.substr(i == std::string::npos ? 0 : i, 14));
  return inicio.rfind("<!doctype html", 0) == 0 || inicio.rfind("<html", 0) == 0;
}

bool simNFSe(const std::string& texto) {
  return session().interaction().ask(core::MessageKind::Confirmation, texto, core::ButtonYes | core::ButtonNo,
                                     "Envio") == core::ButtonYes;
}

}  // namespace

Estrada::Estrada(TControllerFaturamentoNFSE& w, bool silencioso)
    : EstradaSaida(*w.fsaida, [&w] { w.fsaida->LerDados(w.fsaida->cdsaida); }, "Envio"), w_(w), silencioso_(silencioso) {
  // The NFS-e as the municipality returned it first is kept (a later query does not
  // replace it).
  substituirAutorizado_ = false;
  if (w.fsaida->nulote != 0) lote_ = std::to_string(w.fsaida->nulote);
}

nfse::TZAZiNFSeX& Estrada::nfse() { return *w_.fnfse; }

std::string Estrada::numeroRps() const {
  const invoicing::TSaida& s = saida();
  return std::to_string(s.nurps != 0 ? s.nurps : static_cast<std::int32_t>(s.nusaida));
}

SignedCopy Estrada::copyOf(const std::string& xml) {
  SignedCopy c;
  c.xml = xml;
  if (w_.documentoNacional()) {
    c.key = idDps(xml);
  } else {
    c.key = core::trimControl(saida().serie.nuserie) + "/" + semZerosNFSe(numeroRps());
  }
  if (std::size_t p = xml.find("DigestValue>"); p != std::string::npos) {
    p += 12;
    const std::size_t f = xml.find('<', p);
    if (f != std::string::npos) c.digest = core::trimControl(xml.substr(p, f - p));
  }
  return c;
}

SignedCopy Estrada::copiaDaNota() {
  const invoicing::TSaida& s = saida();
  std::string texto = TModelSaidaXML::dsxml(s.cdsaida, kRpsEnviado);
  if (texto.empty()) texto = TModelSaidaXML::dsxml(s.cdsaida, kNFSeAutorizada);
  if (w_.documentoNacional() && idDps(texto).empty()) {
    // The DPS Id is made of the invoice's own fields: the writer gives it.
    if (TNFSEGerar::Executar(s.cdsaida, nfse())) {
      nfse::TNFSe& n = nfse().NotasFiscais[0].NFSe();
      if (s.nurps != 0) n.IdentificacaoRps.Numero = std::to_string(s.nurps);
      std::string xml, alertas;
      nfse().Provider()->GerarXml(n, xml, alertas);
      texto = "<infDPS Id=\"" + n.InfID.ID + "\"/>";
      preparada_.clear();
    }
  }
  SignedCopy c = copyOf(texto);
  c.xml.clear();
  return c;
}

bool Estrada::confirms(const SignedCopy& copy, const ServiceAnswer& a) {
  if (copy.key.empty() || a.key != copy.key || core::trimControl(a.processed).empty()) return false;
  // The national NFS-e holds the DPS it was issued from.
  return !w_.documentoNacional() || a.processed.find("Id=\"" + copy.key + "\"") != std::string::npos;
}

void Estrada::prepararNota(const SignedCopy& copy) {
  nfse::TZAZiNFSeX& c = nfse();
  if (preparada_ == copy.key && c.NotasFiscais.Count() > 0) return;
  // Only what the answers are matched by: the RPS of the copy, never a document to send.
  c.NotasFiscais.Clear();
  nfse::TNotaFiscal& nota = c.NotasFiscais.New();
  // The message that went, as the note had it: the families whose NFS-e is the city's
  // answer joined with the RPS take its values from there (no step sends it again: a
  // send goes with the kept message itself).
  const std::string enviado =
      core::trimControl(copy.xml).empty() ? TModelSaidaXML::dsxml(saida().cdsaida, kRpsEnviado) : copy.xml;
  nota.XmlRps = nfse::RestaurarSegredos(c.Configuracoes.Geral.Emitente, enviado);
  nfse::TNFSe& n = nota.NFSe();
  n.IdentificacaoRps.Numero = numeroRps();
  n.IdentificacaoRps.Serie = core::trimControl(saida().serie.nuserie);
  n.IdentificacaoRps.Tipo = nfse::TTipoRPS::trRPS;
  if (w_.documentoNacional()) n.InfID.ID = copy.key;
  preparada_ = copy.key;
}

nfse::TNotaFiscal* Estrada::notaDoRps(const SignedCopy& copy) {
  nfse::TNotasFiscais& notas = nfse().NotasFiscais;
  const bool nacional = w_.documentoNacional();
  const std::string rps = semZerosNFSe(numeroRps());
  nfse::TNotaFiscal* semRps = nullptr;
  int semRpsContadas = 0;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    nfse::TNotaFiscal& n = notas[i];
    // An NFS-e without its number is none (a page of anything).
    if (!n.Confirmada || core::trimControl(n.XmlNfse).empty() || digitosNFSe(n.NFSe().Numero).empty()) continue;
    if (nacional) {
      if (n.XmlNfse.find("Id=\"" + copy.key + "\"") != std::string::npos) return &n;
      continue;
    }
    const std::string seu = semZerosNFSe(n.NFSe().IdentificacaoRps.Numero);
    if (seu == rps) return &n;
    if (seu.empty()) {
      semRps = &n;
      ++semRpsContadas;
    }
  }
  // A layout whose NFS-e does not carry its RPS: the one note the answer gave.
  return semRpsContadas == 1 ? semRps : nullptr;
}

std::string Estrada::erros(const nfse::TNFSeWebserviceResponse& r) {
  std::string t;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) {
    if (!t.empty()) t += "\r";
    t += r.Erros[i].Codigo + " - " + r.Erros[i].Descricao;
    if (!r.Erros[i].Correcao.empty()) t += " (" + r.Erros[i].Correcao + ")";
  }
  return t;
}

ServiceAnswer Estrada::lerResposta(const nfse::TNFSeWebserviceResponse& r, const SignedCopy& copy, bool consulta) {
  ServiceAnswer a;
  const nfse::TConfigGeral& g = nfse().Provider()->ConfigGeral();
  // The NFS-e an answer of another RPS carries is never this invoice's.
  const bool outroRps = !w_.documentoNacional() && r.Erros.Count() == 0 &&
                        deOutroRps(r, nfse().NotasFiscais, semZerosNFSe(numeroRps()));
  if (nfse::TNotaFiscal* n = outroRps ? nullptr : notaDoRps(copy)) {
    const nfse::TNFSe& d = n->NFSe();
    const bool cancelada = consulta && (r.SucessoCanc || d.SituacaoNfse == nfse::TStatusNFSe::snCancelado ||
                                        (d.NfseCancelamento.DataHora.dayNumber() != 0));
    a.outcome = cancelada ? Outcome::Cancelled : Outcome::Authorised;
    a.key = copy.key;
    a.processed = n->XmlNfse;
    a.protocol = core::trimControl(d.CodigoVerificacao);
    a.reason = erros(r);
    if (cancelada) a.event = core::trimControl(r.ArquivoRetorno).empty() ? n->XmlNfse : r.ArquivoRetorno;
    numero_ = core::trimControl(d.Numero);
    codigo_ = a.protocol;
    chave_ = nfse().GetNumID(&d);
    emissao_ = d.DataEmissao;
    return a;
  }
  // A family that gives the NFS-e in the answer's fields: the answer as the city returned
  // it is the document kept (one whose send gives the code of a page to fetch fetches it).
  const std::optional<NotaDaResposta> f = !outroRps && !w_.documentoNacional() && (consulta || !g.ConsultaRpsPorCodigo)
                                               ? notaDaResposta(r, semZerosNFSe(numeroRps()))
                                               : std::nullopt;
  if (f) {
    const std::string devolvido =
        core::trimControl(r.ArquivoRetorno).empty() ? r.EnvelopeRetorno : r.ArquivoRetorno;
    if (!core::trimControl(devolvido).empty()) {
      const bool cancelada = consulta && (r.SucessoCanc || r.DataCanc.dayNumber() != 0);
      a.outcome = cancelada ? Outcome::Cancelled : Outcome::Authorised;
      a.key = copy.key;
      a.processed = devolvido;
      a.protocol = f->codigo;
      if (cancelada) a.event = devolvido;
      numero_ = f->numero;
      codigo_ = f->codigo;
      chave_.clear();
      emissao_ = f->data;
      return a;
    }
  }
  a.reason = erros(r);
  if (r.Erros.Count() > 0) {
    a.cStat = -1;
    bool conexao = false, ilegivel = false, recebido = false, naoEncontrado = false, proprio = false, naoSaiu = false;
    bool semNota = false, semLista = false, codigoDaCidade = false;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) {
      const std::string& c = r.Erros[i].Codigo;
      if (c == "X998") naoSaiu = true;
      else if (c == "X999") conexao = true;
      // The family read the answer and found no NFS-e in it ("Não foi retornado nenhuma NFSe.").
      else if (c == "X203") semNota = true;
      // The answer has no list of NFS-e where the family looks for one.
      else if (c == "X202") semLista = true;
      else if (c.rfind("X2", 0) == 0) ilegivel = true;
      else if (contem(g.CodigosRpsJaRecebido, c)) recebido = true;
      else if (contem(g.CodigosRpsNaoEncontrado, c)) naoEncontrado = true;
      else if (c.empty() || c.front() != 'X') proprio = true;
      if (!c.empty() && c.front() != 'X') codigoDaCidade = true;
    }
    // No list beside the city's own coded messages is what those messages say (a family
    // that reads its messages and then notes the missing list); without them the answer
    // is none the family could read.
    if (semLista && !codigoDaCidade) ilegivel = true;
    // What a family read off a web server's page is no verdict of the city's.
    if (!conexao && paginaWeb(r.EnvelopeRetorno)) ilegivel = true;
    // Nothing reached the service: no request made, no answer.
    const bool naoEnviado = r.EnvelopeEnvio.empty() && r.ArquivoRetorno.empty() && !conexao && !naoSaiu;
    if (naoSaiu && !conexao && !ilegivel) {
      // The request never left this machine: the service cannot hold it.
      a.failure = a.reason;
      a.connection = true;
      a.notSent = true;
    } else if (conexao || ilegivel) {
      a.failure = a.reason;
      a.connection = conexao && !ilegivel;
    } else if (recebido && !consulta) {
      a.outcome = Outcome::Held;
    } else if (naoEncontrado && consulta) {
      a.outcome = Outcome::NotFound;
    } else if (!consulta && (proprio || naoEnviado)) {
      a.outcome = Outcome::Rejected;
    } else {
      a.failure = a.reason;
      // The city's own refusal of the query, by a code the family's layout does not
      // name as "RPS not found": it may be one, or not; the person checks the portal.
      // So too a query the family cannot make without what the lost answer carried (the
      // NFS-e's code): it never left; and an answer read without any NFS-e.
      if (consulta && (proprio || naoEnviado || semNota)) semResposta_ = true;
    }
    return a;
  }
  // No error and no NFS-e of the RPS: a batch taken (its protocol followed by the
  // query), the code of a note issued whose document the query fetches, or an answer
  // that says nothing of the RPS.
  const std::string protocolo = core::trimControl(r.Protocolo);
  // The send's answer keeps the note's code in a field of its own.
  const auto* emite = dynamic_cast<const nfse::TNFSeEmiteResponse*>(&r);
  const std::string codigo = core::trimControl(emite ? emite->CodigoVerificacao : r.CodigoVerificacao);
  if (outroRps) {
    // Neither its protocol nor its code is this RPS's: the query goes by the RPS.
    a.failure = "A prefeitura respondeu sobre outro RPS, não sobre o RPS " + numeroRps() + " desta nota.";
    if (consulta) semResposta_ = true;
  } else if (!consulta && g.ConsultaRpsPorCodigo && !codigo.empty()) {
    a.receipt = codigo;
    a.failure = "A prefeitura emitiu a NFS-e " + core::trimControl(r.NumeroNota) + " (código " + codigo +
                "), mas ainda não devolveu o documento.";
  } else if (!consulta && !protocolo.empty()) {
    a.receipt = protocolo;
    a.failure = "O lote foi recebido pela prefeitura (protocolo " + protocolo + ") e ainda não devolveu a NFS-e.";
  } else {
    a.failure = "A prefeitura respondeu sem a NFS-e do RPS " + numeroRps() + ".";
    // A query answered without the NFS-e (a family whose answers never carry it): the
    // city's portal has it.
    if (consulta) semResposta_ = true;
  }
  return a;
}

// ---------------------------------------------------------------- the steps

std::string Estrada::build() {
  invoicing::TSaida& s = saida();
  s.VerificarDataEmissao();
  s.ConsistirReponsavelRetencao();
  // Without the family's credentials or its session token nothing is kept; the RPS is
  // filled first, so that what the invoice lacks stops it before anything reaches the city.
  w_.exigirCredenciais();
  if (lote_.empty())
    lote_ = std::to_string(persistence::TGetSQL::getInt("select gen_id(numlote, 1) from rdb$database"));
  nfse::TZAZiNFSeX& c = nfse();
  if (!TNFSEGerar::Executar(s.cdsaida, c)) return {};
  if (!w_.obterToken(silencioso_)) return {};
  // Once recorded the invoice's number is the NFS-e's: the RPS keeps its own.
  if (s.nurps != 0) c.NotasFiscais[0].NFSe().IdentificacaoRps.Numero = std::to_string(s.nurps);
  // The RPS names the batch it goes in (the layouts that carry it in the note query by it).
  c.NotasFiscais[0].NFSe().NumeroLote = lote_;
  if (!w_.obterProximoNumero(silencioso_)) return {};
  if (!c.PrepararEmissao(lote_)) {
    // Refused before anything went (a field the layout cannot hold, a missing schema):
    // the report says why, nothing is kept.
    w_.mostrar(c.WebService.Emite, nfse::TMetodo::tmRecepcionar, silencioso_);
    if (silencioso_) return {};
    session().interaction().ask(core::MessageKind::Error,
                                "O RPS da nota " + std::to_string(s.nusaida) + " não foi enviado:\r" +
                                    erros(c.WebService.Emite),
                                core::ButtonOk, "Envio");
    return {};
  }
  preparada_ = copyOf(c.WebService.Emite.ArquivoEnvio).key;
  // The message as it goes, the issuer's secrets kept out of the stored copy.
  return nfse::GuardarSemSegredos(c.Configuracoes.Geral.Emitente, c.WebService.Emite.ArquivoEnvio);
}

void Estrada::storePending(db::Transaction& tr, const std::string& xml) {
  const invoicing::TSaida& s = saida();
  tr.execute("update saida set nustdocumento = '99', nulote = :l, nurecibonfe = null where cdempresa = :e and "
             "cdsaida = :s",
             {{"l", core::parseInt64(lote_)}, {"e", s.cdempresa}, {"s", s.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kRpsEnviado, xml, true);
}

ServiceAnswer Estrada::send(const SignedCopy& copy) {
  nfse::TZAZiNFSeX& c = nfse();
  if (!w_.obterToken(true)) {
    ServiceAnswer a;
    a.failure = "A prefeitura não deu o acesso (token): nada foi enviado.";
    return a;
  }
  prepararNota(copy);
  if (lote_.empty()) lote_ = std::to_string(saida().nulote);
  ServiceAnswer a = callService(
      [&] { c.EmitirMensagem(lote_, nfse::RestaurarSegredos(c.Configuracoes.Geral.Emitente, copy.xml)); },
      [] { return 0; });
  if (!a.failure.empty()) return a;
  const nfse::TNFSeEmiteResponse& r = c.WebService.Emite;
  w_.mostrar(r, nfse::TMetodo::tmRecepcionar, silencioso_);
  a = lerResposta(r, copy, false);
  // A batch taken, or a note whose document comes by its code: asked for at once (a
  // batch only where the settings say so, a return file always), unless the send is
  // one of many (the billing run), whose receipts the later query follows.
  const nfse::TConfigGeral& g = c.Provider()->ConfigGeral();
  // A family whose issuer keys the NFS-e itself: the city's taking the batch gives no
  // NFS-e, which is asked for by that key at once (unless the send is one of many).
  if (a.outcome == Outcome::None && r.Erros.Count() == 0 && seguirRecibo_) {
    if (const std::string chave = chaveEnviada(copy); !chave.empty()) {
      c.Relogio.aguardar(c.Configuracoes.WebServices.AguardarConsultaRet);
      const bool semResposta = semResposta_;
      ServiceAnswer q = consultarChave(copy, chave);
      if (q.outcome == Outcome::Authorised || q.outcome == Outcome::Cancelled) return q;
      // Not there yet: the note waits for the query, the send's answer says what came.
      semResposta_ = semResposta;
      return a;
    }
  }
  const bool seguir = g.ConsultaRpsPorCodigo || g.ConsultaArquivoRetorno ||
                      (g.ConsultaLote && c.Configuracoes.Geral.ConsultaLoteAposEnvio);
  if (a.outcome == Outcome::None && !a.receipt.empty() && seguirRecibo_ && seguir) {
    if (!g.ConsultaRpsPorCodigo) c.Relogio.aguardar(c.Configuracoes.WebServices.AguardarConsultaRet);
    const std::string recibo = a.receipt;
    ServiceAnswer q = g.ConsultaRpsPorCodigo ? [&] {
      invoicing::TSaida& s = saida();
      s.nurecibonfe = recibo;
      ServiceAnswer k = query(copy);
      return k;
    }()
                                             : consultarProtocolo(copy, recibo);
    // A batch the query found refused was refused itself.
    if (q.outcome == Outcome::NotFound) q.outcome = Outcome::Rejected;
    if (q.outcome == Outcome::None) {
      q.receipt = recibo;
      if (q.failure.empty()) q.failure = a.failure;
    }
    return q;
  }
  // Taken without errors and without the NFS-e or a receipt (a family whose send answers
  // only that it was taken): the RPS is asked for at once, where the family can be asked.
  if (a.outcome == Outcome::None && a.receipt.empty() && r.Erros.Count() == 0 && seguirRecibo_ &&
      g.ServicosDisponibilizados.ConsultarRps) {
    ServiceAnswer q = query(copy);
    if (q.outcome == Outcome::Authorised || q.outcome == Outcome::Cancelled) return q;
  }
  return a;
}

ServiceAnswer Estrada::query(const SignedCopy& copy) {
  nfse::TZAZiNFSeX& c = nfse();
  invoicing::TSaida& s = saida();
  if (w_.documentoNacional()) return consultarNacional(copy);
  const nfse::TConfigGeral& g = c.Provider()->ConfigGeral();
  ServiceAnswer falha;
  try {
    w_.exigirCredenciais();
  } catch (const std::exception& e) {
    falha.failure = e.what();
    return falha;
  }
  if (!w_.obterToken(true)) {
    falha.failure = "A prefeitura não deu o acesso (token): a consulta não foi feita.";
    return falha;
  }
  prepararNota(copy);
  const std::string recibo = core::trimControl(s.nurecibonfe);
  // An authorised note whose cancellation the city took and had not processed: the
  // outcome of that request.
  if (!recibo.empty() && g.ConsultaArquivoRetorno && s.nustdocumento == "00") {
    ServiceAnswer q = seguirCancelamento(copy, recibo);
    if (q.outcome == Outcome::Rejected) {
      q.outcome = Outcome::None;
      q.failure = "A prefeitura não cancelou a NFS-e:\r" + q.reason;
    }
    return q;
  }
  if (const std::string chave = chaveEnviada(copy); !chave.empty()) return consultarChave(copy, chave);
  if (!recibo.empty() && !g.ConsultaRpsPorCodigo && (g.ConsultaLote || g.ConsultaArquivoRetorno))
    return consultarProtocolo(copy, recibo);
  if (!g.ServicosDisponibilizados.ConsultarRps) {
    falha.failure = "O provedor " + c.Configuracoes.Geral.xProvedor() +
                    " não oferece a consulta da NFS-e pelo RPS: consulte a nota no portal da prefeitura.";
    semResposta_ = true;
    return falha;
  }
  nfse::TNFSeConsultaNFSeporRpsResponse& r = c.WebService.ConsultaNFSeporRps;
  r.Clear();
  r.NumeroRps = numeroRps();
  r.SerieRps = core::trimControl(s.serie.nuserie);
  r.TipoRps = "1";
  // The taker's CNPJ or CPF, as digits (a family's query by RPS names it).
  if (s.cliente) r.CNPJCPFTomador = s.cliente->nucnpjcpfSemCaracter();
  // A family that asks by the RPS and the day it was issued.
  r.InfConsultaNFSe.NumeroRps = r.NumeroRps;
  r.InfConsultaNFSe.DataRecibo = s.dtemissao.dateTime();
  r.InfConsultaNFSe.CNPJTomador = r.CNPJCPFTomador;
  // The family that answers the send with the note's code fetches its page by it.
  if (g.ConsultaRpsPorCodigo) r.CodigoVerificacao = recibo;
  // A family whose query names the NFS-e's code: the one recorded with it.
  if (core::trimControl(r.CodigoVerificacao).empty()) r.CodigoVerificacao = core::trimControl(s.nuprotocoloautorizacao);
  ServiceAnswer a = callService([&] { c.Provider()->ConsultaNFSeporRps(); }, [] { return 0; });
  if (!a.failure.empty()) return a;
  w_.mostrar(r, nfse::TMetodo::tmConsultarNFSePorRps, silencioso_);
  return lerResposta(r, copy, true);
}

std::string Estrada::chaveEnviada(const SignedCopy& copy) {
  nfse::IZAZiNFSeXProvider* p = nfse().Provider();
  if (!p || !p->ConfigGeral().ServicosDisponibilizados.ConsultarNfseChave) return {};
  const std::string envio =
      core::trimControl(copy.xml).empty() ? TModelSaidaXML::dsxml(saida().cdsaida, kRpsEnviado) : copy.xml;
  return core::trimControl(p->ChaveDaNFSeEnviada(envio));
}

ServiceAnswer Estrada::consultarChave(const SignedCopy& copy, const std::string& chave) {
  nfse::TZAZiNFSeX& c = nfse();
  ServiceAnswer a = callService([&] { c.ConsultarNFSePorChave(chave); }, [] { return 0; });
  if (!a.failure.empty()) return a;
  const nfse::TNFSeConsultaNFSeResponse& r = c.WebService.ConsultaNFSe;
  w_.mostrar(r, nfse::TMetodo::tmConsultarNFSePorChave, silencioso_);
  // An NFS-e the answer gave under another key is none of this RPS's.
  for (std::size_t i = 0; i < c.NotasFiscais.Count(); ++i) {
    const nfse::TNotaFiscal& n = c.NotasFiscais[i];
    const std::string sua = core::trimControl(n.NFSe().refNF);
    if (n.Confirmada && !sua.empty() && sua != chave) {
      a.failure = "A prefeitura respondeu sobre outra NFS-e, não sobre a de chave " + chave + " desta nota.";
      semResposta_ = true;
      return a;
    }
  }
  return lerResposta(r, copy, true);
}

ServiceAnswer Estrada::consultarProtocolo(const SignedCopy& copy, const std::string& protocolo) {
  nfse::TZAZiNFSeX& c = nfse();
  nfse::IZAZiNFSeXProvider* p = c.Provider();
  const nfse::TConfigGeral& g = p->ConfigGeral();
  std::string alvo = protocolo;
  bool comErro = false;
  if (g.ConsultaArquivoRetorno || g.ConsultaSitLote) {
    ServiceAnswer a = callService([&] { c.ConsultarSituacao(protocolo, lote_); }, [] { return 0; });
    if (!a.failure.empty()) return a;
    const nfse::TNFSeConsultaSituacaoResponse& r = c.WebService.ConsultaSituacao;
    w_.mostrar(r, nfse::TMetodo::tmConsultarSituacao, silencioso_);
    if (r.Erros.Count() > 0) return lerResposta(r, copy, true);
    bool ok = false;
    const nfse::TSituacaoLoteRps sit = p->StrToSituacaoLoteRps(ok, r.Situacao);
    const bool processado = ok && sit != nfse::TSituacaoLoteRps::sLoteNaoProcessado &&
                            sit != nfse::TSituacaoLoteRps::sLoteEmProcessamento &&
                            sit != nfse::TSituacaoLoteRps::sLoteValidado && sit != nfse::TSituacaoLoteRps::sLoteNaoRecibo;
    comErro = ok && sit == nfse::TSituacaoLoteRps::sLoteProcessadoErro;
    // Where the family names a return file, the batch query asks for that file.
    if (g.ConsultaArquivoRetorno) alvo = core::trimControl(r.Protocolo);
    if (!processado || alvo.empty()) {
      a.failure = "O lote do protocolo " + protocolo + " ainda não foi processado pela prefeitura" +
                  (r.DescSituacao.empty() ? std::string() : ": " + r.DescSituacao) + ".";
      return a;
    }
  }
  ServiceAnswer a = callService(
      [&] { c.ConsultarLoteRps(alvo, p->ConfigMsgDados().UsarNumLoteConsLote ? lote_ : std::string()); },
      [] { return 0; });
  if (!a.failure.empty()) return a;
  const nfse::TNFSeConsultaLoteRpsResponse& l = c.WebService.ConsultaLoteRps;
  w_.mostrar(l, nfse::TMetodo::tmConsultarLote, silencioso_);
  a = lerResposta(l, copy, true);
  if (a.outcome != Outcome::None || l.Erros.Count() == 0) return a;
  // A batch processed with errors issued nothing: the RPS is not at the municipality.
  bool ok = false;
  const bool erroDoLote =
      comErro || (p->StrToSituacaoLoteRps(ok, l.Situacao) == nfse::TSituacaoLoteRps::sLoteProcessadoErro && ok);
  bool proprio = false;
  for (std::size_t i = 0; i < l.Erros.Count(); ++i)
    proprio = proprio || l.Erros[i].Codigo.empty() || l.Erros[i].Codigo.front() != 'X';
  if (erroDoLote && proprio) {
    a.outcome = Outcome::NotFound;
    a.failure.clear();
  }
  return a;
}

ServiceAnswer Estrada::consultarNacional(const SignedCopy& copy) {
  nfse::TZAZiNFSeX& c = nfse();
  prepararNota(copy);
  nfse::TNFSeConsultaNFSeporRpsResponse& r = c.WebService.ConsultaNFSeporRps;
  r.Clear();
  r.NumeroRps = copy.key;
  ServiceAnswer a = callService([&] { c.Provider()->ConsultaNFSeporRps(); }, [] { return 0; });
  if (!a.failure.empty()) return a;
  w_.mostrar(r, nfse::TMetodo::tmConsultarNFSePorRps, silencioso_);
  if (r.Erros.Count() > 0 || r.idNota.empty()) return lerResposta(r, copy, true);
  const std::string chave = r.idNota;
  a = callService([&] { c.ConsultarNFSePorChave(chave); }, [] { return 0; });
  if (!a.failure.empty()) return a;
  w_.mostrar(c.WebService.ConsultaNFSe, nfse::TMetodo::tmConsultarNFSePorChave, silencioso_);
  a = lerResposta(c.WebService.ConsultaNFSe, copy, true);
  // A recorded note (or one being cancelled) is asked for its cancellation event too.
  if (a.outcome != Outcome::Authorised || (!cancelando_ && saida().nustdocumento != "00")) return a;
  ServiceAnswer e = callService([&] { c.ConsultarEvento(chave, nfse::TtpEvento::teCancelamento, 0); }, [] { return 0; });
  if (!e.failure.empty()) return e;
  const nfse::TNFSeConsultarEventoResponse& ev = c.WebService.ConsultarEvento;
  for (std::size_t i = 0; i < ev.Resumos.Count(); ++i)
    if (ev.Resumos[i].tpEvento == nfse::TtpEvento::teCancelamento && !ev.Resumos[i].XmlRetorno.empty()) {
      a.outcome = Outcome::Cancelled;
      a.event = ev.Resumos[i].XmlRetorno;
      a.eventProtocol = ev.Resumos[i].idEvento;
    }
  return a;
}

// ---------------------------------------------------------------- recording

void Estrada::recordAuthorisation(db::Transaction& tr, const SignedCopy&, const ServiceAnswer& a) {
  invoicing::TSaida& s = saida();
  const std::string numero = digitosNFSe(numero_);
  if (numero.empty()) throw core::ValidationError("NFS-e sem número retornada pelo provedor.");
  const std::int64_t nunfse = std::stoll(numero.size() > 18 ? numero.substr(numero.size() - 18) : numero);
  const std::int64_t nusaida = std::stoll(numero.size() > 9 ? numero.substr(numero.size() - 9) : numero);
  // The invoice's document key: state, issue month, CNPJ, model 56 and the NFS-e number.
  const masterdata::TEmpresa& e = invoicing::sessionLists().Empresa();
  core::Value chaveNota;
  try {
    chaveNota = nfse::GerarNomeNFSe(e.cduf, emissao_.isEmpty() ? s.dtemissao.dateTime() : emissao_,
                                    digitosNFSe(e.nucnpj), 56, nunfse);
  } catch (const std::exception&) {
    // Company data that gives no key leaves it empty: the NFS-e is recorded all the same.
  }
  // A cancelled invoice found again by a query stays cancelled.
  // The verification code kept beside the document (the cancellation and the queries of
  // a family whose answer is its document name it).
  const std::string codigo = core::trimControl(codigo_);
  tr.execute("update saida set nunfse = :n, nurps = :r, nusaida = :s, nuchavenfse = :k, nuchavenfe = :d, "
             "nustdocumento = case when nustdocumento = '02' then '02' else '00' end, nudocfiscalicms = '98', "
             "nurecibonfe = null, nuprotocoloautorizacao = :v where cdempresa = :e and cdsaida = :c",
             {{"n", nunfse},
              {"v", codigo.empty() || codigo.size() > 20 ? core::Value() : core::Value(codigo)},
              // The RPS number stays the first one when the note is recorded again.
              {"r", s.nurps != 0 ? s.nurps : static_cast<std::int32_t>(s.nusaida)},
              {"s", nusaida},
              {"k", chave_.substr(0, 50)},
              {"d", chaveNota},
              {"e", s.cdempresa},
              {"c", s.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kNFSeAutorizada, a.processed, false);
  // The receivables take the invoice's new number, in the same transaction.
  const std::int32_t estilo = e.tpsequencianuduplicata;
  const auto total = static_cast<std::int32_t>(s.duplicata.Count());
  std::int32_t i = 0;
  for (auto& d : s.duplicata) {
    ++i;
    tr.execute("update duplicata set nuduplicata = :n where cdempresa = :e and cdduplicata = :d",
               {{"n", core::formatInt(nusaida) + masterdata::TEmpresa::Obtertpsequencianuautpagto(estilo, total, i)},
                {"e", d->cdempresa},
                {"d", d->cdduplicata}});
  }
}

void Estrada::recordDenial(db::Transaction& tr, const SignedCopy&, const ServiceAnswer& a) {
  // A municipality denies no NFS-e: a denial would be a refusal of the RPS.
  recordRejection(tr, a);
}

void Estrada::recordRejection(db::Transaction& tr, const ServiceAnswer& a) {
  EstradaSaida::recordRejection(tr, a);
  // The next send is a new batch: the municipality takes a batch number once.
  tr.execute("update saida set nulote = null where cdempresa = :e and cdsaida = :s",
             {{"e", saida().cdempresa}, {"s", saida().cdsaida}});
  lote_.clear();
}

void Estrada::recordReceipt(db::Transaction& tr, const SignedCopy&, const ServiceAnswer& a) {
  // A receipt longer than the column is not kept cut: the query goes by the RPS then.
  if (a.receipt.size() > 20) return;
  tr.execute("update saida set nurecibonfe = :p where cdempresa = :e and cdsaida = :s",
             {{"p", a.receipt}, {"e", saida().cdempresa}, {"s", saida().cdsaida}});
}

bool Estrada::recordCancelled(db::Transaction& tr, const SignedCopy& copy, const ServiceAnswer& a) {
  invoicing::TSaida& s = saida();
  // A pending RPS found cancelled: its NFS-e is recorded with the cancellation.
  if (s.nustdocumento != "00" && !a.processed.empty() && !numero_.empty()) recordAuthorisation(tr, copy, a);
  tr.execute("update saida set nustdocumento = '02', nuprotocolocancelamento = :p, dscancelamento = :j, "
             "nurecibonfe = null where cdempresa = :e and cdsaida = :s",
             {{"p", a.eventProtocol.empty() ? core::Value() : core::Value(a.eventProtocol.substr(0, 20))},
              {"j", motivo_.empty() ? core::Value() : core::Value(motivo_)},
              {"e", s.cdempresa},
              {"s", s.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kNFSeCancelamento, a.event, true);
  return true;
}

// ---------------------------------------------------------------- the cancellation

ServiceAnswer Estrada::sendCancellation(const SignedCopy& authorised, const std::string& justification) {
  cancelando_ = true;
  motivo_ = justification;
  if (w_.documentoNacional()) return cancelarNacional(authorised, justification);
  nfse::TZAZiNFSeX& c = nfse();
  invoicing::TSaida& s = saida();
  ServiceAnswer a;
  // The fields every family's cancellation asks for come from the NFS-e as returned.
  const std::string nota = TModelSaidaXML::dsxml(s.cdsaida, kNFSeAutorizada);
  if (core::trimControl(nota).empty()) {
    a.outcome = Outcome::Rejected;
    a.reason = "A nota " + std::to_string(s.nusaida) + " não tem a NFS-e guardada: nada foi enviado.";
    return a;
  }
  // A cancellation the city took earlier and had not processed: its outcome is asked
  // for, no second one is sent.
  // The provider is made again when the note is loaded below: its settings are asked
  // for where they are read, never kept across.
  auto geral = [&c]() -> const nfse::TConfigGeral& { return c.Provider()->ConfigGeral(); };
  if (geral().ConsultaArquivoRetorno && !core::trimControl(s.nurecibonfe).empty()) {
    preparada_.clear();
    return seguirCancelamento(authorised, core::trimControl(s.nurecibonfe));
  }
  // A family whose answer is kept as the document (its NFS-e in the answer's fields):
  // what the document does not give comes from the invoice's record of it.
  if (!TControllerFaturamentoNFSE::CarregarXMLNFSE(nota, c)) c.NotasFiscais.New();
  preparada_.clear();
  // A city that takes files of RPS is asked to cancel by the RPS file again: the note is
  // the RPS as the invoice sent it, named by the NFS-e the city gave (the NFS-e file does
  // not carry the RPS's date, values or addresses the cancellation line repeats).
  if (geral().ConsultaArquivoRetorno) {
    const nfse::TNFSe dada = c.NotasFiscais[0].NFSe();
    if (!TNFSEGerar::Executar(s.cdsaida, c)) {
      a.outcome = Outcome::Rejected;
      a.reason = "O RPS da nota " + std::to_string(s.nusaida) + " não pôde ser refeito: nada foi enviado.";
      return a;
    }
    nfse::TNFSe& rps = c.NotasFiscais[0].NFSe();
    rps.IdentificacaoRps.Numero = numeroRps();
    rps.Numero = dada.Numero;
    rps.SeriePrestacao = dada.SeriePrestacao;
    rps.DataEmissao = dada.DataEmissao;
    rps.CodigoVerificacao = dada.CodigoVerificacao;
    rps.ChaveAcesso = dada.ChaveAcesso;
  }
  const nfse::TNFSe& n = c.NotasFiscais[0].NFSe();
  nfse::TInfCancelamento inf;
  inf.NumeroNFSe = core::trimControl(n.Numero).empty() ? std::to_string(s.nunfse) : core::trimControl(n.Numero);
  inf.SerieNFSe = core::trimControl(n.SeriePrestacao).empty() ? core::trimControl(s.serie.nuserie)
                                                              : core::trimControl(n.SeriePrestacao);
  inf.ChaveNFSe = core::trimControl(n.ChaveAcesso).empty() ? core::trimControl(s.nuchavenfse)
                                                           : core::trimControl(n.ChaveAcesso);
  // A layout that keys its NFS-e by the reference key its document carries names that one.
  if (core::trimControl(n.ChaveAcesso).empty() && !core::trimControl(n.refNF).empty())
    inf.ChaveNFSe = core::trimControl(n.refNF);
  // A family whose NFS-e has no key but its security code (CTAConsult) names that code.
  if (inf.ChaveNFSe.empty()) inf.ChaveNFSe = core::trimControl(s.nuprotocoloautorizacao);
  inf.DataEmissaoNFSe = n.DataEmissao.isEmpty() ? s.dtemissao.dateTime() : n.DataEmissao;
  inf.CodVerificacao = core::trimControl(n.CodigoVerificacao).empty() ? core::trimControl(s.nuprotocoloautorizacao)
                                                                      : core::trimControl(n.CodigoVerificacao);
  inf.NumeroLote = std::to_string(s.nulote);
  inf.NumeroRps = static_cast<int>(core::parseInt64(numeroRps()));
  inf.SerieRps = core::trimControl(s.serie.nuserie);
  inf.ValorNFSe = s.vltotal.toDouble();
  // The municipal layouts ask for the reason's code: "1", an error in the issue.
  inf.CodCancelamento = "1";
  inf.MotCancelamento = justification;
  inf.CodServ = core::trimControl(n.Servico.CodigoTributacaoMunicipio).empty()
                    ? core::trimControl(n.Servico.ItemListaServico)
                    : core::trimControl(n.Servico.CodigoTributacaoMunicipio);
  if (inf.CodServ.empty() && s.tpsaida.cdlistaservico != 0) inf.CodServ = std::to_string(s.tpsaida.cdlistaservico);
  inf.CodMunicipio = invoicing::sessionLists().Empresa().cdmunicipio;
  inf.CNPJCPFTomador = digitosNFSe(n.Tomador.IdentificacaoTomador.CpfCnpj);
  inf.email = n.Tomador.Contato.Email;
  try {
    w_.exigirCredenciais();
  } catch (const std::exception& e) {
    a.outcome = Outcome::Rejected;
    a.reason = e.what();
    return a;
  }
  if (!w_.obterToken(silencioso_)) {
    a.outcome = Outcome::Rejected;
    a.reason = "A prefeitura não deu o acesso (token): o cancelamento não foi enviado.";
    return a;
  }
  a = callService([&] { c.CancelarNFSe(inf); }, [] { return 0; });
  if (!a.failure.empty()) return a;
  const nfse::TNFSeCancelaNFSeResponse& r = c.WebService.CancelaNFSe;
  w_.mostrar(r, nfse::TMetodo::tmCancelarNFSe, silencioso_);
  a.reason = erros(r);
  // Taken as a file the city processes on its own time: its protocol is followed.
  if (r.Erros.Count() == 0 && geral().ConsultaArquivoRetorno && !core::trimControl(r.Protocolo).empty())
    return seguirCancelamento(authorised, core::trimControl(r.Protocolo));
  if (r.Erros.Count() == 0) {
    if (r.RetCancelamento.Situacao == "Cancelado" || r.SucessoCanc || r.RetCancelamento.DataHora.dayNumber() != 0 ||
        r.DataCanc.dayNumber() != 0 ||
        (geral().CancelamentoSemErrosConfirma && !core::trimControl(r.ArquivoRetorno).empty())) {
      a.outcome = Outcome::Cancelled;
      a.key = authorised.key;
      a.event = core::trimControl(r.ArquivoRetorno).empty() ? r.EnvelopeRetorno : r.ArquivoRetorno;
      if (core::trimControl(a.event).empty()) a.event = r.RetCancelamento.Situacao;
    } else {
      a.failure = "A prefeitura respondeu sem confirmar o cancelamento.";
    }
    return a;
  }
  // An answer that names a code of the city's own is the city's refusal, whatever the
  // reader missed in it besides (an answer that carries no NFS-e).
  bool conexao = false, ilegivel = false, jaCancelada = false, daPrefeitura = false;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) {
    const std::string& k = r.Erros[i].Codigo;
    conexao = conexao || k == "X999";
    ilegivel = ilegivel || k.rfind("X2", 0) == 0;
    daPrefeitura = daPrefeitura || (!k.empty() && k[0] != 'X');
    jaCancelada = jaCancelada || contem(geral().CodigosJaCancelada, k);
  }
  if (daPrefeitura && !conexao) ilegivel = false;
  if (conexao || ilegivel) {
    a.failure = a.reason;
    a.connection = conexao && !ilegivel;
  } else if (jaCancelada) {
    a.outcome = Outcome::Held;
  } else {
    // Refused by the municipality, or before it went (a field the family needs that
    // the note does not give, named in the errors).
    a.outcome = Outcome::Rejected;
  }
  return a;
}

ServiceAnswer Estrada::seguirCancelamento(const SignedCopy& authorised, const std::string& protocolo) {
  invoicing::TSaida& s = saida();
  // Kept in the record while the city has not processed it (the road's receipt), so the
  // query and the next cancellation follow it.
  s.nurecibonfe = protocolo;
  prepararNota(authorised);
  ServiceAnswer a = consultarProtocolo(authorised, protocolo);
  if (a.outcome == Outcome::Cancelled) return a;
  if (a.outcome == Outcome::None) {
    a.receipt = protocolo;
    if (a.cStat == 0 && !a.connection) cancelamentoAguardando_ = protocolo;
    return a;
  }
  // Processed: with errors (nothing cancelled), or the NFS-e still in force.
  ServiceAnswer recusa;
  recusa.outcome = Outcome::Rejected;
  recusa.cStat = a.cStat;
  recusa.reason = !a.reason.empty() ? a.reason
                                    : std::string("A prefeitura processou o pedido de cancelamento (protocolo ") +
                                          protocolo + ") sem cancelar a NFS-e.";
  // The request the city settled is let go: a new cancellation is a new request. Not
  // let go (the row locked), the next cancellation asks for it again and is told the same.
  try {
    db::Transaction tr(session().confire());
    tr.execute("update saida set nurecibonfe = null where cdempresa = :e and cdsaida = :s and nurecibonfe = :p",
               {{"e", s.cdempresa}, {"s", s.cdsaida}, {"p", protocolo}});
    tr.commit();
    s.nurecibonfe.clear();
  } catch (const std::exception&) {
  }
  return recusa;
}

ServiceAnswer Estrada::cancelarNacional(const SignedCopy& authorised, const std::string& justification) {
  nfse::TZAZiNFSeX& c = nfse();
  invoicing::TSaida& s = saida();
  nfse::TInfEvento ev;
  ev.pedRegEvento.tpAmb = c.Configuracoes.WebServices.Ambiente == dfe::TZAZiTipoAmbiente::taProducao ? 1 : 2;
  ev.pedRegEvento.verAplic = "Orvane";
  ev.pedRegEvento.dhEvento = c.Relogio.agora();
  ev.pedRegEvento.chNFSe = s.nuchavenfse;
  ev.pedRegEvento.tpEvento = nfse::TtpEvento::teCancelamento;
  ev.pedRegEvento.cMotivo = 1;
  ev.pedRegEvento.xMotivo = justification;
  ServiceAnswer a = callService([&] { c.EnviarEvento(ev); }, [] { return 0; });
  if (!a.failure.empty()) return a;
  const nfse::TNFSeEnviarEventoResponse& r = c.WebService.EnviarEvento;
  w_.mostrar(r, nfse::TMetodo::tmCancelarNFSe, silencioso_);
  a.reason = erros(r);
  if (r.Erros.Count() == 0 && r.SucessoCanc) {
    // The registered event as received; an interface that returns none, its answer.
    for (std::size_t i = 0; i < r.Resumos.Count(); ++i)
      if (!r.Resumos[i].XmlRetorno.empty()) a.event = r.Resumos[i].XmlRetorno;
    if (a.event.empty()) a.event = core::trimControl(r.ArquivoRetorno);
    a.outcome = a.event.empty() ? Outcome::None : Outcome::Cancelled;
    a.key = authorised.key;
    a.eventProtocol = r.idEvento;
    if (a.event.empty()) a.failure = "A resposta do cancelamento não trouxe o evento registrado.";
    return a;
  }
  bool conexao = false, ilegivel = false;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) {
    conexao = conexao || r.Erros[i].Codigo == "X999";
    ilegivel = ilegivel || r.Erros[i].Codigo.rfind("X2", 0) == 0;
  }
  if (r.Erros.Count() == 0 || conexao || ilegivel) {
    a.failure = a.reason.empty() ? std::string("A resposta do cancelamento não trouxe o evento registrado.") : a.reason;
    a.connection = conexao && !ilegivel;
  } else {
    a.outcome = Outcome::Rejected;
  }
  return a;
}

// ---------------------------------------------------------------- questions and notices

bool Estrada::queryHeld(const SignedCopy&, const ServiceAnswer&) {
  // The municipality holds that RPS already: what it issued for it is asked for.
  return true;
}

bool Estrada::confirmRecord(Outcome o, bool interativo) {
  if (!consulta() || silencioso_ || o != Outcome::Cancelled || !interativo) return true;
  return simNFSe("A NFS-e da nota " + std::to_string(saida().nusaida) +
                 " está cancelada na prefeitura, mas não no sistema.\rRegistrar o cancelamento no sistema?");
}

bool Estrada::askAgain(const std::string& failure, const char* caption) {
  const bool consultar = std::string_view(caption) == "Consultar";
  return simNFSe(failure + (consultar ? "\rConsultar novamente?" : "\rEnviar novamente?"));
}

void Estrada::avisar(const std::string& texto) const {
  if (!silencioso_) session().interaction().inform(texto);
}

void Estrada::tellPending(const std::string& why) {
  const invoicing::TSaida& s = saida();
  if (consulta()) {
    avisar("A consulta da NFS-e da nota " + std::to_string(s.nusaida) + " não foi concluída:\r" + why +
           (s.nustdocumento == "00" ? "\rA nota continua autorizada no sistema."
                                    : "\rA nota fica na situação 99 com o RPS enviado guardado."));
    return;
  }
  if (silencioso_) return;
  session().interaction().ask(
      core::MessageKind::Warning,
      "O envio da NFS-e da nota " + std::to_string(s.nusaida) + " não foi concluído:\r" + why +
          "\rA prefeitura pode ter recebido o RPS: a nota fica na situação 99 com o RPS enviado guardado.\rUse "
          "\"Consultar NFSe por RPS\" (ou \"Enviar\" de novo) para buscar na prefeitura o resultado antes de qualquer "
          "novo envio; a nota não pode ser excluída enquanto estiver na situação 99.",
      core::ButtonOk, "Envio");
}

void Estrada::tellNotSent(const std::string& why) {
  avisar("A NFS-e da nota " + std::to_string(saida().nusaida) + " não foi enviada:\r" + why +
         "\rNada saiu deste computador: a nota continua como estava e pode ser enviada de novo.");
}

void Estrada::tellRejection(const ServiceAnswer& a) {
  const invoicing::TSaida& s = saida();
  if (cancelando_) {
    avisar("A prefeitura não cancelou a NFS-e da nota " + std::to_string(s.nusaida) + ":\r" + a.reason);
    return;
  }
  avisar("A prefeitura recusou o RPS da nota " + std::to_string(s.nusaida) + ":\r" + a.reason +
         "\rA nota volta a não enviada (situação 98) e pode ser corrigida e enviada de novo.");
}

void Estrada::tellNotFound() {
  // The controller asks whether to send again.
  naoEncontrada_ = true;
}

void Estrada::tellCancellationPending(const std::string& why) {
  if (!cancelamentoAguardando_.empty()) {
    avisar("A prefeitura ainda não processou o pedido de cancelamento da NFS-e da nota " +
           std::to_string(saida().nusaida) + " (protocolo " + cancelamentoAguardando_ +
           ").\rA nota continua autorizada no sistema até a prefeitura confirmar o cancelamento; um novo \"Cancelar "
           "NFSe\" ou \"Consultar NFSe por RPS\" busca o resultado desse pedido, sem enviar outro.");
    return;
  }
  avisar("O cancelamento da NFS-e da nota " + std::to_string(saida().nusaida) + " não teve resposta da prefeitura:\r" +
         why + "\rA nota continua autorizada no sistema; um novo \"Cancelar NFSe\" busca na prefeitura o que ela "
               "registrou antes de enviar de novo.");
}

bool Estrada::cancelledOnPortal(const SignedCopy&, ServiceAnswer& a) {
  // The national interface reports its events; a city's refusal here names no code this
  // system reads as "already cancelled", and its query may not report a cancellation.
  if (!cancelando_ || w_.documentoNacional()) return false;
  const invoicing::TSaida& s = saida();
  const std::string resposta = "<CancelamentoNFSe><Nota>" + std::to_string(s.nusaida) + "</Nota><NFSe>" +
                               std::to_string(s.nunfse) + "</NFSe><Motivo>" + platform::dfe::escapeXml(a.reason) + "</Motivo>";
  // The city's "already cancelled" that its own query of the NFS-e contradicts is not
  // taken: the query decided. A query that never tells a cancellation contradicts nothing.
  const bool consultaDiz = !nfse().Provider()->ConfigGeral().ConsultaRpsSemCancelamento;
  if (silencioso_ || (a.outcome == Outcome::Held && consultaDiz)) return false;
  const std::string nfse = s.nunfse == 0 ? std::string() : " " + std::to_string(s.nunfse);
  if (!simNFSe("A prefeitura não confirmou o cancelamento da NFS-e" + nfse + " da nota " + std::to_string(s.nusaida) +
               ":\r" + (a.reason.empty() ? std::string("Sem resposta legível da prefeitura.") : a.reason) +
               "\rA resposta não diz se a NFS-e já está cancelada. Confira no portal da prefeitura a situação da "
               "NFS-e.\rO portal mostra a NFS-e cancelada? \"Sim\" registra a nota como cancelada (situação 02); "
               "\"Não\" a deixa como está."))
    return false;
  a.outcome = Outcome::Cancelled;
  a.eventProtocol.clear();
  a.event = resposta + "<ConfirmadoNoPortal>Sim</ConfirmadoNoPortal></CancelamentoNFSe>";
  return true;
}

bool Estrada::liberarPeloPortal(IssueRoad& road) {
  const invoicing::TSaida& s = saida();
  const std::string rps = numeroRps(), serie = core::trimControl(s.serie.nuserie);
  const std::string texto =
      "A prefeitura não informou ao sistema se recebeu o RPS " + rps + " (série " + serie + ") da nota " +
      std::to_string(s.nusaida) +
      ".\rConfira no portal da prefeitura se esse RPS foi convertido em NFS-e:\r- se a NFS-e consta no portal, "
      "salve o XML dela e use \"NFSE\" > \"Importar XML do arquivo\" nesta nota (não envie de novo);\r- se o RPS "
      "não consta no portal, a nota pode voltar a não enviada e ser enviada de novo.\rO RPS não consta no portal da "
      "prefeitura: voltar a nota para não enviada?";
  if (!simNFSe(texto)) return false;
  ServiceAnswer a;
  a.reason = "O RPS não consta no portal da prefeitura.";
  if (!road.record([&](db::Transaction& tr) { recordRejection(tr, a); }, IssueRoad::Record::Rejection)) return false;
  avisar("A nota " + std::to_string(s.nusaida) +
         " voltou a não enviada (situação 98) e pode ser enviada de novo com \"Enviar\".");
  return false;
}

// ---------------------------------------------------------------- the class operations

bool TControllerFaturamentoNFSE::Enviar(std::int32_t cdsaida, bool silencioso, bool) {
  TControllerFaturamentoNFSE c;
  return c.enviar(cdsaida, silencioso, true);
}

bool TControllerFaturamentoNFSE::EnviarSomente(std::int32_t cdsaida, bool silencioso) {
  TControllerFaturamentoNFSE c;
  try {
    c.enviar(cdsaida, silencioso, false);
  } catch (const std::exception& e) {
    throw core::ValidationError(persistence::MensagemErro(e));
  }
  return false;
}

bool TControllerFaturamentoNFSE::enviar(std::int32_t cdsaida, bool silencioso, bool oferecer) {
  TReservaEnvio reserva(session().confire(), session().cdempresa(), cdsaida, session().cdcomputador());
  invoicing::TSaida& s = *fsaida;
  if (!s.LerDados(cdsaida)) return false;
  // A note the municipality decided on is never sent again (a service invoice saved
  // without a model that sends stays "00" without an NFS-e until it is sent).
  if (s.nustdocumento == "02" ||
      (s.nustdocumento == "00" && !TModelSaidaXML::dsxml(cdsaida, kNFSeAutorizada).empty())) {
    if (!oferecer) return false;
    throw core::ValidationError("A nota " + std::to_string(s.nusaida) + " já tem a NFS-e " + std::to_string(s.nunfse) +
                                (s.nustdocumento == "02" ? " cancelada" : " autorizada") +
                                ": nada foi enviado.\rUse \"Consultar NFSe por RPS\" para ver o que a prefeitura tem.");
  }
  Estrada estrada(*this, silencioso);
  estrada.seguirRecibo(oferecer);
  IssueRoad road(estrada);
  if (road.send(oferecer) != RoadEnd::Authorised) return false;
  if (!silencioso) imprimirRegistrada();
  return true;
}

bool TControllerFaturamentoNFSE::ConsultarNFSEporRPS(std::int32_t cdsaida, bool silencioso, bool reenviar) {
  bool enviarDeNovo = false;
  {
    TControllerFaturamentoNFSE c;
    TReservaEnvio reserva(session().confire(), session().cdempresa(), cdsaida, session().cdcomputador());
    invoicing::TSaida& s = *c.fsaida;
    if (!s.LerDados(cdsaida)) return false;
    Estrada estrada(c, silencioso);
    estrada.modoConsulta(nullptr, !silencioso);
    IssueRoad road(estrada);
    RoadEnd fim = RoadEnd::Nothing;
    if (s.nustdocumento == "99" && !TModelSaidaXML::dsxml(cdsaida, kRpsEnviado).empty()) {
      // A send whose outcome is not known: the very RPS that went is asked for.
      fim = road.settle(!silencioso);
    } else {
      // What the municipality holds of the invoice's RPS is recorded.
      const SignedCopy copia = estrada.copiaDaNota();
      const ServiceAnswer q = estrada.query(copia);
      if (q.outcome == Outcome::None) {
        estrada.tellPending(q.failure.empty() ? std::string("Sem resposta do webservice.") : q.failure);
        return false;
      }
      fim = road.judgeQuery(copia, q, !silencioso, false);
      if (fim == RoadEnd::NotFound) estrada.tellNotFound();
    }
    if (fim == RoadEnd::Authorised || fim == RoadEnd::Other) {
      if (!silencioso) c.imprimirRegistrada();
      return true;
    }
    // A city that cannot say here whether it holds the RPS (no query by RPS, or a
    // refusal by a code its layout does not name): the person looks at its portal.
    if (fim == RoadEnd::Pending && estrada.semResposta() && !silencioso && s.LerDados(cdsaida) &&
        s.nustdocumento == "99")
      return estrada.liberarPeloPortal(road);
    if (!estrada.naoEncontrada()) return false;
    const std::string cliente = s.cliente ? s.cliente->rzsocial : std::string();
    const std::string texto = "Não foi encontrado a nota fiscal " + std::to_string(s.nusaida) + "\rdo cliente " +
                              std::to_string(s.cdcliente) + " - " + cliente + "\rde emissão " +
                              core::displayDate(s.dtemissao) + " com valor R$ " +
                              app::formatNumber("###,###,##0.00", s.vltotal) + " pelo RPS.";
    if (!reenviar) {
      if (!silencioso) session().interaction().inform(texto);
      return false;
    }
    enviarDeNovo = session().interaction().ask(core::MessageKind::Confirmation, texto + "\rGostaria de enviar novamente?",
                                               core::ButtonYes | core::ButtonNo, "Envio") == core::ButtonYes;
  }
  // The mark of this query is dropped before the send takes its own.
  return enviarDeNovo && Enviar(cdsaida, silencioso, true);
}

bool TControllerFaturamentoNFSE::Cancelar(std::int32_t cdsaida) {
  TControllerFaturamentoNFSE c;
  TReservaEnvio reserva(session().confire(), session().cdempresa(), cdsaida, session().cdcomputador());
  invoicing::TSaida& s = *c.fsaida;
  if (!s.LerDados(cdsaida)) return false;
  if (s.nustdocumento != "00" || TModelSaidaXML::dsxml(cdsaida, kNFSeAutorizada).empty())
    throw core::ValidationError("A nota " + std::to_string(s.nusaida) +
                                " não tem NFS-e autorizada registrada: nada foi cancelado.");
  Estrada estrada(c, false);
  estrada.justificativa(kMotivoCancelamento);
  const SignedCopy copia = estrada.copiaDaNota();
  return IssueRoad(estrada).cancel(copia, kMotivoCancelamento) == RoadEnd::Cancelled;
}

void TControllerFaturamentoNFSE::imprimirRegistrada() {
  // The NFS-e is recorded already: a print that fails is told, not raised.
  try {
    if (danfseDaPrefeitura()) {
      imprimirDaPrefeitura();
      return;
    }
    prepararDANFSe({});
    fnfse->NotasFiscais[0].Imprimir();
  } catch (const std::exception& e) {
    session().interaction().ask(core::MessageKind::Error, persistence::MensagemErro(e), core::ButtonOk);
  }
}

}  // namespace orvane::einvoice
