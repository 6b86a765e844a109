// The eISS family: its note JSON, the token asked for with the access key, and the
// base64 batch posted with the bearer token, against the local REST service over TLS.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/eiss/gravar_json.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/municipal_rest_service.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
using ojson = nlohmann::ordered_json;

namespace {

// Used for the service, the ini section, the provider and the taker, so the standard note is one
// within its own city. The note's JSON holds it as a number, the token request as a string.
constexpr int kCidadeEISS = 9999102;
// The quotation mark has to be escaped in the token request's JSON. The search of the saved files
// uses only the part after it, so it would find the key escaped or not.
const char* const kChave = "ch\"ave-eISS-5531";

// Members are destroyed in reverse order, so the component goes before the service it talks to.
// The service sits behind a pointer and keeps its address when the whole object is moved.
struct MontagemEISS {
  std::unique_ptr<tk::MunicipalRestService> servico;
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Starts the service first, because its url has to be written into the ini, and gives both sides
// the same key, CNPJ and city.
MontagemEISS montarEISS(const std::string& nome) {
  const auto& certs = orvane::testdfe::testCertificates();
  MontagemEISS m;
  m.servico = std::make_unique<tk::MunicipalRestService>(
      tk::MunicipalRestConfig{tk::FamiliaRest::eISS, kChave, certs.issuerCnpj, std::to_string(kCidadeEISS)});
  m.pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the file before the component is pointed at it.
    std::ofstream o(m.pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeEISS << "]\r\nNome=Cidade eISS\r\nUF=SP\r\nProvedor=eISS\r\nVersao=1.00\r\n"
      << "ProRecepcionar=" << m.servico->url() << "\r\nProGerarToken=" << m.servico->url() << "\r\n";
  }
  m.comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = m.comp->Configuracoes;
  cfg.Arquivos.IniServicos = m.pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = m.pasta / "salvar";
  cfg.Arquivos.Salvar = true;
  cfg.Geral.Salvar = true;
  std::filesystem::create_directories(cfg.Arquivos.PathSalvar);
  cfg.WebServices.CertificadosConfiaveis = tk::MunicipalRestService::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  // The ini holds only the production addresses, one for the batch and one for the token, both on
  // the same server; the environment has to match them.
  cfg.WebServices.Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  // With a certificate configured, the later check that no request presented one shows that the
  // family leaves it out, not merely that there was none to send.
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds a reference, not the password itself. This callback resolves that single reference
  // and answers any other with an empty string; it keeps its own copy of the password.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.WSChaveAcesso = kChave;
  // Comes after the ini path, since the city's section there names the provider.
  cfg.Geral.SetCodigoMunicipio(kCidadeEISS);
  return m;
}

// Returns a reference into the component's list, valid until NotasFiscais is cleared. The number
// is the caller's because the service refuses a batch that repeats an imported RPS.
TNotaFiscal& rpsEISS(TZAZiNFSeX& c, const std::string& numero) {
  TNotaFiscal& n = c.NotasFiscais.New();
  TNFSe& d = n.NFSe();
  d.IdentificacaoRps.Numero = numero;
  d.IdentificacaoRps.Serie = "1";
  // The day and month differ, so a swap would show: month 7, year 2024 and due date 09/07/2024 are
  // expected from it.
  d.DataEmissao = orvane::core::DateTime::fromCivil(2024, 7, 9, 14, 30, 0);
  d.DataEmissaoRps = d.DataEmissao;
  d.Prestador.Endereco.CodigoMunicipio = std::to_string(kCidadeEISS);
  d.Tomador.RazaoSocial = "Associação São João";
  d.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  d.Tomador.Endereco.CodigoMunicipio = std::to_string(kCidadeEISS);
  d.Tomador.Endereco.CEP = "78000-100";
  d.Servico.ItemListaServico = "01.05";
  d.Servico.Tributacao = TTributacao::ttTributavel;
  d.Servico.Valores.ValorServicos = 250.75;
  return n;
}

// Joins the contents of every regular file under the folder, at any depth. The order of the files
// is not defined, so the result is fit only for searching a text, not for comparing.
std::string lerArquivosEISS(const std::filesystem::path& pasta) {
  std::string tudo;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta)) {
    if (!e.is_regular_file()) continue;
    std::ifstream f(e.path(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    tudo += s.str();
  }
  return tudo;
}

std::string errosEISS(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

}  // namespace

TEST(NfseEISS, NoteIsPlainAsciiWithTheImportMembers) {
  MontagemEISS m = montarEISS("eiss-nota");
  ASSERT_NE(m.c().Provider(), nullptr) << "the eISS class is not registered with the factory";
  EXPECT_EQ(m.c().Provider()->NomeClasse(), "TZAZiNFSeProvidereISS");
  // The taker's city decides fora: the same city is inside, an empty or different one outside. The
  // document's type follows the person's type and not the number, which is the same fourteen
  // digits in all three rows.
  struct Caso {
    std::string municipioTomador;
    TTipoPessoa tipo;
    int itens;
    bool fora;
    const char* tipoDocumento;
  } casos[] = {{std::to_string(kCidadeEISS), TTipoPessoa::tpPFNaoIdentificada, 0, false, "2"},
               {"", TTipoPessoa::tpPF, 2, true, "1"},
               {"3550308", TTipoPessoa::tpPJforaPais, 0, true, "3"}};
  for (const Caso& k : casos) {
    m.c().NotasFiscais.Clear();
    TNotaFiscal& n = rpsEISS(m.c(), "31");
    n.NFSe().Tomador.Endereco.CodigoMunicipio = k.municipioTomador;
    n.NFSe().Tomador.IdentificacaoTomador.Tipo = k.tipo;
    for (int i = 0; i < k.itens; ++i) {
      auto& it = n.NFSe().Servico.ItemServico.New();
      it.Descricao = "Item " + std::to_string(i + 1);
      it.Quantidade = 2;
      it.ValorUnitario = 10.5;
    }
    const std::string t = n.GerarXML();
    // The bytes are taken as unsigned; as signed characters, those above 127 would be negative and
    // pass the limit unseen.
    for (unsigned char c : t) ASSERT_LE(c, 126) << t;
    // The ordered variant keeps the members as they were written. The plain json type sorts its
    // keys, and the checks of the first and last member would then say nothing about the writer.
    const ojson o = ojson::parse(t);
    ASSERT_EQ(o.size(), 1u);
    const ojson& nf = o.at("NotaFiscal");
    EXPECT_EQ(nf.begin().key(), "MesPrestacao");
    EXPECT_EQ(nf["MesPrestacao"], 7);
    EXPECT_EQ(nf["AnoPrestacao"], 2024);
    EXPECT_EQ(nf["Vencimento"], "09/07/2024") << "the emission date";
    EXPECT_EQ(nf["CodigoIbgeMunicipioPrestacao"], kCidadeEISS);
    EXPECT_EQ(nf["ForaDoMunicipio"], k.fora);
    EXPECT_EQ(nf["Tributacao"], "T");
    EXPECT_EQ(nf["PercentualIbpt"], 0);
    EXPECT_EQ(nf["Valor"], 250.75);
    EXPECT_EQ(nf["ValorDeducao"], 0.0);
    EXPECT_EQ(nf["Correlacao"], "31");
    EXPECT_EQ(nf["Tomador"]["Nome"], "Associacao Sao Joao");
    EXPECT_EQ(nf["Tomador"]["Documento"]["Tipo"], k.tipoDocumento);
    EXPECT_EQ(nf["Tomador"]["Endereco"]["Cep"], 78000100) << "a CEP with a dash keeps its eight digits";
    ASSERT_EQ(nf["Itens"].size(), static_cast<std::size_t>(k.itens));
    if (k.itens) {
      EXPECT_EQ(nf["Itens"][1]["Descricao"], "Item 2");
      EXPECT_EQ(nf["Itens"][1]["ValorUnitario"], 10.5);
    }
    EXPECT_EQ(std::prev(nf.end()).key(), "Itens");
  }
  // A name kept in another code page (a lone Latin-1 byte) is written, never raised.
  m.c().NotasFiscais.Clear();
  TNotaFiscal& n = rpsEISS(m.c(), "32");
  // These single bytes are not valid UTF-8, which the JSON library by default refuses to write.
  // Only the plain letters around them are checked below, so what takes their place is left open.
  n.NFSe().Tomador.RazaoSocial = "Jos\xE9 Conce\xE7\xE3o";
  const std::string t = n.GerarXML();
  for (unsigned char c : t) ASSERT_LE(c, 126) << t;
  const std::string nome = ojson::parse(t).at("NotaFiscal").at("Tomador").at("Nome").get<std::string>();
  EXPECT_EQ(nome.substr(0, 3), "Jos") << nome;
  EXPECT_NE(nome.find("Conce"), std::string::npos) << nome;
}

// Every member in the import's order, each taxation code, and a line break or tab kept as
// the JSON writer escapes it (not blanked by the accent remover).
TEST(NfseEISS, MemberOrderTaxationCodesAndEscapedControls) {
  MontagemEISS m = montarEISS("eiss-ordem");
  TNotaFiscal& n = rpsEISS(m.c(), "33");
  n.NFSe().OutrasInformacoes = "linha 1\nlinha\t2";
  const ojson nf = ojson::parse(n.GerarXML()).at("NotaFiscal");
  // The keys are joined with a blank after each, so one comparison covers names, order and any
  // missing or extra member. The same is done for the taker and its address.
  std::string chaves;
  for (auto it = nf.begin(); it != nf.end(); ++it) chaves += it.key() + " ";
  EXPECT_EQ(chaves,
            "MesPrestacao AnoPrestacao CodigoServico CodigoIbgeMunicipioPrestacao Vencimento ForaDoMunicipio Valor "
            "ValorDeducao ValorDescontoCondicional ValorDescontoIncondicional ValorPis ValorCofins ValorIrrf ValorInss "
            "ValorCsll ValorOutrasRetencoes Aliquota Tributacao PercentualIbpt Observacoes PaisPrestacao CodigoArt "
            "MatriculaCei Correlacao Tomador TomadorPais Itens ");
  chaves.clear();
  for (auto it = nf["Tomador"].begin(); it != nf["Tomador"].end(); ++it) chaves += it.key() + " ";
  EXPECT_EQ(chaves, "Ccm Documento Nome RgIe Telefone Email Endereco ");
  chaves.clear();
  for (auto it = nf["Tomador"]["Endereco"].begin(); it != nf["Tomador"]["Endereco"].end(); ++it) chaves += it.key() + " ";
  EXPECT_EQ(chaves, "Logradouro Numero Complemento Bairro Cep Cidade Estado Pais ");
  EXPECT_EQ(nf["Observacoes"], "linha 1\nlinha\t2");

  using T = TTributacao;
  const std::pair<T, const char*> codigos[] = {{T::ttIsentaISS, "C"},    {T::ttNaoIncidencianoMunic, "E"},
                                               {T::ttImune, "F"},        {T::ttExigibilidadeSusp, "K"},
                                               {T::ttNaoTributavel, "N"}, {T::ttTributavel, "T"},
                                               {T::ttTributavelFixo, "G"}, {T::ttTributavelSN, "H"},
                                               {T::ttMEI, "M"}};
  // The same note is written again for each code, so GerarXML must take the current data every
  // time and not an earlier text.
  for (const auto& [valor, codigo] : codigos) {
    n.NFSe().Servico.Tributacao = valor;
    EXPECT_EQ(ojson::parse(n.GerarXML()).at("NotaFiscal").at("Tributacao"), codigo) << codigo;
  }
}

// A municipality code or CEP the import reads as a number is refused before anything is
// sent when it holds no number: written as 0 it would name no place.
TEST(NfseEISS, CodesThatAreNoNumberAreRefusedNamingTheMember) {
  // Where recusa is null the note must be written, and only then is cepEscrito compared. An empty
  // CEP is allowed and becomes 0, while an empty municipality is refused. Dots and dashes are
  // dropped from a CEP, as 78.000-100 gives 78000100, but letters refuse it. The code 99991O2
  // holds a capital letter O, not a zero.
  struct Caso {
    const char *municipio, *cep;
    const char* recusa;  // nullptr: written
    std::int64_t cepEscrito;
  } casos[] = {
      {"9999102", "78000-100", nullptr, 78000100},
      {"9999102", "", nullptr, 0},
      {"9999102", "78.000-100", nullptr, 78000100},
      {"", "78000-100", "CodigoIbgeMunicipioPrestacao", 0},
      {"99991O2", "78000-100", "CodigoIbgeMunicipioPrestacao", 0},
      {"3550308/SP", "78000-100", "CodigoIbgeMunicipioPrestacao", 0},
      {"9999102", "CEP 78000", "Cep", 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.municipio) + " / " + k.cep);
    // A new service for each row, so the requests counted below belong to that row alone.
    MontagemEISS m = montarEISS("eiss-codigos");
    TNotaFiscal& n = rpsEISS(m.c(), "61");
    n.NFSe().Prestador.Endereco.CodigoMunicipio = k.municipio;
    n.NFSe().Tomador.Endereco.CEP = k.cep;
    if (!k.recusa) {
      const ojson nf = ojson::parse(n.GerarXML()).at("NotaFiscal");
      EXPECT_EQ(nf["CodigoIbgeMunicipioPrestacao"], kCidadeEISS);
      EXPECT_EQ(nf["Tomador"]["Endereco"]["Cep"], k.cepEscrito);
      continue;
    }
    try {
      m.c().Emitir("5");
      ADD_FAILURE() << "written";
    } catch (const orvane::dfe::EZAZiDFeException& e) {
      EXPECT_NE(std::string(e.what()).find(k.recusa), std::string::npos) << e.what();
    }
    // A token request may already have gone out when the note is refused, and no request at all
    // passes too; only a posted batch fails here.
    for (const auto& p : m.servico->pedidos()) EXPECT_EQ(p.target, "/Api/Integracao/Token") << "no note is sent";
  }
}

// Follows three batches through one service: the first fetches the token, the second reuses it and
// the third is refused. The request and note counts build on each other, so the steps depend on
// their order.
TEST(NfseEISS, EmissionAsksForTheTokenThenPostsTheBatchWithIt) {
  MontagemEISS m = montarEISS("eiss-lote");
  TNotaFiscal& a = rpsEISS(m.c(), "41");
  TNotaFiscal& b = rpsEISS(m.c(), "42");
  m.c().Emitir("7");
  const TNFSeEmiteResponse& r = m.c().WebService.Emite;
  EXPECT_TRUE(r.Sucesso) << errosEISS(r);
  EXPECT_TRUE(m.servico->recusas().empty()) << m.servico->recusas().front();
  EXPECT_EQ(m.c().WebService.GerarToken.Token, tk::kTokenEISS) << "the trailing line break is dropped";
  const auto p = m.servico->pedidos();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].target, "/Api/Integracao/Token");
  EXPECT_EQ(p[0].body, "{\"AccessKey\":\"ch\\\"ave-eISS-5531\",\"Documento\":\"12345678000195\",\"CodigoCidade\":\"" +
                           std::to_string(kCidadeEISS) + "\"}");
  EXPECT_FALSE(p[0].comAuthorization);
  EXPECT_EQ(p[1].target, "/Api/Importacao/NotaFiscal/Prestador");
  EXPECT_EQ(p[1].authorization, std::string("Bearer ") + tk::kTokenEISS);
  EXPECT_EQ(p[1].accept, "*/*");
  EXPECT_EQ(p[1].connection, "keep-alive");
  EXPECT_EQ(p[1].body.find('{'), std::string::npos) << "the body is base64, not JSON";
  // The decoded body must be the two notes' own JSON, byte for byte, inside the Notas array. The
  // references a and b still hold here because the list is cleared only further down.
  EXPECT_EQ(p[1].corpoDecodificado, "{\"Notas\":[" + a.XmlRps + "," + b.XmlRps + "]}");
  for (const auto& x : p) EXPECT_FALSE(x.comCertificado) << "the family connects without a client certificate";

  // An empty message together with the count of imported notes is what a successful answer looks
  // like; a filled message makes it an error, as the refusals test shows.
  EXPECT_EQ(m.servico->ultimaResposta(), "{\"message\":\"\",\"importadas\":2}");
  EXPECT_EQ(m.servico->notas().size(), 2u);

  // The token held is reused: the next batch goes alone.
  m.c().NotasFiscais.Clear();
  rpsEISS(m.c(), "43");
  m.c().Emitir("8");
  EXPECT_TRUE(m.c().WebService.Emite.Sucesso) << errosEISS(m.c().WebService.Emite);
  // Two requests from the first batch and one from this: a second token request would make it
  // four.
  ASSERT_EQ(m.servico->pedidos().size(), 3u);
  EXPECT_EQ(m.servico->pedidos()[2].target, "/Api/Importacao/NotaFiscal/Prestador");

  // A batch holding an RPS already imported is refused whole.
  m.c().NotasFiscais.Clear();
  rpsEISS(m.c(), "44");
  // RPS 42 went in with the first batch, 44 is new. The service still holds three notes
  // afterwards, 41, 42 and 43, so the new one was not stored on its own.
  rpsEISS(m.c(), "42");
  m.c().Emitir("9");
  const TNFSeEmiteResponse& repetido = m.c().WebService.Emite;
  EXPECT_FALSE(repetido.Sucesso);
  ASSERT_EQ(repetido.Erros.Count(), 1u) << errosEISS(repetido);
  EXPECT_NE(repetido.Erros[0].Descricao.find(std::string(orvane::testkit::municipal::kTesteRpsRepetido) +
                                             " - RPS já informado"),
            std::string::npos)
      << repetido.Erros[0].Descricao;
  EXPECT_EQ(m.servico->notas().size(), 3u);

  const std::string salvos = lerArquivosEISS(m.pasta / "salvar");
  // Without any saved text the two searches below would succeed trivially, so there must be
  // something to search first.
  EXPECT_FALSE(salvos.empty());
  EXPECT_EQ(salvos.find("TOKEN-EISS-42"), std::string::npos) << "the bearer token is masked";
  EXPECT_EQ(salvos.find("ave-eISS-5531"), std::string::npos) << "the access key is masked";
}

TEST(NfseEISS, RefusalsOfTheTokenAndOfTheImport) {
  // The expected number of requests tells how far the emission went: 1 stops at the token, 2 means
  // that the batch was posted as well and the error comes from its answer.
  struct Caso {
    tk::RespostaRest resposta;
    std::size_t pedidos;
    const char *codigo, *descricao;
  } casos[] = {
      {tk::RespostaRest::TokenRecusado, 1, "X999", "Não foi possível obter o token de acesso"},
      {tk::RespostaRest::Mensagem, 2, "X999", "Nota 2: código de serviço inválido."},
      {tk::RespostaRest::Vazia, 2, "X201", "WebService retornou um XML vazio."},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(static_cast<int>(k.resposta));
    MontagemEISS m = montarEISS("eiss-recusa");
    m.servico->responder(k.resposta);
    rpsEISS(m.c(), "51");
    m.c().Emitir("9");
    const TNFSeEmiteResponse& r = m.c().WebService.Emite;
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(m.servico->pedidos().size(), k.pedidos) << "no batch without a token";
    ASSERT_EQ(r.Erros.Count(), 1u) << errosEISS(r);
    EXPECT_EQ(r.Erros[0].Codigo, k.codigo);
    EXPECT_NE(r.Erros[0].Descricao.find(k.descricao), std::string::npos) << r.Erros[0].Descricao;
    // Only requests that carry the header are looked at, since the token request has none. The
    // word Bearer with nothing after it would mean that an empty token was used.
    for (const auto& x : m.servico->pedidos())
      if (x.comAuthorization) {
        EXPECT_NE(x.authorization, "Bearer ") << "never a bare Bearer";
      }
  }
}
