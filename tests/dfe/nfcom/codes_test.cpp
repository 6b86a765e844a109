/*
 * Checks the NFCom code tables, the settings with their INI form, and the lookup of security codes
 * by name. The conversion tests go from text to enum and back and compare refusal messages
 * exactly. The settings tests write a configuration to an INI, read it into fresh objects, and
 * then damage one key at a time to see that nothing is taken. The last test puts a small in-memory
 * resolver in place of the secret store and follows a name through the configuration and the XML
 * writer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "dfe/common/inifile.h"
#include "dfe/nfcom/codes/conversions.h"
#include "dfe/nfcom/component.h"
#include "dfe/nfcom/settings.h"
#include "dfe/nfcom/xml/writer.h"
#include "platform/dfe/errors.h"
#include "platform/dfe/secrets.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe::nfcom;
using orvane::dfe::EZAZiException;
using orvane::dfe::StrToTpEventoDFe;
using orvane::dfe::TArquivosConf;
using orvane::dfe::TIniFile;
using orvane::dfe::TipoEventoToNome;
using orvane::dfe::TipoEventoToStr;
using orvane::dfe::TZAZiTipoEvento;

namespace {

// Returns the message of an EZAZiException, or "(nada)" when the call succeeds, which matches no
// expected message and so fails the comparison. An exception of another type is not caught here
// and fails the test by escaping.
std::string mensagem(const std::function<void()>& f) {
  try {
    f();
  } catch (const EZAZiException& e) {
    return e.what();
  }
  return "(nada)";
}

}  // namespace

// Code texts both ways, and the message of a text outside the table (exact comparison:
// case and spaces count).
TEST(NFComCodes, ConversionsAndTheirRefusals) {
  EXPECT_EQ(CSTICMSNFComToStr(StrToCSTICMSNFCom("SN")), "SN");
  EXPECT_EQ(StrToCSTICMSNFCom("SN"), TCSTIcms::cstICMSSN);
  EXPECT_EQ(StrTotpAssinante("99"), TtpAssinante::taOutros);
  EXPECT_EQ(StrTotpRessarc("99"), TtpRessarc::tpOutros);
  EXPECT_EQ(StrToFinalidadeNFCom("3"), TFinalidadeNFCom::fnSubstituicao);
  EXPECT_EQ(motSubToStr(TmotSub::msComplValores), "06");
  EXPECT_EQ(SiteAutorizadorToStr(TSiteAutorizador::sa7), "7");
  EXPECT_EQ(IndicadorNFComToStr(TIndicador::tiNao), "0");
  EXPECT_EQ(uMedToStr(TuMed::umGB), "3");
  EXPECT_EQ(UnidadeNFComToStr(TuMed::umMinuto), "Minuto");
  EXPECT_EQ(CSTCOFINSNFComToStr(TCSTCofins::cof49), "49");
  EXPECT_EQ(LayOutNFComToServico(TLayOutNFCom::LayNFComEvento), "NFComRecepcaoEvento");

  struct Recusa {
    std::function<void()> f;
    const char* msg;
  };
  // The refused text is echoed unchanged after the colon, so an empty input leaves the message
  // ending in a space and " 1" shows two spaces. The numeric version is echoed with two decimals:
  // 3.1 becomes 3.10.
  const Recusa recusas[] = {
      {[] { StrToCSTICMSNFCom("sn"); }, "Valor string inválido para TCSTIcms: sn"},
      {[] { StrTotpAssinante("9"); }, "Valor string inválido para TtpAssinante: 9"},
      {[] { StrTotpRessarc("9"); }, "Valor string inválido para TtpRessarc: 9"},
      {[] { StrToFinalidadeNFCom("1"); }, "Valor string inválido para TFinalidadeNFCom: 1"},
      {[] { StrToindIEDestNFCom(""); }, "Valor string inválido para TindIEDest: "},
      {[] { StrToCSTPISNFCom("99"); }, "Valor string inválido para TCSTPIS: 99"},
      {[] { StrToCRTNFCom(" 1"); }, "Valor string inválido para TCRT:  1"},
      {[] { ServicoToLayOutNFCom("nfcomrecepcao"); }, "Valor string inválido para TLayOutNFCom: nfcomrecepcao"},
      {[] { DblToVersaoNFCom(3.1); }, "Valor string inválido para TVersaoNFCom: 3.10"},
  };
  for (const auto& r : recusas) EXPECT_EQ(mensagem(r.f), r.msg);
  EXPECT_EQ(DblToVersaoNFCom(1.0), TVersaoNFCom::ve100);
}

// Schema names, the chain from a service name to its schema, and the event codes with
// their ok flag (registered under "NFCom" for the shared registry).
TEST(NFComCodes, SchemasAndEventCodes) {
  EXPECT_EQ(SchemaNFComToStr(TSchemaNFCom::schNFCom), "NFCom");
  EXPECT_EQ(SchemaNFComToStr(TSchemaNFCom::schErroNFCom), "ErroNFCom");
  // Three steps in one: the service name gives a layout, the layout gives a schema, and the schema
  // gives its text.
  EXPECT_EQ(SchemaNFComToStr(LayOutNFComToSchema(ServicoToLayOutNFCom("NFComConsulta"))), "consSitNFCom");
  // A layout can map to the error schema as an ordinary result; no exception is raised.
  EXPECT_EQ(LayOutNFComToSchema(TLayOutNFCom::LayNFComURLQRCode), TSchemaNFCom::schErroNFCom);
  EXPECT_EQ(SchemaEventoToStr(TSchemaNFCom::schevCancVincPgto), "evCancVincPgto");
  // A schema that is not an event yields empty text here, unlike the text-to-code conversions
  // above, which throw.
  EXPECT_EQ(SchemaEventoToStr(TSchemaNFCom::schNFCom), "");
  EXPECT_EQ(VersaoQrCodeToDbl(TVersaoQrCode::veqr200), 2);
  // Layout 1.00 takes QR-code version 1 whatever is configured.
  for (TVersaoQrCode q : {TVersaoQrCode::veqr000, TVersaoQrCode::veqr100, TVersaoQrCode::veqr200})
    EXPECT_EQ(TZAZiNFCom::AjustarVersaoQRCode(q, TVersaoNFCom::ve100), TVersaoQrCode::veqr100);

  struct Caso {
    const char* code;
    TZAZiTipoEvento tipo;
    bool ok;
  };
  // teNaoMapeado alone doesn't tell a caller whether the code was known: "-99999" gives it with ok
  // true, "999999" and "" give it with ok false. Only the flag separates them.
  const Caso casos[] = {{"110111", TZAZiTipoEvento::teCancelamento, true},
                        {"110300", TZAZiTipoEvento::teVinculoPgto, true},
                        {"110301", TZAZiTipoEvento::teCancVinculoPgto, true},
                        {"240170", TZAZiTipoEvento::teLiberacaoPrazoCancelado, true},
                        {"-99999", TZAZiTipoEvento::teNaoMapeado, true},
                        {"999999", TZAZiTipoEvento::teNaoMapeado, false},
                        {"", TZAZiTipoEvento::teNaoMapeado, false}};
  for (const Caso& c : casos) {
    // Starts as the opposite of the expected flag, so a conversion that forgot to write it would
    // fail.
    bool ok = !c.ok;
    EXPECT_EQ(StrToTpEventoNFCom(ok, c.code), c.tipo) << c.code;
    EXPECT_EQ(ok, c.ok) << c.code;
    // Codes are checked in the reverse direction only for mapped events, since several inputs
    // share teNaoMapeado.
    if (c.ok && c.tipo != TZAZiTipoEvento::teNaoMapeado) {
      EXPECT_EQ(TipoEventoToStr(c.tipo), c.code);
    }
  }
  // Must come before the lookup through the shared registry, which is then asked with "nfcom" in
  // lower case and still finds the entry.
  RegistrarNFCom();
  bool ok = false;
  EXPECT_EQ(StrToTpEventoDFe(ok, "110301", "nfcom"), TZAZiTipoEvento::teCancVinculoPgto);
  EXPECT_TRUE(ok);
}

// IdCSC is kept with six digits; CSC is trimmed; both go through their write operations
// when copied and read back; an INI without the keys leaves every value as it was.
TEST(NFComSettings, CscIdentifierIniAndPaths) {
  TConfiguracoesNFCom c;
  EXPECT_EQ(c.SessaoIni, "NFCom");
  EXPECT_EQ(c.WebServices.ResourceName, "ZAZiNFComServicos");
  // Longer input keeps its first six digits, shorter input is padded with zeros on the left, and
  // text that isn't a number becomes all zeros. Surrounding spaces don't count: " 7 " gives
  // "000007".
  struct Caso {
    const char* in;
    const char* out;
  } casos[] = {{"12", "000012"}, {"1234567", "123456"}, {"abc", "000000"}, {"", "000000"}, {" 7 ", "000007"}};
  for (const auto& k : casos) {
    TGeralConfNFCom g;
    // Stores something first so that the empty case is a real change and gives "000000"; on a
    // fresh object it would leave the text empty, as checked after the loop.
    g.SetIdCSC("x");
    g.SetIdCSC(k.in);
    EXPECT_EQ(g.IdCSC(), k.out) << k.in;
  }
  TGeralConfNFCom g;
  g.SetIdCSC("");  // the stored text is empty already: nothing changes
  EXPECT_EQ(g.IdCSC(), "");
  c.Geral.SetCSC("  nfcom/csc-empresa-1 \t");
  EXPECT_EQ(c.Geral.CSC(), "nfcom/csc-empresa-1");
  c.Geral.SetIdCSC("2");
  c.Geral.VersaoQRCode = TVersaoQrCode::veqr200;
  c.Arquivos.SalvarEvento = true;
  c.Arquivos.PathNFCom = "/tmp/nfcom";

  auto pasta = orvane::testdfe::scratchFolder("nfcom-settings");
  TIniFile ini;
  c.GravarIni(ini);
  EXPECT_EQ(ini.ReadString("NFCom", "CSC", ""), "nfcom/csc-empresa-1");
  TConfiguracoesNFCom lido;
  // Goes through the INI's text, not the object in memory, so the written form itself must be
  // readable.
  lido.LerIni(TIniFile::fromText(ini.toText()));
  EXPECT_EQ(lido.Geral.IdCSC(), "000002");
  EXPECT_EQ(lido.Geral.CSC(), "nfcom/csc-empresa-1");
  EXPECT_EQ(lido.Geral.VersaoQRCode, TVersaoQrCode::veqr200);
  EXPECT_TRUE(lido.Arquivos.SalvarEvento);
  EXPECT_EQ(lido.Arquivos.PathNFCom, "/tmp/nfcom");

  TConfiguracoesNFCom vazio;
  vazio.Assign(lido);
  // The key sits in another section, so its 9 must not replace the identifier copied by Assign.
  vazio.LerIni(TIniFile::fromText("[Outra]\nIdCSC=9\n"));
  EXPECT_EQ(vazio.Geral.IdCSC(), "000002");
  EXPECT_EQ(vazio.Arquivos.PathNFCom, "/tmp/nfcom");
  // A damaged NFCom key refuses the INI whole, naming it, before any value is taken.
  const struct {
    const char* chave;
    const char* valor;
    const char* texto;
  } ruins[] = {{"VersaoDF", "1", "Conteúdo inválido para um código da tabela em [NFCom] VersaoDF: \"1\""},
               {"VersaoQRCode", "x", "Conteúdo inválido para um valor inteiro em [NFCom] VersaoQRCode: \"x\""},
               {"VersaoQRCode", "3", "Conteúdo inválido para um código da tabela em [NFCom] VersaoQRCode: \"3\""},
               {"SalvarEvento", "talvez",
                "Conteúdo inválido para um valor lógico em [NFCom] SalvarEvento: \"talvez\""}};
  for (const auto& r : ruins) {
    // Parsed anew on each round so that only one key is damaged at a time and the good INI stays
    // intact for the next case.
    TIniFile estragado = TIniFile::fromText(ini.toText());
    estragado.WriteString("NFCom", r.chave, r.valor);
    TConfiguracoesNFCom f;
    try {
      f.LerIni(estragado);
      ADD_FAILURE() << r.chave;
    } catch (const std::exception& ex) {
      EXPECT_STREQ(ex.what(), r.texto);
    }
    // The INI still holds a valid CSC and PathNFCom, so empty values here show that the refusal
    // came before any assignment.
    EXPECT_EQ(f.Geral.CSC(), "") << "nothing taken from a refused INI";
    EXPECT_TRUE(f.Arquivos.PathNFCom.empty());
  }

  // The event folder: the path rule alone, or ending in the event's name.
  TArquivosConfNFCom a;
  a.PathEvento = pasta / "ev";
  a.AdicionarLiteral = false;
  auto sem = a.GetPathEvento(TZAZiTipoEvento::teCancelamento, "12345678000195", "", orvane::core::DateTime());
  a.AdicionarLiteral = true;
  // Same arguments as the call before; only AdicionarLiteral differs, so any difference between
  // the folders comes from it. The folder must exist once the call returns.
  auto com = a.GetPathEvento(TZAZiTipoEvento::teCancelamento, "12345678000195", "", orvane::core::DateTime());
  EXPECT_EQ(com.filename().string(), TipoEventoToNome(TZAZiTipoEvento::teCancelamento));
  EXPECT_NE(sem.filename(), com.filename());
  EXPECT_TRUE(std::filesystem::is_directory(com));
}

// The security codes come from the secret store by their names: the technical
// contact's code feeds only the hash, the taxpayer's code is resolved on demand; a name
// the store does not know is refused naming what was asked for.
TEST(NFComSettings, SecurityCodesFromTheSecretStore) {
  // Stands in for the secret store. An unknown name raises DfeError here, yet the callers below
  // must surface it as EZAZiException.
  orvane::platform::dfe::SecretResolver cofre = [](std::string_view ref) -> std::string {
    if (ref == "nfcom/csrt") return "ABC123";
    if (ref == "nfcom/csc") return "CSC-SECRETO";
    throw orvane::platform::dfe::DfeError("segredo desconhecido");
  };
  TConfiguracoesNFCom c;
  c.Segredos = cofre;
  c.Geral.SetCSC("nfcom/csc");
  EXPECT_EQ(c.CodigoCSC(), "CSC-SECRETO");
  TIniFile ini;
  c.GravarIni(ini);
  // The code was already resolved above, so this shows that resolving it doesn't leak the value
  // into the saved INI.
  EXPECT_EQ(ini.toText().find("CSC-SECRETO"), std::string::npos);
  c.Geral.SetCSC("nfcom/outro");
  EXPECT_THROW(c.CodigoCSC(), EZAZiException);

  c.RespTec.IdCSRT = 1;
  c.RespTec.CSRT = "nfcom/csrt";
  orvane::dfe::nfcom::TNFCom n;
  TNFComXmlWriter w(n);
  // The writer ends up holding the resolved code, while the configuration keeps only the name.
  w.UsarRespTec(c.RespTec, cofre);
  EXPECT_EQ(w.IdCSRT, 1);
  EXPECT_EQ(w.CSRT, "ABC123");
  c.RespTec.CSRT = "nfcom/nenhum";
  // The refusal must come when the contact is handed to the writer, before any XML is produced.
  EXPECT_THROW(w.UsarRespTec(c.RespTec, cofre), EZAZiException);
}
