/*
 * Keeps the NFS-e component's settings: copies them between components, saves them to and loads
 * them from one INI section, and works out the folders that documents go to. Loading first tries
 * every constrained key of the section and then reads the parts, so a refused file leaves the
 * settings as they were. Setters that matter to the current provider (version, external service
 * table) pass the new value on to it, and a nonzero municipality starts a lookup of its
 * parameters. For that reason copying and loading both leave the general part, which holds the
 * municipality, to the end.
 */
#include "dfe/nfse/core/configuracoes.h"

#include <limits>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "platform/os/secret.h"
#include "platform/os/system.h"

namespace orvane::dfe::nfse {

namespace {

// The credentials go to the file protected with the user's key; a plain value found
// in an older file is read as it is.
void gravarSegredo(TIniFile& ini, const std::string& s, const char* chave, const std::string& valor) {
  // An empty credential is written as an empty value without going through the protection.
  ini.WriteString(s, chave, valor.empty() ? std::string() : platform::os::protectSecret(valor));
}
// A key absent from the section gives back `atual`, so a file without credentials leaves those in
// memory alone. A failed unprotect is raised again as the component's own exception, naming the
// key but not its content.
std::string lerSegredo(const TIniFile& ini, const std::string& s, const char* chave, const std::string& atual) {
  if (!ini.HasKey(s, chave)) return atual;
  try {
    return platform::os::unprotectSecret(ini.ReadString(s, chave, ""));
  } catch (const platform::os::SecretError&) {
    throw EZAZiNFSeException(std::string("A credencial ") + chave +
                             " das configurações não pode ser lida com a chave deste usuário.");
  }
}

// Appends the subfolder and creates the whole chain of directories. The error code overload keeps
// a failed creation from throwing: the path is returned either way, and the failure shows up when
// something is written there.
std::filesystem::path comBarra(std::filesystem::path p, const std::string& literal) {
  std::filesystem::path r = p / literal;
  std::error_code ec;
  std::filesystem::create_directories(r, ec);
  return r;
}

}  // namespace

// ---------------- general ----------------

void TGeralConfNFSe::SetCodigoMunicipio(int codigo) {
  // Stored before the lookup, which takes no argument and so has to find the new code in the
  // object. A code of 0 is just stored: no lookup runs, and the provider, municipality and state
  // names stay as they are.
  codigoMunicipio_ = codigo;
  if (codigo != 0) LerParamsMunicipio();
}

// With a provider present, the version is checked, stored and then handed to the provider; a
// refusal throws before anything changes. Without a provider there is nothing to check against, so
// the version is stored as given.
void TGeralConfNFSe::SetVersao(TVersaoNFSe v) {
  if (owner_ && owner_->Provider()) {
    IZAZiNFSeXProvider& p = *owner_->Provider();
    // A version the provider does not serve is refused: sending another layout than
    // the one asked for would be silently wrong.
    if (!p.SuportaVersao(v))
      throw EZAZiNFSeException("Versão " + VersaoNFSeToStr(v) + " não suportada pelo provedor " + xProvedor_ + ".");
    versao_ = v;
    p.AlteraVersao(versao_);
    return;
  }
  versao_ = v;
}

void TGeralConfNFSe::Assign(const TGeralConfNFSe& de) {
  // Assigns the base part alone; the fields of this class follow one by one so that the
  // municipality can go through its setter.
  static_cast<TGeralConf&>(*this) = de;
  versao_ = de.versao_;
  xProvedor_ = de.xProvedor_;
  xMunicipio_ = de.xMunicipio_;
  xUF_ = de.xUF_;
  CNPJPrefeitura = de.CNPJPrefeitura;
  ConsultaLoteAposEnvio = de.ConsultaLoteAposEnvio;
  ConsultaAposCancelar = de.ConsultaAposCancelar;
  MontarPathSchema = de.MontarPathSchema;
  layout_ = de.layout_;
  LayoutNFSe = de.LayoutNFSe;
  Assinaturas = de.Assinaturas;
  FormatoDiscriminacao = de.FormatoDiscriminacao;
  apiPropria_ = de.apiPropria_;
  GerarTodasSecoes = de.GerarTodasSecoes;
  Documentar = de.Documentar;
  Emitente = de.Emitente;
  // Comes last and through the setter, so that a nonzero municipality is looked up for this object
  // too, with the other fields already in place. With 0 the names and version copied above stand.
  SetCodigoMunicipio(de.codigoMunicipio_);
}

// Enumerations are stored as their integer values, so renumbering one changes the meaning of files
// already saved. The version and the provider, municipality and state names are not written here:
// loading sets the municipality through its setter, which looks its parameters up again.
void TGeralConfNFSe::GravarIni(TIniFile& ini, const std::string& s) const {
  TGeralConf::GravarIni(ini, s);
  ini.WriteInteger(s, "CodigoMunicipio", codigoMunicipio_);
  ini.WriteString(s, "CNPJPrefeitura", CNPJPrefeitura);
  ini.WriteBool(s, "ConsultaLoteAposEnvio", ConsultaLoteAposEnvio);
  ini.WriteBool(s, "ConsultaAposCancelar", ConsultaAposCancelar);
  ini.WriteBool(s, "MontarPathSchema", MontarPathSchema);
  ini.WriteInteger(s, "LayoutNFSe", static_cast<int>(LayoutNFSe));
  ini.WriteInteger(s, "Assinaturas", static_cast<int>(Assinaturas));
  ini.WriteInteger(s, "FormatoDiscriminacao", static_cast<int>(FormatoDiscriminacao));
  ini.WriteBool(s, "APIPropria", apiPropria_);
  ini.WriteBool(s, "GerarTodasSecoes", GerarTodasSecoes);
  ini.WriteBool(s, "Documentar", Documentar);
  const TEmitenteConfNFSe& e = Emitente;
  ini.WriteString(s, "Emitente.CNPJ", e.CNPJ);
  ini.WriteString(s, "Emitente.InscMun", e.InscMun);
  ini.WriteString(s, "Emitente.CodigoImobiliario", e.CodigoImobiliario);
  ini.WriteString(s, "Emitente.RazSocial", e.RazSocial);
  ini.WriteString(s, "Emitente.WSUser", e.WSUser);
  gravarSegredo(ini, s, "Emitente.WSSenha", e.WSSenha);
  gravarSegredo(ini, s, "Emitente.WSFraseSecr", e.WSFraseSecr);
  gravarSegredo(ini, s, "Emitente.WSChaveAcesso", e.WSChaveAcesso);
  gravarSegredo(ini, s, "Emitente.WSChaveAutoriz", e.WSChaveAutoriz);
  const TDadosEmitente& d = e.DadosEmitente;
  // Pairs each key suffix with its field: "CEP" is written as "Emitente.Dados.CEP". The prefix
  // keeps the issuer's "CodigoMunicipio" text apart from the integer key of the same name in this
  // section. LerIni holds the same list, and the two must change together.
  const std::pair<const char*, const std::string*> dados[] = {
      {"NomeFantasia", &d.NomeFantasia}, {"InscricaoEstadual", &d.InscricaoEstadual}, {"Endereco", &d.Endereco},
      {"Numero", &d.Numero}, {"CEP", &d.CEP}, {"Bairro", &d.Bairro}, {"Complemento", &d.Complemento},
      {"Municipio", &d.Municipio}, {"UF", &d.UF}, {"CodigoMunicipio", &d.CodigoMunicipio},
      {"Telefone", &d.Telefone}, {"Email", &d.Email}};
  for (const auto& [chave, valor] : dados) ini.WriteString(s, std::string("Emitente.Dados.") + chave, *valor);
}

// Every read passes the current value as the default, so a missing key leaves its setting
// unchanged and a partial file works as an overlay.
void TGeralConfNFSe::LerIni(const TIniFile& ini, const std::string& s) {
  TGeralConf::LerIni(ini, s);
  // Runs the setter even when the key is missing, which repeats the lookup for the current
  // municipality. The keys below are read afterwards, so the file has the last word on them.
  SetCodigoMunicipio(ini.ReadInteger(s, "CodigoMunicipio", codigoMunicipio_));
  CNPJPrefeitura = ini.ReadString(s, "CNPJPrefeitura", CNPJPrefeitura);
  ConsultaLoteAposEnvio = ini.ReadBool(s, "ConsultaLoteAposEnvio", ConsultaLoteAposEnvio);
  ConsultaAposCancelar = ini.ReadBool(s, "ConsultaAposCancelar", ConsultaAposCancelar);
  MontarPathSchema = ini.ReadBool(s, "MontarPathSchema", MontarPathSchema);
  int layout = ini.ReadInteger(s, "LayoutNFSe", static_cast<int>(LayoutNFSe));
  // The range is tested before the cast so that no value outside the enumeration is stored: a 5
  // here keeps the current layout. TConfiguracoesNFSe::LerIni refuses such a file beforehand; this
  // guards a direct call.
  if (layout >= 0 && layout <= 2) LayoutNFSe = static_cast<TLayoutNFSe>(layout);
  int ass = ini.ReadInteger(s, "Assinaturas", static_cast<int>(Assinaturas));
  if (ass >= 0 && ass <= 2) Assinaturas = static_cast<TAssinaturas>(ass);
  int fd = ini.ReadInteger(s, "FormatoDiscriminacao", static_cast<int>(FormatoDiscriminacao));
  if (fd >= 0 && fd <= 3) FormatoDiscriminacao = static_cast<TFormatoDiscriminacao>(fd);
  apiPropria_ = ini.ReadBool(s, "APIPropria", apiPropria_);
  GerarTodasSecoes = ini.ReadBool(s, "GerarTodasSecoes", GerarTodasSecoes);
  Documentar = ini.ReadBool(s, "Documentar", Documentar);
  TEmitenteConfNFSe& e = Emitente;
  e.CNPJ = ini.ReadString(s, "Emitente.CNPJ", e.CNPJ);
  e.InscMun = ini.ReadString(s, "Emitente.InscMun", e.InscMun);
  e.CodigoImobiliario = ini.ReadString(s, "Emitente.CodigoImobiliario", e.CodigoImobiliario);
  e.RazSocial = ini.ReadString(s, "Emitente.RazSocial", e.RazSocial);
  e.WSUser = ini.ReadString(s, "Emitente.WSUser", e.WSUser);
  // An unreadable credential throws here with the earlier fields already replaced. The trial read
  // in conferirSecao exists so that a load of the whole configuration stops before that point.
  e.WSSenha = lerSegredo(ini, s, "Emitente.WSSenha", e.WSSenha);
  e.WSFraseSecr = lerSegredo(ini, s, "Emitente.WSFraseSecr", e.WSFraseSecr);
  e.WSChaveAcesso = lerSegredo(ini, s, "Emitente.WSChaveAcesso", e.WSChaveAcesso);
  e.WSChaveAutoriz = lerSegredo(ini, s, "Emitente.WSChaveAutoriz", e.WSChaveAutoriz);
  TDadosEmitente& d = e.DadosEmitente;
  const std::pair<const char*, std::string*> dados[] = {
      {"NomeFantasia", &d.NomeFantasia}, {"InscricaoEstadual", &d.InscricaoEstadual}, {"Endereco", &d.Endereco},
      {"Numero", &d.Numero}, {"CEP", &d.CEP}, {"Bairro", &d.Bairro}, {"Complemento", &d.Complemento},
      {"Municipio", &d.Municipio}, {"UF", &d.UF}, {"CodigoMunicipio", &d.CodigoMunicipio},
      {"Telefone", &d.Telefone}, {"Email", &d.Email}};
  for (const auto& [chave, valor] : dados) *valor = ini.ReadString(s, std::string("Emitente.Dados.") + chave, *valor);
}

// ---------------- files ----------------

void TArquivosConfNFSe::SetTabServicosExt(bool v) {
  tabServicosExt_ = v;
  // The provider has its own copy of the flag in its general configuration, so a change has to be
  // repeated there. Without a provider the flag is just kept here.
  if (owner_ && owner_->Provider()) owner_->Provider()->ConfigGeral().TabServicosExt = v;
}

// A name set explicitly wins; otherwise it is "TabServicos.ini" beside the executable. Whether the
// file exists is not checked.
std::filesystem::path TArquivosConfNFSe::IniTabServicos() const {
  if (!iniTabServicos_.empty()) return iniTabServicos_;
  return platform::os::executableDir() / "TabServicos.ini";
}

// Chooses between a document kind's own folder and the general one. With PathRPS set, GetPath
// receives it together with "Recibos"; with PathRPS empty, the result is the folder GetPathGer
// gives for the same arguments plus a "Recibos" subfolder, created on the spot.
std::filesystem::path TArquivosConfNFSe::pasta(const std::filesystem::path& propria, const std::string& literal,
                                               core::DateTime data, const std::string& cnpj,
                                               const std::string& ie) const {
  if (!propria.empty()) return GetPath(propria, literal, cnpj, ie, data, "NFSe");
  return comBarra(GetPath(PathGer, "NFSe", cnpj, ie, data, "NFSe"), literal);
}

std::filesystem::path TArquivosConfNFSe::GetPathGer(core::DateTime data, const std::string& cnpj,
                                                    const std::string& ie) const {
  return GetPath(PathGer, "NFSe", cnpj, ie, data, "NFSe");
}
std::filesystem::path TArquivosConfNFSe::GetPathRPS(core::DateTime data, const std::string& cnpj,
                                                    const std::string& ie) const {
  return pasta(PathRPS, "Recibos", data, cnpj, ie);
}
std::filesystem::path TArquivosConfNFSe::GetPathNFSe(core::DateTime data, const std::string& cnpj,
                                                     const std::string& ie) const {
  return pasta(PathNFSe, "Notas", data, cnpj, ie);
}
std::filesystem::path TArquivosConfNFSe::GetPathCan(core::DateTime data, const std::string& cnpj,
                                                    const std::string& ie) const {
  return pasta(PathCan, "Can", data, cnpj, ie);
}
std::filesystem::path TArquivosConfNFSe::GetPathEvento(core::DateTime data, const std::string& cnpj,
                                                       const std::string& ie) const {
  // Events have no folder setting of their own: they share PathNFSe and differ from the notes by
  // the literal "Eventos".
  return pasta(PathNFSe, "Eventos", data, cnpj, ie);
}

void TArquivosConfNFSe::Assign(const TArquivosConfNFSe& de) {
  static_cast<TArquivosConf&>(*this) = de;
  EmissaoPathNFSe = de.EmissaoPathNFSe;
  PathGer = de.PathGer;
  PathRPS = de.PathRPS;
  PathNFSe = de.PathNFSe;
  PathCan = de.PathCan;
  NomeLongoNFSe = de.NomeLongoNFSe;
  IniServicos = de.IniServicos;
  // Through the setter, so that this component's provider learns the copied flag as well.
  SetTabServicosExt(de.tabServicosExt_);
}

void TArquivosConfNFSe::GravarIni(TIniFile& ini, const std::string& s) const {
  TArquivosConf::GravarIni(ini, s);
  ini.WriteBool(s, "EmissaoPathNFSe", EmissaoPathNFSe);
  ini.WriteString(s, "PathGer", PathGer.string());
  // The key is spelled "PathRps", unlike the field; LerIni uses the same spelling.
  ini.WriteString(s, "PathRps", PathRPS.string());
  ini.WriteString(s, "PathNFSe", PathNFSe.string());
  ini.WriteString(s, "PathCan", PathCan.string());
  ini.WriteBool(s, "NomeLongoNFSe", NomeLongoNFSe);
  ini.WriteBool(s, "TabServicosExt", tabServicosExt_);
  ini.WriteString(s, "IniServicos", IniServicos.string());
}

void TArquivosConfNFSe::LerIni(const TIniFile& ini, const std::string& s) {
  TArquivosConf::LerIni(ini, s);
  EmissaoPathNFSe = ini.ReadBool(s, "EmissaoPathNFSe", EmissaoPathNFSe);
  PathGer = ini.ReadString(s, "PathGer", PathGer.string());
  PathRPS = ini.ReadString(s, "PathRps", PathRPS.string());
  PathNFSe = ini.ReadString(s, "PathNFSe", PathNFSe.string());
  PathCan = ini.ReadString(s, "PathCan", PathCan.string());
  NomeLongoNFSe = ini.ReadBool(s, "NomeLongoNFSe", NomeLongoNFSe);
  // Uses the setter so that a provider already selected gets the flag read from the file.
  SetTabServicosExt(ini.ReadBool(s, "TabServicosExt", tabServicosExt_));
  IniServicos = ini.ReadString(s, "IniServicos", IniServicos.string());
}

// ---------------- the whole ----------------

TConfiguracoesNFSe::TConfiguracoesNFSe(TZAZiNFSeX* owner)
    : Geral(owner), Arquivos(owner), Segredos(platform::dfe::SecretResolver()) {
  // The same base name as "ZAZiNFSeXServicos.ini", the city table looked for beside the
  // executable.
  WebServices.ResourceName = "ZAZiNFSeXServicos";
}

// Order matters: Params, the city table, has to be in place before Geral.Assign, whose last step
// looks the municipality up.
void TConfiguracoesNFSe::Assign(const TConfiguracoesNFSe& de) {
  Arquivos.Assign(de.Arquivos);
  WebServices = de.WebServices;
  Params = de.Params;
  Certificados = de.Certificados;
  Geral.Assign(de.Geral);
}

// All four parts share one section, so a key name added to one part must not already be used by
// another.
void TConfiguracoesNFSe::GravarIni(TIniFile& ini) const {
  Geral.GravarIni(ini, SessaoIni);
  Arquivos.GravarIni(ini, SessaoIni);
  WebServices.GravarIni(ini, SessaoIni);
  Certificados.GravarIni(ini, SessaoIni);
}

namespace {

// The section is checked whole before any setting changes: a value that does not fit
// its key (or a credential this user cannot read) refuses the file, naming the key.
void conferirSecao(const TIniFile& ini, const std::string& s) {
  auto recusar = [&](const char* chave, const std::string& valor) {
    throw EZAZiNFSeException("Configurações da NFS-e, seção [" + s + "], chave " + chave + ": valor \"" + valor +
                             "\" inválido.");
  };
  // The section also holds the keys of the general, file, web-service and certificate
  // parts: a damaged one of those is refused as well, never read as its default.
  constexpr int kSemLimite = std::numeric_limits<int>::max();
  // Each key with its largest accepted value, the smallest being 0. The limits for LayoutNFSe,
  // Assinaturas and FormatoDiscriminacao repeat the ranges tested in TGeralConfNFSe::LerIni, so a
  // new enumeration value needs both places changed.
  const std::pair<const char*, int> inteiros[] = {
      {"CodigoMunicipio", 9999999}, {"LayoutNFSe", 2}, {"Assinaturas", 2}, {"FormatoDiscriminacao", 3},
      {"FormaEmissao", static_cast<int>(TZAZiTipoEmissao::teOffLine)}, {"Ambiente", 1},
      {"AguardarConsultaRet", kSemLimite}, {"Tentativas", kSemLimite}, {"IntervaloTentativas", kSemLimite},
      {"TimeOut", kSemLimite}, {"SSLType", 1}, {"TimeZoneModo", 1}};
  for (const auto& [chave, maximo] : inteiros) {
    // A missing key is no error: its setting simply keeps the current value.
    if (!ini.HasKey(s, chave)) continue;
    const std::string v = ini.ReadString(s, chave, "");
    // The default of -1 lies outside every range here, so text that is not a number fails the same
    // test as a negative one. For LayoutNFSe, "abc" gives -1 and is refused, 3 exceeds 2 and is
    // refused, and 2 passes.
    const int n = ini.ReadInteger(s, chave, -1);
    if (n < 0 || n > maximo) recusar(chave, v);
  }
  // A number of either sign (-1: the library's own choice of TLS level).
  if (ini.HasKey(s, "NivelSegurancaTLS") &&
      ini.ReadInteger(s, "NivelSegurancaTLS", 0) != ini.ReadInteger(s, "NivelSegurancaTLS", 1))
    recusar("NivelSegurancaTLS", ini.ReadString(s, "NivelSegurancaTLS", ""));
  for (const char* chave : {"ConsultaLoteAposEnvio", "ConsultaAposCancelar", "MontarPathSchema", "APIPropria",
                            "GerarTodasSecoes", "Documentar", "EmissaoPathNFSe", "NomeLongoNFSe", "TabServicosExt",
                            "ExibirErroSchema", "RetirarAcentos", "RetirarEspacos", "IdentarXML", "ValidarDigest",
                            "Salvar", "AdicionarLiteral", "SepararPorCNPJ", "SepararPorIE", "SepararPorModelo",
                            "SepararPorAno", "SepararPorMes", "SepararPorDia", "AjustaAguardaConsultaRet",
                            "Visualizar", "VerificarValidade"}) {
    if (!ini.HasKey(s, chave)) continue;
    // Reads the key twice with opposite defaults. A valid value gives the same answer both times;
    // an unreadable one falls back to each default, and the difference exposes it. The TLS level
    // above is tested the same way because -1 is a legitimate value there and cannot serve as a
    // marker.
    if (ini.ReadBool(s, chave, false) != ini.ReadBool(s, chave, true)) recusar(chave, ini.ReadString(s, chave, ""));
  }
  // A trial read whose results are dropped: what counts is whether lerSegredo throws. Its message
  // leaves the value out, unlike that of `recusar`.
  for (const char* chave : {"Emitente.WSSenha", "Emitente.WSFraseSecr", "Emitente.WSChaveAcesso", "Emitente.WSChaveAutoriz"})
    lerSegredo(ini, s, chave, {});
}

}  // namespace

void TConfiguracoesNFSe::LerIni(const TIniFile& ini) {
  // Must stay first: the parts below change settings as they read, and nothing restores them if a
  // later one fails.
  conferirSecao(ini, SessaoIni);
  Arquivos.LerIni(ini, SessaoIni);
  WebServices.LerIni(ini, SessaoIni);
  Certificados.LerIni(ini, SessaoIni);
  // Last, because reading the municipality starts its lookup, which then finds the file,
  // web-service and certificate settings already loaded.
  Geral.LerIni(ini, SessaoIni);
}

std::string& TEmitenteConfNFSe::Credencial(TCampoCredencial c) {
  // Reuses the const overload's switch. Casting the const away is valid because this overload is
  // called on a non-const object. The caller gets a reference to the field itself, so assigning to
  // it changes the setting.
  return const_cast<std::string&>(static_cast<const TEmitenteConfNFSe&>(*this).Credencial(c));
}

const std::string& TEmitenteConfNFSe::Credencial(TCampoCredencial c) const {
  // The last enumerator breaks out to the final return, so every path yields a reference to a real
  // field. With no default label, a compiler can warn when an enumerator is added without a case.
  switch (c) {
    case TCampoCredencial::Usuario: return WSUser;
    case TCampoCredencial::Senha: return WSSenha;
    case TCampoCredencial::FraseSecreta: return WSFraseSecr;
    case TCampoCredencial::ChaveAcesso: return WSChaveAcesso;
    case TCampoCredencial::ChaveAutorizacao: break;
  }
  return WSChaveAutoriz;
}


}  // namespace orvane::dfe::nfse
