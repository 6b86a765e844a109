#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/distdfe.h"
#include "dfe/common/messages.h"
#include "dfe/common/retconsreci.h"
#include "dfe/common/documentwebservice.h"
#include "dfe/cte/events/retevento.h"
#include "dfe/cte/settings.h"
#include "dfe/cte/xml/proccte.h"

// The CT-e web services on the template of dfe/common/webservice.h: one class per
// service, and the container the component owns.
namespace orvane::dfe::cte {

class TZAZiCTe;
class TConhecimentos;
class Conhecimento;
class TEventoCTe;

// The document's element (CTe, CTeOS, GTVe, CTeSimp) of a signed text, parsed: the
// element with its namespace, nothing outside it; "<raiz> não encontrada no XML" when
// the text has none.
std::string ElementoDoDocumento(const std::string& xml, const std::string& raiz);

// What every CT-e service adds to the frame: the layout that names its endpoint, no
// SOAP header in layout 4.00 (cteCabecMsg with cUF and versaoDados before), and the
// header restored after each call.
class TCTeWebService : public DocumentWebServiceOf<TStatusZAZiCTe, TLayOutCTe> {
 public:
  using Owner = TZAZiCTe;
  explicit TCTeWebService(TZAZiCTe& owner);

 protected:
  TConfiguracoesCTe& Cfg();
  void PrepararServico() override;
  void EncerrarServico() override;
  void DefinirURL() override;
  std::string VersaoDoLayout() override;
  std::string ElementoCUF() override;
  // Without a header in 4.00, cteCabecMsg otherwise.
  void RegraCabecalho();
  // URL and VersaoServico ("0.00") of Layout for the model, region, environment and
  // version; a service the table does not name raises "not configured".
  void LerServico(TModeloCTe modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente, double versao);
  // The endpoint of a batch service: the model and state of the first document (with
  // `conferirAmbiente`, which must be of the configured environment), the region of
  // the emission form, the documents' layout version. Returns the state's code.
  int LerServicoDosDocumentos(TConhecimentos& docs, TVersaoCTe versao, bool conferirAmbiente);
  // The model of a key (digits 21-22: 57, 64, 67), the configured one otherwise.
  TModeloCTe ModeloDaChave(const std::string& chave) const;
  TZAZiCTe& cte_;
  TZAZiTipoAmbiente TpAmb_ = TZAZiTipoAmbiente::taHomologacao;

 private:
  std::string headerSalvo_;
  bool salvo_ = false;
};

// The service status; the 4.00 layout has its own service and writes cUF.
class TCTeStatusServico : public StatusService<TCTeWebService> {
 public:
  explicit TCTeStatusServico(TZAZiCTe& owner);

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
};

class TCTeRecepcao : public ReceptionService<TCTeWebService> {
 public:
  TCTeRecepcao(TZAZiCTe& owner, TConhecimentos& conhecimentos);
  void Clear() override;

  std::string Lote;
  bool Sincrono = false;
  std::string Protocolo;
  std::unique_ptr<TRetConsSitCTe> CTeRetornoSincrono;

  // The limit of a compressed data message, in characters.
  static constexpr std::size_t kLimiteDados = 512000;

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string PrefixoArquivo() override;

 private:
  TConhecimentos& conhecimentos_;
  TVersaoCTe versaoDocs_ = TVersaoCTe::ve400;
  TretEnvDFe retEnv_;
};

// The processed document (cteProc and its kin) of a signed document and its protocol,
// and the saving rule of an authorised document.
void AplicarProtocolo(TZAZiCTe& cte, Conhecimento& doc, const std::string& xmlProt, const std::string& versao);

class TCTeRetRecepcao : public ReceiptPolling<TCTeWebService> {
 public:
  TCTeRetRecepcao(TZAZiCTe& owner, TConhecimentos& conhecimentos);
  TRetConsReciDFe& CTeRetorno() { return Resposta(); }

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void AplicarProtocolo(const TProtDFeCollectionItem& protocolo) override;
  void DesfazerProtocolo(const std::string& chave) override;

 private:
  TConhecimentos& conhecimentos_;
  TVersaoCTe versaoDocs_ = TVersaoCTe::ve400;
};

// One receipt query, without polling and without touching the documents: true when
// the batch is processed (104).
class TCTeRecibo : public ReceiptQuery<TCTeWebService> {
 public:
  TCTeRecibo(TZAZiCTe& owner, TConhecimentos& conhecimentos);
  TRetConsReciDFe& CTeRetorno() { return Resposta(); }

 protected:
  void DefinirURL() override;

 private:
  TConhecimentos& conhecimentos_;
};

class TCTeConsulta : public KeyQuery<TCTeWebService> {
 public:
  TCTeConsulta(TZAZiCTe& owner, TConhecimentos& conhecimentos);
  void Clear() override;

  const std::string& CTeChave() const { return chave_; }
  // The digits of a valid access key; anything else raises
  // "Chave \"<value>\" inválida.".
  void SetCTeChave(const std::string& chave) { DefinirChave(chave); }
  std::string RetCTeDFe;
  TProcDFe protCTe{"4.00", "", "cteProc", "CTe"};
  TRetCancCTe retCancCTe;
  TRetEventoCTeCollection procEventoCTe;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string ElementoCUF() override { return "<cUF>" + std::to_string(cUF) + "</cUF>"; }
  std::string DigestDaResposta() const override { return protCTe.digVal; }

 private:
  void GravarEventosConsulta();
  TConhecimentos& conhecimentos_;
};

// Sends one event of the event request (Indice), signed and validated, and matches
// the authority's answer to it by type, sequence and key.
class TCTeEnvEvento : public EventSend<TCTeWebService> {
 public:
  TCTeEnvEvento(TZAZiCTe& owner, TEventoCTe& evento);
  void Clear() override;

  std::size_t Indice = 0;
  std::unique_ptr<TRetEventoCTe> EventoRetorno;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void MontarEnvelope() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;

 private:
  TEventoCTe& evento_;
  std::string cnpj_, ie_;
};

class TCTeInutilizacao : public TCTeWebService {
 public:
  explicit TCTeInutilizacao(TZAZiCTe& owner);
  std::string NomeClasse() const override { return "TCTeInutilizacao"; }
  void Clear() override;

  std::string ID;
  int Modelo = 57, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
  std::string CNPJ;
  const std::string& Justificativa() const { return justificativa_; }
  // Trimmed; empty or shorter than 15 characters raises through the error path.
  void SetJustificativa(const std::string& j);
  std::string Protocolo;
  std::string versao;
  TZAZiTipoAmbiente TpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  core::DateTime dhRecbto;
  std::string XML_procInutCTe;
  std::string NomeArquivo;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string PrefixoArquivo() override;

 private:
  std::string justificativa_;
};

class TCTeConsultaCadastro : public TCTeWebService {
 public:
  explicit TCTeConsultaCadastro(TZAZiCTe& owner);
  std::string NomeClasse() const override { return "TCTeConsultaCadastro"; }
  void Clear() override;

  std::string UF;
  const std::string& IE() const { return ie_; }
  const std::string& CNPJ() const { return cnpj_; }
  const std::string& CPF() const { return cpf_; }
  // Each empties the other two when given a value.
  void SetIE(const std::string& v);
  void SetCNPJ(const std::string& v);
  void SetCPF(const std::string& v);
  std::string versao, verAplic;
  int cStat = 0;
  std::string xMotivo;
  core::DateTime DhCons;
  int cUF = 0;
  std::unique_ptr<TRetConsCad> RetConsCad;

 protected:
  void PrepararServico() override;
  void EncerrarServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  void MontarEnvelope() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;

 private:
  std::string ie_, cnpj_, cpf_;
  std::string bodySalvo_;
};

class TDistribuicaoDFe : public TCTeWebService {
 public:
  explicit TDistribuicaoDFe(TZAZiCTe& owner);
  std::string NomeClasse() const override { return "TDistribuicaoDFe"; }
  void Clear() override;

  int cUFAutor = 0;
  std::string CNPJCPF, ultNSU, NSU, chCTe;
  std::string NomeArq;
  std::vector<std::string> ListaArqs;
  std::unique_ptr<TRetDistDFeInt> retDistDFeInt;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string TextoDeFalha(const std::exception&) override;
};

// Sends a complete request message the caller gives (XMLEnvio) to URLEnvio with
// SoapActionEnvio; only to an https address on a host of the services table.
class TCTeEnvioWebService : public GenericSend<TCTeWebService> {
 public:
  explicit TCTeEnvioWebService(TZAZiCTe& owner);
};

class TWebServices {
 public:
  explicit TWebServices(TZAZiCTe& owner);

  TZAZiCTe& ZAZiCTe;
  TCTeStatusServico StatusServico;
  TCTeRecepcao Enviar;
  TCTeRetRecepcao Retorno;
  TCTeRecibo Recibo;
  TCTeConsulta Consulta;
  TCTeInutilizacao Inutilizacao;
  TCTeConsultaCadastro ConsultaCadastro;
  TCTeEnvEvento EnvEvento;
  TDistribuicaoDFe DistribuicaoDFe;
  TCTeEnvioWebService EnvioWebService;

  // Sends the loaded documents and, for a batch received (103), polls its receipt.
  // A failure stops with false through the error path (raised unless handled).
  bool Envia(const std::string& lote, bool sincrono = false);
  bool Envia(std::int64_t lote, bool sincrono = false) { return Envia(std::to_string(lote), sincrono); }
  bool EnviaOS(const std::string& lote);
  bool Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo, int serie,
                 int numeroInicial, int numeroFinal);
};

}  // namespace orvane::dfe::cte

