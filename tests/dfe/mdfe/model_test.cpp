// The MDF-e document model: a new document and new list items start empty with the
// layout's defaults, and the owning lists refuse an index outside them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "dfe/mdfe/model/mdfe.h"

namespace orvane::dfe::mdfe {
namespace {

TEST(MDFeModelo, ANewDocumentHoldsEveryGroupEmptyWithTheLayoutsDefaults) {
  TMDFe m;
  // Zero means no layout was chosen; whoever fills the document must set one.
  EXPECT_EQ(m.infMDFe.versao, 0);
  EXPECT_TRUE(m.infMDFe.Id.empty());
  EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiNao);
  EXPECT_EQ(m.Ide.indCarregaPosterior, TIndicador::tiNao);
  EXPECT_EQ(m.Ide.tpTransp, TTransportadorMDFe::ttNenhum);
  EXPECT_EQ(m.Ide.modal, TModalMDFe::moRodoviario);
  EXPECT_EQ(m.Ide.nMDF, 0);
  EXPECT_TRUE(m.Ide.dhEmi.isEmpty());
  // The counts are unsigned, so a sum of 0 shows in one check that these lists are empty.
  EXPECT_EQ(m.Ide.infMunCarrega.Count() + m.Ide.infPercurso.Count() + m.rodo.veicReboque.Count() +
                m.rodo.veicTracao.condutor.Count() + m.rodo.infANTT.infPag.Count() + m.infDoc.infMunDescarga.Count() +
                m.seg.Count() + m.lacres.Count() + m.autXML.Count(),
            0u);
  EXPECT_TRUE(m.emit.xNome.empty());
  EXPECT_EQ(m.procMDFe.cStat, 0);

  TinfPagCollectionItem& pag = m.rodo.infANTT.infPag.New();
  EXPECT_EQ(pag.indAltoDesemp, TIndicador::tiNao);
  EXPECT_EQ(pag.indAntecipaAdiant, TIndicador::tiNao);
  EXPECT_EQ(pag.tpAntecip, TtpAntecip::taNenhum);
  EXPECT_EQ(pag.indPag, TIndPag::ipVista);
  EXPECT_EQ(pag.Comp.Count() + pag.infPrazo.Count(), 0u);
  EXPECT_TRUE(pag.infBanc.PIX.empty());

  TinfCTeCollectionItem& cte = m.infDoc.infMunDescarga.New().infCTe.New();
  // This indicator has a third state for not given, unlike the ones above that start at tiNao.
  EXPECT_EQ(cte.indPrestacaoParcial, TIndicadorEx::tieNenhum);
  EXPECT_EQ(cte.infEntregaParcial.qtdTotal, 0);
  EXPECT_EQ(cte.infEntregaParcial.qtdParcial, 0);
}

TEST(MDFeModelo, ListsAppendReplaceAndRefuseAnIndexOutsideThem) {
  TMDFe m;
  TlacresCollection& l = m.lacres;
  l.New().nLacre = "A";
  TlacresCollectionItem& b = l.Add();
  b.nLacre = "B";
  ASSERT_EQ(l.Count(), 2u);
  // Comparing addresses proves that Add returns the stored item itself, so writing through the
  // reference changes the list.
  EXPECT_EQ(&l.Items(1), &b);
  // With two items, this tries index 2, the first one past the end, and the largest size_t, which
  // is what -1 becomes.
  for (std::size_t fora : {l.Count(), static_cast<std::size_t>(-1)}) {
    try {
      l.Items(fora);
      ADD_FAILURE() << fora;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Argument out of range");
    }
    EXPECT_THROW(l.SetItems(fora, b), std::out_of_range);
  }
  TlacresCollection um;
  um.New().nLacre = "X";
  TlacresCollectionItem novo;
  novo.nLacre = "Y";
  // Replaces in place: the count stays 1 and Y takes the place of X.
  um.SetItems(0, novo);
  EXPECT_EQ(um.Count(), 1u);
  EXPECT_EQ(um.Items(0).nLacre, "Y");

  // Clearing the documents carried releases them with their units and seals.
  TinfCTeCollectionItem& c = m.infDoc.infMunDescarga.New().infCTe.New();
  c.infUnidTransp.New().lacUnidTransp.New().nLacre = "L";
  // References taken into the list, such as c, are no longer valid after this.
  m.infDoc.infMunDescarga.Clear();
  EXPECT_EQ(m.infDoc.infMunDescarga.Count(), 0u);
}

}  // namespace
}  // namespace orvane::dfe::mdfe
