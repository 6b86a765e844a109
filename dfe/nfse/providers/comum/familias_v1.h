#pragma once
// The ABRASF 1.00 families on SOAP the program builds, each from its folder.
#include <memory>

#include "dfe/nfse/providers/comum/familia_soap.h"

namespace orvane::dfe::nfse {

std::shared_ptr<TZAZiNFSeXProvider> criarProviderBHISS(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderCIGA(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProvidergeNFe(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderGovBr(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderHorus(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSCuritiba(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSRecife(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSRio(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFISSLex(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderGinfes(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSSalvador(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSIntel(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSNatal(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSSJP(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderLexsom(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderThema(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderKalana(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderMetropolisWeb(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSFortaleza(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderNFSeBrasil(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderNFEletronica(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderPublica(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSpeedGov(TZAZiNFSeX& c);
// DBSeller 1.00 and Contass (dbseller/abrasf1.cpp): one layout under two names.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderDBSeller(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderContass(TZAZiNFSeX& c);
// Tinus of versions 1.00/1.01 and 1.02 (tinus/abrasf1.cpp).
std::shared_ptr<TZAZiNFSeXProvider> criarProviderTinus(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderTinus102(TZAZiNFSeX& c);

// Each family's operations table (what its transport sends and the service expects).
const TFamiliaSoap& FamiliaBHISS();
const TFamiliaSoap& FamiliaCIGA();
const TFamiliaSoap& FamiliageNFe();
const TFamiliaSoap& FamiliaGovBr();
const TFamiliaSoap& FamiliaHorus();
const TFamiliaSoap& FamiliaISSCuritiba();
// ISSRecife and ISSRio share their operations; each has its own service namespace.
const TFamiliaSoap& FamiliaISSRecife();
const TFamiliaSoap& FamiliaISSRio();
const TFamiliaSoap& FamiliaFISSLex();
const TFamiliaSoap& FamiliaGinfes();
const TFamiliaSoap& FamiliaISSSalvador();
const TFamiliaSoap& FamiliaISSIntel();
const TFamiliaSoap& FamiliaISSNatal();
const TFamiliaSoap& FamiliaISSSJP();
const TFamiliaSoap& FamiliaLexsom();
const TFamiliaSoap& FamiliaThema();
const TFamiliaSoap& FamiliaKalana();
const TFamiliaSoap& FamiliaMetropolisWeb();
const TFamiliaSoap& FamiliaISSFortaleza();
const TFamiliaSoap& FamiliaNFSeBrasil();
const TFamiliaSoap& FamiliaNFEletronica();
const TFamiliaSoap& FamiliaPublica();
const TFamiliaSoap& FamiliaSpeedGov();
const TFamiliaSoap& FamiliaDBSeller();
const TFamiliaSoap& FamiliaContass();
const TFamiliaSoap& FamiliaTinus();
const TFamiliaSoap& FamiliaTinus102();
// Abaco 1.00 and 1.01 (abaco/abrasf1.cpp): one table, the 1.01 messages without namespace.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderAbaco(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderAbaco101(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaAbaco();
// WebISS 1.00 (webiss/abrasf1.cpp).
std::shared_ptr<TZAZiNFSeXProvider> criarProviderWebISS(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaWebISS100();
// ISSNet 1.00 (issnet/abrasf1.cpp).
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSNet(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaISSNet();
// Betha 1.00 (betha/abrasf1.cpp): the ns3 form's table (the default-namespace form has its own).
std::shared_ptr<TZAZiNFSeXProvider> criarProviderBetha(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaBetha100();
// Pronim 1.00 (pronim/abrasf1.cpp).
std::shared_ptr<TZAZiNFSeXProvider> criarProviderPronim(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaPronim100();
// SilTecnologia 1.00 (siltecnologia/abrasf1.cpp).
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSilTecnologia(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSilTecnologia100();
// SimplISS 1.00 (simpliss/provider.cpp): the message in "sis", then the user block.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSimplISS(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSimplISS();
// Tiplan 1.00 (tiplan/provider.cpp).
std::shared_ptr<TZAZiNFSeXProvider> criarProviderTiplan(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaTiplan();
// DSF 1.00 (dsf/abrasf1.cpp).
std::shared_ptr<TZAZiNFSeXProvider> criarProviderDSF(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaDSF();

}  // namespace orvane::dfe::nfse
