#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "persistence/orm/tabela.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"

// The generic table editor: the rows of one simple table that belong to a
// parent record (a customer's contacts, a document's log, the company's
// counters), or every row of a small code table, edited in one grid. Which
// table, with which SELECT and whether the rows may change at all come from
// the table catalogue; what the caller allows comes from TRecTabela. Every
// post and delete writes at once. The dialog is ui/dialogs/view/dlttabela.h.
namespace orvane::ui {

struct TRecTabela {
  std::string nmtabela;
  std::string cdnatureza;  // "C" or "D": bound to a parameter named CDNATUREZA
  std::int64_t codigo = 0;  // the parent's code, and the default of `nmcodigo`
  std::string nmcodigo;     // the column that links a new row to the parent
  bool bodssql2 = false;
  bool boinserir = true;
  bool boalterar = true;
  bool boexcluir = true;

  void iniciar() {
    bodssql2 = false;
    boinserir = boalterar = boexcluir = true;
  }
  bool TabelasLog() const;
  bool TabelasRevisao() const;
};

// The tree of a change-log row: the document's node and one line per column.
struct ArvoreLog {
  std::string raiz;
  std::vector<std::string> itens;
};
// The tree of a log table's row from its `sql_script` (a JSON object with a
// member named after the document table); nothing when the text is not such
// an object. `exibir` gives a column's display name.
std::optional<ArvoreLog> MontarArvoreLog(const std::string& tabela, const std::string& sqlScript,
                                         const std::function<std::string(const std::string&)>& exibir);

// What the editor's rules of some tables need of the subsystems above this
// library, installed by them at start-up.
struct ServicosDltTabela {
  // A meter reading of an equipment (a row of `kmhorimetro`): what was read
  // on the contact date, and the readings at which its next revision falls.
  struct LeituraKmHorimetro {
    std::int64_t cdequipamento = 0;
    core::Date dtcontato;
    double nukmatual = 0, nuhorimetroatual = 0;
    double nukmrevisao = 0, nuhorimetrorevisao = 0;
  };
  // Fills the readings of the next revision; the warnings of the triggers reached.
  std::function<std::vector<std::string>(LeituraKmHorimetro& leitura)> RevisaoKmHorimetro;
};
ServicosDltTabela& servicosDltTabela();

class TDltTabela {
 public:
  // Catalogue code with rules of its own.
  static constexpr int kContadores = 669;
  // The E111 adjustment entries of an assessment line ("Outros Créditos",
  // "Estorno Débito"), known by their table: the catalogue code of the
  // installation the dialog was written for is another table's here.
  static constexpr const char* kAjustes = "e111ajuste";

  // Rules of a form built over this editor for particular tables: its own
  // editing rights (from whether the rows are kept per company), what a new
  // row receives, the checks before a post (before the editor's own code and
  // audit steps) and before a delete, and anything to set on the query once
  // it is open.
  struct Regras {
    std::function<void(const persistence::TTabela& catalogo, bool temEmpresa, bool& inserir, bool& alterar,
                       bool& excluir)>
        direitos;
    std::function<void(platform::db::Dataset&)> novoRegistro;
    std::function<void(platform::db::Dataset&)> antesPostar;
    std::function<void(platform::db::Dataset&)> antesExcluir;
    std::function<void(platform::db::Query&)> aberta;
    // After every post and every delete, once written (the adjustments' line
    // recomputed from the rows, which the caller's layer knows how to do).
    std::function<void(platform::db::Dataset&)> gravada;
  };

  explicit TDltTabela(TRecTabela rec);
  explicit TDltTabela(TRecTabela rec, Regras regras) : TDltTabela(std::move(rec)) { fregras = std::move(regras); }
  ~TDltTabela();
  TDltTabela(const TDltTabela&) = delete;
  TDltTabela& operator=(const TDltTabela&) = delete;

  // The main window's table form: every row of the table, editable as the
  // catalogue's flags (`boreadonly`, `boinsert`, `boupdate`, `bodelete`) allow;
  // a row of a table with a name column ("nm" + table) is refused without its
  // name, by which every list shows it.
  void setFormularioTabela(bool on) { fgeral = on; }

  // Loads the catalogue row, opens the rows and applies counter mode and the
  // permissions. Raises when the table is not in the catalogue.
  void ConfigurarTabela();

  // What the grid shows: the query, or the memory table of counter mode.
  platform::db::Dataset& dados();
  platform::db::Query& query() { return *fqry; }
  const persistence::TTabela& tabela() const { return fTabela; }
  const TRecTabela& opcoes() const { return frectabela; }
  bool editavel() const { return feditavel; }
  bool podeInserir() const { return feditavel && frectabela.boinserir; }
  bool podeAlterar() const { return feditavel && frectabela.boalterar; }
  bool podeExcluir() const { return feditavel && frectabela.boexcluir; }
  bool modoContador() const { return fTabela.cdtabela == kContadores; }
  bool modoAjustes() const { return nomeTabela() == kAjustes; }
  // The column the memo at the bottom shows ("dsrevisao", "sql_script"), or empty.
  std::string campoMemo() const;
  bool mostraArvore() const { return frectabela.TabelasLog(); }

  const std::string& titulo() const { return ftitulo; }
  // The title line of the current row: title, code and name.
  std::string linhaTitulo();
  // The log tree of the current row (log tables only).
  std::optional<ArvoreLog> arvore();

  // The lookup buttons of the grid: column (lower case) and the table it searches.
  std::vector<std::pair<std::string, std::string>> BotoesLocalizar() const;
  // The search of a lookup column; false when nothing was chosen.
  bool Localizar(const std::string& coluna);

  // "Alterar Contador": the new value of the current counter, asked of the person.
  void AlterarContador();
  // "&Fechar": a row being inserted or edited is posted first.
  void Fechar();

 private:
  std::string sqlPadrao() const;
  void preencherParametros();
  void ligarValidadores();
  void aplicarContador();
  void novoRegistro(platform::db::Dataset& ds);
  void antesPostar(platform::db::Dataset& ds);
  void antesExcluir(platform::db::Dataset& ds);
  void validarCodigo(platform::db::Field& f, const std::string& tabela);
  void validarDigitado(platform::db::Field& f);
  void validarEntradaOrigem(platform::db::Field& f);
  void validarNuEntradaOrigem(platform::db::Field& f);
  void revisaoKmHorimetro(platform::db::Dataset& ds);
  std::string nomeTabela() const;  // lower case

  TRecTabela frectabela;
  Regras fregras;
  persistence::TTabela fTabela;
  std::unique_ptr<platform::db::Query> fqry;
  std::unique_ptr<platform::db::Dataset> fmtb;
  std::string ftitulo;
  bool feditavel = false;
  bool fcontadorLivre = false;
  bool fgeral = false;
  bool fescrevendoNuEntrada = false;  // the origin receipt's number written by its code's check
};

}  // namespace orvane::ui
