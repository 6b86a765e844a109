// The Aspec family: its RPS text, the answer forms of the municipal system and the
// emission against the local REST service over TLS, reached through the city table and
// the provider factory.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/aspec/gravar_json.h"
#include "dfe/nfse/providers/aspec/provider.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/municipal_rest_service.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;

namespace {

// Written both as the section name of cidades.ini and as the code given to SetCodigoMunicipio; the
// two must stay equal for the provider to be found through the table.
constexpr int kCidadeAspec = 9999101;
// The quote inside the token shows whether a writer escapes it: the RPS text must hold tok\"en.
// The part after the quote reads the same raw or escaped, so the search of the saved files looks
// for that part.
const char* const kToken = "tok\"en-RPS-7781";

// Members are destroyed in reverse order, so the component goes before the service whose address
// it was given. The component sits behind a pointer, so returning this struct by value does not
// move it.
struct MontagemAspec {
  std::unique_ptr<tk::MunicipalRestService> servico;
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// A component on the test Aspec city (production address only, as the family's
// municipalities have), with the test issuer's certificate loaded: the family must not
// present it.
MontagemAspec montarAspec(const std::string& nome, bool producao = true) {
  MontagemAspec m;
  // The service comes first because its address goes into the city table below. It gets the same
  // token that the issuer is given as WSChaveAcesso, so the two sides agree.
  m.servico = std::make_unique<tk::MunicipalRestService>(tk::MunicipalRestConfig{tk::FamiliaRest::Aspec, kToken});
  m.pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, and so flushes the table, before the component is pointed
    // at it.
    std::ofstream o(m.pasta / "cidades.ini", std::ios::binary);
    // Only the production address is written. With producao false there is none to use, which the
    // test of unsent emissions relies on.
    o << "[" << kCidadeAspec << "]\r\nNome=Cidade Aspec\r\nUF=MT\r\nProvedor=Aspec\r\nVersao=1.00\r\n"
      << "ProGerarNFSe=" << m.servico->url("/prefeitura/ws/nfse/emitir") << "\r\n";
  }
  m.comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = m.comp->Configuracoes;
  cfg.Arquivos.IniServicos = m.pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = m.pasta / "salvar";
  // Saving is switched on so that there are files in which to look for the token; that test fails
  // if the folder stays empty.
  cfg.Arquivos.Salvar = true;
  cfg.Geral.Salvar = true;
  std::filesystem::create_directories(cfg.Arquivos.PathSalvar);
  // The local server's certificate does not come from a public authority, so its own authority has
  // to be named for the TLS connection to be accepted.
  cfg.WebServices.CertificadosConfiaveis = tk::MunicipalRestService::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.Ambiente = producao ? orvane::dfe::TZAZiTipoAmbiente::taProducao
                                      : orvane::dfe::TZAZiTipoAmbiente::taHomologacao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds a reference, not the password. This function turns "ref.senha" into the password
  // and gives an empty text for another name; the password is captured by copy.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.WSChaveAcesso = kToken;
  // Called after the table's path and the environment are set, so that the city is looked up in
  // the test table.
  cfg.Geral.SetCodigoMunicipio(kCidadeAspec);
  return m;
}

// The RPS of the fixture: a punctuated CPF for the prestador, no taker identification,
// the place of service at the taker's seven-digit municipality, zero deductions.
TNotaFiscal& rpsAspec(TZAZiNFSeX& c, const std::string& numero = "15") {
  // The note belongs to the component's list. The reference returned at the end lets a test alter
  // the note before writing it, and must not be used after the list is cleared.
  TNotaFiscal& n = c.NotasFiscais.New();
  TNFSe& d = n.NFSe();
  d.IdentificacaoRps.Numero = numero;
  d.IdentificacaoRps.Serie = "A1";
  d.DataEmissaoRps = orvane::core::DateTime::fromCivil(2024, 3, 5, 10, 0, 0);
  d.DataEmissao = d.DataEmissaoRps;
  // Eleven digits once the punctuation is left out, so the key is cpfPessoaPrestador, while the
  // value goes out with its dots and hyphen.
  d.Prestador.IdentificacaoPrestador.CpfCnpj = "123.456.789-09";
  // The outer spaces must be gone in the text: both the name and the company name are expected as
  // "Cliente Ltda".
  d.Tomador.RazaoSocial = "  Cliente Ltda ";
  d.Tomador.NomeFantasia = "Cliente";
  d.Tomador.Endereco.CodigoMunicipio = "5103403";
  d.Tomador.Endereco.Bairro = "Centro";
  d.Tomador.Endereco.Endereco = "Rua A";
  d.Tomador.Endereco.Numero = "10";
  d.Tomador.Endereco.CodigoPais = 1058;
  d.Tomador.Contato.Telefone = "(65) 3322-1100";
  d.Tomador.Contato.Email = "c@x.com.br";
  // With llpTomador the place of service is the taker's municipality, 5103403; the test of the
  // identification keys covers llpPrestador.
  d.LogradouroLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpTomador;
  d.Servico.ItemListaServico = "01.05";
  d.Servico.Discriminacao = "Servico \"especial\" de teste";
  d.Servico.Valores.Aliquota = 2.5;
  d.Servico.Valores.ValorServicos = 100.5;
  d.Servico.Valores.BaseCalculo = 100.5;
  d.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  return n;
}

// Joins the bytes of the regular files under the folder and its subfolders, in no fixed order and
// with nothing between them. That is enough to search for a text, not to tell which file held it.
std::string lerArquivos(const std::filesystem::path& pasta) {
  std::string tudo;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta)) {
    // The recursive walk also yields the subfolders themselves, which cannot be read as files.
    if (!e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    tudo += s.str();
  }
  return tudo;
}

// One line per error, code then description, for the failure messages; empty when there are no
// errors.
std::string erros(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

}  // namespace

// Compares the whole text, so a key moved, added or dropped fails here. It also fixes the number
// forms: a zero amount is 0.0, while 1058 and the RPS number 15 are bare whole numbers. Empty
// fields are still written, as "".
TEST(NfseAspec, RpsIsOneCompactObjectInTheSystemsOrder) {
  MontagemAspec m = montarAspec("aspec-rps");
  // Stops the test here when there is no provider, since the next line dereferences it.
  ASSERT_NE(m.c().Provider(), nullptr) << "the Aspec class is not registered with the factory";
  EXPECT_EQ(m.c().Provider()->NomeClasse(), "TZAZiNFSeProviderAspec");
  TNotaFiscal& n = rpsAspec(m.c());
  EXPECT_EQ(n.GerarXML(),
            "[{\"cpfPessoaPrestador\":\"123.456.789-09\",\"cnpjPessoaTomador\":\"\","
            "\"nomePessoaTomador\":\"Cliente Ltda\",\"razaoSocialPessoaTomador\":\"Cliente Ltda\","
            "\"nomeFantasiaTomador\":\"Cliente\",\"bairroId\":\"5103403\",\"logradouroId\":\"5103403\","
            "\"bairroEnderecoTomador\":\"Centro\",\"logradouroEnderecoTomador\":\"Rua A\","
            "\"numeroEnderecoTomador\":\"10\",\"complementoEnderecoTomador\":\"\",\"inscricaoEstadualTomador\":\"\","
            "\"inscricaoMunicipalTomador\":\"\",\"dddFixoTomador\":\"65\",\"telefoneFixoTomador\":\"33221100\","
            "\"emailTomador\":\"c@x.com.br\",\"paisLocalPrestacaoServico\":{\"codigoBacen\":1058},"
            "\"localPrestacaoServico\":{\"codIBGE\":5103403},\"servico\":{\"codigo\":\"01.05\"},\"aliquota\":2.5,"
            "\"issRetidoPeloTomador\":\"NAO\",\"discriminacaoServico\":\"Servico \\\"especial\\\" de teste\","
            "\"valorTotal\":100.5,\"valorDeducoes\":0.0,\"descontoCondicionado\":0.0,\"descontoIncondicionado\":0.0,"
            "\"valorBaseCalculo\":100.5,\"cofins\":0.0,\"csll\":0.0,\"inss\":0.0,\"irrf\":0.0,\"pisPasep\":0.0,"
            "\"rpsDataEmissaoStr\":\"05/03/2024\",\"rpsSerie\":\"A1\",\"rpsNumero\":15,"
            "\"tokenRPS\":\"tok\\\"en-RPS-7781\"}]");
}

// The key follows the count of digits: eleven, as in 111.444.777-35, give the cpf key, while the
// ten of 1234567890 go under the cnpj key. The value keeps its punctuation. Of the two tax
// situations tried, stRetencao gives SIM and stSubstituicao gives NAO.
TEST(NfseAspec, IdentificationKeysAndWithholdingFollowTheDocument) {
  struct Caso {
    std::string prestador, tomador;
    TnfseSituacaoTributaria iss;
    TLogradouroLocalPrestacaoServico local;
    const char* esperado[3];
  } casos[] = {
      {"12345678000195", "111.444.777-35", TnfseSituacaoTributaria::stRetencao,
       TLogradouroLocalPrestacaoServico::llpPrestador,
       {"\"cnpjPessoaPrestador\":\"12345678000195\"", "\"cpfPessoaTomador\":\"111.444.777-35\"",
        "\"issRetidoPeloTomador\":\"SIM\""}},
      {"1234567890", "12.345.678/0001-95", TnfseSituacaoTributaria::stSubstituicao,
       TLogradouroLocalPrestacaoServico::llpPrestador,
       {"\"cnpjPessoaPrestador\":\"1234567890\"", "\"cnpjPessoaTomador\":\"12.345.678/0001-95\"",
        "\"issRetidoPeloTomador\":\"NAO\""}},
  };
  for (const Caso& k : casos) {
    // A new component for each case, so its list holds just the one note under test.
    MontagemAspec m = montarAspec("aspec-chaves");
    TNotaFiscal& n = rpsAspec(m.c());
    n.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = k.prestador;
    // Differs from the taker's 5103403, so the codIBGE found below tells which party's
    // municipality was taken.
    n.NFSe().Prestador.Endereco.CodigoMunicipio = "5108402";
    n.NFSe().Tomador.IdentificacaoTomador.CpfCnpj = k.tomador;
    n.NFSe().Servico.Valores.IssRetido = k.iss;
    n.NFSe().LogradouroLocalPrestacaoServico = k.local;
    const std::string t = n.GerarXML();
    // Searches for fragments only; the order of the keys is held by the test of the whole RPS
    // text.
    for (const char* e : k.esperado) EXPECT_NE(t.find(e), std::string::npos) << e << " in " << t;
    EXPECT_NE(t.find("\"codIBGE\":5108402"), std::string::npos) << "the prestador's municipality: " << t;
  }
}

// Worked case: "065 99876-5432" has twelve digits; the leading zero is dropped, 65 is the area
// code and the nine digits left are the number. Eight digits alone have no area code, and an empty
// text gives two empty parts.
TEST(NfseAspec, TelephoneSplitsWithoutSharedDigits) {
  struct Caso {
    const char *telefone, *ddd, *numero;
  } casos[] = {{"(65) 3322-1100", "65", "33221100"}, {"065 99876-5432", "65", "998765432"},
               {"3322-1100", "", "33221100"},         {"", "", ""}};
  for (const Caso& k : casos) {
    // Declared inside the loop so that a value left from the case before cannot pass for this
    // one's.
    std::string ddd, numero;
    TNFSeW_Aspec::DividirTelefone(k.telefone, ddd, numero);
    EXPECT_EQ(ddd, k.ddd) << k.telefone;
    EXPECT_EQ(numero, k.numero) << k.telefone;
  }
}

// The correction is built from Detail, DetailDev and then DetailError from last to first: "D", an
// empty part, "B" and "A" joined by carriage returns give "D\r\rB\rA". A code such as "ABCDE"
// leaves Codigo empty but still counts as an error. An object without Message, or a text that is
// not JSON, adds none and does not throw.
TEST(NfseAspec, MessageObjectBecomesOneError) {
  struct Caso {
    const char* json;
    std::size_t erros;
    const char *codigo, *descricao, *correcao;
  } casos[] = {
      {R"({"Message":{"Code":"ABCD-123","Message":"RPS recusado","MessageDev":"","Detail":"D","DetailDev":"",)"
       R"("DetailError":["A","B"]}})",
       1, "123", "RPS recusado", "D\r\rB\rA"},
      {R"({"Message":{"Code":"ABCDE","Message":"M","MessageDev":"dev"}})", 1, "", "M\rdev", ""},
      {R"({"numeroNFSe":"1"})", 0, "", "", ""},
      {"sem json", 0, "", "", ""},
  };
  for (const Caso& k : casos) {
    TNFSeEmiteResponse r;
    LerMensagemJson(k.json, r);
    ASSERT_EQ(r.Erros.Count(), k.erros) << k.json;
    // With no error expected there is no element 0 to look at.
    if (!k.erros) continue;
    EXPECT_EQ(r.Erros[0].Codigo, k.codigo) << k.json;
    EXPECT_EQ(r.Erros[0].Descricao, k.descricao) << k.json;
    EXPECT_EQ(r.Erros[0].Correcao, k.correcao) << k.json;
  }
  // A stray quote between the two closing braces is dropped, which makes the object readable
  // again.
  EXPECT_EQ(CorrigirFechoJson(R"({"a":{"b":"c"}"})"), R"({"a":{"b":"c"}})");
  // An XML declaration placed before the JSON would keep it from parsing, so it is cut off first.
  EXPECT_EQ(RetirarDeclaracaoXml(R"(<?xml version="1.0"?>{"a":1})"), R"({"a":1})");
}

// Makes the answer handler callable from a test, so a damaged text can be given to it without a
// service sending it.
struct AspecExposto : TZAZiNFSeProviderAspec {
  using TZAZiNFSeProviderAspec::TZAZiNFSeProviderAspec;
  using TZAZiNFSeProviderAspec::TratarRetornoEmitir;
};

// Damaged answers are never an issued NFS-e: a truncated or deeply nested object, a list
// that does not read (its whole text is the error), a list whose "msg" came encoded twice.
TEST(NfseAspec, DamagedAnswersAreNoSuccess) {
  MontagemAspec m = montarAspec("aspec-danificadas");
  // A second provider on the same component, apart from the one the factory made; it handles
  // answers here and sends nothing.
  AspecExposto p(m.c());
  // The brackets are balanced, so the depth of 5000 arrays is all that can make this answer
  // unreadable.
  const std::string fundo = R"({"numeroNFSe":"1","x":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
  const struct {
    std::string resposta;
    // Null means that the answer may be refused either way, by an exception or by an error in the
    // list.
    const char* descricao;  // of the one error, when the answer read
  } casos[] = {
      {R"({"numeroNFSe":"1","codigoVerificacao":"CV)", nullptr},
      {fundo, nullptr},
      {R"([{"msg":"Token inv\u00c3\u00a1lido"}])", "Token inválido"},
      {R"([{"msg":"a"},{"msg":"b"}])", R"([{"msg":"a"},{"msg":"b"}])"},
      {R"([{"msg":"cortad)", R"([{"msg":"cortad)"},
      {R"({"Message":"texto","codigoVerificacao":"CV1"})", "Resposta sem a NFS-e autorizada."},
      // The note's number given twice is neither of the two.
      {R"({"numeroNFSe":"1","codigoVerificacao":"CV1","numeroNFSe":"2"})", nullptr},
      // A number or code that is no text nor whole number names no NFS-e.
      {R"({"numeroNFSe":{"n":1},"codigoVerificacao":"CV1"})", nullptr},
      {R"({"numeroNFSe":"1","codigoVerificacao":["CV1"]})", nullptr},
      {R"({"numeroNFSe":true,"codigoVerificacao":"CV1"})", nullptr},
  };
  for (const auto& k : casos) {
    TNFSeEmiteResponse r;
    // The handler takes the answer's text from ArquivoRetorno, where it has to be before the call.
    r.ArquivoRetorno = k.resposta;
    bool lida = true;
    try {
      p.TratarRetornoEmitir(r);
    } catch (const std::exception&) {
      // An exception is one accepted way of refusing, so it is noted rather than failing the test
      // at once.
      lida = false;
    }
    EXPECT_FALSE(r.Sucesso) << k.resposta.substr(0, 80);
    // Holds for every case, the thrown ones too: a number read before the damage was met must not
    // stay behind in the response.
    EXPECT_EQ(r.NumeroNota, "") << k.resposta.substr(0, 80);
    if (!k.descricao) {
      EXPECT_TRUE(!lida || r.Erros.Count() > 0) << k.resposta.substr(0, 80);
      continue;
    }
    ASSERT_TRUE(lida) << k.resposta;
    ASSERT_EQ(r.Erros.Count(), 1u) << k.resposta;
    EXPECT_EQ(r.Erros[0].Descricao, k.descricao) << k.resposta;
  }
}

// The answer forms split three ways: a note was issued, the city gave its own error, or the
// outcome is unknown. In the last group, X201 and X202, the correction tells the user to consult
// before sending again, since the RPS may have been taken.
TEST(NfseAspec, EmissionAgainstTheLocalServiceReadsEachAnswerForm) {
  struct Caso {
    tk::RespostaRest resposta;
    bool sucesso;
    // The error's code and correction are compared whole, but the description only has to contain
    // its text.
    const char *numero, *codigoErro, *descricaoErro, *correcaoErro;
  } casos[] = {
      {tk::RespostaRest::Autorizada, true, "1", "", "", ""},
      {tk::RespostaRest::AmbienteTeste, false, "", "X999", "AMBIENTE DE TESTE",
       "ENTRAR EM CONTATO COM A PREFEITURA PARA PEDIR A MUDANÇA PARA AMBIENTE EM PRODUÇÃO DO CNPJ DO EMISSOR"},
      {tk::RespostaRest::AmbienteTesteMinusculas, true, "1", "", "", ""},
      {tk::RespostaRest::Mensagem, false, "", "123", "RPS recusado", "Confira o tomador\r\rB\rA"},
      {tk::RespostaRest::Lista, false, "", "", "Token do RPS inválido.", ""},
      {tk::RespostaRest::FechoQuebrado, true, "1", "", "", ""},
      {tk::RespostaRest::Vazia, false, "", "X201", "WebService retornou um XML vazio.",
       "Consulte o lote ou o RPS antes de reenviar."},
      {tk::RespostaRest::NaoJson, false, "", "X201", "não é um texto JSON", "Consulte o RPS antes de reenviar."},
      {tk::RespostaRest::SemDadosNfse, false, "", "X202", "Resposta sem a NFS-e autorizada.",
       "Consulte o RPS antes de reenviar."},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(static_cast<int>(k.resposta));
    MontagemAspec m = montarAspec("aspec-emissao");
    // The answer has to be chosen before Emitir, which sends the request and reads the reply in
    // one call.
    m.servico->responder(k.resposta);
    rpsAspec(m.c());
    m.c().Emitir("1");
    const TNFSeEmiteResponse& r = m.c().WebService.Emite;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m.servico->recusas().empty()) << m.servico->recusas().front();
    const auto p = m.servico->pedidos();
    ASSERT_EQ(p.size(), 1u) << erros(r);
    EXPECT_EQ(p[0].method, "POST");
    EXPECT_EQ(p[0].target, "/prefeitura/ws/nfse/emitir");
    EXPECT_EQ(p[0].contentType, "application/json");
    // The token travels in the body, as tokenRPS, and not in a header.
    EXPECT_FALSE(p[0].comAuthorization);
    // The component was given a PFX file, so this shows that it is left out of the connection, not
    // that there was none to present.
    EXPECT_FALSE(p[0].comCertificado) << "the family connects without a client certificate";
    EXPECT_EQ(r.Sucesso, k.sucesso);
    EXPECT_EQ(r.NumeroNota, k.numero);
    if (k.sucesso) {
      EXPECT_EQ(r.CodigoVerificacao, "CV1");
      EXPECT_EQ(r.Erros.Count(), 0u);
      continue;
    }
    ASSERT_EQ(r.Erros.Count(), 1u);
    EXPECT_EQ(r.Erros[0].Codigo, k.codigoErro);
    EXPECT_NE(r.Erros[0].Descricao.find(k.descricaoErro), std::string::npos) << r.Erros[0].Descricao;
    EXPECT_EQ(r.Erros[0].Correcao, k.correcaoErro);
    // The test-environment answer also leaves its notice in DescSituacao, apart from the error.
    if (k.resposta == tk::RespostaRest::AmbienteTeste) {
      EXPECT_EQ(r.DescSituacao, "ATENÇÃO! AMBIENTE DE TESTE PARA VALIDAÇÃO DE INTEGRAÇÃO.");
    }
  }
}

// Without the check that the token left in the request's body, its absence from the files would
// prove nothing. The files must also exist, or the search would pass on an empty text.
TEST(NfseAspec, TokenNeverReachesTheSavedFiles) {
  MontagemAspec m = montarAspec("aspec-segredo");
  rpsAspec(m.c());
  m.c().Emitir("1");
  ASSERT_TRUE(m.c().WebService.Emite.Sucesso) << erros(m.c().WebService.Emite);
  ASSERT_NE(m.servico->pedidos().at(0).body.find("tok\\\"en-RPS-7781"), std::string::npos);
  const std::string salvos = lerArquivos(m.pasta / "salvar");
  EXPECT_FALSE(salvos.empty());
  EXPECT_EQ(salvos.find("en-RPS-7781"), std::string::npos);
}

// Three refusals that come before any request, each on a new component and service: no address for
// the environment, two RPS in a service that takes one, and a number that is not whole.
TEST(NfseAspec, NothingIsSentWithoutAnAddressOrWithTwoRps) {
  {
    MontagemAspec m = montarAspec("aspec-homologacao", false);
    rpsAspec(m.c());
    m.c().Emitir("1");
    const TNFSeEmiteResponse& r = m.c().WebService.Emite;
    EXPECT_FALSE(r.Sucesso);
    ASSERT_EQ(r.Erros.Count(), 1u);
    EXPECT_NE(r.Erros[0].Descricao.find(
                  "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."),
              std::string::npos)
        << r.Erros[0].Descricao;
    EXPECT_TRUE(m.servico->pedidos().empty());
  }
  {
    MontagemAspec m = montarAspec("aspec-dois");
    rpsAspec(m.c(), "15");
    rpsAspec(m.c(), "16");
    m.c().Emitir("1");
    const TNFSeEmiteResponse& r = m.c().WebService.Emite;
    EXPECT_FALSE(r.Sucesso);
    ASSERT_GE(r.Erros.Count(), 1u);
    EXPECT_EQ(r.Erros[0].Codigo, "X003");
    EXPECT_TRUE(m.servico->pedidos().empty());
  }
  {
    MontagemAspec m = montarAspec("aspec-numero");
    rpsAspec(m.c(), "15A");
    // The RPS number is written as a bare JSON number, so "15A" has no valid form; it ends in an
    // exception, not in an entry of the error list.
    EXPECT_THROW(m.c().Emitir("1"), orvane::dfe::EZAZiDFeException);
    EXPECT_TRUE(m.servico->pedidos().empty());
  }
}

// The same RPS sent again is refused: the service issues it once.
TEST(NfseAspec, TheSameRpsAgainIsRefused) {
  MontagemAspec m = montarAspec("aspec-repetido");
  m.c().NotasFiscais.Clear();
  rpsAspec(m.c());
  m.c().Emitir("1");
  ASSERT_TRUE(m.c().WebService.Emite.Sucesso) << erros(m.c().WebService.Emite);
  EXPECT_EQ(m.c().WebService.Emite.NumeroNota, "1");
  // Without clearing, the list would hold two notes and the emission would be refused with X003
  // before reaching the service.
  m.c().NotasFiscais.Clear();
  rpsAspec(m.c());
  m.c().Emitir("1");
  const TNFSeEmiteResponse& r = m.c().WebService.Emite;
  EXPECT_FALSE(r.Sucesso);
  ASSERT_EQ(r.Erros.Count(), 1u) << erros(r);
  EXPECT_EQ(r.Erros[0].Codigo, orvane::testkit::municipal::codigosDeTresDigitos().rpsRepetido) << erros(r);
  EXPECT_TRUE(r.NumeroNota.empty());
  // Two sends, one note kept: the refusal comes from the service and not from a check made before
  // sending.
  ASSERT_EQ(m.servico->notas().size(), 1u);
}
