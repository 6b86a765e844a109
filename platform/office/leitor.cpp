#include "platform/office/leitor.h"

#include <freexl.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <zip.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "core/text.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_SOB_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_SOB_ASAN 1
#endif
#endif
#if defined(ORVANE_SOB_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

namespace orvane::platform::office {

namespace {

const char* const kNaoPlanilha = "Arquivo não é uma planilha .xlsx.";
const char* const kNaoPlanilhaXls = "Arquivo não é uma planilha .xls.";
// A part of the package larger than this is refused rather than inflated.
constexpr zip_uint64_t kMaxParte = 256ull * 1024 * 1024;

struct Zip {
  zip_t* z = nullptr;
  ~Zip() {
    if (z) zip_discard(z);
  }
};

// The part `nome` of the package; false when it is not there.
bool lerParte(zip_t* z, const std::string& nome, std::string& out) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(z, nome.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
  if (st.size > kMaxParte) throw OfficeError(kNaoPlanilha);
  zip_file_t* f = zip_fopen(z, nome.c_str(), 0);
  if (!f) return false;
  out.assign(static_cast<std::size_t>(st.size), '\0');
  zip_int64_t lidos = out.empty() ? 0 : zip_fread(f, out.data(), st.size);
  zip_fclose(f);
  if (lidos < 0 || static_cast<zip_uint64_t>(lidos) != st.size) throw OfficeError(kNaoPlanilha);
  return true;
}

// A part with a document type declaration stops the parser where it stands:
// no part of a workbook has one, and its entities are how a small file asks
// for endless text.
void comDtd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* c = static_cast<xmlParserCtxtPtr>(ctx);
  c->_private = c;
  xmlStopParser(c);
}
void comEntidade(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  comDtd(ctx, nullptr, nullptr, nullptr);
}

struct Doc {
  xmlDocPtr d = nullptr;
  explicit Doc(const std::string& xml) {
    // Data only: no network, no DTD (refused, see comDtd), no entity
    // substitution, and libxml2's limits of size and depth stay on.
    xmlParserCtxtPtr c = xmlCreateMemoryParserCtxt(xml.data(), static_cast<int>(xml.size()));
    if (!c) throw OfficeError(kNaoPlanilha);
    c->sax->internalSubset = comDtd;
    c->sax->externalSubset = comDtd;
    c->sax->entityDecl = comEntidade;
    xmlCtxtUseOptions(c, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlParseDocument(c);
    const bool bom = c->wellFormed && !c->_private && c->myDoc && !c->myDoc->intSubset && !c->myDoc->extSubset;
    d = c->myDoc;
    c->myDoc = nullptr;
    xmlFreeParserCtxt(c);
    if (!bom) {
      xmlFreeDoc(d);
      d = nullptr;
      throw OfficeError(kNaoPlanilha);
    }
  }
  ~Doc() { xmlFreeDoc(d); }
  Doc(const Doc&) = delete;
  Doc& operator=(const Doc&) = delete;
  xmlNodePtr raiz() const { return xmlDocGetRootElement(d); }
};

bool eh(xmlNodePtr n, const char* nome) {
  return n && n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0;
}

std::string atributo(xmlNodePtr n, const char* nome, const char* ns = nullptr) {
  xmlChar* v = ns ? xmlGetNsProp(n, reinterpret_cast<const xmlChar*>(nome), reinterpret_cast<const xmlChar*>(ns))
                  : xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>(nome));
  if (!v) return {};
  std::string s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

std::string conteudo(xmlNodePtr n) {
  xmlChar* v = xmlNodeGetContent(n);
  if (!v) return {};
  std::string s(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return s;
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of each run;
// phonetic readings (<rPh>) are not part of the value.
std::string textoItem(xmlNodePtr item) {
  std::string s;
  for (xmlNodePtr c = item->children; c; c = c->next) {
    if (eh(c, "t")) s += conteudo(c);
    else if (eh(c, "r"))
      for (xmlNodePtr t = c->children; t; t = t->next)
        if (eh(t, "t")) s += conteudo(t);
  }
  return s;
}

const char* const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The package path of the first worksheet, from the workbook and its relationships.
std::string primeiraPlanilha(zip_t* z) {
  std::string xml;
  if (!lerParte(z, "xl/workbook.xml", xml)) throw OfficeError(kNaoPlanilha);
  std::string rid;
  {
    Doc wb(xml);
    for (xmlNodePtr c = wb.raiz() ? wb.raiz()->children : nullptr; c && rid.empty(); c = c->next)
      if (eh(c, "sheets"))
        for (xmlNodePtr s = c->children; s; s = s->next)
          if (eh(s, "sheet")) {
            rid = atributo(s, "id", kRelNs);
            break;
          }
  }
  if (rid.empty() || !lerParte(z, "xl/_rels/workbook.xml.rels", xml)) throw OfficeError(kNaoPlanilha);
  Doc rels(xml);
  for (xmlNodePtr r = rels.raiz() ? rels.raiz()->children : nullptr; r; r = r->next) {
    if (!eh(r, "Relationship") || atributo(r, "Id") != rid) continue;
    std::string alvo = atributo(r, "Target");
    if (alvo.empty() || alvo.find("..") != std::string::npos) break;
    return alvo[0] == '/' ? alvo.substr(1) : "xl/" + alvo;
  }
  throw OfficeError(kNaoPlanilha);
}

// Column letters and row digits of an address ("AB12") as row and column from 0.
bool endereco(std::string_view a, int& linha, int& coluna) {
  std::size_t i = 0;
  long c = 0;
  while (i < a.size() && ((a[i] >= 'A' && a[i] <= 'Z') || (a[i] >= 'a' && a[i] <= 'z'))) {
    c = c * 26 + ((a[i] | 0x20) - 'a' + 1);
    if (c > 16384) return false;
    ++i;
  }
  if (i == 0 || i == a.size()) return false;
  long r = 0;
  for (; i < a.size(); ++i) {
    if (a[i] < '0' || a[i] > '9') return false;
    r = r * 10 + (a[i] - '0');
    if (r > 1048576) return false;
  }
  if (r == 0) return false;
  linha = static_cast<int>(r - 1);
  coluna = static_cast<int>(c - 1);
  return true;
}

// A stored number in plain decimal notation ("1.5", "45000"), whatever
// notation the writer used ("1.5E+2").
std::string numero(const std::string& v) {
  double d = 0;
  const char* fim = v.data() + v.size();
  auto [p, ec] = std::from_chars(v.data(), fim, d);
  if (ec != std::errc() || p != fim) return v;
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  if (r.ec != std::errc()) return v;
  return std::string(buf, r.ptr);
}

// An ISO 8601 date cell ("2024-03-05", "2024-03-05T12:00:00") as its day number.
std::string serialIso(const std::string& v) {
  core::DateTime dt;
  std::string t = v;
  for (char& ch : t)
    if (ch == 'T') ch = ' ';
  if (!core::parseDateTimeText(t, dt)) {
    core::Date d;
    if (!core::parseDateText(t.substr(0, 10), d)) throw OfficeError(kNaoPlanilha);
    dt = d.dateTime();
  }
  return core::formatDouble(dt.toDays());
}

// A compound document (the container of the .xls workbooks) by its signature.
bool documentoComposto(const std::filesystem::path& file) {
  static const unsigned char assinatura[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::ifstream in(file, std::ios::binary);
  unsigned char b[8] = {};
  return in.read(reinterpret_cast<char*>(b), 8) && std::memcmp(b, assinatura, 8) == 0;
}

// A number of an .xls cell in the notation of the .xlsx ones.
std::string numeroXls(double d) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

struct Xls {
  const void* h = nullptr;
  ~Xls() {
    if (h) freexl_close(h);
  }
};


// The cells of the first worksheet of an .xls workbook in the stream lerXls
// reads; false when libfreexl refuses the file.
bool celulasXls(const char* arquivo, std::string& saida) {
  Xls x;
  unsigned int linhas = 0;
  unsigned short colunas = 0;
  if (freexl_open(arquivo, &x.h) != FREEXL_OK || freexl_select_active_worksheet(x.h, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(x.h, &linhas, &colunas) != FREEXL_OK || linhas > 65536 || colunas > 256)
    return false;
  auto u32 = [&](std::uint32_t v) { saida.append(reinterpret_cast<const char*>(&v), 4); };
  for (unsigned int l = 0; l < linhas; ++l)
    for (unsigned short c = 0; c < colunas; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(x.h, l, c, &v) != FREEXL_OK) return false;
      std::string valor;
      switch (v.type) {
        case FREEXL_CELL_INT:
          valor = std::to_string(v.value.int_value);
          break;
        case FREEXL_CELL_DOUBLE:
          if (!std::isfinite(v.value.double_value)) return false;
          valor = numeroXls(v.value.double_value);
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
          valor = v.value.text_value ? v.value.text_value : "";
          break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
          valor = serialIso(v.value.text_value ? v.value.text_value : "");
          break;
        case FREEXL_CELL_TIME:
          valor = v.value.text_value ? v.value.text_value : "";
          break;
        default:
          continue;
      }
      u32(l);
      u32(c);
      u32(static_cast<std::uint32_t>(valor.size()));
      saida += valor;
    }
  saida += 'K';
  return true;
}

bool escreverTudo(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// What the reading child may spend: processor time, and address space above
// what it inherited (a damaged count must not make it take the machine's
// memory). Under AddressSanitizer, whose shadow memory is reserved address
// space, only the time is limited.
void limitarFilho() {
  rlimit cpu{30, 30};
  setrlimit(RLIMIT_CPU, &cpu);
#if !defined(ORVANE_SOB_ASAN)
  long paginas = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &paginas) != 1) paginas = 0;
    std::fclose(f);
  }
  if (paginas > 0) {
    const rlim_t limite = static_cast<rlim_t>(paginas) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1ull << 30);
    rlimit as{limite, limite};
    setrlimit(RLIMIT_AS, &as);
  }
#endif
}

// The reading of `file` by celulasXls in a child process; false when the child
// refused the file, faulted, was stopped or sent nothing whole.
bool lerXlsIsolado(const std::filesystem::path& file, std::string& saida) {
  const std::string nome = file.string();
  int canal[2];
  if (::pipe2(canal, O_CLOEXEC) != 0) return false;
  const pid_t filho = ::fork();
  if (filho < 0) {
    ::close(canal[0]);
    ::close(canal[1]);
    return false;
  }
  if (filho == 0) {
    // The child: nothing of the parent's state runs here (no destructors, no
    // exit handlers), and whatever libfreexl prints goes nowhere.
    ::close(canal[0]);
    const int nulo = ::open("/dev/null", O_WRONLY);
    if (nulo >= 0) ::dup2(nulo, STDERR_FILENO);
    // A fault of the library ends the child at once: no handler of the parent's
    // (a crash report, a sanitizer's) runs for it.
    for (int sinal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sinal, SIG_DFL);
#if defined(ORVANE_SOB_ASAN)
    // Under the sanitizers (the fuzz targets) what they find in the library ends the
    // child as a refusal, without the fuzzer's report of the parent's input.
    __sanitizer_set_death_callback(nullptr);
#endif
    limitarFilho();
    int codigo = 1;
    try {
      std::string celulas;
      if (celulasXls(nome.c_str(), celulas) && escreverTudo(canal[1], celulas.data(), celulas.size())) codigo = 0;
    } catch (...) {
    }
    ::_exit(codigo);
  }
  ::close(canal[1]);
  // The child's stream, read until it closes; a child that sends nothing for a
  // long while is stuck (a lock held by another thread when it was made) and
  // is stopped.
  bool parado = false;
  char buf[65536];
  for (;;) {
    pollfd p{canal[0], POLLIN, 0};
    const int pr = ::poll(&p, 1, 120000);
    if (pr < 0 && errno == EINTR) continue;
    if (pr <= 0) {
      ::kill(filho, SIGKILL);
      parado = true;
      break;
    }
    const ssize_t r = ::read(canal[0], buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    saida.append(buf, static_cast<std::size_t>(r));
  }
  ::close(canal[0]);
  int estado = 0;
  while (::waitpid(filho, &estado, 0) < 0)
    if (errno != EINTR) return false;
  return !parado && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace

struct WorkbookReader::Impl {
  std::map<std::pair<int, int>, std::string> celulas;
};

WorkbookReader::WorkbookReader() : impl_(std::make_unique<Impl>()) {}

WorkbookReader::WorkbookReader(const std::filesystem::path& file) : WorkbookReader() {
  if (documentoComposto(file)) {
    lerXls(file);
    return;
  }
  int erro = 0;
  Zip zip;
  zip.z = zip_open(file.string().c_str(), ZIP_RDONLY, &erro);
  if (!zip.z) throw OfficeError(kNaoPlanilha);
  ler(zip.z);
}

WorkbookReader WorkbookReader::fromBytes(std::string_view bytes) {
  WorkbookReader r;
  zip_error_t erro;
  zip_error_init(&erro);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &erro);
  zip_error_fini(&erro);
  if (!src) throw OfficeError(kNaoPlanilha);
  zip_error_init(&erro);
  Zip zip;
  zip.z = zip_open_from_source(src, ZIP_RDONLY, &erro);
  zip_error_fini(&erro);
  if (!zip.z) {
    zip_source_free(src);
    throw OfficeError(kNaoPlanilha);
  }
  r.ler(zip.z);
  return r;
}

void WorkbookReader::ler(void* arquivo) {
  zip_t* z = static_cast<zip_t*>(arquivo);
  const std::string planilha = primeiraPlanilha(z);

  std::vector<std::string> compartilhadas;
  std::string xml;
  if (lerParte(z, "xl/sharedStrings.xml", xml)) {
    Doc sst(xml);
    for (xmlNodePtr si = sst.raiz() ? sst.raiz()->children : nullptr; si; si = si->next)
      if (eh(si, "si")) compartilhadas.push_back(textoItem(si));
  }
  if (!lerParte(z, planilha, xml)) throw OfficeError(kNaoPlanilha);
  Doc ws(xml);
  for (xmlNodePtr dados = ws.raiz() ? ws.raiz()->children : nullptr; dados; dados = dados->next) {
    if (!eh(dados, "sheetData")) continue;
    int linha = -1;
    for (xmlNodePtr row = dados->children; row; row = row->next) {
      if (!eh(row, "row")) continue;
      const std::string r = atributo(row, "r");
      if (r.empty()) {
        ++linha;
      } else {
        int l = 0, k = 0;
        if (!endereco("A" + r, l, k)) throw OfficeError(kNaoPlanilha);
        linha = l;
      }
      int coluna = -1;
      for (xmlNodePtr c = row->children; c; c = c->next) {
        if (!eh(c, "c")) continue;
        int l = linha, k = coluna + 1;
        const std::string ref = atributo(c, "r");
        if (!ref.empty() && !endereco(ref, l, k)) throw OfficeError(kNaoPlanilha);
        coluna = k;
        const std::string tipo = atributo(c, "t");
        std::string valor;
        bool tem = false;
        for (xmlNodePtr v = c->children; v; v = v->next) {
          if (tipo == "inlineStr" && eh(v, "is")) {
            valor = textoItem(v);
            tem = true;
          } else if (eh(v, "v")) {
            valor = conteudo(v);
            tem = true;
          }
        }
        if (!tem) continue;
        if (tipo == "s") {
          char* fim = nullptr;
          const long i = std::strtol(valor.c_str(), &fim, 10);
          if (fim == valor.c_str() || i < 0 || static_cast<std::size_t>(i) >= compartilhadas.size())
            throw OfficeError(kNaoPlanilha);
          valor = compartilhadas[static_cast<std::size_t>(i)];
        } else if (tipo == "b") {
          valor = core::trimBlanks(valor) == "1" || core::trimBlanks(valor) == "true" ? "1" : "0";
        } else if (tipo == "d") {
          valor = serialIso(core::trimBlanks(valor));
        } else if (tipo.empty() || tipo == "n") {
          valor = numero(valor);
        }
        if (l >= 0 && k >= 0) impl_->celulas[{l, k}] = std::move(valor);
      }
    }
  }
}

// The first worksheet of an .xls workbook (BIFF8) through libfreexl: numbers
// as plain decimals, texts as UTF-8, dates and times as day numbers.
//
// libfreexl trusts the lengths and counts written in the file, and a damaged
// workbook can make it read past its buffers or fault. It therefore runs in a
// child process of its own: the child reads the cells and sends them through a
// pipe, and a child that faults, is stopped by its limits or sends a broken
// stream is a refused file, never a fault of the program.
void WorkbookReader::lerXls(const std::filesystem::path& file) {
  std::string bytes;
  if (!lerXlsIsolado(file, bytes)) throw OfficeError(kNaoPlanilhaXls);
  // The stream: for each cell its row, its column and its text's length as
  // four bytes each, then the text; the letter 'K' closes a whole reading.
  std::size_t i = 0;
  auto u32 = [&](std::uint32_t& v) {
    if (bytes.size() - i < 4) return false;
    std::memcpy(&v, bytes.data() + i, 4);
    i += 4;
    return true;
  };
  while (i < bytes.size()) {
    if (bytes.size() - i == 1 && bytes[i] == 'K') return;
    std::uint32_t l = 0, c = 0, n = 0;
    if (!u32(l) || !u32(c) || !u32(n) || l > 65535 || c > 255 || bytes.size() - i < n) break;
    impl_->celulas[{static_cast<int>(l), static_cast<int>(c)}] = bytes.substr(i, n);
    i += n;
  }
  impl_->celulas.clear();
  throw OfficeError(kNaoPlanilhaXls);
}

WorkbookReader::~WorkbookReader() = default;
WorkbookReader::WorkbookReader(WorkbookReader&&) noexcept = default;
WorkbookReader& WorkbookReader::operator=(WorkbookReader&&) noexcept = default;

std::string WorkbookReader::cell(std::string_view address) const {
  int l = 0, c = 0;
  if (!endereco(address, l, c)) throw OfficeError("Endereço de célula inválido: " + std::string(address));
  return cell(l, c);
}

std::string WorkbookReader::cell(int row, int column) const {
  auto it = impl_->celulas.find({row, column});
  return it == impl_->celulas.end() ? std::string() : it->second;
}

double WorkbookReader::number(std::string_view address) const {
  const std::string v = core::trimBlanks(cell(address));
  if (v.empty()) return 0;
  try {
    return core::parseDouble(v);
  } catch (const std::exception&) {
    throw OfficeError("Célula " + std::string(address) + " não contém um número: " + v);
  }
}

std::optional<core::Date> WorkbookReader::date(std::string_view address) const {
  const std::string v = core::trimBlanks(cell(address));
  if (v.empty()) return std::nullopt;
  core::Date d;
  if (core::parseDateText(v, d)) return d;
  double serial = 0;
  try {
    serial = core::parseDouble(v);
  } catch (const std::exception&) {
    serial = 0;
  }
  if (auto s = dateFromSerial(serial)) return s;
  throw OfficeError("Célula " + std::string(address) + " não contém uma data: " + v);
}

std::optional<core::Date> WorkbookReader::dateFromSerial(double serial) {
  // Beyond 31/12/9999 is no date either.
  if (!(serial >= 1) || serial >= 2958466 || (serial >= 60 && serial < 61)) return std::nullopt;
  // The system counts a 29/02/1900 that never was: before it, its numbers are
  // one day behind the days counted from 30/12/1899.
  const double dias = serial < 60 ? serial + 1 : serial;
  return core::Date(core::DateTime::fromMs(static_cast<std::int64_t>(dias) * core::DateTime::kMsPerDay));
}

}  // namespace orvane::platform::office
