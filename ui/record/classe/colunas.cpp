/*
 * Builds grid columns in layers: the field catalogue row first, then the table's numbered
 * overrides, then rules on the field's own name, and last the position. Later layers overwrite
 * earlier ones, so the order of the steps decides the result. The catalogue is read into two maps
 * before the dataset's fields are walked, which spares a catalogue query for each field. A
 * separate query collects the row operations that a table's grid refuses.
 */
#include "ui/record/classe/colunas.h"

#include <algorithm>
#include <map>

#include "session/rotina/strings.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"

namespace orvane::ui {

namespace db = platform::db;

namespace {

// The comparison is exact, so the caller passes the name already in lower case.
bool ehAuditoria(const std::string& n) {
  for (const char* a :
       {"cdusuarioi", "cdusuarioa", "cdcomputadori", "cdcomputadora", "tsinclusao", "tsalteracao", "cdempresa"})
    if (n == a) return true;
  return false;
}

// Gives 0 for anything but one to nine digits, so "-5" and "12px" both count as 0, which widths
// and positions read as "not set". Nine digits at most keep the result within an int.
int inteiro(const std::string& s) {
  const std::string t = core::trimBlanks(s);
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<int>(core::parseInt64(t));
}

}  // namespace

std::vector<ColunaGrade> ConfigurarColunasGrade(const std::string& tbl, const db::Dataset& ds) {
  const std::string t = core::lowerAscii(tbl);
  const auto& tabelas = persistence::session().tabelas();
  const int it = tabelas.indiceNome(t);
  // Code 0 marks a table outside the catalogue; its columns then take neither catalogue rows nor
  // overrides, only the rules on field names.
  const std::int32_t cdtabela = it >= 0 ? tabelas[static_cast<std::size_t>(it)].cdtabela : 0;

  // The catalogue rows of every column and the table's overrides, in two reads.
  std::map<std::string, persistence::TCampo> campos;
  // The key is the field code and then the property code.
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> propriedades;
  {
    db::Query q(persistence::session().confire());
    q.open("select * from campo");
    for (q.first(); !q.eof(); q.next()) {
      persistence::TCampo c;
      c.cdcampo = q.field("cdcampo").asInteger();
      // Names are stored in upper case because the lookup for each dataset field uses the
      // upper-case name.
      c.nmcampo = core::upperAscii(q.field("nmcampo").asString());
      c.nmdisplay = q.field("nmdisplay").asString();
      c.nmdisplayabrev = q.field("nmdisplayabrev").asString();
      c.bovisible = q.field("bovisible").asString();
      c.boreadonly = q.field("boreadonly").asString();
      c.bouppercase = q.field("bouppercase").asString();
      c.buttonedit = q.field("buttonedit").asString();
      c.width = q.field("width").isNull() ? 0 : q.field("width").asInteger();
      c.colindex = q.field("colindex").isNull() ? 0 : q.field("colindex").asInteger();
      campos[c.nmcampo] = c;
    }
    if (cdtabela != 0) {
      db::Query p(persistence::session().confire());
      p.setSql("select cdcampo, cdpropriedadecampo, vlpropriedadecampo from tabelacampopropriedade where cdtabela=:t");
      p.setParam("t", std::int64_t{cdtabela});
      p.open();
      for (p.first(); !p.eof(); p.next())
        propriedades[{p.field("cdcampo").asInteger(), p.field("cdpropriedadecampo").asInteger()}] =
            p.field("vlpropriedadecampo").asString();
    }
  }

  std::vector<ColunaGrade> out;
  std::map<std::string, int> listaDe;  // field -> catalogue code of its list
  for (int i = 0; i < ds.fieldCount(); ++i) {
    const db::FieldDef& d = ds.fieldDef(i);
    const std::string n = core::lowerAscii(d.name);
    if (ehAuditoria(n)) continue;
    ColunaGrade c;
    c.campo = d.name;
    // A field without a catalogue row stays upper case, although the struct's own default is
    // false.
    c.maiusculas = true;
    auto ic = campos.find(core::upperAscii(n));
    if (ic != campos.end() && cdtabela != 0) {
      const persistence::TCampo& k = ic->second;
      c.caption = !k.nmdisplayabrev.empty() ? k.nmdisplayabrev : k.nmdisplay;
      if (k.width > 0) c.width = k.width;
      if (!k.bovisible.empty()) c.visivel = k.bovisible == "S";
      if (!k.boreadonly.empty()) c.somenteLeitura = k.boreadonly == "S";
      // Only "N" turns upper case off, so an empty flag leaves it on; visibility above differs, as
      // a value there must be "S" to show the column.
      c.maiusculas = k.bouppercase != "N";
      c.colindex = k.colindex;
      c.buttonedit = k.buttonedit;
      // A null result means no override is stored, which the flags below treat differently from a
      // stored empty value.
      auto prop = [&](int code) -> const std::string* {
        auto ip = propriedades.find({k.cdcampo, code});
        return ip == propriedades.end() ? nullptr : &ip->second;
      };
      // For properties 1, 2 and 11 a stored empty value counts as true. Property 12 must read
      // "TRUE", so an empty value there makes the column editable even when the field's own flag
      // is "S". In properties 3 to 10 an empty value leaves the earlier setting alone.
      if (const std::string* v = prop(1)) c.focavel = core::upperAscii(core::trimBlanks(*v)) != "FALSE";
      if (const std::string* v = prop(2)) c.visivel = core::upperAscii(*v) != "FALSE";
      if (const std::string* v = prop(3); v && !v->empty()) c.caption = *v;
      if (const std::string* v = prop(4); v && !v->empty()) c.width = inteiro(*v);
      if (const std::string* v = prop(5); v && !v->empty()) c.propriedade = core::trimBlanks(*v);
      if (const std::string* v = prop(6); v && !v->empty()) c.listaCampo = core::trimBlanks(*v);
      // The list's table code is set aside by field name, since it matters only if the editor
      // class turns out to be a lookup.
      if (const std::string* v = prop(7); v && !v->empty()) listaDe[d.name] = inteiro(*v);
      if (const std::string* v = prop(8); v && !v->empty()) c.displayformat = *v;
      if (const std::string* v = prop(9); v && !v->empty()) c.colindex = inteiro(*v);
      if (const std::string* v = prop(10); v && !v->empty()) c.buttonedit = *v;
      if (const std::string* v = prop(11)) c.maiusculas = core::upperAscii(*v) != "FALSE";
      if (const std::string* v = prop(12)) c.somenteLeitura = core::upperAscii(*v) == "TRUE";
    }
    static const std::map<std::string, std::pair<const char*, int>> flags = {
        {"bonovo", {"Novo", 40}},         {"boexcluir", {"Excluir", 40}},
        {"boalterar", {"Alterar", 40}},   {"bogerarsaida", {"Gerar Nota Fiscal", 100}},
        {"bogerarinfo", {"Gerar Informação", 100}}};
    // An editor class named by the catalogue switches off the check-box guesses made from the
    // field name.
    const bool semEditor = c.propriedade.empty();
    if (auto f = semEditor ? flags.find(n) : flags.end(); f != flags.end()) {
      c.check = true;
      // For these five fields the fixed caption and width replace whatever the catalogue gave.
      c.caption = f->second.first;
      c.width = f->second.second;
    } else if (semEditor && n.rfind("bo", 0) == 0) {
      c.check = true;
      if (c.caption.empty() || core::equalsIgnoreCase(c.caption, n))
        c.caption = app::TXStr::Maiuscula(n.substr(2));
      // Ten units per caption character: "Ativo" with no width set gives 10 * 5 = 50.
      if (c.width == 0) c.width = 10 * static_cast<int>(c.caption.size());
    }
    // A colour: chosen by name from the named colours, not a number typed.
    if (core::equalsIgnoreCase(c.caption, "Cor") || n == "nucor") {
      c.cor = true;
      // A colour field may have been taken for a check box by the rules above, so that mark is
      // withdrawn.
      c.check = false;
    }
    // This runs after the overrides, so for table "produto" the fields "cdproduto" and "nmproduto"
    // get these captions whatever the catalogue says.
    if (n == "cd" + t) {
      c.caption = "Código";
    } else if (n == "nm" + t) {
      c.caption = "Nome";
      c.width = 300;
      c.maiusculas = true;
    }
    if (c.caption.empty()) c.caption = db::columnCaption(d);
    if (c.propriedade == "TcxCheckBoxProperties") c.check = true;
    if (c.propriedade == "TcxLookupComboBoxProperties") {
      // The list shows `listfieldnames` (its first name), else "nm" and the
      // field without its "cd"; its key is the field itself.
      if (c.listaCampo.empty()) c.listaCampo = "nm" + (n.size() > 2 ? n.substr(2) : n);
      // Only the name before the first semicolon counts: "nmproduto;cdproduto" becomes
      // "nmproduto". Without a semicolon the whole text is kept.
      c.listaCampo = core::lowerAscii(core::trimBlanks(c.listaCampo.substr(0, c.listaCampo.find(';'))));
      c.listaChave = d.name;
      auto il = listaDe.find(d.name);
      const int ti = il == listaDe.end() ? -1 : tabelas.indice(il->second);
      // The list stays null when no list code is known or there is no main data module. The column
      // holds a plain pointer and does not own the dataset.
      if (ti >= 0 && persistence::hasDtmmain())
        c.lista = &persistence::dtmmain().RetornarDataSourceTabela(
            core::lowerAscii(tabelas[static_cast<std::size_t>(ti)].nmtabela));
    }
    out.push_back(std::move(c));
  }
  // Columns with a position of their own move there; the others keep field order.
  std::vector<ColunaGrade> ordenadas;
  for (ColunaGrade& c : out)
    if (c.colindex <= 0) ordenadas.push_back(c);
  // Positions count from zero over the list built so far: with fields A, B, C, D and position 2 on
  // A, the first pass leaves B, C, D and the result is B, C, A, D. A position past the end is cut
  // to the end. Of two columns with the same position within the list, the later one lands in
  // front.
  for (ColunaGrade& c : out)
    if (c.colindex > 0) {
      const std::size_t pos = std::min<std::size_t>(static_cast<std::size_t>(c.colindex), ordenadas.size());
      ordenadas.insert(ordenadas.begin() + static_cast<long>(pos), c);
    }
  return ordenadas;
}

OperacoesGrade RestricoesOperacao(std::int32_t cdtabela) {
  OperacoesGrade out;
  if (cdtabela == 0) return out;
  db::Query q(persistence::session().confire());
  q.setSql("select cdtpoperacaoregistro from restricaooperacaoregistro where cdtabela=:t");
  q.setParam("t", std::int64_t{cdtabela});
  q.open();
  // The switch is the loop's whole body, so each break moves on to the next row; starting from
  // everything allowed, a table may collect several refusals.
  for (q.first(); !q.eof(); q.next()) switch (q.field("cdtpoperacaoregistro").asInteger()) {
      case 1: out.inserir = false; break;
      case 2: out.excluir = false; break;
      case 3: out.alterar = false; break;
      default: break;
    }
  return out;
}

}  // namespace orvane::ui
