// The municipality group of the NFS-e page of "Configuração" and the credential
// fields captioned by its provider family; the rules are
// controller/configuracao_nfse.h.
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "dfe/nfse/core/configuracoes.h"
#include "einvoice/settings/controller/configuracao_nfse.h"
#include "einvoice/settings/view/zazi.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/qtext.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoice::view {

namespace {

using orvane::platform::widgets::qs;
using dfe::nfse::TCampoCredencial;

// The credential fields of the page (their rows of the "Acesso ao serviço" group),
// by the issuer's field each holds.
struct CampoCredencial {
  // Compared with TCredencial::Campo to tell whether the chosen family reads this field.
  TCampoCredencial campo;
  // The object name serves twice in aplicarProvedorNFSe: it finds the line edit and it is the key
  // asked of the user's rights. A name without a control in the dialog is skipped there.
  const char* nome;
};
const CampoCredencial kCredenciais[] = {{TCampoCredencial::Usuario, "edtnfseuserweb"},
                                        {TCampoCredencial::Senha, "edtnfsesenhaweb"},
                                        {TCampoCredencial::FraseSecreta, "edtnfsewebfrasesecr"},
                                        {TCampoCredencial::ChaveAcesso, "edtnfsewebchaveacesso"},
                                        {TCampoCredencial::ChaveAutorizacao, "edtnfsewebchaveautoriz"}};

// One text row of the municipality group. The order of kEnderecos is the order of the rows on the
// page.
struct CampoEndereco {
  // carregarMunicipioNFSe and municipioNFSe look the fields up by these same literal names, so a
  // name changed here has to change there too.
  const char* nome;
  const char* rotulo;
  const char* dica;
};
const CampoEndereco kEnderecos[] = {
    {"edtnfseurlproducao", "Endereço de produção",
     "O endereço de recepção do provedor em produção: os outros serviços o seguem. Vazio: o da tabela do programa."},
    {"edtnfseurlhomologacao", "Endereço de homologação",
     "O endereço de recepção do ambiente de testes do provedor. No padrão nacional, o de todos os serviços nacionais "
     "de teste. Vazio: o da tabela do programa."},
    {"edtnfsensproducao", "Namespace de produção", "O namespace das mensagens do provedor em produção."},
    {"edtnfsenshomologacao", "Namespace de homologação", "O namespace das mensagens do ambiente de testes."},
    {"edtnfseparams", "Parâmetros",
     "As chaves do município na tabela de cidades (Chave1:Valor1|Chave2:Valor2), como APIPropria: ou Assinar:."}};

}  // namespace

// The form must already belong to a widget inside this dialog: that widget becomes the parent of
// the new controls, and controle() finds only descendants of the dialog. The version list stays
// empty here, since aplicarProvedorNFSe fills it from the provider.
void Tfrmsetzazi::montarMunicipioNFSe(QFormLayout* form) {
  QWidget* pai = form->parentWidget();
  lblnfsemunicipio_ = new QLabel(pai);
  lblnfsemunicipio_->setObjectName(QStringLiteral("lblnfsemunicipio"));
  form->addRow(QStringLiteral("Cidade"), lblnfsemunicipio_);
  auto* provedor = new QComboBox(pai);
  provedor->setObjectName(QStringLiteral("cbxnfseprovedor"));
  for (const std::string& p : TControllerConfiguracaoNFSe::Provedores()) provedor->addItem(qs(p));
  form->addRow(QStringLiteral("Provedor"), provedor);
  auto* versao = new QComboBox(pai);
  versao->setObjectName(QStringLiteral("cbxnfseversao"));
  form->addRow(QStringLiteral("Versão"), versao);
  for (const CampoEndereco& e : kEnderecos) {
    auto* l = new QLineEdit(pai);
    l->setObjectName(QString::fromUtf8(e.nome));
    l->setToolTip(QString::fromUtf8(e.dica));
    form->addRow(QString::fromUtf8(e.rotulo), l);
  }
  lblnfsecredenciais_ = new QLabel(pai);
  lblnfsecredenciais_->setObjectName(QStringLiteral("lblnfsecredenciais"));
  lblnfsecredenciais_->setWordWrap(true);
  form->addRow(QStringLiteral("Credenciais"), lblnfsecredenciais_);

  // Connected after the providers were added, so filling the list does not run it. While
  // carregando_ is set the three handlers do nothing.
  connect(provedor, &QComboBox::currentTextChanged, this, [this] {
    if (!carregando_) ui::view::acao(this, [this] { aplicarProvedorNFSe(true); });
  });
  // A change of version passes false: rebuilding the list would clear it and lose the version just
  // picked.
  connect(versao, &QComboBox::currentTextChanged, this, [this] {
    if (!carregando_) ui::view::acao(this, [this] { aplicarProvedorNFSe(false); });
  });
  // Runs on Enter or when the field is left, so the keys are not read half typed.
  connect(controle<QLineEdit>("edtnfseparams"), &QLineEdit::editingFinished, this, [this] {
    if (!carregando_) ui::view::acao(this, [this] { aplicarProvedorNFSe(false); });
  });
}

// Fills the group from the company's municipality. The order matters: the provider first, then the
// list of its versions, then the stored version, and last the credentials for that pair.
void Tfrmsetzazi::carregarMunicipioNFSe() {
  municipio_ = std::make_unique<CidadeNFSe>(TControllerConfiguracaoNFSe::Ler(persistence::session().cdempresa()));
  const CidadeNFSe& c = *municipio_;
  lblnfsemunicipio_->setText(c.cdmunicipio == 0 ? QStringLiteral("A empresa não tem município no cadastro.")
                                                 : qs(c.nmmunicipio + " - " + c.sguf + " (" +
                                                      std::to_string(c.cdmunicipio) + ")"));
  auto* provedor = controle<QComboBox>("cbxnfseprovedor");
  // A list that is not editable selects only texts it holds, so a stored provider unknown to the
  // program is added first; otherwise the page would show another one in its place. The version
  // below is treated the same way.
  if (provedor->findText(qs(c.provedor)) < 0 && !c.provedor.empty()) provedor->addItem(qs(c.provedor));
  provedor->setCurrentText(qs(c.provedor));
  controle<QLineEdit>("edtnfseurlproducao")->setText(qs(c.urlproducao));
  controle<QLineEdit>("edtnfseurlhomologacao")->setText(qs(c.urlhomologacao));
  controle<QLineEdit>("edtnfsensproducao")->setText(qs(c.nsproducao));
  controle<QLineEdit>("edtnfsenshomologacao")->setText(qs(c.nshomologacao));
  controle<QLineEdit>("edtnfseparams")->setText(qs(c.params));
  // Builds the version list of this provider; a version selected earlier would be wiped by the
  // clear() in there.
  aplicarProvedorNFSe(true);
  auto* versao = controle<QComboBox>("cbxnfseversao");
  if (!c.versao.empty()) {
    if (versao->findText(qs(c.versao)) < 0) versao->addItem(qs(c.versao));
    versao->setCurrentText(qs(c.versao));
  }
  aplicarProvedorNFSe(false);
  // Without a municipality there is no row to choose a family for.
  for (const char* n : {"cbxnfseprovedor", "cbxnfseversao", "edtnfseurlproducao", "edtnfseurlhomologacao",
                        "edtnfsensproducao", "edtnfsenshomologacao", "edtnfseparams"})
    habilitar(controle<QWidget>(n), c.cdmunicipio != 0);
}

// Brings the page in line with the provider, version and parameters on screen, saved or not. With
// `versoes` the version list is rebuilt first.
void Tfrmsetzazi::aplicarProvedorNFSe(bool versoes) {
  if (versoes) {
    auto* v = controle<QComboBox>("cbxnfseversao");
    // clear() and the first addItem() change the current text and would call this method again
    // through the version's handler. The former value is put back, not false, so that a load
    // already under way stays muted.
    const bool antes = carregando_;
    carregando_ = true;
    v->clear();
    for (const std::string& t :
         TControllerConfiguracaoNFSe::Versoes(controle<QComboBox>("cbxnfseprovedor")->currentText().toStdString()))
      v->addItem(qs(t));
    carregando_ = antes;
  }
  // Before the municipality is loaded there is nothing to ask credentials for; only the version
  // list is filled.
  if (!municipio_) return;
  const CidadeNFSe c = municipioNFSe();
  const std::vector<dfe::nfse::TCredencial> lidas =
      c.cdmunicipio == 0 ? std::vector<dfe::nfse::TCredencial>{} : TControllerConfiguracaoNFSe::Credenciais(c);
  QGroupBox* grupo = nullptr;
  for (const CampoCredencial& k : kCredenciais) {
    auto* campo = controle<QLineEdit>(k.nome);
    if (!campo) continue;
    auto* form = qobject_cast<QFormLayout*>(campo->parentWidget()->layout());
    grupo = qobject_cast<QGroupBox*>(campo->parentWidget());
    const dfe::nfse::TCredencial* lida = nullptr;
    for (const dfe::nfse::TCredencial& l : lidas)
      if (l.Campo == k.campo) lida = &l;
    // The caption changes only for a field the family reads; a hidden row keeps its old one. A
    // credential labelled "Token" that is not mandatory shows as "Token (opcional)".
    if (form) {
      if (auto* rotulo = qobject_cast<QLabel*>(form->labelForField(campo)); rotulo && lida)
        rotulo->setText(qs(lida->Rotulo + (lida->Obrigatoria ? "" : " (opcional)")));
      // Both conditions must hold: a field the family reads stays hidden when the user's rights
      // hide it.
      form->setRowVisible(campo, lida != nullptr && direitos_.mayShow(k.nome));
    }
  }
  // The group box comes from the fields found above; with no credential to fill in, the whole box
  // goes, not just its rows.
  if (grupo) grupo->setVisible(!lidas.empty() && direitos_.mayShow(grupo->objectName().toStdString()));
  std::string nota;
  if (c.cdmunicipio == 0) nota = "Cadastre o município da empresa para escolher o provedor.";
  else if (lidas.empty()) nota = "O provedor " + c.provedor + " identifica a empresa só pelo certificado digital.";
  else nota = "O provedor " + c.provedor + " pede as credenciais do grupo \"Acesso ao serviço\".";
  lblnfsecredenciais_->setText(qs(nota));
}

// The municipality as the page shows it now: a copy of the loaded record with the seven editable
// values replaced, trimmed of outer blanks. Code, name and state come from the loaded record, and
// municipio_ itself is not changed.
CidadeNFSe Tfrmsetzazi::municipioNFSe() const {
  CidadeNFSe c = municipio_ ? *municipio_ : CidadeNFSe{};
  c.provedor = controle<QComboBox>("cbxnfseprovedor")->currentText().trimmed().toStdString();
  c.versao = controle<QComboBox>("cbxnfseversao")->currentText().trimmed().toStdString();
  c.urlproducao = controle<QLineEdit>("edtnfseurlproducao")->text().trimmed().toStdString();
  c.urlhomologacao = controle<QLineEdit>("edtnfseurlhomologacao")->text().trimmed().toStdString();
  c.nsproducao = controle<QLineEdit>("edtnfsensproducao")->text().trimmed().toStdString();
  c.nshomologacao = controle<QLineEdit>("edtnfsenshomologacao")->text().trimmed().toStdString();
  c.params = controle<QLineEdit>("edtnfseparams")->text().trimmed().toStdString();
  return c;
}

}  // namespace orvane::einvoice::view
