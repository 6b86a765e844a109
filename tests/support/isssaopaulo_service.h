/*
 * Answers signed invoice requests in a test process and remembers what it accepted, so a client
 * can be exercised end to end. Each request enters through atender, which goes from transport to
 * envelope to signed message to sender, and only then hands over to emitir, consultar or cancelar.
 * Problems up to the message's header come back as SOAP faults, while later refusals are ordinary
 * answers carrying an "Erro". The certificate and sender found by atender sit in members that the
 * handlers read, so one mutex is held for the whole request. The free functions at the top turn
 * XML fields into the fixed-width pieces that the signature texts are made of.
 */
#pragma once
// A local São Paulo NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) asking
// for a client certificate of the company's CA, as the city does. Every call is a SOAP
// 1.1 POST of "text/xml" whose SOAPAction is the namespace + "/ws/" + the operation of
// its body's request element; the message comes escaped in "MensagemXML", its whole
// document signed (checked as xmlsec1 does, against the CA). Each RPS's "Assinatura" is
// checked with the signer's public key over the fixed-width text the service rebuilds from the RPS
// (version 1 or 2 as the "Cabecalho" says), the cancellation's likewise. What it issued
// lives in the municipal ledger of its state folder under the sender (a restart on that
// folder forgets nothing): an RPS is issued once, a repeated one is an "Erro" with its
// "ChaveRPS" (1205) and nothing of its batch is issued; the queries by NFS-e and by RPS
// answer the sender's notes; a cancellation only of the sender's notes, once (1305).
// The connection's and the signature's certificates must be the sender's (the kit's
// L808). Answers are the layout's documents escaped in "RetornoXML".
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace spservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

// Tolerates a null element and a missing child, giving an empty string for both. Callers can
// therefore chain lookups without checks, but cannot tell an absent field from an empty one.
inline std::string spsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}
// Drops whatever is not a digit, so "2024-03-05" becomes "20240305".
inline std::string spsDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
// The result is exactly n characters: short input is padded on the left, long input keeps its
// first n. With n = 5, "123" gives "00123" and "1234567" gives "12345".
inline std::string spsZeros(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(0, n) : std::string(n - s.size(), '0') + s;
}
// A decimal of the layout ("1500", "1500.5") as its digits with two places.
inline std::string spsValor(const std::string& s) {
  // No rounding takes place: "1500.5" gives "150050", "1500" gives "150000" and "10.999" gives
  // "1099". An empty value gives "00", which spsZeros then widens to a field of zeros.
  const std::size_t p = s.find('.');
  std::string i = p == std::string::npos ? s : s.substr(0, p);
  std::string f = p == std::string::npos ? "" : s.substr(p + 1);
  f = (f + "00").substr(0, 2);
  return spsDigitos(i + f);
}

// One operation's names: the request element in the SOAP body, the last part of its SOAPAction,
// the root of the answer and the root expected inside "MensagemXML".
struct Operacao {
  const char* requisicao;
  const char* acao;
  const char* resposta;
  const char* mensagem;
};
// atender finds the operation here by its request element. The real and the test batch send share
// both message and answer roots, so only the request element and SOAPAction tell them apart.
inline const Operacao kSpsOperacoes[] = {
    {"EnvioLoteRPSRequest", "envioLoteRPS", "RetornoEnvioLoteRPS", "PedidoEnvioLoteRPS"},
    {"TesteEnvioLoteRPSRequest", "testeenvio", "RetornoEnvioLoteRPS", "PedidoEnvioLoteRPS"},
    {"EnvioRPSRequest", "envioRPS", "RetornoEnvioRPS", "PedidoEnvioRPS"},
    {"ConsultaInformacoesLoteRequest", "consultaInformacoesLote", "RetornoInformacoesLote", "PedidoInformacoesLote"},
    {"ConsultaLoteRequest", "consultaLote", "RetornoConsulta", "PedidoConsultaLote"},
    {"ConsultaNFeRequest", "consultaNFe", "RetornoConsulta", "PedidoConsultaNFe"},
    {"ConsultaNFeEmitidasRequest", "consultaNFeEmitidas", "RetornoConsulta", "PedidoConsultaNFePeriodo"},
    {"ConsultaNFeRecebidasRequest", "consultaNFeRecebidas", "RetornoConsulta", "PedidoConsultaNFePeriodo"},
    {"CancelamentoNFeRequest", "cancelamentoNFe", "RetornoCancelamentoNFe", "PedidoCancelamentoNFe"},
};

// Requests are served through a callback that captures this object. The mutex and unique_ptr
// members rule out copying and moving, which keeps that captured pointer valid.
class ServicoSaoPaulo {
 public:
  static constexpr const char* kNs = "http://www.prefeitura.sp.gov.br/nfe";

  // `autoridade`: the CA of the company's certificate (connection and signatures).
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoSaoPaulo(std::filesystem::path autoridade, std::filesystem::path estado = {})
      : autoridade_(std::move(autoridade)), juiz_(codigos(), std::move(estado), 501) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = autoridade_;
    // The handshake is let through without a client certificate so that atender can record the
    // call and answer 403 itself.
    tls.clientCertOptional = true;
    // Created last, once the ledger and the TLS settings are ready, because requests may arrive as
    // soon as it exists.
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url(const std::string& caminho) const { return server_->url(caminho); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  // The city's codes of an RPS converted already and of an NFS-e it cannot cancel.
  static municipal::CodigosFamilia codigos() {
    municipal::CodigosFamilia c;
    c.rpsRepetido = "1205";
    c.nfseDesconhecida = c.jaCancelada = "1305";
    return c;
  }
  // The "Sucesso" the batch situation answers.
  std::string sucessoSituacao = "true";

  // One received call. It is recorded before any check, so refused calls are listed too; mensagem
  // stays empty when the refusal came before "MensagemXML" was read.
  struct Chamada {
    std::string alvo, acao, mensagem, assinatura;
    bool certificado = false;
  };
  std::vector<Chamada> chamadas() const {
    // Returns a copy made under the lock, so the caller can inspect it while further requests are
    // being served.
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  // The requests as they arrived.
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  // The signature texts the service rebuilt, in the order it checked them.
  std::vector<std::string> textos() const {
    std::lock_guard<std::mutex> l(m_);
    return textos_;
  }

 private:
  static nt::Reply soap(const std::string& requisicao, const std::string& documento) {
    // Cuts the seven letters of "Request" and adds "Response": "EnvioRPSRequest" answers as
    // "EnvioRPSResponse". The name must end in "Request", as those in kSpsOperacoes do. The
    // document is escaped because it travels as text inside RetornoXML.
    std::string wrapper = requisicao.substr(0, requisicao.size() - 7) + "Response";
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/"
                       "envelope/\"><soap:Body><" + wrapper + " xmlns=\"" + kNs + "\"><RetornoXML>" +
                           pd::escapeXml(documento) + "</RetornoXML></" + wrapper + "></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  // For calls whose transport, envelope or message shape is wrong; a refusal of a well-formed
  // message goes through soap with status 200 instead.
  static nt::Reply falha(int status, const std::string& texto) {
    return nt::respond(status,
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                       "<faultcode>soap:Client</faultcode><faultstring>" + pd::escapeXml(texto) +
                           "</faultstring></soap:Fault></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }
  // chave is inserted as it is, so it must already be serialized XML, whereas descricao is escaped
  // here. The empty xmlns takes the element out of the default namespace that retorno sets on the
  // root.
  static std::string erro(const std::string& codigo, const std::string& descricao, const std::string& chave = {}) {
    return "<Erro xmlns=\"\"><Codigo>" + codigo + "</Codigo><Descricao>" + pd::escapeXml(descricao) + "</Descricao>" +
           chave + "</Erro>";
  }
  // cabecalho and resto are ready-made XML. What goes in cabecalho inherits the header's empty
  // namespace, but elements in resto must reset it themselves or they fall into kNs.
  static std::string retorno(const Operacao& op, bool sucesso, const std::string& cabecalho, const std::string& resto) {
    return std::string("<") + op.resposta + " xmlns=\"" + kNs + "\"><Cabecalho xmlns=\"\" Versao=\"1\"><Sucesso>" +
           (sucesso ? "true" : "false") + "</Sucesso>" + cabecalho + "</Cabecalho>" + resto + "</" + op.resposta + ">";
  }

  std::filesystem::path arquivo(const std::string& sufixo) const {
    // The process id separates test binaries running at once, and the atomic counter, shared by
    // all instances, separates files within one process.
    static std::atomic<int> seq{0};
    return std::filesystem::temp_directory_path() /
           ("orvane-sp-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + sufixo);
  }

  // The RSA-SHA1 signature (Base64) of `texto` checked with the public key of the
  // certificate that signed the request; a signature that is no Base64 is refused too.
  bool conferirRsa(const std::string& texto, const std::string& assinatura, std::string& saida) {
    // Depends on certificado_, which atender fills from the message's own signature before calling
    // a handler. On a decoding failure saida holds the exception's text.
    std::string bruta, der;
    try {
      bruta = pd::base64Decode(assinatura);
      der = pd::base64Decode(certificado_);
    } catch (const std::exception& e) {
      saida = e.what();
      return false;
    }
    return municipal::conferirRsaSha1(texto, bruta, der, &saida);
  }

  // The fixed-width text of one RPS, as the city builds it.
  static std::string textoRps(pd::XmlElement rps, bool v2) {
    // Field order and widths must match what the client signed, as one differing character fails
    // the signature. With an eight-digit date and one-character tax and status codes, version 1
    // gives 8+5+12+8+1+1+1+15+15+5+1+14 = 86 characters; version 2 gives 90.
    pd::XmlElement chave = rps.child("ChaveRPS");
    std::string t = spsZeros(spsTexto(chave, "InscricaoPrestador"), v2 ? 12 : 8);
    // The series is cut to five before padding, which keeps 5 - size from wrapping below zero.
    // "AB" becomes "AB" plus three spaces.
    std::string serie = spsTexto(chave, "SerieRPS").substr(0, 5);
    t += serie + std::string(5 - serie.size(), ' ');
    t += spsZeros(spsTexto(chave, "NumeroRPS"), 12);
    t += spsDigitos(spsTexto(rps, "DataEmissao"));
    t += spsTexto(rps, "TributacaoRPS") + spsTexto(rps, "StatusRPS");
    t += spsTexto(rps, "ISSRetido") == "true" ? "S" : "N";
    // The version also decides which amount is signed. "1500.5" ends up as "000000000150050",
    // cents with no separator.
    t += spsZeros(spsValor(spsTexto(rps, v2 ? "ValorFinalCobrado" : "ValorServicos")), 15);
    t += spsZeros(spsValor(spsTexto(rps, "ValorDeducoes")), 15);
    t += spsZeros(spsTexto(rps, "CodigoServico"), 5);
    pd::XmlElement tom = rps.child("CPFCNPJTomador");
    const std::string cnpj = spsTexto(tom, "CNPJ"), cpf = spsTexto(tom, "CPF");
    // The leading digit tells the kind of document: 2 for CNPJ, 1 for CPF, 3 for none. An
    // eleven-digit CPF gets three zeros in front; a customer without either still takes up the
    // field with fourteen zeros.
    t += !cnpj.empty() ? "2" + spsZeros(cnpj, 14) : !cpf.empty() ? "1" + spsZeros(cpf, 14) : "3" + std::string(14, '0');
    // This block exists only when an intermediary is present and adds 16 characters; otherwise
    // nothing is appended, not even filler.
    if (pd::XmlElement in = rps.child("CPFCNPJIntermediario")) {
      const std::string c = spsTexto(in, "CNPJ"), p = spsTexto(in, "CPF");
      t += !c.empty() ? "2" + spsZeros(c, 14) : "1" + spsZeros(p, 14);
      t += spsTexto(rps, "ISSRetidoIntermediario") == "true" ? "S" : "N";
    }
    return t;
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    // Held until the reply is built, since certificado_ and remetente_ belong to the request in
    // progress. The handlers run under it, so they must not call chamadas() or textos(): the mutex
    // is not recursive.
    std::lock_guard<std::mutex> l(m_);
    Chamada ch;
    ch.alvo = r.method + " " + r.target;
    ch.acao = r.header("SOAPAction").value_or("");
    ch.certificado = !r.clientCertificate.empty();
    chamadas_.push_back(ch);
    if (!ch.certificado) return falha(403, "Certificado do cliente ausente");
    // Only the start of the type is compared, so "text/xml; charset=utf-8" passes.
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return falha(415, "POST text/xml");
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(400, std::string("Envelope mal formado: ") + e.what());
    }
    pd::XmlElement body = env.root() ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement req = body ? body.firstChild() : pd::XmlElement();
    if (!req || req.namespaceUri() != kNs) return falha(400, "Requisicao fora do namespace");
    std::string nome = req.name();
    // Removes a namespace prefix, so a request sent as "x:EnvioRPSRequest" still matches the
    // table; the namespace itself was checked just before.
    if (nome.find(':') != std::string::npos) nome = nome.substr(nome.find(':') + 1);
    const Operacao* op = nullptr;
    for (const Operacao& o : kSpsOperacoes)
      if (nome == o.requisicao) op = &o;
    if (!op) return falha(400, "Operacao desconhecida: " + nome);
    // The SOAPAction is accepted bare or within double quotes, but must belong to the very
    // operation named in the body.
    if (ch.acao != std::string(kNs) + "/ws/" + op->acao && ch.acao != "\"" + std::string(kNs) + "/ws/" + op->acao + "\"")
      return falha(400, "SOAPAction " + ch.acao + " para " + nome);
    const std::string versao = spsTexto(req, "VersaoSchema");
    const std::string mensagem = spsTexto(req, "MensagemXML");
    // The last entry is still this call's, because the lock has been held since it was pushed.
    chamadas_.back().mensagem = mensagem;
    pd::XmlDocument d;
    try {
      // The message is a document of its own inside the envelope's text, so it needs a second
      // parse.
      d = pd::XmlDocument::parseUntrusted(mensagem);
    } catch (const std::exception& e) {
      return falha(400, std::string("MensagemXML mal formada: ") + e.what());
    }
    pd::XmlElement raiz = d.root();
    if (!raiz || raiz.name() != op->mensagem || raiz.namespaceUri() != kNs)
      return falha(400, std::string("Mensagem ") + (raiz ? raiz.name() : "") + " para " + nome);
    pd::XmlElement cab = raiz.child("Cabecalho");
    // The header must be in no namespace, and its version must equal the envelope's
    // "VersaoSchema"; the choice of signature text below relies on the two agreeing.
    if (!cab || !cab.namespaceUri().empty() || cab.attribute("Versao") != versao)
      return falha(400, "Cabecalho sem a versao " + versao);
    // The request's own signature, over the whole document.
    pd::XmlElement sig = raiz.child("Signature");
    if (!sig) return soap(op->requisicao, retorno(*op, false, "", erro("1057", "Assinatura da mensagem ausente")));
    // Kept for conferirRsa, so the RPS and cancellation signatures are checked with the same
    // certificate as the message.
    certificado_ = spsTexto(sig.child("KeyInfo").child("X509Data"), "X509Certificate");
    {
      const auto arq = arquivo(".xml");
      // The temporary stream closes at the end of this statement, so the file is complete before
      // it is verified. Binary mode keeps line endings unchanged, which the signature's digest
      // depends on.
      std::ofstream(arq, std::ios::binary) << mensagem;
      std::string saida;
      const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--trusted-pem", autoridade_.string(), arq.string()}, &saida);
      std::filesystem::remove(arq);
      if (!ok) return soap(op->requisicao, retorno(*op, false, "", erro("1058", "Assinatura da mensagem invalida: " + saida)));
    }
    // The sender is identified by CNPJ or CPF; joining the two yields whichever is present.
    const std::string rem = spsTexto(cab.child("CPFCNPJRemetente"), "CNPJ") + spsTexto(cab.child("CPFCNPJRemetente"), "CPF");
    if (rem.empty()) return soap(op->requisicao, retorno(*op, false, "", erro("1001", "Remetente ausente")));
    // Set only after the message's signature has passed, and used from here on as the ledger key.
    remetente_ = rem;
    if (const municipal::Recusa x = juiz_.certificados(rem, municipal::derDoAssinante(raiz), r.clientCertificate))
      return soap(op->requisicao, retorno(*op, false, "", erro(x.codigo, x.mensagem)));
    // Just "2" selects the version 2 text; other values use the version 1 text.
    const bool v2 = versao == "2";
    const std::string n = nome;
    if (n == "EnvioLoteRPSRequest" || n == "TesteEnvioLoteRPSRequest" || n == "EnvioRPSRequest")
      return emitir(*op, raiz, cab, v2, n == "TesteEnvioLoteRPSRequest");
    if (n == "ConsultaInformacoesLoteRequest") {
      std::string doc = retorno(*op, true, "<InformacoesLote><NumeroLote>" + spsTexto(cab, "NumeroLote") +
                                               "</NumeroLote></InformacoesLote>", "");
      // 23 is the length of "<Sucesso>true</Sucesso>". The text is swapped afterwards because
      // retorno writes only true or false, while sucessoSituacao may be any string a test wants to
      // see handled.
      doc.replace(doc.find("<Sucesso>true</Sucesso>"), 23, "<Sucesso>" + sucessoSituacao + "</Sucesso>");
      return soap(op->requisicao, doc);
    }
    if (n == "ConsultaNFeRequest" || n == "ConsultaLoteRequest" || n == "ConsultaNFeEmitidasRequest")
      return consultar(*op, raiz, cab);
    if (n == "CancelamentoNFeRequest") return cancelar(*op, raiz);
    // Reached by an operation that is in the table but has no branch above, such as
    // ConsultaNFeRecebidasRequest.
    return soap(op->requisicao, retorno(*op, false, "", erro("1999", "Operacao nao atendida")));
  }

  // Works in two passes: the first checks the whole list and gathers errors, the second writes to
  // the ledger. Issuing inside the first pass would leave part of a refused batch recorded.
  nt::Reply emitir(const Operacao& op, pd::XmlElement raiz, pd::XmlElement cab, bool v2, bool teste) {
    const std::vector<pd::XmlElement> lista = raiz.children("RPS");
    if (lista.empty()) return soap(op.requisicao, retorno(op, false, "", erro("1100", "Nenhum RPS")));
    // Applies to real and test batches, which share this root, and not to a single send. The
    // comparison is textual, so "02" does not match a list of two.
    if (raiz.name() == "PedidoEnvioLoteRPS" && spsTexto(cab, "QtdRPS") != std::to_string(lista.size()))
      return soap(op.requisicao, retorno(op, false, "", erro("1101", "QtdRPS divergente")));
    municipal::LivroMunicipal& livro = juiz_.livro();
    std::string erros, chaves;
    // Series and number of the RPS accepted so far in this batch. The ledger does not know them
    // yet, so this is what catches a repeat within the batch: with "A/1" sent twice, the second
    // gets the error and the batch is refused.
    std::vector<std::string> novas;
    for (pd::XmlElement rps : lista) {
      if (!rps.namespaceUri().empty()) return soap(op.requisicao, retorno(op, false, "", erro("1102", "RPS qualificado")));
      pd::XmlElement chave = rps.child("ChaveRPS");
      const std::string xmlChave = chave.standaloneXml();
      const std::string texto = textoRps(rps, v2);
      // Stored before the check, so a test can compare the expected text with its own when the
      // signature fails.
      textos_.push_back(texto);
      std::string saida;
      if (!conferirRsa(texto, spsTexto(rps, "Assinatura"), saida)) {
        erros += erro("1206", "Assinatura do RPS invalida", xmlChave);
        // Going on to the next RPS lets one answer list the errors of several.
        continue;
      }
      const std::string id = spsTexto(chave, "SerieRPS") + "/" + spsTexto(chave, "NumeroRPS");
      if (livro.doRps(remetente_, spsTexto(chave, "SerieRPS"), spsTexto(chave, "NumeroRPS")) ||
          std::find(novas.begin(), novas.end(), id) != novas.end()) {
        erros += erro(juiz_.codigos().rpsRepetido, "RPS ja convertido em NFS-e", xmlChave);
        continue;
      }
      novas.push_back(id);
    }
    // Nothing of a refused batch is issued, nor of a test send.
    if (!erros.empty()) return soap(op.requisicao, retorno(op, false, "", erros));
    // A test send loops over an empty list: it answers success with a batch number but no keys,
    // and the ledger stays untouched.
    for (pd::XmlElement rps : teste ? std::vector<pd::XmlElement>() : lista) {
      pd::XmlElement chave = rps.child("ChaveRPS");
      const std::string numero =
          livro.emitir(remetente_, spsTexto(chave, "SerieRPS"), spsTexto(chave, "NumeroRPS")).numero;
      // nfe later rebuilds the note from this stored RPS, so it must be saved for each number
      // issued.
      livro.guardarDocumento(numero, rps.standaloneXml());
      chaves += "<ChaveNFeRPS xmlns=\"\"><ChaveNFe><InscricaoPrestador>" + spsTexto(chave, "InscricaoPrestador") +
                "</InscricaoPrestador><NumeroNFe>" + numero + "</NumeroNFe><CodigoVerificacao>CV" + numero +
                "</CodigoVerificacao></ChaveNFe>" + chave.standaloneXml() + "</ChaveNFeRPS>";
    }
    // Incremented before use, so the first accepted send of an object gets 9001. Test sends use up
    // a number too.
    return soap(op.requisicao, retorno(op, true, "<InformacoesLote><NumeroLote>" + std::to_string(++lote_) +
                                                   "</NumeroLote></InformacoesLote>", chaves));
  }

  static std::string nfe(const municipal::NotaEmitida& n) {
    const std::string& numero = n.numero;
    // Needs the RPS document saved by emitir. Amounts, dates and descriptions are read back from
    // it; only the number and the cancelled state come from the ledger entry.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(n.documento);
    pd::XmlElement rps = d.root();
    pd::XmlElement chave = rps.child("ChaveRPS");
    const std::string aliq = spsTexto(rps, "AliquotaServicos");
    return "<NFe xmlns=\"\"><ChaveNFe><InscricaoPrestador>" + spsTexto(chave, "InscricaoPrestador") +
           "</InscricaoPrestador><NumeroNFe>" + numero + "</NumeroNFe><CodigoVerificacao>CV" + numero +
           "</CodigoVerificacao></ChaveNFe><DataEmissaoNFe>" + spsTexto(rps, "DataEmissao") +
           "T10:00:00</DataEmissaoNFe>" + chave.standaloneXml() + "<DataEmissaoRPS>" + spsTexto(rps, "DataEmissao") +
           "</DataEmissaoRPS><TributacaoNFe>" + spsTexto(rps, "TributacaoRPS") + "</TributacaoNFe><StatusNFe>" +
           (n.cancelada ? "C" : "N") + "</StatusNFe>" + (n.cancelada ? "<DataCancelamento>2024-03-06</DataCancelamento>" : "") +
           "<OpcaoSimples>0</OpcaoSimples><ValorServicos>" + spsTexto(rps, "ValorServicos") +
           "</ValorServicos><CodigoServico>" + spsTexto(rps, "CodigoServico") + "</CodigoServico><AliquotaServicos>" + aliq +
           "</AliquotaServicos><ISSRetido>" + spsTexto(rps, "ISSRetido") + "</ISSRetido><Discriminacao>" +
           pd::escapeXml(spsTexto(rps, "Discriminacao")) + "</Discriminacao></NFe>";
  }

  // The presence of "Detalhe" decides the kind of query, not the operation's name. A note that is
  // not found gives a successful answer with an empty list, not an error.
  nt::Reply consultar(const Operacao& op, pd::XmlElement raiz, pd::XmlElement) {
    std::string lista;
    if (pd::XmlElement det = raiz.child("Detalhe")) {
      // The sender's NFS-e of that number, or of that RPS.
      if (pd::XmlElement c = det.child("ChaveNFe")) {
        if (const auto n = juiz_.livro().daNfse(remetente_, spsTexto(c, "NumeroNFe"))) lista = nfe(*n);
      } else if (pd::XmlElement c2 = det.child("ChaveRPS")) {
        if (const auto n = juiz_.livro().doRps(remetente_, spsTexto(c2, "SerieRPS"), spsTexto(c2, "NumeroRPS")))
          lista = nfe(*n);
      }
    } else {
      // todas() is not limited to one sender, hence the filter on prestador.
      for (const municipal::NotaEmitida& n : juiz_.livro().todas())
        if (n.prestador == remetente_) lista += nfe(n);
    }
    return soap(op.requisicao, retorno(op, true, "", lista));
  }

  nt::Reply cancelar(const Operacao& op, pd::XmlElement raiz) {
    pd::XmlElement det = raiz.child("Detalhe");
    pd::XmlElement c = det ? det.child("ChaveNFe") : pd::XmlElement();
    // A missing "Detalhe" or key gives empty strings here, so the text becomes twenty zeros and
    // the signature check decides the outcome.
    const std::string im = spsTexto(c, "InscricaoPrestador"), numero = spsTexto(c, "NumeroNFe");
    // Number 45 of registration 1234567 gives "01234567" followed by "000000000045", twenty
    // characters in all.
    const std::string texto = spsZeros(im, 8) + spsZeros(numero, 12);
    textos_.push_back(texto);
    std::string saida;
    // Checked before the ledger is touched, so a bad signature leaves the note as it was.
    if (!conferirRsa(texto, spsTexto(det, "AssinaturaCancelamento"), saida))
      return soap(op.requisicao, retorno(op, false, "", erro("1306", "Assinatura de cancelamento invalida")));
    if (const municipal::Recusa x = juiz_.cancelar(remetente_, numero))
      return soap(op.requisicao, retorno(op, false, "", erro(x.codigo, x.mensagem)));
    return soap(op.requisicao, retorno(op, true, "", ""));
  }

  std::filesystem::path autoridade_;
  // Guards the members below that change from request to request; mutable so that the const
  // getters can lock it.
  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::vector<std::string> textos_;
  // Base64 text of the certificate in the current message's signature, replaced by each request
  // that carries one.
  std::string certificado_;
  int lote_ = 9000;
  // The ledger of what it issued, under the sender of the request being answered.
  municipal::JuizMunicipal juiz_;
  std::string remetente_;
  // Declared last so that it is destroyed first, while the ledger, mutex and lists its callback
  // uses still exist.
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace spservico

using spservico::ServicoSaoPaulo;

}  // namespace orvane::testkit
