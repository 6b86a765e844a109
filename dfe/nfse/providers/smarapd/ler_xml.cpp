/*
 * Fills the shared NFSe from either of two SmarAPD documents: the RPS as the writer produces it,
 * or the city's "nfdok" answer. LerXml loads the line-break setting, parses the text, chooses the
 * branch and finally works on the service description. The answer branch reads the header first,
 * then LerItens, whose total feeds the derived amounts, so that order has to stay. NFSe may
 * already hold data, which is why many fields are cleared or reset explicitly.
 */
#include "dfe/nfse/providers/smarapd/ler_xml.h"

#include "core/arredondamento.h"
#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

// Lists longer than a note holds are refused whole, not kept entry by entry.
constexpr std::size_t kMaxParcelasSmarAPD = 999;

// Cuts at the first separator; without one the whole text is returned, trimmed.
std::string smarAntes(const std::string& s, const std::string& sep) {
  const std::size_t p = s.find(sep);
  return core::trimControl(p == std::string::npos ? s : s.substr(0, p));
}
// Unlike smarAntes, a missing separator gives an empty text, so a part that was not written does
// not repeat the whole line.
std::string smarDepois(const std::string& s, const std::string& sep) {
  const std::size_t p = s.find(sep);
  return p == std::string::npos ? std::string() : core::trimControl(s.substr(p + sep.size()));
}

}  // namespace

// An empty setting means there is nothing to replace, and the text comes back unchanged. With "|"
// as the setting, "a|b" becomes two lines.
std::string TNFSeR_SmarAPD::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_SmarAPD::LerXml() {
  // Loaded before either branch runs, because both pass texts through TrocarQuebra.
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  // The raw text is searched instead of the root's name, since "nfdok" may be the root or lie
  // below it; LerXmlNfse handles both.
  tpXML = Arquivo.find("nfdok") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  const bool r = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  // Runs after the branch because LerXmlNfse clears the description and LerItens rebuilds it.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_SmarAPD::LerXmlRps(XmlElement no) {
  NFSe.IdentificacaoRps.Serie = Texto(no, "codseriedocumento");
  NFSe.IdentificacaoRps.Numero = Texto(no, "numerort");
  NFSe.DataEmissaoRps = DataDiaMesAno(no, "dataemissaort");
  const std::string fg = Texto(no, "fatorgerador");
  // Reset first, so that a document without the element does not keep the competence of an earlier
  // read.
  NFSe.Competencia = {};
  if (!fg.empty()) {
    // "MMYYYY": the competence is the first day of the month written. Anything else is no
    // competence and makes the document unreadable, naming the element.
    const int mes = fg.size() == 6 && digitsOf(fg) == fg ? std::stoi(fg.substr(0, 2)) : 0;
    // "032024" gives month 3 and year 2024, hence 1 March 2024. "32024" has five characters, so
    // the month stays 0 and the text is refused; "132024" is refused for month 13. The digit check
    // comes before std::stoi, which would throw its own exception on letters.
    const int ano = mes ? std::stoi(fg.substr(2)) : 0;
    if (mes < 1 || mes > 12 || ano < 1)
      throw EZAZiDFeException("Conteúdo inválido para data em fatorgerador: \"" + fg + "\"");
    NFSe.Competencia = core::DateTime::fromCivil(ano, mes, 1);
  }
  const std::string nat = Texto(no, "codnaturezaoperacao");
  // A missing nature becomes noNenhum without going through the code conversion.
  NFSe.NaturezaOperacao = nat.empty() ? TnfseNaturezaOperacao::noNenhum : StrToNaturezaOperacao(nat);
  NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal = Texto(no, "inscricaomunicipalemissor");
  NFSe.DataEmissao = DataDiaMesAno(no, "dataemissao");
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(no, "razaotomador");
  t.NomeFantasia = Texto(no, "nomefantasiatomador");
  t.IdentificacaoTomador.CpfCnpj = Texto(no, "cpfcnpjtomador");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(no, "inscricaoestadualtomador");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(no, "inscricaomunicipaltomador");
  // A foreign taker ("O") is marked by its municipality; a national one keeps its code.
  if (Texto(no, "tppessoa") == "O") t.Endereco.CodigoMunicipio = "9999999";
  t.Endereco.Endereco = Texto(no, "enderecotomador");
  t.Endereco.Numero = Texto(no, "numeroendereco");
  t.Endereco.xMunicipio = Texto(no, "cidadetomador");
  t.Endereco.UF = Texto(no, "estadotomador");
  t.Endereco.xPais = Texto(no, "paistomador");
  t.Endereco.CEP = Texto(no, "ceptomador");
  t.Endereco.Bairro = Texto(no, "bairrotomador");
  t.Contato.Telefone = Texto(no, "fonetomador");
  t.Contato.Email = Texto(no, "emailtomador");
  NFSe.OutrasInformacoes = TrocarQuebra(Texto(no, "observacao"));
  // A group that is present replaces the instalments already in the note; a missing group leaves
  // them as they were. The items below follow the same rule.
  if (XmlElement tf = Grupo(no, "tbfatura")) {
    NFSe.CondicaoPagamento.Parcelas.Clear();
    for (XmlElement f : Repetidos(tf, "fatura", kMaxParcelasSmarAPD)) {
      TParcelasCollectionItem& p = NFSe.CondicaoPagamento.Parcelas.New();
      p.Parcela = Texto(f, "numfatura");
      p.DataVencimento = DataDiaMesAno(f, "vencimentofatura");
      p.Valor = Decimal(f, "valorfatura");
    }
  }
  if (XmlElement ts = Grupo(no, "tbservico")) {
    NFSe.Servico.ItemServico.Clear();
    for (XmlElement s : Repetidos(ts, "servico", kMaxItensServico)) {
      TItemServicoCollectionItem& it = NFSe.Servico.ItemServico.New();
      it.Quantidade = Decimal(s, "quantidade");
      it.Descricao = TrocarQuebra(Texto(s, "descricao"));
      it.CodServ = Texto(s, "codatividade");
      it.ValorUnitario = Decimal(s, "valorunitario");
      it.Aliquota = Decimal(s, "aliquota");
      // The RPS has no item total, so it is worked out in money: quantity 3 at 19.90 gives 59.70.
      it.ValorTotal = core::arredondarPar(core::moeda(it.Quantidade * it.ValorUnitario)).toDouble();
      // The note holds one withholding flag, so the last item read decides it; GerarTbServico
      // writes the same value in each item. Any text but "true", "i" included, is read as
      // stNormal.
      NFSe.Servico.Valores.IssRetido = Texto(s, "impostoretido") == "true" ? TnfseSituacaoTributaria::stRetencao
                                                                           : TnfseSituacaoTributaria::stNormal;
    }
  }
  NFSe.Transportadora.xNomeTrans = Texto(no, "razaotransportadora");
  NFSe.Transportadora.xCpfCnpjTrans = Texto(no, "cpfcnpjtransportadora");
  NFSe.Transportadora.xEndTrans = Texto(no, "enderecotransportadora");
  TValores& v = NFSe.Servico.Valores;
  v.ValorPis = Decimal(no, "pis");
  v.ValorCofins = Decimal(no, "cofins");
  v.ValorCsll = Decimal(no, "csll");
  v.ValorIr = Decimal(no, "irrf");
  v.ValorInss = Decimal(no, "inss");
  v.JustificativaDeducao = Texto(no, "descdeducoesconstrucao");
  v.ValorDeducoes = Decimal(no, "totaldeducoesconstrucao");
  return true;
}

bool TNFSeR_SmarAPD::LerXmlNfse(XmlElement raiz) {
  NFSe.SituacaoNfse = TStatusNFSe::snNormal;
  // Three shapes are accepted: "nfdok" as the root, "nfdok" below the root, or NewDataSet directly
  // under the root when the first two lead to none.
  XmlElement ok = raiz.name() == "nfdok" ? raiz : raiz.find("nfdok");
  XmlElement ds = ok ? Grupo(ok, "NewDataSet") : XmlElement();
  if (!ds) ds = Grupo(raiz, "NewDataSet");
  XmlElement n = ds ? Grupo(ds, "NOTA_FISCAL") : XmlElement();
  // Returns true with just the status reset, so true does not prove that a note was found.
  if (!n) return true;
  NFSe.Numero = Texto(n, "NumeroNota");
  NFSe.CodigoVerificacao = Texto(n, "ChaveValidacao");
  // The one date of the answer serves all four date fields, and the cancellation below copies it
  // too, so it has to be read before them.
  NFSe.DataEmissaoRps = DataHora(n, "DataEmissao");
  NFSe.Competencia = NFSe.DataEmissao = NFSe.dhRecebimento = NFSe.DataEmissaoRps;
  const std::string nat = Texto(n, "NaturezaOperacao");
  NFSe.NaturezaOperacao = nat.empty() ? TnfseNaturezaOperacao::noNenhum : StrToNaturezaOperacao(nat);
  NFSe.OutrasInformacoes = TrocarQuebra(Texto(n, "Observacao"));
  NFSe.MotivoCancelamento.clear();
  NFSe.Intermediario.Identificacao.CpfCnpj.clear();
  if (Texto(n, "SituacaoNf") == "Cancelada") {
    NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
    NFSe.NfseCancelamento.DataHora = NFSe.DataEmissao;
  }
  NFSe.IdentificacaoRps.Numero = Texto(n, "NumeroRps");
  NFSe.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
  NFSe.InfID.ID = digitsOf(NFSe.Numero);
  TDadosPrestador& p = NFSe.Prestador;
  p.RazaoSocial = Texto(n, "TimbreContribuinteLinha1");
  // One printed line holds three fields. "Rua A, 10 - Centro" gives street "Rua A", number "10"
  // (after the comma, before the hyphen) and district "Centro".
  const std::string l2 = Texto(n, "TimbreContribuinteLinha2");
  p.Endereco.Endereco = smarAntes(l2, ",");
  p.Endereco.Numero = smarAntes(smarDepois(l2, ","), "-");
  p.Endereco.Bairro = smarDepois(l2, "-");
  p.Endereco.Complemento.clear();
  // What precedes the first hyphen is dropped: "12345678 - Cidade - SP" leaves "Cidade - SP",
  // which then splits into city and state.
  const std::string l3 = smarDepois(Texto(n, "TimbreContribuinteLinha3"), "-");
  p.Endereco.xMunicipio = smarAntes(l3, "-");
  p.Endereco.UF = smarDepois(l3, "-");
  p.Contato.Email.clear();
  p.Contato.Telefone = Texto(n, "TelefoneTomador");
  const std::string l4 = Texto(n, "TimbreContribuinteLinha4");
  const std::size_t pc = l4.find("CPF/CNPJ:");
  if (pc != std::string::npos) {
    // The registration sits at a fixed offset, from position 21 up to the character before the
    // label. With the label at 30, positions 21 to 28 are taken. The test for more than 22 keeps
    // the unsigned subtraction from wrapping round. The 9 added below is the length of the label.
    p.IdentificacaoPrestador.InscricaoMunicipal = pc > 22 ? core::trimControl(l4.substr(21, pc - 22)) : std::string();
    p.IdentificacaoPrestador.CpfCnpj = core::trimControl(l4.substr(std::min(l4.size(), pc + 9)));
  }
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(n, "ClienteNomeRazaoSocial");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(n, "ClienteInscricaoMunicipal");
  t.IdentificacaoTomador.CpfCnpj = Texto(n, "ClienteCNPJCPF");
  // Cleared because this branch does not fill them, and values from an earlier read would
  // otherwise mix with the new address.
  t.Endereco.TipoLogradouro.clear();
  t.Endereco.Complemento.clear();
  t.Endereco.TipoBairro.clear();
  t.Endereco.Endereco = Texto(n, "ClienteEndereco");
  t.Endereco.Numero = Texto(n, "ClienteNumeroLogradouro");
  t.Endereco.Bairro = Texto(n, "ClienteBairro");
  t.Endereco.xMunicipio = Texto(n, "ClienteCidade");
  t.Endereco.UF = Texto(n, "ClienteUF");
  t.Endereco.CEP = Texto(n, "ClienteCEP");
  t.Endereco.CodigoMunicipio = "0";
  t.Contato.Email = Texto(n, "ClienteEmail");
  t.Contato.Telefone = Texto(n, "ClienteFone");
  NFSe.Servico.CodigoCnae = Texto(n, "CodigoAtividade");
  NFSe.Servico.CodigoMunicipio.clear();
  TValores& v = NFSe.Servico.Valores;
  v.Aliquota = Decimal(n, "Aliquota");
  // Read into the note that sent the RPS, a withheld ISS it held would otherwise stay and
  // come off the net value of an NFS-e the city did not withhold.
  if (Texto(n, "ImpostoRetido") == "true") {
    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    v.ValorIssRetido = Decimal(n, "ISSQNCliente");
  } else {
    v.IssRetido = TnfseSituacaoTributaria::stNormal;
    v.ValorIssRetido = 0;
  }
  v.ValorPis = Decimal(n, "Pis");
  v.ValorCofins = Decimal(n, "Cofins");
  v.ValorInss = Decimal(n, "Inss");
  v.ValorIr = Decimal(n, "Irrf");
  v.ValorCsll = Decimal(n, "Csll");
  // Just the amounts of these taxes are read, so old rates are zeroed rather than left beside new
  // amounts.
  v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = 0;
  NFSe.Servico.Discriminacao.clear();
  NFSe.Servico.CodigoTributacaoMunicipio = Texto(n, "CodigoAtividade");
  // Must come before the calculations below: it sets ValorServicos and may replace the rate and
  // the ISS withholding read above.
  LerItens(n);
  v.ValorIss = core::arredondarPar(core::moeda(v.ValorServicos * v.Aliquota / 100)).toDouble();
  // The derived amounts are worked in money, not in binary fractions.
  auto m = [](double x) { return dinheiro(x); };
  const core::Currency retencoes = m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll);
  const core::Currency descontos = m(v.DescontoCondicionado) + m(v.DescontoIncondicionado);
  v.RetencoesFederais = retencoes.toDouble();
  // Services of 1000.00 with 50.00 of ISS withheld and 61.50 of federal withholdings leave 888.50.
  // Deductions and discounts are not assigned in this method, so the values already in the note
  // are the ones subtracted.
  v.ValorLiquidoNfse =
      (m(v.ValorServicos) - m(v.ValorDeducoes) - descontos - m(v.ValorIssRetido) - retencoes).toDouble();
  // The ISS base is the service value less its deductions and unconditional discount,
  // the one the ISS above is worked on: the federal withholdings and the ISS withheld
  // come off the net value, never off the base.
  v.BaseCalculo = (m(v.ValorServicos) - m(v.ValorDeducoes) - m(v.DescontoIncondicionado)).toDouble();
  // Just the discounts come off here: 1000.00 with discounts of 20.00 and 30.00 gives 950.00,
  // whatever the deductions or withholdings.
  v.ValorTotalNotaFiscal = (m(v.ValorServicos) - descontos).toDouble();
  LerCampoLink();
  return true;
}

// Rebuilds the item list and the description from nothing, so reading again does not duplicate
// entries. It receives the whole NOTA_FISCAL element because the withheld ISS amount is read from
// there, not from the item.
void TNFSeR_SmarAPD::LerItens(XmlElement n) {
  NFSe.Servico.ItemServico.Clear();
  NFSe.Servico.Discriminacao.clear();
  TValores& v = NFSe.Servico.Valores;
  core::Currency servicos;
  for (XmlElement i : Repetidos(n, "ITENS", kMaxItensServico)) {
    TItemServicoCollectionItem& it = NFSe.Servico.ItemServico.New();
    it.Quantidade = Decimal(i, "Quantidade");
    it.ItemListaServico = Texto(i, "CodigoAtividade");
    it.xItemListaServico = ObterDescricaoServico(it.ItemListaServico);
    it.Descricao = TrocarQuebra(Texto(i, "Servico"));
    it.ValorUnitario = Decimal(i, "ValorUnitario");
    it.ValorTotal = Decimal(i, "ValorTotal");
    it.Aliquota = Decimal(i, "Aliquota");
    it.Tributavel = TnfseSimNao::snSim;
    // The line break goes between descriptions and not before the first: "A" and "B" give "A", a
    // break, then "B".
    NFSe.Servico.Discriminacao += (NFSe.Servico.Discriminacao.empty() ? "" : "\r\n") + it.Descricao;
    // Each item overwrites the flag, the withheld amount and the rate of the note, so the last one
    // prevails. With no items, the values LerXmlNfse read from the note stay.
    if (Texto(i, "ImpostoRetido") == "true") {
      v.IssRetido = TnfseSituacaoTributaria::stRetencao;
      v.ValorIssRetido = Decimal(n, "ISSQNCliente");
    } else {
      v.IssRetido = TnfseSituacaoTributaria::stNormal;
      v.ValorIssRetido = 0;
    }
    v.Aliquota = it.Aliquota;
    // Added up as money so that binary fractions do not build up: three items of 0.10 make exactly
    // 0.30 before the conversion.
    servicos += dinheiro(it.ValorTotal);
  }
  // Assigned even when no item was found, which replaces an earlier total.
  v.ValorServicos = servicos.toDouble();
}

}  // namespace orvane::dfe::nfse
