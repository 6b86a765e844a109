#pragma once
// A local SoftPlan REST service: HTTPS on 127.0.0.1. The token route takes a POST of
// "application/x-www-form-urlencoded" whose body holds the password grant (a grant in
// the query string is refused) with the client in HTTP Basic, and answers the
// "access_token" JSON; every other route wants "Bearer <token>" (a JSON "error"
// otherwise). The send, cancellation and substitution are signed XML documents checked
// with xmlsec1 against the test CA; the answers are "xmlNfpse" documents, or an XML
// "message" when refused; the queries by number or code answer JSON with the "id" whose
// XML route gives the NFS-e.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

namespace orvane::testkit {

namespace softplanservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string spsTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

class ServicoSoftPlan {
 public:
  explicit ServicoSoftPlan(std::filesystem::path autoridade) : autoridade_(std::move(autoridade)) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/softplan"); }
  std::string usuario = "soft.user", senha = "s0ft&pass", cliente = "cliente-77", segredo = "segredo:do/cliente";
  std::string im = "445566";
  const std::string token = "c3f1e2d4-TOKEN-SOFTPLAN";
  // The next token answer is an HTML page (status 200), once.
  bool tokenHtml = false;

  struct Pedido {
    std::string method, target, contentType, authorization, body, recusa;
  };
  std::vector<Pedido> pedidos() const {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
  }

 private:
  static nt::Reply json(int status, const std::string& t) { return nt::respond(status, t, {{"Content-Type", "application/json"}}); }
  static nt::Reply xml(const std::string& t) {
    return nt::respond(200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + t, {{"Content-Type", "application/xml"}});
  }
  nt::Reply recusar(const std::string& motivo) {
    pedidos_.back().recusa = motivo;
    return xml("<retorno><message>" + pd::escapeXml(motivo) + "</message></retorno>");
  }
  bool assinado(const std::string& corpo, std::string& saida) {
    static std::atomic<int> seq{0};
    const std::filesystem::path arq = std::filesystem::temp_directory_path() /
                                      ("orvane-softplan-" + std::to_string(::getpid()) + "-" + std::to_string(seq++) + ".xml");
    {
      std::ofstream o(arq, std::ios::binary);
      o << corpo;
    }
    const bool ok = nt::runProgram({"xmlsec1", "--verify", "--trusted-pem", autoridade_.string(), arq.string()}, &saida);
    std::filesystem::remove(arq);
    return ok;
  }
  struct Nota {
    std::string numero, codigo, rps, tomador, motivo;
    bool cancelada = false;
  };
  std::string nfpse(const Nota& n) const {
    return "<xmlNfpse><numeroSerie>" + n.numero + "</numeroSerie><codigoVerificacao>" + n.codigo +
           "</codigoVerificacao><dataEmissao>2024-03-05</dataEmissao>" +
           (n.cancelada ? "<dataCancelamento>2024-03-06</dataCancelamento><motivoCancelamento>" + pd::escapeXml(n.motivo) +
                              "</motivoCancelamento>"
                        : std::string()) +
           "<identificacao>" + n.rps + "</identificacao><identificacaoTomador>" + n.tomador +
           "</identificacaoTomador><valorTotalServicos>100.00</valorTotalServicos><valorISSQN>2.50</valorISSQN>"
           "<homologacao>true</homologacao><itensServico><itemServico><aliquota>0.0250</aliquota><codigoCNAE>6201501"
           "</codigoCNAE><descricaoCNAE>Desenvolvimento</descricaoCNAE><descricaoServico>Sistema</descricaoServico>"
           "</itemServico></itensServico></xmlNfpse>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    pedidos_.push_back({r.method, r.target, r.header("Content-Type").value_or(""), r.header("Authorization").value_or(""),
                        r.body, ""});
    const std::string raiz = "/softplan";
    if (r.target.rfind(raiz, 0) != 0) return nt::respond(404, "");
    const std::string rota = r.target.substr(raiz.size());
    if (rota.rfind("/autenticacao/oauth/token", 0) == 0) {
      if (tokenHtml) {
        tokenHtml = false;
        return nt::respond(200, "<html><body>Manutencao</body></html>", {{"Content-Type", "text/html"}});
      }
      if (rota.find('?') != std::string::npos) {
        pedidos_.back().recusa = "grant na URL";
        return json(400, "{\"error\":\"invalid_request\",\"error_description\":\"Grant na URL\"}");
      }
      if (r.method != "POST" || pedidos_.back().contentType.rfind("application/x-www-form-urlencoded", 0) != 0)
        return json(415, "{\"error\":\"invalid_request\",\"error_description\":\"Formulario esperado\"}");
      if (pedidos_.back().authorization != "Basic " + pd::base64Encode(cliente + ":" + segredo))
        return json(401, "{\"error\":\"unauthorized\",\"error_description\":\"Cliente invalido\"}");
      const std::string esperado = "grant_type=password&username=" + enc(usuario) + "&password=" + enc(senha) +
                                   "&client_id=" + enc(cliente) + "&client_secret=" + enc(segredo);
      if (r.body != esperado) return json(400, "{\"error\":\"invalid_grant\",\"error_description\":\"Bad credentials\"}");
      return json(200, "{\"access_token\":\"" + token + "\",\"token_type\":\"bearer\",\"expires_in\":3599}");
    }
    if (pedidos_.back().authorization != "Bearer " + token)
      return json(401, "{\"error\":\"invalid_token\",\"error_description\":\"Token invalido\"}");
    if (r.method == "POST") {
      if (pedidos_.back().contentType.rfind("application/xml", 0) != 0) return recusar("XML esperado");
      std::string saida;
      if (!assinado(r.body, saida)) return recusar("Assinatura invalida: " + saida);
      pd::XmlDocument d = pd::XmlDocument::parseUntrusted(r.body);
      pd::XmlElement e = d.root();
      if (rota == "/processamento/notas/processa" && e.name() == "xmlProcessamentoNfpse") {
        if (spsTexto(e, "numeroAEDF").size() < 6) return recusar("AEDF invalido");
        if (!livro_.nfseDoRps(spsTexto(e, "numeroAEDF"), "", spsTexto(e, "identificacao")).empty())
          return recusar("Identificacao " + spsTexto(e, "identificacao") + " ja utilizada");
        Nota n{std::to_string(++numero_), "CV" + std::to_string(numero_), spsTexto(e, "identificacao"),
               spsTexto(e, "identificacaoTomador"), ""};
        livro_.registrar(spsTexto(e, "numeroAEDF"), "", n.rps, n.numero);
        notas_[n.numero] = n;
        return xml(nfpse(n));
      }
      if (rota == "/processamento/notas/processa-substituta" && e.name() == "xmlProcessamentoNfpseSubstituta") {
        auto it = notas_.find(spsTexto(e, "nuNotaFiscal"));
        if (it == notas_.end()) return recusar("Nota substituida inexistente");
        it->second.cancelada = true;
        it->second.motivo = "Substituida";
        Nota n{std::to_string(++numero_), "CV" + std::to_string(numero_), spsTexto(e, "identificacao"), it->second.tomador, ""};
        notas_[n.numero] = n;
        return xml(nfpse(n));
      }
      if (rota == "/cancelamento/notas/cancela" && e.name() == "xmlCancelamentoNfpse") {
        auto it = notas_.find(spsTexto(e, "nuNotaFiscal"));
        if (it == notas_.end() || it->second.codigo != spsTexto(e, "codigoVerificacao")) return recusar("Nota nao encontrada");
        it->second.cancelada = true;
        it->second.motivo = spsTexto(e, "motivoCancelamento");
        return xml("<xmlNfpse><identificacao>" + it->first + "</identificacao><dataCancelamento>2024-03-06"
                   "</dataCancelamento><motivoCancelamento>" + pd::escapeXml(it->second.motivo) +
                   "</motivoCancelamento></xmlNfpse>");
      }
      return recusar("Rota ou documento desconhecido");
    }
    auto partes = [&](const std::string& prefixo) { return rota.substr(prefixo.size()); };
    auto notaJson = [&](const Nota& n) {
      return "{\"notas\":[{\"id\":" + n.numero + ",\"numero\":\"" + n.numero + "\",\"cdVerificacao\":\"" + n.codigo +
             "\",\"dataEmissao\":\"2024-03-05T10:00:00\"" +
             (n.cancelada ? ",\"dataCancelamento\":\"2024-03-06T08:00:00\",\"motivoCancelamento\":\"" + n.motivo + "\"" : "") +
             "}]}";
    };
    if (rota.rfind("/consultas/notas/numero/", 0) == 0) {
      auto it = notas_.find(partes("/consultas/notas/numero/"));
      if (it == notas_.end()) return json(404, "{\"error\":\"not_found\",\"error_description\":\"Nota nao encontrada\"}");
      return json(200, notaJson(it->second));
    }
    if (rota.rfind("/consultas/notas/codigo/", 0) == 0) {
      const std::string resto = partes("/consultas/notas/codigo/");
      for (const auto& [num, n] : notas_)
        if (resto == n.codigo + "/" + im) return json(200, notaJson(n));
      return json(404, "{\"error\":\"not_found\",\"error_description\":\"Nota nao encontrada\"}");
    }
    if (rota.rfind("/consultas/notas/xml/", 0) == 0) {
      const std::string resto = partes("/consultas/notas/xml/");
      for (const auto& [num, n] : notas_)
        if (resto == num + "/" + im) return xml(nfpse(n));
      return json(404, "{\"error\":\"not_found\",\"error_description\":\"XML nao encontrado\"}");
    }
    return json(404, "{\"error\":\"not_found\",\"error_description\":\"Rota\"}");
  }

  static std::string enc(const std::string& v) {
    static const char* h = "0123456789ABCDEF";
    std::string r;
    for (unsigned char c : v)
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') r += static_cast<char>(c);
      else r += {'%', h[c >> 4], h[c & 15]};
    return r;
  }

  std::filesystem::path autoridade_;
  mutable std::mutex m_;
  std::vector<Pedido> pedidos_;
  std::map<std::string, Nota> notas_;
  municipal::Livro livro_;
  int numero_ = 900;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace softplanservico

using softplanservico::ServicoSoftPlan;

}  // namespace orvane::testkit
