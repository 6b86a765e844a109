/*
 * Runs the equipment window over one dataset, `qry_`, whose field handlers check typed values,
 * fill in the names that belong to codes and keep quantity and balance together. The chosen type
 * decides which fields, pages and options show, and the Consulta page runs one of several queries
 * for the current record. A save checks the status justification and the patrimony rule, posts
 * through the record controller, then updates the type counters by comparing the edited copy with
 * the loaded one. That loaded copy has to stay as it was until the comparison is done, which is
 * what `salvando_` is for.
 */
#include "services/equipment/view/equipamento.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <tuple>
#include <vector>

#include "core/errors.h"
#include "session/classe/abertura.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "stock/products/controller/produto.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "messaging/email/view/texto_rico.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "services/equipment/controller/equipamento.h"
#include "services/equipment/model/equipamento.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {

bool nulo(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }

// The type flag ("S" shows) of each group of columns.
struct Regra {
  const char* flag;
  std::vector<const char*> colunas;
};
// Flags are looked up by name in the type's metadata and columns by name in `controles_`, so a new
// type-dependent field needs only a line here and a control registered under its column. Fields
// left out, such as `cdsetor` or `qtvelocidade`, show for every type as far as this rule goes.
const std::vector<Regra>& regras() {
  static const std::vector<Regra> r = {
      {"botpequipamento2", {"cdtpequipamento2"}},
      {"bonuplaca", {"nuplaca"}},
      {"bonuchassi", {"nuchassi"}},
      {"bocliente", {"cdcliente"}},
      {"boqtitem", {"qtitem", "qtsaldo"}},
      {"bocor", {"cdcor"}},
      {"bonuserie", {"nuserie"}},
      {"bonupatrimonio", {"nupatrimonio"}},
      {"bonuano", {"nuano"}},
      {"botpvoltagem", {"cdtpvoltagem"}},
      {"bomarca", {"cdmarca"}},
      {"bomodelo", {"cdmodelo"}},
      {"boproduto", {"cdproduto"}},
      {"bovlequipamento", {"vlequipamento"}},
      {"bovlhora", {"vlhora"}},
      {"bopertenceempresa", {"bopertenceempresa"}},
      {"bocntcusto", {"nucntcusto"}},
      {"bonuinventario", {"nuinventario"}},
      {"bonuportariainmetro", {"nuportariainmetro"}},
      {"boautorizadafornecedor", {"cdfornecedor"}},
      {"boautorizadanf", {"nunf"}},
      {"boautorizadavlcompra", {"vlcompra"}},
      {"boautorizadadtcompra", {"dtcompra"}},
      {"boautorizadacertificadogarantia", {"nucertificadogarantia"}},
      {"boautorizadarevendedor", {"nmrevendedor"}},
      {"boautorizadadtfabricacao", {"dtfabricacao"}},
      {"boautorizadacdfabricacao", {"cdfabricacao"}},
  };
  return r;
}

// The column name is joined into the SQL, so pass only names written in the code. Each call runs a
// query.
std::string empresa(const char* coluna) {
  return TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                         {{"e", session().cdempresa()}});
}

}  // namespace

// Holds the first window opened, or null. It is returned by reference so that the constructor and
// destructor can set and clear it.
Tfrmequipamento*& Tfrmequipamento::ativo() {
  static Tfrmequipamento* f = nullptr;
  return f;
}

// The order of the steps matters: the controls fill `controles_` before the company settings and
// type rules look them up, the record controller exists before the handlers that use it, and the
// dataset opens before fields are adjusted and handlers attached.
Tfrmequipamento::Tfrmequipamento(QWidget* owner)
    : RecordFormWindow(owner, "frmequipamento", "Equipamento"), controller_(std::make_unique<TControllerEquipamento>()) {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // LEFT JOINs keep the equipment on screen when it has no supplier, customer, cost centre or
  // product. The joined names are fields of the same dataset, so the handlers below can replace
  // them as soon as a code changes.
  qry_->setSql(
      "SELECT E.*, F.NMFORNECEDOR, C.NMCLIENTE, CC.NMCNTCUSTO, P.NMPRODUTO FROM EQUIPAMENTO E "
      "LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=E.CDEMPRESA AND F.CDFORNECEDOR=E.CDFORNECEDOR "
      "LEFT JOIN CLIENTE C ON C.CDEMPRESA=E.CDEMPRESA AND C.CDCLIENTE=E.CDCLIENTE "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=E.CDEMPRESA AND CC.CDCNTCUSTO=E.CDCNTCUSTO "
      "LEFT JOIN PRODUTO P ON P.CDEMPRESA=E.CDEMPRESA AND P.CDPRODUTO=E.CDPRODUTO "
      "WHERE E.CDEMPRESA=:CDEMPRESA AND E.CDEQUIPAMENTO=:CDEQUIPAMENTO");
  // The select spans five tables; edits belong to this one.
  qry_->setUpdateTable("equipamento");
  qryconsulta_ = std::make_unique<db::Query>(con);

  criarOpcoes({{"Ajustar Saldo", "actajustarsaldo", [this] { actAjustarSaldoExecute(); }},
               {"Arquivo(s)", "actarquivos", [this] { actArquivosExecute(); }},
               {"Km/Horímetro", "actkmhorimetro", [this] { actKmHorimetroExecute(); }}});
  const Cabecalho cab = criarCabecalho("Equipamento");
  auto rotulo = [&](QGridLayout* g, const char* texto, const char* coluna, QWidget* w, int linha, int col,
                    int colunas = 1) {
    // The buddy link does more than keyboard focus: reorganizarCadastro and the double-click setup
    // find a field's caption through it. `controles_` receives the widget placed in the grid,
    // which for a composed field is the container, so hiding the field hides its name box or
    // button as well.
    auto* l = new QLabel(QString::fromUtf8(texto), w->parentWidget());
    l->setBuddy(w);
    g->addWidget(l, linha, col);
    g->addWidget(w, linha, col + 1, 1, colunas);
    controles_[coluna] = w;
  };
  rotulo(cab.grade, "Nome", "nmequipamento", campo(*qry_, "nmequipamento", this, true), 1, 2, 3);
  // The types to choose from: the active ones while the equipment is edited,
  // all of them while browsing (an equipment of an inactive type shows it).
  qrytipos_ = std::make_unique<db::Query>(con);
  qrytipos_->setSql("SELECT CDTPEQUIPAMENTO, NMTPEQUIPAMENTO, BOATIVAR FROM TPEQUIPAMENTO WHERE CDEMPRESA=:CDEMPRESA "
                    "ORDER BY NMTPEQUIPAMENTO");
  qrytipos_->setParam("CDEMPRESA", session().cdempresa());
  // A type with an empty `boativar` counts as active; only "N" takes it off the list. The answer
  // depends on whether `qry_` is being edited, which is why the list is closed and opened again
  // when the form's state changes.
  qrytipos_->setFilterPredicate([this](const db::Dataset& t) {
    return !qry_->editing() || nulo(t, "boativar") || t.field("boativar").asString() != "N";
  });
  qrytipos_->setFiltered(true);
  qrytipos_->open();
  auto* tipo = new widgets::DbLookupCombo(*qry_, "cdtpequipamento", *qrytipos_, "cdtpequipamento", "nmtpequipamento",
                                          this);
  tipo->setObjectName("cdtpequipamento");
  rotulo(cab.grade, "Tipo", "cdtpequipamento", tipo, 2, 0, 3);
  rotulo(cab.grade, "Status", "cdstequipamento", lookup(*qry_, "cdstequipamento", "stequipamento", this), 2, 4);
  cab.grade->setColumnStretch(3, 2);

  QTabWidget* pgc = criarPaginas();
  auto pagina = [&](const char* nome, const char* titulo) {
    auto* p = new QWidget(pgc);
    p->setObjectName(nome);
    pgc->addTab(p, QString::fromUtf8(titulo));
    return p;
  };
  QWidget* cadastro = pagina("tbscadastro", "Cadastro");
  auto* g = new QGridLayout(cadastro);
  // The company may give these two fields its own captions. Both strings have to live until the
  // grid is filled, because `campos` keeps only pointers to their text.
  const std::string serie = empresa("equipamentonuserienome");
  const std::string patrimonio = empresa("equipamentonupatrimonionome");
  struct Campo {
    const char* texto;
    const char* coluna;
    QWidget* w;
  };
  // A code with the name it stands for, under one caption.
  auto comNome = [&](QWidget* pai, QWidget* codigo, const char* nome) {
    // The name box is disabled: its text comes from the joined column and from the code's handler,
    // not from typing. It is registered under its own column, apart from the container that is
    // registered under the code.
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    codigo->setParent(w);
    codigo->setMaximumWidth(130);
    l->addWidget(codigo);
    QWidget* nm = campo(*qry_, nome, w, false);
    nm->setEnabled(false);
    nm->setObjectName(QString("edt") + nome);
    l->addWidget(nm, 1);
    controles_[nome] = nm;
    return w;
  };
  // The brand and the model with their quick add, shown while editing.
  auto comNovo = [&](QWidget* pai, QWidget* lista, const char* tabela, const char* titulo) {
    // The list moves into a container with the button, and that container is what gets placed,
    // captioned and hidden.
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    lista->setParent(w);
    l->addWidget(lista, 1);
    auto* acao = new QAction("+", this);
    acao->setObjectName(QString("actnovo") + tabela);
    acao->setToolTip(QString::fromUtf8("Novo ") + QString::fromUtf8(titulo));
    acao->setProperty("tag", 3);
    addAction(acao);
    auto* novo = new QToolButton(w);
    novo->setObjectName(QString("btnnovo") + tabela);
    novo->setDefaultAction(acao);
    l->addWidget(novo);
    // Copied into strings because the slot runs long after this lambda's arguments are gone.
    const std::string t = tabela, tt = titulo;
    connect(acao, &QAction::triggered, this,
            [this, t, tt] { ui::view::acao(this, [this, &t, &tt] { NovoRegistro(t, tt); }); });
    return w;
  };
  // The order here is the reading order on the page: `ordemCadastro_` keeps it and
  // reorganizarCadastro fills the grid from it again whenever the type changes.
  const std::vector<Campo> campos = {
      {"Marca", "cdmarca", comNovo(cadastro, lookup(*qry_, "cdmarca", "marca", cadastro), "marca", "Marca")},
      {"Modelo", "cdmodelo", comNovo(cadastro, lookup(*qry_, "cdmodelo", "modelo", cadastro), "modelo", "Modelo")},
      {"Cor", "cdcor", lookup(*qry_, "cdcor", "cor", cadastro)},
      {"Voltagem", "cdtpvoltagem", lookup(*qry_, "cdtpvoltagem", "tpvoltagem", cadastro)},
      {"Setor", "cdsetor", lookup(*qry_, "cdsetor", "setor", cadastro)},
      {"Tipo Equipamento 2", "cdtpequipamento2", lookup(*qry_, "cdtpequipamento2", "tpequipamento2", cadastro)},
      {"Contrato", "cdcontrato", lookup(*qry_, "cdcontrato", "contrato", cadastro)},
      {"Ano", "nuano", campo(*qry_, "nuano", cadastro)},
      {serie.empty() ? "Nº Série" : serie.c_str(), "nuserie", campo(*qry_, "nuserie", cadastro)},
      {patrimonio.empty() ? "Nº Patrimônio" : patrimonio.c_str(), "nupatrimonio", campo(*qry_, "nupatrimonio", cadastro)},
      {"Nº Placa", "nuplaca", campo(*qry_, "nuplaca", cadastro)},
      {"Nº Chassi", "nuchassi", campo(*qry_, "nuchassi", cadastro)},
      {"Nº Portaria Inmetro", "nuportariainmetro", campo(*qry_, "nuportariainmetro", cadastro)},
      {"Nº Inventário", "nuinventario", campo(*qry_, "nuinventario", cadastro)},
      {"Valor", "vlequipamento", valor(*qry_, "vlequipamento", cadastro)},
      {"Valor Máquina/Hora", "vlhora", valor(*qry_, "vlhora", cadastro)},
      {"Quantidade", "qtitem", campo(*qry_, "qtitem", cadastro)},
      {"Saldo", "qtsaldo", campo(*qry_, "qtsaldo", cadastro)},
      {"Tempo Agenda", "hrtempoagenda", campo(*qry_, "hrtempoagenda", cadastro, false)},
      {"Velocidade", "qtvelocidade", campo(*qry_, "qtvelocidade", cadastro)},
  };
  for (std::size_t i = 0; i < campos.size(); ++i) {
    rotulo(g, campos[i].texto, campos[i].coluna, campos[i].w, static_cast<int>(i / 3), static_cast<int>(i % 3) * 2);
    ordemCadastro_.push_back(campos[i].w);
  }
  gradeCadastro_ = g;
  int linha = static_cast<int>((campos.size() + 2) / 3);
  // The codes with their names take a line each.
  const std::vector<Campo> nomes = {
      {"Produto", "cdproduto",
       comNome(cadastro, codigoBusca(*qry_, "cdproduto", cadastro, buscaTabela(*qry_, "produto")), "nmproduto")},
      {"Cliente", "cdcliente",
       comNome(cadastro, codigoBusca(*qry_, "cdcliente", cadastro, buscaTabela(*qry_, "cliente")), "nmcliente")},
      {"Centro Custo", "nucntcusto", comNome(cadastro, campo(*qry_, "nucntcusto", cadastro), "nmcntcusto")},
  };
  for (const Campo& c : nomes) rotulo(g, c.texto, c.coluna, c.w, linha++, 0, 5);
  // The balance is derived, never typed: it follows the quantity through the handler of `qtitem`
  // and is recalculated by "Ajustar Saldo".
  controles_["qtsaldo"]->setEnabled(false);
  QWidget* pertence = marca(*qry_, "bopertenceempresa", "Pertence Empresa", cadastro);
  g->addWidget(pertence, linha, 1);
  controles_["bopertenceempresa"] = pertence;
  QWidget* simultaneo =
      marca(*qry_, "boapontamentosimultaneo", "Permitir apontamento simultâneo", cadastro);
  g->addWidget(simultaneo, linha, 3, 1, 3);
  controles_["boapontamentosimultaneo"] = simultaneo;
  g->setRowStretch(linha + 1, 1);

  QWidget* autorizada = pagina("tbsautorizada", "Autorizada");
  auto* ga = new QGridLayout(autorizada);
  const std::vector<Campo> aut = {
      {"Fornecedor", "cdfornecedor",
       comNome(autorizada, codigoBusca(*qry_, "cdfornecedor", autorizada, buscaTabela(*qry_, "fornecedor")),
               "nmfornecedor")},
      {"Nota Fiscal", "nunf", campo(*qry_, "nunf", autorizada)},
      {"Valor Compra", "vlcompra", valor(*qry_, "vlcompra", autorizada)},
      {"Data Compra", "dtcompra", dataEdit(*qry_, "dtcompra", autorizada)},
      {"Nº Certificado Garantia", "nucertificadogarantia", campo(*qry_, "nucertificadogarantia", autorizada)},
      {"Revendedor", "nmrevendedor", campo(*qry_, "nmrevendedor", autorizada)},
      {"Data Fabricação", "dtfabricacao", dataEdit(*qry_, "dtfabricacao", autorizada)},
      {"Código Fabricação", "cdfabricacao", campo(*qry_, "cdfabricacao", autorizada)},
  };
  for (std::size_t i = 0; i < aut.size(); ++i)
    rotulo(ga, aut[i].texto, aut[i].coluna, aut[i].w, static_cast<int>(i / 2), static_cast<int>(i % 2) * 2);
  ga->setRowStretch(static_cast<int>(aut.size() / 2) + 1, 1);

  QWidget* justificativa = pagina("tbsjustificativa", "Justificativa de Mudança de Status");
  (new QVBoxLayout(justificativa))->addWidget(memo(*qry_, "dsjustificativastatus", justificativa));
  QWidget* km = pagina("tbskmhorimetro", "Km/Horímetro");
  {
    auto* gk = new QGridLayout(km);
    const std::vector<Campo> leituras = {
        {"KM Revisão", "qtkmrevisao", campo(*qry_, "qtkmrevisao", km)},
        {"Horímetro Revisão", "qthorimetrorevisao", campo(*qry_, "qthorimetrorevisao", km)},
        {"KM Gatilho", "qtkmgatilho", campo(*qry_, "qtkmgatilho", km)},
        {"Horímetro Gatilho", "qthorimetrogatilho", campo(*qry_, "qthorimetrogatilho", km)},
    };
    for (std::size_t i = 0; i < leituras.size(); ++i)
      rotulo(gk, leituras[i].texto, leituras[i].coluna, leituras[i].w, static_cast<int>(i / 2),
             static_cast<int>(i % 2) * 2);
    gk->setRowStretch(3, 1);
  }
  QWidget* observacao = pagina("tbsobservacao", "Observação");
  // The notes are rich text, stored as RTF.
  auto* notas = new messaging::view::DbTextoRico(*qry_, "dsobservacao", observacao);
  (new QVBoxLayout(observacao))->addWidget(notas);
  controles_["dsobservacao"] = notas;
  QWidget* consulta = pagina("tbsconsulta", "Consulta");
  {
    auto* l = new QVBoxLayout(consulta);
    auto* barra = new QToolBar(consulta);
    barra->setObjectName("tbrconsulta");
    for (const Consulta& c : consultas()) {
      auto* a = new QAction(QString::fromUtf8(c.texto), this);
      // The object name is the key of the view: AbrirConsulta and the company settings below find
      // the button by it, and the slot passes it on to choose the query.
      a->setObjectName(c.nome);
      a->setCheckable(true);
      barra->addAction(a);
      const std::string nome = c.nome;
      // At most one view is down; pressing the one that is down raises it.
      connect(a, &QAction::triggered, this, [this, nome](bool on) {
        ui::view::acao(this, [this, nome, on] { AbrirConsulta(on ? nome : std::string()); });
      });
    }
    l->addWidget(barra);
    // Set once for all the views; AbrirConsulta supplies only the equipment code, so every SQL
    // text in `consultas()` has to use this same parameter name.
    qryconsulta_->setParam("CDEMPRESA", session().cdempresa());
    grdconsulta_ = new widgets::DataGrid(*qryconsulta_, consulta);
    grdconsulta_->setObjectName("grdconsulta");
    grdconsulta_->setReadOnly(true);
    grdconsulta_->setFooterVisible(true);
    // Only a nonzero balance or return stands out. A balance of −2 is bold red, a balance of 3
    // bold blue, a return of 3 bold green; null counts as 0 and keeps the row's own style.
    grdconsulta_->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle estilo) {
      if (campo != "qtsaldo" && campo != "qtdevolucao") return estilo;
      const double v = row.field(campo).isNull() ? 0 : row.field(campo).asDouble();
      if (v == 0) return estilo;
      estilo.bold = true;
      // Colours as the grid keeps them: 0x00BBGGRR.
      estilo.color = v < 0 ? 0x0000FFu : campo == "qtsaldo" ? 0xFF0000u : 0x008000u;
      return estilo;
    });
    l->addWidget(grdconsulta_, 1);
  }
  // The company's settings: the rentals' consultation, contracts, the
  // schedule and the production appointments.
  // (Without rentals the page goes by another name, which the record
  // controller's own consultation rule does not show again.)
  if (empresa("bolocacao") != "S") consulta->setObjectName("tbsconsultasemlocacao");
  paginaVisivel("Consulta", empresa("bolocacao") == "S");
  mostrarCampo(controles_["cdcontrato"], empresa("bocontrato") == "S");
  mostrarCampo(controles_["hrtempoagenda"], empresa("boagenda") == "S");
  mostrarCampo(controles_["boapontamentosimultaneo"], empresa("boordproducao") == "S");
  // The service-order view is not in this list, so no company setting hides its button.
  for (auto [botao, chave] : {std::pair{"actconsultalocacao", "bolocacao"}, std::pair{"actconsultanotafiscal", "bolocacao"},
                              std::pair{"actconsultametrologia", "bometrologia"},
                              std::pair{"actconsultaapontamento", "boordproducao"}})
    if (QAction* a = findChild<QAction*>(QString::fromUtf8(botao))) a->setVisible(empresa(chave) == "S");

  ui::TRegistro& reg = criarControlador("equipamento", "Equipamento", "o", *qry_);
  // These rules depend on whether the record is being edited as well as on the type, so they are
  // applied again here and not only when the type is configured.
  reg.setRegrasForm([this] {
    regraAjustarSaldo();
    tela().setVisible("actkmhorimetro", comKm_);
    // The type list read again as the state changes.
    qrytipos_->close();
    qrytipos_->open();
  });
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // No equipment carries this code, so the window opens with its fields known and no record shown,
  // ready for a code to be typed.
  qry_->setParam("CDEQUIPAMENTO", std::int64_t{-1});
  qry_->open();
  // The name may be left empty while typing, because beforePost fills it from the serial number.
  qry_->setRequired("nmequipamento", false);
  qry_->onNewRecord = [this](db::Dataset& ds) {
    // The pending code passes through a local variable and is written back, so a value changed by
    // NewRecord reaches the controller.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("equipamento", "Equipamento", "cd", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
    {
      // The defaults of a new equipment, not a change of the quantity shown before.
      db::SuspendHandlers pausa(ds, "quantidade");
      ds.field("qtitem").setInt64(1);
      ds.field("qtsaldo").setInt64(1);
    }
    ds.field("bopertenceempresa").setString("N");
    ds.field("cdstequipamento").setInt64(
        TGetSQL::getInt("select first 1 cdstequipamento from stequipamento where cdempresa = :e and bonovo = 'S' order by "
                        "cdstequipamento",
                        {{"e", session().cdempresa()}}));
    // Matches the quantity set above, so the first change is measured from it: typing 5 gives a
    // balance of 1 + 5 − 1 = 5. Leaving the value of the record shown before would shift the new
    // balance.
    qtitemAntigo_ = 1;
    // Gives the loaded copy type 0, so the save adds one to the chosen type and takes nothing from
    // another.
    controller_->NovoRegistro();
  };
  qry_->afterScroll = [this](db::Dataset& ds) {
    // A record being inserted gets its starting values from onNewRecord; reading them from the row
    // here would replace the loaded copy and the quantity baseline.
    if (ds.state() == db::Dataset::State::Insert) return;
    const std::int64_t cd = ds.isEmpty() || nulo(ds, "cdequipamento") ? -1 : ds.field("cdequipamento").asInt64();
    // The loaded copy follows the record shown, except during a save: a scroll caused by the post
    // would load the new type into it, and the counters would then see no change of type.
    if (cd > 0 && !salvando_) controller_->dado().Select(ds);
    // The baseline for the next quantity change has to come from the record now shown, not from
    // the one left behind.
    qtitemAntigo_ = ds.isEmpty() ? 0 : ds.field("qtitem").asInteger();
    ConfigurarTipoEquipamento(ds.isEmpty() ? 0 : ds.field("cdtpequipamento").asInteger());
    (void)cd;
    // Runs the chosen view again for the new record, so the grid does not keep showing rows of the
    // previous equipment.
    AbrirConsulta(consultaAtual_);
  };
  qry_->onValidate("cdtpequipamento", [this](db::Field& f) {
    // Clearing the type passes here and is refused only at the post, so a user can empty the field
    // before choosing another.
    if (f.isNull()) return;
    masterdata::Ttpequipamento t;
    if (!t.Select(session().cdempresa(), f.asInt64()))
      throw core::ValidationError("Código " + f.asString() + " do tipo de equipamento inexistente.",
                                  "cdtpequipamento");
    // The message runs the name into "está" as the users have always seen it.
    if (t.boativar == "N")
      throw core::ValidationError("Tipo de equipamento " + f.asString() + " - " + t.nmtpequipamento +
                                      "está desativado.",
                                  "cdtpequipamento");
    // Reached only by an existing, active type, so a refused code leaves the layout of the
    // previous type in place.
    ConfigurarTipoEquipamento(f.asInteger());
  });
  // A status that takes no equipment out only with every unit at hand; its
  // quantity and balance become 0.
  qry_->onValidate("cdstequipamento", [this](db::Field& f) {
    if (f.isNull()) return;
    // A status flagged "S" leaves the quantities alone; one with another value, or none, goes on
    // to the check below.
    if (TGetSQL::getStr("select bogerarinfo from stequipamento where cdempresa = :e and cdstequipamento = :s",
                        {{"e", session().cdempresa()}, {"s", f.asInt64()}}) == "S")
      return;
    // Quantity and balance differ exactly when units are out, so 5 units with a balance of 3
    // refuse the status until the other 2 are back.
    if (qry_->field("qtitem").asInt64() != qry_->field("qtsaldo").asInt64())
      throw core::ValidationError(
          "Quantidade de saldo deve ser igual a quantidade de itens para alterar para este status.", "cdstequipamento");
    // The two writes are one step. With the handlers active, setting the quantity to 0 would run
    // the balance calculation in the middle of it.
    db::SuspendHandlers pausa(*qry_, "quantidade");
    qry_->field("qtitem").setInt64(0);
    qry_->field("qtsaldo").setInt64(0);
    // Kept equal to the quantity just written, so a later quantity of 4 gives a balance of 0 + 4 −
    // 0 = 4.
    qtitemAntigo_ = 0;
  });
  // The customer, the supplier and the product as typed, with their names.
  qry_->onValidate("cdcliente", [this](db::Field& f) {
    // The name has to go with the code, or the box would keep naming the customer that was
    // removed.
    if (f.isNull()) {
      qry_->field("nmcliente").setNull();
      return;
    }
    db::Query c(session().confire());
    c.setSql("select c.nmcliente, c.cdstcliente, s.nmstcliente, s.bogerarinfo from cliente c left join stcliente s on "
             "s.cdempresa = c.cdempresa and s.cdstcliente = c.cdstcliente where c.cdempresa = :e and c.cdcliente = :c");
    c.setParam("e", session().cdempresa());
    c.setParam("c", f.asInt64());
    c.open();
    if (c.isEmpty()) throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Cliente", "cdcliente");
    // A customer without a status is accepted; one with a status passes only when that status is
    // flagged "S".
    if (!c.field("cdstcliente").isNull() && c.field("bogerarinfo").asString() != "S")
      throw core::ValidationError("Cliente está no status " + c.field("nmstcliente").asString() + "\r" +
                                      "que não permite ser inserido no " + "Equipamento" + ".",
                                  "cdcliente");
    qry_->field("nmcliente").setString(c.field("nmcliente").asString());
  });
  qry_->onValidate("cdfornecedor", [this](db::Field& f) {
    if (f.isNull()) {
      qry_->field("nmfornecedor").setNull();
      return;
    }
    const std::string nm = TGetSQL::getStr(
        "select nmfornecedor from fornecedor where cdempresa = :e and cdfornecedor = :f",
        {{"e", session().cdempresa()}, {"f", f.asInt64()}});
    // The query returns just the name, so a supplier stored with an empty name is refused as
    // unknown too.
    if (nm.empty())
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Fornecedor", "cdfornecedor");
    qry_->field("nmfornecedor").setString(nm);
  });
  qry_->onValidate("cdproduto", [this](db::Field& f) {
    if (f.isNull()) {
      qry_->field("nmproduto").setNull();
      return;
    }
    const std::string texto = f.asString();
    // The user may type something other than the product's own code; the product rules turn that
    // text into the code, and 0 leaves the name and the value untouched.
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(texto);
    if (cd == 0) return;
    db::Query p(session().confire());
    p.setSql("select nmproduto, boativar, vlvenda from produto where cdempresa = :e and cdproduto = :p");
    p.setParam("e", session().cdempresa());
    p.setParam("p", std::int64_t{cd});
    p.open();
    if (p.isEmpty()) throw core::ValidationError("Código " + texto + " inexistente na tabela Produto", "cdproduto");
    if (p.field("boativar").asString() != "S")
      throw core::ValidationError("Produto " + texto + " - " + p.field("nmproduto").asString() + "\restá desativado.",
                                  "cdproduto");
    // Written only when the code found differs from the typed one, so a code that is already right
    // is not assigned to the field from inside its own handler.
    if (f.asInt64() != cd) f.setInt64(cd);
    qry_->field("nmproduto").setString(p.field("nmproduto").asString());
    // Choosing a product replaces the equipment's value with the product's sale price, or with
    // zero when it has none; a value typed earlier is lost, so a different value has to be entered
    // after the product.
    qry_->field("vlequipamento").setCurrency(p.field("vlvenda").isNull() ? core::Currency()
                                                                         : p.field("vlvenda").asCurrency());
  });
  qry_->onValidate("nucntcusto", [this](db::Field&) { ui::ValidarNucntcusto(*qry_, "", true, true); });
  // From 5 units with a balance of 3, typing 8 gives 3 + 8 − 5 = 6 and makes 8 the baseline for
  // the next change. Typing 1 raises an error, because 2 units are out, and the baseline stays 5
  // since the assignment comes after the check. The group name "quantidade" is what
  // SuspendHandlers uses to silence this handler.
  qry_->onValidate("qtitem", [this](db::Field& f) {
    const std::int32_t novo = f.isNull() ? 0 : f.asInteger();
    const std::int32_t saldo = qry_->field("qtsaldo").asInteger();
    qry_->field("qtsaldo").setInt64(TControllerEquipamento::SaldoParaQuantidade(qtitemAntigo_, saldo, novo));
    qtitemAntigo_ = novo;
  }, "quantidade");
  qry_->beforePost = [this](db::Dataset& ds) {
    masterdata::Ttpequipamento t;
    // With no type chosen nothing is loaded; the missing type itself is reported further down,
    // after the serial and patrimony checks.
    if (!nulo(ds, "cdtpequipamento")) t.Select(session().cdempresa(), ds.field("cdtpequipamento").asInt64());
    // Two flags have to agree: the type must use the serial number and also demand it, so a field
    // hidden by its type is not required.
    if (t.bonuserie == "S" && t.bonuserieo == "S" && nulo(ds, "nuserie"))
      throw core::ValidationError("Numero de Serie obrigatorio!", "nuserie");
    // Unless the type allows repeats, a serial number may occur once in the company, whatever the
    // type of the other equipment. The record's own code is left out of the search so that saving
    // it again does not collide with itself; 0 stands in when there is no code yet.
    if (t.bonuserieduplicado != "S" && !nulo(ds, "nuserie")) {
      const std::int64_t outro = TGetSQL::getInt(
          "select first 1 cdequipamento from equipamento where cdempresa = :e and nuserie = :s and cdequipamento <> :c",
          {{"e", session().cdempresa()}, {"s", ds.field("nuserie").asString()},
           {"c", nulo(ds, "cdequipamento") ? std::int64_t{0} : ds.field("cdequipamento").asInt64()}});
      if (outro != 0)
        throw core::ValidationError("Número de série duplicado com o equipamento " + std::to_string(outro) + ".",
                                    "nuserie");
    }
    if (t.bonupatrimonio == "S" && t.bonupatrimonioo == "S" && nulo(ds, "nupatrimonio"))
      throw core::ValidationError("Numero do Patrimônio obrigatorio!", "nupatrimonio");
    if (nulo(ds, "cdtpequipamento")) throw core::ValidationError("Tipo de Equipamento obrigatorio!", "cdtpequipamento");
    // A nameless equipment takes its serial number as name. Where the type asks for no serial
    // number and none was typed, there is nothing to take it from.
    if (nulo(ds, "nmequipamento")) ds.field("nmequipamento").setString(ds.field("nuserie").asString());
    ui::TRegistro::set_update(ds);
  };
  (void)reg;
  // Double clicks open the records named: the type's, the customer's and the
  // product's captions; in the consultation, the rental and its customer.
  for (auto [coluna, tabela, campoCodigo] : {std::tuple{"cdtpequipamento", "tpequipamento", "cdtpequipamento"},
                                             std::tuple{"cdcliente", "cliente", "cdcliente"},
                                             std::tuple{"cdproduto", "produto", "cdproduto"}}) {
    QWidget* w = controle(coluna);
    // The caption is recognised by its buddy, the same widget `controles_` holds for the column.
    // Naming it after the column gives it a stable object name.
    for (QLabel* l : findChildren<QLabel*>())
      if (w && l->buddy() == w) {
        l->setObjectName(QString("lbl") + coluna);
        const std::string t = tabela, c = campoCodigo;
        aoEvento(l, [this, t, c](QEvent* e) {
          if (e->type() != QEvent::MouseButtonDblClick) return false;
          ui::view::acao(this, [this, &t, &c] {
            // An empty code opens nothing, and abrirTabela ignores the double click while the
            // record is being edited.
            if (qry_->active() && !qry_->isEmpty() && !nulo(*qry_, c.c_str())) abrirTabela(t, qry_->field(c).asInt64());
          });
          return true;
        });
      }
  }
  connect(grdconsulta_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      if (!qryconsulta_->active() || qryconsulta_->isEmpty()) return;
      const QModelIndex i = grdconsulta_->view()->currentIndex();
      const auto& cols = grdconsulta_->columns();
      // With no valid current cell the name stays empty, matches none of the columns below and
      // falls through to the rental.
      const std::string campo =
          i.isValid() && static_cast<std::size_t>(i.column()) < cols.size() ? cols[static_cast<std::size_t>(i.column())].field : "";
      // The metrology, appointment and service-order views open their record
      // from its code's cell; the rental views open the rental from any other.
      for (auto [coluna, tabela] : {std::pair{"cdcliente", "cliente"}, std::pair{"cdmetrologia", "metrologia"},
                                    std::pair{"cdordproducao", "ordproducao"}, std::pair{"cdordserv", "ordserv"}})
        if (campo == coluna) {
          // The return also applies to an empty code: a double click on an empty customer cell
          // does nothing instead of opening the rental of that row.
          if (!nulo(*qryconsulta_, coluna)) abrirTabela(tabela, qryconsulta_->field(coluna).asInt64());
          return;
        }
      // Only the rental and invoice views select this column, so the field's existence is checked
      // before it is read.
      if (qryconsulta_->hasField("cdlocacao") && !nulo(*qryconsulta_, "cdlocacao"))
        abrirTabela("locacao", qryconsulta_->field("cdlocacao").asInt64());
    });
  });
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // With several windows open the first one keeps this place.
  if (!ativo()) ativo() = this;
}

Tfrmequipamento::~Tfrmequipamento() {
  // Closing a later window must not clear the pointer to the first one, which may still be open.
  if (ativo() == this) ativo() = nullptr;
}

QWidget* Tfrmequipamento::controle(const std::string& coluna) const {
  // Uses find because the subscript operator would insert a null entry for an unknown column;
  // callers test the result for null.
  auto it = controles_.find(coluna);
  return it == controles_.end() ? nullptr : it->second;
}

// Applies a type to the whole window: fields, pages, options, then the grid. It runs both when a
// record is shown and when a type is accepted while editing. Code 0 loads nothing, so the flags of
// a fresh type record decide.
void Tfrmequipamento::ConfigurarTipoEquipamento(std::int32_t cdtpequipamento) {
  masterdata::Ttpequipamento t;
  if (cdtpequipamento != 0) t.Select(session().cdempresa(), cdtpequipamento);
  const auto sim = [](const std::string& v) { return v == "S"; };
  for (const Regra& r : regras()) {
    // A flag name missing from the type's metadata hides its columns instead of failing, so a
    // misspelt name in `regras()` shows up as a field that never appears.
    const persistence::Column* c = t.meta().find(r.flag);
    const bool mostrar = c && sim(t.GetValueString(*c));
    for (const char* coluna : r.colunas)
      if (QWidget* w = controle(coluna)) mostrarCampo(w, mostrar);
  }
  paginaVisivel("Autorizada", sim(t.boautorizada));
  paginaVisivel("Justificativa de Mudança de Status", sim(t.bojustificativastatus));
  paginaVisivel("Km/Horímetro", sim(t.bokmhorimetro));
  // Remembered because the option is set again at each change of state and actKmHorimetroExecute
  // tests it too, without reading the type again.
  comKm_ = sim(t.bokmhorimetro);
  tela().setVisible("actkmhorimetro", comKm_);
  comSaldo_ = sim(t.boqtitem);
  regraAjustarSaldo();
  // Has to come after the fields are shown or hidden, since it places them according to that.
  reorganizarCadastro();
}

void Tfrmequipamento::regraAjustarSaldo() {
  // "Ajustar Saldo" only for the types that keep a quantity, while browsed.
  const bool mostrar = comSaldo_ && !qry_->editing();
  tela().setVisible("actajustarsaldo", mostrar);
  // Hidden and disabled together, so the option cannot be triggered while it is out of sight.
  tela().setEnabled("actajustarsaldo", mostrar);
}

void Tfrmequipamento::reorganizarCadastro() {
  // The fields shown fill the grid three a line, in their order, with no gaps
  // where the type hides one.
  if (!gradeCadastro_) return;
  // `i` counts the places used, not the fields visited. With the second field hidden, the third
  // takes place 1 and the fourth place 2, which keeps the line full.
  int i = 0;
  for (QWidget* w : ordemCadastro_) {
    QLabel* rotulo = nullptr;
    // The caption is a sibling of the control, so searching only the direct children of its parent
    // is enough and skips labels inside composed fields.
    for (QLabel* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (l->buddy() == w) rotulo = l;
    // Taken out of the layout first; adding it again without this would leave its old position in
    // the grid as well.
    gradeCadastro_->removeWidget(w);
    if (rotulo) gradeCadastro_->removeWidget(rotulo);
    const int linha = i / 3, coluna = (i % 3) * 2;
    if (rotulo) gradeCadastro_->addWidget(rotulo, linha, coluna);
    gradeCadastro_->addWidget(w, linha, coluna + 1);
    // A hidden field does not use up its place, and the next one goes into the same cell. isHidden
    // tells whether the field itself was hidden; isVisible would also be false for each field
    // while the page is not on screen, and all of them would pile up in one cell.
    if (!w->isHidden()) ++i;
  }
}

// One entry drives the whole view: its button, the query and the grid's columns. The column names
// are the lower-case forms of the selected columns or aliases, and the last value of a column asks
// for a total in the footer. Every query takes CDEMPRESA and CDEQUIPAMENTO.
const std::vector<Tfrmequipamento::Consulta>& Tfrmequipamento::consultas() {
  static const std::vector<Consulta> lista = {
      {"actconsultalocacao", "Locação",
       "SELECT I.CDLOCACAO, I.DTINICIO, I.DTPREVISTA, I.DTFINAL, L.CDCLIENTE, C.NMCLIENTE, S.NMSTITLOCACAO, "
       "T.NMTPLOCACAO, I.VLTOTAL AS VLLOCACAO, I.QTITEM, I.QTSALDO, (SELECT COALESCE(SUM(D.QTITEM), 0) FROM "
       "LOCACAODEVOLUCAO D WHERE D.CDEMPRESA=I.CDEMPRESA AND D.CDITLOCACAO=I.CDITLOCACAO) AS QTDEVOLUCAO "
       "FROM ITLOCACAO I JOIN LOCACAO L ON L.CDEMPRESA=I.CDEMPRESA AND L.CDLOCACAO=I.CDLOCACAO "
       "LEFT JOIN CLIENTE C ON C.CDEMPRESA=L.CDEMPRESA AND C.CDCLIENTE=L.CDCLIENTE "
       "LEFT JOIN STITLOCACAO S ON S.CDSTITLOCACAO=I.CDSTITLOCACAO "
       "LEFT JOIN TPLOCACAO T ON T.CDEMPRESA=L.CDEMPRESA AND T.CDTPLOCACAO=L.CDTPLOCACAO "
       "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDEQUIPAMENTO=:CDEQUIPAMENTO ORDER BY I.CDLOCACAO DESC",
       {{"cdlocacao", "Locação", false}, {"dtinicio", "Início", false}, {"dtprevista", "Previsão", false},
        {"dtfinal", "Final", false}, {"cdcliente", "Código", false}, {"nmcliente", "Cliente", false},
        {"nmstitlocacao", "Status", false}, {"nmtplocacao", "Tipo", false}, {"vllocacao", "Valor", true},
        {"qtitem", "Quantidade", true}, {"qtsaldo", "Saldo", true}, {"qtdevolucao", "Devolução", true}}},
      {"actconsultanotafiscal", "Nota Fiscal",
       "SELECT S.NUSAIDA, S.DTEMISSAO, I.CDLOCACAO, S.CDCLIENTE, C.NMCLIENTE, X.QTITEM, X.VLUNITARIO, X.VLTOTAL "
       "FROM ITLOCACAO I INNER JOIN ITSAIDA X ON X.CDEMPRESA=I.CDEMPRESA AND X.CDITLOCACAO=I.CDITLOCACAO "
       "LEFT JOIN SAIDA S ON S.CDEMPRESA=X.CDEMPRESA AND S.CDSAIDA=X.CDSAIDA "
       "LEFT JOIN CLIENTE C ON C.CDEMPRESA=S.CDEMPRESA AND C.CDCLIENTE=S.CDCLIENTE "
       "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDEQUIPAMENTO=:CDEQUIPAMENTO",
       {{"nusaida", "Nota Fiscal", false}, {"dtemissao", "Dt Emissão", false}, {"cdlocacao", "Cód Locação", false},
        {"cdcliente", "Cód Cliente", false}, {"nmcliente", "Nome Cliente", false}, {"qtitem", "Qtd", true},
        {"vlunitario", "Vl Unitário", false}, {"vltotal", "Vl Total", true}}},
      {"actconsultametrologia", "Metrologia",
       "SELECT M.CDMETROLOGIA, M.DTEMISSAO, M.DTPREVISAO, S.NMSTMETROLOGIA FROM METROLOGIA M "
       "LEFT JOIN STMETROLOGIA S ON S.CDSTMETROLOGIA=M.CDSTMETROLOGIA "
       "WHERE M.CDEMPRESA=:CDEMPRESA AND M.CDEQUIPAMENTO=:CDEQUIPAMENTO",
       {{"cdmetrologia", "Cód Metrologia", false}, {"dtemissao", "Dt Emissão", false},
        {"dtprevisao", "Dt Previsão", false}, {"nmstmetrologia", "Status", false}}},
      {"actconsultaapontamento", "Apontamento",
       "SELECT A.CDORDPRODUCAO, A.DTEMISSAO, A.QTDURACAO, A.HRDURACAO, A.HRINICIO, A.HRFIM, F.NMFUNCIONARIO "
       "FROM APONTAMENTO A LEFT JOIN FUNCIONARIO F ON F.CDEMPRESA=A.CDEMPRESA AND F.CDFUNCIONARIO=A.CDFUNCIONARIO "
       "WHERE A.CDEMPRESA=:CDEMPRESA AND A.CDEQUIPAMENTO=:CDEQUIPAMENTO",
       {{"cdordproducao", "Cód Ordem Produção", false}, {"dtemissao", "Dt Emissão", false},
        {"qtduracao", "Qt Duração", true}, {"hrduracao", "Duração", false}, {"hrinicio", "Hr Início", false},
        {"hrfim", "Hr Fim", false}, {"nmfuncionario", "Funcionário", false}}},
      {"actconsultaordserv", "Ord Serviço",
       "SELECT O.CDORDSERV, O.DTENTRADA, O.DTSAIDA, T.NMTPORDSERV, S.NMSTORDSERV FROM ORDSERV O "
       "LEFT JOIN STORDSERV S ON S.CDEMPRESA=O.CDEMPRESA AND S.CDSTORDSERV=O.CDSTORDSERV "
       "LEFT JOIN TPORDSERV T ON T.CDEMPRESA=O.CDEMPRESA AND T.CDTPORDSERV=O.CDTPORDSERV "
       "WHERE O.CDEMPRESA=:CDEMPRESA AND O.CDEQUIPAMENTO=:CDEQUIPAMENTO",
       {{"cdordserv", "Cód Ord Serv", false}, {"dtentrada", "Dt Entrada", false}, {"dtsaida", "Dt Saída", false},
        {"nmtpordserv", "Tipo", false}, {"nmstordserv", "Status", false}}},
  };
  return lista;
}

void Tfrmequipamento::AbrirConsulta(const std::string& nome) {
  // Kept even when nothing can be opened now, because afterScroll passes it back when another
  // record is shown. An empty name means no view is chosen.
  consultaAtual_ = nome;
  // setChecked does not emit triggered, so correcting the buttons here does not start this method
  // again through their slots. This is also what raises the button of the view shown before.
  for (const Consulta& c : consultas())
    if (QAction* a = findChild<QAction*>(QString::fromUtf8(c.nome))) a->setChecked(c.nome == nome);
  // Closed in every case: with no view chosen or no equipment code, the grid must end up empty.
  qryconsulta_->close();
  const bool temCodigo = qry_->active() && !qry_->isEmpty() && !nulo(*qry_, "cdequipamento");
  for (const Consulta& c : consultas()) {
    if (c.nome != nome || !temCodigo) continue;
    qryconsulta_->setSql(c.sql);
    qryconsulta_->setParam("CDEQUIPAMENTO", qry_->field("cdequipamento").asInt64());
    qryconsulta_->open();
    std::vector<widgets::Column> cols;
    for (const auto& [campo, titulo, soma] : c.colunas) {
      widgets::Column col = coluna(campo, titulo, true);
      if (soma) col.footer = widgets::Summary::Sum;
      cols.push_back(col);
    }
    // Set after the query is open, since the columns belong to the result of this view and replace
    // those of the previous one.
    grdconsulta_->setColumns(std::move(cols));
  }
}

bool Tfrmequipamento::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmequipamento::actSalvarExecute() {
  // An editor may still hold text that has not reached its field; taking the focus away makes it
  // finish before the checks read the dataset. The notes editor is written explicitly on the next
  // line.
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (auto* notas = findChild<messaging::view::DbTextoRico*>()) notas->gravar();
  if (qry_->editing()) {
    ValidarJustificativaStatus();
    // Taken from the dataset before the post, with the values as edited; both the patrimony rule
    // and the counters afterwards work on this copy.
    controller_->tela().Select(*qry_);
    TControllerEquipamento::ValidarPatrimonio(controller_->tela());
  }
  bool gravado = false;
  {
    salvando_ = true;
    // Resets the flag however the block is left. Salvar can raise an error, and a flag left on
    // would stop afterScroll from loading the copy of each record shown later.
    struct Fim {
      bool& f;
      ~Fim() { f = false; }
    } fim{salvando_};
    gravado = controlador().Salvar(true);
  }
  // A save that did not happen must not move the counters.
  if (!gravado) return;
  // Has to run before the copy on the next line, which makes both types equal and would leave
  // nothing to count. Changing from type 3 to type 5 adds one to 5 and takes one from 3; saving
  // again straight afterwards changes neither.
  controller_->AtualizarQtitemEquipamento();
  controller_->dado().CopiarObjeto(controller_->tela());
  edtcodigo()->setFocus();
}

void Tfrmequipamento::abrirTabela(const std::string& tabela, std::int64_t codigo) {
  // Leaving for another record is not offered while this one has unsaved edits.
  if (qry_->editing() || codigo <= 0) return;
  // Other forms open inside the main window; when this one stands elsewhere the cast gives null
  // and the request is dropped.
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

void Tfrmequipamento::actArquivosExecute() {
  if (!qry_->active() || qry_->isEmpty() || nulo(*qry_, "cdequipamento")) return;
  ui::view::Tfrmdlgarquivo::Executar("equipamento", qry_->field("cdequipamento").asString(), "arquivo");
}

void Tfrmequipamento::actKmHorimetroExecute() {
  // Checked again here although the option is hidden for other types. Readings are entered only
  // for a stored record with a code, since they are linked to it through that code.
  if (!comKm_ || qry_->editing() || !qry_->active() || qry_->isEmpty() || nulo(*qry_, "cdequipamento")) return;
  // The equipment's readings; the editor gives each one posted the readings
  // of its next revision and warns when a trigger is reached.
  ui::TRecTabela r;
  // Puts the record into its initial state first; the fields set below would be lost if this came
  // after them.
  r.iniciar();
  r.nmtabela = "kmhorimetro";
  r.codigo = qry_->field("cdequipamento").asInt64();
  r.nmcodigo = "cdequipamento";
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

// Serves both quick-add buttons: the table word gives the table to insert into and, with "cd" in
// front, the field that receives the new code.
void Tfrmequipamento::NovoRegistro(const std::string& tabela, const std::string& titulo) {
  if (!qry_->editing()) return;
  std::string codigo;
  // A cancelled dialog and a blank code both leave the field as it was.
  if (!ui::view::NovoRegistroTabela(tabela, titulo, "", codigo, false, false) || core::trimBlanks(codigo).empty()) return;
  // The lookup list is refreshed before the field takes the code, so the new brand or model is
  // already there to be shown by name.
  if (persistence::hasDtmmain()) persistence::dtmmain().RetornarDataSourceTabela(tabela).refresh();
  qry_->field("cd" + tabela).setInt64(core::parseInt64(codigo));
}

void Tfrmequipamento::ValidarJustificativaStatus() {
  // An incomplete record passes silently here; a missing type is reported when the record is
  // posted.
  if (nulo(*qry_, "cdtpequipamento") || nulo(*qry_, "cdstequipamento")) return;
  if (TGetSQL::getStr("select bojustificativastatus from tpequipamento where cdempresa = :e and cdtpequipamento = :t",
                      {{"e", session().cdempresa()}, {"t", qry_->field("cdtpequipamento").asInt64()}}) != "S")
    return;
  db::Query st(session().confire());
  st.setSql("select nmstequipamento, bogerarinfo from stequipamento where cdempresa = :e and cdstequipamento = :s");
  st.setParam("e", session().cdempresa());
  st.setParam("s", qry_->field("cdstequipamento").asInt64());
  st.open();
  // Only a status not flagged "S" asks for a reason. This is the same flag that makes the status
  // handler set quantity and balance to 0.
  if (st.isEmpty() || st.field("bogerarinfo").asString() == "S") return;
  const std::string texto = nulo(*qry_, "dsjustificativastatus") ? std::string()
                                                                 : core::trimBlanks(qry_->field("dsjustificativastatus").asString());
  // Counted after conversion to QString, so accented letters count as one: "manutenção" has 10
  // characters but takes 12 bytes in UTF-8. Blanks around the text were trimmed and do not help to
  // reach 15.
  if (QString::fromStdString(texto).size() >= 15) return;
  // Brings the page to the front before raising the error, so the field named in it can be seen.
  mostrarPagina("Justificativa de Mudança de Status");
  throw core::ValidationError("Justificativa para a mudança de status " + st.field("nmstequipamento").asString() +
                                  " deve ser preenchida com o tamanho mínimo de 15 caracteres.",
                              "dsjustificativastatus");
}

void Tfrmequipamento::actAjustarSaldoExecute() {
  // The recalculation writes the row directly, outside this dataset, so it is refused while edits
  // are pending.
  if (qry_->editing() || !qry_->active() || qry_->isEmpty()) return;
  const std::int32_t cd = qry_->field("cdequipamento").asInteger();
  // The record is opened again because the dataset still shows the old balance; if the equipment
  // is no longer there, nothing is reloaded.
  if (TModelEquipamento::AtualizarSaldo(cd)) Abrir(cd);
}

// The window starts in browse mode with the data locked and the cursor in the code box, ready to
// look up an equipment.
void Tfrmequipamento::aoMostrar() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Equipamento"));
  edtcodigo()->setFocus();
}

}  // namespace orvane::services::view
