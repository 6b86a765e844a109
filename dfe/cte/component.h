#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/documentcomponent.h"
#include "dfe/common/maillink.h"
#include "dfe/cte/conhecimento.h"
#include "dfe/cte/events/eventocte.h"
#include "dfe/cte/messages/inut.h"
#include "dfe/cte/settings.h"

namespace orvane::dfe::cte {

class TWebServices;
class TZAZiDFeDACTeReport;

// The CT-e component: settings, the documents (CT-e, CT-e OS, GTV-e and simplified
// CT-e), signing with the configured certificate, schema lookup, the QR code and the
// contingency key, and the authority's web services (WebServices, dfe/cte/webservices/)
// with the calls that send, query, cancel, void and fetch documents.
class TZAZiCTe : public DocumentComponent {
 public:
  TZAZiCTe();
  ~TZAZiCTe() override;

  TConfiguracoesCTe Configuracoes;
  TConhecimentos Conhecimentos;
  // The event being prepared; EnviarEvento sends each of its events in a request of
  // its own.
  TEventoCTe EventoCTe;
  TinutCTe InutCTe;

  TZAZiDFeDACTeReport* DACTE() const { return dacte_; }
  void SetDACTE(TZAZiDFeDACTeReport* dacte);
  // The linked form, or "Componente DACTE não associado." raised as EZAZiCTeException.
  TZAZiDFeDACTeReport& DACTEOuErro() const;
  void ImprimirEvento();
  void ImprimirEventoPDF();
  void ImprimirInutilizacao();
  void ImprimirInutilizacaoPDF();

  TWebServices& WebServices();
  // Signs and validates every document and sends them: one CT-e synchronously (always
  // in layout 4.00), up to 50 as a batch otherwise. A failed check stops the call with
  // false (and Msg through the log) even when the log handler marks it handled.
  bool Enviar(std::int64_t lote, bool imprimir = false, bool sincrono = false);
  // The situation of the CT-e of the key (the list is emptied first) or of every loaded
  // one. The result is the query's: true when the authority answered with a processed
  // or cancelled document; a failed query raises its Msg unless the log handler marks
  // it handled (false).
  bool Consultar(const std::string& chave = {}, bool extrairEventos = false);
  // Cancels every loaded CT-e after querying its protocol; a failure is raised with the
  // authority's reason when it gave one, the original failure kept as the cause.
  bool Cancelamento(const std::string& justificativa, std::int64_t lote = 0);
  // Sends the events of EventoCTe, each in a request of its own: none or more than 20
  // are refused before anything is sent; each event is completed from its loaded CT-e
  // (CNPJ, key, and a cancellation's protocol). Each answer is matched to its event by
  // type, sequence and key.
  bool EnviarEvento(std::int64_t idLote);
  bool Inutilizar(const std::string& cnpj, const std::string& justificativa, int ano, int serie, int numeroInicial,
                  int numeroFinal);
  bool DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU, const std::string& nsu,
                       const std::string& chCTe = {});
  bool DistribuicaoDFePorUltNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU);
  bool DistribuicaoDFePorNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& nsu);
  bool DistribuicaoDFePorChaveCTe(int cUFAutor, const std::string& cnpjCpf, const std::string& chCTe);

  TStatusZAZiCTe Status() const { return static_cast<TStatusZAZiCTe>(StatusCodigo()); }
  void SetStatus(TStatusZAZiCTe status) { DefinirStatusCodigo(static_cast<int>(status)); }

  std::string GetNomeModeloDFe() const { return ModeloCTeToNome(Configuracoes.Geral.ModeloDF()); }
  static std::string GetNameSpaceURI();
  static bool cStatConfirmado(int v) { return v == 100 || v == 150; }
  static bool cStatProcessado(int v) { return v == 100 || v == 150; }
  static bool cStatCancelado(int v) { return v == 101 || v == 151 || v == 155; }

  TSchemaCTe IdentificaSchema(const std::string& xml) const;
  static TSchemaCTe IdentificaSchemaModal(const std::string& xml);
  // The schema file of a layout's service for a version (the highest one not above it;
  // empty when there is none).
  std::filesystem::path GerarNomeArqSchema(TLayOutCTe layout, double versaoServico);
  std::filesystem::path GerarNomeArqSchemaModal(const std::string& xml, double versaoServico) const;
  std::filesystem::path GerarNomeArqSchemaEvento(TSchemaCTe schema, double versaoServico) const;

  // The address of a service of the table for a model, a region (a state, "SVC-RS",
  // "SVC-SP", "AN"), an environment and a version: the override file's entry first,
  // then the official list. Empty when neither has one (not configured).
  ServiceAddress ServicoDaTabela(TModeloCTe modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente,
                                 TLayOutCTe layout, double versao);
  // The region of the configured emission form for a state.
  std::string RegiaoServicos(const std::string& uf) const;
  std::string LerVersaoDeParams(TLayOutCTe layout);
  std::string GetURLQRCode(const TCTe& cte);
  std::string GetURLConsulta(int cUF, TZAZiTipoAmbiente ambiente);
  std::string GerarChaveContingencia(const TCTe& cte) const;

 protected:
  std::string TextoDoEvento() override;
  std::string PdfDoEvento() override;
  std::string IdDoEvento() const override;

 private:
  std::unique_ptr<TWebServices> webServices_;
  TZAZiDFeDACTeReport* dacte_ = nullptr;
};

}  // namespace orvane::dfe::cte
