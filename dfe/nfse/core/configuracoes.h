#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dfe/common/inifile.h"
#include "dfe/common/settings.h"
#include "dfe/nfse/codes/tipos.h"
#include "platform/dfe/secrets.h"

// The settings of the NFS-e component: the municipality and its provider (chosen by the
// city table), the emitter and its web-service credentials, the component's switches
// and the folders of its files. Writing CodigoMunicipio looks the municipality up in the
// city table and makes the component create the provider that serves it.
namespace orvane::dfe::nfse {

class TZAZiNFSeX;

enum class TLayout : std::uint8_t { loABRASF, loProprio, loPadraoNacional };
enum class TLayoutNFSe : std::uint8_t { lnfsProvedor, lnfsPadraoNacionalv1, lnfsPadraoNacionalv101 };
enum class TAssinaturas : std::uint8_t { taConfigProvedor, taAssinar, taNaoAssinar };
enum class TFormatoDiscriminacao : std::uint8_t { fdNenhum, fdConsolidado, fdTabulado, fdJson };

// The issuer's field that holds one credential of the municipal web service.
enum class TCampoCredencial : std::uint8_t { Usuario, Senha, FraseSecreta, ChaveAcesso, ChaveAutorizacao };

// A credential a provider reads: the issuer's field, the name its municipality gives
// it (the caption of the settings) and whether a send without it is refused.
struct TCredencial {
  TCampoCredencial Campo = TCampoCredencial::Usuario;
  std::string Rotulo;
  bool Obrigatoria = true;
};

struct TAutenticacao {
  bool RequerCertificado = false;
  bool RequerLogin = false;
  bool RequerChaveAcesso = false;
  bool RequerChaveAutorizacao = false;
  bool RequerFraseSecreta = false;
  // Every credential the provider reads, as its municipality names it (empty: only
  // the certificate).
  std::vector<TCredencial> Credenciais;
};

// The credentials of the providers' lists under their common names, or the name given.
namespace credencial {
inline TCredencial Usuario(std::string rotulo = "Usuário", bool obrigatoria = true) {
  return {TCampoCredencial::Usuario, std::move(rotulo), obrigatoria};
}
inline TCredencial Senha(std::string rotulo = "Senha", bool obrigatoria = true) {
  return {TCampoCredencial::Senha, std::move(rotulo), obrigatoria};
}
inline TCredencial FraseSecreta(std::string rotulo = "Frase Secreta", bool obrigatoria = true) {
  return {TCampoCredencial::FraseSecreta, std::move(rotulo), obrigatoria};
}
inline TCredencial ChaveAcesso(std::string rotulo = "Chave de acesso", bool obrigatoria = true) {
  return {TCampoCredencial::ChaveAcesso, std::move(rotulo), obrigatoria};
}
inline TCredencial ChaveAutorizacao(std::string rotulo = "Chave de autorização", bool obrigatoria = true) {
  return {TCampoCredencial::ChaveAutorizacao, std::move(rotulo), obrigatoria};
}
}  // namespace credencial

struct TServicosDispobilizados {
  bool EnviarLoteAssincrono = false;
  bool EnviarLoteSincrono = false;
  bool EnviarUnitario = false;
  bool ConsultarSituacao = false;
  bool ConsultarLote = false;
  bool ConsultarRps = false;
  bool ConsultarNfse = false;
  bool ConsultarFaixaNfse = false;
  bool ConsultarServicoPrestado = false;
  bool ConsultarServicoTomado = false;
  bool CancelarNfse = false;
  bool SubstituirNfse = false;
  bool GerarToken = false;
  bool EnviarEvento = false;
  bool ConsultarEvento = false;
  bool ConsultarDFe = false;
  bool ConsultarParam = false;
  bool ConsultarSeqRps = false;
  bool ConsultarLinkNfse = false;
  bool ConsultarNfseChave = false;
  bool TestarEnvio = false;
};

struct TParticularidades {
  bool PermiteMaisDeUmServico = false;
  bool PermiteTagOutrasInformacoes = false;
  bool AtendeReformaTributaria = false;
};

struct TDadosEmitente {
  std::string NomeFantasia, InscricaoEstadual, Endereco, Numero, CEP, Bairro, Complemento, Municipio, UF,
      CodigoMunicipio, Telefone, Email;
};

// The emitter. The four credentials (password, pass phrase, access key, authorisation
// key) are kept here in clear only in memory: the settings file holds them protected
// with the user's key ("ENC1:..."), and no log or debug file shows them.
struct TEmitenteConfNFSe {
  std::string CNPJ, InscMun, CodigoImobiliario, RazSocial, WSUser, WSSenha, WSFraseSecr, WSChaveAcesso, WSChaveAutoriz;
  TDadosEmitente DadosEmitente;
  std::string& Credencial(TCampoCredencial c);
  const std::string& Credencial(TCampoCredencial c) const;
};

// The parsed switches of one provider ("Chave1:Valor1|Chave2:Valor2,Valor3"). The
// list only grows: the city's items come first, then the provider's.
class TZAZiNFSeXConfigParams {
 public:
  const std::string& AsString() const { return asString_; }
  void SetAsString(std::string_view valor);
  bool TemParametro(std::string_view param) const;
  std::string ValorParametro(std::string_view param) const;
  bool ParamTemValor(std::string_view param, std::string_view valor) const;
  const std::vector<std::string>& Itens() const { return itens_; }

 private:
  std::string asString_;
  std::vector<std::string> itens_;  // "chave=valor"
};

class TGeralConfNFSe : public TGeralConf {
 public:
  explicit TGeralConfNFSe(TZAZiNFSeX* owner = nullptr) : owner_(owner) {}

  int CodigoMunicipio() const { return codigoMunicipio_; }
  // Stores the code; a non-zero one runs the city lookup (LerParamsMunicipio), which
  // may raise EZAZiNFSeException (the code stays stored).
  void SetCodigoMunicipio(int codigo);
  TnfseProvedor Provedor = TnfseProvedor::proNenhum;
  TVersaoNFSe Versao() const { return versao_; }
  // Kept when the current provider serves it; a version it does not serve raises
  // EZAZiNFSeException and changes nothing. Without a provider kept as given.
  void SetVersao(TVersaoNFSe v);
  const std::string& xProvedor() const { return xProvedor_; }
  const std::string& xMunicipio() const { return xMunicipio_; }
  const std::string& xUF() const { return xUF_; }
  std::string CNPJPrefeitura;
  bool ConsultaLoteAposEnvio = true;
  bool ConsultaAposCancelar = true;
  TEmitenteConfNFSe Emitente;
  bool MontarPathSchema = true;
  TLayout Layout() const { return layout_; }
  TLayoutNFSe LayoutNFSe = TLayoutNFSe::lnfsProvedor;
  TAssinaturas Assinaturas = TAssinaturas::taConfigProvedor;
  const TIniFile& PIniParams() const { return iniParams_; }
  TAutenticacao Autenticacao;
  TServicosDispobilizados ServicosDisponibilizados;
  TFormatoDiscriminacao FormatoDiscriminacao = TFormatoDiscriminacao::fdNenhum;
  TParticularidades Particularidades;
  bool APIPropria() const { return apiPropria_; }
  bool GerarTodasSecoes = false;
  bool Documentar = false;

  // The city lookup: provider, version, switches and layout of the municipality.
  void LerParamsMunicipio();
  void Assign(const TGeralConfNFSe& de);
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);

 private:
  friend class TZAZiNFSeX;
  TZAZiNFSeX* owner_;
  int codigoMunicipio_ = 0;
  TVersaoNFSe versao_ = TVersaoNFSe::ve100;
  std::string xProvedor_, xMunicipio_, xUF_;
  TLayout layout_ = TLayout::loABRASF;
  TIniFile iniParams_;
  bool apiPropria_ = false;
};

class TArquivosConfNFSe : public TArquivosConf {
 public:
  explicit TArquivosConfNFSe(TZAZiNFSeX* owner = nullptr) : owner_(owner) {}

  bool EmissaoPathNFSe = false;
  std::filesystem::path PathGer, PathRPS, PathNFSe, PathCan;
  bool NomeLongoNFSe = false;
  // The city table file; empty: "ZAZiNFSeXServicos.ini" beside the executable.
  std::filesystem::path IniServicos;
  bool TabServicosExt() const { return tabServicosExt_; }
  void SetTabServicosExt(bool v);
  // Empty: "TabServicos.ini" beside the executable.
  std::filesystem::path IniTabServicos() const;
  void SetIniTabServicos(std::filesystem::path p) { iniTabServicos_ = std::move(p); }

  std::filesystem::path GetPathGer(core::DateTime data, const std::string& cnpj, const std::string& ie) const;
  std::filesystem::path GetPathRPS(core::DateTime data, const std::string& cnpj, const std::string& ie) const;
  std::filesystem::path GetPathNFSe(core::DateTime data, const std::string& cnpj, const std::string& ie) const;
  std::filesystem::path GetPathCan(core::DateTime data, const std::string& cnpj, const std::string& ie) const;
  std::filesystem::path GetPathEvento(core::DateTime data, const std::string& cnpj, const std::string& ie) const;

  void Assign(const TArquivosConfNFSe& de);
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);

 private:
  std::filesystem::path pasta(const std::filesystem::path& propria, const std::string& literal, core::DateTime data,
                              const std::string& cnpj, const std::string& ie) const;
  friend class TZAZiNFSeX;
  TZAZiNFSeX* owner_;
  bool tabServicosExt_ = false;
  std::filesystem::path iniTabServicos_;
};

class TConfiguracoesNFSe {
 public:
  explicit TConfiguracoesNFSe(TZAZiNFSeX* owner = nullptr);
  TConfiguracoesNFSe(const TConfiguracoesNFSe&) = delete;
  TConfiguracoesNFSe& operator=(const TConfiguracoesNFSe&) = delete;

  TGeralConfNFSe Geral;
  TArquivosConfNFSe Arquivos;
  TWebServicesConf WebServices;
  TCertificadosConf Certificados;
  // The city table text, one line an item; empty: loaded by LerCidades.
  std::vector<std::string> Params;
  platform::dfe::SecretResolver Segredos;
  std::string SessaoIni = "NFSe";

  // Files, general, web services, certificate, in that order (the general part last
  // writes CodigoMunicipio, which runs the city lookup again).
  void Assign(const TConfiguracoesNFSe& de);
  void GravarIni(TIniFile& ini) const;
  void LerIni(const TIniFile& ini);
};

}  // namespace orvane::dfe::nfse
