#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "tests/dfe/nfcom/nfcom_fixture.h"

namespace orvane::testnfcom {

// A new document: every indicator at its first value ("yes"), the site digit 0, the
// item's paper-invoice indicator "no"; lists empty, reading past the end is refused.
TEST(NFComModel, DefaultsAndLists) {
  TNFCom n;
  EXPECT_EQ(n.Ide.nSiteAutoriz, TSiteAutorizador::sa0);
  EXPECT_EQ(n.Ide.indPrePago, TIndicador::tiSim);
  EXPECT_EQ(n.Dest.indIEDest, TindIEDest::inContribuinte);
  EXPECT_EQ(n.Det.New().Imposto.indSemCST, TIndicador::tiSim);
  EXPECT_EQ(n.Det.Items(0).indNFComAntPapelFatCentral, TIndicador::tiNao);
  EXPECT_EQ(n.Det.Items(0).Imposto.IBSCBS.indDoacao, TIndicadorEx::tieNenhum);
  EXPECT_THROW(n.Det.Items(1), std::out_of_range);
  EXPECT_THROW(n.autXML.Items(0), std::out_of_range);
  TpgtoCollectionItem* novo = &n.pgtoVinc.pgto.Add();
  EXPECT_EQ(novo, &n.pgtoVinc.pgto.Items(0));
}

// Assign copies every group deeply: changing or freeing the source afterwards leaves the
// copy as it was, items, IBS/CBS groups and the government purchase included.
TEST(NFComModel, AssignIsDeep) {
  auto fonte = std::make_unique<TNFCom>();
  fillPgtoVinc(*fonte);
  fonte->Signature.DigestValue = "abc=";
  fonte->procNFCom.nProt = "3352500000012345";
  TNFCom copia;
  copia.Assign(*fonte);
  EXPECT_TRUE(copia == *fonte);

  fonte->Det.Items(0).Imposto.IBSCBS.gIBSCBS.gCBS.vCBS = 99;
  fonte->Ide.gCompraGov.refDFe.Items(0).refDFeAnt = "x";
  fonte->pgtoVinc.pgto.Clear();
  fonte->Det.New();
  EXPECT_FALSE(copia == *fonte);
  fonte.reset();

  EXPECT_EQ(copia.Det.Count(), 2u);
  EXPECT_EQ(copia.Det.Items(0).Imposto.IBSCBS.gIBSCBS.gCBS.vCBS, 2.7);
  EXPECT_EQ(copia.Ide.gCompraGov.refDFe.Items(0).refDFeAnt, chaveValida(300));
  EXPECT_EQ(copia.pgtoVinc.pgto.Count(), 1u);
  EXPECT_EQ(copia.Signature.DigestValue, "abc=");
  EXPECT_EQ(copia.procNFCom.nProt, "3352500000012345");
}

}  // namespace orvane::testnfcom
