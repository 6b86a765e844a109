/*
 * Turns the XML of an issued NFS-e or of an RPS into the fields of NFSe. LerXml clears the note,
 * finds the document type and branches; both branches meet in LerInfDeclaracao, which fills the
 * service, the parties and the RPS data. For an NFS-e the outer information and ValoresNfse are
 * read first, and the declaration then completes much of what they left empty or at zero, so the
 * order of the calls decides which value wins. Codes are translated through the provider's StrTo
 * methods.
 */
#include "dfe/nfse/providers/centi/ler_xml.h"

#include <cmath>
#include <cstdlib>

#include "core/text.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

// Undoes a second escaping: a name that still shows "&amp;" once the XML has been parsed, such as
// "Obras &amp; Cia", becomes "Obras & Cia".
std::string centiLerSemAmp(std::string s) { return core::replaceAll(std::move(s), "&amp;", "&"); }

// "Cpf" of the element's CpfCnpj, else its "Cnpj".
std::string centiLerCpfCnpj(TNFSeRClass::XmlElement no) {
  TNFSeRClass::XmlElement cc = no ? no.child("CpfCnpj") : TNFSeRClass::XmlElement();
  if (!cc) return {};
  TNFSeRClass::XmlElement cpf = cc.child("Cpf");
  std::string s = cpf ? core::trimControl(cpf.text()) : std::string();
  // A Cpf that is present but empty after trimming counts as absent, so a filled Cnpj beside it is
  // still found.
  if (s.empty()) {
    TNFSeRClass::XmlElement cnpj = cc.child("Cnpj");
    s = cnpj ? core::trimControl(cnpj.text()) : std::string();
  }
  return s;
}

}  // namespace

// Turns the configured line-break mark into CR LF. With no mark configured there is nothing to
// look for and the text comes back unchanged.
std::string TNFSeR_Centi202::ComQuebras(const std::string& t) const {
  return quebraLinha_.empty() ? t : core::replaceAll(t, quebraLinha_, "\r\n");
}

bool TNFSeR_Centi202::LerXml() {
  // Stored before anything is read, because ComQuebras and LerInfDeclaracao depend on it.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  CarregarIniParamsTab(true);
  platform::dfe::XmlDocument d = CarregarDocumento();
  tpXML = DefinirTipoXml(Arquivo);
  NFSe.Clear();
  Alertas.clear();
  // Set again after Clear: LerServico looks at the note's own tpXML to decide where the
  // withholding comes from.
  NFSe.tpXML = tpXML;
  // Whatever is not recognised as an NFS-e takes the RPS path.
  const bool r = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  // Needs the finished Discriminacao, so it follows both readers.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// The result is true even when InfNfse is absent; LerInfNfse then returns early and leaves the
// note as Clear left it.
bool TNFSeR_Centi202::LerXmlNfse(XmlElement raiz) {
  LerInfNfse(FilhoOuProprio(raiz, "Nfse"));
  LerCampoLink();
  return true;
}

bool TNFSeR_Centi202::LerXmlRps(XmlElement raiz) {
  LerInfDeclaracao(raiz);
  return true;
}

void TNFSeR_Centi202::LerInfNfse(XmlElement no) {
  XmlElement inf = no ? no.child("InfNfse") : XmlElement();
  if (!inf) return;
  const std::string& id = provider_.ConfigGeral().Identificador;
  if (!id.empty()) NFSe.InfID.ID = NFSe.infNFSe.ID = inf.attribute(id);
  NFSe.Numero = Texto(inf, "Numero");
  NFSe.CodigoVerificacao = Texto(inf, "CodigoVerificacao");
  NFSe.DataEmissao = LerDataEmissao(inf);
  NFSe.NfseSubstituida = Texto(inf, "NfseSubstituida");
  // Provisional number: when the declaration carries an Rps with its own IdentificacaoRps, LerRps
  // replaces it later.
  NFSe.IdentificacaoRps.Numero = Texto(inf, "IdentificacaoRps");
  NFSe.OptanteSimplesNacional = Codigo(inf, "OptanteSimplesNacional", &IZAZiNFSeXProvider::StrToSimNao);
  NFSe.OutrasInformacoes = ComQuebras(Texto(inf, "OutrasInformacoes"));
  // The service's own status of the NFS-e: "3" is a cancelled one, the rest the RPS
  // statuses.
  if (Texto(inf, "Status") == "3") {
    NFSe.StatusRps = TStatusRPS::srCancelado;
    NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
  } else {
    NFSe.StatusRps = Codigo(inf, "Status", &IZAZiNFSeXProvider::StrToStatusRPS);
  }
  NFSe.InformacoesComplementares = Texto(inf, "Observacao");
  // An empty code is stNenhum for this provider, and that is the value that lets LerServico take
  // the service's IssRetido instead.
  NFSe.Servico.Valores.IssRetido = Codigo(inf, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
  // Must come before the declaration: LerValores completes only the taxes and totals that are
  // still zero, so in the other order the service's figures would be taken first.
  LerValoresNfse(inf);
  if (XmlElement dec = inf.child("DeclaracaoPrestacaoServico")) LerInfDeclaracao(dec);
  LerConstrucaoCivil(inf);
}

void TNFSeR_Centi202::LerValoresNfse(XmlElement inf) {
  XmlElement v = inf.child("ValoresNfse");
  // Without ValoresNfse the fields stay at zero and LerValores fills them from the service.
  if (!v) return;
  TValoresNfse& n = NFSe.ValoresNfse;
  TValores& s = NFSe.Servico.Valores;
  n.BaseCalculo = Decimal(v, "BaseCalculo");
  n.Aliquota = Decimal(v, "Aliquota");
  n.ValorIss = Decimal(v, "ValorIss");
  n.ValorLiquidoNfse = Decimal(v, "ValorLiquidoNfse");
  // Pairs each tag with the TValores member it fills, so a further plain value needs just one more
  // entry.
  static const std::pair<const char*, double TValores::*> kCampos[] = {
      {"AliquotaIr", &TValores::AliquotaIr},     {"AliquotaInss", &TValores::AliquotaInss},
      {"AliquotaPis", &TValores::AliquotaPis},   {"AliquotaCofins", &TValores::AliquotaCofins},
      {"AliquotaCsll", &TValores::AliquotaCsll}, {"ValorIr", &TValores::ValorIr},
      {"ValorInss", &TValores::ValorInss},       {"ValorPis", &TValores::ValorPis},
      {"ValorCofins", &TValores::ValorCofins},   {"ValorCsll", &TValores::ValorCsll},
      {"ValorServicos", &TValores::ValorServicos}, {"DescontoIncondicionado", &TValores::DescontoIncondicionado},
      {"DescontoCondicionado", &TValores::DescontoCondicionado}};
  for (const auto& [tag, campo] : kCampos) s.*campo = Decimal(v, tag);
  // The same four figures live in both structures. They are copied so that the later steps, which
  // work on Servico.Valores, start from what the NFS-e says.
  s.BaseCalculo = n.BaseCalculo;
  s.Aliquota = n.Aliquota;
  s.ValorIss = n.ValorIss;
  s.ValorLiquidoNfse = n.ValorLiquidoNfse;
  // The net value stands in for a missing gross one: net 950.00 and no ValorServicos give a
  // ValorServicos of 950.00.
  if (n.ValorLiquidoNfse > 0 && s.ValorServicos <= 0) s.ValorServicos = n.ValorLiquidoNfse;
  // Sum of the five federal taxes: IR 15.00, INSS 110.00, PIS 6.50, COFINS 30.00 and CSLL 10.00
  // give 171.50. LerValores sums again once it has completed them.
  s.RetencoesFederais = somaDinheiro({s.ValorIr, s.ValorInss, s.ValorPis, s.ValorCofins, s.ValorCsll});
  s.ValorTotalNotaFiscal = restoDinheiro(s.ValorServicos, {s.DescontoCondicionado, s.DescontoIncondicionado});
}

// Shared by both document types. Without InfDeclaracaoPrestacaoServico nothing is touched, so what
// the NFS-e information gave stays.
void TNFSeR_Centi202::LerInfDeclaracao(XmlElement no) {
  XmlElement dec = no ? no.child("InfDeclaracaoPrestacaoServico") : XmlElement();
  if (!dec) return;
  LerRps(dec);
  NFSe.Competencia = LerCompetencia(dec);
  LerServico(dec);
  LerPrestador(dec);
  LerTomador(dec);
  LerIntermediario(dec);
  LerConstrucaoCivil(dec);
  NFSe.RegimeEspecialTributacao = Codigo(dec, "RegimeEspecialTributacao", &IZAZiNFSeXProvider::StrToRegimeEspecialTributacao);
  NFSe.IncentivadorCultural = Codigo(dec, "IncentivoFiscal", &IZAZiNFSeXProvider::StrToSimNao);
  // For an NFS-e the field may already hold the Observacao of its information, which has
  // precedence.
  if (NFSe.InformacoesComplementares.empty()) {
    std::string t = Texto(dec, "InformacoesComplementares");
    // Two steps: the escaped br mark becomes the configured mark, and ComQuebras then makes CR LF
    // of it. With ";" configured, "a&lt;br&gt;b" becomes "a;b" and then "a" and "b" on separate
    // lines.
    if (!quebraLinha_.empty()) t = core::replaceAll(t, "&lt;br&gt;", quebraLinha_);
    NFSe.InformacoesComplementares = ComQuebras(t);
  }
}

void TNFSeR_Centi202::LerRps(XmlElement dec) {
  XmlElement rps = FilhoOuProprio(dec, "Rps");
  if (XmlElement id = rps.child("IdentificacaoRps")) {
    NFSe.IdentificacaoRps.Numero = Texto(id, "Numero");
    NFSe.IdentificacaoRps.Serie = Texto(id, "Serie");
    NFSe.IdentificacaoRps.Tipo = Codigo(id, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
  }
  NFSe.DataEmissaoRps = LerDataEmissaoRps(rps);
  // Read only when present, so an Rps without Status keeps the status LerInfNfse found.
  // SituacaoNfse is moved to cancelled here and never back.
  if (rps.child("Status")) {
    NFSe.StatusRps = Codigo(rps, "Status", &IZAZiNFSeXProvider::StrToStatusRPS);
    if (NFSe.StatusRps == TStatusRPS::srCancelado) NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
  }
  if (XmlElement sub = rps.child("RpsSubstituido")) {
    NFSe.RpsSubstituido.Numero = Texto(sub, "Numero");
    NFSe.RpsSubstituido.Serie = Texto(sub, "Serie");
    NFSe.RpsSubstituido.Tipo = Codigo(sub, "Tipo", &IZAZiNFSeXProvider::StrToTipoRPS);
  }
}

void TNFSeR_Centi202::LerServico(XmlElement dec) {
  XmlElement s = dec.child("Servico");
  if (!s) return;
  bool ok = true;
  TDadosServico& d = NFSe.Servico;
  // The amounts come first because the retained ISS and the net value below are worked out from
  // them.
  LerValores(s);
  const std::string item = Texto(s, "ItemListaServico");
  const std::string resp = Texto(s, "ResponsavelRetencao");
  // An absent code is a valid answer, rtNenhum, and leaves ok true; a code the provider does not
  // know is refused by the next line.
  d.ResponsavelRetencao = resp.empty() ? TnfseResponsavelRetencao::rtNenhum : provider_.StrToResponsavelRetencao(ok, resp);
  if (!ok) RecusarCodigo(resp, "ResponsavelRetencao");
  d.ItemListaServico = NormatizarItemListaServico(item);
  // The description is looked up by the first five characters, as in "07.02"; a shorter or empty
  // item passes whole, since substr from position 0 accepts it.
  d.xItemListaServico = ObterDescricaoServico(d.ItemListaServico.substr(0, 5));
  d.CodigoCnae = Texto(s, "CodigoCnae");
  d.CodigoTributacaoMunicipio = Texto(s, "CodigoTributacaoMunicipio");
  d.Discriminacao = ComQuebras(Texto(s, "Discriminacao"));
  d.CodigoMunicipio = Texto(s, "CodigoMunicipio");
  d.CodigoPais = Inteiro(s, "CodigoPais");
  d.ExigibilidadeISS = Codigo(s, "ExigibilidadeISS", &IZAZiNFSeXProvider::StrToExigibilidadeISS);
  d.MunicipioIncidencia = Inteiro(s, "MunicipioIncidencia");
  d.NumeroProcesso = Texto(s, "NumeroProcesso");
  TValores& v = d.Valores;
  // An RPS carries the withholding in its service; an NFS-e in its information, the
  // service's counting only when the information gave none.
  if (s.child("IssRetido") && (NFSe.tpXML == TtpXML::txmlRPS || v.IssRetido == TnfseSituacaoTributaria::stNenhum))
    v.IssRetido = Codigo(s, "IssRetido", &IZAZiNFSeXProvider::StrToSituacaoTributaria);
  // Only a plain retention makes the ISS count as withheld: with ValorIss 50.00, code "1" gives
  // 50.00, while "0" and "2" give 0.
  v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : 0;
  // The net value the authority wrote is kept; a disagreement is reported.
  const double calculado = restoDinheiro(v.ValorServicos, {v.RetencoesFederais, v.OutrasRetencoes, v.ValorIssRetido,
                                                            v.DescontoIncondicionado, v.DescontoCondicionado});
  // For example, services of 1000.00 less federal taxes of 171.50 and retained ISS of 50.00, with
  // no other retentions or discounts, give 778.50 to compare with the net value read.
  ConferirValorLiquido(v.ValorLiquidoNfse, calculado, v.ValorServicos);
}

// Completes the amounts from the service's Valores. For an RPS they are the first figures read;
// for an NFS-e they mostly fill the gaps left by LerValoresNfse.
void TNFSeR_Centi202::LerValores(XmlElement servico) {
  XmlElement x = servico.child("Valores");
  if (!x) return;
  TValores& v = NFSe.Servico.Valores;
  TValoresNfse& n = NFSe.ValoresNfse;
  // A value the NFS-e's own values gave is kept.
  auto seZero = [&](double& campo, const char* tag) {
    // Zero means "not given", so an explicit zero in ValoresNfse is also replaced by the service's
    // value.
    if (campo == 0) campo = Decimal(x, tag);
  };
  const double servicos = Decimal(x, "ValorServicos");
  // The gross value works the other way round from seZero: a non-zero one here replaces the
  // earlier one, and only when both are zero does the net value stand in.
  if (servicos != 0) v.ValorServicos = servicos;
  else if (v.ValorServicos == 0) v.ValorServicos = v.ValorLiquidoNfse;
  v.ValorDeducoes = Decimal(x, "ValorDeducoes");
  struct Tributo {
    const char *aliquota, *retido, *valor;
    double TValores::*pAliquota;
    TnfseSimNao TValores::*pRetido;
    double TValores::*pValor;
  };
  static const Tributo kTributos[] = {
      {"AliquotaPis", "RetidoPis", "ValorPis", &TValores::AliquotaPis, &TValores::RetidoPis, &TValores::ValorPis},
      {"AliquotaCofins", "RetidoCofins", "ValorCofins", &TValores::AliquotaCofins, &TValores::RetidoCofins,
       &TValores::ValorCofins},
      {"AliquotaInss", "RetidoInss", "ValorInss", &TValores::AliquotaInss, &TValores::RetidoInss, &TValores::ValorInss},
      {"AliquotaIr", "RetidoIr", "ValorIr", &TValores::AliquotaIr, &TValores::RetidoIr, &TValores::ValorIr},
      {"AliquotaCsll", "RetidoCsll", "ValorCsll", &TValores::AliquotaCsll, &TValores::RetidoCsll, &TValores::ValorCsll}};
  for (const Tributo& t : kTributos) {
    seZero(v.*t.pAliquota, t.aliquota);
    // The flag is translated only when its element exists; otherwise the field keeps the value it
    // had.
    if (x.child(t.retido)) v.*t.pRetido = Codigo(x, t.retido, &IZAZiNFSeXProvider::StrToSimNao);
    seZero(v.*t.pValor, t.valor);
  }
  seZero(v.ValorIss, "ValorIss");
  // Summed again because the parts may come from two places: IR 15.00 from ValoresNfse and PIS
  // 6.50 from here give 21.50.
  v.RetencoesFederais = somaDinheiro({v.ValorPis, v.ValorCofins, v.ValorInss, v.ValorIr, v.ValorCsll});
  v.OutrasRetencoes = Decimal(x, "OutrasRetencoes");
  // The test is on the NFS-e's own figure, but both structures are written, which keeps them
  // equal. ValorIss and ValorLiquidoNfse follow the same pattern.
  if (n.BaseCalculo == 0) n.BaseCalculo = v.BaseCalculo = Decimal(x, "BaseCalculo");
  if (n.ValorIss == 0) n.ValorIss = v.ValorIss = Decimal(x, "ValorIss");
  seZero(v.Aliquota, "Aliquota");
  if (n.ValorLiquidoNfse == 0) n.ValorLiquidoNfse = v.ValorLiquidoNfse = Decimal(x, "ValorLiquidoNfse");
  v.DescontoCondicionado = Decimal(x, "DescontoCondicionado");
  v.DescontoIncondicionado = Decimal(x, "DescontoIncondicionado");
  // Worked out anew, since the gross value and the discounts may have changed since
  // LerValoresNfse.
  v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
}

// Fills e from the Endereco child and leaves it untouched when there is none, which lets
// LerTomador call it twice. The country code is read only when pais is true.
void TNFSeR_Centi202::LerEndereco(XmlElement no, TEndereco& e, bool pais) {
  XmlElement x = no ? no.child("Endereco") : XmlElement();
  if (!x) return;
  e.Endereco = Texto(x, "Endereco");
  e.Numero = Texto(x, "Numero");
  e.Complemento = Texto(x, "Complemento");
  e.Bairro = Texto(x, "Bairro");
  e.CodigoMunicipio = Texto(x, "CodigoMunicipio");
  e.UF = Texto(x, "Uf");
  if (pais) e.CodigoPais = Inteiro(x, "CodigoPais");
  e.CEP = Texto(x, "Cep");
  // The name comes from a code made of digits only (never from the digits a text begins with).
  const bool numerico = !e.CodigoMunicipio.empty() && e.CodigoMunicipio.size() <= 7 &&
                        e.CodigoMunicipio.find_first_not_of("0123456789") == std::string::npos;
  // At most seven digits reach atoi, so the largest, 9999999, fits an int. An empty code or one
  // such as "3550308-X" is looked up as 0.
  const int codigo = numerico ? std::atoi(e.CodigoMunicipio.c_str()) : 0;
  std::string uf;
  ObterNomeMunicipio(codigo, uf, e.xMunicipio);
  // The state written in the document wins; the one found with the city only fills a gap.
  if (e.UF.empty()) e.UF = uf;
}

void TNFSeR_Centi202::LerPrestador(XmlElement dec) {
  XmlElement p = dec.child("Prestador");
  if (!p) return;
  TIdentificacao& id = NFSe.Prestador.IdentificacaoPrestador;
  XmlElement ident = p.child("IdentificacaoPrestador");
  // The identification may be in its own element or directly in Prestador; both forms are read by
  // the same lines.
  XmlElement de = ident ? ident : p;
  id.CpfCnpj = Texto(de, "Cnpj");
  // A Cnpj standing directly in the element is tried first, then the usual CpfCnpj group.
  if (id.CpfCnpj.empty()) id.CpfCnpj = centiLerCpfCnpj(de);
  id.InscricaoMunicipal = Texto(de, "InscricaoMunicipal");
  // The provider's name, wherever the document gives it.
  if (NFSe.Prestador.RazaoSocial.empty()) NFSe.Prestador.RazaoSocial = centiLerSemAmp(Texto(p, "RazaoSocial"));
  LerEndereco(p, NFSe.Prestador.Endereco, true);
  if (XmlElement c = p.child("Contato")) {
    NFSe.Prestador.Contato.Telefone = Texto(c, "Telefone");
    NFSe.Prestador.Contato.Email = Texto(c, "Email");
  }
}

void TNFSeR_Centi202::LerTomador(XmlElement dec) {
  // Two tag names are accepted for the taker, with TomadorServico tried first.
  XmlElement t = dec.child("TomadorServico");
  if (!t) t = dec.child("Tomador");
  if (!t) return;
  TDadosTomador& d = NFSe.Tomador;
  d.RazaoSocial = centiLerSemAmp(Texto(t, "RazaoSocial"));
  auto contato = [&](XmlElement no) {
    if (XmlElement c = no.child("Contato")) {
      d.Contato.Telefone = Texto(c, "Telefone");
      d.Contato.Email = Texto(c, "Email");
    }
  };
  if (XmlElement id = t.child("IdentificacaoTomador")) {
    d.IdentificacaoTomador.CpfCnpj = centiLerCpfCnpj(id);
    d.IdentificacaoTomador.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
    d.IdentificacaoTomador.InscricaoEstadual = Texto(id, "InscricaoEstadual");
    if (d.RazaoSocial.empty()) d.RazaoSocial = centiLerSemAmp(Texto(id, "RazaoSocial"));
    LerEndereco(id, d.Endereco, false);
    contato(id);
  }
  // Address and contact are looked for inside the identification and then directly in the taker.
  // The outer ones, read last, win when both exist, and an absent one overwrites nothing.
  LerEndereco(t, d.Endereco, false);
  contato(t);
}

void TNFSeR_Centi202::LerIntermediario(XmlElement dec) {
  XmlElement i = dec.child("Intermediario");
  if (!i) return;
  NFSe.Intermediario.RazaoSocial = Texto(i, "RazaoSocial");
  NFSe.Intermediario.Identificacao.CpfCnpj = centiLerCpfCnpj(i);
  NFSe.Intermediario.Identificacao.InscricaoMunicipal = Texto(i, "InscricaoMunicipal");
}

// Called for the declaration and, after it, for the NFS-e information, so the latter's data
// replace the former's when both are present.
void TNFSeR_Centi202::LerConstrucaoCivil(XmlElement no) {
  XmlElement c = no.child("ConstrucaoCivil");
  if (!c) return;
  NFSe.ConstrucaoCivil.CodigoObra = Texto(c, "CodigoObra");
  NFSe.ConstrucaoCivil.Art = Texto(c, "Art");
}

}  // namespace orvane::dfe::nfse
