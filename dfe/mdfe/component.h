#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "dfe/common/documentcomponent.h"
#include "dfe/common/maillink.h"
#include "dfe/mdfe/errors.h"
#include "dfe/mdfe/events/evento.h"
#include "dfe/mdfe/manifestos.h"
#include "dfe/mdfe/settings.h"

namespace orvane::dfe::mdfe {

class TWebServices;
class TZAZiMDFeDAMDFeClass;

// The MDF-e component: settings, the loaded manifests, the event to send, signing with
// the configured certificate, schema lookup, the QR code, and the authority's web
// services (WebServices, dfe/mdfe/webservices/) with the calls that send a manifest,
// query one, send its events and list the manifests not yet closed.
class TZAZiMDFe : public DocumentComponent {
 public:
  TZAZiMDFe();
  ~TZAZiMDFe() override;

  TConfiguracoesMDFe Configuracoes;
  TManifestos Manifestos;
  TEventoMDFe EventoMDFe;

  // The attached print component (not owned); nullptr when none.
  TZAZiMDFeDAMDFeClass* DAMDFE() const { return damdfe_; }
  // Links both ways; giving the same component again changes nothing.
  void SetDAMDFE(TZAZiMDFeDAMDFeClass* damdfe);
  // The printed event of EventoMDFe; "Componente DAMDFE não associado." without one.
  void ImprimirEvento();
  void ImprimirEventoPDF();

  TWebServices& WebServices();

  // Sends the one loaded manifest, signed and validated, to the synchronous reception.
  // Refuses none ("ERRO: Nenhum MDF-e adicionado ao Lote") and more than one before
  // signing. A refusal raises with the authority's reason (Retorno holds its cStat);
  // with `imprimir` and a DAMDFE every confirmed manifest is printed.
  bool Enviar(std::int64_t lote, bool imprimir = false, bool sincrono = true);
  bool Enviar(const std::string& lote, bool imprimir, bool sincrono);
  // The situation of the manifest with that key (the list is emptied first) or of every
  // loaded manifest by its own key. With one key, the query's own result is returned
  // (false when the authority found nothing it holds, or when a log handler took the
  // error); the loaded manifests are queried each and the result is true when every
  // query was answered.
  bool Consultar(const std::string& chave = {}, bool extrairEventos = false);
  // Sends the single event of EventoMDFe, completed from the loaded manifest.
  bool EnviarEvento(std::int64_t idLote);
  // Cancels every loaded manifest by event after a query for its protocol. A failure
  // is raised with the authority's reason when it gave one, the failure kept as the
  // nested cause.
  bool Cancelamento(const std::string& justificativa, std::int64_t lote = 0);
  // The closing event of every loaded manifest: authorised, closed in the municipality
  // `cMun` of state `cUF` on `dtEnc`.
  bool Encerramento(int cUF, int cMun, core::DateTime dtEnc, std::int64_t lote = 0);
  // The manifests of the CNPJ or CPF not yet closed (WebServices().ConsMDFeNaoEnc).
  bool ConsultarMDFeNaoEnc(const std::string& cnpjCpf);
  // The distribution service from the last NSU received, or of one NSU; a refusal
  // raises its Msg (false when the log handler takes it).
  bool DistribuicaoDFePorUltNSU(const std::string& cnpjCpf, const std::string& ultNSU);
  bool DistribuicaoDFePorNSU(const std::string& cnpjCpf, const std::string& nsu);
  // The service has no query by key yet: always refused.
  bool DistribuicaoDFePorChaveMDFe(const std::string& cnpjCpf, const std::string& chMDFe);

  TStatusZAZiMDFe Status() const { return static_cast<TStatusZAZiMDFe>(StatusCodigo()); }
  void SetStatus(TStatusZAZiMDFe status) { DefinirStatusCodigo(static_cast<int>(status)); }

  std::string GetNomeModeloDFe() const { return "MDFe"; }
  static std::string GetNameSpaceURI();
  static bool cStatConfirmado(int v);
  static bool cStatProcessado(int v);
  static bool cStatCancelado(int v);
  static TSchemaMDFe IdentificaSchema(const std::string& xml);
  static TSchemaMDFe IdentificaSchemaModal(const std::string& xml);
  // The manifest has no contingency key of its own (its key stays the one of the
  // document): always the empty text.
  static std::string GerarChaveContingencia(const TMDFe& mdfe);
  // The events' detail is validated by the schema IdentificaSchema gives; this one
  // recognises none: always schErro.
  static TSchemaMDFe IdentificaSchemaEvento(const std::string& xml);

  // The schema file of a service message: the exact version or the highest one below it.
  std::filesystem::path GerarNomeArqSchema(TLayOutMDFe layout, double versaoServico);
  std::filesystem::path GerarNomeArqSchemaModal(const std::string& xml, double versaoServico) const;
  std::filesystem::path GerarNomeArqSchemaEvento(TSchemaMDFe schema, double versaoServico) const;

  // The address of the service of a layout for a state and environment, asked with a
  // version: the override file's section "MDFe_<UF>_<P|H>" (or the one its "Usar"
  // names) first, then the services table, where every state is served by its
  // authorizer (RS). An empty address when neither has one.
  ServiceAddress ServicoDaTabela(const std::string& uf, TZAZiTipoAmbiente ambiente, TLayOutMDFe layout,
                                 double versao);
  // With the configured state and environment and the configured layout version.
  void LerServicoDeParams(TLayOutMDFe layout, double& versao, std::string& url);
  std::string LerVersaoDeParams(TLayOutMDFe layout);
  // The QR-code text of a manifest: the state's QR-code address (override entry
  // "URL-QRCode", else the shared authority's portal) with "chMDFe" and "tpAmb"; in
  // contingency "&sign=" with the key signed by the certificate (SHA-1, Base64).
  std::string GetURLQRCode(const TMDFe& mdfe);
  std::string GetURLConsulta(int cUF, TZAZiTipoAmbiente tipoAmbiente);

 protected:
  std::string TextoDoEvento() override;
  std::string PdfDoEvento() override;
  std::string IdDoEvento() const override;

 private:
  std::string enderecoPortal(const std::string& uf, TZAZiTipoAmbiente ambiente, const std::string& chave);
  std::unique_ptr<TWebServices> webServices_;
  TZAZiMDFeDAMDFeClass* damdfe_ = nullptr;
};

}  // namespace orvane::dfe::mdfe
