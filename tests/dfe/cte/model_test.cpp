/*
 * Pins the starting state of the CT-e model and the behaviour of its lists, without writing or
 * reading XML. Code that fills a new TCTe can count on these values: empty lists, zero numbers and
 * "none" or "no" codes. New and Add append an item and return a reference to it, through which
 * nested lists are filled in turn.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "dfe/cte/model/cte.h"

using namespace orvane::dfe;
using namespace orvane::dfe::cte;

TEST(CTeModel, NewDocumentDefaultsAndOwnedGroups) {
  TCTe cte;
  EXPECT_EQ(cte.ide.indGlobalizado, TIndicador::tiNao);
  EXPECT_EQ(cte.ide.tpCTe, TpcteTipoCTe::tcNormal);
  EXPECT_EQ(cte.ide.modelo, 0);
  EXPECT_EQ(cte.infCTe.versao, 0);
  EXPECT_TRUE(cte.procCTe.nProt.empty());
  EXPECT_EQ(cte.infCTeNorm.infCteSub.indAlteraToma, TIndicador::tiNao);
  EXPECT_EQ(cte.infCteSub.indAlteraToma, TIndicador::tiNao);
  EXPECT_EQ(cte.imp.ICMS.SituTrib, TCSTIcms::cstVazio);
  EXPECT_EQ(cte.imp.ICMS.ICMS45.CST, TCSTIcms::cstVazio);
  EXPECT_EQ(cte.imp.IBSCBS.CST, TCSTIBSCBS::cstNenhum);
  EXPECT_EQ(cte.imp.IBSCBS.indDoacao, TIndicadorEx::tieNenhum);
  EXPECT_EQ(cte.autXML.Count(), 0u);
  EXPECT_EQ(cte.infCTeNorm.infDoc.infNFe.Count(), 0u);

  // Money keeps four decimal places exactly.
  cte.imp.ICMS.ICMS00.pICMS = orvane::core::Currency::fromDouble(12.5);
  // 12.5 is stored as 12.5 x 10000 = 125000.
  EXPECT_EQ(cte.imp.ICMS.ICMS00.pICMS.raw(), 125000);
}

TEST(CTeModel, ListsCreateItemsWithEmptyListsAndCheckTheirRange) {
  TCTe cte;
  auto& nfe = cte.infCTeNorm.infDoc.infNFe.New();
  EXPECT_EQ(nfe.infUnidTransp.Count(), 0u);
  EXPECT_EQ(nfe.infUnidCarga.Count(), 0u);
  auto& ut = nfe.infUnidTransp.New();
  EXPECT_EQ(ut.lacUnidTransp.Count(), 0u);
  EXPECT_EQ(ut.infUnidCarga.Count(), 0u);
  auto& emi = cte.infCTeNorm.docAnt.emiDocAnt.Add();
  auto& id = emi.idDocAnt.New();
  id.idDocAntPap.New();
  id.idDocAntEle.New();
  EXPECT_EQ(id.idDocAntPap.Count() + id.idDocAntEle.Count(), 2u);
  EXPECT_THROW(cte.autXML.Items(0), std::out_of_range);
  // The list holds one item, so index 1 is the first one past its end.
  EXPECT_THROW(cte.infCTeNorm.infDoc.infNFe.Items(1), std::out_of_range);
  // A negative index turns into the largest size_t and must be refused like any other index out of
  // range.
  EXPECT_THROW(cte.infCTeNorm.infDoc.infNFe.Items(static_cast<std::size_t>(-1)), std::out_of_range);
  // A delivery that is not stated keeps its groups.
  cte.Compl.Entrega.TipoData = TpcteTipoDataPeriodo::tdNaoInformado;
  EXPECT_EQ(cte.Compl.Entrega.comData.dProg.dayNumber(), 0);
}
