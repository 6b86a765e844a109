#pragma once
// A local DSF NFS-e service (ISSDSF, ISSCampinas or Siat): HTTPS on 127.0.0.1 asking for
// the company's client certificate. Every call is a SOAP 1.1 POST of "text/xml" with an
// empty SOAPAction whose body element (namespace told by the test) names the operation
// and carries "mensagemXml": CDATA for ISSDSF and ISSCampinas, escaped text for Siat.
// The message's root must be "ns1:" + its element in the batch namespace with its
// "xsi:schemaLocation"; signed messages are checked with xmlsec1 (the batch by the
// Lote's Id, the others whole). Each RPS's "Assinatura" must be the SHA-1 of the text
// the service rebuilds from the RPS. What it issued lives in the municipal ledger of its
// state folder, under the sender's CNPJ (a restart on that folder forgets nothing): a
// batch number and an RPS (series and number) are taken once, notes are issued from the
// RPS received and answered by batch, RPS, cancellation (of the sender's notes, once) and
// sequence, "not found" otherwise; the TLS client's and the signer's certificates must be
// the sender's. The layout numbers none of these refusals: the kit's three-digit codes.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

namespace dsfservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string dsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}
inline std::string dsDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
inline std::string dsEsq(const std::string& s, std::size_t n) {
  return s.size() >= n ? s.substr(0, n) : std::string(n - s.size(), '0') + s;
}
inline double dsNumero(const std::string& s) { return s.empty() ? 0 : std::stod(s); }
inline std::string dsCentavos(double v) {
  char b[48];
  std::snprintf(b, sizeof b, "%.2f", v);
  return dsDigitos(b);
}

class ServicoDsf {
 public:
  static constexpr const char* kLote = "http://localhost:8080/WsNFe2/lote";
  static constexpr const char* kXsd = "http://localhost:8080/WsNFe2/xsd/";

  // `estado`: the state folder of its ledger (empty: a new one).
  ServicoDsf(std::filesystem::path autoridade, std::string nsServico, bool siat, std::filesystem::path estado = {})
      : autoridade_(std::move(autoridade)),
        nsServico_(std::move(nsServico)),
        siat_(siat),
        juiz_(municipal::codigosDeTresDigitos(), std::move(estado), 701) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = autoridade_;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/WsNFe2/LoteRps.jws"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  struct Chamada {
    std::string operacao, mensagem;
  };
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  std::vector<std::string> textos() const {
    std::lock_guard<std::mutex> l(m_);
    return textos_;
  }
  // The next answer of the emission carries this error item as it is, once.
  std::string erroBruto;
  // The batch query's links with their ampersand bare, as the city sometimes writes it.
  std::atomic<bool> linkCru{false};

 private:
  nt::Reply soap(const std::string& operacao, const std::string& doc) {
    const std::string corpo = siat_ ? pd::escapeXml(doc) : "<![CDATA[" + doc + "]]>";
    return nt::respond(200,
                       "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><ns1:" +
                           operacao + "Response xmlns:ns1=\"" + nsServico_ + "\"><" + operacao + "Return>" + corpo + "</" +
                           operacao + "Return></ns1:" + operacao + "Response></soapenv:Body></soapenv:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                       "<soapenv:Fault><faultcode>Client</faultcode><faultstring>" + pd::escapeXml(texto) +
                           "</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }
  static std::string erro(const std::string& codigo, const std::string& descricao) {
    return "<Erros><Erro><Codigo>" + codigo + "</Codigo><Descricao>" + pd::escapeXml(descricao) + "</Descricao></Erro></Erros>";
  }
  static std::string erro(const municipal::Recusa& r) { return erro(r.codigo, r.mensagem); }
  // The answer element of a request element ("ReqEnvioLoteRPS": "RetornoEnvioLoteRPS").
  static std::string retorno(const std::string& elemento) {
    return "Retorno" + (elemento.rfind("Req", 0) == 0 ? elemento.substr(3) : elemento);
  }

  bool xmlsec(const std::string& mensagem, bool porId, std::string& saida) {
    static std::atomic<int> seq{0};
    const auto arq = std::filesystem::temp_directory_path() /
                     ("orvane-dsf-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    std::ofstream(arq, std::ios::binary) << mensagem;
    std::vector<std::string> argv{"xmlsec1", "--verify"};
    if (porId) argv.insert(argv.end(), {"--id-attr:Id", "Lote"});
    argv.insert(argv.end(), {"--trusted-pem", autoridade_.string(), arq.string()});
    const bool ok = verificarComoXmlsec1(argv, &saida);
    std::filesystem::remove(arq);
    return ok;
  }

  // The text of the RPS hash as the city rebuilds it from the RPS's own elements.
  static std::string textoHash(pd::XmlElement rps) {
    std::string serie = dsTexto(rps, "SerieRPS");
    if (serie == "NF") serie.clear();  // the unnamed series
    double servicos = 0, deducoes = 0;
    if (pd::XmlElement it = rps.child("Itens"))
      for (pd::XmlElement i : it.children("Item")) servicos += dsNumero(dsTexto(i, "ValorTotal"));
    if (pd::XmlElement de = rps.child("Deducoes"))
      for (pd::XmlElement d : de.children("Deducao")) deducoes += dsNumero(dsTexto(d, "ValorDeduzir"));
    std::string t = dsEsq(dsTexto(rps, "InscricaoMunicipalPrestador"), 11) + serie + std::string(5 - serie.size(), ' ');
    t += dsEsq(dsTexto(rps, "NumeroRPS"), 12) + dsDigitos(dsTexto(rps, "DataEmissaoRPS").substr(0, 10));
    t += dsTexto(rps, "Tributacao") + " " + dsTexto(rps, "SituacaoRPS") + (dsTexto(rps, "TipoRecolhimento") == "R" ? "S" : "N");
    t += dsEsq(dsCentavos(servicos - deducoes), 15) + dsEsq(dsCentavos(deducoes), 15);
    t += dsEsq(dsDigitos(dsTexto(rps, "CodigoAtividade")), 10) + dsEsq(dsDigitos(dsTexto(rps, "CPFCNPJTomador")), 14);
    return t;
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (r.clientCertificate.empty()) return falha("Certificado do cliente ausente");
    const std::string acao = r.header("SOAPAction").value_or("x");
    if (acao != "" && acao != "\"\"") return falha("SOAPAction deve ser vazia: " + acao);
    const bool cdata = r.body.find("<![CDATA[") != std::string::npos;
    if (cdata == siat_) return falha(siat_ ? "Siat espera a mensagem escapada" : "Mensagem fora de CDATA");
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope: ") + e.what());
    }
    pd::XmlElement body = env.root() ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op || op.namespaceUri() != nsServico_) return falha("Operacao fora do namespace do servico");
    std::string nome = op.name();
    if (nome.find(':') != std::string::npos) nome = nome.substr(nome.find(':') + 1);
    const std::string mensagem = dsTexto(op, "mensagemXml");
    chamadas_.push_back({nome, mensagem});
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(mensagem);
    } catch (const std::exception& e) {
      return soap(nome, "<Retorno>" + erro("900", std::string("XML mal formado: ") + e.what()) + "</Retorno>");
    }
    pd::XmlElement raiz = d.root();
    std::string elemento = raiz.name();
    if (elemento.find(':') != std::string::npos) elemento = elemento.substr(elemento.find(':') + 1);
    if (mensagem.rfind("<ns1:" + elemento, 0) != 0 || raiz.namespaceUri() != kLote)
      return soap(nome, "<Retorno>" + erro("901", "Cabeca " + elemento) + "</Retorno>");
    const std::string local = "xsi:schemaLocation=\"" + std::string(kLote) + " " + kXsd + esquema(elemento) + "\"";
    if (mensagem.substr(0, mensagem.find('>')).find(local) == std::string::npos)
      return soap(nome, "<Retorno>" + erro("902", "schemaLocation de " + elemento) + "</Retorno>");
    pd::XmlElement cab = raiz.child("Cabecalho");
    // The sender owns what it sends; its certificates are the sender's.
    remetente_ = dsDigitos(dsTexto(cab, "CPFCNPJRemetente"));
    if (const municipal::Recusa x = juiz_.certificados(remetente_, municipal::derDoAssinante(raiz), r.clientCertificate))
      return soap(nome, "<" + retorno(elemento) + ">" + erro(x) + "</" + retorno(elemento) + ">");
    std::string saida;
    if (elemento == "ReqEnvioLoteRPS") {
      if (!xmlsec(mensagem, true, saida))
        return soap(nome, "<RetornoEnvioLoteRPS>" + erro("903", "Assinatura: " + saida) + "</RetornoEnvioLoteRPS>");
      return emitir(nome, raiz, cab);
    }
    if (elemento == "ReqConsultaNFSeRPS" || elemento == "ReqCancelamentoNFSe" || elemento == "ReqConsultaNotas") {
      if (!raiz.child("Signature") || !xmlsec(mensagem, false, saida))
        return soap(nome, "<Retorno" + elemento.substr(3) + ">" + erro("903", "Assinatura: " + saida) + "</Retorno" +
                              elemento.substr(3) + ">");
    }
    if (elemento == "ReqConsultaLote") return consultarLote(nome, cab);
    if (elemento == "ReqConsultaNotas") {
      std::string lista;
      for (const municipal::NotaEmitida& n : deste())
        lista += "<Nota><ChaveNFe><NumeroNFe>" + n.numero + "</NumeroNFe></ChaveNFe><ChaveRPS><NumeroRPS>" + n.rps +
                 "</NumeroRPS></ChaveRPS><NumeroNota>" + n.numero + "</NumeroNota><CodigoVerificacao>CV" + n.numero +
                 "</CodigoVerificacao><NumeroRPS>" + n.rps + "</NumeroRPS></Nota>";
      return soap(nome, "<RetornoConsultaNotas><Notas>" + lista + "</Notas></RetornoConsultaNotas>");
    }
    if (elemento == "ReqConsultaNFSeRPS") return consultarRps(nome, raiz);
    if (elemento == "ReqCancelamentoNFSe") return cancelar(nome, raiz);
    if (elemento == "ConsultaSeqRps")
      return soap(nome, "<RetornoConsultaSeqRps><Cabecalho><CodCid>" + dsTexto(cab, "CodCid") + "</CodCid><IMPrestador>" +
                            dsTexto(cab, "IMPrestador") + "</IMPrestador><CPFCNPJRemetente>" +
                            dsTexto(cab, "CPFCNPJRemetente") + "</CPFCNPJRemetente><NroUltimoRps>" +
                            std::to_string(ultimoRps()) + "</NroUltimoRps></Cabecalho></RetornoConsultaSeqRps>");
    return soap(nome, "<Retorno>" + erro("904", "Mensagem desconhecida " + elemento) + "</Retorno>");
  }

  static std::string esquema(const std::string& elemento) {
    return elemento + ".xsd";
  }

  nt::Reply emitir(const std::string& nome, pd::XmlElement raiz, pd::XmlElement cab) {
    pd::XmlElement lote = raiz.child("Lote");
    const std::string id = lote ? lote.attribute("Id") : "";
    municipal::LivroMunicipal& livro = juiz_.livro();
    if (id.rfind("Lote_", 0) != 0 || livro.loteTomado(remetente_, id))
      return soap(nome, "<RetornoEnvioLoteRPS>" + erro(juiz_.codigos().loteRepetido, "Lote " + id + " ja recebido ou sem Id") +
                            "</RetornoEnvioLoteRPS>");
    const std::vector<pd::XmlElement> lista = lote.children("RPS");
    if (dsTexto(cab, "QtdRPS") != std::to_string(lista.size()))
      return soap(nome, "<RetornoEnvioLoteRPS>" + erro("906", "QtdRPS") + "</RetornoEnvioLoteRPS>");
    std::string chaves, erros;
    std::set<std::string> neste;
    for (pd::XmlElement rps : lista) {
      // An RPS (series and number) already issued, or twice in the batch, is an error of its own.
      if (livro.doRps(remetente_, dsTexto(rps, "SerieRPS"), dsTexto(rps, "NumeroRPS")) ||
          !neste.insert(dsTexto(rps, "SerieRPS") + "|" + municipal::semZeros(dsTexto(rps, "NumeroRPS"))).second)
        erros += "<Erro><Codigo>" + juiz_.codigos().rpsRepetido +
                 "</Codigo><Descricao>RPS ja convertido em NFS-e</Descricao><ChaveRPS><NumeroRPS>" +
                 dsTexto(rps, "NumeroRPS") + "</NumeroRPS></ChaveRPS></Erro>";
      const std::string texto = textoHash(rps);
      textos_.push_back(texto);
      if (dsTexto(rps, "Assinatura") != pd::hexLower(pd::sha1(texto)))
        erros += "<Erro><Codigo>907</Codigo><Descricao>Assinatura do RPS</Descricao><ChaveRPS><NumeroRPS>" +
                 dsTexto(rps, "NumeroRPS") + "</NumeroRPS></ChaveRPS></Erro>";
    }
    if (!erroBruto.empty()) {
      erros += erroBruto;
      erroBruto.clear();
    }
    if (!erros.empty()) return soap(nome, "<RetornoEnvioLoteRPS><Erros>" + erros + "</Erros></RetornoEnvioLoteRPS>");
    livro.tomarLote(remetente_, id);
    const std::string numeroLote = id.substr(5);
    for (pd::XmlElement rps : lista) {
      // The batch's number is the protocol its notes are queried by.
      const std::string numero =
          livro.emitir(remetente_, dsTexto(rps, "SerieRPS"), dsTexto(rps, "NumeroRPS"), numeroLote).numero;
      // The RPS as received: the query names it by its service series.
      livro.guardarDocumento(numero, rps.standaloneXml());
      chaves += "<ChaveNFSeRPS><ChaveNFe><NumeroNFe>" + numero + "</NumeroNFe><CodigoVerificacao>CV" + numero +
                "</CodigoVerificacao></ChaveNFe><ChaveRPS><NumeroRPS>" + dsTexto(rps, "NumeroRPS") +
                "</NumeroRPS><SerieRPS>" + dsTexto(rps, "SerieRPS") + "</SerieRPS></ChaveRPS></ChaveNFSeRPS>";
    }
    return soap(nome, "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso><NumeroLote>" + numeroLote +
                          "</NumeroLote></Cabecalho><ChavesNFSeRPS>" + chaves + "</ChavesNFSeRPS></RetornoEnvioLoteRPS>");
  }

  nt::Reply consultarLote(const std::string& nome, pd::XmlElement cab) {
    const std::string lote = dsTexto(cab, "NumeroLote");
    std::string lista;
    for (const municipal::NotaEmitida& n : juiz_.livro().doProtocolo(lote))
      if (n.prestador == remetente_)
        lista += "<ConsultaNFSe><NumeroNFe>" + n.numero + "</NumeroNFe><CodigoVerificacao>CV" + n.numero +
                 "</CodigoVerificacao><NumeroRPS>" + n.rps + "</NumeroRPS><SerieRPS>" + n.serie +
                 "</SerieRPS><URLNotaFiscal>https://nfse.teste/nota?n=" + n.numero + (linkCru ? "&" : "&amp;") + "c=CV" +
                 n.numero +
                 "</URLNotaFiscal></ConsultaNFSe>";
    if (lista.empty())
      return soap(nome, "<RetornoConsultaLote>" + erro(juiz_.naoEncontrada("Lote " + lote)) + "</RetornoConsultaLote>");
    return soap(nome, "<RetornoConsultaLote><Cabecalho><NumeroLote>" + lote +
                          "</NumeroLote><DataEnvioLote>2024-03-05T10:20:30</DataEnvioLote></Cabecalho><ListaNFSe>" + lista +
                          "</ListaNFSe></RetornoConsultaLote>");
  }

  // The sender's notes, in the order they were issued.
  std::vector<municipal::NotaEmitida> deste() const {
    std::vector<municipal::NotaEmitida> v;
    for (const municipal::NotaEmitida& n : juiz_.livro().todas())
      if (n.prestador == remetente_) v.push_back(n);
    return v;
  }
  int ultimoRps() const {
    int u = 0;
    for (const municipal::NotaEmitida& n : deste()) u = std::max(u, std::atoi(n.rps.c_str()));
    return u;
  }
  static std::string nota(const municipal::NotaEmitida& n) {
    const std::string& numero = n.numero;
    return "<Nota><NumeroNota>" + numero + "</NumeroNota><CodigoVerificacao>CV" + numero + "</CodigoVerificacao><NumeroRPS>" +
           n.rps + "</NumeroRPS><SerieRPS>" + n.serie + "</SerieRPS><SituacaoRPS>" + (n.cancelada ? "C" : "N") +
           "</SituacaoRPS><DataProcessamento>2024-03-05T10:00:00</DataProcessamento></Nota>";
  }

  nt::Reply consultarRps(const std::string& nome, pd::XmlElement raiz) {
    // The sender's RPS of that number and service series.
    pd::XmlElement rps = raiz.child("Lote").child("RPSConsulta").child("RPS");
    std::optional<municipal::NotaEmitida> n;
    for (const municipal::NotaEmitida& x : deste())
      if (municipal::semZeros(x.rps) == municipal::semZeros(dsTexto(rps, "NumeroRPS")) &&
          dsTexto(pd::XmlDocument::parseUntrusted(x.documento).root(), "SeriePrestacao") == dsTexto(rps, "SeriePrestacao"))
        n = x;
    if (!n)
      return soap(nome, "<RetornoConsultaNFSeRPS>" + erro(juiz_.naoEncontrada("RPS " + dsTexto(rps, "NumeroRPS"))) +
                            "</RetornoConsultaNFSeRPS>");
    const std::string lista = nota(*n);
    return soap(nome, "<RetornoConsultaNFSeRPS><NotasConsultadas>" + lista + "</NotasConsultadas></RetornoConsultaNFSeRPS>");
  }

  nt::Reply cancelar(const std::string& nome, pd::XmlElement raiz) {
    pd::XmlElement n = raiz.child("Lote").child("Nota");
    const std::string numero = dsTexto(n, "NumeroNota");
    auto recusa = [&](const municipal::Recusa& x) {
      return soap(nome, "<RetornoCancelamentoNFSe>" + erro(x) + "</RetornoCancelamentoNFSe>");
    };
    if (const municipal::Recusa x = juiz_.campos(n, {"MotivoCancelamento"})) return recusa(x);
    // A verification code not the note's names no note of the sender.
    const auto emitida = juiz_.livro().daNfse(remetente_, numero);
    if (emitida && dsTexto(n, "CodigoVerificacao") != "CV" + emitida->numero) return recusa(juiz_.nfseDesconhecida(numero));
    if (const municipal::Recusa x = juiz_.cancelar(remetente_, numero)) return recusa(x);
    return soap(nome, "<RetornoCancelamentoNFSe><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NotasCanceladas>" +
                          nota(*juiz_.livro().daNfse(remetente_, numero)) + "</NotasCanceladas></RetornoCancelamentoNFSe>");
  }

  std::filesystem::path autoridade_;
  std::string nsServico_;
  bool siat_;
  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::vector<std::string> textos_;
  // The ledger of what it issued and the sender of the request being answered.
  municipal::JuizMunicipal juiz_;
  std::string remetente_;
  std::unique_ptr<nt::LocalServer> server_;
};


// The ABRASF 2.03 services of ISSDSF and ISSCampinas: the operation's element holds the
// message bare, the action is empty, the connection with a client certificate of the
// test CA. Every signature of a message is checked with xmlsec1 (the LoteRps, the
// declarations and the cancellation request by their Id), its signer and the
// connection's certificate against the provider the message names (its LoteRps,
// Prestador or IdentificacaoNfse). What it issued lives in the municipal ledger of its
// state folder under that provider (a restart on that folder forgets nothing): each RPS
// with its required fields, a batch number (E179) and an RPS (E10) once, also within a
// batch (the synchronous batch answered with its NFS-e), nothing of a refused batch
// issued; the batch query by the provider's protocol
// (E86), the query by RPS (E92), a cancellation of its NFS-e (E78), once (E79), the
// NFS-e then answered with its cancellation. `escapado` answers the document escaped
// inside "outputXML", else directly in the body. Refusals answer the manual's messages,
// whose corrections hold an escaped ampersand and a "<".
class ServicoDsf203 {
 public:
  static constexpr const char* kAbrasf = "http://www.abrasf.org.br/nfse.xsd";
  // `estado`: the state folder of its ledger (empty: a new one).
  ServicoDsf203(std::filesystem::path autoridade, bool escapado, std::filesystem::path estado = {})
      : autoridade_(std::move(autoridade)), escapado_(escapado), juiz_(municipal::codigosAbrasf(), std::move(estado), 1001) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = autoridade_;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/WsNFe2/abrasf"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  // The correction sent raw, as the city's answers sometimes write it: a bare "&", a
  // vertical tab, a form feed and a NUL.
  std::atomic<bool> ecomercialCru{false};

 private:
  nt::Reply responder(const std::string& op, const std::string& original) {
    const std::string doc =
        ecomercialCru ? municipal::trocar(original, "&amp; corrija", std::string("&\v corrija\f\0", 12)) : original;
    const std::string corpo = escapado_ ? "<outputXML>" + pd::escapeXml(doc) + "</outputXML>" : doc;
    return nt::respond(200,
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:" + op +
                           "Response xmlns:ns2=\"" + kAbrasf + "\">" + corpo + "</ns2:" + op +
                           "Response></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }
  static std::string documento(const std::string& resposta, const std::string& conteudo) {
    return "<" + resposta + " xmlns=\"" + kAbrasf + "\">" + conteudo + "</" + resposta + ">";
  }
  static std::string mensagem(const std::string& resposta, const std::string& codigo, const std::string& texto) {
    return documento(resposta, "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" +
                                   pd::escapeXml(texto) +
                                   "</Mensagem><Correcao>Consulte o que j\xC3\xA1 foi enviado &amp; corrija (n\xC3\xBAmero "
                                   "&lt; pr\xC3\xB3ximo)</Correcao></MensagemRetorno></ListaMensagemRetorno>");
  }
  static std::string mensagem(const std::string& resposta, const municipal::Recusa& x) {
    return mensagem(resposta, x.codigo, x.mensagem);
  }
  // The provider the message names: its batch's, its cancellation's or its Prestador.
  static std::string prestadorDe(pd::XmlElement raiz) {
    pd::XmlElement dono = raiz.find("LoteRps");
    if (!dono) dono = raiz.find("IdentificacaoNfse");
    if (!dono) dono = raiz.find("Prestador");
    pd::XmlElement doc = dono ? dono.find("CpfCnpj") : pd::XmlElement();
    if (!doc) return {};
    const std::string cnpj = dsTexto(doc, "Cnpj");
    return cnpj.empty() ? dsTexto(doc, "Cpf") : cnpj;
  }
  // Each signature of the message verified; empty when every one is sound.
  std::string assinaturas(const std::string& texto, int quantas) {
    static std::atomic<int> seq{0};
    const auto arq = std::filesystem::temp_directory_path() /
                     ("orvane-dsf203-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    std::ofstream(arq, std::ios::binary) << texto;
    std::string porque;
    for (int k = 1; k <= quantas && porque.empty(); ++k) {
      std::vector<std::string> argv{"xmlsec1", "--verify", "--node-xpath",
                                    "(//*[local-name()='Signature'])[" + std::to_string(k) + "]"};
      for (const char* e : {"LoteRps", "InfDeclaracaoPrestacaoServico", "InfPedidoCancelamento", "Rps"})
        argv.insert(argv.end(), {"--id-attr:Id", e, "--id-attr:Id", std::string(kAbrasf) + ":" + e});
      argv.insert(argv.end(), {"--trusted-pem", autoridade_.string(), arq.string()});
      std::string saida;
      if (!verificarComoXmlsec1(argv, &saida)) porque = "Assinatura " + std::to_string(k) + ": " + saida;
    }
    std::filesystem::remove(arq);
    return porque;
  }
  // The NFS-e of an RPS received, as the queries answer it.
  static std::string compNfse(const municipal::NotaEmitida& n, pd::XmlElement decl) {
    return "<CompNfse><Nfse versao=\"2.03\"><InfNfse Id=\"nfse" + n.numero + "\"><Numero>" + n.numero +
           "</Numero><CodigoVerificacao>" + n.codigoVerificacao + "</CodigoVerificacao><DataEmissao>" + n.data +
           "</DataEmissao><ValoresNfse><BaseCalculo>" + dsTexto(decl.find("Valores"), "ValorServicos") +
           "</BaseCalculo></ValoresNfse><PrestadorServico><RazaoSocial>Empresa Teste Ltda</RazaoSocial>"
           "</PrestadorServico><DeclaracaoPrestacaoServico>" + decl.standaloneXml() +
           "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (r.clientCertificate.empty()) return nt::respond(403, "certificado");
    const std::string acao = r.header("SOAPAction").value_or("x");
    if (acao != "" && acao != "\"\"") return nt::respond(400, "SOAPAction " + acao);
    if (const std::string porque = municipal::corpoIlegivel(r.body); !porque.empty())
      return municipal::falhaSoap(false, porque);
    pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
    pd::XmlElement body = env.root() ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op) return municipal::falhaSoap(false, "sem operacao");
    std::string nome = op.name();
    if (nome.find(':') != std::string::npos) nome = nome.substr(nome.find(':') + 1);
    pd::XmlElement msg = op.firstChild();
    if (!msg) return responder(nome, mensagem("EnviarLoteRpsResposta", "E0", "Mensagem vazia"));
    const std::string texto = msg.standaloneXml();
    mensagens_.push_back(r.body.substr(r.body.find(">", r.body.find(nome)) + 1));
    static const std::map<std::string, std::pair<std::string, std::string>> operacoes = {
        {"RecepcionarLoteRps", {"EnviarLoteRpsEnvio", "EnviarLoteRpsResposta"}},
        {"RecepcionarLoteRpsSincrono", {"EnviarLoteRpsSincronoEnvio", "EnviarLoteRpsSincronoResposta"}},
        {"GerarNfse", {"GerarNfseEnvio", "GerarNfseResposta"}},
        {"ConsultarLoteRps", {"ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"}},
        {"ConsultarNfsePorRps", {"ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta"}},
        {"CancelarNfse", {"CancelarNfseEnvio", "CancelarNfseResposta"}}};
    const auto it = operacoes.find(nome);
    if (it == operacoes.end() || msg.name() != it->second.first)
      return responder(nome, mensagem("Resposta", "E1", "Servi\xC3\xA7o " + nome + " com " + msg.name()));
    const std::string& resposta = it->second.second;
    std::vector<pd::XmlElement> assinadas;
    std::vector<pd::XmlElement> pilha{msg};
    while (!pilha.empty()) {
      pd::XmlElement x = pilha.back();
      pilha.pop_back();
      if (x.name() == "Signature") assinadas.push_back(x);
      for (pd::XmlElement c = x.firstChild(); c; c = c.nextSibling()) pilha.push_back(c);
    }
    if (assinadas.empty()) return responder(nome, mensagem(resposta, "E2", "Mensagem sem assinatura"));
    if (const std::string porque = assinaturas(texto, static_cast<int>(assinadas.size())); !porque.empty())
      return responder(nome, mensagem(resposta, "E2", porque));
    const std::string prestador = prestadorDe(msg);
    if (prestador.empty()) return responder(nome, mensagem(resposta, juiz_.campo(false, "CpfCnpj")));
    for (pd::XmlElement s : assinadas)
      if (const municipal::Recusa x = juiz_.certificados(prestador, municipal::derDoAssinante(s), r.clientCertificate))
        return responder(nome, mensagem(resposta, x));
    if (nome == "RecepcionarLoteRps" || nome == "RecepcionarLoteRpsSincrono" || nome == "GerarNfse") return emitir(nome, resposta, msg, prestador);
    municipal::LivroMunicipal& livro = juiz_.livro();
    if (nome == "ConsultarLoteRps") {
      std::string lista;
      for (const municipal::NotaEmitida& n : livro.doProtocolo(dsTexto(msg, "Protocolo")))
        if (n.prestador == prestador) lista += n.documento;
      if (lista.empty()) return responder(nome, mensagem(resposta, "E86", "Protocolo n\xC3\xA3o encontrado."));
      return responder(nome, documento(resposta, "<Situacao>4</Situacao><ListaNfse>" + lista + "</ListaNfse>"));
    }
    if (nome == "ConsultarNfsePorRps") {
      pd::XmlElement id = msg.find("IdentificacaoRps");
      const auto n = livro.doRps(prestador, dsTexto(id, "Serie"), dsTexto(id, "Numero"));
      if (!n) return responder(nome, mensagem(resposta, juiz_.naoEncontrada("RPS " + dsTexto(id, "Numero"))));
      return responder(nome, documento(resposta, n->documento));
    }
    // The cancellation of the provider's NFS-e, once; the queries answer it cancelled.
    pd::XmlElement pedido = msg.find("Pedido");
    const std::string numero = dsTexto(pedido ? pedido.find("IdentificacaoNfse") : pd::XmlElement(), "Numero");
    const auto n = livro.daNfse(prestador, numero);
    if (const municipal::Recusa x = juiz_.cancelar(prestador, numero)) return responder(nome, mensagem(resposta, x));
    const std::string confirmacao = "<NfseCancelamento><Confirmacao>" + pedido.standaloneXml() +
                                    "<DataHora>2024-03-16T09:00:00</DataHora></Confirmacao></NfseCancelamento>";
    std::string comp = n->documento;
    comp.insert(comp.rfind("</CompNfse>"), confirmacao);
    livro.guardarDocumento(n->numero, comp);
    return responder(nome, documento(resposta, "<RetCancelamento>" + confirmacao + "</RetCancelamento>"));
  }

  nt::Reply emitir(const std::string& nome, const std::string& resposta, pd::XmlElement msg, const std::string& prestador) {
    const bool sincrono = nome == "RecepcionarLoteRpsSincrono";
    const bool lote = sincrono || nome == "RecepcionarLoteRps";
    pd::XmlElement loteRps = msg.child("LoteRps");
    if (lote && (!loteRps || loteRps.attribute("versao") != "2.03"))
      return responder(nome, mensagem(resposta, "E1", "LoteRps 2.03"));
    std::vector<pd::XmlElement> declaracoes;
    std::vector<std::pair<std::string, std::string>> rps;
    std::vector<pd::XmlElement> pilha{msg};
    while (!pilha.empty()) {
      pd::XmlElement x = pilha.back();
      pilha.pop_back();
      if (x.name() == "InfDeclaracaoPrestacaoServico") declaracoes.insert(declaracoes.begin(), x);
      for (pd::XmlElement c = x.firstChild(); c; c = c.nextSibling()) pilha.push_back(c);
    }
    if (declaracoes.empty()) return responder(nome, mensagem(resposta, juiz_.campo(false, "Rps")));
    for (pd::XmlElement d : declaracoes) {
      if (const municipal::Recusa x = juiz_.campos(d, {"IdentificacaoRps", "Numero", "Serie", "Tipo", "Competencia",
                                                       "ValorServicos", "ItemListaServico", "Discriminacao",
                                                       "CodigoMunicipio", "Prestador"}))
        return responder(nome, mensagem(resposta, x));
      pd::XmlElement id = d.find("IdentificacaoRps");
      rps.emplace_back(dsTexto(id, "Serie"), dsTexto(id, "Numero"));
    }
    const std::string numeroLote = lote ? dsTexto(loteRps, "NumeroLote") : std::string();
    if (lote) {
      if (const municipal::Recusa x = juiz_.campos(loteRps, {"NumeroLote", "QuantidadeRps", "ListaRps"}))
        return responder(nome, mensagem(resposta, x));
      if (dsTexto(loteRps, "QuantidadeRps") != std::to_string(declaracoes.size()))
        return responder(nome, mensagem(resposta, "E69", "QuantidadeRps diferente dos RPS do lote."));
    }
    if (const municipal::Recusa x = juiz_.envio(prestador, numeroLote, rps)) return responder(nome, mensagem(resposta, x));
    municipal::LivroMunicipal& livro = juiz_.livro();
    if (lote) livro.tomarLote(prestador, numeroLote);
    const std::string protocolo = lote ? "P" + municipal::semZeros(livro.novoProtocolo()) : std::string();
    std::string lista;
    for (pd::XmlElement d : declaracoes) {
      pd::XmlElement id = d.find("IdentificacaoRps");
      const municipal::NotaEmitida n =
          livro.emitir(prestador, dsTexto(id, "Serie"), dsTexto(id, "Numero"), protocolo, "2024-03-05T10:00:00");
      const std::string comp = compNfse(n, d);
      livro.guardarDocumento(n.numero, comp);
      lista += comp;
    }
    if (!lote) return responder(nome, documento(resposta, "<ListaNfse>" + lista + "</ListaNfse>"));
    // The synchronous batch answers its NFS-e with the receipt.
    return responder(nome, documento(resposta, "<NumeroLote>" + numeroLote +
                                                   "</NumeroLote><DataRecebimento>2024-03-05T10:00:00</DataRecebimento>"
                                                   "<Protocolo>" + protocolo + "</Protocolo>" +
                                                   (sincrono ? "<ListaNfse>" + lista + "</ListaNfse>" : std::string())));
  }

  std::filesystem::path autoridade_;
  bool escapado_;
  mutable std::mutex m_;
  std::vector<std::string> mensagens_;
  // The ledger of what it issued, under the provider the message names (the manual's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace dsfservico

using dsfservico::ServicoDsf;
using dsfservico::ServicoDsf203;

}  // namespace orvane::testkit
