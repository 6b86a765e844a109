#include "dfe/nfse/codes/paises.h"

#include "dfe/nfse/codes/tabelas_dados.h"

namespace orvane::dfe::nfse {

namespace {

template <class Row, class Match>
const Row* primeiro(const Row* rows, std::size_t n, Match match) {
  for (std::size_t i = 0; i < n; ++i)
    if (match(rows[i])) return &rows[i];
  return nullptr;
}

const dados::Pais* pais(int codigo) {
  return primeiro(dados::paises, dados::quantidadePaises, [&](const dados::Pais& p) { return p.codigo == codigo; });
}

}  // namespace

std::string CodPaisToSiglaISO2(int codigo) {
  const dados::Pais* p = pais(codigo);
  return p ? std::string(p->sigla) : std::string();
}

std::string CodPaisToNomePais(int codigo) {
  const dados::Pais* p = pais(codigo);
  return p ? std::string(p->nome) : std::string();
}

int SiglaISO2ToCodPais(std::string_view sigla) {
  const dados::CodigoPais* c = primeiro(dados::codigosPaises, dados::quantidadeCodigosPaises,
                                        [&](const dados::CodigoPais& r) { return r.sigla == sigla; });
  return c ? c->codigo : 0;
}

int CodPaisToCodISO(int codigo) {
  const dados::CodigoPais* c = primeiro(dados::codigosPaises, dados::quantidadeCodigosPaises,
                                        [&](const dados::CodigoPais& r) { return r.codigo == codigo; });
  return c ? c->iso : 0;
}

int CodISOToCodPais(int codigo) {
  const dados::CodigoPais* c = primeiro(dados::codigosPaises, dados::quantidadeCodigosPaises,
                                        [&](const dados::CodigoPais& r) { return r.iso == codigo; });
  return c ? c->codigo : 0;
}

int CodMoedaToCodISO(int codigo) {
  // A code the table pairs with two currencies of its country gives the numeric code of
  // the currency it names itself (the Chilean peso's 152, never the Unidad de Fomento's
  // 990), whichever row comes first: a foreign-trade value is declared in its currency.
  const dados::Moeda* propria = primeiro(dados::moedas, dados::quantidadeMoedas, [&](const dados::Moeda& r) {
    return r.codigo == codigo && r.alfa == r.alfaIso;
  });
  if (propria) return propria->iso;
  const dados::Moeda* m = primeiro(dados::moedas, dados::quantidadeMoedas,
                                   [&](const dados::Moeda& r) { return r.codigo == codigo; });
  return m ? m->iso : 0;
}

}  // namespace orvane::dfe::nfse
