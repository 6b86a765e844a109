#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"

namespace orvane::fiscal {

// The books of entries and exits of the session company (table lp1a): the
// latest one closes the period before it to documents, stock moves and the
// average-cost replay. Books follow one another month by month; only the
// latest may be deleted. The record is TLp1a (fiscal/books/orm/lp1a.h).
class TModelLp1a {
 public:
  // The greatest end date of the company's books; the empty date when it has none.
  static core::Date dtfinal();
  // The start of the company's latest book; the empty date when it has none.
  static core::Date dtinicio();
  // Deletes the latest book in one transaction with everything it holds: its
  // items, assessments, assessment lines and their E111 adjustments, CIAP rows,
  // register rows, the asset instalments (given back to their assets) and the
  // marks it left on purchase items, invoice items and purchase adjustments.
  // Refuses "Registro não existe." and "Só é permitido excluir o último livro fiscal.".
  static bool Excluir(std::int32_t cdlp1a);
};

// The closed-period rules that invoices, receipts and stock ask before they
// change a document or a date, and the period of a new book.
class TControllerLp1a {
 public:
  static core::Date UltimoDia() { return TModelLp1a::dtfinal(); }
  static core::Date PrimeiroDia() { return TModelLp1a::dtinicio(); }
  // False when a book of the session company covers the date (both ends included).
  static bool PermiteAlterarNota(core::Date dtemissao);
  // What the person is told of a document dated `data` in a generated book:
  // which book holds it and that the book must be deleted first; empty when
  // no book of the session company covers the date.
  static std::string MensagemLivroGerado(core::Date data);
  // The rule every document form applies before a stored document is edited,
  // saved or deleted: when the company keeps books and one covers `data`, the
  // change is refused with MensagemLivroGerado (the document is only viewed).
  static void RecusarSeLivroGerado(core::Date data);
  // False when an item of a book refers to the purchase.
  static bool PermiteAlterarCompra(std::int32_t acdentrada);
  // True when the company keeps books, the date is on or before the end of the
  // latest book and that book covers its own end.
  static bool dtemissaoMaiorLivroFiscal(core::Date adtemissao);
  // The period of the next book: the company's `dtiniciolivro` to the end of
  // its month for a first book, else the day after the latest end to the end
  // of that month.
  static void DefinirDtInicoFinal(core::Date& dtinicio, core::Date& dtfinal);
  // Refuses "Não pode gerar livro fiscal antes de terminar o mês vigente." unless
  // `hoje` is after `dtf`, or is in the same month and the company allows books
  // of the running month (`bolivrofiscalmesatual` "S"); in the running month the
  // refusal offers the company's form at that setting.
  static void VerificarDtFinal(core::Date dtf, core::Date hoje, const std::string& bolivrofiscalmesatual);
  // The same with the server's date and the company's setting.
  static void VerificarDtFinal(core::Date dtf);
  // The last day of the month of the date.
  static core::Date UltimoDiaDoMes(core::Date data);
};

}  // namespace orvane::fiscal
