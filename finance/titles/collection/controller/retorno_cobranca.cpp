/*
 * Imports a bank's return file: paid titles become settlements under one bank move, and the
 * outcome of each title is recorded. Both imports read the file through the slip component, refuse
 * a digest already tied to a move, demand settlement dates, decide title by title and end in
 * gravar, or in registrarSemBaixas when nothing settles. ReceberArquivoRetorno matches in one
 * query and asks for confirmation; ReceberArquivoRetornoDireto matches title by title and stops at
 * a refused registration or an unknown document. A running balance per receivable keeps several
 * titles of one file from exceeding it together.
 */
#include "finance/titles/collection/controller/retorno_cobranca.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/orm/setboleto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/errors.h"
#include "platform/dfe/crypto.h"
#include "session/classe/principal.h"

namespace orvane::finance {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace bs = bankslips;
using core::Currency;
using persistence::session;

namespace {


// "00120" gives "120"; a text of zeros alone, or an empty one, gives "", which callers treat as no
// number.
std::string semZerosAEsquerda(const std::string& s) {
  const auto i = s.find_first_not_of('0');
  return i == std::string::npos ? std::string() : s.substr(i);
}

// The kinds that lead to a settlement. The others end as a record line, or stop the direct import
// when the registration was refused, and touch no receivable.
bool liquida(bs::TZAZiTipoOcorrencia t) {
  return t == bs::toRetornoBaixaSimples || t == bs::toRetornoLiquidado ||
         t == bs::toRetornoLiquidadoAposBaixaOuNaoRegistro || t == bs::toRetornoLiquidadoEmCartorio ||
         t == bs::toRetornoLiquidadoSemRegistro;
}

// A title the return settles dates its settlement and the bank move: one the
// file gives no date for refuses the whole file before anything is shown or
// written. `porCredito`: the credit date serves as well as the occurrence's;
// `comValor`: only titles with an amount received settle.
void exigirDataDeLiquidacao(const bs::TListadeBoletos& lista, bool porCredito, bool comValor) {
  // The interactive import passes true for both flags: it can date a settlement by the credit
  // date, and it settles no title without an amount. The direct import passes false for both
  // because it dates by the occurrence alone. Titles are numbered from 1 in the message.
  for (int i = 0; i < lista.Count(); ++i) {
    const bs::TZAZiTitulo& t = lista[i];
    if (!liquida(t.OcorrenciaOriginal.Tipo) || (comValor && t.ValorRecebido.isZero())) continue;
    if (!t.DataOcorrencia.isEmpty() || (porCredito && !t.DataCredito.isEmpty())) continue;
    throw core::ValidationError("O título " + core::formatInt(i + 1) + " do arquivo de retorno (nosso número " +
                                semZerosAEsquerda(core::trimBlanks(t.NossoNumero())) + ", documento " +
                                core::trimBlanks(t.NumeroDocumento) + ") foi liquidado sem data " +
                                (porCredito ? "de crédito nem de ocorrência" : "de ocorrência") +
                                ".\rO arquivo não foi importado.");
  }
}

// Occurrences that report a title paid in a way the return does not settle:
// on account, partly or with a balance left, by cheque, on-line, while
// discounted, at the notary against the debtor's cheque, by edict.
bool pagamentoNaoBaixado(bs::TZAZiTipoOcorrencia t) {
  // Listing a kind here makes semBaixa warn the person that a payment was reported and not
  // settled. A kind in neither this list nor liquida still warns when the title has an amount
  // received.
  switch (t) {
    case bs::toRetornoLiquidadoPorConta:
    case bs::toRetornoLiquidadoParcialmente:
    case bs::toRetornoLiquidadoSaldoRestante:
    case bs::toRetornoTituloPagoEmCheque:
    case bs::toRetornoChequePendenteCompensacao:
    case bs::toRetornoChequeCompensado:
    case bs::toRetornoLiquidadoOnLine:
    case bs::toRetornoLiquidadoTituloDescontado:
    case bs::toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor:
    case bs::toRetornoBaixaPorTerSidoLiquidado:
    case bs::toRetornoBaixaLiquidadoEdital:
    case bs::toRetornoTransitoPagoCartorio:
    case bs::toRetornoBaixaCreditoCCAtravesSispag:
    case bs::toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp:
      return true;
    default:
      return false;
  }
}

// The occurrence's code: as the file wrote it where known, else the layout's
// code of its kind.
std::string codigoDaOcorrencia(const bs::TZAZiTitulo& t) {
  const std::string lido = core::trimBlanks(t.OcorrenciaOriginal.CodigoLido);
  return lido.empty() ? t.OcorrenciaOriginal.CodigoBanco() : lido;
}

// A code the bank's layout has no kind for (a layout gives its code back only
// for some kinds, so the kind read is what tells).
bool ocorrenciaDesconhecida(const bs::TZAZiTitulo& t) {
  return t.OcorrenciaOriginal.Tipo == bs::toRetornoOutrasOcorrencias;
}

// What became of one title of the return, as the return's record keeps it.
struct Desfecho {
  std::string nossoNumero, documento, codigo, ocorrencia;
  Currency recebido;
  std::int32_t cdduplicata = 0;
  char situacao = 'N';  // 'B' settled, 'N' not settled, 'R' registration refused
  std::string motivo;
  // The index is kept instead of the code because cdbaixa is read from the list in registrar,
  // after the settlements were stored; -1 stands for none.
  int baixa = -1;       // the settlement's index
};

// The title's record line, and for one that did not settle the person's line
// (empty when the occurrence reports no payment).
struct Decisao {
  Desfecho desfecho;
  std::string aviso;
};

// The outcome of a title whose occurrence does not settle: refused, a code
// the layout does not know, a payment the return does not settle, or an
// occurrence without payment.
void semBaixa(Decisao& d, const bs::TZAZiTitulo& t, const std::string& sobre) {
  // `codigo` must already be filled in, as the texts quote it, and `situacao` keeps its 'N'. An
  // unknown code is tested first, so it is named as such even when the title carries an amount.
  const bs::TZAZiTipoOcorrencia oc = t.OcorrenciaOriginal.Tipo;
  if (ocorrenciaDesconhecida(t)) {
    d.desfecho.motivo = "Ocorrência " + d.desfecho.codigo + " desconhecida do layout do banco";
    d.aviso = "O documento " + sobre + " teve a ocorrência " + d.desfecho.codigo +
              ", que o layout do banco não conhece, e não foi baixado.";
  } else if (pagamentoNaoBaixado(oc) || !t.ValorRecebido.isZero()) {
    const std::string qual = d.desfecho.codigo + " (" + bs::texto(oc) + ")";
    d.desfecho.motivo = "Ocorrência " + qual + " não é baixada pelo retorno";
    d.aviso = "O documento " + sobre + " teve a ocorrência " + qual + ", que o retorno não baixa.";
  } else {
    // No notice is set here: with neither a payment kind nor an amount, the title is kept in the
    // record without troubling the person.
    d.desfecho.motivo = "Ocorrência sem pagamento";
  }
}

// The slip number as the dialog shows it: Sicredi's characters 5 to 9, Ailos's
// last 9 (its return puts the beneficiary's account before them), no leading
// zeros.
std::string nossoNumeroMostrado(const bs::TZAZiTitulo& t, bs::TZAZiTipoCobranca banco) {
  // For cobSicred "123456789" gives "56789", and four characters or fewer give "". For
  // cobBancoCECRED "00123456000000789" is cut to "000000789" and shown as "789". The zeros go
  // last, since the cuts count positions in the full number.
  std::string n = core::trimBlanks(t.NossoNumero());
  if (banco == bs::cobSicred) n = n.size() > 4 ? n.substr(4, 5) : std::string();
  if (banco == bs::cobBancoCECRED && n.size() > 9) n = n.substr(n.size() - 9);
  return semZerosAEsquerda(n);
}

// The title's document: Santander's own number first.
std::string documentoDoTitulo(const bs::TZAZiTitulo& t, bs::TZAZiTipoCobranca banco) {
  if (banco == bs::cobSantander) {
    const std::string seu = semZerosAEsquerda(core::trimBlanks(t.SeuNumero));
    if (!seu.empty()) return seu;
  }
  return core::trimBlanks(t.NumeroDocumento);
}

std::string valorTexto(Currency v) { return v.toString(); }

std::string dataTexto(core::Date d) { return core::displayDate(d); }

// What the settlement of a title reads of its receivable.
struct Receber {
  std::int32_t cdduplicata = 0;
  std::int64_t status = 0;
  Currency saldo, face, comissao;
};

// Reads within the caller's transaction. Null amounts become zero, and a receivable that is not
// found comes back with code 0, state 0 and no balance.
Receber lerReceber(db::Transaction& tr, std::int32_t cdduplicata) {
  Receber r;
  db::Statement st(tr,
                   "select cdduplicata, cdstduplicata, vlsaldo, vlduplicata, vlcomissao from duplicata where "
                   "cdempresa=:e and cdduplicata=:d");
  st.set("e", session().cdempresa());
  st.set("d", cdduplicata);
  st.execute();
  if (st.fetch()) {
    r.cdduplicata = cdduplicata;
    r.status = st.isNull(1) ? 0 : st.asInt64(1);
    auto moeda = [&](int i) { return st.isNull(i) ? Currency() : Currency::parse(st.asString(i)); };
    r.saldo = moeda(2);
    r.face = moeda(3);
    r.comissao = moeda(4);
  }
  st.closeCursor();
  return r;
}

// The settlement of a paid title: the amount received less the interest plus
// the discount and the abatement, with the bank's collection expense on a
// title settled at the notary, or on a plain settled one when the setting asks.
TBaixa baixaDoTitulo(const bs::TZAZiTitulo& t, const Receber& r, bool despesaNoLiquidado) {
  const Currency juros = Currency::fromDouble(std::round(t.ValorMoraJuros * 10000.0) / 10000.0);
  const bs::TZAZiTipoOcorrencia oc = t.OcorrenciaOriginal.Tipo;
  TBaixa b;
  b.cdduplicata = r.cdduplicata;
  // The amount taken off the balance. Received 95.00 with interest 5.00 and discount 10.00 gives
  // 95 - 5 + 10 = 100.00, and vlliquido below comes back to 100 + 5 - 10 = 95.00.
  b.vlbaixa = t.ValorRecebido - juros + t.ValorDesconto + t.ValorAbatimento;
  // With an expense of 3.00 these become 103.00 and 98.00: it raises both what is taken off the
  // receivable and what the move adds up.
  if (oc == bs::toRetornoLiquidadoEmCartorio || (oc == bs::toRetornoLiquidado && despesaNoLiquidado))
    b.vlbaixa += t.ValorDespesaCobranca;
  b.vljuro = juros;
  b.vldesconto = t.ValorDesconto;
  b.vlabatimento = t.ValorAbatimento;
  b.vlmulta = {};
  b.vldevolucao = {};
  b.vlliquido = b.vlbaixa + b.vljuro - b.vldesconto - b.vlabatimento + b.vlmulta;
  // The commission is the receivable's, in proportion to the base: 90.00 (100.00 less a discount
  // of 10.00) of a face of 1,000.00 with commission 50.00 gives 4.50. The raw values are scaled
  // integers, so multiplying two and dividing by one leaves the scale in once, and dividing by
  // kScale takes it out. A face of zero cannot be divided by and gives no commission.
  const Currency base = b.vlbaixa - b.vldesconto - b.vlabatimento;
  b.vlcomissao = r.face.isZero() ? Currency()
                                 : moeda(static_cast<long double>(base.raw()) * r.comissao.raw() / r.face.raw() /
                                         Currency::kScale);
  return b;
}

// The return's record: the file and its move, and what became of each title.
void registrar(db::Transaction& tr, std::int32_t cdsetboleto, std::int32_t cdmovbancario, const std::string& arquivo,
               const std::string& sha, const std::vector<Desfecho>& desfechos, const std::vector<TBaixa>& baixas) {
  // `baixas` must already be stored, since cdbaixa is read from it by index; with an empty list,
  // no outcome may point to a settlement. The order of `desfechos` becomes nuposicao, counted from
  // 0, and both imports push one outcome per title, so it is the title's place in the list read
  // from the file.
  persistence::SessionContext& sessao = session();
  const std::int64_t e = sessao.cdempresa();
  const std::int32_t cd = persistence::TGerar::GerarCodigo(tr, "retornocobranca");
  const core::DateTime agora = sessao.serverTimestamp();
  tr.execute(
      "insert into retornocobranca (cdempresa, cdretornocobranca, cdsetboleto, cdmovbancario, nmarquivo, dssha256, "
      "cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, tsalteracao) values (:e, :r, :s, :m, :a, :h, "
      ":u, :u, :c, :c, :t, :t)",
      {{"e", e},
       {"r", cd},
       {"s", cdsetboleto},
       {"m", cdmovbancario ? core::Value(cdmovbancario) : core::Value()},
       {"a", arquivo},
       {"h", sha},
       {"u", sessao.cdusuario()},
       {"c", sessao.cdcomputador()},
       {"t", agora}});
  if (desfechos.empty()) return;
  std::vector<std::vector<core::Value>> linhas;
  linhas.reserve(desfechos.size());
  auto nulo = [](std::int64_t v) { return v ? core::Value(v) : core::Value(); };
  for (std::size_t i = 0; i < desfechos.size(); ++i) {
    const Desfecho& d = desfechos[i];
    const std::int32_t cdbaixa = d.baixa >= 0 ? baixas[static_cast<std::size_t>(d.baixa)].cdbaixa : 0;
    // The file's texts as far as the columns hold them, cut by characters.
    linhas.push_back({e, cd, static_cast<std::int32_t>(i), app::PrimeirosCaracteres(d.nossoNumero, 25),
                      app::PrimeirosCaracteres(d.documento, 25), nulo(d.cdduplicata),
                      app::PrimeirosCaracteres(d.codigo, 10), app::PrimeirosCaracteres(d.ocorrencia, 100), d.recebido,
                      std::string(1, d.situacao),
                      d.motivo.empty() ? core::Value() : core::Value(app::PrimeirosCaracteres(d.motivo, 250)),
                      nulo(cdbaixa)});
  }
  db::ArrayWriter(tr,
                  "insert into itretornocobranca (cdempresa, cdretornocobranca, nuposicao, nunossonumero, nudocumento, "
                  "cdduplicata, cdocorrencia, nmocorrencia, vlrecebido, tpsituacao, dsmotivo, cdbaixa) values (:e, :r, "
                  ":p, :n, :d, :du, :o, :no, :v, :s, :mo, :b)")
      .execute(linhas);
}

// The record of a return that settled nothing, in a transaction of its own.
void registrarSemBaixas(std::int32_t cdsetboleto, const std::string& arquivo, const std::string& sha,
                        const std::vector<Desfecho>& desfechos) {
  // Move code 0 is stored as null and no settlements are passed. movbancarioarquivoretorno gets no
  // row, so refusarSeImportado does not stop the same file from being imported again.
  db::Transaction tr(session().confire());
  registrar(tr, cdsetboleto, 0, arquivo, sha, desfechos, {});
  tr.commit();
}

// The bank move with its settlements, the stored file and the return's
// record, in one transaction; the file's digest is looked up there first.
std::int32_t gravar(TMovBancario& m, std::vector<TBaixa>& baixas, const std::string& bytes, const std::string& sha,
                    std::int32_t cdsetboleto, const std::string& arquivo, const std::vector<Desfecho>& desfechos) {
  // The settlements need the move's code and the record needs the settlements' codes, which fixes
  // the order: move, settlements, then the record. They share one transaction with the stored
  // file, so no step is committed without the others.
  const std::int64_t e = session().cdempresa();
  // Joined to the move, so a digest whose move is gone does not count as imported; 0 means not
  // found.
  auto jaImportado = [&](db::Transaction& tr) -> std::int32_t {
    db::Statement st(tr,
                     "select first 1 a.cdmovbancario from movbancarioarquivoretorno a join movbancario m on "
                     "m.cdempresa=a.cdempresa and m.cdmovbancario=a.cdmovbancario where a.cdempresa=:e and "
                     "a.dssha256=:h");
    st.set("e", e);
    st.set("h", sha);
    st.execute();
    const std::int32_t n = st.fetch() ? static_cast<std::int32_t>(st.asInt64(0)) : 0;
    st.closeCursor();
    return n;
  };
  auto recusar = [](std::int32_t n) {
    throw core::ValidationError("Arquivo de retorno já importado no movimento bancário " + core::formatInt(n) + ".");
  };
  try {
    db::Transaction tr(session().confire());
    if (const std::int32_t n = jaImportado(tr)) recusar(n);
    // The file of a move deleted since may be imported again.
    tr.execute("delete from movbancarioarquivoretorno where cdempresa=:e and dssha256=:h", {{"e", e}, {"h", sha}});
    BalanceService sv(tr);
    sv.incluirMovimento(m);
    for (TBaixa& b : baixas) b.cdmovbancario = m.cdmovbancario;
    sv.incluirBaixasDeTitulos(baixas);
    tr.execute("insert into movbancarioarquivoretorno (cdempresa, cdmovbancario, arquivoretorno, dssha256) values "
               "(:e, :m, :a, :h)",
               {{"e", e}, {"m", m.cdmovbancario}, {"a", core::Blob{bytes}}, {"h", sha}});
    registrar(tr, cdsetboleto, m.cdmovbancario, arquivo, sha, desfechos, baixas);
    tr.commit();
  } catch (const db::DbError& erro) {
    // Another workstation imported the same file while this one settled it.
    if (erro.kind() == db::DbErrorKind::UniqueViolation) {
      // The handler runs after the try block's `tr` is destroyed, so a new transaction is opened,
      // which can see what the other workstation committed. When no move is found the violation
      // came from something else, and the original error goes on.
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      const std::int32_t n = jaImportado(tr);
      tr.commit();
      if (n) recusar(n);
    }
    throw;
  }
  return m.cdmovbancario;
}

// An early look, before the person is shown anything. It does not replace the one in gravar, since
// another workstation may import the file in between.
void refusarSeImportado(const std::string& sha) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select first 1 a.cdmovbancario from movbancarioarquivoretorno a join movbancario m on "
                   "m.cdempresa=a.cdempresa and m.cdmovbancario=a.cdmovbancario where a.cdempresa=:e and "
                   "a.dssha256=:h");
  st.set("e", session().cdempresa());
  st.set("h", sha);
  st.execute();
  const std::int32_t n = st.fetch() ? static_cast<std::int32_t>(st.asInt64(0)) : 0;
  st.closeCursor();
  tr.commit();
  if (n) throw core::ValidationError("Arquivo de retorno já importado no movimento bancário " + core::formatInt(n) + ".");
}

// Reads the file into the glue's component after checking it against the setting.
void lerRetorno(TBoletoZazi& glue, std::int32_t acdsetboleto, const std::string& arquivo) {
  // The setting, bank and beneficiary are configured first because the component reads the file by
  // them, and the file is checked before it is parsed. Callers keep `glue` alive while they use
  // the title list, which they hold as a reference into it.
  glue.Carregar(acdsetboleto);
  glue.ConfigurarImpressao("dsboleto");
  glue.Configurarbanco();
  glue.ConfigurarCedente();
  const fs::path p(arquivo);
  glue.ZAZiBoleto().NomeArqRetorno = p.filename().string();
  glue.ZAZiBoleto().DirArqRetorno = p.parent_path().string();
  glue.ValidarArquivo(arquivo);
  glue.ZAZiBoleto().LerRetorno();
}

// The receivables of the setting whose slip number is one of `numeros`: the
// numbers go into the transaction's work table, joined to the receivables by
// the slip number's index.
struct Achado {
  std::int32_t cd;
  std::string nuduplicata, cliente, status;
  Receber receber;
};
using PorNumero = std::unordered_map<std::string, std::vector<Achado>>;

// Needs a transaction that may write, for the work table. Rows left from earlier use are deleted
// first, or their receivables would be found too. `numeros` should hold no number twice: a
// repeated one would join the same receivable twice.
void buscarPorNumero(db::Transaction& tr, std::int32_t cdsetboleto, const std::vector<std::string>& numeros,
                     PorNumero& achados) {
  tr.execute("delete from tmpnossonumero");
  std::vector<std::vector<core::Value>> linhas;
  linhas.reserve(numeros.size());
  for (const std::string& n : numeros) linhas.push_back({n});
  db::ArrayWriter(tr, "insert into tmpnossonumero (nunossonumero) values (:n)").execute(linhas);
  // The +0 turns company and setting into expressions, which a plain index on those columns cannot
  // serve, so the search goes by the slip number. The left joins keep a receivable whose customer
  // or state has no row.
  db::Statement st(tr,
                   "select d.cdduplicata, d.nunossonumero, d.nuduplicata, c.nmcliente, s.nmstduplicata, d.cdstduplicata, "
                   "d.vlsaldo, d.vlduplicata, d.vlcomissao from "
                   "tmpnossonumero t join duplicata d on d.nunossonumero=t.nunossonumero left join cliente c on "
                   "c.cdempresa=d.cdempresa and c.cdcliente=d.cdcliente left join stduplicata s on "
                   "s.cdstduplicata=d.cdstduplicata where d.cdempresa+0=:e and d.cdsetboleto+0=:s");
  st.set("e", session().cdempresa());
  st.set("s", cdsetboleto);
  st.execute();
  auto t = [&](int c) { return st.isNull(c) ? std::string() : core::trimRight(st.asString(c)); };
  auto moeda = [&](int i) { return st.isNull(i) ? Currency() : Currency::parse(st.asString(i)); };
  while (st.fetch()) {
    Achado a{static_cast<std::int32_t>(st.asInt64(0)), core::trimBlanks(t(2)), t(3), t(4), {}};
    a.receber.cdduplicata = a.cd;
    a.receber.status = st.isNull(5) ? 0 : st.asInt64(5);
    a.receber.saldo = moeda(6);
    a.receber.face = moeda(7);
    a.receber.comissao = moeda(8);
    // Keyed by the trimmed number, the form in which casar looks it up; several receivables may
    // share one number.
    achados[core::trimBlanks(t(1))].push_back(std::move(a));
  }
  st.closeCursor();
}

// The dialog's lines, and the receivables of the setting that answer to each
// title (by the slip number as shown and in the bank's stored form, and by
// the document when the title has one), looked up in one query.
void casar(DialogoRetorno& d, const bs::TListadeBoletos& lista, std::unordered_map<std::int32_t, Receber>& receberes) {
  // Works in two passes: the first builds a line per title and collects the numbers to search, the
  // second gives the lines their receivables. `guardado` runs parallel to the lines by position.
  d.linhas.clear();
  d.linhas.reserve(static_cast<std::size_t>(lista.Count()));
  std::vector<std::string> guardado, numeros;
  std::unordered_set<std::string> vistos;
  for (int i = 0; i < lista.Count(); ++i) {
    const bs::TZAZiTitulo& t = lista[i];
    LinhaRetorno l;
    l.posicao = i;
    l.documento = core::trimBlanks(t.NumeroDocumento);
    l.nossoNumero = nossoNumeroMostrado(t, d.banco);
    l.retorno = bs::texto(t.OcorrenciaOriginal.Tipo);
    l.vencimento = t.Vencimento();
    l.ocorrencia = t.DataOcorrencia;
    l.credito = t.DataCredito;
    l.recebido = t.ValorRecebido;
    l.juros = Currency::fromDouble(std::round(t.ValorMoraJuros * 10000.0) / 10000.0);
    l.desconto = t.ValorDesconto;
    l.abatimento = t.ValorAbatimento;
    l.despesa = t.ValorDespesaCobranca;
    guardado.push_back(TRetornoCobranca::NossoNumeroGuardado(l.nossoNumero, d.banco, d.layout));
    // Up to three spellings go into the search. For cobBancoob a shown "123" has the stored form
    // "0000123", so the two differing texts are searched once each; `vistos` drops repeats across
    // titles as well.
    for (const std::string& n : {l.nossoNumero, semZerosAEsquerda(guardado.back()), guardado.back()})
      if (!n.empty() && vistos.insert(n).second) numeros.push_back(n);
    d.linhas.push_back(std::move(l));
  }
  PorNumero porNumero;
  {
    // Not read-only because the work table is written; the rollback throws its rows away, and the
    // receivables were just read.
    db::Transaction tr(session().confire());
    buscarPorNumero(tr, d.cdsetboleto, numeros, porNumero);
    tr.rollback();
  }
  for (std::size_t i = 0; i < d.linhas.size(); ++i) {
    LinhaRetorno& l = d.linhas[i];
    // Pointers into `porNumero`, which is not changed any more, so they stay valid.
    std::vector<const Achado*> achados;
    for (const std::string& n : {l.nossoNumero, semZerosAEsquerda(guardado[i]), guardado[i]}) {
      const auto it = porNumero.find(n);
      if (it == porNumero.end()) continue;
      for (const Achado& a : it->second) {
        // A title with a document has to agree on it as well as on the number: a receivable
        // numbered 55 does not match a title of document 54 that has the same slip number. Without
        // a document the number alone decides.
        if (!l.documento.empty() && a.nuduplicata != l.documento) continue;
        // Equal spellings find the same receivable again; counted twice it would look like several
        // and not be settled.
        if (std::any_of(achados.begin(), achados.end(), [&](const Achado* x) { return x->cd == a.cd; })) continue;
        achados.push_back(&a);
      }
    }
    // With several matches the line shows the first one, and `encontrados` above 1 is what keeps
    // it from being settled.
    l.encontrados = static_cast<int>(achados.size());
    if (achados.empty()) continue;
    l.cdduplicata = achados.front()->cd;
    l.cliente = achados.front()->cliente;
    l.status = achados.front()->status;
    receberes[l.cdduplicata] = achados.front()->receber;
  }
}

}  // namespace

// Turns the number as shown into the form kept on the receivable. For cobBancoob it is filled up
// to seven characters: "123" becomes "0000123", and seven or more stay. For cobSantander with c240
// the last character goes, "12345" to "1234". The cobBanrisul cut needs more than two characters,
// so a short number is not emptied. An empty number stays empty.
std::string TRetornoCobranca::NossoNumeroGuardado(const std::string& mostrado, bs::TZAZiTipoCobranca banco,
                                                  bs::TZAZiLayoutRemessa layout) {
  if (banco == bs::cobBancoob && !mostrado.empty() && mostrado.size() <= 6)
    return std::string(7 - mostrado.size(), '0') + mostrado;
  if (banco == bs::cobSantander && layout == bs::c240 && !mostrado.empty())
    return mostrado.substr(0, mostrado.size() - 1);
  // Banrisul's CNAB 400 return carries the number with its two ASBACE digits.
  if (banco == bs::cobBanrisul && layout == bs::c400 && mostrado.size() > 2)
    return mostrado.substr(0, mostrado.size() - 2);
  return mostrado;
}

std::string TRetornoCobranca::Sha256Arquivo(const std::string& bytes) {
  return platform::dfe::hexLower(platform::dfe::sha256(bytes));
}

// Returns the code of the bank move, or 0 when the file has no titles, the person cancels or
// nothing settles. Cancelling and an empty file leave no record; a confirmed file that settled
// nothing does. Refusals come as ValidationError.
std::int32_t TRetornoCobranca::ReceberArquivoRetorno(std::int32_t acdsetboleto, const std::string& arquivo) {
  TBoletoZazi glue;
  lerRetorno(glue, acdsetboleto, arquivo);
  const bs::TListadeBoletos& lista = glue.ZAZiBoleto().ListadeBoletos();
  if (lista.Count() == 0) return 0;
  // The bytes the titles were read from, not the file read again.
  const std::string bytes = glue.ZAZiBoleto().ArquivoRetornoLido();
  const std::string sha = Sha256Arquivo(bytes);
  refusarSeImportado(sha);
  exigirDataDeLiquidacao(lista, true, true);

  DialogoRetorno d;
  d.arquivo = arquivo;
  d.cdbanco = glue.Conta.cdbanco;
  d.cdsetboleto = acdsetboleto;
  d.layout = glue.ZAZiBoleto().LayoutRemessa;
  d.banco = glue.ZAZiBoleto().Banco().TipoCobranca();
  // The receivables as the dialog shows them: the balance service checks
  // them again under their locks when it settles.
  std::unordered_map<std::int32_t, Receber> receberes;
  casar(d, lista, receberes);
  if (!confirmarRetorno(d)) return 0;

  const bool porOcorrencia = glue.Conta.bodtliquidacaoretornocobranca == "S";
  const bool despesa = glue.SetBoleto.bodespesaretornoliquidado == "S";
  TMovBancario m;
  m.cdconta = glue.SetBoleto.cdconta;
  m.cdnatureza = "C";
  m.cdmovimentacao = 3;
  m.boconciliado = "N";
  m.dtemissao = lista[0].DataCredito.isEmpty() ? lista[0].DataOcorrencia : lista[0].DataCredito;

  std::vector<TBaixa> baixas;
  std::vector<std::string> erros;
  std::vector<Desfecho> desfechos;
  desfechos.reserve(static_cast<std::size_t>(lista.Count()));
  std::map<std::int32_t, Currency> saldos;  // what is left of each receivable as the file settles it
  {
    auto progresso = session().interaction().startProgress("Processando retorno de cobrança", 1);
    progresso->setMax(0, lista.Count());
    for (int i = 0; i < lista.Count(); ++i) {
      progresso->step(0, "");
      const bs::TZAZiTitulo& t = lista[i];
      const LinhaRetorno& l = d.linhas[static_cast<std::size_t>(i)];
      const bs::TZAZiTipoOcorrencia oc = t.OcorrenciaOriginal.Tipo;
      const std::string documento = documentoDoTitulo(t, d.banco);
      Decisao x;
      x.desfecho.nossoNumero = l.nossoNumero;
      x.desfecho.documento = documento;
      x.desfecho.codigo = codigoDaOcorrencia(t);
      x.desfecho.ocorrencia = bs::texto(oc);
      x.desfecho.recebido = t.ValorRecebido;
      x.desfecho.cdduplicata = l.encontrados == 1 ? l.cdduplicata : 0;
      const std::string sobre =
          documento + " com o nosso número " + l.nossoNumero + " com valor " + valorTexto(t.ValorRecebido);
      // An early return leaves `situacao` at 'N' unless the branch set it, and may fill `aviso`;
      // the lines after the call store the outcome whichever way it ended. The tests go from the
      // occurrence to the match and then to the receivable, so the reason kept is the first that
      // applies.
      auto decidir = [&]() {
        if (oc == bs::toRetornoRegistroRecusado) {
          x.desfecho.situacao = 'R';
          x.desfecho.motivo = "Registro recusado";
          x.aviso = "O boleto do nosso número " + l.nossoNumero + " e documento " + l.documento +
                    " deu retorno de registro recusado.";
          return;
        }
        if (!liquida(oc)) {
          semBaixa(x, t, sobre);
          return;
        }
        if (t.ValorRecebido.isZero()) {
          x.desfecho.motivo = "Liquidação sem valor recebido";
          return;
        }
        if (l.cdduplicata == 0) {
          x.desfecho.motivo = "Contas a receber não encontrado";
          x.aviso = "Não foi encontrato o documento " + sobre + " para realizar a baixa.";
          return;
        }
        // Tested after the missing match, as cdduplicata holds the first match even when there are
        // several.
        if (l.encontrados > 1) {
          x.desfecho.motivo = "Mais de um contas a receber";
          x.aviso = "O documento " + sobre + " corresponde a mais de um contas a receber e não foi baixado.";
          return;
        }
        const auto achado = receberes.find(l.cdduplicata);
        const Receber r = achado == receberes.end() ? Receber() : achado->second;
        if (r.status != 1 && r.status != 4) {
          x.desfecho.motivo = "Contas a receber já baixado";
          x.aviso = "Já foi baixado O documento " + sobre + ".";
          return;
        }
        TBaixa b = baixaDoTitulo(t, r, despesa);
        // try_emplace puts the stored balance in at the receivable's first title and leaves it
        // alone afterwards. With a balance of 100.00 and two titles of 60.00, the first leaves
        // 40.00 and the second is refused.
        auto [it, novo] = saldos.try_emplace(r.cdduplicata, r.saldo);
        if (b.vlbaixa > it->second) {
          x.desfecho.motivo = "Baixaria " + valorTexto(b.vlbaixa) + ", mais que o saldo de " + valorTexto(it->second);
          x.aviso = "O documento " + sobre + " baixaria " + valorTexto(b.vlbaixa) + ", mais que o saldo de " +
                    valorTexto(it->second) + " do contas a receber, e não foi baixado.";
          return;
        }
        it->second -= b.vlbaixa;
        // A first title without dates leaves the move to the first one that has them.
        if (m.dtemissao.isEmpty()) m.dtemissao = t.DataOcorrencia;
        // The move follows the credit dates of the titles as they settle: credits of the 10th and
        // then the 12th give one settlement on each date and a move dated the 12th, unless the
        // account dates by occurrence.
        if (!t.DataCredito.isEmpty() && t.DataCredito != m.dtemissao) m.dtemissao = t.DataCredito;
        b.dtbaixa = m.dtemissao;
        // When the account dates by occurrence, that date replaces the credit date on the
        // settlement and on the move.
        if (porOcorrencia && !t.DataOcorrencia.isEmpty()) {
          b.dtbaixa = t.DataOcorrencia;
          m.dtemissao = t.DataOcorrencia;
        }
        b.dtapuracao = b.dtbaixa;
        b.nubaixa = documento;
        x.desfecho.situacao = 'B';
        x.desfecho.baixa = static_cast<int>(baixas.size());
        baixas.push_back(std::move(b));
      };
      decidir();
      if (!x.aviso.empty()) erros.push_back(std::move(x.aviso));
      desfechos.push_back(std::move(x.desfecho));
    }
  }
  // Shown before anything is written, and it stops nothing: the titles that did settle go on to be
  // stored.
  if (!erros.empty()) {
    std::string texto;
    for (const std::string& e : erros) texto += e + "\n";
    session().interaction().showText(texto, "Retorno de Cobrança");
  }
  if (baixas.empty()) {
    registrarSemBaixas(acdsetboleto, arquivo, sha, desfechos);
    return 0;
  }
  // Summed from the settlements accepted, so the move equals their net amounts and not the file's
  // total.
  for (const TBaixa& b : baixas) m.vllancamento += b.vlliquido;
  const std::int32_t cd = gravar(m, baixas, bytes, sha, acdsetboleto, arquivo, desfechos);
  session().interaction().inform("Importação do arquivo de retorno de cobrança\rrealizado com a data de " +
                                 dataTexto(m.dtemissao) + ".");
  return cd;
}

// A single setting on the account is used without asking; with several the person chooses, and 0
// from that choice ends quietly. Choosing no file raises an error instead of returning 0.
std::int32_t TRetornoCobranca::ReceberArquivoRetornoDaConta(std::int32_t acdconta) {
  TsetboletoList configuracoes;
  configuracoes.Ler("cdconta", acdconta);
  if (configuracoes.empty())
    throw core::ValidationError(
        "Não existe configuração de boleto para esta conta\r" +
        core::trimRight(persistence::TGetSQL::getStr("select nmconta from conta where cdempresa=:e and cdconta=:c",
                                                     {{"e", session().cdempresa()}, {"c", acdconta}})) +
        ".");
  const std::int32_t cd =
      configuracoes.Count() == 1 ? configuracoes[0].cdsetboleto : escolherSetBoleto(acdconta);
  if (cd == 0) return 0;
  const auto arquivo = session().interaction().chooseOpenFile("", "");
  if (!arquivo || arquivo->empty()) throw core::ValidationError("Não foi possível realizar a leitura do arquivo.");
  return ReceberArquivoRetorno(cd, arquivo->string());
}

// Imports without a confirmation dialog and is stricter: a refused registration or a document not
// found raises and nothing of the file is stored, even when earlier titles could be settled.
// Ambiguous matches and amounts above the balance are listed to the person and left out.
std::int32_t TRetornoCobranca::ReceberArquivoRetornoDireto(std::int32_t acdsetboleto, const std::string& arquivo) {
  TBoletoZazi glue;
  lerRetorno(glue, acdsetboleto, arquivo);
  const bs::TListadeBoletos& lista = glue.ZAZiBoleto().ListadeBoletos();
  if (lista.Count() == 0) return 0;
  // The bytes the titles were read from, not the file read again.
  const std::string bytes = glue.ZAZiBoleto().ArquivoRetornoLido();
  const std::string sha = Sha256Arquivo(bytes);
  refusarSeImportado(sha);
  exigirDataDeLiquidacao(lista, false, false);
  const bs::TZAZiTipoCobranca banco = glue.ZAZiBoleto().Banco().TipoCobranca();
  const bs::TZAZiLayoutRemessa layout = glue.ZAZiBoleto().LayoutRemessa;
  const bool despesa = glue.SetBoleto.bodespesaretornoliquidado == "S";

  TMovBancario m;
  m.cdconta = glue.SetBoleto.cdconta;
  m.cdnatureza = "C";
  m.cdmovimentacao = 3;
  m.boconciliado = "N";
  m.dtemissao = lista[0].DataOcorrencia;
  std::vector<TBaixa> baixas;
  std::vector<std::string> erros;
  std::vector<Desfecho> desfechos;
  std::map<std::int32_t, Currency> saldos;
  {
    // Read-only while deciding; the block closes it before gravar opens the transaction that
    // writes.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    auto progresso = session().interaction().startProgress("Processando retorno de cobrança", 1);
    progresso->setMax(0, lista.Count());
    for (int i = 0; i < lista.Count(); ++i) {
      progresso->step(0, "");
      const bs::TZAZiTitulo& t = lista[i];
      const std::string nn = semZerosAEsquerda(core::trimBlanks(t.NossoNumero()));
      const std::string documento = core::trimBlanks(t.NumeroDocumento);
      if (t.OcorrenciaOriginal.Tipo == bs::toRetornoRegistroRecusado)
        throw core::ValidationError("O boleto do nosso número " + nn + " e documento " + documento +
                                    "\rdeu retorno de registro recusado.");
      Decisao x;
      x.desfecho.nossoNumero = nn;
      x.desfecho.documento = documento;
      x.desfecho.codigo = codigoDaOcorrencia(t);
      x.desfecho.ocorrencia = bs::texto(t.OcorrenciaOriginal.Tipo);
      x.desfecho.recebido = t.ValorRecebido;
      // Has to run once for a title that does not raise, since the position in `desfechos` becomes
      // nuposicao in the record.
      auto anotar = [&]() {
        if (!x.aviso.empty()) erros.push_back(x.aviso);
        desfechos.push_back(x.desfecho);
      };
      if (!liquida(t.OcorrenciaOriginal.Tipo)) {
        semBaixa(x, t, documento + " com o nosso número " + nn + " com valor " + valorTexto(t.ValorRecebido));
        anotar();
        continue;
      }
      std::string numero = nn;
      // Receivables keep the number without its last character under this layout, so "12345" is
      // searched as "1234"; `nn` stays whole for the messages.
      if (banco == bs::cobSantander && layout == bs::c240 && !numero.empty()) numero.pop_back();
      // Document or slip number is enough here, where casar wants both to agree when the title has
      // a document. A receivable already settled is outside states 1 and 4 and so counts as not
      // found.
      std::string sql =
          "select cdduplicata from duplicata where cdempresa=:e and cdstduplicata in (1,4) and (nuduplicata=:d or "
          "nunossonumero=:n";
      // Also finds a number stored with a suffix after a hyphen: "123" matches "123-4" but not
      // "1234". The parameter is set under the same condition, as it exists in the text only then.
      if (banco == bs::cobBancoob) sql += " or nunossonumero like :p";
      sql += ")";
      db::Statement st(tr, sql);
      st.set("e", session().cdempresa());
      st.set("d", documento);
      st.set("n", numero);
      if (banco == bs::cobBancoob) st.set("p", numero + "-%");
      st.execute();
      std::vector<std::int32_t> achados;
      while (st.fetch()) achados.push_back(static_cast<std::int32_t>(st.asInt64(0)));
      st.closeCursor();
      const std::string sobre = documento + " com o nosso número " + nn + " com valor " + valorTexto(t.ValorRecebido);
      if (achados.empty())
        throw core::ValidationError("Não foi encontrado o documento " + documento + " com o\rnosso número " + nn +
                                    "\rcom valor " + valorTexto(t.ValorRecebido) + "\rpara realizar a baixa.");
      if (achados.size() > 1) {
        x.desfecho.motivo = "Mais de um contas a receber";
        x.aviso = "O documento " + sobre + " corresponde a mais de um contas a receber e não foi baixado.";
        anotar();
        continue;
      }
      x.desfecho.cdduplicata = achados.front();
      const Receber r = lerReceber(tr, achados.front());
      TBaixa b = baixaDoTitulo(t, r, despesa);
      // The balance read from the database does not know the settlements still in memory; `saldos`
      // carries what is left from one title to the next of the same receivable.
      auto [it, novo] = saldos.try_emplace(r.cdduplicata, r.saldo);
      if (b.vlbaixa > it->second) {
        x.desfecho.motivo = "Baixaria " + valorTexto(b.vlbaixa) + ", mais que o saldo de " + valorTexto(it->second);
        x.aviso = "O documento " + sobre + " baixaria " + valorTexto(b.vlbaixa) + ", mais que o saldo de " +
                  valorTexto(it->second) + " do contas a receber, e não foi baixado.";
        anotar();
        continue;
      }
      it->second -= b.vlbaixa;
      b.dtbaixa = t.DataOcorrencia;
      // The move keeps the first date it got: the first title's occurrence, or the first settled
      // one's when that is empty. Later dates do not change it, unlike in the interactive import.
      if (m.dtemissao.isEmpty()) m.dtemissao = b.dtbaixa;
      b.dtapuracao = b.dtbaixa;
      b.nubaixa = documento;
      x.desfecho.situacao = 'B';
      x.desfecho.baixa = static_cast<int>(baixas.size());
      anotar();
      baixas.push_back(std::move(b));
    }
    tr.commit();
  }
  if (!erros.empty()) {
    std::string texto;
    for (const std::string& e : erros) texto += e + "\n";
    session().interaction().showText(texto, "Retorno de Cobrança");
  }
  if (baixas.empty()) {
    registrarSemBaixas(acdsetboleto, arquivo, sha, desfechos);
    return 0;
  }
  for (const TBaixa& b : baixas) m.vllancamento += b.vlliquido;
  const std::int32_t cd = gravar(m, baixas, bytes, sha, acdsetboleto, arquivo, desfechos);
  session().interaction().inform("Importação do arquivo de retorno de cobrança\rrealizado com a data de " +
                                 dataTexto(m.dtemissao) + ".");
  return cd;
}

}  // namespace orvane::finance
