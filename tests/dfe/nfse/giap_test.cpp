// The Giap own layout and its Intertec variant: the "notaFiscal" document, its reader,
// the message rules, and the providers against a local Giap service over HTTPS that
// checks the path, method, content type and the two authentication headers, and answers
// NFS-e built from the documents it received.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/giap/ler_xml.h"
#include "dfe/nfse/providers/giap/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/giap_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoGiap;

// Giap: Cotia (SP); Intertec's city is configured here under the same code for the test.
constexpr int kCidadeGiap = 3513009;

// Keeps a component together with the scratch folder its settings point into, so a test holds one
// object for both. c() dereferences comp without a check, so it is for use once ambienteGiap has
// filled the pointer.
struct AmbienteGiap {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component ready to write, send and read notes: it writes a cities file with a single
// section for kCidadeGiap, points the configuration at it and then selects that city. provedor and
// versao decide which provider class Provider() gives, and params goes into the file as the city's
// options. base is the address without the operation name, since the three service paths are
// appended to it.
std::unique_ptr<AmbienteGiap> ambienteGiap(const std::string& nome, const std::string& base,
                                           const std::string& provedor = "Giap", const std::string& versao = "1.00",
                                           const std::string& params = {}) {
  auto a = std::make_unique<AmbienteGiap>();
  // The folder comes from nome, so two environments alive in one test need different names, or the
  // second would overwrite the first one's cidades.ini.
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, which flushes the file before the component is told to
    // use it. Binary mode keeps the written \r\n as it stands on Windows too, where text mode
    // would give \r\r\n.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeGiap << "]\r\nNome=Cotia\r\nUF=SP\r\nProvedor=" << provedor << "\r\nVersao=" << versao << "\r\n"
      << "ProRecepcionar=" << base << "/emitir_nfe\r\nProConsultarNFSeRps=" << base << "/consulta_nota\r\n"
      << "ProCancelarNFSe=" << base << "/cancelar_nota\r\n";
    // The key is left out altogether when there are no params, so the default case is a city
    // without the option rather than one with a blank value.
    if (!params.empty()) o << "Params=" << params << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local HTTPS service presents a certificate from the test authority, which no system store
  // knows, so that authority has to be named here for the connection to be accepted.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "SP";
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha above holds a reference, not the password itself; this function turns the reference into
  // the password. It captures its own copy, so it does not depend on certs after this function
  // returns.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;  // the company of the certificate that signs
  // The registration and the key below make up the authentication headers: "123" and "K1" give
  // "Authorization: 123-K1" and "postman-token: K1". A test that wants a refusal changes the key.
  cfg.Geral.Emitente.InscMun = "123";
  cfg.Geral.Emitente.WSChaveAutoriz = "K1";
  // Comes after the ini path is set, because the code chosen here has to match the section written
  // to that file; the section is what links the city to its provider, version and addresses.
  cfg.Geral.SetCodigoMunicipio(kCidadeGiap);
  return a;
}

// Fills the sample note the tests share. Several values are deliberately not in the form the
// document carries, so that writing them shows the conversion. Expected strings throughout the
// tests depend on these values, so a change here has to be followed there.
void preencherGiap(TNFSe& n, const std::string& numero) {
  n.IdentificacaoRps.Numero = numero;
  n.IdentificacaoRps.Serie = "A";
  // Both dates get the same moment, time included. The Giap document carries just the day,
  // 15/03/2024, while the 1.01 "CompNfse" carries 2024-03-15T10:05:07.
  n.DataEmissaoRps = n.DataEmissao = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123";
  // Punctuated on purpose: the writer has to reduce it to 11144477735, and its 11 digits make the
  // document type F.
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.Endereco.Endereco = "Rua Um";
  n.Tomador.Endereco.Numero = "10";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.xMunicipio = "Cotia";
  n.Tomador.Endereco.UF = "SP";
  n.Tomador.Endereco.CEP = "06700000";
  n.Tomador.Endereco.xPais = "Brasil";
  n.Tomador.Contato.Email = "t@x.com";
  // Copies the customer's address, so it has to stay after the lines that fill it; placed earlier
  // it would copy blank fields.
  n.Servico.Endereco = n.Tomador.Endereco;
  // Written as 107: the dot and the leading zero are both dropped.
  n.Servico.ItemListaServico = "01.07";
  // The semicolon stands for a line break: \r\n in the Giap document, backslash and n in 1.01. The
  // two spaces after it must survive, which shows that the text is not trimmed line by line.
  n.Servico.Discriminacao = "Suporte técnico;  mensal";
  n.Servico.Valores.ValorServicos = 1000;
  // A percentage. Giap writes it as 5.00, and 1.01 as the fraction 0.0500 unless the city's params
  // say otherwise.
  n.Servico.Valores.Aliquota = 5;
  n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
}

// Returns the document of one sample note. ajuste runs after the filling, so it can override any
// sample value. The alerts are dropped, so a test that needs them calls GerarXml itself.
std::string escreverGiap(AmbienteGiap& a, const std::function<void(TNFSe&)>& ajuste = {}) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherGiap(n.NFSe(), "00045");
  if (ajuste) ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  // Empties the list so that repeated calls on one environment do not pile up notes. The reference
  // n is invalid from here on; the returned text is a separate string.
  a.c().NotasFiscais.Clear();
  return xml;
}

// Flattens the errors to one "code text" line each, in their order. No errors gives an empty
// string, so comparing the whole result also checks that nothing extra was reported.
std::string errosGiap(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseGiap, CityReachesTheClassOfItsProviderAndVersion) {
  struct Caso {
    const char* provedor;
    const char* versao;
    // Left blank where the provider has no class for that version.
    const char* classe;
  } casos[] = {{"Giap", "1.00", "TZAZiNFSeProviderGiap"},
               {"Giap", "1.01", "TZAZiNFSeProviderGiap101"},
               {"Giap", "1.02", ""},
               {"Intertec", "1.00", "TZAZiNFSeProviderIntertec"}};
  int i = 0;
  for (const Caso& c : casos) {
    // No request is made in this test, so the address has no service behind it; the counter gives
    // each case its own folder.
    auto a = ambienteGiap("giap-fabrica-" + std::to_string(i++), "https://127.0.0.1:1/ws/nfe", c.provedor, c.versao);
    IZAZiNFSeXProvider* p = a->c().Provider();
    // An unknown version must give no provider at all: Giap 1.02 may not fall back to the class of
    // 1.00 or 1.01.
    if (!*c.classe) {
      EXPECT_EQ(p, nullptr) << c.versao;
      continue;
    }
    ASSERT_NE(p, nullptr) << c.provedor;
    EXPECT_EQ(p->NomeClasse(), c.classe);
  }
}

TEST(NfseGiapEscrita, DocumentValuesAndRateForms) {
  auto a = ambienteGiap("giap-escrita", "https://127.0.0.1:1/ws/nfe");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  preencherGiap(n.NFSe(), "00045");
  std::string xml, al;
  a->c().Provider()->GerarXml(n.NFSe(), xml, al);
  // Writing also sets the note's ID, from the number exactly as given plus the series: "00045" and
  // "A". The numeroRps element, in contrast, loses the zeros and becomes 45.
  EXPECT_EQ(n.NFSe().InfID.ID, "00045A");
  // The fragments are searched for separately, so elements between them are not checked. A
  // carriage return may be written as a character reference; it is turned back first so the
  // description can be compared with a plain \r\n.
  for (const char* esperado :
       {"<notaFiscal><dadosPrestador><dataEmissao>15/03/2024</dataEmissao><im>123</im><numeroRps>45</numeroRps>",
        "<documento>11144477735</documento>", "<tipoDoc>F</tipoDoc>", "<issRetido>0</issRetido>",
        "<item><aliquota>5.00</aliquota><codigo>107</codigo><descricao>Suporte técnico\r\n  mensal</descricao>"
        "<valor>1000.00</valor></item>"})
    EXPECT_NE(core::replaceAll(xml, "&#13;", "\r").find(esperado), std::string::npos) << esperado << "\n" << xml;
  auto b = ambienteGiap("giap-escrita4", "https://127.0.0.1:1/ws/nfe", "Giap", "1.00", "Aliquota4Casas:");
  EXPECT_NE(escreverGiap(*b).find("<aliquota>5.0000</aliquota>"), std::string::npos);
  // Fourteen digits make the customer a company, type J, against F for the 11 digits of the
  // sample.
  EXPECT_NE(escreverGiap(*b, [](TNFSe& f) { f.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181"; })
                .find("<tipoDoc>J</tipoDoc>"),
            std::string::npos);
  // Written again after emission: the note's number, code and link, a long link whole
  // with its length alert.
  TNotaFiscal& emitida = a->c().NotasFiscais.New();
  preencherGiap(emitida.NFSe(), "00045");
  emitida.NFSe().Numero = "301";
  emitida.NFSe().CodigoVerificacao = "CV301";
  emitida.NFSe().Link = "https://nfe.teste/ver?n=301";
  // Both strings are cleared so that nothing left from the first writing can satisfy the checks
  // below, above all the one on the alerts.
  xml.clear();
  al.clear();
  a->c().Provider()->GerarXml(emitida.NFSe(), xml, al);
  EXPECT_NE(xml.find("<numeroNota>301</numeroNota><codigoVerificacao>CV301</codigoVerificacao>"
                     "<link>https://nfe.teste/ver?n=301</link></dadosPrestador>"),
            std::string::npos)
      << xml;
  EXPECT_NE(al.find("link"), std::string::npos) << al;
  EXPECT_NE(al.find("Tamanho maior que o máximo permitido"), std::string::npos) << al;
}

TEST(NfseGiapLeitura, TotalsAreComputedFromTheDocument) {
  auto a = ambienteGiap("giap-leitura", "https://127.0.0.1:1/ws/nfe");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // Traced: ISS is 2.5% of the full 1000, so 25, not the 21.25 that the reduced base would give.
  // Base and net value are both 1000 − 100 − 50 = 850; the withheld ISS is not taken off the net
  // value. The note's total subtracts just the discount: 1000 − 50 = 950.
  n.SetXmlNfse("<notaFiscal><dadosPrestador><dataEmissao>15/01/2024</dataEmissao><numeroNota>301</numeroNota>"
               "<numeroRps>45</numeroRps></dadosPrestador><detalheServico><deducaoMaterial>100.00</deducaoMaterial>"
               "<descontoIncondicional>50.00</descontoIncondicional><issRetido>1</issRetido><item>"
               "<aliquota>2.5</aliquota><codigo>107</codigo><valor>1000.00</valor></item></detalheServico>"
               "</notaFiscal>");
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.Numero, "301");
  // A note that was read is identified by its own number, 301, and not by its RPS number 45.
  EXPECT_EQ(d.InfID.ID, "301");
  EXPECT_EQ(d.DataEmissao, core::DateTime::fromCivil(2024, 1, 15));
  // The document has no element for the period, so it takes the emission date.
  EXPECT_EQ(d.Competencia, core::DateTime::fromCivil(2024, 1, 15));
  EXPECT_EQ(d.Servico.ItemListaServico, "107");
  EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIss, 25);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorLiquidoNfse, 850);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.BaseCalculo, 850);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorTotalNotaFiscal, 950);

  // Cents stay cents: 0,30 − 0,10 − 0,10 is 0,10 exactly, not a binary remainder.
  TNotaFiscal& c = a->c().NotasFiscais.New();
  // This document has no dataEmissao and no issRetido, and the reader accepts it all the same.
  c.SetXmlNfse("<notaFiscal><dadosPrestador><numeroNota>302</numeroNota></dadosPrestador><detalheServico>"
               "<deducaoMaterial>0.10</deducaoMaterial><descontoIncondicional>0.10</descontoIncondicional><item>"
               "<aliquota>3</aliquota><codigo>107</codigo><valor>0.30</valor></item></detalheServico></notaFiscal>");
  const TValores& v = c.NFSe().Servico.Valores;
  // EXPECT_EQ compares the doubles exactly, on purpose: plain binary subtraction gives
  // 0.09999999999999998 here, which EXPECT_DOUBLE_EQ might let through.
  EXPECT_EQ(v.ValorLiquidoNfse, 0.1);
  EXPECT_EQ(v.BaseCalculo, 0.1);
  EXPECT_EQ(v.ValorTotalNotaFiscal, 0.2);
  // 3% of 0.30 is 0.009: the tax is neither rounded to cents nor computed on the reduced base,
  // which would give 0.003.
  EXPECT_EQ(v.ValorIss, 0.009);

  // A word where the date belongs refuses the document naming the element; the note
  // keeps what it had.
  try {
    n.SetXmlNfse("<notaFiscal><dadosPrestador><dataEmissao>ontem</dataEmissao><numeroNota>303</numeroNota>"
                 "</dadosPrestador></notaFiscal>");
    // Reached when the reader did not throw. ADD_FAILURE records the failure and goes on, so the
    // check on the number below still runs.
    ADD_FAILURE() << "aceito";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("dataEmissao: \"ontem\""), std::string::npos) << e.what();
  }
  // The refused document carried 303, so a 301 here shows that reading does not change the note
  // before the whole document has been accepted.
  EXPECT_EQ(n.NFSe().Numero, "301");
  // So does a group given twice: two providers' data, or two items of a document that
  // carries one, are neither's.
  const std::pair<const char*, const char*> dobrados[] = {
      {"<notaFiscal><dadosPrestador><numeroNota>304</numeroNota></dadosPrestador><dadosPrestador>"
       "<numeroNota>305</numeroNota></dadosPrestador></notaFiscal>",
       "O grupo dadosPrestador de notaFiscal aparece mais de uma vez"},
      {"<notaFiscal><dadosPrestador><numeroNota>306</numeroNota></dadosPrestador><detalheServico><item><valor>10.00"
       "</valor></item><item><valor>90.00</valor></item></detalheServico></notaFiscal>",
       "O grupo item de detalheServico aparece mais de uma vez"},
  };
  // Runs on the same note as before. The refused documents use 304 to 306, so any number other
  // than 301 tells which of them leaked into it.
  for (const auto& [xml, erro] : dobrados) {
    SCOPED_TRACE(erro);
    try {
      n.SetXmlNfse(xml);
      ADD_FAILURE() << "aceito";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(erro), std::string::npos) << e.what();
    }
    EXPECT_EQ(n.NFSe().Numero, "301");
  }
}

// Covers the path of an answer without the network: TratarRetornoGiap turns the raw body into
// something that parses as XML, and ProcessarMensagemErros reads the errors from it. With status
// 200 the text in messages is not an error, as the first case shows.
TEST(NfseGiapMensagens, StatusMessagesAndPlainText) {
  struct Caso {
    const char* resposta;
    const char* erros;  // the errors, "code text" a line
  } casos[] = {
      {"<r><notaFiscal><statusEmissao>200</statusEmissao><messages>ok</messages></notaFiscal></r>", ""},
      {"<r><notaFiscal><statusEmissao>400</statusEmissao><messages>Campo X</messages></notaFiscal></r>",
       "400 Campo X\n"},
      // A refusal without a message is still a refusal.
      {"<r><notaFiscal><statusEmissao>500</statusEmissao><messages></messages></notaFiscal></r>",
       "500 O webservice recusou o pedido sem mensagem.\n"},
      {"<r><notaFiscal><statusEmissao>401</statusEmissao><messages>M</messages></notaFiscal></r>", "401 M\n"},
  };
  for (const Caso& c : casos) {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(TZAZiNFSeXWebserviceGiap::TratarRetornoGiap(c.resposta));
    // A fresh response for each case, since errors left from the previous one would show up in the
    // comparison.
    TNFSeEmiteResponse r;
    TZAZiNFSeProviderGiap::ProcessarMensagemErros(d.root(), r);
    EXPECT_EQ(errosGiap(r), c.erros) << c.resposta;
  }
  // A text without markup is one error with code 0, its characters kept.
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(TZAZiNFSeXWebserviceGiap::TratarRetornoGiap("Erro A & B <c"));
  TNFSeEmiteResponse r;
  TZAZiNFSeProviderGiap::ProcessarMensagemErros(d.root(), r);
  // The bare & and < are not valid XML text, so TratarRetornoGiap has to escape them while
  // wrapping; otherwise the parse above would fail instead of giving the text back.
  EXPECT_EQ(errosGiap(r), "0 Erro A & B <c\n");
  auto h = TZAZiNFSeXWebserviceGiap::Cabecalhos("123", "K1");
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0], (std::pair<std::string, std::string>{"Authorization", "123-K1"}));
  EXPECT_EQ(h[1], (std::pair<std::string, std::string>{"postman-token", "K1"}));
}

// Follows one note through its life, and the order matters: the steps after the emission use its
// number 301 and code CV301, and the second query depends on the cancellation before it.
TEST(NfseGiap, EmissionQueryAndCancellationAgainstTheLocalService) {
  // Declared before the environment, so it is destroyed after it and outlives the component that
  // talks to it.
  ServicoGiap servico;
  auto a = ambienteGiap("giap-servicos", servico.base());
  TZAZiNFSeX& c = a->c();
  preencherGiap(c.NotasFiscais.New().NFSe(), "00045");
  c.Emitir("7", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  // An ASSERT, because the rest of the test has no issued note to work on if this fails.
  ASSERT_TRUE(e.Sucesso) << errosGiap(e) << e.ArquivoRetorno;
  EXPECT_EQ(servico.alvos().at(0), "POST /ws/nfe/emitir_nfe");
  EXPECT_EQ(e.NumeroNota, "301");
  // The & in the link comes back as a single character, with the XML escaping undone.
  EXPECT_EQ(e.Link, "https://nfe.teste/ver?n=301&c=CV301");
  const TNotaFiscal& n = c.NotasFiscais[0];
  EXPECT_EQ(n.NFSe().Numero, "301");
  EXPECT_EQ(n.NFSe().CodigoVerificacao, "CV301");
  // The NFS-e kept is the one the service returned.
  EXPECT_NE(n.XmlNfse.find("<statusEmissao>200</statusEmissao>"), std::string::npos) << n.XmlNfse;
  // A PFX is configured, but no client certificate may be presented to this service; the
  // credentials travel in the headers.
  EXPECT_EQ(servico.certificadosRecebidos(), 0);

  // The same batch number a second time is refused by the service with 802.
  c.Emitir("7", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosGiap(c.WebService.Emite).find("802 Lote 7"), std::string::npos) << errosGiap(c.WebService.Emite);

  // q is the component's own response object: the query takes its input from it and puts the
  // result in it. That is why it is cleared and given its code again before each query.
  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  q.Clear();
  c.Provider()->ConsultaNFSeporRps();
  // Without a verification code the query ends in X117.
  EXPECT_NE(errosGiap(q).find("X117"), std::string::npos);
  q.Clear();
  q.CodigoVerificacao = "CV301";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_TRUE(q.Sucesso) << errosGiap(q);
  EXPECT_EQ(q.DescSituacao, "Nota Autorizada");
  EXPECT_EQ(q.NumeroNota, "301");
  EXPECT_EQ(q.Data, core::DateTime::fromCivil(2024, 3, 15));

  TInfCancelamento inf;
  inf.NumeroNFSe = "301";
  inf.CodCancelamento = "2";
  inf.MotCancelamento = "Erro";
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosGiap(c.WebService.CancelaNFSe);
  // Cancelled already: refused.
  c.CancelarNFSe(inf);
  // rfind with position 0 works as a starts-with test: the first error must have code 805,
  // whatever its text says.
  EXPECT_EQ(errosGiap(c.WebService.CancelaNFSe).rfind("805 ", 0), 0u) << errosGiap(c.WebService.CancelaNFSe);

  q.Clear();
  q.CodigoVerificacao = "CV301";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(q.DescSituacao, "Nota Cancelada");
  // Day and month are both valid as a month, so a swap would go through as 3 May and be caught
  // here.
  EXPECT_EQ(q.Cancelamento.DataHora, core::DateTime::fromCivil(2024, 3, 5));

  // From here the service answers with bare text instead of XML, and the whole path has to give
  // one error with code 0, as in the message test.
  servico.textoPuro = "Servico indisponivel";
  q.Clear();
  q.CodigoVerificacao = "CV301";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosGiap(q), "0 Servico indisponivel\n");
}

TEST(NfseGiap, IntertecIssuesAndRefusedCredentialsGiveOneError401) {
  ServicoGiap servico;
  auto a = ambienteGiap("intertec-401", servico.base(), "Intertec");
  TZAZiNFSeX& c = a->c();
  ASSERT_NE(c.Provider(), nullptr);
  preencherGiap(c.NotasFiscais.New().NFSe(), "45");
  c.Emitir("8", TmodoEnvio::meAutomatico, false);
  EXPECT_TRUE(c.WebService.Emite.Sucesso) << errosGiap(c.WebService.Emite);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "301");

  // The provider already exists at this point, so the new key takes effect only if the headers are
  // built from the configuration at the time of sending.
  c.Configuracoes.Geral.Emitente.WSChaveAutoriz = "ERRADA";
  c.NotasFiscais.Clear();
  preencherGiap(c.NotasFiscais.New().NFSe(), "46");
  c.Emitir("9", TmodoEnvio::meAutomatico, false);
  // Compares the whole text, so the refusal may not be reported a second time by another step.
  EXPECT_EQ(errosGiap(c.WebService.Emite), "401 Credenciais invalidas\n");
}

TEST(NfseGiap101, SignedAbrasfBatchRatesAndAttributeMessages) {
  ServicoGiap servico;
  servico.autoridade = orvane::testdfe::testCertificates().caPem;
  auto a = ambienteGiap("giap101-lote", servico.base(), "Giap", "1.01");
  TZAZiNFSeX& c = a->c();
  ASSERT_NE(c.Provider(), nullptr);
  preencherGiap(c.NotasFiscais.New().NFSe(), "45");
  // Replaces the sample description after the filling; its semicolon is what becomes the line
  // break checked below.
  c.NotasFiscais[0].NFSe().Servico.Discriminacao = "linha 1;linha 2";
  c.Emitir("21", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosGiap(e) << "\n" << e.ArquivoEnvio;
  EXPECT_EQ(e.ArquivoEnvio.rfind("<ns3:EnviarLoteRpsEnvio", 0), 0u) << e.ArquivoEnvio;
  EXPECT_NE(e.ArquivoEnvio.find("<Signature"), std::string::npos);
  // Line breaks are the two characters backslash and n.
  EXPECT_NE(e.ArquivoEnvio.find("linha 1\\nlinha 2"), std::string::npos) << e.ArquivoEnvio;
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "301");
  // The request is an ABRASF batch, but the answer is still read in the Giap layout, and that is
  // the XML the note keeps.
  EXPECT_NE(c.NotasFiscais[0].XmlNfse.find("<numeroNota>301</numeroNota>"), std::string::npos);

  // The rate is divided by 100, unless the city says otherwise.
  struct Caso {
    const char* params;
    double aliquota;
    const char* esperado;
  } casos[] = {{"", 5, "0.0500"}, {"", 0.05, "0.0500"}, {"NaoDividir100:", 5, "5.0000"}, {"NaoDividir100:", 0.05, "5.0000"}};
  int i = 0;
  // Both ways of giving the rate end in the same output. Dividing: 5 becomes 5 / 100 = 0.0500, and
  // 0.05 is taken as already divided. With NaoDividir100: 5 stays 5.0000, and 0.05 is multiplied
  // back to 5.0000.
  for (const Caso& k : casos) {
    auto b = ambienteGiap("giap101-aliq-" + std::to_string(i++), servico.base(), "Giap", "1.01", k.params);
    TNotaFiscal& n = b->c().NotasFiscais.New();
    preencherGiap(n.NFSe(), "45");
    n.NFSe().Servico.Valores.Aliquota = k.aliquota;
    std::string xml, al;
    b->c().Provider()->GerarXml(n.NFSe(), xml, al);
    // The search starts after any namespace prefix, and the closing < pins the last decimal, so
    // 0.05000 would not match.
    EXPECT_NE(xml.find(std::string("Aliquota>") + k.esperado + "<"), std::string::npos) << k.params << "\n" << xml;
  }

  // A note that holds an NFS-e is written as its "CompNfse"; the RPS date is the note's
  // when the RPS has none.
  {
    // Reuses the note issued above, because the text expected below needs its number 301 and code
    // CV301.
    TNotaFiscal& n = c.NotasFiscais[0];
    n.NFSe().tpXML = TtpXML::txmlNFSe;
    // A default DateTime counts as no date, so the time 10:05:07 expected below has to come from
    // DataEmissao.
    n.NFSe().DataEmissaoRps = core::DateTime();
    std::string xml, al;
    c.Provider()->GerarXml(n.NFSe(), xml, al);
    EXPECT_EQ(xml.rfind("<ns4:CompNfse><ns4:Nfse><ns4:InfNfse><ns4:Numero>301</ns4:Numero>"
                        "<ns4:CodigoVerificacao>CV301</ns4:CodigoVerificacao>", 0), 0u) << xml;
    EXPECT_NE(xml.find("<ns4:DataEmissaoRps>2024-03-15T10:05:07</ns4:DataEmissaoRps>"), std::string::npos) << xml;
  }

  // Status 400 with messages coded in attributes: one error each; with a text, one.
  struct Resposta {
    const char* xml;
    const char* erros;
  } respostas[] = {
      {"<r><notaFiscal><statusEmissao>400</statusEmissao><messages code=\"E1\" message=\"M1\"/>"
       "<messages code=\"E2\" message=\"M2\"/></notaFiscal></r>",
       "E1 M1\nE2 M2\n"},
      {"<r><notaFiscal><statusEmissao>400</statusEmissao><messages>Texto</messages></notaFiscal></r>", "400 Texto\n"},
  };
  for (const Resposta& k : respostas) {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(k.xml);
    TNFSeEmiteResponse r;
    // The final argument is true for these 1.01 answers, whose messages may keep code and text in
    // attributes; the Giap 1.00 calls in the last test pass false.
    TRespostasGiap::ProcessarMensagemErros(d.root(), r, true);
    EXPECT_EQ(errosGiap(r), k.erros) << k.xml;
  }
}

// The city checks each "notaFiscal" against the layout's schema and issues an RPS once.
TEST(NfseGiap, ForgedAndRepeatedDocumentsAreRefused) {
  ServicoGiap servico;
  auto a = ambienteGiap("giap-forjadas", servico.base());
  TZAZiNFSeX& c = a->c();
  preencherGiap(c.NotasFiscais.New().NFSe(), "55");
  c.Emitir("8", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosGiap(c.WebService.Emite);
  // A copy of the accepted request, which stays usable while further requests reach the service.
  const orvane::nettest::ReceivedRequest envio = servico.pedidos().at(0);
  namespace mk = orvane::testkit::municipal;
  // Each forged body starts from a request that was just accepted, so the one altered detail is
  // what gets it refused. The refusal comes with HTTP status 200 and is told apart by the body,
  // not by the status.
  mk::conferirForjados(servico.origem(), envio,
                       {{"fora do schema", mk::trocar(envio.body, "<tipoDoc>F</tipoDoc>", "<tipoDoc>X</tipoDoc>"), 200,
                         "<statusEmissao>400</statusEmissao><messages>Documento fora do leiaute: schema:"},
                        {"corpo vazio", "", 200, "<messages>XML mal formado</messages>"}});
  c.NotasFiscais.Clear();
  preencherGiap(c.NotasFiscais.New().NFSe(), "55");
  // A new batch number with the same RPS, so the refusal must be 801 for the RPS and not 802 for
  // the batch.
  c.Emitir("9", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosGiap(c.WebService.Emite).find("801 Rps 55 ja emitido"), std::string::npos) << errosGiap(c.WebService.Emite);
}

// An emission answer is looked at whole before any note takes a number: a second note
// without its number, or refused, refuses the answer and the first note keeps its RPS.
// A query whose answer says neither "Sim", "Cancelada" nor "Nao" is refused, never read
// as a note not found.
TEST(NfseGiap, DamagedAnswersAreRefusedWholeNamingTheirPlace) {
  // Nothing is sent: the answers are placed directly in ArquivoRetorno and handed to
  // TRespostasGiap.
  auto a = ambienteGiap("giap-danificadas", "https://127.0.0.1:1/ws");
  TZAZiNFSeX& c = a->c();
  preencherGiap(c.NotasFiscais.New().NFSe(), "45");
  preencherGiap(c.NotasFiscais.New().NFSe(), "46");
  // A correct first note that matches RPS 45, so whatever refuses the answer has to come from the
  // second one.
  const std::string primeira =
      "<notaFiscal><numeroNota>301</numeroNota><codigoVerificacao>CV301</codigoVerificacao><statusEmissao>200"
      "</statusEmissao><numeroRps>45</numeroRps></notaFiscal>";
  const struct {
    const char* segunda;
    const char* motivo;
  } lotes[] = {
      {"<notaFiscal><codigoVerificacao>CV302</codigoVerificacao><statusEmissao>200</statusEmissao>"
       "<numeroRps>46</numeroRps></notaFiscal>",
       "A NFS-e 2 da resposta não tem o elemento numeroNota"},
      {"<notaFiscal><numeroNota>302</numeroNota><statusEmissao>400</statusEmissao><numeroRps>46</numeroRps>"
       "</notaFiscal>",
       "A NFS-e 2 da resposta tem o statusEmissao 400"},
      // A status or number given twice is neither of the two.
      {"<notaFiscal><numeroNota>302</numeroNota><statusEmissao>200</statusEmissao><statusEmissao>400"
       "</statusEmissao><numeroRps>46</numeroRps></notaFiscal>",
       "A tag statusEmissao de notaFiscal aparece 2 vezes"},
      {"<notaFiscal><numeroNota>302</numeroNota><numeroNota>303</numeroNota><statusEmissao>200</statusEmissao>"
       "<numeroRps>46</numeroRps></notaFiscal>",
       "A tag numeroNota de notaFiscal aparece 2 vezes"},
      {"<notaFiscal><numeroNota>302</numeroNota><codigoVerificacao>CV302</codigoVerificacao><codigoVerificacao>CV303"
       "</codigoVerificacao><statusEmissao>200</statusEmissao><numeroRps>46</numeroRps></notaFiscal>",
       "A tag codigoVerificacao de notaFiscal aparece 2 vezes"},
      {"<notaFiscal><numeroNota>302</numeroNota><statusEmissao>200</statusEmissao><numeroRps>46</numeroRps>"
       "<dadosPrestador><dataEmissao>ontem</dataEmissao></dadosPrestador></notaFiscal>",
       "dataEmissao: \"ontem\""},
  };
  for (const auto& k : lotes) {
    SCOPED_TRACE(k.motivo);
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = "<nfeResposta>" + primeira + k.segunda + "</nfeResposta>";
    // The cast to a reference throws std::bad_cast if the provider is of another family, rather
    // than going on with a null pointer.
    TRespostasGiap::Emissao(dynamic_cast<TZAZiNFSeXProvider&>(*c.Provider()), c, e, false);
    EXPECT_NE(errosGiap(e).find(k.motivo), std::string::npos) << errosGiap(e);
    // The loop relies on this too: all the cases share the same two notes, so a number taken in
    // one of them would spoil those after it.
    EXPECT_TRUE(c.NotasFiscais[0].NFSe().Numero.empty());
    EXPECT_TRUE(c.NotasFiscais[0].XmlNfse.empty());
    // The answer's notes may not be added to the list either.
    EXPECT_EQ(c.NotasFiscais.Count(), 2u);
  }

  // A blank erro marks an answer that must be accepted. "Nao" is such a case: a note not found is
  // a normal result, given in DescSituacao with no error. The cancelled case has its date with the
  // year first, unlike the day-first dates of this layout, and is refused naming the element.
  const struct {
    const char* resposta;
    const char* erro;
    const char* situacao;
  } consultas[] = {
      {"<consultaResposta><codVerificacao>CV1</codVerificacao><notaExiste>Talvez</notaExiste></consultaResposta>",
       "notaExiste da resposta tem o valor desconhecido \"Talvez\"", ""},
      {"<consultaResposta><codVerificacao>CV1</codVerificacao><numeroNota>1</numeroNota></consultaResposta>",
       "não tem o elemento notaExiste", ""},
      {"<consultaResposta><notaExiste>Cancelada</notaExiste><dataCancelamento>2024-03-05</dataCancelamento>"
       "</consultaResposta>",
       "dataCancelamento", ""},
      {"<consultaResposta><notaExiste>Nao</notaExiste></consultaResposta>", "", "Nota não Encontrada"},
  };
  for (const auto& k : consultas) {
    SCOPED_TRACE(k.resposta);
    TNFSeConsultaNFSeporRpsResponse q;
    q.ArquivoRetorno = k.resposta;
    TRespostasGiap::Consulta(q, false);
    if (*k.erro) {
      EXPECT_NE(errosGiap(q).find(k.erro), std::string::npos) << errosGiap(q);
      // Two of the refused answers do carry CV1, so this shows that nothing from a refused answer
      // is copied into the response.
      EXPECT_TRUE(q.CodigoVerificacao.empty());
    } else {
      EXPECT_EQ(errosGiap(q), "");
    }
    EXPECT_EQ(q.DescSituacao, k.situacao);
  }
}

}  // namespace

