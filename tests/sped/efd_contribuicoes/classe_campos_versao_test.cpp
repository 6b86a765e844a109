// Each register's number of fields per layout version, from a file holding one
// record of every register the component writes.
#include <gtest/gtest.h>

#include <map>

#include "sped/efd_contribuicoes/reader/classe/importar.h"
#include "tests/sped/efd_contribuicoes/arquivo_efd.h"
#include "tests/support/conferir_sped.h"

namespace orvane::sped::contribuicoes::teste {
namespace {

using CamposPorVersao = ComponenteEfd;

// Puts at least one record of each register into the component so that every layout can be
// measured from one file. The calls run from parent to child, because a New call attaches to the
// latest parent and throws if there is none. Most records stay empty; the few values set are
// conditions for a line to be written at all. A new register needs its call here and its count in
// the test's table, or the test fails.
void umDeCada(TZAZiSPEDPisCofins& c) {
  TBloco_0& b0 = c.Bloco_0();
  b0.Registro0035New();
  b0.Registro0100New();
  TRegistro0110& r110 = b0.Registro0110New();
  // Under this method the file carries a 0111 below the 0110. It has no call of its own here, but
  // the test expects it.
  r110.IND_APRO_CRED = indMetodoDeRateioProporcional;
  b0.Registro0120New();
  b0.Registro0140New();
  // Block P is written with its data only when there is a 0145, so this record also decides
  // whether P010 to P210 appear.
  b0.Registro0145New().COD_INC_TRIB = "1";
  b0.Registro0150New();
  b0.Registro0190New();
  b0.Registro0200New();
  b0.Registro0205New();
  // A 0206 with a blank code gives no line, and neither does a 0208 without a table, so both need
  // a value.
  b0.Registro0206New().COD_COMB = "910101";
  b0.Registro0208New().COD_TAB = codIndTabI;
  b0.Registro0400New();
  b0.Registro0450New();
  b0.Registro0500New();
  b0.Registro0600New();
  b0.Registro0900New();

  TBloco_A& a = c.Bloco_A();
  // Marks the block as having data. The same assignment opens the other blocks filled below; where
  // it is missing, as the block M tests show, the records are dropped and just the opening and
  // closing lines remain.
  a.RegistroA001().IND_MOV = imComDados;
  a.RegistroA010New();
  a.RegistroA100New();
  a.RegistroA110New();
  a.RegistroA111New();
  a.RegistroA120New();
  a.RegistroA170New();

  TBloco_C& k = c.Bloco_C();
  k.RegistroC001().IND_MOV = imComDados;
  k.RegistroC010New();
  for (auto f : {&TBloco_C::RegistroC100New}) (k.*f)();
  k.RegistroC110New();
  k.RegistroC111New();
  k.RegistroC120New();
  k.RegistroC170New();
  k.RegistroC175New();
  k.RegistroC180New();
  k.RegistroC181New();
  k.RegistroC185New();
  k.RegistroC188New();
  k.RegistroC190New();
  k.RegistroC191New();
  k.RegistroC195New();
  k.RegistroC198New();
  k.RegistroC199New();
  k.RegistroC380New();
  k.RegistroC381New();
  k.RegistroC385New();
  k.RegistroC395New();
  k.RegistroC396New();
  k.RegistroC400New();
  k.RegistroC405New();
  k.RegistroC481New();
  k.RegistroC485New();
  k.RegistroC489New();
  k.RegistroC490New();
  k.RegistroC491New();
  k.RegistroC495New();
  k.RegistroC499New();
  k.RegistroC500New();
  k.RegistroC501New();
  k.RegistroC505New();
  k.RegistroC509New();
  k.RegistroC600New();
  k.RegistroC601New();
  k.RegistroC605New();
  k.RegistroC609New();
  k.RegistroC860New();
  k.RegistroC870New();
  k.RegistroC880New();
  k.RegistroC890New();

  TBloco_D& d = c.Bloco_D();
  d.RegistroD001().IND_MOV = imComDados;
  d.RegistroD010New();
  for (auto f : {&TBloco_D::RegistroD100New}) (d.*f)();
  d.RegistroD101New();
  d.RegistroD105New();
  d.RegistroD111New();
  d.RegistroD200New();
  d.RegistroD201New();
  d.RegistroD205New();
  d.RegistroD209New();
  d.RegistroD300New();
  d.RegistroD309New();
  d.RegistroD350New();
  d.RegistroD359New();
  d.RegistroD500New();
  d.RegistroD501New();
  d.RegistroD505New();
  d.RegistroD509New();
  d.RegistroD600New();
  d.RegistroD601New();
  d.RegistroD605New();
  d.RegistroD609New();

  TBloco_F& f = c.Bloco_F();
  f.RegistroF001().IND_MOV = imComDados;
  f.RegistroF010New();
  f.RegistroF100New();
  f.RegistroF111New();
  f.RegistroF120New();
  f.RegistroF129New();
  f.RegistroF130New();
  f.RegistroF139New();
  f.RegistroF150New();
  f.RegistroF200New();
  f.RegistroF210New();
  f.RegistroF211New();
  f.RegistroF500New();
  f.RegistroF510New();
  f.RegistroF525New();
  f.RegistroF550New();
  f.RegistroF559New();
  f.RegistroF560New();
  f.RegistroF600New();
  f.RegistroF700New();
  f.RegistroF800New();

  TBloco_M& m = c.Bloco_M();
  m.RegistroM001().IND_MOV = imComDados;
  m.RegistroM100New();
  m.RegistroM105New();
  m.RegistroM110New();
  m.RegistroM115New();
  m.RegistroM205New();
  m.RegistroM210New();
  m.RegistroM215New();
  m.RegistroM220New();
  m.RegistroM225New();
  m.RegistroM230New();
  m.RegistroM300New();
  // M350 is written only with a payroll total, so the amount merely has to differ from zero.
  m.RegistroM350New().VL_TOT_FOL = core::Currency::fromUnits(1);
  m.RegistroM400New();
  m.RegistroM410New();
  m.RegistroM500New();
  m.RegistroM505New();
  m.RegistroM510New();
  m.RegistroM515New();
  m.RegistroM605New();
  m.RegistroM610New();
  m.RegistroM615New();
  m.RegistroM620New();
  m.RegistroM625New();
  m.RegistroM630New();
  m.RegistroM700New();
  m.RegistroM800New();
  m.RegistroM810New();

  TBloco_I& i = c.Bloco_I();
  i.RegistroI001().IND_MOV = imComDados;
  i.RegistroI010New();
  i.RegistroI100New();
  i.RegistroI199New();
  i.RegistroI200New();
  i.RegistroI299New();
  i.RegistroI300New();
  i.RegistroI399New();

  TBloco_1& u = c.Bloco_1();
  u.Registro1001().IND_MOV = imComDados;
  u.Registro1010New();
  u.Registro1011New();
  u.Registro1020New();
  u.Registro1050New();
  u.Registro1100New();
  u.Registro1101New().CST_PIS = 53;
  u.Registro1200New();
  u.Registro1210New();
  u.Registro1220New();
  u.Registro1300New();
  u.Registro1500New();
  u.Registro1501New().CST_COFINS = 63;
  u.Registro1600New();
  u.Registro1610New();
  u.Registro1620New();
  u.Registro1700New();
  u.Registro1800New();
  u.Registro1809New();
  u.Registro1900New();

  TBloco_P& p = c.Bloco_P();
  p.RegistroP001().IND_MOV = imComDados;
  p.RegistroP010New();
  p.RegistroP100New();
  p.RegistroP110New();
  p.RegistroP199New();
  p.RegistroP200New();
  p.RegistroP210New();
}

// Fills, saves and measures one file per row of the version table, in both directions: no line may
// belong to an unknown register, and no expected register may be missing. The file is then
// imported into a second component and saved again, which shows that reader and writer agree on
// the layout.
TEST_F(CamposPorVersao, EveryRegisterHasItsFieldCount) {
  // Fields of each line, the register code included.
  const std::map<std::string, int> comuns = {
      {"0000", 14}, {"0001", 2},  {"0035", 4},  {"0100", 14}, {"0111", 6},  {"0120", 3},  {"0140", 9},
      {"0145", 6},  {"0150", 13}, {"0190", 3},  {"0200", 12}, {"0205", 5},  {"0206", 2},  {"0208", 4},
      {"0400", 3},  {"0450", 3},  {"0500", 9},  {"0600", 4},  {"0900", 15}, {"0990", 2},  {"A001", 2},
      {"A010", 2},  {"A100", 21}, {"A110", 3},  {"A111", 3},  {"A120", 9},  {"A170", 18}, {"A990", 2},
      {"C001", 2},  {"C010", 3},  {"C100", 29}, {"C110", 3},  {"C111", 3},  {"C120", 6},  {"C170", 37},
      {"C175", 18}, {"C180", 8},  {"C181", 11}, {"C185", 11}, {"C188", 3},  {"C190", 8},  {"C191", 12},
      {"C195", 12}, {"C198", 3},  {"C199", 6},  {"C380", 8},  {"C381", 10}, {"C385", 10}, {"C395", 8},
      {"C396", 14}, {"C400", 5},  {"C405", 7},  {"C481", 10}, {"C485", 10}, {"C489", 3},  {"C490", 4},
      {"C491", 11}, {"C495", 11}, {"C499", 3},  {"C501", 8},  {"C505", 8},  {"C509", 3},  {"C600", 22},
      {"C601", 7},  {"C605", 7},  {"C609", 3},  {"C860", 6},  {"C870", 14}, {"C880", 13}, {"C890", 3},
      {"C990", 2},  {"P001", 2},  {"P010", 2},  {"P100", 12}, {"P110", 5},  {"P199", 3},  {"P200", 7},
      {"P210", 7},  {"P990", 2},  {"D001", 2},  {"D010", 2},  {"D100", 23}, {"D101", 9},  {"D105", 9},  {"D111", 3},  {"D200", 11},
      {"D201", 7},  {"D205", 7},  {"D209", 3},  {"D300", 19}, {"D309", 3},  {"D350", 23}, {"D359", 3},
      {"D500", 22}, {"D501", 8},  {"D505", 8},  {"D509", 3},  {"D600", 19}, {"D601", 9},  {"D605", 9},
      {"D609", 3},  {"D990", 2},  {"F001", 2},  {"F010", 2},  {"F100", 19}, {"F111", 3},  {"F120", 18}, {"F129", 3},  {"F130", 21},
      {"F139", 3},  {"F150", 14}, {"F200", 22}, {"F205", 18}, {"F210", 11}, {"F211", 3},  {"F500", 16},
      {"F510", 16}, {"F525", 11}, {"F550", 16}, {"F559", 3},  {"F560", 16}, {"F600", 11}, {"F700", 8},
      {"F800", 9},  {"F990", 2},  {"M001", 2},  {"M100", 15}, {"M105", 10}, {"M110", 7},  {"M115", 9},  {"M200", 13}, {"M205", 4},
      {"M215", 10}, {"M220", 7},  {"M225", 9},  {"M230", 7},  {"M300", 8},  {"M350", 6},  {"M400", 5},
      {"M410", 5},  {"M500", 15}, {"M505", 10}, {"M510", 7},  {"M515", 9},  {"M600", 13}, {"M605", 4},
      {"M615", 10}, {"M620", 7},  {"M625", 9},  {"M630", 7},  {"M700", 8},  {"M800", 5},  {"M810", 5},
      {"M990", 2},  {"I001", 2},  {"I010", 4},  {"I100", 12}, {"I199", 3},  {"I200", 6},  {"I299", 3},  {"I300", 5},
      {"I399", 3},  {"I990", 2},  {"1001", 2},  {"1010", 7},  {"1011", 26}, {"1020", 4},  {"1050", 19},
      {"1100", 18}, {"1101", 22}, {"1102", 4},  {"1200", 11}, {"1210", 11}, {"1220", 5},  {"1300", 8},
      {"1500", 18}, {"1501", 22}, {"1502", 4},  {"1600", 11}, {"1610", 11}, {"1620", 5},  {"1700", 8},
      {"1800", 9},  {"1809", 3},  {"1900", 13}, {"1990", 2},  {"9001", 2},  {"9900", 3},  {"9990", 2},  {"9999", 2},
  };
  // Every layout version (vlVersao101 is written "002" and reads back as
  // vlVersao200, which has its layout); D500 goes by the period instead.
  // Where the version is the one of its period, the reader of the guides
  // counts the same fields.
  struct Versao {
    TZAZiVersaoLeiauteSPEDContribuicoes versao;
    // The counts that change with the version: 0110 gains its fifth field with vlVersao201, M210
    // goes from 13 to 16 with vlVersao310, and C500 from 14 to 15 with vlVersao320.
    int c0110, c500, m210;
    // The period is what moves D500: 22 fields up to March 2025 and 23 from April 2025, both under
    // vlVersao320.
    int ano, mes, d500;
    bool doPeriodo;
  } versoes[] = {{vlVersao100, 4, 14, 13, 2024, 5, 22, false}, {vlVersao101, 4, 14, 13, 2024, 5, 22, false},
                 {vlVersao200, 4, 14, 13, 2024, 5, 22, false}, {vlVersao201, 5, 14, 13, 2024, 5, 22, false},
                 {vlVersao202, 5, 14, 13, 2024, 5, 22, false}, {vlVersao310, 5, 14, 16, 2024, 5, 22, false},
                 {vlVersao310, 5, 14, 16, 2019, 5, 22, true},  {vlVersao320, 5, 15, 16, 2024, 5, 22, true},
                 {vlVersao320, 5, 15, 16, 2025, 3, 22, true},  {vlVersao320, 5, 15, 16, 2025, 4, 23, true}};
  for (const Versao& v : versoes) {
    periodo(v.ano, v.mes);
    umDeCada(c);
    // Set after the records are in, so that the row's version stands whatever the period would
    // suggest; several rows deliberately pair an old version with 2024.
    c.Bloco_0().Registro0000().COD_VER = v.versao;
    // A copy per row, since the changes below, above all the erasures for 2025, must not reach the
    // next one.
    std::map<std::string, int> esperado = comuns;
    esperado["0110"] = v.c0110;
    esperado["C500"] = v.c500;
    // M610 is the COFINS twin of M210 and changes its size with it.
    esperado["M210"] = esperado["M610"] = v.m210;
    esperado["D500"] = v.d500;
    // From 2025 block P and 0145 are no longer written.
    if (v.ano >= 2025)
      for (const char* reg : {"0145", "P010", "P100", "P110", "P199", "P200", "P210"}) esperado.erase(reg);
    // P001 and P990 stay in the expected list for 2025 as well, because block P is still written
    // as an empty pair.
    const Arquivo a = salvar();
    std::set<std::string> vistos;
    for (const std::string& l : a.linhas) {
      const std::vector<std::string> f = campos(l);
      vistos.insert(f.at(0));
      // Ends the test at an unknown register, before at() on the next line could throw for the
      // missing key.
      ASSERT_TRUE(esperado.count(f.at(0))) << f.at(0);
      EXPECT_EQ(static_cast<int>(f.size()), esperado.at(f.at(0))) << f.at(0) << " version " << v.versao;
    }
    // The other direction: a register that was expected but never seen is named in the failure.
    for (const auto& [reg, n] : esperado) EXPECT_TRUE(vistos.count(reg)) << reg << " not written";
    if (v.doPeriodo) {
      // The checker may complain about other things, since the records are nearly empty. Only the
      // complaints about a number of fields count here, and they are recognised by their wording.
      for (const std::string& p : testkit::sped::conferirSped(a.linhas, testkit::sped::LeiauteSped::Contribuicoes))
        EXPECT_EQ(p.find(" fields, the layout "), std::string::npos) << p << ", " << v.ano << "-" << v.mes;
    }
    EXPECT_EQ(std::stoi(a.primeira("9999").at(1)), static_cast<int>(a.linhas.size()));
    // Read back by its own version's layout, the file is written again line for
    // line; the reader passes 0900 over, so it and the counts it is in are left aside.
    TZAZiSPEDPisCofins lido;
    // The second component gets the same current date and period as the first, because what is
    // written depends on the period: 0145 and D500 are examples.
    lido.Hoje = c.Hoje;
    // A file of its own beside the original, which the importer still has to read.
    lido.setArquivo((pasta / "relido.txt").string());
    lido.setDT_INI(c.DT_INI());
    lido.setDT_FIN(c.DT_FIN());
    TZAZiSpedPCImportar imp;
    // The importer is given a pointer to the component it fills, so lido has to exist for as long
    // as the import runs.
    imp.ZAZiSpedPisCofins = &lido;
    imp.Arquivo = arquivo.string();
    imp.Importar();
    lido.SaveFileTXT();
    // Without its 0900 the second file also loses the 9900 line for it. That makes 0990 and 9990
    // one lower and 9999 two lower, so these lines would differ even if all the rest agreed.
    auto semContagens = [](const std::vector<std::string>& linhas) {
      std::vector<std::string> r;
      for (const std::string& l : linhas)
        if (l.rfind("|0900|", 0) != 0 && l.rfind("|0990|", 0) != 0 && l.rfind("|9900|", 0) != 0 &&
            l.rfind("|9990|", 0) != 0 && l.rfind("|9999|", 0) != 0)
          r.push_back(l);
      return r;
    };
    const std::vector<std::string> original = semContagens(a.linhas);
    const std::vector<std::string> relido = semContagens(lerLinhas(pasta / "relido.txt"));
    // Equal lengths are required first, because the loop below uses one index for both lists.
    ASSERT_EQ(relido.size(), original.size()) << "version " << v.versao;
    for (std::size_t i = 0; i < relido.size(); ++i)
      EXPECT_EQ(relido[i], original[i]) << "version " << v.versao << ", line " << i + 1;
  }
}

}  // namespace
}  // namespace orvane::sped::contribuicoes::teste
