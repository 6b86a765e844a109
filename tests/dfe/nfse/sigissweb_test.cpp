// SigISSWeb: the "notafiscal" writer and reader, the tributação codes, the messages of
// the city, and the provider against a local SigISSWeb service over HTTPS that checks
// the login body, the bearer text, the ISO-8859-1 RPS and the percent-encoded paths, and
// is sent no client certificate.
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/sigissweb/ler_xml.h"
#include "dfe/nfse/providers/sigissweb/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/sigissweb_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoSigISSWeb;

// Documents are written and read back as strings, the answer handlers are called directly through
// a derived struct, and the last two tests run login, send, query and cancellation against a local
// service. The login comes before any operation that needs the token, which the component then
// keeps and sends with later requests. The shared note filler sets amounts that differ from each
// other (1500, 100, 1425, 75), so an expected figure tells which field it was taken from. Amounts
// are compared exactly where cents are summed and with a tolerance elsewhere.
constexpr int kCidadeSw = 3503208;

// Holds the folder with the component so that the last checks can search everything that was saved
// there.
struct AmbienteSw {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component for one city in production. The table entry has a base address and no version
// or action, as the operations here differ by their path.
std::unique_ptr<AmbienteSw> ambienteSw(const std::string& nome, const std::string& base) {
  auto a = std::make_unique<AmbienteSw>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The block ends the stream's life, which flushes the table before the component is pointed at
    // it.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeSw << "]\r\nNome=Cidade SigISSWeb\r\nUF=SP\r\nProvedor=SigISSWeb\r\n"
      << "ProRecepcionar=" << base << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  // Saving is switched on in both settings, because the search for secrets means something only if
  // files are really written.
  cfg.Geral.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  // Configured so that "no certificate was sent" is a real result: the component has one it could
  // have presented.
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // The setting above holds a name, and this callback exchanges it for the password it owns a copy
  // of; unknown names yield an empty string.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  cfg.Geral.Emitente.WSUser = "111.444.777-35";
  // The ampersand and the quotation mark are deliberate: a login body built by plain concatenation
  // would be damaged by them.
  cfg.Geral.Emitente.WSSenha = "s&nha\"1";
  // Accents are kept, which lets the tests follow them through the ISO-8859-1 document and back.
  cfg.Geral.RetirarAcentos = false;
  cfg.Geral.SetCodigoMunicipio(kCidadeSw);
  return a;
}

// Fills a note whose amounts can be told apart: 5 % of 1500 is 75, and 1500 less 75 is the net
// value of 1425. The deduction of 100 is included in neither.
void preencherSw(TNFSe& n, const std::string& rps = "31") {
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "E";
  n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 5);
  // Four digits without the dot; the written document is expected to show 01.07.
  n.Servico.ItemListaServico = "0107";
  n.Servico.Discriminacao = "Manutenção de sistemas";
  n.Servico.CodigoPais = 1058;
  TValores& v = n.Servico.Valores;
  v.ValorServicos = v.BaseCalculo = 1500;
  v.ValorDeducoes = 100;
  v.ValorLiquidoNfse = 1425;
  v.Aliquota = 5;
  v.ValorIss = 75;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  n.Tomador.RazaoSocial = "Tomador São João";
}

// One line per error, code and description, without the correction. An empty result means there
// were no errors.
std::string errosSw(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Joins the bytes of every regular file below the folder into one string, so a secret can be
// looked for once instead of per file. The order of the files has no meaning.
std::string arquivosSw(const std::filesystem::path& pasta) {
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

TEST(NfseSigISSWeb, DocumentWritesTheTakerAndTheServiceValueAndReadsCents) {
  auto a = ambienteSw("sw-doc", "https://127.0.0.1:1/");
  ASSERT_NE(a->c().Provider(), nullptr) << "SigISSWeb not registered with the factory";
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderSigISSWeb");
  // The service value depends on the withholding code: with "S" it is 1500 less the deductions of
  // 100, so 1400, and with "N" or "F" the net value of 1425. A foreign tax number takes the place
  // of the CNPJ and sets the exterior flag.
  struct Caso {
    const char* nif;
    TnfseSituacaoTributaria retido;
    const char* exterior;
    const char* documento;
    const char* valorServico;
    const char* issRetido;
    TTipoPessoa lido;
  } casos[] = {
      {"", TnfseSituacaoTributaria::stNormal, "0", "11222333000181", "1425,00", "N", TTipoPessoa::tpPJdoMunicipio},
      {"NIF-PT-778", TnfseSituacaoTributaria::stRetencao, "1", "NIF-PT-778", "1400,00", "S", TTipoPessoa::tpPJforaPais},
      {"", TnfseSituacaoTributaria::stRetidoForaMunicipio, "0", "11222333000181", "1425,00", "F",
       TTipoPessoa::tpPJdoMunicipio},
  };
  for (const Caso& k : casos) {
    // The single note is rebuilt for each row, so no tax number or code of the previous one
    // remains.
    a->c().NotasFiscais.Clear();
    TNotaFiscal& n = a->c().NotasFiscais.New();
    preencherSw(n.NFSe());
    n.NFSe().Tomador.IdentificacaoTomador.Nif = k.nif;
    n.NFSe().Servico.Valores.IssRetido = k.retido;
    n.NFSe().Servico.Valores.ValorPis = 0;
    // GerarXML is called on the note here, while other tests call the provider's writer directly.
    const std::string xml = n.GerarXML();
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
    pd::XmlElement r = d.root();
    ASSERT_EQ(r.name(), "notafiscal") << xml;
    EXPECT_EQ(r.child("exterior_dest").text(), k.exterior);
    EXPECT_EQ(r.child("cnpj_cpf_destinatario").text(), k.documento);
    EXPECT_EQ(r.child("valor_servico").text(), k.valorServico) << k.issRetido;
    EXPECT_EQ(r.child("iss_retido").text(), k.issRetido);
    EXPECT_EQ(r.child("valor_nf").text(), "1500,00");
    EXPECT_EQ(r.child("bc_pis").text(), "0,00") << "no PIS, no base";
    EXPECT_EQ(r.child("data_emissao").text(), "05/03/2024");
    EXPECT_EQ(r.child("id_codigo_servico").text(), "01.07");
    // In the second row too, where the document written is the foreign number: the taker still
    // counts as a company.
    EXPECT_EQ(r.child("pessoa_destinatario").text(), "J");
    EXPECT_FALSE(r.child("cep_obra")) << "no construction street, no construction rows";
    // The RPS read back: the taker's kind from the exterior flag.
    TNFSe lido;
    TtpXML tipo;
    std::string tratado;
    ASSERT_TRUE(a->c().Provider()->LerXML(xml, lido, tipo, tratado));
    // Without a note number the document is taken for an RPS; the NFS-e below differs by having
    // one.
    EXPECT_EQ(tipo, TtpXML::txmlRPS);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.Tipo, k.lido);
    EXPECT_EQ(lido.Servico.Discriminacao, "Manutenção de sistemas");
  }
  // An NFS-e reads its amounts as cents.
  const std::string nfse =
      "<notafiscal><numero_nf>9</numero_nf><valor_nf>1.500,00</valor_nf><valor_iss>75,00</valor_iss>"
      "<aliq_iss>5,00</aliq_iss><iss_retido>S</iss_retido><valor_pis>9,75</valor_pis><cancelada>S</cancelada>"
      "<regime>S</regime><descricao>linha 1|linha 2</descricao><exterior_dest>0</exterior_dest>"
      "<cnpj_cpf_destinatario>11144477735</cnpj_cpf_destinatario></notafiscal>";
  TNFSe lido;
  TtpXML tipo;
  std::string tratado;
  ASSERT_TRUE(a->c().Provider()->LerXML(nfse, lido, tipo, tratado));
  EXPECT_EQ(tipo, TtpXML::txmlNFSe);
  const TValores& v = lido.Servico.Valores;
  EXPECT_DOUBLE_EQ(v.ValorServicos, 1500.00);
  // The answer has one ISS amount, and the "S" code is what makes it the withheld one as well.
  EXPECT_DOUBLE_EQ(v.ValorIssRetido, 75.00);
  // 1500 less the PIS of 9.75 and the ISS of 75 leaves 1415.25.
  EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 1500.00 - 9.75 - 75.00);
  EXPECT_DOUBLE_EQ(v.Aliquota, 5);
  // No tax base in the answer: the ISS of 75 at 5 % stands on the whole service value.
  EXPECT_DOUBLE_EQ(v.BaseCalculo, 1500.00);
  EXPECT_EQ(lido.SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(lido.OptanteSimplesNacional, TnfseSimNao::snSim);
  // Eleven digits and a cleared exterior flag make the taker a natural person.
  EXPECT_EQ(lido.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPF);
  EXPECT_EQ(lido.Servico.Discriminacao, "linha 1\r\nlinha 2");
  // The net value is summed in cents: exactly what the note states.
  TNFSe centavos;
  ASSERT_TRUE(a->c().Provider()->LerXML(
      "<notafiscal><numero_nf>10</numero_nf><valor_nf>100,00</valor_nf><valor_iss>0,35</valor_iss>"
      "<iss_retido>S</iss_retido><valor_pis>0,10</valor_pis><valor_cofins>0,10</valor_cofins>"
      "<valor_csll>0,10</valor_csll></notafiscal>",
      centavos, tipo, tratado));
  // 100 less 0.35 and three times 0.10 is 99.35. The comparison is exact, because three additions
  // of 0.1 as doubles give 0.30000000000000004 and a tolerance would hide that.
  EXPECT_EQ(centavos.Servico.Valores.ValorLiquidoNfse, 99.35);
  EXPECT_EQ(centavos.Servico.Valores.RetencoesFederais, 0.30);
  // A base the answer gives for its taxes is the note's; without any, the service value
  // less the deductions.
  for (const auto& [base, esperada] : {std::pair{"<bc_pis>0,00</bc_pis><bc_cofins>80,00</bc_cofins>", 80.0},
                                       {"<deducao>20,00</deducao>", 80.0}}) {
    TNFSe b;
    ASSERT_TRUE(a->c().Provider()->LerXML(
        std::string("<notafiscal><numero_nf>11</numero_nf><valor_nf>100,00</valor_nf>") + base + "</notafiscal>", b,
        tipo, tratado));
    // Both rows reach 80 by different ways: in the first a base of zero is passed over for the
    // next one that has a value, in the second 100 less the deduction of 20 is used.
    EXPECT_DOUBLE_EQ(b.Servico.Valores.BaseCalculo, esperada) << base;
  }
  // Amounts of the layout's shape only: their digits with two implied places would read
  // 1500 as 15,00.
  for (const auto& [texto, valor] : {std::pair{"", 0.0}, {"0,00", 0.0}, {"1.234,56", 1234.56}, {"1234.56", 1234.56},
                                     {"1,234.56", 1234.56}, {"-5,10", -5.10}, {"12.345.678,90", 12345678.90}})
    EXPECT_DOUBLE_EQ(TNFSeR_SigISSWeb::Centavos(texto, "valor_nf"), valor) << texto;
  // What is accepted above, apart from the empty text that gives 0, ends in a separator and two
  // digits. These do not, or misuse the grouping: "1.500" could be a thousand and a half or one
  // and a half, "1,234,56" uses the comma for both purposes and ",50" has no whole part.
  for (const char* texto : {"1500", "1500,5", "1.500", "15.00.00", "1.23,45", "12a,00", "1,234,56", ",50"})
    EXPECT_THROW(TNFSeR_SigISSWeb::Centavos(texto, "valor_nf"), std::exception) << texto;
  // The ISS-withheld code outside S, N, F and D refuses the note (and the RPS), naming it,
  // rather than reading a withheld ISS as not withheld.
  for (const char* numero : {"<numero_nf>12</numero_nf>", ""}) {
    // The trace tells the two kinds of document apart in a failure, since the loop varies nothing
    // but the presence of the number.
    SCOPED_TRACE(*numero ? "NFS-e" : "RPS");
    TNFSe x;
    // "Sim" is the trap: it begins with the valid code S but is not that code.
    const std::string xml =
        std::string("<notafiscal>") + numero + "<valor_nf>100,00</valor_nf><iss_retido>Sim</iss_retido></notafiscal>";
    try {
      a->c().Provider()->LerXML(xml, x, tipo, tratado);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("iss_retido"), std::string::npos) << e.what();
    }
  }
}

// The optional groups filled: construction work (its two foreign fields always empty,
// with their alerts), the intermediary and both IBS/CBS groups, in the layout's order and
// after the service's place; the RPS reads the work and the intermediary back.
TEST(NfseSigISSWeb, WorkIntermediaryAndIbsCbsGroupsWrittenInOrder) {
  auto a = ambienteSw("sw-grupos", "https://127.0.0.1:1/");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  TNFSe& d = n.NFSe();
  preencherSw(d);
  // The street is what opens the construction group; the first test left it empty and expects none
  // of these elements.
  d.ConstrucaoCivil.Endereco.Endereco = "Rua da Obra";
  d.ConstrucaoCivil.Endereco.CEP = "14800-000";
  d.ConstrucaoCivil.Endereco.CodigoPais = 1058;
  d.ConstrucaoCivil.CodigoObra = "CNO123";
  d.Intermediario.Identificacao.CpfCnpj = "11444777000161";
  d.Intermediario.RazaoSocial = "Intermediaria";
  d.Intermediario.Endereco.CodigoPais = 1058;
  d.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
  d.IBSCBS.dest.xNome = "Destinatario";
  d.IBSCBS.dest.CNPJCPF = "11144477735";
  // A code goes in and a name must come out, so the writer has to look the municipality up.
  d.IBSCBS.dest.ender.endNac.cMun = kCidadeSw;
  std::string alertas;
  std::string xml;
  a->c().Provider()->GerarXml(d, xml, alertas);
  pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(xml);
  pd::XmlElement r = doc.root();
  ASSERT_TRUE(r) << xml;
  std::vector<std::string> nomes;
  // Collects the names of the direct children in document order, which is all the order check
  // needs.
  for (pd::XmlElement e = r.firstChild(); e; e = e.nextSibling()) nomes.push_back(e.name());
  // A missing name gives the size of the list, one past the last valid position.
  auto pos = [&](const char* nome) {
    return static_cast<long>(std::find(nomes.begin(), nomes.end(), nome) - nomes.begin());
  };
  // Landmarks from each group and not the full list, enough to catch a group written in the wrong
  // place.
  const char* const ordem[] = {"uf_local_prest", "cep_obra", "cno_obra", "exterior_obra", "estado_regiao_exterior_obra",
                               "cnpj_cpf_intermediario", "pessoa_intermediario", "email_intermediario", "c_classtrib",
                               "consumo_pessoal", "pessoa_destinatario_cbsibs", "cidade_destinatario_cbsibs",
                               "email_destinatario_cbsibs"};
  // Compares neighbours, which puts the whole chain in order. The last name has no successor and
  // is covered by the check that it ends the document.
  for (std::size_t i = 0; i + 1 < std::size(ordem); ++i) {
    // Asserted first, because a missing element would get the largest position and pass the
    // comparison as "later".
    ASSERT_LT(pos(ordem[i]), static_cast<long>(nomes.size())) << ordem[i] << "\n" << xml;
    EXPECT_LT(pos(ordem[i]), pos(ordem[i + 1])) << ordem[i] << " before " << ordem[i + 1];
  }
  EXPECT_EQ(nomes.back(), "email_destinatario_cbsibs");
  EXPECT_EQ(r.child("exterior_obra").text(), "0");
  EXPECT_EQ(r.child("cidade_exterior_obra").text(), "");
  // The kind of person follows the length of the document number: the intermediary has fourteen
  // digits, while the addressee's eleven give "F" below.
  EXPECT_EQ(r.child("pessoa_intermediario").text(), "J");
  EXPECT_EQ(r.child("pessoa_destinatario_cbsibs").text(), "F");
  EXPECT_FALSE(r.child("cidade_destinatario_cbsibs").text().empty()) << "the municipality's name from its code";
  // The field is required by the layout but has nothing to hold, so the caller is told by an alert
  // that names it.
  EXPECT_NE(alertas.find("cidade_exterior_obra"), std::string::npos) << alertas;

  TNFSe lido;
  TtpXML tipo;
  std::string tratado;
  ASSERT_TRUE(a->c().Provider()->LerXML(xml, lido, tipo, tratado));
  EXPECT_EQ(lido.ConstrucaoCivil.Endereco.Endereco, "Rua da Obra");
  EXPECT_EQ(lido.ConstrucaoCivil.CodigoObra, "CNO123");
  EXPECT_EQ(lido.Intermediario.Identificacao.CpfCnpj, "11444777000161");
  EXPECT_EQ(lido.Intermediario.RazaoSocial, "Intermediaria");

  // Only the classification: the operation group without the addressee's.
  d.IBSCBS.dest.xNome.clear();
  // The addressee's document and city are still filled; clearing the name alone must be enough to
  // drop its group.
  a->c().Provider()->GerarXml(d, xml, alertas);
  pd::XmlDocument so = pd::XmlDocument::parseUntrusted(xml);
  EXPECT_TRUE(so.root().child("c_classtrib"));
  EXPECT_FALSE(so.root().child("razao_social_destinatario_cbsibs"));
}

TEST(NfseSigISSWeb, TributacaoCodesAndMessagesOfTheCity) {
  auto a = ambienteSw("sw-codigos", "https://127.0.0.1:1/");
  IZAZiNFSeXProvider& p = *a->c().Provider();
  // The conversion reports through this flag whether the code was known; the value it returns
  // cannot say so.
  bool ok = false;
  EXPECT_EQ(p.StrToTributacao(ok, "4"), TTributacao::ttTributavel);
  EXPECT_TRUE(ok);
  EXPECT_EQ(p.TributacaoToStr(TTributacao::ttTributavel), "4");
  EXPECT_EQ(p.TributacaoToStr(TTributacao::ttMEI), "9");
  EXPECT_EQ(p.TributacaoDescricao(TTributacao::ttExigibilidadeSusp), "3 - Exigibilidade Susp.Dec.J/Proc.A");
  // An unknown code still returns an enumerator, here the exempt one, so a caller that ignores the
  // flag would take it for a real exemption.
  EXPECT_EQ(p.StrToTributacao(ok, "0"), TTributacao::ttIsentaISS);
  EXPECT_FALSE(ok);
  // Only the exact success text is no error.
  const std::pair<const char*, std::size_t> mensagens[] = {{"Operação concluída com sucesso", 0},
                                                           {"operação concluída com sucesso", 1},
                                                           {"Operação concluída  com sucesso", 1},
                                                           {"RPS já convertido", 1}};
  for (const auto& [texto, erros] : mensagens) {
    // The code is 7 in every row, so the text alone decides. A lower-case first letter or a
    // doubled space already turns the success message into an error.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted("<a><erros><erro><codigo>7</codigo><descricao>" +
                                                        std::string(texto) + "</descricao></erro></erros></a>");
    TNFSeEmiteResponse r;
    ProcessarMensagensSigISSWeb(d.root(), r, "erro", "erros");
    EXPECT_EQ(r.Erros.Count(), erros) << texto;
  }
  // A plain-text answer becomes that one error.
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(EmbrulharTextoSigISSWeb("Token <inválido> & expirado"));
  TNFSeEmiteResponse r;
  ProcessarMensagensSigISSWeb(d.root(), r, "erro", "erros");
  ASSERT_EQ(r.Erros.Count(), 1u);
  // The text comes back unchanged although it holds a bracket and an ampersand, so wrapping it
  // must escape both before the parser sees them.
  EXPECT_EQ(r.Erros[0].Descricao, "Token <inválido> & expirado");
}

// The send answer read by the provider itself.
struct SigISSWebExposto : TZAZiNFSeProviderSigISSWeb {
  using TZAZiNFSeProviderSigISSWeb::TZAZiNFSeProviderSigISSWeb;
  using TZAZiNFSeProviderSigISSWeb::TratarRetornoConsultaNFSeporRps;
  using TZAZiNFSeProviderSigISSWeb::TratarRetornoEmitir;
  using TZAZiNFSeProviderSigISSWeb::TratarRetornoCancelaNFSe;
};

// A cancellation is done when the city confirms it, by its protocol or its success
// message; an answer with neither marks nothing cancelled.
TEST(NfseSigISSWeb, ACancellationAnswerThatConfirmsNothingIsNoSuccess) {
  auto a = ambienteSw("sw-canc-vazia", "https://127.0.0.1:1/");
  SigISSWebExposto p(a->c());
  // The exact success text, which confirms a cancellation just as a protocol does.
  const std::string ok = "<erros><erro><codigo>0</codigo><descricao>Operação concluída com sucesso</descricao></erro></erros>";
  // A status of 200 is not a confirmation by itself: the second row has it and fails, the fourth
  // succeeds because of its protocol.
  const struct {
    std::string resposta;
    const char* erros;
  } casos[] = {
      {"<retorno/>", "X204 Confirmação do Cancelamento não encontrada.\n"},
      {"<retorno><codigoStatus>200</codigoStatus></retorno>", "X204 Confirmação do Cancelamento não encontrada.\n"},
      {"<retorno>" + ok + "</retorno>", ""},
      {"<retorno><protocolo>PC1</protocolo><codigoStatus>200</codigoStatus></retorno>", ""},
  };
  for (const auto& k : casos) {
    TNFSeCancelaNFSeResponse r;
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoCancelaNFSe(r);
    EXPECT_EQ(errosSw(r), k.erros) << k.resposta;
    // Flag and errors must agree in every row: "Sim" exactly when no error is expected.
    EXPECT_EQ(r.RetCancelamento.Sucesso == "Sim", std::string(k.erros).empty()) << k.resposta;
  }
}

// A send or query answer without the note's number and without a message is no issued
// or found note, and stores none.
TEST(NfseSigISSWeb, ASendAnswerWithoutItsNoteIsNoSuccess) {
  auto a = ambienteSw("sw-sem-nota", "https://127.0.0.1:1/");
  SigISSWebExposto p(a->c());
  // The answer looks successful and even repeats the RPS number, but number and code of the note
  // are empty. Send and query handlers are both given this same text.
  const std::string retorno =
      "<retorno><codigo></codigo><numero_nf></numero_nf><rps>12</rps><erros><erro><codigo>0</codigo>"
      "<descricao>Operação concluída com sucesso</descricao></erro></erros></retorno>";
  TNFSeEmiteResponse r;
  r.ArquivoRetorno = retorno;
  p.TratarRetornoEmitir(r);
  EXPECT_EQ(errosSw(r), "X203 Não foi retornado nenhuma NFSe.\n");
  TNFSeConsultaNFSeporRpsResponse q;
  q.ArquivoRetorno = retorno;
  p.TratarRetornoConsultaNFSeporRps(q);
  EXPECT_EQ(errosSw(q), "X203 Não foi retornado nenhuma NFSe.\n");
  // One check for both handlers, as they work on the same component.
  EXPECT_EQ(a->c().NotasFiscais.Count(), 0u);
}

// A note number or protocol the answer gives twice is no answer: it is refused naming
// the element, and no note is issued, found or cancelled by its first copy.
TEST(NfseSigISSWeb, AValueGivenTwiceRefusesTheAnswer) {
  auto a = ambienteSw("sw-repetido", "https://127.0.0.1:1/");
  SigISSWebExposto p(a->c());
  // Runs the given handler and expects an exception that names the element. The response stays
  // with the caller, which can look at its fields afterwards.
  const auto recusada = [](auto&& tratar, const char* elemento) {
    try {
      tratar();
      ADD_FAILURE() << elemento << " given twice was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(elemento), std::string::npos) << e.what();
    }
  };
  TNFSeConsultaNFSeporRpsResponse q;
  q.ArquivoRetorno = "<retorno><codigo>AB</codigo><numero_nf>7</numero_nf><numero_nf>8</numero_nf><rps>12</rps></retorno>";
  recusada([&] { p.TratarRetornoConsultaNFSeporRps(q); }, "numero_nf");
  TNFSeCancelaNFSeResponse c;
  c.ArquivoRetorno = "<retorno><protocolo>PC1</protocolo><protocolo>PC2</protocolo></retorno>";
  recusada([&] { p.TratarRetornoCancelaNFSe(c); }, "protocolo");
  // The first protocol alone would have confirmed the cancellation, so the flag must not be set
  // before the repetition is found.
  EXPECT_NE(c.RetCancelamento.Sucesso, "Sim");
  EXPECT_EQ(a->c().NotasFiscais.Count(), 0u);
}

// Follows one RPS from a refused send through login, issue, query and cancellation to a second
// query. The steps build on each other: the service remembers the note, and the component keeps
// the token between calls.
TEST(NfseSigISSWeb, LoginSendQueryAndCancelAgainstTheCity) {
  ServicoSigISSWeb s;
  auto a = ambienteSw("sw-servicos", s.base());
  TZAZiNFSeX& c = a->c();
  // Without a token the city refuses the send; the refusal is read as its text.
  preencherSw(c.NotasFiscais.New().NFSe());
  // Sent before any login, so there is no token to attach yet.
  c.Emitir("1");
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  EXPECT_NE(errosSw(c.WebService.Emite).find("Token inválido"), std::string::npos) << errosSw(c.WebService.Emite);
  // The request did reach the service, with an empty authorization: the refusal is the city's and
  // not a check made beforehand.
  EXPECT_EQ(s.pedidos().back().authorization, "");

  // A failed login must leave the token empty, so that nothing later is sent with a useless one.
  c.Configuracoes.Geral.Emitente.WSSenha = "errada";
  c.GerarToken();
  EXPECT_TRUE(c.WebService.GerarToken.Token.empty());
  EXPECT_NE(errosSw(c.WebService.GerarToken).find("Login ou senha inválidos"), std::string::npos);
  c.Configuracoes.Geral.Emitente.WSSenha = s.senha;
  c.GerarToken();
  ASSERT_TRUE(c.WebService.GerarToken.Sucesso) << errosSw(c.WebService.GerarToken);
  // The stored token includes the scheme word, which is why the header is later compared with the
  // same text and must not gain a second "Bearer".
  EXPECT_EQ(c.WebService.GerarToken.Token, "Bearer " + s.token);

  s.ecomercialCru = true;  // a bare ampersand of the answer is read as text
  // The same RPS as in the refused send. It can be issued now because the refusal issued nothing.
  c.Emitir("1");
  s.ecomercialCru = false;
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosSw(e);
  EXPECT_EQ(e.NumeroNota, "701");
  EXPECT_EQ(e.CodigoVerificacao, "CV701");
  EXPECT_EQ(e.NumeroRps, "31");
  auto ped = s.pedidos();
  EXPECT_EQ(ped.back().authorization, "Bearer " + s.token) << "the login text goes unchanged";
  EXPECT_EQ(ped.back().target, "/sigissweb/rest/nfes");
  // In ISO-8859-1 the letter ã is the single byte E3; in UTF-8 it would be the two bytes C3 A3,
  // and this search would fail.
  EXPECT_NE(ped.back().body.find("S\xE3o Jo\xE3o"), std::string::npos) << "ISO-8859-1 as declared";
  // Goes over all requests up to here, the failed send and both logins included.
  for (const auto& p : ped) EXPECT_FALSE(p.certificado) << p.target;
  // The answer is merged into the note that was sent; a second entry would mean it had been added
  // as a new one.
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "701");
  // The name comes from the answer with its bare ampersand, since the RPS gave the provider just a
  // document number.
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Prestador.RazaoSocial, "Prestador & Cia");
  EXPECT_TRUE(c.NotasFiscais[0].Confirmada);

  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "31";
  q.SerieRps = "E";
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << errosSw(q);
  EXPECT_EQ(q.NumeroNota, "701");
  // Number and series of the RPS are parts of the path, and the query is a plain GET.
  EXPECT_EQ(s.pedidos().back().target, "/sigissweb/rest/nfes/pegaxml/31/serierps/E");
  EXPECT_EQ(s.pedidos().back().method, "GET");

  TInfCancelamento inf;
  inf.NumeroNFSe = "701";
  inf.SerieNFSe = "A";
  // The reason is still missing, which gives X110; the same request object is completed and sent
  // again below.
  c.CancelarNFSe(inf);
  EXPECT_NE(errosSw(c.WebService.CancelaNFSe).find("X110"), std::string::npos);
  inf.MotCancelamento = "nota em duplicidade";
  c.CancelarNFSe(inf);
  ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosSw(c.WebService.CancelaNFSe);
  EXPECT_EQ(c.WebService.CancelaNFSe.Protocolo, "PC701");
  EXPECT_EQ(c.WebService.CancelaNFSe.RetCancelamento.Situacao, "Cancelado") << "what the invoice's caller reads";
  // The reason travels in the path, so its spaces must be written as %20; the next check sees that
  // the service decodes them back to the original text.
  EXPECT_EQ(s.pedidos().back().target, "/sigissweb/rest/nfes/cancela/701/serie/A/motivo/nota%20em%20duplicidade");
  EXPECT_EQ(s.motivo(), "nota em duplicidade");

  // The query after the cancellation reads it.
  q.Clear();
  // The query is cleared and its number and series are set again, so the reason found below can
  // come only from the new answer.
  q.NumeroRps = "31";
  q.SerieRps = "E";
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << errosSw(q);
  EXPECT_EQ(q.Cancelamento.Motivo, "nota em duplicidade");

  // Two notes are refused before anything goes.
  const std::size_t antes = s.pedidos().size();
  c.NotasFiscais.Clear();
  preencherSw(c.NotasFiscais.New().NFSe(), "32");
  preencherSw(c.NotasFiscais.New().NFSe(), "33");
  c.Emitir("2");
  // The limit of one note per send is enforced by the provider, and the unchanged number of
  // requests proves that neither note left.
  EXPECT_NE(errosSw(c.WebService.Emite).find("X003"), std::string::npos) << errosSw(c.WebService.Emite);
  EXPECT_EQ(s.pedidos().size(), antes);

  // Neither the password nor the token is kept in clear.
  const std::string salvos = arquivosSw(a->pasta / "salvar");
  // Guards the two searches that follow: in an empty text they would succeed without having
  // checked anything.
  EXPECT_FALSE(salvos.empty());
  EXPECT_EQ(salvos.find(s.token), std::string::npos);
  // Searches for the part before the quotation mark, so the result does not depend on how that
  // mark is written in a saved body.
  EXPECT_EQ(salvos.find("s&nha"), std::string::npos);
}

// The city issues an RPS (series and number) once.
TEST(NfseSigISSWeb, TheSameRpsAgainIsRefused) {
  ServicoSigISSWeb s;
  auto a = ambienteSw("sw-repetido", s.base());
  TZAZiNFSeX& c = a->c();
  // The login comes first; without it the send would be refused for its token and never reach the
  // check on the RPS.
  c.GerarToken();
  ASSERT_TRUE(c.WebService.GerarToken.Sucesso) << errosSw(c.WebService.GerarToken);
  preencherSw(c.NotasFiscais.New().NFSe(), "41");
  c.Emitir("1");
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosSw(c.WebService.Emite);
  // The list is emptied and the note built anew, so nothing in the component marks it as issued
  // and the refusal has to come from the service's memory.
  c.NotasFiscais.Clear();
  preencherSw(c.NotasFiscais.New().NFSe(), "41");
  c.Emitir("2");
  // The message names the note that holds the RPS already, here the first one the service issued.
  EXPECT_NE(errosSw(c.WebService.Emite).find("RPS 41 já emitido na nota 701"), std::string::npos) << errosSw(c.WebService.Emite);
}

}  // namespace
