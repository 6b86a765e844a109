/*
 * Declares what the ABRASF 2 families share and the entry points through which each is reached. A
 * creator takes the component and hands back a provider as the base TZAZiNFSeXProvider, while a
 * Familia function hands back a SOAP operations table as a constant reference. The helpers take a
 * pointer and a count, so a family can keep its differences as plain arrays and apply them in its
 * settings or writer step. Creators and tables are separate declarations, so nothing in the types
 * ties a provider to the right table.
 */
#pragma once
// The ABRASF 2.0x families on SOAP of the second group the program builds, each from its
// folder: the factory's creators and each family's operations table.
#include <memory>

#include "dfe/nfse/providers/comum/familia_v2.h"

namespace orvane::dfe::nfse {

// A writer's occurrence switch and its value; a family's switches are one table.
struct TOcorrenciaEscritor {
  // A pointer to member: it names which int of the writer to set without needing a writer, so one
  // constant table can serve each document's writer.
  int TNFSeW_ABRASFv2::*campo;
  int valor;
};
// Entries are applied in order to the one writer given, so a new writer needs the call again;
// fields without an entry keep what the writer already had. The count must not exceed the array,
// as nothing marks its end.
void AplicarOcorrencias(TNFSeW_ABRASFv2& w, const TOcorrenciaEscritor* t, std::size_t n);
// The signing switches a family turns on, one table.
using TChaveAssinatura = bool TConfigAssinar::*;
// Only sets switches to true: a switch missing from the table keeps its value, and clearing one
// has to be done separately. For a table of two switches n is 2, and the other members are
// untouched.
void LigarAssinaturas(TConfigAssinar& a, const TChaveAssinatura* t, std::size_t n);
// The services a family does not offer, one table.
using TServicoOferecido = bool TServicosDispobilizados::*;
// Despite the element type's name, the table lists services to switch off: each listed flag
// becomes false. Nothing is switched on here, so the flags a family does offer must be set
// elsewhere, and a later step that sets them all would undo this.
void DesligarServicos(TServicosDispobilizados& s, const TServicoOferecido* t, std::size_t n);
// Every message of the set (RPS, batches, queries, cancelling, generating, replacing) in
// one namespace.
void MensagensNoNamespace(TConfigMsgDados& m, const std::string& ns);
// One schema file for every operation.
void SchemaUnico(TConfigSchemas& e, const std::string& xsd);

// The digits at the end of a creator's name separate the versions of one family, as with 201 and
// 203 of Saatri further down; the table's name often has none.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFiorilli200(TZAZiNFSeX& c);
// TZAZiNFSeProviderFamiliaV2 stores this reference and not a copy, so the table returned has to
// live at least as long as any provider built on it. A function-local static meets this; a
// temporary does not.
const TFamiliaSoap& FamiliaFiorilli();
// Reads as SH3 followed by 200, as the table's name shows.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSH3200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSH3();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSintese204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSintese();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderCoplan201(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaCoplan();
// Two creators stand beside a single table, so an edit to the table has to be checked against both
// 201 and 203.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSaatri201(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSaatri203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSaatri();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFisco203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaFisco();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderFuturize202(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaFuturize();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderGovDigital200(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderGovDigital201(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaGovDigital();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigep200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSigep();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderMegaSoft200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaMegaSoft();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderEloTech203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaEloTech();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderGiss204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaGiss();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderProdata201(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaProdata();
std::shared_ptr<TZAZiNFSeXProvider> criarProvidereReceita202(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaeReceita();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderDesenvolve203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaDesenvolve();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSLegal203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaISSLegal();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderGestaoISS202(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaGestaoISS();
// A 302 beside the 202, again with one table declared for the pair.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSudoeste202(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSudoeste302(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSudoeste();
std::shared_ptr<TZAZiNFSeXProvider> criarProvideriiBrasil204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaiiBrasil();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderDataSmart202(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaDataSmart();
// Three creators and two tables, one of them marked 204. Both tables have the same type, so the
// compiler will not notice if the wrong one is passed.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderfintelISS200(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderfintelISS202(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderfintelISS204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliafintelISS();
const TFamiliaSoap& FamiliafintelISS204();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderDSF200(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderDSF203(TZAZiNFSeX& c);
// Both names carry a version because FamiliaDSF, in the same namespace, is already the table of
// DSF 1.00. Reusing that name with the same empty parameter list would declare the same function
// again, not a second one.
const TFamiliaSoap& FamiliaDSF200();
const TFamiliaSoap& FamiliaDSF203();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderElmar202(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaElmar();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderPublicSoft203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaPublicSoft();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderHM2203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaHM2();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigCorp203(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSigCorp204(TZAZiNFSeX& c);
// Unlike the other tables here, this one is asked for with a flag, so the sub-version has to be
// known before a provider is constructed on it.
const TFamiliaSoap& FamiliaSigCorp(bool subVersao1);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderNEAInformatica200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaNEAInformatica();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSiam200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSiam();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderMitra200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaMitra();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderNotaInteligente200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaNotaInteligente();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSCamacari201(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaISSCamacari();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSPortoVelho200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaISSPortoVelho();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSVitoria200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaISSVitoria();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSisPMJP202(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSisPMJP();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderDeISS203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaDeISS();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderLink3200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaLink3();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderPRODAUB204(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderEL204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaEL204();
const TFamiliaSoap& FamiliaPRODAUB();
std::shared_ptr<TZAZiNFSeXProvider> criarProvider4R200(TZAZiNFSeX& c);
// One creator with two tables, so a change to an operation should be weighed for both.
const TFamiliaSoap& FamiliaSistemas4R();
const TFamiliaSoap& FamiliaSistemas4RProducao();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderIsaneto203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaIsaneto();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSafeWeb200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSafeWeb();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSJoinville204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaISSJoinville();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSGoiania200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaISSGoiania();
// ISSGoiania's signed "GerarNfseEnvio" with its signature moved into the "Rps", right
// after the declaration (the message unchanged without a declaration).
std::string MoverAssinaturaISSGoiania(const std::string& mensagem);
// The municipality name and state that "CidadesISSGoiania.txt" beside the program gives
// the code (its key: the code without its first character); both empty without a line.
void MunicipioDoArquivoISSGoiania(const std::string& codigo, std::string& nome, std::string& uf);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSe201(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaISSe();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderEtherium203(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderEtherium204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaEtherium203();
const TFamiliaSoap& FamiliaEtherium204();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderLibre204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaLibre();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSSInformatica203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSSInformatica();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSiapNet200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSiapNet();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSiapSistemas203(TZAZiNFSeX& c); const TFamiliaSoap& FamiliaSiapSistemas();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSystemPro201(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSystemPro();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSysISS202(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSysISS();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderTributus204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaTributus();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderTcheInfo204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaTcheInfo();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderWebISS202(TZAZiNFSeX& c);
// The 1.00 table is FamiliaWebISS100, so here the unmarked name means the 2.02 one; Betha,
// SilTecnologia and Pronim below likewise leave their ABRASF 2 table unmarked.
const TFamiliaSoap& FamiliaWebISS();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderBetha202(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaBetha();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSilTecnologia203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSilTecnologia();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderPronim202(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderPronim203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaPronim();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderDigifred200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaDigifred();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderRLZ203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaRLZ203();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderModernizacaoPublica202(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaModernizacaoPublica();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSDigital200(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaISSDigital();
// Four creators and one table: an entry changed for one version has to suit the other three.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderVersaTecnologia200(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderVersaTecnologia201(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderVersaTecnologia202(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderVersaTecnologia204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaVersaTecnologia();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderAbaco204(TZAZiNFSeX& c);
// Here the naming turns round: the unmarked FamiliaAbaco is the 1.00 and 1.01 table, so this one
// needs its number. ISSNet, SimplISS and Tiplan below follow the same pattern, and leaving the
// number off would still compile wherever the 1.x header is included.
const TFamiliaSoap& FamiliaAbaco204();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderVirtual202(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaVirtual();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSNet204(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaISSNet204();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSimplISS203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaSimplISS203();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderTiplan203(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaTiplan203();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderInfisc201(TZAZiNFSeX& c);
std::shared_ptr<TZAZiNFSeXProvider> criarProviderInfisc203(TZAZiNFSeX& c);
// Each version has a table of its own, and no unmarked name is declared.
const TFamiliaSoap& FamiliaInfisc201();
const TFamiliaSoap& FamiliaInfisc203();
std::shared_ptr<TZAZiNFSeXProvider> criarProviderTecnos201(TZAZiNFSeX& c);
const TFamiliaSoap& FamiliaTecnos();

}  // namespace orvane::dfe::nfse
