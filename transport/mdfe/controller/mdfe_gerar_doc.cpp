/*
 * Turns a stored manifest record into the MDF-e component's document. Gerar loads the record and
 * its lists through TMDFE::LerDados, refuses incomplete header data, then fills the document group
 * by group, from identification and emitter through the road group to unloading places, totals,
 * insurance and cargo. Vehicle, company, customer, carrier, supplier and product rows come from
 * linhaDe, and texto and inteiro read a missing row or a null column as empty text or zero.
 * Trailers, the tractor's owner and the CT-e rows are checked as they are reached, while the
 * document is being filled.
 */
#include "transport/mdfe/controller/mdfe_gerar_doc.h"

#include <memory>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "dfe/mdfe/component.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/os/random.h"
#include "transport/cte/orm/cte.h"
#include "transport/mdfe/orm/mdfe.h"
#include "transport/vehicles/model/veiculo.h"

namespace orvane::transport {

namespace db = platform::db;
namespace md = dfe::mdfe;
using persistence::session;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace {

// The authorised reader every manifest names first: the national land-transport
// agency, unless the installation names another.
const persistence::InstallationSetting kAutXmlFixo{"MDFeAutXMLCNPJ", "04898488000177"};

std::string digitos(const std::string& s) { return app::TXStr::removechar(s); }
std::string sgUf(std::int32_t cduf) { return XRegistro::StrdoCodigo("uf", "sguf", cduf); }
// The first `n` characters of a UTF-8 text, never a piece of one.
std::string primeirosCaracteres(const std::string& s, std::size_t n) {
  // Each pass of the outer loop steps over one lead byte, and the inner loop then swallows its
  // continuation bytes (bit pattern 10xxxxxx). For "ção" and n = 2 the index stops at 4, after two
  // letters of two bytes each. A text shorter than n characters comes back whole.
  std::size_t i = 0;
  for (std::size_t c = 0; i < s.size() && c < n; ++c) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}
// The postal code becomes a number, so leading zeros are lost: "01001000" gives 1001000. A text
// without digits gives 0.
int cepDe(const std::string& s) {
  const std::string d = digitos(s);
  return d.empty() ? 0 : std::atoi(d.c_str());
}

// One row of a table of the session's company by its code; empty when none.
std::unique_ptr<db::Query> linhaDe(const std::string& tabela, std::int64_t codigo) {
  // The table name serves twice, as the table and as the tail of its key column: "veiculo" is
  // searched by cdveiculo. A table can be read this way only if it has a cdempresa column and
  // follows that naming. The name is joined into the SQL text because an identifier cannot be a
  // parameter, hence the identifier check; the two values are bound.
  auto q = std::make_unique<db::Query>(session().confire());
  q->setSql("select * from " + core::checkSqlIdentifier(tabela) + " where cdempresa=:e and cd" + tabela + "=:c");
  q->setParam("e", session().cdempresa());
  q->setParam("c", codigo);
  q->open();
  return q;
}
// Testing isEmpty first lets callers read columns of a row that was not found. Gerar relies on it:
// a vehicle code without a row shows up as an empty body type and is refused by the first check.
std::string texto(db::Query& q, const char* campo) {
  return q.isEmpty() || q.field(campo).isNull() ? std::string() : q.field(campo).asString();
}
int inteiro(db::Query& q, const char* campo) {
  return q.isEmpty() || q.field(campo).isNull() ? 0 : q.field(campo).asInteger();
}

// The CNPJ of a legal person, else the CPF, digits only.
std::string cnpjCpf(db::Query& q) {
  // The person type "F" wins over a filled CNPJ. With another type the CPF is the fallback when no
  // CNPJ is stored.
  const std::string cnpj = digitos(texto(q, "nucnpj"));
  return texto(q, "tppessoa") == "F" || cnpj.empty() ? digitos(texto(q, "nucpf")) : cnpj;
}

}  // namespace

// Codes are compared as two-character text, so "1" is not "01". An empty or unlisted code becomes
// trOutros.
dfe::TTipoRodado TZaziVeiculo::ObtertpRod(const std::string& c) {
  using R = dfe::TTipoRodado;
  if (c == "00") return R::trNaoAplicavel;
  if (c == "01") return R::trTruck;
  if (c == "02") return R::trToco;
  if (c == "03") return R::trCavaloMecanico;
  if (c == "04") return R::trVAN;
  if (c == "05") return R::trUtilitario;
  return R::trOutros;
}

// The last return covers every code outside "00" to "04", the empty one too. Gerar refuses an
// empty body type for the main vehicle before it gets here.
dfe::TTipoCarroceria TZaziVeiculo::ObtertpCar(const std::string& c) {
  using C = dfe::TTipoCarroceria;
  if (c == "00") return C::tcNaoAplicavel;
  if (c == "01") return C::tcAberta;
  if (c == "02") return C::tcFechada;
  if (c == "03") return C::tcGraneleira;
  if (c == "04") return C::tcPortaContainer;
  return C::tcSider;
}

// The code is not the axle count: 4 means three axles and 7 means five. Codes missing from the
// list, such as 5 or 14, fall into the class above ten axles, while a null column arrives as 0 and
// gives tcNenhum.
md::TcategCombVeic TZaziVeiculo::ObtercategCombVeic(std::int32_t c) {
  using V = md::TcategCombVeic;
  switch (c) {
    case 0: return V::tcNenhum;
    case 2: return V::tcVeicCom2Eixos;
    case 4: return V::tcVeicCom3Eixos;
    case 6: return V::tcVeicCom4Eixos;
    case 7: return V::tcVeicCom5Eixos;
    case 8: return V::tcVeicCom6Eixos;
    case 10: return V::tcVeicCom7Eixos;
    case 11: return V::tcVeicCom8Eixos;
    case 12: return V::tcVeicCom9Eixos;
    case 13: return V::tcVeicCom10Eixos;
    default: return V::tcVeicComAcima10Eixos;
  }
}

void TMDFEGerar::Gerar(std::int32_t cdmdfe, md::TZAZiMDFe& componente) {
  TMDFE r;
  // LerDados also fills the detail lists, the manifest type and the series. The checks below read
  // those lists, so a plain Select would make them refuse complete manifests.
  if (!r.LerDados(cdmdfe)) throw core::ValidationError("MDFE Inexistente no banco de dados.");
  auto veic = linhaDe("veiculo", r.cdveiculo);
  const std::string placa = texto(*veic, "nuplaca");

  // ---- checks, before the component is touched
  if (texto(*veic, "cdctetpcarroceria").empty())
    throw core::ValidationError("Tipo de carroceria não está preenchido no veículo " + placa + ".");
  // This refuses just the code "00". An empty code passes and is written as trOutros by
  // ObtertpRod.
  if (texto(*veic, "cdctetprodado") == "00")
    throw core::ValidationError("Tipo de rodado do veículo " + placa + " não pode ser \"NAO APLICAVEL\".\r" +
                                "Altere o tipo de rodado no veículo antes de continuar.");
  if (r.cdufinicio == 0) throw core::ValidationError("UF de Carregamento é um campo obrigatório.");
  if (r.cduffim == 0) throw core::ValidationError("UF de Descarregamento é um campo obrigatório.");
  // A route is demanded when the two states differ and do not border each other; the rule is in
  // TMDFE::VerificarUFPercurso.
  if (!r.VerificarUFPercurso())
    throw core::ValidationError("UF´S do percurso obrigatório de acordo com a UF de início e fim.");
  const std::string rntrc = texto(*veic, "nurntrc");
  if (rntrc.size() > 8)
    throw core::ValidationError("O número RNTRC do veículo " + placa + " está maior do 8 caracteres.");
  if (rntrc.empty()) throw core::ValidationError("O número RNTRC do veículo " + placa + " não está preenchido.");
  if (r.mdfecarregamento.empty()) throw core::ValidationError("O preenchimento do local do carregamento é obrigatório.");
  if (r.mdfetransportadora.empty()) throw core::ValidationError("O preenchimento do Condutor é obrigatório.");
  // The name is lower-cased once, so "KG" and "Ton" both pass, and the same text picks tot.cUnid
  // further down. A unit named "TN" is refused here, which is why TModelMDFEGerar::Gera replaces
  // it with "TON".
  const std::string unidade = core::lowerAscii(XRegistro::CodeToName("unidade", r.cdunidade));
  if (unidade != "kg" && unidade != "ton")
    throw core::ValidationError("Código de Unidade " + unidade + " não identificado.");
  // Code 1 is the emitter type written as teTransportadora below; for other emitter types the
  // endorsement list may be empty.
  if (r.cdmdfetpemitente == 1 && r.mdfeaverbacao.empty())
    throw core::ValidationError("Número da averbação na aba Seguradora é obrigatório.");
  // Whether the CIOT is mandatory is a flag of the manifest type. When it is optional and given,
  // the next check still wants exactly 12 characters.
  if (r.tpmdfe.bocdciotobrigatorio == "S" && r.cdciot.empty())
    throw core::ValidationError("Nº CIOT é um campo obrigatório.");
  if (!r.cdciot.empty() && r.cdciot.size() != 12)
    throw core::ValidationError("CIOT deve ter o tamanho de 12 números.");
  // For this table both conditions of linhaDe fall on cdempresa, so the row found is the session's
  // own company.
  auto emp = linhaDe("empresa", session().cdempresa());
  if (digitos(texto(*emp, "nucep")).empty()) throw core::ValidationError("Cep da empresa está vazio.");

  // The numeric code of the key: drawn once, eight digits, never the number itself.
  if (r.cmdf == 0) {
    // The draw is repeated while it equals the manifest number, because the code must differ from
    // it.
    do {
      r.cmdf = static_cast<std::int32_t>(platform::os::randomUpTo(99999999));
    } while (r.cmdf == r.numdfe);
    // The code is written to the row at once. A later call for the same manifest then reads a
    // value other than 0, skips the draw and builds the document with the same code, which is part
    // of the access key.
    session().confire().execute("update mdfe set cmdf=:c where cdempresa=:e and cdmdfe=:m",
                                {{"c", r.cmdf}, {"e", session().cdempresa()}, {"m", r.cdmdfe}});
  }

  // Emptying the list first leaves the component with exactly one manifest, whatever it held
  // before.
  componente.Manifestos.Clear();
  md::TMDFe& m = componente.Manifestos.Add().MDFe();
  m.infMDFe.versao = 3.00;
  m.infAdic.infCpl = r.dsobservacao;

  md::TIde& i = m.Ide;
  i.cUF = r.cduf;
  // The environment comes from the component's configuration and not from the record, so the
  // caller must set it before calling Gerar.
  i.tpAmb = componente.Configuracoes.WebServices.Ambiente;
  i.tpEmit = r.cdmdfetpemitente == 1 ? md::TTpEmitenteMDFe::teTransportadora : md::TTpEmitenteMDFe::teTranspCargaPropria;
  i.tpTransp = r.cdmdfetptransp == 1   ? md::TTransportadorMDFe::ttCTC
               : r.cdmdfetptransp == 2 ? md::TTransportadorMDFe::ttTAC
               : r.cdmdfetptransp == 3 ? md::TTransportadorMDFe::ttETC
                                       : md::TTransportadorMDFe::ttNenhum;
  i.modelo = "58";
  // The series is stored as text: "001" becomes 1, and a text that does not start with a number
  // becomes 0.
  i.serie = std::atoi(r.Serie.nuserie.c_str());
  i.nMDF = r.numdfe;
  i.cMDF = r.cmdf;
  // Codes 1 to 3 are matched by name and any other code is taken as rail.
  i.modal = r.cdmdfemodalidade == 1   ? md::TModalMDFe::moRodoviario
            : r.cdmdfemodalidade == 2 ? md::TModalMDFe::moAereo
            : r.cdmdfemodalidade == 3 ? md::TModalMDFe::moAquaviario
                                      : md::TModalMDFe::moFerroviario;
  // Date and time are separate columns. The time is added as milliseconds of the day, so 10:30
  // adds 37,800,000 ms. The same moment serves as issue time and as start of the trip.
  const core::DateTime emissao = r.dtemissao.dateTime().addMs(r.hremissao.msOfDay());
  i.dhIniViagem = emissao;
  i.dhEmi = emissao;
  i.tpEmis = r.cdmdfeformaemissao == 1 ? dfe::TZAZiTipoEmissao::teNormal : dfe::TZAZiTipoEmissao::teContingencia;
  i.procEmi = dfe::TZAZiProcessoEmissao::peAplicativoContribuinte;
  i.verProc = "Orvane";
  i.UFIni = sgUf(r.cdufinicio);
  i.UFFim = sgUf(r.cduffim);
  for (const auto& c : r.mdfecarregamento) {
    auto& mc = i.infMunCarrega.New();
    mc.cMunCarrega = c->cdmunicipio;
    mc.xMunCarrega = XRegistro::CodeToName("municipio", c->cdmunicipio);
  }
  for (const auto& p : r.mdfeufpercurso) i.infPercurso.New().UFPer = sgUf(p->cduf);

  md::Temit& e = m.emit;
  // This value is read again for the CIOT and for the toll's contracting party, so the emitter
  // group has to be filled before the road group.
  e.CNPJCPF = digitos(texto(*emp, "nucnpj"));
  e.IE = digitos(texto(*emp, "nuinscest"));
  e.xNome = texto(*emp, "rzsocial");
  e.xFant = texto(*emp, "nmempresa");
  e.enderEmit.xLgr = texto(*emp, "dsendereco");
  e.enderEmit.nro = texto(*emp, "dsnumero");
  e.enderEmit.xCpl = texto(*emp, "dscomplemento");
  e.enderEmit.xBairro = texto(*emp, "nmbairro");
  e.enderEmit.cMun = inteiro(*emp, "cdmunicipio");
  e.enderEmit.xMun = XRegistro::CodeToName("municipio", inteiro(*emp, "cdmunicipio"));
  e.enderEmit.CEP = cepDe(texto(*emp, "nucep"));
  e.enderEmit.UF = sgUf(inteiro(*emp, "cduf"));
  e.enderEmit.fone = texto(*emp, "nufone1");
  e.enderEmit.email = texto(*emp, "email");

  // ---- road modal
  md::Trodo& rodo = m.rodo;
  md::TinfANTT& antt = rodo.infANTT;
  // This is the company's registration. The vehicle's own number, checked above, goes into the
  // owner group instead.
  antt.RNTRC = texto(*emp, "nurntrc");
  {
    // One payment entry is always added. If the customer code matches no row, its name and
    // document stay empty.
    auto& p = antt.infPag.New();
    auto contratante = linhaDe("cliente", r.cdcliente);
    p.xNome = texto(*contratante, "rzsocial");
    p.CNPJCPF = cnpjCpf(*contratante);
    p.vContrato = r.vcontrato.toDouble();
    p.vAdiant = r.vadiant.toDouble();
    p.indAltoDesemp = r.indaltodesemp == "S" ? dfe::TIndicador::tiSim : dfe::TIndicador::tiNao;
    p.indPag = r.cdmdfetpindpag == 2 ? md::TIndPag::ipPrazo : md::TIndPag::ipVista;
    p.indAntecipaAdiant = r.indantecipaadiant == "S" ? dfe::TIndicador::tiSim : dfe::TIndicador::tiNao;
    p.tpAntecip = r.cdmdfetpantecip == 2   ? md::TtpAntecip::taNaoPermiteAntecipar
                  : r.cdmdfetpantecip == 3 ? md::TtpAntecip::taPermiteAntecipar
                  : r.cdmdfetpantecip == 4 ? md::TtpAntecip::taPermiteAnteciparComConfirmacao
                                           : md::TtpAntecip::taNenhum;
    // Code 0 means that no bank was chosen. Without this test codbanco would pad it to "000" and
    // the document would name a bank.
    if (r.cdbanco != 0) p.infBanc.codBanco = r.codbanco();
    p.infBanc.codAgencia = r.nuagencia;
    if (r.cdmdfeipef != 0)
      p.infBanc.CNPJIPEF = digitos(TGetSQL::getStr("select nucnpj from mdfeipef where cdmdfeipef=:c", {{"c", r.cdmdfeipef}}));
    p.infBanc.PIX = r.pix;
    // Instalments are copied as stored. Their sum is compared with the contract value in
    // TMDFE::CheckVContrato, which is not called from here.
    for (const auto& x : r.mdfeinfprazo) {
      auto& pr = p.infPrazo.New();
      pr.nParcela = x->nparcela;
      pr.dVenc = x->dvenc.dateTime();
      pr.vParcela = x->vparcela.toDouble();
    }
    for (const auto& x : r.mdfecomp) {
      auto& c = p.Comp.New();
      c.vComp = x->vcomp.toDouble();
      c.xComp = x->xcomp;
      c.tpComp = x->cdmdfetpcomp == 1   ? md::TComp::tcValePedagio
                 : x->cdmdfetpcomp == 2 ? md::TComp::tcImpostos
                 : x->cdmdfetpcomp == 3 ? md::TComp::tcDespesas
                 : x->cdmdfetpcomp == 4 ? md::TComp::tcFrete
                                        : md::TComp::tcOutros;
    }
  }
  if (!r.cdciot.empty()) {
    auto& c = antt.infCIOT.New();
    c.CIOT = r.cdciot;
    c.CNPJCPF = e.CNPJCPF;
  }
  // Both the toll supplier and the party that pays are looked up in the supplier table, by
  // cdfornecedor and by cdresponsavel.
  for (const auto& x : r.mdfepedagio) {
    auto& d = antt.valePed.disp.New();
    d.CNPJForn = digitos(TGetSQL::getStr("select nucnpj from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                         {{"e", session().cdempresa()}, {"f", x->cdfornecedor}}));
    d.CNPJPg = digitos(TGetSQL::getStr("select nucnpj from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                       {{"e", session().cdempresa()}, {"f", x->cdresponsavel}}));
    d.nCompra = x->nucomprovante;
    d.vValePed = x->vvaleped.toDouble();
    d.tpValePed = x->cdtpvaleped == 2   ? md::TtpValePed::tvpCupom
                  : x->cdtpvaleped == 3 ? md::TtpValePed::tvpCartao
                  : x->cdtpvaleped == 4 ? md::TtpValePed::tvpLeituraPlaca
                                        : md::TtpValePed::tvpTAG;
    // The axle category belongs to the toll group as a whole and depends on the main vehicle
    // alone, so each pass writes the same value. Without toll rows it is not set.
    antt.valePed.categCombVeic = TZaziVeiculo::ObtercategCombVeic(inteiro(*veic, "cdcategcombveic"));
  }
  // With at least one toll row the emitter itself is entered as contracting party, once, however
  // many rows there are.
  if (!r.mdfepedagio.empty()) antt.infContratante.New().CNPJCPF = e.CNPJCPF;

  // The owner of a vehicle: its carrier.
  auto proprietario = [](md::Tprop& prop, db::Query& v, bool exigirUf, const std::string& placaVeiculo) {
    auto t = linhaDe("transportadora", v.isEmpty() ? 0 : v.field("cdtransportadora").asInt64());
    // A vehicle without a carrier row gets no owner data, and that is no error. Both callers
    // ignore the result.
    if (t->isEmpty()) return false;
    // The state is demanded for the tractor's owner; the trailer loop passes false and lets a
    // missing state through.
    if (exigirUf && inteiro(*t, "cduf") == 0)
      throw core::ValidationError("Não está preenchido a UF do proprietário \r" + texto(*t, "cdtransportadora") +
                                  " - " + texto(*t, "nmtransportadora") + "\r" + "do veículo " + placaVeiculo + ".");
    prop.CNPJCPF = cnpjCpf(*t);
    // The registration is the vehicle's, while name, document and state are the carrier's.
    prop.RNTRC = texto(v, "nurntrc");
    prop.xNome = texto(*t, "rzsocial");
    prop.UF = sgUf(inteiro(*t, "cduf"));
    const int tp = inteiro(v, "cdctetpproprietario");
    // A null owner type reads as 0 and so gives tpTACAgregado. Any code other than 0 and 1 is
    // tpOutros.
    prop.tpProp = tp == 0 ? dfe::TtpProp::tpTACAgregado : tp == 1 ? dfe::TtpProp::tpTACIndependente : dfe::TtpProp::tpOutros;
    const std::string ie = digitos(texto(*t, "nuinscest"));
    prop.IE = ie.empty() ? "ISENTO" : ie;
    return true;
  };
  md::TveicTracao& t = rodo.veicTracao;
  // A plate kept with a dash goes into the document (and back to the vehicle) without it.
  t.cInt = TModelVeiculo::BuscarPlaca(r.cdveiculo);
  t.placa = t.cInt;
  t.tara = inteiro(*veic, "pstara");
  t.capKG = inteiro(*veic, "pscapacidade");
  t.capM3 = inteiro(*veic, "pscapacidadem3");
  t.tpRod = TZaziVeiculo::ObtertpRod(texto(*veic, "cdctetprodado"));
  t.UF = sgUf(inteiro(*veic, "cduf"));
  t.tpCar = TZaziVeiculo::ObtertpCar(texto(*veic, "cdctetpcarroceria"));
  t.RENAVAM = texto(*veic, "nurenavam");
  // The vehicle flag "S" keeps the owner out of the document.
  if (!rntrc.empty() && texto(*veic, "bonaoenviarproprietariomdfe") != "S") proprietario(t.prop, *veic, true, placa);
  // The manifest's carrier rows are its drivers, so the CPF is read directly, without the choice
  // between CPF and CNPJ made by cnpjCpf.
  for (const auto& c : r.mdfetransportadora) {
    auto& cd = t.condutor.New();
    cd.xNome = XRegistro::CodeToName("transportadora", c->cdtransportadora);
    cd.CPF = digitos(TGetSQL::getStr("select nucpf from transportadora where cdempresa=:e and cdtransportadora=:t",
                                     {{"e", session().cdempresa()}, {"t", c->cdtransportadora}}));
  }
  for (const auto& x : r.mdfeveiculo) {
    auto rv = linhaDe("veiculo", x->cdveiculo);
    const std::string pl = texto(*rv, "nuplaca");
    const std::string rn = texto(*rv, "nurntrc");
    // The checks at the top saw just the main vehicle, so the registration rules are applied again
    // to each trailer before its entry is added.
    if (rn.size() > 8)
      throw core::ValidationError("O número RNTRC do veículo " + pl + " de reboque está maior do 8 caracteres.");
    if (rn.empty()) throw core::ValidationError("O número RNTRC do veículo " + pl + " não está preenchido.");
    auto& rb = rodo.veicReboque.New();
    rb.cInt = pl;
    rb.placa = pl;
    rb.tara = inteiro(*rv, "pstara");
    rb.capKG = inteiro(*rv, "pscapacidade");
    rb.capM3 = inteiro(*rv, "pscapacidadem3");
    rb.UF = sgUf(inteiro(*rv, "cduf"));
    rb.tpCar = TZaziVeiculo::ObtertpCar(texto(*rv, "cdctetpcarroceria"));
    if (texto(*rv, "bonaoenviarproprietariomdfe") != "S") proprietario(rb.prop, *rv, false, pl);
  }

  // ---- documents by unloading municipality
  for (const auto& d : r.mdfedescarregamento) {
    // Inside this loop md is the entry of the unloading municipality, not the namespace alias of
    // the same name.
    auto& md = m.infDoc.infMunDescarga.New();
    md.cMunDescarga = d->cdmunicipio;
    md.xMunDescarga = XRegistro::CodeToName("municipio", d->cdmunicipio);
    // NF-e rows are written for emitter type 2 alone, the same condition that guards tot.qNFe
    // below; the two must change together. CT-e rows are written for every emitter type.
    if (r.cdmdfetpemitente == 2)
      for (const auto& n : d->mdfenfe) {
        auto& x = md.infNFe.New();
        x.chNFe = n->nuchavenfe;
        if (n->indreentrega == "S") x.indReentrega = "1";
      }
    for (const auto& c : d->mdfecte) {
      TCte cte;
      // A CT-e row whose CT-e is gone is a fault of the data: it is named, not skipped.
      if (!cte.Select(c->cdcte))
        throw core::ValidationError("CTE " + std::to_string(c->nucte) + " do MDF-e inexistente.");
      auto& x = md.infCTe.New();
      x.chCTe = cte.nuchavenfe;
      if (cte.cdcteformaemissao == 5) x.SegCodBarra = cte.nuchavecontingencia;
      if (c->indreentrega == "S") x.indReentrega = "1";
      // The CT-e's carrier rows are read here explicitly, by the CT-e code, before the loop over
      // them.
      cte.ctetransportadora.Ler(c->cdcte, "cdcte");
      for (const auto& tr : cte.ctetransportadora) {
        auto unidadeDe = [&x](std::int32_t cdveiculo, dfe::TUnidTransp tipo) {
          // A vehicle code of 0 adds no unit. A carrier row with tractor 7, first trailer 9 and
          // second trailer 0 gives two units, 7 and 9.
          if (cdveiculo <= 0) return;
          auto& u = x.infUnidTransp.New();
          u.tpUnidTransp = tipo;
          u.idUnidTransp = XRegistro::StrdoCodigo("veiculo", "nuplaca", cdveiculo);
        };
        unidadeDe(tr->cdveiculo, dfe::TUnidTransp::utRodoTracao);
        unidadeDe(tr->cdveiculocarreta, dfe::TUnidTransp::utRodoReboque);
        unidadeDe(tr->cdveiculocarreta2, dfe::TUnidTransp::utRodoReboque);
        // Just the first carrier row of the CT-e counts.
        break;
      }
    }
  }

  md::Ttot& tot = m.tot;
  if (r.cdmdfetpemitente == 2) tot.qNFe = r.qtnfe;
  // The totals are the ones stored in the header, not sums over the rows written above;
  // TMDFE::AtualizarQuantidade is what brings them up to date.
  tot.qCTe = r.qtcte;
  tot.vCarga = r.vlcarga.toDouble();
  tot.cUnid = unidade == "kg" ? dfe::TUnidMed::uKG : unidade == "ton" ? dfe::TUnidMed::uTON : dfe::TUnidMed::uM3;
  tot.qCarga = r.qtcarga;
  for (const auto& l : r.mdfelacre) m.lacres.New().nLacre = l->nulacre;
  {
    db::Query a(session().confire());
    const std::string fixo = digitos(persistence::installationSetting(kAutXmlFixo));
    // The installation's reader goes in before the company's own list, and an empty setting adds
    // no entry.
    if (!fixo.empty()) m.autXML.New().CNPJCPF = fixo;
    a.setSql("select nucnpj from empresamdfeautxml where cdempresa=:e");
    a.setParam("e", session().cdempresa());
    a.open();
    for (a.first(); !a.eof(); a.next()) m.autXML.New().CNPJCPF = digitos(a.field("nucnpj").asString());
  }
  {
    auto& s = m.seg.New();
    // cnpjcpfResponsavelSeguro tests the same code 1, so the kind of responsible party and its
    // document stay in step.
    s.respSeg = r.cdmdferespseg == 1 ? md::TRspSegMDFe::rsEmitente : md::TRspSegMDFe::rsTomadorServico;
    s.CNPJCPF = digitos(r.cnpjcpfResponsavelSeguro());
    auto seg = linhaDe("fornecedor", r.cdfornecedor);
    // Insurer, policy and endorsements are written together or not at all: without a supplier row
    // the entry holds just the responsible party.
    if (!seg->isEmpty()) {
      // The cut counts characters and not bytes, so an accented letter at the limit is not split
      // into invalid UTF-8.
      s.xSeg = primeirosCaracteres(texto(*seg, "rzsocial"), 30);
      s.CNPJ = digitos(texto(*seg, "nucnpj"));
      s.nApol = r.napol;
      for (const auto& a : r.mdfeaverbacao) s.aver.New().nAver = a->naver;
    }
  }
  // Code 0 means no cargo type was chosen and leaves the component's own value in place.
  if (r.cdmdfetpcarga != 0) {
    static constexpr md::TCarga kCargas[] = {
        md::TCarga::tcGranelSolido,           md::TCarga::tcGranelLiquido,
        md::TCarga::tcFrigorificada,          md::TCarga::tcConteinerizada,
        md::TCarga::tcCargaGeral,             md::TCarga::tcNeogranel,
        md::TCarga::tcPerigosaGranelSolido,   md::TCarga::tcPerigosaGranelLiquido,
        md::TCarga::tcPerigosaCargaFrigorificada, md::TCarga::tcPerigosaConteinerizada,
        md::TCarga::tcPerigosaCargaGeral};
    // The order of the table is the mapping: code 1 reads index 0 and code 11 the last entry. The
    // range test keeps the index inside the table, and any other code, such as 12, means
    // pressurised bulk.
    m.prodPred.tpCarga = r.cdmdfetpcarga >= 1 && r.cdmdfetpcarga <= 11 ? kCargas[r.cdmdfetpcarga - 1]
                                                                      : md::TCarga::tcGranelPressurizada;
  }
  auto prod = linhaDe("produto", r.cdproduto);
  m.prodPred.xProd = texto(*prod, "nmproduto");
  m.prodPred.cEAN = texto(*prod, "cean");
  m.prodPred.NCM = digitos(texto(*prod, "nuclfiscal"));
  if (!r.nucepcarrega.empty()) m.prodPred.infLocalCarrega.CEP = cepDe(r.nucepcarrega);
  if (!r.nucepdescarrega.empty()) m.prodPred.infLocalDescarrega.CEP = cepDe(r.nucepdescarrega);

  // The responsible software house, where the company's state asks for it.
  const bool exige = TGetSQL::getStr("select boinfresptec from uf where cduf=:c", {{"c", inteiro(*emp, "cduf")}}) == "S";
  const std::string cnpjResp = persistence::installationSetting(einvoice::kSettingRespTecCNPJ);
  // Both conditions are needed: the flag of the company's state and a CNPJ in the installation
  // settings. Otherwise the whole group is left out.
  if (exige && !cnpjResp.empty()) {
    m.infRespTec.CNPJ = digitos(cnpjResp);
    m.infRespTec.xContato = persistence::installationSetting(einvoice::kSettingRespTecContato);
    m.infRespTec.email = persistence::installationSetting(einvoice::kSettingRespTecEmail);
    m.infRespTec.fone = digitos(persistence::installationSetting(einvoice::kSettingRespTecFone));
  }
}

}  // namespace orvane::transport
