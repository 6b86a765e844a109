/*
 * Reads an ISSLencois document into the NFSe record, either an issued NFS-e or an RPS. LerXml
 * loads the text, tells the two kinds apart and passes the root to LerXmlNfse or LerXmlRps, which
 * fill the record group by group. The line-break mark is kept in quebraLinha_ before any text is
 * read, since TrocarQuebra depends on it. Flags outside their allowed values refuse the document
 * instead of falling back to a default.
 */
#include "dfe/nfse/providers/isslencois/ler_xml.h"

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
using LX = platform::dfe::XmlElement;
// Passes an absent parent through as an absent child, so a lookup can continue below an optional
// element without its own test.
LX lcFilho(LX no, std::string_view nome) { return no ? no.child(nome) : LX(); }
// A one-digit flag of the layout ("0" or "1"; empty when absent): any other text is no
// value of the flag and refuses the document, naming its element.
std::string lcBandeira(const std::string& t, std::string_view nome) {
  if (!t.empty() && t != "0" && t != "1") interchange::ini::unreadableCode(t, nome);
  return t;
}
}  // namespace

// The retention flags the NFS-e gives as numbers: 0 is withheld, 1 is not; another
// amount is no flag.
TnfseSimNao TNFSeR_ISSLencois::Retido(XmlElement raiz, std::string_view nome) {
  // The exact comparison on a double is sound here, because 0 and 1 have exact binary forms. The
  // refusal carries the original text, not the converted number.
  const double v = Decimal(raiz, nome);
  if (v != 0 && v != 1) RecusarCodigo(Texto(raiz, nome), nome);
  return v == 0 ? TnfseSimNao::snSim : TnfseSimNao::snNao;
}

// With no mark configured the text is returned as it is, since an empty search text marks no place
// to replace. Otherwise each mark becomes a carriage return and line feed.
std::string TNFSeR_ISSLencois::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_ISSLencois::LerXml() {
  // Has to come before the readers below, which exchange line breaks through this field.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  // "PASNF" is the group the RPS writer creates, while an issued NFS-e names its group "PAS". The
  // shorter name does not contain the longer one, so it does not trigger the RPS branch.
  const bool rps = Arquivo.find("PASNF") != std::string::npos;
  tpXML = rps ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
  NFSe.tpXML = tpXML;
  const bool r = rps ? LerXmlRps(d.root()) : LerXmlNfse(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// Order matters in this method: the taker's type is decided against the provider's municipality,
// and the totals at the end use amounts read before them.
bool TNFSeR_ISSLencois::LerXmlNfse(XmlElement raiz) {
  // Only "0" means cancelled; "1" and an absent element both give a normal note. The note and its
  // RPS take the same state.
  const bool cancelada = lcBandeira(Texto(raiz, "Situacao"), "Situacao") == "0";
  NFSe.SituacaoNfse = cancelada ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
  NFSe.StatusRps = cancelada ? TStatusRPS::srCancelado : TStatusRPS::srNormal;
  NFSe.Numero = Texto(raiz, "Numero");
  NFSe.DataEmissao = NFSe.Competencia = Data(raiz, "EmissaoData");
  NFSe.CodigoVerificacao = Texto(raiz, "CodigoValidacao");
  // The fields emptied here are reset so that values already in the record do not survive as if
  // this document had given them.
  NFSe.NfseSubstituida.clear();
  NFSe.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
  NFSe.RpsSubstituido = TIdentificacaoRps();
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  if (LX p = raiz.child("Prestador")) {
    TDadosPrestador& pr = NFSe.Prestador;
    pr.IdentificacaoPrestador.CpfCnpj = Texto(p, "Inscricao");
    pr.IdentificacaoPrestador.InscricaoMunicipal = Texto(p, "InscricaoMunicipal");
    pr.RazaoSocial = Texto(p, "RazaoSocial");
    pr.NomeFantasia = Texto(p, "NomeFantasia");
    NFSe.OptanteSimplesNacional =
        lcBandeira(Texto(p, "SuperSimples"), "SuperSimples") == "0" ? TnfseSimNao::snNao : TnfseSimNao::snSim;
    if (LX e = p.child("Endereco")) {
      pr.Endereco.Endereco = Texto(e, "Logradouro");
      pr.Endereco.Numero = Texto(e, "Numero");
      pr.Endereco.Complemento = Texto(e, "Complemento");
      pr.Endereco.Bairro = Texto(e, "Bairro");
      pr.Endereco.CodigoMunicipio = Texto(e, "CidadeIBGE");
      pr.Endereco.xMunicipio = Texto(e, "Cidade");
      pr.Endereco.UF = Texto(e, "Estado");
      pr.Endereco.CEP = Texto(e, "Cep");
      pr.Endereco.CodigoPais = 1058;
      pr.Endereco.xPais = "BRASIL";
      // The issuing body is taken from the provider's address, so it is filled only when that
      // address is present.
      NFSe.OrgaoGerador.CodigoMunicipio = pr.Endereco.CodigoMunicipio;
      NFSe.OrgaoGerador.Uf = pr.Endereco.UF;
    }
    // The provider's municipality code, 0 when it is not one.
    const std::string mun = core::trimControl(pr.Endereco.CodigoMunicipio);
    // Nine digits at most keep std::stoi within a 32-bit int, since 999999999 fits and ten digits
    // might not. "1234567" gives 1234567, while "12A", an empty text or a longer one gives 0
    // without an exception.
    s.MunicipioIncidencia = !mun.empty() && mun.size() <= 9 && digitsOf(mun) == mun ? std::stoi(mun) : 0;
    if (LX a = p.child("Atividade")) {
      s.ItemListaServico = Texto(a, "Codigo");
      s.xItemListaServico = Texto(a, "Descricao");
      s.CodigoMunicipio = Texto(a, "CidadeExecucao");
    }
  }
  if (LX pas = raiz.child("PAS")) {
    // The whole identification is replaced first, so an earlier series or type does not stay
    // beside the new number.
    NFSe.IdentificacaoRps = TIdentificacaoRps();
    NFSe.IdentificacaoRps.Numero = Texto(pas, "Numero");
    NFSe.DataEmissaoRps = Data(pas, "DataGeracao");
    NFSe.dhRecebimento = DataHora(pas, "DataProcessamento");
  }
  s.Discriminacao = TrocarQuebra(Texto(raiz, "Descricao"));
  if (LX t = raiz.child("Tomador")) {
    TDadosTomador& tm = NFSe.Tomador;
    tm.IdentificacaoTomador.CpfCnpj = Texto(t, "Inscricao");
    tm.IdentificacaoTomador.InscricaoMunicipal = Texto(t, "InscricaoMunicipal");
    tm.RazaoSocial = Texto(t, "Nome");
    tm.Contato.Email = Texto(t, "Email");
    tm.Contato.Telefone.clear();
    if (LX e = t.child("Endereco")) {
      tm.Endereco.CodigoMunicipio = Texto(e, "CidadeIBGE");
      tm.Endereco.Endereco = Texto(e, "Logradouro");
      tm.Endereco.Numero = Texto(e, "Numero");
      tm.Endereco.Complemento = Texto(e, "Complemento");
      tm.Endereco.Bairro = Texto(e, "Bairro");
      tm.Endereco.xMunicipio = Texto(e, "Cidade");
      tm.Endereco.UF = Texto(e, "Estado");
      tm.Endereco.CEP = Texto(e, "Cep");
      tm.Endereco.TipoLogradouro.clear();
      const std::string mun = core::trimControl(tm.Endereco.CodigoMunicipio);
      // Any value but "1" makes the taker a natural person. For "1" the municipality decides: a
      // code different from the provider's gives a company from outside, an equal or empty code a
      // local one. The provider's group must therefore be read first.
      if (Texto(e, "TipoPessoa") != "1") tm.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
      else
        tm.IdentificacaoTomador.Tipo = !mun.empty() && mun != NFSe.Prestador.Endereco.CodigoMunicipio
                                           ? TTipoPessoa::tpPJforaMunicipio
                                           : TTipoPessoa::tpPJdoMunicipio;
    }
  }
  v.BaseCalculo = Decimal(raiz, "BaseDeCalculo");
  v.ValorIss = Decimal(raiz, "ValorISS");
  v.ValorServicos = Decimal(raiz, "ValorTotal");
  v.ValorDeducoes = Decimal(raiz, "ValorDeducao");
  v.Aliquota = Decimal(raiz, "Aliquota");
  v.ValorPis = Decimal(raiz, "ValorPIS");
  v.ValorCofins = Decimal(raiz, "ValorCOFINS");
  // These elements carry flags in the NFS-e, whereas LerXmlRps reads the same names as amounts;
  // the two readings cannot be shared.
  v.RetidoIr = Retido(raiz, "RetencaoIRRF");
  v.RetidoInss = Retido(raiz, "RetencaoINSS");
  v.RetidoPis = Retido(raiz, "RetencaoPIS");
  v.RetidoCofins = Retido(raiz, "RetencaoCOFINS");
  v.RetidoCsll = Retido(raiz, "RetencaoCSLL");
  if (LX c = raiz.child("Cancelamento")) {
    NFSe.NfseCancelamento.DataHora = Data(c, "DataCancelamento");
    // The cancellation counts as successful only when its date could be filled; the group alone is
    // not enough.
    NFSe.NfseCancelamento.Sucesso = !NFSe.NfseCancelamento.DataHora.isEmpty();
    NFSe.NfseCancelamento.Pedido.CodigoCancelamento = Texto(c, "MotivoCodigo");
  }
  LerInformacoes(raiz);
  // The derived amounts are worked in money, not in binary fractions.
  auto m = [](double x) { return dinheiro(x); };
  // For services of 1000.00, PIS of 6.50, COFINS of 30.00, a discount of 50.00 and the rest zero,
  // the federal retentions are 36.50, the net value is 913.50 and the note's total is 950.00. The
  // retentions lower the net value but not the total.
  const core::Currency retencoes = m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll);
  const core::Currency descontos = m(v.DescontoIncondicionado) + m(v.DescontoCondicionado);
  v.RetencoesFederais = retencoes.toDouble();
  v.ValorLiquidoNfse =
      (m(v.ValorServicos) - retencoes - m(v.OutrasRetencoes) - m(v.ValorIssRetido) - descontos).toDouble();
  v.ValorTotalNotaFiscal = (m(v.ValorServicos) - descontos).toDouble();
  NFSe.NomeArq = NFSe.Numero + "-nfse.xml";
  LerCampoLink();
  return true;
}

// Joins the "Informacao" items one per line. Each is added with a break before it and the trim
// removes the first one, so "A" and "B" give two lines with no blank line above. Without the group
// the record's text stays untouched.
void TNFSeR_ISSLencois::LerInformacoes(XmlElement raiz) {
  LX i = raiz.child("Informacoes");
  if (!i) return;
  std::string t;
  for (LX c : i.children("Informacao")) t += "\r\n" + c.text();
  NFSe.InformacoesComplementares = TrocarQuebra(core::trimControl(t));
}

// Reads back the elements that TNFSeW_ISSLencois writes. The retention elements hold amounts here
// and fill the tax values directly.
bool TNFSeR_ISSLencois::LerXmlRps(XmlElement raiz) {
  TValores& v = NFSe.Servico.Valores;
  NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(raiz, "InscricaoMunicipal");
  LerPASNF(raiz);
  LerTomador(raiz);
  NFSe.Servico.CodigoMunicipio = Texto(raiz, "CidadeExecucao");
  NFSe.Servico.Descricao = Texto(raiz, "Descricao");
  v.ValorServicos = Decimal(raiz, "ValorTotal");
  v.ValorDeducoes = Decimal(raiz, "ValorDeducao");
  v.Aliquota = Decimal(raiz, "Aliquota");
  v.ValorIr = Decimal(raiz, "RetencaoIRRF");
  v.ValorInss = Decimal(raiz, "RetencaoINSS");
  v.ValorPis = Decimal(raiz, "RetencaoPIS");
  v.ValorCofins = Decimal(raiz, "RetencaoCOFINS");
  v.ValorCsll = Decimal(raiz, "RetencaoCSLL");
  // Kept after the general rate, because the rate of this group, when the group is present,
  // replaces it.
  LerRecolhimentoFora(raiz);
  return true;
}

void TNFSeR_ISSLencois::LerPASNF(XmlElement raiz) {
  LX p = raiz.child("PASNF");
  NFSe.Numero = Texto(p, "Numero");
  NFSe.DataEmissao = Data(p, "Data");
}

void TNFSeR_ISSLencois::LerTomador(XmlElement raiz) {
  LX t = raiz.child("Tomador");
  NFSe.Tomador.IdentificacaoTomador.CpfCnpj = Texto(t, "CPF_CNPJ");
  NFSe.Tomador.RazaoSocial = Texto(t, "Nome");
  LerEnderecoTomador(t);
  NFSe.Tomador.Contato.Email = Texto(raiz, "Email");
}

// Without a taker or an address the record's address is left as it was.
void TNFSeR_ISSLencois::LerEnderecoTomador(XmlElement tomador) {
  LX e = lcFilho(tomador, "Endereco");
  if (!e) return;
  TEndereco& a = NFSe.Tomador.Endereco;
  a.Endereco = Texto(e, "Logradouro");
  a.Numero = Texto(e, "Numero");
  a.Complemento = Texto(e, "Complemento");
  a.Bairro = Texto(e, "Bairro");
  // The municipality is a code of digits; any other text makes the RPS unreadable.
  const int municipio = Inteiro(e, "Municipio");
  a.CodigoMunicipio = Texto(e, "Municipio");
  std::string uf, nome;
  // The document gives only the municipality's code, so its name and state come from this lookup.
  // The name is overwritten, but a state already in the record is kept.
  ObterNomeMunicipio(municipio, uf, nome);
  a.xMunicipio = nome;
  if (a.UF.empty()) a.UF = uf;
}

void TNFSeR_ISSLencois::LerRecolhimentoFora(XmlElement raiz) {
  LX r = raiz.child("RecolhimentoFora");
  if (!r) return;
  // "1" makes the taker responsible; "0" or an absent flag leaves the provider responsible.
  NFSe.Servico.ResponsavelRetencao =
      lcBandeira(Texto(r, "Obrigacao"), "Obrigacao") == "1" ? TnfseResponsavelRetencao::rtTomador
                                                             : TnfseResponsavelRetencao::rtPrestador;
  NFSe.Servico.Valores.Aliquota = Decimal(r, "Aliquota");
}

}  // namespace orvane::dfe::nfse
