#include "finance/titles/collection/controller/retorno_cobranca.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/orm/setboleto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/errors.h"
#include "platform/dfe/crypto.h"

namespace orvane::finance {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace bs = bankslips;
using core::Currency;
using persistence::session;

namespace {


std::string lerArquivo(const std::string& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw core::ValidationError("Não foi possível realizar a leitura do arquivo.");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string semZerosAEsquerda(const std::string& s) {
  const auto i = s.find_first_not_of('0');
  return i == std::string::npos ? std::string() : s.substr(i);
}

bool liquida(bs::TZAZiTipoOcorrencia t) {
  return t == bs::toRetornoBaixaSimples || t == bs::toRetornoLiquidado ||
         t == bs::toRetornoLiquidadoAposBaixaOuNaoRegistro || t == bs::toRetornoLiquidadoEmCartorio ||
         t == bs::toRetornoLiquidadoSemRegistro;
}

// The slip number as the dialog shows it: Sicredi's characters 5 to 9, no
// leading zeros.
std::string nossoNumeroMostrado(const bs::TZAZiTitulo& t, bs::TZAZiTipoCobranca banco) {
  std::string n = core::trimBlanks(t.NossoNumero());
  if (banco == bs::cobSicred) n = n.size() > 4 ? n.substr(4, 5) : std::string();
  return semZerosAEsquerda(n);
}

// The title's document: Santander's own number first.
std::string documentoDoTitulo(const bs::TZAZiTitulo& t, bs::TZAZiTipoCobranca banco) {
  if (banco == bs::cobSantander) {
    const std::string seu = semZerosAEsquerda(core::trimBlanks(t.SeuNumero));
    if (!seu.empty()) return seu;
  }
  return core::trimBlanks(t.NumeroDocumento);
}

std::string valorTexto(Currency v) { return v.toString(); }

std::string dataTexto(core::Date d) { return core::displayDate(d); }

// What the settlement of a title reads of its receivable.
struct Receber {
  std::int32_t cdduplicata = 0;
  std::int64_t status = 0;
  Currency saldo, face, comissao;
};

Receber lerReceber(db::Transaction& tr, std::int32_t cdduplicata) {
  Receber r;
  db::Statement st(tr,
                   "select cdduplicata, cdstduplicata, vlsaldo, vlduplicata, vlcomissao from duplicata where "
                   "cdempresa=:e and cdduplicata=:d");
  st.set("e", session().cdempresa());
  st.set("d", cdduplicata);
  st.execute();
  if (st.fetch()) {
    r.cdduplicata = cdduplicata;
    r.status = st.isNull(1) ? 0 : st.asInt64(1);
    auto moeda = [&](int i) { return st.isNull(i) ? Currency() : Currency::parse(st.asString(i)); };
    r.saldo = moeda(2);
    r.face = moeda(3);
    r.comissao = moeda(4);
  }
  st.closeCursor();
  return r;
}

// The settlement of a paid title: the amount received less the interest plus
// the discount and the abatement, with the bank's collection expense on a
// title settled at the notary, or on a plain settled one when the setting asks.
TBaixa baixaDoTitulo(const bs::TZAZiTitulo& t, const Receber& r, bool despesaNoLiquidado) {
  const Currency juros = Currency::fromDouble(std::round(t.ValorMoraJuros * 10000.0) / 10000.0);
  const bs::TZAZiTipoOcorrencia oc = t.OcorrenciaOriginal.Tipo;
  TBaixa b;
  b.cdduplicata = r.cdduplicata;
  b.vlbaixa = t.ValorRecebido - juros + t.ValorDesconto + t.ValorAbatimento;
  if (oc == bs::toRetornoLiquidadoEmCartorio || (oc == bs::toRetornoLiquidado && despesaNoLiquidado))
    b.vlbaixa += t.ValorDespesaCobranca;
  b.vljuro = juros;
  b.vldesconto = t.ValorDesconto;
  b.vlabatimento = t.ValorAbatimento;
  b.vlmulta = {};
  b.vldevolucao = {};
  b.vlliquido = b.vlbaixa + b.vljuro - b.vldesconto - b.vlabatimento + b.vlmulta;
  const Currency base = b.vlbaixa - b.vldesconto - b.vlabatimento;
  b.vlcomissao = r.face.isZero() ? Currency()
                                 : moeda(static_cast<long double>(base.raw()) * r.comissao.raw() / r.face.raw() /
                                         Currency::kScale);
  return b;
}

// The bank move with its settlements and the stored file, in one
// transaction; the file's digest is looked up there first.
std::int32_t gravar(TMovBancario& m, std::vector<TBaixa>& baixas, const std::string& bytes, const std::string& sha) {
  const std::int64_t e = session().cdempresa();
  auto jaImportado = [&](db::Transaction& tr) -> std::int32_t {
    db::Statement st(tr,
                     "select first 1 a.cdmovbancario from movbancarioarquivoretorno a join movbancario m on "
                     "m.cdempresa=a.cdempresa and m.cdmovbancario=a.cdmovbancario where a.cdempresa=:e and "
                     "a.dssha256=:h");
    st.set("e", e);
    st.set("h", sha);
    st.execute();
    const std::int32_t n = st.fetch() ? static_cast<std::int32_t>(st.asInt64(0)) : 0;
    st.closeCursor();
    return n;
  };
  auto recusar = [](std::int32_t n) {
    throw core::ValidationError("Arquivo de retorno já importado no movimento bancário " + core::formatInt(n) + ".");
  };
  try {
    db::Transaction tr(session().confire());
    if (const std::int32_t n = jaImportado(tr)) recusar(n);
    // The file of a move deleted since may be imported again.
    tr.execute("delete from movbancarioarquivoretorno where cdempresa=:e and dssha256=:h", {{"e", e}, {"h", sha}});
    BalanceService sv(tr);
    sv.incluirMovimento(m);
    for (TBaixa& b : baixas) b.cdmovbancario = m.cdmovbancario;
    sv.incluirBaixasDeTitulos(baixas);
    tr.execute("insert into movbancarioarquivoretorno (cdempresa, cdmovbancario, arquivoretorno, dssha256) values "
               "(:e, :m, :a, :h)",
               {{"e", e}, {"m", m.cdmovbancario}, {"a", core::Blob{bytes}}, {"h", sha}});
    tr.commit();
  } catch (const db::DbError& erro) {
    // Another workstation imported the same file while this one settled it.
    if (erro.kind() == db::DbErrorKind::UniqueViolation) {
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      const std::int32_t n = jaImportado(tr);
      tr.commit();
      if (n) recusar(n);
    }
    throw;
  }
  return m.cdmovbancario;
}

void refusarSeImportado(const std::string& sha) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select first 1 a.cdmovbancario from movbancarioarquivoretorno a join movbancario m on "
                   "m.cdempresa=a.cdempresa and m.cdmovbancario=a.cdmovbancario where a.cdempresa=:e and "
                   "a.dssha256=:h");
  st.set("e", session().cdempresa());
  st.set("h", sha);
  st.execute();
  const std::int32_t n = st.fetch() ? static_cast<std::int32_t>(st.asInt64(0)) : 0;
  st.closeCursor();
  tr.commit();
  if (n) throw core::ValidationError("Arquivo de retorno já importado no movimento bancário " + core::formatInt(n) + ".");
}

// Reads the file into the glue's component after checking it against the setting.
void lerRetorno(TBoletoZazi& glue, std::int32_t acdsetboleto, const std::string& arquivo) {
  glue.Carregar(acdsetboleto);
  glue.ConfigurarImpressao("dsboleto");
  glue.Configurarbanco();
  glue.ConfigurarCedente();
  const fs::path p(arquivo);
  glue.ZAZiBoleto().NomeArqRetorno = p.filename().string();
  glue.ZAZiBoleto().DirArqRetorno = p.parent_path().string();
  glue.ValidarArquivo(arquivo);
  glue.ZAZiBoleto().LerRetorno();
}

// The receivables of the setting whose slip number is one of `numeros`: the
// numbers go into the transaction's work table, joined to the receivables by
// the slip number's index.
struct Achado {
  std::int32_t cd;
  std::string nuduplicata, cliente, status;
  Receber receber;
};
using PorNumero = std::unordered_map<std::string, std::vector<Achado>>;

void buscarPorNumero(db::Transaction& tr, std::int32_t cdsetboleto, const std::vector<std::string>& numeros,
                     PorNumero& achados) {
  tr.execute("delete from tmpnossonumero");
  std::vector<std::vector<core::Value>> linhas;
  linhas.reserve(numeros.size());
  for (const std::string& n : numeros) linhas.push_back({n});
  db::ArrayWriter(tr, "insert into tmpnossonumero (nunossonumero) values (:n)").execute(linhas);
  db::Statement st(tr,
                   "select d.cdduplicata, d.nunossonumero, d.nuduplicata, c.nmcliente, s.nmstduplicata, d.cdstduplicata, "
                   "d.vlsaldo, d.vlduplicata, d.vlcomissao from "
                   "tmpnossonumero t join duplicata d on d.nunossonumero=t.nunossonumero left join cliente c on "
                   "c.cdempresa=d.cdempresa and c.cdcliente=d.cdcliente left join stduplicata s on "
                   "s.cdstduplicata=d.cdstduplicata where d.cdempresa+0=:e and d.cdsetboleto+0=:s");
  st.set("e", session().cdempresa());
  st.set("s", cdsetboleto);
  st.execute();
  auto t = [&](int c) { return st.isNull(c) ? std::string() : core::trimRight(st.asString(c)); };
  auto moeda = [&](int i) { return st.isNull(i) ? Currency() : Currency::parse(st.asString(i)); };
  while (st.fetch()) {
    Achado a{static_cast<std::int32_t>(st.asInt64(0)), core::trimBlanks(t(2)), t(3), t(4), {}};
    a.receber.cdduplicata = a.cd;
    a.receber.status = st.isNull(5) ? 0 : st.asInt64(5);
    a.receber.saldo = moeda(6);
    a.receber.face = moeda(7);
    a.receber.comissao = moeda(8);
    achados[core::trimBlanks(t(1))].push_back(std::move(a));
  }
  st.closeCursor();
}

// The dialog's lines, and the receivables of the setting that answer to each
// title (by the slip number as shown and in the bank's stored form, and by
// the document when the title has one), looked up in one query.
void casar(DialogoRetorno& d, const bs::TListadeBoletos& lista, std::unordered_map<std::int32_t, Receber>& receberes) {
  d.linhas.clear();
  d.linhas.reserve(static_cast<std::size_t>(lista.Count()));
  std::vector<std::string> guardado, numeros;
  std::unordered_set<std::string> vistos;
  for (int i = 0; i < lista.Count(); ++i) {
    const bs::TZAZiTitulo& t = lista[i];
    LinhaRetorno l;
    l.posicao = i;
    l.documento = core::trimBlanks(t.NumeroDocumento);
    l.nossoNumero = nossoNumeroMostrado(t, d.banco);
    l.retorno = bs::texto(t.OcorrenciaOriginal.Tipo);
    l.vencimento = t.Vencimento();
    l.ocorrencia = t.DataOcorrencia;
    l.credito = t.DataCredito;
    l.recebido = t.ValorRecebido;
    l.juros = Currency::fromDouble(std::round(t.ValorMoraJuros * 10000.0) / 10000.0);
    l.desconto = t.ValorDesconto;
    l.abatimento = t.ValorAbatimento;
    l.despesa = t.ValorDespesaCobranca;
    guardado.push_back(TRetornoCobranca::NossoNumeroGuardado(l.nossoNumero, d.banco, d.layout));
    for (const std::string& n : {l.nossoNumero, semZerosAEsquerda(guardado.back()), guardado.back()})
      if (!n.empty() && vistos.insert(n).second) numeros.push_back(n);
    d.linhas.push_back(std::move(l));
  }
  PorNumero porNumero;
  {
    db::Transaction tr(session().confire());
    buscarPorNumero(tr, d.cdsetboleto, numeros, porNumero);
    tr.rollback();
  }
  for (std::size_t i = 0; i < d.linhas.size(); ++i) {
    LinhaRetorno& l = d.linhas[i];
    std::vector<const Achado*> achados;
    for (const std::string& n : {l.nossoNumero, semZerosAEsquerda(guardado[i]), guardado[i]}) {
      const auto it = porNumero.find(n);
      if (it == porNumero.end()) continue;
      for (const Achado& a : it->second) {
        if (!l.documento.empty() && a.nuduplicata != l.documento) continue;
        if (std::any_of(achados.begin(), achados.end(), [&](const Achado* x) { return x->cd == a.cd; })) continue;
        achados.push_back(&a);
      }
    }
    l.encontrados = static_cast<int>(achados.size());
    if (achados.empty()) continue;
    l.cdduplicata = achados.front()->cd;
    l.cliente = achados.front()->cliente;
    l.status = achados.front()->status;
    receberes[l.cdduplicata] = achados.front()->receber;
  }
}

}  // namespace

std::string TRetornoCobranca::NossoNumeroGuardado(const std::string& mostrado, bs::TZAZiTipoCobranca banco,
                                                  bs::TZAZiLayoutRemessa layout) {
  if (banco == bs::cobBancoob && !mostrado.empty() && mostrado.size() <= 6)
    return std::string(7 - mostrado.size(), '0') + mostrado;
  if (banco == bs::cobSantander && layout == bs::c240 && !mostrado.empty())
    return mostrado.substr(0, mostrado.size() - 1);
  return mostrado;
}

std::string TRetornoCobranca::Sha256Arquivo(const std::string& bytes) {
  return platform::dfe::hexLower(platform::dfe::sha256(bytes));
}

std::int32_t TRetornoCobranca::ReceberArquivoRetorno(std::int32_t acdsetboleto, const std::string& arquivo) {
  TBoletoZazi glue;
  lerRetorno(glue, acdsetboleto, arquivo);
  const bs::TListadeBoletos& lista = glue.ZAZiBoleto().ListadeBoletos();
  if (lista.Count() == 0) return 0;
  const std::string bytes = lerArquivo(arquivo);
  const std::string sha = Sha256Arquivo(bytes);
  refusarSeImportado(sha);

  DialogoRetorno d;
  d.arquivo = arquivo;
  d.cdbanco = glue.Conta.cdbanco;
  d.cdsetboleto = acdsetboleto;
  d.layout = glue.ZAZiBoleto().LayoutRemessa;
  d.banco = glue.ZAZiBoleto().Banco().TipoCobranca();
  // The receivables as the dialog shows them: the balance service checks
  // them again under their locks when it settles.
  std::unordered_map<std::int32_t, Receber> receberes;
  casar(d, lista, receberes);
  if (!confirmarRetorno(d)) return 0;

  const bool porOcorrencia = glue.Conta.bodtliquidacaoretornocobranca == "S";
  const bool despesa = glue.SetBoleto.bodespesaretornoliquidado == "S";
  TMovBancario m;
  m.cdconta = glue.SetBoleto.cdconta;
  m.cdnatureza = "C";
  m.cdmovimentacao = 3;
  m.boconciliado = "N";
  m.dtemissao = lista[0].DataCredito.isEmpty() ? lista[0].DataOcorrencia : lista[0].DataCredito;

  std::vector<TBaixa> baixas;
  std::vector<std::string> erros;
  std::map<std::int32_t, Currency> saldos;  // what is left of each receivable as the file settles it
  {
    auto progresso = session().interaction().startProgress("Processando retorno de cobrança", 1);
    progresso->setMax(0, lista.Count());
    for (int i = 0; i < lista.Count(); ++i) {
      progresso->step(0, "");
      const bs::TZAZiTitulo& t = lista[i];
      const LinhaRetorno& l = d.linhas[static_cast<std::size_t>(i)];
      const bs::TZAZiTipoOcorrencia oc = t.OcorrenciaOriginal.Tipo;
      if (oc == bs::toRetornoRegistroRecusado) {
        erros.push_back("O boleto do nosso número " + l.nossoNumero + " e documento " + l.documento +
                        " deu retorno de registro recusado.");
        continue;
      }
      if (!liquida(oc) || t.ValorRecebido.isZero()) continue;
      const std::string documento = documentoDoTitulo(t, d.banco);
      const std::string sobre = documento + " com o nosso número " + l.nossoNumero + " com valor " +
                                valorTexto(t.ValorRecebido);
      if (l.cdduplicata == 0) {
        erros.push_back("Não foi encontrato o documento " + sobre + " para realizar a baixa.");
        continue;
      }
      if (l.encontrados > 1) {
        erros.push_back("O documento " + sobre + " corresponde a mais de um contas a receber e não foi baixado.");
        continue;
      }
      const auto achado = receberes.find(l.cdduplicata);
      const Receber r = achado == receberes.end() ? Receber() : achado->second;
      if (r.status != 1 && r.status != 4) {
        erros.push_back("Já foi baixado O documento " + sobre + ".");
        continue;
      }
      TBaixa b = baixaDoTitulo(t, r, despesa);
      auto [it, novo] = saldos.try_emplace(r.cdduplicata, r.saldo);
      if (b.vlbaixa > it->second) {
        erros.push_back("O documento " + sobre + " baixaria " + valorTexto(b.vlbaixa) +
                        ", mais que o saldo de " + valorTexto(it->second) + " do contas a receber, e não foi baixado.");
        continue;
      }
      it->second -= b.vlbaixa;
      if (!t.DataCredito.isEmpty() && t.DataCredito != m.dtemissao) m.dtemissao = t.DataCredito;
      b.dtbaixa = m.dtemissao;
      if (porOcorrencia && !t.DataOcorrencia.isEmpty()) {
        b.dtbaixa = t.DataOcorrencia;
        m.dtemissao = t.DataOcorrencia;
      }
      b.dtapuracao = b.dtbaixa;
      b.nubaixa = documento;
      baixas.push_back(std::move(b));
    }
  }
  if (!erros.empty()) {
    std::string texto;
    for (const std::string& e : erros) texto += e + "\n";
    session().interaction().showText(texto, "Retorno de Cobrança");
  }
  if (baixas.empty()) return 0;
  for (const TBaixa& b : baixas) m.vllancamento += b.vlliquido;
  const std::int32_t cd = gravar(m, baixas, bytes, sha);
  session().interaction().inform("Importação do arquivo de retorno de cobrança\rrealizado com a data de " +
                                 dataTexto(m.dtemissao) + ".");
  return cd;
}

std::int32_t TRetornoCobranca::ReceberArquivoRetornoDaConta(std::int32_t acdconta) {
  TsetboletoList configuracoes;
  configuracoes.Ler("cdconta", acdconta);
  if (configuracoes.empty())
    throw core::ValidationError(
        "Não existe configuração de boleto para esta conta\n" +
        core::trimRight(persistence::TGetSQL::getStr("select nmconta from conta where cdempresa=:e and cdconta=:c",
                                                     {{"e", session().cdempresa()}, {"c", acdconta}})) +
        ".");
  const std::int32_t cd =
      configuracoes.Count() == 1 ? configuracoes[0].cdsetboleto : escolherSetBoleto(acdconta);
  if (cd == 0) return 0;
  const auto arquivo = session().interaction().chooseOpenFile("", "");
  if (!arquivo || arquivo->empty()) throw core::ValidationError("Não foi possível realizar a leitura do arquivo.");
  return ReceberArquivoRetorno(cd, arquivo->string());
}

std::int32_t TRetornoCobranca::ReceberArquivoRetornoDireto(std::int32_t acdsetboleto, const std::string& arquivo) {
  TBoletoZazi glue;
  lerRetorno(glue, acdsetboleto, arquivo);
  const bs::TListadeBoletos& lista = glue.ZAZiBoleto().ListadeBoletos();
  if (lista.Count() == 0) return 0;
  const std::string bytes = lerArquivo(arquivo);
  const std::string sha = Sha256Arquivo(bytes);
  refusarSeImportado(sha);
  const bs::TZAZiTipoCobranca banco = glue.ZAZiBoleto().Banco().TipoCobranca();
  const bs::TZAZiLayoutRemessa layout = glue.ZAZiBoleto().LayoutRemessa;
  const bool despesa = glue.SetBoleto.bodespesaretornoliquidado == "S";

  TMovBancario m;
  m.cdconta = glue.SetBoleto.cdconta;
  m.cdnatureza = "C";
  m.cdmovimentacao = 3;
  m.boconciliado = "N";
  m.dtemissao = lista[0].DataOcorrencia;
  std::vector<TBaixa> baixas;
  std::vector<std::string> erros;
  std::map<std::int32_t, Currency> saldos;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    auto progresso = session().interaction().startProgress("Processando retorno de cobran a", 1);
    progresso->setMax(0, lista.Count());
    for (int i = 0; i < lista.Count(); ++i) {
      progresso->step(0, "");
      const bs::TZAZiTitulo& t = lista[i];
      const std::string nn = semZerosAEsquerda(core::trimBlanks(t.NossoNumero()));
      const std::string documento = core::trimBlanks(t.NumeroDocumento);
      if (t.OcorrenciaOriginal.Tipo == bs::toRetornoRegistroRecusado)
        throw core::ValidationError("O boleto do nosso número " + nn + " e documento " + documento +
                                    "\rdeu retorno de registro recusado.");
      if (!liquida(t.OcorrenciaOriginal.Tipo)) continue;
      std::string numero = nn;
      if (banco == bs::cobSantander && layout == bs::c240 && !numero.empty()) numero.pop_back();
      std::string sql =
          "select cdduplicata from duplicata where cdempresa=:e and cdstduplicata in (1,4) and (nuduplicata=:d or "
          "nunossonumero=:n";
      if (banco == bs::cobBancoob) sql += " or nunossonumero like :p";
      sql += ")";
      db::Statement st(tr, sql);
      st.set("e", session().cdempresa());
      st.set("d", documento);
      st.set("n", numero);
      if (banco == bs::cobBancoob) st.set("p", numero + "-%");
      st.execute();
      std::vector<std::int32_t> achados;
      while (st.fetch()) achados.push_back(static_cast<std::int32_t>(st.asInt64(0)));
      st.closeCursor();
      const std::string sobre = documento + " com o nosso número " + nn + " com valor " + valorTexto(t.ValorRecebido);
      if (achados.empty())
        throw core::ValidationError("Não foi encontrado o documento " + documento + " com o\rnosso número " + nn +
                                    "\rcom valor " + valorTexto(t.ValorRecebido) + "\rpara realizar a baixa.");
      if (achados.size() > 1) {
        erros.push_back("O documento " + sobre + " corresponde a mais de um contas a receber e não foi baixado.");
        continue;
      }
      const Receber r = lerReceber(tr, achados.front());
      TBaixa b = baixaDoTitulo(t, r, despesa);
      auto [it, novo] = saldos.try_emplace(r.cdduplicata, r.saldo);
      if (b.vlbaixa > it->second) {
        erros.push_back("O documento " + sobre + " baixaria " + valorTexto(b.vlbaixa) +
                        ", mais que o saldo de " + valorTexto(it->second) + " do contas a receber, e não foi baixado.");
        continue;
      }
      it->second -= b.vlbaixa;
      b.dtbaixa = t.DataOcorrencia;
      b.dtapuracao = b.dtbaixa;
      b.nubaixa = documento;
      baixas.push_back(std::move(b));
    }
    tr.commit();
  }
  if (!erros.empty()) {
    std::string texto;
    for (const std::string& e : erros) texto += e + "\n";
    session().interaction().showText(texto, "Retorno de Cobrança");
  }
  if (baixas.empty()) return 0;
  for (const TBaixa& b : baixas) m.vllancamento += b.vlliquido;
  const std::int32_t cd = gravar(m, baixas, bytes, sha);
  session().interaction().inform("Importa  o do arquivo de retorno de cobran a\rrealizado com a data de " +
                                 dataTexto(m.dtemissao) + ".");
  return cd;
}

}  // namespace orvane::finance
