/*
 * Reads the parties of the CT-e: issuer, sender, dispatcher, receiver, recipient and the one who
 * pays for the service. Each party reader returns at once when its group is absent, so the party
 * keeps the values it had. Addresses go through two shared helpers, one for the issuer and one for
 * the others, which also accept an empty element.
 */
#include "dfe/cte/xml/reader_impl.h"

namespace orvane::dfe::cte {

void CTeReaderImpl::endereco(XmlElement g, TEndereco& e) {
  // Callers pass the result of unico straight in, so a party without an address arrives here as an
  // empty element and e stays unchanged.
  if (!g) return;
  e.xLgr = S(g, "xLgr");
  e.nro = S(g, "nro");
  e.xCpl = S(g, "xCpl");
  e.xBairro = S(g, "xBairro");
  e.cMun = I(g, "cMun");
  e.xMun = S(g, "xMun");
  e.CEP = I(g, "CEP");
  e.UF = S(g, "UF");
  e.cPais = I(g, "cPais");
  e.xPais = S(g, "xPais");
}

// The issuer's address carries a phone and no country, the reverse of endereco, which is why it
// has its own type and reader.
void CTeReaderImpl::enderEmit(XmlElement g, TEnderEmit& e) {
  if (!g) return;
  e.xLgr = S(g, "xLgr");
  e.nro = S(g, "nro");
  e.xCpl = S(g, "xCpl");
  e.xBairro = S(g, "xBairro");
  e.cMun = I(g, "cMun");
  e.xMun = S(g, "xMun");
  e.CEP = I(g, "CEP");
  e.UF = S(g, "UF");
  e.fone = S(g, "fone");
}

void CTeReaderImpl::emit(XmlElement g) {
  if (!g) return;
  TEmit& e = cte_.emit;
  // The field is called CNPJ but also receives a CPF when the issuer is identified by one.
  e.CNPJ = CnpjCpf(g);
  e.IE = S(g, "IE");
  e.IEST = S(g, "IEST");
  e.xNome = S(g, "xNome");
  e.xFant = S(g, "xFant");
  e.CRT = L(g, "CRT", &StrToCRTCTe);
  enderEmit(CTeReaderImpl::unico(g, "enderEmit"), e.enderEmit);
}

void CTeReaderImpl::rem(XmlElement g) {
  if (!g) return;
  TRem& p = cte_.rem;
  p.CNPJCPF = CnpjCpf(g);
  p.IE = S(g, "IE");
  p.xNome = S(g, "xNome");
  p.xFant = S(g, "xFant");
  p.fone = S(g, "fone");
  p.email = S(g, "email");
  endereco(CTeReaderImpl::unico(g, "enderReme"), p.enderReme);
}

void CTeReaderImpl::exped(XmlElement g) {
  if (!g) return;
  TExped& p = cte_.exped;
  p.CNPJCPF = CnpjCpf(g);
  p.IE = S(g, "IE");
  p.xNome = S(g, "xNome");
  p.fone = S(g, "fone");
  p.email = S(g, "email");
  endereco(CTeReaderImpl::unico(g, "enderExped"), p.enderExped);
}

void CTeReaderImpl::receb(XmlElement g) {
  if (!g) return;
  TReceb& p = cte_.receb;
  p.CNPJCPF = CnpjCpf(g);
  p.IE = S(g, "IE");
  p.xNome = S(g, "xNome");
  p.fone = S(g, "fone");
  p.email = S(g, "email");
  endereco(CTeReaderImpl::unico(g, "enderReceb"), p.enderReceb);
}

void CTeReaderImpl::dest(XmlElement g) {
  if (!g) return;
  TDest& p = cte_.dest;
  p.CNPJCPF = CnpjCpf(g);
  p.IE = S(g, "IE");
  p.xNome = S(g, "xNome");
  p.fone = S(g, "fone");
  p.ISUF = S(g, "ISUF");
  p.email = S(g, "email");
  endereco(CTeReaderImpl::unico(g, "enderDest"), p.enderDest);
}

void CTeReaderImpl::tomadores(XmlElement ide) {
  TIde& i = cte_.ide;
  // The group goes by three names, tried in this order; the first one found is used and the later
  // ones are not looked at. The code itself is a child named toma, even when the group is named
  // toma too.
  XmlElement t3 = CTeReaderImpl::unico(ide, "toma03");
  if (!t3) t3 = CTeReaderImpl::unico(ide, "toma3");
  if (!t3) t3 = CTeReaderImpl::unico(ide, "toma");
  if (t3) i.toma03.Toma = L(t3, "toma", &StrToTomadorCTe);
  XmlElement t4 = CTeReaderImpl::unico(ide, "toma4");
  if (!t4) t4 = CTeReaderImpl::unico(ide, "tomaTerceiro");
  if (!t4) return;
  TToma4& t = i.toma4;
  t.toma = L(t4, "toma", &StrToTomadorCTe);
  // The payer code is copied so that toma03.Toma tells who pays whichever group was given. If both
  // groups are present, the code from this one replaces the code read above.
  i.toma03.Toma = t.toma;
  t.CNPJCPF = CnpjCpf(t4);
  t.IE = S(t4, "IE");
  t.xNome = S(t4, "xNome");
  t.xFant = S(t4, "xFant");
  t.fone = S(t4, "fone");
  t.email = S(t4, "email");
  endereco(CTeReaderImpl::unico(t4, "enderToma"), t.enderToma);
}

void CTeReaderImpl::toma(XmlElement g) {
  if (!g) return;
  TToma& t = cte_.toma;
  // L would turn an absent element into the first value of the list, naming a payer the document
  // did not give. The test keeps t.Toma as it was instead.
  if (CTeReaderImpl::unico(g, "toma")) t.Toma = L(g, "toma", &StrToTomadorCTe);
  t.CNPJCPF = CnpjCpf(g);
  t.IE = S(g, "IE");
  t.xNome = S(g, "xNome");
  t.xFant = S(g, "xFant");
  t.fone = S(g, "fone");
  t.email = S(g, "email");
  // Converted when there is a text; otherwise the indicator keeps its earlier value.
  if (std::string x = S(g, "indIEToma"); !x.empty()) t.indIEToma = StrToIndIEDest(x);
  endereco(CTeReaderImpl::unico(g, "enderToma"), t.enderToma);
}

}  // namespace orvane::dfe::cte
