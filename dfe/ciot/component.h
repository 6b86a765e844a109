#pragma once
// The CIOT component: the contracts of one send (exactly one is sent), each with its
// document, the writer of the chosen operator and the request text, and the web
// service that posts it to eFrete or Pamcard with the company's certificate.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "dfe/ciot/model/ciot.h"
#include "dfe/ciot/settings.h"
#include "dfe/ciot/xml/reader.h"
#include "dfe/ciot/xml/writer.h"
#include "dfe/common/component.h"

namespace orvane::dfe::ciot {

class EZAZiCIOTException : public EZAZiDFeException {
 public:
  using EZAZiDFeException::EZAZiDFeException;
};

class TZAZiCIOT;
class TWebServices;

class TContrato {
 public:
  explicit TContrato(TZAZiCIOT& owner);

  TCIOT& CIOT() { return ciot_; }
  TCIOTW& CIOTW() { return ciotw_; }
  TCIOTR& CIOTR() { return ciotr_; }

  // Writes the request of the document for the configured operator.
  std::string GerarXML();
  // The request to send: the loaded text when the contract was loaded, else the
  // generated one; saved (with the password masked) when the file setting asks.
  void Assinar();
  // Keeps the text as the contract's request; the document is not filled from it.
  bool LerXML(const std::string& xml);
  bool GravarXML(const std::string& nomeArquivo = {}, const std::string& pathArquivo = {});
  std::string GravarStream();
  // Mails the request (credentials masked) as "<NumID>-CIOT.xml" with the files
  // given; `enviaPDF` is not used, the contract has no printed form. Refused
  // without the component's mail link.
  void EnviarEmail(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                   bool enviaPDF = false, const std::vector<std::string>& cc = {},
                   const std::vector<std::string>& anexos = {}, const std::vector<std::string>& replyTo = {});
  // The INI text of the document; reading one fills the document and generates the
  // request from it.
  std::string GerarCIOTIni() const;
  bool LerArqIni(const std::string& ini);

  const std::string& XMLOriginal() const { return xmlOriginal_; }
  void SetXMLOriginal(const std::string& v);
  const std::string& XMLAssinado();
  const std::string& Alertas() const { return alertas_; }
  // Whether the last generation left an alert of a required element without a value.
  bool FaltaObrigatorio() const { return faltaObrigatorio_; }
  const std::string& NomeArq() const { return nomeArq_; }
  void SetNomeArq(const std::string& v) { nomeArq_ = v; }
  bool Carregado() const { return carregado_; }

  std::string NumID() const;
  std::string CalcularNomeArquivo() const;
  std::filesystem::path CalcularPathArquivo() const;
  std::string CalcularNomeArquivoCompleto(std::string nome, std::string pasta) const;

 private:
  TZAZiCIOT& owner_;
  TCIOT ciot_;
  TCIOTW ciotw_;
  TCIOTR ciotr_;
  std::string xmlOriginal_, xmlAssinado_, alertas_, nomeArq_;
  bool carregado_ = false;
  bool faltaObrigatorio_ = false;
};

class TContratos {
 public:
  explicit TContratos(TZAZiCIOT& owner) : owner_(owner) {}
  TContrato& Add();
  TContrato& Items(std::size_t i) { return *items_.at(i); }
  std::size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }
  void Assinar();
  void GerarCIOT();
  // Every contract in order while the earlier ones succeeded; with a name given, the
  // second contract on gets "-2", "-3"... before the extension, one file each.
  bool GravarXML(const std::string& pathNomeArquivo = {});
  // The most contracts one text may bring (a send takes one contract at a time).
  static constexpr std::size_t kMaxContratosDoTexto = 999;
  // Contracts from the text: each part up to "</CIOT>" becomes one.
  bool LoadFromString(const std::string& xml, bool gerarCIOT = false);
  bool LoadFromFile(const std::filesystem::path& arquivo, bool gerarCIOT = false);
  // The whole stream, from its start, as LoadFromString.
  bool LoadFromStream(std::istream& in, bool gerarCIOT = false);
  // A new contract from the INI text (or the file it names).
  bool LoadFromIni(const std::string& ini);
  // The INI text of the first contract; empty without contracts.
  std::string GerarIni() const;

 private:
  TZAZiCIOT& owner_;
  std::vector<std::unique_ptr<TContrato>> items_;
};

class TZAZiCIOT : public TZAZiDFe {
 public:
  TZAZiCIOT();
  ~TZAZiCIOT() override;

  TConfiguracoesCIOT Configuracoes;
  TContratos Contratos{*this};
  TWebServices& WebServices();
  TStatusZAZiCIOT Status() const { return status_; }
  void SetStatus(TStatusZAZiCIOT s);

  // Sends the single contract; true, or raises with the operator's or the refusal's
  // message.
  bool Enviar(const std::string& nomePDF = {});
  // Through the mail link, with the mail status meanwhile (idle again also when
  // it fails); "Componente ZAZiMail não associado" without one.
  void EnviarEmail(const TMensagemDFe& mensagem);

  std::string GetNomeModeloDFe() const { return "CIOT"; }
  TSchemaCIOT IdentificaSchema(const std::string&) const { return TSchemaCIOT::schEnviar; }
  std::string GerarNomeArqSchema(TLayOutCIOT, double) const { return {}; }
  static bool cStatConfirmado(int v) { return v == 100 || v == 150; }
  static bool cStatProcessado(int v) { return v == 100 || v == 110 || v == 150 || v == 301 || v == 302; }
  // The address and version of a service from the service table (section CIOT_XX_P or
  // CIOT_XX_H); an address without a host counts as not configured and gives no URL.
  void LerServicoDeParams(TLayOutCIOT layout, double& versao, std::string& url);
  std::string LerVersaoDeParams(TLayOutCIOT layout);
  // Whether the address is https on a host that an address of the service table (either
  // environment) names.
  bool HostDaTabela(const std::string& url) const;
  // A secret of the settings by its reference; raises naming what was asked for.
  std::string Segredo(const std::string& referencia, const std::string& oQue) const;

  TGeralConf& ConfGeral() override { return Configuracoes.Geral; }
  TArquivosConf& ConfArquivos() override { return Configuracoes.Arquivos; }
  TWebServicesConf& ConfWebServices() override { return Configuracoes.WebServices; }
  TCertificadosConf& ConfCertificados() override { return Configuracoes.Certificados; }
  bool TemCertificado() const override;
  std::shared_ptr<const platform::dfe::Certificate> Certificado() override;
  const platform::dfe::XmlSigner& Assinador() override;

 private:
  TStatusZAZiCIOT status_ = TStatusZAZiCIOT::stCIOTIdle;
  std::unique_ptr<TWebServices> webServices_;
  std::shared_ptr<const platform::dfe::Certificate> certificate_;
};

// Whether the operator has a message for the operation (a contract of another one is
// refused before anything is posted).
bool OperacaoDisponivel(TCIOTIntegradora integradora, TpOperacao operacao);

// The built-in service table: both sections with every key, the operators' hosts left
// empty until an installation's table (WebServices.ArquivoServicos) names them.
std::string TabelaServicosCIOT();

// The text with the content of every Senha and Token element replaced by "********",
// for saved copies; a text that does not parse is masked by its markers.
std::string MascararCredenciais(const std::string& xml);

}  // namespace orvane::dfe::ciot
