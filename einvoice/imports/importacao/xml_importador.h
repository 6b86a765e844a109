#pragma once
// The import of issued NF-e and NFC-e documents into outgoing invoices: one
// run reads documents one by one into the invoices, items, titles, parties and
// XML rows to write, then writes them. The single file, the folder and the
// item rebuild are its callers (xml_arquivo.h, xml_diretorio.h, xml_nfe.h).
//
// A document already imported (same series and number) is rewritten in
// place: header, items and titles by position, the surplus rows deleted;
// titles with settlements are left as they stand, and an invoice that holds
// another access key is refused. The parties of the run are written first;
// then each document with all its rows in one transaction, so a document that
// fails to write leaves none of its rows. The codes of the new rows come from
// the generators once per run, as one block per table.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace orvane::core {
class Progress;
}
namespace orvane::dfe::nfe {
struct TNFe;
class TZAZiNFe;
}
namespace orvane::invoicing {
class TSaida;
}

namespace orvane::einvoice {

struct OpcoesImportacaoXML {
  // The person answers the questions about non-standard product codes; without
  // it (folder runs) such products take the product generator's codes.
  bool interativo = true;
  // The folder variant: the issuer must be the company, documents without an
  // access key are passed over, a series problem is told and the document
  // passed over, a missing invoice type is looked for in every series (and
  // left out at last), an NFC-e gets one title per payment, complements keep
  // 20 characters and a stored XML is never replaced.
  bool diretorio = false;
  // Whether a document is looked for among the stored invoices.
  bool detectarDuplicata = true;
};

// One document's text loaded into the NF-e model, with no database, session
// or screen touched: what a folder run loads ahead on a thread of its own. What
// the load raised is kept; NFeXmlImporter::importar reports it as it reports a
// text that does not load.
struct DocumentoCarregado {
  DocumentoCarregado();
  ~DocumentoCarregado();
  DocumentoCarregado(DocumentoCarregado&&) noexcept;
  DocumentoCarregado& operator=(DocumentoCarregado&&) noexcept;

  std::string texto;
  std::unique_ptr<dfe::nfe::TZAZiNFe> componente;
  bool carregado = false;
  std::exception_ptr falha;
};

// Loads the text (making the component may raise; the load itself never does).
DocumentoCarregado carregarDocumento(std::string texto);

class NFeXmlImporter {
 public:
  explicit NFeXmlImporter(OpcoesImportacaoXML opcoes);
  ~NFeXmlImporter();
  NFeXmlImporter(const NFeXmlImporter&) = delete;
  NFeXmlImporter& operator=(const NFeXmlImporter&) = delete;

  // Reads the company's whole product catalogue at once: the run's product
  // lookups then stay in memory.
  void carregarCatalogo();
  // The progress window the run shows its steps in (none: nothing shown).
  void usarProgresso(core::Progress* progresso);

  // Reads one document's text and queues its rows; true when it was queued.
  // Refusals of the document add lines to erros(); a stop of the whole call
  // (a series or invoice type the single file needs, a product question
  // declined) raises core::ValidationError.
  bool importar(const std::string& texto, const std::string& arquivo);
  // The same for a document already loaded (it stays the caller's).
  bool importar(DocumentoCarregado& documento, const std::string& arquivo);
  // Writes what was queued: the new parties in one transaction, then each
  // document in one of its own. A document whose writing fails is rolled back
  // whole and listed in erros(); the others are written. The number of
  // documents written.
  int gravar();
  // The invoice of the last document queued (after gravar, also for a new one).
  std::int32_t ultimaSaida() const;
  std::size_t documentos() const;
  const std::vector<std::string>& erros() const;

  // The checks of a loaded document (environment and CFOPs); false with the
  // lines added to erros().
  bool verificar(const dfe::nfe::TNFe& nfe, const std::string& arquivo);
  // Rebuilds the items of a stored invoice from a document, with the item
  // mapping and the product lookup of the run: the item at each position
  // rewritten, the document's further items added, the stored items beyond
  // the document's deleted, in one transaction; the invoice's item list is
  // read again afterwards.
  void reconstruirItens(const dfe::nfe::TNFe& nfe, invoicing::TSaida& saida);

  struct Estado;

 private:
  std::unique_ptr<Estado> e_;
};

// The first code of a loaded document that is outside its layout's table
// ("código desconhecido em det[1]/imposto/ICMS/ICMS00/CST: \"7\""); empty when
// every code is known. Such a document is refused: the reader would take the
// code as the table's first value and the invoice would say another thing.
std::string codigoForaDaTabela(dfe::nfe::TZAZiNFe& componente);

// The first field of a loaded document that the layout cannot hold, of those an
// import writes: a document number of 0, no issue date, a negative value in a
// total, an item's quantity or values, an instalment or a payment
// ("det[2]/prod/vProd: -10.0000"), or a CNPJ or CPF of the recipient or the
// carrier that is not 14 or 11 digits (they become the party's code and
// document); empty when none.
std::string campoForaDoLeiaute(const dfe::nfe::TNFe& nfe);

// The text of a file read whole; empty when it cannot be read.
std::string lerArquivoTexto(const std::string& caminho);

}  // namespace orvane::einvoice
