// The Agili own layout: its RPS document by the city's switches, its code tables, its
// reader and INI reader, and the provider against a local Agili service over HTTPS that
// checks the address, method, content type, root, namespace, municipality, access key
// and the declarations it receives, and answers with NFS-e built from them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/agili/gravar_xml.h"
#include "dfe/nfse/providers/agili/ler_xml.h"
#include "dfe/nfse/providers/agili/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/agili_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoAgili;

// Rondonopolis (MT), an Agili city.
constexpr int kCidadeAgili = 5107602;
// Goes into WSChaveAcesso in ambienteAgili, and the batch test later looks for this exact text in
// the files saved under PathSalvar. It has to stay a string that no other part of a saved message
// could contain by chance.
const char* const kChaveAgili = "0123456789abcdef0123456789ABCDEF";
// City switches in the INI's form, name and value parted by a colon and switches parted by a bar.
// The first renames the activity element, the second leaves ItemLei116 and CodigoCnae out of the
// items. Tests extend it by appending another switch after a bar.
const char* const kParamsMaioria = "NomeTagAtividadeEconomica:ItemLei116AtividadeEconomica|NaoGerarTag:ItemLei116,CodigoCnae";

// Holds the component together with the scratch folder its INI files and saved documents live in.
// ambienteAgili returns it by unique_ptr, and the test keeps that pointer while it uses the
// component or a provider built on it.
struct AmbienteAgili {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  // Dereferences comp without a check, so it is valid once ambienteAgili has created the
  // component.
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a city from nothing: writes the two INI files into a scratch folder, points a new
// component at them, then sets certificate, issuer and city. The base address is put in front of
// each route. Writer and reader tests pass a loopback address on port 1 because they send nothing;
// the sending tests pass the address of their ServicoAgili. An empty params leaves the city with
// the family's defaults.
std::unique_ptr<AmbienteAgili> ambienteAgili(const std::string& nome, const std::string& base,
                                             const std::string& params = {},
                                             TZAZiTipoAmbiente amb = TZAZiTipoAmbiente::taProducao) {
  auto a = std::make_unique<AmbienteAgili>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The stream lives in its own block so that the file is flushed and closed before the
    // component is pointed at it. Binary mode keeps the CRLF line ends as written on every
    // platform.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[Agili]\r\nVersao=1.00\r\n";
    // These are the production keys alone, with the Pro prefix. No homologation address is
    // written, and HomologationHasNoAddress depends on that: adding one here would make its
    // expected error disappear.
    const std::pair<const char*, const char*> rotas[] = {
        {"ProRecepcionar", "/EnviarLoteRps"},        {"ProConsultarLote", "/ConsultarLoteRps"},
        {"ProConsultarNFSeRps", "/ConsultarNfseRps"}, {"ProConsultarNFSePorFaixa", "/ConsultarNfseFaixa"},
        {"ProCancelarNFSe", "/CancelarNfse"},         {"ProGerarNFSe", "/GerarNfse"},
        {"ProSubstituirNFSe", "/SubstituirNfse"}};
    for (const auto& [chave, caminho] : rotas) o << chave << "=" << base << caminho << "\r\n";
    // The section name is the city's numeric code, the same one given to SetCodigoMunicipio below,
    // and Provedor=Agili leads from the city to the [Agili] section with the routes.
    o << "[" << kCidadeAgili << "]\r\nNome=Rondonopolis\r\nUF=MT\r\nProvedor=Agili\r\nVersao=1.00\r\n";
    // With no switches the key is left out altogether rather than written empty, so the
    // default-city test runs on a section that has no Params line.
    if (!params.empty()) o << "Params=" << params << "\r\n";
  }
  {
    // A table with the one service 0101, the code that preencherAgili gives to its item in
    // CodServ.
    std::ofstream o(a->pasta / "TabServicos.ini", std::ios::binary);
    o << "[0101]\r\nDescricao=Analise e desenvolvimento de sistemas\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.SetIniTabServicos(a->pasta / "TabServicos.ini");
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service speaks HTTPS with a certificate from the test PKI, so its CA has to be among
  // the trusted ones or the connection would be refused before any message is judged.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "MT";
  cfg.WebServices.Ambiente = amb;
  // A company certificate is configured: the family must not present it.
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds a reference, not the password: this callback turns "ref.senha" into the real one
  // and answers an empty string for other references. The password is captured by copy, so the
  // callback does not depend on this function's locals.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.CNPJPrefeitura = "03507548000110";
  cfg.Geral.Emitente.CNPJ = "11.222.333/0001-81";
  cfg.Geral.Emitente.InscMun = "12345";
  cfg.Geral.Emitente.WSChaveAcesso = kChaveAgili;
  // Done last, when the INI paths, environment, certificate and issuer are in place. Tests take
  // Provider() straight after this function returns and several first assert that it is not null.
  cfg.Geral.SetCodigoMunicipio(kCidadeAgili);
  return a;
}

// Fills a note whose figures agree with one another: 2 units at 500 make the 1000 of
// ValorServicos, and 2.5% of 1000 is the ValorIss of 25. The number is the one thing that varies
// and the series stays "A", so notes sent to the same service need different numbers unless a
// repeated RPS is what the test wants.
void preencherAgili(TNFSe& n, const std::string& numero) {
  n.IdentificacaoRps.Numero = numero;
  n.IdentificacaoRps.Serie = "A";
  n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
  // A fixed moment, not the current time, because the written document is compared as a whole with
  // a stored one.
  n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.OptanteMEISimei = TnfseSimNao::snNao;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  // Given with its punctuation on purpose of the checks: the re-reading test expects the digits
  // alone, 11144477735, after the document has gone through the writer and the reader.
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.Endereco.TipoLogradouro = "Rua";
  n.Tomador.Endereco.Endereco = "Rua Dom Pedro II";
  n.Tomador.Endereco.Numero = "100";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.CodigoMunicipio = "5107602";
  n.Tomador.Endereco.UF = "MT";
  n.Tomador.Endereco.CodigoPais = 1058;
  n.Tomador.Endereco.CEP = "78700-000";
  // The CNAE comes here in one masked form and in the item below as bare digits, 6201501. The
  // writer must bring both to 62.0.1-5.01.
  n.Servico.CodigoCnae = "6201-5/01";
  n.Servico.ItemListaServico = "1.01";
  // Distinct from the CNAE so that a test can tell which field fed the activity element: this
  // value shows up when the city names CodigoAtividadeEconomica.
  n.Servico.CodigoTributacaoMunicipio = "620150100";
  n.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
  n.Servico.MunicipioIncidencia = kCidadeAgili;
  TValores& v = n.Servico.Valores;
  v.ValorServicos = 1000;
  v.BaseCalculo = 1000;
  v.Aliquota = 2.5;
  v.ValorIss = 25;
  v.ValorLiquidoNfse = 1000;
  v.IssRetido = TnfseSituacaoTributaria::stNormal;
  // New() appends, so filling the same note twice would give it two items. Tests that count items
  // rely on a fresh note having exactly this one.
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  // The semicolon stands for a line break: the reader turns it into CRLF, which the re-reading
  // test checks on this very text.
  i.Descricao = "Sistema;modulo fiscal";
  i.CodigoCnae = "6201501";
  i.CodServ = "0101";
  i.Quantidade = 2;
  i.ValorUnitario = 500;
  i.AliqIBS = 0.1;
  i.AliqCBS = 0.9;
}

// Writes one RPS without sending it: adds a note, fills it as number 45, lets the caller's
// function change it, and has the provider generate the XML. The change runs after the filling, so
// it can override any field. Size and occurrence alerts come back through the optional pointer and
// do not stop the writing.
std::string escreverAgili(AmbienteAgili& a, const std::function<void(TNFSe&)>& ajuste = {}, std::string* alertas = nullptr) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherAgili(n.NFSe(), "45");
  // An empty std::function converts to false; calling it would throw std::bad_function_call.
  if (ajuste) ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  if (alertas) *alertas = al;
  // Empties the component's whole list, not just the note added above, so a test can call this
  // several times with a clean start but loses notes it had put there itself. The reference n is
  // not used after this point.
  a.c().NotasFiscais.Clear();
  return xml;
}

// Flattens the errors to one line each, code, space and description, so a test can compare the
// full set in one go: "E1 Recusado\nE2 Outro\n". An empty string means no error. The Correcao text
// is left out and has to be checked apart.
std::string errosAgili(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Reads the bytes unchanged, with no line-end translation. A file that cannot be opened gives an
// empty string, so a missing golden document shows up as a failed comparison.
std::string lerArquivo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream o;
  o << in.rdbuf();
  return o.str();
}

// Counts occurrences, moving on by one character after a hit, so overlapping ones count too: "aa"
// is found twice in "aaa". The search text must not be empty.
int contar(const std::string& t, const std::string& s) {
  int n = 0;
  for (std::size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
  return n;
}

// ---------------- the writer ----------------

TEST(NfseAgiliEscrita, DefaultCityMatchesTheGoldenDocument) {
  auto a = ambienteAgili("agili-dourado", "https://127.0.0.1:1/api");
  ASSERT_NE(a->c().Provider(), nullptr);
  const std::string xml = escreverAgili(*a);
  const std::string dourado =
      lerArquivo(std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "agili" / "rps_cidade_padrao.xml");
  // The stored file passes through trimControl first while the generated text is compared as it
  // came, so stray control characters in the writer's output would fail here.
  EXPECT_EQ(xml, core::trimControl(dourado)) << xml;
  // The CNAE of the service masked; both item codes in every item.
  EXPECT_NE(xml.find("<CodigoCnaeAtividadeEconomica>62.0.1-5.01</CodigoCnaeAtividadeEconomica>"), std::string::npos);
  // The item's code was filled in as 6201501 and the service's as 6201-5/01; the same masked form
  // in both places shows that punctuation in the input does not matter.
  EXPECT_NE(xml.find("<CodigoCnae>62.0.1-5.01</CodigoCnae><ItemLei116>1.01</ItemLei116>"), std::string::npos);
}

TEST(NfseAgiliEscrita, CityParamsChooseTheActivityElementAndItemCodes) {
  // One input, item 1.01, under different switches. Without a formatting switch it is padded to
  // 01.01, without the left zero it is 1.01, unformatted it is 101, and where formatting does not
  // apply it stays 1.01. The last row names another element, which takes the municipal code
  // 620150100, and keeps the item codes because it has no NaoGerarTag.
  struct Caso {
    std::string params;
    const char* atividade;  // expected activity element, whole
    bool codigosNosItens;
  } casos[] = {
      {kParamsMaioria, "<ItemLei116AtividadeEconomica>01.01</ItemLei116AtividadeEconomica>", false},
      {std::string(kParamsMaioria) + "|FormatarItemServicoSemZeroEsquerda:",
       "<ItemLei116AtividadeEconomica>1.01</ItemLei116AtividadeEconomica>", false},
      {std::string(kParamsMaioria) + "|NaoFormatarItemServicoSemZeroEsquerda:",
       "<ItemLei116AtividadeEconomica>101</ItemLei116AtividadeEconomica>", false},
      {std::string(kParamsMaioria) + "|FormatarItemServicoNaoSeAplica:",
       "<ItemLei116AtividadeEconomica>1.01</ItemLei116AtividadeEconomica>", false},
      {"NomeTagAtividadeEconomica:CodigoAtividadeEconomica",
       "<CodigoAtividadeEconomica>620150100</CodigoAtividadeEconomica>", true},
  };
  int i = 0;
  for (const Caso& c : casos) {
    // The running number gives each case its own folder, so the cidades.ini of one set of switches
    // is not the one another case reads.
    auto a = ambienteAgili("agili-params-" + std::to_string(i++), "https://127.0.0.1:1/api", c.params);
    ASSERT_NE(a->c().Provider(), nullptr);
    const std::string xml = escreverAgili(*a, [](TNFSe& n) { n.Servico.ItemListaServico = "1.01"; });
    EXPECT_NE(xml.find(c.atividade), std::string::npos) << c.params << "\n" << xml;
    // Comparing the presence with the flag checks both directions: the code must be there when the
    // flag is true and absent when it is false.
    EXPECT_EQ(xml.find("<CodigoCnae>") != std::string::npos, c.codigosNosItens) << c.params;
    EXPECT_EQ(xml.find("<ItemLei116>") != std::string::npos, c.codigosNosItens) << c.params;
    // The search text ends both the opening and the closing tag, so one element counts 2. Were the
    // default CodigoCnaeAtividadeEconomica written beside the chosen element, the count would be
    // 4.
    EXPECT_EQ(contar(xml, "AtividadeEconomica>"), 2) << "exactly one activity element\n" << xml;
  }
}

TEST(NfseAgiliEscrita, ForeignTakerEmptyTakerCodesAndItemLimit) {
  auto a = ambienteAgili("agili-tomador", "https://127.0.0.1:1/api");
  // The state "EX" is what marks the taker as foreign. The address then goes as a single
  // description under EnderecoExterior, and the country code 249 is padded to four digits, 0249.
  std::string xml = escreverAgili(*a, [](TNFSe& n) {
    n.Tomador.Endereco.UF = "EX";
    n.Tomador.Endereco.Endereco = "5th Avenue 10";
    n.Tomador.Endereco.CodigoPais = 249;
  });
  EXPECT_EQ(xml.find("<IdentificacaoTomador>"), std::string::npos);
  // The closing bracket matters: "<Endereco>" does not match "<EnderecoExterior>", which must be
  // present in this same document.
  EXPECT_EQ(xml.find("<Endereco>"), std::string::npos);
  EXPECT_NE(xml.find("<LocalEndereco>2</LocalEndereco><EnderecoExterior><Descricao>5th Avenue 10</Descricao>"
                     "<Pais><CodigoPaisBacen>0249</CodigoPaisBacen></Pais></EnderecoExterior>"),
            std::string::npos)
      << xml;

  // A taker with nothing filled in still leaves its element in the document, empty, rather than
  // vanishing from it.
  xml = escreverAgili(*a, [](TNFSe& n) { n.Tomador = TDadosTomador(); });
  EXPECT_NE(xml.find("<DadosTomador/>"), std::string::npos) << xml;

  // The family's codes have two characters against the declared one: written whole, with
  // the size alert; the withheld ISS names who withholds it.
  std::string alertas;
  xml = escreverAgili(
      *a,
      [](TNFSe& n) {
        n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
        n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
        n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtIntermediario;
      },
      &alertas);
  EXPECT_NE(xml.find("<RegimeEspecialTributacao><Codigo>-2</Codigo></RegimeEspecialTributacao>"), std::string::npos);
  EXPECT_NE(xml.find("<ISSQNRetido>1</ISSQNRetido><ResponsavelISSQN><Codigo>-2</Codigo></ResponsavelISSQN>"),
            std::string::npos)
      << xml;
  // The alert quotes the offending value in brackets. Both codes written above are -2, so this
  // text does not tell which of the two raised it.
  EXPECT_NE(alertas.find("Tamanho maior que o máximo permitido [-2]"), std::string::npos) << alertas;

  xml = escreverAgili(
      *a, [](TNFSe& n) { for (int k = 0; k < 10; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0]; },
      &alertas);
  // The item from the filling plus ten copies make 11, one past the limit of 10. The writer puts
  // them all out and reports the excess as an alert, so nothing is cut from the note silently.
  EXPECT_EQ(contar(xml, "<DadosServico>"), 11);
  EXPECT_NE(alertas.find("Número de ocorrências maior que o máximo permitido - Máximo 10"), std::string::npos)
      << alertas;
}

TEST(NfseAgiliEscrita, ItemAndCnaeCodeForms) {
  // The CNAE mask applies to seven digits, 6201501 giving 62.0.1-5.01; six or eight digits stay as
  // they are. The item code gets its dot before the last two digits and loses its leading zero:
  // 1401 gives 14.01 and 0101 gives 1.01. A single digit stays bare, and an empty item code gives
  // "0".
  struct Caso {
    const char* entrada;
    const char* cnae;
    const char* item;
  } casos[] = {{"6201501", "62.0.1-5.01", "62015.01"}, {"620150", "620150", "6201.50"},
               {"62015011", "62015011", "620150.11"}, {"1401", "1401", "14.01"}, {"0101", "0101", "1.01"},
               {"7", "7", "7"},                       {"", "", "0"}};
  for (const Caso& c : casos) {
    EXPECT_EQ(TNFSeW_Agili::FormatarCnae(c.entrada), c.cnae) << c.entrada;
    EXPECT_EQ(TNFSeW_Agili::CodigoItemLei116(c.entrada), c.item) << c.entrada;
  }
}

// The service's messages come in its list or straight under the answer's root; an RPS
// goes into a batch as the content of its declaration, whatever prefix its tags carry.
TEST(NfseAgiliMensagens, ErrorsInTheListOrUnderTheRootAndTheBatchDeclaration) {
  // Two messages, the second without a Correcao, so that the absent element can be seen to read as
  // an empty string and not as the correction of the message before it.
  const std::string msg =
      "<MensagemRetorno><Codigo>E1</Codigo><Mensagem>Recusado</Mensagem><Correcao>Corrija</Correcao></MensagemRetorno>"
      "<MensagemRetorno><Codigo>E2</Codigo><Mensagem>Outro</Mensagem></MensagemRetorno>";
  // The same two messages in both places, expected to give the same errors in the same order. The
  // root is called just R, so the search cannot depend on the name of the answer.
  for (const std::string& xml : {"<R><ListaMensagemRetorno>" + msg + "</ListaMensagemRetorno></R>", "<R>" + msg + "</R>"}) {
    const pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
    TNFSeEmiteResponse r;
    TZAZiNFSeProviderAgili::ProcessarMensagemErros(d.root(), r, "ListaMensagemRetorno", "MensagemRetorno");
    EXPECT_EQ(errosAgili(r), "E1 Recusado\nE2 Outro\n") << xml;
    ASSERT_EQ(r.Erros.Count(), 2u);
    EXPECT_EQ(r.Erros[0].Correcao, "Corrija");
    EXPECT_EQ(r.Erros[1].Correcao, "");
  }
  // A second list could hold the error the first does not: the answer is refused.
  {
    // The empty list comes first: a reader that took the first list it found would see no error at
    // all and treat the answer as accepted.
    const pd::XmlDocument d = pd::XmlDocument::parseUntrusted(
        "<R><ListaMensagemRetorno/><ListaMensagemRetorno>" + msg + "</ListaMensagemRetorno></R>");
    TNFSeEmiteResponse r;
    EXPECT_THROW(TZAZiNFSeProviderAgili::ProcessarMensagemErros(d.root(), r, "ListaMensagemRetorno", "MensagemRetorno"),
                 std::exception);
  }
  EXPECT_EQ(TZAZiNFSeProviderAgili::PrepararRpsParaLote(
                "<a:Rps xmlns:a=\"x\"><a:InfDeclaracaoPrestacaoServico><a:Numero>1</a:Numero>"
                "</a:InfDeclaracaoPrestacaoServico></a:Rps>"),
            "<DeclaracaoPrestacaoServico><a:Numero>1</a:Numero></DeclaracaoPrestacaoServico>");
}

// Makes the answer handlers callable from the tests through using-declarations, with the base's
// constructors inherited. A test puts an answer's text in ArquivoRetorno, calls the handler, and
// looks at the errors, protocol and success it set, with no service and no request involved.
struct AgiliExposto : TZAZiNFSeProviderAgili {
  using TZAZiNFSeProviderAgili::TZAZiNFSeProviderAgili;
  using TZAZiNFSeProviderAgili::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderAgili::TratarRetornoConsultaNFSe;
  using TZAZiNFSeProviderAgili::TratarRetornoEmitir;
};

// An answer whose time is no date is refused naming the element; its protocol is not taken.
TEST(NfseAgiliMensagens, AnAnswerTimeThatIsNoDateRefusesTheAnswer) {
  auto a = ambienteAgili("agili-datas", "https://127.0.0.1:1/api");
  // This second provider is built on the same component as the one the city chose, so a handler
  // called on it works on the notes in that component's list.
  AgiliExposto p(a->c());
  // Three ways of not being a date: a plain word, the day-first form the INI uses but the XML does
  // not, and a correct beginning followed by leftover characters, which must not be accepted for
  // its good part.
  for (const char* dh : {"ontem", "31/12/2024 10:00:00", "2024-12-31T10:00xx"}) {
    SCOPED_TRACE(dh);
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = std::string("<EnviarLoteRpsResposta><DataRecebimento>") + dh +
                       "</DataRecebimento><Protocolo>P1</Protocolo></EnviarLoteRpsResposta>";
    p.TratarRetornoEmitir(e);
    EXPECT_NE(errosAgili(e).find("X999"), std::string::npos) << errosAgili(e);
    EXPECT_NE(errosAgili(e).find("DataRecebimento"), std::string::npos) << errosAgili(e);
    // The protocol P1 in this answer is well formed in itself; it is dropped because the answer as
    // a whole is refused.
    EXPECT_TRUE(e.Protocolo.empty());
    TNFSeCancelaNFSeResponse c;
    c.ArquivoRetorno = std::string("<CancelarNfseResposta><DataHora>") + dh +
                       "</DataHora><ProtocoloRequerimentoCancelamento>P2</ProtocoloRequerimentoCancelamento>"
                       "</CancelarNfseResposta>";
    p.TratarRetornoCancelaNFSe(c);
    EXPECT_NE(errosAgili(c).find("DataHora"), std::string::npos) << errosAgili(c);
    EXPECT_TRUE(c.Protocolo.empty());
  }
}

// An answer giving twice what its layout gives once (the protocol, the time, the list of
// notes) is refused naming the tag; neither copy is taken.
TEST(NfseAgiliMensagens, AnAnswerGivingAValueTwiceIsRefused) {
  auto a = ambienteAgili("agili-repetidas", "https://127.0.0.1:1/api");
  AgiliExposto p(a->c());
  // The second row repeats the time and gives the protocol once. The protocol must stay empty
  // there too, which shows that a repeated element refuses the answer and not merely its own
  // value.
  const struct {
    const char* resposta;
    const char* tag;
  } casos[] = {
      {"<EnviarLoteRpsResposta><Protocolo>P1</Protocolo><Protocolo>P2</Protocolo></EnviarLoteRpsResposta>",
       "Protocolo"},
      {"<EnviarLoteRpsResposta><DataRecebimento>2024-12-31T10:00:00</DataRecebimento><DataRecebimento>"
       "2024-12-30T10:00:00</DataRecebimento><Protocolo>P1</Protocolo></EnviarLoteRpsResposta>",
       "DataRecebimento"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tag);
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(e);
    // The message names the tag, its parent and how many times it came, so a wrong parent or a
    // wrong count fails as well as a missing error.
    EXPECT_NE(errosAgili(e).find(std::string("A tag ") + k.tag + " de EnviarLoteRpsResposta aparece 2 vezes"),
              std::string::npos) << errosAgili(e);
    EXPECT_TRUE(e.Protocolo.empty());
  }
  TNFSeCancelaNFSeResponse c;
  c.ArquivoRetorno = "<CancelarNfseResposta><DataHora>2024-12-31T10:00:00</DataHora><ProtocoloRequerimentoCancelamento>"
                     "P2</ProtocoloRequerimentoCancelamento><ProtocoloRequerimentoCancelamento>P3"
                     "</ProtocoloRequerimentoCancelamento></CancelarNfseResposta>";
  p.TratarRetornoCancelaNFSe(c);
  EXPECT_NE(errosAgili(c).find("ProtocoloRequerimentoCancelamento"), std::string::npos) << errosAgili(c);
  EXPECT_TRUE(c.Protocolo.empty());
}

// A cancellation answer with neither a refusal nor the request's time or protocol
// confirms nothing; either of them is the request taken.
TEST(NfseAgiliMensagens, ACancellationAnswerSayingNothingIsNoCancellation) {
  auto a = ambienteAgili("agili-canc-vazio", "https://127.0.0.1:1/api");
  AgiliExposto p(a->c());
  // The answer and the error code expected for it, an empty code meaning success. The second row
  // has a root other than the cancellation answer; it is not taken as a confirmation merely
  // because it carries no message of the service.
  const std::pair<const char*, const char*> casos[] = {
      {"<CancelarNfseResposta/>", "X204"},
      {"<Fault><faultstring>x</faultstring></Fault>", "X204"},
      {"<CancelarNfseResposta><DataHora>2024-12-31T10:00:00</DataHora></CancelarNfseResposta>", ""},
      {"<CancelarNfseResposta><ProtocoloRequerimentoCancelamento>P2</ProtocoloRequerimentoCancelamento>"
       "</CancelarNfseResposta>",
       ""},
  };
  for (const auto& [resposta, codigo] : casos) {
    SCOPED_TRACE(resposta);
    TNFSeCancelaNFSeResponse c;
    c.ArquivoRetorno = resposta;
    p.TratarRetornoCancelaNFSe(c);
    // The codes are joined without a separator, so a second, unexpected error would change the
    // text (X204 would become X204X204) and fail the comparison.
    std::string codigos;
    for (std::size_t i = 0; i < c.Erros.Count(); ++i) codigos += c.Erros[i].Codigo;
    EXPECT_EQ(codigos, codigo) << errosAgili(c);
    // Sucesso must agree with the error list: true exactly in the rows where no code is expected.
    EXPECT_EQ(c.Sucesso, std::string(codigo).empty());
  }
}

// A single RPS answered without its NFS-e and without a refusal is no issued note; a batch
// answered with its protocol alone is the batch taken, without one it is not.
TEST(NfseAgiliMensagens, ASingleRpsAnsweredWithoutItsNfseIsNoSuccess) {
  auto a = ambienteAgili("agili-sem-nfse", "https://127.0.0.1:1/api");
  AgiliExposto p(a->c());
  // The sending mode decides what an answer must bring. A single RPS without its note gives X203,
  // but with a refusal the service's own E9 stands alone. For a batch the protocol is enough; a
  // protocol made of one space counts as missing and gives X202.
  const struct {
    TmodoEnvio modo;
    const char* resposta;
    const char* erros;
  } casos[] = {
      {TmodoEnvio::meUnitario, "<GerarNfseResposta><DataRecebimento>2024-12-31T10:00:00</DataRecebimento></GerarNfseResposta>",
       "X203 Não foi retornado nenhuma NFSe.\n"},
      {TmodoEnvio::meUnitario,
       "<GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E9</Codigo><Mensagem>Recusado</Mensagem>"
       "</MensagemRetorno></ListaMensagemRetorno></GerarNfseResposta>",
       "E9 Recusado\n"},
      {TmodoEnvio::meLoteAssincrono, "<EnviarLoteRpsResposta><Protocolo>P1</Protocolo></EnviarLoteRpsResposta>", ""},
      // Neither protocol, NFS-e nor refusal: nothing says the batch was received.
      {TmodoEnvio::meLoteAssincrono,
       "<EnviarLoteRpsResposta><DataRecebimento>2024-12-31T10:00:00</DataRecebimento></EnviarLoteRpsResposta>",
       "X202 Resposta sem o número do protocolo.\n"},
      {TmodoEnvio::meLoteAssincrono, "<EnviarLoteRpsResposta><Protocolo> </Protocolo></EnviarLoteRpsResposta>",
       "X202 Resposta sem o número do protocolo.\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.resposta);
    TNFSeEmiteResponse e;
    // Has to be set before the handler runs: the same handler serves both modes and reads from
    // here which rule applies.
    e.ModoEnvio = c.modo;
    e.ArquivoRetorno = c.resposta;
    p.TratarRetornoEmitir(e);
    // Compared whole, not searched, so an extra error added next to the service's own refusal
    // would be noticed.
    EXPECT_EQ(errosAgili(e), c.erros);
  }
}

// ---------------- codes ----------------

// The ISS to collect goes only for a provider outside Simples Nacional and MEI; the
// municipality of incidence only for a non-MEI provider whose service is not exempt; the
// withheld flag is "1" only for withholding, and who withholds is named for every
// situation but the normal one.
TEST(NfseAgiliEscrita, RegimeAndSituationChooseTheConditionalElements) {
  auto a = ambienteAgili("agili-condicionais", "https://127.0.0.1:1/api");
  const auto S = TnfseSimNao::snSim, N = TnfseSimNao::snNao;
  // The rows separate the conditions. The exempt service of the last row loses the municipality of
  // incidence but still has its ISS to collect, while the MEI provider of the third loses both.
  // That third row also has a situation that is neither normal nor withheld: the flag is "0" and
  // yet the responsible party is named.
  struct Caso {
    TnfseSimNao simples, mei;
    TnfseExigibilidadeISS exig;
    TnfseSituacaoTributaria situacao;
    bool recolher, incidencia, responsavel;
    const char* retido;
  } casos[] = {
      {N, N, TnfseExigibilidadeISS::exiExigivel, TnfseSituacaoTributaria::stNormal, true, true, false, "0"},
      {S, N, TnfseExigibilidadeISS::exiExigivel, TnfseSituacaoTributaria::stRetencao, false, true, true, "1"},
      {N, S, TnfseExigibilidadeISS::exiExigivel, TnfseSituacaoTributaria::stSubstituicao, false, false, true, "0"},
      {N, N, TnfseExigibilidadeISS::exiIsencao, TnfseSituacaoTributaria::stNormal, true, false, false, "0"},
  };
  for (const Caso& c : casos) {
    const std::string xml = escreverAgili(*a, [&](TNFSe& n) {
      n.OptanteSimplesNacional = c.simples;
      n.OptanteMEISimei = c.mei;
      n.Servico.ExigibilidadeISS = c.exig;
      n.Servico.Valores.IssRetido = c.situacao;
    });
    // c refers to an element of the array itself, so the subtraction gives the row's index, which
    // tells the failing case apart in the output.
    const std::string ctx = std::to_string(&c - casos) + "\n" + xml;
    EXPECT_EQ(xml.find("<ValorISSQNRecolher>25.00</ValorISSQNRecolher>") != std::string::npos, c.recolher) << ctx;
    EXPECT_EQ(xml.find("<MunicipioIncidencia><CodigoMunicipioIBGE>5107602</CodigoMunicipioIBGE>") != std::string::npos,
              c.incidencia)
        << ctx;
    EXPECT_EQ(xml.find("<ResponsavelISSQN>") != std::string::npos, c.responsavel) << ctx;
    EXPECT_NE(xml.find(std::string("<ISSQNRetido>") + c.retido + "</ISSQNRetido>"), std::string::npos) << ctx;
  }
}

// Pins the two directions of the code tables, which are not mirror images. retNenhum is written as
// an empty string but is read from "-1", and a value with no code of its own, such as
// retMicroempresaMunicipal, is written empty as well.
TEST(NfseAgiliCodigos, TablesOfTheLayout) {
  auto a = ambienteAgili("agili-codigos", "https://127.0.0.1:1/api");
  IZAZiNFSeXProvider& p = *a->c().Provider();
  // One flag serves all the calls, so it has to be checked right after the call it belongs to.
  bool ok = true;
  EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, "-1"), TnfseRegimeEspecialTributacao::retNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retNenhum), "");
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retMicroempresaMunicipal), "");
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP), "-6");
  EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao::retCooperativa), "4 - Cooperativa");
  EXPECT_EQ(p.ExigibilidadeISSToStr(TnfseExigibilidadeISS::exiISSFixo), "-8");
  EXPECT_EQ(p.StrToExigibilidadeISS(ok, "-8"), TnfseExigibilidadeISS::exiISSFixo);
  EXPECT_TRUE(ok);
  EXPECT_EQ(p.StrToExigibilidadeISS(ok, "-7"), TnfseExigibilidadeISS::exiSuspensaProcessoAdministrativo);
  EXPECT_EQ(p.StrToSimNao(ok, ""), TnfseSimNao::snNao);
  EXPECT_EQ(p.StrToSimNao(ok, "1"), TnfseSimNao::snSim);
  EXPECT_EQ(p.ResponsavelRetencaoToStr(TnfseResponsavelRetencao::rtNenhum), "");
  EXPECT_EQ(p.StrToResponsavelRetencao(ok, "-3"), TnfseResponsavelRetencao::rtPrestador);
  // An unknown text still returns a value, here rtTomador. A caller that must refuse such codes
  // has to look at the flag, not at the result.
  EXPECT_EQ(p.StrToResponsavelRetencao(ok, "x"), TnfseResponsavelRetencao::rtTomador);
  EXPECT_EQ(p.TipoRPSToStr(TTipoRPS::trNone), "");
  EXPECT_EQ(p.TipoRPSToStr(TTipoRPS::trCupom), "-5");
  EXPECT_EQ(p.StrToTipoRPS(ok, "1"), TTipoRPS::trRPS);
  // "1" is not in this layout's RPS table: the result is the default trRPS and the flag is what
  // reports the miss.
  EXPECT_FALSE(ok);
}

// ---------------- the reader ----------------

TEST(NfseAgiliLeitura, ReturnedNfseAndItsDeclaration) {
  auto a = ambienteAgili("agili-leitura", "https://127.0.0.1:1/api");
  // A returned note carrying the forms the reader has to convert: a five-digit municipality, a
  // negative situation code, a semicolon in the remarks, short item codes and two items with
  // different codes. The damaged copies below are cut from this same text, so changing a fragment
  // here can break their replacements.
  const std::string nfse =
      "<Nfse xmlns=\"http://www.agili.com.br/nfse_v_1.00.xsd\"><Numero>901</Numero>"
      "<CodigoAutenticidade>AUT901</CodigoAutenticidade><DataEmissao>2024-03-15T10:20:30</DataEmissao>"
      "<SituacaoNfse><Codigo>-2</Codigo><MotivoCancelamento>Erro</MotivoCancelamento></SituacaoNfse>"
      "<DadosPrestador><RazaoSocial>Prestadora</RazaoSocial><Endereco><Logradouro>Rua A</Logradouro>"
      "<Municipio><CodigoMunicipioIBGE>51079</CodigoMunicipioIBGE></Municipio><Pais><CodigoPaisBacen>1058"
      "</CodigoPaisBacen><Descricao>Brasil</Descricao></Pais></Endereco></DadosPrestador>"
      "<DeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>45</Numero><Serie>A</Serie><Tipo>-2</Tipo>"
      "</IdentificacaoRps><DataEmissao>2024-03-15</DataEmissao></Rps><ISSQNRetido>1</ISSQNRetido>"
      "<ValorServicos>1000.00</ValorServicos><ValorPis>10.00</ValorPis><ValorISSQNCalculado>25.00"
      "</ValorISSQNCalculado><AliquotaISSQN>2.5</AliquotaISSQN><Observacao>linha 1;linha 2</Observacao>"
      "<MunicipioIncidencia><CodigoMunicipioIBGE>5107602</CodigoMunicipioIBGE></MunicipioIncidencia>"
      "<ListaServico><DadosServico><Discriminacao>A</Discriminacao><CodigoCnae>6201501</CodigoCnae>"
      "<ItemLei116>7</ItemLei116><Quantidade>2</Quantidade><ValorServico>10</ValorServico></DadosServico>"
      "<DadosServico><Discriminacao>B</Discriminacao><CodigoCnae>6202300</CodigoCnae><ItemLei116>14"
      "</ItemLei116><Quantidade>1</Quantidade><ValorServico>5</ValorServico></DadosServico></ListaServico>"
      "</DeclaracaoPrestacaoServico></Nfse>";
  TNotaFiscal& n = a->c().NotasFiscais.New();
  n.SetXmlNfse(nfse);
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(d.Numero, "901");
  EXPECT_EQ(d.CodigoVerificacao, "AUT901");
  EXPECT_EQ(d.SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(d.MotivoCancelamento, "Erro");
  // The document says 51079: the first two digits are kept and the rest is padded to five, 51 and
  // 00079.
  EXPECT_EQ(d.Prestador.Endereco.CodigoMunicipio, "5100079");
  EXPECT_EQ(d.Prestador.Endereco.xPais, "Brasil");
  EXPECT_EQ(d.IdentificacaoRps.Numero, "45");
  // The identifier is made of the RPS number followed by its series, 45 and A.
  EXPECT_EQ(d.InfID.ID, "45A");
  // The last item's codes are the service's: 14 is 14.01.
  EXPECT_EQ(d.Servico.ItemListaServico, "14.01");
  EXPECT_EQ(d.Servico.CodigoCnae, "6202300");
  ASSERT_EQ(d.Servico.ItemServico.Count(), 2u);
  // Worked out by the reader as 2 units at 10, since this item brings no total of its own.
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorTotal, 20);
  EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  // With the withheld flag at 1, the calculated ISS of 25.00 becomes the withheld amount.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIssRetido, 25);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.RetencoesFederais, 10);
  EXPECT_EQ(d.OutrasInformacoes, "linha 1\r\nlinha 2");
  EXPECT_EQ(d.Servico.MunicipioIncidencia, kCidadeAgili);
  EXPECT_EQ(d.Servico.CodigoPais, 1058);
  // The withholdings and the note's total are worked in money: PIS 0,10 and COFINS 0,20
  // are 0,30 withheld, and 0,30 less a discount of 0,10 is 0,20.
  TNotaFiscal& centavos = a->c().NotasFiscais.New();
  centavos.SetXmlNfse("<Nfse><Numero>902</Numero><DeclaracaoPrestacaoServico><ValorServicos>0.30</ValorServicos>"
                      "<ValorDescontos>0.10</ValorDescontos><ValorPis>0.10</ValorPis><ValorCofins>0.20</ValorCofins>"
                      "</DeclaracaoPrestacaoServico></Nfse>");
  // EXPECT_EQ is the strict choice here. Plain double addition of 0.1 and 0.2 gives
  // 0.30000000000000004, which EXPECT_DOUBLE_EQ would let through as close enough.
  EXPECT_EQ(centavos.NFSe().Servico.Valores.RetencoesFederais, 0.3);
  EXPECT_EQ(centavos.NFSe().Servico.Valores.ValorTotalNotaFiscal, 0.2);

  // One or two digits are a chapter and get the subitem 01, so 7 is 07.01. Three or four digits
  // are padded to four and split in the middle, so 101 becomes 0101 and then 01.01.
  struct Caso {
    const char* entrada;
    const char* saida;
  } itens[] = {{"7", "07.01"}, {"14", "14.01"}, {"101", "01.01"}, {"1401", "14.01"}};
  for (const Caso& c : itens) EXPECT_EQ(TNFSeR_Agili::ItemLei116ParaLista(c.entrada), c.saida) << c.entrada;
  EXPECT_EQ(TNFSeR_Agili::CompletarCodigoMunicipio("51079"), "5100079");
  EXPECT_EQ(TNFSeR_Agili::CompletarCodigoMunicipio("5107602"), "5107602");

  // A damaged copy is refused naming the element, never read with a code of 0.
  auto trocar = [&](const std::string& de, const std::string& para) {
    std::string t = nfse;
    // Replaces the first occurrence. Should the fragment no longer be in the sample, find gives
    // npos and replace throws std::out_of_range, so the test fails instead of passing on an
    // undamaged copy.
    t.replace(t.find(de), de.size(), para);
    return t;
  };
  // Each entry damages one place and names what the error must mention. They cover leftover
  // characters after a code, letters where digits belong (the letter O in 51O7602), words for a
  // date and an amount, numbers outside a code table, and a group repeated with an empty first
  // copy.
  const std::pair<std::string, const char*> danificados[] = {
      {trocar("<Codigo>-2</Codigo>", "<Codigo>-2x</Codigo>"), "Codigo"},
      {trocar("<CodigoPaisBacen>1058", "<CodigoPaisBacen>BR"), "CodigoPaisBacen"},
      {trocar(">5107602<", ">51O7602<"), "CodigoMunicipioIBGE"},
      {trocar("2024-03-15T10:20:30", "ontem"), "DataEmissao"},
      {trocar("<ValorPis>10.00", "<ValorPis>dez"), "ValorPis"},
      {trocar("<ISSQNRetido>1<", "<ISSQNRetido>7<"), "ISSQNRetido"},
      {trocar("<Tipo>-2</Tipo>", "<Tipo>9</Tipo>"), "Tipo"},
      // A group given twice is neither copy.
      {trocar("<DadosPrestador>", "<DadosPrestador></DadosPrestador><DadosPrestador>"),
       "O grupo DadosPrestador de Nfse aparece mais de uma vez"},
      {trocar("<ListaServico>", "<ListaServico></ListaServico><ListaServico>"), "O grupo ListaServico de"},
  };
  for (const auto& [xml, elemento] : danificados) {
    // A new note for each copy, so what an earlier copy left behind cannot influence the next
    // reading.
    TNotaFiscal& m = a->c().NotasFiscais.New();
    try {
      m.LerXML(xml);
      ADD_FAILURE() << "read with a damaged " << elemento;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(elemento), std::string::npos) << e.what();
    }
  }
}

TEST(NfseAgiliLeitura, WritersRpsReadsBackAsAnRpsEvenWithTheNoteItReplaces) {
  auto a = ambienteAgili("agili-releitura", "https://127.0.0.1:1/api");
  // The number of a replaced note is something a finished NFS-e could also carry, so it must not
  // make the reader take this document for one. The other two changes pick values whose codes have
  // to survive the way out and back.
  const std::string xml = escreverAgili(*a, [](TNFSe& n) {
    n.NfseSubstituida = "800";
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiISSFixo;
  });
  TNotaFiscal& n = a->c().NotasFiscais.New();
  ASSERT_TRUE(n.LerXML(xml));
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(d.NfseSubstituida, "800");
  EXPECT_EQ(d.IdentificacaoRps.Numero, "45");
  EXPECT_EQ(d.IdentificacaoRps.Serie, "A");
  EXPECT_EQ(d.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
  // Not the 620150100 that was filled in: the default city writes the masked CNAE in the activity
  // element, and the reader takes the code from there.
  EXPECT_EQ(d.Servico.CodigoTributacaoMunicipio, "62.0.1-5.01");
  // Written as 1.01 and read back padded to the two-digit chapter.
  EXPECT_EQ(d.Servico.ItemListaServico, "01.01");
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 1000);
  EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  // The fixed ISS goes out as "-8" and reads back as such, not as a code to refuse.
  EXPECT_NE(xml.find("<Codigo>-8</Codigo>"), std::string::npos) << xml;
  EXPECT_EQ(d.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiISSFixo);
  ASSERT_EQ(d.Servico.ItemServico.Count(), 1u);
  EXPECT_EQ(d.Servico.ItemServico[0].Descricao, "Sistema\r\nmodulo fiscal");
}

// A service list longer than a note holds refuses the document, naming the group; an
// NFS-e and an RPS alike.
TEST(NfseAgiliLeitura, AServiceListPastWhatANoteHoldsIsRefused) {
  auto a = ambienteAgili("agili-itens", "https://127.0.0.1:1/api");
  // Empty elements are enough, because the refusal is about how often the group occurs and not
  // about what the items hold.
  std::string itens;
  for (int i = 0; i < 991; ++i) itens += "<DadosServico/>";
  const std::string lista = "<ListaServico>" + itens + "</ListaServico>";
  for (const std::string& xml :
       {"<Nfse><Numero>901</Numero><DeclaracaoPrestacaoServico>" + lista + "</DeclaracaoPrestacaoServico></Nfse>",
        "<Rps><InfDeclaracaoPrestacaoServico>" + lista + "</InfDeclaracaoPrestacaoServico></Rps>"}) {
    TNotaFiscal& n = a->c().NotasFiscais.New();
    try {
      n.LerXML(xml);
      ADD_FAILURE() << "991 items read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("O grupo DadosServico de ListaServico se repete 991 vezes"),
                std::string::npos)
          << e.what();
    }
    // The list is refused before any item reaches the note, so a failed reading does not leave it
    // with the first few hundred.
    EXPECT_EQ(n.NFSe().Servico.ItemServico.Count(), 0u);
  }
  // So does the provider's document or the generating municipality given twice: neither
  // copy is the note's.
  for (const auto& [xml, lugar] :
       {std::pair<std::string, const char*>{
            "<Nfse><Numero>902</Numero><DeclaracaoPrestacaoServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181"
            "</Cnpj></CpfCnpj><CpfCnpj><Cnpj>99888777000166</Cnpj></CpfCnpj></IdentificacaoPrestador>"
            "</DeclaracaoPrestacaoServico></Nfse>",
            "A tag CpfCnpj de IdentificacaoPrestador"},
        {"<Nfse><Numero>903</Numero><IdentificacaoOrgaoGerador><Municipio><CodigoMunicipioIBGE>4106902"
         "</CodigoMunicipioIBGE></Municipio><Municipio/></IdentificacaoOrgaoGerador></Nfse>",
         "A tag Municipio de IdentificacaoOrgaoGerador"}}) {
    SCOPED_TRACE(lugar);
    TNotaFiscal& n = a->c().NotasFiscais.New();
    try {
      n.LerXML(xml);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
    // The Numero comes before the repeated element in both documents, and still the note has none:
    // the reading that fails does not leave the fields it had already passed.
    EXPECT_EQ(n.NFSe().Numero, "");
  }
}

TEST(NfseAgiliLeitura, IniInterchange) {
  auto a = ambienteAgili("agili-ini", "https://127.0.0.1:1/api");
  // An INI in the Brazilian number form, with gaps left on purpose of the defaults checked below:
  // no OptanteSN, no special regime, no RPS type, no ISSRetido and no Itens002. The partner
  // section belongs to the item with the same three-digit number, and its name must stay spelled
  // as it is here.
  const std::string ini =
      "[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=77\nNfseSubstituida=5\n"
      "[Prestador]\nCNPJ=11222333000181\n"
      "[IdentificacaoRps]\nNumero=45\nSerie=A\nDataEmissao=15/03/2024 10:05:07\nOutrasInformacoes=a;b\n"
      "[Servico]\nItemListaServico=01.01\nExigibilidadeISS=-3\n"
      "[Valores]\nValorServicos=1.234,56\nValorPis=1,00\nValorIss=10\n"
      "[Itens001]\nDescricao=Primeiro;item\nQuantidade=2\nValorUnitario=10,50\n"
      "[DadosProssionalParceiro001]\nCpfCnpj=11144477735\nPercentualProfissionalParceiro=12,5\n"
      "[Itens003]\nDescricao=Terceiro\n";
  TNotaFiscal& n = a->c().NotasFiscais.New();
  ASSERT_TRUE(n.LerArqIni(ini));
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(d.Numero, "77");
  EXPECT_EQ(d.NfseSubstituida, "5");
  EXPECT_EQ(d.OptanteSimplesNacional, TnfseSimNao::snSim);  // "OptanteSN" absent: "1"
  EXPECT_EQ(d.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retNenhum);
  EXPECT_EQ(d.IdentificacaoRps.Tipo, TTipoRPS::trRPS);
  EXPECT_EQ(d.OutrasInformacoes, "a\r\nb");
  EXPECT_EQ(pd::formatDateTimeT(d.DataEmissao), "2024-03-15T10:05:07") << "the INI writer's own date form";
  EXPECT_EQ(d.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiIsencao);
  // The dot groups thousands and the comma marks the decimals, so 1.234,56 is 1234.56.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 1234.56);
  // "ISSRetido" absent: not withheld.
  EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIssRetido, 0);
  // ValorPis=1,00 is the one federal withholding given, and ValorIss=10 must not be counted into
  // it.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.RetencoesFederais, 1);
  // 001 and 003 without 002: one item.
  ASSERT_EQ(d.Servico.ItemServico.Count(), 1u);
  // The item reading stops at the first number that is missing, which is why the text of section
  // 003 does not appear here.
  EXPECT_EQ(d.Servico.ItemServico[0].Descricao, "Primeiro\r\nitem");
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorUnitario, 10.5);
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].DadosProfissionalParceiro.PercentualProfissionalParceiro, 12.5);
  // The NFS-e's withholdings and total in money, as in the XML reading.
  TNotaFiscal& centavos = a->c().NotasFiscais.New();
  // The same sums as in the XML test, but the discount comes from DescontoIncondicionado: 0,10 and
  // 0,20 withheld make 0,30, and 0,30 less the discount of 0,10 leaves 0,20.
  ASSERT_TRUE(centavos.LerArqIni("[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=78\n[Valores]\nValorServicos=0,30\n"
                                 "ValorPis=0,10\nValorCofins=0,20\nDescontoIncondicionado=0,10\n"));
  EXPECT_EQ(centavos.NFSe().Servico.Valores.RetencoesFederais, 0.3);
  EXPECT_EQ(centavos.NFSe().Servico.Valores.ValorTotalNotaFiscal, 0.2);

  // "nfse" in lower case is an RPS, which computes nothing; "FIM" ends the items.
  TNotaFiscal& r = a->c().NotasFiscais.New();
  ASSERT_TRUE(r.LerArqIni("[IdentificacaoNFSe]\nTipoXML=nfse\n[Valores]\nValorIss=10\nISSRetido=1\n"
                          "[Itens001]\nDescricao=FIM\n"));
  EXPECT_EQ(r.NFSe().tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(r.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  // The section gives ValorIss=10 and ISSRetido=1, which in an NFS-e would lead to a withheld
  // amount. For an RPS the flag is read and the amount stays 0.
  EXPECT_DOUBLE_EQ(r.NFSe().Servico.Valores.ValorIssRetido, 0);
  EXPECT_EQ(r.NFSe().Servico.ItemServico.Count(), 0u);

  // A code outside its table, a date or a number that is none: refused, naming the
  // place, with no note left.
  const std::pair<const char*, const char*> danificados[] = {
      {"[Valores]\nValorServicos=10\nISSRetido=S\n", "[Valores] ISSRetido"},
      {"[Valores]\nValorServicos=10\n[IdentificacaoRps]\nDataEmissao=ontem\n", "[IdentificacaoRps] DataEmissao"},
      {"[IdentificacaoRps]\nDataEmissao=31/02/2024\n", "[IdentificacaoRps] DataEmissao"},
      {"[Tomador]\nRazaoSocial=X\nCodigoPais=BR\n", "[Tomador] CodigoPais"},
      {"[Servico]\nItemListaServico=01.01\nMunicipioIncidencia=4106x02\n", "[Servico] MunicipioIncidencia"},
      {"[Servico]\nItemListaServico=01.01\nExigibilidadeISS=9\n", "[Servico] ExigibilidadeISS"},
      {"[IdentificacaoRps]\nNumero=1\nTipo=X\n", "[IdentificacaoRps] Tipo"},
      {"[IdentificacaoNFSe]\nTipoXML=NFSE\nStatusNFSe=Q\n", "[IdentificacaoNFSe] StatusNFSe"},
      // A key given twice: which value stands cannot be told.
      {"[Valores]\nValorServicos=10\nValorServicos=100\n", "a chave \"ValorServicos\" da seção [Valores] aparece mais"},
  };
  // The entries cover a code outside its table, a date that is a word, a day that the calendar
  // lacks (31/02), letters in numeric codes and a repeated key. The expected text names section
  // and key, so that the user can find the line to correct.
  for (const auto& [texto, lugar] : danificados) {
    // Counted afresh for each entry, since the list already holds the notes read earlier in this
    // test.
    const std::size_t antes = a->c().NotasFiscais.Count();
    try {
      // The provider section in front is well formed, so the error can come from nothing but the
      // damaged text after it. LoadFromIni adds the note to the list itself, unlike LerArqIni,
      // which reads into a note that is already there; hence the check on the count.
      a->c().NotasFiscais.LoadFromIni(std::string("[Prestador]\nCNPJ=11222333000181\n") + texto);
      ADD_FAILURE() << "read with a damaged " << lugar;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
    EXPECT_EQ(a->c().NotasFiscais.Count(), antes) << lugar;
  }
  // A thousandth item section is past the three digits that number them: refused, not dropped.
  std::string mil = "[Prestador]\nCNPJ=11222333000181\n";
  // "%03d" is a minimum width: the sections run from Itens001 to Itens999 and the last one is
  // Itens1000, with four digits.
  for (int i = 1; i <= 1000; ++i) {
    char s[16];
    std::snprintf(s, sizeof s, "%03d", i);
    mil += std::string("[Itens") + s + "]\nDescricao=x\n";
  }
  const std::size_t antes = a->c().NotasFiscais.Count();
  try {
    a->c().NotasFiscais.LoadFromIni(mil);
    ADD_FAILURE() << "1000 item sections read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("A seção Itens se repete mais de 999 vezes"), std::string::npos) << e.what();
  }
  EXPECT_EQ(a->c().NotasFiscais.Count(), antes);
}

// ---------------- the provider against the local service ----------------

TEST(NfseAgili, CityReachesTheFamilyAndIssuesOneInvoiceAlone) {
  // Declared before the environment because its address goes into the INI; being destroyed in the
  // reverse order, it also outlives the component that talks to it.
  ServicoAgili servico;
  auto a = ambienteAgili("agili-fabrica", servico.base(), kParamsMaioria);
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderAgili");
  // The invoice form sends one invoice in the automatic mode: a single RPS.
  preencherAgili(a->c().NotasFiscais.New().NFSe(), "45");
  // The automatic mode goes by the number of notes: one leads to GerarNfse, as checked below,
  // while the two notes of the batch test lead to EnviarLoteRps.
  a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
  // A reference to the component's own response object, which a later Emitir would fill again.
  const TNFSeEmiteResponse& r = a->c().WebService.Emite;
  EXPECT_TRUE(r.Sucesso) << errosAgili(r) << "\n" << r.ArquivoEnvio;
  ASSERT_EQ(servico.alvos().size(), 1u);
  EXPECT_EQ(servico.alvos()[0], "POST /api/GerarNfse");
  // The local service numbers its notes from 701 upwards, so the expected numbers in these tests
  // depend on the order of the calls.
  EXPECT_EQ(r.NumeroNota, "701");
  EXPECT_EQ(r.DescSituacao, "EMITIDO");
  const TNotaFiscal& n = a->c().NotasFiscais[0];
  EXPECT_EQ(n.NFSe().Numero, "701");
  EXPECT_EQ(n.NFSe().CodigoVerificacao, "AUT701");
  // XmlNfse holds the text of the returned note; the RPS number in it shows that the answer was
  // joined to the note that was sent.
  EXPECT_NE(n.XmlNfse.find("<Numero>45</Numero>"), std::string::npos) << n.XmlNfse;
  // The returned declaration replaces the note's service items, never adds to them.
  EXPECT_EQ(n.NFSe().Servico.ItemServico.Count(), 1u);
  EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 1000);
  EXPECT_EQ(servico.certificadosRecebidos(), 0) << "no client certificate on the Agili route";
}

// The program ships no Agili schema. Without the city's package the RPS is checked for
// what every layout requires and sent; with the package in the schemas folder the
// message is checked against it (a refused message and a package lacking the file stop
// before anything is sent).
TEST(NfseAgili, TheMessagesAreCheckedAgainstTheCitysPackageWhereItIsInstalled) {
  // The schema has to target the provider's own namespace, otherwise it would say nothing about
  // the message and the accepted case could not pass.
  const std::string ns = TZAZiNFSeProviderAgili::kNamespace;
  // A minimal schema: it fixes the name and namespace of the root and lets whatever is inside it
  // through unexamined. The outcome of a case therefore hangs on the root's name alone.
  auto schema = [&](const std::string& raiz) {
    return "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + ns +
           "\" elementFormDefault=\"qualified\"><xs:element name=\"" + raiz +
           "\"><xs:complexType><xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>"
           "</xs:sequence></xs:complexType></xs:element></xs:schema>";
  };
  // Four states of the installation: no package, one that accepts the message, one that declares
  // another root, and a package folder without its file. The last is an error and not the same as
  // the first: once the folder exists, the check is owed.
  struct Caso {
    const char* nome;
    bool pacote;
    const char* raizDoSchema;  // empty: the package lacks the file
    const char* erro;          // empty: sent
  } casos[] = {
      {"sem-pacote", false, "", ""},
      {"aceita", true, "GerarNfseEnvio", ""},
      {"recusa", true, "OutraMensagem", "X800 Erro de Validação: "},
      {"incompleto", true, "", "X800 Erro de Validação: o programa não tem o schema nfse_v_1.00.xsd do provedor Agili 1.00"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    ServicoAgili servico;
    auto a = ambienteAgili(std::string("agili-schema-") + k.nome, servico.base(), kParamsMaioria);
    TConfiguracoesNFSe& cfg = a->c().Configuracoes;
    cfg.Arquivos.PathSchemas = a->pasta / "schemas";
    // The package is looked for by provider name and layout version below the schemas folder, so
    // both parts of this path must match the city's Provedor and Versao.
    const std::filesystem::path pacote = a->pasta / "schemas" / "Agili" / "1.00";
    if (k.pacote) {
      std::filesystem::create_directories(pacote);
      // The first character decides: an empty root leaves the folder created but without the
      // schema. The temporary stream closes the file at the end of the statement, before Emitir
      // needs it.
      if (*k.raizDoSchema) std::ofstream(pacote / "nfse_v_1.00.xsd", std::ios::binary) << schema(k.raizDoSchema);
    }
    preencherAgili(a->c().NotasFiscais.New().NFSe(), "46");
    a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& r = a->c().WebService.Emite;
    if (!*k.erro) {
      EXPECT_TRUE(r.Sucesso) << errosAgili(r);
      EXPECT_EQ(servico.alvos().size(), 1u);
    } else {
      EXPECT_FALSE(r.Sucesso);
      // Position 0 means that the expected text opens the error list; for the refused message the
      // wording after the prefix is left free.
      EXPECT_EQ(errosAgili(r).find(k.erro), 0u) << errosAgili(r);
      EXPECT_TRUE(servico.alvos().empty());
    }
  }
}

TEST(NfseAgili, BatchLimitsAndMissingInputStopBeforeSending) {
  ServicoAgili servico;
  auto a = ambienteAgili("agili-limites", servico.base(), kParamsMaioria);
  TZAZiNFSeX& c = a->c();
  // A batch needs at least two RPS and a single sending takes exactly one, so the same count can
  // be right in one mode and wrong in the other. The last row shows that a single RPS needs a
  // batch number as well.
  struct Caso {
    int notas;
    TmodoEnvio modo;
    const char* lote;
    const char* erro;
  } casos[] = {
      {1, TmodoEnvio::meLoteAssincrono, "1", "X005 Conjunto de RPS transmitidos (mínimo de 2 RPS). Quantidade atual: 1"},
      {2, TmodoEnvio::meUnitario, "1", "X003 Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"},
      {1, TmodoEnvio::meUnitario, "", "X111 Número do Lote não informado."},
  };
  for (const Caso& k : casos) {
    c.NotasFiscais.Clear();
    // Numbers 45, 46 and so on, so that the notes of one case differ and the count is what gets
    // refused.
    for (int i = 0; i < k.notas; ++i) preencherAgili(c.NotasFiscais.New().NFSe(), std::to_string(45 + i));
    c.Emitir(k.lote, k.modo, false);
    EXPECT_NE(errosAgili(c.WebService.Emite).find(k.erro), std::string::npos) << errosAgili(c.WebService.Emite);
  }
  // A substitution stops at its cancellation's refusal, then at the substitute RPS count.
  struct Substituicao {
    int notas;
    const char* motivo;
    const char* erro;
  } substituicoes[] = {
      {1, "", "X110 Motivo do Cancelamento não informado."},
      {2, "Valor errado", "X003 Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"},
  };
  for (const Substituicao& k : substituicoes) {
    // The list is rebuilt for each row, because the number of notes in it is the number of
    // substitute RPS.
    c.NotasFiscais.Clear();
    for (int i = 0; i < k.notas; ++i) preencherAgili(c.NotasFiscais.New().NFSe(), std::to_string(45 + i));
    c.SubstituirNFSe("701", "", "2", k.motivo, "11", "", "");
    EXPECT_NE(errosAgili(c.WebService.SubstituiNFSe).find(k.erro), std::string::npos)
        << errosAgili(c.WebService.SubstituiNFSe);
  }
  // An issuer document that is neither a CPF nor a CNPJ is refused, not sent as a CPF.
  c.Configuracoes.Geral.Emitente.CNPJ = "1122233300018";
  // The issuer's document now has 13 digits and stays so for the rest of the test; the checks that
  // follow look for the error of their own missing field.
  c.NotasFiscais.Clear();
  preencherAgili(c.NotasFiscais.New().NFSe(), "45");
  c.Emitir("2", TmodoEnvio::meUnitario, false);
  EXPECT_NE(errosAgili(c.WebService.Emite).find("X130"), std::string::npos) << errosAgili(c.WebService.Emite);

  TNFSeConsultaLoteRpsResponse& l = c.WebService.ConsultaLoteRps;
  // The query object belongs to the component, so it is emptied first; with no protocol and no
  // batch number filled in, the query has nothing to ask for.
  l.Clear();
  c.Provider()->ConsultaLoteRps();
  EXPECT_NE(errosAgili(l).find("X101"), std::string::npos);
  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  q.Clear();
  // Number and series are given and the type is left out, so the error must be about the type.
  q.NumeroRps = "45";
  q.SerieRps = "A";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_NE(errosAgili(q).find("X104 Tipo do Rps não informado."), std::string::npos) << errosAgili(q);
  c.ConsultarNFSePorFaixa("1", "");
  EXPECT_NE(errosAgili(c.WebService.ConsultaNFSe).find("X106"), std::string::npos);
  // The cancellation code is the field left empty; number and reason are present.
  TInfCancelamento inf;
  inf.NumeroNFSe = "701";
  inf.MotCancelamento = "Erro";
  c.CancelarNFSe(inf);
  EXPECT_NE(errosAgili(c.WebService.CancelaNFSe).find("X109"), std::string::npos);
  // One check for the whole test: none of the refused calls above reached the service. The
  // streamed message is evaluated on failure alone, so the index is not applied to an empty list.
  EXPECT_TRUE(servico.alvos().empty()) << servico.alvos()[0];
}

TEST(NfseAgili, HomologationHasNoAddress) {
  ServicoAgili servico;
  // The same INI as in the other tests, with the environment switched. The production addresses
  // are there, and the provider must not fall back on them.
  auto a = ambienteAgili("agili-homologacao", servico.base(), kParamsMaioria, TZAZiTipoAmbiente::taHomologacao);
  TZAZiNFSeX& c = a->c();
  preencherAgili(c.NotasFiscais.New().NFSe(), "45");
  c.Emitir("1", TmodoEnvio::meUnitario, false);
  EXPECT_NE(errosAgili(c.WebService.Emite)
                .find("Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."),
            std::string::npos)
      << errosAgili(c.WebService.Emite);
  EXPECT_TRUE(servico.alvos().empty());
}

TEST(NfseAgili, BatchQueriesCancellationAndSubstitution) {
  ServicoAgili servico;
  auto a = ambienteAgili("agili-servicos", servico.base(), kParamsMaioria);
  TZAZiNFSeX& c = a->c();
  preencherAgili(c.NotasFiscais.New().NFSe(), "45");
  preencherAgili(c.NotasFiscais.New().NFSe(), "46");
  // Two notes in the automatic mode go as one batch, numbered 10, and that number comes back in
  // the protocol PROT10.
  c.Emitir("10", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosAgili(e) << servico.recusas().size();
  EXPECT_EQ(servico.alvos()[0], "POST /api/EnviarLoteRps");
  EXPECT_NE(e.ArquivoEnvio.find("<QuantidadeRps>2</QuantidadeRps>"), std::string::npos);
  EXPECT_EQ(e.Protocolo, "PROT10");
  ASSERT_EQ(e.Resumos.Count(), 2u);
  EXPECT_EQ(e.Resumos[0].DescSituacao, "EMITIDO");
  // The notes of the answer have to land on the right ones in the list, 701 on RPS 45 and 702 on
  // RPS 46.
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "701");
  EXPECT_EQ(c.NotasFiscais[1].NFSe().Numero, "702");
  // The saved request has the access key masked.
  for (const auto& f : std::filesystem::recursive_directory_iterator(c.Configuracoes.Arquivos.PathSalvar))
    if (f.is_regular_file()) {
      EXPECT_EQ(lerArquivo(f.path()).find(kChaveAgili), std::string::npos) << f.path();
    }

  // The same batch number is taken once.
  c.Emitir("10", TmodoEnvio::meLoteAssincrono, false);
  // The space after the code makes the match cover the whole code, so a longer one that begins
  // alike does not count.
  EXPECT_NE(errosAgili(c.WebService.Emite).find(servico.codigos().loteRepetido + " "), std::string::npos) << errosAgili(c.WebService.Emite);

  c.ConsultarLoteRps("PROT10");
  EXPECT_TRUE(c.WebService.ConsultaLoteRps.Sucesso) << errosAgili(c.WebService.ConsultaLoteRps);
  EXPECT_EQ(c.WebService.ConsultaLoteRps.Situacao, "4");

  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "46";
  q.SerieRps = "A";
  // The layout's own RPS table does not hold "1", as the code test shows, but here the text
  // belongs to the caller and must go out as given.
  q.TipoRps = "1";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_TRUE(q.Sucesso) << errosAgili(q);
  EXPECT_NE(q.ArquivoEnvio.find("<Tipo>1</Tipo>"), std::string::npos) << "the caller's type, unconverted";
  EXPECT_EQ(q.NumeroRps, "46");

  c.ConsultarNFSePorFaixa("701", "702");
  EXPECT_TRUE(c.WebService.ConsultaNFSe.Sucesso) << errosAgili(c.WebService.ConsultaNFSe);
  EXPECT_EQ(servico.alvos().back(), "POST /api/ConsultarNfseFaixa");
  // A range without notes is reported as an error and not as an empty success.
  c.ConsultarNFSePorFaixa("900", "910");
  EXPECT_NE(errosAgili(c.WebService.ConsultaNFSe).find("X203"), std::string::npos);

  // The reason reaches the service as written.
  TInfCancelamento inf;
  inf.NumeroNFSe = "701";
  inf.CodCancelamento = "2";
  // The ampersand and the angle brackets have special meaning in XML, so they must be escaped once
  // on the way out: the service, after reading the message, has to hold exactly this text.
  inf.MotCancelamento = "A & B <c>";
  c.CancelarNFSe(inf);
  // Refers to the component's response, which the second cancellation fills again; the checks on
  // the first one must come before that call.
  const TNFSeCancelaNFSeResponse& k = c.WebService.CancelaNFSe;
  EXPECT_TRUE(k.Sucesso) << errosAgili(k);
  EXPECT_EQ(servico.ultimaJustificativa(), "A & B <c>");
  EXPECT_EQ(k.Protocolo, "CANC701");
  EXPECT_EQ(k.Data, core::DateTime::fromCivil(2024, 3, 16, 8, 0, 0));
  // The same request a second time. The refusal is the service's own and names the note, so the
  // provider sent it rather than stopping it.
  c.CancelarNFSe(inf);
  EXPECT_NE(errosAgili(c.WebService.CancelaNFSe).find(servico.codigos().jaCancelada + " NFS-e 701 já está cancelada"),
            std::string::npos)
      << errosAgili(c.WebService.CancelaNFSe);

  // The substitute RPS with the cancellation of the note it replaces.
  c.NotasFiscais.Clear();
  preencherAgili(c.NotasFiscais.New().NFSe(), "47");
  // Replaces 702, since 701 has already been cancelled above and could not be cancelled again. The
  // new note then takes the next number, 703.
  c.SubstituirNFSe("702", "", "2", "Valor errado", "11", "", "");
  const TNFSeSubstituiNFSeResponse& s = c.WebService.SubstituiNFSe;
  EXPECT_TRUE(s.Sucesso) << errosAgili(s) << s.ArquivoEnvio;
  EXPECT_EQ(servico.alvos().back(), "POST /api/SubstituirNfse");
  // The moment of the cancellation inside the substitution, taken from the answer, and different
  // from the one of the separate cancellation above.
  EXPECT_EQ(s.RetCancelamento.DataHora, core::DateTime::fromCivil(2024, 3, 17, 9, 30, 0));
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "703");
  EXPECT_EQ(servico.certificadosRecebidos(), 0);
}

// The city's service judges each declaration against the layout's schema and takes an RPS
// once; what it cannot read is refused with its code too.
TEST(NfseAgili, ForgedAndRepeatedDeclarationsGetTheCitysCodes) {
  ServicoAgili servico;
  auto a = ambienteAgili("agili-forjadas", servico.base(), kParamsMaioria);
  TZAZiNFSeX& c = a->c();
  preencherAgili(c.NotasFiscais.New().NFSe(), "55");
  preencherAgili(c.NotasFiscais.New().NFSe(), "56");
  c.Emitir("20", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosAgili(c.WebService.Emite);
  // A copy of the accepted request, because the forged ones below go to the same service and add
  // to its list.
  const orvane::nettest::ReceivedRequest lote = servico.pedidos().at(0);
  namespace mk = orvane::testkit::municipal;
  // The new batch number is needed to get past the repeated-batch refusal; what is left to refuse
  // is then the RPS inside, which the service has already taken.
  const std::string outroLote = mk::trocar(lote.body, "<NumeroLote>20</NumeroLote>", "<NumeroLote>21</NumeroLote>");
  // A case has a name, the body, the HTTP status and a piece of the answer. The status is 200
  // throughout: this service reports its refusals in the body, so a client that looked at the
  // status alone would take them for success.
  mk::conferirForjados(servico.origem(), lote,
                       {{"série fora do schema", mk::trocar(outroLote, "<Serie>A</Serie>", "<Serie>ABCDEFG</Serie>"), 200,
                         "<Codigo>" + servico.codigos().foraDoSchema + "</Codigo><Mensagem>Arquivo em desacordo com o XML Schema"},
                        {"os mesmos RPS noutro lote", outroLote, 200,
                         "<Codigo>" + servico.codigos().rpsRepetido + "</Codigo><Mensagem>RPS já informado: série A, número 55."},
                        {"corpo vazio", "", 200, "<Codigo>E005</Codigo>"},
                        {"corpo que não é XML", "<EnviarLoteRpsEnvio>", 200, "<Codigo>E005</Codigo>"}});
}

// An answer whose second NFS-e is damaged is refused whole, naming it: the note of the
// first one keeps what it had, in the emission and in the query of a range alike.
TEST(NfseAgili, ADamagedNfseOfTheAnswerRefusesItBeforeAnyNoteTakesOne) {
  ServicoAgili servico;
  auto a = ambienteAgili("agili-danificada", servico.base(), kParamsMaioria);
  TZAZiNFSeX& c = a->c();
  preencherAgili(c.NotasFiscais.New().NFSe(), "45");
  preencherAgili(c.NotasFiscais.New().NFSe(), "46");
  c.Emitir("30", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosAgili(c.WebService.Emite);
  // Copied, because the whole answer is used again at the end of the test to show that the damage
  // alone caused the refusal.
  const std::string resposta = c.WebService.Emite.ArquivoRetorno;
  // The inner search finds the first occurrence and the outer one starts a character later, which
  // gives the one in the second note.
  const std::size_t segunda = resposta.find("<Codigo>-8</Codigo>", resposta.find("<Codigo>-8</Codigo>") + 1);
  ASSERT_NE(segunda, std::string::npos) << resposta;
  std::string danificada = resposta;
  // 19 is the length of the text being replaced: 8 for the opening tag, 2 for the code and 9 for
  // the closing tag.
  danificada.replace(segunda, 19, "<Codigo>x8</Codigo>");

  AgiliExposto p(c);
  // Starts over with notes that have no NFS-e yet, so that finding them still empty after the
  // refusals proves that nothing was given to them.
  c.NotasFiscais.Clear();
  preencherAgili(c.NotasFiscais.New().NFSe(), "45");
  preencherAgili(c.NotasFiscais.New().NFSe(), "46");
  TNFSeEmiteResponse e;
  e.ArquivoRetorno = danificada;
  p.TratarRetornoEmitir(e);
  EXPECT_NE(errosAgili(e).find("A NFS-e 2 da resposta não pôde ser lida"), std::string::npos) << errosAgili(e);
  // Not even the intact first note leaves a summary, which requires the whole answer to be read
  // before any part of it is applied.
  EXPECT_EQ(e.Resumos.Count(), 0u);

  // The same two NFS-e listed by a range query.
  const std::size_t i = danificada.find("<Nfse>"), f = danificada.rfind("</Nfse>") + 7;
  // The same text under another root and list, cut from the first opening to the last closing tag
  // of Nfse; the 7 added to the end position is the length of that closing tag.
  TNFSeConsultaNFSeResponse q;
  q.ArquivoRetorno = "<ConsultarNfseFaixaResposta><ListaNfse>" + danificada.substr(i, f - i) +
                     "</ListaNfse></ConsultarNfseFaixaResposta>";
  p.TratarRetornoConsultaNFSe(q);
  EXPECT_NE(errosAgili(q).find("A NFS-e 2 da resposta"), std::string::npos) << errosAgili(q);
  // Both the number and the stored XML are checked, for the first note as well, whose own NFS-e
  // was not damaged.
  for (std::size_t n = 0; n < 2; ++n) {
    EXPECT_TRUE(c.NotasFiscais[n].NFSe().Numero.empty()) << n;
    EXPECT_TRUE(c.NotasFiscais[n].XmlNfse.empty()) << n;
  }
  ASSERT_EQ(c.NotasFiscais.Count(), 2u);

  // Whole, the same answer gives both notes their NFS-e.
  TNFSeEmiteResponse inteira;
  // The counterpart of the refusals above: same provider, same two notes, and the answer as it was
  // received.
  inteira.ArquivoRetorno = resposta;
  p.TratarRetornoEmitir(inteira);
  EXPECT_EQ(errosAgili(inteira), "");
  EXPECT_FALSE(c.NotasFiscais[1].NFSe().Numero.empty());
}

}  // namespace
