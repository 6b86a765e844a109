/*
 * Builds the XML of one RPS in the service's own layout. GerarXml runs the virtual Configuracao,
 * sets the number format, creates the GerarNota root and appends the element that the virtual
 * GerarDescricaoRps returns, so a version changes the body by overriding that method. The 1.00 and
 * 1.03 bodies keep their own field order and share the helpers for the customer, the RPS and the
 * foreign trade fields. A field's place in the XML follows its campo call, and the helpers add to
 * the element they are handed, so the order of the calls is the layout.
 */
#include "dfe/nfse/providers/sigiss/gravar_xml.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// Pads with zeros and never shortens: 7 at width 2 gives "07", 123 gives "123". The buffer has
// room for the 11 characters of the longest int.
std::string sgDois(int v, int largura) {
  char b[16];
  std::snprintf(b, sizeof b, "%0*d", largura, v);
  return b;
}

// The federal values of 1.00 (required) and 1.03 (optional), in the layout's order.
struct SgImposto {
  const char* tag;
  double TValores::*campo;
};
const SgImposto kSgImpostos100[] = {{"pis", &TValores::ValorPis},   {"cofins", &TValores::ValorCofins},
                                    {"inss", &TValores::ValorInss}, {"irrf", &TValores::ValorIr},
                                    {"csll", &TValores::ValorCsll}};
// There is no "irrf" row, as 1.03 sends the income tax as "ir" before its loop. The withheld ISS,
// written on its own in 1.00, is a row here.
const SgImposto kSgImpostos103[] = {{"pis", &TValores::ValorPis},   {"cofins", &TValores::ValorCofins},
                                    {"csll", &TValores::ValorCsll}, {"inss", &TValores::ValorInss},
                                    {"retencao_iss", &TValores::ValorIssRetido}};

}  // namespace

void TNFSeW_SigISS::Configuracao() {
  TNFSeWClass::Configuracao();
  FpVersao = 100;
}

void TNFSeW_SigISS103::Configuracao() {
  // The base sets 100, so 103 has to be assigned after it.
  TNFSeW_SigISS::Configuracao();
  FpVersao = 103;
}

bool TNFSeW_SigISS::GerarXml() {
  Configuracao();
  // Set after Configuracao so that nothing there can undo it. An amount of 1234.5 goes out as
  // "1234,5000".
  Opcoes.DecimalChar = ',';
  Opcoes.SuprimirDecimais = false;
  // Clearing both lets the same writer run again without the former RPS in its output.
  clearAlerts();
  document_.clear();
  XmlElement raiz = document_.createRoot("GerarNota", provider_.ConfigMsgDados().XmlRps.xmlns);
  // The id is the last 15 characters of zeros, number and series: number 123 with series "A" gives
  // "00000000000123A". The 15 zeros in front keep size() - 15 from going below zero; a longer
  // number and series lose their leading characters. The id is stored in the note, not written to
  // this XML.
  const std::string id = std::string(15, '0') + digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  NFSe.InfID.ID = id.substr(id.size() - 15);
  raiz.append(GerarDescricaoRps());
  return true;
}

// `fantasia` is true for 1.00 and false for 1.03, which leaves the trade name out. The number
// before each value is 1 for a required field and 0 for an optional one. The ids follow the
// numbering of 1.00, also when 1.03 calls this.
void TNFSeW_SigISS::GerarTomador(XmlElement e, bool fantasia) {
  const TDadosTomador& t = NFSe.Tomador;
  campo(e, K::tcStr, "#15", "tomador_tipo", 1, 1, 1, provider_.TipoPessoaToStr(t.IdentificacaoTomador.Tipo));
  campo(e, K::tcStr, "#16", "tomador_cnpj", 1, 15, 1, digitsOf(t.IdentificacaoTomador.CpfCnpj));
  campo(e, K::tcStr, "#17", "tomador_email", 1, 100, 0, t.Contato.Email);
  campo(e, K::tcStr, "#18", "tomador_ie", 1, 15, 0, t.IdentificacaoTomador.InscricaoEstadual);
  campo(e, K::tcStr, "#19", "tomador_im", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal);
  campo(e, K::tcStr, "#20", "tomador_razao", 1, 100, 1, t.RazaoSocial);
  if (fantasia) campo(e, K::tcStr, "#21", "tomador_fantasia", 1, 100, 1, t.NomeFantasia);
  campo(e, K::tcStr, "#22", "tomador_endereco", 1, 100, 1, t.Endereco.Endereco);
  campo(e, K::tcStr, "#23", "tomador_numero", 1, 100, 1, t.Endereco.Numero);
  campo(e, K::tcStr, "#24", "tomador_complemento", 1, 50, 0, t.Endereco.Complemento);
  campo(e, K::tcStr, "#25", "tomador_bairro", 1, 100, 1, t.Endereco.Bairro);
  campo(e, K::tcStr, "#26", "tomador_CEP", 1, 8, 1, digitsOf(t.Endereco.CEP));
  campo(e, K::tcStr, "#27", "tomador_cod_cidade", 1, 7, 1, digitsOf(t.Endereco.CodigoMunicipio));
  campo(e, K::tcStr, "#28", "tomador_fone", 1, 15, 0, t.Contato.Telefone);
  // Passed empty: nothing in the note is read for the extension and the fax.
  campo(e, K::tcStr, "#29", "tomador_ramal", 1, 15, 0, std::string());
  campo(e, K::tcStr, "#30", "tomador_fax", 1, 15, 0, std::string());
}

void TNFSeW_SigISS::GerarRpsIdentificacao(XmlElement e) {
  // 5 March 2024 is sent as "05", "03" and "2024"; LerDescricaoRps in the reader joins the three
  // again.
  const core::CivilDateTime d = NFSe.DataEmissaoRps.civil();
  campo(e, K::tcStr, "#31", "rps_num", 1, 15, 0, digitsOf(NFSe.IdentificacaoRps.Numero));
  campo(e, K::tcStr, "#32", "rps_serie", 1, 3, 0, NFSe.IdentificacaoRps.Serie);
  campo(e, K::tcStr, "#33", "rps_tipo", 1, 1, 0, provider_.TipoRPSToStr(NFSe.IdentificacaoRps.Tipo));
  campo(e, K::tcStr, "#34", "rps_dia", 1, 2, 0, sgDois(d.day, 2));
  campo(e, K::tcStr, "#35", "rps_mes", 1, 2, 0, sgDois(d.month, 2));
  campo(e, K::tcStr, "#36", "rps_ano", 1, 4, 0, sgDois(d.year, 4));
}

void TNFSeW_SigISS::GerarComExterior(XmlElement e) {
  const TComExterior& c = NFSe.Servico.comExt;
  campo(e, K::tcStr, "#52", "xnbs", 1, 200, 0, NFSe.infNFSe.xNBS);
  campo(e, K::tcStr, "#53", "dps_serv_cnbs", 9, 9, 0, NFSe.Servico.CodigoNBS);
  campo(e, K::tcStr, "#54", "dps_serv_mdprestacao", 1, 1, 0, mdPrestacaoToStr(c.mdPrestacao));
  campo(e, K::tcStr, "#55", "dps_serv_mecafcomexp", 2, 2, 0, mecAFComexPToStr(c.mecAFComexP));
  campo(e, K::tcStr, "#56", "dps_serv_mecafcomext", 2, 2, 0, mecAFComexTToStr(c.mecAFComexT));
  campo(e, K::tcStr, "#57", "dps_serv_vincprest", 1, 1, 0, vincPrestToStr(c.vincPrest));
  campo(e, K::tcInt, "#58", "dps_serv_tpmoeda", 1, 1, 0, static_cast<std::int64_t>(c.tpMoeda));
  // Two decimal places here, against the four of the service value and the taxes.
  campo(e, K::tcDe2, "#59", "dps_serv_vservmoeda", 1, 15, 0, c.vServMoeda);
  campo(e, K::tcStr, "#60", "dps_serv_movtempbens", 1, 1, 0, MovTempBensToStr(c.movTempBens));
  campo(e, K::tcInt, "#61", "dps_serv_mdic", 1, 1, 0, static_cast<std::int64_t>(c.mdic));
}

ZERUdOveRuzize::XmlElement TNFSeW_SigISS::GerarDescricaoRps() {
  XmlElement e = CriarElemento("DescricaoRps");
  const TNFSe& n = NFSe;
  const TValores& v = n.Servico.Valores;
  campo(e, K::tcStr, "#1", "ccm", 1, 15, 0, digitsOf(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal));
  campo(e, K::tcStr, "#2", "cnpj", 1, 14, 1, digitsOf(n.Prestador.IdentificacaoPrestador.CpfCnpj));
  campo(e, K::tcStr, "#3", "senha", 1, 10, 1, Senha, "Senha");
  campo(e, K::tcStr, "#4", "crc", 1, 10, 1, n.Prestador.crc);
  campo(e, K::tcStr, "#5", "crc_estado", 1, 2, 1, n.Prestador.crc_estado);
  campo(e, K::tcDe4, "#6", "aliquota_simples", 1, 15, 0, v.AliquotaSN);
  campo(e, K::tcInt, "#7", "id_sis_legado", 1, 15, 0, static_cast<std::int64_t>(n.id_sis_legado));
  campo(e, K::tcStr, "#8", "servico", 1, 15, 1, digitsOf(n.Servico.ItemListaServico));
  campo(e, K::tcStr, "#9", "codigo_obra", 1, 15, 0, n.ConstrucaoCivil.CodigoObra, "Código da Obra");
  campo(e, K::tcStr, "#10", "obra_art", 1, 15, 0, n.ConstrucaoCivil.Art, "Arte");
  campo(e, K::tcStr, "#11", "situacao", 1, 2, 1, provider_.SituacaoTribToStr(n.SituacaoTrib));
  campo(e, K::tcDe4, "#12", "valor", 1, 15, 1, v.ValorServicos);
  campo(e, K::tcDe4, "#13", "base", 1, 15, 1, v.BaseCalculo);
  // The counterpart of quebras in the reader, which puts the line breaks back.
  campo(e, K::tcStr, "#14", "descricaoNF", 1, 150, 1, TrocarQuebraLinha(n.Servico.Discriminacao));
  GerarTomador(e, true);
  // The issue date goes out in one of two places. For trNFConjugada the RPS number, series, type
  // and date are left out and the date is written as the day of service, #49 to #51; for other
  // types it goes with the RPS.
  const bool conjugada = n.IdentificacaoRps.Tipo == TTipoRPS::trNFConjugada;
  if (!conjugada) GerarRpsIdentificacao(e);
  campo(e, K::tcStr, "#37", "rps_substituido", 1, 15, 1, digitsOf(n.RpsSubstituido.Numero), "Numero do RPS Substituido");
  campo(e, K::tcStr, "#38", "outro_municipio", 1, 60, 0, n.Servico.xMunicipioIncidencia);
  campo(e, K::tcStr, "#39", "cod_outro_municipio", 1, 7, 0, digitsOf(n.Servico.CodigoMunicipio));
  campo(e, K::tcDe4, "#40", "retencao_iss", 1, 15, 1, v.ValorIssRetido);
  // Only yes or no goes out here; the amounts follow from the table.
  campo(e, K::tcStr, "#41", "retencao_pis", 1, 1, 0, provider_.SimNaoToStr(v.RetidoPis), "Valor do PIS");
  campo(e, K::tcStr, "#42", "retencao_cofins", 1, 1, 0, provider_.SimNaoToStr(v.RetidoCofins), "Valor do COFINS");
  campo(e, K::tcStr, "#43", "retencao_csll", 1, 1, 0, provider_.SimNaoToStr(v.RetidoCsll), "Valor do CSLL");
  // The five rows share id #44 but take positions 44 to 48, which is why the numbering goes on at
  // #49.
  for (const SgImposto& i : kSgImpostos100) campo(e, K::tcDe4, "#44", i.tag, 1, 15, 1, v.*i.campo);
  if (conjugada) {
    const core::CivilDateTime d = n.DataEmissaoRps.civil();
    campo(e, K::tcStr, "#49", "dia_prest_servico", 1, 2, 0, sgDois(d.day, 2));
    campo(e, K::tcStr, "#50", "mes_prest_servico", 1, 2, 0, sgDois(d.month, 2));
    campo(e, K::tcStr, "#51", "ano_prest_servico", 1, 4, 0, sgDois(d.year, 4));
  }
  GerarComExterior(e);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_SigISS103::GerarDescricaoRps() {
  XmlElement e = CriarElemento("DescricaoRps");
  const TNFSe& n = NFSe;
  const TValores& v = n.Servico.Valores;
  campo(e, K::tcStr, "#1", "ccm", 1, 15, 0, digitsOf(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal));
  campo(e, K::tcStr, "#2", "cnpj", 1, 14, 1, digitsOf(n.Prestador.IdentificacaoPrestador.CpfCnpj));
  // The login user is sent as the cpf, digits only, so punctuation in the setting does not reach
  // the XML.
  campo(e, K::tcStr, "#3", "cpf", 1, 14, 1, digitsOf(Usuario));
  campo(e, K::tcStr, "#4", "senha", 1, 10, 1, Senha, "Senha");
  campo(e, K::tcDe2, "#5", "aliquota", 1, 15, 1, v.Aliquota);
  campo(e, K::tcStr, "#6", "servico", 1, 15, 1, digitsOf(n.Servico.ItemListaServico));
  campo(e, K::tcStr, "#7", "codigo_obra", 1, 15, 0, n.ConstrucaoCivil.CodigoObra, "Código da Obra");
  campo(e, K::tcStr, "#8", "obra_art", 1, 15, 0, n.ConstrucaoCivil.Art, "Arte");
  campo(e, K::tcStr, "#9", "situacao", 1, 2, 1, provider_.SituacaoTribToStr(n.SituacaoTrib));
  campo(e, K::tcDe4, "#10", "valor", 1, 15, 1, v.ValorServicos);
  campo(e, K::tcDe4, "#11", "base", 1, 15, 1, v.BaseCalculo);
  campo(e, K::tcDe4, "#12", "ir", 1, 15, 0, v.ValorIr);
  for (const SgImposto& i : kSgImpostos103) campo(e, K::tcDe4, "#13", i.tag, 1, 15, 0, v.*i.campo);
  campo(e, K::tcStr, "#18", "retencao_pis", 1, 1, 0, provider_.SimNaoToStr(v.RetidoPis), "Valor do PIS");
  campo(e, K::tcStr, "#19", "retencao_cofins", 1, 1, 0, provider_.SimNaoToStr(v.RetidoCofins), "Valor do COFINS");
  campo(e, K::tcStr, "#20", "retencao_csll", 1, 1, 0, provider_.SimNaoToStr(v.RetidoCsll), "Valor do CSLL");
  // The same note field that 1.00 sends as cod_outro_municipio.
  campo(e, K::tcStr, "#21", "cod_municipio_prestacao_servico", 1, 7, 0, digitsOf(n.Servico.CodigoMunicipio),
        "Código IBGE do município");
  campo(e, K::tcInt, "#22", "cod_pais_prestacao_servico", 4, 4, 0, static_cast<std::int64_t>(n.Servico.CodigoPais),
        "Código do País");
  campo(e, K::tcInt, "#23", "cod_municipio_incidencia", 7, 7, 0, static_cast<std::int64_t>(n.Servico.MunicipioIncidencia),
        "Municipio de Incidencia");
  campo(e, K::tcStr, "#24", "descricaoNF", 1, 150, 1, TrocarQuebraLinha(n.Servico.Discriminacao));
  GerarTomador(e, false);
  // Called for trNFConjugada too, so the issue date has this one place in 1.03.
  GerarRpsIdentificacao(e);
  campo(e, K::tcStr, "#46", "rps_substituido", 1, 15, 1, digitsOf(n.RpsSubstituido.Numero), "Numero do RPS Substituido");
  GerarComExterior(e);
  return e;
}

}  // namespace orvane::dfe::nfse
