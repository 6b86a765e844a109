/*
 * Loads a GeisWeb XML, either an RPS or an issued note, into the document model. LerXml checks the
 * input, decides the kind from the root and passes it to LerXmlRps or LerXmlNfse. Both read their
 * own header fields, share LerGrupos for the service, the parties and the taxes, and finish with
 * Totalizar, which computes from the values just read. Codes that are filled but unknown are
 * handed to RecusarCodigo.
 */
#include "dfe/nfse/providers/geisweb/ler_xml.h"

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
std::string gwrDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}
}  // namespace

// The line break mark is taken from the configuration before any group is read, because LerGrupos
// needs it to restore the description.
bool TNFSeR_GeisWeb::LerXml() {
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  // Input that is blank once trimmed is rejected before parsing, so it gets its own message, apart
  // from that of a document without a root.
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  XmlElement raiz = d.root();
  // The elements decide, not a "Nfse" inside some value: an "Rps" that a batch query
  // returns with its NFS-e's identification is that NFS-e.
  tpXML = raiz.name() == "Rps" && !Grupo(raiz, "IdentificacaoNfse") ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
  NFSe.tpXML = tpXML;
  // Both paths fill the service description, which the item reading below takes as its input; it
  // therefore has to run after them.
  const bool r = tpXML == TtpXML::txmlRPS ? LerXmlRps(raiz) : LerXmlNfse(raiz);
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// Without the group the number already read stays. With it, the number is replaced by the group's.
void TNFSeR_GeisWeb::LerIdentificacaoRps(XmlElement no) {
  if (XmlElement id = Grupo(no, "IdentificacaoRps")) NFSe.IdentificacaoRps.Numero = Texto(id, "NumeroRps");
}

// Reads the groups that RPS and note have in common. Each group is optional, and one that is
// absent leaves its fields as they were. NCM and NBS hang directly from the root and are assigned
// in every case.
void TNFSeR_GeisWeb::LerGrupos(XmlElement no) {
  bool ok = true;
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  if (XmlElement sv = Grupo(no, "Servico")) {
    if (XmlElement vl = Grupo(sv, "Valores")) {
      v.ValorServicos = Decimal(vl, "ValorServicos");
      v.BaseCalculo = Decimal(vl, "BaseCalculo");
      v.Aliquota = Decimal(vl, "Aliquota");
      v.ValorIss = Decimal(vl, "IssDevido");
      v.ValorIssRetido = Decimal(vl, "IssRetido");
    }
    // The answer has one service code, which fills both the list item and the municipal taxation
    // code; the description is then looked up once for both.
    s.ItemListaServico = s.CodigoTributacaoMunicipio = Texto(sv, "CodigoServico");
    s.xItemListaServico = s.xCodigoTributacaoMunicipio = ObterDescricaoServico(s.ItemListaServico);
    const std::string disc = Texto(sv, "Discriminacao");
    // Undoes the mark that stands for a line break: with "|" configured, "a|b" becomes two lines.
    // With no mark configured there is nothing to search for and the text is kept as it came.
    s.Discriminacao = quebraLinha_.empty() ? disc : core::replaceAll(disc, quebraLinha_, "\r\n");
    s.CodigoMunicipio = Texto(sv, "MunicipioPrestacaoServico");
    // An unknown entry type is refused: taken for the first it would pass a cancelled
    // note for a normal one.
    const std::string lancamento = Texto(sv, "TipoLancamento");
    s.TipoLancamento = StrToTipoLancamento(ok, lancamento);
    // Only a filled code is refused. An absent or empty type goes on with the value the conversion
    // returned.
    if (!ok && !lancamento.empty()) RecusarCodigo(lancamento, "TipoLancamento");
    // The note's status follows from the entry type: only the cancelled type gives a cancelled
    // note.
    NFSe.SituacaoNfse = s.TipoLancamento == TTipoLancamento::tlCancelado ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
  }
  if (XmlElement p = Grupo(no, "PrestadorServico")) {
    TDadosPrestador& d = NFSe.Prestador;
    if (XmlElement id = Grupo(p, "IdentificacaoPrestador")) {
      d.IdentificacaoPrestador.CpfCnpj = Texto(id, "CnpjCpf");
      d.IdentificacaoPrestador.InscricaoMunicipal = Texto(id, "InscricaoMunicipal");
    }
    d.RazaoSocial = Texto(p, "RazaoSocial");
    if (XmlElement e = Grupo(p, "Endereco")) {
      d.Endereco.Endereco = Texto(e, "Rua");
      d.Endereco.Numero = Texto(e, "Numero");
      d.Endereco.Bairro = Texto(e, "Bairro");
      d.Endereco.xMunicipio = Texto(e, "Cidade");
      d.Endereco.UF = Texto(e, "Estado");
      d.Endereco.CEP = Texto(e, "Cep");
    }
    if (XmlElement c = Grupo(p, "Contato")) {
      d.Contato.Telefone = Texto(c, "Telefone");
      d.Contato.Email = Texto(c, "Email");
    }
  }
  if (XmlElement t = Grupo(no, "TomadorServico")) {
    TDadosTomador& d = NFSe.Tomador;
    if (XmlElement id = Grupo(t, "IdentificacaoTomador")) d.IdentificacaoTomador.CpfCnpj = Texto(id, "CnpjCpf");
    d.RazaoSocial = Texto(t, "RazaoSocial");
    if (XmlElement e = Grupo(t, "Endereco")) {
      d.Endereco.Endereco = Texto(e, "Rua");
      d.Endereco.Numero = Texto(e, "Numero");
      d.Endereco.Bairro = Texto(e, "Bairro");
      d.Endereco.xMunicipio = gwrDigitos(Texto(e, "Cidade"));
      d.Endereco.UF = Texto(e, "Estado");
      d.Endereco.CEP = Texto(e, "Cep");
    }
  }
  if (XmlElement o = Grupo(no, "OrgaoGerador")) {
    NFSe.OrgaoGerador.CodigoMunicipio = Texto(o, "CodigoMunicipio");
    NFSe.OrgaoGerador.Uf = Texto(o, "Uf");
  }
  if (XmlElement im = Grupo(no, "OutrosImpostos")) {
    v.ValorPis = Decimal(im, "Pis");
    v.ValorCofins = Decimal(im, "Cofins");
    v.ValorCsll = Decimal(im, "Csll");
    v.ValorIr = Decimal(im, "Irrf");
    v.ValorInss = Decimal(im, "Inss");
  }
  s.CodigoNCM = Texto(no, "NCM");
  s.CodigoNBS = Texto(no, "NBS");
  // Of the reform's group only its values: refunds and the taxation group.
  if (XmlElement ib = Grupo(no, "IBSCBS")) LerValoresIBSCBS(Grupo(ib, "valores"), NFSe.IBSCBS.valores);
}

// Derives the totals, so it has to run after LerGrupos. The sums are made in Currency to avoid the
// rounding of binary fractions. With services of 1000.00, INSS of 110.00 and ISS withheld of
// 50.00, the net value is 840.00. PIS, COFINS, IR and CSLL do not lower it; together with INSS
// they form the federal withholdings. The discounts are not read in this reader.
void TNFSeR_GeisWeb::Totalizar() {
  using core::Currency;
  TValores& v = NFSe.Servico.Valores;
  auto c = [](double x) { return dinheiro(x); };
  v.ValorLiquidoNfse = (c(v.ValorServicos) - c(v.ValorInss) - c(v.ValorIssRetido)).toDouble();
  v.ValorTotalNotaFiscal = (c(v.ValorServicos) - c(v.DescontoCondicionado) - c(v.DescontoIncondicionado)).toDouble();
  v.RetencoesFederais = (c(v.ValorPis) + c(v.ValorCofins) + c(v.ValorInss) + c(v.ValorIr) + c(v.ValorCsll)).toDouble();
}

bool TNFSeR_GeisWeb::LerXmlNfse(XmlElement n) {
  bool ok = true;
  if (XmlElement id = Grupo(n, "IdentificacaoNfse")) {
    NFSe.Numero = Texto(id, "Numero");
    // The number may come under either name; "NumeroNfse" is tried only when "Numero" gave
    // nothing.
    if (NFSe.Numero.empty()) NFSe.Numero = Texto(id, "NumeroNfse");
    NFSe.CodigoVerificacao = Texto(id, "CodigoVerificacao");
    NFSe.IdentificacaoRps.Numero = Texto(id, "NumeroRps");
  }
  // Runs after the identification of the note, so when an IdentificacaoRps group is also present
  // its number replaces the one read above.
  LerIdentificacaoRps(n);
  NFSe.DataEmissao = DataDiaMesAno(n, "DataEmissao");
  NFSe.dhRecebimento = DataDiaMesAno(n, "DataLancamento");
  NFSe.Competencia = DataDiaMesAno(n, "Competencia");
  const std::string regime = Texto(n, "Regime");
  // A missing regime leaves the field untouched; one that is filled but not in the provider's
  // table is refused.
  if (!regime.empty()) {
    NFSe.RegimeEspecialTributacao = provider_.StrToRegimeEspecialTributacao(ok, regime);
    if (!ok) RecusarCodigo(regime, "Regime");
  }
  LerGrupos(n);
  // The link can still hold an escaped ampersand after the XML was parsed; it is turned back so
  // that the query parameters separate properly.
  NFSe.Link = core::replaceAll(Texto(n, "LinkConsulta"), "&amp;", "&");
  Totalizar();
  return true;
}

// An RPS has no number, verification code or link of its own to read, so only its date, its number
// and the shared groups are loaded before the totals.
bool TNFSeR_GeisWeb::LerXmlRps(XmlElement r) {
  NFSe.DataEmissao = DataDiaMesAno(r, "DataEmissao");
  LerIdentificacaoRps(r);
  LerGrupos(r);
  Totalizar();
  return true;
}

}  // namespace orvane::dfe::nfse
