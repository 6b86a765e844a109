#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/distdfe.h"
#include "dfe/common/procdfe.h"
#include "dfe/common/retconsreci.h"
#include "dfe/common/documentwebservice.h"
#include "dfe/mdfe/codes/conversions.h"
#include "dfe/mdfe/messages/respostas.h"

// The MDF-e web services of the shared authority environment: one object per service
// on the DF-e template (SOAP 1.2 with mdfeCabecMsg and mdfeDadosMsg, HTTPS with the
// company certificate, request and reply files), held by TWebServices.
namespace orvane::dfe::mdfe {

class TZAZiMDFe;
class TManifestos;
class TManifesto;

class TMDFeWebService : public DocumentWebServiceOf<TStatusZAZiMDFe, TLayOutMDFe> {
 public:
  using Owner = TZAZiMDFe;
  explicit TMDFeWebService(TZAZiMDFe& owner);

 protected:
  // The configured state and environment, asked with the configured layout version.
  void DefinirURL() override;
  std::string VersaoDoLayout() override;
  std::string ElementoCUF() override;
  // The answer's root must be `raiz` in the MDF-e namespace.
  void LerResposta(std::initializer_list<std::string_view> elementos, const char* raiz) override;
  // URL and VersaoServico of Layout for a state and environment.
  void LerServico(const std::string& uf, TZAZiTipoAmbiente ambiente, double versao);
  // The endpoint of a document service: state from the first manifest (which must be
  // of the configured environment), its layout version.
  void LerServicoDoManifesto(TManifestos& lista);

  TZAZiMDFe& mdfe_;
  int cUF_ = 0;
  TZAZiTipoAmbiente TpAmb_ = TZAZiTipoAmbiente::taHomologacao;
};

class TMDFeStatusServico : public StatusService<TMDFeWebService> {
 public:
  explicit TMDFeStatusServico(TZAZiMDFe& owner);
};

// The reception of one manifest, always synchronous: its signed text gzipped and in
// Base64; the answer's protocol is applied to the manifest.
class TMDFeRecepcao : public ReceptionService<TMDFeWebService> {
 public:
  TMDFeRecepcao(TZAZiMDFe& owner, TManifestos& manifestos);
  void Clear() override;

  // The largest data message the service takes (2048 Kbytes).
  static constexpr std::size_t kTamanhoMaximo = 2048u * 1024u;
  // Refuses a data message over the limit: "Tamanho do XML de Dados superior a 2048
  // Kbytes. Tamanho atual: <n> Kbytes".
  static void ConferirTamanho(std::size_t tamanho);

  std::string Lote;
  bool Sincrono = true;
  std::string Protocolo;
  std::string chMDFe;

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string TextoDeFalha(const std::exception&) override;
  std::string PrefixoArquivo() override;

 private:
  TManifestos& manifestos_;
};

// The receipt query of an asynchronous reception, polled. After a synchronous
// reception it is not run: it holds the reception's results for the callers.
class TMDFeRetRecepcao : public ReceiptPolling<TMDFeWebService> {
 public:
  TMDFeRetRecepcao(TZAZiMDFe& owner, TManifestos& manifestos);
  TRetConsReciDFe& MDFeRetorno() { return Resposta(); }

 protected:
  void DefinirURL() override;
  void AplicarProtocolo(const TProtDFeCollectionItem& protocolo) override;
  void DesfazerProtocolo(const std::string& chave) override;

 private:
  TManifestos& manifestos_;
};

// One receipt query, not polled, applying nothing: true for a processed batch (104).
class TMDFeRecibo : public ReceiptQuery<TMDFeWebService> {
 public:
  explicit TMDFeRecibo(TZAZiMDFe& owner);
  TRetConsReciDFe& MDFeRetorno() { return Resposta(); }
};

class TMDFeConsulta : public KeyQuery<TMDFeWebService> {
 public:
  TMDFeConsulta(TZAZiMDFe& owner, TManifestos& manifestos);
  void Clear() override;

  const std::string& MDFeChave() const { return chave_; }
  // The digits of a valid access key; otherwise "Chave "<valor>" inválida.".
  void SetMDFeChave(const std::string& valor) { DefinirChave(valor); }

  TProcDFe protMDFe;
  TRetEventoMDFeCollection procEventoMDFe;
  // The infrastructure authority's protocol (DT-e) the answer carries, when any.
  TProcInfraSA procInfraSA;
  // The manifest with its events (MDFeDFe), when the answer brought events of a loaded
  // manifest; written beside it as key + "-MDFeDFe.xml".
  std::string RetMDFeDFe;

 protected:
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  std::string ElementoCUF() override;
  bool TratarResposta() override;
  std::string DigestDaResposta() const override { return protMDFe.digVal; }

 private:
  void gravarEventos(const TRetConsSitMDFe& r);
  TManifestos& manifestos_;
};

// The single event of the component's holder, signed and validated against the event
// and detail schemas; a registered one (135, 136) is stored as procEventoMDFe.
class TMDFeEnvEvento : public EventSend<TMDFeWebService> {
 public:
  TMDFeEnvEvento(TZAZiMDFe& owner, TEventoMDFe& evento);
  void Clear() override;

  TRetEventoMDFe EventoRetorno;

 protected:
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;

 private:
  TEventoMDFe& evento_;
  std::string cnpjCpf_;
};

struct TInfMDFeNaoEnc {
  std::string chMDFe, nProt;
};

class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService {
 public:
  explicit TMDFeConsultaMDFeNaoEnc(TZAZiMDFe& owner);
  std::string NomeClasse() const override { return "TMDFeConsultaMDFeNaoEnc"; }
  void Clear() override;

  std::string CNPJCPF;
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  std::vector<TInfMDFeNaoEnc> InfMDFe;

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string TextoDeFalha(const std::exception&) override;
};

// The distribution of the documents in which the company is a party: manifests and
// their events, each under its NSU; what it brings is written in the download folders.
class TDistribuicaoDFe : public TMDFeWebService {
 public:
  explicit TDistribuicaoDFe(TZAZiMDFe& owner);
  ~TDistribuicaoDFe() override;
  std::string NomeClasse() const override { return "TDistribuicaoDFe"; }
  void Clear() override;

  std::string CNPJCPF;
  std::string ultNSU;
  std::string NSU;
  std::string chMDFe;
  const std::string& NomeArq() const { return nomeArq_; }
  const std::vector<std::string>& ListaArqs() const { return listaArqs_; }
  TRetDistDFeInt& retDistDFeInt() { return *retorno_; }

 protected:
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string TextoDeFalha(const std::exception&) override;

 private:
  std::unique_ptr<TRetDistDFeInt> retorno_;
  std::string nomeArq_;
  std::vector<std::string> listaArqs_;
};

// Sends a complete request message the caller gives to an https address of a host
// the services table names.
class TMDFeEnvioWebService : public GenericSend<TMDFeWebService> {
 public:
  explicit TMDFeEnvioWebService(TZAZiMDFe& owner);
};

class TWebServices {
 public:
  explicit TWebServices(TZAZiMDFe& owner);
  ~TWebServices();

  TMDFeStatusServico StatusServico;
  TMDFeRecepcao Enviar;
  TMDFeRetRecepcao Retorno;
  TMDFeRecibo Recibo;
  TMDFeConsulta Consulta;
  TMDFeEnvEvento EnvEvento;
  TMDFeConsultaMDFeNaoEnc ConsMDFeNaoEnc;
  TDistribuicaoDFe DistribuicaoDFe;
  TMDFeEnvioWebService EnvioWebService;

  // Sends the loaded manifest; a refusal raises Enviar.Msg after the results were
  // copied into Retorno. A handled failure gives false.
  bool Envia(const std::string& lote, bool sincrono = true);
  bool Envia(std::int64_t lote, bool sincrono = true) { return Envia(std::to_string(lote), sincrono); }
  bool ConsultaMDFeNaoEnc(const std::string& cnpjCpf);

 private:
  TZAZiMDFe& owner_;
};

}  // namespace orvane::dfe::mdfe
