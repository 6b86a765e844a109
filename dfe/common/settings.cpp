/*
 * Holds the behaviour of the settings that the document components share: reading and writing them
 * as INI keys, checking those keys, and working out the folders where documents are saved.
 * DocumentSettings drives the groups, all on the one section SessaoIni, and LerIni runs its checks
 * before the first group is read. The readers pass the current value as the default, so a key
 * missing from the INI leaves its setting alone. The folder methods all build on
 * TArquivosConf::GetPath, which composes a path under the configured base, refuses one that leaves
 * it, and asks for the folder to be created.
 */
#include "dfe/common/settings.h"

#include "platform/os/system.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "core/text.h"
#include "dfe/common/interchange/inivalues.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/secretstore.h"

namespace orvane::dfe {

namespace {

// Two digits for month and day folders, so that names sort in date order: 7 gives "07", 12 gives
// "12".
std::string two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Compares the whole last component and not a suffix: "/dados/xmlEvento" does not end with
// "Evento". A path with a trailing separator has an empty file name, so the component before the
// separator is used.
bool endsWith(const std::filesystem::path& p, const std::string& literal) {
  auto name = p.filename().string();
  if (name.empty()) name = p.parent_path().filename().string();
  return name == literal;
}

// A folder name made from a text of an answer: no separators, no "..", no control
// characters, at most 60 characters; empty when nothing is left.
std::string pastaSegura(const std::string& texto) {
  std::string s;
  // Read as unsigned: with a signed char the bytes of accented letters in UTF-8 would be negative,
  // fall under the test for control characters and become spaces.
  for (unsigned char c : texto) {
    if (c == '/' || c == '\\' || c < 32 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
        c == '|')
      s += ' ';
    else
      s += static_cast<char>(c);
  }
  // Done before the trimming, since it leaves spaces behind: "ACME S/A.." becomes "ACME S A.."
  // above, then "ACME S A " here, and ends as "ACME S A".
  s = core::replaceAll(std::move(s), "..", " ");
  s = core::trimControl(s);
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.pop_back();
  while (!s.empty() && (s.front() == '.' || s.front() == ' ')) s.erase(0, 1);
  if (s.size() > 60) s.resize(60);
  return s;
}

// Adds one level, or none for an empty name, and creates the folder. With the error code argument
// a file system failure does not raise: the path comes back whether or not the folder exists.
std::filesystem::path comSubpasta(std::filesystem::path p, const std::string& nome) {
  if (!nome.empty()) p /= nome;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p;
}

}  // namespace

// Gives the number behind the text code of the emission form. It is not the position in the
// enumeration, which is what the INI key FormaEmissao holds.
int TGeralConf::FormaEmissaoCodigo() const { return std::stoi(TipoEmissaoToStr(FormaEmissao)); }

// The key names must stay the same as in LerIni, and the emission form is stored by its position,
// so reordering the enumeration would change the meaning of INI files already written.
void TGeralConf::GravarIni(TIniFile& ini, const std::string& s) const {
  ini.WriteInteger(s, "FormaEmissao", static_cast<int>(FormaEmissao));
  ini.WriteBool(s, "ExibirErroSchema", ExibirErroSchema);
  ini.WriteString(s, "FormatoAlerta", FormatoAlerta);
  ini.WriteBool(s, "RetirarAcentos", RetirarAcentos);
  ini.WriteBool(s, "RetirarEspacos", RetirarEspacos);
  ini.WriteBool(s, "IdentarXML", IdentarXML);
  ini.WriteBool(s, "ValidarDigest", ValidarDigest);
  ini.WriteBool(s, "Salvar", Salvar);
}

void TGeralConf::LerIni(const TIniFile& ini, const std::string& s) {
  int fe = ini.ReadInteger(s, "FormaEmissao", static_cast<int>(FormaEmissao));
  // The range is tested before the cast, so a number outside the list leaves the current form in
  // place.
  if (fe >= 0 && fe <= static_cast<int>(TZAZiTipoEmissao::teOffLine)) FormaEmissao = static_cast<TZAZiTipoEmissao>(fe);
  ExibirErroSchema = ini.ReadBool(s, "ExibirErroSchema", ExibirErroSchema);
  FormatoAlerta = ini.ReadString(s, "FormatoAlerta", FormatoAlerta);
  RetirarAcentos = ini.ReadBool(s, "RetirarAcentos", RetirarAcentos);
  RetirarEspacos = ini.ReadBool(s, "RetirarEspacos", RetirarEspacos);
  IdentarXML = ini.ReadBool(s, "IdentarXML", IdentarXML);
  ValidarDigest = ini.ReadBool(s, "ValidarDigest", ValidarDigest);
  Salvar = ini.ReadBool(s, "Salvar", Salvar);
}

// Builds the folder in steps: choose the base, take the date, add the enabled levels in order,
// check that the result is still under the base, create it. With year, month and literal switched
// on, the default order, base "/dados/xml", March 2024 and the literal "Evento", the result is
// "/dados/xml/2024/03/Evento".
std::filesystem::path TArquivosConf::GetPath(const std::filesystem::path& path, const std::string& literal,
                                             const std::string& cnpjText, const std::string& ieText,
                                             core::DateTime data, const std::string& modeloDescr) const {
  namespace fs = std::filesystem;
  // A path of its own wins over the general PathSalvar; callers pass an empty one to ask for the
  // general folder.
  fs::path base = path.empty() ? PathSalvar : path;
  // Never the current folder: with nothing set, the user's data folder.
  if (base.empty()) base = platform::os::dataDir() / "xml";
  // The base takes the same normal form as the finished folder, because the check at the end
  // compares the two component by component.
  base = base.lexically_normal();
  // "/dados/xml/" has an empty file name and becomes "/dados/xml". The second condition leaves a
  // bare root such as "/" as it is.
  if (!base.has_filename() && base.has_relative_path()) base = base.parent_path();  // a trailing separator
  fs::path dir = base;
  // The CNPJ and the IE come from documents, suppliers' too: only their letters and
  // digits name a folder, so "../x" or "/etc" cannot lead anywhere else.
  std::string cnpj = platform::dfe::lettersAndDigits(cnpjText);
  std::string ie = platform::dfe::lettersAndDigits(ieText);
  core::CivilDateTime c = (data.isEmpty() ? core::DateTime() : data).civil();
  // Without a document date the folders follow today's date in the machine's local time. The tm
  // fields count years from 1900 and months from 0, so 124 and 2 stand for 2024 and March.
  if (data.isEmpty()) {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    c.year = tm.tm_year + 1900;
    c.month = tm.tm_mon + 1;
    c.day = tm.tm_mday;
  }
  // The list gives the order only; a level listed here still needs its own switch. A level left
  // out of a list that is not empty is not added, even with its switch on.
  std::vector<TSepararPor> order = OrdenacaoPath;
  if (order.empty())
    order = {TSepararPor::spCNPJ, TSepararPor::spIE,  TSepararPor::spModelo, TSepararPor::spAno,
             TSepararPor::spMes,  TSepararPor::spDia, TSepararPor::spLiteral};
  for (TSepararPor part : order) {
    switch (part) {
      case TSepararPor::spCNPJ:
        if (SepararPorCNPJ && !cnpj.empty()) dir /= cnpj;
        break;
      case TSepararPor::spIE:
        if (SepararPorIE && !ie.empty()) dir /= ie;
        break;
      case TSepararPor::spModelo:
        if (SepararPorModelo && !modeloDescr.empty()) dir /= modeloDescr;
        break;
      case TSepararPor::spAno:
        if (SepararPorAno) dir /= std::to_string(c.year);
        break;
      case TSepararPor::spMes:
        // Under a year folder the month is enough, "03". Without one the year goes into the name,
        // "202403", so that the same month of two years does not share a folder.
        if (SepararPorMes) dir /= (SepararPorAno ? two(c.month) : std::to_string(c.year) + two(c.month));
        break;
      case TSepararPor::spDia:
        if (SepararPorDia) dir /= two(c.day);
        break;
      case TSepararPor::spLiteral:
        // Looks at the last folder built so far: a base "/dados/Evento" with no other level is not
        // given a second "Evento", while "/dados/Evento/2024" does get one.
        if (AdicionarLiteral && !literal.empty() && !endsWith(dir, literal)) dir /= literal;
        break;
    }
  }
  dir = dir.lexically_normal();
  // The literal and the model text are added as they come, so the finished path is checked as a
  // whole. For base "/dados/xml", "/dados/xml/2024" gives "2024" and passes, and the base itself
  // gives "."; "/dados/outro" gives "../outro" and is refused. The check must come before the
  // folder is created.
  fs::path inside = dir.lexically_relative(base);
  if (inside.empty() || *inside.begin() == "..")
    throw EZAZiException("A pasta \"" + dir.string() + "\" fica fora da pasta configurada \"" + base.string() +
                         "\"; nada foi gravado.");
  // A folder that cannot be created raises nothing here; the path is returned all the same.
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

// OrdenacaoPath has no key here or in LerIni, so the order of the folder levels is not carried by
// the INI.
void TArquivosConf::GravarIni(TIniFile& ini, const std::string& s) const {
  ini.WriteBool(s, "Salvar", Salvar);
  ini.WriteString(s, "PathSalvar", PathSalvar.string());
  ini.WriteString(s, "PathSchemas", PathSchemas.string());
  ini.WriteBool(s, "AdicionarLiteral", AdicionarLiteral);
  ini.WriteBool(s, "SepararPorCNPJ", SepararPorCNPJ);
  ini.WriteBool(s, "SepararPorIE", SepararPorIE);
  ini.WriteBool(s, "SepararPorModelo", SepararPorModelo);
  ini.WriteBool(s, "SepararPorAno", SepararPorAno);
  ini.WriteBool(s, "SepararPorMes", SepararPorMes);
  ini.WriteBool(s, "SepararPorDia", SepararPorDia);
}

void TArquivosConf::LerIni(const TIniFile& ini, const std::string& s) {
  Salvar = ini.ReadBool(s, "Salvar", Salvar);
  PathSalvar = ini.ReadString(s, "PathSalvar", PathSalvar.string());
  PathSchemas = ini.ReadString(s, "PathSchemas", PathSchemas.string());
  AdicionarLiteral = ini.ReadBool(s, "AdicionarLiteral", AdicionarLiteral);
  SepararPorCNPJ = ini.ReadBool(s, "SepararPorCNPJ", SepararPorCNPJ);
  SepararPorIE = ini.ReadBool(s, "SepararPorIE", SepararPorIE);
  SepararPorModelo = ini.ReadBool(s, "SepararPorModelo", SepararPorModelo);
  SepararPorAno = ini.ReadBool(s, "SepararPorAno", SepararPorAno);
  SepararPorMes = ini.ReadBool(s, "SepararPorMes", SepararPorMes);
  SepararPorDia = ini.ReadBool(s, "SepararPorDia", SepararPorDia);
}

// Derived at each call, so it follows a changed UF without a second field to keep in step.
int TWebServicesConf::UFCodigo() const { return UFtoCUF(UF); }

void TWebServicesConf::GravarIni(TIniFile& ini, const std::string& s) const {
  ini.WriteString(s, "UF", UF);
  ini.WriteInteger(s, "Ambiente", static_cast<int>(Ambiente));
  ini.WriteString(s, "QuebradeLinha", QuebradeLinha);
  ini.WriteInteger(s, "AguardarConsultaRet", AguardarConsultaRet);
  ini.WriteInteger(s, "Tentativas", Tentativas);
  ini.WriteInteger(s, "IntervaloTentativas", IntervaloTentativas);
  ini.WriteBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
  ini.WriteBool(s, "Salvar", Salvar);
  ini.WriteBool(s, "Visualizar", Visualizar);
  ini.WriteInteger(s, "TimeOut", TimeOut);
  ini.WriteInteger(s, "SSLType", static_cast<int>(SSLType));
  ini.WriteString(s, "CertificadosConfiaveis", CertificadosConfiaveis.string());
  ini.WriteString(s, "PastaCertificadosConfiaveis", PastaCertificadosConfiaveis.string());
  ini.WriteInteger(s, "NivelSegurancaTLS", NivelSegurancaTLS);
  ini.WriteString(s, "HostSVRS", HostSVRS);
  ini.WriteString(s, "PathServicos", PathServicos.string());
  ini.WriteString(s, "ArquivoServicos", ArquivoServicos.string());
  ini.WriteInteger(s, "TimeZoneModo", static_cast<int>(TimeZoneConf.mode));
  ini.WriteString(s, "TimeZoneStr", TimeZoneConf.manualOffset);
}

void TWebServicesConf::LerIni(const TIniFile& ini, const std::string& s) {
  UF = ini.ReadString(s, "UF", UF);
  int amb = ini.ReadInteger(s, "Ambiente", static_cast<int>(Ambiente));
  // A code outside 0 and 1 keeps the current value. DocumentSettings::LerIni has checked the code
  // by then, but this test also guards the cast when the group is read on its own. SSLType and
  // TimeZoneModo below follow the same rule.
  if (amb == 0 || amb == 1) Ambiente = static_cast<TZAZiTipoAmbiente>(amb);
  QuebradeLinha = ini.ReadString(s, "QuebradeLinha", QuebradeLinha);
  AguardarConsultaRet = ini.ReadInteger(s, "AguardarConsultaRet", AguardarConsultaRet);
  Tentativas = ini.ReadInteger(s, "Tentativas", Tentativas);
  IntervaloTentativas = ini.ReadInteger(s, "IntervaloTentativas", IntervaloTentativas);
  AjustaAguardaConsultaRet = ini.ReadBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
  Salvar = ini.ReadBool(s, "Salvar", Salvar);
  Visualizar = ini.ReadBool(s, "Visualizar", Visualizar);
  TimeOut = ini.ReadInteger(s, "TimeOut", TimeOut);
  if (int ssl = ini.ReadInteger(s, "SSLType", static_cast<int>(SSLType)); ssl == 0 || ssl == 1)
    SSLType = static_cast<TSSLTipo>(ssl);
  CertificadosConfiaveis = ini.ReadString(s, "CertificadosConfiaveis", CertificadosConfiaveis.string());
  PastaCertificadosConfiaveis = ini.ReadString(s, "PastaCertificadosConfiaveis", PastaCertificadosConfiaveis.string());
  NivelSegurancaTLS = ini.ReadInteger(s, "NivelSegurancaTLS", NivelSegurancaTLS);
  HostSVRS = ini.ReadString(s, "HostSVRS", HostSVRS);
  PathServicos = ini.ReadString(s, "PathServicos", PathServicos.string());
  ArquivoServicos = ini.ReadString(s, "ArquivoServicos", ArquivoServicos.string());
  int modo = ini.ReadInteger(s, "TimeZoneModo", static_cast<int>(TimeZoneConf.mode));
  if (modo == 0 || modo == 1) TimeZoneConf.mode = static_cast<platform::dfe::TimeZoneConf::Mode>(modo);
  TimeZoneConf.manualOffset = ini.ReadString(s, "TimeZoneStr", TimeZoneConf.manualOffset);
}

void TCertificadosConf::GravarIni(TIniFile& ini, const std::string& s) const {
  ini.WriteString(s, "ArquivoPFX", ArquivoPFX.string());
  ini.WriteString(s, "Senha", Senha);
  ini.WriteString(s, "NumeroSerie", NumeroSerie);
  ini.WriteString(s, "ModuloPKCS11", ModuloPKCS11.string());
  ini.WriteBool(s, "VerificarValidade", VerificarValidade);
}

void TCertificadosConf::LerIni(const TIniFile& ini, const std::string& s) {
  ArquivoPFX = ini.ReadString(s, "ArquivoPFX", ArquivoPFX.string());
  Senha = ini.ReadString(s, "Senha", Senha);
  NumeroSerie = ini.ReadString(s, "NumeroSerie", NumeroSerie);
  ModuloPKCS11 = ini.ReadString(s, "ModuloPKCS11", ModuloPKCS11.string());
  VerificarValidade = ini.ReadBool(s, "VerificarValidade", VerificarValidade);
}

void DocumentFilesConf::GravarIni(TIniFile& ini, const std::string& s) const {
  // The class name in front is needed: without it the call would be to this same method and never
  // end. The document's own keys go to the same section as the inherited ones.
  TArquivosConf::GravarIni(ini, s);
  ini.WriteBool(s, "SalvarEvento", SalvarEvento);
  ini.WriteBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  ini.WriteString(s, "PathEvento", PathEvento.string());
  ini.WriteString(s, "PathArquivoMunicipios", PathArquivoMunicipios.string());
}

void DocumentFilesConf::LerIni(const TIniFile& ini, const std::string& s) {
  TArquivosConf::LerIni(ini, s);
  SalvarEvento = ini.ReadBool(s, "SalvarEvento", SalvarEvento);
  NormatizarMunicipios = ini.ReadBool(s, "NormatizarMunicipios", NormatizarMunicipios);
  PathEvento = ini.ReadString(s, "PathEvento", PathEvento.string());
  PathArquivoMunicipios = ini.ReadString(s, "PathArquivoMunicipios", PathArquivoMunicipios.string());
}

std::filesystem::path DocumentFilesConf::GetPathEvento(TZAZiTipoEvento tipo, const std::string& cnpj,
                                                       const std::string& ie, core::DateTime data) const {
  // With PathEvento empty, GetPath falls back to PathSalvar. The folder named after the event type
  // is added only together with the literal, so with AdicionarLiteral off the events of all types
  // share one folder.
  std::filesystem::path p = GetPath(PathEvento, "Evento", cnpj, ie, data, ModeloDasPastas());
  return AdicionarLiteral ? comSubpasta(p, TipoEventoToNome(tipo)) : p;
}

std::filesystem::path DocumentFilesConf::GetPathDownload(const std::string& xNome, const std::string& cnpj,
                                                         const std::string& ie, core::DateTime data) const {
  // The empty first argument makes downloads start from PathSalvar. The name comes from an answer
  // and is cleaned first; if nothing is left of it, no level is added. With only the literal on
  // and base "/dados/xml", "ACME S/A" gives "/dados/xml/Down/ACME S A".
  return comSubpasta(GetPath({}, "Down", cnpj, ie, data, ModeloDasPastas()), pastaSegura(xNome));
}

std::filesystem::path DocumentFilesConf::GetPathDownloadEvento(TZAZiTipoEvento tipo, const std::string& xNome,
                                                               const std::string& cnpj, const std::string& ie,
                                                               core::DateTime data) const {
  // Unlike GetPathEvento, the "Evento" and event type levels are added here whatever
  // AdicionarLiteral says; that switch still decides the "Down" level inside GetPathDownload.
  return comSubpasta(GetPathDownload(xNome, cnpj, ie, data) / "Evento", pastaSegura(TipoEventoToNome(tipo)));
}

void TRespTecConf::GravarIni(TIniFile& ini, const std::string& s) const {
  ini.WriteInteger(s, "IdCSRT", IdCSRT);
  ini.WriteString(s, "CSRT", CSRT);
}

void TRespTecConf::LerIni(const TIniFile& ini, const std::string& s) {
  IdCSRT = ini.ReadInteger(s, "IdCSRT", IdCSRT);
  CSRT = ini.ReadString(s, "CSRT", CSRT);
}

DocumentSettings::DocumentSettings(std::string sessao, std::string recurso)
    : Segredos(platform::dfe::SecretStore::resolver()), SessaoIni(std::move(sessao)) {
  WebServices.ResourceName = std::move(recurso);
}

// Copies what does not depend on the document family. The general and file groups and SessaoIni
// are left to the caller, while WebServices is copied whole, its ResourceName included.
void DocumentSettings::AssignComum(const DocumentSettings& s) {
  WebServices = s.WebServices;
  Certificados = s.Certificados;
  RespTec = s.RespTec;
  Segredos = s.Segredos;
}

void DocumentSettings::GravarIni(TIniFile& ini) const {
  GrupoGeral().GravarIni(ini, SessaoIni);
  WebServices.GravarIni(ini, SessaoIni);
  Certificados.GravarIni(ini, SessaoIni);
  GrupoArquivos().GravarIni(ini, SessaoIni);
  RespTec.GravarIni(ini, SessaoIni);
}

// The shared groups' keys are checked as each document's own are: an environment or an
// emission form outside its list was kept as the old one (a company's homologation INI
// read over production settings left them in production without a word), a number that
// is no number read as the old value, a switch such as "talvez" as false.
void DocumentSettings::ConferirComum(const TIniFile& ini) const {
  const std::string& s = SessaoIni;
  // Each key with the highest code it may hold. These limits have to move together with the range
  // tests in the groups' LerIni methods: a code allowed only here would pass and then be ignored.
  const std::pair<const char*, int> codigos[] = {{"FormaEmissao", static_cast<int>(TZAZiTipoEmissao::teOffLine)},
                                                 {"Ambiente", static_cast<int>(TZAZiTipoAmbiente::taHomologacao)},
                                                 {"SSLType", static_cast<int>(TSSLTipo::TLSv1_3)},
                                                 {"TimeZoneModo", 1}};
  for (const auto& [chave, maximo] : codigos) {
    // A missing key reads as 0, which is within every range, so an INI that holds just some of the
    // keys passes.
    const int v = interchange::ini::integerAt(ini, s, chave, 0);
    if (v < 0 || v > maximo) interchange::ini::unreadableCode(ini.ReadString(s, chave, ""), "[" + s + "] " + chave);
  }
  // Called for the check alone: the value is thrown away here and read again by the group.
  for (const char* chave : {"AguardarConsultaRet", "Tentativas", "IntervaloTentativas", "TimeOut", "NivelSegurancaTLS",
                            "IdCSRT"})
    (void)interchange::ini::integerAt(ini, s, chave, 0);
  for (const char* chave : {"ExibirErroSchema", "RetirarAcentos", "RetirarEspacos", "IdentarXML", "ValidarDigest",
                            "Salvar", "AdicionarLiteral", "SepararPorCNPJ", "SepararPorIE", "SepararPorModelo",
                            "SepararPorAno", "SepararPorMes", "SepararPorDia", "AjustaAguardaConsultaRet",
                            "Visualizar", "VerificarValidade"}) {
    const std::string v = core::trimControl(ini.ReadString(s, chave, ""));
    // Read twice with opposite defaults: a text ReadBool understands gives the same answer both
    // times, while one that falls back to the default gives false and then true. A missing key
    // would differ in the same way, which is why an empty text is let through first.
    if (!v.empty() && ini.ReadBool(s, chave, false) != ini.ReadBool(s, chave, true))
      interchange::ini::unreadableBoolean(v, "[" + s + "] " + chave);
  }
}

void DocumentSettings::LerIni(const TIniFile& ini) {
  // Both checks run before any group is read, so an exception from either leaves the groups with
  // the values they had. Moving a group's LerIni above them would allow a half-applied INI.
  ConferirComum(ini);
  ConferirIni(ini);
  GrupoGeral().LerIni(ini, SessaoIni);
  WebServices.LerIni(ini, SessaoIni);
  Certificados.LerIni(ini, SessaoIni);
  GrupoArquivos().LerIni(ini, SessaoIni);
  RespTec.LerIni(ini, SessaoIni);
}

// Finds a folder shipped with the program. The one beside the executable counts only if it holds
// the marker file: for sub "services/nfe" and marker "servicos.csv", a folder without that file is
// passed over. The fallback is returned without such a test, and a null source gives an empty
// path.
std::filesystem::path PastaDoPrograma(const std::filesystem::path& sub, const char* marker, const char* source) {
  std::error_code ec;
  std::filesystem::path shipped = platform::os::executableDir() / sub;
  // With the error code argument a path that cannot be examined counts as absent instead of
  // raising.
  if (std::filesystem::is_regular_file(shipped / marker, ec)) return shipped;
  return source ? std::filesystem::path(source) : std::filesystem::path();
}

}  // namespace orvane::dfe
