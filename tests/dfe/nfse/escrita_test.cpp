// The writer base and the ABRASF 2.0x RPS writer: the RPS of one filled note byte for
// byte in 2.02, 2.03 and 2.04, validated by a schema written from the layout's element
// table; the figures every layout shares (item code, rate, identifiers, consolidated
// description) and the rules of the taker's groups.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include <nlohmann/json.hpp>

#include "dfe/nfse/abrasf/reader_v1.h"
#include "dfe/nfse/abrasf/reader_v2.h"
#include "dfe/nfse/abrasf/writer_v1.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/provider/provider.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/nfse/familia_teste.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe::nfse;
namespace tn = orvane::testnfse;
namespace pd = orvane::platform::dfe;
using orvane::core::DateTime;

namespace {

// This text is both the target namespace of the schema built below and the xmlns the provider puts
// on the root. The expected documents spell it out in full, so a change here has to be made in
// those literals too, or the comparisons and the schema checks fail.
const char* const kNs = "http://www.abrasf.org.br/nfse.xsd";

// Owns the environment through a unique_ptr, so it can be moved but not copied. The provider is
// looked up through amb on each call of p(), so an Escrita has to stay alive while writers or
// readers made with p() are in use.
struct Escrita {
  std::unique_ptr<tn::Ambiente> amb;
  IZAZiNFSeXProvider& p() { return *amb->comp->Provider(); }
};

// The tests built on this write and read documents and call no service, so the URL only fills the
// configuration. The namespace is set before a writer exists, because the root of the expected XML
// starts with it. Both layouts share this setting.
Escrita ambienteEscrita(const std::string& nome) {
  Escrita e{tn::novoAmbiente(nome, "https://127.0.0.1:1/nfse")};
  e.p().ConfigMsgDados().XmlRps.xmlns = kNs;
  return e;
}

// One filled note of a company in São Paulo for a taker in the same city.
void preencher(TNFSe& n) {
  // The leading zeros matter: the number goes out as 00123 and joins the series in the identifier,
  // which gives Rps_00123A. Dropping them would change each expected document that starts from
  // this note.
  n.IdentificacaoRps.Numero = "00123";
  n.IdentificacaoRps.Serie = "A";
  // The time of day is there for the 1.00 layout, which writes 2024-03-15T10:30:00. The 2.0x
  // layouts write the date alone from the same field.
  n.DataEmissao = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.IncentivadorCultural = TnfseSimNao::snNao;
  TDadosServico& s = n.Servico;
  s.Valores.ValorServicos = 1000;
  s.Valores.ValorIss = 50;
  // A rate given as a fraction. By default 0.05 comes out as 5.0000, the same scale a note would
  // use when it gives 5 directly.
  s.Valores.Aliquota = 0.05;
  s.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  // Left without its zero and its point so that the item formatting has work to do: 107 is written
  // as 01.07. The CNAE, the CNPJ and the postal code of this note carry punctuation for the same
  // reason, and it has to be gone in the XML.
  s.ItemListaServico = "107";
  s.CodigoCnae = "6201-5/01";
  s.Discriminacao = "Desenvolvimento de sistemas";
  s.CodigoMunicipio = "3550308";
  s.MunicipioIncidencia = 3550308;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  // The ampersand makes the expected XML show escaping: it has to appear as &amp; in the document
  // and come back as a plain character when a reader takes the document in.
  t.RazaoSocial = "Cliente & Filhos Ltda";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "3550308";
  t.Endereco.UF = "SP";
  t.Endereco.CEP = "01001-000";
  // Set on purpose although the national address in the expected XML has no CodigoPais: with the
  // default switches the country is left out for an ordinary municipality.
  t.Endereco.CodigoPais = 1058;
  t.Contato.Email = "compras@cliente.com.br";
}

// Returns the concrete writer rather than the base, so that a test can still turn its switches
// before GerarXml. The version has to be set before writing, since it decides which groups appear.
// The writer works on the caller's note itself, not on a copy: after GerarXml the tests read the
// identifier from n, so n must outlive the writer.
std::unique_ptr<TNFSeW_ABRASFv2> escritor(Escrita& e, TNFSe& n, TVersaoNFSe v) {
  auto w = TNFSeWClass::Criar<TNFSeW_ABRASFv2>(e.p(), n);
  w->VersaoNFSe = v;
  return w;
}

// Puts a line break after each alert, the last one included. No alerts therefore give an empty
// text, and an expected single alert has to be compared with a line break added to it.
std::string alertas(const TNFSeWClass& w) {
  std::string s;
  for (const std::string& a : w.ListaDeAlertas()) s += a + "\n";
  return s;
}

// The RPS of the ABRASF 2.0x layouts, written from the writer's element table: the
// elements these tests write, in the table's order, each with its type and lengths.
std::filesystem::path schemaV2() {
  // The lambda runs once per process, at the first call, and later calls get the same path back.
  // The file is thus written a single time however many tests ask for it.
  static const std::filesystem::path p = [] {
    auto pasta = orvane::testdfe::scratchFolder("nfse-schema-abrasf2");
    std::ofstream o(pasta / "rps_v2.xsd");
    // Builds a text type limited by length. s(14, 14) accepts exactly fourteen characters, and a
    // minimum of 1 refuses an empty element, so a required text written as an empty tag does not
    // pass.
    auto s = [](int min, int max) {
      return "<xs:simpleType><xs:restriction base=\"xs:string\"><xs:minLength value=\"" + std::to_string(min) +
             "\"/><xs:maxLength value=\"" + std::to_string(max) + "\"/></xs:restriction></xs:simpleType>";
    };
    // Elements are optional unless the last argument says false, which leaves out minOccurs and so
    // makes the element required by the schema's default of one.
    auto el = [&](const char* nome, int min, int max, bool opcional = true) {
      return std::string("<xs:element name=\"") + nome + "\"" + (opcional ? " minOccurs=\"0\"" : "") + ">" +
             s(min, max) + "</xs:element>";
    };
    // Money elements share the named type tsValor, declared once in the schema below: 1000.00 fits
    // its two decimal places, while a value with three significant places would be refused.
    auto valor = [](const char* nome, bool opcional = true) {
      return std::string("<xs:element name=\"") + nome + "\" type=\"tsValor\"" + (opcional ? " minOccurs=\"0\"" : "") +
             "/>";
    };
    // The choice allows one document, either a Cpf of 11 characters or a Cnpj of 14, and not both.
    // The provider and the intermediary use this required form; the taker has its own copy with
    // minOccurs 0, because a taker may come without a document.
    const std::string cpfCnpj =
        "<xs:element name=\"CpfCnpj\"><xs:complexType><xs:choice><xs:element name=\"Cpf\">" + s(11, 11) +
        "</xs:element><xs:element name=\"Cnpj\">" + s(14, 14) + "</xs:element></xs:choice></xs:complexType></xs:element>";
    // The groups are sequences, so an element in the wrong place is refused just as a missing
    // required one is. Endereco and EnderecoExterior stand in one choice and exclude each other.
    // The Id attributes are of type xs:ID, which must be unique in the document and may not begin
    // with a digit, so the identifiers need a prefix such as Dec_.
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\""
      << kNs << "\" xmlns=\"" << kNs
      << "\" elementFormDefault=\"qualified\">\n"
         "<xs:simpleType name=\"tsValor\"><xs:restriction base=\"xs:decimal\"><xs:totalDigits value=\"15\"/>"
         "<xs:fractionDigits value=\"2\"/></xs:restriction></xs:simpleType>\n"
         "<xs:simpleType name=\"tsAliquota\"><xs:restriction base=\"xs:decimal\"><xs:totalDigits value=\"6\"/>"
         "<xs:fractionDigits value=\"4\"/></xs:restriction></xs:simpleType>\n"
         "<xs:element name=\"Rps\"><xs:complexType><xs:sequence>\n"
         "<xs:element name=\"InfDeclaracaoPrestacaoServico\"><xs:complexType><xs:sequence>\n"
         "<xs:element name=\"Rps\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
         "<xs:element name=\"IdentificacaoRps\"><xs:complexType><xs:sequence>"
      << el("Numero", 1, 15, false) << el("Serie", 1, 5) << el("Tipo", 1, 1)
      << "</xs:sequence></xs:complexType></xs:element>"
         "<xs:element name=\"DataEmissao\" type=\"xs:date\"/>"
      << el("Status", 1, 1, false)
      << "</xs:sequence><xs:attribute name=\"Id\" type=\"xs:ID\"/></xs:complexType></xs:element>\n"
         "<xs:element name=\"Competencia\" type=\"xs:date\"/>\n"
         "<xs:element name=\"Servico\"><xs:complexType><xs:sequence>"
         "<xs:element name=\"Valores\"><xs:complexType><xs:sequence>"
      << valor("ValorServicos", false) << valor("ValorDeducoes") << valor("ValorPis") << valor("ValorCofins")
      << valor("ValorInss") << valor("ValorIr") << valor("ValorCsll") << valor("OutrasRetencoes") << valor("ValorIss")
      << "<xs:element name=\"Aliquota\" type=\"tsAliquota\" minOccurs=\"0\"/>" << valor("DescontoIncondicionado")
      << valor("DescontoCondicionado") << "</xs:sequence></xs:complexType></xs:element>" << el("IssRetido", 1, 1, false)
      << el("ResponsavelRetencao", 1, 1) << el("ItemListaServico", 1, 5) << el("CodigoCnae", 1, 7)
      << el("CodigoTributacaoMunicipio", 1, 20) << el("CodigoNbs", 1, 9) << el("Discriminacao", 1, 2000, false)
      << el("CodigoMunicipio", 1, 7, false)
      << "<xs:element name=\"CodigoPais\" type=\"xs:string\" minOccurs=\"0\"/>"
         "<xs:element name=\"ExigibilidadeISS\" type=\"xs:byte\"/>"
         "<xs:element name=\"MunicipioIncidencia\" type=\"xs:int\" minOccurs=\"0\"/>"
      << el("NumeroProcesso", 1, 30) << "</xs:sequence></xs:complexType></xs:element>\n"
      << "<xs:element name=\"Prestador\"><xs:complexType><xs:sequence>" << cpfCnpj << el("InscricaoMunicipal", 1, 15)
      << "</xs:sequence></xs:complexType></xs:element>\n"
         "<xs:element name=\"Tomador\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
         "<xs:element name=\"IdentificacaoTomador\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
      << "<xs:element name=\"CpfCnpj\" minOccurs=\"0\"><xs:complexType><xs:choice><xs:element name=\"Cpf\">" << s(11, 11)
      << "</xs:element><xs:element name=\"Cnpj\">" << s(14, 14)
      << "</xs:element></xs:choice></xs:complexType></xs:element>" << el("InscricaoMunicipal", 1, 15)
      << "</xs:sequence></xs:complexType></xs:element>" << el("NifTomador", 1, 40) << el("RazaoSocial", 1, 115)
      << "<xs:choice minOccurs=\"0\"><xs:element name=\"Endereco\"><xs:complexType><xs:sequence>"
      << el("Endereco", 1, 125) << el("Numero", 1, 10) << el("Complemento", 1, 60) << el("Bairro", 1, 60)
      << el("CodigoMunicipio", 7, 7) << el("Uf", 2, 2)
      << "<xs:element name=\"CodigoPais\" type=\"xs:string\" minOccurs=\"0\"/>" << el("Cep", 8, 8)
      << "</xs:sequence></xs:complexType></xs:element>"
         "<xs:element name=\"EnderecoExterior\"><xs:complexType><xs:sequence>"
         "<xs:element name=\"CodigoPais\" type=\"xs:string\"/>"
      << el("EnderecoCompletoExterior", 1, 255) << "</xs:sequence></xs:complexType></xs:element></xs:choice>"
      << "<xs:element name=\"Contato\" minOccurs=\"0\"><xs:complexType><xs:sequence>" << el("Telefone", 1, 11)
      << el("Email", 1, 80) << "</xs:sequence></xs:complexType></xs:element>"
      << "</xs:sequence></xs:complexType></xs:element>\n"
         "<xs:element name=\"Intermediario\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
         "<xs:element name=\"IdentificacaoIntermediario\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
      << cpfCnpj << el("InscricaoMunicipal", 1, 15) << "</xs:sequence></xs:complexType></xs:element>"
      << el("RazaoSocial", 1, 115) << el("CodigoMunicipio", 0, 7)
      << "</xs:sequence></xs:complexType></xs:element>\n"
      << el("RegimeEspecialTributacao", 1, 2) << el("OptanteSimplesNacional", 1, 1, false)
      << el("IncentivoFiscal", 1, 1, false)
      << "\n</xs:sequence><xs:attribute name=\"Id\" type=\"xs:ID\"/></xs:complexType></xs:element>\n"
         "</xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n";
    // The stream is closed when the lambda ends, so its buffer is on disk before a caller gets the
    // path and loads the schema from it.
    return pasta / "rps_v2.xsd";
  }();
  return p;
}

}  // namespace

// The expected text is put together from shared pieces so that a case shows just what its version
// changes. The same output is then compared as text, checked for alerts and validated, which ties
// the literal strings to the schema's element table.
TEST(NfseEscritaAbrasf2, FilledNoteByteForByteInEachVersion) {
  // Stops right after IdentificacaoTomador because NifTomador, when written, belongs before
  // RazaoSocial. The amounts that are zero in the note, such as the deductions, have no element
  // here, and stNormal shows as IssRetido 2 with ResponsavelRetencao 1.
  const std::string inicio =
      "<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><InfDeclaracaoPrestacaoServico Id=\"Dec_00123A\">"
      "<Rps><IdentificacaoRps><Numero>00123</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
      "<DataEmissao>2024-03-15</DataEmissao><Status>1</Status></Rps><Competencia>2024-03-01</Competencia>"
      "<Servico><Valores><ValorServicos>1000.00</ValorServicos><ValorIss>50.00</ValorIss>"
      "<Aliquota>5.0000</Aliquota></Valores><IssRetido>2</IssRetido><ResponsavelRetencao>1</ResponsavelRetencao>"
      "<ItemListaServico>01.07</ItemListaServico><CodigoCnae>6201501</CodigoCnae>"
      "<Discriminacao>Desenvolvimento de sistemas</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio>"
      "<ExigibilidadeISS>1</ExigibilidadeISS><MunicipioIncidencia>3550308</MunicipioIncidencia></Servico>"
      "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
      "</Prestador><Tomador><IdentificacaoTomador><CpfCnpj><Cnpj>11444777000161</Cnpj></CpfCnpj>"
      "</IdentificacaoTomador>";
  const std::string nacional =
      "<RazaoSocial>Cliente &amp; Filhos Ltda</RazaoSocial><Endereco><Endereco>Rua A</Endereco>"
      "<Numero>10</Numero><Bairro>Centro</Bairro><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf>"
      "<Cep>01001000</Cep></Endereco><Contato><Email>compras@cliente.com.br</Email></Contato></Tomador>";
  const std::string fim =
      "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
      "</InfDeclaracaoPrestacaoServico></Rps>";
  const std::string intermediario202 =
      "<Intermediario><IdentificacaoIntermediario><CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj>"
      "</IdentificacaoIntermediario><RazaoSocial>Corretor</RazaoSocial></Intermediario>";
  // From 2.03 on the intermediary's municipality is written (before, never).
  const std::string intermediario203 =
      "<Intermediario><IdentificacaoIntermediario><CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj>"
      "</IdentificacaoIntermediario><RazaoSocial>Corretor</RazaoSocial><CodigoMunicipio>3550308</CodigoMunicipio>"
      "</Intermediario>";
  // The adjustment receives the note and the writer, because some cases change data and others
  // change switches. The expected document is a std::string since it is joined at run time from
  // the pieces above.
  struct Caso {
    const char* nome;
    TVersaoNFSe versao;
    std::function<void(TNFSe&, TNFSeW_ABRASFv2&)> ajustar;
    std::string esperado;
  };
  const Caso casos[] = {
      {"2.02", TVersaoNFSe::ve202, [](TNFSe&, TNFSeW_ABRASFv2&) {}, inicio + nacional + fim},
      {"2.02 intermediario", TVersaoNFSe::ve202,
       [](TNFSe& n, TNFSeW_ABRASFv2&) {
         // The punctuation is dropped and the count of digits chooses the element: 529.982.247-25
         // leaves eleven digits and goes into Cpf, whereas the fourteen digits of the taker go
         // into Cnpj.
         n.Intermediario.Identificacao.CpfCnpj = "529.982.247-25";
         n.Intermediario.RazaoSocial = "Corretor";
         // Filled in the 2.02 case as well, so the missing element in its expected text comes from
         // the version's rule and not from an empty field.
         n.Intermediario.CodigoMunicipio = "3550308";
       },
       inicio + nacional + intermediario202 + fim},
      {"2.03 intermediario", TVersaoNFSe::ve203,
       [](TNFSe& n, TNFSeW_ABRASFv2&) {
         n.Intermediario.Identificacao.CpfCnpj = "529.982.247-25";
         n.Intermediario.RazaoSocial = "Corretor";
         n.Intermediario.CodigoMunicipio = "3550308";
       },
       inicio + nacional + intermediario203 + fim},
      // A foreign taker in 2.04 (switches of a family: the CNAE not written, the
      // rate with two places).
      {"2.04 exterior", TVersaoNFSe::ve204,
       [](TNFSe& n, TNFSeW_ABRASFv2& w) {
         // Clears the national address first. Otherwise the number, district and municipality of
         // the filled note would remain beside the foreign address, and the case would no longer
         // describe a taker who has just a free address line, a country and UF EX.
         n.Tomador.Endereco = {};
         n.Tomador.Endereco.Endereco = "5th Avenue 100, New York";
         n.Tomador.Endereco.CodigoPais = 2496;
         n.Tomador.Endereco.UF = "EX";
         n.Tomador.IdentificacaoTomador.Nif = "98-7654321";
         // An occurrence of -1 keeps an element out even though the note holds a value for it. The
         // CNAE is still filled here, so its absence is due to this switch.
         w.NrOcorrCodigoCNAE = -1;
         w.FormatoAliq = orvane::dfe::TZAZiTipoCampo::tcDe2;
       },
       [&] {
         // Derives the expected start from the common one. The CNAE element is 32 characters long
         // (12 for the opening tag, 7 digits, 13 for the closing tag), and the six characters of
         // 5.0000 become 5.00. If the CNAE in the filled note changes length, the 32 has to change
         // with it.
         std::string e = inicio;
         e.replace(e.find("<CodigoCnae>6201501</CodigoCnae>"), 32, "");
         e.replace(e.find("5.0000"), 6, "5.00");
         return e +
                "<NifTomador>98-7654321</NifTomador><RazaoSocial>Cliente &amp; Filhos Ltda</RazaoSocial>"
                "<EnderecoExterior><CodigoPais>2496</CodigoPais><EnderecoCompletoExterior>5th Avenue 100, New York"
                "</EnderecoCompletoExterior></EnderecoExterior><Contato><Email>compras@cliente.com.br</Email>"
                "</Contato></Tomador>" +
                fim;
       }()},
  };
  Escrita e = ambienteEscrita("escrita-abrasf2");
  auto schema = pd::XmlSchema::load(schemaV2());
  // The schema holds the table: a declaration without its service is refused.
  EXPECT_FALSE(schema
                   ->validate("<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><InfDeclaracaoPrestacaoServico>"
                              "<Competencia>2024-03-01</Competencia></InfDeclaracaoPrestacaoServico></Rps>")
                   .valid);
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TNFSe n;
    preencher(n);
    // The writer is made before the adjustment, which still takes effect because GerarXml reads
    // the note at the moment it is called.
    auto w = escritor(e, n, k.versao);
    k.ajustar(n, *w);
    ASSERT_TRUE(w->GerarXml());
    EXPECT_EQ(w->Xml(), k.esperado);
    EXPECT_EQ(alertas(*w), "");
    pd::SchemaCheck c = schema->validate(w->Xml());
    EXPECT_TRUE(c.valid) << c.message;
    // The document took the RPS identifier and the emission date.
    EXPECT_EQ(n.InfID.ID, "Rps_00123A");
    EXPECT_EQ(n.DataEmissaoRps, n.DataEmissao);
  }
}

// Works on fragments instead of whole documents: a position other than npos means the fragment was
// written, npos means it was not. Fragments that include neighbouring tags also fix the order of
// the elements.
TEST(NfseEscritaAbrasf2, TakerGroupsAndVersions) {
  Escrita e = ambienteEscrita("escrita-tomador");
  // Builds a new note and a new writer for each call, so one adjustment cannot affect the next.
  // The adjustment runs before the writer exists and sees the note alone, so these cases test data
  // and version, not switches.
  auto texto = [&](TVersaoNFSe v, const std::function<void(TNFSe&)>& ajustar) {
    TNFSe n;
    preencher(n);
    ajustar(n);
    auto w = escritor(e, n, v);
    w->GerarXml();
    return w->Xml();
  };
  // Changes the country, the UF and the foreign identifier but keeps the street of the filled
  // note. The 2.02 check relies on that: it looks for Rua A inside the national address of the
  // same foreign taker.
  auto estrangeiro = [](TNFSe& n) {
    n.Tomador.Endereco.CodigoPais = 1660;
    n.Tomador.Endereco.UF = "EX";
    n.Tomador.IdentificacaoTomador.Nif = "N-1";
  };
  // A foreign taker: EnderecoExterior in 2.04, the national Endereco in 2.02.
  EXPECT_NE(texto(TVersaoNFSe::ve204, estrangeiro).find("<EnderecoExterior><CodigoPais>1660</CodigoPais>"),
            std::string::npos);
  EXPECT_EQ(texto(TVersaoNFSe::ve202, estrangeiro).find("EnderecoExterior"), std::string::npos);
  EXPECT_NE(texto(TVersaoNFSe::ve202, estrangeiro).find("<Endereco><Endereco>Rua A</Endereco>"), std::string::npos);
  // NifTomador: only from 2.03, only for a taker of UF "EX".
  EXPECT_NE(texto(TVersaoNFSe::ve203, estrangeiro).find("<NifTomador>N-1</NifTomador>"), std::string::npos);
  EXPECT_EQ(texto(TVersaoNFSe::ve202, estrangeiro).find("NifTomador"), std::string::npos);
  // The identifier is set but the UF is still SP, which shows that 2.03 looks at the UF and not
  // just at whether the field holds a value.
  EXPECT_EQ(texto(TVersaoNFSe::ve203, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.Nif = "N-1"; }).find("NifTomador"),
            std::string::npos);
  // Municipality 9999999: the country goes into the address although its rule is 0.
  EXPECT_NE(texto(TVersaoNFSe::ve202,
                  [](TNFSe& n) {
                    n.Tomador.Endereco.CodigoMunicipio = "9999999";
                    // Differs from the 1058 of the filled note, so the match proves that the
                    // country written is the one given here.
                    n.Tomador.Endereco.CodigoPais = 1660;
                  })
                .find("<Uf>SP</Uf><CodigoPais>1660</CodigoPais>"),
            std::string::npos);
  // A taker with only an e-mail; a taker with nothing of its own writes no group.
  const std::string soEmail = texto(TVersaoNFSe::ve202, [](TNFSe& n) {
    // Copied first, because resetting the whole taker on the next line also clears the contact it
    // lives in.
    const std::string email = n.Tomador.Contato.Email;
    n.Tomador = {};
    n.Tomador.Contato.Email = email;
  });
  EXPECT_NE(soEmail.find("<Tomador><Contato><Email>compras@cliente.com.br</Email></Contato></Tomador>"),
            std::string::npos);
  // A municipal registration and a district are not enough to make a taker. The search is for the
  // bare word Tomador, so it also rules out the nested groups and NifTomador, whose names contain
  // it.
  EXPECT_EQ(texto(TVersaoNFSe::ve204,
                  [](TNFSe& n) {
                    n.Tomador = {};
                    n.Tomador.IdentificacaoTomador.InscricaoMunicipal = "999";
                    n.Tomador.Endereco.Bairro = "Centro";
                  })
                .find("Tomador"),
            std::string::npos);
  // Civil construction: the work code, else the ART.
  EXPECT_NE(texto(TVersaoNFSe::ve202, [](TNFSe& n) { n.ConstrucaoCivil.Art = "ART-9"; })
                .find("<ConstrucaoCivil><Art>ART-9</Art></ConstrucaoCivil>"),
            std::string::npos);
  EXPECT_NE(texto(TVersaoNFSe::ve202, [](TNFSe& n) { n.ConstrucaoCivil.CodigoObra = "OB-1"; })
                .find("<ConstrucaoCivil><CodigoObra>OB-1</CodigoObra></ConstrucaoCivil>"),
            std::string::npos);
}

TEST(NfseEscrita, SharedFigures) {
  using F = TFormatoItemListaServico;
  // The digits are padded to an even count and split in pairs: 107 becomes 0107 and then 01.07,
  // and 140102 gives 14.01.02. The forms without a left zero drop it again, giving 1.07 or 107. An
  // empty code turns into 00.00, and filsNaoSeAplica returns the text as it came.
  struct Item {
    const char* codigo;
    F formato;
    const char* texto;
  } itens[] = {
      {"107", F::filsComFormatacao, "01.07"},
      {"107", F::filsSemFormatacao, "0107"},
      {"107", F::filsComFormatacaoSemZeroEsquerda, "1.07"},
      {"107", F::filsSemFormatacaoSemZeroEsquerda, "107"},
      {"1401", F::filsComFormatacao, "14.01"},
      {"1401", F::filsSemFormatacaoSemZeroEsquerda, "1401"},
      {"140102", F::filsComFormatacao, "14.01.02"},
      {"14.01", F::filsNaoSeAplica, "14.01"},
      {"", F::filsComFormatacao, "00.00"},
      {"0014.01.02", F::filsComFormatacao, "14.01.02"},
      {"00000", F::filsSemFormatacao, "000000"},
      // Far more digits than a number holds: kept, never wrapped.
      {"123456789012345678901234", F::filsSemFormatacao, "123456789012345678901234"},
  };
  for (const Item& i : itens) EXPECT_EQ(TNFSeWClass::FormatarItemServico(i.codigo, i.formato), i.texto) << i.codigo;

  // The rate as the city's Params ask, and what the writer writes of values and texts.
  struct Caso {
    // Params is the text a city's configuration would hold: names ended by a colon and separated
    // by a bar. An empty presente or ausente skips that check, but an empty alerta is a demand in
    // itself: the writer must raise no alert.
    const char* params;
    std::function<void(TNFSe&)> ajustar;
    std::string presente, ausente, alerta;
  };
  // The rate cases pin one scale for both ways of giving a rate. With Dividir100 the fraction 0.05
  // stays 0.0500 and the percentage 3 becomes 0.0300; without it 0.05 goes out as 5.0000. A rate
  // of 10 raises a length alert and is written all the same, so an alert does not suppress the
  // element.
  const Caso casos[] = {
      {"", [](TNFSe&) {}, "<Aliquota>5.0000</Aliquota>", "", ""},
      {"Aliquota2Casas:", [](TNFSe&) {}, "<Aliquota>5.00</Aliquota>", "", ""},
      {"Dividir100:", [](TNFSe&) {}, "<Aliquota>0.0500</Aliquota>", "", ""},
      {"Dividir100:", [](TNFSe& n) { n.Servico.Valores.Aliquota = 3; }, "<Aliquota>0.0300</Aliquota>", "", ""},
      {"", [](TNFSe& n) { n.Servico.Valores.Aliquota = 10; }, "<Aliquota>10.0000</Aliquota>", "",
       "TAG: ID:#25/Aliquota(Alíquota) - Tamanho maior que o máximo permitido [10]."},
      {"Aliquota2Casas:|NaoFormatarItemServico:|FormatarItemServicoNaoSeAplica:",
       [](TNFSe& n) { n.Servico.ItemListaServico = "7"; }, "<ItemListaServico>7</ItemListaServico>", "", ""},
      {"",
       [](TNFSe& n) {
         // Both amounts are zero, yet they end differently: the service value is required and goes
         // out as 0.00, while the tax is optional and disappears.
         n.Servico.Valores.ValorServicos = 0;
         n.Servico.Valores.ValorIss = 0;
       },
       "<ValorServicos>0.00</ValorServicos>", "ValorIss", ""},
      {"", [](TNFSe& n) { n.Servico.Discriminacao.clear(); }, "<Discriminacao/>", "",
       "TAG: ID:#32/Discriminacao(Discriminação do Serviço) - Nenhum valor informado."},
      // The tax burden goes with a point, whatever the system's separator.
      {"", [](TNFSe& n) { n.PercentualCargaTributaria = 12.5; }, "", "", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.params);
    // A new environment for each case, since Params are stored in the provider's configuration and
    // would otherwise carry over to the next case.
    Escrita e = ambienteEscrita("escrita-figuras");
    e.p().ConfigGeral().Params.SetAsString(k.params);
    TNFSe n;
    preencher(n);
    k.ajustar(n);
    auto w = escritor(e, n, TVersaoNFSe::ve202);
    // The default switch leaves this element out, so the case has to set its occurrence to 0,
    // which writes it when it holds a value. The check of the result stands apart below, because
    // this case has no presente.
    if (n.PercentualCargaTributaria != 0) w->NrOcorrPercCargaTrib = 0;
    w->GerarXml();
    const std::string x = w->Xml();
    if (!k.presente.empty()) {
      EXPECT_NE(x.find(k.presente), std::string::npos) << x;
    }
    if (!k.ausente.empty()) {
      EXPECT_EQ(x.find(k.ausente), std::string::npos) << x;
    }
    if (n.PercentualCargaTributaria != 0) {
      EXPECT_NE(x.find("<PercentualCargaTributaria>12.5</PercentualCargaTributaria>"), std::string::npos) << x;
    }
    EXPECT_EQ(alertas(*w), k.alerta.empty() ? "" : k.alerta + "\n");
  }
}

TEST(NfseEscrita, IdentifiersAndConsolidatedDescription) {
  Escrita e = ambienteEscrita("escrita-ids");
  TNFSe n;
  // Letters and the dash are dropped while the zeros stay: AB-000123 becomes 000123, both in the
  // identifier and in the file name.
  n.IdentificacaoRps.Numero = "AB-000123";
  n.IdentificacaoRps.Serie = "A";
  auto w = escritor(e, n, TVersaoNFSe::ve202);
  w->GerarXml();
  EXPECT_EQ(n.InfID.ID, "Rps_000123A");
  EXPECT_EQ(w->ObterNomeArquivo(), "000123.xml");
  // Without an RPS number no Rps group is written and the declaration's Id stays.
  TNFSe sem;
  auto w2 = escritor(e, sem, TVersaoNFSe::ve202);
  w2->GerarXml();
  EXPECT_EQ(sem.InfID.ID, "Dec_");
  // Looks for an Rps tag directly followed by another tag. The root does not match because its tag
  // carries the xmlns, so a hit could come from the inner group alone.
  EXPECT_EQ(w2->Xml().find("<Rps><"), std::string::npos);

  // Adds two items worth 100 and 50.5 at 5 percent. Their sum is 150.5 and the tax 5 + 2.525 =
  // 7.525, the totals the consolidation below has to reach. The quotes and the accent in the
  // second description test escaping.
  auto itens = [](TNFSe& d) {
    for (const auto& [descricao, total] : {std::pair{"A", 100.0}, std::pair{"B \"ótimo\"", 50.5}}) {
      TItemServicoCollectionItem& i = d.Servico.ItemServico.New();
      i.Descricao = descricao;
      i.ItemListaServico = "01.07";
      i.Quantidade = 1;
      i.ValorUnitario = total;
      i.ValorTotal = total;
      i.BaseCalculo = total;
      i.Aliquota = 5;
      i.ValorISS = total * 0.05;
    }
  };
  e.p().ConfigGeral().QuebradeLinha = "|";
  {
    // The service value starts at zero, so GerarXml fills it from the items before it writes. The
    // line break marker goes in front of each description, the first included, hence the text
    // begins with a bar. The results are read from the note, which the writer changes.
    TNFSe d;
    itens(d);
    auto c = escritor(e, d, TVersaoNFSe::ve202);
    c->FormatoDiscriminacao = TFormatoDiscriminacao::fdConsolidado;
    c->GerarXml();
    EXPECT_EQ(d.Servico.Discriminacao, "|A|B \"ótimo\"");
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 150.5);
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIss, 7.525);
  }
  {
    // A total already set stays; a JSON description escapes its texts.
    TNFSe d;
    itens(d);
    // The items add up to 150.5, but a total that is not zero is taken as given by the caller and
    // is not replaced.
    d.Servico.Valores.ValorServicos = 999;
    auto c = escritor(e, d, TVersaoNFSe::ve202);
    c->FormatoDiscriminacao = TFormatoDiscriminacao::fdJson;
    // Called directly instead of through GerarXml: the consolidation writes into the note, so no
    // document is needed to see its effect.
    c->ConsolidarServicos();
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 999);
    // Parsing throws on malformed text, so an unescaped quote in the second description would
    // already fail here.
    const nlohmann::json j = nlohmann::json::parse(d.Servico.Discriminacao);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[1]["Descricao"], "B \"ótimo\"");
    EXPECT_EQ(j[0]["ValorServico"], 100);
    // Compares the raw text from its start because the parsed object sorts its keys and could not
    // show their order. The order of the fields in the text is part of what is checked.
    EXPECT_EQ(d.Servico.Discriminacao.rfind("[{\"Descricao\":\"A\",\"ItemServico\":\"01.07\",\"Quantidade\":1,", 0),
              0u);
  }
  {
    TNFSe d;
    itens(d);
    auto c = escritor(e, d, TVersaoNFSe::ve202);
    c->FormatoDiscriminacao = TFormatoDiscriminacao::fdTabulado;
    c->ConsolidarServicos();
    // Sixty characters end in the middle of ValorUnitario, before its value, so the check covers
    // the brackets and the order of the first fields but not how the amount is formatted.
    EXPECT_EQ(d.Servico.Discriminacao.substr(0, 60),
              "{[[Descricao=A][ItemServico=01.07][Quantidade=1][ValorUnitar");
  }
  // A line break that is markup reaches the text as the marker itself, once escaped: the
  // service reads a line break, not the marker's letters.
  e.p().ConfigGeral().QuebradeLinha = "&#xd;";
  {
    TNFSe d;
    d.IdentificacaoRps.Numero = "5";
    // The semicolon stands for a line break and is replaced by the configured marker. The
    // ampersand of the marker must stay as it is, while the one in the user's text is escaped.
    // Escaping both alike would make a reader see the letters of the marker.
    d.Servico.Discriminacao = "Linha um;Linha dois & tres";
    auto c = escritor(e, d, TVersaoNFSe::ve202);
    c->GerarXml();
    const std::string x = c->Xml();
    EXPECT_NE(x.find("<Discriminacao>Linha um&#xd;Linha dois &amp; tres</Discriminacao>"), std::string::npos) << x;
    // Reads the document back to show the effect: the character reference arrives as a real
    // carriage return. A raw one would have been normalized to a line feed by the parser.
    const pd::XmlDocument lido = pd::XmlDocument::parseUntrusted(x);
    EXPECT_EQ(lido.root().find("Discriminacao").text(), "Linha um\rLinha dois & tres");
  }
  // The base writes no layout.
  TNFSe d;
  TNFSeWClass base(e.p(), d);
  EXPECT_THROW(base.GerarXml(), EZAZiNFSeException);
}

// Starts from the same filled note as the 2.0x tests, so the expected text shows where the layouts
// part: the Id sits on InfRps with the prefix Rps_, the emission date has its time, IssRetido lies
// inside Valores and the provider's Cnpj has no CpfCnpj around it.
TEST(NfseEscritaAbrasf1, FilledNoteAndTheLayoutsRules) {
  Escrita e = ambienteEscrita("escrita-abrasf1");
  const std::string esperado =
      "<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><InfRps Id=\"Rps_00123A\"><IdentificacaoRps>"
      "<Numero>00123</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
      "<DataEmissao>2024-03-15T10:30:00</DataEmissao><NaturezaOperacao>1</NaturezaOperacao>"
      "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivadorCultural>2</IncentivadorCultural>"
      "<Status>1</Status><Servico><Valores><ValorServicos>1000.00</ValorServicos><IssRetido>2</IssRetido>"
      "<ValorIss>50.00</ValorIss><Aliquota>5.0000</Aliquota></Valores><ItemListaServico>01.07</ItemListaServico>"
      "<CodigoCnae>6201501</CodigoCnae><Discriminacao>Desenvolvimento de sistemas</Discriminacao>"
      "<CodigoMunicipio>3550308</CodigoMunicipio></Servico><Prestador><Cnpj>11222333000181</Cnpj>"
      "<InscricaoMunicipal>12345</InscricaoMunicipal></Prestador><Tomador><IdentificacaoTomador><CpfCnpj>"
      "<Cnpj>11444777000161</Cnpj></CpfCnpj></IdentificacaoTomador><RazaoSocial>Cliente &amp; Filhos Ltda"
      "</RazaoSocial><Endereco><Endereco>Rua A</Endereco><Numero>10</Numero><Bairro>Centro</Bairro>"
      "<CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf><Cep>01001000</Cep></Endereco><Contato>"
      "<Email>compras@cliente.com.br</Email></Contato></Tomador></InfRps></Rps>";
  // Returns the XML and, when avisos is not null, the alerts too. The note and the writer end with
  // the call, so whatever a case wants to check has to leave through these two texts.
  auto gerar = [&](const std::function<void(TNFSe&, TNFSeW_ABRASFv1&)>& ajustar, std::string* avisos = nullptr) {
    TNFSe n;
    preencher(n);
    auto w = TNFSeWClass::Criar<TNFSeW_ABRASFv1>(e.p(), n);
    ajustar(n, *w);
    w->GerarXml();
    if (avisos) *avisos = alertas(*w);
    return w->Xml();
  };
  std::string avisos;
  // The other information is filled but the result must equal the plain document, which shows that
  // the default switches leave that field out without raising an alert.
  EXPECT_EQ(gerar([](TNFSe& n, TNFSeW_ABRASFv1&) { n.OutrasInformacoes = "nunca vai"; }, &avisos), esperado);
  EXPECT_EQ(avisos, "");
  // Its schema, from the layout's element table, takes it.
  {
    auto pasta = orvane::testdfe::scratchFolder("nfse-schema-abrasf1");
    std::ofstream o(pasta / "rps_v1.xsd");
    // These helpers set presence and order but no lengths. A plain string type accepts an empty
    // element, so this schema is looser on texts than the 2.0x one; decimals still have to be
    // numbers.
    auto opt = [](const char* n) { return std::string("<xs:element name=\"") + n + "\" type=\"xs:string\" minOccurs=\"0\"/>"; };
    auto req = [](const char* n) { return std::string("<xs:element name=\"") + n + "\" type=\"xs:string\"/>"; };
    auto dec = [](const char* n, bool r = false) {
      return std::string("<xs:element name=\"") + n + "\" type=\"xs:decimal\"" + (r ? "" : " minOccurs=\"0\"") + "/>";
    };
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
         "targetNamespace=\"http://www.abrasf.org.br/nfse.xsd\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\" "
         "elementFormDefault=\"qualified\"><xs:element name=\"Rps\"><xs:complexType><xs:sequence>"
         "<xs:element name=\"InfRps\"><xs:complexType><xs:sequence>"
         "<xs:element name=\"IdentificacaoRps\"><xs:complexType><xs:sequence>"
      << req("Numero") << req("Serie") << req("Tipo") << "</xs:sequence></xs:complexType></xs:element>"
      << "<xs:element name=\"DataEmissao\" type=\"xs:dateTime\"/>" << req("NaturezaOperacao")
      << opt("RegimeEspecialTributacao") << req("OptanteSimplesNacional") << req("IncentivadorCultural")
      << req("Status") << "<xs:element name=\"Servico\"><xs:complexType><xs:sequence>"
      << "<xs:element name=\"Valores\"><xs:complexType><xs:sequence>" << dec("ValorServicos", true)
      << dec("ValorDeducoes") << dec("ValorPis") << dec("ValorCofins") << dec("ValorInss") << dec("ValorIr")
      << dec("ValorCsll") << req("IssRetido") << dec("ValorIss") << dec("ValorIssRetido") << dec("OutrasRetencoes")
      << dec("BaseCalculo") << dec("Aliquota") << dec("ValorLiquidoNfse") << dec("DescontoIncondicionado")
      << dec("DescontoCondicionado") << "</xs:sequence></xs:complexType></xs:element>" << req("ItemListaServico")
      << opt("CodigoCnae") << opt("CodigoTributacaoMunicipio") << req("Discriminacao") << req("CodigoMunicipio")
      << "</xs:sequence></xs:complexType></xs:element><xs:element name=\"Prestador\"><xs:complexType><xs:sequence>"
      << req("Cnpj") << opt("InscricaoMunicipal") << "</xs:sequence></xs:complexType></xs:element>"
      << "<xs:element name=\"Tomador\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
      << "<xs:element name=\"IdentificacaoTomador\" minOccurs=\"0\"><xs:complexType><xs:sequence>"
      << "<xs:element name=\"CpfCnpj\" minOccurs=\"0\"><xs:complexType><xs:choice>" << req("Cpf") << req("Cnpj")
      << "</xs:choice></xs:complexType></xs:element>" << opt("InscricaoMunicipal")
      << "</xs:sequence></xs:complexType></xs:element>" << opt("RazaoSocial")
      << "<xs:element name=\"Endereco\" minOccurs=\"0\"><xs:complexType><xs:sequence>" << opt("Endereco")
      << opt("Numero") << opt("Complemento") << opt("Bairro") << opt("CodigoMunicipio") << opt("Uf")
      << opt("CodigoPais") << opt("Cep") << "</xs:sequence></xs:complexType></xs:element>"
      << "<xs:element name=\"Contato\" minOccurs=\"0\"><xs:complexType><xs:sequence>" << opt("Telefone")
      << opt("Email") << "</xs:sequence></xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>"
      << "</xs:sequence><xs:attribute name=\"Id\" type=\"xs:ID\"/></xs:complexType></xs:element>"
         "</xs:sequence></xs:complexType></xs:element></xs:schema>";
    // The stream is still in scope when the schema is loaded, so it is closed by hand. Without
    // this, part of the text could still sit in the buffer and the schema would be read
    // incomplete.
    o.close();
    auto schema = pd::XmlSchema::load(pasta / "rps_v1.xsd");
    pd::SchemaCheck c = schema->validate(esperado);
    EXPECT_TRUE(c.valid) << c.message;
    // A counter-check that the schema really refuses something: the Status element is cut out, 18
    // characters made of an opening tag of 8, one digit and a closing tag of 9, and the document
    // must then be invalid because Status is required.
    std::string semStatus = esperado;
    semStatus.replace(semStatus.find("<Status>1</Status>"), 18, "");
    EXPECT_FALSE(schema->validate(semStatus).valid);
  }
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&, TNFSeW_ABRASFv1&)> ajustar;
    std::string presente, ausente, alerta;
  };
  // Each case is the filled note with one change. An intermediary with just a name still gets its
  // group, with an empty Cpf and an alert for it. The country for municipality 9999999 is searched
  // together with Uf and Cep, which fixes its place between them.
  const Caso casos[] = {
      {"regime", [](TNFSe& n, TNFSeW_ABRASFv1&) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa; },
       "<RegimeEspecialTributacao>2</RegimeEspecialTributacao>", "", ""},
      {"numero", [](TNFSe& n, TNFSeW_ABRASFv1&) { n.IdentificacaoRps.Numero = "AB-000123"; },
       "<InfRps Id=\"Rps_000123A\"><IdentificacaoRps><Numero>000123</Numero>", "", ""},
      {"iss retido",
       [](TNFSe& n, TNFSeW_ABRASFv1&) { n.Servico.Valores.ValorIssRetido = 50; },
       "<ValorIss>50.00</ValorIss><ValorIssRetido>50.00</ValorIssRetido>", "", ""},
      {"zeros", [](TNFSe& n, TNFSeW_ABRASFv1&) { n.Servico.Valores.ValorServicos = 0; },
       "<ValorServicos>0.00</ValorServicos>", "ValorDeducoes", ""},
      {"aliquota", [](TNFSe& n, TNFSeW_ABRASFv1&) { n.Servico.Valores.Aliquota = 10; }, "<Aliquota>10.0000</Aliquota>",
       "", "TAG: ID:#25/Aliquota(Alíquota) - Tamanho maior que o máximo permitido [10]."},
      {"so email",
       [](TNFSe& n, TNFSeW_ABRASFv1&) {
         const std::string email = n.Tomador.Contato.Email;
         n.Tomador = {};
         n.Tomador.Contato.Email = email;
       },
       "<Tomador><Contato><Email>compras@cliente.com.br</Email></Contato></Tomador>", "IdentificacaoTomador", ""},
      {"exterior",
       [](TNFSe& n, TNFSeW_ABRASFv1&) {
         n.Tomador.Endereco.CodigoMunicipio = "9999999";
         n.Tomador.Endereco.CodigoPais = 1660;
       },
       "<Uf>SP</Uf><CodigoPais>1660</CodigoPais><Cep>", "", ""},
      {"intermediario sem documento", [](TNFSe& n, TNFSeW_ABRASFv1&) { n.Intermediario.RazaoSocial = "Corretor"; },
       "<IntermediarioServico><RazaoSocial>Corretor</RazaoSocial><CpfCnpj><Cpf/></CpfCnpj></IntermediarioServico>", "",
       "TAG: ID:#34/Cpf(CPF) - Nenhum valor informado."},
      {"discriminacao", [](TNFSe& n, TNFSeW_ABRASFv1&) { n.Servico.Discriminacao.clear(); }, "<Discriminacao/>", "",
       "TAG: ID:#32/Discriminacao(Discriminação do Serviço) - Nenhum valor informado."},
      {"tomador vazio",
       [](TNFSe& n, TNFSeW_ABRASFv1& w) {
         n.Tomador = {};
         // An empty taker normally writes no group. With this switch the tag goes out empty, in
         // its usual place after the provider.
         w.GerarTagTomadorMesmoVazia = true;
       },
       "</Prestador><Tomador/></InfRps>", "", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    std::string a;
    const std::string x = gerar(k.ajustar, &a);
    if (!k.presente.empty()) {
      EXPECT_NE(x.find(k.presente), std::string::npos) << x;
    }
    if (!k.ausente.empty()) {
      EXPECT_EQ(x.find(k.ausente), std::string::npos) << x;
    }
    EXPECT_EQ(a, k.alerta.empty() ? "" : k.alerta + "\n");
  }
  // Without the provider's Identificador InfRps has no attribute.
  e.p().ConfigGeral().Identificador.clear();
  EXPECT_NE(gerar([](TNFSe&, TNFSeW_ABRASFv1&) {}).find("<InfRps><IdentificacaoRps>"), std::string::npos);
}

namespace {

// The note of the golden files: every group of both layouts holds data, and a few
// values the default switches leave out (other information, the taker's state
// registration, the tax burden).
void preencherCheia(TNFSe& n) {
  // Starts from the plain note and adds to it or overwrites it, so a change in preencher also
  // reaches the golden files.
  preencher(n);
  n.RpsSubstituido.Numero = "00122";
  n.RpsSubstituido.Serie = "A";
  n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
  n.OutrasInformacoes = "Pedido 77";
  n.InformacoesComplementares = "Entrega parcial";
  n.PercentualCargaTributaria = 12.5;
  // Agrees with the percentage above: 12.5 percent of 1000.
  n.ValorCargaTributaria = 125;
  TValores& v = n.Servico.Valores;
  // The amounts fit together. The base is 1000 - 100 = 900, and 5 percent of it gives the tax of
  // 45. The net value is 1000 less the four federal amounts, 6.5 + 30 + 15 + 10 = 61.5, which
  // leaves 938.5. Change one and the others should follow, in the golden files as well.
  v.ValorServicos = 1000;
  v.ValorDeducoes = 100;
  v.ValorPis = 6.5;
  v.ValorCofins = 30;
  v.ValorIr = 15;
  v.ValorCsll = 10;
  v.ValorIss = 45;
  v.BaseCalculo = 900;
  v.ValorLiquidoNfse = 938.5;
  n.Servico.CodigoTributacaoMunicipio = "620150101";
  n.Servico.CodigoNBS = "115013000";
  n.Servico.CodigoPais = 1058;
  n.Prestador.RazaoSocial = "Prestadora Ltda";
  n.Tomador.IdentificacaoTomador.InscricaoMunicipal = "999";
  n.Tomador.IdentificacaoTomador.InscricaoEstadual = "110042490114";
  n.Tomador.Endereco.Complemento = "Sala 2";
  n.Tomador.Contato.Telefone = "(11) 3333-4444";
  n.Intermediario.Identificacao.CpfCnpj = "529.982.247-25";
  n.Intermediario.Identificacao.InscricaoMunicipal = "555";
  n.Intermediario.RazaoSocial = "Corretor";
  n.Intermediario.CodigoMunicipio = "3550308";
  n.ConstrucaoCivil.CodigoObra = "OB-1";
  n.ConstrucaoCivil.Art = "ART-9";
  n.Tomador.IdentificacaoTomador.Nif = "N-77";
  // What only the families' switches write.
  v.AliquotaPis = 0.65;
  v.AliquotaCofins = 3;
  v.AliquotaIr = 1.5;
  v.AliquotaCsll = 1;
  v.RetidoPis = v.RetidoCofins = v.RetidoInss = v.RetidoIr = v.RetidoCsll = v.RetidoCpp = TnfseSimNao::snNao;
  n.Servico.InfAdicional = "Sem retencao";
  n.Tomador.Endereco.TipoLogradouro = "Rua";
  n.Tomador.Contato.DDD = "11";
  n.Tomador.Contato.TipoTelefone = "CO";
  n.Tomador.AtualizaTomador = n.Tomador.TomadorExterior = TnfseSimNao::snNao;
  n.PercentualCargaTributariaMunicipal = 2;
  n.ValorCargaTributariaMunicipal = 20;
  n.TipoNota = 1;
  n.SiglaUF = "SP";
  n.FormaPagamento = 1;
  n.NumeroParcelas = 1;
  n.DataPagamento = DateTime::fromCivil(2024, 4, 10);
}

// The faults of the "falhas" files: no description and a short postal code.
void comFalhas(TNFSe& n) {
  // Has to run after preencherCheia, which would fill the description again. The postal code is
  // left with five digits where the layout wants eight.
  n.Servico.Discriminacao.clear();
  n.Tomador.Endereco.CEP = "0100-1";
}

// A file that cannot be opened gives an empty text, and the golden test uses this in two ways: a
// missing alert file means that no alert is expected, while an empty document stops the test.
// Binary mode keeps the line ends as they are stored.
std::string lerDadosEscrita(const std::string& nome) {
  std::ifstream i(std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "abrasf" / nome, std::ios::binary);
  if (!i) return {};
  return std::string(std::istreambuf_iterator<char>(i), {});
}

// A golden file holds the document one element per line; its line breaks and the
// indentation after them are all it adds.
std::string semQuebras(const std::string& s) {
  // Drops each line feed together with the spaces that follow it and keeps other spaces, so a name
  // such as Rua A survives. A carriage return is not dropped, so the golden files need plain line
  // feeds. A text value could not hold a line break of its own in these files.
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\n') {
      r += s[i];
      continue;
    }
    while (i + 1 < s.size() && s[i + 1] == ' ') ++i;
  }
  return r;
}

// The switch sets: the defaults; every optional element at "always" where the note
// has its value; and a family's set that moves elements to their second places,
// turns others off, changes the formats and the identifier's place.
void sempreV1(TNFSeW_ABRASFv1& w) {
  // An occurrence of 1 makes an element required, so these go out even where the default leaves
  // them out. Where the note has no value for one, an alert is to be expected and belongs in the
  // case's alert file.
  w.NrOcorrOutrasInformacoes = w.NrOcorrValorTotalRecebido = w.NrOcorrValorInss = 1;
  w.NrOcorrValorISSRetido_1 = w.NrOcorrOutrasRet = w.NrOcorrDescIncond = w.NrOcorrDescCond = 1;
  w.NrOcorrInformacoesComplemetares = w.NrOcorrInscEstTomador = w.NrOcorrCodigoPaisTomador = 1;
  w.GerarTagTomadorMesmoVazia = true;
}
// A family of the 1.00 layout sets its switches and its default prefix in its own
// configuration, as this one does.
class EscritorFamiliaV1 : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  // The base configuration runs first, because it sets the defaults that the lines after it
  // replace. In the other order the family's switches would be lost.
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    PrefixoPadrao = "ns3";
    NrOcorrNaturezaOperacao = NrOcorrRegimeEspecialTributacao = NrOcorrCodigoCnae = NrOcorrCodTribMun = -1;
    // This and the next line move one element: the first place of ValorIssRetido is turned off and
    // the second turned on. Leaving both on would allow the element twice.
    NrOcorrValorISSRetido_1 = -1;
    NrOcorrValorISSRetido_2 = 1;
  }
};
void sempreV2(TNFSeW_ABRASFv2& w) {
  w.NrOcorrID = w.NrOcorrValorInss = w.NrOcorrOutrasRet = w.NrOcorrValTotTrib = 1;
  w.NrOcorrDescIncond = w.NrOcorrDescCond = w.NrOcorrRazaoSocialPrest = w.NrOcorrInscEstTomador_1 = 1;
  w.NrOcorrCodigoPaisTomador = w.NrOcorrPercCargaTrib = w.NrOcorrValorCargaTrib = 1;
  w.NrOcorrOutrasInformacoes = w.NrOcorrInformacoesComplemetares = 1;
  // And the rows the base layout leaves to the families.
  w.NrOcorrBaseCalcCRS = w.NrOcorrIrrfInd = w.NrOcorrValorCpp = w.NrOcorrValorTTS = w.NrOcorrQuantDiarias = 1;
  w.NrOcorrAliquotaPis = w.NrOcorrRetidoPis = w.NrOcorrAliquotaCofins = w.NrOcorrRetidoCofins = 1;
  w.NrOcorrAliquotaInss = w.NrOcorrRetidoInss = w.NrOcorrAliquotaIr = w.NrOcorrRetidoIr = 1;
  w.NrOcorrAliquotaCsll = w.NrOcorrRetidoCsll = w.NrOcorrAliquotaCpp = w.NrOcorrRetidoCpp = 1;
  w.NrOcorrOutrasInformacoes_2 = w.NrOcorrInfAdicional = w.NrOcorrToken = w.NrOcorrSenha = w.NrOcorrFraseSecreta = 1;
  w.NrOcorrTipoLogradouro = w.NrOcorrLogradouro = w.NrOcorrDDD = w.NrOcorrTipoTelefone = 1;
  w.NrOcorrAtualizaTomador = w.NrOcorrTomadorExterior = w.NrOcorrNaturezaOperacao = 1;
  w.NrOcorrPercCargaTribMun = w.NrOcorrValorCargaTribMun = w.NrOcorrPercCargaTribEst = w.NrOcorrValorCargaTribEst = 1;
  w.NrOcorrTipoNota = w.NrOcorrSiglaUF = w.NrOcorrIdCidade = w.NrOcorrEspDoc = w.NrOcorrSerieTal = 1;
  w.NrOcorrFormaPag = w.NrOcorrNumParcelas = w.NrOcorrProducao = w.NrOcorrDataPagamento = 1;
  // The taker's city name comes from the city table.
  static const TIniFile cidades = TIniFile::fromText("[3550308]\nUF=SP\nNome=São Paulo\n");
  // The writer receives a pointer to the table and uses it after this function has returned. That
  // is why the table is static: a local one would be gone by the time GerarXml looks up the city.
  w.IniParams = &cidades;
  w.NrOcorrCidadeNome = 1;
  // Values for the three credential rows switched on above, made up for the test so that those
  // elements have a text to write.
  w.ChaveAutoriz = "TK-1";
  w.Senha = "senha1";
  w.FraseSecreta = "frase1";
}
void familiaV2(TNFSeW_ABRASFv2& w) {
  // Works in pairs with the next line: each element turned off at its first place is turned on at
  // its second, so it moves instead of vanishing or appearing twice.
  w.NrOcorrCodTribMun_1 = w.NrOcorrDiscriminacao_1 = w.NrOcorrCodigoMunic_1 = w.NrOcorrCepTomador = -1;
  w.NrOcorrCodTribMun_2 = w.NrOcorrDiscriminacao_2 = w.NrOcorrCodigoMunic_2 = w.NrOcorrCepTomador_2 = 1;
  w.NrOcorrInscEstTomador_2 = 1;
  w.NrOcorrCodigoCNAE = w.NrOcorrRespRetencao = w.NrOcorrRegimeEspecialTributacao = -1;
  // Moves the identifier from the declaration to the inner Rps group. The identifier stored in the
  // note is Rps_00123A in either case, which the golden test checks for each set.
  w.GerarIDDeclaracao = false;
  w.GerarIDRps = true;
}

}  // namespace

// Each file is checked in four ways: the text must match, the alerts must match, the schema must
// accept or refuse it, and the layout's own reader must get the main values back. A mistake copied
// into a golden file would still have to pass the schema and the reader.
TEST(NfseEscritaGolden, FilledNoteInEachLayoutAndSwitchSet) {
  enum class Conjunto { Padrao, Sempre, Familia, Falhas };
  struct Caso {
    const char* arquivo;
    int layout;  // 1, or the 2.0x version
    Conjunto conjunto;
  };
  // The name serves twice, with .xml for the document and with .alertas for its alert lines, so a
  // new case needs its files under the same name.
  const Caso casos[] = {
      {"v1_padrao", 1, Conjunto::Padrao},       {"v1_sempre", 1, Conjunto::Sempre},
      {"v1_familia", 1, Conjunto::Familia},     {"v1_falhas", 1, Conjunto::Falhas},
      {"v202_padrao", 202, Conjunto::Padrao},   {"v202_sempre", 202, Conjunto::Sempre},
      {"v202_familia", 202, Conjunto::Familia}, {"v202_falhas", 202, Conjunto::Falhas},
      {"v203_padrao", 203, Conjunto::Padrao},   {"v203_sempre", 203, Conjunto::Sempre},
      {"v203_familia", 203, Conjunto::Familia}, {"v203_falhas", 203, Conjunto::Falhas},
      {"v204_padrao", 204, Conjunto::Padrao},   {"v204_sempre", 204, Conjunto::Sempre},
      {"v204_familia", 204, Conjunto::Familia}, {"v204_falhas", 204, Conjunto::Falhas},
  };
  const std::filesystem::path dados = std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "abrasf";
  auto schemaV1 = pd::XmlSchema::load(dados / "rps_v1.xsd");
  auto schemaV2 = pd::XmlSchema::load(dados / "rps_v2.xsd");
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.arquivo);
    const bool familia = k.conjunto == Conjunto::Familia, falhas = k.conjunto == Conjunto::Falhas;
    // Params and Identificador are changed per case, so each case has an environment of its own,
    // named after its file.
    Escrita e = ambienteEscrita(std::string("escrita-ouro-") + k.arquivo);
    // The family's Params: the rate and the item code in its formats.
    if (familia)
      e.p().ConfigGeral().Params.SetAsString(k.layout == 1 ? "Aliquota2Casas:|NaoFormatarItemServico:"
                                                           : "Dividir100:|FormatarItemServicoSemZeroEsquerda:");
    if (familia && k.layout == 1) e.p().ConfigGeral().Identificador.clear();
    TNFSe n;
    preencherCheia(n);
    if (falhas) comFalhas(n);
    // Held as the base type because the checks below are the same for both layouts. The switch
    // functions need the concrete type, so they run before the pointer is moved here.
    std::unique_ptr<TNFSeWClass> w;
    if (k.layout == 1) {
      std::unique_ptr<TNFSeW_ABRASFv1> w1;
      if (familia) w1 = TNFSeWClass::Criar<EscritorFamiliaV1>(e.p(), n);
      else w1 = TNFSeWClass::Criar<TNFSeW_ABRASFv1>(e.p(), n);
      if (k.conjunto == Conjunto::Sempre) sempreV1(*w1);
      w = std::move(w1);
    } else {
      // Anything other than 202 or 203 is written as 2.04, so a new version in the table needs its
      // own branch here.
      auto w2 = escritor(e, n,
                         k.layout == 202   ? TVersaoNFSe::ve202
                         : k.layout == 203 ? TVersaoNFSe::ve203
                                           : TVersaoNFSe::ve204);
      if (k.conjunto == Conjunto::Sempre) sempreV2(*w2);
      if (familia) familiaV2(*w2);
      w = std::move(w2);
    }
    ASSERT_TRUE(w->GerarXml());
    const std::string ouro = lerDadosEscrita(std::string(k.arquivo) + ".xml");
    // Separates a missing golden file from a wrong document: without this stop the comparison
    // would fail with an empty expected text, and the reader would be handed nothing.
    ASSERT_FALSE(ouro.empty());
    EXPECT_EQ(w->Xml(), semQuebras(ouro.substr(0, ouro.find_last_not_of('\n') + 1)));
    // The alert lines; a case without a file of them writes none.
    EXPECT_EQ(alertas(*w), lerDadosEscrita(std::string(k.arquivo) + ".alertas"));
    EXPECT_EQ(n.InfID.ID, "Rps_00123A");
    // The schema written from the same table takes every golden file, and refuses the
    // faulty ones where their alerts point.
    pd::SchemaCheck c = (k.layout == 1 ? schemaV1 : schemaV2)->validate(w->Xml());
    // A second reader: the layout's RPS reader takes the golden document back.
    TNFSe lida;
    std::unique_ptr<TNFSeRClass> r;
    if (k.layout == 1) r = TNFSeRClass::Criar<TNFSeR_ABRASFv1>(e.p(), lida);
    else r = TNFSeRClass::Criar<TNFSeR_ABRASFv2>(e.p(), lida);
    // Arquivo takes the document's text, not a path. It gets the golden text rather than the
    // writer's output, so the reader is checked against the stored file even when the writer
    // differs from it.
    r->Arquivo = semQuebras(ouro);
    ASSERT_TRUE(r->LerXml());
    EXPECT_EQ(r->tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(lida.IdentificacaoRps.Numero + lida.IdentificacaoRps.Serie, "00123A");
    EXPECT_EQ(lida.RpsSubstituido.Numero, "00122");
    EXPECT_DOUBLE_EQ(lida.Servico.Valores.ValorServicos, 1000);
    EXPECT_DOUBLE_EQ(lida.Servico.Valores.ValorIss, 45);
    EXPECT_EQ(lida.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
    EXPECT_EQ(lida.Tomador.RazaoSocial, "Cliente & Filhos Ltda");
    // The note held this CPF with punctuation, so the value read back is the written form, digits
    // alone, and not the original text.
    EXPECT_EQ(lida.Intermediario.Identificacao.CpfCnpj, "52998224725");
    EXPECT_EQ(lida.ConstrucaoCivil.CodigoObra, "OB-1");
    if (falhas) {
      EXPECT_FALSE(c.valid);
      // The message has to name the element, so a faulty document refused for some unrelated
      // reason does not count as a pass.
      EXPECT_NE(c.message.find("Discriminacao"), std::string::npos) << c.message;
    } else {
      EXPECT_TRUE(c.valid) << c.message;
    }
  }
}

namespace {
// The node builder as the layouts' writers call it, on an element of its own.
class Construtor : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  using TNFSeWClass::CriarElemento;
  using TNFSeWClass::PrefixoPadrao;
  // Writes one element t under a root r and returns the root. The id #9 and the description Campo
  // are fixed because they reappear in the alerts' text, which starts with TAG: ID:#9/t(Campo). An
  // occ of 1 is required, 0 optional and -1 not written.
  std::string Escrever(orvane::dfe::TZAZiTipoCampo tipo, int min, int max, int occ, const orvane::dfe::Val& v,
                       const char* atributo = "") {
    // One builder serves many calls, so alerts and document are emptied first. The root is made
    // after the clearing because it belongs to the document being built.
    clearAlerts();
    document_.clear();
    XmlElement raiz = document_.createRoot("r", "");
    campo(raiz, tipo, "#9", "t", min, max, occ, v, "Campo", true, atributo);
    return raiz.standaloneXml();
  }
  // Passes two ids, one for each kind of document, since the number itself decides whether a CPF
  // or a CNPJ element is written.
  std::string Documento(const std::string& numero) {
    clearAlerts();
    document_.clear();
    XmlElement raiz = document_.createRoot("r", "");
    cnpjCpf(raiz, "#1", "#2", numero, 1, true);
    return raiz.standaloneXml();
  }
};
}  // namespace

TEST(NfseEscrita, NodeBuilderWritesEachTypeWithItsEmptinessLengthAndAlerts) {
  using K = orvane::dfe::TZAZiTipoCampo;
  using orvane::dfe::Val;
  Escrita e = ambienteEscrita("escrita-construtor");
  TNFSe n;
  Construtor c(e.p(), n);
  struct Caso {
    const char* nome;
    K tipo;
    int min, max, occ;
    Val valor;
    // Here alerta is only a piece to look for, unlike in the writer tests: the fixed start of the
    // alert is checked separately, and an empty one demands that there be no alert.
    std::string xml, alerta;
  };
  const DateTime dia = DateTime::fromCivil(2024, 3, 5, 10, 20, 30);
  // Some limits are easy to miss. A single character passes below the minimum, two do not. The
  // decimal separator is not counted: 12.50 fits a maximum of 4, 123.50 does not. An optional zero
  // is skipped, a required one is padded to 00, and a boolean is written even when false. CR and
  // LF together become one semicolon.
  const Caso casos[] = {
      {"texto limpo", K::tcStr, 1, 20, 0, "  Ação   de\r\nteste ", "<r><t>Acao de;teste</t></r>", ""},
      {"número em texto com zeros", K::tcNumStr, 3, 5, 1, "7", "<r><t>007</t></r>", ""},
      {"obrigatório vazio", K::tcStr, 1, 5, 1, "", "<r><t/></r>", "Nenhum valor informado."},
      {"opcional vazio", K::tcStr, 1, 5, 0, "", "<r/>", ""},
      {"um caractere abaixo do mínimo", K::tcStr, 3, 5, 0, "a", "<r><t>a</t></r>", ""},
      {"dois abaixo do mínimo", K::tcStr, 3, 5, 0, "ab", "<r><t>ab</t></r>",
       "Tamanho menor que o mínimo permitido [ab]."},
      {"acima do máximo", K::tcStr, 1, 3, 0, "abcd", "<r><t>abcd</t></r>", "Tamanho maior que o máximo permitido [abcd]."},
      {"nunca escrito", K::tcStr, 1, 3, -1, "abcd", "<r/>", ""},
      {"inteiro zero opcional", K::tcInt, 1, 3, 0, 0, "<r/>", ""},
      {"inteiro zero obrigatório", K::tcInt, 2, 3, 1, 0, "<r><t>00</t></r>", ""},
      // A text that is no number is reported, never written as 0.
      {"inteiro ilegível", K::tcInt, 1, 3, 0, "1x", "<r/>", "Conteúdo inválido [1x]."},
      {"decimal com o separador no tamanho", K::tcDe2, 1, 4, 0, 12.5, "<r><t>12.50</t></r>", ""},
      {"decimal longo", K::tcDe2, 1, 4, 0, 123.5, "<r><t>123.50</t></r>", "Tamanho maior que o máximo permitido"},
      {"decimal zero opcional", K::tcDe2, 1, 4, 0, 0.0, "<r/>", ""},
      // Places beyond the kind's are reported; the value goes rounded.
      {"decimal com casas a mais", K::tcDe2, 1, 15, 0, 12.345, "<r><t>12.35</t></r>",
       "Numero máximo de casas decimais permitidas 2 [12.345]."},
      {"texto decimal com casas a mais", K::tcDe4, 1, 15, 0, "2.123456", "<r><t>2.1235</t></r>",
       "Numero máximo de casas decimais permitidas 4 [2.123456]."},
      {"zeros à direita não são casas", K::tcDe2, 1, 15, 0, "3.2500", "<r><t>3.25</t></r>", ""},
      // The rest of binary arithmetic (0.07 * 100 is 7.000000000000001) is no place.
      {"resto da conta binária", K::tcDe2, 1, 15, 0, 0.07 * 100, "<r><t>7.00</t></r>", ""},
      {"data vazia", K::tcDat, 10, 10, 0, DateTime(), "<r/>", ""},
      {"data", K::tcDat, 10, 10, 1, dia, "<r><t>2024-03-05</t></r>", ""},
      {"data e hora", K::tcDatHor, 19, 19, 1, dia, "<r><t>2024-03-05T10:20:30</t></r>", ""},
      {"lógico nunca vazio", K::tcBool, 1, 5, 0, 0, "<r><t>false</t></r>", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    EXPECT_EQ(c.Escrever(k.tipo, k.min, k.max, k.occ, k.valor), k.xml);
    if (k.alerta.empty()) {
      EXPECT_TRUE(c.ListaDeAlertas().empty()) << c.Alertas();
    } else {
      // Stops when the count is not one, since the next lines read the first alert and an empty
      // list would have none to read.
      ASSERT_EQ(c.ListaDeAlertas().size(), 1u) << c.Alertas();
      EXPECT_EQ(c.ListaDeAlertas()[0].rfind("TAG: ID:#9/t(Campo) - ", 0), 0u) << c.Alertas();
      EXPECT_NE(c.ListaDeAlertas()[0].find(k.alerta), std::string::npos) << c.Alertas();
    }
  }
  // The attribute text is split at its "=".
  EXPECT_EQ(c.Escrever(K::tcStr, 1, 5, 1, "x", "versao=1.00"), "<r><t versao=\"1.00\">x</t></r>");
  // Whole decimals without places when asked; only checking writes nothing.
  c.Opcoes.SuprimirDecimais = true;
  EXPECT_EQ(c.Escrever(K::tcDe2, 1, 4, 1, 3.0), "<r><t>3</t></r>");
  EXPECT_EQ(c.Escrever(K::tcDe2, 1, 4, 1, 3.25), "<r><t>3.25</t></r>");
  // The options belong to the shared builder, so each is switched back before the next check.
  c.Opcoes.SuprimirDecimais = false;
  c.Opcoes.SomenteValidar = true;
  // The required empty text would give an empty t element in normal writing. In this mode the root
  // stays bare, but the missing value is still reported, as the next line shows.
  EXPECT_EQ(c.Escrever(K::tcStr, 1, 5, 1, ""), "<r/>");
  EXPECT_EQ(c.ListaDeAlertas().size(), 1u);
  c.Opcoes.SomenteValidar = false;
  // A CPF or CNPJ by its count of digits, zeros in front; a wrong check digit reported.
  EXPECT_EQ(c.Documento("1.444.777-00"), "<r><CPF>00144477700</CPF></r>");
  EXPECT_TRUE(c.ListaDeAlertas().empty()) << c.Alertas();
  EXPECT_EQ(c.Documento("11.222.333/0001-81"), "<r><CNPJ>11222333000181</CNPJ></r>");
  EXPECT_TRUE(c.ListaDeAlertas().empty()) << c.Alertas();
  // The last digit should be 1. The number is still written as given and the fault goes to the
  // alerts, so a caller has to look at them and not just at the XML.
  EXPECT_EQ(c.Documento("11222333000182"), "<r><CNPJ>11222333000182</CNPJ></r>");
  EXPECT_NE(c.Alertas().find("Conteúdo inválido"), std::string::npos);
  // A group made with the writer's default prefix carries it.
  c.PrefixoPadrao = "ns4";
  EXPECT_EQ(c.CriarElemento("Servico").name(), "ns4:Servico");
}
