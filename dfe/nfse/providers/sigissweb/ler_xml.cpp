/*
 * Fills NFSe from a SigISSWeb "notafiscal", which may be an RPS as sent or an NFS-e as issued.
 * LerXml tells the two apart, loads the document and calls LerXmlRps or LerXmlNfse, and both start
 * with LerPartes for the shared fields. They differ in how money is parsed: an RPS goes through
 * Decimal, while an NFS-e goes through Centavos, which raises on a text without two decimals.
 * LerImpostos serves both by taking the parser as an argument. It needs the service value and the
 * deductions to be in NFSe already, so the order of the calls inside the two readers matters.
 */
#include "dfe/nfse/providers/sigissweb/ler_xml.h"

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

// The ISS-withheld code of the layout (S, N, F, D; empty when not given): another text
// is refused naming the element, never read as not withheld.
std::string RetidoSigISSWeb(const std::string& t) {
  // The comparison is exact, so a lower-case "s" raises as well. Empty text passes and ends as not
  // withheld in the callers.
  if (!t.empty() && t != "S" && t != "N" && t != "F" && t != "D")
    throw EZAZiException("Conteúdo inválido para um código da tabela em iss_retido: \"" + t + "\"");
  return t;
}

}  // namespace

// The note's amounts carry two decimals after a comma or a point, with or without the
// other sign grouping the thousands (1.234,56). A text of another shape is no amount of
// the layout: its digits read with two implied places would change its value (1500 as
// 15,00), so it is refused naming the element.
double TNFSeR_SigISSWeb::Centavos(const std::string& texto, std::string_view nome) {
  const std::string t = core::trimControl(texto);
  // An empty element counts as zero and not as an error.
  if (t.empty()) return 0;
  auto digitos = [](std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; };
  // The sign is set aside first, so the shape tests below see only digits and separators. It is
  // put back in the last line.
  const bool negativo = t[0] == '-';
  const std::string_view v = std::string_view(t).substr(negativo ? 1 : 0);
  // The shortest amount is four characters, as in "0,50"; ",50" is refused. The size test has to
  // stay first, because v.size() - 3 would wrap around on a shorter text. "1500" fails since the
  // third character from the end is a digit.
  bool ok = v.size() >= 4 && (v[v.size() - 3] == ',' || v[v.size() - 3] == '.') && digitos(v.substr(v.size() - 2));
  if (ok) {
    // The third character from the end settles which sign is the decimal one, and the other can
    // then only group thousands: "1,234.56" has "." as decimal and "," as grouping.
    const char decimal = v[v.size() - 3], milhar = decimal == ',' ? '.' : ',';
    const std::string_view inteira = v.substr(0, v.size() - 3);
    if (inteira.find(milhar) == std::string_view::npos) {
      // Without grouping the whole part must be digits only. This also refuses the decimal sign
      // used twice: "1,234,56" leaves "1,234" here, which is not all digits.
      ok = digitos(inteira) && inteira.size() <= 15;
    } else {
      // 1 to 3 digits, then groups of three.
      const std::size_t p = inteira.find(milhar);
      // With at most 3 digits ahead of the groups, a limit of 20 characters comes to 15 digits at
      // most (3 + 4 * 4 = 19 characters), the same ceiling as without grouping.
      ok = p >= 1 && p <= 3 && digitos(inteira.substr(0, p)) && inteira.size() <= 20;
      // Each step of 4 covers one separator and its three digits. For "1.234.567" p is 1, so i
      // takes 1 and 5 and stops at 9, the length. The length test keeps a last group that is too
      // short, as in "1.23", from passing. "1234.567" already failed above, with p = 4.
      for (std::size_t i = p; ok && i < inteira.size(); i += 4)
        ok = inteira[i] == milhar && i + 4 <= inteira.size() && digitos(inteira.substr(i + 1, 3));
    }
  }
  if (!ok)
    throw EZAZiException("Conteúdo inválido para um valor em " + std::string(nome) + ": \"" + t + "\"");
  // Only now, with the shape accepted, can the separators be dropped: "-1.234,56" gives the digits
  // 123456, then -123456, then -1234.56. The single division at the end avoids adding up rounded
  // fractions.
  double r = 0;
  for (char c : digitsOf(t)) r = r * 10 + (c - '0');
  return (negativo ? -r : r) / 100.0;
}

std::string TNFSeR_SigISSWeb::quebras(const std::string& s) const {
  // With no line break configured the text stays as it is. With "|", "a|b" becomes two lines.
  if (FpQuebradeLinha.empty()) return s;
  return core::replaceAll(s, FpQuebradeLinha, "\r\n");
}

bool TNFSeR_SigISSWeb::LerXml() {
  // Taken before any element is read, because LerPartes needs it for the description.
  FpQuebradeLinha = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  // A plain search of the text, made before the document is loaded: the tag has to appear exactly
  // so, without a prefix or attributes, for the note to be read as an NFS-e. The result is stored
  // only once the document proves to have a root.
  const TtpXML tipo = Arquivo.find("<numero_nf>") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  tpXML = tipo;
  NFSe.tpXML = tipo;
  const bool r = tipo == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  // Runs last because it works on the description, which LerPartes has filled with its line breaks
  // already converted.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

void TNFSeR_SigISSWeb::LerPartes(XmlElement r) {
  TNFSe& n = NFSe;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = Texto(r, "cnpj_cpf_prestador");
  const std::string exterior = Texto(r, "exterior_dest");
  auto& t = n.Tomador.IdentificacaoTomador;
  t.CpfCnpj = Texto(r, "cnpj_cpf_destinatario");
  // The foreign flag is tested before the length, so that a foreign number that happens to have 14
  // characters is not taken for a CNPJ. Any text other than "0" counts as foreign.
  // "pessoa_destinatario" is not consulted.
  t.Tipo = exterior != "0" ? TTipoPessoa::tpPJforaPais
           : t.CpfCnpj.size() == 14 ? TTipoPessoa::tpPJdoMunicipio
                                    : TTipoPessoa::tpPF;
  t.InscricaoEstadual = Texto(r, "ie_destinatario");
  t.InscricaoMunicipal = Texto(r, "im_destinatario");
  n.Tomador.RazaoSocial = Texto(r, "razao_social_destinatario");
  TEndereco& e = n.Tomador.Endereco;
  e.Endereco = Texto(r, "endereco_destinatario");
  e.Numero = Texto(r, "numero_ende_destinatario");
  e.Complemento = Texto(r, "complemento_ende_destinatario");
  e.Bairro = Texto(r, "bairro_destinatario");
  e.CEP = Texto(r, "cep_destinatario");
  e.xMunicipio = Texto(r, "cidade_destinatario");
  e.UF = Texto(r, "uf_destinatario");
  e.xPais = Texto(r, "pais_destinatario");
  n.Tomador.Contato.Telefone = Texto(r, "fone_destinatario");
  n.Tomador.Contato.Email = Texto(r, "email_destinatario");
  n.Numero = Texto(r, "numero_nf");
  n.SeriePrestacao = Texto(r, "serie");
  n.DataEmissao = DataDiaMesAno(r, "data_emissao");
  n.Servico.Discriminacao = quebras(Texto(r, "descricao"));
  n.Servico.ItemListaServico = Texto(r, "id_codigo_servico");
  n.verAplic = Texto(r, "sistema_gerador");
  n.IdentificacaoRps.Serie = Texto(r, "serie_rps");
  n.IdentificacaoRps.Numero = Texto(r, "rps");
  n.Servico.CodigoNBS = Texto(r, "codigo_nbs");
  n.Servico.MunicipioPrestacaoServico = Texto(r, "cidade_local_prest");
  n.Servico.UFPrestacao = Texto(r, "uf_local_prest");
}

// ler parses the amounts, and the rates go through Decimal in both kinds of document.
// ValorServicos and ValorDeducoes must be set before the call, as the fallback for the base at the
// end subtracts one from the other.
void TNFSeR_SigISSWeb::LerImpostos(XmlElement r, double (*ler)(XmlElement, std::string_view)) {
  TValores& v = NFSe.Servico.Valores;
  v.Aliquota = Decimal(r, "aliq_iss");
  v.ValorIss = ler(r, "valor_iss");
  v.AliquotaPis = Decimal(r, "aliq_pis");
  v.AliquotaCofins = Decimal(r, "aliq_cofins");
  v.AliquotaCsll = Decimal(r, "aliq_csll");
  v.AliquotaIr = Decimal(r, "aliq_irrf");
  v.AliquotaInss = Decimal(r, "aliq_inss");
  v.ValorPis = ler(r, "valor_pis");
  v.ValorCofins = ler(r, "valor_cofins");
  v.ValorCsll = ler(r, "valor_csll");
  v.ValorIr = ler(r, "valor_irrf");
  v.ValorInss = ler(r, "valor_inss");
  // The base of the first tax that has one (the writer gives each the same base); a
  // note without federal taxes carries none, and its base is the service value less
  // its deductions, never 0 under an ISS worked on it.
  v.BaseCalculo = 0;
  // Once a base is found the remaining ones are not parsed. With "bc_pis" at 0,00 and "bc_cofins"
  // at 1.000,00 the base is 1000.00.
  for (const char* bc : {"bc_pis", "bc_cofins", "bc_csll", "bc_irrf", "bc_inss"})
    if (v.BaseCalculo == 0) v.BaseCalculo = ler(r, bc);
  // For example, 1000.00 of services with 100.00 of deductions and no federal tax gives a base of
  // 900.00.
  if (v.BaseCalculo == 0) v.BaseCalculo = restoDinheiro(v.ValorServicos, {v.ValorDeducoes});
}

bool TNFSeR_SigISSWeb::LerXmlRps(XmlElement r) {
  LerPartes(r);
  TValores& v = NFSe.Servico.Valores;
  v.ValorServicos = Decimal(r, "valor_nf");
  v.ValorDeducoes = Decimal(r, "deducao");
  // The writer takes ValorLiquidoNfse for "valor_servico" when the ISS is not withheld, so the
  // value returns to the field it came from.
  v.ValorLiquidoNfse = Decimal(r, "valor_servico");
  v.IssRetido = RetidoSigISSWeb(Texto(r, "iss_retido")) == "S" ? TnfseSituacaoTributaria::stRetencao
                                                                 : TnfseSituacaoTributaria::stNormal;
  LerImpostos(r, &TNFSeR_SigISSWeb::Decimal);
  NFSe.Servico.xPais = Texto(r, "pais_local_prest");
  // The discounts have no element of their own in this reader; the total uses whatever NFSe
  // already holds for them.
  v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
  LerObra(r);
  LerIntermediario(r);
  return true;
}

// Gives Centavos the same signature as Decimal, so that LerImpostos can take either one. The
// element name is passed on for the error text.
double TNFSeR_SigISSWeb::CentavosDe(XmlElement r, std::string_view nome) { return Centavos(Texto(r, nome), nome); }

// Called for an RPS only. There is no test for an absent work here; the writer's own test on the
// street decides whether the group is written again.
void TNFSeR_SigISSWeb::LerObra(XmlElement r) {
  TDadosConstrucaoCivil& o = NFSe.ConstrucaoCivil;
  o.Endereco.CEP = Texto(r, "cep_obra");
  o.Endereco.xMunicipio = Texto(r, "cidade_obra");
  o.Endereco.UF = Texto(r, "uf_obra");
  o.Endereco.Bairro = Texto(r, "bairro_obra");
  o.Endereco.Endereco = Texto(r, "logradouro_obra");
  o.Endereco.Numero = Texto(r, "logradouro_numero_obra");
  o.Art = Texto(r, "insc_imobiliaria_fiscal_obra");
  o.CodigoObra = Texto(r, "cno_obra");
}

// The person type and the foreign flag of the intermediary are not read, as the writer derives
// them from the document number and the country code.
void TNFSeR_SigISSWeb::LerIntermediario(XmlElement r) {
  TDadosIntermediario& i = NFSe.Intermediario;
  i.Identificacao.CpfCnpj = Texto(r, "cnpj_cpf_intermediario");
  i.Identificacao.InscricaoEstadual = Texto(r, "ie_intermediario");
  i.Identificacao.InscricaoMunicipal = Texto(r, "im_intermediario");
  i.RazaoSocial = Texto(r, "razao_social_intermediario");
  i.Endereco.Endereco = Texto(r, "endereco_intermediario");
  i.Endereco.Numero = Texto(r, "numero_ende_intermediario");
  i.Endereco.Complemento = Texto(r, "complemento_ende_intermediario");
  i.Endereco.Bairro = Texto(r, "bairro_intermediario");
  i.Endereco.CEP = Texto(r, "cep_intermediario");
  i.Endereco.xMunicipio = Texto(r, "cidade_intermediario");
  i.Endereco.UF = Texto(r, "uf_intermediario");
  i.Endereco.xPais = Texto(r, "pais_intermediario");
  i.Contato.Telefone = Texto(r, "fone_intermediario");
  i.Contato.Email = Texto(r, "email_intermediario");
}

bool TNFSeR_SigISSWeb::LerXmlNfse(XmlElement r) {
  LerPartes(r);
  TNFSe& n = NFSe;
  auto& p = n.Prestador.IdentificacaoPrestador;
  // Only "J" makes a company; any other text is read as a person.
  p.Tipo = Texto(r, "pessoa_prestador") == "J" ? TTipoPessoa::tpPJdoMunicipio : TTipoPessoa::tpPF;
  p.InscricaoEstadual = Texto(r, "ie_prestador");
  p.InscricaoMunicipal = Texto(r, "im_prestador");
  n.Prestador.RazaoSocial = Texto(r, "razao_social_prestador");
  TEndereco& e = n.Prestador.Endereco;
  e.Endereco = Texto(r, "endereco_prestador");
  e.Numero = Texto(r, "numero_ende_prestador");
  e.Bairro = Texto(r, "bairro_prestador");
  e.CEP = Texto(r, "cep_prestador");
  e.xMunicipio = Texto(r, "cidade_prestador");
  e.UF = Texto(r, "uf_prestador");
  n.Prestador.Contato.Telefone = Texto(r, "fone_prestador");
  n.Prestador.Contato.Email = Texto(r, "email_prestador");
  n.Servico.xFormaPagamento = Texto(r, "forma_de_pagamento");
  // Looks up the description by the service code that LerPartes has just stored.
  n.Servico.xItemListaServico = ObterDescricaoServico(n.Servico.ItemListaServico);
  TValores& v = n.Servico.Valores;
  v.ValorServicos = Centavos(Texto(r, "valor_nf"), "valor_nf");
  v.ValorDeducoes = Centavos(Texto(r, "deducao"), "deducao");
  const std::string retido = RetidoSigISSWeb(Texto(r, "iss_retido"));
  v.IssRetido = retido == "S"   ? TnfseSituacaoTributaria::stRetencao
                : retido == "F" ? TnfseSituacaoTributaria::stRetidoForaMunicipio
                : retido == "D" ? TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido
                                : TnfseSituacaoTributaria::stNormal;
  // The two letters for ISS outside the municipality, "F" and "D", give no2; "S", "N" and empty
  // text give no1.
  n.NaturezaOperacao = retido == "F" || retido == "D" ? TnfseNaturezaOperacao::no2 : TnfseNaturezaOperacao::no1;
  LerImpostos(r, &TNFSeR_SigISSWeb::CentavosDe);
  // Needs ValorIss, so it follows LerImpostos. ISS withheld outside the municipality ("F") does
  // not count here and leaves 0.
  v.ValorIssRetido = v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorIss : 0;
  // Sums of money in cents, so that the net value is the one the note states.
  auto m = [](double x) { return dinheiro(x); };
  v.RetencoesFederais = (m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll)).toDouble();
  v.ValorTotalNotaFiscal = (m(v.ValorServicos) - m(v.DescontoCondicionado) - m(v.DescontoIncondicionado)).toDouble();
  // Uses RetencoesFederais and ValorIssRetido, so both must be worked out first. With services of
  // 1000.00, PIS 6.50, COFINS 30.00 and withheld ISS of 50.00, the federal part is 36.50 and the
  // net value 913.50.
  v.ValorLiquidoNfse = (m(v.ValorServicos) - m(v.RetencoesFederais) - m(v.OutrasRetencoes) - m(v.ValorIssRetido) -
                        m(v.DescontoIncondicionado) - m(v.DescontoCondicionado))
                           .toDouble();
  n.ValoresNfse.ValorLiquidoNfse = v.ValorServicos;
  n.OptanteSimplesNacional = Texto(r, "regime") == "S" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  n.SituacaoNfse = Texto(r, "cancelada") == "S" ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
  n.CodigoVerificacao = Texto(r, "codigo");
  LerCampoLink();
  return true;
}

}  // namespace orvane::dfe::nfse
