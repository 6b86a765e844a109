#include "dfe/mdfe/webservices/webservices.h"

#include "dfe/common/documentservices_impl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/messages.h"
#include "dfe/mdfe/component.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "dfe/mdfe/webservices/apoio.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;
using namespace apoio;

// ---------------- frame ----------------

TMDFeWebService::TMDFeWebService(TZAZiMDFe& owner)
    : DocumentWebServiceOf(owner, "mdfeCabecMsg", "mdfeDadosMsg", TLayOutMDFe::LayMDFeStatusServico), mdfe_(owner) {}

std::string TMDFeWebService::VersaoDoLayout() { return mdfe_.LerVersaoDeParams(Layout); }

std::string TMDFeWebService::ElementoCUF() {
  return "<cUF>" + std::to_string(cUF_ ? cUF_ : mdfe_.Configuracoes.WebServices.UFCodigo()) + "</cUF>";
}

void TMDFeWebService::LerResposta(std::initializer_list<std::string_view> elementos, const char* raiz) {
  DocumentWebServiceOf::LerResposta(elementos, raiz);
  respostaDe(RetWS, raiz);
}

void TMDFeWebService::LerServico(const std::string& uf, TZAZiTipoAmbiente ambiente, double versao) {
  VersaoServico.clear();
  URL.clear();
  ServiceAddress a = mdfe_.ServicoDaTabela(uf, ambiente, Layout, versao);
  if (a.url.empty()) return;
  URL = a.url;
  VersaoServico = duasCasas(a.versao);
}

void TMDFeWebService::DefinirURL() {
  const TConfiguracoesMDFe& c = mdfe_.Configuracoes;
  cUF_ = c.WebServices.UFCodigo();
  LerServico(c.WebServices.UF, c.WebServices.Ambiente, VersaoMDFeToDbl(c.Geral.VersaoDF));
}

void TMDFeWebService::LerServicoDoManifesto(TManifestos& lista) {
  const TConfiguracoesMDFe& c = mdfe_.Configuracoes;
  cUF_ = c.WebServices.UFCodigo();
  TVersaoMDFe versao = c.Geral.VersaoDF;
  if (lista.Count() > 0) {
    const TMDFe& m = lista.Items(0).MDFe();
    cUF_ = m.Ide.cUF;
    if (m.Ide.tpAmb != c.WebServices.Ambiente)
      throw EZAZiMDFeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
    bool ok = false;
    versao = DblToVersaoMDFe(ok, m.infMDFe.versao);
  }
  TpAmb_ = c.WebServices.Ambiente;
  LerServico(CUFtoUF(cUF_), TpAmb_, VersaoMDFeToDbl(versao));
}

// ---------------- service status and generic send ----------------

namespace {

const ServiceProfile kStatusMDFe{"TMDFeStatusServico", static_cast<int>(TStatusZAZiMDFe::stMDFeStatusServico),
                                 static_cast<int>(TLayOutMDFe::LayMDFeStatusServico), "ped-sta", "sta",
                                 "MDFeStatusServico", "/mdfeStatusServicoMDF", "mdfeStatusServicoMDFResult",
                                 "retConsStatServMDFe", "MDFe", 0};
const ServiceProfile kEnvioMDFe{"TMDFeEnvioWebService", static_cast<int>(TStatusZAZiMDFe::stMDFeEnvioWebService),
                                static_cast<int>(TLayOutMDFe::LayMDFeStatusServico), "", "", "", "", "", "", "", 0};

}  // namespace

TMDFeStatusServico::TMDFeStatusServico(TZAZiMDFe& owner) : StatusService(owner, kStatusMDFe) {}

TMDFeEnvioWebService::TMDFeEnvioWebService(TZAZiMDFe& owner) : GenericSend(owner, kEnvioMDFe) {}

// ---------------- facade ----------------

TWebServices::TWebServices(TZAZiMDFe& owner)
    : StatusServico(owner),
      Enviar(owner, owner.Manifestos),
      Retorno(owner, owner.Manifestos),
      Recibo(owner),
      Consulta(owner, owner.Manifestos),
      EnvEvento(owner, owner.EventoMDFe),
      ConsMDFeNaoEnc(owner),
      DistribuicaoDFe(owner),
      EnvioWebService(owner),
      owner_(owner) {}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia(const std::string& lote, bool sincrono) {
  return EnviarEConsultarRecibo(owner_, Enviar, Retorno, lote, sincrono);
}

bool TWebServices::ConsultaMDFeNaoEnc(const std::string& cnpjCpf) {
  ConsMDFeNaoEnc.CNPJCPF = cnpjCpf;
  if (!ConsMDFeNaoEnc.Executar()) return !owner_.GerarException(ConsMDFeNaoEnc.Msg);
  return true;
}


}  // namespace orvane::dfe::mdfe

namespace orvane::dfe {
template class ReceptionService<mdfe::TMDFeWebService>;
template class StatusService<mdfe::TMDFeWebService>;
template class KeyQuery<mdfe::TMDFeWebService>;
template class EventSend<mdfe::TMDFeWebService>;
template class ReceiptQuery<mdfe::TMDFeWebService>;
template class ReceiptPolling<mdfe::TMDFeWebService>;
template class GenericSend<mdfe::TMDFeWebService>;
}  // namespace orvane::dfe
