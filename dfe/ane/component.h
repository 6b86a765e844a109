#pragma once
#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dfe/ane/provider.h"
#include "dfe/ane/settings.h"
#include "dfe/ane/webservices/respostas.h"
#include "dfe/common/component.h"
#include "dfe/common/inifile.h"
#include "dfe/common/maillink.h"

namespace orvane::platform::dfe {
class Certificate;
class XmlSigner;
}  // namespace orvane::platform::dfe

// The cargo-insurance endorsement (averbação) component: the authorised NF-e, CT-e or
// MDF-e to endorse, the settings, the provider of the company's insurer and the
// answers of the send and of the query.
namespace orvane::dfe::ane {

class TZAZiANe;

// The digits of the first Id attribute of a document (its access key).
std::string ChaveDoDocumento(const std::string& xml);

// The endorsement request data of one document.
class TANe {
 public:
  std::string usuario, senha, codatm;
  // The file name and the insured issuer's CNPJ sent in the ELT and Porto Seguro headers.
  std::string NomeArq, CNPJ;
  // The complete XML of the authorised document; never rewritten by a send.
  std::string xmlDFe;
  // The ATM mail-back request.
  std::string aplicacao, assunto, remetentes, destinatarios, corpo, chave, chaveresp;
};

class TDocumento {
 public:
  explicit TDocumento(TZAZiANe& owner);
  TANe ANe;
  std::string NomeArq;
  bool Confirmada = false;
  // The request sent or the insurer's answer of the last send; the loaded text until then.
  std::string Xml;
  const std::string& Alertas() const { return alertas_; }

  // Keeps the text as the document to endorse; "Nenhuma seguradora selecionada"
  // without a provider.
  bool LerXML(const std::string& xml);
  std::string GerarXML();
  // Writes Xml as `nomeArquivo` into `pathArquivo`; an empty name gives
  // "<digits of the protocol or of the document's key>-ANe.xml", an empty folder the
  // endorsement folder (PathANe, else the save folder). Sets NomeArq to the written
  // file; false when there is nothing to write.
  bool GravarXML(const std::string& nomeArquivo = {}, const std::filesystem::path& pathArquivo = {});
  bool GravarStream(std::ostream& saida);
  // Mails the document's Xml as "<NomeArq or the key's digits>-ANe.xml" through the
  // component; "Componente ZAZiMail não associado" without a mail link.
  void EnviarEmail(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                   const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                   const std::vector<std::string>& replyTo = {});
  static std::string CalcularNomeArquivoCompleto(const std::string& nomeArquivo, const std::filesystem::path& pasta);

 private:
  TZAZiANe& owner_;
  std::string alertas_;
};

class TDocumentos {
 public:
  explicit TDocumentos(TZAZiANe& owner) : owner_(owner) {}
  TDocumentos(const TDocumentos&) = delete;
  TDocumentos& operator=(const TDocumentos&) = delete;

  bool Transacao = false;
  std::string NumeroLote, XMLLoteOriginal, XMLLoteAssinado, Alertas;

  TDocumento& New();
  // Raises std::out_of_range for a bad index.
  TDocumento& Items(std::size_t index) { return *items_.at(index); }
  TDocumento& operator[](std::size_t index) { return Items(index); }
  std::size_t Count() const { return items_.size(); }
  void Clear() { items_.clear(); }
  std::string GetNamePath() const { return "Documento"; }

  void GerarANe();
  bool LoadFromString(const std::string& xml, bool gerarANe = false);
  bool LoadFromStream(std::istream& in, bool gerarANe = false);
  bool LoadFromFile(const std::filesystem::path& arquivo, bool gerarANe = false);
  // Every document into the file's folder (its name for each); true for an empty list.
  bool GravarXML(const std::filesystem::path& pathNomeArquivo = {});

 private:
  TZAZiANe& owner_;
  std::vector<std::unique_ptr<TDocumento>> items_;
};

class TZAZiANe : public TZAZiDFe {
 public:
  TZAZiANe();
  ~TZAZiANe() override;

  TConfiguracoesANe Configuracoes;
  TDocumentos Documentos;
  TWebServices WebService;

  const std::shared_ptr<IZAZiANeProvider>& Provider() const { return provider_; }
  TStatusZAZiANe Status() const { return status_; }
  void SetStatus(TStatusZAZiANe status);

  // Sends the one document to the insurer: raises the count refusals of the kind of
  // document and "Nenhuma seguradora selecionada"; otherwise returns the insurer's
  // verdict (WebService.Enviar.Sucesso): a rejection or a transport failure is false,
  // with its items in Erros.
  bool Enviar();
  // Queries the endorsement of a key; true when the query was answered.
  bool Consultar(const std::string& chave);
  bool AverbarNFe();
  bool AverbarCTe();
  bool DeclararMDFe();
  bool AddBackMail() { return true; }
  // Sends through the mail link (status stANeEmail meanwhile, idle again also on a
  // failure); "Componente ZAZiMail não associado" without one.
  void EnviarEmail(const TMensagemDFe& mensagem);

  void SetSeguradora(TSeguradora seguradora, TVersaoANe versao = TVersaoANe::ve200);
  // Replaces the provider by a new one of the insurer of the general settings.
  void SetProvider();
  // Reads the service table once (the shipped one, then the sections of the override
  // file WebServices.ArquivoServicos, whose keys win).
  void LerSeguradoras();
  const TIniFile& TabelaServicos() const { return tabela_; }

  std::string GetNomeModeloDFe() const { return "ANe"; }
  static std::string GetNameSpaceURI() { return {}; }
  // The secret behind a reference of the settings (the insurer password).
  std::string Segredo(const std::string& referencia, const std::string& oQue) const;

  void SetCertificado(std::shared_ptr<const platform::dfe::Certificate> certificate);
  std::shared_ptr<const platform::dfe::Certificate> Certificado() override;
  const platform::dfe::XmlSigner& Assinador() override;
  bool TemCertificado() const override;
  TGeralConf& ConfGeral() override { return Configuracoes.Geral; }
  TArquivosConf& ConfArquivos() override { return Configuracoes.Arquivos; }
  TWebServicesConf& ConfWebServices() override { return Configuracoes.WebServices; }
  TCertificadosConf& ConfCertificados() override { return Configuracoes.Certificados; }

 private:
  void verificarQuantidade(TTipoDoc tipo);
  std::shared_ptr<IZAZiANeProvider> provider_;
  TStatusZAZiANe status_ = TStatusZAZiANe::stANeIdle;
  TIniFile tabela_;
  bool tabelaLida_ = false;
  std::shared_ptr<const platform::dfe::Certificate> certificate_;
  std::unique_ptr<platform::dfe::XmlSigner> signer_;
};

}  // namespace orvane::dfe::ane
