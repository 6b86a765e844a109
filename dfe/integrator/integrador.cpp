/*
 * Exchanges XML files with the integrator and finds an answer by the session number inside it, not
 * by its file name. Enviar builds its frame with MontarRequisicao from the component, method and
 * parameters set before the call; the payment calls take theirs from the message object. Both go
 * through EnviaComando, which writes the request, polls the output folder and keeps the whole
 * answer. Enviar then works on the extracted result, while the payment calls give the whole answer
 * to SetXML of the reply. The client owns the command object, which reaches back through owner_
 * for the clock and the log.
 */
#include "dfe/integrator/integrador.h"

#include <sys/random.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/arquivo.h"
#include "core/text.h"
#include "dfe/integrator/vfpe.h"

namespace orvane::dfe::integrator {

namespace fs = std::filesystem;

namespace {

// Indexed by a Windows-1252 byte minus 0xC0, so it needs exactly 64 entries, one for each byte
// from 0xC0 to 0xFF. For example "É" is 0xC9, index 9, which gives "E".
constexpr char kBaseLetters[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiidnooooo/0uuuuyby";

// A text field of the frame: trimmed; with `analisar` its accents removed, runs of
// blanks made one, line breaks removed and the special characters escaped.
std::string campo(const std::string& tag, const std::string& valor, bool analisar) {
  // With `analisar` false the trimmed value goes out as it stands, so markup such as a CDATA
  // section survives; the caller then answers for its being well formed.
  std::string v = core::trimControl(valor);
  if (analisar) {
    // The conversion to one byte per character comes first, because the loop below looks at single
    // bytes; in UTF-8 an accented letter would be seen as two.
    std::string cp = core::utf8ToCp1252(core::decodeLegacyText(v));
    std::string s;
    for (unsigned char b : cp) {
      // Line breaks become '\0', which is dropped without leaving a blank ("a\nb" gives "ab"),
      // while other control bytes and those from 127 to 0xBF become a blank. The result is
      // printable ASCII only.
      char c = b >= 0xC0 ? kBaseLetters[b - 0xC0] : (b == '\r' || b == '\n') ? '\0' : (b < 32 || b > 126) ? ' '
                                                                                                           : char(b);
      if (c == '\0') continue;
      if (c == ' ' && !s.empty() && s.back() == ' ') continue;
      s += c;
    }
    // Escaping runs after the cleaning, on text that is already final, so the entities it adds are
    // not touched again: "A  &  B" first becomes "A & B", then "A &amp; B".
    std::string e;
    for (char c : s) {
      switch (c) {
        case '&': e += "&amp;"; break;
        case '<': e += "&lt;"; break;
        case '>': e += "&gt;"; break;
        case '"': e += "&quot;"; break;
        case '\'': e += "&#39;"; break;
        default: e += c;
      }
    }
    v = e;
  }
  if (v.empty()) return "<" + tag + "/>";
  return "<" + tag + ">" + v + "</" + tag + ">";
}

// An answer of the integrator is a few kilobytes; a file past this size in the output
// folder is none of ours and is left there unread (read whole on every poll it would
// fill the memory).
constexpr std::uintmax_t kMaxRespostaBytes = 16u << 20;

// `ok` false means "try again": the file could not be opened or a read failed. A file over the
// limit returns empty with `ok` true, so the caller passes over it at once instead of spending its
// retries.
std::string lerArquivo(const fs::path& p, bool& ok) {
  std::error_code ec;
  if (const std::uintmax_t tamanho = fs::file_size(p, ec); !ec && tamanho > kMaxRespostaBytes) {
    ok = true;
    return {};
  }
  std::ifstream in(p, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  // Read in pieces: the size on disk says nothing of a device or of a file still being
  // written, which is left unread as a large one is.
  std::string s;
  // `ok` is still true from the open here, so a stream that lerFluxoAte turns down is also passed
  // over without retries.
  if (!core::lerFluxoAte(in, kMaxRespostaBytes, s)) return {};
  ok = !in.bad();
  return s;
}

// The answers are searched by plain scans, never by a regular expression: the library's
// matcher recurses once per character and a long answer would exhaust the stack.

bool branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Where the start tag "<tag" (followed by '>' or a blank) at or after `de` ends, just
// past its '>'; npos when there is none. `texto` and `abre` ("<tag") in the same case.
std::size_t inicioDoConteudo(const std::string& texto, const std::string& abre, std::size_t de, std::size_t& tag) {
  // The character after the name decides the match: a search for "<valor" also hits
  // "<valorpagamento>", but 'p' is neither '>' nor a blank, so the scan goes on. "<valor/>" is
  // passed over in the same way.
  for (std::size_t p = texto.find(abre, de); p != std::string::npos; p = texto.find(abre, p + 1)) {
    const std::size_t q = p + abre.size();
    if (q < texto.size() && (texto[q] == '>' || branco(texto[q]))) {
      const std::size_t gt = texto.find('>', q);
      // With no '>' after this point a later start tag could not be closed either, so the search
      // ends here.
      if (gt == std::string::npos) return std::string::npos;
      tag = p;
      return gt + 1;
    }
  }
  return std::string::npos;
}

// The content of the first element named `tag` (exact name) in the text; empty when
// there is none. `achou` tells whether it is there.
std::string grupo(const std::string& xml, const std::string& tag, bool* achou = nullptr) {
  // The content runs up to the first closing tag of that name and keeps its inner markup,
  // untrimmed. `achou` is needed because an empty group and a missing one both return an empty
  // string.
  std::size_t p = 0;
  const std::size_t c = inicioDoConteudo(xml, "<" + tag, 0, p);
  const std::size_t f = c == std::string::npos ? c : xml.find("</" + tag + ">", c);
  if (achou) *achou = f != std::string::npos;
  return f == std::string::npos ? std::string() : xml.substr(c, f - c);
}

// The text of the first element named `tag` ignoring letter case.
std::string campoTexto(const std::string& xml, const std::string& tag) { return TextoDoElemento(xml, tag); }

std::string doisDigitos(int v) {
  char b[4];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

}  // namespace

std::string TextoDoElemento(const std::string& xml, const std::string& tag) {
  // Positions are found in the lower-case copy and used to cut the original, which relies on
  // lowerAscii keeping every character at its offset.
  const std::string baixo = core::lowerAscii(xml), t = core::lowerAscii(tag), fecha = "</" + t + ">";
  std::size_t p = 0;
  // The search resumes just after the start tag that failed, not after its element, so a nested
  // element of the same name is still reached: "<valor><valor>5</valor></valor>" gives "5".
  for (std::size_t c = inicioDoConteudo(baixo, "<" + t, 0, p); c != std::string::npos;
       c = inicioDoConteudo(baixo, "<" + t, p + 1, p)) {
    const std::size_t lt = baixo.find('<', c);
    if (lt == std::string::npos) return {};
    // The next '<' must open the element's own closing tag; otherwise it holds a child and is not
    // a text element. "<retorno><a>1</a></retorno><retorno>ok</retorno>" therefore gives "ok".
    if (baixo.compare(lt, fecha.size(), fecha) == 0) return core::trimControl(xml.substr(c, lt - c));
  }
  return {};
}

core::DateTime TRelogioIntegrador::agora() const {
  // A function set in Agora replaces the system clock for deadlines, backup folders, file names
  // and log stamps alike.
  if (Agora) return Agora();
  using namespace std::chrono;
  auto t = system_clock::to_time_t(system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000;
  // std::tm counts years from 1900 and months from 0, hence the two corrections.
  return core::DateTime::fromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec)
      .addMs(ms);
}

void TRelogioIntegrador::aguardar(int ms) const {
  if (Aguardar) Aguardar(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void TIntegradorResposta::LerResposta(const std::string& xml) {
  // The fields are reset before anything is read, so a text without an Integrador group leaves the
  // defaults and nothing of the previous answer.
  Clear();
  bool ok = false;
  std::string integrador = grupo(xml, "Integrador", &ok);
  if (!ok) return;
  std::string id = grupo(integrador, "Identificador", &ok);
  if (ok) {
    // A value that is no number of the int range reads 0, as a missing one.
    const std::string v = campoTexto(id, "valor");
    int n = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    // The end pointer must reach the end of the text: "12a" parses as 12 but stops at the "a", so
    // it gives 0, as an empty text or a number too large for int does.
    Identificador = (r.ec == std::errc() && r.ptr == v.data() + v.size()) ? n : 0;
  }
  // Codigo and Valor are looked up inside this group only, because Identificador holds a Valor of
  // its own, the session number, which comes first in a frame shaped like the request.
  std::string r = grupo(integrador, "IntegradorResposta", &ok);
  if (ok) {
    Codigo = campoTexto(r, "Codigo");
    Valor = campoTexto(r, "Valor");
  }
}

// ---------------- the frame ----------------

std::string MontarRequisicao(int sessao, const std::string& componente, const std::string& metodo,
                             const std::vector<ParametroIntegrador>& parametros, const std::string* chaveValidador) {
  // The session number travels in Identificador/Valor, the same place where aguardaArqResposta
  // looks for it in an answer. The component and method names are only trimmed before they enter
  // the attributes, so they must be plain names without quotes or markup.
  std::string x = "<Integrador><Identificador>" + campo("Valor", std::to_string(sessao), true) +
                  "</Identificador><Componente Nome=\"" + core::trimControl(componente) + "\"><Metodo Nome=\"" +
                  core::trimControl(metodo) + "\">";
  // A null pointer leaves the Construtor group out; a pointer to an empty key still writes it,
  // with an empty Valor.
  if (chaveValidador)
    x += "<Construtor><Parametros><Parametro>" + campo("Nome", "chaveAcessoValidador", true) +
         campo("Valor", *chaveValidador, true) + "</Parametro></Parametros></Construtor>";
  x += "<Parametros>";
  // The order of the vector is the order in the XML. Names are cleaned in every case, values only
  // where the parameter asks for it.
  for (const auto& p : parametros)
    x += "<Parametro>" + campo("Nome", p.nome, true) + campo("Valor", p.valor, p.analisar) + "</Parametro>";
  x += "</Parametros></Metodo></Componente></Integrador>";
  return x;
}

// ---------------- TComandoIntegrador ----------------

void TComandoIntegrador::Clear() {
  // Only the results of the last command are dropped; the folders and Timeout are settings and
  // stay.
  erro_.clear();
  resposta_.clear();
  erroTimeout_ = false;
  integradorResposta_.Clear();
}

void TComandoIntegrador::copiaBackup(const std::string& nome, const std::string& texto) {
  // The copy is optional and never stops an exchange: without a folder nothing is done, and a
  // folder or file that cannot be created raises no error.
  if (PastaBackup.empty()) return;
  core::CivilDateTime c = owner_.Relogio.agora().civil();
  char dia[16];
  std::snprintf(dia, sizeof dia, "%04d%02d%02d", c.year, c.month, c.day);
  fs::path pasta = PastaBackup / dia;
  std::error_code ec;
  fs::create_directories(pasta, ec);
  // filename() drops any directory part, so the copy lands in the folder of the day, for example
  // "20240307". A copy of the same name made on the same day is overwritten.
  fs::path arquivo = pasta / fs::path(nome).filename();
  arquivo.replace_extension(".xml");
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  std::string mascarado = TZAZiIntegrador::Mascarar(texto);
  out.write(mascarado.data(), static_cast<std::streamsize>(mascarado.size()));
}

fs::path TComandoIntegrador::criarArquivo(const fs::path& base, const std::string& comando) {
  // The suffix is appended, not substituted, and later only ".tmp" is replaced:
  // "enviarpagamento-123" becomes "enviarpagamento-123.tmp", then "enviarpagamento-123.xml".
  fs::path tmp = base;
  tmp += ".tmp";
  owner_.DoLog("Criando arquivo: " + tmp.string());
  {
    // The inner block closes the stream, and so flushes it, before the rename; the ".xml" name
    // must not appear while bytes are still in the buffer.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(comando.data(), static_cast<std::streamsize>(comando.size()));
  }
  std::error_code ec;
  if (!fs::exists(tmp, ec)) {
    std::string m = "Erro ao criar o arquivo: " + tmp.string();
    owner_.DoLog("EComandoIntegradorException: " + m);
    throw EComandoIntegradorException(m);
  }
  fs::path final = tmp;
  final.replace_extension(".xml");
  copiaBackup(final.filename().string(), comando);
  owner_.DoLog("Renomeando arquivo: " + tmp.string() + " para: " + final.string());
  // Both names are in the same folder, so the rename moves no data and the request shows up under
  // its final name in one step.
  fs::rename(tmp, final, ec);
  if (ec) {
    std::string m = "Erro ao renomear o arquivo: " + tmp.string() + " para: " + final.string();
    owner_.DoLog("EComandoIntegradorException: " + m);
    throw EComandoIntegradorException(m);
  }
  return final;
}

// One poll, not the whole wait: it lists the folder, looks for the answer of this session and
// returns false when it is not there yet. EnviaComando repeats it until the deadline.
bool TComandoIntegrador::aguardaArqResposta(int numeroSessao, std::string& resposta) {
  core::CivilDateTime c = owner_.Relogio.agora().civil();
  char quando[32];
  std::snprintf(quando, sizeof quando, "%02d/%02d/%04d %02d:%02d:%02d", c.day, c.month, c.year, c.hour, c.minute,
                c.second);
  owner_.DoLog(std::string(quando) + " - AguardaArqResposta, sessao: " + std::to_string(numeroSessao));
  std::vector<fs::path> arquivos;
  std::error_code ec;
  // With the error code a folder that is missing or cannot be read gives an empty list, which
  // counts as "no answer yet" and does not throw.
  for (const auto& e : fs::directory_iterator(PastaOutput, ec))
    if (e.is_regular_file(ec) && core::lowerAscii(e.path().extension().string()) == ".xml")
      arquivos.push_back(e.path());
  // The pause stands between listing and reading, so a file that has just appeared gets 50 ms more
  // to be finished.
  owner_.Relogio.aguardar(50);
  for (const fs::path& arquivo : arquivos) {
    bool ok = false;
    std::string texto = lerArquivo(arquivo, ok);
    // Up to five more attempts, 500 ms apart, so one unreadable file can hold a poll for 2.5
    // seconds. After that its text is emptied, no Identificador is found and the next file is
    // tried.
    for (int i = 0; !ok && i < 5; ++i) {
      owner_.Relogio.aguardar(500);
      texto = lerArquivo(arquivo, ok);
    }
    if (!ok) texto.clear();
    bool achou = false;
    std::string id = grupo(texto, "Identificador", &achou);
    // The numbers are compared as text, so "0123" does not match session 123. Files of other
    // sessions stay in the folder, where their own caller can still find them.
    if (achou && campoTexto(id, "Valor") == std::to_string(numeroSessao)) {
      resposta = core::trimControl(texto);
      // The text is already in memory when the file is removed. A removal that fails is ignored,
      // as the answer is complete without it.
      fs::remove(arquivo, ec);
      return true;
    }
  }
  return false;
}

std::string TComandoIntegrador::EnviaComando(int numeroSessao, const std::string& nomeComando, int timeoutComando,
                                             const std::string& comando) {
  Clear();
  // The name is reduced to letters, digits, "_" and "-" before it joins the folder path, so it can
  // add neither a separator nor an extension.
  std::string nome = core::lowerAscii(TZAZiIntegrador::NomeSeguro(nomeComando));
  fs::path base = PastaInput / (nome + "-" + std::to_string(numeroSessao));
  fs::path arquivo = criarArquivo(base, comando);

  const TRelogioIntegrador& relogio = owner_.Relogio;
  core::DateTime inicio = relogio.agora();
  core::DateTime reenvio = inicio.addMs(5000);
  // A timeout below 1 means the Timeout setting, then 25 seconds is the floor: 0 gives 30 with the
  // default setting, 10 gives 25 and 60 stays 60.
  int timeout = timeoutComando < 1 ? Timeout : timeoutComando;
  if (timeout <= 25) timeout = 25;
  // The product is computed in 64 bits, since in int it would overflow from 2147484 seconds on.
  core::DateTime limite = inicio.addMs(static_cast<std::int64_t>(timeout) * 1000);

  std::string resposta;
  // The first poll comes before the loop, so an answer already in the folder is taken without the
  // 100 ms pause.
  bool achou = aguardaArqResposta(numeroSessao, resposta);
  core::DateTime agora = relogio.agora();
  std::error_code ec;
  // The deadline is tested between polls only. A poll under way is finished, so the wait can run
  // somewhat past the limit and an answer found by that last poll still counts.
  while (!achou && agora.ms() < limite.ms()) {
    relogio.aguardar(100);
    achou = aguardaArqResposta(numeroSessao, resposta);
    agora = relogio.agora();
    if (!achou && agora.ms() > reenvio.ms()) {
      // Counted from now and moved even when nothing is rewritten, so after a slow poll the next
      // check is again five seconds away.
      reenvio = agora.addMs(5000);
      // A request file that is gone has been taken, and then only the wait goes on. One still
      // there is removed before its replacement is written, so the two do not lie side by side.
      if (fs::exists(arquivo, ec)) {
        owner_.DoLog("Apagando arquivo não processado: " + arquivo.string());
        fs::remove(arquivo, ec);
        core::CivilDateTime c = agora.civil();
        // Built from `base`, not from the last name, so the time suffixes do not pile up. The
        // content, and with it the session number, is unchanged, so an answer to either copy
        // matches.
        fs::path novo = base;
        novo += "-" + doisDigitos(c.hour) + doisDigitos(c.minute) + doisDigitos(c.second);
        arquivo = criarArquivo(novo, comando);
      }
    }
  }
  // A request still lying there is withdrawn after an answer and after a timeout alike, so it is
  // not picked up once nobody waits for it.
  if (fs::exists(arquivo, ec)) {
    owner_.DoLog("Apagando arquivo: " + arquivo.string());
    fs::remove(arquivo, ec);
  }
  if (!achou) {
    // Set before the throw, so that a caller who catches the exception can tell a timeout from the
    // other failures through ErroTimeout().
    erroTimeout_ = true;
    owner_.DoLog("EComandoIntegradorException: Sem Resposta do Integrador");
    throw EComandoIntegradorException("Sem Resposta do Integrador");
  }
  copiaBackup(TZAZiIntegrador::NomeSeguro(nomeComando) + "-resposta-" + std::to_string(numeroSessao) + ".xml",
              resposta);
  owner_.DoLog("RespostaIntegrador: " + resposta);
  // The whole answer is kept before the result is picked out, because enviarMensagem reads it from
  // here and ignores the return value.
  resposta_ = resposta;
  integradorResposta_.LerResposta(resposta);
  if (integradorResposta_.Codigo == "EE") return resposta;
  bool temRetorno = false, temResposta = false, temErro = false;
  std::string resultado;
  // A "retorno" group takes precedence and "Resposta" is tried only without one. The presence test
  // is case-sensitive, the reading of the text is not; a group that holds child elements counts as
  // present but may give an empty result.
  grupo(resposta, "retorno", &temRetorno);
  if (temRetorno) {
    resultado = campoTexto(resposta, "retorno");
  } else {
    grupo(resposta, "Resposta", &temResposta);
    if (temResposta) resultado = campoTexto(resposta, "Resposta");
  }
  std::string erro = grupo(resposta, "Erro", &temErro);
  if (temErro) erro_ = erro;
  // With neither result nor error the whole answer is returned. An empty return therefore means
  // that the answer carried an Erro, which Enviar turns into an exception.
  if (resultado.empty() && erro_.empty()) resultado = resposta;
  return resultado;
}

// ---------------- TZAZiIntegrador ----------------

TZAZiIntegrador::TZAZiIntegrador() : comando_(*this) { Clear(); }
TZAZiIntegrador::~TZAZiIntegrador() = default;

// The sending methods do not test this themselves, so it has to be asked before a call.
bool TZAZiIntegrador::Configurado() const { return !comando_.PastaInput.empty() && !comando_.PastaOutput.empty(); }

void TZAZiIntegrador::Clear() {
  // Resets what describes the next call. The split answers and the command's results stay readable
  // until the next Enviar drops them.
  numeroSessao_ = 0;
  NomeMetodo.clear();
  NomeComponente.clear();
  Parametros.clear();
}

void TZAZiIntegrador::SetNomeMetodo(const std::string& nome, bool homologacao) {
  NomeMetodo = homologacao ? "H" + nome : nome;
}

int TZAZiIntegrador::GerarNumeroSessao() {
  std::uint32_t r = 0;
  // getrandom can be interrupted or return fewer bytes, so it is repeated until all four have
  // arrived.
  while (getrandom(&r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) {
  }
  // Uniform over 0..999998: drop the top of the range that does not divide evenly.
  const std::uint32_t limite = 0xFFFFFFFFu - (0xFFFFFFFFu % 999999u);
  // Here the limit is 4293995706, that is 4294 full rounds of 999999. Keeping the values above it
  // would make the low remainders slightly more frequent; about one draw in 4400 is repeated.
  while (r >= limite) {
    while (getrandom(&r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) {
    }
  }
  int sorteado = static_cast<int>(r % 999999u);
  numeroSessao_ = sorteado;
  // The hook gets the drawn number by reference and may put its own in its place; if it leaves
  // less than 1, the drawn one is restored.
  if (OnGetNumeroSessao) OnGetNumeroSessao(numeroSessao_);
  if (numeroSessao_ < 1) numeroSessao_ = sorteado;
  return numeroSessao_;
}

std::string TZAZiIntegrador::NomeSeguro(const std::string& nome) {
  std::string s;
  // Other characters are dropped, not replaced: "../a.b" becomes "ab". The cast matters because
  // std::isalnum is undefined for a negative char.
  for (char c : nome)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') s += c;
  return s;
}

std::string TZAZiIntegrador::Mascarar(const std::string& texto) {
  static const char* const kNomes[] = {"Bin", "DonoCartao", "DataExpiracao", "UltimosQuatroDigitos",
                                       "CodigoAutorizacao", "chaveAcessoValidador"};
  std::string s = texto;
  auto brancos = [](const std::string& t, std::size_t i) {
    while (i < t.size() && branco(t[i])) ++i;
    return i;
  };
  // compare throws when `i` lies past the end of the text. The callers keep to that bound: they
  // advance `i` only over text already matched or over blanks.
  auto em = [](const std::string& t, std::size_t i, const std::string& w) { return t.compare(i, w.size(), w) == 0; };
  // Each name takes two passes, one for the Nome/Valor pairs of a request and one for the plain
  // elements of an answer. The lower-case copy is made anew before each, since the masking shifts
  // the offsets.
  for (const char* nome : kNomes) {
    const std::string n = core::lowerAscii(nome);
    // A parameter of that name: its Valor.
    {
      const std::string baixo = core::lowerAscii(s);
      std::string out;
      std::size_t feito = 0;
      for (std::size_t p = baixo.find("<nome>"); p != std::string::npos; p = baixo.find("<nome>", p + 1)) {
        std::size_t i = brancos(baixo, p + 6);
        if (!em(baixo, i, n)) continue;
        i = brancos(baixo, i + n.size());
        // The closing tag must follow the name directly, so a parameter whose name merely begins
        // with "Bin" is not taken for Bin.
        if (!em(baixo, i, "</nome>")) continue;
        i = brancos(baixo, i + 7);
        if (!em(baixo, i, "<valor>")) continue;
        const std::size_t c = i + 7, lt = baixo.find('<', c);
        if (lt == std::string::npos || !em(baixo, lt, "</valor>")) continue;
        // `feito` marks how far the text has been copied. For
        // "<Nome>Bin</Nome><Valor>123456</Valor>" the copy runs up to the end of "<Valor>", "***"
        // replaces the digits, and copying resumes at "</Valor>".
        out += s.substr(feito, c - feito) + "***";
        feito = lt;
        p = lt;
      }
      s = out + s.substr(feito);
    }
    // An element of that name.
    {
      const std::string baixo = core::lowerAscii(s), fecha = "</" + n + ">";
      std::string out;
      std::size_t feito = 0, p = 0;
      // Works like the search in TextoDoElemento, but goes on after a match so that every text
      // element of that name is masked: "<Bin>123456</Bin>" becomes "<Bin>***</Bin>".
      for (std::size_t c = inicioDoConteudo(baixo, "<" + n, 0, p); c != std::string::npos;
           c = inicioDoConteudo(baixo, "<" + n, p + 1, p)) {
        const std::size_t lt = baixo.find('<', c);
        if (lt == std::string::npos) break;
        if (!em(baixo, lt, fecha)) continue;
        out += s.substr(feito, c - feito) + "***";
        feito = lt;
      }
      s = out + s.substr(feito);
    }
  }
  return s;
}

void TZAZiIntegrador::DoLog(const std::string& texto) {
  // Masked before the hook sees it, so callers may pass whole requests and answers. A hook that
  // sets `tratado` keeps the line out of the file.
  std::string linha = Mascarar(texto);
  bool tratado = false;
  if (OnGravarLog) OnGravarLog(linha, tratado);
  if (tratado || ArqLOG.empty()) return;
  core::CivilDateTime c = Relogio.agora().civil();
  char carimbo[40];
  std::snprintf(carimbo, sizeof carimbo, "%02d/%02d/%02d %02d:%02d:%02d:%03d", c.day, c.month, c.year % 100, c.hour,
                c.minute, c.second, c.millisecond);
  // Opened in append mode and closed again for each line, so the line has been handed to the
  // system when the method returns. A file that cannot be opened loses the line without an error.
  std::ofstream out(ArqLOG, std::ios::binary | std::ios::app);
  out << carimbo << " - " << linha << "\n";
}

std::string TZAZiIntegrador::Enviar(bool adicionarNumeroSessao) {
  respostas_.clear();
  comando_.Clear();
  int sessao = GerarNumeroSessao();
  // Goes in front of the parameters already added, and remains in Parametros after the call until
  // Clear.
  if (adicionarNumeroSessao) Parametros.insert(Parametros.begin(), "numeroSessao=" + std::to_string(sessao));
  std::vector<ParametroIntegrador> ps;
  for (const std::string& p : Parametros) {
    // Only the first '=' separates, so "a=b=c" is the name "a" with the value "b=c"; an entry
    // without '=' is a name with an empty value.
    std::size_t eq = p.find('=');
    std::string nome = eq == std::string::npos ? p : p.substr(0, eq);
    std::string valor = eq == std::string::npos ? std::string() : p.substr(eq + 1);
    // A value that carries a CDATA section is sent untouched, because escaping would turn its
    // markup into plain text.
    ps.push_back({nome, valor, valor.find("<![CDATA[") == std::string::npos});
  }
  std::string requisicao = MontarRequisicao(sessao, NomeComponente, NomeMetodo, ps);
  if (NomeMetodo.empty()) {
    DoLog("EIntegradorException: NomeMetodo não definido");
    throw EIntegradorException("NomeMetodo não definido");
  }
  core::CivilDateTime c = Relogio.agora().civil();
  char carimbo[32];
  std::snprintf(carimbo, sizeof carimbo, "%04d%02d%02d%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  // The time in the name keeps the calls of one method apart; EnviaComando adds the session, for
  // example "consultar-20240307140509-123.xml" for a method "Consultar".
  std::string nomeComando = NomeSeguro(NomeMetodo) + "-" + carimbo;
  DoLog("Sessão: " + std::to_string(sessao) + ", Dados: " + requisicao);
  std::string resultado = comando_.EnviaComando(sessao, nomeComando, 0, requisicao);
  DoLog("Sessão: " + std::to_string(sessao) + ", Resposta: " + resultado);
  if (resultado.empty()) {
    std::string m = comando_.Erro().empty() ? std::string("Sem resposta do Integrador") : comando_.Erro();
    DoLog("EIntegradorException: " + m);
    throw EIntegradorException(m);
  }
  // A leading backslash and quote are two characters of the answer itself and are removed before
  // the split, so that the first field starts with its own text.
  if (resultado.rfind("\\\"", 0) == 0) resultado.erase(0, 2);
  std::size_t inicio = 0;
  for (;;) {
    // Empty fields are kept, so positions stay fixed: "a||b" gives "a", "" and "b", and a text
    // without "|" gives one field. The returned text is not split.
    std::size_t p = resultado.find('|', inicio);
    respostas_.push_back(resultado.substr(inicio, p == std::string::npos ? std::string::npos : p - inicio));
    if (p == std::string::npos) break;
    inicio = p + 1;
  }
  return resultado;
}

std::string TZAZiIntegrador::ConsultarNumeroSessaoIntegrador(int numero) {
  DoLog("ConsultarNumeroSessaoIntegrador( " + std::to_string(numero) + " )");
  // Clear drops the method and parameters of any call being prepared. The number asked about goes
  // as a parameter while the frame gets a new session, hence Enviar(false), which adds no second
  // numeroSessao.
  Clear();
  NomeComponente = "ConsultaNumeroSessao";
  NomeMetodo = "numeroSessao";
  AdicionarParametro("numeroSessao", std::to_string(numero));
  return Enviar(false);
}

std::string TZAZiIntegrador::enviarMensagem(const std::string& nomeComando, const std::string& requisicao,
                                            int sessao) {
  DoLog(nomeComando + "( " + requisicao + " )");
  // The extracted result is ignored: the reply classes look up their fields by name and need the
  // whole answer. A timeout leaves this method as the exception of EnviaComando.
  comando_.EnviaComando(sessao, nomeComando, 0, requisicao);
  return comando_.Resposta();
}

std::unique_ptr<TRespostaPagamento> TZAZiIntegrador::EnviarPagamento(TEnviarPagamento& p) {
  auto r = std::make_unique<TRespostaPagamento>();
  // The number must be set before AsXMLString writes it into the frame, because the wait looks for
  // the same one. It replaces any Identificador the caller had put in `p`.
  p.Identificador = GerarNumeroSessao();
  r->SetXML(enviarMensagem("EnviarPagamento", p.AsXMLString(ChaveValidadorTeste), p.Identificador));
  return r;
}

std::unique_ptr<TRespostaStatusPagamento> TZAZiIntegrador::EnviarStatusPagamento(TStatusPagamento& s) {
  auto r = std::make_unique<TRespostaStatusPagamento>();
  // The new number stays in the caller's object, so the session used can be read there after the
  // call.
  s.Identificador = GerarNumeroSessao();
  r->SetXML(enviarMensagem("EnviarStatusPagamento", s.AsXMLString(), s.Identificador));
  return r;
}

std::unique_ptr<TRespostaVerificarStatusValidador> TZAZiIntegrador::VerificarStatusValidador(
    TVerificarStatusValidador& v) {
  auto r = std::make_unique<TRespostaVerificarStatusValidador>();
  v.Identificador = GerarNumeroSessao();
  r->SetXML(enviarMensagem("VerificarStatusValidador", v.AsXMLString(), v.Identificador));
  return r;
}

std::unique_ptr<TRetornoRespostaFiscal> TZAZiIntegrador::RespostaFiscal(TRespostaFiscal& f) {
  auto r = std::make_unique<TRetornoRespostaFiscal>();
  // A request object can be sent again: this gives it a fresh session, so an answer left over from
  // the first sending does not match.
  f.Identificador = GerarNumeroSessao();
  r->SetXML(enviarMensagem("RespostaFiscal", f.AsXMLString(), f.Identificador));
  return r;
}

}  // namespace orvane::dfe::integrator
