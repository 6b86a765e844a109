/*
 * Builds the XML of one note in the IPM layout as a tree under the root "nfse". Configuracao sets
 * the switches and occurrence counts, then GerarXml prepares the shared state and appends the
 * groups in document order, some of them only when the note has data for them. Most groups are
 * static tables of Linha that Escrever walks, with lambdas reading the note through the writer
 * they receive. What those lambdas need beyond the note (item_, estrangeiro_, aliquotaServico_)
 * must therefore be set before the walk. The IBS/CBS group is a free function working through
 * callbacks, so it depends on no particular writer class.
 */
#include "dfe/nfse/providers/ipm/gravar_xml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/municipios.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using W = TNFSeW_IPM;
using K = TZAZiTipoCampo;
using L = TNFSeW_IPM::Linha;
using Valor = L::Valor;

// Makes a table row whose occurrence count is a constant. The pointer to an occurrence member
// stays null, and an empty `quando` means the row carries no condition.
L ipmLinha(const char* tag, K tipo, int min, int max, int fixo, const char* desc, std::function<Valor(W&)> valor,
           std::function<bool(W&)> quando = {}) {
  return L{tag, tipo, nullptr, min, max, nullptr, fixo, "#1", desc, std::move(valor), std::move(quando)};
}
// Makes a row whose occurrence count lives in a writer's field. The row stores a pointer to the
// member and not its value, so a table built once still follows the configuration of whichever
// writer walks it.
L ipmLinhaT(const char* tag, K tipo, int min, int max, int W::*occ, const char* desc, std::function<Valor(W&)> valor,
            std::function<bool(W&)> quando = {}) {
  return L{tag, tipo, nullptr, min, max, occ, 0, "#1", desc, std::move(valor), std::move(quando)};
}

// Formats the time as HH:MM:SS, for example 09:05:07, which fills exactly the eight characters
// allowed to hora_emissao_recibo_provisorio.
std::string ipmHora(const core::DateTime& t) {
  // Day number zero stands for no date and gives an empty text. Midnight on a real date still
  // gives 00:00:00.
  if (t.dayNumber() == 0) return {};
  const auto c = t.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d:%02d", c.hour, c.minute, c.second);
  return b;
}

}  // namespace

std::string TNFSeW_IPM::CodigoTOM(const std::string& codigoIbge) {
  const std::string d = digitsOf(codigoIbge);
  // Nine digits is the longest text sure to fit in an int32 (999999999 is below 2147483647). An
  // empty or longer one is looked up as code 0 instead of being converted.
  if (d.empty() || d.size() > 9) return CodIBGEToCodTOM(0);
  return CodIBGEToCodTOM(static_cast<std::int32_t>(std::strtol(d.c_str(), nullptr, 10)));
}

void TNFSeW_IPM::Configuracao() {
  // The base runs first so that the assignments below have the last word over its defaults.
  TNFSeWClass::Configuracao();
  FpGerarID = false;
  FpNrOcorrTagsTomador = 1;
  FpNrOcorrCodigoAtividade = -1;
  NrOcorrindDest = -1;
  GerarDest = false;
  GerargReeRepRes = false;
}

void TNFSeW_IPM101::Configuracao() {
  // Must come before the lines below: the parent sets FpGerarID to false and
  // FpNrOcorrCodigoAtividade to -1, which would undo them if it ran last.
  TNFSeW_IPM::Configuracao();
  FpGerarID = true;
  FpNrOcorrTagsTomador = 1;
  // The count of codigo_atividade is raised to 1 only for a provider whose GerarTag parameter
  // holds that name; otherwise the parent's -1 stands.
  if (provider_.ConfigGeral().Params.ParamTemValor("GerarTag", "codigo_atividade")) FpNrOcorrCodigoAtividade = 1;
}

// Writes the whole document and returns true on every path, so the result tells nothing about the
// field checks. It also changes the note, through InfID.ID and the consolidation of the services.
bool TNFSeW_IPM::GerarXml() {
  clearAlerts();
  // Set before any field is written, because the decimals of the whole document depend on it.
  Opcoes.DecimalChar = ',';
  FpNaoGerarGrupoRps = provider_.ConfigGeral().Params.TemParametro("NaoGerarGrupoRps");
  // Drops the tree of an earlier call, so the same writer can generate again.
  document_.clear();
  NFSe.InfID.ID = NFSe.IdentificacaoRps.Numero;
  XmlElement raiz = document_.createRoot("nfse", "");
  if (FpGerarID) raiz.setAttribute(provider_.ConfigGeral().Identificador, NFSe.InfID.ID);
  // Has to be read before ConsolidarServicos. GerarItens writes this rate for an item whose own
  // rate is zero.
  aliquotaServico_ = NFSe.Servico.Valores.Aliquota;
  ConsolidarServicos();

  const std::string ident = NFSe.IdentificacaoRps.Numero + "." + NFSe.IdentificacaoRps.Serie;
  // Only versions 1.00 and 1.01 mark a test note. In homologation, number 123 of series 1 gives
  // "nfseh_123.1" plus nfse_teste, and nfse_teste is written even when NaoGerarGrupoRps drops the
  // identifier. In the other cases the identifier is "nfse_123.1".
  const bool versaoPropria = VersaoNFSe == TVersaoNFSe::ve100 || VersaoNFSe == TVersaoNFSe::ve101;
  if (versaoPropria && Ambiente == TZAZiTipoAmbiente::taHomologacao) {
    if (!FpNaoGerarGrupoRps) campo(raiz, K::tcStr, "#2", "identificador", 1, 80, 0, "nfseh_" + ident);
    campo(raiz, K::tcStr, "#3", "nfse_teste", 1, 1, 1, std::string("1"));
  } else if (!FpNaoGerarGrupoRps) {
    campo(raiz, K::tcStr, "#2", "identificador", 1, 80, 0, "nfse_" + ident);
  }
  // The "rps" group needs a number made of digits only and not all zeros. "0012" passes; "12A"
  // fails because its digits differ from the text, "000" fails the search for a non-zero digit,
  // and an empty number fails at once.
  const std::string numero = digitsOf(NFSe.IdentificacaoRps.Numero);
  const bool numeroValido = !numero.empty() && numero == NFSe.IdentificacaoRps.Numero &&
                            numero.find_first_not_of('0') != std::string::npos;
  if (numeroValido && !FpNaoGerarGrupoRps) Anexar(raiz, GerarRps());
  Anexar(raiz, GerarNF());
  Anexar(raiz, GerarPrestador());
  Anexar(raiz, GerarTomador());
  Anexar(raiz, GerarItens());
  const TIBSCBSDPS& d = NFSe.IBSCBS;
  // Any one of these five fields is enough for the national group. A CST alone opens it, so a note
  // whose "nf" carries the IPM group, which asks for a CST and a cClassTrib, gets this one too.
  if (!d.dest.xNome.empty() || !d.imovel.cCIB.empty() || !d.imovel.ender.CEP.empty() ||
      !d.imovel.ender.endExt.cEndPost.empty() || d.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum)
    Anexar(raiz, GerarIBSCBSNacional(d));
  if (NFSe.Genericos.Count() > 0) Anexar(raiz, GerarGenericos());
  // Payment terms go out only in version 1.01 and only for a note in normal status, so a
  // cancellation never carries them.
  if (NFSe.SituacaoNfse == TStatusNFSe::snNormal && VersaoNFSe == TVersaoNFSe::ve101)
    Anexar(raiz, GerarFormaPagamento());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_IPM::GerarRps() {
  XmlElement e = CriarElemento("rps");
  // Built on the first call and shared by every writer after that. Its lambdas must take the
  // writer as their argument: one that captured `this` would keep reading the note of the first
  // writer.
  static const std::vector<Linha> linhas = {
      ipmLinha("nro_recibo_provisorio", K::tcStr, 1, 12, 1, "Numero do RPS",
               [](W& w) -> Valor { return w.NFSe.IdentificacaoRps.Numero; }),
      ipmLinha("serie_recibo_provisorio", K::tcStr, 1, 2, 1, "Serie do RPS",
               [](W& w) -> Valor { return w.NFSe.IdentificacaoRps.Serie; }),
      ipmLinha("data_emissao_recibo_provisorio", K::tcDatVcto, 1, 10, 1, "Data de emissão",
               [](W& w) -> Valor { return w.NFSe.DataEmissaoRps; }),
      ipmLinha("hora_emissao_recibo_provisorio", K::tcStr, 1, 8, 1, "Hora de emissão",
               [](W& w) -> Valor { return ipmHora(w.NFSe.DataEmissaoRps); }),
  };
  Escrever(e, linhas);
  return e;
}

// Writes the note's totals in two tables, because pis_cofins, a nested group, has to fall between
// valor_rps and valor_pis.
ZERUdOveRuzize::XmlElement TNFSeW_IPM::GerarNF() {
  XmlElement e = CriarElemento("nf");
  // Turns a pointer to a TValores member into a getter. The inner lambda captures the pointer by
  // value, so it stays valid in the static table after this function returns.
  auto v = [](double TValores::*c) { return [c](W& w) -> Valor { return w.NFSe.Servico.Valores.*c; }; };
  // Condition of the rows "numero" and "situacao": the NFS-e number and the letter C go out only
  // when the document cancels a note.
  auto cancelada = [](W& w) { return w.NFSe.SituacaoNfse == TStatusNFSe::snCancelado; };
  static const std::vector<Linha> cabeca = {
      ipmLinha("numero", K::tcStr, 0, 9, 1, "", [](W& w) -> Valor { return w.NFSe.Numero; }, cancelada),
      ipmLinha("situacao", K::tcStr, 1, 1, 1, "", [](W&) -> Valor { return std::string("C"); }, cancelada),
      ipmLinha("data_fato_gerador", K::tcDatVcto, 1, 10, 0, "Data de emissão",
               [](W& w) -> Valor { return w.NFSe.Competencia; }),
      ipmLinha("valor_total", K::tcDe2, 1, 15, 1, "Valor do Serviço", v(&TValores::ValorServicos)),
      ipmLinha("valor_desconto", K::tcDe2, 1, 15, 0, "Valor do desconto", v(&TValores::DescontoIncondicionado)),
      ipmLinha("valor_ir", K::tcDe2, 1, 15, 1, "", v(&TValores::ValorIr)),
      ipmLinha("valor_inss", K::tcDe2, 1, 15, 0, "", v(&TValores::ValorInss)),
      ipmLinha("valor_contribuicao_social", K::tcDe2, 1, 15, 0, "", v(&TValores::ValorCsll)),
      ipmLinha("valor_rps", K::tcDe2, 1, 15, 0, "", v(&TValores::OutrasRetencoes)),
  };
  static const std::vector<Linha> cauda = {
      ipmLinha("valor_pis", K::tcDe2, 1, 15, 0, "Valor do PIS", v(&TValores::ValorPis)),
      ipmLinha("valor_cofins", K::tcDe2, 1, 15, 0, "Valor do COFINS", v(&TValores::ValorCofins)),
      ipmLinha("observacao", K::tcStr, 1, 1000, 0, "Outras Informações",
               [](W& w) -> Valor { return w.TrocarQuebraLinha(w.NFSe.OutrasInformacoes); }),
  };
  Escrever(e, cabeca);
  // The group is written only when PIS is marked as not withheld; the plain valor_pis and
  // valor_cofins rows of the second table do not depend on this.
  if (NFSe.Servico.Valores.RetidoPis == TnfseSimNao::snNao) Anexar(e, GerarPisCofins());
  Escrever(e, cauda);
  if (TemGrupoIBSCBSIPM(NFSe)) Anexar(e, GerarGrupoIBSCBS());
  return e;
}

// Lends this writer's element creation and decimal formatting to the shared builder. The lambdas
// capture `this`, which is sound because the builder uses them only during the call.
ZERUdOveRuzize::XmlElement TNFSeW_IPM::GerarGrupoIBSCBS() {
  TEscritaGrupoIPM w;
  w.elemento = [this](const char* nome) { return CriarElemento(nome); };
  // The occurrence count of 1 is what keeps the promise that these decimals are written even when
  // they are zero.
  w.de2 = [this](XmlElement pai, const char* tag, int max, double v) { campo(pai, K::tcDe2, "#1", tag, 1, max, 1, v); };
  return GerarGrupoIBSCBSIPM(NFSe, w);
}

bool TemGrupoIBSCBSIPM(const TNFSe& nfse) {
  const TgIBSCBS& g = nfse.IBSCBS.valores.trib.gIBSCBS;
  return g.CST != TCSTIBSCBS::cstNenhum && !g.cClassTrib.empty();
}

// Fills the group from two sources, the NFS-e part (`f`) and the RPS part (`d` and `sv`). Elements
// come out in the order they are appended, so moving an append changes the layout.
ZERUdOveRuzize::XmlElement GerarGrupoIBSCBSIPM(const TNFSe& nfse, const TEscritaGrupoIPM& w) {
  using XmlElement = ZERUdOveRuzize::XmlElement;
  const TIBSCBSNfse& f = nfse.infNFSe.IBSCBS;
  const Tvalorestrib& d = nfse.IBSCBS.valores;
  const TValores& sv = nfse.Servico.Valores;
  // Zero counts as "not informed": a figure of 0 in the NFS-e part gives way to the RPS's, while
  // any other value wins over it.
  auto ou = [](double doc, double rps) { return doc != 0 ? doc : rps; };
  // The reduction is a percentage of the rate, not points taken from it: a rate of 0.9 reduced by
  // 60 gives 0.9 * (1 - 0.6) = 0.36.
  auto efetiva = [](double aliq, double reducao) { return aliq * (1 - reducao / 100); };
  auto de2 = [&](XmlElement pai, const char* tag, int max, double v) { w.de2(pai, tag, max, v); };
  XmlElement e = w.elemento("IBSCBS");
  de2(e, "pRedutor", 2, f.pRedutor);
  XmlElement val = w.elemento("valores");
  // Three sources in turn: the NFS-e's base, the service's calculation base, then the service's
  // total. With the first two at zero and a total of 500.00, vBC is 500.00.
  de2(val, "vBC", 15, ou(f.valores.vBC, sv.BaseCalculo != 0 ? sv.BaseCalculo : sv.ValorServicos));
  // Resolved once, since each rate is both written as it is and used to work out its effective
  // rate. Both elements then start from the same source.
  const double pUF = ou(f.valores.uf.pIBSUF, d.IbsEstadual), pMun = ou(f.valores.mun.pIBSMun, d.IbsMunicipal),
               pCBS = ou(f.valores.fed.pCBS, d.Cbs);
  XmlElement uf = w.elemento("uf");
  de2(uf, "pIBSUF", 2, pUF);
  // The reductions have no counterpart taken from the RPS. When the NFS-e part has none, zero is
  // written and the computed effective rate equals the nominal one.
  de2(uf, "pRedAliqUF", 3, f.valores.uf.pRedAliqUF);
  de2(uf, "pAliqEfetUF", 2, ou(f.valores.uf.pAliqEfetUF, efetiva(pUF, f.valores.uf.pRedAliqUF)));
  val.append(uf);
  XmlElement mun = w.elemento("mun");
  de2(mun, "pIBSMun", 2, pMun);
  de2(mun, "pRedAliqMun", 3, f.valores.mun.pRedAliqMun);
  de2(mun, "pAliqEfetMun", 2, ou(f.valores.mun.pAliqEfetMun, efetiva(pMun, f.valores.mun.pRedAliqMun)));
  val.append(mun);
  XmlElement fed = w.elemento("fed");
  de2(fed, "pCBS", 2, pCBS);
  de2(fed, "pRedAliqCBS", 3, f.valores.fed.pRedAliqCBS);
  de2(fed, "pAliqEfetCBS", 2, ou(f.valores.fed.pAliqEfetCBS, efetiva(pCBS, f.valores.fed.pRedAliqCBS)));
  val.append(fed);
  e.append(val);
  const TtotCIBS& t = f.totCIBS;
  XmlElement tot = w.elemento("totCIBS");
  de2(tot, "vTotNF", 15, ou(t.vTotNF, sv.ValorServicos));
  // Resolved ahead of their own elements because vIBSTot, which may need their sum, is written
  // before them.
  const double vUF = ou(t.gIBS.gIBSUFTot.vIBSUF, d.ValorIbsEstadual),
               vMun = ou(t.gIBS.gIBSMunTot.vIBSMun, d.ValorIbsMunicipal);
  XmlElement ibs = w.elemento("gIBS");
  // Without a total in the NFS-e part, the state and municipal values are added: 10.00 and 2.50
  // give 12.50.
  de2(ibs, "vIBSTot", 15, ou(t.gIBS.vIBSTot, vUF + vMun));
  XmlElement cp = w.elemento("gIBSCredPres");
  // Presumed credits and, further down, the vDif amounts come from the NFS-e part alone, so they
  // are written as zero when it does not hold them.
  de2(cp, "pCredPresIBS", 2, t.gIBS.gIBSCredPres.pCredPresIBS);
  de2(cp, "vCredPresIBS", 15, t.gIBS.gIBSCredPres.vCredPresIBS);
  ibs.append(cp);
  XmlElement ufTot = w.elemento("gIBSUFTot");
  de2(ufTot, "vDifUF", 15, t.gIBS.gIBSUFTot.vDifUF);
  de2(ufTot, "vIBSUF", 15, vUF);
  ibs.append(ufTot);
  XmlElement munTot = w.elemento("gIBSMunTot");
  de2(munTot, "vDifMun", 15, t.gIBS.gIBSMunTot.vDifMun);
  de2(munTot, "vIBSMun", 15, vMun);
  ibs.append(munTot);
  tot.append(ibs);
  XmlElement cbs = w.elemento("gCBS");
  XmlElement cpc = w.elemento("gCBSCredPres");
  de2(cpc, "pCredPresCBS", 2, t.gCBS.gCBSCredPres.pCredPresCBS);
  de2(cpc, "vCredPresCBS", 15, t.gCBS.gCBSCredPres.vCredPresCBS);
  cbs.append(cpc);
  de2(cbs, "vDifCBS", 15, t.gCBS.vDifCBS);
  de2(cbs, "vCBS", 15, ou(t.gCBS.vCBS, d.ValorCbs));
  tot.append(cbs);
  e.append(tot);
  return e;
}

// GerarNF calls this only for PIS not withheld. The figures are those of the whole service, not of
// an item.
ZERUdOveRuzize::XmlElement TNFSeW_IPM::GerarPisCofins() {
  XmlElement e = CriarElemento("pis_cofins");
  auto v = [](double TValores::*c) { return [c](W& w) -> Valor { return w.NFSe.Servico.Valores.*c; }; };
  static const std::vector<Linha> linhas = {
      ipmLinha("cst", K::tcStr, 1, 2, 1, "", [](W& w) -> Valor { return CSTPisToStr(w.NFSe.Servico.Valores.CSTPis); }),
      ipmLinha("tipo_retencao", K::tcStr, 1, 1, 1, "",
               [](W& w) -> Valor { return tpRetPisCofinsToStr(w.NFSe.Servico.Valores.tribFed.tpRetPisCofins); }),
      ipmLinha("base_calculo", K::tcDe2, 1, 15, 0, "", v(&TValores::BaseCalculo)),
      ipmLinha("aliquota_pis", K::tcDe2, 1, 15, 0, "", v(&TValores::AliquotaPis)),
      ipmLinha("aliquota_cofins", K::tcDe2, 1, 15, 0, "", v(&TValores::AliquotaCofins)),
  };
  Escrever(e, linhas);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_IPM::GerarPrestador() {
  XmlElement e = CriarElemento("prestador");
  // The number is cut down to its digits first, so punctuation does not count towards the 11 to 14
  // characters accepted.
  campo(e, K::tcStr, "#1", "cpfcnpj", 11, 14, 1, digitsOf(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj), "CNPJ(MF)");
  campo(e, K::tcStr, "#2", "cidade", 1, 9, 0, CodigoTOM(NFSe.Prestador.Endereco.CodigoMunicipio));
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_IPM::GerarTomador() {
  XmlElement e = CriarElemento("tomador");
  // Must be set before Escrever, since the row conditions read it during the walk. The document is
  // trimmed, so one made of blanks leaves the taker a national one.
  estrangeiro_ = !core::trimControl(NFSe.Tomador.IdentificacaoTomador.DocEstrangeiro).empty();
  // `est` and `nac` are exact opposites. That is why "tipo" and "cidade" can each stand twice in
  // the table and still be written from a single row per note: a foreign city goes by name, a
  // national one by TOM code.
  auto est = [](W& w) { return w.estrangeiro_; };
  auto nac = [](W& w) { return !w.estrangeiro_; };
  auto t = [](std::string TDadosTomador::*c) { return [c](W& w) -> Valor { return w.NFSe.Tomador.*c; }; };
  auto en = [](std::string TEndereco::*c) { return [c](W& w) -> Valor { return w.NFSe.Tomador.Endereco.*c; }; };
  // Serves the home phone and fax rows, for which no value is read from the note; whether their
  // empty elements appear follows FpNrOcorrTagsTomador.
  auto vazio = [](W&) -> Valor { return std::string(); };
  static const std::vector<Linha> linhas = {
      ipmLinha("endereco_informado", K::tcStr, 1, 1, 0, "",
               [](W& w) -> Valor { return w.provider_.SimNaoOpcToStr(w.NFSe.Tomador.Endereco.EnderecoInformado); }),
      ipmLinha("tipo", K::tcStr, 1, 1, 1, "", [](W&) -> Valor { return std::string("E"); }, est),
      ipmLinha("identificador", K::tcStr, 1, 20, 1, "",
               [](W& w) -> Valor { return core::trimControl(w.NFSe.Tomador.IdentificacaoTomador.DocEstrangeiro); }, est),
      ipmLinha("estado", K::tcStr, 1, 100, 1, "", en(&TEndereco::UF), est),
      ipmLinha("pais", K::tcStr, 1, 100, 1, "", en(&TEndereco::xPais), est),
      ipmLinha("tipo", K::tcStr, 1, 1, 1, "",
               [](W& w) -> Valor {
                 const TIdentificacao& i = w.NFSe.Tomador.IdentificacaoTomador;
                 const bool pf = i.Tipo == TTipoPessoa::tpPFNaoIdentificada || i.Tipo == TTipoPessoa::tpPF;
                 // "F" needs both a natural-person type and fewer than 14 digits. A tpPF taker
                 // with 11 digits gives F, the same type with a 14-digit CNPJ gives J, and any
                 // other type gives J whatever the length.
                 return std::string(pf && digitsOf(i.CpfCnpj).size() < 14 ? "F" : "J");
               },
               nac),
      ipmLinhaT("cpfcnpj", K::tcStr, 1, 14, &W::FpNrOcorrTagsTomador, "CNPJ(MF)",
                [](W& w) -> Valor { return digitsOf(w.NFSe.Tomador.IdentificacaoTomador.CpfCnpj); }, nac),
      ipmLinhaT("ie", K::tcStr, 0, 16, &W::FpNrOcorrTagsTomador, "Inscrição Estadual",
                [](W& w) -> Valor { return digitsOf(w.NFSe.Tomador.IdentificacaoTomador.InscricaoEstadual); }, nac),
      ipmLinhaT("nome_razao_social", K::tcStr, 1, 100, &W::FpNrOcorrTagsTomador, "Razão social ou Nome",
                t(&TDadosTomador::RazaoSocial)),
      ipmLinhaT("sobrenome_nome_fantasia", K::tcStr, 1, 100, &W::FpNrOcorrTagsTomador, "",
                t(&TDadosTomador::NomeFantasia)),
      ipmLinhaT("logradouro", K::tcStr, 1, 70, &W::FpNrOcorrTagsTomador, "Logradouro", en(&TEndereco::Endereco)),
      ipmLinhaT("email", K::tcStr, 1, 100, &W::FpNrOcorrTagsTomador, "",
                [](W& w) -> Valor { return w.NFSe.Tomador.Contato.Email; }),
      ipmLinha("numero_residencia", K::tcStr, 1, 8, 0, "Número do Logradouro", en(&TEndereco::Numero)),
      ipmLinhaT("complemento", K::tcStr, 1, 50, &W::FpNrOcorrTagsTomador, "Complemento", en(&TEndereco::Complemento)),
      ipmLinhaT("ponto_referencia", K::tcStr, 1, 100, &W::FpNrOcorrTagsTomador, "", en(&TEndereco::PontoReferencia)),
      ipmLinhaT("bairro", K::tcStr, 1, 30, &W::FpNrOcorrTagsTomador, "Bairro", en(&TEndereco::Bairro)),
      ipmLinhaT("cidade", K::tcStr, 1, 100, &W::FpNrOcorrTagsTomador, "", en(&TEndereco::xMunicipio), est),
      ipmLinhaT("cidade", K::tcStr, 1, 9, &W::FpNrOcorrTagsTomador, "",
                [](W& w) -> Valor { return CodigoTOM(w.NFSe.Tomador.Endereco.CodigoMunicipio); }, nac),
      ipmLinhaT("cep", K::tcStr, 1, 8, &W::FpNrOcorrTagsTomador, "",
                [](W& w) -> Valor { return digitsOf(w.NFSe.Tomador.Endereco.CEP); }),
      ipmLinhaT("ddd_fone_comercial", K::tcStr, 1, 3, &W::FpNrOcorrTagsTomador, "DDD",
                [](W& w) -> Valor { return w.NFSe.Tomador.Contato.DDD; }),
      ipmLinhaT("fone_comercial", K::tcStr, 1, 9, &W::FpNrOcorrTagsTomador, "",
                [](W& w) -> Valor { return w.NFSe.Tomador.Contato.Telefone; }),
      ipmLinhaT("ddd_fone_residencial", K::tcStr, 1, 3, &W::FpNrOcorrTagsTomador, "", vazio),
      ipmLinhaT("fone_residencial", K::tcStr, 1, 9, &W::FpNrOcorrTagsTomador, "", vazio),
      ipmLinhaT("ddd_fax", K::tcStr, 1, 3, &W::FpNrOcorrTagsTomador, "", vazio),
      ipmLinhaT("fone_fax", K::tcStr, 1, 9, &W::FpNrOcorrTagsTomador, "", vazio),
  };
  Escrever(e, linhas);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_IPM::GerarItens() {
  XmlElement e = CriarElemento("itens");
  // The getter follows item_ when the row is walked, not when the table is built, so one table
  // serves all the items.
  auto d = [](double TItemServicoCollectionItem::*c) { return [c](W& w) -> Valor { return w.item_->*c; }; };
  static const std::vector<Linha> linhas = {
      ipmLinha("tributa_municipio_prestador", K::tcStr, 1, 1, 1, "",
               [](W& w) -> Valor { return w.provider_.SimNaoToStr(w.item_->TribMunPrestador); }),
      ipmLinha("codigo_local_prestacao_servico", K::tcStr, 1, 9, 1, "",
               [](W& w) -> Valor { return CodigoTOM(w.item_->CodMunPrestacao); }),
      ipmLinha("unidade_codigo", K::tcStr, 1, 9, 0, "", [](W& w) -> Valor { return UnidadeToStr(w.item_->TipoUnidade); }),
      ipmLinha("unidade_quantidade", K::tcDe10, 1, 15, 0, "", d(&TItemServicoCollectionItem::Quantidade)),
      ipmLinha("unidade_valor_unitario", K::tcDe10, 1, 15, 0, "", d(&TItemServicoCollectionItem::ValorUnitario)),
      ipmLinha("codigo_item_lista_servico", K::tcStr, 1, 9, 1, "",
               [](W& w) -> Valor { return digitsOf(w.item_->ItemListaServico); }),
      ipmLinha("codigo_nbs", K::tcStr, 1, 9, 0, "", [](W& w) -> Valor { return digitsOf(w.NFSe.Servico.CodigoNBS); }),
      ipmLinhaT("codigo_atividade", K::tcStr, 1, 9, &W::FpNrOcorrCodigoAtividade, "",
                [](W& w) -> Valor { return digitsOf(w.item_->CodigoCnae); }),
      ipmLinha("descritivo", K::tcStr, 1, 1000, 1, "",
               [](W& w) -> Valor {
                 // An item without a description of its own takes the text of the whole service,
                 // so several such items repeat it.
                 return w.TrocarQuebraLinha(w.item_->Descricao.empty() ? w.NFSe.Servico.Discriminacao
                                                                       : w.item_->Descricao);
               }),
      ipmLinha("aliquota_item_lista_servico", K::tcDe4, 1, 15, 1, "",
               [](W& w) -> Valor { return w.item_->Aliquota == 0 ? w.aliquotaServico_ : w.item_->Aliquota; }),
      ipmLinha("situacao_tributaria", K::tcInt, 1, 4, 1, "",
               [](W& w) -> Valor { return static_cast<std::int64_t>(w.item_->SituacaoTributaria); }),
      ipmLinha("valor_tributavel", K::tcDe2, 1, 15, 0, "", d(&TItemServicoCollectionItem::ValorTributavel)),
      ipmLinha("valor_deducao", K::tcDe2, 1, 15, 0, "", d(&TItemServicoCollectionItem::ValorDeducoes)),
      ipmLinha("valor_desconto_incondicional", K::tcDe2, 1, 15, 0, "",
               d(&TItemServicoCollectionItem::DescontoIncondicionado)),
  };
  const auto& itens = NFSe.Servico.ItemServico;
  for (std::size_t i = 0; i < itens.Count(); ++i) {
    // The rows dereference item_ without testing it, so it must point at the current item before
    // Escrever runs.
    item_ = &itens[i];
    XmlElement l = CriarElemento("lista");
    Escrever(l, linhas);
    const int st = item_->SituacaoTributaria;
    // Kept out of the table because its occurrence depends on the item, while a row takes it from
    // a constant or a writer field. The withheld ISS is mandatory for tax situations 3 and 4 and
    // optional for the others.
    campo(l, K::tcDe2, "#1", "valor_issrf", 1, 15, st == 3 || st == 4 ? 1 : 0, item_->ValorISSRetido,
          "Valor do Imposto sobre Serviço");
    campo(l, K::tcStr, "#1", "cno", 1, 15, 0, item_->CodCNO);
    e.append(l);
  }
  // Leaves no pointer into the note's item list once the walk is over, as that list may change
  // before the next call.
  item_ = nullptr;
  // The count is checked against 10 after the loop, which itself cuts nothing: an eleventh item is
  // already in the tree by then.
  limite("#1", "lista", "", itens.Count(), 10);
  return e;
}

// Writes one "linha" per free field. GerarXml calls it only when there is at least one, so an
// empty "genericos" is not produced.
ZERUdOveRuzize::XmlElement TNFSeW_IPM::GerarGenericos() {
  XmlElement e = CriarElemento("genericos");
  for (std::size_t i = 0; i < NFSe.Genericos.Count(); ++i) {
    const TGenericosCollectionItem& g = NFSe.Genericos[i];
    XmlElement l = CriarElemento("linha");
    campo(l, K::tcStr, "#1", "titulo", 1, 50, 0, g.Titulo, "Título do campo livre");
    campo(l, K::tcStr, "#1", "descricao", 1, 200, 0, g.Descricao, "Conteúdo do campo livre.");
    e.append(l);
  }
  limite("#1", "linha", "", NFSe.Genericos.Count(), 10);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_IPM::GerarFormaPagamento() {
  XmlElement e = CriarElemento("forma_pagamento");
  const TCondicaoPagamento& c = NFSe.CondicaoPagamento;
  campo(e, K::tcStr, "#1", "tipo_pagamento", 1, 1, 1, provider_.CondicaoPagToStr(c.Condicao));
  // QtdParcela only decides whether "parcelas" exists; its entries come from the Parcelas list,
  // whose own count drives the loop and the limit.
  if (c.QtdParcela >= 1) {
    XmlElement ps = CriarElemento("parcelas");
    for (std::size_t i = 0; i < c.Parcelas.Count(); ++i) {
      const TParcelasCollectionItem& p = c.Parcelas[i];
      XmlElement l = CriarElemento("parcela");
      campo(l, K::tcStr, "#1", "numero", 1, 2, 1, p.Parcela);
      campo(l, K::tcDe2, "#1", "valor", 1, 15, 1, p.Valor);
      // Minimum and maximum are both 10, the exact length of a DD/MM/YYYY date.
      campo(l, K::tcDatVcto, "#1", "data_vencimento", 10, 10, 1, p.DataVencimento);
      ps.append(l);
    }
    limite("#1", "parcela", "", c.Parcelas.Count(), 10);
    e.append(ps);
  }
  return e;
}

}  // namespace orvane::dfe::nfse
