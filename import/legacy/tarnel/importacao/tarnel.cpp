#include "import/legacy/tarnel/importacao/tarnel.h"

#include <functional>
#include <map>
#include <vector>

#include "app/rotina/strings.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/telefone.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/payment/orm/condpagto.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/sessioncontext.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace tarnel {
namespace {

std::string texto(db::Query& q, const char* campo) { return q.field(campo).asString(); }

bool soDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::int64_t inteiroDe(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v)) return *l;
  if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  return 0;
}
std::string textoDe(const core::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

class Tarnel : public TImportacaoLegado {
 public:
  Tarnel() : TImportacaoLegado("Importação Tarnel", 1) {}
  ~Tarnel() override {
    if (cep_.isOpen()) {
      try {
        cep_.close();
      } catch (...) {
      }
    }
  }

  // The legacy file, then "db_cep.fdb" of its folder, both on the company's
  // server with its account. False for an empty name.
  bool Abrir() {
    std::optional<std::filesystem::path> arquivo = pessoa().chooseOpenFile("", "");
    if (!arquivo) throw std::runtime_error("Não foi possível realizar a leitura do arquivo.");
    if (arquivo->empty()) return false;
    AbrirArquivo(*arquivo);
    db::ConnectionSettings s = session().confire().settings();
    const std::string cep = (arquivo->parent_path() / "db_cep.fdb").string();
    const db::DatabaseLocation onde = db::parseDatabaseLocation(s.database);
    if (s.embedded || onde.host.empty())
      s.database = cep;
    else
      s.database = onde.host + (onde.port.empty() ? "" : "/" + onde.port) + ":" + cep;
    cep_.open(s);
    return true;
  }

  template <class P>
  void Parceiro(db::Query& q, P& p) {
    p.AtribuirInsercao(Agora());
    p.cdempresa = session().cdempresa();
    p.rzsocial = texto(q, "CLI_NOME");
    p.email = texto(q, "CLI_EMAIL");
    p.nuinscest = texto(q, "CLI_INS_ESTADUAL");
    p.dtcadastro = q.field("CLI_DATA_CADASTRO").asDate();
    p.homepage = texto(q, "CLI_SITE");
    p.dsobservacao = texto(q, "CLI_OBS");
    if (core::trimBlanks(texto(q, "CLI_FIS_JUR")) == "J") {
      p.tppessoa = "J";
      p.cdsexo.clear();
      p.nucnpj = app::TXStr::formatarCNPJ(core::trimBlanks(texto(q, "CLI_CNPJ")));
      p.nucpf.clear();
    } else {
      p.tppessoa = "F";
      p.cdsexo = texto(q, "CLI_SEXO");
      p.nucpf = app::TXStr::formatarCPF(core::trimBlanks(texto(q, "CLI_CPF")));
      p.nuidentid = texto(q, "CLI_RG");
      p.nucnpj.clear();
      p.nmpai = texto(q, "CLI_NOME_PAI");
      p.nmmae = texto(q, "CLI_NOME_MAE");
      p.dtnascimento = q.field("CLI_DAT_NASC").asDate();
    }
    auto e = Ler("select * from end_endereco where end_cli_id=:c", {{"c", q.field("CLI_ID").asInt64()}});
    if (e->eof()) return;
    p.dsendereco = texto(*e, "END_LOGRADOURO");
    p.dsnumero = texto(*e, "END_NR");
    p.dscomplemento = esquerda(texto(*e, "END_COMPLEMENTO"), 20);
    p.nmbairro = texto(*e, "END_BAIRRO");
    p.nucep = texto(*e, "END_CEP");
    p.cdpais = e->field("END_COD_PAIS").asInteger();
    p.nufax = esquerda(texto(*e, "END_TEL_FAX"), 14);
    p.nufone1 = esquerda(texto(*e, "END_TEL_RES"), 14);
    p.nufone2 = esquerda(texto(*e, "END_TEL_COM"), 14);
    p.nufone3 = esquerda(texto(*e, "END_TEL_CEL"), 14);
    if (core::trimBlanks(texto(*e, "END_CID_ID")).empty()) return;
    db::Query c(cep_);
    c.setSql("select * from CID_CIDADE where cid_id=:c");
    c.setParam("c", e->field("END_CID_ID").asInt64());
    c.open();
    if (c.eof()) return;
    const std::int32_t m = c.field("CID_COD_MINIC_NFE").asInteger();
    if (m == 0) return;
    p.cdmunicipio = m;
    p.cduf = std::stoi(std::to_string(m).substr(0, 2));
  }

  void Clientes() {
    auto q = Ler("select * from CLI_CLIENTE where CLI_ID<>0");
    Iniciar(q->recordCount(), "cliente");
    masterdata::TclienteList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TCliente& c = *lista.New();
      Parceiro(*q, c);
      c.cdcliente = q->field("CLI_ID").asInt64();
      c.nmcliente = core::trimBlanks(texto(*q, "CLI_APELIDO")).empty() ? c.rzsocial : texto(*q, "CLI_APELIDO");
      c.cdstcliente = 1;
    }
    Inserir(lista);
  }

  void Fornecedores() {
    auto q = Ler("select * from CLI_CLIENTE where CLI_ID<>0");
    Iniciar(q->recordCount(), "fornecedor");
    masterdata::TfornecedorList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TFornecedor& f = *lista.New();
      Parceiro(*q, f);
      f.cdfornecedor = q->field("CLI_ID").asInt64();
      f.nmfornecedor = core::trimBlanks(texto(*q, "CLI_APELIDO")).empty() ? f.rzsocial : texto(*q, "CLI_APELIDO");
      f.cdstfornecedor = 1;
    }
    Inserir(lista);
  }

  void CondicoesPagamento() {
    auto q = Ler("select * from CADCONDPAGTO");
    Iniciar(q->recordCount(), "Condição Pagamento");
    masterdata::TcondpagtoList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TCondpagto& c = *lista.New();
      c.cdcondpagto = q->field("id").asInteger();
      c.nmcondpagto = texto(*q, "DESCRICAO");
      c.cdstcondpagto = 1;
      c.boentrada = c.bosaida = c.bocte = "S";
      c.nucor = 1;
      c.AtribuirInsercao(Agora());
      c.cdempresa = session().cdempresa();
    }
    Inserir(lista);
    q = Ler("select * from CADCONDPAGTOPARCELAS");
    Iniciar(q->recordCount(), "Item Condição Pagamento");
    masterdata::TitcondpagtoList parcelas;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TItcondpagto& p = *parcelas.New();
      p.cditcondpagto = q->field("id").asInteger();
      p.cdcondpagto = q->field("ID_CONDPAGTO").asInteger();
      p.nudias = q->field("DIAS_PARCELA").asInteger();
      p.AtribuirInsercao(Agora());
      p.cdempresa = session().cdempresa();
    }
    Inserir(parcelas);
  }

  // ---- finance
  void Inserir1(const std::string& tabela, const std::string& colunas, const std::string& valores, db::Params p) {
    p.add("e", session().cdempresa());
    p.add("u", session().cdusuario());
    p.add("m", session().cdcomputador());
    p.add("t", Agora());
    destino().execute("insert into " + tabela + " (cdempresa, " + colunas +
                          ", cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, tsalteracao) values (:e, " +
                          valores + ", :u, :u, :m, :m, :t, :t)",
                      p);
  }

  void PlanoContas() {
    auto q = Ler("select * from PCO_PLANO_CONTAS where PCO_ID > 0");
    Iniciar(q->recordCount(), "Plano de Contas");
    for (; !q->eof(); q->next()) {
      Avancar();
      Inserir1("plconta", "cdplconta, nmplconta, nunivel, bovisible, bobloqueio", ":c, :n, :v, 'S', 'N'",
               {{"c", q->field("PCO_ID").asInt64()}, {"n", texto(*q, "PCO_DESCRICAO_CONTA")},
                {"v", texto(*q, "PCO_COD_CONTA")}});
    }
  }

  void CentrosCusto() {
    auto q = Ler("select * from CCO_CENTRO_CUSTO");
    Iniciar(q->recordCount(), "Centro de Custo");
    for (; !q->eof(); q->next()) {
      Avancar();
      Inserir1("cntcusto", "cdcntcusto, nmcntcusto, dscntcusto, nunivel, boduplicata, boautpagto, bovisible, bobloqueio",
               ":c, :n, :n, :v, 'N', 'S', 'S', 'N'",
               {{"c", q->field("CCO_ID").asInt64()}, {"n", texto(*q, "CCO_DESCRICAO")},
                {"v", std::to_string(q->field("CCO_ID").asInt64())}});
    }
  }

  // The account (or cost centre) number of a legacy identifier; empty when
  // the company has none. Read once per identifier and run.
  std::string Nivel(std::map<std::int64_t, std::string>& cache, const char* tabela, std::int64_t id) {
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    const std::string chave = std::string("cd") + tabela;
    const std::string n = textoDe(destino().scalar(
        "select nunivel from " + std::string(tabela) + " where cdempresa=:e and " + chave + "=:c",
        {{"e", session().cdempresa()}, {"c", id}}));
    return cache[id] = n;
  }
  template <class T>
  void Contabil(db::Query& q, T& t) {
    if (const std::int64_t pco = q.field("LAN_PCO_ID").asInt64(); pco != 0) {
      t.nuplconta = Nivel(contas_, "plconta", pco);
      t.cdplconta = t.nuplconta.empty() ? 0 : static_cast<std::int32_t>(pco);
    }
    if (const std::int64_t cco = q.field("LAN_CCO_ID").asInt64(); cco != 0) {
      t.nucntcusto = Nivel(centros_, "cntcusto", cco);
      t.cdcntcusto = t.nucntcusto.empty() ? 0 : static_cast<std::int32_t>(cco);
    }
  }
  // The settlements of a title, through the balance service: its balance and
  // status follow what was paid.
  void Quitacoes(std::int64_t lan, const std::function<void(finance::TBaixa&)>& titulo,
                 std::vector<finance::TBaixa>& baixas) {
    for (auto b = Ler("select * from QUI_QUITACAO where QUI_LAN_ID=:l", {{"l", lan}}); !b->eof(); b->next()) {
      finance::TBaixa& x = baixas.emplace_back();
      x.cdempresa = session().cdempresa();
      x.dtbaixa = b->field("QUI_DAT_BAIXA").asDate();
      x.vljuro = b->field("QUI_JUROS_PAGO").asCurrency();
      x.vldesconto = b->field("QUI_DESCONTO").asCurrency();
      x.vlbaixa = b->field("QUI_VALOR_PAGO").asCurrency();
      x.vlliquido = x.vlbaixa;
      x.cdtpbaixa = 1;
      x.AtribuirInsercao(Agora());
      x.cdempresa = session().cdempresa();
      titulo(x);
    }
  }
  void Baixar(std::vector<finance::TBaixa>& baixas) {
    if (baixas.empty()) return;
    finance::BalanceService saldos(destino());
    for (finance::TBaixa& b : baixas) saldos.incluirBaixa(b);
  }
  // The movement of a title: issue date and interest rate.
  std::pair<core::Date, double> Movimento(const char* tipo, std::int64_t mov) {
    auto m = Ler("select * from MOV_MOVIMENTO where MOV_TIPO=:t and MOV_ID=:m", {{"t", std::string(tipo)}, {"m", mov}});
    if (m->eof()) return {};
    return {m->field("MOV_DAT_EMISSAO").asDate(), m->field("MOV_PERC_JUROS").asDouble()};
  }

  template <class T>
  void Titulo(db::Query& q, T& t, const char* tipo) {
    const auto [emissao, juros] = Movimento(tipo, q.field("LAN_MOV_ID").asInt64());
    t.AtribuirInsercao(Agora());
    t.cdempresa = session().cdempresa();
    t.dtemissao = emissao;
    t.dtentrada = q.field("LAN_DAT_LANCAMENTO").asDate();
    t.dtvencimento = t.dtprorrogacao = q.field("LAN_DAT_VENCIMENTO").asDate();
    if (t.dtvencimento.isEmpty()) t.dtvencimento = t.dtprorrogacao = emissao;
    t.prmoradiaria = juros;
    t.dsobservacao = texto(q, "LAN_HISTORICO");
    Contabil(q, t);
  }

  void Pagar() {
    auto q = Ler("select * from LAN_LANCAMENTO where LAN_TIPO='P' and LAN_VALOR>0");
    Iniciar(q->recordCount(), "Contas a Pagar");
    finance::TautpagtoList lista;
    std::vector<finance::TBaixa> baixas;
    for (; !q->eof(); q->next()) {
      Avancar();
      finance::TAutPagto& a = *lista.New();
      Titulo(*q, a, "P");
      a.cdstautpagto = 1;
      a.cdautpagto = q->field("LAN_ID").asInteger();
      a.nuautpagto = esquerda(texto(*q, "LAN_NUM_FATURA"), 20) + " " + texto(*q, "LAN_NUM_PARC");
      a.vlautpagto = a.vlsaldo = q->field("LAN_VALOR").asCurrency();
      a.cdfornecedor = q->field("LAN_CLI_ID").asInt64();
      const std::string nf = core::trimBlanks(texto(*q, "LAN_NUM_FATURA"));
      if (soDigitos(nf) && nf.size() < 10) {
        db::Statement st(destino(), "select first 1 cdentrada, cdfornecedor from entrada where cdempresa=:e and "
                                    "nuentrada=:n order by cdentrada");
        st.set("e", session().cdempresa());
        st.set("n", nf);
        st.execute();
        if (st.fetch() && st.asInt64(1) == a.cdfornecedor) a.cdentrada = static_cast<std::int32_t>(st.asInt64(0));
      }
      const std::int32_t cod = a.cdautpagto;
      const std::string num = a.nuautpagto;
      Quitacoes(q->field("LAN_ID").asInt64(), [&](finance::TBaixa& b) { b.cdautpagto = cod; b.nubaixa = num; },
                baixas);
    }
    Inserir(lista);
    Baixar(baixas);
  }

  void Receber() {
    auto q = Ler("select * from LAN_LANCAMENTO where LAN_TIPO='R'");
    Iniciar(q->recordCount(), "Contas a Receber");
    finance::TduplicataList lista;
    std::vector<finance::TBaixa> baixas;
    for (; !q->eof(); q->next()) {
      Avancar();
      finance::TDuplicata& d = *lista.New();
      Titulo(*q, d, "R");
      d.cdtpduplicata = d.cdstduplicata = 1;
      d.cdduplicata = q->field("LAN_ID").asInteger();
      d.cdcliente = q->field("LAN_CLI_ID").asInt64();
      d.nuduplicata = texto(*q, "LAN_NUM_FATURA") + " " + texto(*q, "LAN_NUM_PARC");
      d.vlduplicata = d.vlsaldo = q->field("LAN_VALOR").asCurrency();
      // A number that is not a whole number links no invoice, as for the payables.
      const std::string nf = core::trimBlanks(texto(*q, "LAN_NUM_FATURA"));
      if (soDigitos(nf) && nf.size() < 10) {
        db::Statement st(destino(), "select first 1 cdsaida, cdcliente from saida where cdempresa=:e and nusaida=:n "
                                    "order by cdsaida");
        st.set("e", session().cdempresa());
        st.set("n", static_cast<std::int64_t>(std::stoll(nf)));
        st.execute();
        if (st.fetch() && st.asInt64(1) == d.cdcliente) d.cdsaida = static_cast<std::int32_t>(st.asInt64(0));
      }
      const std::int32_t cod = d.cdduplicata;
      const std::string num = d.nuduplicata;
      Quitacoes(q->field("LAN_ID").asInt64(), [&](finance::TBaixa& b) { b.cdduplicata = cod; b.nubaixa = num; },
                baixas);
    }
    Inserir(lista);
    Baixar(baixas);
  }

 private:
  std::map<std::int64_t, std::string> contas_, centros_;

 public:
 private:
  db::Connection cep_;
};

}  // namespace
}  // namespace tarnel

void TImportacaoTarnel::SequenciaImportacao(const std::string& tbl) {
  tarnel::Tarnel t;
  if (!t.Abrir()) return;
  if (tbl.empty()) {
    t.CondicoesPagamento();
    t.Fornecedores();
    t.Clientes();
  }
  if (tbl == "autpagto") t.Pagar();
  if (tbl == "cntcusto") t.CentrosCusto();
  if (tbl == "plconta") t.PlanoContas();
  if (tbl == "duplicata") t.Receber();
  if (tbl == "fornecedor") t.Fornecedores();
  if (tbl == "cliente") t.Clientes();
  t.Concluir();
}

}  // namespace orvane::import
