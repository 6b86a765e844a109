#include "import/legacy/tarnel/importacao/tarnel.h"

#include "app/rotina/strings.h"
#include "core/text.h"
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
  if (tbl == "fornecedor") t.Fornecedores();
  if (tbl == "cliente") t.Clientes();
  t.Concluir();
}

}  // namespace orvane::import
