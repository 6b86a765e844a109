// Manifests made from a CT-e or an NF-e, the copy and the XML export against
// a database copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/errors.h"
#include "tests/support/testkit.h"
#include "tests/transport/mdfe/mdfe_fixture.h"
#include "transport/mdfe/controller/controller_mdfe.h"
#include "transport/mdfe/model/mdfe_gerar.h"

namespace orvane::transporttest {
namespace {

using core::Currency;
using transport::TControllerMDFE;
using transport::TMDFE;

// Builds the source rows a generator reads, with plain SQL in company 1. Each helper writes one
// kind of row, so a test shapes its case by what it leaves out: without a call to transportador
// the CT-e has no carrier, vehicle or trailers.
class MdfeGerarTest : public MdfeTest {
 protected:
  // An authorised CT-e 10 from Sao Paulo (SP) to Belo Horizonte (MG) worth 1500.
  void cteAutorizado(std::int32_t cd = 10) {
    // The number is the code times 100, so CT-e 10 gets number 1000 and a test can tell when one
    // is stored in place of the other.
    exec("insert into cte (cdempresa, cdcte, nucte, nustdocumento, cdufinicio, cduftermino, cdmunicipioinicio, "
         "cdmunicipiotermino, vlmercadoria, cdproduto, cdremetente, cddestinatario, nuchavenfe) values (1, :c, :n, "
         "'00', 35, 31, 3550308, 3106200, 1500, 4, 501, 502, '35240112345678000195570010000012341000012345')",
         {{"c", cd}, {"n", cd * 100}});
  }
  void veiculo(std::int32_t cd, const char* placa) {
    exec("insert into veiculo (cdempresa, cdveiculo, nuplaca) values (1, :c, :p)", {{"c", cd}, {"p", placa}});
  }
  // The carrier is fixed at 77; the failing row test plants its colliding row with that same code.
  // A vehicle argument of 0 stands for none.
  void transportador(std::int32_t cdcte, std::int32_t tracao, std::int32_t r1, std::int32_t r2) {
    exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdveiculo, cdveiculocarreta, "
         "cdveiculocarreta2) values (1, :c, 77, :t, :a, :b)",
         {{"c", cdcte}, {"t", tracao}, {"a", r1}, {"b", r2}});
  }
  // The row takes the CT-e's code as its own, so this fits one quantity per CT-e; a second call
  // for the same CT-e would repeat the code.
  void quantidade(std::int32_t cdcte, std::int32_t unidade, double qt) {
    exec("insert into cteqtdcarga (cdempresa, cdcteqtdcarga, cdcte, cdunidade, qtitem) values (1, :k, :c, :u, :q)",
         {{"k", cdcte}, {"c", cdcte}, {"u", unidade}, {"q", qt}});
  }
  int unidadesTON() { return static_cast<int>(num("select count(*) from unidade where cdempresa=1 and nmunidade='TON'")); }
};

TEST_F(MdfeGerarTest, FromACteCarriesItsVehiclesDriverInsuranceAndPlaces) {
  cteAutorizado();
  veiculo(1, "ABC1D23");
  veiculo(2, "REB0001");
  veiculo(3, "REB0002");
  transportador(10, 1, 2, 3);
  quantidade(10, 2, 1234.5);
  exec("insert into cteinformacaoseguro (cdempresa, cdcteinformacaoseguro, cdcte, cdtpcteresponsavelseguro, "
       "cdfornecedor, nuapolice, nuaverbacao) values (1, 1, 10, '4', 900, 'AP-1', 'AV-77')");

  // The manifest is read back by its code, so the checks below see what was stored and not what
  // the generator held in memory.
  const std::int32_t cd = transport::TModelMDFEGerar::Gera(10);
  ASSERT_GT(cd, 0);
  TMDFE m;
  ASSERT_TRUE(m.LerDados(cd));
  EXPECT_EQ(m.cdstmdfe, 1);
  EXPECT_EQ(m.numdfe, 101);
  EXPECT_EQ(m.cdserie, 7);
  EXPECT_EQ(m.cdmdfetpemitente, 1);
  EXPECT_EQ(m.cduf, 35);
  EXPECT_EQ(m.cdufinicio, 35);
  EXPECT_EQ(m.cduffim, 31);
  EXPECT_EQ(m.cdveiculo, 1);
  EXPECT_EQ(m.nuplaca, "ABC1D23");
  EXPECT_EQ(m.cdunidade, 2);
  EXPECT_DOUBLE_EQ(m.qtcarga, 1234.5);
  EXPECT_EQ(m.cdfornecedor, 900);
  EXPECT_EQ(m.napol, "AP-1");
  ASSERT_EQ(m.mdfeaverbacao.Count(), 1);
  EXPECT_EQ(m.mdfeaverbacao[0].naver, "AV-77");
  // Three vehicles went in, but the tractor sits in the manifest's own cdveiculo and only the two
  // trailers become rows here.
  EXPECT_EQ(m.mdfeveiculo.Count(), 2);
  ASSERT_EQ(m.mdfetransportadora.Count(), 1);
  EXPECT_EQ(m.mdfetransportadora[0].cdtransportadora, 77);
  ASSERT_EQ(m.mdfecarregamento.Count(), 1);
  // Loading takes the CT-e's starting town and unloading, below, its final one; swapping them
  // would still give one row each, so the codes are checked too.
  EXPECT_EQ(m.mdfecarregamento[0].cdmunicipio, 3550308);
  ASSERT_EQ(m.mdfedescarregamento.Count(), 1);
  const auto& d = m.mdfedescarregamento[0];
  EXPECT_EQ(d.cdmunicipio, 3106200);
  ASSERT_EQ(d.mdfecte.Count(), 1);
  EXPECT_EQ(d.mdfecte[0].cdcte, 10);
  EXPECT_EQ(d.mdfecte[0].nucte, 1000);
  EXPECT_EQ(d.mdfecte[0].numdfe, 101);
  EXPECT_EQ(d.mdfecte[0].vlcarga, Currency::fromUnits(1500));

  // Carried once: the second call makes nothing.
  EXPECT_EQ(transport::TModelMDFEGerar::Gera(10), -1);
  EXPECT_EQ(linhas("mdfe"), 1);
}

TEST_F(MdfeGerarTest, WithoutCarrierRowsNoVehicleAndTonnesBecomeTON) {
  // Takes TON away and leaves a unit named TN, so the generator has to add TON itself.
  exec("delete from unidade where cdempresa=1 and nmunidade='TON'");
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 900, 'TN')");
  ASSERT_EQ(unidadesTON(), 0);
  // Two rounds on purpose: the first has to create TON, the second has to find it again. A
  // generator that added the unit each time would pass inside the loop and fail on the final count
  // of 1.
  for (std::int32_t cd : {10, 11}) {
    cteAutorizado(cd);
    quantidade(cd, 900, 2);
    const std::int32_t m = transport::TModelMDFEGerar::Gera(cd);
    TMDFE lido;
    ASSERT_TRUE(lido.LerDados(m));
    EXPECT_EQ(lido.cdveiculo, 0);
    EXPECT_TRUE(lido.mdfeveiculo.empty());
    EXPECT_TRUE(lido.mdfetransportadora.empty());
    // The new unit's code is not known beforehand, so it is looked up by the code the manifest
    // stored and compared by name.
    EXPECT_EQ(texto("select nmunidade from unidade where cdempresa=1 and cdunidade=" + std::to_string(lido.cdunidade)),
              "TON");
  }
  EXPECT_EQ(unidadesTON(), 1);
}

// Without an MDF-e type nothing is written, and the refusal names the table
// whose form makes one; with a type, its own code and series are the manifest's.
TEST_F(MdfeGerarTest, WithoutATypeNothingIsWrittenAndTheTypeIsOffered) {
  cteAutorizado();
  // Type 3 copies its series from type 1, so this has to run before type 1 is deleted; the other
  // way round the select finds no row and no type is left at all.
  exec("insert into tpmdfe (cdempresa, cdtpmdfe, cdserie, nmtpmdfe) select 1, 3, cdserie, 'OUTRO' from tpmdfe where "
       "cdempresa=1 and cdtpmdfe=1");
  exec("delete from tpmdfe where cdempresa=1 and cdtpmdfe=1");
  const std::int32_t cd = transport::TModelMDFEGerar::Gera(10);
  ASSERT_GT(cd, 0);
  EXPECT_EQ(num("select cdtpmdfe from mdfe where cdempresa=1 and cdmdfe=" + std::to_string(cd)), 3);
  EXPECT_GT(num("select cdserie from mdfe where cdempresa=1 and cdmdfe=" + std::to_string(cd)), 0);

  // A new CT-e is needed because 10 is already on a manifest, and that alone would keep a second
  // one from being made.
  cteAutorizado(11);
  exec("delete from tpmdfe where cdempresa=1");
  const auto antes = num("select count(*) from mdfe where cdempresa=1");
  try {
    transport::TModelMDFEGerar::Gera(11);
    // Reached only when no exception came; it records the failure and still lets the count below
    // be checked.
    ADD_FAILURE() << "no type, no manifest";
  } catch (const core::MissingSetting& e) {
    EXPECT_EQ(e.cadastro(), "tpmdfe");
  }
  EXPECT_EQ(num("select count(*) from mdfe where cdempresa=1"), antes);
}

TEST_F(MdfeGerarTest, AFailingRowLeavesNoHalfManifest) {
  cteAutorizado();
  veiculo(1, "ABC1D23");
  transportador(10, 1, 0, 0);
  // The driver row the generator writes late in its list already exists.
  exec("insert into mdfetransportadora (cdempresa, cdmdfe, cdtransportadora) values (1, "
       "(select coalesce(max(cdmdfe), 0) from mdfe) + 1, 77)");
  // With mdfe empty, the planted row has manifest code 0 + 1 = 1, the one the generator is about
  // to use, so its own row for carrier 77 collides. The other tables must then be empty, which
  // shows that rows written before the failure were undone. mdfetransportadora is not counted,
  // since the planted row is in it.
  EXPECT_ANY_THROW(transport::TModelMDFEGerar::Gera(10));
  EXPECT_EQ(linhas("mdfe"), 0);
  EXPECT_EQ(linhas("mdfecarregamento"), 0);
  EXPECT_EQ(linhas("mdfedescarregamento"), 0);
  EXPECT_EQ(linhas("mdfecte"), 0);
}

TEST_F(MdfeGerarTest, FromAnInvoiceOnceByItsKey) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdmunicipio) values (1, 501, 'DEST', "
       "'J', 33, 3304557)");
  // The gross weight of 42 is what the manifest must carry as its quantity, in KG.
  exec("insert into saida (cdempresa, cdsaida, cdcliente, nusaida, vltotal, psbruto) values (1, 5, 501, 321, 800, 42)");
  const std::string chave = "35240112345678000195550010000003211000003210";
  const std::int32_t cd = transport::TModelMDFEGerarNFE::Gera(5, chave);
  TMDFE m;
  ASSERT_TRUE(m.LerDados(cd));
  EXPECT_EQ(m.cdmdfetpemitente, 2);
  EXPECT_EQ(m.cdufinicio, 35);
  EXPECT_EQ(m.cduffim, 33);
  EXPECT_EQ(m.qtnfe, 1);
  EXPECT_EQ(m.cdunidade, 2);  // KG
  EXPECT_DOUBLE_EQ(m.qtcarga, 42);
  ASSERT_EQ(m.mdfedescarregamento.Count(), 1);
  ASSERT_EQ(m.mdfedescarregamento[0].mdfenfe.Count(), 1);
  EXPECT_EQ(m.mdfedescarregamento[0].mdfenfe[0].nusaida, 321);
  EXPECT_EQ(m.mdfedescarregamento[0].cdmunicipio, 3304557);
  try {
    // A repeated invoice is refused with an exception, whereas a repeated CT-e gives -1, so
    // callers have to handle the two generators differently.
    transport::TModelMDFEGerarNFE::Gera(5, chave);
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Já existe mdfe para esta nota fiscal.");
  }
}

TEST_F(MdfeTest, CopyKeepsTheCteGivesNewNfeCodesAndDropsTheIssuing) {
  TMDFE m;
  manifesto(m, 1, 100, 3);
  // Fills the issuing and cancellation fields first; otherwise finding them empty in the copy
  // would prove nothing.
  exec("update mdfe set dsxml='<x/>', nuchavenfe='K', dscancelamento='J', dsxmlcancel='<c/>', nuseqevento=2, "
       "nulote=9, cmdf=12345678 where cdmdfe=1");
  auto& a = municipio(m, 3550308);
  cte(a, 1, 40, 1, 10);
  cte(a, 2, 41, 1, 10);
  nfe(a, 1, 5, 10);
  auto& b = municipio(m, 3304557);
  cte(b, 3, 42, 1, 10);
  auto* l = m.mdfelacre.New();
  l->cdmdfelacre = 1;
  l->cdmdfe = 1;
  l->nulacre = "L1";
  l->Insert();

  const std::int32_t cd = TControllerMDFE::Copiar(1);
  ASSERT_GT(cd, 1);
  EXPECT_EQ(TControllerMDFE::Copiar(99), 0);
  TMDFE c;
  ASSERT_TRUE(c.LerDados(cd));
  EXPECT_EQ(c.cdstmdfe, 1);
  // The source has number 100, so the copy took a new number and did not keep the old one.
  EXPECT_EQ(c.numdfe, 101);
  EXPECT_TRUE(c.dsxml.empty() && c.nuchavenfe.empty() && c.dscancelamento.empty() && c.dsxmlcancel.empty());
  EXPECT_EQ(c.nuseqevento, 0);
  EXPECT_EQ(c.nulote, 0);
  EXPECT_EQ(c.cmdf, 0);
  ASSERT_EQ(c.mdfedescarregamento.Count(), 2);
  EXPECT_EQ(c.mdfedescarregamento.qtcte(), 0);  // counts stay as stored
  int ctes = 0;
  for (const auto& d : c.mdfedescarregamento) {
    for (const auto& x : d->mdfecte) {
      EXPECT_TRUE(x->cdcte == 40 || x->cdcte == 41 || x->cdcte == 42);
      ++ctes;
    }
    for (const auto& x : d->mdfenfe) EXPECT_NE(x->cdmdfenfe, 1);
  }
  EXPECT_EQ(ctes, 3);
  // One row for the source and one for the copy: the NF-e was duplicated under a new code, not
  // moved.
  EXPECT_EQ(linhas("mdfenfe"), 2);
  ASSERT_EQ(c.mdfelacre.Count(), 1);
  EXPECT_EQ(c.mdfelacre[0].nulacre, "L1");
  EXPECT_NE(c.mdfelacre[0].cdmdfelacre, 1);
}

TEST_F(MdfeTest, ExportSplitsTheCodesAndWritesTheCancellationOfACancelledManifest) {
  std::vector<std::string> codigos;
  for (int i = 1; i <= 3001; ++i) codigos.push_back(std::to_string(i));
  // Of 3002 entries this one is not a plain number and must be dropped: 1500 + 1500 + 1 makes
  // 3001. Were it kept, the last batch would hold 2.
  codigos.push_back("1 or 1=1");
  const auto lotes = TControllerMDFE::Lotes(codigos);
  ASSERT_EQ(lotes.size(), 3u);
  EXPECT_EQ(lotes[0].size(), 1500u);
  EXPECT_EQ(lotes[1].size(), 1500u);
  EXPECT_EQ(lotes[2].size(), 1u);

  TMDFE a, b;
  manifesto(a, 1, 100, 3);
  manifesto(b, 2, 101, 2);
  const std::string chave = "35240311222333000181580010000001001000001001";
  ASSERT_EQ(chave.size(), 44u);
  // Both documents are present, so the export has to choose; the file must hold the cancellation.
  exec("update mdfe set dsxml='<mdfeProc/>', dsxmlcancel='<procEventoMDFe/>', nuchavenfe='" + chave + "' where cdmdfe=1");
  // A damaged stored key does not name the file: "../" never leaves the folder.
  exec("update mdfe set dsxml='<mdfeProc>2</mdfeProc>', dtemissao='2024-03-05', nuchavenfe='../fora' where cdmdfe=2");
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto pasta = testkit::testDir() / ("mdfe-export-" + std::to_string(::getpid()));
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  // Counted beforehand so that only the window opened by the export is judged.
  const std::size_t antes = s.person.progresses().size();
  ASSERT_TRUE(TControllerMDFE::ExportarXML(pasta, {"1", "2"}));
  // The person sees the rows being read, and the window closes when the files are written.
  const auto vistas = s.person.progresses();
  ASSERT_EQ(vistas.size(), antes + 1);
  EXPECT_EQ(vistas.back().title, "Lendo registros. Aguarde...");
  EXPECT_EQ(vistas.back().updates, 2);
  EXPECT_TRUE(vistas.back().closed);
  // Reads in binary so the bytes are compared unchanged. A missing file gives an empty string,
  // which fails the comparisons below.
  auto ler = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(ler(pasta / (chave + ".xml")), "<procEventoMDFe/>");
  // Joined to the folder as it stands, the stored key would land one level up, so that is where a
  // stray file is looked for.
  EXPECT_FALSE(std::filesystem::exists(pasta.parent_path() / "fora.xml"));
  // The fallback name is built from the number and the issue date, day first: 2024-03-05 becomes
  // 05-03-2024.
  EXPECT_EQ(ler(pasta / "MDFE 101 - Emissao 05-03-2024.xml"), "<mdfeProc>2</mdfeProc>");
  std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace orvane::transporttest
