/*
 * Builds the AssessorPublico "NOTA" document from one NFS-e. GerarXml resets the writer's alerts
 * and document, adds the flat elements one after another, runs two tables for the taker and the
 * federal withholdings, and appends the "SERVICOS" group last. Each element goes through campo
 * with its alert code, tag, sizes and value, so the order of the calls and of the table rows is
 * the order of the document. TNFSeR_AssessorPublico::LerXmlRps reads these tags back, and a change
 * to a tag here needs the same change there.
 */
#include "dfe/nfse/providers/assessorpublico/gravar_xml.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// The taker's elements, in order: tag, maximum size and value.
struct APTomador {
  // The tag is passed to campo with a minimum size of 1 and this maximum. The value is a plain
  // function pointer, so the lambdas of the table cannot capture anything.
  const char* tag;
  int max;
  std::string (*valor)(const TNFSe&);
};
const APTomador kAPTomador[] = {
    {"CPFCNPJ", 14, [](const TNFSe& n) { return n.Tomador.IdentificacaoTomador.CpfCnpj; }},
    {"RGIE", 14, [](const TNFSe& n) { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }},
    {"NOMERAZAO", 60, [](const TNFSe& n) { return n.Tomador.RazaoSocial; }},
    {"NOMEFANTASIA", 60, [](const TNFSe& n) { return n.Tomador.NomeFantasia; }},
    {"MUNICIPIO", 7, [](const TNFSe& n) { return n.Tomador.Endereco.CodigoMunicipio; }},
    {"BAIRRO", 60, [](const TNFSe& n) { return n.Tomador.Endereco.Bairro; }},
    {"CEP", 10, [](const TNFSe& n) { return n.Tomador.Endereco.CEP; }},
    {"PREFIXO", 10, [](const TNFSe& n) { return n.Tomador.Endereco.TipoLogradouro; }},
    {"LOGRADOURO", 60, [](const TNFSe& n) { return n.Tomador.Endereco.Endereco; }},
    {"COMPLEMENTO", 60, [](const TNFSe& n) { return n.Tomador.Endereco.Complemento; }},
    {"NUMERO", 10, [](const TNFSe& n) { return n.Tomador.Endereco.Numero; }},
    {"EMAIL", 100, [](const TNFSe& n) { return n.Tomador.Contato.Email; }},
};

// The federal withholdings, each followed by its flag when positive.
struct APRetencao {
  const char* tag;
  const char* flag;
  // A pointer to the member of TValores, which lets one loop read five different amounts.
  double TValores::*campo;
};
const APRetencao kAPRetencoes[] = {{"PIS", "RETPIS", &TValores::ValorPis},
                                   {"COFINS", "RETCOFINS", &TValores::ValorCofins},
                                   {"INSS", "RETINSS", &TValores::ValorInss},
                                   {"IR", "RETIR", &TValores::ValorIr},
                                   {"CSLL", "RETCSLL", &TValores::ValorCsll}};

// The fixed date form of the layout, whatever the system's settings.
std::string apData(const core::DateTime& d) {
  // Day number 0 stands for a date never filled: it gives an empty text, not a formatted false
  // date.
  if (d.dayNumber() == 0) return {};
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

}  // namespace

bool TNFSeW_AssessorPublico::GerarXml() {
  Configuracao();
  Opcoes.DecimalChar = '.';
  clearAlerts();
  // Cleared so that a second call on the same writer starts from an empty document and not from
  // the earlier one.
  document_.clear();
  XmlElement r = document_.createRoot("NOTA", "");
  // Changes the note itself, not just the document: number "123" with series "A" gives the
  // identifier "123A".
  NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  const TDadosServico& s = NFSe.Servico;
  const TValores& v = s.Valores;
  campo(r, K::tcStr, "#1", "LOTE", 1, 15, 1, NFSe.NumeroLote);
  campo(r, K::tcStr, "#2", "SEQUENCIA", 1, 15, 1, NFSe.IdentificacaoRps.Numero);
  campo(r, K::tcStr, "#3", "DATAEMISSAO", 1, 10, 1, apData(NFSe.DataEmissao));
  campo(r, K::tcHor, "#4", "HORAEMISSAO", 1, 10, 1, NFSe.DataEmissao);
  // Both conditions are needed. A service marked as outside whose municipality code equals the
  // code of incidence is still written "D", without the two elements that follow an "F".
  const bool fora = s.CodigoMunicipio != std::to_string(s.MunicipioIncidencia) &&
                    s.LocalPrestacao == TLocalPrestacao::lpForaMunicipio;
  campo(r, K::tcStr, "#5", "LOCAL", 1, 1, 1, fora ? "F" : "D");
  if (fora) {
    campo(r, K::tcStr, "#6", "UFFORA", 1, 1, 1, s.UFPrestacao);
    campo(r, K::tcStr, "#7", "MUNICIPIOFORA", 1, 1, 1, std::to_string(s.MunicipioIncidencia));
  }
  campo(r, K::tcInt, "#8", "SITUACAO", 1, 4, 1, NFSe.Situacao);
  campo(r, K::tcStr, "#9", "RETIDO", 1, 1, 1, v.IssRetido == TnfseSituacaoTributaria::stRetencao ? "S" : "N");
  campo(r, K::tcStr, "#10", "ATIVIDADE", 1, 10, 1, s.CodigoCnae);
  campo(r, K::tcDe2, "#11", "ALIQUOTAAPLICADA", 1, 5, 1, v.Aliquota);
  campo(r, K::tcDe2, "#12", "DEDUCAO", 1, 15, 1, v.ValorDeducoes);
  // The tags do not match the field names: "IMPOSTO" carries valorOutrasRetencoes and "RETENCAO"
  // the withheld ISS. LerXmlRps reverses exactly this pairing.
  campo(r, K::tcDe2, "#13", "IMPOSTO", 1, 15, 1, v.valorOutrasRetencoes);
  campo(r, K::tcDe2, "#14", "RETENCAO", 1, 15, 1, v.ValorIssRetido);
  campo(r, K::tcStr, "#15", "OBSERVACAO", 1, 1000, 1, s.Discriminacao, "", false);
  // All rows share the alert code #16, so only the tag tells which taker element an alert is
  // about.
  for (const APTomador& t : kAPTomador) campo(r, K::tcStr, "#16", t.tag, 1, t.max, 1, t.valor(NFSe));
  campo(r, K::tcStr, "#17", "DENTROPAIS", 1, 1, 1, "S");
  campo(r, K::tcDatVcto, "#18", "DATAVENCIMENTO", 1, 10, 0, NFSe.Vencimento);
  for (const APRetencao& x : kAPRetencoes) {
    campo(r, K::tcDe2, "#19", x.tag, 1, 15, 1, v.*x.campo);
    // A PIS of 6.50 is followed by "RETPIS" with "S". With 0 only the amount is handed to campo
    // and no flag is written, not even an "N".
    if (v.*x.campo > 0) campo(r, K::tcStr, "#20", x.flag, 1, 1, 1, "S");
  }
  // The group is appended even when the note has no items; it is then an empty "SERVICOS".
  r.append(GerarServicos());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_AssessorPublico::GerarServicos() {
  XmlElement e = CriarElemento("SERVICOS");
  GerarItensServico(e);
  return e;
}

void TNFSeW_AssessorPublico::GerarItensServico(XmlElement servicos) {
  const TItemServicoCollection& itens = NFSe.Servico.ItemServico;
  for (std::size_t i = 0; i < itens.Count(); ++i) {
    XmlElement e = CriarElemento("SERVICO");
    campo(e, K::tcStr, "#50", "DESCRICAO", 1, 60, 1, itens[i].Descricao);
    campo(e, K::tcDe2, "#51", "VALORUNIT", 1, 15, 1, itens[i].ValorUnitario);
    campo(e, K::tcDe2, "#52", "QUANTIDADE", 1, 10, 1, itens[i].Quantidade);
    campo(e, K::tcDe2, "#53", "DESCONTO", 1, 10, 1, itens[i].DescontoIncondicionado);
    servicos.append(e);
  }
  // Items past the tenth are still written. With eleven items the document has eleven "SERVICO"
  // elements, and the excess is only reported through limite.
  if (itens.Count() > 10) limite("#54", "SERVICO", "", itens.Count(), 10, "10");
}

}  // namespace orvane::dfe::nfse
