/*
 * Writes a service declaration (DPS) and the note (NFS-e) that wraps it as XML, from the data in
 * NFSe. GerarXml, GerarXmlRaizNfse and XmlNfse each reset the alerts, refusals and document,
 * create the root and then have the groups built. Each group has its own method, which returns a
 * null element when its data is absent, and the order of the calls is the order of the elements.
 * Fields go through Campo, which turns an oversized value into an entry in Recusas while writing
 * goes on. The identifier is worked out before infDPS is built, since that group carries it as an
 * attribute.
 */
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"

#include <cstdio>
#include <functional>

#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/provider/provider.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfse {

namespace {

using W = TNFSeW_PadraoNacional;
using K = TZAZiTipoCampo;
using L = W::Linha;
using Valor = L::Valor;

L pnLinha(const char* tag, K tipo, int min, int max, int occ, const char* desc, std::function<Valor(W&)> valor,
          std::function<bool(W&)> quando = {}) {
  // The braces fill L by position, so this order must follow the struct's. The occurrence lands in
  // `fixo`, which EscreverLinhas hands on to Campo; with no `quando`, the row is written
  // unconditionally.
  return L{tag, tipo, nullptr, min, max, nullptr, occ, "#1", desc, std::move(valor), std::move(quando)};
}

std::string pnDigitos(const std::string& s) { return digitsOf(s); }

// A text the interface shows on several lines: the person's marker and every real line
// break go out as the interface's own break, which its reader turns back into CR LF.
// Left to the text filtering, a real break would reach the interface as the marker,
// shown as written, and the note read back would hold the marker in its place.
std::string pnQuebras(const std::string& texto, const std::string& quebra) {
  // With no marker, or with one that is itself a line break, the text is left as it is: there is
  // nothing to convert to.
  if (quebra.empty() || quebra.find_first_of("\r\n") != std::string::npos) return texto;
  // The pair is reduced before the single CR, so "a\r\nb" gives one break and not two. With the
  // marker "|" it ends as "a|b".
  std::string t = core::replaceAll(texto, "\r\n", "\n");
  t = core::replaceAll(t, "\r", "\n");
  return core::replaceAll(t, "\n", quebra);
}

std::string pnEsquerda(const std::string& s, std::size_t n) {
  const std::string t = core::trimControl(s);
  // Pads but never cuts: "123" to 5 gives "00123", while "1234567" to 5 stays whole. Callers that
  // need an exact width cut the result themselves.
  return t.size() >= n ? t : std::string(n - t.size(), '0') + t;
}

bool pnSoDigitos(const std::string& s) {
  // An empty text does not count as digits, so callers need no separate test before converting.
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// A number the layout carries in a fixed count of digits (a municipal NFS-e's number, a
// service invoice's number and model): zeros in front of one typed shorter. Anything but
// digits goes as typed, for its alert.
std::string pnDigitosFixos(const std::string& s, std::size_t n) {
  const std::string t = core::trimControl(s);
  // For example, "55" with a width of 7 becomes "0000055", while "55A" stays "55A".
  return pnSoDigitos(t) && t.size() < n ? pnEsquerda(t, n) : t;
}

// A CPF has up to 11 digits; a CNPJ more, or letters.
bool pnCpf(const std::string& inscricao) { return pnSoDigitos(inscricao) && inscricao.size() <= 11; }

// The inscription as it is written: its letters and digits; a number kept without its
// leading zeros (a spreadsheet's CPF) is written whole. Letters are never dropped: the
// rest would name another person.
std::string pnInscricao(const std::string& cpfCnpj) {
  const std::string d = platform::dfe::lettersAndDigits(cpfCnpj);
  if (!pnSoDigitos(d)) return d;
  // The length decides the kind: nine digits are filled to an 11-digit CPF, twelve to a 14-digit
  // CNPJ. More than 14 come back uncut, and the callers that write a declaration refuse them.
  return pnEsquerda(d, pnCpf(d) ? 11 : 14);
}

// Gives the address of whoever issues the declaration, as a reference into the note itself, so it
// must not be kept longer than the note.
const TEndereco& pnEnderecoEmitente(const TNFSe& n) {
  switch (n.tpEmit) {
    case TtpEmit::teTomador: return n.Tomador.Endereco;
    case TtpEmit::teIntermediario: return n.Intermediario.Endereco;
    default: return n.Prestador.Endereco;
  }
}

}  // namespace

// ---------------- identifiers ----------------

std::string TNFSeW_PadraoNacional::GerarIdDPS(const std::string& codMun, const std::string& inscricao,
                                              const std::string& numero, const std::string& serie) {
  const std::string d = pnInscricao(inscricao);
  // Adds up to 42 characters: municipality 7, kind of inscription 1 ("1" for a CPF, "2"
  // otherwise), inscription 14, series 5, number 15. A CPF is padded to 14 as well, so the later
  // parts keep their positions. Each substr keeps the leading characters of a part that is too
  // long; DefinirIdDPS records a refusal for such a series, number or inscription.
  return pnEsquerda(codMun, 7).substr(0, 7) + (pnCpf(d) ? "1" : "2") + pnEsquerda(d, 14).substr(0, 14) +
         pnEsquerda(serie, 5).substr(0, 5) + pnEsquerda(numero, 15).substr(0, 15);
}

std::string TNFSeW_PadraoNacional::GerarIdNFSe(const std::string& codMun, const std::string& ambGer,
                                               const std::string& numero, const std::string& anoMes,
                                               const std::string& inscricao, const std::string& nDFSe) {
  const std::string d = pnInscricao(inscricao);
  // The parts take 7, 1, 1, 14, 13, 4 and 9 characters, 49 in all, and the check digit makes 50.
  // The number fills offsets 23 to 35, which GerarEventoCompleto relies on when it reads nine
  // digits from offset 27. An empty ambGer would shift all that follows, since it is the one part
  // that is not padded.
  std::string chave = pnEsquerda(codMun, 7).substr(0, 7) + ambGer.substr(0, 1) + (pnCpf(d) ? "1" : "2") +
                      pnEsquerda(d, 14).substr(0, 14) + pnEsquerda(numero, 13).substr(0, 13) +
                      pnEsquerda(anoMes, 4).substr(0, 4) + pnEsquerda(nDFSe, 9).substr(0, 9);
  return chave + std::to_string(platform::dfe::modulo11(chave));
}

void TNFSeW_PadraoNacional::EscreverLinhas(XmlElement pai, const std::vector<Linha>& linhas) {
  for (const Linha& l : linhas) {
    // The condition is tested before the value is computed, so a row's value function may count on
    // its condition being true.
    if (l.quando && !l.quando(*this)) continue;
    const Linha::Valor v = l.valor(*this);
    // The row's value is a variant; the generic lambda wraps whichever type it holds in Val, so
    // one call to Campo serves all the types.
    std::visit([&](const auto& x) { Campo(pai, l.tipo, l.tag, l.min, l.max, l.fixo, Val(x), l.descricao); }, v);
  }
}

void TNFSeW_PadraoNacional::Recusar(const std::string& tag, const std::string& motivo) {
  // Nothing is thrown: refusals pile up and the XML is still built to its end, so one run gathers
  // them all. Whoever starts a generation must look at Recusas before using the result.
  Recusas.push_back(tag + ": " + motivo);
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::Campo(XmlElement pai, K tipo, const char* tag, int min, int max,
                                                        int occ, const Val& v, const char* desc) {
  // Alerts from earlier fields are already in the list; remembering its size limits the search
  // below to those this call adds.
  const std::size_t antes = alerts_.size();
  XmlElement e = campo(pai, tipo, "#1", tag, min, max, occ, v, desc);
  // The length alert is recognised by its wording, accent included, so a change to that message
  // must be made here as well. Alerts with other wording stay alerts and refuse nothing.
  for (std::size_t i = antes; i < alerts_.size(); ++i)
    if (alerts_[i].find("Tamanho maior que o máximo permitido") != std::string::npos) Recusar(tag, alerts_[i]);
  return e;
}

std::string TNFSeW_PadraoNacional::DataHoraComFuso(core::DateTime d) const {
  // The zone follows the provider's state, also when the taker or the intermediary issues the
  // declaration.
  return platform::dfe::formatDateTimeWithZone(d, NFSe.Prestador.Endereco.UF, FusoHorario);
}

void TNFSeW_PadraoNacional::DefinirIdDPS() {
  // A CNPJ set for the issuer wins over the provider's inscription; PreencherNfse makes the same
  // choice for the note's key.
  const std::string insc = CNPJEmitente.empty() ? NFSe.Prestador.IdentificacaoPrestador.CpfCnpj : CNPJEmitente;
  const std::string serie = core::trimControl(NFSe.IdentificacaoRps.Serie);
  const std::string numero = core::trimControl(NFSe.IdentificacaoRps.Numero);
  // What the identifier cannot hold whole is refused, never cut: a cut number names
  // another declaration.
  if (!pnSoDigitos(serie) || serie.size() > 5) Recusar("serie", "Série da DPS deve ter de 1 a 5 dígitos [" + serie + "]");
  // An empty number fails here too, since pnSoDigitos is false for an empty text.
  if (!pnSoDigitos(numero) || numero.size() > 15)
    Recusar("nDPS", "Número da DPS deve ter de 1 a 15 dígitos [" + numero + "]");
  // Measured after normalising, so the punctuation of a formatted CNPJ does not count towards the
  // 14.
  if (pnInscricao(insc).size() > 14) Recusar("CNPJ", "Inscrição com mais de 14 dígitos [" + insc + "]");
  // The identifier is set even after a refusal, with the parts cut or padded to their widths; the
  // refusals above are what mark it as unusable.
  NFSe.InfID.ID = "DPS" + GerarIdDPS(MunicipioEmissor(), insc, numero, serie);
}

std::string TNFSeW_PadraoNacional::MunicipioEmissor() const {
  // The note's own municipality comes first, then that of the issuer's address, then the
  // configured CodMunEmit. The identifier and the cLocEmi field both come through here, so the two
  // cannot disagree.
  if (!NFSe.cLocEmi.empty()) return NFSe.cLocEmi;
  const std::string& doEmitente = pnEnderecoEmitente(NFSe).CodigoMunicipio;
  return doEmitente.empty() ? std::to_string(CodMunEmit) : doEmitente;
}

// ---------------- DPS ----------------

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::raizDPS() {
  const std::string ns = provider_.ConfigMsgDados().LoteRps.xmlns;
  // A default prefix names the root and, through its namespace, every element.
  return document_.createRoot("DPS", ns, PrefixoPadrao);
}

bool TNFSeW_PadraoNacional::GerarXml() {
  CarregarIniParamsTab();
  clearAlerts();
  // The refusals must be cleared before DefinirIdDPS, which may add some; cleared later, a bad
  // series or number would pass unnoticed.
  Recusas.clear();
  document_.clear();
  FpVersao = VersaoNFSeToStr(VersaoNFSe);
  DefinirIdDPS();
  XmlElement raiz = raizDPS();
  raiz.setAttribute("versao", FpVersao);
  // Done before GerarInfDPS, which reads the services while building its groups.
  if (FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum) ConsolidarServicos();
  Anexar(raiz, GerarInfDPS());
  return true;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarDPS() {
  // Used for the declaration inside a note. Nothing is cleared here, so the refusals gathered for
  // the note stay and those of the declaration join them.
  DefinirIdDPS();
  // The identifier is emptied after it has been worked out, so the checks on series, number and
  // inscription still run.
  if (IDDPSVazio) NFSe.InfID.ID.clear();
  XmlElement e = CriarElemento("DPS");
  e.setAttribute("versao", FpVersao);
  Anexar(e, GerarInfDPS());
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarInfDPS() {
  XmlElement e = CriarElemento("infDPS");
  const std::string& id = provider_.ConfigGeral().Identificador;
  // The attribute's name comes from the provider's configuration; when it is empty, infDPS goes
  // without an identifier.
  if (!id.empty()) e.setAttribute(id, NFSe.InfID.ID);
  // Built once and shared by all writers: the rows capture nothing and receive the writer as an
  // argument, so no data of one note can stay in the table.
  static const std::vector<L> cabecalho = {
      pnLinha("tpAmb", K::tcStr, 1, 1, 1, "Identificação do Ambiente",
              [](W& w) -> Valor { return std::string(w.Ambiente == TZAZiTipoAmbiente::taProducao ? "1" : "2"); }),
      pnLinha("dhEmi", K::tcStr, 25, 25, 1, "Data de emissão",
              [](W& w) -> Valor {
                // A day number of zero means that no date was given; the note's own issue date
                // then takes the place of the missing RPS date.
                core::DateTime d = w.NFSe.DataEmissaoRps.dayNumber() == 0 ? w.NFSe.DataEmissao : w.NFSe.DataEmissaoRps;
                return w.DataHoraComFuso(d);
              }),
      pnLinha("verAplic", K::tcStr, 1, 20, 1, "Versão do Aplicativo", [](W& w) -> Valor { return w.NFSe.verAplic; }),
  };
  EscreverLinhas(e, cabecalho);
  // A service that takes the DPS without the environment asks it left out.
  if (NrOcorrtpAmb == -1)
    if (XmlElement t = e.child("tpAmb")) t.remove();
  const std::string serie = core::trimControl(NFSe.IdentificacaoRps.Serie);
  // Nine digits at most keep the conversion within range. "00012" becomes 12; a series with
  // letters becomes 0, which DefinirIdDPS has already refused. One of six to nine digits keeps its
  // value, so its excess length is not hidden.
  std::int64_t nSerie = pnSoDigitos(serie) && serie.size() <= 9 ? std::stoll(serie) : 0;
  Campo(e, K::tcInt, "serie", TamMinimo, 5, 1, nSerie, "Série da DPS");
  static const std::vector<L> resto = {
      pnLinha("nDPS", K::tcStr, 1, 15, 1, "Número da DPS", [](W& w) -> Valor { return w.NFSe.IdentificacaoRps.Numero; }),
      pnLinha("dCompet", K::tcDat, 10, 10, 1, "Competência", [](W& w) -> Valor { return w.NFSe.Competencia; }),
      pnLinha("tpEmit", K::tcStr, 1, 1, 1, "Emitente da DPS", [](W& w) -> Valor { return tpEmitToStr(w.NFSe.tpEmit); }),
      pnLinha("cMotivoEmisTI", K::tcStr, 1, 1, 0, "Motivo da emissão pelo tomador ou intermediário",
              [](W& w) -> Valor { return cMotivoEmisTIToStr(w.NFSe.cMotivoEmisTI); }),
      pnLinha("cLocEmi", K::tcStr, 7, 7, 1, "Município emissor",
              [](W& w) -> Valor { return w.MunicipioEmissor(); }),
  };
  EscreverLinhas(e, resto);
  // From here on the order of the calls fixes the order of the groups. Those without data come
  // back as null elements, and so they are attached through Anexar.
  Anexar(e, GerarSubstituicao());
  Anexar(e, GerarPrestador());
  Anexar(e, GerarTomador());
  Anexar(e, GerarIntermediario());
  Anexar(e, GerarServico());
  Anexar(e, GerarValores());
  const TIBSCBSDPS& i = NFSe.IBSCBS;
  // Any one of the five is enough to open the group: a recipient's name, a property code, a CEP, a
  // foreign postal code or a tax situation. PreencherNfse repeats this test for the note's own
  // group, and the two must change together.
  if (!i.dest.xNome.empty() || !i.imovel.cCIB.empty() || !i.imovel.ender.CEP.empty() ||
      !i.imovel.ender.endExt.cEndPost.empty() || i.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum) {
    // The group once written needs its taxation: an empty situation or classification
    // would go out as an empty element, which the national system refuses.
    const TgIBSCBS& g = i.valores.trib.gIBSCBS;
    if (g.CST == TCSTIBSCBS::cstNenhum)
      Recusar(TagCST, "Situação tributária do IBS/CBS não informada");
    if (core::trimControl(g.cClassTrib).empty())
      Recusar("cClassTrib", "Classificação tributária do IBS/CBS não informada");
    Anexar(e, GerarIBSCBSNacional(i));
  }
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarSubstituicao() {
  // The key of the replaced note is what opens the group; a reason given without it is not
  // written.
  if (NFSe.subst.chSubstda.empty()) return {};
  XmlElement e = CriarElemento("subst");
  Campo(e, K::tcStr, "chSubstda", 1, 50, 1, NFSe.subst.chSubstda, "Chave da NFS-e substituída");
  Campo(e, K::tcStr, "cMotivo", 2, 2, 1, cMotivoToStr(NFSe.subst.cMotivo), "Motivo da substituição");
  Campo(e, K::tcStr, "xMotivo", 15, 255, 0, NFSe.subst.xMotivo, "Descrição do motivo");
  return e;
}

void TNFSeW_PadraoNacional::GerarIdentificacao(XmlElement pai, const TIdentificacao& id) {
  // One of four tags identifies the person: CPF or CNPJ when there is an inscription, else NIF,
  // else the reason for having none. A NIF given next to an inscription is therefore not written.
  if (!id.CpfCnpj.empty()) {
    const std::string d = pnInscricao(id.CpfCnpj);
    if (d.size() > 14) Recusar("CNPJ", "Inscrição com mais de 14 dígitos [" + id.CpfCnpj + "]");
    if (pnCpf(d)) Campo(pai, K::tcStr, "CPF", 11, 11, 1, d, "CPF");
    else Campo(pai, K::tcStr, "CNPJ", 14, 14, 1, d, "CNPJ");
    // Check digits are tested on the normalised value, so a CPF that lost its leading zeros is
    // judged whole. A failure is an alert and not a refusal.
    if (d.size() == 14 && !platform::dfe::validarCNPJ(d)) alerta("#1", "CNPJ", "CNPJ", "Conteúdo inválido");
    if (d.size() == 11 && !platform::dfe::validarCPF(d)) alerta("#1", "CPF", "CPF", "Conteúdo inválido");
  } else if (!id.Nif.empty()) {
    Campo(pai, K::tcStr, "NIF", 1, 40, 1, id.Nif, "NIF");
  } else {
    Campo(pai, K::tcStr, "cNaoNIF", 1, 1, 1, NaoNIFToStr(id.cNaoNIF), "Motivo da não informação do NIF");
  }
  // Written after whichever identification was chosen, as they do not depend on it.
  Campo(pai, K::tcStr, "CAEPF", 1, 14, 0, id.CAEPF, "CAEPF");
  Campo(pai, K::tcStr, "IM", 1, 15, 0, id.InscricaoMunicipal, "Inscrição Municipal");
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarEnderecoParte(const TEndereco& d, bool prestador) {
  // The provider's address is optional, but an address goes whole: one with a
  // municipality and no CEP has no place group of its own and is left out, never sent
  // without the group that says where it is.
  if (prestador && !d.CodigoMunicipio.empty() && d.CEP.empty()) return {};
  XmlElement e = CriarElemento("end");
  // The municipality code alone decides between home and abroad; the country is not consulted, so
  // a foreign address must come with that code empty.
  if (!d.CodigoMunicipio.empty()) {
    XmlElement n = CriarElemento("endNac");
    Campo(n, K::tcStr, "cMun", 7, 7, 1, d.CodigoMunicipio, "Código do município");
    Campo(n, K::tcStr, "CEP", 8, 8, 1, pnDigitos(d.CEP), "CEP");
    e.append(n);
  } else {
    XmlElement x = CriarElemento("endExt");
    Campo(x, K::tcStr, "cPais", 2, 2, 1, CodPaisToSiglaISO2(d.CodigoPais), "Código do país");
    // The same field serves as the foreign postal code and is written as typed, because such codes
    // may hold letters; the CEP above is reduced to its digits.
    Campo(x, K::tcStr, "cEndPost", 1, 11, 1, d.CEP, "Código postal");
    Campo(x, K::tcStr, "xCidade", 1, 60, 1, d.xMunicipio, "Cidade");
    Campo(x, K::tcStr, "xEstProvReg", 1, 60, 1, d.UF, "Estado, província ou região");
    e.append(x);
  }
  Campo(e, K::tcStr, "xLgr", 1, 255, 1, d.Endereco, "Logradouro");
  Campo(e, K::tcStr, "nro", 1, 60, 1, d.Numero, "Número");
  Campo(e, K::tcStr, "xCpl", 1, 156, 0, d.Complemento, "Complemento");
  Campo(e, K::tcStr, "xBairro", 1, 60, 1, d.Bairro, "Bairro");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarPrestador() {
  const TDadosPrestador& p = NFSe.Prestador;
  XmlElement e = CriarElemento("prest");
  GerarIdentificacao(e, p.IdentificacaoPrestador);
  // When the provider is the issuer, its name and address are left out of the group; contact and
  // tax regime are written in both cases.
  if (NFSe.tpEmit != TtpEmit::tePrestador) {
    Campo(e, K::tcStr, "xNome", 1, 300, 0, p.RazaoSocial, "Razão Social");
    // The street decides whether there is an address to write, and even then GerarEnderecoParte
    // may return none.
    if (!p.Endereco.Endereco.empty()) Anexar(e, GerarEnderecoParte(p.Endereco, true));
  }
  Campo(e, K::tcStr, "fone", 6, 20, 0, pnDigitos(p.Contato.Telefone), "Telefone");
  Campo(e, K::tcStr, "email", 1, 80, 0, p.Contato.Email, "E-mail");
  e.append(GerarRegimeTributario());
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarRegimeTributario() {
  XmlElement r = CriarElemento("regTrib");
  Campo(r, K::tcStr, "opSimpNac", 1, 1, 1, OptanteSNToStr(NFSe.OptanteSN), "Indicador do Optante pelo Simples Nacional");
  // The way of assessment is written just for osnOptanteMEEPP; with any other option the tag is
  // absent.
  if (NFSe.OptanteSN == TOptanteSN::osnOptanteMEEPP)
    Campo(r, K::tcStr, "regApTribSN", 1, 1, 1, RegimeApuracaoSNToStr(NFSe.RegimeApuracaoSN),
          "Regime de Apuração Tributária pelo Simples Nacional");
  Campo(r, K::tcStr, "regEspTrib", 1, 1, 1, provider_.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao),
        "Regime Especial de Tributação do ISSQN");
  return r;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarTomador() {
  const TDadosTomador& t = NFSe.Tomador;
  // The name decides for the whole group: a taker known by inscription alone is left out.
  if (t.RazaoSocial.empty()) return {};
  XmlElement e = CriarElemento("toma");
  GerarIdentificacao(e, t.IdentificacaoTomador);
  Campo(e, K::tcStr, "xNome", 1, 300, 1, t.RazaoSocial, "Razão Social");
  // Without this test, an address with neither municipality nor country would go out as a foreign
  // one with nothing in it.
  if (!t.Endereco.CodigoMunicipio.empty() || t.Endereco.CodigoPais != 0) Anexar(e, GerarEnderecoParte(t.Endereco, false));
  Campo(e, K::tcStr, "fone", 6, 20, 0, pnDigitos(t.Contato.Telefone), "Telefone");
  Campo(e, K::tcStr, "email", 1, 80, 0, t.Contato.Email, "E-mail");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarIntermediario() {
  const TDadosIntermediario& t = NFSe.Intermediario;
  // Follows the taker's rules: no name, no group, and an address only when a municipality or a
  // country says where it is.
  if (t.RazaoSocial.empty()) return {};
  XmlElement e = CriarElemento("interm");
  GerarIdentificacao(e, t.Identificacao);
  Campo(e, K::tcStr, "xNome", 1, 300, 1, t.RazaoSocial, "Razão Social");
  if (!t.Endereco.CodigoMunicipio.empty() || t.Endereco.CodigoPais != 0) Anexar(e, GerarEnderecoParte(t.Endereco, false));
  Campo(e, K::tcStr, "fone", 6, 20, 0, pnDigitos(t.Contato.Telefone), "Telefone");
  Campo(e, K::tcStr, "email", 1, 80, 0, t.Contato.Email, "E-mail");
  return e;
}

// ---------------- service ----------------

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarServico() {
  const TDadosServico& s = NFSe.Servico;
  XmlElement e = CriarElemento("serv");
  XmlElement l = CriarElemento("locPrest");
  // One of the two is written: the municipality when there is one, otherwise the country. For a
  // service rendered abroad the municipality must therefore be empty.
  if (!s.CodigoMunicipio.empty()) Campo(l, K::tcStr, "cLocPrestacao", 7, 7, 1, s.CodigoMunicipio, "Local da prestação");
  else Campo(l, K::tcStr, "cPaisPrestacao", 2, 2, 1, CodPaisToSiglaISO2(s.CodigoPais), "País da prestação");
  e.append(l);
  XmlElement c = CriarElemento("cServ");
  Campo(c, K::tcStr, "cTribNac", 6, 6, 1, s.ItemListaServico, "Código de Tributação Nacional");
  Campo(c, K::tcStr, "cTribMun", 3, 3, 0, s.CodigoTributacaoMunicipio, "Código de Tributação Municipal");
  const std::string& quebra = provider_.ConfigGeral().QuebradeLinha;
  // TrocarQuebraLinha first brings the text to real line breaks, which pnQuebras then writes as
  // the interface's marker. The limit of 2000 applies to the converted text, so a marker longer
  // than one character uses up more of it.
  Campo(c, K::tcStr, "xDescServ", 1, 2000, 1, pnQuebras(TrocarQuebraLinha(s.Discriminacao), quebra),
        "Descrição do serviço");
  Campo(c, K::tcStr, "cNBS", 9, 9, 0, s.CodigoNBS, "Código NBS");
  Campo(c, K::tcStr, "cIntContrib", 1, 20, 0, s.CodigoInterContr, "Código interno do contribuinte");
  e.append(c);
  // These five groups are optional; each method looks at its own data and returns a null element
  // when there is none.
  Anexar(e, GerarComercioExterior());
  Anexar(e, GerarLocacao());
  Anexar(e, GerarObra());
  Anexar(e, GerarEvento());
  Anexar(e, GerarInfoCompl());
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarComercioExterior() {
  const TComExterior& x = NFSe.Servico.comExt;
  // The currency is the switch for the whole group: below 1, the other foreign trade fields are
  // ignored even when filled.
  if (x.tpMoeda < 1) return {};
  XmlElement e = CriarElemento("comExt");
  Campo(e, K::tcStr, "mdPrestacao", 1, 1, 1, mdPrestacaoToStr(x.mdPrestacao), "Modo de prestação");
  Campo(e, K::tcStr, "vincPrest", 1, 1, 1, vincPrestToStr(x.vincPrest), "Vínculo entre as partes");
  Campo(e, K::tcInt, "tpMoeda", 3, 3, 1, x.tpMoeda, "Moeda");
  Campo(e, K::tcDe2, "vServMoeda", 1, 15, 1, x.vServMoeda, "Valor na moeda");
  Campo(e, K::tcStr, "mecAFComexP", 2, 2, 1, mecAFComexPToStr(x.mecAFComexP), "Mecanismo de apoio do prestador");
  Campo(e, K::tcStr, "mecAFComexT", 2, 2, 1, mecAFComexTToStr(x.mecAFComexT), "Mecanismo de apoio do tomador");
  Campo(e, K::tcStr, "movTempBens", 1, 1, 1, MovTempBensToStr(x.movTempBens), "Movimentação temporária de bens");
  Campo(e, K::tcStr, "nDI", 1, 12, 0, x.nDI, "Declaração de importação");
  Campo(e, K::tcStr, "nRE", 1, 12, 0, x.nRE, "Registro de exportação");
  Campo(e, K::tcInt, "mdic", 1, 1, 1, x.mdic, "Envio ao MDIC");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarLocacao() {
  const TLocacao& x = NFSe.Servico.Locacao;
  // Belongs to version 1.00 alone: under another version the group is left out even when its data
  // is filled.
  if (VersaoNFSe != TVersaoNFSe::ve100 || x.extensao.empty()) return {};
  XmlElement e = CriarElemento("lsadppu");
  Campo(e, K::tcStr, "categ", 1, 1, 1, categToStr(x.categ), "Categoria");
  Campo(e, K::tcStr, "objeto", 1, 1, 1, objetoToStr(x.objeto), "Objeto");
  Campo(e, K::tcStr, "extensao", 1, 5, 1, x.extensao, "Extensão");
  Campo(e, K::tcInt, "nPostes", 1, 6, 1, x.nPostes, "Número de postes");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarEnderecoExteriorObra(const TEndereco& d) {
  // No country is written here, unlike the foreign address of a person in GerarEnderecoParte.
  XmlElement x = CriarElemento("endExt");
  Campo(x, K::tcStr, "cEndPost", 1, 11, 1, d.CEP, "Código postal");
  Campo(x, K::tcStr, "xCidade", 1, 60, 1, d.xMunicipio, "Cidade");
  Campo(x, K::tcStr, "xEstProvReg", 1, 60, 1, d.UF, "Estado, província ou região");
  return x;
}

// Shared by the building site and the event; the caller decides whether the place is abroad, since
// the two judge it differently.
ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarEnderecoSitio(const TEndereco& d, bool exterior) {
  XmlElement e = CriarElemento("end");
  if (exterior) Anexar(e, GerarEnderecoExteriorObra(d));
  else Campo(e, K::tcStr, "CEP", 8, 8, 1, pnDigitos(d.CEP), "CEP");
  Campo(e, K::tcStr, "xLgr", 1, 255, 1, d.Endereco, "Logradouro");
  Campo(e, K::tcStr, "nro", 1, 60, 1, d.Numero, "Número");
  Campo(e, K::tcStr, "xCpl", 1, 156, 0, d.Complemento, "Complemento");
  Campo(e, K::tcStr, "xBairro", 1, 60, 1, d.Bairro, "Bairro");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarObra() {
  const TDadosConstrucaoCivil& o = NFSe.ConstrucaoCivil;
  // A property registration alone does not open the group: a work code, a CIB or a CEP is needed.
  if (o.CodigoObra.empty() && o.Cib <= 0 && o.Endereco.CEP.empty()) return {};
  XmlElement e = CriarElemento("obra");
  Campo(e, K::tcStr, "inscImobFisc", 1, 30, 0, o.inscImobFisc, "Inscrição imobiliária fiscal");
  // The first one filled wins: work code, then CIB, then address. The last branch is reached only
  // with a CEP present, because the test at the top has sent the rest away.
  if (!o.CodigoObra.empty()) {
    Campo(e, K::tcStr, "cObra", 1, 30, 1, o.CodigoObra, "Código da obra");
  } else if (o.Cib >= 1) {
    // Eight positions with zeros in front: 1234 is written "00001234".
    Campo(e, K::tcStr, "cCIB", 1, 8, 1, pnEsquerda(std::to_string(o.Cib), 8), "Código CIB");
  } else {
    // A country of 0 counts as home. The state is not looked at here, while GerarEvento does use
    // it when no country is given.
    Anexar(e, GerarEnderecoSitio(o.Endereco, o.Endereco.CodigoPais != 0 && o.Endereco.CodigoPais != 1058));
  }
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarEvento() {
  const TEvento& v = NFSe.Servico.Evento;
  if (v.xNome.empty()) return {};
  XmlElement e = CriarElemento("atvEvento");
  Campo(e, K::tcStr, "xNome", 1, 255, 1, v.xNome, "Nome do evento");
  Campo(e, K::tcDat, "dtIni", 10, 10, 1, v.dtIni, "Início do evento");
  Campo(e, K::tcDat, "dtFim", 10, 10, 1, v.dtFim, "Fim do evento");
  // An activity's identification takes the place of the address; with both filled, the address is
  // not written.
  if (!v.idAtvEvt.empty()) Campo(e, K::tcStr, "idAtvEvt", 1, 30, 1, v.idAtvEvt, "Identificação da atividade");
  else {
    // Abroad when its country is another, or, with no country, when its state is none of
    // Brazil's: an event in São Paulo with its state written is no foreign address.
    const TEndereco& d = v.Endereco;
    // Country 0 with state "SP" is home, and so is country 0 with no state at all; a country other
    // than 1058 is abroad whatever the state says.
    const bool exterior = d.CodigoPais != 0 ? d.CodigoPais != 1058 : !d.UF.empty() && UFtoCUF(d.UF) < 0;
    Anexar(e, GerarEnderecoSitio(d, exterior));
  }
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarInfoCompl() {
  const TinfoCompl& i = NFSe.Servico.infoCompl;
  // Any one of the texts or a single order item opens the group; the fields left empty are marked
  // as optional below.
  if (i.idDocTec.empty() && i.docRef.empty() && i.xInfComp.empty() && i.xPed.empty() && i.gItemPed.Count() == 0)
    return {};
  XmlElement e = CriarElemento("infoCompl");
  Campo(e, K::tcStr, "idDocTec", 1, 40, 0, i.idDocTec, "Documento técnico");
  Campo(e, K::tcStr, "docRef", 1, 255, 0, i.docRef, "Documento de referência");
  Campo(e, K::tcStr, "xPed", 1, 60, 0, i.xPed, "Pedido");
  if (i.gItemPed.Count() > 0) {
    XmlElement g = CriarElemento("gItemPed");
    for (std::size_t k = 0; k < i.gItemPed.Count(); ++k)
      Campo(g, K::tcStr, "xItemPed", 1, 60, 1, i.gItemPed[k].xItemPed, "Item do pedido");
    // All the items are written even beyond 99; the excess draws one alert and cuts nothing.
    if (i.gItemPed.Count() > 99)
      alerta("#1", "xItemPed", "Item do pedido", "Número de ocorrências maior que o máximo permitido - Máximo 99");
    e.append(g);
  }
  const std::string& quebra = provider_.ConfigGeral().QuebradeLinha;
  Campo(e, K::tcStr, "xInfComp", 1, 2000, 0, pnQuebras(TrocarQuebraLinha(i.xInfComp), quebra),
        "Informações complementares");
  return e;
}

// ---------------- values ----------------

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarValores() {
  const TValores& v = NFSe.Servico.Valores;
  XmlElement e = CriarElemento("valores");
  XmlElement p = CriarElemento("vServPrest");
  Campo(p, K::tcDe2, "vReceb", 1, 15, 0, v.ValorRecebido, "Valor recebido pelo intermediário");
  Campo(p, K::tcDe2, "vServ", 1, 15, 1, v.ValorServicos, "Valor dos serviços");
  e.append(p);
  // The group appears only when at least one discount is above zero, so a note without discounts
  // has no empty element.
  if (v.DescontoIncondicionado > 0 || v.DescontoCondicionado > 0) {
    XmlElement d = CriarElemento("vDescCondIncond");
    Campo(d, K::tcDe2, "vDescIncond", 1, 15, 0, v.DescontoIncondicionado, "Desconto incondicionado");
    Campo(d, K::tcDe2, "vDescCond", 1, 15, 0, v.DescontoCondicionado, "Desconto condicionado");
    e.append(d);
  }
  Anexar(e, GerarDeducoes());
  XmlElement t = CriarElemento("trib");
  Anexar(t, GerarTributacaoMunicipal());
  // An osnOptanteMEI issuer declares no federal taxes: amounts filled in by mistake are not
  // written.
  if (NFSe.OptanteSN != TOptanteSN::osnOptanteMEI) Anexar(t, GerarTributacaoFederal());
  Anexar(t, GerarTotalTributos());
  e.append(t);
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarDeducoes() {
  const TValores& v = NFSe.Servico.Valores;
  XmlElement e = CriarElemento("vDedRed");
  // One form of deduction is written, in this order: percentage, value, documents. With a
  // percentage of 10 and a value of 50, only the 10 goes out.
  if (v.AliquotaDeducoes > 0) {
    Campo(e, K::tcDe2, "pDR", 1, 5, 1, v.AliquotaDeducoes, "Percentual de dedução");
  } else if (v.ValorDeducoes > 0) {
    Campo(e, K::tcDe2, "vDR", 1, 15, 1, v.ValorDeducoes, "Valor de dedução");
  } else if (v.DocDeducao.Count() > 0) {
    XmlElement docs = CriarElemento("documentos");
    for (std::size_t i = 0; i < v.DocDeducao.Count(); ++i) {
      const TDocDeducaoCollectionItem& d = v.DocDeducao[i];
      XmlElement x = CriarElemento("docDedRed");
      // The first identification filled names the document, from the national key down to the free
      // number. The last branch takes the rest, so a document with no identification still goes
      // out with its dates and values.
      if (!d.chNFSe.empty()) {
        Campo(x, K::tcStr, "chNFSe", 50, 50, 1, d.chNFSe, "Chave da NFS-e");
      } else if (!d.chNFe.empty()) {
        Campo(x, K::tcStr, "chNFe", 44, 44, 1, d.chNFe, "Chave da NF-e");
      } else if (!d.NFSeMun.cMunNFSeMun.empty()) {
        XmlElement m = CriarElemento("NFSeMun");
        Campo(m, K::tcStr, "cMunNFSeMun", 7, 7, 1, d.NFSeMun.cMunNFSeMun, "Município");
        // Fixed width of 15: "123" goes out as twelve zeros and "123".
        Campo(m, K::tcStr, "nNFSeMun", 15, 15, 1, pnDigitosFixos(d.NFSeMun.nNFSeMun, 15), "Número");
        Campo(m, K::tcStr, "cVerifNFSeMun", 1, 9, 1, d.NFSeMun.cVerifNFSeMun, "Código de verificação");
        x.append(m);
      } else if (!d.NFNFS.nNFS.empty()) {
        XmlElement m = CriarElemento("NFNFS");
        Campo(m, K::tcStr, "nNFS", 7, 7, 1, pnDigitosFixos(d.NFNFS.nNFS, 7), "Número");
        Campo(m, K::tcStr, "modNFS", 15, 15, 1, pnDigitosFixos(d.NFNFS.modNFS, 15), "Modelo");
        Campo(m, K::tcStr, "serieNFS", 1, 15, 1, d.NFNFS.serieNFS, "Série");
        x.append(m);
      } else if (!d.nDocFisc.empty()) {
        Campo(x, K::tcStr, "nDocFisc", 1, 255, 1, d.nDocFisc, "Documento fiscal");
      } else {
        Campo(x, K::tcStr, "nDoc", 1, 255, 0, d.nDoc, "Documento");
      }
      Campo(x, K::tcStr, "tpDedRed", 1, 2, 1, provider_.tpDedRedToStr(d.tpDedRed), "Tipo de dedução");
      Campo(x, K::tcStr, "xDescOutDed", 1, 150, 0, d.xDescOutDed, "Descrição de outras deduções");
      Campo(x, K::tcDat, "dtEmiDoc", 10, 10, 1, d.dtEmiDoc, "Emissão do documento");
      Campo(x, K::tcDe2, "vDedutivelRedutivel", 1, 15, 1, d.vDedutivelRedutivel, "Valor dedutível");
      Campo(x, K::tcDe2, "vDeducaoReducao", 1, 15, 1, d.vDeducaoReducao, "Valor da dedução");
      Anexar(x, GerarFornecedor(d.fornec));
      docs.append(x);
    }
    // Counted after the loop, so a longer list is written whole and draws a single alert.
    if (v.DocDeducao.Count() > 1000)
      alerta("#1", "docDedRed", "Documento de dedução", "Número de ocorrências maior que o máximo permitido - Máximo 1000");
    e.append(docs);
  } else {
    // With no deduction of any kind, the element created at the top is never attached and the
    // group stays out.
    return {};
  }
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarFornecedor(const TInfoPessoa& f) {
  // As with the taker, a supplier without a name is left out, whatever else is filled.
  if (f.RazaoSocial.empty()) return {};
  XmlElement e = CriarElemento("fornec");
  GerarIdentificacao(e, f.Identificacao);
  Campo(e, K::tcStr, "xNome", 1, 300, 1, f.RazaoSocial, "Razão Social");
  if (!f.Endereco.CodigoMunicipio.empty() || f.Endereco.CodigoPais != 0) Anexar(e, GerarEnderecoParte(f.Endereco, false));
  Campo(e, K::tcStr, "fone", 6, 20, 0, pnDigitos(f.Contato.Telefone), "Telefone");
  Campo(e, K::tcStr, "email", 1, 80, 0, f.Contato.Email, "E-mail");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarTributacaoMunicipal() {
  const TtribMun& m = NFSe.Servico.Valores.tribMun;
  XmlElement e = CriarElemento("tribMun");
  Campo(e, K::tcStr, "tribISSQN", 1, 1, 1, tribISSQNToStr(m.tribISSQN), "Tributação do ISSQN");
  if (m.cPaisResult > 0) Campo(e, K::tcStr, "cPaisResult", 2, 2, 0, CodPaisToSiglaISO2(m.cPaisResult), "País do resultado");
  // The kind of immunity accompanies tiImunidade alone; left over on a note taxed otherwise, it is
  // not written.
  if (m.tribISSQN == TtribISSQN::tiImunidade)
    Campo(e, K::tcStr, "tpImunidade", 1, 1, 0, tpImunidadeToStr(m.tpImunidade), "Tipo de imunidade");
  // The process number opens the suspension group; a kind of suspension without one is ignored.
  if (!m.nProcesso.empty()) {
    XmlElement s = CriarElemento("exigSusp");
    Campo(s, K::tcStr, "tpSusp", 1, 1, 1, tpSuspToStr(m.tpSusp), "Tipo de suspensão");
    Campo(s, K::tcStr, "nProcesso", 30, 30, 1, m.nProcesso, "Número do processo");
    e.append(s);
  }
  if (!m.nBM.empty()) {
    XmlElement b = CriarElemento("BM");
    Campo(b, K::tcStr, "nBM", 14, 14, 1, m.nBM, "Benefício municipal");
    // A reduction in value wins over one in percentage, so the two never go out together.
    if (m.vRedBCBM > 0) Campo(b, K::tcDe2, "vRedBCBM", 1, 15, 1, m.vRedBCBM, "Redução da base");
    else Campo(b, K::tcDe2, "pRedBCBM", 1, 5, 0, m.pRedBCBM, "Percentual de redução da base");
    e.append(b);
  }
  // Declared 2-2; the one-character codes draw no alert (too short needs two characters).
  Campo(e, K::tcStr, "tpRetISSQN", 2, 2, 1, tpRetISSQNToStr(m.tpRetISSQN), "Retenção do ISSQN");
  Campo(e, K::tcDe2, "pAliq", 1, 3, 0, m.pAliq, "Alíquota");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarTributacaoFederal() {
  const TtribFed& f = NFSe.Servico.Valores.tribFed;
  // PIS and COFINS amounts do not open the group by themselves: they need a tax situation, since
  // they are written inside piscofins.
  if (!(f.vRetCP > 0 || f.vRetIRRF > 0 || f.vRetCSLL > 0 || f.CST != TCST::cstVazio)) return {};
  XmlElement e = CriarElemento("tribFed");
  if (f.CST != TCST::cstVazio) {
    XmlElement p = CriarElemento("piscofins");
    const std::string cst = CSTToStr(f.CST);
    Campo(p, K::tcStr, "CST", 2, 2, 1, cst, "Situação tributária do PIS/COFINS");
    // For situations 00, 08 and 09 the group holds the code alone; for the others the base, rates,
    // values and withholding follow, zeros included.
    if (cst != "00" && cst != "08" && cst != "09") {
      Campo(p, K::tcDe2, "vBCPisCofins", 1, 15, 1, f.vBCPisCofins, "Base do PIS/COFINS");
      Campo(p, K::tcDe2, "pAliqPis", 1, 5, 1, f.pAliqPis, "Alíquota do PIS");
      Campo(p, K::tcDe2, "pAliqCofins", 1, 5, 1, f.pAliqCofins, "Alíquota da COFINS");
      Campo(p, K::tcDe2, "vPis", 1, 15, 1, f.vPis, "Valor do PIS");
      Campo(p, K::tcDe2, "vCofins", 1, 15, 1, f.vCofins, "Valor da COFINS");
      Campo(p, K::tcStr, "tpRetPisCofins", 1, 1, 1, tpRetPisCofinsToStr(f.tpRetPisCofins), "Retenção do PIS/COFINS");
    }
    e.append(p);
  }
  Campo(e, K::tcDe2, "vRetCP", 1, 15, 0, f.vRetCP, "Contribuição previdenciária retida");
  Campo(e, K::tcDe2, "vRetIRRF", 1, 15, 0, f.vRetIRRF, "IRRF retido");
  Campo(e, K::tcDe2, "vRetCSLL", 1, 15, 0, f.vRetCSLL, "CSLL retida");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarTotalTributos() {
  const TtotTrib& t = NFSe.Servico.Valores.totTrib;
  XmlElement e = CriarElemento("totTrib");
  // Shared by the branches of the switch below; it captures by reference and writes straight into
  // e.
  auto grupo = [&] {
    // One percentage above zero is enough to choose percentages, and then all three are written:
    // 13.45, 0 and 0 give pTotTrib with two zeros. With none above zero the values go out, even
    // when they are zero.
    if (t.pTotTribFed <= 0 && t.pTotTribEst <= 0 && t.pTotTribMun <= 0) {
      XmlElement v = CriarElemento("vTotTrib");
      Campo(v, K::tcDe2, "vTotTribFed", 1, 15, 1, t.vTotTribFed, "Tributos federais");
      Campo(v, K::tcDe2, "vTotTribEst", 1, 15, 1, t.vTotTribEst, "Tributos estaduais");
      Campo(v, K::tcDe2, "vTotTribMun", 1, 15, 1, t.vTotTribMun, "Tributos municipais");
      e.append(v);
    } else {
      XmlElement p = CriarElemento("pTotTrib");
      Campo(p, K::tcDe2, "pTotTribFed", 1, 5, 1, t.pTotTribFed, "Percentual federal");
      Campo(p, K::tcDe2, "pTotTribEst", 1, 5, 1, t.pTotTribEst, "Percentual estadual");
      Campo(p, K::tcDe2, "pTotTribMun", 1, 5, 1, t.pTotTribMun, "Percentual municipal");
      e.append(p);
    }
  };
  switch (NFSe.OptanteSN) {
    case TOptanteSN::osnOptanteMEI:
      // For an osnOptanteMEI issuer the totals are given on request; otherwise the indicator alone
      // is written.
      if (t.indTotTrib == TindTotTrib::indSim) grupo();
      else Campo(e, K::tcStr, "indTotTrib", 1, 1, 1, indTotTribToStr(t.indTotTrib), "Indicador de total de tributos");
      break;
    case TOptanteSN::osnOptanteMEEPP:
      // The single Simples Nacional percentage replaces the three separate totals when it is above
      // zero.
      if (t.pTotTribSN > 0) Campo(e, K::tcDe2, "pTotTribSN", 1, 5, 1, t.pTotTribSN, "Percentual do Simples Nacional");
      else grupo();
      break;
    default: grupo(); break;
  }
  return e;
}

// ---------------- NFS-e ----------------

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarEmitente() {
  const bool tomador = NFSe.tpEmit == TtpEmit::teTomador, interm = NFSe.tpEmit == TtpEmit::teIntermediario;
  const TIdentificacao& id = tomador  ? NFSe.Tomador.IdentificacaoTomador
                             : interm ? NFSe.Intermediario.Identificacao
                                      : NFSe.Prestador.IdentificacaoPrestador;
  const std::string& nome = tomador ? NFSe.Tomador.RazaoSocial
                            : interm ? NFSe.Intermediario.RazaoSocial
                                     : NFSe.Prestador.RazaoSocial;
  // A copy, unlike the references around it: the intermediary's branch yields a temporary empty
  // text, as no trade name is read for it.
  const std::string fant = tomador ? NFSe.Tomador.NomeFantasia : interm ? std::string() : NFSe.Prestador.NomeFantasia;
  const TEndereco& d = pnEnderecoEmitente(NFSe);
  const TContato& c = tomador ? NFSe.Tomador.Contato : interm ? NFSe.Intermediario.Contato : NFSe.Prestador.Contato;
  XmlElement e = CriarElemento("emit");
  if (!id.CpfCnpj.empty()) {
    const std::string dg = pnInscricao(id.CpfCnpj);
    // The tag and its exact width follow the kind together: CPF with 11, CNPJ with 14.
    Campo(e, K::tcStr, pnCpf(dg) ? "CPF" : "CNPJ", pnCpf(dg) ? 11 : 14, pnCpf(dg) ? 11 : 14, 1, dg);
  } else if (!id.Nif.empty()) {
    Campo(e, K::tcStr, "NIF", 1, 40, 1, id.Nif);
  }
  Campo(e, K::tcStr, "IM", 1, 15, 0, id.InscricaoMunicipal, "Inscrição Municipal");
  Campo(e, K::tcStr, "xNome", 1, 300, 0, nome, "Razão Social");
  Campo(e, K::tcStr, "xFant", 1, 150, 0, fant, "Nome Fantasia");
  XmlElement n = CriarElemento("enderNac");
  Campo(n, K::tcStr, "xLgr", 1, 255, 1, d.Endereco, "Logradouro");
  Campo(n, K::tcStr, "nro", 1, 60, 1, d.Numero, "Número");
  Campo(n, K::tcStr, "xCpl", 1, 156, 0, d.Complemento, "Complemento");
  Campo(n, K::tcStr, "xBairro", 1, 60, 1, d.Bairro, "Bairro");
  Campo(n, K::tcStr, "cMun", 7, 7, 1, d.CodigoMunicipio, "Município");
  Campo(n, K::tcStr, "UF", 2, 2, 1, d.UF, "UF");
  Campo(n, K::tcStr, "CEP", 8, 8, 1, pnDigitos(d.CEP), "CEP");
  e.append(n);
  Campo(e, K::tcStr, "fone", 6, 20, 0, pnDigitos(c.Telefone), "Telefone");
  Campo(e, K::tcStr, "email", 1, 80, 0, c.Email, "E-mail");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarValoresNfse() {
  const TValores& v = NFSe.Servico.Valores;
  const TValoresNfse& n = NFSe.infNFSe.valores;
  XmlElement e = CriarElemento("valores");
  Campo(e, K::tcDe2, "vCalcDR", 1, 15, 0, v.ValorDeducoes, "Valor da dedução");
  if (v.tribMun.tpBM != TtpBM::tbNenhum) {
    Campo(e, K::tcStr, "tpBM", 1, 1, 0, tpBMToStr(v.tribMun.tpBM), "Tipo de benefício");
    const double bm = v.tribMun.tpBM == TtpBM::tbReducaoBCvalor ? v.tribMun.vRedBCBM
                      : v.tribMun.tpBM == TtpBM::tbIsencao  ? 0.0
                                                             : v.tribMun.pRedBCBM;
    Campo(e, K::tcDe2, "vCalcBM", 1, 15, 0, bm, "Valor do benefício");
  }
  Campo(e, K::tcDe2, "vBC", 1, 15, 0, v.BaseCalculo, "Base de cálculo");
  Campo(e, K::tcDe2, "pAliqAplic", 1, 3, 0, v.Aliquota, "Alíquota aplicada");
  Campo(e, K::tcDe2, "vISSQN", 1, 15, 0, v.ValorIss, "ISSQN");
  // The note's own total wins when it is above zero; otherwise the one kept with the service
  // values is used. The net value below follows the same rule.
  Campo(e, K::tcDe2, "vTotalRet", 1, 15, 0, n.vTotalRet > 0 ? n.vTotalRet : v.ValorIssRetido, "Total retido");
  Campo(e, K::tcDe2, "vLiq", 1, 15, 1, n.ValorLiquidoNfse > 0 ? n.ValorLiquidoNfse : v.ValorLiquidoNfse, "Valor líquido");
  // In version 1.00 this text belongs to the values; in 1.01 PreencherNfse writes it directly
  // under infNFSe. Each version thus gets it once.
  if (VersaoNFSe == TVersaoNFSe::ve100)
    Campo(e, K::tcStr, "xOutInf", 1, 2000, 0, NFSe.OutrasInformacoes, "Outras informações");
  return e;
}

ZERUdOveRuzize::XmlElement TNFSeW_PadraoNacional::GerarXmlNfse() {
  // A root is made first when the document is still empty, so that the elements are created in a
  // document that has one. The NFSe element is returned unattached, for the caller to place.
  if (document_.empty()) raizDPS();
  XmlElement e = CriarElemento("NFSe");
  PreencherNfse(e);
  return e;
}

void TNFSeW_PadraoNacional::PreencherNfse(XmlElement e) {
  CarregarIniParamsTab();
  FpVersao = VersaoNFSeToStr(VersaoNFSe);
  e.setAttribute("versao", FpVersao);
  XmlElement inf = CriarElemento("infNFSe");
  const TinfNFSe& i = NFSe.infNFSe;
  const std::string insc = CNPJEmitente.empty() ? NFSe.Prestador.IdentificacaoPrestador.CpfCnpj : CNPJEmitente;
  core::CivilDateTime c = NFSe.DataEmissaoRps.civil();
  char anoMes[8];
  // Two digits of the year and two of the month: March 2024 gives "2403".
  std::snprintf(anoMes, sizeof anoMes, "%02d%02d", c.year % 100, c.month);
  std::string ndfse = i.nDFSe.empty() ? NFSe.IdentificacaoRps.Numero : i.nDFSe;
  // A number that is missing or not numeric becomes "1", so the conversion below cannot throw.
  if (!pnSoDigitos(ndfse)) ndfse = "1";
  // Eighteen digits always fit a 64-bit number, hence the cut before stoll. The conversion drops
  // leading zeros, and GerarIdNFSe pads the result back to nine digits.
  const std::string chave = GerarIdNFSe(std::to_string(CodMunEmit), "1", NFSe.IdentificacaoRps.Numero, anoMes, insc,
                                        std::to_string(std::stoll(ndfse.substr(0, 18))));
  const std::string& attr = provider_.ConfigGeral().Identificador;
  // Falls back to "Id" when the configuration names no attribute, whereas infDPS then goes without
  // one. With IDNFSeVazio the attribute is still there, but empty.
  inf.setAttribute(attr.empty() ? "Id" : attr, IDNFSeVazio ? std::string() : "NFS" + chave);
  std::string uf;
  const std::string locEmi = NFSe.cLocEmi.empty() ? pnEnderecoEmitente(NFSe).CodigoMunicipio : NFSe.cLocEmi;
  auto nome = [&](const std::string& cod) {
    std::string u;
    // A municipality code has seven digits: a longer text names none.
    return pnSoDigitos(cod) && cod.size() <= 9 ? ObterNomeMunicipio(std::stoi(cod), u) : std::string();
  };
  Campo(inf, K::tcStr, "xLocEmi", 1, 150, 1, nome(locEmi), "Local de emissão");
  Campo(inf, K::tcStr, "xLocPrestacao", 1, 150, 1, nome(NFSe.Servico.CodigoMunicipio), "Local da prestação");
  Campo(inf, K::tcStr, "nNFSe", 1, 13, 1, NrOcorrnNFSe == -1 ? std::string("0") : NFSe.IdentificacaoRps.Numero,
        "Número da NFS-e");
  // The first source with a code of 1 or more wins: the note, its IBS/CBS group, the service, then
  // the provider's address. Zero means that none was found, and cLocIncid is then left out.
  int incid = i.cLocIncid >= 1 ? i.cLocIncid
              : i.IBSCBS.cLocalidadeIncid >= 1 ? i.IBSCBS.cLocalidadeIncid
              : NFSe.Servico.MunicipioIncidencia >= 1 ? NFSe.Servico.MunicipioIncidencia
              : pnSoDigitos(NFSe.Prestador.Endereco.CodigoMunicipio) && NFSe.Prestador.Endereco.CodigoMunicipio.size() <= 9
                  ? std::stoi(NFSe.Prestador.Endereco.CodigoMunicipio)
                  : 0;
  std::string xIncid = i.cLocIncid >= 1 ? i.xLocIncid
                       : i.IBSCBS.cLocalidadeIncid >= 1 ? i.IBSCBS.xLocalidadeIncid
                                                        : NFSe.Servico.xMunicipioIncidencia;
  // The name is taken from the same sources as the code; when that leaves it empty, for instance
  // when the code came from the provider's address, it is looked up by the code.
  if (xIncid.empty() && incid > 0) xIncid = ObterNomeMunicipio(incid, uf);
  if (incid > 0) Campo(inf, K::tcStr, "cLocIncid", 7, 7, 0, std::to_string(incid), "Local de incidência");
  Campo(inf, K::tcStr, "xLocIncid", 1, 150, 0, xIncid, "Local de incidência");
  // The service table's description of the code, else the one the note carries.
  std::string xTribNac = ObterDescricaoServico(NFSe.Servico.ItemListaServico);
  if (xTribNac.empty()) xTribNac = NFSe.Servico.xItemListaServico;
  Campo(inf, K::tcStr, "xTribNac", 1, 600, 1, xTribNac, "Tributação nacional");
  Campo(inf, K::tcStr, "xNBS", 1, 600, 0, i.xNBS, "NBS");
  Campo(inf, K::tcStr, "verAplic", 1, 20, 1, NFSe.verAplic, "Versão do aplicativo");
  Campo(inf, K::tcStr, "ambGer", 1, 1, 1, std::string("1"), "Ambiente gerador");
  Campo(inf, K::tcStr, "tpEmis", 1, 1, 1, std::string("2"), "Tipo de emissão");
  Campo(inf, K::tcInt, "cStat", 1, 3, 1, 100, "Situação");
  // Without a processing time in the note, the issue time of the RPS is used, with the same zone.
  Campo(inf, K::tcStr, "dhProc", 25, 25, 1, DataHoraComFuso(i.dhProc.dayNumber() > 0 ? i.dhProc : NFSe.DataEmissaoRps),
        "Processamento");
  Campo(inf, K::tcStr, "nDFSe", 1, 9, 1, i.nDFSe.empty() ? NFSe.IdentificacaoRps.Numero : i.nDFSe, "Número do DFS-e");
  inf.append(GerarEmitente());
  inf.append(GerarValoresNfse());
  if (VersaoNFSe == TVersaoNFSe::ve101)
    Campo(inf, K::tcStr, "xOutInf", 1, 2000, 0, NFSe.OutrasInformacoes, "Outras informações");
  const TIBSCBSDPS& b = NFSe.IBSCBS;
  if (!b.dest.xNome.empty() || !b.imovel.cCIB.empty() || !b.imovel.ender.CEP.empty() ||
      !b.imovel.ender.endExt.cEndPost.empty() || b.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum) {
    // A copy, so that the place filled in below goes into the XML without changing the caller's
    // note.
    TIBSCBSNfse g = NFSe.infNFSe.IBSCBS;
    // An IBS/CBS group without a place of its own takes the one worked out above, code and name
    // together.
    if (g.cLocalidadeIncid == 0) {
      g.cLocalidadeIncid = incid;
      g.xLocalidadeIncid = xIncid;
    }
    Anexar(inf, GerarIBSCBS(g));
  }
  // The declaration closes infNFSe; building it runs DefinirIdDPS again, which rewrites the
  // identifier kept in the note.
  inf.append(GerarDPS());
  e.append(inf);
}

bool TNFSeW_PadraoNacional::GerarXmlRaizNfse() {
  // Configures the writer by itself and leaves the result in the document. XmlNfse does not call
  // Configuracao, so there the writer must already be configured.
  Configuracao();
  CarregarIniParamsTab();
  clearAlerts();
  Recusas.clear();
  document_.clear();
  const std::string ns = provider_.ConfigMsgDados().LoteRps.xmlns;
  // The prefix is written into the root's name, so "ns" gives "ns:NFSe"; without one the namespace
  // is the root's default.
  PreencherNfse(document_.createRoot(PrefixoPadrao.empty() ? "NFSe" : PrefixoPadrao + ":NFSe", ns));
  return true;
}

std::string TNFSeW_PadraoNacional::XmlNfse() {
  // Emptying the document first lets the same writer be called again without mixing two notes or
  // their alerts; refusals of this note can be read from Recusas after the call.
  clearAlerts();
  Recusas.clear();
  document_.clear();
  const std::string ns = provider_.ConfigMsgDados().LoteRps.xmlns;
  PreencherNfse(document_.createRoot(PrefixoPadrao.empty() ? "NFSe" : PrefixoPadrao + ":NFSe", ns));
  return Xml();
}

}  // namespace orvane::dfe::nfse
