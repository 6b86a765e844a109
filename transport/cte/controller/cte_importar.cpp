/*
 * Imports authorised CT-e XML files from a folder into the cte table and its child tables. A
 * dialog step gathers the folder and the CT-e type, then a loop takes the files one at a time
 * through reading, parsing, acceptance checks, mapping and storage. The type fixes the series that
 * a document must carry, and the session's company fixes the issuer. The small helpers turn XML
 * values into database values and find, or in some cases create, the rows that a CT-e points to.
 * They work on the caller's transaction, so what they insert is kept or dropped together with the
 * document. Refusals are gathered as text and do not stop the run, while a bad type or series
 * does.
 */
#include "transport/cte/controller/cte_importar.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "session/rotina/strings.h"
#include "core/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/uf.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"
#include "transport/cte/orm/cte.h"
#include "transport/cte/orm/tpcte.h"

namespace orvane::transport {

namespace c = ::orvane::dfe::cte;
namespace d = ::orvane::dfe;
namespace db = platform::db;
using persistence::session;

namespace {

// Accepts both integer widths a query may return. Null or any other type gives 0, which callers
// take as "no row", so a lookup must not select a column where 0 is a real code.
std::int64_t importarInteiro(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

std::int64_t importarNumero(db::Transaction& tr, const std::string& sql, const db::Params& p) {
  return importarInteiro(tr.scalar(sql, p));
}

// An empty date goes to the database as an empty Value instead of a made-up day. This and the next
// helper split one DateTime, since the tables keep date and hour in separate columns.
core::Value importarData(core::DateTime dt) { return dt.isEmpty() ? core::Value() : core::Value(core::Date(dt)); }
core::Value importarHora(core::DateTime dt) { return dt.isEmpty() ? core::Value() : core::Value(core::Time(dt)); }
core::Value importarTexto(const std::string& s) { return s.empty() ? core::Value() : core::Value(s); }

// The lookup answers 0 for an abbreviation it does not know; that becomes -1 here, so the inserts
// receive -1 and not an empty value in that case.
std::int32_t importarUf(const std::string& sguf) {
  const std::int32_t cd = sessaoCte().Uf().cduf(sguf);
  return cd == 0 ? -1 : cd;
}

// A party: the customer of its document, created when there is none.
struct ParteImportada {
  // Callers fill this struct by position, and five neighbouring fields are strings, so swapping
  // two of them, say IE and fone, would still compile and store the wrong data.
  std::string CNPJCPF, xNome, xFant, IE, fone;
  // Not owned: it points into the parsed document, and so holds only until the component's list is
  // cleared for the next file.
  const c::TEndereco* ender = nullptr;
  // The party's role in Portuguese, used only in the text of a refusal.
  const char* papel = "";
};

// A party whose data do not fit the customer record: the document is not imported.
struct ParteNaoCabe : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Counts characters, not bytes: "São" is 3 wide although it takes 4 bytes in UTF-8. A value of
// exactly largura characters passes. The exception is caught in Importar, which refuses this one
// document and goes on with the next file.
void importarCaber(const std::string& valor, std::size_t largura, const char* campo, const char* papel) {
  if (core::utf8Length(valor) > largura)
    throw ParteNaoCabe(std::string(campo) + " do " + papel + " (" + valor + ") tem mais de " +
                       std::to_string(largura) + " caracteres.");
}

// Returns the customer's code, or 0 when the document number has no digits, which is how an absent
// party shows up. A customer created for one role is found again if the same number appears in
// another role of the CT-e, because both calls share the transaction.
std::int64_t importarParte(db::Transaction& tr, const ParteImportada& p) {
  const std::string doc = platform::dfe::onlyDigits(p.CNPJCPF);
  if (doc.empty()) return 0;
  // 11 digits make a person (F) and 14 a company (J). With any other length tipo stays empty and
  // the number follows the company path: formatted as CNPJ, searched and stored in nucnpj, with
  // tppessoa left empty.
  const std::string tipo = doc.size() == 11 ? "F" : doc.size() == 14 ? "J" : "";
  const std::string formatado = tipo == "F" ? app::TXStr::formatarCPF(doc) : app::TXStr::formatarCNPJ(doc);
  const std::int64_t e = session().cdempresa();
  // The search uses the formatted number because that is the form the insert below writes. If
  // several customers share it, the lowest code wins, so repeated imports choose the same one.
  const std::int64_t achado = importarNumero(
      tr, std::string("select first 1 cdcliente from cliente where cdempresa = :e and ") +
              (tipo == "F" ? "nucpf" : "nucnpj") + " = :d order by cdcliente",
      {{"e", e}, {"d", formatado}});
  // Leaves before the width checks: a customer already on file is used as it stands, neither
  // updated from the XML nor a reason to refuse the document for an overlong street.
  if (achado != 0) return achado;
  const std::int64_t cd = persistence::TGerar::GerarCodigo(tr, "cliente");
  // Stands in for a missing address so that the code below can read a without testing the pointer.
  // It must live as long as a, which may refer to it.
  const c::TEndereco vazio;
  const c::TEndereco& a = p.ender ? *p.ender : vazio;
  // The widths of the customer record (the layout allows longer streets and numbers).
  importarCaber(p.xNome, 100, "A razão social", p.papel);
  importarCaber(p.xFant, 100, "O nome fantasia", p.papel);
  importarCaber(a.xLgr, 100, "O endereço", p.papel);
  importarCaber(a.nro, 10, "O número do endereço", p.papel);
  importarCaber(a.xCpl, 60, "O complemento", p.papel);
  importarCaber(a.xBairro, 100, "O bairro", p.papel);
  importarCaber(p.IE, 100, "A inscrição estadual", p.papel);
  importarCaber(p.fone, 14, "O telefone", p.papel);
  // The name falls back to xNome when there is no trade name, which is always so for destinatário,
  // expedidor and recebedor, whose xFant is passed empty. Zero codes and empty texts become empty
  // Values, so an absent municipality is not stored as code 0.
  tr.execute("insert into cliente (cdempresa, cdcliente, tppessoa, nucnpj, nucpf, rzsocial, nmcliente, dsendereco, "
             "dsnumero, dscomplemento, nmbairro, cdmunicipio, nucep, cduf, cdpais, nuinscest, nufone1, cdstcliente) "
             "values (:e, :c, :t, :cnpj, :cpf, :r, :n, :l, :nro, :cpl, :b, :m, :cep, :uf, :p, :ie, :f, 2)",
             {{"e", e},
              {"c", cd},
              {"t", importarTexto(tipo)},
              {"cnpj", tipo == "F" ? core::Value() : core::Value(formatado)},
              {"cpf", tipo == "F" ? core::Value(formatado) : core::Value()},
              {"r", p.xNome},
              {"n", importarTexto(p.xFant.empty() ? p.xNome : p.xFant)},
              {"l", importarTexto(a.xLgr)},
              {"nro", importarTexto(a.nro)},
              {"cpl", importarTexto(a.xCpl)},
              {"b", importarTexto(a.xBairro)},
              {"m", a.cMun == 0 ? core::Value() : core::Value(a.cMun)},
              {"cep", a.CEP == 0 ? core::Value() : core::Value(std::to_string(a.CEP))},
              {"uf", a.UF.empty() ? core::Value() : core::Value(importarUf(a.UF))},
              {"p", a.cPais == 0 ? core::Value() : core::Value(a.cPais)},
              {"ie", importarTexto(p.IE)},
              {"f", importarTexto(p.fone)}});
  return cd;
}

// The code of a kind row by name, inserted when missing.
std::int64_t importarTipo(db::Transaction& tr, const char* tabela, const std::string& nome) {
  // The table name is joined into the SQL and also forms the column names: "ctetpmedida" gives
  // cdctetpmedida and nmctetpmedida. Pass only literals from the code here; the name read from the
  // XML travels as a parameter.
  const std::string t = tabela;
  const std::int64_t e = session().cdempresa();
  const std::int64_t cd = importarNumero(
      tr, "select first 1 cd" + t + " from " + t + " where cdempresa = :e and nm" + t + " = :n order by cd" + t,
      {{"e", e}, {"n", nome}});
  if (cd != 0) return cd;
  // Any table other than ctetpvlprestacao lands in Tctetpmedida, so a third kind table needs its
  // own branch here.
  return t == "ctetpvlprestacao" ? TCteTpvlprestacao::InserirRegistro(tr, nome) : Tctetpmedida::InserirRegistro(tr, nome);
}

// Gives the name under which the unit is looked up in unidade.nmunidade, so these texts have to
// match the rows there, for instance "TN" for uTON. A unit outside the five gets an empty name.
const char* importarUnidade(d::TUnidMed u) {
  switch (u) {
    case d::TUnidMed::uM3: return "M3";
    case d::TUnidMed::uKG: return "KG";
    case d::TUnidMed::uTON: return "TN";
    case d::TUnidMed::uUNIDADE: return "UN";
    case d::TUnidMed::uLITROS: return "LT";
    default: return "";
  }
}

}  // namespace

// Cancelling either question, or leaving the type blank, ends the import without a message. A
// ValidationError from Importar passes through to the caller; only the per-file refusals are shown
// here, one to a line.
void TCteImportar::importar() {
  core::Interaction& pessoa = session().interaction();
  const auto pasta = pessoa.chooseFolder("Importar CT-e");
  if (!pasta) return;
  const auto tipo = pessoa.askText("Tipo de CTE", "Informe o código do Tipo de CTE para importação", false);
  if (!tipo || core::trimBlanks(*tipo).empty()) return;
  // A code is digits; anything else names no type.
  const std::string codigo = core::trimBlanks(*tipo);
  // Nine digits at most keep the conversion below in range: 999999999 fits in 32 bits, while ten
  // digits might not. Refusing everything but digits also rules out signs and keeps std::stol from
  // throwing on text.
  if (codigo.size() > 9 || codigo.find_first_not_of("0123456789") != std::string::npos)
    throw core::ValidationError("Código do tipo de CTE informado inexistente.");
  const std::int32_t cdtpcte = static_cast<std::int32_t>(std::stol(codigo));
  std::vector<std::string> erros;
  Importar(*pasta, cdtpcte, erros);
  if (!erros.empty()) pessoa.showText(core::join(erros, "\n"), "Importar CT-e");
}

// Returns how many documents were stored and appends the refusals to erros. Three cases are passed
// over without a message: a file that holds no CT-e, a CT-e of another issuer, and one already
// stored. Errors other than those caught inside the loop end the run, but documents committed
// before that stay.
int TCteImportar::Importar(const std::filesystem::path& pasta, std::int32_t cdtpcte, std::vector<std::string>& erros) {
  const std::int64_t e = session().cdempresa();
  TTpCTE tpcte;
  if (!tpcte.Select(cdtpcte)) throw core::ValidationError("Código do tipo de CTE informado inexistente.");
  masterdata::TSerie serie;
  serie.Select(tpcte.cdserie);
  // The series number is compared as a number: a damaged one stops the run before any file is read.
  int nuserie = 0;
  // An empty series counts as 0 and the accepted range is 0 to 999. The range error is thrown
  // inside the try on purpose, so that it gets the same prefix as a parsing error.
  try {
    const std::int64_t n = serie.nuserie.empty() ? 0 : core::parseInt64(serie.nuserie);
    if (n < 0 || n > 999) throw std::invalid_argument("'" + serie.nuserie + "' não é um número inteiro válido.");
    nuserie = static_cast<int>(n);
  } catch (const std::invalid_argument& e) {
    throw core::ValidationError(std::string("Série do tipo de CTE: ") + e.what());
  }
  // The XML files of the folder, by name.
  std::vector<std::filesystem::path> arquivos;
  // Looks at the chosen folder only, not at its subfolders, and takes .XML as well as .xml.
  for (const auto& entrada : std::filesystem::directory_iterator(pasta))
    if (entrada.is_regular_file() && core::lowerAscii(entrada.path().extension().string()) == ".xml")
      arquivos.push_back(entrada.path());
  // The directory iterator promises no order; sorting makes the order of the new codes and of the
  // messages repeatable.
  std::sort(arquivos.begin(), arquivos.end());
  const std::string cnpjEmpresa = platform::dfe::onlyDigits(sessaoCte().Empresa().nucnpj);
  auto progresso = session().interaction().startProgress("Importar CT-e", 1);
  progresso->setMax(0, static_cast<double>(arquivos.size()));
  c::TZAZiCTe componente;
  int importados = 0;
  for (const auto& arquivo : arquivos) {
    progresso->step(0, arquivo.filename().string());
    // A damaged file is named with what is wrong in it; a file that holds no CT-e
    // (another kind of document) is passed over.
    auto recusar = [&](const std::string& motivo) {
      erros.push_back("O arquivo " + arquivo.filename().string() + " não foi importado: " + motivo);
    };
    // With the error_code form a failure to read the size does not throw. The file then goes on to
    // the open and the bounded read, which decide about it.
    std::error_code ec;
    const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, ec);
    if (!ec && tamanho > platform::dfe::ParseLimits{}.maxBytes) {
      recusar("tem " + std::to_string(tamanho) + " bytes, mais do que um CT-e.");
      continue;
    }
    // Binary mode keeps the bytes as they are on disk, with no line-ending translation, before
    // they are parsed and their signature is checked.
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) {
      recusar("não foi possível lê-lo.");
      continue;
    }
    std::string texto;
    // The limit is applied again while reading, since the size may have been unavailable above or
    // the file may have grown since.
    if (!core::lerFluxoAte(in, platform::dfe::ParseLimits{}.maxBytes, texto)) {
      recusar("tem mais de " + std::to_string(platform::dfe::ParseLimits{}.maxBytes) + " bytes, mais do que um CT-e.");
      continue;
    }
    if (core::trimControl(texto).empty()) {
      recusar("está vazio.");
      continue;
    }
    // One component serves all files, so the previous document has to go first; otherwise the
    // count check below would see it too. This also ends the life of the references and address
    // pointers taken from that document.
    componente.Conhecimentos.Clear();
    try {
      // False and an exception mean different things: false is another kind of document and is
      // skipped silently, an exception is a damaged file and is reported.
      if (!componente.Conhecimentos.LoadFromString(texto)) continue;
    } catch (const std::exception& e) {
      recusar(e.what());
      continue;
    }
    if (componente.Conhecimentos.Count() != 1) {
      recusar("contém mais de um CT-e.");
      continue;
    }
    c::Conhecimento& doc = componente.Conhecimentos.Items(0);
    const c::TCTe& x = doc.CTe();
    const std::string nCT = std::to_string(x.ide.nCT);
    // Both sides are reduced to digits, so punctuation in the stored CNPJ does not matter. This
    // comes before the series check so that a folder shared by several companies does not yield
    // series errors for the others' documents.
    if (platform::dfe::onlyDigits(x.emit.CNPJ) != cnpjEmpresa) continue;
    if (x.ide.serie != nuserie) {
      erros.push_back("CTE " + nCT + " " + "nao foi importado. Número de série (" + std::to_string(x.ide.serie) + ") " +
                      "diferente da série (" + serie.nuserie + ") do tipo de cte.");
      continue;
    }
    // The key may come with a "CTe" prefix in any letter case; it is cut so that "CTe35..."
    // compares as "35...". The shortened key is also the one stored with the CT-e.
    std::string chave = x.procCTe.chCTe;
    if (core::startsWithIgnoreCase(chave, "cte")) chave = chave.substr(3);
    // All three must hold: the document counts as confirmed, it has a protocol number, and the
    // protocol's key is the key of this very document, so a protocol of another CT-e is not
    // accepted.
    if (!doc.Confirmado() || x.procCTe.nProt.empty() || chave != doc.NumID()) {
      erros.push_back("CTE " + nCT + " não foi importado. O arquivo " + arquivo.filename().string() +
                      " não traz a autorização do CT-e.");
      continue;
    }
    // Comes before the transaction is opened, so a document whose signature does not match creates
    // no customer, kind or CT-e row.
    if (!doc.VerificarAssinatura()) {
      erros.push_back("CTE " + nCT + " não foi importado. A assinatura do arquivo " + arquivo.filename().string() +
                      " não confere.");
      continue;
    }
    // One transaction per file: leaving the loop body before the commit drops only this document's
    // work, and the files stored earlier are not affected.
    db::Transaction tr(session().confire());
    // A CT-e is known by company, series and number. Running the same folder a second time
    // therefore adds nothing and reports nothing for the documents already in the table.
    if (importarNumero(tr, "select count(*) from cte where cdempresa = :e and cdserie = :s and nucte = :n",
                       {{"e", e}, {"s", tpcte.cdserie}, {"n", x.ide.nCT}}) > 0)
      continue;

    const c::TIde& i = x.ide;
    const int formaPagamento = i.forPag == c::TpcteFormaPagamento::fpPago     ? 1
                               : i.forPag == c::TpcteFormaPagamento::fpAPagar ? 2
                                                                               : 3;
    // The purpose comes from the kind of CT-e and the service type from the
    // kind of service.
    const std::string finalidade = i.tpCTe == c::TpcteTipoCTe::tcNormal        ? "0"
                                   : i.tpCTe == c::TpcteTipoCTe::tcComplemento ? "1"
                                   : i.tpCTe == c::TpcteTipoCTe::tcAnulacao    ? "2"
                                                                                : "3";
    const int servico = i.tpServ == c::TpcteTipoServico::tsNormal           ? 1
                        : i.tpServ == c::TpcteTipoServico::tsSubcontratacao ? 2
                        : i.tpServ == c::TpcteTipoServico::tsRedespacho     ? 3
                        : i.tpServ == c::TpcteTipoServico::tsIntermediario  ? 4
                                                                             : 5;
    // An emission type without a case of its own is stored as 1, the same as normal emission.
    int forma = 1;
    switch (i.tpEmis) {
      case d::TZAZiTipoEmissao::teNormal: forma = 1; break;
      case d::TZAZiTipoEmissao::teDPEC: forma = 4; break;
      case d::TZAZiTipoEmissao::teFSDA: forma = 5; break;
      case d::TZAZiTipoEmissao::teSVCRS: forma = 7; break;
      case d::TZAZiTipoEmissao::teSVCSP: forma = 8; break;
      default: forma = 1; break;
    }
    // 5 is the fallback for a taker that is none of the four named parties; its data are then read
    // from toma4 below.
    const int tomador = x.ide.toma03.Toma == c::TpcteTomador::tmRemetente      ? 1
                        : x.ide.toma03.Toma == c::TpcteTomador::tmExpedidor    ? 2
                        : x.ide.toma03.Toma == c::TpcteTomador::tmRecebedor    ? 3
                        : x.ide.toma03.Toma == c::TpcteTomador::tmDestinatario ? 4
                                                                                : 5;
    // Freight type follows the taker: "1" when the sender pays, "2" when the recipient does, "0"
    // for anyone else.
    const std::string tpfrete = tomador == 1 ? "1" : tomador == 4 ? "2" : "0";
    const c::TEntrega& en = x.Compl.Entrega;
    // The stored codes are the enum positions plus one, so reordering the enumerators would change
    // what is saved. Codes 2 to 4 carry a single programmed date or hour and fill only the start
    // field; a period or interval fills both ends; otherwise both stay as constructed.
    const int tpData = static_cast<int>(en.TipoData) + 1;
    const int tpHora = static_cast<int>(en.TipoHora) + 1;
    core::DateTime dIni, dFim, hIni, hFim;
    if (tpData >= 2 && tpData <= 4) dIni = en.comData.dProg;
    else if (en.TipoData == c::TpcteTipoDataPeriodo::tdNoPeriodo) {
      dIni = en.noPeriodo.dIni;
      dFim = en.noPeriodo.dFim;
    }
    if (tpHora >= 2 && tpHora <= 4) hIni = en.comHora.hProg;
    else if (en.TipoHora == c::TpcteTipoHorarioIntervalo::thNoIntervalo) {
      hIni = en.noInter.hIni;
      hFim = en.noInter.hFim;
    }
    // 0 means "no such party" and becomes an empty Value in the insert.
    std::int64_t cdtomador = 0, cdremetente = 0, cddestinatario = 0, cdexpedidor = 0, cdrecebedor = 0;
    try {
      // cdtomador is filled only for a taker outside the four roles. For 1 to 4 the taker is known
      // from cdctetptomador together with that party's own column.
      if (tomador == 5)
        cdtomador = importarParte(tr, {x.ide.toma4.CNPJCPF, x.ide.toma4.xNome, x.ide.toma4.xFant, x.ide.toma4.IE,
                                       x.ide.toma4.fone, &x.ide.toma4.enderToma, "tomador"});
      cdremetente = importarParte(
          tr, {x.rem.CNPJCPF, x.rem.xNome, x.rem.xFant, x.rem.IE, x.rem.fone, &x.rem.enderReme, "remetente"});
      cddestinatario = importarParte(
          tr, {x.dest.CNPJCPF, x.dest.xNome, {}, x.dest.IE, x.dest.fone, &x.dest.enderDest, "destinatário"});
      cdexpedidor = importarParte(
          tr, {x.exped.CNPJCPF, x.exped.xNome, {}, x.exped.IE, x.exped.fone, &x.exped.enderExped, "expedidor"});
      cdrecebedor = importarParte(
          tr, {x.receb.CNPJCPF, x.receb.xNome, {}, x.receb.IE, x.receb.fone, &x.receb.enderReceb, "recebedor"});
    } catch (const ParteNaoCabe& motivo) {
      // Nothing of this document stays (the customers created for it go with it).
      erros.push_back("CTE " + nCT + " não foi importado. " + motivo.what());
      continue;
    }

    // ICMS by its situation.
    std::string nusticms;
    core::Currency base, valor, credito;
    double aliquota = 0, reducao = 0;
    const c::TICMS& icms = x.imp.ICMS;
    // Each situation keeps its figures in its own block, so only the matching block is read. 40,
    // 41, 51 and Simples Nacional set the code alone. 60 takes the amounts withheld earlier (the
    // STRet fields). ICMS due to another state is stored as "90" like cst90, but brings no credit.
    // An unlisted situation leaves the code empty.
    switch (icms.SituTrib) {
      case d::TCSTIcms::cst00:
        nusticms = "00";
        base = icms.ICMS00.vBC, aliquota = icms.ICMS00.pICMS.toDouble(), valor = icms.ICMS00.vICMS;
        break;
      case d::TCSTIcms::cst20:
        nusticms = "20";
        reducao = icms.ICMS20.pRedBC.toDouble(), base = icms.ICMS20.vBC, aliquota = icms.ICMS20.pICMS.toDouble();
        valor = icms.ICMS20.vICMS;
        break;
      case d::TCSTIcms::cst40: nusticms = "40"; break;
      case d::TCSTIcms::cst41: nusticms = "41"; break;
      case d::TCSTIcms::cst51: nusticms = "51"; break;
      case d::TCSTIcms::cst60:
        nusticms = "60";
        base = icms.ICMS60.vBCSTRet, aliquota = icms.ICMS60.pICMSSTRet.toDouble(), valor = icms.ICMS60.vICMSSTRet;
        credito = icms.ICMS60.vCred;
        break;
      case d::TCSTIcms::cstICMSOutraUF:
        nusticms = "90";
        reducao = icms.ICMSOutraUF.pRedBCOutraUF.toDouble(), base = icms.ICMSOutraUF.vBCOutraUF;
        aliquota = icms.ICMSOutraUF.pICMSOutraUF.toDouble(), valor = icms.ICMSOutraUF.vICMSOutraUF;
        break;
      case d::TCSTIcms::cst90:
        nusticms = "90";
        reducao = icms.ICMS90.pRedBC.toDouble(), base = icms.ICMS90.vBC, aliquota = icms.ICMS90.pICMS.toDouble();
        valor = icms.ICMS90.vICMS, credito = icms.ICMS90.vCred;
        break;
      case d::TCSTIcms::cstICMSSN: nusticms = "SS"; break;
      default: break;
    }
    const c::TInfCTeNorm& n = x.infCTeNorm;
    // The product is matched by its exact name and, unlike customers and kinds, is not created:
    // without a match the CT-e is stored with no product.
    const std::int64_t cdproduto = importarNumero(
        tr, "select first 1 cdproduto from produto where cdempresa = :e and nmproduto = :n order by cdproduto",
        {{"e", e}, {"n", n.infCarga.proPred}});
    // The child rows below all refer to this code, so it is drawn once and kept.
    const std::int32_t cdcte = persistence::TGerar::GerarCodigo(tr, "cte");
    const std::string ufEnv = i.UFEnv, ufIni = i.UFIni, ufFim = i.UFFim;
    // Columns and values pair up by position, while the parameters pair by name; a new column
    // needs an entry in all three lists. The key of the CT-e goes into nuchavenfe, and dsxml keeps
    // the XML held by the component, not one rebuilt from the fields.
    tr.execute(
        "insert into cte (cdempresa, cdcte, nustdocumento, cdtpcte, cdserie, nudocfiscalicms, nuchavenfe, nuprotocolo, "
        "dsxml, cdctemodal, nucte, cdcfop, dtemissao, hremissao, cdufemissao, cdmunicipioemissao, cdmunicipioinicio, "
        "cdufinicio, cdmunicipiotermino, cduftermino, cdcteformapagamento, cdcteformaimpressao, cdctetpservico, "
        "cdctetptomador, cdctefinalidadeemissao, cdcteformaemissao, cdctetpprevisaoentrega, cdctetpprevisaoentregah, "
        "cdtpfrete, dtprevisaoi, dtprevisaof, hrprevisaoi, hrprevisaof, dsobservacao, cdtomador, cdremetente, "
        "cddestinatario, cdexpedidor, cdrecebedor, nusticms, vlbaseicms, alicms, vlicms, alredicms, vlcreditooutogardo, "
        "boremetente, vlservico, vlreceber, vlmercadoria, cdproduto, dsoutrascaracteristicas, nurntrc, "
        "dtprevisaoentrega, boindicadorlotacao) values (:e, :c, '00', :tp, :s, :m, :k, :prot, :x, 1, :n, :cfop, :d, "
        ":h, :ufe, :me, :mi, :ufi, :mf, :uff, :fp, :fi, :ts, :tt, :fin, :fe, :pd, :ph, :frete, :di, :df, :hi, :hf, "
        ":obs, :tom, :rem, :dest, :exp, :rec, :st, :bc, :al, :vi, :red, :cred, 'N', :vs, :vr, :vm, :prod, :out, "
        ":rntrc, :dprev, :lota)",
        {{"e", e},
         {"c", cdcte},
         {"tp", tpcte.cdtpcte},
         {"s", tpcte.cdserie},
         {"m", importarTexto(serie.nudocfiscalicms)},
         {"k", chave},
         {"prot", x.procCTe.nProt},
         {"x", doc.XMLOriginal()},
         {"n", i.nCT},
         {"cfop", i.CFOP},
         {"d", importarData(i.dhEmi)},
         {"h", importarHora(i.dhEmi)},
         {"ufe", importarUf(ufEnv)},
         {"me", i.cMunEnv},
         {"mi", i.cMunIni},
         {"ufi", importarUf(ufIni)},
         {"mf", i.cMunFim},
         {"uff", importarUf(ufFim)},
         {"fp", formaPagamento},
         {"fi", i.tpImp == d::TZAZiTipoImpressao::tiRetrato ? 1 : 2},
         {"ts", servico},
         {"tt", tomador},
         {"fin", finalidade},
         {"fe", forma},
         {"pd", tpData},
         {"ph", tpHora},
         {"frete", tpfrete},
         {"di", importarData(dIni)},
         {"df", importarData(dFim)},
         {"hi", importarHora(hIni)},
         {"hf", importarHora(hFim)},
         {"obs", importarTexto(x.Compl.xObs)},
         {"tom", cdtomador == 0 ? core::Value() : core::Value(cdtomador)},
         {"rem", cdremetente == 0 ? core::Value() : core::Value(cdremetente)},
         {"dest", cddestinatario == 0 ? core::Value() : core::Value(cddestinatario)},
         {"exp", cdexpedidor == 0 ? core::Value() : core::Value(cdexpedidor)},
         {"rec", cdrecebedor == 0 ? core::Value() : core::Value(cdrecebedor)},
         {"st", importarTexto(nusticms)},
         {"bc", base},
         {"al", aliquota},
         {"vi", valor},
         {"red", reducao},
         {"cred", credito},
         {"vs", x.vPrest.vTPrest},
         {"vr", x.vPrest.vRec},
         {"vm", n.infCarga.vCarga},
         {"prod", cdproduto == 0 ? core::Value() : core::Value(cdproduto)},
         {"out", importarTexto(n.infCarga.xOutCat)},
         {"rntrc", importarTexto(n.rodo.RNTRC)},
         {"dprev", importarData(n.rodo.dPrev)},
         {"lota", std::string(n.rodo.lota == c::TpcteLotacao::ltSim ? "S" : "N")}});
    // Two components with the same name share one kind row: the second lookup finds what the first
    // inserted, even before the commit.
    for (std::size_t k = 0; k < x.vPrest.Comp.Count(); ++k) {
      const auto& comp = x.vPrest.Comp[k];
      tr.execute("insert into ctevlprestacao (cdempresa, cdctevlprestacao, cdcte, cdctetpvlprestacao, vlprestacao) "
                 "values (:e, :c, :t, :k, :v)",
                 {{"e", e},
                  {"c", persistence::TGerar::GerarCodigo(tr, "ctevlprestacao")},
                  {"t", cdcte},
                  {"k", importarTipo(tr, "ctetpvlprestacao", comp.xNome)},
                  {"v", comp.vComp}});
    }
    // A measure kind that is missing is created, but a missing unit is not: the quantity is then
    // stored without one.
    for (std::size_t k = 0; k < n.infCarga.infQ.Count(); ++k) {
      const auto& q = n.infCarga.infQ[k];
      const std::int64_t unidade = importarNumero(
          tr, "select first 1 cdunidade from unidade where cdempresa = :e and nmunidade = :n order by cdunidade",
          {{"e", e}, {"n", std::string(importarUnidade(q.cUnid))}});
      tr.execute("insert into cteqtdcarga (cdempresa, cdcteqtdcarga, cdcte, cdunidade, cdctetpmedida, qtitem) values "
                 "(:e, :c, :t, :u, :m, :q)",
                 {{"e", e},
                  {"c", persistence::TGerar::GerarCodigo(tr, "cteqtdcarga")},
                  {"t", cdcte},
                  {"u", unidade == 0 ? core::Value() : core::Value(unidade)},
                  {"m", importarTipo(tr, "ctetpmedida", q.tpMed)},
                  {"q", q.qCarga.toDouble()}});
    }
    // Paper invoices bring their own figures. One without a series is stored under series "1".
    for (std::size_t k = 0; k < n.infDoc.infNF.Count(); ++k) {
      const auto& nf = n.infDoc.infNF[k];
      tr.execute("insert into cteinfdocnota (cdempresa, cdcteinfdocnota, cdcte, nunota, dtemissao, vltotal, nuserie, "
                 "nuromaneio, nupedido, vlbaseicms, vlicms, vlbaseicmssubtrib, vlicmssubtrib, vlproduto, cdcfop, "
                 "psbruto) values (:e, :c, :t, :n, :d, :v, :s, :r, :p, :bc, :vi, :bst, :st, :vp, :cfop, :pb)",
                 {{"e", e},
                  {"c", persistence::TGerar::GerarCodigo(tr, "cteinfdocnota")},
                  {"t", cdcte},
                  {"n", nf.nDoc},
                  {"d", importarData(nf.dEmi)},
                  {"v", nf.vNF},
                  {"s", nf.serie.empty() ? std::string("1") : nf.serie},
                  {"r", importarTexto(nf.nRoma)},
                  {"p", importarTexto(nf.nPed)},
                  {"bc", nf.vBC},
                  {"vi", nf.vICMS},
                  {"bst", nf.vBCST},
                  {"st", nf.vST},
                  {"vp", nf.vProd},
                  {"cfop", nf.nCFOP},
                  {"pb", nf.nPeso.toDouble()}});
    }
    // Only the key is given for an NF-e, so series and number are cut from it: the first 22 digits
    // are state, year and month, CNPJ and model, then come 3 of series and 9 of number. A key with
    // "001000001234" from offset 22 gives series "001" and number "000001234". The length tests
    // keep substr from throwing on a short key, which leaves these fields empty. The key holds no
    // amount, hence the total of 0.
    for (std::size_t k = 0; k < n.infDoc.infNFe.Count(); ++k) {
      const std::string nfe = n.infDoc.infNFe[k].chave;
      tr.execute("insert into cteinfdocnfe (cdempresa, cdcteinfdocnfe, cdcte, nuchavenfe, nuserie, nunota, vltotal) "
                 "values (:e, :c, :t, :k, :s, :n, 0)",
                 {{"e", e},
                  {"c", persistence::TGerar::GerarCodigo(tr, "cteinfdocnfe")},
                  {"t", cdcte},
                  {"k", nfe},
                  {"s", nfe.size() >= 25 ? nfe.substr(22, 3) : std::string()},
                  {"n", nfe.size() >= 34 ? nfe.substr(25, 9) : std::string()}});
    }
    // Makes the CT-e, its child rows and any customers or kinds created for it permanent together.
    // The count rises only afterwards, so it covers stored documents alone.
    tr.commit();
    ++importados;
  }
  // One notice for the whole run, and none when nothing was stored.
  if (importados > 0) persistence::avisarTabela("cte");
  return importados;
}

}  // namespace orvane::transport
