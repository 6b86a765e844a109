#pragma once
// What every ABRASF 1.00 family on SOAP shares: its operations table (request element,
// body form, SOAP action, response paths), the four body forms, the answer-treatment
// steps, the walk of the response paths, and the provider that creates the family's
// writer, reader and transport. A family is a settings step and a table over these.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfse/abrasf/provider_v1.h"
#include "dfe/nfse/abrasf/reader_v1.h"
#include "dfe/nfse/abrasf/writer_v1.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/webservice.h"

namespace orvane::dfe::nfse {

// How a transport operation carries the header and the message in the SOAP body.
enum class TFormaCorpo {
  CdataPar,       // request element > header field + data field, each as CDATA
  EscapadoPar,    // the same, both texts escaped
  EscapadoUnico,  // request element > one field with the escaped message; no header
  CdataUnico,     // request element > one field with the message as CDATA; no header
  UnicoBruto,     // request element > one field with the message as markup; no header
  Bruto,          // request element (service namespace as default) > the message; no header
  BrutoPrefixado, // request element in the service prefix > the message; no header
  ChaveConteudo,  // request element > "Chave" with the access key, then the message root's content
  ConteudoChave,  // the same, the key last
  BrutoCredenciais, // request element in the service prefix > the message, then "username" and "password"
  Direto,         // the message itself as the body's content, no request element
  Escapado,       // the escaped message as the request element's whole content; no header
  BrutoPar,       // request element > header field + data field, each holding its markup
  Conteudo,       // request element > the message root's content, as markup; no header
  BrutoCabecalho,  // request element > the header's markup, then the message's
  BrutoDadosUsuario  // request element > the message's markup, then the header's (the user block)
};

struct TOperacaoSoap {
  TMetodo metodo;
  std::string elemento;  // with the service prefix where the family uses one
  TFormaCorpo forma;
  // The SOAP action; "{ns}" stands for the service namespace.
  std::string acao;
  std::vector<std::string> caminhos;
  std::string campoDados = "nfseDadosMsg";
  std::string campoCabecalho = "nfseCabecMsg";
  // The service prefix declared on the request element instead of the envelope.
  bool nsNoElemento = false;
  // With `limite` set, the element used while the component holds that many RPS or fewer.
  std::string elementoLimitado;
  int limite = 0;
  // An element without prefix between the request element and the fields.
  std::string campoInterno;
  // The key forms: the message's root element whose content is sent.
  std::string raizMensagem;
  // The message goes with the XML declaration in front.
  bool comDeclaracao = false;
  // An element in the service prefix around the request element (the request element
  // then carries the prefix too).
  std::string elementoExterno;
  // Envelope declarations of this operation alone, written after the service prefix's.
  std::vector<std::string> declaracoesOperacao;
  // The default namespace declared on this operation's request element instead of the
  // service's.
  std::string nsOperacao;
  // Declarations written on the request element itself (" xmlns=...").
  std::string atributos;
};

// What a call knows of the component: its RPS count and the access key.
struct TContextoChamada {
  int quantidadeRps = 0;
  std::string chave;
  std::string soapAction;  // the city table's SoapAction of the environment ("{sa}" in an action)
  std::string usuario, senha;  // the web-service user and password of the credentials form
  bool producao = false;
  int codigoMunicipio = 0;  // the component's city
  // A Params value of the city table: a response path step "{Chave}" is that value.
  std::function<std::string(const std::string&)> parametro;
  std::string cnpj, uf;  // the issuer's CNPJ as stored, the city's state
  core::DateTime agora;  // the component's clock at the call
};

using TPassoTratamento = std::function<std::string(const std::string&)>;

struct TFamiliaSoap {
  std::string nome;  // the family as the city table names it
  bool soap12 = false;
  std::string prefixo;  // the service prefix ("ws"); empty: none
  std::vector<TOperacaoSoap> operacoes;
  // The text steps the family runs on the answer before the SOAP body is taken.
  std::vector<TPassoTratamento> tratamento;
  // Namespace declarations of the envelope besides the service prefix's, by environment.
  std::vector<std::string> (*declaracoes)(bool producao) = nullptr;
  // The action base when the city table gives no SoapAction ("{sa/}" in an action: the
  // table's, else this, with one "/" at its end).
  std::string acaoPadrao;
  // The SOAP header of every call (WS-Security); none when null.
  std::string (*cabecalhoSoap)(const TContextoChamada& ctx) = nullptr;
  // The header field's text built for each call from the credentials of that moment;
  // when null, the provider's header.
  std::string (*cabecalhoDados)(const TContextoChamada& ctx) = nullptr;
  // The provider's header travels in the SOAP Header instead of a field of the body.
  bool cabecalhoNoSoap = false;
  // A secret of the SOAP header derived from the call's context, masked wherever the
  // transport shows or saves what it sent; none when null.
  std::string (*segredoSoap)(const TContextoChamada& ctx) = nullptr;
  // An empty answer reaches the family's answer steps (which report it as such) rather
  // than failing in the transport as a connection error.
  bool respostaVaziaAoProvedor = false;
  const TOperacaoSoap* Operacao(TMetodo m) const;
};

// The answer-treatment steps of the municipal families.
namespace tratamento {
std::string FormaUtf8(const std::string& t);
std::string RemoverDeclaracao(const std::string& t);
std::string Limpar(const std::string& t);
std::string DecodificarEntidades(const std::string& t);
std::string Desescapar(const std::string& t);
std::string RemoverCdata(const std::string& t);
std::string ApertarTags(const std::string& t);
std::string RemoverPrefixos(const std::string& t);
std::string EmbrulharEmA(const std::string& t);
// An answer whose markup is escaped but whose "&" of a text is not always: such an "&"
// (raw, or escaped once where the embedded document needs it twice) is written so that
// the embedded document still parses and the text keeps its character.
std::string RepararEComercial(const std::string& t);
// An answer of plain markup: every "&" that opens no XML entity or character reference
// (a raw "&" of a text, or an HTML name the parser does not know) written as "&amp;".
std::string EscaparEComercialSolto(const std::string& t);
// The base cleaning: the content of the SOAP Body (any prefix), else the text itself.
std::string CorpoSoap(const std::string& t);
// The declaration removed wherever the first one's text occurs again.
std::string RemoverDeclaracoes(const std::string& t);
}  // namespace tratamento

// The environment code of the web-service settings: 1 production, 2 homologation. Any
// other value is refused.
int CodigoAmbiente(TZAZiTipoAmbiente a);

// The two messages of a service without an address in the environment in use.
void ConferirUrlFamilia(const TConfigWebServices& w, TZAZiTipoAmbiente ambiente, TMetodo metodo);

class TZAZiNFSeXWebservice;
// The family's transport for one call, on SOAP 1.1 or 1.2 as the family says.
std::unique_ptr<TZAZiNFSeXWebservice> CriarTransporteFamilia(TZAZiNFSeX& owner, TMetodo metodo, const std::string& url,
                                                             const TFamiliaSoap& familia, const std::string& servicoNs,
                                                             const std::string& soapAction);

// The body forms. Escaping puts "&" first, then "<" and ">"; CDATA splits every "]]>".
std::string Escapar(const std::string& t);
std::string Cdata(const std::string& t);
std::string FormarCorpo(const TOperacaoSoap& op, const std::string& elemento, const std::string& declaracao,
                        const std::string& cabecalho, const std::string& mensagem, const TContextoChamada& ctx = {});
// The content of the first element of that name (any prefix, letter case aside), without
// its tags; raises when the message has no such element, for nothing is sent without it.
std::string ConteudoDoElemento(const std::string& xml, const std::string& nome);

// The path walk: from the body's root, each step the first child of that name in any
// namespace; a child holding a document as text (escaped or CDATA) is read as that
// document, its entities decoded once, there and nowhere else. A root "a" is the answer
// itself. A walk that does not reach its last step raises EZAZiNFSeRespostaIlegivel:
// an answer without the element asked for is never taken for the service's reply.
std::string CaminharResposta(const std::string& corpo, const std::vector<std::string>& caminhos);

// One operation of the table: the body built in its form, the service prefix declared
// where the table says, the action; then the response paths walked.
std::string ChamarOperacao(const TFamiliaSoap& familia, const std::string& servicoNs, TMetodo metodo,
                           const std::string& cabecalho, const std::string& mensagem, const TContextoChamada& ctx,
                           const std::function<std::string(const std::string&, const std::string&,
                                                           const std::vector<std::string>&, const std::string&)>& executar);

// The transport of a family over SOAP 1.1 or 1.2: each operation of its table.
template <class Base>
class TZAZiNFSeXWebserviceFamilia : public Base {
 public:
  TZAZiNFSeXWebserviceFamilia(TZAZiNFSeX& owner, TMetodo metodo, std::string url, std::string mime,
                              const TFamiliaSoap& familia, std::string servicoNs)
      : Base(owner, metodo, std::move(url), "POST", std::move(mime)), familia_(familia), servicoNs_(std::move(servicoNs)) {
    this->respostaVaziaAceita_ = familia.respostaVaziaAoProvedor;
  }

  std::string Recepcionar(const std::string& c, const std::string& m) override { return chamar(TMetodo::tmRecepcionar, c, m); }
  std::string RecepcionarSincrono(const std::string& c, const std::string& m) override {
    return chamar(TMetodo::tmRecepcionarSincrono, c, m);
  }
  std::string GerarNFSe(const std::string& c, const std::string& m) override { return chamar(TMetodo::tmGerar, c, m); }
  std::string ConsultarSituacao(const std::string& c, const std::string& m) override {
    return chamar(TMetodo::tmConsultarSituacao, c, m);
  }
  std::string ConsultarLote(const std::string& c, const std::string& m) override { return chamar(TMetodo::tmConsultarLote, c, m); }
  std::string ConsultarNFSePorRps(const std::string& c, const std::string& m) override {
    return chamar(TMetodo::tmConsultarNFSePorRps, c, m);
  }
  std::string ConsultarNFSe(const std::string& c, const std::string& m) override { return chamar(TMetodo::tmConsultarNFSe, c, m); }
  std::string Cancelar(const std::string& c, const std::string& m) override { return chamar(TMetodo::tmCancelarNFSe, c, m); }
  std::string ConsultarNFSePorFaixa(const std::string& c, const std::string& m) override {
    return chamar(TMetodo::tmConsultarNFSePorFaixa, c, m);
  }
  std::string ConsultarNFSeServicoPrestado(const std::string& c, const std::string& m) override {
    return chamar(TMetodo::tmConsultarNFSeServicoPrestado, c, m);
  }
  std::string ConsultarNFSeServicoTomado(const std::string& c, const std::string& m) override {
    return chamar(TMetodo::tmConsultarNFSeServicoTomado, c, m);
  }
  std::string SubstituirNFSe(const std::string& c, const std::string& m) override {
    return chamar(TMetodo::tmSubstituirNFSe, c, m);
  }
  std::string ConsultarLinkNFSe(const std::string& c, const std::string& m) override {
    return chamar(TMetodo::tmConsultarLinkNFSe, c, m);
  }

 protected:
  std::string TratarXmlRetornado(const std::string& resposta) override {
    std::string t = resposta;
    for (const TPassoTratamento& passo : familia_.tratamento) t = passo(t);
    return this->ExtrairCorpoSoap(t);
  }
  std::string Mascarar(const std::string& texto) const override {
    std::string t = Base::Mascarar(texto);
    if (!familia_.segredoSoap) return t;
    TContextoChamada ctx;
    ctx.cnpj = this->owner_.Configuracoes.Geral.Emitente.CNPJ;
    const std::string s = familia_.segredoSoap(ctx);
    if (s.size() < 3) return t;
    for (std::size_t p = 0; (p = t.find(s, p)) != std::string::npos; p += 8) t.replace(p, s.size(), "********");
    return t;
  }

 private:
  std::string chamar(TMetodo m, const std::string& cabecalho, const std::string& mensagem) {
    // The message as the provider built and signed it is what the transport keeps.
    this->msgOrig_ = mensagem;
    TContextoChamada ctx;
    ctx.quantidadeRps = static_cast<int>(this->owner_.NotasFiscais.Count());
    ctx.chave = this->owner_.Configuracoes.Geral.Emitente.WSChaveAcesso;
    ctx.soapAction = soapAction_;
    const TEmitenteConfNFSe& e = this->owner_.Configuracoes.Geral.Emitente;
    ctx.usuario = e.WSUser;
    ctx.senha = e.WSSenha;
    ctx.codigoMunicipio = this->owner_.Configuracoes.Geral.CodigoMunicipio();
    ctx.cnpj = e.CNPJ;
    ctx.uf = this->owner_.Configuracoes.Geral.xUF();
    ctx.agora = this->owner_.Relogio.agora();
    IZAZiNFSeXProvider* p = this->owner_.Provider();
    ctx.producao = p && p->ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    ctx.parametro = [p](const std::string& chave) {
      return p ? p->ConfigGeral().Params.ValorParametro(chave) : std::string();
    };
    return ChamarOperacao(familia_, servicoNs_, m, cabecalho, mensagem, ctx,
                          [this](const std::string& acao, const std::string& corpo, const std::vector<std::string>& ns,
                                 const std::string& cabecalhoSoap) {
                            std::string t = this->ExecutarRequisicao(acao, corpo, cabecalhoSoap, {}, ns);
                            this->VerificarFalhaSoap(t);
                            return t;
                          });
  }
  const TFamiliaSoap& familia_;
  std::string servicoNs_;

 public:
  // The city table's SoapAction of the environment, set by the provider that makes it.
  std::string soapAction_;
};

// The provider of an ABRASF 1.00 family on SOAP: the family's table, its writer and
// reader, and the transport made for each service call.
class TZAZiNFSeProviderFamiliaV1 : public TZAZiNFSeProviderABRASFv1 {
 public:
  TZAZiNFSeProviderFamiliaV1(TZAZiNFSeX& owner, const TFamiliaSoap& familia);
  std::string NomeClasse() const override { return "TZAZiNFSeProvider" + familia_.nome; }
  const TFamiliaSoap& Familia() const { return familia_; }

 protected:
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  // The writer options of the family (the base: none).
  virtual void ConfigurarGerador(TNFSeW_ABRASFv1&) {}
  // The service namespace of the prefix: the city table's NameSpace of the environment.
  virtual std::string ServicoNamespace();
  // The URL of the service in the environment in use; the two messages of the common
  // form when there is none.
  std::string UrlDoServico(TMetodo metodo);

 private:
  const TFamiliaSoap& familia_;
};

}  // namespace orvane::dfe::nfse
