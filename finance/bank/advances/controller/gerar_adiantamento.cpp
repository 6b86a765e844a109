/*
 * Loads, checks and saves a customer or supplier advance held as three linked rows. Abrir sets the
 * kind, the company flags and the show-only state that the other methods read, so it runs first.
 * Leaving a field calls its Sair method, which refuses a bad value and may fill other fields.
 * Confirmar tests the fields as a whole before Gravar, which does not call it, writes the move,
 * the advance and the settlement row in that order, each needing a code from the one before.
 */
#include "finance/bank/advances/controller/gerar_adiantamento.h"

#include "accounting/accounts/model/plconta.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/model/conta.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/advances/orm/adntcliente.h"
#include "finance/bank/advances/orm/adntfornecedor.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Marked noreturn because callers rely on it to stop: the code after a refusal takes the check as
// passed.
[[noreturn]] void recusarGa(const std::string& m, const std::string& controle = {}) {
  throw core::ValidationError(m, controle);
}
std::string obrigatorioGa(const std::string& palavra) { return palavra + " é um campo obrigatório."; }
// A column name cannot be a bound parameter, so it is joined into the text after
// checkSqlIdentifier. Any value other than "S", once trimmed, counts as off.
bool flagGa(const char* coluna) {
  return core::trimBlanks(TGetSQL::getStr(std::string("select ") + core::checkSqlIdentifier(coluna) +
                                              " from empresa where cdempresa=:e",
                                          {{"e", session().cdempresa()}})) == "S";
}

}  // namespace

void TControllerGerarAdiantamento::Abrir(const std::string& tipo, std::int32_t conta, std::int32_t codigo,
                                         bool bofechado, std::int64_t pessoa, std::int32_t cdordcompra,
                                         Currency vl) {
  // cliente() takes any other word as supplier, so a misspelt kind has to stop here or it would
  // open a supplier advance.
  if (tipo != "adntcliente" && tipo != "adntfornecedor") throw std::invalid_argument("tipo de adiantamento: " + tipo);
  tipo_ = tipo;
  codigo_ = codigo;
  somenteLeitura_ = bofechado;
  cdordcompra_ = cdordcompra;
  boplconta_ = flagGa("boplconta");
  bocntcusto_ = flagGa("bocntcusto");
  borepresentante_ = flagGa("borepresentante");
  boordproducao_ = flagGa("boadntclienteordproducao");
  const std::int64_t e = session().cdempresa();
  // The same two codes that Gravar stores in cdmovimentacao; the caption is the name the company
  // gave that movement.
  const std::int32_t cdmovimentacao = cliente() ? 13 : 14;
  caption_ = core::trimRight(TGetSQL::getStr("select nmmovimentacao from movimentacao where cdempresa=:e and "
                                             "cdmovimentacao=:m",
                                             {{"e", e}, {"m", cdmovimentacao}}));
  // The server's clock gives the default date, not the workstation's; a stored move replaces it
  // below.
  dtemissao = core::Date(session().serverTimestamp());
  TMovBancario m;
  // A code that finds no move is treated like a new advance: the fields stay at their defaults and
  // the account is the caller's.
  const bool existe = codigo != 0 && m.Select(codigo);
  if (existe) {
    // Show-only is only ever switched on from here, so a caller that asked for it keeps it
    // whatever the move says.
    if (m.boconciliado == "S") somenteLeitura_ = true;
    dtemissao = m.dtemissao;
    cdconta = m.cdconta;
    valor = m.vllancamento;
    cdcntcusto = m.cdcntcusto;
    dshistorico = m.dshistorico;
    dsobservacao = m.dsobservacao;
    nuplconta = m.nuplconta;
    if (cliente()) {
      cdpessoa = m.cdcliente;
      TAdntCliente a;
      if (carregarRegistro(a, "select * from adntcliente where cdempresa=:e and cdmovbancario=:m",
                                        {{"e", e}, {"m", codigo}})) {
        cdadiantamento_ = a.cdadntcliente;
        // The move's person wins; the advance's is used only when the move has none.
        if (cdpessoa == 0) cdpessoa = a.cdcliente;
        cdrepresentante = a.cdrepresentante;
        cdtpadiantamento = a.cdtpadntcliente;
        qtitem = a.qtitem;
        prcomissao = a.prcomissao;
        vlcomissao = a.vlcomissao;
        cdordproducao = a.cdordproducao;
        vlutilizado_ = a.vlutilizado;
      }
    } else {
      cdpessoa = m.cdfornecedor;
      TAdntFornecedor a;
      if (carregarRegistro(a, "select * from adntfornecedor where cdempresa=:e and cdmovbancario=:m",
                                        {{"e", e}, {"m", codigo}})) {
        cdadiantamento_ = a.cdadntfornecedor;
        if (cdpessoa == 0) cdpessoa = a.cdfornecedor;
        cdtpadiantamento = a.cdtpadntfornecedor;
        qtitem = a.qtitem;
        vlutilizado_ = a.vlutilizado;
        // A purchase order given by the caller wins over the stored one.
        if (cdordcompra_ == 0) cdordcompra_ = a.cdordcompra;
      }
    }
    // Any used amount, however small, locks the whole advance: with 0.01 used of 500.00 nothing
    // can be edited.
    if (vlutilizado_ > Currency()) somenteLeitura_ = true;
    // Called for the name and to confirm that the person still exists; it refuses the opening
    // otherwise. It also puts in the person's defaults, which the next steps undo.
    if (cdpessoa != 0) SairPessoa();
    // The move's own chart account, not the person's default.
    nuplconta = m.nuplconta;
    cdcntcusto = m.cdcntcusto;
    // Run again so that nmplconta belongs to the restored account; with an empty account it just
    // clears the name.
    SairPlconta();
  } else {
    cdconta = conta;
  }
  // Comes after the load, so a person given by the caller replaces the move's, and that person's
  // defaults, where there are any, replace the account and cost centre just restored.
  if (pessoa != 0) {
    cdpessoa = pessoa;
    pessoaFixa_ = true;
    SairPessoa();
  }
  // Zero means that no amount was given. The commission is worked out again because the percentage
  // may have come from the stored advance.
  if (!vl.isZero()) {
    valor = vl;
    valorFixo_ = true;
    CalcularComissao();
  }
  if (!existe && conta != 0) cdconta = conta;
}

void TControllerGerarAdiantamento::SairPessoa() {
  // This word is both the table name and the ending of its columns ("cliente" gives cdcliente and
  // nmcliente). It is one of two literals, so only the code needs binding.
  const std::string t = cliente() ? "cliente" : "fornecedor";
  // Cleared before the lookup so that a refused code does not leave the previous person's name on
  // show.
  nmpessoa.clear();
  if (cdpessoa == 0) return;
  const db::Params p = {{"e", session().cdempresa()}, {"c", cdpessoa}};
  if (TGetSQL::getInt("select count(*) from " + t + " where cdempresa=:e and cd" + t + "=:c", p) == 0)
    recusarGa("Código " + core::formatInt(cdpessoa) + " inexistente na tabela " + rotuloPessoa(), "edtcdpessoa");
  nmpessoa = core::trimRight(TGetSQL::getStr("select nm" + t + " from " + t + " where cdempresa=:e and cd" + t + "=:c", p));
  const std::string nu =
      core::trimRight(TGetSQL::getStr("select nuplconta from " + t + " where cdempresa=:e and cd" + t + "=:c", p));
  // A person without a default account leaves what was already typed; the same goes for the cost
  // centre below, where null and zero both mean none.
  if (!nu.empty()) {
    nuplconta = nu;
    SairPlconta();
  }
  const std::int64_t cc = TGetSQL::getInt("select coalesce(cdcntcusto, 0) from " + t + " where cdempresa=:e and cd" + t + "=:c", p);
  if (cc != 0) cdcntcusto = static_cast<std::int32_t>(cc);
}

void TControllerGerarAdiantamento::SairPlconta() {
  nmplconta.clear();
  nuplconta = core::trimBlanks(nuplconta);
  // With chart accounts switched off for the company the level is neither checked nor named.
  if (nuplconta.empty() || !boplconta_) return;
  accounting::TPlConta p;
  if (!accounting::TModelPlconta::SelecionarNivel(p, nuplconta))
    recusarGa("Código " + nuplconta + " inexistente na tabela Plano Contas", "edtnuplconta");
  // The refusal is raised again with the same text, only to add the control to focus. Other
  // exceptions pass through unchanged.
  try {
    accounting::TModelPlconta::VerificarNatureza(p, cliente() ? 1 : 2);
  } catch (const core::ValidationError& e) {
    recusarGa(e.what(), "edtnuplconta");
  }
  nmplconta = p.nmplconta;
}

void TControllerGerarAdiantamento::caixa(const char* controle) {
  // Without an account there is no cash day to test. Date and account each call this when left, so
  // whichever is filled in last tests the pair.
  if (cdconta != 0 && !TControllerMovbancario::CaixaAberto(cdconta, dtemissao))
    recusarGa("Caixa encontra-se fechado na data " + core::displayDate(dtemissao) + ".", controle);
}

void TControllerGerarAdiantamento::SairData() { caixa("edtdtemissao"); }

void TControllerGerarAdiantamento::SairConta() {
  caixa("cbxcdconta");
  // The model has told the person; the action stops without another message.
  if (TModelConta::Desativada(cdconta)) throw core::Abort();
}

void TControllerGerarAdiantamento::SairOrdProducao() {
  // The production order is optional: zero passes without a lookup.
  if (cdordproducao == 0) return;
  if (TGetSQL::getInt("select count(*) from ordproducao where cdempresa=:e and cdordproducao=:o",
                      {{"e", session().cdempresa()}, {"o", cdordproducao}}) == 0)
    recusarGa("Código " + core::formatInt(cdordproducao) + " inexistente na tabela Ordem Produção", "edtcdordproducao");
}

// For example, 1,000.00 at 2.5 % gives 1,000.00 × 0.025 = 25.00. Only Abrir calls it within this
// class, so whoever changes valor or prcomissao must call it again.
void TControllerGerarAdiantamento::CalcularComissao() { vlcomissao = valor.times(prcomissao / 100.0); }

// Stops at the first refusal, so the order decides which message the person sees. Zero is tested
// before negative because each has its own text.
void TControllerGerarAdiantamento::Confirmar() {
  if (dtemissao.isEmpty()) recusarGa(obrigatorioGa("data de emissão"), "edtdtemissao");
  if (cdpessoa == 0) recusarGa(obrigatorioGa(rotuloPessoa()), "edtcdpessoa");
  if (valor.isZero()) recusarGa(obrigatorioGa("valor"), "edtvalor");
  if (valor < Currency()) recusarGa("Valor não pode ser negativo.", "edtvalor");
  if (cdconta == 0) recusarGa(obrigatorioGa("conta"), "cbxcdconta");
  // Without a representative the percentage is not asked for, and Gravar sets it to zero.
  if (comissaoVisivel()) {
    if (prcomissao == 0) recusarGa(obrigatorioGa("% comissão"), "edtprcomissao");
    if (prcomissao < 0) recusarGa("% Comissão não pode ser negativo.", "edtprcomissao");
  }
  if (bocntcusto_ && cdcntcusto == 0) recusarGa(obrigatorioGa("Centro de Custo"), "cbxcdcntcusto");
  if (boplconta_ && core::trimBlanks(nuplconta).empty()) recusarGa(obrigatorioGa("Plano de contas"), "edtnuplconta");
  // The day may have been closed since the fields were left.
  caixa("edtdtemissao");
}

// False means show-only and nothing else; a failure during the save leaves as an exception.
bool TControllerGerarAdiantamento::Gravar() {
  if (somenteLeitura_) return false;
  BalanceService::emTransacao([this](BalanceService& sv) { Gravar(sv); });
  return true;
}

// The show-only test sits in the overload without parameters, so a caller that brings its own
// transaction has to make it beforehand.
std::int32_t TControllerGerarAdiantamento::Gravar(BalanceService& sv) {
  db::Transaction& tr = sv.transacao();
  const std::int64_t e = session().cdempresa();
  const bool cli = cliente();
  std::int32_t cdplconta = 0;
  // A level that is not found leaves cdplconta at 0, and the move then gets an empty nuplconta
  // too, so that code and level agree.
  if (boplconta_ && !core::trimBlanks(nuplconta).empty()) {
    accounting::TPlConta p;
    if (accounting::TModelPlconta::SelecionarNivel(p, core::trimBlanks(nuplconta))) cdplconta = p.cdplconta;
  }
  // Clears the fields themselves, not just the row, so a percentage left over from a
  // representative since removed is not stored.
  if (!cli || !representanteVisivel() || cdrepresentante == 0) {
    cdrepresentante = 0;
    prcomissao = 0;
    vlcomissao = {};
  }

  // 1. The bank move.
  TMovBancario m;
  // The stored row is loaded first so that columns not assigned below keep their values in the
  // update.
  const bool existe = codigo_ != 0 && carregarRegistro(tr, m, "select * from movbancario where cdempresa=:e and "
                                                              "cdmovbancario=:m",
                                                      {{"e", e}, {"m", codigo_}});
  m.cdconta = cdconta;
  m.cdmovimentacao = cli ? 13 : 14;
  m.cdnatureza = cli ? "C" : "D";
  // Just one person column is filled: customer 57 gives cdcliente 57 and cdfornecedor 0. Both are
  // assigned so that an edited row cannot keep the other.
  m.cdcliente = cli ? cdpessoa : 0;
  m.cdfornecedor = cli ? 0 : cdpessoa;
  m.dtemissao = dtemissao;
  m.boconciliado = "N";
  m.vllancamento = valor;
  m.dshistorico = dshistorico;
  m.dsobservacao = dsobservacao;
  m.cdplconta = cdplconta;
  m.nuplconta = cdplconta ? core::trimBlanks(nuplconta) : std::string();
  m.cdcntcusto = cdcntcusto;
  m.nucntcusto = cdcntcusto ? core::trimRight(TGetSQL::getStr("select nunivel from cntcusto where cdempresa=:e and "
                                                              "cdcntcusto=:c",
                                                              {{"e", e}, {"c", cdcntcusto}}))
                            : std::string();
  // The move goes first because its cdmovbancario links the advance and the settlement row to it
  // below.
  if (existe) sv.alterarMovimento(m);
  else sv.incluirMovimento(m);

  // 2. The advance (its balance follows from the rows, through the service).
  std::int32_t cdadnt = 0;
  if (cli) {
    TAdntCliente a;
    // Found by the move's code, which is what ties the three rows together; this decides between
    // update and insert.
    const bool tem = carregarRegistro(
        tr, a, "select * from adntcliente where cdempresa=:e and cdmovbancario=:m", {{"e", e}, {"m", m.cdmovbancario}});
    a.cdcliente = cdpessoa;
    a.qtitem = qtitem;
    a.cdordproducao = boordproducao_ ? cdordproducao : a.cdordproducao;
    a.cdtpadntcliente = cdtpadiantamento;
    a.dtemissao = a.dtentrada = dtemissao;
    a.vladntcliente = valor;
    a.cdrepresentante = cdrepresentante;
    a.prcomissao = prcomissao;
    a.vlcomissao = vlcomissao;
    a.dshistorico = dshistorico;
    a.dsobservacao = dsobservacao;
    // A new advance starts unused; a stored one's balance follows its rows
    // (recomputed below).
    if (!tem) {
      a.cdstadntcliente = 1;
      a.vlsaldo = valor;
    }
    if (tem) {
      a.Update(true);
      tr.execute(a.SQLUpdate(), a.AllParams());
    } else {
      a.cdempresa = e;
      // The code is drawn in the same transaction as the insert that uses it.
      a.cdadntcliente = persistence::TGerar::GerarCodigo(tr, "adntcliente");
      a.cdmovbancario = m.cdmovbancario;
      a.vlutilizado = {};
      a.Insert(true);
      tr.execute(a.SQLInsert(), a.AllParams());
    }
    cdadnt = a.cdadntcliente;
  } else {
    TAdntFornecedor a;
    const bool tem = carregarRegistro(
        tr, a, "select * from adntfornecedor where cdempresa=:e and cdmovbancario=:m", {{"e", e}, {"m", m.cdmovbancario}});
    a.cdfornecedor = cdpessoa;
    // On a stored advance a zero does not erase the purchase order; only a new code replaces it.
    if (cdordcompra_ != 0 || !tem) a.cdordcompra = cdordcompra_;
    a.dtemissao = a.dtentrada = dtemissao;
    a.vladntfornecedor = valor;
    a.dshistorico = dshistorico;
    a.dsobservacao = dsobservacao;
    a.qtitem = qtitem;
    a.cdtpadntfornecedor = cdtpadiantamento;
    // A new advance starts unused; a stored one's balance follows its rows
    // (recomputed below).
    if (!tem) {
      a.cdstadntfornecedor = 1;
      a.vlsaldo = valor;
    }
    if (tem) {
      a.Update(true);
      tr.execute(a.SQLUpdate(), a.AllParams());
    } else {
      a.cdempresa = e;
      a.cdadntfornecedor = persistence::TGerar::GerarCodigo(tr, "adntfornecedor");
      a.cdmovbancario = m.cdmovbancario;
      a.vlutilizado = {};
      a.Insert(true);
      tr.execute(a.SQLInsert(), a.AllParams());
    }
    cdadnt = a.cdadntfornecedor;
  }
  cdadiantamento_ = cdadnt;

  // 3. The creation settlement row, on the advance's own move.
  TBaixa b;
  // Looked up by move so that a second save rewrites the settlement row instead of adding another.
  const bool temBaixa = carregarRegistro(
      tr, b, "select * from baixa where cdempresa=:e and cdmovbancario=:m", {{"e", e}, {"m", m.cdmovbancario}});
  if (cli) b.cdadntcliente = cdadnt;
  else b.cdadntfornecedor = cdadnt;
  // The settlement's number is the advance's own code as text: advance 812 gives "812".
  b.nubaixa = core::formatInt(cdadnt);
  b.dtbaixa = b.dtapuracao = dtemissao;
  b.vlbaixa = b.vlliquido = valor;
  if (temBaixa) {
    sv.alterarBaixa(b);
  } else {
    b.cdmovbancario = m.cdmovbancario;
    sv.incluirBaixa(b);
  }
  // Has to come last, as the balance is derived from the rows. When an unused advance goes from
  // 500.00 to 800.00, the update above still writes the old vlsaldo of 500.00.
  if (cli) sv.recalcularAdntCliente(e, cdadnt);
  else sv.recalcularAdntFornecedor(e, cdadnt);
  // Kept so that another save on this object edits the same move. It is set after the last write,
  // so a failed first save leaves the code at zero.
  codigo_ = m.cdmovbancario;
  return m.cdmovbancario;
}

}  // namespace orvane::finance
