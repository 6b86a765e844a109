// The EL family's own layout: the RPS written and read back, the NFS-e assembled from
// an RPS and an answer entry, the answer messages, and the session-bracketed send, the
// queries and the cancellation against a local EL service.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/el/gravar_xml.h"
#include "dfe/nfse/providers/el/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/el_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::testkit::ServicoEL;

// Vitória (ES), an EL city.
constexpr int kCidadeEL = 3205309;

// Owns the component and remembers its scratch folder. Notes, responses and the provider reached
// through c() live inside comp, so references to them end with this object. el() gives null when
// the city table selected another provider class, which is why the session test asserts it before
// use.
struct AmbienteEL {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
  TZAZiNFSeProviderEL* el() { return dynamic_cast<TZAZiNFSeProviderEL*>(comp->Provider()); }
};

// Builds a component around a city table of its own. The [EL] section carries the address and the
// numbered city section names EL as its provider, so versao picks the provider class and params
// reaches the layout as the city's Params row. No Params row is written when params is empty.
std::unique_ptr<AmbienteEL> ambienteEL(const std::string& nome, const std::string& url,
                                       const std::string& versao = "1.00", const std::string& params = {}) {
  auto a = std::make_unique<AmbienteEL>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The inner block closes the stream, so the table is flushed to disk before the component is
    // pointed at it. Binary mode keeps the \r\n pairs as written on every platform.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Both environments get the same address, so the choice of taHomologacao further down does not
    // change where a request goes.
    o << "[EL]\r\nVersao=" << versao << "\r\nHomRecepcionar=" << url << "\r\nProRecepcionar=" << url << "\r\n"
      << "[" << kCidadeEL << "]\r\nNome=Vitoria\r\nUF=ES\r\nProvedor=EL\r\nVersao=" << versao << "\r\n";
    if (!params.empty()) o << "Params=" << params << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service is reached over https under the test authority, so its root has to be
  // accepted here or the handshake would fail.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "ES";
  cfg.WebServices.Ambiente = orvane::dfe::TZAZiTipoAmbiente::taHomologacao;
  cfg.Geral.Emitente.CNPJ = "11.222.333/0001-81";
  cfg.Geral.Emitente.InscMun = "12.345";
  // The & is a character XML requires escaped, so the password must survive being written into the
  // opening request and read back. Tests that open a session give the service this same text.
  cfg.Geral.Emitente.WSSenha = "segredo&1";
  // Selecting the city comes after IniServicos is set, because the provider is resolved from that
  // table.
  cfg.Geral.SetCodigoMunicipio(kCidadeEL);
  return a;
}

// Fills a note with one item whose figures agree: 2 x 100 gives the service value 200, and 5% of
// that gives the ISS of 10. The totals are set by hand, so a test that changes the item leaves
// Valores as it was.
void preencherEL(TNFSe& n, const std::string& numero, const std::string& serie = "A") {
  n.IdentificacaoRps.Numero = numero;
  n.IdentificacaoRps.Serie = serie;
  n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 15, 10, 5, 7);
  n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
  n.OptanteSimplesNacional = TnfseSimNao::snSim;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  n.Prestador.RazaoSocial = "Prestadora EL";
  // The same city code goes to the provider, the taker and the service. The writer test relies on
  // that for LocalPrestacao, and blanks the service's code to get the other value.
  n.Prestador.Endereco.CodigoMunicipio = std::to_string(kCidadeEL);
  n.Prestador.Endereco.UF = "ES";
  n.Prestador.Contato.Email = "p@el.teste";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.Endereco.Endereco = "Rua Sete";
  n.Tomador.Endereco.CodigoMunicipio = std::to_string(kCidadeEL);
  n.Tomador.Endereco.UF = "ES";
  n.Tomador.Endereco.CEP = "29000-000";
  n.Servico.CodigoMunicipio = std::to_string(kCidadeEL);
  n.Servico.Valores.ValorServicos = 200;
  n.Servico.Valores.ValorIss = 10;
  n.Servico.Valores.ValorPis = 1.3;
  n.Servico.Valores.OutrasRetencoes = 4;
  n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  i.CodLCServ = "107";
  i.CodServ = "0107";
  i.Quantidade = 2;
  i.Unidade = "UN";
  i.Descricao = "Suporte";
  // A percentage here; the default layout writes it as the fraction 0.0500.
  i.Aliquota = 5;
  i.ValorUnitario = 100;
  i.ValorISS = 10;
}

// Generates the RPS of note 123, series A. ajuste runs after the standard filling and before the
// XML is made, so it can override any field. Alerts are copied out only when a target is given,
// and they replace its earlier content, which lets one string serve several calls.
std::string escreverEL(AmbienteEL& a, const std::function<void(TNFSe&)>& ajuste = {}, std::string* alertas = nullptr) {
  TNFSe n;
  preencherEL(n, "123");
  if (ajuste) ajuste(n);
  std::string xml, al;
  a.c().Provider()->GerarXml(n, xml, al);
  if (alertas) *alertas = al;
  return xml;
}

// Returns a marker that no element text in these tests equals when the element is missing. A
// comparison with "" therefore proves that the element was written and is empty, as with IssRetido
// below.
std::string textoEL(const std::string& xml, std::string_view nome) {
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
  pd::XmlElement e = d.root() ? d.root().find(nome) : pd::XmlElement();
  return e ? e.text() : std::string("<ausente>");
}

// One line per error, code first, without the correction. Besides labelling failures it is
// searched by assertions, and the check for a leading X204 depends on the code opening the line.
std::string errosEL(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

}  // namespace

// Only the version row differs between the two turns, so the class name shows that the version
// decides which provider the EL city gets.
TEST(NfseEL, CityReachesTheOwnLayoutAndKeepsItsOtherVariants) {
  for (const auto& [versao, classe] : {std::pair<const char*, const char*>{"1.00", "TZAZiNFSeProviderEL"},
                                       {"2.04", "TZAZiNFSeProviderEL204"}}) {
    auto a = ambienteEL(std::string("el-fabrica-") + versao, "https://127.0.0.1:1/x", versao);
    ASSERT_NE(a->c().Provider(), nullptr) << versao;
    EXPECT_EQ(a->c().Provider()->NomeClasse(), classe);
  }
}

TEST(NfseELEscrita, IdsRatesSizesAndOccurrences) {
  // With a one-character series the Id has 15 characters: the number takes 14, padded with zeros
  // on the left or cut to its last 14 digits. 9988776655443322 loses its leading 99, so numbers
  // that differ only before those 14 digits share an Id.
  EXPECT_EQ(TNFSeW_EL::IdRps("123", "A"), "00000000000123A");
  EXPECT_EQ(TNFSeW_EL::IdRps("9988776655443322", "7"), "887766554433227");

  struct Caso {
    const char* params;
    double aliquota;
    const char* escrito;
  };
  // The writer takes a rate as a percentage or as a fraction: 5 and 0.05 give the same text.
  // NaoDividir100 turns both into 5.0000 instead of 0.0500, and Aliquota2Casas only shortens the
  // decimals to two.
  const Caso casos[] = {{"", 5, "0.0500"},
                        {"", 0.05, "0.0500"},
                        {"NaoDividir100:", 5, "5.0000"},
                        {"NaoDividir100:", 0.05, "5.0000"},
                        {"Aliquota2Casas:", 0.05, "0.05"}};
  int k = 0;
  for (const Caso& c : casos) {
    // Params is read from the city table, so every case needs an environment of its own; the
    // counter keeps their folders apart.
    auto a = ambienteEL("el-aliquota-" + std::to_string(k++), "https://127.0.0.1:1/x", "1.00", c.params);
    const std::string xml = escreverEL(*a, [&](TNFSe& n) { n.Servico.ItemServico[0].Aliquota = c.aliquota; });
    EXPECT_EQ(textoEL(xml, "Aliquota"), c.escrito) << c.params << " " << c.aliquota;
  }

  auto a = ambienteEL("el-escrita", "https://127.0.0.1:1/x");
  std::string alertas;
  std::string xml = escreverEL(*a, {}, &alertas);
  EXPECT_EQ(textoEL(xml, "Id"), "00000000000123A");
  // "2" results from a service city equal to the provider's and the configured one; the blank city
  // further down gives "1".
  EXPECT_EQ(textoEL(xml, "LocalPrestacao"), "2");
  EXPECT_EQ(textoEL(xml, "DataEmissao"), "2024-03-15T10:05:07");
  // The indicator follows the document kind, 2 for the 14-digit CNPJ and 1 for the 11-digit CPF,
  // and the punctuation given in the note is gone.
  EXPECT_NE(xml.find("<CpfCnpj>11222333000181</CpfCnpj><IndicacaoCpfCnpj>2</IndicacaoCpfCnpj>"), std::string::npos);
  EXPECT_NE(xml.find("<CpfCnpj>11144477735</CpfCnpj><IndicacaoCpfCnpj>1</IndicacaoCpfCnpj>"), std::string::npos);
  // Quantities carry two decimals and amounts four.
  EXPECT_EQ(textoEL(xml, "Quantidade"), "2.00");
  EXPECT_EQ(textoEL(xml, "ValorServico"), "100.0000");
  EXPECT_EQ(textoEL(xml, "ValorOutrasRetencoes"), "4.0000");
  // Zero values of the "if set" rows are left out; no intermediary, no substituted RPS.
  EXPECT_EQ(xml.find("<ValorDeducoes>"), std::string::npos);
  EXPECT_EQ(xml.find("<ValorDesconto>"), std::string::npos);
  EXPECT_EQ(xml.find("IntermediarioServico"), std::string::npos);
  EXPECT_EQ(xml.find("RpsSubstituido"), std::string::npos);
  // A quantity that fits raises no alert, so the size alert expected in the next step comes from
  // the value 1000 alone.
  EXPECT_EQ(alertas.find("Quantidade"), std::string::npos) << alertas;

  // Quantity 1000 is written whole with the size alert; another city, an unknown regime.
  xml = escreverEL(*a, [](TNFSe& n) {
    // 1000 becomes "1000.00", longer than the field allows. The writer reports this and does not
    // cut the value, since a shortened quantity would be a different one.
    n.Servico.ItemServico[0].Quantidade = 1000;
    n.Servico.CodigoMunicipio = "";
    // This regime has no code in the layout. The element is still written, but empty, and the
    // alert tells the caller that a value is lacking.
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao;
    n.RpsSubstituido.Numero = "77";
    n.RpsSubstituido.Serie = "B";
  }, &alertas);
  EXPECT_EQ(textoEL(xml, "Quantidade"), "1000.00");
  EXPECT_NE(alertas.find("Tamanho maior que o máximo permitido"), std::string::npos) << alertas;
  EXPECT_EQ(textoEL(xml, "LocalPrestacao"), "1");
  // An empty text, not the missing-element marker: the tag must be there.
  EXPECT_EQ(textoEL(xml, "IssRetido"), "");
  EXPECT_NE(alertas.find("Nenhum valor informado"), std::string::npos) << alertas;
  // The replaced RPS is referred to by an Id made under the same rule as the note's own: 77 and B
  // give twelve zeros, 77 and B.
  EXPECT_NE(xml.find("<RpsSubstituido><Id>00000000000077B</Id></RpsSubstituido>"), std::string::npos) << xml;

  // 51 items: all written, one alert naming the maximum 50.
  xml = escreverEL(*a, [](TNFSe& n) {
    // Fifty copies join the item that the standard filling already made, giving 51, one above the
    // limit.
    for (int i = 0; i < 50; ++i) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
  }, &alertas);
  EXPECT_EQ(pd::XmlDocument::parseUntrusted(xml).root().child("Servicos").children("Servico").size(), 51u);
  EXPECT_NE(alertas.find("Máximo 50"), std::string::npos) << alertas;
}

TEST(NfseELLeitura, OwnRpsAndAssembledNfseReadBack) {
  auto a = ambienteEL("el-leitura", "https://127.0.0.1:1/x");
  // 1 x 2.125 is a tie between two cents, and 2.125 has an exact binary form, so the total checked
  // below depends on the rounding rule and not on floating-point noise. Four decimals in the XML
  // carry the price over whole.
  const std::string xml = escreverEL(*a, [](TNFSe& n) {
    n.Servico.ItemServico[0].Quantidade = 1;
    n.Servico.ItemServico[0].ValorUnitario = 2.125;
  });
  TNotaFiscal& nota = a->c().NotasFiscais.New();
  ASSERT_TRUE(nota.LerXML(xml));
  const TNFSe& d = nota.NFSe();
  // The reader tells an RPS from an issued NFS-e by the document itself; nothing in the call says
  // which one is coming.
  EXPECT_EQ(d.tpXML, TtpXML::txmlRPS);
  // An RPS has no verification code yet, so its Id stands in that field. After assembly the same
  // field holds the entry's idNota, COD9.
  EXPECT_EQ(d.CodigoVerificacao, "00000000000123A");
  EXPECT_EQ(d.IdentificacaoRps.Numero, "123");
  EXPECT_EQ(d.IdentificacaoRps.Serie, "A");
  EXPECT_EQ(d.SituacaoNfse, TStatusNFSe::snNormal);
  EXPECT_EQ(d.OptanteSimplesNacional, TnfseSimNao::snSim);
  EXPECT_EQ(d.Tomador.RazaoSocial, "Tomador da Silva");
  EXPECT_EQ(d.Tomador.Endereco.CEP, "29000000");
  ASSERT_EQ(d.Servico.ItemServico.Count(), 1u);
  // Half-up rounding would give 2.13 here.
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorTotal, 2.12);  // halves to the even cent
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 200);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.OutrasRetencoes, 4);  // the writer's element name
  // No deductions are set, so the base equals the service value of 200; of the federal
  // withholdings only PIS has a value, hence 1.3.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.BaseCalculo, 200);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.RetencoesFederais, 1.3);

  // The assembled NFS-e keeps the RPS's series; an entry's numbers go in.
  const std::string nfse = TZAZiNFSeProviderEL::MontarXmlNFSe(
      xml, "<nfeRpsNotaFiscal><idNota>COD9</idNota><numero>9</numero><rpsNumero>123</rpsNumero></nfeRpsNotaFiscal>");
  TNotaFiscal& n2 = a->c().NotasFiscais.New();
  ASSERT_TRUE(n2.LerXML(nfse)) << nfse;
  EXPECT_EQ(n2.NFSe().tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(n2.NFSe().Numero, "9");
  EXPECT_EQ(n2.NFSe().CodigoVerificacao, "COD9");
  EXPECT_EQ(n2.NFSe().IdentificacaoRps.Numero, "123");
  EXPECT_EQ(n2.NFSe().IdentificacaoRps.Serie, "A");
  EXPECT_DOUBLE_EQ(n2.NFSe().Servico.Valores.ValorServicos, 200);

  // A root without "Nfse" is read itself; "Servicos" without "Servico" is one item; an
  // empty nature is none, an unknown one raises.
  TNotaFiscal& n3 = a->c().NotasFiscais.New();
  // With no Servico inside, the fields sit directly under Servicos and form one item; its total is
  // worked out as 3 x 1.5 = 4.5.
  ASSERT_TRUE(n3.LerXML("<Nfse><Id>X1</Id><IdentificacaoNfse><Numero>5</Numero></IdentificacaoNfse>"
                        "<DadosPrestador><NaturezaOperacao></NaturezaOperacao></DadosPrestador>"
                        "<Servicos><CodigoServico116>107</CodigoServico116><Quantidade>3</Quantidade>"
                        "<ValorServico>1.5</ValorServico></Servicos></Nfse>"));
  EXPECT_EQ(n3.NFSe().Numero, "5");
  EXPECT_EQ(n3.NFSe().NaturezaOperacao, TnfseNaturezaOperacao::noNenhum);
  ASSERT_EQ(n3.NFSe().Servico.ItemServico.Count(), 1u);
  EXPECT_DOUBLE_EQ(n3.NFSe().Servico.ItemServico[0].ValorTotal, 4.5);
  TNotaFiscal& n4 = a->c().NotasFiscais.New();
  EXPECT_ANY_THROW(n4.LerXML("<Nfse><DadosPrestador><NaturezaOperacao>Z</NaturezaOperacao></DadosPrestador></Nfse>"));

  // The base and the withholdings are worked in money: 0,10 and 0,20 are 0,30, and 0,30
  // less 0,10 of deductions is 0,20, not 0.1999…
  TNotaFiscal& n5 = a->c().NotasFiscais.New();
  ASSERT_TRUE(n5.LerXML("<Nfse><Valores><ValorServicos>0.30</ValorServicos><ValorDeducoes>0.10</ValorDeducoes>"
                        "<ValorPis>0.10</ValorPis><ValorCofins>0.20</ValorCofins></Valores></Nfse>"));
  // Compared exactly and not with a tolerance of a few units. Plain doubles give 0.1 + 0.2 =
  // 0.30000000000000004 and 0.3 - 0.1 = 0.19999999999999998, and both would fail here.
  EXPECT_EQ(n5.NFSe().Servico.Valores.RetencoesFederais, 0.3);
  EXPECT_EQ(n5.NFSe().Servico.Valores.BaseCalculo, 0.2);
  // The note's total stays at the service value: neither the deduction nor the withholdings are
  // taken off.
  EXPECT_EQ(n5.NFSe().Servico.Valores.ValorTotalNotaFiscal, 0.3);

  // A service list longer than a note holds refuses the document naming the group,
  // whether its items are "Servico" elements or bare "Servicos" ones.
  std::string mil, milBare;
  // The comma joins two appends in one loop body, so both lists get 1000 entries.
  for (int i = 0; i < 1000; ++i) mil += "<Servico/>", milBare += "<Servicos/>";
  for (const auto& [x, grupo] : {std::pair<std::string, const char*>{"<Nfse><Servicos>" + mil + "</Servicos></Nfse>", "Servico"},
                                 {"<Nfse>" + milBare + "</Nfse>", "Servicos"}}) {
    try {
      a->c().NotasFiscais.New().LerXML(x);
      ADD_FAILURE() << grupo << " read";
    } catch (const std::exception& e) {
      // The trailing " de" closes the group name, so a message about Servicos cannot pass for one
      // about Servico.
      EXPECT_NE(std::string(e.what()).find(std::string("O grupo ") + grupo + " de"), std::string::npos) << e.what();
    }
  }

  // The writer's own RPS with one element damaged: a code outside its table, an amount or
  // a date that is none refuses the document naming the element, never read as a default.
  const struct {
    // The element name paired with the text that replaces its content. The amount has a letter O
    // between its digits, and the date is a 30 February, well formed but not a calendar day.
    const char *tag, *ruim;
  } ruins[] = {{"Status", "7"},         {"IssRetido", "9"},
               {"Tipo", "X"},           {"RegimeEspecialTributacao", "8"},
               {"OptanteSimplesNacional", "S"}, {"IncentivadorCultural", "3"},
               {"ValorServicos", "2O0.00"},     {"DataEmissao", "2026-02-30T10:00:00"}};
  for (const auto& k : ruins) {
    SCOPED_TRACE(k.tag);
    // A fresh copy in each turn keeps the damage to one element, so the name in the message can
    // only come from that one.
    std::string x = xml;
    // The closing bracket is part of the search, so a longer tag that merely begins with the same
    // letters is not hit.
    const std::string abre = std::string("<") + k.tag + ">";
    const std::size_t p = x.find(abre), f = x.find(std::string("</") + k.tag + ">");
    ASSERT_NE(p, std::string::npos) << x;
    // Replaces only the text between the two tags: it starts after the opening tag and runs up to
    // the closing one, leaving the document well formed.
    x.replace(p + abre.size(), f - p - abre.size(), k.ruim);
    try {
      a->c().NotasFiscais.New().LerXML(x);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(k.tag), std::string::npos) << e.what();
    }
  }
}

TEST(NfseELMensagens, MessageTextsSplitIntoCodeDescriptionAndCorrection) {
  struct Caso {
    const char* mensagem;
    const char* codigo;
    const char* descricao;
    const char* correcao;
  };
  // The separator is a hyphen with a space on both sides. Two parts fill code and description,
  // three add the correction, and text without a separator is all description. With four parts the
  // correction stays empty. A nested message is read in place of its parent, unless it is blank,
  // when the parent's own text counts.
  const Caso casos[] = {
      {"<mensagens>c - d - e</mensagens>", "c", "d", "e"},
      {"<mensagens>c - d</mensagens>", "c", "d", ""},
      {"<mensagens>sem separador</mensagens>", "", "sem separador", ""},
      {"<mensagens>a - b - c - d</mensagens>", "a", "b", ""},
      {"<mensagens><mensagens>E1 - interna</mensagens></mensagens>", "E1", "interna", ""},
      {"<mensagens>fora<mensagens> </mensagens></mensagens>", "", "fora", ""},
  };
  for (const Caso& c : casos) {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(std::string("<r><return>") + c.mensagem + "</return></r>");
    TNFSeWebserviceResponse r;
    TZAZiNFSeProviderEL::ProcessarMensagemErros(d.root(), r);
    // Exactly one error is required, so a nested message must not be reported once for the parent
    // and again for the child.
    ASSERT_EQ(r.Erros.Count(), 1u) << c.mensagem;
    EXPECT_EQ(r.Erros[0].Codigo, c.codigo) << c.mensagem;
    // Only the description is trimmed before comparing; code and correction must match as they
    // are.
    EXPECT_EQ(core::trimControl(r.Erros[0].Descricao), c.descricao) << c.mensagem;
    EXPECT_EQ(r.Erros[0].Correcao, c.correcao) << c.mensagem;
  }
}

TEST(NfseELServicos, SessionSendQueriesAndCancellation) {
  ServicoEL s;
  s.senha = "segredo&1";
  // Situation 3 is what ConsultarSituacao has to turn into "Lote Processado com Aviso" further
  // down.
  s.situacaoLote = "3";
  auto a = ambienteEL("el-servicos", s.url());
  TZAZiNFSeX& c = a->c();
  ASSERT_NE(a->el(), nullptr);
  TNotaFiscal& nota = c.NotasFiscais.New();
  preencherEL(nota.NFSe(), "123");
  // nota is used again after this second New(), so the test relies on the collection leaving
  // existing notes in place when it grows.
  TNotaFiscal& segunda = c.NotasFiscais.New();
  preencherEL(segunda.NFSe(), "124", "B");
  c.Emitir("15", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& r = c.WebService.Emite;
  ASSERT_TRUE(r.Sucesso) << errosEL(r) << ::testing::PrintToString(s.recusas());
  const std::vector<std::string> ops = s.operacoes();
  ASSERT_GE(ops.size(), 3u);
  // Only the first three operations are compared, because the automatic mode may go on to query
  // the batch. The batch must lie between the opening and the closing of the session.
  EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + 3),
            (std::vector<std::string>{"autenticarContribuinte", "EnviarLoteRpsEnvio", "finalizarSessao"}));
  EXPECT_EQ(r.Protocolo, "P1000");
  ASSERT_EQ(s.lotes().size(), 1u);
  // The batch number is padded to 13 digits and has no series, unlike the Id of an RPS.
  EXPECT_EQ(textoEL(s.lotes()[0], "Id"), "0000000000015");
  EXPECT_EQ(textoEL(s.lotes()[0], "InscricaoMunicipal"), "12345");
  EXPECT_EQ(textoEL(s.lotes()[0], "QuantidadeRps"), "2");
  // Taken now, after finalizarSessao, so that the end of the test can present the hash of a
  // session known to be closed.
  const std::string hashUsado = a->el()->Hash();
  // The password went in the opening only, and no saved copy holds it.
  int salvos = 0;
  // Searching for the part before the & finds the password whether a saved file holds it raw or
  // escaped.
  for (const auto& f : std::filesystem::recursive_directory_iterator(c.Configuracoes.Arquivos.PathSalvar)) {
    if (!f.is_regular_file()) continue;
    ++salvos;
    std::ifstream in(f.path(), std::ios::binary);
    const std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(conteudo.find("segredo"), std::string::npos) << f.path();
  }
  // Without this count the scan would also pass if nothing had been saved at all.
  EXPECT_GT(salvos, 0);

  c.ConsultarSituacao("P1000");
  EXPECT_EQ(c.WebService.ConsultaSituacao.DescSituacao, "Lote Processado com Aviso");

  // The batch query stores every NFS-e in the note of its RPS, with the note's series.
  c.ConsultarLoteRps("P1000");
  const TNFSeConsultaLoteRpsResponse& rl = c.WebService.ConsultaLoteRps;
  ASSERT_TRUE(rl.Sucesso) << errosEL(rl);
  ASSERT_EQ(rl.Resumos.Count(), 2u);
  // Answers are matched to notes by RPS: 702 belongs to 124 and 701 to 123, and both notes keep
  // their own series.
  EXPECT_EQ(segunda.NFSe().Numero, "702");
  EXPECT_EQ(segunda.NFSe().IdentificacaoRps.Serie, "B");
  EXPECT_EQ(nota.NFSe().Numero, "701");
  EXPECT_EQ(nota.NFSe().CodigoVerificacao, "COD701");
  EXPECT_EQ(nota.NFSe().IdentificacaoRps.Serie, "A");
  EXPECT_NE(nota.XmlNfse.find("<Numero>701</Numero>"), std::string::npos) << nota.XmlNfse;
  EXPECT_TRUE(std::filesystem::exists(nota.NomeArq)) << nota.NomeArq;

  // Request and answer share this object: NumeroRps is set on it before the provider is called,
  // and the number found comes back in NumeroNota.
  TNFSeConsultaNFSeporRpsResponse& pr = c.WebService.ConsultaNFSeporRps;
  pr.NumeroRps = "123";
  c.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(pr.NumeroNota, "701") << errosEL(pr);

  c.ConsultarNFSePorNumero("701");
  EXPECT_EQ(c.WebService.ConsultaNFSe.idNota, "COD701") << errosEL(c.WebService.ConsultaNFSe);
  TInfConsultaNFSe porCodigo;
  porCodigo.tpConsulta = TtpConsulta::tcPorCodigoVerificacao;
  c.ConsultarNFSeGenerico(porCodigo);
  // This provider answers a query by verification code with the single error X001.
  ASSERT_EQ(c.WebService.ConsultaNFSe.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.ConsultaNFSe.Erros[0].Codigo, "X001");

  TInfCancelamento ic;
  ic.NumeroNFSe = "701";
  c.CancelarNFSe(ic);
  const TNFSeCancelaNFSeResponse& rc = c.WebService.CancelaNFSe;
  ASSERT_TRUE(rc.Sucesso) << errosEL(rc);
  // Situation 2 is the cancelled state; the hand-made answers in the later tests use the same
  // code.
  EXPECT_EQ(rc.Situacao, "2");
  // Has to stand before the loop below, which adds refusals on purpose; up to this point the
  // service must have accepted everything.
  EXPECT_TRUE(s.recusas().empty()) << ::testing::PrintToString(s.recusas());

  // The service takes no batch under a closed session's hash, nor without one.
  for (const std::string& hash : {hashUsado, std::string()}) {
    TZAZiNFSeXWebserviceEL t(c, TMetodo::tmRecepcionar, s.url());
    t.Recepcionar("", "<el:EnviarLoteRpsEnvio xmlns:el=\"http://des36.el.com.br:8080/el-issonline/\">"
                      "<identificacaoPrestador>11222333000181</identificacaoPrestador><hashIdentificador>" +
                          hash + "</hashIdentificador><arquivo>" + s.lotes()[0] + "</arquivo></el:EnviarLoteRpsEnvio>");
  }
  ASSERT_EQ(s.recusas().size(), 2u);
  EXPECT_NE(s.recusas()[0].find("sessao nao aberta"), std::string::npos);
}

// Makes the answer handlers callable from outside the class, so the tests can put text in
// ArquivoRetorno and check the handling without any request going out.
struct ELExposto : TZAZiNFSeProviderEL {
  using TZAZiNFSeProviderEL::TZAZiNFSeProviderEL;
  using TZAZiNFSeProviderEL::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderEL::TratarRetornoConsultaLoteRps;
  using TZAZiNFSeProviderEL::TratarRetornoEmitir;
};

// An answer date that is no date refuses the answer, naming it: no summary, no NFS-e given
// to a note (also when only a later entry is damaged), no cancellation taken.
TEST(NfseELServicos, AnAnswerDateThatIsNoDateRefusesTheAnswer) {
  auto a = ambienteEL("el-datas", "https://127.0.0.1:1/el");
  TZAZiNFSeX& c = a->c();
  ELExposto p(c);
  preencherEL(c.NotasFiscais.New().NFSe(), "123");
  preencherEL(c.NotasFiscais.New().NFSe(), "124");
  // Situation 2 is fixed in the entry, so a cancellation answer built from it would be taken if
  // its date were valid.
  auto entrada = [](const char* numero, const char* rps, const char* data) {
    return std::string("<nfeRpsNotaFiscal><idNota>COD") + numero + "</idNota><numero>" + numero +
           "</numero><dataProcessamento>" + data + "</dataProcessamento><situacao>2</situacao><rpsNumero>" + rps +
           "</rpsNumero></nfeRpsNotaFiscal>";
  };
  TNFSeConsultaLoteRpsResponse l;
  // The first entry is sound and only the second has an impossible hour, 24:20:30. The handler
  // must check all entries before it stores any; otherwise note 123 would receive its NFS-e from
  // an answer that is then refused.
  l.ArquivoRetorno = "<r><return><notasFiscais>" + entrada("701", "123", "2024-03-15T10:20:30") +
                     entrada("702", "124", "2024-03-15T24:20:30") + "</notasFiscais></return></r>";
  p.TratarRetornoConsultaLoteRps(l);
  TNFSeCancelaNFSeResponse k;
  k.ArquivoRetorno = "<r><return>" + entrada("701", "123", "31/02/2024") + "</return></r>";
  p.TratarRetornoCancelaNFSe(k);
  TNFSeEmiteResponse e;
  e.ArquivoRetorno = "<r><return><dataRecebimento>2024-02-30T10:20:00</dataRecebimento><numeroProtocolo>P1"
                     "</numeroProtocolo></return></r>";
  p.TratarRetornoEmitir(e);
  const struct {
    // A reference to the common base lets three response types share one table; the responses
    // declared above must outlive it.
    const TNFSeWebserviceResponse& r;
    const char* elemento;
  } casos[] = {{l, "dataProcessamento"}, {k, "dataProcessamento"}, {e, "dataRecebimento"}};
  for (const auto& x : casos) {
    // The date errors arrive as X999 in the response, with the element named in the text.
    EXPECT_NE(errosEL(x.r).find("X999"), std::string::npos) << errosEL(x.r);
    EXPECT_NE(errosEL(x.r).find(x.elemento), std::string::npos) << errosEL(x.r);
    EXPECT_FALSE(x.r.Sucesso) << errosEL(x.r);
  }
  EXPECT_EQ(l.Resumos.Count(), 0u);
  // Both notes are checked, including the one whose entry was sound.
  for (std::size_t i = 0; i < c.NotasFiscais.Count(); ++i) EXPECT_EQ(c.NotasFiscais[i].XmlNfse, "") << i;
  EXPECT_FALSE(k.SucessoCanc);
  EXPECT_EQ(e.Protocolo, "");
}

// A send answer without its "return": a refusal beside it is read, and without one nothing
// says the batch was received (nor, for a cancellation, that the note was cancelled).
TEST(NfseELServicos, ASendAnswerWithoutItsReturnIsNoSuccess) {
  auto a = ambienteEL("el-sem-return", "https://127.0.0.1:1/el");
  ELExposto p(a->c());
  // The first body holds nothing at all and yields X202. The second carries a message directly
  // under the root, and its own code E12 must be reported alone, without X202 added to it.
  for (const auto& [corpo, codigo] : {std::pair<std::string, std::string>{"<r/>", "X202"},
                                      {"<r><mensagens>E12 - Lote recusado</mensagens></r>", "E12"}}) {
    SCOPED_TRACE(corpo);
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = corpo;
    p.TratarRetornoEmitir(e);
    ASSERT_EQ(e.Erros.Count(), 1u) << errosEL(e);
    EXPECT_EQ(e.Erros[0].Codigo, codigo);
    EXPECT_FALSE(e.Sucesso);
  }
  // Nor is a cancellation answer without it.
  TNFSeCancelaNFSeResponse k;
  k.ArquivoRetorno = "<r/>";
  p.TratarRetornoCancelaNFSe(k);
  // A zero result means the text begins with X204, so the first error is the cancellation's
  // counterpart to X202.
  EXPECT_EQ(errosEL(k).rfind("X204", 0), 0u) << errosEL(k);
  EXPECT_FALSE(k.Sucesso);
  EXPECT_FALSE(k.SucessoCanc);
}

// A value or entry the answer gives once, given twice, refuses it: a cancellation is never
// taken from the first of two situations, nor a protocol from the first of two.
TEST(NfseELServicos, AValueGivenTwiceRefusesTheAnswer) {
  auto a = ambienteEL("el-dobrados", "https://127.0.0.1:1/el");
  ELExposto p(a->c());
  // Leaves the situation out, so the cases can add it once or twice.
  const std::string entrada = "<idNota>COD701</idNota><numero>701</numero><dataProcessamento>2024-03-15T10:20:30"
                              "</dataProcessamento><rpsNumero>123</rpsNumero>";
  const struct {
    std::string corpo;
    const char* tag;
  } cancelamentos[] = {
      {"<nfeRpsNotaFiscal>" + entrada + "<situacao>2</situacao><situacao>1</situacao></nfeRpsNotaFiscal>", "situacao"},
      {"<nfeRpsNotaFiscal>" + entrada + "<situacao>2</situacao></nfeRpsNotaFiscal><nfeRpsNotaFiscal>" + entrada +
           "<situacao>1</situacao></nfeRpsNotaFiscal>",
       "nfeRpsNotaFiscal"},
  };
  for (const auto& c : cancelamentos) {
    SCOPED_TRACE(c.corpo);
    TNFSeCancelaNFSeResponse k;
    k.ArquivoRetorno = "<r><return>" + c.corpo + "</return></r>";
    p.TratarRetornoCancelaNFSe(k);
    EXPECT_FALSE(k.SucessoCanc);
    EXPECT_FALSE(k.Sucesso);
    EXPECT_NE(errosEL(k).find(std::string("A tag ") + c.tag + " de "), std::string::npos) << errosEL(k);
  }
  TNFSeEmiteResponse e;
  e.ArquivoRetorno = "<r><return><numeroProtocolo>P1</numeroProtocolo><numeroProtocolo>P2</numeroProtocolo>"
                     "</return></r>";
  // Here the doubled value leaves the handler as an exception, whereas the cancellation handler
  // above records it in Erros. The protocol must still be empty afterwards.
  EXPECT_ANY_THROW(p.TratarRetornoEmitir(e));
  EXPECT_EQ(e.Protocolo, "");
  // The document reader: a note of two takers or two value groups is no note.
  for (const char* xml : {"<Nfse><DadosTomador><RazaoSocial>A</RazaoSocial></DadosTomador><DadosTomador>"
                          "<RazaoSocial>B</RazaoSocial></DadosTomador></Nfse>",
                          "<Rps><Valores><ValorServicos>1</ValorServicos></Valores><Valores/></Rps>"}) {
    // The second Valores group in the last document is empty, and its presence alone is enough for
    // the refusal.
    TNotaFiscal& n = a->c().NotasFiscais.New();
    EXPECT_ANY_THROW(n.LerXML(xml)) << xml;
  }
}

TEST(NfseELServicos, OpeningFailuresSendNoBatch) {
  ServicoEL s;
  s.senha = "segredo&1";
  auto a = ambienteEL("el-sessao", s.url());
  TZAZiNFSeX& c = a->c();
  preencherEL(c.NotasFiscais.New().NFSe(), "123");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  // This first send must succeed, because it leaves the provider with a hash that the next step
  // could wrongly reuse.
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosEL(c.WebService.Emite);

  // Without the password nothing goes out, and the earlier session's hash is not used.
  const std::size_t antes = s.operacoes().size();
  c.Configuracoes.Geral.Emitente.WSSenha.clear();
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << errosEL(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X120");
  // An unchanged count shows that not even the opening request was sent.
  EXPECT_EQ(s.operacoes().size(), antes);

  // An opening answered without a hash: X215, no batch.
  c.Configuracoes.Geral.Emitente.WSSenha = "segredo&1";
  s.hashVazio = true;
  c.Emitir("3", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << errosEL(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X215");
  // The opening is the last operation, so after an empty hash there is neither a batch nor a
  // closing call.
  EXPECT_EQ(s.operacoes().back(), "autenticarContribuinte");
  // The one batch is that of the first send; batches 2 and 3 never arrived.
  EXPECT_EQ(s.lotes().size(), 1u);

  // The password never goes to a plain HTTP address.
  auto h = ambienteEL("el-http", "http://127.0.0.1:1/x");
  preencherEL(h->c().NotasFiscais.New().NFSe(), "123");
  h->c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(h->c().WebService.Emite.Erros.Count(), 1u);
  // The refusal is recognised by its text, which names the missing https; a mere connection
  // failure on this address would not satisfy it.
  EXPECT_NE(h->c().WebService.Emite.Erros[0].Descricao.find("não é https"), std::string::npos)
      << errosEL(h->c().WebService.Emite);
}
// The city converts an RPS (series and number) once, whatever the batch.
TEST(NfseELServicos, TheSameRpsInAnotherBatchIsRefused) {
  ServicoEL s;
  s.senha = "segredo&1";
  auto a = ambienteEL("el-repetido", s.url());
  TZAZiNFSeX& c = a->c();
  preencherEL(c.NotasFiscais.New().NFSe(), "223");
  c.Emitir("16", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosEL(c.WebService.Emite);
  // Clearing leaves the second batch with just the refilled note. Number 223 and the default
  // series A repeat while the batch number moves from 16 to 17, so the refusal can only rest on
  // the RPS.
  c.NotasFiscais.Clear();
  preencherEL(c.NotasFiscais.New().NFSe(), "223");
  c.Emitir("17", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosEL(c.WebService.Emite).find("RPS 223 ja convertido em NFS-e"), std::string::npos)
      << errosEL(c.WebService.Emite);
}
