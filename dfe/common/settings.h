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

  // The numeric code of FormaEmissao (1 for teNormal ... 9 for teOffLine).
  int FormaEmissaoCodigo() const;
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);
};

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

  // The folder for a document: `path` (or PathSalvar when empty) followed by the
  // sub-folders the separation settings select; a literal is not appended again when
  // the folder already ends with it; the folder is created when missing. The CNPJ and
  // the IE name their folders by their letters and digits only. A folder that would
  // lie outside the starting one raises EZAZiException and nothing is created.
  std::filesystem::path GetPath(const std::filesystem::path& path, const std::string& literal,
                                const std::string& cnpj, const std::string& ie, core::DateTime data,
                                const std::string& modeloDescr) const;
  void GravarIni(TIniFile& ini, const std::string& section) const;
  void LerIni(const TIniFile& ini, const std::string& section);
};

struct TWebServicesConf {
  std::string UF = "SP";
  TZAZiTipoAmbiente Ambiente = TZAZiTipoAmbiente::taHomologacao;
  std::string QuebradeLinha = ";";
  platform::dfe::TimeZoneConf TimeZoneConf;
  bool AguardarConsultaRet = false;
  int Tentativas = 5;
  int IntervaloTentativas = 1000;
  bool Visualizar = false;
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

}  // namespace orvane::dfe
