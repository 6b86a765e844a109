/*
 * Maps the manifest and its type to their tables and holds the rules that work on a loaded
 * manifest. LerDados reads the header first and then the detail lists by its code; the payment and
 * route checks look at those lists in memory and see nothing that was not loaded. Totals, batch
 * number and status are changed in the object and then saved with Update. A cancellation is
 * collected as a list of commands, which runs either by itself or inside a transaction of the
 * caller. The status table decides whether a manifest may be altered or deleted.
 */
#include "transport/mdfe/orm/mdfe.h"

#include <algorithm>
#include <cstdlib>

#include "session/rotina/numbermask.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"

namespace orvane::transport {

using namespace persistence;
using core::Currency;

// The column list is built on the first call and shared by all later ones. Each entry ties a
// member to its column name, with marks for the primary key and for references. The columns of
// TRegistroOrvane join through its own Meta, and the last argument creates an empty record of this
// type.
const RecordMeta& TTpMDFE::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpMDFE::cdtpmdfe, "cdtpmdfe", Pk));
    c.push_back(col(&TTpMDFE::cdveiculo, "cdveiculo", FK));
    c.push_back(col(&TTpMDFE::cduf, "cduf", FK));
    c.push_back(col(&TTpMDFE::cdserie, "cdserie", FK));
    c.push_back(col(&TTpMDFE::cdmdfetpemitente, "cdmdfetpemitente", FK));
    c.push_back(col(&TTpMDFE::cdmdfemodalidade, "cdmdfemodalidade", FK));
    c.push_back(col(&TTpMDFE::cdmdfeformaemissao, "cdmdfeformaemissao", FK));
    c.push_back(col(&TTpMDFE::cdunidade, "cdunidade", FK));
    c.push_back(col(&TTpMDFE::nmtpmdfe, "nmtpmdfe"));
    c.push_back(col(&TTpMDFE::bocdciotobrigatorio, "bocdciotobrigatorio"));
    return RecordMeta("tpmdfe", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTpMDFE>(); });
  }();
  return m;
}

// A new stored member needs its entry here as well as in the class. The detail lists, the type and
// the series are not columns of this table; LerDados fetches them separately.
const RecordMeta& TMDFE::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TMDFE::cdmdfe, "cdmdfe", Pk));
    c.push_back(col(&TMDFE::cdserie, "cdserie", FK));
    c.push_back(col(&TMDFE::cduf, "cduf", FK));
    c.push_back(col(&TMDFE::cdmdfetpemitente, "cdmdfetpemitente", FK));
    c.push_back(col(&TMDFE::cdmdfemodalidade, "cdmdfemodalidade", FK));
    c.push_back(col(&TMDFE::cdmdfeformaemissao, "cdmdfeformaemissao", FK));
    c.push_back(col(&TMDFE::cdufinicio, "cdufinicio", FK));
    c.push_back(col(&TMDFE::cduffim, "cduffim", FK));
    c.push_back(col(&TMDFE::cdunidade, "cdunidade", FK));
    c.push_back(col(&TMDFE::cdveiculo, "cdveiculo", FK));
    c.push_back(col(&TMDFE::cdtpmdfe, "cdtpmdfe", FK));
    c.push_back(col(&TMDFE::cdstmdfe, "cdstmdfe", FK));
    c.push_back(col(&TMDFE::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TMDFE::cdmdferespseg, "cdmdferespseg", FK));
    c.push_back(col(&TMDFE::cdproduto, "cdproduto", FK));
    c.push_back(col(&TMDFE::cdmdfetpcarga, "cdmdfetpcarga", FK));
    c.push_back(col(&TMDFE::cdmdfetpantecip, "cdmdfetpantecip", FK));
    c.push_back(col(&TMDFE::cdmdfetpindpag, "cdmdfetpindpag", FK));
    c.push_back(col(&TMDFE::cdcliente, "cdcliente", FK));
    c.push_back(col(&TMDFE::cdtransportadora, "cdtransportadora", FK));
    c.push_back(col(&TMDFE::cdmdfeipef, "cdmdfeipef", FK));
    c.push_back(col(&TMDFE::cdbanco, "cdbanco", FK));
    c.push_back(col(&TMDFE::qtcte, "qtcte", AObrigatorio));
    c.push_back(col(&TMDFE::qtnfe, "qtnfe", AObrigatorio));
    c.push_back(col(&TMDFE::napol, "napol"));
    c.push_back(col(&TMDFE::numdfe, "numdfe"));
    c.push_back(col(&TMDFE::dtemissao, "dtemissao"));
    c.push_back(col(&TMDFE::hremissao, "hremissao"));
    c.push_back(col(&TMDFE::nuchave, "nuchave"));
    c.push_back(col(&TMDFE::cdverificadorchave, "cdverificadorchave"));
    c.push_back(col(&TMDFE::vlcarga, "vlcarga"));
    c.push_back(col(&TMDFE::nurntrc, "nurntrc"));
    c.push_back(col(&TMDFE::cdciot, "cdciot"));
    c.push_back(col(&TMDFE::qtcarga, "qtcarga"));
    c.push_back(col(&TMDFE::nuprotocoloautorizacao, "nuprotocoloautorizacao"));
    c.push_back(col(&TMDFE::nulote, "nulote"));
    c.push_back(col(&TMDFE::dsxml, "dsxml"));
    c.push_back(col(&TMDFE::tsprotocoloautorizacao, "tsprotocoloautorizacao"));
    c.push_back(col(&TMDFE::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&TMDFE::nurecibonfe, "nurecibonfe"));
    c.push_back(col(&TMDFE::dscancelamento, "dscancelamento"));
    c.push_back(col(&TMDFE::nuprotocolocancelamento, "nuprotocolocancelamento"));
    c.push_back(col(&TMDFE::dsxmlcancel, "dsxmlcancel"));
    c.push_back(col(&TMDFE::nuseqevento, "nuseqevento"));
    c.push_back(col(&TMDFE::nuprotocoloencerramento, "nuprotocoloencerramento"));
    c.push_back(col(&TMDFE::dsxmlencerramento, "dsxmlencerramento"));
    c.push_back(col(&TMDFE::dtencerramento, "dtencerramento"));
    c.push_back(col(&TMDFE::dsobservacao, "dsobservacao"));
    c.push_back(col(&TMDFE::cdmdfetptransp, "cdmdfetptransp"));
    c.push_back(col(&TMDFE::nucnpjcpf, "nucnpjcpf"));
    c.push_back(col(&TMDFE::nucepcarrega, "nucepcarrega"));
    c.push_back(col(&TMDFE::nucepdescarrega, "nucepdescarrega"));
    c.push_back(col(&TMDFE::nuplaca, "nuplaca"));
    c.push_back(col(&TMDFE::cmdf, "cmdf"));
    c.push_back(col(&TMDFE::nuchavenfeauxiliar, "nuchavenfeauxiliar"));
    c.push_back(col(&TMDFE::vvaleped, "vvaleped"));
    c.push_back(col(&TMDFE::vcontrato, "vcontrato"));
    c.push_back(col(&TMDFE::vadiant, "vadiant"));
    c.push_back(col(&TMDFE::nuagencia, "nuagencia"));
    c.push_back(col(&TMDFE::nucnpj, "nucnpj"));
    c.push_back(col(&TMDFE::pix, "pix"));
    c.push_back(col(&TMDFE::indantecipaadiant, "indantecipaadiant"));
    c.push_back(col(&TMDFE::indaltodesemp, "indaltodesemp"));
    return RecordMeta("mdfe", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TMDFE>(); });
  }();
  return m;
}

bool TMDFE::LerDados(std::int32_t value) {
  // When the code is not found the lists, the type and the series are left untouched, so the
  // caller must test the result before using them.
  if (!Select(value)) return false;
  mdfeufpercurso.Ler(cdmdfe);
  mdfecarregamento.Ler(cdmdfe);
  mdfetransportadora.Ler(cdmdfe);
  mdfepedagio.Ler(cdmdfe);
  mdfeaverbacao.Ler(cdmdfe);
  mdfelacre.Ler(cdmdfe);
  mdfeveiculo.Ler(cdmdfe);
  mdfecomp.Ler(cdmdfe);
  mdfeinfprazo.Ler(cdmdfe);
  // With the flag set, the municipalities come with their NF-e and CT-e rows, which
  // TMDFEGerar::Gerar and AtualizarQuantidade read.
  mdfedescarregamento.Ler(cdmdfe, true);
  // Type and series are reset before they are read, so an object used for a second manifest does
  // not keep those of the first when its own codes are 0.
  tpmdfe = TTpMDFE();
  if (cdtpmdfe > 0) tpmdfe.Select(cdtpmdfe);
  Serie = masterdata::TSerie();
  if (cdserie > 0) Serie.Select(cdserie);
  return true;
}

void TMDFE::CopiarFilhos(const TMDFE& amdfe) {
  // The constness is cast away because two lists are read into the source, so the source object
  // does change. It must have been filled by LerDados beforehand, and this record must already
  // have its own cdmdfe, under which the copies are made.
  TMDFE& o = const_cast<TMDFE&>(amdfe);
  // The route municipalities and the authorised readers are not part of
  // LerDados: read them for the copy.
  o.mdfemunicipiopercurso.Ler(o.cdmdfe);
  o.mdfeautxml.Ler(o.cdmdfe);
  mdfeinfprazo.Copiar(cdmdfe, o.mdfeinfprazo);
  mdfecomp.Copiar(cdmdfe, o.mdfecomp);
  mdfeufpercurso.Copiar(cdmdfe, o.mdfeufpercurso);
  mdfemunicipiopercurso.Copiar(cdmdfe, o.mdfemunicipiopercurso);
  mdfelacre.Copiar(cdmdfe, o.mdfelacre);
  mdfedescarregamento.Copiar(cdmdfe, o.mdfedescarregamento);
  mdfecarregamento.Copiar(cdmdfe, o.mdfecarregamento);
  mdfeveiculo.Copiar(cdmdfe, o.mdfeveiculo);
  mdfetransportadora.Copiar(cdmdfe, o.mdfetransportadora);
  mdfepedagio.Copiar(cdmdfe, o.mdfepedagio);
  mdfeaverbacao.Copiar(cdmdfe, o.mdfeaverbacao);
  mdfeautxml.Copiar(cdmdfe, o.mdfeautxml);
}

std::vector<std::string> TMDFE::ListaEmailRemetenteCTE() const {
  platform::db::Query q(persistence::session().confire());
  // Grouping gives each sender once, however many CT-e it has in the manifest. Column 2, the
  // lowest row code, puts the senders in the order in which they first appear.
  q.setSql("select c.cdremetente, min(m.cdmdfecte) from mdfecte m join cte c on c.cdempresa = m.cdempresa and "
           "c.cdcte = m.cdcte where m.cdempresa = :e and m.cdmdfe = :m and c.cdremetente is not null "
           "group by c.cdremetente order by 2");
  q.setParam("e", persistence::session().cdempresa());
  q.setParam("m", cdmdfe);
  q.open();
  std::vector<std::string> r;
  for (q.first(); !q.eof(); q.next()) {
    const std::int64_t cdremetente = q.field("cdremetente").asInt64();
    masterdata::TitclienteemailList l;
    l.LerMestre("cdcliente", cdremetente);
    std::vector<std::string> doRemetente;
    for (const auto& e : l.items) {
      const std::string email = core::trimBlanks(e->email);
      // Of a sender's address list, just the entries flagged for NF-e and not blank are taken.
      if (e->bonfe == "S" && !email.empty()) doRemetente.push_back(email);
    }
    // A sender without NF-e addresses gets the manifest at its main address.
    if (doRemetente.empty()) {
      const std::string principal = core::trimBlanks(TGetSQL::getStr(
          "select email from cliente where cdempresa=:e and cdcliente=:c",
          {{"e", persistence::session().cdempresa()}, {"c", cdremetente}}));
      if (!principal.empty()) doRemetente.push_back(principal);
    }
    // Two senders may share an address. It stays at the place where it was first met, and the
    // comparison is exact, so a difference in case makes two entries.
    for (const std::string& email : doRemetente)
      if (std::find(r.begin(), r.end(), email) == r.end()) r.push_back(email);
  }
  return r;
}

void TMDFE::AtualizarQuantidade() {
  // The lists are read again, so rows changed in the database since the last load are counted.
  mdfedescarregamento.Ler(cdmdfe, true);
  mdfepedagio.Ler(cdmdfe);
  for (auto& d : mdfedescarregamento.items) {
    d->qtnfe = d->mdfenfe.Count();
    d->qtcte = d->mdfecte.Count();
    if (!d->mdfecte.empty()) {
      d->vlcarga = d->mdfecte.vlcarga();
      d->qtcarga = d->mdfecte.qtcarga();
    }
    // If a municipality has both kinds of document, the NF-e value and quantity replace those of
    // the CT-e set just above.
    if (!d->mdfenfe.empty()) {
      d->vlcarga = d->mdfenfe.vlcarga();
      d->qtcarga = d->mdfenfe.qtcarga();
    }
    d->Update();
  }
  // The header sums the municipalities as just recalculated in memory, so this has to follow the
  // loop.
  qtnfe = mdfedescarregamento.qtnfe();
  qtcte = mdfedescarregamento.qtcte();
  vlcarga = mdfedescarregamento.vlcarga();
  qtcarga = mdfedescarregamento.qtcarga();
  vvaleped = mdfepedagio.vvaleped();
  Update();
}

void TMDFE::gerar_numero_lote() {
  // A manifest keeps the batch number it has. Without this test every call would take another
  // value from the generator, and a Firebird generator does not step back on rollback.
  if (nulote >= 1) return;
  nulote = static_cast<std::int32_t>(TGetSQL::getInt("select gen_id(numlote, 1) from rdb$database"));
  Update();
}

void TMDFE::mudarStatus(std::int32_t status) {
  // An unchanged status causes no write.
  if (cdstmdfe == status) return;
  cdstmdfe = status;
  Update();
}

void TMDFE::MudarStatusParaEnviado() { mudarStatus(stmdfe::enviado); }
void TMDFE::MudarStatusParaNaoEnviado() { mudarStatus(stmdfe::naoEnviado); }

void TMDFE::montarCancelamento(TCmdSQLList& sql, const std::string& dsjustificativa, const std::string& nuprotocolo,
                               const std::string& xmlcancel) {
  // Sets the cancelled state in the object and adds the commands to the list without running them;
  // both forms of Cancelar share it. The object is therefore already changed when the script runs,
  // and a failure does not restore the old values.
  TMDFE& m = *this;
  m.dscancelamento = dsjustificativa;
  m.nuprotocolocancelamento = nuprotocolo;
  m.dsxmlcancel = xmlcancel;
  m.cdstmdfe = stmdfe::cancelado;
  ++m.nuseqevento;
  // A cancelled manifest no longer carries documents, so counts, value and quantity go to zero,
  // and the unloading rows are cancelled in the same command list.
  m.qtcte = m.qtnfe = 0;
  m.vlcarga = Currency();
  m.qtcarga = 0;
  const std::string texto = m.Update(true);
  sql.Adicionar(SqlCommand{texto, m.SQLUpdate(), m.AllParams()});
  m.mdfedescarregamento.Cancelar(sql, true);
}

bool TMDFE::Cancelar(const std::string& dsjustificativa, const std::string& nuprotocolo, const std::string& xmlcancel) {
  TCmdSQLList sql;
  montarCancelamento(sql, dsjustificativa, nuprotocolo, xmlcancel);
  const bool ok = sql.ExecutaScript(false, true);
  // The unloading rows leave memory only after the script has succeeded.
  if (ok) mdfedescarregamento.Clear();
  return ok;
}

void TMDFE::Cancelar(platform::db::Transaction& tr, const std::string& dsjustificativa, const std::string& nuprotocolo,
                     const std::string& xmlcancel) {
  TCmdSQLList sql;
  montarCancelamento(sql, dsjustificativa, nuprotocolo, xmlcancel);
  // The commands run in the caller's transaction, so the cancellation stands or falls with the
  // caller's other work.
  sql.Executar(tr);
}

void TMDFE::CheckVContrato() const {
  // Without a contract value there is nothing to compare, and instalments are not checked.
  if (vcontrato.isZero()) return;
  const Currency s = mdfeinfprazo.vparcela();
  // The instalments must add up to the contract less the advance. A contract of 1,000.00 with an
  // advance of 200.00 needs 800.00; a sum of 900.00 is reported as too high and 700.00 as too low.
  const Currency liquido = vcontrato - vadiant;
  if (s == liquido) return;
  auto f = [](Currency v) { return app::formatNumber("###,###,##0.00", v); };
  const std::string aba = " na aba informações de pagamento.";
  if (vadiant > Currency()) {
    if (mdfecomp.existevalordoadiantamento(vadiant))
      throw core::ValidationError("O valor do adiantamento (" + f(vadiant) +
                                  ") não pode fazer parte do valor das parcelas (" + f(s) + ")" + aba);
    // This case gets its own message because the advance was evidently not deducted. The two sums
    // are equal here, so the same value is printed for both.
    if (s == vcontrato)
      throw core::ValidationError("O somatório do valor das parcelas (" + f(s) +
                                  ") não pode ser igual ao valor do contrato (" + f(s) +
                                  ") quando houver valor de adiantamento (" + f(vadiant) + ")" + aba);
    const std::string comparacao = s > liquido ? "não pode ser maior do que" : "não pode ser menor do que";
    throw core::ValidationError("O somatório do valor das parcelas (" + f(s) + ") " + comparacao +
                                " o valor do contrato (" + f(vcontrato) + ") menos o valor do adiantamento (" +
                                f(vadiant) + ")" + aba);
  }
  // With an advance of zero the net value equals the contract, and a matching sum has already
  // returned above. This line lets a sum equal to the contract pass when the advance is negative.
  if (s == vcontrato) return;
  const std::string comparacao = s > vcontrato ? "não pode ser maior do que" : "não pode ser menor do que";
  throw core::ValidationError("O somatório do valor das parcelas (" + f(s) + ") " + comparacao +
                              " o valor do contrato (" + f(vcontrato) + ")" + aba);
}

bool TMDFE::VerificarUFPercurso() const {
  // The cheap comparison comes first and spares the query for a trip within one state. For states
  // that do not touch, one route row is enough; which states it names is not examined.
  if (cdufinicio == cduffim) return true;
  if (TModelUF::UFSaoLmite(cdufinicio, cduffim)) return true;
  return !mdfeufpercurso.empty();
}

std::string TMDFE::cnpjcpfResponsavelSeguro() const {
  // Code 1 means the emitter answers for the insurance, so the company's CNPJ is used. Otherwise
  // the document typed into the manifest is returned as stored, and the caller strips it.
  if (cdmdferespseg == 1) return app::TXStr::removechar(session().nucnpjEmpresa());
  return nucnpjcpf;
}

std::string TMDFE::codbanco() const {
  std::string s = std::to_string(cdbanco);
  // Shorter codes are padded on the left to three digits: 1 gives "001" and 33 gives "033". Longer
  // ones stay as they are.
  if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
  return s;
}

std::int32_t TMDFE::CodigoMDFE(const std::string& anumdfe) const {
  // The series searched is that of the manifest type, not the cdserie of this record, so without a
  // type there is nowhere to look and 0 is returned. A text that is not a number is searched as 0.
  if (cdtpmdfe == 0) return 0;
  TTpMDFE tp;
  if (!tp.Select(cdtpmdfe)) return 0;
  return static_cast<std::int32_t>(
      TGetSQL::getInt("select cdmdfe from mdfe where cdempresa=:e and cdserie=:s and numdfe=:n",
                      {{"e", session().cdempresa()}, {"s", tp.cdserie}, {"n", static_cast<std::int64_t>(std::atoll(anumdfe.c_str()))}}));
}

bool TMDFE::PodeAlterar() const {
  // The permission belongs to the status and not to the manifest. Anything but "S", including a
  // status without a row, means no.
  return TGetSQL::getStr("select boalterar from stmdfe where cdstmdfe=:s", {{"s", cdstmdfe}}) == "S";
}

bool TMDFE::PodeExcluir() const {
  return TGetSQL::getStr("select boexcluir from stmdfe where cdstmdfe=:s", {{"s", cdstmdfe}}) == "S";
}

bool TModelUF::UFSaoLmite(std::int32_t acduf, std::int32_t acdufdestino) {
  // The pair is looked up in one direction: the start state as cduf and the destination as
  // cduflimite.
  return TGetSQL::getInt("select count(*) from uflimite where cduf=:a and cduflimite=:b",
                         {{"a", acduf}, {"b", acdufdestino}}) > 0;
}

void registerMdfeRecords() {
  // Header, type and the detail records are registered together, so one call covers the whole
  // manifest.
  registerRecord(TMDFE::Meta());
  registerRecord(TTpMDFE::Meta());
  registerMdfeDetalheRecords();
}

}  // namespace orvane::transport
