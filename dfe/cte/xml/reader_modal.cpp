/*
 * Sends the modal group to the reader of each transport mode found in it, and reads the two road
 * modes itself. The general road reader fills the object it is given, and the one for rodoOS
 * writes straight into cte_.infCTeNorm. Lists are cleared before they are filled, and optional
 * subgroups are read when present, so an absent one leaves its fields untouched.
 */
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

// The tests are independent rather than an else chain, so each mode that is present is read into
// its own part of the model. A second copy of the same mode is refused by unico.
void CTeReaderImpl::infModal(XmlElement g) {
  TInfCTeNorm& n = cte_.infCTeNorm;
  if (XmlElement r = unico(g, "rodo")) rodo(r, n.rodo);
  if (XmlElement r = unico(g, "rodoOS")) rodoOS(r);
  if (XmlElement a = unico(g, "aereo")) aereo(a, n.aereo);
  if (XmlElement a = unico(g, "aquav")) aquav(a, n.aquav);
  if (XmlElement f = unico(g, "ferrov")) ferrov(f);
  if (XmlElement d = unico(g, "duto")) duto(d);
  if (XmlElement m = unico(g, "multimodal")) multimodal(m);
}

void CTeReaderImpl::rodo(XmlElement g, TRodo& r) {
  r.RNTRC = S(g, "RNTRC");
  r.dPrev = Dt(g, "dPrev");
  r.lota = L(g, "lota", &StrToLotacaoCTe);
  r.CIOT = S(g, "CIOT");
  r.occ.Clear();
  // Ten collection orders are accepted; an eleventh refuses the document before the first one is
  // stored, since repetidos returns the full list up front.
  for (XmlElement o : repetidos(g, "occ", 10)) {
    auto& item = r.occ.New();
    item.serie = S(o, "serie");
    item.nOcc = I(o, "nOcc");
    item.dEmi = Dt(o, "dEmi");
    if (XmlElement e = CTeReaderImpl::unico(o, "emiOcc")) {
      // The issuer is stored inside the order just created, so an order without emiOcc keeps the
      // defaults of its new item.
      item.emiOcc.CNPJ = S(e, "CNPJ");
      item.emiOcc.cInt = S(e, "cInt");
      item.emiOcc.IE = S(e, "IE");
      item.emiOcc.UF = S(e, "UF");
      item.emiOcc.fone = S(e, "fone");
    }
  }
  r.valePed.Clear();
  for (XmlElement v : g.children("valePed")) {
    auto& item = r.valePed.New();
    item.CNPJForn = S(v, "CNPJForn");
    item.nCompra = S(v, "nCompra");
    item.CNPJPg = S(v, "CNPJPg");
    item.vValePed = D(v, "vValePed");
  }
  r.veic.Clear();
  for (XmlElement v : g.children("veic")) {
    auto& item = r.veic.New();
    // The internal code is a text: "0042" stays "0042".
    item.cInt = S(v, "cInt");
    item.RENAVAM = S(v, "RENAVAM");
    item.placa = S(v, "placa");
    item.tara = I(v, "tara");
    item.capKG = I(v, "capKG");
    item.capM3 = I(v, "capM3");
    // This tpProp tells the kind of ownership of the vehicle. The element of the same name inside
    // prop belongs to another list and has its own conversion, so the two must not be swapped.
    item.tpProp = L(v, "tpProp", &StrToTipoPropriedadeCTe);
    item.tpVeic = L(v, "tpVeic", &StrToTipoVeiculoCTe);
    item.tpRod = StrToTipoRodado(S(v, "tpRod"));
    item.tpCar = StrToTipoCarroceria(S(v, "tpCar"));
    item.UF = S(v, "UF");
    if (XmlElement p = CTeReaderImpl::unico(v, "prop")) {
      // The owner may be a company or a person: CNPJ and CPF end in one field, and a repeated copy
      // of either is refused.
      item.Prop.CNPJCPF = CnpjCpf(p);
      item.Prop.RNTRC = S(p, "RNTRC");
      item.Prop.xNome = S(p, "xNome");
      item.Prop.IE = S(p, "IE");
      item.Prop.UF = S(p, "UF");
      item.Prop.tpProp = StrToTipoProprietario(S(p, "tpProp"));
    }
  }
  r.lacRodo.Clear();
  for (XmlElement l : g.children("lacRodo")) r.lacRodo.New().nLacre = S(l, "nLacre");
  r.moto.Clear();
  for (XmlElement m : g.children("moto")) {
    auto& item = r.moto.New();
    item.xNome = S(m, "xNome");
    item.CPF = S(m, "CPF");
  }
}

void CTeReaderImpl::rodoOS(XmlElement g) {
  TRodoOS& r = cte_.infCTeNorm.rodoOS;
  r.TAF = S(g, "TAF");
  r.NroRegEstadual = S(g, "NroRegEstadual");
  // One vehicle at most is admitted here, so it is assigned in place, unlike the list of vehicles
  // kept by rodo.
  if (XmlElement v = CTeReaderImpl::unico(g, "veic")) {
    r.veic.placa = S(v, "placa");
    r.veic.RENAVAM = S(v, "RENAVAM");
    r.veic.UF = S(v, "UF");
    if (XmlElement p = CTeReaderImpl::unico(v, "prop")) {
      TPropOS& o = r.veic.prop;
      o.CNPJCPF = CnpjCpf(p);
      o.TAF = S(p, "TAF");
      o.NroRegEstadual = S(p, "NroRegEstadual");
      o.xNome = S(p, "xNome");
      o.IE = S(p, "IE");
      o.UF = S(p, "UF");
      o.tpProp = StrToTipoProprietario(S(p, "tpProp"));
    }
  }
  if (XmlElement f = CTeReaderImpl::unico(g, "infFretamento")) {
    r.infFretamento.tpFretamento = L(f, "tpFretamento", &StrToTipoFretamentoCTe);
    // The trip needs the time as well as the day, hence DH and not Dt.
    r.infFretamento.dhViagem = DH(f, "dhViagem");
  }
}

}  // namespace orvane::dfe::cte
