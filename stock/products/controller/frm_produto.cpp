/*
 * Decides which controls of the product form show, builds the statements that load its rows, fills
 * a new or copied product and turns a typed text into a product code. Layout flows one way: a rule
 * table and a source of flags go through Avaliar, which gives one answer per control, and aplicar
 * hands the answers to the screen's callback. The datasets belong to the form and are shared by
 * reference, so a value written here is at once the form's value. Beside them the controller keeps
 * the selected type, a mirror of the opened product, the code mode, and marks for a typed price
 * and for a copy's source. Starting or reloading a row clears those two marks, so a copy records
 * its source only after the new row exists.
 */
#include "stock/products/controller/frm_produto.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/formsurface.h"
#include "stock/products/controller/frm_produto_impl.h"
#include "ui/record/classe/cadastro_faltante.h"

namespace orvane::stock {

using namespace frmproduto;
using persistence::session;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace frmproduto {

// An empty text is refused, and so are signs and spaces: "042" passes, "-5" and "4 2" do not. The
// characters are read as unsigned char because std::isdigit is undefined for negative values,
// which accented letters can give.
bool soDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!std::isdigit(c)) return false;
  return true;
}

// Finds a record's code by its level text within the session's company; an empty level gives 0
// without a query. The table name has to be part of the statement text, since a parameter cannot
// stand for an identifier, and it also forms the column: "grupo" reads cdgrupo.
std::int64_t codigoDoNivel(const std::string& tabela, const std::string& nunivel) {
  if (nunivel.empty()) return 0;
  return TGetSQL::getInt("select first 1 cd" + tabela + " from " + tabela + " where cdempresa=:e and nunivel=:n",
                         {{"e", session().cdempresa()}, {"n", nunivel}});
}

}  // namespace frmproduto

namespace {

// A flag column of a record read by name; "S" counts.
bool flagDe(const persistence::TPersistentObject& r, const std::string& nome) {
  // A name the record has no column for counts as a clear flag, so a misspelt flag in a rule table
  // raises nothing: its row simply acts as if the flag were off.
  const persistence::Column* c = r.meta().find(nome);
  if (!c) return false;
  const core::Value v = c->get(r);
  // A null or a value of another type yields no string here and also counts as clear.
  const std::string* t = std::get_if<std::string>(&v);
  return t && *t == "S";
}

// "simples" is not looked up as a column: the company's own method answers it. Any other name is
// read as a flag column.
bool flagEmpresa(const masterdata::TEmpresa& e, const std::string& nome) {
  if (nome == "simples") return e.bo_simples_nacional();
  return flagDe(e, nome);
}

bool existeTabela(const std::string& tabela) {
  try {
    return persistence::TInterbase::ExisteTabela(tabela);
  } catch (const std::exception&) {
    // A check that fails counts as a missing table, so SqlProduto still gives a statement, with
    // that name empty.
    return false;
  }
}

}  // namespace

// The two datasets and the surface are kept as references and must outlive the controller; the
// callbacks are moved in and owned by it.
TControllerFrmProduto::TControllerFrmProduto(db::Dataset& qry, db::Dataset& qryprodutotpcliente,
                                             platform::widgets::FormSurface& tela, TelaProduto telaProduto)
    : qry_(qry), tpcliente_(qryprodutotpcliente), tela_(tela), telaProduto_(std::move(telaProduto)) {}

TControllerFrmProduto::~TControllerFrmProduto() = default;

// ---------------------------------------------------------------- statements

std::function<bool()>& TControllerFrmProduto::InserirLote() {
  // One slot for the whole program, created empty on first use. The reference lets a screen assign
  // its dialog; a caller must test the slot first, because calling an empty std::function throws.
  static std::function<bool()> f;
  return f;
}

// Each entry of the table adds one name column and one left join, so a product with no group or
// supplier code still comes back, with that name null.
std::string TControllerFrmProduto::SqlProduto() {
  struct Juncao {
    const char* coluna;
    const char* tabela;
    const char* alias;
    const char* chave;  // the product's column
    bool empresa;
    const char* como;
  };
  // Accounts and cost centres are joined twice, once for each of two product columns, so the
  // second join needs its own alias and result name. "NMPLCONTASAIDA" comes from
  // PLCONTASAIDA.NMPLCONTA, joined on PLCONTASAIDA.CDPLCONTA=PRODUTO.CDPLCONTASAIDA. Entries
  // marked false have no company condition in the join.
  static const Juncao juncoes[] = {
      {"NMGRUPO", "grupo", "GRUPO", "CDGRUPO", true, ""},
      {"NMLISTASERVICO", "listaservico", "LISTASERVICO", "CDLISTASERVICO", false, ""},
      {"NMNBS", "nbs", "NBS", "CDNBS", false, ""},
      {"NMCCLASS", "cclass", "CCLASS", "CDCCLASS", false, ""},
      {"NMPLCONTABIL0500", "plcontabil0500", "PLCONTABIL0500", "CDPLCONTABIL0500", true, ""},
      {"NMPLCONTA", "plconta", "PLCONTA", "CDPLCONTA", true, ""},
      {"NMPLCONTA", "plconta", "PLCONTASAIDA", "CDPLCONTASAIDA", true, "NMPLCONTASAIDA"},
      {"NMCNTCUSTO", "cntcusto", "CNTCUSTO", "CDCNTCUSTO", true, ""},
      {"NMCNTCUSTO", "cntcusto", "CNTCUSTOSAIDA", "CDCNTCUSTOSAIDA", true, "NMCNTCUSTOSAIDA"},
      {"NMFORNECEDOR", "fornecedor", "FORNECEDOR", "CDFORNECEDOR", true, ""},
      {"NMPRODUTO", "produto", "PRODUTOAUXILIAR", "CDPRODUTOAUXILIAR", true, "NMPRODUTOAUXILIAR"},
  };
  std::string colunas = "SELECT PRODUTO.*";
  std::string de = " FROM PRODUTO";
  for (const Juncao& j : juncoes) {
    const bool existe = existeTabela(j.tabela);
    const std::string como = *j.como ? j.como : j.coluna;
    if (!existe) {
      // The column stays in the result under the same name, so whatever reads the field finds it,
      // and the missing table is left out of the joins.
      colunas += ",CAST(NULL AS VARCHAR(120)) " + como;
      continue;
    }
    // The product's own table joined again names a column of the row being
    // written: the name comes as an expression, which is never written back.
    if (std::string(j.tabela) == "produto")
      colunas += ",CAST(" + std::string(j.alias) + "." + j.coluna + " AS VARCHAR(120)) " + como;
    else
      colunas += "," + std::string(j.alias) + "." + j.coluna + (*j.como ? " " + como : std::string());
    const std::string tabela = core::upperAscii(j.tabela);
    // The alias is written only when it differs from the table name: "LEFT JOIN GRUPO ON", but
    // "LEFT JOIN PLCONTA PLCONTASAIDA ON".
    de += " LEFT JOIN " + tabela + (tabela == j.alias ? std::string() : " " + std::string(j.alias)) + " ON ";
    if (j.empresa) de += std::string(j.alias) + ".CDEMPRESA=PRODUTO.CDEMPRESA AND ";
    // The joined table's own key: "CD" + its name.
    de += std::string(j.alias) + ".CD" + tabela + "=PRODUTO." + j.chave;
  }
  return colunas + de + " WHERE PRODUTO.CDEMPRESA=:CDEMPRESA AND PRODUTO.CDPRODUTO=:CDPRODUTO";
}

std::string TControllerFrmProduto::SqlProdutoTpCliente() {
  return "SELECT * FROM PRODUTOTPCLIENTE WHERE CDEMPRESA=:CDEMPRESA AND CDPRODUTO=:CDPRODUTO ORDER BY CDTPCLIENTE";
}

// ---------------------------------------------------------------- layout

const std::vector<RegraVisibilidade>& TControllerFrmProduto::RegrasEmpresa() {
  // The flags are company columns, apart from "simples". The last row hides, so its controls show
  // for a company outside the Simples Nacional.
  static const std::vector<RegraVisibilidade> r = {
      {{"bosaida"}, {"bosaida", "actconsultasaida"}},
      {{"boentrada"}, {"actconsultaentrada"}},
      {{"bocliente"}, {"actconsultacliente"}},
      {{"bofornecedor"}, {"actconsultafornecedor"}},
      {{"bopedido"}, {"bopedido", "actconsultapedido"}},
      {{"boorcamento"}, {"boorcamento", "actconsultaorcamento"}},
      {{"boordcompra"}, {"boordcompra", "actconsultaordcompra"}},
      {{"boordserv"}, {"boordserv", "actconsultaordserv", "actconsultaitordservexterno"}},
      {{"bomovto"}, {"actconsultamovto", "bomovto"}},
      {{"borequisicao"}, {"borequisicao", "actconsultarequisicao"}},
      {{"bopedidomaterial"}, {"bopedidomaterial"}},
      {{"boordproducao"}, {"actconsultaordproducao"}},
      {{"boprodutosimilar"}, {"actprodutosimilar"}},
      {{"bolivroproducao"}, {"bogerarlivroproducao"}},
      {{"bocntcusto"}, {"nucntcusto", "nmcntcusto", "nucntcustosaida", "nmcntcustosaida"}},
      {{"boplconta"}, {"nuplconta", "nmplconta", "nuplcontasaida", "nmplcontasaida"}},
      {{"simples"}, {"gbxcofins", "gbxpis", "gbxipi", "alipi", "alicms", "alicmsred", "cdbccalculocredito"}, true},
  };
  return r;
}

const std::vector<RegraVisibilidade>& TControllerFrmProduto::RegrasTipo() {
  // The flags are columns of the product type. Order matters for "gbxicms" and "gbxipi": the
  // "botributacao" rows set them first and the "boservico" row then hides them for a service. With
  // the service row first, a taxed service would show them again.
  static const std::vector<RegraVisibilidade> r = {
      {{"botpcliente"}, {"actadicionartpcliente", "actprodutotpcliente", "gbxprodutotpcliente"}},
      {{"bovlatacado"}, {"vlatacado"}},
      {{"bounidade2"}, {"qtestoque2", "cdunidade2", "prunidade", "bodividir"}},
      {{"bocomposicaoquimica"}, {"actprodutocomposicaoquimica"}},
      {{"bopropriedadefisica"}, {"actprodutopropriedadefisica"}},
      {{"bomultiplo"}, {"qtmultiplo"}},
      {{"bost"}, {"tbssituacaotributaria"}},
      {{"boestoque"}, {"gbxestoque"}},
      {{"boproducao"}, {"acthcustoproducaop"}},
      {{"botributacao"}, {"gbxicms"}},
      {{"botributacao"}, {"gbxipi", "gbxpis", "gbxcofins", "cdbccalculocredito"}, false, true},
      {{"boarquivo"}, {"actarquivo"}},
      {{"bogradevalor"}, {"cdgrade", "actitgradevalor"}},
      {{"bocritico"}, {"bocritico"}},
      {{"bovalor"}, {"gbxvalor"}},
      {{"bofornecedorexclusivo"}, {"cdfornecedor", "nmfornecedor"}},
      {{"bocaracteristicas", "bofornecedorexclusivo"}, {"tbscaracteristicas"}},
      {{"bodimensional"}, {"tbsdimensional"}},
      {{"bolocalizacao"}, {"dslocalizacao"}},
      {{"bodiasgarantia"}, {"nudiasgarantia"}},
      {{"bolote", "bomedicamento"}, {"actconsultaitlote"}},
      {{"bocomposto"}, {"actitproduto"}},
      {{"bometodoprocesso"}, {"actmetodoprocesso", "actrecriarordproducao"}},
      {{"bodescontopromocional"}, {"actdescontopromocional"}},
      {{"bocomissao"}, {"gbxcomissao"}},
      {{"bocontabilidade"}, {"tbscontabilidade"}},
      {{"boservico"},
       {"gbxpeso", "bocombustivel", "gbxicms", "gbxipi", "nuclfiscal", "nucest", "nucnpjfabricante",
        "cdbeneficiofiscal", "cean", "ceantrib", "cdcodfornecedor", "bodescricaonfe"},
       true},
      {{"botpsensor"}, {"actprodutotpsensor"}},
      {{"boacessorio"}, {"actprodutoacessorio"}},
      {{"boequipamento"}, {"actequipamento"}},
      {{"bofoto"}, {"actfoto"}},
      {{"bocombustivel"}, {"actcombustivel", "actprodutoorigcomb"}},
      {{"bomedicamento"}, {"tbsmedicamento"}},
      // The company's usage box "Movimentação de Estoque" only for goods.
      {{"boservico"}, {"bomovto"}, true, false, "bomovto"},
  };
  return r;
}

std::map<std::string, bool> TControllerFrmProduto::Avaliar(const std::vector<RegraVisibilidade>& regras,
                                                           const std::function<bool(const std::string&)>& flag,
                                                           const masterdata::TEmpresa& e) {
  // The map starts empty on each call, so the type's rows know nothing of what the company's rows
  // hid. That is why type rows repeat company conditions through `foraDoSimples` and `empresa`;
  // without them, choosing a type could bring back a control the company does not use.
  std::map<std::string, bool> v;
  for (const RegraVisibilidade& r : regras) {
    bool algum = false;
    // One set flag is enough, and the flags after it are not read.
    for (const std::string& f : r.flags) algum = algum || flag(f);
    for (const std::string& c : r.controles) {
      // A row that hides leaves a control it does not hide as an earlier row set it.
      bool mostra = r.esconde ? !algum && (!v.count(c) || v[c]) : algum;
      // Example: for goods with "botributacao" set, in a company of the Simples Nacional, "gbxipi"
      // turns false here. The later "boservico" row does not hide it but finds that false and
      // keeps it.
      if (r.foraDoSimples && e.bo_simples_nacional()) mostra = false;
      // This condition can only take a control away: an empty `empresa` asks nothing, and a set
      // company flag does not show what the type hides.
      if (!r.empresa.empty() && !flagEmpresa(e, r.empresa)) mostra = false;
      v[c] = mostra;
    }
  }
  return v;
}

void TControllerFrmProduto::aplicar(const std::map<std::string, bool>& v) const {
  // A screen may leave this callback out; the layout is then left alone.
  if (!telaProduto_.mostrar) return;
  // The map runs in name order, not rule order, which does no harm because each control is there
  // once with its final answer.
  for (const auto& [c, mostra] : v) telaProduto_.mostrar(c, mostra);
}

void TControllerFrmProduto::AplicarEmpresa() {
  const masterdata::TEmpresa& e = empresa();
  aplicar(Avaliar(RegrasEmpresa(), [&e](const std::string& f) { return flagEmpresa(e, f); }, e));
}

void TControllerFrmProduto::AplicarMostrar() {
  const masterdata::TEmpresa& e = empresa();
  aplicar({{"borecuperapis", e.cdtpregime == 4},
           {"borecuperacofins", e.cdtpregime == 4},
           {"borecuperaicms", !e.bo_simples_nacional()},
           {"borecuperaipi", !e.bo_simples_nacional()}});
}

void TControllerFrmProduto::AplicarTipo(std::int32_t cdtpproduto) {
  if (cdtpproduto == 0) return;
  // The type has to be loaded before the rows are judged, because their flags are read from this
  // record. It stays loaded afterwards and also answers whether the product is a service.
  tipo_.SeCodigoDiferenteSelect(cdtpproduto);
  const masterdata::TEmpresa& e = empresa();
  aplicar(Avaliar(RegrasTipo(), [this](const std::string& f) { return flagDe(tipo_, f); }, e));
  if (telaProduto_.larguraUnidade) telaProduto_.larguraUnidade(tipo_.get_widthunidade2());
}

bool TControllerFrmProduto::simples() const { return empresa().bo_simples_nacional(); }

void TControllerFrmProduto::RecarregarEspelho() {
  // The marks and the mirror are cleared before the row is looked at, so with a closed or empty
  // dataset nothing of the previous product remains.
  precoDigitado_ = false;
  copiaDe_ = 0;
  espelho_ = TProduto();
  if (qry_.active() && !qry_.isEmpty()) {
    espelho_.Select(qry_);
    // A stored sale price with no markup kept is the person's price: a new
    // cost leaves it and shows the markup it gives, as a price typed now does.
    precoDigitado_ = numero("prlucro") == 0 && numero("vlvenda") > 0;
  }
}

// ---------------------------------------------------------------- new row

void TControllerFrmProduto::NovoRegistro() {
  // Sets the starting values straight into the row. Only the three money columns are tested for
  // presence; the rest are taken to be in the dataset.
  precoDigitado_ = false;
  copiaDe_ = 0;
  for (const char* c : {"vlcusto", "vlvenda", "vlcustomedio"})
    if (qry_.hasField(c)) qry_.field(c).setCurrency(core::Currency());
  for (const char* c : {"qtestoque", "qtpedido", "qtdisponivel", "qttransporte", "qttransportedisponivel", "qtestmin",
                        "qtestmax", "qtestprev", "prlucro", "prlucroprazo"})
    qry_.field(c).setDouble(0);
  // Both weights start at 1, unlike the quantities above, which start at 0.
  qry_.field("psliquido").setDouble(1);
  qry_.field("psbruto").setDouble(1);
  qry_.field("nusticms").setString("90");
  for (const char* c : {"borecuperaicms", "borecuperaipi", "borecuperapis", "borecuperacofins", "boicms"})
    qry_.field(c).setString("N");
  qry_.field("boativar").setString("S");
  for (const char* c : {"bosaida", "boentrada", "bopedido", "boordcompra", "boorcamento", "bopedidomaterial",
                        "boordserv", "bomovto", "borequisicao"})
    qry_.field(c).setString("S");
}

// ---------------------------------------------------------------- copy

namespace {

using Valores = std::vector<std::pair<std::string, core::Value>>;

// The values of the current row that a copy takes: none of `fora`, no
// calculated field.
Valores valoresDaLinha(db::Dataset& ds, std::initializer_list<const char*> fora) {
  // Names are lowered before the comparison, so the names in `fora` must be written in lower case
  // to match.
  Valores v;
  for (int i = 0; i < ds.fieldCount(); ++i) {
    const db::FieldDef& d = ds.fieldDef(i);
    const std::string n = core::lowerAscii(d.name);
    if (d.kind != db::FieldKind::Data) continue;
    if (std::any_of(fora.begin(), fora.end(), [&](const char* f) { return n == f; })) continue;
    v.emplace_back(n, ds.field(i).value());
  }
  return v;
}

// Writes the values into the row being typed, the joined names (read-only to
// the person) too, with the form's field rules held.
void escreverNaLinha(db::Dataset& ds, const Valores& valores) {
  // Both guards last until the function returns, so the values go in as they were read, whatever
  // the column order. With the rules running, writing the cost could recalculate a sale price
  // already copied.
  db::SuspendHandlers regras(ds, TControllerFrmProduto::kRegras), tipo(ds, "tipo");
  for (const auto& [nome, valor] : valores) {
    const bool ro = ds.field(nome).def().readOnly;
    // The mark is lifted for this one write, and only a column that had it gets it back.
    if (ro) ds.setReadOnly(nome, false);
    ds.field(nome).setValue(valor);
    if (ro) ds.setReadOnly(nome, true);
  }
}

// Company and audit columns are left out of a copy, so the new row keeps its own instead of the
// source's.
constexpr std::initializer_list<const char*> kAuditoria = {"cdempresa",  "tsinclusao", "cdusuarioi", "cdcomputadori",
                                                           "tsalteracao", "cdusuarioa", "cdcomputadora"};

}  // namespace

void TControllerFrmProduto::Copiar(const std::function<void()>& novo) {
  // Nothing happens while a row is being edited, without an open row, or for a product that has no
  // code yet.
  if (qry_.editing() || !qry_.active() || qry_.isEmpty() || inteiro(qry_, "cdproduto") <= 0) return;
  const std::int64_t origem = inteiro(qry_, "cdproduto");
  // The product and its prices are read into memory before `novo` runs, because the same datasets
  // then move on to the new product.
  Valores produto = valoresDaLinha(qry_, kAuditoria);
  std::erase_if(produto, [](const auto& v) { return v.first == "cdproduto"; });
  std::vector<Valores> precos;
  if (tpcliente_.active()) {
    db::DatasetPositionGuard volta(tpcliente_);
    for (tpcliente_.first(); !tpcliente_.eof(); tpcliente_.next()) {
      Valores linha = valoresDaLinha(tpcliente_, kAuditoria);
      // The price row's own code and its product's code are dropped: they would tie the new row to
      // the source.
      std::erase_if(linha, [](const auto& v) { return v.first == "cdprodutotpcliente" || v.first == "cdproduto"; });
      precos.push_back(std::move(linha));
    }
  }
  novo();
  // `novo` may end without a new row; the values read are then dropped and whatever row is current
  // stays untouched.
  if (qry_.state() != db::Dataset::State::Insert) return;
  // The copy holds no stock of its own.
  for (auto& [nome, valor] : produto)
    if (nome == "qtestoque" || nome == "qtestoque2" || nome == "qtpedido" || nome == "qtdisponivel" ||
        nome == "qttransporte" || nome == "qttransportedisponivel")
      valor = 0.0;
  // The stock, order and transport quantities in the list are 0 by now, while the minimum and
  // maximum stock go across as they are in the source.
  escreverNaLinha(qry_, produto);
  // The source's customer-type prices stand for those a new product gets.
  if (tpcliente_.editing()) tpcliente_.cancel();
  while (tpcliente_.active() && !tpcliente_.isEmpty()) tpcliente_.deleteRecord();
  // The rows `novo` may have made are gone, so a source with three prices leaves three rows and no
  // customer type twice. Each row is posted before the next is appended.
  for (const Valores& linha : precos) {
    tpcliente_.append();
    escreverNaLinha(tpcliente_, linha);
    tpcliente_.post();
  }
  // Set last because NovoRegistro and RecarregarEspelho both put it back to 0; set before `novo`,
  // it could be lost.
  copiaDe_ = origem;
}

// ---------------------------------------------------------------- code entry

std::string TControllerFrmProduto::TextoModo() const {
  switch (modo_) {
    case ModoCodigo::Alternativo: return "Alternativo";
    case ModoCodigo::CodFornecedor: return "Cód Fornecedor";
    default: return "Código";
  }
}

void TControllerFrmProduto::ProximoModo() {
  modo_ = modo_ == ModoCodigo::Codigo        ? ModoCodigo::Alternativo
          : modo_ == ModoCodigo::Alternativo ? ModoCodigo::CodFornecedor
                                             : ModoCodigo::Codigo;
}

std::optional<std::int64_t> TControllerFrmProduto::CodigoDoTexto(const std::string& texto) {
  if (modo_ == ModoCodigo::Codigo) {
    // In this mode the product is not looked up: "00042" gives 42 whether or not a product has
    // that code, and "12a" or an empty text gives nothing.
    if (!soDigitos(texto)) return std::nullopt;
    return std::stoll(texto);
  }
  const char* coluna = modo_ == ModoCodigo::Alternativo ? "cdalternativo" : "cdcodfornecedor";
  const std::int64_t c = XRegistro::StrToCode("produto", texto, coluna);
  // The mode is kept when nothing is found, so the next text is still read as the same kind of
  // code; only a hit returns it to "Código".
  if (c == 0) return std::nullopt;
  modo_ = ModoCodigo::Codigo;
  return c;
}

// ---------------------------------------------------------------- helpers

bool TControllerFrmProduto::editando() const { return qry_.editing(); }
// The namespace is spelled out here and in `numero` because the member of the same name hides the
// free function.
std::string TControllerFrmProduto::texto(const std::string& campo) const { return frmproduto::texto(qry_, campo); }
double TControllerFrmProduto::numero(const std::string& campo) const { return frmproduto::numero(qry_, campo); }
void TControllerFrmProduto::limpar(const std::string& campo) { esvaziar(qry_, campo); }

void TControllerFrmProduto::recusar(const std::string& campo, const std::string& mensagem,
                                    const std::string& pagina) const {
  // The page comes first, so the control is on the visible page when it gets the focus. An empty
  // page or field name skips its step, and a field the surface does not have is still named in the
  // error.
  if (!pagina.empty() && telaProduto_.pagina) telaProduto_.pagina(pagina);
  if (!campo.empty() && tela_.has(campo)) tela_.setFocus(campo);
  throw core::ValidationError(mensagem, campo);
}

void TControllerFrmProduto::recusarCadastro(const std::string& campo, const std::string& mensagem,
                                            const std::string& tabela, const std::string& condicao) const {
  if (telaProduto_.pagina) telaProduto_.pagina("Cadastro");
  if (tela_.has(campo)) tela_.setFocus(campo);
  // This call has to throw: the method is declared [[noreturn]], so control must not come back
  // from it.
  ui::recusarCadastro(mensagem, campo, tabela, condicao);
}

}  // namespace orvane::stock
