// Repairs of a stored goods receipt: the spreads and ICMS of its items, their
// real costs and the review of their tax situations.
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "receipts/entries/orm/entrada.h"

namespace orvane::receipts {

using persistence::session;
namespace db = platform::db;

namespace {

void lerItens(TEntrada& e) {
  e.itentrada.LerSql("select * from itentrada where cdempresa = :e and cdentrada = :c order by cditentrada",
                     {{"e", e.cdempresa != 0 ? e.cdempresa : session().cdempresa()}, {"c", e.cdentrada}});
}

void gravarItens(TEntrada& e) {
  for (auto& it : e.itentrada) it->Update();
}

}  // namespace

void TEntrada::RecalcularDesconto() {
  lerItens(*this);
  if (itentrada.vldesconto() != vldesconto) {
    RatearDesconto();
    gravarItens(*this);
  }
  if (itentrada.vlicmssubtrib() != vlicmssubtrib) {
    RatearICMSSubTrib();
    gravarItens(*this);
  }
  if (itentrada.vloutdespesa() != vloutdespesa) {
    booutdespesaitem = "S";
    Update();
    RatearOutDespesa();
    gravarItens(*this);
  }
  RecalcularICMSItens(boipibcicms, boarredondar);
}

void TEntrada::ReCalcularCustoReal() {
  lerItens(*this);
  for (auto& it : itentrada) it->vlcustoreal = it->CalcularVlCustoReal();
  gravarItens(*this);
}

void TEntrada::RecalcularICMSItens(const std::string& aboipibcicms, const std::string& aboarredondar) {
  for (auto& it : itentrada) it->CalcularImpostoIcmsItem(aboipibcicms, aboarredondar);
  gravarItens(*this);
  vlbaseicms = itentrada.Soma(&TITentrada::vlbaseicms);
  vlicms = itentrada.Soma(&TITentrada::vlicms);
  Update();
}

}  // namespace orvane::receipts
