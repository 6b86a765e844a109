#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The searches that record forms, lookup buttons and criteria edits open. The
// program installs the dialogs (the generic search and the document chooser of
// this library, the tables' own search dialogs as their subsystems provide
// them); tests install the person's choices.
namespace orvane::ui {

class Pesquisas {
 public:
  virtual ~Pesquisas() = default;

  // The generic name search over any table: the chosen code (0 when cancelled).
  // `bonovo` offers the quick insert; `tblchamada` ("saida", "entrada") limits
  // the rows to those usable by the calling document.
  virtual std::int64_t Localizar(const std::string& tabela, bool bonovo, const std::string& tblchamada) = 0;
  // The same, the code as text (empty when cancelled).
  virtual std::string LocalizarString(const std::string& tabela, bool bonovo, const std::string& tblchamada) = 0;
  // The codes of the chosen rows, one per line (empty when cancelled).
  virtual std::string LocalizarMultiSelect(const std::string& tabela, bool bonovo, const std::string& tblchamada) = 0;
  // The hierarchical search (accounts, cost centres, groups): the chosen level
  // number; limited to a nature when `acdnatureza` is not 0.
  virtual std::string Pesquisar(const std::string& tabela, int acdnatureza) = 0;
  // The same over the caller's SELECT (empty: the standard list).
  virtual std::string PesquisarSql(const std::string& tabela, const std::string& sql) = 0;
  // One document chosen among several that share a number: the statement lists
  // them in the named view ("saida", "entrada", "duplicata", "autpagto", "cte",
  // "mdfe", "pedido"; "pendentes", the invoices waiting for the authority); the
  // value of `campoCodigo` of the chosen row, nothing when the person cancels.
  virtual std::optional<std::int64_t> EscolherDocumento(const std::string& caption, const std::string& sql,
                                                        const std::string& visao, const std::string& campoCodigo) = 0;
  // A list of documents only to be seen: the statement's rows in the named
  // view, closed with "&OK" alone (no choice comes back).
  virtual void MostrarDocumentos(const std::string& caption, const std::string& sql, const std::string& visao) {
    (void)caption;
    (void)sql;
    (void)visao;
  }
};

// The installed searches; raises when the program installed none.
Pesquisas& pesquisas();
void setPesquisas(Pesquisas* p);

// The search dialog of one table (the table word in lower case), installed by
// the subsystem that builds it: it opens the dialog without presets and gives
// the chosen code, 0 when nothing was chosen.
using PesquisaTabela = std::function<std::int64_t()>;
void registrarPesquisaTabela(const std::string& tabela, PesquisaTabela pesquisa);
void removerPesquisaTabela(const std::string& tabela);
// Null when none is installed.
const PesquisaTabela* pesquisaTabela(const std::string& tabela);
// True for the tables that have a search dialog of their own (the others use
// the generic name search).
bool temPesquisaPropria(const std::string& tabela);

// The search of a table as the record form's "Abrir" opens it: the table's own
// dialog, the hierarchical search for `grupo` (the level turned into its code),
// or the generic name search. A table whose own dialog is not installed yet
// raises a ValidationError saying so.
std::int64_t PesquisarTabela(const std::string& tabela);

// The lookup buttons of code edits open some tables' own dialogs with or without
// their new-record buttons (the customer, supplier and carrier searches): the
// subsystem that builds such a dialog installs both variants beside the plain one.
void registrarPesquisaTabelaNovo(const std::string& tabela, bool bonovo, PesquisaTabela pesquisa);
// The variant with (`bonovo`) or without new-record buttons when one is installed,
// otherwise as PesquisarTabela.
std::int64_t PesquisarTabelaNovo(const std::string& tabela, bool bonovo);
inline std::int64_t PesquisarTabelaSemNovo(const std::string& tabela) { return PesquisarTabelaNovo(tabela, false); }

}  // namespace orvane::ui
