#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/documentcomponent.h"
#include "dfe/common/inifile.h"
#include "dfe/common/maillink.h"
#include "dfe/nfcom/events/evento.h"
#include "dfe/nfcom/notasfiscais.h"
#include "dfe/nfcom/settings.h"

namespace orvane::dfe::nfcom {

class TWebServices;
class TZAZiNFComDANFComClass;

// The NFCom component (model 62, layout 1.00): settings, the documents, the events,
// signing with the configured certificate, schema lookup, the QR code, the service
// table, the linked DANFCom and the authority's web services (dfe/nfcom/webservices/)
// with the calls that send, query, cancel and send events.
class TZAZiNFCom : public DocumentComponent {
 public:
  TZAZiNFCom();
  ~TZAZiNFCom() override;

  TConfiguracoesNFCom Configuracoes;
  TNotasFiscais NotasFiscais;
  TEventoNFCom EventoNFCom;

  TZAZiNFComDANFComClass* DANFCom() const { return danfcom_; }
  void SetDANFCom(TZAZiNFComDANFComClass* danfcom);
  // The linked form, or "Componente DANFCom não associado." raised as EZAZiNFComException.
  TZAZiNFComDANFComClass& DANFComOuErro() const;
  void ImprimirEvento();
  void ImprimirEventoPDF();

  TWebServices& WebServices();
  // Signs and validates every document (at most 50) and sends them through the
  // synchronous reception, which takes one per request; raises with the authority's
  // reason when it does not authorise. Prints the confirmed documents when asked and a
  // DANFCom is linked.
  bool Enviar(bool imprimir = false);
  // The situation of the NFCom of the key (the list is emptied first) or of every
  // loaded one; the caller reads Consulta.cStat.
  bool Consultar(const std::string& chave = {}, bool extrairEventos = false);
  // Cancels every loaded NFCom after querying its protocol; raises the returned
  // event's reason when the authority refuses.
  bool Cancelamento(const std::string& justificativa, std::int64_t lote = 0);
  // Sends the events of EventoNFCom (at most 20), completed from the loaded NFCom;
  // raises the authority's reason for any answer but 135.
  bool EnviarEvento(std::int64_t idLote);

  TStatusNFCom Status() const { return static_cast<TStatusNFCom>(StatusCodigo()); }
  void SetStatus(TStatusNFCom status) { DefinirStatusCodigo(static_cast<int>(status)); }

  static std::string GetNomeModeloDFe() { return "NFCom"; }
  static std::string GetNameSpaceURI();
  static bool CstatConfirmada(int v) { return v == 100 || v == 110 || v == 150 || (v >= 301 && v <= 303); }
  static bool CstatProcessado(int v) { return CstatConfirmada(v); }
  static bool CstatCancelada(int v) { return v == 101 || v == 135 || v == 151 || v == 155; }
  static constexpr std::size_t kMaximoDocumentos = 50;
  static constexpr std::size_t kMaximoEventos = 20;

  TSchemaNFCom IdentificaSchema(const std::string& xml) const;
  // The schema file of a layout's service for a version; empty when the layout has none.
  std::filesystem::path GerarNomeArqSchema(TLayOutNFCom layout, double versaoServico);
  // Empty for version 0.
  std::filesystem::path GerarNomeArqSchemaEvento(TSchemaNFCom schema, double versaoServico) const;

  // The service table "ZAZiNFComServicos": the settings' override file
  // (WebServices.ArquivoServicos) when set, else the one built from the official
  // lists (WebServices.PathServicos, or those shipped). Sections "NFCom_<UF>_<P|H>",
  // "Usar" naming another section; keys "<service>_<version>".
  const TIniFile& TabelaServicos();
  // The address of a service (or of "URL-QRCode", "URL-ConsultaNFCom") for the state
  // key, environment and version: the version's key, else the newest one not above it,
  // else the service's name alone, following "Usar". Raises the table's messages: a
  // missing section, a redirection that comes back to a section, a missing key; an empty
  // address is a service not configured. versaoAchada gets the version of the key read.
  std::string URLDoServico(const std::string& uf, TZAZiTipoAmbiente ambiente, const std::string& servico,
                           double versao, double* versaoAchada = nullptr);
  // The state key of the configured emission form ("SVC-AN", "SVC-RS" or the state).
  std::string ChaveUF() const;
  std::string LerVersaoDeParams(TLayOutNFCom layout) const;
  // The QR-code version a layout takes: layout 1.00 always version 1; a later layout the
  // configured one when above 1, else 1.
  static TVersaoQrCode AjustarVersaoQRCode(TVersaoQrCode versaoQRCode, TVersaoNFCom versaoXML);
  std::string GetURLConsultaNFCom(int cUF, TZAZiTipoAmbiente ambiente);
  std::string GetURLQRCode(const TNFCom& nfcom);

 protected:
  std::string TextoDoEvento() override;
  std::string PdfDoEvento() override;
  std::string IdDoEvento() const override;

 private:
  std::unique_ptr<TWebServices> webServices_;
  TZAZiNFComDANFComClass* danfcom_ = nullptr;
  std::filesystem::path tableLoaded_;
  std::unique_ptr<TIniFile> table_;
};

}  // namespace orvane::dfe::nfcom
