/*
 * Builds the RPS of the Conam layout as an XML tree from the NFSe model. GerarXml drives the work:
 * it sets the decimal comma, writes the main item's own fields, then asks GerarReg30, GerarReg40,
 * GerarReg50 and GerarReg60RTC for the groups that follow. The first three return an empty element
 * when they have nothing to say, and raise the counters QtdReg30, QtdReg40 and QtdReg50 as they
 * add items. GerarXml therefore zeroes those counters before the calls and copies them into NFSe
 * only afterwards. GerarReg50 relies in turn on GerarDestinatario and GerarEndereco for the parts
 * of its items.
 */
#include "dfe/nfse/providers/conam/gravar_xml.h"

#include <cstdio>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// A day number of zero stands for a date not given and yields an empty string. Otherwise day 5 of
// month 3 comes out as "05/03/" followed by the four digit year.
std::string conamData(const core::DateTime& d) {
  if (d.dayNumber() == 0) return {};
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

// The digits of a CEP ("78000-100" is 78000100).
std::string conamCep(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// Uppercases first, then turns each apostrophe into a blank, so "Pau d'Arco" becomes "PAU D ARCO".
std::string conamMaiusculo(const std::string& s) { return core::replaceAll(core::upperAscii(s), "'", " "); }

// The federal taxes in the layout's order: sigla, value and rate.
struct ConamTributo {
  // The sigla is also compared in GerarReg30 to choose the CST and the calculation base, so a
  // changed spelling here changes those choices as well.
  const char* sigla;
  // Pointers to members let one loop read any tax from a TValores, as in v.*x.valor, without a
  // branch for each tax.
  double TValores::*valor;
  double TValores::*aliquota;
};
// The items leave in the order of this table. A tax added here would take the CSLL base in
// GerarReg30 until a case of its own is written there.
const ConamTributo kConamTributos[] = {{"PIS", &TValores::ValorPis, &TValores::AliquotaPis},
                                       {"COFINS", &TValores::ValorCofins, &TValores::AliquotaCofins},
                                       {"CSLL", &TValores::ValorCsll, &TValores::AliquotaCsll},
                                       {"INSS", &TValores::ValorInss, &TValores::AliquotaInss},
                                       {"IR", &TValores::ValorIr, &TValores::AliquotaIr}};

}  // namespace

bool TNFSeW_Conam::GerarXml() {
  Configuracao();
  // Set after Configuracao() and before the first campo call, so that every tcDe2 value below is
  // written under this setting.
  Opcoes.DecimalChar = ',';
  clearAlerts();
  // The writer can be run again on the same object: alerts and tree of an earlier run are dropped
  // before the new root is made.
  document_.clear();
  XmlElement r = document_.createRoot("Reg20Item", "");
  // Number 12 with series "001" gives the ID "12001". The series goes in as the model holds it;
  // the "001" that stands in for an empty series further down is used for the SerRps tag alone.
  NFSe.InfID.ID = digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  const TDadosServico& s = NFSe.Servico;
  const TValores& v = s.Valores;
  campo(r, K::tcStr, "#1", "TipoNFS", 1, 3, 1, NFSe.IdentificacaoRps.Tipo == TTipoRPS::trRPS ? "RPS" : "RPC");
  campo(r, K::tcStr, "#2", "NumRps", 1, 9, 1, NFSe.IdentificacaoRps.Numero);
  campo(r, K::tcStr, "#3", "SerRps", 1, 3, 1, NFSe.IdentificacaoRps.Serie.empty() ? "001" : NFSe.IdentificacaoRps.Serie);
  campo(r, K::tcStr, "#4", "DtEmi", 1, 10, 1, conamData(NFSe.DataEmissaoRps));
  // Two situations count as not withheld: the normal one and the one due outside the municipality
  // without withholding. Every other value of IssRetido is sent as "SIM".
  const bool naoRetido = v.IssRetido == TnfseSituacaoTributaria::stNormal ||
                         v.IssRetido == TnfseSituacaoTributaria::stDevidoForaMunicipioNaoRetido;
  campo(r, K::tcStr, "#5", "RetFonte", 1, 3, 1, naoRetido ? "NAO" : "SIM");
  campo(r, K::tcStr, "#6", "CodSrv", 1, 5, 1, s.ItemListaServico);
  campo(r, K::tcStr, "#7", "DiscrSrv", 1, 4000, 1, TrocarQuebraLinha(s.Discriminacao), "", false);
  campo(r, K::tcDe2, "#8", "VlNFS", 1, 16, 1, v.ValorServicos);
  campo(r, K::tcDe2, "#9", "VlDed", 1, 16, 1, v.ValorDeducoes);
  campo(r, K::tcStr, "#10", "DiscrDed", 1, 4000, 1, TrocarQuebraLinha(v.JustificativaDeducao), "", false);
  campo(r, K::tcDe2, "#11", "VlBasCalc", 1, 16, 1, v.BaseCalculo);
  campo(r, K::tcDe2, "#12", "AlqIss", 1, 5, 1, v.Aliquota);
  campo(r, K::tcDe2, "#13", "VlIss", 1, 16, 1, v.ValorIss);
  campo(r, K::tcDe2, "#14", "VlIssRet", 1, 16, 1, v.ValorIssRetido);

  const TDadosTomador& t = NFSe.Tomador;
  // The taker's document may hold the words CONSUMIDOR or EXTERIOR instead of a number. They are
  // compared before the digits are taken, since digitsOf would leave nothing of them, and they
  // steer the city, state, CEP and registration below.
  std::string doc = core::trimControl(t.IdentificacaoTomador.CpfCnpj);
  const bool consumidor = doc == "CONSUMIDOR", exterior = doc == "EXTERIOR";
  if (!consumidor && !exterior) doc = digitsOf(doc);
  const bool normal = !consumidor && !exterior;
  // Area code and number: without the country's 55, and never cut, for cutting an eleven
  // digit mobile to ten would make another area code of it (the writer alerts the size).
  std::string fone = digitsOf(t.Contato.Telefone);
  // Only numbers longer than eleven digits lose the prefix: "5565999998888" becomes "65999998888",
  // while an eleven digit number whose area code is itself 55 stays whole.
  if (fone.size() > 11 && fone.rfind("55", 0) == 0) fone = fone.substr(2);
  campo(r, K::tcStr, "#20", "CpfCnpTom", 1, 14, 1, doc);
  campo(r, K::tcStr, "#21", "RazSocTom", 1, 60, 1, t.RazaoSocial);
  campo(r, K::tcStr, "#22", "TipoLogtom", 1, 10, 1, t.Endereco.TipoLogradouro);
  campo(r, K::tcStr, "#23", "LogTom", 1, 60, 1, t.Endereco.Endereco);
  campo(r, K::tcStr, "#24", "NumEndTom", 1, 10, 1, t.Endereco.Numero);
  campo(r, K::tcStr, "#25", "ComplEndTom", 1, 60, 1, t.Endereco.Complemento);
  campo(r, K::tcStr, "#26", "BairroTom", 1, 60, 1, t.Endereco.Bairro);
  // An unidentified consumer is placed in the provider's own city and state, a foreign taker under
  // "EXTERIOR" and "EX". Just the city name is uppercased; the state goes as it stands.
  campo(r, K::tcStr, "#27", "MunTom", 1, 60, 1,
        exterior ? std::string("EXTERIOR")
                 : conamMaiusculo(consumidor ? NFSe.Prestador.Endereco.xMunicipio : t.Endereco.xMunicipio));
  campo(r, K::tcStr, "#28", "SiglaUFTom", 2, 2, 1,
        exterior ? std::string("EX") : consumidor ? NFSe.Prestador.Endereco.UF : t.Endereco.UF);
  // The CEP and the municipal registration are sent for an identified taker only. For the two
  // keywords both are blank, even if the model holds something.
  campo(r, K::tcStr, "#29", "CepTom", 1, 8, 1, normal ? digitsOf(t.Endereco.CEP) : std::string());
  campo(r, K::tcStr, "#30", "Telefone", 1, 10, 1, consumidor ? std::string() : fone);
  campo(r, K::tcStr, "#31", "InscricaoMunicipal", 1, 20, 1,
        normal ? t.IdentificacaoTomador.InscricaoMunicipal : std::string());

  // The place of service is written from the service's address, and only in this case. LerXmlRps
  // takes the presence of LogLocPre as the sign that the group was sent, so both sides must change
  // together.
  if (NFSe.LogradouroLocalPrestacaoServico == TLogradouroLocalPrestacaoServico::llpPrestador) {
    const TEndereco& e = s.Endereco;
    campo(r, K::tcStr, "#32", "TipoLogLocPre", 1, 10, 1, e.TipoLogradouro);
    campo(r, K::tcStr, "#33", "LogLocPre", 1, 60, 1, e.Endereco);
    campo(r, K::tcStr, "#34", "NumEndLocPre", 1, 10, 1, e.Numero);
    campo(r, K::tcStr, "#35", "ComplEndLocPre", 1, 60, 1, e.Complemento);
    campo(r, K::tcStr, "#36", "BairroLocPre", 1, 60, 1, e.Bairro);
    campo(r, K::tcStr, "#37", "MunLocPre", 1, 60, 1, e.xMunicipio);
    campo(r, K::tcStr, "#38", "SiglaUFLocpre", 2, 2, 1, e.UF);
    campo(r, K::tcStr, "#39", "CepLocPre", 1, 8, 1, e.CEP);
  }
  campo(r, K::tcStr, "#40", "Email1", 1, 120, 1, t.Contato.Email);
  // Two further addresses at most are written from the list, the first as Email2 and the second as
  // Email3; Email1 above is the taker's contact address.
  for (std::size_t i = 0; i < NFSe.email.Count() && i < 2; ++i)
    campo(r, K::tcStr, "#41", i == 0 ? "Email2" : "Email3", 1, 120, 1, NFSe.email[i].emailCC);

  // The Gerar methods only add to these members, so without the reset a second call would count
  // the items of the first one again.
  QtdReg30 = QtdReg40 = QtdReg50 = 0;
  ValReg30 = 0;
  // These three may come back empty and go through Anexar. Reg60_RTC is built for every note and
  // is appended directly.
  Anexar(r, GerarReg30());
  Anexar(r, GerarReg40());
  Anexar(r, GerarReg50());
  r.append(GerarReg60RTC());
  // Copied after the groups are built, because the totals exist only then.
  NFSe.QtdReg30 = QtdReg30;
  NFSe.ValReg30 = ValReg30;
  NFSe.QtdReg40 = QtdReg40;
  NFSe.QtdReg50 = QtdReg50;
  return true;
}

// A tax takes part when its rate is above zero; a value without a rate produces no item and stays
// out of the sum. With PIS at 6.50, COFINS at 30.00 and no other rate, QtdReg30 becomes 2 and
// ValReg30 36.50.
ZERUdOveRuzize::XmlElement TNFSeW_Conam::GerarReg30() {
  const TValores& v = NFSe.Servico.Valores;
  bool algum = false;
  for (const ConamTributo& x : kConamTributos) algum = algum || v.*x.aliquota > 0;
  if (!algum) return {};
  XmlElement e = CriarElemento("Reg30");
  const TtribFed& f = v.tribFed;
  // Added up as Currency and turned into a double once, after the loop.
  core::Currency soma;
  for (const ConamTributo& x : kConamTributos) {
    // The same test as the one that decided whether the group exists, so Reg30 holds at least one
    // item.
    if (v.*x.aliquota <= 0) continue;
    const std::string sigla = x.sigla;
    XmlElement i = CriarElemento("Reg30Item");
    campo(i, K::tcStr, "#50", "TributoSigla", 1, 6, 1, sigla);
    if (sigla == "PIS" || sigla == "COFINS") campo(i, K::tcStr, "#51", "TributoCST", 1, 2, 1, CSTToStr(f.CST));
    campo(i, K::tcStr, "#52", "TributoIdRet", 1, 3, 1,
          f.tpRetPisCofins == TtpRetPisCofins::trpcNaoRetido ? "NAO" : "SIM");
    // PIS and COFINS share one base, which is written even when it is zero. The other three have
    // their own, and the tag is left out when that base is not positive.
    if (sigla == "PIS" || sigla == "COFINS") campo(i, K::tcDe2, "#53", "TributoBaseCalc", 1, 16, 1, f.vBCPisCofins);
    else {
      const double base = sigla == "INSS" ? f.vBCPCP : sigla == "IR" ? f.vBCPIRRF : f.vBCCSLL;
      if (base > 0) campo(i, K::tcDe2, "#53", "TributoBaseCalc", 1, 16, 1, base);
    }
    campo(i, K::tcDe2, "#54", "TributoAliquota", 1, 5, 1, v.*x.aliquota);
    campo(i, K::tcDe2, "#55", "TributoValor", 1, 16, 1, v.*x.valor);
    e.append(i);
    ++QtdReg30;
    soma += core::Currency::fromDouble(v.*x.valor);
  }
  ValReg30 = soma.toDouble();
  return e;
}

// The pairs are gathered first and the element is made only if there are any, so the group is
// never sent without items. Each pair becomes one Reg40Item and one count in QtdReg40.
ZERUdOveRuzize::XmlElement TNFSeW_Conam::GerarReg40() {
  const TDadosServico& s = NFSe.Servico;
  const TEndereco& tom = NFSe.Tomador.Endereco;
  std::vector<std::pair<std::string, std::string>> itens;
  if (s.Valores.DescontoIncondicionado > 0) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", s.Valores.DescontoIncondicionado);
    itens.emplace_back("DESCINCOND", b);
  }
  // The table points at the model's strings instead of copying them; a field that is empty is
  // passed over in the loop below.
  const std::pair<const char*, const std::string*> textos[] = {{"DADOSADICIONAIS", &s.InfAdicional},
                                                               {"SRV_CNAE", &s.CodigoCnae},
                                                               {"SRV_ANEXOSN", &s.CodigoAnexoCnae},
                                                               {"SRV_CTN", &s.CodigoServicoNacional},
                                                               {"SRV_NBS", &s.CodigoNBS}};
  for (const auto& [sigla, valor] : textos)
    if (!valor->empty()) itens.emplace_back(sigla, *valor);
  if (NFSe.IBSCBS.tpEnteGov != TtpEnteGov::tcgNenhum)
    itens.emplace_back("TOM_TPENTGOV", TipoEnteGovToStr(NFSe.IBSCBS.tpEnteGov));
  // Code 1058 is Brazil and 0 means that no country was given. Neither adds the taker's foreign
  // address items; any other code adds all four, blank ones included.
  if (tom.CodigoPais != 0 && tom.CodigoPais != 1058) {
    itens.emplace_back("TOMEXT_PAIS", CodPaisToSiglaISO2(tom.CodigoPais));
    itens.emplace_back("TOMEXT_CODPOST", tom.CEP);
    itens.emplace_back("TOMEXT_CIDADE", tom.xMunicipio);
    itens.emplace_back("TOMEXT_ESTPROVREG", tom.UF);
  }
  if (s.Endereco.CodigoPais != 0 && s.Endereco.CodigoPais != 1058) {
    itens.emplace_back("LOCPREEXT_CODPOST", s.Endereco.CEP);
    itens.emplace_back("LOCPREEXT_CIDADE", s.Endereco.xMunicipio);
    itens.emplace_back("LOCPREEXT_ESTPROVREG", s.Endereco.UF);
  }
  if (itens.empty()) return {};
  XmlElement e = CriarElemento("Reg40");
  for (const auto& [sigla, conteudo] : itens) {
    XmlElement i = CriarElemento("Reg40Item");
    campo(i, K::tcStr, "#60", "SiglaCpoAdc", 1, 6, 1, sigla);
    campo(i, K::tcStr, "#61", "ConteudoCpoAdc", 1, 5, 1, conteudo);
    e.append(i);
    ++QtdReg40;
  }
  return e;
}

// Up to three items, with TipoEnd 1 for the recipient, 2 for the work and 3 for the property. Each
// is present when its key field, the name, nCei or cCIB, holds more than blanks; with none of them
// the group is left out.
ZERUdOveRuzize::XmlElement TNFSeW_Conam::GerarReg50() {
  const TDadosdaPessoa& d = NFSe.IBSCBS.dest;
  const TDadosConstrucaoCivil& obra = NFSe.ConstrucaoCivil;
  const TDadosimovel& imovel = NFSe.IBSCBS.imovel;
  const bool destinatario = !core::trimControl(d.xNome).empty(), comObra = !core::trimControl(obra.nCei).empty(),
             comImovel = !core::trimControl(imovel.cCIB).empty();
  if (!destinatario && !comObra && !comImovel) return {};
  XmlElement e = CriarElemento("Reg50");
  // The recipient's address closes its item; the work and the property carry their own
  // address when the document has one, else the recipient's.
  const Tender* ender = destinatario ? &d.ender : nullptr;
  // Every item is put together here, so the order of type, group and address, and the count in
  // QtdReg50, are the same for the three kinds.
  auto item = [&](int tipo, XmlElement grupo, const Tender& endereco) {
    XmlElement i = CriarElemento("Reg50Item");
    campo(i, K::tcInt, "#70", "TipoEnd", 1, 1, 1, tipo);
    i.append(grupo);
    i.append(GerarEndereco(endereco));
    e.append(i);
    ++QtdReg50;
  };
  if (destinatario) item(1, GerarDestinatario(), d.ender);
  if (comObra) {
    Tender proprio;
    const TEndereco& o = obra.Endereco;
    // The CEP is reduced to digits because EndCEP takes exactly eight characters, and "78000-100"
    // has nine.
    proprio.endNac.CEP = conamCep(o.CEP);
    proprio.xLgr = o.Endereco;
    proprio.nro = o.Numero;
    proprio.xCpl = o.Complemento;
    proprio.xBairro = o.Bairro;
    // The street alone decides whether the work has its own address. One with a CEP but no street
    // takes the recipient's address, or keeps its own when there is no recipient.
    const bool temProprio = !core::trimControl(o.Endereco).empty();
    XmlElement g = CriarElemento("Obra");
    campo(g, K::tcStr, "#74", "ObraIdLocal", 1, 20, 1, obra.LocalConstrucao);
    campo(g, K::tcDatVcto, "#75", "ObraDtInicio", 10, 10, 1, obra.DataInicio);
    campo(g, K::tcStr, "#76", "ObraCEICNO", 1, 30, 1, obra.nCei);
    item(2, g, temProprio || !ender ? proprio : *ender);
  }
  if (comImovel) {
    Tender proprio;
    const TenderImovel& m = imovel.ender;
    proprio.endNac.CEP = conamCep(m.CEP);
    // A property can lie abroad, so its foreign address is carried along; GerarEndereco uses it
    // when the CEP is empty.
    proprio.endExt = m.endExt;
    proprio.xLgr = m.xLgr;
    proprio.nro = m.nro;
    proprio.xCpl = m.xCpl;
    proprio.xBairro = m.xBairro;
    const bool temProprio = !core::trimControl(m.xLgr).empty();
    XmlElement g = CriarElemento("BensImov");
    campo(g, K::tcStr, "#77", "BensImobCIB", 1, 1, 1, imovel.cCIB);
    item(3, g, temProprio || !ender ? proprio : *ender);
  }
  return e;
}

// Type "E" is a foreign recipient with a NIF, "F" has up to eleven characters and "J" has more.
// The type stays empty when there is neither a NIF nor a document, and the reason for having no
// NIF is then sent instead.
ZERUdOveRuzize::XmlElement TNFSeW_Conam::GerarDestinatario() {
  const TDadosdaPessoa& d = NFSe.IBSCBS.dest;
  std::string tp, doc;
  if (!core::trimControl(d.NIF).empty()) {
    tp = "E";
  } else {
    // Letters are kept along with digits and only the punctuation goes. The cast matters, for
    // isalnum is undefined for a negative char.
    for (char c : core::trimControl(d.CNPJCPF))
      if (std::isalnum(static_cast<unsigned char>(c))) doc += c;
    // Leading zeros lost earlier are put back: nine characters are padded to eleven, and twelve or
    // thirteen to fourteen in the branch below, where anything longer is cut to fourteen.
    if (!doc.empty() && doc.size() <= 11) {
      doc = std::string(11 - doc.size(), '0') + doc;
      tp = "F";
    } else if (doc.size() > 11) {
      doc = doc.size() >= 14 ? doc.substr(0, 14) : std::string(14 - doc.size(), '0') + doc;
      tp = "J";
    }
  }
  XmlElement e = CriarElemento("Destinatario");
  campo(e, K::tcStr, "#71", "DestTipPes", 1, 1, 1, tp);
  if (tp == "E") campo(e, K::tcStr, "#72", "DestNIF", 1, 40, 1, d.NIF);
  else if (!doc.empty()) campo(e, K::tcStr, "#72", "DestCpfCnpj", 0, 14, 1, doc);
  else campo(e, K::tcStr, "#72", "DestNaoNIF", 1, 1, 1, NaoNIFToStr(d.cNaoNIF));
  campo(e, K::tcStr, "#73", "DestNome", 1, 300, 1, d.xNome);
  return e;
}

// The CEP decides the form: with one the address is national and the country is not sent; without
// one the four foreign fields go in its place. Street, number, complement and district follow in
// both.
ZERUdOveRuzize::XmlElement TNFSeW_Conam::GerarEndereco(const Tender& en) {
  XmlElement e = CriarElemento("Endereco");
  if (!en.endNac.CEP.empty()) {
    campo(e, K::tcStr, "#80", "EndCEP", 8, 8, 1, en.endNac.CEP);
  } else {
    campo(e, K::tcStr, "#81", "EndExtPais", 2, 2, 1, CodPaisToSiglaISO2(en.endExt.cPais));
    campo(e, K::tcStr, "#82", "EndExtCodPost", 1, 11, 1, en.endExt.cEndPost);
    campo(e, K::tcStr, "#83", "EndExtCidade", 1, 60, 1, en.endExt.xCidade);
    campo(e, K::tcStr, "#84", "EndExtEstProvReg", 1, 60, 1, en.endExt.xEstProvReg);
  }
  campo(e, K::tcStr, "#85", "EndLog", 1, 255, 1, en.xLgr);
  campo(e, K::tcStr, "#86", "EndNum", 1, 60, 1, en.nro);
  campo(e, K::tcStr, "#87", "EndCompl", 1, 156, 0, en.xCpl);
  campo(e, K::tcStr, "#88", "EndBairro", 1, 60, 1, en.xBairro);
  return e;
}

// Returned for every note, never empty. The three subgroups are siblings under Reg60_RTC, and each
// is filled before it is appended.
ZERUdOveRuzize::XmlElement TNFSeW_Conam::GerarReg60RTC() {
  const TIBSCBSDPS& g = NFSe.IBSCBS;
  const TgIBSCBS& t = g.valores.trib.gIBSCBS;
  XmlElement e = CriarElemento("Reg60_RTC");
  campo(e, K::tcStr, "#90", "Finalidade", 1, 1, 1, finNFSeToStr(g.finNFSe));
  campo(e, K::tcStr, "#91", "IndConsFin", 1, 1, 1, g.indFinal == TindFinal::ifSim ? "SIM" : "NAO");
  campo(e, K::tcStr, "#92", "IndDest", 1, 1, 1,
        g.indDest == TindDest::idTomadorAdquirenteDestinatarioIguais ? "SIM" : "NAO");
  campo(e, K::tcStr, "#93", "IndOpeOne", 1, 1, 1, g.IndOpeOne == TIndicador::tiSim ? "SIM" : "NAO");
  campo(e, K::tcStr, "#94", "IndCodOpe", 6, 6, 1, g.cIndOp);
  campo(e, K::tcDe2, "#95", "VlReeRepRes", 1, 15, 0, g.vlrReeRepRes);
  XmlElement gi = CriarElemento("gIBSCBS");
  campo(gi, K::tcStr, "#96", "CST", 3, 3, 1, CSTIBSCBSToStr(t.CST));
  campo(gi, K::tcStr, "#97", "CClassTrib", 6, 6, 1, t.cClassTrib);
  campo(gi, K::tcStr, "#98", "CCodCredPres", 2, 2, 0, CredPresToStr(t.cCredPres));
  e.append(gi);
  XmlElement gr = CriarElemento("gTribReg");
  // The same two tag names as in gIBSCBS, but here with the codes of the regular taxation; the
  // enclosing group tells them apart.
  campo(gr, K::tcStr, "#99", "CST", 3, 3, 1, CSTIBSCBSToStr(t.gTribRegular.CSTReg));
  campo(gr, K::tcStr, "#100", "CClassTrib", 6, 6, 1, t.gTribRegular.cClassTribReg);
  e.append(gr);
  XmlElement gd = CriarElemento("gDif");
  campo(gd, K::tcDe2, "#101", "PDifUF", 1, 15, 1, t.gDif.pDifUF);
  campo(gd, K::tcDe2, "#102", "PDifMun", 1, 15, 1, t.gDif.pDifMun);
  campo(gd, K::tcDe2, "#103", "PDifCBS", 1, 15, 1, t.gDif.pDifCBS);
  e.append(gd);
  return e;
}

}  // namespace orvane::dfe::nfse
