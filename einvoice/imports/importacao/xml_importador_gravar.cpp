// The writing of an import run: the new parties, then the documents, each
// with all its rows inside one transaction.
#include "einvoice/imports/importacao/xml_importador_impl.h"
#include "finance/balances/model/balance_service.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"

namespace orvane::einvoice {

namespace db = platform::db;
using persistence::BatchOperation;
using persistence::TModelFiredacArrayDML;
using persistence::session;

namespace {

// Documents written together in one transaction; when one of them fails the
// group is written again one document per transaction. Each group prepares its
// statements and reads its tables' columns again, so groups are large.
constexpr std::size_t kDocumentosPorGrupo = 1000;

// The returned Records keeps a reference to v and hands out the rows by index, so v must outlive
// it. escrever builds it inside the write call, where v is still the caller's vector.
template <class T>
TModelFiredacArrayDML::Records registros(const std::vector<T*>& v) {
  return {v.size(), [&v](std::size_t i) -> const persistence::TPersistentObject& { return *v[i]; }};
}

// Writes the rows of one type as a single batch in the caller's transaction, with the options made
// for the operation and the type's own table. An empty vector returns before anything is built, so
// callers pass their lists without testing them.
template <class T>
void escrever(db::Transaction& tr, BatchOperation op, const std::vector<T*>& v) {
  if (v.empty()) return;
  TModelFiredacArrayDML::write(op, registros(v), persistence::batchOptionsFor(op, T::Meta().table()), &tr);
}

// The rows of a group of documents, written in the caller's transaction.
void gravarGrupo(db::Transaction& tr, const std::vector<DocumentoImportado*>& grupo, const NFeXmlImporter::Estado& e) {
  // These lists hold plain pointers; the documents keep the rows and must stay alive until the
  // group is written. Gathering the rows of the whole group first lets each table be written in
  // one batch instead of once per document.
  std::vector<invoicing::TSaida*> saidasNovas, saidasAlteradas;
  std::vector<invoicing::TITSaida*> itensNovos, itensAlterados;
  std::vector<finance::TDuplicata*> titulosNovos, titulosAlterados;
  std::vector<std::vector<core::Value>> itensExcluidos, titulosExcluidos, xmlNovos, xmlTextos;
  for (DocumentoImportado* d : grupo) {
    (d->novo ? saidasNovas : saidasAlteradas).push_back(d->saida.get());
    for (auto& i : d->itensNovos) itensNovos.push_back(i.get());
    for (auto& i : d->itensAlterados) itensAlterados.push_back(i.get());
    for (auto& t : d->titulosNovos) titulosNovos.push_back(t.get());
    for (auto& t : d->titulosAlterados) titulosAlterados.push_back(t.get());
    for (std::int32_t c : d->itensExcluidos) itensExcluidos.push_back({e.empresa, std::int64_t{c}});
    for (std::int32_t c : d->titulosExcluidos) titulosExcluidos.push_back({e.empresa, std::int64_t{c}});
    // The values of a row follow the order of the parameters in its statement: in xmlTextos the
    // text comes first because :x is the first parameter of the update. A document that neither
    // has a new XML row nor carries a text adds nothing here, and its stored XML stays.
    if (d->novoXml)
      xmlNovos.push_back({e.empresa, std::int64_t{d->cdsaidaxml}, std::int64_t{d->cdtpsaidaxml},
                          std::int64_t{d->saida->cdsaida}, std::int64_t{e.usuario}, std::int64_t{e.computador},
                          e.agora, d->xml});
    else if (!d->xml.empty())
      xmlTextos.push_back({d->xml, e.empresa, std::int64_t{d->cdsaidaxml}});
  }
  // The invoices go first because the items, titles and XML rows below carry their cdsaida.
  escrever(tr, BatchOperation::Insert, saidasNovas);
  escrever(tr, BatchOperation::Update, saidasAlteradas);
  if (!itensExcluidos.empty())
    db::ArrayWriter(tr, "delete from itsaida where cdempresa = :e and cditsaida = :c").execute(itensExcluidos);
  escrever(tr, BatchOperation::Insert, itensNovos);
  escrever(tr, BatchOperation::Update, itensAlterados);
  if (!titulosExcluidos.empty())
    db::ArrayWriter(tr, "delete from duplicata where cdempresa = :e and cdduplicata = :c").execute(titulosExcluidos);
  escrever(tr, BatchOperation::Insert, titulosNovos);
  escrever(tr, BatchOperation::Update, titulosAlterados);
  // A rewritten title's balance follows its new value.
  if (!titulosAlterados.empty()) {
    // The service works on the same transaction, so it sees the title values updated just above,
    // and its result is undone with them if the group fails. New titles are not passed to it.
    finance::BalanceService saldos(tr);
    for (const finance::TDuplicata* t : titulosAlterados) saldos.recalcularDuplicata(t->cdduplicata);
  }
  if (!xmlNovos.empty())
    db::ArrayWriter(tr,
                    "insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, "
                    "tsinclusao, dsxml) values (:e, :c, :t, :s, :u, :m, :ts, :x)")
        .execute(xmlNovos);
  if (!xmlTextos.empty())
    db::ArrayWriter(tr, "update saidaxml set dsxml = :x where cdempresa = :e and cdsaidaxml = :c").execute(xmlTextos);
}

}  // namespace

// Runs in three steps: the new parties are committed, the new rows get their codes, then the
// documents are written group by group. A failure while writing the parties leaves through the
// exception before a document is touched; parties already committed stay even if their documents
// fail later.
int NFeXmlImporter::Estado::gravar() {
  if (!clientesNovos.empty() || !fornecedoresNovos.empty()) {
    db::Transaction tr(session().confire());
    escrever(tr, BatchOperation::Insert, clientesNovos);
    escrever(tr, BatchOperation::Insert, fornecedoresNovos);
    tr.commit();
    // These lists only point at the parties, which clientes and fornecedores own. Emptying them
    // keeps a later call from inserting the same parties again.
    clientesNovos.clear();
    fornecedoresNovos.clear();
  }
  if (documentos.empty()) return 0;

  // The codes of the new rows, one block of each generator.
  std::int32_t nSaidas = 0, nItens = 0, nTitulos = 0, nXml = 0;
  // Counts with the same conditions the loop below uses to hand the codes out; the two must change
  // together, or an index would run past its block. Two documents with 3 and 2 new items ask for 5
  // item codes: the first takes positions 0 to 2, the second 3 and 4.
  for (const auto& d : documentos) {
    nSaidas += d->novo ? 1 : 0;
    nItens += static_cast<std::int32_t>(d->itensNovos.size());
    nTitulos += static_cast<std::int32_t>(d->titulosNovos.size());
    nXml += d->novoXml ? 1 : 0;
  }
  const auto cdSaidas = persistence::TGerar::GerarCodigos("saida", nSaidas);
  const auto cdItens = persistence::TGerar::GerarCodigos("itsaida", nItens);
  const auto cdTitulos = persistence::TGerar::GerarCodigos("duplicata", nTitulos);
  const auto cdXml = persistence::TGerar::GerarCodigos("saidaxml", nXml);
  std::size_t is = 0, ii = 0, it = 0, ix = 0;
  for (auto& d : documentos) {
    invoicing::TSaida& s = *d->saida;
    // An invoice already stored keeps its code. Either way the code is settled here before the
    // items and titles below copy it.
    if (d->novo) s.cdsaida = cdSaidas[is++];
    for (auto& i : d->itensNovos) {
      i->cditsaida = cdItens[ii++];
      i->cdsaida = s.cdsaida;
    }
    for (auto& i : d->itensAlterados) i->cdsaida = s.cdsaida;
    for (auto& t : d->titulosNovos) {
      t->cdduplicata = cdTitulos[it++];
      t->cdsaida = s.cdsaida;
    }
    for (auto& t : d->titulosAlterados) t->cdsaida = s.cdsaida;
    if (d->novoXml) d->cdsaidaxml = cdXml[ix++];
  }

  int gravados = 0;
  auto falhou = [&](DocumentoImportado& d, const std::exception& ex) {
    erros.push_back("Nota " + std::to_string(d.nusaida) + " não gravada: " + persistence::MensagemErro(ex));
  };
  // With 2500 documents the groups are 0 to 999, 1000 to 1999 and 2000 to 2499, shown to the
  // person counted from 1, as "1 a 1000" for the first.
  for (std::size_t inicio = 0; inicio < documentos.size(); inicio += kDocumentosPorGrupo) {
    const std::size_t fim = std::min(documentos.size(), inicio + kDocumentosPorGrupo);
    std::vector<DocumentoImportado*> grupo;
    for (std::size_t k = inicio; k < fim; ++k) grupo.push_back(documentos[k].get());
    if (progresso) progresso->setText(1, "Gravando notas " + std::to_string(inicio + 1) + " a " + std::to_string(fim));
    try {
      db::Transaction tr(session().confire());
      gravarGrupo(tr, grupo, *this);
      tr.commit();
      // Counted and marked only after the commit, so a group that fails adds nothing before its
      // documents are tried one by one.
      gravados += static_cast<int>(grupo.size());
      for (DocumentoImportado* d : grupo) d->gravado = true;
      continue;
    } catch (const db::DbError& ex) {
      // A lost connection ends the run, since trying each document again would need the same
      // connection. Groups committed before it stay written.
      if (ex.kind() == db::DbErrorKind::ConnectionLost) throw;
    } catch (const std::exception&) {
    }
    // Reached only when the group failed. Its rows were rolled back, so the documents are written
    // again with the codes they already have; one bad document among 1000 costs one line in erros
    // and the other 999 can still be written.
    for (DocumentoImportado* d : grupo) {
      try {
        db::Transaction tr(session().confire());
        gravarGrupo(tr, {d}, *this);
        tr.commit();
        ++gravados;
        d->gravado = true;
      } catch (const db::DbError& ex) {
        if (ex.kind() == db::DbErrorKind::ConnectionLost) throw;
        falhou(*d, ex);
      } catch (const std::exception& ex) {
        falhou(*d, ex);
      }
    }
  }
  // Stays 0 when the last document failed, even if earlier ones were written. The early return
  // above guarantees that back() exists.
  ultimaSaida = documentos.back()->gravado ? documentos.back()->saida->cdsaida : 0;
  return gravados;
}

// Borrows the position mapping of the import through a temporary document of which only the item
// lists are used. Unlike gravar, it does not catch a failure: the exception goes to the caller.
void NFeXmlImporter::reconstruirItens(const dfe::nfe::TNFe& nfe, invoicing::TSaida& saida) {
  DocumentoImportado doc;
  e_->itensPorPosicao(nfe, saida, doc, true);
  const auto codigos = persistence::TGerar::GerarCodigos("itsaida", static_cast<std::int32_t>(doc.itensNovos.size()));
  std::vector<invoicing::TITSaida*> novos, alterados;
  std::vector<std::vector<core::Value>> excluidos;
  for (std::size_t i = 0; i < doc.itensNovos.size(); ++i) {
    doc.itensNovos[i]->cditsaida = codigos[i];
    doc.itensNovos[i]->cdsaida = saida.cdsaida;
    novos.push_back(doc.itensNovos[i].get());
  }
  for (auto& i : doc.itensAlterados) alterados.push_back(i.get());
  for (std::int32_t c : doc.itensExcluidos) excluidos.push_back({e_->empresa, std::int64_t{c}});
  // Opened only after the items are mapped, so a product that the mapping had to create is already
  // inserted and is not undone if this transaction fails.
  db::Transaction tr(session().confire());
  if (!excluidos.empty())
    db::ArrayWriter(tr, "delete from itsaida where cdempresa = :e and cditsaida = :c").execute(excluidos);
  escrever(tr, BatchOperation::Insert, novos);
  escrever(tr, BatchOperation::Update, alterados);
  tr.commit();
  // Until this read the invoice's list in memory may still show deleted rows and old values; it
  // follows the commit so that it shows what was stored.
  saida.itsaida.Ler(saida.cdsaida, "cdsaida");
}

}  // namespace orvane::einvoice
