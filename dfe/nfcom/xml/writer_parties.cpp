// The parties of the NFCom: issuer, recipient, subscriber, and the substituted or
// co-billed document.
#include "core/text.h"
#include "dfe/common/municipios.h"
#include "dfe/nfcom/xml/writer_impl.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/inscricaoestadual.h"

namespace orvane::dfe::nfcom {

namespace pd = platform::dfe;

// Writes the people and companies of the document: issuer, recipient, subscriber, and the earlier
// document being replaced or billed jointly. Issuer and recipient share endereco for addresses,
// and gSub and gCofat share gNF for a document that has no access key. Values are cleaned before
// they are written, and the checks run on the cleaned value; a failed check raises an alert beside
// the field and does not stop the run. A state registration keeps the word ISENTO and is otherwise
// cut down to its digits, both for writing and for checking.
std::string NFComWriterImpl::ie(const std::string& v) const {
  std::string t = trimmed(v);
  return t == "ISENTO" ? t : pd::onlyDigits(t);
}

// The ids array needs twelve slots when pais is true: 0 to 7 for street to UF, 8 and 9 for
// telephone and e-mail, 10 and 11 for the country. The country is written before the telephone
// although its slots come last, so slot order is not element order.
void NFComWriterImpl::endereco(XmlElement g, const TEndereco& a, const char* const* ids, bool pais, int minBairro) {
  // City code, city name and state are all taken from this result below, and the checks test it
  // too. Mixing in a raw field from the address could pair a code with the name of another city.
  Endereco n = normalizarMunicipio(o_, 1058, a.cMun, a.xMun, a.UF);
  campo(g, K::tcStr, ids[0], "xLgr", 2, 60, 1, a.xLgr, "Logradouro");
  campo(g, K::tcStr, ids[1], "nro", 1, 60, 1, numeroLogradouro(o_, a.nro), "Número do Logradouro");
  campo(g, K::tcStr, ids[2], "xCpl", 1, 60, 0, a.xCpl, "Complemento");
  campo(g, K::tcStr, ids[3], "xBairro", minBairro, 60, 1, a.xBairro, "Bairro");
  campo(g, K::tcInt, ids[4], "cMun", 7, 7, 1, n.cMun, "Código IBGE do município");
  if (!pd::validarCodigoMunicipio(n.cMun)) alerta(ids[4], "cMun", "Código IBGE do município", "Conteúdo inválido");
  campo(g, K::tcStr, ids[5], "xMun", 2, 60, 1, n.xMun, "Nome do município");
  campo(g, K::tcInt, ids[6], "CEP", 8, 8, 1, a.CEP, "CEP");
  campo(g, K::tcStr, ids[7], "UF", 2, 2, 1, n.UF, "Sigla da UF");
  // EX gets its own test, so an address marked as foreign raises an alert whatever validarUF
  // answers for it.
  if (!pd::validarUF(n.UF) || n.UF == "EX") alerta(ids[7], "UF", "Sigla da UF", "Conteúdo inválido");
  if (pais) {
    campo(g, K::tcInt, ids[10], "cPais", 4, 4, 0, a.cPais, "Código do País");
    campo(g, K::tcStr, ids[11], "xPais", 2, 60, 0, a.xPais, "Nome do País");
  }
  campo(g, K::tcStr, ids[8], "fone", 7, 12, 0, pd::onlyDigits(a.fone), "Telefone");
  campo(g, K::tcStr, ids[9], "email", 1, 60, 0, a.email, "Endereço de E-mail");
}

void NFComWriterImpl::emit(XmlElement inf) {
  const TEmit& e = nf_.Emit;
  XmlElement g = inf.addChild("emit");
  campo(g, K::tcStr, "#24", "CNPJ", 14, 14, 1, pd::lettersAndDigits(e.CNPJ), "CNPJ(MF)");
  // Checks the same stripped form that is written. Letters are kept, so a CNPJ typed as
  // 12.ABC.345/01DE-35 becomes the 14 characters 12ABC34501DE35.
  if (!pd::validarCNPJ(pd::lettersAndDigits(e.CNPJ))) alerta("#24", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
  campo(g, K::tcStr, "#25", "IE", 2, 14, 1, ie(e.IE), "Inscrição Estadual");
  if (o_.ValidarInscricoes) {
    // The empty case comes first, so a missing registration gets its own message instead of being
    // reported as invalid.
    if (trimmed(e.IE).empty())
      alerta("#25", "IE", "Inscrição Estadual", "Nenhum valor informado");
    else if (!pd::inscricaoEstadualValida(ie(e.IE), CUFtoUF(nf_.Ide.cUF)))
      alerta("#25", "IE", "Inscrição Estadual", "Conteúdo inválido");
  }
  campo(g, K::tcStr, "#26", "IEUFDest", 2, 14, 0, e.IEUFDest,
        "Inscrição Estadual Virtual do emitente na UF de Destino da partilha (IE Virtual)");
  campo(g, K::tcStr, "#27", "CRT", 1, 1, 1, CRTNFComToStr(e.CRT), "Código de Regime Tributário");
  campo(g, K::tcStr, "#28", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome");
  campo(g, K::tcStr, "#29", "xFant", 1, 60, 0, e.xFant, "Nome fantasia");
  // The last two slots are blank because pais is false for the issuer and endereco does not read
  // them.
  static const char* const ids[] = {"#31", "#32", "#33", "#34", "#35", "#36", "#37", "#38", "#39", "#40", "", ""};
  endereco(g.addChild("enderEmit"), e.EnderEmit, ids, false, 2);
}

void NFComWriterImpl::cnpjCpf(XmlElement parent, std::string_view idCnpj, std::string_view idCpf,
                              std::string_view value) {
  // Punctuation goes before the length is taken, since the length alone tells a CPF from a CNPJ.
  std::string v = pd::lettersAndDigits(trimmed(value));
  std::size_t n = v.size();
  if (n == 0) {
    // No identification is never written as a CNPJ of zeros.
    alerta(idCnpj, "CNPJ", "CNPJ", "Nenhum valor informado");
    return;
  }
  if (n <= 11) {
    // Restores lost leading zeros: 123456789 becomes 00123456789. A CNPJ must therefore arrive
    // with at least 12 characters, or it is handled as a CPF.
    v.insert(0, 11 - n, '0');
    campo(parent, K::tcStr, idCpf, "CPF", 0, 11, 1, v);
    if (!pd::validarCPF(v)) alerta(idCpf, "CPF", "CPF", "Conteúdo inválido");
  } else {
    // A longer value loses its tail and a shorter one gains zeros in front, so 12 characters get
    // two zeros. The check below then judges the adjusted text, not the input.
    if (v.size() > 14) v.resize(14);
    else if (v.size() < 14) v.insert(0, 14 - v.size(), '0');
    campo(parent, K::tcStr, idCnpj, "CNPJ", 0, 14, 1, v);
    if (!pd::validarCNPJ(v)) alerta(idCnpj, "CNPJ", "CNPJ", "Conteúdo inválido");
  }
}

void NFComWriterImpl::dest(XmlElement inf) {
  const TDest& d = nf_.Dest;
  XmlElement g = inf.addChild("dest");
  // Whatever is not production counts as a test environment, and the recipient's real name is then
  // replaced by the fixed notice.
  bool homologacao = nf_.Ide.tpAmb != TZAZiTipoAmbiente::taProducao;
  campo(g, K::tcStr, "#42", "xNome", 2, 60, 1,
        homologacao ? std::string("NFCOM EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") : d.xNome,
        "Razão social ou Nome");
  // A foreign or other identification takes precedence: when idOutros is filled, CNPJCPF is
  // neither written nor checked.
  if (!trimmed(d.idOutros).empty())
    campo(g, K::tcStr, "#45", "idOutros", 2, 20, 1, d.idOutros, "Idenditicação do destinatário outros");
  else
    cnpjCpf(g, "#43", "#44", d.CNPJCPF);
  campo(g, K::tcStr, "#46", "indIEDest", 1, 1, 1, indIEDestNFComToStr(d.indIEDest), "Indicador da IE do Destinatário");
  // A registration of blanks counts as absent, so no empty IE element is written for it.
  if (!trimmed(d.IE).empty()) campo(g, K::tcStr, "#47", "IE", 0, 14, 1, ie(d.IE), "Inscrição Estadual");
  campo(g, K::tcStr, "#48", "IM", 1, 15, 0, d.IM, "Inscrição Municipal");
  // Telephone and e-mail hold #60 and #61 in slots 8 and 9, while the country's #58 and #59 sit in
  // 10 and 11, as endereco expects.
  static const char* const ids[] = {"#50", "#51", "#52", "#53", "#54", "#55", "#56", "#57", "#60", "#61", "#58", "#59"};
  endereco(g.addChild("enderDest"), d.EnderDest, ids, true, 1);
  if (o_.ValidarInscricoes && !trimmed(d.IE).empty() && ie(d.IE) != "ISENTO") {
    // The recipient's registration is checked against the state of its own address. It is
    // normalised again here because endereco keeps its result to itself.
    Endereco n = normalizarMunicipio(o_, 1058, d.EnderDest.cMun, d.EnderDest.xMun, d.EnderDest.UF);
    if (!pd::inscricaoEstadualValida(ie(d.IE), n.UF)) alerta("#47", "IE", "Inscrição Estadual", "Conteúdo inválido");
  }
}

void NFComWriterImpl::assinante(XmlElement inf) {
  const Tassinante& a = nf_.assinante;
  XmlElement g = inf.addChild("assinante");
  campo(g, K::tcStr, "#61", "iCodAssinante", 1, 15, 1, a.iCodAssinante, "Código único de Identificação do assinante");
  campo(g, K::tcStr, "#62", "tpAssinante", 2, 2, 1, tpAssinanteToStr(a.tpAssinante), "Tipo de assinante");
  campo(g, K::tcStr, "#63", "tpServUtil", 1, 1, 1, tpServUtilToStr(a.tpServUtil), "Tipo de serviço utilizado");
  campo(g, K::tcStr, "#64", "nContrato", 1, 20, 0, a.nContrato, "Número do Contrato do assinante");
  campo(g, K::tcDat, "#65", "dContratoIni", 10, 10, 0, a.dContratoIni, "Data de início do contrato");
  campo(g, K::tcDat, "#66", "dContratoFim", 10, 10, 0, a.dContratoFim, "Data de término do contrato");
  // The state code depends on the main terminal number; without the number, cUFPrinc is left out
  // even when filled.
  if (!a.NroTermPrinc.empty()) {
    campo(g, K::tcStr, "#68", "NroTermPrinc", 7, 12, 1, a.NroTermPrinc,
          "Número do Terminal Principal do serviço contratado");
    campo(g, K::tcInt, "#69", "cUFPrinc", 2, 2, 1, a.cUFPrinc, "Código IBGE da UF");
  }
  // Each additional terminal adds two elements directly under assinante, with no element around
  // the pair. Only their order ties a number to its state, so both must be written in the same
  // pass.
  for (const auto& t : a.TermAdic) {
    campo(g, K::tcStr, "#71", "NroTermAdic", 7, 12, 1, t.NroTermAdic,
          "Número dos Terminais adicionais do serviço contratado");
    campo(g, K::tcInt, "#72", "cUFAdic", 2, 2, 1, t.cUFAdic, "Código IBGE da UF");
  }
}

// Callers come here only when the CNPJ is filled, which is how they tell that a document without a
// key was given.
void NFComWriterImpl::gNF(XmlElement parent, const TgNF& n) {
  XmlElement g = parent.addChild("gNF");
  campo(g, K::tcStr, "#77", "CNPJ", 14, 14, 1, n.CNPJ, "CNPJ(MF)");
  campo(g, K::tcInt, "#78", "mod", 2, 2, 1, n.Modelo, "Modelo do Documento Fiscal");
  campo(g, K::tcStr, "#79", "serie", 1, 3, 1, n.serie, "Série do Documento Fiscal");
  campo(g, K::tcStr, "#80", "nNF", 1, 9, 1, std::to_string(n.nNF), "Numero do Documento Fiscal");
  // An emission in May 2023 is written as 202305; an unset date reaches the field as an empty
  // text.
  campo(g, K::tcStr, "#81", "CompetEmis", 6, 6, 1, competencia(n.CompetEmis), "Ano e mês da emissão da NF (AAAAMM)");
  campo(g, K::tcStr, "#82", "hash115", 32, 32, 0, n.hash115, "Hash do registro no arquivo do convênio 115");
}

void NFComWriterImpl::gSub(XmlElement inf) {
  const TgSub& s = nf_.gSub;
  // No group is written unless a key or an issuer CNPJ names the earlier document; a motSub on its
  // own is dropped.
  if (s.chNFCom.empty() && s.gNF.CNPJ.empty()) return;
  XmlElement g = inf.addChild("gSub");
  // The key wins when both forms are filled, so gNF is used only as the substitute for a missing
  // key.
  if (!s.chNFCom.empty()) {
    campo(g, K::tcStr, "#75", "chNFCom", 44, 44, 1, s.chNFCom, "Chave de acesso da NFCom emitida pela Operadora Local");
    if (!pd::validarChaveAcesso(s.chNFCom))
      alerta("#75", "chNFCom", "Chave de acesso da NFCom emitida pela Operadora Local", "Conteúdo inválido");
  } else {
    gNF(g, s.gNF);
  }
  campo(g, K::tcStr, "#83", "motSub", 2, 2, 1, motSubToStr(s.motSub), "Motivo da substituição");
}

// Makes the same choice between key and gNF as gSub, but carries no reason field.
void NFComWriterImpl::gCofat(XmlElement inf) {
  const TgCofat& c = nf_.gCofat;
  if (c.chNFComLocal.empty() && c.gNF.CNPJ.empty()) return;
  XmlElement g = inf.addChild("gCofat");
  if (!c.chNFComLocal.empty()) {
    campo(g, K::tcStr, "#85", "chNFComLocal", 44, 44, 1, c.chNFComLocal,
          "Chave de acesso da NFCom emitida pela Operadora Local");
    if (!pd::validarChaveAcesso(c.chNFComLocal))
      alerta("#85", "chNFComLocal", "Chave de acesso da NFCom emitida pela Operadora Local", "Conteúdo inválido");
  } else {
    gNF(g, c.gNF);
  }
}

}  // namespace orvane::dfe::nfcom
