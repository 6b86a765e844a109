/*
 * Builds the transport mode part of the MDF-e: road, air, waterway and rail. Each mode method
 * reads its own branch of the document, adds one group under the modal element and fills it in the
 * order of the calls, which becomes the order of the elements in the XML. Road is the deepest:
 * rodo hands vehicles to veiculo, which may call prop for the owner, and in layout 3.00 hands
 * contracts and payments to infANTT, which calls valePed and infPag. Lists are written in full
 * first and their size goes to limite afterwards.
 */
#include "dfe/mdfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/inscricaoestadual.h"

namespace orvane::dfe::mdfe {

namespace pd = platform::dfe;

namespace {

// At least three characters: 001, and -01 for a negative number.
std::string tresDigitos(int n) {
  // The sign counts as one of the three characters, so the digits of a negative number are padded
  // to two: -1 gives "1", then "01", then "-01". Widening to long long before negating keeps the
  // smallest int from overflowing.
  if (n < 0) {
    std::string s = std::to_string(-static_cast<long long>(n));
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return "-" + s;
  }
  std::string s = std::to_string(n);
  // Padding adds zeros but never cuts: 7 becomes "007", while 1000 stays at four characters and
  // exceeds the three that nParcela accepts.
  if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
  return s;
}

}  // namespace

// ---- road ----

void MDFeWriterImpl::rodo(XmlElement modal) {
  // The layout decides where the carrier data goes. Layout 3.00 nests it in infANTT, and the
  // others put RNTRC and CIOT straight under rodo, read from fields of the road record itself.
  const Trodo& r = mdfe_.rodo;
  XmlElement g = modal.addChild("rodo");
  if (v3()) {
    const TinfANTT& a = r.infANTT;
    // The infANTT element is created inside the method called here, so this test has to come first
    // to keep an empty group out of the XML.
    if (!a.RNTRC.empty() || a.infCIOT.Count() > 0 || a.valePed.disp.Count() > 0 || a.infContratante.Count() > 0 ||
        a.infPag.Count() > 0)
      infANTT(g);
  } else {
    // Punctuation is stripped before the length check, so exactly eight digits must remain when a
    // number is given.
    campo(g, K::tcStr, "#02", "RNTRC", 8, 8, 0, pd::onlyDigits(r.RNTRC),
          "Registro Nacional de Transportadores Rodoviários de Carga");
    campo(g, K::tcStr, "#03", "CIOT", 12, 12, 0, r.CIOT, "Código Identificador da Operação de Transporte");
  }

  const TveicTracao& t = r.veicTracao;
  XmlElement vt = g.addChild("veicTracao");
  // Writes the fields that tractor and trailer have in common; false leaves capKG optional for the
  // tractor.
  veiculo(vt, t.cInt, t.placa, t.RENAVAM, t.tara, t.capKG, t.capM3, t.prop, false);
  for (const auto& c : t.condutor) {
    XmlElement e = vt.addChild("condutor");
    campo(e, K::tcStr, "#19", "xNome", 2, 60, 1, c.xNome, "Razão social ou Nome");
    campo(e, K::tcStr, "#20", "CPF", 11, 11, 1, c.CPF, "CPF");
  }
  // The loop above doesn't stop at ten: eleven drivers give eleven condutor elements, and then the
  // count of 11 is passed on with the limit of 10.
  limite("#18", "condutor", t.condutor.Count(), 10);
  // The layout wants at least one driver: a vehicle without one is named, not left for
  // the schema check to refuse in words of its own.
  if (versao3mais() && t.condutor.Count() == 0)
    alerta("#18", "condutor", "Informações do(s) Condutor(s) do veículo", "Nenhum valor informado");
  campo(vt, K::tcStr, "#21", "tpRod", 2, 2, 1, tpRodToStr(t.tpRod), "Tipo de Rodado");
  campo(vt, K::tcStr, "#22", "tpCar", 2, 2, 1, tpCarToStr(t.tpCar), "Tipo de Carroceria");
  campo(vt, K::tcStr, "#23", "UF", 2, 2, 0, t.UF, "Código IBGE da UF");
  // The state is optional for a vehicle, so a blank one skips the check that would otherwise raise
  // the validity alert.
  if (!trimmed(t.UF).empty()) uf("#23", t.UF);

  for (const auto& rb : r.veicReboque) {
    XmlElement e = g.addChild("veicReboque");
    // true makes capKG required, which is the one difference from the tractor inside veiculo.
    veiculo(e, rb.cInt, rb.placa, rb.RENAVAM, rb.tara, rb.capKG, rb.capM3, rb.prop, true);
    campo(e, K::tcStr, "#22", "tpCar", 2, 2, 1, tpCarToStr(rb.tpCar), "Tipo de Carroceria");
    campo(e, K::tcStr, "#23", "UF", 2, 2, 0, rb.UF, "Código IBGE da UF");
    if (!trimmed(rb.UF).empty()) uf("#23", rb.UF);
  }
  limite("#15", "veicReboque", r.veicReboque.Count(), 3);

  // Outside 3.00 the toll voucher hangs directly under rodo and is written without the layout 3
  // fields. In 3.00 the group comes from infANTT instead.
  if (!v3()) {
    const TvalePed& a = r.infANTT.valePed;
    if (r.valePed.disp.Count() > 0 || a.disp.Count() > 0 || a.categCombVeic != TcategCombVeic::tcNenhum)
      valePed(g, r.valePed, false);
  }
  campo(g, K::tcStr, "#45", "codAgPorto", 1, 16, 0, r.codAgPorto, "Código de Agendamento no Porto");
  // Each seal gets a lacRodo element of its own, with a single nLacre inside. Other layouts get no
  // seals here, even when the list is filled.
  if (v3()) {
    for (const auto& l : r.lacRodo)
      campo(g.addChild("lacRodo"), K::tcStr, "#58", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
    limite("#57", "lacRodo", r.lacRodo.Count(), 990);
  }
}

// Reached from rodo for layout 3.00 only. RNTRC, CIOT and the toll voucher content come from the
// infANTT record here, not from the fields of the same name directly on the road record.
void MDFeWriterImpl::infANTT(XmlElement rodo) {
  const TinfANTT& a = mdfe_.rodo.infANTT;
  XmlElement g = rodo.addChild("infANTT");
  campo(g, K::tcStr, "#02", "RNTRC", 8, 8, 0, pd::onlyDigits(a.RNTRC),
        "Registro Nacional de Transportadores Rodoviários de Carga");
  for (const auto& c : a.infCIOT) {
    XmlElement e = g.addChild("infCIOT");
    campo(e, K::tcStr, "#05", "CIOT", 12, 12, 0, c.CIOT, "Código Identificador da Operação de Transporte");
    // The two ids belong to the CNPJ and the CPF; cnpjCpf picks between them by the length of the
    // value.
    cnpjCpf(e, "#06", "#07", c.CNPJCPF);
  }
  limite("#04", "infCIOT", a.infCIOT.Count(), 990);
  const TvalePed& vp = a.valePed;
  if (mdfe_.rodo.valePed.disp.Count() > 0 || vp.disp.Count() > 0 || vp.categCombVeic != TcategCombVeic::tcNenhum)
    valePed(g, vp, true);
  for (const auto& c : a.infContratante) {
    XmlElement e = g.addChild("infContratante");
    campo(e, K::tcStr, "#25", "xNome", 2, 60, 0, c.xNome, "Razão social ou Nome");
    // A contractor has one identification. The foreign one wins when filled, and a CNPJ or CPF
    // present at the same time is then not written.
    if (!c.idEstrangeiro.empty())
      campo(e, K::tcStr, "#26", "idEstrangeiro", 2, 20, 0, c.idEstrangeiro, "Identificação do Estrangeiro");
    else
      cnpjCpf(e, "#26", "#26a", c.CNPJCPF);
    // Both parts are needed for the group: a contract number with a value of 0 writes no
    // infContrato at all, and neither does a value without a number.
    if (!c.infContrato.NroContrato.empty() && c.infContrato.vContratoGlobal != 0) {
      XmlElement ct = e.addChild("infContrato");
      campo(ct, K::tcStr, "#23", "NroContrato", 1, 20, 1, c.infContrato.NroContrato,
            "Numero do Contrato do Transportador");
      campo(ct, K::tcDe2, "#24", "vContratoGlobal", 1, 15, 1, c.infContrato.vContratoGlobal,
            "Valor Global do Contrato");
    }
  }
  limite("#15", "infContratante", a.infContratante.Count(), 990);
  // Unlike the lists above, each payment builds its own element inside infPag, so the loop only
  // passes the parent.
  for (const auto& p : a.infPag) infPag(g, p);
  limite("#15", "infPag", a.infPag.Count(), 990);
}

// Serves both places the group can occupy. The caller chooses the parent and the source record,
// and layout3 must agree with that choice because it decides which fields are written.
void MDFeWriterImpl::valePed(XmlElement parent, const TvalePed& v, bool layout3) {
  XmlElement g = parent.addChild("valePed");
  for (const auto& d : v.disp) {
    XmlElement e = g.addChild("disp");
    campo(e, K::tcStr, "#25", "CNPJForn", 14, 14, 1, d.CNPJForn, "CNPJ da empresa fornecedora do Vale-Pedágio");
    // CNPJPg can hold either kind of number, and in layout 3 its raw length chooses the tag: 14
    // characters go to CNPJPg, while 11 go to CPFPg. Nothing is stripped first, so punctuation
    // would count towards the length. An empty value takes the CPFPg path, where the field is
    // optional.
    if (!layout3 || d.CNPJPg.size() == 14)
      campo(e, K::tcStr, "#26", "CNPJPg", 14, 14, 0, d.CNPJPg, "CNPJ do responsável pelo pagamento do Vale-Pedágio");
    else
      campo(e, K::tcStr, "#26", "CPFPg", 11, 11, 0, d.CNPJPg, "CNPJ do responsável pelo pagamento do Vale-Pedágio");
    campo(e, K::tcStr, "#27", "nCompra", 1, 20, 0, d.nCompra, "Número do comprovante de compra");
    if (layout3) {
      campo(e, K::tcDe2, "#28", "vValePed", 1, 15, 1, d.vValePed, "Valor do Vale-Pedagio");
      campo(e, K::tcStr, "#27", "tpValePed", 1, 2, 0, TpValePedMDFeToStr(d.tpValePed), "Tipo de Vale Pedágio");
    }
  }
  limite("#24", "disp", v.disp.Count(), 990);
  if (layout3)
    campo(g, K::tcStr, "#02", "categCombVeic", 1, 2, 0, CategCombVeicMDFeToStr(v.categCombVeic),
          "Categoria de Combinação Veicular");
}

// Writes one freight payment: payer, components, contract value, instalments and bank data, in
// that order.
void MDFeWriterImpl::infPag(XmlElement parent, const TinfPagCollectionItem& p) {
  XmlElement g = parent.addChild("infPag");
  campo(g, K::tcStr, "#25", "xNome", 2, 60, 0, p.xNome, "Razão social ou Nome");
  // Same precedence as for a contractor: a foreign identification replaces the CNPJ or CPF.
  if (!p.idEstrangeiro.empty())
    campo(g, K::tcStr, "#26", "idEstrangeiro", 2, 20, 0, p.idEstrangeiro, "Identificação do Estrangeiro");
  else
    cnpjCpf(g, "#26", "#26a", p.CNPJCPF);
  for (const auto& c : p.Comp) {
    XmlElement e = g.addChild("Comp");
    campo(e, K::tcStr, "#25", "tpComp", 2, 2, 1, TpCompMDFeToStr(c.tpComp), "Tipo de Componente de Pagamento do Frete");
    campo(e, K::tcDe2, "#25", "vComp", 1, 15, 1, c.vComp, "Valor do Componente de Pagamento do Frete");
    campo(e, K::tcStr, "#25", "xComp", 2, 60, 0, c.xComp, "Descrição do Componente de Pagamento do Frete (Outros)");
  }
  limite("#15", "Comp", p.Comp.Count(), 990);
  // The components are a required list. Without any, no Comp element exists for a field check to
  // complain about, so the alert is raised by hand.
  if (p.Comp.Count() == 0) alerta("#15", "Comp", "Componentes do Pagamento do Frete", "Nenhum valor informado");
  campo(g, K::tcDe2, "#25", "vContrato", 1, 15, 1, p.vContrato, "Valor do Contrato");
  // The indicator appears only for a yes; any other value leaves the element out instead of
  // writing a no.
  if (p.indAltoDesemp == TIndicador::tiSim)
    campo(g, K::tcStr, "#25", "indAltoDesemp", 1, 1, 0, IndAltoDesempMDFeToStr(p.indAltoDesemp));
  campo(g, K::tcStr, "#25", "indPag", 1, 1, 1, IndPagMDFeToStr(p.indPag), "Indicador da forma de pagamento");
  campo(g, K::tcDe2, "#25", "vAdiant", 1, 15, 0, p.vAdiant, "Valor do Adiantamento");
  if (p.indAntecipaAdiant == TIndicador::tiSim) campo(g, K::tcStr, "#25", "indAntecipaAdiant", 1, 1, 1, "1");
  // Instalments belong to payment by term. With another indPag the list is ignored even if it
  // still has entries, and its size isn't checked either.
  if (p.indPag == TIndPag::ipPrazo) {
    for (const auto& pr : p.infPrazo) {
      XmlElement e = g.addChild("infPrazo");
      // The layout wants exactly three characters, so the first instalment is written as "001".
      campo(e, K::tcStr, "#25", "nParcela", 3, 3, 1, tresDigitos(pr.nParcela), "Numero da Parcela");
      campo(e, K::tcDat, "#25", "dVenc", 10, 10, 1, pr.dVenc, "Data de vencimento");
      campo(e, K::tcDe2, "#25", "vParcela", 1, 15, 1, pr.vParcela, "Valor da Parcela");
    }
    limite("#15", "infPrazo", p.infPrazo.Count(), 990);
  }
  campo(g, K::tcStr, "#25", "tpAntecip", 1, 1, 0, TpAntecipMDFeToStr(p.tpAntecip),
        "Tipo de Permissão de Antecipação das parcelas");
  XmlElement b = g.addChild("infBanc");
  const TinfBanc& bc = p.infBanc;
  // infBanc holds one way of paying, tried in a fixed order: the PIX key, then the CNPJ of the
  // payment institution, then bank and branch. With a PIX key filled, bank data is left out even
  // if present. When nothing is filled, the last case applies with its two required fields.
  if (!bc.PIX.empty()) {
    campo(b, K::tcStr, "#", "PIX", 2, 60, 1, bc.PIX, "Chave PIX");
  } else if (!bc.CNPJIPEF.empty()) {
    campo(b, K::tcStr, "#", "CNPJIPEF", 14, 14, 1, bc.CNPJIPEF, "CNPJ da Instituição de pagamento Eletrônico do Frete");
  } else {
    campo(b, K::tcStr, "#", "codBanco", 3, 5, 1, bc.codBanco, "Código do Banco");
    campo(b, K::tcStr, "#", "codAgencia", 1, 10, 1, bc.codAgencia, "Código da Agência");
  }
}

// The common head of a vehicle, for tractor and trailer alike. The caller creates the element and
// adds what follows the owner, such as tpCar and UF, so those must be written after this call to
// keep the order.
void MDFeWriterImpl::veiculo(XmlElement g, const std::string& cInt, const std::string& placa,
                             const std::string& renavam, int tara, int capKG, int capM3, const Tprop& p,
                             bool reboque) {
  campo(g, K::tcStr, "#05", "cInt", 1, 10, 0, cInt, "Código interno do veículo");
  campo(g, K::tcStr, "#06", "placa", 1, 7, 1, placa, "Placa do Veículo");
  campo(g, K::tcStr, "#06a", "RENAVAM", 9, 11, 0, renavam, "RENAVAM");
  campo(g, K::tcInt, "#07", "tara", 1, 6, 1, tara, "Tara em KG");
  campo(g, K::tcInt, "#08", "capKG", 1, 6, reboque ? 1 : 0, capKG, "Capacidade em KG");
  campo(g, K::tcInt, "#09", "capM3", 1, 6, 0, capM3, "Capacidade em m3");
  // The owner group is optional, but once begun its fields are required. Any one of these three
  // starts it; a state or an owner type alone does not.
  if (!p.CNPJCPF.empty() || !p.RNTRC.empty() || !p.xNome.empty()) prop(g, p);
}

void MDFeWriterImpl::prop(XmlElement parent, const Tprop& p) {
  XmlElement g = parent.addChild("prop");
  // The default for obrigatorio applies, so the owner's CNPJ or CPF is treated as required.
  cnpjCpf(g, "#11", "#12", p.CNPJCPF);
  campo(g, K::tcStr, "#13", "RNTRC", 8, 8, 1, pd::onlyDigits(p.RNTRC),
        "Registro Nacional de Transportadores Rodoviários de Carga");
  campo(g, K::tcStr, "#14", "xNome", 2, 60, 1, p.xNome, "Razão social ou Nome");
  std::string ie = trimmed(p.IE);
  // The state registration has three forms. Blank gives an IE element with no content, so the tag
  // is still there; the exact word ISENTO is kept as text; anything else is reduced to digits, so
  // "12.345-6" is written as "123456".
  if (ie.empty())
    g.addChild("IE");
  else if (ie == "ISENTO")
    campo(g, K::tcStr, "#15", "IE", 0, 14, 1, ie, "Inscrição Estadual");
  else
    campo(g, K::tcStr, "#15", "IE", 2, 14, 1, pd::onlyDigits(ie), "Inscrição Estadual");
  // Runs only when the option asks for it and a registration is given. It tests the same text that
  // was written, against the owner's state, because the rules for the number differ between
  // states.
  if (o_.ValidarInscricoes && !ie.empty() && !pd::inscricaoEstadualValida(ie == "ISENTO" ? ie : pd::onlyDigits(ie),
                                                                          trimmed(p.UF)))
    alerta("#15", "IE", "Inscrição Estadual", "Conteúdo inválido");
  campo(g, K::tcStr, "#16", "UF", 2, 2, 1, p.UF, "Código IBGE da UF");
  // Not guarded against a blank as for the vehicles, since the owner's state is required.
  uf("#16", p.UF);
  campo(g, K::tcStr, "#17", "tpProp", 1, 1, 1, tpPropToStr(p.tpProp), "Tipo de Proprietário");
}

// ---- air ----

void MDFeWriterImpl::aereo(XmlElement modal) {
  // The air group has the same fields in every layout; only the flight date is optional.
  const Taereo& a = mdfe_.aereo;
  XmlElement g = modal.addChild("aereo");
  campo(g, K::tcStr, "#02", "nac", 1, 4, 1, a.nac, "Marca da Nacionalidade da Aeronave");
  campo(g, K::tcStr, "#03", "matr", 1, 6, 1, a.matr, "Marca da Matricula da Aeronave");
  campo(g, K::tcStr, "#04", "nVoo", 5, 9, 1, a.nVoo, "Número do Vôo");
  campo(g, K::tcStr, "#05", "cAerEmb", 3, 4, 1, a.cAerEmb, "Aeródromo de Embarque");
  campo(g, K::tcStr, "#06", "cAerDes", 3, 4, 1, a.cAerDes, "Aeródromo de Destino");
  campo(g, K::tcDat, "#07", "dVoo", 10, 10, 0, a.dVoo, "Data do Vôo");
}

// ---- waterway ----

void MDFeWriterImpl::aquav(XmlElement modal) {
  // The waterway group changes with the layout: 3.00 identifies the ship by irin, other layouts
  // name the navigation agency by CNPJ, and several fields below exist in 3.00 only.
  const Taquav& a = mdfe_.aquav;
  XmlElement g = modal.addChild("aquav");
  if (v3())
    campo(g, K::tcStr, "#03", "irin", 1, 10, 1, a.irin, "Irin do navio sempre deverá ser informado");
  else
    campo(g, K::tcStr, "#02", "CNPJAgeNav", 14, 14, 1, a.CNPJAgeNav, "CNPJ da Agência de Navegação");
  campo(g, K::tcStr, "#04", "tpEmb", 2, 2, 1, a.tpEmb, "Tipo de Embarcação");
  campo(g, K::tcStr, "#05", "cEmbar", 1, 10, 1, a.cEmbar, "Código da Embarcação");
  campo(g, K::tcStr, "#06", "xEmbar", 1, 60, 1, a.xEmbar, "Nome da Embarcação");
  // The tag is shorter than the field that feeds it: nViagem is written as nViag.
  campo(g, K::tcStr, "#07", "nViag", 1, 10, 1, a.nViagem, "Número da Viagem");
  campo(g, K::tcStr, "#08", "cPrtEmb", 1, 5, 1, a.cPrtEmb, "Código do Porto de Embarque");
  campo(g, K::tcStr, "#09", "cPrtDest", 1, 5, 1, a.cPrtDest, "Código do Porto de Destino");
  if (v3()) {
    campo(g, K::tcStr, "#10", "prtTrans", 1, 60, 0, a.prtTrans, "Porto de Transbordo");
    campo(g, K::tcStr, "#11", "tpNav", 1, 1, 0, tpNavToStr(a.tpNav), "Tipo de Navegação");
  }
  for (const auto& t : a.infTermCarreg) {
    XmlElement e = g.addChild("infTermCarreg");
    campo(e, K::tcStr, "#13", "cTermCarreg", 1, 8, 1, t.cTermCarreg, "Código do Terminal de Carregamento");
    campo(e, K::tcStr, "#14", "xTermCarreg", 1, 60, 1, t.xTermCarreg, "Nome do Terminal de Carregamento");
  }
  limite("#12", "infTermCarreg", a.infTermCarreg.Count(), 5);
  for (const auto& t : a.infTermDescarreg) {
    XmlElement e = g.addChild("infTermDescarreg");
    campo(e, K::tcStr, "#16", "cTermDescarreg", 1, 8, 1, t.cTermDescarreg, "Código do Terminal de Descarregamento");
    campo(e, K::tcStr, "#17", "xTermDescarreg", 1, 60, 1, t.xTermDescarreg, "Nome do Terminal de Descarregamento");
  }
  limite("#15", "infTermDescarreg", a.infTermDescarreg.Count(), 5);
  for (const auto& t : a.infEmbComb) {
    XmlElement e = g.addChild("infEmbComb");
    campo(e, K::tcStr, "#18", "cEmbComb", 1, 10, 1, t.cEmbComb, "Código da Embarcação do comboio");
    // In other layouts a convoy entry carries just its code, and a barge name in the record is
    // dropped.
    if (v3()) campo(e, K::tcStr, "#19", "xBalsa", 1, 60, 1, t.xBalsa, "Identificador da Balsa");
  }
  limite("#18", "infEmbComb", a.infEmbComb.Count(), 30);
  for (const auto& u : a.infUnidCargaVazia) {
    XmlElement e = g.addChild("infUnidCargaVazia");
    campo(e, K::tcStr, "#21", "idUnidCargaVazia", 1, 20, 1, u.idUnidCargaVazia, "Identificação da Unidade de Carga");
    campo(e, K::tcStr, "#22", "tpUnidCargaVazia", 1, 1, 1, tpUnidCargaToStr(u.tpUnidCargaVazia),
          "Tipo de Unidade de Carga");
  }
  limite("#20", "infUnidCargaVazia", a.infUnidCargaVazia.Count(), 990);
  // Empty transport units exist in 3.00 only, so both the list and its limit are skipped
  // elsewhere.
  if (v3()) {
    for (const auto& u : a.infUnidTranspVazia) {
      XmlElement e = g.addChild("infUnidTranspVazia");
      campo(e, K::tcStr, "#24", "idUnidTranspVazia", 1, 20, 1, u.idUnidTranspVazia,
            "Identificação da Unidade de Transporte");
      campo(e, K::tcStr, "#25", "tpUnidTranspVazia", 1, 1, 1, tpUnidTranspToStr(u.tpUnidTranspVazia),
            "Tipo de Unidade de Transporte");
    }
    limite("#23", "infUnidTranspVazia", a.infUnidTranspVazia.Count(), 990);
  }
  // Stays after the lists although its id is lower than theirs: the order of the calls sets the
  // order in the XML, not the id.
  campo(g, K::tcStr, "#11", "MMSI", 1, 9, 0, a.MMSI, "Maritime Mobile Service Identify");
}

// ---- rail ----

void MDFeWriterImpl::ferrov(XmlElement modal) {
  // Train data goes into trem, while the wagons are siblings of trem under ferrov. In 3.00 dhTrem
  // needs 25 characters, 19 for date and time plus six for an offset such as -03:00; other layouts
  // use the 19 alone.
  const Tferrov& f = mdfe_.ferrov;
  XmlElement g = modal.addChild("ferrov");
  XmlElement t = g.addChild("trem");
  // The published layout takes a prefix of 1 to 10 characters.
  campo(t, K::tcStr, "#03", "xPref", 1, 10, 1, f.xPref, "Prefixo do Trem");
  // The release time is optional: a train without one leaves the element out rather
  // than writing the zero date-time, which no published form of the date accepts.
  if (v3())
    campo(t, K::tcStr, "#04", "dhTrem", 25, 25, 0, f.dhTrem.isEmpty() ? std::string() : dataHora(f.dhTrem),
          "Data e Hora de liberação do Trem na origem");
  else
    campo(t, K::tcDatHor, "#04", "dhTrem", 19, 19, 0, f.dhTrem, "Data e Hora de liberação do Trem na origem");
  campo(t, K::tcStr, "#05", "xOri", 1, 3, 1, f.xOri, "Origem do Trem");
  campo(t, K::tcStr, "#06", "xDest", 1, 3, 1, f.xDest, "Destino do Trem");
  // The number comes from its own field and is not derived from the vag list, so the caller has to
  // keep the two in step.
  campo(t, K::tcInt, "#07", "qVag", 1, 3, 1, f.qVag, "Quantidade de vagões carregados");
  for (const auto& v : f.vag) {
    XmlElement e = g.addChild("vag");
    // This asks for the version number in the document, not for the layout enumeration that
    // decides the form of dhTrem above.
    if (versao3mais()) {
      campo(e, K::tcDe3, "#09", "pesoBC", 1, 7, 1, v.pesoBC, "****");
      campo(e, K::tcDe3, "#10", "pesoR", 1, 7, 1, v.pesoR, "****");
      campo(e, K::tcStr, "#11", "tpVag", 1, 3, 0, v.tpVag, "****");
    }
    campo(e, K::tcStr, "#12", "serie", 3, 3, 1, v.serie, "Número de série");
    campo(e, K::tcInt, "#13", "nVag", 1, 8, 1, v.nVag, "Número de Identificação do vagão");
    campo(e, K::tcInt, "#14", "nSeq", 1, 3, 0, v.nSeq, "Sequência do vagão na composição");
    campo(e, K::tcDe3, "#15", "TU", 1, 7, 1, v.TU, "Tonelada Útil");
  }
  limite("#08", "vag", f.vag.Count(), 990);
  // A train without wagons yields no vag element, so the missing list is reported here, for
  // versions from 3 up.
  if (versao3mais() && f.vag.Count() == 0) alerta("#08", "vag", "Informações dos Vagões", "Nenhum valor informado");
}

}  // namespace orvane::dfe::mdfe
