/*
 * Exports the period's sales of document model '02' as a fixed-width text file. Reading comes
 * first: the items are grouped by sale, then each sale becomes a header, a blank line, a line of
 * amounts and one line per item. Each line is assembled from a table of positions, whose field
 * types pick the formatter. Texts too long are cut, but a number too long stops the export with a
 * message naming the invoice. Lines stay in UTF-8 until the whole file is converted, written and
 * read back.
 */
#include "import/accounting/exportacao/saida_alterdata_saca.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include "session/rotina/datahora.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::import {

namespace db = platform::db;
using app::TXStr;
using persistence::session;

namespace {

// The characters (UTF-8 sequences) of a text. A byte that begins no whole
// sequence is one character '?', as the file's code page writes it, so a
// damaged text keeps the field's width.
std::vector<std::string> caracteres(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3, which begins "ç", gives 2. A stray continuation byte
    // such as 0x80 also gives 2 and is refused by the validity test below.
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const std::string sequencia = s.substr(i, n);
    // Near the end of the text substr may return fewer than n bytes, hence the size test. Only one
    // byte is skipped after a '?', so the bytes 'A', 0x80, 'B' give three characters and the 'B'
    // is kept.
    if (n > 1 && (sequencia.size() < n || !core::isValidUtf8(sequencia))) {
      out.emplace_back("?");
      ++i;
      continue;
    }
    out.push_back(sequencia);
    i += n;
  }
  return out;
}

// The count must not be negative: the cast would turn it into a huge size.
std::string brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

using Campo = TExportar::Campo;
using T = TExportar::Tipo;

// One row of a query: its columns by name.
struct Linha {
  // Keys are lower case, as lerLinha stores them, and the layout tables must name columns the same
  // way. A column that is not there reads as null, so a misspelt name raises no error.
  std::map<std::string, core::Value> v;
  core::Value operator[](const std::string& c) const {
    auto it = v.find(c);
    return it == v.end() ? core::Value(core::Null{}) : it->second;
  }
  // Null becomes an empty text, and trailing blanks are dropped before the width is measured.
  std::string texto(const std::string& c) const {
    const core::Value x = (*this)[c];
    return std::holds_alternative<core::Null>(x) ? std::string() : core::trimRight(core::displayText(x));
  }
};

// Copies the current row out of the statement, so the values remain after the next fetch.
Linha lerLinha(db::Statement& st) {
  Linha l;
  for (int i = 0; i < static_cast<int>(st.columns().size()); ++i) l.v[core::lowerAscii(st.columns()[i].name)] = st.value(i);
  return l;
}

// Accepts the numeric types a column may arrive in. Null, text or another type gives a default
// Currency instead of an error.
core::Currency moeda(const core::Value& v) {
  if (const auto* m = std::get_if<core::Currency>(&v)) return *m;
  if (const auto* d = std::get_if<double>(&v)) return core::Currency::fromDouble(*d);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return core::Currency::fromDouble(static_cast<double>(*i));
  if (const auto* i = std::get_if<std::int32_t>(&v)) return core::Currency::fromDouble(*i);
  return {};
}
// The same conversions as moeda, with 0 for null and for types that are not numbers.
double numero(const core::Value& v) {
  if (const auto* m = std::get_if<core::Currency>(&v)) return m->toDouble();
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}
// A date with time loses its time; any other value that is not a date gives a default Date.
core::Date data(const core::Value& v) {
  if (const auto* d = std::get_if<core::Date>(&v)) return *d;
  if (const auto* t = std::get_if<core::DateTime>(&v)) return core::Date(*t);
  return {};
}

// A line of the layout from its table: every field at the position the table
// gives it. `nota` names the invoice in a refusal.
std::string montar(const std::vector<Campo>& campos, const Linha& l, const std::string& nota) {
  std::string out;
  int posicao = 1;
  for (const Campo& c : campos) {
    // Fields must follow each other without gap or overlap: after {1, 5} the next must begin at 6.
    // A break is a mistake in the table, not in the data, so it is a logic_error thrown outside
    // the try and not reworded for the user.
    if (c.de != posicao) throw std::logic_error("layout fora de ordem na posição " + std::to_string(c.de));
    const int n = c.ate - c.de + 1;
    try {
      switch (c.tipo) {
        case T::Texto: out += TExportar::Texto(l.texto(c.origem), n); break;
        case T::Simples: out += TExportar::TextoSimples(l.texto(c.origem), n); break;
        case T::Numero: out += TExportar::Numero(l.texto(c.origem), n); break;
        case T::NumeroBranco: out += TExportar::Numero(l.texto(c.origem), n, ' '); break;
        case T::Digitos: out += TExportar::Digitos(l.texto(c.origem), n); break;
        case T::Valor: out += TExportar::Valor(moeda(l[c.origem]), n); break;
        case T::Quantidade: out += TExportar::Quantidade(numero(l[c.origem]), n); break;
        // The width is not passed on: Data returns six characters, so a date field in a table must
        // span exactly six positions.
        case T::Data: out += TExportar::Data(data(l[c.origem])); break;
        // Here origem is the text itself, not a column name: "NF" in positions 6 to 10 goes out
        // followed by three blanks.
        case T::Fixo: out += TExportar::Texto(c.origem, n); break;
        case T::Brancos: out += brancos(n); break;
        case T::Zeros: out += zeros(n); break;
      }
    } catch (const std::length_error&) {
      // Reached when a number does not fit its field. Amounts and quantities are shown with a
      // decimal comma, the others as their text. The message uses c.nome, so a field type that can
      // overflow needs a name in its table.
      const std::string valor = c.tipo == T::Valor || c.tipo == T::Quantidade
                                    ? core::formatDouble(numero(l[c.origem]), ',')
                                    : l.texto(c.origem);
      throw core::ValidationError("Nota " + nota + ": " + c.nome + " " + valor + " não cabe nas " + std::to_string(n) +
                                  " posições do campo.");
    }
    posicao = c.ate + 1;
  }
  return out;
}

// A right-aligned number: zeros (or blanks) on the left, a sign where the field begins.
std::string alinhar(std::string digitos, bool negativo, int largura, char enchimento = '0') {
  // The sign takes one position of the field. For "150", negative and 12 wide, 11 positions
  // remain, so 8 zeros go between the sign and the digits. More digits than that throw, because a
  // cut number would be a wrong amount.
  const std::size_t cabe = static_cast<std::size_t>(largura) - (negativo ? 1 : 0);
  if (digitos.size() > cabe) throw std::length_error(digitos);
  return (negativo ? "-" : "") + std::string(cabe - digitos.size(), enchimento) + digitos;
}

// The left joins keep a sale without customer, municipality or state, whose fields then come out
// as blanks or zeros. The series is an inner join, so a sale without one is left out. Both ends of
// the period are included.
const char* kSqlNotas =
    "select s.cdsaida, se.nuserie, s.nusaida, s.dtemissao, s.dtsaida, c.cdcliente, c.nmcliente, c.dsendereco, "
    "c.nmbairro, c.nucep, c.nufone1, c.nucnpj, c.nuinscest, c.cdmunicipio, m.nmmunicipio, u.sguf, s.tpentsai, "
    "s.cdcfop, s.vltotal, s.vlicms, s.vlbaseicms, s.nudocfiscalicms from saida s inner join serie se on "
    "se.cdempresa=s.cdempresa and se.cdserie=s.cdserie left join cliente c on c.cdempresa=s.cdempresa and "
    "c.cdcliente=s.cdcliente left join municipio m on m.cdmunicipio=c.cdmunicipio left join uf u on u.cduf=c.cduf "
    "where s.cdempresa=:e and s.nudocfiscalicms='02' and s.dtemissao between :i and :f order by s.cdsaida";
// The filter on document and dates must stay the same as in kSqlNotas, or invoices would lose
// their items. Ordering by cditsaida within the sale fixes the order of the item lines.
const char* kSqlItens =
    "select p.cdproduto, p.nmproduto, p.nuclfiscal, un.nmunidade, i.cdsaida, i.qtitem, i.vltotal, i.nusticms, "
    "i.vlunitario, i.vlipi, i.vlbaseicms, i.vldesconto from itsaida i inner join saida s on s.cdempresa=i.cdempresa "
    "and s.cdsaida=i.cdsaida inner join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto left join "
    "unidade un on un.cdempresa=p.cdempresa and un.cdunidade=p.cdunidade where s.cdempresa=:e and "
    "s.nudocfiscalicms='02' and s.dtemissao between :i and :f order by i.cdsaida, i.cditsaida";

}  // namespace

// The header line, 896 characters wide. The first field, cdalterdata, is not a column of the
// invoice query: Linhas adds it to each row. Changing a width means moving every position after
// it, as montar refuses a gap.
const std::vector<Campo>& TExportar::Cabecalho() {
  static const std::vector<Campo> c = {
      {1, 5, T::Numero, "cdalterdata", "código da empresa no Alterdata"},
      {6, 10, T::Fixo, "NF", ""},
      {11, 15, T::Texto, "nuserie", ""},
      {16, 28, T::Texto, "nusaida", ""},
      {29, 31, T::Fixo, "000", ""},
      {32, 37, T::Data, "dtemissao", ""},
      {38, 43, T::Data, "dtsaida", ""},
      {44, 58, T::Fixo, "***************", ""},
      // The party: code, name, address, district, municipality, postal code,
      // state, phone, CNPJ, state registration and five blanks.
      {59, 74, T::Numero, "cdcliente", "código do cliente"},
      {75, 114, T::Simples, "nmcliente", ""},
      {115, 154, T::Simples, "dsendereco", ""},
      {155, 169, T::Simples, "nmbairro", ""},
      {170, 184, T::Simples, "nmmunicipio", ""},
      {185, 192, T::Digitos, "nucep", "CEP"},
      {193, 194, T::Simples, "sguf", ""},
      {195, 206, T::Texto, "nufone1", ""},
      {207, 220, T::Digitos, "nucnpj", "CNPJ"},
      {221, 236, T::Simples, "nuinscest", ""},
      {237, 241, T::Brancos, "", ""},
      {242, 244, T::Fixo, "000", ""},
      {245, 245, T::NumeroBranco, "tpentsai", "tipo de entrada ou saída"},
      {246, 251, T::Numero, "cdsaida", "código da nota"},
      {252, 252, T::Brancos, "", ""},
      {253, 256, T::NumeroBranco, "cdcfop", "CFOP"},
      // Three more party blocks, left empty.
      {257, 397, T::Brancos, "", ""},
      {398, 405, T::Zeros, "", ""},
      {406, 419, T::Brancos, "", ""},
      {420, 433, T::Zeros, "", ""},
      {434, 454, T::Brancos, "", ""},
      {455, 473, T::Zeros, "", ""},
      {474, 480, T::Numero, "cdmunicipio", "código do município"},
      {481, 606, T::Brancos, "", ""},
      {607, 614, T::Zeros, "", ""},
      {615, 628, T::Brancos, "", ""},
      {629, 642, T::Zeros, "", ""},
      {643, 789, T::Brancos, "", ""},
      {790, 797, T::Zeros, "", ""},
      {798, 811, T::Brancos, "", ""},
      {812, 825, T::Zeros, "", ""},
      {826, 891, T::Brancos, "", ""},
      {892, 896, T::Zeros, "", ""}};
  return c;
}

// The 250 blanks that follow each header. It reads no column, but goes through montar like the
// other lines.
const std::vector<Campo>& TExportar::Branco() {
  static const std::vector<Campo> c = {{1, 250, T::Brancos, "", ""}};
  return c;
}

// The amounts line, 866 characters wide, filled from the same row as the header. The total goes
// out three times; at 12 positions in cents, the largest that fits is 9999999999.99.
const std::vector<Campo>& TExportar::Valores() {
  // The zero runs are amounts and counters the export leaves at zero.
  static const std::vector<Campo> c = {
      {1, 12, T::Valor, "vltotal", "total da nota"},
      {13, 24, T::Zeros, "", ""},
      {25, 36, T::Valor, "vltotal", "total da nota"},
      {37, 88, T::Zeros, "", ""},
      {89, 100, T::Valor, "vltotal", "total da nota"},
      {101, 200, T::Zeros, "", ""},
      {201, 201, T::Brancos, "", ""},
      {202, 203, T::NumeroBranco, "nudocfiscalicms", "modelo do documento"},
      {204, 210, T::Brancos, "", ""},
      {211, 242, T::Zeros, "", ""},
      {243, 247, T::Brancos, "", ""},
      {248, 289, T::Zeros, "", ""},
      {290, 290, T::Brancos, "", ""},
      {291, 350, T::Zeros, "", ""},
      {351, 353, T::Brancos, "", ""},
      {354, 435, T::Zeros, "", ""},
      {436, 514, T::Brancos, "", ""},
      {515, 520, T::Zeros, "", ""},
      {521, 533, T::Brancos, "", ""},
      {534, 545, T::Zeros, "", ""},
      {546, 546, T::Brancos, "", ""},
      {547, 589, T::Zeros, "", ""},
      {590, 680, T::Brancos, "", ""},
      {681, 748, T::Zeros, "", ""},
      {749, 768, T::Brancos, "", ""},
      {769, 772, T::Zeros, "", ""},
      {773, 775, T::Brancos, "", ""},
      {776, 847, T::Zeros, "", ""},
      {848, 866, T::Brancos, "", ""}};
  return c;
}

// One sold item, 418 characters wide, read from a kSqlItens row and not from the invoice. Quantity
// goes out in thousandths and the amounts in cents, so a unit price of 1.2345 becomes 123 with
// zeros before it. A null tax situation gives "000".
const std::vector<Campo>& TExportar::Item() {
  static const std::vector<Campo> c = {
      {1, 20, T::Texto, "nuclfiscal", ""},
      {21, 23, T::Simples, "nmunidade", ""},
      {24, 33, T::Quantidade, "qtitem", "quantidade"},
      {34, 45, T::Valor, "vltotal", "total do item"},
      {46, 55, T::Valor, "vlipi", "valor do IPI"},
      {56, 58, T::Numero, "nusticms", "situação do ICMS"},
      {59, 63, T::Zeros, "", ""},
      {64, 75, T::Valor, "vlbaseicms", "base do ICMS"},
      {76, 87, T::Zeros, "", ""},
      {88, 90, T::Brancos, "", ""},
      {91, 102, T::Valor, "vldesconto", "desconto"},
      {103, 137, T::Simples, "nmproduto", ""},
      {138, 140, T::Fixo, "000", ""},
      {141, 154, T::Brancos, "", ""},
      {155, 265, T::Zeros, "", ""},
      {266, 383, T::Brancos, "", ""},
      {384, 392, T::NumeroBranco, "cdproduto", "código do produto"},
      {393, 406, T::Brancos, "", ""},
      {407, 418, T::Valor, "vlunitario", "valor unitário"}};
  return c;
}

// Width is counted in characters, not bytes: "São" in 5 positions gets two blanks and takes 6
// bytes here, but 5 once converted to the single-byte code page. Longer text is cut without an
// error.
std::string TExportar::Texto(const std::string& valor, int largura) {
  const std::vector<std::string> cs = caracteres(valor);
  std::string out;
  int n = 0;
  // A line break or tab typed into an address would split the fixed-width
  // line in the accountant's reader: control characters go out as blanks.
  for (; n < largura && n < static_cast<int>(cs.size()); ++n) {
    const std::string& c = cs[static_cast<std::size_t>(n)];
    out += c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7F) ? std::string(" ") : c;
  }
  // The loop stops at largura, so the count of blanks is not negative.
  return out + brancos(largura - n);
}

// Accents are removed before the cut, so the width applies to the text as it will be written.
std::string TExportar::TextoSimples(const std::string& valor, int largura) {
  return Texto(TXStr::RetiraAcentos(valor, true), largura);
}

// Works on the text, without parsing it: " 42 " in 5 positions gives "00042". An empty value fills
// the field with zeros, or with blanks when that is the filler. Unlike Texto, it throws when the
// value is too long.
std::string TExportar::Numero(const std::string& valor, int largura, char enchimento) {
  const std::string v = core::trimBlanks(valor);
  if (v.size() > static_cast<std::size_t>(largura)) throw std::length_error(v);
  return std::string(static_cast<std::size_t>(largura) - v.size(), enchimento) + v;
}

// The width is tested on what removechar leaves, so characters it takes out do not count.
std::string TExportar::Digitos(const std::string& valor, int largura) {
  return Numero(TXStr::removechar(valor), largura);
}

std::string TExportar::Valor(core::Currency valor, int largura) {
  // Cents, half away from zero.
  const std::int64_t r = valor.raw();
  // Division truncates towards zero, so the half is added with the sign of the value. The raw
  // value has four decimals: 12.345 is 123450, plus 50 is 123500, giving 1235 cents. In 12
  // positions that is "000000001235", and -12.345 gives "-00000001235".
  const std::int64_t centavos = (r >= 0 ? r + 50 : r - 50) / 100;
  return alinhar(core::formatInt(centavos < 0 ? -centavos : centavos), centavos < 0, largura);
}

std::string TExportar::Quantidade(double valor, int largura) {
  // Thousandths, half away from zero, never grouped.
  const core::Currency q = core::Currency::fromDouble(valor).times(1000);
  const std::int64_t r = q.raw();
  const std::int64_t milesimos = (r >= 0 ? r + core::Currency::kScale / 2 : r - core::Currency::kScale / 2) /
                                 core::Currency::kScale;
  return alinhar(core::formatInt(milesimos < 0 ? -milesimos : milesimos), milesimos < 0, largura);
}

// 5 March 2024 gives "050324". An empty date gives six blanks, so the fields after it keep their
// positions.
std::string TExportar::Data(core::Date d) {
  return d.isEmpty() ? brancos(6) : app::TXDataHora::FormatDateTime("ddmmyy", d.dateTime());
}

// Builds all the lines in memory before a file is chosen, so a value that does not fit stops the
// export with nothing written. Both queries run in one read-only transaction. An invoice with two
// items gives five lines.
std::vector<std::string> TExportar::Linhas(core::Date dti, core::Date dtf) {
  const db::Params p{{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}};
  const std::string cdalterdata =
      persistence::TGetSQL::getStr("select cdalterdata from empresa where cdempresa=:e", {{"e", session().cdempresa()}});
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  // Items are read in one pass and grouped by sale, which avoids a query per invoice.
  std::map<std::int64_t, std::vector<Linha>> itens;
  {
    db::Statement st(tr, kSqlItens);
    st.setAll(p);
    st.execute();
    while (st.fetch()) itens[st.asInt64(st.columnIndex("cdsaida"))].push_back(lerLinha(st));
  }
  std::vector<std::string> linhas;
  db::Statement st(tr, kSqlNotas);
  st.setAll(p);
  st.execute();
  while (st.fetch()) {
    Linha nota = lerLinha(st);
    // The header's first field looks this name up in the row; without it the field would be zeros.
    nota.v["cdalterdata"] = cdalterdata;
    const std::string nu = nota.texto("nusaida");
    linhas.push_back(montar(Cabecalho(), nota, nu));
    linhas.push_back(montar(Branco(), nota, nu));
    linhas.push_back(montar(Valores(), nota, nu));
    // An invoice without items gets an empty list from the map, and so only its three fixed lines.
    for (const Linha& i : itens[st.asInt64(st.columnIndex("cdsaida"))]) linhas.push_back(montar(Item(), i, nu));
  }
  st.closeCursor();
  tr.commit();
  return linhas;
}

// Returns only when the file holds exactly the given bytes; any other outcome throws.
void TExportar::gravarConferido(const std::filesystem::path& arquivo, const std::string& bytes) {
  bool gravou = false;
  {
    // Binary mode keeps the line ends as given; in text mode Windows would turn each "\r\n" into
    // "\r\r\n".
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered and may fail, so the stream's state is read only
    // afterwards.
    out.close();
    gravou = static_cast<bool>(out);
  }
  // Read back: a full disk, a device that swallows what it is given or a
  // file cut short is no saved file. At most one byte more than was written
  // is read, so a device that never ends is not read forever.
  if (gravou) {
    std::ifstream in(arquivo, std::ios::binary);
    // The extra byte also exposes a file longer than expected. Asking for more than the file holds
    // sets the stream's fail state even when all is well, so the count read is used and not that
    // state.
    std::string lido(bytes.size() + 1, '\0');
    in.read(lido.data(), static_cast<std::streamsize>(lido.size()));
    lido.resize(static_cast<std::size_t>(in.gcount()));
    gravou = lido == bytes;
  }
  if (gravou) return;
  // What a failed write left is not taken for the accountant's file.
  std::error_code ec;
  // Only a regular file is removed, not a device or folder given as the target. The error_code
  // forms do not throw on a filesystem error, so the message below still reaches the user.
  if (std::filesystem::is_regular_file(arquivo, ec)) std::filesystem::remove(arquivo, ec);
  throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() +
                              ".\rVerifique o espaço livre e a permissão de gravação da pasta.");
}

// Only the month of the start date enters the name: a period beginning in March 2024 ends in
// "202403.txt", wherever it finishes.
std::string TExportar::NomeArquivo(const std::string& nmempresa, core::Date dti) {
  return "Serie D " + nmempresa + " " + app::TXDataHora::FormatDateTime("yyyymm", dti.dateTime()) + "." + "txt";
}

// The end date comes first here, while Linhas takes the start first. Both have the same type, so
// swapped arguments would compile and merely select the wrong period. Returns false when the
// person closes the dialog without choosing a file.
bool TExportar::gerar(core::Date dtf, core::Date dti) {
  const std::vector<std::string> linhas = Linhas(dti, dtf);
  const std::string nome = NomeArquivo(
      persistence::TGetSQL::getStr("select nmempresa from empresa where cdempresa=:e", {{"e", session().cdempresa()}}),
      dti);
  const auto arquivo = session().interaction().chooseSaveFile("Salvar", "Arquivos texto (*.txt);;Todos (*)", nome);
  if (!arquivo) return false;
  std::string bytes;
  // After this conversion a character takes one byte, which makes the table positions true in the
  // file. The last line also ends in CR LF.
  for (const std::string& l : linhas) bytes += core::utf8ToCp1252(l) + "\r\n";
  gravarConferido(*arquivo, bytes);
  return true;
}

// Keeps the end-first order of gerar, so callers must pass the end date before the start.
bool ExportarSaidaPeriodo(core::Date dtf, core::Date dti) { return TExportar::gerar(dtf, dti); }

}  // namespace orvane::import
