#pragma once
// A local ISSBarueri NFS-e service: HTTPS on 127.0.0.1 that requires a client
// certificate of the given CA. Each call is SOAP 1.2 whose content type carries the
// operation's action ("<ns>/<operation>"), the body "nfe:<operation>" with
// "nfe:VersaoSchema" 1 and the request in the CDATA of "nfe:MensagemXML". A remessa
// file is decoded and checked line by line (type, width in characters, CR LF, header
// first, trailer last with the count of lines and the totals it recomputes; the
// contributor's identification of a remessa taken once, code 102); the
// answers are the municipal messages: a protocol, the file's status, the return file
// (the sent lines with error codes appended, or the positional NFS-e file), the XML
// NFS-e at "/nfe/xmlNFe.ashx" and the NFS-e received in a period.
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

namespace barueriservico {
namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;

inline std::string brsTexto(const pd::XmlElement& e, std::string_view nome) {
  pd::XmlElement c = e ? e.child(nome) : pd::XmlElement();
  return c ? c.text() : std::string();
}
// Characters `pos` (1-based), `n` of them, of a UTF-8 line.
inline std::string brsPos(const std::string& l, std::size_t pos, std::size_t n) {
  std::size_t i = 0, c = 1;
  auto avancar = [&] {
    ++i;
    while (i < l.size() && (static_cast<unsigned char>(l[i]) & 0xC0) == 0x80) ++i;
  };
  for (; i < l.size() && c < pos; ++c) avancar();
  const std::size_t ini = i;
  for (std::size_t k = 0; k < n && i < l.size(); ++k) avancar();
  return l.substr(ini, i - ini);
}
inline std::string brsCampo(std::string v, std::size_t largura, char fill = ' ', bool direita = false) {
  const std::size_t n = core::utf8Length(v);
  if (n >= largura) return brsPos(v, 1, largura);
  return direita ? std::string(largura - n, fill) + v : v + std::string(largura - n, fill);
}

class ServicoBarueri {
 public:
  static constexpr const char* kNs = "http://www.barueri.sp.gov.br/nfe";

  explicit ServicoBarueri(std::filesystem::path autoridade) {
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = std::move(autoridade);
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url(const std::string& caminho = "/nfeservice/wsrps.asmx") const { return server_->url(caminho); }
  std::string host() const { return server_->url(""); }

  // What the next answers say: the situation of a file ("1" imported, "2" with
  // errors), the codes appended to each detail line of a file with errors, and the
  // code of the sending's message ("OK200" or a refusal).
  std::string situacao = "1";
  std::string codigosErro = "204;205";
  std::string codigoEnvio = "OK200";
  // The next download answers a file that is no base64, once.
  bool base64Invalido = false;
  // The NFS-e file carries a values line ("4") before any service line.
  bool valoresSemServico = false;

  struct Chamada {
    std::string operacao, mensagem, arquivo;  // arquivo: the decoded remessa
    std::string problema;                     // the layout fault found, if any
  };
  std::vector<Chamada> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  std::vector<std::string> consultasLink() const {
    std::lock_guard<std::mutex> l(m_);
    return links_;
  }
  int conexoes() const { return server_->connections(); }

 private:
  static nt::Reply responder(const std::string& op, const std::string& xml) {
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                       "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" +
                           op + "Response xmlns=\"" + kNs + "\"><" + op + "Result>" + pd::escapeXml(xml) + "</" + op +
                           "Result></" + op + "Response></soap:Body></soap:Envelope>",
                       {{"Content-Type", "application/soap+xml; charset=utf-8"}});
  }
  static nt::Reply falha(const std::string& texto) {
    return nt::respond(500,
                       "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
                       "<soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason><soap:Text "
                       "xml:lang=\"pt\">" +
                           pd::escapeXml(texto) + "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>",
                       {{"Content-Type", "application/soap+xml; charset=utf-8"}});
  }
  static std::string mensagem(const std::string& codigo, const std::string& texto) {
    return "<ListaMensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + pd::escapeXml(texto) +
           "</Mensagem><Correcao/></ListaMensagemRetorno>";
  }

  // The layout check of a remessa: empty when it holds.
  static std::string conferir(const std::string& arquivo) {
    if (arquivo.size() < 2 || arquivo.substr(arquivo.size() - 2) != "\r\n") return "arquivo sem CR LF final";
    std::vector<std::string> linhas;
    for (std::size_t p = 0; p < arquivo.size();) {
      const std::size_t f = arquivo.find("\r\n", p);
      linhas.push_back(arquivo.substr(p, f - p));
      p = f + 2;
    }
    if (linhas.size() < 3 || linhas.front()[0] != '1' || linhas.back()[0] != '9') return "registros 1 e 9";
    const std::map<char, std::size_t> larguras = {{'1', 25}, {'2', 1970}, {'3', 18}, {'4', 531}, {'5', 697}, {'9', 38}};
    long long servicos = 0, valores = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      const std::string& l = linhas[i];
      if (l.find('\n') != std::string::npos || l.find('\r') != std::string::npos) return "quebra dentro da linha";
      auto w = larguras.find(l.empty() ? ' ' : l[0]);
      if (w == larguras.end()) return "tipo de registro " + l.substr(0, 1);
      if (core::utf8Length(l) != w->second)
        return "linha " + std::to_string(i + 1) + " com " + std::to_string(core::utf8Length(l)) + " caracteres";
      if (l[0] == '1' && brsPos(l, 9, 6) != "PMB002" && brsPos(l, 9, 6) != "PMB004") return "layout do cabecalho";
      if (l[0] == '2') {
        if (brsPos(l, 2, 5) != "RPS  " || brsPos(l, 16, 3) != "000") return "identificacao do RPS";
        const std::string sit = brsPos(l, 40, 1);
        if (sit != "E" && sit != "C") return "situacao " + sit;
        if (sit == "E" && brsPos(l, 41, 202) != std::string(202, ' ')) return "campos de cancelamento em RPS enviado";
        const std::string ind = brsPos(l, 504, 1);
        if (ind != "1" && ind != "2") return "indicador CPF/CNPJ";
        servicos += std::stoll(brsPos(l, 464, 15));
      }
      if (l[0] == '3') valores += std::stoll(brsPos(l, 4, 15));
    }
    const std::string& t = linhas.back();
    if (std::stoul(brsPos(t, 2, 7)) != linhas.size()) return "contagem de linhas " + brsPos(t, 2, 7);
    if (std::stoll(brsPos(t, 9, 15)) != servicos) return "total de servicos";
    if (std::stoll(brsPos(t, 24, 15)) != valores) return "total de valores";
    return {};
  }

  // The positional NFS-e file of an imported remessa: the header, then one NFS-e line
  // per detail line sent.
  std::string arquivoNfse(const std::string& remessa) const {
    std::string r;
    int numero = 700;
    for (std::size_t p = 0; p < remessa.size();) {
      const std::size_t f = remessa.find("\r\n", p);
      const std::string l = remessa.substr(p, f - p);
      p = f + 2;
      if (l[0] == '1') r += brsCampo("1" + brsPos(l, 2, 7) + "PMB002" + std::to_string(std::stoll(brsPos(l, 15, 11))), 40) + "\r\n";
      if (l[0] != '2') continue;
      std::string n = "2";
      n += brsCampo("U", 5);
      n += brsCampo(std::to_string(++numero), 6, '0', true);
      n += "20240310";
      n += "      ";
      n += brsCampo("COD-" + std::to_string(numero), 24);
      n += brsPos(l, 7, 4);
      n += brsPos(l, 16, 10);
      n += "1";
      n += "N";
      n += brsPos(l, 40, 1) == "C" ? "C" : "N";
      n += std::string(8, ' ');
      n += std::string(18, ' ');
      n += brsCampo(core::trimControl(brsPos(l, 505, 14)), 14);
      n += brsCampo(core::trimControl(brsPos(l, 519, 60)), 100);
      n += std::string(100 + 9 + 20 + 40 + 40 + 2 + 8 + 50 + 152, ' ');
      n += brsCampo(core::trimControl(brsPos(l, 971, 1000)), 1000);
      n += brsCampo("ID-" + std::to_string(numero), 50);
      r += n + "\r\n";
      if (valoresSemServico) r += "401000000000001234\r\n";
    }
    return r;
  }

  nt::Reply atender(const nt::ReceivedRequest& r) {
    std::lock_guard<std::mutex> l(m_);
    if (r.clientCertificate.empty()) return falha("Certificado do cliente ausente");
    if (r.method == "GET") return link(r);
    const std::string tipo = r.header("Content-Type").value_or("");
    pd::XmlDocument env;
    try {
      env = pd::XmlDocument::parseUntrusted(r.body);
    } catch (const std::exception& e) {
      return falha(std::string("Envelope mal formado: ") + e.what());
    }
    pd::XmlElement body = env.root() && env.root().name() == "Envelope" ? env.root().child("Body") : pd::XmlElement();
    pd::XmlElement op = body ? body.firstChild() : pd::XmlElement();
    if (!op || op.namespaceUri() != kNs) return falha("operacao esperada");
    const std::string nome = op.name();
    if (tipo.rfind("application/soap+xml", 0) != 0 || tipo.find("action=\"" + std::string(kNs) + "/" + nome + "\"") == std::string::npos)
      return falha("Content-Type " + tipo);
    if (brsTexto(op, "VersaoSchema") != "1") return falha("VersaoSchema");
    Chamada ch;
    ch.operacao = nome;
    ch.mensagem = brsTexto(op, "MensagemXML");
    pd::XmlDocument msg;
    try {
      msg = pd::XmlDocument::parseUntrusted(ch.mensagem);
    } catch (const std::exception& e) {
      return falha(std::string("MensagemXML: ") + e.what());
    }
    pd::XmlElement m = msg.root();
    if (!m || m.namespaceUri() != kNs) return falha("mensagem sem o namespace");
    if (nome == "NFeLoteEnviarArquivo") {
      ch.arquivo = pd::base64Decode(brsTexto(m, "ArquivoRPSBase64"));
      ch.problema = conferir(ch.arquivo);
      chamadas_.push_back(ch);
      if (!ch.problema.empty()) return responder(nome, "<RetornoArquivo>" + mensagem("900", ch.problema) + "</RetornoArquivo>");
      // The contributor's identification of a remessa is used once.
      const std::string identificacao = core::trimControl(brsPos(ch.arquivo.substr(0, ch.arquivo.find("\r\n")), 15, 11));
      if (!identificacoes_.emplace(identificacao, "PR" + std::to_string(chamadas_.size())).second)
        return responder(nome, "<RetornoArquivo>" + mensagem("102", "Identificação da Remessa do Contribuinte inválida ou "
                                                                    "já informada em outro arquivo de remessa") +
                                   "</RetornoArquivo>");
      const std::string prot = "PR" + std::to_string(chamadas_.size());
      remessas_[prot] = ch.arquivo;
      return responder(nome, "<RetornoArquivo>" + mensagem(codigoEnvio, "Arquivo recebido") + "<ProtocoloRemessa>" + prot +
                                 "</ProtocoloRemessa></RetornoArquivo>");
    }
    chamadas_.push_back(ch);
    if (nome == "NFeLoteStatusArquivo") {
      const std::string prot = brsTexto(m, "ProtocoloRemessa");
      if (!remessas_.count(prot)) return responder(nome, "<RetornoStatus>" + mensagem("E10", "Protocolo inexistente") + "</RetornoStatus>");
      return responder(nome, "<RetornoStatus>" + mensagem("OK200", "") +
                                 "<ListaNfeArquivosRPS><DataEnvioArq>2024-03-10T11:12:13.450</DataEnvioArq><CodigoRemessa>" +
                                 prot + "</CodigoRemessa><NomeArqRetorno>RET-" + prot +
                                 "</NomeArqRetorno><SituacaoArq>" + situacao + "</SituacaoArq></ListaNfeArquivosRPS></RetornoStatus>");
    }
    if (nome == "NFeLoteBaixarArquivo") {
      const std::string ret = brsTexto(m, "NomeArqRetorno");
      auto it = ret.rfind("RET-", 0) == 0 ? remessas_.find(ret.substr(4)) : remessas_.end();
      if (it == remessas_.end()) return responder(nome, "<RetornoArquivo>" + mensagem("E11", "Arquivo inexistente") + "</RetornoArquivo>");
      if (base64Invalido) {
        base64Invalido = false;
        return responder(nome, "<RetornoArquivo>" + mensagem("OK200", "") + "<ArquivoRPSBase64>QUJD*</ArquivoRPSBase64></RetornoArquivo>");
      }
      std::string arq;
      if (situacao == "2") {
        for (auto i = identificacoes_.begin(); i != identificacoes_.end(); ++i)
          if (i->second == it->first) {
            identificacoes_.erase(i);
            break;
          }
        for (std::size_t p = 0; p < it->second.size();) {
          const std::size_t f = it->second.find("\r\n", p);
          std::string linha = it->second.substr(p, f - p);
          p = f + 2;
          if (linha[0] == '2') linha += codigosErro;
          arq += linha + "\r\n";
        }
      } else {
        arq = arquivoNfse(it->second);
      }
      return responder(nome, "<RetornoArquivo>" + mensagem("OK200", "") + "<ArquivoRPSBase64>" + pd::base64Encode(arq) +
                                 "</ArquivoRPSBase64></RetornoArquivo>");
    }
    if (nome == "ConsultaNFeRecebidaPeriodo") {
      if (m.name() != "NFeRecebidaPeriodo") return falha("NFeRecebidaPeriodo esperado");
      return responder(nome, "<RetornoConsulta>" + mensagem("OK200", "") + "<ListaNfe>" + compNfe("901", "") +
                                 compNfe("902", "<CancelamentoNFe><DataCancelamento/></CancelamentoNFe>") +
                                 "</ListaNfe></RetornoConsulta>");
    }
    return falha("Operacao " + nome);
  }

  static std::string nfe(const std::string& numero, const std::string& extra) {
    return "<Nfe><InfNFe><NumeroNfe>" + numero + "</NumeroNfe><SerieNfe>U</SerieNfe><CodigoVerificacao>COD-" + numero +
           "</CodigoVerificacao><DataEmissao>2024-03-10T09:08:07</DataEmissao><PrestadorServico><RazaoSocial>"
           "Prestador Ltda</RazaoSocial></PrestadorServico><DeclaracaoServicoPrestado><InfDeclaracaoServicoPrestado>"
           "<ServicoPrestado><Discriminacao>Linha 1|Linha 2</Discriminacao><ValoresServicoPrestado><ValorServicos>"
           "150.00</ValorServicos></ValoresServicoPrestado></ServicoPrestado></InfDeclaracaoServicoPrestado>"
           "</DeclaracaoServicoPrestado>" +
           extra + "</InfNFe></Nfe>";
  }
  static std::string compNfe(const std::string& numero, const std::string& extra) {
    return "<CompNfe>" + nfe(numero, extra) + "</CompNfe>";
  }

  nt::Reply link(const nt::ReceivedRequest& r) {
    links_.push_back(r.target);
    const std::size_t q = r.target.find("codigoautenticidade=");
    std::string cod = q == std::string::npos ? std::string() : r.target.substr(q + 20);
    cod = core::replaceAll(cod.substr(0, cod.find('&')), "%2D", "-");
    const std::string numero = cod.size() > 4 ? cod.substr(4) : cod;
    return nt::respond(200,
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConsultarNfeServPrestadoResposta>" + nfe(numero, "") +
                           "</ConsultarNfeServPrestadoResposta>",
                       {{"Content-Type", "text/xml; charset=utf-8"}});
  }

  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::vector<std::string> links_;
  std::map<std::string, std::string> remessas_;
  // The identification of each remessa taken, with its protocol; a remessa refused for
  // its errors frees its identification for the corrected one.
  std::map<std::string, std::string> identificacoes_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace barueriservico

using barueriservico::ServicoBarueri;

}  // namespace orvane::testkit
