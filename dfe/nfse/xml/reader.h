#pragma once
// The base of every reader of an RPS or NFS-e text into the document model: the state
// of one reading, the loading of the outside text (parsed untrusted; an NFS-e an answer
// carries escaped inside a text element is taken out of that element alone), the RPS or
// NFS-e test, the service-list support, the items some providers put in the service
// description and the NFS-e link. A reader reports what it found (the detailed services,
// values that disagree with the document's own figures) and never changes the
// provider's settings.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/inifile.h"
#include "dfe/nfse/codes/tipos.h"
#include "dfe/nfse/model/nfse.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

class IZAZiNFSeXProvider;

class TNFSeRClass {
 public:
  using XmlElement = platform::dfe::XmlElement;

  TNFSeRClass(IZAZiNFSeXProvider& provider, TNFSe& nfse);
  virtual ~TNFSeRClass() = default;
  // A day-first date with an optional time ("15/03/2024", "15/03/2024 10:20:30"); blank or
  // all-zero text gives no date, any other text that does not read as one raises naming
  // the place (the answer or document is then unreadable).
  static core::DateTime DataDiaMesAno(const std::string& texto, std::string_view nome);
  core::DateTime DataDiaMesAno(XmlElement no, std::string_view nome) const;
  TNFSeRClass(const TNFSeRClass&) = delete;
  TNFSeRClass& operator=(const TNFSeRClass&) = delete;

  template <class R, class... A>
  static std::unique_ptr<R> Criar(A&&... args) {
    auto r = std::make_unique<R>(std::forward<A>(args)...);
    r->Configuracao();
    return r;
  }

  // Reads Arquivo into the document; the base reads no layout and raises.
  virtual bool LerXml();
  virtual std::string NomeClasse() const { return "TNFSeRClass"; }
  // Takes the provider's line-break marker; the form prints the place of the service
  // unless the city's switches hold "NaoImprimirLocalPrestServ".
  virtual void Configuracao();
  // Reads Arquivo as INI interchange text (never as a file name): an RPS, or an NFS-e
  // when TipoXML says so (any letter case).
  virtual bool LerIni();
  // The same from a file.
  bool LerIniArquivo(const std::filesystem::path& arquivo);

  TNFSe& NFSe;
  // The text to read; after reading, the document's text as read.
  std::string Arquivo;
  TnfseProvedor Provedor = TnfseProvedor::proNenhum;
  TtpXML tpXML = TtpXML::txmlRPS;
  TZAZiTipoAmbiente Ambiente = TZAZiTipoAmbiente::taHomologacao;
  // The component's city table (not owned).
  const TIniFile* IniParams = nullptr;
  // The service-list table's text.
  std::string ParamsTab;

  // What the reading found: the service description held detailed services; and the
  // figures of the document that disagree with what its values give (kept as written).
  bool DetalharServico = false;
  std::vector<std::string> Alertas;

  // NFS-e when the text (namespace prefixes aside, any letter case) closes an InfNfse
  // or an IdentificacaoNfse; otherwise RPS.
  static TtpXML DefinirTipoXml(const std::string& texto);
  // A code of up to five characters as the service list writes it (7 stands for 07.01;
  // five or six digits are a national code when the table knows it).
  std::string NormatizarItemListaServico(const std::string& codigo);
  static std::string NormatizarCodigoServico(const std::string& codigo);
  // A rate below 1 is a fraction: times 100.
  static double NormatizarAliquota(double aliquota);
  std::string ObterDescricaoServico(const std::string& codigo);
  void ObterNomeMunicipio(int codigoIbge, std::string& uf, std::string& nome) const;
  void CarregarIniParamsTab(bool apenasUmaVez = true);
  // The detailed services of a description ("[...]" in JSON or in bracketed pairs)
  // as items of the document.
  void LerItensDaDiscriminacao(const std::string& texto);
  // The note's link: from OutrasInformacoes when it holds an address, else from the
  // city's link template.
  void LerCampoLink();

 protected:
  // The outside text as a document: parsed untrusted; when the parsed document holds
  // neither an NFS-e nor an RPS but one text element holds an escaped one, that text
  // is the document. Raises as the Parts say for an empty text or document.
  platform::dfe::XmlDocument CarregarDocumento();

  // The reform's IBS/CBS groups: the declaration's (the child IBSCBS of `no`) and the
  // NFS-e's; nothing when the group is absent. A code outside its table raises.
  virtual void LerIBSCBSDPS(XmlElement no, TIBSCBSDPS& ibscbs);
  void LerIBSCBS(XmlElement no, TIBSCBSNfse& ibscbs);
  // The `valores` group of the declaration's IBS/CBS (refunds and the taxation group);
  // nothing when `valores` is absent.
  void LerValoresIBSCBS(XmlElement valores, Tvalorestrib& r);

  // The values of a child element (direct child, local name, exact case): text
  // trimmed, whole number (digits only), decimal (point or comma), date or date-time;
  // a text that is not the number it stands for raises naming the element.
  static std::string Texto(XmlElement no, std::string_view nome);
  static int Inteiro(XmlElement no, std::string_view nome);
  static double Decimal(XmlElement no, std::string_view nome);
  static core::DateTime Data(XmlElement no, std::string_view nome);
  static core::DateTime DataHora(XmlElement no, std::string_view nome);
  // A code of the layout's table through the provider's conversion: absent or empty
  // reads as the conversion gives it; any other text outside the table refuses the
  // document naming the element, never read as the table's first value.
  template <class R>
  R Codigo(XmlElement no, std::string_view nome, R (IZAZiNFSeXProvider::*conv)(bool&, std::string_view) const) const {
    const std::string t = Texto(no, nome);
    bool ok = true;
    R v = (provider_.*conv)(ok, t);
    if (!ok && !t.empty()) RecusarCodigo(t, nome);
    return v;
  }
  // The same through a conversion of the shared code tables, which no provider changes.
  template <class R>
  static R Codigo(XmlElement no, std::string_view nome, R (*conv)(bool&, std::string_view)) {
    const std::string t = Texto(no, nome);
    bool ok = true;
    R v = conv(ok, t);
    if (!ok && !t.empty()) RecusarCodigo(t, nome);
    return v;
  }
  [[noreturn]] static void RecusarCodigo(std::string_view texto, std::string_view nome);
  // The net value: the computed one when the document gives none; one it gives is kept,
  // and reported when the values contradict it.
  void ConferirValorLiquido(double& valorLiquido, double calculado, double valorServicos);
  // The child, else the node itself.
  static XmlElement FilhoOuProprio(XmlElement no, std::string_view nome);
  // The child group `nome` the layout gives once (the taker, the provider, the values):
  // given twice it refuses the note naming it and its parent, rather than its first copy
  // being read as the note's.
  static XmlElement Grupo(XmlElement no, std::string_view nome);
  // The children `tag` of `p`, in order. More than the layout admits refuses the note,
  // naming the group and its parent: a text of millions of empty groups would otherwise
  // hold a model item for each.
  static std::vector<XmlElement> Repetidos(XmlElement p, std::string_view tag, std::size_t max);
  // The same for `quantos` groups `tag` of `pai` counted by the caller (groups of any prefix).
  static void Repetidos(std::size_t quantos, std::string_view tag, std::string_view pai, std::size_t max);
  // The most service items a note holds, however its layout carries them.
  static constexpr std::size_t kMaxItensServico = 990;

  // The sections of an INI text into the document.
  void LerIniRps(const TIniFile& ini);
  // A layout's own keys of the INI interchange, read after the common identification
  // (before the RPS's), after the common values and before the reform's sections. None
  // in the base.
  virtual void LerIniIdentificacaoNFSe(const TIniFile&) {}
  virtual void LerIniValores(const TIniFile&) {}
  virtual void LerIniDocumentos(const TIniFile&) {}
  // Where the numbered item sections of an INI text end: in the base at the first number
  // whose "Descricao" reads "FIM" (absent counts as "FIM"); the ABRASF layouts read every
  // section that is there, to the first number without one.
  virtual bool FimDosItensIni(const TIniFile& ini, const std::string& secao) const;

  IZAZiNFSeXProvider& provider_;
  std::string quebraLinha_;

 private:
  TIniFile tabela_;
  bool tabelaCarregada_ = false;
};

// A date of the INI interchange: "dd/mm/yyyy" (with "/", "-" or "." between) or
// "yyyy-mm-dd", each with an optional time. Empty or "0" gives no date; any other text
// that is no date raises, naming the place ("[Secao] Chave").
core::DateTime DataIni(const std::string& texto, const std::string& lugar);

// The HTML names of the accented letters and the numeric references of printable
// characters decoded in one pass; the five XML entities are left to the parser.
std::string DecodificarEntidades(const std::string& t);

// Every "&" that opens no XML entity or character reference (the "&" of a name such as
// "Prestadora & Cia" that the issuer's system did not escape) written as "&amp;".
std::string EscaparEComercialSolto(const std::string& t);

}  // namespace orvane::dfe::nfse
