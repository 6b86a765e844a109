/*
 * Sets up an empty NFCom with its protocol envelope and compares two documents group by group.
 */
#include "dfe/nfcom/model/nfcom.h"

namespace orvane::dfe::nfcom {

TNFCom::TNFCom() : procNFCom("1.00", std::string("xmlns=\"") + kNFComNamespace + "\"", "nfcomProc", "NFCom") {
  Ide.nSiteAutoriz = TSiteAutorizador::sa0;
}

bool mesmoProtocolo(const TProcDFe& a, const TProcDFe& b) {
  return a.tpAmb == b.tpAmb && a.verAplic == b.verAplic && a.chDFe == b.chDFe && a.dhRecbto == b.dhRecbto &&
         a.nProt == b.nProt && a.digVal == b.digVal && a.cStat == b.cStat && a.xMotivo == b.xMotivo &&
         a.cMsg == b.cMsg && a.xMsg == b.xMsg;
}

// Written out because the protocol goes through mesmoProtocolo: two documents whose XML_DFe or
// XML_prot texts differ can still be equal. A group added to TNFCom takes part only once it is
// added here by hand.
bool TNFCom::operator==(const TNFCom& o) const {
  return infNFCom == o.infNFCom && Ide == o.Ide && Emit == o.Emit && Dest == o.Dest && assinante == o.assinante &&
         gSub == o.gSub && gCofat == o.gCofat && Det == o.Det && Total == o.Total && gFidelidade == o.gFidelidade &&
         gFat == o.gFat && gFatCentral == o.gFatCentral && autXML == o.autXML && infAdic == o.infAdic &&
         infRespTec == o.infRespTec && infNFComSupl == o.infNFComSupl && Signature == o.Signature &&
         mesmoProtocolo(procNFCom, o.procNFCom) && pgtoVinc == o.pgtoVinc;
}

}  // namespace orvane::dfe::nfcom
