/*
 * Builds the field lists of the product group form and the product type form, and holds the rules
 * applied to their records. Each Linhas table ties a caption to a column name, and the other
 * methods refer to the same columns by name: Escondidas returns names to leave out, while
 * ChecarOK, AntesGravar, PadroesNovo and ChecarSalvar read or set them in a dataset. The checks
 * refuse a record by throwing core::ValidationError with a message and the column concerned, so
 * the first broken rule hides the later ones. Copiar works apart from the datasets, duplicating a
 * stored product type through its ORM class.
 */
#include "stock/products/controller/frm_grupo.h"

#include "core/errors.h"
#include "core/text.h"
#include "session/company/orm/empresa.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "stock/products/orm/tpproduto.h"

namespace orvane::stock {

using persistence::TGetSQL;

namespace {

// Gives the checks one meaning for "not filled": a column the dataset lacks and a null column both
// come back as empty text. The order of the test matters, since field() is reached only after
// hasField has confirmed the column.
std::string textoGrupoForm(const platform::db::Dataset& ds, const char* campo) {
  if (!ds.hasField(campo) || ds.field(campo).isNull()) return {};
  return ds.field(campo).asString();
}

}  // namespace

// Both parameters must be bound by whoever runs the query; the group is looked up by company and
// code together.
std::string TControllerFrmGrupo::Sql() { return "SELECT * FROM GRUPO WHERE CDEMPRESA=:CDEMPRESA AND CDGRUPO=:CDGRUPO"; }

// Each row holds the form section, the caption and the column name; rows such as cdunidade with
// "unidade" add a fourth text. Captions are not unique: "Situação Tributária Entrada e Compra"
// stands for both nustpis and nustcofins, so a row is identified by its column name.
const std::vector<LinhaGrade>& TControllerFrmGrupo::Linhas() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid and the rows cannot vary by company. What depends on the company goes through Escondidas
  // instead.
  static const std::vector<LinhaGrade> l = {
      {"Produto", "% Desconto Máximo", "prdescontomaximo"},
      {"Produto", "Aviso para dias de vencimento de validade", "nudiasvencimento"},
      {"Produto", "CEST", "nucest"},
      {"Produto", "Comissão", "bocomissao"},
      {"Produto", "Tipo", "cdtpcomissaoproduto", "tpcomissaoproduto"},
      {"Produto", "%", "prcomissao"},
      {"Produto", "Desativar o produto quando o estoque estiver zerado", "bodesativarprodutozerado"},
      {"Produto", "Nº Itens", "cditem"},
      {"Produto", "NCM", "nuclfiscal"},
      {"Produto", "Nº Sequência de código do produto", "nucdproduto"},
      {"Produto", "Origem", "cdorigem", "origem"},
      {"Produto", "Pode inserir produto neste grupo", "boproduto"},
      {"Produto", "Tipo Item", "cdtpitem", "tpitem"},
      {"Produto", "Tipo Produto", "cdtpproduto", "tpproduto"},
      {"Produto", "Unidade", "cdunidade", "unidade"},
      {"Imposto", "Situação Tributária IBS/CBS", "nucstibscbs", "cstibscbs"},
      {"Imposto", "C Class Trib", "nucclasstrib"},
      {"Imposto", "IPI", "boipi"},
      {"Imposto", "Alíquota IPI", "alipi"},
      {"Imposto", "Recupera IPI", "borecuperaipi"},
      {"Imposto", "ICMS", "boicms"},
      {"Imposto", "Alíquota ICMS", "alicms"},
      {"Imposto", "Situação Tributária ICMS", "nusticms", "sticms"},
      {"Imposto", "Recupera ICMS", "borecuperaicms"},
      {"Imposto", "% Redução", "alicmsred"},
      {"Imposto", "PIS", "bopis"},
      {"Imposto", "Alíquota PIS", "alpis"},
      {"Imposto", "Recupera PIS", "borecuperapis"},
      {"Imposto", "Situação Tributária Entrada e Compra", "nustpis", "stpisentrada"},
      {"Imposto", "COFINS", "bocofins"},
      {"Imposto", "Alíquota COFINS", "alcofins"},
      {"Imposto", "Recupera COFINS", "borecuperacofins"},
      {"Imposto", "Situação Tributária Entrada e Compra", "nustcofins", "stcofinsentrada"},
      {"Imposto", "Base de Cálculo de Crédito", "cdbccalculocredito", "bccalculocredito"},
      {"Imposto", "Conta da Contabilidade para Estoque", "nucontaestoque"},
      {"Imposto", "Gerar Livro Produção", "bogerarlivroproducao"},
      {"Imposto", "MP do Bem", "bompdobem"},
      {"Imposto", "Valor", "vlmpdobem"},
      {"Imposto", "Regra Situação Tributária", "cdregrast", "regrast"},
      {"Dimensionável", "Forma", "cdforma", "forma"},
      {"Dimensionável", "Material", "cdmaterial", "material"},
      {"Dimensionável", "Norma", "cdnorma", "norma"},
      {"Ativo Imobilizado", "Código Conta", "cdcontaativo"},
      {"Ativo Imobilizado", "Nível Conta", "nucontaativo"},
      {"Ativo Imobilizado", "Nome Conta", "nmcontaativo"},
      {"Ativo Imobilizado", "Natureza Conta", "cdnaturezaconta", "naturezaconta"},
      {"Ativo Imobilizado", "Indicador Conta", "cdindicadortpconta", "indicadortpconta"},
      {"Usar Produto Em ", "Nota Fiscal", "bosaida"},
      {"Usar Produto Em ", "Compra", "boentrada"},
      {"Usar Produto Em ", "Ordem de Serviço", "boordserv"},
      {"Usar Produto Em ", "Pedido", "bopedido"},
      {"Usar Produto Em ", "Ordem de Compra", "boordcompra"},
      {"Usar Produto Em ", "Cotação", "bopedidomaterial"},
      {"Usar Produto Em ", "Orçamento", "boorcamento"},
      {"Usar Produto Em ", "Movimentação de Estoque", "bomovto"},
      {"Contabilidade", "Plano Contas Entrada", "nuplconta"},
      {"Contabilidade", "Plano Contas Saída", "nuplcontasaida"},
      {"Contabilidade", "Centro Custo Entrada", "nucntcusto"},
      {"Contabilidade", "Centro Custo Saída", "nucntcustosaida"},
  };
  return l;
}

// The names returned must match the third text of the rows in Linhas, so renaming a column there
// means renaming it here too. For a Simples Nacional company without the production book the set
// holds 12 names, 11 from the tax list plus bogerarlivroproducao; when neither condition applies
// it is empty.
std::set<std::string> TControllerFrmGrupo::Escondidas(const masterdata::TEmpresa& e) {
  std::set<std::string> s;
  // The PIS and COFINS switches go together with their rates, but for IPI and ICMS only the rate
  // and the recovery field are listed, so boipi and boicms remain on the form.
  if (e.bo_simples_nacional())
    for (const char* c : {"bopis", "alpis", "borecuperapis", "bocofins", "alcofins", "borecuperacofins", "alipi",
                          "borecuperaipi", "alicms", "borecuperaicms", "cdbccalculocredito"})
      s.insert(c);
  // Any value other than "S", empty text included, hides the row.
  if (e.bolivroproducao != "S") s.insert("bogerarlivroproducao");
  return s;
}

// Runs CEST, NCM, then the PIS and COFINS situations, and stops at the first failure. Empty fields
// pass every check, so none of these columns is made mandatory here.
void TControllerFrmGrupo::ChecarOK(const platform::db::Dataset& ds) {
  const std::string cest = textoGrupoForm(ds, "nucest");
  // Seven zeros would satisfy the length test below, hence the separate comparison.
  if (cest == "0000000") throw core::ValidationError("Código cest inválido.", "nucest");
  if (!cest.empty() && core::utf8Length(cest) < 7)
    throw core::ValidationError("Código cest está com menos de 7 caracteres.", "nucest");
  const std::string ncm = textoGrupoForm(ds, "nuclfiscal");
  // "00" is accepted although it has two characters; any other filled value needs exactly 8, so
  // "8471301" is refused and "84713012" passes the length test.
  if (ncm != "00" && !ncm.empty() && core::utf8Length(ncm) != 8)
    throw core::ValidationError("NCM deve ter 8 caracteres.", "nuclfiscal");
  // The table name also forms the key column: for PIS the query becomes "select tpentsai from
  // stpis where nustpis=:n". Only these fixed names are joined into the SQL, while the value from
  // the record travels as the parameter n.
  for (auto [campo, tabela, nome] : {std::tuple{"nustpis", "stpis", "PIS"}, std::tuple{"nustcofins", "stcofins", "COFINS"}}) {
    const std::string st = textoGrupoForm(ds, campo);
    if (st.empty()) continue;
    // A situation whose tpentsai is "S" is an outgoing one, which the group's entry and purchase
    // fields do not admit.
    if (TGetSQL::getStr(std::string("select tpentsai from ") + tabela + " where nu" + tabela + "=:n", {{"n", st}}) ==
        "S")
      throw core::ValidationError(
          std::string("Situação tributária do ") + nome + " " + st + " de saída não permitido.", campo);
  }
}

// Turns a rate of exactly zero into null, so a typed 0 and an unfilled rate are stored alike; 18
// stays 18. The four columns are read without a hasField test, so the dataset must contain them.
// Other percentages, such as alicmsred, keep their zero.
void TControllerFrmGrupo::AntesGravar(platform::db::Dataset& ds) {
  for (const char* c : {"alicms", "alipi", "alpis", "alcofins"})
    if (!ds.field(c).isNull() && ds.field(c).asDouble() == 0) ds.field(c).setNull();
}

// ---------------------------------------------------------------- product types

std::string TControllerFrmTpProduto::Sql() {
  return "SELECT * FROM TPPRODUTO WHERE CDEMPRESA=:CDEMPRESA AND CDTPPRODUTO=:CDTPPRODUTO";
}

// Every row here has three texts, with no fourth one as in the group form. PadroesNovo and
// ChecarSalvar use column names from this table, so a rename has to reach them as well.
const std::vector<LinhaGrade>& TControllerFrmTpProduto::Linhas() {
  static const std::vector<LinhaGrade> l = {
      {"Geral", "Caracteristicas", "bocaracteristicas"},
      {"Geral", "Comissão", "bocomissao"},
      {"Geral", "Composição Química", "bocomposicaoquimica"},
      {"Geral", "Considerar a MP da ordem de produção no custo médio", "bocustomediomateriaprima"},
      {"Geral", "Controlar Estoque", "boestoque"},
      {"Geral", "Controle de Lote", "bolote"},
      {"Geral", "Desconto Promocional", "bodescontopromocional"},
      {"Geral", "Dias de Garantia", "bodiasgarantia"},
      {"Geral", "Dimensional", "bodimensional"},
      {"Geral", "Gerar nome automaticamente", "bogerarnomeautomatico"},
      {"Geral", "Fornecedor Exclusivo", "bofornecedorexclusivo"},
      {"Geral", "Imóvel", "boimovel"},
      {"Geral", "Localização", "bolocalizacao"},
      {"Geral", "Medicamento", "bomedicamento"},
      {"Geral", "Múltiplo de", "bomultiplo"},
      {"Geral", "Não pode alterar ncm com nota fiscal ou compra associado ao produto", "bonuclfiscaltravar"},
      {"Geral", "Propriedade Física", "bopropriedadefisica"},
      {"Geral", "Serviço", "boservico"},
      {"Geral", "Situação Tributária", "bost"},
      {"Geral", "Tributação", "botributacao"},
      {"Geral", "Unidade 2", "bounidade2"},
      {"Geral", "Valores", "bovalor"},
      {"Geral", "Atacado", "bovlatacado"},
      {"Geral", "Prazo", "bovlprazo"},
      {"Produção", "Baixa subproduto na produção", "bobaixasubprodutoproducao"},
      {"Produção", "Baixa subproduto na venda", "bobaixasubprodutovenda"},
      {"Produção", "Composto", "bocomposto"},
      {"Produção", "Método Processo", "bometodoprocesso"},
      {"Produção", "Embalagem", "bometodoprocessoembalagem"},
      {"Produção", "Recurso que será usado a embalagem", "boembalagemtpequipamento"},
      {"Matéria-Prima", "Calcular custo médio do produto pela matéria-prima", "bocustomediomateriaprima"},
      {"Matéria-Prima", "Faixa de Quantidade", "bometodoprocessofaixa"},
      {"Matéria-Prima", "Formulação", "bometodoprocessoformulacao"},
      {"Matéria-Prima", "COFINS", "bometodoprocessocofins"},
      {"Matéria-Prima", "ICMS", "bometodoprocessoicms"},
      {"Matéria-Prima", "IPI", "bometodoprocessoipi"},
      {"Matéria-Prima", "PIS", "bometodoprocessopis"},
      {"Matéria-Prima", "Medida", "bometodoprocessomedida"},
      {"Matéria-Prima", "NCM", "bometodoprocessonuclfiscal"},
      {"Matéria-Prima", "Peso Unitário", "bometodoprocessopsunitario"},
      {"Matéria-Prima", "Posição", "bometodoprocessoposicao"},
      {"Matéria-Prima", "Quantidad de Peça", "bometodoprocessoqtpeca"},
      {"Matéria-Prima", "Recurso que será consumida a matéria-prima", "bometodoprocessotpequipamento"},
      {"Recurso", "Exibir Tipo de Duração", "bometodoprocessotpduracao"},
      {"Recurso", "Preparação", "bometodoprocessopreparacao"},
      {"Recurso", "Produto Acabado", "boprodutoacabado"},
      {"Recurso", "Valor Custo Médio de subproduto", "bocustomediosubproduto"},
      {"Outros", "Acessório", "boacessorio"},
      {"Outros", "Armazenar Arquivos", "boarquivo"},
      {"Outros", "Combustível", "bocombustivel"},
      {"Outros", "Configuração do Equipamento", "boequipamento"},
      {"Outros", "Contabilidade", "bocontabilidade"},
      {"Outros", "Crítico", "bocritico"},
      {"Outros", "Custo Produção", "boproducao"},
      {"Outros", "Foto", "bofoto"},
      {"Outros", "Grade Valor", "bogradevalor"},
      {"Outros", "Tabela de Preço por Tipo de Cliente", "botpcliente"},
      {"Outros", "Tipo de Sensor", "botpsensor"},
      {"Peso", "Peso Bruto zerado", "bopsbrutozerado"},
      {"Peso", "Peso Líquido Bruto zerado", "bopsliquidozerado"},
  };
  return l;
}

// Marks three switches with "S" in the dataset it receives, overwriting whatever they held, so it
// belongs to a new record and not to one being edited. A column absent from the dataset is
// skipped.
void TControllerFrmTpProduto::PadroesNovo(platform::db::Dataset& ds) {
  for (const char* campo : {"bovalor", "bost", "botributacao"})
    if (ds.hasField(campo)) ds.field(campo).setString("S");
}

// Each switch may be marked alone; only the pair is refused, and the error points at boestoque. A
// null or missing switch reads as empty text and therefore counts as unmarked.
void TControllerFrmTpProduto::ChecarSalvar(const platform::db::Dataset& ds) {
  if (textoGrupoForm(ds, "boestoque") == "S" && textoGrupoForm(ds, "boservico") == "S")
    throw core::ValidationError("Não é permitido marcar Controlar Estoque e Serviço no mesmo tipo de produto.",
                                "boestoque");
}

// Loads the type from the session's company, changes its identity in memory and inserts it as a
// new row, returning the new code. A result of 0 means the source type was not found and nothing
// was inserted.
std::int32_t TControllerFrmTpProduto::Copiar(std::int32_t cdtpproduto) {
  TTPProduto t;
  if (!t.Select(persistence::session().cdempresa(), cdtpproduto)) return 0;
  // The new code must be assigned before the name is built, because nomeDaCopia receives it along
  // with the source name.
  t.cdtpproduto = persistence::TGerar::GerarCodigo("tpproduto");
  // The code goes after the name; a name that fills its column gives way.
  t.nmtpproduto = persistence::nomeDaCopia("tpproduto", "nmtpproduto", t.nmtpproduto, t.cdtpproduto);
  // The user, computer and time marks of the source are cleared so that the copy does not carry
  // them over. Fields not reset here keep the values Select loaded, which is how the switches
  // reach the copy.
  t.cdusuarioi = t.cdusuarioa = t.cdcomputadori = t.cdcomputadora = 0;
  t.tsinclusao = t.tsalteracao = {};
  t.Insert();
  return t.cdtpproduto;
}

}  // namespace orvane::stock
