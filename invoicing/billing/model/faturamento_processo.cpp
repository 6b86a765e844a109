/*
 * Turns sheets, monthly fees, campaigns and product lists into the orders of a billing run. For
 * the two billing models, TFaturamentoProcesso loads customers, run and stored orders into memory,
 * the model adds and prices orders there, and Gravar writes the outcome in one transaction. The
 * order of steps in Processar matters, as each works on the orders the previous ones left. The
 * separate importers build orders and items in parallel lists, take codes for both and insert them
 * after claiming the run in the same transaction.
 */
#include "invoicing/billing/model/faturamento_processo.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "core/arquivo.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/reference/orm/salariominimo.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "invoicing/billing/model/gerar_faturamento.h"
#include "invoicing/billing/model/lote.h"
#include "platform/db/connection.h"
#include "stock/products/orm/produto.h"

namespace orvane::services {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;
using persistence::TGerar;
using persistence::TGetSQL;

namespace {

// The first `n` fields of a line split at every ";" (what follows them is not
// read: a line of separators alone makes no list of empty fields).
std::vector<std::string> separar(const std::string& linha, std::size_t n) {
  // At least one field comes back, even for a line without ";", so callers may read campos[0] but
  // have to check the size before the others. "a;;c;d" with `n` 3 gives "a", "" and "c".
  std::vector<std::string> campos;
  std::size_t ini = 0;
  while (campos.size() < n) {
    const std::size_t p = linha.find(';', ini);
    campos.push_back(linha.substr(ini, p == std::string::npos ? std::string::npos : p - ini));
    if (p == std::string::npos) break;
    ini = p + 1;
  }
  return campos;
}

// A usage or quantity sheet is a few thousand lines; a file far beyond that is
// not one, and is refused before it is read into memory.
constexpr std::uintmax_t kLimiteArquivo = 64u * 1024u * 1024u;

// A line of the sheet that holds something, with its number in the file from 1
// (blank lines are not kept: a file of line breaks alone makes no list).
struct LinhaArquivo {
  int numero;
  std::string texto;
};

// Gives the sheet's non-blank lines as UTF-8 text with their numbers. Failure to open and excess
// size are thrown as messages for the person, so callers have no error value to check.
std::vector<LinhaArquivo> lerLinhas(const std::filesystem::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw core::ValidationError("Não foi possível realizar a leitura do arquivo.");
  // When the size cannot be read, `ec` is set and the file is not refused here; the bounded read
  // below still applies the limit.
  std::error_code ec;
  const std::uintmax_t tamanho = std::filesystem::file_size(arquivo, ec);
  if (!ec && tamanho > kLimiteArquivo)
    throw core::ValidationError("O arquivo " + arquivo.filename().string() + " passa do limite de " +
                                core::formatInt(static_cast<std::int64_t>(kLimiteArquivo / (1024u * 1024u))) +
                                " MB.");
  // Read in pieces up to the limit as well: a device or a pipe has no size to
  // be refused by and may never end, nor hold a line end.
  std::string texto;
  if (!core::lerFluxoAte(in, kLimiteArquivo, texto))
    throw core::ValidationError("O arquivo " + arquivo.filename().string() + " passa do limite de " +
                                core::formatInt(static_cast<std::int64_t>(kLimiteArquivo / (1024u * 1024u))) +
                                " MB.");
  // A sheet saved as text by a spreadsheet here is Windows-1252 as often as UTF-8:
  // its names are read as the characters they are ("[Código: 12]"), not as bytes.
  if (core::startsWith(texto, "\xEF\xBB\xBF"))
    texto.erase(0, 3);
  else if (core::startsWith(texto, "\xFF\xFE") || core::startsWith(texto, "\xFE\xFF"))
    texto = core::utf16ToUtf8(std::string_view(texto).substr(2), texto[0] == '\xFE');
  // By now a UTF-8 mark has been cut off and UTF-16 text has become UTF-8 (a first byte FE means
  // big-endian), so no byte-order mark reaches this step or the first field.
  texto = core::decodeLegacyText(texto);
  std::vector<LinhaArquivo> linhas;
  int numero = 0;
  for (std::size_t i = 0; i < texto.size();) {
    std::size_t fim = texto.find('\n', i);
    if (fim == std::string::npos) fim = texto.size();
    std::string l = texto.substr(i, fim - i);
    i = fim + 1;
    ++numero;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!core::trimBlanks(l).empty()) linhas.push_back({numero, std::move(l)});
  }
  return linhas;
}

// The whole text has to be a number: "12" gives 12, while "12a", " 12", an empty text and a value
// beyond 64 bits give nothing. Callers trim first where blanks may surround the code.
std::optional<std::int64_t> lerInteiro(std::string_view s) {
  std::int64_t v = 0;
  if (s.empty()) return std::nullopt;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// The size of a product's description: a longer one describes no product.
constexpr std::size_t kDescricaoProduto = 250;

// Order-item statuses carry no "new" flag: a new item is open (1).
constexpr std::int32_t kStItPedidoNovo = 1;

std::string textoLinha(int linha) { return "Linha " + core::formatInt(linha) + ": "; }

// A default-constructed date stands for a field left empty.
bool preenchida(Date d) { return d != Date(); }


// " in (:p0,:p1...)" for the codes, the values bound under `prefixo`.
template <class T>
std::string emLista(const std::string& prefixo, const std::vector<T>& codigos, db::Params& p) {
  // Codes 7 and 9 under prefix "t" give " in (:t0,:t1)" with both values added to `p`. Lists in
  // one query need different prefixes, or their names would collide, and callers make sure the
  // list is not empty, since " in ()" is not valid SQL.
  std::string s;
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    const std::string nome = prefixo + std::to_string(i);
    s += (i ? ",:" : ":") + nome;
    p.add(nome, static_cast<std::int64_t>(codigos[i]));
  }
  return " in (" + s + ")";
}

}  // namespace

// Reads a number with "." for thousands and "," for decimals: "1.234,50" becomes 1234.5. Dots are
// dropped wherever they stand, so "1.5" reads as 15. An empty text, a second comma, a minus sign
// past the first place or another character gives nothing, which lets callers tell an unreadable
// quantity from zero.
std::optional<double> quantidadeBrasileira(std::string_view texto) {
  std::string t = core::trimBlanks(texto), limpo;
  if (t.empty()) return std::nullopt;
  bool virgula = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '.') continue;
    if (c == ',') {
      if (virgula) return std::nullopt;
      virgula = true;
      limpo += '.';
    } else if ((c >= '0' && c <= '9') || (c == '-' && i == 0)) {
      limpo += c;
    } else {
      return std::nullopt;
    }
  }
  double v = 0;
  // from_chars does not depend on the locale, which is why the comma was turned into a point
  // above. It also refuses what the loop lets through, such as a lone "-" or dots alone.
  const auto r = std::from_chars(limpo.data(), limpo.data() + limpo.size(), v);
  if (r.ec != std::errc() || r.ptr != limpo.data() + limpo.size()) return std::nullopt;
  return v;
}

// Takes the customer's code out of the sheet's first column: "MARIA [Código: 12]" and "MARIA - 12"
// both give "12". The bracket form is tried first, so a " - " inside such a name does no harm.
// Without either mark the result is empty, which the importer reports as an unreadable code.
std::string TFaturamentoArquivoCSV::cdcliente() const {
  static const std::string codigo = "[Código: ";
  std::string resto;
  if (const std::size_t p = associado.find(codigo); p != std::string::npos) {
    resto = associado.substr(p + codigo.size());
    // Drops the closing bracket.
    if (!resto.empty()) resto.pop_back();
  } else if (const std::size_t q = associado.find(" - "); q != std::string::npos) {
    resto = associado.substr(q + 3);
  }
  std::string digitos;
  for (char c : resto)
    if (c >= '0' && c <= '9') digitos += c;
  return digitos;
}

// Replaces the list with the sheet's rows, using the first, third and fourth columns. Short lines
// are kept with empty fields; the importer that looks up the product and reads the quantity
// reports them.
bool TFaturamentoArquivoCSVList::ImportarArquivo(const std::filesystem::path& arquivo, core::Progress* progresso) {
  items.clear();
  const std::vector<LinhaArquivo> linhas = lerLinhas(arquivo);
  if (progresso) progresso->setMax(0, static_cast<double>(linhas.size()));
  for (const LinhaArquivo& l : linhas) {
    // The first line is the header.
    if (l.numero == 1) continue;
    // The header is not counted here, so the progress text runs one behind the file's line number
    // kept in `linha`.
    if (progresso) progresso->step(0, "Planilha - Linha " + core::formatInt(l.numero - 1));
    const std::vector<std::string> campos = separar(l.texto, 4);
    TFaturamentoArquivoCSV r;
    r.linha = l.numero;
    r.associado = campos[0];
    if (campos.size() > 2) r.quantidade = campos[2];
    if (campos.size() > 3) r.produto = app::TXStr::RetiraAcentos(campos[3], false);
    items.push_back(std::move(r));
  }
  return true;
}

// Cancelled items stay in the order but do not count towards its total.
Currency PedidoFaturamento::somaItens() const {
  Currency s;
  for (const auto& i : itens)
    if (!i.item->cancelado()) s += i.item->vltotal;
  return s;
}

// Looks at cancelled items too, unlike somaItens.
bool PedidoFaturamento::temProduto(std::int32_t cdproduto) const {
  return std::any_of(itens.begin(), itens.end(), [&](const auto& i) { return i.item->cdproduto == cdproduto; });
}

// ---------------------------------------------------------------- the shared steps

namespace {

// An order of the run with the items it holds, new or stored already.
std::unique_ptr<PedidoFaturamento> tomar(std::unique_ptr<sales::TPedido> o, bool novo) {
  // Moves the items out of the order into entries that also know whether they are new, which is
  // how Gravar later tells inserts from updates.
  auto p = std::make_unique<PedidoFaturamento>();
  for (auto& it : o->itpedido.items) {
    ItemFaturamento i;
    i.item = std::move(it);
    i.novo = novo;
    p->itens.push_back(std::move(i));
  }
  // The moves left emptied entries behind in the order's own list; clearing it keeps later code
  // from following them.
  o->itpedido.Clear();
  p->pedido = std::move(o);
  p->novo = novo;
  return p;
}

}  // namespace

// The time and the opening statuses are taken once, so the rows added by one execution carry the
// same insertion time.
TFaturamentoProcesso::TFaturamentoProcesso(std::int32_t cdfaturamento) : cdfaturamento_(cdfaturamento) {
  tsinclusao_ = session().serverTimestamp();
  cdstpedido_ = static_cast<std::int32_t>(persistence::XRegistro::Codigo_status_novo("pedido"));
  cdstitpedido_ = kStItPedidoNovo;
}
TFaturamentoProcesso::~TFaturamentoProcesso() = default;

// Starts the progress bar at first use and afterwards reuses it, back at zero with a new total.
void TFaturamentoProcesso::fase(std::size_t total) {
  if (!pgb_) pgb_ = session().interaction().startProgress("", 1);
  pgb_->setMax(0, static_cast<double>(total));
  pgb_->setPosition(0, 0);
}

void TFaturamentoProcesso::passo(const std::string& texto) {
  if (!pgb_) fase(0);
  pgb_->step(0, texto);
}

// Fills what the later steps share: the fee customer types, the customers of those types, the run
// with its billing type, and the orders already in the run. It has to come first, because the
// others read these members without checking them.
void TFaturamentoProcesso::CarregarClientes() {
  const std::int64_t e = session().cdempresa();
  tpclientes.LerSql("select * from tpcliente where cdempresa=:e and bogerarmensalidade='S' order by cdtpcliente",
                    {{"e", e}});
  // This also guarantees a non-empty list for emLista below.
  if (tpclientes.empty()) throw core::ValidationError("Não tipo de cliente com mensalidade definida.");
  std::vector<std::int32_t> tipos;
  for (const auto& t : tpclientes) tipos.push_back(t->cdtpcliente);
  db::Params p = {{"e", e}};
  const std::string in = emLista("t", tipos, p);
  clientes.LerSql("select * from cliente where cdempresa=:e and cdtpcliente" + in + " order by cdcliente", p);

  if (!faturamento.Carregar(cdfaturamento_))
    throw core::ValidationError("Faturamento " + core::formatInt(cdfaturamento_) + " inexistente.");
  sales::TPedidoList guardados;
  guardados.LoadFaturamento(cdfaturamento_);
  guardados.AtualizarStatusPedido();
  // Stored orders enter as not new, with their items, so that a second execution can see what the
  // run holds already and Gravar updates them instead of inserting copies.
  for (auto& g : guardados.items) pedidos.push_back(tomar(std::move(g), false));
}

// Code and number stay unset until Gravar. The reference remains good while `pedidos` grows, since
// the vector holds pointers to the orders.
PedidoFaturamento& TFaturamentoProcesso::NovoPedido(std::int64_t cdcliente, std::int32_t cdtppedido, Date dtemissao) {
  auto p = std::make_unique<PedidoFaturamento>();
  sales::TPedido& o = *p->pedido;
  o.AtribuirInsercao(tsinclusao_);
  o.cdstpedido = cdstpedido_;
  o.cdcliente = cdcliente;
  o.cdtppedido = cdtppedido;
  o.cdfaturamento = cdfaturamento_;
  o.dtemissao = dtemissao;
  pedidos.push_back(std::move(p));
  return *pedidos.back();
}

// Adds the line without touching the order's own total, which the caller has to work out
// afterwards. The multiplication can throw std::overflow_error when the amount does not fit.
sales::TITPedido& TFaturamentoProcesso::NovoItem(PedidoFaturamento& p, std::int32_t cdproduto, double quantidade,
                                                 Currency valor) {
  ItemFaturamento i;
  sales::TITPedido& it = *i.item;
  it.AtribuirInsercao(tsinclusao_);
  it.cdstitpedido = cdstitpedido_;
  it.cdproduto = cdproduto;
  it.cddigitado = core::formatInt(cdproduto);
  it.qtitem = quantidade;
  it.vlunitario = valor;
  it.vltotal = valor.times(quantidade);
  p.itens.push_back(std::move(i));
  return *p.itens.back().item;
}

// Reads a product from the database at first request and then from memory. A product that is not
// found is remembered as a blank one holding its code, so callers get zero prices and accounts
// instead of an error, and the query is not repeated.
const stock::TProduto& TFaturamentoProcesso::produto(std::int32_t cdproduto) {
  auto& p = produtos_[cdproduto];
  if (!p) {
    p = std::make_unique<stock::TProduto>();
    if (!p->Select(session().cdempresa(), cdproduto)) {
      p = std::make_unique<stock::TProduto>();
      p->cdproduto = cdproduto;
    }
  }
  return *p;
}

// Caches contracts like produto does, but returns null for code 0 and for a contract that could
// not be read. The failed read stays in the cache with its code set to 0, so the next request
// gives null without another query.
TContrato* TFaturamentoProcesso::contrato(std::int32_t cdcontrato) {
  if (cdcontrato == 0) return nullptr;
  auto& c = contratos_[cdcontrato];
  if (!c) {
    c = std::make_unique<TContrato>();
    if (!c->LerTudo(cdcontrato)) c->cdcontrato = 0;
  }
  return c->cdcontrato == 0 ? nullptr : c.get();
}

void TFaturamentoProcesso::IncluirPedidoMensalidade(std::int32_t cdproduto, Date data, Currency valor,
                                                    std::int64_t cdcliente) {
  // The codes are taken when the run is saved.
  sales::RGerarPedidoMensalidade r;
  r.cdfaturamento = cdfaturamento_;
  r.cdstpedido = cdstpedido_;
  r.cdstitpedido = cdstitpedido_;
  r.cdcliente = cdcliente;
  r.cdtppedidomensalidade = faturamento.tpfaturamento.cdtppedidomensalidade;
  r.vlmensalidade = valor;
  r.tsinclusao = tsinclusao_;
  r.dtf = data;
  // Points into the product cache, which keeps the product in place for the duration of the call.
  r.produto = &produto(cdproduto);
  sales::TPedidoList gerado;
  gerado.GerarPedidoMensalidade(r);
  // One customer was asked for, so the first order generated is taken; marking it new makes Gravar
  // give it and its items their codes.
  pedidos.push_back(tomar(std::move(gerado.items.front()), true));
}

// Brings in orders that belong to no run, still have the opening status and were issued within the
// run's period. The usage and fee order types are left out, as the model generates those itself.
void TFaturamentoProcesso::IncluirPedidosAbertos() {
  const TTpFaturamento& tp = faturamento.tpfaturamento;
  persistence::TRecordList<sales::TPedido> abertos;
  abertos.LerSql(
      "select pedido.* from pedido where pedido.cdfaturamento is null and cdstpedido=:st and cdempresa=:e and "
      "dtemissao between :i and :t and cdtppedido<>:a and cdtppedido<>:m order by cdpedido",
      {{"st", cdstpedido_},
       {"e", session().cdempresa()},
       {"i", faturamento.dtinicio},
       {"t", faturamento.dttermino},
       {"a", tp.cdtppedidoarquivo},
       {"m", tp.cdtppedidomensalidade}});
  fase(abertos.items.size());
  for (auto& o : abertos.items) {
    passo("Inserindo pedido do Banco... Pedido " + o->nupedido);
    // The order comes in without item entries, so Gravar rewrites its header and leaves its lines
    // alone.
    auto p = std::make_unique<PedidoFaturamento>();
    p->pedido = std::move(o);
    p->novo = false;
    // Set in memory only; the order is claimed in the database by the conditional update in
    // Gravar.
    p->pedido->cdfaturamento = cdfaturamento_;
    p->pedido->cdstpedido = 2;
    pedidos.push_back(std::move(p));
  }
}

// Writes the orders held in memory, or returns false with nothing written when the person chooses
// to look at the errors. Codes are taken first, then one transaction claims the run, updates the
// stored orders and items, and inserts the new ones.
bool TFaturamentoProcesso::Gravar() {
  // Closes the progress bar before questions are put to the person.
  pgb_.reset();
  core::Interaction& pessoa = session().interaction();
  if (!erros.empty()) {
    // Answering no accepts the errors, and the saving goes on.
    if (pessoa.confirm("Foram encontrados erros ao gerar o arquivo.\rDeseja visualizá-los?")) {
      std::string texto;
      for (const std::string& e : erros) texto += e + "\n";
      pessoa.showText(texto, "Erros");
      return false;
    }
  }
  // Counts first so that the codes of each table are asked for in a single call.
  int novos = 0, novosItens = 0;
  for (const auto& p : pedidos) {
    if (p->novo) ++novos;
    for (const auto& i : p->itens)
      if (i.novo) ++novosItens;
  }
  const std::vector<std::int32_t> cdpedidos = TGerar::GerarCodigos("pedido", novos);
  const std::vector<std::int32_t> cditens = TGerar::GerarCodigos("itpedido", novosItens);
  std::size_t np = 0, ni = 0;
  std::vector<const persistence::TPersistentObject*> insPedidos, insItens;
  for (auto& p : pedidos) {
    if (p->novo) {
      p->pedido->cdpedido = cdpedidos[np++];
      p->pedido->nupedido = core::formatInt(p->pedido->cdpedido);
      insPedidos.push_back(p->pedido.get());
    }
    // The order has its code by this point, whether stored or just given, so a new item added to a
    // stored order is tied to it correctly.
    for (auto& i : p->itens) {
      if (!i.novo) continue;
      i.item->cditpedido = cditens[ni++];
      i.item->cdpedido = p->pedido->cdpedido;
      insItens.push_back(i.item.get());
    }
  }
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire());
  // The run is taken first: a run billed meanwhile takes no more orders, and
  // one being billed is waited for.
  MarcarPedidosGerados(tr, cdfaturamento_);
  for (auto& p : pedidos) {
    // New orders have no row to update; they are inserted further down.
    if (p->novo) continue;
    // An open order another run took meanwhile is not taken from it.
    if (tr.execute(
            "update pedido set cdstpedido=1, cdfaturamento=:f, vltotal=:v, tsalteracao=:ts, cdusuarioa=:u, "
            "cdcomputadora=:cp where cdempresa=:e and cdpedido=:p and (cdfaturamento=:f or cdfaturamento is null)",
            {{"f", cdfaturamento_},
             {"v", p->pedido->vltotal},
             {"ts", tsinclusao_},
             {"u", session().cdusuario()},
             {"cp", session().cdcomputador()},
             {"e", e},
             {"p", p->pedido->cdpedido}}) == 0)
      throw core::ValidationError("Pedido " + p->pedido->nupedido + " está em outro faturamento.");
  }
  for (auto& p : pedidos)
    for (auto& i : p->itens) {
      // Pricing passes over items in status 2, so quantity and prices go back as they were loaded
      // and the change is the status, now 1. Other stored items are not written.
      if (i.novo || i.item->cdstitpedido != 2) continue;
      tr.execute(
          "update itpedido set cdstitpedido=1, qtitem=:q, vlunitario=:vu, vltotal=:v, tsalteracao=:ts "
          "where cdempresa=:e and cditpedido=:i",
          {{"q", i.item->qtitem},
           {"vu", i.item->vlunitario},
           {"v", i.item->vltotal},
           {"ts", tsinclusao_},
           {"e", e},
           {"i", i.item->cditpedido}});
    }
  // Orders go in before the items that refer to them. The lists hold plain pointers into
  // `pedidos`, which must stay untouched until both inserts are done.
  inserirRegistros(tr, insPedidos);
  inserirRegistros(tr, insItens);
  tr.commit();
  pessoa.inform("Importação concluída!");
  return true;
}

// ---------------------------------------------------------------- model 1

bool TFaturamentoMorvel::Executar(std::int32_t cdfaturamento, const std::filesystem::path& arquivo) {
  TFaturamentoMorvel m(cdfaturamento);
  return m.Processar(arquivo);
}

// Pricing needs the quantities of the sheet, the grace step needs the prices to find orders worth
// nothing, the fee step needs to know who still has a usage order, and the contract step compares
// the priced usage with the package. Moving one of them changes what the next ones see.
bool TFaturamentoMorvel::Processar(const std::filesystem::path& arquivo) {
  CarregarClientes();
  ImportarArquivo(arquivo);
  AtribuirValoresUnitarios();
  RemoverPedidosCarencia();
  GerarMensalidades();
  IncluirPedidosAbertos();
  CalcularValoresContrato();
  return Gravar();
}

// Adds the sheet's usage to the orders in memory. Bad lines are collected instead of stopping at
// the first, so the person sees the whole list at once; a single one is enough to refuse the
// import, before anything has been saved.
void TFaturamentoMorvel::ImportarArquivo(const std::filesystem::path& arquivo) {
  TFaturamentoArquivoCSVList linhas;
  // Makes sure the bar exists, because its pointer is handed over on the next line.
  fase(0);
  linhas.ImportarArquivo(arquivo, pgb_.get());
  // A setting that is empty or not a number gives 0.
  const std::int64_t ignorado = lerInteiro(persistence::installationSetting(kFaturamentoClienteIgnorado)).value_or(0);
  const TTpFaturamento& tp = faturamento.tpfaturamento;
  std::vector<std::string> falhas;
  fase(linhas.items.size());
  for (const TFaturamentoArquivoCSV& r : linhas.items) {
    passo("Cliente " + r.associado + " - " + "Produto " + r.produto);
    const std::optional<std::int64_t> cd = lerInteiro(r.cdcliente());
    if (!cd) {
      falhas.push_back(textoLinha(r.linha) + "não foi possível ler o código do associado " + r.associado + ".");
      continue;
    }
    // Skipped without a message and before the existence check, so this customer need not be among
    // those loaded.
    if (*cd == ignorado) continue;
    if (!clienteCarregado(*cd)) {
      falhas.push_back("Cliente " + r.associado + " inexistente.");
      continue;
    }
    // Counted in characters, not bytes, so a letter that takes two bytes in UTF-8 counts once.
    if (core::utf8Length(r.produto) > kDescricaoProduto) {
      falhas.push_back(textoLinha(r.linha) + "a descrição do produto passa de " +
                       core::formatInt(static_cast<std::int64_t>(kDescricaoProduto)) + " caracteres.");
      continue;
    }
    std::int32_t cdproduto = 0;
    // A product given as "-" is not looked up and ends in the message below with the unknown ones.
    // When several products share a description, the lowest code wins.
    if (r.produto != "-")
      cdproduto = static_cast<std::int32_t>(TGetSQL::getInt(
          "select first 1 cdproduto from produto where cdempresa=:e and dsproduto=:d order by cdproduto",
          {{"e", session().cdempresa()}, {"d", r.produto}}));
    if (cdproduto == 0) {
      falhas.push_back("Produto " + r.produto + " inexistente.");
      continue;
    }
    const std::optional<double> qt = quantidadeBrasileira(r.quantidade);
    if (!qt) {
      falhas.push_back(textoLinha(r.linha) + "não foi possível ler a quantidade " + r.quantidade + ".");
      continue;
    }
    if (*qt < 0) {
      falhas.push_back(textoLinha(r.linha) + "a quantidade " + r.quantidade + " não pode ser negativa.");
      continue;
    }
    // Takes the customer's first usage order, stored or new, so that the lines of one customer
    // gather in one order wherever they stand in the sheet.
    PedidoFaturamento* uso = nullptr;
    for (auto& p : pedidos)
      if (p->pedido->cdcliente == *cd && p->pedido->cdtppedido == tp.cdtppedidoarquivo) {
        uso = p.get();
        break;
      }
    if (!uso) uso = &NovoPedido(*cd, tp.cdtppedidoarquivo, faturamento.dttermino);
    // Lines of the same product add up: 10 and then 5 make one item of 15. The price is looked up
    // later by the quantity of the whole item, so separate items could end up in another price
    // band.
    auto item = std::find_if(uso->itens.begin(), uso->itens.end(), [&](const ItemFaturamento& i) {
      return i.item->cdproduto == cdproduto && i.item->cdtpgradevalor == 1;
    });
    if (item != uso->itens.end()) {
      // A stored item holds usage billed in this run already: a file read a
      // second time does not count it again.
      if (item->novo) item->item->qtitem += *qt;
    } else
      NovoItem(*uso, cdproduto, *qt, Currency()).cdtpgradevalor = 1;
  }
  if (!falhas.empty()) {
    std::string texto;
    for (const std::string& f : falhas) texto += f + "\n";
    session().interaction().showText(texto, "Erros");
    throw core::ValidationError("Importação não concluída.");
  }
}

// Tries the customer's own price, the contract's, the price table's and at last the product's sale
// price. The first one above zero is used, and a step that gives zero passes on to the next.
Currency TFaturamentoMorvel::ValorUnitario(std::int32_t cdproduto, double quantidade, const masterdata::TCliente& c,
                                          std::int32_t cdtpgradevalor) {
  Currency v = TControllerItClienteProduto::ObterVlvenda(cdproduto, quantidade, c.cdcliente, session().cdempresa());
  if (v > Currency()) return v;
  // A contract without its products is noted in `erros` and pricing continues; Gravar shows the
  // notes before it saves.
  if (TContrato* k = contrato(c.cdcontrato)) {
    static const std::string sep = " - ";
    if (k->cdprodutoexcedente == 0)
      erros.push_back("Contrato " + core::formatInt(k->cdcontrato) + sep + k->nmcontrato +
                      " não está definido o produto excedente.");
    if (k->cdproduto == 0)
      erros.push_back("Contrato " + core::formatInt(k->cdcontrato) + sep + k->nmcontrato +
                      " não está definido o produto do pacote.");
    v = k->ProdutoCarente(cdproduto, faturamento.dttermino, c.dtcadastrosocio, quantidade)
            ? Currency()
            : k->ItContrato.VlUnitario(cdproduto);
    if (v > Currency()) return v;
  }
  v = gradesvalor_.Valor(cdtpgradevalor, cdproduto, quantidade);
  if (v > Currency()) return v;
  return produto(cdproduto).vlvenda;
}

// Prices the items of the orders in memory and refreshes the order totals. Orders of customers
// outside the loaded types keep the values they have.
void TFaturamentoMorvel::AtribuirValoresUnitarios() {
  fase(pedidos.size());
  for (auto& p : pedidos) {
    const int ic = clientes.Indice(p->pedido->cdcliente);
    if (ic < 0) continue;
    passo("Configurar valor unitário");
    const masterdata::TCliente& c = clientes[static_cast<std::size_t>(ic)];
    // Tells an order that had something to price from one whose items were all passed over.
    bool precificou = false;
    // Surrounds the whole order, so an amount that does not fit is reported with the customer's
    // name instead of as a bare arithmetic error.
    try {
      for (auto& i : p->itens) {
        // An item in status 2 keeps the price it was stored with.
        if (i.item->cdstitpedido == 2) continue;
        i.item->vlunitario = ValorUnitario(i.item->cdproduto, i.item->qtitem, c, i.item->cdtpgradevalor);
        i.item->vltotal = i.item->vlunitario.times(i.item->qtitem);
        precificou = true;
      }
      // A stored order keeps its total (the contract step may have set it below
      // the sum of its lines) unless it got new lines.
      if (precificou || p->novo) p->pedido->vltotal = p->somaItens();
    } catch (const std::overflow_error&) {
      throw core::ValidationError("Cliente " + core::formatInt(c.cdcliente) + " - " + c.nmcliente +
                                  ": as quantidades do arquivo dão um valor fora do intervalo.");
    }
  }
}

// Takes out orders worth nothing whose customer is in the contract's grace period. Both the stored
// total and the sum of the lines must be zero, so an order whose total was set apart from its
// lines is kept. The removal is from memory: Gravar then neither inserts nor updates the order.
void TFaturamentoMorvel::RemoverPedidosCarencia() {
  std::erase_if(pedidos, [&](const std::unique_ptr<PedidoFaturamento>& p) {
    if (p->pedido->vltotal != Currency() || p->somaItens() != Currency()) return false;
    masterdata::TCliente* c = clientes.AdicionarSeNaoExistirCliente(p->pedido->cdcliente);
    if (!c) return false;
    TContrato* k = contrato(c->cdcontrato);
    return k && k->PeriodoCarencia(faturamento.dttermino, c->dtcadastrosocio);
  });
}

// Two grace periods count, the billing type's in days and the contract's; being inside one is
// enough. With 30 days of grace and 20 days between joining and the run's end, 30 > 20 holds and
// no fee is due. Without a joining date the first test is passed over, and without a contract the
// second.
bool TFaturamentoMorvel::EmCarencia(const masterdata::TCliente& c) {
  const TTpFaturamento& tp = faturamento.tpfaturamento;
  if (preenchida(c.dtcadastrosocio) &&
      tp.nudiascarenciamensalidade > diasEntre(c.dtcadastrosocio, faturamento.dttermino))
    return true;
  TContrato* k = contrato(c.cdcontrato);
  return k && k->PeriodoCarencia(faturamento.dttermino, c.dtcadastrosocio);
}

// Generates the fees in two passes, first for customers without a contract and then for those with
// one. Both pass over customer types without a fee and customers in grace.
void TFaturamentoMorvel::GerarMensalidades() {
  const TTpFaturamento& tp = faturamento.tpfaturamento;
  // A customer whose monthly fee is in the run already (a profile run a
  // second time) gets no second one.
  auto temPedido = [&](std::int64_t cdcliente, std::int32_t cdtppedido) {
    return std::any_of(pedidos.begin(), pedidos.end(), [&](const auto& p) {
      return p->pedido->cdcliente == cdcliente && p->pedido->cdtppedido == cdtppedido;
    });
  };
  const std::size_t n = clientes.items.size();
  fase(n);
  for (std::size_t i = 0; i < n; ++i) {
    const masterdata::TCliente& c = clientes[i];
    passo("Gerando mensalidade... Cliente " + core::formatInt(c.cdcliente));
    if (c.cdcontrato != 0 || !tpclientes.ClienteEstaNaListaTpCliente(c.cdtpcliente) || EmCarencia(c)) continue;
    if (temPedido(c.cdcliente, tp.cdtppedidomensalidade)) continue;
    // The proportional fee also takes the joining date and the run's period; the plain one depends
    // on the fee type alone.
    const Currency fee = tp.bomensalidadeproporcional == "S"
                             ? mensalidades_.vltpclientemensalidadeProporcional(
                                   c.cdtpclientemensalidade, faturamento.dttermino, faturamento.dtinicio,
                                   c.dtcadastrosocio)
                             : mensalidades_.vltpclientemensalidade(c.cdtpclientemensalidade);
    IncluirPedidoMensalidade(tp.cdprodutomensalidade, faturamento.dttermino, fee, c.cdcliente);
  }
  fase(n);
  for (std::size_t i = 0; i < n; ++i) {
    const masterdata::TCliente& c = clientes[i];
    passo("Gerando mensalidade de contrato... Cliente " + core::formatInt(c.cdcliente));
    if (c.cdcontrato == 0 || !tpclientes.ClienteEstaNaListaTpCliente(c.cdtpcliente) || EmCarencia(c)) continue;
    // A contract customer with usage in the run gets no separate fee order, as
    // CalcularValoresContrato works the package into the usage order.
    if (temPedido(c.cdcliente, tp.cdtppedidoarquivo) || temPedido(c.cdcliente, tp.cdtppedidomensalidade)) continue;
    TContrato* k = contrato(c.cdcontrato);
    if (!k || k->PeriodoCarencia(faturamento.dttermino, c.dtcadastrosocio)) continue;
    // The order is still added after the note, and the person decides in Gravar whether to go on.
    if (!preenchida(c.dtcadastrosocio))
      erros.push_back("A data de Sócio não está preenchida no cliente " + core::formatInt(c.cdcliente) + " - " +
                      c.nmcliente);
    IncluirPedidoMensalidade(k->cdproduto, faturamento.dttermino,
                             k->vlcontratoProporcional(c.dtcadastrosocio, faturamento.dtinicio, faturamento.dttermino),
                             c.cdcliente);
  }
}

// Adds a line of quantity 1 unless the product is in the order already, so an existing line keeps
// its amount. The order's total is left to the caller.
void TFaturamentoMorvel::IncluirItem(PedidoFaturamento& p, std::int32_t cdproduto, Currency valor) {
  if (p.temProduto(cdproduto)) return;
  sales::TITPedido& it = NovoItem(p, cdproduto, 1, valor);
  it.cdstitpedido = 1;
  it.qtatendida = 0;
}

// Turns usage into a contract bill. Usage 150 with a package of 100 adds a subtotal of 150, the
// package at 100 and an excess of 50; the total is 450 - 2 * 150 = 150. Usage 60 adds a subtotal
// of 60 and the package at 100, and the total is 220 - 2 * 60 = 100, the package being the least
// that is charged.
void TFaturamentoMorvel::CalcularValoresContrato() {
  const TTpFaturamento& tp = faturamento.tpfaturamento;
  fase(clientes.items.size());
  for (const auto& cp : clientes) {
    const masterdata::TCliente& c = *cp;
    TContrato* k = contrato(c.cdcontrato);
    if (!k) continue;
    passo("Recalculando valor de contrato");
    // `uso` sums the customer's usage orders, while `ultimo` and `l` keep the last one, which
    // receives the contract lines.
    Currency uso, ultimo;
    PedidoFaturamento* l = nullptr;
    for (auto& p : pedidos) {
      if (p->pedido->cdcliente != c.cdcliente || p->pedido->cdtppedido != tp.cdtppedidoarquivo) continue;
      // The package line shows that an earlier execution has dealt with this order. When it is the
      // first one met, `uso` stays zero and the customer is passed over below, so the stored total
      // survives.
      if (p->temProduto(k->cdproduto)) break;
      p->pedido->vltotal = p->somaItens();
      uso += p->pedido->vltotal;
      l = p.get();
      ultimo = p->pedido->vltotal;
    }
    // Without usage there is no order to put the package in.
    if (uso == Currency() || !l) continue;
    IncluirItem(*l, tp.cdprodutosubtotal, ultimo);
    // The package may be charged for part of the period, so it can be lower than the contract's
    // full value compared on the next line.
    const Currency pacote = k->vlcontratoProporcional(c.dtcadastrosocio, faturamento.dtinicio, faturamento.dttermino);
    if (k->vlcontrato < uso) {
      IncluirItem(*l, k->cdproduto, pacote);
      IncluirItem(*l, k->cdprodutoexcedente, uso - pacote);
    } else {
      // The package is charged once per customer, so a fee order or another usage order that holds
      // it already keeps it from being added here.
      const bool temPacote = std::any_of(pedidos.begin(), pedidos.end(), [&](const auto& p) {
        return p->pedido->cdcliente == c.cdcliente && p->temProduto(k->cdproduto);
      });
      if (!temPacote) {
        IncluirItem(*l, k->cdproduto, pacote);
        // Reached when a reduced package falls below usage that the full contract would cover:
        // contract 100, package 50 and usage 80 add 50 and an excess of 30, and the total is 240 -
        // 2 * 80 = 80.
        if (pacote < uso) IncluirItem(*l, k->cdprodutoexcedente, uso - pacote);
      }
    }
    // The usage lines and the subtotal line each hold `ultimo`, and neither is to be charged
    // beside the package and the excess, hence twice the amount comes off.
    l->pedido->vltotal = l->somaItens() - ultimo * 2;
  }
}

// ---------------------------------------------------------------- model 2

bool TFaturamentoContabilidade::Processar(std::int32_t cdfaturamento) {
  TFaturamentoContabilidade m(cdfaturamento);
  return m.Processar();
}

// Refuses an incomplete billing type before generating anything, then adds the fees, the campaigns
// when the type asks for them, and the open orders, and saves.
bool TFaturamentoContabilidade::Processar() {
  CarregarClientes();
  const TTpFaturamento& tp = faturamento.tpfaturamento;
  if (tp.cdtppedidomensalidade == 0)
    throw core::ValidationError("Não esta definido o tipo de pedido para a mensalidade no tipo de faturamento.");
  if (tp.cdprodutomensalidade == 0)
    throw core::ValidationError("Não esta definido o produto da mensalidade no tipo de faturamento.");
  if (tp.bocampanha == "S" && tp.cdtppedidocampanha == 0)
    throw core::ValidationError("Não esta definido o tipo de pedido para a campanha no tipo de faturamento.");
  hr::TsalariominimoList salarios(true);
  fase(clientes.items.size());
  for (const auto& cp : clientes) {
    const masterdata::TCliente& c = *cp;
    passo("Gerando mensalidade... Cliente " + core::formatInt(c.cdcliente));
    // Run a second time, the profile leaves a fee already in the run alone.
    const bool jaTem = std::any_of(pedidos.begin(), pedidos.end(), [&](const auto& p) {
      return p->pedido->cdcliente == c.cdcliente && p->pedido->cdtppedido == tp.cdtppedidomensalidade;
    });
    if (jaTem) continue;
    // Without a percentage or an amount no fee can be worked out; the customer is noted and the
    // others go on.
    if (c.prcontrato == 0 && c.vlcontrato == Currency()) {
      erros.push_back("Não foi preenchido nem o valor ou a % do contrato no cliente " + core::formatInt(c.cdcliente) +
                      " - " + c.nmcliente);
      continue;
    }
    // The customer's own fee product comes before the billing type's, which fills in when the
    // customer has none.
    const std::int32_t cdproduto = c.cdprodutomensalidade >= 1 ? c.cdprodutomensalidade : tp.cdprodutomensalidade;
    // The percentage wins when both are filled in.
    const Currency valor = c.prcontrato != 0 ? salarios.PorcentagemSalarioMinimo(c.prcontrato) : c.vlcontrato;
    IncluirPedidoMensalidade(cdproduto, faturamento.dttermino, valor, c.cdcliente);
  }
  if (tp.bocampanha == "S") GerarCampanhas();
  IncluirPedidosAbertos();
  return Gravar();
}

// Adds one order per customer with campaign lines that cover the run's whole period. For a run
// from 1 to 30 June, a campaign from 10 June to 31 July is left out because it starts too late.
void TFaturamentoContabilidade::GerarCampanhas() {
  const TTpFaturamento& tp = faturamento.tpfaturamento;
  fase(clientes.items.size());
  for (const auto& cp : clientes) {
    const masterdata::TCliente& c = *cp;
    passo("Gerando campanha... Cliente " + core::formatInt(c.cdcliente));
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select cdproduto, cddigitado, qtitem, vlunitario from itclientecampanha where cdcliente=:c and "
                     "cdempresa=:e and dtinicio<=:i and dttermino>=:t order by cditclientecampanha");
    st.setAll({{"c", c.cdcliente}, {"e", c.cdempresa}, {"i", faturamento.dtinicio}, {"t", faturamento.dttermino}});
    st.execute();
    PedidoFaturamento* pedido = nullptr;
    while (st.fetch()) {
      // Created at the first line found, so a customer without campaigns gets no empty order.
      if (!pedido) pedido = &NovoPedido(c.cdcliente, tp.cdtppedidocampanha, faturamento.dttermino);
      const std::int32_t cdproduto = static_cast<std::int32_t>(st.asInt64(0));
      const std::string cddigitado = st.asString(1);
      const double qt = st.asDouble(2);
      const Currency vl = Currency::fromDouble(st.asDouble(3));
      sales::TITPedido& it = NovoItem(*pedido, cdproduto, qt, vl);
      // Replaces the product code that NovoItem put there with the code as typed in the campaign.
      it.cddigitado = cddigitado;
      const stock::TProduto& pr = produto(cdproduto);
      // Account and cost centre are copied when the product has them; otherwise the item keeps its
      // defaults.
      if (pr.cdplcontasaida > 0) {
        it.cdplconta = pr.cdplcontasaida;
        it.nuplconta = pr.nuplcontasaida;
      }
      if (pr.cdcntcustosaida > 0) {
        it.cdcntcusto = pr.cdcntcustosaida;
        it.nucntcusto = pr.nucntcustosaida;
      }
      const std::string base = "Cliente " + core::formatInt(c.cdcliente) + " - Campanha - Produto " + cddigitado;
      // A zero quantity or price is noted but the line stays, so the person can still accept it in
      // Gravar.
      if (qt == 0) erros.push_back(base + " com quantidade zerado.");
      if (vl == Currency()) erros.push_back(base + " com valor zerado.");
    }
    st.closeCursor();
    tr.commit();
    // Worked out after the last line, since NovoItem leaves the order's total alone.
    if (pedido) pedido->pedido->vltotal = pedido->somaItens();
  }
}

// ---------------------------------------------------------------- product quantities of a file

bool TFaturamentoImportarProduto::Importar(std::int32_t cdfaturamento, const std::filesystem::path& arquivo,
                                           std::int32_t cdproduto) {
  // Makes one order with one item per customer from a sheet of quantities of a single product. A
  // bad line is noted and the reading goes on, but one note is enough to save nothing.
  TFaturamento f;
  if (!f.Carregar(cdfaturamento))
    throw core::ValidationError("Faturamento " + core::formatInt(cdfaturamento) + " inexistente.");
  // The first line is read as data here, unlike in the usage sheet.
  const std::vector<LinhaArquivo> linhas = lerLinhas(arquivo);
  if (cdproduto == 0) return false;
  const std::int64_t e = session().cdempresa();
  const Currency vlvenda =
      TGetSQL::getCurr("select vlvenda from produto where cdempresa=:e and cdproduto=:p", {{"e", e}, {"p", cdproduto}});
  const core::DateTime ts = session().serverTimestamp();
  const auto stpedido = static_cast<std::int32_t>(persistence::XRegistro::Codigo_status_novo("pedido"));
  const std::int32_t stitpedido = kStItPedidoNovo;
  struct Pedido {
    sales::TPedido pedido;
    sales::TITPedido item;
  };
  std::vector<std::unique_ptr<Pedido>> pedidos;
  std::vector<std::string> erros;
  for (const LinhaArquivo& l : linhas) {
    const std::vector<std::string> campos = separar(l.texto, 3);
    std::string texto = campos[0], quantidade;
    // The column of the quantity depends on how the customer is written: "12 - MARIA;3" holds code
    // and name in one field and the quantity in the second, while "12;MARIA;3" has it in the
    // third. A missing column gives an empty text, which is reported as unreadable.
    if (const std::size_t traco = texto.find('-'); traco == std::string::npos) {
      quantidade = campos.size() > 2 ? campos[2] : "";
    } else {
      texto = texto.substr(0, traco == 0 ? 0 : traco - 1);
      quantidade = campos.size() > 1 ? campos[1] : "";
    }
    const int linha = l.numero;
    const std::optional<std::int64_t> cd = lerInteiro(core::trimBlanks(texto));
    if (!cd) {
      erros.push_back(textoLinha(linha) + "não foi possível ler o código do cliente " + texto + ".");
      continue;
    }
    if (!persistence::XRegistro::CodigoExiste("cliente", *cd)) {
      erros.push_back("Cliente " + texto + " inexistente.");
      continue;
    }
    const std::optional<double> qt = quantidadeBrasileira(quantidade);
    if (!qt) {
      erros.push_back(textoLinha(linha) + "não foi possível ler a quantidade " + quantidade + ".");
      continue;
    }
    if (*qt < 0) {
      erros.push_back(textoLinha(linha) + "a quantidade " + quantidade + " não pode ser negativa.");
      continue;
    }
    // The customer's own price comes first, then the contract's, then the product's sale price.
    // The contract is looked up only when the customer has no price of their own.
    Currency v = TControllerItClienteProduto::ObterVlvenda(cdproduto, *qt, *cd, e);
    if (v == Currency()) {
      v = vlvenda;
      const std::int64_t cdcontrato =
          TGetSQL::getInt("select cdcontrato from cliente where cdempresa=:e and cdcliente=:c", {{"e", e}, {"c", *cd}});
      if (cdcontrato != 0) {
        const Currency contrato = TGetSQL::getCurr(
            "select first 1 vlunitario from itcontrato where cdproduto=:p and cdempresa=:e and cdcontrato=:k",
            {{"p", cdproduto}, {"e", e}, {"k", cdcontrato}});
        // A missing or zero contract price leaves the sale price in place.
        if (contrato > Currency()) v = contrato;
      }
    }
    // A customer may appear on several lines; later ones add to the order already begun instead of
    // making another.
    auto it = std::find_if(pedidos.begin(), pedidos.end(), [&](const auto& p) { return p->pedido.cdcliente == *cd; });
    // The customer's total with this line must fit an amount.
    const auto cabe = [&](double total, Currency preco) {
      // Tries the multiplication for its exception alone; the result is dropped.
      try {
        preco.times(total);
        return true;
      } catch (const std::overflow_error&) {
        erros.push_back(textoLinha(linha) + "a quantidade " + quantidade + " dá um valor fora do intervalo.");
        return false;
      }
    };
    if (it != pedidos.end()) {
      Pedido& p = **it;
      // Both totals are tried before either is changed, so a refused line leaves the customer's
      // order as it was.
      if (!cabe(p.pedido.qtpedido + *qt, v) || !cabe(p.item.qtitem + *qt, p.item.vlunitario)) continue;
      p.pedido.qtpedido += *qt;
      p.pedido.vltotal = v.times(p.pedido.qtpedido);
      p.pedido.vlproduto = p.pedido.vltotal;
      p.item.qtitem += *qt;
      p.item.vltotal = p.item.vlunitario.times(p.item.qtitem);
      continue;
    }
    if (!cabe(*qt, v)) continue;
    auto p = std::make_unique<Pedido>();
    p->pedido.AtribuirInsercao(ts);
    p->pedido.cdstpedido = stpedido;
    p->pedido.cdcliente = *cd;
    p->pedido.dtemissao = f.dttermino;
    p->pedido.cdfaturamento = cdfaturamento;
    p->pedido.qtpedido = *qt;
    p->pedido.vltotal = p->pedido.vlproduto = v.times(*qt);
    p->pedido.cdtppedido = f.tpfaturamento.cdtppedidoarquivo;
    p->item.AtribuirInsercao(ts);
    p->item.cdproduto = cdproduto;
    p->item.cdstitpedido = stitpedido;
    p->item.vlunitario = v;
    p->item.cddigitado = core::formatInt(cdproduto);
    p->item.qtitem = *qt;
    p->item.vltotal = v.times(*qt);
    pedidos.push_back(std::move(p));
  }
  core::Interaction& pessoa = session().interaction();
  // The person may look at the list or not; the import is given up either way.
  if (!erros.empty()) {
    pessoa.error("Não foi possível concluir a importação!");
    if (pessoa.confirm("Há erro(s) na importação!\rDeseja visualizá-los?")) {
      std::string texto;
      for (const std::string& l : erros) texto += l + "\n";
      pessoa.showText(texto, "Erros");
    }
    return false;
  }
  if (pedidos.empty()) return false;
  // An order has exactly one item here, so the same count serves both tables.
  const auto n = static_cast<std::int32_t>(pedidos.size());
  const std::vector<std::int32_t> cdpedidos = TGerar::GerarCodigos("pedido", n);
  const std::vector<std::int32_t> cditens = TGerar::GerarCodigos("itpedido", n);
  std::vector<const persistence::TPersistentObject*> os, is;
  for (std::size_t i = 0; i < pedidos.size(); ++i) {
    // Chained so that the order and its item share the code.
    pedidos[i]->pedido.cdpedido = pedidos[i]->item.cdpedido = cdpedidos[i];
    pedidos[i]->pedido.nupedido = core::formatInt(cdpedidos[i]);
    pedidos[i]->item.cditpedido = cditens[i];
    os.push_back(&pedidos[i]->pedido);
    is.push_back(&pedidos[i]->item);
  }
  db::Transaction tr(session().confire());
  // The run is claimed ahead of the inserts, in the same transaction, so the orders and the claim
  // stand or fall together.
  TomarFaturamentoAberto(tr, cdfaturamento);
  inserirRegistros(tr, os);
  inserirRegistros(tr, is);
  tr.commit();
  pessoa.inform("A importação foi realizada com sucesso!");
  return true;
}

// ---------------------------------------------------------------- campaigns of the run's start

bool TFaturamentoCampanha::GerarCampanha(std::int32_t cdfaturamento) {
  // Makes an order with one item for each campaign line in force on the run's first day, except
  // where the run already holds that product for that customer.
  TFaturamento f;
  if (!f.Carregar(cdfaturamento))
    throw core::ValidationError("Faturamento " + core::formatInt(cdfaturamento) + " inexistente.");
  const std::int64_t e = session().cdempresa();
  struct Linha {
    std::int64_t cdcliente;
    std::int32_t cdproduto;
    std::string cddigitado;
    double qtitem;
    Currency vlunitario;
  };
  std::vector<Linha> linhas;
  std::set<std::pair<std::int64_t, std::int32_t>> jaNoFaturamento;  // customer, product
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // The campaign has to include the start date, not the whole period: for a run starting on 1
    // June, one ending on 1 June counts and one ending on 31 May does not.
    db::Statement st(tr,
                     "select cdcliente, cdproduto, cddigitado, qtitem, vlunitario from itclientecampanha where "
                     "cdempresa=:e and dtinicio<=:d and dttermino>=:d order by cditclientecampanha");
    st.setAll({{"e", e}, {"d", f.dtinicio}});
    st.execute();
    while (st.fetch())
      linhas.push_back({st.asInt64(0), static_cast<std::int32_t>(st.asInt64(1)), st.asString(2), st.asDouble(3),
                        Currency::fromDouble(st.asDouble(4))});
    st.closeCursor();
    db::Statement q(tr,
                    "select distinct p.cdcliente, i.cdproduto from pedido p inner join itpedido i on "
                    "i.cdempresa=p.cdempresa and i.cdpedido=p.cdpedido where p.cdempresa=:e and p.cdfaturamento=:f");
    q.setAll({{"e", e}, {"f", cdfaturamento}});
    q.execute();
    while (q.fetch()) jaNoFaturamento.insert({q.asInt64(0), static_cast<std::int32_t>(q.asInt64(1))});
    q.closeCursor();
    tr.commit();
  }
  // Lets a repeated call add just what is missing. The set holds what was stored before, so two
  // campaign lines of one customer and product in the same call are both kept.
  std::erase_if(linhas, [&](const Linha& l) { return jaNoFaturamento.count({l.cdcliente, l.cdproduto}) > 0; });
  if (linhas.empty()) return false;
  // Codes are taken after the filter, for the lines that remain.
  const auto n = static_cast<std::int32_t>(linhas.size());
  const std::vector<std::int32_t> cdpedidos = TGerar::GerarCodigos("pedido", n);
  const std::vector<std::int32_t> cditens = TGerar::GerarCodigos("itpedido", n);
  const core::DateTime ts = session().serverTimestamp();
  const auto stpedido = static_cast<std::int32_t>(persistence::XRegistro::Codigo_status_novo("pedido"));
  std::vector<std::unique_ptr<sales::TPedido>> pedidos;
  std::vector<std::unique_ptr<sales::TITPedido>> itens;
  std::vector<const persistence::TPersistentObject*> os, is;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const Linha& l = linhas[i];
    // The vector holds pointers, so `o` and the address stored in `os` stay good while later
    // orders are added.
    auto& o = *pedidos.emplace_back(std::make_unique<sales::TPedido>());
    o.AtribuirInsercao(ts);
    o.cdfaturamento = cdfaturamento;
    o.cdpedido = cdpedidos[i];
    o.nupedido = core::formatInt(o.cdpedido);
    o.cdstpedido = stpedido;
    o.cdcliente = l.cdcliente;
    o.cdtppedido = f.tpfaturamento.cdtppedidocampanha;
    o.dtemissao = f.dtinicio;
    o.vltotal = l.vlunitario.times(l.qtitem);
    auto& it = *itens.emplace_back(std::make_unique<sales::TITPedido>());
    it.AtribuirInsercao(ts);
    it.cditpedido = cditens[i];
    it.cdpedido = o.cdpedido;
    it.cdproduto = l.cdproduto;
    it.cdstitpedido = kStItPedidoNovo;
    it.qtitem = l.qtitem;
    it.vlunitario = l.vlunitario;
    it.cddigitado = l.cddigitado;
    it.vltotal = o.vltotal;
    os.push_back(&o);
    is.push_back(&it);
  }
  db::Transaction tr(session().confire());
  TomarFaturamentoAberto(tr, cdfaturamento);
  inserirRegistros(tr, os);
  inserirRegistros(tr, is);
  tr.commit();
  return true;
}

// ---------------------------------------------------------------- a product of another run

std::vector<TFaturamentoGerarProduto::Linha> TFaturamentoGerarProduto::Exibir(std::int32_t cdfaturamento,
                                                                             std::int32_t cdprodutoorigem) {
  // Lists the customers whose orders in the run hold the given product, without changing anything.
  // The amount is the product's current sale price and not the one on the order, and the quantity
  // starts at 1. A customer with two such items appears twice.
  std::vector<Linha> linhas;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select p.cdcliente, coalesce(pr.vlvenda, 0), coalesce(c.nmcliente, '') from pedido p left join "
                   "cliente c on c.cdcliente=p.cdcliente and p.cdempresa=c.cdempresa left join itpedido i on "
                   "i.cdpedido=p.cdpedido and p.cdempresa=i.cdempresa left join produto pr on "
                   "pr.cdproduto=i.cdproduto and pr.cdempresa=i.cdempresa where p.cdempresa=:e and "
                   "p.cdfaturamento=:f and i.cdproduto=:p order by p.cdpedido, i.cditpedido");
  st.setAll({{"e", session().cdempresa()}, {"f", cdfaturamento}, {"p", cdprodutoorigem}});
  st.execute();
  while (st.fetch()) linhas.push_back({st.asInt64(0), st.asString(2), 1, Currency::fromDouble(st.asDouble(1))});
  st.closeCursor();
  tr.commit();
  return linhas;
}

// Makes an order with one item of the target product for each line given, with the line's own
// quantity and price. Lines are not merged by customer.
bool TFaturamentoGerarProduto::Gerar(std::int32_t cdfaturamento, std::int32_t cdprodutodestino,
                                     const std::vector<Linha>& linhas) {
  TFaturamento f;
  if (!f.Carregar(cdfaturamento))
    throw core::ValidationError("Faturamento " + core::formatInt(cdfaturamento) + " inexistente.");
  // Checked before codes are taken, so a wrong product costs no order numbers.
  if (cdprodutodestino == 0 || !persistence::XRegistro::CodigoExiste("produto", cdprodutodestino))
    throw core::ValidationError("Código " + core::formatInt(cdprodutodestino) + " inexistente na tabela Produto");
  if (linhas.empty()) return false;
  const auto n = static_cast<std::int32_t>(linhas.size());
  const std::vector<std::int32_t> cdpedidos = TGerar::GerarCodigos("pedido", n);
  const std::vector<std::int32_t> cditens = TGerar::GerarCodigos("itpedido", n);
  const core::DateTime ts = session().serverTimestamp();
  const auto stpedido = static_cast<std::int32_t>(persistence::XRegistro::Codigo_status_novo("pedido"));
  std::vector<std::unique_ptr<sales::TPedido>> pedidos;
  std::vector<std::unique_ptr<sales::TITPedido>> itens;
  std::vector<const persistence::TPersistentObject*> os, is;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const Linha& l = linhas[i];
    auto& o = *pedidos.emplace_back(std::make_unique<sales::TPedido>());
    o.AtribuirInsercao(ts);
    o.cdpedido = cdpedidos[i];
    o.nupedido = core::formatInt(o.cdpedido);
    o.cdstpedido = stpedido;
    o.cdcliente = l.cdcliente;
    o.cdtppedido = f.tpfaturamento.cdtppedidoarquivo;
    o.dtemissao = f.dttermino;
    o.vltotal = o.vlproduto = l.vlunitario.times(l.qtitem);
    o.qtpedido = l.qtitem;
    o.cdfaturamento = cdfaturamento;
    auto& it = *itens.emplace_back(std::make_unique<sales::TITPedido>());
    it.AtribuirInsercao(ts);
    it.cditpedido = cditens[i];
    it.cdpedido = o.cdpedido;
    it.cdproduto = cdprodutodestino;
    it.cddigitado = core::formatInt(cdprodutodestino);
    it.cdstitpedido = kStItPedidoNovo;
    it.qtitem = l.qtitem;
    it.vlunitario = l.vlunitario;
    // The order has this single item, so both carry the same amount.
    it.vltotal = o.vltotal;
    os.push_back(&o);
    is.push_back(&it);
  }
  db::Transaction tr(session().confire());
  TomarFaturamentoAberto(tr, cdfaturamento);
  inserirRegistros(tr, os);
  inserirRegistros(tr, is);
  tr.commit();
  return true;
}

// ---------------------------------------------------------------- monthly-fee products

bool TFaturamentoProdutoMensalidade::Gerar(const TFaturamentoProdutoMensalidadeR& r) {
  // Gives each customer that passes the filters one order holding the whole list of products, one
  // unit of each. Run, prices and customers are read before codes are taken, so an empty product
  // list or no matching customer ends with false and nothing used up.
  TFaturamento f;
  if (!f.Carregar(r.cdfaturamento))
    throw core::ValidationError("Faturamento " + core::formatInt(r.cdfaturamento) + " inexistente.");
  if (r.produto.empty()) return false;
  const std::int64_t e = session().cdempresa();
  // Runs parallel to `r.produto`, and the item loop below reads it by the same index. The prices
  // do not depend on the customer, so `total` serves every order.
  std::vector<Currency> precos;
  Currency total;
  for (std::int32_t p : r.produto) {
    precos.push_back(
        TGetSQL::getCurr("select vlvenda from produto where cdempresa=:e and cdproduto=:p", {{"e", e}, {"p", p}}));
    total += precos.back();
  }
  db::Params p = {{"e", e}};
  std::string sql = "select cdcliente from cliente where cdempresa=:e";
  // The filters narrow one another, and an empty one restricts nothing; with none given, the
  // company's customers are all taken. Prefixes m, k and t keep the bound names apart.
  if (!r.cdtpclientemensalidade.empty()) sql += " and cdtpclientemensalidade" + emLista("m", r.cdtpclientemensalidade, p);
  if (!r.cdcontrato.empty()) sql += " and cdcontrato" + emLista("k", r.cdcontrato, p);
  if (!r.cdtpcliente.empty()) sql += " and cdtpcliente" + emLista("t", r.cdtpcliente, p);
  // A first code of 0 switches the range off, whatever the last code says.
  if (r.cdclientei != 0) {
    sql += " and cdcliente between :ci and :cf";
    p.add("ci", r.cdclientei);
    p.add("cf", r.cdclientef);
  }
  // Keeps customers who joined by that date; those without a joining date drop out, since a
  // comparison with null is not true.
  if (preenchida(r.dtcadastrosocio)) {
    sql += " and dtcadastrosocio<=:ds";
    p.add("ds", r.dtcadastrosocio);
  }
  sql += " order by cdcliente";
  std::vector<std::int64_t> clientes;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.setAll(p);
    st.execute();
    while (st.fetch()) clientes.push_back(st.asInt64(0));
    st.closeCursor();
    tr.commit();
  }
  if (clientes.empty()) return false;
  const core::DateTime ts = session().serverTimestamp();
  const auto stpedido = static_cast<std::int32_t>(persistence::XRegistro::Codigo_status_novo("pedido"));
  const std::int32_t stitpedido = kStItPedidoNovo;
  const auto n = static_cast<std::int32_t>(clientes.size());
  const std::vector<std::int32_t> cdpedidos = TGerar::GerarCodigos("pedido", n);
  const std::vector<std::int32_t> cditens =
      TGerar::GerarCodigos("itpedido", n * static_cast<std::int32_t>(r.produto.size()));
  std::vector<std::unique_ptr<sales::TPedido>> pedidos;
  std::vector<std::unique_ptr<sales::TITPedido>> itens;
  // Counts across all orders, because the item codes come as one block: 3 customers and 2 products
  // take 6 codes, and the second order uses the third and fourth.
  std::size_t proximo = 0;
  std::unique_ptr<core::Progress> pgb = session().interaction().startProgress("", 1);
  pgb->setMax(0, static_cast<double>(clientes.size()));
  for (std::size_t i = 0; i < clientes.size(); ++i) {
    pgb->step(0, "Cliente " + core::formatInt(clientes[i]));
    auto& o = *pedidos.emplace_back(std::make_unique<sales::TPedido>());
    o.AtribuirInsercao(ts);
    o.cdpedido = cdpedidos[i];
    o.nupedido = core::formatInt(o.cdpedido);
    o.cdtppedido = f.tpfaturamento.cdtppedidoarquivo;
    o.cdstpedido = stpedido;
    o.prcomissao = 0;
    o.cdcliente = clientes[i];
    o.vltotal = o.vlproduto = total;
    // The number of products goes in the gross-weight column, as the run's
    // screens have always read it.
    o.psbruto = static_cast<double>(r.produto.size());
    // Dated with the run's billing date, where the other generators use the start or the end of
    // its period.
    o.dtemissao = f.dtfaturamento;
    o.cdfaturamento = r.cdfaturamento;
    for (std::size_t k = 0; k < r.produto.size(); ++k) {
      auto& it = *itens.emplace_back(std::make_unique<sales::TITPedido>());
      it.AtribuirInsercao(ts);
      it.cditpedido = cditens[proximo++];
      it.cdpedido = o.cdpedido;
      it.cdstitpedido = stitpedido;
      it.cdproduto = r.produto[k];
      it.cddigitado = core::formatInt(r.produto[k]);
      it.qtitem = 1;
      it.qtatendida = 0;
      // The quantity is 1, so unit price and line total are equal.
      it.vlunitario = it.vltotal = precos[k];
    }
  }
  std::vector<const persistence::TPersistentObject*> os, is;
  for (const auto& o : pedidos) os.push_back(o.get());
  for (const auto& i : itens) is.push_back(i.get());
  db::Transaction tr(session().confire());
  // Claims the run before the inserts, within the transaction that writes them, as Gravar does.
  MarcarPedidosGerados(tr, r.cdfaturamento);
  inserirRegistros(tr, os);
  inserirRegistros(tr, is);
  tr.commit();
  return true;
}

}  // namespace orvane::services
