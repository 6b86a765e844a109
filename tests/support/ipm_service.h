#pragma once
// A local IPM NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) that takes the
// bare "nfse" documents of the IPM own layout. Every POST must carry the Authorization
// value and the query text it was told, as "text/xml"; an emission's NFS-e is built
// from the posted document (numbers and values as sent, its own number and code); the
// queries by number, code and RPS answer the stored NFS-e; a cancellation of one it
// issued answers it cancelled; the DANFSE is a PDF by key (the not-found JSON
// otherwise, and never with credentials). Refusals are IPM messages ("00002 - ...").
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testkit {

namespace ipmservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;

inline std::string ipmTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.find(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

// It keeps the NFS-e it issued by number; an emission builds the NFS-e from the posted
// document, with the numbers and values as sent.
class ServicoIPM {
 public:
  enum class Resposta { Completa, SoCampos, DuasNotas };

  ServicoIPM() {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/ipm"); }

  std::string autorizacao;       // the Authorization value every POST must carry
  std::string consultaEsperada;  // the query text every POST must carry ("" for none)
  std::string cidade = "6055";   // the TOM code of the issuer's city the requests name
  Resposta resposta = Resposta::Completa;
  std::string pdfChave = "43000000000000000000000000000000000000000001";

  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  std::vector<std::string> corpos() const {
    std::lock_guard<std::mutex> l(m_);
    return corpos_;
  }
  std::vector<std::string> alvos() const {
    std::lock_guard<std::mutex> l(m_);
    return alvos_;
  }

 private:
  nt::Reply recusar(const std::string& motivo) {
    recusas_.push_back(motivo);
    return nt::respond(200, "<retorno><mensagem><codigo>00002 - " + motivo + "</codigo></mensagem></retorno>",
                       {{"Content-Type", "text/xml"}});
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    alvos_.push_back(r.method + " " + r.target);
    corpos_.push_back(r.body);
    if (r.method == "GET") {
      if (r.header("Authorization")) return recusar("credencial enviada no DANFSE");
      const std::string prefixo = "/ipm/danfse/";
      if (r.target.rfind(prefixo, 0) != 0) return recusar("caminho " + r.target);
      if (r.target.substr(prefixo.size()) == pdfChave)
        return nt::respond(200, "%PDF-1.4\n%danfse de teste\n%%EOF\n", {{"Content-Type", "application/pdf"}});
      return nt::respond(404, R"({"type":"about:blank","title":"Not Found","status":404,"detail":"chave"})",
                         {{"Content-Type", "application/problem+json"}});
    }
    if (r.method != "POST") return recusar("metodo " + r.method);
    if (r.header("Authorization").value_or("") != autorizacao) return recusar("autorizacao invalida");
    if (r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0) return recusar("content-type");
    if (r.target != "/ipm" + consultaEsperada) return recusar("url " + r.target);
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception&) {
      return recusar("xml invalido");
    }
    pd::XmlElement raiz = d.root();
    if (!raiz) return recusar("xml vazio");
    const std::string nome = raiz.name();
    if (nome == "nfse" && raiz.child("pesquisa")) return consultar(raiz.child("pesquisa"));
    if (nome == "consulta_rps") return consultarRps(raiz);
    if (nome == "nfse" && ipmTexto(raiz.child("nf"), "situacao") == "C") return cancelar(raiz);
    if (nome == "nfse") return emitir(raiz);
    return recusar("documento " + nome);
  }

  nt::Reply emitir(pd::XmlElement doc) {
    pd::XmlElement nf = doc.child("nf"), prestador = doc.child("prestador"), rps = doc.child("rps");
    if (!nf || !prestador || !doc.child("tomador") || !doc.child("itens")) return recusar("grupos obrigatorios");
    if (ipmTexto(prestador, "cpfcnpj").size() != 14) return recusar("prestador");
    if (ipmTexto(nf, "valor_total").find(',') == std::string::npos) return recusar("valor sem virgula");
    const std::string numero = std::to_string(++numero_);
    const std::string campos = "<numero_nfse>" + numero + "</numero_nfse><serie_nfse>1</serie_nfse>"
                               "<data_nfse>05/02/2025</data_nfse><hora_nfse>10:20:30-03:00</hora_nfse>"
                               "<situacao_codigo_nfse>1</situacao_codigo_nfse>"
                               "<situacao_descricao_nfse>Emitida</situacao_descricao_nfse>"
                               "<link_nfse>https://nfse.teste/ver?n=" + numero + "&amp;c=AB" + numero + "</link_nfse>"
                               "<cod_verificador_autenticidade>AB" + numero + "</cod_verificador_autenticidade>"
                               "<chave_acesso_nfse_nacional>4300000000000000000000000000000000000000000" + numero +
                               "</chave_acesso_nfse_nacional>";
    const std::string rpsXml = rps ? rps.outerXml() : std::string();
    auto nota = [&](const std::string& num, const std::string& rpsTexto) {
      return "<nfse>" + rpsTexto + "<nf>" + campos + "<valor_total>" + ipmTexto(nf, "valor_total") +
             "</valor_total><valor_ir>" + ipmTexto(nf, "valor_ir") + "</valor_ir></nf>" + prestador.outerXml() +
             doc.child("tomador").outerXml() + doc.child("itens").outerXml() + "</nfse>";
      (void)num;
    };
    const std::string emitida = nota(numero, rpsXml);
    notas_[numero] = emitida;
    if (resposta == Resposta::SoCampos)
      return nt::respond(200, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><retorno><mensagem><codigo>00001 - Sucesso"
                              "</codigo></mensagem>" + campos + "</retorno>",
                         {{"Content-Type", "text/xml"}});
    std::string corpo = "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem>" + emitida;
    if (resposta == Resposta::DuasNotas)
      corpo += "<nfse><rps><nro_recibo_provisorio>77</nro_recibo_provisorio></rps><nf>" + campos + "</nf></nfse>";
    return nt::respond(200, corpo + "</retorno>", {{"Content-Type", "text/xml"}});
  }

  nt::Reply consultarRps(pd::XmlElement c) {
    if (ipmTexto(c, "cidade") != cidade) return recusar("cidade " + ipmTexto(c, "cidade"));
    for (const auto& [numero, nota] : notas_)
      if (nota.find("<nro_recibo_provisorio>" + ipmTexto(c, "numero_rps") + "<") != std::string::npos &&
          nota.find("<serie_recibo_provisorio>" + ipmTexto(c, "serie_rps") + "<") != std::string::npos)
        return nt::respond(200, nota, {{"Content-Type", "text/xml"}});
    return nt::respond(200, "<retorno><mensagem><codigo>00950 - RPS nao encontrado</codigo></mensagem></retorno>",
                       {{"Content-Type", "text/xml"}});
  }

  nt::Reply consultar(pd::XmlElement pesquisa) {
    std::string numero = ipmTexto(pesquisa, "numero");
    // The protocol and the verification code are the same code of the NFS-e.
    const std::string codigo = ipmTexto(pesquisa, "codigo_autenticidade");
    if (!codigo.empty())
      for (const auto& [n, nota] : notas_)
        if (nota.find("<cod_verificador_autenticidade>" + codigo + "<") != std::string::npos) numero = n;
    auto it = notas_.find(numero);
    if (it == notas_.end())
      return nt::respond(200, "<retorno><mensagem><codigo>00950 - NFS-e nao encontrada</codigo></mensagem></retorno>",
                         {{"Content-Type", "text/xml"}});
    if (codigo.empty() && ipmTexto(pesquisa, "cadastro").empty()) return recusar("cadastro");
    return nt::respond(200, it->second, {{"Content-Type", "text/xml"}});
  }

  nt::Reply cancelar(pd::XmlElement doc) {
    const std::string numero = ipmTexto(doc.child("nf"), "numero");
    auto it = notas_.find(numero);
    if (it == notas_.end() || ipmTexto(doc.child("nf"), "observacao").empty() ||
        ipmTexto(doc.child("prestador"), "cidade") != cidade)
      return nt::respond(200, "<retorno><mensagem><codigo>00120 - Cancelamento recusado</codigo></mensagem></retorno>",
                         {{"Content-Type", "text/xml"}});
    std::string n = core::replaceAll(it->second, "<situacao_codigo_nfse>1</situacao_codigo_nfse>",
                                     "<situacao_codigo_nfse>2</situacao_codigo_nfse><situacao>C</situacao>");
    n = core::replaceAll(n, "<situacao_descricao_nfse>Emitida", "<situacao_descricao_nfse>Cancelada");
    notas_[numero] = n;
    return nt::respond(200, "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem>" + n + "</retorno>",
                       {{"Content-Type", "text/xml"}});
  }

  mutable std::mutex m_;
  std::vector<std::string> recusas_, corpos_, alvos_;
  std::map<std::string, std::string> notas_;
  int numero_ = 500;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace ipmservico

using ipmservico::ServicoIPM;

}  // namespace orvane::testkit
