// The CTA family: its RPS with five fixed service lines, the security keys, and the
// provider against a local CTA service over HTTPS that checks the multipart framing, the
// part's name, the code page and the key it computes again from what it received.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/cta/gravar_xml.h"
#include "dfe/nfse/providers/cta/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/cta_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoCTA;

// Drives the CTA provider from a filled note to the city's answer, first by writing XML alone and
// then by sending batches and cancellations to a ServicoCTA running in the test. ambienteCTA
// builds a separate component with its own folder, city file, certificate and clock; preencherCTA
// fills a note, and errosCTA turns an answer's errors into text to compare. The service is started
// before the component because its address goes into the city file. Its fields arrange the coming
// answers and its lists show what arrived. It remembers batches, RPS numbers and cancellations, so
// the order of calls within a test matters.
constexpr int kCidadeCTA = 3550308;

// Keeps the folder's path beside the component whose settings point into it. c() dereferences comp
// without a check, so it is for use after ambienteCTA has set it.
struct AmbienteCTA {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

std::unique_ptr<AmbienteCTA> ambienteCTA(const std::string& nome, const std::string& url,
                                         TZAZiTipoAmbiente amb = TZAZiTipoAmbiente::taProducao) {
  auto a = std::make_unique<AmbienteCTA>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, which puts the file on disk before the component is
    // pointed at it. Binary mode keeps the line ends exactly as written.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // The section is named by the same city code given to SetCodigoMunicipio below, and Provedor
    // with Versao lead to the class TZAZiNFSeProviderCTA200. Both environments get the same
    // address, so a production and a homologation component can talk to one local service.
    o << "[" << kCidadeCTA << "]\r\nNome=Cidade CTA\r\nUF=SP\r\nProvedor=CTA\r\nVersao=2.00\r\n"
      << "ProRecepcionar=" << url << "\r\nHomRecepcionar=" << url << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local HTTPS server's certificate comes from the test authority, which is therefore the one
  // named as trusted here.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "SP";
  cfg.WebServices.Ambiente = amb;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds the name of a secret, not the password: this function turns "ref.senha" into the
  // password and any other name into an empty text. The password is copied into the lambda, so it
  // does not depend on certs afterwards.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "11222333000181";
  cfg.Geral.Emitente.InscMun = "4455";
  cfg.Geral.Emitente.WSChaveAcesso = "ABC123";
  cfg.Geral.SetCodigoMunicipio(kCidadeCTA);
  // A fixed clock makes what is stamped with the current time repeatable. It shows the same
  // instant, 2024-03-15T10:20:30, as the security key test.
  a->comp->Relogio.Agora = [] { return core::DateTime::fromCivil(2024, 3, 15, 10, 20, 30); };
  return a;
}

// Appends its two items to those already in the note, so it is meant for a new or emptied one.
// Only the month and year of the competence reach the XML: 15 March 2024 becomes 03-2024.
void preencherCTA(TNFSe& n, const std::string& numero) {
  n.IdentificacaoRps.Numero = numero;
  n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 15, 9, 0, 0);
  n.Competencia = core::DateTime::fromCivil(2024, 3, 15);
  n.Servico.CodigoMunicipio = std::to_string(kCidadeCTA);
  n.Servico.MunicipioIncidencia = kCidadeCTA;
  n.Servico.ItemListaServico = "1.01";
  // The tax burden is measured against this net value, not against the items: 15 of 100 gives
  // 15.00, while the items add up to 25.50.
  n.Servico.Valores.ValorLiquidoNfse = 100;
  n.Servico.Valores.ValorTotalTributos = 15;
  n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.RazaoSocial = "Tomador";
  // The first element spells out the tuple type and the second is converted to it. The lines come
  // to 2 × 10 = 20.00 and 1 × 5.5 = 5.50.
  for (const auto& [q, v, d] : {std::tuple<double, double, const char*>{2, 10, "Serviço de manutenção"}, {1, 5.5, "Peça"}}) {
    TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
    i.Quantidade = q;
    i.ValorUnitario = v;
    i.ValorTotal = 999;  // the layout computes the line total itself
    i.Descricao = d;
  }
}

std::string errosCTA(const TNFSeWebserviceResponse& r) {
  std::string s;
  // One line per error: code, blank, description. An error without a code therefore begins with a
  // blank, which the plain-text case relies on.
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseCTA, SecurityKeysOfTheBatchAndTheCancellation) {
  // The two calls differ only in the last argument, which chooses the kind of key. Literal results
  // catch a change in the calculation even if the local service were to change in the same way.
  EXPECT_EQ(TZAZiNFSeProviderCTA200::ChaveSeguranca("11222333000181", "ABC123", "2024-03-15T10:20:30", true),
            "M2Y4YmMzOGVkNWRiYjU5YWI2NTU4YTBlNWE2MmY0ZWM3YjRjMTZmOTc4NWZjY2MzYjhhMjAwOWJkMmY2MzVlMQ==");
  EXPECT_EQ(TZAZiNFSeProviderCTA200::ChaveSeguranca("11222333000181", "ABC123", "2024-03-15T10:20:30", false),
            "s3noNeKmy7zCGCw6OKIAzZJeVT0=");
}

TEST(NfseCTAEscrita, FiveLinesTotalsCompetenceAndTaxBurden) {
  // The address is a placeholder that is not contacted, since this test only writes XML and
  // converts codes.
  auto a = ambienteCTA("cta-escrita", "https://127.0.0.1:1/wsnfse/");
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderCTA200");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  preencherCTA(n.NFSe(), "45");
  std::string xml, alertas;
  a->c().Provider()->GerarXml(n.NFSe(), xml, alertas);
  // Fragments are searched so that other elements may change, but inside a fragment the adjacency
  // counts. They show accents removed from the description, the item total of 999 replaced by
  // 20.00, and an unused line still written, with zeros and an empty description.
  for (const char* esperado :
       {"<Competencia>03-2024</Competencia>",
        "<Servico1><QuantidadeDoItem>2</QuantidadeDoItem><DescritivoDoItem>Servico de manutencao</DescritivoDoItem>"
        "<ValorUnitarioDoItem>10.00</ValorUnitarioDoItem><ValorTotalDoItem>20.00</ValorTotalDoItem></Servico1>",
        "<ValorTotalDoItem>5.50</ValorTotalDoItem></Servico2>",
        "<Servico5><QuantidadeDoItem>0</QuantidadeDoItem><DescritivoDoItem/><ValorUnitarioDoItem>0.00"
        "</ValorUnitarioDoItem><ValorTotalDoItem>0.00</ValorTotalDoItem></Servico5>",
        "<Valores><ValorTotalDosServicos>25.50</ValorTotalDosServicos>",
        "<CargaTributariaTotal>15.00</CargaTributariaTotal><ValorCargaTributariaTotal>15.00",
        "<LocalDoRecolhimento>3550308</LocalDoRecolhimento>", "<Tomador><Tipo>2</Tipo>"})
    EXPECT_NE(xml.find(esperado), std::string::npos) << esperado << "\n" << xml;
  // Alerts come beside the XML and do not hold it back: the text is written although one of its
  // fields is reported.
  EXPECT_NE(alertas.find("DescritivoDoItem"), std::string::npos) << alertas;

  // Each line is its total in cents and the services' total is the sum of the lines shown:
  // 3 × 10,125 is 30,38 and twice that 60,76 (not 60,75 from the unrounded products).
  n.NFSe().Servico.ItemServico.Clear();
  for (int i = 0; i < 2; ++i) {
    TItemServicoCollectionItem& it = n.NFSe().Servico.ItemServico.New();
    it.Descricao = "Linha";
    it.Quantidade = 3;
    it.ValorUnitario = 10.125;
  }
  a->c().Provider()->GerarXml(n.NFSe(), xml, alertas);
  EXPECT_NE(xml.find("<ValorTotalDoItem>30.38</ValorTotalDoItem></Servico2>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<ValorTotalDosServicos>60.76</ValorTotalDosServicos>"), std::string::npos) << xml;

  // Codes the layout has none for are written empty.
  n.NFSe().Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPFNaoIdentificada;
  n.NFSe().Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
  n.NFSe().Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtPrestador;
  a->c().Provider()->GerarXml(n.NFSe(), xml, alertas);
  for (const char* vazio : {"<Tomador><Tipo/>", "<Informacoes><IssRetido/><ResponsavelRecolhimento/>"})
    EXPECT_NE(xml.find(vazio), std::string::npos) << vazio << "\n" << xml;
  // Starts true so that the last check proves the failed read cleared it. This provider has its
  // own taxation table in which kinds share codes: "3" stands for both suspended kinds and reads
  // as ttTribnoMunSuspensa, and the unknown "9" falls back to ttTribnoMun.
  bool ok = true;
  EXPECT_EQ(a->c().Provider()->TipoTributacaoRPSToStr(TTipoTributacaoRPS::ttTribforaMunImune), "2");
  EXPECT_EQ(a->c().Provider()->StrToTipoTributacaoRPS(ok, "3"), TTipoTributacaoRPS::ttTribnoMunSuspensa);
  EXPECT_EQ(a->c().Provider()->StrToTipoTributacaoRPS(ok, "9"), TTipoTributacaoRPS::ttTribnoMun);
  EXPECT_FALSE(ok);
}

// The root's groups in the layout's order (the taker's address beside the taker); no
// municipality of collection is seven zeros; no net value is no tax burden; an optional
// name left out; each taxation kind's code.
TEST(NfseCTAEscrita, GroupOrderZeroCodesAndTaxationKinds) {
  auto a = ambienteCTA("cta-ordem", "https://127.0.0.1:1/wsnfse/");
  // GerarXml works from the note it is handed, so this one need not belong to the component's
  // list.
  TNFSe n;
  preencherCTA(n, "46");
  n.Servico.MunicipioIncidencia = 0;
  // The taxes stay at 15 while the net value is zero, the case where a percentage would divide by
  // zero; the expected burden is 0.00.
  n.Servico.Valores.ValorLiquidoNfse = 0;
  n.Tomador.RazaoSocial.clear();
  std::string xml, alertas;
  a->c().Provider()->GerarXml(n, xml, alertas);
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
  ASSERT_TRUE(d.root()) << xml;
  std::string ordem;
  // Joins the names of the root's direct children, each followed by a blank, so a single
  // comparison covers a missing, extra or misplaced group. That is why the expected text ends in a
  // blank.
  for (pd::XmlElement e = d.root().firstChild(); e; e = e.nextSibling()) ordem += e.name() + " ";
  EXPECT_EQ(ordem,
            "IdentificacaoRps Servico1 Servico2 Servico3 Servico4 Servico5 Valores Informacoes ValoresRetencoes "
            "Observacoes Tomador Endereco ");
  EXPECT_EQ(d.root().child("IdentificacaoRps").child("LocalDoRecolhimento").text(), "0000000");
  EXPECT_EQ(d.root().child("Valores").child("CargaTributariaTotal").text(), "0.00");
  // A missing child converts to false, so this asks for the element to be absent, not merely
  // empty.
  EXPECT_FALSE(d.root().child("Tomador").child("RazaoSocial"));
  EXPECT_EQ(d.root().child("ValoresRetencoes").firstChild().name(), "AliquotaPIS");

  using T = TTipoTributacaoRPS;
  const std::pair<T, const char*> codigos[] = {
      {T::ttTribnoMun, "0"},          {T::ttTribforaMun, "1"},         {T::ttTribnoMunIsento, "2"},
      {T::ttTribforaMunIsento, "2"},  {T::ttTribnoMunImune, "2"},      {T::ttTribforaMunImune, "2"},
      {T::ttTribnoMunSuspensa, "3"},  {T::ttTribforaMunSuspensa, "3"}, {T::ttSimplesNacional, "4"},
      {T::ttRetidonoMun, "5"},        {T::ttExpServicos, ""}};
  for (const auto& [valor, codigo] : codigos) {
    n.TipoTributacaoRPS = valor;
    // The same string is reused on each turn, so GerarXml has to replace its content: two
    // documents one after the other would not parse.
    a->c().Provider()->GerarXml(n, xml, alertas);
    EXPECT_EQ(pd::XmlDocument::parseUntrusted(xml).root().child("IdentificacaoRps").child("TipoDeTributacao").text(),
              codigo)
        << codigo;
  }
}

TEST(NfseCTA, BatchAndCancellationAgainstTheLocalService) {
  ServicoCTA servico;
  auto a = ambienteCTA("cta-servicos", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherCTA(c.NotasFiscais.New().NFSe(), "45");
  preencherCTA(c.NotasFiscais.New().NFSe(), "46");
  c.Emitir("1.2-3", TmodoEnvio::meAutomatico, false);
  // This refers to the component's own response, which the next Emitir fills again, so what
  // belongs to the first batch is checked before that call.
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  // back() on an empty list is undefined, hence the test before adding the service's last refusal
  // to the message.
  ASSERT_TRUE(e.Sucesso) << errosCTA(e) << "\n" << (servico.recusas().empty() ? "" : servico.recusas().back());
  // Two notes travel in one part. The stop on failure protects the indexing by zero that follows.
  ASSERT_EQ(servico.partes().size(), 1u);
  // The file name keeps only the digits of the batch number, 1.2-3 becoming 123, while the refusal
  // further down quotes it as given.
  EXPECT_EQ(servico.partes()[0], "123-env-lot.xml");
  // The part went in Windows-1252 and was read as such; what the system keeps is UTF-8.
  EXPECT_NE(servico.mensagens()[0].find("<Producao>2</Producao>"), std::string::npos);
  // rfind from position 0 can match only at the start, so this asks whether the text begins with
  // the declaration.
  EXPECT_EQ(e.ArquivoEnvio.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << e.ArquivoEnvio;
  // The response carries the link and number of the last NFS-e, 102, while each note keeps its
  // own: the first one has 101.
  EXPECT_EQ(e.Link, "https://nfse.teste/ver?n=102&c=CV102");
  EXPECT_EQ(e.NumeroNota, "102");
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "101");
  EXPECT_NE(c.NotasFiscais[1].XmlNfse.find("<NumeroNFSe>102</NumeroNFSe>"), std::string::npos);
  // ambienteCTA configures a client certificate, yet the connection does not present it to the
  // service.
  EXPECT_EQ(servico.certificadosRecebidos(), 0);

  // Repeats the batch number with the same notes; the refusal expected is the one about the batch.
  c.Emitir("1.2-3", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosCTA(c.WebService.Emite).find("Lote 1.2-3 já recebido"), std::string::npos);
  EXPECT_EQ(c.WebService.Emite.DescSituacao, "Rejeitado");

  TInfCancelamento inf;
  inf.NumeroNFSe = "101";
  inf.MotCancelamento = "Erro de valor";
  // An empty answer element names no cancelled NFS-e: no success.
  servico.semConfirmacao = true;
  c.CancelarNFSe(inf);
  EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso);
  // Comparing the whole text also proves that this is the only error.
  EXPECT_EQ(errosCTA(c.WebService.CancelaNFSe), "X204 Confirmação do Cancelamento não encontrada.\n");
  // The same request now succeeds although the test resets nothing: the missing confirmation lasts
  // for one answer, and that first attempt did not leave 101 cancelled at the service.
  c.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& k = c.WebService.CancelaNFSe;
  EXPECT_TRUE(k.Sucesso) << errosCTA(k);
  EXPECT_EQ(servico.partes().back(), "101-ped-can.xml");
  // A cancellation is kept without an XML declaration, unlike the batch above.
  EXPECT_EQ(k.ArquivoEnvio.find("<?xml"), std::string::npos);
  // The date comes from the answer. The component's clock stands at 15 March 2024, so a date taken
  // from there would differ.
  EXPECT_EQ(k.Data, core::DateTime::fromCivil(2024, 6, 5, 10, 20, 30));
  EXPECT_EQ(k.Link, "https://nfse.teste/ver?n=101&s=c");
  EXPECT_EQ(k.DescSituacao, "Cancelada");
  // Cancelled once: the city refuses the second request.
  c.CancelarNFSe(inf);
  EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso);
  EXPECT_NE(errosCTA(c.WebService.CancelaNFSe).find("L805 - NFS-e 101 já está cancelada."), std::string::npos)
      << errosCTA(c.WebService.CancelaNFSe);

  inf.MotCancelamento.clear();
  c.CancelarNFSe(inf);
  EXPECT_NE(errosCTA(c.WebService.CancelaNFSe).find("X110"), std::string::npos);

  // A plain-text answer is one error without a code.
  servico.textoPuro = "Servico fora do ar";
  inf.MotCancelamento = "Erro";
  c.CancelarNFSe(inf);
  // The leading blank is the separator errosCTA puts after an empty code.
  EXPECT_EQ(errosCTA(c.WebService.CancelaNFSe), " Servico fora do ar\n");
}

// A word where an answer's date or time belongs refuses the whole answer, naming the
// element, before any note takes an NFS-e.
TEST(NfseCTA, ADamagedDateOfAnAnswerIsRefusedNamingItsElement) {
  ServicoCTA servico;
  auto a = ambienteCTA("cta-datas", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherCTA(c.NotasFiscais.New().NFSe(), "45");
  preencherCTA(c.NotasFiscais.New().NFSe(), "46");
  // Only the second RPS is damaged. Note 45 has a good entry in the same answer and must still
  // stay empty, so the answer has to be read through before anything is stored in the notes.
  servico.rpsComDataDanificada = "46";
  c.Emitir("7", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  EXPECT_NE(errosCTA(c.WebService.Emite).find("DataEmissaoNFSe: \"ontem\""), std::string::npos)
      << errosCTA(c.WebService.Emite);
  for (std::size_t i = 0; i < c.NotasFiscais.Count(); ++i) EXPECT_TRUE(c.NotasFiscais[i].XmlNfse.empty()) << i;
  // So does a later NFS-e giving its number twice: the first note takes nothing either.
  servico.rpsComDataDanificada.clear();
  // The second round uses RPS 47 and 48 and batch 8 because the service remembers what it took in
  // the first; repeated numbers would be refused for that reason and hide the one under test.
  servico.rpsComNumeroRepetido = "48";
  c.NotasFiscais.Clear();
  preencherCTA(c.NotasFiscais.New().NFSe(), "47");
  preencherCTA(c.NotasFiscais.New().NFSe(), "48");
  c.Emitir("8", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  EXPECT_NE(errosCTA(c.WebService.Emite).find("A tag NumeroNFSe de Nfse aparece 2 vezes"), std::string::npos)
      << errosCTA(c.WebService.Emite);
  for (std::size_t i = 0; i < c.NotasFiscais.Count(); ++i) EXPECT_TRUE(c.NotasFiscais[i].XmlNfse.empty()) << i;
  servico.rpsComNumeroRepetido.clear();

  TInfCancelamento inf;
  inf.NumeroNFSe = "101";
  inf.MotCancelamento = "Erro de valor";
  // The time is read with the same strictness as the date: the error quotes the element and the
  // word found there.
  servico.horaCancelamento = "meio-dia";
  c.CancelarNFSe(inf);
  EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso);
  EXPECT_NE(errosCTA(c.WebService.CancelaNFSe).find("hora_nfse: \"meio-dia\""), std::string::npos)
      << errosCTA(c.WebService.CancelaNFSe);
}

// A cancellation answer whose entry gives its NFS-e or its RPS twice is neither copy:
// refused naming the group, no note taken as cancelled.
TEST(NfseCTA, ACancellationEntryGivenTwiceRefusesTheAnswer) {
  // The using declarations make the constructors and the answer reader callable here, so a
  // hand-written answer can be tried without a service.
  struct Leitor : TZAZiNFSeProviderCTA200 {
    using TZAZiNFSeProviderCTA200::TZAZiNFSeProviderCTA200;
    using TZAZiNFSeProviderCTA200::TratarRetornoCancelaNFSe;
  };
  auto a = ambienteCTA("cta-cancelamento-dobrado", "https://127.0.0.1:1/x");
  Leitor p(a->c());
  const std::string nf = "<nf><numero_nfse>101</numero_nfse><situacao_codigo_nfse>2</situacao_codigo_nfse></nf>";
  const std::string outra = "<nf><numero_nfse>102</numero_nfse><situacao_codigo_nfse>1</situacao_codigo_nfse></nf>";
  const std::string rps = "<rps><nro_recibo_provisorio>45</nro_recibo_provisorio></rps>";
  // Each case repeats one group and leaves the other single. The blank after the tag name keeps
  // "nf" from matching a longer name such as "nfse".
  const std::pair<std::string, const char*> casos[] = {{rps + nf + outra, "A tag nf "}, {rps + rps + nf, "A tag rps "}};
  for (const auto& [corpo, tag] : casos) {
    SCOPED_TRACE(tag);
    // A new response on each turn keeps the errors of one case out of the next.
    TNFSeCancelaNFSeResponse r;
    r.ArquivoRetorno = "<retorno><nfse>" + corpo + "</nfse></retorno>";
    p.TratarRetornoCancelaNFSe(r);
    EXPECT_NE(errosCTA(r).find(tag), std::string::npos) << errosCTA(r);
    // Refusal leaves no partly read data behind: neither the number nor a summary is filled in.
    EXPECT_EQ(r.NumeroNota, "");
    EXPECT_EQ(r.Resumos.Count(), 0u);
  }
  // An answer about another NFS-e number cancels not the one asked for; leading zeros
  // aside it is the one.
  const std::pair<std::string, const char*> numeros[] = {
      {"<retorno><nfse>" + rps + outra + "</nfse></retorno>", "X204"},
      {"<retorno><numero_nfse>102</numero_nfse></retorno>", "X204"},
      {"<retorno><numero_nfse>00101</numero_nfse></retorno>", ""},
  };
  for (const auto& [resposta, codigo] : numeros) {
    SCOPED_TRACE(resposta);
    TNFSeCancelaNFSeResponse r;
    r.InfCancelamento.NumeroNFSe = "101";
    r.ArquivoRetorno = resposta;
    p.TratarRetornoCancelaNFSe(r);
    // Codes are joined and compared whole, so "X204" means exactly one error and "" means none.
    // With 101 asked for, 102 is refused and 00101 is accepted.
    std::string codigos;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) codigos += r.Erros[i].Codigo;
    EXPECT_EQ(codigos, codigo) << errosCTA(r);
  }
}

// A second message list could hold the error the first does not: the answer is refused.
TEST(NfseCTA, AMessageListGivenTwiceRefusesTheAnswer) {
  // The first list is empty and the second holds the message, so a reader content with the first
  // would find no error at all.
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted("<r><L/><L><M>Recusado</M></L></r>");
  TNFSeEmiteResponse r;
  EXPECT_THROW(TZAZiNFSeProviderCTA200::ProcessarMensagemErros(d.root(), r, "L", "M"), std::exception);
}

TEST(NfseCTA, MoreThanFiveItemsAndHomologationFlag) {
  ServicoCTA servico;
  auto a = ambienteCTA("cta-itens", servico.url());
  TZAZiNFSeX& c = a->c();
  TNFSe& n = c.NotasFiscais.New().NFSe();
  preencherCTA(n, "45");
  // The five copies join the two items already there, making seven lines where the layout has room
  // for five.
  for (int i = 0; i < 5; ++i) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
  c.Emitir("9", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosCTA(c.WebService.Emite).find("X800"), std::string::npos) << errosCTA(c.WebService.Emite);
  // The check comes before sending: nothing has reached the service.
  EXPECT_TRUE(servico.partes().empty());

  // A fraction of a unit is refused, naming the item, not rounded beside its value.
  c.NotasFiscais.Clear();
  preencherCTA(c.NotasFiscais.New().NFSe(), "46");
  // Index 1 is the second item, and the message counts from one, hence "item 2". It also writes
  // the quantity with a decimal comma, 1,5.
  c.NotasFiscais[0].NFSe().Servico.ItemServico[1].Quantidade = 1.5;
  c.Emitir("9", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosCTA(c.WebService.Emite),
            "X800 Erro de Validação: o item 2 do RPS 46 tem a quantidade 1,5; o layout admite só quantidades "
            "inteiras.\n");
  EXPECT_TRUE(servico.partes().empty());

  auto h = ambienteCTA("cta-homologacao", servico.url(), TZAZiTipoAmbiente::taHomologacao);
  // The homologation flag is 1, where the production batch of the earlier test carried 2.
  servico.producao = "1";
  preencherCTA(h->c().NotasFiscais.New().NFSe(), "47");
  h->c().Emitir("10", TmodoEnvio::meAutomatico, false);
  EXPECT_TRUE(h->c().WebService.Emite.Sucesso) << errosCTA(h->c().WebService.Emite);
}

// The city checks each RPS against the layout's schema and takes it once; a part that is
// no form, or a message that is no XML, is rejected.
TEST(NfseCTA, ForgedAndRepeatedRpsAreRejected) {
  ServicoCTA servico;
  auto a = ambienteCTA("cta-forjadas", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherCTA(c.NotasFiscais.New().NFSe(), "55");
  c.Emitir("7", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosCTA(c.WebService.Emite);
  // The request is copied, so it stays as received whatever the service gets afterwards; at(0)
  // throws if nothing arrived.
  const nt::ReceivedRequest lote = servico.pedidos().at(0);
  namespace mk = orvane::testkit::municipal;
  // Builds on the genuine request so that each case is wrong in one way: a competence with year
  // and month swapped, and no body at all. The HTTP status is 200 in both, and the rejection is
  // told only by the error list in the body.
  mk::conferirForjados(servico.origem(), lote,
                       {{"fora do schema", mk::trocar(lote.body, "<Competencia>03-2024</Competencia>",
                                                      "<Competencia>2024-03</Competencia>"),
                         200, "<ListadeErros>Arquivo em desacordo com o XML Schema"},
                        {"corpo vazio", "", 200, "<ListadeErros>cabeçalho da parte</ListadeErros>"}});
  c.NotasFiscais.Clear();
  preencherCTA(c.NotasFiscais.New().NFSe(), "55");
  // A new batch number leaves the repeated RPS as the reason for refusal, unlike the earlier test
  // where the batch itself was repeated.
  c.Emitir("8", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosCTA(c.WebService.Emite).find("RPS 55 já enviado"), std::string::npos) << errosCTA(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.DescSituacao, "Rejeitado");
}

}  // namespace
