/*
 * Binds the inputs of one professional's record to a single query and carries that record from
 * opening to saving. The constructor creates the query first, since the inputs are built on it,
 * then the controller, and attaches the dataset hooks once the query is open. From then on a
 * change of record or of state redraws the phone masks, and each post passes the CPF check.
 * Opening goes straight to the controller, while saving first checks the name.
 */
#include "hr/training/view/profissional.h"
#include "ui/record/view/form_registro.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "core/errors.h"
#include "core/text.h"
#include "hr/timeclock/view/formularios.h"
#include "masterdata/company/controller/funcionario.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"

namespace orvane::hr::view {

namespace db = platform::db;
using namespace ui::view::registro;
using persistence::session;

// Returns a reference to the slot, so the constructor and destructor can assign to it. It holds
// the first window built while the slot was empty; a later window does not replace it.
TfrmProfissional*& TfrmProfissional::ativo() {
  static TfrmProfissional* f = nullptr;
  return f;
}

TfrmProfissional::TfrmProfissional(QWidget* owner) : RecordFormWindow(owner, "frmprofissional", "Profissional") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM PROFISSIONAL WHERE CDEMPRESA=:CDEMPRESA AND CDPROFISSIONAL=:CDPROFISSIONAL");
  qry_->setUpdateTable("profissional");
  db::Dataset& ds = *qry_;

  const Cabecalho cab = criarCabecalho("Profissional");
  cab.grade->addWidget(new QLabel("Nome", this), 1, 2);
  cab.grade->addWidget(campo(ds, "nmprofissional", this), 1, 3);
  QTabWidget* pgc = criarPaginas();
  auto* cadastro = new QWidget(pgc);
  cadastro->setObjectName("tbscadastro");
  auto* cl = new QVBoxLayout(cadastro);
  Grade end = grupo("Endereço Comercial", "gbxendereco", cadastro);
  end.par("CEP", mascaraCep(ds, "nucep", end.dono));
  end.par("Endereço", campo(ds, "dsendereco", end.dono));
  end.par("Número", campo(ds, "dsnumero", end.dono));
  end.par("Complemento", campo(ds, "dscomplemento", end.dono));
  end.par("Bairro", campo(ds, "nmbairro", end.dono));
  end.par("UF", lookup(ds, "cduf", "uf", end.dono, "nmuf"));
  end.par("Cidade", cidadeDoEstado(ds, "cduf", lookup(ds, "cdmunicipio", "municipio", end.dono)));
  // The first element spells out std::pair so the list's type can be deduced; the braced elements
  // after it convert to that type.
  for (auto [f, rotulo] : {std::pair{"nufone1", "Fone"}, {"nufone2", "Fone"}, {"nufone3", "Fone"}})
    end.par(rotulo, campo(ds, f, end.dono));
  cl->addWidget(end.dono);
  Grade pes = grupo("Dados Pessoal", "gbxpessoal", cadastro);
  pes.par("CPF", mascaraCpf(ds, "nucpf", pes.dono));
  pes.par("Mãe", campo(ds, "nmmae", pes.dono));
  pes.par("Pai", campo(ds, "nmpai", pes.dono));
  pes.par("Sexo", escolha(ds, "cdsexo", {{"M", "MASCULINO"}, {"F", "FEMININO"}, {"I", "INDETERMINADO"}}, pes.dono));
  pes.par("Conjuge", campo(ds, "nmconjuge", pes.dono));
  pes.par("Identidade", campo(ds, "nuidentid", pes.dono));
  pes.par("Estado Civil", escolha(ds, "cdestcivil",
                                  {{"S", "SOLTEIRO"}, {"C", "CASADO"}, {"D", "DIVORCIADO"}, {"V", "VIÚVO"}, {"A", "AMASIADO"}},
                                  pes.dono));
  pes.par("Dt Nasc.", dataEdit(ds, "dtnascimento", pes.dono));
  cl->addWidget(pes.dono);
  Grade out = grupo("Outros", "gbxoutros", cadastro);
  out.par("Site", campo(ds, "homepage", out.dono, false));
  out.par("e-mail", campo(ds, "email", out.dono, false));
  out.par("Especialid.", lookup(ds, "cdespecialidade", "especialidade", out.dono));
  out.par("Registro", campo(ds, "nuregistro", out.dono));
  cl->addWidget(out.dono);
  cl->addStretch(1);
  pgc->addTab(cadastro, "Cadastro");
  auto* observacao = new QWidget(pgc);
  observacao->setObjectName("tbsobservacao");
  auto* ol = new QVBoxLayout(observacao);
  ol->addWidget(memo(ds, "dsobservacao", observacao));
  pgc->addTab(observacao, QString::fromUtf8("Observação"));

  // The form's user reports, on the record shown.
  botaoImprimir(this, barraRegistro(), "profissional", *qry_);
  ui::TRegistro& reg = criarControlador("profissional", "Profissional", "o", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // A starting key, so the query can open before a record is chosen. Abrir later brings the wanted
  // one through the controller.
  qry_->setParam("CDPROFISSIONAL", std::int64_t{-1});
  qry_->open();
  qry_->setDisplayName("nmprofissional", "Nome");
  qry_->setDisplayName("cdespecialidade", "Especialidade");
  qry_->setRequired("cdespecialidade", true);
  reg.setSchemaAdapter({qry_.get()});
  // Set after the open above, so that first open does not run it; the constructor calls
  // mascarasFone itself at the end.
  qry_->afterScroll = [this](db::Dataset&) { mascarasFone(); };
  qry_->onChange("cduf", [this](db::Field&) { mascarasFone(); });
  qry_->onValidate("dtnascimento", [](db::Field& c) { ui::TRegistro::consistir_data_nascimento(c); });
  for (const char* fone : {"nufone1", "nufone2", "nufone3"})
    qry_->onValidate(fone, [](db::Field& c) { ui::TRegistro::check_numero_telefone(c); });
  // The CPF check comes first: if it throws, set_update is not reached and the post stops there.
  qry_->beforePost = [](db::Dataset& d) {
    masterdata::ConsistirCPFDataSet(d, "profissional", "Profissional", true);
    ui::TRegistro::set_update(d);
  };

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  mascarasFone();
  if (!ativo()) ativo() = this;
}

// Only the window in the slot empties it, so closing a second window leaves the first one
// registered.
TfrmProfissional::~TfrmProfissional() {
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmProfissional::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Chooses one mask for all three phones from the state of the current record. With no record, or
// with the state still null, it asks for the mask of state 0.
void TfrmProfissional::mascarasFone() {
  // A record being inserted is not counted yet, but its state is already chosen.
  const bool semRegistro = !qry_->active() || (qry_->isEmpty() && qry_->state() != db::Dataset::State::Insert);
  const std::int32_t uf = semRegistro || qry_->field("cduf").isNull()
                              ? 0
                              : qry_->field("cduf").asInteger();
  // The length of the mask decides: 13 characters keep the shorter form, 14 select the nine-digit
  // one.
  const bool nove = masterdata::TControllerFuncionario::MascaraFone(uf).size() > 13;
  for (const char* fone : {"nufone1", "nufone2", "nufone3"}) ui::view::registro::mascaraFone(this, fone, nove);
}

// Focus is cleared first so that an input which hands over its text on losing focus does so before
// the name is read. The name is tested only while the record is being edited, and one made of
// blanks counts as empty. The exception leaves before the controller's save, so nothing is
// written.
void TfrmProfissional::actSalvarExecute() {
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qry_->editing()) {
    const db::Field n = qry_->field("nmprofissional");
    if (n.isNull() || core::trimBlanks(n.asString()).empty()) {
      // The cursor goes to the name before the throw, if the screen has that field.
      if (tela().has("nmprofissional")) tela().setFocus("nmprofissional");
      throw core::ValidationError("nome é um campo obrigatório.", "nmprofissional");
    }
  }
  controlador().Salvar(true);
}

}  // namespace orvane::hr::view
