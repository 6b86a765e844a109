#include "finance/bank/statements/financeiro/rk_ofx_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>

#include "core/errors.h"
#include "core/text.h"

namespace orvane::finance {

namespace {

// Far above a year of any account's statement; a larger file is refused unread.
constexpr std::streamoff kMaxArquivoOfx = 256ll * 1024 * 1024;
// A statement's aggregates nest some eight deep (OFX, message set, transaction
// response, statement, list, transaction, payee); a body nested far deeper is
// no statement.
constexpr std::size_t kProfundidadeOfx = 32;
// Names of empty leaves remembered for their optional end tags.
constexpr std::size_t kNomesVaziosOfx = 1024;

using core::ValidationError;

bool brancoOfx(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view apararOfx(std::string_view s) {
  while (!s.empty() && brancoOfx(s.front())) s.remove_prefix(1);
  while (!s.empty() && brancoOfx(s.back())) s.remove_suffix(1);
  return s;
}

std::string maiusculoOfx(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

bool soAsciiOfx(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

std::string latin1ParaUtf8Ofx(std::string_view s) {
  std::string r;
  r.reserve(s.size() + s.size() / 8);
  for (unsigned char c : s) core::appendUtf8(r, c);
  return r;
}

// The text of a body in UTF-8: as the header declares it, and for text that
// declares nothing valid UTF-8 first, Windows-1252 otherwise.
std::string paraUtf8Ofx(std::string_view corpo, const std::string& encoding, const std::string& charset) {
  if (soAsciiOfx(corpo)) return std::string(corpo);
  if (encoding == "UTF-8" || encoding == "UTF8") return core::isValidUtf8(corpo) ? std::string(corpo) : core::cp1252ToUtf8(corpo);
  if (charset == "1252" || charset == "WINDOWS-1252" || charset == "CP1252") return core::cp1252ToUtf8(corpo);
  if (charset == "ISO-8859-1" || charset == "8859-1" || charset == "LATIN1" || charset == "ISO8859-1")
    return latin1ParaUtf8Ofx(corpo);
  return core::decodeLegacyText(corpo);
}

// "&lt;" and its kin in an SGML value; an unknown reference stays as written.
std::string entidadesOfx(std::string_view v) {
  static constexpr std::pair<std::string_view, std::string_view> kEntidades[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", " "}};
  std::string r;
  r.reserve(v.size());
  for (std::size_t i = 0; i < v.size();) {
    bool trocou = false;
    if (v[i] == '&') {
      for (const auto& [de, para] : kEntidades)
        if (v.compare(i, de.size(), de) == 0) {
          r += para;
          i += de.size();
          trocou = true;
          break;
        }
    }
    if (!trocou) r += v[i++];
  }
  return r;
}

// An amount as banks write it: a sign, digits and at most one decimal
// separator ("." or ","). Digit grouping is refused, never guessed.
core::Currency valorOfx(std::string_view texto) {
  const std::string_view v = apararOfx(texto);
  std::size_t i = 0;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
  int digitos = 0, separadores = 0;
  for (; i < v.size(); ++i) {
    if (v[i] >= '0' && v[i] <= '9') ++digitos;
    else if ((v[i] == '.' || v[i] == ',') && separadores == 0) ++separadores;
    else break;
  }
  if (digitos == 0 || i != v.size() || digitos > 18)
    throw ValidationError("Valor inválido no arquivo OFX: " + std::string(v) + ".");
  try {
    return core::Currency::parse(v);
  } catch (const std::exception&) {
    throw ValidationError("Valor inválido no arquivo OFX: " + std::string(v) + ".");
  }
}

// YYYYMMDD, then anything (time, fraction, "[-3:BRT]").
core::Date dataOfx(std::string_view texto) {
  const std::string_view v = apararOfx(texto);
  auto numero = [&](std::size_t de, std::size_t n, int& out) {
    out = 0;
    for (std::size_t k = de; k < de + n; ++k) {
      if (v[k] < '0' || v[k] > '9') return false;
      out = out * 10 + (v[k] - '0');
    }
    return true;
  };
  int ano = 0, mes = 0, dia = 0;
  if (v.size() < 8 || !numero(0, 4, ano) || !numero(4, 2, mes) || !numero(6, 2, dia) ||
      !core::isValidDate(ano, mes, dia))
    throw ValidationError("Data inválida no arquivo OFX: " + std::string(v) + ".");
  return core::Date::fromCivil(ano, mes, dia);
}

std::int32_t bancoOfx(std::string_view texto) {
  const std::string_view v = apararOfx(texto);
  if (v.empty() || v.size() > 9) return 0;
  std::int32_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The aggregates of the OFX specifications (1.x and 2.x) a statement file may
// hold. A start tag of 1.x without a value opens one of these; any other name
// is a leaf whose value is empty.
bool agregadoOfx(std::string_view nome) {
  static constexpr std::string_view kAgregados[] = {
      "OFX", "SIGNONMSGSRQV1", "SIGNONMSGSRSV1", "SONRQ", "SONRS", "STATUS", "FI", "MFACHALLENGERQ",
      "MFACHALLENGERS", "MFACHALLENGETRNRQ", "MFACHALLENGETRNRS", "PINCHRQ", "PINCHRS", "PINCHTRNRQ", "PINCHTRNRS",
      "CHALLENGERQ", "CHALLENGERS", "CHALLENGETRNRQ", "CHALLENGETRNRS", "SIGNUPMSGSRQV1", "SIGNUPMSGSRSV1",
      "ACCTINFORQ", "ACCTINFORS", "ACCTINFOTRNRQ", "ACCTINFOTRNRS", "ACCTINFO", "BANKACCTINFO", "CCACCTINFO",
      "INVACCTINFO", "BANKMSGSRQV1", "BANKMSGSRSV1", "BANKMSGSET", "BANKMSGSETV1", "CREDITCARDMSGSRQV1",
      "CREDITCARDMSGSRSV1", "STMTTRNRQ", "STMTTRNRS", "STMTRQ", "STMTRS", "CCSTMTTRNRQ", "CCSTMTTRNRS", "CCSTMTRQ",
      "CCSTMTRS", "STMTENDTRNRQ", "STMTENDTRNRS", "STMTENDRQ", "STMTENDRS", "CCSTMTENDTRNRQ", "CCSTMTENDTRNRS",
      "CCSTMTENDRQ", "CCSTMTENDRS", "CLOSING", "CCCLOSING", "BANKACCTFROM", "BANKACCTTO", "CCACCTFROM", "CCACCTTO",
      "EXTBANKACCTTO", "INVACCTFROM", "INCTRAN", "BANKTRANLIST", "STMTTRN", "PAYEE", "CURRENCY", "ORIGCURRENCY",
      "LEDGERBAL", "AVAILBAL", "BALLIST", "BAL", "IMAGEDATA", "MKTGINFO", "INTRATRNRQ", "INTRATRNRS", "INTRARQ",
      "INTRARS", "XFERINFO", "XFERPRCSTS", "INVSTMTMSGSRQV1", "INVSTMTMSGSRSV1", "INVSTMTTRNRQ", "INVSTMTTRNRS",
      "INVSTMTRQ", "INVSTMTRS", "INVTRANLIST", "INVBANKTRAN", "INVPOSLIST", "INVBAL", "INVOOLIST", "SECLISTMSGSRSV1",
      "SECLISTMSGSRQV1", "SECLIST", "SECINFO", "SECID", "EMAILMSGSRSV1", "EMAILMSGSRQV1", "PROFMSGSRSV1",
      "PROFMSGSRQV1", "PROFTRNRS", "PROFRS", "MSGSETLIST", "SIGNONINFOLIST", "SIGNONINFO"};
  for (std::string_view a : kAgregados)
    if (a == nome) return true;
  return false;
}

// What the statements' elements give, fed by either grammar as a stream of
// aggregates opened and closed and leaf elements with their values.
class LeituraOfx {
 public:
  void abrir(std::string_view nome) {
    if (pilha_.size() >= kProfundidadeOfx)
      throw ValidationError("Arquivo OFX inválido: agregados aninhados em mais de " +
                            std::to_string(kProfundidadeOfx) + " níveis.");
    pilha_.emplace_back(nome);
    const std::string& n = pilha_.back();
    if (ofx_ == 0 && !fechouOfx_ && n == "OFX") ofx_ = pilha_.size();
    if (ofx_ == 0) return;
    if (n == "BANKACCTFROM" || n == "CCACCTFROM" || n == "LEDGERBAL") lidasConta_ = 0;
    if (extrato_ == 0 && transacao_ == 0 && (n == "STMTRS" || n == "CCSTMTRS")) {
      extratos_.emplace_back();
      extrato_ = pilha_.size();
    }
    if (transacao_ == 0 && n == "STMTTRN") {
      TOFXExtrato& e = atual();
      // The file's count of transactions goes to its first statement only: a
      // file of many small statements must not reserve it for each of them.
      if (e.Itens.empty() && reserva_ != 0) {
        e.Itens.reserve(reserva_);
        reserva_ = 0;
      }
      e.Itens.emplace_back();
      e.Itens.back().Linha = linha_;
      transacao_ = pilha_.size();
      comValor_ = false;
      comData_ = false;
      lidas_ = 0;
    }
  }
  void fechar() {
    if (pilha_.size() == transacao_) {
      transacao_ = 0;
      const TOFXItem& t = atual().Itens.back();
      if (!comValor_)
        throw ValidationError("A transação " + (t.ID.empty() ? "sem identificação" : t.ID) +
                              " do arquivo OFX não tem valor.");
      // Without its date the line would be booked on no day.
      if (!comData_)
        throw ValidationError("A transação " + (t.ID.empty() ? "sem identificação" : t.ID) +
                              " do arquivo OFX não tem data.");
    }
    if (pilha_.size() == extrato_) extrato_ = 0;
    if (pilha_.size() == ofx_) {
      ofx_ = 0;
      fechouOfx_ = true;
    }
    pilha_.pop_back();
  }
  // Elements outside the OFX element carry nothing of the statement.
  void folha(std::string_view nome, std::string_view bruto) {
    if (ofx_ == 0) return;
    if (transacao_ != 0) {
      TOFXItem& t = atual().Itens.back();
      // Directly under STMTTRN: the stack's top is the transaction.
      if (pilha_.size() == transacao_) {
        // Each element the line is made of comes once: a second amount or
        // date would silently replace the first.
        static constexpr std::string_view kUmaVez[] = {"TRNTYPE", "DTPOSTED", "TRNAMT", "FITID", "CHKNUM",
                                                        "CHECKNUM", "REFNUM", "MEMO", "NAME"};
        for (std::size_t k = 0; k < std::size(kUmaVez); ++k) {
          if (kUmaVez[k] != nome) continue;
          if (lidas_ & (1u << k))
            throw ValidationError("Arquivo OFX inválido: a marca <" + std::string(nome) +
                                  "> aparece mais de uma vez na mesma transação.");
          lidas_ |= 1u << k;
        }
        switch (nome.size()) {
          case 4:
            if (nome == "MEMO") t.Desc = bruto;
            else if (nome == "NAME") t.name = bruto;
            break;
          case 5:
            if (nome == "FITID") t.ID = bruto;
            break;
          case 6:
            if (nome == "TRNAMT") {
              if (!apararOfx(bruto).empty()) {
                t.Value = valorOfx(bruto);
                comValor_ = true;
              }
            } else if (nome == "CHKNUM") {
              t.Document = bruto;
            } else if (nome == "REFNUM") {
              t.Refnum = bruto;
            }
            break;
          case 7:
            if (nome == "TRNTYPE") t.MovType = bruto;
            break;
          case 8:
            if (nome == "DTPOSTED") {
              t.MovDate = dataOfx(bruto);
              comData_ = !apararOfx(bruto).empty();
            }
            else if (nome == "CHECKNUM") t.Document = bruto;
            break;
          default:
            break;
        }
      } else if (nome == "NAME" && pilha_.back() == "PAYEE" && t.name.empty()) {
        t.name = bruto;
      }
      return;
    }
    const std::string& pai = pilha_.back();
    // The account and the balance come once in their aggregate: a second one
    // would name another account or balance than the one checked.
    if (pai == "BANKACCTFROM" || pai == "CCACCTFROM" || pai == "LEDGERBAL") {
      static constexpr std::string_view kUmaVez[] = {"BANKID", "ACCTID", "ACCTTYPE", "BALAMT"};
      for (std::size_t k = 0; k < std::size(kUmaVez); ++k) {
        if (kUmaVez[k] != nome) continue;
        if (lidasConta_ & (1u << k))
          throw ValidationError("Arquivo OFX inválido: a marca <" + std::string(nome) + "> aparece mais de uma vez em <" +
                                pai + ">.");
        lidasConta_ |= 1u << k;
      }
    }
    if (pai == "BANKACCTFROM" || pai == "CCACCTFROM") {
      TOFXExtrato& e = atual();
      if (nome == "BANKID" && !e.temBanco) {
        e.BankID = bancoOfx(bruto);
        e.temBanco = true;
      } else if (nome == "ACCTID" && !e.temConta) {
        e.AccountID = std::string(bruto);
        e.temConta = true;
      } else if (nome == "ACCTTYPE" && !e.temTipo) {
        e.AccountType = std::string(bruto);
        e.temTipo = true;
      }
    } else if ((pai == "LEDGERBAL" && nome == "BALAMT") || nome == "LEDGER") {
      TOFXExtrato& e = atual();
      if (!e.temSaldo) e.FinalBalance = valorOfx(bruto);
      e.temSaldo = true;
    }
  }
  // Room for the transactions counted before the read, taken by the first
  // statement that opens one.
  void reservar(std::size_t n) { reserva_ = n; }
  // The file's line of the element about to be read.
  void linha(long n) { linha_ = n; }

  // The aggregates still open (a file cut short leaves some).
  const std::vector<std::string>& pilha() const { return pilha_; }
  bool ofx() const { return ofx_ != 0 || fechouOfx_; }
  std::vector<TOFXExtrato>& extratos() { return extratos_; }

 private:
  // The open statement; outside one (a file without STMTRS) the last one, or
  // a new one when there is none.
  TOFXExtrato& atual() {
    if (extratos_.empty()) extratos_.emplace_back();
    return extratos_.back();
  }

  std::vector<std::string> pilha_;
  std::size_t ofx_ = 0;        // depth of the open OFX element, 0 outside it
  std::size_t extrato_ = 0;    // depth of the open STMTRS or CCSTMTRS, 0 outside one
  std::size_t transacao_ = 0;  // depth of the open STMTTRN, 0 outside one
  bool comValor_ = false;      // the open transaction has its amount
  bool comData_ = false;       // and its date
  unsigned lidas_ = 0;         // which of its single elements were read
  unsigned lidasConta_ = 0;    // the same of the open account or balance aggregate
  std::size_t reserva_ = 0;
  long linha_ = 0;
  std::vector<TOFXExtrato> extratos_;
  bool fechouOfx_ = false;
};

// A refusal with the line of the file where it was met.
[[noreturn]] void naLinhaOfx(const ValidationError& e, long linha) {
  std::string m = e.what();
  if (m.find(" (linha ") != std::string::npos) throw e;
  if (!m.empty() && m.back() == '.') m.pop_back();
  throw ValidationError(m + " (linha " + std::to_string(linha) + ").", e.field());
}

// ---------------------------------------------------------------- 1.x (SGML)

// The body from its first "<": start tags, end tags, values up to the next
// "<". A start tag followed by a value is a leaf (its end tag optional); one
// followed by another start tag opens an aggregate, which only its own end tag
// closes (an end tag naming an aggregate further down closes the ones above).
void lerSgmlOfx(std::string_view s, LeituraOfx& l, long primeiraLinha) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  std::string nome;  // the tag's name in upper case, reused
  auto nomeDaMarca = [&](std::size_t inicio, std::size_t& fim) {
    fim = s.find('>', inicio);
    if (fim == std::string_view::npos)
      throw ValidationError("Arquivo OFX incompleto: a marca \"" + std::string(apararOfx(s.substr(inicio - 1, 40))) +
                            "\" não termina.");
    const std::string_view bruto = apararOfx(s.substr(inicio, fim - inicio));
    nome.assign(bruto.data(), bruto.size());
    for (char& c : nome)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  };
  // The transactions counted first: the list is allocated once.
  {
    std::size_t k = 0, total = 0;
    while ((k = s.find("STMTTRN>", k)) != std::string_view::npos) {
      ++total;
      k += 8;
    }
    l.reservar(total / 2 + 1);
  }
  std::string ultimaFolha;  // a leaf just read, whose optional end tag may follow
  std::set<std::string> vazias;  // names read as empty leaves not followed by their end tag
  std::size_t marca = 0;  // where the tag being read starts, for the refusal's line
  std::size_t contadoAte = 0;  // newlines counted up to here
  long linha = primeiraLinha;
  try {
  while (true) {
    const std::size_t lt = s.find('<', i);
    marca = lt == std::string_view::npos ? n : lt;
    if (lt == std::string_view::npos) break;
    linha += static_cast<long>(std::count(s.begin() + static_cast<std::ptrdiff_t>(contadoAte),
                                          s.begin() + static_cast<std::ptrdiff_t>(lt), '\n'));
    contadoAte = lt;
    l.linha(linha);
    if (lt + 1 >= n) throw ValidationError("Arquivo OFX incompleto: o arquivo termina no meio de uma marca.");
    const char c = s[lt + 1];
    if (c == '!' || c == '?') {
      // Comments, declarations and processing instructions carry no data.
      const std::string_view fecho = s.compare(lt, 4, "<!--") == 0 ? "-->" : (c == '?' ? "?>" : ">");
      const std::size_t f = s.find(fecho, lt + 2);
      if (f == std::string_view::npos) throw ValidationError("Arquivo OFX incompleto: um comentário não termina.");
      i = f + fecho.size();
      continue;
    }
    std::size_t fim = 0;
    if (c == '/') {
      nomeDaMarca(lt + 2, fim);
      i = fim + 1;
      if (!ultimaFolha.empty() && nome == ultimaFolha) {
        ultimaFolha.clear();
        continue;
      }
      ultimaFolha.clear();
      const auto& p = l.pilha();
      std::size_t k = p.size();
      while (k > 0 && p[k - 1] != nome) --k;
      // The end tag of an element read as an empty leaf further up.
      if (k == 0 && vazias.count(nome)) continue;
      if (k == 0) throw ValidationError("Arquivo OFX inválido: a marca </" + nome + "> fecha o que não foi aberto.");
      while (l.pilha().size() >= k) l.fechar();
      continue;
    }
    nomeDaMarca(lt + 1, fim);
    if (nome.empty()) throw ValidationError("Arquivo OFX inválido: marca sem nome.");
    const std::size_t prox = s.find('<', fim + 1);
    const std::string_view valor = apararOfx(s.substr(fim + 1, (prox == std::string_view::npos ? n : prox) - fim - 1));
    i = prox == std::string_view::npos ? n : prox;
    ultimaFolha.clear();
    if (!valor.empty()) {
      if (valor.find('&') == std::string_view::npos) l.folha(nome, valor);
      else l.folha(nome, entidadesOfx(valor));
      ultimaFolha = nome;
      continue;
    }
    if (prox == std::string_view::npos)
      throw ValidationError("Arquivo OFX incompleto: o arquivo termina depois de <" + nome + ">.");
    // Without a value: an empty leaf when an end tag follows or the name is
    // no aggregate, else an aggregate.
    if (prox + 1 < n && s[prox + 1] == '/') {
      l.folha(nome, {});
      ultimaFolha = nome;
    } else if (agregadoOfx(nome)) {
      l.abrir(nome);
    } else {
      l.folha(nome, {});
      // The OFX elements are a few hundred names: a body of endless other names
      // does not grow the set.
      if (vazias.size() < kNomesVaziosOfx) vazias.insert(nome);
    }
  }
  } catch (const ValidationError& e) {
    const std::string_view antes = s.substr(0, std::min(marca, n));
    naLinhaOfx(e, primeiraLinha + static_cast<long>(std::count(antes.begin(), antes.end(), '\n')));
  }
}

// ---------------------------------------------------------------- 2.x (XML)

struct DocumentoXmlOfx {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct ContextoXmlOfx {
  void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

std::string textoXmlOfx(const xmlNode* no) {
  std::string r;
  for (const xmlNode* c = no->children; c; c = c->next)
    if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
      r += reinterpret_cast<const char*>(c->content);
  return std::string(apararOfx(r));
}

void lerElementoXmlOfx(const xmlNode* no, LeituraOfx& l) {
  const std::string nome = maiusculoOfx(reinterpret_cast<const char*>(no->name));
  bool agregado = false;
  for (const xmlNode* c = no->children; c && !agregado; c = c->next) agregado = c->type == XML_ELEMENT_NODE;
  if (!agregado) {
    const std::string valor = textoXmlOfx(no);
    try {
      l.folha(nome, valor);
    } catch (const ValidationError& e) {
      naLinhaOfx(e, xmlGetLineNo(no));
    }
    return;
  }
  l.linha(xmlGetLineNo(no));
  try {
    l.abrir(nome);
  } catch (const ValidationError& e) {
    naLinhaOfx(e, xmlGetLineNo(no));
  }
  for (const xmlNode* c = no->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) lerElementoXmlOfx(c, l);
  try {
    l.fechar();
  } catch (const ValidationError& e) {
    naLinhaOfx(e, xmlGetLineNo(no));
  }
}

void lerXmlOfx(std::string_view bytes, LeituraOfx& l) {
  // A declaration without an encoding over bytes that are not UTF-8: the
  // Windows-1252 of Brazilian banks.
  const std::size_t fimDecl = bytes.find("?>");
  const std::string_view decl = bytes.substr(0, fimDecl == std::string_view::npos ? 0 : fimDecl);
  const char* encoding = nullptr;
  if (decl.find("encoding") == std::string_view::npos && !core::isValidUtf8(bytes)) encoding = "WINDOWS-1252";
  std::unique_ptr<xmlParserCtxt, ContextoXmlOfx> ctx(xmlNewParserCtxt());
  if (!ctx) throw std::bad_alloc();
  const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlDoc, DocumentoXmlOfx> doc(xmlCtxtReadMemory(ctx.get(), bytes.data(), static_cast<int>(bytes.size()),
                                                              nullptr, encoding, opcoes));
  if (!doc) {
    std::string motivo = "o XML não pôde ser lido";
    if (const xmlError* e = xmlCtxtGetLastError(ctx.get()); e && e->message) {
      motivo = std::string(apararOfx(e->message)) + " (linha " + std::to_string(e->line) + ")";
    }
    throw ValidationError("Arquivo OFX inválido: " + motivo + ".");
  }
  const xmlNode* raiz = xmlDocGetRootElement(doc.get());
  if (raiz) lerElementoXmlOfx(raiz, l);
}

bool ehXmlOfx(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && brancoOfx(s[i])) ++i;
  return s.compare(i, 5, "<?xml") == 0 || s.compare(i, 5, "<?XML") == 0 || s.compare(i, 5, "<?OFX") == 0;
}

// The balance before a statement's transactions.
core::Currency saldoInicialOfx(core::Currency final, const std::vector<TOFXItem>& itens) {
  try {
    core::Currency soma;
    for (const TOFXItem& t : itens) soma += t.Value;
    return final - soma;
  } catch (const std::exception&) {
    throw ValidationError("Arquivo OFX inválido: a soma dos valores excede o limite.");
  }
}

}  // namespace

bool TRkOFXReader::Process() {
  itens_.clear();
  // A folder or a device opens as a stream too, with no size of its own.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(OFXFile, ec)) return false;
  std::ifstream in(OFXFile, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff tamanho = in.tellg();
  if (tamanho < 0) return false;
  if (tamanho > kMaxArquivoOfx) throw ValidationError("Arquivo OFX grande demais.");
  // Read whole into a buffer that is not cleared first.
  std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(tamanho) + 1]);
  in.seekg(0);
  if (tamanho > 0 && !in.read(bytes.get(), tamanho)) return false;
  return ProcessBytes(std::string_view(bytes.get(), static_cast<std::size_t>(tamanho)));
}

bool TRkOFXReader::ProcessBytes(std::string_view bytes) {
  itens_.clear();
  extratos_.clear();
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.remove_prefix(3);
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw ValidationError("Arquivo OFX grande demais.");
  LeituraOfx l;
  if (ehXmlOfx(bytes)) {
    lerXmlOfx(bytes, l);
  } else {
    // The header block: "NAME:VALUE" lines up to the body's first "<".
    const std::size_t corpo = bytes.find('<');
    const std::string_view cabecalho = bytes.substr(0, corpo == std::string_view::npos ? bytes.size() : corpo);
    std::string encoding, charset;
    // Line by line in place: a header of line breaks alone makes no list.
    for (std::size_t ini = 0; ini < cabecalho.size();) {
      const std::size_t fim = std::min(cabecalho.find('\n', ini), cabecalho.size());
      const std::string_view linha = cabecalho.substr(ini, fim - ini);
      ini = fim + 1;
      const std::size_t dp = linha.find(':');
      if (dp == std::string_view::npos) continue;
      const std::string chave = maiusculoOfx(apararOfx(linha.substr(0, dp)));
      if (chave != "ENCODING" && chave != "CHARSET") continue;
      const std::string valor = maiusculoOfx(apararOfx(linha.substr(dp + 1)));
      if (chave == "ENCODING") encoding = valor;
      else charset = valor;
    }
    if (corpo == std::string_view::npos) return false;
    const std::string_view bruto = bytes.substr(corpo);
    // The body's first line in the file, for the refusals.
    const long linha = 1 + static_cast<long>(std::count(cabecalho.begin(), cabecalho.end(), '\n'));
    if (soAsciiOfx(bruto) || ((encoding == "UTF-8" || encoding == "UTF8") && core::isValidUtf8(bruto))) {
      lerSgmlOfx(bruto, l, linha);
    } else {
      const std::string texto = paraUtf8Ofx(bruto, encoding, charset);
      lerSgmlOfx(texto, l, linha);
    }
  }
  if (!l.ofx()) return false;
  if (!l.pilha().empty())
    throw ValidationError("Arquivo OFX incompleto: a marca <" + l.pilha().back() + "> não foi fechada.");
  extratos_ = std::move(l.extratos());
  for (TOFXExtrato& e : extratos_) e.InitialBalance = saldoInicialOfx(e.FinalBalance, e.Itens);
  if (!extratos_.empty()) mostrar(extratos_.front());
  // A body without a statement: no transactions against the balance kept.
  else InitialBalance = FinalBalance;
  return true;
}

void TRkOFXReader::mostrar(const TOFXExtrato& e) {
  if (e.temBanco) BankID = e.BankID;
  if (e.temConta) AccountID = e.AccountID;
  if (e.temTipo) AccountType = e.AccountType;
  if (e.temSaldo) FinalBalance = e.FinalBalance;
  itens_ = e.Itens;
  InitialBalance = saldoInicialOfx(FinalBalance, itens_);
}

bool TRkOFXReader::SelecionarConta(std::int32_t banco, const std::string& conta) {
  TOFXExtrato escolhido;
  bool achou = false;
  for (const TOFXExtrato& e : extratos_) {
    if (e.BankID != banco || e.AccountID != conta) continue;
    if (!achou) {
      escolhido = e;
      achou = true;
      continue;
    }
    escolhido.Itens.insert(escolhido.Itens.end(), e.Itens.begin(), e.Itens.end());
    if (e.temSaldo) {
      escolhido.FinalBalance = e.FinalBalance;
      escolhido.temSaldo = true;
    }
  }
  if (achou) mostrar(escolhido);
  return achou;
}

}  // namespace orvane::finance
