// The reader base and the ABRASF 2.0x reader: an RPS the writer wrote reads back with
// nothing lost; an NFS-e reads alike whatever wraps it (CompNfse, tcCompNfse, a bare
// Nfse, prefixes, escaped inside an answer's text); the authority's figures are kept.
#include <gtest/gtest.h>

#include <cstring>

#include <functional>

#include "dfe/common/conversions.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/abrasf/reader_v1.h"
#include "dfe/nfse/abrasf/reader_v2.h"
#include "dfe/nfse/abrasf/writer_v1.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/provider/provider.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/nfse/familia_teste.h"

using namespace orvane::dfe::nfse;
namespace tn = orvane::testnfse;
namespace pd = orvane::platform::dfe;
using orvane::core::DateTime;

namespace {

// Owns the test environment that a provider lives in. p() hands out a reference reached through
// amb, so a Leitura has to be declared before the readers and writers built on that provider;
// locals die in reverse order and it then goes last.
struct Leitura {
  std::unique_ptr<tn::Ambiente> amb;
  IZAZiNFSeXProvider& p() { return *amb->comp->Provider(); }
};

// Builds an environment under a name of its own for the calling test. The endpoint is a local one,
// and the tests here work on text in memory: they write, read and compare, without sending a
// request.
Leitura ambienteLeitura(const std::string& nome) { return Leitura{tn::novoAmbiente(nome, "https://127.0.0.1:1/nfse")}; }

// Prepares a 2.0x reader without running it: the text goes into Arquivo and the caller then calls
// LerXml, which fills the n given here. The note must stay alive until that call is done, which is
// why tests that return a note keep it on the heap.
std::unique_ptr<TNFSeR_ABRASFv2> leitor(Leitura& l, TNFSe& n, const std::string& texto) {
  auto r = TNFSeRClass::Criar<TNFSeR_ABRASFv2>(l.p(), n);
  r->Arquivo = texto;
  return r;
}

// An NFS-e of the 2.0x layouts as a municipality returns it.
std::string infNfse(const std::string& p = "") {
  // The prefix p goes before every element name, so "ns2:" needs a wrapper that declares ns2. The
  // amounts agree with one another: 1000.00 of services less 50.00 of withheld ISS gives the net
  // 950.00. Tests edit this text by searching for exact pieces and replacing fixed lengths, 38
  // characters for the ValorServicos element and 45 for the description, so a change to either
  // piece has to be carried into those tests.
  return "<" + p + "Nfse><" + p + "InfNfse Id=\"nfse77\"><" + p + "Numero>77</" + p + "Numero><" + p +
         "CodigoVerificacao>AB-12</" + p + "CodigoVerificacao><" + p + "DataEmissao>2024-03-15T10:31:00</" + p +
         "DataEmissao><" + p + "ValoresNfse><" + p + "BaseCalculo>1000.00</" + p + "BaseCalculo><" + p +
         "Aliquota>0.05</" + p + "Aliquota><" + p + "ValorIss>50.00</" + p + "ValorIss><" + p +
         "ValorLiquidoNfse>950.00</" + p + "ValorLiquidoNfse></" + p + "ValoresNfse><" + p +
         "DeclaracaoPrestacaoServico><" + p + "InfDeclaracaoPrestacaoServico><" + p + "Rps><" + p +
         "IdentificacaoRps><" + p + "Numero>123</" + p + "Numero><" + p + "Serie>A</" + p + "Serie><" + p +
         "Tipo>1</" + p + "Tipo></" + p + "IdentificacaoRps><" + p + "DataEmissao>2024-03-15</" + p +
         "DataEmissao><" + p + "Status>1</" + p + "Status></" + p + "Rps><" + p + "Competencia>2024-03-01</" + p +
         "Competencia><" + p + "Servico><" + p + "Valores><" + p + "ValorServicos>1000.00</" + p +
         "ValorServicos><" + p + "ValorIss>50.00</" + p + "ValorIss></" + p + "Valores><" + p + "IssRetido>1</" +
         p + "IssRetido><" + p + "ItemListaServico>01.07</" + p + "ItemListaServico><" + p +
         "Discriminacao>Sistema &lt;b&gt;novo&lt;/b&gt; &amp; suporte</" + p + "Discriminacao><" + p +
         "CodigoMunicipio>3550308</" + p + "CodigoMunicipio><" + p + "ExigibilidadeISS>1</" + p +
         "ExigibilidadeISS></" + p + "Servico><" + p + "Prestador><" + p + "CpfCnpj><" + p +
         "Cnpj>11222333000181</" + p + "Cnpj></" + p + "CpfCnpj><" + p + "InscricaoMunicipal>12345</" + p +
         "InscricaoMunicipal></" + p + "Prestador><" + p + "Tomador><" + p + "IdentificacaoTomador><" + p +
         "CpfCnpj><" + p + "Cnpj>11444777000161</" + p + "Cnpj></" + p + "CpfCnpj></" + p +
         "IdentificacaoTomador><" + p + "RazaoSocial>Cliente</" + p + "RazaoSocial><" + p + "EnderecoExterior><" +
         p + "CodigoPais>249</" + p + "CodigoPais><" + p + "EnderecoCompletoExterior>5th Avenue</" + p +
         "EnderecoCompletoExterior></" + p + "EnderecoExterior></" + p + "Tomador><" + p +
         "OptanteSimplesNacional>2</" + p + "OptanteSimplesNacional><" + p + "IncentivoFiscal>2</" + p +
         "IncentivoFiscal></" + p + "InfDeclaracaoPrestacaoServico></" + p + "DeclaracaoPrestacaoServico></" + p +
         "InfNfse></" + p + "Nfse>";
}

}  // namespace

// Round trip in three steps: note o is written to XML, the XML is read into a fresh note n, and n
// is written again. The field checks say which datum went astray; the final text comparison
// catches what no field check names.
TEST(NfseLeituraAbrasf2, WrittenRpsReadsBackWithNothingLost) {
  Leitura l = ambienteLeitura("leitura-ida-volta");
  l.p().ConfigMsgDados().XmlRps.xmlns = "http://www.abrasf.org.br/nfse.xsd";
  TNFSe o;
  o.IdentificacaoRps = {"123", "A", TTipoRPS::trNFConjugada};
  o.RpsSubstituido = {"100", "B", TTipoRPS::trRPS};
  o.DataEmissao = DateTime::fromCivil(2024, 3, 15);
  o.Competencia = DateTime::fromCivil(2024, 3, 1);
  o.StatusRps = TStatusRPS::srNormal;
  o.OptanteSimplesNacional = TnfseSimNao::snSim;
  o.IncentivadorCultural = TnfseSimNao::snNao;
  o.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
  // v refers to the values inside o, so the comparisons after the reading use it as the expected
  // side. The withholdings differ from one another (1.5, 2.25, 3, 4, 5 and 6), so two of them
  // swapped by the writer or the reader would show.
  TValores& v = o.Servico.Valores;
  v.ValorServicos = 1234.56;
  v.ValorDeducoes = 10;
  v.ValorPis = 1.5;
  v.ValorCofins = 2.25;
  v.ValorInss = 3;
  v.ValorIr = 4;
  v.ValorCsll = 5;
  v.OutrasRetencoes = 6;
  // Matches the rate set below: 5 % of 1234.56 is 61.728, which rounds to 61.73.
  v.ValorIss = 61.73;
  v.Aliquota = 5;
  v.DescontoIncondicionado = 7;
  v.DescontoCondicionado = 8;
  // Retention makes the reader count ValorIss as withheld too, so it enters the net value checked
  // further down.
  v.IssRetido = TnfseSituacaoTributaria::stRetencao;
  o.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtIntermediario;
  o.Servico.ItemListaServico = "14.01";
  o.Servico.CodigoCnae = "6201501";
  o.Servico.CodigoTributacaoMunicipio = "140100";
  o.Servico.CodigoNBS = "115022000";
  o.Servico.Discriminacao = "Manutenção & reparo";
  o.Servico.CodigoMunicipio = "3550308";
  o.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
  o.Servico.MunicipioIncidencia = 3550308;
  o.Servico.NumeroProcesso = "PROC-1";
  o.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  o.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = o.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "52998224725";
  t.IdentificacaoTomador.InscricaoMunicipal = "777";
  t.RazaoSocial = "Maria da Silva";
  t.Endereco.Endereco = "Rua B";
  t.Endereco.Numero = "20";
  t.Endereco.Complemento = "ap 3";
  t.Endereco.Bairro = "Vila";
  t.Endereco.CodigoMunicipio = "3550308";
  t.Endereco.UF = "SP";
  t.Endereco.CEP = "01002000";
  t.Contato.Telefone = "1133334444";
  t.Contato.Email = "maria@exemplo.com.br";
  o.Intermediario.Identificacao.CpfCnpj = "11444777000161";
  o.Intermediario.Identificacao.InscricaoMunicipal = "55";
  o.Intermediario.RazaoSocial = "Corretora";
  o.ConstrucaoCivil.CodigoObra = "OB-1";
  o.ConstrucaoCivil.Art = "ART-2";
  auto w = TNFSeWClass::Criar<TNFSeW_ABRASFv2>(l.p(), o);
  // The layout version and the occurrence switches belong to the writer, not to the note. They
  // must be in place before GerarXml, and the second writer of this test has to be given the same
  // ones.
  w->VersaoNFSe = TVersaoNFSe::ve202;
  // Accents kept (the component's setting may remove them).
  w->Opcoes.RetirarAcentos = false;
  // Every element of the layout this note fills is written.
  for (int* n : {&w->NrOcorrValorDeducoes, &w->NrOcorrValorPis, &w->NrOcorrValorCofins, &w->NrOcorrValorInss,
                 &w->NrOcorrValorIr, &w->NrOcorrValorCsll, &w->NrOcorrOutrasRet, &w->NrOcorrValorIss,
                 &w->NrOcorrAliquota, &w->NrOcorrDescIncond, &w->NrOcorrDescCond, &w->NrOcorrComplTomador,
                 &w->NrOcorrFoneTomador, &w->NrOcorrInscMunTomador, &w->NrOcorrInscEstInter, &w->NrOcorrCodTribMun_1,
                 &w->NrOcorrCodigoNBS, &w->NrOcorrNumProcesso})
    *n = 1;
  // Xml() is taken after GerarXml has built the document. The copy kept in xml is both the input
  // of the reader and the text the second writer must reproduce.
  ASSERT_TRUE(w->GerarXml());
  const std::string xml = w->Xml();

  // A fresh note, so that a value missing from the XML shows up as a default and cannot be
  // mistaken for one left over from o.
  TNFSe n;
  auto r = leitor(l, n, xml);
  ASSERT_TRUE(r->LerXml());
  // The same reader class takes both kinds of document and decides from the text which one it
  // holds. A declaration without an NFS-e around it has to come out as an RPS.
  EXPECT_EQ(r->tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(n.IdentificacaoRps.Numero, "123");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
  EXPECT_EQ(n.IdentificacaoRps.Tipo, TTipoRPS::trNFConjugada);
  EXPECT_EQ(n.RpsSubstituido.Numero + n.RpsSubstituido.Serie, "100B");
  // The 2.0x reader puts the issue date of the RPS in DataEmissaoRps, although the writer took it
  // from DataEmissao. The 1.00 reader, on an RPS, gives it back in DataEmissao.
  EXPECT_EQ(n.DataEmissaoRps, o.DataEmissao);
  EXPECT_EQ(n.Competencia, o.Competencia);
  EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
  EXPECT_EQ(n.IncentivadorCultural, TnfseSimNao::snNao);
  EXPECT_EQ(n.RegimeEspecialTributacao, o.RegimeEspecialTributacao);
  const TValores& m = n.Servico.Valores;
  // Pairs what was read with what was written. A failure prints the two numbers and not the field,
  // which the distinct withholding values help to trace.
  for (const auto& [lido, escrito] :
       {std::pair{m.ValorServicos, v.ValorServicos}, {m.ValorDeducoes, v.ValorDeducoes}, {m.ValorPis, v.ValorPis},
        {m.ValorCofins, v.ValorCofins}, {m.ValorInss, v.ValorInss}, {m.ValorIr, v.ValorIr},
        {m.ValorCsll, v.ValorCsll}, {m.OutrasRetencoes, v.OutrasRetencoes}, {m.ValorIss, v.ValorIss},
        {m.Aliquota, v.Aliquota}, {m.DescontoIncondicionado, v.DescontoIncondicionado},
        {m.DescontoCondicionado, v.DescontoCondicionado}})
    EXPECT_DOUBLE_EQ(lido, escrito);
  EXPECT_EQ(m.IssRetido, TnfseSituacaoTributaria::stRetencao);
  // On retention the ISS stays as written and is also the retained ISS.
  EXPECT_DOUBLE_EQ(m.ValorIssRetido, 61.73);
  // The net value is worked out from the parts: 15.75 is the sum of PIS, COFINS, INSS, IR and CSLL
  // (1.5 + 2.25 + 3 + 4 + 5), 6 the other withholdings, 61.73 the withheld ISS and 15 the two
  // discounts (7 + 8). The result is 1136.08. The deduction of 10 does not lower it. A tolerance
  // is used because the expected side is itself a chain of double subtractions.
  EXPECT_NEAR(m.ValorLiquidoNfse, 1234.56 - 15.75 - 6 - 61.73 - 15, 1e-9);
  const TDadosServico& s = n.Servico;
  EXPECT_EQ(s.ResponsavelRetencao, TnfseResponsavelRetencao::rtIntermediario);
  EXPECT_EQ(s.ItemListaServico, "14.01");
  EXPECT_EQ(s.CodigoCnae + "/" + s.CodigoTributacaoMunicipio + "/" + s.CodigoNBS, "6201501/140100/115022000");
  EXPECT_EQ(s.Discriminacao, "Manutenção & reparo");
  EXPECT_EQ(s.CodigoMunicipio, "3550308");
  EXPECT_EQ(s.ExigibilidadeISS, TnfseExigibilidadeISS::exiExigivel);
  EXPECT_EQ(s.MunicipioIncidencia, 3550308);
  EXPECT_EQ(s.NumeroProcesso, "PROC-1");
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "12345");
  const TDadosTomador& u = n.Tomador;
  EXPECT_EQ(u.IdentificacaoTomador.CpfCnpj, "52998224725");
  EXPECT_EQ(u.IdentificacaoTomador.InscricaoMunicipal, "777");
  EXPECT_EQ(u.RazaoSocial, "Maria da Silva");
  EXPECT_EQ(u.Endereco.Endereco + "|" + u.Endereco.Numero + "|" + u.Endereco.Complemento + "|" + u.Endereco.Bairro +
                "|" + u.Endereco.CodigoMunicipio + "|" + u.Endereco.UF + "|" + u.Endereco.CEP,
            "Rua B|20|ap 3|Vila|3550308|SP|01002000");
  EXPECT_EQ(u.Contato.Telefone + "|" + u.Contato.Email, "1133334444|maria@exemplo.com.br");
  EXPECT_EQ(n.Intermediario.Identificacao.CpfCnpj, "11444777000161");
  EXPECT_EQ(n.Intermediario.Identificacao.InscricaoMunicipal, "55");
  EXPECT_EQ(n.Intermediario.RazaoSocial, "Corretora");
  EXPECT_EQ(n.ConstrucaoCivil.CodigoObra + "/" + n.ConstrucaoCivil.Art, "OB-1/ART-2");
  // An alert is how the reader reports a net value that disagrees with the other figures, so a
  // consistent note must leave the list empty.
  EXPECT_TRUE(r->Alertas.empty());
  // Written again, the note read gives the same RPS.
  auto w2 = TNFSeWClass::Criar<TNFSeW_ABRASFv2>(l.p(), n);
  // Same version, accent setting and occurrence switches as the first writer. With a different set
  // the two texts could differ even if the reading had lost nothing.
  w2->VersaoNFSe = TVersaoNFSe::ve202;
  w2->Opcoes.RetirarAcentos = false;
  for (int* k : {&w2->NrOcorrValorDeducoes, &w2->NrOcorrValorPis, &w2->NrOcorrValorCofins, &w2->NrOcorrValorInss,
                 &w2->NrOcorrValorIr, &w2->NrOcorrValorCsll, &w2->NrOcorrOutrasRet, &w2->NrOcorrValorIss,
                 &w2->NrOcorrAliquota, &w2->NrOcorrDescIncond, &w2->NrOcorrDescCond, &w2->NrOcorrComplTomador,
                 &w2->NrOcorrFoneTomador, &w2->NrOcorrInscMunTomador, &w2->NrOcorrInscEstInter,
                 &w2->NrOcorrCodTribMun_1, &w2->NrOcorrCodigoNBS, &w2->NrOcorrNumProcesso})
    *k = 1;
  w2->GerarXml();
  // Compares whole texts, so element order, number format and fields without a check of their own
  // are covered as well.
  EXPECT_EQ(w2->Xml(), xml);
}

// Runs one NFS-e through six wrappings and expects identical results. The checks stay inside the
// loop so that a form which reads only in part is named by the trace.
TEST(NfseLeituraAbrasf2, NfseReadsAlikeWhateverWrapsIt) {
  Leitura l = ambienteLeitura("leitura-formas");
  const std::string nfse = infNfse();
  // Escaping adds a second level to what is already escaped in the note: "&lt;b&gt;" of the
  // description becomes "&amp;lt;b&amp;gt;". The reader has to undo exactly one level to reach the
  // markup; undoing two would turn the description's <b> into an element.
  const std::string escapado = pd::escapeXml("<CompNfse>" + nfse + "</CompNfse>");
  const std::pair<const char*, std::string> formas[] = {
      {"CompNfse", "<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\">" + nfse + "</CompNfse>"},
      {"tcCompNfse", "<tcCompNfse>" + nfse + "</tcCompNfse>"},
      {"Nfse", nfse},
      {"prefixos", "<ns2:CompNfse xmlns:ns2=\"http://www.abrasf.org.br/nfse.xsd\">" + infNfse("ns2:") + "</ns2:CompNfse>"},
      {"lista", "<ConsultarNfseResposta><ListaNfse><CompNfse>" + nfse + "</CompNfse></ListaNfse></ConsultarNfseResposta>"},
      {"escapado", "<ConsultarNfseRpsResponse><outputXML>" + escapado + "</outputXML></ConsultarNfseRpsResponse>"},
  };
  for (const auto& [nome, texto] : formas) {
    // The name of the form is added to any failure below, which otherwise would look the same for
    // all six.
    SCOPED_TRACE(nome);
    TNFSe n;
    auto r = leitor(l, n, texto);
    ASSERT_TRUE(r->LerXml());
    EXPECT_EQ(r->tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(n.Numero, "77");
    EXPECT_EQ(n.CodigoVerificacao, "AB-12");
    // The access key comes from the Id attribute of InfNfse, not from an element.
    EXPECT_EQ(n.ChaveAcesso, "nfse77");
    EXPECT_EQ(n.DataEmissao, DateTime::fromCivil(2024, 3, 15, 10, 31, 0));
    // The note and its RPS both have an element called Numero: 77 belongs to the note and 123 to
    // the RPS nested in the declaration. A search by name that ignored the parent would mix them.
    EXPECT_EQ(n.IdentificacaoRps.Numero, "123");
    // The rate 0.05 is 5 %; the NFS-e's values are kept as written.
    EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 5);
    // ValoresNfse holds the figures of the note as the text gives them, while Servico.Valores
    // holds those of the declared service. The net value is expected in both, though the
    // declaration itself has no net element.
    EXPECT_DOUBLE_EQ(n.ValoresNfse.ValorLiquidoNfse, 950);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, 1000);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIss, 50);
    // IssRetido is 1, so the 50 of ValorIss is also the retained amount, and 1000 less 50 agrees
    // with the given net of 950.
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIssRetido, 50);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 950);
    // Markup typed into the description stays text.
    EXPECT_EQ(n.Servico.Discriminacao, "Sistema <b>novo</b> & suporte");
    // A taker abroad (country 249) gets UF "EX".
    EXPECT_EQ(n.Tomador.Endereco.UF, "EX");
    // An address abroad arrives as one line in EnderecoCompletoExterior and is stored in the
    // street field.
    EXPECT_EQ(n.Tomador.Endereco.Endereco, "5th Avenue");
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(r->Alertas.empty()) << r->Alertas.front();
  }
}

// Each block edits a copy of the sample note, or builds a small text, to exercise one rule about
// figures, situations or items. The blocks share the provider but not a note or a reader.
TEST(NfseLeituraAbrasf2, AuthorityFiguresAndSpecialGroups) {
  Leitura l = ambienteLeitura("leitura-valores");
  // Returns the note together with its reader, because some blocks also look at the reader's
  // alerts and its DetalharServico. The note is on the heap so that its address stays the same
  // when the pair is moved out: the reader was built on that object.
  auto ler = [&](const std::string& texto) {
    auto n = std::make_unique<TNFSe>();
    auto r = leitor(l, *n, texto);
    r->LerXml();
    return std::pair{std::move(n), std::move(r)};
  };
  // A net value above the one the values give stays, and is reported.
  {
    std::string t = infNfse();
    // The sample has a single "950.00", the net value. With 990.00 in its place the other figures
    // still give 1000 - 50 = 950, so the note contradicts itself by 40.
    t.replace(t.find("950.00"), 6, "990.00");
    auto [n, r] = ler(t);
    // The figure of the authority wins over the computed one, and the single alert must quote it
    // so that the user can find the disagreement.
    EXPECT_DOUBLE_EQ(n->Servico.Valores.ValorLiquidoNfse, 990);
    ASSERT_EQ(r->Alertas.size(), 1u);
    EXPECT_NE(r->Alertas[0].find("990.00"), std::string::npos);
  }
  // Without the declaration's service value it stays 0: never the net value.
  {
    std::string t = infNfse();
    // 38 is the length of the whole element, which is removed here. The base of 1000.00 and the
    // net of 950.00 remain in the text, and neither may be used to fill the gap.
    t.replace(t.find("<ValorServicos>1000.00</ValorServicos>"), 38, "");
    auto [n, r] = ler(t);
    EXPECT_DOUBLE_EQ(n->Servico.Valores.ValorServicos, 0);
  }
  // The withholdings and the note's total are worked in money: 0,10 and 0,20 are 0,30,
  // and 0,30 less two discounts of 0,10 is 0,10.
  {
    std::string t = infNfse();
    t.replace(t.find("<ValorServicos>1000.00</ValorServicos>"), 38,
              "<ValorServicos>0.30</ValorServicos><ValorPis>0.10</ValorPis><ValorCofins>0.20</ValorCofins>"
              "<DescontoIncondicionado>0.10</DescontoIncondicionado><DescontoCondicionado>0.10</DescontoCondicionado>");
    auto [n, r] = ler(t);
    // Exact equality is meant. In plain doubles 0.1 + 0.2 gives 0.30000000000000004, which this
    // check would reject, so the sum has to be rounded as money.
    EXPECT_EQ(n->Servico.Valores.RetencoesFederais, 0.3);
    // Exact for the same reason: 0.3 - 0.1 - 0.1 in doubles is 0.09999999999999998. The PIS and
    // COFINS amounts do not reduce this total, which takes off the two discounts alone.
    EXPECT_EQ(n->Servico.Valores.ValorTotalNotaFiscal, 0.1);
  }
  // Decimal separators of either kind.
  {
    std::string a = infNfse(), b = infNfse();
    // The search includes the closing tag because BaseCalculo holds the same 1000.00 earlier in
    // the text. The 7 characters replaced are the digits and the point, and the tag stays.
    a.replace(a.find("1000.00</ValorServicos>"), 7, "1.234,56");
    b.replace(b.find("1000.00</ValorServicos>"), 7, "1,234.56");
    // In both spellings the separator nearest the end is the decimal one and the other marks
    // thousands. The pair returned by ler is a temporary that lives until the end of the
    // statement, long enough for the value to be read from it.
    EXPECT_DOUBLE_EQ(ler(a).first->Servico.Valores.ValorServicos, 1234.56);
    EXPECT_DOUBLE_EQ(ler(b).first->Servico.Valores.ValorServicos, 1234.56);
  }
  // A cancellation with only its date; a substitution.
  {
    const std::string t = "<CompNfse>" + infNfse() +
                          "<NfseCancelamento><Confirmacao Id=\"c1\"><DataHora>2024-04-01T08:00:00</DataHora>"
                          "</Confirmacao></NfseCancelamento></CompNfse>";
    auto [n, r] = ler(t);
    // There is no Sucesso element in this confirmation, so the date is what marks the note as
    // cancelled.
    EXPECT_EQ(n->SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_EQ(n->NfseCancelamento.ID, "c1");
    EXPECT_EQ(n->NfseCancelamento.DataHora, DateTime::fromCivil(2024, 4, 1, 8, 0, 0));
    auto [s, r2] = ler("<CompNfse>" + infNfse() +
                       "<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>78</NfseSubstituidora>"
                       "</SubstituicaoNfse></NfseSubstituicao></CompNfse>");
    // The substitution group alone changes the situation, and the number kept is that of the note
    // which took this one's place.
    EXPECT_EQ(s->SituacaoNfse, TStatusNFSe::snSubstituido);
    EXPECT_EQ(s->NfseSubstituidora, "78");
  }
  // Three entries of a service list give three items; the service codes are the last's.
  {
    std::string lista = "<ListaServicos>";
    // The entries carry 100.00, 200.00 and 300.00, with municipality codes from 3550301 to
    // 3550303, so an entry that is lost, repeated or out of order gives a different figure.
    for (int i = 1; i <= 3; ++i)
      lista += "<Servico><Valores><ValorServicos>" + std::to_string(i * 100) +
               ".00</ValorServicos></Valores><ItemListaServico>0" + std::to_string(i) +
               ".01</ItemListaServico><Discriminacao>S" + std::to_string(i) + "</Discriminacao><CodigoMunicipio>" +
               std::to_string(3550300 + i) + "</CodigoMunicipio></Servico>";
    lista += "</ListaServicos>";
    const std::string t = "<Rps><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>9</Numero>"
                          "</IdentificacaoRps></Rps>" +
                          lista + "</InfDeclaracaoPrestacaoServico></Rps>";
    auto [n, r] = ler(t);
    ASSERT_EQ(n->Servico.ItemServico.Count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      // The entries state no quantity. An item then counts as one unit, and its total is the
      // service value of its entry.
      EXPECT_DOUBLE_EQ(n->Servico.ItemServico[i].Quantidade, 1);
      EXPECT_DOUBLE_EQ(n->Servico.ItemServico[i].ValorTotal, (i + 1) * 100.0);
    }
    // The service has a single municipality field, so the list overwrites it entry by entry and
    // the third code stays.
    EXPECT_EQ(n->Servico.CodigoMunicipio, "3550303");
  }
  // Detailed services in the description: JSON, bracketed pairs, brackets alone.
  {
    std::string t = infNfse();
    // The quotes are written as &quot; because the JSON travels as element text; once the XML is
    // parsed they are plain quotes and the description is a JSON array.
    const std::string json =
        "[{&quot;ItemServico&quot;:&quot;0107&quot;,&quot;Descricao&quot;:&quot;Suporte&quot;,"
        "&quot;Quantidade&quot;:2,&quot;ValorUnitario&quot;:50}]";
    t.replace(t.find("Sistema &lt;b&gt;novo&lt;/b&gt; &amp; suporte"), 45, json);
    auto [n, r] = ler(t);
    ASSERT_EQ(n->Servico.ItemServico.Count(), 1u);
    const TItemServicoCollectionItem& i = n->Servico.ItemServico[0];
    // The item gives "0107" without a point, and the reader brings it to the dotted form.
    EXPECT_EQ(i.ItemListaServico, "01.07");
    // Worked from the item's own data: 2 units at 50 make 100, and with no base given both bases
    // take that total. The item has no rate, so its ISS is 0; the note's 5 % is not applied to it.
    EXPECT_DOUBLE_EQ(i.ValorTotal, 100);
    EXPECT_DOUBLE_EQ(i.BaseCalculo, 100);
    EXPECT_DOUBLE_EQ(i.ValorBCINSS, 100);
    EXPECT_DOUBLE_EQ(i.ValorISS, 0);
    // The reader turns on its own flag once it has found items in the description. The next check
    // makes sure that the change stays in this reader and does not reach the provider, which other
    // readings share.
    EXPECT_TRUE(r->DetalharServico);
    // The provider's settings are not changed by a reading.
    EXPECT_FALSE(l.p().ConfigGeral().DetalharServico);
  }
  {
    std::string t = infNfse();
    t.replace(t.find("Sistema &lt;b&gt;novo&lt;/b&gt; &amp; suporte"), 45,
              "{[[Descricao=A][ItemServico=1401][Quantidade=1][ValorUnitario=10.5][ValorServico=10.5]"
              "[ValorBaseCalculo=10.5][Aliquota=2][ValorISS=0]][[Descricao=B][Quantidade=2][ValorUnitario=5]]}");
    auto [n, r] = ler(t);
    ASSERT_EQ(n->Servico.ItemServico.Count(), 2u);
    EXPECT_EQ(n->Servico.ItemServico[0].ItemListaServico, "14.01");
    // The item states an ISS of 0 beside a rate of 2 and a base of 10.5, so the tax is worked out:
    // 10.5 x 2 / 100 = 0.21.
    EXPECT_DOUBLE_EQ(n->Servico.ItemServico[0].ValorISS, 0.21);
    // The second item names no service code and takes the note's own, 01.07. Its total also has to
    // be computed: 2 units at 5 make 10.
    EXPECT_EQ(n->Servico.ItemServico[1].ItemListaServico, "01.07");
    EXPECT_DOUBLE_EQ(n->Servico.ItemServico[1].ValorTotal, 10);
    std::string sem = infNfse();
    sem.replace(sem.find("Sistema &lt;b&gt;novo&lt;/b&gt; &amp; suporte"), 45, "[sem chaves]");
    auto [m, r3] = ler(sem);
    // Brackets without the outer braces are ordinary text: there are no items, and the flag for
    // detailed services stays off.
    EXPECT_EQ(m->Servico.ItemServico.Count(), 0u);
    EXPECT_FALSE(r3->DetalharServico);
    // A free description that only looks like an item list is no list: the note reads,
    // its description whole, with no items.
    std::string livre = infNfse();
    // Braces, a quoted word, a colon and brackets all appear here, yet the text is neither JSON
    // nor a list of pairs. The letter "ã" is given by its two UTF-8 bytes; the "o" after them is
    // no hexadecimal digit, so it ends the escape.
    livre.replace(livre.find("Sistema &lt;b&gt;novo&lt;/b&gt; &amp; suporte"), 45,
                  "Revis\xC3\xA3o {sala &quot;A&quot;: [2]} e cabos");
    auto [f, r4] = ler(livre);
    EXPECT_EQ(f->Servico.Discriminacao, "Revis\xC3\xA3o {sala \"A\": [2]} e cabos");
    EXPECT_EQ(f->Servico.ItemServico.Count(), 0u);
    EXPECT_FALSE(r4->DetalharServico);
  }
  // A figure beyond what a value holds is refused, never wrapped into another amount.
  for (const char* detalhe :
       {"{[[Descricao=A][Quantidade=1e300][ValorUnitario=1]]}",
        "[{&quot;Descricao&quot;:&quot;A&quot;,&quot;ValorUnitario&quot;:1e20}]",
        "[{&quot;Descricao&quot;:&quot;A&quot;,&quot;Quantidade&quot;:1e999}]"}) {
    std::string t = infNfse();
    t.replace(t.find("Sistema &lt;b&gt;novo&lt;/b&gt; &amp; suporte"), 45, detalhe);
    // The three details cover a quantity in the bracketed form, a unit value in JSON, and 1e999,
    // which is beyond the range of a double itself. Reaching ADD_FAILURE means the figure was
    // accepted.
    try {
      ler(t);
      ADD_FAILURE() << detalhe;
    } catch (const orvane::dfe::EZAZiException& e) {
      // The message must give the path through the description, so that the user looks for the bad
      // figure there and not in the note's own values.
      EXPECT_NE(std::string(e.what()).find("Discriminacao/"), std::string::npos) << e.what();
    }
  }
  // What the readers refuse.
  TNFSe n;
  // The reading raises on an empty text, and likewise on the unclosed element of the next check;
  // it does not return false with a note half filled.
  EXPECT_THROW(leitor(l, n, "")->LerXml(), std::exception);
  EXPECT_THROW(leitor(l, n, "<Rps><aberto></Rps>")->LerXml(), std::exception);
  TNFSeRClass base(l.p(), n);
  // The base class offers the shared rules but knows no layout, so its own LerXml raises. A
  // concrete reader has to override it.
  EXPECT_THROW(base.LerXml(), orvane::dfe::EZAZiDFeException);
}

// A description carries at most an invoice's item list: past it the note is refused by
// name, in either form, before the items are all held; at the limit it reads.
TEST(NfseLeituraAbrasf2, DescriptionItemsPastTheLimitAreRefused) {
  Leitura l = ambienteLeitura("leitura-itens");
  // Builds a description of n minimal items in either form. JSON needs a comma between objects,
  // hence the test on k, while the bracketed groups simply follow one another inside the braces.
  auto descricao = [](bool json, int n) {
    std::string d = json ? "[" : "{";
    for (int k = 0; k < n; ++k)
      d += json ? std::string(k ? "," : "") + "{&quot;Descricao&quot;:&quot;A&quot;,&quot;ValorUnitario&quot;:1}"
                : "[[Descricao=A][ValorUnitario=1]]";
    return d + (json ? "]" : "}");
  };
  for (bool json : {false, true}) {
    SCOPED_TRACE(json ? "json" : "colchetes");
    auto ler = [&](int n) {
      std::string t = infNfse();
      t.replace(t.find("Sistema &lt;b&gt;novo&lt;/b&gt; &amp; suporte"), 45, descricao(json, n));
      auto nota = std::make_unique<TNFSe>();
      // The reader is a temporary that is gone after this statement. The note outlives it and is
      // what the caller counts.
      leitor(l, *nota, t)->LerXml();
      return nota;
    };
    // 990 and 991 stand on the two sides of the limit, so a bound that is off by one fails here or
    // in the block below.
    EXPECT_EQ(ler(990)->Servico.ItemServico.Count(), 990u);
    try {
      ler(991);
      ADD_FAILURE() << "991 items read";
    } catch (const orvane::dfe::EZAZiDFeException& e) {
      // The whole message is compared: it names the field and the limit, which is what the user
      // needs to shorten the list.
      EXPECT_STREQ(e.what(), "A Discriminacao traz mais de 990 itens; uma nota admite até 990.");
    }
  }
}

// A service list holds at most a note's items: one entry past them refuses the
// declaration, naming the group and its parent; at the limit it reads.
TEST(NfseLeituraAbrasf2, ServiceListPastTheLimitIsRefused) {
  Leitura l = ambienteLeitura("leitura-lista-servicos");
  // Returns the item count as text when the reading works and the error message when it does not,
  // so one comparison serves both outcomes.
  auto ler = [&](int n) -> std::string {
    std::string t = "<Rps><InfDeclaracaoPrestacaoServico><ListaServicos>";
    for (int k = 0; k < n; ++k) t += "<Servico><Discriminacao>S</Discriminacao></Servico>";
    t += "</ListaServicos></InfDeclaracaoPrestacaoServico></Rps>";
    auto nota = std::make_unique<TNFSe>();
    try {
      leitor(l, *nota, t)->LerXml();
    } catch (const orvane::dfe::EZAZiDFeException& e) {
      return e.what();
    }
    return std::to_string(nota->Servico.ItemServico.Count());
  };
  EXPECT_EQ(ler(990), "990");
  // The message states how many entries were found, 991, as well as the limit, and it names both
  // the repeated group and the list that holds it.
  EXPECT_EQ(ler(991), "O grupo Servico de ListaServicos se repete 991 vezes; o leiaute admite até 990.");
}

TEST(NfseLeituraAbrasf2, DeclarationFormsAndTheTakerAbroad) {
  Leitura l = ambienteLeitura("leitura-declaracao");
  // The provider's line break mark is set before the readers are created. With "|", the stored
  // text "um<br>dois|tres" becomes three lines joined by CR LF: both the mark and the HTML tag
  // count as breaks.
  l.p().ConfigGeral().QuebradeLinha = "|";
  // Makes a declaration without an NFS-e around it. The taker has a national address with state SP
  // and also a foreign address group, so the country code decides whether that state survives.
  auto rps = [](const std::string& status, const std::string& servico, const std::string& pais) {
    return "<Rps><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>9</Numero></IdentificacaoRps>"
           "<Status>" + status + "</Status></Rps>" + servico +
           "<Tomador><IdentificacaoTomador><CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj></IdentificacaoTomador>"
           "<Endereco><Endereco>Rua A</Endereco><Uf>SP</Uf></Endereco><EnderecoExterior><CodigoPais>" + pais +
           "</CodigoPais></EnderecoExterior></Tomador>"
           "<InformacoesComplementares>um&lt;br&gt;dois|tres</InformacoesComplementares>"
           "</InfDeclaracaoPrestacaoServico></Rps>";
  };
  const std::string servico =
      "<Servico><Valores><ValorServicos>100.00</ValorServicos><ValorTotTributos>13.45</ValorTotTributos>"
      "</Valores><ItemListaServico>01.07</ItemListaServico><Discriminacao>D</Discriminacao></Servico>";
  // Same service in another shape: the data sit inside tcDadosServico, and the total of taxes is
  // called ValTotTributos instead of ValorTotTributos. Both shapes must give the same fields.
  const std::string embrulhado =
      "<Servico><tcDadosServico><Valores><ValorServicos>100.00</ValorServicos><ValTotTributos>13.45"
      "</ValTotTributos></Valores><ItemListaServico>01.07</ItemListaServico><Discriminacao>D</Discriminacao>"
      "</tcDadosServico></Servico>";
  struct Caso {
    const char* nome;
    std::string texto;
    TStatusNFSe situacao;
    const char* uf;
  } casos[] = {
      {"normal, Brasil", rps("1", servico, "1058"), TStatusNFSe::snNormal, "SP"},
      {"cancelado, exterior, tcDadosServico", rps("2", embrulhado, "249"), TStatusNFSe::snCancelado, "EX"},
      {"pais zero", rps("1", servico, "0"), TStatusNFSe::snNormal, "SP"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFSe n;
    auto r = leitor(l, n, c.texto);
    ASSERT_TRUE(r->LerXml());
    // Status 2 of the RPS makes the note's situation cancelled, and status 1 leaves it normal.
    EXPECT_EQ(n.SituacaoNfse, c.situacao);
    // Country 249 replaces the SP of the address with EX. Code 1058, Brazil, keeps it, and 0
    // counts as no country given, so SP stays there as well.
    EXPECT_EQ(n.Tomador.Endereco.UF, c.uf);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, 100);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorTotalTributos, 13.45);
    EXPECT_EQ(n.Servico.ItemListaServico, "01.07");
    EXPECT_EQ(n.InformacoesComplementares, "um\r\ndois\r\ntres");
  }
  // An NFS-e whose InfNfse gave the complementary information keeps it.
  std::string t = infNfse();
  // The two insertions put different texts at the two levels. InfNfse comes first and is the
  // note's own, so the declaration's text may fill an empty field but not replace this one.
  t.insert(t.find("<ValoresNfse>"), "<InformacoesComplementares>da nota</InformacoesComplementares>");
  t.insert(t.find("</InfDeclaracaoPrestacaoServico>"),
           "<InformacoesComplementares>da declaracao</InformacoesComplementares>");
  TNFSe n;
  ASSERT_TRUE(leitor(l, n, t)->LerXml());
  EXPECT_EQ(n.InformacoesComplementares, "da nota");
}

// Exercises the helpers of the base reader directly, on one reader and one note and without a
// document. Later steps depend on earlier ones: the table loaded midway changes how a service code
// is read.
TEST(NfseLeitura, SharedRules) {
  Leitura l = ambienteLeitura("leitura-regras");
  TNFSe n;
  TNFSeRClass r(l.p(), n);
  // The first two texts close their elements in another case, which is not well-formed XML. The
  // kind is therefore told from the text before any parsing, ignoring case and prefix.
  for (const auto& [texto, tipo] :
       {std::pair{"<CompNfse><Nfse><InfNfse></INFNFSE></Nfse></CompNfse>", TtpXML::txmlNFSe},
        {"<a><ns3:IdentificacaoNfse/></ns3:identificacaoNfse></a>", TtpXML::txmlNFSe},
        {"<Rps><InfDeclaracaoPrestacaoServico/></Rps>", TtpXML::txmlRPS}})
    EXPECT_EQ(TNFSeRClass::DefinirTipoXml(texto), tipo) << texto;
  // One or two digits are a group and get ".01" after padding: "7" gives "07.01". Three digits are
  // padded to four: "101" gives "01.01". While the table is not loaded, "10101" is cut to its
  // first four digits and gives "10.10"; the same code reads differently once the table knows it.
  for (const auto& [codigo, item] : {std::pair{"1", "01.01"}, {"14", "14.01"}, {"101", "01.01"}, {"7", "07.01"},
                                     {"01.01.01", "01.01.01"}, {"10101", "10.10"}})
    EXPECT_EQ(r.NormatizarItemListaServico(codigo), item) << codigo;
  // A national code the table knows is written in three pairs.
  r.ParamsTab = "[010101]\r\nDescricao=Analise de sistemas\r\n";
  // Loads the table from the text just put in ParamsTab, so it has to come before the lookups
  // below.
  r.CarregarIniParamsTab(false);
  // Padded to six digits the code is 010101, which is now a section of the table, so it is read as
  // three pairs instead of being cut to "10.10".
  EXPECT_EQ(r.NormatizarItemListaServico("10101"), "01.01.01");
  EXPECT_EQ(r.ObterDescricaoServico("01.01.01"), "Analise de sistemas");
  // A rate below 1 is a fraction and is multiplied by 100. The checks after it fix the edge: 5
  // stays 5, and exactly 1 means 1 %, not 100 %.
  EXPECT_DOUBLE_EQ(TNFSeRClass::NormatizarAliquota(0.05), 5);
  EXPECT_DOUBLE_EQ(TNFSeRClass::NormatizarAliquota(5), 5);
  EXPECT_DOUBLE_EQ(TNFSeRClass::NormatizarAliquota(1), 1);
  // The letters in front are kept and the digits after them are padded to five.
  EXPECT_EQ(TNFSeRClass::NormatizarCodigoServico("AB12"), "AB00012");
  // The link: from the text in the case written, cut at the first blank, line break or tab.
  for (const char* resto : {" agora", "\r\nObrigado", "\tagora", ""}) {
    // The note is reused for the four endings, so the link is emptied first; otherwise the result
    // of the previous pass could satisfy the check.
    n.Link.clear();
    n.OutrasInformacoes = std::string("Veja HTTPS://Nfse.Cidade.test/v?n=1") + resto;
    r.LerCampoLink();
    EXPECT_EQ(n.Link, "HTTPS://Nfse.Cidade.test/v?n=1") << resto;
  }
}

namespace {

// An NFS-e of the 1.00 layout.
std::string infNfseV1(const std::string& documentoTomador = "11444777000161") {
  // Differs from the 2.0x sample in ways the tests rely on: IssRetido is inside Valores, the
  // service code 107 has no point, the provider's Cnpj has 13 digits, and the provider's name is
  // escaped twice. The taker's document goes into a Cnpj element whatever its length, so that the
  // length rules can be tried on it.
  return "<Nfse><InfNfse Id=\"n5\"><Numero>5</Numero><CodigoVerificacao>X1</CodigoVerificacao>"
         "<DataEmissao>2024-03-15T10:31:00</DataEmissao><IdentificacaoRps><Numero>123</Numero><Serie>A</Serie>"
         "<Tipo>1</Tipo></IdentificacaoRps><DataEmissaoRps>2024-03-15</DataEmissaoRps>"
         "<NaturezaOperacao>1</NaturezaOperacao><OptanteSimplesNacional>2</OptanteSimplesNacional>"
         "<IncentivadorCultural>2</IncentivadorCultural><Competencia>2024-03-01T00:00:00</Competencia>"
         "<OutrasInformacoes>linha 1|linha 2</OutrasInformacoes><Servico><Valores>"
         "<ValorServicos>1000.00</ValorServicos><IssRetido>1</IssRetido><ValorIss>50.00</ValorIss>"
         "<Aliquota>0.05</Aliquota><ValorLiquidoNfse>950.00</ValorLiquidoNfse></Valores>"
         "<ItemListaServico>107</ItemListaServico><Discriminacao>Suporte</Discriminacao>"
         "<CodigoMunicipio>3550308</CodigoMunicipio></Servico><PrestadorServico><IdentificacaoPrestador>"
         "<Cnpj>1222333000181</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador>"
         "<RazaoSocial>Prestadora &amp;amp; Cia</RazaoSocial></PrestadorServico><TomadorServico>"
         "<IdentificacaoTomador><CpfCnpj><Cnpj>" +
         documentoTomador +
         "</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>Cliente</RazaoSocial></TomadorServico>"
         "<OrgaoGerador><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador></InfNfse></Nfse>";
}

}  // namespace

// A name whose "&" the issuer's system did not escape is read as written; the entities
// around it keep their meaning, the HTML names of accented letters are those letters, and
// a text that is no XML for any other reason is refused.
TEST(NfseLeituraAbrasf1, BareAmpersandOfANameIsText) {
  Leitura l = ambienteLeitura("leitura-ecomercial");
  // Returns the filled note and lets the exceptions of LerXml through, since this test checks both
  // names that read and a text that is refused.
  auto ler = [&](const std::string& texto) {
    auto n = std::make_unique<TNFSe>();
    auto r = TNFSeRClass::Criar<TNFSeR_ABRASFv1>(l.p(), *n);
    r->Arquivo = texto;
    r->LerXml();
    return n;
  };
  // Pairs the name as it stands in the XML with the name expected in the note. The last pair shows
  // the limits of the leniency: "&amp;ccedil;" is an escaped ampersand followed by plain letters,
  // and an entity that neither XML nor HTML knows stays as typed.
  struct Caso {
    const char* escrito;
    const char* lido;
  } casos[] = {
      {"Prestadora & Cia", "Prestadora & Cia"},
      {"A &amp; B & C &#38; D", "A & B & C & D"},
      {"P&D &lt;Ltda&gt;", "P&D <Ltda>"},
      // The HTML names of the accented letters, unknown to XML, are the letters.
      {"Constru&ccedil;&otilde;es &Aacute;gil & Cia", "Construções Ágil & Cia"},
      {"S&atilde;o &amp;ccedil; &naoexiste;", "São &ccedil; &naoexiste;"},
  };
  for (const Caso& k : casos) {
    std::string t = infNfseV1();
    // The sample's name appears once and is swapped whole, so the entries of the table decide what
    // the element contains.
    t.replace(t.find("Prestadora &amp;amp; Cia"), std::strlen("Prestadora &amp;amp; Cia"), k.escrito);
    EXPECT_EQ(ler("<CompNfse>" + t + "</CompNfse>")->Prestador.RazaoSocial, k.lido) << k.escrito;
  }
  std::string quebrado = infNfseV1();
  // Closes the provider's name with another tag. The tolerance covers stray ampersands alone; a
  // broken structure still refuses the text.
  quebrado.replace(quebrado.find("</RazaoSocial>"), std::strlen("</RazaoSocial>"), "</Razao>");
  EXPECT_THROW(ler("<CompNfse>" + quebrado + "</CompNfse>"), std::exception);
}

// A retained-ISS code outside its table (read as the table's first value, "9" would
// withhold the ISS and lower the net value) refuses the NFS-e naming the element; an
// empty one reads as before.
TEST(NfseLeitura, RetainedIssOutsideItsTableRefusesTheDocument) {
  Leitura l = ambienteLeitura("leitura-codigos");
  struct Caso {
    bool v1;
    const char* escrito;
    const char* trocado;
  } casos[] = {
      {true, "<IssRetido>1</IssRetido>", "<IssRetido>9</IssRetido>"},
      {false, "<IssRetido>1</IssRetido>", "<IssRetido>3x</IssRetido>"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.trocado);
    std::string t = k.v1 ? infNfseV1() : infNfse();
    const std::size_t p = t.find(k.escrito);
    // Guards the edits below: if the sample changed and the piece were no longer found, the case
    // must stop here and not test something else.
    ASSERT_NE(p, std::string::npos);
    // The note is local and thrown away, because only whether the reading raises matters to this
    // test.
    auto ler = [&](const std::string& texto) {
      TNFSe n;
      std::unique_ptr<TNFSeRClass> r;
      if (k.v1) r = TNFSeRClass::Criar<TNFSeR_ABRASFv1>(l.p(), n);
      else r = TNFSeRClass::Criar<TNFSeR_ABRASFv2>(l.p(), n);
      r->Arquivo = texto;
      r->LerXml();
    };
    std::string vazio = t;
    // Takes the element's name out of the sample piece: for "<IssRetido>1</IssRetido>" the first
    // ">" is at position 10, so 9 characters from position 1 give "IssRetido".
    const std::string nome = std::string(k.escrito).substr(1, std::string(k.escrito).find('>') - 1);
    vazio.replace(p, std::strlen(k.escrito), "<" + nome + "></" + nome + ">");
    // The copy with the empty element is made before t is changed, so position p holds for both
    // texts. An empty code must be accepted where an unknown one is refused.
    EXPECT_NO_THROW(ler(vazio));
    t.replace(p, std::strlen(k.escrito), k.trocado);
    try {
      ler(t);
      ADD_FAILURE() << "lido";
    } catch (const std::exception& e) {
      // The element's name in the message leads the user to the code that has to be corrected.
      EXPECT_NE(std::string(e.what()).find("código da tabela em " + nome), std::string::npos) << e.what();
    }
  }
}

// A value the layout gives once, given twice, refuses the document naming it: which of
// the two the municipality meant cannot be told.
TEST(NfseLeitura, AValueGivenTwiceRefusesTheDocument) {
  Leitura l = ambienteLeitura("leitura-repetidos");
  // lugar is what the message must say: the kind of thing repeated, its name and its parent. The
  // parent matters because names such as Numero occur in several groups.
  struct Caso {
    bool v1;
    const char* escrito;
    const char* repetido;
    const char* lugar;
  } casos[] = {
      {true, "<Numero>5</Numero>", "<Numero>5</Numero><Numero>6</Numero>", "elemento Numero de InfNfse"},
      {true, "<ValorServicos>1000.00</ValorServicos>", "<ValorServicos>1000.00</ValorServicos><ValorServicos>1.00</ValorServicos>",
       "elemento ValorServicos de Valores"},
      {false, "<Numero>77</Numero>", "<Numero>77</Numero><Numero>78</Numero>", "elemento Numero de InfNfse"},
      // So does a group: two takers, two values groups, two provider documents.
      {true, "<TomadorServico>", "<TomadorServico><RazaoSocial>Outro</RazaoSocial></TomadorServico><TomadorServico>",
       "grupo TomadorServico de InfNfse"},
      {false, "<Valores>", "<Valores><ValorServicos>1.00</ValorServicos></Valores><Valores>", "grupo Valores de Servico"},
      {false, "<Cnpj>11222333000181</Cnpj>", "<Cnpj>11222333000181</Cnpj><Cnpj>99888777000166</Cnpj>",
       "tag Cnpj de CpfCnpj"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.repetido);
    std::string t = k.v1 ? infNfseV1() : infNfse();
    // Takes the first match. The closing bracket in "<Valores>" keeps the search from stopping at
    // "<ValoresNfse>", which comes earlier in the 2.0x sample.
    const std::size_t p = t.find(k.escrito);
    ASSERT_NE(p, std::string::npos);
    t.replace(p, std::strlen(k.escrito), k.repetido);
    TNFSe n;
    std::unique_ptr<TNFSeRClass> r;
    if (k.v1) r = TNFSeRClass::Criar<TNFSeR_ABRASFv1>(l.p(), n);
    else r = TNFSeRClass::Criar<TNFSeR_ABRASFv2>(l.p(), n);
    r->Arquivo = t;
    try {
      r->LerXml();
      // Prints the number that was read, which shows for the doubled Numero cases which of the two
      // values was taken.
      ADD_FAILURE() << "lido: " << n.Numero;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(std::string(k.lugar) + " aparece"), std::string::npos) << e.what();
    }
  }
}

// The 1.00 counterpart of the wrapping and figure tests, with the rules that are particular to
// that layout: the length of documents, repeated service items, groups outside InfNfse, and the
// order of cancellation and substitution.
TEST(NfseLeituraAbrasf1, NfseFormsDocumentsAndFigures) {
  Leitura l = ambienteLeitura("leitura-abrasf1");
  l.p().ConfigGeral().QuebradeLinha = "|";
  const std::string nfse = infNfseV1();
  std::string prefixado = infNfseV1();
  // Puts "ns3:" after every "<", or after the slash of a closing tag: "</Nfse>" becomes
  // "</ns3:Nfse>". The step of one moves past the bracket just handled, and the inserted text has
  // no "<" of its own, so the loop ends.
  for (std::size_t p = 0; (p = prefixado.find('<', p)) != std::string::npos; ++p)
    prefixado.insert(prefixado[p + 1] == '/' ? p + 2 : p + 1, "ns3:");
  const std::pair<const char*, std::string> formas[] = {
      {"CompNfse", "<CompNfse>" + nfse + "</CompNfse>"},
      {"tcCompNfse", "<ConsultarNfseResposta><tcCompNfse>" + nfse + "</tcCompNfse></ConsultarNfseResposta>"},
      {"Nfse", nfse},
      {"prefixos", "<ns3:CompNfse xmlns:ns3=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">" + prefixado +
                       "</ns3:CompNfse>"},
  };
  for (const auto& [nome, texto] : formas) {
    SCOPED_TRACE(nome);
    TNFSe n;
    auto r = TNFSeRClass::Criar<TNFSeR_ABRASFv1>(l.p(), n);
    r->Arquivo = texto;
    ASSERT_TRUE(r->LerXml());
    EXPECT_EQ(r->tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(n.Numero + "/" + n.CodigoVerificacao + "/" + n.IdentificacaoRps.Numero, "5/X1/123");
    // 13 characters gain a zero; 14 stay.
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "01222333000181");
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
    // The sample has "&amp;amp;", which parsing turns into "&amp;"; the reader decodes the name
    // once more and gets a plain ampersand.
    EXPECT_EQ(n.Prestador.RazaoSocial, "Prestadora & Cia");
    // The bar is the line break mark set at the top of this test, and it is read as CR LF.
    EXPECT_EQ(n.OutrasInformacoes, "linha 1\r\nlinha 2");
    EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 5);
    EXPECT_EQ(n.Servico.ItemListaServico, "01.07");
    // IssRetido is 1, so the 50.00 of ValorIss is also the retained amount, and the given net of
    // 950.00 agrees with the computed one. That is why no alert is expected below.
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIssRetido, 50);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 950);
    EXPECT_EQ(n.OrgaoGerador.Uf, "SP");
    EXPECT_TRUE(r->Alertas.empty());
  }
  // Keeps the reader beside the note, so that a block can inspect the alerts. The heap note keeps
  // its address when the pair is returned.
  auto ler = [&](const std::string& texto) {
    auto n = std::make_unique<TNFSe>();
    auto r = TNFSeRClass::Criar<TNFSeR_ABRASFv1>(l.p(), *n);
    r->Arquivo = texto;
    r->LerXml();
    return std::pair{std::move(n), std::move(r)};
  };
  // The withholdings and the total are worked in money: 0,10 and 0,20 are 0,30, and
  // 0,30 less two discounts of 0,10 is 0,10.
  {
    std::string t = infNfseV1();
    t.replace(t.find("<ValorServicos>1000.00</ValorServicos>"), 38,
              "<ValorServicos>0.30</ValorServicos><ValorPis>0.10</ValorPis><ValorCofins>0.20</ValorCofins>"
              "<DescontoIncondicionado>0.10</DescontoIncondicionado><DescontoCondicionado>0.10</DescontoCondicionado>");
    auto [n, r] = ler(t);
    // Exact comparison on purpose: the unrounded double sum of 0.1 and 0.2 is slightly above 0.3
    // and would fail.
    EXPECT_EQ(n->Servico.Valores.RetencoesFederais, 0.3);
    EXPECT_EQ(n->Servico.Valores.ValorTotalNotaFiscal, 0.1);
  }
  // 12 characters gain two zeros; 11 stay; 15 are no CPF or CNPJ and refuse the text,
  // where cut they would name another taker.
  EXPECT_EQ(ler(infNfseV1("123456789012")).first->Tomador.IdentificacaoTomador.CpfCnpj, "00123456789012");
  // Eleven characters are the length of a CPF, so the document is left alone even though it
  // arrives in a Cnpj element; padding it to 14 would make it another document.
  EXPECT_EQ(ler(infNfseV1("52998224725")).first->Tomador.IdentificacaoTomador.CpfCnpj, "52998224725");
  try {
    ler(infNfseV1("114447770001619"));
    ADD_FAILURE() << "a taker document of 15 characters was read";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()),
              "Conteúdo inválido em IdentificacaoTomador/CpfCnpj: \"114447770001619\" tem mais de 14 caracteres");
  }
  // The service items of a note stop at the most a note holds: one more refuses it.
  for (std::size_t n : {std::size_t{990}, std::size_t{991}}) {
    std::string t = infNfseV1(), itens;
    for (std::size_t k = 0; k < n; ++k) itens += "<ItensServico><Descricao>x</Descricao></ItensServico>";
    // Puts the items at the end of the service group, after its own values and description.
    t.insert(t.find("</Servico>"), itens);
    if (n == 990) {
      EXPECT_EQ(ler(t).first->Servico.ItemServico.Count(), n);
      // At the limit the count has been checked and the refusal below does not apply; the second
      // pass goes on to it.
      continue;
    }
    try {
      ler(t);
      ADD_FAILURE() << "read " << n << " service items";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("O grupo ItensServico de Servico se repete 991 vezes"), std::string::npos)
          << e.what();
    }
  }
  // A net value above the computed one is kept and reported; a smaller one too.
  {
    std::string t = infNfseV1();
    t.replace(t.find("950.00"), 6, "990.00");
    auto [n, r] = ler(t);
    // The declared 990 is kept although 1000 less 50 gives 950, and the difference costs one
    // alert.
    EXPECT_DOUBLE_EQ(n->Servico.Valores.ValorLiquidoNfse, 990);
    EXPECT_EQ(r->Alertas.size(), 1u);
  }
  // The cancellation's date in Confirmacao, written "Datahora".
  {
    auto [n, r] = ler("<CompNfse>" + infNfseV1() +
                      "<NfseCancelamento><Confirmacao><Datahora>2024-04-02T09:00:00</Datahora></Confirmacao>"
                      "</NfseCancelamento></CompNfse>");
    EXPECT_EQ(n->SituacaoNfse, TStatusNFSe::snCancelado);
    // The date is found directly under Confirmacao and in spite of the lower-case "h", without the
    // inner InfConfirmacaoCancelamento group that a later block uses.
    EXPECT_EQ(n->NfseCancelamento.DataHora, DateTime::fromCivil(2024, 4, 2, 9, 0, 0));
  }
  // The groups directly under Nfse are read when InfNfse holds no provider.
  {
    auto [n, r] = ler(
        "<Nfse><InfNfse><Numero>8</Numero></InfNfse><Servico><Valores><ValorServicos>10.00</ValorServicos></Valores>"
        "<Discriminacao>X</Discriminacao></Servico><PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181"
        "</Cnpj></IdentificacaoPrestador></PrestadorServico><OutrasInformacoes>a|b</OutrasInformacoes></Nfse>");
    EXPECT_EQ(n->Numero, "8");
    // The provider and the service are siblings of InfNfse here. Had the reader looked inside
    // InfNfse alone, the note would have its number and nothing else.
    EXPECT_EQ(n->Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
    EXPECT_DOUBLE_EQ(n->Servico.Valores.ValorServicos, 10);
    EXPECT_EQ(n->OutrasInformacoes, "a\r\nb");
  }
  // Cancelled and then substituted: the substitution is read last.
  {
    auto [n, r] = ler("<CompNfse>" + infNfseV1() +
                      "<NfseCancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
                      "<DataHora>2024-04-02T09:00:00</DataHora></InfConfirmacaoCancelamento></Confirmacao>"
                      "</NfseCancelamento><NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>9"
                      "</NfseSubstituidora></SubstituicaoNfse></NfseSubstituicao></CompNfse>");
    // Both events stay recorded, the cancellation with its success flag and the number of the
    // substituting note. Just the situation is overwritten, by the one read later.
    EXPECT_TRUE(n->NfseCancelamento.Sucesso);
    EXPECT_EQ(n->NfseSubstituidora, "9");
    EXPECT_EQ(n->SituacaoNfse, TStatusNFSe::snSubstituido);
  }
  // An empty text, and a nature of operation no table knows: raised, with the message.
  for (const auto& [texto, mensagem] :
       {std::pair<std::string, std::string>{" ", "Arquivo xml não carregado."},
        {[] {
           std::string t = infNfseV1();
           // 19 is the length of "<NaturezaOperacao>1", so the tag is rewritten with the code Z
           // and the closing tag is left in place.
           t.replace(t.find("<NaturezaOperacao>1"), 19, "<NaturezaOperacao>Z");
           return t;
         }(),
         "Valor string inválido para TnfseNaturezaOperacao: Z"}}) {
    TNFSe n;
    n.Numero = "antes";
    auto r = TNFSeRClass::Criar<TNFSeR_ABRASFv1>(l.p(), n);
    r->Arquivo = texto;
    try {
      r->LerXml();
      ADD_FAILURE() << mensagem;
    } catch (const std::exception& e) {
      // The messages are compared whole. A text made of one blank counts as no file loaded, and
      // the unknown code is quoted together with the table it was looked up in.
      EXPECT_EQ(std::string(e.what()), mensagem);
    }
  }
}

// Writes a 1.00 RPS, reads it into a fresh note, checks the fields, and writes the result again to
// compare the texts.
TEST(NfseLeituraAbrasf1, WrittenRpsReadsBack) {
  Leitura l = ambienteLeitura("leitura-abrasf1-rps");
  TNFSe o;
  o.IdentificacaoRps = {"321", "B", TTipoRPS::trCupom};
  o.RpsSubstituido = {"300", "B", TTipoRPS::trRPS};
  // Has a time of day, unlike the date of the 2.0x round trip, so the comparison after the reading
  // also shows that the hour and minutes are kept.
  o.DataEmissao = DateTime::fromCivil(2024, 5, 2, 8, 15, 0);
  o.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
  o.OptanteSimplesNacional = TnfseSimNao::snSim;
  o.StatusRps = TStatusRPS::srCancelado;
  o.Servico.Valores.ValorServicos = 500;
  o.Servico.Valores.ValorDeducoes = 20;
  o.Servico.Valores.ValorIss = 24;
  // The amounts agree: 500 less the deduction of 20 is 480, and 5 % of 480 is the ISS of 24.
  o.Servico.Valores.BaseCalculo = 480;
  o.Servico.Valores.Aliquota = 5;
  o.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  o.Servico.ItemListaServico = "1401";
  o.Servico.CodigoCnae = "4520001";
  o.Servico.Discriminacao = "Revisao";
  o.Servico.CodigoMunicipio = "3550308";
  o.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  o.Tomador.IdentificacaoTomador.CpfCnpj = "52998224725";
  o.Tomador.RazaoSocial = "Joao";
  o.Tomador.Endereco.Endereco = "Rua C";
  o.Tomador.Endereco.UF = "SP";
  o.Intermediario.RazaoSocial = "Agencia";
  o.Intermediario.Identificacao.CpfCnpj = "11444777000161";
  o.ConstrucaoCivil.CodigoObra = "OB9";
  o.ConstrucaoCivil.Art = "A9";
  auto w = TNFSeWClass::Criar<TNFSeW_ABRASFv1>(l.p(), o);
  // An occurrence setting of this writer. The second writer below gets the same value, because the
  // two texts are compared character by character.
  w->NrOcorrValLiq = -1;
  w->GerarXml();
  TNFSe n;
  auto r = TNFSeRClass::Criar<TNFSeR_ABRASFv1>(l.p(), n);
  r->Arquivo = w->Xml();
  ASSERT_TRUE(r->LerXml());
  EXPECT_EQ(r->tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(n.IdentificacaoRps.Numero + n.IdentificacaoRps.Serie, "321B");
  EXPECT_EQ(n.IdentificacaoRps.Tipo, TTipoRPS::trCupom);
  EXPECT_EQ(n.RpsSubstituido.Numero, "300");
  EXPECT_EQ(n.DataEmissao, o.DataEmissao);
  EXPECT_EQ(n.RegimeEspecialTributacao, o.RegimeEspecialTributacao);
  EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snSim);
  EXPECT_EQ(n.StatusRps, TStatusRPS::srCancelado);
  EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, 500);
  EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorDeducoes, 20);
  EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIss, 24);
  EXPECT_DOUBLE_EQ(n.Servico.Valores.BaseCalculo, 480);
  EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 5);
  EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
  // The code was given as "1401" and is read in the dotted form. The second writing still matches
  // the first, so the writer treats both spellings alike.
  EXPECT_EQ(n.Servico.ItemListaServico, "14.01");
  EXPECT_EQ(n.Servico.CodigoCnae + "|" + n.Servico.Discriminacao + "|" + n.Servico.CodigoMunicipio,
            "4520001|Revisao|3550308");
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj + "|" + n.Tomador.RazaoSocial + "|" + n.Tomador.Endereco.Endereco +
                "|" + n.Tomador.Endereco.UF,
            "52998224725|Joao|Rua C|SP");
  EXPECT_EQ(n.Intermediario.RazaoSocial + "|" + n.Intermediario.Identificacao.CpfCnpj, "Agencia|11444777000161");
  EXPECT_EQ(n.ConstrucaoCivil.CodigoObra + "|" + n.ConstrucaoCivil.Art, "OB9|A9");
  // Written again, the same RPS.
  auto w2 = TNFSeWClass::Criar<TNFSeW_ABRASFv1>(l.p(), n);
  w2->NrOcorrValLiq = -1;
  w2->GerarXml();
  EXPECT_EQ(w2->Xml(), w->Xml());
}

namespace {

// A family's writer and reader of the reform's groups alone, as the national layout and
// several families place them.
class EscritorReforma : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  // Starts by clearing the alerts and the document, because the test calls it twice on one writer
  // and the second run must not keep anything of the first. Two groups named IBSCBS result: one
  // directly under the root and one inside infNFSe.
  bool GerarXml() override {
    clearAlerts();
    document_.clear();
    XmlElement raiz = document_.createRoot("DPS", "http://www.sped.fazenda.gov.br/nfse");
    Anexar(raiz, GerarIBSCBSNacional(NFSe.IBSCBS));
    XmlElement nfse = CriarElemento("infNFSe");
    Anexar(nfse, GerarIBSCBS(NFSe.infNFSe.IBSCBS));
    Anexar(raiz, nfse);
    return true;
  }
};

class LeitorReforma : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  // Reads the two IBSCBS groups from different parents, the root for the declared one and infNFSe
  // for the one of the issued note, so the shared name cannot mix them. The document d stays alive
  // while its elements are being read.
  bool LerXml() override {
    pd::XmlDocument d = CarregarDocumento();
    LerIBSCBSDPS(d.root(), NFSe.IBSCBS);
    LerIBSCBS(d.root().child("infNFSe"), NFSe.infNFSe.IBSCBS);
    return true;
  }
};

}  // namespace

// Covers the reform's groups from writing to refusal. The XML written at the start is the base of
// all later steps, which remove, replace or repeat pieces of it and read the result into a new
// note.
TEST(NfseReforma, GroupsAreWrittenAndReadBack) {
  Leitura l = ambienteLeitura("leitura-reforma");
  TNFSe o;
  TIBSCBSDPS& r = o.IBSCBS;
  r.cIndOp = "020101";
  // Two references of 50 characters, the first all "1" and the second all "2". The limit checks at
  // the end count on these two being there already.
  for (int i = 0; i < 2; ++i) r.gRefNFSe.New().refNFSe = std::string(50, static_cast<char>('1' + i));
  // One field takes either kind of tax number, and the writer picks the element by it: these 11
  // digits are written as CPF, and the supplier's 14 as CNPJ.
  r.dest.CNPJCPF = "52998224725";
  r.dest.xNome = "Destinatario";
  r.dest.ender.endNac.cMun = 3550308;
  r.dest.ender.endNac.CEP = "01001000";
  r.dest.ender.xLgr = "Rua D";
  r.dest.ender.nro = "1";
  r.dest.ender.xBairro = "Centro";
  TdocumentosCollectionItem& d = r.valores.gReeRepRes.documentos.New();
  d.dFeNacional.tipoChaveDFe = TtipoChaveDFe::tcNFe;
  d.dFeNacional.ChaveDFe = std::string(44, '3');
  d.fornec.CNPJCPF = "11444777000161";
  d.fornec.xNome = "Fornecedor";
  d.dtEmiDoc = DateTime::fromCivil(2024, 2, 10);
  d.dtCompDoc = DateTime::fromCivil(2024, 2, 1);
  d.tpReeRepRes = TtpReeRepRes::trrr02;
  d.vlrReeRepRes = 33.3;
  TgIBSCBS& g = r.valores.trib.gIBSCBS;
  g.CST = orvane::dfe::TCSTIBSCBS::cst200;
  g.cClassTrib = "200001";
  g.gTribRegular.CSTReg = orvane::dfe::TCSTIBSCBS::cst000;
  g.gTribRegular.cClassTribReg = "000001";
  g.gDif.pDifUF = 1.5;
  TIBSCBSNfse& f = o.infNFSe.IBSCBS;
  f.cLocalidadeIncid = 3550308;
  f.xLocalidadeIncid = "Sao Paulo";
  f.valores.vBC = 1000;
  f.valores.uf.pIBSUF = 0.1;
  f.totCIBS.vTotNF = 1010.5;
  f.totCIBS.gIBS.vIBSTot = 1;
  f.totCIBS.gIBS.gIBSUFTot.vIBSUF = 0.75;
  f.totCIBS.gCBS.vCBS = 9;
  auto w = TNFSeWClass::Criar<EscritorReforma>(l.p(), o);
  w->GerarXml();
  const std::string xml = w->Xml();
  // The fragments span several elements, so they check nesting and order as well as format: 33.3
  // is written 33.30, 1.5 as 1.50, and a date without its time.
  for (const char* parte : {"<IBSCBS><finNFSe>", "<cIndOp>020101</cIndOp>", "<gRefNFSe><refNFSe>1111",
                            "<dest><CPF>52998224725</CPF><xNome>Destinatario</xNome><end><endNac><cMun>3550308</cMun>",
                            "<gReeRepRes><documentos><dFeNacional><tipoChaveDFe>",
                            "<fornec><CNPJ>11444777000161</CNPJ><xNome>Fornecedor</xNome></fornec>",
                            "<dtEmiDoc>2024-02-10</dtEmiDoc>", "<vlrReeRepRes>33.30</vlrReeRepRes>",
                            "<trib><gIBSCBS><CST>200</CST><cClassTrib>200001</cClassTrib>",
                            "<gTribRegular><CSTReg>000</CSTReg>", "<gDif><pDifUF>1.50</pDifUF>",
                            "<infNFSe><IBSCBS><cLocalidadeIncid>3550308</cLocalidadeIncid>",
                            "<totCIBS><vTotNF>1010.50</vTotNF><gIBS><vIBSTot>1.00</vIBSTot><gIBSUFTot><vIBSUF>0.75"})
    EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
  EXPECT_EQ(w->Alertas(), "");
  // A recipient's CPF with wrong check digits is reported.
  o.IBSCBS.dest.CNPJCPF = "52998224700";
  // Generating again replaces the writer's document, but xml is a copy taken earlier and still
  // holds the valid text used from here on.
  w->GerarXml();
  EXPECT_NE(w->Alertas().find("Conteúdo inválido"), std::string::npos);
  o.IBSCBS.dest.CNPJCPF = "52998224725";

  TNFSe n;
  LeitorReforma leitor(l.p(), n);
  // This reader is constructed directly and not through Criar, so the test does the set-up itself:
  // Configuracao first, then the parameter table. IniParams is a pointer into the configuration of
  // l, which outlives the reader.
  leitor.Configuracao();
  leitor.IniParams = &l.amb->comp->Configuracoes.Geral.PIniParams();
  leitor.Arquivo = xml;
  ASSERT_TRUE(leitor.LerXml());
  const TIBSCBSDPS& m = n.IBSCBS;
  EXPECT_EQ(m.cIndOp, "020101");
  ASSERT_EQ(m.gRefNFSe.Count(), 2u);
  EXPECT_EQ(m.dest.CNPJCPF + "|" + m.dest.xNome + "|" + m.dest.ender.xLgr, "52998224725|Destinatario|Rua D");
  EXPECT_EQ(m.dest.ender.endNac.cMun, 3550308);
  ASSERT_EQ(m.valores.gReeRepRes.documentos.Count(), 1u);
  const TdocumentosCollectionItem& x = m.valores.gReeRepRes.documentos[0];
  EXPECT_EQ(x.dFeNacional.tipoChaveDFe, TtipoChaveDFe::tcNFe);
  EXPECT_EQ(x.fornec.xNome, "Fornecedor");
  EXPECT_EQ(x.dtEmiDoc, d.dtEmiDoc);
  EXPECT_EQ(x.tpReeRepRes, TtpReeRepRes::trrr02);
  EXPECT_DOUBLE_EQ(x.vlrReeRepRes, 33.3);
  EXPECT_EQ(m.valores.trib.gIBSCBS.CST, orvane::dfe::TCSTIBSCBS::cst200);
  EXPECT_EQ(m.valores.trib.gIBSCBS.gTribRegular.cClassTribReg, "000001");
  EXPECT_DOUBLE_EQ(m.valores.trib.gIBSCBS.gDif.pDifUF, 1.5);
  EXPECT_EQ(n.infNFSe.IBSCBS.cLocalidadeIncid, 3550308);
  // The state was not set in o, which gave the locality's code and name; the reader fills it in.
  EXPECT_EQ(n.infNFSe.IBSCBS.UFLocalidadeIncid, "SP");
  EXPECT_DOUBLE_EQ(n.infNFSe.IBSCBS.totCIBS.gIBS.gIBSUFTot.vIBSUF, 0.75);
  EXPECT_DOUBLE_EQ(n.infNFSe.IBSCBS.totCIBS.gCBS.vCBS, 9);
  // Written again from what was read, the same groups.
  auto w2 = TNFSeWClass::Criar<EscritorReforma>(l.p(), n);
  w2->GerarXml();
  EXPECT_EQ(w2->Xml(), xml);

  // A document without its type of reimbursement takes the first one; a national DF-e
  // without its key type is refused, never read as some type.
  auto semElemento = [&](const char* nome) {
    const std::string abre = std::string("<") + nome + ">", fecha = std::string("</") + nome + ">";
    const std::size_t i = xml.find(abre);
    return xml.substr(0, i) + xml.substr(xml.find(fecha, i) + fecha.size());
  };
  TNFSe sem;
  LeitorReforma semTipo(l.p(), sem);
  semTipo.Configuracao();
  semTipo.IniParams = leitor.IniParams;
  semTipo.Arquivo = semElemento("tpReeRepRes");
  ASSERT_TRUE(semTipo.LerXml());
  ASSERT_EQ(sem.IBSCBS.valores.gReeRepRes.documentos.Count(), 1u);
  // The document was written with the second type, so getting the first one here shows a default
  // and not a leftover value.
  EXPECT_EQ(sem.IBSCBS.valores.gReeRepRes.documentos[0].tpReeRepRes, TtpReeRepRes::trrr01);
  TNFSe semChave;
  LeitorReforma semTipoChave(l.p(), semChave);
  semTipoChave.Configuracao();
  semTipoChave.IniParams = leitor.IniParams;
  semTipoChave.Arquivo = semElemento("tipoChaveDFe");
  EXPECT_THROW(semTipoChave.LerXml(), std::exception);

  // A party's reason for having no tax number and a foreign country are codes of their
  // tables: one outside them refuses the text, naming the element.
  const std::pair<const char*, const char*> trocas[] = {
      {"<dest><CPF>52998224725</CPF>", "<dest><CPF>52998224725</CPF><cNaoNIF>7</cNaoNIF>"},
      {"<fornec><CNPJ>11444777000161</CNPJ>", "<fornec><CNPJ>11444777000161</CNPJ><cNaoNIF>x</cNaoNIF>"},
      {"<end><endNac><cMun>3550308</cMun><CEP>01001000</CEP></endNac>",
       "<end><endExt><cPais>ZZ</cPais><cEndPost>1</cEndPost></endExt>"}};
  for (const auto& [de, para] : trocas) {
    SCOPED_TRACE(para);
    std::string t = xml;
    const std::size_t i = t.find(de);
    ASSERT_NE(i, std::string::npos) << xml;
    // The length is that of the piece looked for, not of its substitute. The third exchange swaps
    // a whole national address for a foreign one whose country code is in no table.
    t.replace(i, std::string_view(de).size(), para);
    TNFSe lido;
    LeitorReforma r(l.p(), lido);
    r.Configuracao();
    r.IniParams = leitor.IniParams;
    r.Arquivo = t;
    // Works out which element the message must name: the country for the exchange that contains
    // cPais, the reason code for the other two.
    const std::string nome = std::string(para).find("cPais") != std::string::npos ? "cPais" : "cNaoNIF";
    try {
      r.LerXml();
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(nome), std::string::npos) << e.what();
    }
  }

  // A group the reform's layout gives once, given twice, refuses the text naming it:
  // which destination, values or totals stand cannot be told.
  for (const char* grupo : {"dest", "gRefNFSe", "valores", "gTribRegular", "totCIBS", "gIBSUFTot"}) {
    SCOPED_TRACE(grupo);
    std::string t = xml;
    const std::string abre = std::string("<") + grupo + ">";
    ASSERT_NE(t.find(abre), std::string::npos) << xml;
    // Puts an empty element of the same name just before the first real one. Even an empty
    // duplicate has to be refused, since a reader that took the first group would silently lose
    // the values of the second.
    t.insert(t.find(abre), std::string("<") + grupo + "/>");
    TNFSe lido;
    LeitorReforma r(l.p(), lido);
    r.Configuracao();
    r.IniParams = leitor.IniParams;
    r.Arquivo = t;
    try {
      r.LerXml();
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      // The blank after "de" leaves room for the parent's name, so the message has to say where
      // the repeated group is and not just what it is called.
      EXPECT_NE(std::string(e.what()).find(std::string("grupo ") + grupo + " de "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("aparece mais de uma vez"), std::string::npos) << e.what();
    }
  }

  // A group repeated past the layout's limit refuses the note, naming it; at the limit
  // it reads.
  auto repetido = [&](const char* depois, const std::string& grupo, int vezes) {
    std::string t = xml;
    std::string mais;
    for (int k = 0; k < vezes; ++k) mais += grupo;
    // The extra groups go right after the parent's opening tag, ahead of those already in xml,
    // which still count towards the limit.
    t.insert(t.find(depois) + std::string_view(depois).size(), mais);
    TNFSe lido;
    LeitorReforma r(l.p(), lido);
    r.Configuracao();
    r.IniParams = leitor.IniParams;
    r.Arquivo = t;
    try {
      r.LerXml();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    // Gives both counts, references then documents, so a check on one list also shows that the
    // other was not disturbed.
    return std::to_string(lido.IBSCBS.gRefNFSe.Count()) + "/" +
           std::to_string(lido.IBSCBS.valores.gReeRepRes.documentos.Count());
  };
  const std::string ref = "<refNFSe>" + std::string(50, '9') + "</refNFSe>";
  const std::string doc = "<documentos><docOutro><nDoc>1</nDoc><xDoc>Recibo</xDoc></docOutro><dtEmiDoc>2024-02-10"
                          "</dtEmiDoc><dtCompDoc>2024-02-01</dtCompDoc><tpReeRepRes>01</tpReeRepRes>"
                          "<vlrReeRepRes>1.00</vlrReeRepRes></documentos>";
  // The 97 added to the 2 already present make 99, the most allowed; 98 make 100 and are refused.
  EXPECT_EQ(repetido("<gRefNFSe>", ref, 97), "99/1");
  EXPECT_EQ(repetido("<gRefNFSe>", ref, 98), "O grupo refNFSe de gRefNFSe se repete 100 vezes; o leiaute admite até 99.");
  // The 999 added to the 1 already present make exactly 1000 documents, and one more is refused
  // with the total found.
  EXPECT_EQ(repetido("<gReeRepRes>", doc, 999), "2/1000");
  EXPECT_EQ(repetido("<gReeRepRes>", doc, 1000),
            "O grupo documentos de gReeRepRes se repete 1001 vezes; o leiaute admite até 1000.");
}

// The largest amounts of the layouts have thirteen whole digits; from fifteen a value
// would overflow money once summed, so it is refused naming its element.
TEST(LeituraDecimal, AFigureOfFifteenWholeDigitsIsRefusedNamingItsElement) {
  namespace lt = orvane::dfe::leitura;
  // Fourteen whole digits are still accepted, with their cents. The smallest refused value, 1
  // followed by fourteen zeros, is the next whole number up.
  EXPECT_DOUBLE_EQ(lt::Decimal("99999999999999.99", "vServ"), 99999999999999.99);
  // The sign is kept, and the Brazilian separators are understood here as they are in the notes.
  EXPECT_DOUBLE_EQ(lt::Decimal("-1.234,56", "vServ"), -1234.56);
  for (const char* ruim : {"100000000000000", "900000000000000,00", "-100000000000000", "1e300"}) {
    try {
      // The limit holds for a negative amount, for a decimal comma and for exponent notation as
      // well. The element's name is passed in just for the message, since the function sees
      // nothing but the text.
      lt::Decimal(ruim, "vServ");
      ADD_FAILURE() << ruim;
    } catch (const orvane::dfe::EZAZiException& e) {
      EXPECT_NE(std::string(e.what()).find("vServ"), std::string::npos) << e.what();
    }
  }
}
