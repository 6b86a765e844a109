/*
 * Writes the parties and places of the note: issuer, recipient, pickup and delivery addresses,
 * those allowed to download the XML, and the agricultural data. The address groups share one path:
 * the municipality is normalized first, code, name and state are then written and checked from
 * that result, and the remaining address fields come straight from the note. Groups whose key
 * field is blank are left out whole. Checks only add alerts and never hold a field back. The
 * recipient group also changes the note, which later readers of it will see.
 */
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "core/text.h"
#include "dfe/common/municipios.h"
#include "dfe/nfe/rules/validarregras.h"
#include "dfe/nfe/xml/writer_impl.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace pd = platform::dfe;

namespace {

// Callers take only cMun, xMun and UF from the result; the source fields in the note stay
// unchanged.
Endereco normalizar(const TNFeXmlWriterOptions& o, int cPais, int cMun, const std::string& xMun, const std::string& uf) {
  return normalizarMunicipio(o, cPais, cMun, xMun, uf);
}

std::string numero(const TNFeXmlWriterOptions& o, const std::string& nro) { return numeroLogradouro(o, nro); }

}  // namespace

// The issuer is written in every note, with no test for missing data. Required fields go out with
// occurrence 1 even when empty.
void NFeWriterImpl::emit(XmlElement inf) {
  const TEmit& e = nfe_.Emit;
  XmlElement g = inf.addChild("emit");
  cnpjCpf(g, "C02", "C02a", e.CNPJCPF, 1, true);
  campo(g, K::tcStr, "C03", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome");
  campo(g, K::tcStr, "C04", "xFant", 1, 60, 0, e.xFant, "Nome fantasia");

  const TenderEmit& a = e.EnderEmit;
  // The issuer's country is fixed at 1058, both here and in the cPais field below, so a country in
  // the note has no effect.
  Endereco n = normalizar(o_, 1058, a.cMun, a.xMun, a.UF);
  XmlElement end = g.addChild("enderEmit");
  campo(end, K::tcStr, "C06", "xLgr", 2, 60, 1, a.xLgr, "Logradouro");
  campo(end, K::tcStr, "C07", "nro", 1, 60, 1, numero(o_, a.nro), "Número do Logradouro");
  campo(end, K::tcStr, "C08", "xCpl", 1, 60, 0, a.xCpl, "Complemento");
  campo(end, K::tcStr, "C09", "xBairro", 2, 60, 1, a.xBairro, "Bairro");
  campo(end, K::tcInt, "C10", "cMun", 1, 7, 1, n.cMun, "Código IBGE do município");
  // The check looks at the normalized code, the one that was written, not at the code in the note.
  if (!pd::validarCodigoMunicipio(n.cMun)) alerta("C10", "cMun", "Código IBGE do município", "Conteúdo inválido");
  campo(end, K::tcStr, "C11", "xMun", 2, 60, 1, n.xMun, "Nome do município");
  campo(end, K::tcStr, "C12", "UF", 2, 2, 1, n.UF, "Sigla da UF");
  if (!pd::validarUF(n.UF)) alerta("C12", "UF", "Sigla da UF", "Conteúdo inválido");
  campo(end, K::tcInt, "C13", "CEP", 8, 8, 1, a.CEP, "CEP");
  campo(end, K::tcInt, "C14", "cPais", 4, 4, 0, 1058, "Código do País");
  campo(end, K::tcStr, "C15", "xPais", 1, 60, 0, a.xPais, "Nome do País");
  campo(end, K::tcStr, "C16", "fone", 6, 14, 0, digitsOf(a.fone), "Telefone");

  std::string ie = core::trimControl(e.IE) == "ISENTO" ? std::string("ISENTO") : digitsOf(e.IE);
  campo(g, K::tcStr, "C17", "IE", 0, 14, 1, ie, "Inscrição Estadual");
  // Checked only when the option asks for it, and not for notes issued as avulsa by the tax
  // authority. The state comes from the cUF of the note, not from the issuer's address.
  if (o_.ValidarInscricoes && nfe_.Ide.procEmi != TZAZiProcessoEmissao::peAvulsaFisco) {
    if (ie.empty())
      alerta("C17", "IE", "Inscrição Estadual", "Nenhum valor informado");
    else if (!InscricaoEstadualValida(e.IE, CUFtoUF(nfe_.Ide.cUF)))
      alerta("C17", "IE", "Inscrição Estadual", "Conteúdo inválido");
  }
  campo(g, K::tcStr, "C18", "IEST", 2, 14, 0, e.IEST, "Inscrição Estadual do Substituto tributário");
  campo(g, K::tcStr, "C19", "IM", 1, 15, 0, e.IM, "Inscrição Municipal");
  // The activity code depends on the municipal registration: without an IM, a CNAE in the note is
  // not written.
  if (!e.IM.empty())
    campo(g, K::tcStr, "C20", "CNAE", 7, 7, 0, e.CNAE, "Classificação Nacional de Atividades Econômicas");
  if (ver(2.00)) campo(g, K::tcStr, "C21", "CRT", 1, 1, 1, CRTToStr(e.CRT), "Código de Regime Tributário");
}

// Without a CNPJ the note is not an avulsa one: the method returns before adding the element, so
// no empty group is left behind.
void NFeWriterImpl::avulsa(XmlElement inf) {
  const TAvulsa& a = nfe_.Avulsa;
  if (core::trimControl(a.CNPJ).empty()) return;
  XmlElement g = inf.addChild("avulsa");
  campo(g, K::tcStr, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ(MF)");
  campo(g, K::tcStr, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Orgão emitente");
  campo(g, K::tcStr, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente");
  campo(g, K::tcStr, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente");
  campo(g, K::tcStr, "D06", "fone", 6, 14, 0, digitsOf(a.fone), "Telefone");
  campo(g, K::tcStr, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF");
  if (!pd::validarUF(a.UF)) alerta("D07", "UF", "Sigla da UF", "Conteúdo inválido");
  campo(g, K::tcStr, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do Documento Arrecadação de Receita");
  campo(g, K::tcDat, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão");
  campo(g, K::tcDe2, "D10", "vDAR", 1, 15, 0, a.vDAR, "Valor total constante no Documento de arrecadação de Receita");
  campo(g, K::tcStr, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente");
  campo(g, K::tcDat, "D12", "dPag", 10, 10, 0, a.dPag, "Data de pagamento do Documento de Arrecadação");
}

void NFeWriterImpl::dest(XmlElement inf) {
  // Not const, because the name and the registration indicator may be replaced below.
  TDest& d = nfe_.Dest;
  XmlElement g = inf.addChild("dest");
  // Occurrence for fields that model 55 demands and the other model may omit.
  int occ55 = modelo55() ? 1 : 0;
  // A foreign recipient is recognised from 3.00 by its document or by a country other than 1058.
  // Country 0 counts as not given and leads to the CNPJ or CPF. With country 2496 and no document,
  // idEstrangeiro is still the field chosen, with occurrence 1.
  if (ver(3.00) && (!d.idEstrangeiro.empty() || (d.EnderDest.cPais != 0 && d.EnderDest.cPais != 1058))) {
    campo(g, K::tcStr, "E03a", "idEstrangeiro", 0, 20, 1, d.idEstrangeiro, "Documento de Identificação do Estrangeiro");
  } else {
    // Below 3.00 the document has occurrence 1 for every model; from 3.00 on that holds for model
    // 55 only.
    cnpjCpf(g, "E02", "E03", d.CNPJCPF, ver(3.00) ? occ55 : 1, true);
  }
  // In the test environment the real name is overwritten in the note itself, before the field is
  // written.
  if (nfe_.Ide.tpAmb == TZAZiTipoAmbiente::taHomologacao)
    d.xNome = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
  campo(g, K::tcStr, "E04", "xNome", 2, 60, occ55, d.xNome, "Razão social ou Nome");

  const TEnderDest& a = d.EnderDest;
  Endereco n = normalizar(o_, a.cPais, a.cMun, a.xMun, a.UF);
  // Model 55 gets an address in every case; for others a street is what brings the group in.
  if (modelo55() || !a.xLgr.empty()) {
    XmlElement end = g.addChild("enderDest");
    campo(end, K::tcStr, "E06", "xLgr", 2, 60, 1, a.xLgr, "Logradouro");
    campo(end, K::tcStr, "E07", "nro", 1, 60, 1, numero(o_, a.nro), "Número do Logradouro");
    campo(end, K::tcStr, "E08", "xCpl", 1, 60, 0, a.xCpl, "Complemento");
    campo(end, K::tcStr, "E09", "xBairro", 1, 60, 1, a.xBairro, "Bairro");
    campo(end, K::tcInt, "E10", "cMun", 1, 7, 1, n.cMun, "Código IBGE do município");
    if (!pd::validarCodigoMunicipio(n.cMun)) alerta("E10", "cMun", "Código IBGE do município", "Conteúdo inválido");
    campo(end, K::tcStr, "E11", "xMun", 2, 60, 1, n.xMun, "Nome do município");
    campo(end, K::tcStr, "E12", "UF", 2, 2, 1, n.UF, "Sigla da UF");
    if (!pd::validarUF(n.UF)) alerta("E12", "UF", "Sigla da UF", "Conteúdo inválido");
    campo(end, K::tcInt, "E13", "CEP", 8, 8, 0, a.CEP, "CEP");
    campo(end, K::tcInt, "E14", "cPais", 2, 4, 0, a.cPais, "Código do País");
    // A country of 0 is not given and raises no alert.
    if (a.cPais != 0 && !pd::validarCodigoPais(a.cPais)) alerta("E14", "cPais", "Código do País", "Conteúdo inválido");
    campo(end, K::tcStr, "E15", "xPais", 2, 60, 0, a.xPais, "Nome do País");
    campo(end, K::tcStr, "E16", "fone", 6, 14, 0, digitsOf(a.fone), "Telefone");
  }
  // Before 3.10 the indicator has no tag. It is set to contributor in the note, so that a leftover
  // exempt value cannot suppress the IE in the next step.
  if (ver(3.10)) {
    campo(g, K::tcStr, "E16a", "indIEDest", 1, 1, 1, IndIEDestToStr(d.indIEDest), "Indicador da IE do Destinatário");
  } else {
    d.indIEDest = TindIEDest::inContribuinte;
  }
  // An exempt recipient gets no IE. From 3.00 the field also needs a value in the note, whereas
  // older layouts write it even when empty.
  if (d.indIEDest != TindIEDest::inIsento && (!d.IE.empty() || !ver(3.00))) {
    std::string t = core::trimControl(d.IE);
    // ISENTO is passed through as text; the digits-only form of the other branch would erase it.
    if (t == "ISENTO") {
      campo(g, K::tcStr, "E17", "IE", 0, 14, 1, t, "Inscrição Estadual");
    } else if (!(nfe_.Ide.modelo == 65 && t.empty() && !d.IE.empty())) {
      // Reached unless a model 65 note holds an IE made only of blanks, in which case the tag is
      // omitted. Punctuation is dropped.
      campo(g, K::tcStr, "E17", "IE", 0, 14, 1, digitsOf(d.IE), "Inscrição Estadual");
    }
    // The state is that of the normalized address, since the recipient has no cUF of its own.
    // Blank and ISENTO are not numbers and skip the check.
    if (o_.ValidarInscricoes && !t.empty() && t != "ISENTO" && !InscricaoEstadualValida(d.IE, n.UF))
      alerta("E17", "IE", "Inscrição Estadual", "Conteúdo inválido");
  }
  campo(g, K::tcStr, "E18", "ISUF", 8, 9, 0, d.ISUF, "Inscrição na SUFRAMA");
  if (o_.ValidarInscricoes && !d.ISUF.empty() && !pd::validarSUFRAMA(d.ISUF))
    alerta("E18", "ISUF", "Inscrição na SUFRAMA", "Conteúdo inválido");
  campo(g, K::tcStr, "E18a", "IM", 1, 15, 0, d.IM, "Inscrição Municipal");
  campo(g, K::tcStr, "E19", "email", 1, 60, 0, d.Email, "Endereço de E-mail");
}

// One body serves both places, as they share their fields; only the element name and the first
// letter of the ids differ.
void NFeWriterImpl::local(XmlElement inf, bool entrega) {
  const TRetirada& l = entrega ? static_cast<const TRetirada&>(nfe_.Entrega) : nfe_.Retirada;
  // The street decides whether the place exists: a blank one omits the whole group, even if other
  // fields are filled.
  if (core::trimControl(l.xLgr).empty()) return;
  char p = entrega ? 'G' : 'F';
  // Builds the field id from the place letter: 02a becomes G02a for delivery and F02a for pickup.
  // The result is a temporary string that lives until the end of the calling statement, so it must
  // not be kept as a string_view.
  auto id = [&](const char* n) { return std::string(1, p) + n; };
  XmlElement g = inf.addChild(entrega ? "entrega" : "retirada");
  // No zero fill here, unlike the issuer, the recipient and the autXML entries.
  cnpjCpf(g, id("02"), id("02a"), l.CNPJCPF, 1, false);
  campo(g, K::tcStr, id("02b"), "xNome", 2, 60, 0, l.xNome, "Razão social ou Nome");
  Endereco n = normalizar(o_, l.cPais, l.cMun, l.xMun, l.UF);
  campo(g, K::tcStr, id("03"), "xLgr", 2, 60, 1, l.xLgr, "Logradouro");
  campo(g, K::tcStr, id("04"), "nro", 1, 60, 1, numero(o_, l.nro), "Número do Logradouro");
  campo(g, K::tcStr, id("05"), "xCpl", 1, 60, 0, l.xCpl, "Complemento");
  campo(g, K::tcStr, id("06"), "xBairro", 2, 60, 1, l.xBairro, "Bairro");
  campo(g, K::tcInt, id("07"), "cMun", 1, 7, 1, n.cMun, "Código IBGE do município");
  if (!pd::validarCodigoMunicipio(n.cMun)) alerta(id("07"), "cMun", "Código IBGE do município", "Conteúdo inválido");
  campo(g, K::tcStr, id("08"), "xMun", 2, 60, 1, n.xMun, "Nome do município");
  campo(g, K::tcStr, id("09"), "UF", 2, 2, 1, n.UF, "Sigla da UF");
  if (!pd::validarUF(n.UF)) alerta(id("09"), "UF", "Sigla da UF", "Conteúdo inválido");
  // The postal code has occurrence 0 here, while the issuer's has 1.
  campo(g, K::tcInt, id("10"), "CEP", 8, 8, 0, l.CEP, "CEP");
  campo(g, K::tcInt, id("11"), "cPais", 1, 4, 0, l.cPais, "Código do País");
  if (l.cPais != 0 && !pd::validarCodigoPais(l.cPais)) alerta(id("11"), "cPais", "Código do País", "Conteúdo inválido");
  campo(g, K::tcStr, id("12"), "xPais", 2, 60, 0, l.xPais, "Nome do País");
  campo(g, K::tcStr, id("13"), "fone", 6, 14, 0, digitsOf(l.fone), "Telefone");
  campo(g, K::tcStr, id("14"), "email", 1, 60, 0, l.Email, "Endereço de E-mail");
  campo(g, K::tcStr, id("15"), "IE", 2, 14, 0, digitsOf(l.IE), "Inscrição Estadual");
}

void NFeWriterImpl::autXML(XmlElement inf) {
  // One autXML element per entry, directly under the parent with no wrapper; an empty list adds
  // nothing.
  for (const auto& a : nfe_.autXML) {
    XmlElement g = inf.addChild("autXML");
    cnpjCpf(g, "G51", "G52", a.CNPJCPF, 1, true);
  }
  limite("G50", "autXML", "", nfe_.autXML.Count(), 10);
}

void NFeWriterImpl::agropecuario(XmlElement inf) {
  const Tagropecuario& a = nfe_.agropecuario;
  // Pesticide prescriptions and the transit guide are alternatives: with at least one prescription
  // the method returns early, and a guide in the note is not written.
  if (!a.defensivo.empty()) {
    XmlElement g = inf.addChild("agropecuario");
    for (const auto& d : a.defensivo) {
      XmlElement e = g.addChild("defensivo");
      campo(e, K::tcStr, "ZF03", "nReceituario", 1, 30, 1, d.nReceituario);
      campo(e, K::tcStr, "ZF03a", "CPFRespTec", 1, 11, 1, d.CPFRespTec);
    }
    limite("ZF02", "defensivo", "", a.defensivo.Count(), 20);
    return;
  }
  // With neither prescriptions nor a guide type the method leaves before the agropecuario element
  // is created, so no empty group appears.
  if (a.guiaTransito.tpGuia == TtpGuia::tpgNenhum) return;
  XmlElement g = inf.addChild("agropecuario").addChild("guiaTransito");
  campo(g, K::tcStr, "ZF06", "tpGuia", 0, 1, 1, TipoGuiaToStr(a.guiaTransito.tpGuia));
  campo(g, K::tcStr, "ZF05", "UFGuia", 0, 2, 1, a.guiaTransito.UFGuia);
  campo(g, K::tcStr, "ZF07", "serieGuia", 1, 9, 0, a.guiaTransito.serieGuia);
  campo(g, K::tcInt, "ZF08", "nGuia", 1, 9, 1, a.guiaTransito.nGuia);
}

}  // namespace orvane::dfe::nfe
