// Publica: the ABRASF 1.00 layout with groups of its own (the place of supply, country,
// NBS and foreign trade in the service; federal and municipal taxes in the values; the
// reform's recipient and property; the instalments; a richer construction work), the
// one-by-one generation, the query by number range and its own cancellation; every
// operation carries its message as CDATA in "XML", without SOAP action or client
// certificate.
#include <cstdint>
#include <cstdio>

#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

const TFamiliaSoap& FamiliaPublica() {
  using M = TMetodo;
  // The answer element is passed in full because it does not always follow from the operation:
  // ConsultarNfsePorRps is answered by ConsultarNfseResposta. The range query is filed under
  // tmConsultarNFSe, the method that PrepararConsultaNFSe sets for every kind of query it accepts.
  auto o = [](M m, const char* el, const char* resposta) {
    return TOperacaoSoap{m, std::string("ns2:") + el, TFormaCorpo::CdataUnico, "", {"return", resposta}, "XML"};
  };
  // Built once and shared by the providers of this family. The cancellation has to stay last in
  // the list: the declaration flag below is set through operacoes.back(), and an operation added
  // after it would take the flag instead.
  static const TFamiliaSoap f = [&] {
    TFamiliaSoap x{"Publica",
                   false,
                   "ns2",
                   {o(M::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"),
                    o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
                    o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
                    o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
                    o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseResposta"),
                    o(M::tmConsultarNFSe, "ConsultarNfseFaixa", "ConsultarNfseFaixaResposta"),
                    o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta")},
                   {tratamento::Limpar, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
                    tratamento::ApertarTags, tratamento::RemoverPrefixos}};
    // The cancellation's CDATA holds the document with its declaration.
    x.operacoes.back().comDeclaracao = true;
    return x;
  }();
  return f;
}

namespace {

using KP = TZAZiTipoCampo;

// A number in the 15-digit form of the service; empty when it holds anything but digits.
std::string quinzeDigitosPublica(const std::string& v) {
  // "123" comes back with twelve zeros in front, and a full 15-digit number comes back unchanged.
  // Sixteen digits are refused with the same empty result as letters, which also keeps the
  // unsigned 15 - t.size() from wrapping. Callers have to treat an empty result as a refusal.
  const std::string t = core::trimControl(v);
  if (t.empty() || t.size() > 15 || t.find_first_not_of("0123456789") != std::string::npos) return {};
  return std::string(15 - t.size(), '0') + t;
}

// ---------------- the RPS ----------------

class TNFSeW_Publica : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  using W = TNFSeW_Publica;
  using L = TLinhaXml<W>;
  using V = L::Valor;
  std::string NomeClasse() const override { return "TNFSeW_Publica"; }
  void Configuracao() override {
    // The base goes first so that the settings below have the last word over its own.
    TNFSeW_ABRASFv1::Configuracao();
    // On by default; only the presence of the parameter NaoDividir100 turns it off.
    DivAliq100 = !provider_.ConfigGeral().Params.TemParametro("NaoDividir100");
    NrOcorrCodigoCnae = NrOcorrCodTribMun = -1;
    NrOcorrInformacoesComplemetares = 0;
    NrOcorrRegimeEspecialTributacao = -1;
  }

 protected:
  XmlElement GerarServico() override {
    // The base builds the layout's own service fields and this provider's are appended behind
    // them, so the order of the calls is the order in the XML. comExt() returns an empty element
    // for a service without foreign trade data.
    XmlElement e = TNFSeW_ABRASFv1::GerarServico();
    campo(e, KP::tcInt, "#1", "CodigoMunicipioLocalPrestacao", 7, 7, 0,
          static_cast<std::int64_t>(NFSe.Servico.CodigoMunicipioLocalPrestacao));
    campo(e, KP::tcInt, "#1", "CodigoPais", 4, 4, 0, static_cast<std::int64_t>(NFSe.Prestador.Endereco.CodigoPais),
          "Código do País");
    campo(e, KP::tcStr, "#1", "cNBS", 1, 10, 0, NFSe.Servico.CodigoNBS);
    Anexar(e, comExt());
    return e;
  }

  XmlElement GerarValores() override {
    XmlElement e = TNFSeW_ABRASFv1::GerarValores();
    const TValores& v = NFSe.Servico.Valores;
    campo(e, KP::tcStr, "#1", "UnidadeServico", 1, 5, 0, v.UnidadeServico);
    const TtribFed& f = v.tribFed;
    if (f.vRetCP > 0 || f.vRetIRRF > 0 || f.vRetCSLL > 0 || f.CST != TCST::cstVazio) {
      XmlElement t = CriarElemento("TributosFederais");
      if (f.CST != TCST::cstVazio) Anexar(t, pisCofins(f));
      Anexar(e, t);
    }
    // The municipal group exists only to carry the kind of immunity, so any other ISSQN taxation
    // leaves it out entirely.
    if (v.tribMun.tribISSQN == TtribISSQN::tiImunidade) {
      XmlElement m = CriarElemento("tribMun");
      campo(m, KP::tcStr, "#1", "tpImunidade", 1, 1, 0, tpImunidadeToStr(v.tribMun.tpImunidade));
      Anexar(e, m);
    }
    return e;
  }

  XmlElement GerarEnderecoTomador() override {
    const TEndereco& a = NFSe.Tomador.Endereco;
    // Decides whether the customer has an address at all. The complement, the country and the
    // municipality's name do not count: an address holding only those yields no group.
    if (a.Endereco.empty() && a.Numero.empty() && a.Bairro.empty() && a.CodigoMunicipio.empty() && a.UF.empty() &&
        a.CEP.empty())
      return {};
    XmlElement e = CriarElemento("Endereco");
    campo(e, KP::tcStr, "#39", "Endereco", 1, 125, 0, a.Endereco, "Logradouro");
    campo(e, KP::tcStr, "#40", "Numero", 1, 10, 0, a.Numero, "Número do Logradouro");
    campo(e, KP::tcStr, "#41", "Complemento", 1, 60, NrOcorrComplTomador, a.Complemento, "Complemento");
    campo(e, KP::tcStr, "#42", "Bairro", 1, 60, 0, a.Bairro, "Bairro");
    campo(e, KP::tcStr, "#43", "CodigoMunicipio", 7, 7, 0, digitsOf(a.CodigoMunicipio), "Código IBGE do município");
    campo(e, KP::tcStr, "#44", "Uf", 2, 2, 0, a.UF, "Sigla da UF");
    campo(e, KP::tcStr, "#45", "Cep", 8, 8, 0, digitsOf(a.CEP), "CEP");
    // The country goes out in two cases: the municipality's digits are 9999999, or the occurrence
    // setting was raised to 1. The same setting is then the field's minimum, so in the first case
    // the country may still be optional.
    if (digitsOf(a.CodigoMunicipio) == "9999999" || NrOcorrCodigoPaisTomador == 1)
      campo(e, KP::tcInt, "#45", "CodigoPais", 4, 4, NrOcorrCodigoPaisTomador, static_cast<std::int64_t>(a.CodigoPais),
            "Código do País");
    campo(e, KP::tcStr, "#46", "Municipio", 1, 60, 0, a.xMunicipio, "Bairro");
    return e;
  }

  XmlElement GerarConstrucaoCivil() override {
    const TDadosConstrucaoCivil& c = NFSe.ConstrucaoCivil;
    // Only the two known kinds of work produce a group. Kind 2 is identified by its CodigoObra and
    // kind 1 by a complete address; a Tipo left at 0 means that the note has no construction work.
    if (c.Tipo != 1 && c.Tipo != 2) return {};
    XmlElement e = CriarElemento("ConstrucaoCivil");
    campo(e, KP::tcStr, "#51", "TipoIdentificacaoObra", 1, 1, 1, std::to_string(c.Tipo), "Tipo Identificação Obra");
    if (c.Tipo == 2 && !core::trimControl(c.CodigoObra).empty())
      campo(e, KP::tcStr, "#52", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra");
    if (!core::trimControl(c.Art).empty()) campo(e, KP::tcStr, "#53", "Art", 1, 15, 1, c.Art, "Arte");
    const TEndereco& a = c.Endereco;
    // Either the postal code or the street opens the complete address, but most of its fields are
    // then passed as mandatory. A caller filling in only the Cep should also give street, number,
    // district, municipality and Uf; Complemento and CodigoPais are the optional ones.
    if (c.Tipo == 1 && (!core::trimControl(a.CEP).empty() || !core::trimControl(a.Endereco).empty())) {
      XmlElement g = CriarElemento("EnderecoCompleto");
      campo(g, KP::tcStr, "#60", "Cep", 8, 8, 1, a.CEP, "Cep do endereço da obra");
      campo(g, KP::tcStr, "#61", "Logradouro", 1, 125, 1, a.Endereco, "Endereço da obra");
      campo(g, KP::tcStr, "#62", "Numero", 1, 10, 1, a.Numero, "Número do endereço da obra");
      campo(g, KP::tcStr, "#63", "Bairro", 1, 60, 1, a.Bairro, "Bairro do endereço da obra");
      campo(g, KP::tcStr, "#64", "CodigoMunicipio", 1, 7, 1, a.CodigoMunicipio, "Código do município da obra");
      campo(g, KP::tcStr, "#65", "Complemento", 0, 60, 0, a.Complemento, "Complemento do endereço da obra");
      campo(g, KP::tcStr, "#66", "Uf", 2, 2, 1, a.UF, "UF do endereço da obra");
      campo(g, KP::tcInt, "#67", "CodigoPais", 4, 4, 0, static_cast<std::int64_t>(a.CodigoPais), "Código do País");
      Anexar(e, g);
    }
    // Depends on the street alone and not on the kind of work, so a kind 1 work with a street
    // carries this line as well as EnderecoCompleto.
    if (!core::trimControl(a.Endereco).empty()) campo(e, KP::tcStr, "#53", "Endereco", 1, 100, 1, a.Endereco, "Arte");
    if (!core::trimControl(c.inscImobFisc).empty())
      campo(e, KP::tcStr, "#54", "Cib", 1, 60, 1, c.inscImobFisc, "Inscricao imobiliária da obra");
    return e;
  }

  XmlElement GerarCondicaoPagamento() override {
    const TParcelasCollection& p = NFSe.CondicaoPagamento.Parcelas;
    if (p.Count() == 0) return {};
    XmlElement e = CriarElemento("CondicaoPagamento");
    // Each instalment is a "Parcelas" element of its own inside the one CondicaoPagamento. The
    // form of payment is turned into text by the provider's table, whose inverse the reader uses.
    for (std::size_t i = 0; i < p.Count(); ++i) {
      XmlElement x = CriarElemento("Parcelas");
      campo(x, KP::tcStr, "#53", "Condicao", 1, 15, 1, provider_.CondicaoPagToStr(p[i].Condicao), "Forma de Pagamento");
      campo(x, KP::tcStr, "#54", "Parcela", 1, 3, 1, p[i].Parcela, "Numero da Parcela");
      campo(x, KP::tcDe2, "#55", "Valor", 1, 18, 1, p[i].Valor, "Valor da Parcela");
      campo(x, KP::tcDat, "#56", "DataVencimento", 10, 10, 1, p[i].DataVencimento, "Data de vencimento");
      Anexar(e, x);
    }
    // The limit is reported, not enforced: with twelve instalments all twelve are written and a
    // single alert is raised after the loop.
    if (p.Count() > 10) alerta("#54", "Parcelas", "", "Número de ocorrências maior que o máximo permitido - Máximo 10");
    return e;
  }

  XmlElement GerarDestinatario() override {
    const TDadosdaPessoa& d = NFSe.IBSCBS.dest;
    if (d.xNome.empty()) return {};
    std::string doc;
    // Keeps letters as well as digits, since a CNPJ may hold letters, and drops the punctuation so
    // that the length can be measured. The cast is required because isalnum is undefined for
    // negative char values.
    for (char c : core::trimControl(d.CNPJCPF))
      if (std::isalnum(static_cast<unsigned char>(c))) doc += c;
    // The kind follows from the length of the cleaned document: none gives 0, the eleven
    // characters of a CPF give 1, the fourteen of a CNPJ give 2. A NIF overrides all of these with
    // 3.
    std::string tipo = doc.empty() ? "0" : doc.size() <= 11 ? "1" : "2";
    if (!d.NIF.empty()) tipo = "3";
    XmlElement e = CriarElemento("Destinatario");
    campo(e, KP::tcStr, "#1", "TipoDestinatario", 1, 1, 0, tipo);
    if (!d.CNPJCPF.empty()) campo(e, KP::tcStr, "#1", "Identificacao", 1, 14, 1, d.CNPJCPF);
    else if (!d.NIF.empty()) campo(e, KP::tcStr, "#1", "Identificacao", 1, 20, 1, d.NIF);
    campo(e, KP::tcStr, "#1", "TipoServico", 1, 1, 0, d.TipoServico);
    campo(e, KP::tcStr, "#1", "Nome", 1, 300, 1, d.xNome);
    campo(e, KP::tcStr, "#1", "Fone", 6, 20, 0, d.fone);
    campo(e, KP::tcStr, "#1", "Email", 1, 80, 0, d.email);
    const Tender& a = d.ender;
    // A national or a foreign postal code is what marks the address as given; a street or a city
    // without either one writes no address.
    if (!a.endNac.CEP.empty() || !a.endExt.cEndPost.empty())
      Anexar(e, endereco(a.endNac.CEP, a.xLgr, a.nro, a.xBairro, a.xCpl, a.endExt.cPais, a.UF, a.DescricaoMunicipio,
                         a.endNac.cMun));
    return e;
  }

  XmlElement GerarImovelRps() override {
    const TDadosimovel& i = NFSe.IBSCBS.imovel;
    const TenderImovel& a = i.ender;
    // The property is written when it has a CIB or a postal code, national or foreign. A municipal
    // registration by itself does not open the group; it only goes along as InscImob when
    // something else does.
    if (i.cCIB.empty() && a.CEP.empty() && a.endExt.cEndPost.empty()) return {};
    XmlElement e = CriarElemento("Imovel");
    // A foreign postal code is the sole sign of a property abroad here, which makes it kind 2;
    // without one it is kind 1.
    campo(e, KP::tcStr, "#1", "TipoImovel", 1, 1, 0, a.endExt.cEndPost.empty() ? "1" : "2");
    campo(e, KP::tcStr, "#1", "InscImob", 1, 30, 0, i.inscImobFisc);
    campo(e, KP::tcStr, "#1", "CIB", 1, 8, 0, i.cCIB);
    if (!a.CEP.empty() || !a.endExt.cEndPost.empty())
      Anexar(e, endereco(a.CEP, a.xLgr, a.nro, a.xBairro, a.xCpl, a.endExt.cPais, a.UF, a.DescricaoMunicipio,
                         a.CodigoMunicipio));
    return e;
  }

 private:
  XmlElement comExt() {
    const TComExterior& c = NFSe.Servico.comExt;
    // The currency decides whether the service counts as foreign trade: below 1 the whole group is
    // dropped, even if other fields of c are filled. From 1 up most of the fields are mandatory,
    // with only nDI and nRE left optional.
    if (c.tpMoeda < 1) return {};
    XmlElement e = CriarElemento("comExt");
    campo(e, KP::tcStr, "#1", "mdPrestacao", 1, 1, 1, mdPrestacaoToStr(c.mdPrestacao));
    campo(e, KP::tcStr, "#1", "vincPrest", 1, 1, 1, vincPrestToStr(c.vincPrest));
    campo(e, KP::tcInt, "#1", "tpMoeda", 3, 3, 1, static_cast<std::int64_t>(CodMoedaToCodISO(c.tpMoeda)));
    campo(e, KP::tcDe2, "#1", "vServMoeda", 1, 15, 1, c.vServMoeda);
    campo(e, KP::tcStr, "#1", "mecAFComexP", 2, 2, 1, mecAFComexPToStr(c.mecAFComexP));
    campo(e, KP::tcStr, "#1", "mecAFComexT", 2, 2, 1, mecAFComexTToStr(c.mecAFComexT));
    campo(e, KP::tcStr, "#1", "movTempBens", 1, 1, 1, MovTempBensToStr(c.movTempBens));
    campo(e, KP::tcStr, "#1", "nDI", 1, 12, 0, c.nDI);
    campo(e, KP::tcStr, "#1", "nRE", 1, 12, 0, c.nRE);
    campo(e, KP::tcInt, "#1", "mdic", 1, 1, 1, static_cast<std::int64_t>(c.mdic));
    return e;
  }
  // The rates are forced (written even at zero) by the CSTs 04 and 06.
  XmlElement pisCofins(const TtribFed& f) {
    XmlElement e = CriarElemento("PisCofins");
    campo(e, KP::tcStr, "#1", "CST", 2, 2, 1, CSTToStr(f.CST));
    const bool forcado = f.CST == TCST::cst04 || f.CST == TCST::cst06;
    // With no base, rate or amount the group ends after the CST. CSTs 04 and 06 go on regardless,
    // and a minimum of 1 then puts both rates in the XML at zero; for the other CSTs a zero rate
    // stays optional.
    if (f.vBCPisCofins <= 0 && f.pAliqPis <= 0 && f.pAliqCofins <= 0 && f.vPis <= 0 && f.vCofins <= 0 && !forcado) return e;
    campo(e, KP::tcDe2, "#1", "ValorBaseCalculoPisCofins", 1, 15, 0, f.vBCPisCofins);
    campo(e, KP::tcDe2, "#1", "PercentualAliquotaPis", 1, 5, forcado ? 1 : 0, f.pAliqPis);
    campo(e, KP::tcDe2, "#1", "PercentualAliquotaCofins", 1, 5, forcado ? 1 : 0, f.pAliqCofins);
    // The kind of withholding is left blank only when it says "not withheld" and none of the three
    // withheld amounts is positive. A withheld CSLL alone, for instance, is enough to have the
    // code sent.
    campo(e, KP::tcStr, "#1", "TipoRetencaoPisCofins", 1, 1, 0,
          f.tpRetPisCofins == TtpRetPisCofins::trpiscofinscsllNaoRetido && f.vRetCP <= 0 && f.vRetIRRF <= 0 && f.vRetCSLL <= 0
              ? std::string()
              : tpRetPisCofinsToStr(f.tpRetPisCofins));
    return e;
  }
  // Shared by the recipient and the property, whose addresses have the same shape. Most parameters
  // are plain strings in a row, so two swapped arguments would still compile and put the text in
  // the wrong field; note that the complement comes after the district.
  XmlElement endereco(const std::string& cep, const std::string& lgr, const std::string& nro, const std::string& bairro,
                      const std::string& cpl, int pais, const std::string& uf, const std::string& municipio, int mun) {
    XmlElement e = CriarElemento("Endereco");
    campo(e, KP::tcStr, "#1", "Cep", 8, 8, 0, cep);
    campo(e, KP::tcStr, "#1", "Logradouro", 1, 255, 0, lgr);
    campo(e, KP::tcStr, "#1", "Numero", 1, 60, 0, nro);
    campo(e, KP::tcStr, "#1", "Bairro", 1, 60, 0, bairro);
    campo(e, KP::tcStr, "#1", "Complemento", 1, 156, 0, cpl);
    campo(e, KP::tcInt, "#1", "CodigoPais", 4, 4, 0, static_cast<std::int64_t>(pais));
    campo(e, KP::tcStr, "#1", "Uf", 2, 2, 0, uf);
    campo(e, KP::tcStr, "#1", "DescricaoMunicipio", 1, 100, 0, municipio);
    campo(e, KP::tcInt, "#1", "CodigoMunicipio", 7, 7, 0, static_cast<std::int64_t>(mun));
    return e;
  }
};

// ---------------- the reader ----------------

class TNFSeR_Publica : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeR_Publica"; }

 protected:
  void LerInfNfse(XmlElement no) override {
    TNFSeR_ABRASFv1::LerInfNfse(no);
    // An issued note has its instalments directly under InfNfse, where this call picks them up. It
    // adds to the layout's own call of the same hook on InfRps, so one method has to suit both
    // parents.
    if (XmlElement inf = no.child("InfNfse")) LerCondicaoPagamento(inf);
  }
  // The RPS's instalments are read by the layout's hook, on InfRps.
  void LerCondicaoPagamento(XmlElement no) override {
    // The layout's groups are given once: a second copy refuses the document, naming it,
    // never read from the first.
    leitura::Unicos(no, {"CondicaoPagamento"});
    // A note without the group is normal and leaves the instalments untouched.
    XmlElement c = no.child("CondicaoPagamento");
    if (!c) return;
    // No more instalments than a note can carry (the interchange numbers them to 99): an
    // outsized text is refused rather than held item by item.
    for (XmlElement p : Repetidos(c, "Parcelas", 99)) {
      // A payment form outside the provider's table makes the document unreadable.
      const std::string condicao = Texto(p, "Condicao");
      bool ok = false;
      const TnfseCondicaoPagamento forma = provider_.StrToCondicaoPag(ok, condicao);
      // Thrown before New(), so that a refused form of payment adds no half-filled instalment. A
      // missing or blank code is let through and takes whatever form the provider's table returned
      // for it.
      if (!ok && !condicao.empty())
        throw EZAZiDFeException("Conteúdo inválido para um código em Parcelas/Condicao: " + condicao);
      TParcelasCollectionItem& it = NFSe.CondicaoPagamento.Parcelas.New();
      it.Condicao = forma;
      it.Parcela = Texto(p, "Parcela");
      it.Valor = Decimal(p, "Valor");
      it.DataVencimento = Data(p, "DataVencimento");
    }
  }
  void LerConstrucaoCivil(XmlElement no) override {
    leitura::Unicos(no, {"ConstrucaoCivil"});
    XmlElement c = no.child("ConstrucaoCivil");
    if (!c) return;
    leitura::Unicos(c, {"EnderecoCompleto"});
    TDadosConstrucaoCivil& d = NFSe.ConstrucaoCivil;
    // Reads back the fields GerarConstrucaoCivil writes, under the same element names, so a name
    // changed there has to change here too. The address is filled only from EnderecoCompleto, and
    // Cib goes to inscImobFisc, the field it was written from.
    d.Tipo = Inteiro(c, "TipoIdentificacaoObra");
    d.CodigoObra = Texto(c, "CodigoObra");
    d.Art = Texto(c, "Art");
    if (XmlElement e = c.child("EnderecoCompleto")) {
      d.Endereco.CEP = Texto(e, "Cep");
      d.Endereco.Endereco = Texto(e, "Logradouro");
      d.Endereco.Numero = Texto(e, "Numero");
      d.Endereco.Bairro = Texto(e, "Bairro");
      d.Endereco.CodigoMunicipio = Texto(e, "CodigoMunicipio");
      d.Endereco.Complemento = Texto(e, "Complemento");
      d.Endereco.UF = Texto(e, "Uf");
      d.Endereco.CodigoPais = Inteiro(e, "CodigoPais");
    }
    d.inscImobFisc = Texto(c, "Cib");
  }
};

// ---------------- the provider ----------------

class TZAZiNFSeProviderPublica : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderPublica(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaPublica()) {}

  // Code 511 is the Simples Nacional's ISS due to another municipality here.
  std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao t) const override {
    if (t == TnfseNaturezaOperacao::no511) return "511 - ISS devido para outro município (Simples Nacional)";
    return TZAZiNFSeProviderFamiliaV1::NaturezaOperacaoDescricao(t);
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.ServicosDisponibilizados.EnviarUnitario = true;
    g.Identificador = "id";
    g.UseCertificateHTTP = false;
    g.CancPreencherMotivo = true;
    ConfigWebServices().AtribVerLote = "versao";
    TConfigMsgDados& m = ConfigMsgDados();
    m.ConsultarNFSe.DocElemento = "ConsultarNfseFaixaEnvio";
    m.GerarNFSe.InfElemento = "InfRps";
    m.GerarNFSe.DocElemento = "Rps";
    // The RPS, the batch, the one-by-one message and the cancellation are signed on their
    // ids; the queries, which carry no id, through a reference to the whole message.
    TConfigAssinar& a = ConfigAssinar();
    a.IncluirURI = true;
    a.Rps = a.LoteRps = a.CancelarNFSe = a.LoteGerarNFSe = true;
    a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.ConsultarNFSe = true;
    a.ReferenciaDocumento = true;
    // These queries have no inner element with an id, so the message element itself is named as
    // the one to sign. This has to follow the DocElemento assignment of ConsultarNFSe above, or
    // the older name would be copied.
    for (TDocElement* e : {&m.ConsultarSituacao, &m.ConsultarLote, &m.ConsultarNFSeRps, &m.ConsultarNFSe})
      e->InfElemento = e->DocElemento;
    ConfigSchemas().Validar = false;
  }
  void AposCarregarURL() override {
    // Takes the place of the base's step and does not call it. The namespace configured for the
    // active environment is used, and the provider's usual one only when that entry is empty.
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const TWebserviceInfo& w = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
    SetXmlNameSpace(w.XMLNameSpace.empty() ? std::string("http://www.publica.inf.br") : w.XMLNameSpace);
  }
  std::string ServicoNamespace() override {
    // A namespace known to the base wins; the fixed one only fills the gap when it returns
    // nothing.
    const std::string ns = TZAZiNFSeProviderFamiliaV1::ServicoNamespace();
    return ns.empty() ? std::string("http://service.nfse.integracao.ws.publica/") : ns;
  }
  // Every kind of the range query is the one message "ConsultarNfseFaixaEnvio".
  void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    AssinarMensagem(r, ConfigAssinar().ConsultarNFSe, ConfigMsgDados().ConsultarNFSe);
  }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_Publica>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_Publica>(*this, nfse);
  }
  // Builds a ready attribute, with a leading space so that it can follow a tag name directly:
  // number 123 gives id="CANC123". Only the number takes part; the other two arguments are
  // ignored. Without a configured identifier there is no attribute at all.
  std::string DefinirIDCancelamento(const std::string&, const std::string&, const std::string& numero) override {
    const std::string& id = ConfigGeral().Identificador;
    return id.empty() ? std::string() : " " + id + "=\"CANC" + numero + "\"";
  }

  void PrepararEmitir(TNFSeEmiteResponse& r) override {
    // Only the one-by-one mode is built here; the other modes are left to the family's batch
    // messages.
    if (r.ModoEnvio != TmodoEnvio::meUnitario) return TZAZiNFSeProviderFamiliaV1::PrepararEmitir(r);
    const int n = static_cast<int>(owner_.NotasFiscais.Count());
    if (n == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
    if (n > r.MaxRps)
      AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                                   " RPS) excedido. Quantidade atual: " + std::to_string(n));
    // Both checks above run before this stop, and an error already recorded in r stops the message
    // too. ArquivoEnvio is then left as it was.
    if (r.Erros.Count() > 0) return;
    std::string lista;
    // The RPS are generated and signed with the one-by-one setting, RpsGerarNFSe, rather than the
    // batch's. When the list cannot be put together no envelope is built.
    if (!MontarListaRps(r, ConfigAssinar().RpsGerarNFSe, lista)) return;
    const std::string& ns = ConfigMsgDados().GerarNFSe.xmlns;
    r.ArquivoEnvio = "<GerarNfseEnvio" + (ns.empty() ? std::string() : " xmlns=\"" + MensagemXml::escapar(ns) + "\"") + ">" +
                     lista + "</GerarNfseEnvio>";
  }

  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    if (r.ModoEnvio != TmodoEnvio::meUnitario) return TZAZiNFSeProviderFamiliaV1::TratarRetornoEmitir(r);
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
    if (Filho(raiz, "ListaMensagemRetornoLote")) ProcessarMensagemErros(raiz, r, "ListaMensagemRetornoLote", "MensagemRetorno");
    r.Data = LerDataHora(Texto(raiz, "DataRecebimento"), "DataRecebimento");
    r.Protocolo = Texto(raiz, "Protocolo");
    pd_xml::XmlElement lista = FilhoUnico(raiz, "ListaNfse");
    if (!lista) {
      AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    const std::vector<pd_xml::XmlElement> comps = Filhos(lista, "CompNfse");
    if (comps.empty()) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    // Every NFS-e a note will take is read first: one that cannot be read refuses the
    // answer whole, before any note or file changes.
    auto rpsDe = [&](pd_xml::XmlElement comp) {
      // Follows CompNfse, Nfse, InfNfse and IdentificacaoRps down to the RPS number. The number is
      // empty if a step is absent, and both loops below read that as an NFS-e to pass over.
      return Texto(FilhoUnico(FilhoUnico(FilhoUnico(comp, "Nfse"), "InfNfse"), "IdentificacaoRps"), "Numero");
    };
    for (pd_xml::XmlElement comp : comps)
      if (!rpsDe(comp).empty() && !ConferirNfse(comp, r)) return;
    for (pd_xml::XmlElement comp : comps) {
      const std::string rps = rpsDe(comp);
      if (rps.empty()) continue;
      TNotaFiscal* n = owner_.NotasFiscais.FindByRps(rps);
      // An NFS-e whose RPS is not loaded in the component gets a new note, so nothing returned
      // with an RPS number is lost.
      if (!n) n = &owner_.NotasFiscais.New();
      n->SetXmlNfse(comp.standaloneXml());
      SalvarXmlNfse(*n);
    }
    // Messages in the answer do not keep the returned NFS-e from being stored above; they only
    // decide this flag.
    r.Sucesso = r.Erros.Count() == 0;
  }

  // The NFS-e inside ListaNfse (else a ComplNfse at the root); its link with plain "&".
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    pd_xml::XmlDocument d = LerResposta(r);
    if (d.empty()) return;
    pd_xml::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    r.Sucesso = r.Erros.Count() == 0;
    pd_xml::XmlElement comp = FilhoUnico(FilhoUnico(raiz, "ListaNfse"), "CompNfse");
    if (!comp) comp = FilhoUnico(raiz, "ComplNfse");
    if (!comp) {
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    // Some answers wrap the content once more in tcCompNfse. From here on c is where the fields
    // are read, while comp remains the outer element and is the one checked and stored.
    pd_xml::XmlElement c = FilhoUnico(comp, "tcCompNfse");
    if (!c) c = comp;
    // An NFS-e that cannot be read refuses the answer before anything is taken.
    if (FilhoUnico(FilhoUnico(c, "Nfse"), "InfNfse") && !ConferirNfse(comp, r)) return;
    if (pd_xml::XmlElement conf = FilhoUnico(FilhoUnico(c, "NfseCancelamento"), "Confirmacao")) {
      r.Data = LerDataHora(Texto(conf, "DataHora"), "DataHora");
      r.DescSituacao = "Nota Cancelada";
    }
    pd_xml::XmlElement inf = FilhoUnico(FilhoUnico(c, "Nfse"), "InfNfse");
    // An answer with a cancellation but no InfNfse ends here: its date and status are kept, and no
    // note or summary is touched.
    if (!inf) return;
    r.NumeroNota = Texto(inf, "Numero");
    r.idNota = inf.attribute("id");
    r.Link = core::replaceAll(Texto(inf, "LinkVisualizacaoNfse"), "&amp;", "&");
    r.CodigoVerificacao = Texto(inf, "CodigoVerificacao");
    r.Data = LerDataHora(Texto(inf, "DataEmissao"), "DataEmissao");
    TNFSeResumoCollectionItem& item = r.Resumos.New();
    item.NumeroNota = r.NumeroNota;
    item.NumeroRps = Texto(FilhoUnico(inf, "IdentificacaoRps"), "Numero");
    // The note is looked up by its NFS-e number first and by its RPS number second, each only when
    // present, so an empty number never matches a note by accident. If both fail a new note
    // receives the XML.
    TNotaFiscal* n = r.NumeroNota.empty() ? nullptr : owner_.NotasFiscais.FindByNFSe(r.NumeroNota);
    if (!n && !item.NumeroRps.empty()) n = owner_.NotasFiscais.FindByRps(item.NumeroRps);
    if (!n) n = &owner_.NotasFiscais.New();
    n->SetXmlNfse(comp.standaloneXml());
    SalvarXmlNfse(*n);
    // Read after the save, so that a file name assigned while saving reaches the summary.
    item.NomeArq = n->NomeArq;
  }

  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    TInfConsultaNFSe& i = r.InfConsultaNFSe;
    // All three kinds end up as the same range message; the remaining ones have no counterpart in
    // this service and are refused before r is changed in any other way.
    if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorFaixa &&
        i.tpConsulta != TtpConsulta::tcPorPeriodo) {
      AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
      return;
    }
    // Unlike the cancellation, a query does not refuse a number it cannot use: an empty or
    // non-numeric bound becomes fifteen zeros, while "42" becomes 42 padded to fifteen digits.
    auto quinze = [](const std::string& v) {
      const std::string q = quinzeDigitosPublica(v);
      return q.empty() ? std::string(15, '0') : q;
    };
    // The padded bounds are written back to the request, so the caller sees the values that were
    // sent.
    i.NumeroIniNFSe = quinze(i.NumeroIniNFSe);
    i.NumeroFinNFSe = quinze(i.NumeroFinNFSe);
    r.Metodo = TMetodo::tmConsultarNFSe;
    const std::string& ns = ConfigMsgDados().ConsultarNFSe.xmlns;
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    MensagemXml m;
    m.abrir("ConsultarNfseFaixaEnvio", ns.empty() ? std::string() : " xmlns=\"" + MensagemXml::escapar(ns) + "\"")
        .abrir("Prestador")
        .elemento("Cnpj", e.CNPJ);
    // Writes into m while Prestador is still open, which is why the chain is interrupted here;
    // moved below the next line it would land outside that element.
    GetInscMunicipal(m, e.InscMun, "");
    m.fechar("Prestador")
        .abrir("Faixa")
        .elemento("NumeroNfseInicial", i.NumeroIniNFSe)
        .elemento("NumeroNfseFinal", i.NumeroFinNFSe)
        .fechar("Faixa")
        .fechar("ConsultarNfseFaixaEnvio");
    r.ArquivoEnvio = m.texto();
  }

  // The number is checked as given (an empty or non-numeric one is refused), then sent in
  // the service's 15 digits: as stored, never rebuilt from the emission year.
  void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& r) override {
    const std::string n = quinzeDigitosPublica(r.InfCancelamento.NumeroNFSe);
    if (n.empty()) {
      AdicionarErro(r, "X108", "Número da NFSe não informado.");
      return;
    }
    // Stored before the base runs, because the message is later built from this same record:
    // GerarMsgDadosCancelaNFSe writes NumeroNFSe without padding it again.
    r.InfCancelamento.NumeroNFSe = n;
    TZAZiNFSeProviderFamiliaV1::PrepararCancelaNFSe(r);
  }

  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const TInfCancelamento& i = r.InfCancelamento;
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    const std::string& P = p.Prefixo;
    const std::string& T = p.Prefixo2;
    MensagemXml m;
    // P prefixes the envelope and the request, T everything from InfPedidoCancelamento inwards.
    // IdAttr goes on InfPedidoCancelamento, the element that the signature refers to by id. Each
    // element opened here is closed below in reverse order, with the same prefix.
    m.abrir(P + "CancelarNfseEnvio", p.NameSpace)
        .abrir(P + "Pedido")
        .abrir(T + "InfPedidoCancelamento", p.IdAttr)
        .abrir(T + "IdentificacaoNfse")
        .elemento(T + "Numero", i.NumeroNFSe)
        .elemento(T + "Cnpj", Digitos(e.CNPJ));
    GetInscMunicipal(m, e.InscMun, T);
    m.elemento(T + "CodigoMunicipio", ConfigGeral().CodIBGE)
        .elemento(T + "CodigoVerificacao", i.CodVerificacao)
        .fechar(T + "IdentificacaoNfse")
        .elemento(T + "CodigoCancelamento", core::trimControl(i.CodCancelamento))
        .bruto(p.Motivo)
        .fechar(T + "InfPedidoCancelamento")
        .fechar(P + "Pedido")
        .fechar(P + "CancelarNfseEnvio");
    r.ArquivoEnvio = m.texto();
  }
};

}  // namespace

std::shared_ptr<TZAZiNFSeXProvider> criarProviderPublica(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderPublica>(c);
}

}  // namespace orvane::dfe::nfse
