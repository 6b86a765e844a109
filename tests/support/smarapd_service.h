#pragma once
// A local SmarAPD NFS-e service (own layout): HTTPS on 127.0.0.1 (the test CA's
// identity) that asks for a client certificate of the test CA without requiring one,
// SOAP 1.1, each request a "sil:" element in the service namespace. Every request but
// the link query must carry the user ("cpfUsuario") and the password digest
// ("hashSenha") of the account it was told, whose municipal registration and CNPJ own
// what it sends. A batch is the escaped "tbnfd", signed (xmlsec1 against the test CA),
// holding "nfd" documents with their required fields and the account's registration;
// the signer's and the connection's certificates must be the account's. What it issued
// lives in the municipal ledger of its state folder under the account's CNPJ (a restart
// on that folder forgets nothing): an RPS (series and number) is taken once, also within
// a batch, the whole batch judged before any NFS-e is issued, each built from what was
// received and answered by receipt; the batch query answers the account's receipt as
// "tbnfd"/"nfdok", the link query only an NFS-e it issued, a signed cancellation with a
// reason only the account's NFS-e, once. A wrong login is an "Erro:" message; the layout
// numbers no other refusal, which is a "return" of "Codigo" and "Descricao" with the
// kit's codes.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/xmlsec_verificar.h"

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
  // `autoridade`: the CA every signature and client certificate must chain to; `estado`:
  // the state folder of its ledger (empty: a new one).
  explicit ServicoSmarAPD(std::filesystem::path autoridade, std::filesystem::path estado = {})
      : autoridade_(std::move(autoridade)), juiz_({}, std::move(estado), 301) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = autoridade_;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/sil/nfdws"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  // The account: its login, and the municipal registration and CNPJ of its company.
  std::string usuario, hashSenha, inscricao = "12345", cnpj = "12345678000195";

  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  std::vector<std::string> lotes() const {
    std::lock_guard<std::mutex> l(m_);
    return lotes_;
  }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }

 private:
  static nt::Reply responder(const std::string& operacao, const std::string& retorno) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:" + operacao +
                           "Response xmlns:ns2=\"http://webservice.sil.smarapd.com.br/\"><return>" + smsEscapar(retorno) +
                           "</return></ns2:" + operacao + "Response></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml;charset=utf-8"}});
  }
  // The layout's "Erro:" text (a login refused, a message it cannot read).
  nt::Reply recusar(const std::string& operacao, const std::string& motivo) {
    recusas_.push_back(operacao + ": " + motivo);
    return nt::respond(200,
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:" +
                           operacao + "Response xmlns:ns2=\"http://webservice.sil.smarapd.com.br/\"><return>Erro: " +
                           smsEscapar(motivo) + "</return></ns2:" + operacao + "Response></soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml;charset=utf-8"}});
  }
  // A refusal of the ledger or the judge, with its code.
  nt::Reply recusar(const std::string& operacao, const municipal::Recusa& x) {
    recusas_.push_back(operacao + ": " + x.codigo + " " + x.mensagem);
    return responder(operacao, "<Codigo>" + x.codigo + "</Codigo><Descricao>" + smsEscapar(x.mensagem) + "</Descricao>");
  }
  // The NFS-e as the batch query answers it: what was received, and its situation now.
  static std::string nota(const municipal::NotaEmitida& n) {
    return "<tbnfd><nfdok><NewDataSet><NOTA_FISCAL><NumeroNota>" + n.numero + "</NumeroNota><ChaveValidacao>" +
           n.codigoVerificacao + "</ChaveValidacao><DataEmissao>" + n.data + "</DataEmissao><SituacaoNf>" +
           (n.cancelada ? "Cancelada" : "Normal") + "</SituacaoNf><NumeroRps>" + n.rps + "</NumeroRps>" + n.documento +
           "</NOTA_FISCAL></NewDataSet></nfdok></tbnfd>";
  }
  // The key of the NFS-e's authenticity link: 15 characters.
  static std::string chave(const municipal::NotaEmitida& n) {
    return "CHV" + std::string(12 - std::min<std::size_t>(12, n.numero.size()), '0') + n.numero;
  }

  // The signed message verified against the test CA; empty when sound, otherwise why not.
  std::string assinatura(const std::string& texto) {
    if (texto.find("Signature") == std::string::npos) return "mensagem sem assinatura";
    static std::atomic<int> seq{0};
    const auto arq = std::filesystem::temp_directory_path() /
                     ("orvane-smarapd-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    std::ofstream(arq, std::ios::binary) << texto;
    std::string saida;
    const bool ok = verificarComoXmlsec1({"xmlsec1", "--verify", "--id-attr:ID", "nfd", "--trusted-pem", autoridade_.string(),
                                    arq.string()},
                                   &saida);
    std::filesystem::remove(arq);
    return ok ? std::string() : "assinatura recusada: " + saida;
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
      // Only an NFS-e it issued to the registration asked (its digits).
      const std::string numero = smsTexto(op, "numeroNfd");
      const auto n = kit::digits(smsTexto(op, "inscricaoMunicipal")) == inscricao && !smsTexto(op, "serieNfd").empty()
                         ? juiz_.livro().daNfse(cnpj, numero)
                         : std::nullopt;
      if (!n) return recusar(nome, juiz_.naoEncontrada("NFS-e " + numero));
      return responder(nome, "<util><urlAutenticidade>https://nfse.teste/autenticidade?n=" + numero + "&amp;chave=" +
                                 chave(*n) + "</urlAutenticidade></util>");
    }
    if (smsTexto(op, "cpfUsuario") != usuario || smsTexto(op, "hashSenha") != hashSenha)
      return recusar(nome, "usuario ou senha invalidos");
    if (nome == "nfdEntrada") return receber(op, r.clientCertificate);
    if (nome == "nfdSaida") {
      pd::XmlDocument rec;
      try {
        rec = pd::XmlDocument::parseUntrusted(smsTexto(op, "recibo"));
      } catch (const std::exception&) {
        return recusar(nome, "recibo invalido");
      }
      const std::string recibo = smsTexto(rec.root(), "codrecibo");
      std::string s;
      if (kit::digits(smsTexto(op, "inscricaoMunicipal")) == inscricao)
        for (const municipal::NotaEmitida& n : juiz_.livro().doProtocolo(recibo))
          if (n.prestador == cnpj) s += nota(n);
      if (s.empty()) return recusar(nome, juiz_.naoEncontrada("Recibo " + recibo));
      return responder(nome, s);
    }
    if (nome == "nfdEntradaCancelar") {
      const std::string texto = smsTexto(op, "nfd");
      if (const std::string porque = assinatura(texto); !porque.empty()) return recusar(nome, porque);
      pd::XmlDocument c = pd::XmlDocument::parseUntrusted(texto);
      if (const municipal::Recusa x = juiz_.certificados(cnpj, municipal::derDoAssinante(c.root()), r.clientCertificate))
        return recusar(nome, x);
      if (const municipal::Recusa x =
              juiz_.campos(c.root(), {"inscricaomunicipalemissor", "numeronf", "motivocancelamento", "datacancelamento"}))
        return recusar(nome, x);
      const std::string numero = smsTexto(c.root(), "numeronf");
      if (smsTexto(c.root(), "inscricaomunicipalemissor") != inscricao)
        return recusar(nome, juiz_.nfseDesconhecida(numero));
      if (const municipal::Recusa x = juiz_.cancelar(cnpj, numero)) return recusar(nome, x);
      return responder(nome, "<nfd><Codigo></Codigo><Descricao>Cancelada</Descricao></nfd>");
    }
    return recusar(nome, "desconhecida");
  }

  nt::Reply receber(pd::XmlElement op, const std::string& derTls) {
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
    if (const std::string porque = assinatura(texto); !porque.empty()) return recusar("nfdEntrada", porque);
    if (const municipal::Recusa x = juiz_.certificados(cnpj, municipal::derDoAssinante(raiz), derTls))
      return recusar("nfdEntrada", x);
    const std::vector<pd::XmlElement> nfds = raiz.children("nfd");
    if (nfds.empty()) return recusar("nfdEntrada", "sem nfd");
    // The whole batch judged before any NFS-e is issued.
    std::vector<std::pair<std::string, std::string>> rps;
    for (pd::XmlElement n : nfds) {
      if (const municipal::Recusa x = juiz_.campos(n, {"numeronfd", "codseriedocumento", "codnaturezaoperacao",
                                                       "inscricaomunicipalemissor", "dataemissao", "razaotomador"}))
        return recusar("nfdEntrada", x);
      // The RPS block of a document the city numbers.
      if (smsTexto(n, "numeronfd") == "0")
        if (const municipal::Recusa x = juiz_.campos(n, {"numerort", "codigoseriert", "dataemissaort"}))
          return recusar("nfdEntrada", x);
      if (smsTexto(n, "inscricaomunicipalemissor") != inscricao)
        return recusar("nfdEntrada", "inscricao municipal " + smsTexto(n, "inscricaomunicipalemissor") + " de outro usuario");
      if (smsTexto(n, "pis").find(',') == std::string::npos) return recusar("nfdEntrada", "decimal sem virgula");
      rps.emplace_back(smsTexto(n, "codigoseriert"), smsTexto(n, "numerort"));
    }
    if (const municipal::Recusa x = juiz_.envio(cnpj, {}, rps)) return recusar("nfdEntrada", x);
    const std::string recibo = "REC" + juiz_.livro().novoProtocolo();
    for (pd::XmlElement n : nfds) {
      const municipal::NotaEmitida x =
          juiz_.livro().emitir(cnpj, smsTexto(n, "codigoseriert"), smsTexto(n, "numerort"), recibo, "2024-03-15T10:00:00");
      std::string itens;
      pd::XmlElement ts = n.child("tbservico");
      for (pd::XmlElement s : ts ? ts.children("servico") : std::vector<pd::XmlElement>())
        itens += "<ITENS><Quantidade>" + smsTexto(s, "quantidade") + "</Quantidade><ValorUnitario>" +
                 smsTexto(s, "valorunitario") + "</ValorUnitario><ValorTotal>" + smsTexto(s, "valorunitario") +
                 "</ValorTotal><Aliquota>" + smsTexto(s, "aliquota") + "</Aliquota><Servico>" +
                 smsEscapar(smsTexto(s, "descricao")) + "</Servico><ImpostoRetido>" + smsTexto(s, "impostoretido") +
                 "</ImpostoRetido></ITENS>";
      juiz_.livro().guardarDocumento(
          x.numero, "<NaturezaOperacao>" + smsTexto(n, "codnaturezaoperacao") +
                        "</NaturezaOperacao><TimbreContribuinteLinha1>Prestadora SmarAPD</TimbreContribuinteLinha1>"
                        "<TimbreContribuinteLinha2>Rua Um, 100 - Centro</TimbreContribuinteLinha2>"
                        "<TimbreContribuinteLinha3>Prefeitura - Ribeirao Preto - SP</TimbreContribuinteLinha3>"
                        "<TimbreContribuinteLinha4>Inscricao Municipal: " + inscricao + " CPF/CNPJ: " + cnpj +
                        "</TimbreContribuinteLinha4><ClienteNomeRazaoSocial>" + smsEscapar(smsTexto(n, "razaotomador")) +
                        "</ClienteNomeRazaoSocial><ClienteCNPJCPF>" + smsTexto(n, "cpfcnpjtomador") +
                        "</ClienteCNPJCPF><ImpostoRetido>false</ImpostoRetido><Pis>" + smsTexto(n, "pis") + "</Pis>" +
                        itens);
    }
    return responder("nfdEntrada", "<nfd><recibo><codrecibo>" + recibo +
                                       "</codrecibo><datahora>15/03/2024</datahora><Sucesso>S</Sucesso></recibo></nfd>");
  }

  std::filesystem::path autoridade_;
  mutable std::mutex m_;
  std::vector<std::string> recusas_, lotes_;
  // The ledger of what it issued, under the account's CNPJ (the kit's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace smarapdservico

using smarapdservico::ServicoSmarAPD;

}  // namespace orvane::testkit
