/*
 * Checks the MDF-e code tables, the defaults of a fresh TMDFe and the INI handling of
 * TConfiguracoesMDFe. The lookups report success through an ok flag reused from call to call, so
 * an ok check speaks for the latest lookup that took the flag. The settings test saves one object,
 * rebuilds the INI from its text and loads it into another object, then damages single keys of
 * that good INI and expects the loading object to keep its defaults.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "dfe/mdfe/codes/conversions.h"
#include "dfe/mdfe/model/mdfe.h"
#include "dfe/mdfe/settings.h"

using namespace orvane::dfe;
using namespace orvane::dfe::mdfe;

// From-code lookups: letter case ignored, unknown codes give the first value with ok
// false, the empty code where a table lists it.
TEST(MDFeCodigos, LenientLookups) {
  bool ok = true;
  // Codes are matched as text, not as numbers: "7" is unknown while "07" is found.
  EXPECT_EQ(StrToTpCargaMDFe(ok, "7"), TCarga::tcGranelSolido);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTpCargaMDFe(ok, "07"), TCarga::tcPerigosaGranelSolido);
  EXPECT_TRUE(ok);
  // tcNenhum answers both the unknown "03" and the listed empty code, so ok alone tells the two
  // apart.
  EXPECT_EQ(StrToCategCombVeicMDFe(ok, "03"), TcategCombVeic::tcNenhum);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToCategCombVeicMDFe(ok, ""), TcategCombVeic::tcNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToCategCombVeicMDFe(ok, "14"), TcategCombVeic::tcVeicComAcima10Eixos);
  EXPECT_EQ(StrToIndAltoDesempMDFe(ok, ""), TIndicador::tiNao);
  EXPECT_TRUE(ok);
  // The fallback for an unknown code is tiSim here, the opposite of what the empty code gives, so
  // a caller that ignores ok would read "0" as yes.
  EXPECT_EQ(StrToIndAltoDesempMDFe(ok, "0"), TIndicador::tiSim);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ServicoToLayOutMDFe(ok, "mdferecepcaosinc"), TLayOutMDFe::LayMDFeRecepcaoSinc);
  EXPECT_TRUE(ok);
  // The QR code URL is a layout without a service or a schema: it maps to an empty name and to
  // schErro instead of failing.
  EXPECT_EQ(LayOutMDFeToServico(TLayOutMDFe::LayMDFeURLQRCode), "");
  EXPECT_EQ(LayOutMDFeToSchema(TLayOutMDFe::LayMDFeURLQRCode), TSchemaMDFe::schErro);
  EXPECT_EQ(LayOutMDFeToSchema(TLayOutMDFe::LayMDFeConsNaoEnc), TSchemaMDFe::schconsMDFeNaoEnc);
  EXPECT_EQ(SchemaMDFeToStr(TSchemaMDFe::schevAlteracaoPagtoServMDFe), "evAlteracaoPagtoServMDFe");
  // Version 2 is not in the table and falls back to ve100 with ok false.
  EXPECT_EQ(DblToVersaoMDFe(ok, 2), TVersaoMDFe::ve100);
  EXPECT_FALSE(ok);
  EXPECT_EQ(DblToVersaoMDFe(ok, 3), TVersaoMDFe::ve300);
  EXPECT_EQ(GetVersaoModalMDFe(TVersaoMDFe::ve300, TModalMDFe::moFerroviario), "3.00");
  EXPECT_EQ(TransportadorMDFeToStr(TTransportadorMDFe::ttNenhum), "0");
  EXPECT_EQ(RespSeguroMDFeToStrText(TRspSegMDFe::rsTomadorServico), "TOMADOR SERVICO");
  EXPECT_EQ(StrToTpEventoMDFe(ok, "110110"), TZAZiTipoEvento::teNaoMapeado);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTpEventoMDFe(ok, "510620"), TZAZiTipoEvento::teRegistroPassagemBRId);
  // The family's parser is registered under its name.
  RegistrarMDFe();
  EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "mdfe"), TZAZiTipoEvento::teEncerramento);
  EXPECT_TRUE(ok);
}

// A fresh document holds every group with its defaults; list items come with theirs.
TEST(MDFeModelo, DefaultsAndLists) {
  TMDFe m;
  EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiNao);
  EXPECT_EQ(m.Ide.indCarregaPosterior, TIndicador::tiNao);
  EXPECT_EQ(m.Ide.tpTransp, TTransportadorMDFe::ttNenhum);
  EXPECT_EQ(m.Ide.modal, TModalMDFe::moRodoviario);
  EXPECT_EQ(m.infDoc.infMunDescarga.Count(), 0u);
  const TinfPagCollectionItem& p = m.rodo.infANTT.infPag.New();
  EXPECT_EQ(p.indAltoDesemp, TIndicador::tiNao);
  EXPECT_EQ(p.indAntecipaAdiant, TIndicador::tiNao);
  EXPECT_EQ(p.tpAntecip, TtpAntecip::taNenhum);
  EXPECT_EQ(p.indPag, TIndPag::ipVista);
  auto& cte = m.infDoc.infMunDescarga.New().infCTe.Add();
  EXPECT_EQ(cte.indPrestacaoParcial, TIndicadorEx::tieNenhum);
  EXPECT_EQ(cte.infEntregaParcial.qtdTotal, 0);
  auto& lac = m.lacres;
  lac.New().nLacre = "A";
  // Items counts from zero and checks its range: with one seal in the list, index 1 throws.
  EXPECT_THROW(lac.Items(1), std::out_of_range);
  TlacresCollectionItem b;
  b.nLacre = "B";
  // SetItems replaces the seal in place, so the count stays 1 and "A" gives way to "B".
  lac.SetItems(0, b);
  EXPECT_EQ(lac.Count(), 1u);
  EXPECT_EQ(lac.Items(0).nLacre, "B");
}

// The settings go through their INI and back; a damaged MDF-e key refuses the INI
// whole, naming it, before any value is taken.
TEST(MDFeSettings, IniRoundTripAndDamagedKeysRefused) {
  TConfiguracoesMDFe c;
  // ve100 differs from the default ve300, so the version read back below must come from the INI.
  c.Geral.VersaoDF = TVersaoMDFe::ve100;
  c.Arquivos.SalvarApenasMDFeProcessados = true;
  c.Arquivos.PathMDFe = "/dados/mdfe";
  TIniFile ini;
  c.GravarIni(ini);
  TConfiguracoesMDFe lido;
  lido.Geral.VersaoDF = TVersaoMDFe::ve300;
  lido.LerIni(TIniFile::fromText(ini.toText()));
  EXPECT_EQ(lido.Geral.VersaoDF, TVersaoMDFe::ve100);
  EXPECT_TRUE(lido.Arquivos.SalvarApenasMDFeProcessados);
  EXPECT_EQ(lido.Arquivos.PathMDFe, "/dados/mdfe");
  // The three groups' own "Salvar" switches share the section and each keeps its value.
  for (int caso = 0; caso < 3; ++caso) {
    SCOPED_TRACE(caso);
    TConfiguracoesMDFe s;
    // One switch is on per pass. If two groups wrote the same key, both would read back one value,
    // and the passes where they differ would fail.
    s.Geral.Salvar = caso == 0;
    s.WebServices.Salvar = caso == 1;
    s.Arquivos.Salvar = caso == 2;
    TIniFile i;
    s.GravarIni(i);
    TConfiguracoesMDFe l;
    l.LerIni(TIniFile::fromText(i.toText()));
    EXPECT_EQ(l.Geral.Salvar, caso == 0);
    EXPECT_EQ(l.WebServices.Salvar, caso == 1);
    EXPECT_EQ(l.Arquivos.Salvar, caso == 2);
  }

  // Key, damaged value and the exact message. "2" is a whole number outside the version table,
  // while "3,00" already fails as a number, hence two different texts for VersaoDF.
  const struct {
    const char *chave, *valor, *texto;
  } ruins[] = {
      {"VersaoDF", "2", "Conteúdo inválido para um código da tabela em [MDFe] VersaoDF: \"2\""},
      {"VersaoDF", "3,00", "Conteúdo inválido para um valor inteiro em [MDFe] VersaoDF: \"3,00\""},
      {"SalvarApenasMDFeProcessados", "talvez",
       "Conteúdo inválido para um valor lógico em [MDFe] SalvarApenasMDFeProcessados: \"talvez\""},
      {"SalvarEvento", "sim", "Conteúdo inválido para um valor lógico em [MDFe] SalvarEvento: \"sim\""},
  };
  for (const auto& r : ruins) {
    SCOPED_TRACE(r.chave + std::string("=") + r.valor);
    // A fresh copy of the good INI for each row keeps the damage to one key; its path and other
    // values stay valid and would show if they were taken.
    TIniFile estragado = TIniFile::fromText(ini.toText());
    estragado.WriteString("MDFe", r.chave, r.valor);
    TConfiguracoesMDFe f;
    try {
      f.LerIni(estragado);
      ADD_FAILURE() << "taken";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), r.texto);
    }
    // In the rows that damage another key, the INI still holds a valid ve100, so finding ve300
    // proves that checking comes before assignment.
    EXPECT_EQ(f.Geral.VersaoDF, TVersaoMDFe::ve300) << "nothing taken from a refused INI";
    EXPECT_TRUE(f.Arquivos.PathMDFe.empty());
  }
}
