/*
 * Connects the NFS-e component to the provider that serves a municipality, and keeps the list of
 * notes it works on. The city lookup or SetProvedor has to install a provider first, because the
 * service calls and the XML and INI conversions go through ExigirProvider, which throws without
 * one. A service call typically clears its own object in WebService, fills in the request fields
 * and calls the provider, so the next call of that kind wipes the earlier answer. Notes take their
 * XML from the same provider and are owned by the list through pointers, which lets the searches
 * reorder the list without moving a note in memory. The certificate and the signer are made on
 * first use and kept.
 */
#include "dfe/nfse/core/componente.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/maillink.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/fabrica.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/secrets.h"
#include "platform/dfe/signer.h"
#include "platform/os/system.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

namespace {

const char* const kSemProvedor = "Nenhum provedor selecionado";

// Keeps the ASCII digits and drops everything else, so a punctuated CNPJ or a number such as
// "9.01" is used by its digits alone ("901").
std::string digitos(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// Accepts a plain run of 1 to 18 digits. With 19 digits a value could pass 9223372036854775807 and
// make std::stoll throw, so the length is tested first. Signs, blanks and punctuation are refused,
// and v stays untouched when the result is false, which is why the callers start it at 0.
bool numero64(const std::string& s, long long& v) {
  if (s.empty() || s.size() > 18) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  v = std::stoll(s);
  return true;
}

// Gives 0 for a text that is no number as well as for one beyond the int range: "3" gives 3, while
// "abc" and "3000000000" both give 0. Callers can't tell these from a real 0.
int inteiro(const std::string& s) {
  long long v = 0;
  return numero64(core::trimControl(s), v) && v <= 2147483647 ? static_cast<int>(v) : 0;
}

}  // namespace

// ---------------- city lookup ----------------

void TGeralConfNFSe::LerParamsMunicipio() {
  // Without an owner there is neither a table to read nor a provider to set, so nothing changes.
  if (!owner_) return;
  // The result is kept and judged only near the end, since a missing table matters only to the
  // layout that takes its provider from it.
  const bool temTabela = owner_->LerCidades();
  std::string texto;
  for (const std::string& l : owner_->Configuracoes.Params) texto += l + "\n";
  // The table is parsed again from the lines in Params, so lines the caller put there serve just
  // as well as those LerCidades read from the file.
  iniParams_ = TIniFile::fromText(texto);
  const std::string codigo = std::to_string(codigoMunicipio_);
  xMunicipio_ = iniParams_.ReadString(codigo, "Nome", "");
  xUF_ = iniParams_.ReadString(codigo, "UF", "");
  xProvedor_ = iniParams_.ReadString(codigo, "Provedor", "");
  Provedor = StrToProvedor(xProvedor_);

  std::string versao;
  bool manter = false;
  // The version comes from the provider's section, "1.00" when that has none, unless the city
  // names its own: provider "1.00" with city "1.01" gives "1.01". A provider without a section
  // leaves the city's entry alone to decide, again with "1.00" as the default.
  if (!xProvedor_.empty() && iniParams_.HasSection(xProvedor_)) {
    std::string doProvedor = iniParams_.ReadString(xProvedor_, "Versao", "1.00");
    std::string daCidade = iniParams_.ReadString(codigo, "Versao", "");
    if (!doProvedor.empty() && !daCidade.empty()) {
      // Three asterisks in the city's entry keep the version already in versao_, so whatever was
      // set before the lookup stays in force.
      if (daCidade == "***") manter = true;
      else versao = daCidade;
    } else {
      versao = doProvedor;
    }
  } else if (iniParams_.ReadString(codigo, "Versao", "") == "***") {
    manter = true;
  } else {
    versao = iniParams_.ReadString(codigo, "Versao", "1.00");
  }
  if (!manter) {
    bool ok = false;
    TVersaoNFSe v = StrToVersaoNFSe(ok, core::trimControl(versao));
    if (!ok) {
      // The old provider is dropped before the throw, because the municipality's fields above
      // already describe the new city.
      owner_->provider_.reset();
      throw EZAZiNFSeException("Versão \"" + versao + "\" do município [" + codigo + "] não é uma versão conhecida.");
    }
    versao_ = v;
  }

  // The city's parameters come first and the provider's are appended, so both are searched below.
  // An asterisk anywhere in the city's text keeps the provider's parameters out.
  std::string params = iniParams_.ReadString(codigo, "Params", "");
  if (params.find('*') == std::string::npos && !xProvedor_.empty())
    params += iniParams_.ReadString(xProvedor_, "Params", "");
  // Both conditions count: the marker in the joined parameters and a version ordered before ve102
  // in the enum. This is worked out before the layout block below can replace versao_.
  apiPropria_ = params.find("APIPropria:") != std::string::npos && versao_ < TVersaoNFSe::ve102;

  // A national layout overrides whatever the table said about provider and version. The city's
  // name and UF stay as read, and because xProvedor_ and Provedor are now filled, the checks below
  // on a missing table or provider let the call pass.
  if (LayoutNFSe != TLayoutNFSe::lnfsProvedor) {
    xProvedor_ = "PadraoNacional";
    Provedor = TnfseProvedor::proPadraoNacional;
    versao_ = LayoutNFSe == TLayoutNFSe::lnfsPadraoNacionalv101 ? TVersaoNFSe::ve101 : TVersaoNFSe::ve100;
  }

  // A failed lookup leaves no provider: the previous one must not go on serving the
  // new municipality.
  if (Provedor == TnfseProvedor::proNenhum || (!xMunicipio_.empty() && xProvedor_.empty()))
    owner_->provider_.reset();
  // This check stands before the other two so that a missing file is reported as such, and not as
  // an unknown municipality. The message gives the configured path, or the default one beside the
  // executable when none is configured.
  if (!temTabela && LayoutNFSe == TLayoutNFSe::lnfsProvedor)
    throw EZAZiNFSeException("Tabela de cidades não encontrada: " +
                             (owner_->Configuracoes.Arquivos.IniServicos.empty()
                                  ? (platform::os::executableDir() / "ZAZiNFSeXServicos.ini").string()
                                  : owner_->Configuracoes.Arquivos.IniServicos.string()));
  // The city is in the table but names no provider, which gets its own message with the city's
  // name; a code that isn't in the table falls to the next check.
  if (!xMunicipio_.empty() && xProvedor_.empty() && LayoutNFSe == TLayoutNFSe::lnfsProvedor)
    throw EZAZiNFSeException("CodIBGE/Município: [" + codigo + "/" + xMunicipio_ +
                             "] não está associado a nenhum Provedor.");
  if (Provedor == TnfseProvedor::proNenhum)
    throw EZAZiNFSeException("Código do Município [" + codigo + "] não Encontrado.");

  // The provider is built last, once municipality, provider, version and parameters are settled,
  // since it is created from this component's configuration.
  owner_->SetProvider();
  // The layout in use is read back from the new provider's own configuration; without a provider
  // the former value stays.
  if (owner_->Provider()) layout_ = owner_->Provider()->ConfigGeral().Layout;
}

// ---------------- component ----------------

TZAZiNFSeX::TZAZiNFSeX() { Configuracoes.Segredos = pd::SecretResolver(); }
// The DANFSE object isn't owned here and may live on, so its back pointer is cleared to keep it
// from pointing at a destroyed component.
TZAZiNFSeX::~TZAZiNFSeX() {
  if (danfse_) danfse_->nfse_ = nullptr;
}

// Links the component and its DANFSE in both directions. The early return for an unchanged pointer
// also ends the recursion should SetZAZiNFSe call back into this method, and for that danfse_ has
// to be assigned before that call.
void TZAZiNFSeX::SetDANFSE(TZAZiNFSeXDANFSeClass* d) {
  if (d == danfse_) return;
  TZAZiNFSeXDANFSeClass* antigo = danfse_;
  danfse_ = d;
  // The former DANFSE is released only if it still points here; one already attached to another
  // component keeps that link.
  if (antigo && antigo->nfse_ == this) antigo->nfse_ = nullptr;
  if (d && d->nfse_ != this) d->SetZAZiNFSe(this);
}

// Prints this one note. Provider and environment are copied into the DANFSE right before printing,
// because one DANFSE object serves all notes of the component and the configuration may have
// changed since its last use.
void TNotaFiscal::Imprimir() {
  TZAZiNFSeXDANFSeClass* d = owner_.DANFSE();
  if (!d) throw EZAZiNFSeException("Componente DANFSE não associado.");
  d->Provedor = owner_.Configuracoes.Geral.Provedor;
  d->Producao = owner_.Configuracoes.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao ? TnfseSimNao::snSim
                                                                                          : TnfseSimNao::snNao;
  d->ImprimirDANFSe(&nfse_);
}

// Works as Imprimir does, but the DANFSE writes a PDF; EnviarEmail reads the resulting file name
// from ArquivoPDF afterwards.
void TNotaFiscal::ImprimirPDF() {
  TZAZiNFSeXDANFSeClass* d = owner_.DANFSE();
  if (!d) throw EZAZiNFSeException("Componente DANFSE não associado.");
  d->Provedor = owner_.Configuracoes.Geral.Provedor;
  d->Producao = owner_.Configuracoes.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao ? TnfseSimNao::snSim
                                                                                          : TnfseSimNao::snNao;
  d->ImprimirDANFSePDF(&nfse_);
}

void TNotaFiscal::ImprimirPDF(std::ostream& saida) {
  TZAZiNFSeXDANFSeClass* d = owner_.DANFSE();
  if (!d) throw EZAZiNFSeException("Componente DANFSE não associado.");
  d->Provedor = owner_.Configuracoes.Geral.Provedor;
  d->ImprimirDANFSePDF(saida, &nfse_);
}

// Returns the NFS-e text under a declaration that names UTF-8, or an empty string when there is no
// NFS-e. XmlNfse itself isn't changed, and the bytes aren't converted: only the declaration is
// replaced.
std::string TNotaFiscal::XmlNfseComDeclaracao() const {
  if (XmlNfse.empty()) return {};
  // A declaration stands at the very start, so the first 50 characters are enough, and lower case
  // makes "UTF-8" and "utf-8" equal.
  const std::string inicio = core::lowerAscii(XmlNfse.substr(0, 50));
  const std::size_t encoding = inicio.find("encoding");
  if (encoding != std::string::npos && inicio.find("utf-8", encoding) != std::string::npos) return XmlNfse;
  std::string texto = XmlNfse;
  // An old declaration has to go before the new one is put in front, since XML allows one only, at
  // the start of the document.
  if (texto.rfind("<?xml", 0) == 0) {
    const std::size_t fim = texto.find("?>");
    texto.erase(0, fim == std::string::npos ? texto.size() : fim + 2);
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + texto;
}

// Writes the note for a reader outside the component. A note without an NFS-e text goes out as its
// RPS, generated here if there is none yet.
bool TNotaFiscal::GravarStream(std::ostream& saida) {
  if (XmlRps.empty()) GerarXML();
  // The RPS text is stored in XmlNfse, not just written, so it is still there after the call.
  if (XmlNfse.empty()) XmlNfse = XmlRps;
  saida << XmlNfseComDeclaracao();
  return true;
}

// Mails the note's XML, and on request its PDF. The document is built in memory through
// GravarStream, so the XML needs no file on disk.
void TNotaFiscal::EnviarEmail(const std::string& para, const std::string& assunto,
                              const std::vector<std::string>& mensagem, bool enviaPDF,
                              const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                              const std::vector<std::string>& replyTo, bool manterPDFSalvo,
                              const std::vector<std::string>& bcc) {
  if (!owner_.MAIL) throw EZAZiNFSeException("Componente ZAZiMail não associado");
  // The values follow the field order of TMensagemDFe and not the parameter order. The address and
  // attachment lists share one type, so a swapped pair would still compile.
  TMensagemDFe m{para, assunto, mensagem, cc, bcc, replyTo, anexos};
  std::ostringstream xml;
  GravarStream(xml);
  m.Documento = xml.str();
  m.NomeDocumento = owner_.GetNumID(&nfse_) + "-nfse.xml";
  std::string pdf;
  // The PDF made for this mail only is deleted once it went, or failed to go.
  struct ApagarPdf {
    // A reference, because pdf is still empty when the guard is made and gets its name only
    // further down. The guard is declared after pdf and is therefore destroyed before it.
    const std::string& arquivo;
    bool manter;
    ~ApagarPdf() {
      // The error_code form of remove doesn't throw on a file that is locked or gone, which
      // matters in a destructor that may run while another exception is on its way.
      std::error_code ec;
      if (!arquivo.empty() && !manter) std::filesystem::remove(arquivo, ec);
    }
  } apagar{pdf, manterPDFSalvo};
  // Without a DANFSE the request for a PDF is passed over and the mail goes out with the XML
  // alone.
  if (enviaPDF && owner_.DANFSE()) {
    owner_.DANFSE()->ImprimirDANFSePDF(&nfse_);
    pdf = owner_.DANFSE()->ArquivoPDF();
    // An empty name means there is no file to attach, and the guard then has nothing to delete.
    if (!pdf.empty()) m.Anexos.push_back(pdf);
  }
  owner_.EnviarEmail(m);
}

// Prints through a single DANFSE call for the whole list, with a null note pointer where
// TNotaFiscal::Imprimir hands over its own note.
void TNotasFiscais::Imprimir() {
  TZAZiNFSeXDANFSeClass* d = owner_.DANFSE();
  if (!d) throw EZAZiNFSeException("Componente DANFSE não associado.");
  d->ImprimirDANFSe(nullptr);
}

void TNotasFiscais::ImprimirPDF() {
  TZAZiNFSeXDANFSeClass* d = owner_.DANFSE();
  if (!d) throw EZAZiNFSeException("Componente DANFSE não associado.");
  d->ImprimirDANFSePDF(nullptr);
}

void TNotasFiscais::ImprimirPDF(std::ostream& saida) {
  TZAZiNFSeXDANFSeClass* d = owner_.DANFSE();
  if (!d) throw EZAZiNFSeException("Componente DANFSE não associado.");
  d->ImprimirDANFSePDF(saida, nullptr);
}

// The new value is stored before the handler runs, so a handler that reads the status sees the new
// one. Setting the current status again raises no event.
void TZAZiNFSeX::SetStatus(TStatusZAZiNFSe s) {
  if (s == status_) return;
  status_ = s;
  if (OnStatusChange) OnStatusChange();
}

// Loads the city table into Configuracoes.Params, one entry per line. False means the file
// couldn't be opened; a file that is too large or can't be parsed throws instead.
bool TZAZiNFSeX::LerCidades() {
  std::filesystem::path arquivo = Configuracoes.Arquivos.IniServicos;
  // A blank configured path falls back to an INI file beside the executable, named after
  // ResourceName.
  if (core::trimControl(arquivo.string()).empty())
    arquivo = platform::os::executableDir() / (Configuracoes.WebServices.ResourceName + ".ini");
  // Lines already present are used as they are and the file isn't read again, so Params has to be
  // emptied before a changed table can take effect.
  if (!Configuracoes.Params.empty()) return true;
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) return false;
  // No city table comes near this: a larger file is refused unread.
  constexpr std::uintmax_t kMaxBytes = 64u << 20;
  std::error_code ec;
  // An error from file_size isn't fatal here, because the reader below applies the same limit to
  // the bytes it gets.
  if (const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, ec); !ec && tamanho > kMaxBytes)
    throw EZAZiNFSeException("Tabela de cidades " + arquivo.string() + " com " + std::to_string(tamanho) +
                             " bytes, mais do que uma tabela de cidades.");
  // Read in pieces: a device shows its size only in the reading.
  std::string texto = leitura::TextoDoArquivo<EZAZiNFSeException>(arquivo, kMaxBytes, "uma tabela de cidades");
  // The table may come in the single-byte code page of older copies.
  texto = core::decodeLegacyText(texto);
  // A copy cut short or of another layout is refused whole, naming the file and the line,
  // before any lookup reads it.
  try {
    (void)TIniFile::fromText(texto);
  } catch (const EZAZiException& e) {
    throw EZAZiNFSeException("Tabela de cidades " + arquivo.string() + ": " + e.what());
  }
  // Params is filled only after the trial parse above went through, so a refused table leaves it
  // empty and the next call tries the file again.
  std::istringstream linhas(texto);
  for (std::string l; std::getline(linhas, l);) {
    // The file was read as binary, so lines ending in CR LF still carry the CR, which would
    // otherwise become part of the values.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    Configuracoes.Params.push_back(l);
  }
  return true;
}

// Replaces the provider with the one the factory chooses from the configuration. The old one is
// dropped first, so if the factory throws or finds none, the component is left without a provider.
void TZAZiNFSeX::SetProvider() {
  provider_.reset();
  provider_ = TZAZiNFSeXProviderManager::GetProvider(*this);
  if (!provider_) return;
  TConfigGeral& g = provider_->ConfigGeral();
  // Data flows both ways here: the external service table setting goes into the provider, while
  // the lines below copy the provider's abilities into Configuracoes.Geral, where callers can read
  // them without a provider at hand.
  g.TabServicosExt = Configuracoes.Arquivos.TabServicosExt();
  Configuracoes.Geral.Autenticacao = g.Autenticacao;
  Configuracoes.Geral.ServicosDisponibilizados = g.ServicosDisponibilizados;
  Configuracoes.Geral.Particularidades = g.Particularidades;
}

// Chooses provider and version directly, without the city table. Both are stored before
// SetProvider because the factory receives this component; proNenhum leaves it without a provider.
void TZAZiNFSeX::SetProvedor(TnfseProvedor provedor, TVersaoNFSe versao) {
  // The version is judged by the new provider, not by the one it replaces.
  provider_.reset();
  Configuracoes.Geral.Provedor = provedor;
  Configuracoes.Geral.versao_ = versao;
  if (provedor != TnfseProvedor::proNenhum) SetProvider();
}

// The common gate of the calls that need a provider. The reference is valid only until the
// provider is replaced, so it shouldn't be kept across SetProvider, SetProvedor or a new city
// lookup.
IZAZiNFSeXProvider& TZAZiNFSeX::ExigirProvider() const {
  if (!provider_) throw EZAZiNFSeException(kSemProvedor);
  return *provider_;
}

// Builds the identifier used in file names. A note with an NFS-e number is named by that number
// and its series, any other by the RPS number and series: number "123" with series "1" gives
// "1231". A null note throws, while a note without any number or series can give an empty text,
// which callers may have to test.
std::string TZAZiNFSeX::GetNumID(const TNFSe* nfse) const {
  if (!nfse) throw EZAZiNFSeException("Não foi informado o objeto TNFSe para gerar a chave!");
  const bool temNumero = !nfse->Numero.empty();
  const std::string& numero = temNumero ? nfse->Numero : nfse->IdentificacaoRps.Numero;
  const std::string& serie = temNumero ? nfse->SeriePrestacao : nfse->IdentificacaoRps.Serie;
  std::string simples;
  if (Configuracoes.Arquivos.NomeLongoNFSe) {
    long long n = 0;
    // The long name needs a numeric value, so a number with letters, or one of more than 18
    // digits, enters it as 0.
    if (!numero64(numero, n)) n = 0;
    simples = GerarNomeNFSe(Configuracoes.WebServices.UFCodigo(), nfse->DataEmissao,
                            digitos(nfse->Prestador.IdentificacaoPrestador.CpfCnpj), 56, n);
  } else {
    simples = numero + serie;
  }
  // Where a note may carry an access key, the digits of its ID replace the name built above:
  // "NFS0042" gives "0042". An ID without digits falls back to that simple name.
  if (Configuracoes.Geral.Provedor == TnfseProvedor::proPadraoNacional || Configuracoes.Geral.APIPropria() ||
      !nfse->infNFSe.nNFSe.empty()) {
    std::string chave = digitos(nfse->infNFSe.ID);
    if (!chave.empty()) return chave;
  }
  return simples;
}

// Hashes the XML without its blanks, line breaks and non-ASCII bytes: the characters from "!" to
// "~" stay, so indentation or an accented letter doesn't change the result. The answer is SHA-512
// in lower-case hex, 128 characters.
std::string TZAZiNFSeX::GerarIntegridade(const std::string& xml) const {
  std::string texto;
  for (char c : xml)
    if (c >= '!' && c <= '~') texto += c;
  // The access key is appended after the filter, so it enters the hash exactly as configured.
  texto += Configuracoes.Geral.Emitente.WSChaveAcesso;
  return pd::hexLower(pd::sha512(texto));
}

// Gathers what a link may need, from the arguments, the issuer and the provider's addresses, and
// lets the note's model build it. Both environments' addresses are passed along, and Ambiente says
// which applies: 0 for production, 1 otherwise.
std::string TZAZiNFSeX::LinkNFSe(const std::string& numNFSe, const std::string& codVerificacao,
                                 const std::string& chaveAcesso, const std::string& valorServico,
                                 const std::string& id) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TLinkNFSeParam l;
  l.Ambiente = Configuracoes.WebServices.Ambiente == TZAZiTipoAmbiente::taProducao ? 0 : 1;
  l.ProLinkURL = p.ConfigWebServices().Producao.LinkURL;
  l.HomLinkURL = p.ConfigWebServices().Homologacao.LinkURL;
  l.NumNFSe = numNFSe;
  l.CodVerificacao = codVerificacao;
  l.ChaveAcesso = chaveAcesso;
  l.ValorServico = valorServico;
  l.ID = id;
  l.CNPJ = Configuracoes.Geral.Emitente.CNPJ;
  l.InscMun = Configuracoes.Geral.Emitente.InscMun;
  l.xMunicipio = Configuracoes.Geral.xMunicipio();
  // The first note of the list builds the link; with an empty list a blank note does, so that it
  // can rest on the parameters alone.
  if (NotasFiscais.Count() > 0) return NotasFiscais[0].NFSe().LinkNFSe(&l);
  TNFSe vazio;
  return vazio.LinkNFSe(&l);
}

// Turns a reason typed by a user into one line of plain characters: line breaks become semicolons,
// accented letters are looked up in a table, and other characters outside printable ASCII become
// blanks.
std::string TZAZiNFSeX::NormalizarMotivo(const std::string& texto) {
  std::string t = texto;
  // A text with nothing visible in it skips this step, otherwise a few empty lines would turn into
  // a row of semicolons.
  if (!core::trimControl(t).empty()) {
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '\r') {
        // CR LF counts as one break, so "a", CR LF, "b" gives "a;b" and not "a;;b".
        if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        r += ';';
      } else if (t[i] == '\n') {
        r += ';';
      } else {
        r += t[i];
      }
    }
    t = std::move(r);
  }
  // The base letters of the Latin-1 letters 0xC0 to 0xFF.
  static const char kBase[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo oouuuuyty";
  std::string r;
  // In Windows-1252 a character takes one byte, which is what allows the table to be indexed by u
  // - 0xC0; with UTF-8 bytes the index would mean nothing.
  for (unsigned char u : core::utf8ToCp1252(core::decodeLegacyText(t))) {
    if (u >= 0xC0) r += kBase[u - 0xC0];
    else if ((u < 32 || u > 126) && u != 8 && u != 10 && u != 13) r += ' ';
    else r += static_cast<char>(u);
  }
  return r;
}

// Generates the batch into WebService.Gerar without sending it. The request fields are set after
// Clear so that it can't wipe them.
void TZAZiNFSeX::GerarLote(const std::string& lote, int qMaxRps, TmodoEnvio modo) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  WebService.Gerar.Clear();
  WebService.Gerar.NumeroLote = lote;
  WebService.Gerar.MaxRps = qMaxRps;
  WebService.Gerar.ModoEnvio = modo;
  p.GeraLote();
}

// Sends the notes in the list and, where configured, follows the batch up to its result and prints
// the confirmed notes. The call blocks during the waits and repeated queries.
void TZAZiNFSeX::Emitir(const std::string& lote, TmodoEnvio modo, bool imprimir) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeEmiteResponse& e = WebService.Emite;
  e.Clear();
  e.NumeroLote = lote;
  e.ModoEnvio = modo;
  p.Emite();
  // Errors reported by the provider end the call here, before any follow-up query or printing; the
  // caller finds them in WebService.Emite.
  if (e.Erros.Count() > 0) return;
  const TWebServicesConf& ws = Configuracoes.WebServices;
  // The follow-up is for batches processed later: the asynchronous mode or a municipality with
  // APIPropria. The mode is read back from the response object, not from the argument, and without
  // a protocol or batch number there is nothing to ask about.
  if (Configuracoes.Geral.ConsultaLoteAposEnvio &&
      (e.ModoEnvio == TmodoEnvio::meLoteAssincrono || Configuracoes.Geral.APIPropria()) &&
      (!e.Protocolo.empty() || !e.NumeroLote.empty())) {
    const bool sit = p.ConfigGeral().ConsultaSitLote;
    if (sit) {
      TNFSeConsultaSituacaoResponse& c = WebService.ConsultaSituacao;
      c.Clear();
      c.Protocolo = e.Protocolo;
      c.NumeroLote = e.NumeroLote;
      // One wait before the first query gives the service time to register the batch.
      Relogio.aguardar(ws.AguardarConsultaRet);
      for (int tentativa = 1;; ++tentativa) {
        p.ConsultaSituacao();
        // A situation of 3 or more ends the polling. A missing or non-numeric one counts as 0 and
        // is asked again, up to Tentativas queries. With Tentativas at 3 and the answers "2", "2",
        // "4" there are three queries and two waits between them. A limit of 0 or less still makes
        // one query.
        if (inteiro(c.Situacao) >= 3 || tentativa >= ws.Tentativas) break;
        // Intervals configured below 1000 are raised to 1000, so a zero or negative setting can't
        // turn the loop into a stream of requests.
        Relogio.aguardar(std::max(ws.IntervaloTentativas, 1000));
      }
    }
    if (p.ConfigGeral().ConsultaLote) {
      TNFSeConsultaLoteRpsResponse& c = WebService.ConsultaLoteRps;
      c.Clear();
      c.Protocolo = e.Protocolo;
      // The batch number is sent only where the provider's message calls for it; otherwise the
      // query goes by protocol alone.
      if (p.ConfigMsgDados().UsarNumLoteConsLote) c.NumeroLote = e.NumeroLote;
      // When the situation was polled, the first wait already took place there and isn't repeated.
      if (!sit) Relogio.aguardar(ws.AguardarConsultaRet);
      p.ConsultaLoteRps();
    }
  }
  if (danfse_) {
    SetStatus(TStatusZAZiNFSe::stNFSeImprimir);
    // Puts the status back to idle on leaving the block, also when the printing of a note throws.
    struct Ocioso {
      TZAZiNFSeX& c;
      ~Ocioso() { c.SetStatus(TStatusZAZiNFSe::stNFSeIdle); }
    } ocioso{*this};
    for (std::size_t i = 0; i < NotasFiscais.Count(); ++i)
      if (imprimir && NotasFiscais[i].Confirmada) NotasFiscais[i].Imprimir();
  }
}

// Prepares the same request as Emitir but calls PreparaEmite, without follow-up queries or
// printing. True means that no error was recorded in WebService.Emite.
bool TZAZiNFSeX::PrepararEmissao(const std::string& lote, TmodoEnvio modo) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeEmiteResponse& e = WebService.Emite;
  e.Clear();
  e.NumeroLote = lote;
  e.ModoEnvio = modo;
  p.PreparaEmite();
  return e.Erros.Count() == 0;
}

// Sends a message that is already complete instead of building one from the notes. MensagemPronta
// has to be set after Clear, and the follow-up queries and printing of Emitir don't take place.
void TZAZiNFSeX::EmitirMensagem(const std::string& lote, const std::string& mensagem, TmodoEnvio modo) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeEmiteResponse& e = WebService.Emite;
  e.Clear();
  e.NumeroLote = lote;
  e.ModoEnvio = modo;
  e.MensagemPronta = mensagem;
  // Nothing kept is nothing to send: never a message built here instead.
  if (core::trimControl(mensagem).empty()) {
    // Recorded as an error on the response rather than thrown, so the caller finds it where the
    // provider's own errors are.
    TZAZiNFSeXProvider::AdicionarErro(e, "X002", "Nenhum RPS adicionado ao componente.");
    return;
  }
  p.Emite();
}

// The callback mirrors the sending in the component's status: Email while it reports true, idle
// once it reports false.
void TZAZiNFSeX::EnviarEmail(const TMensagemDFe& mensagem) {
  if (!MAIL) throw EZAZiNFSeException("Componente ZAZiMail não associado");
  EnviarPeloMail(mensagem, [this](bool enviando) {
    SetStatus(enviando ? TStatusZAZiNFSe::stNFSeEmail : TStatusZAZiNFSe::stNFSeIdle);
  });
}

// Asks once for the situation of a batch; the repeated queries with waits are found in Emitir
// only.
void TZAZiNFSeX::ConsultarSituacao(const std::string& protocolo, const std::string& numLote) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  WebService.ConsultaSituacao.Clear();
  WebService.ConsultaSituacao.Protocolo = protocolo;
  WebService.ConsultaSituacao.NumeroLote = numLote;
  p.ConsultaSituacao();
}

void TZAZiNFSeX::ConsultarLoteRps(const std::string& protocolo, const std::string& numLote) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  WebService.ConsultaLoteRps.Clear();
  WebService.ConsultaLoteRps.Protocolo = protocolo;
  WebService.ConsultaLoteRps.NumeroLote = numLote;
  p.ConsultaLoteRps();
}

// All the keys go into the request as given, and the provider decides which of them its service
// uses. The two DPS queries below share the same response object, so each of the three overwrites
// the others' answer.
void TZAZiNFSeX::ConsultarNFSePorRps(const std::string& numRps, const std::string& serie, const std::string& tipo,
                                     const std::string& codVerificacao, const std::string& cnpjTomador,
                                     const std::string& numLote) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeConsultaNFSeporRpsResponse& r = WebService.ConsultaNFSeporRps;
  r.Clear();
  r.NumeroRps = numRps;
  r.SerieRps = serie;
  r.TipoRps = tipo;
  r.CodigoVerificacao = codVerificacao;
  r.CNPJCPFTomador = cnpjTomador;
  r.NumeroLote = numLote;
  p.ConsultaNFSeporRps();
}

// The key is stored both as the number and as idRps, so the provider finds it in either field.
void TZAZiNFSeX::ConsultarDPSPorChave(const std::string& chave) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeConsultaNFSeporRpsResponse& r = WebService.ConsultaNFSeporRps;
  r.Clear();
  r.NumeroRps = chave;
  r.idRps = chave;
  p.ConsultaNFSeporRps();
}

void TZAZiNFSeX::ConsultarDPSPorNumero(const std::string& numero, const std::string& serie) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeConsultaNFSeporRpsResponse& r = WebService.ConsultaNFSeporRps;
  r.Clear();
  r.NumeroRps = numero;
  r.SerieRps = serie;
  p.ConsultaNFSeporRps();
}

void TZAZiNFSeX::ConsultarLinkNFSe(const TInfConsultaLinkNFSe& inf) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeConsultaLinkNFSeResponse& r = WebService.ConsultaLinkNFSe;
  r.Clear();
  r.InfConsultaLinkNFSe = inf;
  p.ConsultaLinkNFSe();
}

// Starts a new NFS-e query: clears the former answer and presets XML as the return form. The
// reference points into WebService.ConsultaNFSe, so the filters must be set through it before
// ConsultarNFSe runs, and a second call wipes them.
TInfConsultaNFSe& TZAZiNFSeX::NovaConsultaNFSe(TtpConsulta tipo) {
  WebService.ConsultaNFSe.Clear();
  TInfConsultaNFSe& i = WebService.ConsultaNFSe.InfConsultaNFSe;
  i.tpRetorno = TtpRetorno::trXml;
  i.tpConsulta = tipo;
  return i;
}

// A single number is asked as a range whose two ends are equal.
void TZAZiNFSeX::ConsultarNFSePorNumero(const std::string& numero, int pagina) {
  TInfConsultaNFSe& i = NovaConsultaNFSe(TtpConsulta::tcPorNumero);
  i.NumeroIniNFSe = numero;
  i.NumeroFinNFSe = numero;
  i.Pagina = pagina;
  ConsultarNFSe();
}

void TZAZiNFSeX::ConsultarNFSePorFaixa(const std::string& numeroInicial, const std::string& numeroFinal, int pagina) {
  TInfConsultaNFSe& i = NovaConsultaNFSe(TtpConsulta::tcPorFaixa);
  i.NumeroIniNFSe = numeroInicial;
  i.NumeroFinNFSe = numeroFinal;
  i.Pagina = pagina;
  ConsultarNFSe();
}

// The batch number goes along as a further filter next to the period; tipoPeriodo tells the
// provider which date the period refers to.
void TZAZiNFSeX::ConsultarNFSePorPeriodo(DateTime dataInicial, DateTime dataFinal, int pagina,
                                         const std::string& numeroLote, TtpPeriodo tipoPeriodo) {
  TInfConsultaNFSe& i = NovaConsultaNFSe(TtpConsulta::tcPorPeriodo);
  i.DataInicial = dataInicial;
  i.DataFinal = dataFinal;
  i.tpPeriodo = tipoPeriodo;
  i.Pagina = pagina;
  i.NumeroLote = numeroLote;
  ConsultarNFSe();
}

void TZAZiNFSeX::ConsultarNFSePorChave(const std::string& chave) {
  NovaConsultaNFSe(TtpConsulta::tcPorChave).ChaveNFSe = chave;
  ConsultarNFSe();
}

namespace {
// The fields the service queries share: the page, the period and its kind.
void periodo(TInfConsultaNFSe& i, int pagina, DateTime dataInicial, DateTime dataFinal, TtpPeriodo tipo) {
  i.Pagina = pagina;
  i.DataInicial = dataInicial;
  i.DataFinal = dataFinal;
  i.tpPeriodo = tipo;
}
}  // namespace

// The queries for services provided share the kind tcServicoPrestado and differ in the filter they
// fill: number, period, customer or intermediary. The period goes into the request in each of
// them.
void TZAZiNFSeX::ConsultarNFSeServicoPrestadoPorNumero(const std::string& numero, int pagina, DateTime dataInicial,
                                                       DateTime dataFinal, TtpPeriodo tipoPeriodo) {
  TInfConsultaNFSe& i = NovaConsultaNFSe(TtpConsulta::tcServicoPrestado);
  i.NumeroIniNFSe = numero;
  i.NumeroFinNFSe = numero;
  periodo(i, pagina, dataInicial, dataFinal, tipoPeriodo);
  ConsultarNFSe();
}

void TZAZiNFSeX::ConsultarNFSeServicoPrestadoPorPeriodo(DateTime dataInicial, DateTime dataFinal, int pagina,
                                                        TtpPeriodo tipoPeriodo) {
  periodo(NovaConsultaNFSe(TtpConsulta::tcServicoPrestado), pagina, dataInicial, dataFinal, tipoPeriodo);
  ConsultarNFSe();
}

// The issuer isn't set here; the arguments identify the other party, the customer, by CNPJ and
// municipal registration.
void TZAZiNFSeX::ConsultarNFSeServicoPrestadoPorTomador(const std::string& cnpj, const std::string& inscMun,
                                                        int pagina, DateTime dataInicial, DateTime dataFinal,
                                                        TtpPeriodo tipoPeriodo) {
  TInfConsultaNFSe& i = NovaConsultaNFSe(TtpConsulta::tcServicoPrestado);
  i.CNPJTomador = cnpj;
  i.IMTomador = inscMun;
  periodo(i, pagina, dataInicial, dataFinal, tipoPeriodo);
  ConsultarNFSe();
}

void TZAZiNFSeX::ConsultarNFSeServicoPrestadoPorIntermediario(const std::string& cnpj, const std::string& inscMun,
                                                              int pagina, DateTime dataInicial, DateTime dataFinal,
                                                              TtpPeriodo tipoPeriodo) {
  TInfConsultaNFSe& i = NovaConsultaNFSe(TtpConsulta::tcServicoPrestado);
  i.CNPJInter = cnpj;
  i.IMInter = inscMun;
  periodo(i, pagina, dataInicial, dataFinal, tipoPeriodo);
  ConsultarNFSe();
}

// The counterpart for services taken: the same filters under tcServicoTomado, with the provider of
// the service as an additional one.
void TZAZiNFSeX::ConsultarNFSeServicoTomadoPorNumero(const std::string& numero, int pagina, DateTime dataInicial,
                                                     DateTime dataFinal, TtpPeriodo tipoPeriodo) {
  TInfConsultaNFSe& i = NovaConsultaNFSe(TtpConsulta::tcServicoTomado);
  i.NumeroIniNFSe = numero;
  i.NumeroFinNFSe = numero;
  periodo(i, pagina, dataInicial, dataFinal, tipoPeriodo);
  ConsultarNFSe();
}

void TZAZiNFSeX::ConsultarNFSeServicoTomadoPorPeriodo(DateTime dataInicial, DateTime dataFinal, int pagina,
                                                      TtpPeriodo tipoPeriodo) {
  periodo(NovaConsultaNFSe(TtpConsulta::tcServicoTomado), pagina, dataInicial, dataFinal, tipoPeriodo);
  ConsultarNFSe();
}

void TZAZiNFSeX::ConsultarNFSeServicoTomadoPorPrestador(const std::string& cnpj, const std::string& inscMun,
                                                        int pagina, DateTime dataInicial, DateTime dataFinal,
                                                        TtpPeriodo tipoPeriodo) {
  TInfConsultaNFSe& i = NovaConsultaNFSe(TtpConsulta::tcServicoTomado);
  i.CNPJPrestador = cnpj;
  i.IMPrestador = inscMun;
  periodo(i, pagina, dataInicial, dataFinal, tipoPeriodo);
  ConsultarNFSe();
}

void TZAZiNFSeX::ConsultarNFSeServicoTomadoPorTomador(const std::string& cnpj, const std::string& inscMun, int pagina,
                                                      DateTime dataInicial, DateTime dataFinal,
                                                      TtpPeriodo tipoPeriodo) {
  TInfConsultaNFSe& i = NovaConsultaNFSe(TtpConsulta::tcServicoTomado);
  i.CNPJTomador = cnpj;
  i.IMTomador = inscMun;
  periodo(i, pagina, dataInicial, dataFinal, tipoPeriodo);
  ConsultarNFSe();
}

void TZAZiNFSeX::ConsultarNFSeServicoTomadoPorIntermediario(const std::string& cnpj, const std::string& inscMun,
                                                            int pagina, DateTime dataInicial, DateTime dataFinal,
                                                            TtpPeriodo tipoPeriodo) {
  TInfConsultaNFSe& i = NovaConsultaNFSe(TtpConsulta::tcServicoTomado);
  i.CNPJInter = cnpj;
  i.IMInter = inscMun;
  periodo(i, pagina, dataInicial, dataFinal, tipoPeriodo);
  ConsultarNFSe();
}

// Takes a query filled in by the caller as it is. NovaConsultaNFSe isn't used, so its preset of
// the return form doesn't apply and tpRetorno and tpConsulta are the caller's to set.
void TZAZiNFSeX::ConsultarNFSeGenerico(const TInfConsultaNFSe& inf) {
  WebService.ConsultaNFSe.Clear();
  WebService.ConsultaNFSe.InfConsultaNFSe = inf;
  ConsultarNFSe();
}

// The common end of the NFS-e queries. The provider is demanded only here, so without one the call
// throws after the previous query's data has already been cleared.
void TZAZiNFSeX::ConsultarNFSe() { ExigirProvider().ConsultaNFSe(); }

// Cancels a note and, if configured, queries it afterwards so that its new state is at hand. The
// caller's structure is changed in one point: a municipality code of 0 is replaced by the
// configured one.
void TZAZiNFSeX::CancelarNFSe(TInfCancelamento& inf) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeCancelaNFSeResponse& c = WebService.CancelaNFSe;
  c.Clear();
  if (inf.CodMunicipio == 0) inf.CodMunicipio = Configuracoes.Geral.CodigoMunicipio();
  c.InfCancelamento = inf;
  // Only the copy in the response gets the normalized reason; the caller's text stays as typed.
  c.InfCancelamento.MotCancelamento = NormalizarMotivo(inf.MotCancelamento);
  TInfCancelamento& i = c.InfCancelamento;
  // With a key but no number, the number is cut from the key: nine characters from index 21 on.
  // The length test keeps substr in range; a key of 30 characters gives all nine, one of 25 only
  // the last four.
  if (!i.ChaveNFSe.empty() && i.NumeroNFSe.empty() && i.ChaveNFSe.size() > 21) i.NumeroNFSe = i.ChaveNFSe.substr(21, 9);
  p.CancelaNFSe();
  // The follow-up needs both the user's setting and a provider that offers the NFS-e query.
  if (Configuracoes.Geral.ConsultaAposCancelar && p.ConfigGeral().ConsultaNFSe) {
    std::string numero = i.NumeroNFSe, lote = i.NumeroLote;
    WebService.ConsultaNFSe.Clear();
    TInfConsultaNFSe& q = WebService.ConsultaNFSe.InfConsultaNFSe;
    // Where the provider queries by range, the single note is asked as a range from its number to
    // the same number.
    q.tpConsulta = p.ConfigGeral().ConsultaPorFaixa ? TtpConsulta::tcPorFaixa : TtpConsulta::tcPorNumero;
    q.NumeroIniNFSe = numero;
    q.NumeroFinNFSe = numero;
    q.NumeroLote = lote;
    q.Pagina = 1;
    p.ConsultaNFSe();
  }
}

// Collects the loose arguments into a TInfCancelamento and leaves the checks and the sending to
// the other overload.
void TZAZiNFSeX::SubstituirNFSe(const std::string& numNFSe, const std::string& serieNFSe,
                                const std::string& codCancelamento, const std::string& motCancelamento,
                                const std::string& numLote, const std::string& codVerificacao,
                                const std::string& numNFSeSub) {
  TInfCancelamento inf;
  inf.NumeroNFSe = numNFSe;
  inf.SerieNFSe = serieNFSe;
  inf.CodCancelamento = codCancelamento;
  inf.MotCancelamento = motCancelamento;
  inf.NumeroLote = numLote;
  inf.CodVerificacao = codVerificacao;
  inf.NumeroNFSeSubst = numNFSeSub;
  inf.CodMunicipio = 0;  // the configured municipality
  SubstituirNFSe(inf);
}

void TZAZiNFSeX::SubstituirNFSe(TInfCancelamento& inf) {
  // Each check stops the substitution, whether or not the log handler takes it: an
  // NFS-e must never be replaced on incomplete data.
  auto recusar = [this](const std::string& m) {
    // The handler is told first, then the exception is thrown in any case, so a handler that
    // returns normally can't let the call continue.
    GerarException(m);
    throw EZAZiNFSeException(m);
  };
  if (inf.NumeroNFSe.empty()) recusar("ERRO: Numero da NFS-e não informada");
  if (inf.CodCancelamento.empty()) recusar("ERRO: Código de Cancelamento não informado");
  // The list must hold the RPS that takes the place of the cancelled note. The checks stand before
  // Clear, so a refused call leaves the former response as it was.
  if (NotasFiscais.Count() == 0) recusar("ERRO: Nenhum RPS adicionado ao Lote");
  IZAZiNFSeXProvider& p = ExigirProvider();
  // As in CancelarNFSe, the resolved municipality code is written back to the caller's structure.
  if (inf.CodMunicipio == 0) inf.CodMunicipio = Configuracoes.Geral.CodigoMunicipio();
  TNFSeSubstituiNFSeResponse& s = WebService.SubstituiNFSe;
  s.Clear();
  TInfCancelamento& i = s.InfCancelamento;
  i.NumeroNFSe = inf.NumeroNFSe;
  i.SerieNFSe = inf.SerieNFSe;
  i.CodCancelamento = inf.CodCancelamento;
  i.MotCancelamento = NormalizarMotivo(inf.MotCancelamento);
  i.NumeroLote = inf.NumeroLote;
  i.CodVerificacao = inf.CodVerificacao;
  i.NumeroNFSeSubst = inf.NumeroNFSeSubst;
  i.CodMunicipio = inf.CodMunicipio;
  // The families that cancel by the access key carry it in the cancellation the
  // substitution holds.
  i.ChaveNFSe = inf.ChaveNFSe;
  p.SubstituiNFSe();
}

// Sends an event registration. The request is taken over field by field, so a field added to
// TpedRegEvento has to be added here too or it won't reach the provider.
void TZAZiNFSeX::EnviarEvento(const TInfEvento& inf) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeEnviarEventoResponse& e = WebService.EnviarEvento;
  // The event data is set aside and put back around Clear, so values stored in it beforehand,
  // beyond those copied below, are still there when the provider is called.
  TInfEvento guardado = e.InfEvento;
  e.Clear();
  e.InfEvento = guardado;
  TpedRegEvento& d = e.InfEvento.pedRegEvento;
  const TpedRegEvento& o = inf.pedRegEvento;
  d.tpAmb = o.tpAmb;
  d.verAplic = o.verAplic;
  d.dhEvento = o.dhEvento;
  d.chNFSe = o.chNFSe;
  d.nPedRegEvento = o.nPedRegEvento;
  d.tpEvento = o.tpEvento;
  d.cMotivo = o.cMotivo;
  d.xMotivo = NormalizarMotivo(o.xMotivo);
  d.chSubstituta = o.chSubstituta;
  p.EnviarEvento();
}

// Asks by the key alone. Type teNenhum and sequence 0 mark the two filters as not given; the
// overloads below fill in one or both.
void TZAZiNFSeX::ConsultarEvento(const std::string& chave) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeConsultarEventoResponse& c = WebService.ConsultarEvento;
  c.Clear();
  c.ChaveNFSe = chave;
  c.tpEvento = TtpEvento::teNenhum;
  c.nSeqEvento = 0;
  p.ConsultarEvento();
}

void TZAZiNFSeX::ConsultarEvento(const std::string& chave, TtpEvento tpEvento) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeConsultarEventoResponse& c = WebService.ConsultarEvento;
  c.Clear();
  c.ChaveNFSe = chave;
  c.tpEvento = tpEvento;
  c.nSeqEvento = 0;
  p.ConsultarEvento();
}

// Sequence numbers start at 1 here, so 0 or a negative value is taken as the first event.
void TZAZiNFSeX::ConsultarEvento(const std::string& chave, TtpEvento tpEvento, int numSeq) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeConsultarEventoResponse& c = WebService.ConsultarEvento;
  c.Clear();
  c.ChaveNFSe = chave;
  c.tpEvento = tpEvento;
  c.nSeqEvento = numSeq > 0 ? numSeq : 1;
  p.ConsultarEvento();
}

// An empty CNPJ is allowed. Otherwise only its length is tested: it must have exactly 14
// characters, so a punctuated one is refused.
void TZAZiNFSeX::ConsultarDFe(const std::string& cnpj, int nsu) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  if (!cnpj.empty() && cnpj.size() != 14) throw EZAZiNFSeException("Cnpj inválido");
  WebService.ConsultarDFe.Clear();
  WebService.ConsultarDFe.NSU = nsu;
  WebService.ConsultarDFe.Cnpj = cnpj;
  p.ConsultarDFe();
}

void TZAZiNFSeX::ConsultarDFe(int nsu) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  WebService.ConsultarDFe.Clear();
  WebService.ConsultarDFe.NSU = nsu;
  WebService.ConsultarDFe.ChaveNFSe.clear();
  p.ConsultarDFe();
}

// The query goes by the access key, and NSU -1 marks the sequence number as not in use, since 0 is
// a value a caller can pass to the NSU overloads.
void TZAZiNFSeX::ConsultarDFe(const std::string& chave) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  WebService.ConsultarDFe.Clear();
  WebService.ConsultarDFe.NSU = -1;
  WebService.ConsultarDFe.ChaveNFSe = chave;
  p.ConsultarDFe();
}

void TZAZiNFSeX::GerarToken() {
  IZAZiNFSeXProvider& p = ExigirProvider();
  WebService.GerarToken.Clear();
  p.GerarToken();
}

// The municipality is the configured one and can't be passed in; the other arguments are handed on
// without checks.
void TZAZiNFSeX::ConsultarParametros(TParamMunic tipo, const std::string& codigoServico, DateTime competencia,
                                     const std::string& numeroBeneficio) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  TNFSeConsultarParamResponse& r = WebService.ConsultarParam;
  r.Clear();
  r.tpParamMunic = tipo;
  r.CodigoMunicipio = Configuracoes.Geral.CodigoMunicipio();
  r.CodigoServico = codigoServico;
  r.Competencia = competencia;
  r.NumeroBeneficio = numeroBeneficio;
  p.ConsultarParam();
}

void TZAZiNFSeX::ConsultarSeqRps() {
  IZAZiNFSeXProvider& p = ExigirProvider();
  WebService.ConsultarSeqRps.Clear();
  p.ConsultarSeqRps();
}

void TZAZiNFSeX::ObterDANFSE(const std::string& chave) {
  IZAZiNFSeXProvider& p = ExigirProvider();
  WebService.ObterDANFSE.Clear();
  WebService.ObterDANFSE.ChaveNFSe = chave;
  p.ObterDANFSE();
}

// Tells only whether a source is set: a loaded certificate, PFX data, a PFX file or a serial
// number. Nothing is opened, so Certificado can still throw after a true.
bool TZAZiNFSeX::TemCertificado() const {
  const TCertificadosConf& c = Configuracoes.Certificados;
  return certificate_ || !c.DadosPFX.empty() || !c.ArquivoPFX.empty() || !c.NumeroSerie.empty();
}

// The signer was built on the former certificate, so it goes with it and Assinador makes a new
// one. A null pointer clears the certificate, and the next call to Certificado loads it from the
// configured sources.
void TZAZiNFSeX::SetCertificado(std::shared_ptr<const pd::Certificate> c) {
  certificate_ = std::move(c);
  signer_.reset();
}

std::shared_ptr<const pd::Certificate> TZAZiNFSeX::Certificado() {
  if (certificate_) return certificate_;
  try {
    // The password is passed as a function, so its reference is resolved only if the source being
    // loaded asks for it.
    certificate_ = CertificadoDasFontes([this] { return Segredo(Configuracoes.Certificados.Senha, "a senha do certificado"); });
  } catch (const EZAZiDFeException& e) {
    throw EZAZiNFSeException(e.what());
  }
  return certificate_;
}

// Makes the signer once and returns the same one until SetCertificado drops it; a reference held
// across that call would dangle.
const pd::XmlSigner& TZAZiNFSeX::Assinador() {
  if (signer_) return *signer_;
  // Outside the try block, because Certificado already turns its errors into EZAZiNFSeException.
  auto c = Certificado();
  try {
    signer_ = std::make_unique<pd::XmlSigner>(c);
  } catch (const pd::DfeError& e) {
    throw EZAZiNFSeException(e.what());
  }
  return *signer_;
}

// Resolves a secret from its reference. oQue names it for the error message, and the platform
// error is rethrown as the component's own type so that callers have one type to catch.
std::string TZAZiNFSeX::Segredo(const std::string& referencia, const std::string& oQue) const {
  try {
    return pd::resolveSecret(Configuracoes.Segredos, referencia, oQue);
  } catch (const pd::DfeError& e) {
    throw EZAZiNFSeException(e.what());
  }
}

// ---------------- document list ----------------

std::filesystem::path TNotaFiscal::CalcularNomeArquivoCompleto(const std::string& nome,
                                                               const std::filesystem::path& pasta) const {
  // Fills in the missing halves of the RPS path: an empty name comes from the note's identifier,
  // an empty folder from the configured RPS path. A given name is used without adding an
  // extension.
  std::string n = nome;
  if (n.empty()) {
    std::string id = owner_.GetNumID(&nfse_);
    // Without this check, notes without an identifier would all be saved under the bare name
    // "-rps.xml" and overwrite each other.
    if (id.empty()) throw EZAZiNFSeException("ID Inválido. Impossível Salvar XML");
    n = id + "-rps.xml";
  }
  std::filesystem::path p = pasta;
  if (p.empty()) {
    const auto& a = owner_.Configuracoes.Arquivos;
    // With EmissaoPathNFSe set, the dated folder follows the note's RPS issue date, so saving it
    // again later leads to the same place; otherwise the current date counts.
    core::DateTime data = a.EmissaoPathNFSe ? nfse_.DataEmissaoRps : owner_.Relogio.agora();
    p = a.GetPathRPS(data, nfse_.Prestador.IdentificacaoPrestador.CpfCnpj,
                     nfse_.Prestador.IdentificacaoPrestador.InscricaoEstadual);
  }
  return p / n;
}

std::string TNotaFiscal::GerarXML() {
  IZAZiNFSeXProvider& p = owner_.ExigirProvider();
  // The provider writes into local texts, so if it throws, the note keeps its former XmlRps and
  // Alertas.
  std::string xml, alertas;
  p.GerarXml(nfse_, xml, alertas);
  XmlRps = xml;
  Alertas = alertas;
  return XmlRps;
}

// Reads a document into the note and stores the provider's treated text under the kind it
// recognized. The text is stored even when the result is false, so callers that care have to look
// at the return value.
bool TNotaFiscal::LerXML(const std::string& xml) {
  IZAZiNFSeXProvider& p = owner_.ExigirProvider();
  // Unless the provider reports another kind, the text counts as an RPS.
  TtpXML tipo = TtpXML::txmlRPS;
  std::string tratado;
  bool ok = p.LerXML(xml, nfse_, tipo, tratado);
  if (tipo == TtpXML::txmlNFSe) XmlNfse = tratado;
  else if (tipo == TtpXML::txmlEspelho) XmlEspelho = tratado;
  else XmlRps = tratado;
  return ok;
}

bool TNotaFiscal::LerArqIni(const std::string& ini) { return owner_.ExigirProvider().LerIni(ini, nfse_); }

std::string TNotaFiscal::GerarNFSeIni() { return owner_.ExigirProvider().GerarIni(nfse_); }

// The fields are read from the text first; the assignment after it then replaces the treated
// version with the text exactly as received, whatever kind LerXML took it for.
void TNotaFiscal::SetXmlNfse(const std::string& xml) {
  LerXML(xml);
  XmlNfse = xml;
}

// Saves the note as NFS-e or RPS and remembers the path in NomeArq or NomeArqRps. An RPS is
// generated if it is missing, while an absent NFS-e gives false, since it can't be made here.
bool TNotaFiscal::GravarXML(const std::string& nome, const std::filesystem::path& pasta, TtpXML tipo) {
  auto separar = [](const std::filesystem::path& completo, std::filesystem::path& dir) {
    dir = completo.parent_path();
    return completo.filename().string();
  };
  if (tipo == TtpXML::txmlNFSe) {
    // Only a note the municipality returned is saved as an NFS-e.
    if (core::trimControl(XmlNfse).empty()) return false;
    std::string n = nome.empty() ? owner_.GetNumID(&nfse_) + "-nfse.xml" : nome;
    // Only a name without any extension gets ".xml": "123" becomes "123.xml", whereas "123.txt"
    // stays.
    if (std::filesystem::path(n).extension().empty()) n += ".xml";
    std::filesystem::path dir = pasta;
    // The default folder serves the remembered path; Gravar receives pasta as the caller gave it.
    if (dir.empty()) dir = owner_.Configuracoes.Arquivos.PathSalvar;
    NomeArq = (dir / n).string();
    owner_.Gravar(n, XmlNfse, pasta);
    return true;
  }
  if (XmlRps.empty()) GerarXML();
  std::filesystem::path completo = CalcularNomeArquivoCompleto(nome, pasta);
  NomeArqRps = completo.string();
  std::filesystem::path dir;
  std::string n = separar(completo, dir);
  // An error in creating the folder isn't reported here; the write that follows is the step that
  // shows whether the folder can be used.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  owner_.Gravar(n, XmlRps, dir);
  return true;
}

// Appends an empty note tied to the component. The limit stops a runaway input before it fills the
// memory.
TNotaFiscal& TNotasFiscais::New() {
  if (itens_.size() >= kMaximo)
    throw EZAZiNFSeException("A lista passa de " + std::to_string(kMaximo) +
                             " notas: nenhum lote nem resposta de um município traz tantas.");
  // Notes are held by pointer, so the returned reference outlives growth and sorting of the vector
  // and ends only when the note is removed. The new note stands at the end and not in its sorted
  // place, hence sorted_ is cleared.
  itens_.push_back(std::make_unique<TNotaFiscal>(owner_));
  sorted_ = false;
  return *itens_.back();
}

namespace {

// Fills with zeros on the left so that texts compare as numbers would: "9" sorts after "10", but
// "00009" before "00010". A longer text is returned whole, never cut.
std::string pad(const std::string& s, std::size_t n) { return s.size() >= n ? s : std::string(n - s.size(), '0') + s; }

// The fixed widths 14, 5 and 15 keep the parts apart. Simply joined, series "1" with number "23"
// would equal series "12" with number "3".
std::string chaveCnpjSerieRps(const TNFSe& n) {
  return pad(n.Prestador.IdentificacaoPrestador.CpfCnpj, 14) + pad(n.IdentificacaoRps.Serie, 5) +
         pad(n.IdentificacaoRps.Numero, 15);
}

// Binary search for the first note whose key equals alvo. The list must already be sorted by this
// very key function, otherwise notes are missed; the callers see to that through sorted_ and
// ordem_. The returned pointer belongs to the list.
template <class Key>
TNotaFiscal* buscar(std::vector<std::unique_ptr<TNotaFiscal>>& itens, Key chave, const decltype(chave(TNFSe()))& alvo) {
  auto menor = [&](const std::unique_ptr<TNotaFiscal>& a, const decltype(alvo)& b) { return chave(a->NFSe()) < b; };
  auto it = std::lower_bound(itens.begin(), itens.end(), alvo, menor);
  // lower_bound gives the first key that isn't smaller, which may be a larger one, so equality is
  // tested separately.
  if (it != itens.end() && chave((*it)->NFSe()) == alvo) return it->get();
  return nullptr;
}

}  // namespace

// Adds one note read from a single document. If reading or generating throws, the list is as long
// as before.
bool TNotasFiscais::LoadFromString(const std::string& xml, bool gerarNFSe) {
  std::string t = xml;
  // The three bytes are the UTF-8 byte order mark, which would otherwise stand before the XML and
  // disturb tests on its beginning.
  if (t.rfind("\xEF\xBB\xBF", 0) == 0) t.erase(0, 3);
  // Texts stay UTF-8; an older single-byte text is read as Windows-1252.
  t = core::decodeLegacyText(t);
  TNotaFiscal& n = New();
  try {
    n.LerXML(t);
    // Writes a fresh RPS text from the fields just read, on top of what LerXML stored.
    if (gerarNFSe) n.GerarXML();
  } catch (...) {
    // No half-filled note stays in the list.
    itens_.pop_back();
    throw;
  }
  return !itens_.empty();
}

// As LoadFromString, with the note's fields taken from INI text; here too a note that fails is
// taken out again.
bool TNotasFiscais::LoadFromIni(const std::string& ini) {
  TNotaFiscal& n = New();
  try {
    n.LerArqIni(ini);
  } catch (...) {
    itens_.pop_back();
    throw;
  }
  return !itens_.empty();
}

// Exports the first note only; an empty list gives an empty text.
std::string TNotasFiscais::GerarIni() { return itens_.empty() ? std::string() : itens_.front()->GerarNFSeIni(); }

namespace {
// A file or stream of notes may hold a batch, but none comes near this: a longer one,
// or a device that never ends, is refused without being held.
constexpr std::uintmax_t kMaxBytesNotas = 64u << 20;

std::string lerArquivoDeNotas(const std::filesystem::path& arquivo) {
  return leitura::TextoDoArquivo<EZAZiNFSeException>(arquivo, kMaxBytesNotas, "um arquivo de NFS-e");
}
}  // namespace

bool TNotasFiscais::LoadFromFile(const std::filesystem::path& arquivo, bool gerarNFSe) {
  const std::string texto = lerArquivoDeNotas(arquivo);
  // Remembers where the new notes begin, so that the file name is given to them and not to notes
  // loaded earlier.
  const std::size_t antes = itens_.size();
  bool ok = LoadFromString(texto, gerarNFSe);
  if (ok) {
    // The file name decides which path is remembered: "-rps.xml" anywhere in it marks an RPS,
    // anything else an NFS-e.
    const bool rps = arquivo.string().find("-rps.xml") != std::string::npos;
    for (std::size_t i = antes; i < itens_.size(); ++i)
      (rps ? itens_[i]->NomeArqRps : itens_[i]->NomeArq) = arquivo.string();
  }
  return ok;
}

namespace {
std::string lerInteiro(std::istream& entrada) {
  // Flags left by an earlier read, such as end of file, have to be cleared before seekg can work.
  // The stream is then read from its start, wherever the caller had left it.
  entrada.clear();
  entrada.seekg(0);
  std::string texto = leitura::TextoDoFluxo(entrada, kMaxBytesNotas);
  // Checked after the bounded read, so that a text over the limit is refused and not loaded in
  // part.
  if (texto.size() > kMaxBytesNotas)
    throw EZAZiNFSeException("O texto tem mais de " + std::to_string(kMaxBytesNotas) +
                             " bytes, mais do que um arquivo de NFS-e.");
  return texto;
}
}  // namespace

bool TNotasFiscais::LoadFromStream(std::istream& entrada, bool gerarNFSe) {
  return LoadFromString(lerInteiro(entrada), gerarNFSe);
}

bool TNotasFiscais::LoadFromLoteNfseStream(std::istream& entrada) {
  return LoadFromLoteNfseString(lerInteiro(entrada));
}

// Loads the file as one document through LoadFromString and regenerates the RPS text; the
// splitting into pieces takes place only in LoadFromLoteNfseString.
bool TNotasFiscais::LoadFromLoteNfse(const std::filesystem::path& arquivo) {
  const std::string texto = lerArquivoDeNotas(arquivo);
  const std::size_t antes = itens_.size();
  const bool ok = LoadFromString(texto, true);
  if (ok) {
    const bool rps = arquivo.string().find("-rps.xml") != std::string::npos;
    for (std::size_t i = antes; i < itens_.size(); ++i) {
      // An NFS-e gets a name made from its own identifier instead of the source file's, so that
      // each note is named for itself.
      if (rps) itens_[i]->NomeArqRps = arquivo.string();
      else itens_[i]->NomeArq = owner_.GetNumID(&itens_[i]->NFSe()) + "-nfse.xml";
    }
  }
  return ok;
}

// Splits a municipality's answer into single notes. The text is first stripped of prefixes and
// layout blanks so that plain text searches can find the tags; then each piece up to a known
// closing tag is loaded through LoadFromString. False means that no piece was found.
bool TNotasFiscais::LoadFromLoteNfseString(const std::string& xml) {
  std::string t = xml;
  if (t.rfind("\xEF\xBB\xBF", 0) == 0) t.erase(0, 3);
  for (const char* ns : {" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                         " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""})
    t = core::replaceAll(std::move(t), ns, "");
  // The prefixes come off the element names only: a description such as "Item: 3"
  // keeps its text.
  for (const char* pre : {"ns1:", "ns2:", "ns3:", "ns4:", "ns5:", "tc:", "ii:", "p1:", "nfse:", "m:", "s01:"}) {
    // Opening and closing tags are handled as a pair; changing only one of them would leave
    // elements that don't match.
    t = core::replaceAll(std::move(t), std::string("<") + pre, "<");
    t = core::replaceAll(std::move(t), std::string("</") + pre, "</");
  }
  // Line breaks out, and no blank right before "<" or right after ">": one pass, so
  // that a large batch costs its length and not its length squared.
  std::string s;
  s.reserve(t.size());
  bool depoisDeFecho = false;
  for (char c : t) {
    if (c == '\r' || c == '\n') continue;
    // A skipped line break doesn't reset depoisDeFecho, so the indentation on the next line goes
    // as well: ">", a line break and four blanks before "<" shrink to "><".
    if (c == ' ' && depoisDeFecho) continue;
    if (c == '<')
      while (!s.empty() && s.back() == ' ') s.pop_back();
    s += c;
    depoisDeFecho = c == '>';
  }
  // The order is a ranking, not a mere list: both searches below take the first name that occurs,
  // even if a later one stands nearer in the text. CompNfse comes before Nfse so that the wrapper
  // is taken whole and not cut at the Nfse inside it.
  static const char* const kTags[] = {"CompNfse", "ComplNfse", "NFS-e", "Nfse", "nfse", "Nota", "NFe",
                                      "nfdok",    "nfs",       "nfeRpsNotaFiscal", "notasFiscais", "notaFiscal",
                                      "NOTA",     "NOTA_FISCAL", "tcCompNfse", "notafiscal", "NFSE"};
  constexpr std::size_t kN = std::size(kTags);
  // If no opening tag is found, the first piece starts at the beginning of the text.
  std::size_t pos = 0;
  for (const char* tag : kTags) {
    // The tag nfdok is looked for with a blank after it, thus with attributes; the other names
    // must be closed at once by ">".
    std::string abre = std::string("<") + tag + (std::string(tag) == "nfdok" ? " " : ">");
    std::size_t p = s.find(abre);
    if (p != std::string::npos) {
      pos = p;
      break;
    }
  }
  // Where each closing tag next stands from `pos` on; found once, kept until passed.
  std::string fechos[kN];
  std::size_t proximo[kN];
  for (std::size_t i = 0; i < kN; ++i) {
    fechos[i] = std::string("</") + kTags[i] + ">";
    proximo[i] = s.find(fechos[i], pos);
  }
  // A batch is read whole: a piece refused takes the notes of the pieces before it along.
  const std::size_t antes = itens_.size();
  bool r = false;
  try {
    for (;;) {
      std::size_t fim = std::string::npos, len = 0;
      for (std::size_t i = 0; i < kN; ++i) {
        // A position is searched again only after pos has passed it, and a tag not found stays not
        // found. Each closing tag is thus followed through the text once, however many notes the
        // batch has.
        if (proximo[i] != std::string::npos && proximo[i] < pos) proximo[i] = s.find(fechos[i], pos);
        if (proximo[i] != std::string::npos) {
          // The first name in the ranking that still has a closing tag ahead ends the piece, which
          // keeps nested closing tags inside it.
          fim = proximo[i];
          len = fechos[i].size();
          break;
        }
      }
      // Ends the loop when no closing tag is left, or when one stands right at pos with nothing
      // before it to load.
      if (fim == std::string::npos || fim == pos) break;
      // The piece includes its closing tag, hence fim + len - pos characters. With false, no RPS
      // text is regenerated.
      r = LoadFromString(s.substr(pos, fim + len - pos), false);
      pos = fim + len;
      while (pos < s.size() && static_cast<unsigned char>(s[pos]) <= 0x20) ++pos;
    }
  } catch (...) {
    // LoadFromString has already removed the note that failed; this takes out those added earlier
    // by the same batch and leaves the notes from before the call.
    itens_.erase(itens_.begin() + static_cast<std::ptrdiff_t>(antes), itens_.end());
    throw;
  }
  return r;
}

// Saves the notes as NFS-e files, into a folder under their own names or, for a single note, under
// the given file name. A path counts as a folder if it has no file name part or is an existing
// directory; any other is taken as a file.
bool TNotasFiscais::GravarXML(const std::filesystem::path& caminho) {
  std::error_code ec;
  const bool pasta = !caminho.has_filename() || std::filesystem::is_directory(caminho, ec);
  const std::string nome = pasta ? std::string() : caminho.filename().string();
  // Several notes can't share one file name, since each would overwrite the last.
  if (!nome.empty() && itens_.size() > 1) return false;
  bool ok = true;
  // The first note that returns false, such as one without an NFS-e text, ends the loop; files
  // saved before it remain. An empty list gives true.
  for (std::size_t i = 0; i < itens_.size() && ok; ++i)
    ok = itens_[i]->GravarXML(nome, pasta ? caminho : caminho.parent_path(), TtpXML::txmlNFSe);
  return ok;
}

// A number that is none (empty, with other characters, 0) is the key of every note that
// has none, so it finds no note: an NFS-e of such an RPS or number never lands in one of
// them. RPS numbers go up to 15 digits and are compared whole; a note's number is taken
// by its digits, as the writers send it ("9.01" goes as 901 and is answered so).
TNotaFiscal* TNotasFiscais::FindByRps(const std::string& numeroRps) {
  if (itens_.empty()) return nullptr;
  auto chave = [](const TNFSe& n) {
    long long v = 0;
    // A number that can't be read gets key 0, so such notes gather at the front of the sorted
    // list, where the test on alvo keeps them from being found.
    return numero64(digitos(n.IdentificacaoRps.Numero), v) ? v : 0LL;
  };
  long long alvo = 0;
  if (!numero64(core::trimControl(numeroRps), alvo) || alvo == 0) return nullptr;
  // Sorts only if the list isn't in this order already, which makes a series of searches by the
  // same key cheap. Sorting changes the positions in the list, so an index taken before a search
  // may mean another note afterwards, while pointers stay good. Notes with equal keys keep their
  // order, and the search returns the first of them.
  if (!sorted_ || ordem_ != Ordem::Rps) {
    std::stable_sort(itens_.begin(), itens_.end(), [&](auto& a, auto& b) { return chave(a->NFSe()) < chave(b->NFSe()); });
    sorted_ = true;
    ordem_ = Ordem::Rps;
  }
  return buscar(itens_, chave, alvo);
}

// Works like FindByRps on the NFS-e number, which is only trimmed here and not reduced to digits:
// a note numbered "9.01" gets key 0 and isn't found.
TNotaFiscal* TNotasFiscais::FindByNFSe(const std::string& numeroNFSe) {
  if (itens_.empty()) return nullptr;
  auto chave = [](const TNFSe& n) {
    long long v = 0;
    return numero64(core::trimControl(n.Numero), v) ? v : 0LL;
  };
  // ordem_ is compared as well as sorted_, because a search by another key leaves the list sorted,
  // but not for this one.
  if (!sorted_ || ordem_ != Ordem::NFSe) {
    std::stable_sort(itens_.begin(), itens_.end(), [&](auto& a, auto& b) { return chave(a->NFSe()) < chave(b->NFSe()); });
    sorted_ = true;
    ordem_ = Ordem::NFSe;
  }
  long long alvo = 0;
  if (!numero64(core::trimControl(numeroNFSe), alvo) || alvo == 0) return nullptr;
  return buscar(itens_, chave, alvo);
}

// Finds a note by issuer, series and RPS number together, compared as text. Case and punctuation
// count, so the arguments must be written as they are in the note; only missing zeros on the left
// are made up for.
TNotaFiscal* TNotasFiscais::FindByCnpjCpfSerieRps(const std::string& cnpjCpf, const std::string& serie,
                                                  const std::string& numeroRps) {
  if (itens_.empty()) return nullptr;
  auto chave = [](const TNFSe& n) { return chaveCnpjSerieRps(n); };
  if (!sorted_ || ordem_ != Ordem::CnpjSerieRps) {
    std::stable_sort(itens_.begin(), itens_.end(), [&](auto& a, auto& b) { return chave(a->NFSe()) < chave(b->NFSe()); });
    sorted_ = true;
    ordem_ = Ordem::CnpjSerieRps;
  }
  // The target is padded to the same widths as chaveCnpjSerieRps: series "1" becomes "00001", and
  // an 11-digit CPF gets three zeros in front. If one side changes, the other has to follow.
  return buscar(itens_, chave, pad(cnpjCpf, 14) + pad(serie, 5) + pad(numeroRps, 15));
}

}  // namespace orvane::dfe::nfse
