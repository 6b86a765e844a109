/*
 * Builds the SmarAPD RPS from the note held in NFSe. GerarXml resets the writer, then adds fields
 * straight to the root, so the order of its calls is the order of the elements. The instalment and
 * item groups are built detached by two helpers and attached at their place in that sequence. An
 * overlong list raises an alert instead of stopping the writing, so the alerts have to be read
 * along with the result.
 */
#include "dfe/nfse/providers/smarapd/gravar_xml.h"

#include <cstdio>
#include <cstdlib>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// The NFS-e number as an integer above 0, or 0 (a text with anything but digits is 0).
long smarNumero(const std::string& s) {
  // Checking the digits first means strtol needs no end pointer. "000123" gives 123, while "12A",
  // "-5" and a text of 13 digits give 0.
  const std::string t = core::trimControl(s);
  if (t.empty() || digitsOf(t) != t || t.size() > 12) return 0;
  return std::strtol(t.c_str(), nullptr, 10);
}

}  // namespace

bool TNFSeW_SmarAPD::GerarXml() {
  Configuracao();
  // Set after Configuracao so that the comma is what the amounts below are written with.
  Opcoes.DecimalChar = ',';
  // Alerts and document are emptied so that a second call does not add to the first one's output.
  clearAlerts();
  document_.clear();
  XmlElement e = document_.createRoot("nfd", provider_.ConfigMsgDados().XmlRps.xmlns);
  // This changes the note itself: number "123" with series "A" leaves the identifier "123A".
  NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  const long numero = smarNumero(NFSe.Numero);
  const TDadosTomador& t = NFSe.Tomador;
  const std::string doc = digitsOf(t.IdentificacaoTomador.CpfCnpj);
  // The foreign municipality is tested before the document length, so a foreign taker is "O" even
  // with 11 digits. Without that code, 11 digits give "F" and any other length, none included,
  // gives "J". LerXmlRps turns "O" back into 9999999.
  const char* pessoa = t.Endereco.CodigoMunicipio == "9999999" ? "O" : doc.size() == 11 ? "F" : "J";
  auto txt = [&](const char* tag, int max, const std::string& v, int occ = 1) {
    campo(e, K::tcStr, "#1", tag, 1, max, occ, v);
  };
  txt("numeronfd", 12, std::to_string(numero));
  txt("codseriedocumento", 12, NFSe.IdentificacaoRps.Serie);
  txt("codnaturezaoperacao", 12, NaturezaOperacaoToStr(NFSe.NaturezaOperacao));
  txt("codigocidade", 1, "3");
  txt("inscricaomunicipalemissor", 11, NFSe.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
  campo(e, K::tcDatVcto, "#1", "dataemissao", 1, 21, 1, NFSe.DataEmissao);
  txt("razaotomador", 120, t.RazaoSocial);
  txt("tppessoa", 1, pessoa);
  txt("nomefantasiatomador", 120, t.NomeFantasia);
  txt("enderecotomador", 50, t.Endereco.Endereco);
  txt("numeroendereco", 50, t.Endereco.Numero);
  txt("cidadetomador", 50, t.Endereco.xMunicipio);
  txt("estadotomador", 50, t.Endereco.UF);
  txt("paistomador", 50, t.Endereco.xPais);
  txt("fonetomador", 50, t.Contato.Telefone);
  txt("ceptomador", 8, digitsOf(t.Endereco.CEP));
  txt("bairrotomador", 50, t.Endereco.Bairro);
  txt("emailtomador", 50, t.Contato.Email);
  txt("cpfcnpjtomador", 14, doc);
  txt("inscricaoestadualtomador", 14, digitsOf(t.IdentificacaoTomador.InscricaoEstadual));
  txt("inscricaomunicipaltomador", 14, digitsOf(t.IdentificacaoTomador.InscricaoMunicipal), 0);
  txt("observacao", 50, NFSe.OutrasInformacoes);
  // The instalment group is left out when there are none; the item group below is attached even if
  // empty.
  if (NFSe.CondicaoPagamento.Parcelas.Count() > 0) Anexar(e, GerarTbFatura());
  Anexar(e, GerarTbServico());
  txt("razaotransportadora", 255, NFSe.Transportadora.xNomeTrans, 0);
  txt("cpfcnpjtransportadora", 20, digitsOf(NFSe.Transportadora.xCpfCnpjTrans), 0);
  txt("enderecotransportadora", 255, NFSe.Transportadora.xEndTrans, 0);
  txt("tipofrete", 1, "2");
  txt("pesoliquido", 1, "0");
  txt("pesobruto", 1, "0");
  const TValores& v = NFSe.Servico.Valores;
  campo(e, K::tcDe2, "#1", "pis", 1, 15, 1, v.ValorPis);
  campo(e, K::tcDe2, "#1", "cofins", 1, 15, 1, v.ValorCofins);
  campo(e, K::tcDe2, "#1", "csll", 1, 15, 1, v.ValorCsll);
  campo(e, K::tcDe2, "#1", "irrf", 1, 15, 1, v.ValorIr);
  campo(e, K::tcDe2, "#1", "inss", 1, 15, 1, v.ValorInss);
  txt("descdeducoesconstrucao", 500, v.JustificativaDeducao, 0);
  campo(e, K::tcDe2, "#1", "totaldeducoesconstrucao", 1, 15, 0, v.ValorDeducoes);
  txt("tributadonomunicipio", 5, NFSe.TipoTributacaoRPS == TTipoTributacaoRPS::ttTribnoMun ? "true" : "false");
  // Zero means the note has no usable NFS-e number yet, so the RPS number, series and date
  // identify it. With number "45" these three fields are left out.
  if (numero == 0) {
    txt("numerort", 2, NFSe.IdentificacaoRps.Numero);
    txt("codigoseriert", 2, NFSe.IdentificacaoRps.Serie);
    campo(e, K::tcDatVcto, "#1", "dataemissaort", 1, 21, 1, NFSe.DataEmissaoRps);
  }
  // A competence that was not filled in has day number 0 and writes nothing. March 2024 becomes
  // "032024", six characters plus the terminator, and LerXmlRps accepts that same form.
  if (NFSe.Competencia.dayNumber() != 0) {
    const auto c = NFSe.Competencia.civil();
    char b[8];
    std::snprintf(b, sizeof b, "%02d%04d", c.month, c.year);
    txt("fatorgerador", 21, b);
  }
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_SmarAPD::GerarTbFatura() {
  XmlElement g = CriarElemento("tbfatura");
  const TParcelasCollection& ps = NFSe.CondicaoPagamento.Parcelas;
  for (std::size_t i = 0; i < ps.Count(); ++i) {
    XmlElement f = CriarElemento("fatura");
    campo(f, K::tcStr, "#1", "numfatura", 1, 12, 1, ps[i].Parcela);
    campo(f, K::tcDatVcto, "#1", "vencimentofatura", 1, 12, 1, ps[i].DataVencimento);
    campo(f, K::tcDe2, "#1", "valorfatura", 1, 12, 1, ps[i].Valor);
    g.append(f);
  }
  // Checked after the loop: an eleventh instalment is still written, and the alert reports it.
  if (ps.Count() > 10) alerta("#1", "fatura", "", "Número de ocorrências maior que o máximo permitido - Máximo 10");
  return g;
}

ZERUdOveRuzize::XmlElement TNFSeW_SmarAPD::GerarTbServico() {
  XmlElement g = CriarElemento("tbservico");
  const TItemServicoCollection& is = NFSe.Servico.ItemServico;
  using ST = TnfseSituacaoTributaria;
  const ST iss = NFSe.Servico.Valores.IssRetido;
  // Withholding is held for the whole note, so one value is worked out here and repeated in each
  // item. Nature no400 takes precedence and gives "i", whatever IssRetido says.
  const std::string retido = NFSe.NaturezaOperacao == TnfseNaturezaOperacao::no400
                                 ? "i"
                                 : (iss == ST::stNormal || iss == ST::stSubstituicao) ? "false" : "true";
  for (std::size_t i = 0; i < is.Count(); ++i) {
    XmlElement s = CriarElemento("servico");
    campo(s, K::tcDe2, "#1", "quantidade", 1, 15, 1, is[i].Quantidade);
    campo(s, K::tcStr, "#1", "descricao", 1, 255, 1, is[i].Descricao);
    campo(s, K::tcStr, "#1", "codatividade", 1, 20, 1, is[i].CodServ);
    // The unit price carries four decimals, unlike the two of the other amounts, so 0.1234 keeps
    // all its digits.
    campo(s, K::tcDe4, "#1", "valorunitario", 1, 15, 1, is[i].ValorUnitario);
    campo(s, K::tcDe2, "#1", "aliquota", 1, 15, 1, is[i].Aliquota);
    campo(s, K::tcStr, "#1", "impostoretido", 1, 5, 1, retido);
    g.append(s);
  }
  if (is.Count() > 10) alerta("#1", "servico", "", "Número de ocorrências maior que o máximo permitido - Máximo 10");
  return g;
}

}  // namespace orvane::dfe::nfse
