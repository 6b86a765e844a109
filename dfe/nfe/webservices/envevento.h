#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfe/events/eventonfe.h"
#include "dfe/nfe/events/retevento.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

// Sends a batch of events (envEvento) about issued documents. The endpoint follows the
// kind of the first event (the state's event service, the national environment "AN",
// the shared authority "SVRS" or the NFC-e EPEC service); every event is rebuilt with
// the data its kind carries, signed on infEvento, the message validated against its
// schema and each event's detail against the schema of its own type (the tax-reform
// events, which have no published detail schema, by their structure). The answer
// (128 when the batch was processed) is matched to each event by key, type and
// sequence; a registered event (135, 136, 155) gets its procEventoNFe, kept in its
// RetInfEvento and, with Arquivos.SalvarEvento, written as
// "<digits of the event Id>-procEventoNFe.xml" into the event folder.
class TNFeEnvEvento : public TNFeWebService {
 public:
  TNFeEnvEvento(TZAZiNFe& owner, TEventoNFe& evento);
  ~TNFeEnvEvento() override;
  std::string NomeClasse() const override { return "TNFeEnvEvento"; }
  void Clear() override;

  std::int64_t idLote = 0;
  int cStat = 0;
  std::string xMotivo;
  TZAZiTipoAmbiente TpAmb = TZAZiTipoAmbiente::taHomologacao;
  TRetEventoNFe& EventoRetorno() { return *retorno_; }

  // The layout and region an event goes to (the routing of the batch's first event).
  struct Destino {
    TLayOut layout;
    std::string regiao;
  };
  Destino DestinoDoEvento(const TInfEvento& evento) const;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  TpcnModeloDF ModeloDoEnvio() const override;
  // Only a cancellation tells the integrator which document it cancels.
  bool LevaNotaAoIntegrador() const override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string PrefixoArquivo() override;

 private:
  std::filesystem::path PastaEvento(const std::string& cnpj, const std::string& ie) const;

  TEventoNFe& evento_;
  std::unique_ptr<TRetEventoNFe> retorno_;
  // Per event of the sent batch: its signed infEvento and its Signature, as text.
  std::vector<std::string> infEventos_;
  std::vector<std::string> assinaturas_;
};

// Checks the detail of a tax-reform event by its structure (these events have no
// detail schema in the published package): the elements its type carries, in order,
// with their formats. Empty when it holds; otherwise what is wrong.
std::string ConferirEstruturaEvento(const std::string& tpEvento, const std::string& detEventoXml);

}  // namespace orvane::dfe::nfe
