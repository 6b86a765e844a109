#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/component.h"
#include "dfe/common/maillink.h"
#include "dfe/common/servicetable.h"
#include "dfe/cte/conhecimento.h"
#include "dfe/cte/events/eventocte.h"
#include "dfe/cte/messages/inut.h"
#include "dfe/cte/settings.h"

namespace orvane::platform::dfe {
class Certificate;
class XmlSigner;
class XmlSchema;
}  // namespace orvane::platform::dfe

namespace orvane::dfe::cte {

class TWebServices;
class TZAZiDFeDACTeReport;

// The CT-e component: settings, the documents (CT-e, CT-e OS, GTV-e and simplified
// CT-e), signing with the configured certificate, schema lookup, the QR code and the
// contingency key, and the authority's web services (WebServices, dfe/cte/webservices/)
// with the calls that send, query, cancel, void and fetch documents.
class TZAZiCTe : public TZAZiDFe {
 public:
  TZAZiCTe();
  ~TZAZiCTe() override;
  TZAZiCTe(const TZAZiCTe&) = delete;
  TZAZiCTe& operator=(const TZAZiCTe&) = delete;

  TConfiguracoesCTe Configuracoes;
  TConhecimentos Conhecimentos;
  // The event being prepared; EnviarEvento sends each of its events in a request of
  // its own.
  TEventoCTe EventoCTe;
  TinutCTe InutCTe;
  // Runs before each signature (the issuer's CNPJ is checked against the certificate
  // after it all the same).
  std::function<void()> OnAntesDeAssinar;

  void SetCertificado(std::shared_ptr<const platform::dfe::Certificate> certificate);
  const platform::dfe::XmlSigner& Assinador() override;
  std::shared_ptr<const platform::dfe::Certificate> Certificado() override;
  bool TemCertificado() const override;
  TGeralConf& ConfGeral() override { return Configuracoes.Geral; }
  TArquivosConf& ConfArquivos() override { return Configuracoes.Arquivos; }
  TWebServicesConf& ConfWebServices() override { return Configuracoes.WebServices; }
  TCertificadosConf& ConfCertificados() override { return Configuracoes.Certificados; }

  TZAZiDFeDACTeReport* DACTE() const { return dacte_; }
  void SetDACTE(TZAZiDFeDACTeReport* dacte);
  // The linked form, or "Componente DACTE não associado." raised as EZAZiCTeException.
  TZAZiDFeDACTeReport& DACTEOuErro() const;
  void ImprimirEvento();
  void ImprimirEventoPDF();
  void ImprimirInutilizacao();
  void ImprimirInutilizacaoPDF();

  bool GravarStream(std::ostream& saida);
  // Through the mail link (status stCTeEmail meanwhile); "Componente ZAZiMail não
  // associado" without one.
  void EnviarEmail(const TMensagemDFe& mensagem);
  // Mails the event request as "<digits of the first event's Id>-procEventoCTe.xml"
  // with the event form's PDF (a linked DACTE is required).
  void EnviarEmailEvento(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                         const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                         const std::vector<std::string>& replyTo = {});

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

  TStatusZAZiCTe Status() const { return status_; }
  void SetStatus(TStatusZAZiCTe status);

  std::string GetNomeModeloDFe() const { return ModeloCTeToNome(Configuracoes.Geral.ModeloDF()); }
  static std::string GetNameSpaceURI();
  static bool cStatConfirmado(int v) { return v == 100 || v == 150; }
  static bool cStatProcessado(int v) { return v == 100 || v == 150; }
  static bool cStatCancelado(int v) { return v == 101 || v == 151 || v == 155; }

  TSchemaCTe IdentificaSchema(const std::string& xml) const;
  static TSchemaCTe IdentificaSchemaModal(const std::string& xml);
  std::filesystem::path PastaSchemas() const;
  // The schema file of a layout's service for a version (the highest one not above it;
  // empty when there is none).
  std::filesystem::path GerarNomeArqSchema(TLayOutCTe layout, double versaoServico);
  std::filesystem::path GerarNomeArqSchemaModal(const std::string& xml, double versaoServico) const;
  std::filesystem::path GerarNomeArqSchemaEvento(TSchemaCTe schema, double versaoServico) const;
  std::shared_ptr<const platform::dfe::XmlSchema> Schema(const std::filesystem::path& file);

  // The address of a service of the table for a model, a region (a state, "SVC-RS",
  // "SVC-SP", "AN"), an environment and a version: the override file's entry first,
  // then the official list. Empty when neither has one (not configured).
  ServiceAddress ServicoDaTabela(TModeloCTe modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente,
                                 TLayOutCTe layout, double versao);
  // The region of the configured emission form for a state.
  std::string RegiaoServicos(const std::string& uf) const;
  // The hosts the table and the override file name (for the generic send).
  bool HostDaTabela(const std::string& url);
  std::string LerVersaoDeParams(TLayOutCTe layout);
  std::string GetURLQRCode(const TCTe& cte);
  std::string GetURLConsulta(int cUF, TZAZiTipoAmbiente ambiente);
  std::string GerarChaveContingencia(const TCTe& cte) const;

  std::string Segredo(const std::string& referencia, const std::string& oQue) const;

 private:
  std::function<std::string()> senhaCertificado() const;
  const ServiceTable& tabelaServicos();
  const TIniFile* overrides();
  std::shared_ptr<const platform::dfe::Certificate> certificate_;
  std::unique_ptr<platform::dfe::XmlSigner> signer_;
  std::unique_ptr<TWebServices> webServices_;
  TZAZiDFeDACTeReport* dacte_ = nullptr;
  TStatusZAZiCTe status_ = TStatusZAZiCTe::stCTeIdle;
  std::filesystem::path schemaFolderListed_;
  std::vector<std::filesystem::path> schemaFiles_;
  std::filesystem::path overridesLoaded_;
  std::unique_ptr<TIniFile> overrides_;
  std::filesystem::path tableLoaded_;
  std::unique_ptr<ServiceTable> table_;
};

}  // namespace orvane::dfe::cte
