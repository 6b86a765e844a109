#pragma once
// A local SigISS service (1.00, 1.01 or 1.03): HTTPS on 127.0.0.1 whose route asks for
// a client certificate but goes on without one, and records whether one came (the
// family sends none). Every call is a SOAP 1.1 POST of "text/xml" whose SOAPAction is
// "urn:sigiss_ws#" + the operation of its body element, the envelope declaring the
// "urn" prefix; the issuer's password must be the one told. What it issued lives in the
// municipal ledger of its state folder under that account (a restart on that folder
// forgets nothing): a "GerarNota" is issued once per RPS number (amounts with a comma),
// the query by number answers the account's "DadosNota" (1.03: the mirror) or not found,
// the cancellation marks the account's note, once. The layout numbers none of these
// refusals: the kit's codes. Answers carry the SOAP encoding's attributes and
// "DescricaoErros" items as the city writes them.
#include <atomic>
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

namespace sigissservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string sgsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? core::trimControl(c.text()) : std::string();
}

class ServicoSigISS {
 public:
  // `estado`: the state folder of its ledger (empty: a new one).
  ServicoSigISS(std::filesystem::path autoridade, int versao, std::filesystem::path estado = {})
      : versao_(versao), juiz_({}, std::move(estado), 41) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = std::move(autoridade);
    tls.clientCertOptional = true;
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url() const { return server_->url("/ws/sigiss_ws.php"); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }
  std::string senha = "s3cr3t0";
  // The print link with its ampersand bare, as the city sometimes writes it.
  std::atomic<bool> linkCru{false};

  struct Chamada {
    std::string acao, corpo;
    bool certificado = false;
  };
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }

 private:
  static nt::Reply soap(const std::string& op, const std::string& conteudo) {
    return nt::respond(200,
                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                       "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:tns=\"urn:sigiss_ws\"><SOAP-ENV:Body><ns1:" + op +
                           "Response xmlns:ns1=\"urn:sigiss_ws\">" + conteudo + "</ns1:" + op +
                           "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static std::string item(const std::string& id, const std::string& processo, const std::string& erro) {
    return "<item xsi:type=\"tns:tcEstruturaDescricaoErros\"><id xsi:type=\"xsd:string\">" + id +
           "</id><DescricaoProcesso xsi:type=\"xsd:string\">" + processo +
           "</DescricaoProcesso><DescricaoErro xsi:type=\"xsd:string\">" + erro + "</DescricaoErro></item>";
  }
  static std::string erros(const std::string& itens) {
    return "<DescricaoErros xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"tns:tcEstruturaDescricaoErros[1]\">" + itens +
           "</DescricaoErros>";
  }
  std::string retorno(const std::string& resultado, const std::string& nota, const std::string& aut) const {
    return "<RetornoNota xsi:type=\"tns:tcRetornoNota\"><Resultado xsi:type=\"xsd:int\">" + resultado +
           "</Resultado><Nota xsi:type=\"xsd:int\">" + nota + "</Nota><autenticidade xsi:type=\"xsd:string\">" + aut +
           "</autenticidade><LinkImpressao xsi:type=\"xsd:string\">https://sigiss.teste/nota?n=" + nota + (linkCru ? "&" : "&amp;") + "a=" + aut +
           "</LinkImpressao></RetornoNota>";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    Chamada ch{r.header("SOAPAction").value_or(""), r.body, !r.clientCertificate.empty()};
    chamadas_.push_back(ch);
    if (r.method != "POST" || r.header("Content-Type").value_or("").rfind("text/xml", 0) != 0)
      return nt::respond(415, "text/xml");
    if (r.body.find("xmlns:urn=\"urn:sigiss_ws\"") == std::string::npos) return nt::respond(400, "urn");
    if (const std::string ilegivel = municipal::corpoIlegivel(r.body); !ilegivel.empty())
      return municipal::falhaSoap(false, "Requisição inválida: " + ilegivel);
    pd::XmlDocument env = pd::XmlDocument::parseUntrusted(r.body);
    pd::XmlElement op = env.root().child("Body").firstChild();
    std::string nome = op.name();
    if (nome.find(':') != std::string::npos) nome = nome.substr(nome.find(':') + 1);
    std::string acao = ch.acao;
    if (acao.size() > 1 && acao.front() == '"') acao = acao.substr(1, acao.size() - 2);
    if (acao != "urn:sigiss_ws#" + nome) return soap(nome, erros(item("E1", "Acao " + acao, "SOAPAction invalida")));
    if (nome == "GerarNota") return gerar(op.child("DescricaoRps"));
    if (nome == "ConsultarNotaPrestador") return consultar(op.child("DadosPrestador"), sgsTexto(op, "Nota"));
    if (nome == "ConsultarNfseServicoPrestado") {
      pd::XmlElement e = op.child("ConsultarNfseServicoPrestadoEnvio");
      return consultar(e, sgsTexto(e, "numero_nfse"));
    }
    if (nome == "CancelarNota") return cancelar(op);
    return soap(nome, erros(item("E9", "Operacao", "desconhecida")));
  }

  nt::Reply gerar(pd::XmlElement d) {
    if (sgsTexto(d, "senha") != senha) return soap("GerarNota", retorno("0", "", "") + erros(item("E2", "Senha", "Senha invalida")));
    if (sgsTexto(d, "valor").find(',') == std::string::npos)
      return soap("GerarNota", retorno("0", "", "") + erros(item("E3", "Valor", "Decimal com virgula")));
    const std::string rps = sgsTexto(d, "rps_num");
    municipal::LivroMunicipal& livro = juiz_.livro();
    if (!rps.empty() && livro.doRps(conta(), "", rps))
      return soap("GerarNota", retorno("0", "", "") +
                                   erros(item(juiz_.codigos().rpsRepetido, "RPS " + rps + " ja convertido", "Erro")));
    const std::string numero = livro.emitir(conta(), "", rps).numero;
    livro.guardarDocumento(numero, sgsTexto(d, "descricaoNF"));
    return soap("GerarNota", retorno("1", numero, "AUT" + numero) + erros(item("A12", "Nota gerada com sucesso", "Sem erros")));
  }

  nt::Reply consultar(pd::XmlElement prestador, const std::string& numero) {
    const std::string op = versao_ == 103 ? "ConsultarNfseServicoPrestado" : "ConsultarNotaPrestador";
    if (sgsTexto(prestador, "senha") != senha) return soap(op, erros(item("E2", "Senha", "Senha invalida")));
    const auto emitida = juiz_.livro().daNfse(conta(), numero);
    if (!emitida) return soap(op, erros(item(juiz_.codigos().naoEncontrada, "Nota " + numero + " inexistente", "Erro")));
    const struct {
      std::string rps, descricao;
      bool cancelada;
    } n{emitida->rps, emitida->documento, emitida->cancelada};
    if (versao_ == 103)
      return soap(op, "<RetornoNota><EspelhoNfse><Nfse><IdentificacaoNfse><Numero>" + numero +
                          "</Numero><CodigoVerificacao>AUT" + numero + "</CodigoVerificacao><DataEmissao>2024-03-05"
                          "</DataEmissao><StatusNfse>" + (n.cancelada ? "2" : "1") +
                          "</StatusNfse></IdentificacaoNfse><DadosNfse><RpsNumero>" + n.rps +
                          "</RpsNumero><Discriminacao>" + pd::escapeXml(n.descricao) +
                          "</Discriminacao></DadosNfse></Nfse></EspelhoNfse></RetornoNota>" +
                          erros(item("A1", "", "Sem erros")));
    return soap(op, "<DadosNota xsi:type=\"tns:tcDadosNota\"><nota>" + numero + "</nota><autenticidade>AUT" + numero +
                        "</autenticidade><num_rps>" + n.rps + "</num_rps><StatusNFe>" + (n.cancelada ? "Cancelada" : "Ativa") +
                        "</StatusNFe><servico>0105</servico><valor>1500,00</valor><descricao>" + pd::escapeXml(n.descricao) +
                        "</descricao><dt_conversao>20240305103000</dt_conversao><ISSRetido>NAO</ISSRetido>"
                        "<LinkImpressao>https://sigiss.teste/nota?n=" + numero + "&amp;a=1</LinkImpressao></DadosNota>" +
                        erros(item("", "", "Sem erros")));
  }

  nt::Reply cancelar(pd::XmlElement op) {
    pd::XmlElement p = op.child(versao_ == 101 ? "DadosPrestador" : versao_ == 103 ? "DescricaoCancelaNota" : "DadosCancelaNota");
    pd::XmlElement d = op.child(versao_ == 100 ? "DadosCancelaNota" : "DescricaoCancelaNota");
    if (sgsTexto(p, "senha") != senha) return soap("CancelarNota", erros(item("E2", "Senha", "Senha invalida")));
    const std::string numero = sgsTexto(d, "nota");
    if (const municipal::Recusa x = juiz_.cancelar(conta(), numero))
      return soap("CancelarNota", retorno("0", "", "") + erros(item(x.codigo, pd::escapeXml(x.mensagem), "Erro")));
    return soap("CancelarNota", retorno("1", numero, "AUT" + numero) + erros(item("", "", "Sem erros")));
  }

  // The account whose password the request carries owns what it issues.
  std::string conta() const { return "C" + std::to_string(std::hash<std::string>{}(senha)); }
  int versao_;
  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  // The ledger of what it issued (the note's description kept with it).
  municipal::JuizMunicipal juiz_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace sigissservico

using sigissservico::ServicoSigISS;

}  // namespace orvane::testkit
