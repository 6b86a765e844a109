/*
 * Creates cost centres, works out their level codes and validates the code typed in a document
 * screen. Inserir takes its level from ObterNuNivel and writes the parent's flag and the new row
 * as one batch of commands. DesativarBloqueio is the counterpart that makes a centre without
 * children usable again.
 */
#include "accounting/costcentres/controller/cntcusto.h"

#include "accounting/accounts/model/arvore.h"
#include "accounting/accounts/orm/nivel.h"
#include "accounting/costcentres/model/cntcusto.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::accounting {

namespace db = platform::db;
using persistence::session;
using persistence::SqlCommand;

std::string TControllerCntcusto::ObterNuNivel(std::int32_t cdpai) {
  // A parent code of 0 and one that cannot be found are treated alike: the next level is then
  // taken among the roots.
  TCntcusto pai;
  const bool temPai = cdpai != 0 && pai.Select(std::int64_t{cdpai});
  return MascaraNivel::daEmpresa("cntcusto").proximo(temPai ? pai.nunivel : std::string(),
                                                     niveisDosFilhos("cntcusto", temPai ? cdpai : 0));
}

std::int32_t TControllerCntcusto::Inserir(const std::string& nome, std::int32_t cdpai) {
  TCntcusto pai;
  const bool temPai = cdpai != 0 && pai.Select(std::int64_t{cdpai});
  std::int32_t codigo = 0;
  return comNovoNivel([&] {
    TCntcusto c;
    c.nunivel = ObterNuNivel(temPai ? cdpai : 0);
    // The code lives outside the lambda, so if comNovoNivel runs it again the same code is reused,
    // while the level is worked out afresh.
    if (codigo == 0) codigo = persistence::TGerar::GerarCodigo("cntcusto");
    c.cdcntcusto = codigo;
    c.nmcntcusto = nome;
    c.bobloqueio = "N";
    std::vector<SqlCommand> comandos;
    // The child inherits the receivable and payable flags, and the parent is marked synthetic
    // because it now has a subitem.
    if (temPai) {
      c.cdcntcustopai = cdpai;
      c.boduplicata = pai.boduplicata;
      c.boautpagto = pai.boautpagto;
      comandos.push_back(marcarBloqueio("cntcusto", cdpai, "S"));
    }
    comandos.push_back(insercao(c));
    gravar(comandos);
    return c.cdcntcusto;
  });
}

void TControllerCntcusto::DesativarBloqueio(std::int32_t codigo) {
  if (codigo == 0) return;
  // While any child remains the centre must stay synthetic, so the flag is left alone.
  if (persistence::TGetSQL::getInt("select count(*) from cntcusto where cdempresa=:e and cdcntcustopai=:c",
                                   {{"e", persistence::session().cdempresa()}, {"c", std::int64_t{codigo}}}) > 0)
    return;
  TCntcusto c;
  if (!c.Select(std::int64_t{codigo})) return;
  c.bobloqueio = "N";
  c.Update();
}

void TControllerCntcusto::ValidarNucntcusto(db::Dataset& dataset, const std::string& nmfield, bool bloqueio,
                                            bool bonome) {
  // The suffix selects a set of fields: with "2" the code is read from nucntcusto2 and the result
  // goes to cdcntcusto2 and, with `bonome`, nmcntcusto2.
  const std::string nu = "nucntcusto" + nmfield;
  const std::string texto = core::trimBlanks(dataset.field(nu).asString());
  auto limpar = [&] {
    dataset.field("cdcntcusto" + nmfield).setNull();
    if (bonome) dataset.field("nmcntcusto" + nmfield).setNull();
  };
  if (texto.empty()) {
    limpar();
    return;
  }
  TCntcusto c;
  if (!TModelCntCusto::SelecionarNivel(c, texto)) {
    // The user has already seen the message when Abort is thrown, so it carries no text of its
    // own.
    session().interaction().ask(core::MessageKind::Error, TModelCntCusto::MensagemInexistente(texto), core::ButtonOk);
    limpar();
    throw core::Abort();
  }
  TModelCntCusto::RecusarSinteticoOuDesativado(c, bloqueio, "É uma centro de custo sintético porque possui subitens.", nu);
  dataset.field("cdcntcusto" + nmfield).setInteger(c.cdcntcusto);
  if (bonome) dataset.field("nmcntcusto" + nmfield).setString(c.nmcntcusto);
}

}  // namespace orvane::accounting
