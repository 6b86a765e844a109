#pragma once
// RLZ on its own layout (1.00): one "nota" document per invoice, escaped in "params" of
// the SOAP operation "gravaNotaXML"; the invoices of a month through "listarNotasXML".
// The answers carry "nota" elements whose "codigo" 1 is success, any other an error.
#include <memory>

#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/provider/webservice.h"
#include "dfe/nfse/xml/reader.h"
#include "dfe/nfse/xml/writer.h"

namespace orvane::platform::dfe {
class XmlElement;
}

namespace orvane::dfe::nfse {

class TNFSeW_RLZ : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_RLZ"; }

 protected:
  XmlElement GerarServicos();
  XmlElement GerarTomador();
};

// A returned "nota": number, date, series, verification code, link, services, the
// provider and the taker.
class TNFSeR_RLZ : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_RLZ"; }
};

class TZAZiNFSeXWebserviceRLZ : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;
  std::string GerarNFSe(const std::string& cabecalho, const std::string& msg) override;
  std::string ConsultarNFSe(const std::string& cabecalho, const std::string& msg) override;

 protected:
  // The body's content with the escaped answer decoded once and its first declaration
  // removed.
  std::string TratarXmlRetornado(const std::string& resposta) override;
};

class TZAZiNFSeProviderRLZ : public TZAZiNFSeProviderProprio {
 public:
  using TZAZiNFSeProviderProprio::TZAZiNFSeProviderProprio;
  std::string NomeClasse() const override { return "TZAZiNFSeProviderRLZ"; }

  // The "nota" children of `no`: a "codigo" other than "1" is an error with its
  // "mensagem".
  static void ProcessarMensagemErros(platform::dfe::XmlElement no, TNFSeWebserviceResponse& r);

 protected:
  void Configuracao() override;
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override;
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override;
  std::unique_ptr<TZAZiNFSeXWebservice> CriarServiceClient(TMetodo metodo) override;
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  std::string GerarMsgDadosEmitir(TNFSeEmiteResponse& r, const std::string& rpsDoLote) override;
  std::string GerarRps(TNotaFiscal& nota) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
  void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) override;
};

std::shared_ptr<TZAZiNFSeXProvider> criarProviderRLZ(TZAZiNFSeX& c);

}  // namespace orvane::dfe::nfse
