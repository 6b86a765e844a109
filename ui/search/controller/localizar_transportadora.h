#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/search/controller/consulta_paralela.h"
#include "ui/search/controller/localizar_base.h"

// The carrier search (page "Normal" is the family's search, page "Simples" a
// name list queried again on every change of the name) and the carrier-voucher
// search. The dialogs are ui/search/view/localizar_transportadora.h.
namespace orvane::ui {

class TLocalizarTransportadora : public TLocalizarBase {
 public:
  struct Textos {
    std::string nmtransportadora, rzsocial, dsendereco, nmbairro, fone, tppessoa, documento;
  };
  explicit TLocalizarTransportadora(platform::db::Connection& connection);
  ~TLocalizarTransportadora() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by cdTRANSPORTADORA"; }
  void Criterios(std::string& where) const override;

  // ---- "Simples"
  // The quick SELECT with its place holder "%s" for the condition.
  static std::string MontarConsultaSimples();
  // The statement on `coluna` ("nmtransportadora" or "rzsocial"); the typed
  // name goes as the parameter :padrao, never into the text.
  static std::string ConsultaSimples(const std::string& coluna);
  // The pattern of the name: anywhere (`contem`) or as prefix; empty when
  // nothing is to be queried (prefix and an empty name).
  static std::string Padrao(const std::string& nome, bool contem);
  // The same statement with the pattern written into it (its quotes doubled),
  // as the requeries off the screen thread run it; empty when nothing is to
  // be queried. A prefix runs on the name indexes.
  static std::string SqlSimples(const std::string& coluna, const std::string& nome, bool contem);
  // Queries the list again; false when nothing was queried (the list keeps its rows).
  bool LocalizarSimples(const std::string& coluna, const std::string& nome, bool contem);
  // Opens it again with its statement and parameter, when open.
  void AtualizarSimples();
  platform::db::Query& simples() { return *simples_; }
  // The list as the requeries off the screen thread fill it.
  TListaParalela& listaParalela() { return *simples_; }
  // Statements the list has sent.
  int consultasSimples() const { return consultas_; }

  Textos textos;

 private:
  std::unique_ptr<TListaParalela> simples_;
  int consultas_ = 0;
};

// The carrier-voucher search: the typed history and carrier beside the
// declared lookups `cdtptransportadoravale`, `cdsttransportadoravale`, the
// periods `dtemissao`, `dtbaixa` and the range `vlvalor`.
class TLocalizarTransportadoraVale : public TLocalizarBase {
 public:
  struct Textos {
    std::string dshistorico, cdtransportadora;
  };
  explicit TLocalizarTransportadoraVale(platform::db::Connection& connection);
  ~TLocalizarTransportadoraVale() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override {
    return "order by transportadoravale.dtemissao desc,transportadoravale.cdtransportadoravale desc";
  }
  void Criterios(std::string& where) const override;

  Textos textos;
};

}  // namespace orvane::ui
