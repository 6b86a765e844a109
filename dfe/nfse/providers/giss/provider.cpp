// Giss (ABRASF 2.04): the escaped pair in the "nfse" request elements; every message in
// the Giss namespaces, a types namespace and one per request document; queries,
// cancellation and substitution under the prefixes ns3 (request) and ns4 (types), taken
// for that call only, the emission without prefixes and the types namespace repeated on
// each types element; country codes as ISO numbers; comExt in Servico and trib in
// Valores.
#include "core/text.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"

namespace orvane::dfe::nfse {

namespace {

// Sends service invoices to the Giss web service and turns its answers back into the document
// model. The factory at the end creates the provider, whose Configuracao turns on signatures and
// versions and whose AposCarregarURL fills namespaces and schema names from the table below. A
// call then goes through a Preparar method, which holds the prefixes for its duration, a
// GerarMsgDados method, which joins the request text, and an Assinar method, which replaces that
// text with its signed form. Writer and reader mirror each other: a country leaves as an ISO
// number and returns as the stored code, and comExt and trib are read from where they were
// written. The prefixes live in the shared message configuration, so each Preparar override must
// set them before it calls its base.
const char* const kServicoGiss = "http://nfse.abrasf.org.br";
const char* const kBaseGiss = "http://www.giss.com.br";

// Document, namespace path, schema file (empty: no schema of its own).
struct TDocumentoGiss {
  // Pointers to members, not to objects: the table stays constant and AposCarregarURL applies it
  // to the configuration of whichever provider is running.
  TDocElement TConfigMsgDados::*doc;
  const char* caminho;
  std::string TConfigSchemas::*schema;
  const char* arquivo;
};
// The order of the rows does not matter, as each names its own target. The path is both the end of
// the namespace and, in the rows with a schema, the slash plus the file name, so a change of
// layout version touches both columns.
const TDocumentoGiss kDocumentosGiss[] = {
    {&TConfigMsgDados::XmlRps, "/tipos-v2_04.xsd", nullptr, nullptr},
    {&TConfigMsgDados::LoteRps, "/enviar-lote-rps-envio-v2_04.xsd", &TConfigSchemas::Recepcionar,
     "enviar-lote-rps-envio-v2_04.xsd"},
    {&TConfigMsgDados::LoteRpsSincrono, "/enviar-lote-rps-sincrono-envio-v2_04.xsd", &TConfigSchemas::RecepcionarSincrono,
     "enviar-lote-rps-sincrono-envio-v2_04.xsd"},
    {&TConfigMsgDados::GerarNFSe, "/gerar-nfse-envio-v2_04.xsd", &TConfigSchemas::GerarNFSe, "gerar-nfse-envio-v2_04.xsd"},
    {&TConfigMsgDados::ConsultarLote, "/consultar-lote-rps-envio-v2_04.xsd", &TConfigSchemas::ConsultarLote,
     "consultar-lote-rps-envio-v2_04.xsd"},
    {&TConfigMsgDados::ConsultarNFSeRps, "/consultar-nfse-rps-envio-v2_04.xsd", &TConfigSchemas::ConsultarNFSeRps,
     "consultar-nfse-rps-envio-v2_04.xsd"},
    {&TConfigMsgDados::ConsultarNFSePorFaixa, "/consultar-nfse-faixa-envio-v2_04.xsd",
     &TConfigSchemas::ConsultarNFSePorFaixa, "consultar-nfse-faixa-envio-v2_04.xsd"},
    {&TConfigMsgDados::ConsultarNFSeServicoPrestado, "/consultar-nfse-servico-prestado-envio-v2_04.xsd",
     &TConfigSchemas::ConsultarNFSeServicoPrestado, "consultar-nfse-servico-prestado-envio-v2_04.xsd"},
    {&TConfigMsgDados::ConsultarNFSeServicoTomado, "/consultar-nfse-servico-tomado-envio-v2_04.xsd",
     &TConfigSchemas::ConsultarNFSeServicoTomado, "consultar-nfse-servico-tomado-envio-v2_04.xsd"},
    {&TConfigMsgDados::CancelarNFSe, "/cancelar-nfse-envio-v2_04.xsd", &TConfigSchemas::CancelarNFSe,
     "cancelar-nfse-envio-v2_04.xsd"},
    {&TConfigMsgDados::SubstituirNFSe, "/substituir-nfse-envio-v2_04.xsd", &TConfigSchemas::SubstituirNFSe,
     "substituir-nfse-envio-v2_04.xsd"}};

// The base ends without a slash, so a path must start with one.
std::string nsGiss(const char* caminho) { return std::string(kBaseGiss) + caminho; }

// ---------------- writer ----------------

class TNFSeW_Giss204 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Giss204"; }
  void Configuracao() override {
    // The base goes first: it sets its own occurrences and tags, which would otherwise overwrite
    // the ones chosen here.
    TNFSeW_ABRASFv2::Configuracao();
    using W = TNFSeW_ABRASFv2;
    // The pairs hold a member pointer and the occurrence to store in it, so one static table
    // serves every writer. NrOcorrCodigoPaisTomador at -1 matters below: GerarCodigoPaisTomador
    // compares it with 1, so with this setting the municipality code alone decides whether the
    // taker's country is written.
    static const TOcorrenciaEscritor k[] = {{&W::NrOcorrCodigoPaisServico, 0}, {&W::NrOcorrCodigoPaisTomador, -1},
                                            {&W::NrOcorrcCredPres, -1},        {&W::NrOcorrDiscriminacao_1, -1},
                                            {&W::NrOcorrCodigoMunic_1, -1},    {&W::NrOcorrDiscriminacao_2, 1},
                                            {&W::NrOcorrCodigoMunic_2, 1},     {&W::NrOcorrExigibilidadeISS, 1}};
    AplicarOcorrencias(*this, k, std::size(k));
    GerarDest = GerarImovel = GerarTribRegular = GerargDif = false;
    TagTomador = "TomadorServico";
  }

 protected:
  // Country codes as ISO numbers (0 when the table has none).
  void GerarCodigoPaisServico(XmlElement pai) override {
    // A stored code of 0 means no country and skips the table, going to campo as 0 with the
    // occurrence set in Configuracao.
    campo(pai, K::tcInt, "#35", "CodigoPais", 4, 4, NrOcorrCodigoPaisServico,
          std::int64_t(NFSe.Servico.CodigoPais == 0 ? 0 : CodPaisToCodISO(NFSe.Servico.CodigoPais)), "Código do País");
  }
  void GerarCodigoPaisTomador(XmlElement pai) override {
    const TEndereco& a = NFSe.Tomador.Endereco;
    // 9999999 is the municipality code that stands for an address abroad. It is compared after
    // digitsOf, so punctuation in the stored code does not hide it. A taker with a national
    // municipality gets no CodigoPais unless the occurrence is set to 1.
    if (digitsOf(a.CodigoMunicipio) == "9999999" || NrOcorrCodigoPaisTomador == 1)
      campo(pai, K::tcInt, "#44", "CodigoPais", 4, 4, NrOcorrCodigoPaisTomador,
            std::int64_t(a.CodigoPais == 0 ? 0 : CodPaisToCodISO(a.CodigoPais)), "Código do País");
  }
  void GerarCodigoPaisTomadorExterior(XmlElement pai) override {
    const int c = NFSe.Tomador.Endereco.CodigoPais;
    // No test of the municipality here, unlike GerarCodigoPaisTomador: this one fills the foreign
    // address group, with occurrence 0 and the same conversion to ISO.
    campo(pai, K::tcInt, "#38", "CodigoPais", 4, 4, 0, std::int64_t(c == 0 ? 0 : CodPaisToCodISO(c)), "Código do País");
  }
  // Abroad, with a postal code: the code, the city and the state or province after it.
  XmlElement GerarEnderecoTomadorExterior() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarEnderecoTomadorExterior();
    const TEndereco& a = NFSe.Tomador.Endereco;
    // The postal code decides for all three elements: a city or state filled without it is not
    // written. An empty element from the base has nothing to be extended and goes back as it came.
    if (!e || a.CEP.empty()) return e;
    campo(e, K::tcStr, "#39", "cEndPost", 1, 11, 1, a.CEP, "Código de endereçamento postal");
    campo(e, K::tcStr, "#39", "xCidade", 1, 60, 1, a.xMunicipio, "Cidade");
    campo(e, K::tcStr, "#39", "xEstProvReg", 1, 60, 1, a.UF, "Estado, província ou região");
    return e;
  }
  XmlElement GerarServico() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarServico();
    const TComExterior& c = NFSe.Servico.comExt;
    // The amount in foreign currency decides whether the group exists. With tpMoeda filled but
    // vServMoeda at 0, no comExt is written and the other foreign-trade fields stay out of the
    // message.
    if (c.vServMoeda <= 0) return e;
    XmlElement x = CriarElemento("comExt");
    campo(x, K::tcStr, "#70", "mdPrestacao", 1, 1, 1, mdPrestacaoToStr(c.mdPrestacao));
    campo(x, K::tcStr, "#71", "vincPrest", 1, 1, 1, vincPrestToStr(c.vincPrest));
    campo(x, K::tcInt, "#72", "tpMoeda", 3, 3, 1, std::int64_t(c.tpMoeda));
    campo(x, K::tcDe2, "#73", "vServMoeda", 1, 15, 1, c.vServMoeda);
    campo(x, K::tcStr, "#74", "mecAFComexP", 2, 2, 1, mecAFComexPToStr(c.mecAFComexP));
    campo(x, K::tcStr, "#75", "mecAFComexT", 2, 2, 1, mecAFComexTToStr(c.mecAFComexT));
    campo(x, K::tcStr, "#76", "movTempBens", 1, 1, 1, MovTempBensToStr(c.movTempBens));
    // nDI and nRE go with occurrence 0, while the other fields of the group go with 1.
    campo(x, K::tcStr, "#77", "nDI", 1, 12, 0, c.nDI);
    campo(x, K::tcStr, "#78", "nRE", 1, 12, 0, c.nRE);
    campo(x, K::tcInt, "#79", "mdic", 1, 1, 1, std::int64_t(c.mdic));
    e.append(x);
    return e;
  }
  // The values, then the tax group (with a PIS/COFINS or an IBS/CBS situation) and the
  // national IBS/CBS group when its data are filled.
  XmlElement GerarValores() override {
    XmlElement e = TNFSeW_ABRASFv2::GerarValores();
    const TValores& v = NFSe.Servico.Valores;
    const TtribFed& f = v.tribFed;
    // Either situation is enough. With just the IBS/CBS one, trib still goes out, holding an empty
    // tribFed and the totTrib. With neither, the group is left out even if the tax burden
    // percentages are filled.
    if (f.CST != TCST::cstVazio || NFSe.IBSCBS.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum)
      e.append(tribGiss(v));
    if (TemIBSCBSNacional(NFSe.IBSCBS)) Anexar(e, GerarIBSCBSNacional(NFSe.IBSCBS));
    return e;
  }
  // The IBS/CBS values close with the NFS-e's locality of incidence, reducer and base.
  XmlElement GerarValoresIBSCBS(const Tvalorestrib& valores) override {
    XmlElement e = TNFSeW_ABRASFv2::GerarValoresIBSCBS(valores);
    const TIBSCBSNfse& n = NFSe.infNFSe.IBSCBS;
    // These three come from the NFS-e part of the document, infNFSe.IBSCBS, not from the valores
    // argument, and must follow what the base wrote from that argument.
    campo(e, K::tcInt, "#91", "cLocalidadeIncid", 7, 7, 1, std::int64_t(n.cLocalidadeIncid));
    campo(e, K::tcDe2, "#92", "pRedutor", 1, 7, 1, n.pRedutor);
    campo(e, K::tcDe2, "#93", "vBC", 1, 15, 0, n.valores.vBC);
    return e;
  }

 private:
  // tribFed (piscofins when there is a PIS/COFINS situation) and totTrib.
  XmlElement tribGiss(const TValores& v) {
    const TtribFed& f = v.tribFed;
    XmlElement trib = CriarElemento("trib");
    XmlElement fed = CriarElemento("tribFed");
    // The test covers piscofins alone: tribFed itself is appended below in both cases, so trib has
    // the same two children, tribFed and totTrib, whatever the situation.
    if (f.CST != TCST::cstVazio) {
      XmlElement pc = CriarElemento("piscofins");
      campo(pc, K::tcStr, "#80", "CST", 2, 2, 1, CSTToStr(f.CST));
      // Situations 04 and 06 need their rates stated even at zero. With cst04 and every amount at
      // 0 the block is still entered and pAliqPis and pAliqCofins go with occurrence 1, the
      // amounts with 0. With another situation and every amount at 0 the block is skipped and
      // piscofins holds just its CST.
      const bool aliquotas = f.CST == TCST::cst04 || f.CST == TCST::cst06;
      if (!(f.vBCPisCofins <= 0 && f.pAliqPis <= 0 && f.pAliqCofins <= 0 && f.vPis <= 0 && f.vCofins <= 0) ||
          aliquotas) {
        campo(pc, K::tcDe2, "#81", "vBCPisCofins", 1, 15, 0, f.vBCPisCofins);
        campo(pc, K::tcDe2, "#82", "pAliqPis", 1, 5, aliquotas ? 1 : 0, f.pAliqPis);
        campo(pc, K::tcDe2, "#83", "pAliqCofins", 1, 5, aliquotas ? 1 : 0, f.pAliqCofins);
        campo(pc, K::tcDe2, "#84", "vPis", 1, 15, 0, f.vPis);
        campo(pc, K::tcDe2, "#85", "vCofins", 1, 15, 0, f.vCofins);
        campo(pc, K::tcStr, "#86", "tpRetPisCofins", 1, 1, 0, tpRetPisCofinsToStr(f.tpRetPisCofins));
      }
      fed.append(pc);
    }
    trib.append(fed);
    const TtotTrib& t = v.totTrib;
    XmlElement tot = CriarElemento("totTrib");
    // One form or the other, not both. With pTotTribFed 13.45, the state and municipal percentages
    // at 0 and pTotTribSN 6, the pTotTrib group is written with 13.45, 0 and 0 and the 6 is
    // dropped. With the first three at 0, pTotTribSN is written alone, even when it is 0 too.
    if (t.pTotTribFed <= 0 && t.pTotTribEst <= 0 && t.pTotTribMun <= 0) {
      campo(tot, K::tcDe2, "#87", "pTotTribSN", 1, 5, 1, t.pTotTribSN);
    } else {
      XmlElement p = CriarElemento("pTotTrib");
      campo(p, K::tcDe2, "#88", "pTotTribFed", 1, 5, 1, t.pTotTribFed);
      campo(p, K::tcDe2, "#89", "pTotTribEst", 1, 5, 1, t.pTotTribEst);
      campo(p, K::tcDe2, "#90", "pTotTribMun", 1, 5, 1, t.pTotTribMun);
      tot.append(p);
    }
    trib.append(tot);
    return trib;
  }
};

// ---------------- reader ----------------

class TNFSeR_Giss204 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_Giss204"; }

 protected:
  // Both country readers take the same element name from the node they are given, so one
  // conversion serves the service and the taker.
  int LerCodigoPaisServico(XmlElement no) override { return paisGiss(no); }
  int LerCodigoPaisTomador(XmlElement no) override { return paisGiss(no); }
  // Abroad: the ISO country back to the stored code, and the postal code, city and state
  // the writer put after the address.
  void LerEnderecoTomador(XmlElement no) override {
    // The base fills the address first; what follows corrects it for a foreign taker and must run
    // after it. A national address ends at the test of the group and keeps what the base read.
    TNFSeR_ABRASFv2::LerEnderecoTomador(no);
    XmlElement x = Grupo(no, "EnderecoExterior");
    if (!x) return;
    TEndereco& a = NFSe.Tomador.Endereco;
    // Assigned without a condition: a foreign address without CodigoPais leaves the country at 0,
    // whatever the base had put there.
    a.CodigoPais = paisGiss(x);
    // The writer leaves these three out when there is no postal code, so an empty text here keeps
    // what the base read instead of erasing it.
    if (!Texto(x, "cEndPost").empty()) a.CEP = Texto(x, "cEndPost");
    if (!Texto(x, "xCidade").empty()) a.xMunicipio = Texto(x, "xCidade");
    if (!Texto(x, "xEstProvReg").empty()) a.UF = Texto(x, "xEstProvReg");
  }
  // The foreign-trade group the writer puts at the end of Servico.
  void LerServico(XmlElement no) override {
    TNFSeR_ABRASFv2::LerServico(no);
    XmlElement g = Grupo(no, "Servico");
    XmlElement c = Grupo(g, "comExt");
    // Without the group the comExt fields keep the values they had, since the writer omits it for
    // an amount that is not positive.
    if (!c) return;
    TComExterior& x = NFSe.Servico.comExt;
    x.mdPrestacao = Codigo(c, "mdPrestacao", StrTomdPrestacao);
    x.vincPrest = Codigo(c, "vincPrest", StrTovincPrest);
    x.tpMoeda = Inteiro(c, "tpMoeda");
    x.vServMoeda = Decimal(c, "vServMoeda");
    x.mecAFComexP = Codigo(c, "mecAFComexP", StrTomecAFComexP);
    x.mecAFComexT = Codigo(c, "mecAFComexT", StrTomecAFComexT);
    x.movTempBens = Codigo(c, "movTempBens", StrToMovTempBens);
    x.nDI = Texto(c, "nDI");
    x.nRE = Texto(c, "nRE");
    x.mdic = Inteiro(c, "mdic");
  }
  // The values' tax group and the DPS's IBS/CBS group the writer puts in Valores.
  void LerValores(XmlElement no) override {
    TNFSeR_ABRASFv2::LerValores(no);
    XmlElement v = Grupo(no, "Valores");
    if (!v) return;
    // The group may be missing, as the writer puts it in just for a PIS/COFINS or IBS/CBS
    // situation; lerTribGiss returns at once for an empty node.
    lerTribGiss(Grupo(v, "trib"));
    LerIBSCBSDPS(v, NFSe.IBSCBS);
  }

 private:
  // Accepts more than tribGiss writes: the municipal group, the federal withholdings, the burden
  // in amounts and its indicator are read too when a document brings them. Besides the groups of
  // their own, several values are copied to the general fields of TValores, so code that looks at
  // those alone sees the same taxes.
  void lerTribGiss(XmlElement trib) {
    if (!trib) return;
    TValores& val = NFSe.Servico.Valores;
    if (XmlElement m = Grupo(trib, "tribMun")) {
      TtribMun& t = val.tribMun;
      t.tribISSQN = Codigo(m, "tribISSQN", StrTotribISSQN);
      const std::string pais = Texto(m, "cPaisResult");
      t.cPaisResult = SiglaISO2ToCodPais(pais);
      // An absent country is accepted as 0. A text that the table turns into 0 is refused, because
      // 0 would make it look like a country not given.
      if (!pais.empty() && t.cPaisResult == 0) RecusarCodigo(pais, "cPaisResult");
      if (XmlElement bm = Grupo(m, "BM")) {
        t.nBM = Texto(bm, "nBM");
        t.vRedBCBM = Decimal(bm, "vRedBCBM");
        t.pRedBCBM = Decimal(bm, "pRedBCBM");
      }
      if (XmlElement s = Grupo(m, "exigSusp")) {
        t.tpSusp = Codigo(s, "tpSusp", StrTotpSusp);
        t.nProcesso = Texto(s, "nProcesso");
      }
      t.tpImunidade = Codigo(m, "tpImunidade", StrTotpImunidade);
      t.tpRetISSQN = Codigo(m, "tpRetISSQN", StrTotpRetISSQN);
      t.pAliq = Decimal(m, "pAliq");
      // Any value other than trNaoRetido counts as withheld. The amount is copied from
      // ValoresNfse.ValorIss as it stands at this point, so that field has to be read before this
      // group. Both fields are set in both branches, so a value from the base reading does not
      // survive; without tribMun the base's reading stands.
      if (t.tpRetISSQN != TtpRetISSQN::trNaoRetido) {
        val.IssRetido = TnfseSituacaoTributaria::stRetencao;
        val.ValorIssRetido = NFSe.ValoresNfse.ValorIss;
      } else {
        val.IssRetido = TnfseSituacaoTributaria::stNormal;
        val.ValorIssRetido = 0;
      }
    }
    if (XmlElement f = Grupo(trib, "tribFed")) {
      TtribFed& t = val.tribFed;
      if (XmlElement pc = Grupo(f, "piscofins")) {
        t.CST = Codigo(pc, "CST", StrToCST);
        t.vBCPisCofins = Decimal(pc, "vBCPisCofins");
        t.pAliqPis = Decimal(pc, "pAliqPis");
        t.pAliqCofins = Decimal(pc, "pAliqCofins");
        t.vPis = Decimal(pc, "vPis");
        t.vCofins = Decimal(pc, "vCofins");
        t.tpRetPisCofins = Codigo(pc, "tpRetPisCofins", StrTotpRetPisCofins);
        // Copied even when zero: once piscofins is present, it decides ValorPis and ValorCofins
        // over what the base read.
        val.ValorPis = t.vPis;
        val.ValorCofins = t.vCofins;
      }
      t.vRetCP = Decimal(f, "vRetCP");
      t.vRetIRRF = Decimal(f, "vRetIRRF");
      t.vRetCSLL = Decimal(f, "vRetCSLL");
      // Unlike PIS and COFINS, a withholding replaces the general field just when positive. With
      // ValorIr already at 15 and no vRetIRRF in the group, the 15 stays; with vRetIRRF 20 it
      // becomes 20.
      if (t.vRetIRRF > 0) val.ValorIr = t.vRetIRRF;
      if (t.vRetCSLL > 0) val.ValorCsll = t.vRetCSLL;
      if (t.vRetCP > 0) val.ValorInss = t.vRetCP;
    }
    if (XmlElement t = Grupo(trib, "totTrib")) {
      TtotTrib& x = val.totTrib;
      // The amounts and the percentages are tested separately, so a document with both fills both,
      // and one that lacks a group leaves its fields alone.
      if (XmlElement vt = Grupo(t, "vTotTrib")) {
        x.vTotTribFed = Decimal(vt, "vTotTribFed");
        x.vTotTribEst = Decimal(vt, "vTotTribEst");
        x.vTotTribMun = Decimal(vt, "vTotTribMun");
      }
      if (XmlElement pt = Grupo(t, "pTotTrib")) {
        x.pTotTribFed = Decimal(pt, "pTotTribFed");
        x.pTotTribEst = Decimal(pt, "pTotTribEst");
        x.pTotTribMun = Decimal(pt, "pTotTribMun");
      }
      bool ok = true;
      // A missing indicator is read as "1", converted directly from that constant. A text that is
      // present goes through Codigo.
      x.indTotTrib = Texto(t, "indTotTrib").empty() ? StrToindTotTrib(ok, "1")
                                                     : Codigo(t, "indTotTrib", StrToindTotTrib);
      // A direct child of totTrib, beside pTotTrib and not inside it, matching the place where
      // tribGiss writes it.
      x.pTotTribSN = Decimal(t, "pTotTribSN");
    }
  }
  // The ISO number back to the stored code; a number the table does not hold refuses the
  // document.
  static int paisGiss(XmlElement no) {
    // A missing element and a written 0 are treated alike, as no country, and return before the
    // table is asked.
    const int iso = Inteiro(no, "CodigoPais");
    if (iso == 0) return 0;
    const int codigo = CodISOToCodPais(iso);
    // Without this refusal an unknown number would be stored as 0, no country, and the country
    // would be lost when the document is written again.
    if (codigo == 0) RecusarCodigo(std::to_string(iso), "CodigoPais");
    return codigo;
  }
};

// ---------------- provider ----------------

class TZAZiNFSeProviderGiss204 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderGiss204(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaGiss(), "TZAZiNFSeProviderGiss204") {}

 protected:
  void Configuracao() override {
    // The base configuration comes first, so that the settings below prevail over its own.
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    // The default way of sending. GerarMsgDadosEmitir looks at the mode of the response object,
    // not at this field, to choose between one RPS and a batch.
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaPorFaixaPreencherNumNfseFinal = true;
    // Every message is signed: the RPS, batch, cancellation and substitution on their
    // Ids, the queries (which carry none) whole.
    using A = TConfigAssinar;
    // LigarAssinaturas turns on the flags listed. assinarGiss later tests the flag of its own
    // message, so a query, cancellation or substitution taken out of this list would go out
    // unsigned with no error.
    static const TChaveAssinatura k[] = {&A::Rps,
                                         &A::LoteRps,
                                         &A::ConsultarLote,
                                         &A::ConsultarNFSeRps,
                                         &A::ConsultarNFSePorFaixa,
                                         &A::ConsultarNFSeServicoPrestado,
                                         &A::ConsultarNFSeServicoTomado,
                                         &A::CancelarNFSe,
                                         &A::RpsGerarNFSe,
                                         &A::SubstituirNFSe};
    LigarAssinaturas(ConfigAssinar(), k, std::size(k));
    TConfigWebServices& w = ConfigWebServices();
    w.VersaoDados = w.VersaoAtrib = "2.04";
    // Read again in GerarMsgDadosEmitir, where it wraps the issuer's CpfCnpj and municipal
    // registration in a Prestador element.
    ConfigMsgDados().GerarPrestadorLoteRps = true;
    ConfigMsgDados().DadosCabecalho = CabecalhoPadrao(nsGiss("/cabecalho-v2_04.xsd"));
  }
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    // Runs after the base so that the namespaces of this table replace whatever the base set. They
    // rest on the fixed base address and are the same in every environment.
    for (const TDocumentoGiss& d : kDocumentosGiss) {
      (ConfigMsgDados().*d.doc).xmlns = nsGiss(d.caminho);
      // The types row has a null member pointer, which must not be followed; it still gets its
      // namespace from the line above.
      if (d.schema) ConfigSchemas().*d.schema = d.arquivo;
    }
  }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Giss204>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_Giss204>(*this, nfse);
  }
  // The same constant starts the SOAP actions in FamiliaGiss, so the service namespace and the
  // actions change together.
  std::string ServicoNamespace() override { return kServicoGiss; }

  // The prefixes of one call: set for its preparation and signing, cleared after it, so
  // no later call inherits them.
  struct PrefixosGiss {
    // A reference to the provider's shared configuration, not a copy: the base methods read the
    // prefixes from there while the guard lives.
    TConfigMsgDados& m;
    PrefixosGiss(TConfigMsgDados& c, const char* p, const char* ts) : m(c) {
      m.Prefixo = p;
      m.PrefixoTS = ts;
    }
    // Being a destructor, it also runs when the base leaves by an exception. It clears and does
    // not restore the former values, so an inner guard would take the prefixes away from an outer
    // one still in use.
    ~PrefixosGiss() { m.Prefixo.clear(), m.PrefixoTS.clear(); }
  };
  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    // Empty prefixes are set on purpose: emission relies on default namespaces repeated in its
    // elements. The guard needs a name, here and in the other calls, because an unnamed temporary
    // would be destroyed before the base runs.
    PrefixosGiss p(ConfigMsgDados(), "", "");
    TZAZiNFSeProviderFamiliaV2::PrepararEmitir(r);
  }
  void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    // The query's text is built inside the base call, so the guard has to live until that returns.
    PrefixosGiss p(ConfigMsgDados(), "ns3", "ns4");
    TZAZiNFSeProviderFamiliaV2::PrepararConsultaLoteRps(r);
  }
  void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) override {
    // Each signing method differs just in the flag and document description it hands over; the
    // element names go without a prefix.
    assinarGiss(r, ConfigAssinar().ConsultarLote, ConfigMsgDados().ConsultarLote);
  }
  void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    PrefixosGiss p(ConfigMsgDados(), "ns3", "ns4");
    TZAZiNFSeProviderFamiliaV2::PrepararConsultaNFSeporRps(r);
  }
  void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    assinarGiss(r, ConfigAssinar().ConsultarNFSeRps, ConfigMsgDados().ConsultarNFSeRps);
  }
  void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r) override {
    PrefixosGiss p(ConfigMsgDados(), "ns3", "ns4");
    TZAZiNFSeProviderFamiliaV2::PrepararConsultaNFSeporFaixa(r);
  }
  void AssinarConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r) override {
    assinarGiss(r, ConfigAssinar().ConsultarNFSePorFaixa, ConfigMsgDados().ConsultarNFSePorFaixa);
  }
  void AssinarConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r) override {
    assinarGiss(r, ConfigAssinar().ConsultarNFSeServicoPrestado, ConfigMsgDados().ConsultarNFSeServicoPrestado);
  }
  void AssinarConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r) override {
    assinarGiss(r, ConfigAssinar().ConsultarNFSeServicoTomado, ConfigMsgDados().ConsultarNFSeServicoTomado);
  }
  void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& r) override {
    PrefixosGiss p(ConfigMsgDados(), "ns3", "ns4");
    TZAZiNFSeProviderFamiliaV2::PrepararConsultaNFSeServicoPrestado(r);
  }
  void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& r) override {
    PrefixosGiss p(ConfigMsgDados(), "ns3", "ns4");
    TZAZiNFSeProviderFamiliaV2::PrepararConsultaNFSeServicoTomado(r);
  }
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    PrefixosGiss p(ConfigMsgDados(), "ns3", "ns4");
    TZAZiNFSeProviderFamiliaV2::PrepararCancelaNFSe(r);
  }
  // The signed element is found by its local name, whatever prefix the message gives it;
  // a query names none and is signed whole, its Signature the last child of its root.
  void assinarGiss(TNFSeWebserviceResponse& r, bool ligado, const TDocElement& e) {
    // With the flag off, ArquivoEnvio stays as it was generated.
    if (!ligado) return;
    // The name of the attribute that identifies the signed element: the configured Identificador
    // when the reference carries a URI, otherwise "ID".
    const std::string id = ConfigAssinar().IncluirURI ? ConfigGeral().Identificador : std::string("ID");
    // For a message with no InfElemento both names passed to Assinar are the root's, which is what
    // makes the signature cover the whole query. A cancellation passes its root and its inner
    // element.
    const std::string& assinado = e.InfElemento.empty() ? e.DocElemento : e.InfElemento;
    r.ArquivoEnvio = Assinar(r, r.ArquivoEnvio, e.DocElemento, assinado, id);
  }
  void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    assinarGiss(r, ConfigAssinar().CancelarNFSe, ConfigMsgDados().CancelarNFSe);
  }
  void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override {
    PrefixosGiss p(ConfigMsgDados(), "ns3", "ns4");
    TZAZiNFSeProviderFamiliaV2::PrepararSubstituiNFSe(r);
  }
  void AssinarSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) override {
    assinarGiss(r, ConfigAssinar().SubstituirNFSe, ConfigMsgDados().SubstituirNFSe);
  }

  // Starts with a space because the callers put it straight after a tag name.
  std::string tiposGiss() const { return " xmlns=\"" + nsGiss("/tipos-v2_04.xsd") + "\""; }
  void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) override {
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    const std::string T = tiposGiss();
    if (r.ModoEnvio == TmodoEnvio::meAutomatico || r.ModoEnvio == TmodoEnvio::meUnitario) {
      // The space that ends the searched text is what picks the opening tag:
      // "InfDeclaracaoPrestacaoServico Id" gains the types namespace before Id, while the closing
      // tag, where a bracket follows the name, is left alone. An opening tag without attributes
      // would not match either.
      const std::string xml = core::replaceAll(p.Xml, "InfDeclaracaoPrestacaoServico ",
                                               "InfDeclaracaoPrestacaoServico" + T + " ");
      r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + ">" + xml + "</" + m + p.TagEnvio + ">";
      return;
    }
    // The children carry no namespace of their own: with the prefixes empty they inherit the types
    // namespace from the Prestador that encloses them.
    const std::string emissor = "<" + t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" +
                                GetInscMunicipal(IM(), t);
    const std::string prestador = ConfigMsgDados().GerarPrestadorLoteRps
                                      ? "<" + t + "Prestador" + T + ">" + emissor + "</" + t + "Prestador>"
                                      : emissor;
    // With no prefixes, the default namespace of the root would reach the whole batch, so
    // NumeroLote, Prestador, QuantidadeRps and ListaRps each declare the types namespace again.
    // The batch number is escaped as text, while the RPS list is inserted as ready markup.
    // QuantidadeRps counts the loaded notes, so the list must hold that same set.
    r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + "><" + m + "LoteRps" + p.NameSpace2 + p.IdAttr + p.Versao +
                     "><" + t + "NumeroLote" + T + ">" + Escapar(r.NumeroLote) + "</" + t + "NumeroLote>" + prestador +
                     "<" + t + "QuantidadeRps" + T + ">" + std::to_string(owner_.NotasFiscais.Count()) + "</" + t +
                     "QuantidadeRps><" + t + "ListaRps" + T + ">" + p.Xml + "</" + t + "ListaRps></" + m +
                     "LoteRps></" + m + p.TagEnvio + ">";
  }
  void GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    // Prestador and Pagina belong to the request's namespace and the identification inside
    // Prestador to the types. The filter in p.Xml arrives with the types prefix, and the
    // replacement moves its elements to the request: "ns4:Faixa" would become "ns3:Faixa". It
    // depends on the two prefixes set in PrepararConsultaNFSeporFaixa and must change with them.
    r.ArquivoEnvio = "<" + m + "ConsultarNfseFaixaEnvio" + p.NameSpace + "><" + m + "Prestador><" + t + "CpfCnpj>" +
                     GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" + GetInscMunicipal(IM(), t) + "</" + m +
                     "Prestador>" + core::replaceAll(p.Xml, "ns4", "ns3") + "<" + m + "Pagina>" +
                     std::to_string(r.InfConsultaNFSe.Pagina) + "</" + m + "Pagina></" + m + "ConsultarNfseFaixaEnvio>";
  }
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const TInfCancelamento& i = r.InfCancelamento;
    const std::string& m = p.Prefixo;
    const std::string& t = p.Prefixo2;
    // IdAttr sits on InfPedidoCancelamento, inside Pedido, giving the signature an element to
    // refer to. The number and the cancellation code are plain values and are escaped here; Serie,
    // CodigoVerificacao and Motivo are inserted as they come, as markup already built.
    r.ArquivoEnvio = "<" + m + "CancelarNfseEnvio" + p.NameSpace + "><" + m + "Pedido><" + t + "InfPedidoCancelamento" +
                     p.IdAttr + "><" + t + "IdentificacaoNfse><" + t + "Numero>" + Escapar(i.NumeroNFSe) + "</" + t +
                     "Numero>" + p.Serie + "<" + t + "CpfCnpj>" + GetCpfCnpj(CNPJ(), t) + "</" + t + "CpfCnpj>" +
                     GetInscMunicipal(IM(), t) + "<" + t + "CodigoMunicipio>" +
                     std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio()) + "</" + t + "CodigoMunicipio>" +
                     p.CodigoVerificacao + "</" + t + "IdentificacaoNfse><" + t + "CodigoCancelamento>" +
                     Escapar(i.CodCancelamento) + "</" + t + "CodigoCancelamento>" + p.Motivo + "</" + t +
                     "InfPedidoCancelamento></" + m + "Pedido></" + m + "CancelarNfseEnvio>";
  }
  void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, TNFSeParamsResponse& p) override {
    // The RPS as the writer made it: a bare Rps, whatever prefix the tag adjustment gave.
    std::string xml = p.Prefixo2.empty() ? p.Xml : core::replaceAll(p.Xml, "<" + p.Prefixo2 + "Rps>", "<Rps>");
    // Takes the first "Rps" in the text, expected to be the opening tag just made bare, and
    // inserts the declaration right after its three letters. It has to follow the removal of the
    // prefix: the element is unprefixed, so this default namespace is the one that places it in
    // the substitution document.
    const std::size_t i = xml.find("Rps");
    if (i != std::string::npos) xml.insert(i + 3, " xmlns=\"" + nsGiss("/substituir-nfse-envio-v2_04.xsd") + "\"");
    // The declaration group inside returns to the types namespace, overriding for itself the
    // default just given to Rps.
    xml = core::replaceAll(xml, "InfDeclaracaoPrestacaoServico ", "InfDeclaracaoPrestacaoServico" + tiposGiss() + " ");
    const std::string& m = p.Prefixo;
    // The signed cancellation request keeps the namespace it was signed in: its prefix is
    // declared again on it, for the substitution's root binds the same prefix to its own.
    std::string pedido = r.PedCanc;
    if (!m.empty()) {
      // The prefix arrives with its colon, which the declaration must not have: from "ns3:" the
      // substr keeps "ns3", giving the attribute name "xmlns:ns3". The search wants a Pedido tag
      // without attributes; if none is found, the request is inserted unchanged.
      const std::string abre = "<" + m + "Pedido>";
      const std::size_t k = pedido.find(abre);
      if (k != std::string::npos)
        pedido.replace(k, abre.size(), "<" + m + "Pedido xmlns:" + m.substr(0, m.size() - 1) + "=\"" +
                                           nsGiss("/cancelar-nfse-envio-v2_04.xsd") + "\">");
    }
    // The signed cancellation comes first and the replacing RPS after it, both inside
    // SubstituicaoNfse, which carries the Id that the outer signature refers to.
    r.ArquivoEnvio = "<" + m + p.TagEnvio + p.NameSpace + "><" + m + "SubstituicaoNfse" + p.IdAttr + ">" + pedido +
                     xml + "</" + m + "SubstituicaoNfse></" + m + p.TagEnvio + ">";
  }
};

}  // namespace

const TFamiliaSoap& FamiliaGiss() {
  using M = TMetodo;
  // Derives the three names from one: "GerarNfse" gives the element "nfse:GerarNfseRequest", an
  // action ending in "/GerarNfse", and an answer sought under "outputXML" and then
  // "GerarNfseResposta".
  auto o = [](M m, const char* acao, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + acao + "Request", TFormaCorpo::EscapadoPar,
                         std::string(kServicoGiss) + "/" + acao, {"outputXML", resposta}};
  };
  // Built once, at the first call, and returned by reference, so the provider's constructor can
  // receive it without a copy. The order of the answer treatments counts: the SOAP body is taken
  // first, and the entities are decoded before the declaration and prefixes are removed, because
  // in an escaped answer those are not yet markup.
  static const TFamiliaSoap f{
      "Giss204",
      false,
      "nfse",
      {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
       o(M::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"),
       o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
       o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
       o(M::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaResposta"),
       o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
       o(M::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta"),
       o(M::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoResposta"),
       o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"),
       o(M::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta")},
      {tratamento::CorpoSoap, tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
       tratamento::RemoverPrefixos}};
  return f;
}

// The provider class is local to this translation unit, so other code obtains it through this
// function, as the general provider type.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderGiss204(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderGiss204>(c);
}

}  // namespace orvane::dfe::nfse
