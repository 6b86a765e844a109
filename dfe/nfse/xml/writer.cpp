/*
 * Builds the XML of an RPS from the document model, as the ground that layout-specific writers
 * stand on: GerarXml here only raises. Configuracao sets the formats, tag names, occurrence counts
 * and group switches that the element builders consult, so it has to run before them. Each builder
 * returns an element of the shared document_ that is not yet attached, and its caller places it
 * with Anexar. ConsolidarServicos works on the model instead, folding the service items into the
 * single service that some layouts carry. Xml comes last, turning the finished document into text.
 */
#include "dfe/nfse/xml/writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

TNFSeWClass::TNFSeWClass(IZAZiNFSeXProvider& provider, TNFSe& nfse) : NFSe(nfse), provider_(provider) {
  usarOpcoes(&Opcoes);
}

// Every setting gets a value here, so calling it again discards what was changed in between. A
// layout that needs other values must set them after this runs. The NrOcorr numbers are handed to
// campo as its occurrence argument, which lets a layout change how a field is required without
// rewriting the builder.
void TNFSeWClass::Configuracao() {
  const TZAZiNFSeXConfigParams& p = provider_.ConfigGeral().Params;
  FormatoEmissao = FormatoCompetencia = K::tcDatHor;
  FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
  // The four switches are not exclusive and the last one present wins. With both
  // "NaoFormatarItemServico" and "FormatarItemServicoNaoSeAplica" set, FormatarItemServico returns
  // the code untouched, so reordering these tests changes the output of such a city.
  if (p.TemParametro("NaoFormatarItemServico")) FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
  if (p.TemParametro("NaoFormatarItemServicoSemZeroEsquerda"))
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
  if (p.TemParametro("FormatarItemServicoSemZeroEsquerda"))
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
  if (p.TemParametro("FormatarItemServicoNaoSeAplica"))
    FormatoItemListaServico = TFormatoItemListaServico::filsNaoSeAplica;
  FormatoAliq = p.TemParametro("Aliquota2Casas") ? K::tcDe2 : K::tcDe4;
  DivAliq100 = p.TemParametro("Dividir100");
  NrMinExigISS = NrMaxExigISS = NrOcorrItemListaServico = 1;
  GerarIDRps = false;
  GerarNSRps = true;
  NrOcorrfinNFSe = 1;
  NrOcorrindFinal = 0;
  NrOcorrcIndOp = 1;
  NrOcorrtpOper = 0;
  NrOcorrindDest = 1;
  NrOcorrCST = 1;
  NrOcorrcCredPres = 0;
  NrOcorrCSTReg = 1;
  NrOcorrtpAmb = 1;
  NrOcorrnNFSe = 1;
  // These names are read by GerarIBSCBSNacional and GerargIBSCBS, for layouts that call the same
  // groups otherwise. GerarIBSCBS writes its own fixed name and does not follow TagIBSCBS.
  TagIBSCBS = "IBSCBS";
  TagCST = "CST";
  TagCSTReg = "CSTReg";
  // A true switch only permits its group. The builder still asks for data, so an empty recipient
  // stays out even with GerarDest on.
  GerarDest = GerarImovel = GerargReeRepRes = GerarTribRegular = GerargDif = true;
  IDNFSeVazio = IDDPSVazio = GerarIBSCBSNFSe = false;
  TamMinimo = 1;
}

bool TNFSeWClass::GerarXml() {
  throw EZAZiNFSeException(NomeClasse() + ".GerarXml, não implementado");
}

std::string TNFSeWClass::Xml() const {
  std::string x = document_.toString(false, Opcoes.IdentarXML);
  // A provider whose line break is a character reference ("&#xd;", "&#xD;&#xA;") gets it
  // as written into the descriptions' text: the serializer escaped its "&", so the
  // service read the reference's letters instead of the line break it stands for. (An
  // escaped tag such as "&lt;br&gt;" stays escaped once more: those services take the
  // escaped text itself.)
  const std::string& q = provider_.ConfigGeral().QuebradeLinha;
  // With "&#xD;&#xA;" as the line break, the serialized text holds "&amp;#xD;&amp;#xA;", and that
  // exact sequence is turned back. The rfind at position 0 is a prefix test, which an empty line
  // break or "&lt;br&gt;" fails. The replacement has to follow toString, since it is the
  // serializer that does the escaping.
  if (q.rfind("&#", 0) == 0) x = core::replaceAll(x, core::replaceAll(q, "&", "&amp;"), q);
  return x;
}

// Takes the digits of the whole Id, those of the series included: "Rps_15A1" gives "151.xml". The
// Id must be set beforehand, as an empty one leaves just ".xml".
std::string TNFSeWClass::ObterNomeArquivo() const { return digitsOf(NFSe.InfID.ID) + ".xml"; }

// The number is cut down to its digits while the series is appended as written, with no separator:
// number 15 and series "A" give "Rps_15A".
void TNFSeWClass::GerarIdRps() {
  NFSe.InfID.ID = "Rps_" + digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

// Writes the same field as GerarIdRps, so whichever of the two is called last decides the Id.
void TNFSeWClass::GerarIdDeclaracao() {
  NFSe.InfID.ID = "Dec_" + digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

ZERUdOveRuzize::XmlElement TNFSeWClass::CriarElemento(const std::string& nome) {
  // In the document's namespace, so that a signature over it reads the same after a parse.
  // A root in a prefixed namespace gives its prefix to the elements made like it.
  const XmlElement raiz = document_.root();
  // Before the document has a root, raiz is null; the test of raiz first keeps namespacePrefix
  // from being asked of nothing, and the name then takes PrefixoPadrao.
  const bool prefixada = raiz && !raiz.namespacePrefix().empty();
  // With PrefixoPadrao "ns2" and an unprefixed root, "valores" becomes "ns2:valores". Under a
  // prefixed root the bare name is passed, because adding the default there would give the element
  // two prefixes.
  return document_.createElement(PrefixoPadrao.empty() || prefixada ? nome : PrefixoPadrao + ":" + nome, raiz);
}

ZERUdOveRuzize::XmlElement TNFSeWClass::GerarCpfCnpj(const std::string& cpfCnpj) {
  XmlElement e = CriarElemento("CpfCnpj");
  const std::string d = digitsOf(cpfCnpj);
  // The count of digits alone chooses the tag: "12.345.678/0001-95" has 14 and goes out as Cnpj.
  // Eleven or fewer, an empty text included, go to Cpf, where the length limits of 11 to 11 are
  // handed to campo.
  if (d.size() > 11)
    campo(e, K::tcStr, "#34", "Cnpj", 14, 14, 1, d, "CNPJ(MF)");
  else
    campo(e, K::tcStr, "#34", "Cpf", 11, 11, 1, d, "CPF");
  return e;
}

std::string TNFSeWClass::TrocarQuebraLinha(const std::string& texto) const {
  const std::string& de = Opcoes.QuebraLinha;
  // An empty marker means there is nothing to look for, so the text keeps its own line breaks.
  // When the replacement is a character reference, Xml later undoes the escaping the serializer
  // gives it.
  if (de.empty()) return texto;
  return core::replaceAll(texto, de, provider_.ConfigGeral().QuebradeLinha);
}

// Brings a service code to the form the city expects, whatever punctuation it came with. "7.01"
// has the digits 701, padded to "0701", and comes out as "07.01", "0701", "7.01" or "701"
// according to formato.
std::string TNFSeWClass::FormatarItemServico(const std::string& codigo, TFormatoItemListaServico formato) {
  using F = TFormatoItemListaServico;
  if (formato == F::filsNaoSeAplica) return codigo;
  const std::string d = digitsOf(codigo);
  std::string pontuado, digitos;
  if (d.size() > 4) {
    // The digits read as a number, without a bound on their count: leading zeros go,
    // then zeros fill up to six.
    std::string v = d.substr(std::min(d.find_first_not_of('0'), d.size()));
    // "070101" loses its zero and is filled up again to "070101", giving "07.01.01". A code of
    // zeros alone leaves v empty and becomes "000000". Digits past the sixth are kept in the last
    // part: "12345678" gives "12.34.5678".
    digitos = v.size() < 6 ? std::string(6 - v.size(), '0') + v : v;
    pontuado = digitos.substr(0, 2) + "." + digitos.substr(2, 2) + "." + digitos.substr(4);
  } else {
    // This branch has at most four digits, so the subtraction cannot wrap around. An empty code
    // becomes "0000".
    digitos = std::string(4 - d.size(), '0') + d;
    pontuado = digitos.substr(0, 2) + "." + digitos.substr(2, 2);
  }
  // Both strings hold at least four characters by now, so index 0 exists. Only one leading zero is
  // dropped: "0012" becomes "012".
  switch (formato) {
    case F::filsSemFormatacao: return digitos;
    case F::filsComFormatacaoSemZeroEsquerda: return pontuado[0] == '0' ? pontuado.substr(1) : pontuado;
    case F::filsSemFormatacaoSemZeroEsquerda: return digitos[0] == '0' ? digitos.substr(1) : digitos;
    default: return pontuado;
  }
}

double TNFSeWClass::NormatizarAliquota(double aliquota, bool dividir100) {
  // A value below 1 is taken as a fraction, so 0.02 and 2 both mean two per cent and both end as
  // 2, or as 0.02 with dividir100. Exactly 1 counts as one per cent, and 0 stays 0.
  double a = aliquota < 1 ? aliquota * 100 : aliquota;
  if (dividir100) a /= 100;
  return a;
}

std::string TNFSeWClass::ObterNomeMunicipio(int codigoIbge, std::string& uf) const {
  // Cleared first so that a caller reusing the same string does not keep the state of an earlier
  // city when there is no table.
  uf.clear();
  if (!IniParams) return {};
  const std::string secao = std::to_string(codigoIbge);
  uf = IniParams->ReadString(secao, "UF", "");
  return IniParams->ReadString(secao, "Nome", "");
}

void TNFSeWClass::CarregarIniParamsTab(bool somenteUmaVez) {
  if (somenteUmaVez && tabelaCarregada_) return;
  // Text already in ParamsTabW takes precedence over the configured file. Passing false for
  // somenteUmaVez therefore parses the same text again; the file is read again only if ParamsTabW
  // was emptied.
  if (ParamsTabW.empty()) {
    ParamsTabW = LerTabelaDeServicos(provider_.ConfigGeral().IniTabServicos);
  }
  tabela_ = TIniFile::fromText(ParamsTabW);
  tabelaCarregada_ = true;
}

// The key is the digits of the code, so "07.01" looks up the section "0701". Without the external
// table it parses ParamsTabW as it stands at each call and does not load it, so the text must be
// there already; otherwise the description is empty.
std::string TNFSeWClass::ObterDescricaoServico(const std::string& codigo) {
  const std::string d = digitsOf(codigo);
  if (provider_.ConfigGeral().TabServicosExt) return ObterDescricaoServicoArquivo(d);
  tabela_ = TIniFile::fromText(ParamsTabW);
  return tabela_.ReadString(d, "Descricao", "");
}

namespace {

// A number as a JSON value: integral values without a fraction.
nlohmann::ordered_json numeroJson(double v) {
  // The bound keeps the cast well inside long long and within the whole numbers a double holds
  // exactly. 150.0 is written as 150 and 150.5 stays as it is; NaN and infinity fail the test and
  // are returned as doubles.
  if (std::floor(v) == v && std::fabs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

}  // namespace

// Handles three kinds of data differently: the description is rebuilt from all items, codes and
// rates come from the last item, and money totals are summed but only fill a zero. On a second
// call the description is rebuilt, while totals filled by the first call stay, even if the items
// have changed since.
void TNFSeWClass::ConsolidarServicos() {
  TDadosServico& s = NFSe.Servico;
  const std::size_t n = s.ItemServico.Count();
  // Without items the service was filled in directly, and its description, codes and totals must
  // survive. The return also guarantees that the index n - 1 further down exists.
  if (n == 0) return;
  struct Somas {
    double QtdeDiaria = 0, ValorTaxaTurismo = 0, ValorDeducoes = 0, ValorRecebido = 0, ValorTotal = 0,
           DescontoCondicionado = 0, DescontoIncondicionado = 0, BaseCalculo = 0, ValorPIS = 0, ValorCOFINS = 0,
           ValorINSS = 0, ValorIRRF = 0, ValorCSLL = 0, ValorISS = 0, ValorISSRetido = 0;
  } t;
  // Serves the tabulated text alone; the JSON library always writes its numbers with a point.
  const char sep = Opcoes.DecimalChar;
  std::string texto;
  nlohmann::ordered_json lista = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < n; ++i) {
    const TItemServicoCollectionItem& it = s.ItemServico[i];
    t.QtdeDiaria += it.QtdeDiaria;
    t.ValorTaxaTurismo += it.ValorTaxaTurismo;
    t.ValorDeducoes += it.ValorDeducoes;
    t.ValorRecebido += it.ValorRecebido;
    t.ValorTotal += it.ValorTotal;
    t.DescontoCondicionado += it.DescontoCondicionado;
    t.DescontoIncondicionado += it.DescontoIncondicionado;
    t.BaseCalculo += it.BaseCalculo;
    t.ValorPIS += it.ValorPIS;
    t.ValorCOFINS += it.ValorCOFINS;
    t.ValorINSS += it.ValorINSS;
    t.ValorIRRF += it.ValorIRRF;
    t.ValorCSLL += it.ValorCSLL;
    t.ValorISS += it.ValorISS;
    t.ValorISSRetido += it.ValorISSRetido;
    switch (FormatoDiscriminacao) {
      case TFormatoDiscriminacao::fdTabulado:
        // Each item is one "[[...]]" group of name and value pairs, set against the next with no
        // separator; the outer braces are added once after the loop.
        texto += "[[Descricao=" + it.Descricao + "][ItemServico=" + it.ItemListaServico +
                 "][Quantidade=" + core::formatDouble(it.Quantidade, sep) +
                 "][ValorUnitario=" + core::formatDouble(it.ValorUnitario, sep) +
                 "][ValorServico=" + core::formatDouble(it.ValorTotal, sep) +
                 "][ValorBaseCalculo=" + core::formatDouble(it.BaseCalculo, sep) +
                 "][Aliquota=" + core::formatDouble(it.Aliquota, sep) +
                 "][DescontoIncondicionado=" + core::formatDouble(it.DescontoIncondicionado, sep) + "]]";
        break;
      case TFormatoDiscriminacao::fdJson: {
        // Built with the JSON library: a quotation mark in a description stays text.
        nlohmann::ordered_json o;
        // An ordered_json keeps its keys in the order they are assigned, so the order of these
        // lines is the order in the text sent.
        o["Descricao"] = it.Descricao;
        o["ItemServico"] = it.ItemListaServico;
        o["Quantidade"] = numeroJson(it.Quantidade);
        o["ValorUnitario"] = numeroJson(it.ValorUnitario);
        o["ValorServico"] = numeroJson(it.ValorTotal);
        o["ValorBaseCalculo"] = numeroJson(it.BaseCalculo);
        o["Aliquota"] = numeroJson(it.Aliquota);
        lista.push_back(std::move(o));
        break;
      }
      // The break goes before each description, the first included, so the joined text begins with
      // one.
      default: texto += provider_.ConfigGeral().QuebradeLinha + it.Descricao; break;
    }
  }
  switch (FormatoDiscriminacao) {
    case TFormatoDiscriminacao::fdTabulado: s.Discriminacao = "{" + texto + "}"; break;
    // By default dump raises on text that is not valid UTF-8, so the descriptions must already be
    // in that encoding.
    case TFormatoDiscriminacao::fdJson: s.Discriminacao = lista.dump(); break;
    default: s.Discriminacao = texto; break;
  }
  // The service has one place for each of these fields, so the last item's values replace whatever
  // was there, even with empty ones. Codes that differ in earlier items do not reach the service's
  // own fields.
  const TItemServicoCollectionItem& u = s.ItemServico[n - 1];
  // The item holds a number and the service a text, so an unset code of 0 becomes "0" and not an
  // empty string.
  s.CodigoMunicipio = std::to_string(u.CodigoMunicipio);
  s.CodigoPais = u.CodigoPais;
  s.ItemListaServico = u.ItemListaServico;
  s.xItemListaServico = u.xItemListaServico;
  s.CodigoTributacaoMunicipio = u.CodigoTributacaoMunicipio;
  s.CodigoNBS = u.CodigoNBS;
  s.CodigoInterContr = u.CodigoInterContr;
  s.CodigoCnae = u.CodigoCnae;
  s.ResponsavelRetencao = u.ResponsavelRetencao;
  s.ExigibilidadeISS = u.ExigibilidadeISS;
  s.MunicipioIncidencia = u.MunicipioIncidencia;
  s.xMunicipioIncidencia = u.xMunicipioIncidencia;
  s.NumeroProcesso = u.NumeroProcesso;
  s.InfAdicional = u.InfAdicional;
  s.CodigoServicoNacional = u.CodigoServicoNacional;
  s.CodigoTributacaoNacional = u.CodigoTributacaoNacional;
  NFSe.infNFSe.xNBS = u.xNBS;
  TValores& v = s.Valores;
  // Rates are copied and not averaged or worked out from the totals. With items at 2 and 5 per
  // cent, in that order, the service shows 5.
  v.Aliquota = u.Aliquota;
  v.AliquotaDeducoes = u.AliqDeducoes;
  v.AliquotaPis = u.AliqRetPIS;
  v.AliquotaCofins = u.AliqRetCOFINS;
  v.AliquotaInss = u.AliqRetINSS;
  v.AliquotaIr = u.AliqRetIRRF;
  v.AliquotaCsll = u.AliqRetCSLL;
  v.RetidoCsll = u.RetidoCSLL;
  v.RetidoPis = u.RetidoPIS;
  v.RetidoCofins = u.RetidoCOFINS;
  v.RetidoInss = u.RetidoINSS;
  v.RetidoIr = u.RetidoIRRF;
  v.RetidoCpp = u.RetidoCPP;
  // A total already set stays; a zero one takes the sum of the items.
  auto soma = [](double& total, double valor) {
    // With items of 30 and 30, a total of 0 becomes 60 while a total of 50 stays 50. Zero is the
    // only sign of an unset total, so one meant to be zero is filled as well.
    if (total == 0) total = valor;
  };
  soma(v.QtdeDiaria, t.QtdeDiaria);
  soma(v.ValorTaxaTurismo, t.ValorTaxaTurismo);
  soma(v.ValorDeducoes, t.ValorDeducoes);
  soma(v.ValorRecebido, t.ValorRecebido);
  soma(v.ValorServicos, t.ValorTotal);
  soma(v.DescontoCondicionado, t.DescontoCondicionado);
  soma(v.DescontoIncondicionado, t.DescontoIncondicionado);
  soma(v.BaseCalculo, t.BaseCalculo);
  soma(v.ValorPis, t.ValorPIS);
  soma(v.ValorCofins, t.ValorCOFINS);
  soma(v.ValorInss, t.ValorINSS);
  soma(v.ValorIr, t.ValorIRRF);
  soma(v.ValorCsll, t.ValorCSLL);
  soma(v.ValorIss, t.ValorISS);
  soma(v.ValorIssRetido, t.ValorISSRetido);
}

bool TNFSeWClass::TemIBSCBSNacional(const TIBSCBSDPS& i) {
  // One of these is enough. Other data of the group, such as cIndOp or the referenced notes, does
  // not count by itself.
  return !i.dest.xNome.empty() || !i.imovel.cCIB.empty() || !i.imovel.ender.CEP.empty() ||
         !i.imovel.ender.endExt.cEndPost.empty() || i.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum;
}

// Fields and groups are added in the order of the statements, and a schema sequence depends on
// that order, so moving a line moves an element.
ZERUdOveRuzize::XmlElement TNFSeWClass::GerarIBSCBSNacional(const TIBSCBSDPS& r) {
  XmlElement e = CriarElemento(TagIBSCBS);
  campo(e, K::tcStr, "#1", "finNFSe", 1, 1, NrOcorrfinNFSe, finNFSeToStr(r.finNFSe));
  campo(e, K::tcStr, "#1", "indFinal", 1, 1, NrOcorrindFinal, indFinalToStr(r.indFinal));
  campo(e, K::tcStr, "#1", "cIndOp", 6, 6, NrOcorrcIndOp, r.cIndOp);
  campo(e, K::tcStr, "#1", "tpOper", 1, 1, NrOcorrtpOper, tpOperGovNFSeToStr(r.tpOper));
  if (r.gRefNFSe.Count() > 0) {
    // The group is created without the default prefix.
    XmlElement g = document_.createElement("gRefNFSe", document_.root());
    for (std::size_t i = 0; i < r.gRefNFSe.Count(); ++i)
      campo(g, K::tcStr, "#1", "refNFSe", 50, 50, 1, r.gRefNFSe[i].refNFSe, "Chave da NFS-e referenciada");
    // The count is checked after the loop, so 100 references are all built and the excess is
    // reported besides.
    if (r.gRefNFSe.Count() > 99)
      alerta("BB02", "gRefNFSe", "Chave da NFS-e referenciada",
             "Número de ocorrências maior que o máximo permitido - Máximo 99");
    Anexar(e, g);
  }
  campo(e, K::tcStr, "#1", "tpEnteGov", 1, 1, 0, TipoEnteGovToStr(r.tpEnteGov));
  campo(e, K::tcStr, "#1", "indDest", 1, 1, NrOcorrindDest, indDestToStr(r.indDest));
  if (!r.dest.xNome.empty() && GerarDest) Anexar(e, GerarDestinatarioIBSCBS(r.dest));
  // Either cCIB or the street opens this part, so a CEP with neither of them writes no property.
  if ((!r.imovel.cCIB.empty() || !r.imovel.ender.xLgr.empty()) && GerarImovel) {
    const TDadosimovel& im = r.imovel;
    // A street alone passes the test above but fails this one, which keeps out a property group
    // without an identifying code.
    if (!im.cCIB.empty() || !im.ender.CEP.empty() || !im.ender.endExt.cEndPost.empty()) {
      XmlElement i = CriarElemento("imovel");
      campo(i, K::tcStr, "#1", "inscImobFisc", 1, 30, 0, im.inscImobFisc);
      // The registration code and the address are alternatives: when cCIB is given, the address is
      // left out even if it is filled.
      if (!im.cCIB.empty()) {
        campo(i, K::tcStr, "#1", "cCIB", 1, 8, 1, im.cCIB);
      } else if (!im.ender.CEP.empty() || !im.ender.endExt.cEndPost.empty()) {
        XmlElement end = CriarElemento("end");
        // The CEP decides for a national address; the foreign parts are written only without one.
        // The street, number and district that follow are common to both.
        if (!im.ender.CEP.empty()) {
          campo(end, K::tcStr, "#1", "CEP", 8, 8, 1, im.ender.CEP);
        } else {
          XmlElement ext = CriarElemento("endExt");
          campo(ext, K::tcStr, "#1", "cEndPost", 1, 11, 1, im.ender.endExt.cEndPost);
          campo(ext, K::tcStr, "#1", "xCidade", 1, 60, 1, im.ender.endExt.xCidade);
          campo(ext, K::tcStr, "#1", "xEstProvReg", 1, 60, 1, im.ender.endExt.xEstProvReg);
          Anexar(end, ext);
        }
        campo(end, K::tcStr, "#1", "xLgr", 1, 255, 1, im.ender.xLgr);
        campo(end, K::tcStr, "#1", "nro", 1, 60, 1, im.ender.nro);
        campo(end, K::tcStr, "#1", "xCpl", 1, 156, 0, im.ender.xCpl);
        campo(end, K::tcStr, "#1", "xBairro", 1, 60, 1, im.ender.xBairro);
        Anexar(i, end);
      }
      Anexar(e, i);
    }
  }
  Anexar(e, GerarValoresIBSCBS(r.valores));
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeWClass::GerarDestinatarioIBSCBS(const TDadosdaPessoa& d) {
  XmlElement e = CriarElemento("dest");
  // Exactly one identification is written, in this order: CNPJ or CPF, then the foreign NIF, then
  // the code for having no NIF.
  if (!d.CNPJCPF.empty()) cnpjCpf(e, "#1", "#1", d.CNPJCPF, 1, true);
  else if (!d.NIF.empty()) campo(e, K::tcStr, "#1", "NIF", 1, 40, 1, d.NIF);
  else campo(e, K::tcStr, "#1", "cNaoNIF", 1, 1, 1, NaoNIFToStr(d.cNaoNIF));
  campo(e, K::tcStr, "#1", "xNome", 1, 300, 1, d.xNome);
  // The municipality or the country decides whether there is an address at all; with both at 0, a
  // filled street is not written.
  if (d.ender.endNac.cMun != 0 || d.ender.endExt.cPais != 0) {
    XmlElement end = CriarElemento("end");
    // A municipality takes precedence over a country when both are set.
    if (d.ender.endNac.cMun != 0) {
      XmlElement nac = CriarElemento("endNac");
      campo(nac, K::tcInt, "#1", "cMun", 7, 7, 1, static_cast<std::int64_t>(d.ender.endNac.cMun));
      if (!d.ender.endNac.CEP.empty()) campo(nac, K::tcStr, "#1", "CEP", 8, 8, 1, d.ender.endNac.CEP);
      Anexar(end, nac);
    } else {
      XmlElement ext = CriarElemento("endExt");
      // The model holds a numeric country code and the layout takes the two-letter ISO one.
      campo(ext, K::tcStr, "#1", "cPais", 2, 2, 1, CodPaisToSiglaISO2(d.ender.endExt.cPais));
      campo(ext, K::tcStr, "#1", "cEndPost", 1, 11, 1, d.ender.endExt.cEndPost);
      campo(ext, K::tcStr, "#1", "xCidade", 1, 60, 1, d.ender.endExt.xCidade);
      campo(ext, K::tcStr, "#1", "xEstProvReg", 1, 60, 1, d.ender.endExt.xEstProvReg);
      Anexar(end, ext);
    }
    campo(end, K::tcStr, "#1", "xLgr", 1, 255, 1, d.ender.xLgr);
    campo(end, K::tcStr, "#1", "nro", 1, 60, 1, d.ender.nro);
    campo(end, K::tcStr, "#1", "xCpl", 1, 156, 0, d.ender.xCpl);
    campo(end, K::tcStr, "#1", "xBairro", 1, 60, 1, d.ender.xBairro);
    Anexar(e, end);
  }
  campo(e, K::tcStr, "#1", "fone", 6, 20, 0, d.fone);
  campo(e, K::tcStr, "#1", "email", 1, 80, 0, d.email);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeWClass::GerarValoresIBSCBS(const Tvalorestrib& v) {
  XmlElement e = CriarElemento("valores");
  // The documents are built only when the group will be written, so with the switch off their
  // count is not checked either. The trib group below has no such condition.
  if (v.gReeRepRes.documentos.Count() > 0 && GerargReeRepRes) {
    XmlElement g = CriarElemento("gReeRepRes");
    for (XmlElement d : GerarDocumentos(v.gReeRepRes.documentos)) Anexar(g, d);
    Anexar(e, g);
  }
  XmlElement t = CriarElemento("trib");
  Anexar(t, GerargIBSCBS(v.trib.gIBSCBS));
  Anexar(e, t);
  return e;
}

std::vector<ZERUdOveRuzize::XmlElement> TNFSeWClass::GerarDocumentos(const TdocumentosCollection& docs) {
  std::vector<XmlElement> r;
  for (std::size_t n = 0; n < docs.Count(); ++n) {
    const TdocumentosCollectionItem& x = docs[n];
    XmlElement e = CriarElemento("documentos");
    // A document goes out as one kind at most, the first filled one of the three. With none
    // filled, the element still carries the dates, type and value below.
    if (!x.dFeNacional.ChaveDFe.empty()) {
      XmlElement g = CriarElemento("dFeNacional");
      campo(g, K::tcStr, "#1", "tipoChaveDFe", 1, 1, 1, tipoChaveDFeToStr(x.dFeNacional.tipoChaveDFe));
      campo(g, K::tcStr, "#1", "xTipoChaveDFe", 1, 255, 0, x.dFeNacional.xtipoChaveDFe);
      campo(g, K::tcStr, "#1", "chaveDFe", 1, 50, 1, x.dFeNacional.ChaveDFe);
      Anexar(e, g);
    } else if (x.docFiscalOutro.cMunDocFiscal > 0) {
      XmlElement g = CriarElemento("docFiscalOutro");
      campo(g, K::tcInt, "#1", "cMunDocFiscal", 7, 7, 1, static_cast<std::int64_t>(x.docFiscalOutro.cMunDocFiscal));
      campo(g, K::tcStr, "#1", "nDocFiscal", 1, 255, 1, x.docFiscalOutro.nDocFiscal);
      campo(g, K::tcStr, "#1", "xDocFiscal", 1, 255, 1, x.docFiscalOutro.xDocFiscal);
      Anexar(e, g);
    } else if (!x.docOutro.nDoc.empty()) {
      XmlElement g = CriarElemento("docOutro");
      campo(g, K::tcStr, "#1", "nDoc", 1, 255, 1, x.docOutro.nDoc);
      campo(g, K::tcStr, "#1", "xDoc", 1, 255, 1, x.docOutro.xDoc);
      Anexar(e, g);
    }
    // The supplier is independent of the kind of document chosen above, and its name is what
    // brings it in: a CNPJ without a name is left out.
    if (!x.fornec.xNome.empty()) {
      XmlElement f = CriarElemento("fornec");
      if (!x.fornec.CNPJCPF.empty()) cnpjCpf(f, "#1", "#1", x.fornec.CNPJCPF, 1, true);
      else if (!x.fornec.NIF.empty()) campo(f, K::tcStr, "#1", "NIF", 1, 40, 1, x.fornec.NIF);
      else campo(f, K::tcStr, "#1", "cNaoNIF", 1, 1, 1, NaoNIFToStr(x.fornec.cNaoNIF));
      campo(f, K::tcStr, "#1", "xNome", 1, 150, 1, x.fornec.xNome);
      Anexar(e, f);
    }
    campo(e, K::tcDat, "#1", "dtEmiDoc", 10, 10, 1, x.dtEmiDoc);
    campo(e, K::tcDat, "#1", "dtCompDoc", 10, 10, 1, x.dtCompDoc);
    campo(e, K::tcStr, "#1", "tpReeRepRes", 2, 2, 1, tpReeRepResToStr(x.tpReeRepRes));
    campo(e, K::tcStr, "#1", "xTpReeRepRes", 0, 150, 0, x.xTpReeRepRes);
    campo(e, K::tcDe2, "#1", "vlrReeRepRes", 1, 15, 1, x.vlrReeRepRes);
    r.push_back(e);
  }
  // All elements are already in r here, so the list is not cut at 1000; the excess is only
  // reported.
  if (docs.Count() > 1000)
    alerta("#1", "documentos", "", "Número de ocorrências maior que o máximo permitido - Máximo 1000");
  return r;
}

ZERUdOveRuzize::XmlElement TNFSeWClass::GerargIBSCBS(const TgIBSCBS& g) {
  XmlElement e = CriarElemento("gIBSCBS");
  campo(e, K::tcStr, "#1", TagCST, 3, 3, NrOcorrCST, CSTIBSCBSToStr(g.CST));
  campo(e, K::tcStr, "#1", "cClassTrib", 6, 6, 1, g.cClassTrib);
  campo(e, K::tcStr, "#1", "cCredPres", 2, 2, NrOcorrcCredPres, CredPresToStr(g.cCredPres));
  // The regular-taxation group needs its CST, its class code and the switch together; half a pair
  // writes nothing.
  if (g.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum && !g.gTribRegular.cClassTribReg.empty() && GerarTribRegular) {
    XmlElement t = CriarElemento("gTribRegular");
    campo(t, K::tcStr, "#1", TagCSTReg, 3, 3, NrOcorrCSTReg, CSTIBSCBSToStr(g.gTribRegular.CSTReg));
    campo(t, K::tcStr, "#1", "cClassTribReg", 6, 6, 1, g.gTribRegular.cClassTribReg);
    Anexar(e, t);
  }
  // One percentage above zero brings in all three fields. With pDifUF at 10 and the others at 0,
  // the zeros are handed over too.
  if ((g.gDif.pDifUF > 0 || g.gDif.pDifMun > 0 || g.gDif.pDifCBS > 0) && GerargDif) {
    XmlElement d = CriarElemento("gDif");
    campo(d, K::tcDe2, "#1", "pDifUF", 1, 15, 1, g.gDif.pDifUF);
    campo(d, K::tcDe2, "#1", "pDifMun", 1, 15, 1, g.gDif.pDifMun);
    campo(d, K::tcDe2, "#1", "pDifCBS", 1, 15, 1, g.gDif.pDifCBS);
    Anexar(e, d);
  }
  return e;
}

// Writes the note's computed side of the tax, unlike GerarIBSCBSNacional, which writes what the
// issuer declares. The groups have no conditions, so they are created even when their figures are
// zero.
ZERUdOveRuzize::XmlElement TNFSeWClass::GerarIBSCBS(const TIBSCBSNfse& f) {
  XmlElement e = CriarElemento("IBSCBS");
  campo(e, K::tcInt, "#1", "cLocalidadeIncid", 7, 7, 1, static_cast<std::int64_t>(f.cLocalidadeIncid));
  campo(e, K::tcStr, "#1", "xLocalidadeIncid", 1, 15, 1, f.xLocalidadeIncid);
  campo(e, K::tcDe2, "#1", "pRedutor", 1, 15, 0, f.pRedutor);
  XmlElement v = CriarElemento("valores");
  campo(v, K::tcDe2, "#1", "vBC", 1, 15, 1, f.valores.vBC);
  // Makes a group of rates and appends it to v at once, so the order of the three calls below is
  // the order of uf, mun and fed in the text.
  auto taxas = [&](const char* grupo, std::initializer_list<std::pair<const char*, double>> itens) {
    XmlElement g = CriarElemento(grupo);
    for (const auto& [nome, valor] : itens) campo(g, K::tcDe2, "#1", nome, 1, 7, 1, valor);
    Anexar(v, g);
  };
  taxas("uf", {{"pIBSUF", f.valores.uf.pIBSUF}, {"pRedAliqUF", f.valores.uf.pRedAliqUF},
               {"pAliqEfetUF", f.valores.uf.pAliqEfetUF}});
  taxas("mun", {{"pIBSMun", f.valores.mun.pIBSMun}, {"pRedAliqMun", f.valores.mun.pRedAliqMun},
                {"pAliqEfetMun", f.valores.mun.pAliqEfetMun}});
  taxas("fed", {{"pCBS", f.valores.fed.pCBS}, {"pRedAliqCBS", f.valores.fed.pRedAliqCBS},
                {"pAliqEfetCBS", f.valores.fed.pAliqEfetCBS}});
  Anexar(e, v);
  const TtotCIBS& t = f.totCIBS;
  XmlElement tot = CriarElemento("totCIBS");
  campo(tot, K::tcDe2, "#1", "vTotNF", 1, 15, 1, t.vTotNF);
  // The totals nest three deep and are closed from the inside out: the state and municipal parts
  // go into gIBS, then gIBS and gCBS into totCIBS after vTotNF.
  XmlElement ibs = CriarElemento("gIBS");
  campo(ibs, K::tcDe2, "#1", "vIBSTot", 1, 15, 1, t.gIBS.vIBSTot);
  XmlElement uf = CriarElemento("gIBSUFTot");
  campo(uf, K::tcDe2, "#1", "vIBSUF", 1, 15, 1, t.gIBS.gIBSUFTot.vIBSUF);
  Anexar(ibs, uf);
  XmlElement mun = CriarElemento("gIBSMunTot");
  campo(mun, K::tcDe2, "#1", "vIBSMun", 1, 15, 1, t.gIBS.gIBSMunTot.vIBSMun);
  Anexar(ibs, mun);
  Anexar(tot, ibs);
  XmlElement cbs = CriarElemento("gCBS");
  campo(cbs, K::tcDe2, "#1", "vCBS", 1, 15, 1, t.gCBS.vCBS);
  Anexar(tot, cbs);
  Anexar(e, tot);
  return e;
}

}  // namespace orvane::dfe::nfse
