/*
 * Carries a purchase order through its life: approval and its withdrawal, status changes with
 * their history, creation from a request, a quotation or another order, and bulk updates of stored
 * rows. An approval goes from the load through the checks and the signature to one transaction
 * that writes the order; questions to the person come before that transaction opens. SetStatus
 * changes a status and adds its history row, but writes nothing when the status is the same, so
 * callers with other changed columns must then write the order themselves. The creation methods
 * fill an order in memory and draw its code only inside the transaction that inserts it.
 */
#include "purchasing/orders/model/ordcompra.h"

#include <algorithm>

#include "session/orm/usuario.h"
#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/carriers/model/transportadora.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "session/payment/orm/condpagto.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "messaging/messages/model/mensagem.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/approval/model/tpaprovacao.h"
#include "purchasing/orders/controller/ordcompra_aviso.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "purchasing/quotations/orm/gravacao.h"
#include "purchasing/quotations/orm/pedidomaterial.h"
#include "purchasing/requests/orm/solicitacao.h"
#include "reports/catalogue/controller/funcoes.h"
#include "ui/record/classe/cadastro_faltante.h"

namespace orvane::purchasing {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGerar;
using persistence::TGetSQL;

// ------------------------------------------------------------------ signature

namespace {

// The hook lives in a function-local static, so it is built at first use and can be set during
// start-up whatever order the units are initialised in. It starts empty, which selects the
// questions in `solicitarAssinaturaCompras`.
AssinaturaCompras& assinatura() {
  static AssinaturaCompras a;
  return a;
}

}  // namespace

void setAssinaturaCompras(AssinaturaCompras a) { assinatura() = std::move(a); }

// An installed hook takes over the whole request and its answer is final. Otherwise login and
// password are asked in turn: giving up at either question cancels, `Assinado` fills
// `pedido.cdusuario`, and `Ficar` asks both again.
bool solicitarAssinaturaCompras(app::TRAssinaturaDigital& pedido) {
  if (assinatura()) return assinatura()(pedido);
  core::Interaction& pessoa = session().interaction();
  app::SignatureController ctl(pessoa);
  for (;;) {
    std::optional<std::string> usuario = pessoa.askText("Assinatura Digital", pedido.texto + "\rUsuário:", false);
    if (!usuario) return false;
    std::optional<std::string> senha = pessoa.askText("Assinatura Digital", "Senha:", true);
    if (!senha) return false;
    switch (ctl.ok(*usuario, *senha)) {
      case app::SignatureController::Resultado::Assinado: pedido.cdusuario = ctl.cdusuario(); return true;
      case app::SignatureController::Resultado::Cancelado: return false;
      case app::SignatureController::Resultado::Ficar: break;
    }
  }
}

// The user's employee in the session's company; callers read 0 as none. With several employees the
// lowest code is taken, so the answer is the same each time.
std::int32_t funcionarioDoUsuario(std::int32_t cdusuario) {
  if (cdusuario == 0) return 0;
  return static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 cdfuncionario from funcionario where cdempresa=:e and cdusuario=:u "
                      "order by cdfuncionario",
                      {{"e", session().cdempresa()}, {"u", cdusuario}}));
}

namespace {

// A signer: login and employee.
struct Signatario {
  std::int32_t cdusuario = 0;
  std::string login;
  std::int32_t cdfuncionario = 0;
};

Signatario signatario(std::int32_t cdusuario) {
  Signatario s;
  s.cdusuario = cdusuario;
  s.login = core::trimBlanks(
      TGetSQL::getStr("select usulogin from usuario where cdusuario=:u", {{"u", cdusuario}}));
  s.cdfuncionario = funcionarioDoUsuario(cdusuario);
  return s;
}

// Raises "Usuário <login> não tem um funcionário associado para aprovação."
void exigirFuncionario(const Signatario& s) {
  app::TUsuario u;
  u.usulogin = s.login;
  u.funcionario.cdfuncionario = s.cdfuncionario;
  u.VerificarSeTemFuncionarioAssociadoParaAprovacao();
}

bool carregar(std::int32_t cdordcompra, TOrdCompra& o) {
  if (!o.Select(empresa(), cdordcompra)) return false;
  o.ItOrdCompra.LerSql("select * from itordcompra where cdempresa=:e and cdordcompra=:o order by cditordcompra",
                       {{"e", o.cdempresa}, {"o", cdordcompra}});
  return true;
}

std::string moeda(Currency v) { return app::formatNumber("###,###,##0.00", v); }

// "<verbo> a ordem de compra <n>\rpara o fornecedor <f> - <nome>\rcom o valor de <v>."
std::string textoAssinatura(const std::string& verbo, const TOrdCompra& o) {
  const std::string nome = TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                           {{"e", o.cdempresa}, {"f", o.cdfornecedor}});
  return verbo + " a ordem de compra " + std::to_string(o.cdordcompra) + "\r" + "para o fornecedor " +
         std::to_string(o.cdfornecedor) + " - " + nome + "\r" + "com o valor de " + moeda(o.vltotal) + ".";
}

// The signature of another user; nullopt when cancelled.
std::optional<Signatario> assinar(const std::string& texto) {
  app::TRAssinaturaDigital pedido;
  pedido.inicializar(texto);
  if (!solicitarAssinaturaCompras(pedido)) return std::nullopt;
  return signatario(pedido.cdusuario);
}

// Writes the order as it stands in memory, without a history row; SetStatus is the way to change a
// status with one.
void atualizar(db::Transaction& tr, TOrdCompra& o) {
  o.Update(true);
  tr.execute(o.SQLUpdate(), o.AllParams());
}

// A manager (or finance) approval by the employee: the approval columns, the
// workstation and the server's time, status 5 with its history row, and the
// notice deleted, in one transaction.
void registrarAprovacao(TOrdCompra& o, std::int32_t cdfuncionario, bool financeiro) {
  const core::DateTime agora = session().serverTimestamp();
  if (financeiro) {
    o.cdfuncionariofinanceiro = cdfuncionario;
    o.cdcomputadorfinanceiro = session().cdcomputador();
    o.tsaprovacaofinanceiro = agora;
  } else {
    o.cdfuncionarioaprovacao = cdfuncionario;
    o.cdcomputadoraprovacao = session().cdcomputador();
    o.tsaprovacao = agora;
  }
  emTransacao([&](db::Transaction& tr) {
    // SetStatus writes nothing when the status is already 5, so the approval columns set above are
    // then written directly, and no second history row is made.
    if (o.cdstordcompra == 5) atualizar(tr, o);
    else TModelOrdCompra::SetStatus(tr, o, 5);
    messaging::TModelMensagem::ExcluirMensagem(tr, o.cdempresa, o.cdordcompra);
    return 0;
  });
}

// Process 1 records a manager approval, else process 2 a finance one; false
// when neither admits the user. The range refusal propagates.
bool aprovarCom(TOrdCompra& o, const Signatario& s) {
  // A user admitted by both processes signs as manager, since 1 is asked first. The approval is
  // already written when this returns true.
  if (TModelTpAprovacao::UsuarioPodeAprovar(1, s.cdusuario, o.vltotal, o.cdempresa)) {
    registrarAprovacao(o, s.cdfuncionario, false);
    return true;
  }
  if (TModelTpAprovacao::UsuarioPodeAprovar(2, s.cdusuario, o.vltotal, o.cdempresa)) {
    registrarAprovacao(o, s.cdfuncionario, true);
    return true;
  }
  return false;
}

// Reads codes separated by CR, LF or both: in a CR LF pair the second character closes an empty
// line, which is dropped. Repeated codes are kept, so a code given twice is handled twice.
std::vector<std::int32_t> codigos(const std::string& texto) {
  std::vector<std::int32_t> out;
  std::string linha;
  auto fechar = [&] {
    const std::string t = core::trimBlanks(linha);
    linha.clear();
    if (!t.empty()) out.push_back(static_cast<std::int32_t>(core::parseInt64(t)));
  };
  for (char c : texto) {
    if (c == '\r' || c == '\n') fechar();
    else linha += c;
  }
  fechar();
  return out;
}

// A gate for a whole list before any order is loaded: being listed in either process is enough,
// and the amount of each order is still put to UsuarioPodeAprovar in the loop.
void exigirListadoEm1Ou2(const Signatario& s, const std::string& verbo) {
  if (!TModelTpAprovacao::UsuarioPodeExibir(1, s.cdusuario, empresa()) &&
      !TModelTpAprovacao::UsuarioPodeExibir(2, s.cdusuario, empresa()))
    throw core::ValidationError("Usuario " + s.login + " não tem permissão para " + verbo + " ordem de compra.");
}

}  // namespace

// ------------------------------------------------------------------ approvals

bool TModelOrdCompra::Aprovar(std::int32_t cdordcompra) {
  // The order of checks decides who signs. An order above budget needs a signer admitted by
  // process 11, even if the logged user could approve it otherwise. Within budget the logged user
  // approves without a signature when process 1 or 2 admits them, and only if neither does is
  // another user's signature asked. False means not found or cancelled; a refusal raises.
  TOrdCompra o;
  if (!carregar(cdordcompra, o)) return false;
  o.VerificarSePodeAprovar();
  o.tipo();
  Signatario logado = signatario(session().cdusuario());
  // The approver is an employee of the user: the refusal offers the employee
  // form, at its user box.
  if (logado.cdfuncionario == 0)
    throw core::MissingSetting("Não existe um funcionário associado ao usuário para realizar a aprovação.",
                               "funcionario", {}, 0, "cdusuario");
  const std::string acima = ValorOrdCompraMaiorOrcamento(cdordcompra, o.tipo().boaprovacaosemipi);
  if (!acima.empty()) {
    session().interaction().showText(acima, "Valor acima do orçamento");
    std::optional<Signatario> s = assinar(textoAssinatura("Aprovar", o));
    if (!s) return false;
    exigirFuncionario(*s);
    if (!TModelTpAprovacao::UsuarioPodeAprovar(11, s->cdusuario, o.vltotal, o.cdempresa))
      throw core::ValidationError("Usuario " + s->login + " " +
                                  "não tem permissão para aprovação de ordem de compra com valor acima do orçamento.");
    registrarAprovacao(o, s->cdfuncionario, false);
    return true;
  }
  if (aprovarCom(o, logado)) return true;
  // Without an approval type of the order's processes nobody could sign it:
  // the refusal offers to make one, before any signature is asked.
  if (ui::semCadastro("tpaprovacao", "cdtpprocessointerno in (1, 2)"))
    throw core::MissingSetting("Não há tipo de aprovação de ordem de compra cadastrado.\rCrie um tipo de aprovação "
                               "com os usuários que aprovam antes de continuar.",
                               "tpaprovacao");
  std::optional<Signatario> s = assinar(textoAssinatura("Aprovar", o));
  if (!s) return false;
  exigirFuncionario(*s);
  if (aprovarCom(o, *s)) return true;
  throw core::ValidationError("Usuario " + s->login + " não tem permissão para aprovação de ordem de compra.");
}

namespace {

// Each listed order loaded and handed to `passo` (true when it changed the
// order); a refusal is that order's message and the others go on.
template <class F>
std::vector<TModelOrdCompra::Resultado> emLote(const std::vector<std::int32_t>& lista, F&& passo) {
  // Each step opens its own transaction, so a refusal at the third order leaves the first two
  // written. Only ValidationError is caught: another failure ends the run, and the orders already
  // done stay done. A result is added for every code, also when the order is not found, so the
  // answer lines up with `lista`.
  std::vector<TModelOrdCompra::Resultado> resultados;
  for (std::int32_t cd : lista) {
    TModelOrdCompra::Resultado r;
    r.cdordcompra = cd;
    try {
      TOrdCompra o;
      if (carregar(cd, o)) r.alterada = passo(o);
    } catch (const core::ValidationError& e) {
      r.mensagem = e.what();
    }
    resultados.push_back(r);
  }
  return resultados;
}

}  // namespace

std::vector<TModelOrdCompra::Resultado> TModelOrdCompra::Aprovar(const std::string& cdordcompras) {
  const std::vector<std::int32_t> lista = codigos(cdordcompras);
  if (lista.empty()) return {};
  // One signature covers the whole list, which is why its text names no order or amount. An empty
  // answer stands both for an empty list and for a cancelled signature.
  std::optional<Signatario> s = assinar("Aprovar a ordem de compra?");
  if (!s) return {};
  exigirFuncionario(*s);
  exigirListadoEm1Ou2(*s, "aprovar");
  // When `aprovarCom` answers false the order comes back unchanged with no message; a refusal that
  // raises leaves its text there.
  return emLote(lista, [&](TOrdCompra& o) {
    o.VerificarSePodeAprovar();
    return aprovarCom(o, *s);
  });
}

namespace {

// Changes only the object; the caller writes it. Just one of the two approvals is cleared, and the
// other keeps its employee, workstation and time.
void limparAprovacao(TOrdCompra& o, bool financeiro) {
  if (financeiro) {
    o.cdfuncionariofinanceiro = 0;
    o.cdcomputadorfinanceiro = 0;
    o.tsaprovacaofinanceiro = {};
  } else {
    o.cdfuncionarioaprovacao = 0;
    o.cdcomputadoraprovacao = 0;
    o.tsaprovacao = {};
  }
}

// Which approval the signer takes back: 1 manager, 2 finance, 0 none.
int processoQueAdmite(const TOrdCompra& o, const Signatario& s) {
  // The same order as in `aprovarCom`, so a signer admitted by both processes both gives and takes
  // back the manager approval.
  if (TModelTpAprovacao::UsuarioPodeAprovar(1, s.cdusuario, o.vltotal, empresa())) return 1;
  if (TModelTpAprovacao::UsuarioPodeAprovar(2, s.cdusuario, o.vltotal, empresa())) return 2;
  return 0;
}

void exigirFuncionarioParaDesaprovar(const Signatario& s) {
  if (s.cdfuncionario == 0)
    throw core::ValidationError("Usuario " + s.login + " não tem um funcionário associado para desaprovaçao.");
}

}  // namespace

std::vector<TModelOrdCompra::Resultado> TModelOrdCompra::Desaprovar(const std::string& cdordcompras) {
  const std::vector<std::int32_t> lista = codigos(cdordcompras);
  if (lista.empty()) return {};
  std::optional<Signatario> s = assinar("Desaprovar a ordem de compra?");
  if (!s) return {};
  exigirFuncionarioParaDesaprovar(*s);
  exigirListadoEm1Ou2(*s, "desaprovar de");
  return emLote(lista, [&](TOrdCompra& o) {
    if (o.cdstordcompra != 1)
      throw core::ValidationError("Não pode desaprovar a ordem de compra " + std::to_string(o.cdordcompra) +
                                  " se status for diferente de \"Aberto\".");
    const int p = processoQueAdmite(o, *s);
    if (p == 0) return false;
    limparAprovacao(o, p == 2);
    o.cdstordcompra = 1;
    emTransacao([&](db::Transaction& tr) {
      atualizar(tr, o);
      return 0;
    });
    return true;
  });
}

bool TModelOrdCompra::Desaprovar(std::int32_t cdordcompra) {
  TOrdCompra o;
  if (!carregar(cdordcompra, o)) return false;
  if (o.cdstordcompra != 5)
    throw core::ValidationError("Não pode desaprovar a ordem de compra " + std::to_string(cdordcompra) + " " +
                                "se status for diferente de \"Aprovado\".");
  std::optional<Signatario> s = assinar(textoAssinatura("Desaprovar", o));
  if (!s) return false;
  exigirFuncionarioParaDesaprovar(*s);
  const int p = processoQueAdmite(o, *s);
  if (p == 0)
    throw core::ValidationError("Usuario " + s->login + " não tem permissão para desaprovar de ordem de compra.");
  // Cleared in memory before SetStatus, because that call writes the order from memory: the
  // emptied approval columns and status 1 go out together with the history row.
  limparAprovacao(o, p == 2);
  return emTransacao([&](db::Transaction& tr) {
    if (!SetStatus(tr, o, 1)) atualizar(tr, o);
    return true;
  });
}

bool TModelOrdCompra::EstaAprovada(std::int32_t cdordcompra) {
  TOrdCompra o;
  return o.Select(empresa(), cdordcompra) && o.EstaAprovada();
}

bool TModelOrdCompra::AprovadaOuMarcaDagua(std::int32_t cdordcompra) {
  TOrdCompra o;
  return o.Select(empresa(), cdordcompra) && o.EstaAprovadaOuMarcaDagua();
}

bool TModelOrdCompra::ImprimirAprovacao(std::int32_t cdordcompra) {
  // Printing is free at the first of these that holds: no type for process 6, no such order, an
  // amount not above what the process allows, or a logged user the process admits. Only after that
  // is a signature asked; cancelling it gives false, and a signer without permission raises.
  if (!TModelTpAprovacao::Existe_inteiro("cdtpprocessointerno", 6, empresa())) return true;
  TOrdCompra o;
  if (!o.Select(empresa(), cdordcompra)) return true;
  if (!TModelTpAprovacao::ValorAcima(6, o.vltotal, empresa())) return true;
  if (TModelTpAprovacao::UsuarioPodeAprovar(6, session().cdusuario(), o.vltotal, empresa())) return true;
  std::optional<Signatario> s = assinar("Imprimir ordem de compra acima do valor permitido.");
  if (!s) return false;
  if (TModelTpAprovacao::UsuarioPodeAprovar(6, s->cdusuario, o.vltotal, empresa())) return true;
  throw core::ValidationError("Usuario " + s->login + " " + "não tem permissão para imprimir ordem de compra.");
}

// ------------------------------------------------------------------ statuses

void TModelOrdCompra::RegistrarMudancaStatus(db::Transaction& tr, const TOrdCompra& o) {
  // Takes the status from `o`, so the new status must be set first, as SetStatus does. An order
  // without a company is recorded under the session's.
  THstordcompra h;
  h.cdempresa = o.cdempresa != 0 ? o.cdempresa : empresa();
  h.cdhstordcompra = TGerar::GerarCodigo(tr, "hstordcompra");
  h.cdordcompra = o.cdordcompra;
  h.cdstordcompra = o.cdstordcompra;
  h.Insert(true);
  tr.execute(h.SQLInsert(), h.AllParams());
}

bool TModelOrdCompra::SetStatus(db::Transaction& tr, TOrdCompra& o, std::int32_t cdstordcompra) {
  // False means nothing was written, including other columns changed in `o`; a caller with such
  // changes then has to call `atualizar`, as Reabrir does.
  if (o.cdstordcompra == cdstordcompra) return false;
  o.cdstordcompra = cdstordcompra;
  atualizar(tr, o);
  RegistrarMudancaStatus(tr, o);
  return true;
}

bool TModelOrdCompra::SetStatus(TOrdCompra& o, std::int32_t cdstordcompra) {
  return emTransacao([&](db::Transaction& tr) { return SetStatus(tr, o, cdstordcompra); });
}

bool TModelOrdCompra::AtualizarStatusRecebimento(db::Transaction& tr, std::int32_t cdordcompra) {
  TOrdCompra o;
  if (!o.Select(tr, empresa(), cdordcompra)) return false;
  // Orders at 4 or 6 are left alone, so a receipt does not move them to another status.
  if (o.cdstordcompra == 4 || o.cdstordcompra == 6) return false;
  // Items are read in the caller's transaction so that changes it has made but not yet committed
  // count.
  o.ItOrdCompra.LerSql(tr, "select * from itordcompra where cdempresa=:e and cdordcompra=:o order by cditordcompra",
                       {{"e", o.cdempresa}, {"o", cdordcompra}});
  std::int32_t status = o.statusAtendimento();
  if (status == 3 && !o.ordcompraNaoAtendidoCompletamente()) status = 2;
  // A status of 1 worked out from the items would hide an approval already given; with either
  // approver set the order goes to 5 instead.
  if (status == 1 && (o.cdfuncionarioaprovacao != 0 || o.cdfuncionariofinanceiro != 0)) status = 5;
  return SetStatus(tr, o, status);
}

void TModelOrdCompra::Declinar(std::int32_t cdordcompra) {
  TOrdCompra o;
  if (!carregar(cdordcompra, o)) return;
  emTransacao([&](db::Transaction& tr) {
    // The items are cut from their production orders even when the order is already at 6 and
    // SetStatus writes nothing. Items without a production order are not rewritten.
    SetStatus(tr, o, 6);
    for (auto& i : o.ItOrdCompra)
      if (i->cdordproducao != 0) {
        i->cdordproducao = 0;
        i->Update(true);
        tr.execute(i->SQLUpdate(), i->AllParams());
      }
    return 0;
  });
}

bool TModelOrdCompra::Reabrir(std::int32_t cdordcompra) {
  TOrdCompra o;
  if (!carregar(cdordcompra, o)) return false;
  o.tsaprovacao = {};
  o.cdfuncionarioaprovacao = 0;
  return emTransacao([&](db::Transaction& tr) {
    // The approval columns were cleared above; when the status worked out equals the present one
    // SetStatus writes nothing, and they are saved by the direct update.
    if (!SetStatus(tr, o, o.statusAtendimento())) atualizar(tr, o);
    return true;
  });
}

void TModelOrdCompra::AtualizarStatus4Avaliado(db::Transaction& tr, std::int32_t cdordcompra) {
  TOrdCompra o;
  if (!o.Select(tr, empresa(), cdordcompra)) return;
  o.tpordcompra.Select(tr, empresa(), std::int64_t{o.cdtpordcompra});
  // Types without "S" in `boiqfitem` go straight to 4 and the items are not looked at; with "S"
  // the order waits until every item is evaluated.
  if (o.tpordcompra.boiqfitem != "S" || TItOrdCompraList::TodosItensAvaliados(tr, cdordcompra)) SetStatus(tr, o, 4);
}

void TModelOrdCompra::AtualizarStatus4Avaliado(std::int32_t cdordcompra) {
  emTransacao([&](db::Transaction& tr) {
    AtualizarStatus4Avaliado(tr, cdordcompra);
    return 0;
  });
}

std::string TModelOrdCompra::ValorOrdCompraMaiorOrcamento(std::int32_t cdordcompra, const std::string& bosemipi) {
  TItOrdCompraList itens;
  itens.LerSql("select * from itordcompra where cdempresa=:e and cdordcompra=:o order by cditordcompra",
               {{"e", empresa()}, {"o", cdordcompra}});
  std::string texto;
  const std::string ordens = itens.ListaCdOrdproducao();
  std::string linha;
  for (char c : ordens) {
    if (c != '\n') {
      linha += c;
      continue;
    }
    texto += producaoCompras().ValorItOrdcompraMaiorItOrcamentoMaterial(
        static_cast<std::int32_t>(core::parseInt64(linha)), bosemipi);
    linha.clear();
  }
  return texto;
}

// ------------------------------------------------------------------ creation

namespace {

core::Date maisDias(core::Date d, std::int64_t n) { return core::Date(d.dateTime().addDays(n)); }

std::int64_t diasEntre(core::Date a, core::Date b) {
  return (a.dateTime().ms() - b.dateTime().ms()) / core::DateTime::kMsPerDay;
}

// Must run with the items filled in, since the flags come from their sums: freight of 0 or less
// gives "9" and "N", freight above 0 gives "0" and "S", and a discount above 0 gives "S".
void flagsFreteDesconto(TOrdCompra& o) {
  if (o.ItOrdCompra.vlfrete() <= Currency{}) {
    o.cdtpfrete = "9";
    o.bofreteitem = "N";
  } else {
    o.bofreteitem = "S";
    o.cdtpfrete = "0";
  }
  o.bodescontoitem = o.ItOrdCompra.vldesconto() <= Currency{} ? "N" : "S";
}

// Codes, totals and payables of a new order; written in `tr` with its items
// and payables, and its notice.
void gravarNova(db::Transaction& tr, TOrdCompra& o) {
  // The code is drawn in the transaction that inserts the order, so the items can only receive it
  // here and not while the order is being filled.
  o.cdordcompra = TGerar::GerarCodigo(tr, "ordcompra");
  for (auto& i : o.ItOrdCompra) {
    i->cdempresa = o.cdempresa;
    i->cdordcompra = o.cdordcompra;
  }
  o.Inserir(tr);
  TControllerOrdcompraAvisoMensagem::Executar(tr, o.cdordcompra);
}

void totaisEParcelas(TOrdCompra& o) {
  flagsFreteDesconto(o);
  o.gravartotais();
  // The totals empty the flag of an order without freight; a new one says "N".
  if (o.cdtpfrete == "9") o.bofreteitem = "N";
  o.gerarparcelas();
}

std::int32_t statusNovo() { return static_cast<std::int32_t>(persistence::XRegistro::Codigo_status_novo("ordcompra")); }

// The order of a request: header and one item per request item given (all,
// or the chosen ones). Answers false when the buyer must be the user's
// employee and there is none.
bool deSolicitacao(TOrdCompra& o, const TSolicitacao& s, std::int32_t cdtpordcompra, std::int64_t cdfornecedor,
                   std::int32_t cdcondpagto, bool compradorSempreDoUsuario) {
  o.cdempresa = empresa();
  o.dtemissao = core::Date(session().serverTimestamp());
  o.cdstordcompra = statusNovo();
  o.cdtpaplicacao = s.cdtpaplicacao;
  o.cdtpordcompra = cdtpordcompra;
  o.cdfornecedor = cdfornecedor;
  o.cdcondpagto = cdcondpagto;
  // The delivery date falls back on the request's issue date; an item's date further down falls
  // back only on the request's expected date, so it can stay empty.
  o.dtentrega = s.dtprevista.isEmpty() ? s.dtemissao : s.dtprevista;
  o.dsobservacao = s.dsobservacao;
  // `tipo()` takes no code, so the order's type must be set before this.
  TTpOrdCompra& tipo = o.tipo();
  if (tipo.boobservacaotpordcompra == "S") {
    // The type's note is added below the request's, with a CR only when there is a text to
    // separate: "A" and "B" become A, CR, B.
    if (!o.dsobservacao.empty()) o.dsobservacao += "\r";
    o.dsobservacao += tipo.dsobservacao;
  }
  const std::int32_t comprador = funcionarioDoUsuario(session().cdusuario());
  // With `compradorSempreDoUsuario` the user's employee becomes the buyer if there is one, and a
  // user without one does not stop the order. Otherwise only a type that demands it sets the
  // buyer, and then a missing employee ends the method before any item is added.
  if (compradorSempreDoUsuario) {
    if (comprador != 0) o.cdfuncionariocontato = comprador;
  } else if (o.cdfuncionariocontato == 0 && tipo.bofuncionariocontatousuario == "S") {
    if (comprador == 0) return false;
    o.cdfuncionariocontato = comprador;
  }
  o.cdfuncionariosolicitante = s.cdfuncionario;
  int n = 0;
  for (const auto& is : s.itsolicitacao) {
    TITordcompra& i = *o.ItOrdCompra.New();
    i.nusequencia = ++n;
    i.cdstitordcompra = 1;
    i.cdsolicitacao = s.cdsolicitacao;
    i.cditsolicitacao = is->cditsolicitacao;
    i.cdrequisicao = is->cdrequisicao;
    i.cditrequisicao = is->cditrequisicao;
    i.dsobservacao = is->dsobservacao;
    i.dtpreventrega = is->dtprevista.isEmpty() ? s.dtprevista : is->dtprevista;
    if (is->cdcntcusto != 0) {
      i.cdcntcusto = is->cdcntcusto;
      i.nucntcusto = is->nucntcusto;
    }
    if (is->cdplconta != 0) {
      i.cdplconta = is->cdplconta;
      i.nuplconta = is->nuplconta;
    }
    i.cdproduto = is->cdproduto;
    i.cddigitado = is->cddigitado;
    i.qtpeca = is->qtpeca;
    i.qtpesounitario = is->qtpesounitario;
    i.dsformula = is->dsformula;
    i.cdordproducao = is->cdordproducao;
    i.qtitem = is->qtitem;
  }
  totaisEParcelas(o);
  return true;
}

}  // namespace

std::int32_t TModelOrdCompra::Copiar(std::int32_t cdordcompra) {
  TOrdCompra origem;
  if (!carregar(cdordcompra, origem)) return 0;
  TordcompraautpagtoList parcelas;
  parcelas.LerSql("select * from ordcompraautpagto where cdempresa=:e and cdordcompra=:o order by cdordcompraautpagto",
                  {{"e", origem.cdempresa}, {"o", cdordcompra}});
  TOrdCompra o;
  // Everything is copied first and what must not carry over is then emptied, so a column that
  // CopiarObjeto copies reaches the new order unless it is reset here.
  o.CopiarObjeto(origem);
  o.cdusuarioi = o.cdusuarioa = o.cdcomputadori = o.cdcomputadora = 0;
  o.tsinclusao = o.tsalteracao = {};
  o.dtfechamento = {};
  o.dtemissao = core::Date(session().serverTimestamp());
  // Keeps the distance between issue and delivery: issued on 1 March for 11 March and copied on 5
  // May, the new delivery date is 15 May. Without a delivery date the copied empty one stays.
  if (!origem.dtentrega.isEmpty())
    o.dtentrega = maisDias(o.dtemissao, diasEntre(origem.dtentrega, origem.dtemissao));
  o.cdstordcompra = 1;
  o.cdfuncionariocontato = funcionarioDoUsuario(session().cdusuario());
  o.tsaprovacao = o.tsaprovacaofinanceiro = {};
  o.cdfuncionarioaprovacao = o.cdfuncionariofinanceiro = 0;
  o.cdcomputadoraprovacao = o.cdcomputadorfinanceiro = 0;
  // The copy is no quotation's order: saving it must not take the supplier
  // row of the quotation away from the original.
  o.cdpedidomaterial = 0;
  for (const auto& io : origem.ItOrdCompra) {
    TITordcompra& i = *o.ItOrdCompra.New();
    i.CopiarObjeto(*io);
    i.cdusuarioi = i.cdusuarioa = i.cdcomputadori = i.cdcomputadora = 0;
    i.tsinclusao = i.tsalteracao = {};
    i.cditordcompra = 0;
    // The links to other documents and the served quantity belong to the original's items; kept,
    // they would tie the copy to the same requests and production orders and show it as partly
    // served from the start.
    i.cdordproducao = i.cdrequisicao = i.cditpedido = i.cdorcamento = i.cdpedido = 0;
    i.cditrequisicao = i.cditsolicitacao = i.cditpedidomaterial = i.cdsolicitacao = 0;
    i.qtatendida = 0;
    i.dsobservacao.erase(std::remove(i.dsobservacao.begin(), i.dsobservacao.end(), '\0'), i.dsobservacao.end());
  }
  for (const auto& po : parcelas) {
    TOrdCompraAutpagto& p = *o.OrdCompraAutpagto.New();
    p.CopiarObjeto(*po);
    p.cdusuarioi = p.cdusuarioa = p.cdcomputadori = p.cdcomputadora = 0;
    p.tsinclusao = p.tsalteracao = {};
    p.cdordcompraautpagto = 0;
  }
  return emTransacao([&](db::Transaction& tr) {
    o.cdordcompra = TGerar::GerarCodigo(tr, "ordcompra");
    o.Inserir(tr);
    return o.cdordcompra;
  });
}

std::int32_t TModelOrdCompra::Novo(std::int32_t cdsolicitacao, std::int32_t cdtpordcompra, std::int64_t cdfornecedor,
                                   std::int32_t cdcondpagto) {
  TSolicitacao s;
  if (!s.Select(empresa(), cdsolicitacao)) return 0;
  s.itsolicitacao.LerSql("select * from itsolicitacao where cdempresa=:e and cdsolicitacao=:s order by nusequencia, "
                         "cditsolicitacao",
                         {{"e", s.cdempresa}, {"s", cdsolicitacao}});
  TOrdCompra o;
  // With false for the last argument, a type that wants the user's employee as buyer gives 0 here
  // and nothing is written, the same answer as for a request that does not exist.
  if (!deSolicitacao(o, s, cdtpordcompra, cdfornecedor, cdcondpagto, false)) return 0;
  return emTransacao([&](db::Transaction& tr) {
    gravarNova(tr, o);
    // The request goes to 5 in the transaction of the new order, so neither change is stored
    // without the other.
    tr.execute("update solicitacao set cdstsolicitacao=5 where cdempresa=:e and cdsolicitacao=:s",
               {{"e", s.cdempresa}, {"s", cdsolicitacao}});
    return o.cdordcompra;
  });
}

std::int32_t TModelOrdCompra::GerarOrdCompra(std::int32_t cdtpordcompra, std::int32_t cdcondpagto,
                                             TSolicitacao& solicitacao, std::int64_t cdfornecedor) {
  TOrdCompra o;
  // The list in `solicitacao` may hold only chosen items, and just these become order items. The
  // last argument lets the order through when the user has no employee.
  if (!deSolicitacao(o, solicitacao, cdtpordcompra, cdfornecedor, cdcondpagto, true)) return 0;
  const core::DateTime agora = session().serverTimestamp();
  return emTransacao([&](db::Transaction& tr) {
    gravarNova(tr, o);
    for (auto& is : solicitacao.itsolicitacao) {
      // Added before the status is worked out: 4 served earlier and 6 ordered now give 10. The
      // caller's own objects are changed too.
      is->qtatendida += is->qtitem;
      is->Update(true, agora);
      tr.execute(is->SQLUpdate(), is->AllParams());
    }
    // All items of the request are read back, chosen or not, in the same transaction so that the
    // quantities just written count; ordering two of three items must not look like the whole
    // request.
    TitsolicitacaoList itens;
    itens.LerSql(tr, "select * from itsolicitacao where cdempresa=:e and cdsolicitacao=:s",
                 {{"e", empresa()}, {"s", solicitacao.cdsolicitacao}});
    solicitacao.cdstsolicitacao = itens.CodigoStatus();
    tr.execute("update solicitacao set cdstsolicitacao=:st where cdempresa=:e and cdsolicitacao=:s",
               {{"st", solicitacao.cdstsolicitacao}, {"e", empresa()}, {"s", solicitacao.cdsolicitacao}});
    return o.cdordcompra;
  });
}

std::int32_t TModelOrdCompra::Novo(std::int32_t cdpedidomaterial, std::int32_t cdtpordcompra,
                                   std::int64_t cdfornecedor) {
  const std::int64_t e = empresa();
  TPedidoMaterial pm;
  if (!pm.Select(e, cdpedidomaterial)) throw core::ValidationError("Cotação " + std::to_string(cdpedidomaterial) +
                                                                   " não encontrada.");
  TPedidoMaterialFornecedorList respostas;
  respostas.LerSql("select * from pedidomaterialfornecedor where cdempresa=:e and cdpedidomaterial=:p and "
                   "cdfornecedor=:f",
                   {{"e", e}, {"p", cdpedidomaterial}, {"f", cdfornecedor}});
  // Without an answer row from this supplier `resposta` stays blank, and the payment terms,
  // contact and delivery date taken from it below stay blank with it.
  TPedidoMaterialFornecedor resposta;
  if (!respostas.empty()) resposta.CopiarObjeto(respostas[0]);
  const std::string aprova = TGetSQL::getStr(
      "select boordcompraaprovada from tppedidomaterial where cdempresa=:e and cdtppedidomaterial=:t",
      {{"e", e}, {"t", pm.cdtppedidomaterial}});
  TOrdCompra o;
  o.cdempresa = e;
  o.dtemissao = core::Date(session().serverTimestamp());
  o.cdstordcompra = aprova == "S" ? 5 : statusNovo();
  o.dsaplicacao = pm.dsaplicacao;
  o.cdtpaplicacao = pm.cdtpaplicacao;
  o.cdtpordcompra = cdtpordcompra;
  o.cdfornecedor = cdfornecedor;
  o.cditcontfornecedor = resposta.cditcontfornecedor;
  o.cdcondpagto = resposta.cdcondpagto;
  o.dtentrega = resposta.dtprventrega;
  o.cdpedidomaterial = cdpedidomaterial;
  if (o.tipo().boobservacaotpordcompra == "S") o.dsobservacao = o.tipo().dsobservacao;
  o.cdfuncionariosolicitante = pm.cdfuncionariosolicitante;
  o.cdfuncionariocontato = pm.cdfuncionariocomprador;
  TitpedidomaterialList itens;
  itens.LerSql("select * from itpedidomaterial where cdempresa=:e and cdpedidomaterial=:p order by cditpedidomaterial",
               {{"e", e}, {"p", cdpedidomaterial}});
  TItPedidoMaterialFornecedorList vencedores;
  vencedores.LerSql("select q.* from itpedidomaterialfornecedor q join itpedidomaterial i on i.cdempresa=q.cdempresa "
                    "and i.cditpedidomaterial=q.cditpedidomaterial where q.cdempresa=:e and i.cdpedidomaterial=:p "
                    "and q.cdfornecedor=:f and q.bovencedor='S'",
                    {{"e", e}, {"p", cdpedidomaterial}, {"f", cdfornecedor}});
  // An item enters the order only with a requested quantity above 0 and a winning answer of this
  // supplier. Of items 1, 2 and 3, with 1 and 3 won here and 3 requested at 0, only item 1 is
  // ordered.
  for (const auto& ip : itens) {
    if (ip->qtsolicitada <= 0) continue;
    const TItPedidoMaterialFornecedor* v = nullptr;
    for (const auto& q : vencedores)
      if (q->cditpedidomaterial == ip->cditpedidomaterial) {
        v = q.get();
        break;
      }
    if (!v) continue;
    TITordcompra& i = *o.ItOrdCompra.New();
    i.cdstitordcompra = 1;
    i.bocertificado = ip->bocertificado;
    i.cditpedidomaterial = ip->cditpedidomaterial;
    i.dtpreventrega = v->dtpreventrega.isEmpty() ? resposta.dtprventrega : v->dtpreventrega;
    if (ip->cdcntcusto != 0) {
      i.cdcntcusto = ip->cdcntcusto;
      i.nucntcusto = ip->nucntcusto;
    }
    if (ip->cdplconta != 0) {
      i.cdplconta = ip->cdplconta;
      i.nuplconta = ip->nuplconta;
    }
    i.cdproduto = ip->cdproduto;
    i.cddigitado = ip->cddigitado;
    i.qtpeca = ip->qtpeca;
    i.qtpesounitario = ip->qtpesounitario;
    i.dsformula = ip->dsformula;
    i.cdordproducao = ip->cdordproducao;
    i.cdorcamento = ip->cdorcamento;
    i.qtitem = v->qtitem;
    i.vlunitario = v->vlunitario.toDouble();
    i.vltotal = v->vltotal;
    i.alicms = v->alicms;
    i.alipi = v->alipi;
    i.vldesconto = v->vldesconto;
    i.vlicmssubtrib = v->vlicmssubtrib;
    i.vlfrete = v->vlfrete;
  }
  totaisEParcelas(o);
  // After this order, is a winner left without one? Asked before writing, so
  // that the justification a status change may ask is not asked inside the
  // transaction.
  const bool vencedorEmAberto =
      TGetSQL::getInt("select count(*) from pedidomaterialfornecedor f where f.cdempresa=:e and f.cdpedidomaterial=:p "
                      "and coalesce(f.cdordcompra, 0)=0 and f.cdfornecedor<>:f and exists (select 1 from "
                      "itpedidomaterialfornecedor q join itpedidomaterial i on i.cdempresa=q.cdempresa and "
                      "i.cditpedidomaterial=q.cditpedidomaterial where q.cdempresa=f.cdempresa and "
                      "i.cdpedidomaterial=f.cdpedidomaterial and q.cdfornecedor=f.cdfornecedor and q.bovencedor='S')",
                      {{"e", e}, {"p", cdpedidomaterial}, {"f", cdfornecedor}}) > 0;
  std::string justificativa;
  // Suppliers 10 and 20 both won: the order for 10 finds 20 still without one and leaves the
  // quotation's status as it is; the later order for 20 finds none open, and the quotation goes to
  // 2. The query leaves out the present supplier because its order is not written yet.
  if (!vencedorEmAberto && pm.cdstpedidomaterial != 2 &&
      TGetSQL::getStr("select bojustificarmudancastatus from tppedidomaterial where cdempresa=:e and "
                      "cdtppedidomaterial=:t",
                      {{"e", e}, {"t", pm.cdtppedidomaterial}}) == "S") {
    std::optional<std::string> t = session().interaction().askText("Justificar mudança de status", "Justificativa", false);
    // Cancelling does not stop the order: the justification is then stored empty.
    if (t) justificativa = *t;
  }
  return emTransacao([&](db::Transaction& tr) {
    gravarNova(tr, o);
    o.AtualizarPedidoMaterialFornecedor(tr);
    // A quotation already at 2 is not updated again and gets no second history row; the status and
    // its history are written together.
    if (!vencedorEmAberto && pm.cdstpedidomaterial != 2) {
      tr.execute("update pedidomaterial set cdstpedidomaterial=2 where cdempresa=:e and cdpedidomaterial=:p",
                 {{"e", e}, {"p", cdpedidomaterial}});
      THStPedidoMaterial h;
      h.cdempresa = e;
      h.cdhstpedidomaterial = TGerar::GerarCodigo(tr, "hstpedidomaterial");
      h.cdpedidomaterial = cdpedidomaterial;
      h.cdstpedidomaterial = 2;
      h.cdusuario = session().cdusuario();
      h.cdcomputador = session().cdcomputador();
      h.tshistorico = session().serverTimestamp();
      h.dsjustificativa = justificativa;
      tr.execute(h.SQLInsert(), h.AllParams());
    }
    return o.cdordcompra;
  });
}

// ------------------------------------------------------------------ maintenance

void TModelOrdCompra::AjustarQtItem() {
  struct Linha {
    std::int64_t cdempresa;
    std::int32_t cdordcompra;
    double qtitem;
  };
  // The totals are gathered first and the reading transaction closed before any update, so the
  // query is not running over rows being rewritten.
  std::vector<Linha> linhas;
  {
    // Every company the user may work in, and only those: another company's
    // orders are not the user's to rewrite.
    const persistence::EmpresasDoUsuario empresas;
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // Only items with a unit price above 0 count: 10 at 2.50 and 5 at 0 give 10. The left join
    // keeps orders without items, which get 0.
    db::Statement st(tr,
                     "select o.cdempresa, o.cdordcompra, coalesce(sum(case when i.vlunitario > 0 then i.qtitem "
                     "else 0 end), 0) from ordcompra o join tpordcompra t on t.cdempresa=o.cdempresa and "
                     "t.cdtpordcompra=o.cdtpordcompra left join itordcompra i on i.cdempresa=o.cdempresa and "
                     "i.cdordcompra=o.cdordcompra where t.boqtitemvlunitario='S' group by o.cdempresa, o.cdordcompra");
    st.execute();
    while (st.fetch())
      if (empresas.permite(st.asInt64(0)))
        linhas.push_back({st.asInt64(0), static_cast<std::int32_t>(st.asInt64(1)), st.asDouble(2)});
    tr.commit();
  }
  auto progresso = session().interaction().startProgress("Processando...", 1);
  // One transaction for all companies: a failure on the way leaves every order with its old
  // quantity.
  db::Transaction tr(session().confire());
  for (const Linha& l : linhas) {
    progresso->step(0, "Processando...");
    tr.execute("update ordcompra set qtitem=:qtitem where cdempresa=:cdempresa and cdordcompra=:cdordcompra",
               {{"qtitem", l.qtitem}, {"cdempresa", l.cdempresa}, {"cdordcompra", l.cdordcompra}});
  }
  tr.commit();
}

int TModelOrdCompra::ImportarFornecedorTransportadora() {
  const std::int64_t e = empresa();
  core::Interaction& pessoa = session().interaction();
  // Three steps: the suppliers named as carrier on orders are gathered, each is matched to a
  // carrier, and only then is everything written in one transaction. The write empties the orders'
  // supplier column, so a second run does not pick up the orders already moved.
  std::vector<std::int64_t> fornecedores;
  {
    auto progresso = pessoa.startProgress("Lendo fornecedores", 1);
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select distinct cdfornecedortransportadora from ordcompra where cdempresa=:e and "
                     "cdfornecedortransportadora is not null and cdfornecedortransportadora<>0");
    st.set("e", e);
    st.execute();
    while (st.fetch()) {
      progresso->step(0, "Lendo fornecedores");
      fornecedores.push_back(st.asInt64(0));
    }
    tr.commit();
  }
  const core::DateTime agora = session().serverTimestamp();
  std::vector<std::pair<std::int64_t, std::int64_t>> mapa;  // supplier -> carrier
  masterdata::TtransportadoraList novas;
  {
    auto progresso = pessoa.startProgress("Atribuindo fornecedor a transportadora", 1);
    for (std::int64_t cdfornecedor : fornecedores) {
      progresso->step(0, "Atribuindo fornecedor a transportadora");
      masterdata::TFornecedor f;
      if (!f.Select(e, cdfornecedor)) continue;
      // A blank person type counts as a company when there is a CNPJ, as an individual otherwise.
      // The flag picks both the document and the column compared, so a CPF is never looked up
      // among CNPJs.
      const bool juridica = f.tppessoa == "J" || (f.tppessoa.empty() && !core::trimBlanks(f.nucnpj).empty());
      const std::string doc = core::trimBlanks(juridica ? f.nucnpj : f.nucpf);
      std::int64_t cdtransportadora = 0;
      // Without a document nothing is looked up, since an empty one could match an unrelated
      // carrier that also lacks one. Such a supplier gets a carrier of its own.
      if (!doc.empty())
        cdtransportadora = TGetSQL::getInt(std::string("select first 1 cdtransportadora from transportadora where "
                                                       "cdempresa=:e and ") +
                                               (juridica ? "nucnpj" : "nucpf") + "=:d",
                                           {{"e", e}, {"d", doc}});
      // The new carriers are not stored yet, so the query cannot see them. If suppliers 7 and 9
      // share a CNPJ no stored carrier has, 7 makes the carrier and 9 finds it here.
      for (const auto& n : novas)  // a carrier of this run with the same document
        if (cdtransportadora == 0 && !doc.empty() && core::trimBlanks(juridica ? n->nucnpj : n->nucpf) == doc)
          cdtransportadora = n->cdtransportadora;
      if (cdtransportadora == 0) {
        masterdata::TTransportadora& t = *novas.New();
        // This must give `t` its code at once, because `mapa` takes it well before the insert.
        masterdata::TModelTransportadora::FornecedorParaTransportadora(f, agora, t);
        cdtransportadora = t.cdtransportadora;
      }
      mapa.emplace_back(cdfornecedor, cdtransportadora);
    }
  }
  auto progresso = pessoa.startProgress("Alterando ordem de compra", 1);
  emTransacao([&](db::Transaction& tr) {
    for (auto& t : novas) tr.execute(t->SQLInsert(), t->AllParams());
    for (const auto& [cdfornecedor, cdtransportadora] : mapa) {
      progresso->step(0, "Alterando ordem de compra");
      tr.execute("update ordcompra set cdtransportadorafornecedor=:t, cdfornecedortransportadora=null where "
                 "cdempresa=:e and cdfornecedortransportadora=:f",
                 {{"t", cdtransportadora}, {"e", e}, {"f", cdfornecedor}});
    }
    return 0;
  });
  pessoa.inform("Inseridos " + std::to_string(novas.Count()) + " transportadora(s)");
  return novas.Count();
}

void registrarFuncoesOrdCompra() {
  // Each function returns an empty text to the catalogue; the count from the import has already
  // been shown to the person, so it is dropped here.
  reports::funcoes::registrar(
      "Ordem Compra", "Importar transportadora da ordem de compra",
      [](reports::TConsulta&) {
        TModelOrdCompra::ImportarFornecedorTransportadora();
        return std::string();
      },
      {"ordcompra", "fornecedor", "transportadora"});
  reports::funcoes::registrar(
      "Ordem Compra", "Ajustar quantidade ordem de compra no produto",
      [](reports::TConsulta&) {
        // Runs for the session's company only, while AjustarQtItem below covers every company the
        // user may work in.
        TordcompraList::Ajustarqtordcompra(session().cdempresa());
        return std::string();
      },
      {"ordcompra", "itordcompra", "produto"});
  reports::funcoes::registrar(
      "Ordem Compra", "Ajustar Qtd da ordem de compra",
      [](reports::TConsulta&) {
        TModelOrdCompra::AjustarQtItem();
        return std::string();
      },
      {"ordcompra", "itordcompra", "tpordcompra"});
}

}  // namespace orvane::purchasing
