#pragma once
// A local Siappa NFS-e service: HTTPS on 127.0.0.1 that requires a client certificate of
// the given CA. Each call is SOAP 1.1 with an empty SOAPAction and the body element
// "<operation>.Execute" of the namespace "issqnwebev3v2" holding the flat record; it
// checks the registration sequence, the password, the execution option it was told and,
// but for the token request, the token it handed out; then the record's required fields
// and the connection's certificate against the provider's CNPJ. Each emission is an
// NFS-e of the municipal kit's ledger (the record names no RPS); the query and the
// cancellation find the provider's NFS-e by number and validation code, the query
// telling a cancelled one, a second cancellation refused. It answers the flat "_out_"
// records.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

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

  // `estado`: the folder of the ledger of another instance, to restart it (empty: a new one).
  explicit ServicoSiappa(std::filesystem::path autoridade, std::filesystem::path estado = {})
      : juiz_(municipal::CodigosFamilia{}, std::move(estado), 4321) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = std::move(autoridade);
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url(const std::string& op) const { return server_->url("/siappa/" + op); }

  std::string usuario = "77", senha = "S-9", token = "TK-1", opcao = "D";
  // The next emission answer carries no emission record, once.
  bool semRegistro = false;

  struct Chamada {
    std::string operacao, mensagem;
  };
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  // The NFS-e issued, in number order; the folder of the ledger.
  std::vector<municipal::NotaEmitida> notas() const {
    std::lock_guard<std::mutex> l(m_);
    return juiz_.livro().todas();
  }
  std::filesystem::path estado() const { return juiz_.estado(); }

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

  // "AAAA-MM-DDTHH:MM:SS" as the service writes it, "DD/MM/AAAA HH:MM:SS".
  static std::string dataHora(const std::string& d) {
    return d.size() < 19 ? d : d.substr(8, 2) + "/" + d.substr(5, 2) + "/" + d.substr(0, 4) + " " + d.substr(11, 8);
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
      if (const municipal::Recusa c = juiz_.certificados(spsTexto(op, "Ws_000_in_prest_cnpj"), {}, r.clientCertificate))
        return responder(nome, "<Ws_000_out_token/><Ws_000_out_codigo_retorno>" + c.codigo +
                                   "</Ws_000_out_codigo_retorno><Ws_000_out_msg_retorno>" + pd::escapeXml(c.mensagem) +
                                   "</Ws_000_out_msg_retorno>");
      return responder(nome, "<Ws_000_out_token>" + token + "</Ws_000_out_token><Ws_000_out_data_expiracao>10/03/2024 "
                                                            "18:30</Ws_000_out_data_expiracao>");
    }
    pd::XmlElement rec = op.firstChild();
    const std::string p = nome == "ws_gera_nfse_token" ? "ws_001" : nome == "ws_cancela_nfse_token" ? "ws_002" : "ws_003";
    const std::string saida = nome == "ws_gera_nfse_token"    ? "Sdt_ws_001_out_gera_nfse_token"
                              : nome == "ws_cancela_nfse_token" ? "Sdt_ws_002_out_canc_nfse_token"
                                                                : "Sdt_ws_003_out_cons_nfse_token";
    if (nome != "ws_gera_nfse_token" && nome != "ws_cancela_nfse_token" && nome != "ws_consulta_nfse_token")
      return falha("Operacao " + nome);
    auto recusa = [&](const municipal::Recusa& x) { return responder(nome, registro(saida, p, "N", x.codigo, x.mensagem)); };
    if (spsTexto(rec, p + "_in_prest_insc_seq") != usuario || spsTexto(rec, p + "_in_prest_ws_senha") != senha ||
        spsTexto(rec, p + "_in_prest_ws_token") != token)
      return responder(nome, registro(saida, p, "N", "E10", "Token invalido"));
    if (spsTexto(rec, p + "_in_opcao_execucao") != opcao) return responder(nome, registro(saida, p, "N", "E11", "Opcao de execucao"));
    // The record's required fields (the family publishes no schema), then the
    // connection's certificate against the provider's CNPJ.
    const std::vector<std::string> obrigatorios =
        nome == "ws_gera_nfse_token"
            ? std::vector<std::string>{"ws_001_in_prest_cnpj", "ws_001_in_tom_cpf_cnpj", "ws_001_in_tom_nome_rso",
                                       "ws_001_in_nfse_cod_atividade", "ws_001_in_nfse_desc_detalhada",
                                       "ws_001_in_nfse_valor_bruto", "ws_001_in_nfse_local_retencao"}
            : std::vector<std::string>{p + "_in_prest_cnpj", p + "_in_nfse_ano", p + "_in_nfse_mes",
                                       p + "_in_nfse_numero", p + "_in_nfse_cod_validacao"};
    if (const municipal::Recusa c = juiz_.campos(rec, obrigatorios)) return recusa(c);
    const std::string cnpj = spsTexto(rec, p + "_in_prest_cnpj");
    if (const municipal::Recusa c = juiz_.certificados(cnpj, {}, r.clientCertificate)) return recusa(c);
    if (nome == "ws_gera_nfse_token") {
      if (semRegistro) {
        semRegistro = false;
        return responder(nome, "<Outro/>");
      }
      // The record names no RPS: each emission is an NFS-e of its own.
      const municipal::NotaEmitida n = juiz_.livro().emitir(cnpj, "", "");
      return responder(nome, registro(saida, p, "S", "000", "NFS-e gerada",
                                      "<ws_001_out_nfse_numero>" + n.numero + "</ws_001_out_nfse_numero>"
                                      "<ws_001_out_nfse_data_hora>" + dataHora(n.data) + "</ws_001_out_nfse_data_hora>"
                                      "<ws_001_out_nfse_cod_validacao>" + n.codigoVerificacao +
                                      "</ws_001_out_nfse_cod_validacao><ws_001_out_nfse_url_emissao>https://nfse.teste/"
                                      "v?n=" + n.numero + "</ws_001_out_nfse_url_emissao>"));
    }
    // The NFS-e asked for: the provider's, of that number and validation code.
    const std::string numero = spsTexto(rec, p + "_in_nfse_numero");
    const std::optional<municipal::NotaEmitida> n = juiz_.livro().daNfse(cnpj, numero);
    const bool dela = n && n->codigoVerificacao == spsTexto(rec, p + "_in_nfse_cod_validacao");
    if (nome == "ws_consulta_nfse_token") {
      if (!dela) return recusa(juiz_.naoEncontrada("NFS-e " + numero));
      return responder(nome, registro(saida, p, "S", "000",
                                      n->cancelada ? "A nfs-e de teste está cancelada" : "NFS-e localizada",
                                      "<ws_003_out_nfse_numero>" + n->numero +
                                          "</ws_003_out_nfse_numero><ws_003_out_nfse_data_hora>" + dataHora(n->data) +
                                          "</ws_003_out_nfse_data_hora><ws_003_out_nfse_cod_validacao>" +
                                          n->codigoVerificacao +
                                          "</ws_003_out_nfse_cod_validacao><ws_003_out_nfse_url_emissao>https://nfse.teste/"
                                          "v?n=" + n->numero + "&amp;amp;m=3</ws_003_out_nfse_url_emissao>"));
    }
    if (!dela) return recusa(juiz_.nfseDesconhecida(numero));
    if (const municipal::Recusa c = juiz_.cancelar(cnpj, numero)) return recusa(c);
    return responder(nome, registro(saida, p, "S", "000", "NFS-e cancelada"));
  }

  mutable std::mutex m_;
  municipal::JuizMunicipal juiz_;
  std::vector<Chamada> chamadas_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace siappaservico

using siappaservico::ServicoSiappa;

}  // namespace orvane::testkit
