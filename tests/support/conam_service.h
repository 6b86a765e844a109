#pragma once
// A local Conam NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on a route
// that asks for no client certificate. Each call is a SOAP 1.1 operation "ws_nfe.<OP>"
// of the namespace "NFe" with SOAPAction "NFeaction/AWS_NFE.<OP>", its message in the
// body and the "Login" it was told. A batch must carry as many "Reg20Item" as its
// "Reg90" says and the service value total it recomputes (comma decimals), and an RPS
// that carries a signature one that xmlsec1 verifies against the CA it was told; it answers
// a protocol, and the notes query returns one NFS-e per RPS. What it issued lives in the
// municipal ledger of its state folder under the taxpayer code (a restart on that folder
// forgets nothing): an RPS is taken once, the notes query answers the taxpayer's
// protocol, a cancellation (its value with a decimal point) only of the taxpayer's
// NFS-e, once. The layout numbers none of these refusals: the kit's codes.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/xmlsec_verificar.h"

namespace orvane::testkit {

namespace conamservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string cnsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoConam {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoConam(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 601) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/conam/aws_nfe.aspx"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  std::string usuario = "U1";
  std::string contribuinte = "C-77";
  // The "Id" of the batch answer's message and the status the protocol query reports.
  std::string mensagemLote = "OK";
  std::string situacao = "5";
  // The next notes answer holds "XML_Notas" without its "Reg20", once.
  bool semReg20 = false;
  // The next notes answer adds this many NFS-e of RPS the taxpayer never sent, once.
  int notasAlheias = 0;
  // The RPS whose NFS-e the notes answer gives a word for its value.
  std::string rpsComValorDanificado;
  // The next cancellation is answered with neither message nor protocol, nothing cancelled.
  std::atomic<bool> semConfirmacaoCancelamento{false};
  // The next batch is answered with neither message nor protocol, nothing received.
  std::atomic<bool> semProtocoloLote{false};
  // The next batch is answered with a body cut off in the middle of an element.
  std::atomic<bool> loteTruncado{false};
  // The CA an RPS's signature must chain to: a "Reg20Item" that carries a signature is
  // verified with xmlsec1 where it stands, and a batch with one that fails is refused.
  std::filesystem::path autoridadeAssinatura;
  int assinaturasVerificadas() const {
    std::lock_guard<std::mutex> l(m_);
    return assinaturas_;
  }

  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }

 private:
  static nt::Reply responder(const std::string& op, const std::string& corpo) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
                       "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ws_nfe." +
                           op + "Response xmlns=\"NFe\">" + corpo + "</ws_nfe." + op +
                           "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static std::string mensagem(const std::string& id, const std::string& texto) {
    return "<Messages><Message><Id>" + pd::escapeXml(id) + "</Id><Description>" + pd::escapeXml(texto) +
           "</Description></Message></Messages>";
  }
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                       "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>" +
                           pd::escapeXml(texto) + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (!r.clientCertificate.empty()) ++certificados_;
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope mal formado: ") + e.what());
    }
    pd::XmlElement body = env.root() && env.root().name() == "Envelope" ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op || op.namespaceUri() != "NFe" || op.name().rfind("ws_nfe.", 0) != 0) return falha("ws_nfe esperado");
    const std::string nome = op.name().substr(7);
    const std::string acao = core::replaceAll(r.header("SOAPAction").value_or(""), "\"", "");
    if (acao != "NFeaction/AWS_NFE." + nome) return falha("SOAPAction " + acao);
    pd::XmlElement msg = op.firstChild();
    if (!msg) return falha("Mensagem ausente");
    if (nome == "IMPRESSAOLINKNFSE") return link(msg);
    mensagens_.push_back(msg.outerXml());
    pd::XmlElement login = msg.child("Login");
    if (cnsTexto(login, "CodigoUsuario") != usuario || cnsTexto(login, "CodigoContribuinte") != contribuinte)
      return responder(nome, "<Sdt_" + nome + "out>" + mensagem("E01", "Login invalido") + "</Sdt_" + nome + "out>");
    if (nome == "PROCESSARPS") return processar(msg);
    if (nome == "CONSULTAPROTOCOLO")
      return responder(nome, "<Sdt_consultaprotocoloout>" + mensagem("OK", "") + "<PrtCSerRps>" +
                                 cnsTexto(msg, "Protocolo") + "</PrtCSerRps><PrtXSts>" + situacao +
                                 "</PrtXSts></Sdt_consultaprotocoloout>");
    if (nome == "CONSULTANOTASPROTOCOLO") return notas(msg);
    if (nome == "CANCELANOTAELETRONICA") {
      if (semConfirmacaoCancelamento.exchange(false))
        return responder(nome, "<Sdt_retornocancelanfe></Sdt_retornocancelanfe>");
      pd::XmlElement n = msg.child("Nota");
      const std::string valor = cnsTexto(n, "ValorNota");
      if (valor.find('.') == std::string::npos || valor.find(',') != std::string::npos)
        return responder(nome, "<Sdt_retornocancelanfe>" + mensagem("E30", "ValorNota " + valor) +
                                   "</Sdt_retornocancelanfe>");
      // Only the taxpayer's NFS-e (its series "U"), once.
      const std::string numero = cnsTexto(n, "NumeroNota");
      const municipal::Recusa x = cnsTexto(n, "SerieNota") != "U" ? juiz_.nfseDesconhecida(numero)
                                                                 : juiz_.cancelar(contribuinte, numero);
      if (x) return responder(nome, "<Sdt_retornocancelanfe>" + mensagem(x.codigo, x.mensagem) + "</Sdt_retornocancelanfe>");
      return responder(nome, "<Sdt_retornocancelanfe>" + mensagem("OK", "") +
                                 "<PrtCSerRps>C1</PrtCSerRps></Sdt_retornocancelanfe>");
    }
    return falha("Operacao " + nome);
  }

  // The link query's message comes escaped as the text of "Xml_entrada"; its answer goes
  // back escaped in "Xml_saida".
  nt::Reply link(pd::XmlElement entrada) {
    if (entrada.name() != "Xml_entrada" || entrada.firstChild()) return falha("Xml_entrada sem escape");
    mensagens_.push_back(entrada.text());
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(entrada.text());
    } catch (const std::exception& e) {
      return falha(std::string("XML mal formado: ") + e.what());
    }
    pd::XmlElement login = d.root().child("Login"), nota = d.root().child("Nota");
    std::string saida;
    if (cnsTexto(login, "CodigoUsuario") != usuario || cnsTexto(login, "Versao") != "4.00")
      saida = "<SDT_IMPRESSAO_OUT><Sucesso>false</Sucesso><Messages><Message><Id>E40</Id><Description>Login"
              "</Description></Message><Message><Id>E41</Id><Description>Versao</Description></Message></Messages>"
              "</SDT_IMPRESSAO_OUT>";
    else
      saida = "<SDT_IMPRESSAO_OUT><Sucesso>true</Sucesso><Lista_Notas><Nota><LinkImpressao>https://nfse.teste/imprimir?n=" +
              cnsTexto(nota, "Nota_Numero") + "&amp;m=" + cnsTexto(nota, "Competencia_Mes") +
              "</LinkImpressao></Nota></Lista_Notas></SDT_IMPRESSAO_OUT>";
    return responder("IMPRESSAOLINKNFSE", "<Xml_saida>" + pd::escapeXml(saida) + "</Xml_saida>");
  }

  bool assinaturaValida(const std::string& rps, std::string& saida) const {
    if (autoridadeAssinatura.empty()) {
      saida = "sem autoridade para conferir";
      return false;
    }
    static std::atomic<int> seq{0};
    const std::filesystem::path arq = std::filesystem::temp_directory_path() /
                                      ("orvane-conam-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    {
      std::ofstream o(arq, std::ios::binary);
      o << rps;
    }
    const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--node-xpath", "/*/*[local-name()='Signature']",
                                          "--trusted-pem", autoridadeAssinatura.string(), arq.string()},
                                         &saida);
    std::filesystem::remove(arq);
    return ok;
  }

  nt::Reply processar(pd::XmlElement msg) {
    if (loteTruncado.exchange(false))
      return nt::respond(200, "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                         "<SOAP-ENV:Body><Sdt_processarpsout><Protocolo>P9",
                         {{"Content-Type", "text/xml"}});
    if (semProtocoloLote.exchange(false)) return responder("PROCESSARPS", "<Sdt_processarpsout></Sdt_processarpsout>");
    pd::XmlElement s = msg.child("SDTRPS");
    pd::XmlElement reg20 = s ? s.child("Reg20") : pd::XmlElement(), reg90 = s ? s.child("Reg90") : pd::XmlElement();
    const std::vector<pd::XmlElement> itens = reg20 ? reg20.children("Reg20Item") : std::vector<pd::XmlElement>();
    core::Currency total;
    for (pd::XmlElement i : itens) total += core::Currency::parse(core::replaceAll(cnsTexto(i, "VlNFS"), ",", "."));
    const std::string esperado = core::replaceAll(cnsTexto(reg90, "ValorNFS"), ",", ".");
    if (itens.empty() || cnsTexto(reg90, "QtdRegNormal") != std::to_string(itens.size()) ||
        core::Currency::parse(esperado.front() == '.' ? "0" + esperado : esperado) != total)
      return responder("PROCESSARPS", "<Sdt_processarpsout>" + mensagem("E10", "Totais do Reg90") + "</Sdt_processarpsout>");
    for (pd::XmlElement i : itens) {
      if (!i.child("Signature")) continue;
      std::string porque;
      if (!assinaturaValida(i.standaloneXml(), porque))
        return responder("PROCESSARPS", "<Sdt_processarpsout>" +
                                            mensagem("E15", "Assinatura do RPS " + cnsTexto(i, "NumRps") + " invalida: " + porque) +
                                            "</Sdt_processarpsout>");
      ++assinaturas_;
    }
    // An RPS (series and number) is taken once.
    std::set<std::string> neste;
    for (pd::XmlElement i : itens) {
      const std::string serie = cnsTexto(i, "SerRps"), numero = cnsTexto(i, "NumRps");
      if (juiz_.livro().doRps(contribuinte, serie, numero) ||
          !neste.insert(serie + "|" + municipal::semZeros(numero)).second)
        return responder("PROCESSARPS", "<Sdt_processarpsout>" +
                                            mensagem(juiz_.codigos().rpsRepetido,
                                                     "RPS " + numero + " serie " + serie + " ja enviado") +
                                            "</Sdt_processarpsout>");
    }
    const std::string protocolo = "P" + std::to_string(std::stoll(juiz_.livro().novoProtocolo()));
    for (pd::XmlElement i : itens) {
      const std::string numero =
          juiz_.livro().emitir(contribuinte, cnsTexto(i, "SerRps"), cnsTexto(i, "NumRps"), protocolo).numero;
      juiz_.livro().guardarDocumento(numero, i.standaloneXml());
    }
    return responder("PROCESSARPS", "<Sdt_processarpsout>" + mensagem(mensagemLote, "Arquivo recebido") + "<Protocolo>" +
                                        protocolo + "</Protocolo></Sdt_processarpsout>");
  }

  nt::Reply notas(pd::XmlElement msg) {
    // The taxpayer's notes of that protocol.
    std::vector<municipal::NotaEmitida> lote;
    for (const municipal::NotaEmitida& x : juiz_.livro().doProtocolo(cnsTexto(msg, "Protocolo")))
      if (x.prestador == contribuinte) lote.push_back(x);
    if (lote.empty())
      return responder("CONSULTANOTASPROTOCOLO", "<Sdt_consultanotasprotocoloout>" + mensagem("E20", "Protocolo") +
                                                     "</Sdt_consultanotasprotocoloout>");
    if (semReg20) {
      semReg20 = false;
      return responder("CONSULTANOTASPROTOCOLO", "<Sdt_consultanotasprotocoloout>" + mensagem("OK", "") +
                                                     "<XML_Notas/></Sdt_consultanotasprotocoloout>");
    }
    std::string s;
    for (const municipal::NotaEmitida& x : lote) {
      const pd::XmlDocument d = pd::XmlDocument::parseUntrusted(x.documento);
      s += "<Reg20Item><NumNf>" + x.numero + "</NumNf><SerNf>U</SerNf><CodVernf>V" + x.rps + "</CodVernf><NumRps>" +
           x.rps + "</NumRps><SerRps>" + x.serie + "</SerRps><DtEmi>10/03/2024</DtEmi>"
           "<DtHrGerNf>sem data</DtHrGerNf><SitNf>" + (x.cancelada ? "2" : "1") + "</SitNf><VlNFS>" +
           (x.rps == rpsComValorDanificado ? std::string("mil") : cnsTexto(d.root(), "VlNFS")) + "</VlNFS><VlIssRet>0,00</VlIssRet><RazSocTom>" +
           pd::escapeXml(cnsTexto(d.root(), "RazSocTom")) + "</RazSocTom></Reg20Item>";
    }
    for (; notasAlheias > 0; --notasAlheias)
      s += "<Reg20Item><NumNf>9" + std::to_string(notasAlheias) + "</NumNf><NumRps>8" + std::to_string(notasAlheias) +
           "</NumRps><SitNf>1</SitNf></Reg20Item>";
    return responder("CONSULTANOTASPROTOCOLO", "<Sdt_consultanotasprotocoloout>" + mensagem("OK", "") +
                                                   "<XML_Notas><Reg20>" + s + "</Reg20></XML_Notas>"
                                                   "</Sdt_consultanotasprotocoloout>");
  }

  mutable std::mutex m_;
  std::vector<std::string> mensagens_;
  int certificados_ = 0;
  int assinaturas_ = 0;
  // The ledger of what it issued, under the taxpayer code.
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace conamservico

using conamservico::ServicoConam;

}  // namespace orvane::testkit
