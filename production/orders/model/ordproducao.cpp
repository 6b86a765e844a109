/*
 * Creates, prices, plans and moves production orders, from their first lines to the stock and
 * purchase documents they cause. One group of methods fills the order's line lists in memory from
 * a quotation item or from the product, and the order's quantity scales what is copied. Status
 * changes go either through SetStatus, which opens its own transaction, or through gravarStatus
 * inside a transaction the caller owns; both store the status together with a history row, and
 * mail goes out after the commit. Other methods build requisitions, purchase orders and stock
 * moves from the order's lines. Where work is retried after a conflict, the lambda must be able to
 * run again from the start.
 */
#include "production/orders/model/ordproducao.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <initializer_list>
#include <optional>
#include <vector>
#include <string>

#include "session/classe/converterhtml.h"
#include "session/classe/sessao.h"
#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "messaging/email/classe/enviar_email.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "messaging/email/orm/logemail.h"
#include "core/interaction.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/sqltext.h"
#include "production/orders/orm/ordproducao.h"
#include "platform/db/retry.h"
#include "purchasing/approval/controller/assinatura_processo.h"
#include "purchasing/approval/model/tpaprovacao.h"
#include "session/classe/assinatura.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/movto.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/produto.h"
#include "stock/requisitions/orm/requisicao.h"
#include "stock/products/orm/detalhes.h"

namespace orvane::production {

using persistence::SqlCommand;
using persistence::TCmdSQLList;
using persistence::TGerar;

namespace {

// The command carries the same delete twice: once with the values written into the text, once with
// named parameters. Both forms must keep naming the same rows, so a change to one condition
// belongs in the other too. The table name is joined into the text because a name cannot be bound;
// callers pass string literals.
SqlCommand exclusaoDasLinhas(const char* tabela, std::int32_t cdordproducao) {
  const std::string sql = std::string("delete from ") + tabela + " where cdempresa=:cdempresa and cdordproducao=:ordem";
  const std::int64_t empresa = persistence::session().cdempresa();
  return SqlCommand{std::string("delete from ") + tabela + " where cdempresa=" + std::to_string(empresa) +
                        " and cdordproducao=" + std::to_string(cdordproducao),
                    sql,
                    {{"cdempresa", empresa}, {"ordem", std::int64_t{cdordproducao}}}};
}

// The factor of the quantities and values copied from a quotation item.
double fatorItorcamento(const TOrdProducao& ordem) {
  // A type whose bocaldeiraria is "S" copies the quotation's figures unscaled; an order without a
  // type, or whose type is not found, is scaled like the rest. With 3 pieces on the quotation line
  // and an order of 5, the line becomes 15, or stays 3 for such a type.
  TTpOrdproducao tipo;
  if (ordem.cdtpordproducao != 0 && tipo.Select(persistence::session().cdempresa(), ordem.cdtpordproducao) &&
      tipo.bocaldeiraria == "S")
    return 1;
  return ordem.qtitem;
}

platform::db::Params paramsDoItorcamento(std::int32_t cditorcamento) {
  return {{"e", persistence::session().cdempresa()}, {"i", std::int64_t{cditorcamento}}};
}

// The SELECT of a quotation item's lines of `tabela` in the shape of the
// order's line record: the columns named in `copiadas` come from the
// quotation line (same names), the others are empty.
std::string linhasDoItorcamento(const persistence::RecordMeta& meta, const char* tabela,
                                std::initializer_list<const char*> copiadas) {
  std::string sql = "select ";
  bool primeira = true;
  // The record's own column list drives the SELECT, so a column added to the order's line is
  // selected as null here until its name is also put in `copiadas`. With only "qtitem" listed, the
  // record's other columns come out as "null as" followed by their name.
  for (const persistence::Column* c : meta.columns()) {
    bool copiada = false;
    for (const char* n : copiadas) copiada = copiada || c->name() == n;
    if (!primeira) sql += ", ";
    primeira = false;
    sql += copiada ? c->name() : "null as " + c->name();
  }
  // The order of the rows matters to the callers that number lines by their position. The second
  // key is built from the table name, for example cditorcamentomaterial, and settles lines that
  // share a sequence.
  return sql + " from " + tabela + " where cdempresa=:e and cditorcamento=:i order by nusequencia, cd" + tabela;
}

}  // namespace

// Replaces the quotation's keys with new ones, scales the hours by the factor and works out the
// money again. The lines stay in memory on the order; storing them is left to the caller. Without
// quotation lines it returns false and qthoraorcada keeps its value.
bool TModelOrdProducao::GerarRecursodoItorcamento(TOrdProducao& ordem, std::int32_t cditorcamento) {
  const double n = fatorItorcamento(ordem);
  TitordproducaorecursoList& lista = ordem.ItOrdProducaoRecurso;
  lista.LerSql(linhasDoItorcamento(TItOrdProducaoRecurso::Meta(), "itorcamentorecurso",
                                   {"cdempresa", "cdtpequipamento", "cdtpduracao", "qtpreparacao", "qtoperacao",
                                    "vlpreparacao", "vloperacao", "dsobservacao", "nusequencia"}),
               paramsDoItorcamento(cditorcamento));
  for (auto& r : lista) {
    r->cditordproducaorecurso = TGerar::GerarCodigo("itordproducaorecurso");
    r->cdordproducao = ordem.cdordproducao;
    r->qtpreparacao *= n;
    r->qtoperacao *= n;
    // The totals are computed after the quantities were scaled, while the rates stay as quoted.
    // Half an hour of preparation at a rate of 30.00, for a factor of 4, becomes 2 hours and
    // 60.00; computing before the scaling would leave 15.00.
    r->vltotalpreparacao = r->vlpreparacao.times(r->qtpreparacao);
    r->vltotaloperacao = r->vloperacao.times(r->qtoperacao);
    r->vltotal = r->vltotalpreparacao + r->vltotaloperacao;
    // The step with sequence 1 starts at status 2 and the others at 1. GerarRecursoProduto uses
    // the same rule, so steps start alike whichever source they came from.
    r->cdstitordproducaorecurso = r->nusequencia == 1 ? 2 : 1;
  }
  if (lista.items.empty()) return false;
  ordem.qthoraorcada = lista.getQthoraorcada();
  return true;
}

// Copies the quotation's materials with quantities, totals and taxes multiplied by the same
// factor. The unit value is left alone, so the total still equals unit value times quantity if it
// did on the quotation. Returns whether there was a line to copy.
bool TModelOrdProducao::GerarMaterialItorcamento(TOrdProducao& ordem, std::int32_t cditorcamento) {
  const double n = fatorItorcamento(ordem);
  TitordproducaomaterialList& lista = ordem.ItOrdProducaoMaterial;
  lista.LerSql(linhasDoItorcamento(TItOrdProducaoMaterial::Meta(), "itorcamentomaterial",
                                   {"cdempresa", "cdproduto", "cddigitado", "vlunitario", "qtitem", "qtpeca", "vltotal",
                                    "vlicms", "vlipi", "vlfrete", "vlfinal", "vlpis", "vlcofins", "dsformula",
                                    "borecuperaicms", "borecuperaipi", "borecuperapis", "borecuperacofins",
                                    "dsposicao", "nusequencia"}),
               paramsDoItorcamento(cditorcamento));
  std::int32_t posicao = 0;
  for (auto& m : lista) {
    ++posicao;
    m->cditordproducaomaterial = TGerar::GerarCodigo("itordproducaomaterial");
    m->cdordproducao = ordem.cdordproducao;
    m->qtitem *= n;
    m->qtpeca *= n;
    // These are line amounts, not unit prices, so they must grow with the quantity. A new amount
    // column copied from the quotation has to be added here as well, or it would stay at the value
    // for one unit.
    for (core::Currency* v : {&m->vltotal, &m->vlicms, &m->vlipi, &m->vlfrete, &m->vlfinal, &m->vlpis, &m->vlcofins})
      *v = v->times(n);
    // Nothing has been consumed yet. CustoUnitarioProduto uses qtconsumo as soon as it is above
    // zero and the planned qtitem otherwise, so the zero makes a new line count with its planned
    // quantity.
    m->qtconsumo = 0;
    m->qtitem2 = 0;
    // A sequence given on the quotation is kept; only a zero is replaced by the line's position,
    // counted from 1 over every line. The third line read, when it has no sequence, gets 3 even if
    // the first two carry 10 and 20.
    if (m->nusequencia == 0) m->nusequencia = posicao;
  }
  return !lista.items.empty();
}

// Works like the material copy for the cost lines: quantity and total take the factor, while the
// unit value and qtdias are copied as they are. The days are not multiplied because nudiascusto is
// taken from the lines' qtdiasMaximo afterwards. Without lines the method returns false and leaves
// nudiascusto unchanged.
bool TModelOrdProducao::GerarCustodoItorcamento(TOrdProducao& ordem, std::int32_t cditorcamento) {
  const double n = fatorItorcamento(ordem);
  TitordproducaocustoList& lista = ordem.ItOrdProducaoCusto;
  lista.LerSql(linhasDoItorcamento(TItOrdproducaoCusto::Meta(), "itorcamentocusto",
                                   {"cdempresa", "cdproduto", "cddigitado", "vltotal", "qtitem", "vlunitario", "qtdias",
                                    "dsobservacao", "nusequencia"}),
               paramsDoItorcamento(cditorcamento));
  std::int32_t posicao = 0;
  for (auto& c : lista) {
    ++posicao;
    c->cditordproducaocusto = TGerar::GerarCodigo("itordproducaocusto");
    c->cdordproducao = ordem.cdordproducao;
    c->qtitem *= n;
    c->vltotal = c->vltotal.times(n);
    if (c->nusequencia == 0) c->nusequencia = posicao;
  }
  if (lista.items.empty()) return false;
  ordem.nudiascusto = lista.qtdiasMaximo();
  return true;
}

// Freight is multiplied by the order's quantity directly, not by fatorItorcamento, so the
// bocaldeiraria flag of the type has no effect on these lines. A freight total of 50.00 for an
// order of 3 becomes 150.00.
bool TModelOrdProducao::GerarFretedoItorcamento(TOrdProducao& ordem, std::int32_t cditorcamento) {
  TitordproducaofreteList& lista = ordem.ItOrdProducaofrete;
  lista.LerSql(linhasDoItorcamento(TItordproducaoFrete::Meta(), "itorcamentofrete",
                                   {"cdempresa", "cdproduto", "cdfornecedor", "vltotal", "cddigitado", "qtitem",
                                    "vlunitario", "dsobservacao", "dshistorico", "nusequencia"}),
               paramsDoItorcamento(cditorcamento));
  std::int32_t posicao = 0;
  for (auto& f : lista) {
    ++posicao;
    f->cditordproducaofrete = TGerar::GerarCodigo("itordproducaofrete");
    f->cdordproducao = ordem.cdordproducao;
    f->qtitem *= ordem.qtitem;
    f->vltotal = f->vltotal.times(ordem.qtitem);
    if (f->nusequencia == 0) f->nusequencia = posicao;
  }
  return !lista.items.empty();
}

namespace {

// The extension of a file name when it is plain letters and digits ("." and
// all); empty otherwise.
std::string extensaoSegura(const std::string& nome) {
  const std::string ext = std::filesystem::path(nome).extension().string();
  // An extension shorter than two characters is either missing or a lone dot, and both count as
  // none.
  if (ext.size() < 2) return {};
  // Starts at 1 to step over the dot. The cast to unsigned char is required because std::isalnum
  // is undefined for negative values, which accented bytes can be where char is signed.
  // "planta.pdf" gives ".pdf"; "planta.p-f" gives an empty text, and the file is then handled
  // without an extension.
  for (std::size_t i = 1; i < ext.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(ext[i]))) return {};
  return ext;
}

}  // namespace

// Prepares the attachment records of the order and the list of file copies that go with them, but
// stores and copies nothing itself. The caller has to save `arquivos` and hand `copias` to
// CopiarArquivos. Both vectors are appended to, so what they held before stays. If the company's
// flag is not "S", they are left untouched.
void TModelOrdProducao::GerarArquivoItorcamento(const TOrdProducao& ordem, std::int32_t cditorcamento,
                                                std::vector<TordproducaoArquivo>& arquivos,
                                                std::vector<CopiaArquivo>& copias) {
  const std::int64_t e = ordem.cdempresa != 0 ? ordem.cdempresa : persistence::session().cdempresa();
  if (persistence::TGetSQL::getStr("select bofileitorcamentotoordproducao from empresa where cdempresa = :e",
                                   {{"e", e}}) != "S")
    return;
  const std::filesystem::path pasta(
      persistence::TGetSQL::getStr("select dspathordproducao from empresa where cdempresa = :e", {{"e", e}}));
  platform::db::Query q(persistence::session().confire());
  q.setSql("select cditorcamentoarquivo, dsarquivo, dsobservacao, filename from itorcamentoarquivo where cdempresa = :e "
           "and cditorcamento = :i order by cditorcamentoarquivo");
  q.setParam("e", e);
  q.setParam("i", std::int64_t{cditorcamento});
  q.open();
  for (; !q.eof(); q.next()) {
    TordproducaoArquivo a;
    a.cdempresa = e;
    a.cdordproducaoarquivo = TGerar::GerarCodigo("ordproducaoarquivo");
    a.cdordproducao = ordem.cdordproducao;
    a.dsarquivo = q.field("dsarquivo").asString();
    a.dsobservacao = q.field("dsobservacao").asString();
    // The file on disk is named by a code plus the extension, not by the name the person gave.
    // Attachment 57 stored as "planta.pdf", with 910 as the new code, gives the copy from 57.pdf
    // to 910.pdf. Source and destination must use the same `ext`, or the copy would look for a
    // file under another name.
    const std::string ext = extensaoSegura(q.field("filename").asString());
    a.filename = std::to_string(a.cdordproducaoarquivo) + ext;
    arquivos.push_back(a);
    // With no folder set for the company, the attachment record is still produced but no copy is
    // planned for it.
    if (!pasta.empty())
      copias.push_back({(pasta / (std::to_string(q.field("cditorcamentoarquivo").asInt64()) + ext)).string(),
                        (pasta / a.filename).string()});
  }
}

// Copies one file after another and goes on after a failure, telling the person which pair could
// not be copied. The error_code form keeps copy_file from throwing on a file system error. With
// copy_options::none an existing destination is reported as an error and is not overwritten.
void TModelOrdProducao::CopiarArquivos(const std::vector<CopiaArquivo>& copias) {
  for (const CopiaArquivo& c : copias) {
    std::error_code erro;
    if (!std::filesystem::copy_file(c.origem, c.destino, std::filesystem::copy_options::none, erro) || erro)
      persistence::session().interaction().inform("Erro ao copiar " + c.origem + " para " + c.destino);
  }
}

// Appends the product's active steps to the order, with hours multiplied by the order's quantity.
// Since it appends through New(), a caller that wants to replace the steps must clear the list
// first, as RecriarOPMetodoProcessoProduto does. If Ler finds no steps, the method returns before
// qthoraorcada is touched.
void TModelOrdProducao::GerarRecursoProduto(TOrdProducao& ordem, std::int32_t cdproduto) {
  stock::TitprodutorecursoList recursos;
  if (!recursos.Ler(cdproduto, "cdproduto")) return;
  for (const auto& p : recursos) {
    if (p->boativado != "S") continue;
    TItOrdProducaoRecurso* r = ordem.ItOrdProducaoRecurso.New();
    r->cditordproducaorecurso = TGerar::GerarCodigo("itordproducaorecurso");
    r->cdordproducao = ordem.cdordproducao;
    r->cdtpequipamento = p->cdtpequipamento;
    r->cdtpduracao = p->cdtpduracao;
    r->qtpreparacao = p->qtpreparacao * ordem.qtitem;
    r->qtoperacao = p->qtoperacao * ordem.qtitem;
    r->dsobservacao = p->dsobservacao;
    r->nusequencia = p->nusequencia;
    r->cdtpduracaoliberacao = p->cdtpduracaoliberacao;
    r->cdstitordproducaorecurso = p->nusequencia == 1 ? 2 : 1;
  }
  // Taken over the whole list, so steps that were on the order before this call count as well.
  ordem.qthoraorcada = ordem.ItOrdProducaoRecurso.getQthoraorcada();
}

// Appends the product's materials to the order and returns false when the product has none. The
// quantities are per unit of product and are multiplied by the order's quantity.
bool TModelOrdProducao::GerarMaterialProduto(TOrdProducao& ordem, std::int32_t cdproduto) {
  stock::TitprodutomaterialList materiais;
  if (!materiais.Ler(cdproduto, "cdproduto")) return false;
  for (const auto& p : materiais) {
    TItOrdProducaoMaterial* m = ordem.ItOrdProducaoMaterial.New();
    m->cditordproducaomaterial = TGerar::GerarCodigo("itordproducaomaterial");
    m->cdordproducao = ordem.cdordproducao;
    m->cdproduto = p->cdprodutomaterial;
    m->cddigitado = p->cddigitado;
    m->cdtpequipamento = p->cdtpequipamento;
    m->qtitem = p->qtitem * ordem.qtitem;
    m->qtitem2 = p->qtitem2 * ordem.qtitem;
    m->qtpeca = p->qtpeca * ordem.qtitem;
    // The price does not come from the product's material line but from VlUltimaCompra of the
    // material itself. The total uses the quantity already scaled: 2.5 per unit for an order of 4
    // is 10, which at 3.20 gives 32.00.
    m->vlunitario = stock::TModelProduto::VlUltimaCompra(p->cdprodutomaterial);
    m->vltotal = m->vlunitario.times(m->qtitem);
  }
  return true;
}

// Appends the product's cost lines with scaled quantities and no values. The result of Ler is not
// tested: without lines the loop does nothing, and nudiascusto is still set from whatever the
// order's list holds.
void TModelOrdProducao::GerarCustodoProduto(TOrdProducao& ordem, std::int32_t cdproduto) {
  stock::TitprodutocustoList custos;
  custos.Ler(cdproduto, "cdproduto");
  for (const auto& p : custos) {
    TItOrdproducaoCusto* c = ordem.ItOrdProducaoCusto.New();
    c->cditordproducaocusto = TGerar::GerarCodigo("itordproducaocusto");
    c->cdordproducao = ordem.cdordproducao;
    c->cdproduto = p->cdprodutocusto;
    c->cddigitado = p->cddigitado;
    c->qtitem = p->qtitem * ordem.qtitem;
    c->nusequencia = 1;
  }
  ordem.nudiascusto = ordem.ItOrdProducaoCusto.qtdiasMaximo();
}

// Throws away the order's materials, steps and costs and builds them again from its product.
// Freight lines are not touched. The script runs its commands in the order they were added, so the
// deletes go in first; placed after the inserts, they would remove the new rows as well.
void TModelOrdProducao::RecriarOPMetodoProcessoProduto(TOrdProducao& ordem) {
  TCmdSQLList script;
  script.Adicionar(exclusaoDasLinhas("itordproducaocusto", ordem.cdordproducao));
  script.Adicionar(exclusaoDasLinhas("itordproducaomaterial", ordem.cdordproducao));
  script.Adicionar(exclusaoDasLinhas("itordproducaorecurso", ordem.cdordproducao));
  // The generators below append to the lists, so the old lines must leave memory too, or they
  // would be inserted again beside the new ones.
  ordem.ItOrdProducaoCusto.Clear();
  ordem.ItOrdProducaoMaterial.Clear();
  ordem.ItOrdProducaoRecurso.Clear();
  GerarRecursoProduto(ordem, ordem.cdproduto);
  GerarMaterialProduto(ordem, ordem.cdproduto);
  GerarCustodoProduto(ordem, ordem.cdproduto);

  // One server time is used for the inserted lines and the order, so they all carry the same
  // moment.
  const core::DateTime agora = persistence::session().serverTimestamp();
  ordem.ItOrdProducaoRecurso.Inserir(script, agora);
  ordem.ItOrdProducaoMaterial.Inserir(script, agora);
  ordem.ItOrdProducaoCusto.Inserir(script, agora);
  // The order itself is updated last because the generators have just changed its qthoraorcada and
  // nudiascusto. Update must run before the command is put together, since its text is the
  // command's first part.
  std::string texto = ordem.Update(true, agora);
  script.Adicionar(SqlCommand{std::move(texto), ordem.SQLUpdate(), ordem.AllParams()});
  script.ExecutaScript(false, true);
}

// Open here means status 1 and order type 1, both fixed in the query; orders of the product under
// another type are not returned. The codes come in ascending order, and the list is empty when
// there are none.
std::vector<std::int32_t> TModelOrdProducao::OrdensAbertasDoProduto(std::int32_t cdproduto) {
  platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr,
                             "select cdordproducao from ordproducao where cdempresa=:cdempresa and cdproduto=:cdproduto "
                             "and cdstordproducao=1 and cdtpordproducao=1 order by cdordproducao");
  st.setAll({{"cdempresa", persistence::session().cdempresa()}, {"cdproduto", std::int64_t{cdproduto}}});
  st.execute();
  std::vector<std::int32_t> codigos;
  while (st.fetch()) codigos.push_back(static_cast<std::int32_t>(st.asInt64(0)));
  tr.commit();
  return codigos;
}

// Writes the history row of a status change in the caller's transaction, so a rollback removes the
// row with the change. The status is copied from `ordem`, which means the caller must put the new
// status in the record before calling; otherwise the history would repeat the old one.
void TModelOrdProducao::RegistrarMudancaStatus(platform::db::Transaction& tr, const TOrdProducao& ordem) {
  THstordproducao h;
  h.cdempresa = ordem.cdempresa != 0 ? ordem.cdempresa : persistence::session().cdempresa();
  h.cdhstordproducao = TGerar::GerarCodigo(tr, "hstordproducao");
  h.cdordproducao = ordem.cdordproducao;
  h.cdstordproducao = ordem.cdstordproducao;
  // The time comes from the database server within the same transaction, not from the clock of the
  // workstation, so rows written from different machines remain comparable.
  h.tsinclusao = std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database"));
  h.tsalteracao = h.tsinclusao;
  h.Insert(true);
  tr.execute(h.SQLInsert(), h.AllParams());
  // Every recorded change calls the type's e-mail event, whoever made it (the
  // form, an invoice, the automatic statuses): once the change is stored, since
  // the event's query reads the order as stored. A failure of the mail is told
  // with the change kept.
  tr.afterCommit([empresa = h.cdempresa, cd = ordem.cdordproducao, status = ordem.cdstordproducao] {
    // The lambda holds copies of the codes and reads the order again, because it runs after the
    // commit, when the caller's record may be gone or changed. The event is judged by the recorded
    // status, not by the one read back. Only a ValidationError is turned into a message here;
    // another kind of exception passes through.
    try {
      TOrdProducao guardada;
      if (guardada.Select(empresa, std::int64_t{cd})) dispararEventoEmailMudancaStatus(guardada, status);
    } catch (const core::ValidationError& e) {
      persistence::session().interaction().error(e.what());
    }
  });
}

namespace {

// Declared ahead of its definition because SetStatus, which comes first, needs it.
bool comandosEntradaEstoque(const TOrdProducao& ordem, const std::string& observacao, bool somarProducao,
                            core::Currency vlunitario, double qtitem, core::Date data, TCmdSQLList& sql);

// The mail of the type's e-mail event for an order entering `cdstordproducao`,
// built from the event's query; none unless the type names both the status
// and the event, the order enters that status and the event has a query.
struct EmailStatus {
  messaging::TPFormatarEmail pedido;
  bool silencioso = false;
};

std::optional<EmailStatus> emailMudancaStatus(const TOrdProducao& ordem, const TTpOrdproducao& tipo,
                                              std::int32_t cdstordproducao) {
  // A zero in either column means the type has no mail event, and it is tested first so that a
  // status of 0 cannot match by accident. A type holds one such status, so entering a different
  // one sends nothing.
  if (tipo.cdstordproducaoeventoemail == 0 || tipo.cdeventoemailstordproducao == 0 ||
      tipo.cdstordproducaoeventoemail != cdstordproducao)
    return std::nullopt;
  messaging::TEventoEmail evento;
  const std::int64_t empresa = ordem.cdempresa != 0 ? ordem.cdempresa : persistence::session().cdempresa();
  if (!evento.Select(empresa, tipo.cdeventoemailstordproducao) || core::trimBlanks(evento.dssql).empty())
    return std::nullopt;
  // The event's query as written, one SELECT, read-only; its parameters
  // are bound: ":cdempresa" the order's company, any other the order's
  // column of that name.
  const std::string sql = evento.dssql;
  platform::db::Query q(persistence::session().confire());
  // Whatever fails inside this block, including the two ValidationErrors thrown in it, reaches the
  // person as one message that names the event, the order type and the SQL text. The inner texts
  // are therefore not shown; they only stop the work.
  try {
    const std::vector<std::string> comandos = platform::db::splitScript(sql);
    if (comandos.size() != 1 || platform::db::firstKeyword(comandos.front()) != "SELECT")
      throw core::ValidationError("A instrução do evento de email deve ser um único SELECT.");
    q.setSql(comandos.front());
    for (const std::string& nome : platform::db::parseNamedParams(comandos.front()).markers) {
      // Parameter names are compared in lower case with the order's column names. A marker
      // ":CdProduto" is bound to the value of cdproduto in this order, while a name that matches
      // no column stops the mail. The original spelling is kept for setParam, which has to find
      // the marker as written.
      const std::string n = core::lowerAscii(nome);
      if (n == "cdempresa") {
        q.setParam(nome, empresa);
        continue;
      }
      const persistence::Column* coluna = nullptr;
      for (const persistence::Column* c : TOrdProducao::Meta().columns())
        if (c->name() == n) coluna = c;
      if (!coluna) throw core::ValidationError("Parâmetro " + nome + " não é campo da ordem de produção.");
      q.setParam(nome, coluna->get(ordem));
    }
    q.open();
  } catch (const std::exception&) {
    throw core::ValidationError("Envio de email na mudança de status da ordem de produção\rErro na instrução sql do "
                                "evento de email " +
                                std::to_string(evento.cdeventoemail) + " " + "- " + evento.nmeventoemail +
                                "\rque está configurado no tipo de ordem de produção " +
                                std::to_string(tipo.cdtpordproducao) + " - " + tipo.nmtpordproducao + "\r" + sql);
  }
  // The query must still be open at this point: the title and the body are worked out by passing
  // `q`, with the row it stands on, together with the event's texts.
  EmailStatus e;
  e.silencioso = evento.boenviarsilenciosamente == "S";
  e.pedido.inicializar(false);
  e.pedido.dstitulo = messaging::TModelEventoEmail::TratarTitulo(evento.dstitulo, q);
  e.pedido.dsassunto = app::TConverterHTML::Converter(messaging::TModelEventoEmail::TratarAssunto(evento.dsassunto, q));
  e.pedido.email = evento.dsdestinatario;
  e.pedido.listaemail = evento.emailcopia;
  e.pedido.bodeletefile = false;
  e.pedido.nmtabela = "ordproducao";
  e.pedido.cdtabela = std::to_string(ordem.cdordproducao);
  return e;
}

// Silently: sent at once as HTML under the person's name; otherwise shown
// to the person in the composer.
void enviarEmailStatus(const EmailStatus& e) {
  if (!e.silencioso) {
    messaging::Formatar_Email(e.pedido);
    return;
  }
  messaging::TEnviarEmail m;
  m.botexto = false;
  m.boexcluir_arquivo = false;
  m.dsdestinatario = e.pedido.email;
  m.dscc = e.pedido.listaemail;
  m.dstitulo = e.pedido.dstitulo;
  m.dsmensagem = e.pedido.dsassunto;
  // The sender's name is filled in only when a session object exists; without one the field keeps
  // its default.
  if (const app::TSessao* s = app::TSessao::instance()) m.nmremetente = s->usuario.nmusuario;
  m.nmusuario = e.pedido.nmusuario;
  m.dssenha = e.pedido.dssenha;
  m.tpenvio = e.pedido.tpenvio;
  m.Host = e.pedido.host;
  m.Port = e.pedido.porta;
  m.SetSSL = e.pedido.bossl;
  m.SetTLS = e.pedido.botls;
  m.nmtabela = e.pedido.nmtabela;
  m.codigo = e.pedido.cdtabela;
  m.enviar_email();
}

}  // namespace

// Sends or shows the mail for an order entering the given status, and does nothing when the order
// has no type or the type is not found. A broken event query surfaces as a ValidationError, which
// RegistrarMudancaStatus catches; a direct caller has to deal with it.
void TModelOrdProducao::dispararEventoEmailMudancaStatus(const TOrdProducao& ordem, std::int32_t cdstordproducao) {
  TTpOrdproducao tipo;
  if (ordem.cdtpordproducao == 0 || !tipo.Select(persistence::session().cdempresa(), ordem.cdtpordproducao)) return;
  if (const std::optional<EmailStatus> e = emailMudancaStatus(ordem, tipo, cdstordproducao)) enviarEmailStatus(*e);
}

// Concludes every order that has at least one step of equipment type 2 at status 4 and is not yet
// at status 7. The codes are collected first and the reading transaction ends with the block, so
// that SetStatus can open its own for each order. An order at status 8 is in the list too, and
// SetStatus then asks for a signature.
bool TModelOrdProducao::AcabamentoConcluido() {
  std::vector<std::int32_t> ordens;
  {
    db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select distinct r.cdordproducao from itordproducaorecurso r join ordproducao o on "
                     "o.cdempresa = r.cdempresa and o.cdordproducao = r.cdordproducao where r.cdempresa = :e and "
                     "r.cdtpequipamento = 2 and r.cdstitordproducaorecurso = 4 and "
                     "coalesce(o.cdstordproducao, 0) <> 7 order by r.cdordproducao");
    st.set("e", persistence::session().cdempresa());
    st.execute();
    while (st.fetch()) ordens.push_back(static_cast<std::int32_t>(st.asInt64(0)));
  }
  auto progresso = persistence::session().interaction().startProgress("Concluindo ordens de produção...", 1);
  progresso->setMax(0, static_cast<int>(ordens.size()));
  bool mudou = false;
  for (const std::int32_t o : ordens) {
    progresso->step(0, "Concluindo ordens de produção...");
    // SetStatus has to stand on the left of the "or". Written the other way round, the first
    // success would short-circuit the expression and the remaining orders would never be changed.
    mudou = SetStatus(o, 7) || mudou;
  }
  return mudou;
}

namespace {

// A login as the status refusal names it: each word's first letter upper case, the rest lower.
std::string loginComIniciais(std::string_view login) {
  std::string s = core::lowerAscii(core::trimBlanks(login));
  // A word starts at the beginning or after a space, and nowhere else: "COMPRAS norte" becomes
  // "Compras Norte", but "setor-dois" becomes "Setor-dois". Letters outside a to z are left as
  // they are.
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((i == 0 || s[i - 1] == ' ') && s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] - 'a' + 'A');
  return s;
}

}  // namespace

// Changes the status on a person's behalf, with everything that follows from it. The signature,
// the permission and the product are dealt with before the transaction starts, so no lock is held
// while someone types a password. Returns false when the order does not exist, already has the
// status or the signature was cancelled; a signer without permission raises a ValidationError.
bool TModelOrdProducao::SetStatus(std::int32_t cdordproducao, std::int32_t cdstordproducao) {
  const std::int64_t empresa = persistence::session().cdempresa();
  TOrdProducao ordem;
  if (!ordem.Select(empresa, cdordproducao) || ordem.cdstordproducao == cdstordproducao) return false;
  // An invoiced order changes only with the signature of a user the approval
  // rule of process 12 allows; a cancelled signature leaves it as it is.
  if (ordem.cdstordproducao == 8) {
    const std::int32_t signatario =
        purchasing::AssinaturaComTexto("Favor informar usuario e senha para alterar o status da ordem de produção");
    if (signatario == 0) return false;
    if (!purchasing::TModelTpAprovacao::UsuarioPodeAprovar(12, signatario, core::Currency(), empresa))
      throw core::ValidationError("Usuario " + loginComIniciais(app::SignatureController::LoginDoUsuario(signatario)) +
                                  " não tem permissão para alterar o status da ordem de produção.");
  }
  TTpOrdproducao tipo;
  if (ordem.cdtpordproducao != 0) tipo.Select(empresa, ordem.cdtpordproducao);
  // The status that brings the finished product into stock needs a product
  // that takes stock moves (services and item type "00" aside).
  const bool entrada = tipo.cdstordproducaogerarestoque != 0 && tipo.cdstordproducaogerarestoque == cdstordproducao;
  if (entrada) {
    stock::TProduto produto;
    if (produto.Select(empresa, ordem.cdproduto) && produto.cdtpitem != "09" && produto.cdtpitem != "00")
      produto.CheckMovto();
  }
  bool mudou = false;
  platform::db::retryOnConflict([&] {
    // The lambda may run more than once after a conflict, so the result is reset at the start of
    // each run and set only after the commit.
    mudou = false;
    platform::db::Transaction tr(persistence::session().confire());
    // A concluded order leaves its equipment type.
    tr.execute("update ordproducao set cdstordproducao=:s, cdtpequipamento=case when :s=7 then null else "
               "cdtpequipamento end, cdusuarioa=:u, cdcomputadora=:c, "
               "tsalteracao=current_timestamp where cdempresa=:e and cdordproducao=:o",
               {{"s", std::int64_t{cdstordproducao}},
                {"u", std::int64_t{persistence::session().cdusuario()}},
                {"c", std::int64_t{persistence::session().cdcomputador()}},
                {"e", empresa},
                {"o", std::int64_t{cdordproducao}}});
    // RegistrarMudancaStatus takes the status from this record, so it must hold the new one before
    // the next line.
    ordem.cdstordproducao = cdstordproducao;
    RegistrarMudancaStatus(tr, ordem);
    // What is left to make enters stock on the server's date, at no value,
    // with the status (one transaction).
    if (entrada) {
      // The missing quantity is what was ordered less what was already made: 10 ordered and 4 made
      // enters 6, and qtproducao rises by the same 6. If more was made than ordered, the 0 passed
      // on makes comandosEntradaEstoque refuse, and no move is written. The unit value is the one
      // CustoUnitarioProduto works out in this transaction.
      TCmdSQLList sql;
      const core::Date hoje(std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database")));
      const double falta = ordem.qtitem - ordem.qtproducao;
      if (comandosEntradaEstoque(ordem, "", true, CustoUnitarioProduto(tr, ordem), falta > 0 ? falta : 0, hoje, sql))
        sql.Executar(tr);
      // At the stock status, a type that buys for its orders issues what was
      // received for the order, with the status: a refused issue leaves the
      // status as it was.
      if (tipo.bobaixarcompra == "S") GerarMovtoItEntrada(tr, cdordproducao);
    }
    tr.commit();
    mudou = true;
    return 0;
  });
  return mudou;
}

namespace {

// The stock entry of the order's finished product appended to `sql`; false
// (nothing appended) as GerarEntradaEstoqueProdutoOP tells.
bool comandosEntradaEstoque(const TOrdProducao& ordem, const std::string& observacao, bool somarProducao,
                            core::Currency vlunitario, double qtitem, core::Date data, TCmdSQLList& sql) {
  // Written as a negated comparison so that a quantity that is not a number is refused along with
  // zero and negative ones.
  if (ordem.cdproduto == 0 || !(qtitem > 0)) return false;
  stock::TProduto produto;
  if (!produto.Select(persistence::session().cdempresa(), ordem.cdproduto)) return false;
  // Item type "09" has no stock, so the order goes on without a move. This is a plain false and
  // not an error; callers simply skip the execution.
  if (produto.cdtpitem == "09") return false;
  produto.CheckMovto();
  stock::TMovto m;
  m.cdempresa = persistence::session().cdempresa();
  m.cdmovto = TGerar::GerarCodigo("movto");
  m.cdtpmovto = 2;
  m.cdordproducao = ordem.cdordproducao;
  m.dtemissao = data;
  // Runs once the move's type, order and date are filled in and before any command is added, so a
  // refusal leaves `sql` as it was.
  m.VerificarSepodeInserir();
  stock::TItmovto i;
  i.cdempresa = m.cdempresa;
  i.cdmovto = m.cdmovto;
  i.cditmovto = TGerar::GerarCodigo("itmovto");
  i.cdproduto = ordem.cdproduto;
  // The typed code falls back to the product's number written as text, so the item is not left
  // without one. Product 512 with no typed code gets "512".
  i.cddigitado = ordem.cddigitado.empty() ? std::to_string(ordem.cdproduto) : ordem.cddigitado;
  i.qtitem = qtitem;
  i.vlunitario = vlunitario;
  i.vltotal = vlunitario.times(qtitem);
  i.dsobservacao = observacao;
  // The move goes in before its item because the item refers to it through cdmovto.
  sql.Adicionar(stock::comandoInsert(m));
  sql.Adicionar(stock::comandoInsert(i));
  if (somarProducao) {
    const std::int64_t empresa = persistence::session().cdempresa();
    // The database adds to the value it holds at that moment instead of receiving a finished
    // total. Two entries for the same order therefore add up, where writing a total computed in
    // memory could lose one of them.
    sql.Adicionar(SqlCommand{"update ordproducao set qtproducao=coalesce(qtproducao,0)+" + std::to_string(qtitem) +
                                 " where cdempresa=" + std::to_string(empresa) +
                                 " and cdordproducao=" + std::to_string(ordem.cdordproducao),
                             "update ordproducao set qtproducao=coalesce(qtproducao,0)+:q where cdempresa=:e and "
                             "cdordproducao=:o",
                             {{"q", qtitem}, {"e", empresa}, {"o", std::int64_t{ordem.cdordproducao}}}});
  }
  return true;
}

}  // namespace

// Records the change and, when the order has just entered the type's stock status, brings the
// missing quantity into stock in the same transaction. It is the path gravarStatus takes by
// default. The move is dated with the order's dtemissao, whereas SetStatus uses the server's date.
void TModelOrdProducao::RegistrarMudancaStatusComEstoque(platform::db::Transaction& tr, const TOrdProducao& ordem) {
  RegistrarMudancaStatus(tr, ordem);
  const std::int64_t empresa = ordem.cdempresa != 0 ? ordem.cdempresa : persistence::session().cdempresa();
  const std::int64_t estoque =
      codigoDoValor(tr.scalar("select cdstordproducaogerarestoque from tpordproducao where cdempresa = :e and "
                          "cdtpordproducao = :t",
                          {{"e", empresa}, {"t", std::int64_t{ordem.cdtpordproducao}}}));
  // Zero means the type names no stock status. Without this test an order at status 0 would match
  // it.
  if (estoque == 0 || estoque != ordem.cdstordproducao) return;
  // The quantities are read again through the transaction, so production added earlier in it is
  // counted and is not entered a second time.
  TOrdProducao atual;
  if (!LerOrdem(tr, empresa, ordem.cdordproducao, atual)) return;
  const double falta = atual.qtitem - atual.qtproducao;
  TCmdSQLList sql;
  if (comandosEntradaEstoque(atual, "", true, CustoUnitarioProduto(tr, atual), falta > 0 ? falta : 0, atual.dtemissao,
                             sql))
    sql.Executar(tr);
}

// The public form runs the commands on its own, as one script, instead of joining a caller's
// transaction. The record in memory is raised only after the script has run, so an exception from
// it leaves `ordem` as it was.
bool TModelOrdProducao::GerarEntradaEstoqueProdutoOP(TOrdProducao& ordem, const std::string& observacao,
                                                     bool somarProducao, core::Currency vlunitario, double qtitem,
                                                     core::Date data) {
  TCmdSQLList sql;
  if (!comandosEntradaEstoque(ordem, observacao, somarProducao, vlunitario, qtitem, data, sql)) return false;
  sql.ExecutaScript();
  if (somarProducao) ordem.qtproducao += qtitem;
  return true;
}

// Gives the cost of one unit from the order's materials at their average cost. 12 of a material at
// 5.00 and 3 of another at 10.00 make 90.00; for an order of 6 that is 15.00 each. If the
// materials add up to nothing, vlproducao divided by the quantity is used, and zero if that is not
// positive either.
core::Currency TModelOrdProducao::CustoUnitarioProduto(platform::db::Transaction& tr, const TOrdProducao& ordem) {
  // Guards the divisions below: an order without a positive quantity has no unit cost.
  if (!(ordem.qtitem > 0)) return {};
  const std::int64_t empresa = ordem.cdempresa != 0 ? ordem.cdempresa : persistence::session().cdempresa();
  double material = 0;
  {
    // Each line counts what was consumed or, while nothing was, what was planned. The join drops a
    // line whose product no longer exists, so it adds nothing to the cost.
    platform::db::Statement st(
        tr,
        "select iif(coalesce(m.qtconsumo, 0) > 0, m.qtconsumo, coalesce(m.qtitem, 0)), coalesce(p.vlcustomedio, 0) "
        "from itordproducaomaterial m join produto p on p.cdempresa = m.cdempresa and p.cdproduto = m.cdproduto "
        "where m.cdempresa = :e and m.cdordproducao = :o");
    st.setAll({{"e", empresa}, {"o", std::int64_t{ordem.cdordproducao}}});
    st.execute();
    while (st.fetch()) material += st.asDouble(0) * st.asDouble(1);
  }
  if (material > 0) return core::Currency::fromDouble(material / ordem.qtitem);
  return ordem.vlproducao.toDouble() > 0 ? core::Currency::fromDouble(ordem.vlproducao.toDouble() / ordem.qtitem)
                                         : core::Currency();
}

// Moves an order whose whole quantity has been made to the type's stock status, or to 7 when the
// type names none. Orders at 7, 8, 10 or already at the stock status are left alone. Since
// qtproducao has reached qtitem, SetStatus finds no missing quantity and the product is not
// entered twice.
bool TModelOrdProducao::ConcluirProduzida(std::int32_t cdordproducao) {
  const std::int64_t empresa = persistence::session().cdempresa();
  TOrdProducao ordem;
  if (!ordem.Select(empresa, cdordproducao) || !(ordem.qtitem > 0) || ordem.qtproducao < ordem.qtitem) return false;
  TTpOrdproducao tipo;
  if (ordem.cdtpordproducao != 0) tipo.Select(empresa, ordem.cdtpordproducao);
  const std::int32_t estoque = tipo.cdstordproducaogerarestoque;
  const std::int32_t atual = ordem.cdstordproducao;
  if (atual == 7 || atual == 8 || atual == 10 || (estoque != 0 && atual == estoque)) return false;
  return SetStatus(cdordproducao, estoque != 0 ? estoque : 7);
}

// Runs the same work in a transaction of its own. There is no retry: an exception leaves before
// the commit, and the moves are not kept.
bool TModelOrdProducao::GerarMovtoItEntrada(std::int32_t cdordproducao) {
  platform::db::Transaction tr(persistence::session().confire());
  const bool algum = GerarMovtoItEntrada(tr, cdordproducao);
  tr.commit();
  return algum;
}

// Issues from stock what was bought for the order, with one move of type 1 for each received item.
// The result tells whether the order has received items at all, so it is true even when each of
// them had been issued before and nothing new was written.
bool TModelOrdProducao::GerarMovtoItEntrada(platform::db::Transaction& tr, std::int32_t cdordproducao) {
  const std::int64_t empresa = persistence::session().cdempresa();
  struct Item {
    std::int32_t cditentrada, cdproduto;
    std::string cddigitado, cdtpitem;
    double qtitem;
    bool movido;
  };
  std::vector<Item> itens;
  {
    // The `movido` subquery finds a move that already links this received item to this order and
    // is null otherwise. This is what lets the method be called again without issuing an item
    // twice. The left join keeps items whose product row is missing; their item type is then
    // empty.
    platform::db::Statement st(
        tr,
        "select i.cditentrada, i.cdproduto, i.cddigitado, i.qtitem, p.cdtpitem, (select first 1 1 from movto m "
        "where m.cdempresa = i.cdempresa and m.cditentrada = i.cditentrada and m.cdordproducao = i.cdordproducao) "
        "movido from itentrada i left join "
        "produto p on p.cdempresa = i.cdempresa and p.cdproduto = i.cdproduto where i.cdempresa = :e and "
        "i.cdordproducao = :o order by i.cditentrada");
    st.setAll({{"e", empresa}, {"o", std::int64_t{cdordproducao}}});
    st.execute();
    while (st.fetch())
      itens.push_back({static_cast<std::int32_t>(st.asInt64(0)), static_cast<std::int32_t>(st.asInt64(1)),
                       st.isNull(2) ? std::string() : st.asString(2), st.isNull(4) ? std::string() : st.asString(4),
                       st.isNull(3) ? 0.0 : st.asDouble(3), !st.isNull(5)});
  }
  // Every purchase of the order is issued, or none: the checks run before
  // anything is written and the moves go in the caller's transaction.
  const core::Date hoje(persistence::session().serverTimestamp());
  TCmdSQLList sql;
  for (const Item& it : itens) {
    if (it.movido || it.cdtpitem == "09") continue;
    stock::TMovto m;
    m.cdempresa = empresa;
    m.cdmovto = TGerar::GerarCodigo(tr, "movto");
    m.cdtpmovto = 1;
    m.cdordproducao = cdordproducao;
    m.cditentrada = it.cditentrada;
    m.dtemissao = hoje;
    m.VerificarSepodeInserir();
    stock::TItmovto i;
    i.cdempresa = empresa;
    i.cdmovto = m.cdmovto;
    i.cditmovto = TGerar::GerarCodigo(tr, "itmovto");
    i.cdproduto = it.cdproduto;
    i.cddigitado = it.cddigitado.empty() ? std::to_string(it.cdproduto) : it.cddigitado;
    i.qtitem = it.qtitem;
    sql.Adicionar(stock::comandoInsert(m));
    sql.Adicionar(stock::comandoInsert(i));
  }
  sql.Executar(tr);
  return !itens.empty();
}

// Refuses negative quantities only. Zero passes on purpose, because the callers handle it
// themselves by telling the person and leaving the line out.
void TModelOrdProducao::ConferirQuantidadeLinha(double qtitem, const std::string& cddigitado) {
  if (qtitem < 0) throw core::ValidationError("Produto " + cddigitado + "\rQuantidade não pode ser negativa.");
}

// Makes one requisition from the material lines that have none yet. The result is -1 when the
// order has no materials, 0 when the database refused the script, and otherwise the requisition's
// code. A ValidationError means that a quantity was negative or that no line was left to request.
std::int32_t TModelOrdProducao::GerarRequisicao(std::int32_t cdordproducao) {
  persistence::SessionContext& s = persistence::session();
  TitordproducaomaterialList linhas;
  linhas.LerSql("select * from itordproducaomaterial where cdempresa = :e and cdordproducao = :o "
                "order by cditordproducaomaterial",
                {{"e", s.cdempresa()}, {"o", std::int64_t{cdordproducao}}});
  if (linhas.items.empty()) return -1;
  // All pending lines are checked before the first item is made, so a negative quantity on the
  // last line stops the work before codes are drawn or notices are shown.
  for (const auto& linha : linhas)
    if (!linha->ExisteRequisicao()) ConferirQuantidadeLinha(linha->qtitem, linha->cddigitado);
  stock::TRequisicao requisicao;
  for (const auto& linha : linhas) {
    // A line a requisition item already names is not asked again.
    if (linha->ExisteRequisicao()) continue;
    if (linha->qtitem == 0) {
      s.interaction().inform("A quantidade está zerada no produto " + linha->cddigitado + ".\r" +
                             "Não fará parte da requisição.");
      continue;
    }
    // The header is set up at the first line that really goes in. An order with nothing to request
    // therefore never initialises a requisition.
    if (requisicao.cdrequisicao == 0) requisicao.Inicializar();
    stock::TItRequisicao* i = requisicao.itrequisicao.New();
    i->cdempresa = requisicao.cdempresa;
    i->cditrequisicao = TGerar::GerarCodigo("itrequisicao");
    i->cdrequisicao = requisicao.cdrequisicao;
    i->cdproduto = linha->cdproduto;
    i->cdordproducao = cdordproducao;
    i->cditordproducaomaterial = linha->cditordproducaomaterial;
    i->cddigitado = linha->cddigitado;
    i->qtitem = linha->qtitem;
    i->dtprevista = linha->dtpreventrega;
    i->qtpeca = linha->qtpeca;
    i->qtpesounitario = linha->qtpesounitario;
    i->dsformula = linha->dsformula;
  }
  if (requisicao.itrequisicao.items.empty())
    throw core::ValidationError("Requisição não foi gerada.\rA quantidade está zerada nos produtos.");
  // A script the database refuses is rolled back by the runner, which has told
  // the person why: nothing was saved, and the result says so.
  bool salva = false;
  try {
    salva = requisicao.salvar();
  } catch (const core::Abort&) {
  }
  return salva ? requisicao.cdrequisicao : 0;
}

}  // namespace orvane::production

namespace orvane::production {

namespace {

namespace db = platform::db;

std::int32_t inteiroDe(const core::Value& v) { return static_cast<std::int32_t>(codigoDoValor(v)); }

bool lerOrdem(db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdordproducao, TOrdProducao& o) {
  return TModelOrdProducao::LerOrdem(tr, cdempresa, cdordproducao, o);
}

// The company's switch for automatic status changes. Both avancar and voltar ask it first, so with
// anything but "S" the documents linked to an order leave its status alone.
bool automatico(db::Transaction& tr, std::int64_t cdempresa) {
  return textoDoValor(tr.scalar("select bostordproducaoautomatico from empresa where cdempresa = :e", {{"e", cdempresa}})) ==
         "S";
}

// The flag of a status row as the transaction sees it (the flag names are
// this file's own constants).
bool flagStatus(db::Transaction& tr, std::int32_t cdstordproducao, const char* flag) {
  // The flag is a column name and cannot be bound, so it is joined into the text; the status code
  // is a parameter.
  return textoDoValor(tr.scalar(std::string("select ") + flag + " from stordproducao where cdstordproducao = :s",
                           {{"s", std::int64_t{cdstordproducao}}})) == "S";
}

// The status written with its history row; a concluded order leaves its
// equipment type.
void gravarStatus(db::Transaction& tr, TOrdProducao& o, std::int32_t novo, bool comEstoque = true) {
  // The record is changed along with the row because the history and stock steps below read the
  // new status from `o`. Setting cdtpequipamento to 0 mirrors the null that the update writes at
  // status 7.
  o.cdstordproducao = novo;
  if (novo == 7) o.cdtpequipamento = 0;
  tr.execute("update ordproducao set cdstordproducao = :s, cdtpequipamento = case when :s = 7 then null else "
             "cdtpequipamento end, cdusuarioa = :u, cdcomputadora = :c, tsalteracao = current_timestamp "
             "where cdempresa = :e and cdordproducao = :o",
             {{"s", std::int64_t{novo}},
              {"u", std::int64_t{persistence::session().cdusuario()}},
              {"c", std::int64_t{persistence::session().cdcomputador()}},
              {"e", o.cdempresa},
              {"o", std::int64_t{o.cdordproducao}}});
  // Callers pass false when they write the stock entry themselves or want none. With true, a type
  // whose stock status equals the new one would get an entry from here as well.
  if (comEstoque)
    TModelOrdProducao::RegistrarMudancaStatusComEstoque(tr, o);
  else
    TModelOrdProducao::RegistrarMudancaStatus(tr, o);
}

// Moves an order forward when a linked document is made. The permission sits on the status the
// order is in now: an order at 3 goes to 4 for a purchase order only if status 3 has
// boalterarparaordcompra set to "S". With `mesmoStatus` true an order already at the target is
// written again, with a new history row.
bool avancar(db::Transaction& tr, std::int32_t cdordproducao, std::int32_t alvo, const char* flag, bool mesmoStatus) {
  const std::int64_t empresa = persistence::session().cdempresa();
  if (!automatico(tr, empresa)) return false;
  TOrdProducao o;
  if (!lerOrdem(tr, empresa, cdordproducao, o)) return false;
  if (!mesmoStatus && o.cdstordproducao == alvo) return false;
  if (!flagStatus(tr, o.cdstordproducao, flag)) return false;
  gravarStatus(tr, o, alvo);
  return true;
}

// Back to the status the order had before it entered its current one: the
// newest history row of another status (the newest row usually carries the
// current status itself). Never to no status, and never while an item of
// another document of the same kind (`itens`, already written by the caller)
// still serves the order.
bool voltar(db::Transaction& tr, std::int32_t cdordproducao, std::int64_t cdempresa, const char* flag,
            const char* itens) {
  if (!automatico(tr, persistence::session().cdempresa())) return false;
  TOrdProducao o;
  if (!lerOrdem(tr, cdempresa, cdordproducao, o)) return false;
  if (!flagStatus(tr, o.cdstordproducao, flag)) return false;
  // Counts what remains after the caller's own deletion, so the caller must delete its item in
  // this transaction before calling. Called earlier, the item being removed would still be counted
  // and would hold the order where it is.
  if (inteiroDe(tr.scalar(std::string("select count(*) from ") + itens +
                              " where cdempresa = :e and cdordproducao = :o",
                          {{"e", cdempresa}, {"o", std::int64_t{cdordproducao}}})) > 0)
    return false;
  // With a history of 1, 3, 4 and the order now at 4, the newest row with another status is 3, and
  // the order returns there. The descending key gives the order of entry, since two rows can share
  // the same time.
  const std::int32_t anterior =
      inteiroDe(tr.scalar("select first 1 cdstordproducao from hstordproducao where cdempresa = :e and "
                          "cdordproducao = :o and cdstordproducao <> :s order by cdhstordproducao desc",
                          {{"e", cdempresa}, {"o", std::int64_t{cdordproducao}}, {"s", std::int64_t{o.cdstordproducao}}}));
  // Zero stands for no earlier status, so the order stays where it is.
  if (anterior == 0 || anterior == o.cdstordproducao) return false;
  gravarStatus(tr, o, anterior);
  return true;
}

}  // namespace

// Reads the order through the caller's transaction, so changes made in it but not yet committed
// are seen. When the row does not exist, the method returns false and `o` keeps its content.
bool TModelOrdProducao::LerOrdem(db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdordproducao,
                                 TOrdProducao& o) {
  db::Statement st(tr, "select * from ordproducao where cdempresa = :e and cdordproducao = :o");
  st.setAll({{"e", cdempresa}, {"o", std::int64_t{cdordproducao}}});
  st.execute();
  if (!st.fetch()) return false;
  persistence::StatementRow row(st);
  o.fill(row, o.columnMap(row));
  st.closeCursor();
  return true;
}

// The four forward methods differ only in the target status and in the flag asked of the current
// one. They pass false at the end, so an order already at the target gets no second history row.
bool TModelOrdProducao::AtualizarStatusPedidoMaterial(db::Transaction& tr, std::int32_t cd) {
  return avancar(tr, cd, 3, "boalterarparapedidomaterial", false);
}
bool TModelOrdProducao::AtualizarStatusOrdCompra(db::Transaction& tr, std::int32_t cd) {
  return avancar(tr, cd, 4, "boalterarparaordcompra", false);
}
bool TModelOrdProducao::AtualizarStatusRequisicao(db::Transaction& tr, std::int32_t cd) {
  return avancar(tr, cd, 11, "boalterarpararequisicao", false);
}
bool TModelOrdProducao::AtualizarStatusSolicitacao(db::Transaction& tr, std::int32_t cd) {
  return avancar(tr, cd, 12, "boalterarparasolicitacao", false);
}
// The one forward move that passes true: an order already at 5 is written again and gets another
// history row, provided status 5 itself carries the flag.
bool TModelOrdProducao::MudarParaStatusCompra(db::Transaction& tr, std::int32_t cd) {
  return avancar(tr, cd, 5, "boalterarparaentrada", true);
}
// The way back uses the same flag as the way forward, now read from the status the linked document
// had put the order in. The last argument names the table whose remaining items would keep the
// order there.
bool TModelOrdProducao::VoltarStatusPedidoMaterial(db::Transaction& tr, std::int32_t cd, std::int64_t e) {
  return voltar(tr, cd, e, "boalterarparapedidomaterial", "itpedidomaterial");
}
bool TModelOrdProducao::VoltarStatusOrdCompra(db::Transaction& tr, std::int32_t cd, std::int64_t e) {
  return voltar(tr, cd, e, "boalterarparaordcompra", "itordcompra");
}
bool TModelOrdProducao::VoltarStatusRequisicao(db::Transaction& tr, std::int32_t cd, std::int64_t e) {
  return voltar(tr, cd, e, "boalterarpararequisicao", "itrequisicao");
}
bool TModelOrdProducao::VoltarStatusSolicitacao(db::Transaction& tr, std::int32_t cd, std::int64_t e) {
  return voltar(tr, cd, e, "boalterarparasolicitacao", "itsolicitacao");
}

namespace {

// Forward by `dias`, then past a Saturday (two days) or a Sunday (one).
double avancarDias(double dia, double dias) {
  dia += dias;
  const std::int64_t n = static_cast<std::int64_t>(std::floor(dia));
  // Day numbers map to 0 for Sunday and 6 for Saturday, and the second remainder keeps the result
  // in range for negative numbers. Day 6 is a Friday; one day later is 7, where (7 + 6) % 7 is 6,
  // so two more days lead to 9, a Monday. Only the day of arrival is tested: going 3 days from 6
  // also gives 9, with the weekend counted as ordinary days.
  const int d = static_cast<int>(((n + 6) % 7 + 7) % 7);
  if (d == 6) dia += 2;
  else if (d == 0) dia += 1;
  return dia;
}

// The planned start and end of each step.
void gravarPlano(db::Transaction& tr, const TitordproducaorecursoList& recursos) {
  // Runs in the caller's transaction and writes just the four planned fields, so other columns of
  // a step changed meanwhile by someone else are not overwritten.
  for (const auto& r : recursos)
    tr.execute("update itordproducaorecurso set dtinicioprevista = :di, hrinicioprevista = :hi, dtterminoprevista = "
               ":dt, hrterminoprevista = :ht where cdempresa = :e and cditordproducaorecurso = :r",
               {{"di", r->dtinicioprevista},
                {"hi", r->hrinicioprevista},
                {"dt", r->dtterminoprevista},
                {"ht", r->hrterminoprevista},
                {"e", r->cdempresa != 0 ? r->cdempresa : persistence::session().cdempresa()},
                {"r", std::int64_t{r->cditordproducaorecurso}}});
}

// Turns hours with a fraction into a time of day: 7.5 is 27,000,000 milliseconds, or 07:30.
// Rounding avoids losing a millisecond to the binary form of fractions.
core::Time horaDoDia(double h) {
  return core::Time(core::DateTime::fromMs(static_cast<std::int64_t>(std::llround(h * 3600000.0))));
}

}  // namespace

// Lays the steps one after another into days that run from 7 to 17, starting at the order's
// dtemissao, and stores the plan. Steps of 6, 3 and 5 hours become 7 to 13, 13 to 16 and, because
// 16 + 5 passes 17, 7 to 12 on the next working day. The steps are read from the database, in
// sequence order.
void TModelOrdProducao::CalcularTempoPrevisto(TOrdProducao& ordem) {
  TitordproducaorecursoList& recursos = ordem.ItOrdProducaoRecurso;
  recursos.LerSql("select * from itordproducaorecurso where cdempresa = :e and cdordproducao = :o order by nusequencia",
                  {{"e", persistence::session().cdempresa()}, {"o", std::int64_t{ordem.cdordproducao}}});
  double dia = ordem.dtemissao.dateTime().toDays();
  double h = 7;
  for (const auto& r : recursos) {
    // A step is not split between days. When it would end after 17 it moves as a whole to the next
    // working day.
    if (h + r->qtoperacao > 17) {
      dia = avancarDias(dia, 1);
      h = 7;
    }
    r->dtinicioprevista = core::Date(core::DateTime::fromDays(dia));
    r->hrinicioprevista = horaDoDia(h);
    h += r->qtoperacao;
    r->dtterminoprevista = r->dtinicioprevista;
    r->hrterminoprevista = horaDoDia(h);
    // A release time counts in days and holds back the following step, which then starts at 7. The
    // step itself keeps the end just computed.
    if (r->qtliberacao > 0) {
      dia = avancarDias(dia, r->qtliberacao);
      h = 7;
    }
  }
  // The plan is already complete in memory, so a retry after a conflict only writes the same
  // values again.
  db::retryOnConflict([&] {
    db::Transaction tr(persistence::session().confire());
    gravarPlano(tr, recursos);
    tr.commit();
    return 0;
  });
}

// Concludes the order once no step is left outside status 4, and enters the missing quantity into
// stock. An order without any step has none open and is concluded as well. Returns false when a
// step is open, the order is missing or it is already at 7.
bool TModelOrdProducao::ConcluirOPSeTodosRecursoConcluido(db::Transaction& tr, std::int32_t cdordproducao,
                                                          core::Date data) {
  const std::int64_t empresa = persistence::session().cdempresa();
  const std::int64_t abertos =
      inteiroDe(tr.scalar("select count(*) from itordproducaorecurso where cdempresa = :e and cdordproducao = :o and "
                          "coalesce(cdstitordproducaorecurso, 0) <> 4",
                          {{"e", empresa}, {"o", std::int64_t{cdordproducao}}}));
  if (abertos != 0) return false;
  TOrdProducao o;
  if (!lerOrdem(tr, empresa, cdordproducao, o) || o.cdstordproducao == 7) return false;
  // False keeps gravarStatus from making a stock entry, because the entry follows right below and
  // does not depend on the type's stock status. Passing true could enter the same quantity twice.
  gravarStatus(tr, o, 7, false);
  // An empty date stands for today on the database server.
  if (data.isEmpty()) data = core::Date(std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database")));
  TCmdSQLList sql;
  const double falta = o.qtitem - o.qtproducao;
  if (comandosEntradaEstoque(o, "", true, core::Currency(), falta > 0 ? falta : 0, data, sql)) sql.Executar(tr);
  return true;
}

namespace {

// The lines of one kind of the order that a purchase order may take.
struct LinhaCompra {
  std::int32_t cdlinha = 0, cdproduto = 0;
  std::string cddigitado, dsformula, dsobservacao;
  double qtitem = 0, qtpeca = 0, qtpesounitario = 0;
  // Filled from ExisteOrdCompra; such a line is neither checked nor bought again.
  bool comprada = false;
};

// Picks the table to read, its key column and the field of the purchase item that points back to
// the line.
enum class KindCompra { Material, Custo, Frete };

// Makes one purchase order from the lines of one kind that have not been bought yet. Returns -1
// when the order has no such lines, 0 when the database refused the work, and otherwise the new
// code. A ValidationError is passed on after the notices are shown. The reading, the new order and
// the status change share one transaction.
std::int32_t gerarOrdCompra(std::int32_t cdordproducao, KindCompra kind) {
  const std::int64_t e = persistence::session().cdempresa();
  const char* tabela = kind == KindCompra::Material ? "itordproducaomaterial"
                       : kind == KindCompra::Custo  ? "itordproducaocusto"
                                                    : "itordproducaofrete";
  const std::string chave = std::string("cd") + tabela;
  const bool material = kind == KindCompra::Material;
  std::int32_t codigo = 0;
  // The lines left out for a zero quantity are told once, after the work: not
  // again on each run after a conflict, nor while the transaction holds rows.
  std::vector<std::string> avisos;
  auto avisar = [&] {
    for (const std::string& a : avisos) persistence::session().interaction().inform(a);
  };
  try {
    db::retryOnConflict([&] {
      // A run after a conflict starts over, so the result and the notices of the run before must
      // go, or the person would be told twice about the same line.
      codigo = 0;
      avisos.clear();
      db::Transaction tr(persistence::session().confire());
      std::vector<LinhaCompra> linhas;
      {
        // Table and key names are this file's constants.
        db::Statement st(tr, "select l." + chave + ", l.cdproduto, l.cddigitado, l.qtitem, " +
                                 (material ? "l.qtpeca, l.qtpesounitario, l.dsformula" : "0, 0, ''") +
                                 ", l.dsobservacao from " + tabela +
                                 " l where l.cdempresa = :e and l.cdordproducao = :o order by l.nusequencia, l." + chave);
        st.setAll({{"e", e}, {"o", std::int64_t{cdordproducao}}});
        st.execute();
        // The fields are read by position. Costs and freight select 0, 0 and '' in places 4 to 6,
        // where materials have their pieces, unit weight and formula, so one loop serves the three
        // kinds.
        while (st.fetch()) {
          LinhaCompra l;
          l.cdlinha = inteiroDe(st.value(0));
          l.cdproduto = inteiroDe(st.value(1));
          l.cddigitado = textoDoValor(st.value(2));
          l.qtitem = st.isNull(3) ? 0 : st.asDouble(3);
          l.qtpeca = st.isNull(4) ? 0 : st.asDouble(4);
          l.qtpesounitario = st.isNull(5) ? 0 : st.asDouble(5);
          l.dsformula = textoDoValor(st.value(6));
          l.dsobservacao = textoDoValor(st.value(7));
          linhas.push_back(l);
        }
        st.closeCursor();
      }
      // A line a purchase-order item already names is done: each kind of line answers for itself.
      for (LinhaCompra& l : linhas) {
        // The record serves only to ask the question, so the company and the line's key are all it
        // is given. Passing the transaction makes the answer count what has been written in it.
        if (kind == KindCompra::Material) {
          TItOrdProducaoMaterial m;
          m.cdempresa = e;
          m.cditordproducaomaterial = l.cdlinha;
          l.comprada = m.ExisteOrdCompra(&tr);
        } else if (kind == KindCompra::Custo) {
          TItOrdproducaoCusto c;
          c.cdempresa = e;
          c.cditordproducaocusto = l.cdlinha;
          l.comprada = c.ExisteOrdCompra(&tr);
        } else {
          TItordproducaoFrete f;
          f.cdempresa = e;
          f.cditordproducaofrete = l.cdlinha;
          l.comprada = f.ExisteOrdCompra(&tr);
        }
      }
      if (linhas.empty()) {
        codigo = -1;
        return 0;
      }
      // Runs over all lines before a code is drawn or an item made, so one negative quantity
      // refuses the purchase order as a whole.
      for (const LinhaCompra& l : linhas)
        if (!l.comprada) TModelOrdProducao::ConferirQuantidadeLinha(l.qtitem, l.cddigitado);
      purchasing::TOrdCompra compra;
      // Stays true only while every line turns out to be bought already. It later separates
      // "already generated" from "all quantities are zero" in the message, since both end with no
      // items.
      bool feitas = true;
      for (const LinhaCompra& l : linhas) {
        if (l.comprada) continue;
        feitas = false;
        if (l.qtitem == 0) {
          avisos.push_back("A quantidade está zerada no produto " + l.cddigitado +
                           ".\rNão fará parte da Ordem de Compra.");
          continue;
        }
        // The header is created at the first line that has a quantity. The requester is the
        // employee linked to the current user in this company.
        if (compra.cdordcompra == 0) {
          compra.cdempresa = e;
          compra.cdordcompra = TGerar::GerarCodigo("ordcompra");
          compra.dtemissao = core::Date(std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database")));
          compra.dtentrega = compra.dtemissao;
          compra.cdstordcompra = 1;
          compra.cdtpordcompra = 1;
          compra.cdfuncionariosolicitante = inteiroDe(tr.scalar(
              "select first 1 cdfuncionario from funcionario where cdempresa = :e and cdusuario = :u",
              {{"e", e}, {"u", std::int64_t{persistence::session().cdusuario()}}}));
        }
        // The line's key goes into exactly one of the three link fields, according to the kind.
        // This link is how a later run knows that the line has been bought, so without it the same
        // line would be ordered again.
        purchasing::TITordcompra* i = compra.ItOrdCompra.New();
        i->cdempresa = e;
        i->cditordcompra = TGerar::GerarCodigo("itordcompra");
        i->cdordcompra = compra.cdordcompra;
        i->cdproduto = l.cdproduto;
        i->cdordproducao = cdordproducao;
        i->cdstitordcompra = 1;
        (kind == KindCompra::Material ? i->cditordproducaomaterial
         : kind == KindCompra::Custo  ? i->cditordproducaocusto
                                      : i->cditordproducaofrete) = l.cdlinha;
        i->cddigitado = l.cddigitado;
        i->qtitem = l.qtitem;
        i->qtpeca = l.qtpeca;
        i->qtpesounitario = l.qtpesounitario;
        i->dsformula = l.dsformula;
        i->dsobservacao = l.dsobservacao;
      }
      if (compra.ItOrdCompra.items.empty())
        throw core::ValidationError(feitas ? std::string("Ordem de compra já foi gerada.")
                                           : "Ordem de compra não foi gerada.\rA quantidade está zerada nos produtos.");
      compra.Inserir(tr);
      // The purchase items are written before the status moves, and both are committed together.
      // The move itself may be declined by the company's switch or the status flag; the purchase
      // order is kept either way.
      TModelOrdProducao::AtualizarStatusOrdCompra(tr, cdordproducao);
      tr.commit();
      // Set after the commit, so the code returned belongs to a purchase order that is really
      // stored.
      codigo = compra.cdordcompra;
      return 0;
    });
  } catch (const core::ValidationError&) {
    // The lines left out are named first, since they may explain the error that follows.
    avisar();
    throw;
  } catch (const platform::db::DbError& e) {
    // Written in one transaction, rolled back as a whole: the person is told
    // why, nothing was saved, and the result says so.
    avisar();
    persistence::session().interaction().error(persistence::MensagemErroBanco(e));
    return 0;
  }
  avisar();
  return codigo;
}

}  // namespace

// Issues the order's materials from stock on the given date and then moves the order to the status
// its type names for that. When gerarBaixaEstoque reports nothing to issue, no transaction is
// opened and the result is false. True says that the moves were written, whether or not the status
// changed.
bool TModelOrdProducao::GerarMovtoItordproducaoMaterial(std::int32_t cdordproducao, core::Date data) {
  const std::int64_t e = persistence::session().cdempresa();
  TitordproducaomaterialList materiais;
  materiais.Ler(cdordproducao, "cdordproducao");
  TCmdSQLList sql;
  if (!materiais.gerarBaixaEstoque(sql, data)) return false;
  // The script is built once, outside the lambda, and each retry runs the same commands. The
  // status is decided inside from a fresh reading of the order, and a zero or the current status
  // means no change.
  db::retryOnConflict([&] {
    db::Transaction tr(persistence::session().confire());
    sql.Executar(tr);
    TOrdProducao o;
    TTpOrdproducao tipo;
    if (lerOrdem(tr, e, cdordproducao, o) && o.cdtpordproducao != 0 && tipo.Select(e, o.cdtpordproducao) &&
        tipo.cdstordproducaoitordproducaomat != 0 && tipo.cdstordproducaoitordproducaomat != o.cdstordproducao)
      gravarStatus(tr, o, tipo.cdstordproducaoitordproducaomat);
    tr.commit();
    return 0;
  });
  return true;
}

// Writes the stock moves of the order's own items: the product made comes in and its raw material
// goes out, both with the item's qtproducao. Earlier moves of these items are deleted in the same
// script, so a second call replaces them instead of doubling the stock. Returns false when the
// order or its items do not exist.
bool TModelOrdProducao::GerarMovtoItordproducao(std::int32_t cdordproducao) {
  const std::int64_t e = persistence::session().cdempresa();
  bool feito = false;
  db::retryOnConflict([&] {
    feito = false;
    db::Transaction tr(persistence::session().confire());
    TOrdProducao o;
    if (!lerOrdem(tr, e, cdordproducao, o)) return 0;
    TitordproducaoList itens;
    itens.LerSql("select * from itordproducao where cdempresa = :e and cdordproducao = :o order by cditordproducao",
                 {{"e", e}, {"o", std::int64_t{cdordproducao}}});
    if (itens.items.empty()) return 0;
    TCmdSQLList sql;
    // The earlier moves of the items, replaced.
    for (const auto& i : itens) {
      // Each old move is asked whether it may be deleted while the script is still being built,
      // and its deletion is added ahead of the new inserts.
      stock::TmovtoList antigos;
      antigos.LerSql("select * from movto where cdempresa = :e and cditordproducao = :i order by cdmovto",
                     {{"e", e}, {"i", std::int64_t{i->cditordproducao}}});
      for (const auto& m : antigos) {
        m->VerificarSepodeExcluir();
        m->excluir(sql);
      }
    }
    const core::Date hoje(std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database")));
    // Adds one move and its item to the script; type 2 is used for what comes in and type 1 for
    // what goes out. Nothing reaches the database until the script is executed at the end.
    auto mover = [&](std::int32_t tipo, core::Date data, const TItOrdproducao& i, std::int32_t cdproduto,
                     const std::string& cddigitado) {
      stock::TMovto m;
      m.cdempresa = e;
      m.cdmovto = TGerar::GerarCodigo("movto");
      m.cdtpmovto = tipo;
      m.cdordproducao = cdordproducao;
      m.cditordproducao = i.cditordproducao;
      m.dtemissao = data;
      m.VerificarSepodeInserir();
      stock::TItmovto it;
      it.cdempresa = e;
      it.cdmovto = m.cdmovto;
      it.cditmovto = TGerar::GerarCodigo("itmovto");
      it.cdproduto = cdproduto;
      it.cddigitado = cddigitado.empty() ? std::to_string(cdproduto) : cddigitado;
      it.qtitem = i.qtproducao;
      sql.Adicionar(stock::comandoInsert(m));
      sql.Adicionar(stock::comandoInsert(it));
    };
    // An item whose product is its own raw material moves nothing, since entry and issue would
    // cancel out. This loop and the next one both skip it.
    for (const auto& i : itens)
      if (i->cdproduto != i->cdprodutomateriaprima) mover(2, hoje, *i, i->cdproduto, i->cddigitado);
    // Issues are added after all the entries and carry the order's dtemissao, while the entries
    // carry the server's date. An item without raw material has an entry only.
    for (const auto& i : itens) {
      if (i->cdprodutomateriaprima == 0 || i->cdprodutomateriaprima == i->cdproduto) continue;
      stock::TProduto materia;
      if (materia.Select(e, i->cdprodutomateriaprima)) materia.CheckMovto();
      mover(1, o.dtemissao, *i, i->cdprodutomateriaprima, i->cddigitadomateriaprima);
    }
    sql.Executar(tr);
    TTpOrdproducao tipo;
    if (o.cdtpordproducao != 0) tipo.Select(e, o.cdtpordproducao);
    if (tipo.cdstordproducaoitordproducao != 0 && tipo.cdstordproducaoitordproducao != o.cdstordproducao)
      gravarStatus(tr, o, tipo.cdstordproducaoitordproducao);
    tr.commit();
    feito = true;
    return 0;
  });
  return feito;
}

std::int32_t TModelOrdProducao::GerarOrdCompraMaterial(std::int32_t cd) { return gerarOrdCompra(cd, KindCompra::Material); }
std::int32_t TModelOrdProducao::GerarOrdCompraCusto(std::int32_t cd) { return gerarOrdCompra(cd, KindCompra::Custo); }
std::int32_t TModelOrdProducao::GerarOrdCompraFrete(std::int32_t cd) { return gerarOrdCompra(cd, KindCompra::Frete); }

namespace {

// The static inside the function is built at the first call, so the function can be installed
// during program start without depending on the order in which global objects are created.
TModelOrdProducao::ValorMateriaPrimaOrcamento& valorMateriaPrimaOrcamento() {
  static TModelOrdProducao::ValorMateriaPrimaOrcamento v;
  return v;
}

}  // namespace

// There is one such function for the whole program, and installing another replaces it. Passing it
// in this way lets the value of the quotation be supplied from outside, without a dependency on
// that code here.
void TModelOrdProducao::instalarValorMateriaPrimaOrcamento(ValorMateriaPrimaOrcamento valor) {
  valorMateriaPrimaOrcamento() = std::move(valor);
}

// Returns a warning when the purchases of the order have passed the raw material value of its
// quotation, and an empty text otherwise. Purchases of 1,200.00 against 1,000.00 give the warning;
// equal values do not. While no function is installed the quotation counts as zero, so any
// positive purchase value gives the text.
std::string TModelOrdProducao::ValorItOrdcompraMaiorItOrcamentoMaterial(std::int32_t cdordproducao,
                                                                       const std::string& bosemipi) {
  const core::Currency compra = purchasing::TItOrdCompraList::ValorOrdCompra(cdordproducao, bosemipi);
  const core::Currency orcamento =
      valorMateriaPrimaOrcamento() ? valorMateriaPrimaOrcamento()(cdordproducao, bosemipi) : core::Currency();
  if (!(orcamento < compra)) return {};
  return "Ordem de produção " + std::to_string(cdordproducao) + " " + "valor de ordem de compra acumulado (R$ " +
         app::formatNumber("###,###,##0.00", compra) + ") " + "maior do que valor de matéria-prima do orçamento (R$ " +
         app::formatNumber("###,###,##0.00", orcamento) + ")." + "\r";
}

namespace {

// Fills a list through the caller's open transaction, so that rows changed in it are seen. The
// list type must offer New(), which adds an empty record and hands it back for filling. Lines
// already in the list stay.
template <class L>
void lerNaTransacao(db::Transaction& tr, L& lista, const std::string& sql, const db::Params& p) {
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  while (st.fetch()) {
    persistence::StatementRow row(st);
    auto* r = lista.New();
    r->fill(row, r->columnMap(row));
  }
  st.closeCursor();
}

}  // namespace

// Changes the product on the first order of the sales item only, the one with the lowest code, and
// does nothing if the item has no order.
void TModelOrdProducao::AlterarProduto(db::Transaction& tr, std::int32_t cditpedido, std::int32_t cdproduto,
                                       const std::string& cddigitado) {
  const std::int64_t e = persistence::session().cdempresa();
  const core::Value primeira = tr.scalar(
      "select first 1 cdordproducao from ordproducao where cdempresa = :e and cditpedido = :i order by cdordproducao",
      {{"e", e}, {"i", std::int64_t{cditpedido}}});
  if (core::isNull(primeira)) return;
  tr.execute("update ordproducao set cdproduto = :p, cddigitado = :d where cdempresa = :e and cdordproducao = :o",
             {{"p", std::int64_t{cdproduto}}, {"d", cddigitado}, {"e", e}, {"o", primeira}});
}

// Carries a new quantity of the sales item into its single order and, when a quotation is given,
// into the order's lines. The lines are loaded, set from the quotation's figures per unit,
// recalculated and written back in the caller's transaction. Starting from the quotation instead
// of the old line avoids scaling a figure that was scaled before.
void TModelOrdProducao::AlterarQuantidadeOP(db::Transaction& tr, std::int32_t cditpedido, double qtitem,
                                            std::int32_t cditorcamento) {
  const std::int64_t e = persistence::session().cdempresa();
  const db::Params item{{"e", e}, {"i", std::int64_t{cditpedido}}};
  // An item made one unit at a time has one order per unit: none of them
  // takes the item's whole quantity.
  if (codigoDoValor(tr.scalar("select count(*) from ordproducao where cdempresa = :e and cditpedido = :i", item)) != 1)
    return;
  TOrdProducao o;
  const std::int32_t cd = inteiroDe(
      tr.scalar("select cdordproducao from ordproducao where cdempresa = :e and cditpedido = :i", item));
  if (!lerOrdem(tr, e, cd, o)) return;
  o.qtitem = qtitem;
  const db::Params ordem{{"e", e}, {"o", std::int64_t{cd}}};
  // The lists are loaded through the transaction before Calcular runs on the order. Freight and
  // Apontamento rows are read as well, but only materials, steps, costs and the order are written
  // back.
  lerNaTransacao(tr, o.ItOrdProducaoMaterial,
                 "select * from itordproducaomaterial where cdempresa = :e and cdordproducao = :o order by "
                 "cditordproducaomaterial",
                 ordem);
  lerNaTransacao(tr, o.ItOrdProducaoRecurso,
                 "select * from itordproducaorecurso where cdempresa = :e and cdordproducao = :o order by "
                 "cditordproducaorecurso",
                 ordem);
  lerNaTransacao(tr, o.ItOrdProducaoCusto,
                 "select * from itordproducaocusto where cdempresa = :e and cdordproducao = :o order by "
                 "cditordproducaocusto",
                 ordem);
  lerNaTransacao(tr, o.ItOrdProducaofrete,
                 "select * from itordproducaofrete where cdempresa = :e and cdordproducao = :o", ordem);
  lerNaTransacao(tr, o.Apontamento, "select * from apontamento where cdempresa = :e and cdordproducao = :o", ordem);
  // Without a quotation there are no figures per unit to start from, so the lines keep their
  // quantities and only the order takes the new one.
  if (cditorcamento > 0) {
    const db::Params orc{{"e", e}, {"i", std::int64_t{cditorcamento}}};
    {
      db::Statement st(tr, "select cdproduto, qtitem, qtpesounitario, qtpeca from itorcamentomaterial where cdempresa "
                           "= :e and cditorcamento = :i order by nusequencia, cditorcamentomaterial");
      st.setAll(orc);
      st.execute();
      while (st.fetch()) {
        const std::int32_t produto = inteiroDe(st.value(0));
        // Lines are paired by product, and the first match takes the figures. A quotation quantity
        // of 2 with a new order quantity of 5 gives 10; a null counts as 0. A material of the
        // order that is not in the quotation keeps its values.
        for (const auto& m : o.ItOrdProducaoMaterial)
          if (m->cdproduto == produto) {
            m->qtitem = (st.isNull(1) ? 0 : st.asDouble(1)) * qtitem;
            m->qtpesounitario = (st.isNull(2) ? 0 : st.asDouble(2)) * qtitem;
            m->qtpeca = (st.isNull(3) ? 0 : st.asDouble(3)) * qtitem;
            m->Calcular();
            break;
          }
      }
      st.closeCursor();
    }
    {
      db::Statement st(tr, "select cdtpequipamento, nusequencia, qtpreparacao, qtoperacao from itorcamentorecurso "
                           "where cdempresa = :e and cditorcamento = :i order by nusequencia");
      st.setAll(orc);
      st.execute();
      while (st.fetch()) {
        const std::int32_t tipo = inteiroDe(st.value(0)), seq = inteiroDe(st.value(1));
        // Steps need both the equipment type and the sequence to match, because the same equipment
        // can appear in several steps of one order.
        for (const auto& r : o.ItOrdProducaoRecurso)
          if (r->cdtpequipamento == tipo && r->nusequencia == seq) {
            r->qtpreparacao = (st.isNull(2) ? 0 : st.asDouble(2)) * qtitem;
            r->qtoperacao = (st.isNull(3) ? 0 : st.asDouble(3)) * qtitem;
            r->Calcular();
            break;
          }
      }
      st.closeCursor();
    }
    {
      db::Statement st(tr, "select cdproduto, qtitem from itorcamentocusto where cdempresa = :e and cditorcamento = :i "
                           "order by nusequencia");
      st.setAll(orc);
      st.execute();
      while (st.fetch()) {
        const std::int32_t produto = inteiroDe(st.value(0));
        for (const auto& c : o.ItOrdProducaoCusto)
          if (c->cdproduto == produto) {
            c->qtitem = (st.isNull(1) ? 0 : st.asDouble(1)) * qtitem;
            // The cost total is worked out again from the order's own unit value, so a price
            // changed on the order is kept.
            c->vltotal = c->vlunitario.times(c->qtitem);
            break;
          }
      }
      st.closeCursor();
    }
  }
  // Comes after the lines have their new quantities, so that the order is recalculated from the
  // final figures.
  o.Calcular();
  const core::DateTime agora = std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database"));
  // Update prepares the record with the common time, and then its parameter form is executed in
  // the caller's transaction. The time is read once so that all rows of this change share it.
  auto gravar = [&](persistence::TRegistroOrvane& r) {
    r.Update(true, agora);
    tr.execute(r.SQLUpdate(), r.AllParams());
  };
  for (const auto& m : o.ItOrdProducaoMaterial) gravar(*m);
  for (const auto& r : o.ItOrdProducaoRecurso) gravar(*r);
  for (const auto& c : o.ItOrdProducaoCusto) gravar(*c);
  gravar(o);
}

// The kind of move is decided by the tpmovto column of its type being 'E', not by the type's
// number, so other entry types count as well.
bool TModelOrdProducao::OrdemProducaoTemEntradaEstoque(std::int32_t cdordproducao, std::int64_t cdempresa) {
  return persistence::TGetSQL::getInt("select count(*) from movto inner join tpmovto on tpmovto.cdempresa = "
                                      "movto.cdempresa and tpmovto.cdtpmovto = movto.cdtpmovto where movto.cdempresa "
                                      "= :e and movto.cdordproducao = :o and tpmovto.tpmovto = 'E'",
                                      {{"e", cdempresa}, {"o", std::int64_t{cdordproducao}}}) > 0;
}

// Generates the names again for the products that appear in the items of production orders. The
// work has three parts: the codes are read in a short transaction, the names are made with none
// open, and the updates go in together. False means there was no product to look at.
bool TModelOrdProducao::CorrigirNomeProdutoBeneficiado() {
  const std::int64_t e = persistence::session().cdempresa();
  std::vector<std::int32_t> produtos;
  {
    db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdproduto from itordproducao where cdempresa = :e and cdproduto is not null group by "
                         "cdproduto");
    st.set("e", e);
    st.execute();
    while (st.fetch()) produtos.push_back(inteiroDe(st.value(0)));
    st.closeCursor();
    tr.commit();
  }
  if (produtos.empty()) return false;
  std::unique_ptr<core::Progress> progresso =
      persistence::session().interaction().startProgress("Corrigir nome de produto benefiado", 1);
  progresso->setMax(0, static_cast<double>(produtos.size()));
  struct Nome {
    std::int32_t cdproduto;
    std::string cdalternativo, nmproduto, dsproduto;
  };
  std::vector<Nome> nomes;
  for (std::int32_t cd : produtos) {
    progresso->step(0, "Produto " + std::to_string(cd));
    stock::TProduto p;
    // A product that no longer exists is passed over and the others go on.
    if (!p.Select(e, cd)) continue;
    p.GerarNomeAutomaticamente(true);
    nomes.push_back({cd, p.cdalternativo, p.nmproduto, p.dsproduto});
  }
  // The names are ready in memory, so a retry repeats only the updates, and either all products
  // are renamed or none.
  db::retryOnConflict([&] {
    db::Transaction tr(persistence::session().confire());
    for (const Nome& p : nomes)
      tr.execute("update produto set cdalternativo = :a, nmproduto = :n, dsproduto = :d where cdempresa = :e and "
                 "cdproduto = :c",
                 {{"a", p.cdalternativo}, {"n", p.nmproduto}, {"d", p.dsproduto}, {"e", e},
                  {"c", std::int64_t{p.cdproduto}}});
    tr.commit();
    return 0;
  });
  // Told after the commit, so whoever reads the table again because of it finds the new names.
  persistence::avisarTabela("produto");
  return true;
}

// Sets the delivery date of orders linked to a sales item from the item's first outgoing document.
// Note the order of the parameters: the end of the period comes first and its start second. Each
// order has a transaction of its own, so those already done stay done if a later one fails.
bool TModelOrdProducao::AtualizarDtentrega(core::Date fim, core::Date inicio) {
  const std::int64_t empresa = persistence::session().cdempresa();
  std::vector<std::int32_t> ordens;
  {
    db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdordproducao from ordproducao where cdempresa = :e and dtemissao between :i and :f "
                         "and cditpedido is not null order by cdordproducao");
    st.setAll({{"e", empresa}, {"i", inicio}, {"f", fim}});
    st.execute();
    while (st.fetch()) ordens.push_back(inteiroDe(st.value(0)));
    st.closeCursor();
    tr.commit();
  }
  std::unique_ptr<core::Progress> progresso =
      persistence::session().interaction().startProgress("Ajustar data de entrega", 1);
  progresso->setMax(0, static_cast<double>(ordens.size()));
  bool algum = false;
  int passo = 0;
  for (std::int32_t cd : ordens) {
    progresso->setPosition(0, ++passo);
    db::retryOnConflict([&] {
      db::Transaction tr(persistence::session().confire());
      TOrdProducao o;
      if (!lerOrdem(tr, empresa, cd, o)) return 0;
      const core::Value dt = tr.scalar(
          "select first 1 saida.dtemissao from saida inner join itsaida on itsaida.cdsaida = saida.cdsaida and "
          "itsaida.cdempresa = saida.cdempresa where saida.cdempresa = :e and itsaida.cditpedido = :i "
          "order by saida.dtemissao, saida.cdsaida",
          {{"e", empresa}, {"i", std::int64_t{o.cditpedido}}});
      // With no outgoing document the value holds no date, and the order is left as it is, neither
      // dated nor moved.
      const core::Date* data = std::get_if<core::Date>(&dt);
      if (!data || data->isEmpty()) return 0;
      tr.execute("update ordproducao set dtentrega = :d where cdempresa = :e and cdordproducao = :o",
                 {{"d", *data}, {"e", empresa}, {"o", std::int64_t{cd}}});
      // An order already at 8 gets its date but no further history row.
      if (o.cdstordproducao != 8) gravarStatus(tr, o, 8);
      tr.commit();
      algum = true;
      return 0;
    });
  }
  return algum;
}

// Concludes the order without any stock entry, in the caller's transaction. Returns false when the
// order is missing or already at 7.
bool TModelOrdProducao::Concluir(db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdordproducao) {
  TOrdProducao o;
  if (!lerOrdem(tr, cdempresa, cdordproducao, o) || o.cdstordproducao == 7) return false;
  gravarStatus(tr, o, 7, false);
  return true;
}

std::string TModelOrdProducao::getCdpedido(const std::string& cdordproducao) {
  const std::string c = core::trimBlanks(cdordproducao);
  // The text must be one to ten digits once the blanks around it are gone, which also keeps the
  // number well within 64 bits. " 1234 " is looked up as 1234; "12a", "-5" and an empty text give
  // an empty result without a query.
  if (c.empty() || c.size() > 10 || c.find_first_not_of("0123456789") != std::string::npos) return {};
  const core::Value v = persistence::TGetSQL::scalar(
      "select i.cdpedido from itpedido i inner join ordproducao o on i.cdempresa=o.cdempresa and "
      "i.cditpedido=o.cditpedido where i.cdempresa=:e and o.cdordproducao=:o",
      {{"e", persistence::session().cdempresa()}, {"o", core::parseInt64(c)}});
  return core::isNull(v) ? std::string() : core::displayText(v);
}

std::string TItOrdProducaoRecurso::Update(bool boscript, core::Date data) {
  // In script mode the statement's text is only handed back and nothing is executed, so the check
  // that may conclude the order does not run either.
  if (boscript) return TRegistroOrvane::Update(true);
  std::string texto;
  db::retryOnConflict([&] {
    db::Transaction tr(persistence::session().confire());
    texto = Update(tr, data);
    tr.commit();
    return 0;
  });
  return texto;
}

// The step is written before the check on the order, because the check counts the steps as stored.
// In the other order, the step being finished would still count as open and the last one would
// never conclude the order.
std::string TItOrdProducaoRecurso::Update(db::Transaction& tr, core::Date data) {
  std::string texto = TRegistroOrvane::Update(true);
  tr.execute(SQLUpdate(), AllParams());
  TModelOrdProducao::ConcluirOPSeTodosRecursoConcluido(tr, cdordproducao, data);
  return texto;
}

// Wraps the check in its own transaction with retry; `feito` is reset by each run because the
// inner result is assigned to it.
bool TModelOrdProducao::ConcluirOPSeTodosRecursoConcluido(std::int32_t cdordproducao, core::Date data) {
  bool feito = false;
  db::retryOnConflict([&] {
    db::Transaction tr(persistence::session().confire());
    feito = ConcluirOPSeTodosRecursoConcluido(tr, cdordproducao, data);
    tr.commit();
    return 0;
  });
  return feito;
}

// Plans the orders that have dtprventrega, bodtinicio "S" and one of the statuses marked for
// planning. Each order is planned in memory and stored in its own transaction, so an interruption
// keeps the ones already finished. Returns false when no status is marked or no order qualifies.
bool TModelOrdProducao::GerarPlanejamento() {
  const std::int64_t empresa = persistence::session().cdempresa();
  TstordproducaoList status;
  status.LerSql("select * from stordproducao order by cdstordproducao");
  const std::string codigos = status.cdstordproducaoplanejamento();
  // An empty list would leave "in ()" in the query, which is not valid SQL.
  if (codigos.empty()) return false;
  TordproducaoList ordens;
  // `codigos` holds only the integer codes read above.
  ordens.LerSql("select * from ordproducao where cdempresa = :e and dtprventrega is not null and bodtinicio = 'S' and "
                "cdstordproducao in (" + codigos + ") order by cdordproducao",
                {{"e", empresa}});
  if (ordens.items.empty()) return false;
  std::unique_ptr<core::Progress> progresso =
      persistence::session().interaction().startProgress("Gerando planejamento", 1);
  progresso->setMax(0, static_cast<double>(ordens.items.size()));
  int passo = 0;
  for (const auto& o : ordens) {
    progresso->setPosition(0, ++passo);
    progresso->setText(0, "Ordem de Producao: " + std::to_string(o->cdordproducao));
    // Only steps not yet at status 4 are loaded. Finished ones take no part in the new plan, and
    // gravarPlano, which writes what is in the list, leaves their stored times alone.
    o->ItOrdProducaoRecurso.LerSql("select * from itordproducaorecurso where cdempresa = :e and cdordproducao = :o and "
                                   "coalesce(cdstitordproducaorecurso, 0) <> 4 order by nusequencia",
                                   {{"e", empresa}, {"o", std::int64_t{o->cdordproducao}}});
    o->ItOrdProducaoCusto.Ler(o->cdordproducao, "cdordproducao");
    o->GerarPlanejamento();
    db::retryOnConflict([&] {
      db::Transaction tr(persistence::session().confire());
      gravarPlano(tr, o->ItOrdProducaoRecurso);
      // The steps and the order's dates are stored together, so the plan of the steps cannot
      // differ from the dates on the order. dtmatprima receives the same day as dtinicio.
      tr.execute("update ordproducao set dtinicio = :i, dtmatprima = :i, dtterminoprevista = :t where cdempresa = :e "
                 "and cdordproducao = :o",
                 {{"i", o->dtinicio}, {"t", o->dtterminoprevista}, {"e", empresa}, {"o", std::int64_t{o->cdordproducao}}});
      tr.commit();
      return 0;
    });
  }
  return true;
}

}  // namespace orvane::production
