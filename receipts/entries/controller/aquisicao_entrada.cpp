/*
 * Holds the rules behind the purchase receipt screen: checks of header and items, tax defaults,
 * apportioned values, totals, payables, delete guards and XML export. A check refuses by throwing
 * ValidationError, often after focusing the control, or by showing a message and throwing Abort.
 * Ler brings the datasets into a TEntrada, which calculates, and Gravartotais,
 * GravartotaisItemEmEdicao and GerarAutpagto_ carry the results back to the rows. Those bulk
 * writes run with the datasets' own reactions held off, or each write would start the rules again.
 * Payables are rebuilt from the receipt until one of them has a settlement (baixa).
 */
#include "receipts/entries/controller/aquisicao_entrada.h"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "session/rotina/datahora.h"
#include "session/rotina/numbermask.h"
#include "session/rotina/rotinas.h"
#include "session/rotina/strings.h"
#include "session/rotina/validadocumento.h"
#include "core/errors.h"
#include "receipts/entries/controller/campos_entrada.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "fiscal/books/model/lp1a.h"
#include "fiscal/taxrules/model/regrast.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/series/model/serie.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/lookups/classe/documento.h"
#include "masterdata/payment/model/condpagto.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "session/reference/orm/cfop.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"
#include "receipts/entries/model/entrada.h"
#include "receipts/entries/orm/listas_compra.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/registro.h"

namespace orvane::receipts {

namespace db = platform::db;
using namespace campos;
using core::Currency;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;
using State = db::Dataset::State;
using A = TControllerAquisicaoEntrada;

namespace {

std::string dinheiro(Currency v) { return app::formatNumber("###,###,##0.00", v); }

// A control the surface doesn't have is skipped, so a check still raises its own error on a form
// without that control.
void focar(platform::widgets::FormSurface& tela, const char* controle) {
  if (tela.has(controle)) tela.setFocus(controle);
}
// The items live on the products tab: it becomes the current page first.
void focarItens(platform::widgets::FormSurface& tela, const char* coluna) {
  focar(tela, "tbsProdutos");
  // The grid columns are named after their fields: "nulote" focuses "colnulote". A renamed column
  // silently loses the focus, as focar skips names it can't find.
  focar(tela, (std::string("col") + coluna).c_str());
}
// A row already in insert or edit is left as it is, so a new row stays an insert.
void editar(db::Dataset& ds) {
  if (ds.state() == State::Browse) ds.edit();
}

bool um(const std::string& v, std::initializer_list<const char*> lista) {
  for (const char* x : lista)
    if (v == x) return true;
  return false;
}

// Every header, item and payables rule suspended, so mass writes run none.
struct Suspensos {
  // Three handler groups are suspended for the life of the object, so it must be a named local
  // that spans the whole write. Handlers registered under other groups still run.
  explicit Suspensos(DatasetsEntrada& ds)
      : a(ds.qry, A::kGrupoEntrada), b(ds.qryitentrada, A::kGrupoItem), c(ds.qryautpagto, A::kGrupoAutpagto) {}
  db::SuspendHandlers a, b, c;
};

// The row checks and scroll reactions detached while the rows are written in
// bulk, and back after, also on failure. The after-post reaction stays: the
// write-back may run from inside it, and the form's own guard keeps it from
// running again.
struct SemEventos {
  explicit SemEventos(db::Dataset& d)
      : ds(d), antesPost(std::move(d.beforePost)), depoisScroll(std::move(d.afterScroll)) {
    // A std::function that was moved from is valid but in an unspecified state, so the handlers
    // are emptied explicitly; otherwise the old one might still be called.
    d.beforePost = nullptr;
    d.afterScroll = nullptr;
  }
  ~SemEventos() {
    ds.beforePost = std::move(antesPost);
    ds.afterScroll = std::move(depoisScroll);
  }
  db::Dataset& ds;
  // The handlers live here meanwhile. Two of these on one dataset must end in reverse order of
  // creation, as nested locals do: the inner one saves and restores empty handlers, and the outer
  // one brings back the real ones.
  std::function<void(db::Dataset&)> antesPost, depoisScroll;
};

}  // namespace

// ------------------------------------------------------------------ header checks

void A::ConsistirNotaFiscal(const std::string& numero) {
  const std::string n = core::trimBlanks(numero);
  if (n.empty()) throw ValidationError(obrigatorio("nota fiscal"), "nuentrada");
  // The number is known to be non-empty here, so starting from true is right: "000" stays true and
  // is refused, "0010" turns false at the 1 and passes.
  bool zero = true;
  for (char c : n) zero = zero && (c == '0');
  if (zero) throw ValidationError("Nota Fiscal não pode ser valor 0.", "nuentrada");
}

// The models listed here have a nine-digit number inside their access key, which checknuchavenfe
// compares. Blanks around the number don't count, and other models may have longer numbers.
void A::ConsistirTamanhoNumero(const std::string& numero, const std::string& nudocfiscalicms) {
  if (core::trimBlanks(numero).size() > 9 && um(nudocfiscalicms, {"55", "65", "57"}))
    throw ValidationError("Número da Nota Fiscal está acima de 9 posições.", "nuentrada");
}

// Cleans the access key and compares its fixed positions with the receipt: state in 1 and 2,
// number in 26 to 34, check digit in 44; ValidarChaveDocumento compares the parts in between. It
// changes both the row and the entity, so the two hold the same digits afterwards. The first
// mismatch throws.
void A::checknuchavenfe(db::Dataset& qry, TEntrada& e) {
  if (!fiscal::listasFiscais().DocFiscalICMS.bonuchavenfe(e.nudocfiscalicms)) {
    // A model without an electronic key drops one left over from an earlier choice of model, in
    // the entity and in the row. The row is written only when it holds something.
    e.nuchavenfe.clear();
    if (!qry.field("nuchavenfe").isNull()) qry.field("nuchavenfe").setNull();
    return;
  }
  // Only the digits count; the row keeps them without the mask.
  e.nuchavenfe = app::TXStr::removechar(e.nuchavenfe);
  if (txt(qry, "nuchavenfe") != e.nuchavenfe) {
    // Storing the bare digits is a change of the field, and with the header group suspended it
    // doesn't start the header rules again from inside this check.
    db::SuspendHandlers s(qry, kGrupoEntrada);
    if (e.nuchavenfe.empty())
      qry.field("nuchavenfe").setNull();
    else
      qry.field("nuchavenfe").setString(e.nuchavenfe);
  }
  // Presence and length are checked before anything is cut out of the key, because the substr
  // calls and the index 43 below count on a full-length text.
  persistence::ValidarChaveObrigatoria(qry, "nuchavenfe");
  persistence::ValidarTamanhoChave(qry, "nuchavenfe");
  const std::string& chave = e.nuchavenfe;
  const std::string invalida = "Número da Chave Eletrônica inválido.\r";
  // The issuer: the customer of a customer-typed entry, else the supplier.
  const bool cliente = e.tpentrada.tpforncliente != "F";
  const std::string tabela = cliente ? "cliente" : "fornecedor";
  const db::Params parceiro{{"e", empresa()}, {"c", cliente ? e.cdcliente : e.cdfornecedor}};
  std::string uf = core::formatInt(
      TGetSQL::getInt("select cduf from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", parceiro));
  // The state code comes as a number and the key holds it as text, so it is padded to two
  // characters before the comparison.
  if (uf.size() < 2) uf = std::string(2 - uf.size(), '0') + uf;
  if (chave.substr(0, 2) != uf)
    throw ValidationError(invalida + "O código da unidade federativa do emitente (" + uf +
                              ") não confere com a posição 1 e 2 (" + chave.substr(0, 2) + ").",
                          "nuchavenfe");
  // Month, issuer (not for a stand-alone note), model and series.
  persistence::ValidarChaveDocumento(
      qry, "nuchavenfe",
      TGetSQL::getStr("select nucnpj from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", parceiro));
  std::string numero = core::trimBlanks(e.nuentrada);
  // Number 1234 is padded to "000001234" and compared with offset 25, length 9, of the key. A
  // number longer than nine digits isn't cut, so it can't match.
  if (numero.size() < 9) numero = std::string(9 - numero.size(), '0') + numero;
  if (chave.substr(25, 9) != numero)
    throw ValidationError(invalida + "O número (" + numero + ") da nota não confere com a posição 26 até a 34 (" +
                              chave.substr(25, 9) + ").",
                          "nuchavenfe");
  // The check digit is calculated over the first 43 digits and compared with the last. Subtracting
  // '0' turns that character into its value, so '7' is compared as 7.
  const int digito = platform::dfe::modulo11(chave.substr(0, 43));
  if (chave[43] - '0' != digito)
    throw ValidationError("Dígito verificador da da Chave Eletrônica inválido.\rO dígito (" + std::to_string(digito) +
                              ") " + "da nota não confere com a posição 44 (" + chave.substr(43, 1) + ").",
                          "nuchavenfe");
}

void A::checkInsercaoItens(int qtitens) {
  if (qtitens == 0) throw ValidationError("É obrigatório a inserção de ítens na compra.");
}

// Checks the entry date, which this table keeps in dtsaida, against the issue date, the fiscal
// book and the current month. dtsaidaGravada is the date as stored before the edit. Model 57 is
// exempt from the comparison with the issue date.
void A::checkdtsaida(const TEntrada& e, core::Date dtsaidaGravada) {
  if (e.dtsaida.isEmpty()) throw ValidationError(obrigatorio("data de entrada"), "dtsaida");
  if (!e.dtemissao.isEmpty() && e.dtemissao > e.dtsaida && e.nudocfiscalicms != "57")
    throw ValidationError("Data de Saída inválida!\rData de Saída não pode ser menor do que a Data de Emissão!",
                          "dtsaida");
  // The book is consulted only when the date has changed, so an old receipt can be saved again
  // with its date untouched. With the book closed up to 31 May, a new date of 31 May needs
  // PermiteAlterarNota, while 1 June passes.
  if (e.dtsaida != dtsaidaGravada && on(daEmpresa("bolivrofiscal"))) {
    const core::Date ultimo = fiscal::TControllerLp1a::UltimoDia();
    if (!ultimo.isEmpty() && ultimo >= e.dtsaida && !fiscal::TControllerLp1a::PermiteAlterarNota(e.dtsaida))
      throw ValidationError("Data de Entrada inválida!\rDigite uma data acima da data da última\rapuração do livro "
                            "fiscal (" +
                                core::displayDate(ultimo) + ")",
                            "dtsaida");
  }
  // The limit is the last day of the month of the date DtBanco gives. On 10 June a date of 30 June
  // still passes and 1 July is refused; earlier months aren't refused at this point.
  const core::Date fimDoMes(app::UltimoDiaDoMes(app::TXDataHora::DtBanco().dateTime()));
  if (e.dtsaida > fimDoMes)
    throw ValidationError("Data de Entrada inválida!\rDigite uma nota dentro do mês corrente para continuar!",
                          "dtsaida");
}

// Compares the first digit of the CFOP with the partner's state: 1 is an entry from the same
// state, 2 from another state, 3 from abroad. For a partner in the company's state 1102 passes and
// 2102 is refused; for one elsewhere it is the reverse, and 3102 passes both. A CFOP of 0 and
// those boufdiferente accepts are not compared.
void A::checkcfop2(const TEntrada& e) {
  if (e.cdcfop == 0) return;
  if (listasCompra().Cfop().boufdiferente(e.cdcfop)) return;
  // The customer counts only when there is no supplier code, so the caller makes sure that at
  // least one of the two is set.
  const bool cliente = e.cdfornecedor == 0;
  const std::int64_t cdufEmpresa = TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresa()}});
  const std::string tabela = cliente ? "cliente" : "fornecedor";
  const std::int64_t cduf =
      TGetSQL::getInt("select cduf from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c",
                      {{"e", empresa()}, {"c", cliente ? e.cdcliente : e.cdfornecedor}});
  const std::string palavra = cliente ? "Cliente" : "Fornecedor";
  const char c = core::formatInt(e.cdcfop)[0];
  if (cduf == cdufEmpresa) {
    if (c != '1' && c != '3')
      throw ValidationError("Número de CFOP inválido!\r" + palavra +
                                " é da mesma unidade federativa da Empresa.\rDigite um número que comece com 1 " +
                                (cliente ? "ou com 3" : "ou 3") + " para continuar.",
                            "cdcfop");
    return;
  }
  if (c != '2' && c != '3') {
    // Reads the state's abbreviation, and only for the message, so a valid CFOP costs no such
    // query.
    auto sigla = [](std::int64_t uf) {
      return TGetSQL::getStr("select sguf from uf where cduf=:u", {{"u", uf}});
    };
    throw ValidationError("Número de CFOP inválido!\r" + palavra + " é de uma unidade federativa (" + sigla(cduf) +
                              ") diferente da Empresa (" + sigla(cdufEmpresa) +
                              ").\rDigite um número que comece com 2 ou 3 para continuar.",
                          "cdcfop");
  }
}

namespace {
// Shared check of a customer or a supplier. The table name also builds the key column ("cliente"
// gives cdcliente), so it must come from code, as both callers do with literals, while the company
// and the partner's code are bound as parameters. The two flags name company settings that switch
// the CPF and the CNPJ check on.
void checkPessoa(const char* tabela, const char* palavra, std::int64_t codigo, const char* flagCpf,
                 const char* flagCnpj) {
  const db::Params p{{"e", empresa()}, {"c", codigo}};
  const std::string t(tabela);
  // Each call is a query of its own for one column. The tests are therefore ordered so that later
  // columns are read only once the earlier conditions hold.
  auto col = [&](const char* c) {
    return core::trimBlanks(
        TGetSQL::getStr("select " + std::string(c) + " from " + t + " where cdempresa=:e and cd" + t + "=:c", p));
  };
  const std::string tipo = col("tppessoa");
  const std::string cadastro = std::string(palavra);
  if (tipo == "F" && on(daEmpresa(flagCpf))) {
    const std::string cpf = app::TXStr::removechar(col("nucpf"));
    if (cpf.empty()) throw ValidationError("CPF não preenchido!\rDigite o CPF no Cadastro do " + cadastro + ".");
    if (!masterdata::ValidarCPF(cpf).empty())
      throw ValidationError("CPF inválido!\rCorrija o CPF no Cadastro do " + cadastro + ".");
  }
  if (tipo == "J" && on(daEmpresa(flagCnpj))) {
    const std::string cnpj = app::TCheckDocument::SemMascara(col("nucnpj"));
    if (cnpj.empty()) throw ValidationError("CNPJ não preenchido!\rDigite o CNPJ no Cadastro do " + cadastro + ".");
    if (!masterdata::ValidarCNPJ(cnpj).empty())
      throw ValidationError("CNPJ inválido!\rCorrija o CNPJ no Cadastro do " + cadastro + ".");
    // The state registration and the state are asked for inside the CNPJ branch, so a company that
    // has that setting off skips them too. The registration is required only of a partner whose
    // cdindiedest is 1.
    if (col("cdindiedest") == "1" && col("nuinscest").empty())
      throw ValidationError("Número Inscrição não preenchido!\rDigite o Número Inscrição no cadastro do " + cadastro +
                            ".");
    if (col("cduf").empty())
      throw ValidationError("Unidade Federativa não preenchido!\rDigite a Unidade Federativa no cadastro do " +
                            cadastro + ".");
  }
}
}  // namespace

void A::checkcliente(std::int64_t cdcliente) {
  checkPessoa("cliente", "Cliente", cdcliente, "boclientecpfobrigatorio", "boclientecnpjobrigatorio");
}
void A::checkfornecedor(std::int64_t cdfornecedor) {
  checkPessoa("fornecedor", "Fornecedor", cdfornecedor, "bofornecedorcpfobrigatorio", "bofornecedorcnpjobrigatorio");
}

// Runs the header checks in a fixed order and stops at the first refusal, so the order decides
// which message the user sees. Some values are read from the row q and others from e, so e must
// have been filled from the same row beforehand. Once the checks have passed, it also aligns the
// dependent fields in the row.
void A::ChecarCabecalho(platform::widgets::FormSurface& tela, db::Dataset& q, TEntrada& e,
                        core::Date dtsaidaGravada) {
  // This helper throws every time, so the code after a call may rely on the condition: the checks
  // of the model below, for example, run only with a non-empty one.
  auto recusar = [&](const char* controle, const std::string& texto, const char* campo) {
    focar(tela, controle);
    throw ValidationError(texto, campo);
  };
  const std::string modelo = txt(q, "nudocfiscalicms");
  if (vazio(q, "nuserie") && modelo != "06") recusar("edtnuserie", obrigatorio("série"), "nuserie");
  if (q.field("dtemissao").isNull()) recusar("edtdtemissao", obrigatorio("data de emissão"), "dtemissao");
  // The exception is caught only to move the focus to the date. The bare throw passes the same
  // exception on, with its text and field.
  try {
    checkdtsaida(e, dtsaidaGravada);
  } catch (const ValidationError&) {
    focar(tela, "edtdtsaida");
    throw;
  }
  if (modelo.empty()) recusar("cbxnudocfiscalicms", obrigatorio("documento fiscal"), "nudocfiscalicms");
  if (!fiscal::listasFiscais().DocFiscalICMS.boentrada(modelo))
    recusar("cbxnudocfiscalicms", "Documento Fiscal inválido.", "nudocfiscalicms");
  if (vazio(q, "cdcfop")) recusar("edtcdcfop", obrigatorio("cfop"), "cdcfop");
  // A transport document needs a CFOP that bocte accepts. Both values have been tested for
  // presence by now, so this isn't reached with either of them empty.
  if (fiscal::listasFiscais().DocFiscalICMS.boct(modelo) && !listasCompra().Cfop().bocte(e.cdcfop))
    recusar("edtcdcfop", "CFOP inválido para o Documento Fiscal " + modelo + ".\rAltere o CFOP para poder continuar.",
            "cdcfop");
  if (vazio(q, "nustdocumento")) {
    focar(tela, "tbsInformacoesAdicionais");
    recusar("cbxnustdocumento", obrigatorio("situação do documento"), "nustdocumento");
  }
  if (vazio(q, "cdtpfrete") && on(e.tpentrada.bofrete)) recusar("cbxcdtpfrete", obrigatorio("tipo de frete"), "cdtpfrete");
  if (vazio(q, "cdtpentrada")) recusar("cbxcdtpentrada", obrigatorio("tipo"), "cdtpentrada");
  // A type that withholds ISS can't go with these models or with a transport document. The refusal
  // points at the type, since the message asks the user to change that.
  if (on(e.tpentrada.boretencaoiss) &&
      (um(modelo, {"06", "22", "29"}) || fiscal::listasFiscais().DocFiscalICMS.boct(modelo)))
    recusar("cbxcdtpentrada",
            "O tipo de compra " + e.tpentrada.nmtpentrada + " não pode ser usado com o documento fiscal " + modelo +
                " por estar marcado o ISS.\rAltere o tipo de compra para continuar.",
            "cdtpentrada");
  if (vazio(q, "nuentrada")) recusar("edtcodigo", obrigatorio("número da nota fiscal"), "nuentrada");
  if (e.cdcliente != 0) checkcliente(e.cdcliente);
  if (e.cdfornecedor != 0) checkfornecedor(e.cdfornecedor);
  // Without a partner there is no state to compare the CFOP with, so the check is left out
  // altogether.
  if (e.cdcliente != 0 || e.cdfornecedor != 0) {
    try {
      checkcfop2(e);
    } catch (const ValidationError&) {
      focar(tela, "edtcdcfop");
      throw;
    }
  }
  // The duplicate test comes after the presence checks of model, series, number and type, so the
  // entity it searches by is filled as far as those checks require.
  if (TModelEntrada::existeNotaFiscal(e))
    recusar("edtcodigo", "Número de Nota Fiscal duplicado!\rDigite outro número para continuar.", "nuentrada");
  // The account's code follows its level number.
  if (vazio(q, "nuplconta")) {
    // Emptying the level number empties the code behind it too. Testing for null first avoids
    // writing to a field that is already empty.
    if (!q.field("cdplconta").isNull()) q.field("cdplconta").setNull();
  } else {
    const std::int64_t cd = TGetSQL::getInt("select cdplconta from plconta where cdempresa=:e and nunivel=:n",
                                            {{"e", empresa()}, {"n", txt(q, "nuplconta")}});
    if (cd != 0) q.field("cdplconta").setInt64(cd);
  }
  // The linked transport document goes with its number.
  if (vazio(q, "nuentradact"))
    for (const char* c : {"cdentradact", "dtemissaoct", "dtentradact", "vltotalct", "nmfornecedorct"})
      if (q.fieldIndex(c) >= 0 && !q.field(c).isNull()) q.field(c).setNull();
}

// Both the receipt type and the company must ask for the account; either one being off makes it
// optional. AtivarCntCusto does the same for the cost centre.
bool A::AtivarPlConta(const TTpEntrada& tipo) { return on(tipo.boplconta) && on(daEmpresa("boplconta")); }
bool A::AtivarCntCusto(const TTpEntrada& tipo) { return on(tipo.bocntcusto) && on(daEmpresa("bocntcusto")); }

namespace {
// The first item that lacks the level code of `tabela` (an item outside the
// payables needs no account, an apportioned item none of either).
bool ItemVazio(platform::widgets::FormSurface& tela, const char* tabela, db::Dataset& itens) {
  const std::string coluna = std::string("nu") + tabela;
  // The walk moves the dataset's cursor, and the guard takes it back to its former row on every
  // way out.
  db::DatasetPositionGuard g(itens);
  for (itens.first(); !itens.eof(); itens.next()) {
    // The tests run from cheap to costly: rows with a code and, for accounts, rows that generate
    // no payables are passed over first, so the apportionment count is queried only for rows that
    // really lack the code.
    if (!vazio(itens, coluna.c_str())) continue;
    if (coluna == "nuplconta" && txt(itens, "bogerafinanceiro") != "S") continue;
    if (TGetSQL::getInt("select count(*) from rateio where cdempresa=:e and cditentrada=:i",
                        {{"e", empresa()}, {"i", cod(itens, "cditentrada")}}) > 0)
      continue;
    focarItens(tela, coluna.c_str());
    return true;
  }
  return false;
}
}  // namespace

void A::checkPlconta(platform::widgets::FormSurface& tela, const TTpEntrada& tipo, db::Dataset& q, db::Dataset& itens) {
  if (!AtivarPlConta(tipo)) return;
  // With the whole receipt apportioned, && stops before ItemVazio, which matters because that
  // function also moves the focus. checkCntcusto relies on the same order.
  if (txt(q, "borateio") != "S" && ItemVazio(tela, "plconta", itens))
    throw ValidationError(obrigatorio("Plano de contas"), "nuplconta");
}

void A::checkCntcusto(platform::widgets::FormSurface& tela, const TTpEntrada& tipo, db::Dataset& q,
                      db::Dataset& itens) {
  if (!AtivarCntCusto(tipo)) return;
  if (txt(q, "borateio") != "S" && ItemVazio(tela, "cntcusto", itens))
    throw ValidationError(obrigatorio("Centro de Custo"), "nucntcusto");
}

// Existing instalments, or a type that doesn't demand payables, satisfy the check at once.
void A::checkAutpagtoObrigatorio(const TEntrada& e, int qtparcelas, const std::string& nmcondpagto) {
  if (qtparcelas > 0 || !on(e.tpentrada.boautpagto)) return;
  const std::string nome = core::trimBlanks(nmcondpagto);
  // The two exemptions go by the exact name of the payment terms, after trimming. Renaming one of
  // these terms makes payables compulsory for it.
  if (nome == "SEM PAGAMENTO" || nome == "SEM PAGTO") return;
  throw ValidationError("Contas a pagar é obrigatório de acordo com o tipo de compra.", "cdcondpagto");
}

// For model 01 each character of the series must be a digit: "1" passes and "1A" is refused. A
// blank series passes, as its presence is a matter for ChecarCabecalho.
void A::CheckSerieComLetraDocfiscalicms01(const TEntrada& e) {
  if (e.nudocfiscalicms != "01") return;
  for (char c : core::trimBlanks(e.nuserie))
    if (c < '0' || c > '9')
      throw ValidationError("Número de Série não pode contar letra para documento fiscal 01.", "nuserie");
}

// ------------------------------------------------------------------ item checks

void A::ChecarItem(platform::widgets::FormSurface& tela, const TEntrada& e, db::Dataset& q, db::Dataset& it) {
  const std::string st = txt(q, "nustdocumento");
  if (num(it, "qtitem") == 0 && st != "06") {
    session().interaction().inform(obrigatorio("quantidade"));
    focarItens(tela, "qtitem");
    // The message has already been shown by inform, so Abort just stops the operation and carries
    // no text of its own.
    throw core::Abort();
  }
  if (vazio(it, "nusticms")) throw ValidationError(obrigatorio("situação tributária icms do ítem"), "nusticms");
  if (vazio(it, "cdcfop")) {
    focarItens(tela, "cdcfop");
    throw ValidationError(obrigatorio("cfop"), "cdcfop");
  }
  if (vazio(it, "cddigitado")) {
    focarItens(tela, "cddigitado");
    throw ValidationError(obrigatorio("código do produto"), "cddigitado");
  }
  const std::string modelo = txt(q, "nudocfiscalicms");
  const auto cfop = static_cast<std::int32_t>(cod(it, "cdcfop"));
  if (fiscal::listasFiscais().DocFiscalICMS.boct(modelo) && !listasCompra().Cfop().bocte(cfop))
    throw ValidationError("CFOP inválido para o Documento Fiscal " + modelo + ".\rAltere o CFOP para poder continuar.",
                          "cdcfop");
  if (txt(it, "bolote") == "S") {
    for (auto [campo, nome] : {std::pair{"nulote", "número do lote"}, std::pair{"dtfabricacao", "data da fabricação"},
                               std::pair{"dtvalidade", "data de validade"}})
      if (vazio(it, campo)) {
        focarItens(tela, campo);
        throw ValidationError(obrigatorio(nome), campo);
      }
  } else {
    // An item without lot control gives up its lot number, validity and lot code, so it keeps no
    // link to a lot chosen before.
    for (const char* c : {"dtvalidade", "nulote", "cditlote"})
      if (!it.field(c).isNull()) it.field(c).setNull();
  }
  if (AtivarCntCusto(e.tpentrada) && vazio(it, "nucntcusto") && txt(q, "borateio") != "S") {
    focarItens(tela, "nucntcusto");
    throw ValidationError(obrigatorio("Centro de Custo"), "nucntcusto");
  }
  if (AtivarPlConta(e.tpentrada) && vazio(it, "nuplconta") && txt(it, "bogerafinanceiro") == "S" &&
      txt(q, "borateio") != "S") {
    focarItens(tela, "nuplconta");
    throw ValidationError(obrigatorio("Plano de contas"), "nuplconta");
  }
  // The total typed by hand stays; otherwise quantity times price, to the
  // cent, 5 rounding up.
  if (txt(it, "boajustetotal") != "S")
    it.field("vltotal").setDouble(app::TXRotinas::roundzv(num(it, "qtitem") * num(it, "vlunitario"), true, false));
  // Freight is held back here by the header's bofreteitem flag, and the expense by bodescontoitem
  // here and by booutdespesaitem through the argument. The ST apportionment tests its own flag
  // inside, so it is called without a condition.
  if (txt(q, "bofreteitem") != "S") RatearValoresItensFrete(e.tpentrada.bofrete, q, it);
  if (txt(q, "bodescontoitem") != "S") RatearValoresItensvlOutDespesa(txt(q, "booutdespesaitem") == "S", q, it);
  RatearValoresItensICMSSubTrib(e.tpentrada.boicmssubst, q, it);
  // The ICMS adjustment typed on the item (register C197): with its code it
  // needs a base, and a value typed or given by the rate; without a code it
  // carries none. The header's adjustment, when not typed by item, is
  // spread over the items by the entry's calculation.
  if (txt(q, "boicmsajusteitem") == "S") {
    if (vazio(it, "cdspedc197ajuste")) {
      for (const char* c : {"alicmsajuste", "vlbaseicmsajuste", "vlicmsajuste"})
        if (!it.field(c).isNull()) it.field(c).setNull();
      it.field("boicmscreditoajuste").setString("N");
    } else {
      if (num(it, "vlbaseicmsajuste") == 0) {
        focarItens(tela, "vlbaseicmsajuste");
        throw ValidationError("Base do ICMS de Ajuste é um campo obrigatório.", "vlbaseicmsajuste");
      }
      // The rate is rounded to four decimals before the zero test, so 0.00004 counts as no rate
      // and the value must then be typed. With a base of 1000 and a rate of 2.5 the value becomes
      // 25.00, unless boicmscreditoajuste is "S", which keeps the value already there.
      const double aliquota = std::round(num(it, "alicmsajuste") * 10000) / 10000;
      if (aliquota != 0) {
        if (txt(it, "boicmscreditoajuste") != "S")
          it.field("vlicmsajuste")
              .setDouble(app::TXRotinas::roundzv(num(it, "vlbaseicmsajuste") * aliquota / 100, true, false));
      } else if (num(it, "vlicmsajuste") == 0) {
        focarItens(tela, "vlicmsajuste");
        throw ValidationError("Valor do ICMS de Ajuste é um campo obrigatório.", "vlicmsajuste");
      }
    }
  }
  // A recovery flag needs something to recover: ICMS status 90 or a rate of 0 switches it off. For
  // IPI the status goes to 49 together with the flag, so the two keep agreeing.
  if (txt(it, "nusticms") == "90") it.field("borecuperaicms").setString("N");
  if (txt(it, "borecuperaicms") == "S" && num(it, "alicms") == 0) it.field("borecuperaicms").setString("N");
  if (txt(it, "borecuperaipi") == "S" && num(it, "alipi") == 0) {
    it.field("borecuperaipi").setString("N");
    it.field("nustipi").setString("49");
  }
  // The quantity and the price.
  if (!(num(it, "qtitem") == 0 && num(it, "vlunitario") == 0 && st == "06")) {
    // Null and zero are treated apart: a price of 0 passes but a missing one is refused. A
    // quantity of 0 passes under document situation 06 alone, and the enclosing test skips all of
    // this when price and quantity are both 0 in that situation.
    if (it.field("qtitem").isNull()) throw ValidationError(obrigatorio("quantidade"), "qtitem");
    if (it.field("vlunitario").isNull()) throw ValidationError(obrigatorio("valor unitário"), "vlunitario");
    if (num(it, "vlunitario") < 0) throw ValidationError("Valor unitário não pode ser NEGATIVO.", "vlunitario");
    if (num(it, "qtitem") == 0 && st != "06")
      throw ValidationError("Quantidade não pode ser igual a zero.\rAltere o valor para continuar.", "qtitem");
    if (num(it, "qtitem") < 0)
      throw ValidationError("Quantidade não pode ser NEGATIVO.\rAltere o valor para continuar.", "qtitem");
  }
  // ICMS "00" without a rate is not a credit: it goes as "90".
  if (txt(it, "nusticms") == "00") {
    // This runs after the flag corrections above and has the last word for status 00: with a rate
    // the recovery is set to "S" whatever was typed, and without one the item becomes 90 with "N".
    if (num(it, "alicms") == 0) {
      it.field("nusticms").setString("90");
      it.field("borecuperaicms").setString("N");
    } else {
      it.field("borecuperaicms").setString("S");
    }
  }
  // Regime 4 is the Lucro Real named in the messages; a company under another regime may leave the
  // PIS and COFINS statuses empty.
  if (TGetSQL::getInt("select cdtpregime from empresa where cdempresa=:e", {{"e", empresa()}}) == 4) {
    if (vazio(it, "nustpis"))
      throw ValidationError("Preenchimento da Situação Tributária do PIS obrigatório para empresa do Lucro Real.",
                            "nustpis");
    if (vazio(it, "nustcofins"))
      throw ValidationError("Preenchimento da Situação Tributária do COFINS obrigatório para empresa do Lucro Real.",
                            "nustcofins");
  }
  // The same pairing of the rates as an outgoing-invoice item and a tax rule.
  persistence::ValidarAliquotaPisCofins(it);
  if (e.tpentrada.VerificarPreenchimentoOrcamento() && vazio(it, "cdorcamento")) {
    focarItens(tela, "cdorcamento");
    throw ValidationError("Código do orçamento é um campo obrigatório.", "cdorcamento");
  }
}

void A::check_qtitemLote(platform::widgets::FormSurface& tela, db::Dataset& lote) {
  if (num(lote, "qtitem") == 0) {
    session().interaction().inform(obrigatorio("quantidade"));
    focar(tela, "tbsProdutos");
    throw core::Abort();
  }
  for (auto [campo, nome] : {std::pair{"nulote", "número do lote"}, std::pair{"dtfabricacao", "data da fabricação"},
                             std::pair{"dtvalidade", "data de validade"}})
    if (vazio(lote, campo)) throw ValidationError(obrigatorio(nome), campo);
}

// ------------------------------------------------------------------ item rules

void A::CheckCdDigitado(const TTpEntrada& tipo, const std::string& modelo, std::int32_t cdproduto) {
  stock::TProduto p;
  if (!p.Select(empresa(), std::int64_t{cdproduto})) return;
  // Whether the product is a service is a property of its product type, so it takes a second query
  // by cdtpproduto.
  const bool servico =
      TGetSQL::getStr("select boservico from tpproduto where cdempresa=:e and cdtpproduto=:t",
                      {{"e", empresa()}, {"t", p.cdtpproduto}}) == "S";
  if (invoicing::TModelDocFiscalICMS::VerificarServicoEmDocumento(modelo, servico))
    throw ValidationError("Não pode lançar serviço em documento " + modelo + " - " +
                              TGetSQL::getStr("select nmdocfiscalicms from docfiscalicms where nudocfiscalicms=:m",
                                              {{"m", modelo}}) +
                              ".",
                          "cddigitado");
  // A service can't go on a type marked with ICMS or IPI, and goods can't go on one that withholds
  // ISS, so a type marked with both ISS and ICMS would accept neither.
  if (servico && on(tipo.boicms))
    throw ValidationError("Não pode lançar serviço em documento que está marcado com ICMS.", "cddigitado");
  if (servico && on(tipo.boipi))
    throw ValidationError("Não pode lançar serviço em documento que está marcado com IPI.", "cddigitado");
  if (!servico && on(tipo.boretencaoiss))
    throw ValidationError("Não pode lançar produto que não seja serviço em documento que está marcado com ISS.",
                          "cddigitado");
  const std::string nome = core::formatInt(cdproduto) + " - " + p.nmproduto;
  // Status 50 stands for an acquisition with a right to credit, which contradicts a product that
  // isn't marked to recover the tax. The user is sent to the product's record, because that is
  // where ConfigurarPISCOFINS copies these values from.
  if (p.nustpis == "50" && p.borecuperapis != "S")
    throw ValidationError("O produto " + nome + "\r" +
                              "está configurado com a situação tributária do PIS 50 e não está marcada a recuperação "
                              "do imposto.\rAltere o cadastro do produto para poder continuar.",
                          "cddigitado");
  if (p.nustcofins == "50" && p.borecuperacofins != "S")
    throw ValidationError("O produto " + nome + "\r" +
                              "está configurado com a situação tributária do cofins 50 e não está marcada a "
                              "recuperação do imposto.\rAltere o cadastro do produto para poder continuar.",
                          "cddigitado");
}

// The same first-digit rule as checkcfop2, for a CFOP passed in separately, with the supplier
// taken before the customer. There is no early exit for 0 here, so the caller should pass a CFOP
// that has been filled in.
void A::ConsistirCFOPUFDestinatario(std::int32_t cdcfop, const TEntrada& e) {
  if (listasCompra().Cfop().boufdiferente(cdcfop)) return;
  const bool fornecedor = e.cdfornecedor != 0;
  const std::string tabela = fornecedor ? "fornecedor" : "cliente";
  const std::string palavra = fornecedor ? "Fornecedor" : "Cliente";
  const std::int64_t cduf =
      TGetSQL::getInt("select cduf from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c",
                      {{"e", empresa()}, {"c", fornecedor ? e.cdfornecedor : e.cdcliente}});
  const std::int64_t cdufEmpresa = TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresa()}});
  const char c = core::formatInt(cdcfop)[0];
  if (cduf == cdufEmpresa) {
    if (c != '1' && c != '3')
      throw ValidationError("Número de CFOP inválido!\r" + palavra +
                                " é da mesma unidade federativa da Empresa.\rDigite um número que comece com 1 ou 3 "
                                "para continuar.",
                            "cdcfop");
  } else if (c != '2' && c != '3') {
    throw ValidationError("Número de CFOP inválido!\r" + palavra +
                              " é de uma unidade federativa diferente da Empresa.\rDigite um número que comece com 2 "
                              "ou 3 para continuar.",
                          "cdcfop");
  }
}

void A::ConfigurarPISCOFINS(db::Dataset& it, std::int32_t cdproduto) {
  // One filled status is enough to leave the item alone, so typed values aren't overwritten, not
  // even to complete the other half of the pair.
  if (!vazio(it, "nustcofins") || !vazio(it, "nustpis")) return;
  stock::TProduto p;
  if (!p.Select(empresa(), std::int64_t{cdproduto})) return;
  const std::int64_t cfop = cod(it, "cdcfop");
  // These two CFOPs are entries of bonus, gift or donated goods, from the same state and from
  // another. They get no PIS/COFINS data, so the item's CFOP must be set before this method is
  // called.
  const bool semPisCofins = cfop == 1910 || cfop == 2910;
  // Status, recovery flag and rate are written or cleared together, so no rate outlives its
  // status. A product with status 50, flag "S" and rate 1.65 passes all three on; under CFOP 1910
  // all three become null. A rate of 0 is stored as null.
  auto par = [&](const std::string& nust, const std::string& borec, double al, const char* cnust, const char* cborec,
                 const char* cal) {
    if (!nust.empty() && !semPisCofins) {
      it.field(cnust).setString(nust);
      it.field(cborec).setString(borec);
      if (al > 0) it.field(cal).setDouble(al);
      else it.field(cal).setNull();
    } else {
      it.field(cnust).setNull();
      it.field(cborec).setNull();
      it.field(cal).setNull();
    }
  };
  par(p.nustpis, p.borecuperapis, p.alpis, "nustpis", "borecuperapis", "alpis");
  par(p.nustcofins, p.borecuperacofins, p.alcofins, "nustcofins", "borecuperacofins", "alcofins");
}

// Lets the tax rule fill the item and then tidies what it wrote. A non-zero cdcfop asks for the
// rule of that CFOP, while 0 lets the rule and the receipt type choose it. It returns false, with
// the tidying skipped, when no rule applies.
bool A::set_dados_fiscais(db::Dataset& q, db::Dataset& it, const TTpEntrada& t, std::int32_t cdcfop) {
  // The partner (the supplier, else the customer) as the entry knows it.
  TEntrada e;
  e.cdempresa = empresa();
  e.cdfornecedor = cod(q, "cdfornecedor");
  e.cdcliente = cod(q, "cdcliente");
  // Just the codes were copied so far; the partner's state and regime are read from this entity
  // further down, so it has to be refreshed before them.
  e.AtualizarParceiros();
  fiscal::TRegistroRegraST r;
  r.cdcfopduf = t.cdcfopduf;
  r.cdcfopfuf = t.cdcfopfuf;
  r.cdcfopdufsubtrib = t.cdcfopdufsubtrib;
  r.cdcfopfufsubtrib = t.cdcfopfufsubtrib;
  r.cdcfopeuf = r.cdcfopeufsubtrib = 0;
  r.tabela = "entrada";
  r.cduf = e.cdufdestinatario();
  // The rule lines name the party's regime class (1 normal, 2 Simples, 3 a
  // person; a customer also 4 and 5 by its purchase kind), not its stored code.
  r.tpregime = e.tpregimedestinatario();
  r.tpentsai = "E";
  // The rule writes the row itself, ST rate, margin and FCP-ST included: for
  // a typed product by the CFOP the rule and the entry type give, for a typed
  // CFOP by that CFOP (or the partner's state and regime).
  const std::int64_t antes = cod(it, "cdcfop");
  const bool regra = cdcfop != 0 ? fiscal::TModelRegraSt::GetRegraST(cdcfop, false, it, r)
                                 : fiscal::TModelRegraSt::GetRegraST(false, it, r);
  if (!regra) return false;
  if (cod(it, "cdcfop") != antes)
    it.field("bogerafinanceiro")
        .setString(TGetSQL::getStr("select bogerafinanceiro from cfop where cdcfop=:c", {{"c", cod(it, "cdcfop")}}) == "S"
                       ? "S"
                       : "N");
  // Blank statuses and rates of 0 or less become null, and the recovery flags become a plain "S"
  // or "N". The rest of the rules can then test for emptiness without meeting blanks or zeros that
  // mean the same.
  for (const char* c : {"nusticms", "nustipi", "nustpis", "nustcofins", "cdbccalculocredito"})
    if (!it.field(c).isNull() && core::trimBlanks(it.field(c).asString()).empty()) it.field(c).setNull();
  for (const char* c : {"alicms", "alipi", "alpis", "alcofins", "alicmssubtrib", "prmrgvladicionadoicmssubtrib", "pfcpst"})
    if (!it.field(c).isNull() && it.field(c).asDouble() <= 0) it.field(c).setNull();
  for (const char* c : {"borecuperaicms", "borecuperaipi", "borecuperapis", "borecuperacofins"})
    it.field(c).setString(txt(it, c) == "S" ? "S" : "N");
  // IPI recovered without a rate is no credit.
  if (txt(it, "borecuperaipi") == "S" && num(it, "alipi") == 0) {
    // The same correction as in ChecarItem, made here so that the row is already consistent when
    // the rule has just been applied.
    it.field("borecuperaipi").setString("N");
    it.field("nustipi").setString("49");
  }
  return true;
}

// Asks for the status of each of the four taxes by product and CFOP, both read from the row, so
// they must be filled first. An empty answer keeps the status the item already has.
void A::setst(db::Dataset& it) {
  const auto cdproduto = static_cast<std::int32_t>(cod(it, "cdproduto"));
  const auto cdcfop = static_cast<std::int32_t>(cod(it, "cdcfop"));
  for (auto [tipo, campo] : {std::pair{"icms", "nusticms"}, std::pair{"ipi", "nustipi"}, std::pair{"pis", "nustpis"},
                             std::pair{"cofins", "nustcofins"}}) {
    const std::string v = fiscal::TModelRegraSt::GetST("entrada", cdproduto, cdcfop, tipo);
    if (!v.empty()) it.field(campo).setString(v);
  }
}

// Spreads the header's freight by gross weight: a freight of 90 on a note of 300 gives an item
// weighing 100 a share of 30.00.
void A::RatearValoresItensFrete(const std::string& bofrete, db::Dataset& q, db::Dataset& it) {
  const double frete = num(q, "vlfrete");
  if (on(bofrete) && frete > 0) {
    const double pesoNota = num(q, "psbruto"), pesoItem = num(it, "psbruto");
    // Without both weights there is no proportion, and a note weight of 0 would divide by zero, so
    // the item keeps the freight it has.
    if (pesoNota <= 0 || pesoItem <= 0) return;
    it.field("vlfrete").setCurrency(Currency::fromDouble(frete * pesoItem / pesoNota));
    return;
  }
  // With no freight to spread, an earlier share is set back to 0. The field is written only when
  // it holds something else, which avoids a needless change of the row.
  if (!it.field("vlfrete").isNull() && num(it, "vlfrete") != 0) it.field("vlfrete").setCurrency(Currency{});
}

void A::RatearValoresItensvlOutDespesa(bool porItem, db::Dataset& q, db::Dataset& it) {
  if (porItem) return;
  const double despesa = num(q, "vloutdespesa"), produto = num(q, "vlproduto");
  // The product of the two amounts being positive means that both are non-zero and have the same
  // sign, so the division below can't meet a zero total.
  if (despesa != 0 && produto * despesa > 0) {
    if (txt(q, "booutdespesaitem") == "S") return;
    const double v = num(it, "vlunitario") * num(it, "qtitem") / produto * despesa;
    // By the third decimal when the entry asks for it, else to the even cent.
    it.field("vloutdespesa").setDouble(app::TXRotinas::roundzv(v, txt(q, "boarredondar") == "S", false));
    return;
  }
  if (!it.field("vloutdespesa").isNull() && num(it, "vloutdespesa") != 0)
    it.field("vloutdespesa").setCurrency(Currency{});
}

void A::RatearValoresItensICMSSubTrib(const std::string& boicmssubst, db::Dataset& q, db::Dataset& it) {
  const double st = num(q, "vlicmssubtrib"), produto = num(q, "vlproduto");
  auto limpar = [&it] {
    if (!it.field("vlicmssubtrib").isNull() && num(it, "vlicmssubtrib") != 0)
      it.field("vlicmssubtrib").setCurrency(Currency{});
  };
  // Typed per item: the item keeps its own value (the header becomes the
  // items' sum only after the post, so a header of 0 must not clear it).
  if (txt(q, "boicmsstitem") == "S") return;
  // A receipt type without ST, or a header without a value, wipes a share left from an earlier
  // calculation; so does a CFOP that admits none, just below.
  if (!on(boicmssubst) || st <= 0) return limpar();
  const auto cfop = static_cast<std::int32_t>(cod(it, "cdcfop"));
  if (produto * st <= 0 || !listasCompra().Cfop().boicmssubtrib_Ou_boaceitaicmssubtrib(cfop)) return limpar();
  const double v = num(it, "vlunitario") * num(it, "qtitem") / produto * st;
  it.field("vlicmssubtrib").setDouble(app::TXRotinas::roundzv(v, txt(q, "boarredondar") == "S", false));
}

// ------------------------------------------------------------------ totals and payables

void A::Ler(DatasetsEntrada& ds, TEntrada& e) {
  // The type is copied before the reset, or it would be wiped with the rest. It also survives the
  // early return, so the caller still has a type to consult when there is no row.
  const TTpEntrada tipo = e.tpentrada;
  e = TEntrada();
  e.tpentrada = tipo;
  // A new receipt being typed into an empty dataset counts as a row, which is why editing is
  // tested along with isEmpty.
  if (!ds.qry.active() || (ds.qry.isEmpty() && !ds.qry.editing())) return;
  e.Select(ds.qry);
  if (e.cdempresa == 0) e.cdempresa = empresa();
  if (ds.qryitentrada.active()) {
    db::DatasetPositionGuard g(ds.qryitentrada);
    e.itentrada.Ler(ds.qryitentrada);
  }
  if (ds.qryitloteentrada.active()) {
    db::Dataset& l = ds.qryitloteentrada;
    const bool filtrado = l.filtered();
    // The lots are read with the filter lifted, so that those of every item are seen, and are then
    // given to the items by cditentrada.
    if (filtrado) l.setFiltered(false);
    {
      // The inner block makes the guard restore the position while the filter is still off; the
      // filter goes back on afterwards.
      db::DatasetPositionGuard g(l);
      stock::TitloteentradaList lotes;
      lotes.Ler(l);
      for (auto& it : e.itentrada)
        for (const auto& lo : lotes)
          if (lo->cditentrada == it->cditentrada) it->itloteentrada.items.push_back(std::make_unique<stock::TItLoteEntrada>(*lo));
    }
    if (filtrado) l.setFiltered(true);
  }
  if (ds.qryautpagto.active()) {
    db::DatasetPositionGuard g(ds.qryautpagto);
    e.autpagto.Ler(ds.qryautpagto);
  }
  e.AtualizarTPEntrada();
}

// Calculates the whole receipt and writes the result to the items and the header. Items are posted
// row by row, while the header is left in edit for the caller to post.
void A::Gravartotais(DatasetsEntrada& ds, TEntrada& e) {
  Suspensos s(ds);
  SemEventos sem1(ds.qryitentrada), sem2(ds.qryautpagto);
  Ler(ds, e);
  e.Calcular();
  {
    db::Dataset& it = ds.qryitentrada;
    db::DatasetPositionGuard g(it);
    std::size_t i = 0;
    // Item i of the entity belongs to the i-th row, as Ler read them in this same order. Anything
    // that reorders or filters the items between the reading and this loop would put values on the
    // wrong rows.
    for (it.first(); !it.eof() && i < static_cast<std::size_t>(e.itentrada.Count()); it.next(), ++i) {
      const TITentrada& o = e.itentrada[i];
      editar(it);
      o.Atribuir(it);
      // A receipt item with no outgoing invoice comes back as "0"; null is stored instead, so the
      // column shows no number.
      if (txt(it, "nusaida") == "0") it.field("nusaida").setNull();
      it.post();
    }
  }
  editar(ds.qry);
  e.AtribuirNoKey(ds.qry);
}

// Updates the header's totals while an item is still being typed. Gravartotais can't serve here,
// because it walks and posts the item rows and would end that edit. Lots and payables aren't read,
// and no item is written.
void A::GravartotaisItemEmEdicao(DatasetsEntrada& ds, TEntrada& e) {
  db::Dataset& it = ds.qryitentrada;
  if (!it.editing() || !ds.qry.active()) return;
  Suspensos s(ds);
  SemEventos sem(it);
  const TTpEntrada tipo = e.tpentrada;
  e = TEntrada();
  e.tpentrada = tipo;
  e.Select(ds.qry);
  if (e.cdempresa == 0) e.cdempresa = empresa();
  const core::Value atual = it.field("cditentrada").value();
  // The codes are compared by their displayed text, so two number types with the same value match.
  // Null matches nothing, not even another null, so a new item without a code isn't mistaken for a
  // stored one.
  const auto mesmo = [&atual](const core::Value& v) {
    return !core::isNull(v) && !core::isNull(atual) && core::displayText(v) == core::displayText(atual);
  };
  bool achou = false;
  {
    // The clone walks the rows with a cursor of its own, so the item in edit isn't disturbed.
    // Where the clone meets that same item, the values are taken from the edit buffer instead of
    // the row.
    std::unique_ptr<db::Dataset> c = it.cloneCursor();
    for (c->first(); !c->eof(); c->next()) {
      TITentrada* r = e.itentrada.New();
      if (mesmo(c->field("cditentrada").value())) {
        r->Select(it);
        achou = true;
      } else {
        r->Select(*c);
      }
    }
  }
  // An item still being inserted wasn't met by the clone, so it is added at the end; without this
  // the totals would lag behind by the line being typed.
  if (!achou) e.itentrada.New()->Select(it);
  e.AtualizarTPEntrada();
  e.Calcular();
  editar(ds.qry);
  e.AtribuirNoKey(ds.qry);
}

// Replaces the payables with those calculated from the payment terms. The entity is read again
// first, so the result follows what the datasets hold now.
void A::GerarAutpagto_(DatasetsEntrada& ds, TEntrada& e) {
  Ler(ds, e);
  // Terms with any day row (a cash one of 0 days too) make payables of the value.
  if (e.vltotal == Currency{} && masterdata::TModelCondpagto::CondPagtoPossuiParcela(e.cdcondpagto))
    throw ValidationError("Condição de Pagamento possui parcelas mas o valor da nota está zerado.\rÉ necessário valor "
                          "da nota para gerar o contas a pagar.");
  // One settlement is enough to leave the payables untouched. The rows at hand are asked first,
  // then the stored receipt by its code, since the grid may no longer show a payable that is
  // settled in the database.
  if (AchouBaixa(ds.qryautpagto) || (e.cdentrada != 0 && TEntrada::Existebaixaautpagto(e.cdentrada))) return;
  e.GerarAutpagto();
  Suspensos s(ds);
  SemEventos sem(ds.qryautpagto);
  db::Dataset& a = ds.qryautpagto;
  // Each deletion shrinks the set, so going to the first row each time empties it without stepping
  // over a row. The new payables were calculated before this, so a failure there leaves the old
  // ones in place.
  while (!a.isEmpty()) {
    a.first();
    a.deleteRecord();
  }
  for (const auto& p : e.autpagto) {
    a.append();
    p->Atribuir(a);
    ui::TRegistro::set_insert(a);
    a.post();
  }
}

// Brings the payables in line with the receipt's value: it creates them when there are none and
// the type demands them, and otherwise asks before rebuilding. It relies on e already holding the
// calculated totals.
void A::Ajustar(DatasetsEntrada& ds, TEntrada& e) {
  db::Dataset& a = ds.qryautpagto;
  if (a.isEmpty()) {
    if (on(e.tpentrada.boautpagto) && e.cdcondpagto != 0) GerarAutpagto_(ds, e);
    return;
  }
  // The sum is kept in Currency because it is compared for equality below; a sum of doubles could
  // differ by a binary fraction and bring up the question for nothing.
  Currency soma;
  {
    db::DatasetPositionGuard g(a);
    for (a.first(); !a.eof(); a.next()) soma = soma + Currency::fromDouble(num(a, "vlautpagto"));
  }
  // The payables are measured against the net value when there is one: with a total of 1000.00 and
  // a net of 950.00 they must add up to 950.00.
  const Currency valor = e.vlliquido > Currency{} ? e.vlliquido : e.vltotal;
  if (soma == valor) return;
  // Once something has been paid the payables can't be rebuilt, so the difference is refused
  // outright and the user has to restore the receipt's value.
  if (e.cdentrada != 0 && TEntrada::Existebaixaautpagto(e.cdentrada))
    throw ValidationError("O valor total da compra (" + dinheiro(valor) + ")\r" + "difere\rdo valor total do Contas a Pagar (" +
                          dinheiro(soma) + ").\r" +
                          "O valor da compra não pode ser alterado quando há quitação de algum contas a pagar.\r" +
                          "Volte a compra para o valor original para continuar.");
  const core::Button r = session().interaction().ask(
      core::MessageKind::Confirmation,
      "O valor total da compra (" + dinheiro(valor) + ") " + "difere do valor total do Contas a Pagar (" + dinheiro(soma) +
          ")\r" + "O sistema vai ajustar o valor do Contas a Pagar de acordo com o valor da compra.\r" + "Ajustar?",
      core::ButtonYes | core::ButtonNo);
  // Just an explicit No keeps the payables as they are, with their different sum.
  if (r != core::ButtonNo) GerarAutpagto_(ds, e);
}

// Carries dates and number of an existing receipt over to its payables and renumbers them in row
// order: three rows become 1/3, 2/3 and 3/3. A receipt being inserted is left out. Due dates and
// values aren't touched.
void A::AtualizarAutPagto(DatasetsEntrada& ds, const TEntrada& e, bool inserindo) {
  if (!on(e.tpentrada.boautpagto) || inserindo) return;
  db::Dataset& a = ds.qryautpagto;
  SemEventos sem(a);
  db::DatasetPositionGuard g(a);
  const int n = a.recordCount();
  int i = 0;
  for (a.first(); !a.eof(); a.next()) {
    ++i;
    editar(a);
    a.field("dtemissao").setDate(e.dtemissao);
    // The payable's entry date is the receipt's dtsaida, the same field checkdtsaida treats as the
    // date of entry.
    a.field("dtentrada").setDate(e.dtsaida);
    a.field("dsparcela").setString(core::formatInt(i) + "/" + core::formatInt(n));
    a.field("nuautpagto").setString(TEntrada::NumeroAutpagto(core::trimBlanks(e.nuentrada), n, i));
    a.post();
  }
}

bool A::check_adnt_fornecedor(db::Dataset& a) {
  // A payable not yet stored has no code, so no advance can refer to it and the answer is false
  // without a query.
  if (!a.active() || a.isEmpty() || a.field("cdautpagto").isNull()) return false;
  return finance::TModelAdntfornecedor::check_adnt_fornecedor(static_cast<std::int32_t>(cod(a, "cdautpagto")));
}

bool A::AchouBaixa(db::Dataset& a) {
  if (!a.active()) return false;
  db::DatasetPositionGuard g(a);
  for (a.first(); !a.eof(); a.next()) {
    const std::int64_t cd = cod(a, "cdautpagto");
    // A code of 0 means the payable isn't stored and can't have a settlement, so no query is spent
    // on it. The walk ends at the first settlement found.
    if (cd != 0 && TGetSQL::getInt("select count(*) from baixa where cdempresa=:e and cdautpagto=:c",
                                   {{"e", empresa()}, {"c", cd}}) > 0)
      return true;
  }
  return false;
}

// Sets the approval buttons by the state of the payables, and switches deletion off when one of
// them is no longer open. It has to run again whenever the payables change.
void A::checkapsquitadas(platform::widgets::FormSurface& tela, db::Dataset& a) {
  auto estado = [&](const char* acao, bool v) {
    if (!tela.has(acao)) return;
    tela.setVisible(acao, v);
    tela.setEnabled(acao, v);
  };
  if (tela.has("actGerarAutPagto") && tela.has("gbxautpagto"))
    tela.setEnabled("actGerarAutPagto", tela.isVisible("gbxautpagto"));
  if (!a.active() || a.isEmpty()) {
    for (const char* n : {"actaprovacao", "actaprovacaofinanceiro", "actaprovacaoautpagto", "actdesaprovacao",
                          "actdesaprovacaofinanceiro", "actdesaprovacaoautpagto"})
      estado(n, false);
    return;
  }
  // Open means that each payable is in status 1 or 4. A single row in another status hides all six
  // approval actions, so nothing can be approved or undone.
  bool aberto = true;
  {
    db::DatasetPositionGuard g(a);
    for (a.first(); !a.eof(); a.next()) {
      const std::int64_t st = cod(a, "cdstautpagto");
      aberto = aberto && (st == 1 || st == 4);
    }
  }
  // This only ever disables deletion. Enabling it is left to whoever sets the form's actions,
  // because other reasons may forbid it as well.
  if (tela.has("actexcluir") && !aberto) tela.setEnabled("actexcluir", false);
  db::DatasetPositionGuard g(a);
  // The first payable speaks for all of them: its three user fields tell which approvals have been
  // given.
  a.first();
  const bool ap = !vazio(a, "cdusuarioaprovacao"), fi = !vazio(a, "cdusuarioaprovacaofinanceiro"),
             au = !vazio(a, "cdusuarioautpagto");
  // Each approval has two buttons with opposite conditions, so at most one of the pair shows:
  // given, the undo; not given, the approval.
  estado("actaprovacao", aberto && !ap);
  estado("actaprovacaofinanceiro", aberto && !fi);
  estado("actaprovacaoautpagto", aberto && !au);
  estado("actdesaprovacao", aberto && ap);
  estado("actdesaprovacaofinanceiro", aberto && fi);
  estado("actdesaprovacaoautpagto", aberto && au);
}

namespace {
// Applies f to each row with the row checks and scroll reactions off, and returns to the row the
// user was on. f must not move the cursor, since the loop steps on from wherever f leaves it.
template <class F>
void emCadaLinha(db::Dataset& d, F f) {
  SemEventos sem(d);
  db::DatasetPositionGuard g(d);
  for (d.first(); !d.eof(); d.next()) {
    editar(d);
    f(d);
    // f may have ended the edit by itself, and posting a row that isn't being edited would fail.
    if (d.editing()) d.post();
  }
}
}  // namespace

void A::AtribuirFornecedorAutpagto(db::Dataset& a, std::int64_t cdfornecedor) {
  emCadaLinha(a, [&](db::Dataset& d) {
    // Code 0 stands for no supplier and is stored as null, so the column doesn't point at a record
    // that doesn't exist.
    if (cdfornecedor == 0) d.field("cdfornecedor").setNull();
    else d.field("cdfornecedor").setInt64(cdfornecedor);
  });
}

void A::AtualizarCentroCustoAutpagto(db::Dataset& a, const std::string& nucntcusto) {
  // Unlike the items in AtualizarCentroCustoItEntrada, the payables take the new cost centre even
  // where they already have one.
  emCadaLinha(a, [&](db::Dataset& d) { d.field("nucntcusto").setString(nucntcusto); });
}

// The helper is local to this file; this member offers the same walk to other callers, with their
// own function.
void A::emCadaPagar(db::Dataset& a, const std::function<void(db::Dataset&)>& f) { emCadaLinha(a, f); }

void A::AtualizarTpCobrancaAutpagto(db::Dataset& a, std::int32_t cdtpcobranca) {
  emCadaLinha(a, [&](db::Dataset& d) {
    if (cdtpcobranca == 0) d.field("cdtpcobranca").setNull();
    else d.field("cdtpcobranca").setInt64(cdtpcobranca);
  });
}

void A::AtualizarCentroCustoItEntrada(db::Dataset& q, db::Dataset& it, const std::string& nucntcusto) {
  // On an apportioned receipt the cost centres come from the apportionment, so the header's isn't
  // copied to the items.
  if (txt(q, "borateio") == "S") return;
  db::SuspendHandlers s(it, kGrupoItem);
  emCadaLinha(it, [&](db::Dataset& d) {
    // Only empty items are filled, so a cost centre chosen for one item stays.
    if (vazio(d, "nucntcusto")) d.field("nucntcusto").setString(nucntcusto);
  });
}

namespace {
// The header's account on a row whose own is empty.
void contaDoCabecalho(db::Dataset& q, db::Dataset& d) {
  // Level number, code and name are copied as a set, so they can't describe different accounts. A
  // row with an account of its own, or a header without one, changes nothing.
  if (!vazio(d, "nuplconta") || vazio(q, "nuplconta")) return;
  d.field("nuplconta").setString(txt(q, "nuplconta"));
  d.field("cdplconta").setValue(q.field("cdplconta").value());
  // The name is a display column that not every dataset has, so both sides are asked for it first.
  if (d.hasField("nmplconta") && q.hasField("nmplconta")) d.field("nmplconta").setValue(q.field("nmplconta").value());
}
}  // namespace

void A::AtualizarPlanoContasAutpagto(db::Dataset& q, db::Dataset& a) {
  emCadaLinha(a, [&](db::Dataset& d) { contaDoCabecalho(q, d); });
}

void A::AtualizarPlanoContasItEntrada(db::Dataset& q, db::Dataset& it) {
  if (txt(q, "borateio") == "S") return;
  db::SuspendHandlers s(it, kGrupoItem);
  emCadaLinha(it, [&](db::Dataset& d) { contaDoCabecalho(q, d); });
}

void A::AlterarCfopItens(db::Dataset& it, std::int32_t cdcfop) {
  // A new item that hasn't been posted is dropped before the walk, which would otherwise treat it
  // as one of the rows to change and post.
  if (it.state() == State::Insert) it.cancel();
  db::SuspendHandlers s(it, kGrupoItem);
  emCadaLinha(it, [&](db::Dataset& d) {
    if (cod(d, "cdcfop") != cdcfop) d.field("cdcfop").setInt64(cdcfop);
  });
}

// ------------------------------------------------------------------ delete guards

void A::check_livro_fiscal(const TEntrada& e) {
  // Deletion is allowed when there is no entry date, when the company doesn't keep the fiscal
  // book, or when PermiteAlterarNota accepts the date. The tests run in this order, so the last
  // one gets a real date.
  if (e.dtsaida.isEmpty() || daEmpresa("bolivrofiscal") != "S" || fiscal::TControllerLp1a::PermiteAlterarNota(e.dtsaida))
    return;
  throw ValidationError(
      "Não é permitida a exclusão de uma nota fiscal \rcom a data de entrada na faixa do livro fiscal gerado.");
}

void A::setAutpagtoEnabled(platform::widgets::FormSurface& tela, bool sim) {
  for (const char* n : {"cbxcdcondpagto", "edtdshistorico", "cbxcdtpcobranca", "edtnuplconta", "grdautpagto"})
    if (tela.has(n)) tela.setEnabled(n, sim);
}

// Fills a row of the related receipts from a stored one. It returns false, with the row untouched,
// when the company has no such receipt; after true the row is still in edit and the caller posts
// it.
bool A::AdicionarEntradaRelacionada(db::Dataset& r, std::int64_t cdentrada) {
  db::Query o(session().confire());
  o.setSql(
      "select e.cdentrada, e.nuentrada, e.dtemissao, e.dtsaida, e.cdfornecedor, f.nmfornecedor, e.vltotal, e.vlicms, "
      "e.vlipi from entrada e left join fornecedor f on f.cdempresa=e.cdempresa and f.cdfornecedor=e.cdfornecedor "
      "where e.cdempresa=:e and e.cdentrada=:c");
  o.setParam("e", empresa());
  o.setParam("c", cdentrada);
  o.open();
  if (o.isEmpty()) return false;
  // A row already being typed is filled in place; otherwise a new one is appended. The append
  // comes before the handlers are suspended, so the grid's reactions to a new row still run.
  if (r.state() != State::Insert && r.state() != State::Edit) r.append();
  db::SuspendHandlers s(r, kGrupoRelacionada);
  r.field("cdentradaorigem").setInt64(cdentrada);
  r.field("nuentradaorigem").setValue(o.field("nuentrada").value());
  // The supplier comes through a left join, so its name may be null. Columns this grid doesn't
  // have are skipped.
  for (const char* c : {"dtemissao", "dtsaida", "cdfornecedor", "nmfornecedor", "vltotal", "vlicms", "vlipi"})
    if (r.fieldIndex(c) >= 0) r.field(c).setValue(o.field(c).value());
  return true;
}

void A::check_entrada_relacionada(const TEntrada& e) {
  // Named in another entry's "Compra Relacionada" grid or among its referenced purchases.
  std::int64_t outra =
      TGetSQL::getInt("select first 1 cdentrada from entradarelacionada where cdempresa=:e and cdentradaorigem=:c",
                      {{"e", empresa()}, {"c", e.cdentrada}});
  // The second table is asked only when the first finds nothing, and one hit is enough: the
  // message names a single receipt, and the user meets the next one on trying again.
  if (outra == 0)
    outra = TGetSQL::getInt(
        "select first 1 cdentrada from entradareferenciada where cdempresa=:e and cdentradaorigem=:c",
        {{"e", empresa()}, {"c", e.cdentrada}});
  if (outra == 0) return;
  const std::string nu = TGetSQL::getStr("select nuentrada from entrada where cdempresa=:e and cdentrada=:c",
                                         {{"e", empresa()}, {"c", outra}});
  throw ValidationError("É nessário excluir a nota de compra " + core::trimBlanks(e.nuentrada) + " " +
                        "na grade de \"COMPRA RELACIONADA\" na nota de compra " + core::trimBlanks(nu) + ".");
}

void A::checkLoteUsado(const TEntrada& e) {
  // A lot that still holds just what this receipt brought in and that a sales
  // order, an outgoing invoice or a stock movement already uses keeps the
  // receipt: the medicine lot rows of each item, and the item's own lot.
  struct Uso {
    const char* sql;
    const char* texto;
    const char* lote;
  };
  // Each query returns the number of one document that uses the lot, or nothing. The two texts are
  // placed around that number in the message, so the order of the entries decides which use is
  // reported first.
  static const Uso usos[] = {
      {"select first 1 p.nupedido from itlotepedido l join itpedido i on i.cdempresa=l.cdempresa and "
       "i.cditpedido=l.cditpedido join pedido p on p.cdempresa=i.cdempresa and p.cdpedido=i.cdpedido "
       "where l.cditlote=:l",
       "está no pedido ", " com o lote "},
      {"select first 1 s.nusaida from itlotesaida l join itsaida i on i.cdempresa=l.cdempresa and "
       "i.cditsaida=l.cditsaida join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where l.cditlote=:l",
       "está na nota ", " com o lote "},
      {"select first 1 m.cdmovto from itmovto i join movto m on m.cdempresa=i.cdempresa and m.cdmovto=i.cdmovto "
       "where i.cditlote=:l",
       "está na movimentação de estoque ", " com o  lote "},
  };
  for (const auto& it : e.itentrada) {
    // (lot code, quantity, lot number, whether only a lot holding just this
    // receipt's quantity counts): the item's own lot counts whenever used.
    std::vector<std::tuple<std::int32_t, double, std::string, bool>> lotes;
    for (const auto& l : it->itloteentrada) lotes.emplace_back(l->cditlote, l->qtitem, l->nulote, true);
    // The item's own lot is considered only when it has no lot rows, so the same lot isn't checked
    // twice under different rules.
    if (it->cditlote != 0 && lotes.empty()) lotes.emplace_back(it->cditlote, it->qtitem, it->nulote, false);
    for (const auto& [cditlote, qt, nulote, soEste] : lotes) {
      if (cditlote == 0) continue;
      const db::Params chave{{"e", empresa()}, {"l", cditlote}};
      // A lot that no longer exists holds nothing back.
      if (TGetSQL::getInt("select count(*) from itlote where cdempresa=:e and cditlote=:l", chave) == 0) continue;
      // If this receipt brought 10 and the lot shows an entry of 25, other receipts fed it too and
      // its use doesn't block the deletion. If the lot also shows 10, the goods in use came from
      // here and it does.
      if (soEste &&
          TGetSQL::getDouble("select coalesce(qtentrada, 0) from itlote where cdempresa=:e and cditlote=:l", chave) != qt)
        continue;
      for (const Uso& u : usos) {
        const std::string onde = TGetSQL::getStr(u.sql, {{"l", cditlote}});
        if (onde.empty()) continue;
        const std::string nome = TGetSQL::getStr(
            "select nmproduto from produto where cdempresa=:e and cdproduto=:p", {{"e", empresa()}, {"p", it->cdproduto}});
        session().interaction().inform("O produto " + it->cddigitado + " - " + nome + "\r" + u.texto + onde + u.lote +
                                       nulote + ").");
        throw core::Abort();
      }
    }
  }
}

// Releases the electronic keys tied to the receipt: the rows stay and lose only their link. It
// commits a transaction of its own, so the release stands even if what the caller does next fails.
void A::ExcluirChaveDFE(std::int32_t cdentrada) {
  if (cdentrada == 0) return;
  platform::db::Transaction tr(session().confire());
  tr.execute("update chavedfe set cdentrada=null where cdempresa=:e and cdentrada=:c",
             {{"e", empresa()}, {"c", cdentrada}});
  tr.commit();
}

// ------------------------------------------------------------------ the stored XML

std::filesystem::path A::ExportarXML(const std::filesystem::path& pasta, const std::string& dsxml,
                                     const std::string& nuchavenfe, const std::string& nuentrada) {
  if (core::trimBlanks(dsxml).empty()) throw ValidationError("Não há nota fiscal para ser exportada.");
  // The name never carries a separator or anything but what names a document.
  std::string nome;
  // The name is built from the digits of the key or, if there are none, from the letters, digits
  // and hyphens of the number: "12/A" gives "12A.xml". If nothing usable is left, the export is
  // refused.
  for (char c : nuchavenfe)
    if (c >= '0' && c <= '9') nome += c;
  if (nome.empty())
    for (char c : nuentrada)
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-') nome += c;
  if (nome.empty()) throw ValidationError("Não há nota fiscal para ser exportada.");
  const std::filesystem::path arquivo = pasta / (nome + ".xml");
  // Binary mode writes the stored XML byte for byte, with no change of line ends, which matters
  // for a signed document. A file of the same name is replaced.
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out << dsxml;
  // Closing flushes what is still buffered, so a full disk may show up only now. That is why the
  // stream is tested after the close.
  out.close();
  if (!out) throw ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  return arquivo;
}

bool A::ExportarEntradaXML(const std::filesystem::path& pasta, const std::vector<std::int64_t>& codigos) {
  // Firebird has long limited an IN list to 1500 values, so the codes go in blocks: 3200 codes
  // make queries of 1500, 1500 and 200.
  constexpr std::size_t kBloco = 1500;
  bool gravou = false;
  for (std::size_t inicio = 0; inicio < codigos.size(); inicio += kBloco) {
    const std::size_t fim = std::min(codigos.size(), inicio + kBloco);
    std::string lista;
    // The codes are joined into the SQL text, which works because they are integers formatted
    // here; text from elsewhere would have to be bound instead.
    for (std::size_t i = inicio; i < fim; ++i) lista += (lista.empty() ? "" : ",") + core::formatInt(codigos[i]);
    struct Documento {
      std::string xml, chave, numero;
    };
    // The documents are collected in memory so that the read transaction ends with its block and
    // isn't held open while files are written.
    std::vector<Documento> documentos;
    {
      platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
      // Receipts in another situation or of another model are left out without notice, as are
      // those with no stored XML.
      platform::db::Statement st(
          tr, "select x.dsxml, e.nuchavenfe, e.nuentrada from entrada e join entradaxml x on x.cdempresa = e.cdempresa "
              "and x.cdentrada = e.cdentrada where e.cdempresa = :e and e.nustdocumento = '00' and "
              "(e.nudocfiscalicms = '55' or e.nudocfiscalicms = '57') and e.cdentrada in (" +
                  lista + ") order by e.cdentrada");
      st.setAll({{"e", persistence::session().cdempresa()}});
      st.execute();
      while (st.fetch())
        if (!st.isNull(0))
          documentos.push_back({st.asString(0), st.isNull(1) ? std::string() : st.asString(1),
                                st.isNull(2) ? std::string() : st.asString(2)});
    }
    for (const Documento& d : documentos) {
      // ExportarXML throws on an empty document, which would end the whole export, so blank ones
      // are skipped. The result is true once at least one file has been written.
      if (core::trimBlanks(d.xml).empty()) continue;
      ExportarXML(pasta, d.xml, d.chave, d.numero);
      gravou = true;
    }
  }
  return gravou;
}

// ------------------------------------------------------------------ the screen by type

const std::vector<A::ControleDoTipo>& A::ControlesDoTipo() {
  // Ties the names of screen controls to the flag of the receipt type that governs them. The flags
  // are pointers to members, so one table serves any TTpEntrada. boretencaoiss is used twice, the
  // second time with a true after it, because service and goods fields depend on it in opposite
  // ways. List a control under one flag only, or two entries would compete for it.
  static const std::vector<ControleDoTipo> t = {
      {{"gbxfrete"}, &TTpEntrada::bofrete},
      {{"gbxautpagto", "actredefinir"}, &TTpEntrada::boautpagto},
      {{"actrateio", "actrateioitem"}, &TTpEntrada::boplconta},
      {{"lblnucntcusto", "edtnucntcusto", "txtnmcntcusto", "colnucntcusto", "colnmcntcusto"}, &TTpEntrada::bocntcusto},
      {{"lblnuplconta", "edtnuplconta", "txtnmplconta", "colnuplconta", "colnmplconta"}, &TTpEntrada::boplconta},
      {{"colcdordproducao"}, &TTpEntrada::boordproducao},
      {{"colcdordcompra", "colcditordcompra"}, &TTpEntrada::boordcompra},
      {{"colcdorcamento"}, &TTpEntrada::boorcamento},
      {{"colnusaida", "actvincularsaida", "actdesvincularsaida"}, &TTpEntrada::bosaida},
      {{"actmarkup"}, &TTpEntrada::bomarkup},
      {{"lblvlirrf", "edtvlirrf"}, &TTpEntrada::boretencaoirrf},
      {{"lblvlinss", "edtvlinss"}, &TTpEntrada::boretencaoinss},
      {{"lblvlcontribsocial", "edtvlcontribsocial"}, &TTpEntrada::boretencaocontribsocial},
      {{"colcdorigem"}, &TTpEntrada::boexibircdorigem},
      {{"colnulote", "coldtfabricacao", "coldtvalidade"}, &TTpEntrada::bolote},
      {{"colnukm"}, &TTpEntrada::bokm},
      {{"colcdnaturezafrete"}, &TTpEntrada::bonaturezafrete},
      {{"coldsinfadicional"}, &TTpEntrada::boinfadicional},
      {{"colborateio"}, &TTpEntrada::boplconta},
      {{"colvldesconto", "colprdesconto"}, &TTpEntrada::boexibirdesconto},
      {{"colqtsaida"}, &TTpEntrada::bodevolucao},
      {{"colqthora", "colcdfuncionario", "colnmfuncionario"}, &TTpEntrada::bofuncionario},
      {{"colalicms", "colvlicms", "gbxicmsajuste", "lblvlbaseicms", "edtvlbaseicms", "lblvlicms", "edtvlicms"},
       &TTpEntrada::boicms},
      {{"colborecuperaicms"}, &TTpEntrada::boexibirrecuperaicms},
      {{"colnusticms"}, &TTpEntrada::boexibirsticms},
      {{"colnustipi"}, &TTpEntrada::boexibirstipi},
      {{"colborecuperaipi"}, &TTpEntrada::boexibirrecuperaipi},
      {{"colalipi", "colvlipi", "lblvlipi", "edtvlipi"}, &TTpEntrada::boipi},
      {{"lblvlbaseicmssubtrib", "edtvlbaseicmssubtrib", "lblvlicmssubtrib", "edtvlicmssubtrib", "chkboicmsstitem",
        "chkboicmssubtribntotal", "lblvlicmssubtribt", "edtvlicmssubtribtotal"},
       &TTpEntrada::boicmssubst},
      {{"lblvliss", "edtvliss", "lblvlservico", "edtvlservico"}, &TTpEntrada::boretencaoiss},
      {{"lblvlproduto", "edtvlproduto", "lblvlseguro", "edtvlseguro", "lblvloutdespesa", "edtvloutdespesa"},
       &TTpEntrada::boretencaoiss,
       true},
      {{"lblvlpis", "edtvlbasepis", "edtvlpis"}, &TTpEntrada::bopis},
      {{"colvlpis"}, &TTpEntrada::boexibirvlpis},
      {{"colalpis"}, &TTpEntrada::boexibiralpis},
      {{"colnustpis"}, &TTpEntrada::boexibirnustpis},
      {{"colborecuperapis"}, &TTpEntrada::boexibirrecuperapis},
      {{"lblvlcofins", "edtvlbasecofins", "edtvlcofins"}, &TTpEntrada::bocofins},
      {{"colvlcofins"}, &TTpEntrada::boexibirvlcofins},
      {{"colalcofins"}, &TTpEntrada::boexibiralcofins},
      {{"colnustcofins"}, &TTpEntrada::boexibirnustcofins},
      {{"colborecuperacofins"}, &TTpEntrada::boexibirrecuperacofins},
      {{"colcdbccalculocredito"}, &TTpEntrada::boexibirbccalculocredito},
      {{"colnucstibscbs", "colnucclasstrib", "colvbcibscbs", "colpredaliq", "colpcbs", "colvcbs", "colpibsuf",
        "colvibsuf", "colpibsmun", "colvibsmun"},
       &TTpEntrada::boibscbs},
  };
  return t;
}

// Gives the query behind a lookup by table name, and an empty text for names other than "saida",
// in whatever case. It lists the outgoing invoice items linked to this receipt's items, one row
// per item, so an invoice can appear several times. The caller binds cdempresa and cdentrada. The
// invoice type is a left join, so an invoice without one is still listed.
std::string A::SQLConsulta(const std::string& tabela) {
  if (core::lowerAscii(tabela) != "saida") return {};
  return "select itentrada.cdentrada, saida.nusaida, saida.dtemissao, tpsaida.nmtpsaida, serie.nuserie, saida.cdsaida, "
         "itsaida.cddigitado, produto.cdproduto, produto.nmproduto, itsaida.qtitem, itsaida.vlunitario, "
         "itsaida.vltotal from saida "
         "join itsaida on itsaida.cdempresa=saida.cdempresa and itsaida.cdsaida=saida.cdsaida "
         "join serie on serie.cdempresa=saida.cdempresa and serie.cdserie=saida.cdserie "
         "join itentrada on itentrada.cdempresa=itsaida.cdempresa and itentrada.cditentrada=itsaida.cditentrada "
         "join produto on produto.cdempresa=itsaida.cdempresa and produto.cdproduto=itsaida.cdproduto "
         "left join tpsaida on tpsaida.cdempresa=saida.cdempresa and tpsaida.cdtpsaida=saida.cdtpsaida "
         "where itentrada.cdempresa=:cdempresa and itentrada.cdentrada=:cdentrada "
         "order by saida.dtemissao, saida.nusaida, itsaida.cditsaida";
}

}  // namespace orvane::receipts
