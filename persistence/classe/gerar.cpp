#include "persistence/classe/gerar.h"

#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/rowupdate.h"

namespace orvane::persistence {

namespace db = platform::db;

std::string nomeGenerator(std::int32_t cdtabela, const std::string& cnpj) {
  std::string code = core::formatInt(cdtabela);
  if (code.size() < 4) code.insert(0, 4 - code.size(), '0');
  else code.resize(4);
  std::string digits;
  for (char c : cnpj)
    if (c >= '0' && c <= '9') digits += c;
  return "gen" + code + digits;
}

namespace {

// Tables whose codes come from "cd<table>_gen", shared by every company.
constexpr std::array<const char*, 21> kGlobais = {
    "computador", "itloteentrada", "itlotesaida", "itlotepedido", "opestruturarecurso", "opestruturadetalhe",
    "ordproducaodesenhofile", "ordproducaolaudofile", "ordproducaocertificafile", "autpagto", "duplicata",
    "itdetalhe", "ciotdoc", "ciotviagem", "ciotnota", "ciotparcela", "ciotpagto", "pedido", "papel", "grupos",
    "report"};

// How often a series increment (or a turn on a generator's first use) is tried
// again after an update conflict or a lock timeout before the error reaches the
// caller.
constexpr int kTentativas = 1000;

bool global(const std::string& nmtabela) {
  std::string low = core::lowerAscii(nmtabela);
  for (const char* t : kGlobais)
    if (low == t) return true;
  return false;
}

const std::string& ident(const std::string& s) { return core::checkSqlIdentifier(s); }

// A generator another workstation has just created can, for a moment, be
// unknown to this connection's statements although its catalogue row is
// committed: preparing GEN_ID on it fails with "generator ... is not defined".
// Such a statement is prepared again after a short wait.
constexpr int kEsperasGerador = 100;
bool geradorDesconhecido(const db::DbError& e) {
  return std::string_view(e.what()).find("is not defined") != std::string_view::npos;
}
void esperarGerador() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

std::int64_t asInt(const core::Value& v) {
  if (core::isNull(v)) return 0;
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  throw std::logic_error("valor inteiro esperado");
}

std::int32_t to32(std::int64_t v, const std::string& origem) {
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    throw std::overflow_error("O valor " + core::formatInt(v) + " de " + origem +
                              " não cabe num código inteiro de 32 bits.");
  return static_cast<std::int32_t>(v);
}

// Where the reads of one call run: the caller's transaction, or short
// transactions of their own on the session's company connection.
class Contexto {
 public:
  explicit Contexto(db::Transaction* tr) : tr_(tr) {}

  db::Connection& connection() { return tr_ ? tr_->connection() : session().confire(); }

  core::Value ler(const std::string& sql, const db::Params& params = {}) {
    if (tr_) return tr_->scalar(sql, params);
    return session().confire().scalar(sql, params);
  }

  // Steps the generator. GEN_ID changes it outside any transaction, but it runs
  // in a writing one and only through the generator's committed catalogue row:
  // a generator whose creation another workstation has not committed yet can
  // already be stepped by name, and that commit then resets its value, so the
  // values stepped before it would be handed out twice. Empty when the
  // generator is not (yet) committed.
  std::optional<std::int64_t> passo(const std::string& g, std::int64_t n) {
    const std::string sql = "select gen_id(" + ident(g) +
                            ", cast(:n as bigint)) from rdb$generators where rdb$generator_name = :g";
    const db::Params p{{"n", n}, {"g", core::upperAscii(g)}};
    core::Value v;
    paraGeradorConhecido(g, [&] {
      if (tr_) {
        v = tr_->scalar(sql, p);
      } else {
        db::Transaction t(session().confire());
        v = t.scalar(sql, p);
        t.commit();
      }
    });
    if (core::isNull(v)) return std::nullopt;
    return asInt(v);
  }

  // Runs a statement on the generator, again while it is committed but not yet
  // known to this connection (geradorDesconhecido).
  template <class F>
  void paraGeradorConhecido(const std::string& g, F&& f) {
    for (int espera = 0;; ++espera) {
      try {
        f();
        return;
      } catch (const db::DbError& e) {
        if (!geradorDesconhecido(e) || espera >= kEsperasGerador || !existeGenerator(g)) throw;
        esperarGerador();
      }
    }
  }

  std::int64_t passoExistente(const std::string& g, std::int64_t n) {
    std::optional<std::int64_t> v = passo(g, n);
    if (!v) throw db::DbError(db::DbErrorKind::Other, 0, "O gerador " + g + " não existe.");
    return *v;
  }

  // A row of `tabela` whose `campo` holds the value (within the session company
  // when the table is company-bound).
  bool existe(const std::string& tabela, const std::string& campo, std::int64_t valor) {
    std::string sql = "select count(*) from " + ident(tabela) + " where " + ident(campo) + " = :v";
    db::Params p{{"v", valor}};
    if (session().tabelas().boempresa(tabela)) {
      sql += " and cdempresa = :e";
      p.add("e", session().cdempresa());
    }
    return asInt(ler(sql, p)) > 0;
  }

  std::int64_t maiorCodigo(const std::string& tabela) {
    return asInt(ler(TGetSQL::aggregateText("max", tabela, "cd" + tabela, 0, "")));
  }

  // Creates the generator at `inicio` unless RDB$GENERATORS has it; a
  // concurrent creation that got there first counts as success. The value is
  // part of the creation, so the generator stands at it from the commit that
  // makes it visible to `passo`.
  void garantirGenerator(const std::string& g, std::int64_t inicio) {
    if (existeGenerator(g)) return;
    try {
      connection().execute("CREATE SEQUENCE " + ident(g) + " START WITH " + core::formatInt(inicio));
    } catch (const db::DbError&) {
      if (!existeGenerator(g)) throw;
    }
  }

  bool existeGenerator(const std::string& g) {
    return asInt(connection().scalar("select count(*) from rdb$generators where rdb$generator_name = :g",
                                     {{"g", core::upperAscii(ident(g))}})) > 0;
  }

  // First use of a company generator: it starts at the table's highest code in
  // the company; one created elsewhere is only moved forward to it. Workstations
  // arriving together take turns on the table's catalogue row, so the first one
  // creates the generator and the others find it committed.
  void prepararGenerator(const std::string& g, std::int32_t cdtabela, const std::string& tabela) {
    for (int tentativa = 1;; ++tentativa) {
      try {
        db::Transaction vez(connection());
        vez.scalar("select cdtabela from tabela where cdtabela = :c with lock", {{"c", cdtabela}});
        const std::int64_t maior = maiorCodigo(tabela);
        garantirGenerator(g, maior);
        avancar(g, maior);
        vez.commit();
        return;
      } catch (const db::DbError& e) {
        if (!e.isConflict() || tentativa >= kTentativas) throw;
      }
    }
  }

  // Moves the generator forward to `m` when it is below; never down.
  void avancar(const std::string& g, std::int64_t m) {
    paraGeradorConhecido(g, [&] {
      connection().execute("EXECUTE BLOCK (m BIGINT = :m) AS DECLARE c BIGINT; BEGIN c = GEN_ID(" + ident(g) +
                               ", 0); IF (c < m) THEN c = GEN_ID(" + g + ", m - c); END",
                           {{"m", m}});
    });
  }

 private:
  db::Transaction* tr_;
};

std::int32_t gerarGlobal(Contexto& cx, const std::string& tabela) {
  const std::string g = "cd" + tabela + "_gen";
  const std::string campo = "cd" + tabela;
  ident(tabela);
  for (;;) {
    std::int64_t v = cx.passoExistente(g, 1);
    if (!cx.existe(tabela, campo, v)) return to32(v, g);
  }
}

// The next number of a series, in `tr`. The UPDATE locks the series row until
// `tr` ends, so two workstations never leave with the same number; a conflict
// with a concurrent increment runs the statement again on the committed value.
std::int64_t numeroSerie(db::Transaction& tr, const std::string& cdserie, const std::string& tbldestino) {
  const std::int64_t serie = core::parseInt64(core::trimBlanks(cdserie));
  const std::string nu = "nu" + tbldestino;
  const std::string usado = "select count(*) from " + ident(tbldestino) + " where cdempresa = :e and " + ident(nu) +
                            " = :n and cdserie = :s";
  const std::int64_t e = session().cdempresa();
  for (;;) {
    // Raised, then read in the same transaction, which holds the row from the
    // update on: an UPDATE ... RETURNING the server restarts after a
    // concurrent commit may answer "no current record for fetch".
    const db::Params chave{{"e", e}, {"s", serie}};
    if (!db::updateOneRow(tr,
                          "UPDATE serie SET nusequencia = COALESCE(nusequencia, 0) + 1 WHERE cdempresa = :e AND "
                          "cdserie = :s",
                          chave, "SELECT FIRST 1 1 FROM serie WHERE cdempresa = :e AND cdserie = :s", chave,
                          "A série " + cdserie + " está sendo numerada em outra estação.", kTentativas))
      throw core::ValidationError("Série " + cdserie + " não cadastrada.");
    const std::int64_t n = asInt(tr.scalar("SELECT nusequencia FROM serie WHERE cdempresa = :e AND cdserie = :s",
                                           chave));
    if (asInt(tr.scalar(usado, {{"e", e}, {"n", n}, {"s", serie}})) == 0) return n;
  }
}

const TTabela& tabelaCatalogada(const std::string& nmtabela) {
  const TTabelaList& tabelas = session().tabelas();
  int i = tabelas.indiceNome(nmtabela);
  if (i < 0) throw std::runtime_error(tabelaNaoCadastrada(nmtabela));
  return tabelas[static_cast<std::size_t>(i)];
}

std::string generatorEmpresa(const TTabela& t, const std::string& anucnpj) {
  return nomeGenerator(t.cdtabela, anucnpj.empty() ? session().nucnpjEmpresa() : anucnpj);
}

std::int32_t gerar(Contexto& cx, db::Transaction* tr, const std::string& nmtabela, const std::string& cdregistro,
                   std::int32_t nugerarcodigo, const std::string& tbldestino, const std::string& anucnpj) {
  if (global(nmtabela)) return gerarGlobal(cx, nmtabela);

  if (core::lowerAscii(nmtabela) == "serie" && !cdregistro.empty()) {
    if (tr) return to32(numeroSerie(*tr, cdregistro, tbldestino), "série " + cdregistro);
    // Committed before the number is used: a number is never handed out twice,
    // even when the document is not saved afterwards.
    db::Transaction own(session().confire());
    std::int64_t n = numeroSerie(own, cdregistro, tbldestino);
    own.commit();
    return to32(n, "série " + cdregistro);
  }

  if (nugerarcodigo < 0) throw std::invalid_argument("O passo do gerador não pode ser negativo.");
  const TTabela& t = tabelaCatalogada(nmtabela);
  const std::string g = generatorEmpresa(t, anucnpj);
  const std::int64_t step = nugerarcodigo == 0 ? 1 : nugerarcodigo;
  const std::string campo = "cd" + nmtabela;
  const bool verificar = nmtabela != "numlote";
  constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

  for (;;) {
    std::optional<std::int64_t> v;
    try {
      v = cx.passo(g, step);
    } catch (const db::DbError& e) {
      // An unknown generator goes to its first use below, which creates it or
      // finds it created meanwhile by another workstation.
      if (!geradorDesconhecido(e) && cx.existeGenerator(g)) throw;
    }
    if (!v) {
      cx.prepararGenerator(g, t.cdtabela, nmtabela);
      v = cx.passoExistente(g, step);
    }
    if (*v > kMax32) {
      // Past the 32-bit range: start again from 0; the existence check below
      // skips every code still in use.
      cx.connection().execute("ALTER SEQUENCE " + ident(g) + " RESTART WITH 0");
      v = cx.passoExistente(g, step);
    }
    std::int32_t codigo = to32(*v, g);
    if (!verificar || !cx.existe(nmtabela, campo, codigo)) return codigo;
  }
}

}  // namespace

std::int32_t TGerar::GerarCodigo(const std::string& nmtabela, const std::string& cdregistro,
                                 std::int32_t nugerarcodigo, const std::string& tbldestino,
                                 const std::string& anucnpj) {
  Contexto cx(nullptr);
  return gerar(cx, nullptr, nmtabela, cdregistro, nugerarcodigo, tbldestino, anucnpj);
}

std::int32_t TGerar::GerarCodigo(db::Transaction& tr, const std::string& nmtabela, const std::string& cdregistro,
                                 std::int32_t nugerarcodigo, const std::string& tbldestino,
                                 const std::string& anucnpj) {
  Contexto cx(&tr);
  return gerar(cx, &tr, nmtabela, cdregistro, nugerarcodigo, tbldestino, anucnpj);
}

std::string TGerar::GerarCodigo(const std::string& nmgenerator, const std::string& nmfield,
                                const std::string& tblfonte, std::int32_t passo) {
  Contexto cx(nullptr);
  const std::string g = nmgenerator + "_gen";
  for (;;) {
    std::int64_t v = cx.passoExistente(g, passo > 0 ? passo : 1);
    if (!cx.existe(tblfonte, nmfield, v)) return core::formatInt(v);
  }
}

std::vector<std::int32_t> TGerar::GerarCodigos(const std::string& nmtabela, std::int32_t quantidade) {
  std::vector<std::int32_t> r;
  if (quantidade <= 0) return r;
  Contexto cx(nullptr);
  std::int64_t ultimo = 0;
  if (global(nmtabela)) {
    ultimo = cx.passoExistente("cd" + ident(nmtabela) + "_gen", quantidade);
  } else {
    ultimo = gerar(cx, nullptr, nmtabela, {}, quantidade, "saida", {});
  }
  const std::int64_t primeiroCodigo = ultimo - quantidade + 1;
  std::string sql = "select count(*) from " + ident(nmtabela) + " where " + ident("cd" + nmtabela) +
                    " between :a and :b";
  db::Params p{{"a", primeiroCodigo}, {"b", ultimo}};
  if (!global(nmtabela) && session().tabelas().boempresa(nmtabela)) {
    sql += " and cdempresa = :e";
    p.add("e", session().cdempresa());
  }
  if (primeiroCodigo > 0 && ultimo <= std::numeric_limits<std::int32_t>::max() && asInt(cx.ler(sql, p)) == 0) {
    for (std::int64_t c = primeiroCodigo; c <= ultimo; ++c) r.push_back(static_cast<std::int32_t>(c));
    return r;
  }
  for (std::int32_t i = 0; i < quantidade; ++i) r.push_back(gerar(cx, nullptr, nmtabela, {}, 1, "saida", {}));
  return r;
}

std::string nomeDaCopia(const std::string& tabela, const std::string& coluna, const std::string& nome,
                        std::int64_t codigo) {
  const std::string sufixo = std::to_string(codigo);
  const std::int64_t largura = TGetSQL::getInt(
      "select f.rdb$character_length from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = "
      "rf.rdb$field_source where rf.rdb$relation_name = :t and rf.rdb$field_name = :c",
      {{"t", core::upperAscii(tabela)}, {"c", core::upperAscii(coluna)}});
  if (largura <= 0 || core::utf8Length(nome) + sufixo.size() <= static_cast<std::size_t>(largura))
    return nome + sufixo;
  const std::size_t cabe = static_cast<std::size_t>(largura) > sufixo.size() ? largura - sufixo.size() : 0;
  std::size_t i = 0, n = 0;
  while (i < nome.size() && n < cabe) {
    ++i;
    while (i < nome.size() && (static_cast<unsigned char>(nome[i]) & 0xC0) == 0x80) ++i;
    ++n;
  }
  return nome.substr(0, i) + sufixo;
}

std::int32_t TGerar::Gerar_Codigo(const std::string& tabela) {
  Contexto cx(nullptr);
  return gerarGlobal(cx, tabela);
}

void TGerar::AlterarSequencia(const std::string& anmtabela, std::int64_t avalue, const std::string& anucnpj,
                              std::int64_t acdabandonado) {
  const std::string g = generatorEmpresa(tabelaCatalogada(anmtabela), anucnpj);
  Contexto cx(nullptr);
  const std::int64_t v = avalue != 0 ? avalue : cx.maiorCodigo(anmtabela);
  cx.garantirGenerator(g, v);
  // Reading the current value and changing it in one request keeps the window
  // against another workstation's step small. Going down is allowed only while
  // the generator still stands at the code given back, and then by one code at
  // most: lower values may belong to records other workstations are still
  // entering.
  cx.connection().execute(
      "EXECUTE BLOCK (v BIGINT = :v, a BIGINT = :a) AS DECLARE c BIGINT; DECLARE t BIGINT; BEGIN "
      "c = GEN_ID(" + ident(g) + ", 0); t = v; "
      "IF (a > 0 AND c = a AND t < a - 1) THEN t = a - 1; "
      "IF (t > c OR (a > 0 AND c = a)) THEN c = GEN_ID(" + g + ", t - c); END",
      {{"v", v}, {"a", acdabandonado}});
}

}  // namespace orvane::persistence
