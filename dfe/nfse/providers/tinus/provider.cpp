/*
 * Sends RPS in the ABRASF 2.03 layout and takes back NFS-e in the national one. The Prepar methods
 * check the notes before the base class builds a message, Chamar turns the operation into a SOAP
 * action, and the answer is cleaned by TratarXmlRetornado before it is interpreted. Emission and
 * the query by RPS both end in GuardarNacional, which finds or creates the note, stores the
 * document and adds a summary to the response. State is shared through the response object and the
 * component's list of notes. The writer and reader are separate classes because the two directions
 * use different layouts.
 */
#include "dfe/nfse/providers/tinus/provider.h"

#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/abrasf/writer_v2.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/resposta.h"
#include "dfe/nfse/providers/adpm/provider.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

namespace {

// Writes the RPS declaration with the service's own element list. Two IBS/CBS groups are involved:
// the one from NFSe.IBSCBS goes inside the declaration, and the one from NFSe.infNFSe.IBSCBS goes
// after it, at the root.
class TNFSeW_Tinus203 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_Tinus203"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    // The service description and the municipality code each have two possible positions, told
    // apart by the suffixes _1 and _2. The first is switched off with -1 and the second switched
    // on, so each is written once.
    NrOcorrDiscriminacao_1 = NrOcorrCodigoMunic_1 = -1;
    NrOcorrDiscriminacao_2 = NrOcorrCodigoMunic_2 = NrOcorrCodigoNBS = 1;
  }
  // The declaration, then the NFS-e's IBS/CBS group after it when the note names the
  // municipality where they fall due.
  bool GerarXml() override {
    // The base class must build the document first, since the extra group is appended to its root.
    // The value returned is the base class's result, whether or not the group is added.
    const bool r = TNFSeW_ABRASFv2::GerarXml();
    if (NFSe.infNFSe.IBSCBS.cLocalidadeIncid > 0)
      if (XmlElement raiz = Document().root()) Anexar(raiz, GerarIBSCBS(NFSe.infNFSe.IBSCBS));
    return r;
  }

 protected:
  // Exactly the service's declaration elements the service takes, with the simple
  // national regime of calculation and the national IBS/CBS group.
  XmlElement GerarInfDeclaracaoPrestacaoServico() override {
    // Runs before the attributes are set, because NFSe.InfID.ID is read for the identifier a few
    // lines below.
    GerarIdDeclaracao();
    XmlElement e = CriarElemento("InfDeclaracaoPrestacaoServico");
    const std::string ns = ObterNameSpaceDeclaracao();
    if (!ns.empty()) e.setAttribute("xmlns", ns);
    const std::string& id = provider_.ConfigGeral().Identificador;
    // The identifier attribute needs both a configured attribute name and GerarIDDeclaracao; if
    // either is missing the element goes without one.
    if (!id.empty() && GerarIDDeclaracao) e.setAttribute(id, NFSe.InfID.ID);
    // The Rps block depends on the RPS number: a note without one is declared without the block.
    if (!NFSe.IdentificacaoRps.Numero.empty() && GerarTagRps) Anexar(e, GerarRps());
    campo(e, FormatoCompetencia, "#4", "Competencia", 10, 10, 1, NFSe.Competencia);
    Anexar(e, GerarServico());
    Anexar(e, GerarPrestador());
    Anexar(e, GerarTomador());
    Anexar(e, GerarIntermediarioServico());
    Anexar(e, GerarConstrucaoCivil());
    campo(e, K::tcStr, "#6", "RegimeEspecialTributacao", 1, 2, 0,
          provider_.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao));
    campo(e, K::tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, provider_.SimNaoToStr(NFSe.OptanteSimplesNacional));
    campo(e, K::tcStr, "#8", "IncentivoFiscal", 1, 1, 1, provider_.SimNaoToStr(NFSe.IncentivadorCultural));
    campo(e, K::tcStr, "#8", "regApTribSN", 1, 1, 1, RegimeApuracaoSNToStr(NFSe.RegimeApuracaoSN));
    const TIBSCBSDPS& g = NFSe.IBSCBS;
    // One filled item is enough to write the group: the recipient's name, the property's CIB code,
    // its CEP, its foreign postal code or a CST. A note with only a CST set still gets it; a note
    // with none of the five does not.
    if (!g.dest.xNome.empty() || !g.imovel.cCIB.empty() || !g.imovel.ender.CEP.empty() ||
        !g.imovel.ender.endExt.cEndPost.empty() || g.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum)
      Anexar(e, GerarIBSCBSNacional(g));
    return e;
  }
  XmlElement GerarValores() override {
    XmlElement e = CriarElemento("Valores");
    const TValores& v = NFSe.Servico.Valores;
    // Pairs each tag with a pointer to its TValores member, so the loop below writes them in row
    // order. A new value belongs in the row that matches its place in the layout.
    static const std::pair<const char*, double TValores::*> kAntes[] = {
        {"ValorDeducoes", &TValores::ValorDeducoes}, {"ValorPis", &TValores::ValorPis},
        {"ValorCofins", &TValores::ValorCofins},     {"ValorInss", &TValores::ValorInss},
        {"ValorIr", &TValores::ValorIr},             {"ValorCsll", &TValores::ValorCsll},
        {"OutrasRetencoes", &TValores::OutrasRetencoes}, {"ValTotTributos", &TValores::ValorTotalTributos},
        {"ValorIss", &TValores::ValorIss}};
    campo(e, K::tcDe2, "#13", "ValorServicos", 1, 15, 1, v.ValorServicos);
    for (const auto& [tag, c] : kAntes) campo(e, K::tcDe2, "#14", tag, 1, 15, 0, v.*c);
    // Only the ISS rate passes through NormatizarAliquota with DivAliq100; the PIS and COFINS
    // rates further down are written from their fields directly.
    campo(e, FormatoAliq, "#25", "Aliquota", 1, 5, 0, NormatizarAliquota(v.Aliquota, DivAliq100));
    campo(e, K::tcDe2, "#27", "DescontoIncondicionado", 1, 15, 0, v.DescontoIncondicionado);
    campo(e, K::tcDe2, "#28", "DescontoCondicionado", 1, 15, 0, v.DescontoCondicionado);
    campo(e, FormatoAliq, "#15", "AliquotaPis", 1, 15, 0, v.tribFed.pAliqPis);
    campo(e, FormatoAliq, "#15", "AliquotaCofins", 1, 15, 0, v.tribFed.pAliqCofins);
    campo(e, K::tcDe2, "#15", "ValorBaseCalculoPisCofins", 1, 15, 0, v.tribFed.vBCPisCofins);
    campo(e, K::tcStr, "#15", "tpRetPisCofins", 1, 1, 0, tpRetPisCofinsToStr(v.tribFed.tpRetPisCofins));
    campo(e, K::tcStr, "#15", "CSTPisCofins", 2, 2, 0, CSTToStr(v.tribFed.CST));
    return e;
  }
};

// The national reader for the NFS-e documents, which this family's service issues in the
// national layout. The INI interchange is read in the form this family's writer writes it
// (the ABRASF 2.03 RPS, its service in the item sections, the NFS-e's IBS/CBS group):
// read as a national DPS or NFS-e it would come back without its number, service and
// values.
class TNFSeR_Tinus203 : public TNFSeR_PadraoNacional {
 public:
  using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeR_Tinus203"; }
  // The qualified call skips the INI reader of TNFSeR_PadraoNacional and runs the general one
  // directly. Removing this override would bring the national form back.
  bool LerIni() override { return TNFSeRClass::LerIni(); }
};

// A value the answer gives once (a number, a status, a date), refused when given twice.
std::string tinusTexto(pd::XmlElement e, std::string_view nome) { return comum::TextoUnico(e, nome); }

}  // namespace

// Maps the operation to the step name that ends the SOAP action. The second parameter is unnamed
// because this service receives no header text.
std::string TZAZiNFSeXWebserviceTinus203::Chamar(TOperacaoABRASFv2 op, const std::string&, const std::string& mensagem) {
  using O = TOperacaoABRASFv2;
  std::string passo;
  switch (op) {
    case O::Recepcionar: passo = "EnviarLoteRpsEnvio"; break;
    case O::RecepcionarSincrono: passo = "EnviarLoteRpsSincronoEnvio"; break;
    case O::GerarNFSe: passo = "GerarNfseEnvio"; break;
    case O::ConsultarLote: passo = "ConsultarLoteRpsEnvio"; break;
    case O::ConsultarNFSePorRps: passo = "ConsultarNfseRpsEnvio"; break;
    case O::Cancelar: passo = "CancelarNfseEnvio"; break;
    // Operations outside the six cases above have no step name here and are reported as not
    // implemented.
    default: NaoImplementado(NomeAcao(op));
  }
  // The asynchronous batch passes a single empty entry, while the other operations declare the
  // nfse prefix on the envelope.
  const std::vector<std::string> ns =
      op == O::Recepcionar ? std::vector<std::string>{""}
                           : std::vector<std::string>{std::string("xmlns:nfse=\"") + kNamespaceServicoABRASF + "\""};
  // For GerarNFSe the action is the ABRASF service namespace followed by
  // "/WSNFSE203.Service2.nfseSOAP.GerarNfseEnvio". The braces name the elements that lead to the
  // result inside the answer.
  return Executar(std::string(kNamespaceServicoABRASF) + "/WSNFSE203.Service2.nfseSOAP." + passo, mensagem,
                  {"outputXML", ElementoResposta(op)}, ns);
}

std::string TZAZiNFSeXWebserviceTinus203::TratarXmlRetornado(const std::string& resposta) {
  return TratarRetornoABRASFv2(ExtrairCorpoSoap(resposta), true);
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderTinus203(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderTinus203>(c);
}

void TZAZiNFSeProviderTinus203::Configuracao() {
  TZAZiNFSeProviderABRASFv2::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.ServicosDisponibilizados.ConsultarFaixaNfse = g.ServicosDisponibilizados.ConsultarServicoPrestado =
      g.ServicosDisponibilizados.ConsultarServicoTomado = g.ServicosDisponibilizados.SubstituirNfse = false;
  // The doubled backslashes make this the four characters \s\n as literal text, not a line feed.
  g.QuebradeLinha = "\\s\\n";
  TConfigWebServices& w = ConfigWebServices();
  // Data version and version attribute are set together, so both name the layout that the writer
  // produces.
  w.VersaoDados = w.VersaoAtrib = "2.03";
  TConfigAssinar& a = ConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderTinus203::CriarGeradorXml(TNFSe& nfse) {
  return TNFSeWClass::Criar<TNFSeW_Tinus203>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderTinus203::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_Tinus203>(*this, nfse);
  // The reader takes the component's clock, so it works with the same time source as the rest of
  // the component.
  r->Relogio = owner_.Relogio;
  return r;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderTinus203::CriarServiceClient(TMetodo metodo) {
  return std::make_unique<TZAZiNFSeXWebserviceTinus203>(owner_, metodo, EnderecoDoServico(metodo), "POST", "text/xml");
}

// Takes one CompNfse into the component. With consulta true the note is sought first by NFS-e
// number and ABRASF names are accepted for the declaration; with false the RPS number comes first
// and only a DPS is read. A false return comes before any note is touched.
bool TZAZiNFSeProviderTinus203::GuardarNacional(pd::XmlElement comp, TNFSeWebserviceResponse& r, bool consulta) {
  pd::XmlElement nfse = comum::FilhoUnico(comp, "Nfse");
  if (!nfse) nfse = comum::FilhoUnico(comp, "NFSe");
  pd::XmlElement inf = nfse ? comum::FilhoUnico(nfse, "infNFSe") : pd::XmlElement();
  if (!inf) return false;
  // The digits of the Id attribute form the access key, which serves three purposes: the
  // verification code of the response, that of the summary, and ChaveDFe.
  const std::string chave = Digitos(inf.attribute("Id"));
  r.NumeroNota = tinusTexto(inf, "nNFSe");
  r.CodigoVerificacao = chave;
  r.Data = comum::DataHoraResposta(tinusTexto(inf, "dhProc"), "dhProc");
  // A status that is no number refuses the answer (the guard reports it), never skipped.
  const std::string status = tinusTexto(inf, "cStat");
  if (!status.empty()) r.Status = leitura::Inteiro(status, "infNFSe/cStat");
  std::string nDPS, serie;
  TNotasFiscais& notas = owner_.NotasFiscais;
  TNotaFiscal* n = consulta ? notas.FindByNFSe(r.NumeroNota) : nullptr;
  // The query by RPS also takes the declaration in the layout's names (a DPS, else a
  // DeclaracaoPrestacaoServico, else an Rps) when the NFS-e number names no note.
  pd::XmlElement dps = comum::FilhoUnico(inf, "DPS");
  if (!dps && consulta && !n) dps = comum::FilhoUnico(inf, "DeclaracaoPrestacaoServico");
  if (!dps && consulta && !n) dps = comum::FilhoUnico(inf, "Rps");
  if (dps) {
    pd::XmlElement infDps = comum::FilhoUnico(dps, "infDPS");
    if (!infDps && consulta) infDps = comum::FilhoUnico(dps, "InfDeclaracaoPrestacaoServico");
    // A DPS block without its declaration names no RPS: not taken in.
    if (!infDps) return false;
    nDPS = tinusTexto(infDps, "nDPS");
    serie = tinusTexto(infDps, "serie");
    // Without an nDPS the query looks for the ABRASF Rps inside the declaration. Its Status then
    // replaces the one read from cStat, and its IdentificacaoRps supplies number and series.
    if (nDPS.empty() && consulta) {
      if (pd::XmlElement rps = comum::FilhoUnico(infDps, "Rps")) {
        const std::string situacao = tinusTexto(rps, "Status");
        if (!situacao.empty()) r.Status = leitura::Inteiro(situacao, "Rps/Status");
        pd::XmlElement id = comum::FilhoUnico(rps, "IdentificacaoRps");
        nDPS = id ? tinusTexto(id, "Numero") : std::string();
        if (id) serie = tinusTexto(id, "Serie");
      }
    }
  }
  // In an emission with nDPS "15" the note of RPS 15 is tried first, then the note with the NFS-e
  // number, and last a new one is created. In a query the NFS-e number was already tried above, so
  // only the RPS search is left.
  if (!n && !nDPS.empty()) n = notas.FindByRps(nDPS);
  if (!n && !consulta) n = notas.FindByNFSe(r.NumeroNota);
  if (!n) n = &notas.New();
  // The national document is kept as it came, and read by the national reader.
  n->SetXmlNfse(nfse.standaloneXml());
  n->SituacaoDesconhecida = false;
  // Saving follows SetXmlNfse because it works on the note's stored document; the summary copies
  // NomeArq only after it.
  SalvarXmlNfse(*n);
  TNFSeResumoCollectionItem& item = r.Resumos.New();
  item.NumeroNota = r.NumeroNota;
  item.CodigoVerificacao = chave;
  item.NumeroRps = nDPS;
  item.SerieRps = serie;
  item.ChaveDFe = chave;
  item.NomeArq = n->NomeArq;
  return true;
}

// Reads the answer in two passes: the first only checks each NFS-e, the second stores them.
// Messages from the service are collected before the list is looked at, so they reach the caller
// even when no list came.
void TZAZiNFSeProviderTinus203::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  try {
    pd::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    r.Data = comum::DataHoraResposta(tinusTexto(raiz, "DataRecebimento"), "DataRecebimento");
    r.Protocolo = tinusTexto(raiz, "Protocolo");
    // The asynchronous batch ends here: its answer brings a receipt date and a protocol, and the
    // NFS-e are fetched by a later query.
    if (r.ModoEnvio != TmodoEnvio::meLoteSincrono && r.ModoEnvio != TmodoEnvio::meUnitario) return;
    pd::XmlElement lista = comum::FilhoUnico(raiz, "ListaNfse");
    if (!lista) {
      // X202 is added only when the service gave no error of its own, so its explanation is not
      // buried under a generic one.
      if (r.Erros.Count() == 0) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
      return;
    }
    ProcessarMensagemErros(lista, r);
    std::vector<pd::XmlElement> comps = lista.children("CompNfse");
    if (comps.empty()) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // Every NFS-e is read before any goes into a note: a list with one missing or
    // unreadable is refused whole, and no note or file changes.
    for (pd::XmlElement comp : comps) {
      pd::XmlElement nfse = comum::FilhoUnico(comp, "Nfse") ? comum::FilhoUnico(comp, "Nfse") : comum::FilhoUnico(comp, "NFSe");
      pd::XmlElement inf = nfse ? comum::FilhoUnico(nfse, "infNFSe") : pd::XmlElement();
      // The same shape test that makes GuardarNacional return false in an emission: no infNFSe, or
      // a DPS without infDPS.
      if (!inf || (comum::FilhoUnico(inf, "DPS") && !comum::FilhoUnico(comum::FilhoUnico(inf, "DPS"), "infDPS")))
        return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      // A throwaway note receives the trial reading, so the component's own notes are not involved
      // in it.
      TNFSe prova;
      TtpXML tipo = TtpXML::txmlNFSe;
      std::string tratado;
      LerXML(nfse.standaloneXml(), prova, tipo, tratado);
    }
    // Each pass overwrites the number, key and date in r, so with two NFS-e r ends with the second
    // one's values, while r.Resumos holds both.
    for (pd::XmlElement comp : comps)
      if (!GuardarNacional(comp, r, false)) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // The emission's own field, which the caller reads.
    r.CodigoVerificacao = static_cast<TNFSeWebserviceResponse&>(r).CodigoVerificacao;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

void TZAZiNFSeProviderTinus203::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  pd::XmlDocument d;
  if (!AbrirResposta(r, d)) return;
  try {
    pd::XmlElement raiz = d.root();
    ProcessarMensagemErros(raiz, r);
    pd::XmlElement lista = comum::FilhoUnico(raiz, "ListaNfse");
    // CompNfse is looked for in ListaNfse when the answer has one, otherwise directly under the
    // root.
    pd::XmlElement no = comum::FilhoUnico(lista ? lista : raiz, "CompNfse");
    if (!no) {
      if (r.Erros.Count() == 0) AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      return;
    }
    // Cancellation and substitution sit in CompNfse beside the NFS-e, so they are read from that
    // node and not from the document GuardarNacional stores.
    LerNfseCancelamento(no, r);
    LerNfseSubstituidora(no, r);
    if (!GuardarNacional(no, r, true)) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
    // This response type has a CodigoVerificacao of its own that hides the base one.
    // GuardarNacional works on the base reference, so without this copy the caller would not see
    // the code.
    r.CodigoVerificacao = static_cast<TNFSeWebserviceResponse&>(r).CodigoVerificacao;
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
}

// The predicate answers true for a note whose NBS code is missing; a code made only of blanks is
// trimmed to nothing and counts as missing too.
bool TZAZiNFSeProviderTinus203::ConferirNBS(TNFSeWebserviceResponse& r) {
  return ConferirCampoRps(r, "o código NBS do serviço",
                          [](const TNFSe& n) { return core::trimControl(n.Servico.CodigoNBS).empty(); });
}

void TZAZiNFSeProviderTinus203::PrepararEmitir(TNFSeEmiteResponse& r) {
  // The base class builds the message only when the check passes; otherwise preparation stops
  // here.
  if (ConferirNBS(r)) TZAZiNFSeProviderABRASFv2::PrepararEmitir(r);
}

void TZAZiNFSeProviderTinus203::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  if (ConferirNBS(r)) TZAZiNFSeProviderABRASFv2::PrepararSubstituiNFSe(r);
}

// Lets the base class write the ABRASF cancellation and then inserts the national fields into the
// finished text.
void TZAZiNFSeProviderTinus203::GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& r, TNFSeParamsResponse& p) {
  const TInfCancelamento& i = r.InfCancelamento;
  // The national system cancels by the access key: without it the request names no
  // NFS-e there (an empty ADNChave the layout refuses), and nothing is sent.
  if (core::trimControl(i.ChaveNFSe).empty()) {
    // Clearing ArquivoEnvio makes sure that no earlier message remains there to be sent after the
    // refusal.
    r.ArquivoEnvio.clear();
    return AdicionarErro(r, "X118", "Chave da NFSe não informada.",
                         "Informe a chave de acesso da NFS-e (50 dígitos) para cancelar ou substituir.");
  }
  TZAZiNFSeProviderABRASFv2::GerarMsgDadosCancelaNFSe(r, p);
  const std::string& m = p.Prefixo2;
  // The closing tag is searched with the same prefix the base class used, taken from p; a
  // different prefix would not be found and the message would stay as the base class wrote it.
  const std::string fim = "</" + m + "CodigoCancelamento>";
  const std::size_t pos = r.ArquivoEnvio.find(fim);
  if (pos == std::string::npos) return;
  // Adding the tag's length to pos places the new fields right after CodigoCancelamento, in the
  // order ADNChave, ADNCodMotivo, ADNMotivo. ADNCodMotivo repeats the cancellation code. The
  // values are escaped because they are joined as plain text, and a reason containing "&" would
  // otherwise break the XML.
  r.ArquivoEnvio.insert(pos + fim.size(), "<" + m + "ADNChave>" + Escapar(i.ChaveNFSe) + "</" + m + "ADNChave><" + m +
                                              "ADNCodMotivo>" + Escapar(i.CodCancelamento) + "</" + m +
                                              "ADNCodMotivo><" + m + "ADNMotivo>" + Escapar(i.MotCancelamento) +
                                              "</" + m + "ADNMotivo>");
}

}  // namespace orvane::dfe::nfse
