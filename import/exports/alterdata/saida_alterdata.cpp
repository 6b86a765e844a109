#include "import/exports/alterdata/saida_alterdata.h"

#include <fstream>
#include <map>

#include "app/rotina/datahora.h"
#include "app/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::import {

namespace db = platform::db;
using app::TXStr;
using persistence::session;

namespace {

// The characters (UTF-8 sequences) of a text.
std::vector<std::string> caracteres(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

std::string texto(db::Statement& st, const char* coluna) {
  const int i = st.columnIndex(coluna);
  return i < 0 || st.isNull(i) ? std::string() : core::trimRight(st.asString(i));
}
core::Currency moeda(db::Statement& st, const char* coluna) {
  const int i = st.columnIndex(coluna);
  if (i < 0 || st.isNull(i)) return {};
  return core::Currency::fromDouble(st.asDouble(i));
}
core::Date data(db::Statement& st, const char* coluna) {
  const int i = st.columnIndex(coluna);
  if (i < 0 || st.isNull(i)) return {};
  const core::Value v = st.value(i);
  if (const auto* d = std::get_if<core::Date>(&v)) return *d;
  if (const auto* t = std::get_if<core::DateTime>(&v)) return core::Date(*t);
  return {};
}

// The party block of the header: code 16, name 40, address 40, district 15,
// municipality 15, postal code 8, state 2, phone 12, CNPJ 14, state
// registration 16 and 5 blanks.
std::string parte(db::Statement& st) {
  return TExportar::Numero(texto(st, "cdcliente"), 16) + TExportar::TextoSimples(texto(st, "nmcliente"), 40) +
         TExportar::TextoSimples(texto(st, "dsendereco"), 40) + TExportar::TextoSimples(texto(st, "nmbairro"), 15) +
         TExportar::TextoSimples(texto(st, "nmmunicipio"), 15) + TExportar::Digitos(texto(st, "nucep"), 8) +
         TExportar::TextoSimples(texto(st, "sguf"), 2) + TExportar::Texto(texto(st, "nufone1"), 12) +
         TExportar::Digitos(texto(st, "nucnpj"), 14) + TExportar::TextoSimples(texto(st, "nuinscest"), 16) +
         brancos(5);
}

std::string cabecalho(db::Statement& st, const std::string& cdalterdata) {
  std::string l = TExportar::Numero(cdalterdata, 5) + TExportar::Texto("NF", 5) +
                  TExportar::Texto(texto(st, "nuserie"), 5) + TExportar::Texto(texto(st, "nusaida"), 13) + "000" +
                  TExportar::Data(data(st, "dtemissao")) + TExportar::Data(data(st, "dtsaida")) + "***************" +
                  parte(st) + "000" + TExportar::Numero(texto(st, "tpentsai"), 1, ' ') +
                  TExportar::Numero(texto(st, "cdsaida"), 6) + " " + TExportar::Numero(texto(st, "cdcfop"), 4, ' ');
  l += brancos(141) + zeros(8) + brancos(14) + zeros(14) + brancos(21) + zeros(19) +
       TExportar::Numero(texto(st, "cdmunicipio"), 7) + brancos(126) + zeros(8) + brancos(14) + zeros(14) +
       brancos(147) + zeros(8) + brancos(14) + zeros(14) + brancos(66) + zeros(5);
  return l;
}

std::string valores(db::Statement& st) {
  const std::string total = TExportar::Valor(moeda(st, "vltotal"), 12);
  return total + zeros(12) + total + zeros(52) + total + zeros(100) + " " +
         TExportar::Numero(texto(st, "nudocfiscalicms"), 2, ' ') + brancos(7) + zeros(32) + brancos(5) + zeros(42) +
         " " + zeros(60) + brancos(3) + zeros(82) + brancos(79) + zeros(6) + brancos(13) + zeros(12) + " " +
         zeros(43) + brancos(91) + zeros(68) + brancos(20) + zeros(4) + brancos(3) + zeros(72) + brancos(19);
}

std::string item(db::Statement& st) {
  const double qt = st.isNull(st.columnIndex("qtitem")) ? 0 : st.asDouble(st.columnIndex("qtitem"));
  const core::Currency milesimos = core::Currency::fromDouble(qt).times(1000);
  const std::string quantidade = core::formatInt((milesimos.raw() >= 0 ? milesimos.raw() + 5000 : milesimos.raw() - 5000) /
                                                 core::Currency::kScale);
  return TExportar::Texto(texto(st, "nuclfiscal"), 20) + TExportar::TextoSimples(texto(st, "nmunidade"), 3) +
         TExportar::Numero(quantidade, 10) + TExportar::Valor(moeda(st, "vltotal"), 12) +
         TExportar::Valor(moeda(st, "vlipi"), 10) + TExportar::Numero(texto(st, "nusticms"), 3) + zeros(5) +
         TExportar::Valor(moeda(st, "vlbaseicms"), 12) + zeros(12) + brancos(3) +
         TExportar::Valor(moeda(st, "vldesconto"), 12) + TExportar::TextoSimples(texto(st, "nmproduto"), 35) + "000" +
         brancos(14) + zeros(111) + brancos(118) + TExportar::Numero(texto(st, "cdproduto"), 9, ' ') + brancos(14) +
         TExportar::Valor(moeda(st, "vlunitario"), 12);
}

const char* kSqlNotas =
    "select s.cdsaida, se.nuserie, s.nusaida, s.dtemissao, s.dtsaida, c.cdcliente, c.nmcliente, c.dsendereco, "
    "c.nmbairro, c.nucep, c.nufone1, c.nucnpj, c.nuinscest, c.cdmunicipio, m.nmmunicipio, u.sguf, s.tpentsai, "
    "s.cdcfop, s.vltotal, s.vlicms, s.vlbaseicms, s.nudocfiscalicms from saida s inner join serie se on "
    "se.cdempresa=s.cdempresa and se.cdserie=s.cdserie left join cliente c on c.cdempresa=s.cdempresa and "
    "c.cdcliente=s.cdcliente left join municipio m on m.cdmunicipio=c.cdmunicipio left join uf u on u.cduf=c.cduf "
    "where s.cdempresa=:e and s.nudocfiscalicms='02' and s.dtemissao between :i and :f order by s.cdsaida";
const char* kSqlItens =
    "select p.cdproduto, p.nmproduto, p.nuclfiscal, un.nmunidade, i.cdsaida, i.qtitem, i.vltotal, i.nusticms, "
    "i.vlunitario, i.vlipi, i.vlbaseicms, i.vldesconto from itsaida i inner join saida s on s.cdempresa=i.cdempresa "
    "and s.cdsaida=i.cdsaida inner join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto left join "
    "unidade un on un.cdempresa=p.cdempresa and un.cdunidade=p.cdunidade where s.cdempresa=:e and "
    "s.nudocfiscalicms='02' and s.dtemissao between :i and :f order by i.cdsaida, i.cditsaida";

}  // namespace

std::string TExportar::Texto(const std::string& valor, int largura) {
  const std::vector<std::string> cs = caracteres(valor);
  std::string out;
  int n = 0;
  for (; n < largura && n < static_cast<int>(cs.size()); ++n) out += cs[static_cast<std::size_t>(n)];
  return out + brancos(largura - n);
}

std::string TExportar::TextoSimples(const std::string& valor, int largura) {
  return Texto(TXStr::RetiraAcentos(valor, true), largura);
}

std::string TExportar::Numero(const std::string& valor, int largura, char enchimento) {
  const std::string v = core::trimBlanks(valor).substr(0, static_cast<std::size_t>(largura));
  return std::string(static_cast<std::size_t>(largura) - v.size(), enchimento) + v;
}

std::string TExportar::Digitos(const std::string& valor, int largura) {
  return Numero(TXStr::removechar(valor), largura);
}

std::string TExportar::Valor(core::Currency valor, int largura) {
  // Cents, half away from zero, as "########0.00" without its decimal comma.
  const std::int64_t r = valor.raw();
  const std::int64_t centavos = (r >= 0 ? r + 50 : r - 50) / 100;
  const std::string v = core::formatInt(centavos < 0 ? -centavos : centavos);
  const std::string corpo = (centavos < 0 ? "-" : "") + std::string(v.size() < 3 ? 3 - v.size() : 0, '0') + v;
  return corpo.size() >= static_cast<std::size_t>(largura) ? corpo
                                                             : std::string(largura - corpo.size(), '0') + corpo;
}

std::string TExportar::Data(core::Date d) {
  return d.isEmpty() ? brancos(6) : app::TXDataHora::FormatDateTime("ddmmyy", d.dateTime());
}

std::vector<std::string> TExportar::Linhas(core::Date dti, core::Date dtf) {
  const db::Params p{{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}};
  const std::string cdalterdata =
      persistence::TGetSQL::getStr("select cdalterdata from empresa where cdempresa=:e", {{"e", session().cdempresa()}});
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  std::map<std::int64_t, std::vector<std::string>> itens;
  {
    db::Statement st(tr, kSqlItens);
    st.setAll(p);
    st.execute();
    while (st.fetch()) itens[st.asInt64(st.columnIndex("cdsaida"))].push_back(item(st));
  }
  std::vector<std::string> linhas;
  db::Statement st(tr, kSqlNotas);
  st.setAll(p);
  st.execute();
  while (st.fetch()) {
    linhas.push_back(cabecalho(st, cdalterdata));
    linhas.push_back(brancos(250));
    linhas.push_back(valores(st));
    for (std::string& l : itens[st.asInt64(st.columnIndex("cdsaida"))]) linhas.push_back(std::move(l));
  }
  st.closeCursor();
  tr.commit();
  return linhas;
}

std::string TExportar::NomeArquivo(const std::string& nmempresa, core::Date dti) {
  return "Serie D " + nmempresa + " " + app::TXDataHora::FormatDateTime("yyyymm", dti.dateTime()) + "." + "txt";
}

bool TExportar::gerar(core::Date dtf, core::Date dti) {
  const std::vector<std::string> linhas = Linhas(dti, dtf);
  const std::string nome = NomeArquivo(
      persistence::TGetSQL::getStr("select nmempresa from empresa where cdempresa=:e", {{"e", session().cdempresa()}}),
      dti);
  const auto arquivo = session().interaction().chooseSaveFile("Salvar", "Arquivos texto (*.txt);;Todos (*)", nome);
  if (!arquivo) return false;
  std::ofstream out(*arquivo, std::ios::binary | std::ios::trunc);
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo->string() + ".");
  for (const std::string& l : linhas) out << l << "\r\n";
  return true;
}

bool ExportarSaidaPeriodo(core::Date dtf, core::Date dti) { return TExportar::gerar(dtf, dti); }

}  // namespace orvane::import
