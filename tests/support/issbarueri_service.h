#pragma once
// A local ISSBarueri NFS-e service: HTTPS on 127.0.0.1 that requires a client
// certificate of the given CA. Each call is SOAP 1.2 whose content type carries the
// operation's action ("<ns>/<operation>"), the body "nfe:<operation>" with
// "nfe:VersaoSchema" 1 and the request in the CDATA of "nfe:MensagemXML". A remessa
// file is decoded and checked line by line (type, width in characters, CR LF, header
// first, trailer last with the count of lines and the totals it recomputes) and taken
// with a protocol; the city processes it on its own time, when first asked for its
// status or its return file. What it issued lives in the municipal ledger of its state
// folder under the contributor's CNPJ ("CPFCNPJContrib"), whose certificate the
// connection must carry (a restart on that folder forgets nothing): a remessa's
// identification once (the city's 102), nothing of a file with errors taken (its
// identification free again); in a processed file an RPS (series and number) once and a
// cancellation ("C") only of the contributor's NFS-e, named with the RPS it was issued
// from, once; a line refused gets its codes
// after its layout width, the others of the file issue nothing. The status and the
// return file only of the contributor's protocols; the XML NFS-e at "/nfe/xmlNFe.ashx"
// only of a code it gave, for its taker; the NFS-e taken by the asking company (the
// certificate's, or the taker named) in a period. The layout's table numbers none of the
// ledger's refusals: the kit's codes ("L801", ...) are the lines' and the messages'.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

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
  // The city's code for a remessa identification used before; the kit's otherwise.
  static municipal::CodigosFamilia codigosBarueri() {
    municipal::CodigosFamilia c;
    c.loteRepetido = "102";
    return c;
  }

  // `estado`: the state folder of its ledger (empty: a new one).
  explicit ServicoBarueri(std::filesystem::path autoridade, std::filesystem::path estado = {})
      : juiz_(codigosBarueri(), std::move(estado), 701) {
    carregarRemessas();
    const nt::Pki& pki = nt::pki();
    nt::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    tls.clientCaFile = std::move(autoridade);
    server_ = std::make_unique<nt::LocalServer>([this](const nt::ReceivedRequest& r) { return atender(r); }, tls);
  }
  std::string url(const std::string& caminho = "/nfeservice/wsrps.asmx") const { return server_->url(caminho); }
  std::string host() const { return server_->url(""); }
  const std::filesystem::path& estado() const { return juiz_.estado(); }

  // How the city processes the files not processed yet when asked: "1" judges each (its
  // answer "1" imported or "2" with errors); "2" finds every detail line in error with
  // `codigosErro` appended; any other value is the status it answers, nothing processed.
  std::string situacao = "1";
  // The sending time the status answers give.
  std::string dataEnvio = "2024-03-10T11:12:13.450";
  std::string codigosErro = "204;205";
  // The code of the sending's message ("OK200" or a refusal).
  std::string codigoEnvio = "OK200";
  // The next download answers a file that is no base64, once.
  bool base64Invalido = false;
  // The NFS-e file carries a values line ("4") after each NFS-e line.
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
  std::vector<nt::ReceivedRequest> chamadasHttp() const { return server_->requests(); }

 private:
  // A remessa taken: whose, its identification and file; once processed, its situation
  // and the return file with errors, or the NFS-e it issued or cancelled.
  struct Remessa {
    std::string cnpj, identificacao, arquivo, situacao, erros;
    std::vector<std::string> notas;
  };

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
  static std::string mensagem(const municipal::Recusa& r) { return mensagem(r.codigo, r.mensagem); }
  static std::vector<std::string> linhas(const std::string& arquivo) {
    std::vector<std::string> v;
    for (std::size_t p = 0; p < arquivo.size();) {
      const std::size_t f = arquivo.find("\r\n", p);
      v.push_back(arquivo.substr(p, f - p));
      if (f == std::string::npos) break;
      p = f + 2;
    }
    return v;
  }

  // The layout check of a remessa: empty when it holds.
  static std::string conferir(const std::string& arquivo) {
    if (arquivo.size() < 2 || arquivo.substr(arquivo.size() - 2) != "\r\n") return "arquivo sem CR LF final";
    const std::vector<std::string> linhas = ServicoBarueri::linhas(arquivo);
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
        if (sit == "C" && (core::trimControl(brsPos(l, 43, 7)).empty() || core::trimControl(brsPos(l, 41, 2)).empty()))
          return "cancelamento sem a NFS-e ou o motivo";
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

  // ---- what it keeps of the remessas, beside the ledger
  std::filesystem::path pastaRemessas() const { return juiz_.estado() / "remessas"; }
  static std::string lerArquivo(const std::filesystem::path& p) {
    std::ifstream i(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
  }
  void guardar(const std::string& protocolo, const Remessa& r) const {
    const std::filesystem::path d = pastaRemessas() / protocolo;
    std::filesystem::create_directories(d);
    std::ofstream(d / "dono", std::ios::binary) << r.cnpj << "\n" << r.identificacao;
    std::ofstream(d / "arquivo", std::ios::binary) << r.arquivo;
    std::ofstream(d / "situacao", std::ios::binary) << r.situacao;
    std::ofstream(d / "erros", std::ios::binary) << r.erros;
    std::ofstream o(d / "notas", std::ios::binary);
    for (const std::string& n : r.notas) o << n << "\n";
  }
  void carregarRemessas() {
    if (!std::filesystem::exists(pastaRemessas())) return;
    for (const auto& e : std::filesystem::directory_iterator(pastaRemessas())) {
      Remessa r;
      const std::string dono = lerArquivo(e.path() / "dono");
      r.cnpj = dono.substr(0, dono.find('\n'));
      r.identificacao = dono.find('\n') == std::string::npos ? std::string() : dono.substr(dono.find('\n') + 1);
      r.arquivo = lerArquivo(e.path() / "arquivo");
      r.situacao = lerArquivo(e.path() / "situacao");
      r.erros = lerArquivo(e.path() / "erros");
      std::istringstream ns(lerArquivo(e.path() / "notas"));
      for (std::string n; std::getline(ns, n);)
        if (!n.empty()) r.notas.push_back(n);
      remessas_[e.path().filename().string()] = r;
    }
  }

  // The NFS-e line of an RPS detail line the city issued as NFS-e `numero`.
  static std::string linhaNfse(const std::string& l, const std::string& numero) {
    std::string n = "2";
    n += brsCampo("U", 5);
    n += brsCampo(numero, 6, '0', true);
    n += "20240310";
    n += "      ";
    n += brsCampo("COD-" + numero, 24);
    n += brsPos(l, 7, 4);
    n += brsPos(l, 16, 10);
    n += "1";
    n += "N";
    n += "N";
    n += std::string(8, ' ');
    n += std::string(18, ' ');
    n += brsCampo(core::trimControl(brsPos(l, 505, 14)), 14);
    n += brsCampo(core::trimControl(brsPos(l, 519, 60)), 100);
    n += std::string(100 + 9 + 20 + 40 + 40 + 2 + 8 + 50 + 152, ' ');
    n += brsCampo(core::trimControl(brsPos(l, 971, 1000)), 1000);
    n += brsCampo("ID-" + numero, 50);
    return n;
  }
  // A note of the ledger: its NFS-e line (its situation "C" once cancelled) and the
  // detail line it came from.
  static std::string linhaDaNota(const municipal::NotaEmitida& n) {
    std::string l = n.documento.substr(0, n.documento.find('\n'));
    if (n.cancelada && l.size() > 67) l = brsPos(l, 1, 66) + "C" + l.substr(brsPos(l, 1, 67).size());
    return l;
  }
  static std::string rpsDaNota(const municipal::NotaEmitida& n) {
    const std::size_t q = n.documento.find('\n');
    return q == std::string::npos ? std::string() : n.documento.substr(q + 1);
  }

  // The city processes a remessa: each detail line against the ledger, then all or nothing.
  void processar(const std::string& protocolo, Remessa& r) {
    if (!r.situacao.empty()) return;
    if (situacao != "1" && situacao != "2") return;
    const std::vector<std::string> ls = linhas(r.arquivo);
    std::vector<std::string> codigos(ls.size());
    std::set<std::pair<std::string, std::string>> neste;
    std::set<std::string> canceladas;
    bool comErro = false;
    for (std::size_t i = 0; i < ls.size(); ++i) {
      const std::string& l = ls[i];
      if (l.empty() || l[0] != '2') continue;
      if (situacao == "2") {
        codigos[i] = codigosErro;
      } else if (brsPos(l, 40, 1) == "E") {
        const std::string serie = core::trimControl(brsPos(l, 7, 4)), rps = municipal::semZeros(brsPos(l, 16, 10));
        if (juiz_.livro().doRps(r.cnpj, serie, rps) || !neste.emplace(serie, rps).second)
          codigos[i] = juiz_.codigos().rpsRepetido;
      } else {
        const std::string numero = core::trimControl(brsPos(l, 43, 7));
        const auto n = juiz_.livro().daNfse(r.cnpj, numero);
        // The NFS-e is cancelled by the RPS it was issued from: series and number.
        if (!n || n->serie != core::trimControl(brsPos(l, 7, 4)) || n->rps != municipal::semZeros(brsPos(l, 16, 10)))
          codigos[i] = juiz_.codigos().nfseDesconhecida;
        else if (n->cancelada || !canceladas.insert(n->numero).second) codigos[i] = juiz_.codigos().jaCancelada;
      }
      comErro = comErro || !codigos[i].empty();
    }
    if (comErro) {
      r.situacao = "2";
      for (std::size_t i = 0; i < ls.size(); ++i) r.erros += ls[i] + codigos[i] + "\r\n";
    } else {
      r.situacao = "1";
      juiz_.livro().tomarLote(r.cnpj, r.identificacao);
      for (const std::string& l : ls) {
        if (l.empty() || l[0] != '2') continue;
        if (brsPos(l, 40, 1) == "E") {
          const municipal::NotaEmitida n = juiz_.livro().emitir(r.cnpj, core::trimControl(brsPos(l, 7, 4)),
                                                                municipal::semZeros(brsPos(l, 16, 10)), protocolo,
                                                                "2024-03-10");
          juiz_.livro().guardarDocumento(n.numero, linhaNfse(l, n.numero) + "\n" + l);
          r.notas.push_back(n.numero);
        } else {
          const auto n = juiz_.livro().daNfse(r.cnpj, core::trimControl(brsPos(l, 43, 7)));
          juiz_.cancelar(r.cnpj, n->numero);
          r.notas.push_back(n->numero);
        }
      }
    }
    guardar(protocolo, r);
  }

  // The return file of a processed remessa: the lines with their codes, or the header
  // and the line of each NFS-e it issued or cancelled.
  std::string retorno(const Remessa& r) const {
    if (r.situacao == "2") return r.erros;
    const std::string cab = r.arquivo.substr(0, r.arquivo.find("\r\n"));
    std::string f = brsCampo("1" + brsPos(cab, 2, 7) + "PMB002" + std::to_string(std::stoll(brsPos(cab, 15, 11))), 40) +
                    "\r\n";
    for (const std::string& numero : r.notas) {
      f += linhaDaNota(*juiz_.livro().daNfse(r.cnpj, numero)) + "\r\n";
      if (valoresSemServico) f += "401000000000001234\r\n";
    }
    return f;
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
    if (nome == "ConsultaNFeRecebidaPeriodo") {
      chamadas_.push_back(ch);
      return recebidas(r, m);
    }
    const char* resposta = nome == "NFeLoteStatusArquivo" ? "RetornoStatus" : "RetornoArquivo";
    auto recusa = [&](const municipal::Recusa& x) {
      return responder(nome, std::string("<") + resposta + ">" + mensagem(x) + "</" + resposta + ">");
    };
    // The contributor the message names owns what it asks for; the connection's certificate is its.
    const std::string cnpj = brsTexto(m, "CPFCNPJContrib"), inscricao = brsTexto(m, "InscricaoMunicipal");
    if (nome == "NFeLoteEnviarArquivo") {
      ch.arquivo = pd::base64Decode(brsTexto(m, "ArquivoRPSBase64"));
      ch.problema = conferir(ch.arquivo);
    }
    chamadas_.push_back(ch);
    for (const char* campo : {"InscricaoMunicipal", "CPFCNPJContrib"})
      if (brsTexto(m, campo).empty()) return recusa(juiz_.campo(false, campo));
    if (const municipal::Recusa x = juiz_.certificados(cnpj, {}, r.clientCertificate)) return recusa(x);
    if (nome == "NFeLoteEnviarArquivo") return receber(nome, m, ch, cnpj, inscricao);
    if (nome == "NFeLoteStatusArquivo") {
      const std::string prot = brsTexto(m, "ProtocoloRemessa");
      auto it = remessas_.find(prot);
      if (it == remessas_.end() || it->second.cnpj != cnpj)
        return recusa(juiz_.naoEncontrada("Protocolo " + prot));
      processar(prot, it->second);
      // A status the city is told to answer (not processed yet, or a code outside the
      // table) is answered as it is.
      const std::string sit = situacao != "1" && situacao != "2" ? situacao
                              : it->second.situacao.empty()     ? situacao
                                                                : it->second.situacao;
      return responder(nome, "<RetornoStatus>" + mensagem("OK200", "") +
                                 "<ListaNfeArquivosRPS><DataEnvioArq>" + dataEnvio + "</DataEnvioArq><CodigoRemessa>" +
                                 prot + "</CodigoRemessa><NomeArqRetorno>RET-" + prot +
                                 "</NomeArqRetorno><SituacaoArq>" + sit + "</SituacaoArq></ListaNfeArquivosRPS></RetornoStatus>");
    }
    if (nome == "NFeLoteBaixarArquivo") {
      const std::string ret = brsTexto(m, "NomeArqRetorno");
      auto it = ret.rfind("RET-", 0) == 0 ? remessas_.find(ret.substr(4)) : remessas_.end();
      if (it == remessas_.end() || it->second.cnpj != cnpj) return recusa(juiz_.naoEncontrada("Arquivo " + ret));
      processar(it->first, it->second);
      if (it->second.situacao.empty())
        return recusa(juiz_.naoEncontrada("Arquivo de retorno " + ret + " (remessa ainda não processada)"));
      if (base64Invalido) {
        base64Invalido = false;
        return responder(nome, "<RetornoArquivo>" + mensagem("OK200", "") + "<ArquivoRPSBase64>QUJD*</ArquivoRPSBase64></RetornoArquivo>");
      }
      return responder(nome, "<RetornoArquivo>" + mensagem("OK200", "") + "<ArquivoRPSBase64>" +
                                 pd::base64Encode(retorno(it->second)) + "</ArquivoRPSBase64></RetornoArquivo>");
    }
    return falha("Operacao " + nome);
  }

  // A remessa taken: its layout, its registration, its identification once.
  nt::Reply receber(const std::string& nome, pd::XmlElement m, const Chamada& ch, const std::string& cnpj,
                    const std::string& inscricao) {
    if (!ch.problema.empty()) return responder(nome, "<RetornoArquivo>" + mensagem("900", ch.problema) + "</RetornoArquivo>");
    const std::string cab = ch.arquivo.substr(0, ch.arquivo.find("\r\n"));
    if (core::trimControl(brsPos(cab, 2, 7)) != core::trimControl(inscricao.substr(0, 7)))
      return responder(nome, "<RetornoArquivo>" + mensagem("101", "Inscrição do Prestador de Serviços não encontrada na "
                                                                  "base de dados da PMB") +
                                 "</RetornoArquivo>");
    if (brsTexto(m, "NomeArquivoRPS").empty())
      return responder(nome, "<RetornoArquivo>" + mensagem(juiz_.campo(false, "NomeArquivoRPS")) + "</RetornoArquivo>");
    // The contributor's identification of a remessa is used once; a file the city found
    // in error frees it.
    const std::string identificacao = municipal::semZeros(brsPos(cab, 15, 11));
    bool usada = juiz_.livro().loteTomado(cnpj, identificacao);
    for (const auto& [p, x] : remessas_)
      usada = usada || (x.cnpj == cnpj && x.identificacao == identificacao && x.situacao.empty());
    if (usada)
      return responder(nome, "<RetornoArquivo>" + mensagem(juiz_.codigos().loteRepetido,
                                                           "Identificação da Remessa do Contribuinte inválida ou "
                                                           "já informada em outro arquivo de remessa") +
                                 "</RetornoArquivo>");
    if (codigoEnvio != "OK200")
      return responder(nome, "<RetornoArquivo>" + mensagem(codigoEnvio, "Arquivo recebido") + "</RetornoArquivo>");
    const std::string prot = "PR" + municipal::semZeros(juiz_.livro().novoProtocolo());
    Remessa x;
    x.cnpj = cnpj;
    x.identificacao = identificacao;
    x.arquivo = ch.arquivo;
    remessas_[prot] = x;
    guardar(prot, x);
    return responder(nome, "<RetornoArquivo>" + mensagem("OK200", "Arquivo recebido") + "<ProtocoloRemessa>" + prot +
                               "</ProtocoloRemessa></RetornoArquivo>");
  }

  // The XML of one NFS-e of the ledger.
  static std::string nfe(const municipal::NotaEmitida& n) {
    const std::string rps = rpsDaNota(n);
    const long long centavos = rps.empty() ? 0 : std::stoll(brsPos(rps, 464, 15));
    return "<Nfe><InfNFe><NumeroNfe>" + n.numero + "</NumeroNfe><SerieNfe>U</SerieNfe><CodigoVerificacao>COD-" +
           n.numero + "</CodigoVerificacao><DataEmissao>2024-03-10T09:08:07</DataEmissao><PrestadorServico>"
           "<RazaoSocial>Prestador Ltda</RazaoSocial></PrestadorServico><DeclaracaoServicoPrestado>"
           "<InfDeclaracaoServicoPrestado><ServicoPrestado><Discriminacao>" +
           pd::escapeXml(core::trimControl(brsPos(rps, 971, 1000))) + "</Discriminacao><ValoresServicoPrestado>"
           "<ValorServicos>" + std::to_string(centavos / 100) + "." + (centavos % 100 < 10 ? "0" : "") +
           std::to_string(centavos % 100) + "</ValorServicos></ValoresServicoPrestado></ServicoPrestado>"
           "</InfDeclaracaoServicoPrestado></DeclaracaoServicoPrestado>" +
           (n.cancelada ? "<CancelamentoNFe><DataCancelamento>2024-03-11T08:00:00</DataCancelamento></CancelamentoNFe>"
                        : "") +
           "</InfNFe></Nfe>";
  }
  static std::string tomadorDe(const municipal::NotaEmitida& n) {
    return core::trimControl(brsPos(linhaDaNota(n), 94, 14));
  }

  // The NFS-e taken by a company: the taker named, or the certificate's.
  nt::Reply recebidas(const nt::ReceivedRequest& r, pd::XmlElement m) {
    const std::string nome = "ConsultaNFeRecebidaPeriodo";
    if (m.name() != "NFeRecebidaPeriodo") return falha("NFeRecebidaPeriodo esperado");
    std::string tomador = brsTexto(m, "CPFCNPJTomador");
    if (tomador.empty()) tomador = municipal::documentoDoCertificado(r.clientCertificate);
    if (const municipal::Recusa x = juiz_.certificados(tomador, {}, r.clientCertificate))
      return responder(nome, "<RetornoConsulta>" + mensagem(x) + "</RetornoConsulta>");
    const std::string de = brsTexto(m, "DataInicial"), ate = brsTexto(m, "DataFinal");
    const std::string prestador = brsTexto(m, "CPFCNPJPrestador");
    std::string lista;
    for (const municipal::NotaEmitida& n : juiz_.livro().todas()) {
      if (tomadorDe(n) != tomador || (!prestador.empty() && n.prestador != prestador)) continue;
      if ((!de.empty() && n.data < de) || (!ate.empty() && n.data > ate)) continue;
      lista += "<CompNfe>" + nfe(n) + "</CompNfe>";
    }
    if (lista.empty())
      return responder(nome, "<RetornoConsulta>" + mensagem(juiz_.naoEncontrada("NF-e recebida no período")) +
                                 "</RetornoConsulta>");
    return responder(nome, "<RetornoConsulta>" + mensagem("OK200", "") + "<ListaNfe>" + lista + "</ListaNfe></RetornoConsulta>");
  }

  // The XML NFS-e of a code the city gave, asked with its taker's document.
  nt::Reply link(const nt::ReceivedRequest& r) {
    links_.push_back(r.target);
    auto parametro = [&](const std::string& nome) {
      const std::size_t q = r.target.find(nome + "=");
      std::string v = q == std::string::npos ? std::string() : r.target.substr(q + nome.size() + 1);
      return core::replaceAll(v.substr(0, v.find('&')), "%2D", "-");
    };
    const std::string cod = parametro("codigoautenticidade"), numdoc = parametro("numdoc");
    if (r.target.rfind("/nfe/xmlNFe.ashx?", 0) == 0 && cod.rfind("COD-", 0) == 0)
      if (const auto n = juiz_.livro().daNfse("", cod.substr(4)); n && tomadorDe(*n) == numdoc)
        return nt::respond(200,
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?><ConsultarNfeServPrestadoResposta>" + nfe(*n) +
                               "</ConsultarNfeServPrestadoResposta>",
                           {{"Content-Type", "text/xml; charset=utf-8"}});
    return nt::respond(200, "<html><body>NF-e não encontrada</body></html>", {{"Content-Type", "text/html"}});
  }

  mutable std::mutex m_;
  std::vector<Chamada> chamadas_;
  std::vector<std::string> links_;
  // The ledger of what it issued, under the contributor's CNPJ.
  municipal::JuizMunicipal juiz_;
  // The remessas taken, by protocol (kept in the state folder too).
  std::map<std::string, Remessa> remessas_;
  std::unique_ptr<nt::LocalServer> server_;
};

}  // namespace barueriservico

using barueriservico::ServicoBarueri;

}  // namespace orvane::testkit
