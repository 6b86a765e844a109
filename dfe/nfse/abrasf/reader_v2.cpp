/*
 * Fills the shared NFSe model from an ABRASF 2.0x service invoice or RPS, and completes an INI
 * load with two derived fields. LerXml prepares the state and picks the path: an NFS-e goes
 * through LerInfNfse and then its cancellation and substitution, while an RPS goes straight to
 * LerInfDeclaracaoPrestacaoServico, which the NFS-e path also reaches for its embedded
 * declaration. Reading order carries meaning, because later readers often fill just what is still
 * empty, zero or stNenhum, so the authority's figures must be read before the declaration's.
 * Totalizar then derives the retained ISS, federal retentions and note total from whatever
 * NFSe.Servico.Valores holds at that moment.
 */
#include "dfe/nfse/abrasf/reader_v2.h"

#include <cmath>
#include <cstdio>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/inifile.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

namespace {

// For text escaped twice: after the XML decoding one "&amp;" can remain, so "Silva &amp; Filhos"
// becomes "Silva & Filhos". Other entities are left as they are.
std::string semAmp(std::string s) { return core::replaceAll(std::move(s), "&amp;", "&"); }

}  // namespace

// Without a configured marker the text comes back unchanged. The marker is replaced as configured
// first, and its decoded form after that, so a text holding either form gets its breaks.
std::string TNFSeR_ABRASFv2::ComQuebras(const std::string& texto) const {
  if (quebraLinha_.empty()) return texto;
  std::string t = core::replaceAll(texto, quebraLinha_, "\r\n");
  // A marker that is an escaped tag ("&lt;br&gt") reaches the reader as the tag itself, the
  // answer's "&lt;br&gt;" being decoded with the rest of the text.
  if (quebraLinha_.rfind("&lt;", 0) == 0) {
    // With the marker "&lt;br&gt", substr(4) leaves "br&gt", the prefix makes it "<br&gt", and the
    // 3-character ending becomes ">", giving "<br>". A marker ending in "&gt;" takes the first
    // branch and gives the same tag.
    std::string tag = "<" + quebraLinha_.substr(4);
    if (tag.size() >= 4 && tag.compare(tag.size() - 4, 4, "&gt;") == 0) tag.replace(tag.size() - 4, 4, ">");
    else if (tag.size() >= 3 && tag.compare(tag.size() - 3, 3, "&gt") == 0) tag.replace(tag.size() - 3, 3, ">");
    t = core::replaceAll(t, tag, "\r\n");
  }
  return t;
}

// Entry point for XML. A document type other than txmlNFSe is read as an RPS.
bool TNFSeR_ABRASFv2::LerXml() {
  // Must be set before the readers run: ComQuebras and the declaration's text handling both depend
  // on it.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  CarregarIniParamsTab(true);
  pd::XmlDocument d = CarregarDocumento();
  tpXML = DefinirTipoXml(Arquivo);
  // The model and the alerts are emptied so that nothing of an earlier document survives. This
  // matters beyond tidiness, since many readers below keep a value that is already filled. The
  // type is stored in the model after the clearing, not before.
  NFSe.Clear();
  Alertas.clear();
  NFSe.tpXML = tpXML;
  const bool r = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  // Runs last because it works on the service description, which the readers above have to fill
  // first.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// A missing section is what ends the items; a section that exists but lacks some keys does not.
bool TNFSeR_ABRASFv2::FimDosItensIni(const TIniFile& ini, const std::string& secao) const { return !ini.HasSection(secao); }

// The base class loads the model and its result is the one returned. The text is then parsed again
// because the model alone cannot tell an absent key from one given with a default value.
bool TNFSeR_ABRASFv2::LerIni() {
  const bool r = TNFSeRClass::LerIni();
  const TIniFile ini = TIniFile::fromText(Arquivo, true, true);
  bool ok = true;
  // The default applies just when the Tomador section has content but omits this key, so a value
  // given explicitly stays as the base class read it.
  if (ini.HasSection("Tomador") && !ini.Keys("Tomador").empty() && !ini.HasKey("Tomador", "TomadorSubstitutoTributario"))
    NFSe.Tomador.TomadorSubstitutoTributario = provider_.StrToSimNao(ok, "2");
  if (ini.HasSection("Servico")) {
    const std::string& m = NFSe.Servico.CodigoMunicipio;
    const std::string d = digitsOf(m);
    // The code is converted when the text is purely digits and at most 9 long, otherwise it
    // becomes 0. "3550308" gives 3550308, while "35-50308" gives 0. The length limit keeps
    // std::stoi from throwing, as 999999999 still fits an int.
    NFSe.Servico.CodigoMunicipioLocalPrestacao = d == m && !d.empty() && d.size() <= 9 ? std::stoi(d) : 0;
  }
  return r;
}

bool TNFSeR_ABRASFv2::LerXmlNfse(XmlElement raiz) {
  // CompNfse, tcCompNfse or any wrapper: its Nfse, else the element itself.
  // The retention is read from the NFS-e, else from its declaration's service.
  NFSe.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
  XmlElement nfse = Grupo(raiz, "Nfse");
  if (!nfse) nfse = raiz.find("Nfse");
  if (!nfse) nfse = raiz;
  LerInfNfse(nfse);
  // The cancellation and the substitution stand beside the Nfse.
  XmlElement comp = nfse.native() == raiz.native() ? raiz : nfse.parent();
  // Both come after LerInfNfse, since the cancellation tests the StatusRps that LerRps sets. The
  // substitution goes last, so a note both cancelled and substituted ends as snSubstituido.
  LerNfseCancelamento(comp);
  LerNfseSubstituicao(comp);
  LerCampoLink();
  return true;
}

// stNenhum is the "not found yet" mark that LerValores and LerServico test before they read the
// retention, so it has to be set before the declaration is read.
bool TNFSeR_ABRASFv2::LerXmlRps(XmlElement raiz) {
  NFSe.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNenhum;
  LerInfDeclaracaoPrestacaoServico(raiz);
  return true;
}

// This one is applied to Confirmacao itself, and LerDataHora to the InfConfirmacaoCancelamento
// inside it. The element name is the same but the parent differs, and LerNfseCancelamento lets
// this one win.
core::DateTime TNFSeR_ABRASFv2::LerDataHoraCancelamento(XmlElement no) { return DataHora(no, "DataHora"); }
core::DateTime TNFSeR_ABRASFv2::LerDataHora(XmlElement no) { return DataHora(no, "DataHora"); }
// Applied to InfNfse for the invoice's own issue date. The RPS date has the same element name but
// is read from the Rps group into DataEmissaoRps, so the two do not overwrite each other.
core::DateTime TNFSeR_ABRASFv2::LerDataEmissao(XmlElement no) { return DataHora(no, "DataEmissao"); }
core::DateTime TNFSeR_ABRASFv2::LerDataEmissaoRps(XmlElement no) { return DataHora(no, "DataEmissao"); }
core::DateTime TNFSeR_ABRASFv2::LerCompetencia(XmlElement no) { return DataHora(no, "Competencia"); }
// Applied to the service group, whereas LerCodigoPaisTomador is applied to the taker's Endereco.
int TNFSeR_ABRASFv2::LerCodigoPaisServico(XmlElement no) { return Inteiro(no, "CodigoPais"); }
int TNFSeR_ABRASFv2::LerCodigoPaisTomador(XmlElement no) { return Inteiro(no, "CodigoPais"); }

// Reads the authority's part first and the embedded declaration near the end, so that the
// declaration completes the figures instead of replacing them. Without an InfNfse group nothing is
// changed.
void TNFSeR_ABRASFv2::LerInfNfse(XmlElement no) {
  XmlElement inf = no ? Grupo(no, "InfNfse") : XmlElement();
  if (!inf) return;
  const std::string& id = provider_.ConfigGeral().Identificador;
  if (!id.empty()) NFSe.infNFSe.ID = inf.attribute(id);
  NFSe.Numero = Texto(inf, "Numero");
  NFSe.CodigoVerificacao = Texto(inf, "CodigoVerificacao");
  NFSe.DataEmissao = LerDataEmissao(inf);
  NFSe.NfseSubstituida = Texto(inf, "NfseSubstituida");
  NFSe.OutrasInformacoes = ComQuebras(Texto(inf, "OutrasInformacoes"));
  NFSe.InformacoesComplementares = ComQuebras(Texto(inf, "InformacoesComplementares"));
  NFSe.Link = Texto(inf, "UrlNfse");
  NFSe.Competencia = LerCompetencia(inf);
  // Read just when the element is present. Otherwise the stNenhum set by LerXmlNfse remains and
  // the service group still gets its turn to supply the retention.
  if (Grupo(inf, "IssRetido"))
    NFSe.Servico.Valores.IssRetido = Codigo(inf, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
  // UrlNfse has priority and LinkNota is the fallback. The latter may still carry "&amp;" between
  // its query parameters.
  if (NFSe.Link.empty()) NFSe.Link = semAmp(Texto(inf, "LinkNota"));
  // Has to precede LerServico and the declaration: LerValores keeps nonzero amounts, and that is
  // what gives these figures priority.
  LerValoresNfse(inf);
  NFSe.DescricaoCodigoTributacaoMunicipio = Texto(inf, "DescricaoCodigoTributacaoMunicípio");
  NFSe.ValorCredito = Decimal(inf, "ValorCredito");
  if (XmlElement r = Grupo(inf, "IdentificacaoRps")) {
    NFSe.IdentificacaoRps.Numero = Texto(r, "Numero");
    NFSe.IdentificacaoRps.Serie = Texto(r, "Serie");
    NFSe.IdentificacaoRps.Tipo = Codigo(r, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
  }
  if (Grupo(inf, "Servico")) LerServico(inf);
  if (Grupo(inf, "TomadorServico") || Grupo(inf, "Tomador")) LerTomador(inf);
  if (Grupo(inf, "PrestadorServico") || Grupo(inf, "Prestador")) LerPrestadorServico(inf);
  if (Grupo(inf, "EnderecoPrestadorServico")) LerEnderecoPrestador(inf, "EnderecoPrestadorServico");
  if (XmlElement o = Grupo(inf, "OrgaoGerador")) {
    NFSe.OrgaoGerador.CodigoMunicipio = Texto(o, "CodigoMunicipio");
    NFSe.OrgaoGerador.Uf = Texto(o, "Uf");
  }
  XmlElement dec = Grupo(inf, "DeclaracaoPrestacaoServico");
  // The declaration may be wrapped in DeclaracaoPrestacaoServico or sit in an Rps group; the first
  // is preferred.
  if (!dec) dec = Grupo(inf, "Rps");
  if (dec) LerInfDeclaracaoPrestacaoServico(dec);
  NFSe.ChaveAcesso = Texto(inf, "ChaveAcesso");
  // A note without its own access key takes the identifier attribute, read at the top of this
  // method, as its key.
  if (NFSe.ChaveAcesso.empty()) NFSe.ChaveAcesso = NFSe.infNFSe.ID;
  // Last resort for the RPS number, tried after both the IdentificacaoRps group and the
  // declaration have had the chance to give it.
  if (NFSe.IdentificacaoRps.Numero.empty()) NFSe.IdentificacaoRps.Numero = Texto(inf, "NumeroRps");
}

// Stores the authority's base, rate, ISS and net value twice: in ValoresNfse as the record of what
// was written, and in the service values that Totalizar works on. The federal taxes go to the
// service values alone.
void TNFSeR_ABRASFv2::LerValoresNfse(XmlElement no) {
  XmlElement v = Grupo(no, "ValoresNfse");
  if (!v) return;
  TValoresNfse& n = NFSe.ValoresNfse;
  TValores& s = NFSe.Servico.Valores;
  n.BaseCalculo = Decimal(v, "BaseCalculo");
  n.Aliquota = NormatizarAliquota(Decimal(v, "Aliquota"));
  n.ValorIss = Decimal(v, "ValorIss");
  n.ValorLiquidoNfse = Decimal(v, "ValorLiquidoNfse");
  s.AliquotaIr = Decimal(v, "AliquotaIr");
  s.AliquotaInss = Decimal(v, "AliquotaInss");
  s.AliquotaPis = Decimal(v, "AliquotaPis");
  s.AliquotaCofins = Decimal(v, "AliquotaCofins");
  s.AliquotaCsll = Decimal(v, "AliquotaCsll");
  s.AliquotaCpp = Decimal(v, "AliquotaCpp");
  s.ValorIr = Decimal(v, "ValorIr");
  s.ValorInss = Decimal(v, "ValorInss");
  s.ValorPis = Decimal(v, "ValorPis");
  s.ValorCofins = Decimal(v, "ValorCofins");
  s.ValorCsll = Decimal(v, "ValorCsll");
  s.ValorCpp = Decimal(v, "ValorCpp");
  s.BaseCalculo = n.BaseCalculo;
  s.Aliquota = n.Aliquota;
  s.ValorIss = n.ValorIss;
  // The service value is the declaration's; the net value is not a service value.
  s.ValorLiquidoNfse = n.ValorLiquidoNfse;
}

// Common to both document types. On an NFS-e it runs over a partly filled model, hence the tests
// for empty fields; on an RPS those tests find the fields empty and the declaration supplies them.
void TNFSeR_ABRASFv2::LerInfDeclaracaoPrestacaoServico(XmlElement no) {
  XmlElement d = FilhoOuProprio(no, "InfDeclaracaoPrestacaoServico");
  if (!d) return;
  LerRps(FilhoOuProprio(d, "Rps"));
  // A competence already read from the NFS-e is kept. An empty date and one with day number 0 both
  // count as not given.
  if (NFSe.Competencia.isEmpty() || NFSe.Competencia.dayNumber() == 0) NFSe.Competencia = LerCompetencia(d);
  // The list goes before the single Servico, so where both exist the single group has the last
  // word on the service-level fields. Where there is just a list, LerServico returns at once and
  // the list's values stay.
  LerListaServicos(d);
  LerServico(d);
  LerPrestador(d);
  LerTomador(d);
  NFSe.DataFatoGerador = Data(d, "DataFatoGerador");
  LerIntermediario(d);
  LerConstrucaoCivil(d);
  NFSe.RegimeEspecialTributacao = Codigo(d, "RegimeEspecialTributacao", &IZAZiNFSeXProvider::StrToRegimeEspecialTributacao);
  // An absent element is set to noNenhum explicitly, without passing an empty text to the
  // conversion.
  const std::string natureza = Texto(d, "NaturezaOperacao");
  if (!natureza.empty()) NFSe.NaturezaOperacao = StrToNaturezaOperacao(natureza);
  else NFSe.NaturezaOperacao = TnfseNaturezaOperacao::noNenhum;
  NFSe.OptanteSimplesNacional = Codigo(d, "OptanteSimplesNacional", &IZAZiNFSeXProvider::StrToSimNao);
  NFSe.IncentivadorCultural = Codigo(d, "IncentivoFiscal", &IZAZiNFSeXProvider::StrToSimNao);
  NFSe.DataPagamento = Data(d, "DataPagamento");
  // Turns a literal "<br>" into the provider's marker so that ComQuebras converts both in one go.
  // With the marker "|", "a<br>b|c" becomes "a|b|c" and then three lines. With no marker
  // ComQuebras does nothing, so CR LF is put in directly.
  auto quebras = [&](const std::string& t) {
    return ComQuebras(core::replaceAll(t, "<br>", quebraLinha_.empty() ? "\r\n" : quebraLinha_));
  };
  // Texts already read from InfNfse take priority; the declaration's are used where those were
  // empty.
  if (NFSe.InformacoesComplementares.empty())
    NFSe.InformacoesComplementares = quebras(Texto(d, "InformacoesComplementares"));
  if (NFSe.OutrasInformacoes.empty()) NFSe.OutrasInformacoes = quebras(Texto(d, "OutrasInformacoes"));
}

void TNFSeR_ABRASFv2::LerRps(XmlElement no) {
  if (!no) return;
  LerIdentificacaoRps(no);
  NFSe.DataEmissaoRps = LerDataEmissaoRps(no);
  NFSe.StatusRps = Codigo(no, "Status", &IZAZiNFSeXProvider::StrToStatusRPS);
  // On an NFS-e this status is provisional: LerNfseCancelamento may reset it, but tests StatusRps
  // again so that a cancelled RPS is still honoured.
  if (NFSe.StatusRps == TStatusRPS::srCancelado) NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
  LerRpsSubstituido(no);
}

// When the group exists, its number, series and type replace those taken earlier from InfNfse.
// When it does not, the earlier ones stay.
void TNFSeR_ABRASFv2::LerIdentificacaoRps(XmlElement no) {
  XmlElement i = Grupo(no, "IdentificacaoRps");
  if (!i) return;
  NFSe.IdentificacaoRps.Numero = Texto(i, "Numero");
  NFSe.IdentificacaoRps.Serie = Texto(i, "Serie");
  NFSe.IdentificacaoRps.Tipo = Codigo(i, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
}

void TNFSeR_ABRASFv2::LerRpsSubstituido(XmlElement no) {
  XmlElement s = Grupo(no, "RpsSubstituido");
  if (!s) return;
  NFSe.RpsSubstituido.Numero = Texto(s, "Numero");
  NFSe.RpsSubstituido.Serie = Texto(s, "Serie");
  NFSe.RpsSubstituido.Tipo = Codigo(s, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
}

void TNFSeR_ABRASFv2::LerListaServicos(XmlElement no) {
  if (XmlElement l = Grupo(no, "ListaServicos")) LerServicosDaLista(l);
}

// Appends one item per Servico entry. The items keep their own figures, while the service-level
// fields are overwritten on each pass and so end up holding the last entry's values.
void TNFSeR_ABRASFv2::LerServicosDaLista(XmlElement lista) {
  TDadosServico& s = NFSe.Servico;
  // Each entry is an item of the note: a list past a note's items is refused whole.
  for (XmlElement e : Repetidos(lista, "Servico", kMaxItensServico)) {
    TItemServicoCollectionItem& it = s.ItemServico.New();
    // The quantity is fixed at 1, making the entry's ValorServicos both unit price and total:
    // 150.00 gives 1 x 150.00 = 150.00. An entry without Valores still becomes an item.
    it.Quantidade = 1;
    if (XmlElement v = Grupo(e, "Valores")) {
      it.ValorUnitario = Decimal(v, "ValorServicos");
      it.ValorDeducoes = Decimal(v, "ValorDeducoes");
      it.ValorISS = Decimal(v, "ValorIss");
      it.Aliquota = NormatizarAliquota(Decimal(v, "Aliquota"));
      it.BaseCalculo = Decimal(v, "BaseCalculo");
    }
    it.ValorTotal = it.Quantidade * it.ValorUnitario;
    it.ItemListaServico = NormatizarItemListaServico(Texto(e, "ItemListaServico"));
    it.CodigoCnae = Texto(e, "CodigoCnae");
    it.Descricao = ComQuebras(Texto(e, "Discriminacao"));
    s.ItemListaServico = it.ItemListaServico;
    s.xItemListaServico = ObterDescricaoServico(s.ItemListaServico);
    s.CodigoTributacaoMunicipio = Texto(e, "CodigoTributacaoMunicipio");
    s.CodigoServicoNacional = Texto(e, "CodigoServicoNacional");
    s.CodigoNBS = Texto(e, "CodigoNbs");
    s.CodigoMunicipio = Texto(e, "CodigoMunicipio");
    s.CodigoPais = Inteiro(e, "CodigoPais");
    s.ExigibilidadeISS = LerExigibilidade(e);
    s.MunicipioIncidencia = Inteiro(e, "MunicipioIncidencia");
    s.NumeroProcesso = Texto(e, "NumeroProcesso");
    s.InfAdicional = Texto(e, "InfAdicional");
    s.Valores.IssRetido = Codigo(e, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
    Totalizar(false);
  }
}

// Families that write the code zero-padded ("01") get it back so; the table is of
// the plain numbers. Any other text outside the table refuses the document.
TnfseExigibilidadeISS TNFSeR_ABRASFv2::LerExigibilidade(XmlElement no) const {
  // Leading zeros are dropped from texts of two or more characters that are all digits: "01"
  // becomes "1" and "00" becomes "0". Something like "1a" goes to the table untouched and is
  // refused if the table lacks it.
  std::string t = Texto(no, "ExigibilidadeISS");
  if (t.size() > 1 && t.find_first_not_of("0123456789") == std::string::npos) {
    const std::size_t z = t.find_first_not_of('0');
    t = z == std::string::npos ? "0" : t.substr(z);
  }
  bool ok = true;
  const TnfseExigibilidadeISS v = provider_.StrToExigibilidadeISS(ok, t);
  // An absent or empty element is accepted with the value the conversion returned. A refusal reads
  // the element again so that it reports the text as written, zeros included.
  if (!ok && !t.empty()) RecusarCodigo(Texto(no, "ExigibilidadeISS"), "ExigibilidadeISS");
  return v;
}

// Expects Servico.CodigoMunicipio to be filled already, as the place name is looked up from it.
// Both names are cleared first, because the service can be read twice for one note and an old name
// must not stay beside a new code.
void TNFSeR_ABRASFv2::LerLocalExigibilidade(XmlElement g, bool&) {
  TDadosServico& s = NFSe.Servico;
  s.MunicipioPrestacaoServico.clear();
  const std::string dm = digitsOf(s.CodigoMunicipio);
  // At most 9 digits, so std::stoi cannot overflow; a longer or digitless code leaves the name
  // empty.
  if (!dm.empty() && dm.size() <= 9) {
    std::string uf, nome;
    ObterNomeMunicipio(std::stoi(dm), uf, nome);
    s.MunicipioPrestacaoServico = nome + "/" + uf;
  }
  s.CodigoPais = LerCodigoPaisServico(g);
  s.ExigibilidadeISS = LerExigibilidade(g);
  s.IdentifNaoExigibilidade = Texto(g, "IdentifNaoExigibilidade");
  s.MunicipioIncidencia = Inteiro(g, "MunicipioIncidencia");
  s.xMunicipioIncidencia.clear();
  if (s.MunicipioIncidencia > 0) {
    std::string uf, nome;
    ObterNomeMunicipio(s.MunicipioIncidencia, uf, nome);
    s.xMunicipioIncidencia = nome + "/" + uf;
  }
  s.NumeroProcesso = Texto(g, "NumeroProcesso");
}

// May run twice on an NFS-e, over InfNfse and then over the declaration. Texts and codes are taken
// from the later group, while nonzero tax amounts and a known retention persist.
void TNFSeR_ABRASFv2::LerServico(XmlElement no) {
  XmlElement g = Grupo(no, "Servico");
  if (!g) return;
  // Some documents wrap the content in tcDadosServico; the readers below then work on that inner
  // group.
  if (XmlElement t = Grupo(g, "tcDadosServico")) g = t;
  bool ok = true;
  TDadosServico& s = NFSe.Servico;
  LerValores(g);
  std::string item = Texto(g, "ItemListaServico");
  // Without a service list code, the digits of the municipal taxation code are used in its place.
  if (item.empty()) item = digitsOf(Texto(g, "CodigoTributacaoMunicipio"));
  s.ItemListaServico = NormatizarItemListaServico(item);
  s.xItemListaServico = ObterDescricaoServico(s.ItemListaServico);
  s.ResponsavelRetencao = Texto(g, "ResponsavelRetencao").empty()
                              ? TnfseResponsavelRetencao::rtNenhum
                              : Codigo(g, "ResponsavelRetencao", &IZAZiNFSeXProvider::StrToResponsavelRetencao);
  s.CodigoCnae = Texto(g, "CodigoCnae");
  s.CodigoTributacaoMunicipio = Texto(g, "CodigoTributacaoMunicipio");
  s.CodigoServicoNacional = Texto(g, "CodigoServicoNacional");
  s.CodigoNBS = Texto(g, "CodigoNbs");
  s.Discriminacao = ComQuebras(Texto(g, "Discriminacao"));
  s.CodigoMunicipio = Texto(g, "CodigoMunicipio");
  // Here the element is taken as a municipality code, and the fallback has to be settled before
  // LerLocalExigibilidade looks up the name. That method then puts the looked-up name in the model
  // field called MunicipioPrestacaoServico.
  if (s.CodigoMunicipio.empty()) s.CodigoMunicipio = Texto(g, "MunicipioPrestacaoServico");
  LerLocalExigibilidade(g, ok);
  s.InfAdicional = Texto(g, "InfAdicional");
  // Third place searched for the retention, after InfNfse and the Valores group. It must be known
  // before Totalizar, which uses it to decide whether the ISS is deducted.
  if (s.Valores.IssRetido == TnfseSituacaoTributaria::stNenhum && Grupo(g, "IssRetido"))
    s.Valores.IssRetido = Codigo(g, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
  Totalizar(true);
  NFSe.TipoRecolhimento = provider_.SituacaoTributariaDescricao(s.Valores.IssRetido);
}

// Derives the totals from the current service values, so it is called after they are read.
// Services of 1000.00 with PIS 6.50, COFINS 30.00, IR 15.00 and CSLL 10.00 give federal retentions
// of 61.50. With a retained ISS of 50.00 and no discounts, the expected net is 888.50 and the note
// total stays 1000.00.
void TNFSeR_ABRASFv2::Totalizar(bool comTaxaTurismo) {
  TValores& v = NFSe.Servico.Valores;
  // The retained ISS is the ISS the taker withholds; the ISS value stays as written.
  v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : 0;
  // The derived amounts are worked in money, not in binary fractions.
  auto m = [](double x) { return dinheiro(x); };
  const core::Currency retencoes =
      m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll) + m(v.ValorCpp);
  const core::Currency descontos = m(v.DescontoIncondicionado) + m(v.DescontoCondicionado);
  v.RetencoesFederais = retencoes.toDouble();
  const double liquido = (m(v.ValorServicos) - retencoes - m(v.OutrasRetencoes) - m(v.ValorIssRetido) - descontos).toDouble();
  // The calculated net is passed on for comparison and is not assigned to the model here.
  ConferirValorLiquido(v.ValorLiquidoNfse, liquido, v.ValorServicos);
  // Retentions do not lower the note total, only discounts do. The tourism tax is added when the
  // caller asks for it, as LerServico does and the list reader does not.
  v.ValorTotalNotaFiscal =
      (m(v.ValorServicos) - descontos + (comTaxaTurismo ? m(v.ValorTaxaTurismo) : core::Currency())).toDouble();
}

// Merges the declaration's amounts into those LerValoresNfse may have stored. Service value,
// deductions, other retentions and discounts are assigned from this group directly.
void TNFSeR_ABRASFv2::LerValores(XmlElement no) {
  XmlElement g = Grupo(no, "Valores");
  if (!g) return;
  TValores& v = NFSe.Servico.Valores;
  TValoresNfse& n = NFSe.ValoresNfse;
  // Zero stands for "not given yet". If the authority wrote an ISS of 50.00 and the declaration
  // says 49.99, the field stays 50.00; if it was 0, it becomes 49.99.
  auto seZero = [&](double& campo, const char* nome) {
    if (campo == 0) campo = Decimal(g, nome);
  };
  v.ValorServicos = Decimal(g, "ValorServicos");
  v.ValorDeducoes = Decimal(g, "ValorDeducoes");
  seZero(v.AliquotaPis, "AliquotaPis");
  seZero(v.AliquotaCofins, "AliquotaCofins");
  seZero(v.AliquotaInss, "AliquotaInss");
  seZero(v.AliquotaIr, "AliquotaIr");
  seZero(v.AliquotaCsll, "AliquotaCsll");
  seZero(v.AliquotaCpp, "AliquotaCpp");
  v.RetidoPis = Codigo(g, "RetidoPis", &IZAZiNFSeXProvider::StrToSimNao);
  v.RetidoCofins = Codigo(g, "RetidoCofins", &IZAZiNFSeXProvider::StrToSimNao);
  v.RetidoInss = Codigo(g, "RetidoInss", &IZAZiNFSeXProvider::StrToSimNao);
  v.RetidoIr = Codigo(g, "RetidoIr", &IZAZiNFSeXProvider::StrToSimNao);
  v.RetidoCsll = Codigo(g, "RetidoCsll", &IZAZiNFSeXProvider::StrToSimNao);
  v.RetidoCpp = Codigo(g, "RetidoCpp", &IZAZiNFSeXProvider::StrToSimNao);
  seZero(v.ValorPis, "ValorPis");
  seZero(v.ValorCofins, "ValorCofins");
  seZero(v.ValorInss, "ValorInss");
  seZero(v.ValorIr, "ValorIr");
  seZero(v.ValorCsll, "ValorCsll");
  seZero(v.ValorIss, "ValorIss");
  seZero(v.ValorCpp, "ValorCpp");
  v.OutrasRetencoes = Decimal(g, "OutrasRetencoes");
  // The layout's name, and the shorter one the writers of the 2.0x layouts put out.
  v.ValorTotalTributos = Decimal(g, Grupo(g, "ValorTotTributos") ? "ValorTotTributos" : "ValTotTributos");
  // A nonzero authority base is already in both structures and is left alone. Otherwise the
  // declaration's base goes to both, keeping them equal.
  if (n.BaseCalculo == 0) {
    v.BaseCalculo = Decimal(g, "BaseCalculo");
    n.BaseCalculo = v.BaseCalculo;
  }
  // Placed after the ISS was completed above, so an amount found just in the declaration reaches
  // ValoresNfse too.
  if (n.ValorIss == 0) n.ValorIss = v.ValorIss;
  if (v.Aliquota == 0) v.Aliquota = Decimal(g, "Aliquota");
  v.Aliquota = NormatizarAliquota(v.Aliquota);
  // Same rule as for the base. The value must be in place before Totalizar compares it with the
  // calculated net.
  if (n.ValorLiquidoNfse == 0) {
    v.ValorLiquidoNfse = Decimal(g, "ValorLiquidoNfse");
    n.ValorLiquidoNfse = v.ValorLiquidoNfse;
  }
  v.DescontoCondicionado = Decimal(g, "DescontoCondicionado");
  v.DescontoIncondicionado = Decimal(g, "DescontoIncondicionado");
  if (v.IssRetido == TnfseSituacaoTributaria::stNenhum && Grupo(g, "IssRetido"))
    v.IssRetido = Codigo(g, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
  seZero(v.ValorTaxaTurismo, "ValorTTS");
}

void TNFSeR_ABRASFv2::LerPrestadorServico(XmlElement no) {
  XmlElement p = Grupo(no, "PrestadorServico");
  if (!p) p = Grupo(no, "Prestador");
  if (!p) return;
  // The identification goes first and may supply a name, but a nonempty RazaoSocial directly in
  // the provider group then replaces it.
  LerIdentificacaoPrestador(p);
  const std::string razao = semAmp(Texto(p, "RazaoSocial"));
  if (!razao.empty()) NFSe.Prestador.RazaoSocial = razao;
  NFSe.Prestador.NomeFantasia = Texto(p, "NomeFantasia");
  LerEnderecoPrestador(p, "Endereco");
  LerContato(p);
}

// From a declaration just the identification is taken, so the address and contact read from the
// NFS-e's provider group are not touched.
void TNFSeR_ABRASFv2::LerPrestador(XmlElement no) {
  if (XmlElement p = Grupo(no, "Prestador")) LerIdentificacaoPrestador(p);
}

namespace {
// The document number: "Cnpj", else CpfCnpj's "Cpf", else CpfCnpj's "Cnpj", as read.
// Each given once: two of them are two documents, and the note is refused naming it.
std::string documento(pd::XmlElement no) {
  if (!no) return {};
  const auto unico = [](pd::XmlElement e, std::string_view tag) {
    leitura::Unicos(e, {tag});
    return e.child(tag);
  };
  // A Cnpj directly under the group wins over CpfCnpj. The uniqueness check comes before the child
  // is taken, so a duplicate is noticed instead of the first one being quietly used.
  if (pd::XmlElement c = unico(no, "Cnpj")) return core::trimControl(c.text());
  pd::XmlElement cc = unico(no, "CpfCnpj");
  if (!cc) return {};
  if (pd::XmlElement c = unico(cc, "Cpf")) return core::trimControl(c.text());
  if (pd::XmlElement c = unico(cc, "Cnpj")) return core::trimControl(c.text());
  return {};
}
}  // namespace

void TNFSeR_ABRASFv2::LerIdentificacaoPrestador(XmlElement no) {
  XmlElement i = FilhoOuProprio(no, "IdentificacaoPrestador");
  NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = documento(i);
  NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(i, "InscricaoMunicipal");
  if (NFSe.Prestador.RazaoSocial.empty()) NFSe.Prestador.RazaoSocial = semAmp(Texto(i, "RazaoSocial"));
}

// The element name is a parameter because the address can stand in InfNfse as
// EnderecoPrestadorServico or inside the provider group as Endereco.
void TNFSeR_ABRASFv2::LerEnderecoPrestador(XmlElement no, const std::string& nome) {
  XmlElement e = Grupo(no, nome);
  if (!e) return;
  TEndereco& a = NFSe.Prestador.Endereco;
  LerEnderecoNacional(e, a);
  if (a.Endereco.empty()) a.Endereco = Texto(e, "Logradouro");
  a.CodigoPais = Inteiro(e, "CodigoPais");
  // Called once the state has been read, since NomearMunicipio supplies a state just where none
  // was written.
  NomearMunicipio(a);
}

// Assigns all seven fields, so a second address read into the same structure replaces the first
// instead of mixing with it.
void TNFSeR_ABRASFv2::LerEnderecoNacional(XmlElement e, TEndereco& a) {
  a.Endereco = Texto(e, "Endereco");
  a.Numero = Texto(e, "Numero");
  a.Complemento = Texto(e, "Complemento");
  a.Bairro = Texto(e, "Bairro");
  a.CodigoMunicipio = Texto(e, "CodigoMunicipio");
  a.UF = Texto(e, "Uf");
  a.CEP = Texto(e, "Cep");
}

void TNFSeR_ABRASFv2::LerEnderecoExterior(XmlElement no, TEndereco& a) {
  if (XmlElement x = Grupo(no, "EnderecoExterior")) {
    const std::string completo = Texto(x, "EnderecoCompletoExterior");
    if (!completo.empty()) a.Endereco = completo;
    a.CodigoPais = Inteiro(x, "CodigoPais");
    // A positive country code other than 1058 marks the address as foreign: 2496 sets the state to
    // "EX", while 0 or 1058 leaves it as it was.
    if (a.CodigoPais != 1058 && a.CodigoPais > 0) a.UF = "EX";
  }
}

// Completes an address from its municipality code. The name is replaced, but a written state is
// kept. Codes with no digits or more than 9 are skipped, which also keeps std::stoi within range.
void TNFSeR_ABRASFv2::NomearMunicipio(TEndereco& a) {
  const std::string d = digitsOf(a.CodigoMunicipio);
  if (!d.empty() && d.size() <= 9) {
    std::string uf, nome;
    ObterNomeMunicipio(std::stoi(d), uf, nome);
    a.xMunicipio = nome;
    if (a.UF.empty()) a.UF = uf;
  }
}

void TNFSeR_ABRASFv2::LerContato(XmlElement no) {
  XmlElement c = Grupo(no, "Contato");
  if (!c) return;
  NFSe.Prestador.Contato.Telefone = Texto(c, "Telefone");
  NFSe.Prestador.Contato.Email = Texto(c, "Email");
}

void TNFSeR_ABRASFv2::LerTomador(XmlElement no) {
  XmlElement t = Grupo(no, "TomadorServico");
  if (!t) t = Grupo(no, "Tomador");
  if (!t) return;
  // Assigned before the identification is read, because LerIdentificacaoTomador fills the name
  // just when it is still empty.
  NFSe.Tomador.RazaoSocial = semAmp(Texto(t, "RazaoSocial"));
  NFSe.Tomador.IdentificacaoTomador.Nif = Texto(t, "NifTomador");
  LerIdentificacaoTomador(t);
  // Repeats the reading on the outer group after LerIdentificacaoTomador did it on the inner one,
  // so an address placed directly under the taker prevails. The contact follows the same order.
  LerEnderecoTomador(t);
  LerContatoTomador(t);
}

void TNFSeR_ABRASFv2::LerIdentificacaoTomador(XmlElement no) {
  XmlElement i = Grupo(no, "IdentificacaoTomador");
  if (!i) return;
  TIdentificacao& id = NFSe.Tomador.IdentificacaoTomador;
  XmlElement cc = Grupo(i, "CpfCnpj");
  // Cleared first, so an identification without CpfCnpj does not keep a number from an earlier
  // taker group. The presence of Cpf, not its content, decides which of the two is read.
  id.CpfCnpj.clear();
  if (cc) id.CpfCnpj = Grupo(cc, "Cpf") ? Texto(cc, "Cpf") : Texto(cc, "Cnpj");
  id.InscricaoMunicipal = Texto(i, "InscricaoMunicipal");
  id.InscricaoEstadual = Texto(i, "InscricaoEstadual");
  if (NFSe.Tomador.RazaoSocial.empty()) NFSe.Tomador.RazaoSocial = Texto(i, "RazaoSocial");
  // An address or contact placed inside the identification is accepted too.
  LerEnderecoTomador(i);
  LerContatoTomador(i);
}

void TNFSeR_ABRASFv2::LerEnderecoTomador(XmlElement no) {
  TEndereco& a = NFSe.Tomador.Endereco;
  if (XmlElement e = Grupo(no, "Endereco")) {
    LerEnderecoNacional(e, a);
    if (a.Endereco.empty()) a.Endereco = Texto(e, "Logradouro");
    NomearMunicipio(a);
    a.CodigoPais = LerCodigoPaisTomador(e);
  }
  // EnderecoExterior is looked for beside Endereco, not within it. It is read last so that its
  // address, country and "EX" override the national ones.
  LerEnderecoExterior(no, a);
}

void TNFSeR_ABRASFv2::LerContatoTomador(XmlElement no) {
  XmlElement c = Grupo(no, "Contato");
  if (!c) return;
  NFSe.Tomador.Contato.Telefone = Texto(c, "Telefone");
  NFSe.Tomador.Contato.Email = Texto(c, "Email");
}

// Document numbers follow the taker's rule of Cpf before Cnpj. The name and municipality come from
// the group itself, so they are read even without an identification.
void TNFSeR_ABRASFv2::LerIntermediario(XmlElement no) {
  XmlElement i = Grupo(no, "Intermediario");
  if (!i) return;
  if (XmlElement id = Grupo(i, "IdentificacaoIntermediario")) {
    XmlElement cc = Grupo(id, "CpfCnpj");
    if (cc) NFSe.Intermediario.Identificacao.CpfCnpj = Grupo(cc, "Cpf") ? Texto(cc, "Cpf") : Texto(cc, "Cnpj");
    NFSe.Intermediario.Identificacao.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
  }
  NFSe.Intermediario.RazaoSocial = Texto(i, "RazaoSocial");
  NFSe.Intermediario.CodigoMunicipio = Texto(i, "CodigoMunicipio");
}

void TNFSeR_ABRASFv2::LerConstrucaoCivil(XmlElement no) {
  XmlElement c = Grupo(no, "ConstrucaoCivil");
  if (!c) return;
  NFSe.ConstrucaoCivil.CodigoObra = Texto(c, "CodigoObra");
  NFSe.ConstrucaoCivil.Art = Texto(c, "Art");
}

// Needs StatusRps to be settled already. Without a Confirmacao group the method returns before
// touching the status, leaving what LerRps decided.
void TNFSeR_ABRASFv2::LerNfseCancelamento(XmlElement no) {
  XmlElement c = Grupo(no, "NfseCancelamento");
  if (!c) return;
  XmlElement conf = Grupo(c, "Confirmacao");
  if (!conf) return;
  TConfirmacaoCancelamento& nc = NFSe.NfseCancelamento;
  nc.ID = conf.attribute("Id");
  if (XmlElement p = Grupo(conf, "Pedido")) {
    XmlElement inf = Grupo(p, "InfPedidoCancelamento");
    XmlElement idn = inf ? Grupo(inf, "IdentificacaoNfse") : XmlElement();
    if (idn) {
      TIdentificacaoNfse& i = nc.Pedido.IdentificacaoNfse;
      i.Numero = Texto(idn, "Numero");
      i.Cnpj = documento(idn);
      i.InscricaoMunicipal = Texto(idn, "InscricaoMunicipal");
      i.CodigoMunicipio = Texto(idn, "CodigoMunicipio");
    }
    if (inf) nc.Pedido.CodigoCancelamento = Texto(inf, "CodigoCancelamento");
  }
  // The status starts again from normal and becomes cancelled on evidence: a confirmation date, or
  // an RPS marked as cancelled. A Confirmacao with neither leaves the note normal.
  NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  if (XmlElement i = Grupo(conf, "InfConfirmacaoCancelamento")) {
    nc.Sucesso = core::lowerAscii(Texto(i, "Sucesso")) == "true";
    nc.DataHora = LerDataHora(i);
    // A day number above 0 is the test for a date that was really given.
    if (nc.DataHora.dayNumber() > 0) NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
  }
  // The confirmation's own date, when it has one; the date read above is not lost.
  const core::DateTime quando = LerDataHoraCancelamento(conf);
  if (quando.dayNumber() > 0) nc.DataHora = quando;
  if (nc.DataHora.dayNumber() > 0 || NFSe.StatusRps == TStatusRPS::srCancelado)
    NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
}

// The status changes just when the substitute's number is present; an empty group leaves the
// outcome of the cancellation step in force.
void TNFSeR_ABRASFv2::LerNfseSubstituicao(XmlElement no) {
  XmlElement s = Grupo(no, "NfseSubstituicao");
  XmlElement sub = s ? Grupo(s, "SubstituicaoNfse") : XmlElement();
  if (!sub) return;
  NFSe.NfseSubstituidora = Texto(sub, "NfseSubstituidora");
  if (!NFSe.NfseSubstituidora.empty()) NFSe.SituacaoNfse = TStatusNFSe::snSubstituido;
}

}  // namespace orvane::dfe::nfse
