/*
 * Checks the NF-e model, the INI and JSON readers, the settings, and the component's file names,
 * schema lookup, QR code addresses and contingency key. Most component tests take a component from
 * the fixture, fill an invoice with fillBase, generate its XML where the access key is needed, and
 * compare exact texts. Settings are read when a call is made, so several tests change them between
 * calls on one component. Two things outlive a test: the XDG_DATA_HOME variable and the default
 * schema folder. The tests that change them put them back, or later tests would look in the wrong
 * folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/json.h"
#include "platform/dfe/crypto.h"
#include "platform/os/system.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;
using orvane::core::Currency;
using orvane::core::DateTime;

// Looks at untouched groups first, because the later steps write into the same invoice, then at
// copying between two invoices, and last at the fuel description.
TEST(NFeModel, DefaultsOwnedGroupsAndDeepCopies) {
  TNFe n;
  EXPECT_EQ(n.infNFe.Versao, 0);
  EXPECT_EQ(n.Emit.CRT, TpcnCRT::crtRegimeNormal);
  EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
  EXPECT_EQ(n.Dest.EnderDest.xPais, "BRASIL");
  EXPECT_EQ(n.Total.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSNenhum);
  EXPECT_EQ(n.Transp.modFrete, TpcnModalidadeFrete::mfContaEmitente);
  EXPECT_EQ(n.agropecuario.guiaTransito.tpGuia, TtpGuia::tpgNenhum);
  TDetCollectionItem& d = n.Det.New();
  EXPECT_EQ(d.Prod.indEscala, TpcnIndEscala::ieNenhum);
  EXPECT_EQ(d.Imposto.ICMS.CST, TCSTIcms::cstVazio);
  EXPECT_EQ(d.Imposto.ICMS.indDeduzDeson, TIndicadorEx::tieNenhum);
  EXPECT_EQ(d.Prod.IndTot, TpcnIndicadorTotal::itSomaTotalNFe);
  EXPECT_EQ(d.Imposto.ICMS.CSOSN, TCSOSNIcms::csosnVazio);
  // Counts cannot be negative, so one sum of zero shows that these lists all start empty.
  EXPECT_EQ(d.Prod.DI.Count() + d.Prod.NVE.Count() + d.Prod.detExport.Count() + d.Prod.rastro.Count() +
                d.Prod.med.Count() + d.Prod.arma.Count() + d.Prod.comb.origComb.Count() +
                d.Prod.CredPresumido.Count(),
            0u);
  EXPECT_EQ(d.Imposto.ICMS.vICMS, Currency());
  EXPECT_EQ(d.Imposto.IBSCBS.gIBSCBS.gCBS.vCBS, 0.0);
  EXPECT_EQ(d.Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif, 0.0);
  TpagCollectionItem& p = n.pag.New();
  EXPECT_EQ(p.indPag, TpcnIndicadorPagamento::ipNenhum);
  EXPECT_EQ(static_cast<int>(p.tBand), 255);
  // Det holds one item here, so index 5 is past its end: Items checks the range and throws instead
  // of returning a bad reference.
  EXPECT_THROW(n.Det.Items(5), std::out_of_range);

  n.Ide.NFref.New().refNFe = "A";
  n.Ide.NFref.New().refNFe = "B";
  n.pag.vTroco = Currency::fromUnits(3);
  TNFe other;
  // The target starts with three references so that Assign has something to replace. A count of 2
  // afterwards rules out appending, which would give 5, and leaving old items behind, which would
  // give 3.
  for (int i = 0; i < 3; ++i) other.Ide.NFref.New();
  other.Assign(n);
  ASSERT_EQ(other.Ide.NFref.Count(), 2u);
  EXPECT_EQ(other.Ide.NFref[1].refNFe, "B");
  // Different addresses, and the later change to the source that does not reach the copy, show
  // that each invoice owns its own items.
  EXPECT_NE(&other.Ide.NFref[0], &n.Ide.NFref[0]);
  EXPECT_EQ(other.pag.vTroco, Currency::fromUnits(3));
  n.Ide.NFref[0].refNFe = "changed";
  EXPECT_EQ(other.Ide.NFref[0].refNFe, "A");

  TveicProd v;
  // A one-digit code is matched as two digits, so "2" reads as "02". A code without a description,
  // one that is not a number and an empty one come back exactly as they were given.
  v.tpComb = "2";
  EXPECT_EQ(v.CombDescricao(), "02 - GASOLINA");
  v.tpComb = "19";
  EXPECT_EQ(v.CombDescricao(), "19");
  v.tpComb = "2a";
  EXPECT_EQ(v.CombDescricao(), "2a");
  v.tpComb = "";
  EXPECT_EQ(v.CombDescricao(), "");
}

// Sections and keys compare without case: a repeated one is merged or replaced in its
// place. A text saved as UTF-16 is read as its characters, and a text of very many keys
// or sections is read whole and looked up in linear time, not by scanning the names.
TEST(IniFile, RepeatedNamesMergeUtf16ReadsAndLargeTextsAreReadWhole) {
  // [GERAL] joins [Geral], and a=3 overwrites the value of A, while the first spelling and
  // position stay. C is new and goes to the end, so the keys read A, b, C and the written text has
  // one [Geral] section, still ahead of [outra].
  const TIniFile a = TIniFile::fromText("[Geral]\nA=1\nb=2\n[outra]\nX=9\n[GERAL]\na=3\nC=4\n");
  EXPECT_EQ(a.Keys("geral"), (std::vector<std::string>{"A", "b", "C"}));
  EXPECT_EQ(a.ReadString("Geral", "A", ""), "3");
  EXPECT_EQ(a.toText(), "[Geral]\nA=3\nb=2\nC=4\n\n[outra]\nX=9\n\n");

  // A section name cut short is no section, a key without its "=" no value: the
  // text is refused, naming its line.
  const struct {
    // The damaged INI text handed to the reader.
    const char* texto;
    // The whole message expected, including the line number and the text quoted from that line.
    const char* recusa;
  } cortados[] = {
      {"[Geral]\nA=1\n[Valores\nvServ=10\n", "Linha 3 do INI: a seção \"[Valores\" não fecha com \"]\"; o texto está incompleto."},
      {"[Geral]\nA=1\n\n[Valores]\nvServ", "Linha 5 do INI: \"vServ\" não é um ajuste nome=valor; o texto está incompleto ou "
                                           "não é um INI."},
      {"[Geral]\n=1\n", "Linha 2 do INI: \"=1\" não é um ajuste nome=valor; o texto está incompleto ou não é um INI."},
  };
  for (const auto& c : cortados) {
    try {
      (void)TIniFile::fromText(c.texto);
      ADD_FAILURE() << c.texto;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.recusa);
    }
  }
  EXPECT_EQ(TIniFile::fromText("; nota\n[Geral]\n# outra\n\nA=1\n").ReadInteger("Geral", "A", 0), 1)
      << "comments and blank lines are passed over";
  // A file's refusal names the file too.
  const std::filesystem::path cortado = t::scratchFolder("ini-cortado") / "servicos.ini";
  // The stream is a temporary that is destroyed at the end of this statement, so the file is
  // flushed and closed before load opens it.
  std::ofstream(cortado, std::ios::binary) << "[NFCom_MG_P]\nNFComRecepcao_1.00 https://x\n";
  try {
    (void)TIniFile::load(cortado);
    ADD_FAILURE() << "a key without its \"=\" was read";
  } catch (const std::runtime_error& e) {
    // The file's path is put in front of the same line message that fromText gives, so both ways
    // of reading report a damaged line alike.
    EXPECT_EQ(std::string(e.what()), "Arquivo " + cortado.string() +
                                         ": Linha 2 do INI: \"NFComRecepcao_1.00 https://x\" não é um ajuste nome=valor; "
                                         "o texto está incompleto ou não é um INI.");
  }
  std::filesystem::remove_all(cortado.parent_path());

  // FF FE is the little-endian UTF-16 byte order mark.
  std::string utf16 = "\xFF\xFE";
  // Each ASCII character becomes two bytes, itself and then a zero. The braces matter: they append
  // both bytes as a list, whereas a C string would stop at the zero. The CRLF line ends must not
  // stay in the value, or DANFE would not read as 3.
  for (char c : std::string("[Geral]\r\nDANFE=3\r\n")) utf16 += {c, '\0'};
  EXPECT_EQ(TIniFile::fromText(utf16).ReadInteger("Geral", "DANFE", 0), 3);

  std::string muitas = "[S]\n", secoes;
  for (int i = 0; i < 200000; ++i) muitas += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  for (int i = 0; i < 50000; ++i) secoes += "[S" + std::to_string(i) + "]\nV=" + std::to_string(i) + "\n";
  const TIniFile m = TIniFile::fromText(muitas);
  EXPECT_EQ(m.Keys("S").size(), 200000u);
  // The lookup uses a small "k" for a key written with a capital one, so the index has to fold
  // case as well as be fast.
  EXPECT_EQ(m.ReadString("S", "k199999", ""), "199999");
  const TIniFile n = TIniFile::fromText(secoes);
  EXPECT_EQ(n.ReadString("s49999", "v", ""), "49999");
  // And every one of them is found without going through the others.
  int achadas = 0;
  // The comparison is made before the addition and counts as 1 or 0, so achadas is the number of
  // sections whose own value came back.
  for (int i = 0; i < 50000; ++i) achadas += n.ReadString("s" + std::to_string(i), "V", "") == std::to_string(i);
  EXPECT_EQ(achadas, 50000);
  TIniFile escrito;
  for (int i = 0; i < 50000; ++i) escrito.WriteInteger("S" + std::to_string(i), "V", i);
  // Adding a section that exists under another case must leave it alone: S7 keeps its key V
  // instead of being emptied or doubled.
  escrito.AddSection("s7");
  EXPECT_EQ(escrito.ReadInteger("S49999", "v", -1), 49999);
  EXPECT_EQ(escrito.Keys("S7"), std::vector<std::string>{"V"});

  // A file far larger than any INI (sparse on disk) is refused before it is read, and a
  // missing one is an empty INI.
  EXPECT_FALSE(TIniFile::load(t::scratchFolder("ini-falta") / "falta.ini").HasSection("Geral"));
  const std::filesystem::path grande = t::scratchFolder("ini-grande") / "grande.ini";
  std::ofstream(grande, std::ios::binary) << "[Geral]\n";
  // Extends the small file to 1073741824 bytes without writing them, which is the size the refusal
  // must quote.
  std::filesystem::resize_file(grande, 1ull << 30);
  // A device that never ends is refused once it passes the same size, without being
  // held whole; both with the INI readers' error, which their callers turn into the
  // message of the text that failed.
  const std::pair<std::filesystem::path, std::string> demais[] = {
      {grande, "O arquivo " + grande.string() + " tem 1073741824 bytes, mais do que um arquivo INI."},
      {"/dev/zero", "O arquivo /dev/zero tem mais de 67108864 bytes, mais do que um arquivo INI."},
  };
  // The two messages differ because a regular file has a size to report, while /dev/zero has none
  // and can only be said to have passed the bound of 67108864 bytes (64 MiB).
  for (const auto& [arquivo, mensagem] : demais) {
    try {
      TIniFile::load(arquivo);
      ADD_FAILURE() << arquivo << " was read as an INI";
    } catch (const EZAZiException& e) {
      EXPECT_EQ(std::string(e.what()), mensagem);
    }
  }
  std::filesystem::remove_all(grande.parent_path());
}

// JSON from outside is parsed only once its groups are known to nest no deeper than
// any document or answer does: a text of brackets would otherwise be built a value per
// level. Brackets inside a text are no groups; without exceptions the refusal is a
// discarded value, as a text that is no JSON is.
TEST(JsonDeFora, GroupsNestedPastTheLimitAreRefusedBeforeParsing) {
  // Exactly 64 levels is the deepest text accepted; the loop below starts at 65. The compact dump
  // has the same 128 characters as the input, so no level was lost.
  const std::string raso = std::string(64, '[') + std::string(64, ']');
  EXPECT_EQ(leitura::Json(raso).dump().size(), raso.size());
  // The text value holds 500 opening braces, an escaped quote and a closing brace, 502 characters
  // once decoded. The depth count must skip the escaped quote, or it would take the text as ended
  // and go on counting what follows it.
  EXPECT_EQ(leitura::Json(R"({"a":")" + std::string(500, '{') + R"(\"}"})")["a"].get<std::string>().size(), 502u);
  // Neither text is closed, so both are also broken JSON. Getting the nesting message shows that
  // depth is judged before syntax.
  for (const std::string& fundo : {std::string(65, '['), "{\"a\":" + std::string(1000000, '{')}) {
    try {
      (void)leitura::Json(fundo);
      ADD_FAILURE() << "parsed a text nested " << fundo.size() << " deep";
    } catch (const EZAZiException& e) {
      EXPECT_STREQ(e.what(), "Objeto JSON incorreto ou inválido: grupos aninhados em mais de 64 níveis.");
    }
    // With false as second argument nothing is thrown, so a caller must test is_discarded before
    // using the value.
    EXPECT_TRUE(leitura::Json(fundo, false).is_discarded());
  }
  EXPECT_TRUE(leitura::Json("{nao json", false).is_discarded());
}

// A name given twice in one object is two values for one field: the parser would keep the
// last silently, so the text is refused naming it. The same name in two objects, or
// inside a text, is no repetition.
TEST(JsonDeFora, ANameGivenTwiceInOneObjectIsRefused) {
  // Names are kept per object: n occurs once in a and once in b, and the escaped names inside c
  // are plain characters of a text.
  EXPECT_EQ(leitura::Json(R"({"a":{"n":"1"},"b":{"n":"2"},"c":"\"n\":3,\"n\":4"})")["b"]["n"], "2");
  EXPECT_EQ(leitura::Json(R"([{"n":1},{"n":2}])").size(), 2u);
  // The repeats are apart from each other, inside an object within a list, and after a nested
  // object has closed. The last needs the outer object's names to be still known once the inner
  // one ends.
  for (const char* texto : {R"({"status":"100","numero":"7","status":"200"})",
                            R"({"notas":[{"numero":"7","numero":"8"}]})", R"({"a":{"b":{}},"a":1})"}) {
    try {
      (void)leitura::Json(texto);
      ADD_FAILURE() << "read " << texto;
    } catch (const EZAZiException& e) {
      EXPECT_NE(std::string(e.what()).find("aparece mais de uma vez"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(leitura::Json(texto, false).is_discarded()) << texto;
  }
}

// Goes from defaults through the setters to a written INI, reads that text into fresh settings,
// and then reads damaged variants of it.
TEST(NFeSettings, DefaultsSettersAndIniRoundTripKeepOnlyReferences) {
  TConfiguracoesNFe c;
  EXPECT_EQ(c.Geral.ModeloDF(), TpcnModeloDF::moNFe);
  EXPECT_EQ(c.Geral.ModeloDFCodigo(), 55);
  EXPECT_EQ(c.Geral.VersaoDF(), TpcnVersaoDF::ve400);
  EXPECT_EQ(c.Geral.VersaoQRCode, TpcnVersaoQrCode::veqr200);
  EXPECT_TRUE(c.Geral.CamposFatObrigatorios);
  EXPECT_EQ(c.WebServices.ResourceName, "ZAZiNFeServicos");
  c.Geral.SetModeloDF(TpcnModeloDF::moNFCe);
  EXPECT_EQ(c.Geral.ModeloDFCodigo(), 65);
  // The identifier is padded with zeros to six digits, so "12" becomes "000012" and setting that
  // again changes nothing. Text that is no number becomes "000000", which the QR code tests see
  // refused.
  c.Geral.SetIdCSC("12");
  EXPECT_EQ(c.Geral.IdCSC(), "000012");
  c.Geral.SetIdCSC("000012");
  EXPECT_EQ(c.Geral.IdCSC(), "000012");
  TGeralConfNFe notNumber;
  notNumber.SetIdCSC("abc");
  EXPECT_EQ(notNumber.IdCSC(), "000000");
  c.Geral.SetCSC("  ref:csc  ");
  EXPECT_EQ(c.Geral.CSC(), "ref:csc");
  c.Geral.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSomenteHomologacao;
  c.Arquivos.PathNFe = "/tmp/nfe";
  c.Certificados.Senha = "ref:pfx";
  c.RespTec.CSRT = "ref:csrt";

  TIniFile ini;
  c.GravarIni(ini);
  std::string text = ini.toText();
  EXPECT_NE(text.find("[NFe]"), std::string::npos);
  // The INI key has a different name from the field: TagNT2018005 carries
  // ForcarGerarTagRejeicao938, and fgtSomenteHomologacao is written as 2.
  EXPECT_NE(text.find("TagNT2018005=2"), std::string::npos);
  EXPECT_NE(text.find("CSC=ref:csc"), std::string::npos);
  std::size_t at = 0;
  for (const char* key : {"SalvarEvento=", "SalvarApenasNFeProcessadas=", "EmissaoPathNFe=", "NormatizarMunicipios=",
                          "PathNFe=", "PathInu=", "PathEvento=", "PathArquivoMunicipios="}) {
    // The line break in front ties the match to the start of a line. Without it "PathNFe=" would
    // be found inside "EmissaoPathNFe=" and the order check would compare the wrong place.
    std::size_t p = text.find(std::string("\n") + key);
    ASSERT_NE(p, std::string::npos) << key;
    EXPECT_GT(p, at) << key << " out of order";
    at = p;
  }
  TConfiguracoesNFe d;
  d.LerIni(TIniFile::fromText(text));
  EXPECT_EQ(d.Geral.ModeloDF(), TpcnModeloDF::moNFCe);
  EXPECT_EQ(d.Geral.IdCSC(), "000012");
  EXPECT_EQ(d.Geral.CSC(), "ref:csc");
  EXPECT_EQ(d.Geral.ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSomenteHomologacao);
  EXPECT_EQ(d.Arquivos.PathNFe, "/tmp/nfe");
  EXPECT_EQ(d.Certificados.Senha, "ref:pfx");
  TConfiguracoesNFe e;
  e.Geral.SetIdCSC("7");
  e.LerIni(TIniFile::fromText("[NFe]\nVersaoQRCode=3\n"));
  EXPECT_EQ(e.Geral.IdCSC(), "000007");  // missing key keeps the current value
  EXPECT_EQ(e.Geral.VersaoQRCode, TpcnVersaoQrCode::veqr300);
  // A damaged NF-e key refuses the INI whole, naming it, before any value is taken.
  const struct {
    const char* chave;
    const char* valor;
    const char* texto;
  } ruins[] = {{"ModeloDF", "2", "Conteúdo inválido para um código da tabela em [NFe] ModeloDF: \"2\""},
               {"VersaoDF", "x", "Conteúdo inválido para um valor inteiro em [NFe] VersaoDF: \"x\""},
               {"TagNT2018005", "-1", "Conteúdo inválido para um código da tabela em [NFe] TagNT2018005: \"-1\""},
               {"EmissaoPathNFe", "talvez", "Conteúdo inválido para um valor lógico em [NFe] EmissaoPathNFe: \"talvez\""}};
  for (const auto& r : ruins) {
    // Each round starts from the good text and spoils a single key, so the refusal can only come
    // from that key.
    TIniFile estragado = TIniFile::fromText(text);
    estragado.WriteString("NFe", r.chave, r.valor);
    TConfiguracoesNFe f;
    try {
      f.LerIni(estragado);
      ADD_FAILURE() << r.chave;
    } catch (const std::exception& ex) {
      EXPECT_STREQ(ex.what(), r.texto);
    }
    // The text does hold CSC=ref:csc, so an empty CSC shows that the values were checked before
    // the first one was stored.
    EXPECT_EQ(f.Geral.CSC(), "") << "nothing taken from a refused INI";
  }
  // With no folder set the files go to the user's data folder, never the current one.
  const std::filesystem::path dados = t::scratchFolder("dados");
  const char* antes = std::getenv("XDG_DATA_HOME");
  // The value is copied before setenv runs, because the pointer from getenv may no longer be valid
  // afterwards. From then on antes only tells whether the variable existed.
  const std::string guardado = antes ? antes : "";
  ::setenv("XDG_DATA_HOME", dados.c_str(), 1);
  const std::filesystem::path pasta = e.Arquivos.GetPathNFe(DateTime(), "", "", 0);
  // Restored before the comparisons below. A variable that was not set is removed rather than set
  // to empty, since the two are different states of the environment.
  if (antes) ::setenv("XDG_DATA_HOME", guardado.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(pasta, dados / "orvane" / "xml");
  EXPECT_NE(pasta, std::filesystem::current_path());
}

TEST(NFeComponent, NewInvoicesTakeTheSettingsAndNameTheirFiles) {
  auto comp = t::makeComponent(TpcnModeloDF::moNFCe);
  NotaFiscal& n = comp->NotasFiscais.Add();
  EXPECT_EQ(n.NFe().Ide.tpNF, TTipoNFe::tnSaida);
  EXPECT_EQ(n.NFe().Ide.verProc, "ZAZiNFe");
  EXPECT_EQ(n.NFe().Emit.EnderEmit.nro, "SEM NUMERO");
  EXPECT_EQ(n.NFe().Ide.modelo, 65);
  EXPECT_DOUBLE_EQ(n.NFe().infNFe.Versao, 4.00);
  EXPECT_EQ(n.NFe().Ide.tpAmb, TZAZiTipoAmbiente::taHomologacao);
  // The default file name is built from the access key, and a new invoice has none, so asking for
  // the name is an error until the invoice is filled and its XML generated.
  EXPECT_THROW(n.CalcularNomeArquivoCompleto("", ""), EZAZiNFeException);
  t::fillBase(n.NFe(), 65);
  n.GerarXML();
  // A full file name wins and the folder beside it is ignored; the folder counts only when the
  // name is empty.
  EXPECT_EQ(n.CalcularNomeArquivoCompleto("/x/y.xml", "/other"), "/x/y.xml");
  EXPECT_EQ(n.CalcularNomeArquivoCompleto("", "/pasta"), "/pasta/" + n.NumID() + "-nfe.xml");
  auto dir = t::scratchFolder("gravar");
  ASSERT_TRUE(n.GravarXML("", dir.string()));
  // A copy is needed here, because generating again changes NomeArq. The invoice number is part of
  // the access key, so number 99 gives a new file name, while the folder chosen by GravarXML is
  // kept.
  std::string old = n.NomeArq;
  n.NFe().Ide.nNF = 99;
  n.GerarXML();
  EXPECT_NE(n.NomeArq, old);
  EXPECT_EQ(std::filesystem::path(n.NomeArq).parent_path(), dir);
}

TEST(NFeComponent, SchemaLookupStatusCodesAndClassification) {
  auto comp = t::makeComponent();
  EXPECT_EQ(comp->GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.00).filename(), "nfe_v4.00.xsd");
  // Version 4.50 has no schema file of its own and is answered with the 4.00 one.
  EXPECT_EQ(comp->GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.50).filename(), "nfe_v4.00.xsd");
  EXPECT_EQ(comp->GerarNomeArqSchema(TLayOut::LayNfeConsulta, 4.00).filename(), "consSitNFe_v4.00.xsd");
  // An empty path means that the service or event version has no schema. That differs from a
  // folder in which no schema is found, which throws, as checked below.
  EXPECT_TRUE(comp->GerarNomeArqSchema(TLayOut::LayNFeURLQRCode, 4.00).empty());
  EXPECT_TRUE(comp->GerarNomeArqSchemaEvento(TSchemaNFe::schEnvCCe, 0).empty());
  EXPECT_EQ(comp->GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 1.0).filename(), "e110140NFe_v1.00.xsd");
  comp->Configuracoes.Arquivos.PathSchemas = t::scratchFolder("no-schemas");
  try {
    comp->GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.00);
    FAIL();
  } catch (const EZAZiNFeException& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Nenhum arquivo de Schema encontrado na pasta: \n", 0), 0u);
  }
  EXPECT_TRUE(TZAZiNFe::CstatConfirmada(150));
  EXPECT_FALSE(TZAZiNFe::CstatCancelada(100));
  EXPECT_TRUE(TZAZiNFe::CstatCancelada(155));
  // The answer depends on version, model and the last code together: with ve310 and 13 it is false
  // for NFC-e and true for NF-e.
  EXPECT_FALSE(TZAZiNFe::EhAutorizacao(TpcnVersaoDF::ve310, TpcnModeloDF::moNFCe, 13));
  EXPECT_TRUE(TZAZiNFe::EhAutorizacao(TpcnVersaoDF::ve310, TpcnModeloDF::moNFe, 13));
  EXPECT_FALSE(TZAZiNFe::EhAutorizacao(TpcnVersaoDF::ve300, TpcnModeloDF::moNFe, 35));
  // When both elements are present infNFe decides. For an event the tpEvento code decides, and a
  // code that is not known, such as 110999, falls back to schEnvCCe.
  EXPECT_EQ(TZAZiNFe::IdentificaSchema("<infNFe/><infEvento/>"), TSchemaNFe::schNfe);
  EXPECT_EQ(TZAZiNFe::IdentificaSchema("<infEvento><tpEvento>210240</tpEvento>"), TSchemaNFe::schEnvConfRecebto);
  EXPECT_EQ(TZAZiNFe::IdentificaSchema("<infEvento><tpEvento>110999</tpEvento>"), TSchemaNFe::schEnvCCe);
  // The QR code version is fitted to the document's: veqr000 is raised to veqr100 for ve400, and
  // veqr300 drops to veqr000 for ve310.
  EXPECT_EQ(TZAZiNFe::AjustarVersaoQRCode(TpcnVersaoQrCode::veqr000, TpcnVersaoDF::ve400), TpcnVersaoQrCode::veqr100);
  EXPECT_EQ(TZAZiNFe::AjustarVersaoQRCode(TpcnVersaoQrCode::veqr300, TpcnVersaoDF::ve310), TpcnVersaoQrCode::veqr000);
}

TEST(NFeSettings, DefaultSchemaFolderPrefersTheSetOneThenTheCopyBesideTheProgram) {
  namespace fs = std::filesystem;
  fs::path beside = orvane::platform::os::executableDir() / "schemas" / "nfe";
  fs::remove_all(beside.parent_path());  // what an interrupted run may have left
  EXPECT_EQ(defaultSchemaFolder(), t::schemaFolder());  // the source tree's copy
  // The folder is looked up again at every call, so creating or removing this copy changes the
  // answer at once. That is also why it is deleted at the end, or later lookups would find this
  // empty schema.
  fs::create_directories(beside);
  std::ofstream(beside / "nfe_v4.00.xsd") << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>";
  EXPECT_EQ(defaultSchemaFolder(), beside);
  setDefaultSchemaFolder("/opt/orvane/schemas");
  EXPECT_EQ(defaultSchemaFolder(), "/opt/orvane/schemas");
  // An empty path withdraws the set folder and brings the search back.
  setDefaultSchemaFolder({});
  fs::remove_all(beside.parent_path());
  EXPECT_EQ(defaultSchemaFolder(), t::schemaFolder());
}

namespace {

// Builds an NFC-e that looks signed without using a certificate: the digest is a fixed text, which
// the offline test expects back in its address. The emission type has to be set before GerarXml,
// since it is one of the digits of the access key that callers take from infNFe.ID.
TNFe signedNfce(TZAZiNFe& comp, bool offline = false) {
  TNFe n;
  t::fillBase(n, 65);
  if (offline) n.Ide.tpEmis = TZAZiTipoEmissao::teOffLine;
  n.signature.DigestValue = "8nLlMIG53c8JJ4YNWxRxeEuCa9Q=";
  TNFeXmlWriter w(n);
  w.GerarXml();
  return n;
}

}  // namespace

TEST(NFeQrCode, VersionTwoOnlineAndOfflineWithItsHash) {
  auto comp = t::makeComponent(TpcnModeloDF::moNFCe);
  TNFe n = signedNfce(*comp);
  // The ID is the 44-digit access key behind the three letters "NFe", which are cut off here.
  std::string key = n.infNFe.ID.substr(3);
  std::string params = key + "|2|2|";
  // The hash covers the parameters, the identifier without its leading zeros and the security
  // code, joined with nothing between the last two. The address shows the identifier and the hash
  // but not the code itself.
  std::string hash = pd::hexUpper(pd::sha1(params + "1" + "0123456789ABCDEF0123456789ABCDEF0123"));
  EXPECT_EQ(comp->GetURLQRCode(n), "https://127.0.0.1/nfce/qrcode?p=" + params + "1|" + hash);
  EXPECT_EQ(comp->GetURLConsultaNFCe(35, TZAZiTipoAmbiente::taHomologacao, 4.00), "https://127.0.0.1/nfce/consulta");
  EXPECT_EQ(comp->GetURLConsultaNFCe(41, TZAZiTipoAmbiente::taHomologacao, 4.00), "https://127.0.0.1/nfce/consulta");

  TNFe off = signedNfce(*comp, true);
  std::string okey = off.infNFe.ID.substr(3);
  // Counting from zero, position 34 of the access key is the emission type, and 9 is offline.
  ASSERT_EQ(okey[34], '9');
  std::string qr = comp->GetURLQRCode(off);
  // The hex is taken of the base64 characters, not of the digest bytes they encode: "8n" becomes
  // "386e".
  std::string digestHex = orvane::core::lowerAscii(pd::hexUpper("8nLlMIG53c8JJ4YNWxRxeEuCa9Q="));  // SP: lower case
  // Offline, the day of issue (10), the total (100.00) and the digest come between the environment
  // and the identifier.
  EXPECT_NE(qr.find(okey + "|2|2|10|100.00|" + digestHex + "|1|"), std::string::npos) << qr;
}

TEST(NFeQrCode, VersionOneAndThreeAndAMissingSecurityCodeIsAnError) {
  auto comp = t::makeComponent(TpcnModeloDF::moNFCe);
  comp->Configuracoes.Geral.VersaoQRCode = TpcnVersaoQrCode::veqr100;
  TNFe n = signedNfce(*comp);
  std::string v1 = comp->GetURLQRCode(n);
  EXPECT_EQ(v1.rfind("https://127.0.0.1/nfce/qrcode1?x=1&chNFe=", 0), 0u) << v1;
  EXPECT_EQ(v1.find("&cDest="), std::string::npos);
  // Version 1 keeps the identifier's six digits, 000001, where version 2 writes a plain 1.
  EXPECT_NE(v1.find("&cIdToken=000001&cHashQRCode="), std::string::npos);

  comp->Configuracoes.Geral.VersaoQRCode = TpcnVersaoQrCode::veqr300;
  std::string v3 = comp->GetURLQRCode(n);
  // The online version 3 address ends after the key, the version and the environment: it carries
  // neither identifier nor hash.
  EXPECT_EQ(v3, "https://127.0.0.1/nfce/qrcode3?p=" + n.infNFe.ID.substr(3) + "|3|2");
  TNFe off = signedNfce(*comp, true);
  off.Dest.CNPJCPF = "11144477735";
  std::string v3off = comp->GetURLQRCode(off);
  EXPECT_NE(v3off.find("|3|2|10|100.00|2|11144477735|"), std::string::npos) << v3off;

  // Without the code or with an identifier that was no number, versions 1 and 2 refuse.
  struct Missing {
    TpcnVersaoQrCode versao;
    const char* csc;
    const char* id;
  } missing[] = {{TpcnVersaoQrCode::veqr200, "", "1"},
                 {TpcnVersaoQrCode::veqr100, "", "1"},
                 {TpcnVersaoQrCode::veqr200, "ref:csc", "abc"},
                 {TpcnVersaoQrCode::veqr100, "ref:csc", "0"}};
  // The same invoice is used throughout and only the settings change. The identifiers "abc" and
  // "0" both end up as zeros, so they are refused even though a code reference is set.
  for (const auto& m : missing) {
    comp->Configuracoes.Geral.VersaoQRCode = m.versao;
    comp->Configuracoes.Geral.SetCSC(m.csc);
    comp->Configuracoes.Geral.SetIdCSC(m.id);
    try {
      comp->GetURLQRCode(n);
      ADD_FAILURE() << "a QR code was built without a CSC: " << m.csc << "/" << m.id;
    } catch (const EZAZiNFeException& e) {
      EXPECT_NE(std::string(e.what()).find("CSC e identificador do CSC da NFC-e não configurados"), std::string::npos)
          << e.what();
    }
  }
}

// The 36 digits are 2 for the state, 1 for the emission type, 14 for the recipient, 14 for the
// total, 2 tax flags, 2 for the day and a check digit.
TEST(NFeComponent, ContingencyKeyOfAForeignRecipient) {
  auto comp = t::makeComponent();
  TNFe n;
  t::fillBase(n, 55);
  n.Dest.EnderDest.UF = "EX";
  n.Ide.tpEmis = TZAZiTipoEmissao::teFSDA;
  std::string k = comp->GerarChaveContingencia(n);
  ASSERT_EQ(k.size(), 36u);
  // A recipient abroad (EX) has state code 99, followed by 5 for the FS-DA emission type; with no
  // CNPJ to give, the next 14 digits are zeros.
  EXPECT_EQ(k.substr(0, 3), "995");
  EXPECT_EQ(k.substr(3, 14), std::string(14, '0'));
  // The total is written in cents without a separator: 100.00 becomes 10000, padded to 14 digits.
  EXPECT_EQ(k.substr(17, 14), "00000000010000");
  // The flags 1 and 2 say that the invoice has ICMS of its own and none by substitution; 10 is the
  // day of issue. The last digit, the check digit, is not compared.
  EXPECT_EQ(k.substr(31, 4), "1210");
}
