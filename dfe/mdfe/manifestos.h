#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "dfe/mdfe/model/mdfe.h"
#include "dfe/mdfe/xml/reader.h"
#include "dfe/mdfe/xml/writer.h"

namespace orvane::dfe::mdfe {

class TZAZiMDFe;

// One manifest loaded into the MDF-e component: its document model with the texts it
// has had on its way (generated or loaded, signed, with the authority's protocol), the
// writer's alerts and the last validation messages.
class TManifesto {
 public:
  explicit TManifesto(TZAZiMDFe& owner);
  ~TManifesto();
  TManifesto(const TManifesto&) = delete;
  TManifesto& operator=(const TManifesto&) = delete;

  TMDFe& MDFe() { return mdfe_; }
  const TMDFe& MDFe() const { return mdfe_; }
  // The file the manifest was loaded from or last written to.
  std::string NomeArq;

  const std::string& XMLOriginal() const { return xmlOriginal_; }
  // Stored with a UTF-8 declaration; XMLAssinado follows it when it carries a signature.
  void SetXMLOriginal(const std::string& text);
  // Signs the manifest first when it has no signed text yet.
  const std::string& XMLAssinado();

  bool Confirmado() const;
  bool Processado() const;
  bool Cancelado() const;
  int cStat() const { return mdfe_.procMDFe.cStat; }
  const std::string& Msg() const { return mdfe_.procMDFe.xMotivo; }
  // The 44-digit access key (the digits of infMDFe.Id).
  std::string NumID() const;
  const std::string& Alertas() const { return alertas_; }
  const std::string& ErroValidacao() const { return erroValidacao_; }
  const std::string& ErroValidacaoCompleto() const { return erroValidacaoCompleto_; }
  const std::string& ErroRegrasdeNegocios() const { return erroRegras_; }

  // The QR code goes into the document before the signature is computed, so that the
  // signed text is the one sent and kept. Refuses a certificate of another issuer
  // unless OnAntesDeAssinar is set; writes the signed file unless only processed
  // manifests are kept.
  void Assinar();
  // The modal group against its schema, then the manifest; raises EZAZiMDFeException
  // with ErroValidacao (or ErroValidacaoCompleto when ExibirErroSchema is on).
  void Validar();
  bool VerificarAssinatura();
  bool ValidarRegrasdeNegocios();
  bool LerXML(const std::string& xml);
  std::string GerarXML();
  bool GravarXML(const std::string& nomeArquivo = {}, const std::string& pathArquivo = {});
  bool GravarStream(std::ostream& saida);
  // The default name is the key + "-mdfe.xml"; an empty key raises "ID Inválido.
  // Impossível Salvar XML".
  std::string CalcularNomeArquivoCompleto(std::string nome, std::string path) const;
  void Imprimir();
  void ImprimirPDF();
  // The INI interchange text of the manifest (generated first when it has no key).
  std::string GerarMDFeIni();
  // Reads the manifest from INI text, with the configured layout version, environment
  // and emission form, and generates its XML.
  bool LerArqIni(const std::string& iniText);
  // Mails the XML as key + "-mdfe.xml" and, with `enviaPDF` and a DAMDFE, its PDF (deleted
  // afterwards unless `manterPDFSalvo`, also when sending failed). "Componente ZAZiMail
  // não associado" without a mail link.
  void EnviarEmail(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                   bool enviaPDF = true, const std::vector<std::string>& cc = {},
                   const std::vector<std::string>& anexos = {}, const std::vector<std::string>& replyTo = {},
                   bool manterPDFSalvo = true, const std::vector<std::string>& bcc = {});

 private:
  void generate();
  TZAZiMDFe& owner_;
  TMDFe mdfe_;
  TMDFeXmlWriter writer_;
  TMDFeXmlReader reader_;
  std::string xmlOriginal_, xmlAssinado_, alertas_, erroValidacao_, erroValidacaoCompleto_, erroRegras_;
};

// The manifests loaded into the component.
class TManifestos {
 public:
  explicit TManifestos(TZAZiMDFe& owner) : owner_(owner) {}

  TManifesto& Add();
  TManifesto& Insert(std::size_t index);
  void Clear() { items_.clear(); }
  std::size_t Count() const { return items_.size(); }
  TManifesto& Items(std::size_t i) { return *items_.at(i); }
  const TManifesto& Items(std::size_t i) const { return *items_.at(i); }

  void GerarMDFe();
  void Assinar();
  // The first failure raises and ends the loop.
  void Validar();
  // False with "Nenhum MDFe carregado" for an empty list.
  bool VerificarAssinatura(std::string& erros);
  bool ValidarRegrasdeNegocios(std::string& erros);
  void Imprimir();
  void ImprimirPDF();

  // Every manifest of the text, in order: a processed one (mdfeProc) whole, a bare one
  // (MDFe) alone. The text is read as UTF-8 unless its declaration names another
  // encoding. A piece that cannot be read is not kept: the error is raised. True when
  // the list holds manifests.
  bool LoadFromString(const std::string& xml, bool gerarMDFe = false);
  bool LoadFromFile(const std::filesystem::path& file, bool gerarMDFe = false);
  bool LoadFromStream(std::istream& in, bool gerarMDFe = false);
  // Adds one manifest read from INI text; a text that cannot be read adds nothing and
  // is raised. True when the list holds manifests.
  bool LoadFromIni(const std::string& iniText);
  // The INI text of the first manifest; empty for an empty list.
  std::string GerarIni();
  // A bare folder gives each manifest its own default name; a file name is refused
  // when more than one manifest is loaded (they would overwrite one another).
  bool GravarXML(const std::string& pathNomeArquivo = {});

 private:
  TZAZiMDFe& owner_;
  std::vector<std::unique_ptr<TManifesto>> items_;
};

}  // namespace orvane::dfe::mdfe
