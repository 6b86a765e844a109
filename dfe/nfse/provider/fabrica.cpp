/*
 * Picks and builds the provider object that serves a component's configured provider, version and
 * own-API flag. ClasseDoProvedor turns those three settings into a class name by reading a rule
 * string from a fixed table, and GetProvider looks that name up in a registry of creators, runs
 * the creator and configures the result. The registry starts with the built-in creators, can be
 * extended or overridden through Registrar, and is shared by the whole process behind one mutex.
 * Provedores and Versoes walk the same table and check it against the registry to report what can
 * be built. The class name is the only link between table and registry, so both spellings must
 * agree letter for letter.
 */
#include "dfe/nfse/provider/fabrica.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string_view>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/abase/provider.h"
#include "dfe/nfse/providers/actcon/provider.h"
#include "dfe/nfse/providers/adm/provider.h"
#include "dfe/nfse/providers/adpm/provider.h"
#include "dfe/nfse/providers/aeg/provider.h"
#include "dfe/nfse/providers/asten/provider.h"
#include "dfe/nfse/providers/bwsistemas/provider.h"
#include "dfe/nfse/providers/centi/provider.h"
#include "dfe/nfse/providers/citta/provider.h"
#include "dfe/nfse/providers/dbseller/apipropria.h"
#include "dfe/nfse/providers/dbseller/provider.h"
#include "dfe/nfse/providers/comum/familias_v1.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "dfe/nfse/providers/ipm/provider.h"
#include "dfe/nfse/providers/agili/provider.h"
#include "dfe/nfse/providers/giap/provider.h"
#include "dfe/nfse/providers/equiplano/provider.h"
#include "dfe/nfse/providers/assessorpublico/provider.h"
#include "dfe/nfse/providers/governa/provider.h"
#include "dfe/nfse/providers/conam/provider.h"
#include "dfe/nfse/providers/cta/provider.h"
#include "dfe/nfse/providers/ipm/provider204.h"
#include "dfe/nfse/providers/isssaopaulo/provider.h"
#include "dfe/nfse/providers/issdsf/provider.h"
#include "dfe/nfse/providers/issdsf/abrasf203.h"
#include "dfe/nfse/providers/sigiss/provider.h"
#include "dfe/nfse/providers/sigissweb/provider.h"
#include "dfe/nfse/providers/isscambe/provider.h"
#include "dfe/nfse/providers/issmap/provider.h"
#include "dfe/nfse/providers/simple/provider.h"
#include "dfe/nfse/providers/prescon/provider.h"
#include "dfe/nfse/providers/softplan/provider.h"
#include "dfe/nfse/providers/issbarueri/provider.h"
#include "dfe/nfse/providers/siappa/provider.h"
#include "dfe/nfse/providers/isslencois/provider.h"
#include "dfe/nfse/providers/aspec/provider.h"
#include "dfe/nfse/providers/bauhaus/provider.h"
#include "dfe/nfse/providers/xtrtecnologia/provider.h"
#include "dfe/nfse/providers/eiss/provider.h"
#include "dfe/nfse/providers/padraonacional/provider.h"
#include "dfe/nfse/providers/speedgov/apipropria.h"
#include "dfe/nfse/providers/pronim/apipropria.h"
#include "dfe/nfse/providers/issnet/apipropria.h"
#include "dfe/nfse/providers/simpliss/apipropria.h"
#include "dfe/nfse/providers/infisc/apipropria.h"
#include "dfe/nfse/providers/infisc/provider.h"
#include "dfe/nfse/providers/smarapd/provider.h"
#include "dfe/nfse/providers/el/apipropria.h"
#include "dfe/nfse/providers/el/provider.h"
#include "dfe/nfse/providers/tiplan/apipropria.h"
#include "dfe/nfse/providers/betha/apipropria.h"
#include "dfe/nfse/providers/siltecnologia/apipropria.h"
#include "dfe/nfse/providers/rlz/apipropria.h"
#include "dfe/nfse/providers/rlz/provider.h"
#include "dfe/nfse/providers/coplan/apipropria.h"
#include "dfe/nfse/providers/fiorilli/apipropria.h"
#include "dfe/nfse/providers/issdigital/apipropria.h"
#include "dfe/nfse/providers/digifred/apipropria.h"
#include "dfe/nfse/providers/modernizacaopublica/apipropria.h"
#include "dfe/nfse/providers/tinus/provider.h"
#include "dfe/nfse/providers/webfisco/provider.h"
#include "dfe/nfse/providers/primax/provider.h"
#include "dfe/nfse/providers/sam/provider.h"
#include "dfe/nfse/providers/ctaconsult/provider.h"
#include "dfe/nfse/providers/egoverneiss/provider.h"
#include "dfe/nfse/providers/geisweb/provider.h"

namespace orvane::dfe::nfse {

namespace {

// One entry a provider: "chave:sufixo" items separated by ";". A key is "*" (every
// version), a version ("100" is 1.00), "API" (with APIPropria, every version) or "API"
// followed by a version. The class is "TZAZiNFSeProvider" followed by the suffix.
struct Entrada {
  TnfseProvedor provedor;
  // Points to a string literal, which lives as long as the program, so the parsers can keep
  // string_view slices of it without copying. Each item needs its ":", because the key ends there
  // and the suffix starts right after it.
  const char* regras;
};

using P = TnfseProvedor;
// Adding a provider or version takes two matching edits: a rule here and a creator in registro()
// under "TZAZiNFSeProvider" plus the same suffix. A rule without a creator makes GetProvider
// return empty and is passed over by Provedores. Keep one row for a provider: ClasseDoProvedor
// would use just the last of two rows, while regrasDe would join them. Row order is also the order
// in which Provedores lists its results.
const Entrada kTabela[] = {
    {P::proPadraoNacional, "*:PadraoNacional"},
    {P::proAbaco, "100:Abaco;101:Abaco101;204:Abaco204"},
    {P::proABase, "API:ABaseAPIPropria;*:ABase201"},
    {P::proActcon, "201:Actcon201;202:Actcon202"},
    {P::proAdm, "*:Adm201"},
    {P::proADPM, "*:ADPM203"},
    {P::proAEG, "*:AEG202"},
    {P::proAgili, "*:Agili"},
    {P::proAspec, "*:Aspec"},
    {P::proAssessorPublico, "*:AssessorPublico"},
    {P::proAsten, "*:Asten202"},
    {P::proBauhaus, "*:Bauhaus"},
    {P::proBetha, "API:BethaAPIPropria;100:Betha;202:Betha202"},
    {P::proBHISS, "*:BHISS"},
    {P::proBWSistemas, "*:BWSistemas200"},
    {P::proCenti, "*:Centi202"},
    {P::proCIGA, "*:CIGA"},
    {P::proCitta, "API:CittaAPIPropria;*:Citta203"},
    {P::proConam, "*:Conam"},
    {P::proContass, "*:Contass"},
    {P::proCoplan, "API:CoplanAPIPropria;*:Coplan201"},
    {P::proCTA, "*:CTA200"},
    {P::proCTAConsult, "*:CTAConsult"},
    {P::proDataSmart, "*:DataSmart202"},
    {P::proDBSeller, "API:DBSellerAPIPropria;100:DBSeller;204:DBSeller204"},
    {P::proDeISS, "*:DeISS203"},
    {P::proDesenvolve, "*:Desenvolve203"},
    {P::proDigifred, "API:DigifredAPIPropria;*:Digifred200"},
    {P::proDSF, "100:DSF;200:DSF200;203:DSF203"},
    {P::proeGoverneISS, "*:eGoverneISS"},
    {P::proeISS, "*:eISS"},
    {P::proEL, "API:ELAPIPropria;100:EL;204:EL204"},
    {P::proElmar, "*:Elmar202"},
    {P::proEloTech, "*:EloTech203"},
    {P::proEquiplano, "*:Equiplano"},
    {P::proeReceita, "*:eReceita202"},
    {P::proEtherium, "203:Etherium203;204:Etherium204"},
    {P::proFacundo, "100:Facundo;101:Facundo101"},
    {P::proFGMaiss, "100:FGMaiss;101:FGMaiss101"},
    {P::profintelISS, "200:fintelISS200;202:fintelISS202;204:fintelISS204"},
    {P::proFiorilli, "API100:FiorilliAPIPropria;API101:FiorilliAPIPropria101;*:Fiorilli200"},
    {P::proFisco, "*:Fisco203"},
    {P::proFISSLex, "*:FISSLex"},
    {P::proFuturize, "*:Futurize202"},
    {P::proGeisWeb, "*:GeisWeb"},
    {P::progeNFe, "*:geNFe"},
    {P::proGestaoISS, "*:GestaoISS202"},
    {P::proGiap, "100:Giap;101:Giap101"},
    {P::proGinfes, "*:Ginfes"},
    {P::proGiss, "*:Giss204"},
    {P::proGovBR, "*:GovBr"},
    {P::proGovDigital, "200:GovDigital200;201:GovDigital201"},
    {P::proGoverna, "*:Governa"},
    {P::proHM2, "*:HM2203"},
    {P::proHorus, "*:Horus"},
    {P::proiiBrasil, "*:iiBrasil204"},
    {P::proInfisc, "API:InfiscAPIPropria;100:Infisc;101:Infisc101;201:Infisc201;203:Infisc203"},
    {P::proIntertec, "*:Intertec"},
    {P::proIPM, "100:IPM;101:IPM101;204:IPM204"},
    {P::proIsaneto, "*:Isaneto203"},
    {P::proISSBarueri, "*:ISSBarueri"},
    {P::proISSCamacari, "*:ISSCamacari201"},
    {P::proISSCambe, "*:ISSCambe"},
    {P::proISSCampinas, "100:ISSCampinas;203:ISSCampinas203"},
    {P::proISSCuritiba, "*:ISSCuritiba"},
    {P::proISSDigital, "API:ISSDigitalAPIPropria;*:ISSDigital200"},
    {P::proISSDSF, "100:ISSDSF;203:ISSDSF203"},
    {P::proISSe, "*:ISSe201"},
    {P::proISSFortaleza, "*:ISSFortaleza"},
    {P::proISSGoiania, "*:ISSGoiania200"},
    {P::proISSIntel, "*:ISSIntel"},
    {P::proISSJoinville, "*:ISSJoinville204"},
    {P::proISSLegal, "*:ISSLegal203"},
    {P::proISSLencois, "*:ISSLencois"},
    {P::proISSMap, "*:ISSMap"},
    {P::proISSNatal, "*:ISSNatal"},
    {P::proISSNet, "API:ISSNetAPIPropria;100:ISSNet;204:ISSNet204"},
    {P::proISSPortoVelho, "*:ISSPortoVelho200"},
    {P::proISSRecife, "*:ISSRecife"},
    {P::proISSRio, "*:ISSRio"},
    {P::proISSSalvador, "*:ISSSalvador"},
    {P::proISSSaoPaulo, "*:ISSSaoPaulo"},
    {P::proISSSJP, "*:ISSSJP"},
    {P::proISSVitoria, "*:ISSVitoria200"},
    {P::proKalana, "*:Kalana"},
    {P::proLexsom, "*:Lexsom"},
    {P::proLibre, "*:Libre204"},
    {P::proLink3, "*:Link3200"},
    {P::proMegaSoft, "*:MegaSoft200"},
    {P::proMetropolisWeb, "*:MetropolisWeb"},
    {P::proMitra, "*:Mitra200"},
    {P::proModernizacaoPublica, "API:ModernizacaoPublicaAPIPropria;*:ModernizacaoPublica202"},
    {P::proNEAInformatica, "*:NEAInformatica200"},
    {P::proNFEletronica, "*:NFEletronica"},
    {P::proNFSeBrasil, "*:NFSeBrasil"},
    {P::proNotaInteligente, "*:NotaInteligente200"},
    {P::proPrescon, "*:Prescon"},
    {P::proPriMax, "100:PriMax;101:PriMax101"},
    {P::proProdata, "*:Prodata201"},
    {P::proPRODAUB, "*:PRODAUB204"},
    {P::proPronim, "API:PronimAPIPropria;100:Pronim;202:Pronim202;203:Pronim203"},
    {P::proPublica, "*:Publica"},
    {P::proPublicSoft, "*:PublicSoft203"},
    {P::proRLZ, "API:RLZAPIPropria;100:RLZ;203:RLZ203"},
    {P::proSam, "100:Sam;101:Sam101"},
    {P::proSaatri, "201:Saatri201;203:Saatri203"},
    {P::proSafeWeb, "*:SafeWeb200"},
    {P::proSH3, "*:SH3200"},
    {P::proSiam, "*:Siam200"},
    {P::proSiapNet, "*:SiapNet200"},
    {P::proSiappa, "*:Siappa"},
    {P::proSiapSistemas, "*:SiapSistemas203"},
    {P::proSiat, "*:Siat"},
    {P::proSigCorp, "203:SigCorp203;204:SigCorp204"},
    {P::proSigep, "*:Sigep200"},
    {P::proSigISS, "100:SigISS;101:SigISS101;103:SigISS103"},
    {P::proSigISSWeb, "*:SigISSWeb"},
    {P::proSilTecnologia, "API:SilTecnologiaAPIPropria;100:SilTecnologia;203:SilTecnologia203"},
    {P::proSimple, "*:Simple"},
    {P::proSimplISS, "API:SimplISSAPIPropria;100:SimplISS;203:SimplISS203"},
    {P::proSintese, "*:Sintese204"},
    {P::proSisPMJP, "*:SisPMJP202"},
    {P::proSistemas4R, "*:4R200"},
    {P::proSmarAPD, "100:SmarAPD;203:SmarAPD203;204:SmarAPD204"},
    {P::proSmart4, "*:Smart4"},
    {P::proSoftPlan, "*:SoftPlan"},
    {P::proSpeedGov, "API:SpeedGovAPIPropria;*:SpeedGov"},
    {P::proSSInformatica, "*:SSInformatica203"},
    {P::proSudoeste, "202:Sudoeste202;302:Sudoeste302"},
    {P::proSysISS, "*:SysISS202"},
    {P::proSystemPro, "*:SystemPro201"},
    {P::proTcheInfo, "*:TcheInfo204"},
    {P::proTecnos, "*:Tecnos201"},
    {P::proThema, "*:Thema"},
    {P::proTinus, "100:Tinus;101:Tinus;102:Tinus102;203:Tinus203"},
    {P::proTiplan, "API:TiplanAPIPropria;100:Tiplan;203:Tiplan203"},
    {P::proTributus, "*:Tributus204"},
    {P::proVersaTecnologia,
     "200:VersaTecnologia200;201:VersaTecnologia201;202:VersaTecnologia202;204:VersaTecnologia204"},
    {P::proVirtual, "*:Virtual202"},
    {P::proWebFisco, "100:WebFisco;101:WebFisco101"},
    {P::proWebISS, "100:WebISS;202:WebISS202"},
    {P::proXTRTecnologia, "*:XTRTecnologia"},
};

// Gives the three-digit code that the table uses as a version key, so the strings here and the
// keys there must stay in the same form.
const char* codigoVersao(TVersaoNFSe v) {
  static const char* const k[] = {"100", "101", "102", "103", "200", "201", "202", "203", "204", "302"};
  // The enum's numeric value is the index, so the array must follow the declaration order of
  // TVersaoNFSe, with values 0 to 9. Value 0 gives "100" and value 9 gives "302". There is no
  // range check, so a new enumerator needs its code added at the matching position.
  return k[static_cast<int>(v)];
}

// Returns the one shared map by reference, without locking, so a caller must hold travaRegistro()
// for as long as it uses the map or an iterator into it. Being a function-local static, the map is
// filled on the first call, which lets another source file register a creator during its own
// static initialisation without depending on initialisation order.
std::map<std::string, TZAZiNFSeXProviderManager::Criador>& registro() {
  // The families the program builds; tests and plug-ins register theirs on top.
  static std::map<std::string, TZAZiNFSeXProviderManager::Criador> r{
      {"TZAZiNFSeProviderPadraoNacional", criarProviderPadraoNacional},
      {"TZAZiNFSeProviderABase201", criarProviderABase201},
      {"TZAZiNFSeProviderABaseAPIPropria", criarProviderABaseAPIPropria},
      {"TZAZiNFSeProviderActcon201", criarProviderActcon201},
      {"TZAZiNFSeProviderActcon202", criarProviderActcon202},
      {"TZAZiNFSeProviderAdm201", criarProviderAdm201},
      {"TZAZiNFSeProviderADPM203", criarProviderADPM203},
      {"TZAZiNFSeProviderAEG202", criarProviderAEG202},
      {"TZAZiNFSeProviderAsten202", criarProviderAsten202},
      {"TZAZiNFSeProviderBWSistemas200", criarProviderBWSistemas200},
      {"TZAZiNFSeProviderCenti202", criarProviderCenti202},
      {"TZAZiNFSeProviderCitta203", criarProviderCitta203},
      {"TZAZiNFSeProviderCittaAPIPropria", criarProviderCittaAPIPropria},
      {"TZAZiNFSeProviderDBSeller204", criarProviderDBSeller204},
      {"TZAZiNFSeProviderDBSellerAPIPropria", criarProviderDBSellerAPIPropria},
      {"TZAZiNFSeProviderTinus203", criarProviderTinus203},
      {"TZAZiNFSeProviderSpeedGovAPIPropria", criarProviderSpeedGovAPIPropria},
      {"TZAZiNFSeProviderRLZAPIPropria", criarProviderRLZAPIPropria},
      {"TZAZiNFSeProviderRLZ", criarProviderRLZ},
      {"TZAZiNFSeProviderRLZ203", criarProviderRLZ203},
      {"TZAZiNFSeProviderDigifred200", criarProviderDigifred200},
      {"TZAZiNFSeProviderISSDigital200", criarProviderISSDigital200},
      {"TZAZiNFSeProviderModernizacaoPublica202", criarProviderModernizacaoPublica202},
      {"TZAZiNFSeProviderCoplanAPIPropria", criarProviderCoplanAPIPropria},
      {"TZAZiNFSeProviderFiorilliAPIPropria", criarProviderFiorilliAPIPropria},
      {"TZAZiNFSeProviderFiorilliAPIPropria101", criarProviderFiorilliAPIPropria101},
      {"TZAZiNFSeProviderISSDigitalAPIPropria", criarProviderISSDigitalAPIPropria},
      {"TZAZiNFSeProviderDigifredAPIPropria", criarProviderDigifredAPIPropria},
      {"TZAZiNFSeProviderModernizacaoPublicaAPIPropria", criarProviderModernizacaoPublicaAPIPropria},
      {"TZAZiNFSeProviderBHISS", criarProviderBHISS},
      {"TZAZiNFSeProviderCIGA", criarProviderCIGA},
      {"TZAZiNFSeProvidergeNFe", criarProvidergeNFe},
      {"TZAZiNFSeProviderGovBr", criarProviderGovBr},
      {"TZAZiNFSeProviderHorus", criarProviderHorus},
      {"TZAZiNFSeProviderISSCuritiba", criarProviderISSCuritiba},
      {"TZAZiNFSeProviderISSRecife", criarProviderISSRecife},
      {"TZAZiNFSeProviderISSRio", criarProviderISSRio},
      {"TZAZiNFSeProviderFISSLex", criarProviderFISSLex},
      {"TZAZiNFSeProviderGinfes", criarProviderGinfes},
      {"TZAZiNFSeProviderISSSalvador", criarProviderISSSalvador},
      {"TZAZiNFSeProviderISSIntel", criarProviderISSIntel},
      {"TZAZiNFSeProviderISSNatal", criarProviderISSNatal},
      {"TZAZiNFSeProviderISSSJP", criarProviderISSSJP},
      {"TZAZiNFSeProviderLexsom", criarProviderLexsom},
      {"TZAZiNFSeProviderThema", criarProviderThema},
      {"TZAZiNFSeProviderKalana", criarProviderKalana},
      {"TZAZiNFSeProviderMetropolisWeb", criarProviderMetropolisWeb},
      {"TZAZiNFSeProviderISSFortaleza", criarProviderISSFortaleza},
      {"TZAZiNFSeProviderNFSeBrasil", criarProviderNFSeBrasil},
      {"TZAZiNFSeProviderNFEletronica", criarProviderNFEletronica},
      {"TZAZiNFSeProviderPublica", criarProviderPublica},
      {"TZAZiNFSeProviderSpeedGov", criarProviderSpeedGov},
      {"TZAZiNFSeProviderIPM", criarProviderIPM},
      {"TZAZiNFSeProviderIPM101", criarProviderIPM101},
      {"TZAZiNFSeProviderAgili", criarProviderAgili},
      {"TZAZiNFSeProviderGiap", criarProviderGiap},
      {"TZAZiNFSeProviderEquiplano", criarProviderEquiplano},
      {"TZAZiNFSeProviderAssessorPublico", criarProviderAssessorPublico},
      {"TZAZiNFSeProviderGoverna", criarProviderGoverna},
      {"TZAZiNFSeProviderConam", criarProviderConam},
      {"TZAZiNFSeProviderGiap101", criarProviderGiap101},
      {"TZAZiNFSeProviderIntertec", criarProviderIntertec},
      {"TZAZiNFSeProviderCTA200", criarProviderCTA200},
      {"TZAZiNFSeProviderDBSeller", criarProviderDBSeller},
      {"TZAZiNFSeProviderContass", criarProviderContass},
      {"TZAZiNFSeProviderTinus", criarProviderTinus},
      {"TZAZiNFSeProviderTinus102", criarProviderTinus102},
      {"TZAZiNFSeProviderIPM204", criarProviderIPM204},
      {"TZAZiNFSeProviderISSSaoPaulo", criarProviderISSSaoPaulo},
      {"TZAZiNFSeProviderISSDSF", criarProviderISSDSF},
      {"TZAZiNFSeProviderISSCampinas", criarProviderISSCampinas},
      {"TZAZiNFSeProviderSiat", criarProviderSiat},
      {"TZAZiNFSeProviderISSDSF203", criarProviderISSDSF203},
      {"TZAZiNFSeProviderISSCampinas203", criarProviderISSCampinas203},
      {"TZAZiNFSeProviderSigISS", criarProviderSigISS},
      {"TZAZiNFSeProviderISSBarueri", criarProviderISSBarueri},
      {"TZAZiNFSeProviderSiappa", criarProviderSiappa},
      {"TZAZiNFSeProviderISSLencois", criarProviderISSLencois},
      {"TZAZiNFSeProviderSigISS101", criarProviderSigISS101},
      {"TZAZiNFSeProvider4R200", criarProvider4R200},
      {"TZAZiNFSeProviderIsaneto203", criarProviderIsaneto203},
      {"TZAZiNFSeProviderSafeWeb200", criarProviderSafeWeb200},
      {"TZAZiNFSeProviderISSJoinville204", criarProviderISSJoinville204},
      {"TZAZiNFSeProviderISSGoiania200", criarProviderISSGoiania200},
      {"TZAZiNFSeProviderISSe201", criarProviderISSe201},
      {"TZAZiNFSeProviderEtherium203", criarProviderEtherium203},
      {"TZAZiNFSeProviderEtherium204", criarProviderEtherium204},
      {"TZAZiNFSeProviderLibre204", criarProviderLibre204},
      {"TZAZiNFSeProviderSSInformatica203", criarProviderSSInformatica203},
      {"TZAZiNFSeProviderSiapNet200", criarProviderSiapNet200},
      {"TZAZiNFSeProviderSiapSistemas203", criarProviderSiapSistemas203},
      {"TZAZiNFSeProviderSigISS103", criarProviderSigISS103},
      {"TZAZiNFSeProviderSigISSWeb", criarProviderSigISSWeb},
      {"TZAZiNFSeProviderISSCambe", criarProviderISSCambe},
      {"TZAZiNFSeProviderISSMap", criarProviderISSMap},
      {"TZAZiNFSeProviderSmart4", criarProviderSmart4},
      {"TZAZiNFSeProviderSimple", criarProviderSimple},
      {"TZAZiNFSeProviderPrescon", criarProviderPrescon},
      {"TZAZiNFSeProviderSoftPlan", criarProviderSoftPlan},
      {"TZAZiNFSeProviderAspec", criarProviderAspec},
      {"TZAZiNFSeProviderBauhaus", criarProviderBauhaus},
      {"TZAZiNFSeProviderXTRTecnologia", criarProviderXTRTecnologia},
      {"TZAZiNFSeProvidereISS", criarProvidereISS},
      {"TZAZiNFSeProviderFiorilli200", criarProviderFiorilli200},
      {"TZAZiNFSeProviderSH3200", criarProviderSH3200},
      {"TZAZiNFSeProviderSystemPro201", criarProviderSystemPro201},
      {"TZAZiNFSeProviderSysISS202", criarProviderSysISS202},
      {"TZAZiNFSeProviderTributus204", criarProviderTributus204},
      {"TZAZiNFSeProviderTcheInfo204", criarProviderTcheInfo204},
      {"TZAZiNFSeProviderWebISS202", criarProviderWebISS202},
      {"TZAZiNFSeProviderBetha202", criarProviderBetha202},
      {"TZAZiNFSeProviderSilTecnologia203", criarProviderSilTecnologia203},
      {"TZAZiNFSeProviderPronim202", criarProviderPronim202},
      {"TZAZiNFSeProviderPronim203", criarProviderPronim203},
      {"TZAZiNFSeProviderVersaTecnologia200", criarProviderVersaTecnologia200},
      {"TZAZiNFSeProviderVersaTecnologia201", criarProviderVersaTecnologia201},
      {"TZAZiNFSeProviderVersaTecnologia202", criarProviderVersaTecnologia202},
      {"TZAZiNFSeProviderVersaTecnologia204", criarProviderVersaTecnologia204},
      {"TZAZiNFSeProviderAbaco204", criarProviderAbaco204},
      {"TZAZiNFSeProviderAbaco", criarProviderAbaco},
      {"TZAZiNFSeProviderAbaco101", criarProviderAbaco101},
      {"TZAZiNFSeProviderWebISS", criarProviderWebISS},
      {"TZAZiNFSeProviderISSNet", criarProviderISSNet},
      {"TZAZiNFSeProviderBetha", criarProviderBetha},
      {"TZAZiNFSeProviderPronim", criarProviderPronim},
      {"TZAZiNFSeProviderSilTecnologia", criarProviderSilTecnologia},
      {"TZAZiNFSeProviderDSF", criarProviderDSF},
      {"TZAZiNFSeProviderTecnos201", criarProviderTecnos201},
      {"TZAZiNFSeProviderVirtual202", criarProviderVirtual202},
      {"TZAZiNFSeProviderISSNet204", criarProviderISSNet204},
      {"TZAZiNFSeProviderSintese204", criarProviderSintese204},
      {"TZAZiNFSeProviderCoplan201", criarProviderCoplan201},
      {"TZAZiNFSeProviderSaatri201", criarProviderSaatri201},
      {"TZAZiNFSeProviderSaatri203", criarProviderSaatri203},
      {"TZAZiNFSeProviderFisco203", criarProviderFisco203},
      {"TZAZiNFSeProviderFuturize202", criarProviderFuturize202},
      {"TZAZiNFSeProviderGovDigital200", criarProviderGovDigital200},
      {"TZAZiNFSeProviderGovDigital201", criarProviderGovDigital201},
      {"TZAZiNFSeProviderSigep200", criarProviderSigep200},
      {"TZAZiNFSeProviderMegaSoft200", criarProviderMegaSoft200},
      {"TZAZiNFSeProviderEloTech203", criarProviderEloTech203},
      {"TZAZiNFSeProviderGiss204", criarProviderGiss204},
      {"TZAZiNFSeProviderProdata201", criarProviderProdata201},
      {"TZAZiNFSeProvidereReceita202", criarProvidereReceita202},
      {"TZAZiNFSeProviderDesenvolve203", criarProviderDesenvolve203},
      {"TZAZiNFSeProviderISSLegal203", criarProviderISSLegal203},
      {"TZAZiNFSeProviderGestaoISS202", criarProviderGestaoISS202},
      {"TZAZiNFSeProviderSudoeste202", criarProviderSudoeste202},
      {"TZAZiNFSeProviderSudoeste302", criarProviderSudoeste302},
      {"TZAZiNFSeProvideriiBrasil204", criarProvideriiBrasil204},
      {"TZAZiNFSeProviderDataSmart202", criarProviderDataSmart202},
      {"TZAZiNFSeProviderfintelISS200", criarProviderfintelISS200},
      {"TZAZiNFSeProviderfintelISS202", criarProviderfintelISS202},
      {"TZAZiNFSeProviderfintelISS204", criarProviderfintelISS204},
      {"TZAZiNFSeProviderDSF200", criarProviderDSF200},
      {"TZAZiNFSeProviderDSF203", criarProviderDSF203},
      {"TZAZiNFSeProviderElmar202", criarProviderElmar202},
      {"TZAZiNFSeProviderPublicSoft203", criarProviderPublicSoft203},
      {"TZAZiNFSeProviderHM2203", criarProviderHM2203},
      {"TZAZiNFSeProviderSigCorp203", criarProviderSigCorp203},
      {"TZAZiNFSeProviderSigCorp204", criarProviderSigCorp204},
      {"TZAZiNFSeProviderNEAInformatica200", criarProviderNEAInformatica200},
      {"TZAZiNFSeProviderSiam200", criarProviderSiam200},
      {"TZAZiNFSeProviderMitra200", criarProviderMitra200},
      {"TZAZiNFSeProviderNotaInteligente200", criarProviderNotaInteligente200},
      {"TZAZiNFSeProviderISSCamacari201", criarProviderISSCamacari201},
      {"TZAZiNFSeProviderISSPortoVelho200", criarProviderISSPortoVelho200},
      {"TZAZiNFSeProviderISSVitoria200", criarProviderISSVitoria200},
      {"TZAZiNFSeProviderSisPMJP202", criarProviderSisPMJP202},
      {"TZAZiNFSeProviderDeISS203", criarProviderDeISS203},
      {"TZAZiNFSeProviderLink3200", criarProviderLink3200},
      {"TZAZiNFSeProviderPRODAUB204", criarProviderPRODAUB204},
      {"TZAZiNFSeProviderWebFisco", criarProviderWebFisco},
      {"TZAZiNFSeProviderWebFisco101", criarProviderWebFisco101},
      {"TZAZiNFSeProviderFacundo", criarProviderFacundo},
      {"TZAZiNFSeProviderFacundo101", criarProviderFacundo101},
      {"TZAZiNFSeProviderFGMaiss", criarProviderFGMaiss},
      {"TZAZiNFSeProviderFGMaiss101", criarProviderFGMaiss101},
      {"TZAZiNFSeProviderPriMax", criarProviderPriMax},
      {"TZAZiNFSeProviderPriMax101", criarProviderPriMax101},
      {"TZAZiNFSeProviderSam", criarProviderSam},
      {"TZAZiNFSeProviderSam101", criarProviderSam101},
      {"TZAZiNFSeProviderCTAConsult", criarProviderCTAConsult},
      {"TZAZiNFSeProvidereGoverneISS", criarProvidereGoverneISS},
      {"TZAZiNFSeProviderGeisWeb", criarProviderGeisWeb},
      {"TZAZiNFSeProviderPronimAPIPropria", criarProviderPronimAPIPropria},
      {"TZAZiNFSeProviderEL204", criarProviderEL204},
      {"TZAZiNFSeProviderEL", criarProviderEL},
      {"TZAZiNFSeProviderISSNetAPIPropria", criarProviderISSNetAPIPropria},
      {"TZAZiNFSeProviderSimplISSAPIPropria", criarProviderSimplISSAPIPropria},
      {"TZAZiNFSeProviderSimplISS", criarProviderSimplISS},
      {"TZAZiNFSeProviderSimplISS203", criarProviderSimplISS203},
      {"TZAZiNFSeProviderInfiscAPIPropria", criarProviderInfiscAPIPropria},
      {"TZAZiNFSeProviderInfisc", criarProviderInfisc},
      {"TZAZiNFSeProviderInfisc101", criarProviderInfisc101},
      {"TZAZiNFSeProviderInfisc201", criarProviderInfisc201},
      {"TZAZiNFSeProviderInfisc203", criarProviderInfisc203},
      {"TZAZiNFSeProviderSmarAPD", criarProviderSmarAPD},
      {"TZAZiNFSeProviderSmarAPD203", criarProviderSmarAPD203},
      {"TZAZiNFSeProviderSmarAPD204", criarProviderSmarAPD204},
      {"TZAZiNFSeProviderELAPIPropria", criarProviderELAPIPropria},
      {"TZAZiNFSeProviderTiplanAPIPropria", criarProviderTiplanAPIPropria},
      {"TZAZiNFSeProviderTiplan", criarProviderTiplan},
      {"TZAZiNFSeProviderTiplan203", criarProviderTiplan203},
      {"TZAZiNFSeProviderBethaAPIPropria", criarProviderBethaAPIPropria},
      {"TZAZiNFSeProviderSilTecnologiaAPIPropria", criarProviderSilTecnologiaAPIPropria},
  };
  return r;
}
// Hands out the single mutex that guards registro(). It is a local static for the same reason as
// the map: it exists as soon as someone asks for it. std::mutex is not recursive, so code that
// already holds it must not call registrada, Registrar or GetProvider on the same thread.
std::mutex& travaRegistro() {
  static std::mutex m;
  return m;
}

}  // namespace

// Resolves the settings to a class name from the table alone, without looking at the registry, so
// a name returned here may still have no creator. An empty string means that the provider has no
// row or that no rule fits the version. With proBetha, for example, 2.02 without the own API gives
// TZAZiNFSeProviderBetha202, while 2.03 gives an empty string, as that row has no "*" rule.
std::string TZAZiNFSeXProviderManager::ClasseDoProvedor(TnfseProvedor provedor, TVersaoNFSe versao, bool apiPropria) {
  const Entrada* e = nullptr;
  // The scan does not stop at a match, so the last matching row would win if a provider had two.
  for (const Entrada& x : kTabela)
    if (x.provedor == provedor) e = &x;
  if (!e) return {};
  // Rules are gathered by key before any is chosen, so the order of items within a row does not
  // affect the result. If a key were repeated, the later item would replace the earlier one.
  std::map<std::string, std::string, std::less<>> regras;
  // Records whether the row has any own-API rule at all, with or without a version, which later
  // decides if the caller's flag counts.
  bool temAPI = false;
  std::string_view r = e->regras;
  // Each pass cuts one item off the front. For "100:Giap;101:Giap101" the first ";" is at 8, so
  // the item is "100:Giap", its ":" is at 3, and the map gets "100" with "Giap". The rest,
  // "101:Giap101", is handled by the second pass.
  while (!r.empty()) {
    std::size_t fim = r.find(';');
    // On the last item find returns npos, and substr clips that count to the end of the view, so
    // the item is the whole remainder.
    std::string_view item = r.substr(0, fim);
    std::size_t dois = item.find(':');
    std::string chave(item.substr(0, dois));
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test. It accepts plain "API" as well as versioned keys such as "API101".
    if (chave.rfind("API", 0) == 0) temAPI = true;
    regras[chave] = std::string(item.substr(dois + 1));
    // The npos case must be handled apart: npos + 1 wraps to 0, so substr would return the same
    // text again and the loop would never end.
    r = fim == std::string_view::npos ? std::string_view() : r.substr(fim + 1);
  }
  // Looks a key up and adds the class prefix. An empty result stands for "no such rule", which the
  // callers below use to try the next, less specific key.
  auto achar = [&](const std::string& k) -> std::string {
    auto it = regras.find(k);
    return it == regras.end() ? std::string() : "TZAZiNFSeProvider" + it->second;
  };
  const std::string ver = codigoVersao(versao);
  // The flag has an effect just for rows with an own-API rule. For proGinfes, whose row is
  // "*:Ginfes", it is ignored and the normal rules below apply.
  if (apiPropria && temAPI) {
    // The versioned own-API key is tried before the general one. With proFiorilli and 1.01 this
    // finds "API101" and yields FiorilliAPIPropria101 after the prefix.
    std::string c = achar("API" + ver);
    // There is no fall back from here to the ordinary version or "*" rules. With proFiorilli, 2.00
    // and the flag set, neither "API200" nor "API" exists, so the result is empty even though the
    // row has a "*" rule.
    return c.empty() ? achar("API") : c;
  }
  std::string c = achar(ver);
  // An exact version beats "*". For proTinus, 1.01 finds its own key, which shares the suffix
  // Tinus with 1.00. For proFiorilli without the flag, 2.00 has no key of its own and ends at "*",
  // giving Fiorilli200.
  return c.empty() ? achar("*") : c;
}

// Adds or replaces a creator under its full class name, prefix included. Since GetProvider asks
// only for names that ClasseDoProvedor can form, a name matching no table rule is stored but never
// used.
void TZAZiNFSeXProviderManager::Registrar(const std::string& classe, Criador criador) {
  std::lock_guard<std::mutex> l(travaRegistro());
  // Assignment through operator[] overwrites an existing entry, so a built-in creator can be
  // replaced. Later GetProvider calls use the new one, while objects already created are left as
  // they are.
  registro()[classe] = std::move(criador);
}

// Builds a new provider from the component's current settings on every call, with no caching, so a
// changed provider, version or flag takes effect at the next call. The result is empty when no
// rule fits, when the class has no creator, or when the creator itself returns nothing, so callers
// must test it.
IZAZiNFSeXProviderPtr TZAZiNFSeXProviderManager::GetProvider(TZAZiNFSeX& componente) {
  const TGeralConfNFSe& g = componente.Configuracoes.Geral;
  const std::string classe = ClasseDoProvedor(g.Provedor, g.Versao(), g.APIPropria());
  if (classe.empty()) return {};
  // Declared outside the locked block because it has to outlive the lock: the block copies the
  // creator into it and then releases the mutex.
  Criador criador;
  {
    std::lock_guard<std::mutex> l(travaRegistro());
    auto it = registro().find(classe);
    if (it == registro().end()) return {};
    // The copy lets the creator run without the mutex held. Calling it inside the block would lock
    // up or misbehave if it reached Registrar or GetProvider, and would make other threads wait
    // while it works. The iterator must not be used after the block, when another thread may
    // change the map.
    criador = it->second;
  }
  std::shared_ptr<TZAZiNFSeXProvider> p = criador(componente);
  // This test has to come before Configurar, which is called through the pointer.
  if (!p) return {};
  // Runs once on the fully constructed object, before the caller can see it. If it throws, the
  // shared_ptr releases the object and the exception goes to the caller.
  p->Configurar();
  return p;
}

namespace {

// The rules of the provider's entry ("chave:sufixo" pairs); none when it has no entry.
std::vector<std::pair<std::string, std::string>> regrasDe(TnfseProvedor provedor) {
  // The pairs keep the order of the table row, which a map would lose; Versoes relies on it for
  // the order of its result.
  std::vector<std::pair<std::string, std::string>> r;
  for (const Entrada& e : kTabela) {
    // Goes on through the whole table instead of stopping at the match, so several rows for one
    // provider would have their rules joined.
    if (e.provedor != provedor) continue;
    std::string_view t = e.regras;
    while (!t.empty()) {
      const std::size_t fim = t.find(';');
      const std::string_view item = t.substr(0, fim);
      const std::size_t dp = item.find(':');
      // An item without ":" is left out, as it has no suffix to check against the registry.
      if (dp != std::string_view::npos)
        r.emplace_back(std::string(item.substr(0, dp)), std::string(item.substr(dp + 1)));
      // The loop has to end here on the last item: fim + 1 would wrap to 0, nothing would be
      // removed from t, and the same item would be read forever.
      if (fim == std::string_view::npos) break;
      t.remove_prefix(fim + 1);
    }
  }
  return r;
}

// Takes the suffix alone and adds the prefix itself, for example "Giap101" for
// TZAZiNFSeProviderGiap101. It locks for just this one lookup, so it must be called without the
// mutex held, and its answer can be outdated as soon as a Registrar call follows on another
// thread.
bool registrada(const std::string& sufixo) {
  std::lock_guard<std::mutex> l(travaRegistro());
  // count leaves the map untouched, whereas operator[] would insert an empty creator for a name
  // that is not there and make it look registered.
  return registro().count("TZAZiNFSeProvider" + sufixo) > 0;
}

// "204" as "2.04".
std::string versaoDoCodigo(const std::string& c) { return c.substr(0, 1) + "." + c.substr(1); }

}  // namespace

// Lists, in table order, the providers with at least one rule whose class has a creator. An
// own-API rule counts too, so a provider can appear here while Versoes returns nothing for it.
std::vector<TnfseProvedor> TZAZiNFSeXProviderManager::Provedores() {
  std::vector<TnfseProvedor> r;
  for (const Entrada& e : kTabela)
    for (const auto& [chave, sufixo] : regrasDe(e.provedor))
      if (registrada(sufixo)) {
        r.push_back(e.provedor);
        // One registered rule is enough. Without leaving the inner loop here, a provider such as
        // proGiap, with two registered rules, would be listed twice.
        break;
      }
  return r;
}

// Returns version texts such as "2.04" for the rules that have a creator, in the order of the
// table row. The result is empty when the provider has no row or none of its ordinary rules is
// registered.
std::vector<std::string> TZAZiNFSeXProviderManager::Versoes(TnfseProvedor provedor) {
  std::vector<std::string> r;
  // Keeps the first occurrence of a version and drops repeats, which could arise if a "*" suffix
  // ended in the same code as an explicit key.
  const auto juntar = [&r](const std::string& v) {
    if (std::find(r.begin(), r.end(), v) == r.end()) r.push_back(v);
  };
  // This provider's single rule is "*:PadraoNacional", with no digits in the suffix, so the
  // general path below would report just "1.00". The fixed list is returned without consulting the
  // registry.
  if (provedor == TnfseProvedor::proPadraoNacional) return {"1.01", "1.00"};
  for (const auto& [chave, sufixo] : regrasDe(provedor)) {
    // Own-API rules add no version here. proFiorilli therefore reports just "2.00", from
    // "*:Fiorilli200", although its row also has "API100" and "API101".
    if (chave.rfind("API", 0) == 0 || !registrada(sufixo)) continue;
    if (chave != "*") {
      // With the own-API and "*" keys already ruled out, the key is a bare version code, so "203"
      // becomes "2.03".
      juntar(versaoDoCodigo(chave));
      continue;
    }
    // A "*" rule names no version, so it is read from the end of the suffix: d moves back over the
    // trailing digits and stops at the first of them. The cast to unsigned char is needed because
    // isdigit is undefined for negative values, which a plain char can have.
    std::size_t d = sufixo.size();
    while (d > 0 && std::isdigit(static_cast<unsigned char>(sufixo[d - 1]))) --d;
    // For "Giss204", of length 7, d stops at 4, leaving three digits, "204", and so "2.04". For
    // "Ginfes" d stays at 6, there are no digits, and the version is taken as "1.00".
    juntar(sufixo.size() - d == 3 ? versaoDoCodigo(sufixo.substr(d)) : std::string("1.00"));
  }
  return r;
}

}  // namespace orvane::dfe::nfse
