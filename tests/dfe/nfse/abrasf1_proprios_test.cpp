// The ABRASF 1.00 families with documents of their own: their RPS against golden files
// made from the families' element tables, their readers, and their own messages and
// answers against the local municipal service (the common round of emission, queries
// and cancellation runs for them in abrasf1_test.cpp with every family of the table).
#include <gtest/gtest.h>

#include <tuple>

#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/nfse/abrasf1_familias.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/abrasf1_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace tn = orvane::testnfse;
namespace tk = orvane::testkit;
using namespace orvane::dfe::nfse;
using orvane::core::DateTime;
using tn::ambiente;
using tn::erros;
using tn::familia;
using tn::rps;
using tn::temErro;

// Reads the bytes untouched: binary mode keeps line breaks as they are on disk, so the comparison
// in conferirOuro sees the same characters on every platform. A file that cannot be opened gives
// an empty string and no error, so an absent golden file shows up there as a difference against an
// empty text.
std::string lerArquivoProprio(const std::filesystem::path& p) {
  std::ifstream i(p, std::ios::binary);
  std::stringstream s;
  s << i.rdbuf();
  return s.str();
}

// The RPS as written, without declaration, against the golden file of the family (the
// file ends with one line break). A difference leaves the written one beside the build.
void conferirOuro(const std::string& xml, const std::string& nome) {
  // Within this function the local copy hides the tn::rps helper brought in by the using
  // declaration above; a note cannot be built here under that name.
  std::string rps = xml;
  // rfind with position 0 matches at the very start, so a declaration is removed when the text
  // opens with one and the text is left whole otherwise. From "<?xml version="1.0"?><Rps>" what
  // stays is "<Rps>", the part from two characters past the first "?>".
  if (rps.rfind("<?xml", 0) == 0) rps = rps.substr(rps.find("?>") + 2);
  const std::filesystem::path ouro = std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "abrasf1" / nome;
  // Line breaks at the end of the golden file are dropped below, LF and CR alike, so the way an
  // editor or a checkout ends the file does not matter. Breaks inside the document still count as
  // differences.
  std::string esperado = lerArquivoProprio(ouro);
  while (!esperado.empty() && (esperado.back() == '\n' || esperado.back() == '\r')) esperado.pop_back();
  // Runs before the expectation and only on a difference. The text goes to the system's temporary
  // directory, for instance as "novo-publica_rps.xml", with one line break added so that it has
  // the form of a golden file and can be compared with the old one, or take its place once the
  // change is known to be wanted.
  if (rps != esperado) std::ofstream(std::filesystem::temp_directory_path() / ("novo-" + nome), std::ios::binary) << rps << "\n";
  // Not fatal: the tests go on after a difference and still check the reading of the text they
  // wrote.
  EXPECT_EQ(rps, esperado) << ouro;
}

// Counts occurrences by resuming one character after the start of the last match, so overlapping
// ones count too: "aa" is found twice in "aaa". Opening tags such as "<Parcelas>" cannot overlap
// themselves, so for them the result is the number of elements. The closing ">" belongs in the
// search text, or longer names with the same beginning would be counted.
std::size_t contarProprio(const std::string& t, const std::string& s) {
  std::size_t n = 0;
  for (std::size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
  return n;
}

// ---------------------------------------------------------------- ISSFortaleza

// An RPS with every group the family adds: the NBS code, the address of the work, the
// event, the foreign trade and the reform's group with a recipient, a property, three
// reimbursement documents of the three kinds, the regular taxation and the deferral.
void preencherFortaleza(TNFSe& d) {
  // The values below are tied to the golden file and to the checks of the tests that call this.
  // Changing one means changing issfortaleza_rps.xml, the read-back test and the test of codes
  // outside their tables, which looks for elements written from here.
  d.Servico.CodigoNBS = "115011000";
  d.ConstrucaoCivil.CodigoObra = "OB1";
  d.ConstrucaoCivil.Art = "ART9";
  // The address is emptied before it is filled, so nothing the common RPS fixture may have put
  // there reaches the golden file.
  d.ConstrucaoCivil.Endereco = {};
  d.ConstrucaoCivil.Endereco.Endereco = "Rua da Obra";
  d.ConstrucaoCivil.Endereco.Numero = "10";
  d.ConstrucaoCivil.Endereco.CodigoMunicipio = "2304400";
  d.ConstrucaoCivil.Endereco.UF = "CE";
  d.ConstrucaoCivil.Endereco.CEP = "60000000";
  TEvento& ev = d.Servico.Evento;
  ev.xNome = "Feira do Livro";
  ev.dtIni = DateTime::fromCivil(2024, 3, 20);
  ev.dtFim = DateTime::fromCivil(2024, 3, 22);
  ev.idAtvEvt = "EV-7";
  ev.Endereco.Endereco = "Av. Beira Mar";
  ev.Endereco.Numero = "100";
  ev.Endereco.Bairro = "Meireles";
  ev.Endereco.CodigoMunicipio = "2304400";
  ev.Endereco.UF = "CE";
  ev.Endereco.CEP = "60165121";
  TComExterior& x = d.Servico.comExt;
  x.mdPrestacao = TmdPrestacao::mpTransfronteirico;
  x.vincPrest = TvincPrest::vpSemVinculo;
  // The currency has to be other than zero for the foreign trade to be written: the case "moeda
  // zero" further down sets vServMoeda alone and expects no Exportacao.
  x.tpMoeda = 785;
  x.vServMoeda = 1500.5;
  x.mecAFComexP = TmecAFComexP::mapsNenhum;
  x.mecAFComexT = TmecAFComexT::matsNenhum;
  x.movTempBens = TMovTempBens::mtNao;
  x.mdic = 0;
  TIBSCBSDPS& i = d.IBSCBS;
  i.finNFSe = TfinNFSe::fnfsRegular;
  i.indFinal = TindFinal::ifNao;
  i.cIndOp = "100301";
  // One referenced key is enough for the normal case. The tests of the limit of 99 build their
  // hundred keys themselves, by adding to a note or by repeating this element in the text.
  i.gRefNFSe.New().refNFSe = std::string(50, '1');
  i.dest.CNPJCPF = "11222333000181";
  i.dest.xNome = "Destinataria Ltda";
  i.dest.ender.xLgr = "Rua B";
  i.dest.ender.nro = "2";
  i.dest.ender.xBairro = "Centro";
  i.dest.ender.endNac.cMun = 2304400;
  i.dest.ender.endNac.UF = "CE";
  i.dest.ender.endNac.CEP = "60000001";
  // Punctuated on purpose: the read-back test expects "8533334444", the digits alone.
  i.dest.fone = "(85) 3333-4444";
  i.dest.email = "dest@teste.test";
  // With the property's code present its address is not needed. The cases without the code,
  // further down, show that the address then decides whether Imovel is written.
  i.imovel.cCIB = "12345678";
  // Each of the three documents fills a different one of the groups dFeNacional, docFiscalOutro
  // and docOutro, which is how its kind is told. The first one also carries the supplier. Each
  // reference is finished with before the next New(), so nothing here relies on it surviving the
  // growth of the collection.
  TdocumentosCollectionItem& a = i.valores.gReeRepRes.documentos.New();
  a.dFeNacional.tipoChaveDFe = TtipoChaveDFe::tcNFe;
  a.dFeNacional.ChaveDFe = std::string(44, '2');
  a.fornec.xNome = "Fornecedor Um";
  a.fornec.NIF = "NIF-77";
  a.dtEmiDoc = DateTime::fromCivil(2024, 3, 1);
  a.dtCompDoc = DateTime::fromCivil(2024, 3, 1);
  a.tpReeRepRes = TtpReeRepRes::trrr01;
  a.vlrReeRepRes = 10.5;
  TdocumentosCollectionItem& b = i.valores.gReeRepRes.documentos.New();
  b.docFiscalOutro.cMunDocFiscal = 2304400;
  b.docFiscalOutro.nDocFiscal = "55";
  b.docFiscalOutro.xDocFiscal = "Nota municipal";
  // Issue date and competence differ in the second and third documents, so a reader or writer that
  // swapped the two would be noticed; in the first they are equal.
  b.dtEmiDoc = DateTime::fromCivil(2024, 2, 10);
  b.dtCompDoc = DateTime::fromCivil(2024, 2, 1);
  b.tpReeRepRes = TtpReeRepRes::trrr02;
  b.vlrReeRepRes = 20.25;
  TdocumentosCollectionItem& c = i.valores.gReeRepRes.documentos.New();
  c.docOutro.nDoc = "REC-3";
  c.docOutro.xDoc = "Recibo";
  c.dtEmiDoc = DateTime::fromCivil(2024, 1, 5);
  c.dtCompDoc = DateTime::fromCivil(2024, 1, 1);
  c.tpReeRepRes = TtpReeRepRes::trrr99;
  // The free description accompanies the type trrr99 of this last document; the other two have
  // types of their own and no description.
  c.xTpReeRepRes = "Outros";
  c.vlrReeRepRes = 3;
  TgIBSCBS& g = i.valores.trib.gIBSCBS;
  g.CST = TCSTIBSCBS::cst000;
  g.cClassTrib = "000001";
  // The regular taxation gets another CST and class than the group around it (200 against 000), so
  // a value read from the wrong level shows. The same goes for the two deferral rates below, 10
  // and 5.
  g.gTribRegular.CSTReg = TCSTIBSCBS::cst200;
  g.gTribRegular.cClassTribReg = "200001";
  g.gDif.pDifUF = 10;
  g.gDif.pDifCBS = 5;
}

// Writes one full RPS, compares it with the golden file and reads the same text into a second
// note. The golden file fixes what is written; the second half shows that the reader finds each
// group where the writer put it. Nothing is sent, so the address at port 1 needs no listener.
TEST(NfseAbrasf1Fortaleza, RpsWithItsOwnGroupsAgainstTheGoldenFileAndReadBack) {
  const tn::Familia f = familia("ISSFortaleza");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "fortaleza-ouro");
  TZAZiNFSeX& c = *a->comp;
  TNotaFiscal& n = rps(c, 12);
  // Fixed by hand because the text ends up in the golden file, which should not depend on the
  // fixture's default description.
  n.NFSe().Servico.Discriminacao = "Consultoria";
  preencherFortaleza(n.NFSe());
  const std::string xml = n.GerarXML();
  conferirOuro(xml, "issfortaleza_rps.xml");

  // The groups read back into a fresh note.
  TNotaFiscal& lida = c.NotasFiscais.New();
  // Fatal, since every check below would only repeat the same failure on an empty note.
  ASSERT_TRUE(lida.LerXML(xml));
  const TNFSe& d = lida.NFSe();
  EXPECT_EQ(d.Servico.CodigoNBS, "115011000");
  EXPECT_EQ(d.ConstrucaoCivil.Endereco.Endereco, "Rua da Obra");
  EXPECT_EQ(d.ConstrucaoCivil.Endereco.CEP, "60000000");
  EXPECT_EQ(d.Servico.Evento.xNome, "Feira do Livro");
  EXPECT_EQ(d.Servico.Evento.dtFim, DateTime::fromCivil(2024, 3, 22));
  EXPECT_EQ(d.Servico.Evento.Endereco.Bairro, "Meireles");
  const TIBSCBSDPS& i = d.IBSCBS;
  EXPECT_EQ(i.cIndOp, "100301");
  // The number of items is asserted before any is relied on; the same guard stands before docs[0]
  // to docs[2] are indexed.
  ASSERT_EQ(i.gRefNFSe.Count(), 1u);
  EXPECT_EQ(i.dest.CNPJCPF, "11222333000181");
  EXPECT_EQ(i.dest.ender.endNac.cMun, 2304400);
  EXPECT_EQ(i.dest.fone, "8533334444");
  EXPECT_EQ(i.imovel.cCIB, "12345678");
  ASSERT_EQ(i.valores.gReeRepRes.documentos.Count(), 3u);
  // The documents come back in the order they were written. Each index is checked by a field that
  // only its kind has: the supplier's NIF, the municipal document's number, the receipt's number.
  const auto& docs = i.valores.gReeRepRes.documentos;
  EXPECT_EQ(docs[0].fornec.NIF, "NIF-77");
  EXPECT_DOUBLE_EQ(docs[0].vlrReeRepRes, 10.5);
  EXPECT_EQ(docs[1].docFiscalOutro.nDocFiscal, "55");
  EXPECT_EQ(docs[1].dtEmiDoc, DateTime::fromCivil(2024, 2, 10));
  EXPECT_DOUBLE_EQ(docs[1].vlrReeRepRes, 20.25);
  EXPECT_EQ(docs[2].docOutro.nDoc, "REC-3");
  EXPECT_EQ(docs[2].tpReeRepRes, TtpReeRepRes::trrr99);
  EXPECT_EQ(i.valores.trib.gIBSCBS.gTribRegular.CSTReg, TCSTIBSCBS::cst200);
  EXPECT_DOUBLE_EQ(i.valores.trib.gIBSCBS.gDif.pDifCBS, 5);
}

// When the reform's group appears and what identifies its parties.
TEST(NfseAbrasf1Fortaleza, TheReformGroupAndItsParties) {
  // Each case starts from the plain common RPS and changes as little as possible, so that the
  // presence or absence of an element can be put down to the fields the case sets.
  const tn::Familia f = familia("ISSFortaleza");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "fortaleza-ibscbs");
  TZAZiNFSeX& c = *a->comp;
  // "tem" lists texts the RPS must contain and "naoTem" texts it must not. The preparation is a
  // plain function pointer, so the lambdas of the table cannot capture anything: whatever a case
  // needs has to be written inside it.
  struct Caso {
    const char* nome;
    void (*preparar)(TNFSe&);
    std::vector<const char*> tem, naoTem;
  };
  const Caso casos[] = {
      {"nada", [](TNFSe&) {}, {}, {"IbsCbs", "CodigoNbs", "Eventos", "Exportacao"}},
      {"so o CST",
       [](TNFSe& d) { d.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000; },
       {"<ns4:Valores><ns4:TributosIbsCbs><ns4:GrupoIbsCbs><CST>000</CST>"},
       {"Destinatario", "Imovel"}},
      {"destinatario sem documento",
       [](TNFSe& d) {
         // A name is enough to open the reform's group, even with no CST. Without CNPJ or NIF the
         // recipient gets NaoNif with 0 in their place, and the street is left out because no
         // municipality comes with it.
         d.IBSCBS.dest.xNome = "Sem Documento";
         d.IBSCBS.dest.ender.xLgr = "Rua Sem Municipio";
       },
       {"<ns4:Destinatario><NaoNif>0</NaoNif><Nome>Sem Documento</Nome></ns4:Destinatario>"},
       {"Rua Sem Municipio", "<ns4:Nif>"}},
      {"destinatario com NIF",
       [](TNFSe& d) {
         // A NIF takes the place of both the CNPJ and the reason for having none, so NaoNif must
         // not appear beside it.
         d.IBSCBS.dest.xNome = "Estrangeira";
         d.IBSCBS.dest.NIF = "X-1";
       },
       {"<Nif>X-1</Nif>"},
       {"NaoNif", "<ns4:CpfCnpj><Cnpj>"}},
      {"imovel sem CIB com CEP",
       [](TNFSe& d) {
         // The CST opens the reform's group by itself, so this case is about the property alone:
         // with no cCIB, an address that has its CEP is what identifies it.
         d.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
         d.IBSCBS.imovel.ender.xLgr = "Rua do Imovel";
         d.IBSCBS.imovel.ender.nro = "5";
         d.IBSCBS.imovel.ender.xBairro = "Aldeota";
         d.IBSCBS.imovel.ender.CodigoMunicipio = 2304400;
         d.IBSCBS.imovel.ender.CEP = "60150000";
       },
       {"<ns4:Imovel><ns4:Endereco><Endereco>Rua do Imovel</Endereco>"},
       {"CodigoCIB"}},
      {"imovel sem CIB nem CEP",
       [](TNFSe& d) {
         // The counterpart of the case above. The CST makes sure IbsCbs is written, so the missing
         // Imovel is due to the property and not to an absent group: a street with neither code
         // nor CEP identifies nothing.
         d.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
         d.IBSCBS.imovel.ender.xLgr = "Rua do Imovel";
       },
       {"IbsCbs"},
       {"Imovel"}},
      {"moeda zero", [](TNFSe& d) { d.Servico.comExt.vServMoeda = 10; }, {}, {"Exportacao"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // The notes of the previous case are dropped first; the component is shared by the whole
    // table.
    c.NotasFiscais.Clear();
    TNotaFiscal& n = rps(c, 3);
    k.preparar(n.NFSe());
    // Every element is in the family's "ns4" prefix; the cases name them without it.
    const std::string xml = orvane::core::replaceAll(n.GerarXML(), "ns4:", "");
    // The expected texts go through the same removal as the document, because some cases spell the
    // prefix and others do not. "<ns4:Valores>" and "<CST>" in one case therefore both match.
    const auto sem = [](const char* t) { return orvane::core::replaceAll(t, "ns4:", ""); };
    for (const char* t : k.tem) EXPECT_NE(xml.find(sem(t)), std::string::npos) << t << "\n" << xml;
    for (const char* t : k.naoTem) EXPECT_EQ(xml.find(sem(t)), std::string::npos) << t << "\n" << xml;
    // The reform's group, when there, closes InfRps.
    if (xml.find("IbsCbs") != std::string::npos) {
      // Looked for in the cases that have the group; in "nada" and "moeda zero" there is none to
      // place.
      EXPECT_NE(xml.find("</IbsCbs></InfRps>"), std::string::npos) << xml;
    }
  }

  // A hundred referenced keys are all written, with one alert.
  c.NotasFiscais.Clear();
  TNotaFiscal& n = rps(c, 4);
  n.NFSe().IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
  // Writing and reading treat the limit differently. Here a hundred keys go out in full and the
  // note gets an alert; in the next test the reader refuses a text with the same hundred keys.
  for (int i = 0; i < 100; ++i) n.NFSe().IBSCBS.gRefNFSe.New().refNFSe = std::string(50, '3');
  const std::string xml = orvane::core::replaceAll(n.GerarXML(), "ns4:", "");
  EXPECT_EQ(contarProprio(xml, "<ChaveNFSeReferenciada>"), 100u);
  EXPECT_NE(n.Alertas.find("BB02"), std::string::npos) << n.Alertas;
  EXPECT_NE(n.Alertas.find("Máximo 99"), std::string::npos) << n.Alertas;
}

// The reform group's codes are codes of their tables: one outside them (read as the
// table's first value the reason for no tax number would say "not informed") refuses the
// RPS, naming the element, and the note keeps what it held.
TEST(NfseAbrasf1Fortaleza, ReformCodesOutsideTheirTablesRefuseTheRps) {
  const tn::Familia f = familia("ISSFortaleza");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "fortaleza-codigos");
  TZAZiNFSeX& c = *a->comp;
  TNotaFiscal& n = rps(c, 5);
  // The full RPS is needed here because the substitutions below look for elements of nearly all
  // its groups, from NaoNif to TipoReeRepRes.
  preencherFortaleza(n.NFSe());
  // A recipient with a tax number has no NaoNif element. Clearing the CNPJ makes the writer give
  // the reason instead, and that is the element the first two substitutions replace.
  n.NFSe().IBSCBS.dest.CNPJCPF.clear();
  n.NFSe().IBSCBS.dest.cNaoNIF = TNaoNIF::tnnNaoExigencia;
  // Set so that the RPS contains TipoOp; the filling function does not set this field and one of
  // the substitutions needs the element.
  n.NFSe().IBSCBS.tpOper = TtpOperGovNFSe::togFornecimento;
  const std::string xml = n.GerarXML();
  TNotaFiscal& lida = c.NotasFiscais.New();
  ASSERT_TRUE(lida.LerXML(xml));
  // The starting point of the checks below. The reason chosen is not the first value of its table,
  // so a reader that fell back to the first value, or emptied the note, would be seen after a
  // refusal.
  EXPECT_EQ(lida.NFSe().IBSCBS.dest.cNaoNIF, TNaoNIF::tnnNaoExigencia);

  // Pairs of an element and the content put into it. NaoNif comes twice, once with a number its
  // table lacks and once with a letter, since the two could fail in different places of a reader.
  for (const auto& [elemento, trocado] : std::initializer_list<std::pair<const char*, const char*>>{
           {"NaoNif", "7"}, {"NaoNif", "x"}, {"CodigoIndicadorFinalidadeNFSe", "9"}, {"TipoOp", "9"},
           {"IndDest", "5"}, {"CST", "999"}, {"CodigoSitTribReg", "12"}, {"TipoChaveDFe", "8"},
           {"TipoReeRepRes", "50"}}) {
    SCOPED_TRACE(std::string(elemento) + "=" + trocado);
    // The closing ">" makes the search exact: "<ns4:CST>" is not found inside an element whose
    // name merely begins with CST. The first occurrence is the one changed.
    const std::string abre = std::string("<ns4:") + elemento + ">";
    const std::size_t p = xml.find(abre);
    ASSERT_NE(p, std::string::npos) << xml;
    // The old value ends at the next "<", as these elements hold text alone. For NaoNif the 12
    // characters of "<ns4:NaoNif>" are skipped, what follows up to "</ns4:NaoNif>" is cut out, and
    // "7" or "x" goes in.
    const std::size_t fim = xml.find('<', p + abre.size());
    std::string t = xml;
    t.replace(p + abre.size(), fim - p - abre.size(), trocado);
    try {
      // Refusal is by exception. If the call returns, the next line records the failure, so a
      // reader that accepts the code cannot pass unnoticed.
      lida.LerXML(t);
      ADD_FAILURE() << "the RPS was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(elemento), std::string::npos) << e.what();
    }
    // The same note is used for the whole list, so these two checks also show that one refusal
    // leaves nothing behind for the next.
    EXPECT_EQ(lida.NFSe().IBSCBS.dest.cNaoNIF, TNaoNIF::tnnNaoExigencia);
    EXPECT_EQ(lida.NFSe().IBSCBS.valores.gReeRepRes.documentos.Count(), 3u);
  }

  // More referenced keys or documents than the group admits refuse the RPS, the group named
  // (the first of the three documents written 999 times).
  const auto repetido = [&](const std::string& abre, const std::string& fecha, int vezes) {
    // Takes the first element from its opening tag to the first closing tag after it and puts
    // "vezes" copies in its place. With 2 there are two equal copies where there was one. With 999
    // documents, the first of three becomes 999 and the other two stay, hence the 1001 of the
    // message. The group must be in the text, as the positions are used without a check.
    const std::size_t i = xml.find(abre), f = xml.find(fecha, i) + fecha.size();
    std::string t = xml;
    std::string muitos;
    for (int k = 0; k < vezes; ++k) muitos += xml.substr(i, f - i);
    return t.replace(i, f - i, muitos);
  };
  for (const auto& [abre, fecha, vezes, texto] :
       std::initializer_list<std::tuple<const char*, const char*, int, const char*>>{
           {"<ns4:ChaveNFSeReferenciada>", "</ns4:ChaveNFSeReferenciada>", 100,
            "O grupo ChaveNFSeReferenciada de GrupoNFSeReferenciada se repete 100 vezes; o leiaute admite até 99."},
           {"<ns4:Documentos>", "</ns4:Documentos>", 999,
            "O grupo Documentos de GrupoReeRepRes se repete 1001 vezes; o leiaute admite até 1000."},
           // A group of the family's own given twice says two things: which copy is the
           // note's cannot be told.
           {"<ns4:IbsCbs>", "</ns4:IbsCbs>", 2,
            "O grupo IbsCbs de InfRps aparece mais de uma vez; o leiaute o admite uma só vez."},
           {"<ns4:Destinatario>", "</ns4:Destinatario>", 2,
            "O grupo Destinatario de IbsCbs aparece mais de uma vez; o leiaute o admite uma só vez."},
           {"<ns4:Contato>", "</ns4:Contato>", 2,
            "O grupo Contato de Destinatario aparece mais de uma vez; o leiaute o admite uma só vez."},
           {"<ns4:Imovel>", "</ns4:Imovel>", 2,
            "O grupo Imovel de IbsCbs aparece mais de uma vez; o leiaute o admite uma só vez."},
           {"<ns4:GrupoIbsCbs>", "</ns4:GrupoIbsCbs>", 2,
            "O grupo GrupoIbsCbs de TributosIbsCbs aparece mais de uma vez; o leiaute o admite uma só vez."},
           {"<ns4:GrupoDiferimento>", "</ns4:GrupoDiferimento>", 2,
            "O grupo GrupoDiferimento de GrupoIbsCbs aparece mais de uma vez; o leiaute o admite uma só vez."},
           {"<ns4:DocumentosFiscaisOutro>", "</ns4:DocumentosFiscaisOutro>", 2,
            "O grupo DocumentosFiscaisOutro de Documentos aparece mais de uma vez; o leiaute o admite uma só vez."},
           {"<ns4:Eventos>", "</ns4:Eventos>", 2,
            "O grupo Eventos de InfRps aparece mais de uma vez; o leiaute o admite uma só vez."}}) {
    SCOPED_TRACE(abre);
    try {
      lida.LerXML(repetido(abre, fecha, vezes));
      ADD_FAILURE() << "the RPS was read";
    } catch (const std::exception& e) {
      // The whole message is compared, since it also names the parent group. The first occurrence
      // in the text decides that parent: for Contato it is Destinatario.
      EXPECT_EQ(std::string(e.what()), texto);
    }
    // The text had a hundred keys in the first round; the note still has the single one it read at
    // the start.
    EXPECT_EQ(lida.NFSe().IBSCBS.gRefNFSe.Count(), 1u);
    EXPECT_EQ(lida.NFSe().IBSCBS.dest.cNaoNIF, TNaoNIF::tnnNaoExigencia);
  }
}

// The cancellation of its own: the provider and the number, the types namespace without
// its version; an emitter without municipal registration has the CNPJ alone.
TEST(NfseAbrasf1Fortaleza, CancellationMessageAndAnswers) {
  // The service is created before the environment, which needs its address, and so it is also
  // destroyed after it.
  const tn::Familia f = familia("ISSFortaleza");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/ISSFortaleza"), "fortaleza-cancelamento");
  TZAZiNFSeX& c = *a->comp;
  // With the query after cancelling switched off, the single answer prepared before each call is
  // the one the cancellation gets.
  c.Configuracoes.Geral.ConsultaAposCancelar = false;
  // Without the municipal registration the expected provider group below is the CNPJ alone.
  c.Configuracoes.Geral.Emitente.InscMun = "";
  const std::string site = f.xmlNsTabela;
  // The answers are declared in the versioned types namespace, while the message sent uses
  // "/tipos" with no version; the two must not be merged into one constant.
  const std::string ns = " xmlns=\"" + site + "/tipos_v03.xsd\"";

  // A request with no number is refused by the component itself. That nothing was sent matters for
  // the check of the message further down, which takes the first one the service received.
  TInfCancelamento vazio;
  c.CancelarNFSe(vazio);
  EXPECT_TRUE(temErro(c.WebService.CancelaNFSe, "X108")) << erros(c.WebService.CancelaNFSe);
  EXPECT_TRUE(servico.pedidos().empty());

  // Sucesso and DataHora alone: a cancellation.
  servico.proximoDocumento("<CancelarNfseResposta" + ns + "><Sucesso>true</Sucesso><DataHora>2024-03-16T09:00:00</DataHora>"
                           "</CancelarNfseResposta>");
  TInfCancelamento inf;
  inf.NumeroNFSe = "321";
  c.CancelarNFSe(inf);
  // A reference into the component, not a copy: after each later CancelarNFSe it shows the new
  // result. The checks for an empty Situacao below rest on this, as they follow a cancellation
  // that had set "Cancelado".
  const TNFSeCancelaNFSeResponse& k = c.WebService.CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << erros(k) << ::testing::PrintToString(servico.recusas());
  EXPECT_EQ(k.RetCancelamento.Situacao, "Cancelado");
  EXPECT_EQ(k.RetCancelamento.DataHora, DateTime::fromCivil(2024, 3, 16, 9, 0, 0));
  // The refused request sent nothing, so position 0 is the message for the NFS-e 321.
  const std::string m = servico.mensagens().at(0);
  const std::string cnpj = orvane::testdfe::testCertificates().issuerCnpj;
  // Signed whole (the provider group carries no Id), the signature last in the message;
  // the service verified it.
  const std::string corpo = "<ns3:CancelarNfseEnvio xmlns:ns3=\"" + site + "/servico_cancelar_nfse_envio\" xmlns:ns4=\"" +
                            site + "/tipos\"><ns3:Prestador><ns4:Cnpj>" + cnpj +
                            "</ns4:Cnpj></ns3:Prestador><ns3:NumeroNfse>321</ns3:NumeroNfse><Signature ";
  // The expected beginning runs on to "<Signature ", so the comparison also proves that nothing
  // stands between the number and the signature.
  EXPECT_EQ(m.substr(0, corpo.size()), corpo) << m;
  // The empty URI is the reference to the whole document in XML Signature; a message signed by Id
  // would have "#" and the Id there.
  EXPECT_NE(m.find("<Reference URI=\"\">"), std::string::npos) << m;
  // 36 is the length of the expected end: 12 characters of "</Signature>" and 24 of
  // "</ns3:CancelarNfseEnvio>".
  EXPECT_EQ(m.substr(m.size() - 36), "</Signature></ns3:CancelarNfseEnvio>") << m;
  // No header in the cancellation (the service takes every operation without a SOAP action).
  EXPECT_EQ(servico.pedidos()[0].body.find("Cabecalho"), std::string::npos);

  // Sucesso false without messages is no cancellation.
  servico.proximoDocumento("<CancelarNfseResposta" + ns + "><Sucesso>false</Sucesso></CancelarNfseResposta>");
  // The same request again. The success of the first round has to be gone: Sucesso, the error and
  // the emptied Situacao are all checked.
  c.CancelarNFSe(inf);
  EXPECT_FALSE(k.Sucesso);
  EXPECT_TRUE(temErro(k, "X204")) << erros(k);
  EXPECT_EQ(k.RetCancelamento.Situacao, "");
  // The service's messages are the errors.
  servico.proximoDocumento("<CancelarNfseResposta" + ns +
                           "><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>NFS-e inexistente"
                           "</Mensagem></MensagemRetorno></ListaMensagemRetorno><Sucesso>false</Sucesso>"
                           "</CancelarNfseResposta>");
  c.CancelarNFSe(inf);
  // Exactly one: when the service explains itself, Sucesso false adds no error of its own beside
  // the message.
  ASSERT_EQ(k.Erros.Count(), 1u) << erros(k);
  EXPECT_EQ(k.Erros[0].Codigo, "E79");
  // A flag or a date that cannot be read refuses the answer whole, the element named.
  for (const auto& [corpo, lugar] :
       {std::pair<std::string, std::string>{"<Sucesso>sim</Sucesso><DataHora>2024-03-16T09:00:00</DataHora>", "Sucesso: sim"},
        {"<Sucesso>true</Sucesso><DataHora>16/03/2024</DataHora>", "DataHora: 16/03/2024"},
        {"<Sucesso>true</Sucesso><DataHora>ontem</DataHora>", "DataHora: ontem"}}) {
    // The fragments keep everything else valid, so the refusal comes from the one field named in
    // "lugar". A date in day-first form is refused as much as a word, and "sim" does not count as
    // true.
    servico.proximoDocumento("<CancelarNfseResposta" + ns + ">" + corpo + "</CancelarNfseResposta>");
    c.CancelarNFSe(inf);
    EXPECT_FALSE(k.Sucesso) << lugar;
    ASSERT_EQ(k.Erros.Count(), 1u) << erros(k);
    EXPECT_EQ(k.Erros[0].Codigo, "X201");
    EXPECT_NE(k.Erros[0].Descricao.find(lugar), std::string::npos) << k.Erros[0].Descricao;
    EXPECT_EQ(k.RetCancelamento.Situacao, "");
  }
}

// The NFS-e is stored as received: markup escaped in a value stays escaped, never turned
// into brackets; the event group of an answer is not read.
TEST(NfseAbrasf1Fortaleza, TheNfseIsStoredAsReceived) {
  const tn::Familia f = familia("ISSFortaleza");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/ISSFortaleza"), "fortaleza-nfse");
  TZAZiNFSeX& c = *a->comp;
  const std::string ns = " xmlns=\"" + f.xmlNsTabela + "/tipos_v03.xsd\"";
  servico.proximoDocumento(
      "<ConsultarNfseRpsResposta" + ns + "><CompNfse><Nfse><InfNfse><Numero>900</Numero><CodigoVerificacao>AB</CodigoVerificacao>"
      "<DataEmissao>2024-03-15T10:05:00</DataEmissao><IdentificacaoRps><Numero>5</Numero><Serie>A</Serie><Tipo>1</Tipo>"
      "</IdentificacaoRps><Servico><Valores><ValorServicos>10.00</ValorServicos><IssRetido>2</IssRetido></Valores>"
      "<ItemListaServico>01.01</ItemListaServico><Discriminacao>Item &lt;b&gt;1&lt;/b&gt;</Discriminacao>"
      "<CodigoMunicipio>2304400</CodigoMunicipio><CodigoNbs>115011000</CodigoNbs></Servico>"
      "<Eventos><NomeEvento>Nao lido</NomeEvento></Eventos></InfNfse></Nfse></CompNfse></ConsultarNfseRpsResposta>");
  // The same object holds the question and the answer, so it is cleared first and then given the
  // key of the RPS.
  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "5";
  q.SerieRps = "A";
  q.TipoRps = "1";
  // The query is called on the provider directly, with the key already in the response object.
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << erros(q) << ::testing::PrintToString(servico.recusas());
  EXPECT_EQ(q.NumeroNota, "900");
  const TNotaFiscal* n = c.NotasFiscais.FindByNFSe("900");
  ASSERT_NE(n, nullptr);
  // Three views of one value: the stored text keeps "&lt;b&gt;", no "[b]" was put in its place,
  // and the field read from it has the real "<b>", unescaped once.
  EXPECT_NE(n->XmlNfse.find("Item &lt;b&gt;1&lt;/b&gt;"), std::string::npos) << n->XmlNfse;
  EXPECT_EQ(n->XmlNfse.find("[b]"), std::string::npos);
  EXPECT_EQ(n->NFSe().Servico.Discriminacao, "Item <b>1</b>");
  EXPECT_EQ(n->NFSe().Servico.CodigoNBS, "115011000");
  // The answer did carry an event named "Nao lido"; the empty name shows that the group is passed
  // over and not merely absent.
  EXPECT_EQ(n->NFSe().Servico.Evento.xNome, "");
  // The query message: the "ns3" and "ns4" prefixes, the header in its field.
  EXPECT_NE(servico.mensagens().at(0).find("<ns3:ConsultarNfseRpsEnvio"), std::string::npos) << servico.mensagens()[0];
  // The header travels as text inside its field, so its own markup is escaped in the SOAP body.
  EXPECT_NE(servico.pedidos()[0].body.find("<Cabecalho>&lt;ns2:cabecalho versao=\"3\""), std::string::npos);

  // The NFS-e query by period is the same message as by number: signed whole too, and
  // the service's check of its signature passes.
  TInfConsultaNFSe inf;
  // No answer is prepared for this query because its result does not matter here; what is checked
  // is the message sent and the absence of refusals on the service's side.
  inf.tpConsulta = TtpConsulta::tcPorPeriodo;
  inf.DataInicial = DateTime::fromCivil(2024, 3, 1);
  inf.DataFinal = DateTime::fromCivil(2024, 3, 31);
  c.ConsultarNFSeGenerico(inf);
  // Fatal, because the next line reads the second message by index.
  ASSERT_EQ(servico.mensagens().size(), 2u) << ::testing::PrintToString(servico.recusas());
  EXPECT_NE(servico.mensagens()[1].find("<Reference URI=\"\">"), std::string::npos) << servico.mensagens()[1];
  EXPECT_TRUE(servico.recusas().empty()) << ::testing::PrintToString(servico.recusas());
}

// A text refused half-way is refused whole: the note keeps the document it held.
TEST(NfseAbrasf1Fortaleza, ARefusedNfseLeavesTheNoteAsItWas) {
  const tn::Familia f = familia("ISSFortaleza");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "fortaleza-recusa");
  TNotaFiscal& n = a->comp->NotasFiscais.New();
  auto nfse = [](const std::string& natureza, const std::string& valor) {
    // Changing either argument also changes the number and the issue date. A refused text
    // therefore differs from the accepted one in several fields, and a reader that stored some
    // before failing would leave "901" or 20 April in the note.
    const bool outra = natureza != "1" || valor != "10.00";
    return "<CompNfse><Nfse><InfNfse><Numero>" + std::string(outra ? "901" : "900") +
           "</Numero><CodigoVerificacao>AB</CodigoVerificacao><DataEmissao>" +
           (outra ? "2024-04-20T08:00:00" : "2024-03-15T10:05:00") + "</DataEmissao><NaturezaOperacao>" + natureza +
           "</NaturezaOperacao>"
           "<Servico><Valores><ValorServicos>" + valor + "</ValorServicos><IssRetido>2</IssRetido></Valores>"
           "<Discriminacao>Suporte</Discriminacao></Servico></InfNfse></Nfse></CompNfse>";
  };
  ASSERT_TRUE(n.LerXML(nfse("1", "10.00")));
  // A copy, not a reference: it must keep the values from before the refusals for the comparisons
  // below.
  const TNFSe antes = n.NFSe();
  for (const auto& [texto, mensagem] :
       {std::pair<std::string, std::string>{nfse("Z", "20.00"), "TnfseNaturezaOperacao: Z"},
        {nfse("1", "20,0x"), "ValorServicos"}}) {
    SCOPED_TRACE(mensagem);
    try {
      // In the first text the number and the date come before the code that fails, and in the
      // second the nature is valid and the amount fails. Both times there is something good to
      // read ahead of the fault.
      n.LerXML(texto);
      ADD_FAILURE() << "the text was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(mensagem), std::string::npos) << e.what();
    }
    EXPECT_EQ(n.NFSe().Numero, "900");
    EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, antes.Servico.Valores.ValorServicos);
    EXPECT_EQ(n.NFSe().Servico.Discriminacao, "Suporte");
    EXPECT_EQ(n.NFSe().DataEmissao, antes.DataEmissao);
  }
}

// ---------------------------------------------------------------- NFSeBrasil

TEST(NfseAbrasf1NFSeBrasil, RpsAgainstTheGoldenFileAndTheTakersForms) {
  // The first half compares a full RPS with the golden file; the second reduces the taker to a
  // telephone and looks at that group alone.
  const tn::Familia f = familia("NFSeBrasil");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "nfsebrasil-ouro");
  TZAZiNFSeX& c = *a->comp;
  // Numbered 0012, a foreign taker with a CNPJ, the observations in the service.
  TNotaFiscal& n = rps(c, 1, "11222333000181");
  TNFSe& d = n.NFSe();
  // The number is text, so its leading zeros are part of what the golden file checks.
  d.IdentificacaoRps.Numero = "0012";
  d.Servico.Discriminacao = "Consultoria";
  d.Servico.CodigoCnae = "6201-5/01";
  d.OutrasInformacoes = "Pedido 9";
  d.Servico.Valores.ValorDeducoes = 1.5;
  d.Tomador.Endereco.Endereco = "Main Street";
  d.Tomador.Endereco.Numero = "5";
  d.Tomador.Endereco.CodigoMunicipio = "9999999";
  d.Tomador.Endereco.UF = "EX";
  d.Tomador.Contato.Email = "taker@example.test";
  d.Tomador.Contato.Telefone = "(21) 9999-8888";
  conferirOuro(n.GerarXML(), "nfsebrasil_rps.xml");

  // A taker with only a telephone: the e-mail always written, no address.
  c.NotasFiscais.Clear();
  // The fixture is given no document, and the name is cleared as well, so the telephone is the
  // only thing left to write about the taker.
  TNotaFiscal& t = rps(c, 2, "");
  t.NFSe().Tomador.RazaoSocial.clear();
  t.NFSe().Tomador.Contato.Telefone = "2133334444";
  const std::string xml = t.GerarXML();
  EXPECT_NE(xml.find("<Tomador><Email/><Telefone>2133334444</Telefone></Tomador>"), std::string::npos) << xml;
}

// The NFS-e of the family: Brazilian numbers, day-first dates, the year-month competence.
TEST(NfseAbrasf1NFSeBrasil, ReaderOfTheFamilysNfse) {
  const tn::Familia f = familia("NFSeBrasil");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "nfsebrasil-leitura");
  TZAZiNFSeX& c = *a->comp;
  // Builds an NFS-e from the two amounts, put in exactly as given, so that each case decides how
  // the service wrote them.
  auto nfse = [](const std::string& servicos, const std::string& liquido) {
    return "<CompNfse><Nfse><InfNfse><Numero>77</Numero><CodigoVerificacao>CV</CodigoVerificacao><DataEmissao>05/03/2024"
           "</DataEmissao><NumeroRps>12</NumeroRps><NaturezaOperacao>1</NaturezaOperacao><Competencia>202403</Competencia>"
           "<Servico><Valores><ValorServicos>" + servicos + "</ValorServicos><ValorPIS>1,10</ValorPIS><ValorCOFINS>2,20"
           "</ValorCOFINS><ISSRetido>2</ISSRetido><AliquotaServicos>2,00</AliquotaServicos><ValorLiquidoNFSe>" + liquido +
           "</ValorLiquidoNFSe></Valores><ItemListaServico>01.01</ItemListaServico><Discriminacao>X</Discriminacao>"
           "<Observacoes>Obs</Observacoes><CodigoMunicipio>3304904</CodigoMunicipio></Servico></InfNfse></Nfse></CompNfse>";
  };
  // With a comma, points are thousands: "2.500,75" is 2500.75. A point alone is the decimal one:
  // "2500.75" is the same amount. "R$ " is dropped. The net value is kept to four places, so
  // "10,987654" gives 10.9877 and "0,00001" gives 0; an empty one is 0 too.
  struct Caso {
    const char* servicos;
    const char* liquido;
    double valor, valorLiquido;
  } casos[] = {
      {"2.500,75", "10,987654", 2500.75, 10.9877},
      {"2500.75", "0,00001", 2500.75, 0},
      {"R$ 1.234,50", "1.000.000,00", 1234.5, 1000000},
      {"10,5", "", 10.5, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.servicos);
    // A new note per case, so a value that was not read cannot be covered by that of the case
    // before.
    TNotaFiscal& n = c.NotasFiscais.New();
    ASSERT_TRUE(n.LerXML(nfse(k.servicos, k.liquido)));
    const TNFSe& d = n.NFSe();
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, k.valor);
    EXPECT_NEAR(d.Servico.Valores.ValorLiquidoNfse, k.valorLiquido, 1e-9);
    // 1,10 and 2,20 withheld are 3,30 in money, not 3.3000000000000003.
    EXPECT_EQ(d.Servico.Valores.RetencoesFederais, 3.3);
    // The competence has no day, so "202403" becomes the first of March. The issue date
    // "05/03/2024" is the fifth of March and not the third of May.
    EXPECT_EQ(d.Competencia, DateTime::fromCivil(2024, 3, 1));
    EXPECT_EQ(d.DataEmissao, DateTime::fromCivil(2024, 3, 5));
    EXPECT_EQ(d.IdentificacaoRps.Numero, "12");
    // The document names no series; "1" is what the reader gives in that case.
    EXPECT_EQ(d.IdentificacaoRps.Serie, "1");
    EXPECT_EQ(d.OutrasInformacoes, "Obs");
  }
  // The note's total in money: 0,30 less a discount of 0,10 is 0,20.
  TNotaFiscal& centavos = c.NotasFiscais.New();
  // The discount is slipped in before ISSRetido by replacing that opening tag with the new element
  // followed by the tag itself.
  ASSERT_TRUE(centavos.LerXML(orvane::core::replaceAll(
      nfse("0,30", ""), "<ISSRetido>", "<ValorDescontoIncondicionado>0,10</ValorDescontoIncondicionado><ISSRetido>")));
  // Compared exactly. In binary arithmetic 0.3 - 0.1 is 0.19999999999999998, so the check fails if
  // the rounding to cents is lost.
  EXPECT_EQ(centavos.NFSe().Servico.Valores.ValorTotalNotaFiscal, 0.2);
  // A document without Nfse still reads its cancellation.
  TNotaFiscal& n = c.NotasFiscais.New();
  ASSERT_TRUE(n.LerXML("<CompNfse><NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>77"
                       "</Numero></IdentificacaoNfse></InfPedidoCancelamento></Pedido><InfConfirmacaoCancelamento><Sucesso>true"
                       "</Sucesso><DataHora>2024-03-16T09:00:00</DataHora></InfConfirmacaoCancelamento></Confirmacao>"
                       "</NfseCancelamento><InfNfse/></CompNfse>"));
  // The confirmation alone sets the situation, and the number of the cancelled NFS-e is read from
  // the request inside it.
  EXPECT_EQ(n.NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(n.NFSe().NfseCancelamento.Pedido.IdentificacaoNfse.Numero, "77");

  // A date, a competence or a code that cannot be read refuses the document, the element
  // named; the note keeps what it held.
  TNotaFiscal& lida = c.NotasFiscais.New();
  // The note starts with 10,5 while the altered texts carry 99,5, so an amount taken from a
  // refused document would show.
  ASSERT_TRUE(lida.LerXML(nfse("10,5", "")));
  for (const auto& [de, para, lugar] : {
           std::tuple<std::string, std::string, std::string>{"05/03/2024", "5 de março", "DataEmissao: \"5 de março\""},
           {"05/03/2024", "05/03/2024 ontem", "DataEmissao"},
           {"05/03/2024", "05/03/20245", "DataEmissao"},
           {"<NumeroRps>", "<DataEmissaoRps>2024-03-0x</DataEmissaoRps><NumeroRps>", "DataEmissaoRps"},
           {"<Competencia>202403", "<Competencia>03/2024", "Competencia: \"03/2024\""},
           {"<Competencia>202403", "<Competencia>202403x", "Competencia"},
           {"<Competencia>202403", "<Competencia>202413", "Competencia"},
           {"<ISSRetido>2", "<ISSRetido>7", "ISSRetido: 7"},
           {"<NumeroRps>", "<OptanteSimplesNacional>talvez</OptanteSimplesNacional><NumeroRps>", "OptanteSimplesNacional"},
           // A group the layout holds once, given twice: which copy stands cannot be told.
           {"<InfNfse>", "<InfNfse></InfNfse><InfNfse>", "grupo InfNfse de Nfse aparece mais de uma vez"},
           {"<Valores>", "<Valores></Valores><Valores>", "grupo Valores de Servico aparece mais de uma vez"},
           {"</InfNfse>", "<TomadorServico/><TomadorServico/></InfNfse>", "grupo TomadorServico de InfNfse"},
       }) {
    try {
      // Replaces the first text by the second in an otherwise valid document. Besides unreadable
      // words, the list has values that begin well and have something left over ("05/03/20245",
      // "202403x") and one of the right form but impossible, the month 13.
      lida.LerXML(orvane::core::replaceAll(nfse("99,5", ""), de, para));
      ADD_FAILURE() << lugar << " lido";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
    EXPECT_DOUBLE_EQ(lida.NFSe().Servico.Valores.ValorServicos, 10.5) << lugar;
  }
  // Zeros where a date or the competence belongs leave them out.
  TNotaFiscal& zeros = c.NotasFiscais.New();
  // Two replacements, one inside the other, so that both the issue date and the competence are
  // zeros in the same document. Zeros mean absent and are read as an empty date, unlike the
  // unreadable values above.
  ASSERT_TRUE(zeros.LerXML(orvane::core::replaceAll(
      orvane::core::replaceAll(nfse("10,5", ""), "05/03/2024", "00/00/0000"), "<Competencia>202403", "<Competencia>000000")));
  EXPECT_EQ(zeros.NFSe().DataEmissao, DateTime());
  EXPECT_EQ(zeros.NFSe().Competencia, DateTime());
}

// The batch: asynchronous without prefix, codMunicipio first; the test send through its
// own operation, escaped, in the "xs" prefix; the hash never saved in clear.
TEST(NfseAbrasf1NFSeBrasil, BatchTestSendAndTheSendersData) {
  const tn::Familia f = familia("NFSeBrasil");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/NFSeBrasil"), "nfsebrasil-lote");
  TZAZiNFSeX& c = *a->comp;
  // Without this an emission could go on to query the batch; the list of operations below expects
  // the two sends and nothing else.
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  rps(c, 31);
  // The same note is sent twice, first as a test and then in earnest, so the two messages differ
  // by the mode and not by their content.
  c.Emitir("15", TmodoEnvio::meTeste, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  c.Emitir("15", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  EXPECT_EQ(c.WebService.Emite.Protocolo, "9001");
  EXPECT_EQ(servico.operacoes(), (std::vector<std::string>{"tm_lote_rps_service.testarLoteRPSRequest",
                                                           "tm_lote_rps_service.importarLoteRPS"}));
  // Position 0 is the test and position 1 the batch, in the order of the two calls.
  const auto m = servico.mensagens();
  const std::string ns = f.xmlNsTabela;
  // A match at position 0 means the message begins with this text. In the test the Rps stands
  // directly under the root, with no LoteRps around it.
  EXPECT_EQ(m[0].rfind("<xs:EnviarLoteRpsEnvio xmlns:xs=\"" + ns +
                           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Rps><InfRps Id=\"31\">",
                       0),
            0u)
      << m[0];
  EXPECT_EQ(m[1].rfind("<EnviarLoteRpsEnvio><LoteRps codMunicipio=\"3304904\" versao=\"1.00\" Id=\"15\"><NumeroLote>15"
                       "</NumeroLote><Cnpj>",
                       0),
            0u)
      << m[1];
  const auto pedidos = servico.pedidos();
  EXPECT_EQ(pedidos[0].body.find("CDATA"), std::string::npos);
  // The real batch goes unescaped inside a CDATA section, while the test's body above has none:
  // the two operations wrap their message differently.
  EXPECT_NE(pedidos[1].body.find("<![CDATA[<EnviarLoteRpsEnvio>"), std::string::npos);
  // The service saw no client certificate in either request.
  for (const auto& p : pedidos) EXPECT_TRUE(p.clientCertificate.empty());
  // The saved copies mask the hash in both its forms.
  for (const auto& e : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    if (!e.is_regular_file()) continue;
    const std::string t = lerArquivoProprio(e.path());
    EXPECT_EQ(t.find("hash-brasil-77"), std::string::npos) << e.path();
    EXPECT_EQ(t.find("Hash-Brasil-77"), std::string::npos) << e.path();
  }

  // The unitary and synchronous modes do not exist; nothing is sent.
  for (TmodoEnvio modo : {TmodoEnvio::meUnitario, TmodoEnvio::meLoteSincrono}) {
    // Refused by the component before any request: the count after the loop is still the two sends
    // from above.
    c.Emitir("16", modo, false);
    EXPECT_TRUE(temErro(c.WebService.Emite, "X001")) << erros(c.WebService.Emite);
  }
  EXPECT_EQ(servico.pedidos().size(), 2u);
}

// The family's answers as the service may write them.
TEST(NfseAbrasf1NFSeBrasil, AnswersOfTheFamily) {
  const tn::Familia f = familia("NFSeBrasil");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/NFSeBrasil"), "nfsebrasil-respostas");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  // A plain text where the batch query's answer should be: one error with that text.
  servico.proximoDocumento("Lote inexistente");
  c.ConsultarLoteRps("44");
  const TNFSeConsultaLoteRpsResponse& l = c.WebService.ConsultaLoteRps;
  ASSERT_EQ(l.Erros.Count(), 1u) << erros(l);
  EXPECT_EQ(l.Erros[0].Descricao, "Lote inexistente");
  // The text carried no status; "3" is what the family's reader records when the batch query ends
  // in such an error.
  EXPECT_EQ(l.Situacao, "3");
  EXPECT_FALSE(l.Sucesso);
  // The query is sent without namespace or declaration, and the protocol is the one element in it.
  EXPECT_EQ(servico.mensagens().back(), "<ConsultarLoteRpsEnvio><Protocolo>44</Protocolo></ConsultarLoteRpsEnvio>");

  // The emission answered by a text: an error, never a success.
  rps(c, 5);
  servico.proximoDocumento("Servico indisponivel");
  c.Emitir("17", TmodoEnvio::meAutomatico, false);
  // The note was registered before the call, so the error comes from the answer and not from an
  // empty batch.
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << erros(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Descricao, "Servico indisponivel");

  // Two errors in one list give one; two lists two; a warning is an alert; a protocol
  // without digits is none.
  servico.proximoDocumento("<RespostaLoteRps><status>2</status><protocolo>sem</protocolo><erros><erro>E1 &amp; mais</erro>"
                           "<erro>E2</erro></erros><erros><erro>E3</erro></erros><avisos><aviso>Atencao</aviso></avisos>"
                           "</RespostaLoteRps>");
  c.Emitir("18", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  // From the first list "E1" is taken and "E2" is not; from the second, "E3". Hence two errors out
  // of three elements.
  ASSERT_EQ(e.Erros.Count(), 2u) << erros(e);
  EXPECT_EQ(e.Erros[0].Descricao, "E1 & mais");
  EXPECT_EQ(e.Erros[1].Descricao, "E3");
  ASSERT_GE(e.Alertas.Count(), 1u);
  // The warning is looked for at the end of the alerts, since the emission may have put others
  // before it; the line above makes sure there is a last one.
  EXPECT_EQ(e.Alertas[e.Alertas.Count() - 1].Descricao, "Atencao");
  EXPECT_EQ(e.Situacao, "2");
  EXPECT_TRUE(e.Protocolo.empty());
  // Received without refusals but without a protocol: nothing can be queried, no success.
  servico.proximoDocumento("<RespostaLoteRps><status>1</status><protocolo>sem</protocolo></RespostaLoteRps>");
  c.Emitir("19", TmodoEnvio::meAutomatico, false);
  // Status 1 without errors is not enough: the protocol "sem" counts as none, and the component
  // adds its own error X101.
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << erros(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "X101");
  // An answer body, a list of notes or a note's document given twice is no answer: the
  // refusal in the later copy is never passed over for the receipt in the first.
  servico.proximoDocumento("<r><RespostaLoteRps><status>1</status><protocolo>91</protocolo></RespostaLoteRps>"
                           "<RespostaLoteRps><erros><erro>Recusado</erro></erros></RespostaLoteRps></r>");
  c.Emitir("20", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  // The first copy had status 1 and a valid protocol. The error has to name the repeated element,
  // so the result is neither that receipt nor the text "Recusado".
  EXPECT_NE(erros(c.WebService.Emite).find("RespostaLoteRps"), std::string::npos) << erros(c.WebService.Emite);
  // The note is left open on purpose, ending at "</xml>". The two variants below close it
  // differently: one repeats the list after it, the other adds a second document inside the same
  // note.
  const std::string umaNota = "<nota><xml><CompNfse><Nfse><InfNfse><Numero>700</Numero><NumeroRps>700</NumeroRps>"
                              "</InfNfse></Nfse></CompNfse></xml>";
  for (const std::string& dobrada : {"<notas>" + umaNota + "</nota></notas><notas/>",
                                     "<notas>" + umaNota + "<xml><CompNfse/></xml></nota></notas>"}) {
    // Status and protocol are valid in both variants, so the repetition is the one reason left for
    // the refusal.
    servico.proximoDocumento("<RespostaLoteRps><status>4</status><protocolo>1</protocolo>" + dobrada + "</RespostaLoteRps>");
    TNFSeConsultaNFSeporRpsResponse& d = c.WebService.ConsultaNFSeporRps;
    d.Clear();
    d.NumeroRps = "700";
    c.Provider()->ConsultaNFSeporRps();
    EXPECT_FALSE(d.Sucesso) << dobrada;
    EXPECT_NE(erros(d).find("vezes"), std::string::npos) << erros(d);
    // The RPS 700 belongs to no note registered here, so finding one would mean that the refused
    // answer had created it.
    EXPECT_EQ(c.NotasFiscais.FindByRps("700"), nullptr) << dobrada;
  }

  // A bare "&" of the answer is escaped, an entity kept: both read as "&"; an amount after
  // "R$" kept in the stored NFS-e and read.
  servico.proximoDocumento(
      "<RespostaLoteRps><status>4</status><protocolo>1</protocolo><notas><nota><xml><CompNfse><Nfse><InfNfse Id=\"n5\">"
      "<Numero>500</Numero><CodigoVerificacao>C</CodigoVerificacao><DataEmissao>15/03/2024</DataEmissao><NumeroRps>5"
      "</NumeroRps><Servico><Valores><ValorServicos>R$ 1.234,50</ValorServicos><ISSRetido>2</ISSRetido></Valores>"
      "<Discriminacao>A &amp; B</Discriminacao></Servico><TomadorServico><RazaoSocial>Silva & Filhos</RazaoSocial>"
      "</TomadorServico></InfNfse></Nfse></CompNfse></xml></nota></notas></RespostaLoteRps>");
  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "5";
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << erros(q) << ::testing::PrintToString(servico.recusas());
  EXPECT_EQ(q.NumeroNota, "500");
  EXPECT_EQ(q.idNota, "n5");
  EXPECT_EQ(q.Data, DateTime::fromCivil(2024, 3, 15));
  const TNotaFiscal* n = c.NotasFiscais.FindByRps("5");
  ASSERT_NE(n, nullptr);
  // The note registered earlier for RPS 5 took the NFS-e; the query did not add a second note
  // beside it.
  EXPECT_EQ(c.NotasFiscais.Count(), 1u);
  // What is stored stays as the service wrote it, currency sign included; the conversion to 1234.5
  // happens in the field read from it.
  EXPECT_NE(n->XmlNfse.find("R$ 1.234,50"), std::string::npos) << n->XmlNfse;
  EXPECT_DOUBLE_EQ(n->NFSe().Servico.Valores.ValorServicos, 1234.5);
  EXPECT_EQ(n->NFSe().Tomador.RazaoSocial, "Silva & Filhos");
  EXPECT_EQ(n->NFSe().Servico.Discriminacao, "A & B");

  // Two NFS-e, the second without its document or with a date that cannot be read: the
  // answer is refused whole and the first goes into no note.
  auto nota = [](const std::string& numero, const std::string& data) {
    // The number serves as that of the NFS-e and of its RPS, so a note that took the document
    // could be found by it.
    return "<nota><xml><CompNfse><Nfse><InfNfse><Numero>" + numero + "</Numero><DataEmissao>" + data +
           "</DataEmissao><NumeroRps>" + numero + "</NumeroRps></InfNfse></Nfse></CompNfse></xml></nota>";
  };
  for (const std::string& segunda : {std::string("<nota/>"), nota("602", "2024-13-45"), nota("602", "15/03/2024 ontem")}) {
    servico.proximoDocumento("<RespostaLoteRps><status>4</status><protocolo>1</protocolo><notas>" + nota("601", "15/03/2024") +
                             segunda + "</notas></RespostaLoteRps>");
    // The first NFS-e, 601, is valid and is also the one asked for. It is refused because of what
    // follows it, so the reader must go through the whole list before it touches the notes.
    q.Clear();
    q.NumeroRps = "601";
    c.Provider()->ConsultaNFSeporRps();
    EXPECT_FALSE(q.Sucesso) << segunda;
    EXPECT_GE(q.Erros.Count(), 1u) << segunda;
    EXPECT_EQ(c.NotasFiscais.FindByRps("601"), nullptr) << segunda;
    // Still the note of RPS 5 and no other, after each of the three answers.
    EXPECT_EQ(c.NotasFiscais.Count(), 1u) << segunda;
  }
}

// ---------------------------------------------------------------- NFEletronica

TEST(NfseAbrasf1NFEletronica, RpsAgainstTheGoldenFileAndItsIds) {
  const tn::Familia f = familia("NFEletronica");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "nfeletronica-ouro");
  TZAZiNFSeX& c = *a->comp;
  // Numbered 12 in series A; a CPF taker with only the CEP; the payment condition of no
  // instalments.
  TNotaFiscal& n = rps(c, 12);
  n.NFSe().Servico.Discriminacao = "Consultoria";
  // The withheld tax is set to have a value in the golden file; the taker's CEP below has its
  // hyphen for the same reason, to fix how it is written.
  n.NFSe().Servico.Valores.ValorIssRetido = 2.5;
  n.NFSe().Tomador.Endereco.CEP = "01310-100";
  // Zero instalments with a due date, an instruction and a due code: the group must be written for
  // these alone.
  n.NFSe().CondicaoPagamento.QtdParcela = 0;
  n.NFSe().CondicaoPagamento.DataVencimento = DateTime::fromCivil(2024, 4, 10);
  n.NFSe().CondicaoPagamento.InstrucaoPagamento = "Boleto";
  n.NFSe().CondicaoPagamento.CodigoVencimento = 7;
  conferirOuro(n.GerarXML(), "nfeletronica_rps.xml");

  // The Id is the digits of the number followed by the series: "12" with "A" gives "12A", and
  // "A-7" with "1" gives "7" and "1", that is "71".
  struct Caso {
    const char* numero;
    const char* serie;
    const char* id;
  } casos[] = {{"12", "A", "12A"}, {"A-7", "1", "71"}};
  for (const Caso& k : casos) {
    c.NotasFiscais.Clear();
    TNotaFiscal& x = rps(c, 1);
    x.NFSe().IdentificacaoRps.Numero = k.numero;
    x.NFSe().IdentificacaoRps.Serie = k.serie;
    const std::string xml = x.GerarXML();
    EXPECT_NE(xml.find(std::string("<InfRps Id=\"") + k.id + "\">"), std::string::npos) << xml;
    // No address at all: no Endereco; the condition still in the taker.
    EXPECT_EQ(xml.find("<Endereco>"), std::string::npos) << xml;
    // With no due date set the element is still there, empty, as the first child of the condition.
    EXPECT_NE(xml.find("<CondicaoPagamento><DataVencimento/>"), std::string::npos) << xml;
  }
}

// The family's NFS-e has a layout of its own, not the ABRASF one, and the root NFSE in capitals is
// what marks it. The test covers the mapping of its fields, what happens to a note that already
// has data, and the texts that are refused.
TEST(NfseAbrasf1NFEletronica, ReaderOfTheFamilysNfse) {
  const tn::Familia f = familia("NFEletronica");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "nfeletronica-leitura");
  TZAZiNFSeX& c = *a->comp;
  const std::string nfse =
      "<NFSE><NF><Numero>15</Numero><Data_Emissao>2024/03/15</Data_Emissao><Referencia>12</Referencia><codigo_servico>101"
      "</codigo_servico></NF><Totais><Valor_Total>112.00</Valor_Total><Deducao_Base>2.00</Deducao_Base><ISS_incluso>2.24"
      "</ISS_incluso></Totais><Retencao><ISS>2.0000</ISS><IRRF>1.5</IRRF></Retencao><dt_vecto>2024/04/10</dt_vecto><num_parc>3"
      "</num_parc><Tomador><Nome>Tomador 12</Nome><CNPJ>11144477735</CNPJ></Tomador><servico><item><qtde>2</qtde><unid>HR</unid>"
      "<descricao>Hora</descricao><valor_unit>56.000000</valor_unit><valor>112</valor></item></servico><Assinatura>AB</Assinatura>"
      "</NFSE>";
  // The note held its RPS before: what the NFS-e carries replaces it, what it does not
  // carry (the taker's telephone) stays.
  TNotaFiscal& n = rps(c, 99);
  // A value the NFS-e below does not contain, there to show that reading adds to the note and does
  // not start it over.
  n.NFSe().Tomador.Contato.Telefone = "1133334444";
  ASSERT_TRUE(n.LerXML(nfse));
  const TNFSe& d = n.NFSe();
  // The note held an RPS; reading the NFS-e changes its kind.
  EXPECT_EQ(d.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(d.Numero, "15");
  // Year first, with slashes. The list further down shows that the day-first form "15/03/2024",
  // which NFSeBrasil uses, is refused here.
  EXPECT_EQ(d.DataEmissao, DateTime::fromCivil(2024, 3, 15));
  EXPECT_EQ(d.IdentificacaoRps.Numero, "12");
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorServicos, 112);
  // Worked out by the reader: the total 112.00 less the deduction 2.00. The text has no element
  // with the net value.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorLiquidoNfse, 110);
  EXPECT_DOUBLE_EQ(d.Servico.Valores.AliquotaIr, 1.5);
  EXPECT_EQ(d.CondicaoPagamento.QtdParcela, 3);
  EXPECT_EQ(d.CondicaoPagamento.DataVencimento, DateTime::fromCivil(2024, 4, 10));
  EXPECT_EQ(d.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
  EXPECT_EQ(d.Tomador.Contato.Telefone, "1133334444");
  EXPECT_EQ(d.Tomador.Endereco.CEP, "");
  // Asserted before the item is indexed. The item's unit and unit price come from "unid" and
  // "valor_unit".
  ASSERT_EQ(d.Servico.ItemServico.Count(), 1u);
  EXPECT_EQ(d.Servico.ItemServico[0].Unidade, "HR");
  EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorUnitario, 56);
  EXPECT_EQ(d.Assinatura, "AB");

  // Without "servico" the note keeps its items; an empty "servico" ends with none.
  TNotaFiscal& semServico = c.NotasFiscais.New();
  // An item put in by hand stands for those of the RPS. The text without "servico" leaves it,
  // since an absent group says nothing about the items.
  semServico.NFSe().Servico.ItemServico.New().Descricao = "Hora";
  ASSERT_TRUE(semServico.LerXML("<NFSE><NF><Numero>18</Numero></NF></NFSE>"));
  EXPECT_EQ(semServico.NFSe().Numero, "18");
  EXPECT_EQ(semServico.NFSe().Servico.ItemServico.Count(), 1u);
  TNotaFiscal& vazio = c.NotasFiscais.New();
  ASSERT_TRUE(vazio.LerXML("<NFSE><NF><Numero>16</Numero></NF><servico></servico></NFSE>"));
  EXPECT_EQ(vazio.NFSe().Servico.ItemServico.Count(), 0u);
  EXPECT_EQ(vazio.NFSe().Numero, "16");
  // The net value is worked in money: 0,30 less a deduction of 0,10 is 0,20.
  TNotaFiscal& centavos = c.NotasFiscais.New();
  ASSERT_TRUE(centavos.LerXML("<NFSE><NF><Numero>19</Numero></NF><Totais><Valor_Total>0.30</Valor_Total>"
                              "<Deducao_Base>0.10</Deducao_Base></Totais></NFSE>"));
  // Exact comparison, for the same reason as in NFSeBrasil: plain subtraction would give
  // 0.19999999999999998.
  EXPECT_EQ(centavos.NFSe().Servico.Valores.ValorLiquidoNfse, 0.2);
  // A closing tag in lower case is no NFS-e of the family.
  TNotaFiscal& minusc = c.NotasFiscais.New();
  // The reading returns true and still takes nothing: the note stays an RPS without a number. The
  // return value alone does not tell that an NFS-e was recognised, so the kind and the number are
  // checked.
  ASSERT_TRUE(minusc.LerXML("<nfse><NF><Numero>17</Numero></NF></nfse>"));
  EXPECT_EQ(minusc.NFSe().tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(minusc.NFSe().Numero, "");
  // A date or a number that cannot be read, or more service items than a note holds,
  // refuses the document, the element named; the note keeps what it held.
  std::string itensDemais = "<servico>";
  // The 990 empty items go right after the opening "servico", before the one the document already
  // has, which makes the 991 of the message.
  for (int i = 0; i < 990; ++i) itensDemais += "<item/>";
  for (const auto& [de, para, lugar] :
       {std::tuple<std::string, std::string, std::string>{"2024/03/15", "15/03/2024", "Data_Emissao: \"15/03/2024\""},
        {"2024/03/15", "2024/03/15ontem", "Data_Emissao"},
        {"2024/03/15", "2024/03/15 ontem", "Data_Emissao"},
        {"2024/04/10", "2024/13/10", "dt_vecto"},
        {"2024/04/10", "2024/04/1x", "dt_vecto"},
        {"<Valor_Total>112.00", "<Valor_Total>cento", "Valor_Total"},
        {"<num_parc>3", "<num_parc>2.7", "num_parc"},
        {"<num_parc>3", "<num_parc>1e300", "num_parc"},
        {"<servico>", itensDemais, "item de servico se repete 991 vezes"},
        {"<Numero>15</Numero>", "<Numero>15</Numero><Numero>51</Numero>", "Numero de NF aparece mais de uma vez"},
        {"<Totais>", "<Totais></Totais><Totais>", "Totais de NFSE aparece mais de uma vez"},
        {"<ISS_incluso>", "<Valor_Total>1</Valor_Total><ISS_incluso>", "Valor_Total de Totais aparece"},
        {"<Assinatura>", "<Tomador><Nome>Outro</Nome></Tomador><Assinatura>", "Tomador de NFSE aparece"}}) {
    try {
      // Alters one place of the valid document. Among the numbers, 2.7 has a fraction where a
      // count of instalments is expected and 1e300 is beyond what such a count can hold; both are
      // refused, not cut or rounded.
      n.LerXML(orvane::core::replaceAll(nfse, de, para));
      ADD_FAILURE() << lugar << " lido";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
    // The note read the valid document at the start of the test; its date and its total stand for
    // everything the refused texts must not touch.
    EXPECT_EQ(n.NFSe().DataEmissao, DateTime::fromCivil(2024, 3, 15)) << lugar;
    EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 112) << lugar;
  }
  // A date of only zeros is how the service leaves one out.
  TNotaFiscal& zeros = c.NotasFiscais.New();
  // Only the due date is zeroed; the issue date is checked as well, so that an empty date cannot
  // be the result of a document left unread.
  ASSERT_TRUE(zeros.LerXML(orvane::core::replaceAll(nfse, "2024/04/10", "0000/00/00")));
  EXPECT_EQ(zeros.NFSe().CondicaoPagamento.DataVencimento, DateTime());
  EXPECT_EQ(zeros.NFSe().DataEmissao, DateTime::fromCivil(2024, 3, 15));
}

// The round against the family's service: the upload, the RPS query, the NFS-e query,
// the link and the cancellation, each checked by the service for its token's place.
TEST(NfseAbrasf1NFEletronica, RoundAgainstTheFamilysService) {
  const tn::Familia f = familia("NFEletronica");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/NFEletronica"), "nfeletronica-ciclo");
  TZAZiNFSeX& c = *a->comp;
  // Fatal, because the next line goes through the pointer.
  ASSERT_NE(c.Provider(), nullptr);
  EXPECT_EQ(c.Provider()->NomeClasse(), "TZAZiNFSeProviderNFEletronica");
  // The instruction is set on the RPS and comes back in the NFS-e queried further down, which
  // shows that it travelled out and in.
  rps(c, 12).NFSe().CondicaoPagamento.InstrucaoPagamento = "Boleto";
  c.Emitir("15", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << erros(e) << ::testing::PrintToString(servico.recusas());
  // The number of the NFS-e comes with the upload itself; the one operation listed below means no
  // batch query was needed for it.
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(servico.operacoes(), std::vector<std::string>{"UploadArquivo"});
  // The batch Id is its number.
  EXPECT_NE(servico.mensagens()[0].find("<LoteRps Id=\"15\""), std::string::npos) << servico.mensagens()[0];

  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "12";
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << erros(q) << ::testing::PrintToString(servico.recusas());
  // The number's field, not every digit of the phrase.
  EXPECT_EQ(q.NumeroNota, "1");
  // The service answers with a phrase that also has digits in its date and time. The phrase is
  // kept whole as the situation, and the number is taken from its place in it.
  EXPECT_EQ(q.Situacao, "NOTA FISCAL EMITIDA - NUMERO 1 - EM 15/03/2024 10:05");

  c.ConsultarNFSePorNumero("1");
  const TNFSeConsultaNFSeResponse& cn = c.WebService.ConsultaNFSe;
  ASSERT_TRUE(cn.Sucesso) << erros(cn) << ::testing::PrintToString(servico.recusas());
  // Still one note: the NFS-e found by number joined the note of the RPS it came from.
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  const TNotaFiscal& n = c.NotasFiscais[0];
  EXPECT_TRUE(n.Confirmada);
  EXPECT_NE(n.XmlNfse.find("<NFSE"), std::string::npos) << n.XmlNfse;
  // What the municipality issued from what it received.
  EXPECT_EQ(n.NFSe().Numero, "1");
  EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 112);
  EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Tomador 12");
  EXPECT_EQ(n.NFSe().CondicaoPagamento.InstrucaoPagamento, "Boleto");
  ASSERT_EQ(n.NFSe().Servico.ItemServico.Count(), 1u);
  // The fixture's description comes back unchanged after being written, sent, issued and read.
  EXPECT_EQ(n.NFSe().Servico.ItemServico[0].Descricao, tn::kHostil);
  // The same NFS-e with a date that cannot be read: refused whole, the note as it was.
  const std::string guardada = n.XmlNfse;
  // From here the service swaps the first text for the second in what it answers. The call with
  // two empty texts right after the query ends this, so the link and the cancellation get normal
  // answers.
  servico.danificar("<Data_Emissao>2024/03/15", "<Data_Emissao>15/03/2024");
  c.ConsultarNFSePorNumero("1");
  servico.danificar("", "");
  EXPECT_FALSE(cn.Sucesso);
  EXPECT_TRUE(temErro(cn, "X201")) << erros(cn);
  EXPECT_NE(erros(cn).find("Data_Emissao"), std::string::npos) << erros(cn);
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  // The note is looked up again by index, and its text is compared with the copy made before the
  // damaged answer.
  EXPECT_EQ(c.NotasFiscais[0].XmlNfse, guardada);

  TNFSeConsultaLinkNFSeResponse& l = c.WebService.ConsultaLinkNFSe;
  l.Clear();
  l.InfConsultaLinkNFSe.NumeroNFSe = "1";
  // The link needs both numbers, that of the NFS-e and that of the RPS; the next test shows the
  // refusal when either is missing.
  l.InfConsultaLinkNFSe.NumeroRps = 12;
  c.Provider()->ConsultaLinkNFSe();
  ASSERT_TRUE(l.Sucesso) << erros(l) << ::testing::PrintToString(servico.recusas());
  EXPECT_EQ(l.Link, "https://nfeletronica.test/nfe/visualizar.aspx?nf=1&b=CV1");

  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "1";
  // Accents and markup together: the request has "digitacao" without accents and the "<", ">" and
  // "&" escaped, so the accents are dropped and the markup characters are kept as text.
  inf.MotCancelamento = "Erro <de> digitação & valor";
  c.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& k = c.WebService.CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << erros(k) << ::testing::PrintToString(servico.recusas());
  EXPECT_EQ(k.RetCancelamento.Situacao, "Cancelado");
  EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Numero, "1");
  EXPECT_NE(servico.pedidos().back().body.find("<ws:motivo>Erro &lt;de&gt; digitacao &amp; valor</ws:motivo>"),
            std::string::npos)
      << servico.pedidos().back().body;
  // Looked at after the last operation, so it covers the whole round; the service notes a refusal
  // here when a request is not as it expects.
  EXPECT_TRUE(servico.recusas().empty()) << ::testing::PrintToString(servico.recusas());
  for (const auto& p : servico.pedidos()) EXPECT_TRUE(p.clientCertificate.empty());
  // The keys went escaped and are masked in the saved copies.
  EXPECT_NE(servico.pedidos()[0].body.find("<ws:token_nick>nick&amp;77</ws:token_nick>"), std::string::npos);
  for (const auto& s : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    if (!s.is_regular_file()) continue;
    const std::string t = lerArquivoProprio(s.path());
    // Both forms are searched, escaped and plain, because a mask that knew one of them would leave
    // the other in the files.
    for (const char* segredo : {"nick&amp;77", "nick&77", "senha&lt;secreta&gt;", "senha<secreta>"})
      EXPECT_EQ(t.find(segredo), std::string::npos) << segredo << " em " << s.path();
  }
}

// The results as plain texts, and the refusals before anything is sent.
TEST(NfseAbrasf1NFEletronica, PlainResultsAndRefusals) {
  const tn::Familia f = familia("NFEletronica");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/NFEletronica"), "nfeletronica-textos");
  TZAZiNFSeX& c = *a->comp;
  rps(c, 3);
  struct Caso {
    const char* resultado;
    // Tells whether the text must become the single error of the emission. A "0" is a number and
    // still an error, and the number of the note is "0" for a refusal in words too.
    bool erro;
    const char* numero;
  } emissoes[] = {{"1234", false, "1234"}, {"0", true, "0"}, {"Token invalido", true, "0"}};
  for (const Caso& k : emissoes) {
    SCOPED_TRACE(k.resultado);
    // The answer is prepared before the call that uses it and serves that one call.
    servico.proximoDocumento(k.resultado);
    c.Emitir("20", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    EXPECT_EQ(e.Erros.Count(), k.erro ? 1u : 0u) << erros(e);
    if (k.erro) {
      EXPECT_EQ(e.Erros[0].Descricao, k.resultado);
    }
    EXPECT_EQ(e.NumeroNota, k.numero);
  }
  // A result given twice (a number beside an error) is unreadable: neither is taken.
  for (const char* par : {"<UploadArquivoResult>1234</UploadArquivoResult><UploadArquivoResult>Token invalido"
                          "</UploadArquivoResult>",
                          "<UploadArquivoResult>1234</UploadArquivoResult><x><UploadArquivoResult>77"
                          "</UploadArquivoResult></x>"}) {
    SCOPED_TRACE(par);
    // The whole page is given instead of a document, because the fault is in the SOAP layer
    // itself: two result elements in one response. In the second pair the other copy sits inside
    // another element, so the count must look at every depth.
    servico.proximaPagina(std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://"
                                      "schemas.xmlsoap.org/soap/envelope/\"><s:Body><UploadArquivoResponse xmlns=\"") +
                              f.servico.servicoNs + "\">" + par + "</UploadArquivoResponse></s:Body></s:Envelope>",
                          "text/xml; charset=utf-8");
    c.Emitir("21", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    EXPECT_FALSE(e.Sucesso);
    EXPECT_TRUE(temErro(e, "X201")) << erros(e);
    EXPECT_NE(erros(e).find("A tag UploadArquivoResult aparece 2 vezes"), std::string::npos) << erros(e);
    // The number of the first copy must not be left in the note's number either, even though the
    // error was reported.
    EXPECT_NE(e.NumeroNota, "1234");
  }
  // An RPS query without "EMITIDA", or saying it was not issued, is the service's error.
  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  for (const char* texto : {"RPS nao processado", "RPS 15 N\xC3\x83O EMITIDA", "RPS 15 nao emitida"}) {
    // Two of the three texts do contain the word "emitida", so finding it is not enough: the
    // negative before it counts, with or without its accent and in either case. The bytes C3 83
    // are the letter "Ã" in UTF-8.
    servico.proximoDocumento(texto);
    q.Clear();
    q.NumeroRps = "3";
    c.Provider()->ConsultaNFSeporRps();
    // The expected text starts with a space because the error has no code; the comparison also
    // proves that it is the only one.
    EXPECT_EQ(erros(q), std::string(" ") + texto + "\n");
    EXPECT_EQ(q.NumeroNota, "") << texto;
  }
  // A text with digits but without the host is no link.
  servico.proximoDocumento("Nota 77 em processamento");
  TNFSeConsultaLinkNFSeResponse& l = c.WebService.ConsultaLinkNFSe;
  l.Clear();
  l.InfConsultaLinkNFSe.NumeroNFSe = "77";
  // Both numbers are filled in, so the query is really sent and the error comes from the service's
  // text.
  l.InfConsultaLinkNFSe.NumeroRps = 3;
  c.Provider()->ConsultaLinkNFSe();
  EXPECT_EQ(l.Erros.Count(), 1u) << erros(l);
  EXPECT_EQ(l.Link, "");
  // A cancellation refused in words, or answered with nothing, is an error.
  TInfCancelamento inf;
  inf.NumeroNFSe = "77";
  inf.CodCancelamento = "1";
  for (const char* texto : {"Nota ja cancelada anteriormente - erro 12", "NOTA N\xC3\x83O CANCELADA"}) {
    // Both texts contain the word "cancelada", one about an earlier cancellation and one negated;
    // neither is a confirmation.
    servico.proximoDocumento(texto);
    // Emptied before the call, so that Situacao shows what this answer wrote and nothing from the
    // round before.
    c.WebService.CancelaNFSe.RetCancelamento = TRetCancelamento();
    c.CancelarNFSe(inf);
    EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso) << texto;
    EXPECT_EQ(c.WebService.CancelaNFSe.RetCancelamento.Situacao, "") << texto;
  }
  // A result empty or absent says nothing: an error, never an issue or a cancellation.
  auto pagina = [&](const std::string& resposta, const std::string& corpo) {
    servico.proximaPagina("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://"
                          "schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + resposta + " xmlns=\"" +
                              f.servico.servicoNs + "\">" + corpo + "</" + resposta + "></s:Body></s:Envelope>",
                          "text/xml; charset=utf-8");
  };
  for (const std::string vazio : {"<R/>", "<R> </R>", ""}) {
    // Turns the pattern into a result element with the given name: "<R> </R>" becomes
    // "<UploadArquivoResult> </UploadArquivoResult>", and the empty pattern stays empty, which is
    // the case of an absent result.
    auto resultado = [&](const std::string& nome) {
      std::string t = vazio;
      // The search goes on after the inserted name. Names such as UploadArquivoResult contain an
      // "R" themselves, so searching again from the same place would find it and never end.
      for (std::size_t p = t.find('R'); p != std::string::npos; p = t.find('R', p + nome.size())) t.replace(p, 1, nome);
      return t;
    };
    const std::string corpo = resultado("UploadArquivoResult");
    pagina("UploadArquivoResponse", corpo);
    c.Emitir("22", TmodoEnvio::meAutomatico, false);
    EXPECT_FALSE(c.WebService.Emite.Sucesso) << corpo;
    EXPECT_GE(c.WebService.Emite.Erros.Count(), 1u) << corpo;
    // The same pattern serves the cancellation, with its own response and result names.
    pagina("Cancela_NFeResponse", resultado("Cancela_NFeResult"));
    c.WebService.CancelaNFSe.RetCancelamento = TRetCancelamento();
    c.CancelarNFSe(inf);
    EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso) << corpo;
    EXPECT_EQ(c.WebService.CancelaNFSe.RetCancelamento.Situacao, "") << corpo;
  }

  // Taken here because the earlier rounds did send requests; the check at the end asks that the
  // three refusals below add none.
  const std::size_t enviados = servico.pedidos().size();
  l.Clear();
  // The RPS number is left out, giving X102; the second query has it but lacks the number of the
  // NFS-e, giving X108.
  l.InfConsultaLinkNFSe.NumeroNFSe = "77";
  c.Provider()->ConsultaLinkNFSe();
  EXPECT_TRUE(temErro(l, "X102")) << erros(l);
  l.Clear();
  l.InfConsultaLinkNFSe.NumeroRps = 3;
  c.Provider()->ConsultaLinkNFSe();
  EXPECT_TRUE(temErro(l, "X108")) << erros(l);
  // A number without the cancellation code is refused for the code, with X109.
  TInfCancelamento semCodigo;
  semCodigo.NumeroNFSe = "77";
  c.CancelarNFSe(semCodigo);
  EXPECT_TRUE(temErro(c.WebService.CancelaNFSe, "X109")) << erros(c.WebService.CancelaNFSe);
  EXPECT_EQ(servico.pedidos().size(), enviados);
}

// ---------------------------------------------------------------- Publica

// An RPS with the family's groups: the recipient (a CNPJ: type 2) and the property of the
// reform, two instalments, the construction work with its full address, the foreign
// trade, the unit, PIS/COFINS of CST 04 with no values (its rates forced) and immunity.
void preencherPublica(TNFSe& d) {
  // Like the other filling functions, the values here are bound to a golden file, publica_rps.xml,
  // and to the read-back checks in the test after it.
  d.Servico.Discriminacao = "Consultoria";
  d.Servico.CodigoMunicipioLocalPrestacao = 4205407;
  d.Servico.CodigoNBS = "115011000";
  // Other than zero, as the foreign trade is left out otherwise; the case "moeda zero" below
  // covers that.
  d.Servico.comExt.tpMoeda = 785;
  d.Servico.comExt.vServMoeda = 10;
  d.Servico.comExt.mdPrestacao = TmdPrestacao::mpConsumoBrasil;
  d.Servico.Valores.UnidadeServico = "HR";
  // No rate or amount goes with this CST. The case "CST 04 sem valores" spells out the result:
  // both rates written as 0.00 and no calculation base.
  d.Servico.Valores.tribFed.CST = TCST::cst04;
  d.Servico.Valores.tribMun.tribISSQN = TtribISSQN::tiImunidade;
  d.Servico.Valores.tribMun.tpImunidade = TtpImunidade::timTemplos;
  d.Tomador.Endereco.Endereco = "Rua A";
  d.Tomador.Endereco.CodigoMunicipio = "4205407";
  d.Tomador.Endereco.UF = "SC";
  d.Tomador.Endereco.CEP = "88000-000";
  d.Tomador.Endereco.xMunicipio = "Florianopolis";
  // The type decides whether the work is written at all: with 1 or 2 the group appears, with 0 or
  // 3 it does not, as the cases below show.
  d.ConstrucaoCivil.Tipo = 1;
  d.ConstrucaoCivil.Art = "ART1";
  d.ConstrucaoCivil.Endereco.CEP = "88000001";
  d.ConstrucaoCivil.Endereco.Endereco = "Rua da Obra";
  d.ConstrucaoCivil.Endereco.Numero = "9";
  d.ConstrucaoCivil.Endereco.Bairro = "Centro";
  d.ConstrucaoCivil.Endereco.CodigoMunicipio = "4205407";
  d.ConstrucaoCivil.Endereco.UF = "SC";
  d.ConstrucaoCivil.inscImobFisc = "IMOB-5";
  // The due dates are the tenth of April and of May, month 3 + i, so the two instalments can be
  // told apart although their amounts are equal.
  for (int i = 1; i <= 2; ++i) {
    TParcelasCollectionItem& p = d.CondicaoPagamento.Parcelas.New();
    p.Parcela = std::to_string(i);
    p.Valor = 50.5;
    p.DataVencimento = DateTime::fromCivil(2024, 3 + i, 10);
  }
  d.IBSCBS.dest.CNPJCPF = "11222333000181";
  // The name is what makes the recipient appear; a CNPJ and an address without it write no group.
  d.IBSCBS.dest.xNome = "Destinataria";
  d.IBSCBS.dest.email = "d@teste.test";
  d.IBSCBS.dest.ender.endNac.CEP = "88000002";
  d.IBSCBS.dest.ender.endNac.cMun = 4205407;
  d.IBSCBS.dest.ender.xLgr = "Rua D";
  d.IBSCBS.imovel.cCIB = "12345678";
  d.IBSCBS.imovel.inscImobFisc = "IM-9";
}

// Besides the golden file and the read-back, this test covers refusals on a note that already
// holds the document, and the texts of two operation natures.
TEST(NfseAbrasf1Publica, RpsAgainstTheGoldenFileAndReadBack) {
  const tn::Familia f = familia("Publica");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "publica-ouro");
  TZAZiNFSeX& c = *a->comp;
  TNotaFiscal& n = rps(c, 7);
  preencherPublica(n.NFSe());
  const std::string xml = n.GerarXML();
  conferirOuro(xml, "publica_rps.xml");
  TNotaFiscal& lida = c.NotasFiscais.New();
  ASSERT_TRUE(lida.LerXML(xml));
  const TNFSe& d = lida.NFSe();
  // The count is asserted before the second instalment is indexed. That one is checked because a
  // reader that gave the first one's data to both would pass on the first.
  ASSERT_EQ(d.CondicaoPagamento.Parcelas.Count(), 2u);
  EXPECT_EQ(d.CondicaoPagamento.Parcelas[1].Parcela, "2");
  EXPECT_EQ(d.CondicaoPagamento.Parcelas[1].DataVencimento, DateTime::fromCivil(2024, 5, 10));
  EXPECT_DOUBLE_EQ(d.CondicaoPagamento.Parcelas[1].Valor, 50.5);
  EXPECT_EQ(d.ConstrucaoCivil.Tipo, 1);
  EXPECT_EQ(d.ConstrucaoCivil.Endereco.Endereco, "Rua da Obra");
  EXPECT_EQ(d.ConstrucaoCivil.inscImobFisc, "IMOB-5");
  // A payment form outside the table refuses the document, named; the note keeps its
  // instalments.
  try {
    // The replacement reaches the form of both instalments. The message gives the path of the
    // element, and the note still has the two it had read.
    lida.LerXML(orvane::core::replaceAll(xml, "<Condicao>1</Condicao>", "<Condicao>77</Condicao>"));
    ADD_FAILURE() << "lido";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Parcelas/Condicao: 77"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lida.NFSe().CondicaoPagamento.Parcelas.Count(), 2u);
  // The payment conditions, the work or its address given twice refuse the document
  // naming the group, never read from the first copy.
  for (const char* g : {"CondicaoPagamento", "ConstrucaoCivil", "EnderecoCompleto"}) {
    const std::string abre = std::string("<") + g + ">", fecha = std::string("</") + g + ">";
    const std::size_t i = xml.find(abre);
    ASSERT_NE(i, std::string::npos) << g << "\n" << xml;
    // The end is searched from the opening tag on and includes the closing tag; the copy is then
    // inserted right after the original, so the two stand side by side under the same parent.
    const std::size_t f = xml.find(fecha, i) + fecha.size();
    std::string dobrado = xml;
    dobrado.insert(f, xml.substr(i, f - i));
    try {
      lida.LerXML(dobrado);
      ADD_FAILURE() << g << " lido";
    } catch (const std::exception& e) {
      // The text stops at " de " because the parent differs from group to group.
      EXPECT_NE(std::string(e.what()).find(std::string("A tag ") + g + " de "), std::string::npos) << e.what();
    }
    EXPECT_EQ(lida.NFSe().CondicaoPagamento.Parcelas.Count(), 2u);
  }
  // The nature 511 is the family's own; the others keep the common texts.
  const IZAZiNFSeXProvider& p = *c.Provider();
  // The number in the text is that of the nature; this one has wording of the family's own, while
  // 512 below is the control that comes from the common table.
  EXPECT_EQ(p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no511),
            "511 - ISS devido para outro município (Simples Nacional)");
  EXPECT_EQ(p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no512),
            "512 - Prestação de serviço no município - iss mensal com retenção na fonte");
}

// The same scheme as the table of ISSFortaleza: small changes to a plain RPS, with texts that must
// and must not be written. After it come the limits on the number of instalments.
TEST(NfseAbrasf1Publica, RecipientTypesConstructionAndInstalments) {
  const tn::Familia f = familia("Publica");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "publica-casos");
  TZAZiNFSeX& c = *a->comp;
  struct Caso {
    const char* nome;
    void (*preparar)(TNFSe&);
    std::vector<const char*> tem, naoTem;
  };
  const Caso casos[] = {
      {"CPF com pontos",
       [](TNFSe& d) {
         // The identification goes out as it was given, points and hyphen included. Type 1 is
         // chosen for the CPF; a CNPJ is type 2 in the golden file.
         d.IBSCBS.dest.xNome = "Pessoa";
         d.IBSCBS.dest.CNPJCPF = "111.444.777-35";
       },
       {"<Destinatario><TipoDestinatario>1</TipoDestinatario><Identificacao>111.444.777-35</Identificacao>"},
       {}},
      {"CPF e NIF",
       [](TNFSe& d) {
         // A NIF changes the type to 3 but is not itself written: the identification remains the
         // CPF.
         d.IBSCBS.dest.xNome = "Pessoa";
         d.IBSCBS.dest.CNPJCPF = "111.444.777-35";
         d.IBSCBS.dest.NIF = "N-1";
       },
       {"<TipoDestinatario>3</TipoDestinatario><Identificacao>111.444.777-35</Identificacao>"},
       {"N-1"}},
      {"sem nome",
       [](TNFSe& d) {
         // Document and CEP are there and the name is not, which is enough to leave the whole
         // recipient out.
         d.IBSCBS.dest.CNPJCPF = "11222333000181";
         d.IBSCBS.dest.ender.endNac.CEP = "88000002";
       },
       {},
       {"Destinatario"}},
      {"obra tipo 0", [](TNFSe& d) { d.ConstrucaoCivil.CodigoObra = "OB"; }, {}, {"ConstrucaoCivil"}},
      {"obra tipo 3",
       [](TNFSe& d) {
         // The code of the work is set so that the type is the only reason for the group to be
         // missing.
         d.ConstrucaoCivil.Tipo = 3;
         d.ConstrucaoCivil.CodigoObra = "OB";
       },
       {},
       {"ConstrucaoCivil"}},
      {"obra tipo 2 sem codigo", [](TNFSe& d) { d.ConstrucaoCivil.Tipo = 2; },
       {"<ConstrucaoCivil><TipoIdentificacaoObra>2</TipoIdentificacaoObra></ConstrucaoCivil>"}, {"CodigoObra"}},
      {"moeda zero", [](TNFSe& d) { d.Servico.comExt.vServMoeda = 10; }, {}, {"comExt"}},
      {"CST 04 sem valores", [](TNFSe& d) { d.Servico.Valores.tribFed.CST = TCST::cst04; },
       {"<TributosFederais><PisCofins><CST>04</CST><PercentualAliquotaPis>0.00</PercentualAliquotaPis>"
        "<PercentualAliquotaCofins>0.00</PercentualAliquotaCofins></PisCofins></TributosFederais>"},
       {"ValorBaseCalculoPisCofins", "TipoRetencaoPisCofins"}},
      {"nem CST nem retencoes", [](TNFSe&) {}, {}, {"TributosFederais", "tribMun", "CodigoCnae", "RegimeEspecialTributacao"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    c.NotasFiscais.Clear();
    TNotaFiscal& n = rps(c, 3);
    // Set for every case, so the last one, which expects no CodigoCnae, shows that a filled code
    // is left out and not that there was none.
    n.NFSe().Servico.CodigoCnae = "6201501";
    k.preparar(n.NFSe());
    // Every element is in the family's "ns4" prefix; the cases name them without it.
    const std::string xml = orvane::core::replaceAll(n.GerarXML(), "ns4:", "");
    const auto sem = [](const char* t) { return orvane::core::replaceAll(t, "ns4:", ""); };
    for (const char* t : k.tem) EXPECT_NE(xml.find(sem(t)), std::string::npos) << t << "\n" << xml;
    for (const char* t : k.naoTem) EXPECT_EQ(xml.find(sem(t)), std::string::npos) << t << "\n" << xml;
  }
  // Eleven instalments: all written, one alert.
  c.NotasFiscais.Clear();
  TNotaFiscal& n = rps(c, 4);
  // The instalments carry their number alone, which is enough for each to be written.
  for (int i = 1; i <= 11; ++i) n.NFSe().CondicaoPagamento.Parcelas.New().Parcela = std::to_string(i);
  const std::string xml = n.GerarXML();
  EXPECT_EQ(contarProprio(xml, "<Parcelas>"), 11u);
  // Counted and not merely looked for: the excess gives one alert for the group, not one per
  // instalment.
  EXPECT_EQ(contarProprio(n.Alertas, "Máximo 10"), 1u) << n.Alertas;
  // Read back, the eleven come in; a hundred and one refuse the RPS, the group named.
  TNotaFiscal& lida = c.NotasFiscais.New();
  ASSERT_TRUE(lida.LerXML(xml));
  // The two directions have different limits. Writing warns above 10 and still writes; reading
  // accepts these eleven and refuses above 99.
  EXPECT_EQ(lida.NFSe().CondicaoPagamento.Parcelas.Count(), 11u);
  // 11 is the length of "</Parcelas>", so the span covers the first instalment whole.
  const std::size_t ini = xml.find("<Parcelas>"), fim = xml.find("</Parcelas>", ini) + 11;
  std::string cem = xml;
  std::string parcelas;
  // Ninety copies put before the eleven already there make 101, the number in the expected
  // message.
  for (int k = 0; k < 90; ++k) parcelas += xml.substr(ini, fim - ini);
  cem.insert(ini, parcelas);
  try {
    lida.LerXML(cem);
    ADD_FAILURE() << "the RPS was read";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "O grupo Parcelas de CondicaoPagamento se repete 101 vezes; o leiaute admite até 99.");
  }
}

// Follows the family's one-by-one emission from the limit on RPS to the answers, then its two
// queries. The component is shared throughout, so the notes are cleared wherever a step counts
// them.
TEST(NfseAbrasf1Publica, OneByOneRangeQueryAndAnswers) {
  const tn::Familia f = familia("Publica");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/Publica"), "publica-unitario");
  TZAZiNFSeX& c = *a->comp;
  // The limit is lowered in the provider's own settings, so two notes are enough to exceed it;
  // nothing reaches the service.
  c.Provider()->ConfigGeral().NumMaxRpsGerar = 1;
  rps(c, 1);
  rps(c, 2);
  c.Emitir("1", TmodoEnvio::meUnitario, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_EQ(e.Erros.Count(), 1u) << erros(e);
  EXPECT_EQ(e.Erros[0].Descricao, "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
  EXPECT_TRUE(servico.pedidos().empty());

  // One RPS, generated at once; the NFS-e comes back into its note.
  c.NotasFiscais.Clear();
  rps(c, 5);
  // The batch number is left empty here and the emission succeeds, as the message generated has no
  // batch.
  c.Emitir("", TmodoEnvio::meUnitario, false);
  ASSERT_TRUE(e.Sucesso) << erros(e) << ::testing::PrintToString(servico.recusas());
  ASSERT_EQ(servico.operacoes(), std::vector<std::string>{"GerarNfse"});
  EXPECT_EQ(servico.mensagens()[0].rfind("<GerarNfseEnvio xmlns=\"" + f.xmlNsTabela + "\"><Rps>", 0), 0u) << servico.mensagens()[0];
  // The NFS-e went into the note of RPS 5 and did not add one; its taker, "Tomador 5", confirms
  // the pairing.
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_TRUE(c.NotasFiscais[0].Confirmada);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "202400000000001");
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Tomador.RazaoSocial, "Tomador 5");

  // The one-by-one answers without the list or without the NFS-e; the protocol read first.
  const std::string ns = " xmlns=\"" + f.xmlNsTabela + "\"";
  servico.proximoDocumento("<GerarNfseResposta" + ns + "><Protocolo>P1</Protocolo></GerarNfseResposta>");
  c.Emitir("", TmodoEnvio::meUnitario, false);
  EXPECT_TRUE(temErro(e, "X202")) << erros(e);
  // The protocol is kept even though the answer is refused for having no list.
  EXPECT_EQ(e.Protocolo, "P1");
  servico.proximoDocumento("<GerarNfseResposta" + ns + "><Protocolo>P2</Protocolo><ListaNfse/></GerarNfseResposta>");
  c.Emitir("", TmodoEnvio::meUnitario, false);
  // A list that is there but empty is told apart from a missing one: X203 here, X202 above.
  EXPECT_TRUE(temErro(e, "X203")) << erros(e);
  // Two NFS-e, the second with a date that cannot be read: refused whole, the first RPS's
  // note takes nothing.
  c.NotasFiscais.Clear();
  rps(c, 6);
  auto comp = [](const std::string& n, const std::string& data) {
    // The number is given to the NFS-e and to its RPS, so "6" would match the note registered just
    // before and "7" none.
    return "<CompNfse><Nfse><InfNfse><Numero>" + n + "</Numero><DataEmissao>" + data +
           "</DataEmissao><IdentificacaoRps><Numero>" + n + "</Numero></IdentificacaoRps></InfNfse></Nfse></CompNfse>";
  };
  servico.proximoDocumento("<GerarNfseResposta" + ns + "><Protocolo>P3</Protocolo><ListaNfse>" +
                           comp("6", "2024-03-15T10:00:00") + comp("7", "ontem") + "</ListaNfse></GerarNfseResposta>");
  c.Emitir("", TmodoEnvio::meUnitario, false);
  EXPECT_FALSE(e.Sucesso);
  EXPECT_NE(erros(e).find("DataEmissao"), std::string::npos) << erros(e);
  // The note of RPS 6 is still there, unconfirmed and with no NFS-e text: the valid first document
  // was held back because of the second.
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_TRUE(c.NotasFiscais[0].XmlNfse.empty());
  EXPECT_FALSE(c.NotasFiscais[0].Confirmada);

  // The range from 15: fifteen digits; a kind the service lacks refused unsent.
  TInfConsultaNFSe inf;
  inf.tpConsulta = TtpConsulta::tcPorNumero;
  // A single number is sent as a range whose two ends are equal; each end is filled with zeros on
  // the left up to 15 digits.
  inf.NumeroIniNFSe = "15";
  inf.NumeroFinNFSe = "15";
  c.ConsultarNFSeGenerico(inf);
  EXPECT_NE(servico.mensagens().back().find("<Faixa><NumeroNfseInicial>000000000000015</NumeroNfseInicial>"
                                            "<NumeroNfseFinal>000000000000015</NumeroNfseFinal></Faixa>"),
            std::string::npos)
      << servico.mensagens().back();
  // The count is taken after the accepted query, so the equal count below means that the refused
  // kind sent nothing.
  const std::size_t enviados = servico.pedidos().size();
  inf.tpConsulta = TtpConsulta::tcServicoPrestado;
  c.ConsultarNFSeGenerico(inf);
  EXPECT_TRUE(temErro(c.WebService.ConsultaNFSe, "X001"));
  EXPECT_EQ(servico.pedidos().size(), enviados);

  // The query by RPS: the link's "&amp;" separators become "&"; an Id in capitals is no id.
  servico.proximoDocumento("<ConsultarNfseResposta" + ns + "><ListaNfse><CompNfse><Nfse><InfNfse Id=\"x\"><Numero>202400000000009"
                           "</Numero><LinkVisualizacaoNfse>https://nfse.publica.test/ver?n=9&amp;amp;c=AB&amp;amp;t=1"
                           "</LinkVisualizacaoNfse><IdentificacaoRps><Numero>5</Numero></IdentificacaoRps></InfNfse></Nfse>"
                           "</CompNfse></ListaNfse></ConsultarNfseResposta>");
  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "5";
  q.SerieRps = "A";
  q.TipoRps = "1";
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << erros(q);
  EXPECT_EQ(q.NumeroNota, "202400000000009");
  // The answer has "&amp;amp;". Reading the XML turns it into "&amp;", and the link needs one more
  // step to become "&"; without it the address would carry "amp;c" as a parameter name.
  EXPECT_EQ(q.Link, "https://nfse.publica.test/ver?n=9&c=AB&t=1");
  // The answer wrote the attribute as "Id"; the family looks for "id", and attribute names are
  // case-sensitive in XML.
  EXPECT_EQ(q.idNota, "");

  // An RPS answered by two NFS-e, or a list or document given twice: which one is the
  // RPS's note cannot be told, so none is taken.
  const std::string inf9 = "<Nfse><InfNfse><Numero>9</Numero><IdentificacaoRps><Numero>5</Numero></IdentificacaoRps>"
                           "</InfNfse></Nfse>";
  for (const auto& [lista, tag] : {std::pair<std::string, std::string>{"<ListaNfse><CompNfse>" + inf9 +
                                                                          "</CompNfse><CompNfse>" + inf9 +
                                                                          "</CompNfse></ListaNfse>",
                                                                      "CompNfse"},
                                  {"<ListaNfse><CompNfse>" + inf9 + "</CompNfse></ListaNfse><ListaNfse/>", "ListaNfse"},
                                  {"<ListaNfse><CompNfse>" + inf9 + inf9 + "</CompNfse></ListaNfse>", "Nfse"}}) {
    // Emptied before each answer, so the count of zero afterwards proves that no note was made
    // from it.
    c.NotasFiscais.Clear();
    servico.proximoDocumento("<ConsultarNfseResposta" + ns + ">" + lista + "</ConsultarNfseResposta>");
    q.Clear();
    q.NumeroRps = "5";
    c.Provider()->ConsultaNFSeporRps();
    EXPECT_FALSE(q.Sucesso) << tag;
    // The name followed by " de " is matched so that the right level is reported: the repeated
    // document, the repeated list, or the NFS-e repeated inside one document.
    EXPECT_NE(erros(q).find("A tag " + tag + " de "), std::string::npos) << erros(q);
    EXPECT_EQ(c.NotasFiscais.Count(), 0u) << tag;
  }
}

// The cancellation: the number checked as given and sent as stored, in 15 digits.
TEST(NfseAbrasf1Publica, CancellationNumber) {
  const tn::Familia f = familia("Publica");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/Publica"), "publica-cancelamento");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaAposCancelar = false;
  // An empty number and one with no digits get the same refusal, and both before anything is sent.
  for (const char* numero : {"", "ABC"}) {
    TInfCancelamento inf;
    inf.NumeroNFSe = numero;
    inf.CodCancelamento = "1";
    inf.MotCancelamento = "Erro";
    c.CancelarNFSe(inf);
    EXPECT_TRUE(temErro(c.WebService.CancelaNFSe, "X108")) << numero << erros(c.WebService.CancelaNFSe);
  }
  EXPECT_TRUE(servico.pedidos().empty());
  // The number in the confirmation is the one asked for below. Success has to be read from the
  // confirmation, where Sucesso and the date are.
  servico.proximoDocumento("<CancelarNfseResposta xmlns=\"" + f.xmlNsTabela +
                           "\"><Cancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>"
                           "202300000000077</Numero></IdentificacaoNfse></InfPedidoCancelamento></Pedido>"
                           "<InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora>2024-03-16T09:00:00</DataHora>"
                           "</InfConfirmacaoCancelamento></Confirmacao></Cancelamento></CancelarNfseResposta>");
  TInfCancelamento inf;
  inf.NumeroNFSe = "202300000000077";
  inf.DataEmissaoNFSe = DateTime::fromCivil(2024, 1, 5);
  inf.CodCancelamento = "2";
  inf.MotCancelamento = "Erro de valor";
  inf.CodVerificacao = "CV77";
  c.CancelarNFSe(inf);
  ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << erros(c.WebService.CancelaNFSe) << ::testing::PrintToString(servico.recusas());
  const std::string m = servico.mensagens().at(0);
  // The Id of the request is "CANC" and the number of the NFS-e as sent, in an attribute written
  // "id" in lower case.
  EXPECT_NE(m.find("<InfPedidoCancelamento id=\"CANC202300000000077\"><IdentificacaoNfse><Numero>202300000000077</Numero>"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("<CodigoVerificacao>CV77</CodigoVerificacao></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"
                   "<MotivoCancelamento>Erro de valor</MotivoCancelamento>"),
            std::string::npos)
      << m;
  // The declaration inside the CDATA.
  EXPECT_NE(servico.pedidos()[0].body.find("<XML><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><CancelarNfseEnvio"),
            std::string::npos);
}

// ---------------------------------------------------------------- SpeedGov

// The reform's data of a DPS: the national data, the recipient, the control and the values
// (state IBS 10.00 and municipal 5.00), the competence; PIS/COFINS.
void preencherSpeedGov(TNFSe& d) {
  d.Servico.Discriminacao = "Consultoria";
  d.Prestador.Endereco.UF = "CE";
  // The locality of the emission decides whether DadosDPS is written; the case "sem cLocEmi"
  // clears it and expects the group gone and ControleIBSCBS still there.
  d.cLocEmi = "2307304";
  d.verAplic = "Orvane 1";
  d.OptanteSN = TOptanteSN::osnOptanteMEEPP;
  d.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
  d.Competencia = DateTime::fromCivil(2024, 3, 1);
  d.Servico.CodigoServicoNacional = "010101";
  d.Servico.CodigoNBS = "115011000";
  d.Servico.Descricao = "Analise";
  d.Servico.Valores.CSTPis = TCSTPis::cstPis01;
  d.Servico.Valores.AliquotaPis = 0.65;
  d.Servico.Valores.AliquotaCofins = 3;
  d.Servico.Valores.BaseCalculo = 100;
  d.Servico.Valores.ValorTotalNotaFiscal = 115;
  TIBSCBSDPS& i = d.IBSCBS;
  i.cIndOp = "100301";
  i.dest.xNome = "Destinataria";
  i.dest.CNPJCPF = "11222333000181";
  i.dest.ender.xLgr = "Rua D";
  i.dest.ender.nro = "4";
  i.dest.ender.xBairro = "Centro";
  i.dest.ender.DescricaoMunicipio = "Juazeiro do Norte";
  i.dest.ender.UF = "CE";
  i.dest.ender.endNac.CEP = "63000000";
  i.dest.ender.endNac.cMun = 2307304;
  i.dest.ender.endExt.cPais = 1058;
  // Rates first and amounts after, the three different from one another in both. The total of the
  // IBS is not set: the writer adds the state 10 and the municipal 5.
  i.valores.IbsEstadual = 0.1;
  i.valores.IbsMunicipal = 0.05;
  i.valores.Cbs = 0.9;
  i.valores.ValorIbsEstadual = 10;
  i.valores.ValorIbsMunicipal = 5;
  i.valores.ValorCbs = 90;
  i.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
  i.valores.trib.gIBSCBS.cClassTrib = "000001";
  d.infNFSe.IBSCBS.cLocalidadeIncid = 2307304;
  d.infNFSe.IBSCBS.xLocalidadeIncid = "Juazeiro do Norte";
  d.infNFSe.IBSCBS.valores.vBC = 100;
}

// After the golden file, the table starts from the same full RPS and takes one thing away in each
// case, the reverse of the tables of the other families, which start from a plain one.
TEST(NfseAbrasf1SpeedGov, RpsAgainstTheGoldenFileAndItsConditions) {
  const tn::Familia f = familia("SpeedGov");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "speedgov-ouro");
  TZAZiNFSeX& c = *a->comp;
  EXPECT_TRUE(c.Provider()->ConfigGeral().Particularidades.AtendeReformaTributaria);
  TNotaFiscal& n = rps(c, 9);
  preencherSpeedGov(n.NFSe());
  const std::string xml = n.GerarXML();
  conferirOuro(xml, "speedgov_rps.xml");
  // 10 + 5, from the two amounts in the note. This and the next check repeat what the golden file
  // holds, so the rule stays visible if the file is replaced.
  EXPECT_NE(xml.find("<IBSValorTotal>15.00</IBSValorTotal>"), std::string::npos);
  EXPECT_EQ(contarProprio(xml, "<Destinatario>"), 1u);

  struct Caso {
    const char* nome;
    void (*preparar)(TNFSe&);
    std::vector<const char*> tem, naoTem;
  };
  const Caso casos[] = {
      {"sem cLocEmi", [](TNFSe& d) { d.cLocEmi.clear(); }, {"<ControleIBSCBS>"}, {"DadosDPS", "TpEmit"}},
      {"MEI", [](TNFSe& d) { d.OptanteSN = TOptanteSN::osnOptanteMEI; }, {"<OpSimpNac>2</OpSimpNac>"}, {"RegApTribSN"}},
      {"destinatario so com nome",
       [](TNFSe& d) {
         // The recipient is emptied first, since the filling function has given it an address, and
         // this case is about one without.
         d.IBSCBS.dest = {};
         d.IBSCBS.dest.xNome = "So Nome";
         d.IBSCBS.dest.email = "x@teste.test";
         d.IBSCBS.dest.fone = "8533334444";
         d.IBSCBS.dest.CNPJCPF = "11144477735";
       },
       {"<Destinatario><CnpjCpf>11144477735</CnpjCpf><Nome>So Nome</Nome><Email>x@teste.test</Email>"
        "<Telefone>8533334444</Telefone></Destinatario>"},
       {"Logradouro"}},
      {"sem PIS",
       [](TNFSe& d) {
         // With no CST the elements of PIS/COFINS go, but the total percentages remain: 0.90, 0.10
         // and 0.05 are the CBS, state and municipal rates of the reform's values.
         d.Servico.Valores.CSTPis = TCSTPis::cstPisVazio;
         d.Servico.Valores.AliquotaPis = d.Servico.Valores.AliquotaCofins = 0;
       },
       {"<pTotTribFed>0.90</pTotTribFed><pTotTribEst>0.10</pTotTribEst><pTotTribMun>0.05</pTotTribMun>"},
       {"CSTPisCofins", "AliqPis"}},
      {"sem competencia", [](TNFSe& d) { d.Competencia = {}; }, {"<DadosDPS>"}, {"dCompet", "DataCompetencia"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    c.NotasFiscais.Clear();
    TNotaFiscal& x = rps(c, 9);
    preencherSpeedGov(x.NFSe());
    // Has to come after the filling: the cases clear or replace what it set.
    k.preparar(x.NFSe());
    const std::string t = x.GerarXML();
    for (const char* s : k.tem) EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    for (const char* s : k.naoTem) EXPECT_EQ(t.find(s), std::string::npos) << s << "\n" << t;
  }
}

// One document carries the groups of the DPS and fills the note; altered texts are then tried on
// that note, and last come the conversions between the special regimes and the family's codes.
TEST(NfseAbrasf1SpeedGov, ReaderAndRegimeCodes) {
  const tn::Familia f = familia("SpeedGov");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "speedgov-leitura");
  TZAZiNFSeX& c = *a->comp;
  TNotaFiscal& n = c.NotasFiscais.New();
  ASSERT_TRUE(n.LerXML(
      "<CompNfse><Nfse><InfNfse><Numero>31</Numero><CodigoVerificacao>CV</CodigoVerificacao><DataEmissao>2024-03-15T10:00:00"
      "</DataEmissao><DadosDPS><TpEmit>1</TpEmit><DhEmi>2024-03-15T10:00:00-03:00</DhEmi><CLocEmi>2307304</CLocEmi>"
      "<RegEspTrib>2</RegEspTrib><nDPS>9</nDPS><dCompet>2024-03-01</dCompet></DadosDPS><Destinatario><Nome>Dest</Nome>"
      "<Cidade>Crato</Cidade><CodMunicipio>2304103</CodMunicipio></Destinatario><ControleIBSCBS><CIndOp>100301</CIndOp>"
      "</ControleIBSCBS><IBSCBS><IBSUFValor>10.00</IBSUFValor><ValorTotalComTributos>115.00</ValorTotalComTributos>"
      "<LocalidadeIncidenciaCod>2307304</LocalidadeIncidenciaCod><LocalidadeIncidenciaNome>Juazeiro do Norte"
      "</LocalidadeIncidenciaNome></IBSCBS></InfNfse></Nfse></CompNfse>"));
  const TNFSe& d = n.NFSe();
  EXPECT_EQ(d.Numero, "31");
  EXPECT_EQ(d.cLocEmi, "2307304");
  // The offset "-03:00" does not move the clock: the time is read as written, 10:00.
  EXPECT_EQ(d.DataEmissaoRps, DateTime::fromCivil(2024, 3, 15, 10, 0, 0));
  // DadosDPS has code 2 here. The number of the RPS and the competence below come from the same
  // group, as the document has no identification of the RPS.
  EXPECT_EQ(d.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retEstimativa);
  EXPECT_EQ(d.IdentificacaoRps.Numero, "9");
  EXPECT_EQ(d.Competencia, DateTime::fromCivil(2024, 3, 1));
  EXPECT_EQ(d.IBSCBS.dest.ender.DescricaoMunicipio, "Crato");
  EXPECT_EQ(d.IBSCBS.dest.ender.endNac.cMun, 2304103);
  EXPECT_EQ(d.IBSCBS.cIndOp, "100301");
  EXPECT_DOUBLE_EQ(d.IBSCBS.valores.ValorIbsEstadual, 10);
  // The total with taxes is in the reform's group of the document and goes to the values of the
  // service in the note.
  EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorTotalNotaFiscal, 115);
  EXPECT_EQ(d.infNFSe.IBSCBS.xLocalidadeIncid, "Juazeiro do Norte");
  EXPECT_EQ(d.infNFSe.IBSCBS.cLocalidadeIncid, 2307304);
  // A code of DadosDPS outside its table refuses the document, named; the note keeps it.
  for (const auto& [de, para, lugar] :
       {std::tuple<std::string, std::string, std::string>{"<TpEmit>1<", "<TpEmit>8<", "DadosDPS/TpEmit: \"8\""},
        {"<RegEspTrib>2<", "<RegEspTrib>9<", "DadosDPS/RegEspTrib: \"9\""},
        {"<nDPS>", "<OpSimpNac>7</OpSimpNac><nDPS>", "DadosDPS/OpSimpNac: \"7\""},
        // A word or a broken clock where the emission's date-time belongs.
        {"<nDPS>", "<DhEmi>ontem</DhEmi><nDPS>", "DadosDPS/DhEmi: \"ontem\""},
        {"<nDPS>", "<DhEmi>2024-03-15Tdez:00:00</DhEmi><nDPS>", "DadosDPS/DhEmi: \"2024-03-15Tdez:00:00\""},
        // The DPS's own groups, given twice: which copy stands cannot be told.
        {"</DadosDPS>", "</DadosDPS><DadosDPS/>", "grupo DadosDPS de InfNfse aparece mais de uma vez"},
        {"</DadosDPS>", "</DadosDPS><IBSCBS/><IBSCBS/>", "grupo IBSCBS de InfNfse aparece mais de uma vez"}}) {
    // Numbered 32 while the note holds 31, so the number shows whether a refused document left
    // anything behind.
    const std::string xml =
        "<CompNfse><Nfse><InfNfse><Numero>32</Numero><DadosDPS><TpEmit>1</TpEmit><RegEspTrib>2</RegEspTrib><nDPS>9</nDPS>"
        "</DadosDPS></InfNfse></Nfse></CompNfse>";
    try {
      n.LerXML(orvane::core::replaceAll(xml, de, para));
      ADD_FAILURE() << lugar << " lido";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(lugar), std::string::npos) << e.what();
    }
    EXPECT_EQ(n.NFSe().Numero, "31") << lugar;
  }

  IZAZiNFSeXProvider& p = *c.Provider();
  // The family has its own table of codes. A regime it does not contain is written as an empty
  // text, not as a neighbouring code.
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP), "6");
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retLucroReal), "");
  // Starts as true so that the false below is known to come from the conversion. The valid code
  // after it sets the flag back to true, so the caller need not reset it between calls.
  bool ok = true;
  EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, "9"), TnfseRegimeEspecialTributacao::retNenhum);
  EXPECT_FALSE(ok);
  EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, "3"), TnfseRegimeEspecialTributacao::retSociedadeProfissionais);
  EXPECT_TRUE(ok);
}

// The INI interchange: the emission's locality, the DPS's IBS/CBS values and the
// municipal taxation go out and come back; the common sections alone lose them.
TEST(NfseAbrasf1SpeedGov, IniInterchangeKeysOfTheFamily) {
  const tn::Familia f = familia("SpeedGov");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "speedgov-ini");
  TZAZiNFSeX& c = *a->comp;
  TNotaFiscal& n = rps(c, 9);
  preencherSpeedGov(n.NFSe());
  // The text is both searched for its keys and read back, so what is written and what is
  // understood are checked on the same INI.
  const std::string ini = n.GerarNFSeIni();
  // The section is compared as one block, which fixes the order of its keys and the decimal comma:
  // 0.05 is "0,05", and a whole amount has no decimals.
  for (const char* x : {"\ncLocEmi=2307304\n", "\n[IBSCBSValores]\nIbsMunicipal=0,05\nValorIbsMunicipal=5\nIbsEstadual=0,1\n"
                        "ValorIbsEstadual=10\nCbs=0,9\nValorCbs=90\n"})
    EXPECT_NE(ini.find(x), std::string::npos) << x << "\n" << ini;
  const std::size_t ident = ini.find("[IdentificacaoNFSe]");
  EXPECT_NE(ini.find("cLocEmi=2307304", ident), std::string::npos);
  // Together with the search above, which starts at the identification section, this places the
  // key inside it: after its heading and before the next section.
  EXPECT_LT(ini.find("cLocEmi=2307304", ident), ini.find("[IdentificacaoRps]"));
  EXPECT_EQ(ini.find("[Valores]"), std::string::npos);  // an RPS has no NFS-e values
  TNotaFiscal& lida = c.NotasFiscais.New();
  ASSERT_TRUE(lida.LerArqIni(ini));
  const TNFSe& d = lida.NFSe();
  EXPECT_EQ(d.cLocEmi, "2307304");
  EXPECT_EQ(d.verAplic, "Orvane 1");
  EXPECT_DOUBLE_EQ(d.IBSCBS.valores.ValorIbsEstadual, 10);
  EXPECT_DOUBLE_EQ(d.IBSCBS.valores.IbsMunicipal, 0.05);
  EXPECT_DOUBLE_EQ(d.IBSCBS.valores.ValorCbs, 90);

  // No value above zero: no section.
  TNotaFiscal& zero = rps(c, 10);
  // The common RPS has no IBS or CBS value, so the heading itself must be absent.
  EXPECT_EQ(zero.GerarNFSeIni().find("[IBSCBSValores]"), std::string::npos);

  // An NFS-e: the municipal taxation among the values; the keys of "Valores" read, a
  // number that is none reading 0 and an absent key leaving what the common sections read.
  TNotaFiscal& nota = rps(c, 11);
  // The kind is changed before the text is generated, as it decides whether the section of values
  // is written.
  nota.NFSe().tpXML = TtpXML::txmlNFSe;
  nota.NFSe().Numero = "77";
  nota.NFSe().Servico.Valores.tribMun.tribISSQN = TtribISSQN::tiImunidade;
  const std::string nfse = nota.GerarNFSeIni();
  EXPECT_NE(nfse.find("\n[Valores]\ntribISSQN=" + tribISSQNToStr(TtribISSQN::tiImunidade) + "\n"), std::string::npos)
      << nfse;
  TNotaFiscal& outra = c.NotasFiscais.New();
  ASSERT_TRUE(outra.LerArqIni(
      "[IdentificacaoNFSe]\nTipoXML=NFSE\n[tribFederal]\nCST=01\nvBCPisCofins=80\n"
      "[Valores]\nValorServicos=100\nBaseCalculoPisCofins=\ntribISSQN=" +
      tribISSQNToStr(TtribISSQN::tiExportacao) + "\n"));
  // The federal section had given 80. The key in "Valores" is there with nothing after it, so it
  // is read as 0 and replaces that amount.
  EXPECT_DOUBLE_EQ(outra.NFSe().Servico.Valores.BaseCalculoPisCofins, 0);
  // "Valores" has no CSTPis key, so the CST=01 of the federal section stands.
  EXPECT_EQ(outra.NFSe().Servico.Valores.CSTPis, TCSTPis::cstPis01);
  EXPECT_EQ(outra.NFSe().Servico.Valores.tribMun.tribISSQN, TtribISSQN::tiExportacao);
  // Letters in a number refuse the text, naming the key: a whole number is not read as
  // its default either.
  const struct {
    // The fragment follows a heading that declares an NFS-e; the message beside it is compared in
    // full, with section, key and content.
    const char* ini;
    const char* erro;
  } ruins[] = {
      {"[Valores]\nValorServicos=100\nBaseCalculoPisCofins=abc\n",
       "Conteúdo inválido para um número em [Valores] BaseCalculoPisCofins: \"abc\""},
      {"[IdentificacaoRps]\nNumero=1\nSituacao=1a\n",
       "Conteúdo inválido para um valor inteiro em [IdentificacaoRps] Situacao: \"1a\""},
      {"[Tomador]\nCNPJCPF=11222333000181\nCodigoPais=Brasil\n",
       "Conteúdo inválido para um valor inteiro em [Tomador] CodigoPais: \"Brasil\""},
      // A code outside its table: read as the table's first value, a note with the tax
      // withheld became one without.
      {"[Valores]\nValorServicos=100\nISSRetido=7\n",
       "Conteúdo inválido para um código da tabela em [Valores] ISSRetido: \"7\""},
      {"[tribMun]\ntribISSQN=9\n", "Conteúdo inválido para um código da tabela em [tribMun] tribISSQN: \"9\""},
      // The family's own keys of "Valores" likewise.
      {"[Valores]\nValorServicos=100\nCSTPis=77\n",
       "Conteúdo inválido para um código da tabela em [Valores] CSTPis: \"77\""},
      {"[Valores]\nValorServicos=100\ntribISSQN=9\n",
       "Conteúdo inválido para um código da tabela em [Valores] tribISSQN: \"9\""},
  };
  for (const auto& r : ruins) {
    // A new note per text, so no refusal depends on what an earlier one left.
    TNotaFiscal& ruim = c.NotasFiscais.New();
    try {
      ruim.LerArqIni(std::string("[IdentificacaoNFSe]\nTipoXML=NFSE\n") + r.ini);
      ADD_FAILURE() << "read: " << r.ini;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), r.erro);
    }
  }
}

// The messages: the inner elements out of the message's namespace, the batch without a
// copy of its namespace, the "tipos" declaration of the status query, the period only with
// both dates, the range refused.
TEST(NfseAbrasf1SpeedGov, MessagesOfTheFamily) {
  // The messages are compared as text, because the namespace declarations are the point here and
  // two texts with the same meaning could still differ in them.
  const tn::Familia f = familia("SpeedGov");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/SpeedGov"), "speedgov-mensagens");
  TZAZiNFSeX& c = *a->comp;
  // The emission stops at the send; the situation is queried by hand below, with the protocol it
  // returned.
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  const std::string site = f.xmlNsTabela;
  rps(c, 5);
  c.Emitir("15", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  const std::string lote = servico.mensagens().at(0);
  // The empty xmlns takes LoteRps and what is under it out of the default namespace of the root.
  // Without it those elements would belong to the namespace of the message.
  EXPECT_EQ(lote.rfind("<EnviarLoteRpsEnvio xmlns=\"" + site + "/enviar_lote_rps_envio_v1.xsd\"><LoteRps xmlns=\"\" Id=", 0), 0u)
      << lote;
  // Once, in the root: a second occurrence would mean that the batch repeats the declaration.
  EXPECT_EQ(contarProprio(lote, "enviar_lote_rps_envio_v1.xsd"), 1u);
  EXPECT_NE(servico.pedidos()[0].body.find("<header><![CDATA[<cabecalho xmlns=\"" + site +
                                           "/cabecalho_v1.xsd\" versao=\"1\"><versaoDados xmlns=\"\">1</versaoDados>"),
            std::string::npos);

  // Uses the protocol the emission just stored, so it has to come after it.
  c.ConsultarSituacao(c.WebService.Emite.Protocolo);
  ASSERT_TRUE(c.WebService.ConsultaSituacao.Sucesso) << erros(c.WebService.ConsultaSituacao)
                                                     << ::testing::PrintToString(servico.recusas());
  EXPECT_EQ(servico.mensagens().back().rfind("<ConsultarSituacaoLoteRpsEnvio xmlns=\"" + site +
                                                 "/consultar_situacao_lote_rps_envio_v1.xsd\" xmlns:tipos=\"" + site +
                                                 "/tipos_v1.xsd\"><Prestador xmlns=\"\"><Cnpj>",
                                             0),
            0u)
      << servico.mensagens().back();

  TInfConsultaNFSe inf;
  inf.tpConsulta = TtpConsulta::tcPorPeriodo;
  // The final date is left empty at first. The query is still sent, and simply has no period in
  // it.
  inf.DataInicial = DateTime::fromCivil(2024, 3, 1);
  c.ConsultarNFSeGenerico(inf);
  EXPECT_EQ(servico.mensagens().back().find("PeriodoEmissao"), std::string::npos) << servico.mensagens().back();
  inf.DataFinal = DateTime::fromCivil(2024, 3, 31);
  c.ConsultarNFSeGenerico(inf);
  const std::string periodo = servico.mensagens().back();
  // The expected text runs from the end of the provider to the end of the message, so nothing can
  // stand between or after, and the period too leaves the default namespace.
  EXPECT_NE(periodo.find("</Prestador><PeriodoEmissao xmlns=\"\"><DataInicial>2024-03-01</DataInicial><DataFinal>2024-03-31"
                         "</DataFinal></PeriodoEmissao></ConsultarNfseEnvio>"),
            std::string::npos)
      << periodo;
  EXPECT_EQ(periodo.find("NumeroNfse"), std::string::npos);

  const std::size_t enviados = servico.pedidos().size();
  inf.tpConsulta = TtpConsulta::tcPorFaixa;
  c.ConsultarNFSeGenerico(inf);
  EXPECT_TRUE(temErro(c.WebService.ConsultaNFSe, "X001"));
  // The method is recorded even though the query is refused, so the caller can tell which one it
  // was.
  EXPECT_EQ(c.WebService.ConsultaNFSe.Metodo, TMetodo::tmConsultarNFSePorFaixa);
  // Counted after the two queries by period, so the refused range added no request.
  EXPECT_EQ(servico.pedidos().size(), enviados);
  for (const auto& p : servico.pedidos()) EXPECT_TRUE(p.clientCertificate.empty());
}

}  // namespace
