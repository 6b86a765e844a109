/*
 * Turns the XML of one fiscal document, an NF-e or a CT-e, into a purchase receipt held in memory.
 * CarregarXML reads the file, LerDocumento refuses what is malformed, mixed or not authorised, and
 * the Atribuir methods fill fentrada and its supplier or customer. The document itself stays in
 * fnfe or fcte, because the item steps run later and read it again. CheckCarregarNF settles who
 * the other party is before it looks for a duplicate receipt. AjustarItEntrada and
 * ValoresDoDocumento then pair receipt items with document items by position, so the two lists
 * must keep the same order. Refusals are thrown as ValidationError, and a refusal by the person as
 * Abort.
 */
#include "receipts/xmlimport/controller/importar_xml.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "session/rotina/datahora.h"
#include "session/rotina/numbermask.h"
#include "session/rotina/strings.h"
#include "core/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/zazi/nfe_abr.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/rotina/rotinas.h"
#include "fiscal/taxrules/model/regrast.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "receipts/entries/controller/aquisicao_entrada.h"
#include "receipts/entries/controller/campos_entrada.h"
#include "session/reference/orm/cfop.h"
#include "receipts/entries/orm/listas_compra.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"

namespace orvane::receipts {

namespace nfe = dfe::nfe;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Asked of the session on each call rather than kept, so every query below uses the company in
// force at that moment.
std::int64_t empresa() { return session().cdempresa(); }
std::string maiuscula(const std::string& s) { return core::upperAscii(s); }

// The text between the tags of the first element named so, empty when none.
std::string texto(const platform::dfe::XmlElement& raiz, const char* nome) {
  // A missing element and a blank one both give an empty string, so callers test or compare the
  // result without telling the two apart.
  const platform::dfe::XmlElement e = raiz.find(nome);
  return e ? core::trimBlanks(e.text()) : std::string();
}

// The fiscal documents in the tree, counted up to two.
int documentos(const platform::dfe::XmlElement& e) {
  // A document element counts as one and is not searched further. A wrapper holding NFe and
  // protNFe gives 1 + 0 = 1. The loop stops at two, but the sum can still reach 3 (one document,
  // then a wrapper of two), so callers must test for more than one and not for exactly two.
  const std::string nome = e.name();
  if (nome == "NFe" || nome == "CTe" || nome == "CTeOS" || nome == "CTeSimp" || nome == "GTVe") return 1;
  int n = 0;
  for (platform::dfe::XmlElement c = e.firstChild(); c && n < 2; c = c.nextSibling()) n += documentos(c);
  return n;
}

// A reading warning as the refusal says it: "código desconhecido em <element>:
// "<text>"", without what the reader did with it.
std::string codigoDesconhecido(std::string aviso) {
  // The cut is made at the last "; lido como", since the quoted text of the document comes earlier
  // and could hold the same words. The capital is lowered because the caller puts the warning
  // after "Arquivo xml inválido: ". A warning of another shape passes unchanged.
  const std::string::size_type fim = aviso.rfind("; lido como");
  if (fim != std::string::npos) aviso.erase(fim);
  if (aviso.rfind("Código", 0) == 0) aviso.replace(0, 1, "c");
  return aviso;
}

}  // namespace

TControllerImportarXML::TControllerImportarXML() = default;
// Defined here, where the document types that fnfe and fcte own are complete, as destroying them
// through a smart pointer requires.
TControllerImportarXML::~TControllerImportarXML() = default;

// An empty path gives 0 and leaves the receipt untouched. A document taken gives 1, and one
// refused throws, so 0 does not stand for a bad file.
int TControllerImportarXML::CarregarXML(const std::filesystem::path& arquivo) {
  if (arquivo.empty()) return 0;
  return CarregarTexto(LerArquivo(arquivo));
}

std::string TControllerImportarXML::LerArquivo(const std::filesystem::path& arquivo) {
  // The overloads that take an error code keep the filesystem library from throwing its own
  // exceptions, so what the person sees is one of the messages below.
  std::error_code erro;
  // Tested before opening, because some platforms let a stream open a folder and fail only at the
  // first read, where the cause could no longer be named.
  if (std::filesystem::is_directory(arquivo, erro))
    throw ValidationError("Não foi possível ler o arquivo " + arquivo.string() + ": é uma pasta.");
  // Larger than any document the reader takes: refused before it is read.
  const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, erro);
  // When the size cannot be obtained this test is passed over and the limit is applied while
  // reading instead.
  if (!erro && tamanho > platform::dfe::ParseLimits{}.maxBytes) throw ValidationError("Arquivo xml inválido.");
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw ValidationError("Não foi possível ler o arquivo " + arquivo.string() + ".");
  // A device shows no size on disk: it is refused once it passes the same.
  std::string texto;
  if (!core::lerFluxoAte(in, platform::dfe::ParseLimits{}.maxBytes, texto)) throw ValidationError("Arquivo xml inválido.");
  // Reaching the end of the file sets the eof and fail bits in normal use, so only bad(), a real
  // read error, is taken as failure. Without this test a file cut short by such an error would go
  // on as if it were whole.
  if (in.bad()) throw ValidationError("Não foi possível ler o arquivo " + arquivo.string() + ".");
  return texto;
}

// Returns true when nota was filled by an NF-e and false when conhecimento was filled by a
// transport document; any other outcome throws. The tests run from cheap to costly: encoding,
// well-formed XML, number of documents, fields, then authorisation and signature. An argument may
// already be filled when a later test throws, so the caller must not use either after an
// exception.
bool TControllerImportarXML::LerDocumento(const std::string& t, einvoice::TNFEZazi& nota,
                                          dfe::cte::TZAZiCTe& conhecimento) {
  // One document, read once as XML before any reading of its fields: a file of
  // several documents (side by side or in a wrapper) is refused at once.
  platform::dfe::XmlDocument doc;
  // What the readers say names the place (the line, the field and its text).
  auto recusar = [](const std::exception& e) {
    return ValidationError(std::string("Arquivo xml inválido: ") + e.what());
  };
  // The parser would take UTF-16 by its mark, the document readers would not: the
  // file is refused for its encoding rather than as an unknown document.
  if (t.rfind("\xFF\xFE", 0) == 0 || t.rfind("\xFE\xFF", 0) == 0 || t.find('\0') != std::string::npos)
    throw ValidationError("Arquivo xml inválido: o texto está em UTF-16; o documento fiscal é lido em UTF-8.");
  // Parsing comes first so that the count and the choice of reader below work on a tree and not on
  // a search through raw text.
  try {
    doc = platform::dfe::XmlDocument::parseUntrusted(t);
  } catch (const std::exception& e) {
    throw recusar(e);
  }
  // Counted before the kind is chosen. Otherwise a file with two notes would reach the reader and
  // only its first item would be used further on.
  const int quantos = documentos(doc.root());
  if (quantos > 1) throw ValidationError("Arquivo xml inválido: contém mais de um documento fiscal.");
  // Well formed, but neither an NF-e nor a transport document.
  if (quantos == 0) throw ValidationError("XML não é um documento válido.");
  if (doc.root().find("NFe")) {
    // An NF-e whose field does not fit is refused whole, not read as another document.
    bool lida = false;
    try {
      // The order of the conditions matters: Items(0) may be touched only once Count() is known to
      // be above zero. A note without an Id is refused too, since its key could not be compared
      // with the protocol.
      lida = nota.Loadnfe(t) && nota.componente().NotasFiscais.Count() > 0 &&
             !nota.componente().NotasFiscais.Items(0).NFe().infNFe.ID.empty();
    } catch (const std::exception& e) {
      throw recusar(e);
    }
    if (!lida) throw ValidationError("Arquivo xml inválido.");
    // A code the layout does not know (a tax situation, a payment kind) would be
    // taken as the list's default: the document is refused, naming the element.
    const std::vector<std::string>& avisos = nota.componente().NotasFiscais.Items(0).AvisosLeitura();
    // Only the first warning is named. One is enough to refuse the document, and the others show
    // up on the next attempt once it is corrected.
    if (!avisos.empty()) throw ValidationError("Arquivo xml inválido: " + codigoDesconhecido(avisos.front()) + ".");
    // Uses the tree parsed above, which spares a second parse of the NF-e.
    ConferirAutorizacao(doc);
    return true;
  }
  // A transport document.
  bool lido = false;
  // Exactly one document was counted and it is not an NF-e, so it is one of the transport kinds
  // that documentos() knows. No third case is left to handle.
  try {
    lido = conhecimento.Conhecimentos.LoadFromString(t) && conhecimento.Conhecimentos.Count() > 0;
  } catch (const std::exception& e) {
    throw recusar(e);
  }
  if (!lido) throw ValidationError("Arquivo xml inválido.");
  // This check takes the text and parses it again, unlike the one for an NF-e, which is handed the
  // tree.
  ConferirAutorizacaoCTe(t);
  return false;
}

// The document is read into local components first, so one refused by LerDocumento leaves dsxml,
// fnfe, fcte and the receipt as they were. The fields of the class change only after that call has
// returned.
int TControllerImportarXML::CarregarTexto(const std::string& t) {
  einvoice::TNFEZazi zazi;
  dfe::cte::TZAZiCTe componente;
  const bool nfe = LerDocumento(t, zazi, componente);
  dsxml = t;
  if (!nfe) {
    // Copied out of the component, which ends with this method. ValorServicoCTe and
    // AjustarItEntrada read this copy later, after the items exist.
    fcte = std::make_unique<dfe::cte::TCTe>(componente.Conhecimentos.Items(0).CTe());
    return AtribuirCTEObjeto(*fcte);
  }
  fnfe = std::make_unique<nfe::TNFe>(zazi.componente().NotasFiscais.Items(0).NFe());
  AtribuirNFEObjeto(*fnfe);
  // The freight type comes from the component and not from the copied note, so it has to be read
  // while zazi is still alive.
  fentrada.cdtpfrete = zazi.ObterCdTpFrete();
  return 1;
}

// For callers that hold just the text. The parser's own message is dropped here, whereas
// LerDocumento passes it on to the person.
void TControllerImportarXML::ConferirAutorizacao(const std::string& xml) {
  platform::dfe::XmlDocument doc;
  try {
    doc = platform::dfe::XmlDocument::parseUntrusted(xml);
  } catch (const std::exception&) {
    throw ValidationError("Arquivo xml inválido.");
  }
  ConferirAutorizacao(doc);
}

// Ties the protocol to the note in steps that depend on each other. The protocol must carry a key
// and an accepted status, its key must be the note's, its digest must be the one in the note's
// signature, and that signature must verify. The digest comparison alone would not show that the
// content still matches, and the signature alone would not show that this content is what the
// protocol refers to.
void TControllerImportarXML::ConferirAutorizacao(const platform::dfe::XmlDocument& doc) {
  const platform::dfe::XmlElement raiz = doc.root();
  const platform::dfe::XmlElement infProt = raiz.find("infProt");
  // A missing infProt and a blank chNFe end in the same refusal, so a note that was signed but
  // never sent is reported as not authorised.
  const std::string chave = infProt ? platform::dfe::onlyDigits(texto(infProt, "chNFe")) : std::string();
  if (chave.empty()) throw ValidationError("XML não autorizado.");
  const std::string situacao = texto(infProt, "cStat");
  // Any status but these two is refused, an empty one included. The message carries the status and
  // the reason written in the protocol, so the person can see why.
  if (situacao != "100" && situacao != "150")
    throw ValidationError("A nota fiscal do xml não está autorizada (" + situacao + " - " + texto(infProt, "xMotivo") +
                          ").");
  const platform::dfe::XmlElement infNFe = raiz.find("infNFe");
  const platform::dfe::XmlElement documento = raiz.find("NFe");
  if (!infNFe || !documento) throw ValidationError("Arquivo xml inválido.");
  const std::string id = infNFe.attribute("Id");
  // The Id holds the key after the letters NFe: "NFe123" is compared as "123". An Id without the
  // prefix is compared as it stands.
  const std::string doDocumento = id.rfind("NFe", 0) == 0 ? id.substr(3) : id;
  if (doDocumento != chave)
    throw ValidationError("A chave do protocolo (" + chave + ") não é a chave da nota fiscal do xml (" + doDocumento +
                          ").");
  // Searched under the NFe element and not from the root, so a signature that sits elsewhere in
  // the wrapper, for instance in the protocol, is not mistaken for the note's.
  const platform::dfe::XmlElement assinatura = documento.find("Signature");
  if (!assinatura || texto(assinatura, "DigestValue") != texto(infProt, "digVal"))
    throw ValidationError("O protocolo de autorização não corresponde à nota fiscal do xml.");
  // Left for last, as it is the costly step and the ones before already sort out a wrong or
  // unauthorised file with a clearer message.
  const platform::dfe::SignatureCheck conferida = platform::dfe::verifySignature(doc, "infNFe");
  if (!conferida.valid) throw ValidationError("A assinatura da nota fiscal do xml não confere: " + conferida.message);
}

// The same chain of checks as for an NF-e, with chCTe, infCte and CTe in place of the note's
// elements. A change to the rules of one, such as the accepted statuses, has to be carried over to
// the other.
void TControllerImportarXML::ConferirAutorizacaoCTe(const std::string& xml) {
  platform::dfe::XmlDocument doc;
  try {
    doc = platform::dfe::XmlDocument::parseUntrusted(xml);
  } catch (const std::exception&) {
    throw ValidationError("Arquivo xml inválido.");
  }
  const platform::dfe::XmlElement raiz = doc.root();
  // As an NF-e: a transport document the authority never processed has no key
  // for the books, and its signature would go unchecked.
  const platform::dfe::XmlElement infProt = raiz.find("infProt");
  if (!infProt) throw ValidationError("XML não autorizado.");
  const std::string chave = platform::dfe::onlyDigits(texto(infProt, "chCTe"));
  if (chave.empty()) throw ValidationError("XML não autorizado.");
  const std::string situacao = texto(infProt, "cStat");
  if (situacao != "100" && situacao != "150")
    throw ValidationError("O conhecimento de transporte do xml não está autorizado (" + situacao + " - " +
                          texto(infProt, "xMotivo") + ").");
  const platform::dfe::XmlElement infCte = raiz.find("infCte");
  const platform::dfe::XmlElement documento = raiz.find("CTe");
  if (!infCte || !documento) throw ValidationError("Arquivo xml inválido.");
  const std::string id = infCte.attribute("Id");
  const std::string doDocumento = id.rfind("CTe", 0) == 0 ? id.substr(3) : id;
  if (doDocumento != chave)
    throw ValidationError("A chave do protocolo (" + chave + ") não é a chave do conhecimento de transporte do xml (" +
                          doDocumento + ").");
  const platform::dfe::XmlElement assinatura = documento.find("Signature");
  if (!assinatura || texto(assinatura, "DigestValue") != texto(infProt, "digVal"))
    throw ValidationError("O protocolo de autorização não corresponde ao conhecimento de transporte do xml.");
  // The CTe element is verified as a document of its own, so only the signature inside it is
  // considered and nothing else in the wrapper takes part.
  const platform::dfe::SignatureCheck conferida = platform::dfe::verifySignature(documento.standaloneXml(), "infCte");
  if (!conferida.valid)
    throw ValidationError("A assinatura do conhecimento de transporte do xml não confere: " + conferida.message);
}

// The recipient and the authorisation are checked before the receipt is written to, so those two
// refusals leave fentrada unchanged. The issuer must be settled before the document situation is
// final, and the payables come last.
void TControllerImportarXML::AtribuirNFEObjeto(const nfe::TNFe& n) {
  // 1. The recipient is the company, unless the tax office issued the document.
  const std::string destinatario = app::TXStr::formatarCNPJ(n.Dest.CNPJCPF);
  // Compared in formatted form with the column as stored, so punctuation counts here.
  // CheckTomador, its counterpart for a CT-e, compares digits only.
  const std::string empresaCnpj =
      TGetSQL::getStr("select nucnpj from empresa where cdempresa=:e", {{"e", empresa()}});
  if (destinatario != empresaCnpj && n.Avulsa.CNPJ.empty())
    throw ValidationError("O Destinatário do xml (" + destinatario + ") não é o mesmo da empresa.");
  // 2. Only a document the authority processed.
  if (n.procNFe.chNFe.empty()) throw ValidationError("XML não autorizado.");
  // 3. The header.
  TEntrada& e = fentrada;
  const auto& t = n.Total.ICMSTot;
  e.nuentrada = std::to_string(n.Ide.nNF);
  e.nuserie = std::to_string(n.Ide.serie);
  e.nuchavenfe = n.procNFe.chNFe;
  e.nudocfiscalicms = std::to_string(n.Ide.modelo);
  e.vlicms = t.vICMS;
  e.vlbaseicms = t.vBC;
  e.vlicmssubtrib = t.vST;
  // The base is copied only along with a value of the tax. A note that names a base but no value
  // leaves the receipt's base alone.
  if (t.vST > core::Currency{}) e.vlbaseicmssubtrib = t.vBCST;
  e.vlfrete = t.vFrete;
  e.vlseguro = t.vSeg;
  e.vldesconto = t.vDesc;
  if (t.vDesc != core::Currency{}) e.bodescontoitem = "S";
  e.vlipi = t.vIPI;
  e.vloutdespesa = t.vOutro;
  e.vltotal = t.vNF;
  e.vlliquido = t.vNF;
  e.vlproduto = t.vProd;
  e.nuplaca = n.Transp.veicTransp.placa;
  // Only the first volume gives its kind; a note with several kinds of packing keeps just that
  // one.
  if (!n.Transp.Vol.empty()) e.dsespecie = n.Transp.Vol[0].esp;
  e.dtemissao = core::Date(n.Ide.dEmi);
  // Both dates start as the same day, taken from DtBanco and not from the document, whose own date
  // goes to dtemissao.
  e.dtentrada = e.dtsaida = app::TXDataHora::DtBanco();
  e.nustdocumento = "00";
  e.boipibcicms = e.ConfigurarIPIBCICMS();
  if (!n.Transp.veicTransp.UF.empty())
    e.cduf = static_cast<std::int32_t>(
        TGetSQL::getInt("select cduf from uf where sguf=:s", {{"s", n.Transp.veicTransp.UF}}));
  e.boicmsstitem = e.vlicmssubtrib > core::Currency{} ? "S" : "N";
  e.bofreteitem = e.vlfrete > core::Currency{} ? "S" : "N";
  e.booutdespesaitem = e.vloutdespesa > core::Currency{} ? "S" : "N";
  if (e.nuchavenfe.empty() && n.infNFe.ID.size() > 3) e.nuchavenfe = n.infNFe.ID.substr(3, 44);
  if (!n.Avulsa.CNPJ.empty()) e.nustdocumento = "08";
  // The last assignment wins. The situation starts as "00", becomes "08" when Avulsa is filled,
  // "06" for a complementary note even if Avulsa is filled, and "08" again further down when the
  // issuer is a natural person. Reordering these lines changes the result for notes that meet two
  // of the conditions.
  if (n.Ide.finNFe == nfe::TpcnFinalidadeNFe::fnComplementar) e.nustdocumento = "06";
  // 4. The issuer; 5. a natural person's document is of the special regime,
  // whatever its purpose.
  SetFornecedorXMLNFE(n);
  // Reads the person type that SetFornecedorXMLNFE has just loaded or prepared, so it cannot move
  // above that call.
  if (ffornecedor.tppessoa == "F") e.nustdocumento = "08";
  // 6. The payables of the instalments.
  SetAutpagtoXMLNFE(n);
}

// Fills type, header and issuer but copies no amounts. The value of the service is read from fcte
// afterwards, by ValorServicoCTe and by AjustarItEntrada.
int TControllerImportarXML::AtribuirCTEObjeto(const dfe::cte::TCTe& c) {
  TEntrada& e = fentrada;
  // 1. The company's type for transport documents.
  const std::int64_t tipo = TGetSQL::getInt(
      "select first 1 cdtpentrada from tpentrada where nudocfiscalicms='57' and cdempresa=:e order by cdtpentrada",
      {{"e", empresa()}});
  // Where several types qualify, the query takes the lowest code: of types 3 and 7 it gives 3.
  // Without one the receipt could not be classified, so the import stops.
  if (tipo == 0) throw ValidationError("Não existe um tipo de compra para conhecimento de transporte.");
  e.cdtpentrada = static_cast<std::int32_t>(tipo);
  // Has to follow the assignment of cdtpentrada, the code it works from.
  e.AtualizarTPEntrada();
  // 2. The company takes the service.
  CheckTomador(c);
  // 3. The header.
  e.dtemissao = core::Date(c.ide.dhEmi);
  e.nuentrada = std::to_string(c.ide.nCT);
  e.nuserie = std::to_string(c.ide.serie);
  e.nuchavenfe = c.procCTe.chCTe;
  e.nudocfiscalicms = std::to_string(c.ide.modelo);
  using dfe::cte::TpcteTipoCTe;
  // A type of CT-e outside the first three falls to "3", so a value added to the enumeration would
  // land there as well.
  e.cdctefinalidadeemissao = c.ide.tpCTe == TpcteTipoCTe::tcNormal        ? "0"
                             : c.ide.tpCTe == TpcteTipoCTe::tcComplemento ? "1"
                             : c.ide.tpCTe == TpcteTipoCTe::tcAnulacao    ? "2"
                                                                          : "3";
  // 4. The issuer.
  SetFornecedorXMLCTE(c);
  return 1;
}

// Zero when no CT-e is loaded, so it can be called for an NF-e too.
core::Currency TControllerImportarXML::ValorServicoCTe() const {
  return fcte ? fcte->vPrest.vRec : core::Currency();
}

void TControllerImportarXML::CheckTomador(const dfe::cte::TCTe& c) const {
  const TControllerAquisicaoEntrada::TomadorCTe t = TControllerAquisicaoEntrada::Tomador(c);
  const std::string empresaCnpj = TGetSQL::getStr("select nucnpj from empresa where cdempresa=:e", {{"e", empresa()}});
  // Both sides are reduced to digits, so a formatted number in the company's record matches a
  // plain one in the document.
  if (platform::dfe::onlyDigits(t.CNPJCPF) != platform::dfe::onlyDigits(empresaCnpj))
    throw ValidationError("O tomador de serviço (" + t.xNome + ")\r" + "não é o mesmo da empresa.");
}

// Finds the issuer among the company's suppliers, or fills ffornecedor as a draft with
// cdfornecedor left unset on the receipt. That missing code is what makes CheckCarregarNF offer
// the registration later. Names and address are taken as written, while the NF-e counterpart puts
// them in capitals.
void TControllerImportarXML::SetFornecedorXMLCTE(const dfe::cte::TCTe& c) {
  TEntrada& e = fentrada;
  const std::string digitos = platform::dfe::onlyDigits(c.emit.CNPJ);
  const std::string formatado = app::TXStr::formatarCNPJ(digitos);
  e.tpforncliente = "F";
  const std::int64_t f = TGetSQL::getInt(
      "select first 1 cdfornecedor from fornecedor where cdempresa=:e and (nucnpj=:f or nucnpj=:d) order by "
      "cdfornecedor",
      {{"e", empresa()}, {"f", formatado}, {"d", digitos}});
  // The search accepts the number with or without punctuation, as records may hold either. The
  // code goes to the receipt only if the record also loads; otherwise the issuer is treated as
  // new.
  if (f != 0 && ffornecedor.Select(empresa(), f)) {
    e.cdfornecedor = f;
    return;
  }
  // Prepared for its registration; no customer is offered for a CT-e.
  masterdata::TFornecedor& n = ffornecedor;
  const auto& end = c.emit.enderEmit;
  n.nmfornecedor = c.emit.xFant;
  n.rzsocial = c.emit.xNome;
  n.dsendereco = end.xLgr;
  n.dsnumero = end.nro;
  n.dscomplemento = end.xCpl;
  n.nmbairro = end.xBairro;
  n.cdmunicipio = end.cMun;
  n.cduf = static_cast<std::int32_t>(TGetSQL::getInt("select cduf from uf where sguf=:s", {{"s", end.UF}}));
  std::string cep = std::to_string(end.CEP);
  // The postal code arrives as a number and has lost its leading zeros: 1234567 becomes "01234567"
  // and then "01234-567". Without the padding the two substr calls would split it in the wrong
  // place.
  if (cep.size() < 8) cep.insert(0, 8 - cep.size(), '0');
  n.nucep = cep.substr(0, 5) + "-" + cep.substr(5, 3);
  n.nufone1 = end.fone;
  n.nucnpj = formatado;
  n.tppessoa = "J";
  n.nuinscest = c.emit.IE;
  n.cdindiedest = n.nuinscest.empty() ? 3 : 1;
}

// Ends in one of three ways: an existing supplier, an existing customer the person agrees to use,
// or a supplier draft for later registration. The supplier is tried first, so a party registered
// as both is taken as supplier without a question.
void TControllerImportarXML::SetFornecedorXMLNFE(const nfe::TNFe& n) {
  const std::string doc = platform::dfe::onlyDigits(n.Emit.CNPJCPF);
  // Fourteen digits mean a company; any other length is handled as a natural person, which decides
  // the column searched, the field filled and tppessoa.
  const bool cnpj = doc.size() == 14;
  const std::string formatado = cnpj ? app::TXStr::formatarCNPJ(doc) : app::TXStr::formatarCPF(doc);
  const std::string coluna = cnpj ? "nucnpj" : "nucpf";
  const platform::db::Params p{{"e", empresa()}, {"f", formatado}, {"d", n.Emit.CNPJCPF}};
  // Table and column names are joined into the text because they cannot be bound as parameters;
  // they come only from the fixed words in this method. The values of the document go through p.
  auto achar = [&](const std::string& tabela) {
    return TGetSQL::getInt("select first 1 cd" + tabela + " from " + tabela + " where cdempresa=:e and (" + coluna +
                               "=:f or " + coluna + "=:d) order by cd" + tabela,
                           p);
  };
  TEntrada& e = fentrada;
  if (const std::int64_t f = achar("fornecedor"); f != 0 && ffornecedor.Select(empresa(), f)) {
    e.cdfornecedor = f;
    e.tpforncliente = "F";
    return;
  }
  if (const std::int64_t c = achar("cliente"); c != 0 && fcliente.Select(empresa(), c)) {
    // Set before the question and kept even when the answer is no. CheckCarregarNF reads it so as
    // not to offer a customer registration for a party that already is one.
    fboencontroucliente = true;
    if (session().interaction().confirm("Não foi encontrado um fornecedor cadastrado para esta nota.\rMas foi "
                                        "encontrado um cliente cadastrado.\rDeseja usar o cliente?")) {
      e.cdcliente = c;
      e.tpforncliente = "C";
      return;
    }
    // Clearing the code keeps notaExiste from matching receipts of the customer just declined. The
    // other fields stay loaded.
    fcliente.cdcliente = 0;
  }
  // Prepared for its registration.
  masterdata::TFornecedor& f = ffornecedor;
  const auto& end = n.Emit.EnderEmit;
  f.rzsocial = maiuscula(n.Emit.xNome);
  f.dsendereco = maiuscula(end.xLgr);
  f.dsnumero = maiuscula(end.nro);
  f.dscomplemento = maiuscula(end.xCpl);
  f.nmbairro = maiuscula(end.xBairro);
  f.cdmunicipio = end.cMun;
  f.cduf = static_cast<std::int32_t>(TGetSQL::getInt("select cduf from uf where sguf=:s", {{"s", end.UF}}));
  std::string cep = std::to_string(end.CEP);
  if (cep.size() < 8) cep.insert(0, 8 - cep.size(), '0');
  f.nucep = cep.substr(0, 5) + "-" + cep.substr(5, 3);
  f.nufone1 = end.fone;
  f.nuinscest = n.Emit.IE;
  // The trade name is optional in the document, so the legal name stands in for it; rzsocial must
  // therefore be filled first.
  f.nmfornecedor = maiuscula(n.Emit.xFant).empty() ? f.rzsocial : maiuscula(n.Emit.xFant);
  if (cnpj) f.nucnpj = formatado;
  else f.nucpf = formatado;
  f.tppessoa = cnpj ? "J" : "F";
  f.cdindiedest = f.nuinscest.empty() ? 3 : 1;
  e.tpforncliente = "F";
}

// Validates every instalment and the sum before the first payable is created, so a refusal here
// adds none to the receipt. A note without instalments passes and gets no payables.
void TControllerImportarXML::SetAutpagtoXMLNFE(const nfe::TNFe& n) {
  // The document's rule for an instalment without its date: paid in cash.
  bool vista = !n.pag.empty();
  // True only if there is at least one payment and all of them are at sight. One payment on credit
  // makes every undated instalment an error.
  for (const auto& p : n.pag) vista = vista && p.indPag == nfe::TpcnIndicadorPagamento::ipVista;
  core::Currency soma;
  for (const auto& d : n.Cobr.Dup) {
    if (d.dVenc.isEmpty() && !vista)
      throw ValidationError("A parcela " + (d.nDup.empty() ? std::string("sem número") : d.nDup) +
                            " do xml não possui data de vencimento.\rInforme o vencimento no documento do "
                            "fornecedor para continuar.");
    soma += d.vDup;
  }
  // The instalments pay the bill the document names (its net value after the
  // bill's own discount), or the document's total without a bill.
  const bool fatura = n.Cobr.Fat.vLiq > core::Currency{};
  // With a total of 1000.00 and a bill of 950.00 net, two instalments of 475.00 are accepted.
  // Without the bill the same two would be refused, as 1000.00 would be due.
  const core::Currency devido = fatura ? n.Cobr.Fat.vLiq : n.Total.ICMSTot.vNF;
  // The comparison has no tolerance: three instalments of 333.33 add up to 999.99 and are refused
  // against 1000.00.
  if (!n.Cobr.Dup.empty() && soma != devido)
    throw ValidationError("A soma das parcelas do xml (" + app::formatNumber("###,###,##0.00", soma) + ") difere do " +
                          (fatura ? "valor líquido da fatura (" : "valor total da nota fiscal (") +
                          app::formatNumber("###,###,##0.00", devido) + ").");
  for (const auto& d : n.Cobr.Dup) {
    finance::TAutPagto* a = fentrada.autpagto.New();
    // An empty due date gets this far only when all payments are at sight, and the payable then
    // falls due on the day of issue.
    a->dtvencimento = d.dVenc.isEmpty() ? core::Date(n.Ide.dEmi) : core::Date(d.dVenc);
    a->vlautpagto = d.vDup;
    // Nothing has been paid yet, so the open balance starts equal to the value.
    a->vlsaldo = d.vDup;
  }
  if (!fentrada.autpagto.empty()) fentrada.AtribuirAutPagto();
}

// A receipt is the same one when party, number, series and date of issue all agree, since two
// suppliers may well use the same number. The supplier and the customer are both tried, because
// either may be the party.
bool TControllerImportarXML::notaExiste() const {
  const TEntrada& e = fentrada;
  auto existe = [&](const char* coluna, std::int64_t codigo) {
    return TGetSQL::getInt(std::string("select count(*) from entrada where cdempresa=:e and ") + coluna +
                               "=:c and nuentrada=:n and nuserie=:s and dtemissao=:d",
                           {{"e", empresa()}, {"c", codigo}, {"n", e.nuentrada}, {"s", e.nuserie}, {"d", e.dtemissao}}) >
           0;
  };
  return existe("cdfornecedor", ffornecedor.cdfornecedor) || existe("cdcliente", fcliente.cdcliente);
}

// To be called after the document is loaded and before the receipt is used. The party is settled
// before the search for a duplicate, because that search goes by the party's code.
void TControllerImportarXML::CheckCarregarNF(bool bonovo, core::Date dtentrada) {
  TEntrada& e = fentrada;
  // The same day is allowed, and the test is skipped when either date is empty.
  if (!dtentrada.isEmpty() && !e.dtemissao.isEmpty() && dtentrada < e.dtemissao)
    throw ValidationError("Data de entrada " + core::displayDate(dtentrada) + " não pode ser menor que\r" +
                          "a data de emissão " + core::displayDate(e.dtemissao) + " do documento.");
  // With bonovo false an unknown party is left unresolved and no question is asked.
  if (e.cdfornecedor == 0 && e.cdcliente == 0 && bonovo) {
    core::Interaction& pessoa = session().interaction();
    const std::string documento = ffornecedor.nucnpj.empty() ? ffornecedor.nucpf : ffornecedor.nucnpj;
    if (pessoa.confirm("O fornecedor " + ffornecedor.nmfornecedor + " (" + documento + ") " +
                       "não existe no sistema.\rDeseja cadastrá-lo?")) {
      // The registration is delegated to a callback that returns the new code. With no callback
      // installed, or a 0 from it, the import is aborted.
      const std::int64_t cd = novoFornecedor ? novoFornecedor(ffornecedor) : 0;
      // The record is loaded again by its code so that ffornecedor holds what was stored, which
      // may differ from the draft.
      if (cd == 0 || !ffornecedor.Select(empresa(), cd)) throw core::Abort();
      e.cdfornecedor = cd;
    } else {
      // The order matters: when a customer was already found and declined, the question is skipped
      // and the import ends at once.
      if (fboencontroucliente || !pessoa.confirm("Deseja cadastrá-lo como cliente?")) throw core::Abort();
      masterdata::TCliente& c = fcliente;
      const masterdata::TFornecedor& f = ffornecedor;
      c.rzsocial = f.rzsocial;
      c.dsendereco = f.dsendereco;
      c.dsnumero = f.dsnumero;
      c.dscomplemento = f.dscomplemento;
      c.nmbairro = f.nmbairro;
      c.cdmunicipio = f.cdmunicipio;
      c.cduf = f.cduf;
      c.nucep = f.nucep;
      c.nufone1 = f.nufone1;
      c.nuinscest = f.nuinscest;
      c.nmcliente = f.nmfornecedor;
      c.nucnpj = f.nucnpj;
      c.nucpf = f.nucpf;
      c.tppessoa = f.tppessoa;
      c.cdindiedest = f.cdindiedest;
      const std::int64_t cd = novoCliente ? novoCliente(c) : 0;
      if (cd == 0 || !fcliente.Select(empresa(), cd)) throw core::Abort();
      e.cdcliente = cd;
      // Replaces the "F" set when the supplier draft was prepared; the receipt would otherwise
      // carry a customer's code under a supplier's mark.
      e.tpforncliente = "C";
    }
  }
  // Runs for a party found, newly registered or left unresolved alike.
  if (notaExiste()) {
    if (e.cdfornecedor != 0)
      throw ValidationError("A nota " + e.nuentrada + "\r" + "do fornecedor " + ffornecedor.rzsocial +
                            " já existe no sistema.");
    throw ValidationError("A nota " + e.nuentrada + "\r" + "do cliente " + fcliente.rzsocial + " já existe no sistema.");
  }
}

// ------------------------------------------------------------ the items

namespace {

core::Currency arred4(double v) { return core::Currency::fromDouble(v); }
double arred2(double v, bool arredondar) { return app::TXRotinas::roundzv(v, arredondar, false); }

}  // namespace

// The receipt type and the company must both have the option on; either one can switch accounts
// off for the items.
bool TControllerImportarXML::AtivarPlConta() const {
  return fentrada.tpentrada.boplconta == "S" && campos::daEmpresa("boplconta") == "S";
}
bool TControllerImportarXML::AtivarCntCusto() const {
  return fentrada.tpentrada.bocntcusto == "S" && campos::daEmpresa("bocntcusto") == "S";
}

// Completes items that already exist in the receipt, with product, quantity and unit price set,
// using the figures of the document. Item i takes the data of Det[i], so inserting, removing or
// sorting items beforehand would give them another line's taxes. The figures of the document go in
// first, because the expected taxes and ConfigurarItemProduto work from them.
void TControllerImportarXML::AjustarItEntrada() {
  TEntrada& e = fentrada;
  e.AtualizarTPEntrada();
  const std::string basesemicms = campos::daEmpresa("bobasesemicmsentrada") == "S" ? "S" : "N";
  const bool arredondar = e.boarredondar == "S";
  if (e.nudocfiscalicms == "57") {
    // The one item of the service: its value and the ICMS of the CT-e.
    if (!fcte || e.itentrada.items.empty()) return;
    TITentrada& it = *e.itentrada.items[0];
    it.cdentrada = e.cdentrada;
    // A code is generated only when there is none, so running the method again keeps the item's
    // identity.
    if (it.cditentrada == 0) it.cditentrada = persistence::TGerar::GerarCodigo("itentrada");
    it.qtitem = 1;
    it.vlunitario = fcte->vPrest.vRec.toDouble();
    it.vltotal = arred4(it.vlunitario * 1);
    const auto& icms = fcte->imp.ICMS.ICMS00;
    it.vlbaseicms = icms.vBC;
    it.alicms = icms.pICMS.toDouble();
    it.vlicms = icms.vICMS;
    ConfigurarItemProduto(it);
    // Asked after ConfigurarItemProduto, which may be what supplies the CFOP.
    it.bogerafinanceiro = listasCompra().Cfop().bogerafinanceiro(it.cdcfop) == "S" ? "S" : "N";
    return;
  }
  if (!fnfe) return;
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Itens", 1);
  progresso->setMax(0, static_cast<int>(e.itentrada.items.size()));
  for (std::size_t i = 0; i < e.itentrada.items.size(); ++i) {
    TITentrada& it = *e.itentrada.items[i];
    // Items beyond the last line of the document are left as they are, rather than read past the
    // end of Det.
    if (i >= fnfe->Det.Count()) break;
    progresso->step(0, {});
    const nfe::TDetCollectionItem& det = fnfe->Det[i];
    const auto& prod = det.Prod;
    const auto& icms = det.Imposto.ICMS;
    const auto& ipi = det.Imposto.IPI;
    it.cdentrada = e.cdentrada;
    // The document's total prevails over the computed one. Three units at 3.33 give 9.99; if the
    // note says 10.00, the item gets 10.00 and is marked as adjusted, so the difference is known
    // to be intended.
    it.vltotal = arred4(it.vlunitario * it.qtitem);
    if (prod.vProd != it.vltotal) {
      it.boajustetotal = "S";
      it.vltotal = prod.vProd;
    }
    it.bobasesemicms = basesemicms;
    it.vloutdespesa = prod.vOutro;
    it.vlfrete = prod.vFrete;
    it.vldesconto = prod.vDesc;
    it.vlbaseicms = icms.vBC;
    it.alicms = icms.pICMS.toDouble();
    it.vlicms = icms.vICMS;
    it.pdif = icms.pDif.toDouble();
    it.vicmsdif = icms.vICMSDif;
    it.vicmsdeson = icms.vICMSDeson;
    it.bodeduzdeson = icms.indDeduzDeson == dfe::TIndicadorEx::tieSim ? "S" : "N";
    it.vlbaseicmssubtrib = icms.vBCST;
    it.vlicmssubtrib = icms.vICMSST;
    it.alicmssubtrib = icms.pICMSST.toDouble();
    it.vfcpst = icms.vFCPST;
    it.alicmsred = icms.pRedBC.toDouble();
    it.prmrgvladicionadoicmssubtrib = icms.pMVAST.toDouble();
    it.cdorigem = einvoice::TDfeZazi::CdOrigem(icms.orig);
    it.vlbaseipi = ipi.vBC;
    it.alipi = ipi.pIPI.toDouble();
    it.vlipi = ipi.vIPI;
    // Recomputes the tax only to compare it. On a base of 200.00 at 5% it expects 10.00; if the
    // document says 10.01, that value is kept and the item is marked as adjusted. Base and rate
    // must already be on the item.
    const double ipiEsperado = arred2(it.CalcularBaseIPI(e.boarredondar).toDouble() * it.alipi / 100, arredondar);
    if (core::Currency::fromDouble(ipiEsperado) != it.vlipi) it.boajusteipi = "S";
    // The same comparison for ICMS, made before ConfigurarItemProduto changes the fiscal
    // situation.
    const double icmsEsperado =
        arred2(it.CalcularBaseICMS("N", e.boarredondar).toDouble() * it.alicms / 100, arredondar);
    if (core::Currency::fromDouble(icmsEsperado) != it.vlicms) it.boicmsajuste = "S";
    ConfigurarItemProduto(it);
    if (it.alicms == 0 && icms.pICMS > core::Currency{}) it.alicms = icms.pICMS.toDouble();
    it.bogerafinanceiro = listasCompra().Cfop().bogerafinanceiro(it.cdcfop) == "S" ? "S" : "N";
  }
}

// Brings the IBS and CBS figures and the final totals from the NF-e, with the same pairing by
// position as AjustarItEntrada. It overwrites what the receipt held, so a calculation run after it
// would replace the document's values. It does nothing for a CT-e.
void TControllerImportarXML::ValoresDoDocumento() {
  TEntrada& e = fentrada;
  if (!fnfe || e.nudocfiscalicms == "57") return;
  for (std::size_t i = 0; i < e.itentrada.items.size() && i < fnfe->Det.Count(); ++i) {
    TITentrada& it = *e.itentrada.items[i];
    const dfe::nfe::TIBSCBS& d = fnfe->Det[i].Imposto.IBSCBS;
    // An item whose line has no such situation keeps the values it already has, and these still
    // enter the sums below.
    if (d.CST == dfe::TCSTIBSCBS::cstNenhum) continue;
    const dfe::nfe::TgIBSCBS& g = d.gIBSCBS;
    it.nucstibscbs = dfe::CSTIBSCBSToStr(d.CST);
    it.nucclasstrib = d.cClassTrib;
    it.vbcibscbs = core::Currency::fromDouble(g.vBC);
    it.pibsuf = g.gIBSUF.pIBSUF;
    it.vibsuf = core::Currency::fromDouble(g.gIBSUF.vIBSUF);
    it.pibsmun = g.gIBSMun.pIBSMun;
    it.vibsmun = core::Currency::fromDouble(g.gIBSMun.vIBSMun);
    it.pcbs = g.gCBS.pCBS;
    it.vcbs = core::Currency::fromDouble(g.gCBS.vCBS);
    it.predaliq = g.gCBS.gRed.pRedAliq;
  }
  // The header figures are added up from the items and not read from the document's totals, so
  // header and items agree.
  e.vbcibscbs = e.itentrada.Soma(&TITentrada::vbcibscbs);
  e.vcbs = e.itentrada.Soma(&TITentrada::vcbs);
  e.vibsuf = e.itentrada.Soma(&TITentrada::vibsuf);
  e.vibsmun = e.itentrada.Soma(&TITentrada::vibsmun);
  e.vltotal = fnfe->Total.ICMSTot.vNF;
  // The retention is not part of the document's total: 1000.00 with 50.00 retained leaves 950.00
  // net.
  e.vlliquido = e.vltotal - e.vlretencao;
}

double TControllerImportarXML::QuantidadeNaUnidadeDoProduto(const stock::TProduto& p, const std::string& uCom,
                                                             double qCom) {
  // Without a second unit, or with a factor that is not above zero, there is nothing to convert by
  // and the quantity is returned as it came.
  if (p.cdunidade2 == 0 || !(p.prunidade > 0)) return qCom;
  const std::string segunda = TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u",
                                              {{"e", p.cdempresa}, {"u", p.cdunidade2}});
  // Converts only when the document uses the product's second unit. Case and outer blanks are
  // ignored, so " cx " matches "CX"; any other unit leaves the quantity unchanged.
  if (segunda.empty() || !core::equalsIgnoreCase(core::trimBlanks(segunda), core::trimBlanks(uCom))) return qCom;
  return stock::TControllerProduto::CalcularQtitem(p.bodividir, qCom, p.prunidade);
}

// Applies the product's registration to the item in an order that matters: CFOP, fiscal data
// looked up by that CFOP, then whatever PIS and COFINS data is still blank. An item with no
// product, or with one that does not load, is skipped silently, while a product unfit for the
// receipt throws.
void TControllerImportarXML::ConfigurarItemProduto(TITentrada& it) {
  if (it.cdproduto == 0) return;
  stock::TProduto p;
  if (!p.Select(empresa(), std::int64_t{it.cdproduto})) return;
  TEntrada& e = fentrada;
  const bool servico = TGetSQL::getStr("select boservico from tpproduto where cdempresa=:e and cdtpproduto=:t",
                                       {{"e", empresa()}, {"t", p.cdtpproduto}}) == "S";
  if (servico && e.tpentrada.boretencaoiss != "S")
    throw ValidationError(
        "Não pode lançar \"SERVIÇO\" em nota que o tipo não está configurado a retenção de ISS.");
  if (core::trimBlanks(p.nusticms).empty())
    throw ValidationError("O produto " + std::to_string(p.cdproduto) + " - " + p.nmproduto + "\r" +
                          "não está configurado o st icms.");
  stock::TControllerProduto::CheckDados(p, "entrada", true);
  TControllerAquisicaoEntrada::CheckCdDigitado(e.tpentrada, e.nudocfiscalicms, it.cdproduto);
  // The origin in the product's record takes the place of the one AjustarItEntrada copied from the
  // document.
  it.cdorigem = p.cdorigem;
  // An item already at "20" keeps it, and a product's "20" is not taken without a reduction
  // percentage. So "00" with a product at "60" becomes "60", but "00" with a product at "20" and
  // no reduction stays "00".
  if (it.nusticms != "20" && !(p.nusticms == "20" && it.prredbcicms <= 0)) it.nusticms = p.nusticms;
  // The weights, by which freight may be apportioned: the quantity times the
  // product's weight, or the quantity itself when the product has none.
  it.psbruto = it.psliquido = it.qtitem;
  // Ten units of 2.5 each weigh 25; with no weight in the record the value stays at 10. Gross and
  // net are decided separately.
  if (p.psbruto > 0) it.psbruto = it.qtitem * p.psbruto;
  if (p.psliquido > 0) it.psliquido = p.psliquido * it.qtitem;
  // A CFOP already on the item is respected. It must be settled here, since the next call searches
  // the tax rules by it.
  if (it.cdcfop == 0) set_cfop_de_acordo_uf_destinatario_situacao_tributaria_produto(it);
  set_dados_fiscais(it);
  ConfigurarPISCOFINS(it);
  // Comes after the rules, so the product's value fills in only where they gave none.
  if (it.cdbccalculocredito.empty()) it.cdbccalculocredito = p.cdbccalculocredito;
  CDDigitadoValidatePlconta(it);
  CdDigitadoValidateCntCusto(it);
}

namespace {

// The other party's state: the supplier's, or the customer's.
std::int32_t ufDaParte(const masterdata::TFornecedor& f, const masterdata::TCliente& c) {
  // The supplier's state wins whenever it is filled; the customer's is used only when that one is
  // zero.
  return f.cduf != 0 ? f.cduf : c.cduf;
}
std::int32_t ufDaEmpresa() {
  return static_cast<std::int32_t>(TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresa()}}));
}

}  // namespace

void TControllerImportarXML::set_cfop_de_acordo_uf_destinatario_situacao_tributaria_produto(TITentrada& it) {
  const TTpEntrada& t = fentrada.tpentrada;
  const std::string st = TGetSQL::getStr("select nusticms from produto where cdempresa=:e and cdproduto=:p",
                                         {{"e", empresa()}, {"p", it.cdproduto}});
  // Two questions pick one of four codes of the receipt type: same state or not, and tax
  // substitution or not. With the party in state 31, the company in 35 and no substitution,
  // cdcfopfuf is used.
  const bool mesmaUf = ufDaParte(ffornecedor, fcliente) == ufDaEmpresa();
  const std::int32_t cfop = fiscal::listasFiscais().sticms.boicmssubtrib(st)
                                ? (mesmaUf ? t.cdcfopdufsubtrib : t.cdcfopfufsubtrib)
                                : (mesmaUf ? t.cdcfopduf : t.cdcfopfuf);
  // A code the type does not define leaves the item without a CFOP instead of writing over it.
  if (cfop != 0) it.cdcfop = cfop;
}

// Looks for a tax rule for the item's CFOP and, when there is none, falls back on the product's
// record and setst. Either way the rates of ICMS and IPI that came with the document are kept.
void TControllerImportarXML::set_dados_fiscais(TITentrada& it) {
  TEntrada& e = fentrada;
  e.AtualizarTPEntrada();
  // The party may have been changed on the receipt since it was loaded. The state and regime below
  // must be those of the current one, so a stale record is read again.
  if (ffornecedor.cdfornecedor != e.cdfornecedor && e.cdfornecedor != 0) ffornecedor.Select(empresa(), e.cdfornecedor);
  if (fcliente.cdcliente != e.cdcliente && e.cdcliente != 0) fcliente.Select(empresa(), e.cdcliente);
  const TTpEntrada& t = e.tpentrada;
  fiscal::TRegistroRegraST& r = fRegraSTRecord;
  r.cdcfopduf = t.cdcfopduf;
  r.cdcfopfuf = t.cdcfopfuf;
  r.cdcfopdufsubtrib = t.cdcfopdufsubtrib;
  r.cdcfopfufsubtrib = t.cdcfopfufsubtrib;
  r.cdcfopeuf = r.cdcfopeufsubtrib = 0;
  r.tabela = "entrada";
  // The other party's state and its regime as the rule lines name them: the
  // customer's when the receipt is a customer's with a state, else the
  // supplier's.
  r.cduf = ufDaParte(ffornecedor, fcliente);
  r.tpregime = e.cdcliente != 0 && fcliente.cduf != 0 ? fcliente.obtertpregime() : ffornecedor.Obtertpregime();
  r.tpentsai = "E";
  // A working copy of the item's fiscal fields that the rule may alter. The item itself changes
  // only if a rule is found.
  fiscal::TaxItem x;
  x.cdproduto = it.cdproduto;
  x.cdcfop = it.cdcfop;
  x.nusticms = it.nusticms;
  x.nustipi = it.nustipi;
  x.nustpis = it.nustpis;
  x.nustcofins = it.nustcofins;
  x.alicms = it.alicms;
  x.alipi = it.alipi;
  x.alpis = it.alpis;
  x.alcofins = it.alcofins;
  x.alicmsred = it.alicmsred;
  x.borecuperaicms = it.borecuperaicms;
  x.borecuperaipi = it.borecuperaipi;
  x.borecuperapis = it.borecuperapis;
  x.borecuperacofins = it.borecuperacofins;
  x.cdbccalculocredito = it.cdbccalculocredito;
  x.alicmssubtrib = it.alicmssubtrib;
  x.prmrgvladicionadoicmssubtrib = it.prmrgvladicionadoicmssubtrib;
  // Only part of the copy goes back to the item. The ICMS, IPI and substitution rates are left out
  // on purpose of the list, so a rule cannot replace what the supplier charged.
  if (fiscal::TModelRegraSt::GetRegraSTItEntradaCFOP(it.cdcfop, false, r, x)) {
    it.nusticms = x.nusticms;
    it.nustipi = x.nustipi;
    it.nustpis = x.nustpis;
    it.nustcofins = x.nustcofins;
    it.alpis = x.alpis;
    it.alcofins = x.alcofins;
    it.borecuperaicms = x.borecuperaicms;
    it.borecuperaipi = x.borecuperaipi;
    it.borecuperapis = x.borecuperapis;
    it.borecuperacofins = x.borecuperacofins;
    it.cdbccalculocredito = x.cdbccalculocredito;
    // There is no IPI credit to recover at a zero rate, so the recovery a rule asks for is turned
    // off and the situation is changed to match.
    if (it.borecuperaipi == "S" && it.alipi == 0) {
      it.borecuperaipi = "N";
      it.nustipi = "49";
    }
    return;
  }
  stock::TProduto p;
  if (!p.Select(empresa(), std::int64_t{it.cdproduto})) return;
  it.borecuperaicms = p.borecuperaicms;
  it.borecuperaipi = p.borecuperaipi;
  it.borecuperapis = p.borecuperapis;
  it.borecuperacofins = p.borecuperacofins;
  setst(it);
  // Must follow setst, which may change the situations tested here. The product's rate is applied
  // only for "01" and "02"; with "04" it stays at zero. PIS and COFINS are decided independently.
  it.alpis = it.alcofins = 0;
  if (it.nustpis == "01" || it.nustpis == "02") it.alpis = p.alpis;
  if (it.nustcofins == "01" || it.nustcofins == "02") it.alcofins = p.alcofins;
}

void TControllerImportarXML::setst(TITentrada& it) {
  using fiscal::TModelRegraSt;
  const std::string icms = TModelRegraSt::GetST("entrada", it.cdproduto, it.cdcfop, "icms");
  // An item at "20" is not touched. A "20" coming from the rules becomes "90" when the item has no
  // reduction percentage; any other code is taken as it is, and an empty answer changes nothing.
  if (!icms.empty() && it.nusticms != "20") it.nusticms = icms != "20" ? icms : (it.prredbcicms <= 0 ? "90" : "20");
  if (const std::string v = TModelRegraSt::GetST("entrada", it.cdproduto, it.cdcfop, "ipi"); !v.empty()) it.nustipi = v;
  if (const std::string v = TModelRegraSt::GetST("entrada", it.cdproduto, it.cdcfop, "pis"); !v.empty()) it.nustpis = v;
  if (const std::string v = TModelRegraSt::GetST("entrada", it.cdproduto, it.cdcfop, "cofins"); !v.empty())
    it.nustcofins = v;
}

// Fills in only the tax whose situation is still blank, so what a rule has set survives. A product
// without a situation gives recovery "N" and rate 0, which keeps the three fields consistent.
void TControllerImportarXML::ConfigurarPISCOFINS(TITentrada& it) {
  if (!it.nustpis.empty() && !it.nustcofins.empty()) return;
  stock::TProduto p;
  if (!p.Select(empresa(), std::int64_t{it.cdproduto})) return;
  if (it.nustpis.empty()) {
    it.nustpis = p.nustpis;
    it.borecuperapis = p.nustpis.empty() ? "N" : p.borecuperapis;
    it.alpis = p.nustpis.empty() ? 0 : p.alpis;
  }
  if (it.nustcofins.empty()) {
    it.nustcofins = p.nustcofins;
    it.borecuperacofins = p.nustcofins.empty() ? "N" : p.borecuperacofins;
    it.alcofins = p.nustcofins.empty() ? 0 : p.alcofins;
  }
}

// The product's own account comes first, then the one on the receipt's header. With neither, the
// item keeps what it had.
void TControllerImportarXML::CDDigitadoValidatePlconta(TITentrada& it) {
  if (!AtivarPlConta()) return;
  const platform::db::Params k{{"e", empresa()}, {"p", it.cdproduto}};
  const auto cd = static_cast<std::int32_t>(TGetSQL::getInt("select cdplconta from produto where cdempresa=:e and cdproduto=:p", k));
  if (cd != 0) {
    it.cdplconta = cd;
    // Code and level are set as a pair, so that the level shown belongs to the account chosen.
    it.nuplconta = TGetSQL::getStr("select nunivel from plconta where cdempresa=:e and cdplconta=:c", {{"e", empresa()}, {"c", cd}});
  } else if (fentrada.cdplconta != 0) {
    it.cdplconta = fentrada.cdplconta;
    it.nuplconta = fentrada.nuplconta;
  }
}

// Follows the same order of preference as the account: product, header, then no change.
void TControllerImportarXML::CdDigitadoValidateCntCusto(TITentrada& it) {
  if (!AtivarCntCusto()) return;
  const platform::db::Params k{{"e", empresa()}, {"p", it.cdproduto}};
  const auto cd = static_cast<std::int32_t>(TGetSQL::getInt("select cdcntcusto from produto where cdempresa=:e and cdproduto=:p", k));
  if (cd != 0) {
    it.cdcntcusto = cd;
    it.nucntcusto = TGetSQL::getStr("select nunivel from cntcusto where cdempresa=:e and cdcntcusto=:c", {{"e", empresa()}, {"c", cd}});
  } else if (fentrada.cdcntcusto != 0) {
    it.cdcntcusto = fentrada.cdcntcusto;
    it.nucntcusto = fentrada.nucntcusto;
  }
}

}  // namespace orvane::receipts
