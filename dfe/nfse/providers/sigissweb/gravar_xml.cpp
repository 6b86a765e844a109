/*
 * Turns the note held in NFSe into the flat "notafiscal" XML, with the rows added by campo()
 * straight under one root. GerarXml sets the number format, clears the alerts and the document,
 * writes the main rows and then hands the root to three helpers. Each helper reads its own part of
 * NFSe and writes nothing when the data it tests is empty. The order of the campo() calls is the
 * order of the layout, so a new row has to be put in its place and not simply at the end.
 */
#include "dfe/nfse/providers/sigissweb/gravar_xml.h"

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// The federal taxes in the layout's order: base, rate and value of each.
struct SwImposto {
  const char* bc;
  const char* aliq;
  const char* valor;
  // Pointers to members of TValores, not values: GerarXml applies them to the note's own Valores
  // as v.*i.v and v.*i.a, which lets one constant table serve any note.
  double TValores::*v;
  double TValores::*a;
};
// The order here is the order of the rows in the document. The reader looks up the same fifteen
// names in LerImpostos, so a renamed element has to change in both places.
const SwImposto kSwImpostos[] = {
    {"bc_pis", "aliq_pis", "valor_pis", &TValores::ValorPis, &TValores::AliquotaPis},
    {"bc_cofins", "aliq_cofins", "valor_cofins", &TValores::ValorCofins, &TValores::AliquotaCofins},
    {"bc_csll", "aliq_csll", "valor_csll", &TValores::ValorCsll, &TValores::AliquotaCsll},
    {"bc_irrf", "aliq_irrf", "valor_irrf", &TValores::ValorIr, &TValores::AliquotaIr},
    {"bc_inss", "aliq_inss", "valor_inss", &TValores::ValorInss, &TValores::AliquotaInss},
};

// Only country code 1058 gives "0"; any other number, 0 included, gives "1". The callers must
// therefore have the country code filled in before the note is written.
std::string swExterior(int pais) { return pais == 1058 ? "0" : "1"; }
std::string swIndicador(TIndicador i) { return i == TIndicador::tiSim ? "1" : "0"; }

}  // namespace

bool TNFSeW_SigISSWeb::GerarXml() {
  Configuracao();
  // Set after Configuracao(), so these two hold whatever that call put in Opcoes. An amount of
  // 1500 has to go out as 1500,00, decimals included.
  Opcoes.DecimalChar = ',';
  Opcoes.SuprimirDecimais = false;
  clearAlerts();
  document_.clear();
  XmlElement r = document_.createRoot("notafiscal", "");
  const TNFSe& n = NFSe;
  const TDadosTomador& t = n.Tomador;
  const TValores& v = n.Servico.Valores;
  // One flag drives both rows "#2" and "#3": with a foreign number (Nif) the customer goes as "1"
  // and that number takes the place of the CPF/CNPJ. The two rows must keep using the same test,
  // or the document would name one kind of customer and carry the number of the other.
  const bool nif = !t.IdentificacaoTomador.Nif.empty();
  campo(r, K::tcStr, "#1", "cnpj_cpf_prestador", 11, 14, 1, n.Prestador.IdentificacaoPrestador.CpfCnpj);
  campo(r, K::tcStr, "#2", "exterior_dest", 1, 1, 1, nif ? "1" : "0");
  campo(r, K::tcStr, "#3", "cnpj_cpf_destinatario", 11, 14, 1, nif ? t.IdentificacaoTomador.Nif : t.IdentificacaoTomador.CpfCnpj);
  // Only tpPF gives "F". The other person types, the foreign one included, go as "J".
  campo(r, K::tcStr, "#4", "pessoa_destinatario", 1, 1, 1, t.IdentificacaoTomador.Tipo == TTipoPessoa::tpPF ? "F" : "J");
  campo(r, K::tcStr, "#5", "ie_destinatario", 1, 16, 1, t.IdentificacaoTomador.InscricaoEstadual);
  campo(r, K::tcStr, "#6", "im_destinatario", 1, 16, 1, t.IdentificacaoTomador.InscricaoMunicipal);
  campo(r, K::tcStr, "#7", "razao_social_destinatario", 1, 60, 1, t.RazaoSocial);
  campo(r, K::tcStr, "#8", "endereco_destinatario", 1, 60, 1, t.Endereco.Endereco);
  campo(r, K::tcStr, "#9", "numero_ende_destinatario", 1, 10, 1, t.Endereco.Numero);
  campo(r, K::tcStr, "#10", "complemento_ende_destinatario", 1, 60, 1, t.Endereco.Complemento);
  campo(r, K::tcStr, "#11", "bairro_destinatario", 1, 60, 1, t.Endereco.Bairro);
  campo(r, K::tcStr, "#12", "cep_destinatario", 1, 8, 1, t.Endereco.CEP);
  campo(r, K::tcStr, "#13", "cidade_destinatario", 1, 60, 1, t.Endereco.xMunicipio);
  campo(r, K::tcStr, "#14", "uf_destinatario", 2, 2, 1, t.Endereco.UF);
  campo(r, K::tcStr, "#15", "pais_destinatario", 1, 60, 1, t.Endereco.xPais);
  // The one row in this file that passes 0 before its value, where the others pass 1.
  campo(r, K::tcStr, "#16", "fone_destinatario", 1, 10, 0, t.Contato.Telefone);
  campo(r, K::tcStr, "#17", "email_destinatario", 1, 100, 1, t.Contato.Email);
  campo(r, K::tcDe2, "#18", "valor_nf", 1, 15, 1, v.ValorServicos);
  campo(r, K::tcDe2, "#19", "deducao", 1, 15, 1, v.ValorDeducoes);
  // With the ISS withheld (stRetencao) the service value is worked out here: 1000.00 less
  // deductions of 100.00 gives 900.00. In the other situations ValorLiquidoNfse goes out as the
  // note holds it, so it must be filled in beforehand. LerXmlRps stores "valor_servico" in that
  // same field.
  const double servico =
      v.IssRetido == TnfseSituacaoTributaria::stRetencao ? v.ValorServicos - v.ValorDeducoes : v.ValorLiquidoNfse;
  campo(r, K::tcDe2, "#20", "valor_servico", 1, 15, 1, servico);
  campo(r, K::tcDatVcto, "#21", "data_emissao", 10, 10, 1, n.DataEmissao);
  campo(r, K::tcStr, "#22", "forma_de_pagamento", 1, 100, 1, n.Servico.xFormaPagamento);
  // The provider's Configuracao sets "|" as the line break, and the reader's quebras() turns it
  // back into CR LF.
  campo(r, K::tcStr, "#23", "descricao", 1, 100, 1, TrocarQuebraLinha(n.Servico.Discriminacao));
  campo(r, K::tcStr, "#24", "id_codigo_servico", 1, 5, 1,
        FormatarItemServico(n.Servico.ItemListaServico, FormatoItemListaServico));
  // Fixed at "N" because a note is cancelled by its own request, prepared in PrepararCancelaNFSe,
  // and not by sending this document again.
  campo(r, K::tcStr, "#25", "cancelada", 1, 1, 1, "N");
  // "S" is withheld, "F" withheld outside the municipality, "D" due outside it and not withheld.
  // Situations without a code of their own fall to "N". LerXmlNfse maps the same four letters
  // back, so a new letter also has to be admitted by RetidoSigISSWeb.
  const char* retido = v.IssRetido == TnfseSituacaoTributaria::stRetencao              ? "S"
                       : v.IssRetido == TnfseSituacaoTributaria::stRetidoForaMunicipio ? "F"
                       : v.IssRetido == TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido ? "D"
                                                                                                : "N";
  campo(r, K::tcStr, "#26", "iss_retido", 1, 1, 1, retido);
  campo(r, K::tcDe2, "#27", "aliq_iss", 1, 15, 1, v.Aliquota);
  campo(r, K::tcDe2, "#28", "valor_iss", 1, 15, 1, v.ValorIss);
  // Five taxes of three rows each. The ids "#29" to "#31" repeat on each turn, and the numbering
  // resumes at "#44" because 29 + 5 * 3 = 44.
  for (const SwImposto& i : kSwImpostos) {
    // The base is stated only for a tax that has a value. With BaseCalculo 1000.00, ValorPis 6.50
    // and ValorCsll 0, "bc_pis" is 1000,00 and "bc_csll" is 0,00. The rate is written in both
    // cases, and LerImpostos relies on the zeros when it looks for the first base that is filled.
    campo(r, K::tcDe2, "#29", i.bc, 1, 15, 1, v.*i.v > 0 ? v.BaseCalculo : 0.0);
    campo(r, K::tcDe2, "#30", i.aliq, 1, 15, 1, v.*i.a);
    campo(r, K::tcDe2, "#31", i.valor, 1, 15, 1, v.*i.v);
  }
  campo(r, K::tcStr, "#44", "sistema_gerador", 1, 60, 1, n.verAplic);
  campo(r, K::tcStr, "#45", "serie_rps", 1, 10, 1, n.IdentificacaoRps.Serie);
  campo(r, K::tcStr, "#46", "rps", 1, 10, 1, n.IdentificacaoRps.Numero);
  campo(r, K::tcStr, "#47", "codigo_nbs", 1, 12, 1, n.Servico.CodigoNBS);
  campo(r, K::tcStr, "#48", "exterior_prestacao_servico", 1, 1, 1, swExterior(n.Servico.CodigoPais));
  campo(r, K::tcStr, "#49", "pais_local_prest", 1, 60, 1, n.Servico.xPais);
  campo(r, K::tcStr, "#50", "cidade_local_prest", 1, 60, 1, n.Servico.MunicipioPrestacaoServico);
  campo(r, K::tcStr, "#51", "uf_local_prest", 2, 2, 1, n.Servico.UFPrestacao);
  // The optional groups come after the main rows and in this order. Their ids run on from "#52",
  // "#63" and "#79".
  GerarObra(r);
  GerarIntermediario(r);
  GerarIBSCBSSigISSWeb(r);
  return true;
}

void TNFSeW_SigISSWeb::GerarObra(XmlElement r) {
  const TDadosConstrucaoCivil& o = NFSe.ConstrucaoCivil;
  // The street decides for the whole group: a work that has only its code or its Art, without a
  // street, writes no rows at all.
  if (o.Endereco.Endereco.empty()) return;
  campo(r, K::tcStr, "#52", "cep_obra", 9, 9, 1, o.Endereco.CEP);
  campo(r, K::tcStr, "#53", "cidade_obra", 1, 60, 1, o.Endereco.xMunicipio);
  campo(r, K::tcStr, "#54", "uf_obra", 2, 2, 1, o.Endereco.UF);
  campo(r, K::tcStr, "#55", "bairro_obra", 1, 60, 1, o.Endereco.Bairro);
  campo(r, K::tcStr, "#56", "logradouro_obra", 1, 60, 1, o.Endereco.Endereco);
  campo(r, K::tcStr, "#57", "logradouro_numero_obra", 1, 10, 1, o.Endereco.Numero);
  campo(r, K::tcStr, "#58", "insc_imobiliaria_fiscal_obra", 1, 60, 1, o.Art);
  campo(r, K::tcStr, "#59", "cno_obra", 1, 60, 1, o.CodigoObra);
  // Derived from the country code of the work's own address, independently of the country of the
  // service in row "#48".
  campo(r, K::tcStr, "#60", "exterior_obra", 1, 1, 1, swExterior(o.Endereco.CodigoPais));
  campo(r, K::tcStr, "#61", "cidade_exterior_obra", 1, 60, 1, "");
  campo(r, K::tcStr, "#62", "estado_regiao_exterior_obra", 1, 60, 1, "");
}

void TNFSeW_SigISSWeb::GerarIntermediario(XmlElement r) {
  const TDadosIntermediario& i = NFSe.Intermediario;
  const std::string& doc = i.Identificacao.CpfCnpj;
  // The document number decides for the whole group, so an intermediary with a name but no
  // CPF/CNPJ is left out.
  if (doc.empty()) return;
  campo(r, K::tcStr, "#63", "cnpj_cpf_intermediario", 1, 14, 1, doc);
  // The person type comes from the length alone: 14 characters make a company, any other length a
  // person. The number is expected as bare characters, since the dots, slash and hyphen of a
  // formatted CNPJ would raise the count to 18.
  campo(r, K::tcStr, "#64", "pessoa_intermediario", 1, 1, 1, doc.size() == 14 ? "J" : "F");
  campo(r, K::tcStr, "#65", "exterior_intermediario", 1, 1, 1, swExterior(i.Endereco.CodigoPais));
  campo(r, K::tcStr, "#66", "ie_intermediario", 1, 14, 1, i.Identificacao.InscricaoEstadual);
  campo(r, K::tcStr, "#67", "im_intermediario", 1, 14, 1, i.Identificacao.InscricaoMunicipal);
  campo(r, K::tcStr, "#68", "razao_social_intermediario", 1, 60, 1, i.RazaoSocial);
  campo(r, K::tcStr, "#69", "endereco_intermediario", 1, 60, 1, i.Endereco.Endereco);
  campo(r, K::tcStr, "#70", "numero_ende_intermediario", 1, 60, 1, i.Endereco.Numero);
  campo(r, K::tcStr, "#71", "complemento_ende_intermediario", 1, 60, 1, i.Endereco.Complemento);
  campo(r, K::tcStr, "#72", "bairro_intermediario", 1, 60, 1, i.Endereco.Bairro);
  campo(r, K::tcStr, "#73", "cep_intermediario", 1, 60, 1, i.Endereco.CEP);
  campo(r, K::tcStr, "#74", "cidade_intermediario", 1, 60, 1, i.Endereco.xMunicipio);
  campo(r, K::tcStr, "#75", "uf_intermediario", 2, 2, 1, i.Endereco.UF);
  campo(r, K::tcStr, "#76", "pais_intermediario", 1, 60, 1, i.Endereco.xPais);
  campo(r, K::tcStr, "#77", "fone_intermediario", 1, 60, 1, i.Contato.Telefone);
  campo(r, K::tcStr, "#78", "email_intermediario", 1, 60, 1, i.Contato.Email);
}

void TNFSeW_SigISSWeb::GerarIBSCBSSigISSWeb(XmlElement r) {
  const TIBSCBSDPS& b = NFSe.IBSCBS;
  // Two separate conditions govern this method. The operation rows "#79" to "#85" go out with a
  // named recipient or with a tax classification; the recipient rows from "#86" on need the name.
  // A note with cClassTrib alone gets the first group only, and a note with neither gets nothing.
  const bool dest = !b.dest.xNome.empty();
  if (dest || !b.valores.trib.gIBSCBS.cClassTrib.empty()) {
    campo(r, K::tcStr, "#79", "c_classtrib", 6, 6, 1, b.valores.trib.gIBSCBS.cClassTrib);
    campo(r, K::tcStr, "#80", "ind_op", 6, 6, 1, b.cIndOp);
    campo(r, K::tcStr, "#81", "exterior_op", 1, 1, 1, swIndicador(b.OperExterior));
    campo(r, K::tcStr, "#82", "uf_local_op", 2, 2, 1, b.OperUF);
    // The digits run opposite to swIndicador: withheld gives "0" and anything else "1".
    campo(r, K::tcStr, "#83", "n_retencao_piscofins", 2, 2, 1,
          NFSe.Servico.Valores.tribFed.tpRetPisCofins == TtpRetPisCofins::trpcRetido ? "0" : "1");
    campo(r, K::tcStr, "#84", "cidade_local_op", 1, 60, 1, b.OperxCidade);
    campo(r, K::tcStr, "#85", "consumo_pessoal", 1, 1, 1, swIndicador(b.ConsumoPessoal));
  }
  if (!dest) return;
  const TDadosdaPessoa& d = b.dest;
  std::string uf;
  // The city and state names are looked up from the municipality code. The call also fills uf,
  // passed by reference, so it must stay ahead of row "#97".
  const std::string cidade = ObterNomeMunicipio(d.ender.endNac.cMun, uf);
  // The same length test as for the intermediary: 14 characters are a company.
  campo(r, K::tcStr, "#86", "pessoa_destinatario_cbsibs", 1, 1, 1, d.CNPJCPF.size() == 14 ? "J" : "F");
  campo(r, K::tcStr, "#87", "cnpj_cpf_destinatario_cbsibs", 1, 14, 1, d.CNPJCPF);
  campo(r, K::tcStr, "#88", "ie_destinatario_cbsibs", 1, 14, 1, d.IE);
  campo(r, K::tcStr, "#89", "im_destinatario_cbsibs", 1, 14, 1, d.IM);
  campo(r, K::tcStr, "#90", "razao_social_destinatario_cbsibs", 1, 60, 1, d.xNome);
  campo(r, K::tcStr, "#91", "endereco_destinatario_cbsibs", 1, 60, 1, d.ender.xLgr);
  campo(r, K::tcStr, "#92", "numero_ende_destinatario_cbsibs", 1, 60, 1, d.ender.nro);
  campo(r, K::tcStr, "#93", "complemento_ende_destinatario_cbsibs", 1, 60, 1, d.ender.xCpl);
  campo(r, K::tcStr, "#94", "bairro_destinatario_cbsibs", 1, 60, 1, d.ender.xBairro);
  campo(r, K::tcStr, "#95", "cep_destinatario_cbsibs", 1, 60, 1, d.ender.endNac.CEP);
  campo(r, K::tcStr, "#96", "cidade_destinatario_cbsibs", 1, 60, 1, cidade);
  campo(r, K::tcStr, "#97", "uf_destinatario_cbsibs", 1, 60, 1, uf);
  campo(r, K::tcStr, "#98", "pais_destinatario_cbsibs", 1, 60, 1, d.xPais);
  campo(r, K::tcStr, "#99", "email_destinatario_cbsibs", 1, 60, 1, d.email);
}

}  // namespace orvane::dfe::nfse
