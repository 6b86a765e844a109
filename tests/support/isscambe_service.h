#pragma once
// A local ISSCambe service: HTTPS on 127.0.0.1 whose route asks for a client certificate
// without requiring one and records whether one came (the family sends none). Every
// call is a SOAP 1.1 POST of "text/xml" with an empty SOAPAction whose Header holds
// "auth:authentication" (the security namespace of its host) with the user, password
// and CNPJ it was told, and whose body is "GeracaoNFSeRequest" or "ConsultarNFSeRequest"
// in the schema namespace of its host. A "declaracaoPrestacaoServico" becomes an NFS-e
// mirror, kept in the municipal ledger of its state folder under the provider's CMC (a
// restart on that folder forgets nothing); an RPS (series and number) sent again is
// answered with the mirror it first gave, never a second NFS-e (the family has no query
// by RPS). The query answers every mirror of the CMC in its number or date range, the
// kit's "not found" for none. Refusals are "MensagemRetorno" items of
// "ListaMensagemRetorno". The family sends no certificate: none is judged.
#include <atomic>
#include <cstdio>
#include <cstdlib>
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

namespace isscambeservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline pd::XmlElement cbsFilho(pd::XmlElement e, std::string_view nome) {
  if (!e) return {};
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}
inline std::string cbsTexto(pd::XmlElement e, std::string_view nome) {
  pd::XmlElement c = cbsFilho(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}

class ServicoISSCambe {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoISSCambe(std::filesystem::path estado = {}) : juiz_({}, std::move(estado), 121) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = pki.caCert;
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/nfse-ws/services/NFSeService"); }
  std::string origem() const { return server_->url(""); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  std::vector<nt::ReceivedRequest> pedidos() const { return server_->requests(); }
  // The host the namespaces name ("https://127.0.0.1:<port>"): the layout fixes them on
  // the municipality's own host, whatever address a request was sent to.
  std::string host() const {
    std::string u = server_->url("/");
    return u.substr(0, u.size() - 1);
  }
  std::string usuario = "cambe.user", senha = "p<w>&d", cnpj = "12345678000195";
  // The mirrors' print link with its "&" as the city's portal sometimes writes it: raw.
  std::atomic<bool> linkCru{false};

  struct Chamada {
    std::string acao, corpo;
    bool comAcao = false, certificado = false;
  };
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  // The mirror of that NFS-e number written with a month of competence that is no month.
  void danificarMes(const std::string& numero) {
    std::lock_guard<std::mutex> l(m_);
    mesDanificado_ = numero;
  }
  // Marks a note cancelled (the city cancels on its own portal).
  void cancelar(const std::string& numero) {
    std::lock_guard<std::mutex> l(m_);
    juiz_.livro().cancelar({}, numero);
  }

 private:
  static nt::Reply soap(const std::string& conteudo) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" + conteudo +
                           "</soap:Body></soap:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static std::string mensagem(const std::string& codigo, const std::string& texto) {
    return "<ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + pd::escapeXml(texto) +
           "</Mensagem><Correcao>Verifique</Correcao></MensagemRetorno></ListaMensagemRetorno>";
  }

  // What a mirror shows of the declaration, kept with the NFS-e ('\x1f' between).
  struct Nota {
    std::string numero, tomador, tipo, descricao, aliquota, valor;
    std::string data = "2024-03-05";
    bool cancelada = false;
    std::string guardar() const { return tomador + '\x1f' + tipo + '\x1f' + descricao + '\x1f' + aliquota + '\x1f' + valor; }
    static Nota de(const municipal::NotaEmitida& e) {
      Nota n;
      n.numero = e.numero;
      n.cancelada = e.cancelada;
      std::vector<std::string> c(1);
      for (char ch : e.documento) {
        if (ch == '\x1f')
          c.emplace_back();
        else
          c.back().push_back(ch);
      }
      c.resize(5);
      n.tomador = c[0], n.tipo = c[1], n.descricao = c[2], n.aliquota = c[3], n.valor = c[4];
      return n;
    }
  };

  std::string espelho(const Nota& n) const {
    return "<DadosNFSe><EspelhoXML><NFSe><identificacaoNFSe><numero>" + n.numero + "</numero><codigoVerificacao>CB" +
           n.numero + "</codigoVerificacao><linkImpressao>https://cambe.teste/nfse?n=" + n.numero +
           (linkCru ? "&" : "&amp;") + "c=CB</linkImpressao><dataEmissao>" + n.data + "T10:30:00</dataEmissao><anoCompetencia>2024" +
           "</anoCompetencia><mesCompetencia>" + (n.numero == mesDanificado_ ? "marco" : "3") + "</mesCompetencia><statusNFSe>" +
           (n.cancelada ? "CANCELADA" : "NORMAL") +
           "</statusNFSe></identificacaoNFSe><dadosNFSe><dadosPrestador><prestadorCMC>4321</prestadorCMC>"
           "<prestadorCNPJ>" + cnpj + "</prestadorCNPJ><prestadorRazaoSocial>Prestador Cambé</prestadorRazaoSocial>"
           "<prestadorMunicipio>4103701</prestadorMunicipio></dadosPrestador><dadosTomador><tipoTomador>" + n.tipo +
           "</tipoTomador><tomadorCPFCNPJ>" + n.tomador + "</tomadorCPFCNPJ></dadosTomador></dadosNFSe><demaisDados>"
           "<optanteSimplesNacional>false</optanteSimplesNacional><servicoISS>0107</servicoISS><servicoDiscriminacao>" +
           pd::escapeXml(n.descricao) + "</servicoDiscriminacao><servicoValor>" + n.valor +
           "</servicoValor><valorBaseCalculo>" + n.valor + "</valorBaseCalculo><aliquota>" + n.aliquota +
           "</aliquota><valorISS>5.00</valorISS><valorLiquidoNFSe>" + n.valor +
           "</valorLiquidoNFSe><ISSDevido>1</ISSDevido></demaisDados></NFSe></EspelhoXML></DadosNFSe>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    const auto acao = r.header("SOAPAction");
    chamadas_.push_back({acao.value_or(""), r.body, acao.has_value(), !r.clientCertificate.empty()});
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return nt::respond(415, "text/xml");
    if (!acao || (*acao != "" && *acao != "\"\"")) return nt::respond(400, "SOAPAction");
    if (const std::string ilegivel = municipal::corpoIlegivel(r.body); !ilegivel.empty())
      return municipal::falhaSoap(false, "Requisição inválida: " + ilegivel);
    pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
    pd::XmlElement cab = cbsFilho(cbsFilho(env.root(), "Header"), "authentication");
    if (!cab || cab.namespaceUri() != host() + "/nfse-ws/security") return soap("<NFSeResponse>" + mensagem("E1", "Cabeçalho ausente") + "</NFSeResponse>");
    if (cbsTexto(cab, "username") != usuario || cbsTexto(cab, "password") != senha || cbsTexto(cab, "CNPJ") != cnpj)
      return soap("<NFSeResponse>" + mensagem("E2", "Usuário ou senha inválidos") + "</NFSeResponse>");
    pd::XmlElement op = cbsFilho(env.root(), "Body").firstChild();
    if (!op || op.namespaceUri() != host() + "/nfse-ws/xmlschema/v1_0") return soap("<NFSeResponse>" + mensagem("E3", "Namespace") + "</NFSeResponse>");
    if (op.name() == "GeracaoNFSeRequest") return gerar(cbsFilho(op, "declaracaoPrestacaoServico"));
    if (op.name() == "ConsultarNFSeRequest") return consultar(op);
    return soap("<NFSeResponse>" + mensagem("E9", "Operação desconhecida") + "</NFSeResponse>");
  }

  nt::Reply gerar(pd::XmlElement d) {
    const std::string resposta = "GeracaoNFSeResponse";
    if (!d) return soap("<" + resposta + ">" + mensagem("E4", "declaracaoPrestacaoServico ausente") + "</" + resposta + ">");
    pd::XmlElement dem = cbsFilho(d, "demaisDados");
    const std::string valor = cbsTexto(dem, "servicoValor");
    if (valor.find('.') == std::string::npos)
      return soap("<" + resposta + ">" + mensagem("E5", "servicoValor com ponto") + "</" + resposta + ">");
    if (cbsTexto(cbsFilho(d, "dadosPrestador"), "prestadorCMC").empty())
      return soap("<" + resposta + ">" + mensagem("E6", "CMC do prestador não informado") + "</" + resposta + ">");
    // An RPS (series and number) of the provider already mirrored is answered with its NFS-e.
    const std::string cmc = cbsTexto(cbsFilho(d, "dadosPrestador"), "prestadorCMC");
    const std::string serie = cbsTexto(cbsFilho(d, "RPS"), "RPSSerie"), rps = cbsTexto(cbsFilho(d, "RPS"), "RPSNumero");
    if (const auto ja = rps.empty() ? std::nullopt : juiz_.livro().doRps(cmc, serie, rps))
      return soap("<" + resposta + "><ListaDadosNFSeInfo>" + espelho(Nota::de(*ja)) + "</ListaDadosNFSeInfo></" + resposta + ">");
    Nota n;
    n.tomador = cbsTexto(cbsFilho(d, "dadosTomador"), "tomadorCPFCNPJ");
    n.tipo = cbsTexto(cbsFilho(d, "dadosTomador"), "tipoTomador");
    n.descricao = cbsTexto(dem, "servicoDiscriminacao");
    // The city keeps the rate as a fraction: 5.0000 (per cent) is answered 0.0500.
    char fr[32];
    std::snprintf(fr, sizeof fr, "%.4f", std::atof(cbsTexto(dem, "aliquota").c_str()) / 100.0);
    n.aliquota = fr;
    n.valor = valor;
    n.numero = juiz_.livro().emitir(cmc, serie, rps).numero;
    juiz_.livro().guardarDocumento(n.numero, n.guardar());
    return soap("<" + resposta + "><ListaDadosNFSeInfo>" + espelho(n) + "</ListaDadosNFSeInfo></" + resposta + ">");
  }

  nt::Reply consultar(pd::XmlElement op) {
    const std::string resposta = "ConsultarNFSeResponse";
    if (cbsTexto(op, "servicosTomados") != "2" || cbsTexto(cbsFilho(op, "dadosPrestador"), "prestadorCMC").empty())
      return soap("<" + resposta + ">" + mensagem("E7", "Consulta mal formada") + "</" + resposta + ">");
    pd::XmlElement fn = cbsFilho(op, "faixaNumero"), fd = cbsFilho(op, "faixaData");
    const std::string cmc = cbsTexto(cbsFilho(op, "dadosPrestador"), "prestadorCMC");
    std::string lista;
    for (const municipal::NotaEmitida& e : juiz_.livro().todas()) {
      if (e.prestador != cmc) continue;
      const Nota n = Nota::de(e);
      const long long num = std::atoll(n.numero.c_str());
      bool entra = !fn && !fd;
      if (fn) entra = num >= std::atoll(cbsTexto(fn, "numeroInicial").c_str()) &&
                      num <= std::atoll(cbsTexto(fn, "numeroFinal").c_str());
      if (fd) entra = n.data >= cbsTexto(fd, "dataInicial") && n.data <= cbsTexto(fd, "dataFinal");
      if (entra) lista += espelho(n);
    }
    if (lista.empty()) {
      const municipal::Recusa x = juiz_.naoEncontrada("NFS-e da consulta");
      return soap("<" + resposta + ">" + mensagem(x.codigo, x.mensagem) + "</" + resposta + ">");
    }
    return soap("<" + resposta + "><ListaDadosNFSeInfo>" + lista + "</ListaDadosNFSeInfo></" + resposta + ">");
  }

  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::string mesDanificado_;
  // The ledger of what it issued, under the provider's CMC (the kit's codes).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace isscambeservico

using isscambeservico::ServicoISSCambe;

}  // namespace orvane::testkit
