// SigISS 1.00, 1.01 and 1.03: the "GerarNota" writers, the reader of RPS, "DadosNota"
// and the mirror, the classification of the city's messages, and the providers against
// a local SigISS service over HTTPS that checks actions, credentials and amounts, is
// sent no client certificate and answers with the SOAP encoding's attributes.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/sigiss/ler_xml.h"
#include "dfe/nfse/providers/sigiss/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/sigiss_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoSigISS;

// Each test builds a component on its own scratch folder and a city table written for the
// occasion, then either feeds XML straight to the writers and readers or runs whole operations
// against a local service. The environment builder, the note filler and the error flattener are
// shared by the tests, so the numbers they set (RPS 12, 1500 at 5 %, 5 March 2024) come back in
// the expected texts. Tests that stay off the network use an address on port 1 as a placeholder.
// Failures are compared as one string of code, text and correction, which pins the order and the
// count of the messages as well.
constexpr int kCidadeSig = 2201919;

// Keeps the folder beside the component because a test looks through the saved copies after a
// send.
struct AmbienteSig {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component for one city whose table entry names the wanted version, with production and
// homologation pointing at the same address. The name becomes the scratch folder, so two
// environments alive in one test run need different names.
std::unique_ptr<AmbienteSig> ambienteSig(const std::string& nome, const std::string& url, const std::string& versao = "1.00",
                                         bool homologacao = false) {
  auto a = std::make_unique<AmbienteSig>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, so the whole table is on disk before the component is
    // given its path.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // A SOAP action is written for production alone. The homologation test depends on that gap:
    // the address is there and the action is not.
    o << "[" << kCidadeSig << "]\r\nNome=Cidade SigISS\r\nUF=PI\r\nProvedor=SigISS\r\nVersao=" << versao << "\r\n"
      << "ProRecepcionar=" << url << "\r\nProSoapAction=urn:sigiss_ws\r\nHomRecepcionar=" << url << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  // Both folders are created up front, and the send test later walks the first of them.
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "PI";
  cfg.WebServices.Ambiente = homologacao ? TZAZiTipoAmbiente::taHomologacao : TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  // A client certificate is configured although the city must not receive one. Without it, the
  // later check that the service saw no certificate would prove nothing.
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  // This is the name of a secret, not the password itself; the callback set next turns it into the
  // real value.
  cfg.Certificados.Senha = "ref.senha";
  // The password is captured by copy, so the callback does not depend on the lifetime of the local
  // reference. Any other name gives an empty string.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  cfg.Geral.Emitente.InscMun = "9876";
  // Punctuated on purpose: the 1.03 writer test expects the same digits without dots and dash in
  // its cpf element.
  cfg.Geral.Emitente.WSUser = "111.444.777-35";
  cfg.Geral.Emitente.WSSenha = "s3cr3t0";
  // The city is selected last, once the table's path, the environment and the credentials are in
  // place.
  cfg.Geral.SetCodigoMunicipio(kCidadeSig);
  return a;
}

// Fills a note with the least the writers need. The default number 12 is the one the service tests
// look up again with FindByRps and find in the refusal of a repeated RPS.
void preencherSig(TNFSe& n, const std::string& numero = "12") {
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "9876";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  n.Prestador.crc = "123";
  n.Prestador.crc_estado = "PI";
  n.IdentificacaoRps.Numero = numero;
  n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
  // Day and month are single digits, so the writer test can see them padded to 05 and 03.
  n.DataEmissaoRps = n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5);
  // The item has its dot here, while the written RPS is expected to carry 0105.
  n.Servico.ItemListaServico = "01.05";
  n.Servico.Discriminacao = "Licenca";
  // Base and service value are equal, as there is no deduction; no ISS amount is set, just the 5 %
  // rate below.
  n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = 1500;
  n.Servico.Valores.Aliquota = 5;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPJdoMunicipio;
  n.Tomador.RazaoSocial = "Tomador Ltda";
}

// Flattens the errors to one line each, with the correction in brackets when there is one, as in
// "L801 RPS 12 ja convertido [Erro]". No errors give an empty string, so comparing with "" asserts
// that the list is empty.
std::string errosSig(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i)
    s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + (r.Erros[i].Correcao.empty() ? "" : " [" + r.Erros[i].Correcao + "]") + "\n";
  return s;
}

// The class is chosen by the version in the city table. An unknown one such as 1.02 must give no
// provider, not the nearest class.
TEST(NfseSigISS, CityReachesTheClassOfItsVersion) {
  const std::pair<const char*, const char*> casos[] = {{"1.00", "TZAZiNFSeProviderSigISS"},
                                                       {"1.01", "TZAZiNFSeProviderSigISS101"},
                                                       {"1.03", "TZAZiNFSeProviderSigISS103"},
                                                       {"1.02", ""}};
  // The counter gives each version its own scratch folder.
  int k = 0;
  for (const auto& [versao, classe] : casos) {
    auto a = ambienteSig("sig-fabrica-" + std::to_string(k++), "https://127.0.0.1:1/ws", versao);
    IZAZiNFSeXProvider* p = a->c().Provider();
    // An empty class name marks a version that must not resolve, and the loop goes on before the
    // pointer would be used.
    if (!*classe) {
      EXPECT_EQ(p, nullptr) << versao;
      continue;
    }
    ASSERT_NE(p, nullptr) << versao;
    EXPECT_EQ(p->NomeClasse(), classe);
  }
}

// Writes the same conjugated RPS in both layouts. Comparing "was it found" with the version flag
// checks two things at once: the element is present in the layout that has it and absent from the
// other.
TEST(NfseSigISSEscrita, ConjugatedRpsZeroTaxesAndIdentifier) {
  for (const char* versao : {"1.00", "1.03"}) {
    SCOPED_TRACE(versao);
    const bool v103 = std::string(versao) == "1.03";
    auto a = ambienteSig(std::string("sig-escrita-") + versao, "https://127.0.0.1:1/ws", versao);
    TNotaFiscal& n = a->c().NotasFiscais.New();
    // The leading zeros show that the identifier is built from the number's value padded to 15
    // digits: 00012 gives 000000000000012.
    preencherSig(n.NFSe(), "00012");
    n.NFSe().IdentificacaoRps.Tipo = TTipoRPS::trNFConjugada;
    std::string xml, al;
    a->c().Provider()->GerarXml(n.NFSe(), xml, al);
    // The identifier is a side effect of writing: GerarXml stores it in the note it was given.
    EXPECT_EQ(n.NFSe().InfID.ID, "000000000000012");
    // The namespace sits on the root, and the RPS group follows it immediately, with no wrapper or
    // blank between them.
    EXPECT_NE(xml.find("<GerarNota xmlns=\"urn:sigiss_ws\"><DescricaoRps>"), std::string::npos) << xml;
    // Amounts have four decimals and a comma here, unlike the rate, which is checked below with
    // two.
    EXPECT_NE(xml.find("<valor>1500,0000</valor>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<servico>0105</servico>"), std::string::npos);
    // With the conjugated type set above, the RPS number and year appear in 1.03 and not in 1.00.
    EXPECT_EQ(xml.find("<rps_num>") != std::string::npos, v103) << xml;
    EXPECT_EQ(xml.find("<rps_ano>2024</rps_ano>") != std::string::npos, v103);
    // The service date is split into three elements in 1.00, each padded, and checked as one run
    // so that their order counts too.
    EXPECT_EQ(xml.find("<dia_prest_servico>05</dia_prest_servico><mes_prest_servico>03</mes_prest_servico>"
                       "<ano_prest_servico>2024</ano_prest_servico>") != std::string::npos,
              !v103) << xml;
    // A PIS of zero is still written in 1.00 as 0,0000 rather than left out.
    EXPECT_EQ(xml.find("<pis>0,0000</pis>") != std::string::npos, !v103) << xml;
    EXPECT_EQ(xml.find("<crc>123</crc>") != std::string::npos, !v103);
    // The user's CPF travels inside the 1.03 document, reduced to its digits.
    EXPECT_EQ(xml.find("<cpf>11144477735</cpf>") != std::string::npos, v103);
    EXPECT_EQ(xml.find("<aliquota>5,00</aliquota>") != std::string::npos, v103);
  }
}

// An RPS written here and read back keeps its withheld taxes, whatever the version's names.
TEST(NfseSigISSLeitura, WrittenRpsReadBackKeepsTheWithheldTaxes) {
  // Writer and reader are tested as a pair: if one of them used another element name for a tax,
  // that tax would come back as something other than what was set.
  for (const char* versao : {"1.00", "1.03"}) {
    SCOPED_TRACE(versao);
    auto a = ambienteSig(std::string("sig-volta-") + versao, "https://127.0.0.1:1/ws", versao);
    TNotaFiscal& n = a->c().NotasFiscais.New();
    preencherSig(n.NFSe(), "00012");
    // The six amounts below are all different, so two taxes swapped on the way would show up as
    // well as a lost one.
    TValores& v = n.NFSe().Servico.Valores;
    v.ValorPis = 9.75;
    v.ValorCofins = 45;
    v.ValorInss = 165;
    v.ValorIr = 22.5;
    v.ValorCsll = 15;
    // An amount with odd cents catches a rounding to whole units or to one decimal.
    v.ValorIssRetido = 30.01;
    std::string xml, al;
    a->c().Provider()->GerarXml(n.NFSe(), xml, al);
    // Reading goes into a second note that never held these amounts, so a tax the reader misses
    // cannot pass by keeping the written value.
    TNotaFiscal& lida = a->c().NotasFiscais.New();
    ASSERT_TRUE(lida.LerXML(xml)) << xml;
    const TValores& w = lida.NFSe().Servico.Valores;
    EXPECT_DOUBLE_EQ(w.ValorPis, 9.75) << xml;
    EXPECT_DOUBLE_EQ(w.ValorCofins, 45);
    EXPECT_DOUBLE_EQ(w.ValorInss, 165);
    EXPECT_DOUBLE_EQ(w.ValorIr, 22.5);
    EXPECT_DOUBLE_EQ(w.ValorCsll, 15);
    EXPECT_DOUBLE_EQ(w.ValorIssRetido, 30.01);
  }
}

// The RPS reader's legacy id and emission date: a text that is no number, or
// one too large, gives 0; a date that is none, or of a year past 9999, stays empty.
TEST(NfseSigISSLeitura, RpsIdAndDateThatAreNoneStayEmpty) {
  auto a = ambienteSig("sig-rps-lixo", "https://127.0.0.1:1/ws");
  // Every row must be read successfully; what changes is which values survive. "12abc" gives 0 and
  // not 12, because the whole text has to be a number. The row of twenty nines does not fit an int
  // and also carries 31 February, a date that does not exist.
  struct Caso {
    const char* id;
    const char* dia;
    const char* mes;
    const char* ano;
    int esperado;
    int anoLido;  // 0: no date
  } casos[] = {
      {"42", "05", "03", "2024", 42, 2024},
      {"12abc", "05", "03", "2024", 0, 2024},
      {"99999999999999999999", "31", "02", "2024", 0, 0},
      {"", "1", "1", "9999999", 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    // A new note per row keeps one row's id or date from showing through in the next.
    TNotaFiscal& n = a->c().NotasFiscais.New();
    ASSERT_TRUE(n.LerXML(std::string("<GerarNota><DescricaoRps><id_sis_legado>") + c.id + "</id_sis_legado><rps_dia>" +
                         c.dia + "</rps_dia><rps_mes>" + c.mes + "</rps_mes><rps_ano>" + c.ano +
                         "</rps_ano></DescricaoRps></GerarNota>"));
    EXPECT_EQ(n.NFSe().id_sis_legado, c.esperado);
    // A day number of 0 is how an empty date is recognised; its civil year is therefore read just
    // in the other branch.
    if (c.anoLido == 0)
      EXPECT_EQ(n.NFSe().DataEmissaoRps.dayNumber(), 0);
    else
      EXPECT_EQ(n.NFSe().DataEmissaoRps.civil().year, c.anoLido);
  }
}

// The RPS's tax situation and taker kind are codes of their tables: one outside
// them refuses the RPS naming its element, never read as the table's first value.
TEST(NfseSigISSLeitura, CodesOutsideTheirTablesRefuseTheRps) {
  auto a = ambienteSig("sig-rps-codigos", "https://127.0.0.1:1/ws");
  // Each refused row has one wrong code and one good one: "xx" stands beside the valid 4, and 9
  // beside the valid "is". The element named in the message therefore has to be the one at fault.
  struct Caso {
    const char* situacao;
    const char* tipo;
    const char* recusa;  // the element named, "" when read
  } casos[] = {
      {"is", "4", ""},
      {"", "", ""},
      {"xx", "4", "situacao"},
      {"is", "9", "tomador_tipo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.situacao) + "/" + c.tipo);
    TNotaFiscal& n = a->c().NotasFiscais.New();
    const std::string xml = std::string("<GerarNota><DescricaoRps><situacao>") + c.situacao +
                            "</situacao><tomador_tipo>" + c.tipo + "</tomador_tipo></DescricaoRps></GerarNota>";
    // An empty expectation means the RPS must be read. That includes the row with both codes
    // empty: absent is accepted, unknown is not.
    if (!*c.recusa) {
      ASSERT_TRUE(n.LerXML(xml));
      // The empty row asserts the reading and nothing about the resulting values.
      if (*c.situacao) {
        EXPECT_EQ(n.NFSe().SituacaoTrib, TSituacaoTrib::tsIsenta);
        EXPECT_EQ(n.NFSe().Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJforaMunicipio);
      }
      continue;
    }
    // A refusal arrives as an exception. ADD_FAILURE records the miss without throwing, so a code
    // that was wrongly accepted is reported here and the remaining rows still run.
    try {
      n.LerXML(xml);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.recusa), std::string::npos) << e.what();
    }
  }
}

TEST(NfseSigISSMensagens, ErrorsAlertsAndDroppedMessages) {
  // The rows fix the order of the decision: the first letter of the id, then the wording of the
  // error, then whether there is process text to show. The match on "sucesso" depends on case:
  // "Processado com sucesso" is an alert, while "Sucesso parcial" stays an error.
  struct Caso {
    const char* id;
    const char* erro;
    const char* processo;
    int erros, alertas;
  } casos[] = {
      {"A12", "Falhou", "Problema", 0, 1},          // an "A" id is never an error
      {"E1", "Sem erros", "Nota gerada", 0, 1},     // no error: an alert with its process text
      {"E1", "Sem erros", "", 0, 0},                // nothing to say: dropped
      {"E1", "Processado com sucesso", "x", 0, 1},  // "sucesso" in lower case
      {"E1", "Sucesso parcial", "Falha no RPS", 1, 0},
      {"E2", "Senha invalida", "Senha", 1, 0},
  };
  for (const Caso& c : casos) {
    // The document is parsed from text as a real answer would be, with one message in the city's
    // list per row.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(
        std::string("<RetornoNota><DescricaoErros><item><id>") + c.id + "</id><DescricaoProcesso>" + c.processo +
        "</DescricaoProcesso><DescricaoErro>" + c.erro + "</DescricaoErro></item></DescricaoErros></RetornoNota>");
    TNFSeEmiteResponse r;
    // The classifier is static, so it is exercised without a component or a city; the names of the
    // item and of its list are passed in.
    TZAZiNFSeProviderSigISS::ProcessarMensagemErros(d.root(), r, "item", "DescricaoErros");
    // Both lists are counted, so a message filed in the wrong one fails twice, and a dropped one
    // must be in neither.
    EXPECT_EQ(static_cast<int>(r.Erros.Count()), c.erros) << c.id << " " << c.erro;
    EXPECT_EQ(static_cast<int>(r.Alertas.Count()), c.alertas) << c.id << " " << c.erro;
  }
  // Just the type attribute goes. The entities must stay as they are, because decoding them here
  // would leave a bare ampersand and a stray bracket in the XML still to be parsed.
  EXPECT_EQ(TZAZiNFSeProviderSigISS::AjustarXmlRetorno("<a xsi:type=\"xsd:int\">1 &amp; &lt;</a>"), "<a>1 &amp; &lt;</a>");
  // An answer of very many typed elements is cleaned in one pass over it.
  std::string muitos;
  // Each element shrinks from 27 characters to the 8 of "<a>1</a>", so the 5,400,000 characters
  // built here must come out as 1,600,000.
  for (int i = 0; i < 200000; ++i) muitos += "<a xsi:type=\"xsd:int\">1</a>";
  const std::string limpo = TZAZiNFSeProviderSigISS::AjustarXmlRetorno(muitos);
  EXPECT_EQ(limpo.size(), 200000u * 8);
  EXPECT_EQ(limpo.find("xsi:"), std::string::npos);
}

// The send answer read by the provider itself.
struct SigISSExposto : TZAZiNFSeProviderSigISS {
  using TZAZiNFSeProviderSigISS::TZAZiNFSeProviderSigISS;
  using TZAZiNFSeProviderSigISS::TratarRetornoConsultaNFSe;
  using TZAZiNFSeProviderSigISS::TratarRetornoEmitir;
};
// The using-declarations make the inherited constructors and the query's answer handler callable
// from a test, so an answer can be handed over without any request.
struct SigISS103Exposto : TZAZiNFSeProviderSigISS103 {
  using TZAZiNFSeProviderSigISS103::TZAZiNFSeProviderSigISS103;
  using TZAZiNFSeProviderSigISS103::TratarRetornoConsultaNFSe;
};

// A query answer without the note's data and without a message of the city is no note
// found; with a message, the message alone is the answer. No note is kept either way.
TEST(NfseSigISSMensagens, AQueryAnswerWithoutItsNoteIsNoSuccess) {
  auto a = ambienteSig("sig-consulta-sem-nota", "https://127.0.0.1:1/ws");
  // Both providers are built directly on one component, bypassing the choice by version. They
  // share its list of notes, so the count checked at the end of each row covers both.
  SigISSExposto v100(a->c());
  SigISS103Exposto v103(a->c());
  // An "A" message that says there are no errors. It must not count as the city's explanation, so
  // the provider has to report the missing note itself.
  const std::string semErro =
      "<DescricaoErros><item><id>A12</id><DescricaoProcesso></DescricaoProcesso><DescricaoErro>Sem erros</DescricaoErro>"
      "</item></DescricaoErros>";
  // The process text becomes the description and the error text the correction, which is why the
  // expected line reads "L803 Nota 99 inexistente [Erro]".
  const std::string comErro =
      "<DescricaoErros><item><id>L803</id><DescricaoProcesso>Nota 99 inexistente</DescricaoProcesso>"
      "<DescricaoErro>Erro</DescricaoErro></item></DescricaoErros>";
  // The last row does hold a mirror with the number 41 and still expects X203: a number alone is
  // not the note's data.
  const struct {
    bool v103;
    std::string retorno;
    const char* erros;
  } casos[] = {
      {false, "<ConsultarNotaPrestadorResponse>" + semErro + "</ConsultarNotaPrestadorResponse>",
       "X203 Não foi retornado nenhuma NFSe.\n"},
      {false, "<ConsultarNotaPrestadorResponse>" + comErro + "</ConsultarNotaPrestadorResponse>",
       "L803 Nota 99 inexistente [Erro]\n"},
      {true, "<ConsultarNfseServicoPrestadoResponse><RetornoNota><EspelhoNfse><Nfse><IdentificacaoNfse>"
             "<Numero>41</Numero></IdentificacaoNfse></Nfse></EspelhoNfse></RetornoNota>" + semErro +
             "</ConsultarNfseServicoPrestadoResponse>",
       "X203 Não foi retornado nenhuma NFSe.\n"},
  };
  for (const auto& c : casos) {
    TNFSeConsultaNFSeResponse r;
    // The handler takes the answer from this field, which a real request would have filled.
    r.ArquivoRetorno = c.retorno;
    c.v103 ? v103.TratarRetornoConsultaNFSe(r) : v100.TratarRetornoConsultaNFSe(r);
    EXPECT_EQ(errosSig(r), c.erros) << c.retorno;
    // Checked after every row, so a half-read note left behind by an earlier one would be noticed
    // here.
    EXPECT_EQ(a->c().NotasFiscais.Count(), 0u) << c.retorno;
  }
}

// A send answer without "Resultado" 1 and the note's number, and without any message of
// the city, is no issued note.
TEST(NfseSigISSMensagens, ASendAnswerWithoutItsNoteIsNoSuccess) {
  auto a = ambienteSig("sig-sem-nota", "https://127.0.0.1:1/ws");
  SigISSExposto p(a->c());
  // The four rows combine result and number. Result 1 together with a number is the one
  // combination that issues; 0 with a number, or 1 without one, gives the same X203.
  const struct {
    const char* retorno;
    const char* erros;
  } casos[] = {
      {"<Resultado>1</Resultado><Nota>41</Nota>", ""},
      {"<Resultado>0</Resultado><Nota></Nota>", "X203 Não foi retornado nenhuma NFSe.\n"},
      {"<Resultado>1</Resultado><Nota></Nota>", "X203 Não foi retornado nenhuma NFSe.\n"},
      {"<Resultado>0</Resultado><Nota>41</Nota>", "X203 Não foi retornado nenhuma NFSe.\n"},
  };
  for (const auto& c : casos) {
    TNFSeEmiteResponse r;
    // Every answer carries the harmless A12 message, so the rows show that such a message neither
    // hides a missing note nor spoils a good one.
    r.ArquivoRetorno = std::string("<GerarNotaResponse><RetornoNota>") + c.retorno +
                       "</RetornoNota><DescricaoErros><item><id>A12</id><DescricaoProcesso></DescricaoProcesso>"
                       "<DescricaoErro>Sem erros</DescricaoErro></item></DescricaoErros></GerarNotaResponse>";
    p.TratarRetornoEmitir(r);
    EXPECT_EQ(errosSig(r), c.erros) << c.retorno;
  }
}

// A result or note number the answer gives twice is no answer: which copy the city meant
// cannot be told, so the answer is refused naming it and no note number is taken.
TEST(NfseSigISSMensagens, AValueGivenTwiceRefusesTheAnswer) {
  auto a = ambienteSig("sig-repetido", "https://127.0.0.1:1/ws");
  SigISSExposto p(a->c());
  // The number is doubled in the first text and the result in the second. The third closes the
  // group and opens another, so each group holds one result but the answer holds two; counting
  // within a group would miss it.
  for (const char* retorno : {"<Resultado>1</Resultado><Nota>41</Nota><Nota>42</Nota>",
                              "<Resultado>0</Resultado><Resultado>1</Resultado><Nota>41</Nota>",
                              "<Resultado>0</Resultado></RetornoNota><RetornoNota><Resultado>1</Resultado>"
                              "<Nota>41</Nota>"}) {
    // Declared outside the try block so that its fields can still be inspected after the handler
    // has thrown.
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = std::string("<GerarNotaResponse><RetornoNota>") + retorno + "</RetornoNota></GerarNotaResponse>";
    try {
      p.TratarRetornoEmitir(r);
      ADD_FAILURE() << retorno << " read as note " << r.NumeroNota;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("aparece 2 vezes"), std::string::npos) << e.what();
    }
    // The refusal has to come before anything is stored: neither 41 nor 42 may remain as the
    // note's number.
    EXPECT_TRUE(r.NumeroNota.empty()) << retorno;
  }
}

// Covers both documents a query can return, told apart by their root: the flat "DadosNota" and the
// nested "EspelhoNfse". Each table below reads into new notes, some of them prefilled to show that
// the answer replaces what the RPS had said.
TEST(NfseSigISSLeitura, NoteMirrorAndKinds) {
  auto a = ambienteSig("sig-leitura", "https://127.0.0.1:1/ws");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // The clock is replaced by a fixed one, which makes the time of receipt a value that can be
  // compared exactly.
  a->c().Relogio.Agora = [] { return orvane::core::DateTime::fromCivil(2024, 3, 6, 9, 30, 0); };
  // The emission date of the RPS is present but empty, which leaves the date empty and does not
  // refuse the note. The bar in the description stands for a line break and is read as CR LF.
  ASSERT_TRUE(n.LerXML("<DadosNota><nota>41</nota><servico>0105</servico><emissao_rps></emissao_rps>"
                       "<StatusNFe>2</StatusNFe><valor>1500,00</valor><ISSRetido>NAO</ISSRetido>"
                       "<descricao>a|b</descricao></DadosNota>"));
  EXPECT_EQ(n.NFSe().tpXML, TtpXML::txmlNFSe);
  // Kept as the city sent it: the dot of 01.05 is not put back.
  EXPECT_EQ(n.NFSe().Servico.ItemListaServico, "0105");
  EXPECT_EQ(n.NFSe().DataEmissaoRps.dayNumber(), 0);
  // Received when it was read.
  EXPECT_EQ(n.NFSe().dhRecebimento, orvane::core::DateTime::fromCivil(2024, 3, 6, 9, 30, 0));
  EXPECT_EQ(n.NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(n.NFSe().Servico.Discriminacao, "a\r\nb");
  EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 1500);
  EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.BaseCalculo, 1500) << "no base in the answer: the service value";
  // A base of its own (the deductions taken off) is the note's base.
  TNotaFiscal& comBase = a->c().NotasFiscais.New();
  // The numbers agree with one another: 1500 less 300 of deductions is 1200, and 5 % of that is
  // 60. Taking the service value as the base would give 75.
  ASSERT_TRUE(comBase.LerXML("<DadosNota><nota>45</nota><valor>1500,00</valor><base>1200,00</base>"
                             "<aliquota_atividade>5,00</aliquota_atividade><iss>60,00</iss>"
                             "<ISSRetido>NAO</ISSRetido></DadosNota>"));
  EXPECT_DOUBLE_EQ(comBase.NFSe().Servico.Valores.ValorServicos, 1500);
  EXPECT_DOUBLE_EQ(comBase.NFSe().Servico.Valores.BaseCalculo, 1200);
  EXPECT_DOUBLE_EQ(comBase.NFSe().Servico.Valores.ValorIss, 60);

  // The withheld ISS of the query's answer: "NAO", an amount, or a word that only says it
  // was withheld; a damaged amount or another word refuses the note naming the element.
  struct Retencao {
    const char* texto;
    TnfseSituacaoTributaria situacao;
    double valor;
    bool recusada;
  } retencoes[] = {{"NAO", TnfseSituacaoTributaria::stNormal, 0, false},
                   {"", TnfseSituacaoTributaria::stNormal, 0, false},
                   {"45,00", TnfseSituacaoTributaria::stRetencao, 45, false},
                   {"SIM", TnfseSituacaoTributaria::stRetencao, 0, false},
                   {"N", TnfseSituacaoTributaria::stNormal, 0, false},
                   {"talvez", TnfseSituacaoTributaria::stRetencao, 0, true},
                   {"4x5,00", TnfseSituacaoTributaria::stRetencao, 0, true}};
  for (const Retencao& r : retencoes) {
    SCOPED_TRACE(r.texto);
    // Read into the note that sent its RPS with an ISS withheld: what the answer says rules.
    TNotaFiscal& m = a->c().NotasFiscais.New();
    // A leftover 7 would show up in every row that is read, as none of them expects that amount.
    m.NFSe().Servico.Valores.ValorIssRetido = 7;
    const std::string xml = std::string("<DadosNota><nota>43</nota><valor>1500,00</valor><ISSRetido>") + r.texto +
                            "</ISSRetido></DadosNota>";
    if (r.recusada) {
      try {
        m.LerXML(xml);
        ADD_FAILURE() << "read";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ISSRetido"), std::string::npos) << e.what();
      }
      continue;
    }
    ASSERT_TRUE(m.LerXML(xml));
    EXPECT_EQ(m.NFSe().Servico.Valores.IssRetido, r.situacao);
    EXPECT_DOUBLE_EQ(m.NFSe().Servico.Valores.ValorIssRetido, r.valor);
    // The net value follows the amount and not the word: "45,00" gives 1455, while "SIM" leaves
    // 1500.
    EXPECT_DOUBLE_EQ(m.NFSe().Servico.Valores.ValorLiquidoNfse, 1500 - r.valor);
  }
  // The answer's withholdings and net value are worked in money: the sent note's PIS
  // 0,10 and COFINS 0,20 are 0,30, and 0,60 less those and an ISS of 0,10 is 0,20.
  {
    TNotaFiscal& m = a->c().NotasFiscais.New();
    m.NFSe().Servico.Valores.ValorPis = 0.1;
    m.NFSe().Servico.Valores.ValorCofins = 0.2;
    ASSERT_TRUE(m.LerXML("<DadosNota><nota>44</nota><valor>0,60</valor><ISSRetido>0,10</ISSRetido></DadosNota>"));
    // Compared exactly on purpose. Adding 0.1 and 0.2 as doubles gives 0.30000000000000004, which
    // a tolerant comparison would let through.
    EXPECT_EQ(m.NFSe().Servico.Valores.RetencoesFederais, 0.3);
    EXPECT_EQ(m.NFSe().Servico.Valores.ValorLiquidoNfse, 0.2);
    // The total of the note is not reduced by the withholdings; it stays at the service value.
    EXPECT_EQ(m.NFSe().Servico.Valores.ValorTotalNotaFiscal, 0.6);
  }

  // The dates of the query's answer: as the city writes them, or refused naming the element.
  struct DataDaNota {
    // The two elements have different precision: dt_conversao keeps its time, with separators or
    // as fourteen digits, while emissao_rps gives the date alone even when a time follows. 30
    // February is refused, not moved into March, and 05/13/2024 is refused because the day comes
    // first.
    const char* elemento;
    const char* texto;
    orvane::core::DateTime lida;  // empty: refused
  } datas[] = {
      {"dt_conversao", "2024-03-05 10:20:30", orvane::core::DateTime::fromCivil(2024, 3, 5, 10, 20, 30)},
      {"dt_conversao", "20240305102030", orvane::core::DateTime::fromCivil(2024, 3, 5, 10, 20, 30)},
      {"dt_conversao", "ontem", {}},
      {"dt_conversao", "2024-02-30 10:20:30", {}},
      {"emissao_rps", "05-03-2024 10:20", orvane::core::DateTime::fromCivil(2024, 3, 5)},
      {"emissao_rps", "05/03/2024", orvane::core::DateTime::fromCivil(2024, 3, 5)},
      {"emissao_rps", "sem data", {}},
      {"emissao_rps", "05/13/2024", {}},
  };
  for (const DataDaNota& d : datas) {
    SCOPED_TRACE(std::string(d.elemento) + " " + d.texto);
    TNotaFiscal& m = a->c().NotasFiscais.New();
    const std::string xml = std::string("<DadosNota><nota>42</nota><") + d.elemento + ">" + d.texto + "</" +
                            d.elemento + "></DadosNota>";
    // An empty expected date doubles as the mark of a refusal, so no row can ask for an empty date
    // that is read successfully.
    if (d.lida.dayNumber() == 0) {
      try {
        m.LerXML(xml);
        ADD_FAILURE() << "read";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(d.elemento), std::string::npos) << e.what();
      }
      continue;
    }
    ASSERT_TRUE(m.LerXML(xml));
    // Each element fills its own field: the conversion date is the note's emission, the other one
    // that of its RPS.
    EXPECT_EQ(std::string(d.elemento) == "dt_conversao" ? m.NFSe().DataEmissao : m.NFSe().DataEmissaoRps, d.lida);
  }

  // An empty status counts as a normal note; 2 is the code that means cancelled.
  struct Espelho {
    const char* status;
    TStatusNFSe situacao;
  } espelhos[] = {{"1", TStatusNFSe::snNormal}, {"2", TStatusNFSe::snCancelado}, {"", TStatusNFSe::snNormal}};
  for (const Espelho& e : espelhos) {
    TNotaFiscal& m = a->c().NotasFiscais.New();
    ASSERT_TRUE(m.LerXML(std::string("<EspelhoNfse><Nfse><IdentificacaoNfse><Numero>7</Numero><StatusNfse>") + e.status +
                         "</StatusNfse></IdentificacaoNfse></Nfse></EspelhoNfse>"));
    EXPECT_EQ(m.NFSe().tpXML, TtpXML::txmlEspelho);
    EXPECT_EQ(m.NFSe().SituacaoNfse, e.situacao) << "status '" << e.status << "'";
  }
  // The root names the document: a mirror whose description says "Nota" keeps its
  // number, code and values.
  TNotaFiscal& m = a->c().NotasFiscais.New();
  // The description is chosen as a trap: a reader that searched the text for "Nota" to tell the
  // documents apart would take this mirror for the other kind.
  ASSERT_TRUE(m.LerXML("<EspelhoNfse><Nfse><IdentificacaoNfse><Numero>8</Numero><CodigoVerificacao>AUT8</CodigoVerificacao>"
                       "<StatusNfse>1</StatusNfse></IdentificacaoNfse><DadosNfse><Discriminacao>Nota de honorários"
                       "</Discriminacao><ValorServicos>250,00</ValorServicos></DadosNfse></Nfse></EspelhoNfse>"));
  EXPECT_EQ(m.NFSe().tpXML, TtpXML::txmlEspelho);
  EXPECT_EQ(m.NFSe().Numero, "8");
  // A mirror that withheld nothing, read into a note that sent its RPS withheld, keeps none.
  {
    TNotaFiscal& retida = a->c().NotasFiscais.New();
    retida.NFSe().Servico.Valores.ValorIssRetido = 7;
    ASSERT_TRUE(retida.LerXML("<EspelhoNfse><Nfse><DadosNfse><ValorServicos>250,00</ValorServicos>"
                              "<IssRetido>false</IssRetido></DadosNfse></Nfse></EspelhoNfse>"));
    // The situation alone is not enough: the amount brought from the RPS has to be reset too, or
    // the note would claim both 7 withheld and nothing withheld.
    EXPECT_EQ(retida.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_DOUBLE_EQ(retida.NFSe().Servico.Valores.ValorIssRetido, 0);
  }
  // The earlier note is still used after another one was added to the same list, so New must leave
  // references to existing notes valid.
  EXPECT_EQ(m.NFSe().CodigoVerificacao, "AUT8");
  EXPECT_DOUBLE_EQ(m.NFSe().Servico.Valores.ValorServicos, 250);
  EXPECT_EQ(m.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal) << "a mirror silent on it";
  // "true" withholds; "false" does not.
  for (const auto& [texto, situacao] : {std::pair{"true", TnfseSituacaoTributaria::stRetencao},
                                        {"false", TnfseSituacaoTributaria::stNormal}}) {
    TNotaFiscal& x = a->c().NotasFiscais.New();
    // The mirror holds nothing but the flag, so no other field can influence the situation read.
    ASSERT_TRUE(x.LerXML(std::string("<EspelhoNfse><Nfse><DadosNfse><IssRetido>") + texto +
                         "</IssRetido></DadosNfse></Nfse></EspelhoNfse>"));
    EXPECT_EQ(x.NFSe().Servico.Valores.IssRetido, situacao) << texto;
  }
}

// One component goes through the whole life of a note, and the order matters: the repeated send,
// the query and both cancellations rely on what the service remembers from the first send.
TEST(NfseSigISS, IssueQueryAndCancelAgainstTheLocalService) {
  ServicoSigISS servico(orvane::testdfe::testCertificates().caPem, 100);
  auto a = ambienteSig("sig-servicos", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherSig(c.NotasFiscais.New().NFSe());
  servico.linkCru = true;  // a bare ampersand of the answer is read as text
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  // Switched off again so that the later answers are well formed and test their own subject.
  servico.linkCru = false;
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosSig(e) << e.ArquivoRetorno;
  EXPECT_EQ(e.NumeroNota, "41");
  EXPECT_EQ(e.Protocolo, "AUT41");
  // The ampersand between the two parameters must survive as a single character, neither dropped
  // nor left as an entity.
  EXPECT_EQ(e.Link, "https://sigiss.teste/nota?n=41&a=AUT41");
  // The harmless message is still reported, as an alert, and does not take the success away.
  ASSERT_EQ(e.Alertas.Count(), 1u);
  EXPECT_EQ(e.Alertas[0].Codigo, "A12");
  const auto ch = servico.chamadas();
  ASSERT_EQ(ch.size(), 1u);
  // The action is the prefix from the city table, then "#" and the name of the operation.
  EXPECT_EQ(ch[0].acao, "urn:sigiss_ws#GerarNota");
  EXPECT_FALSE(ch[0].certificado);
  // The password goes to the city only: every saved copy has it masked.
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    if (!f.is_regular_file()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(t.find("s3cr3t0"), std::string::npos) << f.path();
  }

  // The list still holds RPS 12, already converted by the first send, so the city refuses it. The
  // exact comparison shows that no second message is added.
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosSig(c.WebService.Emite), "L801 RPS 12 ja convertido [Erro]\n");

  // A reference to the component's own response object, so it shows the result of each query that
  // follows.
  TNFSeConsultaNFSeResponse& q = c.WebService.ConsultaNFSe;
  // The response object also carries the question. It is cleared before each query, and the kind
  // of query and the number have to be set again after that.
  q.Clear();
  q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
  q.InfConsultaNFSe.NumeroIniNFSe = "41";
  c.Provider()->ConsultaNFSe();
  ASSERT_TRUE(q.Sucesso) << errosSig(q) << q.ArquivoRetorno;
  EXPECT_EQ(servico.chamadas().back().acao, "urn:sigiss_ws#ConsultarNotaPrestador");
  EXPECT_EQ(q.NumeroRps, "12");
  // Checked with ASSERT because the next line uses the pointer.
  ASSERT_NE(c.NotasFiscais.FindByRps("12"), nullptr);
  EXPECT_EQ(c.NotasFiscais.FindByRps("12")->NFSe().Numero, "41");
  // An answer without the note's data keeps no note.
  const std::size_t antes = c.NotasFiscais.Count();
  q.Clear();
  q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
  q.InfConsultaNFSe.NumeroIniNFSe = "99";
  c.Provider()->ConsultaNFSe();
  // The city's own message stands alone; the provider does not add its "no note returned" to it.
  EXPECT_EQ(errosSig(q), "L803 Nota 99 inexistente [Erro]\n");
  EXPECT_EQ(c.NotasFiscais.Count(), antes);

  TInfCancelamento inf;
  inf.NumeroNFSe = "41";
  inf.CodCancelamento = "1";
  // The reason holds the three characters that would break the XML if they were copied unescaped.
  inf.MotCancelamento = "Valor & <errado>";
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosSig(c.WebService.CancelaNFSe);
  std::string cancelamento;
  // The recorded calls cover every operation so far. The loop picks the cancellation by its
  // action, and the text stays empty if none was sent, which makes the next check fail.
  for (const auto& k : servico.chamadas())
    if (k.acao == "urn:sigiss_ws#CancelarNota") cancelamento = k.corpo;
  EXPECT_NE(cancelamento.find("<xMotivo>Valor &amp; &lt;errado&gt;</xMotivo>"), std::string::npos) << cancelamento;
  // The same request again: the service knows note 41 as cancelled, and its refusal must reach the
  // caller.
  c.CancelarNFSe(inf);
  EXPECT_EQ(errosSig(c.WebService.CancelaNFSe), "L805 NFS-e 41 já está cancelada. [Erro]\n");
}

TEST(NfseSigISS, Version103QueryNeedsItsUserAndReadsTheMirror) {
  ServicoSigISS servico(orvane::testdfe::testCertificates().caPem, 103);
  auto a = ambienteSig("sig-103", servico.url(), "1.03");
  TZAZiNFSeX& c = a->c();
  preencherSig(c.NotasFiscais.New().NFSe());
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosSig(c.WebService.Emite);

  TNFSeConsultaNFSeResponse& q = c.WebService.ConsultaNFSe;
  // Both credentials are emptied, yet a single message is expected, the one about the user.
  c.Configuracoes.Geral.Emitente.WSUser.clear();
  c.Configuracoes.Geral.Emitente.WSSenha.clear();
  q.Clear();
  q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
  q.InfConsultaNFSe.NumeroIniNFSe = "41";
  c.Provider()->ConsultaNFSe();
  EXPECT_EQ(errosSig(q), "X119 Emitente.WSUser não informado.\n");

  // The same values as the environment builder set, so the next query differs from the refused one
  // in nothing else.
  c.Configuracoes.Geral.Emitente.WSUser = "111.444.777-35";
  c.Configuracoes.Geral.Emitente.WSSenha = "s3cr3t0";
  // Clears the error of the refused query, which would otherwise still be in the list when success
  // is checked.
  q.Clear();
  q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
  q.InfConsultaNFSe.NumeroIniNFSe = "41";
  c.Provider()->ConsultaNFSe();
  ASSERT_TRUE(q.Sucesso) << errosSig(q) << q.ArquivoRetorno;
  EXPECT_EQ(servico.chamadas().back().acao, "urn:sigiss_ws#ConsultarNfseServicoPrestado");
  EXPECT_EQ(q.NumeroRps, "12");
  ASSERT_NE(c.NotasFiscais.FindByRps("12"), nullptr);
  // The code was not in the RPS; it has come back from the service and been joined to the note of
  // that RPS.
  EXPECT_EQ(c.NotasFiscais.FindByRps("12")->NFSe().CodigoVerificacao, "AUT41");
}

// Version 1.01 has its own group for the provider in the cancellation, so the body is compared as
// one run of text rather than element by element.
TEST(NfseSigISS, Version101IssuesAndCancelsWithItsProviderGroup) {
  ServicoSigISS servico(orvane::testdfe::testCertificates().caPem, 101);
  auto a = ambienteSig("sig-101", servico.url(), "1.01");
  TZAZiNFSeX& c = a->c();
  preencherSig(c.NotasFiscais.New().NFSe());
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosSig(c.WebService.Emite);
  TInfCancelamento inf;
  inf.NumeroNFSe = "41";
  inf.CodCancelamento = "1";
  inf.MotCancelamento = "Erro";
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosSig(c.WebService.CancelaNFSe);
  std::string cancelamento;
  for (const auto& k : servico.chamadas())
    if (k.acao == "urn:sigiss_ws#CancelarNota") cancelamento = k.corpo;
  // The group must hold registration, CNPJ and password in this order and nothing in between, and
  // the note's group must follow directly.
  EXPECT_NE(cancelamento.find("<DadosPrestador><ccm>9876</ccm><cnpj>12345678000195</cnpj><senha>s3cr3t0</senha>"
                              "</DadosPrestador><DescricaoCancelaNota><nota>41</nota>"),
            std::string::npos)
      << cancelamento;
}

TEST(NfseSigISS, HomologationWithoutItsActionSendsNothing) {
  auto a = ambienteSig("sig-homologacao", "https://127.0.0.1:1/ws", "1.00", true);
  preencherSig(a->c().NotasFiscais.New().NFSe());
  std::string texto;
  // The refusal may come as an exception or as an error of the response. Both end up in the same
  // text, so the test fixes the message and not the way it is delivered.
  try {
    a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
    texto = errosSig(a->c().WebService.Emite);
  } catch (const std::exception& e) {
    texto = e.what();
  }
  EXPECT_NE(texto.find("Não informado a URL de Homologação"), std::string::npos) << texto;
}

}  // namespace
