/*
 * Turns the filled fields of a filter into the condition text of a query. Each of the two public
 * functions feeds one Filtro object field by field, and that object holds the text so far and
 * picks "where" or "and" by whether a condition is already there. Conditions come out in call
 * order, and the task code has to be the first call.
 */
#include "messaging/tasks/controller/filtro_tarefa.h"

#include "core/text.h"

namespace orvane::messaging {

namespace {

class Filtro {
 public:
  void codigo(const std::string& cd) {
    // Writes its own "where" instead of using juntar, hence the first place. "12" gives " where
    // t.cdtarefa=12 " and the next condition then gets "and". More than nine digits add nothing,
    // which keeps the number within 32 bits.
    if (cd.empty() || cd.find_first_not_of("0123456789") != std::string::npos || cd.size() > 9) return;
    texto_ += "where t.cdtarefa=" + core::formatInt(core::parseInt64(cd)) + " ";
  }
  void contem(const char* campo, const std::string& v) {
    if (!v.empty()) juntar(std::string(campo) + " like " + core::quoteSql("%" + v + "%") + " ");
  }
  void igual(const char* campo, std::int64_t v) {
    if (v != 0) juntar(std::string(campo) + "=" + core::formatInt(v));
  }
  void periodo(const char* campo, core::Date de, core::Date ate) {
    // Without a start date the end date is ignored; a start alone asks for that single day.
    if (de.isEmpty()) return;
    const std::string inicio = core::quoteSql(core::sqlDate(de));
    if (ate.isEmpty()) juntar(std::string(campo) + "=" + inicio + " ");
    else juntar(std::string(campo) + " between " + inicio + " and " + core::quoteSql(core::sqlDate(ate)) + " ");
  }
  const std::string& texto() const { return texto_; }

 private:
  // A length of 1 means only the initial blank is there, so texto_ must start as exactly one
  // character.
  void juntar(const std::string& condicao) { texto_ += std::string(" ") + (texto_.size() == 1 ? "where" : "and") + " " + condicao; }
  std::string texto_ = " ";
};

}  // namespace

std::string MontarFiltroTarefa(const FiltroTarefa& f) {
  Filtro w;
  w.codigo(f.codigo);
  w.contem("T.dstag", f.tag);
  w.contem("T.nmtarefa", f.descricao);
  w.contem("TA.dsobservacao", f.acompanhamento);
  w.contem("A.dsobservacao", f.acao);
  w.igual("T.cdcliente", f.cliente);
  w.igual("T.cditcontcliente", f.contato);
  w.igual("T.cdtptarefa", f.tipo);
  w.igual("T.cdprioridade", f.prioridade);
  w.igual("T.cdprojeto", f.projeto);
  w.igual("T.cdfuncionario", f.criador);
  w.igual("T.cdtptarefa1", f.tipo1);
  w.igual("T.cdsttarefa", f.status);
  w.periodo("T.dtemissao", f.emissao, f.emissaoate);
  w.periodo("T.dttermino", f.termino, f.terminoate);
  w.periodo("T.dtprevista", f.previsao, f.previsaoate);
  return w.texto();
}

std::string MontarFiltroLista(const FiltroLista& f) {
  Filtro w;
  w.contem("T.dstag", f.tag);
  w.contem("T.nmlista", f.lista);
  w.igual("T.cdtplista", f.tipo);
  w.igual("T.cdprioridade", f.prioridade);
  w.igual("T.cdfuncionario", f.criador);
  w.igual("T.cdtplista1", f.tipo1);
  w.igual("T.cdstlista", f.status);
  w.igual("T.cdcliente", f.cliente);
  w.periodo("T.dtemissao", f.emissao, f.emissaoate);
  w.periodo("T.dttermino", f.termino, f.terminoate);
  w.periodo("T.dtprevista", f.previsao, f.previsaoate);
  return w.texto();
}

}  // namespace orvane::messaging
