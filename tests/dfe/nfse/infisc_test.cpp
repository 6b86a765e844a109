// The Infisc family's own layout: the "NFS-e" document written in 1.00 and 1.01 and read
// back, and the batch, status, query and cancellation against a local Infisc service.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/infisc/gravar_xml.h"
#include "dfe/nfse/providers/infisc/provider.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/infisc_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::testkit::ServicoInfisc;

// Caxias do Sul (RS), an Infisc city.
constexpr int kCidadeInfisc = 4305108;

// Holds no service: the address is passed to ambienteInfisc, so tests that talk to one start their
// own ServicoInfisc. c() dereferences comp unchecked and needs an environment built by that
// function.
struct AmbienteInfisc {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Here the addresses sit in the provider's section, and the city's section only names the provider
// and the version. No certificate is configured, which is enough for 1.00; the signed 1.01 test
// adds its own.
std::unique_ptr<AmbienteInfisc> ambienteInfisc(const std::string& nome, const std::string& url,
                                               const std::string& versao = "1.00") {
  auto a = std::make_unique<AmbienteInfisc>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // Closed by the end of the block, before SetCodigoMunicipio below needs the file.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // The version goes into both sections, so they cannot disagree about the variant under test.
    o << "[Infisc]\r\nVersao=" << versao << "\r\nHomRecepcionar=" << url << "\r\nProRecepcionar=" << url << "\r\n"
      << "[" << kCidadeInfisc << "]\r\nNome=Caxias do Sul\r\nUF=RS\r\nProvedor=Infisc\r\nVersao=" << versao << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "RS";
  cfg.WebServices.Ambiente = orvane::dfe::TZAZiTipoAmbiente::taHomologacao;
  // Given with punctuation; the batch is expected to carry the digits alone, 11222333000181.
  cfg.Geral.Emitente.CNPJ = "11.222.333/0001-81";
  // Comes last because the city is looked up in the INI file whose path was set above.
  cfg.Geral.SetCodigoMunicipio(kCidadeInfisc);
  return a;
}

// Fills a document whose figures agree: one unit at 100 makes a total of 100, and 2% of it an ISS
// of 2. An empty number stands for an RPS the city has not numbered yet.
void preencherInfisc(TNFSe& n, const std::string& numero) {
  n.Numero = numero;
  n.cNFSe = 7;
  n.ModeloNFSe = "55";
  n.SeriePrestacao = "a";
  n.NaturezaOperacao = TnfseNaturezaOperacao::no1;
  n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5, 14, 35, 0);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123";
  n.Prestador.RazaoSocial = "Prestadora Infisc";
  n.Prestador.Endereco.Endereco = "Rua A";
  // This state, not the city's, opens the reference key: SP gives 35.
  n.Prestador.Endereco.UF = "SP";
  n.Prestador.Endereco.CodigoMunicipio = std::to_string(kCidadeInfisc);
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
  n.Tomador.RazaoSocial = "Tomador";
  n.Tomador.Endereco.Endereco = "Rua B";
  n.Servico.CodigoMunicipio = std::to_string(kCidadeInfisc);
  n.Servico.Valores.ValorServicos = 100;
  n.Servico.Valores.ValorLiquidoNfse = 100;
  n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  TItemServicoCollectionItem& i = n.Servico.ItemServico.New();
  i.CodServ = "7";
  i.Descricao = "Obra";
  i.Unidade = "UN";
  i.Quantidade = 1;
  i.ValorUnitario = 100;
  i.ValorTotal = 100;
  i.BaseCalculo = 100;
  i.Aliquota = 2;
  i.ValorISS = 2;
}

// Each call starts from a fresh document, so one adjustment never leaks into the next. The
// adjustment runs after the filling and before the writing, and can therefore override any field;
// the alerts are handed over only when asked for.
std::string escreverInfisc(AmbienteInfisc& a, const std::function<void(TNFSe&)>& ajuste = {},
                           std::string* alertas = nullptr) {
  TNFSe n;
  preencherInfisc(n, "123");
  // The default is an empty function, and calling one throws, hence the test.
  if (ajuste) ajuste(n);
  std::string xml, al;
  a.c().Provider()->GerarXml(n, xml, al);
  if (alertas) *alertas = al;
  return xml;
}

// One "code description" line per error, used as the message of failed assertions.
std::string errosInfisc(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

}  // namespace

TEST(NfseInfisc, CityReachesTheVariantOfItsVersion) {
  for (const auto& [versao, classe] : {std::pair<const char*, const char*>{"1.00", "TZAZiNFSeProviderInfisc"},
                                       {"1.01", "TZAZiNFSeProviderInfisc101"}}) {
    // Nothing is sent in this test, so the address needs no service behind it; the version in the
    // INI alone decides the class.
    auto a = ambienteInfisc(std::string("infisc-fabrica-") + versao, "https://127.0.0.1:1/x", versao);
    ASSERT_NE(a->c().Provider(), nullptr) << versao;
    EXPECT_EQ(a->c().Provider()->NomeClasse(), classe);
  }
}

TEST(NfseInfiscEscrita, ReferenceKeyTakerAndVersionShapes) {
  const std::string ref = TNFSeW_Infisc::ChaveReferencia("SP", "11.222.333/0001-81", "55", "a", "123", 7);
  // The pieces are state 35, the CNPJ's 14 digits, model 55, the series raised to capitals and
  // padded to three, then number and code padded to nine each: 2 + 14 + 2 + 3 + 9 + 9 = 39
  // characters.
  EXPECT_EQ(ref, "35" "11222333000181" "55" "00A" "000000123" "000000007");
  EXPECT_EQ(ref.size(), 39u);
  // A state without a code does not throw; -1 takes the place of its two digits.
  EXPECT_EQ(TNFSeW_Infisc::ChaveReferencia("XX", "1", "55", "1", "1", 1).substr(0, 2), "-1");

  auto a = ambienteInfisc("infisc-escrita-100", "https://127.0.0.1:1/x", "1.00");
  std::string xml = escreverInfisc(*a, [](TNFSe& n) { n.OutrasInformacoes = "Obs"; });
  EXPECT_NE(xml.find("<CPF>11144477735</CPF>"), std::string::npos);
  EXPECT_NE(xml.find("<emit>"), std::string::npos);
  // The seconds of 14:35:00 are dropped.
  EXPECT_NE(xml.find("<hEmi>14:35</hEmi>"), std::string::npos);
  EXPECT_NE(xml.find("<anulada>N</anulada>"), std::string::npos);
  EXPECT_NE(xml.find("<Observacoes><xinf>Obs</xinf></Observacoes>"), std::string::npos) << xml;
  // The country is filled in by the writer: preencherInfisc sets none.
  EXPECT_NE(xml.find("<cPais>1058</cPais><xPais>Brasil</xPais>"), std::string::npos) << xml;
  // Not Simples Nacional: zero ISS figures of an item are left out.
  const std::string semIss = escreverInfisc(*a, [](TNFSe& n) {
    n.Servico.ItemServico[0].BaseCalculo = n.Servico.ItemServico[0].Aliquota = n.Servico.ItemServico[0].ValorISS = 0;
  });
  EXPECT_EQ(semIss.find("<pISS>"), std::string::npos);
  // For a Simples Nacional issuer the same three zeros are written, as 0.00, so the option set
  // here is what decides whether they appear.
  const std::string simples = escreverInfisc(*a, [](TNFSe& n) {
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.Servico.ItemServico[0].BaseCalculo = n.Servico.ItemServico[0].Aliquota = n.Servico.ItemServico[0].ValorISS = 0;
  });
  EXPECT_NE(simples.find("<vBCISS>0.00</vBCISS><pISS>0.00</pISS><vISS>0.00</vISS>"), std::string::npos) << simples;

  // A second environment is needed because the variant is fixed by the version in its INI file.
  auto b = ambienteInfisc("infisc-escrita-101", "https://127.0.0.1:1/x", "1.01");
  // Pairs the length of the extra information with the lengths expected of its infAdic pieces.
  struct Caso {
    std::size_t tamanho;
    std::vector<std::size_t> pedacos;
  };
  // The text is cut every 250 characters: 600 gives 250, 250 and 100, an exact 500 gives two
  // pieces with no empty third, and an empty text gives none. The empty case must stay last, since
  // xml keeps its document for the checks after the loop.
  for (const Caso& c : {Caso{600, {250, 250, 100}}, Caso{500, {250, 250}}, Caso{0, {}}}) {
    std::string alertas;
    xml = escreverInfisc(*b, [&](TNFSe& n) { n.OutrasInformacoes = std::string(c.tamanho, 'x'); }, &alertas);
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
    std::vector<std::size_t> vistos;
    for (auto e : d.root().child("infNFSe").children("infAdic")) vistos.push_back(e.text().size());
    EXPECT_EQ(vistos, c.pedacos) << c.tamanho;
  }
  // The document says 1.1 where the configuration says 1.01, and its provider group is "prest",
  // not the "emit" of 1.00.
  EXPECT_NE(xml.find("<infNFSe versao=\"1.1\">"), std::string::npos);
  EXPECT_NE(xml.find("<prest>"), std::string::npos);
  // The paper RPS date is left out when unset, never a zero date.
  EXPECT_EQ(xml.find("dataEmissaoRpsPapel"), std::string::npos);
  // 1899 is the year an unset date would show if it were written.
  EXPECT_EQ(xml.find("1899"), std::string::npos);
  EXPECT_EQ(xml.find("Observacoes"), std::string::npos);
}

// An item whose ISS the taker pays as substitute writes its ISSST group and no base in
// "serv", while its base still counts in the total's ISS; the IBS/CBS group closes every
// item once the document has any of its data.
TEST(NfseInfiscEscrita, SubstituteTaxpayerItemTotalsAndTheIbsCbsGroupOfEveryItem) {
  for (const char* versao : {"1.00", "1.01"}) {
    SCOPED_TRACE(versao);
    auto a = ambienteInfisc(std::string("infisc-escrita-st-") + versao, "https://127.0.0.1:1/x", versao);
    const std::string xml = escreverInfisc(*a, [](TNFSe& n) {
      TItemServicoCollectionItem& st = n.Servico.ItemServico.New();
      // The new item starts as a copy of the first, and the lines below change what matters: a
      // base of 50 at 2% gives the substitute ISS of 1.
      st = n.Servico.ItemServico[0];
      st.BaseCalculo = 50;
      st.ValorISS = 1;
      st.AliqISSST = 2;
      st.ValorISSST = 1;
      // One IBS/CBS field of the document is enough: the group is then expected in both items,
      // though neither has data of its own.
      n.IBSCBS.cIndOp = "123456";
    });
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
    const std::vector<pd::XmlElement> dets = d.root().child("infNFSe").children("det");
    // Fatal on failure, since the checks below index both items.
    ASSERT_EQ(dets.size(), 2u) << xml;
    EXPECT_TRUE(dets[0].child("serv").child("vBCISS")) << xml;
    EXPECT_FALSE(dets[0].child("ISSST"));
    EXPECT_FALSE(dets[1].child("serv").child("vBCISS")) << xml;
    ASSERT_TRUE(dets[1].child("ISSST")) << xml;
    EXPECT_EQ(dets[1].child("ISSST").child("vISSST").text(), "1.00");
    // The substitute rate is written in 1.01 alone; 1.00 carries the value without it.
    EXPECT_EQ(static_cast<bool>(dets[1].child("ISSST").child("pISSST")), std::string(versao) == "1.01");
    for (const pd::XmlElement& det : dets) EXPECT_TRUE(det.child("IBSCBS")) << xml;
    // The total adds both items, the substitute one included: bases 100 + 50 = 150 and ISS 2 + 1 =
    // 3.
    EXPECT_NE(xml.find("<ISS><vBCISS>150.00</vBCISS><vISS>3.00</vISS></ISS>"), std::string::npos) << xml;
  }
}

// An RPS the city has not numbered goes as the issuer's NFS-e under the RPS's number and
// series, with a numeric code drawn once for the document; the document itself keeps no
// number (it is no NFS-e until the city takes it).
TEST(NfseInfiscEscrita, AnRpsGoesUnderItsOwnNumberWithACodeDrawnOnce) {
  for (const char* versao : {"1.00", "1.01"}) {
    auto a = ambienteInfisc(std::string("infisc-escrita-rps-") + versao, "https://127.0.0.1:1/x", versao);
    TNFSe n;
    preencherInfisc(n, "");
    // A code of zero means none drawn yet. With the number and series empty as well, all three
    // have to come from the writer and the RPS.
    n.cNFSe = 0;
    n.SeriePrestacao.clear();
    n.IdentificacaoRps.Numero = "20401";
    n.IdentificacaoRps.Serie = "1";
    std::string xml, alertas;
    a->c().Provider()->GerarXml(n, xml, alertas);
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(xml);
    const auto id = d.root().child("infNFSe").child("Id");
    EXPECT_EQ(id.child("nNFS-e").text(), "20401") << versao;
    EXPECT_EQ(id.child("serie").text(), "1") << versao;
    // Read after GerarXml, which draws the code and stores it in the document it was given. The
    // value changes from run to run, so the checks look at its validity against the RPS number and
    // at its use in both cNFS-e and the key.
    const int codigo = n.cNFSe;
    EXPECT_TRUE(pd::validarCodigoNumerico(codigo, 20401)) << codigo;
    EXPECT_EQ(id.child("cNFS-e").text(), std::to_string(codigo));
    // The key is built from the RPS's own number and series, 20401 and 1, padded as usual, and
    // from the code just drawn.
    EXPECT_EQ(id.child("refNF").text(), TNFSeW_Infisc::ChaveReferencia("SP", "11222333000181", "55", "1", "20401", codigo));
    EXPECT_TRUE(n.Numero.empty()) << n.Numero;
    // The alerts must not complain about these fields: they are empty in the NFS-e part of the
    // document but filled from the RPS.
    for (const char* campo : {"/cNFS-e()", "/serie()", "/nNFS-e()"})
      EXPECT_EQ(alertas.find(campo), std::string::npos) << alertas;
    // Written again, the document already holds a code, which must be kept: a new one would change
    // the reference key of the same RPS.
    a->c().Provider()->GerarXml(n, xml, alertas);
    EXPECT_EQ(n.cNFSe, codigo) << "the code is the document's, drawn once";
  }
}

TEST(NfseInfiscLeitura, BothVersionsRoundTrip) {
  for (const char* versao : {"1.00", "1.01"}) {
    auto a = ambienteInfisc(std::string("infisc-leitura-") + versao, "https://127.0.0.1:1/x", versao);
    // Both versions write the same adjusted document. The expense is set for both but comes back
    // from 1.01 alone, as the count at the end of the loop expects.
    const std::string xml = escreverInfisc(*a, [](TNFSe& n) {
      // Texts holding the characters of the markup go out escaped and come back as typed.
      n.OutrasInformacoes = "Linha de informacao & <outra>";
      n.Tomador.RazaoSocial = "Tomador & Filhos \"Ltda\" <SA>";
      n.Servico.ItemServico[0].Descricao = "Obra & reforma <urgente>";
      TDespesaCollectionItem& d = n.Despesa.New();
      d.nItemDesp = "1";
      d.xDesp = "Frete";
      d.dDesp = core::DateTime::fromCivil(2024, 3, 1);
      d.vDesp = 12.5;
      n.Servico.ItemServico[0].ValorPIS = 1.65;
    });
    TNotaFiscal& nota = a->c().NotasFiscais.New();
    ASSERT_TRUE(nota.LerXML(xml)) << xml;
    const TNFSe& d = nota.NFSe();
    EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(d.Numero, "123") << versao;
    EXPECT_EQ(d.cNFSe, 7);
    EXPECT_EQ(d.refNF.size(), 39u);
    // The moment is put together again from two elements, the day of dEmi and the time of hEmi.
    EXPECT_EQ(d.DataEmissao, core::DateTime::fromCivil(2024, 3, 5, 14, 35, 0)) << versao;
    EXPECT_EQ(d.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
    EXPECT_EQ(d.Prestador.RazaoSocial, "Prestadora Infisc");
    ASSERT_EQ(d.Servico.ItemServico.Count(), 1u);
    EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorPIS, 1.65) << versao;
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 100);
    EXPECT_EQ(d.OutrasInformacoes, "Linha de informacao & <outra>") << versao;
    EXPECT_EQ(d.Tomador.RazaoSocial, "Tomador & Filhos \"Ltda\" <SA>") << versao;
    // This field does not come back as it was set: the reader puts the item's code and a dash
    // before the description, so "Obra" of code 7 becomes "7 - Obra".
    EXPECT_EQ(d.Servico.ItemServico[0].Descricao, "7 - Obra & reforma <urgente>") << versao;
    EXPECT_EQ(d.Despesa.Count(), std::string(versao) == "1.01" ? 1u : 0u) << versao;
  }
  auto a = ambienteInfisc("infisc-leitura-hora", "https://127.0.0.1:1/x");
  TNotaFiscal& ruim = a->c().NotasFiscais.New();
  // Hour 25 is two digits but no hour, and the document is refused, not read with a wrapped or
  // missing time.
  EXPECT_ANY_THROW(ruim.LerXML("<NFS-e><infNFSe><Id><dEmi>2024-03-05</dEmi><hEmi>25:10</hEmi></Id></infNFSe></NFS-e>"));
  TNotaFiscal& xinf = a->c().NotasFiscais.New();
  // The writer uses "xinf"; the reader must take the spelling "xInf" too.
  ASSERT_TRUE(xinf.LerXML("<NFS-e><infNFSe><Id><nNFS-e>9</nNFS-e></Id><Observacoes><xInf>Outra</xInf></Observacoes>"
                          "</infNFSe></NFS-e>"));
  EXPECT_EQ(xinf.NFSe().OutrasInformacoes, "Outra");

  // The total and the withholdings are worked in money: 0,30 less 0,10 of discount is
  // 0,20, and 0,10 and 0,20 withheld are 0,30.
  TNotaFiscal& soma = a->c().NotasFiscais.New();
  ASSERT_TRUE(soma.LerXML("<NFS-e><infNFSe><Id><nNFS-e>9</nNFS-e></Id><total><vServ>0.30</vServ><vDesc>0.10</vDesc>"
                          "<Ret><vRetPISPASEP>0.10</vRetPISPASEP><vRetCOFINS>0.20</vRetCOFINS></Ret></total>"
                          "</infNFSe></NFS-e>"));
  // Both comparisons are exact on purpose of the rule above: in binary floating point 0.3 - 0.1
  // gives 0.19999999999999998 and 0.1 + 0.2 gives 0.30000000000000004, so plain sums would fail
  // here.
  EXPECT_EQ(soma.NFSe().Servico.Valores.ValorTotalNotaFiscal, 0.2);
  EXPECT_EQ(soma.NFSe().Servico.Valores.RetencoesFederais, 0.3);
}

// A number of the document that is not one refuses the document, naming the element,
// instead of being read from the digits it happens to contain; so do a cut hour and a
// code outside its table, never read as the table's first value.
TEST(NfseInfiscLeitura, AFieldThatDoesNotFitRefusesTheDocumentNamingItsElement) {
  auto a = ambienteInfisc("infisc-leitura-numeros", "https://127.0.0.1:1/x");
  // Wraps a fragment in an otherwise sound document: id lands inside "Id", resto after it. An
  // error can then only come from the fragment.
  const auto doc = [](const std::string& id, const std::string& resto) {
    return "<NFS-e><infNFSe><Id><nNFS-e>9</nNFS-e><dEmi>2024-03-05</dEmi>" + id + "</Id>" + resto +
           "</infNFSe></NFS-e>";
  };
  // Repeats a fragment n times, to reach the list limits without writing the lists out.
  const auto vezes = [](const std::string& x, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += x;
    return r;
  };
  // The first field is a text the error must contain, an element's name or the start of the
  // message. Some faults are easy to miss: 43O5108 holds a letter O, 14:3 has a one-digit minute,
  // and the expenses pass 999 only when the 500 of each group are added up.
  const struct {
    const char* elemento;
    std::string xml;
  } casos[] = {
      {"cNFS-e", doc("<cNFS-e>7a</cNFS-e>", "")},
      // Lists past the layout's three-digit numbering, the expenses of two groups together.
      {"O grupo det de infNFSe se repete 1000 vezes", doc("", vezes("<det/>", 1000))},
      {"O grupo despesa de despesas se repete mais de 999",
       doc("", "<despesas>" + vezes("<despesa/>", 500) + "</despesas><despesas>" + vezes("<despesa/>", 500) +
                   "</despesas>")},
      {"O grupo fat de faturas se repete 1000 vezes", doc("", "<faturas>" + vezes("<fat/>", 1000) + "</faturas>")},
      {"hEmi", doc("<hEmi>1a:35</hEmi>", "")},
      {"hEmi", doc("<hEmi>14:3</hEmi>", "")},
      {"natOp", doc("<natOp>99</natOp>", "")},
      {"cancelada", doc("<cancelada>X</cancelada>", "")},
      {"ambienteEmi", doc("<ambienteEmi>3</ambienteEmi>", "")},
      {"infAdicAT", doc("", "<infAdicAT>S</infAdicAT>")},
      {"tpRetPisCofins", doc("", "<det><serv><cServ>7</cServ><tpRetPisCofins>X</tpRetPisCofins></serv></det>")},
      {"vTipoFreteTrans",
       doc("", "<transportadora><xNomeTrans>C</xNomeTrans><vTipoFreteTrans>2</vTipoFreteTrans></transportadora>")},
      {"regimeTrib", doc("", "<emit><xNome>P</xNome><regimeTrib>x</regimeTrib></emit>")},
      {"cMun", doc("", "<TomS><xNome>T</xNome><ender><cMun>43-05108</cMun></ender></TomS>")},
      {"cPais", doc("", "<TomS><xNome>T</xNome><ender><xMun>X</xMun><cPais>10 58</cPais></ender></TomS>")},
      {"localTributacao",
       doc("", "<det><serv><cServ>7</cServ><vServ>10</vServ><localTributacao>4305108-0</localTributacao></serv></det>")},
      {"cMunTrans", doc("", "<transportadora><xNomeTrans>C</xNomeTrans><cMunTrans>43O5108</cMunTrans></transportadora>")},
      // A group the layout gives once, given twice.
      {"O grupo TomS de infNFSe aparece mais de uma vez", doc("", "<TomS><xNome>T</xNome></TomS><TomS/>")},
      {"O grupo total de infNFSe", doc("", "<total><vServ>1</vServ></total><total><vServ>9</vServ></total>")},
      {"O grupo NFS-e de lote", "<lote>" + doc("", "") + doc("", "") + "</lote>"},
  };
  for (const auto& c : casos) {
    // A new note for each case, so nothing read earlier can be mistaken for this document's.
    TNotaFiscal& n = a->c().NotasFiscais.New();
    // Stays empty when LerXML throws nothing, and then the search below finds no element name, so
    // a document wrongly accepted fails the test as well.
    std::string erro;
    try {
      n.LerXML(c.xml);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_NE(erro.find(c.elemento), std::string::npos) << c.elemento << ": " << erro;
  }
  // The same documents with their numbers as numbers are read.
  TNotaFiscal& bom = a->c().NotasFiscais.New();
  ASSERT_TRUE(bom.LerXML(doc("<cNFS-e>7</cNFS-e><hEmi>14:35</hEmi>",
                             "<emit><xNome>P</xNome><regimeTrib>2</regimeTrib></emit><det><serv><cServ>7</cServ>"
                             "<vServ>10</vServ><localTributacao>4305108</localTributacao></serv></det>")));
  EXPECT_EQ(bom.NFSe().cNFSe, 7);
  EXPECT_EQ(bom.NFSe().Servico.MunicipioIncidencia, 4305108);
  // Value 2 of regimeTrib is found in its table, unlike the "x" refused above.
  EXPECT_EQ(bom.NFSe().RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP);
}

// What one group gives another: a substitute-taxpayer group replaces its item's base, the
// first det's municipality stands when a later one names none, a "det" without "serv" is
// no item, the Lei 10.833 PIS falls back to the plain one, a withheld ISS marks the note
// withheld, and the information pieces join before their line breaks are read.
TEST(NfseInfiscLeitura, GroupsThatCompleteOrReplaceOneAnother) {
  auto a = ambienteInfisc("infisc-leitura-grupos", "https://127.0.0.1:1/x");
  // Only the withheld ISS of the total varies between the two documents; the rest is shared, so
  // the difference in IssRetido comes from it.
  const auto doc = [](const std::string& vSTISS) {
    return "<NFS-e><infNFSe><Id><nNFS-e>9</nNFS-e></Id>"
           "<det><serv><cServ>7</cServ><vBCISS>100.00</vBCISS><vRetLei10833-PIS-PASEP>0</vRetLei10833-PIS-PASEP>"
           "<vRetPISPASEP>12.34</vRetPISPASEP><localTributacao>4305108</localTributacao></serv>"
           "<ISSST><pISSST>2.00</pISSST><vISSST>1.60</vISSST><vBCST>80.00</vBCST></ISSST></det>"
           "<det><outro>1</outro></det>"
           "<det><serv><cServ>8</cServ><vBCISS>50.00</vBCISS></serv></det>"
           "<total><vServ>150.00</vServ><ISS><vSTISS>" + vSTISS + "</vSTISS></ISS></total>"
           "<infAdic>abc;de</infAdic><infAdic>f</infAdic></infNFSe></NFS-e>";
  };
  TNotaFiscal& n = a->c().NotasFiscais.New();
  ASSERT_TRUE(n.LerXML(doc("1.60")));
  const TNFSe& d = n.NFSe();
  ASSERT_EQ(d.Servico.ItemServico.Count(), 2u);
  // The item's own base was 100; the 80 of its ISSST group replaces it, and 2% of 80 is the 1.60
  // checked below.
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].BaseCalculo, 80);
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].AliqISSST, 2);
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorISSST, 1.6);
  // The Lei 10.833 element is present but zero, and zero counts as none, so the 12.34 of the plain
  // element is taken.
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorPIS, 12.34);
  // The second item is the third "det". It has no ISSST group and keeps its own base, so the
  // replacement does not spill over from the first.
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[1].BaseCalculo, 50);
  EXPECT_EQ(d.Servico.ItemServico[1].CodServ, "8");
  EXPECT_EQ(d.Servico.MunicipioIncidencia, 4305108);
  EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  // The pieces join to "abc;def", and the semicolon then becomes the line break.
  EXPECT_EQ(d.OutrasInformacoes, "abc\r\ndef");

  TNotaFiscal& semRetencao = a->c().NotasFiscais.New();
  ASSERT_TRUE(semRetencao.LerXML(doc("0.00")));
  // Zero withheld is no withholding, although the element is there.
  EXPECT_NE(semRetencao.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
}

TEST(NfseInfiscMensagens, ErrorsOrAlertsByTheAnswersSituation) {
  // The second reason holds just a space and must not become an entry, which is why one error and
  // one alert are expected from two elements.
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted("<r><motivos><mot>Nota rejeitada</mot><mot> </mot></motivos></r>");
  TNFSeWebserviceResponse erro, alerta;
  // The situation passed along decides where a reason goes: 100 makes it an alert, another such as
  // 200 an error. The list itself is the same in both calls.
  TZAZiNFSeProviderInfisc::ProcessarMensagemErros(d.root(), erro, "200");
  TZAZiNFSeProviderInfisc::ProcessarMensagemErros(d.root(), alerta, "100");
  ASSERT_EQ(erro.Erros.Count(), 1u);
  EXPECT_EQ(erro.Erros[0].Descricao, "Nota rejeitada");
  EXPECT_EQ(erro.Erros[0].Codigo, "");
  EXPECT_EQ(alerta.Erros.Count(), 0u);
  EXPECT_EQ(alerta.Alertas.Count(), 1u);
  // A second list of reasons could hold the refusal: the answer is refused.
  pd::XmlDocument dois = pd::XmlDocument::parseUntrusted(
      "<r><motivos><mot>Aceito</mot></motivos><motivos><mot>Nota rejeitada</mot></motivos></r>");
  TNFSeWebserviceResponse r;
  // Thrown even under situation 100, where the reasons would otherwise be mere alerts.
  EXPECT_THROW(TZAZiNFSeProviderInfisc::ProcessarMensagemErros(dois.root(), r, "100"), std::exception);
}

// The cancellation answer read by the provider itself.
struct InfiscExposto : TZAZiNFSeProviderInfisc {
  using TZAZiNFSeProviderInfisc::TZAZiNFSeProviderInfisc;
  using TZAZiNFSeProviderInfisc::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderInfisc::TratarRetornoConsultaNFSe;
  using TZAZiNFSeProviderInfisc::TratarRetornoEmitir;
};

// Only the situation "100" is a cancellation; an answer of another situation without
// reasons carries no cancellation date.
TEST(NfseInfiscMensagens, OnlyTheSituation100CancelsTheNfse) {
  ServicoInfisc s;
  auto a = ambienteInfisc("infisc-cancelamento", s.url());
  // The provider works on the component of a, so it is declared after it and is destroyed first.
  InfiscExposto p(a->c());
  const struct {
    const char* resposta;
    bool cancelada;
    const char* erro;  // the first error, when there is one
  } casos[] = {
      {"<resCancelaNFSe><sit>100</sit><nProt>9</nProt><dhRecbto>2024-03-16 08:00:00</dhRecbto></resCancelaNFSe>", true,
       ""},
      // Neither cancelled nor refused: no success either.
      {"<resCancelaNFSe><sit>217</sit><nProt>9</nProt><dhRecbto>2024-03-16 08:00:00</dhRecbto></resCancelaNFSe>", false,
       "X204 Confirmação do Cancelamento não encontrada."},
      {"<resCancelaNFSe><sit>217</sit><nProt>9</nProt><motivos><mot>Nota já cancelada</mot></motivos></resCancelaNFSe>",
       false, " Nota já cancelada"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.resposta);
    TNFSeCancelaNFSeResponse r;
    // The answer is handed over in ArquivoRetorno, so the reading is tested without sending
    // anything.
    r.ArquivoRetorno = c.resposta;
    p.TratarRetornoCancelaNFSe(r);
    EXPECT_EQ(r.SucessoCanc, c.cancelada);
    EXPECT_EQ(r.Sucesso, c.cancelada);
    // Day number zero stands for no date. The second case does carry a receipt time, yet with
    // situation 217 it must not become a cancellation date.
    EXPECT_EQ(r.DataCanc.dayNumber() != 0, c.cancelada);
    EXPECT_EQ(r.DescSituacao, c.cancelada ? "NFS-e Cancelada" : "");
    // The protocol is kept in all three cases, also when the cancellation is not confirmed.
    EXPECT_EQ(r.Protocolo, "9");
    // The third case starts with a space because a reason of the service has no code, while the
    // X204 of the second comes from the component itself.
    EXPECT_EQ(r.Erros.Count() ? r.Erros[0].Codigo + " " + r.Erros[0].Descricao : std::string(), c.erro);
  }
}

// Damaged answers, or answers that confirm nothing, take nothing: no field, note or file.
TEST(NfseInfiscMensagens, DamagedOrEmptyAnswersTakeNothing) {
  ServicoInfisc s;
  auto a = ambienteInfisc("infisc-danificadas", s.url());
  InfiscExposto p(a->c());
  // Cancellation and send answers whose receipt time is no date, or a date followed by a word.
  for (const char* dh : {"16/03/2024", "2024-03-16 ontem", "2024-03-16Tmeio-dia"}) {
    SCOPED_TRACE(dh);
    TNFSeCancelaNFSeResponse r;
    r.ArquivoRetorno = std::string("<resCancelaNFSe><sit>100</sit><nProt>9</nProt><dhRecbto>") + dh +
                       "</dhRecbto></resCancelaNFSe>";
    EXPECT_THROW(p.TratarRetornoCancelaNFSe(r), std::exception);
    EXPECT_FALSE(r.SucessoCanc);
    // The protocol in this answer is sound, but stays empty: the receipt time has to be read
    // before any field is filled.
    EXPECT_TRUE(r.Protocolo.empty());
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = std::string("<confirmaLote><cLote>7</cLote><sit>100</sit><dhRecbto>") + dh +
                       "</dhRecbto></confirmaLote>";
    // Caught by hand instead of with EXPECT_THROW, because the message must also name the element
    // at fault.
    try {
      p.TratarRetornoEmitir(e);
      ADD_FAILURE() << "answer taken";
    } catch (const std::exception& x) {
      EXPECT_NE(std::string(x.what()).find("dhRecbto"), std::string::npos) << x.what();
    }
    EXPECT_TRUE(e.NumeroLote.empty());
  }
  const struct {
    const char* resposta;
    const char* erro;
  } envios[] = {
      {"<confirmaLote><sit>200</sit><dhRecbto>2024-03-16 08:00:00</dhRecbto></confirmaLote>",
       "X202 Resposta sem \"cLote\": o recebimento do lote não foi confirmado."},
      {"<confirmaLote><cLote>7</cLote><sit>100</sit></confirmaLote>", ""},
  };
  for (const auto& c : envios) {
    SCOPED_TRACE(c.resposta);
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = c.resposta;
    p.TratarRetornoEmitir(r);
    // An empty expected error means success. The second answer has no receipt time and still
    // succeeds, so a missing date is accepted where a damaged one is refused.
    EXPECT_EQ(r.Sucesso, !*c.erro);
    EXPECT_EQ(r.Erros.Count() ? r.Erros[0].Codigo + " " + r.Erros[0].Descricao : std::string(), c.erro);
  }
  // A query answer whose second NFS-e is damaged loads neither.
  const std::string boa = "<NFS-e><infNFSe versao=\"1.1\"><Id><cNFS-e>1</cNFS-e><nNFS-e>10</nNFS-e></Id></infNFSe></NFS-e>";
  // Damaged only in its code, "x1"; the number 11 is fine.
  const std::string ma = "<NFS-e><infNFSe versao=\"1.1\"><Id><cNFS-e>x1</cNFS-e><nNFS-e>11</nNFS-e></Id></infNFSe></NFS-e>";
  TNFSeConsultaNFSeResponse q;
  q.ArquivoRetorno = "<resPedidoLoteNFSe><sit>100</sit>" + boa + ma + "</resPedidoLoteNFSe>";
  // Unlike the two readers above, this one does not throw: the failure is reported in the response
  // as X999, with the element named in the description.
  p.TratarRetornoConsultaNFSe(q);
  ASSERT_EQ(q.Erros.Count(), 1u);
  EXPECT_EQ(q.Erros[0].Codigo, "X999");
  EXPECT_NE(q.Erros[0].Descricao.find("cNFS-e"), std::string::npos) << q.Erros[0].Descricao;
  EXPECT_FALSE(q.Sucesso);
  // The sound NFS-e comes first in the answer, so an empty list shows that nothing is stored until
  // the whole answer has been read.
  EXPECT_EQ(a->c().NotasFiscais.Count(), 0u);
  // The sound answer alone is loaded.
  TNFSeConsultaNFSeResponse ok;
  ok.ArquivoRetorno = "<resPedidoLoteNFSe><sit>100</sit>" + boa + "</resPedidoLoteNFSe>";
  p.TratarRetornoConsultaNFSe(ok);
  EXPECT_EQ(ok.Erros.Count(), 0u);
  EXPECT_EQ(a->c().NotasFiscais.Count(), 1u);
}

// One session against one service, in an order that matters: the batch gives its number, the
// status query turns that number into the key, and the key serves the query and the cancellation
// that the range query then has to show.
TEST(NfseInfiscServicos, BatchStatusQueriesAndCancellation) {
  ServicoInfisc s;
  auto a = ambienteInfisc("infisc-servicos", s.url());
  TZAZiNFSeX& c = a->c();
  TNotaFiscal& nota = c.NotasFiscais.New();
  preencherInfisc(nota.NFSe(), "123");
  // A missing batch number is refused before sending: the service must have seen no operation.
  c.Emitir("", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X111");
  EXPECT_TRUE(s.operacoes().empty());

  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& r = c.WebService.Emite;
  ASSERT_TRUE(r.Sucesso) << errosInfisc(r) << ::testing::PrintToString(s.recusas());
  // 41 is the number given in the answer, not the "1" passed to Emitir, and it is the one the
  // status query needs.
  EXPECT_EQ(r.NumeroLote, "41");
  EXPECT_EQ(r.Situacao, "100");
  ASSERT_FALSE(s.mensagens().empty());
  // A match at position 0 only, stopping at dhTrans because the time that follows changes with
  // each run.
  EXPECT_EQ(s.mensagens()[0].rfind("<envioLote versao=\"1.0\"><CNPJ>11222333000181</CNPJ><dhTrans>", 0), 0u)
      << s.mensagens()[0];

  TNFSeConsultaLoteRpsResponse& rl = c.WebService.ConsultaLoteRps;
  // Cleared before the number is set, as the object holds both question and answer.
  rl.Clear();
  rl.NumeroLote = "41";
  c.Provider()->ConsultaLoteRps();
  ASSERT_TRUE(rl.Sucesso) << errosInfisc(rl);
  ASSERT_EQ(rl.Resumos.Count(), 1u);
  // Copied out of the response, since the key is needed after further calls.
  const std::string chave = rl.Resumos[0].ChaveDFe;
  EXPECT_EQ(chave.size(), 39u);

  // The query by key stores the NFS-e the service kept from the envelope in its note.
  c.ConsultarNFSePorChave(chave);
  const TNFSeConsultaNFSeResponse& rq = c.WebService.ConsultaNFSe;
  ASSERT_TRUE(rq.Sucesso) << errosInfisc(rq) << ::testing::PrintToString(s.recusas());
  // The list still has one note: the NFS-e returned was matched to the one already there instead
  // of being added beside it.
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_NE(nota.XmlNfse.find("<nNFS-e>123</nNFS-e>"), std::string::npos) << nota.XmlNfse;
  EXPECT_TRUE(std::filesystem::exists(nota.NomeArq)) << nota.NomeArq;

  TInfCancelamento ic;
  ic.ChaveNFSe = chave;
  // Refused for lack of a reason. The next call repeats the same request with CodCancelamento
  // filled, here with a text and not a number.
  c.CancelarNFSe(ic);
  ASSERT_EQ(c.WebService.CancelaNFSe.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.CancelaNFSe.Erros[0].Codigo, "X109");
  ic.CodCancelamento = "Erro de emissao";
  c.CancelarNFSe(ic);
  const TNFSeCancelaNFSeResponse& rc = c.WebService.CancelaNFSe;
  ASSERT_TRUE(rc.Sucesso) << errosInfisc(rc);
  EXPECT_EQ(rc.DescSituacao, "NFS-e Cancelada");
  EXPECT_EQ(rc.Protocolo, "900123");

  // The range query returns it cancelled, into its note.
  TInfConsultaNFSe q;
  q.tpConsulta = TtpConsulta::tcPorFaixa;
  // The range 100 to 200 takes in NFS-e 123, whose note must now turn to cancelled.
  q.NumeroIniNFSe = "100";
  q.NumeroFinNFSe = "200";
  c.ConsultarNFSeGenerico(q);
  ASSERT_TRUE(c.WebService.ConsultaNFSe.Sucesso) << errosInfisc(c.WebService.ConsultaNFSe);
  EXPECT_EQ(nota.NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  // Checked before the refused period queries below: so far the service has turned nothing down.
  EXPECT_TRUE(s.recusas().empty()) << ::testing::PrintToString(s.recusas());

  // Without both numbers the query goes by emission period, and so needs both dates: a
  // missing one is refused, never sent as the zero date.
  const std::size_t antes = s.operacoes().size();
  // Clearing one end is enough to leave the number range, even though NumeroIniNFSe and tpConsulta
  // keep their values.
  q.NumeroFinNFSe.clear();
  // A missing start gives X115 and a missing end X116; the other date is present each time, so one
  // error is expected.
  for (const auto& [inicio, fim, codigo] :
       {std::tuple{orvane::core::DateTime(), orvane::core::DateTime::fromCivil(2024, 3, 31), "X115"},
        std::tuple{orvane::core::DateTime::fromCivil(2024, 3, 1), orvane::core::DateTime(), "X116"}}) {
    q.DataInicial = inicio;
    q.DataFinal = fim;
    c.ConsultarNFSeGenerico(q);
    ASSERT_EQ(c.WebService.ConsultaNFSe.Erros.Count(), 1u) << errosInfisc(c.WebService.ConsultaNFSe);
    EXPECT_EQ(c.WebService.ConsultaNFSe.Erros[0].Codigo, codigo);
  }
  // The count has not moved, so neither of the two queries was sent.
  EXPECT_EQ(s.operacoes().size(), antes);
  q.DataInicial = orvane::core::DateTime::fromCivil(2024, 3, 1);
  q.DataFinal = orvane::core::DateTime::fromCivil(2024, 3, 31);
  c.ConsultarNFSeGenerico(q);
  // Guards back() below, which may not be called on an empty list.
  ASSERT_GT(s.mensagens().size(), 0u);
  EXPECT_NE(s.mensagens().back().find("<emissaoInicial>2024-03-01</emissaoInicial><emissaoFinal>2024-03-31"),
            std::string::npos)
      << s.mensagens().back();
}

// Version 1.01 signs every request (the whole message: no URI) and the service verifies
// each signature with xmlsec1 against the issuer's CA; an unsigned 1.00 batch is refused
// by the same service.
TEST(NfseInfiscServicos, Version101SignsEveryRequestAndTheServiceVerifiesIt) {
  const auto& certs = orvane::testdfe::testCertificates();
  ServicoInfisc s;
  // Given an authority, the service demands a signature and checks it; the first test of these
  // services sets none and its unsigned 1.00 batch is taken.
  s.autoridadeAssinatura = certs.caPem;
  {
    auto a = ambienteInfisc("infisc-101-sem-assinatura", s.url());
    preencherInfisc(a->c().NotasFiscais.New().NFSe(), "124");
    a->c().Emitir("1", TmodoEnvio::meAutomatico, false);
    EXPECT_FALSE(a->c().WebService.Emite.Sucesso);
    ASSERT_EQ(s.recusas().size(), 1u);
    EXPECT_EQ(s.recusas()[0], "confirmaLote: mensagem sem assinatura");
  }

  // Signed by the issuer's certificate: the service takes it for that company's CNPJ only.
  s.cnpj = "12345678000195";
  auto a = ambienteInfisc("infisc-101-assinado", s.url(), "1.01");
  TZAZiNFSeX& c = a->c();
  TConfiguracoesNFSe& cfg = c.Configuracoes;
  cfg.Geral.Emitente.CNPJ = "12.345.678/0001-95";
  // The certificate is needed here because 1.01 signs; the password is again a reference resolved
  // by the Segredos callback.
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  TNotaFiscal& nota = c.NotasFiscais.New();
  preencherInfisc(nota.NFSe(), "125");
  nota.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = "12345678000195";
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& r = c.WebService.Emite;
  ASSERT_TRUE(r.Sucesso) << errosInfisc(r) << ::testing::PrintToString(s.recusas());
  std::string lote;
  // The service has also been sent the unsigned batch of the first part, so the loop keeps the
  // last match, which is the signed one.
  for (const std::string& m : s.mensagens())
    if (m.rfind("<envioLote", 0) == 0) lote = m;
  EXPECT_NE(lote.find("<Reference URI=\"\">"), std::string::npos) << lote;
  // Left open after the version, so further attributes of the element do not break the match.
  EXPECT_NE(lote.find("<infNFSe versao=\"1.1\""), std::string::npos) << lote;

  TNFSeConsultaLoteRpsResponse& rl = c.WebService.ConsultaLoteRps;
  rl.Clear();
  // The number comes from the answer just received, so the test does not depend on how many
  // batches the service has counted.
  rl.NumeroLote = r.NumeroLote;
  c.Provider()->ConsultaLoteRps();
  ASSERT_TRUE(rl.Sucesso) << errosInfisc(rl) << ::testing::PrintToString(s.recusas());
  ASSERT_EQ(rl.Resumos.Count(), 1u);
  const std::string chave = rl.Resumos[0].ChaveDFe;

  c.ConsultarNFSePorChave(chave);
  ASSERT_TRUE(c.WebService.ConsultaNFSe.Sucesso) << errosInfisc(c.WebService.ConsultaNFSe);
  EXPECT_NE(nota.XmlNfse.find("<nNFS-e>125</nNFS-e>"), std::string::npos) << nota.XmlNfse;

  TInfCancelamento ic;
  ic.ChaveNFSe = chave;
  ic.CodCancelamento = "Erro de emissao";
  c.CancelarNFSe(ic);
  ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosInfisc(c.WebService.CancelaNFSe);
  EXPECT_EQ(c.WebService.CancelaNFSe.DescSituacao, "NFS-e Cancelada");
  // The only refusal is the unsigned batch's.
  EXPECT_EQ(s.recusas().size(), 1u) << ::testing::PrintToString(s.recusas());
}
