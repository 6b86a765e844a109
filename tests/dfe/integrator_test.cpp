// The fiscal-integrator client against a local integrator that takes request files from
// its input folder and writes answer files into its output folder, as the real program
// does; the waiting rules under an injected clock; the VFP-e messages.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "dfe/integrator/integrador.h"
#include "dfe/integrator/vfpe.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/webservices/webservices.h"
#include "platform/dfe/crypto.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe::integrator;
namespace fs = std::filesystem;
namespace t = orvane::testdfe;
using orvane::core::DateTime;

namespace {

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& p, const std::string& s) {
  fs::path tmp = p;
  tmp += ".part";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << s;
  }
  fs::rename(tmp, p);
}

std::string answerFile(int session, const std::string& body, const std::string& codigo = "AP") {
  return "<Integrador><Identificador><Valor>" + std::to_string(session) +
         "</Valor></Identificador><IntegradorResposta><Codigo>" + codigo + "</Codigo><Valor>x</Valor>"
         "</IntegradorResposta><Resposta><retorno>" + body + "</retorno></Resposta></Integrador>";
}

// The integrator program: takes every complete request (".xml") of its input folder,
// checks the frame, and answers through `reply` into the output folder.
class LocalIntegrator {
 public:
  using Reply = std::function<std::string(int session, const std::string& request)>;
  LocalIntegrator(fs::path in, fs::path out, Reply reply)
      : in_(std::move(in)), out_(std::move(out)), reply_(std::move(reply)), thread_([this] { run(); }) {}
  ~LocalIntegrator() {
    stop_ = true;
    thread_.join();
  }
  std::vector<std::string> requests() {
    std::lock_guard l(m_);
    return requests_;
  }
  std::vector<std::string> problems() {
    std::lock_guard l(m_);
    return problems_;
  }

 private:
  void run() {
    static const std::regex frame(
        "<Integrador><Identificador><Valor>([0-9]+)</Valor></Identificador><Componente Nome=\"[^\"]+\"><Metodo "
        "Nome=\"[^\"]+\">.*</Metodo></Componente></Integrador>");
    while (!stop_) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(in_, ec)) {
        if (e.path().extension() != ".xml") continue;
        std::string text = readAll(e.path());
        fs::remove(e.path(), ec);
        std::smatch m;
        std::lock_guard l(m_);
        requests_.push_back(text);
        if (!std::regex_match(text, m, frame)) {
          problems_.push_back("not a request: " + text);
          continue;
        }
        int session = std::stoi(m[1].str());
        std::string a = reply_(session, text);
        if (!a.empty()) writeAll(out_ / (std::to_string(session) + "-resposta.xml"), a);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  fs::path in_, out_;
  Reply reply_;
  std::mutex m_;
  std::vector<std::string> requests_, problems_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

struct Folders {
  fs::path root, in, out, backup;
  explicit Folders(const std::string& name) : root(t::scratchFolder(name)) {
    in = root / "in";
    out = root / "out";
    backup = root / "copias";
    fs::create_directories(in);
    fs::create_directories(out);
  }
  void apply(TZAZiIntegrador& i) const {
    i.ComandoIntegrador().PastaInput = in;
    i.ComandoIntegrador().PastaOutput = out;
    i.ComandoIntegrador().PastaBackup = backup;
  }
};

}  // namespace

TEST(Integrador, WaitsAtLeast25SecondsAndRewritesAnUntakenRequestEvery5) {
  Folders f("integrador-espera");
  TZAZiIntegrador i;
  f.apply(i);
  i.ComandoIntegrador().Timeout = 10;
  // The clock: each pause moves it on; the input folder is looked at as it goes.
  std::int64_t elapsed = 0;
  DateTime start = DateTime::fromCivil(2026, 12, 18, 10, 0, 0);
  std::set<std::string> seen;
  i.Relogio.Agora = [&] { return start.addMs(elapsed); };
  i.Relogio.Aguardar = [&](int ms) {
    elapsed += ms;
    for (const auto& e : fs::directory_iterator(f.in)) seen.insert(e.path().filename().string());
  };
  i.OnGetNumeroSessao = [](int& n) { n = 4711; };
  // A file far larger than any answer is left unread, even one that names the session.
  const fs::path huge = f.out / "enorme.xml";
  {
    std::ofstream out(huge, std::ios::binary);
    out << answerFile(4711, "grande demais");
  }
  fs::resize_file(huge, std::uintmax_t{17} << 20);
  i.NomeComponente = "NFCE";
  i.SetNomeMetodo("../../NfeStatusServico2Soap12", true);
  try {
    i.Enviar(true);
    FAIL() << "answered";
  } catch (const EComandoIntegradorException& e) {
    EXPECT_STREQ(e.what(), "Sem Resposta do Integrador");
  }
  EXPECT_TRUE(i.ErroTimeout());
  EXPECT_GE(elapsed, 25000);
  EXPECT_LT(elapsed, 26500);
  // The first file, then one every 5 seconds named after the time of the resend; the
  // method name lost what a path would make of it; the session stays.
  EXPECT_TRUE(seen.count("hnfestatusservico2soap12-20261218100000-4711.xml"));
  int resends = 0;
  for (const std::string& s : seen) {
    EXPECT_EQ(s.find('/'), std::string::npos);
    if (std::regex_match(s, std::regex("hnfestatusservico2soap12-20261218100000-4711-1000[0-9]{2}\\.xml"))) ++resends;
  }
  EXPECT_GE(resends, 4);
  EXPECT_TRUE(fs::is_empty(f.in)) << "the last request is taken back";
  EXPECT_TRUE(fs::exists(huge));

  // A per-command time-out of 0 with a Timeout of 0 waits 25 seconds as well.
  elapsed = 0;
  i.ComandoIntegrador().Timeout = 0;
  EXPECT_THROW(i.ComandoIntegrador().EnviaComando(1, "x", 0, "<x/>"), EComandoIntegradorException);
  EXPECT_GE(elapsed, 25000);
}

// A log line the handler does not take goes to the end of the log file, stamped with
// the clock's time to the millisecond; one the handler takes stays out of it.
TEST(Integrador, AnUnhandledLogLineIsAppendedToTheLogFileWithItsTime) {
  Folders f("integrador-log");
  TZAZiIntegrador i;
  i.ArqLOG = f.root / "integrador.log";
  i.Relogio.Agora = [] { return DateTime::fromCivil(2026, 12, 8, 9, 5, 7).addMs(42); };
  i.OnGravarLog = [](const std::string& l, bool& tratado) { tratado = l == "tratada"; };
  i.DoLog("tratada");
  i.DoLog("primeira");
  i.DoLog("segunda");
  EXPECT_EQ(readAll(i.ArqLOG), "08/12/26 09:05:07:042 - primeira\n08/12/26 09:05:07:042 - segunda\n");
}

TEST(Integrador, TakesOnlyItsOwnAnswerAndReadsIt) {
  Folders f("integrador-respostas");
  TZAZiIntegrador i;
  f.apply(i);
  // Another session's answer waits in the folder.
  writeAll(f.out / "outra.xml", answerFile(999999, "de outra sessao"));
  LocalIntegrator integrator(f.in, f.out, [](int s, const std::string& rq) {
    if (rq.find("Nome=\"EE\"") != std::string::npos) return answerFile(s, "erro", "EE");
    return answerFile(s, "a|b|c");
  });
  i.NomeComponente = "Teste";
  i.SetNomeMetodo("Metodo", false);
  i.AdicionarParametro("texto", "Ação  com\nacentos & <sinais>");
  EXPECT_EQ(i.Enviar(true), "a|b|c");
  EXPECT_EQ(i.Respostas(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(fs::exists(f.out / "outra.xml"));
  std::string rq = integrator.requests().back();
  EXPECT_NE(rq.find("<Parametro><Nome>numeroSessao</Nome><Valor>" + std::to_string(i.NumeroSessao()) + "</Valor>"),
            std::string::npos);
  EXPECT_NE(rq.find("<Valor>Acao comacentos &amp; &lt;sinais&gt;</Valor>"), std::string::npos) << rq;

  i.Clear();
  i.NomeComponente = "EE";
  i.SetNomeMetodo("Metodo", false);
  std::string whole = i.Enviar(false);
  EXPECT_EQ(whole, answerFile(i.NumeroSessao(), "erro", "EE")) << "\"EE\" gives the whole answer";
  EXPECT_TRUE(integrator.problems().empty());

  // Session numbers: never below 1, whatever the handler says.
  i.OnGetNumeroSessao = [](int& n) { n = -5; };
  for (int k = 0; k < 50; ++k) {
    int n = i.GerarNumeroSessao();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 999998);
  }
}

TEST(Integrador, VfpeMessagesAndMaskedCopies) {
  TEnviarPagamento p;
  p.Identificador = 12;
  p.ChaveAcessoValidador = "25CFE38D-3B92-46C0-91CA-CFF751A82D3D";
  p.ValorTotalVenda = 12.5;
  p.IcmsBase = 1;
  p.EmitirCupomNFCE = true;
  TZAZiIntegrador i;
  std::string x = p.AsXMLString(i.ChaveValidadorTeste);
  EXPECT_NE(x.find("<Nome>ValorTotalVenda</Nome><Valor>12.50</Valor>"), std::string::npos);
  EXPECT_NE(x.find("<Construtor><Parametros><Parametro><Nome>chaveAcessoValidador</Nome><Valor>"
                   "25CFE38D-3B92-46C0-91CA-CFF751A82D3D</Valor></Parametro></Parametros></Construtor>"),
            std::string::npos);
  EXPECT_NE(x.find("<Componente Nome=\"VFP-e\"><Metodo Nome=\"EnviarPagamento\">"), std::string::npos);
  p.ChaveAcessoValidador = i.ChaveValidadorTeste;
  // There the total is its shortest decimal text with a comma, never in exponent form.
  for (const auto& [valor, texto] : {std::pair<double, const char*>{12.5, "12,5"}, {10, "10"}, {100, "100"},
                                     {1500, "1500"}, {0.05, "0,05"}, {1234567.89, "1234567,89"}}) {
    p.ValorTotalVenda = valor;
    EXPECT_NE(p.AsXMLString(i.ChaveValidadorTeste)
                  .find(std::string("<Nome>ValorTotalVenda</Nome><Valor>") + texto + "</Valor>"),
              std::string::npos)
        << valor;
  }
  p.ValorTotalVenda = 12.5;
  p.Clear();
  EXPECT_TRUE(p.EmitirCupomNFCE);
  EXPECT_EQ(p.ValorTotalVenda, 0);
  // A payment request text is read by its tags whatever their case; one that
  // does not read is refused whole, naming the element.
  p.SetAsXMLString("<IDENTIFICADOR>7</IDENTIFICADOR><cnpj>11222333000181</cnpj><ValorTotalVenda>12.5</ValorTotalVenda>");
  EXPECT_EQ(p.Identificador, 7);
  EXPECT_EQ(p.CNPJ, "11222333000181");
  EXPECT_DOUBLE_EQ(p.ValorTotalVenda, 12.5);
  const std::pair<const char*, const char*> pedidos[] = {
      {"<cnpj>1</cnpj>", "Conteúdo inválido para um número inteiro em identificador: \"\""},
      {"<identificador>7x</identificador>", "Conteúdo inválido para um número inteiro em identificador: \"7x\""},
      {"<identificador>8</identificador><cnpj>1</cnpj><IcmsBase>1a</IcmsBase>",
       "Conteúdo inválido para um número em IcmsBase: \"1a\""},
      {"<identificador>8</identificador><CNPJ>1</CNPJ><cnpj>2</cnpj>", "O campo CNPJ aparece 2 vezes; o leiaute admite um só."},
  };
  for (const auto& [texto, mensagem] : pedidos) {
    try {
      p.SetAsXMLString(texto);
      ADD_FAILURE() << texto;
    } catch (const EIntegradorException& e) {
      EXPECT_STREQ(e.what(), mensagem);
    }
    EXPECT_EQ(p.Identificador, 7) << texto;
    EXPECT_EQ(p.CNPJ, "11222333000181") << texto;
  }

  // Card data and the validator key never reach the log or the copies.
  Folders f("integrador-vfpe");
  f.apply(i);
  std::vector<std::string> log;
  i.OnGravarLog = [&](const std::string& l, bool&) { log.push_back(l); };
  LocalIntegrator integrator(f.in, f.out, [](int s, const std::string&) {
    return "<Integrador><Identificador><Valor>" + std::to_string(s) +
           "</Valor></Identificador><Resposta><retorno>ok</retorno></Resposta><Bin>411111</Bin><DonoCartao>JOSE"
           "</DonoCartao></Integrador>";
  });
  TStatusPagamento s;
  s.ChaveAcessoValidador = "25CFE38D-3B92-46C0-91CA-CFF751A82D3D";
  s.Bin = "411111";
  s.DonoCartao = "JOSE DA SILVA";
  s.DataExpiracao = "12/29";
  s.UltimosQuatroDigitos = 1234;
  s.CodigoAutorizacao = "AUT987";
  auto r = i.EnviarStatusPagamento(s);
  EXPECT_EQ(r->Retorno, "ok");
  EXPECT_NE(integrator.requests().back().find("<Valor>411111</Valor>"), std::string::npos);
  std::vector<std::string> texts = log;
  for (const auto& e : fs::recursive_directory_iterator(f.backup))
    if (e.is_regular_file()) texts.push_back(readAll(e.path()));
  EXPECT_GE(texts.size(), log.size() + 2);
  for (const std::string& text : texts)
    for (const char* secret : {"411111", "JOSE", "12/29", "1234<", "AUT987", "25CFE38D"})
      EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;

  // An answer without "retorno" and "Integrador" is the whole text.
  TRespostaStatusPagamento plain;
  plain.SetXML("pagamento recebido");
  EXPECT_EQ(plain.Retorno, "pagamento recebido");
  EXPECT_TRUE(plain.IntegradorResposta.Codigo.empty());
  // The session of the common part is a whole number or nothing: a value past the int
  // range or with letters glued to it reads 0, never a session of its own making.
  for (const auto& [valor, lido] : {std::pair<std::string, int>{"42", 42}, {"99999999999999999999", 0}, {"12abc", 0}}) {
    TIntegradorResposta c;
    c.LerResposta("<Integrador><Identificador><valor>" + valor + "</valor></Identificador></Integrador>");
    EXPECT_EQ(c.Identificador, lido) << valor;
  }

  // An answer is read in one pass, however long (a megabyte in one value used to exhaust
  // the stack of the pattern matcher); a number of it that is no number refuses the
  // answer, naming the element.
  const std::string muito(1 << 20, 'x');
  TRespostaVerificarStatusValidador longa;
  longa.SetXML("<Integrador><IntegradorResposta><Codigo>AP</Codigo><Valor>" + muito +
               "</Valor></IntegradorResposta><Bin>" + muito + "</Bin><ValorPagamento>12,5</ValorPagamento></Integrador>");
  EXPECT_EQ(longa.Bin.size(), muito.size());
  EXPECT_EQ(longa.IntegradorResposta.Valor.size(), muito.size());
  EXPECT_DOUBLE_EQ(longa.ValorPagamento, 12.5);
  EXPECT_EQ(TZAZiIntegrador::Mascarar("<Bin>" + muito + "</Bin>"), "<Bin>***</Bin>");
  // The marks XML escapes read as the characters they stand for, once.
  TRespostaPagamento escapada;
  escapada.SetXML("<Integrador><Mensagem>Cart&#39;s &amp; &lt;CIA&gt; &amp;amp; &quot;ok&quot;</Mensagem>"
                  "<StatusPagamento>A&amp;B</StatusPagamento></Integrador>");
  EXPECT_EQ(escapada.Mensagem, "Cart's & <CIA> &amp; \"ok\"");
  EXPECT_EQ(escapada.StatusPagamento, "A&B");
  struct Ruim {
    const char* xml;
    const char* mensagem;
  } ruins[] = {
      {"<ValorPagamento>12a</ValorPagamento>", "Conteúdo inválido para um número em ValorPagamento: \"12a\""},
      {"<ValorPagamento>nan</ValorPagamento>", "Conteúdo inválido para um número em ValorPagamento: \"nan\""},
      {"<Parcelas>0x1A</Parcelas>", "Conteúdo inválido para um número inteiro em Parcelas: \"0x1A\""},
      // A field given twice: neither copy is the card's.
      {"<Bin>411111</Bin><Bin>555555</Bin>", "O campo Bin aparece 2 vezes; o leiaute admite um só."},
      {"<ValorPagamento>1.00</ValorPagamento><valorpagamento>900.00</valorpagamento>",
       "O campo ValorPagamento aparece 2 vezes; o leiaute admite um só."},
  };
  for (const Ruim& r : ruins) {
    TRespostaVerificarStatusValidador v;
    try {
      v.SetXML(std::string("<Integrador>") + r.xml + "</Integrador>");
      ADD_FAILURE() << r.xml;
    } catch (const EIntegradorException& e) {
      EXPECT_STREQ(e.what(), r.mensagem);
    }
  }
}

TEST(Integrador, AnNFCeStatusGoesThroughTheIntegratorAndAnNFeNever) {
  Folders f("integrador-nfce");
  auto comp = t::makeComponent(orvane::dfe::nfe::TpcnModeloDF::moNFCe);
  comp->Configuracoes.WebServices.ArquivoServicos = f.root / "servicos.ini";
  {
    std::ofstream s(f.root / "servicos.ini");
    // An address nobody answers: the call must not go there.
    s << "[NFCe_SP_H]\nNfeStatusServico_4.00=https://127.0.0.1:1/status\n[NFe_SP_H]\n"
         "NfeStatusServico_4.00=https://127.0.0.1:1/status\n";
  }
  TZAZiIntegrador i;
  f.apply(i);
  comp->Integrador = &i;
  std::string envelope =
      "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
      "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><retConsStatServ versao=\"4.00\" "
      "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>107</cStat>"
      "<xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF><dhRecbto>2026-12-18T10:00:00-03:00</dhRecbto>"
      "<tMed>1</tMed></retConsStatServ></nfeResultMsg></soap:Body></soap:Envelope>";
  LocalIntegrator integrator(f.in, f.out, [&](int s, const std::string&) {
    return answerFile(s, "1|2|3|4|5|" + orvane::platform::dfe::base64Encode(envelope));
  });
  auto& st = comp->WebServices().StatusServico;
  ASSERT_TRUE(st.Executar()) << st.Msg;
  EXPECT_EQ(st.cStat, 107);
  ASSERT_EQ(integrator.requests().size(), 1u);
  std::string rq = integrator.requests()[0];
  EXPECT_NE(rq.find("<Componente Nome=\"NFCE\"><Metodo Nome=\"HNfeStatusServico2Soap12\">"), std::string::npos) << rq;
  EXPECT_NE(rq.find("<Nome>versaoDados</Nome><Valor>4.00</Valor>"), std::string::npos);
  EXPECT_NE(rq.find("<Nome>dados</Nome>"), std::string::npos);

  // NF-e: past the integrator, straight to the (unreachable) address.
  comp->Configuracoes.Geral.SetModeloDF(orvane::dfe::nfe::TpcnModeloDF::moNFe);
  comp->Configuracoes.WebServices.TimeOut = 2000;
  EXPECT_THROW(st.Executar(), orvane::dfe::EZAZiDFeException);
  EXPECT_EQ(integrator.requests().size(), 1u);
  EXPECT_EQ(comp->Integrador, &i) << "attached again afterwards";
}
