#include <gtest/gtest.h>

#include "dfe/cte/codes/conversions.h"
#include "dfe/cte/settings.h"

#include <string>
#include <vector>

using namespace orvane::dfe;
using namespace orvane::dfe::cte;

TEST(CTeCodes, ListFormLastMatchCaseAndUnknownCodes) {
  bool ok = false;
  EXPECT_EQ(StrToTipoCTe(ok, "5"), TpcteTipoCTe::tcCTeSimp);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTipoCTe(ok, "9"), TpcteTipoCTe::tcNormal);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTipoServicoCTe(ok, "5"), TpcteTipoServico::tsNormal);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TipoServicoCTeToStr(TpcteTipoServico::tsTranspPessoas), "6");
  EXPECT_EQ(StrToDirecaoCTe(ok, "n"), TpcteDirecao::drNorte);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTipoDataPeriodoCTe(ok, "-1"), TpcteTipoDataPeriodo::tdNaoInformado);
  EXPECT_EQ(TipoHorarioIntervaloCTeToStr(TpcteTipoHorarioIntervalo::thNaoInformado), "-1");
  EXPECT_EQ(TpInfManuCTeToStr(TpInfManu::imPI966), "");
  EXPECT_EQ(TpInfManuCTeToStr(TpInfManu::imAPCDEA), "2");
  EXPECT_EQ(TpInfManuCTeV3ToStr(TpInfManu::imPI966), "11");
  EXPECT_EQ(StrToTpInfManuCTeV3(ok, "2"), TpInfManu::imCEEAV);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ModeloCTeToStr(TModeloCTe::moCTeSimp), "57");
  EXPECT_EQ(StrToModeloCTe(ok, "57"), TModeloCTe::moCTe);
  EXPECT_EQ(StrToModeloCTe(ok, "0"), TModeloCTe::moCTe);
  EXPECT_FALSE(ok);
  EXPECT_EQ(DblToVersaoCTe(ok, 3.1), TVersaoCTe::ve200);
  EXPECT_FALSE(ok);
  EXPECT_EQ(DblToVersaoCTe(ok, 4.0), TVersaoCTe::ve400);
  EXPECT_TRUE(ok);
  EXPECT_EQ(VersaoModalCTe(TVersaoCTe::ve400, TModal::mdAereo), "4.00");
  EXPECT_EQ(VersaoModalCTe(TVersaoCTe::ve400, static_cast<TModal>(9)), "");
  EXPECT_EQ(CRTCTeToStr(TCRT::crtNenhum), "");
  EXPECT_EQ(TipoFretamentoCTeToStr(TtpFretamento::tfNenhum), "");
}

namespace {

// Every value of a list-form pair against the published code, both ways; the values
// are declared in the layout's order from 0.
template <class E>
void pares(const char* nome, std::string (*toStr)(E), E (*strTo)(bool&, std::string_view),
           const std::vector<std::string>& codigos) {
  SCOPED_TRACE(nome);
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    const E v = static_cast<E>(i);
    EXPECT_EQ(toStr(v), codigos[i]) << i;
    bool ok = false;
    EXPECT_EQ(strTo(ok, codigos[i]), v) << codigos[i];
    EXPECT_TRUE(ok || codigos[i].empty()) << codigos[i];
  }
}

}  // namespace

TEST(CTeCodes, EveryListFormPairWritesAndReadsThePublishedCodes) {
  pares("FormaPagamento", FormaPagamentoCTeToStr, StrToFormaPagamentoCTe, {"0", "1", "2"});
  pares("TipoCTe", TipoCTeToStr, StrToTipoCTe, {"0", "1", "2", "3", "4", "5", "6"});
  pares("TipoServico", TipoServicoCTeToStr, StrToTipoServicoCTe, {"0", "1", "2", "3", "4", "6", "7", "8", "9"});
  pares("Retira", RetiraCTeToStr, StrToRetiraCTe, {"0", "1"});
  pares("Tomador", TomadorCTeToStr, StrToTomadorCTe, {"0", "1", "2", "3", "4"});
  pares("Lotacao", LotacaoCTeToStr, StrToLotacaoCTe, {"0", "1"});
  pares("Direcao", DirecaoCTeToStr, StrToDirecaoCTe, {"N", "L", "S", "O"});
  pares("TipoTrafego", TipoTrafegoCTeToStr, StrToTipoTrafegoCTe, {"0", "1", "2", "3"});
  pares("TipoDataPeriodo", TipoDataPeriodoCTeToStr, StrToTipoDataPeriodoCTe, {"0", "1", "2", "3", "4", "-1"});
  pares("TipoHorarioIntervalo", TipoHorarioIntervaloCTeToStr, StrToTipoHorarioIntervaloCTe,
        {"0", "1", "2", "3", "4", "-1"});
  pares("TipoDocumento", TipoDocumentoCTeToStr, StrToTipoDocumentoCTe, {"00", "10", "59", "65", "99"});
  pares("TipoDocumentoAnterior", TipoDocumentoAnteriorCTeToStr, StrToTipoDocumentoAnteriorCTe,
        {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "99"});
  pares("TipoPropriedade", TipoPropriedadeCTeToStr, StrToTipoPropriedadeCTe, {"P", "T"});
  pares("TrafegoMutuo", TrafegoMutuoCTeToStr, StrToTrafegoMutuoCTe, {"1", "2"});
  pares("IndNegociavel", IndNegociavelCTeToStr, StrToIndNegociavelCTe, {"0", "1"});
  pares("TipoVeiculo", TipoVeiculoCTeToStr, StrToTipoVeiculoCTe, {"0", "1"});
  pares("Especie", EspecieCTeToStr, StrToEspecieCTe, {"1", "2", "3", "4"});
  pares("RspSeg", RspSegCTeToStr, StrToRspSegCTe, {"0", "1", "2", "3", "4", "5"});
  pares("TpInfManuV3", TpInfManuCTeV3ToStr, StrToTpInfManuCTeV3,
        {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "99"});
  pares("UniMed", UniMedCTeToStr, StrToUniMedCTe, {"1", "2", "3", "4", "5"});
  pares("TipoFretamento", TipoFretamentoCTeToStr, StrToTipoFretamentoCTe, {"", "1", "2"});
  pares("TipoComp", TipoCompCTeToStr, StrToTipoCompCTe, {"1", "2", "3", "4", "5", "6"});
  pares("TipoNumerario", TipoNumerarioCTeToStr, StrToTipoNumerarioCTe, {"1", "2"});
  pares("CRT", CRTCTeToStr, StrToCRTCTe, {"", "1", "2", "3", "4"});
  pares("TipoMotivo", TipoMotivoCTeToStr, StrToTipoMotivoCTe, {"1", "2", "3", "4"});
  pares("TipoPrest", TipoPrestCTeToStr, StrToTipoPrestCTe, {"1", "2"});
  pares("Versao", VersaoCTeToStr, StrToVersaoCTe, {"2.00", "3.00", "4.00"});
  EXPECT_EQ(ModeloNFCTeToStr(TpcteModeloNF::moNFProdutor), "04");
  EXPECT_EQ(ClassDutoCTeToStr(TclassDuto::tcdOleoduto), "3");
  EXPECT_EQ(TipoContratacaoCTeToStr(TtpContratacao::tcCapacidadeSaida), "3");
  EXPECT_EQ(StrToTipoContratacaoCTe("2"), TtpContratacao::tcCapacidadeEntrada);
}

TEST(CTeCodes, ArrayFormRaisesWithTheEnumerationName) {
  EXPECT_EQ(StrToModeloNFCTe("04"), TpcteModeloNF::moNFProdutor);
  try {
    StrToModeloNFCTe("1");
    ADD_FAILURE();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "Valor string inválido para TpcteModeloNF: 1");
  }
  EXPECT_THROW(StrToModeloNFCTe(""), EZAZiException);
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
  EXPECT_EQ(StrToTpEventoCTe(ok, "-99999"), TZAZiTipoEvento::teNaoMapeado);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoCTe(ok, "110112"), TZAZiTipoEvento::teNaoMapeado);
  EXPECT_FALSE(ok);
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
    EXPECT_EQ(f.Geral.ModeloDF(), TModeloCTe::moCTe) << "nothing taken from a refused INI";
    EXPECT_TRUE(f.Arquivos.PathCTe.empty());
  }
}
