/*
 * Checks the conversions between CT-e enumerations and their text codes, then the settings' trip
 * through an INI. The conversions are told apart by how they fail: some take a flag and fall back
 * to a default value, others throw an exception. The settings test writes a valid INI once and
 * damages one key at a time in a copy of it.
 */
#include <gtest/gtest.h>

#include "dfe/cte/codes/conversions.h"
#include "dfe/cte/settings.h"

#include <string>

using namespace orvane::dfe;
using namespace orvane::dfe::cte;

TEST(CTeCodes, ListFormLastMatchCaseAndUnknownCodes) {
  bool ok = false;
  EXPECT_EQ(StrToTipoCTe(ok, "5"), TpcteTipoCTe::tcCTeSimp);
  EXPECT_TRUE(ok);
  // An unknown code still returns a value, here the normal type, so the flag is what tells a real
  // answer from the fallback.
  EXPECT_EQ(StrToTipoCTe(ok, "9"), TpcteTipoCTe::tcNormal);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTipoServicoCTe(ok, "5"), TpcteTipoServico::tsNormal);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TipoServicoCTeToStr(TpcteTipoServico::tsTranspPessoas), "6");
  EXPECT_EQ(StrToDirecaoCTe(ok, "n"), TpcteDirecao::drNorte);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTipoDataPeriodoCTe(ok, "-1"), TpcteTipoDataPeriodo::tdNaoInformado);
  EXPECT_EQ(TipoHorarioIntervaloCTeToStr(TpcteTipoHorarioIntervalo::thNaoInformado), "-1");
  // The same enumeration has two code tables: imPI966 is "11" in the V3 one and has no code in the
  // other, while "2" is known to the other and unknown to V3.
  EXPECT_EQ(TpInfManuCTeToStr(TpInfManu::imPI966), "");
  EXPECT_EQ(TpInfManuCTeToStr(TpInfManu::imAPCDEA), "2");
  EXPECT_EQ(TpInfManuCTeV3ToStr(TpInfManu::imPI966), "11");
  EXPECT_EQ(StrToTpInfManuCTeV3(ok, "2"), TpInfManu::imCEEAV);
  EXPECT_FALSE(ok);
  // Two models share the code 57 and the way back gives moCTe, so a simplified CT-e written as a
  // code does not return as itself.
  EXPECT_EQ(ModeloCTeToStr(TModeloCTe::moCTeSimp), "57");
  EXPECT_EQ(StrToModeloCTe(ok, "57"), TModeloCTe::moCTe);
  EXPECT_EQ(StrToModeloCTe(ok, "0"), TModeloCTe::moCTe);
  EXPECT_FALSE(ok);
  // 3.1 is not a known version, and the fallback is ve200, not the nearest one.
  EXPECT_EQ(DblToVersaoCTe(ok, 3.1), TVersaoCTe::ve200);
  EXPECT_FALSE(ok);
  EXPECT_EQ(DblToVersaoCTe(ok, 4.0), TVersaoCTe::ve400);
  EXPECT_TRUE(ok);
  EXPECT_EQ(VersaoModalCTe(TVersaoCTe::ve400, TModal::mdAereo), "4.00");
  EXPECT_EQ(VersaoModalCTe(TVersaoCTe::ve400, static_cast<TModal>(9)), "");
  EXPECT_EQ(CRTCTeToStr(TCRT::crtNenhum), "");
  EXPECT_EQ(TipoFretamentoCTeToStr(TtpFretamento::tfNenhum), "");
}

TEST(CTeCodes, ArrayFormRaisesWithTheEnumerationName) {
  EXPECT_EQ(StrToModeloNFCTe("04"), TpcteModeloNF::moNFProdutor);
  // The try block is needed to compare the message; ADD_FAILURE covers the case where nothing is
  // thrown.
  try {
    StrToModeloNFCTe("1");
    ADD_FAILURE();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "Valor string inválido para TpcteModeloNF: 1");
  }
  EXPECT_THROW(StrToModeloNFCTe(""), EZAZiException);
  // An empty text is a value for these two, the "none" member, while the document model above
  // refuses it.
  EXPECT_EQ(StrToClassDutoCTe(""), TclassDuto::tcdNenhum);
  EXPECT_EQ(StrToTipoContratacaoCTe(""), TtpContratacao::tcNenhum);
  EXPECT_THROW(StrToClassDutoCTe("4"), EZAZiException);
}

TEST(CTeCodes, ServicesSchemasAndEvents) {
  bool ok = false;
  EXPECT_EQ(LayOutCTeToServico(TLayOutCTe::LayCTeURLQRCode), "");
  EXPECT_EQ(ServicoToLayOutCTe(ok, "ctestatusservico"), TLayOutCTe::LayCTeStatusServico);
  EXPECT_TRUE(ok);
  EXPECT_EQ(SchemaCTeToStr(LayOutCTeToSchema(TLayOutCTe::LayCTeRecepcaoSinc)), "CTe");
  EXPECT_EQ(SchemaCTeToStr(TSchemaCTe::schcancCTe), "cancCTe");
  EXPECT_EQ(SchemaCTeToStr(TSchemaCTe::schcteModalRodoviarioOS), "cteModalRodoviarioOS");
  EXPECT_EQ(SchemaCTeToStr(TSchemaCTe::schErro), "Erro");
  EXPECT_EQ(ModeloCTeToNome(TModeloCTe::moCTeOS), "CTeOS");
  EXPECT_EQ(StrToTpEventoCTe(ok, "110300"), TZAZiTipoEvento::teVinculoPgto);
  // "-99999" is the code of teNaoMapeado itself, so the flag is true. "110112" gives the same
  // value with the flag false, meaning the code was not found.
  EXPECT_EQ(StrToTpEventoCTe(ok, "-99999"), TZAZiTipoEvento::teNaoMapeado);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoCTe(ok, "110112"), TZAZiTipoEvento::teNaoMapeado);
  EXPECT_FALSE(ok);
  // StrToTpEventoDFe finds the CT-e codes by the family name "CTe", so the registration comes
  // before it.
  RegistrarCTe();
  EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "CTe"), TZAZiTipoEvento::teCancelamento);
  EXPECT_TRUE(ok);
}

// The settings go through their INI and back; a damaged CT-e key refuses the INI
// whole, naming it, before any value is taken.
TEST(CTeSettings, IniRoundTripAndDamagedKeysRefused) {
  TConfiguracoesCTe c;
  c.Geral.SetModeloDF(TModeloCTe::moCTeOS);
  c.Geral.VersaoDF = TVersaoCTe::ve300;
  c.Arquivos.SalvarApenasCTeProcessados = true;
  c.Arquivos.PathCTe = "/dados/cte";
  TIniFile ini;
  c.GravarIni(ini);
  TConfiguracoesCTe lido;
  lido.LerIni(TIniFile::fromText(ini.toText()));
  EXPECT_EQ(lido.Geral.ModeloDF(), TModeloCTe::moCTeOS);
  EXPECT_EQ(lido.Geral.VersaoDF, TVersaoCTe::ve300);
  EXPECT_TRUE(lido.Arquivos.SalvarApenasCTeProcessados);
  EXPECT_EQ(lido.Arquivos.PathCTe, "/dados/cte");

  // A number outside the table and a text that is no number give different messages: VersaoDF with
  // "3" and with "x" shows the two.
  const struct {
    const char *chave, *valor, *texto;
  } ruins[] = {
      {"ModeloDF", "4", "Conteúdo inválido para um código da tabela em [CTe] ModeloDF: \"4\""},
      {"ModeloDF", "-1", "Conteúdo inválido para um código da tabela em [CTe] ModeloDF: \"-1\""},
      {"VersaoDF", "x", "Conteúdo inválido para um valor inteiro em [CTe] VersaoDF: \"x\""},
      {"VersaoDF", "3", "Conteúdo inválido para um código da tabela em [CTe] VersaoDF: \"3\""},
      {"SalvarApenasCTeProcessados", "talvez",
       "Conteúdo inválido para um valor lógico em [CTe] SalvarApenasCTeProcessados: \"talvez\""},
      {"EmissaoPathCTe", "2", "Conteúdo inválido para um valor lógico em [CTe] EmissaoPathCTe: \"2\""},
      // The keys of the groups every document shares.
      {"Ambiente", "2", "Conteúdo inválido para um código da tabela em [CTe] Ambiente: \"2\""},
      {"Ambiente", "homologacao", "Conteúdo inválido para um valor inteiro em [CTe] Ambiente: \"homologacao\""},
      {"FormaEmissao", "9", "Conteúdo inválido para um código da tabela em [CTe] FormaEmissao: \"9\""},
      {"TimeZoneModo", "5", "Conteúdo inválido para um código da tabela em [CTe] TimeZoneModo: \"5\""},
      {"Tentativas", "muitas", "Conteúdo inválido para um valor inteiro em [CTe] Tentativas: \"muitas\""},
      {"Visualizar", "talvez", "Conteúdo inválido para um valor lógico em [CTe] Visualizar: \"talvez\""},
  };
  for (const auto& r : ruins) {
    SCOPED_TRACE(r.chave + std::string("=") + r.valor);
    TIniFile estragado = TIniFile::fromText(ini.toText());
    estragado.WriteString("CTe", r.chave, r.valor);
    TConfiguracoesCTe f;
    try {
      f.LerIni(estragado);
      ADD_FAILURE() << "taken";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), r.texto);
    }
    // The INI also carries moCTeOS and /dados/cte, both valid. Finding the defaults here proves
    // that no good value was stored before the bad key was met.
    EXPECT_EQ(f.Geral.ModeloDF(), TModeloCTe::moCTe) << "nothing taken from a refused INI";
    EXPECT_TRUE(f.Arquivos.PathCTe.empty());
  }
}
