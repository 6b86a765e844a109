#pragma once
// A local Siappa NFS-e service: HTTPS on 127.0.0.1 that requires a client certificate of
// the given CA. Each call is SOAP 1.1 with an empty SOAPAction and the body element
// "<operation>.Execute" of the namespace "issqnwebev3v2" holding the flat record; it
// checks the registration sequence, the password, the execution option it was told and,
// but for the token request, the token it handed out. It answers the flat
// "_out_" records: the token, the NFS-e number and link, the query and the cancellation.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testkit {

namespace siappaservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string spsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}

class ServicoSiappa {
 public:
  static constexpr const char* kNs = "issqnwebev3v2";

  explicit ServicoSiappa(std::filesystem::path autoridade) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = std::move(autoridade);
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url(const std::string& op) const { return server_->url("/siappa/" + op); }

  std::string usuario = "77", senha = "S-9", token = "TK-1", opcao = "D";
  // The message of the next query answers.
  std::string mensagemConsulta = "NFS-e localizada";
  // The next emission answer carries no emission record, once.
  bool semRegistro = false;

  struct Chamada {
    std::string operacao, mensagem;
  };
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }

 private:
  static nt::Reply responder(const std::string& op, const std::string& corpo) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<SOAP-ENV:Envelope "
                       "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>\r\n  <" +
                           op + ".ExecuteResponse xmlns=\"" + kNs + "\">\r\n    " + corpo + "\r\n  </" + op +
                           ".ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                       "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>" +
                           pd::escapeXml(texto) + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml"}});
  }
  static std::string registro(const std::string& nome, const std::string& prefixo, const std::string& status,
                              const std::string& codigo, const std::string& msg, const std::string& resto = {}) {
    return "<" + nome + "><" + prefixo + "_out_status_retorno>" + status + "</" + prefixo + "_out_status_retorno><" +
           prefixo + "_out_codigo_retorno>" + codigo + "</" + prefixo + "_out_codigo_retorno><" + prefixo +
           "_out_msg_retorno>" + pd::escapeXml(msg) + "</" + prefixo + "_out_msg_retorno>" + resto + "</" + nome + ">";
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (r.clientCertificate.empty()) return falha("Certificado do cliente ausente");
    const auto acao = r.header("SOAPAction");
    if (!acao || core::replaceAll(*acao, "\"", "") != "") return falha("SOAPAction vazia esperada");
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope mal formado: ") + e.what());
    }
    pd::XmlElement body = env.root() && env.root().name() == "Envelope" ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op || op.namespaceUri() != kNs) return falha("operacao esperada");
    std::string nome = op.name();
    if (nome.size() < 9 || nome.substr(nome.size() - 8) != ".Execute") return falha("Operacao " + nome);
    nome.resize(nome.size() - 8);
    std::string msg;
    for (pd::XmlElement c = op.firstChild(); c; c = c.nextSibling()) msg += c.outerXml();
    chamadas_.push_back({nome, msg});
    if (nome == "ws_gera_token") {
      if (spsTexto(op, "Ws_000_in_prest_insc_seq") != usuario || spsTexto(op, "Ws_000_in_prest_ws_senha") != senha ||
          spsTexto(op, "Ws_000_in_opc_execucao") != opcao)
        return responder(nome, "<Ws_000_out_token/><Ws_000_out_codigo_retorno>T01</Ws_000_out_codigo_retorno>"
                               "<Ws_000_out_msg_retorno>Acesso negado</Ws_000_out_msg_retorno>");
      return responder(nome, "<Ws_000_out_token>" + token + "</Ws_000_out_token><Ws_000_out_data_expiracao>10/03/2024 "
                                                            "18:30</Ws_000_out_data_expiracao>");
    }
    pd::XmlElement rec = op.firstChild();
    const std::string p = nome == "ws_gera_nfse_token" ? "ws_001" : nome == "ws_cancela_nfse_token" ? "ws_002" : "ws_003";
    const std::string saida = nome == "ws_gera_nfse_token"    ? "Sdt_ws_001_out_gera_nfse_token"
                              : nome == "ws_cancela_nfse_token" ? "Sdt_ws_002_out_canc_nfse_token"
                                                                : "Sdt_ws_003_out_cons_nfse_token";
    if (spsTexto(rec, p + "_in_prest_insc_seq") != usuario || spsTexto(rec, p + "_in_prest_ws_senha") != senha ||
        spsTexto(rec, p + "_in_prest_ws_token") != token)
      return responder(nome, registro(saida, p, "N", "E10", "Token invalido"));
    if (spsTexto(rec, p + "_in_opcao_execucao") != opcao) return responder(nome, registro(saida, p, "N", "E11", "Opcao de execucao"));
    if (nome == "ws_gera_nfse_token") {
      if (semRegistro) {
        semRegistro = false;
        return responder(nome, "<Outro/>");
      }
      return responder(nome, registro(saida, p, "S", "000", "NFS-e gerada",
                                      "<ws_001_out_nfse_numero>4321</ws_001_out_nfse_numero><ws_001_out_nfse_data_hora>"
                                      "10/03/2024 14:05:07</ws_001_out_nfse_data_hora><ws_001_out_nfse_cod_validacao>"
                                      "VAL-9</ws_001_out_nfse_cod_validacao><ws_001_out_nfse_url_emissao>https://nfse.teste/"
                                      "v?n=4321</ws_001_out_nfse_url_emissao>"));
    }
    if (nome == "ws_consulta_nfse_token")
      return responder(nome, registro(saida, p, "S", "000", mensagemConsulta,
                                      "<ws_003_out_nfse_numero>" + spsTexto(rec, "ws_003_in_nfse_numero") +
                                          "</ws_003_out_nfse_numero><ws_003_out_nfse_data_hora>10/03/2024 14:05:07"
                                          "</ws_003_out_nfse_data_hora><ws_003_out_nfse_cod_validacao>VAL-9"
                                          "</ws_003_out_nfse_cod_validacao><ws_003_out_nfse_url_emissao>https://nfse.teste/"
                                          "v?n=4321&amp;amp;m=3</ws_003_out_nfse_url_emissao>"));
    return responder(nome, registro(saida, p, "S", "000", "NFS-e cancelada"));
  }

  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace siappaservico

using siappaservico::ServicoSiappa;

}  // namespace orvane::testkit
