// The one issuing road swept over every signed document (NF-e, NFC-e, CT-e, MDF-e,
// NFCom) through the class operations their screens call, against the local
// authorities with their faults: the answer lost after the authorisation, HTTP 500,
// an empty answer, a time-out, a digest that differs, the row locked while the answer
// is recorded, the data changed between the lost answer and the retry. Every case
// ends with exactly one document at the service, the record matching it, and
// nothing issued twice. And "Validar" and "Exibir XML" write nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "einvoice/issue/controller/faturamento_nfcom.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/issue_road.h"
#include "einvoice/settings/zazi/dfe.h"
#include "einvoice/voiding/controller/saida_inutilizacao.h"
#include "einvoice/voiding/orm/saidainutilizacao.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/uf.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/value.h"
#include "platform/report/engine.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/einvoice/issue/emitente_nfcom.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/cte_authority.h"
#include "tests/support/mdfe_authority.h"
#include "tests/support/nfcom_authority.h"
#include "tests/support/tax_authority.h"
#include "tests/support/sem_espera.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"
#include "tests/transport/cte/emissao_fixture.h"
#include "tests/transport/mdfe/emissao_fixture.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/controller/inutilizacao_cte.h"
#include "transport/cte/orm/cte.h"
#include "transport/mdfe/controller/faturamento_mdfe.h"

namespace orvane::einvoicetest {
namespace {

namespace db = platform::db;
using testkit::Fault;

// What the record of a document holds, in the road's terms.
struct Registro {
  std::string situacao;  // "naoEnviado", "pendente", "autorizado", "cancelado" or the stored code
  std::string chave, protocolo;
  std::string processado;    // the document with its protocol
  std::string copia;         // the signed copy kept while it is pending
  std::string cancelamento;  // the processed cancellation event
};

// One kind of document as the sweep walks it: how to make one, the class operations
// its screen calls, what its record holds, and its local authority.
struct Especie {
  std::string nome;
  std::string envio, consulta, evento;  // the roots of the send, the query and the event
  std::string prefixo;                  // of the information element's Id
  std::string tabela, codigo;           // the row and its key column
  std::function<std::int32_t()> novo;
  std::function<void(std::int32_t)> enviar, consultar, cancelar, validar;
  std::function<std::string(std::int32_t)> exibirXml;
  std::function<Registro(std::int32_t)> registro;
  // The authority.
  std::function<void(const std::string&, Fault)> falha;
  std::function<void(int)> recusar;  // the next connections closed before the TLS handshake
  std::function<void()> outroDigest;
  std::function<void(const std::string&, std::function<void()>)> aoReceber;
  std::function<int(const std::string&)> autorizacoes, pedidos;
  std::function<std::string(const std::string&)> protocoloDe;
  std::function<bool(const std::string&)> cancelada;
};

testkit::TestSession* s = nullptr;
std::filesystem::path pasta;
masterdata::TEmpresa* empresa = nullptr;
masterdata::TufList* ufs = nullptr;
masterdata::TcfopList* cfops = nullptr;
std::unique_ptr<testkit::TaxAuthority> nfe;
std::unique_ptr<testkit::CteAuthority> cte;
std::unique_ptr<testkit::MDFeAuthority> mdfe;
std::unique_ptr<testkit::NFComAuthority> nfcom;
std::int32_t proximo = 700;

void exec(const std::string& sql, const db::Params& p = {}) { s->confire().execute(sql, p); }
std::string texto(const std::string& sql, const db::Params& p = {}) { return persistence::TGetSQL::getStr(sql, p); }
std::string chaveDe(const std::string& xml, const std::string& prefixo) {
  return einvoice::signedCopyOf(xml, prefixo).key;
}
// The signed parts of a copy, as they went (its information element and its
// signature): what the processed document must hold, whatever the record does with
// the QR code beside them.
std::vector<std::string> partesAssinadas(const std::string& xml) {
  std::vector<std::string> r;
  const std::size_t ini = xml.find("<inf"), nome = xml.find_first_of(" >", ini);
  if (ini == std::string::npos || nome == std::string::npos) return {xml};
  const std::string fecha = "</" + xml.substr(ini + 1, nome - ini - 1) + ">";
  r.push_back(xml.substr(ini, xml.find(fecha, ini) + fecha.size() - ini));
  const std::size_t sig = xml.find("<Signature"), fim = xml.find("</Signature>");
  if (sig != std::string::npos && fim != std::string::npos) r.push_back(xml.substr(sig, fim + 12 - sig));
  return r;
}
void webserviceTimeout(int ms) {
  exec("update empresawebservice set timeout = :t where cdempresa = 1", {{"t", ms}});
}
void sim(const std::string& trecho) {
  s->person.onMessage(trecho, [] { s->person.answer(core::ButtonYes); });
}

const char* situacaoSaida(const std::string& st) {
  return st == "98" ? "naoEnviado" : st == "99" ? "pendente" : st == "00" ? "autorizado" : st == "02" ? "cancelado" : "";
}

Registro registroSaida(std::int32_t cd) {
  const db::Params c{{"c", cd}};
  Registro r;
  const std::string st = texto("select nustdocumento from saida where cdempresa = 1 and cdsaida = :c", c);
  r.situacao = *situacaoSaida(st) ? situacaoSaida(st) : st;
  r.chave = texto("select nuchavenfe from saida where cdempresa = 1 and cdsaida = :c", c);
  r.protocolo = texto("select nuprotocoloautorizacao from saida where cdempresa = 1 and cdsaida = :c", c);
  r.processado = einvoice::TModelSaidaXML::dsxml(cd, 1);
  r.copia = einvoice::TModelSaidaXML::dsxml(cd, 3);
  r.cancelamento = einvoice::TModelSaidaXML::dsxml(cd, 2);
  return r;
}

Registro registroCte(std::int32_t cd) {
  const db::Params c{{"c", cd}};
  Registro r;
  const std::string st = texto("select nustdocumento from cte where cdempresa = 1 and cdcte = :c", c);
  r.situacao = *situacaoSaida(st) ? situacaoSaida(st) : st;
  r.chave = texto("select nuchavenfe from cte where cdempresa = 1 and cdcte = :c", c);
  r.protocolo = texto("select nuprotocolo from cte where cdempresa = 1 and cdcte = :c", c);
  const std::string xml = texto("select dsxml from cte where cdempresa = 1 and cdcte = :c", c);
  (r.situacao == "pendente" ? r.copia : r.processado) = xml;
  r.cancelamento = texto("select dsxmlcancel from cte where cdempresa = 1 and cdcte = :c", c);
  return r;
}

Registro registroMdfe(std::int32_t cd) {
  const db::Params c{{"c", cd}};
  Registro r;
  const std::string st = texto("select cdstmdfe from mdfe where cdempresa = 1 and cdmdfe = :c", c);
  r.situacao = st == "1" ? "naoEnviado" : st == "99" ? "pendente" : st == "2" ? "autorizado" : st == "3" ? "cancelado" : st;
  r.chave = texto("select nuchavenfe from mdfe where cdempresa = 1 and cdmdfe = :c", c);
  r.protocolo = texto("select nuprotocoloautorizacao from mdfe where cdempresa = 1 and cdmdfe = :c", c);
  const std::string xml = texto("select dsxml from mdfe where cdempresa = 1 and cdmdfe = :c", c);
  (r.situacao == "pendente" ? r.copia : r.processado) = xml;
  r.cancelamento = texto("select dsxmlcancel from mdfe where cdempresa = 1 and cdmdfe = :c", c);
  return r;
}

int pedidosDe(const std::vector<std::string>& raizes, const std::string& raiz) {
  int n = 0;
  for (const auto& r : raizes) n += r == raiz;
  return n;
}
template <class A>
std::vector<std::string> raizes(const A& a) {
  std::vector<std::string> r;
  for (const auto& p : a.requests()) r.push_back(p.root);
  return r;
}

// The kinds, each through its screen's class operations.
std::vector<Especie> especies() {
  std::vector<Especie> e;
  auto saida = [](Especie k) {
    k.tabela = "saida";
    k.codigo = "cdsaida";
    k.registro = registroSaida;
    return k;
  };
  auto autoridadeNFe = [](Especie& k) {
    k.falha = [](const std::string& raiz, Fault f) { nfe->fault(raiz, f); };
    k.recusar = [](int n) { nfe->refuseConnections(n); };
    k.outroDigest = [] { nfe->wrongDigestNext(); };
    k.aoReceber = [](const std::string& raiz, std::function<void()> f) { nfe->onRequest(raiz, std::move(f)); };
    k.autorizacoes = [](const std::string& chave) { return nfe->authorisations(chave); };
    k.pedidos = [](const std::string& raiz) { return pedidosDe(raizes(*nfe), raiz); };
    k.protocoloDe = [](const std::string& chave) { return nfe->protocolOf(chave); };
    k.cancelada = [](const std::string& chave) { return nfe->cancelled(chave); };
  };
  auto operacoesNFe = [](Especie& k) {
    k.enviar = [](std::int32_t cd) { einvoice::TControllerFaturamentoNFE::Enviar(cd, true); };
    k.consultar = [](std::int32_t cd) {
      std::vector<std::string> avisos;
      einvoice::TControllerFaturamentoNFE::Consulta(cd, &avisos, false);
    };
    k.cancelar = [](std::int32_t cd) {
      s->person.answerText("Desistencia do cliente apos a emissao");
      einvoice::TControllerFaturamentoNFE::cancelar_nfe(cd);
    };
    k.validar = [](std::int32_t cd) { einvoice::TControllerFaturamentoNFE::Validar(cd); };
    k.exibirXml = [](std::int32_t cd) { return einvoice::TControllerFaturamentoNFE::ExibirXML(cd); };
  };
  {
    Especie k = saida({"NF-e", "enviNFe", "consSitNFe", "envEvento", "NFe"});
    k.novo = [] {
      const std::int32_t cd = ++proximo;
      notaEmitente(cd, s->serverTimestamp());
      return cd;
    };
    autoridadeNFe(k);
    operacoesNFe(k);
    e.push_back(k);
  }
  {
    Especie k = saida({"NFC-e", "enviNFe", "consSitNFe", "envEvento", "NFe"});
    k.novo = [] {
      const std::int32_t cd = ++proximo;
      nfceEmitente(cd, s->serverTimestamp());
      return cd;
    };
    autoridadeNFe(k);
    operacoesNFe(k);
    e.push_back(k);
  }
  {
    Especie k = saida({"NFCom", "NFCom", "consSitNFCom", "eventoNFCom", "NFCom"});
    k.novo = [] {
      const std::int32_t cd = ++proximo;
      notaNFCom(cd, cd, s->serverTimestamp());
      return cd;
    };
    using NFCom = einvoice::nfcom::TControllerFaturamentoNFCOM;
    k.enviar = [](std::int32_t cd) { NFCom::Enviar(cd, true); };
    k.consultar = [](std::int32_t cd) {
      std::vector<std::string> avisos;
      NFCom::Consulta(cd, &avisos, false);
    };
    k.cancelar = [](std::int32_t cd) {
      s->person.answerText("Cancelamento por erro no valor cobrado");
      NFCom::cancelar_nfcom(cd);
    };
    k.validar = [](std::int32_t cd) { NFCom::Validar(cd); };
    k.exibirXml = [](std::int32_t cd) { return NFCom::ExibirXML(cd); };
    k.falha = [](const std::string& raiz, Fault f) { nfcom->fault(raiz, f); };
    k.recusar = [](int n) { nfcom->refuseConnections(n); };
    k.outroDigest = [] { nfcom->wrongDigestNext(); };
    k.aoReceber = [](const std::string& raiz, std::function<void()> f) { nfcom->onRequest(raiz, std::move(f)); };
    k.autorizacoes = [](const std::string& chave) { return nfcom->authorisations(chave); };
    k.pedidos = [](const std::string& raiz) { return pedidosDe(raizes(*nfcom), raiz); };
    k.protocoloDe = [](const std::string& chave) { return nfcom->protocolOf(chave); };
    k.cancelada = [](const std::string& chave) { return nfcom->situationOf(chave) == 101; };
    e.push_back(k);
  }
  {
    Especie k{"CT-e", "CTe", "consSitCTe", "eventoCTe", "CTe", "cte", "cdcte"};
    k.novo = [] { return transporttest::salvarCteEmissao(++proximo); };
    using CTe = transport::TControllerFaturamentoCTe;
    k.enviar = [](std::int32_t cd) { CTe::Enviar(cd); };
    k.consultar = [](std::int32_t cd) { CTe::Consultar(cd); };
    k.cancelar = [](std::int32_t cd) {
      sim("Tem certeza que deseja cancelar o CTE");
      s->person.answerText("Servico nao sera mais prestado");
      CTe::CancelarCte(cd);
    };
    k.validar = [](std::int32_t cd) { CTe::Validar(cd, false); };
    k.exibirXml = [](std::int32_t cd) { return CTe::ExibirXML(cd); };
    k.registro = registroCte;
    k.falha = [](const std::string& raiz, Fault f) { cte->fault(raiz, f); };
    k.recusar = [](int n) { cte->refuseConnections(n); };
    k.outroDigest = [] { cte->wrongDigestNext(); };
    k.aoReceber = [](const std::string& raiz, std::function<void()> f) { cte->onRequest(raiz, std::move(f)); };
    k.autorizacoes = [](const std::string& chave) { return cte->authorisations(chave); };
    k.pedidos = [](const std::string& raiz) { return pedidosDe(raizes(*cte), raiz); };
    k.protocoloDe = [](const std::string& chave) { return cte->protocolOf(chave); };
    k.cancelada = [](const std::string& chave) {
      return cte->eventsOf(chave) == std::vector<std::string>{"110111/1"};
    };
    e.push_back(k);
  }
  {
    Especie k{"MDF-e", "MDFe", "consSitMDFe", "eventoMDFe", "MDFe", "mdfe", "cdmdfe"};
    k.novo = [] {
      const std::int32_t cd = ++proximo;
      transporttest::salvarMdfeEmissao(cd, cd, core::Date(s->serverTimestamp()));
      // A truck of its own: the authority keeps one open manifest a truck.
      exec("insert into veiculo (cdempresa, cdveiculo, nuplaca, nurntrc, cdctetprodado, cdctetpcarroceria, cduf, "
           "cdtransportadora, pstara, pscapacidade) select cdempresa, :v, :p, nurntrc, cdctetprodado, "
           "cdctetpcarroceria, cduf, cdtransportadora, pstara, pscapacidade from veiculo where cdempresa = 1 and "
           "cdveiculo = 1",
           {{"v", 1000 + cd}, {"p", "ABC" + std::to_string(1000 + cd)}});
      exec("update mdfe set cdveiculo = :v where cdempresa = 1 and cdmdfe = :c", {{"v", 1000 + cd}, {"c", cd}});
      return cd;
    };
    using MDFe = transport::TControllerFaturamentoMDFE;
    k.enviar = [](std::int32_t cd) { MDFe::Enviar(cd); };
    k.consultar = [](std::int32_t cd) { MDFe::Consultar(cd); };
    k.cancelar = [](std::int32_t cd) {
      sim("Tem certeza que deseja cancelar o MDFE");
      s->person.answerText("MANIFESTO EMITIDO COM ERRO DE DIGITACAO");
      MDFe::Cancelar(cd);
    };
    k.validar = [](std::int32_t cd) { MDFe::Validar(cd); };
    k.registro = registroMdfe;
    k.falha = [](const std::string& raiz, Fault f) { mdfe->fault(raiz, f); };
    k.recusar = [](int n) { mdfe->refuseConnections(n); };
    k.outroDigest = [] { mdfe->wrongDigestNext(); };
    k.aoReceber = [](const std::string& raiz, std::function<void()> f) { mdfe->onRequest(raiz, std::move(f)); };
    k.autorizacoes = [](const std::string& chave) { return mdfe->authorisations(chave); };
    k.pedidos = [](const std::string& raiz) { return pedidosDe(raizes(*mdfe), raiz); };
    k.protocoloDe = [](const std::string& chave) { return mdfe->protocolOf(chave); };
    k.cancelada = [](const std::string& chave) {
      return mdfe->eventsOf(chave) == std::vector<std::string>{"110111/1"};
    };
    e.push_back(k);
  }
  return e;
}

class EstradaUnica : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pasta = testkit::testDir() / ("einvoice-road-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta / "config");
    platform::os::setConfigDir(pasta / "config");
    s = new testkit::TestSession(::testing::UnitTest::GetInstance()->current_test_suite()->name());
    prepararEmitente(pasta);
    prepararEmissorNFCom();
    transporttest::prepararEmissorCte(pasta, false);
    transporttest::prepararEmissorMdfe(pasta, false);
    empresa = new masterdata::TEmpresa();
    empresa->CarregarEmpresa(1);
    invoicing::sessionLists().empresa = empresa;
    ufs = new masterdata::TufList();
    ufs->LerTudo();
    cfops = new masterdata::TcfopList();
    cfops->LerSql("select * from cfop where cdcfop = 6353");
    transport::SessaoCte& sc = transport::sessaoCte();
    sc.empresa = empresa;
    sc.uf = ufs;
    sc.cfop = cfops;
    // The NF-e and the MDF-e read one services file: the MDF-e sections follow.
    nfe = std::make_unique<testkit::TaxAuthority>(arquivosAutoridade());
    mdfe = transporttest::autoridadeMdfe();
    const std::filesystem::path servicos = servicosAutoridade(*nfe, pasta / "nfe");
    {
      std::ifstream in(mdfe->writeServicesFile(pasta / "mdfe"), std::ios::binary);
      std::ofstream(servicos, std::ios::binary | std::ios::app) << "\n" << in.rdbuf();
    }
    usarAutoridade(servicos);
    cte = transporttest::autoridadeCte(pasta / "cte");
    nfcom = autoridadeNFCom(pasta / "nfcom");
  }
  static void TearDownTestSuite() {
    nfe.reset();
    cte.reset();
    mdfe.reset();
    nfcom.reset();
    transport::sessaoCte() = {};
    invoicing::sessionLists() = invoicing::SessionLists();
    delete cfops;
    delete ufs;
    delete empresa;
    delete s;
    s = nullptr;
  }
  void SetUp() override {
    s->person.clear();
    s->person.forgetAnswers();
    platform::report::setPreviewer(&previas);
  }
  void TearDown() override {
    platform::report::setPreviewer(nullptr);
    webserviceTimeout(4000);
    for (const auto& falhas : {nfe->failures(), cte->failures(), mdfe->failures(), nfcom->failures()})
      if (!falhas.empty()) ADD_FAILURE() << falhas.front();
  }
  // A document of the kind authorised, with no fault on the way.
  static std::int32_t autorizado(const Especie& k) {
    const std::int32_t cd = k.novo();
    k.enviar(cd);
    EXPECT_EQ(k.registro(cd).situacao, "autorizado") << k.nome << ": " << mensagens();
    s->person.clear();
    return cd;
  }
  static std::string mensagens() {
    std::string t;
    for (const auto& m : s->person.messages()) t += m.text + " | ";
    return t;
  }
  // The record of an authorised document holds the copy that went, the one key the
  // authority authorised for it and its protocol, and nothing was sent twice.
  static void confereAutorizado(const Especie& k, std::int32_t cd, const std::string& copia, int envios) {
    const Registro r = k.registro(cd);
    const std::string chave = chaveDe(copia, k.prefixo);
    EXPECT_EQ(r.situacao, "autorizado") << mensagens();
    EXPECT_EQ(r.chave, chave);
    EXPECT_EQ(k.autorizacoes(chave), 1);
    EXPECT_EQ(r.protocolo, k.protocoloDe(chave));
    for (const std::string& parte : partesAssinadas(copia))
      EXPECT_NE(r.processado.find(parte), std::string::npos) << "the very copy sent, with its protocol";
    EXPECT_EQ(k.pedidos(k.envio), envios) << "sent once";
  }

  // The DANFE and DACTE previews go nowhere.
  struct SemPrevia : platform::report::Previewer {
    void preview(const platform::report::Document&, const platform::report::PreviewOptions&) override {}
  } previas;
};

// The send's faults: the first send ends pending with the copy it kept; the next
// "Enviar" or "Consultar" (one and the other in turn) finds what the authority holds
// and records it from that copy, even when the data changed meanwhile.
TEST_F(EstradaUnica, EveryDocumentsSendFaultEndsWithTheOneDocumentTheAuthorityHolds) {
  db::Connection outra;  // another workstation's connection
  std::unique_ptr<db::Transaction> trava;
  enum class Quebra { Perdida, Erro500, Erro502, Erro504, Vazia, Tempo, OutroDigest, Trava, Alterada };
  struct Caso {
    const char* nome;
    Quebra quebra;
  };
  const Caso casos[] = {
      {"the answer lost after the authorisation", Quebra::Perdida},
      {"HTTP 500 after the authorisation", Quebra::Erro500},
      {"a gateway's HTML page, HTTP 502, after the authorisation", Quebra::Erro502},
      {"a gateway's HTML page, HTTP 504, after the authorisation", Quebra::Erro504},
      {"an empty answer", Quebra::Vazia},
      {"a time-out", Quebra::Tempo},
      {"a protocol of another digest", Quebra::OutroDigest},
      {"the row locked by another workstation while recording", Quebra::Trava},
      {"the data changed between the lost answer and the retry", Quebra::Alterada},
  };
  int vez = 0;
  for (const Especie& k : especies())
    for (const Caso& c : casos) {
      SCOPED_TRACE(k.nome + ": " + c.nome);
      const std::int32_t cd = k.novo();
      const int antes = k.pedidos(k.envio);
      std::optional<testkit::SemEsperaPorBloqueio> semEspera;
      s->person.clear();
      switch (c.quebra) {
        case Quebra::Perdida:
        case Quebra::Alterada: k.falha(k.envio, Fault::Drop); break;
        case Quebra::Erro500: k.falha(k.envio, Fault::ServerError); break;
        case Quebra::Erro502: k.falha(k.envio, Fault::BadGateway); break;
        case Quebra::Erro504: k.falha(k.envio, Fault::GatewayTimeout); break;
        case Quebra::Vazia: k.falha(k.envio, Fault::Empty); break;
        case Quebra::Tempo:
          webserviceTimeout(1500);
          k.falha(k.envio, Fault::Hang);
          break;
        case Quebra::OutroDigest: k.outroDigest(); break;
        case Quebra::Trava:
          // The row is held until the send ends: waiting for it proves nothing more.
          semEspera.emplace(s->confire());
          outra.open(testkit::settingsFor(s->file()));
          k.aoReceber(k.envio, [&, cd] {
            trava = std::make_unique<db::Transaction>(outra);
            trava->execute("update " + k.tabela + " set dsobservacao = dsobservacao where cdempresa = 1 and " +
                               k.codigo + " = :c",
                           {{"c", cd}});
          });
          break;
      }
      EXPECT_NO_THROW(k.enviar(cd));
      webserviceTimeout(4000);
      trava.reset();
      semEspera.reset();
      if (outra.isOpen()) outra.close();
      const Registro pendente = k.registro(cd);
      ASSERT_EQ(pendente.situacao, "pendente") << mensagens();
      const std::string chave = chaveDe(pendente.copia, k.prefixo);
      ASSERT_EQ(chave.size(), 44u) << "the signed copy kept";
      EXPECT_EQ(k.autorizacoes(chave), 1) << "the authority did authorise it";
      EXPECT_TRUE(pendente.chave.empty() || pendente.chave == chave);
      if (c.quebra == Quebra::Alterada)
        exec("update " + k.tabela + " set dsobservacao = 'ALTERADA DEPOIS DO ENVIO' where cdempresa = 1 and " +
                 k.codigo + " = :c",
             {{"c", cd}});
      s->person.clear();
      if (vez++ % 2) k.consultar(cd);
      else k.enviar(cd);
      confereAutorizado(k, cd, pendente.copia, antes + 1);
      EXPECT_EQ(k.registro(cd).processado.find("ALTERADA DEPOIS DO ENVIO"), std::string::npos);
    }
}

// A query that fails leaves the pending document as it was, sends nothing, and the
// next query settles it.
TEST_F(EstradaUnica, AFailedQueryLeavesThePendingDocumentAsItWasAndSendsNothing) {
  const struct {
    const char* nome;
    Fault falha;
  } casos[] = {{"dropped", Fault::Drop}, {"HTTP 500", Fault::ServerError}, {"empty", Fault::Empty},
               {"unreadable", Fault::Garbage}, {"timed out", Fault::Hang}};
  for (const Especie& k : especies())
    for (const auto& c : casos) {
      SCOPED_TRACE(k.nome + ": " + c.nome);
      const std::int32_t cd = k.novo();
      const int antes = k.pedidos(k.envio);
      k.falha(k.envio, Fault::Drop);
      EXPECT_NO_THROW(k.enviar(cd));
      const Registro pendente = k.registro(cd);
      ASSERT_EQ(pendente.situacao, "pendente") << mensagens();
      if (c.falha == Fault::Hang) webserviceTimeout(1500);
      k.falha(k.consulta, c.falha);
      s->person.clear();
      EXPECT_NO_THROW(k.consultar(cd));
      webserviceTimeout(4000);
      const Registro depois = k.registro(cd);
      EXPECT_EQ(depois.situacao, "pendente") << mensagens();
      EXPECT_EQ(depois.copia, pendente.copia);
      EXPECT_EQ(k.pedidos(k.envio), antes + 1) << "nothing sent again";
      s->person.clear();
      k.consultar(cd);
      confereAutorizado(k, cd, pendente.copia, antes + 1);
    }
}

// The cancellation's faults: an answer lost or spoiled is settled by the query of
// what the authority holds, and recorded with its processed event; a record the
// database refuses leaves the document authorised until the next "Cancelar", which
// finds the event registered and records it. One cancellation at the authority.
TEST_F(EstradaUnica, EveryCancellationFaultEndsWithTheOneCancellationRecorded) {
  db::Connection outra;
  std::unique_ptr<db::Transaction> trava;
  const struct {
    const char* nome;
    Fault falha;  // None: the row locked while recording
  } casos[] = {{"the answer lost", Fault::Drop},
               {"HTTP 500", Fault::ServerError},
               {"an empty answer", Fault::Empty},
               {"an unreadable answer", Fault::Garbage},
               {"a time-out", Fault::Hang},
               {"the row locked while recording", Fault::None}};
  for (const Especie& k : especies())
    for (const auto& c : casos) {
      SCOPED_TRACE(k.nome + ": " + c.nome);
      const std::int32_t cd = autorizado(k);
      const std::string chave = k.registro(cd).chave;
      if (c.falha == Fault::Hang) webserviceTimeout(1500);
      std::optional<testkit::SemEsperaPorBloqueio> semEspera;
      if (c.falha != Fault::None) {
        k.falha(k.evento, c.falha);
      } else {
        semEspera.emplace(s->confire());
        outra.open(testkit::settingsFor(s->file()));
        k.aoReceber(k.evento, [&, cd] {
          trava = std::make_unique<db::Transaction>(outra);
          trava->execute("update " + k.tabela + " set dsobservacao = dsobservacao where cdempresa = 1 and " +
                             k.codigo + " = :c",
                         {{"c", cd}});
        });
      }
      EXPECT_NO_THROW(k.cancelar(cd));
      webserviceTimeout(4000);
      trava.reset();
      semEspera.reset();
      if (outra.isOpen()) outra.close();
      EXPECT_TRUE(k.cancelada(chave)) << "the authority registered it";
      if (c.falha == Fault::None) {
        EXPECT_EQ(k.registro(cd).situacao, "autorizado") << mensagens();
        s->person.clear();
        EXPECT_NO_THROW(k.cancelar(cd));
      }
      const Registro r = k.registro(cd);
      EXPECT_EQ(r.situacao, "cancelado") << mensagens();
      EXPECT_NE(r.cancelamento.find("procEvento"), std::string::npos) << r.cancelamento.substr(0, 300);
      EXPECT_NE(r.cancelamento.find("110111"), std::string::npos);
      EXPECT_TRUE(k.cancelada(chave)) << "one cancellation";
    }
}

// A send that never left this machine (the link broken before the TLS handshake) is no
// send: every kind stays as it was, without a kept copy, nothing reached the authority,
// and the person reads why in Portuguese; the next "Enviar" issues it once.
TEST_F(EstradaUnica, ASendThatNeverLeftLeavesEveryDocumentAsItWas) {
  for (const Especie& k : especies()) {
    SCOPED_TRACE(k.nome);
    const std::int32_t cd = k.novo();
    const int antes = k.pedidos(k.envio);
    const Registro inicio = k.registro(cd);
    k.recusar(1);
    s->person.clear();
    EXPECT_NO_THROW(k.enviar(cd));
    const Registro r = k.registro(cd);
    EXPECT_EQ(r.situacao, inicio.situacao) << mensagens();
    EXPECT_EQ(r.situacao, "naoEnviado");
    EXPECT_TRUE(r.copia.empty());
    EXPECT_EQ(k.pedidos(k.envio), antes) << "nothing reached the authority";
    EXPECT_NE(mensagens().find("Não foi possível conectar ao servidor 127.0.0.1: verifique o endereço e a rede."),
              std::string::npos)
        << mensagens();
    EXPECT_EQ(mensagens().find("situação 99"), std::string::npos) << mensagens();
    s->person.clear();
    k.enviar(cd);
    const Registro depois = k.registro(cd);
    ASSERT_EQ(depois.situacao, "autorizado") << mensagens();
    EXPECT_EQ(k.autorizacoes(depois.chave), 1);
    EXPECT_EQ(k.pedidos(k.envio), antes + 1);
  }
}

// The NFC-e switched offline after its send and the query of it got no answer: the
// copy signed first is kept beside the offline one; back online, that copy's key is
// asked for ("Enviar" before anything goes, "Consultar" alike), and the sale the
// authority authorised under it stays authorised in the books (the offline copy never
// goes).
TEST_F(EstradaUnica, TheNfceSwitchedOfflineKeepsTheCopySignedFirstAndItsAuthorisation) {
  const Especie k = especies()[1];
  ASSERT_EQ(k.nome, "NFC-e");
  exec("update serie set nutentativaoffline = 2 where cdempresa = 1 and cdserie = 2");
  for (const bool pelaConsulta : {false, true}) {
    SCOPED_TRACE(pelaConsulta ? "Consultar" : "Enviar");
    const std::int32_t cd = k.novo();
    const int antes = k.pedidos(k.envio);
    k.falha(k.envio, Fault::Drop);     // authorised, the answer lost
    k.falha(k.consulta, Fault::Drop);  // and the query of the first resend
    s->person.clear();
    sim("Enviar novamente?");
    sim("Enviar novamente?");
    EXPECT_NO_THROW(k.enviar(cd));
    ASSERT_EQ(k.registro(cd).situacao, "96") << mensagens();
    const std::string primeira = einvoice::TModelSaidaXML::dsxml(cd, 4);
    const std::string offline = k.registro(cd).copia;
    const std::string chave = chaveDe(primeira, "NFe"), chaveOffline = chaveDe(offline, "NFe");
    ASSERT_EQ(chave.size(), 44u) << "the copy signed first kept";
    ASSERT_EQ(chaveOffline.size(), 44u);
    EXPECT_NE(chave, chaveOffline);
    EXPECT_EQ(chaveOffline[34], '9') << "signed offline";
    EXPECT_EQ(k.autorizacoes(chave), 1) << "the authority did authorise the first";

    s->person.clear();
    if (pelaConsulta) EXPECT_NO_THROW(k.consultar(cd));
    else EXPECT_NO_THROW(k.enviar(cd));
    confereAutorizado(k, cd, primeira, antes + 1);
    EXPECT_EQ(k.autorizacoes(chaveOffline), 0) << "the offline copy never went";
  }
}

// A CT-e issued in FS-DA: "Validar" keeps the key, the copy and the contingency key and
// prints the DACTE with them; "Enviar" then transmits that very copy, and its record is
// the key the DACTE showed.
TEST_F(EstradaUnica, TheFsdaCteSendsTheCopyValidarKeptAndPrinted) {
  const Especie k = especies()[3];
  ASSERT_EQ(k.nome, "CT-e");
  const std::int32_t cd = k.novo();
  const int antes = k.pedidos(k.envio);
  exec("update cte set cdcteformaemissao = 5, tscontingencia = dateadd(-1 hour to current_timestamp), "
       "dscontingencia = 'Falha de comunicacao com a SEFAZ' where cdempresa = 1 and cdcte = :c",
       {{"c", cd}});
  s->person.clear();
  transport::TControllerFaturamentoCTe::Validar(cd, false);
  const db::Params c{{"c", cd}};
  const std::string copia = texto("select dsxml from cte where cdempresa = 1 and cdcte = :c", c);
  const std::string chave = texto("select nuchavenfe from cte where cdempresa = 1 and cdcte = :c", c);
  ASSERT_EQ(chave.size(), 44u) << mensagens();
  EXPECT_EQ(chaveDe(copia, "CTe"), chave);
  EXPECT_EQ(chave[34], '5') << "signed in FS-DA";
  EXPECT_FALSE(texto("select nuchavecontingencia from cte where cdempresa = 1 and cdcte = :c", c).empty());
  EXPECT_EQ(k.pedidos(k.envio), antes) << "nothing sent by \"Validar\"";

  s->person.clear();
  EXPECT_NO_THROW(k.enviar(cd)) << mensagens();
  confereAutorizado(k, cd, copia, antes + 1);
}

// Another workstation sending a document of any kind: this one is refused before
// anything is signed or sent; once the other is done, it sends.
TEST_F(EstradaUnica, AnotherWorkstationsMarkHoldsBackTheSendOfEveryKind) {
  db::Connection outra;
  outra.open(testkit::settingsFor(s->file()));
  for (const Especie& k : especies()) {
    SCOPED_TRACE(k.nome);
    const std::int32_t cd = k.novo();
    const int antes = k.pedidos(k.envio);
    {
      einvoice::TReservaEnvio estacaoB(outra, 1, einvoice::MarcaEnvio{k.tabela, cd, "outra"}, 2);
      EXPECT_THROW(k.enviar(cd), core::ValidationError);
      EXPECT_EQ(k.registro(cd).situacao, "naoEnviado");
      EXPECT_TRUE(k.registro(cd).copia.empty());
      EXPECT_EQ(k.pedidos(k.envio), antes);
    }
    k.enviar(cd);
    EXPECT_EQ(k.registro(cd).situacao, "autorizado") << mensagens();
  }
  outra.close();
}

// Another workstation sending or cancelling a document of any kind: this one's
// cancellation is refused before anything goes; once the other is done, it cancels.
TEST_F(EstradaUnica, AnotherWorkstationsMarkHoldsBackTheCancellationOfEveryKind) {
  db::Connection outra;
  outra.open(testkit::settingsFor(s->file()));
  for (const Especie& k : especies()) {
    SCOPED_TRACE(k.nome);
    const std::int32_t cd = autorizado(k);
    const std::string chave = k.registro(cd).chave;
    const int antes = k.pedidos(k.evento);
    {
      einvoice::TReservaEnvio estacaoB(outra, 1, einvoice::MarcaEnvio{k.tabela, cd, "outra"}, 2);
      EXPECT_THROW(k.cancelar(cd), core::ValidationError);
      EXPECT_EQ(k.pedidos(k.evento), antes) << "nothing sent";
      EXPECT_FALSE(k.cancelada(chave));
      EXPECT_EQ(k.registro(cd).situacao, "autorizado");
    }
    s->person.forgetAnswers();
    k.cancelar(cd);
    EXPECT_TRUE(k.cancelada(chave));
    EXPECT_EQ(k.registro(cd).situacao, "cancelado") << mensagens();
  }
  outra.close();
}

// Everything that could be written about the document and what it spends: its row and
// detail rows (without the numeric code of its key, drawn once and kept so that the
// key shown is the key sent), its stored texts, the bank-slip numbers.
std::string estado(const Especie& k, std::int32_t cd) {
  auto linhas = [&](const std::string& sql, bool documento) {
    std::string t;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    if (documento) st.set("c", cd);
    st.execute();
    while (st.fetch())
      for (std::size_t i = 0; i < st.columns().size(); ++i) {
        const std::string nome = core::lowerAscii(st.columns()[i].name);
        if (nome == "cnf" || nome == "cct" || nome == "cmdf") continue;
        const int c = static_cast<int>(i);
        t += nome + "=" + (st.isNull(c) ? std::string("<null>") : core::displayText(st.value(c))) + ";";
      }
    tr.commit();
    return t + "\n";
  };
  std::string t = linhas("select * from " + k.tabela + " where cdempresa = 1 and " + k.codigo + " = :c", true);
  if (k.tabela == "saida") {
    t += linhas("select * from itsaida where cdempresa = 1 and cdsaida = :c order by cditsaida", true);
    t += linhas("select * from duplicata where cdempresa = 1 and cdsaida = :c order by cdduplicata", true);
    t += linhas("select cdtpsaidaxml, dsxml from saidaxml where cdempresa = 1 and cdsaida = :c order by cdtpsaidaxml",
                true);
  }
  t += linhas("select nuboleta from setboleto where cdempresa = 1 order by cdsetboleto", false);
  return t;
}

// "Validar", "Exibir XML" and "Consultar" of a document not sent, of every kind, write
// nothing: neither the receivables (an NFCom's differ from its total and would be
// adjusted by a send) nor a bank-slip number (the NFCom bill's bar code shows the next
// one), nor a number, a key or a stored text; the query asks the authority and the
// document stays not sent.
TEST_F(EstradaUnica, ValidarExibirXmlAndConsultarOfADocumentNotSentWriteNothing) {
  for (const Especie& k : especies()) {
    SCOPED_TRACE(k.nome);
    const std::int32_t cd = k.novo();
    if (k.tabela == "saida")
      exec("update duplicata set vlduplicata = 80, nunossonumero = null, cdsetboleto = null where cdempresa = 1 and cdsaida = :c",
           {{"c", cd}});
    const std::string antes = estado(k, cd);
    s->person.clear();
    s->person.onMessage("Ajustar?", [] { s->person.answer(core::ButtonYes); });
    EXPECT_NO_THROW(k.validar(cd));
    if (k.exibirXml) {
      const std::string xml = k.exibirXml(cd);
      EXPECT_EQ(chaveDe(xml, k.prefixo).size(), 44u);
    }
    EXPECT_EQ(estado(k, cd), antes);
    EXPECT_NO_THROW(k.consultar(cd));
    EXPECT_EQ(estado(k, cd), antes) << mensagens();
    EXPECT_EQ(k.registro(cd).situacao, "naoEnviado");
    for (const auto& m : s->person.messages()) EXPECT_EQ(m.text.find("Ajustar?"), std::string::npos) << m.text;
  }
}


// ---------------------------------------------------------------- events and voidings

// What a document's record holds of the events of one type, as "type/sequence"
// with the protocol each was recorded with.
struct EventoGravado {
  std::string evento, protocolo;
  bool operator==(const EventoGravado&) const = default;
};

// An event or voiding as the sweep walks it: the kind it is of, the document it acts
// on, the screen's operation, and the events of its type that the record and the
// authority hold.
struct Evento {
  std::string nome, especie;
  std::string raiz;      // the request's root element at the authority
  bool outroEvento = false;  // the authority offers the answer of another event
  std::string marca;         // the mark's table, when not the document's (its key column "cd" + table)
  bool trava = true;         // the record updates the mark's row (a voiding inserts rows only)
  bool semProtocolo = false;  // a range the authority holds already is recorded without its protocol
  std::function<std::int32_t(const Especie&)> documento;
  std::function<void(std::int32_t)> agir;
  std::function<std::vector<EventoGravado>(std::int32_t)> gravados;
  std::function<std::vector<std::string>(std::int32_t)> naAutoridade;
};

std::vector<std::string> tipoDe(std::vector<std::string> eventos, const std::string& tipo) {
  std::erase_if(eventos, [&](const std::string& e) { return e.rfind(tipo + "/", 0) != 0; });
  return eventos;
}

std::vector<EventoGravado> gravadosPor(const std::string& sql, std::int32_t cd) {
  std::vector<EventoGravado> r;
  db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.set("c", cd);
  st.execute();
  while (st.fetch()) r.push_back({core::displayText(st.value(0)), core::displayText(st.value(1))});
  tr.commit();
  return r;
}

std::vector<Evento> eventos() {
  std::vector<Evento> r;
  {
    Evento e{"NF-e correction letter", "NF-e", "envEvento"};
    e.agir = [](std::int32_t cd) {
      s->person.answerText("Onde se le caixa leia-se pacote");
      s->person.onMessage("por e-mail?", [] { s->person.answer(core::ButtonNo); });
      einvoice::TControllerFaturamentoNFE::CartaCorrecao(cd);
    };
    e.gravados = [](std::int32_t cd) {
      return gravadosPor("select '110110/' || nseqevento, nuprotocolo from cartacorrecao where cdempresa = 1 and "
                         "cdsaida = :c order by nseqevento",
                         cd);
    };
    e.naAutoridade = [](std::int32_t cd) {
      return tipoDe(nfe->eventsOf(texto("select nuchavenfe from saida where cdempresa = 1 and cdsaida = :c",
                                        {{"c", cd}})),
                    "110110");
    };
    r.push_back(e);
  }
  {
    Evento e{"CT-e correction letter", "CT-e", "eventoCTe", true};
    e.agir = [](std::int32_t cd) {
      using CTe = transport::TControllerFaturamentoCTe;
      CTe::dialogoCarta() = [](std::int32_t, std::int32_t, const std::string&, std::vector<transport::TCorrecaoCte>& c) {
        const auto grupo = persistence::TGetSQL::getInt(
            "select cdcartacorrecaoctegrupo from cartacorrecaoctegrupo where dscartacorrecaoctegrupo = 'compl'");
        const auto campo = persistence::TGetSQL::getInt(
            "select cdcartacorrecaocteitem from cartacorrecaocteitem where dscartacorrecaocteitem = 'xObs'");
        c = {{static_cast<std::int32_t>(grupo), static_cast<std::int32_t>(campo), 1, "Entrega no periodo da tarde"}};
        return true;
      };
      s->person.onMessage("por e-mail?", [] { s->person.answer(core::ButtonNo); });
      CTe::GerarCartaCorrecaoCTE(cd);
      CTe::dialogoCarta() = {};
    };
    e.gravados = [](std::int32_t cd) {
      return gravadosPor("select '110110/' || nseqevento, nuprotocolo from cartacorrecaocte where cdempresa = 1 and "
                         "cdcte = :c order by nseqevento",
                         cd);
    };
    e.naAutoridade = [](std::int32_t cd) {
      return tipoDe(cte->eventsOf(texto("select nuchavenfe from cte where cdempresa = 1 and cdcte = :c", {{"c", cd}})),
                    "110110");
    };
    r.push_back(e);
  }
  {
    Evento e{"MDF-e closing", "MDF-e", "eventoMDFe"};
    e.agir = [](std::int32_t cd) {
      sim("Tem certeza que deseja encerrar o MDFE");
      transport::TControllerFaturamentoMDFE::Encerrar(cd);
    };
    e.gravados = [](std::int32_t cd) {
      return gravadosPor("select '110112/' || nuseqevento, nuprotocoloencerramento from mdfe where cdempresa = 1 and "
                         "cdmdfe = :c and nuprotocoloencerramento is not null and dsxmlencerramento containing "
                         "'110112'",
                         cd);
    };
    e.naAutoridade = [](std::int32_t cd) {
      return tipoDe(mdfe->eventsOf(texto("select nuchavenfe from mdfe where cdempresa = 1 and cdmdfe = :c", {{"c", cd}})),
                    "110112");
    };
    r.push_back(e);
  }
  {
    // The company's disagreement, as taker, with another carrier's CT-e the
    // authority holds: `documento` gives the request's row.
    static std::int32_t pedido = 500;
    Evento e{"CT-e disagreement", "CT-e", "eventoCTe", true};
    e.marca = "ctedesacordo";
    e.documento = [](const Especie&) {
      const std::string chave =
          platform::dfe::montarChaveAcesso(35, 26, 12, "11222333000181", 57, 1, ++pedido, 1, 12345678);
      cte->holdOthersCte(chave, "12345678000195");
      s->person.clear();
      exec("insert into ctedesacordo (cdempresa, cdctedesacordo, cduf, nuchavenfe, dsobservacao) values (1, :c, 35, "
           ":k, 'Servico prestado em desacordo com o contratado')",
           {{"c", pedido}, {"k", chave}});
      return pedido;
    };
    e.agir = [](std::int32_t cd) { transport::TControllerFaturamentoCTe::Desacordo(cd); };
    e.gravados = [](std::int32_t cd) {
      return gravadosPor("select '610110/1', nuprotocolo from ctedesacordo where cdempresa = 1 and cdctedesacordo = :c "
                         "and tsevento is not null and dsxml containing '610110'",
                         cd);
    };
    e.naAutoridade = [](std::int32_t cd) {
      return tipoDe(cte->eventsOf(texto("select nuchavenfe from ctedesacordo where cdempresa = 1 and cdctedesacordo = "
                                        ":c",
                                        {{"c", cd}})),
                    "610110");
    };
    r.push_back(e);
  }
  {
    // A voiding acts on a series: `documento` gives its code and a range of its own.
    static std::int32_t faixa = 80000;
    Evento e{"NF-e voiding", "NF-e", "inutNFe"};
    e.marca = "saidainutilizacao";
    e.trava = false;
    e.semProtocolo = true;
    e.documento = [](const Especie& k) {
      faixa += 10;
      return static_cast<std::int32_t>(persistence::TGetSQL::getInt(
          "select cdserie from saida where cdempresa = 1 and cdsaida = :c", {{"c", k.novo()}}));
    };
    e.agir = [](std::int32_t serie) {
      einvoice::TTipoInutilizarNFE p;
      p.cdserie = serie;
      p.nusaidai = faixa;
      p.nusaidaf = faixa + 1;
      p.dtemissao = core::Date(s->serverTimestamp());
      p.dsjustificativa = "Numeracao pulada por falha do sistema";
      // The voided numbers become invoices with codes of the generator: the codes this
      // test gives its documents go past them.
      struct Volta {
        ~Volta() {
          proximo = std::max(proximo, static_cast<std::int32_t>(persistence::TGetSQL::getInt(
                                          "select max(cdsaida) from saida where cdempresa = 1")) + 100);
        }
      } volta;
      einvoice::TControllerFaturamentoSaidaInutilizacao::Processar(p);
    };
    e.gravados = [](std::int32_t serie) {
      std::vector<EventoGravado> r;
      if (texto("select count(*) from saida where cdempresa = 1 and cdserie = :s and nusaida in (:a, :b) and "
                "nustdocumento = '05'",
                {{"s", serie}, {"a", faixa}, {"b", faixa + 1}}) == "2" &&
          texto("select count(*) from saidainutilizacao where cdempresa = 1 and nusaidainicial = :a",
                {{"a", faixa}}) == "1")
        r.push_back({"inut/" + std::to_string(faixa), "-"});
      return r;
    };
    e.naAutoridade = [](std::int32_t) {
      std::vector<std::string> r;
      for (const auto& p : nfe->requests())
        if (p.root == "inutNFe" && p.cStat == 102 &&
            p.message.find("<nNFIni>" + std::to_string(faixa) + "<") != std::string::npos)
          r.push_back("inut/" + std::to_string(faixa));
      return r;
    };
    r.push_back(e);
  }
  {
    // A voiding acts on a series: `documento` gives its code and a range of its own.
    // The CT-e layout 3.00 is the last that has the service.
    static std::int32_t faixa = 90000;
    Evento e{"CT-e voiding", "CT-e", "inutCTe"};
    e.marca = "cteinutilizacao";
    e.trava = false;
    e.semProtocolo = true;
    e.documento = [](const Especie& k) {
      faixa += 10;
      return static_cast<std::int32_t>(persistence::TGetSQL::getInt(
          "select cdserie from cte where cdempresa = 1 and cdcte = :c", {{"c", k.novo()}}));
    };
    e.agir = [](std::int32_t serie) {
      transport::TInutilizarCte p;
      p.cdserie = serie;
      p.nuinicio = faixa;
      p.nutermino = faixa + 1;
      p.dtemissao = core::Date(s->serverTimestamp());
      p.dsjustificativa = "Numeracao pulada por falha do sistema";
      exec("update empresacte set cdversaodfcte = 300 where cdempresa = 1");
      // The voided numbers become CT-e rows with codes of the generator: the codes
      // this test gives its documents go past them.
      struct Volta {
        ~Volta() {
          exec("update empresacte set cdversaodfcte = 400 where cdempresa = 1");
          proximo = std::max(proximo, static_cast<std::int32_t>(persistence::TGetSQL::getInt(
                                          "select max(cdcte) from cte where cdempresa = 1")) + 100);
        }
      } volta;
      transport::TControllerInutilizacaoCte::Inutilizar(p);
    };
    e.gravados = [](std::int32_t serie) {
      std::vector<EventoGravado> r;
      const std::string n = texto("select count(*) from cte where cdempresa = 1 and cdserie = :s and nucte in (:a, :b) "
                                  "and nustdocumento = '05' and dsxml is not null",
                                  {{"s", serie}, {"a", faixa}, {"b", faixa + 1}});
      if (n == "2") r.push_back({"inut/" + std::to_string(faixa), "-"});
      return r;
    };
    e.naAutoridade = [](std::int32_t) {
      std::vector<std::string> r;
      for (const auto& p : cte->requests())
        if (p.root == "inutCTe" && p.cStat == 102 &&
            p.message.find("<nCTIni>" + std::to_string(faixa) + "<") != std::string::npos)
          r.push_back("inut/" + std::to_string(faixa));
      return r;
    };
    r.push_back(e);
  }
  return r;
}

// Every event and voiding against every fault: the answer lost after the service
// registered it, HTTP 500, an empty or unreadable answer, a time-out, the answer of
// another event, the row locked while recording, a second workstation sending. The
// action, and at most one try again, end with the events the authority holds recorded
// once each, with their protocols, and no kept event left.
TEST_F(EstradaUnica, EveryEventsFaultEndsWithTheEventsTheAuthorityHoldsRecordedOnce) {
  enum class Quebra { Perdida, Erro500, Vazia, Ilegivel, Tempo, OutroEvento, Trava, OutraEstacao };
  const struct {
    const char* nome;
    Quebra quebra;
  } casos[] = {{"the answer lost after the registration", Quebra::Perdida},
               {"HTTP 500 after the registration", Quebra::Erro500},
               {"an empty answer", Quebra::Vazia},
               {"an unreadable answer", Quebra::Ilegivel},
               {"a time-out", Quebra::Tempo},
               {"the answer of another event", Quebra::OutroEvento},
               {"the row locked while recording", Quebra::Trava},
               {"another workstation sending", Quebra::OutraEstacao}};
  const std::vector<Especie> kinds = especies();
  for (const Evento& ev : eventos()) {
    const Especie& k = *std::find_if(kinds.begin(), kinds.end(), [&](const Especie& x) { return x.nome == ev.especie; });
    for (const auto& c : casos) {
      if ((c.quebra == Quebra::OutroEvento && !ev.outroEvento) || (c.quebra == Quebra::Trava && !ev.trava)) continue;
      SCOPED_TRACE(ev.nome + ": " + c.nome);
      const std::int32_t cd = ev.documento ? ev.documento(k) : autorizado(k);
      const int antes = k.pedidos(ev.raiz);
      db::Connection outra;
      std::unique_ptr<db::Transaction> trava;
      std::unique_ptr<einvoice::TReservaEnvio> estacaoB;
      std::optional<testkit::SemEsperaPorBloqueio> semEspera;
      switch (c.quebra) {
        case Quebra::Perdida: k.falha(ev.raiz, Fault::Drop); break;
        case Quebra::Erro500: k.falha(ev.raiz, Fault::ServerError); break;
        case Quebra::Vazia: k.falha(ev.raiz, Fault::Empty); break;
        case Quebra::Ilegivel: k.falha(ev.raiz, Fault::Garbage); break;
        case Quebra::Tempo:
          webserviceTimeout(1500);
          k.falha(ev.raiz, Fault::Hang);
          break;
        case Quebra::OutroEvento: k.falha(ev.raiz, Fault::OtherEvent); break;
        case Quebra::Trava:
          semEspera.emplace(s->confire());
          outra.open(testkit::settingsFor(s->file()));
          k.aoReceber(ev.raiz, [&, cd] {
            trava = std::make_unique<db::Transaction>(outra);
            const std::string tabela = ev.marca.empty() ? k.tabela : ev.marca;
            trava->execute("update " + tabela + " set dsobservacao = dsobservacao where cdempresa = 1 and " +
                               (ev.marca.empty() ? k.codigo : "cd" + ev.marca) + " = :c",
                           {{"c", cd}});
          });
          break;
        case Quebra::OutraEstacao:
          outra.open(testkit::settingsFor(s->file()));
          estacaoB = std::make_unique<einvoice::TReservaEnvio>(
              outra, 1, einvoice::MarcaEnvio{ev.marca.empty() ? k.tabela : ev.marca, cd, "outra"}, 2);
          break;
      }
      s->person.clear();
      try {
        ev.agir(cd);
      } catch (const core::ValidationError&) {
        // told to the person: pending, or refused while the other workstation sends
      }
      webserviceTimeout(4000);
      trava.reset();
      semEspera.reset();
      if (c.quebra == Quebra::OutraEstacao) {
        EXPECT_EQ(k.pedidos(ev.raiz), antes) << "nothing sent while the other workstation holds the document";
        EXPECT_TRUE(ev.naAutoridade(cd).empty());
      }
      estacaoB.reset();
      if (outra.isOpen()) outra.close();
      // What the authority holds is registered once, whatever the answer was.
      if (c.quebra != Quebra::OutraEstacao && c.quebra != Quebra::OutroEvento) {
        EXPECT_EQ(ev.naAutoridade(cd).size(), 1u) << mensagens();
      }
      // Not settled yet, or nothing registered: the person does it again.
      if (ev.gravados(cd).size() != ev.naAutoridade(cd).size() || ev.naAutoridade(cd).empty()) {
        s->person.clear();
        try {
          ev.agir(cd);
        } catch (const core::ValidationError& e) {
          ADD_FAILURE() << e.what();
        }
      }
      const std::vector<std::string> naAutoridade = ev.naAutoridade(cd);
      const std::vector<EventoGravado> gravados = ev.gravados(cd);
      ASSERT_FALSE(naAutoridade.empty());
      ASSERT_EQ(gravados.size(), naAutoridade.size()) << mensagens();
      for (std::size_t i = 0; i < gravados.size(); ++i) {
        EXPECT_EQ(gravados[i].evento, naAutoridade[i]);
        if (!ev.semProtocolo) {
          EXPECT_FALSE(gravados[i].protocolo.empty());
        }
      }
      EXPECT_EQ(texto("select count(*) from dfeevento where cdempresa = 1 and nmtabela = :t and cddocumento = :c",
                      {{"t", ev.marca.empty() ? k.tabela : ev.marca}, {"c", cd}}),
                "0")
          << "no kept event left";
    }
  }
}

// The manifests left open for more than 30 days are closed before a send, under the
// send's mark: while another workstation sends the manifest, nothing is closed either.
TEST_F(EstradaUnica, TheAutomaticClosingBeforeAnMdfeSendWaitsForTheSendsMark) {
  const std::vector<Especie> kinds = especies();
  const Especie& k = *std::find_if(kinds.begin(), kinds.end(), [](const Especie& x) { return x.nome == "MDF-e"; });
  const std::int32_t antigo = autorizado(k);
  const std::string chave = k.registro(antigo).chave;
  exec("update mdfe set dtemissao = :d where cdempresa = 1 and cdmdfe = :c",
       {{"d", core::Date(s->serverTimestamp().addDays(-40))}, {"c", antigo}});
  const std::int32_t novo = k.novo();
  db::Connection outra;
  outra.open(testkit::settingsFor(s->file()));
  {
    einvoice::TReservaEnvio estacaoB(outra, 1, einvoice::MarcaEnvio{"mdfe", novo, "outra"}, 2);
    sim("Encerrar automaticamente?");
    sim("Tem certeza que deseja encerrar o MDFE");
    EXPECT_THROW(transport::TControllerFaturamentoMDFE::Enviar(novo), core::ValidationError);
    EXPECT_TRUE(tipoDe(mdfe->eventsOf(chave), "110112").empty()) << "nothing closed while the send is refused";
    EXPECT_EQ(k.registro(antigo).situacao, "autorizado");
  }
  outra.close();
  s->person.forgetAnswers();
  sim("Encerrar automaticamente?");
  sim("Tem certeza que deseja encerrar o MDFE");
  transport::TControllerFaturamentoMDFE::Enviar(novo);
  EXPECT_EQ(tipoDe(mdfe->eventsOf(chave), "110112").size(), 1u) << mensagens();
  EXPECT_EQ(k.registro(antigo).situacao, "4") << "closed";
  EXPECT_EQ(k.registro(novo).situacao, "autorizado") << mensagens();
  exec("update mdfe set dtemissao = :d where cdempresa = 1 and cdmdfe = :c",
       {{"d", core::Date(s->serverTimestamp())}, {"c", antigo}});
}

}  // namespace
}  // namespace orvane::einvoicetest
