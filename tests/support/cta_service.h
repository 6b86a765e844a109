#pragma once
// A local CTA NFS-e service: HTTPS on 127.0.0.1 (the test CA's identity) on a route that
// asks for no client certificate (it records whether one came). Every call must be a
// POST of a multipart/form-data body with one file part, framed exactly: a boundary
// "----=_Part_3_" and eight upper-case hexadecimal digits, quoted in the content type;
// the part's Content-Type (text/xml, charset Cp1252, its name), binary transfer and
// form-data disposition whose name and file name are the batch number's characters
// (or the NFS-e number's) with "-env-lot.xml" (or "-ped-can.xml"). The message is read
// as Windows-1252. The security key is computed again from the CNPJ, the access key it
// was told and the DataEmissao received. A batch number is taken once; each RPS becomes
// an NFS-e of its own number; a cancellation of one it issued is answered cancelled.
#include <cmath>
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

namespace orvane::testkit {

namespace ctaservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string ctsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoCTA {
 public:
  ServicoCTA() {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = pki.caCert;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/wsnfse/"); }

  std::string cnpj = "11222333000181";
  std::string chave = "ABC123";
  std::string producao = "2";
  // The next answer is this plain text, once.
  std::string textoPuro;

  std::vector<std::string> recusas() const {
    std::lock_guard<std::mutex> l(m_);
    return recusas_;
  }
  std::vector<std::string> mensagens() const {
    std::lock_guard<std::mutex> l(m_);
    return mensagens_;
  }
  std::vector<std::string> partes() const {
    std::lock_guard<std::mutex> l(m_);
    return partes_;
  }
  int certificadosRecebidos() const {
    std::lock_guard<std::mutex> l(m_);
    return certificados_;
  }

 private:
  static nt::Reply xml(const std::string& corpo) { return nt::respond(200, corpo, {{"Content-Type", "text/xml"}}); }
  nt::Reply recusar(const std::string& motivo) {
    recusas_.push_back(motivo);
    return xml("<RetornoLote><Informacoes><Rps><NumeroRPS>0</NumeroRPS><EstadoDoRPS>Rejeitado</EstadoDoRPS>"
               "<ListadeErros>" + motivo + "</ListadeErros></Rps></Informacoes></RetornoLote>");
  }

  static bool hexa8(const std::string& s) {
    if (s.size() != 8) return false;
    for (char c : s)
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
  }
  static std::string nomeParte(const std::string& s) {
    std::string r;
    for (char c : s)
      if (std::string_view(" (),-./").find(c) == std::string_view::npos) r += c;
    return r;
  }
  std::string chaveEsperada(const std::string& dataHora, bool lote) const {
    const std::string b = core::utf8ToCp1252(cnpj + chave + dataHora);
    return lote ? pd::base64Encode(pd::hexLower(pd::sha256(b))) : pd::base64Encode(pd::sha1(b));
  }

  // The one file part of the form; empty when the framing is not the form's.
  std::string parte(const nt::ReceivedRequest& r, std::string& nome, std::string& erro) {
    const std::string tipo = r.header("Content-Type").value_or("");
    const std::string pre = "multipart/form-data; boundary=\"";
    if (tipo.rfind(pre, 0) != 0 || tipo.back() != '"') return erro = "Content-Type " + tipo, std::string();
    const std::string b = tipo.substr(pre.size(), tipo.size() - pre.size() - 1);
    if (b.rfind("----=_Part_3_", 0) != 0 || !hexa8(b.substr(13))) return erro = "boundary " + b, std::string();
    const std::string& c = r.body;
    const std::string ini = "--" + b + "\r\nContent-Type: text/xml; charset=Cp1252; name=";
    if (c.rfind(ini, 0) != 0) return erro = "cabeçalho da parte", std::string();
    const std::size_t fimNome = c.find("\r\n", ini.size());
    nome = c.substr(ini.size(), fimNome - ini.size());
    const std::string cab = "\r\nContent-Transfer-Encoding: binary\r\nContent-Disposition: form-data; name=\"" + nome +
                            "\"; filename=\"" + nome + "\"\r\n\r\n";
    if (c.compare(fimNome, cab.size(), cab) != 0) return erro = "disposição da parte", std::string();
    const std::string fim = "\r\n--" + b + "--\r\n";
    if (c.size() < fimNome + cab.size() + fim.size() || c.compare(c.size() - fim.size(), fim.size(), fim) != 0)
      return erro = "fim do formulário", std::string();
    return c.substr(fimNome + cab.size(), c.size() - fim.size() - fimNome - cab.size());
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (!r.clientCertificate.empty()) ++certificados_;
    if (!textoPuro.empty()) {
      const std::string t = textoPuro;
      textoPuro.clear();
      return nt::respond(200, t, {{"Content-Type", "text/plain"}});
    }
    if (r.method != "POST" || r.target != "/wsnfse/") return recusar("método ou caminho " + r.method + " " + r.target);
    std::string nome, erro;
    const std::string bytes = parte(r, nome, erro);
    if (!erro.empty()) return recusar(erro);
    partes_.push_back(nome);
    const std::string msg = core::cp1252ToUtf8(bytes);
    mensagens_.push_back(msg);
    pd::XmlDocument d;
    try {
      d = pd::XmlDocument::parseUntrusted(msg);
    } catch (const std::exception&) {
      return recusar("XML mal formado");
    }
    pd::XmlElement raiz = d.root();
    if (!raiz) return recusar("XML vazio");
    pd::XmlElement p = raiz.child("Prestador");
    const std::string dh = ctsTexto(p, "DataEmissao");
    if (dh.size() != 19 || dh[4] != '-' || dh[10] != 'T') return recusar("DataEmissao " + dh);
    if (ctsTexto(p, "Cnpj") != cnpj) return recusar("Cnpj");
    if (ctsTexto(raiz, "Producao") != producao) return recusar("Producao");
    if (raiz.name() == "RpsNfse") {
      if (ctsTexto(raiz, "ChaveSeguranca") != chaveEsperada(dh, true)) return recusar("Chave de segurança inválida");
      return lote(raiz, nome);
    }
    if (raiz.name() == "CancelaNfse") {
      if (ctsTexto(raiz, "ChaveSeguranca") != chaveEsperada(dh, false)) return recusar("Chave de segurança inválida");
      return cancelar(raiz, nome);
    }
    return recusar("documento " + raiz.name());
  }

  nt::Reply lote(pd::XmlElement raiz, const std::string& nome) {
    const std::string id = raiz.attribute("Id");
    if (raiz.attribute("versao") != "2.00") return recusar("versão");
    if (nome != nomeParte(id) + "-env-lot.xml") return recusar("nome da parte " + nome);
    if (id.empty() || lotes_.count(id)) return recusar("Lote " + id + " já recebido");
    pd::XmlElement lista = raiz.child("ListaRps");
    const std::vector<pd::XmlElement> rps = lista ? lista.children("Rps") : std::vector<pd::XmlElement>();
    if (rps.empty()) return recusar("Lista de RPS vazia");
    std::string corpo;
    for (pd::XmlElement r : rps) {
      double soma = 0;
      for (int n = 1; n <= 5; ++n) {
        pd::XmlElement s = r.child("Servico" + std::to_string(n));
        if (!s) return recusar("Servico" + std::to_string(n));
        soma += std::atof(ctsTexto(s, "ValorTotalDoItem").c_str());
      }
      if (std::fabs(std::atof(ctsTexto(r.child("Valores"), "ValorTotalDosServicos").c_str()) - soma) > 0.005)
        return recusar("ValorTotalDosServicos difere das linhas");
      const std::string numero = std::to_string(++numero_);
      const std::string rpsNumero = ctsTexto(r.child("IdentificacaoRps"), "Numero");
      corpo += "<Nfse><IdentificacaoRps><Numero>" + rpsNumero + "</Numero></IdentificacaoRps><NumeroNFSe>" + numero +
               "</NumeroNFSe><DataEmissaoNFSe>15/03/2024</DataEmissaoNFSe><LinkNFSe>https://nfse.teste/ver?n=" +
               numero + "&amp;c=CV" + numero + "</LinkNFSe><CodigoVerificacao>CV" + numero +
               "</CodigoVerificacao><ValorTotalDosServicos>" + ctsTexto(r.child("Valores"), "ValorTotalDosServicos") +
               "</ValorTotalDosServicos></Nfse>";
      notas_.insert(numero);
    }
    lotes_.insert(id);
    return xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<RetornoLote>\r\n  <Informacoes>" + corpo +
               "</Informacoes>\r\n</RetornoLote>");
  }

  nt::Reply cancelar(pd::XmlElement raiz, const std::string& nome) {
    pd::XmlElement id = raiz.child("Nfse") ? raiz.child("Nfse").child("IdentificacaoNfse") : pd::XmlElement();
    const std::string numero = ctsTexto(id, "Numero");
    if (nome != nomeParte(numero) + "-ped-can.xml") return recusar("nome da parte " + nome);
    if (raiz.attribute("Id") != numero) return recusar("Id");
    if (ctsTexto(id, "Justificativa").empty()) return recusar("Justificativa");
    if (!notas_.count(numero)) return recusar("NFS-e " + numero + " não encontrada");
    notas_.erase(numero);
    return xml("<GerarNfseResposta><numero_nfse>" + numero + "</numero_nfse><serie_nfse>1</serie_nfse>"
               "<data_nfse>05/06/2024</data_nfse><hora_nfse>10:20:30</hora_nfse><situacao_codigo_nfse>2"
               "</situacao_codigo_nfse><situacao_descricao_nfse>Cancelada</situacao_descricao_nfse><link_nfse>"
               "https://nfse.teste/ver?n=" + numero + "&amp;s=c</link_nfse><cod_verificador_autenticidade>CV" +
               numero + "</cod_verificador_autenticidade></GerarNfseResposta>");
  }

  mutable std::mutex m_;
  std::vector<std::string> recusas_, mensagens_, partes_;
  std::set<std::string> lotes_, notas_;
  int certificados_ = 0;
  int numero_ = 100;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace ctaservico

using ctaservico::ServicoCTA;

}  // namespace orvane::testkit
