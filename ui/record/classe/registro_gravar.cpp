// The writing half of the record-form controller: defaults of a new row, the
// choice of its code, the audit stamps, the apply with retries, deleting and
// giving a deleted code back, and the small field checks.
#include <algorithm>

#include "session/classe/sessao.h"
#include "session/rotina/strings.h"
#include "session/rotina/validadocumento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"
#include "ui/record/classe/registro.h"

namespace orvane::ui {

namespace db = platform::db;
namespace widgets = platform::widgets;
using app::TXStr;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace {

// A lost connection is not shown here: it goes on to the action wrapper, which
// asks whether to reconnect.
bool conexaoPerdida(const db::DbError& e) { return e.kind() == db::DbErrorKind::ConnectionLost; }

bool inRegistroGravar(const std::string& t, std::initializer_list<const char*> list) {
  for (const char* s : list)
    if (t == s) return true;
  return false;
}

core::Interaction& personRegistroGravar() { return persistence::session().interaction(); }

bool vazioOuZero(const db::Dataset& ds, const std::string& campo) {
  if (!ds.hasField(campo)) return false;
  db::Field f = ds.field(campo);
  return f.isNull() || f.asString().empty() || f.asString() == "0";
}

void atribuir(db::Dataset& ds, const std::string& campo, const core::Value& v) {
  if (ds.hasField(campo)) ds.field(campo).setValue(v);
}

// The code made of the person's document: the CNPJ's when it holds one, else
// the CPF's; 0 (the generator's code) for a CNPJ with letters or no document.
std::int64_t codigoDoDocumento(const db::Dataset& ds) {
  auto texto = [&ds](const char* campo) {
    return ds.hasField(campo) && !ds.field(campo).isNull() ? ds.field(campo).asString() : std::string();
  };
  // The document of the person's own type: the other type's document is
  // cleared when the row is posted, and the code would name a document the
  // person no longer carries.
  const std::string tp = texto("tppessoa");
  const std::string cnpj = tp == "F" ? std::string() : texto("nucnpj");
  if (!app::TCheckDocument::SemMascara(cnpj).empty()) return app::TCheckDocument::CodigoDoDocumento(cnpj);
  return tp == "J" ? 0 : app::TCheckDocument::CodigoDoDocumento(texto("nucpf"));
}

}  // namespace

bool TRegistro::Lista_Tabela_menos_um(const std::string& atbl) {
  return inRegistroGravar(lower(atbl),
            {"conta",       "ordcompra",    "listapreco",   "grpequipamento", "produto",       "importacao",
             "ordproducao", "requisicaoproducao", "rpa",   "rhmaster",       "rhhora",        "locacao",
             "orcamento",   "cobranca",     "tpaprovacao",  "aviso",          "negociacao",    "parcelamento",
             "funcionario", "etapa",        "representante", "contrato",      "embarque",      "regrast",
             "transporte",  "equipamento",  "requisicao",   "solicitacao",    "treinamento",   "turno",
             "movto",       "rota",         "condpagto",    "tprateio",       "plcontabil0500", "tpcriterioorcamento",
             "tpcorrecao",  "tpresposta",   "grade",        "corridaquimica"});
}

bool TRegistro::MantemCodigoExcluido(const std::string& atbl) {
  return inRegistroGravar(lower(atbl), {"pedido", "livro", "saida", "ordcompra", "pedidomaterial", "solicitacao", "cte", "ordserv",
                          "duplicata", "entrada", "produto", "autpagto", "cliente", "fornecedor"});
}

// ---------------------------------------------------------------- new rows and stamps

void TRegistro::NewRecord(const std::string& atbl, const std::string& aexibe, const std::string& acd,
                          widgets::FormSurface* aform, const std::string& edtcodigo, db::Dataset& dataset,
                          std::int64_t& acodigoinsercao, const std::string& controleNome) {
  const std::string tbl = lower(atbl);
  const std::string chave = "cd" + tbl;
  if (dataset.hasField(chave)) {
    db::Field key = dataset.field(chave);
    if (acodigoinsercao != 0 && acd == "cd") {
      key.setInt64(acodigoinsercao);
    } else {
      if (Lista_Tabela_menos_um(tbl)) key.setInt64(-1);
      acodigoinsercao = key.asInt64();
    }
  }
  XRegistro::set_bo_value(dataset);
  // Every flag starts clear but the record's "Ativar": a record made now is
  // in use (a type left inactive would be missing from the lists that offer
  // the active ones only), as the quick insert makes its rows.
  if (dataset.hasField("boativar")) dataset.field("boativar").setString("S");
  if (dataset.hasField("cdst" + tbl)) {
    const std::int64_t st = XRegistro::Codigo_status_novo(tbl);
    if (st != 0) dataset.field("cdst" + tbl).setInt64(st);
  }
  if (aform && !edtcodigo.empty() && aform->has(edtcodigo) && acd == "cd" && dataset.hasField(chave) &&
      dataset.field(chave).asInt64() != -1)
    aform->setText(edtcodigo, dataset.field(chave).asString());
  const std::string nome = controleNome.empty() ? "edtnm" + tbl : controleNome;
  if (aform && acd == "cd" && dataset.hasField("nm" + tbl) && aform->has(nome)) aform->setFocus(nome);
  ConfigurarPanel(tbl, aexibe, acd, aform, dataset);
  set_insert(dataset);
}

void TRegistro::set_insert(db::Dataset& dataset) {
  persistence::SessionContext& s = persistence::session();
  atribuir(dataset, "tsinclusao", s.serverTimestamp());
  atribuir(dataset, "cdusuarioi", s.cdusuario());
  atribuir(dataset, "cdcomputadori", s.cdcomputador());
  if (vazioOuZero(dataset, "cdempresa")) dataset.field("cdempresa").setInt64(s.cdempresa());
}

namespace {

void carimbarAlteracao(db::Dataset& dataset) {
  persistence::SessionContext& s = persistence::session();
  atribuir(dataset, "tsalteracao", s.serverTimestamp());
  atribuir(dataset, "cdusuarioa", s.cdusuario());
  atribuir(dataset, "cdcomputadora", s.cdcomputador());
  if (vazioOuZero(dataset, "cdusuarioi")) TRegistro::set_insert(dataset);
}

// A text field whose value the person changed in this edit.
bool textoAlterado(db::Field& f) {
  if (f.type() != db::FieldType::Text || f.def().kind != db::FieldKind::Data || f.isNull()) return false;
  const core::Value old = f.oldValue();
  return core::isNull(old) || core::displayText(old) != f.asString();
}

}  // namespace

void TRegistro::set_update(db::Dataset& dataset) {
  carimbarAlteracao(dataset);
  for (int i = 0; i < dataset.fieldCount(); ++i) {
    db::Field f = dataset.field(i);
    if (!textoAlterado(f) || f.def().readOnly) continue;
    const std::string nome = lower(f.name());
    if (nome == "nufone1" || nome == "nufone2" || nome == "nufone3") continue;
    const std::string texto = f.asString();
    std::string limpo = core::trimControl(texto);
    if (limpo == texto) continue;
    // Values are bound, so apostrophes stay (D'Ávila).
    const std::string semAcento = TXStr::RetiraAcentos(limpo, false);
    if (semAcento != limpo) limpo = semAcento;
    f.setString(limpo);
  }
}

void TRegistro::setUpdate(db::Dataset& dataset) {
  carimbarAlteracao(dataset);
  for (int i = 0; i < dataset.fieldCount(); ++i) {
    db::Field f = dataset.field(i);
    if (!textoAlterado(f) || f.def().readOnly) continue;
    const std::string texto = f.asString();
    const std::string semAcento = TXStr::RetiraAcentos(texto, false);
    if (semAcento != texto) f.setString(semAcento);
  }
}

// ---------------------------------------------------------------- saving

std::int64_t TRegistro::novoCodigo() const { return persistence::TGerar::GerarCodigo(ftbl, "", 1, "saida", ""); }

std::string TRegistro::TraduzirErro(const std::string& mensagem) {
  if (mensagem.find("violation of FOREIGN KEY") == std::string::npos) return mensagem;
  std::string tabela;
  const std::string marca = "on table \"";
  if (std::size_t p = mensagem.find(marca); p != std::string::npos) {
    p += marca.size();
    tabela = mensagem.substr(p, mensagem.find('"', p) - p);
  }
  const std::string exibe =
      tabela.empty() || !persistence::hasSession() ? tabela : persistence::session().tabelas().nmexibe(tabela);
  return "Não é possível excluir o registro porque está vinculado a tabela \r'" + exibe + "'";
}

void TRegistro::falhaGravacao(const std::exception& e) {
  // A lost connection is the action wrapper's: it asks whether to reconnect.
  if (const auto* db = dynamic_cast<const db::DbError*>(&e); db && conexaoPerdida(*db)) throw *db;
  personRegistroGravar().error(persistence::MensagemErro(e));
  throw core::Abort();
}

// Step 3 of saving: the post. Without cached updates it writes at once, and a
// lock conflict is retried like an apply.
void TRegistro::postar() {
  if (!qry_.editing()) return;
  if (!adapter_.empty()) {
    qry_.post();
    return;
  }
  try {
    db::retryOnConflict([&] { qry_.post(); }, retry_);
  } catch (const db::DbError& e) {
    falhaGravacao(e);
  }
}

bool TRegistro::Salvar(bool boabrir) {
  const std::string k = campoChave();
  if (qry_.state() == DsState::Insert && qry_.hasField(k)) {
    db::Field key = qry_.field(k);
    if (key.isNull() || key.asString().empty()) {
      std::int64_t c = codigoinsercao;
      if (c == 0 && inRegistroGravar(ftbl, {"cliente", "fornecedor", "transportadora"})) {
        const app::TSessao* s = app::TSessao::instance();
        const bool reduzido = s && ((ftbl == "fornecedor" && s->empresa.bofornecedorcdreduzido == "S") ||
                                    (ftbl == "cliente" && s->empresa.boclientecdreduzido == "S") ||
                                    (ftbl == "transportadora" && s->empresa.botransportadoracdreduzido == "S"));
        if (!reduzido) c = codigoDoDocumento(qry_);
      }
      if (c == 0) c = novoCodigo();
      key.setInt64(c);
      codigoinsercao = c;
    }
    if (codigoinsercao == 0 || XRegistro::CodigoExiste(ftbl, key.asString())) {
      const std::int64_t c = novoCodigo();
      key.setInt64(c);
      codigoinsercao = c;
    }
    // Writing at once, a provisional -1 would reach the table: the code comes now.
    if (adapter_.empty() && key.asInt64() == -1) {
      const std::int64_t c = novoCodigo();
      key.setInt64(c);
      codigoinsercao = c;
    }
  }
  postar();
  if (qry_.hasField(k) && !qry_.isEmpty() && qry_.field(k).asInt64() == -1) {
    if (!qry_.editing()) qry_.edit();
    std::int64_t c = 0;
    if (ftbl == "produto" && servicosRegistro().nucdproduto && qry_.hasField("cdgrupo"))
      c = servicosRegistro().nucdproduto(qry_.field("cdgrupo").asInt64());
    if (c == 0) c = novoCodigo();
    qry_.field(k).setInt64(c);
    codigoinsercao = c;
    postar();
    // Detail rows of the new record carry its provisional key: they follow it.
    for (db::Query* q : adapter_) {
      if (q == &qry_ || !q->active() || !q->hasField(k)) continue;
      db::DatasetPositionGuard guard(*q);
      for (q->first(); !q->eof(); q->next()) {
        if (q->field(k).asInt64() != -1) continue;
        bool ro = q->field(k).def().readOnly;
        if (ro) q->setReadOnly(k, false);
        q->edit();
        q->field(k).setInt64(c);
        q->post();
        if (ro) q->setReadOnly(k, true);
      }
    }
  }
  // The detail tables the save writes rows of, announced with the record's own.
  std::vector<std::string> detalhes;
  for (db::Query* q : adapter_)
    if (q != &qry_ && q->active() && q->hasPendingChanges() && !q->updateTable().empty() &&
        !core::equalsIgnoreCase(q->updateTable(), ftbl) &&
        std::find(detalhes.begin(), detalhes.end(), q->updateTable()) == detalhes.end())
      detalhes.push_back(q->updateTable());
  try {
    aplicar_atualizacao();
  } catch (...) {
    // Nothing was written. The person's edits stay: the row goes back into
    // editing with its values and every change stays pending, so the person
    // can correct and save again.
    if (!qry_.isEmpty() && !qry_.editing()) qry_.edit();
    SetState(qry_.state());
    // A database error has been shown by the apply; anything else raised while
    // the changes were written (a detail row's check, a field rule) goes on to
    // the action, which shows its text.
    try {
      throw;
    } catch (const db::DbError& e) {
      if (conexaoPerdida(e)) throw;
      throw core::Abort();
    }
  }
  set_readonly_dados(true);
  set_grade_item(form_, false);
  const core::Value chave = qry_.hasField(k) && !qry_.isEmpty() ? qry_.field(k).value() : core::Value{};
  if (boabrir) RegistroAbrir(qry_.field(k).asInt64());
  ftstateregistro = srnavegar;
  chaveGravada_ = chave;
  ++gravacoes_;
  persistence::avisarTabela(ftbl);
  for (const std::string& t : detalhes) persistence::avisarTabela(t);
  return true;
}

void TRegistro::aplicarComPasso(const std::function<void(db::Transaction&)>& passo) {
  db::applyUpdates(qry_.connection(), adapter_, passo);
}

bool TRegistro::aplicar_atualizacao() {
  if (!adapter_.empty()) {
    try {
      db::retryOnConflict([&] { aplicarComPasso(passoGravacao_); }, retry_);
    } catch (const db::DbError& e) {
      if (!conexaoPerdida(e)) personRegistroGravar().error(persistence::MensagemErro(e));
      throw;
    }
  }
  SetState(DsState::Browse);
  return true;
}

// ---------------------------------------------------------------- deleting

bool TRegistro::Confirmar_Exclusao() {
  if (temEdit() && core::upperLatin(textoEdit()) != core::upperLatin(valorAberto())) {
    const std::string aberto = valorAberto();
    if (!personRegistroGravar().confirm("No momento está aberto o registro " + aberto + "\rvocê gostaria de abrir registro " +
                          textoEdit() + " para exclusão?")) {
      setTextoEdit(aberto);
      return false;
    }
    if (!RegistroAbrir(XRegistro::StrToCode(ftbl, textoEdit(), campoCodigo()))) return false;
  }
  return personRegistroGravar().ask(core::MessageKind::Confirmation,
                      "Tem certeza que deseja excluir\r" + fartigoI + " " + fexibe + " " + valorAberto() + "?",
                      core::ButtonYes | core::ButtonNo) != core::ButtonNo;
}

bool TRegistro::Excluir() {
  if (temEdit() && core::upperLatin(textoEdit()) != core::upperLatin(valorAberto())) {
    const std::string aberto = valorAberto();
    if (!personRegistroGravar().confirm("No momento está aberto o registro " + aberto + "\rvocê gostaria de abrir registro " +
                          textoEdit() + " para exclusão?")) {
      setTextoEdit(aberto);
      return false;
    }
    if (!RegistroAbrir(XRegistro::StrToCode(ftbl, textoEdit(), campoCodigo()))) return false;
  }
  if (!qry_.active() || qry_.isEmpty()) return false;
  if (!personRegistroGravar().confirm("Tem certeza que deseja excluir\r" + fartigoI + " " + fexibe + " " + valorAberto() + "?"))
    return false;
  const std::int64_t chave = chaveAberta();
  set_readonly_dados(false);
  try {
    if (adapter_.empty()) {
      try {
        db::retryOnConflict([&] { qry_.deleteRecord(); }, retry_);
      } catch (const db::DbError& e) {
        if (!conexaoPerdida(e)) personRegistroGravar().error(persistence::MensagemErro(e));
        throw;
      }
    } else {
      qry_.deleteRecord();
      if (passoExclusao_) {
        try {
          db::retryOnConflict([&] { aplicarComPasso(passoExclusao_); }, retry_);
        } catch (const db::DbError& e) {
          if (!conexaoPerdida(e)) personRegistroGravar().error(persistence::MensagemErro(e));
          throw;
        } catch (...) {
          // A refusal of the step: nothing was deleted, the record comes back.
          for (db::Query* q : adapter_) q->cancelUpdates();
          set_readonly_dados(true);
          SetState(qry_.state());
          throw;
        }
        SetState(DsState::Browse);
      } else {
        aplicar_atualizacao();
      }
    }
  } catch (const db::DbError& e) {
    for (db::Query* q : adapter_) q->cancelUpdates();
    set_readonly_dados(true);
    SetState(qry_.state());
    if (conexaoPerdida(e)) throw;
    return false;
  }
  SetState(qry_.state());
  setTextoEdit("");
  ConfigurarPanel(ftbl, fexibe, fcd, form_, qry_);
  if (!MantemCodigoExcluido(ftbl)) voltar_codigo_excluido(ftbl, chave);
  qry_.close();
  set_readonly_dados(true);
  festado = srvazio;
  persistence::avisarTabela(ftbl);
  return true;
}

bool TRegistro::Excluir_registro() {
  set_readonly_dados(false);
  qry_.deleteRecord();
  SetState(qry_.state());
  setTextoEdit("");
  ConfigurarPanel(ftbl, fexibe, fcd, form_, qry_);
  voltar_codigo_excluido(ftbl, 0);
  return true;
}

void TRegistro::voltar_codigo_excluido(const std::string& tbl, std::int64_t acodigo) {
  persistence::SessionContext& s = persistence::session();
  s.tabelas().CheckSeExiste(tbl);
  std::int64_t valor = TGetSQL::SQLMaxInt(tbl, "cd" + lower(tbl));
  if (acodigo > 0 && acodigo - 1 < valor) valor = acodigo - 1;
  // The generator moves down only while it still stands at the deleted code.
  persistence::TGerar::AlterarSequencia(tbl, valor, s.nucnpjEmpresa(), acodigo);
}

// ---------------------------------------------------------------- field checks

void TRegistro::check_numero_telefone(db::Field& field) {
  const std::string t = field.asString();
  if (t == "(  )    -" || t == "(  )     -    " || t == "(  )    -    ") return;
  const std::size_t n = core::utf8Length(TXStr::RemoverEspacosVazios(t));
  if (n >= 1 && n <= 12)
    throw core::ValidationError("Número do telefone preenchido incorretamente.\rFavor corrigir para continuar.",
                                field.name());
}

void TRegistro::check_numero_telefone(const std::string& texto) {
  const std::size_t n = core::utf8Length(TXStr::RemoverEspacosVazios(texto));
  if (n >= 1 && n <= 12)
    throw core::ValidationError("Número do telefone preenchido incorretamente.\rFavor corrigir para continuar.");
}

void TRegistro::consistir_data_nascimento(db::Field& field) {
  if (field.isNull()) return;
  if (field.asDate() < core::Date::fromCivil(1900, 1, 1))
    throw core::ValidationError("Data de nascimento não pode ser menor do que 01/01/1900.", field.name());
}

void TRegistro::consistir_data_nascimento(core::Date data) {
  if (!data.isEmpty() && data < core::Date::fromCivil(1900, 1, 1))
    throw core::ValidationError("Data de nascimento não pode ser menor do que 01/01/1900.");
}

bool TRegistro::consistir_numero_integer(db::Field& field, const std::string& texto) {
  if (core::utf8Length(texto) >= 11) throw core::ValidationError("Valor não é número inteiro válido.", field.name());
  field.setAsString(texto);
  return true;
}

bool TRegistro::existe_campo_repetido(db::Dataset& c, const std::string& nmcampo, const std::string& vlcampo) {
  if (!c.active() || !c.hasField(nmcampo)) return false;
  const db::Bookmark proprio = c.state() == DsState::Edit ? c.bookmark() : db::kNoBookmark;
  std::unique_ptr<db::Dataset> clone = c.cloneCursor();
  for (clone->first(); !clone->eof(); clone->next()) {
    if (proprio != db::kNoBookmark && clone->bookmark() == proprio) continue;
    if (clone->field(nmcampo).asString() == vlcampo) return true;
  }
  return false;
}

}  // namespace orvane::ui
