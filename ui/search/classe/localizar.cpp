/*
 * Runs table searches for code edits, checks typed values on leaving an edit, and clears criteria
 * controls, all through control names on a Surface. The search methods share one convention: a
 * search returns a record code, and 0 means nothing was chosen, so nothing is written. Methods for
 * code edits pass the result to porCodigo, while those for numbers and plates read another field
 * of the chosen record first. The exit checks work the other way, from typed text to a record, and
 * throw a ValidationError when there is none. The class keeps no state of its own.
 */
#include "ui/search/classe/localizar.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui {

namespace widgets = platform::widgets;
using persistence::XRegistro;
using widgets::ControlKind;

namespace {

// Writes the result of a search: code 57 of "cliente" puts "57" in edt and the name found by
// CodeToName in lbl. Code 0 returns before anything is touched. An empty lbl, or one the form does
// not have, skips the name lookup.
void porCodigo(TLocalizar::Surface& f, const std::string& tabela, const std::string& edt, const std::string& lbl,
               std::int64_t codigo) {
  if (codigo == 0) return;
  f.setText(edt, core::formatInt(codigo));
  if (!lbl.empty() && f.has(lbl)) f.setText(lbl, XRegistro::CodeToName(tabela, codigo));
}

}  // namespace

void TLocalizar::edtcdclientePropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl) {
  porCodigo(f, "cliente", edt, lbl, PesquisarTabelaSemNovo("cliente"));
}

bool TLocalizar::edtcdfornecedorPropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl) {
  const std::int64_t c = PesquisarTabelaSemNovo("fornecedor");
  porCodigo(f, "fornecedor", edt, lbl, c);
  // Tells the caller whether a supplier was chosen, which the edit cannot show, as its text may be
  // from before the search.
  return c != 0;
}

void TLocalizar::edtcdtransportadoraPropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl) {
  porCodigo(f, "transportadora", edt, lbl, PesquisarTabelaSemNovo("transportadora"));
}

void TLocalizar::edtcdprodutoPropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl) {
  porCodigo(f, "produto", edt, lbl, PesquisarTabela("produto"));
}

void TLocalizar::edtcdfuncionarioPropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl) {
  porCodigo(f, "funcionario", edt, lbl, PesquisarTabela("funcionario"));
}

void TLocalizar::edtcdequipamentoPropertiesButtonClick(Surface& f, const std::string& edt, const std::string& lbl) {
  porCodigo(f, "equipamento", edt, lbl, PesquisarTabela("equipamento"));
}

// Goes straight to the generic search, even for a table that has a search of its own;
// PesquisarEdit is the one that chooses between them. The table name may come in any case.
bool TLocalizar::edtcodigoPropertiesButtonClick(const std::string& tabela, Surface& f, const std::string& edt,
                                                const std::string& lbl) {
  const std::int64_t c = pesquisas().Localizar(core::lowerAscii(tabela), false, "");
  porCodigo(f, core::lowerAscii(tabela), edt, lbl, c);
  return c != 0;
}

void TLocalizar::edtcdorcamentoPropertiesButtonClick(Surface& f, const std::string& edt) {
  // The empty label name makes porCodigo write the code alone.
  porCodigo(f, "orcamento", edt, {}, PesquisarTabela("orcamento"));
}

void TLocalizar::edtcdordproducaoPropertiesButtonClick(Surface& f, const std::string& edt) {
  porCodigo(f, "ordproducao", edt, {}, PesquisarTabela("ordproducao"));
}

void TLocalizar::edtcdordcompraPropertiesButtonClick(Surface& f, const std::string& edt) {
  porCodigo(f, "ordcompra", edt, {}, PesquisarTabela("ordcompra"));
}

void TLocalizar::edtnuctePropertiesButtonClick(Surface& f, const std::string& edt) {
  const std::int64_t c = PesquisarTabela("cte");
  // The search gives the record's code but the edit holds its document number, so a second read is
  // needed: record 12 with nucte 4503 writes "4503". The test for 0 is made here because porCodigo
  // is not used.
  if (c != 0) f.setText(edt, core::formatInt(XRegistro::InteirodoCodigo("cte", "nucte", c)));
}

void TLocalizar::edtnusaidaPropertiesButtonClick(Surface& f, const std::string& edt) {
  const std::int64_t c = PesquisarTabela("saida");
  if (c != 0) f.setText(edt, core::formatInt(XRegistro::InteirodoCodigo("saida", "nusaida", c)));
}

void TLocalizar::edtnuduplicataPropertiesButtonClick(Surface& f, const std::string& edt) {
  const std::int64_t c = PesquisarTabela("duplicata");
  // This field is read as text and written as it comes, without formatInt.
  if (c != 0) f.setText(edt, XRegistro::StrdoCodigo("duplicata", "nuduplicata", c));
}

void TLocalizar::edtnupedidoPropertiesButtonClick(Surface& f, const std::string& edt) {
  const std::int64_t c = PesquisarTabela("pedido");
  if (c != 0) f.setText(edt, XRegistro::StrdoCodigo("pedido", "nupedido", c));
}

void TLocalizar::edtnuplacaveiculoPropertiesButtonClick(Surface& f, const std::string& edt) {
  const std::int64_t c = PesquisarTabela("veiculo");
  if (c != 0) f.setText(edt, XRegistro::StrdoCodigo("veiculo", "nuplaca", c));
}

// Derives table and label from the edit's name: "edtcdCliente" gives "cliente" and "lblnmcliente".
// A bare "edtcd" has no table left and is refused, like any other prefix. The control is still
// addressed by the name as passed, not the lowered one.
bool TLocalizar::PesquisarEdit(Surface& f, const std::string& edt) {
  const std::string n = core::lowerAscii(edt);
  if (n.size() <= 5 || n.compare(0, 5, "edtcd") != 0) return false;
  const std::string tabela = n.substr(5);
  return PesquisarEdit(f, edt, tabela, "lblnm" + tabela);
}

bool TLocalizar::PesquisarEdit(Surface& f, const std::string& edt, const std::string& tabelaEdit,
                               const std::string& lbl) {
  const std::string tabela = core::lowerAscii(tabelaEdit);
  // As the lookup buttons do: the customer, supplier and carrier searches without
  // their new-record buttons.
  const std::int64_t c = temPesquisaPropria(tabela) || pesquisaTabela(tabela) ? PesquisarTabelaSemNovo(tabela)
                                                                               : pesquisas().Localizar(tabela, false, "");
  porCodigo(f, tabela, edt, lbl, c);
  return c != 0;
}

void TLocalizar::LimparCriterio(Surface& f) {
  for (const std::string& n : f.controls()) {
    const ControlKind k = f.kind(n);
    if (k == ControlKind::Editor) f.setText(n, "");
    else if (k == ControlKind::Label && f.tag(n) == 2) f.setText(n, "");
  }
}

// Returns true only when a record was found; a missing edit gives false without an error.
// nmcomponente serves controls not named after their table: tbl "funcionario" with nmcomponente
// "vendedor" and cdnu "cd" uses edtcdvendedor and lblnmvendedor but searches funcionario.
bool TLocalizar::EditLocalizarExit(Surface& f, const std::string& tbl, const std::string& nmcomponente,
                                   const std::string& cdnu) {
  const std::string t = core::lowerAscii(tbl);
  const std::string nome = nmcomponente.empty() ? t : core::lowerAscii(nmcomponente);
  const std::string edt = "edt" + cdnu + nome, lbl = "lblnm" + nome;
  if (!f.has(edt)) return false;
  const std::string texto = core::trimBlanks(f.text(edt));
  if (texto.empty() || texto == "0") {
    if (f.has(lbl)) f.setText(lbl, "");
    return false;
  }
  std::string encontrado;
  // With "nu" the text is matched against the field nunivel, so it need not be numeric. Any other
  // prefix takes it as a record code, digits only. 18 digits always fit in 64 bits, while some
  // 19-digit numbers do not; text that fails the test falls through to the error below.
  if (cdnu == "nu") {
    encontrado = XRegistro::NomedoCampo(t, texto, "nunivel", "string");
  } else if (texto.find_first_not_of("0123456789") == std::string::npos && texto.size() <= 18) {
    encontrado = XRegistro::CodeToName(t, core::parseInt64(texto));
  }
  // An empty name counts as not found, so a record whose name is blank is rejected too.
  if (encontrado.empty()) {
    f.setFocus(edt);
    throw core::ValidationError("Código " + texto + " inexistente na tabela " +
                                persistence::session().tabelas().nmexibe(t));
  }
  if (f.has(lbl)) f.setText(lbl, encontrado);
  return true;
}

// Unlike EditLocalizarExit, only blank text passes unchecked: "0" is looked up like any other
// value. The text is uppercased before the lookup, and the message shows it that way.
void TLocalizar::ConferirExistente(Surface& f, const std::string& edt, const std::string& tbl,
                                   const std::string& campo, const std::string& nome, bool inteiro) {
  const std::string texto = core::upperAscii(core::trimBlanks(f.text(edt)));
  if (texto.empty()) return;
  bool existe = false;
  if (!inteiro) {
    // Both lookups return a record code, and 0 means no row has that value.
    existe = XRegistro::StrToCode(tbl, texto, campo) != 0;
  } else if (texto.find_first_not_of("0123456789") == std::string::npos && texto.size() <= 18) {
    existe = XRegistro::CodigodoInteiro(tbl, campo, core::parseInt64(texto)) != 0;
  }
  if (existe) return;
  f.setFocus(edt);
  throw core::ValidationError("Código " + texto + " inexistente na tabela " + nome, edt);
}

void TLocalizar::KeyPressControl(char32_t& key) {
  // Setting the key to 0 drops it. Text pasted with Ctrl+V does not pass through here character by
  // character, so the digit checks on leaving the edit are still needed.
  if (!(key == 8 || key == 13 || key == 22 || (key >= U'0' && key <= U'9'))) key = 0;
}

}  // namespace orvane::ui
