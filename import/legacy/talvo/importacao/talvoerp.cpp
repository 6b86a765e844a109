/*
 * Replaces the company's customers, suppliers, units and products with those of a Talvo ERP
 * database. Everything happens in one Executar call: the four tables are emptied, then each source
 * table is read into a list and inserted before the next is read. Units come before products,
 * because reading them fills the map from unit abbreviation to code that the products use.
 * Customers and suppliers come from the same source table and share one routine for their common
 * fields.
 */
#include "import/legacy/talvo/importacao/talvoerp.h"

#include <map>
#include <stdexcept>

#include "session/classe/cep.h"
#include "session/rotina/strings.h"
#include "core/text.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/telefone.h"
#include "masterdata/customers/orm/cliente.h"
#include "session/reference/orm/tabelas.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/sessioncontext.h"
#include "stock/products/orm/produto.h"
#include "stock/products/orm/produto_list.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace talvo {
namespace {

std::string texto(db::Query& q, const char* campo) { return q.field(campo).asString(); }

// The left joins keep persons without an address or district; their joined columns come back null.
// The text ends in a blank because each caller appends its own "where".
constexpr const char* kPessoas =
    "select p.*, e.PAISES_ID, e.LOGRADOURO, e.COMPLEMENTO, e.BAIRRO, e.CEP, e.NUMERO, e.DISTRITOS_ID, "
    "d.DISTRITO_NOME from PESSOAS p left join enderecos e on e.PESSOAS_ID = p.PESSOAS_ID "
    "left join distritos d on d.DISTRITOS_ID = e.DISTRITOS_ID ";

// What customers and suppliers take alike from a person.
template <class P>
void pessoa(TImportacaoLegado& imp, db::Query& q, P& p, bool fornecedor) {
  // Fills the record after the caller has set code and name. The caller's flag matters for one
  // field, the registration number, which is cut to 20 characters for suppliers.
  p.dtnascimento = q.field("PESSOA_NASCIMENTO").asDate();
  p.rzsocial = texto(q, "PESSOA_NOME2");
  p.nuidentid = esquerda(texto(q, "PESSOA_RG_IE"), 15);
  // The kind of person decides which document field is filled; the other is left alone.
  if (core::trimBlanks(texto(q, "PESSOA_F_J")) == "1") {
    p.tppessoa = "J";
    p.nucnpj = esquerda(texto(q, "PESSOA_CPF_CNPJ"), 20);
  } else {
    p.tppessoa = "F";
    p.nucpf = esquerda(texto(q, "PESSOA_CPF_CNPJ"), 15);
  }
  p.email = texto(q, "PESSOA_EMAIL");
  p.nufone1 = TTelefone::formartarTelefone(texto(q, "PESSOA_TELEFONE"));
  p.nufone2 = TTelefone::formartarTelefone(texto(q, "PESSOA_CELULAR"));
  p.dsobservacao = texto(q, "PESSOA_OBSERVACAO");
  p.dtcadastro = q.field("PESSOA_CADASTRO").asDate();
  p.nuinscest = fornecedor ? esquerda(texto(q, "PESSOA_IM"), 20) : texto(q, "PESSOA_IM");
  // Depends on the line above: a blank registration gives 3, any other 1.
  p.cdindiedest = core::trimBlanks(p.nuinscest).empty() ? 3 : 1;
  p.cdpais = q.field("PAISES_ID").asInteger();
  // A country code that names no country would go out on this person's documents.
  if (p.cdpais != 0 && core::isNull(imp.destino().scalar("select cdpais from pais where cdpais=:p", {{"p", p.cdpais}})))
    throw std::invalid_argument("O país " + std::to_string(p.cdpais) + " não está cadastrado.");
  p.dsendereco = texto(q, "LOGRADOURO");
  p.dsnumero = texto(q, "NUMERO");
  p.dscomplemento = esquerda(texto(q, "COMPLEMENTO"), 20);
  p.nmbairro = texto(q, "BAIRRO");
  p.nucep = app::TCep::FormatarCep(texto(q, "CEP"));
  p.cdmunicipio = imp.Municipio(0, texto(q, "DISTRITO_NOME"));
  // The first two of a municipality code's seven digits are its state: 3550308 / 100000 = 35.
  // Without a municipality there is no state.
  p.cduf = p.cdmunicipio ? p.cdmunicipio / 100000 : 0;
  p.AtribuirInsercao(imp.Agora());
}

}  // namespace
}  // namespace talvo

// The order of the steps is fixed: deletions first, units before products.
void TImportacaoTalvoErp::SequenciaImportacao() {
  TImportacaoLegado imp("Importação Talvo ERP");
  // Choosing the file is the user's consent: the company's tables are replaced.
  if (!imp.ConectarArquivo()) return;
  // A source the layout does not fit (a column it lacks, a code that is no
  // number) refuses the whole run, naming the row; the deletions are undone.
  imp.Executar([&imp] {
    // The legacy codes become the keys, so the old rows have to go before the new ones can take
    // codes they may be using.
    for (const char* t : {"cliente", "fornecedor", "produto", "unidade"}) imp.ExcluirDaEmpresa(t);

    auto q = imp.Ler(std::string(talvo::kPessoas) + "where p.pessoa_cliente <> 0");
    imp.Iniciar(q->recordCount(), "Cliente");
    masterdata::TclienteList clientes;
    for (; !q->eof(); q->next()) {
      imp.Avancar();
      masterdata::TCliente& c = *imp.Novo(clientes);
      c.cdcliente = q->field("PESSOAS_ID").asInt64();
      c.nmcliente = talvo::texto(*q, "PESSOA_NOME1");
      c.nmpai = talvo::texto(*q, "PESSOA_PAI");
      c.nmmae = talvo::texto(*q, "PESSOA_MAE");
      c.cdstcliente = 1;
      talvo::pessoa(imp, *q, c, false);
    }
    imp.Inserir(clientes);

    // A person marked as both comes up in this query again and gets a supplier record with the
    // same code.
    q = imp.Ler(std::string(talvo::kPessoas) + "where p.pessoa_fornecedor <> 0");
    imp.Iniciar(q->recordCount(), "Fornecedor");
    masterdata::TfornecedorList fornecedores;
    for (; !q->eof(); q->next()) {
      imp.Avancar();
      masterdata::TFornecedor& f = *imp.Novo(fornecedores);
      f.cdfornecedor = q->field("PESSOAS_ID").asInt64();
      f.nmfornecedor = talvo::texto(*q, "PESSOA_NOME1");
      f.cdstfornecedor = 1;
      talvo::pessoa(imp, *q, f, true);
    }
    imp.Inserir(fornecedores);

    q = imp.Ler("select * from UNIDADES");
    imp.Iniciar(q->recordCount(), "Unidade");
    masterdata::TunidadeList unidades;
    std::map<std::string, std::int32_t> porSigla;
    for (; !q->eof(); q->next()) {
      imp.Avancar();
      masterdata::TUnidade& u = *imp.Novo(unidades);
      u.cdunidade = q->field("UNIDADES_ID").asInteger();
      u.nmunidade = talvo::texto(*q, "UNIDADE_SIGLA");
      u.AtribuirInsercao(imp.Agora());
      // emplace keeps the first entry, so of two units with one abbreviation the products take the
      // one read first.
      porSigla.emplace(u.nmunidade, u.cdunidade);
    }
    imp.Inserir(unidades);

    // The ICMS rows of each product, read once.
    std::map<std::int64_t, std::vector<std::pair<std::string, double>>> icms;
    for (auto r = imp.Ler("select * from PRODUTOS_ICMS_INTER"); !r->eof(); r->next())
      icms[r->field("produtos_id").asInt64()].emplace_back(talvo::texto(*r, "csticms_id"),
                                                           r->field("produto_bcicms_red").asDouble());
    q = imp.Ler("select p.*, u.UNIDADE_SIGLA from PRODUTOS p left join unidades u on u.UNIDADES_ID = p.UNIDADES_ID");
    imp.Iniciar(q->recordCount(), "Produto");
    stock::TProdutoList produtos;
    for (; !q->eof(); q->next()) {
      imp.Avancar();
      stock::TProduto& p = *imp.Novo(produtos);
      p.cdproduto = q->field("PRODUTOS_ID").asInteger();
      auto it = icms.find(p.cdproduto);
      // A single row gives an unambiguous situation: "060" becomes origin "0" and situation "60".
      // With none or several, the three fields are not taken from the source.
      if (it != icms.end() && it->second.size() == 1) {
        const std::string cst = core::trimBlanks(it->second.front().first);
        p.cdorigem = cst.substr(0, 1);
        p.nusticms = cst.size() > 1 ? cst.substr(1, 2) : std::string();
        p.alicmsred = it->second.front().second;
      }
      p.nmproduto = talvo::texto(*q, "PRODUTO_NOME");
      p.vlcusto = q->field("PRODUTO_PRECO_CUSTO").asCurrency();
      p.vlvenda = q->field("PRODUTO_PRECO_VENDA").asCurrency();
      p.prlucro = q->field("PRODUTO_MARGEM_LUCRO").asDouble();
      p.psbruto = q->field("PRODUTO_PESO_BRUTO").asDouble();
      p.psliquido = q->field("PRODUTO_PESO_LIQUIDO").asDouble();
      // A weight of zero is stored as 1, gross and net alike.
      if (p.psbruto == 0) p.psbruto = 1;
      if (p.psliquido == 0) p.psliquido = 1;
      const std::string tipo = core::trimBlanks(talvo::texto(*q, "PRODUTO_TIPO"));
      // A blank type takes "07"; any other text is left to TipoItem.
      p.cdtpitem = tipo.empty() ? "07" : imp.TipoItem(tipo);
      p.qtestmin = q->field("PRODUTO_ESTOQUE_MINIMO").asDouble();
      p.alpis = q->field("PRODUTO_PIS_ENTRADA").asDouble();
      p.nustpis = talvo::texto(*q, "PRODUTO_CSTPIS_ENTRADA");
      p.alcofins = q->field("PRODUTO_COFINS_ENTRADA").asDouble();
      p.nustcofins = talvo::texto(*q, "PRODUTO_CSTCOFINS_ENTRADA");
      p.nuclfiscal = app::TXStr::removechar(talvo::texto(*q, "NCM_ID"));
      p.nucest = talvo::texto(*q, "CEST_ID");
      auto u = porSigla.find(talvo::texto(*q, "UNIDADE_SIGLA"));
      // The product's unit is found through its abbreviation; 0 stands for one that names no
      // imported unit.
      p.cdunidade = u == porSigla.end() ? 0 : u->second;
      p.cdtpproduto = 1;
      p.nunivel = "07";
      p.cdgrupo = 8;
      p.AtivarProduto();
      // Set after AtivarProduto, so this value is the one that stays. Code -1 alone is stored as
      // inactive.
      p.boativar = p.cdproduto == -1 ? "N" : "S";
      // Covers the products whose ICMS rows gave no origin.
      if (p.cdorigem.empty()) p.cdorigem = "0";
      p.AtribuirInsercao(imp.Agora());
    }
    imp.Inserir(produtos);
  });
  // Reached after Executar returns; an exception in the run skips it.
  imp.Concluir();
}

}  // namespace orvane::import
