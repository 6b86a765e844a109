/*
 * Turns the XML text of an invoice into the records the system keeps: the invoice, its parties,
 * items, titles and the stored XML. carregarDocumento parses the text on its own, and
 * Estado::importar then puts the result through a chain of refusals, finds its series and type,
 * fills the records and queues them in documentos. Nothing is written to the database along that
 * path; gravar is a separate call made afterwards. Estado carries what the documents of a run
 * share: the session's stamps, the look-ups already read, the access keys already taken and the
 * messages in erros. The public NFeXmlImporter methods only forward to it.
 */
#include "einvoice/imports/importacao/xml_importador.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>

#include "session/rotina/strings.h"
#include "core/arquivo.h"
#include "core/errors.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "einvoice/imports/importacao/xml_importador_impl.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/xml.h"

namespace orvane::einvoice {

namespace db = platform::db;
namespace dnfe = dfe::nfe;
using core::Currency;
using persistence::session;

// An empty text is the one answer for every failure: a file too large, one that does not open, or
// one whose reading passes the limit.
std::string lerArquivoTexto(const std::string& caminho) {
  // A file larger than any document the XML reader takes is not read into memory:
  // it reads as no document. So is a device, or a file still growing, whose size shows
  // only in the reading.
  std::error_code ec;
  // The error_code form does not throw. When the size cannot be had, ec is set, the first test is
  // skipped and the bounded read further down decides.
  const std::uintmax_t tamanho = std::filesystem::file_size(caminho, ec);
  if (!ec && tamanho > platform::dfe::ParseLimits{}.maxBytes) return {};
  std::ifstream f(caminho, std::ios::binary);
  if (!f) return {};
  std::string texto;
  if (!core::lerFluxoAte(f, platform::dfe::ParseLimits{}.maxBytes, texto)) return {};
  return texto;
}

// Keeps ASCII digits and drops everything else, so "12.345.678/0001-00" gives "12345678000100".
// The issuer's CNPJ and the company's are both reduced this way before they are compared.
std::string digitosDe(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

std::string nomeCadastro(const std::string& s) {
  return core::upperLatin(app::TXStr::RetiraAcentos(core::trimControl(s), false));
}

// The number has lost its leading zeros, so they are put back before the cut: 1234567 becomes
// "01234567" and then "01234-567". A negative number counts as zero and gives "00000-000".
std::string cepFormatado(int cep) {
  std::string d = std::to_string(cep < 0 ? 0 : cep);
  if (d.size() < 8) d.insert(0, 8 - d.size(), '0');
  return d.substr(0, 5) + "-" + d.substr(5, 3);
}

// Any length other than 14 comes back as it was, which also keeps the substr positions within
// range. "12345678000100" gives "12.345.678/0001-00".
std::string cnpjFormatado(const std::string& d) {
  if (d.size() != 14) return d;
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
}

// Same rule with 11 digits: "12345678901" gives "123.456.789-01", and any other length is returned
// untouched.
std::string cpfFormatado(const std::string& d) {
  if (d.size() != 11) return d;
  return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}

// "000120" gives "120". A text made only of zeros gives an empty one, the same as a blank text.
std::string semZerosAEsquerda(const std::string& s) {
  std::string t = core::trimControl(s);
  std::size_t i = t.find_first_not_of('0');
  return i == std::string::npos ? std::string() : t.substr(i);
}

// Nine digits is the longest run that always fits a 32-bit integer: 999999999 is below 2147483647,
// while ten digits may not be. Signs and blanks are refused along with letters.
bool codigoPadrao(const std::string& k) {
  if (k.empty() || k.size() > 9) return false;
  for (char c : k)
    if (c < '0' || c > '9') return false;
  return true;
}

// Gives the first warning the reader left on the document, or an empty text when there is none.
// importar refuses the document on any non-empty answer, so a code the reader replaced with
// another does not reach the records.
std::string codigoForaDaTabela(dnfe::TZAZiNFe& componente) {
  if (componente.NotasFiscais.Count() == 0) return {};
  const std::vector<std::string>& avisos = componente.NotasFiscais.Items(0).AvisosLeitura();
  if (avisos.empty()) return {};
  std::string aviso = avisos.front();
  // The warning's tail tells which value the reader used instead. It is cut because the document
  // is refused and that value is not used.
  if (const std::size_t fim = aviso.rfind("; lido como"); fim != std::string::npos) aviso.erase(fim);
  // The text follows "XML inválido do arquivo ...: " in the message, hence the small letter. Only
  // the first byte is replaced, and it is a plain ASCII C, so the accented letter after it stays
  // whole.
  if (aviso.rfind("Código", 0) == 0) aviso.replace(0, 1, "c");
  return aviso;
}

// Returns the first field that does not fit, worded as its path and value, or an empty text when
// all the checks pass. It stops at the first one, so a document with several bad fields yields a
// single message.
std::string campoForaDoLeiaute(const dnfe::TNFe& n) {
  // The number and the issue date the invoice is filed and dated by.
  if (n.Ide.nNF <= 0) return "ide/nNF: " + std::to_string(n.Ide.nNF);
  if (n.Ide.dEmi.isEmpty()) return "ide/dhEmi: não informado";
  // Only values below zero are refused; zero passes, as does a field left at zero. The test is on
  // the raw value, so no rounding comes into it.
  auto negativo = [](const std::string& onde, const Currency& v) {
    return v.raw() < 0 ? onde + ": " + v.toString() : std::string();
  };
  const dnfe::TICMSTot& t = n.Total.ICMSTot;
  // Each entry pairs the tag shown in the message with the address of the field in n. Nothing is
  // copied, and a new total to check needs only a new entry.
  const std::pair<const char*, const Currency*> totais[] = {
      {"vBC", &t.vBC},     {"vICMS", &t.vICMS}, {"vBCST", &t.vBCST},     {"vST", &t.vST},     {"vProd", &t.vProd},
      {"vFrete", &t.vFrete}, {"vSeg", &t.vSeg},   {"vDesc", &t.vDesc},     {"vII", &t.vII},     {"vIPI", &t.vIPI},
      {"vPIS", &t.vPIS},   {"vCOFINS", &t.vCOFINS}, {"vOutro", &t.vOutro}, {"vNF", &t.vNF},     {"vTotTrib", &t.vTotTrib}};
  for (const auto& [tag, v] : totais)
    if (std::string r = negativo(std::string("total/ICMSTot/") + tag, *v); !r.empty()) return r;
  for (const auto& det : n.Det) {
    const dnfe::TProd& p = det.Prod;
    // The index in the message is the item number held by the document, not the loop position, so
    // it matches what a person finds in the XML.
    const std::string item = "det[" + std::to_string(det.Prod.nItem) + "]/prod/";
    const std::pair<const char*, const Currency*> valores[] = {{"qCom", &p.qCom},     {"vProd", &p.vProd},
                                                               {"vFrete", &p.vFrete}, {"vSeg", &p.vSeg},
                                                               {"vDesc", &p.vDesc},   {"vOutro", &p.vOutro}};
    for (const auto& [tag, v] : valores)
      if (std::string r = negativo(item + tag, *v); !r.empty()) return r;
    // The unit price is a floating-point number, not a Currency, so it cannot go in the table
    // above and has its own test.
    if (p.vUnCom < 0) return item + "vUnCom: " + core::formatDouble(p.vUnCom);
  }
  for (const auto& d : n.Cobr.Dup)
    if (std::string r = negativo("cobr/dup/vDup", d.vDup); !r.empty()) return r;
  for (const auto& pg : n.pag)
    if (std::string r = negativo("pag/detPag/vPag", pg.vPag); !r.empty()) return r;
  // An empty document number passes. Otherwise it must be digits alone, 14 or 11 of them:
  // "123.456.789-01" is refused although it holds 11 digits, because digitosDe(v) differs from v.
  auto documento = [](const std::string& grupo, const std::string& valor) {
    const std::string v = core::trimControl(valor);
    const bool digitos = !v.empty() && digitosDe(v) == v;
    if (v.empty() || (digitos && (v.size() == 14 || v.size() == 11))) return std::string();
    return grupo + "/CNPJ-CPF: \"" + v + "\" não tem 14 nem 11 dígitos";
  };
  if (std::string r = documento("dest", n.Dest.CNPJCPF); !r.empty()) return r;
  if (std::string r = documento("transp/transporta", n.Transp.Transporta.CNPJCPF); !r.empty()) return r;
  // The texts the invoice, its items, titles and parties keep, each within
  // the size the layout gives it ("dest/xNome com 130 caracteres, máximo 60").
  auto longo = [](const std::string& onde, const std::string& v, std::size_t maximo) {
    // The length is counted in characters, not bytes: "São" counts as 3 although UTF-8 stores it
    // in 4 bytes. Counting bytes would refuse accented names that fit.
    const std::size_t tamanho = core::utf8Length(v);
    return tamanho > maximo ? onde + " com " + std::to_string(tamanho) + " caracteres, máximo " + std::to_string(maximo)
                            : std::string();
  };
  const dnfe::TEnderDest& a = n.Dest.EnderDest;
  const dnfe::TTransporta& tr = n.Transp.Transporta;
  const std::tuple<const char*, const std::string*, std::size_t> textos[] = {
      {"ide/natOp", &n.Ide.natOp, 60},
      {"dest/xNome", &n.Dest.xNome, 60},
      {"dest/IE", &n.Dest.IE, 14},
      {"dest/enderDest/xLgr", &a.xLgr, 60},
      {"dest/enderDest/nro", &a.nro, 60},
      {"dest/enderDest/xCpl", &a.xCpl, 60},
      {"dest/enderDest/xBairro", &a.xBairro, 60},
      {"dest/enderDest/xMun", &a.xMun, 60},
      {"dest/enderDest/fone", &a.fone, 14},
      {"transp/transporta/xNome", &tr.xNome, 60},
      {"transp/transporta/IE", &tr.IE, 14},
      {"transp/transporta/xEnder", &tr.xEnder, 60},
      {"transp/transporta/xMun", &tr.xMun, 60},
      {"transp/veicTransp/placa", &n.Transp.veicTransp.placa, 7},
      {"infAdic/infCpl", &n.InfAdic.infCpl, 5000}};
  for (const auto& [onde, v, maximo] : textos)
    if (std::string r = longo(onde, *v, maximo); !r.empty()) return r;
  for (const auto& v : n.Transp.Vol)
    for (const auto& [onde, texto] : {std::pair{"transp/vol/esp", &v.esp}, std::pair{"transp/vol/marca", &v.marca},
                                      std::pair{"transp/vol/nVol", &v.nVol}})
      if (std::string r = longo(onde, *texto, 60); !r.empty()) return r;
  for (const auto& det : n.Det) {
    const dnfe::TProd& p = det.Prod;
    const dnfe::TIPI& ipi = det.Imposto.IPI;
    const std::string item = "det[" + std::to_string(p.nItem) + "]/";
    const std::tuple<const char*, const std::string*, std::size_t> campos[] = {
        {"prod/cProd", &p.cProd, 60},   {"prod/xProd", &p.xProd, 120},      {"prod/uCom", &p.uCom, 6},
        {"prod/NCM", &p.NCM, 8},        {"prod/cEAN", &p.cEAN, 14},         {"prod/CEST", &p.CEST, 7},
        {"prod/xPed", &p.xPed, 15},     {"prod/nItemPed", &p.nItemPed, 6},  {"infAdProd", &det.infAdProd, 500},
        {"imposto/IPI/clEnq", &ipi.clEnq, 5}, {"imposto/IPI/CNPJProd", &ipi.CNPJProd, 14},
        {"imposto/IPI/cEnq", &ipi.cEnq, 3}};
    for (const auto& [onde, v, maximo] : campos)
      if (std::string r = longo(item + onde, *v, maximo); !r.empty()) return r;
  }
  for (const auto& pg : n.pag)
    if (std::string r = longo("pag/detPag/xPag", pg.xPag, 60); !r.empty()) return r;
  return {};
}

// ---------------------------------------------------------------- loading

DocumentoCarregado::DocumentoCarregado() = default;
// The destructor and the moves are defaulted here, after component.h, because the unique_ptr in
// componente needs the complete type to delete what it holds.
DocumentoCarregado::~DocumentoCarregado() = default;
DocumentoCarregado::DocumentoCarregado(DocumentoCarregado&&) noexcept = default;
DocumentoCarregado& DocumentoCarregado::operator=(DocumentoCarregado&&) noexcept = default;

// Uses only its own text and a fresh component, with no session and no importer state, so it can
// run on a thread other than the one that calls importar. A failure is not thrown here but travels
// inside the result.
DocumentoCarregado carregarDocumento(std::string texto) {
  DocumentoCarregado d;
  d.texto = std::move(texto);
  d.componente = std::make_unique<dnfe::TZAZiNFe>();
  try {
    // Reads d.texto because texto was moved from above and no longer holds the document.
    d.carregado = d.componente->NotasFiscais.LoadFromString(d.texto);
  } catch (...) {
    // Keeps the exception with its type. importar rethrows it in its own thread and puts its
    // message in the list under the file's name.
    d.falha = std::current_exception();
  }
  return d;
}

// ---------------------------------------------------------------- the run

NFeXmlImporter::Estado::Estado(OpcoesImportacaoXML o) : opcoes(o) {
  // The time is taken once, so all the records stamped by this importer carry the same moment,
  // however long the run takes.
  agora = session().serverTimestamp();
  empresa = session().cdempresa();
  usuario = session().cdusuario();
  computador = session().cdcomputador();
  // Reduced to digits once, to match the form in which importar compares each issuer.
  cnpjEmpresa = digitosDe(session().nucnpjEmpresa());
  estiloTitulo = invoicing::sessionLists().Empresa().tpsequencianuduplicata;
  statusClienteNovo = static_cast<std::int32_t>(persistence::XRegistro::CodigoStatusNovo("cliente", "bonovo"));
  statusFornecedorNovo = static_cast<std::int32_t>(persistence::XRegistro::CodigoStatusNovo("fornecedor", "bonovo"));
}

NFeXmlImporter::NFeXmlImporter(OpcoesImportacaoXML opcoes) : e_(std::make_unique<Estado>(opcoes)) {}
NFeXmlImporter::~NFeXmlImporter() = default;

// Only the pointer is kept, so the window must live as long as the importer may use it. Without
// this call the run shows no progress, and passo does nothing.
void NFeXmlImporter::usarProgresso(core::Progress* progresso) { e_->progresso = progresso; }
void NFeXmlImporter::carregarCatalogo() { e_->carregarCatalogo(); }
// Parses on the spot and then follows the same path as a document loaded ahead, so the same checks
// apply to both.
bool NFeXmlImporter::importar(const std::string& texto, const std::string& arquivo) {
  DocumentoCarregado documento = carregarDocumento(texto);
  return e_->importar(documento, arquivo);
}
bool NFeXmlImporter::importar(DocumentoCarregado& documento, const std::string& arquivo) {
  return e_->importar(documento, arquivo);
}
int NFeXmlImporter::gravar() { return e_->gravar(); }
std::int32_t NFeXmlImporter::ultimaSaida() const { return e_->ultimaSaida; }
std::size_t NFeXmlImporter::documentos() const { return e_->documentos.size(); }
const std::vector<std::string>& NFeXmlImporter::erros() const { return e_->erros; }
bool NFeXmlImporter::verificar(const dnfe::TNFe& n, const std::string& arquivo) { return e_->verificar(n, arquivo); }

void NFeXmlImporter::Estado::passo(const std::string& texto) {
  if (progresso) progresso->setText(1, texto);
}

// A new record gets its change fields filled too, equal to those of its inclusion.
void NFeXmlImporter::Estado::carimbarInclusao(persistence::TRegistroBase& r) const {
  r.cdusuarioi = r.cdusuarioa = usuario;
  r.cdcomputadori = r.cdcomputadora = computador;
  r.tsinclusao = r.tsalteracao = agora;
}

// Leaves the inclusion fields alone, so a stored record still tells who created it and when.
void NFeXmlImporter::Estado::carimbarAlteracao(persistence::TRegistroBase& r) const {
  r.cdusuarioa = usuario;
  r.cdcomputadora = computador;
  r.tsalteracao = agora;
}

// ---------------------------------------------------------------- checks

bool NFeXmlImporter::Estado::verificar(const dnfe::TNFe& n, const std::string& arquivo) {
  (void)arquivo;
  // The CFOP table is read on the first document and kept in memory, so later checks cost no
  // query. The flag is set only after the commit, so a read that failed is tried again with the
  // next document.
  if (!cfopsLidos) {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdcfop from cfop");
    st.execute();
    while (st.fetch()) cfops.insert(static_cast<std::int32_t>(st.asInt64(0)));
    tr.commit();
    cfopsLidos = true;
  }
  const std::string numero = std::to_string(n.Ide.nNF);
  // The checks go on after a failure so that the list shows all of them: a homologation document
  // with two items of unknown CFOP adds three messages.
  bool ok = true;
  if (n.Ide.tpAmb == dfe::TZAZiTipoAmbiente::taHomologacao) {
    erros.push_back("Nota " + numero + " enviada no ambiente de homologação.");
    ok = false;
  }
  for (const auto& det : n.Det) {
    const std::string cfop = core::trimControl(det.Prod.CFOP);
    std::int64_t c = 0;
    bool conhecido = false;
    // A CFOP that parseInt64 rejects by throwing leaves conhecido false and gets the same message
    // as an unknown one. A document that passes therefore has CFOPs that parse, which the later
    // bare parseInt64 calls on the first item count on.
    try {
      c = core::parseInt64(cfop);
      conhecido = cfops.count(static_cast<std::int32_t>(c)) > 0;
    } catch (const std::exception&) {
    }
    if (!conhecido) {
      erros.push_back("Cfop " + cfop + " inexistente na nota " + numero);
      ok = false;
    }
  }
  return ok;
}

// ---------------------------------------------------------------- series and type

std::int32_t NFeXmlImporter::Estado::serieDoDocumento(const dnfe::TNFe& n, bool& passar) {
  passar = false;
  // Told in a box and the document passed over in a folder run; the end of a
  // single-file import otherwise.
  const std::int32_t cdserie = series.cdseriedocfiscalicms(n.Ide.serie, n.Ide.modelo, opcoes.diretorio, n.Ide.nNF);
  // Code 0 is the look-up's way of saying no series was found.
  if (cdserie == 0) passar = true;
  return cdserie;
}

invoicing::TtpsaidaList& NFeXmlImporter::Estado::tiposDaSerie(std::int32_t cdserie) {
  auto& l = tiposPorSerie[cdserie];
  // A null entry means the series was not read yet. The lists stay in the map for the importer's
  // life, which is what lets tipo hand out plain pointers into them.
  if (!l) {
    l = std::make_unique<invoicing::TtpsaidaList>();
    l->LerSql("select * from tpsaida where cdempresa = :e and cdserie = :s order by cdtpsaida",
              {{"e", empresa}, {"s", cdserie}});
  }
  return *l;
}

std::int32_t NFeXmlImporter::Estado::tipoDoDocumento(const dnfe::TNFe& n, std::int32_t cdserie) {
  // The first item's CFOP stands for the whole document; a document without items uses 0.
  const std::int32_t cfop =
      n.Det.Count() > 0 ? static_cast<std::int32_t>(core::parseInt64(core::trimControl(n.Det[0].Prod.CFOP))) : 0;
  // Types are tried in code order, so when two of them accept the CFOP the lower cdtpsaida wins.
  for (const auto& t : tiposDaSerie(cdserie))
    if (t->CFOPEstaConfigurado(cfop)) return t->cdtpsaida;
  if (!opcoes.diretorio)
    throw core::ValidationError("Não existe tipo de nota fiscal configurado para o cfop " + std::to_string(cfop) + ".");
  // A folder run cannot stop to ask, so it falls back on the types of all the company's series,
  // read once and only when first needed. If none accepts the CFOP the result is 0 and the invoice
  // goes on without a type.
  if (!tiposEmpresa) {
    tiposEmpresa = std::make_unique<invoicing::TtpsaidaList>();
    tiposEmpresa->LerSql("select * from tpsaida where cdempresa = :e order by cdtpsaida", {{"e", empresa}});
  }
  for (const auto& t : *tiposEmpresa)
    if (t->CFOPEstaConfigurado(cfop)) return t->cdtpsaida;
  return 0;
}

// Call it after tipoDoDocumento, which loads the lists searched here. A type found by the
// company-wide fallback may belong to another series, hence the second search. The pointer belongs
// to the cached list, and null means no type, which callers must allow for.
const invoicing::TTpSaida* NFeXmlImporter::Estado::tipo(std::int32_t cdserie, std::int32_t cdtpsaida) {
  if (cdtpsaida == 0) return nullptr;
  for (const auto& t : tiposDaSerie(cdserie))
    if (t->cdtpsaida == cdtpsaida) return t.get();
  if (tiposEmpresa)
    for (const auto& t : *tiposEmpresa)
      if (t->cdtpsaida == cdtpsaida) return t.get();
  return nullptr;
}

// ---------------------------------------------------------------- header

void NFeXmlImporter::Estado::preencherCabecalho(const dnfe::TNFe& n, invoicing::TSaida& s,
                                                const invoicing::TTpSaida* tipo) {
  const auto& ide = n.Ide;
  const auto& t = n.Total.ICMSTot;
  const auto& iss = n.Total.ISSQNtot;
  const auto& ret = n.Total.retTrib;
  s.boconsumidorfinal = ide.indFinal == dnfe::TpcnConsumidorFinal::cfConsumidorFinal ? "S" : "N";
  s.cdnfefinalidade = TDfeZazi::getcdnfefinalidade(ide.finNFe);
  TDfeZazi::getcdindpres(ide.indPres, s.cdindpres);
  s.nudocfiscalicms = std::to_string(ide.modelo);
  // The key alone decides the status written below. The "98" case arises only in a single-file
  // import, since a folder run drops documents without a key earlier.
  const bool chave = !core::trimControl(n.procNFe.chNFe).empty();
  s.nustdocumento = chave ? "00" : "98";
  s.dtemissao = core::Date(ide.dEmi);
  s.nusaida = ide.nNF;
  s.cnf = ide.cNF;
  s.dsnaturezaoperacao = ide.natOp;
  s.cdcfop = n.Det.Count() > 0 ? static_cast<std::int32_t>(core::parseInt64(core::trimControl(n.Det[0].Prod.CFOP))) : 0;
  s.nuprotocoloautorizacao = n.procNFe.nProt;
  s.tsprotocoloautorizacao = n.procNFe.dhRecbto;
  s.nuchavenfe = core::trimControl(n.procNFe.chNFe);
  s.vltotal = s.vlliquido = t.vNF;
  s.vlbaseicms = t.vBC;
  s.vlicms = t.vICMS;
  s.vlbaseicmssubtrib = t.vBCST;
  s.vlicmssubtrib = t.vST;
  s.vlproduto = t.vProd;
  s.vlfrete = t.vFrete;
  s.vlseguro = t.vSeg;
  s.vldesconto = t.vDesc;
  s.vloutdespesa = t.vOutro;
  s.vlipi = t.vIPI;
  s.vlii = t.vII;
  s.vltotaltributo = t.vTotTrib;
  // The service totals win when positive; otherwise the ICMS totals are used. With 0.00 in the
  // first and 6.50 in the second, vlpis is 6.50. The withholding step further down may still
  // replace it, so it has to come later.
  s.vlpis = iss.vPIS > Currency() ? iss.vPIS : t.vPIS;
  s.vlcofins = iss.vCOFINS > Currency() ? iss.vCOFINS : t.vCOFINS;
  s.vlservico = iss.vServ;
  s.vlbaseiss = iss.vBC;
  s.vliss = iss.vISS;
  s.vfcpufdest = t.vFCPUFDest;
  s.vicmsufdest = t.vICMSUFDest;
  s.vicmsufremet = t.vICMSUFRemet;
  s.cdtpfrete = TDfeZazi::ConverterTpfrete(n.Transp.modFrete);
  s.nuplaca = n.Transp.veicTransp.placa;
  if (!core::trimControl(n.Transp.veicTransp.UF).empty()) {
    lerReferencias();
    // An absent or unknown UF leaves cduf as it was, so a reimported invoice keeps its stored
    // value.
    const std::int32_t uf = ufs.cduf(n.Transp.veicTransp.UF);
    if (uf > 0) s.cduf = uf;
  }
  // The invoice has room for one volume group, so only the first is taken. Without any, the fields
  // are left as they were.
  if (n.Transp.Vol.Count() > 0) {
    const auto& v = n.Transp.Vol[0];
    s.qtvolume = v.qVol;
    s.dsespecie = v.esp;
    s.nuvolume = v.nVol;
    s.dsmarca = v.marca;
    s.psliquido = v.pesoL.toDouble();
    s.psbruto = v.pesoB.toDouble();
  }
  s.dsobservacao = n.InfAdic.infCpl;
  if (!ide.dSaiEnt.isEmpty()) {
    s.dtsaida = core::Date(ide.dSaiEnt);
    s.hrsaida = core::Time(ide.dSaiEnt);
  } else {
    // With no exit date in the document, the issue date is used with a fixed time of 10:00.
    s.dtsaida = core::Date(ide.dEmi);
    s.hrsaida = core::Time::fromCivil(10, 0, 0);
  }
  const bool servico = tipo && tipo->boiss == "S";
  auto reter = [&](Currency valor, std::string& flag) {
    if (valor > Currency()) flag = "S";
  };
  reter(ret.vRetPIS, s.boretencaopis);
  reter(ret.vRetCOFINS, s.boretencaocofins);
  reter(ret.vRetCSLL, s.boretencaocontribsocial);
  // For IRRF the base, not the tax, decides the flag, and below it also decides whether base and
  // tax are copied together.
  reter(ret.vBCIRRF, s.boretencaoirrf);
  // A service type takes the withheld value even when it is zero; other types take it only when
  // positive. With vlpis at 6.50 and nothing withheld, a goods invoice keeps 6.50 and a service
  // invoice ends with 0.00.
  if (servico || ret.vRetPIS > Currency()) s.vlpis = ret.vRetPIS;
  if (servico || ret.vRetCOFINS > Currency()) s.vlcofins = ret.vRetCOFINS;
  if (servico || ret.vRetCSLL > Currency()) s.vlcontribsocial = ret.vRetCSLL;
  if (servico || ret.vBCIRRF > Currency()) {
    s.vlbaseirrf = ret.vBCIRRF;
    s.vlirrf = ret.vIRRF;
  }
  s.boenviado = "S";
  s.tpentsai = tipo && !tipo->tpentsai.empty() ? tipo->tpentsai : "S";
}

// ---------------------------------------------------------------- titles

std::size_t NFeXmlImporter::Estado::quantidadeTitulos(const dnfe::TNFe& n) const {
  // The count must come from the same list montarTitulos indexes: payments for model 65,
  // installments for the others. Otherwise its pag[i] or Dup[i] would run past the end.
  if (n.Ide.modelo != 65) return static_cast<std::size_t>(n.Cobr.Dup.Count());
  // An NFC-e with two payments and no installments yields two titles in a folder run and none in a
  // single-file import.
  if (opcoes.diretorio || n.Cobr.Dup.Count() > 0) return static_cast<std::size_t>(n.pag.Count());
  return 0;
}

// Fills a title from position i of the document, with i below quantidadeTitulos. It serves new and
// stored titles alike, and the caller does the stamping and sets the company.
void NFeXmlImporter::Estado::montarTitulos(const dnfe::TNFe& n, const invoicing::TSaida& s, std::size_t i,
                                           finance::TDuplicata& d) const {
  const auto quantos = static_cast<std::int32_t>(quantidadeTitulos(n));
  // A new title's balance is its value; a stored one's is the balance
  // service's, recomputed when it is written.
  const bool novo = d.cdduplicata == 0;
  d.cdsaida = s.cdsaida;
  d.cdcliente = s.cdcliente;
  d.dtemissao = d.dtentrada = core::Date(n.Ide.dEmi);
  // Positions count from zero but installments from one, hence the + 1. The total goes along as
  // well, since the number's style may depend on it.
  d.nuduplicata = invoicing::TModelSaida::NumeroTitulo(s.nusaida, estiloTitulo, quantos, static_cast<std::int32_t>(i) + 1);
  if (n.Ide.modelo == 65) {
    d.dtvencimento = d.dtprorrogacao = core::Date(n.Ide.dEmi);
    d.vlduplicata = n.pag[i].vPag;
  } else {
    d.dtvencimento = d.dtprorrogacao = core::Date(n.Cobr.Dup[i].dVenc);
    d.vlduplicata = n.Cobr.Dup[i].vDup;
  }
  if (novo) d.vlsaldo = d.vlduplicata;
  // Payments pair with titles by position and may be fewer: with three installments and one
  // payment, only the first title gets a payment type and the others keep what they had.
  if (i < static_cast<std::size_t>(n.pag.Count())) {
    d.cdtpag = TDfeZazi::ObtertCodigoPag(n.pag[i].tPag);
    d.xpag = n.pag[i].xPag;
  }
}

// ---------------------------------------------------------------- one document

bool NFeXmlImporter::Estado::importar(DocumentoCarregado& documento, const std::string& arquivo) {
  // A false result usually comes with a message in erros. The quiet cases are a folder document
  // without a key, a series not found, and a document already taken in this run.
  bool carregado = documento.carregado && documento.componente;
  // The reader's refusal names the line or the field that does not fit.
  std::string motivo;
  if (documento.falha) {
    try {
      std::rethrow_exception(documento.falha);
    } catch (const std::exception& e) {
      carregado = false;
      motivo = e.what();
    }
  }
  // The count is tested as well because Items(0) below needs at least one invoice. Only the first
  // invoice of a file is imported.
  if (!carregado || documento.componente->NotasFiscais.Count() == 0) {
    erros.push_back("XML inválido do arquivo " + arquivo + (motivo.empty() ? "" : ": " + motivo));
    return false;
  }
  const std::string& texto = documento.texto;
  // n refers into documento, which the caller must keep alive during the call. What outlasts it is
  // copied into doc.
  const dnfe::TNFe& n = documento.componente->NotasFiscais.Items(0).NFe();
  std::string fora = codigoForaDaTabela(*documento.componente);
  if (fora.empty()) fora = campoForaDoLeiaute(n);
  if (!fora.empty()) {
    erros.push_back("XML inválido do arquivo " + arquivo + ": " + fora);
    return false;
  }
  // Must come before the type is sought, because tipoDoDocumento parses the first CFOP with no
  // guard of its own.
  if (!verificar(n, arquivo)) return false;
  const std::string numero = std::to_string(n.Ide.nNF);
  if (opcoes.diretorio && digitosDe(n.Emit.CNPJCPF) != cnpjEmpresa) {
    erros.push_back("Nota " + numero + " pertence a outro CNPJ " + n.Emit.CNPJCPF + ".");
    return false;
  }
  if (!opcoes.diretorio && digitosDe(n.Emit.CNPJCPF) != cnpjEmpresa) {
    erros.push_back("Nota " + numero + " pertence a outro CNPJ " + n.Emit.CNPJCPF + ".");
    return false;
  }
  const std::string chave = core::trimControl(n.procNFe.chNFe);
  if (opcoes.diretorio && chave.empty()) return false;
  bool passar = false;
  const std::int32_t cdserie = serieDoDocumento(n, passar);
  if (passar) return false;
  const std::int32_t cdtpsaida = tipoDoDocumento(n, cdserie);
  const invoicing::TTpSaida* tp = tipo(cdserie, cdtpsaida);

  // The same document met again in this run, or its number under another key.
  for (const auto& d : documentos)
    if (d->saida->cdserie == cdserie && d->nusaida == n.Ide.nNF) {
      // An equal key means the same document, passed over without a message. Two documents that
      // both lack a key compare equal too.
      if (d->chave == chave) return false;
      erros.push_back("Nota " + numero + " da série " + std::to_string(n.Ide.serie) +
                      " já importada com outra chave de acesso.");
      return false;
    }
  // Catches a key already taken even when the series or number differ, which the loop above does
  // not compare.
  if (!chave.empty() && chaves.count(chave)) return false;

  auto doc = std::make_unique<DocumentoImportado>();
  doc->arquivo = arquivo;
  doc->chave = chave;
  doc->nusaida = n.Ide.nNF;
  doc->xml = texto;
  // The kind of XML row depends on whether there is a key. atualizar looks for a stored row of
  // this same kind, so the two kinds do not replace each other.
  doc->cdtpsaidaxml = chave.empty() ? 2 : 1;
  std::int32_t existente = 0;
  if (opcoes.detectarDuplicata)
    existente = static_cast<std::int32_t>(persistence::TGetSQL::getInt(
        "select first 1 cdsaida from saida where cdempresa = :e and cdserie = :s and nusaida = :n",
        {{"e", empresa}, {"s", cdserie}, {"n", std::int64_t{n.Ide.nNF}}}));

  doc->saida = std::make_unique<invoicing::TSaida>();
  invoicing::TSaida& s = *doc->saida;
  if (existente != 0) {
    // If the row found by number cannot be loaded, the document goes on as a new invoice.
    if (!s.Select(empresa, existente)) existente = 0;
  }
  if (existente != 0) {
    const std::string guardada = core::trimControl(s.nuchavenfe);
    // A stored invoice without a key accepts the file and receives its key. One with a key accepts
    // only the same key, so a file without any is refused as well.
    if (!guardada.empty() && guardada != chave) {
      erros.push_back("Nota " + numero + " da série " + std::to_string(n.Ide.serie) +
                      " já existe com outra chave de acesso.");
      return false;
    }
    // An invoice cancelled, denied or voided in the system since is not
    // brought back by the file it was authorised with: its status, items and
    // titles stay as they are.
    const std::string situacao = core::trimBlanks(s.nustdocumento);
    // This has to read the stored status before preencherCabecalho overwrites it with "00" or
    // "98". For "04" the message says "denegada"; a null fim means the status does not block the
    // import.
    const char* fim = situacao == "02" || situacao == "03" ? "cancelada"
                      : situacao == "04"                   ? "denegada"
                      : situacao == "05"                   ? "inutilizada"
                                                           : nullptr;
    if (fim) {
      erros.push_back("Nota " + numero + " da série " + std::to_string(n.Ide.serie) + " está " + fim +
                      " no sistema (situação " + situacao + ") e não foi importada.");
      return false;
    }
    doc->novo = false;
  } else {
    s.cdempresa = empresa;
    carimbarInclusao(s);
  }
  s.cdserie = cdserie;
  s.cdtpsaida = cdtpsaida;
  // Comes before the titles, which are numbered from s.nusaida and copy other fields of the
  // invoice.
  preencherCabecalho(n, s, tp);
  parte(n, s, tp, *doc);
  transportadora(n, s);
  if (doc->novo) {
    const std::size_t quantos = quantidadeTitulos(n);
    for (std::size_t i = 0; i < quantos; ++i) {
      auto d = std::make_unique<finance::TDuplicata>();
      d->cdempresa = empresa;
      carimbarInclusao(*d);
      montarTitulos(n, s, i, *d);
      doc->titulosNovos.push_back(std::move(d));
    }
    itensPorPosicao(n, s, *doc, false);
    // The invoice takes the payment type of its first title, or 99 when it has none. The update
    // path does not pass here.
    s.cdtpag = doc->titulosNovos.empty() ? 99 : doc->titulosNovos.front()->cdtpag;
  } else {
    carimbarAlteracao(s);
    atualizar(n, *doc);
  }
  // The key is recorded only once the document is accepted, so a refused file does not block a
  // later one with the same key.
  if (!chave.empty()) chaves.insert(chave);
  documentos.push_back(std::move(doc));
  return true;
}

// The update path: items and titles by position over the stored ones; the
// stored XML row of the kind replaced (a folder run leaves a stored text).
void NFeXmlImporter::Estado::atualizar(const dnfe::TNFe& n, DocumentoImportado& doc) {
  invoicing::TSaida& s = *doc.saida;
  // The items are matched first, with the flag that tells this is a stored invoice; the
  // new-invoice path passes false.
  itensPorPosicao(n, s, doc, true);

  finance::TduplicataList guardados;
  // The order by code matters: position i of the document is matched with the i-th stored title,
  // so a changed order would rewrite the wrong ones.
  guardados.LerSql("select * from duplicata where cdempresa = :e and cdsaida = :s order by cdduplicata",
                   {{"e", empresa}, {"s", s.cdsaida}});
  // Codes of the titles that have at least one row in baixa. They are neither altered nor excluded
  // below.
  std::set<std::int32_t> baixados;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select distinct b.cdduplicata from baixa b inner join duplicata d on d.cdduplicata = "
                     "b.cdduplicata where d.cdempresa = :e and d.cdsaida = :s");
    st.set("e", empresa);
    st.set("s", s.cdsaida);
    st.execute();
    while (st.fetch()) baixados.insert(static_cast<std::int32_t>(st.asInt64(0)));
    tr.commit();
  }
  const std::size_t quantos = quantidadeTitulos(n);
  for (std::size_t i = 0; i < quantos; ++i) {
    if (i < guardados.items.size()) {
      // Works on a copy of the stored title, so its code comes along and montarTitulos, seeing it
      // is not new, leaves the balance alone.
      auto d = std::make_unique<finance::TDuplicata>(*guardados.items[i]);
      // The skipped title still uses up its position. With three stored titles, the second
      // settled, and two in the file, the first is altered, the second stays and the third is
      // excluded.
      if (baixados.count(d->cdduplicata)) continue;  // a settled title is never rewritten
      carimbarAlteracao(*d);
      montarTitulos(n, s, i, *d);
      doc.titulosAlterados.push_back(std::move(d));
    } else {
      auto d = std::make_unique<finance::TDuplicata>();
      d->cdempresa = empresa;
      carimbarInclusao(*d);
      montarTitulos(n, s, i, *d);
      doc.titulosNovos.push_back(std::move(d));
    }
  }
  // Stored titles beyond the document's count are leftovers. Their codes are only collected here,
  // and settled ones are spared.
  for (std::size_t i = quantos; i < guardados.items.size(); ++i)
    if (!baixados.count(guardados.items[i]->cdduplicata)) doc.titulosExcluidos.push_back(guardados.items[i]->cdduplicata);

  const std::int32_t xml = static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      "select first 1 cdsaidaxml from saidaxml where cdempresa = :e and cdsaida = :s and cdtpsaidaxml = :t "
      "order by cdsaidaxml",
      {{"e", empresa}, {"s", s.cdsaida}, {"t", doc.cdtpsaidaxml}}));
  if (xml != 0) {
    // The stored row's code goes with the document, marking its XML as a replacement rather than a
    // second row of the same kind.
    doc.novoXml = false;
    doc.cdsaidaxml = xml;
    if (opcoes.diretorio) doc.xml.clear();  // the stored text stays
  }
}

}  // namespace orvane::einvoice
