#pragma once
// The documents of the tax-file fixtures, saved the way the forms save them
// rather than as rows: an outgoing invoice by its record's insert of the
// whole invoice (header, items and receivables) followed by the invoice
// controller's save step (the counters the items move), a goods receipt by the
// receipt's save (entry, items, the stock and order balances), a CT-e typed
// into the CT-e form's rows and saved by the form's own rules without its
// screen. The fixtures name the columns they set as a column list and a list
// of literals, in the way they used to write the rows.
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/errors.h"
#include "core/text.h"
#include "invoicing/invoices/controller/saida.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/uf.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "persistence/classe/gerar.h"
#include "platform/db/connection.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "tests/support/testsession.h"
#include "transport/cte/controller/form_cte.h"
#include "ui/record/classe/registro.h"

namespace orvane::sped::teste {

// "a, b, c" as its trimmed pieces; a quoted literal keeps its commas.
inline std::vector<std::string> pecasDoc(const std::string& lista) {
  std::vector<std::string> r;
  std::string atual;
  bool aspas = false;
  for (const char ch : lista) {
    if (ch == '\'') aspas = !aspas;
    if (ch == ',' && !aspas) {
      r.push_back(core::trimBlanks(atual));
      atual.clear();
    } else {
      atual += ch;
    }
  }
  if (!core::trimBlanks(atual).empty() || !r.empty()) r.push_back(core::trimBlanks(atual));
  return r;
}

// One literal: 'text' ('2024-01-15' a date), null, or a number.
inline core::Value literalDoc(const std::string& t) {
  if (t == "null") return core::Value{};
  if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') {
    const std::string s = t.substr(1, t.size() - 2);
    if (s.size() == 10 && s[4] == '-' && s[7] == '-' && std::isdigit(static_cast<unsigned char>(s[0])))
      return core::Date::fromCivil(std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2)));
    return s;
  }
  if (t.find('.') != std::string::npos || t.find('e') != std::string::npos) return core::parseDouble(t);
  return static_cast<std::int64_t>(std::stoll(t));
}

// Sets each column of `cols` on the record to its literal in `vals`.
inline void definirDoc(persistence::TPersistentObject& r, const std::string& cols, const std::string& vals) {
  const auto c = pecasDoc(cols), v = pecasDoc(vals);
  if (c.size() != v.size()) throw std::logic_error("columns and values differ: " + cols + " / " + vals);
  for (std::size_t i = 0; i < c.size(); ++i) {
    const persistence::Column* coluna = r.meta().find(c[i]);
    if (!coluna) throw std::logic_error("no column " + c[i] + " in " + r.tableName());
    coluna->set(r, literalDoc(v[i]));
  }
}

// Sets each field of `cols` on the dataset's row to its literal in `vals`, in
// the order given, as the person types them: each field's rule runs.
inline void digitarDoc(platform::db::Dataset& d, const std::string& cols, const std::string& vals) {
  const auto c = pecasDoc(cols), v = pecasDoc(vals);
  if (c.size() != v.size()) throw std::logic_error("columns and values differ: " + cols + " / " + vals);
  for (std::size_t i = 0; i < c.size(); ++i) d.field(c[i]).setValue(literalDoc(v[i]));
}

// A form without controls, for the form rules that run without a screen.
class TelaSemControles : public platform::widgets::FormSurface {
 public:
  std::vector<std::string> controls(std::optional<int> = {}) const override { return {}; }
  bool has(std::string_view) const override { return false; }
  platform::widgets::ControlKind kind(std::string_view) const override { return {}; }
  int tag(std::string_view) const override { return 0; }
  bool isEnabled(std::string_view) const override { return false; }
  bool isVisible(std::string_view) const override { return false; }
  void setEnabled(std::string_view, bool) override {}
  void setVisible(std::string_view, bool) override {}
  void setReadOnly(std::string_view, bool) override {}
  void setFocus(std::string_view) override {}
  void setColor(std::string_view, platform::widgets::Color) override {}
  std::string text(std::string_view) const override { return {}; }
  void setText(std::string_view, std::string_view) override {}
};

// A new CT-e on the CT-e form's rows (its defaults and type already set by
// the form's rules), saved by the form's save over a record controller of no
// screen.
class CteDoFormulario {
 public:
  CteDoFormulario()
      : ctl_(c_, tela_, transport::TelaFormCte{}),
        reg_(nullptr, "cte", transport::TControllerFormCte::fexibe, "a", *c_.qry, "", true) {
    c_.qry->open();
    c_.abrirDetalhes();
    ctl_.LigarCampos();
    ctl_.LigarRegistro(reg_);
    reg_.Novo();
    ctl_.NovoRegistro();
  }
  platform::db::Dataset& linha() { return *c_.qry; }
  transport::ConsultasCte& consultas() { return c_; }
  // Further fields typed, in the order given (values the form computes from
  // the documents carried, as the freight, are typed after them).
  CteDoFormulario& digitar(const std::string& cols, const std::string& vals) {
    digitarDoc(*c_.qry, cols, vals);
    return *this;
  }
  // A document carried (a row of the NF-e grid).
  void nfe(const std::string& cols, const std::string& vals) {
    c_.cteinfdocnfe->append();
    digitarDoc(*c_.cteinfdocnfe, cols, vals);
    c_.cteinfdocnfe->post();
  }
  void gravar() {
    if (!ctl_.Salvar(reg_)) throw std::logic_error("the CT-e form did not save the CT-e");
  }

 private:
  transport::ConsultasCte c_;
  TelaSemControles tela_;
  transport::TControllerFormCte ctl_;
  ui::TRegistro reg_;
};

// The month's documents until they are saved.
class DocumentosFiscais {
 public:
  explicit DocumentosFiscais(testkit::TestSession& s) : s_(s) {}

  invoicing::TSaida& nota(int cdsaida) {
    auto& c = notas_[cdsaida];
    if (!c) c = std::make_unique<invoicing::TControllerSaida>();
    return c->tela;
  }
  invoicing::TITSaida& itemNota(int cdsaida) { return *nota(cdsaida).itsaida.New(); }
  finance::TDuplicata& duplicata(int cdsaida) { return *nota(cdsaida).duplicata.New(); }
  receipts::TEntrada& compra(int cdentrada) {
    auto& e = compras_[cdentrada];
    if (!e) e = std::make_unique<receipts::TEntrada>();
    return *e;
  }
  receipts::TITentrada& itemCompra(int cdentrada) { return *compra(cdentrada).itentrada.New(); }
  // A document begun and not saved is dropped.
  void descartarNota(int cdsaida) { notas_.erase(cdsaida); }
  // A document written as the row it is inserted as ("insert into entrada
  // (cols) values (literals)" and alike for itentrada, saida, itsaida and
  // duplicata): the columns go to the document's record, saved with the others.
  void documento(const std::string& insercao) {
    const std::size_t a = insercao.find('('), b = insercao.find(") values (");
    if (insercao.rfind("insert into ", 0) != 0 || a == std::string::npos || b == std::string::npos ||
        insercao.back() != ')')
      throw std::logic_error("not an insert of a document: " + insercao);
    const std::string tabela = core::trimBlanks(insercao.substr(12, a - 12));
    const std::string cols = insercao.substr(a + 1, b - a - 1);
    const std::string vals = insercao.substr(b + 10, insercao.size() - b - 11);
    const auto c = pecasDoc(cols), v = pecasDoc(vals);
    auto valor = [&](const char* coluna) {
      for (std::size_t i = 0; i < c.size() && i < v.size(); ++i)
        if (c[i] == coluna) return static_cast<int>(std::stoll(v[i]));
      throw std::logic_error(std::string("no ") + coluna + " in " + insercao);
    };
    persistence::TPersistentObject* r = nullptr;
    if (tabela == "saida")
      r = &nota(valor("cdsaida"));
    else if (tabela == "itsaida")
      r = &itemNota(valor("cdsaida"));
    else if (tabela == "duplicata")
      r = &duplicata(valor("cdsaida"));
    else if (tabela == "entrada")
      r = &compra(valor("cdentrada"));
    else if (tabela == "itentrada")
      r = &itemCompra(valor("cdentrada"));
    else
      throw std::logic_error("not a document table: " + tabela);
    definirDoc(*r, cols, vals);
  }
  // A new CT-e of the company with the fields typed in the order given
  // (`cols`, `vals`); saved with the documents begun after it. The session lists the
  // CT-e rules read (company, CFOP, states) are the database's as it is then.
  CteDoFormulario& cte(const std::string& cols, const std::string& vals) {
    // The documents begun before are saved first: the form numbers the CT-e's
    // receivables as they are typed.
    gravar();
    if (!empresaCte_) {
      empresaCte_ = std::make_unique<masterdata::TEmpresa>();
      empresaCte_->CarregarEmpresa(s_.cdempresa());
      cfopCte_.Ler("", false);
      ufCte_.LerTudo();
      auto& sc = transport::sessaoCte();
      sc.empresa = empresaCte_.get();
      sc.cfop = &cfopCte_;
      sc.uf = &ufCte_;
    }
    ctes_.push_back(std::make_unique<CteDoFormulario>());
    emFormulario([&] { digitarDoc(ctes_.back()->linha(), cols, vals); });
    return *ctes_.back();
  }
  // What the CT-e form stops with silently (after telling the person) as a
  // failure naming what the person was told.
  void emFormulario(const std::function<void()>& f) {
    try {
      f();
    } catch (const core::Abort&) {
      throw std::logic_error("the CT-e form stopped: " +
                             (s_.person.messages().empty() ? std::string() : s_.person.messages().back().text));
    }
  }
  ~DocumentosFiscais() {
    if (empresaCte_) transport::sessaoCte() = {};
  }

  // Saves every document not yet saved, each in the order it was begun.
  void gravar() {
    for (auto& [cd, c] : notas_) {
      c->tela.InsertTudo(false);
      platform::db::Transaction tr(s_.confire());
      c->salvar(tr);
      tr.commit();
    }
    notas_.clear();
    for (auto& [cd, e] : compras_) receipts::TControllerEntrada::Salvar(*e, receipts::TEntrada());
    compras_.clear();
    // The codes the fixtures gave their documents are taken: the generators
    // the forms number with follow them.
    for (const char* t : {"saida", "itsaida", "duplicata", "entrada", "itentrada", "cte"})
      persistence::TGerar::AlterarSequencia(t, 0, "");
    for (auto& c : ctes_) emFormulario([&] { c->gravar(); });
    ctes_.clear();
  }
  // What the authority's answer leaves on a saved CT-e (its situation and
  // key), recorded as the issuing road records it: the sending itself is the
  // road test's, against the local authority.
  void resposta(std::int64_t cdcte, const std::string& nustdocumento, const std::string& chave) {
    s_.confire().execute("update cte set nustdocumento=:s, nuchavenfe=:k where cdempresa=:e and cdcte=:c",
                         {{"s", nustdocumento}, {"k", chave.empty() ? core::Value{} : core::Value{chave}},
                          {"e", s_.cdempresa()}, {"c", cdcte}});
  }

 private:
  testkit::TestSession& s_;
  std::map<int, std::unique_ptr<invoicing::TControllerSaida>> notas_;
  std::map<int, std::unique_ptr<receipts::TEntrada>> compras_;
  std::vector<std::unique_ptr<CteDoFormulario>> ctes_;
  std::unique_ptr<masterdata::TEmpresa> empresaCte_;
  masterdata::TcfopList cfopCte_;
  masterdata::TufList ufCte_;
};

}  // namespace orvane::sped::teste
