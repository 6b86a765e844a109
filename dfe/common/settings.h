#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/inifile.h"
#include "platform/dfe/secrets.h"
#include "platform/dfe/timezone.h"

// The settings groups shared by every electronic-document component. Secrets (the
// certificate password, the software house's security code) are held only as
// references; the component resolves them through the settings' SecretResolver.
namespace orvane::dfe {

struct TGeralConf {
  TZAZiTipoEmissao FormaEmissao = TZAZiTipoEmissao::teNormal;
  bool ExibirErroSchema = true;
  std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  bool ValidarDigest = true;
  // Keeps a copy of every web-service request and answer message in the save folder.
  bool Salvar = false;

  virtual ~TGeralConf() = default;
  // The numeric code of FormaEmissao (1 for teNormal ... 9 for teOffLine).
  int FormaEmissaoCodigo() const;
  virtual void GravarIni(TIniFile& ini, const std::string& section) const;
  virtual void LerIni(const TIniFile& ini, const std::string& section);
};

// The lowest TLS version the web services accept.
enum class TSSLTipo { TLSv1_2, TLSv1_3 };

enum class TSepararPor { spCNPJ, spIE, spModelo, spAno, spMes, spDia, spLiteral };

struct TArquivosConf {
  bool Salvar = false;
  std::filesystem::path PathSalvar;
  // Empty: the schema folder shipped with the program.
  std::filesystem::path PathSchemas;
  bool AdicionarLiteral = false;
  bool SepararPorCNPJ = false;
  bool SepararPorIE = false;
  bool SepararPorModelo = false;
  bool SepararPorAno = false;
  bool SepararPorMes = false;
  bool SepararPorDia = false;
  // Order of the sub-folders; empty: CNPJ, IE, model, year, month, day, literal.
  std::vector<TSepararPor> OrdenacaoPath;

  virtual ~TArquivosConf() = default;

  // The folder for a document: `path` (or PathSalvar when empty) followed by the
  // sub-folders the separation settings select; a literal is not appended again when
  // the folder already ends with it; the folder is created when missing. The CNPJ and
  // the IE name their folders by their letters and digits only. A folder that would
  // lie outside the starting one raises EZAZiException and nothing is created.
  std::filesystem::path GetPath(const std::filesystem::path& path, const std::string& literal,
                                const std::string& cnpj, const std::string& ie, core::DateTime data,
                                const std::string& modeloDescr) const;
  virtual void GravarIni(TIniFile& ini, const std::string& section) const;
  virtual void LerIni(const TIniFile& ini, const std::string& section);
};

// The file settings of a document family (NF-e, CT-e, MDF-e, NFCom) beyond the save
// folder: the events' folder, the municipality table that completes addresses, and
// the folders of what the distribution service brings. A family adds the settings
// named after its document (its folder, whether its date folders follow the emission).
class DocumentFilesConf : public TArquivosConf {
 public:
  bool SalvarEvento = false;
  bool NormatizarMunicipios = false;
  std::filesystem::path PathEvento;
  std::filesystem::path PathArquivoMunicipios;

  void GravarIni(TIniFile& ini, const std::string& section) const override;
  void LerIni(const TIniFile& ini, const std::string& section) override;

  // Below "Evento"; with AdicionarLiteral a further folder named after the event type.
  std::filesystem::path GetPathEvento(TZAZiTipoEvento tipo, const std::string& cnpj, const std::string& ie,
                                      core::DateTime data) const;
  // The folders of what the distribution service brings (inside the save folder): the
  // separation settings, then a folder named after the other party (`xNome` without
  // path separators, ".." or control characters); events in its "Evento" folder, by type.
  std::filesystem::path GetPathDownload(const std::string& xNome, const std::string& cnpj, const std::string& ie,
                                        core::DateTime data) const;
  std::filesystem::path GetPathDownloadEvento(TZAZiTipoEvento tipo, const std::string& xNome, const std::string& cnpj,
                                              const std::string& ie, core::DateTime data) const;

 protected:
  // The model that separates the event and download folders (SepararPorModelo); empty:
  // they are not separated by model.
  virtual std::string ModeloDasPastas() const { return {}; }
};

struct TWebServicesConf {
  std::string UF = "SP";
  TZAZiTipoAmbiente Ambiente = TZAZiTipoAmbiente::taHomologacao;
  std::string QuebradeLinha = ";";
  platform::dfe::TimeZoneConf TimeZoneConf;
  // Milliseconds before the first receipt query.
  int AguardarConsultaRet = 0;
  int Tentativas = 5;
  // Milliseconds between receipt queries; less than 1000 is taken as 1000.
  int IntervaloTentativas = 1000;
  // The status service sets AguardarConsultaRet to the authority's average time.
  bool AjustaAguardaConsultaRet = false;
  // Keeps a copy of every SOAP envelope sent and received in the save folder.
  bool Salvar = false;
  bool Visualizar = false;
  // Milliseconds one exchange with an authority may take, connection included.
  int TimeOut = 5000;
  TSSLTipo SSLType = TSSLTipo::TLSv1_2;
  // The roots that the authorities' server certificates must chain to (ICP-Brasil
  // is not in the system store): a PEM bundle and/or a folder of hashed
  // certificates; both empty: the system store.
  std::filesystem::path CertificadosConfiaveis;
  std::filesystem::path PastaCertificadosConfiaveis;
  // OpenSSL security level for the authorities' servers; -1: OpenSSL's default.
  int NivelSegurancaTLS = -1;
  // A part of the address of the shared virtual authority of the southern states,
  // whose clock the status answer corrects; empty: none is corrected.
  std::string HostSVRS;
  std::string ResourceName;
  // The folder of the services table (the authorities' lists of web-service
  // addresses); empty: the table shipped with the program.
  std::filesystem::path PathServicos;
  // An INI of addresses by model, state or authorizer, environment and service whose
  // entries take the place of the table's; empty: none.
  std::filesystem::path ArquivoServicos;

  int UFCodigo() const;
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);
};

struct TCertificadosConf {
  std::filesystem::path ArquivoPFX;
  // A reference to the password in the secret store, never the password itself.
  std::string Senha;
  // The bytes of the company's certificate file kept in the database (its password is
  // Senha too); read from the database each time the settings are applied, never
  // written to the INI.
  std::string DadosPFX;
  // The serial number of the certificate to use: the stored file's or the file's when
  // theirs has that number, otherwise the one on whichever token holds it (A3).
  std::string NumeroSerie;
  // The PKCS#11 module of the workstation's tokens, when p11-kit does not register it.
  std::filesystem::path ModuloPKCS11;
  // Refuses to transmit with a certificate past its expiry date.
  bool VerificarValidade = true;
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);
};

struct TRespTecConf {
  int IdCSRT = 0;
  // A reference to the software house's security code in the secret store.
  std::string CSRT;
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);
};

// The settings of a document family's component, every key in its INI section
// (SessaoIni): the general group and the files group are the family's own, the web
// services, the certificate and the technical contact are shared. Secrets are
// references resolved by `Segredos`, which reads the installation's secret store
// unless replaced.
class DocumentSettings {
 public:
  virtual ~DocumentSettings() = default;
  TWebServicesConf WebServices;
  TCertificadosConf Certificados;
  TRespTecConf RespTec;
  platform::dfe::SecretResolver Segredos;
  std::string SessaoIni;

  virtual TGeralConf& GrupoGeral() = 0;
  virtual const TGeralConf& GrupoGeral() const = 0;
  virtual DocumentFilesConf& GrupoArquivos() = 0;
  virtual const DocumentFilesConf& GrupoArquivos() const = 0;

  // The groups in their order: general, web services, certificates, files, technical
  // contact.
  void GravarIni(TIniFile& ini) const;
  void LerIni(const TIniFile& ini);

 protected:
  // `sessao` names the INI section; `recurso` the web services' resource name.
  DocumentSettings(std::string sessao, std::string recurso);
  DocumentSettings(const DocumentSettings&) = default;
  DocumentSettings& operator=(const DocumentSettings&) = default;
  // Copies the shared groups and the secret resolver; the INI section stays.
  void AssignComum(const DocumentSettings& source);
  // Runs before any value of an INI is taken: a document's settings refuse
  // there, naming "[section] key", a value their own keys cannot hold.
  virtual void ConferirIni(const TIniFile&) const {}

 private:
  // The same for the keys of the shared groups, before any of the document's own.
  void ConferirComum(const TIniFile& ini) const;
};

// The settings with the family's general and files groups.
template <class TGeral, class TArquivos>
class DocumentSettingsOf : public DocumentSettings {
 public:
  TGeral Geral;
  TArquivos Arquivos;

  TGeralConf& GrupoGeral() override { return Geral; }
  const TGeralConf& GrupoGeral() const override { return Geral; }
  DocumentFilesConf& GrupoArquivos() override { return Arquivos; }
  const DocumentFilesConf& GrupoArquivos() const override { return Arquivos; }

 protected:
  using DocumentSettings::DocumentSettings;
};

// An enumeration stored as its ordinal: the value read when it lies in 0..last, else
// `current`.
template <class E>
E LerOrdinal(const TIniFile& ini, const std::string& section, const char* key, E current, int last) {
  int v = ini.ReadInteger(section, key, static_cast<int>(current));
  return (v >= 0 && v <= last) ? static_cast<E>(v) : current;
}

// What the program ships beside its executable, in `sub` when that folder holds
// `marker`; otherwise `source` (the copy in the source tree that development builds
// and tests use), empty when there is none.
std::filesystem::path PastaDoPrograma(const std::filesystem::path& sub, const char* marker, const char* source);

}  // namespace orvane::dfe
