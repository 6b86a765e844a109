/*
 * Writes the positional lines one RPS adds to the remessa text. Each line type but "3" is a table
 * of fields (width, form, function); a loop walks the table, calls each function with a small
 * context, fits the result with Ajustar and joins the pieces, so the table's order is the column
 * layout. GerarXml clears the text, then adds the type 2 line, the type 3 lines and, under
 * "PMB004", types 4 and 5, through Linha into ConteudoTxt. LinhasDeValores chooses the amounts to
 * declare for both the type 3 lines and the total in the type 2 line, which keeps the two in
 * agreement.
 */
#include "dfe/nfse/providers/issbarueri/gravar_xml.h"

#include <cstdio>
#include <iterator>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/conversions.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace barueri {

namespace {
// The byte length of the first `n` characters of a UTF-8 text.
std::size_t brBytesDe(const std::string& s, std::size_t n) {
  // `i` counts bytes and `c` characters: each turn takes one lead byte and then its continuation
  // bytes (10xxxxxx). For "São" and n = 2 the result is 3, as "ã" takes two bytes.
  std::size_t i = 0;
  for (std::size_t c = 0; i < s.size() && c < n; ++c) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  // A text with fewer than `n` characters gives its whole length.
  return i;
}
}  // namespace

// The result must be exactly `largura` characters long, since the lines are joined without
// separators and one wrong length moves every later column. "123" as Numero in 7 gives "0000123",
// as TextoDir "    123"; an empty Numero gives seven zeros, and Branco ignores the value
// altogether.
std::string Ajustar(const std::string& valor, int largura, Forma forma) {
  if (forma == Forma::Branco) return std::string(static_cast<std::size_t>(largura), ' ');
  const std::size_t w = static_cast<std::size_t>(largura);
  std::string v = valor;
  // No value ends a record early.
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  // Counted in characters, not bytes: an accented name would otherwise get too few blanks. Turning
  // a break into a blank swaps one byte for one, so the count is unaffected.
  std::size_t n = core::utf8Length(v);
  // Numbers are cut like texts: "12345678" in 7 columns becomes "1234567", another number, so a
  // caller must keep numbers within their width. Setting n to w also matters below, where w - n is
  // unsigned and would wrap to a huge count.
  if (n > w) {
    v.resize(brBytesDe(v, w));
    n = w;
  }
  const std::string fill(w - n, forma == Forma::Numero ? '0' : ' ');
  // TextoEsq and Literal take the fill after the value, TextoDir and Numero before it. A Literal
  // is normally as long as its field already, so its fill is empty.
  return forma == Forma::TextoEsq || forma == Forma::Literal ? v + fill : fill + v;
}

// raw() counts ten-thousandths, so 12.125 is 121250 and (121250 + 50) / 100 gives 1213 cents. The
// negative branch rounds the positive amount and puts the sign back: integer division truncates
// toward zero, and (-121250 + 50) / 100 would give -1212 instead of -1213.
long long CentavosDe(double valor) {
  const long long raw = core::Currency::fromDouble(valor).raw();
  return raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
}

// Gives the digits without padding; the zeros on the left come from the Numero form of the field
// that takes them.
std::string Centavos(double valor) { return std::to_string(CentavosDe(valor)); }

// An empty date gives eight blanks rather than an empty text, so the result has the field's width
// in either case. 5 March 2024 gives "20240305".
std::string DataAAAAMMDD(const core::DateTime& d) {
  if (d.isEmpty()) return std::string(8, ' ');
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d%02d%02d", c.year, c.month, c.day);
  return b;
}

// Fills `saida` from the front and returns how many entries were set; those after the count are
// left untouched and must not be read. The array's bound equals the number of rows in the table
// below, so a new row needs a larger bound here, in the header and in both callers.
int LinhasDeValores(const TNFSe& n, LinhaValor (&saida)[6]) {
  const TValores& v = n.Servico.Valores;
  const struct {
    const char* codigo;
    double valor;
    bool retido;
  } linhas[] = {
      {"01", v.ValorIr, v.RetidoIr == TnfseSimNao::snSim},
      {"02", v.ValorPis, v.RetidoPis == TnfseSimNao::snSim},
      {"03", v.ValorCofins, v.RetidoCofins == TnfseSimNao::snSim},
      {"04", v.ValorCsll, v.RetidoCsll == TnfseSimNao::snSim},
      {"05", v.ValorCpp, v.RetidoCpp == TnfseSimNao::snSim},
      {"VN", v.ValorDespesasNaoTributaveis, true},
  };
  int k = 0;
  // A retention needs both its flag and an amount, while "VN" has its flag fixed to true and
  // depends on the amount alone. The test is made in cents, so 0.004, which rounds to 0, writes no
  // line of zeros.
  for (const auto& l : linhas)
    if (l.retido && CentavosDe(l.valor) > 0) saida[k++] = {l.codigo, l.valor};
  return k;
}

long long TotalRetencoesCentavos(const TNFSe& n) {
  LinhaValor l[6];
  long long t = 0;
  const int k = LinhasDeValores(n, l);
  // `codigo` is a char pointer, so it is made a string first: == on the pointers would compare
  // addresses, not the text.
  for (int i = 0; i < k; ++i)
    if (std::string(l[i].codigo) != "VN") t += CentavosDe(l[i].valor);
  return t;
}

}  // namespace barueri

namespace {

using barueri::Ajustar;
using F = barueri::Forma;

// What the detail line's fields read: the note and the working values.
struct BrCtx {
  // A reference, so the context must not outlive the note; the writer builds it on the stack for a
  // single line.
  const TNFSe& n;
  bool cancelado;
  // The service text with its line breaks already replaced by the marker, prepared by
  // GerarRegistroTipo2.
  std::string discriminacao;
};

using BrValor = std::string (*)(const BrCtx&);

// One column group of the line. `valor` is a plain function pointer, so its lambda can capture
// nothing and whatever it needs has to come through BrCtx.
struct BrCampo {
  int largura;
  F forma;
  BrValor valor;  // none: blanks
};

// Two digits for each part fill the six-column field exactly: 9:05:07 gives "090507".
std::string brHora(const core::DateTime& d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d%02d%02d", c.hour, c.minute, c.second);
  return b;
}

// The taker's CPF or CNPJ; held with its mask, as its digits, so that neither the
// indicators (counted in characters) nor the 14-character field take the punctuation.
std::string brDoc(const TNFSe& n) {
  const std::string& v = n.Tomador.IdentificacaoTomador.CpfCnpj;
  std::string d;
  for (char c : v)
    if (c >= '0' && c <= '9') d += c;
  // A masked CPF has 14 characters, as many as a CNPJ's digits, so the size tests on this result
  // would take it for a CNPJ if the mask stayed. Any other digit count returns the text as held,
  // empty included, so callers must expect any length.
  return d.size() == 11 || d.size() == 14 ? d : v;
}

// A Brazilian CEP in its eight digits: held with its mask ("06401-000") it would be cut
// to its width and lose its last digit. A value of another digit count goes as held.
std::string brCep(const std::string& cep) {
  std::string d;
  for (char c : cep)
    if (c >= '0' && c <= '9') d += c;
  return d.size() == 8 ? d : cep;
}

// A country in three digits: the documents hold the central bank's code (Brazil 1058),
// which the file takes as its ISO number (076); a code without a row is taken as held.
std::string brPais(int codigo) {
  // The zeros are added here because the fields that call this are TextoEsq: Ajustar would turn a
  // bare "76" into "76" and a blank, not "076".
  const int iso = CodPaisToCodISO(codigo);
  return Ajustar(std::to_string(iso > 0 ? iso : codigo), 3, F::Numero);
}
// Brazil by the central bank's code or by the short code 1.
bool brBrasil(int codigo) { return codigo == 1 || codigo == 1058; }

// The detail line (type "2"), field by field in the layout's order.
const BrCampo kBrTipo2[] = {
    {1, F::Literal, [](const BrCtx&) -> std::string { return "2"; }},
    {5, F::Literal, [](const BrCtx&) -> std::string { return "RPS"; }},
    {4, F::TextoEsq, [](const BrCtx& c) { return c.n.IdentificacaoRps.Serie; }},
    {5, F::Branco, nullptr},
    {3, F::Literal, [](const BrCtx&) -> std::string { return "000"; }},
    // The number's value: a number read from the city's file comes with its padding zeros.
    {7, F::Numero, [](const BrCtx& c) {
       // LerRegistroTipo2 reads a ten-character RPS number, so "0000000123" uncut would be
       // shortened to "0000000" in this field; without its zeros it goes out as "0000123". A text
       // of zeros alone gives an empty string, which Ajustar fills with zeros again.
       const std::string& v = c.n.IdentificacaoRps.Numero;
       const std::size_t i = v.find_first_not_of('0');
       return i == std::string::npos ? std::string() : v.substr(i);
     }},
    {8, F::Literal, [](const BrCtx& c) { return barueri::DataAAAAMMDD(c.n.DataEmissaoRps); }},
    {6, F::Literal, [](const BrCtx& c) { return brHora(c.n.DataEmissaoRps); }},
    {1, F::Literal, [](const BrCtx& c) -> std::string { return c.cancelado ? "C" : "E"; }},
    {2, F::TextoEsq, [](const BrCtx& c) { return c.cancelado ? c.n.CodigoCancelamento : std::string(); }},
    {7, F::TextoEsq, [](const BrCtx& c) { return c.cancelado ? c.n.Numero : std::string(); }},
    {5, F::TextoEsq, [](const BrCtx& c) { return c.cancelado ? c.n.SeriePrestacao : std::string(); }},
    {8, F::TextoEsq,
     [](const BrCtx& c) { return c.cancelado && !c.n.DataEmissao.isEmpty() ? barueri::DataAAAAMMDD(c.n.DataEmissao) : std::string(); }},
    {180, F::TextoEsq, [](const BrCtx& c) { return c.cancelado ? c.n.MotivoCancelamento : std::string(); }},
    {9, F::TextoEsq, [](const BrCtx& c) { return c.n.Servico.CodigoTributacaoMunicipio; }},
    {1, F::Literal, [](const BrCtx& c) { return LocalPrestacaoToStr(c.n.Servico.LocalPrestacao); }},
    {1, F::Literal, [](const BrCtx& c) -> std::string { return c.n.Servico.PrestadoEmViasPublicas ? "1" : "2"; }},
    {75, F::TextoEsq, [](const BrCtx& c) { return c.n.Servico.Endereco.Endereco; }},
    {9, F::TextoEsq, [](const BrCtx& c) { return c.n.Servico.Endereco.Numero; }},
    {30, F::TextoEsq, [](const BrCtx& c) { return c.n.Servico.Endereco.Complemento; }},
    {40, F::TextoEsq, [](const BrCtx& c) { return c.n.Servico.Endereco.Bairro; }},
    {40, F::TextoEsq, [](const BrCtx& c) { return c.n.Servico.Endereco.xMunicipio; }},
    {2, F::TextoEsq, [](const BrCtx& c) { return c.n.Servico.Endereco.UF; }},
    {8, F::TextoEsq, [](const BrCtx& c) { return brCep(c.n.Servico.Endereco.CEP); }},
    {6, F::Numero,
     [](const BrCtx& c) {
       const auto& itens = c.n.Servico.ItemServico;
       const long long q = itens.Count() >= 2 ? static_cast<long long>(itens[0].Quantidade) : 1;
       return std::to_string(q);
     }},
    {15, F::Numero, [](const BrCtx& c) { return barueri::Centavos(c.n.Servico.Valores.ValorServicos); }},
    {5, F::Branco, nullptr},
    {15, F::Numero, [](const BrCtx& c) { return std::to_string(barueri::TotalRetencoesCentavos(c.n)); }},
    {1, F::Literal, [](const BrCtx& c) -> std::string { return brDoc(c.n).size() < 11 ? "1" : "2"; }},
    {3, F::TextoEsq,
     [](const BrCtx& c) {
       // A code of 0 counts as not informed and leaves the field blank instead of "000".
       const int p = c.n.Tomador.Endereco.CodigoPais;
       return p > 0 ? brPais(p) : std::string();
     }},
    {1, F::Literal, [](const BrCtx&) -> std::string { return "2"; }},
    {1, F::Literal, [](const BrCtx& c) -> std::string { return brDoc(c.n).size() <= 11 ? "1" : "2"; }},
    {14, F::TextoDir, [](const BrCtx& c) { return brDoc(c.n); }},
    {60, F::TextoEsq, [](const BrCtx& c) { return c.n.Tomador.RazaoSocial; }},
    {75, F::TextoEsq, [](const BrCtx& c) { return c.n.Tomador.Endereco.Endereco; }},
    {9, F::TextoEsq, [](const BrCtx& c) { return c.n.Tomador.Endereco.Numero; }},
    {30, F::TextoEsq, [](const BrCtx& c) { return c.n.Tomador.Endereco.Complemento; }},
    {40, F::TextoEsq, [](const BrCtx& c) { return c.n.Tomador.Endereco.Bairro; }},
    {40, F::TextoEsq, [](const BrCtx& c) { return c.n.Tomador.Endereco.xMunicipio; }},
    {2, F::TextoEsq, [](const BrCtx& c) { return c.n.Tomador.Endereco.UF; }},
    {8, F::TextoEsq, [](const BrCtx& c) { return brCep(c.n.Tomador.Endereco.CEP); }},
    {152, F::TextoEsq, [](const BrCtx& c) { return c.n.Tomador.Contato.Email; }},
    {6, F::Branco, nullptr},
    {15, F::Branco, nullptr},
    {15, F::Branco, nullptr},
    {1000, F::TextoEsq, [](const BrCtx& c) { return c.discriminacao; }},
};

// The supplement (type "4") and recipient (type "5") lines of the IBS/CBS reform.
struct BrCtx45 {
  // Both members are references, so the context must not outlive the note or the writer. The
  // writer is there for its municipality lookup, which the recipient block of the type 5 line
  // uses.
  const TNFSe& n;
  const TNFSeWClass& w;
  bool servicoNoPais;  // the service is rendered in Brazil
};
using BrValor45 = std::string (*)(const BrCtx45&);
struct BrCampo45 {
  int largura;
  F forma;
  BrValor45 valor;
};

std::string brDataOuBranco(const core::DateTime& d) { return barueri::DataAAAAMMDD(d); }
const TgIBSCBS& brG(const TNFSe& n) { return n.IBSCBS.valores.trib.gIBSCBS; }
bool brExteriorTomador(const BrCtx45& c) { return !c.servicoNoPais; }

// The widths add up to the 531 characters of the line. A field inserted, removed or resized moves
// every column after it, so the sum has to be checked again after a change.
const BrCampo45 kBrTipo4[] = {
    {1, F::Literal, [](const BrCtx45&) -> std::string { return "4"; }},
    {1, F::Literal, [](const BrCtx45& c) { return OptanteSNToStr(c.n.OptanteSN); }},
    {1, F::TextoEsq,
     [](const BrCtx45& c) {
       // The regime is written for osnOptanteMEEPP alone; other options leave it blank.
       return c.n.OptanteSN == TOptanteSN::osnOptanteMEEPP ? RegimeApuracaoSNToStr(c.n.RegimeApuracaoSN) : std::string();
     }},
    {3, F::TextoEsq,
     [](const BrCtx45& c) {
       return c.servicoNoPais ? std::string() : brPais(c.n.Servico.CodigoPais);
     }},
    {7, F::TextoEsq, [](const BrCtx45& c) { return c.n.Servico.CodigoMunicipio; }},
    {7, F::TextoEsq, [](const BrCtx45& c) { return c.n.Tomador.Endereco.CodigoMunicipio; }},
    {40, F::TextoDir, [](const BrCtx45& c) { return c.n.Tomador.IdentificacaoTomador.Nif; }},
    {9, F::Numero, [](const BrCtx45& c) { return c.n.Servico.CodigoNBS; }},
    {11, F::TextoDir,
     [](const BrCtx45& c) { return brExteriorTomador(c) ? c.n.Tomador.Endereco.CEP : std::string(); }},
    {60, F::TextoDir,
     [](const BrCtx45& c) { return brExteriorTomador(c) ? c.n.Tomador.Endereco.xMunicipio : std::string(); }},
    {1, F::TextoEsq,
     [](const BrCtx45& c) {
       // The link between provider and taker is stated only with a foreign tax number (Nif);
       // without one the column stays blank.
       return c.n.Tomador.IdentificacaoTomador.Nif.empty() ? std::string() : vincPrestToStr(c.n.Servico.comExt.vincPrest);
     }},
    {30, F::Branco, nullptr},
    {11, F::TextoDir, [](const BrCtx45& c) { return c.servicoNoPais ? std::string() : c.n.Servico.Endereco.CEP; }},
    {60, F::TextoDir, [](const BrCtx45& c) { return c.servicoNoPais ? std::string() : c.n.Servico.Endereco.xMunicipio; }},
    {255, F::TextoDir, [](const BrCtx45& c) { return c.n.Servico.Evento.xNome; }},
    {8, F::TextoEsq, [](const BrCtx45& c) { return brDataOuBranco(c.n.Servico.Evento.dtIni); }},
    {8, F::TextoEsq, [](const BrCtx45& c) { return brDataOuBranco(c.n.Servico.Evento.dtFim); }},
    {1, F::Branco, nullptr},
    {6, F::Numero, [](const BrCtx45& c) { return c.n.IBSCBS.cIndOp; }},
    {6, F::Numero, [](const BrCtx45& c) { return brG(c.n).cClassTrib; }},
    {3, F::TextoEsq,
     [](const BrCtx45& c) {
       // cstNenhum means no code was chosen and goes out as three blanks.
       return brG(c.n).CST == TCSTIBSCBS::cstNenhum ? std::string() : CSTIBSCBSToStr(brG(c.n).CST);
     }},
    {1, F::Literal, [](const BrCtx45& c) { return indFinalToStr(c.n.IBSCBS.indFinal); }},
    {1, F::Literal, [](const BrCtx45& c) { return indDestToStr(c.n.IBSCBS.indDest); }},
};

bool brComDest(const BrCtx45& c) { return c.n.IBSCBS.indDest == TindDest::idTomadorAdquirenteIguais; }
const TDadosdaPessoa& brDest(const BrCtx45& c) { return c.n.IBSCBS.dest; }

const BrCampo45 kBrTipo5[] = {
    {1, F::Literal, [](const BrCtx45&) -> std::string { return "5"; }},
    {2, F::TextoDir, [](const BrCtx45& c) { return CredPresToStr(brG(c.n).cCredPres); }},
    {1, F::Numero, [](const BrCtx45& c) { return TipoEnteGovToStr(c.n.IBSCBS.tpEnteGov); }},
    {1, F::TextoEsq, [](const BrCtx45& c) { return tpOperGovNFSeToStr(c.n.IBSCBS.tpOper); }},
    {50, F::Branco, nullptr},
    {8, F::Branco, nullptr},
    {150, F::Branco, nullptr},
    {3, F::Literal, [](const BrCtx45&) -> std::string { return "000"; }},
    {1, F::Literal, [](const BrCtx45&) -> std::string { return "0"; }},
    {1, F::Literal, [](const BrCtx45&) -> std::string { return "2"; }},
    // The recipient block: blanks unless the recipient differs.
    {14, F::Numero, [](const BrCtx45& c) { return brDest(c).CNPJCPF; }},
    {60, F::TextoDir, [](const BrCtx45& c) { return brDest(c).xNome; }},
    {75, F::TextoDir, [](const BrCtx45& c) { return brDest(c).ender.xLgr; }},
    {9, F::TextoDir, [](const BrCtx45& c) { return brDest(c).ender.nro; }},
    {30, F::TextoDir, [](const BrCtx45& c) { return brDest(c).ender.xCpl; }},
    {40, F::TextoDir, [](const BrCtx45& c) { return brDest(c).ender.xBairro; }},
    {40, F::TextoDir,
     [](const BrCtx45& c) {
       // The name is looked up from the municipality's code. `uf` is there because the call
       // requires it and is then dropped: the UF column takes ender.UF.
       std::string uf;
       return c.w.ObterNomeMunicipio(brDest(c).ender.endNac.cMun, uf);
     }},
    {7, F::TextoEsq,
     [](const BrCtx45& c) { return brDest(c).ender.endNac.cMun > 0 ? std::to_string(brDest(c).ender.endNac.cMun) : std::string(); }},
    {2, F::TextoEsq, [](const BrCtx45& c) { return brDest(c).ender.UF; }},
    {3, F::Numero, [](const BrCtx45& c) { return std::to_string(CodPaisToCodISO(brDest(c).ender.endExt.cPais)); }},
    {8, F::TextoEsq, [](const BrCtx45& c) { return brCep(brDest(c).ender.endNac.CEP); }},
    {80, F::TextoDir, [](const BrCtx45& c) { return brDest(c).email; }},
    {40, F::TextoDir, [](const BrCtx45& c) { return brDest(c).NIF; }},
    {11, F::TextoDir, [](const BrCtx45& c) { return brDest(c).ender.endExt.cEndPost; }},
    {60, F::TextoDir, [](const BrCtx45& c) { return brDest(c).ender.endExt.xEstProvReg; }},
};
// Counted from zero: ten fields, 218 characters together, come before CNPJCPF. Adding or removing
// a field ahead of it means changing this number, or the blanking in GerarRegistroTipo5 starts at
// the wrong column.
constexpr std::size_t kBrInicioDest5 = 10;  // the first field of the recipient block

}  // namespace

// Ajustar has already turned breaks inside values into blanks, so the CR LF added here is what
// separates the records.
void TNFSeW_ISSBarueri::Linha(const std::string& texto) { ConteudoTxt += texto + "\r\n"; }

// Clearing ConteudoTxt first lets the same writer run again without repeating the earlier lines.
// The result is true on every normal return, so it tells the caller nothing about the note's
// content.
bool TNFSeW_ISSBarueri::GerarXml() {
  Configuracao();
  clearAlerts();
  document_.clear();
  ConteudoTxt.clear();
  GerarRegistroTipo2();
  GerarRegistroTipo3();
  if (provider_.ConfigGeral().Params.TemParametro("PMB004")) {
    GerarRegistroTipo4();
    GerarRegistroTipo5();
  }
  return true;
}

void TNFSeW_ISSBarueri::GerarRegistroTipo2() {
  // A line break inside the text would end the record: it becomes the layout's marker too.
  std::string disc = TrocarQuebraLinha(NFSe.Servico.Discriminacao);
  // The pair "\r\n" must go first: replaced singly, its two characters would leave two markers for
  // one break. With "|" as the marker, "a\r\nb" becomes "a|b".
  for (const char* q : {"\r\n", "\r", "\n"}) disc = core::replaceAll(disc, q, provider_.ConfigGeral().QuebradeLinha);
  // The RPS status decides the whole cancellation block: when cancelled, the line carries "C" with
  // the code, number, series, date and reason; otherwise "E" and blanks.
  const BrCtx c{NFSe, NFSe.StatusRps == TStatusRPS::srCancelado, disc};
  std::string l;
  for (const BrCampo& f : kBrTipo2) l += Ajustar(f.valor ? f.valor(c) : std::string(), f.largura, f.forma);
  Linha(l);
}

// Writes one 18-character line per declared amount, and none when nothing qualifies. 12.50 of "01"
// gives "3", "01" and "000000000001250".
void TNFSeW_ISSBarueri::GerarRegistroTipo3() {
  barueri::LinhaValor v[6];
  const int k = barueri::LinhasDeValores(NFSe, v);
  for (int i = 0; i < k; ++i) Linha(std::string("3") + v[i].codigo + Ajustar(barueri::Centavos(v[i].valor), 15, F::Numero));
}

void TNFSeW_ISSBarueri::GerarRegistroTipo4() {
  // Whether the service is in Brazil is settled once here, so all the fields that depend on it
  // agree.
  const BrCtx45 c{NFSe, *this, brBrasil(NFSe.Servico.CodigoPais)};
  std::string l;
  for (const BrCampo45& f : kBrTipo4) l += Ajustar(f.valor ? f.valor(c) : std::string(), f.largura, f.forma);
  Linha(l);
}

void TNFSeW_ISSBarueri::GerarRegistroTipo5() {
  const BrCtx45 c{NFSe, *this, brBrasil(NFSe.Servico.CodigoPais)};
  const bool dest = brComDest(c);
  std::string l;
  // Walked by index, unlike the other lines, because a field's position tells whether it belongs
  // to the recipient block.
  for (std::size_t i = 0; i < std::size(kBrTipo5); ++i) {
    const BrCampo45& f = kBrTipo5[i];
    // A blanked field also has its form changed to Branco: an empty value under Numero would come
    // out as zeros, fourteen of them for CNPJCPF. Its function is not called either, which skips
    // the municipality lookup.
    const bool branco = !f.valor || (i >= kBrInicioDest5 && !dest);
    l += Ajustar(branco ? std::string() : f.valor(c), f.largura, branco ? F::Branco : f.forma);
  }
  Linha(l);
}

}  // namespace orvane::dfe::nfse
