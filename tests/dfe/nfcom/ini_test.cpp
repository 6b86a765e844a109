#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <tuple>

#include "dfe/nfcom/errors.h"
#include "dfe/nfcom/interchange/ini.h"
#include "tests/dfe/nfcom/nfcom_fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testnfcom {

namespace t = orvane::testdfe;
using orvane::core::DateTime;

namespace {

std::string iniDe(TNFCom& n) {
  escrever(n);  // the access key
  return TNFComIniWriter(n).GravarIni();
}

std::string trocarLinha(std::string s, const std::string& de, const std::string& para) {
  std::size_t p = s.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) s.replace(p, de.size(), para);
  return s;
}

std::string mensagem(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nada)";
}

}  // namespace

// Every fixture: text → document → text gives the same text and an equal document.
TEST(NFComIni, RoundTripOfEveryFixture) {
  const std::pair<const char*, void (*)(TNFCom&)> casos[] = {{"residencial", fillResidencial},
                                                             {"empresarial", fillEmpresarial},
                                                             {"ibscbs", fillIBSCBS},
                                                             {"central", fillCentral},
                                                             {"pgtovinc", fillPgtoVinc}};
  for (const auto& [nome, fill] : casos) {
    SCOPED_TRACE(nome);
    TNFCom n;
    fill(n);
    n.infAdic.infCpl = "LINHA 1\nLINHA 2 \\x41";
    std::string ini = iniDe(n);
    EXPECT_EQ(ini.rfind("[infNFCom]\r\n", 0), 0u);
    EXPECT_EQ(ini.find("\r\n\r\n"), std::string::npos);
    EXPECT_EQ(ini.substr(ini.size() - 2), "\r\n");
    EXPECT_NE(ini.find("dhEmi=01/03/2025 10:00:00\r\n"), std::string::npos);
    EXPECT_EQ(ini.find("LINHA 1\n"), std::string::npos);  // the line break is escaped

    TNFCom lido;
    TNFComIniReader r(lido);
    r.Ambiente = 1;  // the text's own tpAmb wins
    ASSERT_TRUE(r.LerIni(ini));
    EXPECT_EQ(lido.infAdic.infCpl, n.infAdic.infCpl);
    EXPECT_EQ(lido.Ide.tpAmb, TZAZiTipoAmbiente::taHomologacao);
    escrever(lido);
    EXPECT_TRUE(lido == n);
    EXPECT_EQ(TNFComIniWriter(lido).GravarIni(), ini);
    EXPECT_EQ(escrever(lido), escrever(n));
  }
}

// Value forms read back whatever the machine's locale: the tolerant decimal, dates with
// or without time, ISO forms with a zone designator; the defaults from the settings.
TEST(NFComIni, ValueFormsAndDefaults) {
  TNFCom n;
  fillResidencial(n);
  std::string ini = iniDe(n);
  struct Caso {
    const char* de;
    const char* para;
    std::function<void(const TNFCom&)> confere;
  };
  const Caso casos[] = {
      {"vItem=99,9\r\n", "vItem=1.234,56\r\n",
       [](const TNFCom& m) { EXPECT_DOUBLE_EQ(m.Det.Items(0).Prod.vItem, 1234.56); }},
      {"vItem=99,9\r\n", "vItem=1,234.56\r\n",
       [](const TNFCom& m) { EXPECT_DOUBLE_EQ(m.Det.Items(0).Prod.vItem, 1234.56); }},
      {"dhEmi=01/03/2025 10:00:00\r\n", "dhEmi=01/03/2025\r\n",
       [](const TNFCom& m) { EXPECT_EQ(m.Ide.dhEmi, DateTime::fromCivil(2025, 3, 1)); }},
      {"dhEmi=01/03/2025 10:00:00\r\n", "dhEmi=2025-03-01T10:00:00-03:00\r\n",
       [](const TNFCom& m) { EXPECT_EQ(m.Ide.dhEmi, DateTime::fromCivil(2025, 3, 1, 10, 0, 0)); }},
      {"tpAmb=2\r\n", "", [](const TNFCom& m) { EXPECT_EQ(m.Ide.tpAmb, TZAZiTipoAmbiente::taHomologacao); }},
      {"cUF=35\r\n", "", [](const TNFCom& m) { EXPECT_EQ(m.Ide.cUF, 35); }},
      {"CST=00\r\n", "CST=\r\n",
       [](const TNFCom& m) {
         EXPECT_EQ(m.Det.Items(0).Imposto.indSemCST, TIndicador::tiSim);
         EXPECT_EQ(m.Det.Items(0).Imposto.ICMS.CST, TCSTIcms::cst00);
         EXPECT_EQ(m.Det.Items(0).Imposto.ICMS.vICMS, 0);
       }},
      {"[autXML01]\r\nCNPJCPF=11222333000181", "[autXML01]\r\nCNPJCPF=111.444.777-35",
       [](const TNFCom& m) { EXPECT_EQ(m.autXML.Items(0).CNPJCPF, "11144477735"); }},
      {"[autXML01]\r\nCNPJCPF=11222333000181", "[autXML01]\r\nCNPJCPF=abc",
       [](const TNFCom& m) { EXPECT_EQ(m.autXML.Count(), 0u); }},
      {"[det001]\r\nnItem=1", "[det001]\r\nnItem=7", [](const TNFCom& m) {
         EXPECT_EQ(m.Det.Items(0).nItem, 7);
         EXPECT_EQ(m.Det.Items(0).Imposto.ICMS.vICMS, 24.98);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.para);
    TNFCom m;
    TNFComIniReader r(m);
    r.Ambiente = 2;
    ASSERT_TRUE(r.LerIni(trocarLinha(ini, c.de, c.para)));
    c.confere(m);
  }
  // A member numbered past a gap would be dropped unnoticed (det001, det002, det009
  // would give two items): the text is refused, naming both sections. A second
  // reading appends.
  TNFCom quatro;
  fillResidencial(quatro);
  while (quatro.Det.Count() < 4) quatro.Det.New() = quatro.Det.Items(0);
  const std::string quatroIni = iniDe(quatro);
  for (const auto& [de, para, lugar] :
       {std::tuple<std::string, std::string, std::string>{"[det003]", "[det009]", "[det004] vem depois da falta de [det003]"},
        {"[autXML01]", "[autXML02]", "[autXML02] vem depois da falta de [autXML01]"}}) {
    TNFCom vazio;
    TNFComIniReader rg(vazio);
    const std::string msg = mensagem([&] { rg.LerIni(trocarLinha(quatroIni, de, para)); });
    EXPECT_NE(msg.find(lugar), std::string::npos) << msg;
    EXPECT_EQ(vazio.Det.Count(), 0u);
  }
  TNFCom m;
  TNFComIniReader r(m);
  ASSERT_TRUE(r.LerIni(trocarLinha(quatroIni, "[det004]", "[det004x]")));
  EXPECT_EQ(m.Det.Count(), 3u);
  ASSERT_TRUE(r.LerIni(ini));
  EXPECT_EQ(m.Det.Count(), 4u);
  // Letters in a number refuse the text, naming the key.
  TNFCom letras;
  TNFComIniReader rl(letras);
  EXPECT_EQ(mensagem([&] { rl.LerIni(trocarLinha(ini, "vItem=99,9\r\n", "vItem=99,9a\r\n")); }),
            "Conteúdo inválido para um número em [det001] vItem: \"99,9a\"");
  // Damaged values are refused, naming the section and key.
  const struct {
    const char* de;
    const char* para;
    const char* lugar;
  } danificados[] = {
      {"tpAmb=2\r\n", "tpAmb=7\r\n", "[ide] tpAmb"},
      {"cUF=35\r\n", "cUF=3S\r\n", "[ide] cUF"},
      {"cMunFG=", "cMunFG=X", "[ide] cMunFG"},
      {"dhEmi=01/03/2025 10:00:00\r\n", "dhEmi=31/02/2025 10:00:00\r\n", "[ide] dhEmi"},
      {"uMed=4\r\n", "uMed=9\r\n", "[det001] uMed"},
      {"nItem=1\r\n", "nItem=1O\r\n", "[det001] nItem"},
      {"motSub=", "motSub=99", "[gSub] motSub"},
      {"indSemCST=", "indSemCST=7", "[ICMS001] indSemCST"},
      {"[gFatCentral]\r\nCNPJ=\r\ncUF=0\r\n", "[gFatCentral]\r\nCNPJ=\r\ncUF=O\r\n", "[gFatCentral] cUF"},
  };
  for (const auto& d : danificados) {
    SCOPED_TRACE(d.para);
    TNFCom vazio;
    TNFComIniReader rd(vazio);
    const std::string m = mensagem([&] { rd.LerIni(trocarLinha(ini, d.de, d.para)); });
    EXPECT_NE(m.find(d.lugar), std::string::npos) << m;
    EXPECT_EQ(vazio.Det.Count(), 0u);
  }
  // A section name or a key cut short, or a key given twice, is refused with its line.
  for (const auto& [de, para] : {std::pair<std::string, std::string>{"[det001]\r\n", "[det001\r\n"},
                                 {"vItem=99,9\r\n", "vIte\r\n"},
                                 {"vItem=99,9\r\n", "vItem=99,9\r\nvItem=1,00\r\n"}}) {
    TNFCom vazio;
    TNFComIniReader rd(vazio);
    const std::string m = mensagem([&] { rd.LerIni(trocarLinha(ini, de, para)); });
    EXPECT_EQ(m.rfind("Linha ", 0), 0u) << m;
    EXPECT_NE(m.find(para.substr(0, std::min(para.find('='), para.size() - 2))), std::string::npos) << m;
    EXPECT_EQ(vazio.Det.Count(), 0u);
  }
  // An item without uMed fails with its conversion's message.
  TNFCom sem;
  TNFComIniReader rs(sem);
  EXPECT_EQ(mensagem([&] { rs.LerIni(trocarLinha(ini, "uMed=4\r\n", "")); }), "Valor string inválido para TuMed:  em [det001] uMed");
  // A refused text is refused whole: the document holding three items keeps them,
  // with none of the refused text's fields or items.
  const TNFCom antes = m;
  std::string ruim = trocarLinha(ini, "xNome=MARIA DA SILVA\r\n", "xNome=OUTRA\r\n");
  ruim = trocarLinha(ruim, "vItem=99,9\r\n", "vItem=x\r\n");
  EXPECT_NE(mensagem([&] { r.LerIni(ruim); }).find("[det001] vItem"), std::string::npos);
  EXPECT_TRUE(m == antes);
}

// Refusals: no key, a list longer than its numbering (never written over an earlier
// section), a text that is no INI, a missing file; a file is read through its own entry.
TEST(NFComIni, RefusalsAndFiles) {
  TNFCom n;
  fillResidencial(n);
  EXPECT_EQ(mensagem([&] { TNFComIniWriter(n).GravarIni(); }), "NFCom Inconsistente para gerar INI. Chave Inválida.");
  escrever(n);
  TNFCom grande = n;
  while (grande.Det.Count() < 1000) grande.Det.New() = grande.Det.Items(0);
  EXPECT_THROW(TNFComIniWriter(grande).GravarIni(), EZAZiNFComException);
  TNFCom autorizados = n;
  while (autorizados.autXML.Count() < 100) autorizados.autXML.New().CNPJCPF = "11222333000181";
  EXPECT_THROW(TNFComIniWriter(autorizados).GravarIni(), EZAZiNFComException);

  TNFCom m;
  TNFComIniReader r(m);
  auto pasta = t::scratchFolder("nfcom-ini");
  std::string ini = TNFComIniWriter(n).GravarIni();
  std::ofstream(pasta / "nfcom.ini", std::ios::binary) << ini;
  EXPECT_EQ(mensagem([&] { r.LerIniArquivo(pasta / "falta.ini"); }),
            "Arquivo: " + (pasta / "falta.ini").string() + " não encontrado.");
  ASSERT_TRUE(r.LerIniArquivo(pasta / "nfcom.ini"));
  EXPECT_EQ(m.Det.Count(), 1u);
  EXPECT_EQ(m.Dest.xNome, "MARIA DA SILVA");
  // A text that is no INI text is the name of a file, unless it cannot be one.
  TNFCom porNome;
  TNFComIniReader rn(porNome);
  ASSERT_TRUE(rn.LerIni((pasta / "nfcom.ini").string()));
  EXPECT_EQ(porNome.Dest.xNome, "MARIA DA SILVA");
  EXPECT_EQ(mensagem([&] { rn.LerIni((pasta / "falta.ini").string()); }),
            "Arquivo: " + (pasta / "falta.ini").string() + " não encontrado.");
  for (const std::string& t : {std::string(), std::string("<NFCom/>"), std::string("{\"a\": 1}"), std::string(255, 'a')})
    EXPECT_EQ(mensagem([&] { rn.LerIni(t); }), "String INI informada não é válida.") << t;
}

}  // namespace orvane::testnfcom
