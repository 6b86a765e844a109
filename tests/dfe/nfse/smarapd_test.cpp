// The SmarAPD family's own layout: the "nfd" RPS written and read back, the NFS-e form
// of the answers, the password digest, and the send, batch query, link and cancellation
// against a local SmarAPD service.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/smarapd/provider.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/smarapd_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::testkit::ServicoSmarAPD;

// Ribeirão Preto (SP), a SmarAPD city.
constexpr int kCidadeSmar = 3543402;

// Owns one test's scratch folder and the component set up in it. Each test asks for its own folder
// name, so the files saved by one never mix with those of another.
struct AmbienteSmar {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Writes a one-city service table and sets up a component on it, ready to write, read or send. The
// same url serves the test and the production environment. Tests that need a server pass the local
// service's url, while the others pass a port 1 address that serves only as configuration.
std::unique_ptr<AmbienteSmar> ambienteSmar(const std::string& nome, const std::string& url,
                                           const std::string& versao = "1.00") {
  auto a = std::make_unique<AmbienteSmar>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The stream lives in its own block so that it is closed, and the file complete on disk,
    // before the component is pointed at it.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[SmarAPD]\r\nVersao=" << versao << "\r\nHomRecepcionar=" << url << "\r\nProRecepcionar=" << url << "\r\n"
      << "[" << kCidadeSmar << "]\r\nNome=Ribeirao Preto\r\nUF=SP\r\nProvedor=SmarAPD\r\nVersao=" << versao << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service presents a certificate of the test PKI, so its CA has to be the trusted one
  // for the HTTPS calls to connect.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "SP";
  cfg.WebServices.Ambiente = orvane::dfe::TZAZiTipoAmbiente::taHomologacao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  // This is the name of a secret and not the password itself. The Segredos callback below turns it
  // into the certificate's password, of which the lambda keeps its own copy.
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  cfg.Geral.Emitente.InscMun = "12.345";
  cfg.Geral.Emitente.WSUser = "12345678909";
  // The lower-case "ç", two bytes in UTF-8, is chosen on purpose: the digest matches only if the
  // password is both upper-cased beyond ASCII and converted to the single byte of Windows-1252.
  cfg.Geral.Emitente.WSSenha = "senha\xc3\xa7";  // "senhaç"
  // Set after IniServicos, so the file with the [3543402] section, which names SmarAPD as the
  // provider, is in place whenever the city is looked up.
  cfg.Geral.SetCodigoMunicipio(kCidadeSmar);
  return a;
}

// Fills the smallest note the tests share. The expected texts further down follow from these
// values (1234.5 becomes "1234,50", a unit price of 3 becomes "3,0000"), so changing one here
// means changing the assertions that use it. The RPS number is a parameter because notes in one
// batch need different ones.
void preencherSmar(TNFSe& n, const std::string& rps) {
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
  // The first day of the month, because "fatorgerador" carries only month and year: "032024" reads
  // back as 1 March 2024, and any other day would not compare equal after the round trip.
  n.Competencia = core::DateTime::fromCivil(2024, 3, 1);
  n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  n.Tomador.RazaoSocial = "Tomador";
  // Punctuated on purpose. Its eleven digits make the taker a person, "F"; a fourteen-digit number
  // gives "J".
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  // The taker lives in the provider's own city, so the note is not marked "O" as one with a
  // foreign taker is.
  n.Tomador.Endereco.CodigoMunicipio = std::to_string(kCidadeSmar);
  n.Servico.Valores.ValorPis = 1234.5;
  n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  i.Quantidade = 1;
  i.Descricao = "Consultoria";
  i.CodServ = "1701";
  i.ValorUnitario = 3;
  i.Aliquota = 2;
}

// Writes the RPS of a temporary note that never enters the component's list. The adjustment runs
// after the shared filling, so it can override any value of it. Alerts are dropped here; the tests
// that check them call GerarXml themselves.
std::string escreverSmar(AmbienteSmar& a, const std::function<void(TNFSe&)>& ajuste = {}) {
  TNFSe n;
  preencherSmar(n, "12");
  if (ajuste) ajuste(n);
  std::string xml, al;
  a.c().Provider()->GerarXml(n, xml, al);
  return xml;
}

// Gives the text of the named element wherever it stands below the root. A missing element gives
// "<ausente>", so a test can tell it from one that is present but empty.
std::string textoSmar(const std::string& xml, std::string_view nome) {
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
  pd::XmlElement e = d.root() ? d.root().find(nome) : pd::XmlElement();
  return e ? e.text() : std::string("<ausente>");
}

// One line per error, code then description, for the failure messages and for searching an error's
// text.
std::string errosSmar(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

}  // namespace

TEST(NfseSmarAPD, CityReachesTheOwnLayout) {
  auto a = ambienteSmar("smarapd-fabrica", "https://127.0.0.1:1/x");
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderSmarAPD");
}

TEST(NfseSmarAPDEscrita, ValuesDatesAndTakerKinds) {
  auto a = ambienteSmar("smarapd-escrita", "https://127.0.0.1:1/x");
  std::string xml = escreverSmar(*a);
  // The competence is written as month and year without a separator: March 2024 gives "032024".
  EXPECT_EQ(textoSmar(xml, "fatorgerador"), "032024");
  EXPECT_EQ(textoSmar(xml, "pis"), "1234,50");
  EXPECT_EQ(textoSmar(xml, "valorunitario"), "3,0000");
  // Without an NFS-e number the document is an RPS: "numeronfd" is "0" and the RPS number goes in
  // "numerort". Once the note has its number 123, further down, "numeronfd" carries it and
  // "numerort" is left out.
  EXPECT_EQ(textoSmar(xml, "numeronfd"), "0");
  EXPECT_EQ(textoSmar(xml, "numerort"), "12");
  EXPECT_EQ(textoSmar(xml, "dataemissao"), "15/03/2024");
  EXPECT_EQ(textoSmar(xml, "tppessoa"), "F");
  // The bare name is searched, without angle brackets, so neither an opening nor a closing tag of
  // these groups may appear: the note has no construction deductions and no instalments.
  EXPECT_EQ(xml.find("totaldeducoesconstrucao"), std::string::npos);
  EXPECT_EQ(xml.find("tbfatura"), std::string::npos);
  // Three independent changes in one note: a number of its own, a municipality code of 9999999
  // that makes the taker "O" although the document is still a CPF, and the nature no400, which
  // turns "impostoretido" into "i" whatever the withholding.
  xml = escreverSmar(*a, [](TNFSe& n) {
    n.Numero = "123";
    n.Tomador.Endereco.CodigoMunicipio = "9999999";
    n.NaturezaOperacao = TnfseNaturezaOperacao::no400;
  });
  EXPECT_EQ(textoSmar(xml, "numeronfd"), "123");
  EXPECT_EQ(xml.find("numerort"), std::string::npos);
  EXPECT_EQ(textoSmar(xml, "tppessoa"), "O");
  EXPECT_EQ(textoSmar(xml, "impostoretido"), "i");

  // The RPS reads back; the taker's municipality is kept, "O" marks only a foreign one.
  TNotaFiscal& nota = a->c().NotasFiscais.New();
  ASSERT_TRUE(nota.LerXML(escreverSmar(*a)));
  EXPECT_EQ(nota.NFSe().IdentificacaoRps.Numero, "12");
  // The note read into is new, so its municipality was empty and stays so: the RPS does not supply
  // one for a taker marked "F".
  EXPECT_EQ(nota.NFSe().Tomador.Endereco.CodigoMunicipio, "");
  EXPECT_DOUBLE_EQ(nota.NFSe().Servico.Valores.ValorPis, 1234.5);
  EXPECT_EQ(nota.NFSe().Competencia, core::DateTime::fromCivil(2024, 3, 1));

  // A copy whose date, competence or value does not read is refused naming the element.
  const std::string bom = escreverSmar(*a);
  // Returns the good RPS with the text of one element replaced. The 2 stands for the angle
  // brackets: for "pis" the value starts 3 + 2 = 5 characters after the tag does. The element must
  // be present with a plain opening tag, without attributes.
  auto trocar = [&](const std::string& elemento, const std::string& valor) {
    const std::size_t i = bom.find("<" + elemento + ">") + elemento.size() + 2;
    return bom.substr(0, i) + valor + bom.substr(bom.find("</" + elemento + ">", i));
  };
  // The damage is of different kinds: a month 13, a month in words, a word for a date, and a value
  // whose last character is the letter O and not a zero.
  const std::pair<std::string, const char*> danificados[] = {
      {trocar("fatorgerador", "132024"), "fatorgerador"},
      {trocar("fatorgerador", "mar/24"), "fatorgerador"},
      {trocar("dataemissao", "ontem"), "dataemissao"},
      {trocar("pis", "1234,5O"), "pis"},
  };
  for (const auto& [xml2, elemento] : danificados) {
    TNotaFiscal& n = a->c().NotasFiscais.New();
    // ADD_FAILURE records the failure and lets the loop go on, so one document that is wrongly
    // accepted does not hide the result of the others.
    try {
      n.LerXML(xml2);
      ADD_FAILURE() << "read with a damaged " << elemento;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(elemento), std::string::npos) << e.what();
    }
  }
}

TEST(NfseSmarAPDEscrita, FixedElementsWithheldIssAndListLimits) {
  auto a = ambienteSmar("smarapd-fixos", "https://127.0.0.1:1/x");
  std::string xml = escreverSmar(*a);
  for (const auto& [nome, valor] : std::vector<std::pair<const char*, const char*>>{
           {"codigocidade", "3"}, {"tipofrete", "2"}, {"pesoliquido", "0"}, {"pesobruto", "0"},
           {"impostoretido", "false"}, {"tributadonomunicipio", "true"}, {"cofins", "0,00"}})
    EXPECT_EQ(textoSmar(xml, nome), valor) << nome;
  {
    // These names are asked of the root's own children and not searched in the whole text, since
    // one such as "quantidade" may also name something inside a group.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
    ASSERT_TRUE(d.root());
    for (const char* nunca : {"faxtomador", "quantidade", "especie", "inscricaomunicipaltomador"})
      EXPECT_FALSE(d.root().child(nunca)) << nunca;
  }

  // The same note without this change gives "true" above, so the taxation type alone flips the
  // element.
  xml = escreverSmar(*a, [](TNFSe& n) { n.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribnoMunIsento; });
  EXPECT_EQ(textoSmar(xml, "tributadonomunicipio"), "false");

  // The taker's kind and the withheld ISS of the items.
  struct Caso {
    const char* doc;
    TnfseSituacaoTributaria iss;
    const char* pessoa;
    const char* retido;
  } casos[] = {
      {"", TnfseSituacaoTributaria::stNormal, "J", "false"},
      {"11.222.333/0001-81", TnfseSituacaoTributaria::stSubstituicao, "J", "false"},
      {"111.444.777-35", TnfseSituacaoTributaria::stRetencao, "F", "true"},
      {"111.444.777-35", TnfseSituacaoTributaria::stNenhum, "F", "true"},
  };
  // The nature stays at no1, so the "i" of no400 plays no part here. Among the situations tried,
  // only normal and substitution give "false"; stNenhum counts as withheld just as stRetencao
  // does. A taker without a document is written as a company, "J".
  for (const Caso& k : casos) {
    xml = escreverSmar(*a, [&](TNFSe& n) {
      n.Tomador.IdentificacaoTomador.CpfCnpj = k.doc;
      n.Servico.Valores.IssRetido = k.iss;
    });
    EXPECT_EQ(textoSmar(xml, "tppessoa"), k.pessoa) << k.doc;
    EXPECT_EQ(textoSmar(xml, "impostoretido"), k.retido) << k.doc;
  }

  // Eleven instalments and eleven items are all written, each list with one alert.
  TNFSe n;
  preencherSmar(n, "123");
  // Ten copies added to the item from preencherSmar make eleven, one more than the ten the alert
  // allows.
  for (int i = 0; i < 10; ++i) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
  // Each instalment falls due on its own day of April, so the "01/04/2024" checked below can only
  // be the first one.
  for (int i = 1; i <= 11; ++i) {
    TParcelasCollectionItem& p = n.CondicaoPagamento.Parcelas.New();
    p.Parcela = std::to_string(i);
    p.Valor = 10;
    p.DataVencimento = core::DateTime::fromCivil(2024, 4, i);
  }
  std::string alertas;
  a->c().Provider()->GerarXml(n, xml, alertas);
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
  ASSERT_TRUE(d.root());
  // The limit warns and does not cut: all eleven entries of each list must still be in the
  // document.
  EXPECT_EQ(d.root().child("tbfatura").children("fatura").size(), 11u);
  EXPECT_EQ(d.root().child("tbservico").children("servico").size(), 11u);
  EXPECT_EQ(textoSmar(xml, "vencimentofatura"), "01/04/2024");
  EXPECT_EQ(textoSmar(xml, "valorfatura"), "10,00");
  // A three-character RPS number is written whole, with the width alert.
  EXPECT_EQ(textoSmar(xml, "numerort"), "123");
  std::size_t maximos = 0;
  // The search restarts one character after the last hit, or it would find the same alert for
  // ever. Two hits are expected, one for the instalments and one for the items.
  for (std::size_t p = alertas.find("Máximo 10"); p != std::string::npos; p = alertas.find("Máximo 10", p + 1)) ++maximos;
  EXPECT_EQ(maximos, 2u) << alertas;
  EXPECT_NE(alertas.find("Tamanho maior que o máximo permitido"), std::string::npos) << alertas;
}

// A number with a letter is no NFS-e number; a document without items still carries its
// empty service list; a taker's name with line breaks and doubled blanks goes out on one
// line; an empty required value is written empty with its alert.
TEST(NfseSmarAPDEscrita, NumberWithALetterNoItemsLineBreaksAndEmptyValues) {
  auto a = ambienteSmar("smarapd-bordas", "https://127.0.0.1:1/x");
  TNFSe n;
  preencherSmar(n, "12");
  n.Numero = "12A";
  n.Servico.ItemServico.Clear();
  // The outer blanks go, each line break, whether CRLF or LF, becomes one ";", and a doubled blank
  // becomes a single one, which gives "linha um;linha dois;fim" in "observacao".
  n.OutrasInformacoes = "  linha um\r\nlinha  dois\nfim  ";
  n.Tomador.RazaoSocial.clear();
  std::string xml, alertas;
  a->c().Provider()->GerarXml(n, xml, alertas);
  EXPECT_EQ(textoSmar(xml, "numeronfd"), "0");
  EXPECT_EQ(textoSmar(xml, "numerort"), "12");
  EXPECT_EQ(textoSmar(xml, "dataemissaort"), "15/03/2024");
  EXPECT_EQ(textoSmar(xml, "observacao"), "linha um;linha dois;fim");
  // An empty text and not "<ausente>": the element itself must be written even though the name is
  // missing.
  EXPECT_EQ(textoSmar(xml, "razaotomador"), "");
  EXPECT_NE(alertas.find("Nenhum valor informado"), std::string::npos) << alertas;
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
  ASSERT_TRUE(d.root());
  ASSERT_TRUE(d.root().child("tbservico")) << xml;
  EXPECT_FALSE(d.root().child("tbservico").firstChild()) << xml;
  // The service list sits between the taker and the carrier, as the layout orders them.
  EXPECT_LT(xml.find("<observacao>"), xml.find("<tbservico"));
  EXPECT_LT(xml.find("<tbservico"), xml.find("<tipofrete>"));
}

TEST(NfseSmarAPDLeitura, NfseFormLetterheadItemsAndTotals) {
  auto a = ambienteSmar("smarapd-leitura", "https://127.0.0.1:1/x");
  // Builds an NFS-e answer with a chosen situation. Its amounts are tied to the expectations
  // below: items of 100 and 50 at 2 %, a PIS of 1, and an ISS of 9,99 that counts only when the
  // tax is withheld. The provider's address, city and registrations are given only in the
  // letterhead lines, so reading them means splitting those texts.
  auto nfse = [](const char* situacao) {
    return std::string(
               "<tbnfd><nfdok><NewDataSet><NOTA_FISCAL><NumeroNota>77</NumeroNota><ChaveValidacao>ABC</ChaveValidacao>"
               "<DataEmissao>2024-03-15T10:00:00</DataEmissao><NaturezaOperacao>1</NaturezaOperacao><SituacaoNf>") +
           situacao +
           "</SituacaoNf><NumeroRps>12</NumeroRps>"
           "<TimbreContribuinteLinha1>Prestadora</TimbreContribuinteLinha1>"
           "<TimbreContribuinteLinha2>Rua das Flores, 100 - Centro</TimbreContribuinteLinha2>"
           "<TimbreContribuinteLinha3>Prefeitura - Ribeirao Preto - SP</TimbreContribuinteLinha3>"
           "<TimbreContribuinteLinha4>Inscricao Municipal: 98765 CPF/CNPJ: 11222333000181</TimbreContribuinteLinha4>"
           "<ClienteNomeRazaoSocial>Tomador</ClienteNomeRazaoSocial><ImpostoRetido>false</ImpostoRetido>"
           "<ISSQNCliente>9,99</ISSQNCliente><Pis>1,00</Pis>"
           "<ITENS><Quantidade>1</Quantidade><ValorUnitario>100,00</ValorUnitario><ValorTotal>100,00</ValorTotal>"
           "<Aliquota>2,00</Aliquota><Servico>Primeiro</Servico><ImpostoRetido>false</ImpostoRetido></ITENS>"
           "<ITENS><Quantidade>1</Quantidade><ValorUnitario>50,00</ValorUnitario><ValorTotal>50,00</ValorTotal>"
           "<Aliquota>2,00</Aliquota><Servico>Segundo</Servico><ImpostoRetido>false</ImpostoRetido></ITENS>"
           "</NOTA_FISCAL></NewDataSet></nfdok></tbnfd>";
  };
  struct Caso {
    const char* situacao;
    TStatusNFSe esperado;
  } casos[] = {{"Cancelada", TStatusNFSe::snCancelado}, {"cancelada", TStatusNFSe::snNormal},
               {"Normal", TStatusNFSe::snNormal}};
  // The situation is compared with its exact case: "Cancelada" cancels the note, while "cancelada"
  // leaves it normal.
  for (const Caso& k : casos) {
    TNotaFiscal& nota = a->c().NotasFiscais.New();
    ASSERT_TRUE(nota.LerXML(nfse(k.situacao))) << k.situacao;
    const TNFSe& n = nota.NFSe();
    EXPECT_EQ(n.SituacaoNfse, k.esperado) << k.situacao;
    if (k.esperado == TStatusNFSe::snCancelado) {
      // The document has no cancellation time, so the emission time stands in for it.
      EXPECT_EQ(n.NfseCancelamento.DataHora, n.DataEmissao);
    }
    EXPECT_EQ(n.Numero, "77");
    EXPECT_EQ(n.DataEmissao, core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0));
    EXPECT_EQ(n.Prestador.Endereco.Endereco, "Rua das Flores");
    EXPECT_EQ(n.Prestador.Endereco.Numero, "100");
    EXPECT_EQ(n.Prestador.Endereco.Bairro, "Centro");
    EXPECT_EQ(n.Prestador.Endereco.xMunicipio, "Ribeirao Preto");
    EXPECT_EQ(n.Prestador.Endereco.UF, "SP");
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "98765");
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2u);
    // The totals come from the items: 100 + 50 = 150 for the services and 2 % of that, 3, for the
    // ISS. The net is 150 less the PIS of 1, so 149; the ISSQNCliente of 9,99 is not taken off
    // because nothing is withheld.
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, 150);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIss, 3);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 2);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIssRetido, 0);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 149);
    // The ISS of 3 is 2 % of a base of 150: the withheld PIS leaves the base alone.
    EXPECT_DOUBLE_EQ(n.Servico.Valores.BaseCalculo, 150);
    EXPECT_EQ(n.Servico.Discriminacao, "Primeiro\r\nSegundo");
    // Has to stay the last step of the round, because "nota" and "n" refer into the list that is
    // emptied here.
    a->c().NotasFiscais.Clear();
  }

  // The items, the withholdings and the net value are worked in money: items of 0,10 and
  // 0,20 are 0,30, withholdings of 0,10 and 0,05 are 0,15, and the net is 0,15.
  {
    std::string t = nfse("Normal");
    t = orvane::core::replaceAll(t, "<Pis>1,00</Pis>", "<Pis>0,10</Pis><Cofins>0,05</Cofins>");
    // The closing tag is part of the pattern so that only the item's total changes; the unit
    // price, with the same "100,00", keeps its value.
    t = orvane::core::replaceAll(t, "100,00</ValorTotal>", "0,10</ValorTotal>");
    t = orvane::core::replaceAll(t, "50,00</ValorTotal>", "0,20</ValorTotal>");
    TNotaFiscal& nota = a->c().NotasFiscais.New();
    ASSERT_TRUE(nota.LerXML(t)) << t;
    const TValores& v = nota.NFSe().Servico.Valores;
    // Exact comparisons on purpose. Added as plain doubles, 0.1 + 0.2 gives 0.30000000000000004
    // and 0.1 + 0.05 gives 0.15000000000000002, differences that EXPECT_DOUBLE_EQ would let pass.
    EXPECT_EQ(v.ValorServicos, 0.3);
    EXPECT_EQ(v.RetencoesFederais, 0.15);
    EXPECT_EQ(v.ValorLiquidoNfse, 0.15);
    EXPECT_EQ(v.ValorTotalNotaFiscal, 0.3);
    a->c().NotasFiscais.Clear();
  }

  // A list longer than a note holds refuses the document naming the group, in either
  // form: the NFS-e's items and the RPS's services and instalments.
  auto mil = [](const char* grupo) {
    std::string r;
    for (int i = 0; i < 1000; ++i) r += grupo;
    return r;
  };
  const std::string rps = escreverSmar(*a);
  // Both markers are needed as insertion points below; with one missing, the insert would throw
  // from the test itself and tell nothing of the reading.
  ASSERT_NE(rps.find("<servico>"), std::string::npos) << rps;
  ASSERT_NE(rps.find("</tbservico>"), std::string::npos) << rps;
  std::string nota = nfse("Normal"), servicos = rps, faturas = rps;
  nota.insert(nota.find("<ITENS>"), mil("<ITENS/>"));
  servicos.insert(servicos.find("<servico>"), mil("<servico/>"));
  // 12 is the length of "</tbservico>", so the instalment list goes in right after the services.
  // The shared RPS has no instalments, so this is the only "tbfatura".
  faturas.insert(faturas.find("</tbservico>") + 12, "<tbfatura>" + mil("<fatura/>") + "</tbfatura>");
  // Only the first pair spells out its type, which is enough to fix that of the whole list. The
  // pairs hold references, so the long documents are not copied.
  for (const auto& [xml, grupo] : {std::pair<const std::string&, const char*>{nota, "ITENS"},
                                   {servicos, "servico"},
                                   {faturas, "fatura"}}) {
    try {
      a->c().NotasFiscais.New().LerXML(xml);
      ADD_FAILURE() << grupo << " read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("O grupo ") + grupo + " de"), std::string::npos) << e.what();
    }
  }
  a->c().NotasFiscais.Clear();

  // Read into the note that sent the RPS with its ISS withheld, an NFS-e the city did not
  // withhold keeps no withheld ISS: the net value is the services less the federal taxes;
  // withheld by the note and not by its last item, the item decides.
  {
    TNotaFiscal& nota = a->c().NotasFiscais.New();
    // The values the note had when it was sent. If the 5 survived the reading, the net would be
    // 144 instead of 149.
    nota.NFSe().Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    nota.NFSe().Servico.Valores.ValorIssRetido = 5;
    ASSERT_TRUE(nota.LerXML(nfse("Normal")));
    EXPECT_EQ(nota.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_DOUBLE_EQ(nota.NFSe().Servico.Valores.ValorIssRetido, 0);
    EXPECT_DOUBLE_EQ(nota.NFSe().Servico.Valores.ValorLiquidoNfse, 149);
    TNotaFiscal& outra = a->c().NotasFiscais.New();
    // The ISSQNCliente tag in the pattern limits the change to the note's own flag; those of the
    // items are followed by "</ITENS>" and stay false.
    ASSERT_TRUE(outra.LerXML(orvane::core::replaceAll(nfse("Normal"), "<ImpostoRetido>false</ImpostoRetido><ISSQNCliente>",
                                                      "<ImpostoRetido>true</ImpostoRetido><ISSQNCliente>")));
    EXPECT_EQ(outra.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_DOUBLE_EQ(outra.NFSe().Servico.Valores.ValorIssRetido, 0);
    // The reverse case: the flags of both items become true and the note's own stays false. The
    // withheld ISS is then the ISSQNCliente of 9,99, and the net is 150 - 1 - 9.99 = 139.01.
    std::string retida = orvane::core::replaceAll(nfse("Normal"), "<ImpostoRetido>false</ImpostoRetido></ITENS>",
                                                  "<ImpostoRetido>true</ImpostoRetido></ITENS>");
    TNotaFiscal& terceira = a->c().NotasFiscais.New();
    ASSERT_TRUE(terceira.LerXML(retida));
    EXPECT_EQ(terceira.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_DOUBLE_EQ(terceira.NFSe().Servico.Valores.ValorIssRetido, 9.99);
    EXPECT_DOUBLE_EQ(terceira.NFSe().Servico.Valores.ValorLiquidoNfse, 150 - 1 - 9.99);
    a->c().NotasFiscais.Clear();
  }

  // The record found with "NewDataSet" directly under the root as well; an NFS-e form
  // without the record reads as a normal note and nothing else; a damaged emission date,
  // rate or nature refuses the document naming the element.
  {
    std::string direto = nfse("Normal");
    // Here "nfdok" is the root itself, with an unrelated element before "NewDataSet", so the
    // record must be found by name and not by position.
    direto = orvane::core::replaceAll(direto, "<tbnfd><nfdok>", "<nfdok><x/>");
    direto = orvane::core::replaceAll(direto, "</nfdok></tbnfd>", "</nfdok>");
    TNotaFiscal& nota = a->c().NotasFiscais.New();
    ASSERT_TRUE(nota.LerXML(direto)) << direto;
    EXPECT_EQ(nota.NFSe().Numero, "77");
    // Here "nfdok" is only a text inside "status" and "NewDataSet" hangs from "tbnfd". The
    // document must still be taken for an NFS-e, as tpXML shows.
    std::string raiz = orvane::core::replaceAll(nfse("Normal"), "<tbnfd><nfdok>", "<tbnfd><status>nfdok</status>");
    raiz = orvane::core::replaceAll(raiz, "</nfdok></tbnfd>", "</tbnfd>");
    TNotaFiscal& nota2 = a->c().NotasFiscais.New();
    ASSERT_TRUE(nota2.LerXML(raiz)) << raiz;
    EXPECT_EQ(nota2.NFSe().Numero, "77");
    EXPECT_EQ(nota2.NFSe().tpXML, TtpXML::txmlNFSe);
    TNotaFiscal& vazia = a->c().NotasFiscais.New();
    ASSERT_TRUE(vazia.LerXML("<tbnfd><nfdok><NewDataSet/></nfdok></tbnfd>"));
    EXPECT_EQ(vazia.NFSe().SituacaoNfse, TStatusNFSe::snNormal);
    EXPECT_EQ(vazia.NFSe().Numero, "");
    // The rate's pattern runs on into "Segundo", so only the second item is damaged and the first
    // one still reads well.
    const std::pair<std::string, std::string> danificados[] = {
        {"<DataEmissao>2024-03-15T10:00:00</DataEmissao>", "<DataEmissao>15 de marco</DataEmissao>"},
        {"<Aliquota>2,00</Aliquota><Servico>Segundo", "<Aliquota>dois</Aliquota><Servico>Segundo"},
        {"<NaturezaOperacao>1</NaturezaOperacao>", "<NaturezaOperacao>X9</NaturezaOperacao>"}};
    // What each error message must contain: the element's name for the date and the rate, the
    // refused value itself for the nature.
    const char* const elementos[] = {"DataEmissao", "Aliquota", "X9"};
    for (std::size_t i = 0; i < std::size(danificados); ++i) {
      const std::string t = orvane::core::replaceAll(nfse("Normal"), danificados[i].first, danificados[i].second);
      // Makes sure the replacement found its text; otherwise the test would read an undamaged
      // document.
      ASSERT_NE(t, nfse("Normal"));
      try {
        a->c().NotasFiscais.New().LerXML(t);
        ADD_FAILURE() << elementos[i] << " read";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(elementos[i]), std::string::npos) << e.what();
      }
    }
    a->c().NotasFiscais.Clear();
  }

  // The RPS form: the withheld ISS of the last item and the nature of the operation.
  for (const auto& [retido, iss] : std::vector<std::pair<const char*, TnfseSituacaoTributaria>>{
           {"true", TnfseSituacaoTributaria::stRetencao},
           {"false", TnfseSituacaoTributaria::stNormal},
           {"i", TnfseSituacaoTributaria::stNormal}}) {
    // The nature no400 makes the writer give "i", which is then replaced by each flag in turn; the
    // third case leaves it as written. Only "true" reads as withheld, and the nature must come
    // back as no400 in all three.
    const std::string rps = orvane::core::replaceAll(escreverSmar(*a, [](TNFSe& n) {
                                                       n.NaturezaOperacao = TnfseNaturezaOperacao::no400;
                                                     }),
                                                     "<impostoretido>i<", std::string("<impostoretido>") + retido + "<");
    TNotaFiscal& nota = a->c().NotasFiscais.New();
    ASSERT_TRUE(nota.LerXML(rps)) << rps;
    EXPECT_EQ(nota.NFSe().Servico.Valores.IssRetido, iss) << retido;
    EXPECT_EQ(nota.NFSe().NaturezaOperacao, TnfseNaturezaOperacao::no400);
    EXPECT_DOUBLE_EQ(nota.NFSe().Servico.ItemServico[0].ValorTotal, 3);
    a->c().NotasFiscais.Clear();
  }
}

TEST(NfseSmarAPDServicos, PasswordDigestIsOfTheUpperCasedCp1252Password) {
  // "SENHAÇ" in Windows-1252: Ç is the single byte C7.
  const std::string esperado = pd::base64Encode(pd::sha1(std::string("SENHA\xC7")));
  // The lower-case and the upper-case password, both in UTF-8, must give one digest: the Base64 of
  // the SHA-1 bytes themselves, not of their hexadecimal text.
  EXPECT_EQ(TZAZiNFSeXWebserviceSmarAPD::HashSenha("senha\xc3\xa7"), esperado);
  EXPECT_EQ(TZAZiNFSeXWebserviceSmarAPD::HashSenha("SENHA\xc3\x87"), esperado);

  // The credentials never go to a plain HTTP address.
  auto a = ambienteSmar("smarapd-http", "http://127.0.0.1:1/x");
  preencherSmar(a->c().NotasFiscais.New().NFSe(), "12");
  // The refusal is reported among the errors of the send response and is not thrown, so the test
  // looks there.
  a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_GE(a->c().WebService.Emite.Erros.Count(), 1u);
  EXPECT_NE(errosSmar(a->c().WebService.Emite).find("não é https"), std::string::npos)
      << errosSmar(a->c().WebService.Emite);
}

TEST(NfseSmarAPDServicos, SendBatchQueryLinkAndCancellation) {
  ServicoSmarAPD s(orvane::testdfe::testCertificates().caPem);
  // The service is given the same user as the component and a digest worked out here from the
  // Windows-1252 bytes, so a request with a differently made digest would be refused.
  s.usuario = "12345678909";
  s.hashSenha = pd::base64Encode(pd::sha1(std::string("SENHA\xC7")));
  auto a = ambienteSmar("smarapd-servicos", s.url());
  TZAZiNFSeX& c = a->c();
  // Has the envelopes sent written under the scratch folder, where the search for the digest below
  // needs to find them.
  c.Configuracoes.WebServices.Salvar = true;
  // n1 and n2 are used until the end of the test, so they must stay valid while the list grows and
  // the batch queries fill the notes in place.
  TNotaFiscal& n1 = c.NotasFiscais.New();
  preencherSmar(n1.NFSe(), "12");
  TNotaFiscal& n2 = c.NotasFiscais.New();
  preencherSmar(n2.NFSe(), "13");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& r = c.WebService.Emite;
  ASSERT_TRUE(r.Sucesso) << errosSmar(r) << ::testing::PrintToString(s.recusas());
  // A copy of the receipt, because the batch queries further down need it each time.
  const std::string recibo = r.Protocolo;
  EXPECT_EQ(recibo.rfind("REC", 0), 0u) << r.ArquivoRetorno;
  ASSERT_EQ(s.lotes().size(), 1u);
  const std::string lote = s.lotes()[0];
  EXPECT_EQ(lote.rfind("<tbnfd><nfd>", 0), 0u) << lote;
  pd::XmlDocument dl = pd::XmlDocument::parseUntrusted(lote);
  // Both notes travel in a single request, as two "nfd" under one root.
  EXPECT_EQ(dl.root().children("nfd").size(), 2u);
  // The digest the service checked is in no file kept (the envelopes are kept too).
  std::size_t envelopes = 0;
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta)) {
    if (!f.is_regular_file()) continue;
    std::ifstream i(f.path(), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    EXPECT_EQ(t.find(s.hashSenha), std::string::npos) << f.path();
    // Counts the files that hold the digest's element. At least one is required, since the check
    // above would prove nothing if no envelope had been saved.
    envelopes += t.find("<hashSenha>") != std::string::npos;
  }
  EXPECT_GE(envelopes, 1u);

  // The batch query stores each NFS-e, built from what was sent, in the note of its RPS.
  c.ConsultarLoteRps(recibo);
  const TNFSeConsultaLoteRpsResponse& rl = c.WebService.ConsultaLoteRps;
  ASSERT_TRUE(rl.Sucesso) << errosSmar(rl) << ::testing::PrintToString(s.recusas());
  ASSERT_EQ(c.NotasFiscais.Count(), 2u);
  // The first query happens before any cancellation and gives each note its number by its RPS: 12
  // becomes 301 and 13 becomes 302.
  EXPECT_EQ(n1.NFSe().Numero, "301");
  EXPECT_EQ(n2.NFSe().Numero, "302");
  EXPECT_EQ(n1.NFSe().Prestador.Endereco.Numero, "100");
  EXPECT_EQ(n1.NFSe().Prestador.Endereco.Bairro, "Centro");
  EXPECT_DOUBLE_EQ(n1.NFSe().Servico.Valores.ValorPis, 1234.5);
  EXPECT_TRUE(std::filesystem::exists(n1.NomeArq)) << n1.NomeArq;

  // The link: "&chave=" + 15 characters (the city's "CHV" and the number) gives the first 12 as the protocol.
  TNFSeConsultaLinkNFSeResponse& rk = c.WebService.ConsultaLinkNFSe;
  rk.InfConsultaLinkNFSe.NumeroNFSe = "301";
  c.Provider()->ConsultaLinkNFSe();
  ASSERT_EQ(rk.Erros.Count(), 1u);
  EXPECT_EQ(rk.Erros[0].Codigo, "X112");
  rk.InfConsultaLinkNFSe.SerieNFSe = "A";
  c.Provider()->ConsultaLinkNFSe();
  ASSERT_TRUE(rk.Sucesso) << errosSmar(rk);
  // The key is "CHV" and the number padded to twelve digits, "CHV000000000301"; its first 12
  // characters stop before the 301.
  EXPECT_EQ(rk.Protocolo, "CHV000000000");

  // The first attempt has no reason and must end in X110 alone. The same request is then sent
  // again with only the reason added.
  TInfCancelamento ic;
  ic.NumeroNFSe = "301";
  c.CancelarNFSe(ic);
  ASSERT_EQ(c.WebService.CancelaNFSe.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.CancelaNFSe.Erros[0].Codigo, "X110");
  ic.MotCancelamento = "Erro";
  c.CancelarNFSe(ic);
  ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosSmar(c.WebService.CancelaNFSe)
                                                << ::testing::PrintToString(s.recusas());
  // The cancelled state reaches the note only through this new batch query, which reads the NFS-e
  // again with its situation.
  c.ConsultarLoteRps(recibo);
  EXPECT_EQ(n1.NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  // Must come before the wrong password below, which makes the service refuse a request on
  // purpose.
  EXPECT_TRUE(s.recusas().empty()) << ::testing::PrintToString(s.recusas());

  // A wrong password is refused by the service as an "Erro:" message.
  c.Configuracoes.Geral.Emitente.WSSenha = "outra";
  c.ConsultarLoteRps(recibo);
  const TNFSeConsultaLoteRpsResponse& rr = c.WebService.ConsultaLoteRps;
  EXPECT_FALSE(rr.Sucesso);
  ASSERT_GE(rr.Erros.Count(), 1u);
  EXPECT_EQ(rr.Erros[0].Codigo, "");
  EXPECT_NE(rr.Erros[0].Descricao.find("senha invalidos"), std::string::npos) << errosSmar(rr);
}
// Makes the answer handlers callable from the tests, so that an answer can be given as text,
// without a server or a request. The inherited constructor builds it on a component whose notes it
// then works on.
struct SmarAPDExposto : TZAZiNFSeProviderSmarAPD {
  using TZAZiNFSeProviderSmarAPD::TZAZiNFSeProviderSmarAPD;
  using TZAZiNFSeProviderSmarAPD::TratarRetornoConsultaLoteRps;
  using TZAZiNFSeProviderSmarAPD::TratarRetornoEmitir;
  using TZAZiNFSeProviderSmarAPD::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderSmarAPD::TratarRetornoConsultaLinkNFSe;
};
// The same for the transport step that adjusts the returned XML before it is parsed.
struct TransporteSmarAPDExposto : TZAZiNFSeXWebserviceSmarAPD {
  using TZAZiNFSeXWebserviceSmarAPD::TZAZiNFSeXWebserviceSmarAPD;
  using TZAZiNFSeXWebserviceSmarAPD::TratarXmlRetornado;
};

// The "return" messages of an answer: an "Erro:" text is an error without code (its inner
// "return" when it has one), a code with a description an error, a code alone nothing;
// an empty, truncated or recordless answer is no success.
TEST(NfseSmarAPDServicos, ReturnMessagesAndDamagedAnswers) {
  auto a = ambienteSmar("smarapd-mensagens", "https://127.0.0.1:1/x");
  // A provider of its own over the same component. Each test fills ArquivoRetorno by hand and
  // calls the handler for that kind of answer directly.
  SmarAPDExposto p(a->c());
  const struct {
    const char* resposta;
    bool sucesso;
    const char* erros;
  } casos[] = {
      {"<r><return>Erro: usuario invalido</return></r>", false, "|Erro: usuario invalido\n"},
      {"<r><return>Erro: falha<return>Senha vencida</return></return></r>", false, "|Senha vencida\n"},
      {"<r><return><Codigo>E12</Codigo><Descricao>Nota inexistente</Descricao></return></r>", false,
       "E12|Nota inexistente\n"},
      {"<r><return><Codigo>E12</Codigo></return></r>", true, ""},
      {"<r><return>Erro: um</return><return><Codigo>E2</Codigo><Descricao>dois</Descricao></return></r>", false,
       "|Erro: um\nE2|dois\n"},
      {"", false, "X201|WebService retornou um XML vazio.\n"},
      {"<r><return>Erro: cortad", false, "X999|Erro de Conexão: "},
  };
  for (const auto& k : casos) {
    TNFSeCancelaNFSeResponse r;
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoCancelaNFSe(r);
    std::string erros;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) erros += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
    EXPECT_EQ(r.Sucesso, k.sucesso) << k.resposta;
    // Compares as many characters as the case expects. That matters for the truncated answer,
    // where only the fixed start of the X999 text is listed and the parser's detail follows it.
    EXPECT_EQ(erros.substr(0, std::string(k.erros).size()), k.erros) << k.resposta;
  }
  // A link answer without "util" names no NFS-e; one whose link lacks the key keeps no protocol.
  TNFSeConsultaLinkNFSeResponse l;
  l.ArquivoRetorno = "<r><return><outro/></return></r>";
  p.TratarRetornoConsultaLinkNFSe(l);
  ASSERT_EQ(l.Erros.Count(), 1u);
  EXPECT_EQ(l.Erros[0].Codigo, "X203");
  TNFSeConsultaLinkNFSeResponse l2;
  // An old value is put in first, to show that a link without "&chave=" clears the protocol and
  // does not leave that of an earlier query. The link itself is still kept and the answer is a
  // success.
  l2.Protocolo = "antigo";
  l2.ArquivoRetorno = "<r><return><util><urlAutenticidade>https://x.test/a?n=1</urlAutenticidade></util></return></r>";
  p.TratarRetornoConsultaLinkNFSe(l2);
  EXPECT_TRUE(l2.Sucesso);
  EXPECT_EQ(l2.Link, "https://x.test/a?n=1");
  EXPECT_EQ(l2.Protocolo, "");

  // The service's "tag <x>" texts come back bracketed, so they do not read as markup.
  TransporteSmarAPDExposto t(a->c(), TMetodo::tmCancelarNFSe, "https://127.0.0.1:1/x");
  EXPECT_EQ(t.TratarXmlRetornado("<r><return>Erro: tag &lt;numeronf&gt; vazia</return></r>"),
            "<r><return>Erro: tag [numeronf] vazia</return></r>");
}

// A send answer is a success only with a receipt that carries its number and no "N" flag.
TEST(NfseSmarAPDServicos, SendAnswersWithoutAReceiptNumberAreNoSuccess) {
  auto a = ambienteSmar("smarapd-respostas", "https://127.0.0.1:1/x");
  SmarAPDExposto p(a->c());
  const struct {
    const char* resposta;
    bool sucesso;
    const char* codigos;
  } casos[] = {
      {"<r><return><nfd><recibo><codrecibo>REC1</codrecibo><Sucesso>S</Sucesso></recibo></nfd></return></r>", true, ""},
      {"<r><return><nfd><recibo><codrecibo>REC1</codrecibo><Sucesso>N</Sucesso></recibo></nfd></return></r>", false,
       "X202"},
      {"<r><return><nfd><recibo><Sucesso>S</Sucesso></recibo></nfd></return></r>", false, "X202"},
      {"<r><return>Processado</return></r>", false, "X202"},
      {"<r><return>Processado</return><return><nfd><recibo><codrecibo>REC1</codrecibo></recibo></nfd></return></r>",
       true, ""},
      {"<r/>", false, "X202"},
  };
  // The codes are joined without a separator, so "X202" also means that there was exactly one
  // error. The fifth case finds its receipt in the second "return" and has no flag at all, which
  // is accepted: only an "N" denies the success.
  for (const auto& k : casos) {
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(r);
    std::string codigos;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) codigos += r.Erros[i].Codigo;
    EXPECT_EQ(r.Sucesso, k.sucesso) << k.resposta;
    EXPECT_EQ(codigos, k.codigos) << k.resposta << errosSmar(r);
  }
  // A receipt time that is no date refuses the answer naming it; nothing of it is taken.
  TNFSeEmiteResponse r;
  r.ArquivoRetorno = "<r><return><nfd><recibo><codrecibo>REC1</codrecibo><datahora>ontem</datahora>"
                     "<Sucesso>S</Sucesso></recibo></nfd></return></r>";
  // An unreadable time leaves the handler as an exception and not as an entry in Erros. The
  // protocol must still be empty afterwards, although the receipt's number comes before the time
  // in the document.
  try {
    p.TratarRetornoEmitir(r);
    ADD_FAILURE() << "answer taken";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("datahora"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(r.Protocolo.empty());
  // A receipt, number or flag given twice: which one the city meant is not known.
  for (const char* dobrada :
       {"<r><return><nfd><recibo><codrecibo>REC1</codrecibo><Sucesso>N</Sucesso><Sucesso>S</Sucesso></recibo></nfd>"
        "</return></r>",
        "<r><return><nfd><recibo><codrecibo>REC1</codrecibo><codrecibo>REC2</codrecibo></recibo></nfd></return></r>",
        "<r><return><nfd><recibo><codrecibo>REC1</codrecibo></recibo><recibo><codrecibo>REC2</codrecibo></recibo>"
        "</nfd></return></r>",
        "<r><return><nfd><recibo><codrecibo>REC1</codrecibo></recibo></nfd></return>"
        "<return><nfd><recibo><codrecibo>REC2</codrecibo></recibo></nfd></return></r>"}) {
    // A new response for each case, so an empty protocol can only mean that this answer gave none.
    // The doubled receipt is tried both within one "nfd" and across two "return" elements.
    TNFSeEmiteResponse x;
    x.ArquivoRetorno = dobrada;
    EXPECT_ANY_THROW(p.TratarRetornoEmitir(x)) << dobrada;
    EXPECT_TRUE(x.Protocolo.empty()) << dobrada;
  }
}

// A batch answer whose later NFS-e does not read is refused whole: no note takes the
// earlier one.
TEST(NfseSmarAPDServicos, ABatchAnswerWithOneDamagedNfseChangesNoNote) {
  auto a = ambienteSmar("smarapd-lote-danificado", "https://127.0.0.1:1/x");
  SmarAPDExposto p(a->c());
  TZAZiNFSeX& c = a->c();
  preencherSmar(c.NotasFiscais.New().NFSe(), "12");
  preencherSmar(c.NotasFiscais.New().NFSe(), "13");
  // The least an NFS-e needs to find its note here: its number, the RPS number it is matched by
  // and the emission date, which may come without a time.
  const auto tbnfd = [](const char* numero, const char* rps, const char* data) {
    return std::string("<tbnfd><nfdok><NewDataSet><NOTA_FISCAL><NumeroNota>") + numero + "</NumeroNota><NumeroRps>" +
           rps + "</NumeroRps><DataEmissao>" + data + "</DataEmissao></NOTA_FISCAL></NewDataSet></nfdok></tbnfd>";
  };
  TNFSeConsultaLoteRpsResponse r;
  // The good NFS-e comes first on purpose: a handler that stored each one as it read it would have
  // changed note 12 before reaching the damaged date of note 13.
  r.ArquivoRetorno = "<r><return>" + tbnfd("301", "12", "2024-03-15") + tbnfd("302", "13", "ontem") + "</return></r>";
  p.TratarRetornoConsultaLoteRps(r);
  // Unlike the send answer, the batch handler reports the failed reading as an X999 error and does
  // not throw.
  ASSERT_EQ(r.Erros.Count(), 1u);
  EXPECT_EQ(r.Erros[0].Codigo, "X999");
  EXPECT_NE(r.Erros[0].Descricao.find("DataEmissao"), std::string::npos) << r.Erros[0].Descricao;
  ASSERT_EQ(c.NotasFiscais.Count(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(c.NotasFiscais[i].XmlNfse.empty()) << i;
    EXPECT_EQ(c.NotasFiscais[i].NFSe().Numero, "") << i;
  }
  // The counterpart: the same first NFS-e alone is accepted and goes into the existing note of RPS
  // 12, adding none to the list. It shows that the refusal above came from the second one.
  TNFSeConsultaLoteRpsResponse ok;
  ok.ArquivoRetorno = "<r><return>" + tbnfd("301", "12", "2024-03-15") + "</return></r>";
  p.TratarRetornoConsultaLoteRps(ok);
  EXPECT_EQ(ok.Erros.Count(), 0u) << errosSmar(ok);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "301");
  EXPECT_EQ(c.NotasFiscais.Count(), 2u);
}

// The city takes an RPS once, whatever the batch.
TEST(NfseSmarAPDServicos, TheSameRpsInAnotherBatchIsRefused) {
  ServicoSmarAPD s(orvane::testdfe::testCertificates().caPem);
  s.usuario = "12345678909";
  s.hashSenha = pd::base64Encode(pd::sha1(std::string("SENHA\xC7")));
  auto a = ambienteSmar("smarapd-repetido", s.url());
  TZAZiNFSeX& c = a->c();
  preencherSmar(c.NotasFiscais.New().NFSe(), "22");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosSmar(c.WebService.Emite);
  // The first note now has its answer, so a new one is made with the same RPS number and sent
  // under batch number 2. The repeated RPS is then the only reason to refuse it.
  c.NotasFiscais.Clear();
  preencherSmar(c.NotasFiscais.New().NFSe(), "22");
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  ASSERT_GE(c.WebService.Emite.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, orvane::testkit::municipal::kTesteRpsRepetido)
      << errosSmar(c.WebService.Emite);

  // The signed batch replayed with a value changed after signing, or with another RPS
  // number but the signature of the first, is refused before anything is issued.
  namespace mk = orvane::testkit::municipal;
  // The first request the service received, which is the accepted batch. It is copied because more
  // requests are sent from here on.
  const nt::ReceivedRequest lote = s.pedidos().at(0);
  // The address is cut before "/sil" to leave the service's base. The batch travels as escaped
  // text inside the envelope, hence "&lt;" and "&gt;" in the pattern for the RPS number. The value
  // changed is the PIS of 1234,50. Each altered copy is expected to be refused with status 200 and
  // the signature message in the answer.
  mk::conferirForjados(s.url().substr(0, s.url().find("/sil")), lote,
                       {{"valor alterado", mk::trocar(lote.body, "1234,50", "9234,50"), 200, "assinatura recusada"},
                        {"outro RPS", mk::trocar(lote.body, "&lt;numerort&gt;22&lt;", "&lt;numerort&gt;23&lt;"), 200,
                         "assinatura recusada"}});
}
