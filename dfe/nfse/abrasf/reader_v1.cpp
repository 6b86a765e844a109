/*
 * Turns one XML document, an NFS-e or an RPS of the ABRASF version 1 layout, into the fields of
 * the NFSe object. LerXml clears that object, decides the document type and hands the root to the
 * NFS-e or the RPS path; both then call the same group readers for service, customer, intermediary
 * and construction work. A group reader receives the parent element, looks for its own group and
 * returns without touching NFSe when the group is absent. Order matters at two points: the
 * line-break marker is loaded before any text is read, and cancellation is read before
 * substitution because both write SituacaoNfse.
 */
#include "dfe/nfse/abrasf/reader_v1.h"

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

namespace {
// Replaces an "&amp;" still present in the text, so "A &amp; B" becomes "A & B". Other entities
// stay as they are.
std::string semEComercial(std::string s) { return core::replaceAll(std::move(s), "&amp;", "&"); }
}  // namespace

// Trims a CPF or CNPJ and brings it to its stored length. More than 14 characters raises an
// exception that names the group; 12 or 13 characters are filled with zeros on the left up to 14;
// 11 or fewer, including an empty value, are returned as trimmed.
std::string TNFSeR_ABRASFv1::Documento(std::string v, std::string_view nome) {
  v = core::trimControl(v);
  if (v.size() > 14)
    throw EZAZiDFeException("Conteúdo inválido em " + std::string(nome) + ": \"" + leitura::ValorMostrado(v) +
                            "\" tem mais de 14 caracteres");
  // The length check above must come first: 14 - v.size() is unsigned and would wrap to a huge
  // count for a longer text. A 13-character value gets one zero, a 12-character value two.
  if (v.size() > 11) v = std::string(14 - v.size(), '0') + v;
  return v;
}

// Writes the configured line-break marker as CR LF. An empty marker means there is nothing to
// replace, and the text is returned unchanged.
std::string TNFSeR_ABRASFv1::ComQuebras(const std::string& texto) const {
  return quebraLinha_.empty() ? texto : core::replaceAll(texto, quebraLinha_, "\r\n");
}

// Only the absence of the section ends the items; a section that exists but has no keys does not.
bool TNFSeR_ABRASFv1::FimDosItensIni(const TIniFile& ini, const std::string& secao) const { return !ini.HasSection(secao); }

bool TNFSeR_ABRASFv1::LerXml() {
  // Kept in a member because ComQuebras needs it while the groups are being read, so it is set
  // before either path starts.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  CarregarIniParamsTab(true);
  platform::dfe::XmlDocument d = CarregarDocumento();
  tpXML = DefinirTipoXml(Arquivo);
  // The object and the alerts are emptied first, so a reader used twice carries nothing over from
  // the previous document. The document type is written to NFSe only after this.
  NFSe.Clear();
  Alertas.clear();
  NFSe.tpXML = tpXML;
  // Any type other than txmlNFSe goes down the RPS path.
  const bool r = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  // Runs last because it works on the description that LerServico stores in either path.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// Tries the three element names in order and returns the first date with a day number above zero.
// When none gives one, the result is the default date, which the callers treat as "no date".
core::DateTime TNFSeR_ABRASFv1::LerDataHoraCancelamento(XmlElement no) {
  for (const char* n : {"DataHoraCancelamento", "DataHora", "Datahora"}) {
    core::DateTime d = DataHora(no, n);
    if (d.dayNumber() > 0) return d;
  }
  return {};
}
core::DateTime TNFSeR_ABRASFv1::LerDataHora(XmlElement no) { return DataHora(no, "DataHora"); }
core::DateTime TNFSeR_ABRASFv1::LerDataEmissao(XmlElement no) { return DataHora(no, "DataEmissao"); }
core::DateTime TNFSeR_ABRASFv1::LerDataEmissaoRps(XmlElement no) { return DataHora(no, "DataEmissaoRps"); }
core::DateTime TNFSeR_ABRASFv1::LerCompetencia(XmlElement no) { return DataHora(no, "Competencia"); }

// Accepts the Nfse inside a tcCompNfse group, directly under the root, or deeper in an answer;
// failing these, the root itself is read as the Nfse. The result is true even when no known group
// was found, so it does not show that a number was read.
bool TNFSeR_ABRASFv1::LerXmlNfse(XmlElement raiz) {
  XmlElement c = Grupo(raiz, "tcCompNfse");
  // The container is the element whose children include the Nfse and, beside it, its cancellation
  // and substitution groups.
  XmlElement container = c ? c : raiz;
  XmlElement nfse = Grupo(container, "Nfse");
  if (!nfse) {
    // Cut out of an answer: the first Nfse below, beside its cancellation.
    XmlElement achado = raiz.find("Nfse");
    // A match that is the root itself is not taken, since its parent would lie above the element
    // this method was given.
    if (achado && achado.native() != raiz.native()) {
      nfse = achado;
      // Moving the container along with the Nfse makes the cancellation and substitution come from
      // the siblings of the note that was found.
      container = achado.parent();
    }
  }
  LerInfNfse(nfse ? nfse : raiz);
  LerNfseCancelamento(container);
  LerNfseSubstituicao(container);
  LerCampoLink();
  return true;
}

void TNFSeR_ABRASFv1::LerCabecalho(XmlElement g) {
  // An absent or empty code becomes noNenhum here and is not passed to the conversion.
  const std::string natureza = Texto(g, "NaturezaOperacao");
  NFSe.NaturezaOperacao = natureza.empty() ? TnfseNaturezaOperacao::noNenhum : StrToNaturezaOperacao(natureza);
  NFSe.RegimeEspecialTributacao = Codigo(g, "RegimeEspecialTributacao", &IZAZiNFSeXProvider::StrToRegimeEspecialTributacao);
  NFSe.OptanteSimplesNacional = Codigo(g, "OptanteSimplesNacional", &IZAZiNFSeXProvider::StrToSimNao);
  NFSe.IncentivadorCultural = Codigo(g, "IncentivadorCultural", &IZAZiNFSeXProvider::StrToSimNao);
}

// Reads the note from InfNfse or, without it, IdentificacaoNfse. When that leaves the provider's
// document empty, the groups are looked for directly under the element received.
void TNFSeR_ABRASFv1::LerInfNfse(XmlElement no) {
  XmlElement g = Grupo(no, "InfNfse");
  if (!g) g = Grupo(no, "IdentificacaoNfse");
  if (g) {
    const std::string& id = provider_.ConfigGeral().Identificador;
    // The name of the id attribute comes from the provider's settings; with an empty name no id is
    // read.
    if (!id.empty()) NFSe.infNFSe.ID = g.attribute(id);
    NFSe.Numero = Texto(g, "Numero");
    std::string link = Texto(g, "LinkVisualizacaoNfse");
    // LinkPdf is used only when LinkVisualizacaoNfse is empty.
    if (link.empty()) link = Texto(g, "LinkPdf");
    NFSe.Link = semEComercial(link);
    NFSe.CodigoVerificacao = Texto(g, "CodigoVerificacao");
    NFSe.DataEmissao = LerDataEmissao(g);
    NFSe.NfseSubstituida = Texto(g, "NfseSubstituida");
    if (XmlElement r = Grupo(g, "IdentificacaoRps")) {
      NFSe.IdentificacaoRps.Numero = Texto(r, "Numero");
      NFSe.IdentificacaoRps.Serie = Texto(r, "Serie");
      NFSe.IdentificacaoRps.Tipo = Codigo(r, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
    }
    NFSe.DataEmissaoRps = LerDataEmissaoRps(g);
    LerCabecalho(g);
    NFSe.Competencia = LerCompetencia(g);
    NFSe.OutrasInformacoes = ComQuebras(Texto(g, "OutrasInformacoes"));
    LerServico(g);
    NFSe.ValorCredito = Decimal(g, "ValorCredito");
    LerPrestadorServico(g);
    LerTomador(g);
    LerIntermediarioServico(g);
    LerOrgaoGerador(g);
    LerConstrucaoCivil(g);
  }
  // Documents whose groups sit directly under Nfse.
  if (NFSe.Prestador.IdentificacaoPrestador.CpfCnpj.empty()) {
    NFSe.DataEmissaoRps = LerDataEmissaoRps(no);
    LerCabecalho(no);
    NFSe.Competencia = LerCompetencia(no);
    NFSe.NfseSubstituida = Texto(no, "NfseSubstituida");
    NFSe.OutrasInformacoes = ComQuebras(Texto(no, "OutrasInformacoes"));
    LerServico(no);
    NFSe.ValorCredito = Decimal(no, "ValorCredito");
    LerPrestadorServico(no);
    LerTomador(no);
    LerIntermediarioServico(no);
    LerOrgaoGerador(no);
    LerConstrucaoCivil(no);
  }
}

void TNFSeR_ABRASFv1::LerServico(XmlElement no) {
  XmlElement g = Grupo(no, "Servico");
  if (!g) return;
  TDadosServico& s = NFSe.Servico;
  // The amounts are a Valores group inside Servico, so the service element is passed and not the
  // outer one.
  LerValores(g);
  // The item is normalised before the lookup, so the description is searched with the same form of
  // the code that is stored.
  s.ItemListaServico = NormatizarItemListaServico(Texto(g, "ItemListaServico"));
  s.xItemListaServico = ObterDescricaoServico(s.ItemListaServico);
  s.CodigoCnae = Texto(g, "CodigoCnae");
  s.CodigoTributacaoMunicipio = Texto(g, "CodigoTributacaoMunicipio");
  const std::string disc = Texto(g, "Discriminacao");
  s.Discriminacao = ComQuebras(disc);
  s.CodigoMunicipio = Texto(g, "CodigoMunicipio");
  if (s.CodigoMunicipio.empty()) s.CodigoMunicipio = Texto(g, "MunicipioPrestacaoServico");
  const std::string d = digitsOf(s.CodigoMunicipio);
  // The code becomes a number only when it consists of digits alone and has at most nine, which
  // always fits an int and keeps std::stoi from throwing. "3550308" gives 3550308; "35-50308" or
  // an empty code gives 0.
  s.MunicipioIncidencia = d == s.CodigoMunicipio && !d.empty() && d.size() <= 9 ? std::stoi(d) : 0;
  s.MunicipioPrestacaoServico.clear();
  s.xMunicipioIncidencia.clear();
  // With code 0 both municipality names stay empty; otherwise both receive the same "name/UF"
  // text.
  if (s.MunicipioIncidencia > 0) {
    std::string uf, nome;
    ObterNomeMunicipio(s.MunicipioIncidencia, uf, nome);
    s.MunicipioPrestacaoServico = s.xMunicipioIncidencia = nome + "/" + uf;
  }
  const std::string info = Texto(g, "InformacoesComplementares");
  NFSe.InformacoesComplementares = ComQuebras(info);
  for (XmlElement i : Repetidos(g, "ItensServico", kMaxItensServico)) {
    TItemServicoCollectionItem& it = s.ItemServico.New();
    it.Descricao = Texto(i, "Descricao");
    it.Quantidade = Decimal(i, "Quantidade");
    it.ValorUnitario = Decimal(i, "ValorUnitario");
  }
}

// Reads the amounts and derives four more: federal withholdings, withheld ISS, net value and note
// total. Without a Valores group none of this runs, and TipoRecolhimento is not set either.
void TNFSeR_ABRASFv1::LerValores(XmlElement no) {
  XmlElement g = Grupo(no, "Valores");
  if (!g) return;
  TValores& v = NFSe.Servico.Valores;
  v.ValorServicos = Decimal(g, "ValorServicos");
  v.ValorDeducoes = Decimal(g, "ValorDeducoes");
  v.ValorPis = Decimal(g, "ValorPis");
  v.ValorCofins = Decimal(g, "ValorCofins");
  v.ValorInss = Decimal(g, "ValorInss");
  v.ValorIr = Decimal(g, "ValorIr");
  v.ValorCsll = Decimal(g, "ValorCsll");
  v.IssRetido = Codigo(g, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
  v.ValorIss = Decimal(g, "ValorIss");
  v.OutrasRetencoes = Decimal(g, "OutrasRetencoes");
  v.BaseCalculo = Decimal(g, "BaseCalculo");
  v.Aliquota = NormatizarAliquota(Decimal(g, "Aliquota"));
  v.ValorLiquidoNfse = Decimal(g, "ValorLiquidoNfse");
  v.ValorIssRetido = Decimal(g, "ValorIssRetido");
  v.DescontoCondicionado = Decimal(g, "DescontoCondicionado");
  v.DescontoIncondicionado = Decimal(g, "DescontoIncondicionado");
  // The derived amounts are worked in money, not in binary fractions.
  auto m = [](double x) { return dinheiro(x); };
  // With PIS 6.50, COFINS 30.00, CSLL 10.00 and no INSS or IR, the federal withholdings are 46.50.
  const core::Currency retencoes = m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll);
  const core::Currency descontos = m(v.DescontoIncondicionado) + m(v.DescontoCondicionado);
  v.RetencoesFederais = retencoes.toDouble();
  // Some documents flag the ISS as withheld without giving the withheld amount; the ISS itself is
  // then used. This must precede the net value, which subtracts ValorIssRetido.
  if (v.ValorIssRetido == 0 && v.IssRetido == TnfseSituacaoTributaria::stRetencao) v.ValorIssRetido = v.ValorIss;
  // For services of 1000.00, withholdings of 46.50, withheld ISS of 50.00 and discounts of 20.00,
  // the net value is 883.50. Deductions (ValorDeducoes) take no part in it.
  const double liquido = (m(v.ValorServicos) - retencoes - m(v.OutrasRetencoes) - m(v.ValorIssRetido) - descontos).toDouble();
  ConferirValorLiquido(v.ValorLiquidoNfse, liquido, v.ValorServicos);
  // Only the discounts reduce the note total, not the withheld taxes: in the same example it is
  // 980.00.
  v.ValorTotalNotaFiscal = (m(v.ValorServicos) - descontos).toDouble();
  NFSe.TipoRecolhimento = provider_.SituacaoTributariaDescricao(v.IssRetido);
}

// The document is looked for as a direct Cnpj first, then in the CpfCnpj group, where Cpf comes
// before Cnpj. The first one that is not empty wins.
void TNFSeR_ABRASFv1::LerIdentificacaoPrestador(XmlElement no) {
  XmlElement i = FilhoOuProprio(no, "IdentificacaoPrestador");
  std::string doc = Texto(i, "Cnpj");
  if (doc.empty()) {
    XmlElement cc = Grupo(i, "CpfCnpj");
    doc = Texto(cc, "Cpf");
    if (doc.empty()) doc = Texto(cc, "Cnpj");
  }
  NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = Documento(doc, "IdentificacaoPrestador");
  NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(i, "InscricaoMunicipal");
}

// The RPS path uses this one: it takes just the provider's identification. Name, address and
// contact are read from PrestadorServico, in the NFS-e path.
void TNFSeR_ABRASFv1::LerPrestador(XmlElement no) {
  if (XmlElement p = Grupo(no, "Prestador")) LerIdentificacaoPrestador(p);
}

void TNFSeR_ABRASFv1::LerPrestadorServico(XmlElement no) {
  XmlElement p = Grupo(no, "PrestadorServico");
  // Returning here leaves the provider's document as it was; if it is empty, LerInfNfse makes its
  // second pass.
  if (!p) return;
  LerIdentificacaoPrestador(p);
  NFSe.Prestador.RazaoSocial = semEComercial(Texto(p, "RazaoSocial"));
  NFSe.Prestador.NomeFantasia = Texto(p, "NomeFantasia");
  LerEnderecoPrestador(p, "Endereco");
  if (XmlElement c = Grupo(p, "Contato")) {
    NFSe.Prestador.Contato.Telefone = Texto(c, "Telefone");
    NFSe.Prestador.Contato.Email = Texto(c, "Email");
  }
}


// The name of the address group is a parameter. Three fields have a second element name, tried
// when the first is empty: EnderecoDescricao, Cidade and Estado.
void TNFSeR_ABRASFv1::LerEnderecoPrestador(XmlElement no, const std::string& nome) {
  XmlElement e = Grupo(no, nome);
  if (!e) return;
  TEndereco& a = NFSe.Prestador.Endereco;
  a.Endereco = Texto(e, "Endereco");
  if (a.Endereco.empty()) a.Endereco = Texto(e, "EnderecoDescricao");
  a.Numero = Texto(e, "Numero");
  a.Complemento = Texto(e, "Complemento");
  a.Bairro = Texto(e, "Bairro");
  a.CodigoMunicipio = Texto(e, "CodigoMunicipio");
  if (a.CodigoMunicipio.empty()) a.CodigoMunicipio = Texto(e, "Cidade");
  a.UF = Texto(e, "Uf");
  if (a.UF.empty()) a.UF = Texto(e, "Estado");
  const std::string d = digitsOf(a.CodigoMunicipio);
  std::string uf, nomeMun;
  // The stored code keeps its written form, and only its digits go to the lookup. The limit of
  // nine digits keeps std::stoi within the range of an int; with no digits or more than nine, the
  // municipality name stays empty.
  if (!d.empty() && d.size() <= 9) ObterNomeMunicipio(std::stoi(d), uf, nomeMun);
  a.xMunicipio = nomeMun;
  // A state given in the document takes precedence; the one from the lookup only fills a gap.
  if (a.UF.empty()) a.UF = uf;
  a.CodigoPais = Inteiro(e, "CodigoPais");
  a.CEP = Texto(e, "Cep");
}

// Follows the same fallbacks and lookup as the provider's address, but the group name is fixed and
// no country code is read. A change to the municipality rules belongs in both methods.
void TNFSeR_ABRASFv1::LerEnderecoTomador(XmlElement no) {
  XmlElement e = Grupo(no, "Endereco");
  if (!e) return;
  TEndereco& a = NFSe.Tomador.Endereco;
  a.Endereco = Texto(e, "Endereco");
  if (a.Endereco.empty()) a.Endereco = Texto(e, "EnderecoDescricao");
  a.Numero = Texto(e, "Numero");
  a.Complemento = Texto(e, "Complemento");
  a.Bairro = Texto(e, "Bairro");
  a.CodigoMunicipio = Texto(e, "CodigoMunicipio");
  if (a.CodigoMunicipio.empty()) a.CodigoMunicipio = Texto(e, "Cidade");
  a.UF = Texto(e, "Uf");
  if (a.UF.empty()) a.UF = Texto(e, "Estado");
  const std::string d = digitsOf(a.CodigoMunicipio);
  std::string uf, nomeMun;
  if (!d.empty() && d.size() <= 9) ObterNomeMunicipio(std::stoi(d), uf, nomeMun);
  a.xMunicipio = nomeMun;
  if (a.UF.empty()) a.UF = uf;
  a.CEP = Texto(e, "Cep");
}

void TNFSeR_ABRASFv1::LerTomador(XmlElement no) {
  XmlElement t = Grupo(no, "TomadorServico");
  // TomadorServico is preferred, and Tomador is read only when it is absent.
  if (!t) t = Grupo(no, "Tomador");
  if (!t) return;
  LerIdentificacaoTomador(t);
  NFSe.Tomador.RazaoSocial = semEComercial(Texto(t, "RazaoSocial"));
  LerEnderecoTomador(t);
  if (XmlElement c = Grupo(t, "Contato")) {
    NFSe.Tomador.Contato.Telefone = Texto(c, "Telefone");
    NFSe.Tomador.Contato.Email = Texto(c, "Email");
  }
}

void TNFSeR_ABRASFv1::LerIdentificacaoTomador(XmlElement no) {
  XmlElement i = Grupo(no, "IdentificacaoTomador");
  if (!i) return;
  XmlElement cc = Grupo(i, "CpfCnpj");
  std::string doc = Texto(cc, "Cpf");
  if (doc.empty()) doc = Texto(cc, "Cnpj");
  // The second argument appears only in the error message, to tell which document was too long.
  NFSe.Tomador.IdentificacaoTomador.CpfCnpj = Documento(doc, "IdentificacaoTomador/CpfCnpj");
  NFSe.Tomador.IdentificacaoTomador.InscricaoMunicipal = Texto(i, "InscricaoMunicipal");
  NFSe.Tomador.IdentificacaoTomador.InscricaoEstadual = Texto(i, "InscricaoEstadual");
}

void TNFSeR_ABRASFv1::LerIntermediarioServico(XmlElement no) {
  XmlElement i = Grupo(no, "IntermediarioServico");
  if (!i) return;
  NFSe.Intermediario.RazaoSocial = Texto(i, "RazaoSocial");
  // Here CpfCnpj and InscricaoMunicipal sit directly under IntermediarioServico, with no
  // identification group between them.
  XmlElement cc = Grupo(i, "CpfCnpj");
  std::string doc = Texto(cc, "Cpf");
  if (doc.empty()) doc = Texto(cc, "Cnpj");
  NFSe.Intermediario.Identificacao.CpfCnpj = Documento(doc, "IntermediarioServico/CpfCnpj");
  NFSe.Intermediario.Identificacao.InscricaoMunicipal = Texto(i, "InscricaoMunicipal");
}

void TNFSeR_ABRASFv1::LerOrgaoGerador(XmlElement no) {
  XmlElement o = Grupo(no, "OrgaoGerador");
  if (!o) return;
  NFSe.OrgaoGerador.CodigoMunicipio = Texto(o, "CodigoMunicipio");
  NFSe.OrgaoGerador.Uf = Texto(o, "Uf");
}

void TNFSeR_ABRASFv1::LerConstrucaoCivil(XmlElement no) {
  XmlElement c = Grupo(no, "ConstrucaoCivil");
  if (!c) return;
  NFSe.ConstrucaoCivil.CodigoObra = Texto(c, "CodigoObra");
  NFSe.ConstrucaoCivil.Art = Texto(c, "Art");
}

// Reads the cancellation under either of two group names, each with its confirmation. Without a
// confirmation the method returns before it touches SituacaoNfse.
void TNFSeR_ABRASFv1::LerNfseCancelamento(XmlElement no) {
  XmlElement c = Grupo(no, "NfseCancelamento");
  if (!c) c = Grupo(no, "CancelamentoNfse");
  if (!c) return;
  XmlElement conf = Grupo(c, "Confirmacao");
  if (!conf) conf = Grupo(c, "ConfirmacaoCancelamento");
  if (!conf) return;
  TConfirmacaoCancelamento& nc = NFSe.NfseCancelamento;
  if (XmlElement p = Grupo(conf, "Pedido")) {
    XmlElement inf = Grupo(p, "InfPedidoCancelamento");
    // The conditional yields an empty element when InfPedidoCancelamento is missing, so
    // IdentificacaoNfse is not searched for inside a group that does not exist.
    if (XmlElement idn = inf ? Grupo(inf, "IdentificacaoNfse") : XmlElement()) {
      nc.Pedido.IdentificacaoNfse.Numero = Texto(idn, "Numero");
      nc.Pedido.IdentificacaoNfse.Cnpj = Texto(idn, "Cnpj");
      nc.Pedido.IdentificacaoNfse.InscricaoMunicipal = Texto(idn, "InscricaoMunicipal");
      nc.Pedido.IdentificacaoNfse.CodigoMunicipio = Texto(idn, "CodigoMunicipio");
    }
    if (inf) nc.Pedido.CodigoCancelamento = Texto(inf, "CodigoCancelamento");
  }
  // A confirmation alone does not make the note cancelled: the status starts as normal and changes
  // only once a cancellation date has been read.
  NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  if (XmlElement i = Grupo(conf, "InfConfirmacaoCancelamento")) {
    // The comparison ignores letter case. Sucesso is stored for the caller; the status below
    // depends on the date and not on it.
    nc.Sucesso = core::lowerAscii(Texto(i, "Sucesso")) == "true";
    nc.DataHora = LerDataHora(i);
    if (nc.DataHora.dayNumber() > 0) NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
  }
  // Without a date in InfConfirmacaoCancelamento, the confirmation element itself is tried with
  // the three names of LerDataHoraCancelamento.
  if (nc.DataHora.dayNumber() == 0) {
    nc.DataHora = LerDataHoraCancelamento(conf);
    if (nc.DataHora.dayNumber() > 0) NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
  }
}

void TNFSeR_ABRASFv1::LerNfseSubstituicao(XmlElement no) {
  XmlElement s = Grupo(no, "NfseSubstituicao");
  XmlElement sub = s ? Grupo(s, "SubstituicaoNfse") : XmlElement();
  if (!sub) return;
  NFSe.NfseSubstituidora = Texto(sub, "NfseSubstituidora");
  // Since this runs after the cancellation, a note that is both cancelled and substituted ends as
  // substituted. An empty number leaves the status as it was.
  if (!NFSe.NfseSubstituidora.empty()) NFSe.SituacaoNfse = TStatusNFSe::snSubstituido;
}

bool TNFSeR_ABRASFv1::LerXmlRps(XmlElement raiz) {
  XmlElement inf = Grupo(raiz, "InfRps");
  // A root without InfRps still returns true, and NFSe stays as LerXml cleared it.
  if (!inf) return true;
  LerIdentificacaoRps(inf);
  NFSe.DataEmissao = LerDataEmissao(inf);
  LerCabecalho(inf);
  NFSe.StatusRps = Codigo(inf, "Status", &IZAZiNFSeXProvider::StrToStatusRPS);
  LerRpsSubstituido(inf);
  LerServico(inf);
  LerPrestador(inf);
  LerTomador(inf);
  LerIntermediarioServico(inf);
  LerConstrucaoCivil(inf);
  LerEvento(inf);
  LerCondicaoPagamento(inf);
  LerDestinatarioRps(inf);
  return true;
}

void TNFSeR_ABRASFv1::LerIdentificacaoRps(XmlElement no) {
  XmlElement i = Grupo(no, "IdentificacaoRps");
  if (!i) return;
  NFSe.IdentificacaoRps.Numero = Texto(i, "Numero");
  NFSe.IdentificacaoRps.Serie = Texto(i, "Serie");
  NFSe.IdentificacaoRps.Tipo = Codigo(i, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
}

// This is the earlier RPS that the current one replaces; it is kept apart from IdentificacaoRps
// and stays unset when the group is absent.
void TNFSeR_ABRASFv1::LerRpsSubstituido(XmlElement no) {
  XmlElement s = Grupo(no, "RpsSubstituido");
  if (!s) return;
  NFSe.RpsSubstituido.Numero = Texto(s, "Numero");
  NFSe.RpsSubstituido.Serie = Texto(s, "Serie");
  NFSe.RpsSubstituido.Tipo = Codigo(s, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
}

}  // namespace orvane::dfe::nfse
