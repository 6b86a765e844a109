#pragma once
// SilTecnologia on its own interface (the city's Params with "APIPropria:"): the
// national NFS-e document itself ("NFSe" around "infNFSe", number 0, signed on
// infNFSe) and the signed national "evento" around the request, each as CDATA in the
// "xml" child of the service's SOAP 1.1 operations (NotaFiscalNacionalGerar,
// NotaFiscalNacionalCancelar, NotaFiscalNacionalSubstituir) with an empty action; the
// answers are "Retorno" documents with a list of lower-case messages. The queries are
// the national interface's.
#include <filesystem>
#include <memory>
#include <string>

#include "dfe/nfse/provider/webservice.h"
#include "dfe/nfse/providers/padraonacional/provider.h"

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::dfe::nfse {

class TZAZiNFSeXWebserviceSilTecnologiaAPIPropria : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string EnviarEvento(const std::string& cabecalho, const std::string& msg) override;

 protected:
  // The SOAP body, its entities decoded (the answer document travels escaped in
  // "return"), declarations and prefixes removed.
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderSilTecnologiaAPIPropria : public TZAZiNFSeProviderPadraoNacional {
 public:
  using TZAZiNFSeProviderPadraoNacional::TZAZiNFSeProviderPadraoNacional;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderSilTecnologiaAPIPropria"; }

  // The service's namespace bound to the operations' prefix "nfse".
  static const char* const kNamespaceServico;

  // The message list `lista` of `raiz` (items `mensagem` with codigo, mensagem,
  // correcao; or the list itself): an entry with a text whose code holds "L000" is an
  // alert, with another code an error; then the alert list "ListaMensagemAlertaRetorno";
  // without it, `comErroSimples`: the root's "MensagemErro", else the text of a
  // "return" answer as X201.
  // The sequence of the next event request `id` (key and event code): `informado` when
  // above 0, else the one after the highest of the request files kept in `pasta`
  // ("<id><nnn>-pedRegEvento..."), so two events never share an Id or a file.
  static int ProximoPedido(const std::filesystem::path& pasta, const std::string& id, int informado);

  static void LerMensagens(platform::dfe::XmlElement raiz, TNFSeWebserviceResponse& r, const std::string& lista,
                           const std::string& mensagem, bool comErroSimples);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  std::string AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) override;

  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) override;
  void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSilTecnologiaAPIPropria(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
