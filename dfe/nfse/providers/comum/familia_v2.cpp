/*
 * Supplies the common steps that fit an ABRASF 2 provider to one SOAP family: its writer,
 * namespace, header and transport. The environment code picks one of two address sets, and the
 * service namespace and SOAP action both come from that set, so they stay in step unless a family
 * overrides the namespace. The free functions at the end turn a family's small tables into
 * settings on the writer and the configuration.
 */
#include "dfe/nfse/providers/comum/familia_v2.h"

#include "core/text.h"
#include "dfe/nfse/core/componente.h"

namespace orvane::dfe::nfse {

// The class name is taken by value and moved in, so the provider owns it; the table is only
// referred to.
TZAZiNFSeProviderFamiliaV2::TZAZiNFSeProviderFamiliaV2(TZAZiNFSeX& owner, const TFamiliaSoap& familia,
                                                       std::string classe)
    : TZAZiNFSeProviderABRASFv2(owner), familia_(familia), classe_(std::move(classe)) {}

std::unique_ptr<TNFSeW_ABRASFv2> TZAZiNFSeProviderFamiliaV2::CriarGerador(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_ABRASFv2>(*this, nfse);
}

// Families override CriarGerador, not this: unique_ptr return types are not covariant, so this
// override only converts the result to the base writer.
std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderFamiliaV2::CriarGeradorXml(TNFSe& nfse) { return CriarGerador(nfse); }

void TZAZiNFSeProviderFamiliaV2::AposCarregarURL() {
  TZAZiNFSeProviderABRASFv2::AposCarregarURL();
  // The code returned is dropped; the call is made for its check, after the base step.
  CodigoAmbiente(ConfigGeral().Ambiente);
}

bool TZAZiNFSeProviderFamiliaV2::Producao() const {
  return CodigoAmbiente(const_cast<TZAZiNFSeProviderFamiliaV2*>(this)->ConfigGeral().Ambiente) == 1;
}

std::string TZAZiNFSeProviderFamiliaV2::ServicoNamespace() {
  return (Producao() ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).NameSpace;
}

std::string TZAZiNFSeProviderFamiliaV2::CabecalhoPadrao(const std::string& ns) const {
  auto* self = const_cast<TZAZiNFSeProviderFamiliaV2*>(this);
  const TConfigWebServices& w = self->ConfigWebServices();
  // The header is an element of the layout: without a namespace of its own it takes the
  // RPS's, as the services' schemas declare it.
  const std::string n = ns.empty() ? self->ConfigMsgDados().XmlRps.xmlns : ns;
  // Without any namespace the xmlns attribute is left out, since an empty one would undeclare the
  // default namespace.
  return "<cabecalho versao=\"" + w.VersaoAtrib + "\"" + (n.empty() ? std::string() : " xmlns=\"" + n + "\"") +
         "><versaoDados>" + w.VersaoDados + "</versaoDados></cabecalho>";
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderFamiliaV2::CriarServiceClient(TMetodo metodo) {
  // The address is checked for this method and environment before it is looked up.
  ConferirUrlFamilia(ConfigWebServices(), ConfigGeral().Ambiente, metodo);
  const std::string url = EnderecoDoServico(metodo);
  const std::string sa = (Producao() ? ConfigWebServices().Producao : ConfigWebServices().Homologacao).SoapAction;
  return CriarTransporteFamilia(owner_, metodo, url, familia_, ServicoNamespace(), sa);
}

}  // namespace orvane::dfe::nfse

#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

// A field listed twice ends with the later value; an n of zero touches nothing.
void AplicarOcorrencias(TNFSeW_ABRASFv2& w, const TOcorrenciaEscritor* t, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) w.*(t[i].campo) = t[i].valor;
}

void LigarAssinaturas(TConfigAssinar& a, const TChaveAssinatura* t, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) a.*(t[i]) = true;
}

void DesligarServicos(TServicosDispobilizados& s, const TServicoOferecido* t, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) s.*(t[i]) = false;
}

void MensagensNoNamespace(TConfigMsgDados& m, const std::string& ns) {
  // Writing XmlRps here also changes the namespace CabecalhoPadrao falls back to.
  for (TDocElement* d : {&m.XmlRps, &m.LoteRps, &m.LoteRpsSincrono, &m.ConsultarSituacao, &m.ConsultarLote,
                         &m.ConsultarNFSeRps, &m.ConsultarNFSe, &m.ConsultarNFSePorFaixa,
                         &m.ConsultarNFSeServicoPrestado, &m.ConsultarNFSeServicoTomado, &m.CancelarNFSe,
                         &m.GerarNFSe, &m.SubstituirNFSe})
    d->xmlns = ns;
}

void SchemaUnico(TConfigSchemas& e, const std::string& xsd) {
  for (std::string* n : {&e.Recepcionar, &e.ConsultarSituacao, &e.ConsultarLote, &e.ConsultarNFSeRps, &e.ConsultarNFSe,
                         &e.ConsultarNFSePorChave, &e.ConsultarNFSePorFaixa, &e.ConsultarNFSeServicoPrestado,
                         &e.ConsultarNFSeServicoTomado, &e.CancelarNFSe, &e.GerarNFSe, &e.RecepcionarSincrono,
                         &e.SubstituirNFSe})
    *n = xsd;
}

}  // namespace orvane::dfe::nfse
