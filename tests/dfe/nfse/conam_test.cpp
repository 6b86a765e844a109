// The Conam family: the "Reg20Item" RPS, the batch with its taxation block and "Reg90"
// totals, the message lists and status table, the reader, and the provider against a
// local Conam service over HTTPS (no client certificate asked) that checks the action,
// the login and the totals it recomputes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/text.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/conam/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/conam_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoConam;

// The number serves as the section name in the scratch ini and as the argument of
// SetCodigoMunicipio. Both must stay equal, or the component finds no section for its city and so
// no provider.
constexpr int kCidadeConam = 3512803;

// Ties a component to the scratch folder its files go to. The component sits behind a pointer, so
// its address holds for as long as the environment lives; tests keep references to it and to its
// notes.
struct AmbienteConam {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  // Dereferences without a check, which holds for environments built by ambienteConam, because it
  // fills comp before returning.
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component ready to write, read and send: a one-city ini, the folders, the trust and
// login settings, then the city. Tests that only write or read pass an address nobody listens on,
// since nothing in them connects. Each test passes its own folder name, so saved files do not mix.
std::unique_ptr<AmbienteConam> ambienteConam(const std::string& nome, const std::string& url) {
  auto a = std::make_unique<AmbienteConam>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // The stream lives in its own block, so the ini is closed and complete on disk before the
    // component is pointed at it. Binary mode keeps the line ends exactly as written here.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << kCidadeConam << "]\r\nNome=Cosmopolis\r\nUF=SP\r\nProvedor=Conam\r\nProRecepcionar=" << url << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  // Both folders are created up front, and lie under the scratch folder, where the batch test
  // later walks every saved file.
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service presents a certificate from the test PKI, so its CA has to be named here for
  // the HTTPS handshake to succeed.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "SP";
  // The ini gives just the ProRecepcionar address, so the environment has to be the production
  // one.
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  cfg.Geral.Emitente.CNPJ = "11222333000181";
  cfg.Geral.Emitente.WSUser = "U1";
  cfg.Geral.Emitente.WSSenha = "C-77";
  // Comes after the ini path is set, because choosing the city is what looks up its section and
  // gives the component its provider.
  cfg.Geral.SetCodigoMunicipio(kCidadeConam);
  return a;
}

// Fills the smallest RPS the tests build on. Documents, postcode and phone are punctuated on
// purpose, so the tests show the writer stripping them: 111.444.777-35 goes out as 11144477735.
// Parameter dia moves the emission day, which drives the period in the batch header. ValorIss
// stays unset, hence the ,00 ISS total in the batch.
void preencherConam(TNFSe& n, const std::string& numero, int dia = 10) {
  n.IdentificacaoRps.Numero = numero;
  n.IdentificacaoRps.Serie = "A";
  // The time of day is set although the layout carries a plain date; the read-back test expects
  // the same day with no time.
  n.DataEmissao = n.DataEmissaoRps = core::DateTime::fromCivil(2024, 3, dia, 10, 5, 7);
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.RazaoSocial = "Tomador da Silva";
  n.Tomador.Endereco.xMunicipio = "Sao Paulo";
  n.Tomador.Endereco.UF = "SP";
  n.Tomador.Endereco.CEP = "01001-000";
  n.Tomador.Contato.Telefone = "(11) 3333-4444";
  // The apostrophe is there for the CONSUMIDOR case, where this name is written as the taker's
  // municipality, in capitals and with a space in place of the apostrophe.
  n.Prestador.Endereco.xMunicipio = "Cosmopolis d'Oeste";
  n.Prestador.Endereco.UF = "SP";
  n.Servico.ItemListaServico = "0107";
  n.Servico.Valores.ValorServicos = 0.5;
  n.Servico.Valores.Aliquota = 2;
}

// Writes one RPS and returns its XML. The adjustment runs after the base filling, so it can
// override any field. The alerts are dropped, so tests that need them, or the counters left on the
// note, call GerarXml themselves.
std::string escreverConam(AmbienteConam& a, const std::function<void(TNFSe&)>& ajuste) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherConam(n.NFSe(), "31");
  ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  // Empties the whole list, so each call starts clean. Notes a test added earlier go too, and
  // references to them must not be used after this call.
  a.c().NotasFiscais.Clear();
  return xml;
}

// Flattens the error list to one "code|description" line per error, in order. Comparing the whole
// string checks count, order and text at once, and an empty string means no errors.
std::string errosConam(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseConamEscrita, TakersTaxesAndRecipient) {
  auto a = ambienteConam("conam-escrita", "https://127.0.0.1:1/x");
  ASSERT_NE(a->c().Provider(), nullptr);
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderConam");
  const std::string normal = escreverConam(*a, [](TNFSe&) {});
  EXPECT_NE(normal.find("<CpfCnpTom>11144477735</CpfCnpTom>"), std::string::npos) << normal;
  // Area code and number as the element takes them.
  EXPECT_NE(normal.find("<Telefone>1133334444</Telefone>"), std::string::npos) << normal;
  // Pairs a phone as typed with the digits expected. The country code 55 is dropped, an
  // eleven-digit mobile number goes whole, and a number without an area code stays at eight
  // digits, with nothing added.
  struct Fone {
    const char* dado;
    const char* escrito;
  } fones[] = {{"+55 (11) 3333-4444", "1133334444"}, {"(11) 98765-4321", "11987654321"}, {"3333-4444", "33334444"}};
  for (const Fone& k : fones)
    EXPECT_NE(escreverConam(*a, [&](TNFSe& f) { f.Tomador.Contato.Telefone = k.dado; })
                  .find(std::string("<Telefone>") + k.escrito + "</Telefone>"),
              std::string::npos)
        << k.dado;
  // Within an RPS the zero before the comma is kept, 0,50. The batch totals and the cancellation
  // use the shorter form without it, such as ,50.
  EXPECT_NE(normal.find("<VlNFS>0,50</VlNFS>"), std::string::npos) << normal;
  // These three groups are left out altogether when the note has nothing for them, rather than
  // written empty; Reg60_RTC is there even for this plain note.
  for (const char* ausente : {"<Reg30>", "<Reg40>", "<Reg50>"}) EXPECT_EQ(normal.find(ausente), std::string::npos);
  EXPECT_NE(normal.find("<Reg60_RTC>"), std::string::npos);

  // Two words may stand where the taker's document goes, and each changes the address. CONSUMIDOR
  // takes the provider's municipality and empties the phone. EXTERIOR writes EXTERIOR and EX as
  // the place but keeps the phone. Both parties are in SP, so it is the municipality that shows
  // whose place was written.
  struct Caso {
    const char* doc;
    const char* esperado;
  } casos[] = {
      {"CONSUMIDOR", "<MunTom>COSMOPOLIS D OESTE</MunTom><SiglaUFTom>SP</SiglaUFTom><CepTom/><Telefone/>"
                     "<InscricaoMunicipal/>"},
      {"EXTERIOR", "<MunTom>EXTERIOR</MunTom><SiglaUFTom>EX</SiglaUFTom><CepTom/><Telefone>1133334444</Telefone>"
                   "<InscricaoMunicipal/>"},
  };
  for (const Caso& k : casos) {
    const std::string x = escreverConam(*a, [&](TNFSe& f) { f.Tomador.IdentificacaoTomador.CpfCnpj = k.doc; });
    EXPECT_NE(x.find(std::string("<CpfCnpTom>") + k.doc + "</CpfCnpTom>"), std::string::npos) << x;
    EXPECT_NE(x.find(k.esperado), std::string::npos) << k.doc << "\n" << x;
  }
  // The layout has room for two extra addresses, Email2 and Email3, filled in list order. Of three
  // given, the third is left out and does not displace another.
  const std::string emails = escreverConam(*a, [](TNFSe& f) {
    for (const char* e : {"a@x.com", "b@x.com", "c@x.com"}) f.email.New().emailCC = e;
  });
  EXPECT_NE(emails.find("<Email2>a@x.com</Email2><Email3>b@x.com</Email3>"), std::string::npos) << emails;
  EXPECT_EQ(emails.find("c@x.com"), std::string::npos);

  // No calculation base is given, so the item carries 0,00 as its base while the rate and the
  // value still go out. The closing tags in the second check show the group ends right after that
  // item.
  const std::string pis = escreverConam(*a, [](TNFSe& f) {
    f.Servico.Valores.AliquotaPis = 0.65;
    f.Servico.Valores.ValorPis = 6.5;
  });
  EXPECT_NE(pis.find("<Reg30><Reg30Item><TributoSigla>PIS</TributoSigla>"), std::string::npos) << pis;
  EXPECT_NE(pis.find("<TributoBaseCalc>0,00</TributoBaseCalc><TributoAliquota>0,65</TributoAliquota>"
                     "<TributoValor>6,50</TributoValor></Reg30Item></Reg30>"),
            std::string::npos)
      << pis;

  // Documents that lost their leading zero. Thirteen digits are padded to 14 and marked J, ten are
  // padded to 11 and marked F, so the person type follows from the length even when a digit is
  // missing.
  struct Dest {
    const char* doc;
    const char* esperado;
  } dests[] = {{"1222333000181", "<DestTipPes>J</DestTipPes><DestCpfCnpj>01222333000181</DestCpfCnpj>"},
               {"1144477735", "<DestTipPes>F</DestTipPes><DestCpfCnpj>01144477735</DestCpfCnpj>"}};
  for (const Dest& d : dests) {
    const std::string x = escreverConam(*a, [&](TNFSe& f) {
      f.IBSCBS.dest.xNome = "Destino";
      f.IBSCBS.dest.CNPJCPF = d.doc;
      f.IBSCBS.dest.ender.endNac.CEP = "01001000";
    });
    EXPECT_NE(x.find(std::string("<Reg50><Reg50Item><TipoEnd>1</TipoEnd><Destinatario>") + d.esperado),
              std::string::npos)
        << x;
  }
}

TEST(NfseConamEscrita, AdditionalFieldsCountedAndLineBreaksOfTheService) {
  auto a = ambienteConam("conam-reg40", "https://127.0.0.1:1/x");
  // The note is kept in the list instead of going through escreverConam, because the checks below
  // need the counters that GerarXml leaves on it and the alert text.
  TNotaFiscal& n = a->c().NotasFiscais.New();
  TNFSe& f = n.NFSe();
  preencherConam(f, "33");
  // The semicolon is the line separator in the component's text. The file gets two backslashes in
  // its place; the C++ literal in the check needs four to spell them.
  f.Servico.Discriminacao = "linha 1;linha 2";
  f.Servico.Valores.DescontoIncondicionado = 12.5;
  f.Servico.CodigoCnae = "6201501";
  // The country is stored as a numeric code, converted here from its two-letter form; the writer
  // turns it back into US for TOMEXT_PAIS.
  f.Tomador.Endereco.CodigoPais = SiglaISO2ToCodPais("US");
  f.Tomador.Endereco.CEP = "10001";
  f.Tomador.Endereco.xMunicipio = "New York";
  f.Tomador.Endereco.UF = "NY";
  // This code stands for Brazil, so the place of service is domestic even though the taker is
  // abroad, and no LOCPREEXT field may appear.
  f.Servico.Endereco.CodigoPais = 1058;
  f.Servico.Valores.AliquotaPis = 0.65;
  f.Servico.Valores.ValorPis = 1.25;
  f.Servico.Valores.AliquotaCofins = 3;
  f.Servico.Valores.ValorCofins = 2.5;
  f.Servico.Valores.AliquotaIr = 1.5;
  f.Servico.Valores.ValorIr = 0.1;
  std::string xml, al;
  a->c().Provider()->GerarXml(f, xml, al);
  EXPECT_NE(xml.find("<DiscrSrv>linha 1\\\\linha 2</DiscrSrv>"), std::string::npos) << xml;
  auto item = [](const char* s, const char* c) {
    return std::string("<Reg40Item><SiglaCpoAdc>") + s + "</SiglaCpoAdc><ConteudoCpoAdc>" + c +
           "</ConteudoCpoAdc></Reg40Item>";
  };
  // One joined string, so the check pins the order of the six fields and that nothing stands
  // between them. The discount uses a decimal point here, 12.50, unlike the comma of the ordinary
  // value elements.
  const std::string reg40 = "<Reg40>" + item("DESCINCOND", "12.50") + item("SRV_CNAE", "6201501") +
                            item("TOMEXT_PAIS", "US") + item("TOMEXT_CODPOST", "10001") +
                            item("TOMEXT_CIDADE", "New York") + item("TOMEXT_ESTPROVREG", "NY") + "</Reg40>";
  EXPECT_NE(xml.find(reg40), std::string::npos) << xml;
  EXPECT_EQ(xml.find("LOCPREEXT"), std::string::npos) << "a service in Brazil has no foreign fields";
  // GerarXml sets these counters as a side effect, and they match the groups written: six Reg40
  // items here. They have to be read after the XML is generated.
  EXPECT_EQ(f.QtdReg40, 6);
  // PIS, COFINS and IR: the batch totals take the count and the exact sum of the values.
  EXPECT_EQ(f.QtdReg30, 3);
  // 1.25 + 2.5 + 0.1 = 3.85, the PIS, COFINS and IR values set above.
  EXPECT_DOUBLE_EQ(f.ValReg30, 3.85);
  EXPECT_EQ(f.QtdReg50, 0);
  // Longer contents than the layout's bounds go whole, with the size alert.
  EXPECT_NE(al.find("Tamanho maior que o máximo permitido [6201501]"), std::string::npos) << al;
}

TEST(NfseConamEscrita, WorkAndPropertyAddresses) {
  auto a = ambienteConam("conam-reg50", "https://127.0.0.1:1/x");
  // Gives a note a work and a property, both without an address, so that each caller decides which
  // address applies.
  auto obraImovel = [](TNFSe& f) {
    f.ConstrucaoCivil.nCei = "CNO-991";
    f.ConstrucaoCivil.LocalConstrucao = "1";
    f.ConstrucaoCivil.DataInicio = core::DateTime::fromCivil(2024, 2, 5);
    f.IBSCBS.imovel.cCIB = "7";
  };
  // The recipient, the work and the property in that order, each closed by an address:
  // the work and the property without an address of their own carry the recipient's.
  const std::string tres = escreverConam(*a, [&](TNFSe& f) {
    obraImovel(f);
    f.IBSCBS.dest.xNome = "Destino";
    f.IBSCBS.dest.CNPJCPF = "11444777000161";
    f.IBSCBS.dest.ender.endNac.CEP = "01001000";
    f.IBSCBS.dest.ender.xLgr = "Rua D";
    // The property gets its own address and the work does not. The type 3 item must therefore show
    // Rua do Imovel while the type 2 item falls back to the recipient's Rua D.
    f.IBSCBS.imovel.ender.CEP = "13150-000";
    f.IBSCBS.imovel.ender.xLgr = "Rua do Imovel";
  });
  // Left open after the street on purpose: it matches the start of the address, whatever elements
  // follow.
  const std::string enderecoDest = "<Endereco><EndCEP>01001000</EndCEP><EndLog>Rua D</EndLog>";
  const std::size_t i1 = tres.find("<Reg50Item><TipoEnd>1</TipoEnd><Destinatario>");
  const std::size_t i2 = tres.find(
      "<Reg50Item><TipoEnd>2</TipoEnd><Obra><ObraIdLocal>1</ObraIdLocal><ObraDtInicio>05/02/2024</ObraDtInicio>"
      "<ObraCEICNO>CNO-991</ObraCEICNO></Obra>" + enderecoDest);
  const std::size_t i3 = tres.find(
      "<Reg50Item><TipoEnd>3</TipoEnd><BensImov><BensImobCIB>7</BensImobCIB></BensImov>"
      "<Endereco><EndCEP>13150000</EndCEP><EndLog>Rua do Imovel</EndLog>");
  // The positions are asserted before they are compared, since npos is the largest value and a
  // missing item would otherwise pass as coming later.
  ASSERT_NE(i1, std::string::npos) << tres;
  ASSERT_NE(i2, std::string::npos) << tres;
  ASSERT_NE(i3, std::string::npos) << tres;
  EXPECT_LT(i1, i2);
  EXPECT_LT(i2, i3);
  EXPECT_NE(tres.find("</Reg50>"), std::string::npos);
  // The second search starts just past the first match, so finding nothing proves the work appears
  // a single time.
  EXPECT_EQ(tres.find("<ObraIdLocal>", tres.find("<ObraIdLocal>") + 1), std::string::npos) << "written once";

  // The work alone, with its own address; the batch counts one address record.
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // Added after the escreverConam call above, which clears the list. The note stays, so that
  // QtdReg50 can be read once the XML is written.
  preencherConam(n.NFSe(), "32");
  n.NFSe().ConstrucaoCivil.nCei = "CNO-992";
  n.NFSe().ConstrucaoCivil.Endereco.Endereco = "Rua da Obra";
  n.NFSe().ConstrucaoCivil.Endereco.Numero = "10";
  n.NFSe().ConstrucaoCivil.Endereco.CEP = "13150-001";
  std::string xml, al;
  a->c().Provider()->GerarXml(n.NFSe(), xml, al);
  EXPECT_NE(xml.find("<Reg50><Reg50Item><TipoEnd>2</TipoEnd>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Endereco><EndCEP>13150001</EndCEP><EndLog>Rua da Obra</EndLog><EndNum>10</EndNum>"),
            std::string::npos)
      << xml;
  // Without a recipient there is no type 1 item, and the work's item becomes the first of the
  // group.
  EXPECT_EQ(xml.find("<TipoEnd>1</TipoEnd>"), std::string::npos);
  EXPECT_EQ(n.NFSe().QtdReg50, 1);
}

TEST(NfseConamMensagens, MessagesStatusTableAndValues) {
  // How a message id is sorted: OK and EXITO leave no trace, "Arquivo Aceito" becomes an alert,
  // and other ids become errors. An empty id counts as an error too, so a nameless message does
  // not pass for success.
  struct Caso {
    const char* id;
    int erros, alertas;
  } casos[] = {{"OK", 0, 0}, {"EXITO", 0, 0}, {"Arquivo Aceito", 0, 1}, {"E10", 1, 0}, {"", 1, 0}};
  for (const Caso& k : casos) {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(std::string("<r><Messages><Message><Id>") + k.id +
                                                        "</Id><Description>D</Description></Message></Messages></r>");
    TNFSeEmiteResponse r;
    TZAZiNFSeProviderConam::ProcessarMensagemErros(d.root(), r, "Messages", "Message");
    EXPECT_EQ(static_cast<int>(r.Erros.Count()), k.erros) << k.id;
    EXPECT_EQ(static_cast<int>(r.Alertas.Count()), k.alertas) << k.id;
  }
  // A second list could hold the error the first does not: the answer is refused.
  {
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(
        "<r><Messages><Message><Id>OK</Id></Message></Messages><Messages><Message><Id>E10</Id>"
        "<Description>D</Description></Message></Messages></r>");
    TNFSeCancelaNFSeResponse r;
    // The call must throw. ADD_FAILURE records a failure without throwing, so the catch below
    // cannot hide it.
    try {
      TZAZiNFSeProviderConam::ProcessarMensagemErros(d.root(), r, "Messages", "Message");
      ADD_FAILURE() << "two message lists read";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "A tag Messages de r aparece 2 vezes; o leiaute admite uma só.");
    }
  }
  // FormatarValor writes two decimals with the given separator and drops a lone zero before it:
  // 0.5 gives ,50 and 0 gives ,00, while 10 gives 10.00. Thousands are not grouped, so 1234.5
  // gives 1234,50.
  struct Valor {
    double v;
    char sep;
    const char* texto;
  } valores[] = {{0.5, ',', ",50"}, {0, ',', ",00"}, {1234.5, ',', "1234,50"}, {0.5, '.', ".50"}, {10, '.', "10.00"}};
  for (const Valor& k : valores) EXPECT_EQ(TZAZiNFSeProviderConam::FormatarValor(k.v, k.sep), k.texto) << k.v;

  auto a = ambienteConam("conam-tabela", "https://127.0.0.1:1/x");
  IZAZiNFSeXProvider& p = *a->c().Provider();
  bool ok = true;
  // ok is passed by reference and reports whether the text is in the table. It is checked in a
  // statement of its own, after the conversion has run.
  EXPECT_EQ(p.SituacaoLoteRpsToDescr(p.StrToSituacaoLoteRps(ok, "5")), "Lote Processado com Sucesso");
  EXPECT_TRUE(ok);
  // An unknown code still yields a usable enum value, whose description reads as waiting. The
  // false ok is the sole sign that the code was not recognised, so a caller has to look at it
  // before using the value.
  EXPECT_EQ(p.SituacaoLoteRpsToDescr(p.StrToSituacaoLoteRps(ok, "9")), "Aguardando Processamento");
  EXPECT_FALSE(ok);
}

// Makes two answer handlers callable from the tests. They work on the ArquivoRetorno text already
// in the response, so a test can set any answer and run the handling without a connection.
struct ConamExposto : TZAZiNFSeProviderConam {
  using TZAZiNFSeProviderConam::TZAZiNFSeProviderConam;
  using TZAZiNFSeProviderConam::TratarRetornoConsultaLinkNFSe;
  using TZAZiNFSeProviderConam::TratarRetornoConsultaLoteRps;
};

// A batch answer with neither its notes nor a refusal returned nothing: never a success
// without notes (the service step sets success from the error list).
TEST(NfseConamMensagens, ABatchAnswerWithoutItsNotesIsNoSuccess) {
  auto a = ambienteConam("conam-lote-vazio", "https://127.0.0.1:1/x");
  ConamExposto p(a->c());
  // The first element spells out the pair type, because it cannot be deduced from the bare braces
  // of the others. An empty answer and an empty XML_Notas both give X203. A doubled Reg20 becomes
  // an X999 entry in the list instead of an exception, and a refusal by the service stands alone,
  // with no X203 beside it.
  for (const auto& [corpo, erros] :
       {std::pair<std::string, std::string>{"", "X203|Não foi retornado nenhuma NFSe.\n"},
        {"<XML_Notas/>", "X203|Não foi retornado nenhuma NFSe.\n"},
        {"<XML_Notas><Reg20/><Reg20/></XML_Notas>",
         "X999|Erro de Conexão: A tag Reg20 de XML_Notas aparece 2 vezes; o leiaute admite uma só.\n"},
        {"<Messages><Message><Id>E7</Id><Description>Protocolo</Description></Message></Messages>", "E7|Protocolo\n"}}) {
    SCOPED_TRACE(corpo);
    TNFSeConsultaLoteRpsResponse r;
    r.ArquivoRetorno = "<Sdt_consultanotasprotocoloout>" + corpo + "</Sdt_consultanotasprotocoloout>";
    p.TratarRetornoConsultaLoteRps(r);
    EXPECT_EQ(errosConam(r), erros);
  }
}

// A link answer without a link is no success, whatever its flag says.
TEST(NfseConamMensagens, ALinkAnswerWithoutALinkIsNoSuccess) {
  auto a = ambienteConam("conam-link", "https://127.0.0.1:1/x");
  ConamExposto p(a->c());
  const std::string nota = "<Lista_Notas><Nota><LinkImpressao>https://nfse.teste/i?n=1</LinkImpressao></Nota></Lista_Notas>";
  // The outcome rests on the link and the messages together. Flag true with no note gives X203,
  // and so does flag false with no message. When the service explains its refusal, its own E40 is
  // reported and X203 is not added.
  const struct {
    std::string corpo;
    const char* erros;
  } casos[] = {
      {"<Sucesso>true</Sucesso>" + nota, ""},
      {"<Sucesso>true</Sucesso>", "X203|Não foi retornado nenhuma NFSe.\n"},
      {"<Sucesso>true</Sucesso><Lista_Notas/>", "X203|Não foi retornado nenhuma NFSe.\n"},
      {"<Sucesso>false</Sucesso>", "X203|Não foi retornado nenhuma NFSe.\n"},
      {"<Sucesso>false</Sucesso><Messages><Message><Id>E40</Id><Description>Login</Description></Message></Messages>",
       "E40|Login\n"},
      // A flag given twice is neither.
      {"<Sucesso>true</Sucesso><Sucesso>false</Sucesso>" + nota,
       "X999|Erro de Conexão: A tag Sucesso de SDT_IMPRESSAO_OUT aparece 2 vezes; o leiaute admite uma só.\n"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.corpo);
    TNFSeConsultaLinkNFSeResponse r;
    r.ArquivoRetorno = "<SDT_IMPRESSAO_OUT>" + k.corpo + "</SDT_IMPRESSAO_OUT>";
    p.TratarRetornoConsultaLinkNFSe(r);
    EXPECT_EQ(errosConam(r), k.erros);
    // An empty expected error text marks the good case, so the test on its first character selects
    // between the real link and none. In the doubled-flag case a note is present, yet the link
    // must stay empty.
    EXPECT_EQ(r.Link, *k.erros ? "" : "https://nfse.teste/i?n=1");
  }
}

TEST(NfseConamLeitura, ReturnedNoteAndItsTaxes) {
  auto a = ambienteConam("conam-leitura", "https://127.0.0.1:1/x");
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // Sets the text and reads it into the note in one step. Withheld ISS of 5,00 leaves a net value
  // of 100 - 5 = 95, and the two federal taxes add up to 0,65 + 3,00 = 3,65.
  n.SetXmlNfse("<Reg20><Reg20Item><NumNf>601</NumNf><SerNf>U</SerNf><SitNf>2</SitNf><NumRps>31</NumRps>"
               "<SerRps>A</SerRps><DtEmi>10/03/2024</DtEmi><DtHrGerNf>ontem</DtHrGerNf><VlNFS>100,00</VlNFS>"
               "<VlIssRet>5,00</VlIssRet><VlIss>2,00</VlIss><Reg30><Reg30Item><TributoSigla>PIS</TributoSigla>"
               "<TributoAliquota>0,65</TributoAliquota><TributoValor>0,65</TributoValor></Reg30Item><Reg30Item>"
               "<TributoSigla>COFINS</TributoSigla><TributoAliquota>3,00</TributoAliquota><TributoValor>3,00"
               "</TributoValor></Reg30Item></Reg30></Reg20Item></Reg20>");
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(d.Numero, "601");
  // SitNf 2 reads as cancelled; 1 reads as normal, as a later test shows.
  EXPECT_EQ(d.SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(d.DataEmissao, core::DateTime::fromCivil(2024, 3, 10));
  EXPECT_EQ(d.dhRecebimento, core::DateTime());  // unreadable: empty, not now
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorLiquidoNfse, 95);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIssRetido, 5);
  EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.RetencoesFederais, 3.65);

  // One note per text: a second note or tax block is never dropped for the first.
  const struct {
    // In a tax block Reg30Item may repeat, as PIS and COFINS do in the note above, but not with
    // the same TributoSigla: with PIS at 0,65 and again at 9,00 the reader refuses instead of
    // choosing. The other cases double a group that may stand once, under each root the reader
    // accepts.
    const char* xml;
    const char* grupo;
  } dobrados[] = {
      {"<Reg20><Reg20Item><NumNf>601</NumNf></Reg20Item><Reg20Item><NumNf>602</NumNf></Reg20Item></Reg20>", "Reg20Item"},
      {"<Reg20><CompNfse><NumNf>601</NumNf></CompNfse><CompNfse><NumNf>602</NumNf></CompNfse></Reg20>", "CompNfse"},
      {"<Reg20><Reg20Item><NumNf>601</NumNf><DtEmiRps>10/03/2024</DtEmiRps><Reg30/><Reg30/></Reg20Item></Reg20>",
       "Reg30"},
      {"<Lote><Reg20Item><NumRps>31</NumRps></Reg20Item><Reg20Item><NumRps>32</NumRps></Reg20Item></Lote>", "Reg20Item"},
      {"<Reg20><Reg20Item><NumNf>601</NumNf><Reg30><Reg30Item><TributoSigla>PIS</TributoSigla><TributoValor>0,65"
       "</TributoValor></Reg30Item><Reg30Item><TributoSigla>PIS</TributoSigla><TributoValor>9,00</TributoValor>"
       "</Reg30Item></Reg30></Reg20Item></Reg20>",
       "Reg30Item"},
  };
  for (const auto& k : dobrados) {
    // A fresh note for each case, so that nothing read before can affect the next refusal.
    TNotaFiscal& x = a->c().NotasFiscais.New();
    try {
      x.LerXML(k.xml);
      ADD_FAILURE() << "read: " << k.xml;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("O grupo ") + k.grupo + " de "), std::string::npos) << e.what();
    }
  }
}

// The writer's RPS read back: identification, values, taker, e-mails, taxes and the place
// of service, which is the service's address and only there when the RPS carries it.
TEST(NfseConamLeitura, WrittenRpsReadsBack) {
  auto a = ambienteConam("conam-rps", "https://127.0.0.1:1/x");
  // The same RPS is written with and without a service address. lido is the place the reader must
  // report: the taker when the address is absent, the provider when it was written.
  struct Caso {
    bool local;
    TLogradouroLocalPrestacaoServico lido;
  } casos[] = {{false, TLogradouroLocalPrestacaoServico::llpTomador},
               {true, TLogradouroLocalPrestacaoServico::llpPrestador}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.local);
    const std::string xml = escreverConam(*a, [&](TNFSe& f) {
      f.Tomador.Endereco.Endereco = "Rua do Tomador";
      f.Tomador.Contato.Email = "t@x.com";
      f.email.New().emailCC = "c@x.com";
      // The separator changes twice on the way: the semicolon is written as two backslashes and
      // read back as a line break, so the text does not return as it was given.
      f.Servico.Discriminacao = "a;b";
      f.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
      f.Servico.Valores.ValorIssRetido = 0.01;
      f.Servico.Valores.AliquotaIr = 1.5;
      f.Servico.Valores.ValorIr = 1.2;
      // Leaves the service address empty in the first case, so the writer has no place of service
      // to put in the RPS.
      if (!k.local) return;
      f.LogradouroLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpPrestador;
      f.Servico.Endereco.Endereco = "Rua da Obra";
      f.Servico.Endereco.Numero = "7";
      f.Servico.Endereco.xMunicipio = "Cosmopolis";
      f.Servico.Endereco.UF = "SP";
    });
    TNotaFiscal& n = a->c().NotasFiscais.New();
    // Set on the receiving note before reading. The RPS holds a service address in the second
    // case, and this value shows that the reader does not put it in the provider's address.
    n.NFSe().Prestador.Endereco.Endereco = "Rua do Prestador";
    ASSERT_TRUE(n.LerXML(xml)) << xml;
    const TNFSe& d = n.NFSe();
    EXPECT_EQ(d.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(d.IdentificacaoRps.Tipo, TTipoRPS::trRPS);
    EXPECT_EQ(d.IdentificacaoRps.Numero + "|" + d.IdentificacaoRps.Serie, "31|A");
    EXPECT_EQ(d.DataEmissaoRps, core::DateTime::fromCivil(2024, 3, 10));
    EXPECT_EQ(d.Servico.Discriminacao, "a\r\nb");
    EXPECT_EQ(d.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 0.5);
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIssRetido, 0.01);
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIr, 1.2);
    // IR is the one federal tax in this RPS, so the total of federal withholdings equals its 1.2;
    // the withheld ISS of 0.01 is not part of it.
    EXPECT_DOUBLE_EQ(d.Servico.Valores.RetencoesFederais, 1.2);
    EXPECT_EQ(d.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
    EXPECT_EQ(d.Tomador.Endereco.Endereco, "Rua do Tomador");
    EXPECT_EQ(d.Tomador.Contato.Email, "t@x.com");
    ASSERT_EQ(d.email.Count(), 1u);
    EXPECT_EQ(d.email[0].emailCC, "c@x.com");
    EXPECT_EQ(d.LogradouroLocalPrestacaoServico, k.lido);
    EXPECT_EQ(d.Servico.Endereco.Endereco + "|" + d.Servico.Endereco.Numero + "|" + d.Servico.Endereco.UF,
              k.local ? "Rua da Obra|7|SP" : "||");
    EXPECT_EQ(d.Prestador.Endereco.Endereco, "Rua do Prestador") << "the provider's address is not the place";
    // Ends the life of the note that n and d refer to; both are declared again in the next round.
    a->c().NotasFiscais.Clear();
  }
  // An NFS-e whose emission date is only in "DtEmiNf".
  TNotaFiscal& f = a->c().NotasFiscais.New();
  // DtEmi is present but empty, which must count as absent for the fallback to DtEmiNf to apply.
  // The competence then takes the same date.
  f.SetXmlNfse("<Reg20><Reg20Item><NumNf>603</NumNf><DtEmi/><DtEmiNf>11/03/2024</DtEmiNf><SitNf>1</SitNf>"
               "</Reg20Item></Reg20>");
  EXPECT_EQ(f.NFSe().DataEmissao, core::DateTime::fromCivil(2024, 3, 11));
  EXPECT_EQ(f.NFSe().Competencia, f.NFSe().DataEmissao);
  EXPECT_EQ(f.NFSe().SituacaoNfse, TStatusNFSe::snNormal);
}

// The values of a returned NFS-e: "VlNFS" stays the service value and the
// note's total, what was withheld comes off it in the net value, the ISS is the
// note's only when nothing was withheld; the provider's registrations, address
// and Simples adhesion date come along ("/  /" is no date).
TEST(NfseConamLeitura, ReturnedNoteKeepsItsWholeValueBesideTheNetOneAndTheProviderIsRead) {
  // With 5,00 withheld the net value is 100 - 5 = 95 and the service's ISS is 0. With nothing
  // withheld the net stays 100 and the ISS is the 2,00 of VlIss.
  struct Caso {
    const char* retido;
    const char* adesao;
    double liquido, iss;
    core::DateTime dataAdesao;
  } casos[] = {{"5,00", "/  /", 95, 0, core::DateTime()},
               {"0,00", "15/01/2020", 100, 2, core::DateTime::fromCivil(2020, 1, 15)}};
  auto a = ambienteConam("conam-valores", "https://127.0.0.1:1/x");
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.retido);
    TNotaFiscal& n = a->c().NotasFiscais.New();
    n.SetXmlNfse(std::string("<Reg20><Reg20Item><NumNf>602</NumNf><NumRps>32</NumRps><SerRps>A</SerRps>"
                             "<DtEmiRps>10/03/2024</DtEmiRps><DtAdeSN>") +
                 k.adesao +
                 "</DtAdeSN><IEPr>123456</IEPr><CodCadBic>98765</CodCadBic><LogPre>RUA DAS FLORES</LogPre>"
                 "<NumEndPre>10</NumEndPre><BairroPre>CENTRO</BairroPre><MunPre>MARINGA</MunPre>"
                 "<CepPre>87000000</CepPre><SiglaUFPre>PR</SiglaUFPre><VlNFS>100,00</VlNFS><VlIssRet>" +
                 k.retido + "</VlIssRet><VlBasCalc>100,00</VlBasCalc><AlqIss>2,00</AlqIss><VlIss>2,00</VlIss>"
                            "</Reg20Item></Reg20>");
    const TNFSe& d = n.NFSe();
    EXPECT_DOUBLE_EQ(d.ValoresNfse.ValorLiquidoNfse, k.liquido);
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorLiquidoNfse, k.liquido);
    // The service value is never below its own base.
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 100);
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorTotalNotaFiscal, 100);
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIss, k.iss);
    // The ISS in ValoresNfse is the VlIss of the answer in both cases; withholding zeroes the one
    // in Servico.Valores alone.
    EXPECT_DOUBLE_EQ(d.ValoresNfse.ValorIss, 2);
    EXPECT_DOUBLE_EQ(d.Servico.Valores.BaseCalculo, 100);
    EXPECT_DOUBLE_EQ(d.Servico.Valores.Aliquota, 2);
    EXPECT_EQ(d.DataOptanteSimplesNacional, k.dataAdesao);
    EXPECT_EQ(d.Prestador.IdentificacaoPrestador.InscricaoEstadual, "123456");
    // The municipal registration comes from CodCadBic, which sits beside IEPr, the state one.
    EXPECT_EQ(d.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "98765");
    EXPECT_EQ(d.Prestador.Endereco.Endereco + "|" + d.Prestador.Endereco.Numero + "|" + d.Prestador.Endereco.Bairro +
                  "|" + d.Prestador.Endereco.xMunicipio + "|" + d.Prestador.Endereco.CEP + "|" + d.Prestador.Endereco.UF,
              "RUA DAS FLORES|10|CENTRO|MARINGA|87000000|PR");
  }
}

TEST(NfseConam, BatchStatusNotesAndCancellationAgainstTheLocalService) {
  ServicoConam servico;
  auto a = ambienteConam("conam-servicos", servico.url());
  TZAZiNFSeX& c = a->c();
  // The later day comes first, so the batch period must be built from the earliest and latest
  // dates. Taking the first and last note would give a period that runs backwards.
  preencherConam(c.NotasFiscais.New().NFSe(), "31", 10);
  preencherConam(c.NotasFiscais.New().NFSe(), "32", 3);
  // Characters that XML must escape. The same text is checked after the batch query, so it has to
  // survive the sending, the service and the reading.
  c.NotasFiscais[0].NFSe().Tomador.RazaoSocial = "A & B <c>";
  // The service returns this text as a message of an accepted batch, which is why the successful
  // sending below still carries one alert.
  servico.mensagemLote = "Arquivo Aceito";
  // An answer with neither a protocol nor a message is no sending: its outcome is unknown.
  servico.semProtocoloLote = true;
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X201");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  // A reference to the component's own response, not a copy, so a later sending would change what
  // it shows.
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosConam(e) << e.ArquivoRetorno << "\n" << e.ArquivoEnvio;
  EXPECT_EQ(e.Protocolo, "P1");
  EXPECT_EQ(e.Alertas.Count(), 1u);
  EXPECT_EQ(servico.certificadosRecebidos(), 0);
  const std::string lote = servico.mensagens().at(0);
  EXPECT_NE(lote.find("<Ano>2024</Ano><Mes>03</Mes><CPFCNPJ>11222333000181</CPFCNPJ><DTIni>03/03/2024</DTIni>"
                      "<DTFin>10/03/2024</DTFin><TipoTrib>1</TipoTrib><Versao>4.00</Versao>"),
            std::string::npos)
      << lote;
  // Two notes of 0.5 add up to 1,00. The ISS total is ,00 because the notes carry a rate but no
  // ISS value.
  EXPECT_NE(lote.find("<Reg90><QtdRegNormal>2</QtdRegNormal><ValorNFS>1,00</ValorNFS><ValorISS>,00</ValorISS>"),
            std::string::npos)
      << lote;
  // The taxpayer code is a credential: masked in the files kept.
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta)) {
    if (!f.is_regular_file()) continue;
    std::ifstream i(f.path(), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    EXPECT_EQ(t.find("C-77"), std::string::npos) << f.path();
  }

  c.ConsultarSituacao("P1");
  EXPECT_TRUE(c.WebService.ConsultaSituacao.Sucesso) << errosConam(c.WebService.ConsultaSituacao);
  EXPECT_EQ(c.WebService.ConsultaSituacao.DescSituacao, "Lote Processado com Sucesso");
  // A state the table does not hold refuses the answer, naming the element: the batch
  // is never taken for one waiting to be processed.
  servico.situacao = "9";
  c.ConsultarSituacao("P1");
  const TNFSeConsultaSituacaoResponse& st = c.WebService.ConsultaSituacao;
  EXPECT_FALSE(st.Sucesso);
  EXPECT_NE(errosConam(st).find("PrtXSts"), std::string::npos) << errosConam(st);
  EXPECT_NE(errosConam(st).find("\"9\""), std::string::npos) << errosConam(st);
  EXPECT_NE(st.DescSituacao, "Aguardando Processamento");
  EXPECT_TRUE(st.Situacao.empty());
  // Back to the state the table knows, so the queries that follow are not affected.
  servico.situacao = "5";

  // A word where the second NFS-e's value belongs refuses the whole answer, naming the
  // element, before any note takes its NFS-e.
  std::vector<std::string> antes;
  for (std::size_t i = 0; i < c.NotasFiscais.Count(); ++i) antes.push_back(c.NotasFiscais[i].XmlNfse);
  // The damage is in the second note, behind a good first one. Reading and storing note by note
  // would already have changed the first when the error showed up.
  servico.rpsComValorDanificado = "32";
  c.ConsultarLoteRps("P1");
  EXPECT_FALSE(c.WebService.ConsultaLoteRps.Sucesso);
  EXPECT_NE(errosConam(c.WebService.ConsultaLoteRps).find("VlNFS"), std::string::npos)
      << errosConam(c.WebService.ConsultaLoteRps);
  EXPECT_EQ(c.WebService.ConsultaLoteRps.Resumos.Count(), 0u);
  // An assertion, because the loop below indexes the list by the size saved earlier.
  ASSERT_EQ(c.NotasFiscais.Count(), antes.size());
  for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(c.NotasFiscais[i].XmlNfse, antes[i]) << i;
  // This setting stays in force until it is cleared, and the next query needs an undamaged answer.
  servico.rpsComValorDanificado.clear();

  c.ConsultarLoteRps("P1");
  const TNFSeConsultaLoteRpsResponse& q = c.WebService.ConsultaLoteRps;
  ASSERT_TRUE(q.Sucesso) << errosConam(q);
  ASSERT_EQ(q.Resumos.Count(), 2u);
  // Still two: each returned NFS-e went to the note that holds its RPS instead of being added as a
  // new one.
  EXPECT_EQ(c.NotasFiscais.Count(), 2u);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "601");
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Tomador.RazaoSocial, "A & B <c>");

  // Good for one answer. The next query gets its notes again without a reset, as the count of 51
  // shows.
  servico.semReg20 = true;
  c.ConsultarLoteRps("P1");
  EXPECT_EQ(errosConam(c.WebService.ConsultaLoteRps), "X203|Não foi retornado nenhuma NFSe.\n");
  EXPECT_EQ(c.WebService.ConsultaLoteRps.Resumos.Count(), 0u);

  // An answer of more NFS-e than a batch holds is refused whole: no note, file or
  // summary for any of them.
  servico.notasAlheias = 49;
  c.ConsultarLoteRps("P1");
  EXPECT_NE(errosConam(c.WebService.ConsultaLoteRps).find("O grupo Reg20Item de Reg20 se repete 51 vezes; o leiaute "
                                                          "admite até 50."),
            std::string::npos)
      << errosConam(c.WebService.ConsultaLoteRps);
  EXPECT_EQ(c.WebService.ConsultaLoteRps.Resumos.Count(), 0u);
  EXPECT_EQ(c.NotasFiscais.Count(), 2u);

  // NFS-e of RPS the component does not hold come in as new notes, summarised from them.
  c.NotasFiscais.Clear();
  c.ConsultarLoteRps("P1");
  ASSERT_EQ(c.WebService.ConsultaLoteRps.Resumos.Count(), 2u) << errosConam(c.WebService.ConsultaLoteRps);
  ASSERT_EQ(c.NotasFiscais.Count(), 2u);
  EXPECT_EQ(c.NotasFiscais[1].NFSe().IdentificacaoRps.Numero, "32");
  EXPECT_EQ(c.WebService.ConsultaLoteRps.Resumos[1].NumeroNota, c.NotasFiscais[1].NFSe().Numero);
  EXPECT_EQ(c.WebService.ConsultaLoteRps.Resumos[1].NumeroRps, "32");

  // The query by RPS has no Conam request.
  try {
    c.Provider()->ConsultaNFSeporRps();
    ADD_FAILURE() << "the query by RPS ran";
  } catch (const std::exception& ex) {
    EXPECT_NE(std::string(ex.what()).find("não implementado"), std::string::npos) << ex.what();
  }

  // Identifies the note by its own number and series, by the RPS behind it and by its value. The
  // same data serves both attempts below.
  TInfCancelamento inf;
  inf.NumeroNFSe = "601";
  inf.SerieNFSe = "U";
  inf.NumeroRps = 31;
  inf.SerieRps = "A";
  inf.ValorNFSe = 0.5;
  inf.MotCancelamento = "Erro";
  // Neither the service's "OK" nor a protocol: the cancellation is not confirmed.
  servico.semConfirmacaoCancelamento = true;
  c.CancelarNFSe(inf);
  EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso);
  EXPECT_EQ(errosConam(c.WebService.CancelaNFSe), "X204|Confirmação do Cancelamento não encontrada.\n");
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosConam(c.WebService.CancelaNFSe);
  // The value has a decimal point and no leading zero, .50, which is the form FormatarValor gives
  // for 0.5 with a point as separator.
  EXPECT_NE(servico.mensagens().back().find("<ValorNota>.50</ValorNota>"), std::string::npos);

  // The print link: the message escaped in "Xml_entrada", the month without a leading zero.
  TNFSeConsultaLinkNFSeResponse& l = c.WebService.ConsultaLinkNFSe;
  l.Clear();
  l.InfConsultaLinkNFSe.Competencia = core::DateTime::fromCivil(2024, 3, 1);
  l.InfConsultaLinkNFSe.NumeroNFSe = "601";
  l.InfConsultaLinkNFSe.SerieNFSe = "U";
  l.InfConsultaLinkNFSe.NumeroRps = 31;
  // The RPS series was left out above, so the check stops the query with X103. The request is then
  // cleared and filled again in full, because Clear empties the query data along with the errors.
  c.Provider()->ConsultaLinkNFSe();
  EXPECT_EQ(errosConam(l), "X103|Série do Rps não informada.\n");
  l.Clear();
  l.InfConsultaLinkNFSe.Competencia = core::DateTime::fromCivil(2024, 3, 1);
  l.InfConsultaLinkNFSe.NumeroNFSe = "601";
  l.InfConsultaLinkNFSe.SerieNFSe = "U";
  l.InfConsultaLinkNFSe.NumeroRps = 31;
  l.InfConsultaLinkNFSe.SerieRps = "A";
  c.Provider()->ConsultaLinkNFSe();
  EXPECT_TRUE(l.Sucesso) << errosConam(l) << l.ArquivoRetorno;
  EXPECT_NE(servico.mensagens().back().find("<Competencia_Mes>3</Competencia_Mes>"), std::string::npos);
  EXPECT_EQ(l.Link, "https://nfse.teste/imprimir?n=601&m=3");
  // Refused: each message of the answer an error, and no link.
  c.Configuracoes.Geral.Emitente.WSUser = "U2";
  // Passes a copy. The argument would otherwise be a member of the very response that the call
  // resets and fills.
  c.ConsultarLinkNFSe(TInfConsultaLinkNFSe(l.InfConsultaLinkNFSe));
  EXPECT_FALSE(l.Sucesso);
  EXPECT_EQ(errosConam(l), "E40|Login\nE41|Versao\n");
  EXPECT_EQ(l.Link, "");
  c.Configuracoes.Geral.Emitente.WSUser = "U1";

  // An empty user: only X119, nothing sent.
  const std::size_t enviadas = servico.mensagens().size();
  c.Configuracoes.Geral.Emitente.WSUser.clear();
  c.Configuracoes.Geral.Emitente.WSSenha.clear();
  c.ConsultarSituacao("P1");
  EXPECT_EQ(errosConam(c.WebService.ConsultaSituacao), "X119|Emitente.WSUser não informado.\n");
  EXPECT_EQ(servico.mensagens().size(), enviadas);
}

}  // namespace

// The taxation block is the first note's; a cut-off answer is no sending.
TEST(NfseConam, TaxationBlockOfTheFirstNoteAndACutOffAnswer) {
  ServicoConam servico;
  auto a = ambienteConam("conam-simples", servico.url());
  TZAZiNFSeX& c = a->c();
  // The first note opts for the Simples regime and the second does not, so a header built from the
  // wrong note would show. A yes here gives TipoTrib 4, where the plain notes of the earlier batch
  // gave 1.
  TNFSe& p = c.NotasFiscais.New().NFSe();
  preencherConam(p, "41", 5);
  p.OptanteSimplesNacional = TnfseSimNao::snSim;
  p.DataOptanteSimplesNacional = core::DateTime::fromCivil(2020, 2, 1);
  p.RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisSN;
  // This is also the rate expected in AlqIssSN_IP, as 2,50.
  p.Servico.Valores.Aliquota = 2.5;
  p.Servico.Valores.AliquotaPis = 0.65;
  // COFINS has a rate and no value, while IR has a value and no rate. The batch is expected to
  // count 2 taxes and to sum 0.1 + 0.2 = ,30, which fits the two that carry a value.
  p.Servico.Valores.AliquotaCofins = 3;
  p.Servico.Valores.ValorIr = 0.1;
  p.Servico.Valores.ValorPis = 0.2;
  TNFSe& s = c.NotasFiscais.New().NFSe();
  preencherConam(s, "42", 6);
  s.OptanteSimplesNacional = TnfseSimNao::snNao;
  // The special ISS situation belongs to the second note, so TribTpSusp and TribProcSusp must stay
  // empty in the header.
  s.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExportacao;
  // Cuts off one answer; the second Emitir gets a whole one without the switch being reset.
  servico.loteTruncado = true;
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  EXPECT_TRUE(c.WebService.Emite.Protocolo.empty());
  // Unreadable: an unknown outcome, the reason named.
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << errosConam(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X201");
  EXPECT_NE(c.WebService.Emite.Erros[0].Descricao.find("tag Protocolo"), std::string::npos)
      << errosConam(c.WebService.Emite);
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosConam(c.WebService.Emite);
  // The loop keeps the last matching message, so after two sendings the batch checked is the one
  // that was accepted.
  std::string lote;
  for (const std::string& m : servico.mensagens())
    if (m.find("<Sdt_processarpsin>") != std::string::npos) lote = m;
  EXPECT_NE(lote.find("<DTIni>05/03/2024</DTIni><DTFin>06/03/2024</DTFin><TipoTrib>4</TipoTrib>"
                      "<DtAdeSN>01/02/2020</DtAdeSN><AlqIssSN_IP>2,50</AlqIssSN_IP><RegApTribSN>2</RegApTribSN>"
                      "<TribTpSusp/><TribProcSusp/><Versao>4.00</Versao>"),
            std::string::npos)
      << lote;
  EXPECT_NE(lote.find("<QtdReg30>2</QtdReg30><ValorTributos>,30</ValorTributos>"), std::string::npos) << lote;
}

TEST(NfseConamLeitura, IniOfRpsAndNfse) {
  auto a = ambienteConam("conam-ini", "https://127.0.0.1:1/x");
  // An RPS: two e-mails (the list ends at the first section missing), the withheld
  // value as given, the IBS/CBS sections through the base reader.
  TNotaFiscal& r = a->c().NotasFiscais.New();
  // Lowercase nfse does not make this an NFS-e, so the Numero beside it is ignored. Section Email3
  // is missing, so the list ends at two and Email4 is not read. The provider's RazaoSocial is
  // given to show that an RPS leaves it out.
  ASSERT_TRUE(r.LerArqIni("[IdentificacaoNFSe]\nTipoXML=nfse\nNumero=9\n"
                          "[IdentificacaoRps]\nNumero=31\nSerie=A\nDataEmissao=10/03/2024\n"
                          "[Servico]\nItemListaServico=01.07\nDiscriminacao=linha 1\\\\linha 2\nCodigoMunicipio=3512803\n"
                          "[Valores]\nValorServicos=100,50\nValorIssRetido=5\nValorPis=0,65\n"
                          "[Tomador]\nCNPJCPF=11144477735\nRazaoSocial=Tomador\nCEP=01001000\n"
                          "[Prestador]\nLogradouro=Rua P\nNumero=88\nRazaoSocial=Nao lida\n"
                          "[Email1]\nemailCC=a@x.com\n[Email2]\nemailCC=b@x.com\n[Email4]\nemailCC=d@x.com\n"
                          "[tribFederal]\nvPis=0,65\nvBCPisCofins=100\n"
                          "[IBSCBSDPS]\nfinNFSe=0\nindFinal=0\ncIndOp=020101\nindDest=0\n[Destinatario]\nRazaoSocial=Destino\n"));
  const TNFSe& d = r.NFSe();
  EXPECT_EQ(d.tpXML, TtpXML::txmlRPS) << "only \"NFSE\" reads an NFS-e";
  EXPECT_EQ(d.Numero, "");
  EXPECT_EQ(d.IdentificacaoRps.Numero, "31");
  EXPECT_EQ(d.DataEmissao, core::DateTime::fromCivil(2024, 3, 10));
  EXPECT_EQ(d.DataEmissaoRps, d.DataEmissao) << "no DataEmissaoRps: the emission date";
  EXPECT_EQ(d.Servico.Discriminacao, "linha 1\r\nlinha 2");
  // The text holds just the municipality code, so the name has to come from a lookup.
  EXPECT_EQ(d.Servico.Endereco.xMunicipio.empty(), false) << "named from the municipality code";
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 100.5);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIssRetido, 5);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.tribFed.vBCPisCofins, 100);
  EXPECT_EQ(d.Prestador.Endereco.Numero, "88");
  EXPECT_EQ(d.Prestador.RazaoSocial, "") << "an RPS reads the provider's address only";
  ASSERT_EQ(d.email.Count(), 2u);
  EXPECT_EQ(d.email[1].emailCC, "b@x.com");
  EXPECT_EQ(d.IBSCBS.cIndOp, "020101");
  EXPECT_EQ(d.IBSCBS.dest.xNome, "Destino");

  // An NFS-e: the withheld ISS leaves no ISS due, the net value drops the withheld
  // amount while the service value stays whole, and the note's number is the one
  // of [IdentificacaoNFSe].
  TNotaFiscal& n = a->c().NotasFiscais.New();
  // The given values disagree with the result on purpose: a net value of 100 and an ISS of 2 stand
  // beside 5 withheld. The reader must return 100 - 5 = 95 as net and 0 as ISS, and mark the ISS
  // as withheld.
  ASSERT_TRUE(n.LerArqIni("[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=601\nStatusNFSe=2\nCodigoVerificacao=CV1\n"
                          "[IdentificacaoRps]\nNumero=31\nSerie=A\n"
                          "[Valores]\nValorServicos=100\nValorIss=2\nValorIssRetido=5\nValorPis=0,65\nValorCofins=3\n"
                          "[ValoresNFSe]\nValorLiquidoNfse=100\nBaseCalculo=100\nAliquota=2\n"
                          "[Prestador]\nNumero=88\nCNPJ=11222333000181\n"));
  const TNFSe& f = n.NFSe();
  EXPECT_EQ(f.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(f.Numero, "601");
  // The identifier is the RPS number followed by its series, 31 and A.
  EXPECT_EQ(f.InfID.ID, "31A");
  EXPECT_EQ(f.SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(f.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(f.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
  EXPECT_DOUBLE_EQ(f.Servico.Valores.ValorIss, 0);
  EXPECT_DOUBLE_EQ(f.Servico.Valores.ValorIssRetido, 5);
  EXPECT_DOUBLE_EQ(f.ValoresNfse.ValorLiquidoNfse, 95);
  EXPECT_DOUBLE_EQ(f.Servico.Valores.ValorServicos, 100);
  // PIS and COFINS add up to 0.65 + 3 = 3.65; the withheld ISS is not a federal tax and stays out.
  EXPECT_DOUBLE_EQ(f.Servico.Valores.RetencoesFederais, 3.65);

  TNotaFiscal& x = a->c().NotasFiscais.New();
  // Text without a section header is refused with an exception, not read as an empty note.
  EXPECT_THROW(x.LerArqIni("sem secoes"), std::exception);

  // A damaged value is refused whole, naming its key, and the note stays as it was.
  const struct {
    // One damaged entry per case: a status outside the table, a day that does not exist, letters
    // after a number, unknown codes, and a key given twice. The second field is the part of the
    // message that tells the user where to look.
    const char* ini;
    const char* chave;
  } danificados[] = {
      {"[IdentificacaoNFSe]\nTipoXML=NFSE\nStatusNFSe=9\n", "[IdentificacaoNFSe] StatusNFSe"},
      {"[IdentificacaoNFSe]\nTipoXML=NFSE\nDataEmissao=31/02/2024\n", "[IdentificacaoNFSe] DataEmissao"},
      {"[Valores]\nValorServicos=12abc\n", "[Valores] ValorServicos"},
      {"[Prestador]\nOptanteSN=7\n", "[Prestador] OptanteSN"},
      {"[tribFederal]\nCST=XX\n", "[tribFederal] CST"},
      {"[tribFederal]\ntpRetPisCofins=Z\n", "[tribFederal] tpRetPisCofins"},
      // A key given twice: which value stands cannot be told.
      {"[Valores]\nValorServicos=10\nValorServicos=100\n", "a chave \"ValorServicos\" da seção [Valores] aparece mais"},
  };
  for (const auto& k : danificados) {
    SCOPED_TRACE(k.chave);
    TNotaFiscal& d = a->c().NotasFiscais.New();
    // A value unlike the 31 in the text. The text opens with that valid number, so a reader that
    // stored as it went would have replaced the 77 before reaching the bad key.
    d.NFSe().IdentificacaoRps.Numero = "77";
    try {
      d.LerArqIni(std::string("[IdentificacaoRps]\nNumero=31\n") + k.ini);
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(k.chave), std::string::npos) << e.what();
    }
    EXPECT_EQ(d.NFSe().IdentificacaoRps.Numero, "77");
  }

  // A numbered list past the layout's count is refused whole, naming the list, not cut short.
  auto secoes = [](const char* formato, int quantas, const char* linha) {
    std::string t;
    for (int n = 1; n <= quantas; ++n) {
      // Room enough for the formats used here; the longest name, Documentos1001, takes 14
      // characters, and snprintf cuts a longer one instead of overrunning.
      char nome[32];
      std::snprintf(nome, sizeof nome, formato, n);
      t += "[" + std::string(nome) + "]\n" + linha + "\n";
    }
    return t;
  };
  // The opening section for the two IBS/CBS lists below; the e-mail list does not depend on it.
  const std::string ibs = "[IBSCBSDPS]\nfinNFSe=0\nindFinal=0\ncIndOp=020101\nindDest=0\n";
  // 100 gRefNFSe, 1001 Documentos and 1000 Email sections must each be refused. The message has to
  // name the list, so a refusal for another reason does not pass the test.
  const struct {
    std::string ini;
    const char* lista;
  } demais[] = {
      {ibs + secoes("gRefNFSe%02d", 100, "refNFSe=35030821122233300018100001000000000000123"), "gRefNFSe"},
      {ibs + secoes("Documentos%04d", 1001, "nDoc=1\ntipoChaveDFe=1\ntpReeRepRes=01"), "Documentos"},
      {secoes("Email%d", 1000, "emailCC=a@x.com"), "Email"},
  };
  for (const auto& k : demais) {
    SCOPED_TRACE(k.lista);
    TNotaFiscal& d = a->c().NotasFiscais.New();
    try {
      d.LerArqIni("[IdentificacaoRps]\nNumero=31\n" + k.ini);
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("seção ") + k.lista + " se repete"), std::string::npos) << e.what();
    }
  }
}
// The city takes an RPS (series and number) once.
TEST(NfseConam, TheSameRpsInAnotherBatchIsRefused) {
  ServicoConam servico;
  auto a = ambienteConam("conam-repetido", servico.url());
  TZAZiNFSeX& c = a->c();
  preencherConam(c.NotasFiscais.New().NFSe(), "41");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosConam(c.WebService.Emite);
  // The second batch starts from an empty list and a new note with the same number and series. A
  // different batch number does not make the RPS new. The service object is shared by both
  // sendings, which lets it remember the first.
  c.NotasFiscais.Clear();
  preencherConam(c.NotasFiscais.New().NFSe(), "41");
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosConam(c.WebService.Emite).find("L801"), std::string::npos) << errosConam(c.WebService.Emite);
}

// With the RPS signing switch on, each RPS is signed whole before it goes into the batch,
// its signature inside its "Reg20Item"; the service verifies it against the signer's CA
// and refuses one that does not chain to the CA it trusts. Off, nothing is signed.
TEST(NfseConam, TheRpsIsSignedWithTheSwitchOn) {
  const auto& certs = orvane::testdfe::testCertificates();
  // autoridadeDoAssinante selects the CA the service trusts for signatures: the signer's own or an
  // unrelated one. The third case signs properly and must still be refused, since its chain ends
  // at the wrong CA.
  struct Caso {
    bool assinar;
    bool autoridadeDoAssinante;
    int assinaturas;  // signatures in the batch
    bool aceito;
  } casos[] = {{false, true, 0, true}, {true, true, 2, true}, {true, false, 2, false}};
  int n = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE(n);
    // Service and environment are new in each round, so the RPS numbers can be reused without
    // being refused as repeated, and message 0 is this round's batch.
    ServicoConam servico;
    servico.autoridadeAssinatura = k.autoridadeDoAssinante ? certs.caPem : nt::pki().caCert;
    auto a = ambienteConam("conam-assinado-" + std::to_string(n++), servico.url());
    TZAZiNFSeX& c = a->c();
    c.Configuracoes.Certificados.ArquivoPFX = certs.issuerP12;
    c.Configuracoes.Certificados.Senha = "ref.senha";
    // The settings hold a reference in place of the password, and this function resolves it. An
    // unknown reference gives an empty string. The password is captured by value, so the function
    // does not depend on the certificate object.
    c.Configuracoes.Segredos = [senha = certs.password](std::string_view ref) {
      return ref == "ref.senha" ? senha : std::string();
    };
    // Changes the provider in use, so it comes after the environment has chosen the city and
    // before the sending.
    c.Provider()->ConfigAssinar().Rps = k.assinar;
    preencherConam(c.NotasFiscais.New().NFSe(), "61");
    preencherConam(c.NotasFiscais.New().NFSe(), "62");
    c.Emitir("1", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    const std::string lote = servico.mensagens().at(0);
    std::size_t assinaturas = 0;
    // Counts the places where a signature closes directly before its Reg20Item does, which shows
    // both that it is inside the item and that it comes last. The batch is counted in the refused
    // case too, because it was signed and sent.
    for (std::size_t p = lote.find("</Signature></Reg20Item>"); p != std::string::npos;
         p = lote.find("</Signature></Reg20Item>", p + 1))
      ++assinaturas;
    EXPECT_EQ(assinaturas, static_cast<std::size_t>(k.assinaturas)) << lote;
    EXPECT_EQ(e.Sucesso, k.aceito) << errosConam(e);
    // Zero when refused: the service stops at the first RPS, 61, so not even one signature is
    // counted as verified.
    EXPECT_EQ(servico.assinaturasVerificadas(), k.aceito ? k.assinaturas : 0);
    if (!k.aceito) {
      EXPECT_NE(errosConam(e).find("E15|Assinatura do RPS 61 invalida"), std::string::npos) << errosConam(e);
    }
  }
}
