/*
 * Fills the provider's NFSe record from the XML of a returned note or of an RPS. LerXml chooses
 * the kind from the raw text, parses it and hands the root to LerXmlNfse or LerXmlRps, which copy
 * child elements by name into the record. The note reader takes the cancellation first and works
 * out the totals last, from values it has already stored. Its dates go through the virtual
 * JuntarDataHora, the one step Smart4 replaces. LerXml must set FpQuebradeLinha before either
 * reader runs, because quebras depends on it.
 */
#include "dfe/nfse/providers/issmap/ler_xml.h"

#include <algorithm>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using IM = platform::dfe::XmlElement;

// Tells a real date or time from an empty mask: "  /  /  " has no digit and gives false.
bool imTemDigito(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Looks only at direct children and ignores a namespace prefix, so "ns:NOTA" matches "NOTA". The
// first match wins. A null element gives a null element back, so lookups can be chained without a
// test.
IM imFilho(IM e, std::string_view nome) {
  if (!e) return {};
  for (IM c = e.firstChild(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
  }
  return {};
}

}  // namespace

// Turns the configured line-break mark into CR LF: with the mark ";" the text "a;b" becomes two
// lines. An empty mark leaves the text as it is.
std::string TNFSeR_ISSMap::quebras(const std::string& s) const {
  return FpQuebradeLinha.empty() ? s : core::replaceAll(s, FpQuebradeLinha, "\r\n");
}

// A note date without a time still gives a date, since the joined text is trimmed before it is
// read. A cancellation needs digits in both parts, otherwise the result is the empty date-time
// that LerCancelamento tests for.
core::DateTime TNFSeR_ISSMap::JuntarDataHora(const std::string& data, const std::string& hora, bool cancelamento) const {
  if (cancelamento) return imTemDigito(data) && imTemDigito(hora) ? DataDiaMesAno(data + " " + hora, "DATACANCEL") : core::DateTime();
  const std::string t = core::trimControl(data + " " + hora);
  return t.empty() ? core::DateTime() : DataDiaMesAno(t, "DATA");
}

// A time such as "  :  " is dropped and the date is read alone, also for a cancellation, where the
// ISSMap rule would give no date at all.
core::DateTime TNFSeR_Smart4::JuntarDataHora(const std::string& data, const std::string& hora, bool cancelamento) const {
  const std::string t = imTemDigito(hora) ? data + " " + hora : data;
  return imTemDigito(t) ? DataDiaMesAno(core::trimControl(t), cancelamento ? "DATACANCEL" : "DATA") : core::DateTime();
}

bool TNFSeR_ISSMap::LerXml() {
  FpQuebradeLinha = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  // The test is case-sensitive and runs on the text, before any parsing.
  const TtpXML tipo = Arquivo.find("NOTA") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  // Set only once the document has a root, so a failed load leaves the earlier kind in place.
  tpXML = tipo;
  NFSe.tpXML = tipo;
  const bool r = tipo == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  // Has to follow the readers: LerXmlRps fills Discriminacao from OBSERVACAO. The note reader puts
  // its remarks in OutrasInformacoes instead.
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

// A day number of 0 stands for "no date". An unreadable or missing date keeps the one already in
// the record, while reason and justification are overwritten even with empty text.
void TNFSeR_ISSMap::LerCancelamento(XmlElement no) {
  if (!no) return;
  TNFSe& d = NFSe;
  const core::DateTime dh = JuntarDataHora(Texto(no, "DATACANCEL"), Texto(no, "HORACANCEL"), true);
  if (dh.dayNumber() != 0) d.NfseCancelamento.DataHora = dh;
  d.MotivoCancelamento = Texto(no, "MOTIVOCANCEL");
  d.JustificativaCancelamento = Texto(no, "JUSTCANCEL");
  // One of the three is enough: a note with only MOTIVOCANCEL filled becomes snCancelado. When
  // none is present the status is left alone, not set back to normal.
  const bool feito = d.NfseCancelamento.DataHora.dayNumber() != 0 || !core::trimControl(d.MotivoCancelamento).empty() ||
                     !core::trimControl(d.JustificativaCancelamento).empty();
  d.NfseCancelamento.Sucesso = feito;
  if (feito) d.SituacaoNfse = TStatusNFSe::snCancelado;
}

bool TNFSeR_ISSMap::LerXmlNfse(XmlElement raiz) {
  if (!raiz) return true;
  // The root may be a wrapper around "NOTA" or the "NOTA" element itself, as when Smart4 loads
  // each returned note on its own.
  XmlElement n = imFilho(raiz, "NOTA");
  if (!n) n = raiz;
  LerCancelamento(n);
  TNFSe& d = NFSe;
  TDadosServico& s = d.Servico;
  TValores& v = s.Valores;
  d.Link = core::replaceAll(Texto(n, "LINK"), "&amp;", "&");
  d.NumeroLote = Texto(n, "LOTE");
  d.Numero = Texto(n, "COD");
  d.InfID.ID = d.Numero;
  d.Situacao = Inteiro(n, "SITCOD");
  d.IdentificacaoRps.Numero = Texto(n, "SEQUENCIA");
  d.CodigoVerificacao = Texto(n, "RPS");
  const int mes = Inteiro(n, "MESCOMP"), ano = Inteiro(n, "ANOCOMP");
  // The competence is the first day of its month: 5 and 2024 give 1 May 2024. A month outside 1 to
  // 12 or a year of 0 leaves it unset.
  if (mes > 0 && ano > 0 && mes <= 12) d.Competencia = core::DateTime::fromCivil(ano, mes, 1);
  const core::DateTime emissao = JuntarDataHora(Texto(n, "DATA"), Texto(n, "HORA"), false);
  if (emissao.dayNumber() != 0) d.DataEmissao = emissao;
  d.OptanteSimplesNacional = Texto(n, "PRESTSUPERSIMP") == "S" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  d.OutrasInformacoes = quebras(Texto(n, "OBSSERVICO"));
  s.ItemListaServico = Texto(n, "ATIVCOD");
  s.xItemListaServico = Texto(n, "ATIVDESC");
  s.CodigoMunicipio = Texto(n, "TOMMUNICIPIOCOD");
  s.MunicipioIncidencia = Inteiro(n, "TOMMUNICIPIOCOD");
  d.Tomador.Endereco.CodigoMunicipio = s.CodigoMunicipio;
  const std::string retido = Texto(n, "RETIDO");
  // Any other value, empty included, keeps the current IssRetido; LerXmlRps treats everything but
  // "S" as normal.
  if (retido == "N") v.IssRetido = TnfseSituacaoTributaria::stNormal;
  else if (retido == "S") v.IssRetido = TnfseSituacaoTributaria::stRetencao;
  v.BaseCalculo = Decimal(n, "BASECALC");
  v.ValorServicos = Decimal(n, "VALORTOTALSERVICOS");
  v.ValorIss = Decimal(n, "IMPOSTO");
  v.ValorDeducoes = Decimal(n, "DEDUCAO");
  v.valorOutrasRetencoes = v.ValorIssRetido = Decimal(n, "RETENCAO");
  v.ValorPis = Decimal(n, "PIS");
  v.ValorCofins = Decimal(n, "COFINS");
  v.ValorInss = Decimal(n, "INSS");
  v.ValorIr = Decimal(n, "IR");
  v.ValorCsll = Decimal(n, "CSLL");
  // Adds to what OutrasRetencoes already holds, so the record should come in with zero. This is a
  // different field from valorOutrasRetencoes, which takes RETENCAO above.
  for (const char* o : {"ICMS", "IOF", "CIDE", "OUTROSTRIBUTOS", "OUTRASRETENCOES", "IPI"})
    v.OutrasRetencoes = somaDinheiro({v.OutrasRetencoes, Decimal(n, o)});
  v.Aliquota = Decimal(n, "ALIQUOTA");
  TDadosPrestador& p = d.Prestador;
  p.RazaoSocial = p.NomeFantasia = Texto(n, "PRESTNOMERAZAO");
  p.IdentificacaoPrestador.CpfCnpj = Texto(n, "PRESTCPFCNPJ");
  p.IdentificacaoPrestador.InscricaoMunicipal = Texto(n, "PRESTCODMOBILIARIO");
  p.Endereco.Endereco = Texto(n, "PRESTPREFIXODESC") + " " + Texto(n, "PRESTLOGDESC");
  p.Endereco.Numero = Texto(n, "PRESTNUMERO");
  p.Endereco.Bairro = Texto(n, "PRESTBAIRRODESC");
  p.Endereco.CodigoMunicipio = Texto(n, "PRESTMUNICIPIOCOD");
  p.Endereco.xMunicipio = Texto(n, "PRESTMUNICIPIODESC");
  p.Endereco.UF = Texto(n, "PRESTMUNICIPIOUF");
  p.Endereco.CEP = Texto(n, "PRESTCEP");
  TDadosTomador& t = d.Tomador;
  t.RazaoSocial = Texto(n, "TOMNOMERAZAO");
  t.IdentificacaoTomador.CpfCnpj = Texto(n, "TOMCPFCNPJ");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(n, "TOMINSCRICAOMUN");
  t.Endereco.Endereco = Texto(n, "TOMPREFIXODESC") + " " + Texto(n, "TOMLOGDESC");
  t.Endereco.Numero = Texto(n, "TOMNUMERO");
  t.Endereco.Bairro = Texto(n, "TOMBAIRRODESC");
  t.Endereco.xMunicipio = Texto(n, "TOMMUNICIPIODESC");
  t.Endereco.UF = Texto(n, "TOMMUNICIPIOUF");
  t.Endereco.CEP = Texto(n, "TOMCEP");
  // Needs the five federal values read above, so it must stay after them.
  v.RetencoesFederais = somaDinheiro({v.ValorPis, v.ValorCofins, v.ValorInss, v.ValorIr, v.ValorCsll});
  if (XmlElement servicos = imFilho(n, "SERVICOS")) {
    // More items than a note holds refuse the text before any is taken.
    const std::vector<XmlElement> itens = Repetidos(servicos, "SERVICO", kMaxItensServico);
    s.ItemServico.Clear();
    for (XmlElement e : itens) {
      auto& it = s.ItemServico.New();
      it.CodServ = Texto(e, "CODIGO");
      it.Descricao = quebras(Texto(e, "DESCRICAO"));
      it.Quantidade = Decimal(e, "QUANTIDADE");
      it.ValorUnitario = Decimal(e, "VALOR");
      it.DescontoIncondicionado = Decimal(e, "DESCONTO");
      // Unit price times quantity, with the discount left out: 12.50 times 3 gives 37.50 whatever
      // DESCONTO says.
      it.ValorTotal = dinheiro(it.ValorUnitario).times(it.Quantidade).toDouble();
      it.Tributavel = TnfseSimNao::snSim;
    }
  }
  // Services of 1000 with deductions of 100 and withheld ISS of 50 leave 850 net, and 1000 as the
  // note's total when there are no discounts. Federal withholdings are not subtracted. The two
  // discounts are not read here, so they count with the value the record already has.
  v.ValorLiquidoNfse = restoDinheiro(
      v.ValorServicos, {v.ValorDeducoes, v.DescontoCondicionado, v.DescontoIncondicionado, v.ValorIssRetido});
  v.ValorTotalNotaFiscal = restoDinheiro(v.ValorServicos, {v.DescontoCondicionado, v.DescontoIncondicionado});
  return true;
}

// Copies an RPS without deriving any totals and without looking for a cancellation. The emission
// date is joined here directly, so ISSMap and Smart4 read it alike.
bool TNFSeR_ISSMap::LerXmlRps(XmlElement r) {
  if (!r) return true;
  TNFSe& d = NFSe;
  TDadosServico& s = d.Servico;
  TValores& v = s.Valores;
  d.NumeroLote = Texto(r, "LOTE");
  d.IdentificacaoRps.Numero = Texto(r, "SEQUENCIA");
  d.DataEmissao = DataDiaMesAno(core::trimControl(Texto(r, "DATAEMISSAO") + " " + Texto(r, "HORAEMISSAO")), "DATAEMISSAO");
  d.Situacao = Inteiro(r, "SITUACAO");
  s.ItemListaServico = Texto(r, "ATIVIDADE");
  s.Discriminacao = quebras(Texto(r, "OBSERVACAO"));
  v.IssRetido = Texto(r, "RETIDO") == "S" ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
  v.Aliquota = Decimal(r, "ALIQUOTAAPLICADA");
  v.ValorDeducoes = Decimal(r, "DEDUCAO");
  v.valorOutrasRetencoes = Decimal(r, "IMPOSTO");
  v.ValorIssRetido = Decimal(r, "RETENCAO");
  v.ValorPis = Decimal(r, "PIS");
  v.ValorCofins = Decimal(r, "COFINS");
  v.ValorInss = Decimal(r, "INSS");
  v.ValorIr = Decimal(r, "IR");
  v.ValorCsll = Decimal(r, "CSLL");
  TDadosTomador& t = d.Tomador;
  t.IdentificacaoTomador.CpfCnpj = Texto(r, "CPFCNPJ");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(r, "RGIE");
  t.RazaoSocial = Texto(r, "NOMERAZAO");
  t.NomeFantasia = Texto(r, "NOMEFANTASIA");
  t.Endereco.CodigoMunicipio = Texto(r, "MUNICIPIO");
  t.Endereco.Bairro = Texto(r, "BAIRRO");
  t.Endereco.CEP = Texto(r, "CEP");
  t.Endereco.TipoLogradouro = Texto(r, "PREFIXO");
  t.Endereco.Endereco = Texto(r, "LOGRADOURO");
  t.Endereco.Complemento = Texto(r, "COMPLEMENTO");
  t.Endereco.Numero = Texto(r, "NUMERO");
  t.Contato.Email = Texto(r, "EMAIL");
  d.Vencimento = DataDiaMesAno(r, "DATAVENCIMENTO");
  XmlElement servicos = imFilho(r, "SERVICOS");
  // An RPS without SERVICOS keeps the items the record already had; they are cleared only after
  // the new list has been accepted.
  if (!servicos) return true;
  const std::vector<XmlElement> itens = Repetidos(servicos, "SERVICO", kMaxItensServico);
  s.ItemServico.Clear();
  for (XmlElement e : itens) {
    auto& it = s.ItemServico.New();
    it.Descricao = quebras(Texto(e, "DESCRICAO"));
    it.ValorUnitario = Decimal(e, "VALORUNIT");
    it.Quantidade = Decimal(e, "QUANTIDADE");
    it.ValorTotal = dinheiro(it.ValorUnitario).times(it.Quantidade).toDouble();
    it.DescontoIncondicionado = Decimal(e, "DESCONTO");
  }
  return true;
}

}  // namespace orvane::dfe::nfse
