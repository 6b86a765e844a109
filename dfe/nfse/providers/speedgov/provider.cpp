// SpeedGov (its ABRASF form): the ABRASF 1.00 layout extended for the tax reform (the
// national DPS data, the recipient, the IBS/CBS control and values, the competence after
// the ABRASF groups; the NBS, description and contributor's code in the service; PIS/COFINS
// and the tax totals in the values); a namespace per message, a fixed header, the inner
// elements of every message put out of the message's namespace, its own NFS-e query and
// special-regime codes; header and message as CDATA in "header" and "parameters".
#include <cstdint>
#include <cstdio>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v1.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::nfse {

// Speaks the SpeedGov service in its ABRASF 1.00 form: a table of SOAP operations, a writer that
// extends the RPS with the tax reform's groups, a reader that takes those groups back from an
// NFS-e, and the provider that joins them. The provider hands the table to its base when
// constructed and creates the writer and reader bound to itself, so both convert the special
// regime with its codes. Writer and reader work on the same NFSe record and must agree on element
// names. AposCarregarURL settles the host from which the message namespaces are made; the query
// and cancellation builders then leave their finished XML in ArquivoEnvio.
const TFamiliaSoap& FamiliaSpeedGov() {
  using M = TMetodo;
  // What varies between operations is the method, the request element and the answer's element.
  // "CancelarNfse" is sent as "nfse:CancelarNfse", and its answer is named by the pair "return",
  // "CancelarNfseResposta".
  auto o = [](M m, const char* el, const char* resposta) {
    return TOperacaoSoap{m, std::string("nfse:") + el, TFormaCorpo::CdataPar, "", {"return", resposta}, "parameters", "header"};
  };
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for any provider constructed with it. Entity decoding is listed before prefix removal because
  // an escaped answer holds no real tags until it is decoded.
  static const TFamiliaSoap f{"SpeedGov",
                              false,
                              "nfse",
                              {o(M::tmRecepcionar, "RecepcionarLoteRps", "RecepcionarLoteRpsResposta"),
                               o(M::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"),
                               o(M::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResposta"),
                               o(M::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"),
                               o(M::tmConsultarNFSe, "ConsultarNfse", "ConsultarNfseResposta"),
                               o(M::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta")},
                              {tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao, tratamento::RemoverPrefixos}};
  return f;
}

namespace {

using KS = TZAZiTipoCampo;

// A code of a document or of an INI text: a text outside its table refuses the reading,
// naming its place (read as the table's first value it would say what was never written).
template <class F>
auto codigoLido(const std::string& texto, const std::string& lugar, F conv) {
  // conv reports through ok whether the text is in its table. A blank text is not refused: the
  // caller gets whatever conv returns for it, so callers that must keep an earlier value test for
  // blank first.
  bool ok = false;
  const auto v = conv(ok, texto);
  if (!ok && !core::trimControl(texto).empty()) interchange::ini::unreadableCode(texto, lugar);
  return v;
}
// The empty default-namespace declaration the inner elements of the messages carry.
constexpr const char* kSemNamespaceSpeed = " xmlns=\"\"";

// The DPS's IBS/CBS values in the INI interchange's section "IBSCBSValores".
const char* const kSecaoValoresSpeed = "IBSCBSValores";
// Pairs an INI key with the member it stands for. GerarIniDocumentos and LerIniDocumentos both
// walk this table, so a pair added here is written and read under the same key.
const std::pair<const char*, double Tvalorestrib::*> kIniValoresSpeed[] = {
    {"IbsMunicipal", &Tvalorestrib::IbsMunicipal}, {"ValorIbsMunicipal", &Tvalorestrib::ValorIbsMunicipal},
    {"IbsEstadual", &Tvalorestrib::IbsEstadual},   {"ValorIbsEstadual", &Tvalorestrib::ValorIbsEstadual},
    {"Cbs", &Tvalorestrib::Cbs},                   {"ValorCbs", &Tvalorestrib::ValorCbs}};

// ---------------- the RPS ----------------

class TNFSeW_SpeedGov : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeW_SpeedGov"; }
  void Configuracao() override {
    TNFSeW_ABRASFv1::Configuracao();
    // Set after the base's configuration so that this format is the one left standing;
    // GerarServico passes it on to FormatarItemServico.
    FormatoItemListaServico = TFormatoItemListaServico::filsNaoSeAplica;
  }

  // The INI interchange: the emission's locality and version in the identification, the
  // municipal taxation among the NFS-e's values, the DPS's IBS/CBS values when any is set.
  void GerarIniIdentificacaoNFSe(TNFSeIniSaida& s) override {
    s.AbrirSecao("IdentificacaoNFSe");
    s.Texto("cLocEmi", NFSe.cLocEmi);
    s.Texto("verAplic", NFSe.verAplic);
  }
  void GerarIniValoresNFSe(TNFSeIniSaida& s) override {
    s.AbrirSecao("Valores");
    s.Texto("tribISSQN", tribISSQNToStr(NFSe.Servico.Valores.tribMun.tribISSQN));
  }
  void GerarIniDocumentos(TNFSeIniSaida& s) override {
    const Tvalorestrib& t = NFSe.IBSCBS.valores;
    bool algum = false;
    // One value above zero is enough to open the section, and then the whole table is written,
    // zeros included. With Cbs at 0.9 and the rest at zero, the other five keys are still handed
    // to Numero.
    for (const auto& [chave, campo] : kIniValoresSpeed) algum = algum || t.*campo > 0;
    if (!algum) return;
    s.AbrirSecao(kSecaoValoresSpeed);
    for (const auto& [chave, campo] : kIniValoresSpeed) s.Numero(chave, t.*campo);
  }

 protected:
  // Extends the ABRASF group instead of rebuilding it. The order of the Anexar calls is the order
  // of the groups in the message, so a new group must be placed where the schema expects it.
  XmlElement GerarInfRps() override {
    XmlElement e = TNFSeW_ABRASFv1::GerarInfRps();
    // The emission locality alone decides whether DadosDPS goes out; with cLocEmi blank the group
    // is left out even when its other fields are filled.
    if (!core::trimControl(NFSe.cLocEmi).empty()) Anexar(e, dadosDPS());
    // The recipient once, here (the layout's own place for it stays empty).
    Anexar(e, destinatario());
    // The operation indicator plays the same part for ControleIBSCBS, which carries it as a
    // required field.
    if (!core::trimControl(NFSe.IBSCBS.cIndOp).empty()) Anexar(e, controleIBSCBS());
    const TIBSCBSNfse& n = NFSe.infNFSe.IBSCBS;
    // The values' table depends on the place of incidence, by name or by code, and not on the
    // amounts: rates without a locality do not bring the group into the message.
    if (!core::trimControl(n.xLocalidadeIncid).empty() || n.cLocalidadeIncid > 0) Anexar(e, ibscbs());
    // A day number above zero is how this code tells a filled date from an unset one.
    if (NFSe.Competencia.dayNumber() > 0) campo(e, KS::tcDat, "#30", "DataCompetencia", 1, 10, 0, NFSe.Competencia);
    return e;
  }

  // Replaces the base's group rather than adding to it, so the whole order of the service's
  // elements is fixed here. The GerarValores it calls is the one below, with PIS/COFINS and the
  // tax totals.
  XmlElement GerarServico() override {
    XmlElement e = CriarElemento("Servico");
    Anexar(e, GerarValores());
    const TDadosServico& s = NFSe.Servico;
    campo(e, KS::tcStr, "#29", "ItemListaServico", 1, 5, NrOcorrItemListaServico,
          FormatarItemServico(s.ItemListaServico, FormatoItemListaServico), "Código do Item da Lista Prestação de Serviços");
    campo(e, KS::tcStr, "#30", "CodigoCnae", 1, 7, NrOcorrCodigoCnae, digitsOf(s.CodigoCnae),
          "Classificação Nacional de Atividades Econômicas");
    campo(e, KS::tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, NrOcorrCodTribMun, s.CodigoTributacaoMunicipio,
          "Codigo de tributação pelo ISSQN do municipio");
    campo(e, KS::tcStr, "#32", "Discriminacao", 1, 2000, 1, TrocarQuebraLinha(s.Discriminacao), "Discriminação do Serviço");
    GerarMunicipioServico(e);
    campo(e, KS::tcStr, "#31", "cNBS", 1, 9, 0, s.CodigoNBS);
    campo(e, KS::tcStr, "#31", "xDescServ", 1, 2000, 0, s.Descricao);
    campo(e, KS::tcStr, "#31", "cIntContrib", 1, 2000, 0, s.CodigoInterContr);
    return e;
  }

  // The layout's values, PIS/COFINS (condition and value both from CSTPis) and the
  // tax totals as the reform's rates.
  XmlElement GerarValores() override {
    XmlElement e = TNFSeW_ABRASFv1::GerarValores();
    const TValores& v = NFSe.Servico.Valores;
    // Any one of the three opens the PIS/COFINS fields: a filled tax situation, a PIS rate or a
    // COFINS rate. A PIS/COFINS base alone does not.
    if (v.CSTPis != TCSTPis::cstPisVazio || v.AliquotaPis > 0 || v.AliquotaCofins > 0) {
      campo(e, KS::tcStr, "#28", "CSTPisCofins", 2, 2, 0, CSTPisToStr(v.CSTPis));
      // Falls back on the service's own base when no separate one was given: with
      // BaseCalculoPisCofins at 0 and BaseCalculo at 1000.00, 1000.00 is written.
      campo(e, KS::tcDe2, "#28", "BaseCalculoPisCofins", 1, 15, 0,
            v.BaseCalculoPisCofins > 0 ? v.BaseCalculoPisCofins : v.BaseCalculo);
      campo(e, KS::tcInt, "#28", "TipoRetencaoPisCofins", 1, 1, 0, static_cast<std::int64_t>(v.tpRetPisCofins));
      campo(e, KS::tcDe4, "#28", "AliqPis", 1, 5, 0, v.AliquotaPis);
      campo(e, KS::tcDe4, "#28", "AliqCofins", 1, 5, 0, v.AliquotaCofins);
    }
    const Tvalorestrib& t = NFSe.IBSCBS.valores;
    // These take the rates, not the amounts: the CBS rate as the federal total, then the state and
    // the municipal IBS rates. The amounts go out in the IBSCBS group.
    campo(e, KS::tcDe2, "#28", "pTotTribFed", 1, 15, 0, t.Cbs);
    campo(e, KS::tcDe2, "#28", "pTotTribEst", 1, 15, 0, t.IbsEstadual);
    campo(e, KS::tcDe2, "#28", "pTotTribMun", 1, 15, 0, t.IbsMunicipal);
    return e;
  }

 private:
  // Repeats in DPS terms data that the ABRASF groups also draw on, such as the RPS number and the
  // service's municipality. Element names mix upper and lower first letters, and XML tells them
  // apart, so lerDadosDPS must use the same spelling.
  XmlElement dadosDPS() {
    XmlElement e = CriarElemento("DadosDPS");
    const TtribMun& m = NFSe.Servico.Valores.tribMun;
    campo(e, KS::tcStr, "#38", "TpEmit", 1, 1, 0, tpEmitToStr(NFSe.tpEmit));
    campo(e, KS::tcStr, "#38", "TpAmb", 1, 1, 0, TipoAmbienteToStr(Ambiente));
    // The 25 characters are a date and time with its offset, as in 2026-01-05T10:00:00-03:00: 19
    // for the date and time and 6 for the offset. The offset follows the provider's state; an
    // unset date gives an empty text for this optional field.
    campo(e, KS::tcStr, "#38", "DhEmi", 25, 25, 0,
          NFSe.DataEmissao.dayNumber() > 0
              ? platform::dfe::formatDateTimeWithZone(NFSe.DataEmissao, NFSe.Prestador.Endereco.UF, platform::dfe::TimeZoneConf{})
              : std::string(),
          "Data de emissão");
    campo(e, KS::tcStr, "#38", "VerAplic", 1, 20, 0, NFSe.verAplic);
    campo(e, KS::tcStr, "#38", "CLocEmi", 7, 7, 0, NFSe.cLocEmi);
    campo(e, KS::tcStr, "#38", "CLocPrestacao", 7, 7, 0, NFSe.Servico.CodigoMunicipio);
    campo(e, KS::tcStr, "#38", "CTribNac", 6, 6, 0, NFSe.Servico.CodigoServicoNacional);
    campo(e, KS::tcStr, "#38", "TribIssqn", 1, 1, 0, tribISSQNToStr(m.tribISSQN));
    campo(e, KS::tcStr, "#38", "TpRetIssqn", 2, 2, 0, tpRetISSQNToStr(m.tpRetISSQN));
    campo(e, KS::tcStr, "#38", "OpSimpNac", 1, 1, 0, OptanteSNToStr(NFSe.OptanteSN), "Indicador do Optante pelo Simples Nacional");
    // Converted by the provider's own table, the same one the reader uses, so a code written here
    // can be read back.
    campo(e, KS::tcStr, "#38", "RegEspTrib", 1, 10, 0, provider_.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao),
          "Regime Especial de Tributação do ISSQN");
    // The assessment regime is written for this one Simples Nacional option; lerDadosDPS applies
    // the same condition when reading.
    if (NFSe.OptanteSN == TOptanteSN::osnOptanteMEEPP)
      campo(e, KS::tcStr, "#38", "RegApTribSN", 1, 1, 0, RegimeApuracaoSNToStr(NFSe.RegimeApuracaoSN));
    campo(e, KS::tcStr, "#38", "serie", 1, 5, 0, NFSe.IdentificacaoRps.Serie);
    campo(e, KS::tcStr, "#38", "nDPS", 1, 15, 0, NFSe.IdentificacaoRps.Numero);
    campo(e, KS::tcDat, "#1", "dCompet", 10, 10, 0, NFSe.Competencia);
    return e;
  }

  // GerarInfRps calls this without a test of its own; the name decides. With xNome empty an empty
  // element is returned in place of a group.
  XmlElement destinatario() {
    const TDadosdaPessoa& d = NFSe.IBSCBS.dest;
    if (d.xNome.empty()) return {};
    XmlElement e = CriarElemento("Destinatario");
    if (!NFSe.Tomador.IdentificacaoTomador.CpfCnpj.empty()) campo(e, KS::tcStr, "#38", "CnpjCpf", 11, 14, 0, d.CNPJCPF);
    campo(e, KS::tcStr, "#38", "Nome", 1, 300, 1, d.xNome);
    // The address goes out as a block once a city name or a country name is present. Inside it
    // everything but the complement is a required field, so a partly filled address still produces
    // the whole set.
    if (!d.ender.DescricaoMunicipio.empty() || !d.xPais.empty()) {
      const Tender& a = d.ender;
      campo(e, KS::tcStr, "#38", "Logradouro", 1, 255, 1, a.xLgr);
      campo(e, KS::tcStr, "#38", "Numero", 1, 60, 1, a.nro);
      campo(e, KS::tcStr, "#38", "Complemento", 1, 156, 0, a.xCpl);
      campo(e, KS::tcStr, "#38", "Bairro", 1, 60, 1, a.xBairro);
      campo(e, KS::tcStr, "#38", "Cidade", 1, 60, 1, a.DescricaoMunicipio);
      campo(e, KS::tcStr, "#38", "UF", 1, 60, 1, a.UF);
      campo(e, KS::tcStr, "#38", "CEP", 1, 60, 1, a.endNac.CEP);
      // The municipality and country codes are numbers in the record, so an unset zero is passed
      // on as "0" and not as an empty text.
      campo(e, KS::tcStr, "#38", "CodMunicipio", 1, 60, 1, std::to_string(a.endNac.cMun));
      campo(e, KS::tcStr, "#38", "CodPais", 1, 60, 1, std::to_string(a.endExt.cPais));
    }
    campo(e, KS::tcStr, "#38", "Email", 1, 80, 0, d.email);
    campo(e, KS::tcStr, "#38", "Telefone", 6, 20, 0, d.fone);
    return e;
  }

  // Reached when cIndOp is filled. TpOper and IndDest take their occurrence from the writer's
  // settings, so whether they are required can be changed without touching this group.
  XmlElement controleIBSCBS() {
    const TIBSCBSDPS& i = NFSe.IBSCBS;
    XmlElement e = CriarElemento("ControleIBSCBS");
    campo(e, KS::tcStr, "#1", "FinNFSe", 1, 1, 1, finNFSeToStr(i.finNFSe));
    campo(e, KS::tcStr, "#1", "IndFinal", 1, 1, 1, indFinalToStr(i.indFinal));
    campo(e, KS::tcStr, "#1", "TpOper", 1, 1, NrOcorrtpOper, tpOperGovNFSeToStr(i.tpOper));
    campo(e, KS::tcStr, "#1", "TpEnteGov", 1, 1, 0, TipoEnteGovToStr(i.tpEnteGov));
    campo(e, KS::tcStr, "#1", "IndDest", 1, 1, NrOcorrindDest, indDestToStr(i.indDest));
    campo(e, KS::tcStr, "#1", "CIndOp", 6, 6, 1, i.cIndOp);
    campo(e, KS::tcStr, "#1", "CST", 6, 6, 0, CSTIBSCBSToStr(i.valores.trib.gIBSCBS.CST));
    campo(e, KS::tcStr, "#1", "cClassTrib", 6, 6, 0, i.valores.trib.gIBSCBS.cClassTrib);
    return e;
  }

  // The values' table: the element, its ID and the value (the NFS-e block's or the DPS's).
  XmlElement ibscbs() {
    // Three sources feed the table: n, the NFS-e's block, gives the base, reductions, effective
    // rates, deferred amounts and presumed credits; t, the DPS's values, gives the rates and tax
    // amounts; dif gives the deferral percentages.
    const TIBSCBSNfse& n = NFSe.infNFSe.IBSCBS;
    const Tvalorestrib& t = NFSe.IBSCBS.valores;
    const TgDif& dif = t.trib.gIBSCBS.gDif;
    struct Linha {
      const char* tag;
      int max;
      const char* id;
      double valor;
    };
    // The order of the rows is the order of the elements in the message. IBSValorTotal is computed
    // here and has no field of its own: a state amount of 1.00 and a municipal amount of 0.50 give
    // 1.50.
    const Linha linhas[] = {
        {"IBSCBSBaseCalculo", 15, "#24", n.valores.vBC},
        {"IBSUFAliquota", 5, "#29", t.IbsEstadual},
        {"IBSMunAliquota", 5, "#29", t.IbsMunicipal},
        {"CBSAliquota", 5, "#29", t.Cbs},
        {"IBSUFValor", 15, "#29", t.ValorIbsEstadual},
        {"IBSMunValor", 15, "#29", t.ValorIbsMunicipal},
        {"CBSValor", 15, "#29", t.ValorCbs},
        {"IBSUFPercReducao", 15, "#29", n.valores.uf.pRedAliqUF},
        {"IBSMunPercReducao", 15, "#29", n.valores.mun.pRedAliqMun},
        {"CBSPercReducao", 15, "#29", n.valores.fed.pRedAliqCBS},
        {"IBSUFAliquotaEfetiva", 15, "#29", n.valores.uf.pAliqEfetUF},
        {"IBSMunAliquotaEfetiva", 15, "#29", n.valores.mun.pAliqEfetMun},
        {"CBSAliquotaEfetiva", 15, "#29", n.valores.fed.pAliqEfetCBS},
        {"IBSUFPercDiferimento", 15, "#1", dif.pDifUF},
        {"IBSMunPercDiferimento", 15, "#1", dif.pDifMun},
        {"CBSPercDiferimento", 15, "#1", dif.pDifCBS},
        {"IBSUFValorDiferido", 15, "#1", n.totCIBS.gIBS.gIBSUFTot.vDifUF},
        {"IBSMunValorDiferido", 15, "#1", n.totCIBS.gIBS.gIBSMunTot.vDifMun},
        {"CBSValorDiferido", 15, "#1", n.totCIBS.gCBS.vDifCBS},
        {"IBSCreditoPresumidoAliq", 15, "#1", n.totCIBS.gIBS.gIBSCredPres.pCredPresIBS},
        {"IBSCreditoPresumidoValor", 15, "#1", n.totCIBS.gIBS.gIBSCredPres.vCredPresIBS},
        {"CBSCreditoPresumidoAliq", 15, "#1", n.totCIBS.gCBS.gCBSCredPres.pCredPresCBS},
        {"CBSCreditoPresumidoValor", 15, "#1", n.totCIBS.gCBS.gCBSCredPres.vCredPresCBS},
        {"IBSValorTotal", 15, "#29", t.ValorIbsEstadual + t.ValorIbsMunicipal},
        {"ValorTotalComTributos", 15, "#29", NFSe.Servico.Valores.ValorTotalNotaFiscal},
    };
    XmlElement e = CriarElemento("IBSCBS");
    // Every row is optional and written as a two-decimal value. The tag is compared as a
    // std::string because comparing two char pointers would compare addresses, not text.
    for (const Linha& l : linhas)
      campo(e, KS::tcDe2, l.id, l.tag, 1, l.max, 0, l.valor, l.tag == std::string("IBSCBSBaseCalculo") ? "Valor da Base de Cálculo do ISSQN" : "");
    // A locality without a code is passed as an empty text, so that the optional field does not
    // carry a meaningless "0" beside the name.
    campo(e, KS::tcStr, "#29", "LocalidadeIncidenciaCod", 1, 7, 0,
          n.cLocalidadeIncid > 0 ? std::to_string(n.cLocalidadeIncid) : std::string());
    campo(e, KS::tcStr, "#29", "LocalidadeIncidenciaNome", 1, 100, 0, n.xLocalidadeIncid);
    campo(e, KS::tcDe2, "#29", "PercRedutorCompraGov", 1, 15, 0, n.pRedutor);
    return e;
  }
};

// ---------------- the reader ----------------

class TNFSeR_SpeedGov : public TNFSeR_ABRASFv1 {
 public:
  using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
  std::string NomeClasse() const override { return "TNFSeR_SpeedGov"; }

 protected:
  // The INI interchange's own keys; a key the text does not carry leaves what the common
  // sections read.
  void LerIniIdentificacaoNFSe(const TIniFile& ini) override {
    const char* s = "IdentificacaoNFSe";
    if (ini.HasKey(s, "cLocEmi")) NFSe.cLocEmi = ini.ReadString(s, "cLocEmi", "");
    if (ini.HasKey(s, "verAplic")) NFSe.verAplic = ini.ReadString(s, "verAplic", "");
  }
  void LerIniValores(const TIniFile& ini) override {
    const char* s = "Valores";
    // Without the section nothing is touched, and what was read before stays in the record.
    if (!ini.HasSection(s)) return;
    TValores& v = NFSe.Servico.Valores;
    if (ini.HasKey(s, "BaseCalculoPisCofins"))
      v.BaseCalculoPisCofins = leitura::Decimal(ini.ReadString(s, "BaseCalculoPisCofins", ""), "[Valores] BaseCalculoPisCofins");
    // Wraps codigoLido so that a refused code is reported with its place, such as "[Valores]
    // CSTPis". Callers test HasKey first; a key that is present but blank is not refused and takes
    // what the converter gives for an empty text.
    auto cod = [&](const char* chave, auto conv) {
      return codigoLido(ini.ReadString(s, chave, ""), std::string("[Valores] ") + chave,
                        [&](bool& ok, const std::string& t) { return conv(ok, t); });
    };
    if (ini.HasKey(s, "CSTPis")) v.CSTPis = cod("CSTPis", [](bool& ok, const std::string& t) { return StrToCSTPis(ok, t); });
    if (ini.HasKey(s, "tpRetPisCofins"))
      v.tpRetPisCofins = cod("tpRetPisCofins", [](bool& ok, const std::string& t) { return StrTotpRetPisCofins(ok, t); });
    if (ini.HasKey(s, "tribISSQN"))
      v.tribMun.tribISSQN = cod("tribISSQN", [](bool& ok, const std::string& t) { return StrTotribISSQN(ok, t); });
  }
  void LerIniDocumentos(const TIniFile& ini) override {
    // The section is read as a unit: once it exists, a key missing from it becomes zero rather
    // than keeping the earlier value. A section holding just Cbs=0.9 therefore resets the other
    // five members.
    if (!ini.HasSection(kSecaoValoresSpeed)) return;
    for (const auto& [chave, campo] : kIniValoresSpeed)
      NFSe.IBSCBS.valores.*campo = leitura::Decimal(ini.ReadString(kSecaoValoresSpeed, chave, "0"),
                                                    "[" + std::string(kSecaoValoresSpeed) + "] " + chave);
  }

  // The ABRASF groups are read first, so where both carry the same datum, such as the RPS number
  // or the service's municipality, the reform's groups have the last word. A group that is not
  // present leaves its fields alone.
  void LerInfNfse(XmlElement no) override {
    TNFSeR_ABRASFv1::LerInfNfse(no);
    XmlElement inf = Grupo(no, "InfNfse");
    if (!inf) return;
    if (XmlElement d = Grupo(inf, "DadosDPS")) lerDadosDPS(d);
    if (XmlElement d = Grupo(inf, "Destinatario")) lerDestinatario(d);
    if (XmlElement d = Grupo(inf, "ControleIBSCBS")) lerControle(d);
    if (XmlElement d = Grupo(inf, "IBSCBS")) lerValores(d);
  }

 private:
  void lerDadosDPS(XmlElement d) {
    // Names the place as "DadosDPS/TpEmit" and so on, so that a refused code can be found in the
    // document.
    auto cod = [&](const char* nome, auto conv) {
      return codigoLido(Texto(d, nome), std::string("DadosDPS/") + nome, conv);
    };
    const std::string tp = Texto(d, "TpEmit");
    if (!tp.empty()) NFSe.tpEmit = cod("TpEmit", [](bool& ok, const std::string& t) { return StrTotpEmit(ok, t); });
    // The emission as written (its clock time; the offset is the provider's state's).
    const std::string dh = Texto(d, "DhEmi");
    // Stored as the RPS's emission date; DataEmissao is left as the earlier reading set it.
    if (!dh.empty()) NFSe.DataEmissaoRps = leitura::DataHora(dh, "DadosDPS/DhEmi");
    // These four are assigned without a test, so an empty element replaces what the ABRASF groups
    // gave. The codes further down are tested first and keep the earlier value.
    NFSe.verAplic = Texto(d, "VerAplic");
    NFSe.cLocEmi = Texto(d, "CLocEmi");
    NFSe.Servico.CodigoMunicipio = Texto(d, "CLocPrestacao");
    NFSe.Servico.CodigoServicoNacional = Texto(d, "CTribNac");
    TtribMun& t = NFSe.Servico.Valores.tribMun;
    if (!Texto(d, "TribIssqn").empty())
      t.tribISSQN = cod("TribIssqn", [](bool& ok, const std::string& x) { return StrTotribISSQN(ok, x); });
    if (!Texto(d, "TpRetIssqn").empty())
      t.tpRetISSQN = cod("TpRetIssqn", [](bool& ok, const std::string& x) { return StrTotpRetISSQN(ok, x); });
    if (!Texto(d, "OpSimpNac").empty())
      NFSe.OptanteSN = cod("OpSimpNac", [](bool& ok, const std::string& x) { return StrToOptanteSN(ok, x); });
    // Needs no test for blank: the provider's converter answers retNenhum with ok false, and
    // codigoLido lets a blank text through. A filled code outside the table, such as "7", is
    // refused.
    NFSe.RegimeEspecialTributacao =
        cod("RegEspTrib", [&](bool& ok, const std::string& x) { return provider_.StrToRegimeEspecialTributacao(ok, x); });
    // Depends on OptanteSN, so it must stay after the reading of OpSimpNac above.
    if (NFSe.OptanteSN == TOptanteSN::osnOptanteMEEPP && !Texto(d, "RegApTribSN").empty())
      NFSe.RegimeApuracaoSN =
          cod("RegApTribSN", [](bool& ok, const std::string& x) { return StrToRegimeApuracaoSN(ok, x); });
    if (!Texto(d, "serie").empty()) NFSe.IdentificacaoRps.Serie = Texto(d, "serie");
    if (!Texto(d, "nDPS").empty()) NFSe.IdentificacaoRps.Numero = Texto(d, "nDPS");
    // An unset date must not wipe out the competence that the ABRASF groups may have given.
    const core::DateTime c = Data(d, "dCompet");
    if (c.dayNumber() > 0) NFSe.Competencia = c;
  }
  // The counterpart of destinatario() in the writer, element by element. A filled Nome is also
  // what makes the writer produce the group again from this record.
  void lerDestinatario(XmlElement d) {
    TDadosdaPessoa& p = NFSe.IBSCBS.dest;
    p.CNPJCPF = Texto(d, "CnpjCpf");
    p.xNome = Texto(d, "Nome");
    p.ender.xLgr = Texto(d, "Logradouro");
    p.ender.nro = Texto(d, "Numero");
    p.ender.xCpl = Texto(d, "Complemento");
    p.ender.xBairro = Texto(d, "Bairro");
    p.ender.DescricaoMunicipio = Texto(d, "Cidade");
    p.ender.UF = Texto(d, "UF");
    p.ender.endNac.CEP = Texto(d, "CEP");
    p.ender.endNac.cMun = Inteiro(d, "CodMunicipio");
    p.ender.endExt.cPais = Inteiro(d, "CodPais");
    p.email = Texto(d, "Email");
    p.fone = Texto(d, "Telefone");
  }
  // The converters used here report no success flag, so codigoLido cannot guard them; a blank text
  // is skipped to keep the current value.
  void lerControle(XmlElement d) {
    TIBSCBSDPS& i = NFSe.IBSCBS;
    if (!Texto(d, "FinNFSe").empty()) i.finNFSe = StrTofinNFSe(Texto(d, "FinNFSe"));
    if (!Texto(d, "IndFinal").empty()) i.indFinal = StrToindFinal(Texto(d, "IndFinal"));
    if (!Texto(d, "TpOper").empty()) i.tpOper = StrTotpOperGovNFSe(Texto(d, "TpOper"));
    if (!Texto(d, "TpEnteGov").empty()) i.tpEnteGov = StrToTipoEnteGov(Texto(d, "TpEnteGov"));
    if (!Texto(d, "IndDest").empty()) i.indDest = StrToindDest(Texto(d, "IndDest"));
    i.cIndOp = Texto(d, "CIndOp");
    if (!Texto(d, "CST").empty()) i.valores.trib.gIBSCBS.CST = StrToCSTIBSCBS(Texto(d, "CST"));
    i.valores.trib.gIBSCBS.cClassTrib = Texto(d, "cClassTrib");
  }
  // Rates and amounts return to the DPS's values, reductions and effective rates to the NFS-e's
  // block, as ibscbs() takes them. IBSValorTotal is not read, being the sum of two amounts that
  // are.
  void lerValores(XmlElement d) {
    Tvalorestrib& t = NFSe.IBSCBS.valores;
    TIBSCBSNfse& n = NFSe.infNFSe.IBSCBS;
    NFSe.Servico.Valores.BaseCalculo = Decimal(d, "IBSCBSBaseCalculo");
    t.IbsEstadual = Decimal(d, "IBSUFAliquota");
    t.IbsMunicipal = Decimal(d, "IBSMunAliquota");
    t.Cbs = Decimal(d, "CBSAliquota");
    t.ValorIbsEstadual = Decimal(d, "IBSUFValor");
    t.ValorIbsMunicipal = Decimal(d, "IBSMunValor");
    t.ValorCbs = Decimal(d, "CBSValor");
    n.valores.uf.pRedAliqUF = Decimal(d, "IBSUFPercReducao");
    n.valores.mun.pRedAliqMun = Decimal(d, "IBSMunPercReducao");
    n.valores.fed.pRedAliqCBS = Decimal(d, "CBSPercReducao");
    n.valores.uf.pAliqEfetUF = Decimal(d, "IBSUFAliquotaEfetiva");
    n.valores.mun.pAliqEfetMun = Decimal(d, "IBSMunAliquotaEfetiva");
    n.valores.fed.pAliqEfetCBS = Decimal(d, "CBSAliquotaEfetiva");
    NFSe.Servico.Valores.ValorTotalNotaFiscal = Decimal(d, "ValorTotalComTributos");
    n.cLocalidadeIncid = Inteiro(d, "LocalidadeIncidenciaCod");
    n.xLocalidadeIncid = Texto(d, "LocalidadeIncidenciaNome");
  }
};

// ---------------- the provider ----------------

class TZAZiNFSeProviderSpeedGov : public TZAZiNFSeProviderFamiliaV1 {
 public:
  explicit TZAZiNFSeProviderSpeedGov(TZAZiNFSeX& c) : TZAZiNFSeProviderFamiliaV1(c, FamiliaSpeedGov()) {}

  // The code is the enumeration's own position, so reordering the enumeration would change what is
  // sent. Values past the last one of this table give an empty text.
  std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override {
    const int i = static_cast<int>(t);
    return i <= static_cast<int>(TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP) ? std::to_string(i) : std::string();
  }
  TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) const override {
    const std::string t = core::trimControl(std::string(s));
    // Exactly one digit from 0 to 6 once the blanks around it are trimmed: "3" is accepted, while
    // "03" and "7" set ok to false and give retNenhum.
    ok = t.size() == 1 && t[0] >= '0' && t[0] <= '6';
    return ok ? static_cast<TnfseRegimeEspecialTributacao>(t[0] - '0') : TnfseRegimeEspecialTributacao::retNenhum;
  }

 protected:
  // The family's settings are loaded first, and the lines after them override what differs here.
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV1::Configuracao();
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().Particularidades.AtendeReformaTributaria = true;
    ConfigMsgDados().GerarNSLoteRps = true;
    TConfigAssinar& a = ConfigAssinar();
    // The single RPS is left unsigned while the batch around it is signed; the chained assignment
    // below turns on the other five signatures together.
    a.Rps = false;
    a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = a.RpsSubstituirNFSe = a.SubstituirNFSe = true;
    TConfigSchemas& s = ConfigSchemas();
    // The schema file names here also end the message namespaces put together in AposCarregarURL,
    // so a change of schema version has to be made in both places.
    s.Validar = true;
    s.Recepcionar = "enviar_lote_rps_envio_v1.xsd";
    s.ConsultarSituacao = "consultar_situacao_lote_rps_envio_v1.xsd";
    s.ConsultarLote = "consultar_lote_rps_envio_v1.xsd";
    s.ConsultarNFSeRps = "consultar_nfse_rps_envio_v1.xsd";
    s.ConsultarNFSe = "consultar_nfse_envio_v1.xsd";
    s.CancelarNFSe = "cancelar_nfse_envio_v1.xsd";
  }
  // The messages' namespaces on the provider's host (the city table's XMLNameSpace).
  void AposCarregarURL() override {
    // The city's table keeps one entry per environment, and a city without XMLNameSpace falls back
    // on the common host. site_ must be settled before the assignments below, which build on it,
    // and before tipos() is used.
    const bool producao = ConfigGeral().Ambiente == TZAZiTipoAmbiente::taProducao;
    const TWebserviceInfo& w = producao ? ConfigWebServices().Producao : ConfigWebServices().Homologacao;
    site_ = w.XMLNameSpace.empty() ? std::string("http://www.speedgov.com.br") : w.XMLNameSpace;
    TConfigMsgDados& m = ConfigMsgDados();
    m.LoteRps.xmlns = site_ + "/enviar_lote_rps_envio_v1.xsd";
    m.ConsultarSituacao.xmlns = site_ + "/consultar_situacao_lote_rps_envio_v1.xsd";
    m.ConsultarLote.xmlns = site_ + "/consultar_lote_rps_envio_v1.xsd";
    m.ConsultarNFSeRps.xmlns = site_ + "/consultar_nfse_rps_envio_v1.xsd";
    m.ConsultarNFSe.xmlns = site_ + "/consultar_nfse_envio_v1.xsd";
    m.CancelarNFSe.xmlns = site_ + "/cancelar_nfse_envio_v1.xsd";
    // The header's namespace is escaped because it stands inside an attribute. The inner element
    // takes itself out of that namespace with an empty declaration, as the inner elements of the
    // messages do.
    m.DadosCabecalho = "<cabecalho xmlns=\"" + MensagemXml::escapar(site_ + "/cabecalho_v1.xsd") +
                       "\" versao=\"1\"><versaoDados xmlns=\"\">1</versaoDados></cabecalho>";
  }
  // "nfse" is declared for the layout's namespace.
  std::string ServicoNamespace() override { return kNamespaceAbrasf1; }
  std::unique_ptr<TNFSeWClass> CriarGeradorXml(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_SpeedGov>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_SpeedGov>(*this, nfse);
  }

  void GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse& p) override {
    // Must be set before the base's call, which builds the batch from p.
    p.NameSpace2 = kSemNamespaceSpeed;
    TZAZiNFSeProviderFamiliaV1::GerarMsgDadosEmitir(r, p);
  }
  void GerarMsgDadosConsultaSituacao(TNFSeConsultaSituacaoResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = consultaProtocolo("ConsultarSituacaoLoteRpsEnvio", r.Protocolo, p);
  }
  void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r, TNFSeParamsResponse& p) override {
    r.ArquivoEnvio = consultaProtocolo("ConsultarLoteRpsEnvio", r.Protocolo, p);
  }
  void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r, TNFSeParamsResponse& p) override {
    const std::string& P = p.Prefixo;
    const std::string& T = p.Prefixo2;
    // P prefixes the message's own elements and T the inner ones. The empty namespace is declared
    // once on IdentificacaoRps and covers its unprefixed children, so Numero, Serie and Tipo do
    // not repeat it.
    MensagemXml m;
    m.abrir(P + p.TagEnvio, p.NameSpace)
        .abrir(P + "IdentificacaoRps", kSemNamespaceSpeed)
        .elemento(T + "Numero", core::trimControl(r.NumeroRps))
        .elemento(T + "Serie", core::trimControl(r.SerieRps))
        .elemento(T + "Tipo", core::trimControl(r.TipoRps))
        .fechar(P + "IdentificacaoRps");
    prestador(m, P, T);
    m.fechar(P + p.TagEnvio);
    r.ArquivoEnvio = m.texto();
  }

  void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) override {
    const TInfConsultaNFSe& i = r.InfConsultaNFSe;
    // The method is recorded even for the kinds refused just below, so the response still tells
    // which query was asked for. Queries by number and by period share the default.
    switch (i.tpConsulta) {
      case TtpConsulta::tcPorFaixa: r.Metodo = TMetodo::tmConsultarNFSePorFaixa; break;
      case TtpConsulta::tcServicoPrestado: r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado; break;
      case TtpConsulta::tcServicoTomado: r.Metodo = TMetodo::tmConsultarNFSeServicoTomado; break;
      case TtpConsulta::tcPorChave: r.Metodo = TMetodo::tmConsultarNFSePorChave; break;
      default: r.Metodo = TMetodo::tmConsultarNFSe; break;
    }
    // A refused kind leaves with error X001 and no message in ArquivoEnvio.
    if (i.tpConsulta != TtpConsulta::tcPorNumero && i.tpConsulta != TtpConsulta::tcPorPeriodo) {
      AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
      return;
    }
    // This step builds the whole message itself, so it fills its own parameters: the namespace and
    // the root tag. No prefixes are set, which is why the helpers below receive empty ones.
    TNFSeParamsResponse p;
    AplicarNamespace(ConfigMsgDados().ConsultarNFSe, p);
    p.NameSpace += tipos();
    p.TagEnvio = ConfigMsgDados().ConsultarNFSe.DocElemento;
    MensagemXml m;
    m.abrir(p.TagEnvio, p.NameSpace);
    prestador(m, "", "");
    const std::string numero = Digitos(i.NumeroIniNFSe);
    // The number is reduced to its digits first, and with none left the element is omitted, as in
    // a query by period alone.
    if (!numero.empty()) m.abrir("NumeroNfse", kSemNamespaceSpeed).bruto(MensagemXml::escapar(numero)).fechar("NumeroNfse");
    // Both ends are needed; a single date writes no period at all.
    if (i.DataInicial.dayNumber() > 0 && i.DataFinal.dayNumber() > 0)
      m.abrir("PeriodoEmissao", kSemNamespaceSpeed)
          .elemento("DataInicial", data(i.DataInicial))
          .elemento("DataFinal", data(i.DataFinal))
          .fechar("PeriodoEmissao");
    // The tax number decides whether the customer filter exists; a municipal registration without
    // it is ignored. The intermediary below follows the same rule, with its name as an optional
    // extra.
    if (!i.CNPJTomador.empty()) {
      m.abrir("Tomador", kSemNamespaceSpeed).abrir("CpfCnpj");
      GetCpfCnpj(m, i.CNPJTomador, "");
      m.fechar("CpfCnpj");
      GetInscMunicipal(m, i.IMTomador, "");
      m.fechar("Tomador");
    }
    if (!i.CNPJInter.empty()) {
      m.abrir("IntermediarioServico", kSemNamespaceSpeed);
      if (!i.RazaoInter.empty()) m.elemento("RazaoSocial", i.RazaoInter);
      m.abrir("CpfCnpj");
      GetCpfCnpj(m, i.CNPJInter, "");
      m.fechar("CpfCnpj");
      GetInscMunicipal(m, i.IMInter, "");
      m.fechar("IntermediarioServico");
    }
    m.fechar(p.TagEnvio);
    r.ArquivoEnvio = m.texto();
  }

  // The issuer's tax number and registration and the city code come from the configuration, while
  // the request supplies the NFS-e number and the cancellation code.
  void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) override {
    const TInfCancelamento& i = r.InfCancelamento;
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    const std::string& P = p.Prefixo;
    const std::string& T = p.Prefixo2;
    MensagemXml m;
    m.abrir(P + "CancelarNfseEnvio", p.NameSpace)
        .abrir(P + "Pedido", kSemNamespaceSpeed)
        .abrir(T + "InfPedidoCancelamento", p.IdAttr)
        .abrir(T + "IdentificacaoNfse")
        .elemento(T + "Numero", core::trimControl(i.NumeroNFSe))
        .elemento(T + "Cnpj", Digitos(e.CNPJ));
    GetInscMunicipal(m, e.InscMun, T);
    // p.Motivo is inserted as it stands, without escaping, so it has to arrive as finished XML or
    // empty.
    m.elemento(T + "CodigoMunicipio", ConfigGeral().CodIBGE)
        .fechar(T + "IdentificacaoNfse")
        .elemento(T + "CodigoCancelamento", core::trimControl(i.CodCancelamento))
        .bruto(p.Motivo)
        .fechar(T + "InfPedidoCancelamento")
        .fechar(P + "Pedido")
        .fechar(P + "CancelarNfseEnvio");
    r.ArquivoEnvio = m.texto();
  }

 private:
  // Holds the common host until AposCarregarURL replaces it, so tipos() has a usable value from
  // construction on.
  std::string site_ = "http://www.speedgov.com.br";

  // Begins with a space because it is appended to other declarations inside the same opening tag.
  std::string tipos() const { return " xmlns:tipos=\"" + MensagemXml::escapar(site_ + "/tipos_v1.xsd") + "\""; }
  // Gives year, month and day with leading zeros, such as 2026-03-05: ten characters and the
  // terminator, which fit the buffer of 16.
  static std::string data(core::DateTime d) {
    const core::CivilDateTime c = d.civil();
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
    return b;
  }
  // The provider's identification shared by the queries, taken from the configured issuer and not
  // from a note. P goes on the wrapper and T on its children; the caller must have its root
  // element open.
  void prestador(MensagemXml& m, const std::string& P, const std::string& T) {
    const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
    m.abrir(P + "Prestador", kSemNamespaceSpeed).elemento(T + "Cnpj", Digitos(e.CNPJ));
    GetInscMunicipal(m, e.InscMun, T);
    m.fechar(P + "Prestador");
  }
  // Batch status and batch query differ only in their root element, so both are built here. The
  // caller's p must already hold the namespace and prefixes.
  std::string consultaProtocolo(const std::string& raiz, const std::string& protocolo, TNFSeParamsResponse& p) {
    const std::string& P = p.Prefixo;
    MensagemXml m;
    m.abrir(P + raiz, p.NameSpace + tipos());
    prestador(m, P, p.Prefixo2);
    // Written with abrir and bruto because the element carries an attribute; bruto does not
    // escape, so the protocol is escaped by hand.
    m.abrir(P + "Protocolo", kSemNamespaceSpeed).bruto(MensagemXml::escapar(core::trimControl(protocolo))).fechar(P + "Protocolo");
    m.fechar(P + raiz);
    return m.texto();
  }
};

}  // namespace

// The classes above live in an unnamed namespace, so other source files obtain this provider
// through this function and see it as the base type. The component is passed by reference and must
// outlive the provider.
std::shared_ptr<TZAZiNFSeXProvider> criarProviderSpeedGov(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSpeedGov>(c);
}

}  // namespace orvane::dfe::nfse
