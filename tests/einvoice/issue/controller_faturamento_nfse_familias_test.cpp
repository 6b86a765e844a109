// The NFS-e of a service invoice in a city of each own-layout family, from the invoice's
// actions against the family's local service: the NFS-e the city issued is recorded from
// the answer that carries it (number, code, the document as returned) and a
// cancellation the city took marks the invoice cancelled ("02"); the company's CNPJ goes
// without its mask where the layout wants digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "einvoice/issue/controller/faturamento_nfse.h"
#include "core/errors.h"
#include "core/text.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "platform/dfe/crypto.h"
#include "platform/net/http.h"
#include "session/company/orm/segredo.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"
#include "session/classe/reserva_envio.h"
#include "tests/dfe/nfse/abrasf1_familias.h"
#include "tests/dfe/nfse/abrasf2_grupo2_familias.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/abrasf1_service.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/agili_service.h"
#include "tests/support/assessorpublico_service.h"
#include "tests/support/conam_service.h"
#include "tests/support/cta_service.h"
#include "tests/support/ctaconsult_service.h"
#include "tests/support/datasmart_service.h"
#include "tests/support/dsf_service.h"
#include "tests/support/el_service.h"
#include "tests/support/elmar_service.h"
#include "tests/support/equiplano_service.h"
#include "tests/support/geisweb_service.h"
#include "tests/support/giap_service.h"
#include "tests/support/egoverneiss_service.h"
#include "tests/support/governa_service.h"
#include "tests/support/hm2_service.h"
#include "tests/support/iibrasil_service.h"
#include "tests/support/infisc_service.h"
#include "tests/support/ipm_service.h"
#include "tests/support/issbarueri_service.h"
#include "tests/support/isscambe_service.h"
#include "tests/support/issmap_service.h"
#include "tests/support/isssaopaulo_service.h"
#include "tests/support/municipal_rest_service.h"
#include "tests/support/prescon_service.h"
#include "tests/support/publicsoft_service.h"
#include "tests/support/rlz_service.h"
#include "tests/support/siappa_service.h"
#include "tests/support/sigiss_service.h"
#include "tests/support/sigissweb_service.h"
#include "tests/support/sigcorp_service.h"
#include "tests/support/simple_service.h"
#include "tests/support/smarapd_service.h"
#include "tests/support/softplan_service.h"
#include "tests/support/sem_espera.h"
#include "tests/support/testkit.h"
#include "tests/support/webfisco_service.h"
#include "tests/support/xtr_rest_service.h"
#include "dfe/nfse/providers/xtrtecnologia/provider.h"

namespace orvane::einvoicetest {

namespace {

using einvoice::TControllerFaturamentoNFSE;
using einvoice::TModelSaidaXML;

// A link between the program and a city's service that loses one answer: every request
// goes on to the service as it came (from this company's certificate), and the service's
// answer comes back, except the answer to the first request the test names, which the
// service processed and whose connection then drops.
class Elo {
 public:
  Elo() {
    const nettest::Pki& pki = nettest::pki();
    nettest::ServerTls tls;
    tls.certFile = pki.serverCert;
    tls.keyFile = pki.serverKey;
    // The company's certificate goes on to the service when the program presented it.
    tls.clientCaFile = testdfe::testCertificates().caPem;
    tls.clientCertOptional = true;
    platform::net::HttpSettings h;
    h.tls.caFile = pki.caCert;
    semCertificado_ = std::make_unique<platform::net::HttpClient>(h);
    h.tls.pkcs12File = testdfe::testCertificates().issuerP12;
    h.tls.pkcs12Password = testdfe::testCertificates().password;
    cliente_ = std::make_unique<platform::net::HttpClient>(h);
    server_ = std::make_unique<nettest::LocalServer>([this](const nettest::ReceivedRequest& r) { return passar(r); }, tls);
  }
  // The section's addresses of the service at `origem` made this link's (a namespace that
  // names the city's host stays the city's).
  std::string ligar(std::string secao) {
    for (std::size_t p = 0; (p = secao.find("https://127.0.0.1:", p)) != std::string::npos;) {
      const std::size_t linha = secao.rfind('\n', p) + 1;
      if (secao.compare(linha, p - linha, "HomNameSpace=") == 0 || secao.compare(linha, p - linha, "ProNameSpace=") == 0) {
        p += 1;
        continue;
      }
      // The address ends at its path, or at its line when it names none.
      const std::size_t fim = std::min(secao.find_first_of("/\r\n", p + 18), secao.size());
      origem_ = secao.substr(p, fim - p);
      secao.replace(p, fim - p, server_->url(""));
      p += 1;
    }
    if (!origem_.empty() && origem_.back() == '/') origem_.pop_back();
    return secao;
  }
  // What becomes of the service's answer to the request the test names.
  enum class Falha {
    Perdida,  // the connection drops
    Erro500,  // a server error page
    Erro502,  // a gateway's HTML page
    Erro504,
    Html,     // a portal's HTML page with status 200
    Vazia,    // status 200 and no body
    Tempo,    // no answer until the program gives up
  };
  // The answer to the first request whose body holds `trecho` is lost; `antes`: the
  // request itself, which never reaches the service.
  void perder(std::string trecho, bool antes = false) {
    std::lock_guard l(m_);
    perder_ = std::move(trecho);
    json_ = false;
    antes_ = antes;
    falha_ = Falha::Perdida;
  }
  // The next request that carries a message (XML or JSON), lost as `perder` says.
  void perderProximo(bool antes) {
    perder("<", antes);
    std::lock_guard l(m_);
    json_ = true;
  }
  // The service takes the first request whose body holds `trecho`, and its answer
  // comes back as `falha`.
  void falhar(std::string trecho, Falha falha) {
    perder(std::move(trecho));
    falha_ = falha;
  }
  // Runs `antes` when the service answered the first request whose body holds
  // `trecho`, before the answer goes back.
  void aoResponder(std::string trecho, std::function<void()> antes) {
    std::lock_guard l(m_);
    gancho_ = std::move(trecho);
    aoResponder_ = std::move(antes);
  }
  // The service's answer to the first request whose body holds `trecho`, kept; the
  // first request after it whose body holds `outro` reaches the service, and that kept
  // answer (the service's own message, of another RPS) comes back in place of its own.
  void guardar(std::string trecho) {
    std::lock_guard l(m_);
    guardar_ = std::move(trecho);
  }
  void trocar(std::string outro) {
    std::lock_guard l(m_);
    trocar_ = std::move(outro);
  }
  // Whether the fault named last struck (its request came).
  bool cumprida() const {
    std::lock_guard l(m_);
    return perder_.empty() && gancho_.empty() && trocar_.empty();
  }
  // The requests whose body holds `trecho` that reached the service.
  int pedidosCom(const std::string& trecho) const {
    std::lock_guard l(m_);
    int n = 0;
    for (const std::string& b : corpos_) n += b.find(trecho) != std::string::npos;
    return n;
  }

 private:
  nettest::Reply passar(const nettest::ReceivedRequest& r) {
    platform::net::HttpRequest q;
    q.method = r.method;
    std::string destino = origem_;
    if (destino.size() > 1 && destino.back() == '/') destino.pop_back();
    q.url = destino + r.target;
    for (const auto& [k, v] : r.headers) {
      const std::string n = core::lowerAscii(k);
      // The address the program named goes on, as a link that stands for the city's.
      if (n != "content-length" && n != "connection" && n != "transfer-encoding") q.headers.push_back({k, v});
    }
    q.body = r.body;
    bool perde = false;
    Falha falha = Falha::Perdida;
    std::function<void()> gancho;
    std::optional<nettest::Reply> troca;
    bool guarda = false;
    {
      std::lock_guard l(m_);
      if (!perder_.empty() &&
          (r.body.find(perder_) != std::string::npos || (json_ && core::trimControl(r.body).rfind('{', 0) == 0))) {
        perde = true;
        falha = falha_;
        perder_.clear();
        json_ = false;
        if (antes_) return nettest::Reply{"", true, true, false};
      }
      if (!gancho_.empty() && r.body.find(gancho_) != std::string::npos) {
        gancho_.clear();
        gancho = std::move(aoResponder_);
      }
      if (!trocar_.empty() && guardada_ && r.body.find(trocar_) != std::string::npos) {
        trocar_.clear();
        troca = guardada_;
      } else if (!guardar_.empty() && r.body.find(guardar_) != std::string::npos) {
        guardar_.clear();
        guarda = true;
      }
      corpos_.push_back(r.body);
    }
    platform::net::HttpResponse a;
    try {
      a = (r.clientCertificate.empty() ? semCertificado_ : cliente_)->send(q);
    } catch (const std::exception&) {
      // The service closed on the link: so does the link.
      return nettest::Reply{"", true, true, false};
    }
    if (gancho) gancho();
    if (perde) {
      const nettest::Headers html{{"Content-Type", "text/html; charset=utf-8"}};
      auto pagina = [](const char* titulo) {
        return std::string("<!DOCTYPE html><html><head><title>") + titulo + "</title></head><body><h1>" + titulo +
               "</h1></body></html>";
      };
      switch (falha) {
        case Falha::Perdida: return nettest::Reply{"", true, true, false};
        case Falha::Erro500: return nettest::respond(500, pagina("500 Internal Server Error"), html);
        case Falha::Erro502: return nettest::respond(502, pagina("502 Bad Gateway"), html);
        case Falha::Erro504: return nettest::respond(504, pagina("504 Gateway Time-out"), html);
        case Falha::Html: return nettest::respond(200, pagina("Portal em manutenção"), html);
        case Falha::Vazia: return nettest::respond(200, "", {{"Content-Type", "text/xml; charset=utf-8"}});
        case Falha::Tempo: return nettest::Reply{"", false, false, true};
      }
    }
    if (troca) return *troca;
    nettest::Headers h;
    for (const auto& [k, v] : a.headers) {
      const std::string n = core::lowerAscii(k);
      if (n == "content-type" || n == "soapaction") h.push_back({k, v});
    }
    nettest::Reply resposta = nettest::respond(static_cast<int>(a.status), a.body, h);
    if (guarda) {
      std::lock_guard l(m_);
      guardada_ = resposta;
    }
    return resposta;
  }

  std::unique_ptr<platform::net::HttpClient> cliente_, semCertificado_;
  std::unique_ptr<nettest::LocalServer> server_;
  std::string origem_;
  mutable std::mutex m_;
  std::string perder_;
  bool antes_ = false;
  bool json_ = false;  // a JSON message is lost as well
  Falha falha_ = Falha::Perdida;
  std::string gancho_;
  std::function<void()> aoResponder_;
  std::vector<std::string> corpos_;
  std::string guardar_, trocar_;
  std::optional<nettest::Reply> guardada_;
};

// One city of a family: its section of the city table (with the addresses of its
// service), the credentials the family reads, and its service.
struct Familia {
  std::string nome;
  // Starts the service; the section's lines after "Provedor=". `pasta`: the city's folder
  // (its schemas under "schemas").
  std::function<std::string(const std::filesystem::path& pasta)> servir;
  // The company's settings name the schemas' folder, the provider's own path under it
  // (`montarPathSchema`) or the folder itself.
  bool schemas = false, montarPathSchema = true;
  std::string chaveAcesso, chaveAutoriz, usuario, senha;
  std::string fraseSecreta;  // the pass phrase of the families that ask for one
  std::string tribMunicipio;  // the invoice type's municipal taxation code, where the city asks for it
  std::string cfps;  // the invoice type's CFPS, where the city's layout requires it
  std::string emailTomador;  // the customer's e-mail, where the city's layout requires the taker's
  std::string cnpjPrefeitura;  // the municipality's CNPJ of the settings
  std::string inscricao = "4455";  // the company's municipal registration
  int cidade = 3550308;             // the company's municipality, the family's city
  bool cancela = true;
  // The family's answers carry the NFS-e (ISSMap's only say the RPS was taken: the
  // person takes it from the city's portal).
  bool devolveNfse = true;
  // A text only the RPS's message holds (the taker's name, which no query carries; ISSMap
  // enciphers every field of its "rps").
  std::string marcaDoRps = "CLIENTE TESTE";
  // Why, by the layout, the send's answer carries nothing of the request it answers (no
  // RPS, batch or anything the program sent): another RPS's answer cannot be told from
  // this one's. Empty when it can.
  std::string respostaSemRps;
  // What the service refused (empty when it took everything).
  std::function<std::vector<std::string>()> recusas;
  std::function<void()> parar;
};

namespace tk = testkit;

// A city of the family whose service `S` is made by `fazer`; `secao` gives the section's
// lines after "Provedor=" for the service made. What the service refused is its list,
// where it keeps one.
template <class S>
Familia cidade(std::string nome, std::function<std::unique_ptr<S>()> fazer, std::function<std::string(S&)> secao) {
  auto servico = std::make_shared<std::unique_ptr<S>>();
  Familia f{std::move(nome)};
  f.servir = [servico, fazer, secao](const std::filesystem::path&) {
    *servico = fazer();
    return secao(**servico);
  };
  f.recusas = [servico]() -> std::vector<std::string> {
    if constexpr (requires(const S& x) { x.recusas(); }) {
      if (*servico) return (*servico)->recusas();
    }
    return {};
  };
  f.parar = [servico] { servico->reset(); };
  return f;
}

template <class S>
std::function<std::unique_ptr<S>()> novo() {
  return [] { return std::make_unique<S>(); };
}

const std::filesystem::path& ca() { return testdfe::testCertificates().caPem; }
const char* const kCnpj = "12345678000195";

std::vector<Familia> todas() {
  std::vector<Familia> r;
  {
    // The layout's header and security key take the CNPJ's digits.
    Familia f = cidade<tk::ServicoCTA>(
        "CTA",
        [] {
          auto s = std::make_unique<tk::ServicoCTA>();
          s->cnpj = kCnpj;
          s->producao = "1";
          return s;
        },
        [](auto& s) { return "CTA\r\nVersao=2.00\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.chaveAcesso = "ABC123";
    r.push_back(f);
  }
  {
    // The NFS-e comes in the emission answer's fields: that answer is its document.
    Familia f = cidade<tk::ServicoSiappa>(
        "Siappa",
        [] {
          auto s = std::make_unique<tk::ServicoSiappa>(ca());
          s->opcao = "T";  // the company issues in homologation
          return s;
        },
        [](auto& s) {
          std::string t = "Siappa\r\n";
          for (const char* op : {"Recepcionar", "ConsultarNFSe", "CancelarNFSe", "GerarToken"})
            t += std::string("Hom") + op + "=" + s.url("ws") + "\r\n";
          return t;
        });
    f.usuario = "77";
    f.senha = "S-9";
    f.chaveAutoriz = "TK-1";
    f.respostaSemRps = "the answer holds the NFS-e's number, time, code and address only";
    r.push_back(f);
  }
  {
    // The cancellation answer gives no situation: without errors it is the one taken.
    Familia f = cidade<tk::ServicoConam>("Conam", novo<tk::ServicoConam>(), [](auto& s) {
      return "Conam\r\nHomRecepcionar=" + s.url() + "\r\n";
    });
    f.usuario = "U1";
    f.senha = "C-77";
    r.push_back(f);
  }
  for (const char* versao : {"1.00", "1.01"}) {
    // Giap 1.01 signs its batch.
    Familia f = cidade<tk::ServicoGiap>(
        std::string("Giap ") + versao,
        [] {
          auto s = std::make_unique<tk::ServicoGiap>();
          s->inscricao = "4455";
          s->autoridade = ca();  // whose signatures of the batch it trusts
          return s;
        },
        [versao](auto& s) {
          const std::string b = s.base();
          return std::string("Giap\r\nVersao=") + versao + "\r\nHomRecepcionar=" + b + "/emitir_nfe\r\nHomConsultarNFSeRps=" +
                 b + "/consulta_nota\r\nHomCancelarNFSe=" + b + "/cancelar_nota\r\n";
        });
    f.chaveAutoriz = "K1";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoAssessorPublico>(
        "AssessorPublico",
        [] {
          auto s = std::make_unique<tk::ServicoAssessorPublico>();
          s->inscricao = "4455";
          return s;
        },
        [](auto& s) { return "AssessorPublico\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.usuario = "emissor";
    f.senha = "segredo";
    r.push_back(f);
  }
  r.push_back(cidade<tk::ServicoGeisWeb>(
      "GeisWeb",
      [] {
        return std::make_unique<tk::ServicoGeisWeb>(ca(), "homologacao/modelo",
                                                    "http://www.geisweb.net.br/xsd/envio_lote_rps_reforma.xsd");
      },
      [](auto& s) { return "GeisWeb\r\nVersao=1.01\r\nHomRecepcionar=" + s.url() + "\r\n"; }));
  {
    Familia f = cidade<tk::ServicoSigISS>(
        "SigISS", [] { return std::make_unique<tk::ServicoSigISS>(ca(), 100); },
        [](auto& s) { return "SigISS\r\nVersao=1.00\r\nHomSoapAction=urn:sigiss_ws\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.usuario = "111.444.777-35";
    f.senha = "s3cr3t0";
    f.respostaSemRps = "the answer holds the result, the NFS-e's number, authenticity code and link only";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoSimple>(
        "Simple",
        [] {
          auto s = std::make_unique<tk::ServicoSimple>();
          s->cmc = "4455";
          return s;
        },
        [](auto& s) { return "Simple\r\nVersao=1.00\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.usuario = "simple.user";
    f.senha = "Simpl&s";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoEGoverneISS>("eGoverneISS", novo<tk::ServicoEGoverneISS>(), [](auto& s) {
      return "eGoverneISS\r\nHomRecepcionar=" + s.url() + "\r\n";
    });
    f.chaveAcesso = "CHAVE-EIS";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoGoverna>(
        "Governa",
        [] {
          auto s = std::make_unique<tk::ServicoGoverna>();
          s->inscricao = "4455";
          return s;
        },
        [](auto& s) {
          return "Governa\r\nVersao=1.00\r\nParams=VersaoArquivo:3|VersaoImpressao:2\r\nHomRecepcionar=" + s.url() + "\r\n";
        });
    f.chaveAcesso = "CHAVE-1";
    r.push_back(f);
  }
  // DSF 1.00: the emission answer's NFS-e (ChavesNFSeRPS), or the batch's.
  r.push_back(cidade<tk::ServicoDsf>(
      "ISSDSF", [] { return std::make_unique<tk::ServicoDsf>(ca(), "http://proces.wsnfe2.dsfnet.com.br", false); },
      [](auto& s) {
        return "ISSDSF\r\nVersao=1.00\r\nHomRecepcionar=" + s.url() + "\r\nHomNameSpace=http://proces.wsnfe2.dsfnet.com.br\r\n";
      }));
  {
    // The query's address names the company's CNPJ and the taker's as digits.
    Familia f = cidade<tk::ServicoISSMap>("ISSMap", novo<tk::ServicoISSMap>(), [](auto& s) {
      return "ISSMap\r\nVersao=1.00\r\nHomRecepcionar=" + s.urlISSMap() + "\r\nParams=CodigoCidade:47\r\n";
    });
    f.devolveNfse = false;
    f.marcaDoRps = "<rps>";
    f.chaveAcesso = "KEY-4711";
    f.chaveAutoriz = "autoriz&Chave-2024";
    f.usuario = "smart.user";
    f.senha = "s3nh@";
    r.push_back(f);
  }
  {
    // No query of the RPS: a lost answer is settled on the city's portal.
    Familia f = cidade<tk::ServicoCTAConsult>(
        "CTAConsult",
        [] {
          auto s = std::make_unique<tk::ServicoCTAConsult>();
          s->municipio = "7107";  // São Paulo's TOM code
          return s;
        },
        [](auto& s) {
          return "CTAConsult\r\nHomRecepcionar=" + s.url("RecepcaoNFSePort") +
                 "\r\nHomCancelarNFSe=" + s.url("CancelamentoNFSePort") + "\r\n";
        });
    f.chaveAutoriz = "T&K<1>";
    f.respostaSemRps = "the answer holds the city's own protocol, status, NFS-e number, link and key only";
    r.push_back(f);
  }

  // The families on JSON.
  {
    Familia f = cidade<tk::MunicipalRestService>(
        "Aspec", [] { return std::make_unique<tk::MunicipalRestService>(tk::MunicipalRestConfig{tk::FamiliaRest::Aspec, "tok\"en-RPS-7781"}); },
        [](auto& s) { return "Aspec\r\nVersao=1.00\r\nHomGerarNFSe=" + s.url("/prefeitura/ws/nfse/emitir") + "\r\n"; });
    f.chaveAcesso = "tok\"en-RPS-7781";
    f.cancela = false;  // the family offers the emission only
    f.respostaSemRps = "the answer holds the NFS-e's number, code and a message only";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::MunicipalRestService>(
        "eISS",
        [] {
          return std::make_unique<tk::MunicipalRestService>(
              tk::MunicipalRestConfig{tk::FamiliaRest::eISS, "ch\"ave-eISS-5531", kCnpj, "3550308"});
        },
        [](auto& s) { return "eISS\r\nVersao=1.00\r\nHomRecepcionar=" + s.url() + "\r\nHomGerarToken=" + s.url() + "\r\n"; });
    f.chaveAcesso = "ch\"ave-eISS-5531";
    // The import answer names no protocol, batch or NFS-e, and the family has no query
    // nor cancellation: the NFS-e is taken from the city's portal.
    f.devolveNfse = false;
    f.cancela = false;
    // The batch goes as base64: the encoded head of its object, {"Notas":.
    f.marcaDoRps = "eyJOb3RhcyI6";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::MunicipalRestService>(
        "Bauhaus", [] { return std::make_unique<tk::MunicipalRestService>(tk::MunicipalRestConfig{tk::FamiliaRest::Bauhaus, "Chave-Autoriz-991"}); },
        [](auto& s) {
          return "Bauhaus\r\nVersao=1.00\r\nHomGerarNFSe=" + s.url("/ws/services/gerar") + "\r\nHomConsultarNFSeRps=" +
                 s.url("/ws/services/consultar") + "\r\nHomConsultarNFSe=" + s.url("/ws/services/consultar") +
                 "\r\nHomCancelarNFSe=" + s.url("/ws/services/cancelar") + "\r\n";
        });
    f.chaveAutoriz = "Chave-Autoriz-991";
    f.respostaSemRps = "the answer holds the NFS-e's number and a message only";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::XtrRestService>(
        "XTRTecnologia", [] { return std::make_unique<tk::XtrRestService>(tk::XtrRestConfig{"Autoriz-XTR-77", "usuario.xtr", dfe::nfse::TZAZiNFSeProviderXTRTecnologia::kTokenTeste}); },
        [](auto& s) {
          std::string t = "XTRTecnologia\r\nVersao=1.00\r\n";
          for (const char* op : {"GerarNFSe", "ConsultarNFSeRps", "ConsultarNFSe", "CancelarNFSe"})
            t += std::string("Hom") + op + "=" + s.url() + "\r\n";
          return t;
        });
    f.usuario = "usuario.xtr";
    f.chaveAcesso = "Chave-Acesso-5";
    f.chaveAutoriz = "Autoriz-XTR-77";
    f.respostaSemRps = "the send's answer holds the NFS-e's number and a message only";
    r.push_back(f);
  }
  // The own layouts on SOAP or HTTP forms.
  {
    Familia f = cidade<tk::ServicoAgili>("Agili", novo<tk::ServicoAgili>(), [](auto& s) {
      const std::string b = s.base();
      return "Agili\r\nVersao=1.00\r\nParams=NomeTagAtividadeEconomica:ItemLei116AtividadeEconomica|NaoGerarTag:"
             "ItemLei116,CodigoCnae\r\nHomGerarNFSe=" + b + "/GerarNfse\r\nHomConsultarNFSeRps=" + b +
             "/ConsultarNfseRps\r\nHomCancelarNFSe=" + b + "/CancelarNfse\r\n";
    });
    f.chaveAcesso = "0123456789abcdef0123456789ABCDEF";
    f.cnpjPrefeitura = "03507548000110";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoEL>(
        "EL",
        [] {
          auto s = std::make_unique<tk::ServicoEL>();
          s->senha = "segredo&1";
          s->cnpj = kCnpj;
          return s;
        },
        [](auto& s) { return "EL\r\nVersao=1.00\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.senha = "segredo&1";
    r.push_back(f);
  }
  r.push_back(cidade<tk::ServicoInfisc>(
      "Infisc",
      [] {
        auto s = std::make_unique<tk::ServicoInfisc>();
        s->cnpj = kCnpj;
        s->autoridadeAssinatura = ca();
        return s;
      },
      [](auto& s) { return "Infisc\r\nVersao=1.01\r\nHomRecepcionar=" + s.url() + "\r\n"; }));
  r.push_back(cidade<tk::ServicoEquiplano>(
      "Equiplano", [] { return std::make_unique<tk::ServicoEquiplano>(ca()); },
      [](auto& s) { return "Equiplano\r\nParams=CodigoCidade:136\r\nHomRecepcionar=" + s.url() + "\r\n"; }));
  {
    Familia f = cidade<tk::ServicoIPM>(
        "IPM",
        [] {
          auto s = std::make_unique<tk::ServicoIPM>();
          s->autorizacao = "Basic " + platform::dfe::base64Encode("usuario.ipm:segredo");
          s->consultaEsperada = "?eletron=1";
          s->cidade = "7107";  // São Paulo's TOM code
          return s;
        },
        // The city takes its queries, as its sends, with "eletron=1" after the address.
        [](auto& s) {
          return "IPM\r\nVersao=1.01\r\nHomRecepcionar=" + s.url() + "\r\nParams=ParametroExtra:eletron=1\r\n";
        });
    f.usuario = "usuario.ipm";
    f.senha = "segredo";
    r.push_back(f);
  }
  {
    // No cancellation; a resent RPS is answered with the NFS-e it gave.
    Familia f = cidade<tk::ServicoISSCambe>("ISSCambe", novo<tk::ServicoISSCambe>(), [](auto& s) {
      // The namespaces name the municipality's host, as its table gives it.
      return "ISSCambe\r\nVersao=1.00\r\nHomRecepcionar=" + s.url() + "\r\nHomNameSpace=" + s.host() + "\r\n";
    });
    f.usuario = "cambe.user";
    f.senha = "p<w>&d";
    f.cancela = false;
    // The NFS-e's mirror names no RPS; its taker and value are those of any other invoice
    // to the same client for the same amount.
    f.respostaSemRps = "the NFS-e's mirror names no RPS";
    r.push_back(f);
  }
  r.push_back(cidade<tk::ServicoSaoPaulo>(
      "ISSSaoPaulo", [] { return std::make_unique<tk::ServicoSaoPaulo>(ca()); },
      [](auto& s) { return "ISSSaoPaulo\r\nVersao=1.00\r\nHomRecepcionar=" + s.url("/ws/lotenfe.asmx") + "\r\n"; }));
  {
    Familia f = cidade<tk::ServicoSigISSWeb>(
        "SigISSWeb",
        [] {
          auto s = std::make_unique<tk::ServicoSigISSWeb>();
          s->senha = "segredo";
          return s;
        },
        [](auto& s) { return "SigISSWeb\r\nHomRecepcionar=" + s.base() + "\r\n"; });
    f.usuario = "111.444.777-35";
    f.senha = "segredo";
    r.push_back(f);
  }
  {
    // No cancellation.
    Familia f = cidade<tk::ServicoRLZ>(
        "RLZ", [] { return std::make_unique<tk::ServicoRLZ>(ca().string()); },
        [](auto& s) { return "RLZ\r\nVersao=1.00\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.chaveAcesso = "chave-rlz-secreta";
    f.cancela = false;
    // The nota numbers only the NFS-e: neither the one sent nor the one returned names the RPS.
    f.respostaSemRps = "neither the nota sent nor the one returned names the RPS";
    r.push_back(f);
  }
  // The own layouts on the ABRASF 2 forms.
  {
    Familia f = cidade<tk::ServicoElmar>(
        "Elmar",
        [] {
          auto s = std::make_unique<tk::ServicoElmar>();
          s->cnpj = kCnpj;
          return s;
        },
        [](auto& s) { return "Elmar\r\nVersao=2.02\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.usuario = "usuario elmar";
    f.senha = "senha-elmar";
    f.chaveAcesso = "chave-elmar-1";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoHM2>("HM2", [] { return std::make_unique<tk::ServicoHM2>(ca()); },
                                       [](auto& s) { return "HM2\r\nVersao=2.03\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.usuario = "usuario-hm2";
    f.senha = "senha-hm2";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoDataSmart>("DataSmart", novo<tk::ServicoDataSmart>(), [](auto& s) {
      return "DataSmart\r\nVersao=2.02\r\nHomRecepcionar=" + s.url() + "\r\nParams=AliasCidade:BANCO_DEMONSTRACAO\r\n";
    });
    f.usuario = "usuario-prefeitura";
    f.senha = "a&b<c";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoIIBrasil>("iiBrasil", novo<tk::ServicoIIBrasil>(), [](auto& s) {
      return "iiBrasil\r\nVersao=2.04\r\nHomRecepcionar=" + s.url() + "\r\n";
    });
    f.chaveAcesso = "chave-acesso-123";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoPublicSoft>("PublicSoft", [] { return std::make_unique<tk::ServicoPublicSoft>(ca()); },
                                              [](auto& s) { return "PublicSoft\r\nVersao=2.03\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.usuario = "usuario-publicsoft";
    f.senha = "4205407";
    f.chaveAcesso = "chave-publicsoft";
    r.push_back(f);
  }

  // The families whose services keep the municipal ledger.
  {
    // The RPS goes in a remessa file (base64 in the message): its sending names the
    // operation. The cancellation is a remessa of its own, followed to its return file.
    Familia f = cidade<tk::ServicoBarueri>("ISSBarueri", [] { return std::make_unique<tk::ServicoBarueri>(ca()); },
                                           [](auto& s) { return "ISSBarueri\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.inscricao = "1234567";
    f.marcaDoRps = "NFeLoteEnviarArquivo";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoISSMap>("Smart4", novo<tk::ServicoISSMap>(), [](auto& s) {
      // The messages' namespace is the city's service's own.
      return "Smart4\r\nVersao=1.00\r\nHomRecepcionar=" + s.urlSmart4() + "\r\nHomNameSpace=" + s.host() + "/nfse\r\n";
    });
    f.inscricao = "556677";
    f.usuario = "smart.user";
    f.senha = "segredo";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoPrescon>("Prescon", [] { return std::make_unique<tk::ServicoPrescon>(ca()); },
                                           [](auto& s) { return "Prescon\r\nVersao=1.00\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.inscricao = "334455";
    f.senha = "pr<e>s&con";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoSigCorp>(
        "SigCorp", [] { return std::make_unique<tk::ServicoSigCorp>(ca(), false); },
        [](auto& s) {
          return std::string("SigCorp\r\nVersao=2.04\r\nHomRecepcionar=") + s.url() + "\r\nHomNameSpace=" +
                 tk::sigcorpservico::kNsSigCorp + "\r\n";
        });
    f.schemas = true;
    f.inscricao = "12345";
    f.servir = [servir = f.servir](const std::filesystem::path& pasta) {
      tk::Abrasf2Service::escreverSchema(pasta / "schemas" / "SigCorp" / "2.04" / "nfse.xsd",
                                         tk::sigcorpservico::kNsAbrasfSigCorp);
      return servir(pasta);
    };
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoSmarAPD>(
        "SmarAPD",
        [] {
          auto s = std::make_unique<tk::ServicoSmarAPD>(ca());
          s->usuario = "12345678909";
          s->hashSenha = platform::dfe::base64Encode(platform::dfe::sha1(std::string("SENHA")));
          return s;
        },
        [](auto& s) { return "SmarAPD\r\nVersao=1.00\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.inscricao = "12345";
    f.usuario = "12345678909";
    f.senha = "senha";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoSoftPlan>("SoftPlan", [] { return std::make_unique<tk::ServicoSoftPlan>(ca()); },
                                            [](auto& s) { return "SoftPlan\r\nVersao=1.00\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.inscricao = "445.566";
    f.usuario = "soft.user";
    f.senha = "s0ft&pass";
    f.chaveAcesso = "cliente-77";
    f.fraseSecreta = "segredo:do/cliente";
    f.chaveAutoriz = "1234567";  // the AEDF
    // The city's code of how the service is rendered: within the municipality, to a taker
    // established in it.
    f.cfps = "9201";
    f.emailTomador = "financeiro@cliente.test";
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoWebFisco>(
        "WebFisco",
        [] {
          auto s = std::make_unique<tk::ServicoWebFisco>();
          s->cnpj = kCnpj;
          return s;
        },
        [](auto& s) {
          // A homologation emission goes to the city's test script.
          return "WebFisco\r\nHomGerarNFSe=" + s.url("wsnfe_teste_homologacao.php") + "\r\nHomConsultarNFSeRps=" +
                 s.url("wsnfeconsultaxml.php") + "\r\nHomConsultarNFSe=" + s.url("wsnfeconsultaxml.php") +
                 "\r\nHomCancelarNFSe=" + s.url("wsnfecancela.php") + "\r\n";
        });
    f.usuario = "user01";
    f.senha = "pw-123";
    f.cnpjPrefeitura = kCnpj;
    r.push_back(f);
  }
  {
    Familia f = cidade<tk::ServicoDsf203>("ISSDSF 2.03", [] { return std::make_unique<tk::ServicoDsf203>(ca(), false); },
                                          [](auto& s) { return "ISSDSF\r\nVersao=2.03\r\nHomRecepcionar=" + s.url() + "\r\n"; });
    f.inscricao = "1234";
    r.push_back(f);
  }

  // The ABRASF 2 families: Citta by the service's own knowledge, every other from the
  // table of what their municipalities publish.
  {
    auto servico = std::make_shared<std::unique_ptr<tk::Abrasf2Service>>();
    Familia f{"Citta"};
    f.schemas = true;
    f.inscricao = "12345";
    f.servir = [servico](const std::filesystem::path& pasta) {
      tk::Abrasf2ServiceConfig sc;
      sc.familia = tk::FamiliaAbrasf2::Citta;
      sc.schemaRps = pasta / "servico.xsd";
      tk::Abrasf2Service::escreverSchema(sc.schemaRps, "");
      sc.signerCa = ca();
      *servico = std::make_unique<tk::Abrasf2Service>(sc);
      tk::Abrasf2Service::escreverSchema(pasta / "schemas" / "Citta" / "2.03" / "nfse.xsd", "http://www.abrasf.org.br/nfse.xsd");
      return "Citta\r\nVersao=2.03\r\nHomRecepcionar=" + (*servico)->url() + "\r\n";
    };
    f.recusas = [servico] { return *servico ? (*servico)->recusas() : std::vector<std::string>{}; };
    f.parar = [servico] { servico->reset(); };
    r.push_back(f);
  }
  for (const testnfse::Grupo2& g : testnfse::familiasSoap()) {
    auto servico = std::make_shared<std::unique_ptr<tk::Abrasf2Service>>();
    // The version beside the name (the table's own layouts go by both).
    const std::string nome = g.nome;
    Familia f{nome.find(' ') == std::string::npos ? nome + " " + g.versao : nome};
    f.schemas = true;
    // What the families of the table ask of the company, as their service knows it.
    f.inscricao = "12345";
    f.usuario = "usuario-prefeitura";
    f.senha = "a&b<c";
    f.chaveAcesso = "chave-acesso-123";
    f.chaveAutoriz = "chave-autoriz-456";
    if (std::string(g.provedor) == "ISSDigital") f.fraseSecreta = "frase secreta da empresa";
    // Goiânia's RPS names the service by the city's own code of it.
    if (std::string(g.provedor) == "ISSGoiania") f.tribMunicipio = "010700188";
    f.cancela = g.cancela;
    f.cidade = g.cidade;
    f.servir = [servico, &g](const std::filesystem::path& pasta) {
      tk::Abrasf2ServiceConfig sc;
      sc.familia = tk::FamiliaAbrasf2::Tabela;
      sc.tabela = g.tabela();
      sc.schemaRps = pasta / "servico.xsd";
      tk::Abrasf2Service::escreverSchema(sc.schemaRps, g.semNamespace ? "" : g.nsMensagens, false, g.megasoft, g.elotech,
                                         g.listaServicos);
      sc.signerCa = ca();
      *servico = std::make_unique<tk::Abrasf2Service>(sc);
      const std::filesystem::path schema = pasta / "schemas" / g.provedor / g.versao /
                                           (g.schemaDaCidade ? std::to_string(g.cidade) : std::string()) /
                                           (g.megasoft ? "nfse_v01.xsd" : g.elotech ? "nfse_v2_03.xsd" : g.xsd);
      // Giss and Tecnos publish packages of their own: a schema per message.
      if (g.schemasTecnos)
        tk::Abrasf2Service::escreverSchemasTecnos(schema.parent_path());
      else if (g.variosNamespaces)
        tk::Abrasf2Service::escreverSchemasGiss(
            schema.parent_path(), std::string(g.nsMensagens).substr(0, std::string(g.nsMensagens).rfind('/')));
      else
        tk::Abrasf2Service::escreverSchema(schema, g.xmlNameSpace ? g.xmlNameSpace : g.nsMensagens, false, g.megasoft,
                                           g.elotech, g.listaServicos);
      // The layout's own schema types its Id attributes as any text.
      if (g.idTexto)
        for (const std::filesystem::path& x : {schema, sc.schemaRps}) {
          std::ifstream i(x, std::ios::binary);
          std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
          i.close();
          for (std::size_t p = t.find("name=\"Id\" type=\"xs:ID\""); p != std::string::npos;
               p = t.find("name=\"Id\" type=\"xs:ID\"", p))
            t.replace(p, 22, "name=\"Id\" type=\"xs:string\"");
          std::ofstream(x, std::ios::binary) << t;
        }
      std::string t = std::string(g.provedor) + "\r\nVersao=" + g.versao + "\r\nHomRecepcionar=" + (*servico)->url() + "\r\n";
      if (*g.soapAction) t += std::string("HomSoapAction=") + g.soapAction + "\r\n";
      if (*g.nameSpace) t += std::string("HomNameSpace=") + g.nameSpace + "\r\n";
      // The city's entry names the schema's namespace for both environments (a family may
      // take the production one in homologation as well).
      if (g.xmlNameSpace)
        t += std::string("HomXMLNameSpace=") + g.xmlNameSpace + "\r\nProXMLNameSpace=" + g.xmlNameSpace + "\r\n";
      if (*g.params) t += std::string("Params=") + g.params + "\r\n";
      return t;
    };
    f.recusas = [servico] { return *servico ? (*servico)->recusas() : std::vector<std::string>{}; };
    f.parar = [servico] { servico->reset(); };
    r.push_back(f);
  }
  // The ABRASF 1.00 families, from the table of the layout's round.
  for (const testnfse::Familia& a : testnfse::familias()) {
    auto servico = std::make_shared<std::unique_ptr<tk::Abrasf1Service>>();
    Familia f{a.nome.find(' ') == std::string::npos ? a.nome + " " + a.versao : a.nome};
    f.inscricao = "12345";
    f.cidade = a.cidade;
    f.schemas = true;
    f.montarPathSchema = false;
    f.cancela = a.cancela;
    f.usuario = a.servico.usuario;
    f.senha = a.servico.senha;
    f.chaveAcesso = a.servico.chave;
    f.chaveAutoriz = a.servico.chaveAutoriz;
    if (a.nome == "NFEletronica") f.respostaSemRps = "the upload's answer is the NFS-e's number alone";
    f.servir = [servico, a](const std::filesystem::path& pasta) {
      *servico = std::make_unique<tk::Abrasf1Service>(a.servico);
      testnfse::escreverSchemasFamilia(a, pasta / "schemas");
      if (!a.schemaCliente.empty()) {
        const std::filesystem::path cliente = pasta / "cliente";
        std::filesystem::create_directories(cliente);
        std::filesystem::copy_file(tk::Abrasf1Service::escreverSchema(cliente, a.nsSchemaCliente, a.servico.revisaoSchema),
                                   pasta / "schemas" / a.schemaCliente, std::filesystem::copy_options::overwrite_existing);
      }
      const std::string provedor = a.nome.rfind("Tinus", 0) == 0 ? "Tinus" : a.nome;
      std::string t = provedor + "\r\nVersao=" + a.versao + "\r\n" + a.tabelaExtra + "HomRecepcionar=" +
                      (*servico)->url("/" + provedor) + "\r\n";
      if (!a.nsTabela.empty()) t += "HomNameSpace=" + a.nsTabela + "\r\n";
      if (!a.xmlNsTabela.empty()) t += "HomXMLNameSpace=" + a.xmlNsTabela + "\r\n";
      if (!a.params.empty()) t += "Params=" + a.params + "\r\n";
      if (!a.soapActionTabela.empty()) t += "HomSoapAction=" + a.soapActionTabela + "\r\n";
      return t;
    };
    f.recusas = [servico] { return *servico ? (*servico)->recusas() : std::vector<std::string>{}; };
    f.parar = [servico] { servico->reset(); };
    r.push_back(f);
  }
  return r;
}

// Every family's city, once.
const std::vector<Familia>& familias() {
  static const std::vector<Familia> t = todas();
  return t;
}

// The test's name of a family: its letters and digits.
std::string nomeDeTeste(const std::string& nome) {
  std::string n;
  for (char c : nome) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
}

std::vector<std::size_t> indices() {
  std::vector<std::size_t> v(familias().size());
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = i;
  return v;
}

class NFSeFamilias : public IssueFixture, public ::testing::WithParamInterface<std::size_t> {
 protected:
  void TearDown() override {
    // What the person was told to answer and was never asked goes with the test.
    s->person.forgetAnswers();
    s->person.forgetSteps();
    std::filesystem::remove(platform::os::executableDir() / "ZAZiNFSeXServicos.ini");
    IssueFixture::TearDown();
  }
  // The city served by the family's service (through `elo` when given).
  void servirPor(const Familia& f, Elo* elo = nullptr) {
    s->person.forgetAnswers();
    s->person.forgetSteps();
    const std::filesystem::path base = pasta / "nfse-familias" / f.nome;
    std::filesystem::create_directories(base);
    const std::string secao = f.servir(base);
    std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
        << "[" << f.cidade << "]\r\nNome=Cidade " << f.nome << "\r\nUF=SP\r\nProvedor=" << (elo ? elo->ligar(secao) : secao);
    auto segredo = [](const std::string& s) {
      return s.empty() ? core::Value() : core::Value(masterdata::TSegredo(s).armazenado());
    };
    exec("delete from empresanfse where cdempresa = 1");
    // A batch the city takes is followed at once by its protocol.
    exec("insert into empresanfse (cdempresa, cdformaemissaonfe, nmprefeitura, pathsalvar, boarquivosalvar, "
         "boconsultaloteaposenvio, userweb, senhaweb, webfrasesecr, webchaveacesso, webchaveautoriz, nucnpjprefeitura, "
         "pathschemas, bomontarpathschema) values (1, 1, 'Prefeitura de São Paulo', :p, 'S', 'S', :u, :s, :f, :a, :z, :m, "
         ":e, :b)",
         {{"p", (base / "salvar").string()},
          {"u", f.usuario.empty() ? core::Value() : core::Value(f.usuario)},
          {"s", segredo(f.senha)},
          {"f", segredo(f.fraseSecreta)},
          {"a", segredo(f.chaveAcesso)},
          {"z", segredo(f.chaveAutoriz)},
          {"m", f.cnpjPrefeitura.empty() ? core::Value() : core::Value(f.cnpjPrefeitura)},
          {"e", f.schemas ? core::Value((base / "schemas").string()) : core::Value()},
          {"b", f.schemas ? core::Value(f.montarPathSchema ? "S" : "N") : core::Value()}});
    exec("update empresa set nuinscmunicipal = :i, cdmunicipio = :m where cdempresa = 1",
         {{"i", f.inscricao}, {"m", f.cidade}});
    exec("update cliente set email = :e where cdcliente = 1",
         {{"e", f.emailTomador.empty() ? core::Value() : core::Value(f.emailTomador)}});
    empresa->CarregarEmpresa(1);
    exec("update or insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
         "values (1, 9, '98', 'NFSE', '1', 0) matching (cdempresa, cdserie)");
    exec("update or insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, boduplicata, bovlduplicatadiferentevltotal, "
         "cdlistaservico, cdnbs, nutribmunicipio, nucfps) values (1, 9, 'SERVICO', 'N', 'N', 101, 115011000, :t, :f) "
         "matching (cdempresa, cdtpsaida)",
         {{"t", f.tribMunicipio.empty() ? core::Value() : core::Value(f.tribMunicipio)},
          {"f", f.cfps.empty() ? core::Value() : core::Value(f.cfps)}});
  }
  const Familia& familia() const { return familias()[GetParam()]; }
  // The first code of the test's invoices of this family: each test and family numbers
  // its own.
  std::int32_t primeiro(std::int32_t base) const { return base + 20 * static_cast<std::int32_t>(GetParam()); }
  std::string relatorio() const {
    std::string t;
    for (const auto& m : s->person.messages()) t += m.text + "\n";
    return t;
  }
};

TEST_P(NFSeFamilias, EachFamilysCityRecordsTheNFSeItIssuedAndTheCancellationItTook) {
  std::int32_t cd = primeiro(20000);
  const Familia& f = familia();
  {
    SCOPED_TRACE(f.nome);
    servirPor(f);
    servico(++cd);
    s->person.clear();
    const bool enviada = TControllerFaturamentoNFSE::Enviar(cd, false);
    if (!f.devolveNfse) {
      EXPECT_FALSE(enviada);
      s->person.clear();
      s->person.answer(core::ButtonNo);
      TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, false, false);
      EXPECT_EQ(coluna(cd, "nustdocumento"), "99");
      EXPECT_NE(relatorio().find("Importar XML do arquivo"), std::string::npos) << relatorio();
      EXPECT_EQ(::testing::PrintToString(f.recusas()), "{}");
      f.parar();
      return;
    }
    EXPECT_TRUE(enviada) << relatorio() << ::testing::PrintToString(f.recusas());
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    EXPECT_FALSE(coluna(cd, "nunfse").empty());
    EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 1).empty()) << "the NFS-e as the city returned it";
    if (enviada && f.cancela) {
      EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd)) << relatorio();
      EXPECT_EQ(coluna(cd, "nustdocumento"), "02");
    }
    EXPECT_EQ(::testing::PrintToString(f.recusas()), "{}");
    f.parar();
  }
}

// The answer to the RPS lost after the city issued its NFS-e: the invoice stays "99" with
// the RPS kept; "Consultar NFSe por RPS" records the NFS-e the city holds, and the RPS
// reached the city once. A family that cannot be asked for the RPS tells the person what
// to check on the city's portal and leaves the note as it is unless told the RPS is not
// there.
TEST_P(NFSeFamilias, AnAnswerLostAfterTheCityIssuedIsSettledByTheFamilysQuery) {
  std::int32_t cd = primeiro(24000);
  const Familia& f = familia();
  {
    SCOPED_TRACE(f.nome);
    Elo elo;
    servirPor(f, &elo);
    servico(++cd);
    elo.perder(f.marcaDoRps);
    s->person.clear();
    EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
    ASSERT_EQ(elo.pedidosCom(f.marcaDoRps), 1) << relatorio();
    if (coluna(cd, "nustdocumento") == "99") {
      EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 3).empty()) << "the RPS that went, kept";
      s->person.clear();
      s->person.answer(core::ButtonNo);  // the RPS is on the portal, or not looked at yet
      TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, false, false);
    }
    if (coluna(cd, "nustdocumento") == "99") {
      // No answer of the city says it: the person was told what to check on the portal.
      EXPECT_NE(relatorio().find("Confira no portal da prefeitura"), std::string::npos) << relatorio();
    } else {
      EXPECT_EQ(coluna(cd, "nustdocumento"), "00") << relatorio();
      EXPECT_FALSE(coluna(cd, "nunfse").empty());
      EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 1).empty());
    }
    EXPECT_EQ(elo.pedidosCom(f.marcaDoRps), 1) << "the RPS went once";
    f.parar();
  }
}

// The RPS lost on its way, before the city took it: "Consultar NFSe por RPS" takes the
// note back to not sent (the city's "not found", or the person who found nothing on the
// city's portal), and the next send is the one RPS the city issues.
TEST_P(NFSeFamilias, AnRpsThatNeverArrivedIsSentAgainOnce) {
  std::int32_t cd = primeiro(28000);
  const Familia& f = familia();
  {
    if (!f.devolveNfse) return;
    SCOPED_TRACE(f.nome);
    Elo elo;
    servirPor(f, &elo);
    servico(++cd);
    elo.perder(f.marcaDoRps, true);
    s->person.clear();
    EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
    EXPECT_EQ(elo.pedidosCom(f.marcaDoRps), 0);
    ASSERT_EQ(coluna(cd, "nustdocumento"), "99") << relatorio();
    s->person.clear();
    s->person.onMessage("voltar a nota para não enviada?", [] { s->person.answer(core::ButtonYes); });
    TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, false, false);
    ASSERT_EQ(coluna(cd, "nustdocumento"), "98") << relatorio();
    EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 3).empty());
    s->person.clear();
    EXPECT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << relatorio();
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
    EXPECT_EQ(elo.pedidosCom(f.marcaDoRps), 1) << "the RPS reached the city once";
    f.parar();
  }
}

// Every other fault of the link after the city took the RPS (a server's or a gateway's
// page, a portal's HTML page, an empty answer, a time-out, the invoice's row locked by
// another workstation while the answer is recorded): the note is never taken back to
// editable on a page that is not the city's answer; it stays "99" with the RPS kept, and
// "Consultar NFSe por RPS" records the one NFS-e the city issued (or, for a family the
// city cannot be asked, tells the person what to check on the portal). Another
// workstation sending the note holds this one's send back before anything goes.
TEST_P(NFSeFamilias, EveryFaultOfTheLinkEndsWithTheOneNFSeTheCityIssued) {
  using Falha = Elo::Falha;
  enum class Quebra { Pagina, Trava, OutraEstacao };
  const struct {
    const char* nome;
    Quebra quebra;
    Falha falha;
  } casos[] = {
      {"HTTP 500", Quebra::Pagina, Falha::Erro500},
      {"a gateway's HTTP 502 page", Quebra::Pagina, Falha::Erro502},
      {"a gateway's HTTP 504 page", Quebra::Pagina, Falha::Erro504},
      {"an HTML page", Quebra::Pagina, Falha::Html},
      {"an empty answer", Quebra::Pagina, Falha::Vazia},
      {"a time-out", Quebra::Pagina, Falha::Tempo},
      {"the row locked while recording", Quebra::Trava, Falha::Perdida},
      {"a second workstation's mark", Quebra::OutraEstacao, Falha::Perdida},
  };
  std::int32_t cd = primeiro(32000);
  const Familia& f = familia();
  for (const auto& c : casos) {
      SCOPED_TRACE(f.nome + ": " + c.nome);
      Elo elo;
      servirPor(f, &elo);
      servico(++cd);
      exec("update empresawebservice set timeout = :t where cdempresa = 1", {{"t", c.falha == Falha::Tempo ? 1500 : 4000}});
      platform::db::Connection outra;
      std::unique_ptr<platform::db::Transaction> trava;
      std::unique_ptr<einvoice::TReservaEnvio> estacaoB;
      std::optional<testkit::SemEsperaPorBloqueio> semEspera;
      switch (c.quebra) {
        case Quebra::Pagina: elo.falhar(f.marcaDoRps, c.falha); break;
        case Quebra::Trava:
          // The row is held until the send ends: waiting for it proves nothing more.
          semEspera.emplace(s->confire());
          outra.open(testkit::settingsFor(s->file()));
          elo.aoResponder(f.marcaDoRps, [&, cd] {
            trava = std::make_unique<platform::db::Transaction>(outra);
            trava->execute("update saida set dsobservacao = dsobservacao where cdempresa = 1 and cdsaida = :c",
                           {{"c", cd}});
          });
          break;
        case Quebra::OutraEstacao:
          outra.open(testkit::settingsFor(s->file()));
          estacaoB = std::make_unique<einvoice::TReservaEnvio>(outra, 1, cd, 2);
          break;
      }
      s->person.clear();
      bool enviada = false;
      try {
        enviada = TControllerFaturamentoNFSE::Enviar(cd, true);
      } catch (const core::ValidationError&) {
        EXPECT_EQ(c.quebra, Quebra::OutraEstacao) << "refused while the other workstation holds the note";
      }
      EXPECT_FALSE(enviada) << relatorio();
      EXPECT_TRUE(elo.cumprida() || c.quebra == Quebra::OutraEstacao);
      trava.reset();
      semEspera.reset();
      if (c.quebra == Quebra::OutraEstacao) {
        EXPECT_EQ(elo.pedidosCom(f.marcaDoRps), 0) << "nothing sent while the other workstation sends";
        EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
        estacaoB.reset();
        s->person.clear();
        enviada = TControllerFaturamentoNFSE::Enviar(cd, true);
        EXPECT_EQ(enviada, f.devolveNfse) << relatorio();
      }
      if (outra.isOpen()) outra.close();
      ASSERT_EQ(elo.pedidosCom(f.marcaDoRps), 1) << relatorio();
      if (coluna(cd, "nustdocumento") == "99") {
        EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 3).empty()) << "the RPS that went, kept";
        s->person.clear();
        s->person.answer(core::ButtonNo);  // the RPS is on the portal, or not looked at yet
        TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, false, false);
      }
      const std::string st = coluna(cd, "nustdocumento");
      if (st == "99" && (!f.devolveNfse || c.quebra != Quebra::OutraEstacao)) {
        EXPECT_TRUE(relatorio().find("Confira no portal da prefeitura") != std::string::npos ||
                    (!f.devolveNfse && relatorio().find("Importar XML do arquivo") != std::string::npos))
            << relatorio();
        EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 3).empty());
      } else {
        EXPECT_EQ(st, "00") << relatorio();
        const std::string nfse = coluna(cd, "nunfse");
        EXPECT_FALSE(nfse.empty());
        EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find(nfse), std::string::npos) << "the NFS-e as the city returned it";
      }
      EXPECT_EQ(elo.pedidosCom(f.marcaDoRps), 1) << "the RPS went once";
      EXPECT_EQ(::testing::PrintToString(f.recusas()), "{}");
      f.parar();
    }
}

// A cancellation whose request never reached the city leaves the NFS-e authorised, told
// in the city's terms (never the state's SEFAZ), and the next "Cancelar NFSe" is the one
// the city takes.
TEST_P(NFSeFamilias, ACancellationThatNeverReachedTheCityIsToldInTheCitysTermsAndSentAgain) {
  std::int32_t cd = primeiro(40000);
  const Familia& f = familia();
  {
    if (!f.devolveNfse || !f.cancela) return;
    SCOPED_TRACE(f.nome);
    Elo elo;
    servirPor(f, &elo);
    servico(++cd);
    ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << relatorio();
    elo.perderProximo(true);
    s->person.clear();
    bool cancelada = false;
    EXPECT_NO_THROW(cancelada = TControllerFaturamentoNFSE::Cancelar(cd));
    EXPECT_EQ(relatorio().find("SEFAZ"), std::string::npos) << relatorio();
    EXPECT_FALSE(cancelada);
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00") << relatorio();
    s->person.clear();
    EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd)) << relatorio();
    EXPECT_EQ(coluna(cd, "nustdocumento"), "02") << relatorio();
    EXPECT_EQ(::testing::PrintToString(f.recusas()), "{}");
    f.parar();
  }
}

// A cancellation the city took whose answer was lost: the note stays authorised until
// the city's query reports the cancellation or, where nothing the city answers says it
// (a query that reports no cancellation, a refusal of the retry in the city's own
// codes), the person who saw it cancelled on the city's portal answers "Sim"; a "Não"
// leaves the note as it is. Every family ends cancelled ("02").
TEST_P(NFSeFamilias, ACancellationTheCityTookWhoseAnswerWasLostEndsCancelled) {
  std::int32_t cd = primeiro(44000);
  const Familia& f = familia();
  {
    if (!f.devolveNfse || !f.cancela) return;
    SCOPED_TRACE(f.nome);
    Elo elo;
    servirPor(f, &elo);
    servico(++cd);
    ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << relatorio();
    elo.perderProximo(false);
    s->person.clear();
    s->person.answer(core::ButtonNo);  // not looked at on the portal yet
    bool cancelada = false;
    EXPECT_NO_THROW(cancelada = TControllerFaturamentoNFSE::Cancelar(cd));
    EXPECT_TRUE(elo.cumprida());
    if (!cancelada) {
      EXPECT_EQ(coluna(cd, "nustdocumento"), "00") << relatorio();
      s->person.clear();
      s->person.onMessage("O portal mostra a NFS-e cancelada?", [] { s->person.answer(core::ButtonYes); });
      EXPECT_TRUE(TControllerFaturamentoNFSE::Cancelar(cd)) << relatorio();
    }
    EXPECT_EQ(coluna(cd, "nustdocumento"), "02") << relatorio();
    EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 2).empty()) << "what the cancellation was recorded on";
    f.parar();
  }
}


// What the person reads of a note left "99" is settled: the family's query records the
// NFS-e the city holds, or (a family the city cannot be asked for the RPS) the person is
// told what to check on the city's portal and the note stays with its RPS kept.
#define ORVANE_CONFERIR_FIM(cd)                                                                          \
  do {                                                                                                    \
    if (coluna(cd, "nustdocumento") == "99") {                                                           \
      EXPECT_FALSE(TModelSaidaXML::dsxml(cd, 3).empty()) << "the RPS that went, kept";                    \
      s->person.clear();                                                                                  \
      s->person.answer(core::ButtonNo);                                                                   \
      TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, false, false);                                  \
    }                                                                                                     \
    if (coluna(cd, "nustdocumento") == "99") {                                                           \
      EXPECT_TRUE(relatorio().find("Confira no portal da prefeitura") != std::string::npos ||             \
                  relatorio().find("Importar XML do arquivo") != std::string::npos)                       \
          << relatorio();                                                                                 \
    } else {                                                                                              \
      EXPECT_EQ(coluna(cd, "nustdocumento"), "00") << relatorio();                                        \
      EXPECT_FALSE(coluna(cd, "nunfse").empty());                                                         \
      EXPECT_NE(TModelSaidaXML::dsxml(cd, 1).find(coluna(cd, "nunfse")), std::string::npos)               \
          << "the NFS-e as the city returned it";                                                         \
    }                                                                                                     \
  } while (0)

// The answer to the RPS is the city's own message, but of another RPS (the answer to an
// earlier send, as a gateway's cache gives it back): nothing of it is recorded on this
// invoice, which ends with its own NFS-e or pending with what to check on the portal;
// the earlier invoice keeps its NFS-e, and each RPS went once.
TEST_P(NFSeFamilias, AnAnswerOfAnotherRpsIsNeverRecordedOnThisInvoice) {
  const Familia& f = familia();
  if (!f.devolveNfse) return;
  if (!f.respostaSemRps.empty()) GTEST_SKIP() << f.respostaSemRps;
  const std::int32_t cd = primeiro(48000);
  Elo elo;
  servirPor(f, &elo);
  servico(cd);
  servico(cd + 1);
  elo.guardar(f.marcaDoRps);
  ASSERT_TRUE(TControllerFaturamentoNFSE::Enviar(cd, true)) << relatorio();
  const std::string primeira = coluna(cd, "nunfse");
  elo.trocar(f.marcaDoRps);
  s->person.clear();
  TControllerFaturamentoNFSE::Enviar(cd + 1, true);
  ASSERT_TRUE(elo.cumprida());
  EXPECT_NE(coluna(cd + 1, "nunfse"), primeira) << relatorio();
  ORVANE_CONFERIR_FIM(cd + 1);
  EXPECT_NE(coluna(cd + 1, "nunfse"), primeira) << relatorio();
  EXPECT_EQ(coluna(cd, "nunfse"), primeira);
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(elo.pedidosCom(f.marcaDoRps), 2) << "each RPS went once";
  f.parar();
}

// The invoice changed after its RPS went and the answer was lost: the retry ("Enviar
// NFSe" again, then the query) goes by the RPS kept, never by one rebuilt from the new
// data under the same number, and the note ends with the one NFS-e the city issued.
TEST_P(NFSeFamilias, TheRetryAfterTheDataChangedGoesByTheRpsThatWent) {
  const Familia& f = familia();
  const std::int32_t cd = primeiro(52000);
  Elo elo;
  servirPor(f, &elo);
  servico(cd);
  elo.perder(f.marcaDoRps);
  s->person.clear();
  EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
  ASSERT_EQ(elo.pedidosCom(f.marcaDoRps), 1) << relatorio();
  struct Tomador {
    Tomador() { exec("update cliente set rzsocial = 'CLIENTE MUDADO SA' where cdcliente = 1"); }
    ~Tomador() { exec("update cliente set rzsocial = 'CLIENTE TESTE SA' where cdcliente = 1"); }
  } mudado;
  exec("update saida set dsobservacao = 'SERVICO MUDADO' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  s->person.clear();
  s->person.answer(core::ButtonNo);
  try {
    TControllerFaturamentoNFSE::Enviar(cd, true);
  } catch (const core::ValidationError&) {
    // Refused while the note is pending: the query settles it.
  }
  ORVANE_CONFERIR_FIM(cd);
  EXPECT_EQ(elo.pedidosCom("MUDADO"), 0) << "an RPS rebuilt from the changed invoice went";
  EXPECT_EQ(elo.pedidosCom(f.marcaDoRps), 1) << "the RPS went once";
  EXPECT_EQ(::testing::PrintToString(f.recusas()), "{}");
  f.parar();
}

// The families whose NFS-e is the city's answer joined with the RPS the note sent: an
// NFS-e fetched after the send's answer was lost (the program asking again later, with
// the RPS kept with the invoice) is stored with the RPS's values, as when the answer came.
class NFSeRpsGuardado : public NFSeFamilias {};

TEST_F(NFSeRpsGuardado, AnNfseFetchedLaterIsStoredWithTheRpsThatWent) {
  std::int32_t cd = 61000;
  for (const char* nome : {"Equiplano", "EL", "IPM"}) {
    SCOPED_TRACE(nome);
    const auto p = std::find_if(familias().begin(), familias().end(), [&](const Familia& f) { return f.nome == nome; });
    ASSERT_NE(p, familias().end());
    const Familia& f = *p;
    Elo elo;
    servirPor(f, &elo);
    servico(++cd);
    elo.perder(f.marcaDoRps);
    s->person.clear();
    EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(cd, true));
    ASSERT_EQ(coluna(cd, "nustdocumento"), "99") << relatorio();
    s->person.clear();
    s->person.answer(core::ButtonNo);
    TControllerFaturamentoNFSE::ConsultarNFSEporRPS(cd, false, false);
    EXPECT_EQ(coluna(cd, "nustdocumento"), "00") << relatorio();
    const std::string nfse = TModelSaidaXML::dsxml(cd, 1);
    EXPECT_NE(nfse.find(f.marcaDoRps), std::string::npos) << "the taker, which only the RPS holds:\n" << nfse;
    EXPECT_EQ(elo.pedidosCom(f.marcaDoRps), 1) << "the RPS went once";
    f.parar();
  }
}

// A layout that requires the service's CFPS: an invoice whose type has none is stopped
// before anything reaches the city, told which field to type and where, and stays
// editable; typed in its type, the next send is the one the city takes.
class NFSeCfps : public NFSeFamilias {};

TEST_F(NFSeCfps, AnInvoiceWithoutTheCfpsItsCityRequiresIsStoppedBeforeAnythingGoes) {
  const auto p = std::find_if(familias().begin(), familias().end(), [](const Familia& f) { return f.nome == "SoftPlan"; });
  ASSERT_NE(p, familias().end());
  Familia f = *p;
  f.cfps.clear();
  Elo elo;
  servirPor(f, &elo);
  servico(60001);
  s->person.clear();
  std::string mensagem;
  try {
    EXPECT_FALSE(TControllerFaturamentoNFSE::Enviar(60001, true));
  } catch (const core::ValidationError& e) {
    mensagem = e.what();
  }
  mensagem += relatorio();
  EXPECT_NE(mensagem.find("\"CFPS\""), std::string::npos) << mensagem;
  EXPECT_NE(mensagem.find("tipo de nota fiscal 9 - SERVICO"), std::string::npos) << mensagem;
  EXPECT_EQ(elo.pedidosCom(""), 0) << "nothing reached the city";
  EXPECT_EQ(coluna(60001, "nustdocumento"), "98");
  EXPECT_TRUE(TModelSaidaXML::dsxml(60001, 3).empty());
  exec("update tpsaida set nucfps = '9201' where cdempresa = 1 and cdtpsaida = 9");
  s->person.clear();
  EXPECT_TRUE(TControllerFaturamentoNFSE::Enviar(60001, true)) << relatorio();
  EXPECT_EQ(coluna(60001, "nustdocumento"), "00");
  EXPECT_EQ(elo.pedidosCom("<cfps>9201</cfps>"), 1);
  f.parar();
}

INSTANTIATE_TEST_SUITE_P(Cidades, NFSeFamilias, ::testing::ValuesIn(indices()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                           return nomeDeTeste(familias()[i.param].nome);
                         });

}  // namespace
}  // namespace orvane::einvoicetest
