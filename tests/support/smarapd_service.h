#pragma once
// A local SmarAPD NFS-e service (own layout): HTTPS on 127.0.0.1 (the test CA's
// identity), SOAP 1.1, each request a "sil:" element in the service namespace. Every
// request but the link query must carry the user ("cpfUsuario") and the password digest
// ("hashSenha") it was told; a batch is the escaped "tbnfd", signed, holding "nfd"
// documents, each of which becomes an NFS-e built from what was received (its number,
// the RPS number, the items and values as sent), answered by receipt; the batch query
// by receipt answers them as "tbnfd"/"nfdok"; a cancellation of a known number with a
// reason marks it cancelled. Refusals are "return" messages with "Erro:".
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace smarapdservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string smsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? orvane::core::trimControl(c.text()) : std::string();
}
inline std::string smsEscapar(const std::string& s) {
  return orvane::core::replaceAll(orvane::core::replaceAll(orvane::core::replaceAll(s, "&", "&amp;"), "<", "&lt;"), ">",
                                  "&gt;");
}

class ServicoSmarAPD {
 public:
  ServicoSmarAPD() {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/sil/nfdws"); }

  std::string usuario, hashSenha;

  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  std::vector<std::string> lotes() const {
    std::lock_guard<std::mutex> l(m_);
    return lotes_;
  }

 private:
  struct NotaSmar {
    std::string numero, rps, valor, itens;
    bool cancelada = false;
  };

  static nt::Reply responder(const std::string& operacao, const std::string& retorno) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:" + operacao +
                           "Response xmlns:ns2=\"http://webservice.sil.smarapd.com.br/\"><return>" + smsEscapar(retorno) +
                           "</return></ns2:" + operacao + "Response></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml;charset=utf-8"}});
  }
  nt::Reply recusar(const std::string& operacao, const std::string& motivo) {
    recusas_.push_back(operacao + ": " + motivo);
    return nt::respond(200,
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:" +
                           operacao + "Response xmlns:ns2=\"http://webservice.sil.smarapd.com.br/\"><return>Erro: " +
                           motivo + "</return></ns2:" + operacao + "Response></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml;charset=utf-8"}});
  }
  std::string nota(const NotaSmar& n) const {
    return "<tbnfd><nfdok><NewDataSet><NOTA_FISCAL><NumeroNota>" + n.numero + "</NumeroNota><ChaveValidacao>CV" +
           n.numero + "</ChaveValidacao><DataEmissao>2024-03-15T10:00:00</DataEmissao><NaturezaOperacao>1"
           "</NaturezaOperacao><SituacaoNf>" + (n.cancelada ? "Cancelada" : "Normal") + "</SituacaoNf><NumeroRps>" +
           n.rps + "</NumeroRps><TimbreContribuinteLinha1>Prestadora SmarAPD</TimbreContribuinteLinha1>"
           "<TimbreContribuinteLinha2>Rua Um, 100 - Centro</TimbreContribuinteLinha2>"
           "<TimbreContribuinteLinha3>Prefeitura - Ribeirao Preto - SP</TimbreContribuinteLinha3>"
           "<TimbreContribuinteLinha4>Inscricao Municipal: 12345 CPF/CNPJ: 11222333000181</TimbreContribuinteLinha4>"
           "<ImpostoRetido>false</ImpostoRetido><Pis>" + n.valor + "</Pis>" + n.itens +
           "</NOTA_FISCAL></NewDataSet></nfdok></tbnfd>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception&) {
      return recusar("x", "xml invalido");
    }
    pd::XmlElement corpo = d.root() ? d.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = corpo ? corpo.firstChild() : pd::XmlElement();
    while (op && op.name().empty()) op = op.nextSibling();
    if (!op || op.namespaceUri() != "http://webservice.sil.smarapd.com.br/") return recusar("x", "operacao");
    const std::string nome = op.name();
    if (nome == "urlNfd") {
      return responder(nome, "<util><urlAutenticidade>https://nfse.teste/autenticidade?n=" + smsTexto(op, "numeroNfd") +
                                 "&amp;chave=ABCDEFGHIJKLMNO</urlAutenticidade></util>");
    }
    if (smsTexto(op, "cpfUsuario") != usuario || smsTexto(op, "hashSenha") != hashSenha)
      return recusar(nome, "usuario ou senha invalidos");
    if (nome == "nfdEntrada") return receber(op);
    if (nome == "nfdSaida") {
      pd::XmlDocument rec = pd::XmlDocument::parseUntrusted(smsTexto(op, "recibo"));
      auto it = recibos_.find(smsTexto(rec.root(), "codrecibo"));
      if (it == recibos_.end()) return recusar(nome, "recibo desconhecido");
      std::string s;
      for (const std::string& n : it->second) s += nota(notas_[n]);
      return responder(nome, s);
    }
    if (nome == "nfdEntradaCancelar") {
      const std::string texto = smsTexto(op, "nfd");
      if (texto.find("<Signature") == std::string::npos) return recusar(nome, "cancelamento sem assinatura");
      pd::XmlDocument c = pd::XmlDocument::parseUntrusted(texto);
      auto it = notas_.find(smsTexto(c.root(), "numeronf"));
      if (it == notas_.end() || smsTexto(c.root(), "motivocancelamento").empty()) return recusar(nome, "cancelamento");
      it->second.cancelada = true;
      return responder(nome, "<nfd><Codigo></Codigo><Descricao>Cancelada</Descricao></nfd>");
    }
    return recusar(nome, "desconhecida");
  }

  nt::Reply receber(pd::XmlElement op) {
    const std::string texto = smsTexto(op, "nfd");
    lotes_.push_back(texto);
    pd::XmlDocument lote;
    try {
      lote = pd::XmlDocument::parseUntrusted(texto);
    } catch (const std::exception&) {
      return recusar("nfdEntrada", "lote invalido");
    }
    pd::XmlElement raiz = lote.root();
    if (!raiz || raiz.name() != "tbnfd") return recusar("nfdEntrada", "sem tbnfd");
    if (!raiz.child("Signature")) return recusar("nfdEntrada", "lote sem assinatura");
    const std::vector<pd::XmlElement> nfds = raiz.children("nfd");
    if (nfds.empty()) return recusar("nfdEntrada", "sem nfd");
    const std::string recibo = "REC" + std::to_string(100 + static_cast<int>(recibos_.size()));
    // An RPS of the provider is taken once.
    for (pd::XmlElement n : nfds)
      if (!livro_.nfseDoRps(std::string(), smsTexto(n, "codigoseriert"), smsTexto(n, "numerort")).empty())
        return recusar("nfdEntrada", "RPS " + smsTexto(n, "numerort") + " ja recebido");
    for (pd::XmlElement n : nfds) {
      if (smsTexto(n, "pis").find(',') == std::string::npos) return recusar("nfdEntrada", "decimal sem virgula");
      NotaSmar x;
      x.numero = std::to_string(++numero_);
      x.rps = smsTexto(n, "numerort");
      livro_.registrar(std::string(), smsTexto(n, "codigoseriert"), x.rps, x.numero);
      x.valor = smsTexto(n, "pis");
      pd::XmlElement ts = n.child("tbservico");
      for (pd::XmlElement s : ts ? ts.children("servico") : std::vector<pd::XmlElement>())
        x.itens += "<ITENS><Quantidade>" + smsTexto(s, "quantidade") + "</Quantidade><ValorUnitario>" +
                   smsTexto(s, "valorunitario") + "</ValorUnitario><ValorTotal>" + smsTexto(s, "valorunitario") +
                   "</ValorTotal><Aliquota>" + smsTexto(s, "aliquota") + "</Aliquota><Servico>" +
                   smsTexto(s, "descricao") + "</Servico><ImpostoRetido>" + smsTexto(s, "impostoretido") +
                   "</ImpostoRetido></ITENS>";
      notas_[x.numero] = x;
      recibos_[recibo].push_back(x.numero);
    }
    return responder("nfdEntrada", "<nfd><recibo><codrecibo>" + recibo +
                                       "</codrecibo><datahora>15/03/2024</datahora><Sucesso>S</Sucesso></recibo></nfd>");
  }

  mutable std::mutex m_;
  std::vector<std::string> recusas_, lotes_;
  std::map<std::string, NotaSmar> notas_;
  std::map<std::string, std::vector<std::string>> recibos_;
  municipal::Livro livro_;
  int numero_ = 300;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace smarapdservico

using smarapdservico::ServicoSmarAPD;

}  // namespace orvane::testkit
