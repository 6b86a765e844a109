/*
 * Opens the infModal element, picks the group for the document's transport mode, and writes the
 * two road variants itself: rodo for the ordinary and simplified CT-e and rodoOS for the CT-e OS.
 * The other modes are passed on to their own routines with the data that fits the kind of
 * document. In rodo the layout matters most, since everything after the collection orders belongs
 * to 2.00. Fields are written in call order, and failed state or registration checks add an alert
 * beside the value already written.
 */
#include "core/text.h"
#include "dfe/cte/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/inscricaoestadual.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;

// The road data comes in as r because the caller knows where it is kept; the other modes are
// looked up in cte_. With simplificado set, air and water come from cte_.infModal instead of
// infCTeNorm, and rail, pipeline and multimodal write no group.
void CTeWriterImpl::infModal(XmlElement parent, const TRodo& r, bool simplificado) {
  XmlElement g = parent.addChild("infModal");
  // The version attribute depends on both the layout and the mode, so cte_.ide.modal must be set
  // before this call; the switch below relies on the same field.
  g.setAttribute("versaoModal", VersaoModalCTe(versao_, cte_.ide.modal));
  // The simplified CT-e keeps its road, air or water group in its own infModal.
  TInfCTeNorm& n = cte_.infCTeNorm;
  switch (cte_.ide.modal) {
    // For a CT-e OS the argument r is not used: rodoOS reads its data from cte_.infCTeNorm.rodoOS.
    case TModal::mdRodoviario:
      if (isOS() && !simplificado) rodoOS(g);
      else rodo(g, r);
      break;
    case TModal::mdAereo: aereo(g, simplificado ? cte_.infModal.aereo : n.aereo); break;
    case TModal::mdAquaviario: aquav(g, simplificado ? cte_.infModal.aquav : n.aquav); break;
    case TModal::mdFerroviario:
      if (!simplificado) ferrov(g, n.ferrov);
      break;
    case TModal::mdDutoviario:
      if (!simplificado) duto(g, n.duto);
      break;
    case TModal::mdMultimodal:
      if (!simplificado) multimodal(g);
      break;
  }
}

void CTeWriterImpl::rodo(XmlElement modal, const TRodo& r) {
  XmlElement g = modal.addChild("rodo");
  const char* dRntrc = "Registro Nacional de Transportadores Rodoviários de Carga";
  // The exempt word needs its own branch because the other one keeps digits only and would lose
  // it. It is also six characters long, against the exact eight required of a number. The
  // comparison is case-sensitive, so "isento" takes the digits branch.
  if (trimmed(r.RNTRC) == "ISENTO") campo(g, K::tcStr, "#02", "RNTRC", 6, 6, 1, "ISENTO", dRntrc);
  else campo(g, K::tcStr, "#02", "RNTRC", 8, 8, 1, digitsOf(r.RNTRC), dRntrc);
  if (v2()) {
    campo(g, K::tcDat, "#03", "dPrev", 10, 10, 1, r.dPrev, "Data prevista de entrega");
    campo(g, K::tcStr, "#04", "lota", 1, 1, 1, LotacaoCTeToStr(r.lota), "Indicador de lotação");
    campo(g, K::tcStr, "#05", "CIOT", 12, 12, 0, r.CIOT, "Código Identificador da Operação de Transporte");
  }
  for (const auto& o : r.occ) {
    XmlElement e = g.addChild("occ");
    campo(e, K::tcStr, "#07", "serie", 1, 3, 0, o.serie, "Série do Documento Fiscal");
    campo(e, K::tcInt, "#08", "nOcc", 1, 6, 1, o.nOcc, "Número da Ordem de Coleta");
    campo(e, K::tcDat, "#09", "dEmi", 10, 10, 1, o.dEmi, "Data de emissão");
    XmlElement x = e.addChild("emiOcc");
    cnpj(x, "#11", o.emiOcc.CNPJ);
    campo(x, K::tcStr, "#12", "cInt", 1, 10, 0, o.emiOcc.cInt, "Código interno do emitente");
    campo(x, K::tcStr, "#13", "IE", 2, 14, 1, digitsOf(o.emiOcc.IE), "Inscrição Estadual");
    // Unlike the railway's registration in ferroEnv, this one is a required field, so a blank
    // value is not exempted from the check when ValidarInscricoes is on.
    if (o_.ValidarInscricoes && !pd::inscricaoEstadualValida(digitsOf(o.emiOcc.IE), o.emiOcc.UF))
      alerta("#13", "IE", "Inscrição Estadual", "Conteúdo inválido");
    campo(x, K::tcStr, "#14", "UF", 2, 2, 1, o.emiOcc.UF, "Código IBGE da UF");
    uf("#14", o.emiOcc.UF);
    campo(x, K::tcStr, "#15", "fone", 7, 12, 0, digitsOf(o.emiOcc.fone), "Telefone");
  }
  limite("#06", "occ", "Ordens de Coleta associados", r.occ.Count(), 10);
  // In the later layouts the road group ends with the collection orders. Tolls, vehicles, seals
  // and drivers below are 2.00 content, and new fields for other layouts have to go above this
  // return.
  if (!v2()) return;

  for (const auto& v : r.valePed) {
    XmlElement e = g.addChild("valePed");
    campo(e, K::tcStr, "#17", "CNPJForn", 14, 14, 1, v.CNPJForn, "CNPJ(MF)");
    campo(e, K::tcStr, "#18", "nCompra", 1, 20, 1, v.nCompra, "Número do Comprovante de Compra");
    campo(e, K::tcStr, "#19", "CNPJPg", 14, 14, 0, v.CNPJPg, "CNPJ(MF)");
    campo(e, K::tcDe2, "#20", "vValePed", 1, 15, 1, v.vValePed, "Valor do Vale-Pedagio");
  }
  limite("#16", "valePed", "Valor do Vale-Pedagio", r.valePed.Count(), 990);
  // Vehicles and drivers are written only for a full-load operation, seals in either case. Because
  // the seals stand between the two, the flag is tested twice; merging the blocks would change the
  // element order.
  bool lotacao = r.lota == TpcteLotacao::ltSim;
  if (lotacao) {
    for (const auto& v : r.veic) {
      XmlElement e = g.addChild("veic");
      campo(e, K::tcStr, "#22", "cInt", 1, 10, 0, v.cInt, "Código interno do Veículo");
      campo(e, K::tcStr, "#23", "RENAVAM", 9, 11, 1, v.RENAVAM, "RENAVAM");
      campo(e, K::tcStr, "#24", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
      campo(e, K::tcInt, "#25", "tara", 1, 6, 1, v.tara, "Tara em KG");
      campo(e, K::tcInt, "#26", "capKG", 1, 6, 1, v.capKG, "Capacidade em KG");
      campo(e, K::tcInt, "#27", "capM3", 1, 3, 1, v.capM3, "Capacidade em M3");
      campo(e, K::tcStr, "#28", "tpProp", 1, 1, 1, TipoPropriedadeCTeToStr(v.tpProp), "Tipo de Proprietário");
      campo(e, K::tcStr, "#29", "tpVeic", 1, 1, 1, TipoVeiculoCTeToStr(v.tpVeic), "Tipo de Veículo");
      campo(e, K::tcStr, "#30", "tpRod", 2, 2, 1, TipoRodadoToStr(v.tpRod), "Tipo de Rodado");
      campo(e, K::tcStr, "#31", "tpCar", 2, 2, 1, TipoCarroceriaToStr(v.tpCar), "Tipo de Carroceria");
      campo(e, K::tcStr, "#32", "UF", 2, 2, 1, v.UF, "Código IBGE da UF");
      uf("#32", v.UF);
      const TProp& p = v.Prop;
      // The owner is written when a document number, an RNTRC or a name is present. A state,
      // registration or owner type alone does not open the group.
      if (!trimmed(p.CNPJCPF).empty() || !trimmed(p.RNTRC).empty() || !trimmed(p.xNome).empty()) {
        XmlElement x = e.addChild("prop");
        // The -1 switches off the country rule of cnpjCpf, which would otherwise write fourteen
        // zeros for a foreign party.
        cnpjCpf(x, "#34", "#35", p.CNPJCPF, -1);
        if (trimmed(p.RNTRC) == "ISENTO") campo(x, K::tcStr, "#36", "RNTRC", 6, 6, 1, "ISENTO", dRntrc);
        else campo(x, K::tcStr, "#36", "RNTRC", 8, 8, 1, digitsOf(p.RNTRC), dRntrc);
        campo(x, K::tcStr, "#37", "xNome", 2, 60, 1, p.xNome, "Razão social ou Nome");
        ie(x, p.IE, p.UF);
        campo(x, K::tcStr, "#39", "UF", 2, 2, 1, p.UF, "Código IBGE da UF");
        uf("#39", p.UF);
        campo(x, K::tcStr, "#40", "tpProp", 1, 1, 1, TipoProprietarioToStr(p.tpProp), "Tipo de Proprietário");
      }
    }
    limite("#21", "veic", "Veiculos", r.veic.Count(), 4);
  }
  for (const auto& l : r.lacRodo) {
    XmlElement e = g.addChild("lacRodo");
    campo(e, K::tcStr, "#42", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
  }
  limite("#41", "lacRodo", "Grupo de lacres", r.lacRodo.Count(), 990);
  if (lotacao) {
    for (const auto& m : r.moto) {
      XmlElement e = g.addChild("moto");
      campo(e, K::tcStr, "#44", "xNome", 2, 60, 1, m.xNome, "Razão social ou Nome");
      campo(e, K::tcStr, "#45", "CPF", 11, 11, 1, m.CPF, "CPF");
    }
    limite("#43", "moto", "Motoristas", r.moto.Count(), 990);
  }
}

void CTeWriterImpl::rodoOS(XmlElement modal) {
  const TRodoOS& r = cte_.infCTeNorm.rodoOS;
  XmlElement g = modal.addChild("rodoOS");
  // TAF and state registration number are alternatives, and TAF wins when both are filled. With
  // neither filled, the required NroRegEstadual is the one that reaches campo empty. The owner
  // below follows the same rule with its own pair.
  if (!r.TAF.empty()) campo(g, K::tcStr, "#02", "TAF", 12, 12, 1, r.TAF, "Termo de Autorização de Fretamento");
  else campo(g, K::tcStr, "#03", "NroRegEstadual", 25, 25, 1, r.NroRegEstadual, "Número do Registro Estadual");
  const TVeicOS& v = r.veic;
  // The plate decides on the whole vehicle: without it the RENAVAM, the owner and the state are
  // not written either.
  if (!trimmed(v.placa).empty()) {
    XmlElement e = g.addChild("veic");
    campo(e, K::tcStr, "#05", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
    campo(e, K::tcStr, "#06", "RENAVAM", 9, 11, 0, v.RENAVAM, "RENAVAM");
    const TPropOS& p = v.prop;
    if (!trimmed(p.CNPJCPF).empty() || !trimmed(p.xNome).empty()) {
      XmlElement x = e.addChild("prop");
      cnpjCpf(x, "#08", "#09", p.CNPJCPF, -1);
      if (!p.TAF.empty()) campo(x, K::tcStr, "#10", "TAF", 12, 12, 1, p.TAF, "Termo de Autorização de Fretamento");
      else campo(x, K::tcStr, "#11", "NroRegEstadual", 25, 25, 1, p.NroRegEstadual, "Número do Registro Estadual");
      campo(x, K::tcStr, "#12", "xNome", 2, 60, 1, p.xNome, "Razão social ou Nome");
      ie(x, p.IE, p.UF);
      campo(x, K::tcStr, "#14", "UF", 2, 2, 1, p.UF, "Código IBGE da UF");
      uf("#14", p.UF);
      campo(x, K::tcStr, "#15", "tpProp", 1, 1, 1, TipoProprietarioToStr(p.tpProp), "Tipo de Proprietário");
    }
    campo(e, K::tcStr, "#16", "UF", 2, 2, 0, v.UF, "Código IBGE da UF");
    // The state is optional for this vehicle, so the check is skipped when it is blank; the
    // owner's state above is required and is checked without that condition.
    if (!trimmed(v.UF).empty()) uf("#16", v.UF);
  }
  const TinfFretamento& f = r.infFretamento;
  // Charter data needs both conditions: a passenger service and a charter type other than
  // tfNenhum.
  if (cte_.ide.tpServ == TpcteTipoServico::tsTranspPessoas && f.tpFretamento != TtpFretamento::tfNenhum) {
    XmlElement e = g.addChild("infFretamento");
    campo(e, K::tcStr, "#18", "tpFretamento", 1, 1, 1, TipoFretamentoCTeToStr(f.tpFretamento), "Tipo de Fretamento");
    // Only an occasional charter has a trip time. The length of 25 fits a date-time with its
    // offset, as in 2024-05-10T08:00:00-03:00: 19 characters plus 6.
    if (f.tpFretamento == TtpFretamento::tfEventual)
      campo(e, K::tcStr, "#19", "dhViagem", 25, 25, 0, dataHoraZona(f.dhViagem), "Data / Hora da Viagem");
  }
}

}  // namespace orvane::dfe::cte
