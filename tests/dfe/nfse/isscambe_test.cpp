// ISSCambe: the "declaracaoPrestacaoServico" writer and its codes, the mirror reader, and
// the provider against a local ISSCambe service over HTTPS that checks the SOAP header's
// credentials and the namespaces of its host, is sent no client certificate and answers
// with the mirrors of "ListaDadosNFSeInfo".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/isscambe/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/isscambe_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoISSCambe;

// This number both heads the section of the cidades.ini written below and is passed to
// SetCodigoMunicipio, so the two must stay the same value. The mirror tests repeat it as a literal
// in their XML.
constexpr int kCidadeCambe = 4103701;

// Keeps a component together with the scratch folder its settings point into, so a test can look
// at the saved files afterwards. c() dereferences comp with no check; ambienteCambe fills it
// before returning.
struct AmbienteCambe {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component configured for one city. The url becomes the service address in the ini, and
// params adds a Params line only when it is not empty. Each call in these tests passes a different
// nome, so no two of them ask for the same folder.
std::unique_ptr<AmbienteCambe> ambienteCambe(const std::string& nome, const std::string& url,
                                             const std::string& params = "") {
  auto a = std::make_unique<AmbienteCambe>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream before the component is configured. Without it the text
    // could still sit in the stream's buffer when the ini is read.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeCambe << "]\r\nNome=Cambe\r\nUF=PR\r\nProvedor=ISSCambe\r\nVersao=1.00\r\n"
      << "ProRecepcionar=" << url << "\r\n";
    if (!params.empty()) o << "Params=" << params << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  cfg.Geral.Salvar = cfg.WebServices.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service runs over HTTPS with a test certificate, so the test authority has to be
  // named as trusted here.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  // Senha holds a reference, not the password itself. The Segredos function turns that reference
  // into the password and gives an empty string for any other name. It captures the password by
  // value, so it holds its own copy.
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "12.345.678/0001-95";
  cfg.Geral.Emitente.InscMun = "4321";
  cfg.Geral.Emitente.WSUser = "cambe.user";
  // The password contains characters that XML must escape. This makes the login prove the
  // escaping, and lets the send test search the saved files for both the raw and the escaped form.
  cfg.Geral.Emitente.WSSenha = "p<w>&d";
  // The city is selected after IniServicos is set, because its section lives in that ini.
  cfg.Geral.SetCodigoMunicipio(kCidadeCambe);
  return a;
}

// Fills the smallest note these tests send: 100 of service at five per cent. An empty rps is
// allowed and is how the alert case asks for a note without an RPS number.
void preencherCambe(TNFSe& n, const std::string& rps = "15") {
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4321";
  n.IdentificacaoRps.Numero = rps;
  n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 5);
  n.Servico.ItemListaServico = "01.07";
  n.Servico.Discriminacao = "Suporte\r\nMensal";
  TValores& v = n.Servico.Valores;
  v.ValorServicos = v.BaseCalculo = 100;
  // The rate is given as a fraction. The writer turns 0.05 into 5.0000 by default, and the send
  // test also gives it as 5.
  v.Aliquota = 0.05;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
  n.SituacaoTrib = TSituacaoTrib::tsImune;
}

// Writes one line per error, code first, so a test can search for code and message together. With
// no errors the result is empty.
std::string errosCambe(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseISSCambe, DeclarationCodesRateAndAlerts) {
  // Each case changes only the Params of the city and expects the same 0.05 to be written
  // differently: 5.0000 by default, 0.0500 with Dividir100 and 5.00 with Aliquota2Casas. The other
  // fields checked in the loop do not change with it.
  const struct {
    const char* params;
    const char* aliquota;
  } casos[] = {{"", "5.0000"}, {"Dividir100:", "0.0500"}, {"Aliquota2Casas:", "5.00"}};
  int k = 0;
  for (const auto& caso : casos) {
    // The loop only generates XML, so the address is never called. The counter k gives each case
    // its own folder.
    auto a = ambienteCambe("cambe-doc-" + std::to_string(k++), "https://127.0.0.1:1/ws", caso.params);
    // A fatal check, because the next line dereferences the provider.
    ASSERT_NE(a->c().Provider(), nullptr) << "ISSCambe not registered with the factory";
    EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderISSCambe");
    TNotaFiscal& n = a->c().NotasFiscais.New();
    preencherCambe(n.NFSe());
    const std::string xml = n.GerarXML();
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
    pd::XmlElement dem = d.root().child("demaisDados");
    EXPECT_EQ(dem.child("aliquota").text(), caso.aliquota) << caso.params;
    EXPECT_EQ(dem.child("ISSDevido").text(), "5");
    // The line break inside the description, two characters, becomes a single semicolon. The send
    // test checks the way back, where the mirror's text has its line break again.
    EXPECT_EQ(dem.child("servicoDiscriminacao").text(), "Suporte;Mensal");
    EXPECT_EQ(dem.child("servicoISS").text(), "0107");
    EXPECT_EQ(dem.child("valorIR").text(), "0.00") << "a zero amount is written";
    EXPECT_EQ(d.root().child("dadosTomador").child("tipoTomador").text(), "3");
    EXPECT_EQ(d.root().child("RPS").child("RPSDataEmissao").text(), "2024-03-05");
  }
  auto a = ambienteCambe("cambe-doc-alerta", "https://127.0.0.1:1/ws");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  preencherCambe(n.NFSe(), "");
  // With both the RPS number and the municipal registration empty, the document is still produced.
  // The RPS group disappears, while prestadorCMC stays as an element and is reported in the
  // alerts.
  n.NFSe().Prestador.IdentificacaoPrestador.InscricaoMunicipal.clear();
  std::string xml, alertas;
  a->c().Provider()->GerarXml(n.NFSe(), xml, alertas);
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
  EXPECT_FALSE(d.root().child("RPS")) << "no RPS number, no RPS group";
  EXPECT_TRUE(d.root().child("dadosPrestador").child("prestadorCMC"));
  EXPECT_NE(alertas.find("prestadorCMC"), std::string::npos) << alertas;
  EXPECT_NE(alertas.find("Nenhum valor informado"), std::string::npos) << alertas;
  IZAZiNFSeXProvider& p = *a->c().Provider();
  bool ok = false;
  EXPECT_EQ(p.StrToSituacaoTrib(ok, "5"), TSituacaoTrib::tsIsenta);
  // The code 9 is not accepted, yet a type still comes back. A caller must therefore look at ok
  // and not at the returned value.
  EXPECT_EQ(p.StrToTipoPessoa(ok, "9"), TTipoPessoa::tpPJdoMunicipio);
  EXPECT_FALSE(ok);
}

// A mirror's competence and municipality of incidence read as numbers or refuse the
// mirror naming the element; the note keeps what it had.
TEST(NfseISSCambe, AMirrorWithADamagedNumberIsRefusedNamingItsElement) {
  auto a = ambienteCambe("cambe-leitura", "https://127.0.0.1:1/x");
  // Wraps the two fragments in a full answer without escaping them. A case can therefore close a
  // group and open a second one of the same name, which is how the repeated groups below are made.
  auto espelho = [](const std::string& identificacao, const std::string& demais) {
    return "<Resposta><ListaDadosNFSeInfo><DadosNFSe><EspelhoXML><NFSe><identificacaoNFSe><numero>9</numero>" +
           identificacao + "</identificacaoNFSe><demaisDados><servicoValor>0.30</servicoValor><valorPIS>0.10</valorPIS>"
           "<valorCOFINS>0.20</valorCOFINS>" + demais + "</demaisDados></NFSe></EspelhoXML></DadosNFSe>"
           "</ListaDadosNFSeInfo></Resposta>";
  };
  TNotaFiscal& n = a->c().NotasFiscais.New();
  n.LerXML(espelho("<anoCompetencia>2024</anoCompetencia><mesCompetencia>3</mesCompetencia>",
                   "<municipioIncidencia>4103701</municipioIncidencia>"));
  // The mirror gives only year and month, so 2024 and 3 become the first day of March 2024.
  EXPECT_EQ(n.NFSe().Competencia, core::DateTime::fromCivil(2024, 3, 1));
  EXPECT_EQ(n.NFSe().Servico.MunicipioIncidencia, 4103701);
  // The comparison is exact on purpose. In binary floating point 0.10 + 0.20 gives
  // 0.30000000000000004, so a plain sum of the two withheld amounts would fail here.
  EXPECT_EQ(n.NFSe().Servico.Valores.RetencoesFederais, 0.3) << "cents stay cents";
  // A mirror that withheld nothing, read into a note that sent its RPS withheld, keeps none.
  {
    TNotaFiscal& retida = a->c().NotasFiscais.New();
    // The note starts as withheld with an amount of 7, so the checks pass only if reading the
    // mirror overwrites both fields.
    retida.NFSe().Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    retida.NFSe().Servico.Valores.ValorIssRetido = 7;
    retida.LerXML(espelho("<anoCompetencia>2024</anoCompetencia><mesCompetencia>3</mesCompetencia>",
                          "<ISSRetido>false</ISSRetido>"));
    EXPECT_EQ(retida.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_DOUBLE_EQ(retida.NFSe().Servico.Valores.ValorIssRetido, 0);
  }
  // Only "false" says not withheld; the flag left out or any other text is withheld.
  for (const auto& [flag, iss] : {std::pair{"<ISSRetido>false</ISSRetido>", TnfseSituacaoTributaria::stNormal},
                                  {"<ISSRetido>true</ISSRetido>", TnfseSituacaoTributaria::stRetencao},
                                  {"<ISSRetido></ISSRetido>", TnfseSituacaoTributaria::stRetencao},
                                  {"", TnfseSituacaoTributaria::stRetencao}}) {
    // A new note for each flag, so that no result is carried over from the round before.
    TNotaFiscal& x = a->c().NotasFiscais.New();
    x.LerXML(espelho("<anoCompetencia>2024</anoCompetencia><mesCompetencia>3</mesCompetencia>", flag));
    EXPECT_EQ(x.NFSe().Servico.Valores.IssRetido, iss) << flag;
  }
  // lugar is the text the exception must contain. A damaged number is quoted after its element, a
  // missing one gives the element's name, and a repeated group is named as a group. In 41O37O1 the
  // zeros are replaced by the letter O.
  const struct {
    const char* identificacao;
    const char* demais;
    const char* lugar;
  } danificados[] = {
      {"<anoCompetencia>2024</anoCompetencia><mesCompetencia>marco</mesCompetencia>", "", "mesCompetencia: \"marco\""},
      {"<anoCompetencia>2024</anoCompetencia><mesCompetencia>13</mesCompetencia>", "", "mesCompetencia: \"13\""},
      {"<mesCompetencia>3</mesCompetencia>", "", "anoCompetencia"},
      {"", "<municipioIncidencia>41O37O1</municipioIncidencia>", "municipioIncidencia: \"41O37O1\""},
      {"", "</demaisDados><demaisDados><servicoValor>300.00</servicoValor>", "grupo demaisDados"},
      {"</identificacaoNFSe><identificacaoNFSe><numero>10</numero>", "", "grupo identificacaoNFSe"},
  };
  // The rounds reuse the note read successfully above. Its competence must still be March 2024
  // after each refusal, even where the damaged mirror carries a valid year. ADD_FAILURE is reached
  // only when LerXML does not throw.
  for (const auto& d : danificados) {
    try {
      n.LerXML(espelho(d.identificacao, d.demais));
      ADD_FAILURE() << d.lugar;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(d.lugar), std::string::npos) << e.what();
    }
    EXPECT_EQ(n.NFSe().Competencia, core::DateTime::fromCivil(2024, 3, 1)) << d.lugar;
  }
}

TEST(NfseISSCambe, SendAndRangeQueriesAgainstTheCity) {
  // The service comes first because its url goes into the ini. It is also destroyed last, after
  // the component that talks to it.
  ServicoISSCambe s;
  auto a = ambienteCambe("cambe-servicos", s.url());
  TZAZiNFSeX& c = a->c();
  EXPECT_EQ(c.Provider()->ConfigSchemas().GerarNFSe, "nfse-cambe-schema-v1_0.xsd");
  EXPECT_FALSE(c.Provider()->ConfigSchemas().Validar);
  preencherCambe(c.NotasFiscais.New().NFSe());
  c.Emitir("1");
  // A reference into the component, not a copy, so its checks are made before the next Emitir.
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosCambe(e);
  EXPECT_EQ(e.NumeroNota, "121");
  EXPECT_EQ(e.Link, "https://cambe.teste/nfse?n=121&c=CB");
  // Fatal, since the note is taken by index just below.
  ASSERT_EQ(c.NotasFiscais.Count(), 1u) << "the sent note takes its mirror";
  const TNFSe& lida = c.NotasFiscais[0].NFSe();
  EXPECT_EQ(lida.Numero, "121");
  EXPECT_DOUBLE_EQ(lida.Servico.Valores.Aliquota, 5) << "the city's fraction 0.0500 read as 5 per cent";
  EXPECT_DOUBLE_EQ(lida.Servico.Valores.ValorServicos, 100);
  EXPECT_EQ(lida.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao) << "no ISSRetido, withheld";
  EXPECT_EQ(lida.Servico.Discriminacao, "Suporte\r\nMensal");
  EXPECT_EQ(lida.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPF);
  EXPECT_EQ(lida.SituacaoNfse, TStatusNFSe::snNormal);
  EXPECT_EQ(lida.Competencia, core::DateTime::fromCivil(2024, 3, 1));

  // A second note, then both by their number range; the first cancelled on the city's side.
  c.NotasFiscais.Clear();
  preencherCambe(c.NotasFiscais.New().NFSe(), "16");
  // The second note states the rate as 5 instead of 0.05, so both ways of giving five per cent are
  // sent.
  c.NotasFiscais[0].NFSe().Servico.Valores.Aliquota = 5;
  c.Emitir("2");
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosCambe(c.WebService.Emite);
  s.cancelar("121");
  // The list is emptied so that the two notes counted below can only come from the answer.
  c.NotasFiscais.Clear();
  // Makes the service answer with an unescaped ampersand in the link. It must be set before the
  // query and is switched off again afterwards.
  s.linkCru = true;
  c.ConsultarNFSePorFaixa("121", "122");
  const TNFSeConsultaNFSeResponse& q = c.WebService.ConsultaNFSe;
  ASSERT_TRUE(q.Sucesso) << errosCambe(q);
  ASSERT_EQ(c.NotasFiscais.Count(), 2u) << "every mirror of the answer";
  EXPECT_EQ(c.NotasFiscais[0].NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(c.NotasFiscais[1].NFSe().Numero, "122");
  EXPECT_EQ(c.NotasFiscais[1].NFSe().Link, "https://cambe.teste/nfse?n=122&c=CB") << "a raw '&' of the answer read";
  s.linkCru = false;
  EXPECT_NE(s.chamadas().back().corpo.find("<faixaNumero><numeroInicial>121</numeroInicial>"), std::string::npos);

  // A damaged later mirror refuses the whole answer: no note takes the earlier one.
  c.NotasFiscais.Clear();
  // The damaged note is the second of the range, so the sound mirror of 121 comes before it. The
  // count of zero shows that this one was not kept either.
  s.danificarMes("122");
  c.ConsultarNFSePorFaixa("121", "122");
  EXPECT_FALSE(c.WebService.ConsultaNFSe.Sucesso);
  EXPECT_NE(errosCambe(c.WebService.ConsultaNFSe).find("mesCompetencia"), std::string::npos)
      << errosCambe(c.WebService.ConsultaNFSe);
  EXPECT_EQ(c.NotasFiscais.Count(), 0u);
  s.danificarMes("");

  // A period with one date sends no date range; the city answers its message.
  c.ConsultarNFSePorPeriodo(core::DateTime::fromCivil(2024, 3, 1), core::DateTime());
  // The last recorded request, copied so the checks do not depend on the service's list. The date
  // range is left out whole, while the other fields still go.
  const std::string corpo = s.chamadas().back().corpo;
  EXPECT_EQ(corpo.find("faixaData"), std::string::npos) << corpo;
  EXPECT_NE(corpo.find("<servicosTomados>2</servicosTomados>"), std::string::npos);
  EXPECT_NE(corpo.find("<prestadorCMC>4321</prestadorCMC>"), std::string::npos);

  // A wrong password is the city's message, not a success.
  c.Configuracoes.Geral.Emitente.WSSenha = "outra";
  c.NotasFiscais.Clear();
  preencherCambe(c.NotasFiscais.New().NFSe(), "17");
  c.Emitir("3");
  EXPECT_NE(errosCambe(c.WebService.Emite).find("E2 Usuário ou senha inválidos"), std::string::npos)
      << errosCambe(c.WebService.Emite);

  // Two documents are refused before anything goes.
  const std::size_t antes = s.chamadas().size();
  // The list still holds the note of RPS 17, so this one makes two. The unchanged number of calls
  // shows that X003 was raised without contacting the service.
  preencherCambe(c.NotasFiscais.New().NFSe(), "18");
  c.Emitir("4");
  EXPECT_NE(errosCambe(c.WebService.Emite).find("X003"), std::string::npos);
  EXPECT_EQ(s.chamadas().size(), antes);
  // Covers every call recorded in this test. None presents a client certificate, although the
  // settings name a PFX.
  for (const auto& ch : s.chamadas()) {
    EXPECT_FALSE(ch.certificado);
    EXPECT_TRUE(ch.comAcao);
  }

  // The header's password never stays in clear.
  std::string salvos;
  // Joins all the files saved under the folder into one text. The search for auth:password comes
  // first because it proves that the SOAP header was saved at all; on empty text the two checks
  // for the password would pass without showing anything.
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    if (!f.is_regular_file()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream t;
    t << in.rdbuf();
    salvos += t.str();
  }
  EXPECT_NE(salvos.find("auth:password"), std::string::npos);
  EXPECT_EQ(salvos.find("p&lt;w&gt;&amp;d"), std::string::npos);
  EXPECT_EQ(salvos.find("p<w>&d"), std::string::npos);
}

// The city mirrors an RPS once: sent again, it answers the first NFS-e; a body that is
// no XML gets its stack's fault.
TEST(NfseISSCambe, TheSameRpsAgainGetsItsFirstNfse) {
  ServicoISSCambe s;
  auto a = ambienteCambe("cambe-repetido", s.url());
  TZAZiNFSeX& c = a->c();
  preencherCambe(c.NotasFiscais.New().NFSe(), "25");
  c.Emitir("1");
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosCambe(c.WebService.Emite);
  // Copied as a string, because the second Emitir replaces the response.
  const std::string primeira = c.WebService.Emite.NumeroNota;
  c.NotasFiscais.Clear();
  preencherCambe(c.NotasFiscais.New().NFSe(), "25");
  c.Emitir("2");
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosCambe(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.NumeroNota, primeira);
  orvane::testkit::municipal::conferirForjados(s.origem(), s.pedidos().at(0),
                                               orvane::testkit::municipal::ilegiveis());
}

// Makes TratarRetornoEmitir public, so answers can be handed to it directly without a service.
struct CambeExposto : TZAZiNFSeProviderISSCambe {
  using TZAZiNFSeProviderISSCambe::TZAZiNFSeProviderISSCambe;
  using TZAZiNFSeProviderISSCambe::TratarRetornoEmitir;
};

// A send answer without the mirror of a numbered NFS-e authorised nothing.
TEST(NfseISSCambe, SendAnswersWithoutAMirrorAreNoSuccess) {
  auto a = ambienteCambe("cambe-respostas", "https://127.0.0.1:1/x");
  CambeExposto p(a->c());
  // codigos is the joined codes of all errors, so each case also excludes extra ones. An answer
  // with no mirror gives X203, the city's own message stands alone as E1, and a mirror numbered 77
  // gives none.
  const struct {
    const char* resposta;
    const char* codigos;
  } casos[] = {
      {"<GeracaoNFSeResponse/>", "X203"},
      {"<GeracaoNFSeResponse><ListaDadosNFSeInfo><DadosNFSe/></ListaDadosNFSeInfo></GeracaoNFSeResponse>", "X203"},
      {"<GeracaoNFSeResponse><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>Recusada</Mensagem>"
       "</MensagemRetorno></ListaMensagemRetorno></GeracaoNFSeResponse>",
       "E1"},
      {"<GeracaoNFSeResponse><ListaDadosNFSeInfo><DadosNFSe><EspelhoXML><NFSe><identificacaoNFSe><numero>77</numero>"
       "</identificacaoNFSe></NFSe></EspelhoXML></DadosNFSe></ListaDadosNFSeInfo></GeracaoNFSeResponse>",
       ""},
  };
  for (const auto& k : casos) {
    // A new response for each case, or the errors of earlier ones would be counted again.
    // ArquivoRetorno is filled by hand with the answer to be read.
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(r);
    std::string codigos;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) codigos += r.Erros[i].Codigo;
    EXPECT_EQ(codigos, k.codigos) << k.resposta;
  }
}

}  // namespace
